/*
 * Checks the plain text receipts, the certificate text and the totals report byte by byte, then
 * how certificate rows are split into pages and how port numbers map to devices. Small builder
 * functions fill a sheet with fixed cells and return the finished bytes. The same builders feed
 * the comparison with stored bytes and the tests of single lines, so a changed cell affects both.
 */
#include "payments/support/receiptsheet.h"

#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/text/cp949.h"
#include "billing/print/formaltextreceipt.h"
#include "payments/print/porttext.h"
#include "payments/print/receipttexts.h"
#include "payments/print/totalsreport.h"
#include "payments/receipts/receiptform.h"
#include "reception/golden.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

// A fixed day stands in for today, since the receipts print it and the stored bytes would
// otherwise stop matching the next day.
const QDate kReceiptTextToday(2005, 8, 2);

// Only the simple receipt gets this clinic. outpatientReceiptText() does not pass it on, so the
// 김원장 its test expects does not come from here.
Class_W_Setup_Public_Hos receiptTextClinic()
{
    Class_W_Setup_Public_Hos hos;
    hos.NumberOffice_T = QStringLiteral("123-45-67890");
    hos.NameHospital_T = u("좋은의원");
    hos.NameCEO_T = u("김원장");
    hos.NumberTel_T = QStringLiteral("02-123-4567");
    hos.Addr1_T = u("서울시 중구");
    hos.Addr2_T = u("세종대로 1");
    return hos;
}

QByteArray simpleReceiptOfSheet0()
{
    SpreadModel sheet;
    layOutSimpleReceipt(sheet);
    sheet.setText(13, 2, u("2005-08-01 ~ 2005-08-02"));
    sheet.setText(15, 2, u("진료비"));
    // Amounts are typed with and without commas on purpose: 12500 and 1,234,567 both come out
    // grouped, right-aligned in 12 places.
    sheet.setText(15, 7, QStringLiteral("12500"));
    sheet.setText(16, 2, u("비급여 주사료 및 처치료"));  // 23 bytes: unpadded
    sheet.setText(16, 7, QStringLiteral("1,234,567"));
    sheet.setText(17, 2, QStringLiteral("   "));               // blank item: no line
    sheet.setText(17, 7, QStringLiteral("900"));
    sheet.setText(18, 2, u("본인부담금 합계"));          // 15 bytes: padded
    sheet.setText(18, 7, QStringLiteral("0"));
    return simpleReceiptText(sheet, receiptTextClinic(), QStringLiteral("1234"), u("홍길동"), kReceiptTextToday, 0);
}

QByteArray outpatientReceiptText(const char *lastDay)
{
    SpreadModel sheet;
    orvtest::fillOutpatientSheet(sheet);
    sheet.setText(6, 6, u(lastDay));
    sheet.setText(22, 4, QStringLiteral("7000"));
    // The blanks around the name must be trimmed: the test expects the printed line to begin with
    // 도수치료 itself.
    sheet.setText(30, 3, u("  도수치료 "));
    sheet.setText(30, 5, QStringLiteral("30000"));
    return orv::billing::formalTextReceiptBytes(receiptTextOfSheet(sheet, kReceiptTextToday, 2));
}

QByteArray certificateLines()
{
    SpreadModel sheet;
    layOutCertificateText(sheet);
    sheet.setText(3, 1, u("[성명:홍길동]  [주민번호:650312-1******]"));
    return certificateText(sheet);
}

// Visits: a name longer than its field, zero and non-zero amounts, a refund.
QByteArray totalsReportOf(const char *collector)
{
    // Rows 1 to 3 are the head and the sums, as in the visit payment list, so the three visits
    // take rows 4 to 6.
    SpreadModel list(6, 28);
    const struct {
        int row;
        const char *name, *cash, *misu, *misuIp, *refund;
    } rows[] = {
        {4, "홍길동", "12,000", "0", "0", "0"},
        {5, "남궁민수아버지", "8000", "2000", "0", "3000"},
        {6, "Kim", "0", "0", "1500", "0"},
    };
    for (const auto &r : rows) {
        list.setText(r.row, 3, u(r.name));
        list.setText(r.row, 9, QLatin1String(r.cash));
        list.setText(r.row, 12, QLatin1String(r.misu));
        list.setText(r.row, 13, QLatin1String(r.misuIp));
        list.setText(r.row, 15, QLatin1String(r.refund));
    }
    list.setText(3, 1, u("총 실수입금 :"));
    list.setText(3, 2, QStringLiteral("18500"));
    // The sums are typed in, not computed, and have to agree with the rows above: 12000 + 8000 + 0
    // = 20000 in column 9. Change a visit and its sum together.
    for (auto [col, sum] : {std::pair{9, "20000"}, {12, "2000"}, {13, "1500"}, {15, "3000"}})
        list.setText(3, col, QLatin1String(sum));
    return totalsReportText(list, u(collector), QStringLiteral("20050801"), QStringLiteral("20050802"));
}

