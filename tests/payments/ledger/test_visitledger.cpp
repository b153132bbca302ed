/*
 * Checks how a bill sheet is written to the day ledger and to the visit row. Table tests cover the
 * item text and the choice between income and expense, and the reading of amounts from cells. The
 * database tests then run writeVisitLedger, which checks patient, right and amounts, reserves a
 * line number, and after that fills the line and the visit row together. The last test covers the
 * hand-over to the receipt desk through global state. Sheet, tables and returned verdict must
 * agree after success and after failure alike.
 */
#include "payments/support/deskdb.h"

#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/text/hangultext.h"
#include "payments/desk/ledgerentry.h"
#include "payments/ledger/visitledger.h"
#include "support/verdict.h"

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

// The sign of the received amount picks the wording. Above zero the parts are share, old debt and
// advance, in that order; at zero or below they are advance used and refund. A part of zero adds
// no words, so the name can stand alone. Income and expense are never both set, and an expense is
// stored by its size: -3000 gives 3000.
struct EntryCase {
    const char *name;
    VisitLedgerAmounts amounts;
    const char *item;
    double income, expense;
};

// share, old debt, advance, advance used, refund, received
const EntryCase kEntries[] = {
    {"received_without_parts", {0, 0, 0, 0, 0, 5000}, "홍길동", 5000, 0},
    {"share", {5000, 0, 0, 0, 0, 5000}, "홍길동 진료비", 5000, 0},
    {"old_debt", {0, 3000, 0, 0, 0, 3000}, "홍길동 미수입금", 3000, 0},
    {"advance", {0, 0, 9000, 0, 0, 9000}, "홍길동 선납금", 9000, 0},
    {"share_old_debt", {5000, 3000, 0, 0, 0, 8000}, "홍길동 진료비 미수입금", 8000, 0},
    {"share_advance", {5000, 0, 9000, 0, 0, 14000}, "홍길동 진료비 선납금", 14000, 0},
    {"old_debt_advance", {0, 3000, 9000, 0, 0, 12000}, "홍길동 미수입금 선납금", 12000, 0},
    {"all_three_income_parts", {5000, 3000, 9000, 0, 0, 17000}, "홍길동 진료비 미수입금 선납금", 17000, 0},
    {"income_ignores_refund_parts", {5000, 0, 0, 1000, 1000, 3000}, "홍길동 진료비", 3000, 0},
    {"zero_received_name_alone", {5000, 0, 0, 0, 0, 0}, "홍길동", 0, 0},
    {"zero_advance_used", {0, 0, 0, 2000, 0, 0}, "홍길동 선납금환불", 0, 0},
    {"zero_refund", {0, 0, 0, 0, 2000, 0}, "홍길동 진료비환불", 0, 0},
    {"zero_both_refund_parts", {0, 0, 0, 2000, 2000, 0}, "홍길동 선납금환불 진료비환불", 0, 0},
    {"negative_is_expense_of_its_size", {5000, 0, 0, 0, 8000, -3000}, "홍길동 진료비환불", 0, 3000},
    {"negative_expense_ignores_income_parts", {5000, 3000, 9000, 2000, 0, -1000}, "홍길동 선납금환불", 0, 1000},
};

class VisitLedgerEntries : public ::testing::TestWithParam<EntryCase> {};

// A bill sheet with the cells given as (row, column, text).
struct Cell {
    int row, col;
    const char *text;
};
// Setting up the sheet comes first, so the given cells are written onto the fresh layout. Cells
// not listed stay as the set-up leaves them.
void fillBill(SpreadModel &bill, std::initializer_list<Cell> cells)
{
    setUpLedgerBill(bill);
    for (const Cell &c : cells)
        bill.setText(c.row, c.col, u(c.text));
}

} // namespace

TEST_P(VisitLedgerEntries, ContentAndDirection)
{
    const EntryCase &c = GetParam();
    const VisitLedgerEntry e = visitLedgerEntry(u("홍길동"), c.amounts);
    EXPECT_EQ(e.item, u(c.item));
    EXPECT_EQ(e.income, c.income);
    EXPECT_EQ(e.expense, c.expense);
}

