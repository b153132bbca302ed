/*
 * Builds the desk's printed documents as raw bytes and compares them with stored expected bytes.
 * Each builder function starts from its own DeskDocFixture, changes the options its case is about
 * and returns the finished document; a table joins the builders to the names of their expected
 * bytes, and one parameterized test runs them all. The tests after that check the small helpers
 * directly: fitting text to a byte width, short numbers, the night and holiday boxes and the
 * hand-off file.
 */
#include "billing/support/deskdocfixture.h"
#include "reception/golden.h"
#include "support/cases.h"

#include "app/base/orvpaths.h"
#include "app/grid/spreadmodel.h"
#include "billing/deskprint/chartrecordpage.h"
#include "billing/deskprint/dotdocuments.h"
#include "billing/deskprint/handoff.h"
#include "billing/print/formaltextreceipt.h"
#include "billing/receipts/receiptsheets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace orv::billing;
using orvtest::DeskDocFixture;
using orvtest::u;

namespace {

// Used by both the archive slip and the chart record page, so a change here can alter the expected
// bytes of both.
void allArchiveOptions(Class_W_Setup_User &user)
{
    user.Print_BoKwan_Kwa_B = user.Print_BoKwan_PI_B = user.Print_BoKwan_DisName_B = true;
    user.Print_BoKwan_JuYee_B = user.Print_BoKwan_YbCalc_B = user.Print_BoKwan_Price_B = true;
    user.Print_BoKwan_Time_B = user.Print_BoKwan_RedJusa_B = user.Print_BoKwan_RedLab_B = true;
    user.Print_BoKwan_RedXray_B = user.Print_BoKwan_RedPhysic_B = user.Print_BoKwan_RedSuSul_B = true;
}

QByteArray twoPrescriptionCopies()
{
    DeskDocFixture f;
    f.user.Print_BoKwan_Kwa_B = true;
    f.user.Print_PS_WonNeJuSa_B = true;
    f.in->copies = 2;
    f.in->psDiseaseCode = true;
    // The blanks around the note are intended; the expected bytes fix what becomes of them on
    // paper.
    f.in->dispensingNote = u("  가루로 조제  ");
    return textPrescription(*f.in);
}

QByteArray prescriptionNoteLeftAsDesigned()
{
    DeskDocFixture f;
    f.in->dispensingNote = u("조제시 참고사항");
    return textPrescription(*f.in);
}

QByteArray shortReceiptWithHeader()
{
    DeskDocFixture f;
    f.user.Print_BoKwan_Kwa_B = true;
    f.user.Print_Pos_LineSkip_I = 7;
    return shortTextReceipt(*f.in);
}

QByteArray formalReceipt()
{
    DeskDocFixture f;
    // The receipt is made from the sheet's texts, so the amounts are entered already formatted and
    // already added up. Column 4 has 11,000 + 3,200 = 14,200, which splits into 4,200 and 10,000.
    // Column 5 has 1,500 + 80,000 + 10,000 = 91,500. Both make 105,700, and without the 10,000 of
    // row 35 that leaves 95,700. Anyone changing one amount has to carry it through the others.
    orv::app::SpreadModel sheet(38, 14);
    sheet.setText(8, 7, QStringLiteral("20050610-00012"));
    sheet.setText(10, 4, QStringLiteral("11,000"));
    sheet.setText(13, 4, QStringLiteral("3,200"));
    sheet.setText(13, 5, QStringLiteral("1,500"));
    sheet.setText(23, 5, QStringLiteral("80,000"));
    sheet.setText(30, 3, u(" 제증명료 "));
    sheet.setText(30, 5, QStringLiteral("10,000"));
    sheet.setText(33, 4, QStringLiteral("14,200"));
    sheet.setText(33, 5, QStringLiteral("91,500"));
    sheet.setText(34, 4, QStringLiteral("4,200"));
    sheet.setText(35, 4, QStringLiteral("10,000"));
    sheet.setText(10, 7, QStringLiteral("105,700"));
    sheet.setText(12, 7, QStringLiteral("95,700"));
    sheet.setText(15, 7, QStringLiteral("95,700"));
    f.chart.List.BunChoJeJin_I = 3;
    return formalTextReceiptBytes(formalTextReceipt(*f.in, sheet));
}

QByteArray labSlipDaysFirst()
{
    DeskDocFixture f;
    return textRoomSlip(*f.in, Laboratory);
}

QByteArray archiveEveryOption()
{
    DeskDocFixture f;
    allArchiveOptions(f.user);
    f.in->doseUsageDays = true;
    return textRoomSlip(*f.in, Archive);
}

QByteArray archiveCodesOnly()
{
    DeskDocFixture f;
    f.user.Print_BoKwan_RedSuSul_B = true;
    f.user.Print_Pos_LineSkip_I = 2;
    f.chart.List.Number_PS_I = 0;
    return textRoomSlip(*f.in, Archive);
}

QByteArray chartRecordWithoutLines()
{
    DeskDocFixture f;
    // Both the order lines and the prescription number are set to zero, so the page is made
    // without any line to print.
    f.in->slipCount = 0;
    f.chart.List.Number_PS_I = 0;
    return chartRecordPage(*f.in);
}

QByteArray chartRecordEveryOption()
{
    DeskDocFixture f;
    allArchiveOptions(f.user);
    f.in->doseUsageDays = true;
    // The apostrophe fixes how a quote mark in a patient's name is written to the page.
    f.chart.List.Nm_T = u("O'Neil");
    return chartRecordPage(*f.in);
}

QByteArray chartRecordPlain()
{
    DeskDocFixture f;
    f.user.Print_BoKwan_RedXray_B = true;
    return chartRecordPage(*f.in);
}

QByteArray handOffAfterTwoPrints()
{
    QTemporaryDir dir;
    DeskDocFixture f;
    // EXPECT is used because an ASSERT can't stand in a function that returns a value.
    EXPECT_TRUE(appendHandOff(dir.path(), f.chart.Head).ok);
    // The date stays the same, so the second print goes to the same file and has to follow the
    // first line, not replace it.
    f.chart.Head.ChartNo_T = QStringLiteral("777");
    f.chart.Head.IpWe_I = 2;
    f.chart.Head.Kwa_I = 12;
    EXPECT_TRUE(appendHandOff(dir.path(), f.chart.Head).ok);
    QFile file(dir.filePath(QStringLiteral("KRD0610.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The case keeps a function, not the bytes, so a document is built while its test runs and not
// when the table is set up.
struct DeskGoldenCase {
    const char *name; // also the folder of its expected bytes
    std::function<QByteArray()> bytes;
};

const DeskGoldenCase kDeskGoldenCases[] = {
    {"desk_prescription_two_copies", twoPrescriptionCopies},
    {"desk_prescription_design_note", prescriptionNoteLeftAsDesigned},
    {"desk_short_receipt", shortReceiptWithHeader},
    {"desk_formal_receipt", formalReceipt},
    {"desk_lab_slip", labSlipDaysFirst},
    {"desk_archive_every_option", archiveEveryOption},
    {"desk_archive_codes_only", archiveCodesOnly},
    {"record_page_no_lines", chartRecordWithoutLines},
    {"record_page_every_option", chartRecordEveryOption},
    {"record_page_plain", chartRecordPlain},
    {"handoff_two_prints", handOffAfterTwoPrints},
};

class DeskGolden : public ::testing::TestWithParam<DeskGoldenCase> {};

} // namespace

TEST_P(DeskGolden, MatchGoldenBytes)
{
    const QByteArray got = GetParam().bytes();
    // An empty string means that the bytes are equal.
    EXPECT_EQ(orvtest::firstDifference(got, orvtest::golden(QString::fromLatin1(GetParam().name))), "");
}
INSTANTIATE_TEST_SUITE_P(DeskPrint, DeskGolden, ::testing::ValuesIn(kDeskGoldenCases), orvtest::caseName);

namespace {

// fitted is the text brought to exactly the given bytes, filled with blanks where needed; cut is
// the text only shortened, so a short one stays as it is.
struct FitCase {
    const char *name;
    const char *text;
    int bytes;
    const char *fitted;
    const char *cut;
};
// Korean syllables count two bytes. 가나다 has 6, so 8 blanks fill it to 14. In the second case A and
// six syllables make 13, the next one would need bytes 14 and 15, and a blank takes byte 14
// instead, even when only cutting.
const FitCase kFits[] = {
    {"short_hangul_filled", "가나다", 14, "가나다        ", "가나다"},
    {"split_hangul_blank", "A가나다라마바사아", 14, "A가나다라마바 ", "A가나다라마바 "},
    {"thirteen_hangul_in_24", "가나다라마바사아자차카타파", 24, "가나다라마바사아자차카타", "가나다라마바사아자차카타"},
    {"seven_hangul_and_digit", "가나다라마바사1", 14, "가나다라마바사", "가나다라마바사"},
    {"ascii_exact", "ABCDEF", 6, "ABCDEF", "ABCDEF"},
};
class DeskFit : public ::testing::TestWithParam<FitCase> {};

} // namespace

TEST_P(DeskFit, FixedWidthNeverSplitsAKoreanCharacter)
{
    const FitCase &c = GetParam();
    EXPECT_EQ(fitBytes(u(c.text), c.bytes), u(c.fitted));
    EXPECT_EQ(cutBytes(u(c.text), c.bytes), u(c.cut));
}
INSTANTIATE_TEST_SUITE_P(DeskPrint, DeskFit, ::testing::ValuesIn(kFits), orvtest::caseName);

TEST(DeskDocuments, ContinuousLinesStayWithinFortyBytesWhereTheFieldsAreCut)
{
    DeskDocFixture f;
    f.user.Print_PS_WonNeJuSa_B = true;
    int cutLines = 0;
    for (const QByteArray &l : textPrescription(*f.in).split('\n'))
        if (l.startsWith("X") || l.startsWith("A")) {
            // Splitting at the line feed leaves the carriage return on the line, hence 41.
            EXPECT_EQ(l.size(), 41) << l.toStdString(); // 40 bytes and the CR
            ++cutLines;
        }
    // Without this count the test would also pass if no line matched.
    EXPECT_EQ(cutLines, 2);
}

TEST(DeskDocuments, ShortestNumbers)
{
    // No trailing zeros and no exponent, even for a million.
    EXPECT_EQ(shortNumber(2), QStringLiteral("2"));
    EXPECT_EQ(shortNumber(0.5), QStringLiteral("0.5"));
    EXPECT_EQ(shortNumber(12.25), QStringLiteral("12.25"));
    EXPECT_EQ(shortNumber(1000000), QStringLiteral("1000000"));
}

TEST(DeskDocuments, NightHolidayBoxOfTheTextReceipt)
{
    // Kinds 2 and 16 tick the night box, 3 and 14 the holiday box, and the two others tried here
    // leave both empty.
    const struct {
        short kind;
        const char *box;
    } rows[] = {{2, "[V]야간 [ ]공휴"}, {16, "[V]야간 [ ]공휴"}, {3, "[ ]야간 [V]공휴"},
                {14, "[ ]야간 [V]공휴"}, {1, "[ ]야간 [ ]공휴"}, {0, "[ ]야간 [ ]공휴"}};
    for (const auto &r : rows)
        EXPECT_EQ(textNightHoliday(nightHolidayBox(r.kind)), u(r.box)) << r.kind;
}

TEST(DeskDocuments, HandOffNamesTheFileByMonthAndDay)
{
    // The name takes the last four digits of the date, 1231, and leaves the year out. The slash
    // already at the end of the folder is not doubled.
    EXPECT_EQ(handOffFile(QStringLiteral("/srv/send/"), QStringLiteral("20051231")),
              QStringLiteral("/srv/send/KRD1231.txt"));
    Class_W_Rec_Chart_Head head;
    head.Kwa_I = 1;
    head.Sil_I = 2;
    head.IpWe_I = 1;
    head.ChartNo_T = QStringLiteral("12345");
    // Department 1, room field 2 and visit kind 1 are written with two digits each, giving 010201,
    // then a comma, the chart number and CR LF.
    EXPECT_EQ(handOffLine(head), QByteArray("010201,12345\r\n"));
}
