/*
 * Checks the payment history of a visit's date, read from list_append, and the grid of earlier
 * visits, read from list. The tests insert rows, load them into a SpreadModel, tick rows as the
 * clerk would and read the table back. Grid rows 1 to 3 hold totals and the payments start at row
 * 4. A click names its payment by grid row, so the grid has to be loaded before
 * PaymentRowCheckClick is called. Database failures and rows changed elsewhere come back as a
 * Verdict.
 */
#include "billing/support/deskdb.h"
#include "support/cases.h"

#include "app/base/clockservice.h"
#include "app/db/storedstamp.h"
#include "app/grid/spreadmodel.h"
#include "billing/desk/paymenthistory.h"

#include <tuple>

using namespace orv::app;
using namespace orv::billing;
using orvtest::u;

namespace {

class PaymentHistory : public orvtest::DeskDb<DbTest>
{
protected:
    // Inserts one payment row of chart 100. The values are bound by position, so their order has
    // to follow the column list. price_s_bi_s is always a tenth of the total, which lets the tests
    // foresee its sum: totals of 14000 give 1400.
    void payment(const char *ymd, int kwa, int ipwe, int no, int deleted, double tot, double hal, double han,
                 double cash, double card, const char *cardName, double misu, double bTot, double dc)
    {
        exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, delete_i, price_s_tot_s, "
                 "price_s_sunaphal_s, price_s_sunaphan_s, price_s_sunaphan_ch_s, price_s_sunaphan_cd_s, "
                 "cardnm_sunaphan_cd_t, price_s_misu_s, price_b_tot_s, price_s_dc_s, price_s_bi_s, memo_t) "
                 "VALUES ('100', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {QString::fromLatin1(ymd), kwa, ipwe, no, deleted, tot, hal, han, cash, card, QString::fromLatin1(cardName),
                  misu, bTot, dc, tot / 10, u("메모")}));
    }
    // Two departments on the visit date; department 1's outpatient rows 1
    // and 2 (2 deleted), its inpatient row deleted, department 2's row; a
    // row of another date.
    void dayOfPayments()
    {
        payment("20050610", 1, 1, 1, 0, 10000, 8000, 8000, 5000, 3000, "BC", 0, 20000, 500);
        payment("20050610", 1, 1, 2, 1, 11000, 1000, 1000, 1000, 0, "", 0, 21000, 0);
        payment("20050610", 2, 1, 1, 0, 4000, 4000, 4000, 0, 4000, "KB", 0, 6000, 0);
        payment("20050610", 1, 2, 1, 1, 7000, 7000, 0, 0, 0, "", 7000, 9000, 0);
        payment("20050611", 1, 1, 1, 0, 99000, 99000, 0, 0, 0, "", 0, 99000, 0);
        // The engine's connection is closed after the inserts, so the code under test does not
        // start on the one used to prepare the data.
        AdoEngine().Close_Db();
    }
    QStringList gridRow(const SpreadModel &g, int row, std::initializer_list<int> cols)
    {
        QStringList out;
        for (int c : cols)
            out << g.text(row, c);
        return out;
    }
    QStringList deleteStamps()
    {
        // The fixed order gives each payment a known place in the list, and the date keeps the row
        // of 20050611 out.
        return orvtest::rows(Sql("SELECT kwa_i, ipwe_i, no_i, delete_i, delete_nm_t, delete_time_t, delete_ymd_t "
                                 "FROM list_append WHERE ymd_t = '20050610' ORDER BY kwa_i, ipwe_i, no_i"));
    }
};

TEST(PaymentMoneyText, PlainNumbers)
{
    // The form is total(cash/card)-label. An empty label still leaves the dash, and large amounts
    // are written out in full without separators.
    EXPECT_EQ(paymentMoneyText(10000, 5000, 5000, QStringLiteral("K")), QStringLiteral("10000(5000/5000)-K"));
    EXPECT_EQ(paymentMoneyText(0, 0, 0, QString()), QStringLiteral("0(0/0)-"));
    EXPECT_EQ(paymentMoneyText(1234567890, 1234567890, 0, u("총합")), u("1234567890(1234567890/0)-총합"));
    EXPECT_EQ(paymentMoneyText(-500, -500, 0, QString()), QStringLiteral("-500(-500/0)-"));
}