INSTANTIATE_TEST_SUITE_P(Ledger, VisitLedgerEntries, ::testing::ValuesIn(kEntries), orvtest::caseName);

TEST(VisitLedgerAmountsOfTheBill, ReadsTheSixCellsAsNumbers)
{
    SpreadModel bill;
    // The cells are share, old debt and advance in row 3, advance used and refund in row 5, and
    // the received amount in row 7. Separators are dropped and the sign is kept; an empty cell and
    // a text such as "x" both read as 0.
    fillBill(bill, {{3, 3, "15,000"}, {3, 4, "2000"}, {3, 5, ""}, {5, 5, "700"}, {5, 7, "x"}, {7, 3, "-1,500"}});
    const VisitLedgerAmounts a = visitLedgerAmounts(bill);
    EXPECT_EQ(a.share, 15000.0);
    EXPECT_EQ(a.oldDebt, 2000.0);
    EXPECT_EQ(a.advance, 0.0);
    EXPECT_EQ(a.advanceUsed, 700.0);
    EXPECT_EQ(a.refund, 0.0);
    EXPECT_EQ(a.received, -1500.0);
}

namespace {

// Holds one bill as typed and what must be stored for it. The chart number is given as the panel
// shows it, dash included, because the write has to turn it back.
struct WriteCase {
    const char *name;
    const char *chartCaption;
    const char *patient;
    bool outpatient;
    bool visitRowStored; // the visit row of the line's in/out exists before
    // An initializer_list only refers to its elements. Copies of a case stay usable because
    // kWrites, and with it the arrays behind the lists, lives until the program ends.
    std::initializer_list<Cell> cells;
    const char *item;
    double income, expense;
    // The in/out value of the visit row that must change: 1 for outpatients and 3 for inpatients.
    // The ledger line itself uses 2 for inpatients.
    short listIpwe;
};

// The cases cross outpatient and inpatient with a visit row that exists or has to be added. In the
// last one the item is too long for its column and ends within the old debt words, so the advance
// words are lost, while the amount 5000 + 1 + 1 = 5002 is stored in full.
const WriteCase kWrites[] = {
    {"outpatient_visit_row_updated", "100", "홍길동", true, true,
     {{3, 3, "15000"}, {3, 6, "30000"}, {3, 7, "15000"}, {7, 3, "15000"}, {7, 5, "5000"}},
     "홍길동 진료비", 15000, 0, 1},
    {"outpatient_visit_row_added", "100", "홍길동", true, false, {{3, 3, "15000"}, {7, 3, "15000"}},
     "홍길동 진료비", 15000, 0, 1},
    {"inpatient_line_writes_in_out_3", "123456-7", "홍길동", false, false, {{3, 3, "8000"}, {7, 3, "8000"}},
     "홍길동 진료비", 8000, 0, 3},
    {"inpatient_existing_row_3", "100", "홍길동", false, true, {{3, 4, "2000"}, {7, 3, "2000"}},
     "홍길동 미수입금", 2000, 0, 3},
    {"empty_bill_writes_zeros", "100", "홍길동", true, false, {}, "홍길동", 0, 0, 1},
    {"negative_received_is_expense", "100", "홍길동", true, true, {{3, 3, "5000"}, {5, 7, "8000"}, {7, 3, "-3000"}},
     "홍길동 진료비환불", 0, 3000, 1},
    {"long_name_cut_to_its_columns", "100", "가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나다",
     true, true, {{3, 3, "5000"}, {3, 4, "1"}, {3, 5, "1"}, {7, 3, "5002"}},
     "가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나다 진료비 미", 5002, 0, 1},
};

class VisitLedgerWrites : public orvtest::DeskDb<DbCaseTest<WriteCase>> {};

} // namespace

