#include "ward/support/warddb.h"
#include "support/cases.h"

#include "app/db/storedstamp.h"
#include "app/grid/spreadmodel.h"
#include "payments/paymentsschema.h"
#include "ward/receipts/receiptsheets.h"
#include "ward/receipts/receiptstore.h"

#include <functional>

using namespace orv::app;
using orvtest::u;

namespace {

// The ward's tables with the shared receipt ledger's.
template <typename Base>
class ReceiptDb : public orvtest::WardDb<Base>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::reception::tables() + orv::ward::tables() +
                orvtest::tablesNamed(orv::payments::tables(), {QStringLiteral("list_append"), QStringLiteral("ys_head"),
                                                               QStringLiteral("ys_list")})};
    }
    QStringList olderHeads()
    {
        return this->rowsOf(Sql("SELECT ymd_t, no_i, chartno_t, name_t, col_i, price_s_tot_s, price_s_ys_s,"
                                " price_s_sunap_s FROM ip_yshead ORDER BY ymd_t, no_i"));
    }
    QStringList olderCells()
    {
        return this->rowsOf(Sql("SELECT no_i, rowys_i, colys_i, nameys_t, price_s FROM ip_yslist"
                                " ORDER BY no_i, rowys_i, colys_i"));
    }
};

// An older sheet of chart 100's stay 3, receipt 2024-03-10 number 3: the
// text cells of rows 5 to 10, two named amounts, the totals and 영수액.
struct StoredOlderSheet {
    SpreadModel s{40, 12};
    explicit StoredOlderSheet(const QString &number = QStringLiteral("2024-03-10-00003"), const QString &chart = QStringLiteral("100"),
                        int stay = 3, double fee = 30000)
    {
        orv::ward::setUpOlderSheet(s);
        for (const int o : {0, 6})
            s.setText(5, o + 3, number);
        s.setText(8, 3, chart);
        s.setText(9, 3, u("홍길동"));
        s.setText(9, 5, QStringLiteral("2024-03-01~2024-03-10"));
        s.setText(14, 2, u("진찰료"));
        s.setValue(14, 3, fee);
        s.setText(15, 4, u("식대"));
        s.setValue(15, 5, 5000);
        s.setValue(33, 2, fee + 5000);
        s.setValue(33, 5, fee + 5000);
        s.setValue(35, 3, fee + 5000);
        s.setValue(35, 5, stay);
    }
};

using OlderStore = ReceiptDb<DbTest>;

} // namespace

// Stored twice under one date and number: one head, the second sheet's
// cells only; reopened, both copies show them with the names left of the
// amounts.
TEST_P(OlderStore, StoredAgainReplacesTheReceiptAndReopensIntoBothCopies)
{
    StoredOlderSheet first;
    first.s.setText(6, 3, QStringLiteral("12345678"));
    ASSERT_TRUE(orv::ward::IpYs_Save(first.s).ok);
    StoredOlderSheet second(QStringLiteral("2024-03-10-00003"), QStringLiteral("100"), 3, 40000);
    ASSERT_TRUE(orv::ward::IpYs_Save(second.s).ok);
    EXPECT_EQ(olderHeads(), QStringList{u("20240310|3|100|홍길동|3|45000|45000|45000")});
    EXPECT_EQ(olderCells(), (QStringList{
                                QStringLiteral("3|5|3|2024-03-10-00003|0"),
                                QStringLiteral("3|8|3|100|0"),
                                u("3|9|3|홍길동|0"),
                                QStringLiteral("3|9|5|2024-03-01~2024-03-10|0"),
                                u("3|14|3|진찰료|40000"),
                                u("3|15|5|식대|5000"),
                                QStringLiteral("3|33|2||45000"),
                                QStringLiteral("3|33|5||45000"),
                                QStringLiteral("3|35|3||45000"),
                                QStringLiteral("3|35|5||3"),
                            }))
        << "row 6 of the first sheet is gone, the texts have no amount";

    SpreadModel reopened(40, 12);
    orv::ward::setUpOlderSheet(reopened);
    reopened.setValue(20, 3, 777); // a leftover amount the load clears
    ASSERT_TRUE(orv::ward::IpYs_Cells_Load(reopened, QStringLiteral("20240310"), 3).ok);
    for (const int o : {0, 6}) {
        EXPECT_EQ(reopened.text(5, 3 + o), QStringLiteral("2024-03-10-00003"));
        EXPECT_EQ(reopened.text(9, 3 + o), u("홍길동"));
        EXPECT_EQ(reopened.value(14, 3 + o), 40000);
        EXPECT_EQ(reopened.text(14, 2 + o), u("진찰료"));
        EXPECT_EQ(reopened.text(15, 4 + o), u("식대"));
        EXPECT_EQ(reopened.value(35, 5 + o), 3);
        EXPECT_EQ(reopened.text(20, 3 + o), QString());
    }
}

