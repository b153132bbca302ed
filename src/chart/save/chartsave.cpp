/*
 * Saves a chart from the screen in two variants, the doctor's and the administration's. Both check
 * the insurance class, sort the order lines, price the chart into the record, show the cash desk
 * and then run a list of writes in one transaction. The writes refer to the record instead of
 * copying it, so it must outlive the run, and a step may change what a later step stores. Their
 * order therefore matters. After a failed save the physic order paper is put back, so that a retry
 * starts from the same state.
 */
#include "chart/save/chartsave.h"

#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/db/class_adoengine.h"
#include "app/db/dbfailures.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_dates.h"
#include "app/settings/subfunction_kwa.h"
#include "app/text/trimspaces.h"
#include "chart/grids/slipnumbers.h"
#include "chart/laborders/labpapers.h"
#include "chart/laborders/paperlines.h"
#include "chart/payments/class_w_bank.h"
#include "chart/records/chartrec.h"
#include "chart/records/chartwriters.h"
#include "chart/records/rowwriter.h"
#include "chart/save/cashdesk.h"
#include "chart/save/readchart.h"
#include "chart/save/screentorecord.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"
#include "chart/services/class_w_chartmodule.h"
#include "chart/services/feeengine.h"
#include "masterdata/dur/durdim.h"

#include <QStringList>

#include <algorithm>

using namespace orv::app;

namespace {

constexpr auto kSameDayOutpatient =
    "SELECT chartno_t FROM list WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = 1 AND sw_degi_i = 1";
// Repeats the whole condition of the query above, so a reception that left state 1 between the
// user's answer and this write is not touched.
constexpr auto kCloseSameDayOutpatient =
    "UPDATE list SET sw_degi_i = 9 WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = 1 AND sw_degi_i = 1";
// Raised only: a later visit stored meanwhile (after the chart read the
// patient) stays the last.
constexpr auto kLastVisit =
    "UPDATE person SET ymdlast_t = ? WHERE chartno_t = ? AND (ymdlast_t IS NULL OR ymdlast_t < ?)";

QString s8(const char *utf8) { return QString::fromUtf8(utf8); }

// Pads or cuts to two characters: "7" gives "07", an empty cell "00" and "123" gives "23".
QString lastTwo(const QString &cell) { return (QStringLiteral("00") + trimSpaces(cell)).right(2); }

bool durLine(const Class_W_Rec_Chart_Slip &l)
{
    return l.Sw_I == Class_W_Const::Slip_Medi_I || l.Sw_I == Class_W_Const::Slip_BuLimETC_I;
}

// Cut first and trimmed after, so a code with blanks among its first four characters may come out
// shorter. Callers treat any length but 4 as no usable ingredient.
QString ingredient(const Class_W_Rec_Chart_Slip &l) { return trimSpaces(l.BunSungBun_T.left(4)); }

// The failure messages of a write that failed.
QList<Verdict> failureMessages(const orv::chart::ChartWrite &w, const QStringList &errors)
{
    QList<Verdict> out;
    // A record in use elsewhere is told alone: nothing of the save was kept.
    if (AdoConnection::tellsItAll(errors.value(0)))
        return {Verdict::dbError(errors)};
    // The database's error is shown for steps marked `engineError` and for steps without a text of
    // their own. Other steps tell only their own text, and a step without one gets the general
    // sentence after the error.
    if (w.engineError || w.failure.isEmpty())
        out << Verdict::dbError(errors);
    const QString text = w.failure.isEmpty() ? s8("챠트를 저장하지 못하였습니다.") : w.failure;
    out << Verdict::refused(text, orv::chart::chartSaveTitle(), Msg::Information);
    return out;
}

// Puts the four paid amounts of the visit back over the cash desk's.
struct PaidAmounts {
    double tot = 0, suNap = 0, suNaped = 0, suNapedII = 0;
    void take(const Class_W_Rec_List &v)
    {
        tot = v.Price_S_Tot_S;
        suNap = v.Price_S_SuNap_S;
        suNaped = v.Price_S_SuNaped_S;
        suNapedII = v.Price_S_SuNapedII_S;
    }
    void putBack(Class_W_Rec_List &v) const
    {
        v.Price_S_Tot_S = tot;
        v.Price_S_SuNap_S = suNap;
        v.Price_S_SuNaped_S = suNaped;
        v.Price_S_SuNapedII_S = suNapedII;
    }
};

} // namespace