// A visit line on both databases: the reserved line filled, the visit row
// marked paid and entered with the bill's amounts, "장부기입" ticked.
TEST_P(VisitLedgerWrites, LineAndVisitRow)
{
    const WriteCase &c = row();
    // The tables hold the number without the dash, so 123456-7 is looked up as 1234567.
    const QString chartNo = ledgerChartNo(u(c.chartCaption));
    const short ipwe = c.outpatient ? 1 : 3;
    // A row of the other in/out never changes.
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, price_s_dc_s) VALUES (?, '20050615', 1, 2, 77)",
             {chartNo}));
    // 999 and 9 tell two kinds of column apart: the bill must overwrite the first, and the second
    // must survive the update.
    if (c.visitRowStored)
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, price_s_hanbul_s, sw_degi_i) VALUES"
                 " (?, '20050615', 1, ?, 999, 9)",
                 {chartNo, ipwe}));
    SpreadModel bill;
    fillBill(bill, c.cells);
    // The tick is set before the write, since it is expected in ysprint_i of the line.
    bill.setChecked(6, 6, true);
    // The tab holds texts as displayed. The date must lose its dashes, "01.내과" must become
    // department 1, and the 2 arrives as sil_i.
    const VisitLedgerTab tab{u(c.chartCaption), u(c.patient), QStringLiteral("2005-06-15"), u("01.내과"), 2,
                             c.outpatient};
    const VisitLedgerResult r = writeVisitLedger(tab, bill);
    EXPECT_EQ(r.verdict, Verdict::done());
    EXPECT_TRUE(r.refresh);
    EXPECT_EQ(r.chartNo, chartNo);
    EXPECT_EQ(r.ymd, QStringLiteral("20050615"));
    // This box is ticked by the write itself; the test never sets it.
    EXPECT_TRUE(bill.checked(7, 6));

    // The table starts empty, so the reserved number is 1.
    const Sql line("SELECT * FROM jangbu WHERE sw_list_i = 0 AND ymd_t = '20050615' AND row_i = 1");
    EXPECT_EQ(one(line, "chartno_t"), chartNo);
    EXPECT_EQ(one(line, "hangmok_t"), u(c.item));
    EXPECT_EQ(one(line, "price_ipkum_s").toDouble(), c.income);
    EXPECT_EQ(one(line, "price_chulkum_s").toDouble(), c.expense);
    // An inpatient is 2 on the line but 3 in the visit row read below. Mixing them up would change
    // the guard row with in/out 2.
    EXPECT_EQ(one(line, "ipwe_i"), c.outpatient ? QStringLiteral("1") : QStringLiteral("2"));
    EXPECT_EQ(one(line, "kwa_i"), QStringLiteral("1"));
    EXPECT_EQ(one(line, "sil_i"), QStringLiteral("2"));
    EXPECT_EQ(one(line, "nm_sunap_t"), u("김수납"));
    // An exact time and cashier name can be expected because clock and user are set outside this
    // test, before the write.
    EXPECT_EQ(one(line, "timesunap_t"), QStringLiteral("09:30:00"));
    EXPECT_EQ(one(line, "ysprint_i"), QStringLiteral("1"));
    // The patient's name has its own, shorter limit than the item, so both are cut separately.
    EXPECT_EQ(one(line, "nm_t"), Class_W_SubFunction::StringOverCheck(u(c.patient), 20));
    // An empty cell counts as zero. The expected amounts come from the sheet, so a case lists just
    // the cells it needs.
    const auto cell = [&bill](int r, int col) { return bill.text(r, col).isEmpty() ? 0.0 : bill.value(r, col); };
    EXPECT_EQ(one(line, "price_s_hunchal_s").toDouble(), cell(3, 3));
    EXPECT_EQ(one(line, "price_b_tot_s").toDouble(), cell(3, 6));
    EXPECT_EQ(one(line, "price_s_sunapedii_s").toDouble(), cell(7, 3));
    EXPECT_EQ(one(line, "price_s_sunapii_s").toDouble(), cell(7, 5));
    EXPECT_EQ(one(line, "price_s_hanbul_s").toDouble(), cell(5, 7));

    // The row is looked up with the in/out value of the case, which shows that the write updated
    // or added the right one.
    const Sql visit(Sql("SELECT * FROM list WHERE chartno_t = ? AND ymd_t = '20050615' AND kwa_i = 1 AND ipwe_i = ?",
                        {chartNo, c.listIpwe}));
    EXPECT_EQ(one(visit, "sw_sunap_i"), QStringLiteral("1"));
    EXPECT_EQ(one(visit, "jangbu_i"), QStringLiteral("1"));
    EXPECT_EQ(one(visit, "nm_sunap_t"), u("김수납"));
    EXPECT_EQ(one(visit, "timesunap_t"), QStringLiteral("09:30:00"));
    EXPECT_EQ(one(visit, "price_s_sunapedii_s").toDouble(), cell(7, 3));
    EXPECT_EQ(one(visit, "price_s_sunapii_s").toDouble(), cell(7, 5));
    EXPECT_EQ(one(visit, "price_s_misuip_s").toDouble(), cell(3, 4));
    EXPECT_EQ(one(visit, "price_s_hanbul_s").toDouble(), cell(5, 7)) << "the bill's amount replaces the stored one";
    // The bill has no value for this column: an update keeps the stored 9 and an added row starts
    // at 0.
    EXPECT_EQ(one(visit, "sw_degi_i"), c.visitRowStored ? QStringLiteral("9") : QStringLiteral("0"));
    // The guard row keeps its 77 and stays unpaid, also for inpatients, whose line carries the
    // same 2.
    EXPECT_EQ(one(Sql("SELECT price_s_dc_s FROM list WHERE ipwe_i = 2"), "price_s_dc_s").toDouble(), 77.0);
    EXPECT_EQ(one(Sql("SELECT sw_sunap_i FROM list WHERE ipwe_i = 2"), "sw_sunap_i"), QStringLiteral("0"));
}