// With every amount 0 only the text cells and the stay number are stored;
// a sheet without date, chart number or number stores nothing.
TEST_P(OlderStore, ZeroAmountsStoreTextsAndIncompleteSheetsNothing)
{
    StoredOlderSheet zero;
    for (const auto &[row, col] : {std::pair{14, 3}, {15, 5}, {33, 2}, {33, 5}, {35, 3}})
        zero.s.setValue(row, col, 0);
    ASSERT_TRUE(orv::ward::IpYs_Save(zero.s).ok);
    EXPECT_EQ(olderCells(), (QStringList{QStringLiteral("3|5|3|2024-03-10-00003|0"), QStringLiteral("3|8|3|100|0"),
                                         u("3|9|3|홍길동|0"), QStringLiteral("3|9|5|2024-03-01~2024-03-10|0"),
                                         QStringLiteral("3|35|5||3")}));
    EXPECT_EQ(olderHeads(), QStringList{u("20240310|3|100|홍길동|3|0|0|0")});

    for (const auto &[number, chart] : {std::pair{"", "200"}, {"2024-03-11-00000", "200"}, {"2024-03-11-00004", ""}}) {
        StoredOlderSheet incomplete(QString::fromLatin1(number), QString::fromLatin1(chart));
        const Verdict v = orv::ward::IpYs_Save(incomplete.s);
        EXPECT_FALSE(v.ok) << number << " " << chart;
        EXPECT_TRUE(v.text.isEmpty());
    }
    EXPECT_EQ(olderHeads().size(), 1);
}

// The amounts are read by the rule of typed numbers: a head amount it refuses
// is told, naming it, and nothing is stored; "１２,０００" is 12000; an item
// amount it refuses stores no cell, never its leading digits.
TEST_P(OlderStore, TypedAmountsAreStoredAsSeenOrRefused)
{
    for (const char *refused : {"1e999", "35000원", "nan"}) {
        StoredOlderSheet sheet;
        sheet.s.setText(33, 5, QString::fromUtf8(refused));
        const Verdict v = orv::ward::IpYs_Save(sheet.s);
        EXPECT_FALSE(v.ok) << refused;
        EXPECT_EQ(v.text, u("영수증 금액에는 -999,999,999부터 999,999,999까지의 숫자를 입력하세요.\n입력한 값: ") + QString::fromUtf8(refused));
    }
    EXPECT_EQ(olderHeads(), QStringList());
    EXPECT_EQ(olderCells(), QStringList());

    StoredOlderSheet sheet;
    sheet.s.setText(33, 5, u("１２,０００"));
    sheet.s.setText(15, 5, QStringLiteral("5000won"));
    ASSERT_TRUE(orv::ward::IpYs_Save(sheet.s).ok);
    EXPECT_EQ(olderHeads(), QStringList{u("20240310|3|100|홍길동|3|35000|35000|12000")});
    EXPECT_FALSE(olderCells().contains(u("3|15|5|식대|5000")));
    EXPECT_TRUE(olderCells().contains(QStringLiteral("3|33|5||12000")));
}

