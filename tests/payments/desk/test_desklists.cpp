/*
 * Covers the cash desk's visit list and its day list of payments. The first part needs no
 * database: bankLineChanged takes a typed cell, recomputes the related amounts in the line it is
 * given and returns the columns to store. The database part passes such results to storeBankLine,
 * ticks the confirmation boxes and corrects visit cells, reading the rows back after each step.
 * The last part deletes the addressed row on another connection just before a write and expects
 * the write to be refused with the stored rows unchanged.
 */
#include "payments/support/deskdb.h"

#include "app/db/storedstamp.h"
#include "payments/desk/desklists.h"
#include "payments/desk/passbook.h"
#include "support/verdict.h"

#include <functional>

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

// A typed cell and the line it must leave. Column 10 with P 9000 and K 3000 gives H 6000; column
// 12 with P 12000 and H 2000 gives K 10000. Column 13 with A 12000 and O 3000 gives P 9000, and H
// becomes 4000 beside K 5000. Results below zero stop at 0: O 15000 against A 12000 leaves P, K
// and H at 0.
struct BankLineCase {
    const char *name;
    // In the amount cases the edited field already holds the typed value, so these cases test the
    // recomputing; BankLineTypedAmounts tests text that differs from the field.
    BankLine before;
    int col;
    const char *text;
    BankLine after;
    // Compared in order. Related amounts are written together even where one of them did not
    // change, and an unhandled column gives an empty list.
    QStringList columns;
};