ORV_DB_CASE_TEST_SUITE(VisitLedgerWrites, kWrites);

namespace {

using VisitLedgerData = orvtest::DeskDb<DbTest>;

// A complete outpatient tab that passes the patient checks. Tests blank one field of a copy, so a
// refusal can be traced to that field.
VisitLedgerTab patientTab()
{
    return {QStringLiteral("100"), u("홍길동"), QStringLiteral("2005-06-15"), u("01.내과"), 1, true};
}

} // namespace

// The same visit entered twice: two lines with consecutive numbers, the
// visit row with the last amounts.
TEST_P(VisitLedgerData, TwoWritesOfOneVisit)
{
    // The manual line already has number 1, but numbers run separately for each kind, so the visit
    // lines still start at 1.
    exec(Sql("INSERT INTO jangbu (sw_list_i, ymd_t, row_i, timesunap_t) VALUES (1, '20050615', 1, '09:00:00')"));
    SpreadModel bill;
    fillBill(bill, {{3, 3, "15000"}, {7, 3, "15000"}});
    ASSERT_EQ(writeVisitLedger(patientTab(), bill).verdict, Verdict::done());
    bill.setText(7, 3, QStringLiteral("9000"));
    ASSERT_EQ(writeVisitLedger(patientTab(), bill).verdict, Verdict::done());
    EXPECT_EQ(column(Sql("SELECT row_i FROM jangbu WHERE sw_list_i = 0 ORDER BY row_i"), "row_i"),
              QStringList({"1", "2"}));
    // The second write adds a line and leaves the first amount alone; the ledger is a record of
    // entries.
    EXPECT_EQ(column(Sql("SELECT price_ipkum_s FROM jangbu WHERE sw_list_i = 0 ORDER BY row_i"), "price_ipkum_s"),
              QStringList({"15000", "9000"}));
    EXPECT_EQ(one(Sql("SELECT price_s_sunapedii_s FROM list"), "price_s_sunapedii_s").toDouble(), 9000.0);
    // The second write finds the visit row of the first and updates it, so no duplicate appears.
    EXPECT_EQ(column(Sql("SELECT chartno_t FROM list"), "chartno_t").size(), 1);
}

// Amounts typed into the bill are read by the rule of typed numbers:
// full-width digits and separators are the amount seen; one it refuses is
// told, naming its heading, and no line or number is written.
TEST_P(VisitLedgerData, TypedBillAmountsStoredAsSeenOrRefused)
{
    SpreadModel bill;
    // 1e999 is beyond the range of a double, so it cannot be stored as the amount seen.
    fillBill(bill, {{3, 3, "15000"}, {7, 3, "1e999"}});
    const VisitLedgerResult refused = writeVisitLedger(patientTab(), bill);
    EXPECT_FALSE(refused.verdict.ok);
    EXPECT_TRUE(refused.verdict.text.startsWith(u("수납금액에는"))) << refused.verdict.text.toStdString();
    // The amounts are checked before a number is reserved. The other way round, a refused bill
    // would leave an unused line behind.
    EXPECT_TRUE(column(Sql("SELECT row_i FROM jangbu"), "row_i").isEmpty()) << "no number reserved";
    // The same sheet is corrected and written again, so a refusal must not leave it unusable.
    bill.setText(7, 3, u("１５,０００"));
    ASSERT_EQ(writeVisitLedger(patientTab(), bill).verdict, Verdict::done());
    EXPECT_EQ(column(Sql("SELECT price_ipkum_s FROM jangbu WHERE sw_list_i = 0"), "price_ipkum_s"),
              QStringList({"15000"}));
}

