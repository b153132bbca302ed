/*
 * Runs the injection room's window: today's visits with injections, the orders and previous charts
 * of the visit clicked, and a drug report over a period. The constructor builds both tabs, loads
 * the waiting list and starts the timer that keeps it current. A click on the list stores the
 * visit in m_chartNo and m_kwa, and the orders, the previous charts and the marking work from that
 * pair. Reading and marking are done by functions that return an empty optional on failure; the
 * form then shows the connection's errors.
 */
#include "treatment/ui/frm_w_jusa.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/rules/class_w_const.h"
#include "app/settings/subfunction_kwa.h"
#include "app/ui/dbfailurereporter.h"
#include "app/ui/formhelpers.h"
#include "app/ui/gridprinter.h"
#include "app/ui/spreadview.h"
#include "chart/previous/oldslipcopy.h"
#include "chart/services/class_w_chartmodule.h"
#include "treatment/injections/drugreport.h"
#include "treatment/injections/injectionmark.h"
#include "treatment/injections/injectionroom.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::treatment;

namespace {

// Row 1 of the waiting list is a thin strip and row 2 holds the headings, so visits start at row 3
// and MaxRows() - 2 is the number of visits listed.
constexpr int kHeadingRows = 2;

// The models carry their headings as ordinary rows, which is why the view's own headers are
// hidden. The view keeps a pointer to the model, so the model must outlive it; here the models are
// members of the form.
SpreadView *jusaGridView(SpreadModel &model, const char *name, QWidget *parent)
{
    auto *v = new SpreadView(&model, parent);
    v->setObjectName(QString::fromLatin1(name));
    v->setFont(QFont(QStringLiteral("굴림체"), 9));
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    v->verticalHeader()->setDefaultSectionSize(20);
    return v;
}

// The object name is read as Latin-1 and the caption as UTF-8, since the captions contain Korean
// text.
QPushButton *jusaButton(const char *name, const char *caption, QWidget *parent)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLabel *captionPanel(const char *name, const char *caption, QWidget *parent)
{
    auto *l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    return l;
}

QCheckBox *jusaCheckBox(const QString &name, const char *caption, bool ticked, QWidget *parent)
{
    auto *c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(name);
    c->setChecked(ticked);
    return c;
}

// The report's title row, headings and separator, as fillInjectionReport leaves them bare.
void styleReport(SpreadModel &g)
{
    const QColor grey(240, 240, 240);
    g.setRowHeight(1, 50);
    g.setBackColor(1, 1, grey);
    g.setBackColor(1, 2, grey);
    g.setBold(1, 1, true);
    g.setText(2, 1, QStringLiteral("명  칭"));
    g.setText(2, 2, QStringLiteral("투여량"));
    // Row 3 gets no text: coloured grey and set 2 high below, it serves as the line between the
    // headings and the drugs.
    for (int c = 1; c <= 2; ++c) {
        g.cellRef(2, c).align = Qt::AlignCenter;
        g.setBackColor(3, c, QColor(192, 192, 192));
    }
    g.setRowHeight(3, 2);
}

} // namespace

