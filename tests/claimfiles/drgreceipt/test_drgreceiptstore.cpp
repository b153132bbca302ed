/*
 * Runs the receipt's whole life against a database: opening a new one, saving, loading, deleting,
 * listing and numbering. A form gets its number when it is opened, but the number is claimed only
 * by the save, and much of the file tests what follows from that gap. Tests usually open a form
 * with Drgys_New, take its key from the head, save under that key, then check the tables with
 * count() or load into a second form. Heads inserted directly stand for receipts that exist
 * already.
 */
#include "claimfiles/drgreceipt/receiptfixture.h"
#include "support/cases.h"
#include "support/dbtest.h"

#include "claimfiles/drgreceipt/drgreceiptnew.h"
#include "claimfiles/drgreceipt/drgreceiptstore.h"
#include "app/db/storedstamp.h"

#include <QSet>

#include <thread>

using namespace orv::app;
using namespace orv::claimfiles::drgreceipt;
using G = DrgReceiptForm;
using orvtest::u;

namespace drgreceiptstore {

// A fixed day in place of the clock, so the first number is predictably 20050910-1.
const QDate kToday(2005, 9, 10);

using orvtest::drgreceipt::count;
using orvtest::drgreceipt::receiptTables;

// Static helpers for both database suites, which inherit them beside their own test base.
class Fixture
{
protected:
    // A stored head only: `hday` "" leaves the date of save blank.
    static Sql head(const char *ymd, int no, const char *name, const char *hday = "20050910")
    {
        ReceiptHead h;
        h.ymd = QString::fromLatin1(ymd);
        h.no = no;
        // The number text is built from the same date and number as the key columns, so the two
        // cannot disagree.
        h.hno = receiptNumberText({h.ymd, no});
        h.nm = u(name);
        h.hday = QString::fromLatin1(hday);
        // Only builds the statement; the caller runs it with exec(). The chart number stays unset,
        // which is why the deletes of such rows further down pass an empty one.
        return headTable().insert(h);
    }
    static NewReceiptSource source(const orv::claimfiles::drg::DrgRow *stay)
    {
        NewReceiptSource s;
        s.today = kToday;
        // The blanks are deliberate: the room look-up must still find the stay stored as "C100",
        // while the form shows the text as given.
        s.chartNo = QStringLiteral(" C100 ");
        s.firstDay = QStringLiteral("20050801");
        s.days = QStringLiteral("5");
        s.patientName = u("김환자");
        s.groupItem = u("1 01.내과");
        s.drgNumber = QStringLiteral("G0820");
        s.totalCost = QStringLiteral("1234567");
        s.patientShare = QStringLiteral("246913");
        s.claimAmount = QStringLiteral("987654");
        // Only the pointer is kept, so the caller's row has to outlive the source; null stands for
        // no stay.
        s.stay = stay;
        s.institution.NumberOffice_T = QStringLiteral("123-45-67890");
        s.institution.Addr1_T = u("서울시 중구");
        s.institution.Addr2_T = u(" 1번지 ");
        s.institution.NameHospital_T = u("오르브의원");
        s.institution.NameCEO_T = u("홍원장");
        return s;
    }
};

// How a new receipt is numbered and where its room comes from.
struct NewCase {
    const char *name;
    std::vector<std::pair<const char *, int>> stored; // date, number
    const char *stayStart;                            // the stay's admission day
    const char *number;
    const char *room;
};
// The next number is one above the highest of the same date, so 1 and 5 give 6, and the 9 of the
// following day is ignored. The last case stores the stay under 31 July while the source says 1
// August, so chart number alone does not find the room.
const NewCase kNews[] = {
    {"first_of_the_date_with_its_room", {}, "20050801", "20050910-1", "301"},
    {"after_the_highest_of_the_date", {{"20050910", 1}, {"20050910", 5}, {"20050911", 9}}, "20050801", "20050910-6", "301"},
    {"other_dates_do_not_count", {{"20050909", 4}}, "20050801", "20050910-1", "301"},
    {"room_of_another_admission_day_not_found", {}, "20050731", "20050910-1", ""},
};
class NewReceipt : public DbCaseTest<NewCase>, protected Fixture
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return {receiptTables()}; }
};

