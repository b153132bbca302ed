#include "support/cases.h"

#include "app/text/controlchars.h"
#include "app/text/cp949.h"
#include "app/text/inifile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace orv::app;
using orvtest::u;

// An edit of a text box: the box's text after the edit and the cursor, as
// the box hands them over, then what the box keeps.
struct BoxCase {
    const char *name;
    const char *text;
    int cursor;
    int bytes; // 0: no width
    bool lineBreaks;
    const char *kept;
    int keptCursor;
};
const BoxCase kBoxEdits[] = {
    {"pasted_name_loses_cr_lf_tab_and_controls", "가\r\n나\t다\x01\x1b\x7f", 9, 0, false, "가나다", 3},
    {"c1_controls_go_too", "A\xc2\x85" "B\xc2\x9b", 4, 0, false, "AB", 2},
    {"memo_keeps_its_line_breaks_only", "가\r\n나\t다", 6, 0, true, "가\r\n나다", 5},
    {"cursor_follows_the_characters_before_it", "\t가\t나", 2, 0, false, "가나", 1},
    {"typing_past_the_width_is_not_taken", "가나다라마바사아자차카", 11, 20, false, "가나다라마바사아자차", 10},
    {"typed_inside_a_full_box_the_end_stays", "가나X다라마바사아자차", 3, 20, false, "가나다라마바사아자차", 2},
    {"a_paste_keeps_what_fits", "A1234567B", 8, 5, false, "A123B", 4},
    {"a_korean_character_never_takes_the_last_byte_alone", "가나다라마바사아자A차", 11, 20, false, "가나다라마바사아자A", 10},
    {"a_text_set_over_the_width_loses_its_end", "가나다", 0, 4, false, "가나", 0},
    {"a_character_the_code_page_lacks_goes_whole", "가나\xf0\x9d\x84\x9e", 4, 4, false, "가나", 2},
    {"within_the_width_nothing_changes", "홍길동", 3, 20, false, "홍길동", 3},
};
class BoxEdits : public ::testing::TestWithParam<BoxCase>
{
};
TEST_P(BoxEdits, KeepNoControlCharacterAndNoMoreThanTheWidth)
{
    const BoxCase &c = GetParam();
    int cursor = c.cursor;
    EXPECT_EQ(boxText(u(c.text), cursor, c.bytes, c.lineBreaks), u(c.kept));
    EXPECT_EQ(cursor, c.keptCursor);
}
INSTANTIATE_TEST_SUITE_P(Text, BoxEdits, ::testing::ValuesIn(kBoxEdits), orvtest::caseName);

TEST(WithoutControlChars, LeavesLinesWhole)
{
    EXPECT_EQ(withoutControlChars(u("가\r\n나\t\x1b[0m다")), u("가나[0m다"));
    EXPECT_EQ(withoutControlChars(u("가\r\n나\t"), true), u("가\r\n나"));
    EXPECT_EQ(withoutControlChars(u("홍길동 𝄞")), u("홍길동 𝄞")) << "a character the code page lacks is no control";
}

// A value holding CR LF, a tab or ESC stays on its line in the base's line
// writers: an INI entry (no section or entry slips in), a CP949 text file's
// line, a dot printer's line (the writer's highlight and wide marks kept).
TEST(LineWriters, KeepEachValueOnItsLine)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("a.ini"));
    ASSERT_TRUE(IniFile::write(ini, QStringLiteral("S"), QStringLiteral("name"), u("가\r\n[X]\r\nb=1")));
    EXPECT_EQ(IniFile::read(ini, QStringLiteral("S"), QStringLiteral("name")), u("가[X]b=1"));
    EXPECT_EQ(IniFile::read(ini, QStringLiteral("X"), QStringLiteral("b"), QStringLiteral("none")), QStringLiteral("none"));
    const QString text = dir.filePath(QStringLiteral("b.txt"));
    ASSERT_TRUE(Cp949::writeLines(text, {u("홍\r\n길\t동\x1b@")}));
    EXPECT_EQ(Cp949::readLines(text), QStringList{u("홍길동@")});
    EXPECT_EQ(Cp949::encodePrinterLine(u("\x13\x0e제목 홍\r\n\x1b@길")), QByteArray("\x13\x0e") + Cp949::encode(u("제목 홍@길")));
}
