/*
 * Builds the claim page's tabs and carries out their commands through a ClaimTabHost, the page's
 * way into the surrounding window. The claim list, error list and day grid use models of the
 * host's screen; only the totals grid is held here. Month, group and type are read from the
 * window's combo boxes when a command runs. Opening a row or a day first asks the host whether the
 * chart may be replaced, then fills the host's boxes and enters them, box 0 being the chart number
 * and box 1 the date. Grid rows and columns count from 1, Qt's indexes from 0.
 */
#include "claims/ui/adminclaimtab.h"

#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/base/verdict.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "app/text/trimspaces.h"
#include "app/ui/deskregistry.h"
#include "app/ui/eventwatch.h"
#include "app/ui/spreadview.h"
#include "chart/save/claimerrors.h"
#include "chart/screen/chartscreen.h"
#include "chart/services/claimservices.h"
#include "chartwin/shell/charthooks.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/claimspanel.h"
#include "chartwin/ui/panels/sidepanels.h"
#include "claims/claimtab/claimlisttab.h"
#include "claims/claimtab/statementgrids.h"
#include "claims/targets/claimtarget.h"
#include "claims/ui/statementpage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>

using namespace orv::app;
using orv::chartwin::ClaimTabHost;

namespace orv::claims {

namespace {

// A caption's position is the command number its button sends, here and in the list below, so
// changing the order means changing the command handling too.
const char *const kAskButtons[4] = {"리스트 열  기", "환 자 색 인", "리스트 저  장", "불 러 오 기"};
const char *const kErrCommandCaptions[5] = {"에 러 열 기", "심 사 하 기", "에 러 수 정", "에 러 출 력", "다 시 계 산"};

// Editing is switched off so that a double click opens a row instead of a cell editor. The custom
// menu policy makes a right click arrive as customContextMenuRequested, which the tabs connect to.
SpreadView *listView(SpreadModel &model, const QString &name, QWidget *parent)
{
    auto *v = new SpreadView(&model, parent);
    v->setObjectName(name);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    return v;
}

// Runs the events that are waiting, so other handlers of this page can run inside the caller.
// Callers must have their guards in place before calling it.
void yieldOnce() { QApplication::processEvents(); }

} // namespace

// m_host has to be set before the tabs are built, because listTab and errorTab attach their views
// to models of the host's screen.
AdminClaimTab::AdminClaimTab(std::unique_ptr<ClaimTabHost> host, QWidget *parent) : QWidget(parent), m_host(std::move(host))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    Tabs_W_Ask = new QTabWidget(this);
    Tabs_W_Ask->setObjectName(QStringLiteral("Tabs_W_Ask"));
    Tabs_W_Ask->addTab(listTab(), QStringLiteral("청구리스트"));
    Tabs_W_Ask->addTab(errorTab(), QStringLiteral("청구에러"));
    Tabs_W_Ask->addTab(sumTab(), QStringLiteral("청구합계"));
    addPaymentsTab();
    layout->addWidget(Tabs_W_Ask, 1);
    hangDayGrid();
}

AdminClaimTab::~AdminClaimTab() = default;

// The chart window's day payments list ("SuNap"), when the host is a chart window,
// follows the claim pages; it is filled whenever it comes to the front.
void AdminClaimTab::addPaymentsTab()
{
    auto *chart = qobject_cast<orv::chartwin::ChartWindow *>(m_host->window());
    QWidget *payments = chart ? orv::chartwin::paymentPage(*chart, Tabs_W_Ask) : nullptr;
    if (!payments)
        return;
    payments->setObjectName(QStringLiteral("Page_SuNap"));
    Tabs_W_Ask->addTab(payments, QStringLiteral("수납"));
    // Comparing the widget rather than a fixed index keeps this right wherever the page stands
    // among the tabs.
    connect(Tabs_W_Ask, &QTabWidget::currentChanged, this, [this, chart, payments](int index) {
        if (Tabs_W_Ask->widget(index) == payments)
            orv::chartwin::suNapListLoad(*chart);
    });
}

