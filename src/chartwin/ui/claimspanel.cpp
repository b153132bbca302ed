/*
 * Runs the claims page of a chart window: an error list and a claim list over two grids of the
 * window's ChartScreen. Button clicks go to the claim services with a ProgressRun, which turns
 * progress into a bar, a caption and message boxes and lets events through meanwhile. A double
 * click on a row puts its chart number, date and in/out state into the window's own boxes and
 * panels, then sends Enter to the number box to open the chart. Whether one was found is read back
 * from the shared ChartRec.
 */
#include "chartwin/ui/claimspanel.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/verdict.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/session/class_w_pass.h"
#include "app/settings/setup_rec.h"
#include "app/text/trimspaces.h"
#include "app/ui/deskregistry.h"
#include "app/ui/eventwatch.h"
#include "app/ui/gridprinter.h"
#include "app/ui/spreadview.h"
#include "chart/records/chartrec.h"
#include "chart/save/claimerrors.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/handover.h"
#include "chart/services/claimservices.h"
#include "chartwin/lists/chartlists.h"
#include "chartwin/ui/chartwindow.h"
#include "reception/frontdesk/frontdesktools.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

using namespace orv::app;
using orv::chart::ChartVariant;

namespace orv::chartwin {

namespace {

const char *const kErrHeaders[9] = {"챠트번호", "환자성명", "내용", "ERR", "진료일", "입외", "과", "보험분류", "심사일자"};
const char *const kErrButtons[4] = {"Open", "심 사", "재저장", "출 력"};

// A chart number and a visit date "YYYYMMDD" that a list row can open.
bool openableRow(const QString &chartNo, const QString &ymd)
{
    // Eight characters alone do not pass: "20240230" has the right length but is no calendar day,
    // so the date check turns it down.
    return !chartNo.isEmpty() && ymd.size() == 8 &&
           QDate::fromString(orv::chart::dashedYmd(ymd), QStringLiteral("yyyy-MM-dd")).isValid();
}


} // namespace

ProgressRun::ProgressRun(QProgressBar *bar, QWidget *window) : m_bar(bar), m_window(window) {}

void ProgressRun::setPercent(int percent) { m_bar->setValue(percent); }

void ProgressRun::setCaption(const QString &caption) { m_window->setWindowTitle(caption); }

// The claim work runs on the GUI thread, so the bar and the caption repaint only when events are
// processed here. Clicks come through as well, which is why the commands disable their buttons
// before a run.
void ProgressRun::yield() { QApplication::processEvents(); }

void ProgressRun::message(const QString &text) { MsgBox(text, Msg::Information); }

void ProgressRun::failure(const Verdict &v) { Msg::show(v); }

void showReceptionOn(const QString &chartNo, bool modal)
{
    const QString desk = QStringLiteral("frm_W_Person_Main");
    if (orv::reception::PersonMain_Loaded_B) {
        if (QWidget *w = DeskRegistry::instance(desk))
            w->close();
        // The events left by the close are handled before the desk is looked up again below.
        QApplication::processEvents();
    }
    // The patient is handed over before the desk is opened, so the window already has the number
    // when it comes up.
    if (QWidget *w = DeskRegistry::instance(desk))
        w->setProperty("SimSaChartNo_T", chartNo);
    DeskRegistry::open(desk, modal);
    // For a modal opening the pointer stays null and showNormal is skipped.
    if (QWidget *w = modal ? nullptr : DeskRegistry::instance(desk))
        w->showNormal();
}

QProgressBar *floodBar(const QString &name, QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(name);
    // The range matches the percentages that ProgressRun::setPercent writes.
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setMaximumHeight(16);
    return bar;
}

// Takes the pointers by reference and fills the caller's own members. Today is read once, so both
// boxes start on the same day even around midnight.
void addErrorDates(QDateEdit *&first, QDateEdit *&last, QWidget *parent, QHBoxLayout *row)
{
    const QDate today = Clock::today();
    for (QDateEdit **box : {&first, &last}) {
        *box = new QDateEdit(today, parent);
        (*box)->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        (*box)->setCalendarPopup(true);
        row->addWidget(*box);
    }
    first->setObjectName(QStringLiteral("Date_W_St"));
    last->setObjectName(QStringLiteral("Date_W_Ed"));
}

void setErrListHeaders(SpreadModel &list)
{
    // The grid is widened to nine columns when narrower, and a wider one keeps its extra columns.
    // Row 0 is the header row, and columns count from 1, hence c - 1 into kErrHeaders.
    if (list.MaxCols() < 9)
        list.setMaxCols(9);
    for (int c = 1; c <= 9; ++c)
        list.setText(0, c, QString::fromUtf8(kErrHeaders[c - 1]));
}

QString claimRowTip(const SpreadModel &grid, int row, int lastCol)
{
    // Row 0 holds the headers, and eventFilter also passes 0 when the pointer is over no row, so
    // an old tip is cleared.
    if (row <= 0)
        return {};
    QString tip;
    // With the header "과" and the cell "01" a column adds " 과:01". The blank before the first
    // column goes with the final trim.
    for (int c = 1; c <= lastCol; ++c)
        tip += QLatin1Char(' ') + grid.text(0, c) + QLatin1Char(':') + grid.text(row, c);
    return tip.trimmed();
}

ClaimsPanel::ClaimsPanel(ChartWindow &window, QWidget *parent) : QWidget(parent), m_window(window)
{
    orv::chart::ChartScreen &s = window.screen();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);

