// Per-line surcharges and special pricing of the line loop: the age, time
// and second-surgery surcharges, outsourced tests, x-ray exposures and
// reading, special imaging, CT and MRI. Each rule sets the line's points
// and rewrites the modifier characters of its insurance code before the
// line is priced.
#include "billing/engine/class_w_sumprice.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_codes.h"
#include "billing/engine/insurancecode.h"
#include "billing/engine/kindsets.h"
#include "billing/rules/class_w_zxconst.h"
#include "chart/records/chartrec.h"

#include <cmath>

using namespace orv::billing;
using Class_W_SubFunction::SaSa_O_Ip_Sosu2;
using Z = Class_W_ZxConst;

namespace {

// A line's surcharge percentage P and its modifier characters, built up
// from the rate rows that apply.
struct Surcharge {
    InsuranceCode code;
    float p = 0;

    explicit Surcharge(const Class_W_Rec_Chart_Slip &l) : code(InsuranceCode::of(l.CodeY_T)) {}
    void apply(const orv::app::ZxRow &row)
    {
        applyModifier(code.mods, row.CodeY_T);
        p += row.PriceJe_S;
    }
    // `h` x (1 + P / 100) to two decimals.
    float points(double h) const { return SaSa_O_Ip_Sosu2(float(h) * (1.0f + p / 100.0f)); }
    // Writes the code back and sets the line's points from its act fee.
    void price(Class_W_Rec_Chart_Slip &l) const
    {
        l.CodeY_T = code.text();
        l.JumSu_S = points(l.PriceHeng_S);
    }
};

// A dose that is not a whole number is claimed in the material column.
void fractionalDose(Class_W_Rec_Chart_Slip &l)
{
    if (l.Dos_S != std::floor(l.Dos_S))
        l.I_II_I = 1;
}

// Night (1) or holiday (2) by the first character of the usage code, 0 for
// neither.
int usageTime(const Class_W_Rec_Chart_Slip &l)
{
    const QString yb = l.YB_T.trimmed();
    return yb.startsWith(QLatin1Char('1')) ? 1 : yb.startsWith(QLatin1Char('2')) ? 2 : 0;
}

void applyTime(Surcharge &s, int time, const orv::app::ZxTable &zx)
{
    if (time == 1)
        s.apply(zx[Z::G_MaSu_Sim_Y]);
    else if (time == 2)
        s.apply(zx[Z::G_MaSu_Kong_Y]);
}

// The surcharge of a procedure, surgery or cast so far: the fractional
// dose and the time of the usage code.
Surcharge timedByUsage(Class_W_Rec_Chart_Slip &l, const orv::app::ZxTable &zx)
{
    fractionalDose(l);
    Surcharge s(l);
    applyTime(s, usageTime(l), zx);
    return s;
}

// The second-surgery mark of a usage code: its characters 4-5 when they
// read 18, 19 or 20, else its characters 2-3 when they do, else 0.
int secondSurgeryMark(const QString &yb)
{
    auto mark = [](const QString &two) {
        const int n = int(orv::app::leadingNumber(two));
        return (n >= 18 && n <= 20) ? n : 0;
    };
    const int second = mark(yb.mid(3, 2));
    return second ? second : mark(yb.mid(1, 2));
}

bool underEightLabCode(const QString &base)
{
    return (base >= QLatin1String("E7500") && base <= QLatin1String("E7750"))
           || (base >= QLatin1String("C8000") && base <= QLatin1String("C8540")) || base == QLatin1String("E6532");
}

// The amount `x` of `n` exposures: one as it is, two to five with each
// further exposure at `h` %, any other number as five.
double exposureBase(double x, double n, double h)
{
    if (n == 1)
        return x;
    if (n >= 2 && n <= 5)
        return x + (n - 1) * h / 100 * x;
    return x + 4 * h / 100 * x;
}

// The last four characters of an x-ray line's new code.
QString exposureTail(double n, bool underEight)
{
    const QString act = underEight ? QStringLiteral("300") : QStringLiteral("000");
    if (n == 1)
        return QLatin1Char('1') + act;
    if (n >= 2 && n <= 5)
        return QString::number(n) + act;
    return QLatin1Char('5') + act;
}

} // namespace

