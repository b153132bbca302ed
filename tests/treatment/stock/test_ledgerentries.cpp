/*
 * Tests the supplier ledger in two layers. The first works on LedgerBoxes alone: which boxes are
 * recomputed when one is left, how numbers are shown and typed, and which text stops a save. The
 * second goes to a database, where saveLedgerEntry and deleteLedgerEntry hand back a LedgerStamp
 * for the form to present at its next call; an entry changed elsewhere in between is refused.
 * These tests also follow the stock figure in stock_jego, which is recomputed from the initial
 * stock and the entries after a save or delete.
 */
#include "stockdb.h"

#include "app/base/clockservice.h"
#include "app/session/class_w_rec_user.h"
#include "treatment/stock/ledgerentries.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace orv::app;
using namespace orv::treatment;
using namespace stocktest;
using orvtest::u;

namespace {

// ---- The amount arithmetic -------------------------------------------------

struct ArithmeticCase {
    const char *name;
    int box;                     // the box left
    std::array<const char *, 8> in;  // boxes 1..8 before
    std::array<const char *, 8> out; // boxes 1..8 after
};

// Boxes 1 to 7 are quantity, unit price, amount, tax, total, free quantity and received total.
// Leaving box 1 with 12 and 1,250 gives 15000, a tenth of it as tax (1500), 16500 in total, and 12
// + 3 free = 15 received. The tax drops its fraction, so 1239 gives 123 and -1239 gives -123. In
// the 32-bit row 16777217 has no exact float and becomes 16777216; the total 16777216 + 1677721 =
// 18454937 is rounded again to 18454936.
const ArithmeticCase kArithmetic[] = {
    {"quantity_makes_amount_tax_total_and_received", 1,
     {"12", "1,250", "", "", "", "3", "", ""}, {"12", "1,250", "15000", "1500", "16500", "3", "15", ""}},
    {"unit_price_leaves_the_received_total", 2,
     {"3", "333", "", "", "", "2", "9", ""}, {"3", "333", "999", "99", "1098", "2", "9", ""}},
    {"amount_truncates_the_tax_toward_zero", 3,
     {"", "", "1239", "", "", "", "", ""}, {"", "", "1239", "123", "1362", "", "", ""}},
    {"negative_amount_truncates_toward_zero", 3,
     {"", "", "-1239", "", "", "", "", ""}, {"", "", "-1239", "-123", "-1362", "", "", ""}},
    {"parenthesised_quantity_is_negative", 1,
     {"(2.50)", "10", "", "", "", "", "", ""}, {"(2.50)", "10", "-25", "-2", "-27", "", "-2.5", ""}},
    {"tax_overtyped_only_makes_the_total", 4,
     {"1", "100", "100", "7", "", "", "", ""}, {"1", "100", "100", "7", "107", "", "", ""}},
    {"free_quantity_makes_the_received_total_only", 6,
     {"10", "5", "", "", "", "2.5", "", ""}, {"10", "5", "", "", "", "2.5", "12.5", ""}},
    {"results_are_32_bit", 1,
     {"16777217", "1", "", "", "", "1", "", ""}, {"16777217", "1", "16777216", "1677721", "18454936", "1", "16777216", ""}},
    {"a_fraction_in_32_bits", 1,
     {"0.1", "3", "", "", "", "", "", ""}, {"0.1", "3", "0.3", "0", "0.3", "", "0.1", ""}},
    {"other_boxes_change_nothing", 5,
     {"1", "2", "", "", "", "", "", ""}, {"1", "2", "", "", "", "", "", ""}},
    {"empty_boxes_count_zero", 2,
     {"", "", "", "", "", "", "", ""}, {"", "", "0", "0", "0", "", "", ""}},
};

class LedgerArithmetic : public ::testing::TestWithParam<ArithmeticCase>
{};

TEST_P(LedgerArithmetic, LeavingABoxComputesItsDependants)
{
    const ArithmeticCase &c = GetParam();
    LedgerBoxes boxes;
    for (int i = 0; i < 8; ++i)
        boxes.at(i + 1) = QString::fromUtf8(c.in.at(i));
    // Boxes 0 and 10 are filled so that the checks at the end can show that the arithmetic leaves
    // them alone.
    boxes.at(0) = u("20240101");
    boxes.at(10) = u("5000");
    const LedgerBoxes after = ledgerArithmetic(c.box, boxes);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(after.at(i + 1), QString::fromUtf8(c.out.at(i))) << "box " << i + 1;
    EXPECT_EQ(after.at(0), u("20240101"));
    EXPECT_EQ(after.at(10), u("5000"));
}

// The case name becomes part of the test name, so it must be unique and keep to letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Boxes, LedgerArithmetic, ::testing::ValuesIn(kArithmetic),
                         [](const auto &info) { return std::string(info.param.name); });

