/*
 * Checks that a filled receipt sheet is stored as one ys_head row with its ys_list cells, and that
 * an inpatient receipt can also bring a visit row in list and a payment row in list_append. The
 * tests fill a SpreadModel, change a few cells, hand it to Ys_Insert with settings, stay record,
 * cash and age, and then compare the verdict and the tables. The receipt number in cell (8, 7)
 * ties the steps together, because its date and serial are the key for reading back. Table-driven
 * suites vary unstorable input, patient classes and stay conditions, and one suite copies cells
 * between sheets without a database.
 */
#include "payments/support/paymentsdb.h"

#include "app/base/clockservice.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "billing/print/receiptledgerhook.h"
#include "billing/receipts/receiptnumbers.h"
#include "chart/services/ipcalcrecord.h"
#include "payments/receipts/receiptledger.h"
#include "payments/support/receiptsheet.h"

#include <functional>
#include <vector>

using namespace orv::app;
using orv::payments::ReceiptCell;
using orvtest::fillOutpatientSheet;
using orvtest::u;

namespace {

// A text cell is expected with price 0, and an amount cell with a single blank as its text; these
// two helpers hold those shapes for the expected lists.
ReceiptCell textCell(short row, short col, const char *text) { return {row, col, 0, u(text)}; }
ReceiptCell amountCell(short row, short col, double v) { return {row, col, v, QStringLiteral(" ")}; }

// The cells of the filled sheet in row, column order.
QList<ReceiptCell> outpatientCells()
{
    // QList equality compares position by position, so a new entry must go in at its row and
    // column place. Blank and zero cells of the sheet have no entry, since the ledger stores none
    // for them.
    return {textCell(1, 7, "현금(소득공제)"), textCell(6, 2, "1234"), textCell(6, 3, "650312-1******"),
            textCell(6, 4, "홍길동"), textCell(6, 5, "2005/08/01 부터"), textCell(6, 6, "2005/08/01 까지"),
            textCell(6, 7, "■야간 □공휴일"), textCell(8, 2, "01.내과"), textCell(8, 5, "1"),
            textCell(8, 6, "건강보험"), textCell(8, 7, "20050801-00012"), amountCell(10, 4, 12000),
            amountCell(10, 7, 20000), amountCell(12, 7, 9500), amountCell(13, 4, 3000), amountCell(15, 7, 9500),
            textCell(18, 6, "자유문구"), amountCell(20, 5, 5000), textCell(29, 3, "기타항목"),
            amountCell(33, 4, 15000), amountCell(34, 4, 4500), amountCell(35, 4, 10500),
            textCell(36, 4, "123-45-67890"), textCell(36, 6, "좋은의원"), textCell(37, 4, "서울시 중구"),
            textCell(38, 4, "김원장"), textCell(38, 6, "2005-08-01")};
}

class LedgerDb : public orvtest::PaymentsDb<DbTest>
{
protected:
    // Takes jin, ip and cash as they stand at the call, so a test or SetUp must set them first.
    // The fixed age text 40.01 comes back as age_t of the visit row.
    Verdict store(const SpreadModel &sheet, short ipwe = 1)
    {
        return Class_W_SubFunction::Ys_Insert(sheet, ipwe, {jin, ip, cash, QStringLiteral("40.01")});
    }
    int count(const char *sql, QVariantList args = {})
    {
        const QueryResult r = AdoEngine().Open_Rs_I(Sql(sql, std::move(args)));
        // A query that gives no rows yields -1, so a failed statement cannot pass for a count of
        // 0.
        const int n = r == QueryResult::Rows ? AdoEngine().Rs.Int(QStringLiteral("n")) : -1;
        AdoEngine().Close_Rs();
        return n;
    }
    QVariant headField(const char *column, const char *ymd = "20050801", double ysNo = 12)
    {
        // A column name cannot be bound as a parameter, so it is put into the text, while the date
        // and serial are bound.
        const Sql q(QStringLiteral("SELECT %1 AS v FROM ys_head WHERE ymd_t = ? AND ysno_s = ?").arg(QLatin1String(column)),
                    {QString::fromLatin1(ymd), ysNo});
        QVariant v;
        if (AdoEngine().Open_Rs_I(q) == QueryResult::Rows)
            v = AdoEngine().Rs.Fields(QStringLiteral("v"));
        AdoEngine().Close_Rs();
        return v;
    }

