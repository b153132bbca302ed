/*
 * Exercises the passbook sheet in memory and the list_append and list rows behind it. The sheet
 * tests fill a SpreadModel, have it recomputed, cleared or read by the passbook functions, and
 * compare cells or the resulting PassbookEntry. The database tests start from such an entry or
 * from a row's key: a save numbers a new row or updates the one already stored, and the paid and
 * deleted marks are set by key. Results depend on shared state, namely the user name in UserRec(),
 * the desk permission in Pass() and the Clock, which must hold the right values before the call.
 */
#include "payments/support/deskdb.h"
#include "payments/support/receiptsheet.h"

#include "app/grid/spreadmodel.h"
#include "payments/desk/deskamounts.h"
#include "payments/desk/passbook.h"
#include "support/verdict.h"

#include <thread>

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

using orvtest::CellText;

// Cells by (row, column).
struct SheetCase {
    // Names the case in the test output. GoogleTest wants such names unique and made of letters,
    // digits and underscores.
    const char *name;
    // Must not be empty, because the test takes back() as the changed cell. The cells before it
    // are only the state the change meets.
    std::vector<CellText> typed; // the cells before the change, the changed one last
    // Save goes with an accepted amount, Nothing with a cell that is no amount, and Refused with
    // an amount that cannot be used, in which case the derived cells stay empty.
    SheetChange change;
    // A cell left out of this list is not compared, so a case has to name the cells that must stay
    // empty as well.
    std::vector<CellText> expected;
};

// In the first case the total 20,000 less 4000 outstanding and 1000 discount gives 15,000 paid at
// (4, 3); less the 5000 card part, 10000 cash remains at (6, 3). A negative outstanding amount is
// accepted but leaves paid and cash as they were, whereas a negative discount is refused. Results
// in row 4 carry thousands separators, the card and cash parts in row 6 do not.
const SheetCase kSheetChanges[] = {
    {"outstanding_gives_paid_and_cash_after_card",
     {{3, 3, "20,000"}, {4, 8, "1000"}, {6, 2, "5000"}, {3, 5, "4000"}},
     SheetChange::Save,
     {{4, 3, "15,000"}, {6, 3, "10000"}}},
    {"negative_outstanding_saved_as_typed",
     {{3, 3, "20,000"}, {4, 3, "20,000"}, {6, 3, "20000"}, {3, 5, "-3000"}},
     SheetChange::Save,
     {{4, 3, "20,000"}, {6, 3, "20000"}}},
    {"discount_recomputes_like_outstanding",
     {{3, 3, "20,000"}, {3, 5, "0"}, {4, 8, "2000"}},
     SheetChange::Save,
     {{4, 3, "18,000"}, {6, 3, "18000"}}},
    {"card_part_leaves_cash_the_rest", {{3, 3, "12,000"}, {6, 2, "2000"}}, SheetChange::Save,
     {{4, 3, "12,000"}, {6, 3, "10000"}}},
    {"card_above_paid_gives_negative_cash", {{3, 3, "12,000"}, {6, 2, "15000"}}, SheetChange::Save,
     {{6, 3, "-3000"}}},
    {"cash_part_leaves_card_the_rest", {{3, 3, "12,000"}, {6, 3, "2000"}}, SheetChange::Save, {{6, 2, "10000"}}},
    {"outstanding_received_parts_sum", {{6, 4, "3000"}, {6, 5, "2500"}}, SheetChange::Save, {{4, 5, "5,500"}}},
    {"refund_parts_sum", {{6, 6, "0"}, {6, 7, "5000"}}, SheetChange::Save, {{4, 7, "5,000"}}},
    {"other_cell_neither_recomputes_nor_saves", {{3, 3, "12,000"}, {5, 8, "김의사"}}, SheetChange::Nothing,
     {{4, 3, ""}}},
    {"card_part_in_full_width_digits", {{3, 3, "12,000"}, {6, 2, "２，０００"}}, SheetChange::Save,
     {{6, 3, "10000"}}},
    {"outstanding_that_is_no_number_is_refused", {{3, 3, "20,000"}, {3, 5, "abc"}}, SheetChange::Refused,
     {{4, 3, ""}, {6, 3, ""}}},
    {"card_part_beyond_double_is_refused", {{3, 3, "12,000"}, {6, 2, "1e999"}}, SheetChange::Refused,
     {{6, 3, ""}}},
    {"negative_discount_is_refused", {{3, 3, "20,000"}, {4, 8, "-500"}}, SheetChange::Refused, {{4, 3, ""}}},
    {"refund_part_nan_is_refused", {{6, 6, "0"}, {6, 7, "nan"}}, SheetChange::Refused, {{4, 7, ""}}},
};

