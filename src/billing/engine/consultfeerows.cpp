// The consultation-fee lines of a visit kind, priced from the automatic
// fees and booked into subtotal rows 2 (first visit) and 3 (return visit).
#include "billing/engine/class_w_sumprice.h"

#include "app/rules/class_w_const.h"
#include "billing/engine/insurancecode.h"
#include "billing/rules/class_w_zxconst.h"
#include "chart/records/chartrec.h"

#include <vector>

using Z = Class_W_ZxConst;
using orv::billing::applyModifier;

namespace {

// One consultation line: first or return visit, plain (0), night (1) or
// holiday (2); the two special lines without an age band.
enum class Line { First, FirstNight, FirstHoliday, Return, ReturnNight, ReturnHoliday, NoConsult, OtherPerson };

// Turns a visit kind into its lines, in the order they are appended: kind 8 yields a plain first
// visit, then a night return visit. A kind outside 1 to 20 yields an empty list, so ConsultFeeRows
// books nothing.
std::vector<Line> linesOfKind(short kind)
{
    using L = Line;
    switch (kind) {
    case 1: case 15: return {L::First};
    case 2: return {L::FirstNight};
    case 3: return {L::FirstHoliday};
    case 4: case 16: return {L::Return};
    case 5: return {L::ReturnNight};
    case 6: return {L::ReturnHoliday};
    case 7: return {L::First, L::Return};
    case 8: return {L::First, L::ReturnNight};
    case 9: return {L::Return, L::Return};
    case 10: return {L::Return, L::ReturnNight};
    case 11: return {L::FirstNight, L::ReturnNight};
    case 12: return {L::ReturnNight, L::ReturnNight};
    case 13: return {L::FirstHoliday, L::ReturnHoliday};
    case 14: return {L::ReturnHoliday, L::ReturnHoliday};
    case 17: return {L::NoConsult};
    case 18: return {L::OtherPerson};
    case 19: return {L::FirstNight, L::Return};
    case 20: return {L::First, L::First};
    default: return {};
    }
}

// Age band 1, 3 or 6 (under 1, 3, 6 years), 0 for none. Ages are compared
// in single precision: 0.11, 2.11 and 5.11 fall inside their bands.
int ageBand(float age, const QString &ymd, short institutionClass)
{
    // Before March 2003, or in institution classes 2 and 3, there is a single band: ages 0.05 and
    // 2 both give 6, not 1 and 3. Comparing the dates as text works because yyyymmdd sorts
    // chronologically.
    if (ymd < QLatin1String("20030301") || institutionClass == 2 || institutionClass == 3)
        return age < 6.0f ? 6 : 0;
    if (age >= 0.0f && age <= 0.11f)
        return 1;
    if (age >= 1.0f && age <= 2.11f)
        return 3;
    // The f suffix matters: 5.11 stored as a float lies slightly above the double 5.11, so a
    // double limit would push that age out of the band.
    if (age >= 3.0f && age <= 5.11f)
        return 6;
    return 0;
}

QString lastTwo(short row) { return QStringLiteral("%1").arg(row % 100, 2, 10, QLatin1Char('0')); }

const char *lineName(bool first, int timeKind, int band)
{
    static const char *const kNames[2][3][4] = {
        {{"재진료", "재진료 1세미만", "재진료 3세미만", "재진료 6세미만"},
         {"재진료심야", "재진심야 1세미만", "재진심야 3세미만", "재진심야 6세미만"},
         {"재진료공휴", "재진공휴 1세미만", "재진공휴 3세미만", "재진공휴 6세미만"}},
        {{"초진료", "초진료 1세미만", "초진료 3세미만", "초진료 6세미만"},
         {"초진료심야", "초진심야 1세미만", "초진심야 3세미만", "초진심야 6세미만"},
         {"초진료공휴", "초진공휴 1세미만", "초진공휴 3세미만", "초진공휴 6세미만"}}};
    const int bandIndex = band == 1 ? 1 : band == 3 ? 2 : band == 6 ? 3 : 0;
    return kNames[first ? 1 : 0][timeKind][bandIndex];
}

} // namespace

