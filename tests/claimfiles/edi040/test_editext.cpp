/*
 * Checks how ediText turns a list of values into one fixed-width line of code page 949 bytes,
 * following a layout of fields that each have a caption, a type and a width. Small layouts made on
 * the spot cover the formatting rules; the real record layouts are then checked for total length,
 * for the byte positions of chosen fields, and for the two forms of a treatment group. Field
 * numbers and byte positions in the tables count from 1. The last test is separate and covers
 * clearing a block of cells in a grid.
 */
#include "app/grid/spreadmodel.h"
#include "app/text/cp949.h"
#include "claimfiles/edi040/edilayouts.h"
#include "claimfiles/edi040/edi040records.h"
#include "support/cases.h"

#include <gtest/gtest.h>

using namespace orv::claimfiles::edi040;
using orvtest::u;

namespace editext {

// Widths count encoded bytes, where a Korean character takes two, so expected texts must be
// encoded before they are compared.
QByteArray cp949(const char *utf8) { return orv::app::Cp949::encode(u(utf8)); }

// One field of a given type and width and the bytes it writes.
struct FieldCase {
    const char *name;
    const char *type;
    // "n.m" means n integer digits and m decimals written without the point, so the field takes n
    // + m bytes: 1.5 at 5.2 becomes 0000150.
    const char *width;
    const char *value;
    const char *bytes; // UTF-8; compared as code page 949
};

// Types differ in which end they fill and cut. "9" fills zeros on the left and keeps the last
// digits, "Y" fills zeros on the right and keeps the first, "X" fills blanks on the right, and "Z"
// acts like "9" but turns an empty value into blanks. Integer part and decimals are fitted
// separately: 123.4 at 2.2 keeps 23 and 40, giving 2340. A minus sign counts as an ordinary
// character, so zeros go in front of it.
const FieldCase kFields[] = {
    {"number_zero_filled", "9", "10", "12345", "0000012345"},
    {"number_one_decimal", "9", "8.1", "1234.5", "000012345"},
    {"number_decimals_beyond_width_dropped", "9", "8.1", "12.345", "000000123"},
    {"dose_two_decimals", "9", "5.2", "1.5", "0000150"},
    {"index_seven_decimals", "9", "1.7", "0.95", "09500000"},
    {"whole_number_in_decimal_width", "9", "2.2", "12", "1200"},
    {"number_longer_than_width_keeps_last_digits", "9", "3", "12345", "345"},
    {"integer_part_longer_than_width_with_decimals", "9", "2.2", "123.4", "2340"},
    {"negative_sign_inside_the_fill", "9", "6", "-500", "00-500"},
    {"empty_number_all_zeros", "9", "2.2", "", "0000"},
    {"text_blank_filled", "X", "5", "AB", "AB   "},
    {"text_longer_than_width_keeps_first_bytes", "X", "3", "ABCDEF", "ABC"},
    {"korean_name_takes_two_bytes_a_character", "X", "12", "홍길동", "홍길동      "},
    {"korean_character_split_by_the_cut_becomes_a_blank", "X", "5", "홍길동", "홍길 "},
    {"text_width_with_decimals_counts_both", "X", "2.2", "ABCDEF", "ABCD"},
    {"empty_text_all_blanks", "X", "4", "", "    "},
    {"resident_number_fills_exactly", "Y", "13", "8001011234567", "8001011234567"},
    {"empty_left_number_all_zeros", "Y", "13", "", "0000000000000"},
    {"left_number_zero_filled_right", "Y", "5", "123", "12300"},
    {"left_number_cut_to_width", "Y", "3", "12345", "123"},
    {"optional_number_empty_is_blank", "Z", "3", "", "   "},
    {"optional_number_zero_filled", "Z", "3", "7", "007"},
    {"optional_number_keeps_last_digits", "Z", "3", "12345", "345"},
    {"unknown_type_adds_nothing", "Q", "5", "ABC", ""},
};

class EdiTextField : public ::testing::TestWithParam<FieldCase>
{
};

// The field between two text markers, so that a field that writes nothing
// shows as the markers joined.
TEST_P(EdiTextField, FormatsByTypeAndWidth)
{
    const FieldCase &c = GetParam();
    EdiLayout l;
    l.fields = {{u("앞"), QStringLiteral("X"), QStringLiteral("1")},
                {u("값"), QLatin1String(c.type), QLatin1String(c.width)},
                {u("뒤"), QStringLiteral("X"), QStringLiteral("1")}};
    const EdiLine line = ediText(l, {QStringLiteral("<"), u(c.value), QStringLiteral(">")});
    // The unknown type must give exactly "<>", which shows that the fields after it are still
    // written.
    EXPECT_EQ(line.bytes, "<" + cp949(c.bytes) + ">");
    // One formatted entry is expected per field, even when it adds no bytes; the assertion also
    // guards the access to entry 1 below.
    ASSERT_EQ(line.formatted.size(), 3);
    EXPECT_EQ(line.formatted.at(1), u(c.bytes)) << "the formatted value is kept for inspection";
}

INSTANTIATE_TEST_SUITE_P(Types, EdiTextField, ::testing::ValuesIn(kFields), orvtest::caseName);

TEST(EdiText, AnEmptyTypeEndsTheLayoutAndMissingValuesAreEmpty)
{
    EdiLayout l;
    l.fields = {{QStringLiteral("a"), QStringLiteral("9"), QStringLiteral("3")},
                {QStringLiteral("b"), QStringLiteral("X"), QStringLiteral("2")},
                {QStringLiteral("end"), QString(), QStringLiteral("5")},
                {QStringLiteral("after"), QStringLiteral("X"), QStringLiteral("4")}};
    // The second value is missing and is written as two blanks. The field behind the empty type
    // adds nothing, and neither does the empty-typed field, despite its width of 5.
    EXPECT_EQ(ediText(l, {QStringLiteral("7")}).bytes, QByteArray("007  "));
    // A layout whose rows run out simply ends at its last field.
    l.fields.resize(2);
    // Values beyond the last field are dropped without changing the line.
    EXPECT_EQ(ediText(l, {QStringLiteral("7"), QStringLiteral("AB"), QStringLiteral("ignored")}).bytes,
              QByteArray("007AB"));
}

// Every layout's field count and line length, whatever the values.
struct LayoutCase {
    const char *name;
    Layout kind;
    int fields;
    int bytes;
};

// The treatment layout has 7 fields before its groups, 9 groups of 17 fields, and 2 after them: 7
// + 153 + 2 = 162.
const LayoutCase kLayouts[] = {
    {"cover_040", Layout::Cover040, 35, kCover040Bytes},
    {"cover_050", Layout::Cover050, 37, kCover050Bytes},
    {"general", Layout::General, 182, kGeneralBytes},
    {"treatment_line", Layout::TreatmentLine, 162, kTreatmentBytes},
    {"prescription", Layout::Prescription, 18, kPrescriptionBytes},
    {"memo", Layout::Memo, 34, kMemoBytes},
};

class EdiLayouts : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(EdiLayouts, LinesKeepTheirLengthWhateverTheValues)
{
    const LayoutCase &c = GetParam();
    const EdiLayout &l = layout(c.kind);
    ASSERT_EQ(l.fields.size(), c.fields);
    // The length computed from the field widths is checked here, and the length actually written
    // is checked for each fill below.
    EXPECT_EQ(lineBytes(l), c.bytes);
    // 14 two-byte characters and 400 digits make 428 bytes, more than the 350 of the cover's wide
    // remarks field.
    const QString longText = u("가나다라마바사아자차카타파하") + QString(400, u'9');
    // Empty, too long, signed and zero values stress filling, cutting and decimals in turn. The
    // zeros also switch the treatment groups to their subtotal form, which has to be as long as
    // the line form.
    const QStringList fills[] = {
        {},                                                      // every value empty
        QStringList(c.fields, longText),                         // every value too long
        QStringList(c.fields, QStringLiteral("-12345678.987654321")), // signs and decimals everywhere
        QStringList(c.fields, QStringLiteral("0")),               // every treatment group a subtotal
    };
    for (const QStringList &values : fills)
        EXPECT_EQ(ediText(l, values).bytes.size(), c.bytes) << values.value(0).left(10).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Records, EdiLayouts, ::testing::ValuesIn(kLayouts), orvtest::caseName);

// Fields at their byte positions as the record tables give them.
struct PositionCase {
    const char *name;
    Layout kind;
    int field;
    const char *caption;
    int firstByte;
    int width;
};

// Treatment group k starts at field 8 + 17 × (k - 1) and byte 36 + 262 × (k - 1), so group 9
// starts at field 144 and byte 2132, and its last field ends at byte 2393, right before the claim
// number. The cover rows show form 050 moved by three bytes and one field.
const PositionCase kPositions[] = {
    {"cover040_claim_no", Layout::Cover040, 2, "청구번호", 4, 10},
    {"cover040_index", Layout::Cover040, 23, "차등지수", 153, 8},
    {"cover040_remarks5", Layout::Cover040, 35, "참조란5", 1669, 350},
    {"cover050_statement_form", Layout::Cover050, 2, "명세서서식번호", 4, 3},
    {"cover050_agent", Layout::Cover050, 32, "대행청구단체", 272, 5},
    {"cover050_index", Layout::Cover050, 24, "차등지수", 156, 8},
    {"general_resident_no", Layout::General, 15, "수진자주민등록번호", 85, 13},
    {"general_group1_code", Layout::General, 16, "상병분류기호1", 98, 5},
    {"general_group12_result", Layout::General, 135, "진료결과", 409, 1},
    {"general_block_start_dates", Layout::General, 142, "당월요양개시일", 662, 144},
    {"general_visit_days", Layout::General, 150, "내원일", 900, 31},
    {"general_ct_total", Layout::General, 167, "CT총액", 1000, 8},
    {"general_next", Layout::General, 182, "확장번호", 1113, 3},
    {"treatment_group1_kind", Layout::TreatmentLine, 10, "코드구분", 40, 1},
    {"treatment_group9_item", Layout::TreatmentLine, 144, "항번호9", 36 + 262 * 8, 2},
    {"treatment_group9_analogue", Layout::TreatmentLine, 160, "준용명", 2254, 140},
    {"treatment_claim_no", Layout::TreatmentLine, 161, "청구번호", 2394, 10},
    {"prescription_days", Layout::Prescription, 9, "처방일수", 49, 3},
    {"prescription_next", Layout::Prescription, 18, "NEXT확장번호", 87, 3},
    {"memo_line25", Layout::Memo, 32, "메모25", 1716, 70},
    {"memo_next", Layout::Memo, 34, "NEXT확장번호", 1794, 3},
};

class EdiPositions : public ::testing::TestWithParam<PositionCase>
{
};

// A marker written into the field alone lands at the field's bytes.
TEST_P(EdiPositions, FieldsSitAtTheirBytes)
{
    const PositionCase &c = GetParam();
    const EdiLayout &l = layout(c.kind);
    // Stops the test before the lookups below could index past the end of the layout.
    ASSERT_LT(c.field - 1, l.fields.size());
    EXPECT_EQ(l.fields.at(c.field - 1).caption, u(c.caption));
    const EdiField &f = l.fields.at(c.field - 1);
    // Starts with an empty value for every field, so the bytes around the marker are pure filling.
    QStringList values(l.fields.size());
    // What an empty field writes: zeros for the number types "9" and "Y", blanks for the rest.
    const QByteArray expected = f.type == QLatin1String("9") ? QByteArray(c.width, '0')
                                : f.type == QLatin1String("Y") ? QByteArray(c.width, '0')
                                                               : QByteArray(c.width, ' ');
    values[c.field - 1] = QStringLiteral("#");
    // "9" n.m puts the marker at the integer part's last digit.
    const qsizetype point = f.width.indexOf(u'.');
    // With width 1.7 the integer part is one digit, so the marker lands on the first byte; with a
    // plain width of 3 it lands on the last. Other types are expected to start with the marker.
    const int at = f.type == QLatin1String("9") ? (point < 0 ? c.width : f.width.left(point).toInt()) - 1 : 0;
    QByteArray withMarker = expected;
    withMarker[at] = '#';
    EXPECT_EQ(ediText(l, values).bytes.mid(c.firstByte - 1, c.width), withMarker);
}

INSTANTIATE_TEST_SUITE_P(Records, EdiPositions, ::testing::ValuesIn(kPositions), orvtest::caseName);

// A treatment group's "코드구분" chooses its form: "0" writes the two
// subtotal amounts in 9 and 8 digits between blanks, anything else a line.
TEST(EdiText, TheCodeKindChoosesTheFormOfItsLineGroup)
{
    const EdiLayout &l = layout(Layout::TreatmentLine);
    QStringList values(l.fields.size());
    // lineGroup gives the group's first field counted from 1, while the value list counts from 0,
    // hence the subtraction. Values go into consecutive fields, and those not listed stay empty.
    const auto group = [&values](int k, std::initializer_list<const char *> v) {
        int f = field::lineGroup(k);
        for (const char *text : v)
            values[f++ - 1] = u(text);
    };
    // The subtotal uses the places of the unit price and of the line amount for its two amounts.
    // In the price place 12345 is written here as a whole number, whereas 1234.5 in group 2 gives
    // the same nine digits with one decimal.
    group(1, {"01", "01", "0", "", "", "", "12345", "", "", "678"});
    group(2, {"01", "01", "1", "AA157", "", "1", "1234.5", "1.5", "3", "5556", "20050801"});
    const QByteArray line = ediText(l, values).bytes;
    // Group 1 (bytes 36-297): the code field is blank in the subtotal form.
    EXPECT_EQ(line.mid(35, 5), QByteArray("01010"));
    EXPECT_EQ(line.mid(40, 13), QByteArray(13, ' '));
    EXPECT_EQ(line.mid(53, 9), QByteArray("000012345"));
    EXPECT_EQ(line.mid(62, 10), QByteArray(10, ' '));
    EXPECT_EQ(line.mid(72, 8), QByteArray("00000678"));
    EXPECT_EQ(line.mid(80, 8), QByteArray(8, ' '));
    // Group 2 (from byte 298): the statement-line form.
    const QByteArray g2 = line.mid(297, 262);
    // In order: item, sub-item and kind, the code with seven blanks after it, amount mark 1, price
    // 1234.5, dose 1.50, 3 days, amount 5556 and the date.
    EXPECT_EQ(g2.left(53), QByteArray("01011AA157       100001234500001500030000555620050801"));
    // Group 3, unused: blanks in the texts, zeros in the numbers.
    const QByteArray g3 = line.mid(297 + 262, 262);
    // An empty kind is not "0", so an unused group takes the line form: zeros for the 9 price
    // digits, the 10 of dose and days, and the 8 of the amount, with blanks around them.
    EXPECT_EQ(g3.left(53), QByteArray(18, ' ') + QByteArray("000000000") + QByteArray("0000000000") +
                               QByteArray("00000000") + QByteArray(8, ' '));
    EXPECT_EQ(g3.mid(53), QByteArray(262 - 53, ' '));
}

TEST(SpreadClearBlock, ClearsTheBlockAndZeroStandsForTheWholeRange)
{
    orv::app::SpreadModel grid(4, 4);
    // Each cell gets its row and column as text, so none is empty before a clear. The grid is
    // filled again before each call because the previous one emptied cells.
    const auto fill = [&grid] {
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c)
                grid.setText(r, c, QStringLiteral("%1%2").arg(r).arg(c));
    };
    // Gives 16 characters, row by row, with a dot for an empty cell.
    const auto kept = [&grid] {
        QString out;
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c)
                out += grid.text(r, c).isEmpty() ? QLatin1Char('.') : QLatin1Char('x');
        return out;
    };
    fill();
    // The block is given as columns first and rows second, the reverse of setText. Column 4 with 0
    // for both rows empties the last cell of all four rows.
    Spread_ClearBlock(grid, 4, 4, 0, 0); // the layout's value column, all rows
    EXPECT_EQ(kept(), QStringLiteral("xxx.xxx.xxx.xxx."));
    fill();
    // Columns 2 to 3 of rows 2 to 3, both ends included, so the border cells must keep their text.
    Spread_ClearBlock(grid, 2, 3, 2, 3);
    EXPECT_EQ(kept(), QStringLiteral("xxxxx..xx..xxxxx"));
    fill();
    Spread_ClearBlock(grid, 0, 0, 0, 0);
    EXPECT_EQ(kept(), QString(16, u'.'));
}

} // namespace editext
