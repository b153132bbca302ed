#include "examdesks/examdesksfixture.h"
#include "support/cases.h"
#include "support/verdict.h"

#include "app/base/programsettings.h"
#include "app/db/class_adoengine.h"
#include "app/db/storedstamp.h"
#include "app/grid/spreadmodel.h"
#include "examdesks/special/measuregrids.h"

#include <vector>

using namespace orv::app;
using namespace orv::examdesks::special;
using orvtest::u;

namespace {

const QString kChart = QStringLiteral("P100");
const QString kToday = QStringLiteral("20261215");

QStringList dbRows(const Sql &q)
{
    Class_AdoEngine &e = AdoEngine();
    QStringList out;
    if (e.Open_Rs_I(q) == QueryResult::Rows)
        for (; !e.Rs.Eof(); e.Rs.MoveNext()) {
            QStringList cols;
            for (int i = 0; i < e.Rs.FieldCount(); ++i)
                cols << e.Rs.Fields(i).toString().trimmed();
            out << cols.join(QLatin1Char('|'));
        }
    e.Close_Rs();
    return out;
}

QStringList basicRows(int kind = 0)
{
    return dbRows(Sql("SELECT ymd_t, row_i, col_i, value_t FROM deflab WHERE chartno_t = ? AND etclabno_i = ?"
                      " ORDER BY ymd_t, row_i, col_i",
                      {kChart, kind}));
}

QStringList eyeRows()
{
    return dbRows(Sql("SELECT ymd_t, row_i, lr_t, col_i, value_t FROM eyelab WHERE chartno_t = ?"
                      " ORDER BY ymd_t, row_i, lr_t DESC, col_i",
                      {kChart}));
}

// Columns `from` to `to` of a grid row joined with "|".
QString rowText(const SpreadModel &g, int row, int from, int to)
{
    QStringList cells;
    for (int c = from; c <= to; ++c)
        cells << g.text(row, c);
    return cells.join(QLatin1Char('|'));
}

PublicDimRecord gridPatient(const QString &chartNo = kChart)
{
    PublicDimRecord pd;
    pd.ChartNo_T = chartNo;
    pd.Ymd_T = kToday;
    return pd;
}

class SpecialGrids : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return {orv::examdesks::tables()}; }

    void basic(const char *ymd, int set, int item, const char *value, int kind = 0)
    {
        exec(Sql("INSERT INTO deflab (chartno_t, ymd_t, row_i, col_i, etclabno_i, value_t) VALUES (?, ?, ?, ?, ?, ?)",
                 {kChart, QString::fromLatin1(ymd), set, item, kind, u(value)}));
    }
    void side(const char *ymd, int set, const char *lr, int item, const char *value)
    {
        exec(Sql("INSERT INTO eyelab (chartno_t, ymd_t, row_i, col_i, lr_t, value_t) VALUES (?, ?, ?, ?, ?, ?)",
                 {kChart, QString::fromLatin1(ymd), set, item, QString::fromLatin1(lr), u(value)}));
    }
    Verdict typeBasic(SpreadModel &g, int row, int col, const QString &text, const PublicDimRecord &pd = gridPatient())
    {
        g.setText(row, col, text);
        return saveBasicCell(g, col, row, pd);
    }
};

} // namespace