// The tabs must be built before the first load, because LoadInjectionWaitingList reads the two
// filter boxes and writes to the list's caption panel. The timer starts last, when the widgets its
// tick needs exist.
frm_W_Jusa::frm_W_Jusa(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frm_W_Jusa"));
    setWindowTitle(QStringLiteral("주사실관리"));
    // Closing the window deletes the form, so it has to be created with new, and a pointer kept to
    // it is invalid after close.
    setAttribute(Qt::WA_DeleteOnClose);
    reportPrinter = [] { return std::make_unique<QPrinter>(); };

    auto *top = new QVBoxLayout(this);
    Tab_Injection = new QTabWidget(this);
    Tab_Injection->setObjectName(QStringLiteral("Tab_Injection"));
    top->addWidget(Tab_Injection);
    buildListTab();
    buildReportTab();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &frm_W_Jusa::Timer1_Timer);
    // A shortcut clicks its button instead of calling the handler, so key and mouse take the same
    // path and a disabled button ignores its key too.
    auto key = [this](QKeySequence k, auto slot) {
        auto *s = new QShortcut(k, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    key(QKeySequence(Qt::Key_F3), [this] { Com_W_List->click(); });
    key(QKeySequence(Qt::Key_Insert), [this] { Com_W_Ok->click(); });
    key(QKeySequence(Qt::Key_Escape), [this] { Com_W_Exit->click(); });

    resize(1200, 720);
    Class_W_SubFunction::Form_Center(this);
    Panel_W_List->setText(QStringLiteral(" [ 주사실 대기자 ]"));
    Panel_W_Slip->setText(QStringLiteral(" [ 처방전 ]"));
    Panel_W_Chart->setText(QStringLiteral(" [ 챠트 ]"));
    LoadInjectionWaitingList();
    Timer1->start();
}

frm_W_Jusa::~frm_W_Jusa() = default;

void frm_W_Jusa::buildListTab()
{
    auto *page = new QWidget(Tab_Injection);
    auto *row = new QHBoxLayout(page);

    // The waiting list.
    auto *left = new QVBoxLayout;
    Panel_W_List = captionPanel("Panel_W_List", "", page);
    left->addWidget(Panel_W_List);
    // Twelve widths for columns counted from 1, hence the c - 1; a column added to the model needs
    // an entry here and a higher loop limit.
    const int listWidths[] = {1, 4, 4, 11, 10, 4, 7, 4, 7, 7, 1, 0};
    for (int c = 1; c <= 12; ++c)
        Sp_W_List.setColumnWidth(c, listWidths[c - 1]);
    // The hidden column 12 carries the visit's kwa number, which Sp_W_List_Click and
    // selectedVisitRow read back. Together with the chart number in column 4 it identifies a
    // visit.
    Sp_W_List.setColumnHidden(12, true);
    Sp_W_List.setRowHeight(1, 1);
    Sp_W_List.setRowHeight(2, 25);
    const char *headings[] = {"", "일련번호", "수납확인", "챠트번호", "환자성명", "성별", "나이", "주사확인", "진료시간", "접수시간"};
    for (int c = 1; c <= 10; ++c) {
        Sp_W_List.setText(2, c, QString::fromUtf8(headings[c - 1]));
        Sp_W_List.setBackColor(2, c, QColor(128, 128, 192));
        Sp_W_List.setForeColor(2, c, Qt::white);
    }
    Sp_W_List.setText(2, 12, QStringLiteral("kwa_i"));
    Sp_W_ListView = jusaGridView(Sp_W_List, "Sp_W_List", page);
    Sp_W_ListView->applyLayout();
    Sp_W_ListView->widenToTexts(1, 2, 10, 2);
    // Qt counts rows from 0 and the models from 1, so a click on index row 2 arrives as row 3, the
    // first visit.
    connect(Sp_W_ListView, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { Sp_W_List_Click(i.row() + 1); });
    left->addWidget(Sp_W_ListView, 1);
    auto *listButtons = new QHBoxLayout;
    Com_W_List = jusaButton("Com_W_List", "Open-F3", page);
    Com_W_Per = jusaButton("Com_W_Per", "환자색인-F1", page);
    // Neither filter box is connected to a reload. A tick takes effect at the next load, through
    // the button, a mark or the timer.
    Check_W_List = jusaCheckBox(QStringLiteral("Check_W_List"), "대기자만", false, page);
    Check_W_SuNap = jusaCheckBox(QStringLiteral("Check_W_SuNap"), "수납완료만", false, page);
    listButtons->addWidget(Com_W_List);
    listButtons->addWidget(Com_W_Per);
    listButtons->addWidget(Check_W_List);
    listButtons->addWidget(Check_W_SuNap);
    listButtons->addStretch();
    left->addLayout(listButtons);
    row->addLayout(left, 5);
    // The list is cut first so that the load does not stop at its comparison of counts; without
    // the cut, an unchanged number of visits would leave the old rows standing.
    connect(Com_W_List, &QPushButton::clicked, this, [this] {
        cutWaitingList();
        LoadInjectionWaitingList();
    });

    // The visit's orders and the previous charts.
    auto *right = new QVBoxLayout;
    Panel_W_Slip = captionPanel("Panel_W_Slip", "", page);
    right->addWidget(Panel_W_Slip);
    const int slipWidths[] = {10, 23, 5, 5, 5, 7, 2};
    for (int c = 1; c <= 7; ++c)
        Sp_W_Slip.setColumnWidth(c, slipWidths[c - 1]);
    Sp_W_Slip.setText(1, 1, QStringLiteral("진료과"));
    Sp_W_Slip.setText(1, 2, QStringLiteral("진료일자"));
    Sp_W_SlipView = jusaGridView(Sp_W_Slip, "Sp_W_Slip", page);
    Sp_W_SlipView->applyLayout();
    right->addWidget(Sp_W_SlipView, 3);
    auto *slipButtons = new QHBoxLayout;
    Com_W_Ok = jusaButton("Com_W_Ok", "주사완료-Ins", page);
    Check_W_Slip = jusaCheckBox(QStringLiteral("Check_W_Slip"), "주사만", false, page);
    Com_W_Cancel = jusaButton("Com_W_Cancel", "취소", page);
    slipButtons->addWidget(Com_W_Ok);
    slipButtons->addWidget(Check_W_Slip);
    slipButtons->addStretch();
    slipButtons->addWidget(Com_W_Cancel);
    right->addLayout(slipButtons);
    connect(Com_W_Ok, &QPushButton::clicked, this, [this] { markGiven(true); });
    connect(Com_W_Cancel, &QPushButton::clicked, this, [this] { markGiven(false); });

    Panel_W_Chart = captionPanel("Panel_W_Chart", "", page);
    right->addWidget(Panel_W_Chart);
    auto *choices = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        ComBo_W_SlipOld[i] = new QComboBox(page);
        ComBo_W_SlipOld[i]->setObjectName(QStringLiteral("ComBo_W_SlipOld_%1").arg(i));
        choices->addWidget(ComBo_W_SlipOld[i]);
    }
    // previousCharts reads the first two characters of the chosen item as a number, so "00.All"
    // gives 0. Items must keep the number in front.
    ComBo_W_SlipOld[0]->addItems(Class_W_SubFunction::Kwa_Items_Configured(QStringLiteral("00.All")));
    ComBo_W_SlipOld[0]->setCurrentIndex(0);
    // The position in this list, not its text, is passed to the search, so the order matters. The
    // digit before the dot equals the index: "1.2개월" is index 1, the choice at the start.
    ComBo_W_SlipOld[1]->addItems({QStringLiteral("0.1개월"), QStringLiteral("1.2개월"), QStringLiteral("2.6개월"),
                                  QStringLiteral("3.1년"), QStringLiteral("4.전부")});
    ComBo_W_SlipOld[1]->setCurrentIndex(1);
    const char *boxes[] = {"P/I", "Dis", "Slip", "PACS", "Cap"};
    for (int i = 0; i < 5; ++i) {
        // The condition i < 4 ticks the first four boxes and leaves "Cap" unticked.
        Check_W_SlipOld[i] = jusaCheckBox(QStringLiteral("Check_W_SlipOld_%1").arg(i), boxes[i], i < 4, page);
        choices->addWidget(Check_W_SlipOld[i]);
    }
    Command_W_OldSlip = jusaButton("Command_W_OldSlip", "Open", page);
    choices->addWidget(Command_W_OldSlip);
    choices->addStretch();
    right->addLayout(choices);
    Sp_W_SlipOldView = jusaGridView(Sp_W_SlipOld, "Sp_W_SlipOld", page);
    Sp_W_Month.setColumnWidth(1, 5);
    for (int c = 2; c <= 13; ++c)
        Sp_W_Month.setColumnWidth(c, 3);
    Sp_W_MonthView = jusaGridView(Sp_W_Month, "Sp_W_Month", page);
    right->addWidget(Sp_W_SlipOldView, 3);
    right->addWidget(Sp_W_MonthView, 1);
    connect(Command_W_OldSlip, &QPushButton::clicked, this, &frm_W_Jusa::Command_W_OldSlip_Click);
    // The month grid needs the column as well as the row, both shifted from 0 to 1.
    connect(Sp_W_MonthView, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { Sp_W_Month_Click(i.row() + 1, i.column() + 1); });
    Com_W_Exit = jusaButton("Com_W_Exit", "작업종료-Esc", page);
    right->addWidget(Com_W_Exit, 0, Qt::AlignRight);
    connect(Com_W_Exit, &QPushButton::clicked, this, &QWidget::close);
    row->addLayout(right, 4);
    Tab_Injection->addTab(page, QStringLiteral("주사실 관리"));
}