// How the amount boxes show their numbers when not typed in.
struct DisplayCase {
    int box;
    const char *text;
    const char *shown;
};

TEST(LedgerBoxDisplay, QuantitiesWithTwoDecimalsAmountsWhole)
{
    // Boxes 1, 2, 7 and 8 show two decimals with negatives in parentheses, while the amounts show
    // whole numbers with a minus sign. Whole numbers are rounded, not cut: 12.6 shows as 13 and
    // 999.4 as 999. Full-width digits are read as a number, but abc, 1,5 and 1e999 come back
    // unchanged, as do blanks and the dates in boxes 0 and 9.
    const DisplayCase cases[] = {
        {1, "1234.5", "1,234.50"}, {2, "-2.5", "(2.50)"},      {7, "(1,000)", "(1,000.00)"}, {8, "0", "0.00"},
        {3, "1234567", "1,234,567"}, {4, "-1239", "-1,239"},   {5, "12.6", "13"},            {6, "1,5", "1,5"},
        {10, "999.4", "999"},      {3, "", ""},                {1, "  ", "  "},             {0, "20240301", "20240301"},
        {9, "20240301", "20240301"}, {2, "abc", "abc"},        {1, "１２", "12.00"},        {3, "1e999", "1e999"},
    };
    for (const DisplayCase &c : cases)
        EXPECT_EQ(ledgerBoxDisplay(c.box, u(c.text)), u(c.shown)) << c.box << " " << c.text;
}

// While typed in, a number box shows its plain number; what the boxes do
// not read as a number stays as typed, so that the user sees it.
TEST(LedgerBoxTyping, PlainNumbersAndRefusedTextsAsTyped)
{
    // 1e39 is kept as typed: it lies above the 32-bit float maximum of about 3.4e38. Texts that
    // can be read lose grouping, parentheses and trailing zeros, so (2.50) turns into -2.5.
    const DisplayCase cases[] = {
        {1, "1,234.50", "1234.5"}, {2, "(2.50)", "-2.5"}, {10, "1,000", "1000"}, {3, "", ""},
        {7, "nan", "nan"},         {3, "1e39", "1e39"},   {2, "abc", "abc"},    {9, "20240301", "20240301"},
    };
    for (const DisplayCase &c : cases)
        EXPECT_EQ(ledgerBoxTypingText(c.box, u(c.text)), u(c.shown)) << c.box << " " << c.text;
}

