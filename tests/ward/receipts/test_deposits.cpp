/*
 * Runs edits of a deposit grid against a real database and checks what reaches the ip_jangbu
 * table. The database tests lay out a SpreadModel, load it for one stay, type into cells as a user
 * would and pass the edited row to IpJangbu_Change; then they compare the table, the grid and the
 * returned verdict. The layout has to come before the load, and the load before a change, because
 * the load fills the key column that ties a grid row to the payment it was read from.
 * IpJangbu_Total_Show turns the grid into the three panel texts. Two table-driven fixtures cover
 * edits made here and edits mixed with another workstation's, and DepositStore covers the single
 * scenarios.
 */
#include "ward/support/warddb.h"
#include "support/cases.h"
#include "support/verdict.h"

#include "ward/receipts/deposits.h"

#include <array>

using namespace orv::app;
using orv::ward::DepositHost;
using orvtest::u;

namespace {

// Binds chart number, stay number, date as yyyyMMdd text, cash, card and discount, in that order.
constexpr auto kInsertDeposit = "INSERT INTO ip_jangbu (chartno_t, col_i, ymd_t, price_s_sunap_s, price_s_cd_s,"
                                " price_s_dc_s) VALUES (?, ?, ?, ?, ?, ?)";
// Given to each load as the date of the new row, so the expected tables can name 20240310 on
// whatever day the tests run.
const QDate kToday(2024, 3, 10);

// SuNap_S is the recorded amount that the panels start from: with 30,000 paid, the balance reads
// 100,000 - 30,000 = 70,000.
IpCalcRecord stayOf(const char *chartNo, short col)
{
    IpCalcRecord c;
    c.ChartNo_T = QString::fromLatin1(chartNo);
    c.Col_I = col;
    c.SuNap_S = 100000;
    return c;
}

// One edit of a row of the ward window's grid: the row's date, cash, card
// and discount as typed ("" leaves a cell as it is, "-" empties it).
struct DepositEdit {
    // Counts from 1; row 0 of the grid holds the column titles.
    int row;
    const char *date;
    const char *cash;
    const char *card;
    const char *dc;
    bool refused = false; // the date is no day: refused, naming its column
};

struct DepositCase {
    const char *name;
    // Rows are separated by ";" and fields by "/". An empty string stores nothing.
    const char *stored;  // rows before: ymd/#cash/#card/#dc
    std::initializer_list<DepositEdit> edits;
    const char *table;   // the stay's rows after, "ymd|cash|card|dc" joined by " "
    // Includes the empty row at the end: one stored payment loads as 2 rows, and storing or moving
    // a payment in these cases adds one more.
    int gridRows;
    // Empty skips the comparison, as in the refused case.
    const char *panels;  // recorded / paid and discounts / balance
};

// In the second case the table keeps one payment for the date, while the panels add up both grid
// rows: 30,000 + 20,000 + 5,000 + 1,000 = 56,000, leaving 44,000. In the refused case the typed
// 10,000 is not stored either, so a bad date holds back the whole row. In the last case 90,000 +
// 15,000 + 500 = 105,500 exceeds the recorded 100,000, and the balance shows -5,500 instead of
// stopping at 0.
const DepositCase kDepositCases[] = {
    {"new_row_dated_today", "", {{1, "", "30000", "", ""}}, "20240310|30000|0|0", 2, "100,000/30,000/70,000"},
    {"second_entry_for_the_same_date_replaces_it", "",
     {{1, "", "30000", "", ""}, {2, "2024-03-10", "20000", "5000", "1000"}}, "20240310|20000|5000|1000", 3,
     "100,000/56,000/44,000"},
    {"date_moved_to_the_next_day", "20240305/#30000/#0/#0", {{1, "2024-03-06", "", "", ""}}, "20240306|30000|0|0", 3,
     "100,000/30,000/70,000"},
    {"date_cleared_deletes_the_row", "20240305/#30000/#0/#0;20240307/#10000/#0/#0", {{1, "-", "", "", ""}},
     "20240307|10000|0|0", 3, "100,000/10,000/90,000"},
    {"date_of_one_digit_month_and_day", "", {{1, "2024-3-1", "30000", "", ""}}, "20240301|30000|0|0", 2,
     "100,000/30,000/70,000"},
    {"date_that_is_no_day_is_refused", "20240305/#30000/#0/#0", {{1, "2024-13-05", "10000", "", "", true}},
     "20240305|30000|0|0", 2, ""},
    {"deposits_above_the_recorded_amount_go_negative", "20240305/#90000/#0/#0",
     {{2, "", "15000", "", "500"}}, "20240305|90000|0|0 20240310|15000|0|500", 3, "100,000/105,500/-5,500"},
};

class Deposits : public orvtest::WardDb<DbCaseTest<DepositCase>>
{
protected:
    void SetUp() override
    {
        orvtest::WardDb<DbCaseTest<DepositCase>>::SetUp();
        // A skip in the base SetUp() only leaves that function, so without this check the inserts
        // would run with no database prepared.
        if (IsSkipped())
            return;
        for (const QString &r : QString::fromLatin1(row().stored).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList f = r.split(QLatin1Char('/'));
            exec(Sql(kInsertDeposit, {QStringLiteral("100"), 3, f.at(0), f.at(1).mid(1).toDouble(),
                                      f.at(2).mid(1).toDouble(), f.at(3).mid(1).toDouble()}));
        }
        // Another stay's and another patient's rows stay out of it.
        exec(Sql(kInsertDeposit, {QStringLiteral("100"), 2, QStringLiteral("20240310"), 1.0, 0.0, 0.0}));
        // Same stay number and same date as the new row but another chart number, so a store that
        // left the patient out of its condition would hit this row.
        exec(Sql(kInsertDeposit, {QStringLiteral("200"), 3, QStringLiteral("20240310"), 2.0, 0.0, 0.0}));
        AdoEngine().Close_Db();
    }
};

// The ward window's grid laid out and loaded with the stay's payments.
void loadWardGrid(SpreadModel &grid, const IpCalcRecord &calc)
{
    // Layout and load must get the same host, since it decides the columns: the key sits in column
    // 5 here and in column 4 for the administration chart.
    orv::ward::setUpDepositGrid(grid, DepositHost::WardWindow);
    orv::ward::IpJangbu_Load(grid, calc, DepositHost::WardWindow, kToday);
}

void typeCell(SpreadModel &g, int row, int col, const char *text)
{
    // Without this return, an edit that only moves the date would also blank the row's cash, card
    // and discount.
    if (*text == '\0')
        return;
    g.setText(row, col, QString::fromLatin1(text) == QLatin1String("-") ? QString() : QString::fromLatin1(text));
}

} // namespace

