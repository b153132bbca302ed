/*
 * Carries out the commands of the laboratory and physiotherapy order papers. Marked catalogue
 * lines are copied to the paper, the doctor's paper lines are entered in the slip, the paper is
 * sent to its desk, and the visit row receives the desk switch. runPaperCommand builds a PaperRun
 * for one command, and its methods put these steps together from the free functions further down.
 * The grids of the ChartScreen and the switch in the ChartRecord are shared by the steps, so the
 * switch has to be set before the visit row is written. The rest loads the catalogues and
 * histories and writes the same kind of visit row for the X-ray desk.
 */
#include "chart/laborders/labpapers.h"

#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "chart/grids/chartgridlayout.h"
#include "chart/laborders/labmarks.h"
#include "chart/records/chartwriters.h"
#include "chart/records/rowwriter.h"
#include "chart/save/chartsave.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"
#include "chart/services/class_w_chartmodule.h"

#include <algorithm>

using namespace orv::app;

namespace orv::chart {

namespace {

constexpr auto kDeleteLabRoutine = "DELETE FROM lab_list WHERE chartno_t = ? AND ymd_t = ?";
constexpr auto kDeletePhysicRoutine = "DELETE FROM physic_list WHERE chartno_t = ? AND ymd_t = ?";
// The visit row; %1 is the desk switch of the command's group, %2 the
// waiting state's assignment when the command writes it.
constexpr auto kVisitRowUpdate = "UPDATE list SET %1 = ?%2, nm_t = ?, age_t = ?, nm_dr_t = ?, timejinrou_t = ?"
                                 " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";

QString s8(const char *text) { return QString::fromUtf8(text); }

// The caption and tool tip tables are indexed by the number of the PaperCommand, so their order
// must follow that enumeration.
const char *const kCaptionsDoctorLab[] = {"라인삭제", "전부삭제", "지시+슬립", "지 시 만",
                                          "결과확인", "슬립전환만", "루틴 저장", "루틴 삭제"};
const char *const kCaptionsDoctorPhysic[] = {"라인 삭제", "전부 삭제", "지시 + 슬립", "지  시  만",
                                             "결과 확인", "슬립 전환만", "루틴 저장", "루틴 삭제"};
const char *const kToolTips[] = {"한라인만 클리어 됩니다.",
                                 "DataBase도 같이 지웁니다.",
                                 "촬영지시(저장)와 동시에 슬립에 넘깁니다.",
                                 "슬립에 넘기지 않고 검사지시를 합니다.",
                                 "검사실에서 검사된 결과를 확인합니다.",
                                 "오더페이지에 넘기고 슬립에 넘깁니다. 주의 오더페이지는 DataBase에 저장하지 않습니다.",
                                 "",
                                 ""};

// Each paper owns eight consecutive elements: 19 to 26 and 27 to 34 for the doctor, 23 to 30 and
// 31 to 38 otherwise. The ranges of the two variants overlap, so a number means nothing without
// its variant.
int firstElement(ChartVariant v, PaperKind kind)
{
    const bool doctor = v == ChartVariant::Doctor;
    if (kind == PaperKind::Lab)
        return doctor ? 19 : 23;
    return doctor ? 27 : 31;
}

// Must test the same column and colour that catalogueClick and markRoutine set, or marked lines
// would no longer reach the paper.
bool marked(const SpreadModel &g, int row)
{
    return g.cell(row, 4).back == WinColor_To_QColor(Class_W_Const::Color_Pinc);
}

// Letter case does not matter and only the start counts: "ua1" and "UA10" are both urinalysis
// lines.
bool isUrinalysis(const SpreadModel &paper, int row)
{
    return trimSpaces(paper.text(row, 3)).toUpper().startsWith(QLatin1String("UA"));
}

// Compares without trimming, which fits because copyMarkedLines puts the doctor's name into column
// 0 unchanged.
int doctorRows(const SpreadModel &paper, const QString &doctor)
{
    int n = 0;
    for (int r = 1; r <= paper.MaxRows(); ++r)
        n += paper.text(r, 0) == doctor ? 1 : 0;
    return n;
}

// One command's run: the screen, its paper and the visit's switch.
class PaperRun
{
public:
    // `sw` is a reference into rec.List, so an assignment to it in a command is what writeVisitRow
    // later reads from the record.
    PaperRun(ChartScreen &s, PaperKind kind, const PaperHost &host, ChartRecord &rec, const SetupRecord &setup)
        : s(s), kind(kind), g(paperGrids(s, kind)), host(host), rec(rec), setup(setup),
          doctor(setup.User.User_DrName_T),
          sw(kind == PaperKind::Lab ? rec.List.SW_Lab_I : rec.List.SW_Physic_I)
    {
    }

