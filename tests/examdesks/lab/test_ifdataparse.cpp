/*
 * Checks how a block of analyzer text is split into records and stored with the matching rows of
 * the laboratory list. IF_Data_Parse() finds the row by sample number, looks up each channel in
 * the map, writes into the sample at the same index as the row, and returns the rows that received
 * something. The samples list belongs to the caller and is carried from one call to the next,
 * which the later tests use to check overwriting and growth.
 */
#include "examdesks/lab/analyzerrecord.h"
#include "support/cases.h"

#include "examdesks/lab/analyzer/ifdataparse.h"

#include <gtest/gtest.h>

using namespace orv::examdesks;
using orvtest::analyzerRecord;

namespace {

// Each row is a sample number and a chart number. Number 7 appears twice to show that the upper
// row wins, and the row without a number must never receive a record.
const QList<IfListRow> kRows{{"12", "C12"}, {"7", "C7"}, {"", "C0"}, {"7", "C7b"}, {"3", "C3"}};
// Channel 02 is mapped twice; the tests expect HB, the first entry, and not X.
const QList<IfChannel> kMap{{"01", "A", "1", "GLU", "glucose"}, {"02", "A", "2", "HB", "haemoglobin"},
                            {"02", "B", "9", "X", "second on 02"}};

// The slots in use of the row's sample: "channel=value:code" each.
QString slotTexts(const IfSample &s)
{
    // Values keep their leading blanks, so the expected texts show all six characters. A slot
    // without a channel counts as unused.
    QStringList out;
    for (const IfResult &r : s.result)
        if (!r.ch.isEmpty())
            out << r.ch + u'=' + r.value + u':' + r.code;
    return out.join(u' ');
}

struct ParseCase {
    const char *name;
    QString block;
    const char *received; // list rows (from 0) that received, in order
    int row;              // the row whose slots are checked
    const char *expected;
};

// In the first case the text for sample 7 has no ETX, so only rows 0 and 4 are reported. The case
// with three results relies on 2 + 6 + 1 characters each; its channel 07 is not in the map and
// keeps its value with an empty code.
const ParseCase kParses[] = {
    {"two_records_and_a_trailing_part",
     analyzerRecord("00012", {{"01", "  95.0"}}) + analyzerRecord("00003", {{"02", "  13.1"}}) +
         QStringLiteral("ABCD00007...."),
     "0 4", 0, "01=  95.0:GLU"},
    {"zero_padded_number_matches", analyzerRecord("00003", {{"01", "   1.0"}}), "4", 4, "01=   1.0:GLU"},
    {"three_results_in_steps_of_9",
     analyzerRecord("00012", {{"01", "111111"}, {"02", "222222"}, {"07", "333333"}}), "0", 0,
     "01=111111:GLU 02=222222:HB 07=333333:"},
    {"two_rows_with_one_number_the_upper", analyzerRecord("00007", {{"01", "     5"}}), "1", 1, "01=     5:GLU"},
    {"unknown_sample_ignored", analyzerRecord("00099", {{"01", "     5"}}), "", 0, ""},
    {"no_etx_nothing", QStringLiteral("ABCD00012"), "", 0, ""},
};

class IfParses : public ::testing::TestWithParam<ParseCase> {};

} // namespace

TEST_P(IfParses, ReadTheRecordsIntoTheirRows)
{
    QList<IfSample> samples;
    const QList<int> got = IF_Data_Parse(GetParam().block, kRows, kMap, QStringLiteral("20261201"), samples);
    QStringList rows;
    for (int r : got)
        rows << QString::number(r);
    EXPECT_EQ(rows.join(u' '), QString::fromLatin1(GetParam().received));
    // The list has one sample per row even when nothing was received, and the index used next
    // depends on that.
    ASSERT_EQ(samples.size(), kRows.size());
    EXPECT_EQ(slotTexts(samples.at(GetParam().row)), QString::fromLatin1(GetParam().expected));
    for (int r : got) {
        EXPECT_EQ(samples.at(r).chartNo, kRows.at(r).chartNo);
        EXPECT_EQ(samples.at(r).ymd, QStringLiteral("20261201"));
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, IfParses, ::testing::ValuesIn(kParses), orvtest::caseName);

// A later record of a sample overwrites its slots; a channel missing from the
// map after a mapped one clears the item the slot held.
TEST(IfParse, ALaterRecordOverwritesAndAnUnmappedChannelClearsItsItem)
{
    QList<IfSample> samples;
    const QString first = analyzerRecord("00012", {{"01", "     1"}, {"02", "     2"}});
    // Slots are filled by position in the record, not by channel: 02 now goes to the first slot
    // and 09 to the second, which held HB before.
    const QString second = analyzerRecord("00012", {{"02", "     3"}, {"09", "     4"}});
    IF_Data_Parse(first, kRows, kMap, QStringLiteral("20261201"), samples);
    IF_Data_Parse(second, kRows, kMap, QStringLiteral("20261202"), samples);
    const IfSample &s = samples.at(0);
    EXPECT_EQ(slotTexts(s), QStringLiteral("02=     3:HB 09=     4:"));
    EXPECT_EQ(s.result[1].g, QString());
    EXPECT_EQ(s.result[1].name, QString());
    EXPECT_EQ(s.ymd, QStringLiteral("20261202"));
    // The sample number is kept as sent, with its zeros, although the list row says 12.
    EXPECT_EQ(s.sno, QStringLiteral("00012"));
}

// A record announcing 51 results fills the 50 slots and drops the 51st.
TEST(IfParse, ResultsAfterTheFiftiethAreIgnored)
{
    QList<std::pair<const char *, const char *>> results;
    for (int i = 0; i < 51; ++i)
        results << std::pair{"01", "     1"};
    QList<IfSample> samples;
    IF_Data_Parse(analyzerRecord("00003", results), kRows, kMap, QStringLiteral("20261201"), samples);
    const IfSample &s = samples.at(4);
    // The announced number is stored unchanged, so count can be larger than the number of slots; a
    // loop over the results must also stop at the slots.
    EXPECT_EQ(s.count, 51);
    EXPECT_EQ(std::count_if(s.result.begin(), s.result.end(), [](const IfResult &r) { return !r.ch.isEmpty(); }), 50);
}

// The samples grow to the list, keeping what they hold.
TEST(IfParse, SamplesGrowKeepingTheirContents)
{
    QList<IfSample> samples(1);
    samples[0].sno = QStringLiteral("kept");
    // An empty block has no records, yet the list still grows from one sample to five.
    IF_Data_Parse(QString(), kRows, kMap, QStringLiteral("20261201"), samples);
    ASSERT_EQ(samples.size(), kRows.size());
    EXPECT_EQ(samples.at(0).sno, QStringLiteral("kept"));
}
