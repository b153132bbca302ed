/*
 * Checks text functions that measure, cut and copy Korean text by its length in CP949, where an
 * ASCII character takes one byte and a Hangul syllable or a Hanja takes two. Three tables drive
 * the tests for counting, for cutting left, right or middle, and for shortening to a limit.
 * Separate tests cover copying into a buffer, the ceiling of the returned counts, conversion in
 * both directions, files of lines, and use by several threads at once.
 */
#include "support/cases.h"
#include "support/files.h"

#include "app/text/cp949.h"
#include "app/text/hangultext.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <vector>

using namespace orv::app;

using namespace Class_W_SubFunction;

namespace {
using orvtest::u;
}

struct LenCase { const char *name; const char *text; int bytes; };
const LenCase kLens[] = {
    {"empty", "", 0},
    {"two_syllables", "가나", 4},
    {"ascii_then_syllable", "A가", 3},
    {"ascii", "ABC", 3},
    {"hanja_is_double_byte", "漢", 2},
};

class HLen : public ::testing::TestWithParam<LenCase> {};
TEST_P(HLen, CountsCp949Bytes) { EXPECT_EQ(HLen_I(u(GetParam().text)), GetParam().bytes); }
INSTANTIATE_TEST_SUITE_P(Text, HLen, ::testing::ValuesIn(kLens), orvtest::caseName);

// For L and R, a is the number of bytes to keep. For M, a is the start byte counted from 1 and b
// the number of bytes, with 0 meaning up to the end: in "A가B" the syllable fills bytes 2 and 3, so
// (2, 2) gives "가" and (2, 0) gives "가B".
struct CutCase { const char *name; char op; const char *text; int a; int b; const char *expected; };
const CutCase kCuts[] = {
    {"left_4_of_three", 'L', "가나다", 4, 0, "가나"},
    {"left_beyond_end", 'L', "가나다", 10, 0, "가나다"},
    {"right_2", 'R', "가나", 2, 0, "나"},
    {"right_beyond_end", 'R', "AB", 9, 0, "AB"},
    {"mid_2_from_2", 'M', "A가B", 2, 2, "가"},
    {"mid_to_end", 'M', "A가B", 2, 0, "가B"},
    {"mid_start_beyond_end", 'M', "AB", 5, 1, ""},
    {"left_zero", 'L', "가", 0, 0, ""},
};

class HCut : public ::testing::TestWithParam<CutCase> {};
TEST_P(HCut, CutsByBytes)
{
    const auto &c = GetParam();
    QString got;
    switch (c.op) {
    case 'L': got = HLeft_T(u(c.text), c.a); break;
    case 'R': got = HRight_T(u(c.text), c.a); break;
    default: got = HMid_T(u(c.text), c.a, c.b); break;
    }
    EXPECT_EQ(got, u(c.expected));
}
INSTANTIATE_TEST_SUITE_P(Text, HCut, ::testing::ValuesIn(kCuts), orvtest::caseName);

// The text is trimmed before it is measured against limit, and an empty result of that trimming
// comes back as one space. The limit counts modulo 65536, so 65536 + 3 cuts at 3 bytes.
struct OverCase { const char *name; const char *text; long limit; const char *expected; };
// "가나다" at 5 keeps two syllables, as the third would end at byte 6. A cut between characters drops
// a trailing space ("AB CD" at 3 gives "AB"), while a cut through a syllable keeps it ("AB 가" at 4
// gives "AB "). A character CP949 lacks counts as one byte: "😀가나다" at 4 takes 1 + 2 and stops
// before 나.
const OverCase kOver[] = {
    {"spaces_only", "    ", 10, " "},
    {"empty", "", 3, " "},
    {"empty_limit_zero", "", 0, " "},
    {"fits_whole", "가나다", 6, "가나다"},
    {"cut_inside_syllable", "가나다", 5, "가나"},
    {"cut_leaves_trailing_space_trimmed", "AB CD", 3, "AB"},
    {"cut_inside_syllable_keeps_space", "AB 가", 4, "AB "},
    {"single_syllable_limit_one", "가", 1, ""},
    {"limit_zero", "ABC", 0, ""},
    {"trims_before_measuring", "  가나  ", 4, "가나"},
    {"trail_byte_above_0x80_is_not_a_lead", "똠가", 3, "똠"},
    {"limit_uses_low_16_bits", "ABCDEF", 65536 + 3, "ABC"},
    // A text that fits comes back as it is, characters outside CP949 too
    // (a name in another script, a rare Hanja); a cut keeps them as well.
    {"fits_with_emoji", " 김😀 ", 10, "김😀"},
    {"fits_with_rare_hanja", "𠀀씨", 3, "𠀀씨"},
    {"fits_in_another_script", "Zoë Ådne", 8, "Zoë Ådne"},
    {"cut_keeps_what_cp949_lacks", "😀가나다", 4, "😀가"},
    {"cut_after_what_cp949_lacks", "가😀😀나", 4, "가😀😀"},
};