// Sets on two dates: one row per set in date and number order, then the new
// set numbered after the last record read (also when that is of an earlier
// date), then the spare rows; the two-row option adds a second new set.
TEST_P(SpecialGrids, BasicLoadNumbersTheNewSetAfterTheLastRecordRead)
{
    basic("20261101", 1, 1, "10.5");
    basic("20261120", 1, 2, "98");
    basic("20261120", 2, 20, "X");
    basic("20261120", 7, 1, "opt", 1);

    struct Case {
        int newRows;
        int firstNew;
        QStringList numbers;
    };
    for (const Case &c : {Case{1, 4, {"3"}}, Case{2, 4, {"3", "4"}}}) {
        SpreadModel g;
        EXPECT_EQ(DefLabGrid_Load(g, kChart, 0, c.newRows, kToday), c.firstNew);
        EXPECT_EQ(rowText(g, 1, 1, 3), QStringLiteral("20261101|1|10.5"));
        EXPECT_EQ(rowText(g, 2, 1, 4), QStringLiteral("20261120|1||98"));
        EXPECT_EQ(rowText(g, 3, 22, 24), QStringLiteral("X|20261120|2"));
        for (int k = 0; k < c.numbers.size(); ++k)
            EXPECT_EQ(rowText(g, 4 + k, 1, 2) + u'/' + rowText(g, 4 + k, 23, 24),
                      kToday + u'|' + c.numbers.at(k) + u'/' + kToday + u'|' + c.numbers.at(k));
        EXPECT_EQ(g.MaxRows(), 3 + c.newRows + kSpareRows);
        EXPECT_EQ(g.activeRow(), 4);
        EXPECT_EQ(g.activeCol(), 3);
    }

    SpreadModel empty;
    EXPECT_EQ(DefLabGrid_Load(empty, QStringLiteral("NONE"), 0, 2, kToday), 1);
    EXPECT_EQ(rowText(empty, 1, 1, 2) + u'/' + rowText(empty, 2, 1, 2), kToday + QStringLiteral("|1/") + kToday + QStringLiteral("|2"));
    EXPECT_EQ(empty.MaxRows(), 2 + kSpareRows);
}