void frm_W_Jusa::buildReportTab()
{
    auto *page = new QWidget(Tab_Injection);
    auto *l = new QVBoxLayout(page);
    auto *bar = new QHBoxLayout;
    const QDate today = Clock::today();
    // Both dates start at today, so a query made without touching them covers a single day.
    for (int i = 0; i < 2; ++i) {
        Date_InjReport[i] = new QDateEdit(today, page);
        Date_InjReport[i]->setObjectName(QStringLiteral("Date_InjReport_%1").arg(i));
        Date_InjReport[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        Date_InjReport[i]->setCalendarPopup(true);
        bar->addWidget(Date_InjReport[i]);
    }
    const char *captions[] = {"조회", "출력"};
    // The index captured here decides the action in Cmd_InjReport_Click: 0 runs the query, 1
    // prints.
    for (int i = 0; i < 2; ++i) {
        Cmd_InjReport[i] = new QPushButton(QString::fromUtf8(captions[i]), page);
        Cmd_InjReport[i]->setObjectName(QStringLiteral("Cmd_InjReport_%1").arg(i));
        Cmd_InjReport[i]->setAutoDefault(false);
        connect(Cmd_InjReport[i], &QPushButton::clicked, this, [this, i] { Cmd_InjReport_Click(i); });
        bar->addWidget(Cmd_InjReport[i]);
    }
    bar->addStretch();
    l->addLayout(bar);
    Sp_InjReport.setColumnWidth(1, 58);
    Sp_InjReport.setColumnWidth(2, 10);
    // The grid is styled here so that its headings show before the first query has filled it.
    styleReport(Sp_InjReport);
    // The reference points into the model, so these settings stay with it and printReport has
    // nothing to set.
    GridPrintSettings &print = Sp_InjReport.printSettings();
    print.colours = true;
    print.border = print.gridLines = print.colHeaders = print.rowHeaders = print.shadows = false;
    print.marginLeft = 1440;
    print.marginTop = 720;
    Sp_InjReportView = jusaGridView(Sp_InjReport, "Sp_InjReport", page);
    // This replaces the font that jusaGridView has just set, and comes before applyLayout.
    Sp_InjReportView->setFont(QFont(QStringLiteral("굴림"), 9));
    Sp_InjReportView->applyLayout();
    l->addWidget(Sp_InjReportView, 1);
    Tab_Injection->addTab(page, QStringLiteral("주사실 통계"));
}

// Keeps the heading rows and drops the visits. The listed count becomes 0, so the next load
// re-reads the list whenever at least one visit matches.
void frm_W_Jusa::cutWaitingList() { Sp_W_List.setMaxRows(kHeadingRows); }

void frm_W_Jusa::LoadInjectionWaitingList()
{
    // A load started while another is still running, for example by a timer tick handled during a
    // message box, returns at once. The scope guard below clears the flag on each way out,
    // including the early returns.
    if (m_busy)
        return;
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    const WaitingFilter filter{Check_W_List->isChecked(), Check_W_SuNap->isChecked()};
    const QString today = Clock::todayYmd();
    AdoConnection &db = programDb();
    // The cheap count comes first, and the full list is read only if it differs from the rows
    // shown. With 7 rows in the model, 5 visits are listed, and a count of 5 ends the load here.
    const std::optional<int> count = countInjectionVisits(today, filter, db);
    if (!count) {
        Msg::show(Verdict::dbError(db.Errors));
        return;
    }
    if (*count == Sp_W_List.MaxRows() - kHeadingRows)
        return;
    Panel_W_List->setText(QStringLiteral(" [ 주사실 대기자 ] - "));
    const auto visits = readInjectionWaitingList(today, filter, db);
    if (!visits) {
        Msg::show(Verdict::dbError(db.Errors));
        return;
    }
    const WaitingCounts counts = fillWaitingList(Sp_W_List, *visits);
    // The cell types are set after the fill because the visits' rows exist only then. Column 3
    // shows the payment check and column 8 the injection check.
    for (int r = kHeadingRows + 1; r <= Sp_W_List.MaxRows(); ++r) {
        Sp_W_List.cellRef(r, 3).type = SpreadModel::CellType::Check;
        Sp_W_List.cellRef(r, 8).type = SpreadModel::CellType::Check;
    }
    Panel_W_List->setText(waitingCaption(counts));
    // The visit selected, which the captions name and the marks act on, is
    // the current row where the list now has it; the first visit's row when
    // none is selected or it left the list.
    const int selected = selectedVisitRow();
    // setActiveCell takes the column first, unlike text() and cellRef(), which take the row first.
    // Moving the active cell does not change m_chartNo or m_kwa.
    Sp_W_List.setActiveCell(1, selected > 0 ? selected : kHeadingRows + 1);
}

int frm_W_Jusa::selectedVisitRow() const
{
    // Chart number and kwa must both match, since one chart number can stand in the list with
    // different kwa values. With no visit selected the loop ends before its first row and 0 is
    // returned.
    for (int r = kHeadingRows + 1; r <= Sp_W_List.MaxRows() && !m_chartNo.isEmpty(); ++r)
        if (Sp_W_List.text(r, 4).trimmed() == m_chartNo && Sp_W_List.text(r, 12).trimmed().toInt() == m_kwa)
            return r;
    return 0;
}

void frm_W_Jusa::Timer1_Timer()
{
    // With Timer1 at 5000 ms, ticks 1 to 5 return here and the sixth goes on, which makes 6 × 5 s
    // = 30 s between loads.
    if (++m_ticks < 6)
        return;
    m_ticks = 0;
    TimerReads unasked;
    LoadInjectionWaitingList();
}

void frm_W_Jusa::Sp_W_List_Click(int row)
{
    // Rows 1 and 2 are headings. A row past the end or without a chart number is ignored as well,
    // and the earlier selection stays.
    if (row <= kHeadingRows || row > Sp_W_List.MaxRows())
        return;
    const QString chartNo = Sp_W_List.text(row, 4).trimmed();
    if (chartNo.isEmpty())
        return;
    // The pair must be stored before the two calls at the end, because both take the visit from
    // these members and not from the row.
    m_chartNo = chartNo;
    m_kwa = short(Sp_W_List.text(row, 12).trimmed().toInt());
    const QString who = Sp_W_List.text(row, 5).trimmed() + u'(' + chartNo + QStringLiteral(") ") +
                        Sp_W_List.text(row, 6).trimmed() + u' ' + Sp_W_List.text(row, 7).trimmed() + QStringLiteral("세");
    Panel_W_Slip->setText(QStringLiteral(" [ 처방전 ] ") + who);
    Panel_W_Chart->setText(QStringLiteral(" [ 챠트 ] ") + who);
    LoadVisitInjectionOrders();
    Command_W_OldSlip_Click();
}

// Needs m_chartNo and m_kwa set. "주사만" is read here, so ticking it shows its effect when a visit
// is next loaded.
void frm_W_Jusa::LoadVisitInjectionOrders()
{
    AdoConnection &db = programDb();
    const QString today = Clock::todayYmd();
    const auto lines = readVisitInjectionOrders(m_chartNo, today, m_kwa, Check_W_Slip->isChecked(), db);
    if (!lines) {
        Msg::show(Verdict::dbError(db.Errors));
        return;
    }
    fillVisitOrders(Sp_W_Slip, *lines);
    // Row 1 holds the visit's head, so the order lines start at row 2. They are formatted after
    // the fill, which decides how many rows there are.
    for (int r = 2; r <= Sp_W_Slip.MaxRows(); ++r) {
        for (int c = 3; c <= 5; ++c)
            Sp_W_Slip.cellRef(r, c).align = Qt::AlignRight | Qt::AlignVCenter;
        Sp_W_Slip.cellRef(r, 7).type = SpreadModel::CellType::Check;
    }
    if (!fillVisitHead(Sp_W_Slip, m_chartNo, today, m_kwa, db))
        Msg::show(Verdict::dbError(db.Errors));
}

// Shared by the "Open" button, a click on the waiting list and a click on the month grid; the last
// passes the picked month and monthClick = true, the others today's date and false.
void frm_W_Jusa::previousCharts(const QString &ymd, bool monthClick)
{
    if (m_chartNo.isEmpty())
        return;
    ChartModule().OldSlip_Search(Sp_W_SlipOld, Sp_W_Month, m_chartNo, ymd,
                                 short(ComBo_W_SlipOld[0]->currentText().left(2).toInt()),
                                 short(ComBo_W_SlipOld[1]->currentIndex()), Check_W_SlipOld[0]->isChecked(),
                                 Check_W_SlipOld[1]->isChecked(), Check_W_SlipOld[2]->isChecked(),
                                 Check_W_SlipOld[3]->isChecked(), false, false, monthClick);
    // Both grids are handed to the search to fill, so their views take over the new layout
    // afterwards.
    Sp_W_SlipOldView->applyLayout();
    Sp_W_MonthView->applyLayout();
}

void frm_W_Jusa::Command_W_OldSlip_Click() { previousCharts(Clock::todayYmd(), false); }

void frm_W_Jusa::Sp_W_Month_Click(int row, int col)
{
    // An empty result means that the cell clicked names no month, and the charts on show stay.
    const QString ymd = orv::chart::oldSlipPickedMonth(Sp_W_Month, row, col);
    if (!ymd.isEmpty())
        previousCharts(ymd, true);
}

// Acts on the visit last clicked, as held in m_chartNo and m_kwa, and not on the list's active
// row.
void frm_W_Jusa::markGiven(bool given)
{
    if (m_chartNo.isEmpty())
        return;
    AdoConnection &db = programDb();
    // There are three outcomes: empty is a database failure, false means nothing was changed and
    // the list can stay, true means the list is out of date.
    const std::optional<bool> changed = changeInjectionMark(m_chartNo, Clock::todayYmd(), m_kwa,
                                                            given ? InjectionMark::Given : InjectionMark::TakenBack, db);
    if (!changed) {
        Msg::show(Verdict::dbError(db.Errors));
        return;
    }
    if (*changed) {
        // Marking need not change the number of matching visits. Without the cut, the load would
        // then find equal counts and keep showing the old mark.
        cutWaitingList();
        LoadInjectionWaitingList();
    }
}

void frm_W_Jusa::Cmd_InjReport_Click(int index)
{
    if (index == 1) {
        printReport();
        return;
    }
    // The title uses the dates as displayed and the query uses them without dashes: 2024-03-05 in
    // the title is 20240305 in the query.
    const QString from = Date_InjReport[0]->text();
    const QString to = Date_InjReport[1]->text();
    AdoConnection &db = programDb();
    // The override cursor applies to the whole application until restored, so it is taken back
    // right after the query, before a message can appear.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto drugs = BuildInjectionDrugReport(Date_InjReport[0]->date().toString(QStringLiteral("yyyyMMdd")),
                                                Date_InjReport[1]->date().toString(QStringLiteral("yyyyMMdd")), db);
    QApplication::restoreOverrideCursor();
    // A failed query fills the report with an empty list, so the drugs of an earlier period do not
    // stay under the new title.
    fillInjectionReport(Sp_InjReport, injectionReportTitle(from, to), drugs.value_or(QList<InjectionDrug>{}));
    styleReport(Sp_InjReport);
    if (!drugs)
        Msg::show(Verdict::dbError(db.Errors));
}

void frm_W_Jusa::printReport()
{
    // Prints the grid as it stands, without a new query. The factory may return null or a printer
    // that is not valid; both end with the message below.
    const std::unique_ptr<QPrinter> printer = reportPrinter();
    if (!printer || !printer->isValid()) {
        MsgBox(QStringLiteral("인쇄하지 못하였습니다: 사용할 수 있는 프린터가 없습니다."), Msg::Exclamation);
        return;
    }
    // If printing fails, the message names the output file when the printer writes to one, and
    // otherwise the printer.
    if (!GridPrinter(Sp_InjReport).print(*printer))
        MsgBox(QStringLiteral("인쇄하지 못하였습니다: 프린터 %1을(를) 시작할 수 없습니다.")
                   .arg(printer->outputFileName().isEmpty() ? printer->printerName() : printer->outputFileName()),
               Msg::Exclamation);
}