QWidget *AdminClaimTab::listTab()
{
    auto *tab = new QWidget(this);
    auto *l = new QVBoxLayout(tab);
    auto *row = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        Command_W_AskList[i] = new QPushButton(QString::fromUtf8(kAskButtons[i]), tab);
        Command_W_AskList[i]->setObjectName(QStringLiteral("Command_W_AskList_%1").arg(i));
        row->addWidget(Command_W_AskList[i]);
        connect(Command_W_AskList[i], &QPushButton::clicked, this, [this, i] { Command_W_AskList_Click(i); });
    }
    Check_W_ViewMyu = new QCheckBox(QStringLiteral("명세서"), tab);
    Check_W_ViewMyu->setObjectName(QStringLiteral("Check_W_ViewMyu"));
    row->addWidget(Check_W_ViewMyu);
    row->addStretch(1);
    l->addLayout(row);
    Panel_W_Flood = orv::chartwin::floodBar(QStringLiteral("Panel_W_Flood"), tab);
    l->addWidget(Panel_W_Flood);
    SpreadModel &list = m_host->screen().Sp_W_AskList;
    claimtab::setClaimListHeaders(list);
    Sp_W_AskList = listView(list, QStringLiteral("Sp_W_AskList"), tab);
    l->addWidget(Sp_W_AskList, 1);
    // Both objects are watched because eventFilter looks for key presses on the view itself and
    // for tool tips on its viewport.
    orv::app::watchEvents(Sp_W_AskList, this);
    orv::app::watchEvents(Sp_W_AskList->viewport(), this);
    connect(Sp_W_AskList, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { askListOpen(i.row() + 1); });
    connect(Sp_W_AskList, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QModelIndex i = Sp_W_AskList->indexAt(p);
        if (i.isValid())
            askListRightClick(i.row() + 1);
    });
    return tab;
}

QWidget *AdminClaimTab::errorTab()
{
    auto *tab = new QWidget(this);
    auto *l = new QVBoxLayout(tab);
    auto *row = new QHBoxLayout;
    // Com_W_Err_Click reads both date fields without a null check, so they have to be created
    // here.
    orv::chartwin::addErrorDates(Date_W_St, Date_W_Ed, tab, row);
    for (int i = 0; i < 5; ++i) {
        Com_W_Err[i] = new QPushButton(QString::fromUtf8(kErrCommandCaptions[i]), tab);
        Com_W_Err[i]->setObjectName(QStringLiteral("Com_W_Err_%1").arg(i));
        row->addWidget(Com_W_Err[i]);
        connect(Com_W_Err[i], &QPushButton::clicked, this, [this, i] { Com_W_Err_Click(i); });
    }
    row->addStretch(1);
    l->addLayout(row);
    Panel_W_Flood_Err = orv::chartwin::floodBar(QStringLiteral("Panel_W_Flood_Err"), tab);
    l->addWidget(Panel_W_Flood_Err);
    SpreadModel &errors = m_host->screen().Sp_W_ErrList;
    orv::chartwin::setErrListHeaders(errors);
    Sp_W_ErrList = listView(errors, QStringLiteral("Sp_W_ErrList"), tab);
    l->addWidget(Sp_W_ErrList, 1);
    orv::app::watchEvents(Sp_W_ErrList->viewport(), this);
    connect(Sp_W_ErrList, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { errListOpen(i.row() + 1); });
    connect(Sp_W_ErrList, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QModelIndex i = Sp_W_ErrList->indexAt(p);
        if (i.isValid())
            errListRightClick(i.row() + 1);
    });
    return tab;
}

QWidget *AdminClaimTab::sumTab()
{
    auto *tab = new QWidget(this);
    auto *l = new QVBoxLayout(tab);
    claimtab::prepareSumGrid(sumGrid);
    Sp_M_Sum = listView(sumGrid, QStringLiteral("Sp_M_Sum"), tab);
    l->addWidget(Sp_M_Sum, 1);
    return tab;
}

// The day grid belongs to the host's window and may be absent, in which case neither tips nor
// double clicks are connected. Note the argument order of dayDoubleClick: column first, then row.
void AdminClaimTab::hangDayGrid()
{
    QAbstractItemView *day = m_host->gridView(QStringLiteral("Sp_W_Day"));
    if (!day)
        return;
    orv::app::watchEvents(day->viewport(), this);
    connect(day, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { dayDoubleClick(i.column() + 1, i.row() + 1); });
}

