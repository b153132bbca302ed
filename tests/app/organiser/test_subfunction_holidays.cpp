/*
 * Checks holiday lookup, day colours and the drawn month calendar against a holiday table in a
 * test database. Tests store rows through addHoliday, then either ask the lookup functions about a
 * date or let Calender_Sp_Set draw a month into a SpreadModel and read its cells back. In that
 * grid, cell (0, 0) keeps the chosen date, rows 2 to 7 hold the weeks with Sunday in column 1, and
 * rows 1 and 2 from column 11 on hold an index of day positions.
 */
#include "support/dbtest.h"

#include "app/appschema.h"
#include "app/db/schema.h"
#include "app/organiser/subfunction_holidays.h"

using namespace orv::app;

using namespace Class_W_SubFunction;

namespace {
using orvtest::u;

constexpr auto kAddHoliday = "INSERT INTO holiday (ymd_t, nm_t) VALUES (?, ?)";
constexpr int kRed = 192;
constexpr int kBlue = 16711680;
constexpr int kBlack = -2147483640;
} // namespace

class Holidays : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip raised in DbTest::SetUp only leaves that function, so it has to be asked for here
        // before tables are created.
        if (IsSkipped())
            return;
        ASSERT_TRUE(createTables({orv::app::tables()}));
    }
    void addHoliday(const char *ymd, const char *name) { exec(Sql(kAddHoliday, {u(ymd), u(name)})); }
};

struct HolidayCase { const char *name; const char *date; bool holiday; const char *title; };
// The titles differ from the stored names on purpose: "어린이날 " comes back without its trailing
// blank, and a name of one blank comes back as 공휴일.
const HolidayCase kHolidayCases[] = {
    {"dated_row", "20050505", true, "어린이날"},
    {"yearly_row_any_year", "20070101", true, "신정"},
    {"dashed_date", "2007-01-01", true, "신정"},
    {"blank_name", "20050815", true, "공휴일"},
    {"dated_and_yearly_same_day_dated_first", "20050301", true, "삼일절 대체"},
    {"yearly_row_other_day", "20050102", false, ""},
    {"dated_row_other_year", "20060505", false, ""},
};

TEST_P(Holidays, ByDateAndByYearlyKey)
{
    addHoliday("20050505", "어린이날 ");
    // Four carets in place of the year make a row yearly: ^^^^0101 answers for 20070101 as well as
    // for any other 1 January.
    addHoliday("^^^^0101", "신정");
    addHoliday("^^^^0815", " ");
    addHoliday("^^^^0301", "삼일절");
    addHoliday("20050301", "삼일절 대체");
    for (const HolidayCase &c : kHolidayCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Holiday_Check_B(u(c.date)), c.holiday);
        EXPECT_EQ(Holiday_T(u(c.date)), u(c.title));
    }
}

TEST_P(Holidays, DatedNameWhereYearlyRowsSortFirst)
{
    // Byte order puts digits before the caret, ICU order puts the caret first. With this collation
    // a lookup that merely took the first row by ymd_t would return the yearly name for 20050301.
    if (isPostgres())
        exec(Sql("ALTER TABLE holiday ALTER COLUMN ymd_t TYPE varchar(8) COLLATE \"und-x-icu\""));
    addHoliday("20050301", "삼일절 대체");
    addHoliday("^^^^0301", "삼일절");
    EXPECT_EQ(Holiday_T(u("20050301")), u("삼일절 대체"));
    EXPECT_EQ(Holiday_T(u("20060301")), u("삼일절"));
}

TEST_P(Holidays, DayColours)
{
    addHoliday("20050505", "어린이날");
    EXPECT_EQ(Week_Color_L(QDate(2005, 3, 13)), kRed) << "Sunday";
    EXPECT_EQ(Week_Color_L(QDate(2005, 3, 19)), kBlue) << "Saturday";
    EXPECT_EQ(Week_Color_L(QDate(2005, 5, 5)), kRed) << "holiday on a Thursday";
    EXPECT_EQ(Week_Color_L(QDate(2005, 3, 16)), kBlack) << "Wednesday";
}

TEST_P(Holidays, MissingTableCountsAsNoHoliday)
{
    exec(Sql("DROP TABLE holiday"));
    EXPECT_FALSE(Holiday_Check_B(u("20050505")));
    EXPECT_EQ(Holiday_T(u("20050505")), QString());
    // The 41 columns are needed because the index entry of day n is in column n + 10, so day 31
    // ends at 41.
    SpreadModel sp(7, 41);
    Calender_Sp_Set(u("20050115"), sp);
    EXPECT_EQ(sp.text(7, 2), u("31")) << "days are drawn without holiday colours";
}