// The check before a save names the first number box it cannot read, in
// the boxes' order; the dates (0 and 9) are not its business.
TEST(LedgerBoxesCheck, NamesTheFirstRefusedNumberBox)
{
    const struct {
        const char *name;
        std::vector<std::pair<int, const char *>> typed; // box, text; the others "1"
        // 0 means that no box is refused. It can't be mistaken for a box, as box 0 is a date and
        // isn't checked.
        int refused;
        const char *told; // the refusal's first word
    } cases[] = {
        {"all_read", {{1, "(1.50)"}, {10, "1,000"}, {3, ""}}, 0, nullptr},
        {"the_first_of_two", {{5, "x"}, {2, "nan"}}, 2, "단가에는"},
        {"the_paid_amount", {{10, "inf"}}, 10, "지불금액에는"},
        {"dates_left_alone", {{0, "abc"}, {9, "abc"}}, 0, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LedgerBoxes boxes;
        boxes.fill(u("1"));
        // The case the_first_of_two types box 5 before box 2 and still expects 2, since the check
        // goes by box order.
        for (const auto &[box, text] : c.typed)
            boxes.at(box) = u(text);
        const LedgerBoxCheck check = ledgerBoxesCheck(boxes);
        EXPECT_EQ(check.box, c.refused);
        // told is null in these cases, so the loop has to move on before reading it.
        if (c.refused == 0) {
            EXPECT_EQ(check.verdict, Verdict::done());
            continue;
        }
        EXPECT_FALSE(check.verdict.ok);
        EXPECT_TRUE(check.verdict.text.startsWith(u(c.told))) << check.verdict.text.toStdString();
    }
}

// ---- Entries on both databases ---------------------------------------------

class LedgerEntries : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return ledgerTables(); }
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be checked here
        // before this one goes on.
        if (IsSkipped())
            return;
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)));
        user.UserId_T = u("nurse1");
        user.UserName_T = u("간호사");
    }

    // num, sw and the writer keep their defaults: a save is expected to find the number and to
    // fill in an empty writer itself.
    static LedgerEntry form(const char *ymd, const char *medi, double inTot, double out = 0)
    {
        LedgerEntry e;
        e.ymd = u(ymd);
        e.officeCode = u("S1");
        e.officeNm = u("첫째약품");
        e.mediCode = u(medi);
        e.mediNm = u("약");
        e.inTotDos = inTot;
        e.outTotDos = out;
        return e;
    }
    // Inserts the row directly, past saveLedgerEntry: the caller picks the number, no writer is
    // filled in and the stock isn't recomputed.
    void put(const char *ymd, int num, int sw, const char *medi, double inTot = 0, double out = 0)
    {
        LedgerEntry e = form(ymd, medi, inTot, out);
        e.num = num;
        e.sw = sw;
        exec(ledgerTable().insert(e));
    }
    LedgerWrite save(const LedgerEntry &e, const std::optional<LedgerStamp> &shown = {})
    {
        // Moves the clock on before each save, so that two saves of one entry carry different job
        // times and their stamps can be told apart.
        Clock::advance(1000);
        return saveLedgerEntry(e, shown, user);
    }
    // The stored entries: "date#num sw code in/out writer/id" each, in key order.
    QStringList entries()
    {
        const std::optional<QList<LedgerEntry>> all = readLedger(u("00000000"), u("99999999"), {}, {});
        EXPECT_TRUE(all.has_value());
        QStringList out;
        for (const LedgerEntry &e : all.value_or(QList<LedgerEntry>()))
            out << QStringLiteral("%1#%2 %3 %4 %5/%6 %7/%8")
                       .arg(e.ymd, QString::number(e.num), QString::number(e.sw), e.mediCode)
                       .arg(e.inTotDos)
                       .arg(e.outTotDos)
                       .arg(e.jobNm, e.jobId);
        return out;
    }
    double stock(const char *medi)
    {
        // Reads the stored figure without computing anything, so it shows what the last save or
        // delete left. A drug without a stock_jego row fails the check.
        DirectQuery q(programDb());
        EXPECT_EQ(q.Open(Sql("SELECT Hun_JeGo_S FROM stock_jego WHERE Medi_Code_T = ?", {u(medi)})),
                  QueryResult::Rows);
        return q.Num(0);
    }

    Class_W_Rec_User user;
};

TEST_P(LedgerEntries, NumbersCountTypedAndAutomaticEntriesAndComeBackOnlyAtTheTop)
{
    // The next number follows the highest one stored for the date, whatever sw says: rows 1 and 2
    // lead to 3.
    put("20240301", 1, 1, "A100", 0, 2);
    put("20240301", 2, 0, "A100", 5);
    const LedgerWrite third = save(form("20240301", "B200", 1));
    ASSERT_TRUE(third.verdict.ok);
    EXPECT_EQ(third.verdict.text, u("거래처 장부를 등록하였습니다."));
    ASSERT_TRUE(third.stamp);
    EXPECT_EQ(third.stamp->num, 3);
    EXPECT_EQ(save(form("20240302", "B200", 1)).stamp->num, 1) << "the first entry of a date";

    ASSERT_TRUE(deleteLedgerEntry(*third.stamp, u("B200")).verdict.ok);
    EXPECT_EQ(save(form("20240301", "B200", 1)).stamp->num, 3) << "the highest number comes back";

    // put gives no stamp, so one is built by hand; its empty members go with a row stored without
    // writer or job time.
    LedgerStamp middle{u("20240301"), 2, u("A100"), {}, {}, {}};
    const LedgerWrite gone = deleteLedgerEntry(middle, u("A100"));
    ASSERT_TRUE(gone.verdict.ok);
    EXPECT_EQ(gone.verdict.text, u("거래처 장부를 삭제하였습니다."));
    // Numbers 1 and 3 remain, and the highest decides: the result is 4, not the free 2.
    EXPECT_EQ(save(form("20240301", "B200", 1)).stamp->num, 4) << "a middle number is not closed up";
    // Entry 1 gave out 2 and the receipt of 5 is gone; with no initial stock that makes 0 - 2 =
    // -2.
    EXPECT_EQ(stock("A100"), -2) << "the deleted receipt left the stock";
}

