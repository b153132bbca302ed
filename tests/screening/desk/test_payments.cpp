/*
 * Exercises the payment ledger of the screening desk: loading a patient's visits into the grid
 * Sp_W_JangBu and writing a typed cell back to the visit's row in the table list. The fixture's
 * TotLabScreen is the shared state, with patient and date already set. A test loads the grid,
 * commits a cell through type(), then reads the table or the grid again. The load has to come
 * first, because a save depends on the line as it was loaded, its date included. Rows 1 to 4 of
 * the grid are fixed and visits begin at row 5.
 */
#include "screening/screeningtest.h"
#include "support/verdict.h"

#include "app/rules/class_w_const.h"
#include "reception/receptionschema.h"
#include "screening/catalogue/totlabscreen.h"
#include "screening/desk/payments.h"

#include <functional>

using namespace orv::app;
using namespace orv::screening;
using orvtest::u;
using screeningtest::rowsOf;

namespace {

// Handed to each load as the current day, so the spare line's date does not depend on the system
// clock.
const QDate kPayToday(2006, 1, 10);

// Patient 100 screened on 5 January 2005 (paid in cash) and on 5 January
// 2006 (150,000 to pay), the latter on screen; today is 10 January 2006.
class ScreeningPayments : public screeningtest::ScreeningDbTest
{
protected:
    // Both schemas are created because the ledger works on visit rows as reception makes them, not
    // on screening tables alone.
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::reception::tables(), orv::screening::tables()};
    }
    void SetUp() override
    {
        ScreeningDbTest::SetUp();
        if (IsSkipped())
            return;
        visit("20050105", 100000, 100000, 100000);
        visit("20060105", 150000, 150000, 0);
        // Splits the total of 150000 into 100000 and 50000, which the load shows in columns 8 and
        // 9.
        exec(Sql("UPDATE list SET price_b_bu_s = 100000, price_s_bi_s = 50000 WHERE ymd_t = '20060105'"));
        screen.Mask_W_In = QStringLiteral("100");
        screen.Panel_W_Inf[0] = u("홍길동");
        screen.Panel_W_Inf[3] = QStringLiteral("26");
        screen.DateCombo_W_YMD = QDate(2006, 1, 5);
    }
    // `total`, `actual` and `cash` go to price_s_tot_s, price_s_sunap_s and price_s_bojung_s.
    // Card, discount and the sum received are not set here, which is why the edit test resets them
    // to 0 itself.
    void visit(const char *ymd, double total, double actual, double cash)
    {
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunjubsu_i, price_s_tot_s, price_s_sunap_s, price_s_bojung_s) "
                 "VALUES ('100', ?, 0, 25, 25, ?, ?, ?)",
                 {ymd, total, actual, cash}));
    }
    // Types `text` into (`row`, `col`) and commits it.
    Verdict type(int row, int col, const QString &text, bool &saved)
    {
        // The text has to be in the cell before the save, which is given only the row and column
        // and takes the amount from the grid. Clerk and time are constants so that the stored row
        // can be compared.
        screen.Sp_W_JangBu.setText(row, col, text);
        return TotLab_SavePayment(screen, row, col, u("수납원"), QStringLiteral("11:00:00"), saved);
    }
    // Order of the fields: date, cash, card, actual amount, discount, sum of cash and card, then
    // bunjubsu_i. The casts make the amounts print as whole numbers whichever database runs the
    // test.
    QStringList visits()
    {
        return rowsOf(Sql("SELECT ymd_t, CAST(price_s_bojung_s AS INTEGER), CAST(price_s_sunapii_s AS INTEGER), "
                          "CAST(price_s_sunap_s AS INTEGER), CAST(price_s_dc_s AS INTEGER), CAST(price_s_sunapedii_s AS INTEGER), "
                          "bunjubsu_i FROM list WHERE chartno_t = '100' ORDER BY ymd_t"));
    }
    QString line(int row, std::initializer_list<int> cols) const
    {
        QStringList out;
        for (int c : cols)
            out << screen.Sp_W_JangBu.text(row, c);
        return out.join(u'|');
    }

    TotLabScreen screen;
};