    // The outpatient tests leave these three as constructed; InpatientLedger::SetUp fills them for
    // a stay.
    Class_W_Setup_Public_Jin jin;
    IpCalcRecord ip;
    double cash = 0;
};

} // namespace

// The number 20050801-00012 must split into ymd_t 20050801 and serial 12, and the period text
// 2005/08/01 부터 must shrink to 20050801. The cells are compared as a complete list, so an extra
// stored cell fails the test as well as a missing one.
TEST_P(LedgerDb, FullOutpatientSheetStoresTheHeadAndExactlyItsCells)
{
    SpreadModel sheet;
    fillOutpatientSheet(sheet);
    EXPECT_EQ(store(sheet), Verdict::done());
    EXPECT_EQ(orv::payments::storedReceiptCells(QStringLiteral("20050801"), 12), outpatientCells());
    const struct {
        const char *column;
        QVariant expected;
    } head[] = {
        {"chartno_t", u("1234")},        {"kwa_i", 1},                    {"ipwe_i", 1},
        {"hecha_i", 0},                  {"midcalc_i", 0},                {"print_i", 1},
        {"nm_t", u("홍길동")},           {"ymd_st_t", u("20050801")},     {"ymd_ed_t", u("20050801")},
        {"ya_kong_i", 1},                {"ya_kong_t", u("■야간 □공휴일")}, {"kwa_t", u("01.내과")},
        {"DrgNo_t", u(" ")},             {"Room_t", u("1")},              {"price_b_bu_s", 4500},
        {"price_b_cho_s", 10500},        {"price_tot_s", 20000},          {"price_bu_s", 9500},
        {"price_ip_s", 0},               {"price_su_s", 9500},            {"office_no_t", u("123-45-67890")},
        {"hospital_nm_t", u("좋은의원")}, {"addr_t", u("서울시 중구")},   {"ceo_nm_t", u("김원장")},
        {"BunBoHum_I", 0},               {"BunBoHum_T", u("건강보험")},
    };
    // Both sides are compared as text because the type a column comes back with can differ from
    // the int or QString written in the table above.
    for (const auto &h : head)
        EXPECT_EQ(headField(h.column).toString(), h.expected.toString()) << h.column;
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(LedgerDb, AReservedNumberIsFilledAnUnreservedOneAdded)
{
    // The reserved row holds just its date and serial; the chart number found in it afterwards
    // shows that the store updated this row.
    exec(Sql("INSERT INTO ys_head (ymd_t, YsNo_s) VALUES (?, ?)", {QStringLiteral("20050801"), 12}));
    SpreadModel sheet;
    fillOutpatientSheet(sheet);
    ASSERT_EQ(store(sheet), Verdict::done());
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM ys_head WHERE ymd_t = ?", {QStringLiteral("20050801")}), 1);
    EXPECT_EQ(headField("chartno_t").toString(), u("1234"));

    // No row waits under serial 13, so this store has to insert one, and the day's count goes from
    // 1 to 2.
    sheet.setText(8, 7, QStringLiteral("20050801-00013"));
    ASSERT_EQ(store(sheet), Verdict::done());
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM ys_head WHERE ymd_t = ?", {QStringLiteral("20050801")}), 2);
    EXPECT_EQ(headField("nm_t", "20050801", 13).toString(), u("홍길동"));
}

// A second store under the same number by the same patient replaces the cell set, so cells that
// have become empty must disappear and not linger from the first store.
TEST_P(LedgerDb, ReStoringReplacesTheCellsAndKeepsThePrintedMark)
{
    SpreadModel sheet;
    fillOutpatientSheet(sheet);
    ASSERT_EQ(store(sheet), Verdict::done());
    // An emptied text and an amount of 0 are the two ways a cell drops out; both are taken from
    // the expected list below.
    sheet.setText(29, 3, QString());
    sheet.setText(13, 4, QStringLiteral("0"));
    // The sheet loses its printed mark before the second store, yet print_i must stay 1: a receipt
    // once printed does not turn unprinted.
    sheet.setText(0, 1, QString());
    ASSERT_EQ(store(sheet), Verdict::done());
    QList<ReceiptCell> expected = outpatientCells();
    expected.removeIf([](const ReceiptCell &c) { return (c.row == 29 && c.col == 3) || (c.row == 13 && c.col == 4); });
    EXPECT_EQ(orv::payments::storedReceiptCells(QStringLiteral("20050801"), 12), expected);
    EXPECT_EQ(headField("print_i").toInt(), 1);
}

TEST_P(LedgerDb, ALongNameIsCutWholeToTwentyBytes)
{
    SpreadModel sheet;
    fillOutpatientSheet(sheet);
    // Eleven syllables at two bytes each make 22 bytes, so the last one is dropped and ten
    // syllables, 20 bytes, remain. The cut has to fall between characters, never inside one.
    sheet.setText(6, 4, u("가나다라마바사아자차카"));
    ASSERT_EQ(store(sheet), Verdict::done());
    EXPECT_EQ(headField("nm_t").toString(), u("가나다라마바사아자차"));
}

struct Unstorable {
    const char *name;
    int row, col;
    const char *text;
};
// Each entry spoils one cell of an otherwise good sheet: a serial of 0, a number of seven digits
// without a serial, and a chart number of blanks.
const Unstorable kUnstorable[] = {
    {"serial_zero", 8, 7, "20050801-00000"},
    {"short_date", 8, 7, "2005081"},
    {"no_chart_number", 6, 2, "   "},
};

class LedgerUnstorable : public orvtest::PaymentsDb<DbCaseTest<Unstorable>> {};

TEST_P(LedgerUnstorable, StoresNothingAndSaysNothing)
{
    SpreadModel sheet;
    fillOutpatientSheet(sheet);
    sheet.setText(row().row, row().col, u(row().text));
    Class_W_Setup_Public_Jin jin;
    IpCalcRecord ip;
    // The verdict carries no text and no message box appears, so a caller learns of these cases
    // from the failed verdict alone.
    EXPECT_EQ(Class_W_SubFunction::Ys_Insert(sheet, 1, {jin, ip, 0, {}}), Verdict::failed());
    for (const char *table : {"ys_head", "ys_list"}) {
        ASSERT_EQ(AdoEngine().Open_Rs_I(Sql(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table)))), orv::app::QueryResult::Rows);
        EXPECT_EQ(AdoEngine().Rs.Int(QStringLiteral("n")), 0) << table;
        AdoEngine().Close_Rs();
    }
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// A receipt number belongs to the chart number stored in its head. Chart 5678 asking for serial 12
// of chart 1234 must be turned down before the head or any cell changes.
TEST_P(LedgerDb, AnotherPatientsNumberIsRefusedAndBothReceiptsStay)
{
    SpreadModel first;
    fillOutpatientSheet(first);
    ASSERT_EQ(store(first), Verdict::done());
    SpreadModel other;
    fillOutpatientSheet(other);
    other.setText(6, 2, QStringLiteral("5678"));
    other.setText(6, 4, u("김철수"));
    // An amount differs too, so the comparison of the cells below would notice if the second sheet
    // had replaced them.
    other.setText(13, 4, QStringLiteral("7000"));
    EXPECT_EQ(store(other), Verdict::refused(u("영수증번호가 다른 환자의 영수증과 같습니다. 영수증을 저장하지 못하였습니다."),
                                             u("영수증대장")));
    EXPECT_EQ(headField("chartno_t").toString(), u("1234"));
    EXPECT_EQ(headField("nm_t").toString(), u("홍길동"));
    EXPECT_EQ(orv::payments::storedReceiptCells(QStringLiteral("20050801"), 12), outpatientCells());
}

