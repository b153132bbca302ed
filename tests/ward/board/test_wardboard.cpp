/*
 * Checks the ward's bed board from loading to printing. The database tests insert classes, beds
 * and stays, let Load_Ward_Board fill a grid, and compare the tab captions it returns with the
 * rows it wrote. The other tests fill a SpreadModel by hand and run the steps that work on a
 * loaded board: hiding rows by tab, sorting, and handing the picked patient to the shared record.
 * They all rely on one column layout, with the department in the row header, the class tab in
 * column 2, room and bed in 3 and 4, the name in 5 and the chart number in 11.
 */
#include "ward/support/warddb.h"
#include "support/cases.h"

#include "app/rules/class_w_const.h"
#include "ward/board/wardboard.h"

using namespace orv::app;
using orv::ward::BoardHost;
using orvtest::u;

namespace {

constexpr auto kInsertPerson = "INSERT INTO person (chartno_t, nm_t, jumin_t, age_t) VALUES (?, ?, ?, ?)";
// chart number, stay, room, bed, discharged, department, diagnosis
constexpr auto kInsertStay = "INSERT INTO ip_inf (chartno_t, col_i, room_t, bed_t, tewon_yn_i, kwa_i, dis_t, startymd_t,"
                             " endymd_t) VALUES (?, ?, ?, ?, ?, ?, ?, '20240301', ' ')";

// Patients 100 (male), 200 (female), 300 (7th digit 5: no column 18).
constexpr auto kPatients = "100/홍길동/8001011234567/44;200/성춘향/8502022345678/39;300/외국인/9001015345678/34";

struct BoardCase {
    const char *name;
    const char *classes;
    const char *beds;   // room/bed/class/stale Row_I
    const char *stays;  // chart/#stay/room/bed/#discharged/#department/diagnosis
    // 총 counts the beds on the board and 빈 the free ones; a class caption counts the free beds of
    // that class.
    const char *tabs;   // captions joined by "|"
    const char *rows;   // per row: room, class tab, bed, name, chart, department; rows joined by ";"
};

// In the second case three beds are listed and the stay in 102/1 is discharged, so only 101/2 is
// taken: 총 3, 빈 2, and one free bed each for A and B. Class tabs are numbered from 2 in class
// order, after the tabs 총 and 빈. A bed whose class is not set up gets no row and is not counted,
// and a stay that matches no bed changes nothing. Free beds are reckoned from the stays, so two
// stays on one bed leave 빈 at 0 although the second bed's row is empty.
const BoardCase kBoardCases[] = {
    {"no_classes_no_rows", "", "101/1/A/#1", "100/#2/101/1/#0/#1/x", "총:|빈:", ""},
    {"beds_and_classes_counted", "A/#1;B/#2", "101/1/A/#1;101/2/A/#2;102/1/B/#3",
     "100/#2/101/2/#0/#1/폐렴;200/#3/102/1/#1/#1/골절", "총: 3|빈: 2|A: 1|B: 1",
     "101|2|1|||;101|2|2|홍길동|100|1;102|3|1|||"},
    // 11.110 placed by room_setup.Row_I: with 101/2 unlisted, the stay of
    // 102/1 (bed position 3) would have landed on no row.
    {"bed_whose_class_is_missing", "A/#1", "101/1/A/#1;101/2/X/#2;102/1/A/#3", "200/#2/102/1/#0/#13/골절",
     "총: 2|빈: 1|A: 1", "101|2|1|||;102|2|1|성춘향|200|13"},
    // Bed positions that no longer agree with the rows change nothing.
    {"stale_bed_positions", "A/#1", "101/1/A/#7;102/1/A/#0", "100/#2/101/1/#0/#1/x", "총: 2|빈: 1|A: 1",
     "101|2|1|홍길동|100|1;102|2|1|||"},
    {"stay_matching_no_bed", "A/#1", "101/1/A/#1", "100/#2/999/1/#0/#1/x", "총: 1|빈: 1|A: 1", "101|2|1|||"},
    {"two_stays_on_one_bed_both_count", "A/#1", "101/1/A/#1;101/2/A/#2",
     "200/#2/101/1/#0/#1/x;100/#2/101/1/#0/#1/x", "총: 2|빈: 0|A: 0", "101|2|1|성춘향|200|1;101|2|2|||"},
    {"stay_without_person_row", "A/#1", "101/1/A/#1", "900/#2/101/1/#0/#1/x", "총: 1|빈: 0|A: 0", "101|2|1||900|1"},
    {"class_order_by_position", "B/#1;A/#2", "101/1/A/#1;102/1/B/#2", "", "총: 2|빈: 2|B: 1|A: 1",
     "101|3|1|||;102|2|1|||"},
};

class WardBoardLoad : public orvtest::WardDb<DbCaseTest<BoardCase>>
{
protected:
    void SetUp() override
    {
        orvtest::WardDb<DbCaseTest<BoardCase>>::SetUp();
        // A skip raised in the base SetUp() only leaves that function, so without this check the
        // inserts would run for a skipped test.
        if (IsSkipped())
            return;
        insertEach(kInsertPerson, kPatients);
        insertEach(orvtest::kInsertRoomClass, row().classes);
        insertEach(orvtest::kInsertBedRow, row().beds);
        insertEach(kInsertStay, row().stays);
        AdoEngine().Close_Db();
    }
};

QString boardRows(const SpreadModel &g)
{
    QStringList rows;
    // The parts follow the order of the expected texts, not that of the columns: room, class tab,
    // bed, name, chart number, then the department from the row header.
    for (int r = 1; r <= g.MaxRows(); ++r)
        rows << QStringList{g.text(r, 3), g.text(r, 2), g.text(r, 4), g.text(r, 5), g.text(r, 11), g.text(r, 0)}.join(
            QLatin1Char('|'));
    return rows.join(QLatin1Char(';'));
}

} // namespace

