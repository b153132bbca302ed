/*
 * Finds the eye and option rows of a date, fills the prescription sheet from them and prints that
 * sheet as printer text, as a label or as a form page. Both sheets must go through
 * eyePrescriptionDesign first, because EyePrescription_Fill reads from the layout sheet which eye
 * column belongs in each preview column. EyePrescription_Print works from the filled preview
 * rather than the records, so whatever the preview's cells hold is what gets printed. The spooler
 * call sits behind a replaceable hook.
 */
#include "examdesks/special/eyeprescription.h"

#include "app/devices/subfunction_printports.h"
#include "app/grid/formpage.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/cp949.h"
#include "app/text/hangultext.h"
#include "app/text/inifile.h"
#include "app/text/trimspaces.h"
#include "billing/desk/cashdeskhooks.h"
#include "billing/print/printerlink.h"

#include <QBuffer>
#include <QPagedPaintDevice>
#include <QProcess>

using namespace orv::app;

namespace orv::examdesks::special {

namespace {

constexpr int kRows = 14;
constexpr int kCols = 9;
// The item columns of the eye grid; of those before them, 1 holds the date and 3 the side.
constexpr int kFirstEyeItem = 4;
constexpr int kLastEyeItem = 23;
const QStringList kHeads{QStringLiteral("SPH"), QStringLiteral("CYL"), QStringLiteral("AX"),
                         QStringLiteral("PRISM"), QStringLiteral("ADD"), QStringLiteral("P.D")};
constexpr auto kPrinterCheck = "Printer Check!";
constexpr auto kLabelPrinter = "SAMSUNG SRP-770";
constexpr auto kLabelDriverMissing = "SRP-770 Driver not installed.";

QString psCell(const SpreadModel &g, int row, int col) { return trimSpaces(g.text(row, col)); }
// Dates pass through ymdText on both sides of a comparison, so that they can be compared as plain
// text.
QString dateOf(const SpreadModel &g, int row) { return ymdText(g.text(row, 1)); }

bool hasItem(const SpreadModel &eye, int row)
{
    for (int c = kFirstEyeItem; c <= kLastEyeItem; ++c)
        if (!psCell(eye, row, c).isEmpty())
            return true;
    return false;
}

// Columns 3 to 9 are ticks and count only when they hold "1"; 10 and 11 are free text and count
// when not blank. A row of "0" ticks is therefore no option row.
bool hasOption(const SpreadModel &options, int row)
{
    for (int c = 3; c <= 11; ++c) {
        const QString t = psCell(options, row, c);
        if (c <= 9 ? t == QLatin1String("1") : !t.isEmpty())
            return true;
    }
    return false;
}

// The row test is needed because the search in eyeSet can pass row 0 as the row above row 1.
bool isLeft(const SpreadModel &eye, int row) { return row >= 1 && psCell(eye, row, 3) == QLatin1String("L"); }

// The set of rows `a` (above) and `b`: the one whose side is "L" is the L row.
PrescriptionRows setPair(const SpreadModel &eye, int a, int b)
{
    // The lower row is tried first; with "L" below, the upper row is the right eye even if its
    // side is blank.
    if (isLeft(eye, b))
        return {a, b, 0};
    if (isLeft(eye, a))
        return {b, a, 0};
    // Without an "L" only one row is used, as the right eye: the upper one, or `b` when `a` is 0.
    // The left row is then 0, which the fill shows as blanks.
    return {a >= 1 ? a : b, 0, 0};
}

PrescriptionRows eyeSet(const SpreadModel &eye, const QString &ymd, int eyeRow)
{
    if (eyeRow > 0) {
        const int above = eyeRow - 1;
        // The row above belongs to the same set when date and column 2 both match. Choosing row 6
        // thus gives rows 5 and 6 if they match, otherwise rows 6 and 7.
        const bool sameSet = above >= 1 && psCell(eye, above, 1) == psCell(eye, eyeRow, 1) &&
                             psCell(eye, above, 2) == psCell(eye, eyeRow, 2);
        return sameSet ? setPair(eye, above, eyeRow) : setPair(eye, eyeRow, eyeRow + 1);
    }
    // Walks up from the bottom two rows at a time, taking n - 1 and n as one set, so the last
    // filled set of the date wins.
    for (int n = eye.MaxRows(); n >= 1; n -= 2) {
        const QString d = dateOf(eye, n);
        if (d.isEmpty())
            continue;
        if (d == ymd) {
            // One filled row is enough for the set to count, but the row above must carry the same
            // date.
            if (hasItem(eye, n) || (n > 1 && dateOf(eye, n - 1) == ymd && hasItem(eye, n - 1)))
                return setPair(eye, n - 1, n);
            continue;
        }
        // Rows are expected in ascending date order, so the first earlier date ends the search.
        if (d < ymd)
            break;
    }
    return {};
}

QByteArray crlf() { return QByteArrayLiteral("\r\n"); }
QByteArray dashes() { return QByteArray(40, '-') + crlf(); }

// "R " or "L " and the six values in 6-byte fields, the last one trimmed.
QByteArray eyeLine(const char *side, const QStringList &values)
{
    QString line = QLatin1String(side);
    // Two bytes for the side and five fields of 6 bytes plus a space put the sixth value at byte
    // 38, below "P.D" in the column heading of prescriptionText.
    for (int i = 0; i < values.size(); ++i)
        line += i + 1 < values.size() ? Class_W_SubFunction::HFit_T(values.at(i), 6) + QLatin1Char(' ') : values.at(i);
    return Cp949::encodeLine(line) + crlf();
}

// Blocks the caller for up to 5 seconds for the start and 30 for the end. True means that `lp`
// took the job and ended with code 0, not that paper came out.
bool spoolRaw(const QString &name, const QByteArray &bytes)
{
    QProcess lp;
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), name, QStringLiteral("-o"), QStringLiteral("raw")});
    if (!lp.waitForStarted(5000))
        return false;
    lp.write(bytes);
    // Closing the channel marks the end of the input; `lp` reads its standard input up to there,
    // and the wait below would otherwise run out.
    lp.closeWriteChannel();
    return lp.waitForFinished(30000) && lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0;
}

