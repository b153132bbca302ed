/*
 * Builds small claims in memory and compares the bytes that the record functions return with
 * literals worked out by hand. The helper functions at the top make a bare outpatient statement,
 * treatment lines and drug lines; a test adds what it examines, calls statementRecords or
 * coverRecord, and cuts fields out of the result. Offsets given to mid count from 0, so they are
 * one less than the byte positions named in comments. Case tables drive the category, chaining,
 * claim kind, cover and reduction tests, while the longer field checks are written out singly. The
 * shared claim is constant, so a test that varies it changes a copy.
 */
#include "app/text/cp949.h"
#include "claimfiles/edi040/edi040records.h"
#include "support/cases.h"

#include <gtest/gtest.h>

using namespace orv::claimfiles::edi040;
using orvtest::u;

namespace edi040records {

// The category table of statement lines.
struct CategoryCase {
    const char *name;
    const char *hang;
    const char *mok;
    // 0 stands for no category. It is shared by memo lines and by pairs outside the table, so the
    // outside flag is needed to tell the two apart.
    int category;
    const char *written; // 항 and 목 as written, "" for none
    bool outside;
};

// The written pair is not a plain copy of the input. 01/07 falls into the catch-all of its item
// and is written 0103, 02/05 becomes 0299, and 08/01 and 08/02 share 0801, which moves 08/03 down
// to 0802. The last row shows that blanks around either code must not affect the lookup.
const CategoryCase kCategories[] = {
    {"consultation_first", "01", "01", 1, "0101", false},
    {"consultation_other", "01", "07", 3, "0103", false},
    {"admission_any_other", "02", "05", 8, "0299", false},
    {"admission_04", "02", "04", 7, "0204", false},
    {"drug_03", "03", "03", 11, "0303", false},
    {"drug_outside", "03", "04", 0, "", true},
    {"injection_any", "04", "09", 12, "0401", false},
    {"item_07_any", "07", "", 15, "0701", false},
    {"surgery_02_with_01", "08", "02", 16, "0801", false},
    {"surgery_03", "08", "03", 17, "0802", false},
    {"surgery_04", "08", "04", 18, "0803", false},
    {"surgery_outside", "08", "05", 0, "", true},
    {"test_05", "09", "05", 20, "0902", false},
    {"test_outside", "09", "06", 0, "", true},
    {"radiology_02", "10", "02", 22, "1002", false},
    {"radiology_outside", "10", "03", 0, "", true},
    {"ct_item", "C.", "07", 23, "C01", false},
    {"memo_line", "MO", "", 0, "", false},
    {"blank_padded", " 02 ", "01 ", 4, "0201", false},
};

class Categories : public ::testing::TestWithParam<CategoryCase>
{
};

TEST_P(Categories, PutEachLineUnderItsItem)
{
    const CategoryCase &c = GetParam();
    const LineCategory got = categoryOf(QLatin1String(c.hang), QLatin1String(c.mok));
    EXPECT_EQ(got.category, c.category);
    // Both parts are compared as one joined string, so an expected value of "" requires both to be
    // empty.
    EXPECT_EQ(got.hang + got.mok, QLatin1String(c.written));
    EXPECT_EQ(got.outside, c.outside);
}

INSTANTIATE_TEST_SUITE_P(Lines, Categories, ::testing::ValuesIn(kCategories), orvtest::caseName);

// A statement fixture.
Class_W_Rec_Ask_Myu line(const char *hang, const char *mok, short i2, float price, const char *code = "AA157")
{
    Class_W_Rec_Ask_Myu l;
    l.Hang_T = QLatin1String(hang);
    l.Mok_T = QLatin1String(mok);
    l.I_II_I = i2;
    // Both price fields take the same figure, which agrees with one dose for one day: a price of
    // 1000 is written as unit price 000010000, with one decimal, and as amount 00001000.
    l.Price_S = price;
    l.DanGa_S = price;
    l.DosAsk_S = 1;
    l.Day_S = 1;
    l.BunChongGu_I = 1;
    l.CodeY_T = QLatin1String(code);
    return l;
}

// The date and number together identify the prescription, so drugs sharing both belong to one:
// 20050803 and 1 are written as 2005080300001. The defaults of one unit three times a day come out
// as 0000100 and 03.
Edi040ChartLine drug(const char *ymd, int number, float days, const char *code = "641600120")
{
    Edi040ChartLine c;
    c.visitYmd = QLatin1String(ymd);
    c.Number_PS_I = number;
    c.Ps_I = 1;
    c.BunChongGu_I = 3;
    // Both code fields start out equal. The test of "*" lines sets them apart, with the asterisk
    // in the first one alone.
    c.Code_T = QLatin1String(code);
    c.CodeY_T = QLatin1String(code);
    c.PS_TuYak_S = 1;
    c.PS_HeSu_S = 3;
    c.Day_S = days;
    return c;
}

Edi040Statement outpatient()
{
    Edi040Statement s;
    // This value and the next mark the statement as outpatient; the inpatient test replaces both,
    // along with the claim period.
    s.head.AskSw_I = 21;
    s.head.IpWe_I = 1;
    s.head.ChartNo_T = QStringLiteral("C1");
    s.head.MyuNo_L = 7;
    s.head.AskStartYMD_T = QStringLiteral("20050801");
    s.head.AskEndYMD_T = QStringLiteral("20050831");
    return s;
}

// The values are the claim month, its number within the month, claim kind 0 (general), file kind 2
// (insurance outpatient) and the date written on the cover. Month and number form the claim number
// 2005080003 seen in the records, and 05080003 in the file name.
const Edi040Claim kClaim{QStringLiteral("200508"), 3, 0, 2, QStringLiteral("20050910")};

Edi040Settings settings()
{
    Edi040Settings s;
    s.NumberYouYang_T = QStringLiteral("12345678");
    return s;
}

// Each record as kind, extension and next: "G1>2", "T2>3", "P4>999", "M5>999".
QStringList chain(const QList<QByteArray> &records)
{
    QStringList out;
    for (const QByteArray &r : records) {
        // A record that matches no known length and marker stays "?", so the chain comparison
        // fails with a readable text that shows which record is odd.
        QString kind = QStringLiteral("?");
        // The length is tested first and the marker in byte 30 second: blank for treatment lines,
        // "+" for prescriptions, "*" for memos. The general record is known by its length alone.
        if (r.size() == kGeneralBytes)
            kind = QStringLiteral("G");
        else if (r.size() == kTreatmentBytes)
            kind = r.at(29) == ' ' ? QStringLiteral("T") : QStringLiteral("?");
        else if (r.size() == kPrescriptionBytes && r.at(29) == '+')
            kind = QStringLiteral("P");
        else if (r.size() == kMemoBytes && r.at(29) == '*')
            kind = QStringLiteral("M");
        // The extension number sits in bytes 24 to 26 and the successor's number in the last three
        // bytes. toInt drops leading zeros, so 002 shows as 2, and a blank or unreadable number
        // shows as 0.
        out << kind + QString::number(r.mid(23, 3).toInt()) + QLatin1Char('>') + QString::number(r.right(3).toInt());
    }
    return out;
}

struct ChainCase {
    const char *name;
    int linesFirst;   // lines in category 1 (01/01)
    int linesSecond;  // lines in category 12 (04/..)
    int prescriptions;
    int memos;        // "MO" lines
    const char *chain;
};

// A treatment record holds nine groups, and a category uses one for its subtotal besides one per
// line. Ten lines in each of two categories need 11 + 11 = 22 groups, hence three records; 4 and 3
// lines need 5 + 4 = 9 and fit in one; 4 and 4 need 10 and spill over. Without treatment lines
// there is no treatment record, and the general record points straight to the prescription or
// memo.
const ChainCase kChains[] = {
    {"twenty_lines_in_two_categories", 10, 10, 0, 0, "G1>2 T2>3 T3>4 T4>999"},
    {"twenty_lines_then_a_prescription", 10, 10, 1, 0, "G1>2 T2>3 T3>4 T4>5 P5>999"},
    {"twenty_lines_then_a_memo", 10, 10, 0, 1, "G1>2 T2>3 T3>4 T4>5 M5>999"},
    {"twenty_lines_then_both", 10, 10, 2, 1, "G1>2 T2>3 T3>4 T4>5 P5>6 P6>7 M7>999"},
    {"nine_groups_fill_one_record", 4, 3, 0, 0, "G1>2 T2>999"},
    {"ten_groups_need_a_second", 4, 4, 0, 0, "G1>2 T2>3 T3>999"},
    {"no_lines_then_prescriptions_start_at_two", 0, 0, 2, 0, "G1>2 P2>3 P3>999"},
    {"no_lines_memo_only", 0, 0, 0, 1, "G1>2 M2>999"},
};

class Chains : public ::testing::TestWithParam<ChainCase>
{
};

// A statement's records chain by extension numbers from 1; the last names 999.
TEST_P(Chains, RecordsNameTheirSuccessor)
{
    const ChainCase &c = GetParam();
    Edi040Statement s = outpatient();
    // 01/01 falls in category 1, and the 04/05 lines below fall in category 12, so two subtotals
    // are written when both counts are above zero.
    for (int i = 0; i < c.linesFirst; ++i)
        s.lines << line("01", "01", 1, 1000);
    for (int i = 0; i < c.linesSecond; ++i)
        s.lines << line("04", "05", 2, 500);
    for (int i = 0; i < c.memos; ++i) {
        Class_W_Rec_Ask_Myu m;
        m.Hang_T = QStringLiteral("MO");
        m.Nm_T = QStringLiteral("memo");
        s.lines << m;
    }
    // The drug lines are identical and belong to the same prescription, yet a record is expected
    // for each of them: lines are neither merged nor packed together.
    for (int i = 0; i < c.prescriptions; ++i)
        s.chartLines << drug("20050803", 1, 3);
    const Edi040Built built = statementRecords(kClaim, settings(), 1, s);
    EXPECT_EQ(chain(built.records).join(u' '), QLatin1String(c.chain));
}

INSTANTIATE_TEST_SUITE_P(Statements, Chains, ::testing::ValuesIn(kChains), orvtest::caseName);

// The statement before does not change the numbers of the next: each
// statement counts its records from 1.
TEST(Edi040Records, EveryStatementCountsItsExtensionsFromOne)
{
    Edi040Statement first = outpatient();
    // Twelve lines and one subtotal make 13 groups, enough for a second treatment record, so the
    // first statement ends at extension 3. A counter carried over from it would show in the chain
    // of the next.
    for (int i = 0; i < 12; ++i)
        first.lines << line("01", "01", 1, 1000);
    Edi040Statement second = outpatient();
    second.chartLines << drug("20050803", 1, 3);
    EXPECT_EQ(chain(statementRecords(kClaim, settings(), 1, first).records).join(u' '),
              QStringLiteral("G1>2 T2>3 T3>999"));
    const QList<QByteArray> records = statementRecords(kClaim, settings(), 2, second).records;
    EXPECT_EQ(chain(records).join(u' '), QStringLiteral("G1>2 P2>999"));
    // The serial comes from the third argument, 2 here, and is written in bytes 19 to 23, separate
    // from the extension number that follows it.
    EXPECT_EQ(records.at(1).mid(18, 5), QByteArray("00002")) << "the statement's serial";
}

// Subtotal groups and line groups of a treatment-line record.
TEST(Edi040Records, SubtotalThenLinesAndCategoriesUnderOneWonAreLeftOut)
{
    Edi040Statement s = outpatient();
    // The lines are given out of category order on purpose: 04/01 comes first but must be written
    // after both 01/01 lines, which are themselves split by other entries.
    s.lines << line("04", "01", 2, 300, "KK010") << line("01", "01", 1, 1000, "AA157000")
            << line("02", "01", 1, 0.4f) // under 1 in both amounts
            << line("03", "09", 1, 777)  // outside the table
            << line("01", "01", 2, 250);
    const Edi040Built built = statementRecords(kClaim, settings(), 1, s);
    ASSERT_EQ(built.records.size(), 2);
    const QByteArray t = built.records.at(1);
    // Groups are numbered from 1, follow a 35-byte head and take 262 bytes each, so group 2 starts
    // at offset 297. Nine of them end at offset 2393, where the claim number begins.
    const auto group = [&t](int k) { return t.mid(35 + 262 * (k - 1), 262); };
    // Category 1: amount I 1000, amount II 250, then its two lines by row.
    EXPECT_EQ(group(1).left(53), QByteArray("01010") + QByteArray(13, ' ') + "000001000" + QByteArray(10, ' ')
                                     + "00000250" + QByteArray(8, ' '));
    EXPECT_EQ(group(2).left(17), QByteArray("01011AA157       ")) << "an 8-character code ending 000 cut to 5";
    // In order: amount I, unit price 1000 with one decimal, dose 1.00, one day and the amount
    // 1000.
    EXPECT_EQ(group(2).mid(17, 28), QByteArray("1") + "000010000" + "0000100" + "001" + "00001000");
    EXPECT_EQ(group(3).left(17), QByteArray("01011AA157       "));
    // The second line has the default code, which reads the same as the shortened one, so the
    // amount mark 2 is what identifies it.
    EXPECT_EQ(group(3).mid(17, 1), QByteArray("2"));
    // Category 12 after it; nothing of category 4 nor of 03/09.
    EXPECT_EQ(group(4).left(5), QByteArray("04010"));
    EXPECT_EQ(group(5).left(10), QByteArray("04011KK010"));
    EXPECT_EQ(group(6).left(5), QByteArray(5, ' '));
    EXPECT_EQ(t.mid(2393, 10), QByteArray("2005080003"));
    // A line outside the table is handed back to the caller instead of being written. The line
    // under 1 is dropped without being reported here, as its pair is in the table.
    ASSERT_EQ(built.outside.size(), 1);
    EXPECT_EQ(built.outside.first().hang + built.outside.first().mok, QStringLiteral("0309"));
    EXPECT_EQ(built.consultation, 1250) << "the consultations of categories 1 and 2";
}

// Two prescriptions of 5 and 3 days: each line carries its prescription's
// days and its own number within it; "*" lines become memo lines.
TEST(Edi040Records, PrescriptionsCarryTheirOwnDaysAndLineNumbers)
{
    Edi040Statement s = outpatient();
    // The asterisk at the end of the code sends this drug to the memo record, so it takes no
    // prescription record although it shares date and number with the two before it.
    Edi040ChartLine fullPay = drug("20050803", 1, 2, "J1234*");
    fullPay.Nm_T = QStringLiteral("Drug");
    fullPay.CodeY_T = QStringLiteral("J1234");
    // The first prescription has three chart lines, of which two become records; the second has
    // one. That gives three prescription records and a memo behind the general record.
    s.chartLines << drug("20050803", 1, 5) << drug("20050803", 1, 2, "A1") << fullPay << drug("20050810", 2, 3, "B1");
    const QList<QByteArray> r = statementRecords(kClaim, settings(), 1, s).records;
    ASSERT_EQ(chain(r).join(u' '), QStringLiteral("G1>2 P2>3 P3>4 P4>5 M5>999"));
    struct Expected {
        const char *issue;
        const char *days;
        const char *lineNo;
        const char *code;
        const char *tail; // 1회투약량, 1일투여횟수, 총투약일수
    };
    // The second row tells the two day counts apart: the drug is taken for 2 days, but its record
    // still carries the 005 of the prescription. Line numbers start again at 001 with the next
    // prescription. The adjacent literals of the last column join into one 12-byte text.
    const Expected want[] = {{"2005080300001", "005", "001", "641600120", "0000100" "03" "005"},
                             {"2005080300001", "005", "002", "A1       ", "0000100" "03" "002"},
                             {"2005081000002", "003", "001", "B1       ", "0000100" "03" "003"}};
    for (int i = 0; i < 3; ++i) {
        // Record 0 is the general record, so prescriptions start at index 1.
        const QByteArray &p = r.at(i + 1);
        SCOPED_TRACE(i);
        EXPECT_EQ(p.mid(35, 13), QByteArray(want[i].issue));
        EXPECT_EQ(p.mid(48, 3), QByteArray(want[i].days));
        EXPECT_EQ(p.mid(51, 2), QByteArray("00"));
        EXPECT_EQ(p.mid(53, 3), QByteArray(want[i].lineNo));
        EXPECT_EQ(p.mid(56, 1), QByteArray("3"));
        EXPECT_EQ(p.mid(57, 9), QByteArray(want[i].code));
        EXPECT_EQ(p.mid(66, 12), QByteArray(want[i].tail));
    }
    // The memo gives the code without its asterisk, then one unit, 3 times a day, 2 days, and the
    // prescription's date and number.
    EXPECT_EQ(r.at(4).mid(35, 70).trimmed(), QByteArray("F, (J1234)Drug, 1, 3, 2(20050803-00001)"));
}

// Memo lines in order: radiologist, diagnosis names, visit notes, "MO"
// lines; only the first 25 reach the record, each cut to 70 bytes.
TEST(Edi040Records, TheMemoRecordHoldsTheFirstTwentyFiveLines)
{
    Edi040Statement s = outpatient();
    s.head.XrayDrName_T = u("김영상");
    // This number is not part of the memo line; the one set next is what appears in front of the
    // name.
    s.head.XrayDrMunHer_T = QStringLiteral("123");
    s.head.XRayDrJunMoonYe_T = QStringLiteral("45");
    s.head.XRayDrJuMinNo_T = QStringLiteral("7001011234567");
    Edi040Diagnosis d;
    d.code_t = QStringLiteral("J20.9+");
    d.nmk_t = u(" 급성 기관지염 ");
    s.diagnoses << d;
    // 69 single-byte letters and one two-byte character make 71 bytes, one more than a memo line
    // holds.
    const QString long71 = QString(69, u'a') + u("가");
    s.defDays << long71;
    // Radiologist, diagnosis and visit note take the first three places, so numbering from 4 makes
    // each text match its place. Running to 30 offers five lines more than fit.
    for (int i = 4; i <= 30; ++i) {
        Class_W_Rec_Ask_Myu m;
        m.Hang_T = QStringLiteral("MO");
        m.Nm_T = QStringLiteral("line %1").arg(i);
        s.lines << m;
    }
    const QList<QByteArray> r = statementRecords(kClaim, settings(), 1, s).records;
    ASSERT_EQ(chain(r).join(u' '), QStringLiteral("G1>2 M2>999"));
    const QByteArray &m = r.at(1);
    const auto memo = [&m](int j) { return orv::app::Cp949::decode(m.mid(35 + 70 * (j - 1), 70)); };
    EXPECT_EQ(memo(1).trimmed(), u("방사선전문의(45-김영상-7001011234567)"));
    EXPECT_EQ(memo(2).trimmed(), u("급성 기관지염"));
    EXPECT_EQ(memo(3), QString(69, u'a') + QLatin1Char(' ')) << "the two-byte character that would cross 70 bytes";
    EXPECT_EQ(memo(4).trimmed(), QStringLiteral("line 4"));
    EXPECT_EQ(memo(25).trimmed(), QStringLiteral("line 25"));
    EXPECT_EQ(m.mid(1785, 8), QByteArray(8, ' '));
    EXPECT_EQ(r.at(0).mid(97, 5), QByteArray("J209 ")) << "operator and dot removed";
}

// The general record's claim fields by claim kind.
struct KindCase {
    const char *name;
    short kind;
    const char *prefix;
    const char *kindCode;  // 청구구분코드, byte 1098
    const char *earlier;   // 접수번호, 명세서일련번호, 사유코드: bytes 1099-1112
};

// An omitted claim has its own file name prefix but is otherwise written like a general one: blank
// kind code, zeros for the earlier claim's numbers and blanks for the reason.
const KindCase kKinds[] = {
    {"general", 0, "", " ", "0000000" "00000" "  "},
    {"supplementary", 1, "RE", "1", "0012345" "00042" "A1"},
    {"additional", 2, "AD", "2", "0012345" "00042" "A1"},
    {"omitted", 3, "DR", " ", "0000000" "00000" "  "},
};

class ClaimKinds : public ::testing::TestWithParam<KindCase>
{
};

TEST_P(ClaimKinds, NameTheEarlierClaimOnlyForSupplementaryAndAdditional)
{
    const KindCase &c = GetParam();
    Edi040Statement s = outpatient();
    // The earlier claim is filled in for every kind, so the zeros expected for general and omitted
    // claims must come from the kind and not from missing input. Where it is written, 12345 is
    // filled to seven digits and 42 to five.
    s.head.OldjubSuNo_T = QStringLiteral("12345");
    s.head.OldMyuNo_L = 42;
    s.head.SaYouCode_T = QStringLiteral("A1");
    Edi040Claim claim = kClaim;
    claim.kind = c.kind;
    const QByteArray g = statementRecords(claim, settings(), 1, s).records.at(0);
    EXPECT_EQ(g.mid(1097, 1), QByteArray(c.kindCode));
    EXPECT_EQ(g.mid(1098, 14), QByteArray(c.earlier));
    // H021 marks an outpatient statement, where the inpatient test expects H020; the claim number
    // 2005080003 follows it.
    EXPECT_EQ(g.mid(1058, 14), QByteArray("H0212005080003"));
    EXPECT_EQ(g.right(3), QByteArray("002"));
    const QByteArray cover = coverRecord(claim, settings(), {}, nullptr);
    EXPECT_EQ(cover.mid(19, 1), QByteArray(c.kindCode));
    EXPECT_EQ(fileName(claim), QLatin1String(c.prefix) + QStringLiteral("05080003.B02"));
}

INSTANTIATE_TEST_SUITE_P(Claims, ClaimKinds, ::testing::ValuesIn(kKinds), orvtest::caseName);

// Visit days and the start dates of the diagnoses.
TEST(Edi040Records, OutpatientVisitDaysAndStartDates)
{
    Edi040Statement s = outpatient();
    // The first argument is the day of the month, so the visits fall on the 3rd and the 17th. The
    // first of them bounds the start dates below.
    s.head.setNeWon_I(3, 9);
    s.head.setNeWon_I(17, 9);
    // Own dates after, before, and after the first visit; the fourth entry repeats the code of the
    // first and must not produce a group.
    const char *dates[] = {"20050820", "20050720", "20050810", "20050803"};
    const char *codes[] = {"A01", "B02", "C03", "A01"};
    for (int i = 0; i < 4; ++i) {
        Edi040Diagnosis d;
        d.code_t = QLatin1String(codes[i]);
        d.disymd_t = QLatin1String(dates[i]);
        d.kwa_i = 1;
        d.diskwa_i = short(i == 1 ? 26 : 0); // a dental diagnosis
        // The third diagnosis alone is flagged, which changes its result digit from 5 to 1.
        d.kulga_i = short(i == 2 ? 1 : 0);
        s.diagnoses << d;
    }
    const QByteArray g = statementRecords(kClaim, settings(), 1, s).records.at(0);
    const auto group = [&g](int n) { return g.mid(97 + 26 * (n - 1), 26); };
    const auto written = [](const char *code, const char *kwa, const char *date, const char *result) {
        // One group of 26 bytes: code 11, surgery mark 1, department 2, start date 8, a blank, the
        // constant 32, and the result 1.
        return QByteArray(code).leftJustified(11, ' ') + "0" + kwa + date + " " + "32" + result;
    };
    EXPECT_EQ(group(1), written("A01", "01", "20050803", "5")) << "the first visit day, not its own date";
    EXPECT_EQ(group(2), written("B02", "55", "20050803", "5")) << "dental department 55; dated before the first visit";
    // A later diagnosis keeps its own date when it is not before the first visit, here the 10th
    // against the 3rd.
    EXPECT_EQ(group(3), written("C03", "01", "20050810", "1")) << "a repeated code is passed over";
    // An unused group is not blank throughout: its number fields are filled with zeros, its text
    // fields with blanks.
    EXPECT_EQ(group(4), QByteArray(11, ' ') + "000" + QByteArray(9, ' ') + "000");
    // One byte per day of the month, so day 3 is index 2 and day 17 is index 16; days without a
    // visit stay 0.
    QByteArray days(31, '0');
    days[2] = '9';
    days[16] = '9';
    EXPECT_EQ(g.mid(899, 31), days);
}

TEST(Edi040Records, InpatientStartDatesAndNoVisitDays)
{
    Edi040Statement s = outpatient();
    s.head.AskSw_I = 12;
    s.head.IpWe_I = 2;
    s.head.AskStartYMD_T = QStringLiteral("20050805");
    s.head.AskEndYMD_T = QStringLiteral("20050820");
    // A visit day is marked although the statement is inpatient, so the blank day field expected
    // below shows that the mark is ignored.
    s.head.setNeWon_I(5, 9);
    const char *dates[] = {"20050810", "20050801", "20050812"};
    for (int i = 0; i < 3; ++i) {
        Edi040Diagnosis d;
        d.code_t = QStringLiteral("K%1").arg(i);
        d.disymd_t = QLatin1String(dates[i]);
        // Surgery is flagged on the third diagnosis itself; the first gets its mark from the 08/02
        // line, and the second stays at 0.
        d.susul_i = short(i == 2);
        s.diagnoses << d;
    }
    s.lines << line("08", "02", 2, 1000);
    const QByteArray g = statementRecords(kClaim, settings(), 1, s).records.at(0);
    // Each group's 수술여부 and 당월요양개시일.
    const auto mark = [&g](int n) { return g.mid(97 + 26 * (n - 1) + 11, 1) + g.mid(97 + 26 * (n - 1) + 14, 8); };
    EXPECT_EQ(mark(1), QByteArray("920050805")) << "surgery from the 08/02 line; the stay's start";
    EXPECT_EQ(mark(2), QByteArray("020050805")) << "dated before the stay";
    EXPECT_EQ(mark(3), QByteArray("920050812"));
    EXPECT_EQ(g.mid(899, 31), QByteArray(31, ' '));
    EXPECT_EQ(g.mid(1058, 4), QByteArray("H020"));
}

// The cover by statement kind, form 040 and 050.
struct CoverCase {
    const char *name;
    short fileKind;
    short hospitalClass;
    short ediVer;
    const char *head; // from byte 1 to the claim month
};

// The digit after the form code is 1 for inpatient and 2 for outpatient. Hospital class 2 turns
// H0111 into H0112 for aid inpatients, the code that aid outpatients have with class 0. Form 050
// inserts the three digits 031 after its own number.
const CoverCase kCovers[] = {
    {"insurance_inpatient", 1, 0, 0, "0402005080003H01041 1234567811200508"},
    {"insurance_outpatient", 2, 0, 0, "0402005080003H01042 1234567811200508"},
    {"aid_inpatient_clinic", 3, 0, 0, "0402005080003H01111 1234567811200508"},
    {"aid_inpatient_hospital", 3, 2, 0, "0402005080003H01121 1234567811200508"},
    {"aid_outpatient", 4, 0, 0, "0402005080003H01122 1234567811200508"},
    {"form_050", 4, 0, 1, "0500312005080003H01122 1234567811200508"},
};

class Covers : public ::testing::TestWithParam<CoverCase>
{
};

TEST_P(Covers, CarryTheClaimAndItsTotals)
{
    const CoverCase &c = GetParam();
    Edi040Settings s = settings();
    s.HospitalGuBun_I = c.hospitalClass;
    s.EdiVer_I = c.ediVer;
    s.DeHengID_T = QStringLiteral("AB123");
    s.DiskAskName_T = u("홍길동");
    s.DiskMakerName_T = QStringLiteral("Maker");
    s.DiskMakerJumin_T = QStringLiteral("800101-1234567");
    Edi040Claim claim = kClaim;
    claim.fileKind = c.fileKind;
    Edi040Totals t;
    t.count = 2;
    t.Price_Tot_S = 30000;
    t.Price_BuDam_S = 9000;
    t.Price_Chong_S = 21000;
    t.Price_Jang_S = 500;
    const QByteArray cover = coverRecord(claim, s, t, nullptr);
    // The three inserted bytes move the later fields of form 050 by the same amount, so one set of
    // offsets serves both forms.
    const int shift = c.ediVer == 1 ? 3 : 0;
    ASSERT_EQ(cover.size(), c.ediVer == 1 ? kCover050Bytes : kCover040Bytes);
    EXPECT_EQ(cover.left(36 + shift), QByteArray(c.head));
    // A six-digit count and four twelve-digit amounts make 54 bytes, and the cover carries the
    // block twice in a row.
    const QByteArray sums = QByteArray("000002") + "000000030000" + "000000009000" + "000000021000" + "000000000500";
    EXPECT_EQ(cover.mid(36 + shift, 108), sums + sums);
    EXPECT_EQ(cover.mid(144 + shift, 26), QByteArray(26, '0')) << "no figures";
    // The encoded name takes six bytes and is filled to 20 with 14 blanks; the hyphen in the
    // maker's number is removed to fit 13 digits.
    EXPECT_EQ(cover.mid(205 + shift, 63), QByteArray("20050910") + orv::app::Cp949::encode(u("홍길동"))
                                              + QByteArray(14, ' ')
                                              + QByteArray("Maker").leftJustified(20, ' ') + "8001011234567" + "00");
    // The agent code is set for both forms, but form 040 leaves these bytes blank.
    EXPECT_EQ(cover.mid(268 + shift, 5), c.ediVer == 1 ? QByteArray("AB123") : QByteArray(5, ' '));
}

INSTANTIATE_TEST_SUITE_P(Claims, Covers, ::testing::ValuesIn(kCovers), orvtest::caseName);

TEST(Edi040Records, TheFiguresOfAnInsuranceOutpatientClaim)
{
    Edi040Claim claim = kClaim;
    const Edi040Figures figures{QStringLiteral("22"), QStringLiteral("0.9986842"), QStringLiteral("33950")};
    const QByteArray cover = coverRecord(claim, settings(), {}, &figures);
    // Passing figures fills the 26 bytes that are zeros without them: 22 with two decimals, four
    // zeros, the index with seven decimals, and the amount in ten digits.
    EXPECT_EQ(cover.mid(144, 26), QByteArray("2200") + "0000" + "09986842" + "0000033950");
}

// The differential reduction: consultations × (1 − index), half up, on the
// index's decimal digits; no reduction without an index below 1.
struct ReductionCase {
    const char *name;
    qint64 consultation;
    const char *index;
    qint64 reduction;
    bool reduces;
    bool carried;
};

// 5 × 0.1 = 0.5 gives 1, 10010 × 0.05 = 500.5 gives 501, and 100000 × 0.0013158 = 131.58 gives
// 132. The first case guards the decimal arithmetic: in binary floating point 1 - 0.9 falls just
// short of 0.1, and the half would round down. An index of 1 is carried but reduces nothing, while
// blank, zero and unreadable texts count as no index.
const ReductionCase kReductions[] = {
    {"a_tenth_half_rounds_up", 5, "0.9", 1, true, true},
    {"five_percent", 10010, "0.95", 501, true, true},
    {"seven_decimals", 100000, "0.9986842", 132, true, true},
    {"index_one", 10000, "1", 0, false, true},
    {"blank_index", 10000, "", 0, false, false},
    {"zero_index", 10000, "0", 0, false, false},
    {"not_a_number", 10000, "abc", 0, false, false},
};

class Reductions : public ::testing::TestWithParam<ReductionCase>
{
};

TEST_P(Reductions, AreTakenOnTheDecimalDigits)
{
    const ReductionCase &c = GetParam();
    EXPECT_EQ(differentialReduction(c.consultation, QLatin1String(c.index)), c.reduction);
    EXPECT_EQ(reducesFees(QLatin1String(c.index)), c.reduces);
    EXPECT_EQ(hasIndex(QLatin1String(c.index)), c.carried);
}

INSTANTIATE_TEST_SUITE_P(Figures, Reductions, ::testing::ValuesIn(kReductions), orvtest::caseName);

TEST(Edi040Records, FileNamesByStatementKind)
{
    Edi040Claim claim = kClaim;
    // The array is indexed by file kind. 0 and 5 lie just outside the valid range 1 to 4 and must
    // give an empty name.
    const char *names[] = {"", "05080003.B01", "05080003.B02", "05080003.C01", "05080003.C02", ""};
    for (short k = 0; k <= 5; ++k) {
        claim.fileKind = k;
        EXPECT_EQ(fileName(claim), QLatin1String(names[k])) << k;
    }
}

} // namespace edi040records