TEST_P(WardBoardLoad, CaptionsRowsAndPlacements)
{
    SpreadModel grid;
    const QStringList tabs = orv::ward::Load_Ward_Board(grid, BoardHost::WardWindow);
    EXPECT_EQ(tabs.join(QLatin1Char('|')), u(row().tabs));
    EXPECT_EQ(boardRows(grid), u(row().rows));
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// Runs the same cases for the other host. The captions must not differ, but the row header and
// column 18 stay empty even for occupied beds.
TEST_P(WardBoardLoad, AdministrationCopyHasNoDepartmentNorResidentColumn)
{
    SpreadModel grid;
    const QStringList tabs = orv::ward::Load_Ward_Board(grid, BoardHost::Administration);
    EXPECT_EQ(tabs.join(QLatin1Char('|')), u(row().tabs));
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        EXPECT_EQ(grid.text(r, 0), QString());
        EXPECT_EQ(grid.text(r, 18), QString());
    }
}

ORV_DB_CASE_TEST_SUITE(WardBoardLoad, kBoardCases);

namespace {

using WardBoardRow = orvtest::WardDb<DbTest>;

} // namespace

// Every column of an occupied bed, the room shades, and the failures: a
// missing stay table leaves the beds free, a missing class table "총:" and
// "빈:" only.
TEST_P(WardBoardRow, ColumnsShadesAndFailures)
{
    insertEach(kInsertPerson, kPatients);
    insertEach(orvtest::kInsertRoomClass, "A/#1");
    insertEach(orvtest::kInsertBedRow, "101/1/A/#1;101/2/A/#2;102/1/A/#3");
    exec(Sql("INSERT INTO ip_inf (chartno_t, col_i, room_t, bed_t, tewon_yn_i, kwa_i, startymd_t, endymd_t, drname_t,"
             " nursename_t, ipwongb_i, bohoja_t, tel_t, dis_t, susul_t, tukyee_t) VALUES"
             " ('200', 3, '101', '2', 0, 13, '20240301', '20240315', ?, ?, 3, ?, '010-1', ?, ?, ?)",
             {u("김의사"), u("이간호"), u("이몽룡"), u("골절"), u("정복술"), u("메모")}));
    AdoEngine().Close_Db();
    SpreadModel grid;
    orv::ward::Load_Ward_Board(grid, BoardHost::WardWindow);
    ASSERT_EQ(grid.MaxRows(), 3);
    QStringList cols;
    // Dumps the row of bed 101/2 from the row header to the last column, so a column that moves
    // shows up as a shifted text.
    for (int c = 0; c <= 18; ++c)
        cols << grid.text(2, c);
    // The room stands in columns 1 and 3, and the 2 in column 2 is the class tab while the one in
    // column 4 is the bed. The dates gain dashes, and column 18 joins resident number, sex and
    // age.
    EXPECT_EQ(cols.join(QLatin1Char('|')),
              u("13|101|2|101|2|성춘향|2024-03-01|2024-03-15|김의사|이간호|3|200|이몽룡|010-1|골절|정복술|메모|3|"
                "8502022345678/여/39"));
    EXPECT_EQ(grid.cell(1, 3).fore, WinColor_To_QColor(Class_W_Const::Color_Black));
    // Row 2 repeats room 101 and has the other shade; rows 1 and 3 are the first of their rooms.
    EXPECT_EQ(grid.cell(2, 3).fore, WinColor_To_QColor(Class_W_Const::Color_BlackWhite));
    EXPECT_EQ(grid.cell(3, 3).fore, WinColor_To_QColor(Class_W_Const::Color_Black));

    exec(Sql("DROP TABLE ip_inf"));
    AdoEngine().Close_Db();
    // The grid still holds the patient from the first load, so this also shows that a reload
    // counts the beds afresh: all three are free.
    EXPECT_EQ(orv::ward::Load_Ward_Board(grid, BoardHost::WardWindow).join(QLatin1Char('|')), u("총: 3|빈: 3|A: 3"));
    EXPECT_EQ(grid.MaxRows(), 3);
    exec(Sql("DROP TABLE room_gbsetup"));
    AdoEngine().Close_Db();
    EXPECT_EQ(orv::ward::Load_Ward_Board(grid, BoardHost::WardWindow).join(QLatin1Char('|')), u("총:|빈:"));
    // Without classes no bed can be listed, and the rows of the earlier load must be gone too.
    EXPECT_EQ(grid.MaxRows(), 0);
}