EyePrintHooks defaultEyePrintHooks() { return {spoolRaw}; }

} // namespace

void eyePrescriptionDesign(SpreadModel &grid, bool layout)
{
    grid.clearText(-1, -1, -1, -1);
    grid.setMaxRows(kRows);
    grid.setMaxCols(kCols);
    grid.setColumnWidth(1, 2);
    grid.setColumnWidth(2, 13);
    for (int c = 3; c <= 8; ++c)
        grid.setColumnWidth(c, 9);
    grid.setColumnWidth(9, 2);
    grid.setText(2, 2, layout ? QStringLiteral("안경처방전") : QStringLiteral("[ 안경처방전 ]"));
    // On the layout sheet the headings are eye grid column numbers, 4 for SPH up to 9 for P.D;
    // EyePrescription_Fill reads them back. On the preview they are the labels.
    for (int i = 0; i < kHeads.size(); ++i)
        grid.setText(4, 3 + i, layout ? QString::number(kFirstEyeItem + i) : kHeads.at(i));
    grid.setText(5, 2, QStringLiteral("R"));
    grid.setText(6, 2, QStringLiteral("L"));
    grid.setText(8, 8, QStringLiteral("Remark"));
    if (layout)
        for (int c = 3; c <= 11; ++c) {
            const CellAt at = optionCell(c);
            grid.setText(at.row, at.col, QString::number(c));
        }
}

// The single place that ties option columns to sheet cells, used by the design and the fill.
// Column 11 falls under the default, as would any number outside 3 to 10. The text and label
// output name these cells themselves and must follow a change here.
CellAt optionCell(int optionsColumn)
{
    switch (optionsColumn) {
    case 3: return {8, 2};
    case 4: return {9, 2};
    case 5: return {10, 2};
    case 6: return {8, 5};
    case 7: return {9, 5};
    case 8: return {9, 6};
    case 9: return {10, 5};
    case 10: return {9, 8};
    default: return {10, 8};
    }
}