// Name, codes, points, sub-item and row of one consultation line; `line`
// is a Line. True for a night or holiday line.
bool Class_W_SumPrice::fillConsultLine(Class_W_Rec_Chart_Slip &l, int line)
{
    const Line kind = Line(line);
    const bool first = kind == Line::First || kind == Line::FirstNight || kind == Line::FirstHoliday;
    const int timeKind = (kind == Line::FirstNight || kind == Line::ReturnNight)         ? 1
                         : (kind == Line::FirstHoliday || kind == Line::ReturnHoliday) ? 2
                                                                                        : 0;
    QString mods = QStringLiteral("000");
    float points = 0;
    if (kind == Line::NoConsult || kind == Line::OtherPerson) {
        const bool noConsult = kind == Line::NoConsult;
        const short row = noConsult ? Z::J_Je_Physic_P : Z::J_Je_TaIn_P;
        l.Nm_T = noConsult ? QString::fromUtf8("진찰없이 물리치료또는주사") : QString::fromUtf8("타인내원");
        l.Code_T = QStringLiteral("zx") + lastTwo(row);
        points = zx(row).PriceJe_S;
        // The other-person line takes the plain return visit's base code and is told apart by its
        // own row's modifier; the no-consultation line uses its own row's code and keeps "000".
        if (!noConsult)
            applyModifier(mods, zx(row).CodeY_T);
        l.CodeY_T = zx(noConsult ? row : Z::J_Je_P).CodeY_T.trimmed() + mods;
    } else {
        const short base = first ? Z::J_Cho_P : Z::J_Je_P;
        // Relies on the night and holiday rows following the plain row directly: base + 1 is
        // night, base + 2 holiday. Renumbering those constants would price the wrong row.
        const short timeRow = timeKind == 0 ? 0 : short(base + timeKind);
        const int band = ageBand(SumAge_S, SumYmd_T, m_in.institutionClass);
        const short bandRows[2][3] = {{Z::J_Je_1Age_P, Z::J_Je_3Age_P, Z::J_Je_6Age_P},
                                      {Z::J_Cho_1Age_P, Z::J_Cho_3Age_P, Z::J_Cho_6Age_P}};
        const short ageRow = band == 0 ? 0 : bandRows[first ? 1 : 0][band == 1 ? 0 : band == 3 ? 1 : 2];
        const short main = timeRow ? timeRow : base;
        l.Code_T = QStringLiteral("zx") + lastTwo(main) + (ageRow ? lastTwo(ageRow) : QString());
        // The night or holiday row replaces the plain row, while the age row is added on top: 200
        // night points and 30 age points make 230.
        points = zx(main).PriceJe_S + (ageRow ? zx(ageRow).PriceJe_S : 0.0f);
        if (timeRow)
            applyModifier(mods, zx(timeRow).CodeY_T);
        // Applied after the time modifier, so if both codes name the same position, the age
        // character is the one that stays.
        if (ageRow)
            applyModifier(mods, zx(ageRow).CodeY_T);
        l.CodeY_T = zx(base).CodeY_T.trimmed() + mods;
        l.Nm_T = QString::fromUtf8(lineName(first, timeKind, band));
    }
    // The two special lines are not first visits, so they are booked with the return visits in row
    // 3.
    l.Mok_T = first ? QStringLiteral("01") : QStringLiteral("02");
    l.SoGeRow_I = first ? 2 : 3;
    l.JumSu_S = points;
    return timeKind != 0;
}

// Appends, prices and books the lines of the chart's visit kind. It adds to the head's subtotals
// without clearing them, so a second run on the same totals would book the consultation twice.
void Class_W_SumPrice::ConsultFeeRows()
{
    Class_W_Rec_Chart_Head &h = chart().Head;
    for (const Line kind : linesOfKind(chart().List.BunChoJeJin_I)) {
        Class_W_Rec_Chart_Slip *const l = appendLine();
        if (!l)
            continue;
        const bool nightOrHoliday = fillConsultLine(*l, int(kind));
        l->Sw_I = Class_W_Const::Slip_AutoSuGa_I;
        l->BunChongGu_I = 1;
        l->BunILBan_I = 1;
        l->Day_S = l->Dos_S = l->DosAsk_S = 1;
        l->I_II_I = 1;
        l->Hang_T = QStringLiteral("01");
        l->DanGa_S = GeneralPatientPrice(toWon(float(l->JumSu_S), 1));
        l->Price_S = l->DanGa_S * l->DosAsk_S * l->Day_S;
        const short row = l->SoGeRow_I;
        h.setSoGe_Je_S(row, h.SoGe_Je_S(row) + l->Price_S);
        h.setSoGe_He_S(row, h.SoGe_He_S(row) + 1);
        // For these rows the Su column counts night and holiday lines instead of holding money.
        // Kind 8 adds one to He in rows 2 and 3, but one to Su in row 3 alone.
        if (nightOrHoliday)
            h.setSoGe_Su_S(row, h.SoGe_Su_S(row) + 1);
    }
}