    auto *askRow = new QHBoxLayout;
    auto button = [this](const QString &caption, const QString &name, QHBoxLayout *row) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        row->addWidget(b);
        return b;
    };
    Command_W_AskList = button(QStringLiteral("Open"), QStringLiteral("Command_W_AskList"), askRow);
    Command_W_AskRead = button(QStringLiteral("Read"), QStringLiteral("Command_W_AskRead"), askRow);
    Command_W_AskWrite = button(QStringLiteral("Write"), QStringLiteral("Command_W_AskWrite"), askRow);
    connect(Command_W_AskList, &QPushButton::clicked, this, &ClaimsPanel::Command_W_AskList_Click);
    connect(Command_W_AskRead, &QPushButton::clicked, this, &ClaimsPanel::Command_W_AskRead_Click);
    connect(Command_W_AskWrite, &QPushButton::clicked, this, &ClaimsPanel::Command_W_AskWrite_Click);
    layout->addLayout(askRow);
    Panel_W_Flood = floodBar(QStringLiteral("Panel_W_Flood"), this);
    layout->addWidget(Panel_W_Flood);
    // The view shows the screen's own model, so what the claim services write into Sp_W_AskList
    // appears here without copying. The screen has to outlive the view.
    Sp_W_AskList = new SpreadView(&s.Sp_W_AskList, this);
    Sp_W_AskList->setObjectName(QStringLiteral("Sp_W_AskList"));
    layout->addWidget(Sp_W_AskList, 1);

    auto *errRow = new QHBoxLayout;
    addErrorDates(Date_W_St, Date_W_Ed, this, errRow);
    for (int i = 0; i < 4; ++i) {
        Com_W_Err[i] = button(QString::fromUtf8(kErrButtons[i]), QStringLiteral("Com_W_Err_%1").arg(i), errRow);
        connect(Com_W_Err[i], &QPushButton::clicked, this, [this, i] { Com_W_Err_Click(i); });
    }
    layout->addLayout(errRow);
    Panel_W_Flood_Err = floodBar(QStringLiteral("Panel_W_Flood_Err"), this);
    layout->addWidget(Panel_W_Flood_Err);
    setErrListHeaders(s.Sp_W_ErrList);
    Sp_W_ErrList = new SpreadView(&s.Sp_W_ErrList, this);
    Sp_W_ErrList->setObjectName(QStringLiteral("Sp_W_ErrList"));
    layout->addWidget(Sp_W_ErrList, 1);

    // Entered under their names so that other code can find the views through the window's grids.
    window.grids.insert(QStringLiteral("Sp_W_AskList"), Sp_W_AskList);
    window.grids.insert(QStringLiteral("Sp_W_ErrList"), Sp_W_ErrList);
    // Editing is off, which leaves the double click free to open a chart. The viewport is watched
    // rather than the view, because an item view gets its pointer events there.
    for (SpreadView *v : {Sp_W_ErrList, Sp_W_AskList}) {
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        orv::app::watchEvents(v->viewport(), this);
    }
    // View rows count from 0 and grid rows from 1, since grid row 0 is the header: the first line
    // shown, index 0, is row 1.
    connect(Sp_W_ErrList, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { errListOpen(i.row() + 1); });
    connect(Sp_W_AskList, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { askListOpen(i.row() + 1); });
    Sp_W_ErrList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Sp_W_ErrList, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QModelIndex i = Sp_W_ErrList->indexAt(p);
        // A right click below the last row gives an invalid index and does nothing.
        if (i.isValid())
            errListRightClick(i.row() + 1);
    });
}