// A failing cell write leaves the receipt stored before whole, and says so.
TEST_P(OlderStore, AFailingCellWriteKeepsTheOldReceipt)
{
    StoredOlderSheet first;
    ASSERT_TRUE(orv::ward::IpYs_Save(first.s).ok);
    const QStringList heads = olderHeads();
    const QStringList cells = olderCells();
    exec(Sql("ALTER TABLE ip_yslist ADD COLUMN guard_i integer CHECK (nameys_t IS NULL OR nameys_t <> 'BLOCK')"));
    AdoEngine().Close_Db();
    StoredOlderSheet second(QStringLiteral("2024-03-10-00003"), QStringLiteral("100"), 3, 90000);
    second.s.setText(15, 4, QStringLiteral("BLOCK"));
    const Verdict v = orv::ward::IpYs_Save(second.s);
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty());
    EXPECT_EQ(olderHeads(), heads);
    EXPECT_EQ(olderCells(), cells);
}

ORV_DB_TEST_SUITE(OlderStore);

namespace {

struct TakenNumberCase {
    const char *name;
    const char *stored; // ymd/#no/chart/#stay of the heads before
    int expected;       // the number stored under and written back
};

// The sheet is chart 100's stay 3, number 3 of 20240310.
const TakenNumberCase kTakenNumberCases[] = {
    {"free_number_kept", "20240309/#3/200/#1", 3},
    {"same_chart_and_stay_keep_their_number", "20240310/#3/100/#3;20240310/#5/300/#1", 3},
    {"another_chart_takes_the_day_highest_plus_one", "20240310/#3/200/#3;20240310/#5/300/#1", 6},
    {"another_stay_of_the_chart_too", "20240310/#3/100/#2", 4},
};

class OlderNumberTaken : public ReceiptDb<DbCaseTest<TakenNumberCase>>
{
};

} // namespace

// A number another receipt holds is not overwritten: the receipt takes the
// next number and both copies of the sheet show it.
TEST_P(OlderNumberTaken, NextNumberWrittenBack)
{
    insertEach("INSERT INTO ip_yshead (ymd_t, no_i, chartno_t, col_i) VALUES (?, ?, ?, ?)", row().stored);
    AdoEngine().Close_Db();
    const QStringList before = olderHeads();
    StoredOlderSheet sheet;
    ASSERT_TRUE(orv::ward::IpYs_Save(sheet.s).ok);
    const QString number = QStringLiteral("2024-03-10-%1").arg(row().expected, 5, 10, QLatin1Char('0'));
    EXPECT_EQ(sheet.s.text(5, 3), number);
    EXPECT_EQ(sheet.s.text(5, 9), number);
    EXPECT_EQ(rowsOf(Sql("SELECT chartno_t, col_i FROM ip_yshead WHERE ymd_t = '20240310' AND no_i = ?",
                         {row().expected})),
              QStringList{QStringLiteral("100|3")});
    EXPECT_EQ(rowsOf(Sql("SELECT DISTINCT no_i FROM ip_yslist")), QStringList{QString::number(row().expected)});
    for (const QString &h : before) {
        if (!h.startsWith(QStringLiteral("20240310|3|100|"))) {
            EXPECT_TRUE(olderHeads().contains(h)) << qPrintable(h) << " kept";
        }
    }
}

ORV_DB_CASE_TEST_SUITE(OlderNumberTaken, kTakenNumberCases);