TEST_P(NewReceipt, IsFilledFromTheStayTheDrgAndTheInstitution)
{
    const NewCase &c = row();
    for (const auto &[ymd, no] : c.stored)
        exec(head(ymd, no, "기존"));
    exec(Sql("INSERT INTO ip_inf (chartno_t, col_i, startymd_t, room_t) VALUES (?, ?, ?, ?)",
             {QStringLiteral("C100"), 1, QString::fromLatin1(c.stayStart), QStringLiteral("301")}));
    orv::claimfiles::drg::DrgRow stay;
    // The order matters: entry i belongs to item row i + 2, so column 101 feeds row 2, 121 feeds
    // row 3 and 150 feeds row 12. Entry i holds (i + 1) × 1000, which makes row r expect (r - 1) ×
    // 1000, and any swapped pair shows. The eleven amounts add up to 66000.
    const int sums[] = {101, 121, 118, 106, 108, 109, 113, 115, 117, 127, 150};
    for (int i = 0; i < 11; ++i)
        stay.setColumn(sums[i], QString::number((i + 1) * 1000));
    // If this column were picked up, the non-covered sum would come to 66777.
    stay.setColumn(102, QStringLiteral("777")); // not an item of the receipt

    DrgReceiptForm f;
    // Left in the room cell beforehand to show whether opening a new receipt overwrites it.
    f.setHead(2, 5, QStringLiteral("old"));
    Drgys_New(f, source(&stay));
    EXPECT_TRUE(f.isNew);
    EXPECT_EQ(f.head(2, 1), QString::fromLatin1(c.number));
    EXPECT_EQ(f.head(4, 1), QStringLiteral("123-45-67890"));
    // The two blanks between the address parts are expected, as the second part brings a leading
    // blank of its own; its trailing blank is gone.
    EXPECT_EQ(f.head(2, 2), u("서울시 중구  1번지"));
    EXPECT_EQ(f.head(2, 3), u("오르브의원"));
    EXPECT_EQ(f.head(4, 3), u("홍원장"));
    EXPECT_EQ(f.head(2, 4), QStringLiteral(" C100 "));
    EXPECT_EQ(f.head(4, 4), u("김환자"));
    EXPECT_EQ(f.head(2, 5), *c.room ? QString::fromLatin1(c.room) : QStringLiteral("old"))
        << "written only when a room is found";
    EXPECT_EQ(f.head(4, 5), u("내과"));
    EXPECT_EQ(f.head(2, 6), QStringLiteral("2005-08-01~2005-08-05"));
    EXPECT_EQ(f.head(4, 6), QStringLiteral("G0820"));
    for (int r = 2; r <= 12; ++r)
        EXPECT_EQ(f.amount(G::Items, r, 2), (r - 1) * 1000) << "item row " << r;
    // Cells without an amount from the stay hold the text "0", not an empty text. Comparing
    // amounts would not tell the two apart.
    EXPECT_EQ(f.grid(G::Items).text(13, 2), QStringLiteral("0"));
    EXPECT_EQ(f.grid(G::Items).text(2, 3), QStringLiteral("0"));
    EXPECT_EQ(f.amount(G::Items, 15, 2), 66000);
    EXPECT_EQ(f.amount(G::Totals, 1, 2), 1234567);
    EXPECT_EQ(f.amount(G::Totals, 2, 2), 246913);
    EXPECT_EQ(f.amount(G::Totals, 3, 2), 987654);
    EXPECT_EQ(f.amount(G::Totals, 4, 2), 246913 + 66000);
    EXPECT_EQ(f.grid(G::Totals).text(5, 2), QStringLiteral("0"));
    EXPECT_EQ(f.amount(G::Received, 2, 1), 246913 + 66000);
    // Opening must add no head, so the count has to equal the rows of that date this case
    // inserted: two in the second case, none in the others.
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yshead WHERE ymd_t = ?", {QStringLiteral("20050910")}),
              qint64(std::count_if(c.stored.begin(), c.stored.end(),
                                   [](const auto &s) { return QLatin1String(s.first) == QLatin1String("20050910"); })))
        << "the number is not reserved";
}

