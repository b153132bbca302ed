// The frame of a calculation: inputs, the order of the steps, the line loop
// with its per-class rules, and the day counts of the visit.
#include "billing/engine/class_w_sumprice.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_codes.h"
#include "billing/engine/kindsets.h"
#include "billing/rules/lineclass.h"
#include "chart/records/chartrec.h"

#include <algorithm>
#include <cmath>

using namespace orv::billing;

namespace {

// A quantity as the 16-bit counters take it: to the nearest whole number,
// a half going to the even one.
int whole(double v) { return int(std::nearbyint(v)); }

bool endsWith(const QString &code, QChar c) { return code.trimmed().endsWith(c); }

// Keeps the longest run and not the sum: lines of 3 and 5 days leave 5. Two overloads exist
// because the chart head counts in int and the visit in short.
void raiseTo(int &counter, double days) { counter = std::max(counter, whole(days)); }
void raiseTo(short &counter, double days) { counter = short(std::max(int(counter), whole(days))); }

} // namespace

// Works only after Price has set m_chart. Lines are numbered from 1.
Class_W_Rec_Chart_Slip &Class_W_SumPrice::slip(short i) const { return m_chart->Slip(i); }

// Row r sits at index r of the table, with no shift. A row outside the table yields an empty
// shared row, so callers need no range check of their own.
const orv::app::ZxRow &Class_W_SumPrice::zx(short row) const
{
    static const orv::app::ZxRow none;
    return row >= 1 && row <= orv::app::kZxRows ? (*m_zx)[std::size_t(row)] : none;
}

double Class_W_SumPrice::toWon(float points, short claimClass) const
{
    return Class_W_SubFunction::JumSu_To_DanGa(points, claimClass, zx(orv::app::kZxUnitValueRow).PriceJe_S);
}

// Picks one of four fee rows by insurance kind and turns its percentage into a fraction: kind 9
// reads row 55, and a value of 15 there gives 0.15. The tests cover kinds 0 to 29; any other kind
// gets 0.
double Class_W_SumPrice::payerRate() const
{
    const short k = chart().List.BunBoHum_I;
    short row = 0;
    if (k == 0 || k == 1 || k == 6 || k == 7 || inRange(k, 16, 21) || k == 28 || k == 29)
        row = 54;
    else if (inRange(k, 2, 5) || inRange(k, 8, 11) || inRange(k, 22, 25))
        row = 55;
    else if (k == 12 || k == 13 || k == 26)
        row = 56;
    else if (k == 14 || k == 15 || k == 27)
        row = 57;
    return row ? zx(row).PriceJe_S / 100.0 : 0.0;
}

double Class_W_SumPrice::GeneralPatientPrice(double DanGa) const
{
    return generalInpatientPrice(DanGa, chart().List.BunBoHum_I, m_in.generalInpatientPercent);
}

// Moves SlipLast_I on but leaves SlipCount_I, so the loops over the ordered lines do not visit
// appended ones. Returns null when the chart is full, which callers must test.
Class_W_Rec_Chart_Slip *Class_W_SumPrice::appendLine()
{
    if (SlipLast_I >= ChartRecord::kOrderLines) {
        ++Unplaced_Lines_I;
        return nullptr;
    }
    ++SlipLast_I;
    Class_W_Rec_Chart_Slip &l = slip(SlipLast_I);
    // The slot may still hold an earlier line, so it is emptied before the caller fills it.
    l.Clear();
    return &l;
}

// Sets both line counts to the ordered lines; they part once appendLine adds a fee line. The flags
// found here steer the rest of Price.
bool Class_W_SumPrice::SlipScanChronic()
{
    const LineScan scan = scanLines(chart().Slips(), chart().List.BunJinRou_I, m_in.chronicCodes);
    SlipCount_I = scan.count;
    SlipLast_I = scan.count;
    ManSung_Use_I = scan.chronic;
    BuLim_B = scan.sterilisation;
    return BuLim_B;
}

// CurRow is only read, so a loop index passed by reference keeps its value.
void Class_W_SumPrice::HangMok_Check(short &CurRow)
{
    LineContext ctx;
    ctx.lineNo = CurRow;
    ctx.sutakHospitalNumber = m_in.consignmentNumber;
    ctx.psYb = m_in.psYb;
    classifyLine(slip(CurRow), ctx);
}