namespace {

using ReceiptLists = ReceiptDb<DbTest>;

QStringList receiptListRows(const SpreadModel &list)
{
    QStringList out;
    for (int r = 1; r <= list.MaxRows(); ++r) {
        QStringList cols;
        for (int c = 1; c <= list.MaxCols(); ++c)
            cols << list.text(r, c);
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

// The older list: the newest 100, of one chart when asked, date descending,
// chart and stay ascending.
TEST_P(ReceiptLists, OlderListNewestHundredAndOfOnePatient)
{
    insertEach("INSERT INTO ip_yshead (ymd_t, no_i, chartno_t, name_t, col_i, price_s_tot_s, price_s_ys_s)"
               " VALUES (?, ?, ?, ?, ?, ?, ?)",
               "20240310/#2/200/B/#1/#1000/#900;20240310/#1/100/A/#2/#500/#500;20240310/#3/100/A/#1/#70/#70;"
               "20240311/#1/300/C/#1/#0/#0");
    for (int i = 1; i <= 100; ++i)
        exec(Sql("INSERT INTO ip_yshead (ymd_t, no_i, chartno_t, col_i) VALUES ('20240101', ?, '900', 1)", {i}));
    AdoEngine().Close_Db();
    SpreadModel list;
    orv::ward::setUpOlderReceiptList(list);
    ASSERT_TRUE(orv::ward::IpYsList_Load(list, QString()).ok);
    EXPECT_EQ(list.MaxRows(), 100);
    EXPECT_EQ(receiptListRows(list).mid(0, 4), (QStringList{QStringLiteral("20240311|00001|C|1|0|0|300"),
                                                     QStringLiteral("20240310|00003|A|1|70|70|100"),
                                                     QStringLiteral("20240310|00001|A|2|500|500|100"),
                                                     QStringLiteral("20240310|00002|B|1|1000|900|200")}));
    ASSERT_TRUE(orv::ward::IpYsList_Load(list, QStringLiteral(" 100 ")).ok);
    EXPECT_EQ(receiptListRows(list), (QStringList{QStringLiteral("20240310|00003|A|1|70|70|100"),
                                           QStringLiteral("20240310|00001|A|2|500|500|100")}));
    EXPECT_EQ(list.text(0, 6), u("영 수 액"));
}

// The current list: inpatient receipts with a name within the dates, of one
// chart when asked.
TEST_P(ReceiptLists, CurrentListFilters)
{
    insertEach("INSERT INTO ys_head (ymd_t, ysno_s, chartno_t, kwa_i, ipwe_i, nm_t, hecha_i, print_i, price_tot_s)"
               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
               "20240310/#1/200/#1/#2/B/#1/#1/#5000;"   // listed
               "20240310/#2/100/#1/#2/A/#2/#0/#300;"    // listed
               "20240310/#3/100/#1/#2/A/#1/#0/#100;"    // listed first of chart 100
               "20240310/#4/100/#1/#1/A/#1/#0/#100;"    // outpatient
               "20240310/#5/400/#1/#2//#1/#0/#0;"       // reserved number, no name
               "20240309/#1/100/#1/#2/A/#1/#0/#100;"    // before the dates
               "20240312/#1/100/#3/#2/A/#1/#0/#700");   // listed, newest
    AdoEngine().Close_Db();
    SpreadModel list;
    orv::ward::setUpLedgerReceiptList(list);
    orv::ward::LedgerListFilter f{QDate(2024, 3, 10), QDate(2024, 3, 12), QString()};
    ASSERT_TRUE(orv::ward::IpYsList_New_Load(list, f).ok);
    EXPECT_EQ(receiptListRows(list), (QStringList{QStringLiteral("20240312|00001|A|1|0|0|0|0|700|0|0|0|100|3"),
                                           QStringLiteral("20240310|00003|A|1|0|0|0|0|100|0|0|0|100|1"),
                                           QStringLiteral("20240310|00002|A|2|0|0|0|0|300|0|0|0|100|1"),
                                           QStringLiteral("20240310|00001|B|1|0|1|0|0|5000|0|0|0|200|1")}));
    f.chartNo = QStringLiteral("200");
    ASSERT_TRUE(orv::ward::IpYsList_New_Load(list, f).ok);
    EXPECT_EQ(list.MaxRows(), 1);
    EXPECT_EQ(list.text(0, 14), u("진료과"));
}

ORV_DB_TEST_SUITE(ReceiptLists);

namespace {

struct LedgerDeleteCase {
    const char *name;
    bool afterSunap;
    bool bankList;
    bool breakPayments; // list_append dropped: the delete fails
    bool visitLeft;
    bool paymentLeft;
    bool receiptLeft;
};

const LedgerDeleteCase kLedgerDeletes[] = {
    {"settings_off_the_receipt_only", false, false, false, true, true, false},
    {"after_payment_the_visit_row_too", true, false, false, false, true, false},
    {"with_passbook_the_payment_row_too", true, true, false, false, false, false},
    {"a_failure_deletes_nothing", true, true, true, true, true, true},
};

class LedgerDelete : public ReceiptDb<DbCaseTest<LedgerDeleteCase>>
{
protected:
    void SetUp() override
    {
        ReceiptDb<DbCaseTest<LedgerDeleteCase>>::SetUp();
        if (IsSkipped())
            return;
        for (const char *ymd : {"20240310", "20240311"}) {
            exec(Sql("INSERT INTO ys_head (ymd_t, ysno_s, chartno_t, kwa_i, ipwe_i, nm_t) VALUES (?, 4, '100', 1, 2, 'A')",
                     {QLatin1String(ymd)}));
            exec(Sql("INSERT INTO ys_list (ymd_t, ysno_s, chartno_t, kwa_i, ipwe_i, row_i, col_i, text_t)"
                     " VALUES (?, 4, '100', 1, 2, 6, 2, '100')",
                     {QLatin1String(ymd)}));
            exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i) VALUES ('100', ?, 1, 3)", {QLatin1String(ymd)}));
            exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i) VALUES ('100', ?, 1, 2, 1)",
                     {QLatin1String(ymd)}));
        }
        if (row().breakPayments)
            exec(Sql("DROP TABLE list_append"));
        AdoEngine().Close_Db();
    }
    int count(const char *table)
    {
        return rowsOf(Sql(QStringLiteral("SELECT chartno_t FROM %1 WHERE ymd_t = '20240310'").arg(QLatin1String(table))))
            .size();
    }
};

} // namespace