// Runs once per numbering case but inserts none of its rows, so the number is 1 each time. Empty
// source texts must end as an empty period and a patient's total of "0", not as an error.
TEST_P(NewReceipt, WithoutAStayHasNoNonCoveredAmounts)
{
    DrgReceiptForm f;
    NewReceiptSource s = source(nullptr);
    s.firstDay.clear();
    s.days.clear();
    s.patientShare.clear();
    Drgys_New(f, s);
    EXPECT_EQ(f.head(2, 6), QString());
    EXPECT_EQ(f.head(2, 5), QString());
    EXPECT_EQ(f.amount(G::Items, 15, 2), 0);
    EXPECT_EQ(f.grid(G::Totals).text(4, 2), QStringLiteral("0"));
    EXPECT_EQ(f.head(2, 1), QStringLiteral("20050910-1"));
}
ORV_DB_CASE_TEST_SUITE(NewReceipt, kNews);

class ReceiptStore : public DbTest, protected Fixture
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return {receiptTables()}; }
    // A new form of `name` opened on `today`, without amounts.
    static void open(DrgReceiptForm &f, const char *name)
    {
        // With no stay and no totals, the amounts start without any value worth storing. The store
        // skips zero cells, so a test that sets one amount can expect exactly one cell row.
        NewReceiptSource s = source(nullptr);
        s.patientName = u(name);
        s.totalCost.clear();
        s.patientShare.clear();
        s.claimAmount.clear();
        Drgys_New(f, s);
    }
    // Dereferences without a check, so the form's number must be one that parses; a form opened
    // past number 999 does not qualify.
    static ReceiptKey keyOf(const DrgReceiptForm &f) { return *parseReceiptNumber(f.head(2, 1)); }
    // Stands in for the confirmation box. It gives a fixed answer and, when a list is passed, adds
    // each question to it; the list has to outlive the returned function.
    static std::function<bool(const QString &)> answer(bool yes, QStringList *asked = nullptr)
    {
        return [yes, asked](const QString &q) {
            if (asked)
                *asked << q;
            return yes;
        };
    }
};