PrescriptionHeader prescriptionHeader(const PublicDimRecord &pd, const SetupRecord &rec)
{
    // The hospital's data are those of the department entry the current user is set to.
    const Class_W_Setup_Public_Hos &hos = rec.Kwa(rec.User.UserKwaTabIndex).Hos;
    // Filled by position, so the order here must stay that of the fields in PrescriptionHeader.
    return {trimSpaces(pd.ChartNo_T), trimSpaces(pd.Nm_T), trimSpaces(pd.Age_T), trimSpaces(hos.NameHospital_T),
            trimSpaces(rec.User.User_DrName_T), trimSpaces(hos.NumberTel_T), trimSpaces(hos.Addr1_T),
            trimSpaces(hos.Addr2_T)};
}

PrescriptionRows prescriptionRows(const SpreadModel &eye, const SpreadModel &options, const QString &ymd, int eyeRow,
                                  int optionsRow)
{
    PrescriptionRows rows = eyeSet(eye, ymdText(ymd), eyeRow);
    // A row given by the caller is taken as it is, without checking its date or content.
    rows.options = optionsRow;
    if (optionsRow <= 0) {
        rows.options = 0;
        // From the bottom up, so the latest row of the date that holds an option wins; rows of the
        // date without one are passed over.
        for (int n = options.MaxRows(); n >= 1; --n)
            if (dateOf(options, n) == ymdText(ymd) && hasOption(options, n)) {
                rows.options = n;
                break;
            }
    }
    return rows;
}

void EyePrescription_Fill(SpreadModel &preview, SpreadModel &layout, const SpreadModel &eye, const SpreadModel &options,
                          const QString &ymd, int eyeRow, int optionsRow, const PrescriptionHeader &header)
{
    const PrescriptionRows rows = prescriptionRows(eye, options, ymd, eyeRow, optionsRow);
    // Hospital, doctor and telephone go on both sheets; the patient's data go on the preview only.
    for (SpreadModel *g : {&preview, &layout}) {
        g->setText(12, 2, header.hospital);
        g->setText(12, 6, QStringLiteral("전문의 : Dr. ") + header.doctor);
        g->setText(13, 6, header.tel);
    }
    preview.setText(3, 4, header.name + QStringLiteral(" 귀하"));
    preview.setText(3, 6, header.age + QStringLiteral("세"));
    preview.setText(3, 7, dashedYmd(ymdText(ymd)));
    for (int c = 3; c <= 8; ++c) {
        // The layout's heading is the source column: "4" in column 3 brings eye column 4 there. A
        // heading without a number gives 0 and leaves the cells empty.
        const int k = int(leadingNumber(layout.text(4, c)));
        // Missing rows write an empty text instead of being skipped, so no values of an earlier
        // fill remain.
        preview.setText(5, c, rows.right > 0 && k > 0 ? eye.text(rows.right, k) : QString());
        preview.setText(6, c, rows.left > 0 && k > 0 ? eye.text(rows.left, k) : QString());
    }
    for (int c = 3; c <= 9; ++c) {
        // The label comes from the option grid's heading row; the mark in front of it is what
        // prescriptionText later tests.
        const bool ticked = rows.options > 0 && psCell(options, rows.options, c) == QLatin1String("1");
        const CellAt at = optionCell(c);
        preview.setText(at.row, at.col, (ticked ? QStringLiteral("■") : QStringLiteral("□")) + options.text(0, c));
    }
    for (int c = 10; c <= 11; ++c) {
        const CellAt at = optionCell(c);
        preview.setText(at.row, at.col, rows.options > 0 ? psCell(options, rows.options, c) : QString());
    }
}

