/*
 * Checks the rules that turn a claim statement into file names and record bytes, on values built
 * in memory and without a database. Most tests walk a table in which a row holds the input and the
 * expected result, so a changed rule is met by changing or adding rows. The single rules for
 * codes, dates and memo texts come first; the last tests put them together through
 * StatementDetails and statementRecords(). Texts are measured in bytes, with two for a Korean
 * syllable, because the records have fixed widths.
 */
#include "claimfiles/edi060/edi060details.h"
#include "claimfiles/edi060/edi060records.h"
#include "claimfiles/edi060/edi060rules.h"
#include "support/cases.h"

#include <gtest/gtest.h>

using namespace orv::claimfiles::edi060;
using orvtest::u;

namespace {

// The tens digit decides: 11 and 12 give 1, 41 and 46 give 4. Types from 51 up have no file and
// give 0, as does 5, whose tens digit is 0.
TEST(FileTypes, FirstDigitOfTheStatementTypeNamesTheFile)
{
    const std::pair<short, short> types[] = {{11, 1}, {12, 1}, {21, 2}, {23, 2}, {31, 3}, {33, 3},
                                             {41, 4}, {46, 4}, {51, 0}, {62, 0}, {0, 0},  {5, 0}};
    for (const auto &[askSw, type] : types)
        EXPECT_EQ(fileTypeOf(askSw), type) << askSw;
    // There is no entry for 0 or 5, so a caller has to test the pointer before using it.
    EXPECT_EQ(fileType(0), nullptr);
    EXPECT_EQ(fileType(5), nullptr);
}

struct NameCase {
    const char *name;
    short kind;
    const char *week;
    int number;
    short type;
    const char *file;
};

// The name is built as prefix, two-digit year, month, week, number in four digits and extension.
// Number 12 of August 2005 in week 0 gives 0508, 0 and 0012, hence 050800012; kind 2 in week 9
// with number 305 gives AD, 0508, 9 and 0305.
const NameCase kNames[] = {
    {"general_monthly_outpatient", 0, "0", 12, 2, "050800012.B01"},
    {"supplement_inpatient", 1, "0", 1, 1, "RE050800001.B00"},
    {"additional_week_by_week_aid_inpatient", 2, "9", 305, 3, "AD050890305.C00"},
    {"omitted_week_three_aid_outpatient", 3, "3", 9999, 4, "DR050839999.C01"},
    {"no_file_type", 0, "0", 1, 5, ""},
};

class FileNames : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(FileNames, JoinPrefixMonthWeekNumberAndExtension)
{
    const NameCase &c = GetParam();
    Edi060Run run;
    run.ym = QStringLiteral("200508");
    run.kind = c.kind;
    run.week = QLatin1String(c.week);
    run.number = c.number;
    run.fileType = c.type;
    run.settings.EDI_T = QStringLiteral("C:\\EDI\\Out");
    EXPECT_EQ(fileName(run), QLatin1String(c.file));
    // Without a file name the path is empty too, rather than the bare folder. The separator is
    // added here, since EDI_T is given without one at its end.
    EXPECT_EQ(filePath(run), *c.file ? QStringLiteral("C:\\EDI\\Out\\") + QLatin1String(c.file) : QString());
}

INSTANTIATE_TEST_SUITE_P(Edi060, FileNames, ::testing::ValuesIn(kNames), orvtest::caseName);

// The first pair is the stored item, the second the one written to the record; outside marks an
// item for which the map has no place.
struct ItemCase {
    const char *hang_t;
    const char *mok_t;
    const char *hang;
    const char *mok;
    bool outside;
};

TEST(ItemCodes, EveryRowOfTheMap)
{
    // There are three outcomes. 01/07 is translated to 01/03; 03/04 is blank and marked outside;
    // MO, PD and 11 are blank without the mark, so a blank item alone does not mean an unmapped
    // line. The last row shows that blanks around the stored codes are ignored.
    const ItemCase cases[] = {
        {"01", "01", "01", "01", false}, {"01", "02", "01", "02", false}, {"01", "07", "01", "03", false},
        {"02", "01", "02", "01", false}, {"02", "04", "02", "04", false}, {"02", "05", "02", "99", false},
        {"03", "01", "03", "01", false}, {"03", "03", "03", "03", false}, {"03", "04", "", "", true},
        {"04", "01", "04", "01", false}, {"04", "02", "04", "99", false}, {"05", "09", "05", "01", false},
        {"06", "", "06", "01", false},   {"07", "01", "07", "01", false}, {"08", "01", "08", "01", false},
        {"08", "02", "08", "01", false}, {"08", "03", "04", "99", false}, {"08", "04", "08", "03", false},
        {"08", "05", "", "", true},      {"09", "01", "09", "01", false}, {"09", "02", "09", "01", false},
        {"09", "03", "09", "02", false}, {"09", "05", "09", "02", false}, {"09", "06", "", "", true},
        {"10", "01", "10", "01", false}, {"10", "02", "10", "02", false}, {"10", "03", "", "", true},
        {"C.", "07", "C ", "01", false}, {"M.", "", "M ", "01", false},   {"MO", "", "", "", false},
        {"PD", "01", "", "", false},     {"11", "01", "", "", false},     {" 01 ", "02 ", "01", "02", false},
    };
    for (const ItemCase &c : cases) {
        const ItemCode item = itemCode(QLatin1String(c.hang_t), QLatin1String(c.mok_t));
        const std::string at = std::string(c.hang_t) + "/" + c.mok_t;
        EXPECT_EQ(item.hang, QLatin1String(c.hang)) << at;
        EXPECT_EQ(item.mok, QLatin1String(c.mok)) << at;
        EXPECT_EQ(item.outsideMap, c.outside) << at;
        EXPECT_EQ(item.isBlank(), !*c.hang) << at;
    }
}

struct CodeCase {
    const char *name;
    const char *code_t;
    short rule;
    const char *code;
    bool dropped;
};

// The dot goes before the cut to five characters: S52.501 becomes S52501 and then S5250. An own
// code is looked up after its operator is dropped, so ZK1+ finds K21.00, which loses its dot in
// turn and gives K2100.
const CodeCase kCodes[] = {
    {"plus_dropped_dot_removed", "J20.9+", 0, "J209", true},
    {"plain_code", " J20.9 ", 0, "J209", false},
    {"star_dropped", "A01.23*", 0, "A0123", true},
    {"minus_dropped", "M54.56-", 0, "M5456", true},
    {"cut_to_five", "S52.501", 0, "S5250", false},
    {"own_code_replaced_under_rule_3", "ZK1+", 3, "K2100", true},
    {"own_code_unknown_kept", "ZX9", 3, "ZX9", false},
    {"no_look_up_under_rule_2", "ZK1", 2, "ZK1", false},
};

class DiagnosisCodes : public ::testing::TestWithParam<CodeCase>
{
};

TEST_P(DiagnosisCodes, AreNormalised)
{
    const CodeCase &c = GetParam();
    Edi060Settings s;
    s.Dis_KwaRule_I = c.rule;
    // Knows one own code and returns an empty string for the rest, upon which the code itself is
    // kept.
    s.ownDiseaseCode = [](const QString &own) { return own == QLatin1String("ZK1") ? QStringLiteral("K21.00") : QString(); };
    const DiagnosisCode code = diagnosisCode(QLatin1String(c.code_t), s);
    EXPECT_EQ(code.code, QLatin1String(c.code));
    EXPECT_EQ(code.operatorDropped, c.dropped);
}

INSTANTIATE_TEST_SUITE_P(Edi060, DiagnosisCodes, ::testing::ValuesIn(kCodes), orvtest::caseName);

TEST(Departments, OwnDepartmentOptionThenDiagnosisDepartmentThenVisit)
{
    struct Row {
        short kwa, diskwa;
        bool bon;
        short expected;
    };
    // With the option on, the visit's department is used as it is. Otherwise the diagnosis
    // department wins unless it is 0, and a 26 is written as 55; the last row shows that the
    // option leaves that step out.
    const Row rows[] = {{1, 4, false, 4}, {1, 0, false, 1}, {1, 4, true, 1}, {1, 26, false, 55}, {49, 26, true, 49}};
    for (const Row &r : rows) {
        Edi060Diagnosis d;
        d.kwa_i = r.kwa;
        d.diskwa_i = r.diskwa;
        EXPECT_EQ(department(d, r.bon), r.expected) << r.kwa << "/" << r.diskwa << "/" << r.bon;
    }
}

// The days are those with a visit, and position is the place of the diagnosis in the statement,
// counted from 1.
struct StartCase {
    const char *name;
    short ipwe;
    const char *week;
    std::initializer_list<int> days;
    const char *disymd;
    int position;
    const char *expected;
};

// Outpatient: the first visit is the smallest day, so {9, 5} gives the 5th. In a monthly claim a
// date after it survives from position 2 on, while an earlier date is moved to it. A weekly claim
// without visits yields just the six characters of the month. Inpatient: position 1 takes the
// claim start, and a later position keeps its date if it lies within the stay, the last day
// included.
const StartCase kStarts[] = {
    {"weekly_outpatient_takes_first_visit", 1, "2", {9, 5}, "20050801", 2, "20050805"},
    {"monthly_earlier_diagnosis_takes_first_visit", 1, "0", {5}, "20050701", 2, "20050805"},
    {"monthly_first_position_later_date_takes_first_visit", 1, "0", {5}, "20050810", 1, "20050805"},
    {"monthly_later_position_keeps_its_date", 1, "0", {5}, "20050810", 2, "20050810"},
    {"monthly_first_position_same_day", 1, "0", {5}, "20050805", 1, "20050805"},
    {"monthly_without_visit_keeps_its_date", 1, "0", {}, "20050810", 1, "20050810"},
    {"weekly_without_visit_is_the_month", 1, "2", {}, "20050810", 1, "200508"},
    {"inpatient_first_position_claim_start", 2, "0", {}, "20050720", 1, "20050803"},
    {"inpatient_later_inside_the_stay", 2, "0", {}, "20050820", 2, "20050820"},
    {"inpatient_later_on_the_last_day", 2, "0", {}, "20050825", 2, "20050825"},
    {"inpatient_later_outside_the_stay", 2, "0", {}, "20050826", 3, "20050803"},
};

class StartDates : public ::testing::TestWithParam<StartCase>
{
};

TEST_P(StartDates, FollowCareSettingAndClaimWeek)
{
    const StartCase &c = GetParam();
    Class_W_Rec_Ask_Head h;
    h.IpWe_I = c.ipwe;
    h.AskStartYMD_T = QStringLiteral("20050803");
    h.AskEndYMD_T = QStringLiteral("20050825");
    // A value in the field of a day is what marks it as a visit.
    for (int d : c.days)
        h.setNeWon_I(d, 1);
    Edi060Diagnosis row;
    row.disymd_t = QLatin1String(c.disymd);
    EXPECT_EQ(startDate(h, QStringLiteral("200508"), QLatin1String(c.week), row, c.position), QLatin1String(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Edi060, StartDates, ::testing::ValuesIn(kStarts), orvtest::caseName);

// The option and the two shares of the statement decide whether the rows are split; the share of a
// row decides which half it is in.
struct SplitCase {
    const char *name;
    bool option;
    short yulyek1, yulyek2;
    std::initializer_list<std::pair<const char *, short>> rows; // code, yulyek_i
    const char *written;                                        // one character per row
    std::initializer_list<int> positions;
};

// Unsplit, a repeated code keeps its first position and is not written again, and a thirteenth
// distinct code gets position 0. Codes are compared as stored, so J20.9+ and J20.9 are two. A
// split needs the option, YulYek1_I 2 and rows of both share 0 and share 1. YulYek2_I 1 then
// writes share 0 and 2 writes share 1; share 2 is written in neither half, and a repeated code
// within the half is written twice.
const SplitCase kSplits[] = {
    {"repeated_code_written_once", false, 0, 0, {{"J209", 0}, {"K210", 0}, {"J209", 0}}, "110", {1, 2, 1}},
    {"stored_operator_makes_another_code", false, 0, 0, {{"J20.9+", 0}, {"J20.9", 0}}, "11", {1, 2}},
    {"thirteenth_code_not_written",
     false,
     0,
     0,
     {{"A1", 0}, {"A2", 0}, {"A3", 0}, {"A4", 0}, {"A5", 0}, {"A6", 0}, {"A7", 0}, {"A8", 0}, {"A9", 0},
      {"A10", 0}, {"A11", 0}, {"A12", 0}, {"A13", 0}, {"A1", 0}},
     "11111111111100",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 1}},
    {"split_first_half_writes_share_zero", true, 2, 1, {{"A1", 0}, {"A2", 1}, {"A1", 0}, {"A3", 2}}, "1010", {1, 2, 1, 3}},
    {"split_second_half_writes_share_one", true, 2, 2, {{"A1", 0}, {"A2", 1}, {"A2", 1}, {"A3", 2}}, "0110", {1, 2, 2, 3}},
    {"split_needs_the_option", false, 2, 1, {{"A1", 0}, {"A2", 1}}, "11", {1, 2}},
    {"split_needs_statement_share_two", true, 1, 1, {{"A1", 0}, {"A2", 1}}, "11", {1, 2}},
    {"split_needs_both_kinds_of_rows", true, 2, 1, {{"A1", 1}, {"A2", 1}}, "11", {1, 2}},
};

class DiagnosisChoices : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(DiagnosisChoices, TwelveDistinctStoredCodesOrTheSplitHalf)
{
    const SplitCase &c = GetParam();
    Class_W_Rec_Ask_Head h;
    h.YulYek1_I = c.yulyek1;
    h.YulYek2_I = c.yulyek2;
    QList<Edi060Diagnosis> rows;
    for (const auto &[code, share] : c.rows) {
        Edi060Diagnosis d;
        d.code_t = QLatin1String(code);
        d.yulyek_i = share;
        rows << d;
    }
    const QList<DiagnosisChoice> got = chooseDiagnoses(rows, h, c.option);
    QString written;
    QList<int> positions;
    for (const DiagnosisChoice &ch : got) {
        // One digit per row, so "1010" means that the first and third rows are written.
        written += ch.written ? u'1' : u'0';
        positions << ch.position;
    }
    EXPECT_EQ(written, QLatin1String(c.written));
    EXPECT_EQ(positions, QList<int>(c.positions));
}

INSTANTIATE_TEST_SUITE_P(Edi060, DiagnosisChoices, ::testing::ValuesIn(kSplits), orvtest::caseName);

struct MemoCase {
    const char *name;
    const char *code, *memo1, *memo2, *memo3;
    const char *text;
};

// JS001 cuts the first memo to 13 bytes and pads the second to 6, so 800101-1234567 and 12345 give
// "800101-123456/12345 /". JS010 drops the slash when the second memo is empty, whereas JT005
// keeps it and fills the first to two digits: 3 becomes "03/". A missing memo that a code needs
// makes the whole text empty, and a memo of blanks counts as missing.
const MemoCase kLineMemos[] = {
    {"js001_all_three", "JS001", "800101-1234567", "12345", "김마취", "800101-123456/12345 /김마취"},
    {"js001_needs_memo3", "JS001", "8001011234567", "12345", "", ""},
    {"js010_both", "JS010", "ABCDE", "20050801X", "", "ABCD/20050801"},
    {"js010_memo2_alone", "JS010", "", "2005", "", "/2005"},
    {"js010_memo1_alone", "JS010", "AB", "", "", "AB"},
    {"js006_range", "JS006", "12345678", "20050801", "", "12345678/20050801"},
    {"js005_needs_memo2", "JS005", "12345678", " ", "", ""},
    {"jt003_like_the_range", "JT003", "AB", "CD", "", "AB      /CD"},
    {"jt004", "JT004", "123", "45678", "", "12/4567"},
    {"jt005_both", "JT005", "3", "12", "", "03/12"},
    {"jt005_memo2_empty", "JT005", "3", "", "", "03/"},
    {"jt005_memo1_empty", "JT005", "", "12", "", ""},
    {"js009_two_memos", "JS009", "A", "B", "C", "AB"},
    {"other_code_all_three", "JX123", "A", "B", "C", "ABC"},
    {"other_code_empty", "JX123", " ", "", "", ""},
    {"korean_cut_inside_a_character", "JT004", "가나", "다라마", "", "가/다라"},
};

class LineMemos : public ::testing::TestWithParam<MemoCase>
{
};

TEST_P(LineMemos, TextByCode)
{
    const MemoCase &c = GetParam();
    EXPECT_EQ(lineMemoText({u(c.code), u(c.memo1), u(c.memo2), u(c.memo3)}), u(c.text));
}

INSTANTIATE_TEST_SUITE_P(Edi060, LineMemos, ::testing::ValuesIn(kLineMemos), orvtest::caseName);

// The blank keeps the first part at 13 bytes, so the slash stays where a reader of the record
// expects it.
TEST(LineMemos, KoreanCutLeavesABlankInsteadOfHalfACharacter)
{
    // v(13) of seven syllables (14 bytes) keeps six and a blank.
    EXPECT_EQ(lineMemoText({QStringLiteral("JS001"), u("가나다라마바사"), QStringLiteral("12"), QStringLiteral("X")}),
              u("가나다라마바 /12    /X"));
}

TEST(Anaesthesia, QualifyingLines)
{
    struct Row {
        short bun;
        const char *hang, *code;
        bool expected;
    };
    // The first five characters of the code count, so L1215001 qualifies through L1215. The rows
    // test the neighbours L1216, L1220 and L7991, and then a right code with the wrong
    // BunChongGu_I or the wrong item.
    const Row rows[] = {{1, "05", "L1211", true},   {1, "05", "L1215001", true}, {1, "05", "L1216", false},
                        {1, "05", "L1221", true},   {1, "05", "L1225", true},    {1, "05", "L1220", false},
                        {1, "05", "L7990", true},   {1, "05", "L7991", false},   {2, "05", "L1211", false},
                        {1, "06", "L1211", false}};
    for (const Row &r : rows) {
        Class_W_Rec_Ask_Myu line;
        line.BunChongGu_I = r.bun;
        line.CodeY_T = QLatin1String(r.code);
        EXPECT_EQ(isAnaesthesiaLine(ItemCode{QLatin1String(r.hang), QStringLiteral("01")}, line), r.expected)
            << r.bun << r.hang << r.code;
    }
}

// Days under one code are added up: the 5 of the head and the 3 of the memo give MS001 "008", and
// 2 and 4 give MS002 "006". An empty memo adds nothing, and MT004 with a blank gets no entry.
TEST(StatementDetailLists, DaysMergeAndTheHundredEntryLimit)
{
    Class_W_Rec_Ask_Head h;
    h.TooYakNebok_I = 5;
    StatementDetails d;
    d.addHead(h);
    d.addMemosM({{QStringLiteral("MS001"), QStringLiteral("3"), {}, {}},
                 {QStringLiteral("MS002"), QStringLiteral("2"), {}, {}},
                 {QStringLiteral("MS002"), QStringLiteral("4"), {}, {}},
                 {QStringLiteral("MS002"), QStringLiteral(""), {}, {}},
                 {QStringLiteral("MT004"), QStringLiteral(" "), {}, {}}});
    ASSERT_EQ(d.statementDetails().size(), 2);
    EXPECT_EQ(d.statementDetails().at(0).code, QLatin1String("MS001"));
    EXPECT_EQ(d.statementDetails().at(0).text, QLatin1String("008"));
    EXPECT_EQ(d.statementDetails().at(1).code, QLatin1String("MS002"));
    EXPECT_EQ(d.statementDetails().at(1).text, QLatin1String("006"));

    QStringList many;
    for (int i = 0; i < 120; ++i)
        many << QStringLiteral("memo %1").arg(i);
    d.addMemoLines(many);
    // The two entries above leave room for 98 of the 120 lines, so the last one kept is number 97,
    // counted from 0. The rest are dropped without an error.
    ASSERT_EQ(d.statementDetails().size(), StatementDetails::kMaxEntries);
    EXPECT_EQ(d.statementDetails().last().text, QLatin1String("memo 97"));
}

// A detail that belongs to a claim line is held back while no line has been added, and a NUL
// inside a memo is taken out before the record is laid out.
TEST(StatementDetailLists, RecordsDropNulAndLineDetailsStillAtLineZero)
{
    StatementDetails d;
    Class_W_Rec_Ask_Head h;
    h.MaChiDrName_T = QStringLiteral("K");
    h.MaChiDrJuMinNo_T = QStringLiteral("1");
    h.MaChiDrJunMoonYe_T = QStringLiteral("2");
    d.addHead(h);
    d.addMemoLines({QStringLiteral("A") + QChar(u'\0') + QStringLiteral("B")});
    const QList<QByteArray> records = d.records(QByteArray(16, 'p'));
    ASSERT_EQ(records.size(), 1) << "the specialist without a line is not written";
    EXPECT_EQ(records.at(0).size(), 726);
    // Behind the 16 bytes of the given prefix come a five-byte field, the code MX999 and the text,
    // in which A and B have closed up over the removed NUL.
    EXPECT_EQ(records.at(0).mid(16, 13), QByteArray("1    MX999AB "));
    EXPECT_EQ(records.at(0).indexOf('\0'), -1);
}

TEST(UnmappedLines, GetNoRecordAndAreNamedWithTheirStatement)
{
    Edi060Run run;
    run.ym = QStringLiteral("200508");
    run.week = QStringLiteral("0");
    run.fileType = 2;
    Edi060Statement st;
    st.serial = 1;
    st.head.ChartNo_T = QStringLiteral("0000123");
    st.head.MyuNo_L = 17;
    // 03/05 and 10/05 have no place in the map and are reported; MO gets no record either but is
    // not reported, as it is no billing item.
    for (const auto &[hang, mok] : {std::pair{"03", "05"}, {"MO", ""}, {"01", "01"}, {"10", "05"}}) {
        Edi060Line l;
        l.line.Hang_T = QLatin1String(hang);
        l.line.Mok_T = QLatin1String(mok);
        st.lines << l;
    }
    QList<UnmappedLine> unmapped;
    const QList<QByteArray> records = statementRecords(run, st, &unmapped);
    ASSERT_EQ(records.size(), 2) << "the A record and the one mapped line";
    // The number after 0101 is 1 although the line is the third of the statement.
    EXPECT_EQ(records.at(1).mid(16, 8), QByteArray("0101   1"));
    ASSERT_EQ(unmapped.size(), 2);
    EXPECT_EQ(unmapped.at(0).chartNo, QLatin1String("0000123"));
    EXPECT_EQ(unmapped.at(0).myuNo, 17);
    EXPECT_EQ(unmapped.at(0).hang + u'/' + unmapped.at(0).mok, QLatin1String("03/05"));
    EXPECT_EQ(unmapped.at(1).hang + u'/' + unmapped.at(1).mok, QLatin1String("10/05"));
}

TEST(RecordWidths, EveryRecordHasItsWidth)
{
    Edi060Run run;
    run.ym = QStringLiteral("200508");
    run.week = QStringLiteral("0");
    run.fileType = 2;
    EXPECT_EQ(headerRecord(run, {}).size(), kHeaderBytes);
    Edi060Statement st;
    // This one value is what gives the statement a detail entry, and with it the fifth record.
    st.head.TooYakNebok_I = 1;
    st.diagnoses << Edi060Diagnosis{1, QStringLiteral("A01"), {}, {}, {}, 0, QStringLiteral("20050801"), 0};
    Edi060Line l;
    l.line.Hang_T = QStringLiteral("01");
    l.line.Mok_T = QStringLiteral("01");
    st.lines << l;
    st.prescriptions << Edi060PrescriptionRow{QStringLiteral("20050801"), 1, {}, {}, {}, 1, 1, 0, 1, 1, 1};
    // The third argument may be left out when the unmapped lines are of no interest.
    const QList<QByteArray> records = statementRecords(run, st);
    const std::pair<char, int> widths[] = {{'A', kARecordBytes}, {'B', kBRecordBytes}, {'C', kCRecordBytes},
                                           {'D', kDRecordBytes}, {'E', kERecordBytes}};
    // One part of each kind yields one record each, in the order A to E. The check has to stop the
    // test here, since the loop reads five records by index.
    ASSERT_EQ(records.size(), 5);
    for (int i = 0; i < 5; ++i) {
        // The letter of the record kind is the sixteenth byte, the last of the part that precedes
        // the record's own fields.
        EXPECT_EQ(records.at(i).at(15), widths[i].first);
        EXPECT_EQ(records.at(i).size(), widths[i].second) << widths[i].first;
    }
}

} // namespace
