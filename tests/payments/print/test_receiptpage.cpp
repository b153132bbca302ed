/*
 * Checks the page for the receipt printer, from the filled outpatient sheet to the bytes handed
 * over. pageOf() turns one entry of kPages into bytes, which are compared whole with stored ones
 * and searched for single text commands. The approval tests read the approval for a sheet from
 * rows of aprvlog. The link tests swap the printer functions for recording ones and compare the
 * page that arrives with pageOf(), so both ways must use the same date.
 */
#include "payments/support/paymentsdb.h"
#include "payments/support/receiptsheet.h"

#include "app/base/clockservice.h"
#include "app/text/cp949.h"
#include "billing/print/printerlink.h"
#include "payments/print/receiptpage.h"
#include "reception/golden.h"

#include <QBuffer>

#include <vector>

using namespace orv::app;
using orv::payments::ReceiptPageApproval;
using orvtest::u;

namespace {

// The cells are typed over the filled sheet, so a case names only what differs from it. An empty
// title yields the standard one.
struct PageCase {
    const char *name; // also the folder of its expected bytes
    std::vector<orvtest::CellText> cells;
    const char *title;
    ReceiptPageApproval approval;
};

// ReceiptPageTexts finds the entries by name, but ReceiptPrinterLink takes kPages[1] by position,
// so the second entry has to stay the plain page without approval.
const PageCase kPages[] = {
    {"full_with_approval", {}, "", {QStringLiteral("12345678"), QStringLiteral("6503121234567")}},
    {"full_without_approval", {}, "", {}},
    {"two_day_period", {{6, 6, "2005/08/03 까지"}}, "", {}},
    {"blank_last_day", {{6, 6, "   "}}, "", {}},
    {"blank_department", {{8, 2, "  "}, {8, 3, "02.소아과"}}, "", {}},
    {"long_department", {{8, 2, "01.정신건강의학과및신경과의원"}}, "", {}},
    {"address_over_35_bytes", {{37, 4, "서울특별시 중구 세종대로 1101 서울시청 본관 3층"}}, "", {}},
    {"zero_and_blank_amounts", {{10, 4, ""}, {13, 4, "0"}, {15, 7, "  "}}, "", {}},
    {"supplier_copy_title", {}, "외래 진료비 계산서.영수증(공급자용)", {}},
    {"apostrophe_in_cells", {{6, 4, "O'Neil"}, {18, 6, "it's\nfree"}}, "", {}},
    {"holiday_only", {{6, 7, "□야간 ■공휴일"}}, "", {}},
    {"night_and_holiday", {{6, 7, "■야간 ■공휴일"}}, "", {}},
};

QByteArray pageOf(const PageCase &c)
{
    SpreadModel grid;
    orvtest::fillOutpatientSheet(grid);
    orvtest::typeCells(grid, c.cells);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    // The day is passed in rather than read from the clock, which keeps the bytes the same from
    // run to run. QBuffer writes straight into bytes, so the array is complete when it is
    // returned.
    orv::payments::writeReceiptPage(out, grid, u(c.title), c.approval, QDate(2005, 8, 1));
    return bytes;
}

class ReceiptPage : public ::testing::TestWithParam<PageCase> {};

} // namespace

TEST_P(ReceiptPage, MatchesItsGoldenBytes)
{
    const QByteArray got = pageOf(GetParam());
    const QByteArray want = orvtest::golden(QString::fromLatin1(GetParam().name));
    EXPECT_EQ(orvtest::firstDifference(got, want), "");
    // Commands end in a bare carriage return, so the line feed that apostrophe_in_cells types into
    // a cell must not reach the page; it comes out as a blank.
    EXPECT_FALSE(got.contains('\n'));
    EXPECT_TRUE(got.startsWith("CB\rSB0\rSD20\rSW832\rSL1376,30,C\rSM0,21\rSOT\rCS0,0\r"));
    EXPECT_TRUE(got.endsWith("\rP1\r"));
    // Every text field closes on its own line: an even count of apostrophes per command.
    for (const QByteArray &line : got.split('\r'))
        EXPECT_EQ(line.count('\'') % 2, 0) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pages, ReceiptPage, ::testing::ValuesIn(kPages), orvtest::caseName);