QByteArray prescriptionText(const SpreadModel &preview, const PrescriptionHeader &header, int lineSkip)
{
    QByteArray out;
    out += QByteArrayLiteral("\x13\x1bW1") + Cp949::encode(QStringLiteral("안경처방전")) + QByteArrayLiteral("\x1bW0") + crlf();
    out += Cp949::encodeLine(QStringLiteral("챠트:") + header.chartNo + QLatin1Char(' ') + header.name
                             + QStringLiteral("귀하 "))
           + crlf();
    out += dashes();
    out += QByteArrayLiteral("\x13  SPH    CYL    AX     PRISM  ADD    P.D") + crlf();
    out += dashes();
    QStringList right, left;
    for (int c = 3; c <= 8; ++c) {
        right << psCell(preview, 5, c);
        left << psCell(preview, 6, c);
    }
    // When both eyes have a P.D, only the right line prints it; the left one is cleared in this
    // copy, and the sheet keeps both.
    if (!right.last().isEmpty() && !left.last().isEmpty())
        left.last().clear();
    out += eyeLine("R ", right);
    out += dashes();
    out += eyeLine("L ", left);
    out += dashes();
    bool anyOption = false;
    // Goes through the sheet column by column. Only a cell beginning with the filled square
    // prints, so unticked options take no paper.
    for (const CellAt at : {CellAt{8, 2}, CellAt{9, 2}, CellAt{10, 2}, CellAt{8, 5}, CellAt{9, 5}, CellAt{10, 5},
                            CellAt{9, 6}, CellAt{9, 8}, CellAt{10, 8}}) {
        const QString t = preview.text(at.row, at.col);
        if (t.startsWith(QStringLiteral("■"))) {
            out += Cp949::encodeLine(QLatin1Char(' ') + t) + crlf();
            anyOption = true;
        }
    }
    // The closing rule is left out when no option printed, as two rules would otherwise follow
    // each other.
    if (anyOption)
        out += dashes();
    out += QByteArrayLiteral("\x13") + Cp949::encodeLine(header.hospital + QStringLiteral(" 전문의: Dr.") + header.doctor)
           + crlf();
    out += Cp949::encodeLine(header.addr1 + QLatin1Char(' ') + header.addr2) + crlf();
    out += Cp949::encodeLine(QStringLiteral("Tel: ") + header.tel) + crlf();
    if (lineSkip != 0) {
        for (int i = 0; i < 6; ++i)
            out += crlf();
        // The length is given because the sequence ends in a zero byte, at which a plain C string
        // would stop.
        out += QByteArray("\x1bP\0", 3);
        // The user's setting adds its lines after the six above: a setting of 4 gives ten line
        // ends in all.
        for (int i = 0; i < lineSkip; ++i)
            out += crlf();
    } else {
        for (int i = 0; i < 10; ++i)
            out += crlf();
    }
    return out;
}

QByteArray prescriptionLabelPage(const SpreadModel &preview)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    orv::billing::PrinterCommandStream page(buffer);
    for (const char *c : {"CB", "SB0", "SD20", "SW832", "SL500,0,C", "SM0,0", "SOT", "CS0,0"})
        page.command(QLatin1String(c));
    // Corners of thin rectangles that serve as lines, 2 units thick. The upper table has five rows
    // 40 units high; its lines at 180 and 260 stop at 680, so the last column spans two rows each
    // time.
    static const int boxes[19][4] = {
        {50, 100, 800, 102}, {50, 140, 800, 142}, {50, 180, 680, 182}, {50, 220, 800, 222}, {50, 260, 680, 262},
        {50, 300, 800, 302}, {50, 100, 52, 300},  {80, 100, 82, 300},  {200, 100, 202, 300}, {320, 100, 322, 300},
        {440, 100, 442, 300}, {560, 100, 562, 300}, {680, 100, 682, 300}, {800, 100, 802, 300}, {50, 340, 800, 342},
        {50, 460, 800, 462}, {50, 340, 52, 460},  {680, 340, 682, 460}, {800, 340, 802, 460},
    };
    for (const auto &b : boxes)
        page.box(b[0], b[1], b[2], b[3]);
    constexpr auto bold = "b,1,1,0,0,N,B";
    constexpr auto plain = "b,1,1,0,0,N,N";
    page.text(100, 20, "b,2,1,0,0,N,B", QStringLiteral("[안경처방전]"));
    page.text(150, 60, bold, preview.text(3, 4));
    page.text(450, 60, bold, preview.text(3, 6));
    page.text(600, 60, bold, preview.text(3, 7));
    // The columns are 120 units wide from 80 on, so each text starts 20 units inside its column.
    for (int i = 0; i < 6; ++i)
        page.text(100 + 120 * i, 110, bold, preview.text(4, 3 + i));
    page.text(60, 150, bold, preview.text(5, 2));
    for (int i = 0; i < 6; ++i)
        page.text(100 + 120 * i, 150, plain, preview.text(5, 3 + i));
    page.text(60, 190, bold, preview.text(6, 2));
    for (int i = 0; i < 6; ++i)
        page.text(100 + 120 * i, 190, plain, preview.text(6, 3 + i));
    page.text(60, 230, bold, QStringLiteral("R"));
    page.text(60, 270, bold, QStringLiteral("L"));
    // Unlike the printer text, the label shows options as they stand on the sheet, ticked or not.
    page.text(60, 350, bold, preview.text(8, 2));
    page.text(60, 390, bold, preview.text(9, 2));
    page.text(60, 430, bold, preview.text(10, 2));
    page.text(330, 350, bold, preview.text(8, 5));
    page.text(330, 390, bold, preview.text(9, 5));
    page.text(330, 430, bold, preview.text(10, 5));
    page.text(450, 390, bold, preview.text(9, 6));
    page.text(690, 350, bold, preview.text(8, 8));
    page.text(690, 390, plain, preview.text(9, 8));
    page.text(690, 430, plain, preview.text(10, 8));
    page.text(100, 470, bold, preview.text(12, 2));
    page.text(450, 470, bold, preview.text(12, 6));
    page.text(450, 510, bold, preview.text(13, 6));
    page.command(QStringLiteral("P1"));
    // The page writes into `buffer`, so the bytes are taken only after the last command.
    return buffer.data();
}

