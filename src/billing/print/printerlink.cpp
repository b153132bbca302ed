/*
 * Builds pages in the receipt printer's command language and hands them to a replaceable printer
 * link. A page builder fills a buffer through PrinterCommandStream, whose members rely on the
 * S_Module functions for quoting and line ends; sendPrinterPage then looks up the device and sends
 * the finished buffer in one call. The built-in link appends the bytes to a configured path. Link
 * failures travel as negative codes that Printer_Err_Msg turns into a message box.
 */
#include "billing/print/printerlink.h"

#include "app/base/programsettings.h"
#include "app/grid/spreadmodel.h"
#include "app/text/cp949.h"
#include "app/text/hangultext.h"

#include <QFile>
#include <QIODevice>

#include <cmath>
#include <utility>

using namespace orv::app;

namespace orv::billing {

namespace {

// These values must stay in step with the table in Printer_Err_Msg, which supplies their texts.
constexpr int kNoDriver = -10;
constexpr int kCannotOpen = -30;
constexpr int kWriteError = -40;

QString configuredPrinter() { return ProgramSettings::value(QStringLiteral("receiptprinter/name"), QString()).toString(); }

// An unset printer name is ruled out first, since an empty result means "no printer". An empty
// search text matches whatever name is configured.
QString builtInFind(const QString &search)
{
    const QString name = configuredPrinter();
    return !name.isEmpty() && name.contains(search) ? name : QString();
}

// The settings are read again here, so a device name that no longer equals the configured one, or
// a blank path, answers -10 and writes nothing.
int builtInSend(const QString &device, const QByteArray &page)
{
    const QString path = ProgramSettings::value(QStringLiteral("receiptprinter/path"), QString()).toString().trimmed();
    if (device != configuredPrinter() || path.isEmpty())
        return kNoDriver;
    QFile out(path);
    // Append keeps pages already in a file; WriteOnly alone would truncate it.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
        return kCannotOpen;
    // QFile buffers its output, so a full disk may show up only in flush; both the byte count and
    // the flush must succeed.
    return out.write(page) == page.size() && out.flush() ? 0 : kWriteError;
}

PrinterLink builtInLink() { return {builtInFind, builtInSend}; }

} // namespace

PrinterLink &printerLink()
{
    static PrinterLink link = builtInLink();
    return link;
}

void resetPrinterLink() { printerLink() = builtInLink(); }

// The printer is looked up before the length is checked, so a missing printer is reported even for
// an oversized page. A page of 32767 bytes still goes out, one of 32768 is refused.
Verdict sendPrinterPage(const QString &search, const QString &notInstalled, const QByteArray &page)
{
    PrinterLink &link = printerLink();
    const QString device = link.findPrinter(search);
    if (device.isEmpty())
        return Verdict::refused(notInstalled);
    if (page.size() > kLongestPrinterPage)
        return Verdict::refused(QStringLiteral("출력할 내용이 너무 길어 프린터로 보내지 못하였습니다."), device,
                                Msg::Critical);
    const int code = link.send(device, page);
    return code == 0 ? Verdict::done() : S_Module::Printer_Err_Msg(code);
}

void PrinterCommandStream::command(const QString &line)
{
    S_Module::Buffer_Add_Command(m_out, line + QLatin1Char('\r'));
}

void PrinterCommandStream::box(int x1, int y1, int x2, int y2)
{
    command(QStringLiteral("BD%1,%2,%3,%4,O").arg(x1).arg(y1).arg(x2).arg(y2));
}

void PrinterCommandStream::text(int x, int y, const char *options, const QString &text)
{
    // The head carries no carriage return, because it forms one command with the quoted text that
    // follows; nothing may be written between the two calls. The options are filled in last, so a
    // "%" in them is not taken for a placeholder.
    S_Module::Buffer_Add_Command(m_out, QStringLiteral("T%1,%2,%3,").arg(x).arg(y).arg(QLatin1String(options)));
    S_Module::Buffer_Add_Text(m_out, text);
}

void PrinterCommandStream::textBytes(int x, int y, const char *options, QByteArray bytes)
{
    S_Module::Buffer_Add_Command(m_out, QStringLiteral("T%1,%2,%3,").arg(x).arg(y).arg(QLatin1String(options)));
    S_Module::Buffer_Add_TextBytes(m_out, std::move(bytes));
}

} // namespace orv::billing

