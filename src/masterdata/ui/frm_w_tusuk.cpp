#include "masterdata/ui/frm_w_tusuk.h"

#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

using namespace orv::app;
using namespace orv::masterdata;

namespace {
constexpr int kTusukWidth = 560;
constexpr int kTusukHeight = 600;
constexpr int kCodeCol = 2;
constexpr int kDescriptionCol = 3;

QString handedForm(const QString &code) { return trimSpaces(code).toUpper(); }
} // namespace

frm_W_Tusuk::frm_W_Tusuk(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_Tusuk"));
    setWindowTitle(QStringLiteral("특정기호 선택"));
    setModal(true);
    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("특정기호 : "), this), 0, 0);
    Text_W_Code = new QLineEdit(this);
    Text_W_Code->setObjectName(QStringLiteral("Text_W_Code"));
    orv::app::watchEvents(Text_W_Code, this);
    g->addWidget(Text_W_Code, 0, 1);

    Sp_W_Tusuk = new SpreadModel(kSpecialCodeLastRow, kDescriptionCol, this);
    Sp_W_Tusuk->setText(0, kCodeCol, QStringLiteral("특정기호"));
    Sp_W_Tusuk->setText(0, kDescriptionCol, QStringLiteral("내    용"));
    Sp_W_Tusuk->setColumnHidden(1, true);
    Sp_W_Tusuk->setColumnWidth(kCodeCol, 7);
    Sp_W_Tusuk->setColumnWidth(kDescriptionCol, 56);
    for (int c = 1; c <= kDescriptionCol; ++c)
        Sp_W_Tusuk->setLocked(c, true);
    for (int row = kSpecialCodeFirstRow; row <= kSpecialCodeLastRow; ++row) {
        const SpecialCodeRow *r = specialCodeRow(row);
        Sp_W_Tusuk->setText(row, kCodeCol, r->code);
        Sp_W_Tusuk->setText(row, kDescriptionCol, r->description);
        if (r->code.isEmpty())
            Sp_W_Tusuk->setBold(row, kDescriptionCol, true);
    }
    m_list = new SpreadView(Sp_W_Tusuk, this);
    m_list->setObjectName(QStringLiteral("Sp_W_Tusuk"));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    g->addWidget(m_list, 1, 0, 1, 4);

    const char *const captions[] = {"확    인 ", "취    소"};
    for (int i = 0; i < 2; ++i) {
        Command_W_Tusuk[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        Command_W_Tusuk[i]->setObjectName(QStringLiteral("Command_W_Tusuk_%1").arg(i));
        // Enter on "확    인 " (where Enter in the box puts the focus) presses it.
        Command_W_Tusuk[i]->setAutoDefault(i == 0);
        g->addWidget(Command_W_Tusuk[i], 0, 2 + i);
    }
    connect(Command_W_Tusuk[0], &QPushButton::clicked, this, [this] { finish(Text_W_Code->text()); });
    connect(Command_W_Tusuk[1], &QPushButton::clicked, this, &frm_W_Tusuk::reject);
    connect(m_list, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { Row_Click(i.row() + 1); });
    connect(m_list, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { Row_DoubleClick(i.row() + 1); });
    Class_W_SubFunction::Form_Center(this, kTusukWidth, kTusukHeight);
}

int frm_W_Tusuk::currentRow() const
{
    return Sp_W_Tusuk->activeRowInGrid();
}

void frm_W_Tusuk::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        m_activated = false;
        m_handed = handedForm(Public_Dim().Code_T);
        Text_W_Code->setText(m_handed);
        m_list->setCurrentIndex(Sp_W_Tusuk->index(0, 0));
        const int row = specialCodeRowOf(m_handed);
        if (row > 0)
            m_list->setCurrentIndex(Sp_W_Tusuk->index(row - 1, kCodeCol - 1));
        showStartRow();
        m_activated = true;
    }
    QDialog::showEvent(event);
}

bool frm_W_Tusuk::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_activated && isVisible())
        showStartRow();
    return QDialog::event(event);
}

void frm_W_Tusuk::showStartRow()
{
    if (!m_handed.isEmpty() || StartRow <= 0 || StartRow > Sp_W_Tusuk->MaxRows())
        return;
    const QModelIndex at = Sp_W_Tusuk->index(StartRow - 1, kCodeCol - 1);
    m_list->setCurrentIndex(at);
    m_list->scrollTo(at, QAbstractItemView::PositionAtTop);
}

void frm_W_Tusuk::Row_Click(int row)
{
    const QString code = Sp_W_Tusuk->text(row, kCodeCol);
    if (row >= kSpecialCodeFirstRow && !code.isEmpty())
        Text_W_Code->setText(code);
}

void frm_W_Tusuk::Row_DoubleClick(int row)
{
    const QString code = Sp_W_Tusuk->text(row, kCodeCol);
    if (row < kSpecialCodeFirstRow || code.isEmpty())
        return;
    Text_W_Code->setText(code);
    finish(code);
}

bool frm_W_Tusuk::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text_W_Code) {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, Text_W_Code, [this] { Class_W_SubFunction::Text_Block(Text_W_Code); });
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Command_W_Tusuk[0]->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frm_W_Tusuk::finish(const QString &code)
{
    Public_Dim().Code_T = handedForm(code);
    accept();
}

void frm_W_Tusuk::reject()
{
    Public_Dim().Code_T = m_handed;
    QDialog::reject();
}