// A P K H O M N R RK RH
const BankLineCase kBankLines[] = {
    {"paid_zero_clears_parts", {10000, 0, 3000, 4000, 0, 0, 0, 0, 0, 0}, 10, "0",
     {10000, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {"Price_S_SuNapHan_S", "Price_S_SuNapHan_CD_S", "Price_S_SuNapHan_CH_S"}},
    {"paid_moves_cash", {10000, 9000, 3000, 0, 0, 0, 0, 0, 0, 0}, 10, "9000",
     {10000, 9000, 3000, 6000, 0, 0, 0, 0, 0, 0}, {"Price_S_SuNapHan_S", "Price_S_SuNapHan_CD_S", "Price_S_SuNapHan_CH_S"}},
    {"card_with_paid_zero_sums_parts", {10000, 0, 3000, 4000, 0, 0, 0, 0, 0, 0}, 11, "3000",
     {10000, 7000, 3000, 4000, 0, 0, 0, 0, 0, 0}, {"Price_S_SuNapHan_S", "Price_S_SuNapHan_CD_S", "Price_S_SuNapHan_CH_S"}},
    {"card_above_paid_leaves_cash_zero", {12000, 12000, 15000, 12000, 0, 0, 0, 0, 0, 0}, 11, "15000",
     {12000, 12000, 15000, 0, 0, 0, 0, 0, 0, 0}, {"Price_S_SuNapHan_S", "Price_S_SuNapHan_CD_S", "Price_S_SuNapHan_CH_S"}},
    {"cash_moves_card", {12000, 12000, 0, 2000, 0, 0, 0, 0, 0, 0}, 12, "2000",
     {12000, 12000, 10000, 2000, 0, 0, 0, 0, 0, 0}, {"Price_S_SuNapHan_S", "Price_S_SuNapHan_CD_S", "Price_S_SuNapHan_CH_S"}},
    {"outstanding_gives_paid", {12000, 12000, 5000, 7000, 3000, 0, 0, 0, 0, 0}, 13, "3000",
     {12000, 9000, 5000, 4000, 3000, 0, 0, 0, 0, 0},
     {"Price_S_SuNapHan_S", "Price_S_SuNapHan_CD_S", "Price_S_SuNapHan_CH_S", "Price_S_MiSu_S"}},
    {"outstanding_above_collect_zeroes_paid", {12000, 12000, 5000, 7000, 15000, 0, 0, 0, 0, 0}, 13, "15000",
     {12000, 0, 0, 0, 15000, 0, 0, 0, 0, 0},
     {"Price_S_SuNapHan_S", "Price_S_SuNapHan_CD_S", "Price_S_SuNapHan_CH_S", "Price_S_MiSu_S"}},
    {"received_parts_sum", {0, 0, 0, 0, 0, 2000, 500, 0, 0, 0}, 15, "500", {0, 0, 0, 0, 0, 2000, 500, 0, 0, 0},
     {"Price_S_MiSuIp_S", "Price_S_MiSuIp_CD_S", "Price_S_MiSuIp_CH_S"}},
    {"refund_card_with_refund_zero", {0, 0, 0, 0, 0, 0, 0, 0, 1000, 4000}, 30, "1000",
     {0, 0, 0, 0, 0, 0, 0, 5000, 1000, 4000}, {"Price_S_HanBul_S", "Price_S_HanBul_CD_S", "Price_S_HanBul_CH_S"}},
    {"other_column_writes_nothing", {12000, 12000, 0, 0, 0, 0, 0, 0, 0, 0}, 5, "x",
     {12000, 12000, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
};

class BankLineChanges : public ::testing::TestWithParam<BankLineCase> {};

// Exact comparison is enough because the cases use whole amounts. A new amount field in BankLine
// must be added here, or an unexpected change to it would go unnoticed.
bool sameLine(const BankLine &a, const BankLine &b)
{
    return a.A == b.A && a.P == b.P && a.K == b.K && a.H == b.H && a.O == b.O && a.M == b.M && a.N == b.N &&
           a.R == b.R && a.RK == b.RK && a.RH == b.RH;
}

} // namespace

TEST_P(BankLineChanges, ByColumn)
{
    // A copy, because bankLineChanged alters the line in place while the case itself must stay as
    // it is.
    BankLine line = GetParam().before;
    const BankLineWrite w = bankLineChanged(line, GetParam().col, u(GetParam().text));
    EXPECT_TRUE(sameLine(line, GetParam().after)) << "P " << line.P << " K " << line.K << " H " << line.H << " R "
                                                  << line.R;
    EXPECT_EQ(w.columns, GetParam().columns);
}

INSTANTIATE_TEST_SUITE_P(Passbook, BankLineChanges, ::testing::ValuesIn(kBankLines), orvtest::caseName);

TEST(BankLineTexts, MemoNamesAndCardNames)
{
    BankLine line;
    // Text columns store a single column, with the value at the same position in values as its
    // name has in columns.
    const BankLineWrite memo = bankLineChanged(line, 23, u("메모"));
    EXPECT_EQ(memo.columns, QStringList{QStringLiteral("Memo_T")});
    EXPECT_EQ(memo.values, QVariantList{u("메모")});
    EXPECT_EQ(bankLineChanged(line, 27, u("김의사")).columns, QStringList{QStringLiteral("Nm_Dr_T")});
    EXPECT_EQ(bankLineChanged(line, 28, u("김수납")).columns, QStringList{QStringLiteral("Nm_SuNap_T")});
    EXPECT_EQ(bankLineChanged(line, 34, u("신한카드")).columns, QStringList{QStringLiteral("CardNm_HanBul_CD_T")});
}

// A typed amount column takes its amount from the text as the rule of typed
// numbers reads it; one the rule refuses is told and changes nothing.
TEST(BankLineTypedAmounts, ReadOrRefused)
{
    BankLine line{12000, 0, 3000, 0, 0, 0, 0, 0, 0, 0};
    // Full-width digits and a full-width comma are read like plain ones, so K goes from 3000 to
    // 5000. P was 0 and H is 0, so P becomes 5000 + 0.
    const BankLineWrite card = bankLineChanged(line, 11, u("５,０００"));
    EXPECT_TRUE(card.refusal.ok);
    EXPECT_EQ(line.K, 5000.0);
    EXPECT_EQ(line.P, 5000.0) << "paid 0 becomes the card and cash amounts added";
    // Taken after the accepted edit, so the comparison below shows that the refused text left K
    // and P at 5000.
    const BankLine before = line;
    const BankLineWrite refused = bankLineChanged(line, 11, QStringLiteral("1e999"));
    EXPECT_TRUE(refused.refusal.text.startsWith(u("카드수납금액에는"))) << refused.refusal.text.toStdString();
    EXPECT_TRUE(refused.columns.isEmpty());
    EXPECT_TRUE(sameLine(line, before));
    // The sign is allowed by column: 13 takes -500, while 14 refuses the same text.
    EXPECT_TRUE(bankLineChanged(line, 13, QStringLiteral("-500")).refusal.ok) << "the outstanding has a sign";
    EXPECT_EQ(line.O, -500.0);
    EXPECT_FALSE(bankLineChanged(line, 14, QStringLiteral("-500")).refusal.ok);
}

TEST(CashDeskNotice, OutstandingBalanceText)
{
    EXPECT_EQ(outstandingNotice(u("홍길동"), 15000), u("환자 '홍길동'가 미수금이 있습니다.(15,000원)"));
}

namespace {
using CashDeskList = orvtest::DeskDb<DbTest>;

// Must match the chart, date, department and ipwe_i of the rows the tests insert; the writes find
// their row by these four values.
const VisitKey kVisit{QStringLiteral("7"), QStringLiteral("20050615"), 1, 1};
} // namespace

// The confirmation records the user on the visit row only.
TEST_P(CashDeskList, ConfirmationStampsTheNurseOnly)
{
    // The name and time are filled in beforehand so that a confirmation that overwrote them would
    // show.
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_sunap_t, timesunap_t) VALUES"
             " ('7', '20050615', 1, 1, 'lee', '08:00:00')"));
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i) VALUES ('7', '20050615', 1, 1, 1)"));
    EXPECT_EQ(confirmVisitPayment(kVisit, true), Verdict::done());
    // The statement runs anew at each use, so the later checks read the row as it stands then.
    const Sql visit("SELECT * FROM list WHERE chartno_t = '7'");
    EXPECT_EQ(one(visit, "sw_sunap_i"), QStringLiteral("1"));
    EXPECT_EQ(one(visit, "nm_nurse_t"), u("김수납"));
    EXPECT_EQ(one(visit, "nm_sunap_t"), QStringLiteral("lee"));
    EXPECT_EQ(one(visit, "timesunap_t"), QStringLiteral("08:00:00"));
    // The payment row of the same visit keeps its own mark; confirmBankLine is the call that sets
    // both.
    EXPECT_EQ(one(Sql("SELECT sw_sunap_i FROM list_append"), "sw_sunap_i"), QStringLiteral("0"));
    EXPECT_EQ(confirmVisitPayment(kVisit, false), Verdict::done());
    EXPECT_EQ(one(visit, "sw_sunap_i"), QStringLiteral("0"));
    // With this right at 1 the write is refused, and the mark stays at the 0 stored just before.
    Pass().Pass_Jubsu_I = 1;
    EXPECT_EQ(confirmVisitPayment(kVisit, true), orvtest::deskRefusal());
    EXPECT_EQ(one(visit, "sw_sunap_i"), QStringLiteral("0"));
}