namespace S_Module {

void Buffer_Add_Command(QIODevice &Label_Buffer, const QString &text) { Label_Buffer.write(text.toLatin1()); }

void Buffer_Add_Text(QIODevice &Label_Buffer, const QString &text)
{
    // The marks are replaced byte by byte: no CP949 trail byte is an
    // apostrophe, a CR or an LF.
    Buffer_Add_TextBytes(Label_Buffer, Cp949::encode(text));
}

// The bytes are taken by value and edited in place, so the caller's array stays as it was. The
// cast to unsigned matters where char is signed: Korean bytes from 0x80 up would otherwise count
// as below 0x20 and be blanked. For example, "it's" plus a line feed becomes it`s and a blank
// between the apostrophes.
void Buffer_Add_TextBytes(QIODevice &Label_Buffer, QByteArray bytes)
{
    bytes.replace('\'', '`');
    // A control byte (CR, LF, ESC ...) would end the command or start
    // another: a blank takes its place, so widths stay.
    for (char &b : bytes)
        if (static_cast<unsigned char>(b) < 0x20 || b == 0x7F)
            b = ' ';
    Label_Buffer.write("'");
    Label_Buffer.write(bytes);
    Label_Buffer.write("'\r");
}

// Pads on the left only: a text 5 columns wide in a width of 10 gets 2 blanks in front and none
// behind.
QString Center_Pad_T(const QString &text, short width)
{
    const int w = Class_W_SubFunction::HLen_I(text);
    return w < width ? QString((width - w) / 2, QLatin1Char(' ')) + text : text;
}

// A text wider than the column is not cut, so whatever follows it on the line moves right.
QString Right_Align_T(const QString &text, short width)
{
    const int w = Class_W_SubFunction::HLen_I(text);
    return w < width ? QString(width - w, QLatin1Char(' ')) + text : text;
}

// Commas go before the number is read, so "1,234" counts as 1234. "-1,234.5" rounds to -1235 and
// returns "-1,235".
QString Amount_Format_T(const QString &text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    const double rounded = std::round(leadingNumber(t));
    // Also true for a negative zero, so no lone "-0" can appear.
    if (rounded == 0)
        return {};
    // Format 'f' with no decimals keeps large amounts out of exponent notation, which the comma
    // loop could not group.
    QString digits = QString::number(std::fabs(rounded), 'f', 0);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return rounded < 0 ? QLatin1Char('-') + digits : digits;
}

// Code 0 would also produce a box, with an empty text, so callers test for success first.
Verdict Printer_Err_Msg(int code)
{
    struct CodeText {
        int code;
        const char *text;
    };
    static const CodeText kTexts[] = {
        {-70, "Function Parameter Error"},
        {-60, "Timeout Error"},
        {-50, "Read Error"},
        {-40, "Write Error"},
        {-30, "Cannot open printer port"},
        {-20, "Specified printer or port are not supported"},
        {-10, "Specified printer driver does not exist"},
    };
    QString text;
    for (const CodeText &c : kTexts)
        if (c.code == code)
            text = QString::fromLatin1(c.text);
    return Verdict::refusedBox(text, QStringLiteral("API ERROR"), Msg::Critical);
}

} // namespace S_Module

namespace orv::billing {

orv::app::HookSlots hookSlots(const PrinterLink &h)
{
    // The count must match the struct's hooks and the entries listed below.
    static_assert(orv::app::holdsHooks<PrinterLink>(2), "every hook of PrinterLink is listed here");
    return {
        {QStringLiteral("PrinterLink::findPrinter"), bool(h.findPrinter), QString()},
        {QStringLiteral("PrinterLink::send"), bool(h.send), QString()},
    };
}

} // namespace orv::billing