short Class_W_SumPrice::BoHum_To_Bi_SoGeRow_I(short CurRow) const { return uninsuredRow(slip(CurRow).BunBoHum_I); }

void Class_W_SumPrice::Price(ChartRecord &chart, const orv::app::ZxTable &zxTable, const PricingInputs &in)
{
    // Only the addresses of the chart and the fee table are kept, so both must outlive every later
    // use of this object.
    m_chart = &chart;
    m_zx = &zxTable;
    m_in = in;
    Unplaced_Lines_I = 0;
    m_noMedOnDischarge = false;
    m_daysAfterDischarge = 0;
    // -1 means that no care-days line was met; 0 is a valid entry and must stay distinct from it.
    m_careDays = -1;
    Class_W_Rec_List &visit = chart.List;

    const short kind = visit.BunBoHum_I;
    if ((inRange(kind, 0, 5) || kind == 16 || kind == 18) && in.socialWelfare) {
        SocialWelfareFlatFee();
        return;
    }
    SumYmd_T = chart.Head.Ymd_t;
    SumAge_S = float(orv::app::leadingNumber(visit.Age_T));
    PsCount_I = 0;

    // Has to run before the tests of BuLim_B below, because it sets that flag, and before any fee
    // line is appended, because it resets the line counts.
    SlipScanChronic();
    GumJin_B = visit.BunJinRou_I == 7;

    if (!BuLim_B && !GumJin_B)
        ConsultFeeRows();
    // The line rules only raise these two counters, so an old value would survive if they were not
    // cleared before the loop.
    visit.TooYakNebok_I = 0;
    visit.TooYakJoosa_I = 0;
    if (BuLim_B) {
        sterilisationLoop();
    } else {
        lineLoop();
        // Runs after the line loop, when the ordered lines have been classified and PsCount_I is
        // final.
        AutoFeeLines();
    }
    // Comes after the last fee line because the shares are computed from the subtotal rows and the
    // advance that the lines have filled.
    PatientShareCalc();
    dayCounts();
}

void Class_W_SumPrice::sterilisationLoop()
{
    for (short i = 1; i <= SlipCount_I; ++i) {
        Class_W_Rec_Chart_Slip &l = slip(i);
        const short c = l.BunBoHum_I;
        const bool kept = inRange(c, 43, 45) || c == 53 || inRange(c, 57, 61) || (c == 27 && l.BunHakJang_I == 13);
        if (!kept) {
            // A line left out is marked and neither classified nor priced, so it keeps its item
            // codes, unlike on the flat-fee path.
            l.Sw_I = Class_W_Const::Slip_BuLimETC_I;
            continue;
        }
        HangMok_Check(i);
        priceLine(i);
    }
}

// The order inside the loop matters: the class rule needs the classified line, and priceLine runs
// last so that it sees what the rules and sharpRule changed.
void Class_W_SumPrice::lineLoop()
{
    for (short i = 1; i <= SlipCount_I; ++i) {
        HangMok_Check(i);
        if (slip(i).Ps_I == 1)
            ++PsCount_I;
        applyClassRule(i);
        // Runs after the class rule, so a "#" line follows the rule of its former class and
        // oralDrugRule is not called for its new class 12.
        sharpRule(slip(i));
        priceLine(i);
    }
}

// In-house injection counts of classes 16 and 17.
void Class_W_SumPrice::injectionCounts(short i, int &inHouseCounter)
{
    const Class_W_Rec_Chart_Slip &l = slip(i);
    // Lines of detail class 1 and of claim class 0 or 1 are left out of the injection counts.
    if (l.BunHakJang_I == 1 || l.BunChongGu_I <= 1)
        return;
    const short k = chart().List.BunBoHum_I;
    if (k == 12 || k == 13 || k == 26) {
        // Without the setting, doses are counted in place of days: 2.7 adds 2, 0.5 adds 1 and 0
        // adds nothing.
        if (m_in.carInsuranceDays)
            inHouseCounter += whole(l.Day_S);
        else if (l.Dos_S >= 1)
            inHouseCounter += int(std::trunc(l.Dos_S));
        else if (l.Dos_S > 0)
            inHouseCounter += 1;
        // These kinds leave the visit's injection days untouched.
        return;
    }
    // The head counter adds up the days of all such lines, while the visit counter keeps the
    // longest: lines of 2 and 3 days give 5 and 3.
    inHouseCounter += whole(l.Day_S);
    if (!endsWith(l.Code_T, QLatin1Char('*')))
        raiseTo(chart().List.TooYakJoosa_I, l.Day_S);
}

