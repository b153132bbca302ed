/*
 * Wires the visit side of the chart window: the waiting list, the day list, the visit tree and the
 * calendar. A pick in one of them ends as a chart number or date put into the entry boxes,
 * followed by a simulated Enter through Mask_W_In_KeyDown, so that a visit opens the same way as a
 * typed one. m_screen holds the values the list functions work on, so the code copies widget state
 * into it before calling them, and sets both where it changes a value itself. Grid views count
 * rows and columns from 0 while the models count from 1, hence the + 1 at the boundary.
 */
#include "chartwin/ui/chartwindow.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/devices/s_call.h"
#include "app/organiser/subfunction_holidays.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "app/ui/eventwatch.h"
#include "app/ui/kwalists.h"
#include "app/ui/spreadview.h"
#include "app/ui/textboxes.h"
#include "chart/records/chartrec.h"
#include "chart/screen/chartheader.h"
#include "chartwin/shell/charthooks.h"
#include "chartwin/ui/chartwidgets.h"
#include "chartwin/visits/visitlists.h"
#include "chartwin/visits/waitinglist.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
namespace Visits = orv::chartwin::Visits;
namespace Waiting = orv::chartwin::Waiting;

namespace orv::chartwin {

using namespace ChartWidgets;

namespace {

// Stops the timer for the scope and starts it again afterwards.
class TimerPause
{
public:
    // Remembers whether the timer was running, so that a pause around an already stopped timer
    // doesn't start it at the end.
    explicit TimerPause(QTimer *t) : m_timer(t), m_active(t->isActive()) { m_timer->stop(); }
    ~TimerPause()
    {
        // QTimer::start() begins a full new interval, so the next tick comes one whole interval
        // after the scope ends, not after the time that was left.
        if (m_active)
            m_timer->start();
    }
    // A copy would start the timer a second time, possibly while the original pause is still in
    // force.
    TimerPause(const TimerPause &) = delete;
    TimerPause &operator=(const TimerPause &) = delete;

private:
    QTimer *m_timer;
    bool m_active;
};

// Packs red into the lowest byte, then green, then blue. For example red 255, green 128, blue 0
// gives 255 + 128 * 256 = 33023.
WinColor winColorOf(const QColor &c) { return WinColor(c.red()) + WinColor(c.green()) * 256 + WinColor(c.blue()) * 65536; }

// Text that is not a yyyyMMdd date gives an invalid QDate.
QDate dateOf(const QString &ymd) { return QDate::fromString(ymd, QStringLiteral("yyyyMMdd")); }

} // namespace

// The tree of visits, the calendar buttons and the counts panel, and the
// reactions of the waiting list, the day list, the tree and the calendar.
void ChartWindow::buildVisitControls()
{
    const bool doctor = variant == ChartVariant::Doctor;
    QWidget *treePage = findChild<QWidget *>(doctor ? QStringLiteral("Page_VisitTree") : QStringLiteral("Page_DayList"));
    Tree_W_List = named(new QTreeWidget(treePage), QStringLiteral("Tree_W_List"));
    Tree_W_List->setHeaderHidden(true);
    if (treePage && treePage->layout())
        treePage->layout()->addWidget(Tree_W_List);
    // A missing item is passed on as an empty key, so treeOpen does the deciding.
    connect(Tree_W_List, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { treeOpen(item ? item->data(0, Qt::UserRole).toString() : QString()); });
    QWidget *calPage = findChild<QWidget *>(QStringLiteral("Page_Calendar"));
    const char *captions[3] = {"<", "오늘", ">"};
    auto *row = new QHBoxLayout;
    if (doctor) {
        // The panel goes in at index 0 because visitEvent looks for its double click there; panels
        // already in the list move up by one.
        Panel_W_Chart.insert(0, panelLabel(indexed("Panel_W_Chart", 0), calPage, 60));
        Panel_W_Chart[0]->setText(QStringLiteral("방문 달력"));
        orv::app::watchEvents(Panel_W_Chart[0], this);
        row->addWidget(Panel_W_Chart[0]);
    }
    for (int i = 0; i < 3; ++i) {
        Command_W_Cal[i] = named(new QPushButton(QString::fromUtf8(captions[i]), calPage), indexed("Command_W_Cal", i));
        // Without focus on click, the buttons leave the keyboard focus in the box being edited, so
        // no FocusOut handling runs there.
        Command_W_Cal[i]->setFocusPolicy(Qt::NoFocus);
        connect(Command_W_Cal[i], &QPushButton::clicked, this, [this, i] { calendarButton(i); });
        row->addWidget(Command_W_Cal[i]);
    }
    if (auto *box = calPage ? qobject_cast<QBoxLayout *>(calPage->layout()) : nullptr)
        box->insertLayout(0, row);
    if (DateCombo_W_Cal)
        connect(DateCombo_W_Cal, &QDateEdit::dateChanged, this, [this] { calendarDateChanged(); });
    // These are starting captions; showDegiTabs replaces them after a load.
    for (int i = 0; i < 6; ++i)
        Tab_W_DegiList->setTabText(i, Waiting::tabCaption(i, 0));
    // While FirstActivate_B is set, a tab change is recorded but loads nothing.
    connect(Tab_W_DegiList, &QTabWidget::currentChanged, this, [this](int t) {
        m_screen.Tab_W_DegiList = t;
        if (!FirstActivate_B)
            WaitingList_Load();
    });
    // activated fires for the user's own choice and not for changes made by code, so refilling the
    // second box below does not set off another load.
    for (int i = 0; i < 2; ++i)
        connect(ComBo_W_Degi[i], &QComboBox::activated, this, [this, i] {
            // The second box is refilled from the number in the first two characters of the first
            // box's text. This comes before the load, which reads both boxes.
            if (variant == ChartVariant::Doctor && i == 0)
                Class_W_SubFunction::Kwa_To_Sil_Setting(ComBo_W_Degi[1],
                                                        short(leadingNumber(ComBo_W_Degi[0]->currentText().left(2))));
            WaitingList_Load();
        });
    // The panel is watched for its double click and the memo boxes for losing focus; both are
    // handled in visitEvent.
    orv::app::watchEvents(Panel_W_Inf[0], this);
    for (QLineEdit *memo : Text_W_In)
        if (memo)
            orv::app::watchEvents(memo, this);
    connectVisitViews();
}

// Connects the grids to their handlers, turning Qt's 0-based indexes into the models' 1-based
// ones: a double click on index row 0 calls degiOpenRow(1).
void ChartWindow::connectVisitViews()
{
    SpreadView *degi = grids.value(QStringLiteral("Sp_W_Degi"));
    // Both are watched because key presses reach the grid itself, while tooltip requests arrive at
    // its viewport.
    orv::app::watchEvents(degi, this);
    orv::app::watchEvents(degi->viewport(), this);
    connect(degi, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { degiOpenRow(i.row() + 1); });
    degi->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(degi, &QWidget::customContextMenuRequested, this, [this, degi](const QPoint &p) {
        // The position is in viewport coordinates, as indexAt expects. A click below the last row
        // gives an invalid index and is dropped.
        const QModelIndex i = degi->indexAt(p);
        if (i.isValid())
            degiRightClick(i.column() + 1, i.row() + 1);
    });
    degi->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(degi->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this, degi](const QPoint &p) {
        // Row 0 stands for the header. Beyond the last section logicalIndexAt returns -1, which
        // becomes column 0, and degiRightClick doesn't sort on that.
        degiRightClick(degi->horizontalHeader()->logicalIndexAt(p) + 1, 0);
    });
    connect(degi->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { degiHeaderClick(c + 1); });
    // The grid's corner button is reported as column 0, which degiHeaderClick takes as a request
    // to reload.
    if (auto *corner = degi->findChild<QAbstractButton *>())
        connect(corner, &QAbstractButton::clicked, this, [this] { degiHeaderClick(0); });
    if (SpreadView *day = grids.value(QStringLiteral("Sp_W_DayList")))
        connect(day, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { dayListOpen(i.row() + 1); });
    if (SpreadView *cal = grids.value(QStringLiteral("Sp_W_Cal"))) {
        connect(cal, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex &i) { calendarDoubleClick(i.column() + 1, i.row() + 1); });
        orv::app::watchEvents(cal->viewport(), this);
    }
}