// Head and cells must change together. The new name would reach ys_head while a cell insert fails,
// so finding the old name and the old cells proves that the whole store was undone.
TEST_P(LedgerDb, AFailedCellInsertKeepsThePreviousReceiptWhole)
{
    SpreadModel sheet;
    fillOutpatientSheet(sheet);
    ASSERT_EQ(store(sheet), Verdict::done());
    sheet.setText(6, 4, u("김철수"));
    // Cell (8, 4) is blank in the filled sheet, so this text adds a cell, and the null character
    // between A and B is there to make its insert fail.
    sheet.setText(8, 4, QStringLiteral("A") + QChar(0) + QStringLiteral("B"));
    const Verdict v = store(sheet);
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty());
    EXPECT_EQ(headField("nm_t").toString(), u("홍길동"));
    EXPECT_EQ(orv::payments::storedReceiptCells(QStringLiteral("20050801"), 12), outpatientCells());
}

// The number the cash desk reserves is the one the stored receipt fills, and
// the same visit asks again for its stored number.
TEST_P(LedgerDb, TheReservedNumberOfTheCashDeskIsFilled)
{
    // On an empty ledger the first serial of the day is 1, and it must match the 00001 typed into
    // the sheet below. Had the store added its own row beside the reserved one, the count would be
    // 2.
    const float no = Class_W_SubFunction::Ys_Number_Check(QStringLiteral("1234"), QStringLiteral("20050801"), 1);
    ASSERT_EQ(no, 1);
    SpreadModel sheet;
    fillOutpatientSheet(sheet);
    sheet.setText(8, 7, QStringLiteral("20050801-00001"));
    ASSERT_EQ(store(sheet), Verdict::done());
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM ys_head"), 1);
    EXPECT_EQ(headField("chartno_t", "20050801", 1).toString(), u("1234"));
    EXPECT_EQ(Class_W_SubFunction::Ys_Number_Check(QStringLiteral("1234"), QStringLiteral("20050801"), 1), 1);
}