TEST_P(ReceiptStore, EveryCellAndNameRoundTripsAndZeroCellsAreNotStored)
{
    DrgReceiptForm f;
    open(f, "김환자");
    for (const int n : cellNumbers()) {
        const CellPlace at = *cellPlace(n);
        // Gives the cells different values, so one stored or loaded under the wrong number is
        // noticed: cell 7 gets 700 and cell 8 gets 793. Cell 64, the patient's total, gets a 1
        // that does not match the others.
        f.setAmount(at.grid, at.row, at.col, n == 64 ? 1 : n * 100 - (n % 2 ? 0 : 7));
    }
    f.grid(G::Items).setText(12, 1, u("기타재료"));
    f.grid(G::Items).setText(13, 1, u("제증명"));
    f.grid(G::Items).setText(14, 1, u("주차"));
    for (int c = 2; c <= 4; ++c)
        f.grid(G::FullPay).setText(2, c, u("전액%1").arg(c));
    f.setAmount(G::Items, 5, 3, 0);                // 24 zero
    f.grid(G::Items).setText(9, 2, QString());     // 8 empty
    f.setHead(2, 2, QString(60, QChar(0xAC00)));   // 120 bytes
    // One byte for the "a" and two for each Hangul syllable: nine syllables make 19 bytes, and a
    // tenth would need 21.
    f.setHead(4, 4, QStringLiteral("a") + QString(15, QChar(0xD55C))); // 31 bytes into 20
    const ReceiptKey key = keyOf(f);
    ASSERT_TRUE(Msg::show(Drgys_Save(f, key, kToday)));
    EXPECT_FALSE(f.isNew);

    // Two fewer than all cells, for the zeroed cell 24 and the emptied cell 8.
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yslist WHERE ymd_t = ? AND no_i = ?", {key.ymd, key.no}),
              qint64(cellNumbers().size()) - 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yslist WHERE colys_i IN (8, 24)"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yshead WHERE hday_t = ? AND hno_t = ?",
                    {QStringLiteral("20050910"), QStringLiteral("20050910-1")}),
              1);
    // Changes the stored patient's total behind the form's back. Reading 999 after the load proves
    // the cell comes from the table, and the recalculation must then replace it.
    exec(Sql("UPDATE drg_yslist SET price_s = ? WHERE colys_i = ?", {999, 64}));

    DrgReceiptForm loaded;
    ASSERT_TRUE(Msg::show(Drgys_Load(loaded, key)));
    for (const int n : cellNumbers()) {
        const CellPlace at = *cellPlace(n);
        if (n == 64)
            continue;
        // A zero is not stored, so a cell showing "0" on the saved form comes back empty on the
        // loaded one.
        EXPECT_EQ(loaded.grid(at.grid).text(at.row, at.col), f.grid(at.grid).text(at.row, at.col) == QStringLiteral("0")
                                                                ? QString()
                                                                : f.grid(at.grid).text(at.row, at.col))
            << "cell " << n;
    }
    EXPECT_EQ(loaded.grid(G::Items).text(12, 1), u("기타재료"));
    EXPECT_EQ(loaded.grid(G::Items).text(13, 1), u("제증명"));
    EXPECT_EQ(loaded.grid(G::Items).text(14, 1), u("주차"));
    EXPECT_EQ(loaded.grid(G::FullPay).text(2, 4), u("전액4"));
    EXPECT_EQ(loaded.amount(G::Totals, 4, 2), 999) << "as stored, before the recalculation";
    // Both forms are recalculated, since the saved one still carries the made-up 1 in its
    // patient's total.
    Drgys_ReCalcPrice(loaded);
    Drgys_ReCalcPrice(f);
    EXPECT_EQ(loaded.amount(G::Totals, 4, 2), f.amount(G::Totals, 4, 2)) << "the patient's total recomputed";
    EXPECT_EQ(loaded.amount(G::Received, 2, 1), f.amount(G::Received, 2, 1));
    for (int r = 1; r <= 6; ++r) {
        for (const int c : {2, 4}) {
            // Skips the address and the patient's name, which the save cut to their column widths;
            // they are compared on their own below. The rest is compared trimmed because the chart
            // number was shown with blanks around it.
            if (!(c == 2 && r == 2) && !(c == 4 && r == 4)) {
                EXPECT_EQ(loaded.head(c, r), f.head(c, r).trimmed()) << "head (" << c << "," << r << ")";
            }
        }
    }
    EXPECT_EQ(loaded.head(2, 2), QString(50, QChar(0xAC00))) << "cut to 100 bytes";
    EXPECT_EQ(loaded.head(4, 4), QStringLiteral("a") + QString(9, QChar(0xD55C))) << "no half character";
}