// For a tool tip the text is set for the cell under the mouse and the event is passed on, so that
// Qt shows the fresh text. Off the rows, the two lists ask claimRowTip for row 0 and the day grid
// gets an empty tip.
bool AdminClaimTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (watched == Sp_W_AskList->viewport() || watched == Sp_W_ErrList->viewport()) {
            SpreadView *view = watched == Sp_W_AskList->viewport() ? Sp_W_AskList : Sp_W_ErrList;
            const QModelIndex i = view->indexAt(help->pos());
            view->setToolTip(orv::chartwin::claimRowTip(*view->grid(), i.isValid() ? i.row() + 1 : 0,
                                                        view == Sp_W_AskList ? 13 : 9));
        } else if (QAbstractItemView *day = m_host->gridView(QStringLiteral("Sp_W_Day")); day && watched == day->viewport()) {
            const QModelIndex i = day->indexAt(help->pos());
            day->setToolTip(i.isValid() ? claimtab::dayCellTip(m_host->screen().Sp_W_Day, i.column() + 1, i.row() + 1)
                                        : QString());
        }
    } else if (event->type() == QEvent::KeyPress && watched == Sp_W_AskList) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // activeRow already counts from 1, so nothing is added here, unlike the rows taken
            // from a QModelIndex. Returning true keeps the key from reaching the view as well.
            askListOpen(m_host->screen().Sp_W_AskList.activeRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The combo boxes are found by object name in the host's window, so renaming one there breaks the
// lookup without a build error: the caller just gets an empty text.
QString AdminClaimTab::listText(const char *name) const
{
    const auto *box = m_host->window()->findChild<QComboBox *>(QString::fromLatin1(name));
    return box ? box->currentText() : QString();
}

// Looked up again at each use, since the statement page is made by a separate hook and not by this
// class. The result can be null, and callers check for it.
StatementPage *AdminClaimTab::statementPage() const { return m_host->window()->findChild<StatementPage *>(); }

// Saving and loading both take their path from here, so they meet in the same file as long as the
// chosen month and group are the same.
QString AdminClaimTab::claimListFile() const
{
    return orv::chart::claimListFile(Setup_Rec(), claimtab::claimGroupOf(listText("Combo_W_AskGroup")),
                                     claimtab::claimMonth(listText("Combo_W_YY"), listText("Combo_W_MM")));
}

void AdminClaimTab::Command_W_AskList_Click(int index)
{
    // The buttons and the list are disabled before the yield; otherwise a waiting click could
    // start a second command on the same list model. Month and group are read after the yield, and
    // every case ends at the enabling lines below.
    for (QPushButton *b : Command_W_AskList)
        b->setEnabled(false);
    Sp_W_AskList->setEnabled(false);
    yieldOnce();
    SpreadModel &list = m_host->screen().Sp_W_AskList;
    const QString ym = claimtab::claimMonth(listText("Combo_W_YY"), listText("Combo_W_MM"));
    const short group = claimtab::claimGroupOf(listText("Combo_W_AskGroup"));
    switch (index) {
    case 0: {
        orv::chartwin::ProgressRun run(Panel_W_Flood, m_host->window());
        // The type code is the first two characters of the combo's text. The 0 selects both
        // inpatients and outpatients, and the empty list sets no condition on order codes.
        orv::chart::Claim_Services().SelectClaimTargets(list, ym, group, run, listText("Combo_W_AskBohum").left(2), 0, {});
        claimtab::setClaimListHeaders(list);
        claimtab::CategoryTotals(list, sumGrid);
        break;
    }
    case 1:
        if (list.MaxRows() > 0) {
            // Cleared first so that a chart number left from earlier use is not taken for the
            // result of this search. An empty number gives row 0, which means no row and leaves
            // the active row as it is.
            Class_W_SubFunction::Public_Dim_Clear();
            DeskRegistry::open(QStringLiteral("frm_W_Search_Person"), true);
            const QString chartNo = Public_Dim().ChartNo_T;
            if (const int row = chartNo.isEmpty() ? 0 : claimtab::findPatientRow(list, list.activeRow(), chartNo)) {
                list.setActiveCell(1, row);
                askListOpen(row);
            }
        }
        break;
    case 2:
        if (list.MaxRows() > 0)
            Msg::show(orv::chart::writeClaimList(list, claimListFile()));
        break;
    case 3:
        orv::chart::readClaimList(list, claimListFile());
        // The rows have just been replaced, so the headers are set again and the totals
        // recomputed; without the second step the totals tab would still show the previous list.
        claimtab::setClaimListHeaders(list);
        claimtab::CategoryTotals(list, sumGrid);
        break;
    default:
        break;
    }
    for (QPushButton *b : Command_W_AskList)
        b->setEnabled(true);
    Sp_W_AskList->setEnabled(true);
}

// Both boxes and the calendar hold the new visit before either box is entered, and the chart
// number is entered before the date.
void AdminClaimTab::openVisit(const QString &chartNo, const QString &ymd)
{
    ClaimTabHost &h = *m_host;
    h.setBox(0, chartNo);
    h.setBox(1, ymd);
    h.setCalendarDate(ymd);
    h.enterBox(0);
    h.enterBox(1);
}

// Categories 61 and 62 bring up the second tab of the statement page, all others the first: 62
// gives index 1, 23 gives index 0.
void AdminClaimTab::showStatement(int category)
{
    m_host->showSlipPage(ClaimTabHost::SlipPage::Statement);
    if (StatementPage *page = statementPage())
        page->Tab_W_Myu->setCurrentIndex(category == 61 || category == 62 ? 1 : 0);
}

// Opens the visit first, then builds the statement from the list row and the chosen month. Both
// checks come before the timer is stopped, so a refused opening changes nothing and the timer is
// started again wherever it was stopped.
void AdminClaimTab::askListOpen(int row)
{
    SpreadModel &list = m_host->screen().Sp_W_AskList;
    const std::optional<claimtab::RowOpening> o = claimtab::rowOpening(list, row);
    if (!o || !m_host->mayReplaceChart())
        return;
    ClaimTabHost &h = *m_host;
    h.setTimerRunning(false);
    h.focusBox(0);
    yieldOnce();
    // The click is sent only when the window shows the other kind, so a row of the kind already
    // shown does not switch it.
    if (h.inpatientShown() != o->inpatient)
        h.Panel_W_IpWe_Click();
    openVisit(o->chartNo, o->ymd);
    const short kwaSu = Setup_Rec().User.AskKwaSu_I;
    // openVisit was the first try. While no chart is found, the department panel is clicked and
    // the visit entered again, at most kwaSu - 1 times: with 3 claim departments two more tries,
    // with 1 none.
    for (int n = 1; !h.chartFound() && kwaSu > 1 && n < kwaSu; ++n) {
        h.focusBox(1);
        yieldOnce();
        h.setBox(1, o->ymd);
        h.Panel_W_Kwa_Click();
        h.enterBox(0);
        h.enterBox(1);
    }
    if (StatementPage *page = statementPage()) {
        claimtab::Statement_Builder().BuildClaimStatement(
            list, row, claimtab::claimMonth(listText("Combo_W_YY"), listText("Combo_W_MM")), page->grids);
        page->showActiveRow();
    }
    claimtab::paintRow(list, row, Class_W_Const::Color_Green);
    SpreadModel &day = h.screen().Sp_W_Day;
    if (claimtab::marksVisitDays(o->category))
        claimtab::markVisitDays(day, list.text(row, TargetCol::ClaimEnd), list.text(row, TargetCol::Days));
    if (Check_W_ViewMyu->isChecked())
        showStatement(o->category);
    // The focus goes back to the list so that Enter reaches eventFilter again and the clerk can go
    // on with the next row.
    Sp_W_AskList->setFocus(Qt::OtherFocusReason);
    claimtab::ColourMonthHolidays(day);
    h.setTimerRunning(true);
}

void AdminClaimTab::askListRightClick(int row) { claimtab::toggleRowMark(m_host->screen().Sp_W_AskList, row); }

// The button index is handed on unchanged, so the order of kErrCommandCaptions has to match the
// command numbers of runErrorCommand. The dates go along as eight digits, 5 March 2024 as
// "20240305".
void AdminClaimTab::Com_W_Err_Click(int index)
{
    orv::chartwin::runErrorCommand(
        index, orv::chartwin::ErrorCommand{m_host->screen().Sp_W_ErrList, Panel_W_Flood_Err, m_host->window(),
                                           {std::begin(Com_W_Err), std::end(Com_W_Err)},
                                           Date_W_St->date().toString(QStringLiteral("yyyyMMdd")),
                                           Date_W_Ed->date().toString(QStringLiteral("yyyyMMdd")),
                                           listText("Combo_W_ErrKwa"), listText("Combo_W_ErrBoHum"), true});
}

bool AdminClaimTab::printErrList(QPrinter &printer) const
{
    return orv::chartwin::printErrorList(m_host->screen().Sp_W_ErrList, printer);
}

// Unlike askListOpen this needs no search through the departments: the error row names its own,
// and its caption is set before anything is entered. Here the chart number is entered before the
// date box is filled.
void AdminClaimTab::errListOpen(int row)
{
    const std::optional<orv::chart::ErrorRowVisit> visit = orv::chart::errorRowVisit(m_host->screen().Sp_W_ErrList, row);
    if (!visit || !m_host->mayReplaceChart())
        return;
    ClaimTabHost &h = *m_host;
    h.focusBox(0);
    yieldOnce();
    h.setKwaCaption(Class_W_Const::Item_Kwa_T(Class_W_Const::Kwa_Position_I(visit->kwa)));
    if (h.inpatientShown() != visit->inpatient)
        h.Panel_W_IpWe_Click();
    h.setBox(0, visit->chartNo);
    h.setCalendarDate(visit->ymd);
    h.enterBox(0);
    h.setBox(1, visit->ymd);
    h.enterBox(1);
}

void AdminClaimTab::errListRightClick(int row)
{
    SpreadModel &list = m_host->screen().Sp_W_ErrList;
    // The clicked row becomes the active one, and its chart number is copied before the yield, so
    // events handled there cannot change which patient the reception opens on.
    list.setActiveCell(1, row);
    const QString chartNo = trimSpaces(list.text(row, 1));
    yieldOnce();
    if (!chartNo.isEmpty())
        orv::chartwin::showReceptionOn(chartNo, false);
    Sp_W_ErrList->setFocus(Qt::OtherFocusReason);
}

// Only the date box is filled and entered; the chart number box is not touched here. A cell
// without a date, or a refusal by the host, returns before the slip is cleared, so the current
// entry stays.
void AdminClaimTab::dayDoubleClick(int col, int row)
{
    SpreadModel &day = m_host->screen().Sp_W_Day;
    const QString ymd = claimtab::dayCellDate(day, col, row);
    if (ymd.isEmpty() || !m_host->mayReplaceChart())
        return;
    ClaimTabHost &h = *m_host;
    h.Slip_Screen_Clear();
    yieldOnce();
    h.showSlipPage(ClaimTabHost::SlipPage::OrderEntry);
    h.setBox(1, ymd);
    h.enterBox(1);
    claimtab::ColourMonthHolidays(day);
}

// Only stores the two functions; the pages are made when a chart window calls them, so this has to
// run before that. Each page gets the given parent, which deletes it under Qt's ownership rules.
// AdminClaimTab finds the statement page by searching its window, so both must end up in the same
// one.
void installAdminClaimPages()
{
    using orv::chartwin::ChartWindow;
    orv::chartwin::ChartHooks &chart = orv::chartwin::chartHooks();
    chart.adminClaimsPage = [](ChartWindow &w, QWidget *parent) -> QWidget * {
        return new AdminClaimTab(orv::chartwin::claimTabHost(w), parent);
    };
    chart.adminStatementPage = [](ChartWindow &, QWidget *parent) -> QWidget * { return new StatementPage(parent); };
}

} // namespace orv::claims