    void lineDelete();
    void clearAll();
    void orderAndTransfer();
    void orderOnly();
    void transferOnly();
    // Sets 9 whatever the switch held before, and leaves the paper and the slip alone.
    void resultConfirmed() { sw = 9, visitRow(false); }
    void saveRoutine();
    void deleteRoutine();

private:
    bool admin() const { return s.variant == ChartVariant::Administration; }
    bool lab() const { return kind == PaperKind::Lab; }
    QString text(const char *labText, const char *physicText) const { return s8(lab() ? labText : physicText); }
    bool ask(const QString &t, const QString &title, bool noDefault = false) const
    {
        // Without an `ask` callback the answer is no, so the commands that need a confirmation do
        // nothing.
        return host.ask && host.ask(t, title, noDefault);
    }
    void show(const Verdict &v) const
    {
        // Success stays silent; only a verdict that is not ok reaches the host.
        if (!v.ok && host.show)
            host.show(v);
    }
    QString chartNo() const { return trimSpaces(s.Mask_W_In.at(0)); }
    void enterLines()
    {
        // The doctor's old lines go first, because enterPaperLines only appends: without this,
        // entering the paper a second time would double them in the slip.
        clearDoctorLines(s.Sp_W_Slip, kind, doctor);
        enterPaperLines(s.Sp_W_Slip, g.paper, kind, s.variant, doctor, setup, host.enter);
        sw = switchAfter(sw, doctorRows(g.paper, doctor) > 0);
    }
    void send()
    {
        // The whole paper is handed over, lines of other doctors included, and a failure is shown
        // without stopping the command.
        show(ChartModule().Lab_Order_Insert(g.paper, chartNo(), s.chartYmd(), s.Panel_W_Inf.at(0), paperDesk(kind),
                                            s.kwaCode()));
    }
    // The waiting state is never written from the Administration variant, whatever the caller asks
    // for.
    void visitRow(bool withDegi) { show(writeVisitRow(s, kind, rec, withDegi && !admin(), setup)); }