// A free name is stored on the row of its amount, so without an amount there is no row to carry
// it. After loading, row 12 shows its default name again and the others are empty.
TEST_P(ReceiptStore, NamesWithoutAmountsAreLostAndAnEmptyReceiptStoresItsHeadOnly)
{
    DrgReceiptForm f;
    open(f, "김환자");
    for (int r = 2; r <= 12; ++r)
        f.grid(G::Items).setText(r, 2, QString());
    f.grid(G::Items).setText(13, 1, u("제증명"));
    f.grid(G::FullPay).setText(2, 2, u("전액"));
    ASSERT_TRUE(Msg::show(Drgys_Save(f, keyOf(f), kToday)));
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yshead"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yslist"), 0);
    DrgReceiptForm loaded;
    ASSERT_TRUE(Msg::show(Drgys_Load(loaded, keyOf(f))));
    EXPECT_EQ(loaded.grid(G::Items).text(12, 1), u("기타"));
    EXPECT_EQ(loaded.grid(G::Items).text(13, 1), QString());
    EXPECT_EQ(loaded.grid(G::FullPay).text(2, 2), QString());
    EXPECT_EQ(loaded.grid(G::Items).text(2, 2), QString());
    EXPECT_EQ(loaded.head(4, 4), u("김환자"));
}

TEST_P(ReceiptStore, AReceiptNotFoundLeavesTheFormEmpty)
{
    DrgReceiptForm f;
    open(f, "김환자");
    // Finding no receipt still counts as success. What was on the form is wiped, so it cannot be
    // taken for the receipt that was asked for.
    ASSERT_TRUE(Msg::show(Drgys_Load(f, {QStringLiteral("20050910"), 3})));
    EXPECT_EQ(f.head(2, 1), QString());
    EXPECT_EQ(f.head(4, 4), QString());
    Drgys_ReCalcPrice(f);
    EXPECT_EQ(f.amount(G::Received, 2, 1), 0);
}

// Opening reserves nothing, so both forms show number 1. The first save takes it, and the second,
// still a new form, has to move to number 2 and put that in its head. Once saved or loaded, a form
// is no longer new and writes over its own receipt instead of looking for a free number.
TEST_P(ReceiptStore, TwoFormsOpenedOnOneNumberSaveUnderTwoNumbers)
{
    DrgReceiptForm first, second;
    open(first, "첫환자");
    open(second, "둘환자");
    ASSERT_EQ(first.head(2, 1), second.head(2, 1));
    ASSERT_TRUE(Msg::show(Drgys_Save(first, keyOf(first), kToday)));
    ASSERT_TRUE(Msg::show(Drgys_Save(second, keyOf(second), kToday)));
    EXPECT_EQ(first.head(2, 1), QStringLiteral("20050910-1"));
    EXPECT_EQ(second.head(2, 1), QStringLiteral("20050910-2")) << "the next free number, shown";
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yshead WHERE no_i = 1 AND nm_t = ?", {u("첫환자")}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yshead WHERE no_i = 2 AND nm_t = ? AND hno_t = ?",
                    {u("둘환자"), QStringLiteral("20050910-2")}),
              1);

    second.setHead(4, 4, u("둘환자수정"));
    second.setAmount(G::Items, 2, 2, 500);
    // Saving a day later moves the date of save to 20050911, but the receipt keeps its number and
    // the date within it.
    ASSERT_TRUE(Msg::show(Drgys_Save(second, keyOf(second), kToday.addDays(1))));
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yshead"), 2) << "a form saved once saves back under its number";
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yshead WHERE no_i = 2 AND nm_t = ? AND hday_t = ?",
                    {u("둘환자수정"), QStringLiteral("20050911")}),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yslist WHERE no_i = 2"), 1);

    DrgReceiptForm loaded;
    ASSERT_TRUE(Msg::show(Drgys_Load(loaded, {QStringLiteral("20050910"), 1})));
    loaded.setHead(4, 4, u("첫환자수정"));
    ASSERT_TRUE(Msg::show(Drgys_Save(loaded, keyOf(loaded), kToday)));
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yshead WHERE no_i = 1 AND nm_t = ?", {u("첫환자수정")}), 1)
        << "a loaded receipt overwrites itself";
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yshead"), 2);
}