// The sheet's summary amounts read by the rule of typed numbers: one it
// refuses is told and nothing is stored; an item cell that is no number
// stores no cell, never inf.
TEST_P(LedgerDb, TypedAmountsTheRuleRefusesStoreNothing)
{
    SpreadModel sheet;
    fillOutpatientSheet(sheet);
    // Cell (15, 7) feeds the head's price_su_s, so a value beyond the range of a double stops the
    // whole receipt, before even the head is written.
    sheet.setText(15, 7, QStringLiteral("1e999"));
    const Verdict v = store(sheet);
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(v.text.startsWith(u("영수증 금액에는"))) << v.text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM ys_head"), 0);
    // Full-width digits and a thousands comma are accepted and read as 9500.
    sheet.setText(15, 7, u("９,５００"));
    // The same overflowing text in an item cell does not stop the receipt; cell (13, 4) is left
    // out and the rest is stored.
    sheet.setText(13, 4, QStringLiteral("1e999"));
    EXPECT_TRUE(store(sheet).ok);
    EXPECT_EQ(headField("price_su_s").toDouble(), 9500.0);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM ys_list WHERE row_i = 13 AND col_i = 4"), 0);
}

ORV_DB_TEST_SUITE(LedgerDb);
ORV_DB_CASE_TEST_SUITE(LedgerUnstorable, kUnstorable);

