/*
 * Turns order lines into the figures a fee calculation adds up, using only what the caller passes
 * in. classifyLine is a chain on one line: a trailing operator in the code may first replace the
 * class, the class then selects item, sub-item and row, and a line whose row is not -1 goes on to
 * quantity, column and dose. The scan, the insured-row test, the uninsured row and the inpatient
 * price are separate entry points that do not need a classified line. Quantities and prices share
 * one decimal rounding.
 */
#include "billing/rules/lineclass.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_codes.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace orv::billing {

namespace {

// One table result. The strings are literals, so the pointers stay valid after itemOfClass
// returns.
struct Item {
    const char *hang;
    const char *mok; // nullptr: the line number's last two digits
    // -1 marks an information line, on which classifyLine stops.
    short row;
};

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

bool between(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Both itemOfClass and setItem ask this, so the consignment rows 37 and 38 and the "/L" mark go
// together.
bool isConsignment(const Class_W_Rec_Chart_Slip &l)
{
    return (l.BunBoHum_I == 30 || l.BunBoHum_I == 31) && between(l.BunHakJang_I, 2, 7);
}

// Item, sub-item and row of a class other than 0 and 1; false when the
// table has none for it.
bool itemOfClass(const Class_W_Rec_Chart_Slip &l, Item &it)
{
    const short c = l.BunBoHum_I;
    const bool outside = l.Ps_I != 0;
    // Must come before the switch: class 12 with `Ps_I` set belongs to row 21, while the switch
    // would give it row 19. Classes 14 and 15 are left to the switch either way.
    if (outside && (c == 12 || c == 13 || between(c, 16, 22))) {
        it = {"03", "03", 21};
        return true;
    }
    static const char *const kTwo[] = {"01", "02", "03", "04", "05", "06", "07", "08"};
    switch (c) {
    case 2: it = {"01", "04", 5}; return true;
    case 3: it = {"01", "05", 6}; return true;
    case 4: it = {"01", "99", 8}; return true;
    // Sub-item and row advance with the class: class 7 has index 2 and gives sub-item "03" and row
    // 11.
    case 5: case 6: case 7: case 8: case 9: case 10:
        it = {"02", kTwo[c - 5], short(9 + c - 5)};
        return true;
    case 11: it = {"02", "99", 18}; return true;
    case 12: case 14: case 51: it = {"03", "01", 19}; return true;
    case 13: case 15: it = {"03", "02", 20}; return true;
    case 16: it = {"04", "01", 22}; return true;
    case 17: it = {"04", "02", 23}; return true;
    case 18: case 19: case 20: it = {"04", "03", 24}; return true;
    case 21: it = {"04", "04", 25}; return true;
    case 22: it = {"04", "05", 26}; return true;
    case 23: it = {"05", "01", 27}; return true;
    case 24: it = {"06", "01", 28}; return true;
    case 25: it = {"07", "01", 29}; return true;
    case 26: case 27: case 28: case 29:
        it = {"08", kTwo[c - 26], short(30 + c - 26)};
        return true;
    case 54: case 55: it = {"08", "04", 33}; return true;
    case 30: it = isConsignment(l) ? Item{"09", "03", 37} : Item{"09", "01", 34}; return true;
    case 31: it = isConsignment(l) ? Item{"09", "05", 38} : Item{"09", "02", 35}; return true;
    case 32: case 33: case 34: case 35: case 37: it = {"10", "01", 39}; return true;
    case 36: it = {"10", "02", 40}; return true;
    case 38: it = {"C.", "01", 41}; return true;
    case 39: it = {"M.", "01", 42}; return true;
    case 40: it = {"02", "09", 17}; return true;
    case 41: it = {"02", "08", 16}; return true;
    case 42: it = {"MT", "01", 43}; return true;
    case 46: it = {"MT", "02", 44}; return true;
    case 47: it = {"MT", "03", 45}; return true;
    case 48: it = {"MT", "04", 46}; return true;
    case 49: it = {"MT", "05", 47}; return true;
    case 52: it = {"MT", "06", 48}; return true;
    case 64: it = {"MT", "07", 49}; return true;
    case 65: it = {"MT", "08", 50}; return true;
    case 43: case 44: case 45: it = {"MA", kTwo[c - 43], -1}; return true;
    case 57: case 58: case 59: case 60: case 61: it = {"ME", kTwo[c - 57], -1}; return true;
    // These classes have no fixed sub-item; the null makes setItem number them by chart line.
    case 50: case 53: it = {"MO", nullptr, -1}; return true;
    case 56: case 62: case 63: case 66: case 67: case 68: it = {"ZZ", nullptr, -1}; return true;
    case 72: it = {"YD", nullptr, -1}; return true;
    case 73: it = {"PD", nullptr, -1}; return true;
    case 74: it = {"DB", nullptr, -1}; return true;
    case 75: it = {"EX", nullptr, -1}; return true;
    case 69: it = {"01", "01", 2}; return true;
    case 70: it = {"01", "02", 3}; return true;
    case 71: it = {"01", "03", 3}; return true;
    default: return false;
    }
}

void setItem(Class_W_Rec_Chart_Slip &l, const LineContext &ctx)
{
    // These classes take their row from `BunILBan_I`: 3 gives sub-item "03" and row 53. A 0 is
    // filed as 29, so it shares row 79 with a real 29.
    if (l.BunBoHum_I == 0 || l.BunBoHum_I == 1) {
        const bool none = l.BunILBan_I == 0;
        l.Hang_T = QStringLiteral("XX");
        l.Mok_T = none ? QStringLiteral("29") : twoDigits(l.BunILBan_I);
        l.SoGeRow_I = none ? 79 : short(50 + l.BunILBan_I);
        return;
    }
    Item it{};
    if (!itemOfClass(l, it))
        return;
    l.Hang_T = QString::fromLatin1(it.hang);
    l.Mok_T = it.mok ? QString::fromLatin1(it.mok) : twoDigits(ctx.lineNo % 100);
    l.SoGeRow_I = it.row;
    if (isConsignment(l)) {
        l.HakInCode_T = QStringLiteral("/L");
        // A number already on the line is kept; only a blank one is filled in.
        if (l.SuTakHosNo_T.trimmed().isEmpty())
            l.SuTakHosNo_T = ctx.sutakHospitalNumber;
    }
}

void setOperator(Class_W_Rec_Chart_Slip &l)
{
    static const QString kOperators = QStringLiteral("+-/~");
    const QString code = l.Code_T;
    // back() may not be called on an empty string, so an empty code counts as having no operator.
    const qsizetype op = code.isEmpty() ? -1 : kOperators.indexOf(code.back());
    if (op < 0)
        return;
    // The position in `kOperators` plus 1: "/" stands at index 2 and gives 3.
    l.ilBan_I = short(op + 1);
    l.BunBoHum_I = 1;
}

void setColumn(Class_W_Rec_Chart_Slip &l)
{
    // This result stands for classes other than 0 and 1. For those two the next test replaces it,
    // and a line with both prices at 0 then gets column 2.
    l.I_II_I = (l.BunChongGu_I == 1 && l.PriceHeng_S > 0) ? 2 : 1;
    if (l.BunBoHum_I == 0 || l.BunBoHum_I == 1)
        l.I_II_I = (l.PriceJe_S == 0 || l.PriceHeng_S > 0) ? 2 : 1;
}

void setPrescriptionDose(Class_W_Rec_Chart_Slip &l, const LineContext &ctx)
{
    if (l.Ps_I == 0) {
        l.PS_HeSu_S = 1;
        l.PS_TuYak_S = l.Dos_S;
        return;
    }
    const QString yb = l.YB_T.trimmed();
    // Only the first character of the trimmed usage text selects the row; a blank text uses row 0.
    const int row = yb.isEmpty() ? 0 : int(orv::app::leadingNumber(yb.left(1)));
    double h = ctx.psYb ? orv::app::leadingNumber(ctx.psYb(row, 1)) : 0;
    // Also covers a missing `psYb`. The division below needs a count other than 0.
    if (h == 0)
        h = 1;
    l.PS_HeSu_S = h;
    // Classes 13 and 15 keep the whole dose; the others get the share per time, so a dose of 3
    // with a count of 3 gives 1.
    l.PS_TuYak_S = (l.BunBoHum_I == 13 || l.BunBoHum_I == 15)
                       ? l.Dos_S
                       : double(Class_W_SubFunction::SaSa_O_Ip_Sosu2(float(l.Dos_S / h)));
}

} // namespace

// The operator has to be read before the item is chosen, because it changes the class to 1. In the
// other order a line ending in "+" would get the row of its former class.
void classifyLine(Class_W_Rec_Chart_Slip &line, const LineContext &ctx)
{
    line.ilBan_I = (line.BunBoHum_I == 0 || line.BunBoHum_I == 1) ? 1 : 0;
    setOperator(line);
    setItem(line, ctx);
    if (line.SoGeRow_I == -1)
        return;
    line.DosAsk_S = claimedQuantity(line.Dos_S, line.JoGunChongGu_T);
    setColumn(line);
    setPrescriptionDose(line, ctx);
}

// Works on digits: 2.345 at two places splits into 234 and "5000000"; 234 is even, so the result
// is 2.34, while 2.355 has the odd 235 and gives 2.36. `decimals` has to lie within 0 to 9, the
// digits the text holds.
double roundHalfEvenDecimal(double value, int decimals)
{
    const bool negative = value < 0;
    const QString text = QString::number(std::fabs(value), 'f', 9);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString whole = text.left(dot) + text.mid(dot + 1, decimals);
    const QString rest = text.mid(dot + 1 + decimals);
    double kept = whole.toDouble();
    const QChar first = rest.isEmpty() ? QLatin1Char('0') : rest.front();
    // A digit other than 0 after the 5 means more than half, so 2.3450001 goes up to 2.35 although
    // 234 is even.
    const bool tail = rest.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (first > QLatin1Char('5') || (first == QLatin1Char('5') && (tail || std::fmod(kept, 2) != 0)))
        kept += 1;
    const double result = kept / std::pow(10.0, decimals);
    return negative ? -result : result;
}

double claimedQuantity(double dos, const QString &rule)
{
    const QString r = rule.trimmed();
    int skip = 0;
    enum { None, Units, Count, Share } kind = None;
    // Tested before ">", which would match this prefix too and leave the "=" in front of the
    // number.
    if (r.startsWith(QLatin1String(">="))) {
        kind = Count;
        skip = 2;
    } else if (r.startsWith(QLatin1Char('>'))) {
        kind = Units;
        skip = 1;
    } else if (r.startsWith(QLatin1Char('='))) {
        kind = Share;
        skip = 1;
    }
    const double n = kind == None ? 0 : orv::app::leadingNumber(r.mid(skip));
    if (n <= 0)
        return dos;
    // A quotient a hair above a whole number is that number: 0.3 / 0.1.
    const double started = std::max(1.0, std::ceil(dos / n - 1e-9));
    switch (kind) {
    // A dose of 7 with n = 3 has 3 started units: ">3" claims 9, ">=3" claims 3 and "=3" claims
    // 2.33.
    case Units: return started * n;
    case Count: return started;
    case Share: return roundHalfEvenDecimal(dos / n, 2);
    case None: break;
    }
    return dos;
}

short uninsuredRow(short c)
{
    if (between(c, 2, 4))
        return 51;
    if (c == 12 || c == 14)
        return 53;
    if (c == 13 || c == 15)
        return 54;
    if (between(c, 16, 22))
        return 55;
    // Classes 23 to 31 run in step with rows 56 to 64: class 25 gives 58.
    if (between(c, 23, 31))
        return short(56 + c - 23);
    if (between(c, 32, 37))
        return 65;
    if (c == 38)
        return 66;
    if (c == 39)
        return 67;
    return -1;
}

namespace {

// A statement type missing here becomes kind 0, which insuredRow treats like kinds 1 to 5.
short kindOfStatement(short askBun)
{
    switch (askBun) {
    case 11: return 17;
    case 12: return 7;
    case 21: return 16;
    case 22: case 23: return 1;
    case 31: return 8;
    case 32: return 9;
    case 33: return 10;
    case 41: case 42: return 2;
    case 43: case 44: case 45: case 46: return 3;
    case 51: return 13;
    case 52: return 12;
    case 61: return 15;
    case 62: return 14;
    default: return 0;
    }
}

} // namespace

bool insuredRow(short kind, short row, short askBun)
{
    if (askBun > 0)
        kind = kindOfStatement(askBun);
    const bool ward = between(row, 9, 18);
    switch (kind) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 16:
        return !ward && !between(row, 43, 90);
    case 6: case 7: case 17: case 20: case 21: case 28:
        // Of rows 9 to 18 only 16 and 17 drop out for these kinds, the rows itemOfClass gives
        // classes 41 and 40.
        return row != 16 && row != 17 && !between(row, 43, 90);
    case 8: case 9: case 10: case 11: case 22: case 23: case 24: case 25:
        return !between(row, 43, 90);
    case 12: case 18:
        return !ward && !between(row, 49, 90);
    case 13: case 15: case 19: case 26: case 27: case 29:
        return !between(row, 49, 90);
    case 14:
        return !ward && !between(row, 51, 90);
    default:
        return false;
    }
}

