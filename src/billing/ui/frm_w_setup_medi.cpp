/*
 * Builds the automatic-fee window in code and ties its buttons, keys, tabs and header clicks to
 * the autofee functions that work on one shared grid model. Picking a day tab or a group tab loads
 * that version into the grid and copies the tab's date into the date box. Save and delete read the
 * date from that box and not from the tab, so changing the box first aims them at another date.
 * After a save, or a delete that succeeds, the day tabs are rebuilt with their signals blocked, so
 * the rebuild itself loads nothing.
 */
#include "billing/ui/frm_w_setup_medi.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "app/ui/titlebuttons.h"
#include "billing/autofee/autofeeeditor.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::billing;

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 700;
// Index of the exit in the captions, commands and keys arrays, which run in parallel. It picks the
// button that takes no focus and the command that runs without ending cell edits first, so it has
// to follow if the order changes.
constexpr int kExit = 3; // "종  료 (Esc)"

} // namespace

frm_W_Setup_Medi::frm_W_Setup_Medi(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_Setup_Medi"));
    setWindowTitle(QStringLiteral("Orv Sql 자동수가 등록"));
    setModal(true);
    // A question that returns no value becomes an empty string, so SaveSample passes a cancel and
    // an empty answer on in the same way.
    inputBox = [this](const QString &prompt) { return Msg::service().ask(prompt, windowTitle(), {}).value_or(QString()); };

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Panel_W_Main = new QWidget(this);
    Panel_W_Main->setObjectName(QStringLiteral("Panel_W_Main"));
    outer->addWidget(Panel_W_Main);
    auto *v = new QVBoxLayout(Panel_W_Main);
    v->addWidget(buildHead());

    Sp_W_Zx = new SpreadModel(this);
    setUpAutoFeeGrid(*Sp_W_Zx);
    Sp_W_Zx->setColumnWidth(1, 36);
    Sp_W_Zx->setColumnWidth(2, 16);
    for (int c = 3; c <= 5; ++c)
        Sp_W_Zx->setColumnWidth(c, 10);
    Sp_W_Zx_View = new SpreadView(Sp_W_Zx, Panel_W_Main);
    Sp_W_Zx_View->setObjectName(QStringLiteral("Sp_W_Zx"));
    Sp_W_Zx_View->applyLayout();
    // Mouse presses on a header arrive at its viewport, not at the header widget, so the viewports
    // are what eventFilter has to watch. Key presses come to the view itself, hence the third
    // watch.
    orv::app::watchEvents(Sp_W_Zx_View->horizontalHeader()->viewport(), this);
    orv::app::watchEvents(Sp_W_Zx_View->verticalHeader()->viewport(), this);
    orv::app::watchEvents(Sp_W_Zx_View, this);

    List1 = new QListWidget(Panel_W_Main);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMaximumWidth(220);
    List1->hide();
    auto *middle = new QHBoxLayout;
    middle->addWidget(Sp_W_Zx_View, 1);
    middle->addWidget(List1);
    v->addLayout(middle, 1);
    v->addWidget(buildCommands());

    Class_W_SubFunction::Form_Center(this, kWidth, kHeight);
    Class_W_SubFunction::LoadAllPictures(this);
    // The group tabs were added in buildHead, before these connections, and LoadAutoFeeDates
    // blocks the day tabs' signals. Opening the window therefore loads no version into the grid.
    connectCommands();
    ListAutoFeeSamples();
    LoadAutoFeeDates();
}