// A database error at the visit row undoes the line as well: the reserved
// line stays unwritten (never listed), the visit row as it was, the box
// unticked, the database's text returned and the lists to be refreshed.
TEST_P(VisitLedgerData, AFailureAtTheVisitRowUndoesTheLine)
{
    // With the visit row in place the write has to update it, and that is where the trigger below
    // strikes.
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, price_s_misu_s) VALUES ('100', '20050615', 1, 1,"
             " 4000)"));
    // PostgreSQL needs a function for the trigger to call, while SQLite takes the statement in the
    // trigger itself. Both raise the same text, so the checks below fit either database.
    if (isPostgres()) {
        exec(Sql("CREATE FUNCTION refuse_paid_mark() RETURNS trigger AS $$ BEGIN"
                 " RAISE EXCEPTION 'visit row refused'; END; $$ LANGUAGE plpgsql"));
        // The condition on jangbu_i limits the failure to the update that marks the visit as
        // entered, so the ledger line has been reserved by then.
        exec(Sql("CREATE TRIGGER refuse_paid BEFORE UPDATE ON list FOR EACH ROW"
                 " WHEN (NEW.jangbu_i = 1) EXECUTE FUNCTION refuse_paid_mark()"));
    } else {
        exec(Sql("CREATE TRIGGER refuse_paid BEFORE UPDATE ON list"
                 " WHEN NEW.jangbu_i = 1 BEGIN SELECT RAISE(ABORT, 'visit row refused'); END"));
    }
    SpreadModel bill;
    fillBill(bill, {{3, 3, "15000"}, {7, 3, "15000"}});
    const VisitLedgerResult r = writeVisitLedger(patientTab(), bill);
    EXPECT_FALSE(r.verdict.ok);
    EXPECT_TRUE(r.verdict.text.contains(QStringLiteral("visit row refused"))) << r.verdict.text.toStdString();
    EXPECT_TRUE(r.verdict.title.isEmpty());
    // The lists are to be refreshed although the write failed, because the reserved number is now
    // taken.
    EXPECT_TRUE(r.refresh);
    EXPECT_FALSE(bill.checked(7, 6));
    const Sql line("SELECT * FROM jangbu");
    // Reserving commits on its own; line and visit row share a later transaction. Undoing that one
    // leaves the bare number 1.
    ASSERT_EQ(column(line, "row_i"), QStringList{"1"}) << "the reservation keeps its own transaction";
    // The time is empty, and that is what marks a line as reserved and keeps it out of the day
    // list.
    EXPECT_EQ(one(line, "timesunap_t"), QString());
    EXPECT_EQ(one(line, "price_ipkum_s").toDouble(), 0.0);
    const Sql visit("SELECT * FROM list");
    EXPECT_EQ(one(visit, "sw_sunap_i"), QStringLiteral("0"));
    EXPECT_EQ(one(visit, "price_s_misu_s").toDouble(), 4000.0);
    // The error travels in the verdict and no message box is opened here, so the caller decides
    // how to show it.
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// A number that cannot be reserved: the plain retry message, nothing written.
TEST_P(VisitLedgerData, AFailedReservationWritesNothing)
{
    // Refusing inserts on jangbu stops the write at its first step, before the visit row is
    // touched.
    if (isPostgres()) {
        exec(Sql("CREATE FUNCTION refuse_line() RETURNS trigger AS $$ BEGIN"
                 " RAISE EXCEPTION 'no line'; END; $$ LANGUAGE plpgsql"));
        exec(Sql("CREATE TRIGGER refuse_reserve BEFORE INSERT ON jangbu FOR EACH ROW EXECUTE FUNCTION refuse_line()"));
    } else {
        exec(Sql("CREATE TRIGGER refuse_reserve BEFORE INSERT ON jangbu BEGIN SELECT RAISE(ABORT, 'no line'); END"));
    }
    SpreadModel bill;
    fillBill(bill, {{3, 3, "15000"}, {7, 3, "15000"}});
    const VisitLedgerResult r = writeVisitLedger(patientTab(), bill);
    // The text is fixed and does not carry the trigger's 'no line', unlike a failure at the visit
    // row.
    EXPECT_EQ(r.verdict, Verdict::refused(u("다시 저장을 하세요. 장부를 작성하지 못하였습니다.")));
    // No number was taken, so there is nothing new to load, in contrast to the failure after a
    // reservation.
    EXPECT_FALSE(r.refresh);
    EXPECT_FALSE(bill.checked(7, 6));
    EXPECT_TRUE(column(Sql("SELECT row_i FROM jangbu"), "row_i").isEmpty());
    EXPECT_TRUE(column(Sql("SELECT chartno_t FROM list"), "chartno_t").isEmpty());
}