TEST_P(LedgerEntries, SaveWritesTheStampAndTheWriterAndRecomputesTheStock)
{
    // levelSql takes the current stock before the initial stock, here 0 and 4. The first save
    // brings the current figure to 4 + 10 - 3 = 11.
    exec(levelSql("A100", 0, 4));
    // The code is typed in lower case with a blank behind it: it is stored trimmed as a100, yet
    // counts toward the stock of A100.
    LedgerEntry e = form("20240301", "a100 ", 10, 3);
    e.jobNm = u("  ");
    const LedgerWrite w = save(e);
    ASSERT_TRUE(w.verdict.ok);
    EXPECT_EQ(entries(), QStringList{u("20240301#1 0 a100 10/3 간호사/nurse1")}) << "an empty writer is the user";
    EXPECT_EQ(stock("A100"), 11);

    e.jobNm = u("약사");
    e.inTotDos = 20;
    // e still carries no number of its own; the stamp tells the save which entry to rewrite. The
    // stock becomes 4 + 20 - 3 = 21, so the first 10 isn't counted as well.
    const LedgerWrite again = save(e, w.stamp);
    ASSERT_TRUE(again.verdict.ok);
    EXPECT_EQ(again.stamp->num, 1);
    EXPECT_NE(again.stamp->jobTme, w.stamp->jobTme);
    EXPECT_EQ(entries(), QStringList{u("20240301#1 0 a100 20/3 약사/nurse1")}) << "saving twice rewrites the entry";
    EXPECT_EQ(stock("A100"), 21);
}

TEST_P(LedgerEntries, AChangedDateAndCodeMoveTheEntryAndRecomputeBothDrugs)
{
    exec(levelSql("A100", 0, 1));
    // Takes number 1 on the later date, so the moved entry can't keep its own number.
    put("20240310", 1, 0, "C300", 1);
    const LedgerWrite first = save(form("20240301", "A100", 10));
    ASSERT_TRUE(first.verdict.ok);
    EXPECT_EQ(stock("A100"), 11);

    // The code alone changed: the same entry, both drugs recomputed.
    const LedgerWrite w = save(form("20240301", "C300", 10), first.stamp);
    ASSERT_TRUE(w.verdict.ok);
    EXPECT_EQ(w.stamp->num, 1);
    // A100 falls back to its initial 1, while C300 counts both its entries: 1 + 10 = 11.
    EXPECT_EQ(stock("A100"), 1);
    EXPECT_EQ(stock("C300"), 11);

    const LedgerWrite moved = save(form("20240310", "B200", 10), w.stamp);
    ASSERT_TRUE(moved.verdict.ok) << moved.verdict.text.toStdString();
    EXPECT_EQ(moved.stamp->ymd, u("20240310"));
    EXPECT_EQ(moved.stamp->num, 2) << "the new date's next number, not the loaded one";
    EXPECT_EQ(entries(), (QStringList{u("20240310#1 0 C300 1/0 /"), u("20240310#2 0 B200 10/0 간호사/nurse1")}));
    EXPECT_EQ(stock("C300"), 1) << "the old code's stock lost the entry";
    EXPECT_EQ(stock("B200"), 10);
}

TEST_P(LedgerEntries, AnEntryChangedElsewhereIsRefusedAndKept)
{
    const LedgerWrite w = save(form("20240301", "A100", 10));
    // Stands for a change by another workstation: the new job time makes the row differ from the
    // stamp in w.
    exec(Sql("UPDATE stock_list SET In_TotDos_S = 7, Job_Tme_T = '11:11:11'"));
    const LedgerWrite refused = save(form("20240301", "A100", 99), w.stamp);
    EXPECT_FALSE(refused.verdict.ok);
    EXPECT_EQ(refused.verdict.text, u("다른 곳에서 수정된 장부입니다. 장부를 다시 불러온 후 저장하세요."));
    EXPECT_FALSE(refused.stamp);
    EXPECT_EQ(entries(), QStringList{u("20240301#1 0 A100 7/0 간호사/nurse1")});
}