// Copies the filter boxes and the tab into m_screen first, because the loader is given nothing
// else; without this it would work with the previous choice. The tab captions are then refreshed
// from what the load left in m_screen.
void ChartWindow::WaitingList_Load()
{
    m_screen.ComBo_W_Degi = {ComBo_W_Degi[0]->currentIndex(), ComBo_W_Degi[1]->currentIndex()};
    m_screen.ComBo_W_DegiText = {ComBo_W_Degi[0]->currentText(), ComBo_W_Degi[1]->currentText()};
    m_screen.Tab_W_DegiList = Tab_W_DegiList->currentIndex();
    Waiting::WaitingList_Load(m_screen);
    showDegiTabs();
}

void ChartWindow::showDegiTabs()
{
    // Stops at the shorter of the tabs and the captions. An empty caption leaves the tab's present
    // text in place.
    for (int i = 0; i < Tab_W_DegiList->count() && i < int(m_screen.degiTabCaptions.size()); ++i)
        if (!m_screen.degiTabCaptions.at(std::size_t(i)).isEmpty())
            Tab_W_DegiList->setTabText(i, m_screen.degiTabCaptions.at(std::size_t(i)));
}

// Sends the whole waiting list as it stands in m_screen together with the open chart's number,
// name and kwa code. Callers therefore reload the list first if the display is to show its current
// state.
void ChartWindow::sendDisplay(const QString &command, int row, const QString &source)
{
    S_Call::WaitingDisplayFields f;
    const SpreadModel &g = m_screen.Sp_W_Degi;
    for (int r = 1; r <= g.MaxRows(); ++r)
        f.waiting << S_Call::WaitingRow{g.text(r, 1), g.text(r, 2), g.text(r, 4), g.text(r, 5), g.text(r, 6), g.text(r, 7)};
    f.chartNo = m_screen.Mask_W_In.at(0).trimmed();
    f.name = m_screen.Panel_W_Inf.at(0).trimmed();
    f.kwa = QString::number(m_screen.kwaCode());
    S_Call::SendWaitingDisplayMessage(command, row, source, false, f, displayPort);
}