QWidget *frm_W_Setup_Medi::buildHead()
{
    auto *head = new QWidget(Panel_W_Main);
    auto *row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    Tab_W_Day = new QTabBar(head);
    Tab_W_Day->setObjectName(QStringLiteral("Tab_W_Day"));
    Tab_W_Day->setExpanding(false);
    Tab_W_GaNaDa = new QTabBar(head);
    Tab_W_GaNaDa->setObjectName(QStringLiteral("Tab_W_GaNaDa"));
    Tab_W_GaNaDa->setExpanding(false);
    for (const char *caption : {"1. 가군", "2. 나군", "3. 다군"})
        Tab_W_GaNaDa->addTab(QString::fromUtf8(caption));
    DateCombo_W_In = new QDateEdit(Clock::today(), head);
    DateCombo_W_In->setObjectName(QStringLiteral("DateCombo_W_In"));
    DateCombo_W_In->setCalendarPopup(true);
    DateCombo_W_In->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    row->addWidget(Tab_W_Day, 1);
    row->addWidget(Tab_W_GaNaDa);
    row->addWidget(DateCombo_W_In);
    makeTitleButtons(Ribbon_W_HeadCom, head);
    for (int i : {0, 1, 2})
        row->addWidget(Ribbon_W_HeadCom[i]);
    return head;
}

QWidget *frm_W_Setup_Medi::buildCommands()
{
    auto *bar = new QWidget(Panel_W_Main);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    const char *captions[] = {"저  장 (Ins)", "삭  제 (F12)", "Clear (F10)", "종  료 (Esc)", "Sample"};
    for (int i = 0; i < 5; ++i) {
        Ribbon_W_Command[i] =
            commandButton(QStringLiteral("Ribbon_W_Command_%1").arg(i), QString::fromUtf8(captions[i]), bar);
        row->addWidget(Ribbon_W_Command[i]);
    }
    // The exit leaves an open cell edit to the window's going, which cancels it.
    Ribbon_W_Command[kExit]->setFocusPolicy(Qt::NoFocus);
    row->addStretch(1);
    return bar;
}

void frm_W_Setup_Medi::connectCommands()
{
    // Same order as the captions in buildCommands: index i joins a button, its command and its
    // shortcut. The last one toggles the sample list.
    const std::function<void()> commands[] = {
        [this] { SaveAutoFeeGrid(); },
        [this] { DeleteAutoFeeGrid(); },
        [this] { ClearAutoFeeGrid(); },
        [this] { done(QDialog::Accepted); },
        [this] { List1->setVisible(List1->isHidden()); },
    };
    // The exit has an empty sequence because QDialog itself answers Esc with reject(). That way
    // out skips the click handler below and gives Rejected, where the button gives Accepted.
    const QKeySequence keys[] = {QKeySequence(Qt::Key_Insert), QKeySequence(Qt::Key_F12), QKeySequence(Qt::Key_F10),
                                 QKeySequence(), QKeySequence()};
    // Every command but the exit first ends an open cell edit.
    for (int i = 0; i < 5; ++i) {
        QAbstractButton *b = Ribbon_W_Command[i];
        // The command is copied into the handler because the local array is gone by the time of a
        // click. If endCellEdits returns false the command does not run, so the grid is not saved
        // or cleared with an edit still open.
        connect(b, &QAbstractButton::clicked, this, [this, b, exits = i == kExit, run = commands[i]] {
            if (Class_W_SubFunction::Ribbon_Click_B(b) && (exits || orv::app::endCellEdits(this)))
                run();
        });
        // The key clicks the button instead of calling the command, so it passes the same checks,
        // and a disabled button disables its key too.
        if (!keys[i].isEmpty())
            connect(new QShortcut(keys[i], this), &QShortcut::activated, b, &QAbstractButton::click);
    }
    for (int i = 0; i < 3; ++i)
        connect(Ribbon_W_HeadCom[i], &QAbstractButton::clicked, this, [this, i] { HeadCom_Click(i); });
    // QTabBar signals a change only when the current tab really changes; clicking the tab already
    // shown does not load its version again.
    connect(Tab_W_Day, &QTabBar::currentChanged, this, [this] { LoadAutoFeeGrid(); });
    connect(Tab_W_GaNaDa, &QTabBar::currentChanged, this, [this] { LoadAutoFeeGrid(); });
    connect(List1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { LoadSample(item->text()); });
}

// With the second tab chosen, currentIndex() is 1 and the group is 2.
short frm_W_Setup_Medi::group() const { return short(Tab_W_GaNaDa->currentIndex() + 1); }