TEST_P(LedgerEntries, AfterItsOwnDeleteTheFormSavesTheEntryAgain)
{
    exec(levelSql("A100", 0, 2));
    const LedgerWrite w = save(form("20240301", "A100", 10));
    const LedgerWrite gone = deleteLedgerEntry(*w.stamp, u("A100"));
    ASSERT_TRUE(gone.verdict.ok);
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(stock("A100"), 2) << "deleting the only entry leaves the initial stock";
    // A successful delete also returns a stamp, which lets the form save the same entry again.
    ASSERT_TRUE(gone.stamp);

    const LedgerWrite back = save(form("20240301", "A100", 10), gone.stamp);
    ASSERT_TRUE(back.verdict.ok);
    EXPECT_EQ(back.stamp->num, 1) << "under its own number";
    EXPECT_EQ(stock("A100"), 12);

    // Deleted again, and its number taken by another workstation meanwhile.
    const LedgerWrite again = deleteLedgerEntry(*back.stamp, u("A100"));
    // The deleted number is taken before the form saves again, so the save must choose the next
    // one, 2, and not overwrite the B200 entry.
    put("20240301", 1, 0, "B200", 1);
    const LedgerWrite next = save(form("20240301", "A100", 10), again.stamp);
    ASSERT_TRUE(next.verdict.ok);
    EXPECT_EQ(next.stamp->num, 2) << "the other entry keeps number 1";
    EXPECT_EQ(entries().size(), 2);
}

// The form read its entry; another workstation then changed it, deleted it
// or gave its number to another entry (also after this form's own delete).
// The delete removes only the entry the form shows: otherwise it is refused
// as the save is, and the stored entries stay as they are.
TEST_P(LedgerEntries, ADeleteTakesOnlyTheEntryTheFormShows)
{
    // Has the date and number of the form's entry but another drug, job time and writer, so a
    // delete that went by date and number alone would remove it.
    LedgerEntry other = form("20240301", "B200", 1);
    other.num = 1;
    other.jobTme = u("12:00:00");
    other.jobId = u("other");
    const struct {
        const char *name;
        bool deletedHereFirst;
        QList<Sql> elsewhere;
        QStringList left;
    } cases[] = {
        {"changed_elsewhere", false, {Sql("UPDATE stock_list SET In_TotDos_S = 7, Job_Tme_T = '11:11:11'")},
         {u("20240301#1 0 A100 7/0 간호사/nurse1")}},
        {"deleted_elsewhere", false, {Sql("DELETE FROM stock_list")}, {}},
        {"number_taken_elsewhere", false, {Sql("DELETE FROM stock_list"), ledgerTable().insert(other)},
         {u("20240301#1 0 B200 1/0 /other")}},
        {"number_taken_after_its_own_delete", true, {ledgerTable().insert(other)}, {u("20240301#1 0 B200 1/0 /other")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Rows left by the case before would give the new entry a higher number than the 1 that
        // the expected texts name.
        exec(Sql("DELETE FROM stock_list"));
        std::optional<LedgerStamp> shown = save(form("20240301", "A100", 10)).stamp;
        ASSERT_TRUE(shown);
        if (c.deletedHereFirst) {
            const LedgerWrite own = deleteLedgerEntry(*shown, u("A100"));
            ASSERT_TRUE(own.verdict.ok);
            shown = own.stamp;
        }
        // The program's connection is closed before the statements run from elsewhere, so the
        // delete that follows meets the changed rows.
        AdoEngine().Close_Db();
        orvtest::execElsewhere(db, c.elsewhere);

        const LedgerWrite refused = deleteLedgerEntry(*shown, u("A100"));

        EXPECT_EQ(refused.verdict, Verdict::refused(u("다른 곳에서 수정된 장부입니다. 장부를 다시 불러온 후 저장하세요."),
                                                    u("장부 저장")));
        EXPECT_FALSE(refused.stamp);
        EXPECT_EQ(entries(), c.left);
    }
}

TEST_P(LedgerEntries, AnEntryWithoutADrugCodeMovesNoStock)
{
    // Current and initial stock are both 3 in the sole stock row. The checks below expect one row
    // and a sum of 3, so the blank code neither adds a row nor changes this one.
    exec(levelSql("A100", 3, 3));
    LedgerEntry e = form("20240301", "  ", 10, 2);
    e.inTotPrice = 5000;
    ASSERT_TRUE(save(e).verdict.ok);
    EXPECT_EQ(entries(), QStringList{u("20240301#1 0  10/2 간호사/nurse1")});
    DirectQuery q(programDb());
    ASSERT_EQ(q.Open(Sql("SELECT COUNT(*), SUM(Hun_JeGo_S) FROM stock_jego")), QueryResult::Rows);
    EXPECT_EQ(q.Int(0), 1);
    EXPECT_EQ(q.Num(1), 3);
}

TEST_P(LedgerEntries, NothingHappensWithoutARealDateOrANumber)
{
    // Seven digits, 30 February, a partly filled date and blanks: none is a calendar date, so the
    // save is refused without a message.
    for (const char *ymd : {"2024030", "20240230", "2024-03-", "        "}) {
        const LedgerWrite w = save(form(ymd, "A100", 10));
        EXPECT_FALSE(w.verdict.ok) << ymd;
        EXPECT_TRUE(w.verdict.text.isEmpty()) << ymd;
    }
    // Number 0 stands for no entry, as the numbering starts at 1.
    EXPECT_FALSE(deleteLedgerEntry(LedgerStamp{u("20240301"), 0, {}, {}, {}, {}}, {}).verdict.ok);
    EXPECT_TRUE(entries().isEmpty());
}

TEST_P(LedgerEntries, AFailedReadOfTheHighestNumberStopsTheSave)
{
    exec(Sql("DROP TABLE stock_list"));
    // The new table has no number column, so reading the highest number fails although the table
    // exists. Such a failure mustn't pass for a date without entries, which would give number 1.
    exec(Sql("CREATE TABLE stock_list (Stock_Ymd_T varchar(8) NOT NULL, Medi_Code_T varchar(10) NOT NULL)"));
    const LedgerWrite w = save(form("20240301", "A100", 10));
    EXPECT_FALSE(w.verdict.ok);
    EXPECT_FALSE(w.verdict.text.isEmpty()) << "the engine's message";
    EXPECT_FALSE(w.stamp);
    DirectQuery q(programDb());
    ASSERT_EQ(q.Open(Sql("SELECT COUNT(*) FROM stock_list")), QueryResult::Rows);
    EXPECT_EQ(q.Int(0), 0);
}

// The list's filters, in date and number order whatever the insert order.
struct ListCase {
    const char *name;
    const char *from;
    const char *to;
    std::optional<const char *> office;
    std::optional<const char *> medi;
    const char *expected; // "date#num" each, space-separated
};

// Number 10 comes after 2, which shows that numbers are sorted as numbers and not as text.
const ListCase kLists[] = {
    {"the_range_in_date_and_number_order", "20240301", "20240302", {}, {}, "20240301#1 20240301#2 20240301#10 20240302#1"},
    {"both_bounds_included", "20240302", "20240303", {}, {}, "20240302#1 20240303#1"},
    {"supplier_without_regard_to_case", "20240301", "20240331", "s2", {}, "20240301#10 20240303#1"},
    {"drug_filter", "20240301", "20240331", {}, "B200", "20240301#2 20240303#1"},
    {"both_filters", "20240301", "20240331", "S2", "b200", "20240303#1"},
    {"an_empty_filter_is_no_filter", "20240301", "20240301", " ", "", "20240301#1 20240301#2 20240301#10"},
    {"an_empty_range", "20240304", "20240331", {}, {}, ""},
};

class LedgerLists : public DbCaseTest<ListCase>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return ledgerTables(); }
};