TEST_P(ScreeningPayments, EveryScreeningDateWithTotalsAndSpareLines)
{
    // The result is the row of today's line. The grid has 4 fixed rows, one per visit and 2 spare
    // lines, the first dated today and the second blank: 4 + 2 + 2 = 8 rows. Column 12 repeats the
    // date of a stored visit and is blank on a spare line.
    EXPECT_EQ(TotLab_LoadPayments(screen, kPayToday), 7) << "the spare line dated today";
    EXPECT_EQ(screen.Sp_W_JangBu.MaxRows(), 8);
    EXPECT_EQ(line(5, {2, 3, 5, 6, 12, 13}), QStringLiteral("2005-01-05|100000|100000|100000|2005-01-05|100000"));
    EXPECT_EQ(line(6, {2, 3, 5, 6, 8, 9, 16}), QStringLiteral("2006-01-05|0|150000|150000|100000|50000|150000"));
    EXPECT_EQ(line(7, {2, 12}), QStringLiteral("2006-01-10|"));
    EXPECT_EQ(line(8, {2}), QString());
    // Row 3 adds up the columns: cash 100000 + 0, actual 100000 + 150000 = 250000. Row 2 derives
    // the unpaid sum from that: 250000 to collect less 100000 received leaves 150000.
    EXPECT_EQ(line(3, {2, 3, 5, 6}), u("소  계|100000|250000|250000"));
    EXPECT_EQ(line(2, {2, 3, 5, 6, 8, 9}), u("총미수금액 :|150000|총수납한금액 :|100000|총실수납금액 :|250000"));
    EXPECT_EQ(screen.Sp_W_JangBu.cell(6, 3).back, WinColor_To_QColor(Class_W_Const::Color_Red));
    EXPECT_EQ(screen.Sp_W_JangBu.text(4, 5), u("실수납(검진비)"));

    // A visit today is that line, blue; another patient has two empty lines.
    visit("20060110", 0, 0, 0);
    // Today's visit takes the place of the dated spare line, so the result is still 7, and two
    // spare lines follow: 4 + 3 + 2 = 9 rows. Patient 999 has no visits, giving 4 + 0 + 2 = 6 rows
    // with today's line at 5. A blank patient number gives 0 and leaves just the fixed rows.
    EXPECT_EQ(TotLab_LoadPayments(screen, kPayToday), 7);
    EXPECT_EQ(screen.Sp_W_JangBu.cell(7, 3).back, WinColor_To_QColor(Class_W_Const::Color_Blue));
    EXPECT_EQ(screen.Sp_W_JangBu.MaxRows(), 9);
    screen.Mask_W_In = QStringLiteral("999");
    EXPECT_EQ(TotLab_LoadPayments(screen, kPayToday), 5);
    EXPECT_EQ(screen.Sp_W_JangBu.MaxRows(), 6);
    EXPECT_EQ(line(5, {2}), QStringLiteral("2006-01-10"));
    EXPECT_EQ(line(2, {3}), QString());
    screen.Mask_W_In = QStringLiteral(" ");
    EXPECT_EQ(TotLab_LoadPayments(screen, kPayToday), 0);
    EXPECT_EQ(screen.Sp_W_JangBu.MaxRows(), 4);
}