TEST_P(Deposits, EditsStoreMoveAndDelete)
{
    IpCalcRecord calc = stayOf("100", 3);
    SpreadModel grid;
    loadWardGrid(grid, calc);
    orv::ward::DepositPanels panels;
    for (const DepositEdit &e : row().edits) {
        typeCell(grid, e.row, 1, e.date);
        typeCell(grid, e.row, 2, e.cash);
        typeCell(grid, e.row, 3, e.card);
        typeCell(grid, e.row, 4, e.dc);
        // Called once all four cells are typed, so date and amounts are judged and stored as one
        // edit.
        const Verdict v = orv::ward::IpJangbu_Change(grid, e.row, calc, DepositHost::WardWindow);
        EXPECT_EQ(v.ok, !e.refused) << v.text.toStdString();
        if (e.refused) {
            EXPECT_TRUE(v.text.startsWith(u("수 납 일 자에는 날짜를 "))) << v.text.toStdString();
        }
        // Taken after each edit, but a later edit overwrites it: the panels compared below are
        // those of the last edit.
        panels = orv::ward::IpJangbu_Total_Show(grid, calc, DepositHost::WardWindow);
    }
    // The replace turns "30000.0" into "30000" so that both databases can share one expected text.
    // It would also turn 10.05 into 105, so amounts in the cases have to be whole.
    EXPECT_EQ(rowsOf(Sql("SELECT ymd_t, price_s_sunap_s, price_s_cd_s, price_s_dc_s FROM ip_jangbu"
                         " WHERE chartno_t = '100' AND col_i = 3 ORDER BY ymd_t"))
                  .join(QLatin1Char(' '))
                  .replace(QStringLiteral(".0"), QString()),
              QString::fromLatin1(row().table));
    // The two foreign rows from SetUp() must still be there, whatever the case stored, moved or
    // deleted.
    EXPECT_EQ(rowsOf(Sql("SELECT count(*) FROM ip_jangbu WHERE chartno_t <> '100' OR col_i <> 3")), QStringList{u("2")});
    EXPECT_EQ(grid.MaxRows(), row().gridRows);
    if (*row().panels) {
        EXPECT_EQ(panels.recorded + QLatin1Char('/') + panels.paidAndDiscounts + QLatin1Char('/') + panels.balance,
                  QString::fromLatin1(row().panels));
    }
}