bool Class_W_SumPrice::InpatientKind_B() const
{
    const short k = chart().List.BunBoHum_I;
    return !(inRange(k, 0, 5) || k == 12 || k == 14 || k == 16 || k == 18);
}

double Class_W_SumPrice::ageInYears() const { return orv::app::leadingNumber(chart().List.Age_T); }

bool Class_W_SumPrice::radiologistOnRecord() const
{
    const Class_W_Rec_Chart_Head &h = chart().Head;
    return !h.XRayDrJuMinNo_T.trimmed().isEmpty() && !h.XRayDrJunMoonYe_T.trimmed().isEmpty()
           && !h.XrayDrMunHer_T.trimmed().isEmpty() && !h.XrayDrName_T.trimmed().isEmpty();
}

void Class_W_SumPrice::InjectionAgeSurcharge(short i)
{
    Class_W_Rec_Chart_Slip &l = slip(i);
    if (l.PriceHeng_S == 0)
        return;
    Surcharge s(l);
    if (ageInYears() < 8 && l.BunHakJang_I != 19) {
        s.p = zx(Z::G_EtcJu_8Age_Y).PriceJe_S;
        s.code.mods[0] = QLatin1Char('3');
    }
    s.price(l);
}

void Class_W_SumPrice::AnesthesiaSurcharge(short i)
{
    Class_W_Rec_Chart_Slip &l = slip(i);
    if (l.PriceHeng_S == 0)
        return;
    fractionalDose(l);
    Surcharge s(l);
    int time = usageTime(l);
    if (!InpatientKind_B()) {
        switch (chart().List.BunChoJeJin_I) {
        case 2: case 5: case 8: case 10: case 11: case 12: time = 1; break;
        case 3: case 6: case 13: case 14: time = 2; break;
        default: break;
        }
    }
    applyTime(s, time, *m_zx);
    const double age = ageInYears();
    if (age >= 0 && age <= 0.99)
        s.apply(zx(Z::G_Machi_1Age_Y));
    else if (age >= 1 && age <= 7.99)
        s.apply(zx(Z::G_Machi_8Age_Y));
    else if (age >= 70 && age <= 200)
        s.apply(zx(Z::G_Machi_70Age_Y));
    if (l.BunHakJang_I == 1) {
        s.p = 0;
        s.code.mods[0] = s.code.mods[1] = QLatin1Char('0');
    }
    s.price(l);
}

void Class_W_SumPrice::SurgerySurcharge(short i)
{
    Class_W_Rec_Chart_Slip &l = slip(i);
    if (l.PriceHeng_S == 0)
        return;
    Surcharge s = timedByUsage(l, *m_zx);
    switch (secondSurgeryMark(l.YB_T.trimmed())) {
    case 18:
        s.code.mods[2] = QLatin1Char('1');
        s.p -= zx(Z::G_2SuSul_Y).PriceJe_S;
        break;
    case 19:
        s.code.mods[2] = QLatin1Char('2');
        break;
    case 20:
        s.code.mods[2] = QLatin1Char('3');
        s.p -= zx(Z::G_2SuSul_Y).PriceJe_S;
        break;
    default:
        break;
    }
    s.price(l);
}

void Class_W_SumPrice::CastSurcharge(short i)
{
    Class_W_Rec_Chart_Slip &l = slip(i);
    if (l.PriceHeng_S == 0)
        return;
    Surcharge s = timedByUsage(l, *m_zx);
    if (ageInYears() < 8)
        s.apply(zx(Z::G_Cast_8Age_Y));
    s.price(l);
}

void Class_W_SumPrice::LabAgeSurcharge(short i)
{
    Class_W_Rec_Chart_Slip &l = slip(i);
    fractionalDose(l);
    if (inRange(l.BunHakJang_I, 2, 5)) {
        l.I_II_I = 1;
        l.DosAsk_S = l.Dos_S + l.Dos_S * 0.1;
    }
    Surcharge s(l);
    if (underEightLabCode(s.code.base) && ageInYears() < 8)
        s.apply(zx(Z::G_Lab_8Age_Y));
    s.price(l);
}