// Sets the tip text just before the tool-tip event travels on. The event is not consumed, so the
// view still shows the tip itself. The error list's tip covers its 9 columns, the claim list's the
// first 13.
bool ClaimsPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const bool err = watched == Sp_W_ErrList->viewport();
        SpreadView *view = err ? Sp_W_ErrList : Sp_W_AskList;
        if (err || watched == Sp_W_AskList->viewport()) {
            const QModelIndex i = view->indexAt(static_cast<QHelpEvent *>(event)->pos());
            view->setToolTip(claimRowTip(*view->grid(), i.isValid() ? i.row() + 1 : 0, err ? 9 : 13));
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString ClaimsPanel::errYmd(QDateEdit *box) const { return box->date().toString(QStringLiteral("yyyyMMdd")); }

void ClaimsPanel::Com_W_Err_Click(int index)
{
    // The department and insurance boxes may be absent, in which case empty text is passed. The
    // last value, false, leaves out the closing message after a re-save.
    runErrorCommand(index, ErrorCommand{m_window.screen().Sp_W_ErrList, Panel_W_Flood_Err, &m_window,
                                        {std::begin(Com_W_Err), std::end(Com_W_Err)}, errYmd(Date_W_St),
                                        errYmd(Date_W_Ed),
                                        m_window.Combo_W_ErrKwa ? m_window.Combo_W_ErrKwa->currentText() : QString(),
                                        m_window.Combo_W_ErrBoHum ? m_window.Combo_W_ErrBoHum->currentText() : QString(),
                                        false});
}

bool ClaimsPanel::printErrList(QPrinter &printer) const { return printErrorList(m_window.screen().Sp_W_ErrList, printer); }

// Each path, a refused re-save included, leaves the switch by break and reaches the lines that
// give back the caption and enable the buttons. A return inside a case would leave the window
// locked.
void runErrorCommand(int index, const ErrorCommand &c)
{
    // The run processes events while it works, so a second click could otherwise start another
    // command inside this one.
    for (QPushButton *b : c.buttons)
        b->setEnabled(false);
    // Kept before the run starts, because setCaption writes over the window title.
    const QString caption = c.window->windowTitle();
    ProgressRun run(c.flood, c.window);
    auto review = [&] { orv::chart::Claim_Services().Ask_Simsa(run, c.first, c.last, c.kwaText, c.filter); };
    auto read = [&] { orv::chart::ReadClaimErrors(c.list, c.first, c.last, c.kwaText, c.filter, run); };
    switch (index) {
    case 0:
        read();
        break;
    case 1:
        // The review comes first, so that the list is read again after it has finished.
        review();
        read();
        break;
    case 2: {
        // The right is checked before the first chart is saved, so a user without it changes
        // nothing.
        if (const Verdict right = orv::chart::resaveRight(Pass().Pass_Chart_I); !right.ok) {
            Msg::show(right);
            break; // refused whole: neither review nor a new list
        }
        // Taken before the re-save and before read fills the list again; with an empty list there
        // is no completion message.
        const bool any = c.list.MaxRows() > 0;
        const orv::chart::ResaveResult resaved =
            orv::chart::ResaveErrorCharts(c.list, run, Pass().Pass_Chart_I, Setup_Rec());
        for (const Verdict &v : resaved.messages)
            Msg::show(v);
        if (c.tellResaved && any && !resaved.failed)
            MsgBox(QStringLiteral("재저장 완료"), Msg::Information, QStringLiteral("작업완료"));
        // Reached after failed re-saves too, so the list is refreshed in either case.
        review();
        read();
        break;
    }
    case 3: {
        // A default QPrinter stands for the system's default printer, and no print dialog is
        // shown.
        QPrinter printer(QPrinter::HighResolution);
        printErrorList(c.list, printer);
        break;
    }
    default:
        break;
    }
    c.window->setWindowTitle(caption);
    for (QPushButton *b : c.buttons)
        b->setEnabled(true);
}

// Sets grey scale and portrait on the caller's printer, and these settings stay on it afterwards.
// The result is that of GridPrinter::print.
bool printErrorList(const SpreadModel &list, QPrinter &printer)
{
    GridPrintOptions options;
    options.colHeaders = true;
    options.rowHeaders = true;
    options.orientation = QPageLayout::Portrait;
    printer.setColorMode(QPrinter::GrayScale);
    printer.setPageOrientation(QPageLayout::Portrait);
    return GridPrinter(list, options).print(printer);
}

// Puts one date into both the visit date and the calendar date. Each is written to the screen's
// field and to its box, since the two are separate copies; the calendar box may be absent.
// calendarDateChanged comes last, when both dates are in place.
void ClaimsPanel::setDates(const QString &ymd)
{
    orv::chart::ChartScreen &s = m_window.screen();
    const QDate date = QDate::fromString(ymd, QStringLiteral("yyyyMMdd"));
    s.DateCombo_W_Slip = ymd;
    m_window.DateCombo_W_Slip->setDate(date);
    s.DateCombo_W_Cal = ymd;
    if (m_window.DateCombo_W_Cal)
        m_window.DateCombo_W_Cal->setDate(date);
    m_window.calendarDateChanged();
}

void ClaimsPanel::stepKwaTo(short kwa)
{
    const short kwaSu = Setup_Rec().User.AskKwaSu_I;
    orv::chart::ChartScreen &s = m_window.screen();
    // With fewer than two claim departments there is nothing to step through, so the caption is
    // written straight to the screen and the panel.
    if (kwaSu < 2) {
        s.Panel_W_Kwa = Class_W_Const::Item_Kwa_T(kwa);
        m_window.Panel_W_Kwa->setText(s.Panel_W_Kwa);
        return;
    }
    // Clicks the panel until the two leading digits of its caption give `kwa`, without a click if
    // they already do. With three departments it stops after three clicks at the latest, so a
    // department outside the cycle cannot make it loop forever.
    for (int n = 0; n < kwaSu && s.Panel_W_Kwa.left(2).toInt() != kwa; ++n)
        m_window.Panel_W_Kwa_Click();
}

// Compares the caption with that of the opposite state and clicks once when they match. For an
// inpatient row the outpatient caption gets the click; a caption that already fits is left alone,
// as a click would turn it away.
void ClaimsPanel::showIpWe(bool inpatient)
{
    const ChartVariant v = m_window.variant;
    const QString caption = m_window.screen().Panel_W_IpWe;
    const QString showing = orv::chart::ipWeState(v, inpatient ? Class_W_Const::Chart_WeRe : Class_W_Const::Chart_IpWon).caption;
    if (caption == showing)
        m_window.Panel_W_IpWe_Click();
}

// Does what a user would do by hand: number, date, then Enter (key 13) in the number box. Enter
// goes last because it starts the opening. Returns whether a chart head was found.
bool ClaimsPanel::openTarget(const QString &chartNo, const QString &ymd)
{
    m_window.screen().Mask_W_In.at(0) = chartNo;
    m_window.Mask_W_In[0]->setText(chartNo);
    setDates(ymd);
    m_window.Mask_W_In_KeyDown(0, 13);
    return ChartRec().Head.Finded_B;
}

void ClaimsPanel::errListOpen(int row)
{
    const std::optional<orv::chart::ErrorRowVisit> visit = orv::chart::errorRowVisit(m_window.screen().Sp_W_ErrList, row);
    // A row that gives no visit stops here before the user is asked about refused lines.
    if (!visit || !m_window.mayDropRefusedLines())
        return;
    m_window.Mask_W_In[0]->setFocus(Qt::OtherFocusReason);
    m_window.chartNumberFocused();
    QApplication::processEvents();
    // The department and the in/out state are turned before openTarget sends Enter. The row names
    // its own department, so there is no search through the others as in askListOpen.
    stepKwaTo(visit->kwa);
    showIpWe(visit->inpatient);
    openTarget(visit->chartNo, visit->ymd);
}

void ClaimsPanel::errListRightClick(int row)
{
    SpreadModel &list = m_window.screen().Sp_W_ErrList;
    const QString chartNo = trimSpaces(list.text(row, 1));
    // The row is made active and the events are processed first, so that the mark is drawn before
    // the modal reception window covers the chart. A row without a chart number is only marked.
    list.setActiveCell(1, row);
    QApplication::processEvents();
    if (!chartNo.isEmpty())
        showReceptionOn(chartNo, true);
    Sp_W_ErrList->setFocus(Qt::OtherFocusReason);
}

// Only the leading characters of the boxes count: year "2024" and month "03" give "202403", and a
// group text starting with "01" gives group 1. Absent boxes give empty text and group 0.
QString ClaimsPanel::claimListFile() const
{
    const QString year = m_window.Combo_W_YY ? m_window.Combo_W_YY->currentText().left(4) : QString();
    const QString month = m_window.Combo_W_MM ? m_window.Combo_W_MM->currentText().left(2) : QString();
    const short group = m_window.Combo_W_AskGroup ? short(m_window.Combo_W_AskGroup->currentText().left(2).toInt()) : 0;
    return orv::chart::claimListFile(Setup_Rec(), group, year + month);
}

void ClaimsPanel::Command_W_AskList_Click()
{
    // SelectClaimTargets reports through a ProgressRun that processes events, so the button is
    // locked against a second start until it returns.
    Command_W_AskList->setEnabled(false);
    const QString ym = (m_window.Combo_W_YY ? m_window.Combo_W_YY->currentText().left(4) : QString()) +
                       (m_window.Combo_W_MM ? m_window.Combo_W_MM->currentText().left(2) : QString());
    const short group = m_window.Combo_W_AskGroup ? short(m_window.Combo_W_AskGroup->currentText().left(2).toInt()) : 0;
    const QString type = m_window.Combo_W_AskBohum ? m_window.Combo_W_AskBohum->currentText().left(2) : QString();
    ProgressRun run(Panel_W_Flood, &m_window);
    orv::chart::Claim_Services().SelectClaimTargets(m_window.screen().Sp_W_AskList, ym, group, run, type, 0, {});
    Command_W_AskList->setEnabled(true);
}

void ClaimsPanel::Command_W_AskRead_Click() { orv::chart::readClaimList(m_window.screen().Sp_W_AskList, claimListFile()); }

void ClaimsPanel::Command_W_AskWrite_Click()
{
    Msg::show(orv::chart::writeClaimList(m_window.screen().Sp_W_AskList, claimListFile()));
}

// Uses three cells of the row: column 1 is the chart number, the two leading digits of column 4
// the claim type, column 13 the visit date. Unusable rows are left before the user is asked about
// refused lines.
void ClaimsPanel::askListOpen(int row)
{
    SpreadModel &list = m_window.screen().Sp_W_AskList;
    if (row < 1 || row > list.MaxRows())
        return;
    const QString chartNo = trimSpaces(list.text(row, 1));
    const int type = list.text(row, 4).left(2).toInt();
    const QString ymd = trimSpaces(list.text(row, 13));
    if (!openableRow(chartNo, ymd) || !m_window.mayDropRefusedLines())
        return;
    m_window.Mask_W_In[0]->setFocus(Qt::OtherFocusReason);
    m_window.chartNumberFocused();
    QApplication::processEvents();
    showIpWe(orv::chart::claimTypeOpensInpatient(type));
    bool found = openTarget(chartNo, ymd);
    const short kwaSu = Setup_Rec().User.AskKwaSu_I;
    // The row gives no department here, so the others are tried in turn. With four departments
    // that makes the first attempt and up to three more; with one there is no second attempt.
    for (int n = 1; !found && kwaSu > 1 && n < kwaSu; ++n) {
        m_window.Mask_W_In[0]->setFocus(Qt::OtherFocusReason);
        m_window.chartNumberFocused();
        QApplication::processEvents();
        m_window.Panel_W_Kwa_Click();
        found = openTarget(chartNo, ymd);
    }
    // The row turns green once it has been tried, also when no department had the chart.
    for (int c = 1; c <= list.MaxCols(); ++c)
        list.setBackColor(row, c, WinColor_To_QColor(Class_W_Const::Color_Green));
}

} // namespace orv::chartwin