TEST_P(PaymentHistory, RowsOfEveryVisitOfTheDateNewestFirst)
{
    dayOfPayments();
    SpreadModel g;
    paymentHistoryGrid(g);
    // Starts as true so that the false afterwards proves that the load itself clears the flag.
    bool loading = true;
    PaymentHistoryLoad(g, QStringLiteral("100"), QStringLiteral("20050610"), loading);
    EXPECT_FALSE(loading);
    // Three total rows and the four payments of the date; the payment of 20050611 is not among
    // them.
    ASSERT_EQ(g.MaxRows(), 7);
    // Column 1 is the deleted mark, column 2 is 1 for an outpatient row and 0 for an inpatient
    // one, then come the department and the number. Number 2 stands above number 1 of the same
    // visit, and department 2 comes last.
    EXPECT_EQ(gridRow(g, 4, {1, 2, 3, 4, 5, 6, 7}),
              (QStringList{"1", "1", "1", "2", "11000", "1000", "1000(1000/0)-"}));
    EXPECT_EQ(gridRow(g, 5, {1, 2, 3, 4, 7, 13, 14, 15, 20}),
              (QStringList{"0", "1", "1", "1", "8000(5000/3000)-BC", "500", "1000", "20000", u("메모")}));
    EXPECT_EQ(gridRow(g, 6, {1, 2, 3, 4, 8}), (QStringList{"1", "0", "1", "1", "7000"}));
    EXPECT_EQ(gridRow(g, 7, {1, 2, 3, 4, 7}), (QStringList{"0", "1", "2", "1", "4000(0/4000)-KB"}));
}

TEST_P(PaymentHistory, TotalRowsAndTheDaysBill)
{
    dayOfPayments();
    SpreadModel g;
    paymentHistoryGrid(g);
    bool loading = false;
    PaymentHistoryLoad(g, QStringLiteral("100"), QStringLiteral("20050610"), loading);
    // Row 1 sums all payments, row 2 those not deleted and row 3 the deleted ones, so row 1 is the
    // sum of the other two. In column 6 that is 8000 + 4000 = 12000 and 1000 + 7000 = 8000,
    // together 20000. In column 7 the cash is 5000 + 1000 = 6000 and the card 3000 + 4000 = 7000.
    EXPECT_EQ(gridRow(g, 1, {6, 7, 8, 13}), (QStringList{"20000", u("13000(6000/7000)-총합"), "7000", "500"}));
    EXPECT_EQ(gridRow(g, 2, {6, 7, 8, 13}), (QStringList{"12000", u("12000(5000/7000)-삭제제외"), "0", "500"}));
    EXPECT_EQ(gridRow(g, 3, {6, 7, 8, 13}), (QStringList{"8000", u("1000(1000/0)-삭제만"), "7000", "0"}));
    EXPECT_EQ(gridRow(g, 1, {9, 10, 11}), (QStringList{u("0(0/0)-총합"), u("0(0/0)-총합"), u("0(0/0)-총합")}));
    // Department 1 outpatient: row 1 (row 2 is deleted); department 1
    // inpatient: every row deleted, nothing; department 2: its row.
    EXPECT_EQ(gridRow(g, 1, {5, 14, 15}), (QStringList{"14000", "1400", "26000"}));
    // The day's bill is shown in the first total row only.
    EXPECT_EQ(gridRow(g, 2, {5, 15}), (QStringList{"", ""}));
}

