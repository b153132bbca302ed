/*
 * Checks that one load fills two lists from the ledger table jangbu: the lines of a day, and among
 * them those of one patient. The fixture stores six lines of different kinds, and the tests call
 * Load_Day_Ledger and compare kind, number and single cells. The busy flag is shared between
 * caller and loader: a load that finds it set must leave the lists and the flag alone.
 */
#include "payments/support/deskdb.h"

#include "app/grid/spreadmodel.h"
#include "payments/ledger/dayledger.h"

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

class DayLedger : public orvtest::DeskDb<DbTest>
{
protected:
    // The stored rows include a reservation, known by its blank time, a cancelled line and a line
    // of the day before. They are inserted out of order, so the expected sequence has to come from
    // the loader.
    void SetUp() override
    {
        orvtest::DeskDb<DbTest>::SetUp();
        if (IsSkipped())
            return;
        // The two lists differ in the heading of column 4, which is why it is passed in.
        setUpLedgerList(day, QStringLiteral("일련"));
        setUpLedgerList(personal, QStringLiteral("Row"));
        // kind, number, chart, time, cancelled, content
        exec(Sql("INSERT INTO jangbu (sw_list_i, ymd_t, row_i, chartno_t, timesunap_t, delete_i, hangmok_t,"
                 " price_ipkum_s, price_s_sunapedii_s, price_s_sunapii_s, kwa_i, sil_i, ipwe_i) VALUES"
                 " (1, '20050615', 1, ' ', '09:00:00', 0, '잡비', 0, 0, 0, 1, 0, 1),"
                 " (0, '20050615', 1, '100', '09:10:00', 0, '홍길동 진료비', 15000, 15000, 4000, 1, 2, 1),"
                 " (0, '20050615', 2, '200', '09:20:00', 0, '김영희 진료비', 5000, 5000, 0, 1, 1, 1),"
                 " (1, '20050615', 2, ' ', ' ', 0, ' ', 0, 0, 0, 0, 0, 0),"
                 " (0, '20050615', 3, '100', '09:40:00', 1, '홍길동 진료비', 2000, 2000, 0, 1, 2, 2),"
                 " (0, '20050614', 1, '100', '17:00:00', 0, '홍길동 진료비', 1000, 1000, 0, 1, 2, 1)"));
    }
    // Each line's kind and number.
    static QStringList lines(const SpreadModel &list)
    {
        // Builds texts such as "0/1" from columns 2 and 4. Row 0 holds the headings, so reading
        // starts at row 1.
        QStringList out;
        for (int r = 1; r <= list.MaxRows(); ++r)
            out << list.text(r, 2) + QLatin1Char('/') + list.text(r, 4);
        return out;
    }

    SpreadModel day, personal;
    bool busy = false;
};

} // namespace

// Both kinds by number, reservations left out, the cancelled line marked,
// the patient's own lines in the personal list.
TEST_P(DayLedger, BothListsOfTheDay)
{
    Load_Day_Ledger(day, personal, QStringLiteral("100"), QStringLiteral("20050615"), busy);
    EXPECT_FALSE(busy);
    EXPECT_EQ(lines(day), QStringList({"0/1", "1/1", "0/2", "0/3"}));
    EXPECT_EQ(lines(personal), QStringList({"0/1", "0/3"}));
    ASSERT_EQ(day.MaxCols(), 26);
    EXPECT_EQ(day.text(0, 4), u("일련"));
    EXPECT_EQ(personal.text(0, 4), QStringLiteral("Row"));
    EXPECT_EQ(day.text(0, 10), u("현금수납"));
    // The first visit line, column by column.
    EXPECT_EQ(day.text(1, 1), QStringLiteral("0"));
    EXPECT_EQ(day.text(1, 3), QStringLiteral("20050615"));
    EXPECT_EQ(day.text(1, 5), QStringLiteral("09:10:00"));
    EXPECT_EQ(day.text(1, 6), u("홍길동 진료비"));
    EXPECT_EQ(day.text(1, 7), QStringLiteral("15000"));
    EXPECT_EQ(day.text(1, 9), QStringLiteral("15000"));
    // 15000 received less 4000 by card.
    EXPECT_EQ(day.text(1, 10), QStringLiteral("11000")) << "cash: received less card";
    EXPECT_EQ(day.text(1, 11), QStringLiteral("4000"));
    EXPECT_EQ(day.text(1, 24), QStringLiteral("1"));
    EXPECT_EQ(day.text(1, 25), QStringLiteral("2"));
    EXPECT_EQ(day.text(1, 26), QStringLiteral("1"));
    EXPECT_EQ(day.text(2, 6), u("잡비"));
    EXPECT_EQ(day.text(4, 1), QStringLiteral("1")) << "cancelled, listed with its mark";
    EXPECT_EQ(personal.text(2, 1), QStringLiteral("1"));
    // The cancelled line was stored with in/out 2, so this column is not a constant.
    EXPECT_EQ(personal.text(2, 26), QStringLiteral("2"));
}

TEST_P(DayLedger, ManualLinesNeverInThePersonalList)
{
    // Manual lines store a blank chart number, so a plain comparison with an empty or blank
    // patient number could match them. The day list still shows them.
    Load_Day_Ledger(day, personal, QString(), QStringLiteral("20050615"), busy);
    EXPECT_EQ(day.MaxRows(), 4);
    EXPECT_EQ(personal.MaxRows(), 0);
    Load_Day_Ledger(day, personal, QStringLiteral(" "), QStringLiteral("20050615"), busy);
    EXPECT_EQ(personal.MaxRows(), 0);
}

TEST_P(DayLedger, OnlyReservationsOrNothingGiveEmptyLists)
{
    // Rows without a time count as reserved numbers and are not listed.
    exec(Sql("INSERT INTO jangbu (sw_list_i, ymd_t, row_i) VALUES (0, '20050616', 1), (1, '20050616', 1)"));
    Load_Day_Ledger(day, personal, QStringLiteral("100"), QStringLiteral("20050615"), busy);
    // The lists must hold lines first; otherwise the zero counts below would not prove that old
    // lines are removed.
    ASSERT_EQ(day.MaxRows(), 4);
    Load_Day_Ledger(day, personal, QStringLiteral("100"), QStringLiteral("20050616"), busy);
    EXPECT_EQ(day.MaxRows(), 0);
    EXPECT_EQ(personal.MaxRows(), 0);
    Load_Day_Ledger(day, personal, QStringLiteral("100"), QStringLiteral("20050701"), busy);
    EXPECT_EQ(day.MaxRows(), 0);
}

// A call while the lists are being filled returns at once.
TEST_P(DayLedger, BusyReturnsAtOnce)
{
    busy = true;
    Load_Day_Ledger(day, personal, QStringLiteral("100"), QStringLiteral("20050615"), busy);
    // The lists were empty before the call, so zero rows show that nothing was loaded.
    EXPECT_EQ(day.MaxRows(), 0);
    // The flag belongs to the fill that is under way; clearing it here would let another call in
    // too early.
    EXPECT_TRUE(busy);
}

ORV_DB_TEST_SUITE(DayLedger);
