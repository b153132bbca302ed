#include "payments/support/paymentsdb.h"

#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "chart/services/ipcalcrecord.h"
#include "payments/receipts/receiptledger.h"

#include <functional>
#include <vector>

using namespace orv::app;
using orv::payments::ReceiptCell;
using orvtest::u;

namespace {

// A filled outpatient receipt sheet, one copy, printed.
void fillOutpatientSheet(SpreadModel &s)
{
    s.setMaxRows(44);
    s.setMaxCols(15);
    const struct {
        int row, col;
        const char *text;
    } cells[] = {
        {0, 1, "출력완료"},        {1, 7, "현금(소득공제)"},    {6, 2, " 1234 "},          {6, 3, "650312-1******"},
        {6, 4, "홍길동"},          {6, 5, "2005/08/01 부터"},   {6, 6, "2005/08/01 까지"}, {6, 7, "■야간 □공휴일"},
        {8, 2, "01.내과"},         {8, 4, "   "},               {8, 5, "1"},               {8, 6, "건강보험"},
        {8, 7, "20050801-00012"},  {10, 4, "12,000"},           {10, 5, "0"},              {13, 4, "3000"},
        {20, 5, "5,000"},          {29, 3, "기타항목"},         {33, 4, "15000"},          {34, 4, "4500"},
        {35, 4, "10500"},          {10, 7, "20,000"},           {12, 7, "9500"},           {14, 7, "0"},
        {15, 7, "9500"},           {18, 6, "자유문구"},         {30, 3, "  "},             {36, 4, "123-45-67890"},
        {37, 4, "서울시 중구"},    {38, 4, "김원장"},           {36, 6, "좋은의원"},       {38, 6, "2005-08-01"},
    };
    for (const auto &c : cells)
        s.setText(c.row, c.col, u(c.text));
}

ReceiptCell textCell(short row, short col, const char *text) { return {row, col, 0, u(text)}; }
ReceiptCell amountCell(short row, short col, double v) { return {row, col, v, QStringLiteral(" ")}; }

// The cells of the filled sheet in row, column order.
QList<ReceiptCell> outpatientCells()
{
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
    Verdict store(const SpreadModel &sheet, short ipwe = 1)
    {
        return Class_W_SubFunction::Ys_Insert(sheet, ipwe, {jin, ip, cash, QStringLiteral("40.01")});
    }
    int count(const char *sql, QVariantList args = {})
    {
        const short r = AdoEngine().Open_Rs_I(Sql(sql, std::move(args)));
        const int n = r == 2 ? AdoEngine().Rs.Int(QStringLiteral("n")) : -1;
        AdoEngine().Close_Rs();
        return n;
    }
    QVariant headField(const char *column, const char *ymd = "20050801", double ysNo = 12)
    {
        const Sql q(QStringLiteral("SELECT %1 AS v FROM ys_head WHERE ymd_t = ? AND ysno_s = ?").arg(QLatin1String(column)),
                    {QString::fromLatin1(ymd), ysNo});
        QVariant v;
        if (AdoEngine().Open_Rs_I(q) == 2)
            v = AdoEngine().Rs.Fields(QStringLiteral("v"));
        AdoEngine().Close_Rs();
        return v;
    }

    Class_W_Setup_Public_Jin jin;
    IpCalcRecord ip;
    double cash = 0;
};

} // namespace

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
    for (const auto &h : head)
        EXPECT_EQ(headField(h.column).toString(), h.expected.toString()) << h.column;
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(LedgerDb, AReservedNumberIsFilledAnUnreservedOneAdded)
{
    exec(Sql("INSERT INTO ys_head (ymd_t, YsNo_s) VALUES (?, ?)", {QStringLiteral("20050801"), 12}));
    SpreadModel sheet;
    fillOutpatientSheet(sheet);
    ASSERT_EQ(store(sheet), Verdict::done());
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM ys_head WHERE ymd_t = ?", {QStringLiteral("20050801")}), 1);
    EXPECT_EQ(headField("chartno_t").toString(), u("1234"));

    sheet.setText(8, 7, QStringLiteral("20050801-00013"));
    ASSERT_EQ(store(sheet), Verdict::done());
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM ys_head WHERE ymd_t = ?", {QStringLiteral("20050801")}), 2);
    EXPECT_EQ(headField("nm_t", "20050801", 13).toString(), u("홍길동"));
}

TEST_P(LedgerDb, ReStoringReplacesTheCellsAndKeepsThePrintedMark)
{
    SpreadModel sheet;
    fillOutpatientSheet(sheet);
    ASSERT_EQ(store(sheet), Verdict::done());
    sheet.setText(29, 3, QString());
    sheet.setText(13, 4, QStringLiteral("0"));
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
    sheet.setText(6, 4, u("가나다라마바사아자차카"));
    ASSERT_EQ(store(sheet), Verdict::done());
    EXPECT_EQ(headField("nm_t").toString(), u("가나다라마바사아자차"));
}

struct Unstorable {
    const char *name;
    int row, col;
    const char *text;
};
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
    EXPECT_EQ(Class_W_SubFunction::Ys_Insert(sheet, 1, {jin, ip, 0, {}}), Verdict::failed());
    for (const char *table : {"ys_head", "ys_list"}) {
        ASSERT_EQ(AdoEngine().Open_Rs_I(Sql(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table)))), 2);
        EXPECT_EQ(AdoEngine().Rs.Int(QStringLiteral("n")), 0) << table;
        AdoEngine().Close_Rs();
    }
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(LedgerDb, AnotherPatientsNumberIsRefusedAndBothReceiptsStay)
{
    SpreadModel first;
    fillOutpatientSheet(first);
    ASSERT_EQ(store(first), Verdict::done());
    SpreadModel other;
    fillOutpatientSheet(other);
    other.setText(6, 2, QStringLiteral("5678"));
    other.setText(6, 4, u("김철수"));
    other.setText(13, 4, QStringLiteral("7000"));
    EXPECT_EQ(store(other), Verdict::refused(u("영수증번호가 다른 환자의 영수증과 같습니다. 영수증을 저장하지 못하였습니다."),
                                             u("영수증대장")));
    EXPECT_EQ(headField("chartno_t").toString(), u("1234"));
    EXPECT_EQ(headField("nm_t").toString(), u("홍길동"));
    EXPECT_EQ(orv::payments::storedReceiptCells(QStringLiteral("20050801"), 12), outpatientCells());
}

TEST_P(LedgerDb, AFailedCellInsertKeepsThePreviousReceiptWhole)
{
    SpreadModel sheet;
    fillOutpatientSheet(sheet);
    ASSERT_EQ(store(sheet), Verdict::done());
    sheet.setText(6, 4, u("김철수"));
    sheet.setText(8, 4, QStringLiteral("A") + QChar(0) + QStringLiteral("B"));
    const Verdict v = store(sheet);
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty());
    EXPECT_EQ(headField("nm_t").toString(), u("홍길동"));
    EXPECT_EQ(orv::payments::storedReceiptCells(QStringLiteral("20050801"), 12), outpatientCells());
}

ORV_DB_TEST_SUITE(LedgerDb);
ORV_DB_CASE_TEST_SUITE(LedgerUnstorable, kUnstorable);