namespace {

// The filled sheet as the inpatient window prints it for the stay in `ip`.
void fillInpatientSheet(SpreadModel &s, const char *patientClass)
{
    // Starts from the outpatient sheet and overwrites the cells that differ for a stay. The 2 in
    // (0, 0) comes back as hecha_i, the start date must equal the stay's StartYmd_T for the stay
    // rows to be written, and the 4,000 in (14, 7) comes back as price_ip_s 4000.
    fillOutpatientSheet(s);
    s.setText(0, 0, QStringLiteral("2"));
    s.setText(6, 5, u("2005/07/25 부터"));
    s.setText(8, 6, u(patientClass));
    s.setText(14, 7, QStringLiteral("4,000"));
}

// Prepares a stay that agrees with the inpatient sheet in chart number, period and department,
// with both settings switched on, so that a store writes the visit row and the payment row.
class InpatientLedger : public LedgerDb
{
protected:
    void SetUp() override
    {
        LedgerDb::SetUp();
        // A skip in the base SetUp returns here as usual, so this check keeps the rest from
        // running without a prepared fixture.
        if (IsSkipped())
            return;
        // A fixed time makes the visit row's timejinrou_t predictable: 14:05:09.
        Clock::setFixed(QDateTime(QDate(2005, 8, 1), QTime(14, 5, 9)));
        jin.IpYs_After_Sunap_B = true;
        jin.Bank_List_Use_B = true;
        ip.ChartNo_T = QStringLiteral("1234");
        ip.StartYmd_T = QStringLiteral("20050725");
        ip.EndYmd_T = QStringLiteral("20050801");
        ip.Kwa_I = 1;
        ip.Sil_I = 3;
        ip.DrName_T = u("이의사");
        // These amounts split the sums in the payment row: of the 9500 paid, 3000 is cash and 6500
        // the rest; of the 4000 paid in advance, 2000 is by card, which leaves 2000 in cash.
        ip.Card_SuNap_S = 2000;
        ip.Jangbu_DC_S = 500;
        cash = 3000;
    }
    // Returns the first row of the table for chart 1234, or an empty map if there is none. It does
    // not notice a second row, so the tests count rows separately.
    QVariantMap rowOf(const char *table)
    {
        QVariantMap m;
        if (AdoEngine().Open_Rs_I(Sql(QStringLiteral("SELECT * FROM %1 WHERE chartno_t = ?").arg(QLatin1String(table)),
                                      {QStringLiteral("1234")})) == QueryResult::Rows)
            for (int i = 0; i < AdoEngine().Rs.FieldCount(); ++i)
                m.insert(AdoEngine().Rs.FieldName(i).toLower(), AdoEngine().Rs.Fields(i));
        AdoEngine().Close_Rs();
        return m;
    }
    void expectColumns(const char *table, const std::vector<std::pair<const char *, QVariant>> &columns)
    {
        const QVariantMap row = rowOf(table);
        // A fatal assertion in a helper leaves the helper and not the calling test, so the test
        // goes on to its later checks.
        ASSERT_FALSE(row.isEmpty()) << table;
        for (const auto &[column, expected] : columns)
            EXPECT_EQ(row.value(QLatin1String(column)).toString(), expected.toString()) << table << "." << column;
    }
};

} // namespace

// The same stay is stored twice to show that its rows are found again and not added a second time.
// The stay is marked ipwe_i 3 in list, but 2 in list_append and in the head, so a query must use
// the code of its own table.
TEST_P(InpatientLedger, TheStayGetsItsVisitAndPaymentRowsOnceEach)
{
    SpreadModel sheet;
    fillInpatientSheet(sheet, "보험입원");
    ASSERT_EQ(store(sheet, 2), Verdict::done());
    ASSERT_EQ(store(sheet, 2), Verdict::done());
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM list"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM list_append"), 1);
    expectColumns("list", {{"ymd_t", u("20050801")}, {"kwa_i", 1}, {"ipwe_i", 3}, {"bunbohum_i", 7}, {"sil_i", 3},
                           {"nm_dr_t", u("이의사")}, {"nm_t", u("홍길동")}, {"age_t", u("40.01")},
                           {"timejinrou_t", u("14:05:09")}, {"sw_degi_i", 9}, {"price_s_tot_s", 20000},
                           {"price_s_sunap_s", 9500}, {"price_s_sunapedii_s", 9500}, {"price_s_hunchal_s", 9500},
                           {"price_s_sunapii_s", 6500}, {"price_s_sunsu_s", 4000}, {"price_s_sunsu_cd_s", 2000},
                           {"price_s_dc_s", 500}, {"price_s_bi_s", 5000}, {"price_b_tot_s", 15000},
                           {"price_b_cho_s", 10500}, {"price_b_bu_s", 4500}});
    expectColumns("list_append",
                  {{"ymd_t", u("20050801")}, {"kwa_i", 1}, {"ipwe_i", 2}, {"no_i", 1}, {"sil_i", 3},
                   {"nm_dr_t", u("이의사")}, {"nm_t", u("홍길동")}, {"price_s_tot_s", 20000},
                   {"price_s_sunaphal_s", 9500}, {"price_s_sunaphan_s", 9500}, {"price_s_sunaphan_ch_s", 3000},
                   {"price_s_sunaphan_cd_s", 6500}, {"price_s_sunsu_s", 4000}, {"price_s_sunsu_ch_s", 2000},
                   {"price_s_sunsu_cd_s", 2000}, {"price_s_dc_s", 500}, {"price_s_bi_s", 5000},
                   {"price_b_tot_s", 15000}, {"price_b_cho_s", 10500}, {"price_b_bu_s", 4500}});
    EXPECT_EQ(headField("hecha_i").toInt(), 2);
    EXPECT_EQ(headField("ipwe_i").toInt(), 2);
    EXPECT_EQ(headField("price_ip_s").toDouble(), 4000);
}

