/*
 * Translates between the choices of the usage dialog and the short codes stored on order lines, in
 * both directions. buildProcedureCode and procedurePreselection are a pair that must agree on
 * positions and marks, as are phraseText with phrasesOfText and phraseName, and xrayUsageCode with
 * xraySiteOption. Detail keys and area marks come from the detail table, so a key missing there is
 * dropped when a code is read. The functions keep nothing between calls.
 */
#include "masterdata/usage/usagecompose.h"

#include "app/text/trimspaces.h"
#include "masterdata/usage/class_w_yb.h"
#include "masterdata/usage/usagedetail.h"

using namespace orv::app;

namespace orv::masterdata {

namespace {

constexpr short kPhraseTab = 999;
const QString kNameMark = QStringLiteral("<=");
const char *const kDrgKeys[] = {"95", "96", "97"};

bool within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Applies one two-character part of a procedure code to `c`.
void applyPart(ProcedureChoice &c, const QString &part)
{
    // Tested first, as an area mark decides the whole part. When both parts of a code carry one,
    // the later area replaces the earlier.
    if (const std::optional<int> area = areaMark(part)) {
        c.area = *area;
        return;
    }
    // "20" has to pass both this test and the next, since it stands for the two ticks together;
    // the return comes only after them.
    if (part == QLatin1String("18") || part == QLatin1String("20"))
        c.secondSurgery = true;
    if (part == QLatin1String("19") || part == QLatin1String("20"))
        c.reOperation = true;
    if (part == QLatin1String("18") || part == QLatin1String("19") || part == QLatin1String("20"))
        return;
    // The DRG keys are entries of the detail table as well, so they must be caught here or they
    // would end up among the site keys.
    for (int i = 0; i < 3; ++i) {
        if (part == QLatin1String(kDrgKeys[i])) {
            c.drg[i] = true;
            return;
        }
    }
    if (detailEntryOfKey(part))
        c.siteKeys << part;
}

} // namespace

UsageMode usageModeOf(short Program_I, short Kind_I)
{
    // Prescription is tested before x-ray: Program_I 35 with Kind_I 4 gives Prescription.
    if (within(Program_I, 12, 22) || within(Kind_I, 3, 5))
        return UsageMode::Prescription;
    if (within(Program_I, 32, 39) || within(Kind_I, 15, 17))
        return UsageMode::Xray;
    return UsageMode::Procedure;
}

int usageTabOf(short Program_I, short Kind_I, short Sil_I)
{
    if (Sil_I == kPhraseTab)
        return 4;
    // Program_I is exhausted before Kind_I is looked at, so Program_I 35 with Kind_I 4 gives tab 3
    // here.
    if (within(Program_I, 12, 22))
        return 1;
    if (within(Program_I, 32, 39))
        return 3;
    if (Program_I == 23 || Program_I == 26 || Program_I == 27)
        return 2;
    if (within(Kind_I, 3, 5))
        return 1;
    if (Kind_I == 6 || Kind_I == 9 || Kind_I == 10)
        return 2;
    if (Kind_I == 15)
        return 3;
    return 1;
}

QString usageRowChar(int row)
{
    if (within(row, 0, 9))
        return QString(QLatin1Char(static_cast<char>('0' + row)));
    if (within(row, 10, 35))
        return QString(QLatin1Char(static_cast<char>('A' + row - 10)));
    return {};
}

QString tickListItem(int row, const QString &text) { return usageRowChar(row) + QStringLiteral(". ") + trimSpaces(text); }

std::array<int, 5> prescriptionRows(const QString &code)
{
    std::array<int, 5> rows{};
    // Upper-cased first because Text_To_Row_I maps lower case to row 0; "a" thus ticks row 10. The
    // -1 keeps a missing character apart from a real "0".
    for (int p = 0; p < 5; ++p)
        rows[p] = p < code.size() ? Class_W_Yb::Text_To_Row_I(code.mid(p, 1).toUpper()) : -1;
    return rows;
}

QString codeRowCode(const std::array<QString, 5> &cells)
{
    QString code;
    for (const QString &cell : cells)
        code += cell.isEmpty() ? QStringLiteral("0") : cell.left(1);
    return code;
}

QString buildProcedureCode(const ProcedureChoice &c)
{
    // The order of appending decides what survives the cut to five characters: surgery, DRG,
    // sites, then area. Surcharge 1 with site "46" and area 35 gives "146#5"; adding both surgery
    // ticks makes "12046#5", cut to "12046", and the area is lost.
    QString code = QString::number(within(c.surcharge, 0, 2) ? c.surcharge : 0);
    if (c.secondSurgery && c.reOperation)
        code += QStringLiteral("20");
    else if (c.secondSurgery)
        code += QStringLiteral("18");
    else if (c.reOperation)
        code += QStringLiteral("19");
    for (int i = 0; i < 3; ++i)
        if (c.drg[i])
            code += QLatin1String(kDrgKeys[i]);
    for (const QString &key : c.siteKeys)
        code += key.left(2);
    // An area of 5 becomes "~5", the mark standing for zero tens. Area 0 adds nothing and is
    // covered by the filler.
    if (within(c.area, 1, 99))
        code += areaMarkOfPercent(c.area) + QString::number(c.area).right(1);
    return (code + QStringLiteral("00000")).left(5);
}

ProcedureChoice procedurePreselection(const QString &code)
{
    ProcedureChoice c;
    const QString text = trimSpaces(code);
    if (text.isEmpty())
        return c;
    // A character that is no digit reads as 0, no surcharge; 3 to 9 leave the default, which is
    // also 0.
    const double surcharge = numericValue(text.left(1));
    if (surcharge == 0 || surcharge == 1 || surcharge == 2)
        c.surcharge = static_cast<int>(surcharge);
    if (text.size() > 2 && text.mid(1, 2).size() == 2)
        applyPart(c, text.mid(1, 2));
    // A four-character code such as "0184" has no complete second part, so its last character is
    // ignored.
    if (text.size() > 4 && text.mid(3, 2).size() == 2)
        applyPart(c, text.mid(3, 2));
    return c;
}

QString phraseName(const QString &text)
{
    const qsizetype at = text.indexOf(kNameMark);
    // The name after the mark is returned as it stands, blanks included; only a text without a
    // mark is trimmed.
    return at < 0 ? trimSpaces(text) : text.mid(at + kNameMark.size());
}

QString phraseText(const QStringList &phrases, const QString &name)
{
    QStringList trimmed;
    for (const QString &p : phrases)
        trimmed << trimSpaces(p);
    return trimmed.isEmpty() ? name : trimmed.join(QLatin1Char('/')) + kNameMark + name;
}

QStringList phrasesOfText(const QString &text)
{
    const qsizetype at = text.indexOf(kNameMark);
    if (at < 0)
        return {};
    QStringList out;
    // Blank pieces are dropped, so "p/ /q<=x" gives p and q.
    for (const QString &piece : text.left(at).split(QLatin1Char('/'))) {
        const QString p = trimSpaces(piece);
        if (!p.isEmpty())
            out << p;
    }
    return out;
}

int xraySiteOption(const QString &code)
{
    const int n = static_cast<int>(numericValue(trimSpaces(code).left(2)));
    // "07A1" reads as 7 and gives 1. Slot 6, "Non" under 8 years, falls between the two ranges and
    // gives 0, as does 57 with its "New" mark.
    if (within(n, 1, 5))
        return n;
    if (within(n, 7, 11))
        return n - 6;
    return 0;
}

// The limit is exclusive: a patient aged exactly 8 gets the plain site number.
int xraySlot(int site, double age) { return site + (age < 8 ? 6 : 0); }

QString xrayUsageCode(int site, double age, const QString &method)
{
    // Padding to two digits keeps the method at the third character, where Xray_Yb_To_DimIn starts
    // reading it.
    return QStringLiteral("%1").arg(xraySlot(site, age), 2, 10, QLatin1Char('0')) + method;
}

} // namespace orv::masterdata
