/*
 * Builds the x-ray room's print as one block of bytes and hands it to the port writer.
 * XrayPaper_Print resolves the port first, then xrayPrintBytes looks for a counted row and, if
 * there is one, collects header, orders and trailer in PrintLines. Text is encoded line by line,
 * which lets raw control bytes stand in front of it. Nothing is written until the whole print is
 * ready.
 */
#include "chart/laborders/xrayprint.h"

#include "app/base/clockservice.h"
#include "app/devices/subfunction_printports.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/cp949.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "chart/grids/xraypaperline.h"
#include "chart/screen/chartscreen.h"

#include <array>

using namespace orv::app;

namespace orv::chart {

namespace {

constexpr char kSO = 14, kDC3 = 19, kESC = 27;

// The print's lines, each ended by CR LF.
class PrintLines
{
public:
    void line(const QByteArray &bytes = {}) { m_out += bytes + "\r\n"; }
    void line(const QString &text) { line(Cp949::encode(text)); }
    void line(char control, const QString &text) { line(QByteArray(1, control) + Cp949::encode(text)); }
    void dashes() { line(QByteArray(40, '-')); }
    void empty(int n)
    {
        for (int i = 0; i < n; ++i)
            line();
    }
    QByteArray bytes() const { return m_out; }

private:
    QByteArray m_out;
};

// Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3, and 2.0 as 2.
QString printNumber(double v) { return QString::number(v, 'g', 15); }
QString printDate(const QString &ymd) { return ymd.left(4) + QLatin1Char('.') + ymd.mid(4, 2) + QLatin1Char('.') + ymd.mid(6, 2); }

// The name must match exactly, since neither side is trimmed here. Both passes of xrayPrintBytes
// use this test, so a header is printed only when at least one order follows it.
bool printCounted(const SpreadModel &paper, int r, const QString &doctor)
{
    return paper.text(r, 0) == doctor && paper.value(r, 1) != -1;
}

void printHeader(PrintLines &p, const ChartScreen &s, const ChartRecord &rec, const QString &doctor)
{
    const QString chartNo = trimSpaces(s.Mask_W_In.at(0)), name = s.Panel_W_Inf.at(0);
    const QString ymd = printDate(s.chartYmd());
    p.dashes();
    p.line(kSO, QStringLiteral("챠트: ") + chartNo);
    // A value other than "남", a blank included, prints F.
    p.line(kSO, QStringLiteral("성명: ") + name + QLatin1Char(' ') + s.Panel_W_Inf.at(3) + QLatin1Char(' ')
                    + (s.Panel_W_Inf.at(2) == QStringLiteral("남") ? QLatin1Char('M') : QLatin1Char('F')));
    p.line(kSO, QStringLiteral("일자: ") + ymd);
    p.line(kSO, QStringLiteral("Dr.   ") + doctor);
    p.dashes();
    p.empty(4);
    p.line(QByteArray(1, kDC3) + QByteArray(1, kSO) + Cp949::encode(QStringLiteral("XrayPaper ") + ymd));
    p.line(kSO, chartNo + QLatin1Char(' ') + name);
    p.line(QStringLiteral("Time.") + Clock::now().toString(QStringLiteral("HH:mm")) + QStringLiteral(" 주민:")
           + s.Panel_W_Inf.at(1) + QStringLiteral("나이:") + rec.List.Age_T);
    const std::array<int, 5> &combo = s.Combo_W_Slip;
    p.line(Class_W_Const::Item_PersonBoHumBun_T(short(combo[2])).mid(3) + QLatin1Char(' ')
           + Class_W_Const::Item_ChoJeJinBun_T(short(combo[1])).mid(3) + QLatin1Char(' '));
    p.line(Class_W_Const::Item_PersonJinRouBun_T(short(combo[3])).mid(2) + QLatin1Char(' ')
           + Class_W_Const::Item_PersonNeWonBun_T(short(combo[4])).mid(3));
    p.line(kDC3, QStringLiteral("Xray 명칭                       촬영매수"));
    p.dashes();
}

void printOrder(PrintLines &p, const SpreadModel &paper, int r)
{
    using Class_W_SubFunction::HFit_T;
    const QString site = trimSpaces(paper.text(r, 8));
    const QString item = paper.text(r, 5) + QLatin1Char(' ')
                         + (site.isEmpty() ? QString() : QLatin1Char('(') + site + QLatin1Char(')')) + paper.text(r, 7);
    // The name's 37 bytes and the number's 3 fill the 40 columns of the dashes; a longer number is
    // not cut but widens the line.
    p.line(HFit_T(item, 37) + printNumber(orv::chart::xrayPaperNumber(paper, r, 6)).rightJustified(3, u' '));
    // Again 40 columns: 6 for the arrow with its spaces, 26 for the name, 8 for the number.
    p.line(QStringLiteral(" -->> ") + HFit_T(paper.text(r, 9), 26) + printNumber(orv::chart::xrayPaperNumber(paper, r, 10)).rightJustified(8, u' '));
    if (!trimSpaces(paper.text(r, 11)).isEmpty())
        p.line(QStringLiteral(" -->> ") + HFit_T(paper.text(r, 11), 26)
               + printNumber(orv::chart::xrayPaperNumber(paper, r, 12)).rightJustified(8, u' '));
    p.line(QStringLiteral(" "));
}

} // namespace

QByteArray xrayPrintBytes(const ChartScreen &s, const ChartRecord &rec, const SetupRecord &setup)
{
    const SpreadModel &paper = s.Sp_W_XrayOrderPaper;
    const QString doctor = setup.User.User_DrName_T;
    bool any = false;
    for (int r = 1; r <= paper.MaxRows() && !any; ++r)
        any = printCounted(paper, r, doctor);
    if (!any)
        return {};
    PrintLines p;
    printHeader(p, s, rec, doctor);
    for (int r = 1; r <= paper.MaxRows(); ++r)
        if (printCounted(paper, r, doctor))
            printOrder(p, paper, r);
    p.dashes();
    p.line(QStringLiteral("Dr. ") + doctor);
    p.empty(6);
    // The NUL is added as its own one-byte array, because a C string literal would end at it and
    // the byte would be lost.
    p.line(QByteArray(1, kESC) + "P" + QByteArray(1, '\0'));
    // 0 counts as not set and gives 4 lines; a negative number gives none, because the loop in
    // empty() does not run.
    const int skip = setup.User.Print_Pos_LineSkip_I;
    p.empty(skip != 0 ? skip : 4);
    return p.bytes();
}

QString xrayPrintPort(int choice)
{
    return choice >= 1 && choice <= 8 ? QStringLiteral("LPT%1").arg(choice) : QString();
}

void XrayPaper_Print(const ChartScreen &s, int choice, const ChartRecord &rec, const SetupRecord &setup)
{
    const QString port = xrayPrintPort(choice);
    if (port.isEmpty())
        return;
    // No counted row gives no bytes, and the port is then left alone, so a file already standing
    // there is not replaced by an empty one.
    const QByteArray bytes = xrayPrintBytes(s, rec, setup);
    if (!bytes.isEmpty())
        writePortText(port, bytes, setup);
}

} // namespace orv::chart