// The receipt of a current-list row goes with its cells and, by the
// settings, the stay's visit and payment rows of that day, all or nothing;
// the other day's receipt stays.
TEST_P(LedgerDelete, ByTheSettingsInOneTransaction)
{
    SpreadModel list;
    orv::ward::setUpLedgerReceiptList(list);
    ASSERT_TRUE(orv::ward::IpYsList_New_Load(list, {QDate(2024, 3, 10), QDate(2024, 3, 10), QString()}).ok);
    ASSERT_EQ(list.MaxRows(), 1);
    const Verdict v = orv::ward::deleteLedgerListReceipt(list, 1, {row().afterSunap, row().bankList});
    EXPECT_EQ(v.ok, !row().breakPayments);
    EXPECT_EQ(v.text.isEmpty(), !row().breakPayments);
    EXPECT_EQ(count("ys_head"), row().receiptLeft ? 1 : 0);
    EXPECT_EQ(count("ys_list"), row().receiptLeft ? 1 : 0);
    EXPECT_EQ(count("list"), row().visitLeft ? 1 : 0);
    if (!row().breakPayments) {
        EXPECT_EQ(count("list_append"), row().paymentLeft ? 1 : 0);
    }
    EXPECT_EQ(rowsOf(Sql("SELECT ymd_t FROM ys_head WHERE ymd_t = '20240311'")).size(), 1);
}

ORV_DB_CASE_TEST_SUITE(LedgerDelete, kLedgerDeletes);

namespace {

using SheetDelete = ReceiptDb<DbTest>;

} // namespace