class PassbookSheetChanges : public ::testing::TestWithParam<SheetCase> {};

} // namespace

// Sets up the whole state first and then reports a single change, so the expected cells show what
// one edit recomputes.
TEST_P(PassbookSheetChanges, RecomputeAndSave)
{
    SpreadModel sheet;
    setUpPassbookSheet(sheet);
    orvtest::typeCells(sheet, GetParam().typed);
    const CellText &changed = GetParam().typed.back();
    // The column comes before the row here, the reverse of the order in the cell lists.
    EXPECT_EQ(passbookSheetChanged(sheet, changed.col, changed.row), GetParam().change);
    orvtest::expectCells(sheet, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Passbook, PassbookSheetChanges, ::testing::ValuesIn(kSheetChanges), orvtest::caseName);

// A new row never inherits the previous row's discount or deleted mark.
TEST(PassbookSheet, ClearEmptiesDiscountAndDeletedMark)
{
    // Set before the clear, because a cleared sheet gets the current user's name at (6, 8) in
    // place of the earlier collector.
    UserRec().UserName_T = u("김수납");
    SpreadModel sheet;
    setUpPassbookSheet(sheet);
    orvtest::typeCells(sheet, {{4, 8, "3000"}, {7, 8, "1"}, {3, 3, "1,000"}, {6, 8, "이전"}});
    clearPassbookSheet(sheet);
    // The amounts and marks come back empty, but the captions are written again. The captions at
    // (2, 7) and (3, 7) return without a number, so no department or row number carries over.
    orvtest::expectCells(sheet, {{4, 8, ""}, {7, 8, ""}, {3, 3, ""}, {2, 7, "진료과 :"}, {3, 7, "순서 :"},
                                 {6, 8, "김수납"}, {2, 2, "챠  트  번  호"}});
}

TEST(PassbookSheet, ReadingTheSheet)
{
    // Stands in for the blank collector cell further down.
    UserRec().UserName_T = u("김수납");
    SpreadModel sheet;
    setUpPassbookSheet(sheet);
    sheet.setText(0, 0, QStringLiteral("20050615"));
    sheet.setText(2, 3, QStringLiteral("7"));
    sheet.setText(2, 6, u("입원"));
    // Becomes ipwe 2; the outpatient word set at the end of the test becomes 1.
    sheet.setText(2, 7, u("진료과 : 12"));
    // The number is taken from behind the caption: 12 from this cell and 3 from the next one.
    sheet.setText(3, 7, u("순서 : 3"));
    sheet.setText(3, 3, QStringLiteral("12,345.6"));
    // The separator is dropped and the fraction rounded, so 12,345.6 reads as 12346.
    sheet.setText(3, 5, QStringLiteral("-200"));
    sheet.setText(6, 8, QStringLiteral(" "));
    // A single blank in the collector cell counts as empty, and the memo is trimmed before it is
    // compared with its caption. Without that the caption would be stored as if someone had
    // written it.
    PassbookEntry e = readPassbookSheet(sheet, u(" [메모] "));
    EXPECT_EQ(e.kwa, 12);
    EXPECT_EQ(e.no, 3);
    EXPECT_EQ(e.ipwe, 2);
    EXPECT_EQ(e.sunapHal, 12346.0) << "whole won";
    EXPECT_EQ(e.misu, -200.0);
    EXPECT_EQ(e.collector, u("김수납")) << "the user when empty";
    EXPECT_EQ(e.memo, QString()) << "the empty memo's caption is not saved";
    sheet.setText(2, 6, u("외래"));
    EXPECT_EQ(readPassbookSheet(sheet, u("현금영수증")).ipwe, 1);
}

namespace {

using PassbookRows = orvtest::DeskDb<DbTest>;

// The amounts agree with each other: 20000 less 5000 outstanding is 15000, made up of 10000 by
// card and 5000 in cash. The quotes in the memo check that text reaches the database intact. The
// number is only a proposal until the entry is saved.
PassbookEntry entryOf(short no)
{
    PassbookEntry e;
    e.ymd = QStringLiteral("20050615");
    e.chartNo = QStringLiteral("7");
    e.name = u("홍길동");
    e.kwa = 1;
    e.ipwe = 1;
    e.no = no;
    e.sunapHal = 20000;
    e.sunapHan = 15000;
    e.sunapCard = 10000;
    e.sunapCash = 5000;
    e.misu = 5000;
    e.collector = u("김수납");
    e.memo = u("메모 '1'");
    e.cardSunap = u("국민카드");
    return e;
}

} // namespace

TEST_P(PassbookRows, NewRowNumbersAfterTheHighestDeletedIncluded)
{
    EXPECT_EQ(nextPassbookNumber(QStringLiteral("7"), QStringLiteral("20050615"), 1), 1) << "a visit without rows";
    // Only the first two rows belong to the visit asked for. The 9 differs in ipwe_i and the 7 in
    // kwa_i, so neither may push the number up.
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, delete_i) VALUES"
             " ('7', '20050615', 1, 1, 1, 0), ('7', '20050615', 1, 1, 2, 1), ('7', '20050615', 1, 2, 9, 0),"
             " ('7', '20050615', 2, 1, 7, 0)"));
    // The deleted row 2 still occupies its number; reusing it would collide with the row that is
    // kept.
    EXPECT_EQ(nextPassbookNumber(QStringLiteral("7"), QStringLiteral("20050615"), 1), 3);
}