TEST_P(PaymentHistory, NoRowsLeaveThreeEmptyTotalRows)
{
    SpreadModel g;
    paymentHistoryGrid(g);
    // Rows left from an earlier load, one inside the total rows and one below them, show that an
    // empty result clears the old text as well as the old rows.
    g.setMaxRows(6);
    g.setText(1, 6, QStringLiteral("1"));
    g.setText(5, 6, QStringLiteral("1"));
    bool loading = false;
    PaymentHistoryLoad(g, QStringLiteral("100"), QStringLiteral("20050610"), loading);
    EXPECT_EQ(g.MaxRows(), 3);
    EXPECT_EQ(g.text(1, 6), QString());
    EXPECT_FALSE(loading);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(PaymentHistory, CheckBoxStrikesAndUndeletesOneRow)
{
    dayOfPayments();
    // The fixed time is what the deletion stamp must show, as 14:05:09 and 20050612.
    Clock::setFixed(QDateTime(QDate(2005, 6, 12), QTime(14, 5, 9)));
    SpreadModel g;
    paymentHistoryGrid(g);
    bool loading = false;
    PaymentHistoryLoad(g, QStringLiteral("100"), QStringLiteral("20050610"), loading);
    // Eleven characters go in and ten are stored, so a long name is cut to fit the column and does
    // not make the write fail.
    const QString name = u("A가나다라마바사아자차");
    // The click acts on the state the check box has by then, so the box is set first. Row 5 is
    // ticked and gets the stamp; rows 4 and 6 are unticked, which takes their deletion back and
    // leaves a single blank in each stamp column.
    g.setChecked(5, 1, true);
    PaymentRowCheckClick(g, 1, 5, false, QStringLiteral("100"), QStringLiteral("20050610"), name, Clock::now());
    g.setChecked(4, 1, false);
    PaymentRowCheckClick(g, 1, 4, false, QStringLiteral("100"), QStringLiteral("20050610"), name, Clock::now());
    g.setChecked(6, 1, false);
    PaymentRowCheckClick(g, 1, 6, false, QStringLiteral("100"), QStringLiteral("20050610"), name, Clock::now());
    EXPECT_EQ(deleteStamps(), (QStringList{u("1|1|1|1|A가나다라마바사아자|14:05:09|20050612"), "1|1|2|0| | | ",
                                           "1|2|1|0| | | ", "2|1|1|0| | | "}));
    // Row 1 counts deleted and remaining payments alike, so its sum stays the same whatever is
    // ticked.
    EXPECT_EQ(g.text(1, 6), QStringLiteral("20000"));
}

// The cash desk read the day's payment rows; another workstation then
// deleted the one the clerk ticks (a stay's receipt deleted with its payment
// row). The tick writes nothing, no other row either, and says that the
// rows changed, for the desk to read them again.
TEST_P(PaymentHistory, ARowDeletedElsewhereIsNotWritten)
{
    dayOfPayments();
    SpreadModel g;
    paymentHistoryGrid(g);
    bool loading = false;
    PaymentHistoryLoad(g, QStringLiteral("100"), QStringLiteral("20050610"), loading);
    // Makes sure that grid row 5 is the very payment deleted below; otherwise the click would test
    // another row.
    ASSERT_EQ(gridRow(g, 5, {3, 4}), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    orvtest::execElsewhere(db, {Sql("DELETE FROM list_append WHERE ymd_t = '20050610' AND kwa_i = 1 AND ipwe_i = 1"
                                    " AND no_i = 1")});
    // Taken after the other workstation's deletion, so any difference later can only come from the
    // click.
    const QStringList before = deleteStamps();
    g.setChecked(5, 1, true);

    const Verdict v = PaymentRowCheckClick(g, 1, 5, false, QStringLiteral("100"), QStringLiteral("20050610"),
                                           QStringLiteral("u"), QDateTime::currentDateTime());

    EXPECT_EQ(v, linesChangedElsewhere(u("수납 내역이")));
    EXPECT_EQ(deleteStamps(), before);
}

TEST_P(PaymentHistory, ClicksOutsideThePaymentRowsChangeNothing)
{
    dayOfPayments();
    SpreadModel g;
    paymentHistoryGrid(g);
    bool loading = false;
    PaymentHistoryLoad(g, QStringLiteral("100"), QStringLiteral("20050610"), loading);
    const QStringList before = deleteStamps();
    // With every box ticked, a click that got through on row 5 or 7 would delete a payment and
    // show up in the comparison.
    for (int r = 1; r <= 7; ++r)
        g.setChecked(r, 1, true);
    // In order: two total rows, two columns other than the check box, a payment row while the grid
    // is still loading, and a row past the last one.
    const struct {
        int col, row;
        bool loading;
    } clicks[] = {{1, 1, false}, {1, 3, false}, {2, 5, false}, {4, 7, false}, {1, 7, true}, {1, 8, false}};
    for (const auto &c : clicks)
        PaymentRowCheckClick(g, c.col, c.row, c.loading, QStringLiteral("100"), QStringLiteral("20050610"),
                             QStringLiteral("u"), QDateTime::currentDateTime());
    EXPECT_EQ(deleteStamps(), before);
}

TEST_P(PaymentHistory, EarlierVisitsTenNewestThenAll)
{
    // Days are padded to two digits so the dates keep eight characters. The amount is the day
    // times 100, so 2500 identifies the 25th.
    for (int d = 1; d <= 25; ++d)
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, price_b_tot_s, price_s_sunap_s, "
                 "price_s_tot_s, price_s_dc_s) VALUES ('100', ?, 2, 1, 3, 100, ?, 900, 10)",
                 {QStringLiteral("200401%1").arg(d, 2, 10, QLatin1Char('0')), d * 100}));
    // These three stay out of the list although they are newer: an inpatient row, a visit with a
    // zero bill and a visit of another chart.
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, price_b_tot_s) VALUES ('100', '20060101', 1, 2, 100)"));
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, price_b_tot_s) VALUES ('100', '20060102', 1, 1, 0)"));
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, price_b_tot_s) VALUES ('200', '20060103', 1, 1, 50)"));
    AdoEngine().Close_Db();
    SpreadModel g;
    earlierVisitsGrid(g);
    EarlierVisitsLoad(g, QStringLiteral("100"), false);
    // The fixture's own visit of 20050610 comes first, followed by January 25 down to 17, which
    // makes ten. Asking for all gives 25 + 1 = 26.
    ASSERT_EQ(g.MaxRows(), 10);
    EXPECT_EQ(g.text(1, 1), QStringLiteral("20050610"));
    EXPECT_EQ(QStringList({g.text(2, 1), g.text(2, 2), g.text(2, 3), g.text(2, 4), g.text(2, 5), g.text(2, 6)}),
              (QStringList{"20040125", "2500", "2", "3", "900", "10"}));
    EXPECT_EQ(g.text(10, 1), QStringLiteral("20040117"));
    EarlierVisitsLoad(g, QStringLiteral("100"), true);
    ASSERT_EQ(g.MaxRows(), 26);
    EXPECT_EQ(g.text(26, 1), QStringLiteral("20040101"));
    // A chart without visits empties the grid that the previous load filled.
    EarlierVisitsLoad(g, QStringLiteral("300"), true);
    EXPECT_EQ(g.MaxRows(), 0);
}