TEST_P(ReceiptStore, ANewFormOnADateWithEveryNumberTakenIsRefused)
{
    exec(head("20050910", 999, "끝환자"));
    DrgReceiptForm f;
    open(f, "김환자");
    // One above 999 is shown as it is, although it is no valid number.
    EXPECT_EQ(f.head(2, 1), QStringLiteral("20050910-1000"));
    EXPECT_FALSE(parseReceiptNumber(f.head(2, 1)).has_value());
    // The shown number does not parse, so keyOf() could not be used; 999 is put in by hand. The
    // form is still new, so the save finds 999 taken, has no higher number to move to and must
    // refuse without touching the stored receipt.
    f.setHead(2, 1, QStringLiteral("20050910-999"));
    const Verdict v = Drgys_Save(f, keyOf(f), kToday);
    EXPECT_EQ(v, refusedNumber());
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yshead"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yshead WHERE nm_t = ?", {u("끝환자")}), 1);
}

TEST_P(ReceiptStore, AFailedCellWriteLeavesTheStoredReceiptAsItWas)
{
    DrgReceiptForm f;
    open(f, "김환자");
    f.setAmount(G::Items, 2, 2, 100);
    ASSERT_TRUE(Msg::show(Drgys_Save(f, keyOf(f), kToday)));
    // A name of a cell row that the database refuses: a text holding U+0000.
    f.setHead(4, 4, u("바뀐이름"));
    f.grid(G::Items).setText(13, 1, QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    f.setAmount(G::Items, 13, 2, 50);
    const Verdict v = Drgys_Save(f, keyOf(f), kToday.addDays(1));
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty()) << "the engine's message";
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yshead WHERE nm_t = ? AND hday_t = ?",
                    {u("김환자"), QStringLiteral("20050910")}),
              1)
        << "the head is not changed";
    // The one row left is the 100 from the first save; the failed save would have made it two.
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yslist"), 1) << "the cells are not changed";
}

TEST_P(ReceiptStore, DeleteAsksAndRemovesHeadAndCellsTogether)
{
    DrgReceiptForm f;
    open(f, "김환자");
    f.setAmount(G::Items, 2, 2, 100);
    const ReceiptKey key = keyOf(f);
    ASSERT_TRUE(Msg::show(Drgys_Save(f, key, kToday)));
    QStringList asked;
    // Declining is not a failure: the verdict is ok although nothing was deleted, so only the
    // counts tell the two answers apart.
    EXPECT_TRUE(Drgys_Delete(key, f.storedChartNo, answer(false, &asked)).ok);
    EXPECT_EQ(asked, QStringList{u("삭제하시겠습니까?\n\n영수증번호 : 20050910-1")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yshead"), 1) << "Cancel keeps it";
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yslist"), 1);
    EXPECT_TRUE(Drgys_Delete(key, f.storedChartNo, answer(true)).ok);
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yshead"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yslist"), 0);
    EXPECT_EQ(f.head(4, 4), u("김환자")) << "the form keeps showing it";
    EXPECT_TRUE(Drgys_Delete(key, f.storedChartNo, answer(true)).ok) << "deleting what is not stored removes nothing";
}

