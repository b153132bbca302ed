/*
 * Turns a short usage code into readable text and claim codes, and holds the result in one shared
 * object. Yb_To_Text_T() splits the code into single characters and pairs, then the two
 * classification numbers decide whether it reads as a prescription or a procedure. Prescriptions
 * look up each character in text tables, while procedures read the pairs as treatment areas or
 * detail numbers. The decoded parts stay in the object until the next Clear(). The x-ray slots are
 * separate state with their own clearing method.
 */
#include "masterdata/usage/class_w_yb.h"

#include "app/text/trimspaces.h"
#include "masterdata/usage/usagedetail.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace orv::app;
using namespace orv::masterdata;

namespace {

enum class TextKind { None, Prescription, Procedure };

// lastDetail is the highest detail number procedureText() accepts; prescriptions do not use it.
struct Kind {
    TextKind text = TextKind::None;
    int lastDetail = 0;
};

// BunMedi decides alone except at 0 and 1, where BuniLBanMedi decides. So (1, 4) is a prescription
// and (1, 10) a procedure, while (24, 4) has no text.
Kind kindOf(short BunMedi, short BuniLBanMedi)
{
    if (BunMedi >= 12 && BunMedi <= 22)
        return {TextKind::Prescription, 0};
    if (BunMedi == 0 || BunMedi == 1) {
        if (BuniLBanMedi >= 3 && BuniLBanMedi <= 5)
            return {TextKind::Prescription, 0};
        if (BuniLBanMedi >= 9 && BuniLBanMedi <= 12)
            return {TextKind::Procedure, kLastDetailOfGeneral};
        return {};
    }
    if (BunMedi >= 26 && BunMedi <= 29)
        return {TextKind::Procedure, kLastDetailOfFee};
    return {};
}

// Clamps before the cast, because converting a double outside the range of short is undefined:
// 40000 becomes 32767.
short toShort(double v)
{
    constexpr double lo = std::numeric_limits<short>::min();
    constexpr double hi = std::numeric_limits<short>::max();
    return static_cast<short>(std::clamp(v, lo, hi));
}

// The claim code of a part that is a detail key with one; empty otherwise.
QString claimCodeOfKey(const QString &part)
{
    // A code that is too short leaves a part of 0 or 1 characters, which is not looked up.
    const DetailEntry *e = part.size() == 2 ? detailEntryOfKey(part) : nullptr;
    return e ? e->claimCode : QString();
}

} // namespace

QString Class_W_Yb::Yb_To_Text_T(const QString &YbText, short BunMedi, short BuniLBanMedi, bool LeftHiddenSw)
{
    Clear();
    const QString code = trimSpaces(YbText);
    // mid() gives an empty string past the end, so short codes need no length check. The pairs
    // cover the same characters again: "12345" gives "1" to "5" as well as "23" and "45".
    QString *chars[] = {&Yb_1_T, &Yb_2_T, &Yb_3_T, &Yb_4_T, &Yb_5_T};
    for (int i = 0; i < 5; ++i)
        *chars[i] = code.mid(i, 1);
    Yb_23_T = code.mid(1, 2);
    Yb_45_T = code.mid(3, 2);
    const Kind kind = kindOf(BunMedi, BuniLBanMedi);
    switch (kind.text) {
    case TextKind::Prescription: return prescriptionText(LeftHiddenSw);
    case TextKind::Procedure: return procedureText(kind.lastDetail);
    case TextKind::None: break;
    }
    return {};
}

QString Class_W_Yb::prescriptionText(bool LeftHiddenSw)
{
    const QString perDay = Ps_Yb_T(Text_To_Row_I(Yb_1_T), 1);
    // Rounds to the nearest whole number; under the default rounding mode halves go to the even
    // one, so 2.5 gives 2. It is set even when the caller hides the count from the text.
    Ps_1_I = toShort(std::nearbyint(numericValue(perDay)));
    QString text = LeftHiddenSw ? QString() : QStringLiteral(" 투여횟수: ") + perDay;
    const struct {
        const QString &ch;
        int table;
        QString &out;
    } parts[] = {{Yb_2_T, 2, Ps_2_T}, {Yb_3_T, 2, Ps_3_T}, {Yb_4_T, 4, Ps_4_T}, {Yb_5_T, 5, Ps_5_T}};
    // The third character uses table 2 as well, which psTable() shares between columns 2 and 3. A
    // part without text still adds its space.
    for (const auto &p : parts) {
        p.out = Ps_Yb_T(Text_To_Row_I(p.ch), p.table);
        text += QLatin1Char(' ') + p.out;
    }
    return text;
}

QString Class_W_Yb::procedureText(int lastDetail)
{
    QString text;
    // Other first characters add no surcharge, and Sim_Kong_I keeps the 0 set by Clear().
    if (Yb_1_T == QLatin1String("1")) {
        text = QStringLiteral(" 심야");
        Sim_Kong_I = 1;
    } else if (Yb_1_T == QLatin1String("2")) {
        text = QStringLiteral(" 공휴");
        Sim_Kong_I = 2;
    }
    // Areas are written before details, whichever pair holds them. An area of 30 adds "30%"; if
    // both pairs hold one, both are written but Pro_ChoChi_I keeps the second.
    for (const QString &part : {Yb_23_T, Yb_45_T}) {
        const int area = areaMark(part).value_or(0);
        if (area > 0) {
            text += QStringLiteral(" 처치면적: ") + QString::number(area) + QLatin1Char('%');
            Pro_ChoChi_I = static_cast<short>(area);
        }
    }
    for (const QString &part : {Yb_23_T, Yb_45_T}) {
        const double n = numericValue(part);
        if (n >= kFirstDetail && n <= lastDetail)
            text += QLatin1Char(' ') + Susul_Yb_T(static_cast<short>(n));
    }
    return text;
}

