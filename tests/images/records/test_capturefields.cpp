/*
 * Checks the capture record and its module in memory, with no database involved: text goes in
 * through a setter and comes back trimmed and cut, wrong indexes are ignored, Clear resets a
 * filled record, and the slot and buffer helpers tidy shared storage. The two tables feed
 * parameterized tests, so a new case is one more row. Capture_Slots and Capture_Buffer hand out
 * storage that lives in the module, so those tests fill it before they call the helper.
 */
#include "support/cases.h"

#include "app/text/hangultext.h"
#include "images/records/class_w_capture.h"
#include "images/records/w_capmodule.h"

#include <gtest/gtest.h>

using orvtest::u;

namespace {

// A text property: what is set, what it reads back as, and its width in
// bytes of code page 949 as stored.
struct FieldCase {
    const char *name;
    const char *field;
    const char *set;
    const char *get;
};

// Picks the setter and getter by the field name of a row. A name that matches no branch falls
// through to the numbered texts, where its last character is the index: tt3 writes and reads
// number 3.
QString setAndGet(Class_W_Capture &c, const QString &field, const QString &v)
{
    if (field == QLatin1String("key")) {
        c.setRec_Key(v);
        return c.Rec_Key();
    }
    if (field == QLatin1String("code")) {
        c.setRec_Code(v);
        return c.Rec_Code();
    }
    if (field == QLatin1String("ymd")) {
        c.setRec_Ymd(v);
        return c.Rec_Ymd();
    }
    if (field == QLatin1String("picnm")) {
        c.setRec_PicNm(v);
        return c.Rec_PicNm();
    }
    if (field == QLatin1String("picmm")) {
        c.setRec_PicMm(v);
        return c.Rec_PicMm();
    }
    c.setRec_Tt(field.right(1).toInt(), v);
    return c.Rec_Tt(field.right(1).toInt());
}

// Blanks go before the cut: the code row has two leading blanks, and cutting first would leave 13
// digits instead of the expected 15. Widths count bytes, so the ten of tt3 hold five Hangul
// syllables, while the ASCII key of 40 characters stops at 35.
const FieldCase kFields[] = {
    // 20 Hangul syllables are 40 bytes: 35 keep 17 of them, no half one.
    {"long_hangul_key_cut_to_35_bytes", "key", "가나다라마바사아자차카타파하가나다라마바",
     "가나다라마바사아자차카타파하가나다"},
    {"ascii_key_cut_to_35", "key", "20240105_1234567890123_12345678901234567",
     "20240105_1234567890123_123456789012"},
    {"code_cut_to_15_bytes", "code", "  1234567890123456789 ", "123456789012345"},
    {"ymd_cut_to_8", "ymd", "2024010599", "20240105"},
    {"picnm_cut_to_10", "picnm", "B0000000012", "B000000001"},
    {"memo_is_never_cut", "picmm",
     "a long memo of the picture that runs well beyond any width of the table",
     "a long memo of the picture that runs well beyond any width of the table"},
    {"empty_memo_reads_empty", "picmm", "   ", ""},
    {"text_3_with_hangul_cut_to_10_bytes", "tt3", "한글여섯글자", "한글여섯글"},
    {"text_1_trimmed", "tt1", "  ab  ", "ab"},
};

class CaptureFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CaptureFields, CutToTheColumnWidthAndReadTrimmed)
{
    const FieldCase &c = GetParam();
    Class_W_Capture rec;
    EXPECT_EQ(setAndGet(rec, QString::fromLatin1(c.field), u(c.set)), u(c.get));
}

INSTANTIATE_TEST_SUITE_P(Rows, CaptureFields, ::testing::ValuesIn(kFields), orvtest::caseName);

TEST(CaptureFields, IndexOutsideOneToThreeIsIgnored)
{
    Class_W_Capture c;
    c.setRec_Tn(0, 5);
    c.setRec_Tn(4, 5);
    c.setRec_Tt(4, QStringLiteral("x"));
    // Index 3 is the upper end of the range and must still be stored, so a guard that is one too
    // strict fails here.
    c.setRec_Tn(3, 8);
    EXPECT_EQ(c.Rec_Tn(0), 0);
    EXPECT_EQ(c.Rec_Tn(4), 0);
    EXPECT_EQ(c.Rec_Tt(4), QString());
    EXPECT_EQ(c.Rec_Tn(3), 8);
}

TEST(CaptureFields, ClearKeepsOnlyTheRollbackMark)
{
    Class_W_Capture c;
    c.ErrCode = 5;
    c.ErrText = QStringLiteral("x");
    c.FindItem = QStringLiteral("k");
    c.Finded = true;
    // Set so that its survival can be seen. The other members get values unlike their reset ones,
    // or the checks after Clear would pass without it doing anything.
    c.RollBack_Db = true;
    c.setRec_Key(QStringLiteral("k"));
    c.setRec_PicNo(3);
    c.setRec_Tn(2, 4);
    c.Clear();
    EXPECT_EQ(c.ErrCode, 0);
    EXPECT_EQ(c.ErrText, QString());
    EXPECT_EQ(c.FindItem, QString());
    EXPECT_FALSE(c.Finded);
    EXPECT_TRUE(c.RollBack_Db);
    EXPECT_EQ(c.Rec_Key(), QString());
    EXPECT_EQ(c.Rec_PicNo(), 0);
    EXPECT_EQ(c.Rec_Tn(2), 0);
}

struct SlotCase {
    const char *name;
    short low, high;
    std::array<short, 4> before, after;
};

// Survivors move to the front and zeros fill the rest. In the third row 7 and 1 lie outside 3 to 6
// and stay, while -1 is dropped although it lies outside too: a slot value has to be positive to
// be kept.
const SlotCase kSlots[] = {
    {"inside_dropped_outside_moved_up", 3, 6, {2, 5, 9, 0}, {2, 9, 0, 0}},
    {"all_inside", 1, 9, {1, 5, 9, 3}, {0, 0, 0, 0}},
    {"negatives_and_zero_dropped", 3, 6, {-1, 0, 7, 1}, {7, 1, 0, 0}},
    {"bounds_are_inside", 3, 6, {3, 6, 2, 8}, {2, 8, 0, 0}},
    {"order_kept", 10, 20, {9, 8, 7, 6}, {9, 8, 7, 6}},
};

class SlotFilter : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotFilter, KeepsTheValuesOutsideTheRangeInOrder)
{
    const SlotCase &c = GetParam();
    W_CapModule::Capture_Slots() = c.before;
    W_CapModule::Capture_Slot_Filter(c.low, c.high);
    EXPECT_EQ(W_CapModule::Capture_Slots(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Rows, SlotFilter, ::testing::ValuesIn(kSlots), orvtest::caseName);

TEST(CaptureBuffer, ClearEmptiesEveryEntryAndTheFourFields)
{
    W_CapModule::Buffer &b = W_CapModule::Capture_Buffer();
    b.entries[0].n1 = 1;
    b.entries[24].t5 = QStringLiteral("x");
    b.entries[12].t3 = QStringLiteral("y");
    b.n = 3;
    b.t3 = QStringLiteral("z");
    W_CapModule::Capture_Buffer_Clear();
    EXPECT_EQ(W_CapModule::Capture_Buffer(), W_CapModule::Buffer{});
}

} // namespace