namespace {

bool starred(const Class_W_Rec_Chart_Slip &l) { return endsWith(l.Code_T, QLatin1Char('*')); }
bool detailClass1(const Class_W_Rec_Chart_Slip &l) { return l.BunHakJang_I == 1; }
bool outsidePrescription(const Class_W_Rec_Chart_Slip &l) { return l.Ps_I != 0; }
// Day_S × DosAsk_S as the counters take it.
int doseCount(const Class_W_Rec_Chart_Slip &l) { return whole(l.Day_S * l.DosAsk_S); }
// A visit row's day counter raised to the line's days, unless its code
// ends in "*".
void raiseVisitDays(short &counter, const Class_W_Rec_Chart_Slip &l)
{
    if (!starred(l))
        raiseTo(counter, l.Day_S);
}

} // namespace

void Class_W_SumPrice::applyClassRule(short i)
{
    using Rule = void (Class_W_SumPrice::*)(short);
    struct ClassRule {
        short first, last; // classes BunBoHum_I, both inclusive
        Rule rule;
    };
    // The ranges must not overlap, since the search stops at the first match. A class without an
    // entry has no rule and goes straight on to pricing.
    static const ClassRule kRules[] = {
        {5, 6, &Class_W_SumPrice::WardFeeByStay},
        {8, 8, &Class_W_SumPrice::WardFeeByStay},
        {12, 12, &Class_W_SumPrice::oralDrugRule},
        {13, 13, &Class_W_SumPrice::externalDrugRule},
        {14, 15, &Class_W_SumPrice::outsideDrugRule},
        {16, 17, &Class_W_SumPrice::injectionRule},
        {18, 20, &Class_W_SumPrice::infusionRule},
        {21, 21, &Class_W_SumPrice::otherInjectionRule},
        {22, 22, &Class_W_SumPrice::injectionMaterialRule},
        {23, 23, &Class_W_SumPrice::AnesthesiaSurcharge},
        {26, 26, &Class_W_SumPrice::surgeryUnlessClaimClass2},
        {27, 27, &Class_W_SumPrice::SurgerySurcharge},
        {29, 29, &Class_W_SumPrice::CastSurcharge},
        {30, 31, &Class_W_SumPrice::LabAgeSurcharge},
        {32, 32, &Class_W_SumPrice::XrayShotReadPricing},
        {33, 33, &Class_W_SumPrice::XrayShotPricing},
        {34, 34, &Class_W_SumPrice::XrayReadPricing},
        {37, 37, &Class_W_SumPrice::SpecialXrayPricing},
        {38, 39, &Class_W_SumPrice::CtMriPricing},
        {43, 45, &Class_W_SumPrice::consignedDoctorRule},
        {67, 67, &Class_W_SumPrice::noMedicationOnDischargeRule},
        {68, 68, &Class_W_SumPrice::daysAfterDischargeRule},
        {72, 72, &Class_W_SumPrice::careDaysRule},
        {74, 74, &Class_W_SumPrice::advanceFundRule},
    };
    // The class is read once, so a rule that changes the line's class does not set off a second
    // rule.
    const short c = slip(i).BunBoHum_I;
    for (const ClassRule &r : kRules)
        if (c >= r.first && c <= r.last) {
            (this->*r.rule)(i);
            return;
        }
}

void Class_W_SumPrice::oralDrugRule(short i)
{
    const Class_W_Rec_Chart_Slip &l = slip(i);
    Class_W_Rec_Chart_Head &h = chart().Head;
    if (outsidePrescription(l)) {
        raiseTo(h.Dim_WonYeNeBokCnt, l.Day_S);
        DrugManagementLine(i);
        return;
    }
    // Raised for detail class 1 as well, so such a line can still lengthen the care days in
    // dayCounts although it leaves the medication days alone.
    raiseTo(h.Dim_WonNeNeBokCnt, l.Day_S);
    if (!detailClass1(l)) {
        raiseTo(h.Dim_TooYakilSu, l.Day_S);
        raiseVisitDays(chart().List.TooYakNebok_I, l);
    }
}