// Discount and actual amount move against each other within the total of 150000: a discount of
// 20000 makes the actual amount 130000, and an actual amount of 120000 makes the discount 30000.
// Cash and card leave both alone and add up in the sum received, 50000 + 80000 = 130000. Cash on
// the spare line creates a visit under its date, but an actual amount there is not saved. Refused
// edits in this table carry no message.
TEST_P(ScreeningPayments, EditsReachTheVisitRow)
{
    const QString older = QStringLiteral("20050105|100000|0|100000|0|0|25");
    const struct {
        const char *name;
        std::function<void(TotLabScreen &)> prepare;
        int row, col;
        const char *typed;
        bool saved;
        QStringList expected;
    } cases[] = {
        {"discount", nullptr, 6, kPayDiscount, "20000", true,
         {older, QStringLiteral("20060105|0|0|130000|20000|0|25")}},
        {"actual amount", nullptr, 6, kPayActual, "120000", true,
         {older, QStringLiteral("20060105|0|0|120000|30000|0|25")}},
        {"cash", nullptr, 6, kPayCash, "50000", true, {older, QStringLiteral("20060105|50000|0|150000|0|50000|25")}},
        {"card after cash", [](TotLabScreen &s) { s.Sp_W_JangBu.setText(6, kPayCash, QStringLiteral("50000")); }, 6,
         kPayCard, "80000", true, {older, QStringLiteral("20060105|50000|80000|150000|0|130000|25")}},
        {"spare line dated today", nullptr, 7, kPayCash, "10000", true,
         {older, QStringLiteral("20060105|0|0|150000|0|0|25"), QStringLiteral("20060110|10000|0|0|0|10000|25")}},
        {"a new line's actual amount", nullptr, 7, kPayActual, "10000", false,
         {older, QStringLiteral("20060105|0|0|150000|0|0|25")}},
        {"invalid date", [](TotLabScreen &s) { s.Sp_W_JangBu.setText(7, kPayDate, QStringLiteral("2006-13-40")); }, 7,
         kPayCash, "10000", false, {older, QStringLiteral("20060105|0|0|150000|0|0|25")}},
        {"loaded line with its date changed",
         [](TotLabScreen &s) { s.Sp_W_JangBu.setText(6, kPayDate, QStringLiteral("2006-01-06")); }, 6, kPayCash, "10000",
         false, {older, QStringLiteral("20060105|0|0|150000|0|0|25")}},
        {"no patient loaded", [](TotLabScreen &s) { s.Panel_W_Inf[0].clear(); }, 6, kPayCash, "10000", false,
         {older, QStringLiteral("20060105|0|0|150000|0|0|25")}},
        {"a fixed row", nullptr, 3, kPayCash, "10000", false, {older, QStringLiteral("20060105|0|0|150000|0|0|25")}},
    };
    // Earlier cases write to the table, so each one first removes today's visit and restores the
    // amounts. The load follows the reset, or the grid would still hold the previous case's
    // values.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(Sql("DELETE FROM list WHERE ymd_t = '20060110'"));
        exec(Sql("UPDATE list SET price_s_bojung_s = 0, price_s_sunapii_s = 0, price_s_sunap_s = 150000, price_s_dc_s = 0, "
                 "price_s_sunapedii_s = 0 WHERE ymd_t = '20060105'"));
        exec(Sql("UPDATE list SET price_s_sunapedii_s = 0, price_s_sunapii_s = 0, price_s_dc_s = 0 WHERE ymd_t = '20050105'"));
        screen.Panel_W_Inf[0] = u("홍길동");
        TotLab_LoadPayments(screen, kPayToday);
        // An empty std::function tests false, so a nullptr entry skips this step. The change is
        // made after the load because a load would overwrite it.
        if (c.prepare)
            c.prepare(screen);
        // Starts as true so that a refused edit has to set it to false; an untouched flag would
        // fail the check.
        bool saved = true;
        const Verdict v = type(c.row, c.col, QString::fromUtf8(c.typed), saved);
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(v.text, c.saved ? u("장부를 저장하였습니다.") : QString());
        EXPECT_EQ(visits(), c.expected);
    }
    // Saved with the clerk, the time and the patient; totals follow the reload.
    EXPECT_EQ(rowsOf(Sql("SELECT nm_nurse_t, timejinrou_t, nm_t, age_t, kwa_i, ipwe_i FROM list WHERE ymd_t = '20060105'")),
              QStringList{u("수납원|11:00:00|홍길동|26|0|25")});
    // The last table case saved nothing, so this part starts from the reset amounts.
    bool saved = false;
    TotLab_LoadPayments(screen, kPayToday);
    type(6, kPayCash, QStringLiteral("50000"), saved);
    type(6, kPayCard, QStringLiteral("80000"), saved);
    TotLab_LoadPayments(screen, kPayToday);
    // Received: 100000 cash from 2005 plus 50000 cash and 80000 card from 2006 is 230000, which
    // leaves 20000 of 250000 unpaid. The subtotals below it split this into 150000 cash and 80000
    // card.
    EXPECT_EQ(line(2, {3, 6, 9}), QStringLiteral("20000|230000|250000"));
    EXPECT_EQ(line(3, {3, 4}), QStringLiteral("150000|80000"));
}