// The sheet's delete finds the receipt by its number cell: the ledger's by
// (8, 7) "YYYYMMDD-NNNNN", leaving the stay's rows; the older store's by
// (5, 3); an incomplete sheet deletes nothing.
TEST_P(SheetDelete, FindsTheReceiptByTheNumberCell)
{
    insertEach("INSERT INTO ys_head (ymd_t, ysno_s, chartno_t, kwa_i, ipwe_i, nm_t) VALUES (?, ?, ?, ?, ?, ?)",
               "20240310/#4/100/#1/#2/A;20240310/#5/100/#1/#2/A");
    insertEach("INSERT INTO ys_list (ymd_t, ysno_s, chartno_t, kwa_i, ipwe_i, row_i, col_i) VALUES (?, ?, ?, ?, ?, ?, ?)",
               "20240310/#4/100/#1/#2/#6/#2;20240310/#5/100/#1/#2/#6/#2");
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i) VALUES ('100', '20240310', 1, 3)"));
    AdoEngine().Close_Db();
    SpreadModel current(45, 15);
    orv::ward::setUpCurrentSheet(current, 0);
    current.setText(8, 7, QStringLiteral("20240310-00004"));
    EXPECT_FALSE(orv::ward::deleteLedgerSheetReceipt(current).ok) << "no chart number";
    current.setText(6, 2, QStringLiteral("100"));
    ASSERT_TRUE(orv::ward::deleteLedgerSheetReceipt(current).ok);
    EXPECT_EQ(rowsOf(Sql("SELECT ysno_s FROM ys_head")), QStringList{QStringLiteral("5")});
    EXPECT_EQ(rowsOf(Sql("SELECT ysno_s FROM ys_list")), QStringList{QStringLiteral("5")});
    EXPECT_EQ(rowsOf(Sql("SELECT ipwe_i FROM list")), QStringList{QStringLiteral("3")});

    StoredOlderSheet a, b(QStringLiteral("2024-03-10-00004"), QStringLiteral("200"));
    ASSERT_TRUE(orv::ward::IpYs_Save(a.s).ok);
    ASSERT_TRUE(orv::ward::IpYs_Save(b.s).ok);
    ASSERT_TRUE(orv::ward::deleteOlderSheetReceipt(a.s).ok);
    EXPECT_EQ(rowsOf(Sql("SELECT no_i FROM ip_yshead")), QStringList{QStringLiteral("4")});
    EXPECT_EQ(rowsOf(Sql("SELECT DISTINCT no_i FROM ip_yslist")), QStringList{QStringLiteral("4")});
}

ORV_DB_TEST_SUITE(SheetDelete);

namespace {

// A receipt delete after the list or sheet was read and another
// workstation changed the receipts: the receipt went, or its date and
// number now hold another patient's receipt.
struct GoneReceiptCase {
    const char *name;
    const char *elsewhere; // ";"-separated statements run by another workstation
    std::function<Verdict(const SpreadModel &older, const SpreadModel &current)> remove;
    const char *left; // the rows stored afterwards, "table:ymd/number/chart;..." (list: ymd/ipwe_i/chart)
};

// Chart 100's older receipt 2024-03-10 number 3 (stay 3) and its ledger
// receipt 2024-03-10 number 4 with the stay's visit and payment rows.
constexpr auto kOlderTaken = "DELETE FROM ip_yshead;DELETE FROM ip_yslist;"
                             "INSERT INTO ip_yshead (ymd_t, no_i, chartno_t, col_i) VALUES ('20240310', 3, '200', 1);"
                             "INSERT INTO ip_yslist (ymd_t, no_i, colys_i, rowys_i, nameys_t, price_s)"
                             " VALUES ('20240310', 3, 3, 8, '200', 0)";
constexpr auto kLedgerTaken = "DELETE FROM ys_head;DELETE FROM ys_list;"
                              "INSERT INTO ys_head (ymd_t, ysno_s, chartno_t, kwa_i, ipwe_i, nm_t)"
                              " VALUES ('20240310', 4, '200', 1, 2, 'B');"
                              "INSERT INTO ys_list (ymd_t, ysno_s, chartno_t, kwa_i, ipwe_i, row_i, col_i)"
                              " VALUES ('20240310', 4, '200', 1, 2, 6, 2)";

Verdict removeLedgerListed(const SpreadModel &, const SpreadModel &)
{
    SpreadModel list;
    orv::ward::setUpLedgerReceiptList(list);
    list.setMaxRows(1);
    for (const auto &[col, text] : {std::pair{1, "20240310"}, {2, "00004"}, {13, "100"}, {14, "1"}})
        list.setText(1, col, QLatin1String(text));
    return orv::ward::deleteLedgerListReceipt(list, 1, {true, true});
}

Verdict removeOlderListed(const SpreadModel &, const SpreadModel &)
{
    SpreadModel list;
    orv::ward::setUpOlderReceiptList(list);
    list.setMaxRows(1);
    for (const auto &[col, text] : {std::pair{1, "20240310"}, {2, "00003"}, {4, "3"}, {7, "100"}})
        list.setText(1, col, QLatin1String(text));
    return orv::ward::deleteOlderListReceipt(list, 1);
}

const GoneReceiptCase kGoneReceipts[] = {
    {"older_list_row_number_now_another_patients", kOlderTaken, removeOlderListed,
     "ip_yshead:20240310/3/200;ys_head:20240310/4/100;list:20240310/3/100;list_append:20240310/1/100"},
    {"older_sheet_number_now_another_patients", kOlderTaken,
     [](const SpreadModel &older, const SpreadModel &) { return orv::ward::deleteOlderSheetReceipt(older); },
     "ip_yshead:20240310/3/200;ys_head:20240310/4/100;list:20240310/3/100;list_append:20240310/1/100"},
    {"older_list_row_receipt_gone", "DELETE FROM ip_yshead;DELETE FROM ip_yslist", removeOlderListed,
     "ys_head:20240310/4/100;list:20240310/3/100;list_append:20240310/1/100"},
    {"ledger_sheet_number_now_another_patients", kLedgerTaken,
     [](const SpreadModel &, const SpreadModel &current) { return orv::ward::deleteLedgerSheetReceipt(current); },
     "ip_yshead:20240310/3/100;ys_head:20240310/4/200;list:20240310/3/100;list_append:20240310/1/100"},
    {"ledger_list_row_receipt_gone_keeps_the_stays_rows", "DELETE FROM ys_head;DELETE FROM ys_list",
     removeLedgerListed, "ip_yshead:20240310/3/100;list:20240310/3/100;list_append:20240310/1/100"},
};

class GoneReceipts : public ReceiptDb<DbCaseTest<GoneReceiptCase>>
{
protected:
    QStringList left()
    {
        QStringList out;
        const std::pair<const char *, const char *> reads[] = {
            {"ip_yshead", "SELECT ymd_t, no_i, chartno_t FROM ip_yshead"},
            {"ys_head", "SELECT ymd_t, ysno_s, chartno_t FROM ys_head"},
            {"list", "SELECT ymd_t, ipwe_i, chartno_t FROM list"},
            {"list_append", "SELECT ymd_t, no_i, chartno_t FROM list_append"}};
        for (const auto &[table, read] : reads)
            for (const QString &r : rowsOf(Sql(QLatin1String(read))))
                out << QLatin1String(table) + u':' + QString(r).replace(u'|', u'/');
        return out;
    }
};

} // namespace