TEST_P(CashDeskList, CorrectionsByColumn)
{
    // The department 2 row differs from kVisit in its department alone. It must still hold 0 at
    // the end, which shows that the corrections reach just the addressed visit.
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, price_s_sunapii_s, price_s_misu_s) VALUES"
             " ('7', '20050615', 1, 1, 500, 700), ('7', '20050615', 2, 1, 0, 0)"));
    const Sql visit("SELECT * FROM list WHERE chartno_t = '7' AND kwa_i = 1");
    // The thousands separator is dropped before storing, so 12,000 is stored as 12000.
    EXPECT_EQ(correctCashDeskCell(kVisit, 5, QStringLiteral("12,000")).verdict, Verdict::done());
    EXPECT_EQ(one(visit, "price_s_sunapii_s").toDouble(), 12000.0);
    EXPECT_EQ(correctCashDeskCell(kVisit, 7, QString()).verdict, Verdict::done());
    EXPECT_EQ(one(visit, "price_s_misu_s").toDouble(), 0.0) << "an emptied cell stores 0";
    EXPECT_EQ(correctCashDeskCell(kVisit, 8, QStringLiteral("300")).verdict, Verdict::done());
    EXPECT_EQ(one(visit, "price_s_misuip_s").toDouble(), 300.0);
    EXPECT_EQ(correctCashDeskCell(kVisit, 15, QStringLiteral("400")).verdict, Verdict::done());
    EXPECT_EQ(one(visit, "price_s_misuipcd_s").toDouble(), 400.0);
    // The quotes must arrive in the column as typed, so the name cannot simply be pasted into the
    // statement text.
    EXPECT_EQ(correctCashDeskCell(kVisit, 16, u("비씨카드 'x'")).verdict, Verdict::done());
    EXPECT_EQ(one(visit, "cardname_t"), u("비씨카드 'x'"));
    // The exponent form is refused although it is a number; this column takes whole numbers from 0
    // to 999,999,999, and the refusal repeats the text as typed.
    const CellCorrection typedRefusal = correctCashDeskCell(kVisit, 8, QStringLiteral("3e2"));
    EXPECT_TRUE(typedRefusal.typedRefused);
    const Verdict refused = typedRefusal.verdict;
    EXPECT_EQ(refused.text, u("당일미수입에는 0부터 999,999,999까지의 정수를 입력하세요.\n입력한 값: 3e2"));
    EXPECT_EQ(one(visit, "price_s_misuip_s").toDouble(), 300.0) << "a refusal stores nothing";
    EXPECT_EQ(correctCashDeskCell(kVisit, 7, QStringLiteral("-1,500")).verdict, Verdict::done()) << "what is left unpaid has a sign";
    EXPECT_EQ(one(visit, "price_s_misu_s").toDouble(), -1500.0);
    // Column 6 answers done without storing anything, so the caller sees no refusal, and column
    // 5's amount stays at 12000.
    EXPECT_EQ(correctCashDeskCell(kVisit, 6, QStringLiteral("999")).verdict, Verdict::done()) << "cash is computed";
    EXPECT_EQ(one(visit, "price_s_sunapii_s").toDouble(), 12000.0);
    EXPECT_EQ(one(Sql("SELECT price_s_sunapii_s FROM list WHERE kwa_i = 2"), "price_s_sunapii_s").toDouble(), 0.0);
    Pass().Pass_Jubsu_I = 0;
    // Both kinds of refusal carry a verdict; typedRefused tells them apart. It is true when the
    // text itself was refused and false when the user's right was.
    const CellCorrection rightRefusal = correctCashDeskCell(kVisit, 5, QStringLiteral("1"));
    EXPECT_EQ(rightRefusal.verdict, orvtest::deskRefusal());
    EXPECT_FALSE(rightRefusal.typedRefused) << "the cell is not left as typed";
    EXPECT_EQ(one(visit, "price_s_sunapii_s").toDouble(), 12000.0);
}

