/*
 * These database tests cover two measurement grids: deflab holds a value per patient, day, set and
 * item, eyelab also per side, R or L. They store values with SQL, let a Spread_Read lay them out
 * in a SpreadModel, type into cells, save them and compare tables and grid. A row shows its date
 * and set at the left and repeats them in its last columns as the key it is stored under, so a
 * read has to come before typing. The later suites drop the table or write from elsewhere between
 * read and save.
 */
#include "chart/support/chartdb.h"
#include "support/cases.h"
#include "support/verdict.h"

#include "app/db/storedstamp.h"
#include "app/grid/spreadmodel.h"
#include "chart/exam/examcells.h"

using namespace orv::app;
using orvtest::rows;
using orvtest::u;
using orvtest::kChartNo;

namespace {

const QString kToday = QStringLiteral("20260315");

// The columns 1 to `last` of a grid row, joined with "|".
QString rowText(const SpreadModel &g, int row, int last)
{
    QStringList cells;
    for (int c = 1; c <= last; ++c)
        cells << g.text(row, c);
    return cells.join(QLatin1Char('|'));
}

QStringList basicValues()
{
    return rows(Sql("SELECT ymd_t, row_i, col_i, value_t FROM deflab WHERE etclabno_i = 0 ORDER BY ymd_t, row_i, col_i"));
}

QStringList sideValues()
{
    return rows(Sql("SELECT ymd_t, row_i, lr_t, col_i, value_t FROM eyelab ORDER BY ymd_t, row_i, lr_t DESC, col_i"));
}

} // namespace

class ExamCells : public orvtest::ChartDb<DbTest>
{
protected:
    void basic(const char *ymd, int set, int item, const char *value, int kind = 0)
    {
        exec(Sql("INSERT INTO deflab (chartno_t, ymd_t, row_i, col_i, etclabno_i, value_t) VALUES (?, ?, ?, ?, ?, ?)",
                 {kChartNo, QString::fromLatin1(ymd), set, item, kind, u(value)}));
        AdoEngine().Close_Db();
    }
    void side(const char *ymd, int set, const char *lr, int item, const char *value)
    {
        exec(Sql("INSERT INTO eyelab (chartno_t, ymd_t, row_i, col_i, lr_t, value_t) VALUES (?, ?, ?, ?, ?, ?)",
                 {kChartNo, QString::fromLatin1(ymd), set, item, QString::fromLatin1(lr), u(value)}));
        AdoEngine().Close_Db();
    }
    // Types `text` into the cell and saves it, as the grid's change notification does.
    Verdict typeBasic(SpreadModel &g, int row, int col, const QString &text)
    {
        // The text has to be in the grid before the save, which is given only the position and
        // takes the value from there. The save wants column before row, the reverse of setText;
        // both are int, so a swap would compile.
        g.setText(row, col, text);
        return M_DefModule::DefLab_Cell_Save(g, kChartNo, col, row);
    }
    Verdict typeSide(SpreadModel &g, int row, int col, const QString &text)
    {
        g.setText(row, col, text);
        return M_DefModule::EyeLab_Cell_Save(g, kChartNo, col, row);
    }
};

