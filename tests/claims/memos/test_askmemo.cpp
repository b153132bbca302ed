/*
 * Saves, loads, lists, numbers and deletes the memos of a visit and checks the rows left in
 * ask_memo as well as the Verdict returned. entry() fills in an editor entry as a window would,
 * from a kind's position and typed texts. The MemosElsewhere cases follow one path: read a memo or
 * propose a number, let other statements change the table, then write with what was read, which
 * decides whether the write is refused. The tests at the end cover the rules for kinds, prefilled
 * dates and weights and need no database.
 */
#include "claims/claimstest.h"

#include "claims/memos/askmemo.h"
#include "claims/memos/askmemokinds.h"

#include <array>

using namespace orv::app;
using namespace orv::claims;
using namespace claimstest;

namespace {

// The parts are the chart number, kwa and ipwe. The tests change one part at a time to show that
// each of them separates memos.
const AskMemoOwner kOut{QStringLiteral("100"), 1, 1};
const QString kDay = QStringLiteral("20260115");

// The date is written with dashes while kDay has none; memos saved from this entry are found again
// under kDay, so saving has to bring both to one form. The number stays text, as typed, so that
// the tests can pass unusable ones.
AskMemoEntry entry(const AskMemoOwner &owner, const QString &row, int kind, std::array<QString, 3> items = {})
{
    AskMemoEntry e;
    e.owner = owner;
    e.ymd = QStringLiteral("2026-01-15");
    e.rowText = row;
    e.kindPosition = kind;
    const QString item = AskMemo_KindItem_T(kind);
    e.code = AskMemo_ItemCode_T(item);
    e.name = AskMemo_ItemName_T(item);
    e.items = items;
    return e;
}

using AskMemos = ClaimsDbTest;

// The next number is counted separately for each chart number, kwa, ipwe and day, and starts at 1.
TEST_P(AskMemos, NumbersRunPerVisitBelowTheGeneratedMemos)
{
    EXPECT_EQ(AskMemo_NextRow_I(kOut, kDay), 1);
    EXPECT_EQ(AskMemo_Save(entry(kOut, QStringLiteral("1"), 0, {QStringLiteral("3200")})), Verdict::done());
    EXPECT_EQ(AskMemo_Save(entry(kOut, QStringLiteral("2"), 14, {u("기타")})), Verdict::done());
    // Row 101 lies above the range of typed numbers. If it counted, the next number would be 102
    // instead of 3.
    exec(Sql::insert(QStringLiteral("ask_memo"), {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i"},
                     {kOut.chartNo, kDay, 1, 1, 101}));
    EXPECT_EQ(AskMemo_NextRow_I(kOut, kDay), 3) << "generated memos do not raise it";
    const AskMemoOwner in{kOut.chartNo, 1, 2};
    const AskMemoOwner otherKwa{kOut.chartNo, 2, 1};
    EXPECT_EQ(AskMemo_NextRow_I(in, kDay), 1);
    EXPECT_EQ(AskMemo_NextRow_I(otherKwa, kDay), 1);
    EXPECT_EQ(AskMemo_NextRow_I(kOut, QStringLiteral("20260116")), 1);
}

// Takes one memo through saving, two changes of kind, listing and deleting, while a memo with the
// same number and day but another ipwe has to stay as it is.
TEST_P(AskMemos, SaveUpdateListLoadAndDeleteRoundTrip)
{
    // Holds both a single and a double quote, which would break the statement or come back altered
    // if the text were pasted into the SQL.
    const QString quoted = u("O'Neil \"의원\"");
    // Kind 8 has a line number as its third item. The 5 is expected in the column sliprow_i, where
    // the query below looks for it.
    ASSERT_EQ(AskMemo_Save(entry(kOut, QStringLiteral("1"), 8, {QStringLiteral("12345678"), kDay, QStringLiteral("5")})),
              Verdict::done());
    const AskMemoOwner in{kOut.chartNo, 1, 2};
    ASSERT_EQ(AskMemo_Save(entry(in, QStringLiteral("1"), 14, {quoted})), Verdict::done());

    auto loaded = AskMemo_Load(kOut, kDay, 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->kindPosition, 8);
    EXPECT_EQ(loaded->code, QStringLiteral("JS006"));
    EXPECT_EQ(loaded->name, u("시설 등의 공동이용 진료"));
    EXPECT_EQ(loaded->items[0], QStringLiteral("12345678"));
    EXPECT_EQ(rows(Sql("SELECT sliprow_i FROM ask_memo WHERE ipwe_i = ?", {1})), QStringList{"5"});
    EXPECT_EQ(AskMemo_Load(in, kDay, 1)->items[0], quoted) << "the other in/out kind keeps its own memo 1";

    // An update to a kind without a line number leaves sliprow_i.
    ASSERT_EQ(AskMemo_Save(entry(kOut, QStringLiteral("1"), 16, {QStringLiteral("3")})), Verdict::done());
    // The columns of a row are joined by blanks: the new code MS001, the new text 3 and the old
    // line number 5.
    EXPECT_EQ(rows(Sql("SELECT memocode_t, memo1_t, sliprow_i FROM ask_memo WHERE ipwe_i = ?", {1})),
              QStringList{"MS001 3 5"});
    // Kind 18 has a line number again, so this save replaces the 5 with 7.
    ASSERT_EQ(AskMemo_Save(entry(kOut, QStringLiteral("1"), 18, {QStringLiteral("2330"), kDay, QStringLiteral("7")})),
              Verdict::done());
    EXPECT_EQ(rows(Sql("SELECT sliprow_i FROM ask_memo WHERE ipwe_i = ?", {1})), QStringList{"7"});

    AskMemoEntry other = entry(kOut, QStringLiteral("2"), 0, {QStringLiteral("3000")});
    other.ymd = QStringLiteral("20260110");
    ASSERT_EQ(AskMemo_Save(other), Verdict::done());
    const auto list = AskMemo_List(kOut);
    ASSERT_TRUE(list);
    // The list goes by date before number: memo 2 of the 10th comes ahead of memo 1 of the 15th.
    // The latter shows the name of kind 18, the last one it was saved as.
    EXPECT_EQ(*list, (QList<AskMemoListRow>{{QStringLiteral("20260110"), 2, u("신생아 체중")},
                                            {kDay, 1, u("야간가산")}}));

    // Deletion takes the dashed date too, although this memo was saved without dashes.
    EXPECT_EQ(AskMemo_Delete(kOut, QStringLiteral("2026-01-10"), 2), Verdict::done());
    EXPECT_EQ(AskMemo_List(kOut)->size(), 1);
    EXPECT_EQ(AskMemo_List(in)->size(), 1);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// The 9 in the third item has no meaning for kind 0 and is dropped. A new row gets 0, whereas an
// update to such a kind keeps the number already stored.
TEST_P(AskMemos, InsertOfAKindWithoutLineNumberStoresZero)
{
    ASSERT_EQ(AskMemo_Save(entry(kOut, QStringLiteral("1"), 0, {QStringLiteral("3200"), QString(), QStringLiteral("9")})),
              Verdict::done());
    EXPECT_EQ(rows(Sql("SELECT sliprow_i FROM ask_memo")), QStringList{"0"});
}

// Checks both limits, the number from 1 to 99 and 100 bytes an item, from outside and then exactly
// on the edge.
TEST_P(AskMemos, RefusalsWriteNothing)
{
    const QString title = u("청구메모 입력");
    const Verdict badNumber = Verdict::refused(u("순차번호는 1부터 99까지 입력하세요."), title);
    for (const char *number : {"0", "100", "150", "-1", "", "abc", "1.5"})
        EXPECT_EQ(AskMemo_Save(entry(kOut, QString::fromLatin1(number), 0, {QStringLiteral("1")})), badNumber)
            << number;
    EXPECT_EQ(AskMemo_Save(entry(kOut, QStringLiteral("1"), 5, {QString(), QString(101, QLatin1Char('1')), QString()})),
              Verdict::refused(u("'자격번호' 항목은 100 byte까지 입력할 수 있습니다."), title));
    // A Korean character counts as two bytes: 51 of them make 102 and are refused, while the 50
    // saved at the end make exactly 100.
    EXPECT_EQ(AskMemo_Save(entry(kOut, QStringLiteral("1"), 14, {u("가").repeated(51)})),
              Verdict::refused(u("'기타내역' 항목은 100 byte까지 입력할 수 있습니다."), title));
    EXPECT_TRUE(rows(Sql("SELECT row_i FROM ask_memo")).isEmpty());
    // Number 99 and 100 bytes are both the largest accepted values. This save comes after the
    // check for an empty table, which it would spoil.
    EXPECT_EQ(AskMemo_Save(entry(kOut, QStringLiteral("99"), 14, {u("가").repeated(50)})), Verdict::done());
}

// A missing date or a number of 0 counts as nothing to delete: the answer is done, not a refusal,
// and the stored memo remains.
TEST_P(AskMemos, DeleteWithoutDateOrNumberDoesNothing)
{
    ASSERT_EQ(AskMemo_Save(entry(kOut, QStringLiteral("1"), 0, {QStringLiteral("1")})), Verdict::done());
    EXPECT_EQ(AskMemo_Delete(kOut, QString(), 1), Verdict::done());
    EXPECT_EQ(AskMemo_Delete(kOut, kDay, 0), Verdict::done());
    EXPECT_EQ(rows(Sql("SELECT row_i FROM ask_memo")), QStringList{"1"});
}

TEST_P(AskMemos, AFailedWriteIsReturned)
{
    // Two memos with one value are refused by this index.
    exec(Sql("CREATE UNIQUE INDEX ask_memo_value ON ask_memo (memo1_t)"));
    ASSERT_EQ(AskMemo_Save(entry(kOut, QStringLiteral("1"), 0, {QStringLiteral("3200")})), Verdict::done());
    // The entry itself is valid, so the refusal can only come from the database, and its error has
    // to come back in the Verdict.
    const Verdict v = AskMemo_Save(entry(kOut, QStringLiteral("2"), 0, {QStringLiteral("3200")}));
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty()) << "the database's error, for the window to show";
    EXPECT_EQ(AskMemo_List(kOut)->size(), 1);
}

ORV_DB_TEST_SUITE(AskMemos);

// The editor's entry read as memo 1 of the day (stored "3200") or as the
// number 2 proposed for a new memo; another workstation then runs
// `elsewhere`; the entry, numbered `number`, is saved (or deleted). The
// day's memos after ("row memo1" joined by "|") and whether the write was
// refused as changed elsewhere.
enum class MemoRead { Loaded, Proposed };
// One row of the table below. Unused places in `elsewhere` are null pointers, which the test
// skips.
struct MemoElsewhereCase {
    const char *name;
    MemoRead read;
    std::array<const char *, 2> elsewhere;
    bool remove;
    const char *number;
    const char *memosAfter;
    bool refused;
};

// These statements spell out the owner kOut and the day kDay as literals, so a change to either
// constant has to be made here too.
constexpr auto kDeleteMemo1 = "DELETE FROM ask_memo WHERE row_i = 1";
constexpr auto kNewMemo1 = "INSERT INTO ask_memo (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, memo1_t)"
                           " VALUES ('100', '20260115', 1, 1, 1, 'B')";
constexpr auto kNewMemo2 = "INSERT INTO ask_memo (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, memo1_t)"
                           " VALUES ('100', '20260115', 1, 1, 2, 'B')";

// Three values tell the writers apart: 3200 was stored at the start, B comes from elsewhere and A
// from the entry. "1 A|2 B" thus means that the entry overwrote memo 1 and left the other
// workstation's memo 2 alone.
const MemoElsewhereCase kMemosElsewhere[] = {
    {"loaded_deleted_and_its_number_given_to_a_new_memo", MemoRead::Loaded, {kDeleteMemo1, kNewMemo1}, false, "1",
     "1 B", true},
    {"loaded_deleted_then_saved", MemoRead::Loaded, {kDeleteMemo1}, false, "1", "", true},
    {"loaded_deleted_and_its_number_given_to_a_new_memo_then_deleted", MemoRead::Loaded, {kDeleteMemo1, kNewMemo1},
     true, "1", "1 B", true},
    {"proposed_number_taken_elsewhere", MemoRead::Proposed, {kNewMemo2}, false, "2", "1 3200|2 B", true},
    {"proposed_number_taken_elsewhere_then_deleted", MemoRead::Proposed, {kNewMemo2}, true, "2", "1 3200|2 B", true},
    {"loaded_changed_elsewhere_the_last_write_stands", MemoRead::Loaded,
     {"UPDATE ask_memo SET memo1_t = 'B' WHERE row_i = 1"}, false, "1", "1 A", false},
    {"loaded_changed_elsewhere_then_deleted", MemoRead::Loaded, {"UPDATE ask_memo SET memo1_t = 'B' WHERE row_i = 1"},
     true, "1", "", false},
    {"proposed_then_a_stored_number_typed_overwrites_it", MemoRead::Proposed, {kNewMemo2}, false, "1",
     "1 A|2 B", false},
};

class MemosElsewhere : public ClaimsCaseTest<MemoElsewhereCase>
{
};

} // namespace

// An entry writes only the memo it read: a memo deleted elsewhere is not
// stored again, nor the memo stored since under its number (or under the
// number proposed for a new memo) written over or deleted; the same memo
// changed elsewhere takes the last write; a number the user typed otherwise
// is written as the editor always did.
TEST_P(MemosElsewhere, AnEntryWritesOnlyTheMemoItRead)
{
    ASSERT_EQ(AskMemo_Save(entry(kOut, QStringLiteral("1"), 0, {QStringLiteral("3200")})), Verdict::done());
    // What a new memo has read: the day, the proposed number 2 and the key 0, since there is no
    // stored row behind it. A loaded memo brings its own key, which distinguishes it from a later
    // memo under the same number.
    AskMemoRead read{kDay, 2, 0};
    if (row().read == MemoRead::Loaded) {
        const auto memo = AskMemo_Load(kOut, kDay, 1);
        ASSERT_TRUE(memo);
        read = {memo->ymd, memo->row, memo->key};
    } else {
        // Confirms that 2 really is the number proposed, as the read above and the cases take for
        // granted.
        ASSERT_EQ(AskMemo_NextRow_I(kOut, kDay), 2);
    }
    QList<Sql> elsewhere;
    for (const char *q : row().elsewhere)
        if (q)
            elsewhere << Sql(QString::fromLatin1(q));
    // This has to run after the read and before the write; in another order there would be no
    // conflict to detect.
    orvtest::execElsewhere(db, elsewhere);

    AskMemoEntry e = entry(kOut, QString::fromLatin1(row().number), 0, {QStringLiteral("A")});
    e.read = read;
    // Saving finds the read inside the entry, while deleting takes it as an argument of its own.
    const Verdict v = row().remove ? AskMemo_Delete(kOut, e.ymd, short(e.rowText.toInt()), read) : AskMemo_Save(e);

    // No rows at all join to an empty string, which is how a case says that no memo is left.
    EXPECT_EQ(rows(Sql("SELECT row_i, memo1_t FROM ask_memo ORDER BY row_i")).join(u'|'),
              QString::fromLatin1(row().memosAfter));
    EXPECT_EQ(v, row().refused ? memosChangedElsewhere() : Verdict::done()) << v.text.toStdString();
}

ORV_DB_CASE_TEST_SUITE(MemosElsewhere, kMemosElsewhere);

namespace {

struct WeightCase {
    const char *name;
    const char *label;
    const char *value;
    const char *result;
};

// The label decides whether the rule applies at all. Under a weight label small numbers are taken
// as kilograms, so 2.85 becomes 2850, while 100 and 3250 already count as grams.
const WeightCase kWeights[] = {
    {"kilograms", "체중(gram)", "3.2", "3200"},
    {"kilograms_two_decimals", "출생시체중(gram)", "2.85", "2850"},
    {"whole_kilograms", "체중(gram)", "3", "3000"},
    {"grams_stay", "체중(gram)", "100", "100"},
    {"grams_above", "체중(gram)", "3250", "3250"},
    {"empty_stays", "체중(gram)", "", ""},
    {"other_label", "투약일수", "3.2", "3.2"},
};

class WeightRule : public ::testing::TestWithParam<WeightCase>
{
};

TEST_P(WeightRule, Value)
{
    EXPECT_EQ(AskMemo_Weight_T(u(GetParam().label), u(GetParam().value)), u(GetParam().result));
}

INSTANTIATE_TEST_SUITE_P(Memos, WeightRule, ::testing::ValuesIn(kWeights), orvtest::caseName);

// Date items that are empty receive the day. The array literals stand in parentheses because the
// macro would otherwise split them at their commas.
TEST(MemoKinds, PrefillPerKind)
{
    const std::array<QString, 3> none;
    const std::array<QString, 3> typed{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    using V = std::array<QString, 3>;
    EXPECT_EQ(AskMemo_Prefill(11, kDay, none), (V{kDay, kDay, QString()})) << "JT003";
    EXPECT_EQ(AskMemo_Prefill(5, kDay, typed), (V{})) << "JS001 empties all three";
    EXPECT_EQ(AskMemo_Prefill(8, kDay, none), (V{QString(), kDay, QString()})) << "JS006";
    // The fill works as a toggle: the same kind that puts the day into an empty item clears the
    // item when it already holds text.
    EXPECT_EQ(AskMemo_Prefill(8, kDay, typed), (V{})) << "a typed date is replaced by an empty text";
    EXPECT_EQ(AskMemo_Prefill(1, kDay, none), (V{kDay, kDay, QString()})) << "MS005 labels hold YYYYMMDDHHMM";
}

// The code, the name and the position all have to be recoverable from the item's text alone, for
// each of the 19 kinds.
TEST(MemoKinds, ListItemsCarryTheCodeOutOfSight)
{
    const auto kinds = AskMemo_Kinds();
    ASSERT_EQ(kinds.size(), 19u);
    for (int i = 0; i < 19; ++i) {
        const QString item = AskMemo_KindItem_T(i);
        EXPECT_EQ(AskMemo_ItemCode_T(item), QString::fromLatin1(kinds[std::size_t(i)].code));
        EXPECT_EQ(AskMemo_ItemName_T(item), QString::fromUtf8(kinds[std::size_t(i)].name));
        EXPECT_EQ(AskMemo_ItemPosition_I(item), i);
    }
    EXPECT_EQ(QString::fromLatin1(kinds[18].code), QStringLiteral("JS010"));
    // A null text, as with nothing selected, gives -1 and not the position of the first kind.
    EXPECT_EQ(AskMemo_ItemPosition_I(QString()), -1);
}

} // namespace