// The day list's box stamps the user and time on the row and the visit,
// set or cleared; the line's changes store the computed amounts.
TEST_P(CashDeskList, DayListBoxAndAmounts)
{
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i) VALUES ('7', '20050615', 1, 1)"));
    // Two payments of one visit. The key below addresses number 2, and number 1 must stay unmarked
    // throughout.
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i) VALUES ('7', '20050615', 1, 1, 1),"
             " ('7', '20050615', 1, 1, 2)"));
    const PassbookKey key{QStringLiteral("7"), QStringLiteral("20050615"), 1, 1, 2};
    // Clearing a box that is already clear still stamps, so the name and time below can come from
    // nothing but this call.
    EXPECT_EQ(confirmBankLine(key, false), Verdict::done());
    const Sql row("SELECT * FROM list_append WHERE no_i = 2");
    EXPECT_EQ(one(row, "nm_sunap_t"), u("김수납"));
    EXPECT_EQ(one(row, "timesunap_t"), QStringLiteral("09:30:00"));
    EXPECT_EQ(one(Sql("SELECT nm_sunap_t FROM list"), "nm_sunap_t"), u("김수납"));
    EXPECT_EQ(confirmBankLine(key, true), Verdict::done());
    EXPECT_EQ(one(row, "sw_sunap_i"), QStringLiteral("1"));
    EXPECT_EQ(one(Sql("SELECT sw_sunap_i FROM list"), "sw_sunap_i"), QStringLiteral("1"));
    EXPECT_EQ(one(Sql("SELECT sw_sunap_i FROM list_append WHERE no_i = 1"), "sw_sunap_i"), QStringLiteral("0"));

    // P stays 0 while K is 3000 and H is 2000, so typing 3000 into the card column makes P 3000 +
    // 2000 = 5000, the amount expected in price_s_sunaphan_s.
    BankLine line{12000, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    line.K = 3000;
    line.H = 2000;
    EXPECT_EQ(storeBankLine(key, bankLineChanged(line, 11, QStringLiteral("3000"))), Verdict::done());
    EXPECT_EQ(one(row, "price_s_sunaphan_s").toDouble(), 5000.0);
    EXPECT_EQ(one(row, "price_s_sunaphan_cd_s").toDouble(), 3000.0);
    EXPECT_EQ(storeBankLine(key, bankLineChanged(line, 23, u("메모 '따옴표'"))), Verdict::done());
    EXPECT_EQ(one(row, "memo_t"), u("메모 '따옴표'"));
    Pass().Pass_Jubsu_I = 1;
    // bankLineChanged works out the change without regard to the user's right; the refusal comes
    // from storeBankLine, so the memo keeps its earlier text.
    EXPECT_EQ(storeBankLine(key, bankLineChanged(line, 23, u("x"))), orvtest::deskRefusal());
    EXPECT_EQ(confirmBankLine(key, false), orvtest::deskRefusal());
    EXPECT_EQ(one(row, "memo_t"), u("메모 '따옴표'"));
    EXPECT_EQ(one(row, "sw_sunap_i"), QStringLiteral("1"));
}