TEST_P(LedgerLists, ReadsTheFilteredEntries)
{
    const ListCase &c = row();
    // The insert order is mixed, so the sorting must come from readLedger. The entry of 20240229
    // lies before every range in kLists, and the one with a blank supplier still belongs in the
    // lists without a supplier filter.
    for (const Entry &e : {Entry{"20240303", 1, "S2", "B200"}, Entry{"20240301", 10, "S2", "A100"},
                           Entry{"20240302", 1, "S1", "A100"}, Entry{"20240301", 2, "S1", "B200"},
                           Entry{"20240301", 1, " ", "A100"}, Entry{"20240229", 1, "S2", "B200"}})
        exec(entrySql(e));
    // Keeps an absent filter apart from a blank text, so that both forms reach readLedger; the two
    // are expected to filter nothing.
    const auto opt = [](const std::optional<const char *> &t) {
        return t ? std::optional<QString>(u(*t)) : std::nullopt;
    };
    const std::optional<QList<LedgerEntry>> rows = readLedger(u(c.from), u(c.to), opt(c.office), opt(c.medi));
    ASSERT_TRUE(rows);
    QStringList got;
    for (const LedgerEntry &e : *rows)
        got << QStringLiteral("%1#%2").arg(e.ymd).arg(e.num);
    EXPECT_EQ(got.join(u' '), u(c.expected));
}

} // namespace

ORV_DB_TEST_SUITE(LedgerEntries);
ORV_DB_CASE_TEST_SUITE(LedgerLists, kLists);