// Each read and write of the history returns the database's failure as its
// verdict, taken: nothing is left for the windows' reporter to show twice.
TEST_P(PaymentHistory, FailedReadsAndWritesAreTheVerdict)
{
    dayOfPayments();
    SpreadModel g;
    paymentHistoryGrid(g);
    bool loading = false;
    // The same three calls succeed first, so the failures further down can only come from the
    // dropped tables.
    EXPECT_EQ(PaymentHistoryLoad(g, QStringLiteral("100"), QStringLiteral("20050610"), loading), Verdict::done());
    g.setChecked(4, 1, true);
    EXPECT_EQ(PaymentRowCheckClick(g, 1, 4, false, QStringLiteral("100"), QStringLiteral("20050610"), QStringLiteral("u"),
                                   QDateTime::currentDateTime()),
              Verdict::done());
    SpreadModel visits;
    earlierVisitsGrid(visits);
    EXPECT_EQ(EarlierVisitsLoad(visits, QStringLiteral("100"), true), Verdict::done());

    exec(Sql("DROP TABLE list_append"));
    exec(Sql("DROP TABLE list"));
    AdoEngine().Close_Db();
    // The click comes before the load because the failed load cuts the grid to its total rows; row
    // 4 would then be no payment row and the click would be ignored without touching the database.
    const Verdict click = PaymentRowCheckClick(g, 1, 4, false, QStringLiteral("100"), QStringLiteral("20050610"),
                                               QStringLiteral("u"), QDateTime::currentDateTime());
    const Verdict load = PaymentHistoryLoad(g, QStringLiteral("100"), QStringLiteral("20050610"), loading);
    const Verdict earlier = EarlierVisitsLoad(visits, QStringLiteral("100"), true);
    // Each message has to name the table it failed on but must not carry the SQL statement.
    for (const auto &[what, v, table] : {std::tuple{"load", load, "list_append"}, std::tuple{"click", click, "list_append"},
                                         std::tuple{"earlier", earlier, "list"}}) {
        EXPECT_FALSE(v.ok) << what;
        EXPECT_TRUE(v.text.contains(QLatin1String(table))) << what << ": " << v.text.toStdString();
        EXPECT_FALSE(v.text.contains(QLatin1String("SELECT"), Qt::CaseInsensitive)) << "no statement on screen";
    }
    EXPECT_EQ(g.MaxRows(), 3) << "three empty total rows";
    EXPECT_FALSE(loading);
    EXPECT_EQ(visits.MaxRows(), 0);
    EXPECT_FALSE(DbFailures::pending());
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_TEST_SUITE(PaymentHistory);

} // namespace