// What the page shows, read back from its bytes.
TEST(ReceiptPageTexts, FieldsAsTheGridHoldsThem)
{
    // Texts stand between apostrophes, so one inside a cell is replaced by a back quote. Amounts
    // fill 11 places, with blanks for zero and for an empty cell alike. The title is centred: 40
    // bytes get 5 leading blanks and 35 bytes get 7, half of what is left of 50. The address
    // breaks before it passes 35 bytes: the first line holds 34, and the next two-byte syllable
    // would make 36.
    const struct {
        const char *caseName;
        const char *expected; // a text command as it must appear
    } rows[] = {
        {"full_without_approval", "T90,26,b,1,2,0,0,N,B,'     외래 진료비 계산서ㆍ영수증(공급받는자용)'\r"},
        {"supplier_copy_title", "T90,26,b,1,2,0,0,N,B,'       외래 진료비 계산서.영수증(공급자용)'\r"},
        {"full_without_approval", "T390,117,1,1,1,0,0,N,N,'05/08/01'\r"},
        {"two_day_period", "T390,117,1,1,1,0,0,N,N,'05/08/01~05/08/03'\r"},
        {"blank_last_day", "T390,117,1,1,1,0,0,N,N,'05/08/01'\r"},
        {"full_without_approval", "T593,115,b,1,1,0,0,N,B,' 야간[V] 공휴일[]'\r"},
        {"holiday_only", "T593,115,b,1,1,0,0,N,B,' 야간[] 공휴일[V]'\r"},
        {"night_and_holiday", "T593,115,b,1,1,0,0,N,B,'야간[V] 공휴일[V]'\r"},
        {"blank_department", "T20,184,a,1,1,1,0,N,B,'      02.소아과'\r"},
        {"full_without_approval", "T246,246,1,1,1,0,0,N,N,'     12,000'\r"},
        {"full_without_approval", "T389,245,1,1,1,0,0,N,N,'           '\r"},
        {"zero_and_blank_amounts", "T246,246,1,1,1,0,0,N,N,'           '\r"},
        {"zero_and_blank_amounts", "T674,454,1,1,1,0,0,N,N,'           '\r"},
        {"full_without_approval", "T575,469,a,1,1,0,0,N,B,'(5-6)'\r"},
        {"full_without_approval", "T285,1165,b,1,1,0,0,N,B,'2005년 08월 01일'\r"},
        {"full_with_approval", "T540,1046,a,1,1,0,0,N,B,'[신분확인] 650312*******'\r"},
        {"apostrophe_in_cells", "T214,117,b,1,1,0,0,N,B,'    O`Neil'\r"},
        {"apostrophe_in_cells", "T537,566,b,1,1,0,0,N,B,'it`s free'\r"},
        {"address_over_35_bytes", "T217,1109,a,1,1,0,0,N,B,'서울특별시 중구 세종대로 1101 서울'\r"},
        {"address_over_35_bytes", "T217,1136,a,1,1,0,0,N,B,'시청 본관 3층'\r"},
        {"full_without_approval", "T217,1136,a,1,1,0,0,N,B,''\r"},
    };
    for (const auto &r : rows) {
        const PageCase *c = nullptr;
        for (const PageCase &p : kPages)
            if (std::string(p.name) == r.caseName)
                c = &p;
        // A case name that is not in kPages stops the test here, before the null pointer is used
        // below.
        ASSERT_NE(c, nullptr) << r.caseName;
        // The page is in CP949, so the expected text has to be encoded before the bytes can be
        // searched for it.
        EXPECT_TRUE(pageOf(*c).contains(orv::app::Cp949::encode(u(r.expected)))) << r.caseName << ": " << r.expected;
    }
}

namespace {

struct ApprovalCase {
    const char *name;
    std::vector<std::pair<const char *, const char *>> logRows; // tradeno_t, sentencekind_t
    const char *chartCell;
    const char *kwaCell;
    bool approved;
};
// Kind 0200 is an approval and 0420 a cancellation. With 0420 in the first row the receipt counts
// as not approved, even though an 0200 row follows.
const ApprovalCase kApprovals[] = {
    {"approval_first", {{"0001", "0200"}}, "1234", "01.내과", true},
    {"cancellation_first", {{"0001", "0420"}, {"0002", "0200"}}, "1234", "01.내과", false},
    {"reissued_cells_with_leading_blanks", {{"0001", "0200"}}, " 1234", " 01.내과", true},
    {"no_row", {}, "1234", "01.내과", false},
};

class ReceiptPageApprovals : public orvtest::PaymentsDb<DbCaseTest<ApprovalCase>> {};

} // namespace

TEST_P(ReceiptPageApprovals, FirstRowDecides)
{
    // The approval number is built from the trade number, so the A0001 expected below also proves
    // which row was read.
    for (const auto &[tradeNo, kind] : row().logRows)
        exec(Sql("INSERT INTO aprvlog (chartno_t, ymd_t, kwa_i, ipwe_i, tradeno_t, sentencekind_t, ysprint_t,"
                 " approvalno_t, juminno_t) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {QStringLiteral("1234"), QStringLiteral("20050801"), 1, 1, QString::fromLatin1(tradeNo),
                  QString::fromLatin1(kind), QStringLiteral("20050801-00012"), QStringLiteral("A") + tradeNo,
                  QStringLiteral("6503121234567")}));
    SpreadModel grid;
    orvtest::fillOutpatientSheet(grid);
    // The lookup takes its keys from these cells: " 1234" and " 01.내과" must still find chart
    // number 1234 and department 1.
    grid.setText(6, 2, u(row().chartCell));
    grid.setText(8, 2, u(row().kwaCell));
    const ReceiptPageApproval a = orv::payments::receiptPageApproval(grid);
    EXPECT_EQ(a.approved(), row().approved);
    EXPECT_EQ(a.approvalNo, row().approved ? QStringLiteral("A0001") : QString());
}