double generalInpatientPrice(double price, short visitKind, double percent)
{
    if ((visitKind != 6 && visitKind != 20) || percent <= 0)
        return price;
    // 12500 at 130 percent is 162.5 hundreds; the half goes to the even 162, giving 16200.
    return roundHalfEvenDecimal(price * percent / 100 / 100, 0) * 100;
}

LineScan scanLines(std::span<const Class_W_Rec_Chart_Slip> lines, short careKind, const QString &chronicCodes)
{
    LineScan scan;
    scan.sterilisation = careKind == 2;
    const QString setting = chronicCodes.trimmed().toUpper();
    // Splitting an empty string would yield one empty piece, and that would match a line with a
    // name but no code.
    const QStringList pieces = setting.isEmpty() ? QStringList() : setting.split(QLatin1Char(','));
    const qsizetype last = std::min<qsizetype>(lines.size(), kScannedLines);
    for (qsizetype i = 0; i < last; ++i) {
        const Class_W_Rec_Chart_Slip &l = lines[std::size_t(i)];
        const QString code = l.Code_T.trimmed().toUpper();
        if (code.isEmpty() && l.Nm_T.trimmed().isEmpty())
            break;
        if (l.BunBoHum_I == 27 && l.BunHakJang_I == 13)
            scan.sterilisation = true;
        if (pieces.contains(code))
            scan.chronic = 1;
        // Set after the blank test, so the line that ends the scan is not counted. A line with
        // only a name is.
        scan.count = short(i + 1);
    }
    return scan;
}

} // namespace orv::billing
