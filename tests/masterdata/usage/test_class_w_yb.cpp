/*
 * Checks, without a database, how usage codes are turned into display text, numeric fields and
 * claim codes. Most tests are tables of cases: a code or a piece of one goes in, and the text,
 * row, percentage or claim code is compared exactly, spaces included. A prescription code picks
 * one text per character from the tables held in the object, so these must be filled before the
 * conversion; a procedure code is one surcharge character followed by two parts of two characters.
 * The remaining tests pin down the detail entries, the limits of the tables and the film slots,
 * and the parsing of numbers and area marks.
 */
#include "masterdata/masterdatatest.h"

#include "masterdata/usage/class_w_yb.h"
#include "masterdata/usage/usagedetail.h"

using namespace orv::masterdata;

namespace {

using orvtest::u;

// Prescription tables of the cases: table 1 row 0 "1회", row 3 "3회",
// row 10 (A) "2.5회"; table 2 row 1 "물과 함께", row 10 "씹어서",
// row 2 "" (empty); table 4 row 11 (B) "식후 30분"; table 5 row 2 "취침전".
void fillTables(Class_W_Yb &yb)
{
    // The arguments are row, then column. The position of a character in the code gives the column
    // and the character gives the row: in 3A1B2 the A stands second and reads row 10 of column 2.
    yb.setPs_Yb_T(0, 1, u("1회"));
    yb.setPs_Yb_T(3, 1, u("3회"));
    yb.setPs_Yb_T(10, 1, u("2.5회"));
    yb.setPs_Yb_T(1, 2, u("물과 함께"));
    // Written through column 3 but read through column 2 by the A of 3A1B2, which works because
    // both columns are one table.
    yb.setPs_Yb_T(10, 3, u("씹어서"));
    yb.setPs_Yb_T(11, 4, u("식후 30분"));
    yb.setPs_Yb_T(2, 5, u("취침전"));
}

struct TextRowCase {
    const char *name;
    const char *text;
    short row;
};

// Digits give rows 0 to 9 and capitals 10 to 35, so A is 10 and Z is 35. Lower case, symbols,
// Hangul and texts that are not one character long fall back to row 0, which is also a real row.
const TextRowCase kTextRows[] = {
    {"zero", "0", 0},          {"nine", "9", 9},     {"a_upper", "A", 10},    {"z_upper", "Z", 35},
    {"lower_case", "a", 0},    {"symbol", "#", 0},   {"empty", "", 0},        {"two_characters", "12", 0},
    {"hangul", "가", 0},
};

class TextToRow : public ::testing::TestWithParam<TextRowCase>
{
};

TEST_P(TextToRow, Maps)
{
    EXPECT_EQ(Class_W_Yb::Text_To_Row_I(u(GetParam().text)), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Usage, TextToRow, ::testing::ValuesIn(kTextRows), orvtest::caseName);

// The two class numbers decide how the code is read: as a prescription, as a procedure, or not at
// all.
struct TextCase {
    const char *name;
    const char *code;
    short bunMedi;
    short bunILBan;
    // Leaves the administrations out of the text; the count per day is still worked out.
    bool leftHidden;
    const char *text;
    short perDay;   // Ps_1_I
    short area;     // Pro_ChoChi_I
    short surcharge; // Sim_Kong_I
};

// Missing characters read row 0, and each of the columns 2 to 5 adds a space even when its text is
// empty, so code 3 ends in four spaces. In 1#546 the 1 gives the night surcharge, #5 gives 35% and
// 46 gives a detail entry. When both parts are areas, as in 0#5@2, both texts appear but the field
// keeps the later value, 22. Keys 95 to 97 depend on the class: 95 shows under 27 but not under
// general class 10.
const TextCase kTexts[] = {
    // Prescription classes.
    {"drug_class_12", "3A1B2", 12, 0, false, " 투여횟수: 3회 씹어서 물과 함께 식후 30분 취침전", 3, 0, 0},
    {"drug_class_22", "3A1B2", 22, 0, false, " 투여횟수: 3회 씹어서 물과 함께 식후 30분 취침전", 3, 0, 0},
    {"general_class_3_to_5_under_class_0", "3A1B2", 0, 5, false, " 투여횟수: 3회 씹어서 물과 함께 식후 30분 취침전", 3, 0, 0},
    {"general_class_3_under_class_1", "3", 1, 3, false, " 투여횟수: 3회    ", 3, 0, 0},
    {"administrations_left_out", "3A1B2", 12, 0, true, " 씹어서 물과 함께 식후 30분 취침전", 3, 0, 0},
    {"short_code_reads_row_0_with_its_spaces", "31", 12, 0, false, " 투여횟수: 3회 물과 함께   ", 3, 0, 0},
    {"empty_table_text_still_adds_its_space", "3211", 12, 0, false, " 투여횟수: 3회  물과 함께  ", 3, 0, 0},
    {"lower_case_reads_row_0", "3a", 12, 0, false, " 투여횟수: 3회    ", 3, 0, 0},
    {"half_to_even_down", "A", 12, 0, false, " 투여횟수: 2.5회    ", 2, 0, 0},
    {"code_trimmed", "  3A1B2 ", 12, 0, false, " 투여횟수: 3회 씹어서 물과 함께 식후 30분 취침전", 3, 0, 0},
    // Procedure classes.
    {"night_area_and_detail_on_treatment", "1#546", 26, 0, false, " 심야 처치면적: 35% 46 LF1/ 왼.손가락엄지", 0, 35, 1},
    {"holiday", "20000", 27, 0, false, " 공휴", 0, 0, 2},
    {"zero_sets_no_surcharge", "0~541", 29, 0, false, " 처치면적: 5% 41 L/   수탁검사", 0, 5, 0},
    {"area_0_adds_no_text", "0~0", 26, 0, false, "", 0, 0, 0},
    {"area_99", "0(9", 26, 0, false, " 처치면적: 99%", 0, 99, 0},
    {"later_area_part_wins", "0#5@2", 26, 0, false, " 처치면적: 35% 처치면적: 22%", 0, 22, 0},
    {"detail_keys_in_both_parts", "04666", 26, 0, false, " 46 LF1/ 왼.손가락엄지 66 C01/ 경추1번", 0, 0, 0},
    {"drg_key_on_surgery", "09500", 27, 0, false, " 95 DRG-B(양측)", 0, 0, 0},
    {"drg_key_not_under_general_class", "09500", 0, 10, false, "", 0, 0, 0},
    {"vertebra_94_under_general_class", "09400", 1, 9, false, " 94 S05/ 선추5번", 0, 0, 0},
    {"detail_98_never_shown", "09800", 26, 0, false, "", 0, 0, 0},
    {"letter_key_never_shown", "0A000", 26, 0, false, "", 0, 0, 0},
    {"surgery_class_shows_nothing", "01819", 27, 0, false, "", 0, 0, 0},
    // Other classes.
    {"class_30_gives_nothing", "3A1B2", 30, 0, false, "", 0, 0, 0},
    {"class_25_gives_nothing", "1#546", 25, 0, false, "", 0, 0, 0},
    {"general_class_6_gives_nothing", "1#546", 0, 6, false, "", 0, 0, 0},
};

class YbToText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(YbToText, TextAndFields)
{
    const TextCase &c = GetParam();
    Class_W_Yb yb;
    fillTables(yb);
    // Starting at 7 shows that the conversion resets both fields to 0, even for classes that give
    // no text.
    yb.Pro_ChoChi_I = 7;
    yb.Sim_Kong_I = 7;
    EXPECT_EQ(yb.Yb_To_Text_T(u(c.code), c.bunMedi, c.bunILBan, c.leftHidden), u(c.text));
    EXPECT_EQ(yb.Ps_1_I, c.perDay);
    EXPECT_EQ(yb.Pro_ChoChi_I, c.area);
    EXPECT_EQ(yb.Sim_Kong_I, c.surcharge);
}

INSTANTIATE_TEST_SUITE_P(Usage, YbToText, ::testing::ValuesIn(kTexts), orvtest::caseName);

TEST(YbToTextFields, CharacterFieldsAreSetForEveryClass)
{
    Class_W_Yb yb;
    fillTables(yb);
    // Class 30 gives no text, yet the code is still trimmed and split into its characters and the
    // pairs 2-3 and 4-5.
    EXPECT_EQ(yb.Yb_To_Text_T(QStringLiteral(" 3A1B2"), 30, 0, false), QString());
    EXPECT_EQ((QStringList{yb.Yb_1_T, yb.Yb_2_T, yb.Yb_3_T, yb.Yb_4_T, yb.Yb_5_T, yb.Yb_23_T, yb.Yb_45_T}),
              (QStringList{"3", "A", "1", "B", "2", "A1", "B2"}));
    yb.Yb_To_Text_T(QStringLiteral("3A1B2"), 12, 0, false);
    EXPECT_EQ((QStringList{yb.Ps_2_T, yb.Ps_3_T, yb.Ps_4_T, yb.Ps_5_T}),
              (QStringList{u("씹어서"), u("물과 함께"), u("식후 30분"), u("취침전")}));
    // The same object is used again with a shorter code, so values left from 3A1B2 would show up
    // here.
    yb.Yb_To_Text_T(QStringLiteral("3"), 12, 0, false);
    EXPECT_EQ((QStringList{yb.Yb_2_T, yb.Yb_23_T, yb.Yb_45_T, yb.Ps_4_T}), (QStringList{"", "", "", ""}));
}

struct PerDayCase {
    const char *name;
    const char *text;
    short perDay;
};

// Exact halves go to the even neighbour: 1.5 becomes 2, but 2.5 also becomes 2 and 0.5 becomes 0.
// Just above the half, 2.51 goes up to 3. A text that does not start with a number counts as 0.
const PerDayCase kPerDay[] = {
    {"whole", "3회", 3},         {"half_up_to_even", "1.5회", 2}, {"half_down_to_even", "2.5", 2},
    {"above_half", "2.51", 3},   {"zero_half", "0.5", 0},        {"no_number", "하루 세번", 0},
    {"leading_blank", " 4", 4},
};

class PsPerDay : public ::testing::TestWithParam<PerDayCase>
{
};

TEST_P(PsPerDay, NearestWholeHalfToEven)
{
    Class_W_Yb yb;
    yb.setPs_Yb_T(5, 1, u(GetParam().text));
    // The administrations are hidden here, which must not change the count.
    yb.Yb_To_Text_T(QStringLiteral("5"), 12, 0, true);
    EXPECT_EQ(yb.Ps_1_I, GetParam().perDay);
}

INSTANTIATE_TEST_SUITE_P(Usage, PsPerDay, ::testing::ValuesIn(kPerDay), orvtest::caseName);

struct ConfirmCase {
    const char *name;
    const char *code;
    const char *confirm;
};

// The first character is skipped and the two parts are joined by a slash. In 0~541, ~5 gives A05
// and 41 gives L, hence A05/L. An area counts in the first part only, and an area of 0 still gives
// A00, although it adds no display text. If just the second part yields something, the slash stays
// in front, as in /LF1; if just the first does, none follows. Letter keys work here, unlike in the
// display text.
const ConfirmCase kConfirms[] = {
    {"area_then_detail", "0~541", "A05/L"},
    {"filler_only", "00000", ""},
    {"detail_keys_in_both_parts", "04666", "LF1/C01"},
    {"area_in_second_part_adds_nothing", "0~5~6", "A05"},
    {"detail_only_in_second_part", "01846", "/LF1"},
    {"area_99", "0(9", "A99"},
    {"area_0", "0~000", "A00"},
    {"letter_key", "0A0I1", "D01/URO"},
    {"letter_key_f4", "1F400", "ANES"},
    {"lower_case_letter_key_is_no_key", "0a000", ""},
    {"drg_key_first_adds_nothing", "09500", ""},
    {"drg_key_second_adds_nothing", "0~595", "A05"},
    {"surgery_class_is_no_detail", "01819", ""},
    {"blank", "   ", ""},
    {"trimmed", " 04666 ", "LF1/C01"},
    {"one_character", "1", ""},
};

class ConfirmCode : public ::testing::TestWithParam<ConfirmCase>
{
};

TEST_P(ConfirmCode, ClaimCode)
{
    // The shared Yb() will do, since these cases set up no prescription tables.
    EXPECT_EQ(Yb().GetConfirmCode(u(GetParam().code)), u(GetParam().confirm));
}

INSTANTIATE_TEST_SUITE_P(Usage, ConfirmCode, ::testing::ValuesIn(kConfirms), orvtest::caseName);

// Every detail entry, 41 to 181, as the lists and texts show it.
const char *const kDetailEntries[] = {
    "41 L/   수탁검사", "42 T/   수탁진료", "43 U/   편측부위",
    "44 B/   양측부위", "45 M/   다발성부위", "46 LF1/ 왼.손가락엄지",
    "47 LF2/ 왼.손가락검지", "48 LF3/ 왼.손가락중지", "49 LF4/ 왼.손가락약지",
    "50 LF5/ 왼.손가락시지", "51 RF1/ 오.손가락엄지", "52 RF2/ 오.손가락검지",
    "53 RF3/ 오.손가락중지", "54 RF4/ 오.손가락약지", "55 RF5/ 오.손가락시지",
    "56 LT1/ 왼.발가락엄지", "57 LT2/ 왼.발가락검지", "58 LT3/ 왼.발가락중지",
    "59 LT4/ 왼.발가락약지", "60 LT5/ 왼.발가락시지", "61 RT1/ 오.발가락엄지",
    "62 RT2/ 오.발가락검지", "63 RT3/ 오.발가락중지", "64 RT4/ 오.발가락약지",
    "65 RT5/ 오.발가락시지", "66 C01/ 경추1번", "67 C02/ 경추2번",
    "68 C03/ 경추3번", "69 C04/ 경추4번", "70 C05/ 경추5번",
    "71 C06/ 경추6번", "72 C07/ 경추7번", "73 T01/ 흉추1번",
    "74 T02/ 흉추2번", "75 T03/ 흉추3번", "76 T04/ 흉추4번",
    "77 T05/ 흉추5번", "78 T06/ 흉추6번", "79 T07/ 흉추7번",
    "80 T08/ 흉추8번", "81 T09/ 흉추9번", "82 T10/ 흉추10번",
    "83 T11/ 흉추11번", "84 T12/ 흉추12번", "85 L01/ 요추1번",
    "86 L02/ 요추2번", "87 L03/ 요추3번", "88 L04/ 요추4번",
    "89 L05/ 요추5번", "90 S01/ 선추1번", "91 S02/ 선추2번",
    "92 S03/ 선추3번", "93 S04/ 선추4번", "94 S05/ 선추5번",
    "95 DRG-B(양측)", "96 DRG-S(소절개)", "97 DRG-L(복강경)",
    "98 B01/ 혈액", "99 B02/ 제대혈", "A0 D01/ 눈의분비물",
    "A1 D02/ 귀의분비물", "A2 D03/ 비인두분비물", "A3 D04/ 구강분비물",
    "A4 D05/ 욕창부위", "A5 D06/ 질분비물", "A6 D07/ 창상",
    "A7 D08/ 요도분비물", "A8 D09/ 결막분비물", "A9 D10/ 자궁경부분비물",
    "B0 D11/ 항문분비물", "B1 E01/ 골수", "B2 E02/ 카테타팁",
    "B3 E03/ 수포,낭포", "B4 E04/ 손톱", "B5 E05/ 발톱",
    "B6 E06/ 뼈", "B7 E07/ 치아", "B8 F01/ 뇌척수액",
    "B9 F02/ E-TUBE흡입액", "C0 F03/ 기관흡입액", "C1 F04/ 기관지흡입액",
    "C2 F05/ 폐흡입액", "C3 F06/ 심낭액", "C4 F07/ 늑막액",
    "C5 F08/ 담즙", "C6 F09/ 위액", "C7 F10/ 복수액",
    "C8 F11/ 복막투석액", "C9 F12/ 양수", "D0 F13/ 정액",
    "D1 F14/ 전립선흡입액", "D2 F15/ 관적액", "D3 F16/ 체액(기타)",
    "D4 P01/ 농양(개방성)", "D5 P02/ 농양(폐쇠성)", "D6 P03/ 항문농양",
    "D7 P04/ 간농양", "D8 P05/ 뇌농양", "D9 S21/ 대변",
    "E0 S22/ 객담", "E1 T21/ 생검(조직,피부)", "E2 T22/ 유방결절",
    "E3 T23/ 간조직", "E4 T24/ 비장조직", "E5 T25/ 신장조직",
    "E6 T26/ 심낭조직", "E7 T27/ 췌장", "E8 T28/ 폐",
    "E9 T29/ 난소", "F0 U01/ 소변", "F1 U02/ 소변-치골상부",
    "F2 U03/ 소변(도뇨)", "F3 U04/ 소변-24시간", "F4 ANES/ 마취과",
    "F5 APATH/ 병리과", "F6 CPATH/ 진단검사의학과", "F7 CS/ 흉부외과",
    "F8 DENT/ 치과", "F9 DERM/ 피부과", "G0 DR/ 진단방사선과",
    "G1 EM/ 응급의학과", "G2 ENT/ 이비인후과", "G3 FM/ 가정의학과",
    "G4 GS/ 일반외과", "G5 IM/ 내과", "G6 KM/ 한방",
    "G7 NEURO/ 신경과", "G8 NM/ 핵의학과", "G9 NS/ 신경외과",
    "H0 OBGY/ 산부인과", "H1 OM/ 산업의학과", "H2 OPH/ 안과",
    "H3 OS/ 정형외과", "H4 PED/ 소아과", "H5 PM/ 예방의학과",
    "H6 PS/ 성형외과", "H7 PSYC/ 정신과", "H8 RM/ 재활의학과",
    "H9 TB/ 결핵과", "I0 TR/ 방사선종양학과", "I1 URO/ 비뇨기과",
};

TEST(DetailEntries, EveryEntryWithItsSpacing)
{
    // 181 - 41 + 1 = 141 entries; the check comes first because the loop below indexes the array
    // without a bound of its own.
    ASSERT_EQ(std::size(kDetailEntries), 141u);
    // The key printed in an entry is its number, with a letter for the tens from 100 on: A0 is
    // 100, F4 is 154 and I1 is 181.
    for (short n = 41; n <= 181; ++n)
        EXPECT_EQ(Class_W_Yb::Susul_Yb_T(n), u(kDetailEntries[n - 41])) << n;
}

TEST(DetailEntries, OutsideTheRangeEmpty)
{
    // 40 and 182 are the nearest numbers on either side of the range.
    for (short n : {short(-1), short(0), short(40), short(182), short(999)})
        EXPECT_EQ(Class_W_Yb::Susul_Yb_T(n), QString()) << n;
}

TEST(PsTables, ColumnsTwoAndThreeAreOneTableAndOthersAreNone)
{
    Class_W_Yb yb;
    yb.setPs_Yb_T(4, 3, u("공복에"));
    EXPECT_EQ(yb.Ps_Yb_T(4, 2), u("공복에"));
    // Row 35 is the last row and column 5 the last column.
    yb.setPs_Yb_T(35, 5, QStringLiteral("Z"));
    EXPECT_EQ(yb.Ps_Yb_T(35, 5), QStringLiteral("Z"));
    for (int col : {0, 6, -1}) {
        // A write outside the table is dropped, and a read there gives an empty text rather than a
        // neighbour's.
        yb.setPs_Yb_T(4, col, QStringLiteral("x"));
        EXPECT_EQ(yb.Ps_Yb_T(4, col), QString()) << col;
    }
    for (int row : {-1, 36}) {
        yb.setPs_Yb_T(row, 1, QStringLiteral("x"));
        EXPECT_EQ(yb.Ps_Yb_T(row, 1), QString()) << row;
    }
    EXPECT_EQ(yb.Ps_Yb_T(4, 1), QString()) << "writes elsewhere changed nothing";
}

TEST(XraySet, SlotsOutsideTheSetReadEmptyAndClearEmptiesAll)
{
    Class_W_Yb yb;
    // The slots run from 0 to 11; the writes to 12 and -1 are dropped, as the reads below show.
    yb.setXray_FilmCode_T(11, QStringLiteral("F1"));
    yb.setXray_AddDos_S(0, 2.5);
    yb.setXray_Dos_S(12, 9);
    yb.setXray_FilmName_T(-1, QStringLiteral("x"));
    EXPECT_EQ(yb.Xray_FilmCode_T(11), QStringLiteral("F1"));
    EXPECT_EQ(yb.Xray_AddDos_S(0), 2.5);
    EXPECT_EQ(yb.Xray_Dos_S(12), 0.0);
    EXPECT_EQ(yb.Xray_FilmName_T(-1), QString());
    yb.Xray_G_T = QStringLiteral("G");
    yb.Xray_Age_S = 6;
    yb.Xray_New_I = 50;
    // Clears the order's own fields, such as group, age and new mark, together with the slots.
    yb.Xray_Yb_Clear();
    EXPECT_EQ(yb.Xray_FilmCode_T(11), QString());
    EXPECT_EQ(yb.Xray_AddDos_S(0), 0.0);
    EXPECT_EQ(yb.Xray_G_T, QString());
    EXPECT_EQ(yb.Xray_Age_S, 0.0);
    EXPECT_EQ(yb.Xray_New_I, 0);
}

struct NumberCase {
    const char *name;
    const char *text;
    double value;
};

const NumberCase kNumbers[] = {
    {"digits", "46", 46},   {"digits_then_letter", "4A", 4}, {"letter_first", "A0", 0},   {"fraction", "2.5회", 2.5},
    {"leading_blank", " 7", 7}, {"empty", "", 0},             {"sign", "-3", -3},         {"mark", "#5", 0},
};

class NumericValue : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(NumericValue, LeadingDecimalNumber)
{
    EXPECT_EQ(numericValue(u(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Usage, NumericValue, ::testing::ValuesIn(kNumbers), orvtest::caseName);

struct AreaCase {
    const char *name;
    const char *part;
    // -1 lies outside the possible areas, so it can stand for no mark, while 0 remains a real
    // percentage.
    int area; // -1 no area mark
};

// The mark gives the tens, from ~ for 0 up to ( for 90, and the rest gives the units: #5 is 30 + 5
// = 35. A missing or non-numeric rest adds 0, so @ and @x are both 20.
const AreaCase kAreas[] = {
    {"tilde", "~5", 5},     {"bang", "!0", 10},     {"at", "@3", 23},         {"hash", "#5", 35},
    {"dollar", "$1", 41},   {"percent", "%9", 59},  {"caret", "^0", 60},      {"ampersand", "&7", 77},
    {"star", "*8", 88},     {"paren", "(9", 99},    {"mark_alone", "@", 20},  {"non_numeric_rest", "@x", 20},
    {"digits", "46", -1},   {"letter", "A0", -1},   {"empty", "", -1},        {"close_paren", ")5", -1},
};

class AreaMark : public ::testing::TestWithParam<AreaCase>
{
};

TEST_P(AreaMark, Percentage)
{
    const std::optional<int> a = areaMark(u(GetParam().part));
    EXPECT_EQ(a.value_or(-1), GetParam().area);
}

INSTANTIATE_TEST_SUITE_P(Usage, AreaMark, ::testing::ValuesIn(kAreas), orvtest::caseName);

} // namespace