ORV_DB_CASE_TEST_SUITE(Deposits, kDepositCases);

namespace {

using DepositStore = orvtest::WardDb<DbTest>;

} // namespace

// The load: one row a payment in date order with its key, then an empty row
// dated today; the totals into the calculation record.
TEST_P(DepositStore, LoadAndTotals)
{
    // The later date goes in first, so the order checked below cannot come from the order of
    // insertion.
    exec(Sql(kInsertDeposit, {QStringLiteral("100"), 3, QStringLiteral("20240307"), 10000.0, 2000.0, 500.0}));
    exec(Sql(kInsertDeposit, {QStringLiteral("100"), 3, QStringLiteral("20240305"), 30000.0, 0.0, 0.0}));
    AdoEngine().Close_Db();
    IpCalcRecord calc = stayOf("100", 3);
    SpreadModel grid;
    loadWardGrid(grid, calc);
    ASSERT_EQ(grid.MaxRows(), 3);
    QStringList rows;
    for (int r = 1; r <= 3; ++r) {
        QStringList cells;
        for (int c = 1; c <= 8; ++c)
            cells << grid.text(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    // Column 1 shows the date with dashes, column 5 keeps it as stored. Columns 6 to 8 are still
    // empty after a load. The new row has a date but no key, as no payment belongs to it yet.
    EXPECT_EQ(rows, (QStringList{u("2024-03-05|30000|0|0|20240305|||"), u("2024-03-07|10000|2000|500|20240307|||"),
                                 u("2024-03-10|||||||")}));
    // 30,000 + 10,000 + 2,000 + 500 = 42,500 paid and discounted, which leaves 57,500 of 100,000.
    EXPECT_EQ(orv::ward::IpJangbu_Total_Show(grid, calc, DepositHost::WardWindow),
              (orv::ward::DepositPanels{u("100,000"), u("42,500"), u("57,500")}));
    // Cash and card together, without the discount: 40,000 + 2,000. The card part is also held by
    // itself in Card_SuNap_S.
    EXPECT_EQ(calc.Jangbu_SuNap_S, 42000);
    EXPECT_EQ(calc.Jangbu_DC_S, 500);
    EXPECT_EQ(calc.Card_SuNap_S, 2000);

    // A record with no chart or stay number stands for no stay. Loading it into the used grid also
    // shows that the three old rows go away.
    IpCalcRecord none;
    orv::ward::IpJangbu_Load(grid, none, DepositHost::WardWindow, kToday);
    EXPECT_EQ(grid.MaxRows(), 1) << "no stay: one empty row";
    grid.setText(1, 2, QStringLiteral("5000"));
    // The verdict is done, not a refusal, so a caller cannot tell from it that nothing was stored.
    EXPECT_EQ(orv::ward::IpJangbu_Change(grid, 1, none, DepositHost::WardWindow), Verdict::done());
    EXPECT_EQ(rowsOf(Sql("SELECT count(*) FROM ip_jangbu")), QStringList{u("2")}) << "nothing stored without a stay";
}

// A store that fails after a move rolls the move back: the old date's row
// and the grid row's stored columns stay; the database's error is the verdict.
TEST_P(DepositStore, FailedMoveKeepsTheOldRow)
{
    exec(Sql(kInsertDeposit, {QStringLiteral("100"), 3, QStringLiteral("20240305"), 30000.0, 0.0, 0.0}));
    if (isPostgres()) {
        // The test counts on a move reaching the database as an INSERT of the new date. If the
        // store came to UPDATE the date in place, this trigger would stay silent and the test
        // would need another way to fail it. RETURN NEW lets other dates through.
        exec(Sql("CREATE FUNCTION refuse_deposit() RETURNS trigger AS $$ BEGIN IF NEW.ymd_t = '20240306' THEN"
                 " RAISE EXCEPTION 'no deposit'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        exec(Sql("CREATE TRIGGER refuse_deposit BEFORE INSERT ON ip_jangbu FOR EACH ROW EXECUTE FUNCTION refuse_deposit()"));
    } else {
        // RAISE(ABORT) undoes only the failing statement in SQLite, so the old row survives only
        // if the store rolls back its whole transaction.
        exec(Sql("CREATE TRIGGER refuse_deposit BEFORE INSERT ON ip_jangbu WHEN NEW.ymd_t = '20240306'"
                 " BEGIN SELECT RAISE(ABORT, 'no deposit'); END"));
    }
    AdoEngine().Close_Db();
    IpCalcRecord calc = stayOf("100", 3);
    SpreadModel grid;
    loadWardGrid(grid, calc);
    grid.setText(1, 1, QStringLiteral("2024-03-06"));
    const Verdict v = orv::ward::IpJangbu_Change(grid, 1, calc, DepositHost::WardWindow);
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(v.text.contains(QStringLiteral("no deposit"))) << v.text.toStdString();
    EXPECT_EQ(rowsOf(Sql("SELECT ymd_t FROM ip_jangbu")), QStringList{u("20240305")});
    // The key still agrees with the table, although column 1 shows the date that was typed.
    EXPECT_EQ(grid.text(1, 5), QStringLiteral("20240305"));
    EXPECT_EQ(grid.MaxRows(), 2);
}

// The administration chart's twin: one amount column, no card part; the
// card total of the record is left as it was.
TEST_P(DepositStore, AdministrationTwinHasOneAmount)
{
    IpCalcRecord calc = stayOf("100", 3);
    // A value that no sum in this test gives, so any write to it would show.
    calc.Card_SuNap_S = 777;
    SpreadModel grid;
    orv::ward::setUpDepositGrid(grid, DepositHost::Administration);
    // Date, amount, discount, key, then the amount and discount last stored. With no card column,
    // discount and key sit one column further left than in the ward window.
    EXPECT_EQ(grid.MaxCols(), 6);
    EXPECT_EQ(grid.text(0, 2), u("수 납 금 액"));
    orv::ward::IpJangbu_Load(grid, calc, DepositHost::Administration, kToday);
    grid.setText(1, 2, QStringLiteral("25000"));
    grid.setText(1, 3, QStringLiteral("1000"));
    EXPECT_EQ(orv::ward::IpJangbu_Change(grid, 1, calc, DepositHost::Administration), Verdict::done());
    EXPECT_EQ(rowsOf(Sql("SELECT ymd_t, price_s_sunap_s, price_s_cd_s, price_s_dc_s FROM ip_jangbu"))
                  .join(QLatin1Char(' '))
                  .replace(QStringLiteral(".0"), QString()),
              QStringLiteral("20240310|25000|0|1000"));
    // Storing fills the new row's key and stored columns, so from here on the row stands for a
    // payment.
    EXPECT_EQ(grid.text(1, 4) + QLatin1Char('|') + grid.text(1, 5) + QLatin1Char('|') + grid.text(1, 6),
              QStringLiteral("20240310|25000|1000"));
    // The sums are in the record straight after IpJangbu_Change; no call of IpJangbu_Total_Show is
    // needed for them.
    EXPECT_EQ(calc.Jangbu_SuNap_S, 25000);
    EXPECT_EQ(calc.Jangbu_DC_S, 1000);
    EXPECT_EQ(calc.Card_SuNap_S, 777);
}

// Deposits typed as a clerk types them: separators and full-width digits
// are stored as the number seen; inf, nan, a negative or unreadable amount
// is refused, naming its column, with the cursor there, and nothing stored.
TEST_P(DepositStore, TypedAmountsAreStoredAsSeenOrRefused)
{
    // The first case stores 1234 and 12. In the "nan" case the cash of 30000 is fine, yet nothing
    // is stored: one bad amount refuses the whole row, and the cursor goes to column 3, the bad
    // cell. "30000원" shows that trailing text is not cut off to rescue the number.
    const struct {
        const char *cash, *card; // UTF-8
        const char *stored;      // the row stored, or nullptr: refused
        const char *refused = "";
        int col = 0;
    } cases[] = {
        {"1,234", "１２", "20240310|1234|12|0"},
        {"1e999", "", nullptr, "수납금액(현금)", 2},
        {"30000", "nan", nullptr, "수납금액(카드)", 3},
        {"-5", "", nullptr, "수납금액(현금)", 2},
        {"30000원", "", nullptr, "수납금액(현금)", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cash);
        // The cases share one database, so each has to start from an empty table.
        exec(Sql("DELETE FROM ip_jangbu"));
        AdoEngine().Close_Db();
        IpCalcRecord calc = stayOf("100", 3);
        SpreadModel grid;
        orv::ward::setUpDepositGrid(grid, DepositHost::WardWindow);
        orv::ward::IpJangbu_Load(grid, calc, DepositHost::WardWindow, kToday);
        grid.setText(1, 2, QString::fromUtf8(c.cash));
        grid.setText(1, 3, QString::fromUtf8(c.card));
        const Verdict v = orv::ward::IpJangbu_Change(grid, 1, calc, DepositHost::WardWindow);
        const QStringList stored = rowsOf(Sql("SELECT ymd_t, price_s_sunap_s, price_s_cd_s, price_s_dc_s FROM ip_jangbu"));
        if (c.stored) {
            EXPECT_TRUE(v.ok) << v.text.toStdString();
            EXPECT_EQ(stored.join(QLatin1Char(' ')).replace(QStringLiteral(".0"), QString()), QString::fromLatin1(c.stored));
            continue;
        }
        EXPECT_FALSE(v.ok);
        EXPECT_TRUE(v.text.startsWith(u(c.refused) + u("에는"))) << v.text.toStdString();
        EXPECT_TRUE(stored.isEmpty());
        EXPECT_EQ(grid.activeCol(), c.col);
        EXPECT_EQ(grid.MaxRows(), 1) << "no row added";
    }
}

ORV_DB_TEST_SUITE(DepositStore);

TEST(DepositPanelsText, ThousandsWholeWonAndMinus)
{
    EXPECT_EQ(orv::ward::panelAmount(0), QStringLiteral("0"));
    EXPECT_EQ(orv::ward::panelAmount(1234567), QStringLiteral("1,234,567"));
    EXPECT_EQ(orv::ward::panelAmount(-5500), QStringLiteral("-5,500"));
    // Rounding comes before grouping: 999.5 becomes 1000, which then needs a separator.
    EXPECT_EQ(orv::ward::panelAmount(999.5), QStringLiteral("1,000"));
}

namespace {

// The ward window's grid of stay 100/3 read with its payments of 03-05
// (30,000) and 03-07 (10,000), and row 3 dated today; after the first
// `elsewhereAfter` edits another workstation runs `elsewhere`, then the rest
// of the edits. The stay's payments after ("ymd|cash|card|dc" joined by
// " ") and whether the last edit was refused as changed elsewhere.
struct DepositElsewhereCase {
    const char *name;
    std::array<const char *, 2> elsewhere;
    // An edit left out is zero-filled, and its row 0 ends the test's loop.
    std::array<DepositEdit, 2> edits;
    const char *table;
    bool refused;
    // 0 runs the statements before the first edit, 1 between the first and the second.
    int elsewhereAfter = 0;
};

constexpr auto kDelete0305 = "DELETE FROM ip_jangbu WHERE chartno_t = '100' AND col_i = 3 AND ymd_t = '20240305'";
// An UPDATE leaves it the same payment under a new date, whereas kDelete0305 followed by
// kNewOn0305 puts a different payment on the old date. The expected results depend on the store
// telling these two apart.
constexpr auto kMove0305To0306 =
    "UPDATE ip_jangbu SET ymd_t = '20240306' WHERE chartno_t = '100' AND col_i = 3 AND ymd_t = '20240305'";
// 5,000 differs from the 30,000 the grid has read, so an overwrite would show in the table.
constexpr auto kNewOn0305 = "INSERT INTO ip_jangbu (chartno_t, col_i, ymd_t, price_s_sunap_s, price_s_cd_s, price_s_dc_s)"
                            " VALUES ('100', 3, '20240305', 5000, 0, 0)";

// After a move elsewhere to 03-06, an edit here brings the payment back to 03-05 with 35,000, and
// no copy stays on 03-06. When the cash was raised to 45,000 elsewhere, typing only a discount
// here writes the whole row and puts 30,000 back. The new row of the last case has not read or
// stored any payment, so it replaces the 7,000 without a refusal; the same row is refused in the
// case where it had already stored its own 20,000.
const DepositElsewhereCase kDepositsElsewhere[] = {
    {"deleted_then_edited", {kDelete0305}, {{{1, "", "35000", "", ""}}}, "20240307|10000|0|0", true},
    {"deleted_then_its_date_cleared", {kDelete0305}, {{{1, "-", "", "", ""}}}, "20240307|10000|0|0", true},
    {"deleted_and_a_new_payment_on_its_date_then_edited", {kDelete0305, kNewOn0305},
     {{{1, "", "35000", "", ""}}}, "20240305|5000|0|0 20240307|10000|0|0", true},
    {"deleted_and_a_new_payment_on_its_date_then_its_date_cleared", {kDelete0305, kNewOn0305},
     {{{1, "-", "", "", ""}}}, "20240305|5000|0|0 20240307|10000|0|0", true},
    {"stored_here_then_deleted_and_a_new_payment_on_its_date",
     {"DELETE FROM ip_jangbu WHERE chartno_t = '100' AND col_i = 3 AND ymd_t = '20240310'",
      "INSERT INTO ip_jangbu (chartno_t, col_i, ymd_t, price_s_sunap_s, price_s_cd_s, price_s_dc_s)"
      " VALUES ('100', 3, '20240310', 7000, 0, 0)"},
     {{{3, "", "20000", "", ""}, {3, "", "", "", "500"}}},
     "20240305|30000|0|0 20240307|10000|0|0 20240310|7000|0|0", true, 1},
    {"moved_elsewhere_then_edited_takes_the_last_store", {kMove0305To0306},
     {{{1, "", "35000", "", ""}}}, "20240305|35000|0|0 20240307|10000|0|0", false},
    {"moved_elsewhere_then_moved_here", {kMove0305To0306},
     {{{1, "2024-03-08", "", "", ""}}}, "20240307|10000|0|0 20240308|30000|0|0", false},
    {"changed_elsewhere_the_last_store_stands",
     {"UPDATE ip_jangbu SET price_s_sunap_s = 45000 WHERE chartno_t = '100' AND ymd_t = '20240305'"},
     {{{1, "", "", "", "1000"}}}, "20240305|30000|0|1000 20240307|10000|0|0", false},
    {"new_row_on_a_date_stored_elsewhere_replaces_its_amounts",
     {"INSERT INTO ip_jangbu (chartno_t, col_i, ymd_t, price_s_sunap_s, price_s_cd_s, price_s_dc_s)"
      " VALUES ('100', 3, '20240310', 7000, 0, 0)"},
     {{{3, "", "20000", "", ""}}}, "20240305|30000|0|0 20240307|10000|0|0 20240310|20000|0|0", false},
};

class DepositsElsewhere : public orvtest::WardDb<DbCaseTest<DepositElsewhereCase>>
{
protected:
    void SetUp() override
    {
        orvtest::WardDb<DbCaseTest<DepositElsewhereCase>>::SetUp();
        if (IsSkipped())
            return;
        // The fields follow the placeholders of kInsertDeposit.
        insertEach(kInsertDeposit, "100/#3/20240305/#30000/#0/#0;100/#3/20240307/#10000/#0/#0");
        AdoEngine().Close_Db();
    }
};

} // namespace

// A grid row writes only the payment it read (or stored): a payment
// deleted elsewhere is never stored again, nor the payment that took its
// date written over or deleted; the same payment changed or moved elsewhere
// takes the last store.
TEST_P(DepositsElsewhere, ARowWritesOnlyItsOwnPayment)
{
    IpCalcRecord calc = stayOf("100", 3);
    SpreadModel grid;
    loadWardGrid(grid, calc);
    // The cases name rows by number, row 3 being the new one, so other counts would make the edits
    // meaningless.
    ASSERT_EQ(grid.MaxRows(), 3);
    const QList<Sql> elsewhere = statementsOf(row().elsewhere);
    Verdict last;
    int done = 0;
    for (const DepositEdit &e : row().edits) {
        if (e.row == 0)
            break;
        // The counter is compared before it goes up, so the statements run exactly once, just
        // ahead of the edit with that index.
        if (done++ == row().elsewhereAfter)
            orvtest::execElsewhere(db, elsewhere);
        typeCell(grid, e.row, 1, e.date);
        typeCell(grid, e.row, 2, e.cash);
        typeCell(grid, e.row, 3, e.card);
        typeCell(grid, e.row, 4, e.dc);
        last = orv::ward::IpJangbu_Change(grid, e.row, calc, DepositHost::WardWindow);
    }
    EXPECT_EQ(rowsOf(Sql("SELECT ymd_t, price_s_sunap_s, price_s_cd_s, price_s_dc_s FROM ip_jangbu"
                         " WHERE chartno_t = '100' AND col_i = 3 ORDER BY ymd_t"))
                  .join(QLatin1Char(' '))
                  .replace(QStringLiteral(".0"), QString()),
              QString::fromLatin1(row().table));
    // Compares the whole verdict, so a failure for some other reason does not pass as a refusal.
    // Only the last edit's verdict is kept.
    EXPECT_EQ(last, row().refused ? orv::ward::depositsChangedElsewhere() : Verdict::done()) << last.text.toStdString();
}

ORV_DB_CASE_TEST_SUITE(DepositsElsewhere, kDepositsElsewhere);