class Over : public ::testing::TestWithParam<OverCase> {};
TEST_P(Over, CutsWithoutHalfCharacters)
{
    EXPECT_EQ(StringOverCheck(u(GetParam().text), GetParam().limit), u(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(Text, Over, ::testing::ValuesIn(kOver), orvtest::caseName);

TEST(TextToBytes, CopiesCp949BytesAtTheStartIndex)
{
    // The three bytes land at indexes 10 to 12; the zeros at 9 and 13 show that neither neighbour
    // is touched.
    QByteArray buffer(20, '\0');
    EXPECT_EQ(M_DefModule::Text_To_Bytes_I(u("A가"), buffer, 10), 3);
    EXPECT_EQ(buffer.mid(10, 3), QByteArray("A\xB0\xA1"));
    EXPECT_EQ(buffer.at(9), '\0');
    EXPECT_EQ(buffer.at(13), '\0');
    EXPECT_EQ(M_DefModule::Text_To_Bytes_I(QString(), buffer, 0), 0);
}

TEST(ByteCounts, SaturateAt32767InsteadOfWrapping)
{
    const QString text(40000, QLatin1Char('a'));
    EXPECT_EQ(HLen_I(text), 32767);
    EXPECT_EQ(HLen_I(QString(32767, QLatin1Char('a'))), 32767);
    // The smallest count of syllables that passes the ceiling: 16,384 × 2 is one more than 32,767.
    EXPECT_EQ(HLen_I(QString(16384, QChar(0xAC00))), 32767) << "16,384 syllables are 32,768 bytes";
    // The buffer starts empty and grows to the start index plus all the bytes, 5 + 40,000. The
    // returned count is capped, so it can't serve as the copied length for long texts.
    QByteArray buffer;
    EXPECT_EQ(M_DefModule::Text_To_Bytes_I(text, buffer, 5), 32767);
    EXPECT_EQ(buffer.size(), 40005) << "every byte is copied";
}

TEST(Cp949, RoundTripsHangulAndMarksWhatItCannotHold)
{
    const QString text = u("홍길동 ABC 123 똠방각하");
    EXPECT_EQ(Cp949::decode(Cp949::encode(text)), text);
    EXPECT_EQ(Cp949::encode(u("가")), QByteArray("\xB0\xA1"));
    // The emoji is two UTF-16 units in the QString but becomes a single question mark. Encoding
    // doesn't report the loss, so canEncode has to be asked beforehand.
    EXPECT_EQ(Cp949::encode(u("A😀B")), QByteArray("A?B"));
    EXPECT_TRUE(Cp949::canEncode(u("홍길동 ABC 똠 漢")));
    EXPECT_FALSE(Cp949::canEncode(u("pw😀")));
    EXPECT_FALSE(Cp949::canEncode(u("Zoë")));
}

// Workstation threads (a save on a connection of its own) convert at the
// same time as the user interface does.
// A text file written in CP949 with CR LF ends, its folders made on the way,
// reads back line by line; a path that cannot be written is refused.
TEST(Cp949, WritesLinesThatReadBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ini/sub/lines.ini"));
    const QStringList lines{u("홍길동"), QString(), QStringLiteral("COM1")};
    ASSERT_TRUE(Cp949::writeLines(path, lines));
    // The empty second entry is a bare CR LF, which is why two pairs follow the name. The last
    // line has its ending too, and reading back doesn't turn that into a fourth entry.
    EXPECT_EQ(orvtest::readFile(path), Cp949::encode(u("홍길동")) + "\r\n\r\nCOM1\r\n");
    EXPECT_EQ(Cp949::readLines(path), lines);
    // A plain file now stands where the folder would have to be made, so creating the path fails.
    orvtest::writeFile(dir.filePath(QStringLiteral("file")), "x");
    EXPECT_FALSE(Cp949::writeLines(dir.filePath(QStringLiteral("file/lines.ini")), lines));
}

TEST(Cp949, ConvertsInSeveralThreadsAtOnce)
{
    const QString text = u("홍길동 김의사 똠방각하 ") + QString(600, QChar(0xAC00));
    // The reference bytes are made before the threads start, so each thread compares with a result
    // from a single-threaded call.
    const QByteArray bytes = Cp949::encode(text);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i)
                if (Cp949::encode(text) != bytes || Cp949::decode(bytes) != text || !Cp949::canEncode(text))
                    ++wrong;
        });
    // Joining comes before the check so that the counter is final, and before the locals captured
    // by reference go away.
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
}