ORV_DB_TEST_SUITE(WardBoardRow);

namespace {

struct ResidentCase {
    const char *name;
    const char *jumin;
    const char *text;
};

// The seventh digit gives the sex: 1 and 3 are male, 2 and 4 female. With another digit, or with
// too few digits to have a seventh, the whole text is empty, not just the sex.
const ResidentCase kResidentCases[] = {
    {"digit_1_male", "8001011234567", "8001011234567/남/40"},
    {"digit_3_male", "0501013234567", "0501013234567/남/40"},
    {"digit_2_female", "8001012234567", "8001012234567/여/40"},
    {"digit_4_female", "0501014234567", "0501014234567/여/40"},
    {"digit_5_none", "8001015234567", ""},
    {"digit_9_none", "8001019234567", ""},
    {"digit_0_none", "8001010234567", ""},
    {"too_short_none", "800101", ""},
};

class ResidentColumn : public ::testing::TestWithParam<ResidentCase> {};

} // namespace

TEST_P(ResidentColumn, SeventhDigitGivesTheSex)
{
    // The age is taken as handed in and not worked out from the birth date: numbers starting with
    // 80 and with 05 both end in 40.
    EXPECT_EQ(orv::ward::residentText(u(GetParam().jumin), QStringLiteral("40")), u(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Board, ResidentColumn, ::testing::ValuesIn(kResidentCases), orvtest::caseName);

namespace {

// Rows: class tab (column 2) and name (column 5).
void fillBoard(SpreadModel &g, std::initializer_list<std::pair<int, const char *>> rows)
{
    g.setMaxRows(int(rows.size()));
    g.setMaxCols(18);
    int r = 1;
    for (const auto &[tab, name] : rows) {
        g.setText(r, 2, QString::number(tab));
        g.setText(r, 5, u(name));
        ++r;
    }
}

QString shownRows(const QList<bool> &hidden)
{
    QStringList shown;
    // Entry r belongs to grid row r, so entry 0, the header, is passed over.
    for (int r = 1; r < hidden.size(); ++r)
        if (!hidden.at(r))
            shown << QString::number(r);
    return shown.join(QLatin1Char(' '));
}

struct FilterCase {
    const char *name;
    // 0 shows every row, 1 the free beds, and from 2 on the number is compared with the class tab
    // in column 2.
    int tab;
    // Matters on class tabs only; tab 0 still shows occupied beds and tab 1 shows free ones
    // anyway.
    bool freeOnly;
    const char *shown;
};

const FilterCase kFilterCases[] = {
    {"all", 0, false, "1 2 3 4 5"},          {"all_ignores_free_only", 0, true, "1 2 3 4 5"},
    {"free_beds", 1, false, "2 4 5"},        {"free_beds_with_box", 1, true, "2 4 5"},
    {"class_2", 2, false, "1 2 5"},          {"class_2_free_only", 2, true, "2 5"},
    {"class_3", 3, false, "3 4"},            {"class_3_free_only", 3, true, "4"},
};

class BoardFilter : public ::testing::TestWithParam<FilterCase> {};

} // namespace

TEST_P(BoardFilter, TabHidesRows)
{
    SpreadModel g;
    // Rows 2, 4 and 5 are free. The name in row 4 is a single blank, which counts as empty, so
    // class 3 with free beds only shows row 4.
    fillBoard(g, {{2, "홍길동"}, {2, ""}, {3, "성춘향"}, {3, " "}, {2, ""}});
    EXPECT_EQ(shownRows(orv::ward::boardHiddenRows(g, GetParam().tab, GetParam().freeOnly)), u(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Board, BoardFilter, ::testing::ValuesIn(kFilterCases), orvtest::caseName);

// The first click sorts ascending, the next descending; the room column
// keeps beds ascending within a room; the row header moves with its row.
TEST(BoardSort, AlternatesAndSortsRoomThenBed)
{
    SpreadModel g(4, 18);
    // Room, bed, name and row header. The headers 1 to 4 record the starting order, so the results
    // show where each row went.
    const char *rows[][4] = {{"9", "2", "", "1"}, {"10", "2", "홍길동", "2"}, {"9", "1", "성춘향", "3"}, {"10", "1", "", "4"}};
    for (int r = 1; r <= 4; ++r) {
        g.setText(r, 3, QString::fromLatin1(rows[r - 1][0]));
        g.setText(r, 4, QString::fromLatin1(rows[r - 1][1]));
        g.setText(r, 5, u(rows[r - 1][2]));
        g.setText(r, 0, QString::fromLatin1(rows[r - 1][3]));
    }
    auto order = [&g](int col) {
        QStringList out;
        for (int r = 1; r <= g.MaxRows(); ++r)
            out << g.text(r, col) + QLatin1Char('/') + g.text(r, 4) + QLatin1Char('#') + g.text(r, 0);
        return out.join(QLatin1Char(' '));
    };
    int first = -1;
    // The order handed in is the previous one and the result is the one applied, so a caller must
    // keep the result for the next click. Starting with descending makes the first click
    // ascending.
    Qt::SortOrder o = orv::ward::sortBoard(g, 3, Qt::DescendingOrder, &first);
    EXPECT_EQ(o, Qt::AscendingOrder);
    // Rooms compare as numbers here: 9 comes before 10, where a comparison of texts would put 10
    // first.
    EXPECT_EQ(order(3), QStringLiteral("9/1#3 9/2#1 10/1#4 10/2#2"));
    EXPECT_EQ(first, 1);
    o = orv::ward::sortBoard(g, 3, o, &first);
    EXPECT_EQ(o, Qt::DescendingOrder);
    // Only the rooms turn round; within room 10 bed 1 still precedes bed 2.
    EXPECT_EQ(order(3), QStringLiteral("10/1#4 10/2#2 9/1#3 9/2#1"));
    o = orv::ward::sortBoard(g, 5, o, &first);
    EXPECT_EQ(o, Qt::AscendingOrder);
    // The two free beds have empty names and sort to the top, so 성춘향 is in row 3.
    EXPECT_EQ(first, 3) << "the first row with a name";
    // The sort must not leave an extra column behind.
    EXPECT_EQ(g.MaxCols(), 18);
}

namespace {

struct PickCase {
    const char *name;
    const char *rowHeader;
    const char *nameCell;
    const char *chartNo;
    const char *resident;
    bool withDepartment;
    const char *dim; // chart|name|date|department|diagnosis|jumin|sex|age, or "" for no pick
};

// A pick needs a name as well as a chart number. The chart number loses its blanks, and the
// resident text is split at the slashes into number, sex and age.
const PickCase kPickCases[] = {
    {"double_click_writes_department_and_diagnosis", "13", "홍길동", " 100 ", "8001011234567/남/44", true,
     "100|홍길동|20240310|13|폐렴|8001011234567|남|44"},
    {"right_click_keeps_department_and_diagnosis", "13", "홍길동", "100", "8001011234567/남/44", false,
     "100|홍길동|20240310|7|old|8001011234567|남|44"},
    {"no_resident_column_hands_empty_fields", "13", "홍길동", "100", "", true, "100|홍길동|20240310|13|폐렴|||"},
    {"free_bed_picks_nothing", "", "", "", "", true, ""},
    {"chart_number_without_name_picks_nothing", "13", "", "100", "", true, ""},
};

class BoardPickRow : public ::testing::TestWithParam<PickCase> {};

} // namespace

TEST_P(BoardPickRow, HandsThePatientOver)
{
    const PickCase &c = GetParam();
    SpreadModel g(1, 18);
    g.setText(1, 0, u(c.rowHeader));
    g.setText(1, 5, u(c.nameCell));
    g.setText(1, 11, u(c.chartNo));
    g.setText(1, 14, u("폐렴"));
    g.setText(1, 18, u(c.resident));
    // The record starts with values of an earlier patient, which shows what a pick overwrites.
    // Department 7 and "old" survive when withDepartment is false, while "kept" is replaced in
    // every case, by an empty text if the board has no resident column.
    PublicDimRecord dim;
    dim.Kwa_I = 7;
    // The diagnosis from column 14 is handed over in Tel_T.
    dim.Tel_T = QStringLiteral("old");
    dim.JuMin_T = QStringLiteral("kept");
    const std::optional<orv::ward::BoardPick> pick = orv::ward::boardPick(g, 1);
    ASSERT_EQ(pick.has_value(), *c.dim != '\0');
    if (!pick)
        return;
    orv::ward::publishPick(*pick, c.withDepartment, QStringLiteral("20240310"), dim);
    EXPECT_EQ(QStringList({dim.ChartNo_T, dim.Nm_T, dim.Ymd_T, QString::number(dim.Kwa_I), dim.Tel_T, dim.JuMin_T,
                           dim.Sex_T, dim.Age_T})
                  .join(QLatin1Char('|')),
              u(c.dim));
    EXPECT_FALSE(orv::ward::boardPick(g, 0).has_value()) << "the header row";
}

INSTANTIATE_TEST_SUITE_P(Board, BoardPickRow, ::testing::ValuesIn(kPickCases), orvtest::caseName);

TEST(BoardPrint, HeadersCarryTheDateAndThePeriod)
{
    // Month and day are printed without leading zeros.
    EXPECT_EQ(orv::ward::boardPrintHeader(QDate(2024, 3, 5)), u("/c입원실 현황판(출력일자:2024년 3월 5일)/n/n"));
    EXPECT_EQ(orv::ward::listPrintHeader(false, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), u("총 2 명")),
              u("입원환자 현황 [2024-03-01 ~ 2024-03-31] 총 2 명"));
    // The flag chooses between admitted and discharged patients. The period is put in as handed
    // over, without a date check, and an empty count leaves the blank after the bracket.
    EXPECT_EQ(orv::ward::listPrintHeader(true, QStringLiteral("a"), QStringLiteral("b"), QString()),
              u("퇴원환자 현황 [a ~ b] "));
}