// Works on its argument alone and leaves the decoded fields untouched. The first character is
// skipped, as it plays no part in the claim code.
QString Class_W_Yb::GetConfirmCode(const QString &ConfirmCode) const
{
    const QString code = trimSpaces(ConfirmCode);
    if (code.isEmpty())
        return {};
    const QString first = code.mid(1, 2);
    const QString second = code.mid(3, 2);
    QString result;
    // The number is padded to two digits, so an area of 5 gives "A05". An area takes precedence
    // over a detail key.
    if (const std::optional<int> area = areaMark(first))
        result = QStringLiteral("A%1").arg(*area, 2, 10, QLatin1Char('0'));
    else
        result = claimCodeOfKey(first);
    const QString more = claimCodeOfKey(second);
    if (!more.isEmpty())
        result += QLatin1Char('/') + more;
    return result;
}

// Maps 0-9 to rows 0 to 9 and A-Z to 10 to 35, so "C" is row 12. Anything else, lower case
// included, falls back to row 0, the same row as "0".
short Class_W_Yb::Text_To_Row_I(const QString &Text)
{
    if (Text.size() != 1)
        return 0;
    const char16_t c = Text.at(0).unicode();
    if (c >= u'0' && c <= u'9')
        return static_cast<short>(c - u'0');
    if (c >= u'A' && c <= u'Z')
        return static_cast<short>(c - u'A' + 10);
    return 0;
}

QString Class_W_Yb::Susul_Yb_T(short Number)
{
    const DetailEntry *e = detailEntry(Number);
    return e ? e->text : QString();
}

// Turns the column into an index into m_ps, or -1 for an unknown row or column. Columns 2 and 3
// share one table, so text set for one also shows in the other.
int Class_W_Yb::psTable(int row, int col)
{
    if (row < 0 || row >= kPsRows)
        return -1;
    switch (col) {
    case 1: return 0;
    case 2:
    case 3: return 1;
    case 4: return 2;
    case 5: return 3;
    default: return -1;
    }
}

QString Class_W_Yb::Ps_Yb_T(int row, int col) const
{
    const int t = psTable(row, col);
    return t < 0 ? QString() : m_ps[t][row];
}

void Class_W_Yb::setPs_Yb_T(int row, int col, const QString &text)
{
    const int t = psTable(row, col);
    if (t >= 0)
        m_ps[t][row] = text;
}

// Resets the decoded code; the text tables in m_ps and the x-ray data are kept.
void Class_W_Yb::Clear()
{
    for (QString *t : {&Yb_1_T, &Yb_2_T, &Yb_3_T, &Yb_4_T, &Yb_5_T, &Yb_23_T, &Yb_45_T, &Ps_2_T, &Ps_3_T, &Ps_4_T,
                       &Ps_5_T})
        t->clear();
    Pro_ChoChi_I = 0;
    Sim_Kong_I = 0;
    Ps_1_I = 0;
}

// In this and the following accessors, a number without a slot reads as 0 or an empty text, and
// setting it does nothing.
double Class_W_Yb::Xray_Dos_S(int s) const { return slot(s) ? slot(s)->dos : 0; }
void Class_W_Yb::setXray_Dos_S(int s, double v)
{
    if (XraySlot *x = slot(s))
        x->dos = v;
}
QString Class_W_Yb::Xray_FilmCode_T(int s) const { return slot(s) ? slot(s)->filmCode : QString(); }
void Class_W_Yb::setXray_FilmCode_T(int s, const QString &v)
{
    if (XraySlot *x = slot(s))
        x->filmCode = v;
}
QString Class_W_Yb::Xray_FilmName_T(int s) const { return slot(s) ? slot(s)->filmName : QString(); }
void Class_W_Yb::setXray_FilmName_T(int s, const QString &v)
{
    if (XraySlot *x = slot(s))
        x->filmName = v;
}
double Class_W_Yb::Xray_FilmDos_S(int s) const { return slot(s) ? slot(s)->filmDos : 0; }
void Class_W_Yb::setXray_FilmDos_S(int s, double v)
{
    if (XraySlot *x = slot(s))
        x->filmDos = v;
}
QString Class_W_Yb::Xray_AddCode_T(int s) const { return slot(s) ? slot(s)->addCode : QString(); }
void Class_W_Yb::setXray_AddCode_T(int s, const QString &v)
{
    if (XraySlot *x = slot(s))
        x->addCode = v;
}
QString Class_W_Yb::Xray_AddName_T(int s) const { return slot(s) ? slot(s)->addName : QString(); }
void Class_W_Yb::setXray_AddName_T(int s, const QString &v)
{
    if (XraySlot *x = slot(s))
        x->addName = v;
}
double Class_W_Yb::Xray_AddDos_S(int s) const { return slot(s) ? slot(s)->addDos : 0; }
void Class_W_Yb::setXray_AddDos_S(int s, double v)
{
    if (XraySlot *x = slot(s))
        x->addDos = v;
}

// Clears the x-ray fields and every slot, but not the decoded usage code.
void Class_W_Yb::Xray_Yb_Clear()
{
    for (QString *t : {&Xray_G_T, &Xray_N_T, &Xray_YbCode_T, &Xray_YbName_T})
        t->clear();
    Xray_BuYee_I = 0;
    Xray_Age_S = 0;
    Xray_New_I = 0;
    m_xray.fill(XraySlot{});
}

// One instance, created on first use and shared by its callers, so results have to be read before
// another search or decoding replaces them.
Class_W_Yb &Yb()
{
    static Class_W_Yb yb;
    return yb;
}