// Opens the patient of a 1-based list row. The Doctor variant also reloads the list and sends the
// display messages; Administration opens the chart on today's date and stops there.
void ChartWindow::degiOpenRow(int row)
{
    SpreadModel &g = m_screen.Sp_W_Degi;
    if (row < 1 || row > g.MaxRows())
        return;
    // The row is read before the question: the list may be reloaded while
    // it is up (the timer, another desk's refresh request).
    const QString chartNo = g.text(row, 7).trimmed();
    const QString ipWe = g.text(row, 8);
    // The empty check comes first, so a row without a chart number never gets as far as
    // mayDropRefusedLines.
    if (chartNo.isEmpty() || !mayDropRefusedLines())
        return;
    if (variant == ChartVariant::Administration) {
        Mask_W_In[0]->setFocus(Qt::OtherFocusReason);
        chartNumberFocused();
        // The number is entered and confirmed before the date, each set in both m_screen and the
        // widget ahead of its Enter.
        m_screen.Mask_W_In.at(0) = chartNo;
        Mask_W_In[0]->setText(chartNo);
        Mask_W_In_KeyDown(0, 13);
        m_screen.Mask_W_In.at(1) = Clock::todayYmd();
        Mask_W_In[1]->setText(m_screen.Mask_W_In.at(1));
        Mask_W_In_KeyDown(1, 13);
        return;
    }
    g.setActiveCell(1, row);
    Mask_W_In[0]->setFocus(Qt::OtherFocusReason);
    chartNumberFocused();
    // Lets queued events run before the new number is put into the box. The list may change
    // meanwhile, which is another reason chartNo and ipWe were copied from the row.
    QApplication::processEvents();
    // Only "2" selects Chart_IpWon; any other text, an empty one included, gives Chart_WeRe.
    setIpWe(ipWe != QStringLiteral("2") ? Class_W_Const::Chart_WeRe : Class_W_Const::Chart_IpWon);
    m_screen.Mask_W_In.at(0) = chartNo;
    Mask_W_In[0]->setText(chartNo);
    Mask_W_In_KeyDown(0, 13);
    {
        // The timer is held just for the reload and runs again before the messages below are sent.
        TimerPause pause(Timer1);
        WaitingList_Load();
    }
    const int roomFilter = ComBo_W_Degi[1]->currentIndex();
    // Index 0 or no selection sends no list. With a filter at 3 and the user's own setting at 2
    // the list goes out; with both at 3 it does not.
    if (roomFilter > 0 && roomFilter != Setup_Rec().User.User_JinRouSil_I)
        sendDisplay(QStringLiteral("List"), 0, QString());
    // The list read again keeps the patient opened as its active row, where
    // he now stands: the call names his row, or the open chart once he
    // left the list, never the patient who took his row.
    const int called = g.activeRowInGrid();
    // A row of 0 or less means the patient is no longer in the list, and source "1" is sent with
    // it to name the open chart instead.
    sendDisplay(QStringLiteral("Call"), called, called > 0 ? QString() : QStringLiteral("1"));
}