// Empty panels do nothing; without reception level 2 the refusal, and
// nothing is reserved.
TEST_P(VisitLedgerData, NothingWithoutPatientOrRight)
{
    SpreadModel bill;
    fillBill(bill, {{3, 3, "15000"}, {7, 3, "15000"}});
    VisitLedgerTab noName = patientTab();
    noName.name.clear();
    // A missing name or chart number ends in failed(), a different verdict from the refusal for a
    // missing right.
    EXPECT_EQ(writeVisitLedger(noName, bill).verdict, Verdict::failed());
    VisitLedgerTab noChart = patientTab();
    noChart.chartCaption.clear();
    EXPECT_EQ(writeVisitLedger(noChart, bill).verdict, Verdict::failed());
    // The level is lowered only now, so the two calls above cannot have stopped at the right.
    Pass().Pass_Jubsu_I = 1;
    const VisitLedgerResult r = writeVisitLedger(patientTab(), bill);
    EXPECT_EQ(r.verdict, orvtest::deskRefusal());
    EXPECT_FALSE(r.refresh);
    EXPECT_TRUE(column(Sql("SELECT row_i FROM jangbu"), "row_i").isEmpty());
    EXPECT_FALSE(bill.checked(7, 6));
}

// The receipt button's hand-over: the registration panel's patient and
// today; the payment right decides.
TEST_P(VisitLedgerData, ReceiptButtonHandOverAndRight)
{
    // A leftover value, there to show that the hand-over clears the shared state before filling
    // it.
    Public_Dim().Kwa_I = 5;
    Pass().Pass_Sunap_I = 2;
    // The blanks around chart number, identity number and name must be gone in the shared state.
    EXPECT_EQ(receiptButtonHandOver({QStringLiteral(" 100 "), QStringLiteral("8001011234567 "), u(" 홍길동"),
                                     QStringLiteral("25.05"), u("남")}),
              Verdict::done());
    EXPECT_EQ(Public_Dim().ChartNo_T, QStringLiteral("100"));
    EXPECT_EQ(Public_Dim().JuMin_T, QStringLiteral("8001011234567"));
    EXPECT_EQ(Public_Dim().Nm_T, u("홍길동"));
    // The day is not among the arguments; it is the test's current date, written without dashes.
    EXPECT_EQ(Public_Dim().Ymd_T, QStringLiteral("20050615"));
    EXPECT_EQ(Public_Dim().Age_T, QStringLiteral("25.05"));
    EXPECT_EQ(Public_Dim().Sex_T, u("남"));
    EXPECT_EQ(Public_Dim().Kwa_I, 0) << "cleared first";
    // With the payment right at 0 even a filled chart number is refused. The reception level is
    // not changed here.
    Pass().Pass_Sunap_I = 0;
    EXPECT_EQ(receiptButtonHandOver({QStringLiteral("100"), {}, {}, {}, {}}), orvtest::deskRefusal());
}

ORV_DB_TEST_SUITE(VisitLedgerData);