// The first save takes the number; later saves update that row in the
// sheet's columns only.
TEST_P(PassbookRows, FirstSaveNumbersThenSavesUpdate)
{
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, price_s_tot_s) VALUES"
             " ('7', '20050615', 1, 1, 1, 30000)"));
    PassbookEntry e = entryOf(1); // a stale proposal: row 1 is stored meanwhile
    // Works both ways: false asks the save for a new number, and the save sets it to true so that
    // the next call updates the row.
    bool stored = false;
    EXPECT_EQ(savePassbookEntry(e, stored), Verdict::done());
    EXPECT_TRUE(stored);
    // The save writes the number really taken back into the entry. The following update finds its
    // row by it.
    EXPECT_EQ(e.no, 2);
    EXPECT_EQ(one(Sql("SELECT memo_t FROM list_append WHERE no_i = 2"), "memo_t"), u("메모 '1'"));
    EXPECT_EQ(one(Sql("SELECT price_s_tot_s FROM list_append WHERE no_i = 1"), "price_s_tot_s"), QStringLiteral("30000"));

    // Changes a column the sheet does not hold, behind the entry's back, to show that the next
    // save leaves it alone.
    exec(Sql("UPDATE list_append SET price_s_tot_s = 44000 WHERE no_i = 2"));
    e.misu = -1000;
    e.name = u("홍길동이라는아주긴이름을가진환자");
    EXPECT_EQ(savePassbookEntry(e, stored), Verdict::done());
    EXPECT_EQ(e.no, 2);
    EXPECT_EQ(column(Sql("SELECT no_i FROM list_append ORDER BY no_i"), "no_i"), QStringList({"1", "2"}));
    EXPECT_EQ(one(Sql("SELECT price_s_misu_s FROM list_append WHERE no_i = 2"), "price_s_misu_s").toDouble(), -1000.0);
    EXPECT_EQ(one(Sql("SELECT price_s_tot_s FROM list_append WHERE no_i = 2"), "price_s_tot_s").toDouble(), 44000.0)
        << "columns the sheet does not hold are kept";
    // Ten Hangul syllables remain, at two bytes each. The cut falls between characters, so no half
    // syllable is stored.
    EXPECT_EQ(one(Sql("SELECT nm_t FROM list_append WHERE no_i = 2"), "nm_t"), u("홍길동이라는아주긴이"))
        << "20 bytes";
    EXPECT_EQ(one(Sql("SELECT timesunap_t FROM list_append WHERE no_i = 2"), "timesunap_t"), QStringLiteral("09:30:00"));
}