// The editing rules of the basic grid, each from a freshly loaded grid on
// two stored sets (row 1: 20261120 set 1, row 2: 20261120 set 2; new row 3).
TEST_P(SpecialGrids, BasicCellRules)
{
    struct Step {
        int row;
        int col;
        const char *text;
    };
    struct Case {
        const char *name;
        std::vector<Step> steps;
        QStringList stored;
        const char *row1;       // columns 1 to 4 and 23, 24 of row 1 afterwards
        const char *row2;       // columns 1 to 3 of row 2 afterwards
        const char *afterReload; // rows 1 and 2, columns 1 to 4, after a reload
    };
    const std::vector<Case> cases = {
        {"a value of the new set is stored under its date and number",
         {{3, 3, " 36.5 "}},
         {"20261120|1|1|36", "20261120|1|2|170", "20261120|2|1|37", "20261215|3|1|36.5"},
         "20261120|1|36|170|20261120|1", "20261120|2|37",
         "20261120|1|36|170 ; 20261120|2|37|"},
        {"a date changed then a value: only the value goes under the new date",
         {{1, 1, "20261121"}, {1, 4, "171"}},
         {"20261120|1|1|36", "20261120|1|2|170", "20261120|2|1|37", "20261121|1|2|171"},
         "20261121|1|36|171|20261121|1", "20261120|2|37",
         "20261120|1|36|170 ; 20261120|2|37|"},
        {"an emptied date deletes the set under its held date and clears the row",
         {{1, 1, ""}},
         {"20261120|2|1|37"},
         "||||20261120|1", "20261120|2|37",
         "20261120|2|37| ; 20261215|3||"},
        {"a number set to 0 deletes the set and clears the row from the number on",
         {{2, 2, "0"}},
         {"20261120|1|1|36", "20261120|1|2|170"},
         "20261120|1|36|170|20261120|1", "20261120||",
         "20261120|1|36|170 ; 20261215|2||"},
        {"an emptied cell deletes its value only",
         {{1, 4, ""}},
         {"20261120|1|1|36", "20261120|2|1|37"},
         "20261120|1|36||20261120|1", "20261120|2|37",
         "20261120|1|36| ; 20261120|2|37|"},
        {"a changed number: values typed afterwards go under it, the others stay",
         {{2, 2, "5"}, {2, 4, "171"}},
         {"20261120|1|1|36", "20261120|1|2|170", "20261120|2|1|37", "20261120|5|2|171"},
         "20261120|1|36|170|20261120|1", "20261120|5|37",
         "20261120|1|36|170 ; 20261120|2|37|"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(Sql("DELETE FROM deflab"));
        basic("20261120", 1, 1, "36");
        basic("20261120", 1, 2, "170");
        basic("20261120", 2, 1, "37");
        SpreadModel g;
        DefLabGrid_Load(g, kChart, 0, 1, kToday);
        for (const Step &s : c.steps)
            EXPECT_EQ(typeBasic(g, s.row, s.col, u(s.text)), Verdict::done());
        EXPECT_EQ(basicRows(), c.stored);
        EXPECT_EQ(rowText(g, 1, 1, 4) + u'|' + rowText(g, 1, 23, 24), u(c.row1));
        EXPECT_EQ(rowText(g, 2, 1, 3), u(c.row2));
        SpreadModel again;
        DefLabGrid_Load(again, kChart, 0, 1, kToday);
        EXPECT_EQ(rowText(again, 1, 1, 2) + u'|' + rowText(again, 1, 3, 4) + QStringLiteral(" ; ") +
                      rowText(again, 2, 1, 2) + u'|' + rowText(again, 2, 3, 4),
                  u(c.afterReload));
    }
}

TEST_P(SpecialGrids, BasicValuesAreCutTo30BytesAndNothingIsSavedWithoutAPatient)
{
    SpreadModel g;
    DefLabGrid_Load(g, kChart, 0, 1, kToday);
    EXPECT_EQ(typeBasic(g, 1, 3, QString(35, u'7')), Verdict::done());
    // 29 bytes of digits and a Korean character across bytes 30 and 31.
    EXPECT_EQ(typeBasic(g, 1, 4, QString(29, u'1') + u("가")), Verdict::done());
    EXPECT_EQ(basicRows(), QStringList({QStringLiteral("20261215|1|1|") + QString(30, u'7'), QStringLiteral("20261215|1|2|") + QString(29, u'1')}));

    SpreadModel other;
    DefLabGrid_Load(other, QStringLiteral("P200"), 0, 1, kToday);
    PublicDimRecord noDate = gridPatient(QStringLiteral("P200"));
    noDate.Ymd_T.clear();
    EXPECT_EQ(typeBasic(other, 1, 3, QStringLiteral("1"), gridPatient(QString())), Verdict::done());
    EXPECT_EQ(typeBasic(other, 1, 3, QStringLiteral("1"), noDate), Verdict::done());
    EXPECT_EQ(dbRows(Sql("SELECT value_t FROM deflab WHERE chartno_t <> ?", {kChart})), QStringList());
}

// The eye grid: the new pair numbered after the highest set of the chart
// date, an R value storing the L cell too (one blank when empty), an
// emptied side deleting that eye's cells.
TEST_P(SpecialGrids, EyeGridPairsAndPartnerCells)
{
    side("20261210", 4, "R", 1, "-1.00");
    side(qPrintable(kToday), 1, "R", 1, "-2.00");
    side(qPrintable(kToday), 2, "L", 1, "-0.50");
    SpreadModel g;
    EXPECT_EQ(EyeLabGrid_Load(g, kChart, kToday, kToday), 4);
    EXPECT_EQ(rowText(g, 3, 1, 4), kToday + QStringLiteral("|2|L|-0.50")) << "a set stored for one eye is one row";
    EXPECT_EQ(rowText(g, 4, 1, 3) + u'/' + rowText(g, 4, 24, 26), kToday + QStringLiteral("|3|R/") + kToday + QStringLiteral("|3|R"));
    EXPECT_EQ(rowText(g, 5, 1, 3) + u'/' + rowText(g, 5, 24, 26), kToday + QStringLiteral("|3|L/") + kToday + QStringLiteral("|3|L"));
    EXPECT_EQ(g.MaxRows(), 5 + kSpareRows);
    EXPECT_EQ(g.activeRow(), 4);
    EXPECT_EQ(g.activeCol(), 4);

    const PublicDimRecord pd = gridPatient();
    g.setText(4, 5, QStringLiteral("+0.75"));
    EXPECT_EQ(saveEyeCell(g, 5, 4, pd), Verdict::done());
    g.setText(5, 6, QStringLiteral("90"));
    EXPECT_EQ(saveEyeCell(g, 6, 5, pd), Verdict::done());
    EXPECT_EQ(eyeRows(), QStringList({"20261210|4|R|1|-1.00", kToday + QStringLiteral("|1|R|1|-2.00"), kToday + QStringLiteral("|2|L|1|-0.50"),
                                      kToday + QStringLiteral("|3|R|2|+0.75"), kToday + QStringLiteral("|3|R|3|"), kToday + QStringLiteral("|3|L|2|"),
                                      kToday + QStringLiteral("|3|L|3|90")}));

    // Emptying the side of the new L row deletes the L cells of the set only.
    g.setText(5, 3, QString());
    EXPECT_EQ(saveEyeCell(g, 3, 5, pd), Verdict::done());
    EXPECT_EQ(rowText(g, 5, 1, 6), kToday + QStringLiteral("|3||||"));
    EXPECT_EQ(eyeRows().filter(QStringLiteral("|3|")), QStringList({kToday + QStringLiteral("|3|R|2|+0.75"), kToday + QStringLiteral("|3|R|3|")}));

    // A typed side is the held one; an emptied date deletes the row's set.
    g.setText(4, 1, QString());
    EXPECT_EQ(saveEyeCell(g, 1, 4, pd), Verdict::done());
    EXPECT_EQ(eyeRows().filter(QStringLiteral("|3|")), QStringList());
    EXPECT_EQ(rowText(g, 4, 1, 5), QStringLiteral("||||"));
}

// The options grid: boxes stored "1" under the row's own date and number,
// unticking removes exactly that record, remarks cut to 30 bytes.
TEST_P(SpecialGrids, OptionsAreStoredAsKindOne)
{
    basic("20261101", 2, 1, "1", 1);
    basic("20261101", 2, 5, "36", 0);
    SpreadModel g;
    EXPECT_EQ(DefLabGrid_Load(g, kChart, 1, 1, kToday), 2);
    EXPECT_EQ(rowText(g, 1, 1, 4), QStringLiteral("20261101|2|1|"));
    EXPECT_EQ(rowText(g, 2, 1, 2), kToday + QStringLiteral("|3"));

    const PublicDimRecord pd = gridPatient();
    g.setChecked(1, 7, true); // UV on the older row
    EXPECT_EQ(saveOptionCell(g, 7, 1, pd), Verdict::done());
    g.setText(1, 10, u("  원근 양용  "));
    EXPECT_EQ(saveOptionCell(g, 10, 1, pd), Verdict::done());
    g.setText(1, 11, QString(40, u'x'));
    EXPECT_EQ(saveOptionCell(g, 11, 1, pd), Verdict::done());
    EXPECT_EQ(basicRows(1), QStringList({"20261101|2|1|1", "20261101|2|5|1", u("20261101|2|8|원근 양용"),
                                         QStringLiteral("20261101|2|9|") + QString(30, u'x')}));
    g.setChecked(1, 7, false);
    EXPECT_EQ(saveOptionCell(g, 7, 1, pd), Verdict::done());
    g.setText(1, 10, QString());
    EXPECT_EQ(saveOptionCell(g, 10, 1, pd), Verdict::done());
    EXPECT_EQ(basicRows(1), QStringList({"20261101|2|1|1", QStringLiteral("20261101|2|9|") + QString(30, u'x')}));
    EXPECT_EQ(basicRows(0), QStringList({"20261101|2|5|36"})) << "the basic set of the same key stays";

    // An emptied number deletes the row's options and clears it through column 11.
    g.setText(1, 2, QString());
    EXPECT_EQ(saveOptionCell(g, 2, 1, pd), Verdict::done());
    EXPECT_EQ(basicRows(1), QStringList());
    EXPECT_EQ(rowText(g, 1, 1, 11), QStringLiteral("20261101||||||||||"));
}

ORV_DB_TEST_SUITE(SpecialGrids);

namespace {

enum class Grid { Basic, Options, Eye };

// A cell typed into the window's grid: row, column, text.
struct Typed {
    int row;
    int col;
    const char *text;
};

// The patient's sets of today stored when the window's grid read them, what
// another workstation stored since, and the window's typing then.
struct ElsewhereCase {
    const char *name;
    Grid grid;
    QList<const char *> before;    // "set|item|value" (eye: "set|side|item|value")
    QList<const char *> elsewhere; // the same, stored after the read; "-" removes them all
    QList<Typed> typed;            // in turn; all but the last are stored
    bool refused;                  // the last
    QList<const char *> stored;    // afterwards, as before
    const char *shown;             // the last typed row afterwards, its key through its first items
};

const ElsewhereCase kElsewhere[] = {
    {"basic_new_set_taken_elsewhere", Grid::Basic, {"1|1|36"}, {"2|1|37"}, {{2, 3, "38"}}, true,
     {"1|1|36", "2|1|37"}, "20261215|2|37||||"},
    {"basic_read_set_changed_elsewhere", Grid::Basic, {"1|1|36"}, {"1|2|170"}, {{1, 3, ""}}, true,
     {"1|1|36", "1|2|170"}, "20261215|1|36|170|||"},
    {"basic_read_set_removed_elsewhere", Grid::Basic, {"1|1|36", "1|2|170"}, {"-"}, {{1, 4, "171"}}, true, {},
     "20261215|1|||||"},
    {"basic_emptied_date_over_a_set_changed_elsewhere", Grid::Basic, {"1|1|36"}, {"1|2|170"}, {{1, 1, ""}}, true,
     {"1|1|36", "1|2|170"}, "20261215|1|36|170|||"},
    {"basic_own_writes", Grid::Basic, {"1|1|36"}, {}, {{1, 4, "170"}, {1, 5, "37"}, {2, 3, "38"}, {2, 4, "171"}}, false,
     {"1|1|36", "1|2|170", "1|3|37", "2|1|38", "2|2|171"}, "20261215|2|38|171|||"},
    {"options_new_row_taken_elsewhere", Grid::Options, {}, {"1|5|1"}, {{1, 3, "1"}}, true, {"1|5|1"},
     "20261215|1|||||1||||"},
    {"options_emptied_number_over_a_set_changed_elsewhere", Grid::Options, {"1|1|1"}, {"1|2|1"}, {{1, 2, ""}}, true,
     {"1|1|1", "1|2|1"}, "20261215|1|1|1|||||||"},
    {"options_own_writes", Grid::Options, {}, {}, {{1, 3, "1"}, {1, 10, "far"}}, false, {"1|1|1", "1|8|far"},
     "20261215|1|1|||||||far|"},
    {"eye_new_pair_taken_elsewhere", Grid::Eye, {}, {"1|R|1|-1.00"}, {{1, 4, "-2.00"}}, true, {"1|R|1|-1.00"},
     "20261215|1|R|-1.00||"},
};

class SpecialGridsElsewhere : public DbCaseTest<ElsewhereCase>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return {orv::examdesks::tables()}; }

    static Sql value(Grid grid, const char *text)
    {
        const QStringList f = u(text).split(u'|');
        if (grid == Grid::Eye)
            return Sql("INSERT INTO eyelab (chartno_t, ymd_t, row_i, lr_t, col_i, value_t) VALUES (?, ?, ?, ?, ?, ?)",
                       {kChart, kToday, f.at(0).toInt(), f.at(1), f.at(2).toInt(), f.at(3)});
        return Sql("INSERT INTO deflab (chartno_t, ymd_t, row_i, col_i, etclabno_i, value_t) VALUES (?, ?, ?, ?, ?, ?)",
                   {kChart, kToday, f.at(0).toInt(), f.at(1).toInt(), grid == Grid::Options ? 1 : 0, f.at(2)});
    }
    static void load(SpreadModel &g, Grid grid)
    {
        if (grid == Grid::Eye)
            EyeLabGrid_Load(g, kChart, kToday, kToday);
        else
            DefLabGrid_Load(g, kChart, grid == Grid::Options ? 1 : 0, 1, kToday);
    }
    static Verdict type(SpreadModel &g, Grid grid, const Typed &t)
    {
        g.setText(t.row, t.col, u(t.text));
        const PublicDimRecord pd = gridPatient();
        switch (grid) {
        case Grid::Basic: return saveBasicCell(g, t.col, t.row, pd);
        case Grid::Options: return saveOptionCell(g, t.col, t.row, pd);
        case Grid::Eye: return saveEyeCell(g, t.col, t.row, pd);
        }
        return Verdict::failed();
    }
    static QStringList stored(Grid grid)
    {
        QStringList today;
        for (const QString &r : grid == Grid::Eye ? eyeRows() : basicRows(grid == Grid::Options ? 1 : 0))
            if (r.startsWith(kToday + u'|'))
                today << r.mid(kToday.size() + 1);
        return today;
    }
};

} // namespace