namespace orv::chart {

QString chartSaveTitle() { return s8("챠트저장 에러"); }

// The classes are not one range: 12, 14, 16 and 18 lie between inpatient classes but are not
// inpatient, so 13 gives true and 12 false.
bool isInpatientClass(short c)
{
    return (c >= 6 && c <= 11) || c == 13 || c == 15 || c == 17 || (c >= 19 && c <= 29);
}

Verdict insuranceClassCheck(const ChartScreen &s)
{
    const short cls = short(s.Combo_W_Slip.at(2));
    const bool inpatient = IpWePanel_To_IpWe_I(s) == Class_W_Const::Chart_IpWon;
    // Both sides must agree. An inpatient screen with class 12 is refused, and so is an outpatient
    // screen with class 13.
    if (inpatient == isInpatientClass(cls))
        return Verdict::done();
    const QString twoBreaks = QStringLiteral("\r\n\r\n");
    const QString text = s8("보험구분이 잘못되어 챠트를 저장하지 못하였습니다.") + twoBreaks + s8("챠트입력상태는 '") +
                         s.Panel_W_IpWe + s8("'인데 ") + twoBreaks + s8("보험구분은 '") +
                         Class_W_Const::Item_PersonBoHumBun_T(cls) + s8("'입니다.") + twoBreaks +
                         s8("다시 확인하시고 저장하십시요.");
    return Verdict::refused(text, chartSaveTitle(), Msg::Information);
}

// Every key has eight characters, so comparing them as text orders the lines. The first digit is
// the group, and blank lines get 3 and sink to the end. With option 2, a coded line in row 5 with
// insurance "1" and general "2" gets "2" + "01" + "02" + "005" = "20102005", while a text line in
// row 5 gets "10000005" and comes before it.
QString slipSortKey(short option, int row, const QString &code, const QString &name, const QString &insurance,
                    const QString &general)
{
    const QString r7 = QStringLiteral("%1").arg(row, 7, 10, QLatin1Char('0'));
    // Three digits keep the entered order within a group for rows up to 999.
    const QString r3 = r7.right(3);
    const QString c = trimSpaces(code);
    if (c.isEmpty() && trimSpaces(name).isEmpty())
        return QStringLiteral("30000000");
    const bool symptomsFirst = option == 1 || option == 2;
    // A name without a code is a text line. Options 1 and 2 put such lines before the coded ones,
    // the others put them after.
    if (c.isEmpty())
        return (symptomsFirst ? QStringLiteral("1") : QStringLiteral("2")) + r7;
    // Option 1 leaves the coded lines in the order they were entered; only the text lines move
    // ahead of them.
    if (option == 1)
        return QStringLiteral("2") + r7;
    return (option == 2 ? QStringLiteral("2") : QStringLiteral("1")) + lastTwo(insurance) + lastTwo(general) + r3;
}

void sortOrderLines(SpreadModel &slip, short option)
{
    // Option 0 or less keeps the lines as entered.
    if (option <= 0)
        return;
    const int last = slip.MaxRows();
    const int cols = slip.MaxCols();
    // Whole rows, the row header with its key included, in ascending key order (the grid's sort leaves column 0 alone).
    QList<QList<SpreadModel::Cell>> rows;
    // Row 1 takes no part in the sort. All rows are copied out before any is written back, so list
    // index 0 stands for grid row 2.
    for (int row = 2; row <= last; ++row) {
        slip.setText(row, 0,
                     slipSortKey(option, row, slip.text(row, 1), slip.text(row, 2), slip.text(row, 20),
                                 slip.text(row, 23)));
        QList<SpreadModel::Cell> cells;
        for (int col = 0; col <= cols; ++col)
            cells << slip.cell(row, col);
        rows << cells;
    }
    // Blank lines all share the key "30000000"; the stable sort keeps equal keys in their former
    // order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto &a, const auto &b) { return a.at(0).text.compare(b.at(0).text) < 0; });
    for (int row = 2; row <= last; ++row)
        for (int col = 0; col <= cols; ++col) {
            slip.cellRef(row, col) = rows.at(row - 2).at(col);
            slip.setText(row, col, rows.at(row - 2).at(col).text);
        }
    slip.setActiveCell(1, 2);
}

QString contraindicationText(const ChartRecord &rec)
{
    // The age is taken on the day of the chart, not today, so an older chart is judged by the
    // patient's age at that visit.
    const int ageDays = Class_W_SubFunction::Nai_Calc_ilSu_L(rec.Head.Ymd_t, rec.Head.JuMin_T);
    QStringList sentences;
    for (int i = 1; i <= ChartRecord::kOrderLines; ++i) {
        const Class_W_Rec_Chart_Slip &a = rec.Slip(i);
        if (!durLine(a))
            continue;
        // The age check covers every drug line, whatever its `DurSw_T`. Only the pair check below
        // asks for "Y" and a four-character ingredient.
        if (const QString age = orv::masterdata::Dur_AgeText_T(a.Nm_T, a.DurAge_I, a.DurAgeSw_I, ageDays);
            !age.isEmpty())
            sentences << age;
        const QString A = ingredient(a);
        if (a.DurSw_T != QLatin1String("Y") || A.size() != 4)
            continue;
        // Starting after line i names each pair once and never compares a line with itself: three
        // eligible lines give 1-2, 1-3 and 2-3.
        for (int j = i + 1; j <= ChartRecord::kOrderLines; ++j) {
            const Class_W_Rec_Chart_Slip &b = rec.Slip(j);
            const QString B = ingredient(b);
            if (!durLine(b) || b.DurSw_T != QLatin1String("Y") || B.size() != 4)
                continue;
            if (Class_W_SubFunction::Dur_Pair_B(A, B))
                sentences << a.Nm_T + s8("의 성분(") + a.BunSungBun_T + s8(")은") + b.Nm_T + s8("의 성분(") +
                                 b.BunSungBun_T + s8(")과 병용금기의약품 입니다.");
        }
    }
    // Empty when nothing was found, which Chart_Save takes as leave to go on without asking.
    return sentences.join(QStringLiteral("\r\n\r\n"));
}

// Copies order lines with codes of the form "-P", group, "-", number to the paper and returns how
// many rows it added. The code "-Pab-12" gives group "AB" and number "12"; a code without the
// second dash is passed over.
int physicOrdersToPaper(SpreadModel &paper, const ChartRecord &rec, int compareRows)
{
    int added = 0;
    for (int i = 1; i <= 190; ++i) {
        const Class_W_Rec_Chart_Slip &l = rec.Slip(i);
        // The first line with neither code nor name ends the search, so orders below a gap are not
        // read.
        if (l.Code_T.isEmpty() && l.Nm_T.isEmpty())
            break;
        if (!l.Code_T.startsWith(QStringLiteral("-P"), Qt::CaseInsensitive))
            continue;
        const QString rest = l.Code_T.mid(2);
        const qsizetype dash = rest.indexOf(QLatin1Char('-'));
        if (dash < 0)
            continue;
        const QString group = rest.left(dash).toUpper();
        const QString number = trimSpaces(rest.mid(dash + 1)).toUpper();
        const QString doctor = l.YB_T.mid(1);
        bool present = false;
        // A negative `compareRows` compares with all rows, including those added in this call, so
        // an order repeated in the chart is added once. Otherwise only the first `compareRows`
        // rows count, and new orders are not compared with each other.
        const int present0 = compareRows < 0 ? paper.MaxRows() : compareRows;
        for (int row = 1; row <= present0 && !present; ++row)
            present = paper.text(row, 1) == group && paper.text(row, 2) == number && paper.text(row, 0) == doctor;
        if (present)
            continue;
        const int row = paper.MaxRows() + 1;
        paper.setMaxRows(row);
        paper.setText(row, 0, doctor);
        paper.setText(row, 1, group);
        paper.setText(row, 2, number);
        paper.setText(row, 3, l.SuTakHosNo_T);
        paper.setText(row, 4, l.Nm_T);
        ++added;
    }
    return added;
}

Verdict Physic_Order_Send(ChartScreen &s, ChartRecord &rec, const SetupRecord &setup, AdoConnection &db)
{
    // When each order is already on the paper, nothing is sent and the visit's switch stays as it
    // is.
    if (physicOrdersToPaper(s.Sp_W_PhysicOrderPaper, rec) == 0)
        return Verdict::done();
    // Set before visitRowWrite, which comes later in the doctor's list of writes, takes up the
    // record.
    setVisitSwitch(rec, &Class_W_Rec_List::SW_Physic_I, 1);
    return ChartModule().Lab_Order_Insert(s.Sp_W_PhysicOrderPaper, trimSpaces(s.Mask_W_In.at(0)), s.chartYmd(),
                                          trimSpaces(s.Panel_W_Inf.at(0)), Class_W_ChartModule::Desk_Physic_I,
                                          s.kwaCode(), setup.User.User_JinRouSil_I, db);
}

int markVisitDay(ChartRecord &rec)
{
    // The date is eight digits, year first: "20240305" gives month 3 and marks day 5. The month is
    // returned so that the caller stores the text of that same month.
    const QString ymd = rec.List.Ymd_t;
    const int month = ymd.mid(4, 2).toInt();
    rec.Month.setMonth_T(month, Class_W_Rec_Chart_Month::withDay(rec.Month.Month_T(month), ymd.right(2).toInt()));
    return month;
}

ChartSaveResult runChartWrites(const QList<ChartWrite> &writes, AdoConnection &db)
{
    const ChartWrite *failed = nullptr;
    // Stands for a failure to begin or commit, which belongs to no single write.
    const ChartWrite closing{s8("챠트를 저장하지 못하였습니다."), true, {}};
    // Inside a caller's transaction nothing is committed or rolled back here. After a false result
    // the caller must undo the writes that already ran.
    if (db.InTransaction()) {
        for (const ChartWrite &w : writes)
            if (!w.write(db)) {
                failed = &w;
                break;
            }
    } else {
        TransactionScope tx(db);
        // Without a connection no write was tried, so the connection's own failure is the only
        // message.
        if (!tx.ok() && !db.IsOpen())
            return {false, {failureOn(db)}};
        if (!tx.ok())
            failed = &closing;
        for (const ChartWrite &w : writes) {
            if (failed)
                break;
            // The remaining writes are skipped, and the scope ends without a commit, which undoes
            // the earlier ones.
            if (!w.write(db))
                failed = &w;
        }
        if (!failed && !tx.commit()) {
            // A commit whose link dropped may have stored the chart: told
            // alone, never followed by "not saved".
            if (db.CommitUnsure())
                return {false, {Verdict::dbError(db.Errors)}, true};
            failed = &closing;
        }
    }
    // A link the server dropped undid the whole save: the outage is its one message.
    if (failed && (db.IsLost() || !db.IsOpen()))
        return {false, {failureOn(db)}};
    if (failed)
        return {false, failureMessages(*failed, db.Errors)};
    return {true, {}};
}

ChartWrite headWrite(const ChartRecord &rec)
{
    // `rec` is captured by reference, as in the writes below: what is stored is the record as it
    // stands when the step runs, not when the list was built. The head is written only after
    // lockChartSave succeeded, and since this step precedes the other record writes, they do not
    // start without it either.
    return {s8("챠트(Head)를 저장하지 못하였습니다."), true, [&rec](AdoConnection &db) {
                return lockChartSave(db, keyOf(rec.Head)) && writeHead(db, rec.Head);
            }};
}

ChartWrite subtotalsWrite(const ChartRecord &rec)
{
    // With `engineError` false the user is told this text alone, without the database's error.
    return {s8("챠트(소계)를 저장하지 못하였습니다."), false,
            [&rec](AdoConnection &db) { return writeSubtotals(db, rec.Head); }};
}

ChartWrite diagnosesWrite(const ChartRecord &rec)
{
    return {s8("챠트(병명)를 저장하지 못하였습니다."), false,
            [&rec](AdoConnection &db) { return writeDiagnoses(db, keyOf(rec.Head), rec.Diagnoses()); }};
}

ChartWrite orderLinesWrite(const ChartRecord &rec)
{
    return {s8("챠트(Slip)를 저장하지 못하였습니다."), false,
            [&rec](AdoConnection &db) { return writeOrderLines(db, keyOf(rec.Head), rec.Slips()); }};
}

ChartWrite visitRowWrite(ChartRecord &rec, const SetupRecord &setup)
{
    // Worked out while the list is built and captured by value, so a later change of `Kwa_I` would
    // not reach it.
    const short claimGroup = Class_W_SubFunction::Kwa_To_AskGroup_I(rec.List.Kwa_I, setup);
    return {s8("챠트(List)를 저장하지 못하였습니다."), false,
            [&rec, claimGroup](AdoConnection &db) { return writeVisitRow(db, rec, claimGroup); }};
}

ChartWrite monthWrite(ChartRecord &rec)
{
    return {s8("챠트(Month)를 저장하지 못하였습니다."), false, [&rec](AdoConnection &db) {
                // The day is marked inside the step, just before its month is written, so a save
                // that fails earlier leaves the month record unmarked.
                const int month = markVisitDay(rec);
                const Class_W_Rec_List &v = rec.List;
                return writeMonth(db, v.ChartNo_T, v.Ymd_t.left(4), v.Kwa_I, short(month), rec.Month.Month_T(month));
            }};
}

Verdict priceChart(ChartScreen &s, ChartRecord &rec, const SetupRecord &setup, bool reloadPatient)
{
    // Checked before the record is touched, so a refused grid leaves it as it was.
    if (const Verdict v = slipNumbersCheck(s.Sp_W_Slip); !v.ok)
        return v;
    // Collects the failures of the reads made while the record is filled and priced, so that they
    // come back as one verdict.
    DbFailureBatch reads;
    if (reloadPatient)
        rec.Person.Find_B(trimSpaces(s.Mask_W_In.at(0)), s.chartYmd());
    Chart_Screen_To_Record(s, rec, setup);
    // Comes after the record has been filled from the screen and the patient read again where
    // asked.
    Fee_Engine().SumSpread_In(s.Sp_W_SumPrice);
    const QList<DbFailure> failed = reads.take();
    // One failed read refuses the save, because the prices may rest on incomplete data. Only the
    // first failure is told.
    return failed.isEmpty() ? Verdict::done() : Verdict::dbError({failed.first().text});
}

namespace {

// A window's chain: first the stored chart is checked to be the one the
// screen read, and once committed the screen holds what it wrote and the
// record knows its visit row stored as it wrote it.
ChartSaveResult runGuardedWrites(ChartScreen &s, ChartRecord &rec, QList<ChartWrite> writes, AdoConnection &db)
{
    const ChartKey key = keyOf(rec.Head);
    StoredChart written;
    // Put before the head write, so a chart that changed since it was read stops the chain before
    // anything of this save is written.
    writes.prepend(unchangedSinceReadWrite(s, key));
    // `written` must live until the run is over: it is handed to this last step and read only
    // after the commit.
    writes << restampWrite(key, written);
    const ChartSaveResult r = runChartWrites(writes, db);
    // After a failed save the screen keeps what it had read, so the next attempt is still compared
    // with that state.
    if (r.saved) {
        keepStoredChart(s, key, written);
        rec.ListStored = rec.List;
    }
    return r;
}

} // namespace

// ---- The doctor's chart

namespace {

void cashDeskSwitches(CashDesk &desk, short mode, const ChartRecord &rec, const SetupRecord &setup)
{
    // The desk object is shared by all saves, so switches left from the one before must go first.
    desk.resetSwitches();
    // Mode 1 sets the exit and insert-only switches, mode 2 adds print-only. An inpatient chart
    // may get the exit switch by the user's setting in any mode.
    if (mode == 1 || mode == 2) {
        desk.Exit_Sw_B = true;
        desk.ChartInsert_Only_Sw = true;
    }
    if (mode == 2)
        desk.Print_Only_Sw = true;
    if (setup.User.SuNap_IpWonInsClose_B && rec.List.IpWe_I == Class_W_Const::Chart_IpWon)
        desk.Exit_Sw_B = true;
}

void visitTotalsToPayment(const Class_W_Rec_List &v, Class_W_Bank &b)
{
    b.Price_B_Bu_S = v.Price_B_Bu_S;
    b.Price_B_Cho_S = v.Price_B_Cho_S;
    b.Price_B_De_S = v.Price_B_De_S;
    b.Price_B_Jang_S = v.Price_B_Jang_S;
    b.Price_B_Tot_S = v.Price_B_Tot_S;
    b.Price_S_Bi_S = v.Price_S_Bi_S;
    b.Price_S_Tot_S = v.Price_S_Tot_S;
}

void cashByDefault(Class_W_Bank &b)
{
    // Fills in cash only when both other amounts are 0. With 5000 in `Price_S_SuNapHal_S` both
    // cash fields become 5000; with 3000 already in `Price_S_SuNapHan_S` nothing changes.
    if (b.Price_S_SuNapHal_S > 0 && b.Price_S_SuNapHan_S == 0 && b.Price_S_MiSu_S == 0) {
        b.Price_S_SuNapHan_CH_S = b.Price_S_SuNapHal_S;
        b.Price_S_SuNapHan_S = b.Price_S_SuNapHal_S;
    }
}

void injectionSwitch(Class_W_Rec_List &v, short injections)
{
    // A value of the count plus 10 is kept. With 3 injections 13 stays, while 2 or 12 becomes 3;
    // with none, 10 becomes 0, as the kept values start at 11.
    if (!(v.SW_Etc2_I >= 11 && v.SW_Etc2_I == injections + 10))
        v.SW_Etc2_I = injections;
}

// The waiting state the cash desk gives every saved chart (9, or 2 on hold)
// is the save's own: written whatever another desk stored meanwhile (the
// front desk's reception again, an exam desk's return to waiting).
void waitingStateOfSave(ChartRecord &rec)
{
    // A desk that left the visit in some other state gets no such mark.
    if (rec.List.SW_Degi_I == savedWaitingState())
        setVisitSwitch(rec, &Class_W_Rec_List::SW_Degi_I, rec.List.SW_Degi_I);
}

// The same-day outpatient reception of an inpatient chart the user agrees
// to close (asked before the save's transaction opens). A failed read is
// left for the windows' reporter and closes nothing.
bool closeSameDayOutpatient(const ChartScreen &s, const ChartRecord &rec, AdoConnection &db)
{
    if (IpWePanel_To_IpWe_I(s) != Class_W_Const::Chart_IpWon)
        return false;
    AdoRecordset rs;
    const bool found = Class_W_SubFunction::Open_TempRs_I(
                           db, rs, Sql(kSameDayOutpatient, {rec.List.ChartNo_T, rec.List.Ymd_t, rec.List.Kwa_I}))
                       == QueryResult::Rows;
    if (!found)
        return false;
    return MsgBox(s8("환자 ") + rec.List.Nm_T + s8("가 외래로 접수중입니다. 접수를 취소 할까요?"),
                  Msg::YesNo | Msg::Question, s8("접수확인")) == Msg::Yes;
}

void surgeryMark(ChartScreen &s, ChartRecord &rec)
{
    // An amount in subtotal 31 marks the first diagnosis with 9, but a value already entered there
    // is kept. Grid and record are changed together so that they do not drift apart.
    if (rec.Head.SoGe_Su_S(31) > 0 && rec.Dis(1).SuSul_I == 0) {
        rec.Dis(1).SuSul_I = 9;
        s.Sp_W_Dis.setValue(1, 4, 9);
    }
}

// Builds the doctor's steps in the order they must run. Whether a step is included is decided now,
// after the desk has closed; what it stores is read when it runs.
QList<ChartWrite> doctorWrites(ChartScreen &s, short mode, ChartRecord &rec, const SetupRecord &setup,
                               bool closeOutpatient)
{
    QList<ChartWrite> w{headWrite(rec), subtotalsWrite(rec)};
    // Touches no table. It stands in the list before the diagnoses so that they are stored with
    // the mark.
    w << ChartWrite{{}, false, [&s, &rec](AdoConnection &) {
                        surgeryMark(s, rec);
                        return true;
                    }};
    w << diagnosesWrite(rec) << orderLinesWrite(rec);
    w << ChartWrite{{}, false, [&s, &rec, &setup](AdoConnection &db) {
                        const Verdict v = Physic_Order_Send(s, rec, setup, db);
                        // The step has no failure text of its own, so its message goes into
                        // `db.Errors`, where failureMessages looks for it.
                        if (!v.ok && !v.text.isEmpty())
                            db.Errors = QStringList{v.text};
                        return v.ok;
                    }};
    w << visitRowWrite(rec, setup);
    if (closeOutpatient)
        w << ChartWrite{{}, false, [&rec](AdoConnection &db) {
                            return db.Exec(Sql(kCloseSameDayOutpatient, {rec.List.ChartNo_T, rec.List.Ymd_t,
                                                                         rec.List.Kwa_I}));
                        }};
    w << monthWrite(rec);
    const QString ymd = rec.List.Ymd_t;
    // Dates with the year first compare correctly as text. The statement tests again, against the
    // row as it is stored by then.
    if (rec.Person.YmdLast_T < ymd)
        w << ChartWrite{{}, false, [&rec, ymd](AdoConnection &db) {
                            return db.Exec(Sql(kLastVisit, {ymd, rec.List.ChartNo_T, ymd}));
                        }};
    // An inpatient chart stores no payment row here, whatever the desk decided.
    if (rec.Head.IpWe_I == Class_W_Const::Chart_IpWon)
        PublicState::SuNap_Skip_B = true;
    // Mode 1 and a chart on hold store no payment either, while mode 2 does.
    if (!PublicState::SuNap_Skip_B && mode != 1 && !PublicState::BoRou_Key_B)
        w << ChartWrite{{}, false, [](AdoConnection &db) {
                            const Verdict v = Payment_Rows().insert(Bank_New(), db);
                            if (!v.ok && !v.text.isEmpty())
                                db.Errors = QStringList{v.text};
                            return v.ok;
                        }};
    return w;
}

} // namespace

ChartSaveResult Chart_Save(ChartScreen &s, short mode, ChartRecord &rec, SetupRecord &setup, AdoConnection &db)
{
    if (mode < 0)
        mode = 1;
    if (const Verdict v = insuranceClassCheck(s); !v.ok)
        return {false, {v}};
    // Sorted before pricing, so that the record takes the lines in the order the grid finally
    // shows.
    sortOrderLines(s.Sp_W_Slip, setup.User.Cho_SlipSortIns_I);
    rec.List.Age_T = s.Panel_W_Inf.at(3);
    if (const Verdict v = priceChart(s, rec, setup, false); !v.ok)
        return {false, {v}};
    CashDesk &desk = Cash_Desk();
    cashDeskSwitches(desk, mode, rec, setup);
    visitTotalsToPayment(rec.List, Bank_New());
    if (const QString dur = contraindicationText(rec); !dur.isEmpty())
        if (MsgBox(dur, Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
            return {};
    // Cleared before the desk is shown, since the desk may set it and doctorWrites reads it
    // afterwards. Clearing it later would lose the desk's decision.
    PublicState::SuNap_Skip_B = false;
    desk.frm_W_Price();
    cashByDefault(Bank_New());
    injectionSwitch(rec.List, desk.JuSa_Count_I);
    const bool closeOutpatient = closeSameDayOutpatient(s, rec, db);
    // Taken before the writes run, because sending the physic orders adds rows to the paper and
    // sets the visit's switch.
    const PaperState paper = paperState(s.Sp_W_PhysicOrderPaper);
    const short physic = rec.List.SW_Physic_I;
    // Must come before waitingStateOfSave, whose mark would otherwise be wiped out again.
    rec.ListSet.clear();
    waitingStateOfSave(rec);
    const ChartSaveResult r = runGuardedWrites(s, rec, doctorWrites(s, mode, rec, setup, closeOutpatient), db);
    // Without this, the retry would find the orders already on the paper and not send them.
    if (!r.saved) {
        restorePaper(s.Sp_W_PhysicOrderPaper, paper);
        rec.List.SW_Physic_I = physic;
    }
    return r;
}

ChartSaveResult Chart_Save(ChartScreen &s, short mode) { return Chart_Save(s, mode, ChartRec(), Setup_Rec()); }

// ---- The administration chart

Verdict adminChartPrice(ChartScreen &s, ChartRecord &rec, SetupRecord &setup)
{
    if (const Verdict v = insuranceClassCheck(s); !v.ok)
        return v;
    sortOrderLines(s.Sp_W_Slip, setup.User.Cho_SlipSortIns_I);
    rec.List.Age_T = s.Panel_W_Inf.at(3);
    // Unlike the doctor's save, this one reads the patient again before pricing.
    if (const Verdict v = priceChart(s, rec, setup, true); !v.ok)
        return v;
    if (setup.User.Etc_Dur_HakInInsert_B)
        return Verdict::told(contraindicationText(rec));
    return Verdict::done();
}

ChartSaveResult adminChartWrite(ChartScreen &s, short exitSw, ChartRecord &rec, SetupRecord &setup, AdoConnection &db)
{
    PaidAmounts paid;
    // With `exitSw` set, the visit keeps the amounts it had before the desk was shown. They must
    // be taken before the desk runs and put back before the visit row is written.
    if (exitSw != 0)
        paid.take(rec.List);
    CashDesk &desk = Cash_Desk();
    desk.resetSwitches();
    desk.Exit_Sw_B = exitSw != 0;
    desk.frm_W_Price();
    if (exitSw != 0)
        paid.putBack(rec.List);
    // This list stores no payment row, does not raise the patient's last visit and sets no surgery
    // mark.
    QList<ChartWrite> w{headWrite(rec), subtotalsWrite(rec), diagnosesWrite(rec), orderLinesWrite(rec)};
    w << ChartWrite{{}, false, [&s, &rec, &setup](AdoConnection &c) { return PhysicPaper_From_Slips(s, rec, setup, c); }};
    w << visitRowWrite(rec, setup) << monthWrite(rec);
    // The steps above are only built, not yet run. They hold the record by reference and so see
    // the marks set from here on.
    rec.ListSet.clear();
    waitingStateOfSave(rec);
    const PaperState paper = paperState(s.Sp_W_PhysicOrderPaper);
    const ChartSaveResult r = runGuardedWrites(s, rec, w, db);
    if (!r.saved)
        restorePaper(s.Sp_W_PhysicOrderPaper, paper);
    return r;
}

} // namespace orv::chart