// Unlike oral drugs, an in-house line of detail class 1 raises no counter here. The others raise
// the same visit counter as oral drugs.
void Class_W_SumPrice::externalDrugRule(short i)
{
    const Class_W_Rec_Chart_Slip &l = slip(i);
    Class_W_Rec_Chart_Head &h = chart().Head;
    if (outsidePrescription(l)) {
        raiseTo(h.Dim_WonYeWeYongCnt, l.Day_S);
        DrugManagementLine(i);
    } else if (!detailClass1(l)) {
        raiseTo(h.Dim_WonNeWeYongCnt, l.Day_S);
        raiseVisitDays(chart().List.TooYakNebok_I, l);
    }
}

void Class_W_SumPrice::outsideDrugRule(short i)
{
    if (outsidePrescription(slip(i)))
        DrugManagementLine(i);
}

void Class_W_SumPrice::injectionRule(short i)
{
    const Class_W_Rec_Chart_Slip &l = slip(i);
    Class_W_Rec_Chart_Head &h = chart().Head;
    const bool sc = l.BunBoHum_I == 16;
    // Outside lines add days times dose, so 3 days at 2 a day add 6, whereas in-house lines go
    // through the rules of injectionCounts.
    if (outsidePrescription(l)) {
        (sc ? h.Dim_WonYePiHaJuCnt : h.Dim_WonYeJungMekCnt) += doseCount(l);
        DrugManagementLine(i);
    } else {
        injectionCounts(i, sc ? h.Dim_WonNePiHaJuCnt : h.Dim_WonNeJungMekCnt);
    }
    // The age surcharge concerns class 17 with claim class 1 only, wherever the line is dispensed.
    if (!sc && l.BunChongGu_I == 1)
        InjectionAgeSurcharge(i);
}

void Class_W_SumPrice::infusionRule(short i)
{
    const Class_W_Rec_Chart_Slip &l = slip(i);
    Class_W_Rec_Chart_Head &h = chart().Head;
    int *const outsideCounts[] = {&h.Dim_WonYeSuYek100_Cnt, &h.Dim_WonYeSuYek500_Cnt, &h.Dim_WonYeSuYek1000_Cnt};
    int *const inHouseCounts[] = {&h.Dim_WonNeSuYek100_Cnt, &h.Dim_WonNeSuYek500_Cnt, &h.Dim_WonNeSuYek1000_Cnt};
    // Classes 18, 19 and 20 become 0, 1 and 2. The value indexes both arrays directly, so the rule
    // table must not send any other class here.
    const int band = l.BunBoHum_I - 18;
    if (outsidePrescription(l)) {
        *outsideCounts[band] += doseCount(l);
        DrugManagementLine(i);
    } else if (!detailClass1(l) && l.BunChongGu_I > 1) {
        *inHouseCounts[band] += doseCount(l);
        raiseVisitDays(chart().List.TooYakJoosa_I, l);
    }
}

void Class_W_SumPrice::otherInjectionRule(short i)
{
    DrugManagementLine(i);
    const Class_W_Rec_Chart_Slip &l = slip(i);
    if (l.BunChongGu_I == 1)
        InjectionAgeSurcharge(i);
    // The head counter takes detail class 1 lines too, and dayCounts weighs it against the oral
    // drug days; the visit's injection days leave them out.
    if (l.BunChongGu_I == 3) {
        raiseTo(chart().Head.Dim_EtcJuSa_Cnt, l.Day_S);
        if (!detailClass1(l))
            raiseVisitDays(chart().List.TooYakJoosa_I, l);
    }
}

void Class_W_SumPrice::injectionMaterialRule(short i)
{
    DrugManagementLine(i);
    const Class_W_Rec_Chart_Slip &l = slip(i);
    if (l.BunChongGu_I == 3 && !detailClass1(l))
        raiseVisitDays(chart().List.TooYakJoosa_I, l);
}

void Class_W_SumPrice::surgeryUnlessClaimClass2(short i)
{
    if (slip(i).BunChongGu_I != 2)
        SurgerySurcharge(i);
}