QString frm_W_Setup_Medi::date() const { return DateCombo_W_In->date().toString(QStringLiteral("yyyyMMdd")); }

void frm_W_Setup_Medi::LoadAutoFeeDates()
{
    // Without the blocker, removing and adding tabs would change the current one and run
    // LoadAutoFeeGrid in the middle of the rebuild.
    const QSignalBlocker block(Tab_W_Day);
    while (Tab_W_Day->count() > 0)
        Tab_W_Day->removeTab(0);
    for (const QString &caption : autoFeeDateTabs())
        Tab_W_Day->addTab(caption);
    Tab_W_Day->setCurrentIndex(0);
}

void frm_W_Setup_Medi::ListAutoFeeSamples()
{
    List1->clear();
    List1->addItems(autoFeeSamples());
}

void frm_W_Setup_Medi::LoadAutoFeeGrid()
{
    const QString ymd = dateOfTab(Tab_W_Day->tabText(Tab_W_Day->currentIndex()));
    // A tab without a date leaves the grid and date box alone. Changing the group there only
    // changes which group a save or delete acts on.
    if (ymd.isEmpty())
        return;
    // Keeps the date box in step with the version shown, since save and delete read the box.
    DateCombo_W_In->setDate(QDate::fromString(ymd, QStringLiteral("yyyyMMdd")));
    loadAutoFeeGrid(*Sp_W_Zx, ymd, group());
}

void frm_W_Setup_Medi::SaveAutoFeeGrid()
{
    // The verdict goes to Msg::show whether the save worked or not, and the tabs are rebuilt in
    // both cases.
    Msg::show(saveAutoFeeGrid(*Sp_W_Zx, date(), group()));
    LoadAutoFeeDates();
}

void frm_W_Setup_Medi::DeleteAutoFeeGrid()
{
    const Verdict v = deleteAutoFeeGrid(*Sp_W_Zx, date(), group());
    // A refused delete keeps the tabs and the selection; a successful one shows no message here.
    if (!v.ok) {
        Msg::show(v);
        return;
    }
    LoadAutoFeeDates();
}

void frm_W_Setup_Medi::ClearAutoFeeGrid() { clearAutoFeeGrid(*Sp_W_Zx); }

void frm_W_Setup_Medi::LoadSample(const QString &entry)
{
    // A sample can bring its own layout, so the view applies it again, but only after a successful
    // load. The list closes either way.
    if (loadAutoFeeSample(*Sp_W_Zx, entry))
        Sp_W_Zx_View->applyLayout();
    List1->hide();
}

void frm_W_Setup_Medi::SaveSample()
{
    // A header's press leaves the cell edit open: it ends before the
    // question for the name takes the focus.
    if (!orv::app::endCellEdits(this))
        return;
    const QString name = inputBox(QStringLiteral("저장 화일 이름?"));
    Msg::show(saveAutoFeeSample(*Sp_W_Zx, name));
}

void frm_W_Setup_Medi::AppendRow()
{
    appendAutoFeeRow(*Sp_W_Zx);
}

void frm_W_Setup_Medi::HeadCom_Click(int index)
{
    if (titleButtonClicked(this, index, QStringLiteral("Orv Sql 자동수가 등록를 종료합니다.")))
        done(QDialog::Accepted);
}

bool frm_W_Setup_Medi::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true in both header cases stops the press there, so the header does not also treat
    // it as a click of its own.
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        if (watched == Sp_W_Zx_View->horizontalHeader()->viewport()) {
            SaveSample();
            return true;
        }
        if (watched == Sp_W_Zx_View->verticalHeader()->viewport()) {
            AppendRow();
            return true;
        }
    }
    if (watched == Sp_W_Zx_View && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Return is the main key and Enter the keypad's. Only Ctrl is tested, so Ctrl+Shift+Enter
        // adds a row too.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && key->modifiers().testFlag(Qt::ControlModifier)) {
            AppendRow();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