// On a header, sorts the list descending by that column; on a row, opens the chart. Unlike
// degiOpenRow it neither reloads the list nor sends anything to the display, and it leaves the
// IpWe setting alone.
void ChartWindow::degiRightClick(int col, int row)
{
    if (variant != ChartVariant::Doctor)
        return;
    SpreadModel &g = m_screen.Sp_W_Degi;
    if (row == 0) {
        if (col > 0 && g.MaxRows() > 0)
            g.sortBlock(1, 1, g.MaxCols(), g.MaxRows(), col, Qt::DescendingOrder);
        return;
    }
    g.setActiveCell(1, row);
    const QString chartNo = g.text(row, 7).trimmed();
    if (chartNo.isEmpty() || !mayDropRefusedLines())
        return;
    Mask_W_In[0]->setFocus(Qt::OtherFocusReason);
    chartNumberFocused();
    QApplication::processEvents();
    m_screen.Mask_W_In.at(0) = chartNo;
    Mask_W_In[0]->setText(chartNo);
    Mask_W_In_KeyDown(0, 13);
}

// The ascending counterpart of the header right click. Administration reloads on any column
// instead of sorting, and column 0 reloads in both cases.
void ChartWindow::degiHeaderClick(int col)
{
    SpreadModel &g = m_screen.Sp_W_Degi;
    if (variant == ChartVariant::Administration || col == 0) {
        WaitingList_Load();
        return;
    }
    if (g.MaxRows() > 0)
        g.sortBlock(1, 1, g.MaxCols(), g.MaxRows(), col, Qt::AscendingOrder);
}

void ChartWindow::degiDelete()
{
    const SpreadModel &g = m_screen.Sp_W_Degi;
    const int row = g.activeRow();
    if (row < 1 || row > g.MaxRows())
        return;
    // Held until the method returns, because the question below runs its own event loop, in which
    // the timer could otherwise reload the list.
    TimerPause pause(Timer1);
    // The row's fields are copied before the question, so the answer applies to the patient named
    // in it even if the list changes meanwhile.
    const QString name = g.text(row, 1);
    const QString chartNo = g.text(row, 7).trimmed();
    const short kwa = short(g.value(row, 4));
    const short ipWe = short(g.value(row, 8));
    const QString ymd = g.text(row, 9);
    if (chartNo.isEmpty())
        return;
    if (MsgBox(Waiting::deleteQuestion(name), Msg::YesNo | Msg::Question, Waiting::deleteTitle()) != Msg::Yes)
        return;
    Msg::show(Waiting::takeOffList(chartNo, ymd, kwa, ipWe));
    WaitingList_Load();
}

// Ticks the menu entry of the room, then moves the open patient there. Rooms count from 1 and the
// menu list from 0, so room 2 ticks element 1.
void ChartWindow::degiRoomTransfer(int room)
{
    for (int n = 1; n <= Menu_W_DegiSilSel_S.size(); ++n)
        Menu_W_DegiSilSel_S.at(n - 1)->setChecked(n == room);
    const ChartScreen &s = m_screen;
    // The move needs a chart that was found and has both number and name; without one, just the
    // tick changes.
    if (!ChartRec().List.Finded_B || s.Mask_W_In.at(0).trimmed().isEmpty() || s.Panel_W_Inf.at(0).trimmed().isEmpty())
        return;
    Msg::show(Waiting::moveToRoom(s.Mask_W_In.at(0), s.DateCombo_W_Slip, s.kwaCode(), IpWePanel_To_IpWe_I(), room));
    WaitingList_Load();
}

// Calls the patient of the open chart rather than one from a list row, hence row 0 with source
// "1". The list is reloaded first so the display gets its current rows.
void ChartWindow::namePanelDoubleClick()
{
    if (variant != ChartVariant::Doctor)
        return;
    {
        TimerPause pause(Timer1);
        WaitingList_Load();
    }
    const int roomFilter = ComBo_W_Degi[1]->currentIndex();
    if (roomFilter > 0 && roomFilter != Combo_W_Sil->currentIndex())
        sendDisplay(QStringLiteral("List"), 0, QString());
    sendDisplay(QStringLiteral("Call"), 0, QStringLiteral("1"));
    QApplication::processEvents();
}