void Class_W_SumPrice::consignedDoctorRule(short i)
{
    const Class_W_Rec_Chart_Slip &l = slip(i);
    QString Class_W_Rec_Chart_Head::*const fields[] = {&Class_W_Rec_Chart_Head::MaChiDrJunMoonYe_T,
                                                       &Class_W_Rec_Chart_Head::MaChiDrJuMinNo_T,
                                                       &Class_W_Rec_Chart_Head::MaChiDrName_T};
    // The class minus 43 selects the field, so only classes 43 to 45 may arrive. A later line of
    // the same class replaces the earlier text.
    chart().Head.*fields[l.BunBoHum_I - 43] = l.Nm_T;
}

void Class_W_SumPrice::noMedicationOnDischargeRule(short) { m_noMedOnDischarge = true; }

// Kept until dayCounts, which uses it only on the day the stay ends. With several such lines the
// last one wins.
void Class_W_SumPrice::daysAfterDischargeRule(short i) { m_daysAfterDischarge = whole(slip(i).Day_S); }

void Class_W_SumPrice::careDaysRule(short i) { m_careDays = whole(slip(i).Day_S); }

// The advance is read as a number from the line's name text. It has to be stored before
// PatientShareCalc, where inpatientShare takes it off.
void Class_W_SumPrice::advanceFundRule(short i) { chart().List.Price_B_De_S = orv::app::leadingNumber(slip(i).Nm_T); }

// A line whose code ends in "#" becomes an oral drug of the outside
// prescription.
void Class_W_SumPrice::sharpRule(Class_W_Rec_Chart_Slip &l)
{
    if (!endsWith(l.Code_T, QLatin1Char('#')))
        return;
    l.Hang_T = QStringLiteral("03");
    l.Mok_T = QStringLiteral("03");
    l.I_II_I = 1;
    // The claim code is the first nine characters: "123456789#" gives "123456789".
    l.CodeY_T = l.Code_T.left(9);
    l.BunBoHum_I = 12;
    l.BunChongGu_I = 5;
}

// Needs the counters that the line rules have raised, so it runs at the end of Price.
void Class_W_SumPrice::dayCounts()
{
    const Class_W_Rec_Chart_Head &h = chart().Head;
    Class_W_Rec_List &v = chart().List;
    v.TooYakilSu_I = short(std::max(h.Dim_WonNeNeBokCnt, h.Dim_WonYeNeBokCnt));
    int care = 1;
    // The longer of in-house oral days and other-injection days wins, with 1 as the least: 5 and 3
    // give 5, 0 and 4 give 4, 0 and 1 give 1.
    if (h.Dim_WonNeNeBokCnt > h.Dim_EtcJuSa_Cnt)
        care = h.Dim_WonNeNeBokCnt;
    else if (h.Dim_EtcJuSa_Cnt > 1)
        care = h.Dim_EtcJuSa_Cnt;
    // A care-days line overrides the derived count, even with 0.
    if (m_careDays >= 0)
        care = m_careDays;
    v.YouYangilSu_I = short(care);
    const short k = v.BunBoHum_I;
    // The kinds listed here keep the counts as they stand; the stay rules below are for the
    // others.
    if (inRange(k, 0, 5) || k == 12 || k == 14 || k == 15 || k == 26 || k == 27)
        return;
    // A chart that is not on the last day of the stay stands for one day, so the medication and
    // injection counters shrink to 0 or 1.
    if (h.Ymd_t != m_in.stayEnd) {
        v.YouYangilSu_I = 1;
        v.TooYakNebok_I = v.TooYakNebok_I > 0 ? 1 : 0;
        v.TooYakJoosa_I = v.TooYakJoosa_I > 0 ? 1 : 0;
        return;
    }
    if (m_daysAfterDischarge > 0) {
        // The discharge day itself is added to the days that follow: 3 days after discharge give
        // 4.
        v.YouYangilSu_I = short(m_daysAfterDischarge + 1);
        if (v.TooYakNebok_I > 0)
            v.TooYakNebok_I = short(m_daysAfterDischarge + 1);
    } else if (m_noMedOnDischarge) {
        // Without a number of days after discharge, the flag adds a single day to the care days.
        v.YouYangilSu_I = short(v.YouYangilSu_I + 1);
    }
    if (v.TooYakJoosa_I <= 2)
        v.TooYakJoosa_I = 1;
}
