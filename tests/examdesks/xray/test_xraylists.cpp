/*
 * Checks two x-ray lists, the day list and the film statistics, from their plain rules up to the
 * filled grids. Side letters, print headers and amounts are tested without a database. For the
 * rest a fixture creates the tables, and its helpers insert the patients, visits, items, lines and
 * fees that the read functions join. In the film statistics the read returns grouped rows, the
 * pricing writes amounts into them and returns the total, and the grid is filled from both, so
 * pricing has to come before filling.
 */
#include "examdesks/examdesksfixture.h"
#include "support/cases.h"
#include "support/verdict.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/zxdim.h"
#include "examdesks/xray/xraylists.h"
#include "examdesks/xray/xrayreports.h"

#include <algorithm>

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

// The day list's side: the first character only, 0-7 in four sides.
TEST(XrayDayList, SideLetterFromTheFirstCharacter)
{
    // Digits four apart share a side, so 1 and 5 both give L. "57" gives L by its 5, while its 7
    // alone would give B.
    const std::pair<const char *, const char *> cases[] = {
        {"0", "N"}, {"4", "N"}, {"1", "L"},  {"5", "L"}, {"2", "R"},   {"6", "R"},  {"3", "B"}, {"7", "B"},
        {"02", "N"}, {"57", "L"}, {"8", ""}, {"9", ""}, {"A1", ""}, {"", ""}, {" ", ""}, {"-1", ""},
    };
    for (const auto &[yb, side] : cases)
        EXPECT_EQ(xraySideLetter(QString::fromLatin1(yb)), QString::fromLatin1(side)) << yb;
}