ORV_DB_TEST_SUITE(CashDeskList);

namespace {

// A desk's write to a row its list read, after another workstation deleted
// that row (a chart deleted, a stay's receipt deleted with its payment row).
struct GoneRowCase {
    const char *name;
    const char *gone; // run elsewhere between the read and the write
    // A deferred call, because the table is built before any test has its database and the write
    // must run after the row is gone.
    std::function<Verdict()> write;
};

// Payment 2 of the visit in kVisit, the row that kPaymentGone deletes. The two must name the same
// payment, or the write would find its row.
const PassbookKey kSecondPayment{QStringLiteral("7"), QStringLiteral("20050615"), 1, 1, 2};
// Limited to department 1, so chart 7's department 2 visit remains to show a write that reaches
// too far.
const char *const kVisitGone = "DELETE FROM list WHERE chartno_t = '7' AND kwa_i = 1";
const char *const kPaymentGone = "DELETE FROM list_append WHERE no_i = 2";

const GoneRowCase kGoneRows[] = {
    {"cash_desk_box", kVisitGone, [] { return confirmVisitPayment(kVisit, true); }},
    {"cash_desk_amount", kVisitGone, [] { return correctCashDeskCell(kVisit, 5, QStringLiteral("12,000")).verdict; }},
    {"cash_desk_card_name", kVisitGone, [] { return correctCashDeskCell(kVisit, 16, u("비씨")).verdict; }},
    {"day_list_box", kPaymentGone, [] { return confirmBankLine(kSecondPayment, true); }},
    {"day_list_amount", kPaymentGone,
     [] {
         // The amounts are worked out without the database, so bankLineChanged succeeds as usual
         // and storeBankLine is the one to find that the row is gone.
         BankLine line{12000, 0, 0, 0, 0, 0, 0, 0, 0, 0};
         return storeBankLine(kSecondPayment, bankLineChanged(line, 10, QStringLiteral("12000")));
     }},
    {"day_list_memo", kPaymentGone,
     [] {
         BankLine line{};
         return storeBankLine(kSecondPayment, bankLineChanged(line, 23, u("메모")));
     }},
    {"passbook_paid_mark", kPaymentGone, [] { return setPassbookPaid(kSecondPayment, true); }},
    {"passbook_deleted_mark", kPaymentGone, [] { return setPassbookDeleted(kSecondPayment, true); }},
};

// Gives each case a fresh look at the stored rows through stored(), called once before the write
// and once after it, so that the two results can be compared as plain lists.
class GoneRows : public orvtest::DeskDb<DbCaseTest<GoneRowCase>>
{
protected:
    // Every stored visit and payment row, every column.
    QStringList stored()
    {
        QStringList out;
        for (const char *table : {"list", "list_append"}) {
            Class_AdoEngine &e = AdoEngine();
            // The table name is put into the text because a bound parameter can stand for a value
            // but not for a table.
            if (e.Open_Rs_I(Sql(QStringLiteral("SELECT * FROM %1 ORDER BY chartno_t, kwa_i, ipwe_i").arg(QLatin1String(table))))
                == QueryResult::Rows)
                for (; !e.Rs.Eof(); e.Rs.MoveNext()) {
                    // Joining all columns into one string makes a change in any of them, stamps
                    // included, show up in the comparison.
                    QStringList cells;
                    for (int i = 0; i < e.Rs.FieldCount(); ++i)
                        cells << e.Rs.Fields(i).toString();
                    out << cells.join(u'|');
                }
            // Closed whether or not rows were found, since the same engine and its record set
            // serve the next table.
            e.Close_Rs();
        }
        return out;
    }
};

} // namespace

