#include "masterwindow.h"

#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTimer>

using namespace orv::app;

namespace orv::masterdata {

namespace {
const char *const kCaptions[] = {"저  장 (Ins)", "삭  제 (F12)", "Clear (F10)", "종  료 (Esc)"};

// The command a key presses, or -1.
int commandOfKey(int key)
{
    switch (key) {
    case Qt::Key_Insert: return 0;
    case Qt::Key_F12: return 1;
    case Qt::Key_F10: return 2;
    case Qt::Key_Escape: return 3;
    default: return -1;
    }
}
} // namespace

MasterWindow::MasterWindow(const QString &objectName, const QString &caption, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    orv::app::watchEvents(qApp, this);
}

QWidget *MasterWindow::commandButtons()
{
    if (m_buttons)
        return m_buttons;
    m_buttons = new QWidget(this);
    auto *row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        Ribbon_W_Command[i] = new QPushButton(QString::fromUtf8(kCaptions[i]), m_buttons);
        Ribbon_W_Command[i]->setObjectName(QStringLiteral("Ribbon_W_Command_%1").arg(i));
        Ribbon_W_Command[i]->setAutoDefault(false);
        // Pressing a command leaves the focus (and the box's text) where it is.
        Ribbon_W_Command[i]->setFocusPolicy(Qt::NoFocus);
        row->addWidget(Ribbon_W_Command[i]);
    }
    connect(Ribbon_W_Command[0], &QPushButton::clicked, this, [this] {
        if (orv::app::endCellEdits(this))
            Save_Click();
    });
    // The open cell edit ends before the delete's question takes the focus.
    connect(Ribbon_W_Command[1], &QPushButton::clicked, this, [this] {
        if (orv::app::endCellEdits(this))
            Delete_Click();
    });
    connect(Ribbon_W_Command[2], &QPushButton::clicked, this, [this] { Clear_Click(); });
    connect(Ribbon_W_Command[3], &QPushButton::clicked, this, [this] { Close_Click(); });
    return m_buttons;
}

void MasterWindow::watchEntryBox(QLineEdit *box) { m_boxes << box; }

void MasterWindow::watchSearchBox(QLineEdit *box, std::function<void()> search)
{
    watchEntryBox(box);
    connect(box, &QLineEdit::returnPressed, this, [box, search = std::move(search)] {
        if (!orv::app::trimSpaces(box->text()).isEmpty())
            search();
    });
}

void MasterWindow::watchList(SpreadView *list)
{
    connect(list, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { rowClicked(i.row() + 1); });
}

void MasterWindow::placeAtDesignSize(int width, int height)
{
    Class_W_SubFunction::Form_Center(this, width, height);
    Class_W_SubFunction::LoadAllPictures(this);
}

void MasterWindow::showEvent(QShowEvent *event)
{
    if (!m_prepared) {
        m_prepared = true;
        firstActivation();
    }
    QWidget::showEvent(event);
}

// Installed on the application, so the window sees every key and focus
// change of its controls before they do.
bool MasterWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::KeyPress)
        return false;
    if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != this)
        return false;
    auto *target = static_cast<QWidget *>(watched);
    if (type != QEvent::KeyPress) {
        auto *box = qobject_cast<QLineEdit *>(target);
        if (!box || !m_boxes.contains(box))
            return false;
        if (type == QEvent::FocusIn)
            QTimer::singleShot(0, box, [box] { Class_W_SubFunction::Text_Block(box); });
        else
            boxLeft(box);
        return false;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    const int command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier) ? -1 : commandOfKey(key->key());
    if (command >= 0 && Ribbon_W_Command[command] && Ribbon_W_Command[command]->isEnabled()) {
        Ribbon_W_Command[command]->click();
        return true;
    }
    return keyInWindow(target, key);
}

} // namespace orv::masterdata