// A row of the windows' grids writes only into the set it read (a new row:
// into no set stored yet): a set stored, changed or removed by another
// workstation since is not written, the window is told that the values
// changed, and the row shows the set stored under its key; the window's own
// writes are no change elsewhere.
TEST_P(SpecialGridsElsewhere, ARowWritesOnlyTheSetItRead)
{
    const ElsewhereCase &c = row();
    for (const char *v : c.before)
        exec(value(c.grid, v));
    AdoEngine().Close_Db();
    SpreadModel g;
    load(g, c.grid);
    QList<Sql> elsewhere;
    for (const char *v : c.elsewhere)
        elsewhere << (QLatin1String(v) == QLatin1String("-")
                          ? Sql(c.grid == Grid::Eye ? "DELETE FROM eyelab" : "DELETE FROM deflab")
                          : value(c.grid, v));
    orvtest::execElsewhere(db, elsewhere);
    for (qsizetype i = 0; i + 1 < c.typed.size(); ++i)
        ASSERT_EQ(type(g, c.grid, c.typed.at(i)), Verdict::done());

    const Verdict v = type(g, c.grid, c.typed.last());

    EXPECT_EQ(v, c.refused ? linesChangedElsewhere(u("측정값이")) : Verdict::done());
    QStringList want;
    for (const char *s : c.stored)
        want << u(s);
    EXPECT_EQ(stored(c.grid), want);
    const int lastShown = c.grid == Grid::Basic ? 7 : c.grid == Grid::Options ? kLastOption : 6;
    EXPECT_EQ(rowText(g, c.typed.last().row, 1, lastShown), u(c.shown));
}