// The act part of an x-ray reading: H with the radiologist's reading
// surcharge s and, under 8, the age surcharge a, over n exposures.
double Class_W_SumPrice::xrayReadingPart(const Class_W_Rec_Chart_Slip &l) const
{
    const float s = radiologistOnRecord() ? zx(Z::G_Xray_PanDok_Y).PriceJe_S : 0.0f;
    const float a = ageInYears() < 8 ? zx(Z::G_Xray_8Age_Y).PriceJe_S : 0.0f;
    const float h = float(l.PriceHeng_S);
    return exposureBase(SaSa_O_Ip_Sosu2(h * (1.0f + s / 100.0f + a / 100.0f)), l.Dos_S, zx(Z::G_Xray_Hesu_Y).PriceJe_S);
}

// Points `points`, one claimed unit and the exposure tail on the first
// four characters of the code; `reading` marks a radiologist's reading.
void Class_W_SumPrice::xrayResult(Class_W_Rec_Chart_Slip &l, double points, bool reading) const
{
    QString code = l.CodeY_T.trimmed().left(4) + exposureTail(l.Dos_S, ageInYears() < 8);
    if (reading && radiologistOnRecord() && code.size() >= 8)
        code[7] = QLatin1Char('6');
    l.CodeY_T = code;
    l.DosAsk_S = 1;
    l.JumSu_S = points;
}

void Class_W_SumPrice::XrayShotReadPricing(short i)
{
    Class_W_Rec_Chart_Slip &l = slip(i);
    if (l.PriceHeng_S <= 0)
        return;
    const double material = l.PriceJe_S > 0 ? exposureBase(l.PriceJe_S, l.Dos_S, zx(Z::G_Xray_Hesu_Y).PriceJe_S) : 0;
    xrayResult(l, material + xrayReadingPart(l), true);
}

void Class_W_SumPrice::XrayShotPricing(short i)
{
    Class_W_Rec_Chart_Slip &l = slip(i);
    if (l.PriceHeng_S <= 0)
        return;
    const double h = l.PriceHeng_S;
    const double act = ageInYears() < 8
                           ? double(SaSa_O_Ip_Sosu2(float(h) * (1.0f + zx(Z::G_Xray_8Age_Y).PriceJe_S / 100.0f)))
                           : h;
    xrayResult(l, l.PriceJe_S + exposureBase(act, l.Dos_S, zx(Z::G_Xray_Hesu_Y).PriceJe_S), false);
}

void Class_W_SumPrice::XrayReadPricing(short i)
{
    Class_W_Rec_Chart_Slip &l = slip(i);
    if (l.PriceHeng_S <= 0)
        return;
    xrayResult(l, l.PriceJe_S + xrayReadingPart(l), true);
}

// Special imaging, CT and MRI: the radiologist's reading and the under-8
// surcharge on the act part; special imaging counts its exposures on the
// material part.
void Class_W_SumPrice::imagingPricing(Class_W_Rec_Chart_Slip &l, double material)
{
    InsuranceCode code = InsuranceCode::of(l.CodeY_T);
    const bool radiologist = radiologistOnRecord();
    const bool child = ageInYears() < 8;
    code.mods[2] = radiologist ? QLatin1Char('6') : QLatin1Char('0');
    code.mods[0] = child ? QLatin1Char('3') : QLatin1Char('0');
    const float s = radiologist ? zx(Z::G_Xray_PanDok_Y).PriceJe_S : 0.0f;
    const float h = float(l.PriceHeng_S);
    const float act = child ? SaSa_O_Ip_Sosu2(h * (1.0f + s / 100.0f + zx(Z::G_XrayTuk_8Age_Y).PriceJe_S / 100.0f))
                            : SaSa_O_Ip_Sosu2(h * (1.0f + s / 100.0f));
    l.CodeY_T = code.text();
    l.JumSu_S = material + act;
}

void Class_W_SumPrice::SpecialXrayPricing(short i)
{
    Class_W_Rec_Chart_Slip &l = slip(i);
    if (l.PriceHeng_S <= 0)
        return;
    imagingPricing(l, l.PriceJe_S > 0 ? exposureBase(l.PriceJe_S, l.Dos_S, zx(Z::G_Xray_Hesu_Y).PriceJe_S) : 0);
}

void Class_W_SumPrice::CtMriPricing(short i)
{
    Class_W_Rec_Chart_Slip &l = slip(i);
    if (l.PriceHeng_S <= 0)
        return;
    fractionalDose(l);
    imagingPricing(l, l.PriceJe_S);
}