// 김환자's receipt 20050910-1 was saved from the form; then another
// workstation changed the receipts: it deleted that receipt and, the number
// being free again, saved 이환자's new receipt under it; or it only deleted
// it. The form's save and delete act on 김환자's receipt only: over
// 이환자's they are refused with the one box that the receipts changed;
// 김환자's own receipt deleted elsewhere is written again by the save.
TEST_P(ReceiptStore, TheFormActsOnItsOwnReceiptOnly)
{
    ReceiptHead other;
    other.ymd = QStringLiteral("20050910");
    other.no = 1;
    other.hno = QStringLiteral("20050910-1");
    other.chartno = QStringLiteral("C200");
    other.nm = u("이환자");
    other.hday = QStringLiteral("20050910");
    // Clears heads and cells both, so that the number is free again when the other patient's
    // receipt is inserted.
    const QList<Sql> deleted{Sql("DELETE FROM drg_yshead"), Sql("DELETE FROM drg_yslist")};
    const Verdict changed = linesChangedElsewhere(u("영수증이"));
    const struct {
        const char *name;
        QList<Sql> elsewhere;
        bool remove; // the form's delete, else its save
        Verdict verdict;
        QStringList stored; // "number chart name"
    } cases[] = {
        {"save_over_another_patients_receipt", deleted + QList<Sql>{headTable().insert(other)}, false, changed,
         {u("1 C200 이환자")}},
        {"delete_of_another_patients_receipt", deleted + QList<Sql>{headTable().insert(other)}, true, changed,
         {u("1 C200 이환자")}},
        {"save_after_its_receipt_was_deleted_elsewhere", deleted, false, Verdict::done(), {u("1 C100 김환자수정")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test and its tables, so each has to start by removing what the one
        // before it left.
        exec(Sql("DELETE FROM drg_yshead"));
        exec(Sql("DELETE FROM drg_yslist"));
        DrgReceiptForm f;
        open(f, "김환자");
        ASSERT_TRUE(Msg::show(Drgys_Save(f, keyOf(f), kToday)));
        AdoEngine().Close_Db();
        orvtest::execElsewhere(db, c.elsewhere);
        // A changed name shows whether the save went through: the third case must store it, and
        // the first two must leave the other patient's head as it was.
        f.setHead(4, 4, u("김환자수정"));

        const Verdict v = c.remove ? Drgys_Delete(keyOf(f), f.storedChartNo, answer(true))
                                   : Drgys_Save(f, keyOf(f), kToday);

        EXPECT_EQ(v, c.verdict);
        QStringList stored;
        AdoRecordset rs;
        // If the read finds no rows, the list stays empty and the comparison below fails. The
        // two-text arg() fills both places in one step, so a percent sign in a stored text would
        // not be taken for a place marker.
        if (rs.Open(programDb(), Sql("SELECT no_i, chartno_t, nm_t FROM drg_yshead ORDER BY no_i")) == QueryResult::Rows)
            for (; !rs.Eof(); rs.MoveNext())
                stored << QStringLiteral("%1 %2 %3").arg(rs.Fields(0).toInt()).arg(rs.Fields(1).toString().trimmed(),
                                                                                   rs.Fields(2).toString().trimmed());
        EXPECT_EQ(stored, c.stored);
    }
}

// The next number is one above the highest still stored, not a running counter. With 1 to 3 stored
// it is 4; removing 3 brings it back to 3, while removing 1 leaves a gap that is not filled.
TEST_P(ReceiptStore, TheNextNumberFollowsTheHighestStored)
{
    for (int no = 1; no <= 3; ++no)
        exec(head("20050910", no, "환자"));
    EXPECT_EQ(Drgys_Readysno(QStringLiteral("20050910")), 4);
    ASSERT_TRUE(Drgys_Delete({QStringLiteral("20050910"), 3}, QString(), answer(true)).ok);
    EXPECT_EQ(Drgys_Readysno(QStringLiteral("20050910")), 3) << "a deleted highest number is given again";
    ASSERT_TRUE(Drgys_Delete({QStringLiteral("20050910"), 1}, QString(), answer(true)).ok);
    EXPECT_EQ(Drgys_Readysno(QStringLiteral("20050910")), 3) << "a deleted lower one is not";
    EXPECT_EQ(Drgys_Readysno(QStringLiteral("20050911")), 1);
}

TEST_P(ReceiptStore, TheListShowsSavedReceiptsOfTheRangeByDateThenHighestNumber)
{
    exec(head("20050908", 1, "전날"));
    exec(head("20050909", 1, "가"));
    exec(head("20050909", 2, "나"));
    exec(head("20050910", 1, "다"));
    exec(head("20050910", 3, "라"));
    // The blank date of save marks this head as not saved, so the list must leave out number 2
    // between 3 and 1.
    exec(head("20050910", 2, "미저장", ""));
    exec(head("20050911", 1, "다음날"));
    // Both ends of the range count: 9 and 10 September are in, the 8th and 11th are out. Dates
    // ascend while the numbers within a date descend.
    const ReceiptList listed = Drgys_List(QDate(2005, 9, 9), QDate(2005, 9, 10));
    ASSERT_TRUE(listed.verdict.ok);
    QStringList seen;
    for (const ListedReceipt &r : listed.rows)
        seen << r.hno + QLatin1Char(' ') + r.nm;
    EXPECT_EQ(seen, (QStringList{u("20050909-2 나"), u("20050909-1 가"), u("20050910-3 라"), u("20050910-1 다")}));
    // The key has to match the row it stands in, since the number text and the key are separate
    // members.
    EXPECT_EQ(listed.rows.at(2).key, (ReceiptKey{QStringLiteral("20050910"), 3}));
    EXPECT_TRUE(Drgys_List(QDate(2005, 9, 10), QDate(2005, 9, 9)).rows.isEmpty()) << "start after end";
    EXPECT_EQ(Drgys_List(QDate(2005, 9, 11), QDate(2005, 9, 11)).rows.size(), 1);
}

// Two workstations opening and saving new receipts of one date at the same
// time, each on its own connection: every receipt keeps a number of its own.
TEST_P(ReceiptStore, TwoWorkstationsSavingAtOnceNeverShareANumber)
{
    constexpr int kPerWorkstation = 40;
    // Each thread writes only its own Outcome and the test reads them after both joins, so no lock
    // is needed. Failures are collected as texts and checked on the main thread.
    struct Outcome {
        QStringList numbers;
        QStringList failures;
    };
    const ConnectionSettings settings = db;
    // Opens a connection for the thread and passes it to both calls, so the two threads do not
    // share the program's connection. The settings are captured by reference, which holds because
    // the threads are joined before the test ends.
    auto workstation = [&settings](const QString &name, Outcome *out) {
        AdoConnection conn;
        if (!conn.Open(settings, 15)) {
            out->failures << conn.Errors.value(0);
            return;
        }
        for (int i = 0; i < kPerWorkstation; ++i) {
            DrgReceiptForm f;
            NewReceiptSource s = source(nullptr);
            s.patientName = name + QString::number(i);
            Drgys_New(f, s, conn);
            const std::optional<ReceiptKey> key = parseReceiptNumber(f.head(2, 1));
            if (!key) {
                out->failures << f.head(2, 1);
                continue;
            }
            // The other workstation may have taken the number since the form was opened, in which
            // case the save moves on to a free one. That is why the number is read from the head
            // again after the save and not taken from the key.
            const Verdict v = Drgys_Save(f, *key, kToday, conn);
            if (!v.ok)
                out->failures << v.text;
            else
                out->numbers << f.head(2, 1);
        }
        conn.Disconnect();
    };
    Outcome a, b;
    std::thread first(workstation, QStringLiteral("WS1-"), &a);
    std::thread second(workstation, QStringLiteral("WS2-"), &b);
    first.join();
    second.join();

    EXPECT_EQ(a.failures, QStringList());
    EXPECT_EQ(b.failures, QStringList());
    const QStringList all = a.numbers + b.numbers;
    EXPECT_EQ(QSet<QString>(all.cbegin(), all.cend()).size(), 2 * kPerWorkstation) << "a number saved twice";
    EXPECT_EQ(count("SELECT COUNT(*) FROM drg_yshead"), 2 * kPerWorkstation) << "a receipt overwritten";
    // Eighty rows with distinct numbers and a highest of 80 mean the numbers run from 1 to 80
    // without a gap.
    EXPECT_EQ(count("SELECT MAX(no_i) FROM drg_yshead"), 2 * kPerWorkstation);
}

ORV_DB_TEST_SUITE(ReceiptStore);

} // namespace drgreceiptstore