// The stay's receipt stored again (a reprint) after the front desk took
// the payment of its rows: the receipt's columns are written again, the
// front desk's paid marks, its ledger flag and a strike of the payment row
// stay, so the paid stay does not show as unpaid again.
TEST_P(InpatientLedger, StoringAgainKeepsTheFrontDesksMarksOnTheStayRows)
{
    SpreadModel sheet;
    fillInpatientSheet(sheet, "보험입원");
    ASSERT_EQ(store(sheet, 2), Verdict::done());
    orvtest::execElsewhere(db, {Sql("UPDATE list SET sw_sunap_i = 1, nm_sunap_t = 'kim', timesunap_t = '14:30:00',"
                                    " jangbu_i = 1, price_s_misu_s = 700 WHERE chartno_t = '1234' AND ipwe_i = 3"),
                                Sql("UPDATE list_append SET sw_sunap_i = 1, nm_sunap_t = 'kim', delete_i = 1"
                                    " WHERE chartno_t = '1234'")});
    // A changed advance payment tells the two kinds of column apart: price_s_sunsu_s must follow
    // the receipt to 5000, while the marks set above must survive.
    sheet.setText(14, 7, QStringLiteral("5,000"));

    ASSERT_EQ(store(sheet, 2), Verdict::done());

    expectColumns("list", {{"sw_sunap_i", 1}, {"nm_sunap_t", QStringLiteral("kim")}, {"timesunap_t", u("14:30:00")},
                           {"jangbu_i", 1}, {"price_s_misu_s", 700}, {"price_s_sunsu_s", 5000}});
    expectColumns("list_append", {{"sw_sunap_i", 1}, {"nm_sunap_t", QStringLiteral("kim")}, {"delete_i", 1},
                                  {"price_s_sunsu_s", 5000}});
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM list"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM list_append"), 1);
}

// The receipt is kept, but a stay whose rows could not be written is not a
// success: the day's inpatient payments would miss it without a word.
TEST_P(InpatientLedger, StayRowsThatCannotBeWrittenAreReportedAndUndoneTogether)
{
    // Renaming the table makes the payment insert fail while the visit insert can still succeed,
    // which is the half-written state under test.
    exec(Sql("ALTER TABLE list_append RENAME TO list_append_away", {}));
    SpreadModel sheet;
    fillInpatientSheet(sheet, "보험입원");
    const Verdict v = store(sheet, 2);
    // The name is put back before any check, because the later count needs the table; a fatal
    // assertion between the two renames would leave it missing.
    exec(Sql("ALTER TABLE list_append_away RENAME TO list_append", {}));
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty());
    EXPECT_TRUE(msgs->shown().isEmpty());
    // The head stays although the verdict is a failure, so the receipt and the stay rows are not
    // undone as one unit; the two stay rows are.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM ys_head"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM list"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM list_append"), 0);
}

ORV_DB_TEST_SUITE(InpatientLedger);