// The text is held as a function, so the sheets are built when the test runs and not while the
// table is set up.
struct ReceiptTextCase {
    const char *name; // also the folder of its expected bytes
    std::function<QByteArray()> text;
};

const ReceiptTextCase kReceiptTextCases[] = {
    {"simple_receipt_text", simpleReceiptOfSheet0},
    {"receipt_text_one_day", [] { return outpatientReceiptText("2005/08/01 까지"); }},
    {"receipt_text_period", [] { return outpatientReceiptText("2005/08/03 까지"); }},
    {"certificate_text", certificateLines},
    {"totals_report_text", [] { return totalsReportOf("김수납"); }},
    {"totals_report_text_all_collectors", [] { return totalsReportOf(""); }},
};

class ReceiptTexts : public ::testing::TestWithParam<ReceiptTextCase> {};

} // namespace

TEST_P(ReceiptTexts, MatchGoldenBytes)
{
    const QByteArray got = GetParam().text();
    EXPECT_EQ(orvtest::firstDifference(got, orvtest::golden(QString::fromLatin1(GetParam().name))), "");
}

INSTANTIATE_TEST_SUITE_P(Payments, ReceiptTexts, ::testing::ValuesIn(kReceiptTextCases), orvtest::caseName);

TEST(ReceiptTexts, SimpleReceiptItemLinesAndEnd)
{
    const QString text = Cp949::decode(simpleReceiptOfSheet0());
    // The name 진료비 takes 6 bytes and gets 10 blanks to reach 16; the colon follows after one more
    // blank.
    EXPECT_TRUE(text.contains(u("진료비           :      12,500원\r\n"))) << "padded to 16 bytes";
    EXPECT_TRUE(text.contains(u("비급여 주사료 및 처치료 :   1,234,567원\r\n"))) << "longer than 15: unpadded";
    EXPECT_TRUE(text.contains(u("본인부담금 합계  :            원\r\n"))) << "0 prints nothing";
    // 900 stands beside the blank item in row 17, so an amount without an item name must not be
    // printed.
    EXPECT_FALSE(text.contains(QStringLiteral("900")));
    // The length is given because the bytes contain a zero, at which a plain string would end: 12
    // for six line ends, 3 for the escape sequence and 8 for four line ends make 23.
    EXPECT_TRUE(simpleReceiptOfSheet0().endsWith(QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n\x1bP\0\r\n\r\n\r\n\r\n", 23)));
}

TEST(ReceiptTexts, PeriodLineAndClinicLines)
{
    const QString oneDay = Cp949::decode(outpatientReceiptText("2005/08/01 까지"));
    EXPECT_TRUE(oneDay.contains(u(" 진  료  일  자 : 2005/08/01\r\n")));
    const QString period = Cp949::decode(outpatientReceiptText("2005/08/03 까지"));
    EXPECT_TRUE(period.contains(u(" 진  료  일  자 : 2005/08/012005/08/03\r\n")));
    EXPECT_TRUE(period.contains(u(" 성명(병원장명) : 김원장\r\n"))) << "no (인)";
    EXPECT_TRUE(period.contains(u(" 발  행  일  자 : 2005년 08월 02일\r\n")));
    EXPECT_TRUE(period.contains(u(" 야간(공휴)진료 : [V]야간 [ ]공휴\r\n")));
    EXPECT_TRUE(period.contains(u(" [ 선택진료료 ]\r\n 정 신 요 법 료       7,000            \r\n")));
    EXPECT_TRUE(period.contains(u("\r\n도수치료                 30,000\r\n")));
    EXPECT_FALSE(period.contains(u("외래진료비 계산서ㆍ영수증"))) << "no header line";
}

TEST(ReceiptTexts, TotalsReportLines)
{
    const QStringList lines = Cp949::decode(totalsReportOf("김수납")).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.at(0), u("김수납2005-08-01~2005-08-02 수납LIST"));
    // The amounts are right-aligned to end at bytes 19, 26, 33 and 40, with blanks for zero. A
    // Hangul syllable counts as two bytes, so five of them fill the 10 bytes a name may take.
    EXPECT_EQ(lines.at(4), u("홍길동        12000                     "));
    EXPECT_EQ(lines.at(5), u("남궁민수아     8000   2000          3000")) << "six syllables cut to five";
    EXPECT_EQ(lines.at(6), u("Kim                          1500       "));
    EXPECT_EQ(lines.at(8), u(" 합    계     20000   2000   1500   3000"));
    EXPECT_EQ(lines.at(9), QChar(0x13) + u(" 실수납금     18500"));
    // Without a collector the heading starts directly with the first date.
    EXPECT_EQ(Cp949::decode(totalsReportOf("")).left(10), QStringLiteral("2005-08-01"));
    EXPECT_TRUE(totalsReportOf("").endsWith(QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\x1bP\0", 23)));
}

// An empty ticked list means that all rows are ticked. To tick none, a case lists row 0, which
// matches no row because rows count from 1.
struct CertificatePageCase {
    const char *name;
    int listed;
    QList<int> ticked;
    int pages;           // the N of "n / N"
    QList<int> perPage;  // ticked rows printed on each page
};

// The page total comes from the listed rows, the printed pages from the ticked ones: 45 listed
// rows make 2 pages, but three ticked rows fill only one, which then reads "1 / 2". With nothing
// ticked there is still one empty page.
const CertificatePageCase kCertificatePageCases[] = {
    {"eighty_five_of_eighty_five", 85, {}, 3, {40, 40, 5}},
    {"three_of_forty_five", 45, {1, 20, 45}, 2, {3}},
    {"forty_exactly", 40, {}, 1, {40}},
    {"forty_one", 41, {}, 2, {40, 1}},
    {"none_ticked", 5, {0}, 1, {0}},
};

class CertificatePages : public ::testing::TestWithParam<CertificatePageCase> {};

TEST_P(CertificatePages, CountAllListedRowsAndPrintTheTicked)
{
    const CertificatePageCase &c = GetParam();
    SpreadModel visits(c.listed, 7);
    for (int r = 1; r <= c.listed; ++r) {
        const bool ticked = c.ticked.isEmpty() || c.ticked.contains(r);
        visits.setChecked(r, 1, ticked);
        // The remainder keeps the day between 01 and 28, so the dates stay valid for 85 rows: row
        // 1 gives 02 and row 28 gives 01.
        visits.setText(r, 2, QStringLiteral("200501%1").arg(r % 28 + 1, 2, 10, QLatin1Char('0')));
        // The fraction is cut off and not rounded, as 1000.7 has to appear as 1000.
        visits.setText(r, 4, QStringLiteral("1000.7"));
    }
    EXPECT_EQ(certificatePageCount(c.listed), c.pages);
    const QList<QList<int>> pages = certificatePages(visits);
    QList<int> sizes;
    for (const QList<int> &p : pages)
        sizes << int(p.size());
    EXPECT_EQ(sizes, c.perPage);
    SpreadModel form;
    layOutCertificateForm(form);
    fillCertificatePage(form, visits, pages.last(), int(pages.size()), c.pages);
    EXPECT_EQ(form.text(3, 6), QStringLiteral("%1 / %2").arg(pages.size()).arg(c.pages));
    // first() must not be called on an empty list, which is what the none_ticked case yields.
    if (!pages.last().isEmpty()) {
        EXPECT_EQ(form.text(8, 2), visits.text(pages.last().first(), 2));
        EXPECT_EQ(form.text(8, 4), QStringLiteral("1000")) << "whole numbers";
    }
    // A full page uses rows 8 to 47. The row after its last visit would be 48, the sum line, so
    // the check for an empty row applies to shorter pages only.
    if (pages.last().size() < kCertificateRowsPerPage) {
        EXPECT_EQ(form.text(8 + int(pages.last().size()), 2), QString()) << "the rest of the page is empty";
    }
    EXPECT_EQ(form.text(48, 2), u("계"));
}

INSTANTIATE_TEST_SUITE_P(Payments, CertificatePages, ::testing::ValuesIn(kCertificatePageCases), orvtest::caseName);

TEST(PortText, WritesToTheSetDeviceAndRefusesAPortWithoutOne)
{
    QTemporaryDir dir;
    SetupRecord rec;
    // LPT2 leads to a file that can be created, LPT3 into a folder that does not exist, and LPT1
    // stays unset; these are the three outcomes checked below.
    rec.User.Printer_LPT2_T = dir.filePath(QStringLiteral("lpt2.txt"));
    rec.User.Printer_LPT3_T = dir.filePath(QStringLiteral("missing/lpt3.txt"));
    EXPECT_EQ(writePortText(QStringLiteral("LPT2"), "abc\r\n", rec), Verdict::done());
    QFile f(rec.User.Printer_LPT2_T);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so the line end is compared as the two bytes that were
    // written.
    EXPECT_EQ(f.readAll(), QByteArray("abc\r\n"));
    const Verdict unset = writePortText(QStringLiteral("LPT1"), "abc", rec);
    EXPECT_FALSE(unset.ok);
    EXPECT_TRUE(unset.text.startsWith(QStringLiteral("LPT1")));
    EXPECT_FALSE(writePortText(QStringLiteral("LPT3"), "abc", rec).ok);
    // Choices without a port give an empty name: 0 prints nowhere, and 9 is the default printer.
    EXPECT_EQ(keepCopyPort(1), QStringLiteral("LPT1"));
    EXPECT_EQ(keepCopyPort(0), QString());
    EXPECT_EQ(keepCopyPort(9), QString());
    EXPECT_EQ(portOfChoice(8), QStringLiteral("LPT8"));
    EXPECT_EQ(printTargetOf(0), PrintTarget::None);
    EXPECT_EQ(printTargetOf(9), PrintTarget::DefaultPrinter);
    EXPECT_EQ(printTargetOf(12), PrintTarget::NamedPrinter);
    EXPECT_EQ(printTargetOf(13), PrintTarget::ReceiptPrinter);
}