// The header depends on the list kind and the two dates; a one-day period still shows both dates.
TEST(XrayLists, PrintHeaders)
{
    struct Case {
        XrayListKind kind;
        const char *from, *to, *header;
    };
    const Case cases[] = {
        {XrayListKind::DayList, "20261201", "20261207", "/c Xray List  ( 2026-12-01 ~ 2026-12-07 )/n"},
        {XrayListKind::Table, "20261201", "20261231", "/c Xray Table  ( 2026-12-01 ~ 2026-12-31 )/n"},
        {XrayListKind::DayList, "20270101", "20270101", "/c Xray List  ( 2027-01-01 ~ 2027-01-01 )/n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(xrayListHeader(c.kind, u(c.from), u(c.to)), u(c.header));
        SpreadModel grid;
        // Starts from Landscape so that the Portrait check below proves a change and not a
        // default.
        grid.printSettings().orientation = QPageLayout::Landscape;
        xrayListPrintSettings(grid, c.kind, u(c.from), u(c.to));
        EXPECT_EQ(grid.printSettings().header, u(c.header));
        EXPECT_EQ(grid.printSettings().orientation, QPageLayout::Portrait);
        EXPECT_TRUE(grid.printSettings().smartPrint);
    }
}

// Points to a unit price at the unit value given, times the exposures, plus
// the film's price times the films; a code the master lacks adds 0.
TEST(XrayFilmStatistics, AmountsFromPointsAndFilmPrices)
{
    struct Case {
        const char *name;
        double points, unitValue, dos, filmPrice, filmDos, amount;
    };
    // The fee of one exposure is rounded and then multiplied: 12.34 x 65.3 = 805.802 becomes 805,
    // then 810, and two exposures make 1620. Film prices keep their fraction: 7000 x 1.5 + 250.5 x
    // 2 = 11001.
    const Case cases[] = {
        {"whole", 100, 70, 1, 0, 0, 7000},
        {"cut_then_up_to_ten", 55.55, 70, 1, 0, 0, 3890}, // 3888.5 -> 3888 -> 3890
        {"times_exposures", 12.34, 65.3, 2, 0, 0, 1620},  // 805.8 -> 805 -> 810
        {"half_up", 0.5, 70, 1, 0, 0, 40},
        {"with_films", 100, 70, 3, 1000, 3, 24000},
        {"half_exposure", 100, 70, 1.5, 250.5, 2, 11001},
    };
    for (const Case &c : cases) {
        // The row comes in with an amount of 99, so pricing that adds to the old amount or leaves
        // it alone is caught.
        QList<XrayFilmRow> rows{{u("흉부"), u("PA"), c.dos, 99, u("FEE"), u("FILM"), c.filmDos}};
        // One lookup serves both codes: a fee carries points, a film a price. With filmPrice 0 the
        // film counts as not found, as in the first four cases.
        const XrayFeeLookup fee = [&](const QString &code) {
            if (code == u("FEE"))
                return XrayFeePrice{true, c.points, 0};
            return XrayFeePrice{c.filmPrice > 0, 0, c.filmPrice};
        };
        EXPECT_DOUBLE_EQ(xrayFilmAmounts(rows, c.unitValue, fee), c.amount) << c.name;
        EXPECT_DOUBLE_EQ(rows.first().amount, c.amount) << c.name;
    }
    // The first row's fee code is unknown, which leaves 500 x 2 = 1000 for its films. The second
    // row's film code is unknown, so its four films add 0 and 10 x 70 = 700 remains.
    QList<XrayFilmRow> missing{{u("A"), u("PA"), 2, 0, u("GONE"), u("F1"), 2}, {u(""), u("AP"), 1, 0, u("FEE"), u("GONE"), 4}};
    const XrayFeeLookup some = [](const QString &code) {
        if (code == u("F1"))
            return XrayFeePrice{true, 0, 500};
        if (code == u("FEE"))
            return XrayFeePrice{true, 10, 0};
        return XrayFeePrice{};
    };
    EXPECT_DOUBLE_EQ(xrayFilmAmounts(missing, 70, some), 1000 + 700);
    EXPECT_DOUBLE_EQ(missing.at(0).amount, 1000) << "only the film part";
    EXPECT_DOUBLE_EQ(missing.at(1).amount, 700) << "only the fee part";
}

namespace {

// The fixture's table lists do not name this table, so the film statistics test creates it. The
// date in the key lets one row number hold values for several dates.
constexpr auto kAutomedi =
    "CREATE TABLE automedi (ymd_t varchar(8) NOT NULL DEFAULT ' ', ganada_i smallint NOT NULL DEFAULT 0,"
    " row_i smallint NOT NULL DEFAULT 0, CodeY_T varchar(10) NOT NULL DEFAULT ' ',"
    " PriceJe_S double precision NOT NULL DEFAULT 0, PriceHeng_S double precision NOT NULL DEFAULT 0,"
    " PriceIL_S double precision NOT NULL DEFAULT 0, PRIMARY KEY (ymd_t, ganada_i, row_i))";

class XrayLists : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        QList<QList<Schema::Table>> t = orvtest::examDeskTables();
        t << orvtest::tablesNamed(orv::reception::tables(), {QStringLiteral("person")});
        t << orvtest::tablesNamed(orv::masterdata::tables(), {QStringLiteral("medi"), QStringLiteral("medisutakkwa"),
                                                     QStringLiteral("mediagewt")});
        return t;
    }
    void person(const char *chartNo, const char *name, const char *age, const char *jumin)
    {
        exec(Sql("INSERT INTO person (chartno_t, nm_t, age_t, jumin_t) VALUES (?, ?, ?, ?)",
                 {u(chartNo), u(name), u(age), u(jumin)}));
    }
    // ipwe 1 is listed as 외 and 2 as 입. Several rows for one patient and date multiply that date's
    // lines in the day list.
    void visit(const char *chartNo, const char *ymd, int kwa, int ipwe)
    {
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i) VALUES (?, ?, ?, ?)",
                 {u(chartNo), u(ymd), kwa, ipwe}));
    }
    void item(const char *g, const char *n, const char *code, const char *name)
    {
        exec(Sql("INSERT INTO xray_setup (g_t, n_t, code_t, nm_t, row_i) VALUES (?, ?, ?, ?, 1)",
                 {u(g), u(n), u(code), u(name)}));
    }
    // Columns the tests do not vary are fixed here, among them the 0930 in max_t, which the day
    // list returns as the line's time. g and n lead to the item row, and row orders a patient's
    // lines within a date.
    void line(const char *chartNo, const char *ymd, int row, const char *g, const char *n, const char *yb,
              const char *method, double dos, const char *film, double filmDos, int yesNo)
    {
        exec(Sql("INSERT INTO xray_list (chartno_t, ymd_t, listrow_i, g_t, n_t, yb_t, ybname_t, dos_s, filmcode_t, "
                 "filmname_t, filmdos_s, addname_t, adddos_s, yesno_i, max_t, value_t, drname_t, labper_t) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '14x17', ?, ?, 1, ?, '0930', ?, 'DR', ?)",
                 {u(chartNo), u(ymd), row, u(g), u(n), u(yb), u(method), dos, u(film), filmDos, u("조영"), yesNo,
                  u("정상"), u("방사선사")}));
    }
    // points goes into priceheng_s and price into priceje_s, so a fee is entered as (points, 0)
    // and a film as (0, price).
    void medi(const char *code, const char *ymd, double points, double price)
    {
        exec(Sql("INSERT INTO medi (code_t, ymd_t, codey_t, nmk_t, priceheng_s, priceje_s) VALUES (?, ?, ?, ?, ?, ?)",
                 {u(code), u(ymd), u(code), u(code), points, price}));
    }
};