namespace {

struct KindCase {
    const char *name;
    const char *patientClass;
    short ipwe;
    int bunBoHum;   // ys_head.BunBoHum_I
    int visitClass; // list.bunbohum_i; -1: no visit row
};
// With ipwe 2 the class text picks the kind, and the kind picks the visit class: kinds 0 and 1
// give 6 and 7, kinds 2 to 7 give the kind plus 10, and 8 and 9 stay as they are. The DRG stay has
// kind 10 but shares class 7 with the insured. An unlisted text falls back to 0 and 6, and so does
// any listed text here under ipwe 1: 보호2입원 gives 9 and 9 with code 2, but 0 and 6 with code 1.
const KindCase kKinds[] = {
    {"general", "일반입원", 2, 0, 6},       {"insured", "보험입원", 2, 1, 7},
    {"car_visits", "자보통원", 2, 2, 12},   {"car_stay", "자보입원", 2, 3, 13},
    {"work_visits", "산재통원", 2, 4, 14},  {"work_stay", "산재입원", 2, 5, 15},
    {"duty_visits", "공상통원", 2, 6, 16},  {"duty_stay", "공상입원", 2, 7, 17},
    {"aid1_stay", "보호1입원", 2, 8, 8},    {"aid2_stay", "보호2입원", 2, 9, 9},
    {"drg_stay", "입원(DRG)", 2, 10, 7},    {"unlisted_text", "기타", 2, 0, 6},
    {"outpatient_code_is_kind_zero", "보호2입원", 1, 0, 6},
};

class AdmissionKinds : public orvtest::PaymentsDb<DbCaseTest<KindCase>> {};

} // namespace

TEST_P(AdmissionKinds, HeadAndVisitClass)
{
    SpreadModel sheet;
    fillInpatientSheet(sheet, row().patientClass);
    Class_W_Setup_Public_Jin jin;
    jin.IpYs_After_Sunap_B = true;
    IpCalcRecord ip;
    // Chart number, period and department repeat what the sheet says; without that match no visit
    // row would exist to read the class from.
    ip.ChartNo_T = QStringLiteral("1234");
    ip.StartYmd_T = QStringLiteral("20050725");
    ip.EndYmd_T = QStringLiteral("20050801");
    ip.Kwa_I = 1;
    ASSERT_EQ(Class_W_SubFunction::Ys_Insert(sheet, row().ipwe, {jin, ip, 0, {}}), Verdict::done());
    ASSERT_EQ(AdoEngine().Open_Rs_I(Sql("SELECT BunBoHum_I AS k FROM ys_head")), orv::app::QueryResult::Rows);
    EXPECT_EQ(AdoEngine().Rs.Int(QStringLiteral("k")), row().bunBoHum);
    AdoEngine().Close_Rs();
    // The visit row carries ipwe_i 3 even in the case that stores with code 1.
    ASSERT_EQ(AdoEngine().Open_Rs_I(Sql("SELECT bunbohum_i AS k FROM list WHERE ipwe_i = 3")), orv::app::QueryResult::Rows);
    EXPECT_EQ(AdoEngine().Rs.Int(QStringLiteral("k")), row().visitClass);
    AdoEngine().Close_Rs();
}

ORV_DB_CASE_TEST_SUITE(AdmissionKinds, kKinds);

namespace {

struct StayCase {
    const char *name;
    bool afterPayment; // IpYs_After_Sunap_B
    bool passbook;     // Bank_List_Use_B
    const char *stayStart;
    short stayKwa;
    int visitRows, paymentRows;
};
// The sheet shows department 01 and a stay from 2005/07/25 to 2005/08/01. The first case meets
// every condition, and each later one breaks a single condition: a setting, the start date or the
// department. Without the passbook setting only the payment row is lost; the other three lose both
// rows.
const StayCase kStays[] = {
    {"both_settings_on", true, true, "20050725", 1, 1, 1},
    {"passbook_off_visit_row_only", true, false, "20050725", 1, 1, 0},
    {"after_payment_off_nothing", false, true, "20050725", 1, 0, 0},
    {"period_one_day_off_nothing", true, true, "20050726", 1, 0, 0},
    {"other_department_nothing", true, true, "20050725", 2, 0, 0},
};

class StayRows : public orvtest::PaymentsDb<DbCaseTest<StayCase>> {};

// This fixture does not derive from LedgerDb and so lacks its count; as there, -1 stands for a
// query without rows.
int rowsIn(const char *sql)
{
    const QueryResult r = AdoEngine().Open_Rs_I(Sql(sql));
    const int n = r == QueryResult::Rows ? AdoEngine().Rs.Int(QStringLiteral("n")) : -1;
    AdoEngine().Close_Rs();
    return n;
}

} // namespace