// Loads the day list and then builds the tree from it; the order matters, as treeOpen later turns
// tree keys into day list lines.
void ChartWindow::visitListsLoad(const QString &chartNo)
{
    Msg::show(Visits::DayList_Load(m_screen, chartNo));
    // The group counts from 1. Without the box, or with nothing selected in it (index -1), it is
    // 0.
    const int group = Combo_W_AskGroup ? Combo_W_AskGroup->currentIndex() + 1 : 0;
    const QList<Visits::TreeNode> nodes = Visits::DayTree_Fill(m_screen, group);
    Tree_W_List->clear();
    QHash<QString, QTreeWidgetItem *> byKey;
    for (const Visits::TreeNode &n : nodes) {
        // A parent has to come before its children in nodes: a key not yet in the hash gives null,
        // and the item then lands at the top level.
        QTreeWidgetItem *parent = byKey.value(n.parent);
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tree_W_List);
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, n.key);
        byKey.insert(n.key, item);
    }
    // Every node's key was inserted in the loop above, so the lookup always finds an item.
    for (const Visits::TreeNode &n : nodes)
        byKey.value(n.key)->setExpanded(n.expanded);
}

// Opens a visit of the current patient by date and kind. Doctor sets the slip date and confirms
// the chart number again; the other variant enters the date in the second box and confirms that.
void ChartWindow::openVisit(const QString &ymd, short ipWe)
{
    if (!mayDropRefusedLines())
        return;
    if (variant == ChartVariant::Doctor) {
        Mask_W_In[0]->setFocus(Qt::OtherFocusReason);
        chartNumberFocused();
        QApplication::processEvents();
    } else {
        Mask_W_In[1]->setFocus(Qt::OtherFocusReason);
    }
    // The kind is settled before the Enter below, and the panel is clicked only if it differs from
    // the visit's.
    if (IpWePanel_To_IpWe_I() != ipWe)
        Panel_W_IpWe_Click();
    if (variant == ChartVariant::Doctor) {
        m_screen.DateCombo_W_Slip = ymd;
        DateCombo_W_Slip->setDate(dateOf(ymd));
        Mask_W_In_KeyDown(0, 13);
    } else {
        m_screen.Mask_W_In.at(1) = ymd;
        Mask_W_In[1]->setText(ymd);
        Mask_W_In_KeyDown(1, 13);
    }
}

void ChartWindow::dayListOpen(int line)
{
    // No pick means the line holds no visit to open, and the current chart stays as it is.
    const std::optional<Visits::VisitPick> pick = Visits::dayListVisit(m_screen, line);
    if (pick)
        openVisit(pick->ymd, pick->ipWe);
}

void ChartWindow::treeOpen(const QString &key)
{
    // A result of 0 or less means the node has no day list line, so double-clicking it opens
    // nothing.
    const int line = Visits::treeNodeLine(key, m_screen.Sp_W_DayList.MaxRows());
    if (line > 0)
        dayListOpen(line);
}

// Works from the date in m_screen, not from the widget, so callers store it there first. Going
// from 20240315 to 20240320 keeps month 202403 and just moves the position; 20240401 also refills
// the grid and marks the visits again.
void ChartWindow::calendarDateChanged()
{
    ChartScreen &s = m_screen;
    if (s.DateCombo_W_Cal.left(6) != s.calendarMonth) {
        s.calendarMonth = s.DateCombo_W_Cal.left(6);
        Class_W_SubFunction::Calender_Sp_Set(s.DateCombo_W_Cal, s.Sp_W_Cal);
        Visits::Calendar_Visit_Mark(s);
    }
    Class_W_SubFunction::Calender_Sp_Position(s.DateCombo_W_Cal, s.Sp_W_Cal);
}

void ChartWindow::calendarButton(int element)
{
    const QString ymd = Visits::calendarButtonDate(m_screen.DateCombo_W_Cal, element, Clock::todayYmd());
    // Stored before setDate, because the dateChanged signal runs calendarDateChanged at once and
    // that reads m_screen. Without the widget there is no signal, so the method is called
    // directly.
    m_screen.DateCombo_W_Cal = ymd;
    if (DateCombo_W_Cal)
        DateCombo_W_Cal->setDate(dateOf(ymd));
    else
        calendarDateChanged();
}