ORV_DB_CASE_TEST_SUITE(SpecialGridsElsewhere, kElsewhere);

namespace {

// A cell of the options' older row changed while another workstation's
// save holds the measurement table: the column, what the user made of the
// cell ("1" and "0" a box ticked and unticked), what it shows after.
struct OptionHeldCase {
    const char *name;
    int col;
    const char *changed;
    const char *shown;
};

const OptionHeldCase kOptionsHeld[] = {
    {"tick_shows_the_box_unticked", 7, "1", "0"},
    {"untick_shows_the_box_ticked", 3, "0", "1"},
    {"typed_remark_stays_to_be_typed_again", 10, "far", "far"},
};

class OptionsHeldElsewhere : public DbCaseTest<OptionHeldCase>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return {orv::examdesks::tables()}; }
};

} // namespace

// The write is refused as in use and nothing is stored; a box shows again
// what the set holds, so that the next click does what it shows, and a
// typed remark stays in its cell.
TEST_P(OptionsHeldElsewhere, ABoxShowsWhatIsStored)
{
    if (!isPostgres())
        GTEST_SKIP() << "another workstation's save holds the table on the server";
    ProgramSettings::setValue(QStringLiteral("database/answer_timeout"), 2);
    AdoEngine().Db.Disconnect();
    AdoConnection::closeIdle();
    exec(Sql("INSERT INTO deflab (chartno_t, ymd_t, row_i, col_i, etclabno_i, value_t) VALUES (?, '20261101', 2, 1, 1, '1')",
             {kChart}));
    SpreadModel g;
    ASSERT_EQ(DefLabGrid_Load(g, kChart, 1, 1, kToday), 2);
    const QStringList before = basicRows(1);
    AdoConnection holder;
    ASSERT_TRUE(holder.Open(db) && holder.BeginTrans() && holder.Exec(Sql("LOCK TABLE deflab IN SHARE ROW EXCLUSIVE MODE")))
        << holder.Errors.join(u'|').toStdString();

    g.setText(1, row().col, QString::fromLatin1(row().changed));
    const Verdict v = saveOptionCell(g, row().col, 1, gridPatient());

    EXPECT_EQ(v.text, AdoConnection::inUseText());
    EXPECT_EQ(g.text(1, row().col), QString::fromLatin1(row().shown));
    ASSERT_TRUE(holder.CommitTrans()) << holder.Errors.join(u'|').toStdString();
    EXPECT_EQ(basicRows(1), before) << "nothing stored";
}

ORV_DB_CASE_TEST_SUITE(OptionsHeldElsewhere, kOptionsHeld);