// The part of a day row that the joins, the numbering and the in/out choice decide, so whole lists
// compare with ==. gtest finds PrintTo by argument lookup and prints mismatches as readable
// fields.
struct DayRowSeen {
    QString ymd;
    int no;
    QString inOut, chartNo, ageSex, side, item;
    bool operator==(const DayRowSeen &) const = default;
    friend void PrintTo(const DayRowSeen &r, std::ostream *os)
    {
        *os << QStringList({r.ymd, QString::number(r.no), r.inOut, r.chartNo, r.ageSex, r.side, r.item})
                   .join(u'|')
                   .toStdString();
    }
};

QList<DayRowSeen> seen(const QList<XrayDayRow> &rows)
{
    QList<DayRowSeen> out;
    for (const XrayDayRow &r : rows)
        out << DayRowSeen{r.ymd, r.no, r.inOut, r.chartNo, r.ageSex, r.side, r.itemName};
    return out;
}

} // namespace

// The joins: two visit rows list a line twice, a line without a visit row
// is an outpatient line, one without a person row is left out; the in/out
// choice keeps the matching visit rows only; the number restarts per date.
TEST_P(XrayLists, DayListJoinsNumbersAndChoices)
{
    // The seventh digit of jumin gives the sex: 1 and 3 are 남, 2 and 4 are 여, and P5's 5 gives
    // none, which leaves "30". P2's age 0 is dropped, which leaves "/여".
    person("P1", "홍길동", "46", "8001011234567");
    person("P2", "김영희", "0", "9001012234567");
    person("P3", "박철수", "7", "1501013234567");
    person("P4", "이순자", "5", "1501014234567");
    person("P5", "최민수", "30", "9001015234567");
    // P2 and P3 get no visit row. They show as 외 under All but are missing from the Out list,
    // which wants a matching visit row.
    visit("P1", "20261201", 1, 1);
    visit("P1", "20261201", 2, 2);
    visit("P4", "20261202", 1, 1);
    visit("P5", "20261202", 1, 2);
    item("A", "1", "G1001", "Chest PA");
    line("P1", "20261201", 1, "A", "1", "25", "PA", 1, "F1", 1, 1);
    line("P2", "20261201", 1, "A", "1", "16", "AP", 1, "F1", 1, 0);
    // Item B/9 has no setup row, so this line is listed with an empty item name.
    line("P3", "20261201", 2, "B", "9", "35", "LAT", 1, "F1", 1, 0);
    // Row 2 is inserted before row 1, so the expected order, N from "4x" and then L from "57", has
    // to come from listrow_i.
    line("P4", "20261202", 2, "A", "1", "57", "AP", 1, "F1", 1, 0);
    line("P4", "20261202", 1, "A", "1", "4x", "PA", 1, "F1", 1, 0);
    line("P5", "20261202", 3, "A", "1", "9", "PA", 1, "F1", 1, 0);
    // P9 has no person row; the two lines after it lie one day before and one day after the
    // period.
    line("P9", "20261202", 1, "A", "1", "0", "PA", 1, "F1", 1, 0);
    line("P1", "20261130", 1, "A", "1", "0", "PA", 1, "F1", 1, 0);
    line("P1", "20261203", 1, "A", "1", "0", "PA", 1, "F1", 1, 0);

    XrayDayList all = xrayDayListRead(u("20261201"), u("20261202"), XrayInOut::All);
    ASSERT_EQ(all.verdict, Verdict::done());
    ASSERT_EQ(all.rows.size(), 7);
    // P1's line once per visit row, in either order.
    QStringList kinds{all.rows.at(0).inOut, all.rows.at(1).inOut};
    kinds.sort();
    EXPECT_EQ(kinds, QStringList({u("외"), u("입")}));
    // The order of P1's two rows is not fixed, so their in/out text is blanked once checked and
    // the whole list can be compared by position.
    all.rows[0].inOut = all.rows[1].inOut = QString();
    const QList<DayRowSeen> expectedAll{
        {u("20261201"), 1, u(""), u("P1"), u("46/남"), u("R"), u("Chest PA")},
        {u("20261201"), 2, u(""), u("P1"), u("46/남"), u("R"), u("Chest PA")},
        {u("20261201"), 3, u("외"), u("P2"), u("/여"), u("L"), u("Chest PA")},
        {u("20261201"), 4, u("외"), u("P3"), u("7/남"), u("B"), u("")},
        {u("20261202"), 1, u("외"), u("P4"), u("5/여"), u("N"), u("Chest PA")},
        {u("20261202"), 2, u("외"), u("P4"), u("5/여"), u("L"), u("Chest PA")},
        {u("20261202"), 3, u("입"), u("P5"), u("30"), u(""), u("Chest PA")},
    };
    EXPECT_EQ(seen(all.rows), expectedAll);
    const XrayDayRow &first = all.rows.first();
    EXPECT_EQ(first.name, u("홍길동"));
    EXPECT_EQ(first.yesNo, 1);
    EXPECT_EQ(first.time, u("0930"));
    EXPECT_EQ(first.ybName, u("PA"));
    EXPECT_EQ(first.filmName, u("14x17"));
    EXPECT_EQ(first.addName, u("조영"));
    EXPECT_EQ(first.value, u("정상"));
    EXPECT_EQ(first.drName, u("DR"));
    EXPECT_EQ(first.labPer, u("방사선사"));

    const QList<DayRowSeen> expectedOut{
        {u("20261201"), 1, u("외"), u("P1"), u("46/남"), u("R"), u("Chest PA")},
        {u("20261202"), 1, u("외"), u("P4"), u("5/여"), u("N"), u("Chest PA")},
        {u("20261202"), 2, u("외"), u("P4"), u("5/여"), u("L"), u("Chest PA")},
    };
    EXPECT_EQ(seen(xrayDayListRead(u("20261201"), u("20261202"), XrayInOut::Out).rows), expectedOut);
    // P5 was number 3 of its date under All and is number 1 here, because the numbering counts the
    // rows left after the in/out choice.
    const QList<DayRowSeen> expectedIn{
        {u("20261201"), 1, u("입"), u("P1"), u("46/남"), u("R"), u("Chest PA")},
        {u("20261202"), 1, u("입"), u("P5"), u("30"), u(""), u("Chest PA")},
    };
    EXPECT_EQ(seen(xrayDayListRead(u("20261201"), u("20261202"), XrayInOut::In).rows), expectedIn);
    // A date typed as a condition stays a value.
    EXPECT_TRUE(xrayDayListRead(u("x' OR '1'='1"), u("99999999"), XrayInOut::All).rows.isEmpty());

    SpreadModel grid;
    xrayDayListColumns(grid);
    fillXrayDayList(xrayDayListRead(u("20261202"), u("20261202"), XrayInOut::In).rows, grid);
    ASSERT_EQ(grid.MaxRows(), 1);
    // The stored time 0930 is shown as 09:30. Column 12 is the side, empty for yb "9", and column
    // 1 keeps the date as eight digits.
    const QStringList row{"20261202", "1", u("입"), "P5", u("최민수"), "30", "0", "09:30", "Chest PA", "1",
                          "PA",       "",  "14x17", "1",  u("조영"),   "1",  u("정상"), "DR", u("방사선사")};
    for (int c = 1; c <= kXrayDayCols; ++c)
        EXPECT_EQ(grid.text(1, c), row.at(c - 1)) << c;
    EXPECT_EQ(grid.text(0, 6), u("나이/성별"));
    EXPECT_EQ(grid.data(grid.index(0, 0), Qt::DisplayRole).toString(), u("2026-12-02"));

    exec(Sql("DROP TABLE person"));
    const XrayDayList failed = xrayDayListRead(u("20261201"), u("20261202"), XrayInOut::All);
    EXPECT_FALSE(failed.verdict.ok);
    EXPECT_TRUE(failed.rows.isEmpty());
}

