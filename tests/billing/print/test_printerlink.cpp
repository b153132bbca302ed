/*
 * Tests the text sent to receipt and label printers, from padding and amounts up to the delivery
 * of a whole page. The command tests write into a byte buffer and compare exact bytes, with Korean
 * text in CP949. The link tests first use the built-in link with a file as the device, then put
 * two local functions in its place to watch what sendPrinterPage passes on. The link answers with
 * codes, 0 for success and negative for failure, and these become verdicts for the user.
 */
#include "support/cases.h"
#include "support/dbtest.h"
#include "support/verdict.h"

#include "app/base/programsettings.h"
#include "app/text/cp949.h"
#include "billing/deskprint/handoff.h"
#include "chart/records/class_w_rec_chart_head.h"
#include "billing/print/formaltextreceipt.h"
#include "billing/print/printerlink.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

using orvtest::u;

namespace {

struct PadCase {
    const char *name;
    const char *text;
    short width;
    const char *centred;
    const char *right;
};
// Widths count a Hangul syllable as two places. "가나" takes 4 of 10, which leaves 6: centring puts
// 3 blanks in front, right alignment 6. An odd rest is halved downwards, so "abc" in 8 gets 2.
// Centring adds no blanks behind the text.
const PadCase kPads[] = {
    {"hangul_in_ten", "가나", 10, "   가나", "      가나"},
    {"ascii_in_seven", "ab", 7, "  ab", "     ab"},
    {"odd_difference_halved_down", "abc", 8, "  abc", "     abc"},
    {"hangul_right_in_six", "가나", 6, " 가나", "  가나"},
    {"filling_text_unchanged", "가나다", 6, "가나다", "가나다"},
    {"wider_text_never_cut", "가나다라", 6, "가나다라", "가나다라"},
};

class PrinterPad : public ::testing::TestWithParam<PadCase> {};

struct AmountCase {
    const char *name;
    const char *text;
    const char *expected;
};
// Halves round away from zero, so 12345.5 becomes 12,346 and -2.5 becomes -3. Separators are
// skipped and reading stops at the first other character, as in "900원". Zero and text without a
// leading number give an empty result.
const AmountCase kAmounts[] = {
    {"rounded_half_up", "12345.5", "12,346"},   {"zero_empty", "0", ""},
    {"blank_empty", "   ", ""},                 {"empty_empty", "", ""},
    {"no_leading_digits", "abc", ""},           {"negative", "-1500", "-1,500"},
    {"separators_read", "1,234,567", "1,234,567"}, {"leading_digits", "900원", "900"},
    {"negative_half_away", "-2.5", "-3"},
};

class PrinterAmount : public ::testing::TestWithParam<AmountCase> {};

} // namespace

TEST_P(PrinterPad, CentredAndRightAligned)
{
    EXPECT_EQ(S_Module::Center_Pad_T(u(GetParam().text), GetParam().width), u(GetParam().centred));
    EXPECT_EQ(S_Module::Right_Align_T(u(GetParam().text), GetParam().width), u(GetParam().right));
}
INSTANTIATE_TEST_SUITE_P(Widths, PrinterPad, ::testing::ValuesIn(kPads), orvtest::caseName);

TEST_P(PrinterAmount, Formatted)
{
    EXPECT_EQ(S_Module::Amount_Format_T(u(GetParam().text)), u(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(Amounts, PrinterAmount, ::testing::ValuesIn(kAmounts), orvtest::caseName);

TEST(PrinterCommands, TextsCloseOnTheirOwnLine)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    orv::billing::PrinterCommandStream page(out);
    page.command(QStringLiteral("CB"));
    page.box(818, 1358, 17, 1361);
    // An apostrophe ends a text in the printer's language, so one inside the value is sent as a
    // backquote. CR and LF each become a blank, because a CR would end the command.
    page.text(41, 84, "b,1,1,0,0,N,B", u("환자's\r\n"));
    page.text(1, 2, "a", QString());
    EXPECT_EQ(bytes, QByteArray("CB\rBD818,1358,17,1361,O\rT41,84,b,1,1,0,0,N,B,'\xC8\xAF\xC0\xDA`s  '\rT1,2,a,''\r"));
}

// The page buffer's two operations: a command goes out as it is written,
// a text between apostrophes with its carriage return, in CP949.
TEST(PrinterCommands, BufferAddCommandAndText)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    // Commands added this way must bring their own carriage return, unlike those of
    // PrinterCommandStream. The next one has none, because the text that completes it supplies the
    // return.
    S_Module::Buffer_Add_Command(out, QStringLiteral("SL1376,30,C\r"));
    S_Module::Buffer_Add_Command(out, QStringLiteral("T90,26,b,1,1,0,0,N,B,"));
    S_Module::Buffer_Add_Text(out, u("영수증"));
    S_Module::Buffer_Add_Text(out, QString());
    S_Module::Buffer_Add_Text(out, u("a'b\r\n"));
    EXPECT_EQ(bytes, QByteArray("SL1376,30,C\rT90,26,b,1,1,0,0,N,B,'\xBF\xB5\xBC\xF6\xC1\xF5'\r''\r'a`b  '\r"));
}

// The built-in link knows the printer the settings name and writes the page
// to the path set beside it.
TEST(PrinterLinkBuiltIn, WritesToTheConfiguredPath)
{
    orvtest::TempHome home;
    auto &link = orv::billing::printerLink();
    EXPECT_EQ(link.findPrinter(QStringLiteral("SRP")), QString());
    // With no printer set the code is -10, and it stays -10 below while a name is set but no path.
    EXPECT_EQ(link.send(QStringLiteral("SRP-770"), "P1\r"), -10);

    orv::app::ProgramSettings::setValue(QStringLiteral("receiptprinter/name"), QStringLiteral("SAMSUNG SRP-770"));
    EXPECT_EQ(link.findPrinter(QStringLiteral("SRP")), QStringLiteral("SAMSUNG SRP-770"));
    // The search text may be any part of the printer's name, but its case must match.
    EXPECT_EQ(link.findPrinter(QStringLiteral("srp")), QString());
    EXPECT_EQ(link.send(QStringLiteral("SAMSUNG SRP-770"), "P1\r"), -10);

    // A path in a directory that does not exist cannot be opened, which gives -30.
    orv::app::ProgramSettings::setValue(QStringLiteral("receiptprinter/path"), home.path() + QStringLiteral("/no/such/dir/lp0"));
    EXPECT_EQ(link.send(QStringLiteral("SAMSUNG SRP-770"), "P1\r"), -30);

    const QString device = home.path() + QStringLiteral("/lp0");
    orv::app::ProgramSettings::setValue(QStringLiteral("receiptprinter/path"), device);
    EXPECT_EQ(link.send(QStringLiteral("SAMSUNG SRP-770"), "CB\rP1\r"), 0);
    QFile f(device);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("CB\rP1\r"));
}