// The position of an entry is the choice number that EyePrescription_Print tests, so entries
// cannot be reordered or inserted alone.
QStringList eyePrinterChoices()
{
    QStringList l{QStringLiteral("0.출력 않함")};
    for (int i = 1; i <= 8; ++i)
        l << QStringLiteral("%1.LPT%1-도트프린터").arg(i);
    l << QStringLiteral("9.일반프린터") << QStringLiteral("10.사용자정의1") << QStringLiteral("11.사용자정의2")
      << QStringLiteral("12.사용자정의3") << QStringLiteral("13.SRP770-라벨프린터");
    return l;
}

EyePrintHooks &eyePrintHooks()
{
    // One set of hooks for the whole process; a replacement stays in force until
    // resetEyePrintHooks.
    static EyePrintHooks hooks = defaultEyePrintHooks();
    return hooks;
}

HookSlots hookSlots(const EyePrintHooks &h)
{
    static_assert(holdsHooks<EyePrintHooks>(1), "every hook of EyePrintHooks is listed here");
    return {{QStringLiteral("EyePrintHooks::rawJob"), bool(h.rawJob), QString()}};
}

void resetEyePrintHooks() { eyePrintHooks() = defaultEyePrintHooks(); }

Verdict EyePrescription_Print(int choice, const SpreadModel &preview, const PrescriptionHeader &header,
                              const SetupRecord &rec)
{
    const Verdict check = Verdict::refused(QLatin1String(kPrinterCheck));
    // "No output" and numbers outside the list print nothing and still count as done, so the
    // caller gets no message.
    if (choice <= 0 || choice > 13)
        return Verdict::done();
    if (choice == 13)
        return orv::billing::sendPrinterPage(QLatin1String(kLabelPrinter), QLatin1String(kLabelDriverMissing),
                                             prescriptionLabelPage(preview));
    if (choice == 9) {
        // The default printer's job comes from the cash desk's hook; no job means the printer
        // check message.
        std::unique_ptr<QPagedPaintDevice> job = orv::billing::cashDeskHooks().pageJob(S_Module::Default_Printer_T());
        if (!job)
            return check;
        FormPrintOptions how;
        how.scale = FormPrintOptions::Smart;
        how.keepOrientation = true;
        return FormPageRenderer(preview, how).print(*job) > 0 ? Verdict::done() : check;
    }
    // Built only now, since the label and form choices above do not use it.
    const QByteArray text = prescriptionText(preview, header, rec.User.Print_Pos_LineSkip_I);
    if (choice <= 8)
        return writePortText(QStringLiteral("LPT%1").arg(choice), text, rec).ok ? Verdict::done() : check;
    const QString named[] = {rec.User.Printer_User1_T, rec.User.Printer_User2_T, rec.User.Printer_User3_T};
    // Choices up to 9 and 13 have returned by now, so the index is 0 to 2.
    const QString printer = trimSpaces(named[choice - 10]);
    // A blank printer name is refused before the hook is called.
    if (printer.isEmpty() || !eyePrintHooks().rawJob(printer, text))
        return check;
    return Verdict::done();
}

} // namespace orv::examdesks::special
