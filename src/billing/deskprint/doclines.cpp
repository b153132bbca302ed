/*
 * Sorts order lines into kinds and formats the small pieces of text that the printed documents
 * share. The kind is a bit value, and the choice of lines for a room slip rests on it. The
 * functions keep no state, and the code tables behind departments and usage texts are looked up on
 * each call.
 */
#include "billing/deskprint/doclines.h"

#include "app/rules/class_w_const.h"
#include "app/text/hangultext.h"
#include "chart/records/class_w_rec_chart_slip.h"
#include "masterdata/usage/class_w_yb.h"

namespace orv::billing {

namespace {

bool docBetween(short v, short lo, short hi) { return v >= lo && v <= hi; }

} // namespace

// The ranges do not overlap, so at most one bit is set, and 0 means no kind. With b = 17 and g = 3
// the line is an injection, as g is not looked at.
int lineKinds(const Class_W_Rec_Chart_Slip &line)
{
    const short b = line.BunBoHum_I;
    const short g = line.BunILBan_I;
    if (b == 0 || b == 1) {
        int k = 0;
        if (g == 3 || g == 4)
            k |= DrugLine;
        if (g == 5)
            k |= InjectionLine;
        if (g == 13 || g == 14)
            k |= LabLine;
        if (docBetween(g, 15, 17))
            k |= XrayLine;
        if (g == 7)
            k |= PhysioLine;
        if (g == 10 || g == 11)
            k |= SurgeryLine;
        return k;
    }
    int k = 0;
    if (docBetween(b, 12, 15))
        k |= DrugLine;
    if (docBetween(b, 16, 22))
        k |= InjectionLine;
    if (b == 30 || b == 31)
        k |= LabLine;
    if (docBetween(b, 32, 39))
        k |= XrayLine;
    if (b == 24)
        k |= PhysioLine;
    if (b == 27 || b == 28)
        k |= SurgeryLine;
    return k;
}

bool lineOnDocument(int doc, const Class_W_Rec_Chart_Slip &line, bool cautionLines)
{
    const int k = lineKinds(line);
    switch (doc) {
    case Pharmacy:
        return k & DrugLine;
    case InjectionRoom:
        return k & InjectionLine;
    case Laboratory:
        return k & LabLine;
    case XrayRoom:
        return k & XrayLine;
    case Physiotherapy:
        return k & PhysioLine;
    // Ignores the kind, so lines of no kind reach the archive copy too.
    case Archive:
        return line.BunBoHum_I != 56 || cautionLines;
    default:
        return false;
    }
}

QString cutBytes(const QString &text, int bytes) { return Class_W_SubFunction::HCut_T(text, bytes); }

QString fitBytes(const QString &text, int bytes) { return Class_W_SubFunction::HFit_T(text, bytes); }

QString fitChars(const QString &text, int chars) { return text.left(chars).leftJustified(chars, u' '); }

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
QString shortNumber(double v) { return QString::number(v, 'g', 15); }

QString ymdWith(const QString &ymd, QChar sep)
{
    // "20240305" with '-' gives "2024-03-05"; an empty date still gives both separators.
    return ymd.left(4) + sep + ymd.mid(4, 2) + sep + ymd.mid(6, 2);
}

QString listText(const QString &item, int from) { return item.mid(from - 1); }

QString departmentItem(short kwa) { return Class_W_Const::Item_Kwa_T(Class_W_Const::Kwa_Position_I(kwa)); }

QString usageTextOf(const Class_W_Rec_Chart_Slip &line)
{
    return Yb().Yb_To_Text_T(line.YB_T, line.BunBoHum_I, line.BunILBan_I, false);
}

} // namespace orv::billing