namespace {
struct CellPos { int row; int col; };
// Reads the index instead of searching the weeks: row 2 gives the day's row, row 1 its column.
// Blank text turns into 0.
CellPos dayPos(const SpreadModel &sp, int day) { return {sp.text(2, day + 10).toInt(), sp.text(1, day + 10).toInt()}; }
} // namespace

TEST_P(Holidays, MonthStartingOnSaturdayFillsSixWeeks)
{
    addHoliday("^^^^0101", "신정");
    addHoliday("20050109", "임시");
    // Both February rows share the day number 10 with a January day, so a match on the day alone
    // would colour 10 January.
    addHoliday("20050210", "다른 달");
    addHoliday("^^^^0210", "다른 달");
    SpreadModel sp(7, 41);
    Calender_Sp_Set(u("2005-01-15"), sp);

    EXPECT_EQ(sp.text(0, 0), u("20050115"));
    EXPECT_EQ(sp.text(2, 6), QString()) << "before day 1";
    // 1 January 2005 is a Saturday, so six cells stay blank before it. Day 31 is then cell 36
    // counted from 0: 36 / 7 = 5 remainder 1, which is row 7, column 2.
    EXPECT_EQ(sp.text(2, 7), u("01"));
    EXPECT_EQ(sp.text(3, 1), u("02"));
    EXPECT_EQ(sp.text(7, 2), u("31"));
    EXPECT_EQ(sp.text(7, 3), QString());
    EXPECT_EQ(sp.text(1, 11), u("7"));
    EXPECT_EQ(sp.text(2, 11), u("2"));
    EXPECT_EQ(sp.text(1, 41), u("2"));
    EXPECT_EQ(sp.text(2, 41), u("7"));
    EXPECT_EQ(sp.activeRow(), 4);
    EXPECT_EQ(sp.activeCol(), 7) << "day 15 is a Saturday";

    // Day 1 is a Saturday and would be blue without the holiday, so red shows that the holiday
    // goes first.
    EXPECT_EQ(sp.cell(2, 7).fore, WinColor_To_QColor(kRed)) << "yearly holiday on day 1";
    EXPECT_EQ(sp.cell(4, 1).fore, WinColor_To_QColor(kRed)) << "dated holiday on day 9";
    EXPECT_EQ(sp.cell(4, 2).fore, WinColor_To_QColor(kBlack)) << "day 10: holidays of February only";
    EXPECT_EQ(sp.cell(3, 7).fore, WinColor_To_QColor(kBlue)) << "Saturday column";
    EXPECT_EQ(sp.cell(5, 1).back, WinColor_To_QColor(16777215));
}

TEST_P(Holidays, LeapFebruaryAfterAnotherMonth)
{
    SpreadModel sp(7, 41);
    Calender_Sp_Set(u("20050131"), sp);
    addHoliday("^^^^0229", "윤일");
    Calender_Sp_Set(u("20040229"), sp);

    EXPECT_EQ(sp.text(2, 1), u("01")) << "1 February 2004 is a Sunday";
    EXPECT_EQ(sp.text(6, 1), u("29"));
    // In January 2005 this cell held day 24 and cell (7, 2) held day 31. February 2004 ends at (6,
    // 1), so a redraw must also blank cells it does not fill.
    EXPECT_EQ(sp.text(6, 2), QString()) << "January's day 24 is gone";
    EXPECT_EQ(sp.text(7, 2), QString()) << "January's day 31 is gone";
    const CellPos leap = dayPos(sp, 29);
    EXPECT_EQ(leap.row, 6);
    EXPECT_EQ(leap.col, 1);
    EXPECT_EQ(sp.activeRow(), 6);
    EXPECT_EQ(sp.activeCol(), 1);
    EXPECT_EQ(sp.cell(6, 1).fore, WinColor_To_QColor(kRed));
}

TEST_P(Holidays, PositionRedrawsOnlyForAnotherMonth)
{
    SpreadModel sp(7, 41);
    Calender_Sp_Set(u("20050115"), sp);
    // Overwrites the cell of 20 January. The text survives as long as nothing is redrawn, which
    // makes a redraw visible.
    sp.setText(5, 5, u("memo"));

    Calender_Sp_Position(u("20050103"), sp);
    EXPECT_EQ(sp.text(5, 5), u("memo")) << "same month: no redraw";
    EXPECT_EQ(sp.text(0, 0), u("20050103"));
    EXPECT_EQ(sp.activeRow(), 3);
    EXPECT_EQ(sp.activeCol(), 2);

    Calender_Sp_Position(u("2005-02-01"), sp);
    EXPECT_EQ(sp.text(0, 0), u("20050201"));
    EXPECT_EQ(sp.text(5, 5), u("24")) << "February drawn";
    EXPECT_EQ(sp.activeRow(), 2);
    EXPECT_EQ(sp.activeCol(), 3) << "1 February 2005 is a Tuesday";
}

ORV_DB_TEST_SUITE(Holidays);
