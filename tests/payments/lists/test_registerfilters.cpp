/*
 * Runs one fixed set of payment rows against the register's filter fields, then sends each
 * insurance class through both the register and the visit list. A case in the table names only the
 * fields it changes and takes the rest from the defaults in RegisterFilterCase. ListedRows copies
 * the case into `filter`, loads the grid and compares the chart numbers, their order and the head
 * count.
 */
#include "payments/lists/listsdb.h"

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

struct RegisterFilterCase {
    const char *name;
    short level = 1;
    const char *chartNo = "";
    bool timeWindow = false;
    // 0 leaves the department or the room unrestricted.
    short kwa = 0, sil = 0;
    const char *collector = "";
    // `paid`: 0 both, 1 paid, 2 unpaid. `deleted`: 0 both, 1 deleted only, 2 kept only.
    // `classIndex` 32 is outpatients, which takes in the screening row SC.
    int paid = 0, deleted = 2, classIndex = 32;
    // Off drops classes 0 and 6 as well as payments without a visit row, so class index 0 then
    // lists nothing.
    bool general = false;
    // The order is by date and then payment time, earliest first: A1 09:00, SC 14:00, C7 16:00, A2
    // 19:00.
    const char *expected = ""; // the listed chart numbers in list order
};

// See registerRows(): A1 A2 SC C7 G0 G6 NV DL IP on the 15th, A3 A4 the
// next morning, A5 on the 18th.
const RegisterFilterCase kRegisterFilters[] = {
    {.name = "one_day_level1", .expected = "A1 SC C7 A2"},
    {.name = "one_day_level0", .level = 0, .expected = "A1 SC C7 A2"},
    {.name = "one_day_with_window_into_next_morning", .timeWindow = true, .expected = "A2 A3"},
    {.name = "chart_number_lifts_one_day", .chartNo = " A5 ", .expected = "A5"},
    {.name = "level2_whole_period", .level = 2, .expected = "A1 SC C7 A2 A3 A4 A5"},
    {.name = "level2_window_over_period", .level = 2, .timeWindow = true, .expected = "A2 A3 A4 A5"},
    {.name = "department_tab", .kwa = 2, .expected = "A2"},
    {.name = "room_entry", .sil = 2, .expected = "A2"},
    {.name = "department_and_room", .kwa = 1, .sil = 2, .expected = ""},
    {.name = "collector", .collector = "이수납", .expected = "A2"},
    {.name = "paid_only", .paid = 1, .expected = "A1"},
    {.name = "unpaid_only", .paid = 2, .expected = "SC C7 A2"},
    {.name = "deleted_only", .deleted = 1, .expected = "DL"},
    {.name = "deleted_and_kept", .deleted = 0, .expected = "A1 DL SC C7 A2"},
    {.name = "general_on_lists_classes_0_6_and_rows_without_visit",
     .general = true,
     .expected = "A1 G0 G6 NV SC C7 A2"},
    {.name = "outpatient_and_inpatient", .classIndex = 30, .expected = "A1 SC IP C7 A2"},
    {.name = "screening_only", .classIndex = 31, .expected = "SC"},
    {.name = "inpatient_only", .classIndex = 33, .expected = "IP"},
    {.name = "class_7", .classIndex = 7, .expected = "C7"},
    {.name = "class_0_with_general_off_lists_nothing", .classIndex = 0, .expected = ""},
    {.name = "class_0_with_general_on", .classIndex = 0, .general = true, .expected = "G0"},
};

