/*
 * Checks the record tables of both layout versions and the two operations built on them, making a
 * line from texts and cutting a line into fields. The tables are tested by field count, line
 * length and the position of selected fields, then loads are repeated to see what an earlier
 * version leaves behind. Widths are bytes in CP949, not characters, which is what the Korean cases
 * are about. Most tests load a layout of their own, but one goes through the process-wide table,
 * which keeps the version loaded last.
 */
#include "app/text/cp949.h"
#include "claimfiles/drg/drglayout.h"
#include "support/cases.h"

#include <gtest/gtest.h>

using namespace orv::claimfiles::drg;
using orvtest::u;

namespace drglayout {

// Each kind's field count and line length in both versions.
struct KindCase {
    const char *name;
    int version;
    int kind;
    int fields;
    int length;
};
// Kind 10 exists only in version 2; a fresh version 1 layout answers with no fields and length 0.
const KindCase kKinds[] = {
    {"v1_worklist", 1, 2, 64, 433},   {"v2_worklist", 2, 2, 66, 442},   {"v1_grouper", 1, 3, 45, 214},
    {"v2_grouper", 2, 3, 45, 214},    {"v1_h010", 1, 6, 38, 2023},      {"v2_h010", 2, 6, 30, 1986},
    {"v1_d020_1", 1, 7, 36, 1975},    {"v2_d020_1", 2, 7, 29, 215},     {"v1_d020_2", 1, 8, 17, 81},
    {"v2_d020_2", 2, 8, 15, 80},      {"v1_d020_3", 1, 9, 5, 29},       {"v2_d020_3", 2, 9, 5, 30},
    {"v1_no_d020_4", 1, 10, 0, 0},    {"v2_d020_4", 2, 10, 6, 725},
};

class LayoutKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(LayoutKinds, HaveTheirFieldsAndLineLength)
{
    const KindCase &c = GetParam();
    DrgLayout layout;
    layout.load(c.version);
    EXPECT_EQ(layout.fields(c.kind).size(), c.fields);
    EXPECT_EQ(layout.lineLength(c.kind), c.length);
}

INSTANTIATE_TEST_SUITE_P(Drg, LayoutKinds, ::testing::ValuesIn(kKinds), orvtest::caseName);

// Where fields lie: the first byte and the entry of a field, as the
// record tables place them.
struct PlaceCase {
    const char *name;
    int version;
    int kind;
    int field;
    int first;
    const char *entry;
};
const PlaceCase kPlaces[] = {
    {"worklist_resident_number", 1, 2, 9, 62, "9,13"},
    {"worklist_last_treatment_code", 1, 2, 43, 235, "X,5"},
    {"worklist_route", 1, 2, 49, 245, "9,2"},
    {"worklist_first_day", 1, 2, 54, 255, "9,8"},
    {"worklist_drg_number", 1, 2, 61, 300, "X,6"},
    {"worklist_chart_number", 2, 2, 63, 316, "X,20"},
    {"worklist_birth_weight", 2, 2, 66, 439, "X,4"},
    {"grouper_key", 1, 3, 43, 191, "X,6"},
    {"grouper_laparoscopic", 2, 3, 39, 186, "X,1"},
    {"v1_h010_maker_number", 1, 6, 29, 254, "X,13"},
    {"v2_h010_agent", 2, 6, 29, 232, "X,5"},
    {"v1_d020_1_reference", 1, 7, 30, 226, "X,250"},
    {"v2_d020_1_fee_for_service", 2, 7, 27, 186, "9,10"},
    {"v1_d020_2_further_diagnoses", 1, 8, 9, 37, "X,5"},
    {"v2_d020_3_line_number", 2, 9, 4, 18, "9,4"},
    {"v2_d020_4_memo_text", 2, 10, 6, 26, "X,700"},
};

class LayoutPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(LayoutPlaces, PutTheFieldWhereTheRecordHasIt)
{
    const PlaceCase &c = GetParam();
    DrgLayout layout;
    layout.load(c.version);
    const QList<DrgField> fields = layout.fields(c.kind);
    // Positions count from 1 and are the sum of the widths before the field. The 42 fields ahead
    // of the grouper key add up to 190, so it starts at byte 191. Changing one width therefore
    // moves each later field of that kind. Field numbers also start at 1, hence f - 1 for the
    // list.
    int first = 1;
    for (int f = 1; f < c.field; ++f)
        first += fields.at(f - 1).width;
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(layout.entry(c.kind, c.field), QLatin1String(c.entry));
}

INSTANTIATE_TEST_SUITE_P(Drg, LayoutPlaces, ::testing::ValuesIn(kPlaces), orvtest::caseName);

// Loading again on the same object is not a full reset: kind 2 shrinks from 442 to 433 bytes, but
// kind 10 keeps the 725 bytes of version 2. Code that switches versions cannot take a filled kind
// 10 as a sign of version 2.
TEST(DrgLayoutLoad, AVersionOneLoadAfterVersionTwoEmptiesItsKindsButLeavesTheSpecificDetails)
{
    DrgLayout layout;
    layout.load(2);
    layout.load(1);
    EXPECT_EQ(layout.version(), 1);
    EXPECT_EQ(layout.lineLength(2), 433) << "fields 65 and 66 are gone";
    EXPECT_EQ(layout.entry(2, 65), QString());
    // Version 1 never touches kind 10.
    EXPECT_EQ(layout.lineLength(10), 725);
}

// Both functions write to the same shared table, so the later call decides the version. The result
// texts must stay at 10 after the second load and not be appended again.
TEST(DrgLayoutLoad, TheProcessWideLoadsFillTheTableAndTheResultTexts)
{
    Drg_LayoutDef060();
    EXPECT_EQ(Drg_Layout().version(), 2);
    ASSERT_EQ(Drg_ResultText().size(), 10);
    EXPECT_EQ(Drg_ResultText().at(0), u("시범사업 대상 DRG"));
    EXPECT_EQ(Drg_ResultText().at(9), u("재원일수 상단열외군"));
    Drg_LayoutDef();
    EXPECT_EQ(Drg_Layout().version(), 1);
    EXPECT_EQ(Drg_ResultText().size(), 10);
}

// The record-line rule over one field.
struct LineCase {
    const char *name;
    char type;
    int width;
    const char *text;
    const char *padded;
    const char *bytesUtf8; // the line, shown as text
};
// Type 9 keeps the right end and fills with zeros on the left; type X keeps the left end and fills
// with blanks on the right. A Korean syllable takes two bytes, so seven of them need 14 and a
// width of 12 keeps six. With width 5 two syllables take 4 bytes, and the fifth becomes a blank
// instead of half a syllable.
const LineCase kLines[] = {
    {"number_cut_on_the_left", '9', 5, "1234567", "34567", "34567"},
    {"number_zero_filled", '9', 5, "12", "00012", "00012"},
    {"empty_number_is_zeros", '9', 5, "", "00000", "00000"},
    {"blank_in_one_digit_number_stays", '9', 1, " ", " ", " "},
    {"blank_kept_inside_a_number", '9', 3, " 7", "0 7", "0 7"},
    {"text_blank_filled", 'X', 8, "AB12", "AB12    ", "AB12    "},
    {"seven_korean_characters_keep_six", 'X', 12, "김대한민국사람", "김대한민국사", "김대한민국사"},
    {"three_korean_characters_then_six_blanks", 'X', 12, "홍길동", "홍길동      ", "홍길동      "},
    {"korean_cut_inside_a_syllable_gives_a_blank", 'X', 5, "가나다", "가나 ", "가나 "},
    {"mixed_text_cut_inside_a_syllable", 'X', 2, "A가", "A ", "A "},
    {"text_cut_on_the_right", 'X', 3, "ABCDE", "ABC", "ABC"},
};

class RecordLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(RecordLine, PadsAndCutsTheField)
{
    const LineCase &c = GetParam();
    // The field under test sits between two neighbours that come out as ab and 07, so a field of
    // the wrong width would shift the end of the line.
    const DrgLine line = Drg_MakeSam({{'X', 2}, {c.type, c.width}, {'9', 2}}, {u("ab"), u(c.text), u("7")});
    ASSERT_EQ(line.padded.size(), 3);
    EXPECT_EQ(line.padded.at(1), u(c.padded));
    EXPECT_EQ(line.line.size(), 2 + c.width + 2) << "the line keeps its width";
    EXPECT_EQ(line.line, QByteArray("ab") + orv::app::Cp949::encode(u(c.bytesUtf8)) + QByteArray("07"));
}

INSTANTIATE_TEST_SUITE_P(Drg, RecordLine, ::testing::ValuesIn(kLines), orvtest::caseName);

TEST(RecordLineFields, MissingTextsAreEmptyAndTheLineIsTheLayoutsLength)
{
    DrgLayout layout;
    layout.load(2);
    const DrgLine line = Drg_MakeSam(layout.fields(kGrouperKind), {u("12345678"), u("500101")});
    EXPECT_EQ(line.line.size(), 214);
    // 8 digits, 6 digits and then 7 zeros: the third field is a number without a text, and an
    // empty number is filled with zeros.
    EXPECT_EQ(line.line.left(21), QByteArray("123456785001010000000"));
    EXPECT_EQ(line.padded.size(), 45);
}

TEST(MaximumLengths, AreTheKindsWidthsByFieldNumber)
{
    DrgLayout layout;
    layout.load(1);
    // The list is indexed by field number, so 64 fields need 65 entries and index 0 belongs to no
    // field.
    const QList<int> widths = Drg_SpDef(layout, kWorkListKind);
    ASSERT_EQ(widths.size(), 65);
    EXPECT_EQ(widths.at(1), 8);
    EXPECT_EQ(widths.at(8), 12);
    EXPECT_EQ(widths.at(64), 98);
}

// Cutting a line into its fields by bytes.
TEST(CutFields, ShortLinesGiveEmptyFieldsAndKoreanTextsComeBackWhole)
{
    const QList<DrgField> fields{{'9', 2}, {'X', 6}, {'X', 3}, {'X', 2}};
    // The line holds 2 + 6 + 1 = 9 of the 13 bytes. The third field gets the one byte that is
    // left, and the fourth, which starts beyond the end, comes back empty, so the result has one
    // entry per field even for an empty line.
    const QByteArray line = QByteArray("07") + orv::app::Cp949::encode(u("홍길동")) + QByteArray("A");
    EXPECT_EQ(cutFields(fields, line), QStringList({u("07"), u("홍길동"), u("A"), QString()}));
    EXPECT_EQ(cutFields(fields, QByteArray()), QStringList({QString(), QString(), QString(), QString()}));
}

} // namespace drglayout