// A visit row reception made without a total keeps its actual amount when
// cash is typed on it.
TEST_P(ScreeningPayments, ActualAmountKeptOnARowWithoutTotal)
{
    // With a total of 0 and no discount, deriving the actual amount as total less discount would
    // give 0 and wipe out the 5000 already on the row.
    visit("20060110", 0, 5000, 0);
    TotLab_LoadPayments(screen, kPayToday);
    bool saved = false;
    type(7, kPayCash, QStringLiteral("3000"), saved);
    EXPECT_TRUE(saved);
    EXPECT_EQ(rowsOf(Sql("SELECT CAST(price_s_bojung_s AS INTEGER), CAST(price_s_sunap_s AS INTEGER) FROM list WHERE ymd_t = '20060110'")),
              QStringList{QStringLiteral("3000|5000")});
}

TEST_P(ScreeningPayments, FailedWriteShowsTheErrorAndKeepsTheTyping)
{
    TotLab_LoadPayments(screen, kPayToday);
    // Writes to list are blocked only after SetUp has stored the visits and the grid is loaded, so
    // the failure can come from nothing but the save.
    for (const Sql &q : screeningtest::refuseWrites(isPostgres(), QStringLiteral("list")))
        exec(q);
    bool saved = true;
    const Verdict v = type(6, kPayCash, QStringLiteral("50000"), saved);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(v.text.contains(QStringLiteral("write refused"))) << v.text.toStdString();
    // The typed amount stays in the cell, so the clerk can try again without entering it anew.
    EXPECT_EQ(screen.Sp_W_JangBu.text(6, kPayCash), QStringLiteral("50000"));
}

// Rows up to 4 hold headings and totals, so they have no tip, and neither has the total column on
// a data line.
TEST(ScreeningPaymentTips, DataLinesOnly)
{
    EXPECT_EQ(payCellTip(5, kPayCash), u("현금 수납 또는 선납일 경우 입력합니다."));
    EXPECT_EQ(payCellTip(6, kPayDiscount), u("DC를 입력하면 자동으로 실제수납액이 DC만큼 빼집니다."));
    EXPECT_EQ(payCellTip(4, kPayCash), QString());
    EXPECT_EQ(payCellTip(5, kPayTotal), QString());
}

} // namespace

// An amount the rule of typed numbers refuses is told, naming its column,
// with the cursor on it, and the visit row is left as it was.
TEST_P(ScreeningPayments, TypedAmountsTheRuleRefusesWriteNothing)
{
    TotLab_LoadPayments(screen, kPayToday);
    const QStringList before = visits();
    // 1e308 fits a double and -500 is a well-formed number, so the rule limits the range as well
    // as the form. The grid is not reloaded in between; each value simply overwrites the cell.
    for (const char *typed : {"1e308", "nan", "-500", "abc"}) {
        SCOPED_TRACE(typed);
        bool saved = true;
        const Verdict v = type(6, kPayCash, QString::fromLatin1(typed), saved);
        EXPECT_FALSE(v.ok);
        EXPECT_TRUE(v.text.startsWith(u("수납한금액(현금)에는"))) << v.text.toStdString();
        EXPECT_FALSE(saved);
        EXPECT_EQ(visits(), before);
        EXPECT_EQ(screen.Sp_W_JangBu.activeRow(), 6);
        EXPECT_EQ(screen.Sp_W_JangBu.activeCol(), int(kPayCash));
    }
}

ORV_DB_TEST_SUITE(ScreeningPayments);
