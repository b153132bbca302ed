/*
 * Checks the small rules behind the analyzer link: the port number in a COM name, the settings
 * string built from four separate choices, and the next free sample number.
 */
#include "support/cases.h"

#include "examdesks/lab/analyzer/iflink.h"

#include <gtest/gtest.h>

using namespace orv::examdesks;

TEST(IfLink, PortNumberAndLineSettings)
{
    EXPECT_EQ(IF_PortNumber(QStringLiteral("COM2")), 2);
    EXPECT_EQ(IF_PortNumber(QStringLiteral("COM4 ")), 4);
    EXPECT_EQ(IF_PortNumber(QStringLiteral("COM")), 0);
    EXPECT_EQ(IF_LineSettings(QStringLiteral("9600"), QStringLiteral("None"), QStringLiteral("8"), QStringLiteral("1")),
              QStringLiteral("9600,N,8,1"));
    EXPECT_EQ(IF_LineSettings(QStringLiteral("1200"), QStringLiteral("Even"), QStringLiteral("7"), QStringLiteral("1.5")),
              QStringLiteral("1200,E,7,1.5"));
}

namespace {
struct SampleCase {
    const char *name;
    QStringList taken;
    int last;
    int next;
};
// In zero_padded_counts "00007" is read as 7 and the blank entry is passed over, so counting on
// from 6 finds 7 and 8 taken and gives 9.
const SampleCase kSamples[] = {
    {"gap_after_last", {"1", "2", "4"}, 0, 3},
    {"past_the_taken", {"1", "2", "3", "4"}, 0, 5},
    {"zero_padded_counts", {"00007", "", "8"}, 6, 9},
    {"empty_list", {}, 12, 13},
};
class SampleNumbers : public ::testing::TestWithParam<SampleCase> {};
} // namespace

TEST_P(SampleNumbers, TheFirstFreeNumberAfterTheLast)
{
    EXPECT_EQ(IF_NextSampleNumber(GetParam().taken, GetParam().last), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Ticks, SampleNumbers, ::testing::ValuesIn(kSamples), orvtest::caseName);

// Ticking one row after another: 1, 2 and 4 listed, last 0: 3, then 5.
TEST(IfLink, TicksOneAfterAnother)
{
    QStringList rows{"1", "2", "4"};
    const int first = IF_NextSampleNumber(rows, 0);
    rows << QString::number(first);
    EXPECT_EQ(first, 3);
    // The last number is still 0 here; the answer moves to 5 only because the added "3" closed the
    // gap.
    EXPECT_EQ(IF_NextSampleNumber(rows, 0), 5);
}