// Opens the current patient on the day of the clicked cell; a cell without a date is ignored.
void ChartWindow::calendarDoubleClick(int col, int row)
{
    const QString ymd = Visits::calendarCellDate(m_screen, col, row);
    if (ymd.isEmpty() || !mayDropRefusedLines())
        return;
    if (variant == ChartVariant::Doctor) {
        Mask_W_In[0]->setFocus(Qt::OtherFocusReason);
        chartNumberFocused();
        QApplication::processEvents();
        m_screen.DateCombo_W_Slip = ymd;
        DateCombo_W_Slip->setDate(dateOf(ymd));
        m_screen.DateCombo_W_Cal = ymd;
        // If the date differs from the one shown, this signal refreshes the calendar; m_screen
        // already holds the new date by then.
        DateCombo_W_Cal->setDate(dateOf(ymd));
        Mask_W_In_KeyDown(0, 13);
    } else {
        Mask_W_In[1]->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        m_screen.DateCombo_W_Cal = ymd;
        calendarDateChanged();
        m_screen.Mask_W_In.at(1) = ymd;
        Mask_W_In[1]->setText(ymd);
        Mask_W_In_KeyDown(1, 13);
    }
    // Set last, so that the clicked cell ends up active whatever the date change and the opening
    // did to the grid.
    m_screen.Sp_W_Cal.setActiveCell(col, row);
}

void ChartWindow::patientCountsBox()
{
    MsgBox(Visits::patientCountsText(m_screen.DateCombo_W_Cal), Msg::OKOnly, QStringLiteral("등록 환자 정보"));
}

// The opening's and the lists' own events of the window's event filter;
// true when the event was taken.
bool ChartWindow::visitEvent(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        for (int i = 0; i < 2; ++i)
            if (watched == Mask_W_In[i]) {
                // 13 is the code for Enter; the main and the keypad key both arrive here as the
                // same value.
                Mask_W_In_KeyDown(i, 13);
                return true;
            }
        SpreadView *degi = grids.value(QStringLiteral("Sp_W_Degi"));
        if (watched == degi || watched == degi->viewport()) {
            degiOpenRow(m_screen.Sp_W_Degi.activeRow());
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonDblClick:
        if (watched == Panel_W_Inf[0]) {
            namePanelDoubleClick();
            return true;
        }
        // value(0) gives null for an empty list, where operator[] would be out of range.
        if (watched == Panel_W_Chart.value(0)) {
            patientCountsBox();
            return true;
        }
        return false;
    case QEvent::FocusOut:
        for (int i = 0; i < 2; ++i)
            if (watched == Text_W_In[i] && leftForAnotherBox(*static_cast<QFocusEvent *>(event)))
                memoLostFocus(i);
        // The box that starts an opening differs by variant: the chart number for Doctor, the date
        // otherwise. Once it loses focus the two panels are disabled.
        if (watched == Mask_W_In[variant == ChartVariant::Doctor ? 0 : 1]) {
            Panel_W_Kwa->setEnabled(false);
            Panel_W_IpWe->setEnabled(false);
        }
        // FocusOut is reported as not taken, so the box still does its own focus handling.
        return false;
    case QEvent::ToolTip:
        return visitTip(watched, static_cast<QHelpEvent *>(event));
    default:
        return false;
    }
}

// Sets the tip text for the cell under the mouse and returns false, leaving Qt to go on with the
// event. Empty space gets an empty text, which clears the tip of the cell shown before.
bool ChartWindow::visitTip(QObject *watched, QHelpEvent *help)
{
    SpreadView *degi = grids.value(QStringLiteral("Sp_W_Degi"));
    SpreadView *cal = grids.value(QStringLiteral("Sp_W_Cal"));
    if (variant == ChartVariant::Doctor && watched == degi->viewport()) {
        const QModelIndex i = degi->indexAt(help->pos());
        degi->setToolTip(i.isValid() ? Waiting::memoTip(m_screen.Sp_W_Degi.text(i.row() + 1, 7)) : QString());
        return false;
    }
    if (cal && watched == cal->viewport()) {
        const QModelIndex i = cal->indexAt(help->pos());
        const int row = i.row() + 1;
        // Row 1 of the calendar gets no tip. From row 2 on, the cell's background colour is turned
        // into the text, so the tip depends on the colours the grid was filled with.
        cal->setToolTip(i.isValid() && row >= 2
                            ? Class_W_Const::Color_To_BohumBun_T(winColorOf(m_screen.Sp_W_Cal.cell(row, i.column() + 1).back))
                            : QString());
    }
    return false;
}

} // namespace orv::chartwin