    ChartScreen &s;
    const PaperKind kind;
    PaperGrids g;
    const PaperHost &host;
    ChartRecord &rec;
    const SetupRecord &setup;
    const QString doctor;
    short &sw;
};

void PaperRun::lineDelete()
{
    SpreadModel &paper = g.paper;
    const int row = paper.activeRow();
    if (row < 1)
        return;
    // The question comes before the test for an empty paper, so it is asked in that case too.
    if (!ask(text("Line Clear? (Laboratory OrderPaper)", "Line Clear? (Physic OrderPaper)"),
             text("LabOrderPaper Line Clear", "PhysicOrderPaper Line Clear"))
        || paper.MaxRows() == 0)
        return;
    // A doctor can delete only lines carrying exactly the own name; with a blank user name no line
    // qualifies.
    if (doctor.isEmpty() || row > paper.MaxRows() || paper.text(row, 0) != doctor)
        return;
    // Deleting the row does not lower the row count, so the line after it does that. Slip and desk
    // are then brought in line with the shortened paper.
    paper.deleteRowAt(row);
    paper.setMaxRows(paper.MaxRows() - 1);
    enterLines();
    send();
    // While lines are left, of this or another doctor, the visit row is not written.
    if (paper.MaxRows() > 0)
        return;
    // An empty paper means 0 in any case, whereas the switchAfter call in enterLines would have
    // kept a value such as 9.
    sw = 0;
    if (lab())
        PublicState::Order_Sent_B = false;
    visitRow(false);
}

void PaperRun::clearAll()
{
    SpreadModel &paper = g.paper;
    if (!ask(text("Clear? (Laboratory OrderPaper)", "Clear? (Physic OrderPaper)"),
             text("LabOrderPaper Clear", "PhysicOrderPaper Clear"))
        || paper.MaxRows() == 0)
        return;
    int removed = 0;
    // Runs from the bottom up, so that a deletion does not shift rows still to be looked at. The
    // row count is lowered once after the loop by the number removed.
    for (int r = paper.MaxRows(); r >= 1 && !doctor.isEmpty(); --r)
        if (paper.text(r, 0) == doctor) {
            paper.deleteRowAt(r);
            ++removed;
        }
    paper.setMaxRows(paper.MaxRows() - removed);
    // With no line of this doctor on the paper, the slip, the desk and the visit row are left
    // alone; only the record's switch may go to 0.
    if (removed == 0) {
        if (!admin())
            sw = 0;
        return;
    }
    sw = 0;
    if (lab())
        PublicState::Order_Sent_B = false;
    clearDoctorLines(s.Sp_W_Slip, kind, doctor);
    // A second, separate question: a no keeps the desk's database rows, although the paper and the
    // slip have already been cleared.
    if (ask(text("검사실에 전달된 Database도 삭제합니다.", "물리치료실에 전달된 Database도 삭제합니다."),
            text("LabOrderPaper Delete", "PhysicOrderPaper Delete")))
        show(ChartModule().Lab_Order_Delete(chartNo(), s.chartYmd(), paperDesk(kind), s.kwaCode(), doctor));
    // Lines of other doctors still wait at the desk, so the visit row keeps its stored switch.
    if (paper.MaxRows() > 0)
        return;
    visitRow(false);
}

void PaperRun::orderAndTransfer()
{
    if (lab())
        PublicState::Order_Sent_B = true;
    // The order matters: the slip entries and the sending both read the paper, so the marked lines
    // must be on it first.
    copyMarkedLines(g, kind, doctor);
    enterLines();
    send();
    // The doctor's window always ends at 1 here, even with no line on the paper; the
    // Administration variant keeps what switchAfter gave.
    if (!admin())
        sw = 1;
    bool saved = false;
    // A save that did not write (no right to save charts, a refusal, a
    // failure, an unsure commit) leaves the visit waiting; the order has
    // gone out either way.
    if (!admin() && lab() && setup.User.Cho_LabToChartInsert_B && host.saveChart && host.saveChart(s)) {
        saved = true;
        // Set before visitRow, which writes this value to the database when `saved` is true.
        rec.List.SW_Degi_I = 0;
    }
    visitRow(saved);
    if (saved && host.showChartTab)
        host.showChartTab();
}

void PaperRun::orderOnly()
{
    if (lab())
        PublicState::Order_Sent_B = true;
    copyMarkedLines(g, kind, doctor);
    // The slip is not involved in this command, so the switch is worked out here and not through
    // enterLines.
    sw = switchAfter(sw, doctorRows(g.paper, doctor) > 0);
    send();
    visitRow(false);
}

void PaperRun::transferOnly()
{
    // Nothing is sent to the desk and no visit row is written: the command changes the grids and
    // the switch in the record. Clearing comes first so that a repeated transfer replaces the
    // doctor's slip lines.
    clearDoctorLines(s.Sp_W_Slip, kind, doctor);
    copyMarkedLines(g, kind, doctor);
    enterPaperLines(s.Sp_W_Slip, g.paper, kind, s.variant, doctor, setup, host.enter);
    sw = switchAfter(sw, doctorRows(g.paper, doctor) > 0);
}

void PaperRun::saveRoutine()
{
    // The desk number goes into the shared state before the dialog opens, not after it.
    Public_Dim().Program_I = paperDesk(kind);
    if (host.routineDialog)
        host.routineDialog(kind);
    // Read again whatever happened in the dialog, since it returns nothing to say whether a
    // routine was saved.
    ChartModule().LabRtHead_Read(g.routineHead, paperDesk(kind), g.routineList);
}

void PaperRun::deleteRoutine()
{
    SpreadModel &head = g.routineHead;
    const int row = head.activeRow();
    if (head.MaxRows() == 0 || row < 1 || row > head.MaxRows())
        return;
    const QString code = trimSpaces(head.text(row, 1)), title = trimSpaces(head.text(row, 2));
    // Unlike the other commands, this question is asked with noDefault set.
    if (!ask(text("검사 루틴 ", "물리치료 루틴 ") + title + s8("를 삭제합니다"),
             text("검사루틴 삭제", "물리치료루틴 삭제"), true))
        return;
    // A routine is addressed by a marker in place of a chart number and a date: code "07" is
    // looked for as "^^07" with a date of eight "^".
    const Verdict deleted = writeVerdict(programDb(), Sql(lab() ? kDeleteLabRoutine : kDeletePhysicRoutine,
                                                          {QStringLiteral("^^") + code, QStringLiteral("^^^^^^^^")}));
    // On a failure the list is not read again and stays as it was.
    if (!deleted.ok) {
        show(deleted);
        return;
    }
    ChartModule().LabRtHead_Read(head, paperDesk(kind), g.routineList);
}

} // namespace

std::optional<PaperElement> paperElement(ChartVariant v, int element)
{
    // Tries both papers and takes the offset as the command. For the doctor, element 21 is 21 - 19
    // = 2 on the laboratory paper; in the other variant 21 lies below 23 and gives nothing.
    for (PaperKind kind : {PaperKind::Lab, PaperKind::Physic}) {
        const int first = firstElement(v, kind);
        if (element >= first && element < first + 8)
            return PaperElement{kind, PaperCommand(element - first)};
    }
    return std::nullopt;
}

int paperRibbonElement(ChartVariant v, PaperKind kind, PaperCommand command)
{
    // The inverse of paperElement; both take their start from firstElement, so they stay in step.
    return firstElement(v, kind) + int(command);
}

QString paperCaption(ChartVariant v, PaperKind kind, PaperCommand command)
{
    // Only the doctor's laboratory paper has captions of its own; the other three combinations
    // share the second table.
    const bool doctorLab = v == ChartVariant::Doctor && kind == PaperKind::Lab;
    return s8((doctorLab ? kCaptionsDoctorLab : kCaptionsDoctorPhysic)[int(command)]);
}

QString paperToolTip(PaperCommand command) { return s8(kToolTips[int(command)]); }

short paperDesk(PaperKind kind)
{
    return kind == PaperKind::Lab ? Class_W_ChartModule::Desk_Lab_I : Class_W_ChartModule::Desk_Physic_I;
}

void loadPaperCatalogue(ChartScreen &s, PaperKind kind, bool withRoutines)
{
    const PaperGrids g = paperGrids(s, kind);
    Class_W_ChartModule &m = ChartModule();
    m.Lab_Setup_Read(g.catalogue, paperDesk(kind), false);
    // Taken right after the catalogue is read, because it marks where the catalogue ends:
    // copyMarkedLines looks for marks up to this row, and LabListOnly_Fill collects results from
    // it on.
    const short rows = short(g.catalogue.MaxRows());
    (kind == PaperKind::Lab ? s.LabSetupMaxRow_I : s.PhysicSetupMaxRow_I) = rows;
    SpreadModel &index = kind == PaperKind::Lab ? s.Sp_W_LabHead : s.Sp_W_PhysicHead;
    // The index needs a first row before its caption can be placed; a caption already there is
    // left as it is.
    if (index.MaxRows() < 1)
        index.setMaxRows(1);
    if (index.text(1, 4).isEmpty())
        index.setText(1, 4, s8("검사 결과 리스트"));
    m.LabHead_Spread_In(g.catalogue, index, rows);
    if (withRoutines)
        m.LabRtHead_Read(g.routineHead, paperDesk(kind), g.routineList);
}

void loadPaperHistories(ChartScreen &s)
{
    Class_W_ChartModule &m = ChartModule();
    const QString chartNo = s.Mask_W_In.at(0), name = s.Panel_W_Inf.at(0), ymd = s.chartYmd();
    // Needs loadPaperCatalogue to have run, since the row counts passed here and below are the
    // ones it stored.
    m.Lab_List_Search_B(s.Sp_W_LabSetup, s.Sp_W_LabOrderPaper, chartNo, name, ymd, s.LabSetupMaxRow_I,
                        Class_W_ChartModule::Desk_Lab_I);
    m.Lab_List_Search_B(s.Sp_W_PhysicSetup, s.Sp_W_PhysicOrderPaper, chartNo, name, ymd, s.PhysicSetupMaxRow_I,
                        Class_W_ChartModule::Desk_Physic_I);
    // Copied after the search, so that the list shows the laboratory grid as the search left it.
    if (s.variant == ChartVariant::Doctor)
        LabListOnly_Fill(s.Sp_W_LabSetup, s.LabSetupMaxRow_I, s.Sp_W_LabListOnly);
}

void clearPaperCatalogue(ChartScreen &s, PaperKind kind)
{
    const PaperGrids g = paperGrids(s, kind);
    ChartModule().Lab_Setup_Spread_Clear(g.catalogue, g.catalogueRows, paperDesk(kind));
    if (kind == PaperKind::Lab)
        emptyGrid(s.Sp_W_LabListOnly);
}

PaperGrids paperGrids(ChartScreen &s, PaperKind kind)
{
    if (kind == PaperKind::Lab)
        return {s.Sp_W_LabSetup, s.Sp_W_LabOrderPaper, s.Sp_W_LabRtHead, s.Sp_W_LabRtList, s.LabSetupMaxRow_I};
    return {s.Sp_W_PhysicSetup, s.Sp_W_PhysicOrderPaper, s.Sp_W_PhysicRtHead, s.Sp_W_PhysicRtList,
            s.PhysicSetupMaxRow_I};
}

void runPaperCommand(ChartScreen &screen, PaperKind kind, PaperCommand command, const PaperHost &host,
                     ChartRecord &rec, const SetupRecord &setup)
{
    // Built anew for each command, so the doctor's name and the row counts are those of the
    // moment.
    PaperRun run(screen, kind, host, rec, setup);
    switch (command) {
    case PaperCommand::LineDelete: run.lineDelete(); break;
    case PaperCommand::ClearAll: run.clearAll(); break;
    case PaperCommand::OrderAndTransfer: run.orderAndTransfer(); break;
    case PaperCommand::OrderOnly: run.orderOnly(); break;
    case PaperCommand::ResultConfirmed: run.resultConfirmed(); break;
    case PaperCommand::TransferOnly: run.transferOnly(); break;
    case PaperCommand::SaveRoutine: run.saveRoutine(); break;
    case PaperCommand::DeleteRoutine: run.deleteRoutine(); break;
    }
}

int copyMarkedLines(const PaperGrids &g, PaperKind kind, const QString &doctor)
{
    SpreadModel &paper = g.paper;
    if (paper.MaxCols() < 7)
        paper.setMaxCols(7);
    int added = 0;
    // Stops at the catalogue's own rows, so result rows below are never ordered. The marks are not
    // cleared here.
    for (int r = 1; r <= g.catalogueRows; ++r) {
        if (!marked(g.catalogue, r))
            continue;
        const int p = paper.MaxRows() + 1;
        paper.setMaxRows(p);
        // Column 7 of a catalogue line holds the result it had on the chart
        // date: an order made now has none yet.
        for (int c = 1; c <= 6; ++c)
            if (kind == PaperKind::Physic || c <= 4)
                paper.setText(p, c, g.catalogue.text(r, c));
        // Column 0 names the owner; deleting, counting and entering lines all find the doctor's
        // rows by it.
        paper.setText(p, 0, doctor);
        // A "*" in column 2 is a group heading; it is copied like an item and set off by its type.
        if (trimSpaces(paper.text(p, 2)) == QLatin1String("*")) {
            paper.setForeColor(p, 4, WinColor_To_QColor(Class_W_Const::Color_BlackBlue));
            paper.setBold(p, 4, true);
            paper.setItalic(p, 4, true);
        }
        // The active row ends on the last line added, which is the one lineDelete would act on
        // next.
        paper.setActiveCell(4, p);
        ++added;
    }
    return added;
}

void clearDoctorLines(SpreadModel &slip, PaperKind kind, const QString &doctor)
{
    // Both sides are put in capitals, so a line entered as "LKim" is found as "LKIM".
    const QString own = ((kind == PaperKind::Lab ? QStringLiteral("L") : QStringLiteral("P")) + doctor).toUpper();
    // The common mark is cleared too, whichever doctor it came from: enterPaperLines works out the
    // shared urinalysis code again from the whole paper.
    const QString common = kind == PaperKind::Lab ? QStringLiteral("LABOR") : QStringLiteral("PHYOR");
    const int last = SlipSpread_LastRow_I(slip);
    // Row 1 is never cleared.
    for (int r = 2; r <= last; ++r) {
        const QString yb = trimSpaces(slip.text(r, 5)).toUpper();
        if (yb == own || yb == common)
            SlipSpread_Row_Clear(slip, r);
    }
}

QString urinalysisCode(int count, const SetupRecord &setup, short slot)
{
    if (count <= 0)
        return {};
    const Class_W_Setup_Public_Jin &k = setup.Kwa(slot).Jin;
    // One to four lines give UA4_T, five to seven UA7_T, and eight or more UA10_T.
    return count <= 4 ? k.UA4_T : count <= 7 ? k.UA7_T : k.UA10_T;
}

void enterPaperLines(SpreadModel &slip, const SpreadModel &paper, PaperKind kind, ChartVariant v,
                     const QString &doctor, const SetupRecord &setup, const SlipCodeEnter &enter)
{
    if (paper.MaxRows() == 0 || !enter)
        return;
    auto enterAt = [&](int row, const QString &code, double dose, const QString &yb) {
        // The code is placed in its cell before the callback runs for that row.
        slip.setText(row, 1, code);
        enter(row, code, dose, dose, yb, 0, QString(), 0);
    };
    if (kind == PaperKind::Lab) {
        int urinalysis = 0;
        // Counts the lines of every doctor, as one code covers them together: three lines of one
        // doctor and two of another make 5, which picks UA7_T.
        for (int r = 1; r <= paper.MaxRows(); ++r)
            urinalysis += isUrinalysis(paper, r) ? 1 : 0;
        const QString ua = trimSpaces(urinalysisCode(urinalysis, setup, setup.User.UserKwaTabIndex));
        // Blank when the paper has no urinalysis line or the setup holds no code; then no common
        // line is entered.
        if (!ua.isEmpty())
            if (const int row = slipRowFrom(slip, SlipSpread_LastRow_I(slip) + 1))
                enterAt(row, ua, 1, QStringLiteral("LABOR"));
        for (int r = 1; r <= paper.MaxRows(); ++r) {
            const QString code = trimSpaces(paper.text(r, 3));
            // Urinalysis lines are passed over because the common code already stands for them;
            // lines without a code, such as a heading may be, have nothing to enter.
            if (paper.text(r, 0) != doctor || code.isEmpty() || isUrinalysis(paper, r))
                continue;
            // The last row is asked for again on each line, since an entry may have added rows of
            // its own. On a full slip the line is left out.
            if (const int row = slipRowFrom(slip, SlipSpread_LastRow_I(slip) + 1))
                enterAt(row, code, 0, QStringLiteral("L") + doctor);
        }
    } else {
        // The dose is 1 in the Administration variant and 0 in the doctor's, while laboratory
        // items above are entered with 0 in both.
        const double dose = v == ChartVariant::Administration ? 1 : 0;
        int row = SlipSpread_LastRow_I(slip);
        for (int r = 1; r <= paper.MaxRows(); ++r) {
            if (paper.text(r, 0) != doctor)
                continue;
            // Consecutive rows, never over a line an entry added below.
            row = slipRowFrom(slip, std::max(row + 1, SlipSpread_LastRow_I(slip) + 1));
            // Zero means the slip is full, and a later line would not fit either.
            if (row == 0)
                break;
            // The code is built from columns 1 and 2: "3" and "12" give "-P3-12".
            enterAt(row,
                    QStringLiteral("-P") + trimSpaces(paper.text(r, 1)) + QLatin1Char('-') + trimSpaces(paper.text(r, 2)),
                    dose, QStringLiteral("P") + doctor);
        }
    }
    if (v == ChartVariant::Doctor)
        SlipSpread_Color_Set(slip);
}

int slipRowFrom(SpreadModel &slip, int from)
{
    // Zero serves as "no room", which works because slip rows count from 1.
    if (from > kSlipMaxRows)
        return 0;
    if (from > slip.MaxRows())
        slip.setMaxRows(from);
    return from;
}

short switchAfter(short current, bool doctorHasRows)
{
    // Lines of the doctor always give 1. Without them a 1 falls back to 0, and other values stay,
    // so a 9 set by resultConfirmed survives.
    if (doctorHasRows)
        return 1;
    return current == 1 ? 0 : current;
}

namespace {

// What the visit-row write stores besides the switches, as it stores it.
struct PaperVisitColumns {
    // Worked out once per write, so that the database, the record and the screen's save time hold
    // the same texts and one clock time.
    QString name, age, doctor, time;
};

PaperVisitColumns paperVisitColumns(const ChartScreen &s, const SetupRecord &setup)
{
    return {Class_W_SubFunction::StringOverCheck(trimSpaces(s.Panel_W_Inf.at(0)), 20),
            Class_W_SubFunction::StringOverCheck(trimSpaces(s.Panel_W_Inf.at(3)), 8),
            Class_W_SubFunction::StringOverCheck(setup.User.User_DrName_T, 20), Clock::nowHms()};
}

// The visit-row write with the desk switch `swColumn` set to `sw` and `w`.
Verdict deskVisitRowUpdate(const ChartScreen &s, const QString &swColumn, int sw, const ChartRecord &rec,
                           bool withDegi, const PaperVisitColumns &w, AdoConnection &db)
{
    const QString chartNo = trimSpaces(s.Mask_W_In.at(0));
    const QString ymd = s.chartYmd();
    const int kwa = s.kwaCode(), ipWe = IpWePanel_To_IpWe_I(s);

    // The arguments follow the placeholders: the switch, the waiting state if written, four visit
    // columns, then the four key values of the condition.
    QVariantList args{sw};
    if (withDegi)
        args << int(rec.List.SW_Degi_I);
    args << w.name << w.age << w.doctor << w.time << chartNo << ymd << kwa << ipWe;
    // The extra placeholder appears under the same condition as its argument above; if the two
    // differed, all later values would move by one.
    const Sql update(QString::fromLatin1(kVisitRowUpdate)
                         .arg(swColumn, withDegi ? QStringLiteral(", sw_degi_i = ?") : QString()),
                     args);
    QStringList columns{QStringLiteral("chartno_t"),     QStringLiteral("ymd_t"),
                        QStringLiteral("kwa_i"),         QStringLiteral("ipwe_i"),
                        QStringLiteral("timejubsu_t"),   QStringLiteral("bunbohum_i"),
                        QStringLiteral("bunchojejin_i"), QStringLiteral("bunjinrou_i"),
                        QStringLiteral("bunnewon_i"),    swColumn};
    // Matches `columns` by position. A new row also gets values the update leaves alone: the time
    // of this write as timejubsu_t and the combo selections, where std::max turns a -1 for no
    // selection into 0.
    QVariantList values{chartNo,
                        ymd,
                        kwa,
                        ipWe,
                        w.time,
                        std::max(0, s.Combo_W_Slip.at(2)),
                        std::max(0, s.Combo_W_Slip.at(1)),
                        std::max(0, s.Combo_W_Slip.at(3)),
                        std::max(0, s.Combo_W_Slip.at(4)),
                        sw};
    if (withDegi) {
        columns << QStringLiteral("sw_degi_i");
        values << int(rec.List.SW_Degi_I);
    }
    columns << QStringLiteral("nm_t") << QStringLiteral("age_t") << QStringLiteral("nm_dr_t")
            << QStringLiteral("timejinrou_t");
    values << w.name << w.age << w.doctor << w.time;
    // Update and insert share one transaction, so another writer does not see a half-finished
    // change.
    return inOneTransactionVerdict(db, [&](AdoConnection &c) {
        return updateOrInsert(c, update, Sql::insert(QStringLiteral("list"), columns, values));
    });
}

// After the write committed: what the chart knows stored of its visit row
// (rec.ListStored) holds each column the write stored, so that the next save
// writes the chart's own values over them where they differ (the room's
// doctor over the user's name); the screen's save time of its visit too.
void paperVisitColumnsStored(ChartScreen &s, ChartRecord &rec, const PaperVisitColumns &w)
{
    Class_W_Rec_List &stored = rec.ListStored;
    stored.Nm_T = trimSpaces(w.name);
    stored.Age_T = trimSpaces(w.age);
    stored.Nm_Dr_T = trimSpaces(w.doctor);
    stored.TimeJinRou_T = w.time;
    ChartScreen::ReadChart &read = s.readChart;
    const QString ymd = s.chartYmd();
    // The save time is noted only when the screen still stands on the chart that was read; if
    // number, date, kwa or ipWe differ, it would belong to another visit.
    if (!read.chartNo.isEmpty() && read.chartNo == trimSpaces(s.Mask_W_In.at(0)) && read.ymd == ymd
        && read.kwa == s.kwaCode() && read.ipWe == IpWePanel_To_IpWe_I(s))
        read.saveTimes.insert(ymd, w.time);
}

// The same with the desk switch `field` of rec.List; once committed, the
// record knows the switch (and the waiting state with `withDegi`) and the
// other columns stored as written.
Verdict writeDeskVisitRow(ChartScreen &s, short Class_W_Rec_List::*field, ChartRecord &rec, bool withDegi,
                          const SetupRecord &setup, AdoConnection &db)
{
    // Without a chart number or a name there is no visit to write, which counts as success.
    if (trimSpaces(s.Mask_W_In.at(0)).isEmpty() || trimSpaces(s.Panel_W_Inf.at(0)).isEmpty())
        return Verdict::done();
    // The member pointer picks the switch, and the column name below comes from the same pointer,
    // so value and column cannot drift apart.
    const short sw = rec.List.*field;
    const PaperVisitColumns w = paperVisitColumns(s, setup);
    const Verdict v = deskVisitRowUpdate(s, orv::reception::listColumnOf(field), sw, rec, withDegi, w, db);
    // Inside a caller's open transaction the write can still be rolled back, so the record is told
    // only when the write is final.
    if (v.ok && !db.InTransaction()) {
        visitSwitchStored(rec, field, sw);
        if (withDegi)
            visitSwitchStored(rec, &Class_W_Rec_List::SW_Degi_I, rec.List.SW_Degi_I);
        paperVisitColumnsStored(s, rec, w);
    }
    return v;
}

} // namespace

Verdict writeVisitRow(ChartScreen &s, PaperKind kind, ChartRecord &rec, bool withDegi, const SetupRecord &setup,
                      AdoConnection &db)
{
    return writeDeskVisitRow(s, kind == PaperKind::Lab ? &Class_W_Rec_List::SW_Lab_I : &Class_W_Rec_List::SW_Physic_I,
                             rec, withDegi, setup, db);
}

Verdict writeXrayVisitRow(ChartScreen &s, ChartRecord &rec, const SetupRecord &setup, AdoConnection &db)
{
    // Passes false, so the X-ray desk never writes the waiting state.
    return writeDeskVisitRow(s, &Class_W_Rec_List::SW_Xray_I, rec, false, setup, db);
}

bool PhysicPaper_From_Slips(ChartScreen &s, ChartRecord &rec, const SetupRecord &setup, AdoConnection &db)
{
    SpreadModel &paper = s.Sp_W_PhysicOrderPaper;
    // No order to add is a success, and neither the switch nor the database is touched.
    if (physicOrdersToPaper(paper, rec, paper.MaxRows()) == 0)
        return true;
    // Changes the switch in the record only; the visit row is not written here.
    setVisitSwitch(rec, &Class_W_Rec_List::SW_Physic_I, 1);
    const Verdict v = ChartModule().Lab_Order_Insert(paper, trimSpaces(s.Mask_W_In.at(0)), s.chartYmd(),
                                                     trimSpaces(s.Panel_W_Inf.at(0)),
                                                     Class_W_ChartModule::Desk_Physic_I, s.kwaCode(),
                                                     setup.User.User_JinRouSil_I, db);
    // The caller gets just true or false, so the reason is left in the connection's error list.
    if (!v.ok && !v.text.isEmpty())
        db.Errors = QStringList{v.text};
    return v.ok;
}

} // namespace orv::chart