// The list row or sheet was read with chart 100's receipts; then the
// receipt went elsewhere, or its date and number were given to chart 200's
// receipt. The delete finds chart 100's receipt by its number and whose it
// is, or refuses with the one box that the receipts changed and the list is
// read again: it never deletes chart 200's receipt, nor the stay's visit
// and payment rows of a receipt that is gone.
TEST_P(GoneReceipts, RefusedAndAnotherPatientsReceiptKept)
{
    StoredOlderSheet older;
    ASSERT_TRUE(orv::ward::IpYs_Save(older.s).ok);
    insertEach("INSERT INTO ys_head (ymd_t, ysno_s, chartno_t, kwa_i, ipwe_i, nm_t) VALUES (?, ?, ?, ?, ?, ?)",
               "20240310/#4/100/#1/#2/A");
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i) VALUES ('100', '20240310', 1, 3)"));
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i) VALUES ('100', '20240310', 1, 2, 1)"));
    AdoEngine().Close_Db();
    SpreadModel current(45, 15);
    orv::ward::setUpCurrentSheet(current, 0);
    current.setText(8, 7, QStringLiteral("20240310-00004"));
    current.setText(6, 2, QStringLiteral("100"));
    QList<Sql> elsewhere;
    for (const QString &q : QString::fromLatin1(row().elsewhere).split(u';'))
        elsewhere << Sql(q);
    orvtest::execElsewhere(db, elsewhere);

    const Verdict v = row().remove(older.s, current);

    EXPECT_EQ(v, orv::app::linesChangedElsewhere(u("영수증이")));
    EXPECT_EQ(v.text, u("이 화면에 불러온 뒤 다른 곳에서 영수증이 바뀌었습니다.\r\n\r\n"
                        "입력한 내용은 저장하지 않았습니다. 목록을 다시 불러옵니다."));
    EXPECT_EQ(left(), QString::fromLatin1(row().left).split(u';'));
}

ORV_DB_CASE_TEST_SUITE(GoneReceipts, kGoneReceipts);