class RegisterFilters : public orvtest::ListsDb<DbCaseTest<RegisterFilterCase>>
{
protected:
    // Each row differs from a plain unpaid visit in what some filter looks at. A new row inside
    // the period changes the expected lists of several cases, so the table has to be gone through
    // with it.
    void registerRows()
    {
        payment("A1", "20050615", "09:00:00", 1, 1, 1, 1, 1);
        payment("A2", "20050615", "19:00:00", 1, 1, 2, 2, 0, 0, "이수납");
        // 07:30 lies inside the window that ends at 07:59:59, and A4 at 08:30 just outside it.
        // Over the whole period the window is one unbroken span from the first evening to the last
        // morning, not a nightly one, so A4 and A5 are then listed too.
        payment("A3", "20050616", "07:30:00", 1);
        payment("A4", "20050616", "08:30:00", 1);
        payment("A5", "20050618", "10:00:00", 1);
        payment("G0", "20050615", "10:00:00", 0);
        payment("G6", "20050615", "11:00:00", 6);
        // -1 suppresses the visit row, so no class is known for this payment: it appears with
        // `general` on, but not under class index 0.
        payment("NV", "20050615", "12:00:00", -1);
        payment("DL", "20050615", "13:00:00", 1, 1, 1, 1, 0, 1);
        // An ipwe_i of 25 marks the row that class index 31 lists alone, and 2 on the next line
        // the one for index 33.
        payment("SC", "20050615", "14:00:00", 1, 25);
        payment("IP", "20050615", "15:00:00", 1, 2);
        payment("C7", "20050615", "16:00:00", 7);
    }
};

} // namespace

TEST_P(RegisterFilters, ListedRows)
{
    const RegisterFilterCase &c = row();
    registerRows();
    filter.sunapLevel = c.level;
    filter.chartNo = QString::fromLatin1(c.chartNo);
    filter.timeWindow = c.timeWindow;
    filter.kwa = c.kwa;
    filter.sil = c.sil;
    filter.collector = u(c.collector);
    filter.paidIndex = c.paid;
    filter.deletedIndex = c.deleted;
    filter.classIndex = c.classIndex;
    filter.general = c.general;
    setUpRegisterGrid(grid);
    const int count = PaymentTransactionListLoad(grid, filter);
    // Skipping empty parts turns an empty `expected` into an empty list; otherwise it would hold
    // one empty text and never match a grid without rows.
    const QStringList expected = QString::fromLatin1(c.expected).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EXPECT_EQ(listed(grid, 4), expected);
    EXPECT_EQ(count, expected.size());
    EXPECT_EQ(grid.text(2, 17), QStringLiteral("총인원 : %1").arg(expected.size()));
}

ORV_DB_CASE_TEST_SUITE(RegisterFilters, kRegisterFilters);

namespace {
using ClassFilters = orvtest::ListsDb<DbTest>;
} // namespace

// Each of the 30 classes lists its own rows, in the register and in the
// visit list alike.
TEST_P(ClassFilters, EachClassIndexListsItsClass)
{
    for (int c = 0; c < 30; ++c) {
        // Pads to two digits, so class 7 gives "K07". The named byte array keeps the text alive
        // while payment() uses its pointer.
        const QByteArray chart = QStringLiteral("K%1").arg(c, 2, 10, QLatin1Char('0')).toLatin1();
        payment(chart.constData(), "20050615", "09:00:00", c);
    }
    // Without this, classes 0 and 6 would list nothing.
    filter.general = true;
    SpreadModel visits;
    setUpRegisterGrid(grid);
    setUpVisitListGrid(visits);
    for (int c = 0; c < 30; ++c) {
        // Both grids are reused for all classes, so a load that left rows of the class before
        // would fail here too.
        filter.classIndex = c;
        const QStringList expected{QStringLiteral("K%1").arg(c, 2, 10, QLatin1Char('0'))};
        PaymentTransactionListLoad(grid, filter);
        EXPECT_EQ(listed(grid, 4), expected) << "register, class " << c;
        VisitPaymentListLoad(visits, filter);
        // The visit list has the chart number in column 2, the register in column 4.
        EXPECT_EQ(listed(visits, 2), expected) << "visit list, class " << c;
    }
}

ORV_DB_TEST_SUITE(ClassFilters);