// The desk's list was read with chart 7's visits of departments 1 and 2 and
// the department-1 visit's payments 1 and 2; then the addressed row went
// elsewhere. The write is refused with the one box saying the list changed
// and that it reads it again, and nothing is stored: no other visit or
// payment row, and no second statement of the write (the visit row of a
// payment box).
TEST_P(GoneRows, RefusedAndNothingStored)
{
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i) VALUES ('7', '20050615', 1, 1), ('7', '20050615', 2, 1)"));
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i) VALUES ('7', '20050615', 1, 1, 1),"
             " ('7', '20050615', 1, 1, 2), ('7', '20050615', 2, 1, 1)"));
    // Closes the desk's own connection first, so the delete on the other one does not run beside
    // it.
    AdoEngine().Close_Db();
    orvtest::execElsewhere(db, {Sql(QLatin1String(row().gone))});
    // Read after the delete and before the write, so any difference found later was made by the
    // write.
    const QStringList before = stored();

    const Verdict v = row().write();

    EXPECT_EQ(v, linesChangedElsewhere(u("수납 내역이")));
    // The full wording is spelled out too; comparing with linesChangedElsewhere alone would accept
    // any text that function returned.
    EXPECT_EQ(v.text, u("이 화면에 불러온 뒤 다른 곳에서 수납 내역이 바뀌었습니다.\r\n\r\n"
                        "입력한 내용은 저장하지 않았습니다. 목록을 다시 불러옵니다."));
    EXPECT_EQ(stored(), before);
}

ORV_DB_CASE_TEST_SUITE(GoneRows, kGoneRows);