TEST_P(StayRows, WrittenOnlyForTheStayInMemory)
{
    SpreadModel sheet;
    fillInpatientSheet(sheet, "보험입원");
    Class_W_Setup_Public_Jin jin;
    jin.IpYs_After_Sunap_B = row().afterPayment;
    jin.Bank_List_Use_B = row().passbook;
    IpCalcRecord ip;
    ip.ChartNo_T = QStringLiteral("1234");
    ip.StartYmd_T = QString::fromLatin1(row().stayStart);
    ip.EndYmd_T = QStringLiteral("20050801");
    ip.Kwa_I = row().stayKwa;
    // The verdict is success in every case, because leaving out the stay rows is a normal outcome,
    // and the receipt head is written regardless.
    ASSERT_EQ(Class_W_SubFunction::Ys_Insert(sheet, 2, {jin, ip, 0, {}}), Verdict::done());
    EXPECT_EQ(rowsIn("SELECT COUNT(*) AS n FROM list"), row().visitRows);
    EXPECT_EQ(rowsIn("SELECT COUNT(*) AS n FROM list_append"), row().paymentRows);
    EXPECT_EQ(rowsIn("SELECT COUNT(*) AS n FROM ys_head"), 1);
}

ORV_DB_CASE_TEST_SUITE(StayRows, kStays);

struct ReshowCase {
    const char *name;
    bool twoCopies;
};
const ReshowCase kReshows[] = {{"one_copy", false}, {"two_copies", true}};

class ReceiptReshow : public ::testing::TestWithParam<ReshowCase> {};

// A stored receipt written into a cleared sheet reads back as the same cells,
// in the second copy too.
TEST_P(ReceiptReshow, StoredCellsReadBackTheSame)
{
    SpreadModel printed;
    fillOutpatientSheet(printed);
    const QList<ReceiptCell> cells = orv::payments::readReceiptSheet(printed, 1).cells;
    // Guards the comparison below: had the read returned an empty list, the round trip would agree
    // with itself and prove nothing.
    ASSERT_EQ(cells.size(), outpatientCells().size());
    SpreadModel shown;
    // The sheet must be large enough for the second copy, whose cells lie seven columns to the
    // right and so reach column 14.
    shown.setMaxRows(44);
    shown.setMaxCols(15);
    orv::payments::writeReceiptCells(shown, cells, GetParam().twoCopies);
    EXPECT_EQ(orv::payments::readReceiptSheet(shown, 1).cells, cells);
    // Column 4 of the first copy is column 11 of the second, and column 6 is 13. With one copy
    // these cells must stay empty, and an empty cell reads as the value 0.
    EXPECT_EQ(shown.value(10, 11), GetParam().twoCopies ? 12000 : 0);
    EXPECT_EQ(shown.text(6, 11), GetParam().twoCopies ? u("홍길동") : QString());
    EXPECT_EQ(shown.text(36, 13), GetParam().twoCopies ? u("좋은의원") : QString());
}

INSTANTIATE_TEST_SUITE_P(Sheets, ReceiptReshow, ::testing::ValuesIn(kReshows), orvtest::caseName);

// The cash desk reaches the ledger through billing's hook once payments has
// registered it; the settings come from the user's claim-department slot.
TEST_P(InpatientLedger, TheCashDeskHookStoresWithTheUsersSlot)
{
    // The hook takes just the sheet and the code, so the settings slot and the stay record must be
    // in the global state before the call.
    Setup_Rec().User.UserKwaTabIndex = 2;
    Setup_Rec().Kwa(2).Jin.IpYs_After_Sunap_B = true;
    IpCalc_Record() = ip;
    SpreadModel sheet;
    fillInpatientSheet(sheet, "보험입원");
    ASSERT_EQ(orv::billing::receiptLedger().Ys_Insert(sheet, 2), Verdict::done());
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM ys_head"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM list WHERE ipwe_i = 3"), 1);
    // The slot has only the after-payment setting switched on. The fixture's own jin has the
    // passbook on as well, so the absence of a payment row shows that the slot was used.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM list_append"), 0);
}