TEST_P(ExamCells, BasicReadLaysOutSetsAndAddsTodaysNextSet)
{
    // Stored out of order to show that the read sorts by day and set. Item n belongs in column n +
    // 2: column 1 is the date, 2 the set number, items 1 to 20 fill columns 3 to 22, and 23 and 24
    // hold the key.
    basic("20260301", 1, 1, "60");
    basic("20260315", 1, 2, " 170 ");
    basic("20260315", 1, 1, "61");
    basic("20260315", 2, 20, "X");
    basic("20260315", 3, 1, "glasses", 1);
    SpreadModel g(3, 24);
    // No stored value belongs in row 3, column 5, because set 2 of today has item 20 only. The
    // text can disappear only if the read clears the old cells.
    g.setText(3, 5, QStringLiteral("stale"));

    M_DefModule::DefLab_Spread_Read(g, kChartNo, kToday);

    ASSERT_EQ(g.MaxRows(), 4);
    EXPECT_EQ(g.text(1, 1), QStringLiteral("20260301"));
    EXPECT_EQ(g.data(g.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("2026-03-01")) << "a date cell";
    EXPECT_EQ(rowText(g, 2, 4), QStringLiteral("20260315|1|61|170"));
    EXPECT_EQ(g.text(3, 22), QStringLiteral("X"));
    EXPECT_TRUE(g.text(3, 5).isEmpty()) << "the grid is emptied first";
    EXPECT_EQ(g.text(2, 23) + u'/' + g.text(2, 24), QStringLiteral("20260315/1")) << "the row's key";
    // The highest measured set of today is 2, so the new row gets 3. Had the options set, also
    // numbered 3, been counted, it would be 4.
    EXPECT_EQ(rowText(g, 4, 3), QStringLiteral("20260315|3|")) << "today's next set; the options set is not read";
    EXPECT_EQ(g.text(4, 23) + u'/' + g.text(4, 24), QStringLiteral("20260315/3"));
    EXPECT_EQ(g.activeRow(), 4);
    EXPECT_EQ(g.activeCol(), 3);
}

TEST_P(ExamCells, BasicReadNumbersTodaysSetOneAfterOnlyEarlierSets)
{
    // Set 4 belongs to an earlier day. Numbers start afresh each day, so today's new row is 1 and
    // not 5.
    basic("20260301", 4, 1, "60");
    SpreadModel g(0, 0);

    M_DefModule::DefLab_Spread_Read(g, kChartNo, kToday);
    ASSERT_EQ(g.MaxRows(), 2);
    EXPECT_EQ(g.MaxCols(), 24);
    EXPECT_EQ(rowText(g, 2, 2), QStringLiteral("20260315|1"));

    M_DefModule::DefLab_Spread_Read(g, QStringLiteral("999"), kToday);
    ASSERT_EQ(g.MaxRows(), 1) << "a patient without values: the new row only";
    EXPECT_EQ(rowText(g, 1, 3), QStringLiteral("20260315|1|"));
}

TEST_P(ExamCells, SideReadPutsRightAboveLeftAndAddsANewPair)
{
    // L goes in before R so that the row order can come only from the read. With the side in
    // column 3, item n sits in column n + 3.
    side("20260315", 1, "L", 2, "0.8");
    side("20260315", 1, "R", 1, "1.0");
    side("20260315", 1, "R", 2, "0.9");
    side("20260315", 2, "L", 1, "0.5");
    SpreadModel g(1, 26);

    M_DefModule::EyeLab_Spread_Read(g, kChartNo, kToday);

    ASSERT_EQ(g.MaxRows(), 5);
    EXPECT_EQ(rowText(g, 1, 5), QStringLiteral("20260315|1|R|1.0|0.9"));
    EXPECT_EQ(rowText(g, 2, 5), QStringLiteral("20260315|1|L||0.8"));
    EXPECT_EQ(rowText(g, 3, 4), QStringLiteral("20260315|2|L|0.5")) << "a set stored for one side is one row";
    EXPECT_EQ(g.text(3, 24) + u'/' + g.text(3, 25) + u'/' + g.text(3, 26), QStringLiteral("20260315/2/L"));
    EXPECT_EQ(rowText(g, 4, 3), QStringLiteral("20260315|3|R"));
    EXPECT_EQ(rowText(g, 5, 3), QStringLiteral("20260315|3|L"));
    EXPECT_EQ(g.text(5, 25) + u'/' + g.text(5, 26), QStringLiteral("3/L"));
    EXPECT_EQ(g.activeRow(), 4);
    EXPECT_EQ(g.activeCol(), 4);
}

TEST_P(ExamCells, BasicValuesAreWrittenReplacedAndDeleted)
{
    SpreadModel g;
    M_DefModule::DefLab_Spread_Read(g, kChartNo, kToday);

    EXPECT_EQ(typeBasic(g, 1, 3, QStringLiteral(" 60 ")), Verdict::done());
    EXPECT_EQ(typeBasic(g, 1, 4, QStringLiteral("1")), Verdict::done());
    EXPECT_EQ(typeBasic(g, 1, 3, QStringLiteral("61")), Verdict::done());
    EXPECT_EQ(basicValues(), QStringList({"20260315|1|1|61", "20260315|1|2|1"}));

    EXPECT_EQ(typeBasic(g, 1, 4, QString()), Verdict::done());
    EXPECT_EQ(basicValues(), QStringList({"20260315|1|1|61"})) << "a cleared cell deletes just its value";

    // 17 syllables of two bytes and one letter make 35 bytes; 15 syllables fill the 30 exactly.
    // The limit thus counts bytes of a two-byte encoding, not characters or UTF-8 bytes, where a
    // syllable takes three.
    EXPECT_EQ(typeBasic(g, 1, 5, u("가").repeated(17) + QStringLiteral("A")), Verdict::done());
    EXPECT_EQ(basicValues().last(), QStringLiteral("20260315|1|3|") + u("가").repeated(15))
        << "35 bytes cut to 30 without splitting a character";
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(ExamCells, BasicSetNumberAndDateChanges)
{
    basic("20260315", 1, 1, "60");
    basic("20260315", 1, 2, "170");
    basic("20260315", 2, 1, "61");
    SpreadModel g;
    M_DefModule::DefLab_Spread_Read(g, kChartNo, kToday);

    // A new set number changes only the key in column 24. Nothing stored is moved or copied: 60
    // and 170 stay under set 1, and the 59 typed next becomes the first value of set 5.
    EXPECT_EQ(typeBasic(g, 1, 2, QStringLiteral("5")), Verdict::done());
    EXPECT_EQ(g.text(1, 24), QStringLiteral("5")) << "the row is stored under its new number from now on";
    EXPECT_EQ(typeBasic(g, 1, 3, QStringLiteral("59")), Verdict::done());
    EXPECT_EQ(basicValues(), QStringList({"20260315|1|1|60", "20260315|1|2|170", "20260315|2|1|61",
                                          "20260315|5|1|59"}));

    // A valid day typed into column 1 is copied to key column 23, so later saves of the row go by
    // it.
    EXPECT_EQ(typeBasic(g, 2, 1, QStringLiteral("20260314")), Verdict::done());
    EXPECT_EQ(g.text(2, 23), QStringLiteral("20260314"));
    for (const char *noDay : {"2026031", "20261345"}) {
        SCOPED_TRACE(noDay);
        const Verdict refused = typeBasic(g, 2, 1, QString::fromLatin1(noDay));
        EXPECT_FALSE(refused.ok);
        EXPECT_TRUE(refused.text.startsWith(QStringLiteral("날짜에는 날짜를 "))) << refused.text.toStdString();
        EXPECT_EQ(g.text(2, 23), QStringLiteral("20260314")) << "a text that is no day is not copied";
    }
    // Brings the key back to the 15th. The delete below goes by columns 23 and 24, and with the
    // 14th in the key it would not reach the stored 61.
    EXPECT_EQ(typeBasic(g, 2, 1, QStringLiteral("20260315")), Verdict::done());

    EXPECT_EQ(typeBasic(g, 2, 2, QStringLiteral("0")), Verdict::done());
    EXPECT_EQ(basicValues(), QStringList({"20260315|1|1|60", "20260315|1|2|170", "20260315|5|1|59"}))
        << "set number 0 deletes the set it is stored under";
    // Columns 2 to 22 are 21 empty cells, which leaves 22 bars between the date and the key. The
    // date and the key, still set 2, are not blanked.
    EXPECT_EQ(rowText(g, 2, 24), QStringLiteral("20260315") + QString(22, u'|') + QStringLiteral("20260315|2"))
        << "the row blanked from the set number to item 20";
}

TEST_P(ExamCells, NothingIsWrittenWithoutChartNumberDateOrSetNumber)
{
    SpreadModel g;
    M_DefModule::DefLab_Spread_Read(g, kChartNo, kToday);

    g.setText(1, 3, QStringLiteral("60"));
    EXPECT_EQ(M_DefModule::DefLab_Cell_Save(g, QStringLiteral(" "), 3, 1), Verdict::done());
    // A text that is no number counts as set 0, so the value typed next has no set to go into.
    EXPECT_EQ(typeBasic(g, 1, 2, QStringLiteral("-")), Verdict::done());
    EXPECT_EQ(typeBasic(g, 1, 3, QStringLiteral("60")), Verdict::done()) << "set number 0";
    g.setText(1, 2, QStringLiteral("1"));
    EXPECT_EQ(typeBasic(g, 1, 1, QString()), Verdict::done());
    EXPECT_EQ(typeBasic(g, 1, 3, QStringLiteral("60")), Verdict::done()) << "no date";

    // Each save above returns done, for passing over an incomplete row is no error. Only the empty
    // table shows that nothing was written.
    EXPECT_TRUE(basicValues().isEmpty());
}

TEST_P(ExamCells, ARightValueAlsoStoresTheLeftCell)
{
    SpreadModel g;
    M_DefModule::EyeLab_Spread_Read(g, kChartNo, kToday);

    // Typing into the R row also stores the same item of the L row below it. That cell is still
    // empty and goes into the table as a single blank.
    EXPECT_EQ(typeSide(g, 1, 4, QStringLiteral("1.0")), Verdict::done());
    EXPECT_EQ(sideValues(), QStringList({"20260315|1|R|1|1.0", "20260315|1|L|1| "}));

    // The left value replaces the blank stored for it before. Item 2 then works upwards: typed in
    // the L row, it stores a blank for R.
    EXPECT_EQ(typeSide(g, 2, 4, QStringLiteral("0.8")), Verdict::done());
    EXPECT_EQ(typeSide(g, 2, 5, QStringLiteral("0.7")), Verdict::done());
    EXPECT_EQ(sideValues(), QStringList({"20260315|1|R|1|1.0", "20260315|1|R|2| ", "20260315|1|L|1|0.8",
                                         "20260315|1|L|2|0.7"}))
        << "a left value stores the right row above";

    EXPECT_EQ(typeSide(g, 2, 4, QString()), Verdict::done());
    EXPECT_EQ(sideValues().size(), 3) << "a cleared cell deletes its own value only";
}

TEST_P(ExamCells, ANeighbourOfAnotherSetIsLeftAlone)
{
    // Each set has one side only, so no row stands beside its partner: row 1 is L of the 14th, row
    // 2 is R of the 15th, and the new pair of set 2 follows in rows 3 and 4.
    side("20260314", 1, "L", 1, "0.5");
    side("20260315", 1, "R", 1, "1.0");
    SpreadModel g;
    M_DefModule::EyeLab_Spread_Read(g, kChartNo, kToday);
    ASSERT_EQ(rowText(g, 1, 3), QStringLiteral("20260314|1|L"));
    ASSERT_EQ(rowText(g, 2, 3), QStringLiteral("20260315|1|R"));

    EXPECT_EQ(typeSide(g, 2, 5, QStringLiteral("0.9")), Verdict::done());
    EXPECT_EQ(typeSide(g, 1, 5, QStringLiteral("0.4")), Verdict::done());

    EXPECT_EQ(sideValues(), QStringList({"20260314|1|L|1|0.5", "20260314|1|L|2|0.4", "20260315|1|R|1|1.0",
                                         "20260315|1|R|2|0.9"}))
        << "the row below the set-1 R row is today's new R row; the row above the L row is the header";
}

TEST_P(ExamCells, ASideLetterOrSetZeroDeletesTheStoredSideAndBlanksTheRow)
{
    side("20260315", 1, "R", 1, "1.0");
    side("20260315", 1, "R", 2, "0.9");
    side("20260315", 1, "L", 1, "0.8");
    SpreadModel g;
    M_DefModule::EyeLab_Spread_Read(g, kChartNo, kToday);

    // The delete goes by the side in key column 26, which is R, and not by the letter just typed.
    // The stored L value therefore survives, while the items of this row are blanked.
    EXPECT_EQ(typeSide(g, 1, 3, QStringLiteral("L")), Verdict::done());
    EXPECT_EQ(sideValues(), QStringList({"20260315|1|L|1|0.8"})) << "the R cells stored for the row go";
    EXPECT_EQ(rowText(g, 1, 5), QStringLiteral("20260315|1|L||"));
    EXPECT_EQ(g.text(1, 26), QStringLiteral("R")) << "the stored side is not changed";

    EXPECT_EQ(typeSide(g, 2, 2, QStringLiteral("0")), Verdict::done());
    EXPECT_TRUE(sideValues().isEmpty());
}

ORV_DB_TEST_SUITE(ExamCells);

namespace {

// A cell whose save deletes a stored value or set, with the table gone.
struct FailedDeleteCase {
    const char *name;
    bool sided;
    int col;
    const char *typed;
};

// Each case asks for a delete: set number 0 or a different side letter removes a whole stored set
// or side, an empty text a single value. A plain value would take the writing path instead.
const FailedDeleteCase kFailedDeletes[] = {
    {"basic_set_number_zero", false, 2, "0"},
    {"basic_value_cleared", false, 3, ""},
    {"side_set_number_zero", true, 2, "0"},
    {"side_letter_typed", true, 3, "L"},
    {"side_value_cleared", true, 4, ""},
};

class ExamCellDeleteFailures : public orvtest::ChartDb<DbCaseTest<FailedDeleteCase>>
{
};

} // namespace

// A delete that fails is the verdict, with the database's error, and the
// row keeps its cells.
TEST_P(ExamCellDeleteFailures, TheDatabasesErrorComesBackAndTheRowStays)
{
    const FailedDeleteCase &c = row();
    const int last = c.sided ? orv::chart::ExamCells::kSideColumns : orv::chart::ExamCells::kBasicColumns;
    SpreadModel g;
    if (c.sided) {
        exec(Sql("INSERT INTO eyelab (chartno_t, ymd_t, row_i, col_i, lr_t, value_t) VALUES (?, ?, 1, 1, 'R', '1.0')",
                 {kChartNo, kToday}));
        AdoEngine().Close_Db();
        M_DefModule::EyeLab_Spread_Read(g, kChartNo, kToday);
    } else {
        exec(Sql("INSERT INTO deflab (chartno_t, ymd_t, row_i, col_i, etclabno_i, value_t) VALUES (?, ?, 1, 1, 0, '60')",
                 {kChartNo, kToday}));
        AdoEngine().Close_Db();
        M_DefModule::DefLab_Spread_Read(g, kChartNo, kToday);
    }
    // The table goes only after the read, which needs it. The save is then the first to meet the
    // missing table.
    exec(Sql(c.sided ? "DROP TABLE eyelab" : "DROP TABLE deflab"));
    AdoEngine().Close_Db();
    g.setText(1, c.col, QString::fromLatin1(c.typed));
    // Taken after the typing, so the typed text is part of what must stay. With set number 0, a
    // delete that succeeds blanks the items; one that fails must leave them, here 60 or 1.0.
    const QString before = rowText(g, 1, last);

    const Verdict v = c.sided ? M_DefModule::EyeLab_Cell_Save(g, kChartNo, c.col, 1)
                              : M_DefModule::DefLab_Cell_Save(g, kChartNo, c.col, 1);

    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty()) << "the database's error, for the window to show";
    EXPECT_TRUE(msgs->shown().isEmpty()) << "the rule shows nothing";
    EXPECT_EQ(rowText(g, 1, last), before);
}

ORV_DB_CASE_TEST_SUITE(ExamCellDeleteFailures, kFailedDeletes);

namespace {

// The patient's measurements of today stored before the chart read them,
// what another window (or workstation) stored since, and the chart's typing
// into a row then.
struct ElsewhereCase {
    const char *name;
    bool sided;
    QList<const char *> before;    // values of today, "set|item|value" (sided: "set|side|item|value")
    QList<const char *> elsewhere; // the same, stored elsewhere after the read; "-" removes them all
    int row;                       // the grid row typed into (the new set's: after the read ones)
    QList<std::pair<int, const char *>> typed; // item and text, in turn; all but the last are stored
    bool refused;                  // the last
    QList<const char *> stored;    // afterwards, as basicValues() / sideValues() without the date
    const char *shown;             // the last cell typed into, afterwards
};

// The first case types 60 into the new set 1, which has just received 70 elsewhere: the save is
// refused and the cell shows 70. In the second, the change is in item 2 while item 1 is typed, so
// the whole set is compared and not just the cell. The last does the same across sides: the R row
// is refused for a change in L.
const ElsewhereCase kElsewhere[] = {
    {"basic_new_set_taken_elsewhere", false, {}, {"1|1|70"}, 1, {{1, "60"}}, true, {"1|1|70"}, "70"},
    {"basic_read_set_changed_elsewhere", false, {"1|1|60"}, {"1|2|170"}, 1, {{1, ""}}, true, {"1|1|60", "1|2|170"}, "60"},
    {"basic_read_set_removed_elsewhere", false, {"1|1|60"}, {"-"}, 1, {{2, "170"}}, true, {}, ""},
    {"basic_own_writes", false, {"1|1|60"}, {}, 1, {{2, "170"}, {3, "37"}}, false, {"1|1|60", "1|2|170", "1|3|37"}, "37"},
    {"side_new_pair_taken_elsewhere", true, {}, {"1|R|1|1.0"}, 1, {{1, "0.8"}}, true, {"1|R|1|1.0"}, "1.0"},
    {"side_read_pair_changed_elsewhere", true, {"1|R|1|1.0", "1|L|1|0.9"}, {"1|L|2|0.5"}, 1, {{2, "0.7"}}, true,
     {"1|R|1|1.0", "1|L|1|0.9", "1|L|2|0.5"}, ""},
};

class MeasuredElsewhere : public orvtest::ChartDb<DbCaseTest<ElsewhereCase>>
{
protected:
    // "set|item|value" (sided "set|side|item|value") of today stored.
    static Sql value(bool sided, const char *text)
    {
        const QStringList f = QString::fromUtf8(text).split(QLatin1Char('|'));
        if (sided)
            return Sql("INSERT INTO eyelab (chartno_t, ymd_t, row_i, lr_t, col_i, value_t) VALUES (?, ?, ?, ?, ?, ?)",
                       {kChartNo, kToday, f.at(0).toInt(), f.at(1), f.at(2).toInt(), f.at(3)});
        return Sql("INSERT INTO deflab (chartno_t, ymd_t, row_i, col_i, etclabno_i, value_t) VALUES (?, ?, ?, ?, 0, ?)",
                   {kChartNo, kToday, f.at(0).toInt(), f.at(1).toInt(), f.at(2)});
    }
    static Verdict type(SpreadModel &g, bool sided, int row, int col, const char *text)
    {
        g.setText(row, col, QString::fromUtf8(text));
        return sided ? M_DefModule::EyeLab_Cell_Save(g, kChartNo, col, row)
                     : M_DefModule::DefLab_Cell_Save(g, kChartNo, col, row);
    }
};

} // namespace

// A measurement row writes only into the set it read (a new row: into no
// set stored yet): a set stored, changed or removed elsewhere since is not
// written, the chart is told that the values changed and the row shows the
// stored set; the chart's own writes are no change elsewhere.
TEST_P(MeasuredElsewhere, ARowWritesOnlyTheSetItRead)
{
    const ElsewhereCase &c = row();
    for (const char *v : c.before)
        exec(value(c.sided, v));
    AdoEngine().Close_Db();
    SpreadModel g;
    if (c.sided)
        M_DefModule::EyeLab_Spread_Read(g, kChartNo, kToday);
    else
        M_DefModule::DefLab_Spread_Read(g, kChartNo, kToday);
    QList<Sql> elsewhere;
    for (const char *v : c.elsewhere)
        elsewhere << (QLatin1String(v) == QLatin1String("-") ? Sql(c.sided ? "DELETE FROM eyelab" : "DELETE FROM deflab")
                                                              : value(c.sided, v));
    orvtest::execElsewhere(db, elsewhere);
    const int firstItem = c.sided ? 4 : 3;
    // All but the last typing must be stored. In basic_own_writes the 37 follows the row's own
    // 170: the set differs from what was read, yet by the chart's own write, and is accepted.
    for (qsizetype i = 0; i + 1 < c.typed.size(); ++i)
        ASSERT_EQ(type(g, c.sided, c.row, firstItem + c.typed.at(i).first - 1, c.typed.at(i).second), Verdict::done());
    // Items count from 1 and start in column 3 or 4: item 2 is column 3 + 2 - 1 = 4 in the basic
    // grid and 5 in the sided one.
    const int col = firstItem + c.typed.last().first - 1;

    const Verdict v = type(g, c.sided, c.row, col, c.typed.last().second);

    EXPECT_EQ(v, c.refused ? linesChangedElsewhere(u("측정값이")) : Verdict::done());
    QStringList want;
    for (const char *s : c.stored)
        want << kToday + QLatin1Char('|') + QString::fromUtf8(s);
    EXPECT_EQ(c.sided ? sideValues() : basicValues(), want);
    EXPECT_EQ(g.text(c.row, col), QString::fromUtf8(c.shown));
}

ORV_DB_CASE_TEST_SUITE(MeasuredElsewhere, kElsewhere);