TEST_P(PassbookRows, RefusalsChangeNothing)
{
    // This entry would be valid; the permission alone causes the first three refusals.
    PassbookEntry e = entryOf(1);
    bool stored = false;
    Pass().Pass_Jubsu_I = 1;
    EXPECT_EQ(savePassbookEntry(e, stored), orvtest::deskRefusal());
    EXPECT_EQ(setPassbookPaid({QStringLiteral("7"), QStringLiteral("20050615"), 1, 1, 1}, true), orvtest::deskRefusal());
    EXPECT_EQ(setPassbookDeleted({QStringLiteral("7"), QStringLiteral("20050615"), 1, 1, 1}, true),
              orvtest::deskRefusal());
    // The value 2 passes the permission check, so the failures below come from the entry itself.
    Pass().Pass_Jubsu_I = 2;
    e.ymd = QStringLiteral("2005061");
    EXPECT_EQ(savePassbookEntry(e, stored), Verdict::failed()) << "a date of other than 8 characters";
    // Starts from a valid entry again, leaving the blank chart number as the one fault.
    e = entryOf(1);
    e.chartNo = QStringLiteral("  ");
    EXPECT_EQ(savePassbookEntry(e, stored), Verdict::failed()) << "no chart number";
    // Had a failed save set the flag, the next attempt would try to update a row that was never
    // stored.
    EXPECT_FALSE(stored);
    EXPECT_EQ(column(Sql("SELECT no_i FROM list_append"), "no_i"), QStringList());
    // The reason travels in the verdict; the functions themselves put up no message.
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// Confirming stamps the row and the visit; clearing blanks the row's
// stamps but stamps the visit; the deleted mark stamps the row only.
TEST_P(PassbookRows, CheckBoxesOnBothTables)
{
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i) VALUES ('7', '20050615', 1, 1, 1)"));
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i) VALUES ('7', '20050615', 1, 1)"));
    const PassbookKey key{QStringLiteral("7"), QStringLiteral("20050615"), 1, 1, 1};
    EXPECT_EQ(setPassbookPaid(key, true), Verdict::done());
    // These are only statements. Each call of one() runs them afresh, so they show the state after
    // the latest change.
    const Sql row("SELECT * FROM list_append WHERE no_i = 1");
    const Sql visit("SELECT * FROM list WHERE chartno_t = '7'");
    EXPECT_EQ(one(row, "sw_sunap_i"), QStringLiteral("1"));
    EXPECT_EQ(one(row, "nm_sunap_t"), u("김수납"));
    EXPECT_EQ(one(visit, "sw_sunap_i"), QStringLiteral("1"));
    EXPECT_EQ(one(visit, "timesunap_t"), QStringLiteral("09:30:00"));

    // Moves the clock on by half an hour, so that a stamp written by the clearing can be told from
    // the 09:30:00 of the confirming.
    Clock::setFixed(QDateTime(QDate(2005, 6, 15), QTime(10, 0, 0)));
    EXPECT_EQ(setPassbookPaid(key, false), Verdict::done());
    EXPECT_EQ(one(row, "sw_sunap_i"), QStringLiteral("0"));
    EXPECT_EQ(one(row, "nm_sunap_t"), QString());
    EXPECT_EQ(one(row, "timesunap_t"), QString());
    EXPECT_EQ(one(visit, "sw_sunap_i"), QStringLiteral("0"));
    EXPECT_EQ(one(visit, "nm_sunap_t"), u("김수납"));
    EXPECT_EQ(one(visit, "timesunap_t"), QStringLiteral("10:00:00"));

    EXPECT_EQ(setPassbookDeleted(key, true), Verdict::done());
    EXPECT_EQ(one(row, "delete_i"), QStringLiteral("1"));
    EXPECT_EQ(one(row, "delete_nm_t"), u("김수납"));
    EXPECT_EQ(one(row, "delete_time_t"), QStringLiteral("10:00:00"));
    EXPECT_EQ(one(row, "delete_ymd_t"), QStringLiteral("20050615"));
    // Removing the mark also blanks the name stored with it.
    EXPECT_EQ(setPassbookDeleted(key, false), Verdict::done());
    EXPECT_EQ(one(row, "delete_i"), QStringLiteral("0"));
    EXPECT_EQ(one(row, "delete_nm_t"), QString());
    EXPECT_EQ(one(visit, "sw_sunap_i"), QStringLiteral("0")) << "the visit row is not touched by the deleted mark";
}

