#pragma once
#include "app/base/hookslot.h"
#include "app/base/verdict.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace orv::billing {

// The link to the receipt printer, as the page builders reach it. The
// built-in form knows one printer, the one the program settings name
// ("receiptprinter/name"), and writes a page's bytes unchanged to the device
// or file path set beside it ("receiptprinter/path"). The cash-desk printing
// installs its own at start-up; resetPrinterLink() brings the built-in back.
struct PrinterLink {
    // Device name of the first printer whose name contains `search` (case
    // as written); empty when there is none.
    std::function<QString(const QString &search)> findPrinter;
    // Hands a whole page to printer `device` in one call: 0, or one of the
    // codes -70 .. -10 (Printer_Err_Msg).
    std::function<int(const QString &device, const QByteArray &page)> send;
};
PrinterLink &printerLink();
// The hooks for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const PrinterLink &hooks);
void resetPrinterLink();

// A page in the receipt printer's command language, written into `out` (the
// page buffer, Label_Buffer) with S_Module::Buffer_Add_Command and
// S_Module::Buffer_Add_Text: every command ends with a carriage return (no
// line feed); texts go out in CP949 bytes between apostrophes. The page
// grows as long as it needs. The members are the page builders' shorthands
// for the commands they write most.
class PrinterCommandStream
{
public:
    explicit PrinterCommandStream(QIODevice &out) : m_out(out) {}

    // An ASCII command and its carriage return.
    void command(const QString &line);
    // "BDx1,y1,x2,y2,O".
    void box(int x1, int y1, int x2, int y2);
    // "Tx,y,options," (Buffer_Add_Command) and the text (Buffer_Add_Text).
    void text(int x, int y, const char *options, const QString &text);
    // The same with text bytes already in CP949 (Buffer_Add_TextBytes).
    void textBytes(int x, int y, const char *options, QByteArray bytes);

private:
    QIODevice &m_out;
};

// The longest page the receipt printer takes in one hand-over (its length
// is a 16-bit count).
constexpr int kLongestPrinterPage = 32767;

// Hands `page` to the first printer whose name contains `search`. Refused
// with `notInstalled` (OK only) when there is none, with a message when the
// page is longer than kLongestPrinterPage (nothing sent either way), and
// with Printer_Err_Msg when the link answers a code other than 0. Nothing is
// retried.
orv::app::Verdict sendPrinterPage(const QString &search, const QString &notInstalled, const QByteArray &page);

} // namespace orv::billing

namespace S_Module {

// Appends the characters of `text` to the page buffer as single bytes, one
// byte per character, adding no carriage return: the builders pass a whole
// command line that already ends with one, or the head of a text command up
// to and including its last comma. Single-byte characters only; Korean text
// goes through Buffer_Add_Text.
void Buffer_Add_Command(QIODevice &Label_Buffer, const QString &text);
// Appends "'" + the text + "'" + carriage return in CP949 bytes; an empty
// text appends 0x27 0x27 0x0D. An apostrophe inside the text is sent as "`"
// and a CR or LF as a blank, one byte each, so a text never ends early and
// widths stay as measured.
void Buffer_Add_Text(QIODevice &Label_Buffer, const QString &text);
// Buffer_Add_Text with the text already in CP949 bytes.
void Buffer_Add_TextBytes(QIODevice &Label_Buffer, QByteArray bytes);

// The text with (width - its CP949 width) / 2 blanks in front (the division
// truncated) when it is narrower than `width`; otherwise unchanged.
QString Center_Pad_T(const QString &text, short width);
// The text with (width - its CP949 width) blanks in front when it is
// narrower; otherwise unchanged.
QString Right_Align_T(const QString &text, short width);
// An amount text as "#,###": read as a number (thousands separators
// allowed, leading digits of any other text), rounded to whole units with
// halves away from zero; empty for a blank text, for 0 and for a text
// without leading digits.
QString Amount_Format_T(const QString &text);
// The "API ERROR" message of a printer link code (critical icon), a box
// shown for every code: an unlisted code gives it an empty text.
orv::app::Verdict Printer_Err_Msg(int code);

} // namespace S_Module