// Groups by item and method, the item name on its first row, the first
// line's film code, exposures of 0 left out, "촬영만", lines without a
// person counted; amounts from the fee master at the first date and the
// unit value of the department's automatic-fee rows, read without touching
// the program's own rows.
TEST_P(XrayLists, FilmStatisticsGroupsAndPrices)
{
    exec(Sql(kAutomedi));
    // The newest row not later than the asked date counts: 1 December gets the 70 of 20261101, 20
    // December the 80 of 20261215. A second argument of 1 or 2 reads ganada_i 1, and 0 reads
    // ganada_i 3.
    exec(Sql("INSERT INTO automedi (ymd_t, ganada_i, row_i, PriceJe_S) VALUES ('20261101', 1, 43, 70), "
             "('20261215', 1, 43, 80), ('20261101', 3, 43, 10)"));
    item("A", "1", "G1001", "Chest");
    item("A", "2", "G1002", "Abdomen");
    item("B", "1", "NOFEE", "Skull");
    medi("G1001", "20261101", 100, 0);
    // Fees are looked up at the period's first date, so these 200 points must not reach the
    // amounts.
    medi("G1001", "20261215", 200, 0);
    medi("G1002", "20261101", 55.55, 0);
    medi("F1", "20261101", 0, 1000);
    // This price would show up if the Chest PA group took the film code of its second line.
    medi("F2", "20261101", 0, 9999);
    person("P1", "홍길동", "46", "8001011234567");
    // The first two lines form the Chest PA group: 1 + 2 = 3 exposures and 2 + 1 = 3 films. P3's
    // line has 0 exposures, so its five films do not count either.
    line("P1", "20261201", 1, "A", "1", "0", "PA", 1, "F1", 2, 1);
    line("P2", "20261202", 1, "A", "1", "0", "PA", 2, "F2", 1, 0);
    line("P1", "20261203", 1, "A", "1", "0", "AP", 1, "F1", 1, 1);
    line("P3", "20261204", 1, "A", "1", "0", "PA", 0, "F1", 5, 1);
    line("P9", "20261205", 1, "A", "2", "0", "AP", 1, "F1", 1, 1);
    line("P1", "20261206", 1, "B", "1", "0", "LAT", 2, "F1", 2, 0);
    line("P1", "20261130", 1, "A", "1", "0", "PA", 5, "F1", 5, 1);

    // Zx_Dim() is shared program state. These marker values are compared again further down, to
    // show that reading the unit value and pricing the rows did not overwrite them.
    Zx_Dim()[kZxUnitValueRow].PriceJe_S = 55;
    Zx_Dim()[kZxUnitValueRow].CodeY_T = u("OPEN");
    EXPECT_DOUBLE_EQ(xrayUnitValue(u("20261201"), 1), 70);
    EXPECT_DOUBLE_EQ(xrayUnitValue(u("20261220"), 2), 80);
    EXPECT_DOUBLE_EQ(xrayUnitValue(u("20261201"), 0), 10);

    struct Expected {
        const char *item, *method;
        double dos, amount;
        const char *fee, *film;
        double filmDos;
    };
    // Reads, prices and compares for one setting of takenOnly. A failed ASSERT leaves just the
    // lambda, so the test goes on after the call.
    const auto check = [&](bool takenOnly, const QList<Expected> &expected, double expectedTotal) {
        XrayFilmTable t = xrayFilmTableRead(u("20261201"), u("20261231"), takenOnly);
        ASSERT_EQ(t.verdict, Verdict::done());
        EXPECT_TRUE(t.statement.contains(u("xray_list")));
        const double total = xrayFilmAmounts(t.rows, xrayUnitValue(u("20261201"), 1), xrayFeeLookup(u("20261201")));
        EXPECT_DOUBLE_EQ(total, expectedTotal) << takenOnly;
        ASSERT_EQ(t.rows.size(), expected.size()) << takenOnly;
        for (int i = 0; i < expected.size(); ++i) {
            const Expected &e = expected.at(i);
            const XrayFilmRow &r = t.rows.at(i);
            EXPECT_EQ(r.itemName, u(e.item)) << i;
            EXPECT_EQ(r.method, u(e.method)) << i;
            EXPECT_DOUBLE_EQ(r.dos, e.dos) << i;
            EXPECT_DOUBLE_EQ(r.amount, e.amount) << i;
            EXPECT_EQ(r.feeCode, u(e.fee)) << i;
            EXPECT_EQ(r.filmCode, u(e.film)) << i;
            EXPECT_DOUBLE_EQ(r.filmDos, e.filmDos) << i;
        }
    };
    // Sorted by item name and then method, so Abdomen precedes Chest although its setup number is
    // higher. Chest PA is 7000 x 3 + 1000 x 3 = 24000.
    check(false,
          {{"Abdomen", "AP", 1, 3890 + 1000, "G1002", "F1", 1},
           {"Chest", "AP", 1, 7000 + 1000, "G1001", "F1", 1},
           {"", "PA", 3, 21000 + 3000, "G1001", "F1", 3},
           {"Skull", "LAT", 2, 2000, "NOFEE", "F1", 2}},
          38890);
    // Lines with yesno_i 0 fall out: Skull disappears, and Chest PA shrinks to one exposure and
    // two films, 7000 + 2000 = 9000.
    check(true,
          {{"Abdomen", "AP", 1, 4890, "G1002", "F1", 1},
           {"Chest", "AP", 1, 8000, "G1001", "F1", 1},
           {"", "PA", 1, 7000 + 2000, "G1001", "F1", 2}},
          21890);
    EXPECT_FLOAT_EQ(Zx_Dim()[kZxUnitValueRow].PriceJe_S, 55) << "the open chart's rows are untouched";
    EXPECT_EQ(Zx_Dim()[kZxUnitValueRow].CodeY_T, u("OPEN"));

    // The grid with its total row; a period without lines has neither.
    XrayFilmTable t = xrayFilmTableRead(u("20261201"), u("20261231"), false);
    const double total = xrayFilmAmounts(t.rows, 70, xrayFeeLookup(u("20261201")));
    SpreadModel grid;
    xrayTableColumns(grid);
    fillXrayTable(t.rows, total, grid);
    ASSERT_EQ(grid.MaxRows(), 5);
    const QStringList chestPa{"", "PA", "3", "24000", "G1001", "3", "F1", "3"};
    for (int c = 1; c <= kXrayTableCols; ++c)
        EXPECT_EQ(grid.text(3, c), chestPa.at(c - 1)) << c;
    EXPECT_EQ(grid.text(5, 1), u("-----합    계-----"));
    EXPECT_EQ(grid.text(5, 4), u("38890"));
    EXPECT_EQ(grid.text(0, 4), u("금액"));
    XrayFilmTable none = xrayFilmTableRead(u("20270101"), u("20270131"), false);
    ASSERT_EQ(none.verdict, Verdict::done());
    EXPECT_TRUE(none.rows.isEmpty());
    // The grid still holds five rows from the fill before; an empty list has to clear them and add
    // no total row.
    fillXrayTable(none.rows, 0, grid);
    EXPECT_EQ(grid.MaxRows(), 0);

    exec(Sql("DROP TABLE xray_list"));
    const XrayFilmTable failed = xrayFilmTableRead(u("20261201"), u("20261231"), false);
    EXPECT_FALSE(failed.verdict.ok);
    EXPECT_TRUE(failed.rows.isEmpty());
}

ORV_DB_TEST_SUITE(XrayLists);
