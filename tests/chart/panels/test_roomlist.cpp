/*
 * Loads the list of current hospital stays into a grid under different department and doctor
 * filters and compares the chart numbers line by line. Each case starts from the same four stays,
 * so the expected strings differ only through the filter. The cells of two patients are then
 * checked wherever their lines appear.
 */
#include "chart/support/chartdb.h"
#include "support/cases.h"

#include "chart/panels/roomlist.h"

using namespace orv::app;
using orv::chart::RoomListFilter;
using orvtest::u;

namespace {

struct RoomListCase {
    const char *name;
    // Index 0 means no restriction, and the item text is then empty.
    int kwaIndex;
    const char *kwaItem;
    int doctorIndex;
    const char *doctorItem;
    const char *lines; // chart numbers of the lines, in order
};

// Stays not discharged: 200 in 101/1 (01, 이의사), 300 in 201/1 (13,
// 박의사, no patient row), 100 in 201/2 (01, 김의사); 100's first stay is
// discharged although its end date lies ahead.
const RoomListCase kRoomListCases[] = {
    {"every_current_stay_by_room_and_bed", 0, "", 0, "", "200 300 100"},
    {"one_department", 1, "01.내과", 0, "", "200 100"},
    {"doctor_up_to_the_slash", 0, "", 1, "01.김의사/내과", "100"},
    {"room_without_a_doctor_matches_nothing", 0, "", 3, "03.제 3진료실", ""},
};

class RoomList : public orvtest::ChartDb<DbCaseTest<RoomListCase>>
{
protected:
    void SetUp() override
    {
        orvtest::ChartDb<DbCaseTest<RoomListCase>>::SetUp();
        if (IsSkipped())
            return;
        exec(Sql("INSERT INTO person (chartno_t, nm_t) VALUES ('100', ?), ('200', ?)", {u("홍길동"), u("이몽룡")}));
        // Patient 100's second stay has an end date of seven digits, which shows how an incomplete
        // date is formatted.
        exec(Sql("INSERT INTO ip_inf (chartno_t, col_i, room_t, bed_t, kwa_i, drname_t, tewon_yn_i, startymd_t, endymd_t,"
                 " ipwongb_i, tukyee_t) VALUES"
                 " ('100', 2, '101', '1', 1, ?, 1, '20050501', '20991231', 1, ' '),"
                 " ('100', 3, '201', '2', 1, ?, 0, '20050601', '2005061', 3, 'memo'),"
                 " ('200', 2, '101', '1', 1, ?, 0, '20050605', ' ', 1, ' '),"
                 " ('300', 2, '201', '1', 13, ?, 0, '20050607', ' ', 1, ' ')",
                 {u("김의사"), u("김의사"), u("이의사"), u("박의사")}));
        AdoEngine().Close_Db();
    }
};

} // namespace

TEST_P(RoomList, CurrentStaysFiltered)
{
    const RoomListCase &c = row();
    orv::app::SpreadModel grid(5, 17);
    orv::chart::RoomList_Load(grid, {c.kwaIndex, u(c.kwaItem), c.doctorIndex, u(c.doctorItem)});
    QStringList lines;
    // Surplus rows would add blanks to the joined text, so this also checks that the load cuts the
    // five grid rows down to the lines found.
    for (int r = 1; r <= grid.MaxRows(); ++r)
        lines << orv::chart::roomListChartNo(grid, r);
    EXPECT_EQ(lines.join(QLatin1Char(' ')), QString::fromLatin1(c.lines));
    // Lines are found by the chart number in column 11, because their position depends on the
    // filter. A filtered-out patient is simply not checked.
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        if (grid.text(r, 11) == QStringLiteral("300")) {
            // A stay without a patient row is still listed, with an empty name.
            EXPECT_EQ(grid.text(r, 5), QString());
        }
        if (grid.text(r, 11) == QStringLiteral("100")) {
            EXPECT_EQ(grid.text(r, 5), u("홍길동"));
            EXPECT_EQ(grid.text(r, 6), QStringLiteral("2005-06-01"));
            // The dashes go in by position, so 2005061 keeps a blank for its missing last digit.
            EXPECT_EQ(grid.text(r, 7), QStringLiteral("2005-06-1 "));
            EXPECT_EQ(grid.text(r, 10), QStringLiteral("3"));
            EXPECT_EQ(grid.text(r, 16), QStringLiteral("memo"));
            EXPECT_EQ(grid.text(r, 17), QStringLiteral("3"));
        }
    }
    // Row 0 is no line of the list and gives an empty chart number.
    EXPECT_EQ(orv::chart::roomListChartNo(grid, 0), QString());
}

ORV_DB_CASE_TEST_SUITE(RoomList, kRoomListCases);