ORV_DB_CASE_TEST_SUITE(ReceiptPageApprovals, kApprovals);

namespace {

// The fake search returns printer and the fake send returns code; text, title and style are what
// the verdict must then hold.
struct LinkCase {
    const char *name;
    const char *printer; // "" none
    int code;
    const char *text;
    const char *title;
    int style;
};
// The codes from -70 to -10 in steps of ten have a text of their own. Another code, here -99,
// gives an empty text but still counts as a failure.
const LinkCase kLinks[] = {
    {"printed", "SAMSUNG SRP-770", 0, "", "", 0},
    {"no_printer", "", 0, "SRP-770 드라이버가 설치되어 있지 않습니다. 드라이브 설치후 실행하세요.", "", Msg::OKOnly},
    {"parameter", "SRP-770", -70, "Function Parameter Error", "API ERROR", Msg::Critical},
    {"timeout", "SRP-770", -60, "Timeout Error", "API ERROR", Msg::Critical},
    {"read", "SRP-770", -50, "Read Error", "API ERROR", Msg::Critical},
    {"write", "SRP-770", -40, "Write Error", "API ERROR", Msg::Critical},
    {"cannot_open", "SRP-770", -30, "Cannot open printer port", "API ERROR", Msg::Critical},
    {"not_supported", "SRP-770", -20, "Specified printer or port are not supported", "API ERROR", Msg::Critical},
    {"no_driver", "SRP-770", -10, "Specified printer driver does not exist", "API ERROR", Msg::Critical},
    {"unlisted_code_empty_box", "SRP-770", -99, "", "API ERROR", Msg::Critical},
};

class ReceiptPrinterLink : public orvtest::PaymentsDb<DbCaseTest<LinkCase>>
{
protected:
    void TearDown() override
    {
        // The fake functions hold references to locals of the test body, which are gone by now, so
        // the link must not keep them for a later test.
        orv::billing::resetPrinterLink();
        orvtest::PaymentsDb<DbCaseTest<LinkCase>>::TearDown();
    }
};

} // namespace

TEST_P(ReceiptPrinterLink, HandsThePageOverOnceOrSaysWhy)
{
    // The print call gets no date, so the clock is set to the day pageOf() uses; otherwise the
    // comparison at the end would differ.
    Clock::setFixed(QDateTime(QDate(2005, 8, 1), QTime(9, 0)));
    std::vector<std::pair<QString, QByteArray>> sent;
    QString searched;
    orv::billing::printerLink() = {[&](const QString &search) {
                                       searched = search;
                                       return u(row().printer);
                                   },
                                   [&](const QString &device, const QByteArray &page) {
                                       sent.emplace_back(device, page);
                                       return row().code;
                                   }};
    SpreadModel grid;
    orvtest::fillOutpatientSheet(grid);
    const Verdict v = S_Module::PrintReceiptOnReceiptPrinter(grid, QString());
    EXPECT_EQ(searched, QStringLiteral("SRP"));
    // The no_printer case has code 0 as well, so a zero code means success only together with a
    // printer name.
    EXPECT_EQ(v.ok, row().code == 0 && *row().printer);
    EXPECT_EQ(v.text, u(row().text));
    EXPECT_EQ(v.title, u(row().title));
    EXPECT_EQ(v.style, row().style);
    Msg::show(v);
    if (v.ok) {
        EXPECT_TRUE(msgs->shown().isEmpty());
    } else {
        ASSERT_EQ(msgs->shown().size(), 1) << "every failure is one box, an empty one too";
        EXPECT_EQ(msgs->shown().first().text, u(row().text));
        // An empty title in the verdict is replaced by the default title when the box is shown.
        EXPECT_EQ(msgs->titles(), QStringList{*row().title ? u(row().title) : Msg::defaultTitle()});
    }
    if (!*row().printer) {
        EXPECT_TRUE(sent.empty());
        return;
    }
    // The page is sent once even when send returns an error code; a failed page is not tried
    // again.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, u(row().printer));
    // The call passes no title and the test adds no approval row, which makes the second page case
    // the matching one.
    EXPECT_EQ(orvtest::firstDifference(sent[0].second, pageOf(kPages[1])), "");
}

ORV_DB_CASE_TEST_SUITE(ReceiptPrinterLink, kLinks);