TEST(PrinterErrors, TextsOfTheLinkCodes)
{
    const struct {
        int code;
        // The last row is a code without a text. Its verdict still fails and is still boxed, so
        // the user sees that something went wrong.
        const char *text;
    } rows[] = {{-70, "Function Parameter Error"},
                {-60, "Timeout Error"},
                {-50, "Read Error"},
                {-40, "Write Error"},
                {-30, "Cannot open printer port"},
                {-20, "Specified printer or port are not supported"},
                {-10, "Specified printer driver does not exist"},
                {-99, ""}};
    for (const auto &r : rows) {
        const orv::app::Verdict v = S_Module::Printer_Err_Msg(r.code);
        EXPECT_FALSE(v.ok);
        EXPECT_EQ(v.text, QString::fromLatin1(r.text)) << r.code;
        EXPECT_EQ(v.title, QStringLiteral("API ERROR"));
        EXPECT_EQ(v.style, orv::app::Msg::Critical);
        EXPECT_TRUE(v.boxed) << "shown even with an empty text";
    }
}

namespace {

struct SentPage {
    QString device;
    QByteArray page;
};

} // namespace

TEST(PrinterPageSend, LookUpLengthAndLinkCodes)
{
    // The two functions of the link are replaced, so no printer or setting is involved. answer is
    // captured by reference, and changing it later changes what the next send returns.
    auto &link = orv::billing::printerLink();
    QList<SentPage> sent;
    int answer = 0;
    link.findPrinter = [](const QString &search) {
        return QStringLiteral("SAMSUNG SRP-770").contains(search) ? QStringLiteral("SAMSUNG SRP-770") : QString();
    };
    link.send = [&](const QString &device, const QByteArray &page) {
        sent << SentPage{device, page};
        return answer;
    };
    const QString none = QStringLiteral("SRP-770 Driver not installed.");
    EXPECT_EQ(orv::billing::sendPrinterPage(QStringLiteral("SRP-350"), none, "P1\r"), orv::app::Verdict::refused(none));
    // One byte over the limit is refused although the printer is found.
    EXPECT_FALSE(orv::billing::sendPrinterPage(QStringLiteral("SRP"), none,
                                               QByteArray(orv::billing::kLongestPrinterPage + 1, 'x'))
                     .ok);
    EXPECT_TRUE(sent.isEmpty()) << "nothing is sent without a printer or past the longest page";

    EXPECT_TRUE(orv::billing::sendPrinterPage(QStringLiteral("SRP"), none, "P1\r").ok);
    answer = -30;
    const orv::app::Verdict v = orv::billing::sendPrinterPage(QStringLiteral("SRP"), none, "P1\r");
    EXPECT_EQ(v.text, QStringLiteral("Cannot open printer port"));
    EXPECT_EQ(v.title, QStringLiteral("API ERROR"));
    // One entry from the successful page and one from the failed page.
    ASSERT_EQ(sent.size(), 2) << "no retry after a failure";
    EXPECT_EQ(sent[1].device, QStringLiteral("SAMSUNG SRP-770"));
}

// A value holding CR LF or a printer command (ESC @) sends neither: the
// label printer's text takes a blank for each control byte (widths kept),
// and a dot printer's line leaves them out, keeping the writer's marks; the
// wireless hand-off line stays one line.
TEST(PrinterCommands, AValueNeverEndsALineOrSendsACommand)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    // ESC and the tab each turn into one blank, so the text keeps its width. The @ stays as an
    // ordinary character.
    S_Module::Buffer_Add_Text(out, u("홍\x1b@\t길"));
    EXPECT_EQ(bytes, "'" + orv::app::Cp949::encode(u("홍 @ 길")) + "'\r");
    // The two control bytes at the start of the first line are kept as the writer's marks. In the
    // second line CR, LF and ESC are dropped without a blank, and each line gets its own CR LF.
    EXPECT_EQ(orv::billing::dotPrinterLines({u("\x13\x0e영수증"), u("홍\r\n길\x1b@")}),
              QByteArray("\x13\x0e") + orv::app::Cp949::encode(u("영수증\r\n홍길@\r\n")));
    Class_W_Rec_Chart_Head head;
    head.ChartNo_T = QStringLiteral("12\r\n34");
    // The one line feed is the end of the line itself, so none came from the chart number.
    EXPECT_EQ(orv::billing::handOffLine(head).count('\n'), 1);
}