// An empty string means that no refund came back and leaves the cells alone. An amount fills the
// total at (4, 7) and puts all of it in the part at (6, 7), with 0 at (6, 6), so the two parts
// still add up to the total.
TEST(PassbookSheet, RefundHandedBackFillsTheRefundCells)
{
    SpreadModel sheet;
    setUpPassbookSheet(sheet);
    takeRefundIntoSheet(sheet, QString());
    EXPECT_EQ(sheet.text(4, 7), QString()) << "no refund came back";
    takeRefundIntoSheet(sheet, QStringLiteral("5000"));
    EXPECT_EQ(sheet.text(4, 7), QStringLiteral("5,000"));
    EXPECT_EQ(sheet.text(6, 6), QStringLiteral("0"));
    EXPECT_EQ(sheet.text(6, 7), QStringLiteral("5,000"));
}

// Two desks start a new row of one visit at once, both proposing the same
// number: each save stores a row of its own.
TEST_P(PassbookRows, TwoDesksNeverShareARowNumber)
{
    constexpr int kRounds = 40;
    const ConnectionSettings settings = db;
    // Runs on both threads at once. Each gets a connection and result lists of its own, so the
    // threads share nothing but the settings, which are only read, and the database.
    auto desk = [&settings](const QString &name, QStringList *failures, QList<int> *numbers) {
        AdoConnection conn;
        if (!conn.Open(settings, 15)) {
            *failures << conn.Errors.value(0);
            return;
        }
        for (int i = 0; i < kRounds; ++i) {
            // A fresh entry with number 1 and a cleared flag makes every round a new row. The
            // memo, A0 to A39 or B0 to B39, identifies it later.
            PassbookEntry e = entryOf(1);
            e.memo = name + QString::number(i);
            bool stored = false;
            // The connection is passed explicitly; otherwise both desks would not be working over
            // separate connections.
            const Verdict v = savePassbookEntry(e, stored, conn);
            if (v.ok)
                *numbers << e.no;
            else
                *failures << v.text;
        }
        conn.Disconnect();
    };
    QStringList failuresA, failuresB;
    QList<int> numbersA, numbersB;
    std::thread first(desk, QStringLiteral("A"), &failuresA, &numbersA);
    std::thread second(desk, QStringLiteral("B"), &failuresB, &numbersB);
    // The lists may be read only after both joins, since the threads fill them without a lock.
    first.join();
    second.join();
    EXPECT_EQ(failuresA + failuresB, QStringList());
    // A number handed out twice would collapse in the set and leave fewer than 80.
    const QSet<int> handed = QSet<int>(numbersA.cbegin(), numbersA.cend()) + QSet<int>(numbersB.cbegin(), numbersB.cend());
    EXPECT_EQ(handed.size(), 2 * kRounds);
    // Checks the stored rows as well: a save that overwrote another desk's row would take its memo
    // away.
    EXPECT_EQ(column(Sql("SELECT DISTINCT memo_t FROM list_append"), "memo_t").size(), 2 * kRounds) << "a row overwritten";
}

ORV_DB_TEST_SUITE(PassbookRows);
