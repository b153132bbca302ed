/*
 * Checks the lines the pricing engine appends to a chart by itself: injection technique,
 * dispensing and guidance, drug management, companion lines for certain drugs and the share line
 * for meals. The visit cases hold a function that builds a fresh chart; price() runs the engine on
 * it with the table from autoFees(), and the tests compare the appended slots, the subtotal rows
 * in the head and the totals in the list record. The single tests cover what the tables don't:
 * companion lines, the slot limit and the date on which fees are looked up.
 */
#include "app/rules/class_w_const.h"
#include "billing/engine/enginefixture.h"
#include "billing/rules/class_w_zxconst.h"
#include "support/cases.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace orvtest::engine;
using orvtest::u;

namespace {

// The fee table of the visits below: the automatic rows with values whose
// rounding and banding show in the won.
orv::app::ZxTable autoFees()
{
    // Starts from feeTable(), so a point stays worth 68.3 won, and each set() replaces a whole
    // row. Rows 17, 18 and 20 act as percentages in the cases below: 9 points of row 14 with row
    // 17 give 9 x 1.2 = 10.8, 12 points of row 13 with row 18 give 15.6, and 25.5 points of row 23
    // with row 20 give 31.875, expected as 31.88.
    orv::app::ZxTable zx = feeTable();
    auto set = [&](int row, float je, const char *code = "") { zx[std::size_t(row)] = {QString::fromLatin1(code), je, 0, 0}; };
    set(12, 10.55f, "KK010");
    set(13, 12, "KK020");
    set(14, 9, "KK031");
    set(15, 11, "KK032");
    set(16, 14, "KK033");
    set(17, 20);
    set(18, 30);
    set(19, 8, "J1000");
    set(20, 25);
    set(22, 22, "JJ022");
    set(23, 25.5f, "JJ023");
    set(24, 28, "JJ024");
    set(27, 31.2f, "JJ027");
    set(39, 5, "J2001");
    set(40, 6, "J2002");
    set(41, 7.335f, "J3001");
    set(42, 9, "J3002");
    set(103, 10, "Y103");
    set(104, 11.005f, "Y104");
    set(105, 12.505f, "Y105");
    set(106, 10.3f, "Y106");
    set(107, 12, "Y107");
    set(109, 13, "Y109");
    set(125, 23, "I125");
    set(126, 24, "I126");
    set(162, 20, "F162");
    return zx;
}

// Order line `n`: an in-house line of class `cls` and claim class 3 (a drug
// or injection) of `won` won, `dos` a day for `days` days.
Class_W_Rec_Chart_Slip &addMedicine(ChartRecord &chart, int n, short cls, double won, double days, double dos = 1)
{
    // Claim class 3 comes from addDrug(); its class 12 and its one a day are replaced here.
    Class_W_Rec_Chart_Slip &l = addDrug(chart, n, won, days);
    l.BunBoHum_I = cls;
    l.WonBon_BunBoHum_I = cls;
    l.Dos_S = dos;
    return l;
}

// Order line `n`: an information line of class `cls` with `days` days.
void addInfo(ChartRecord &chart, int n, short cls, double days)
{
    // Zero points, so the line adds nothing to the amounts itself; its class and days carry the
    // information.
    Class_W_Rec_Chart_Slip &l = addFee(chart, n, 0, QStringLiteral("I%1").arg(n));
    l.BunBoHum_I = cls;
    l.WonBon_BunBoHum_I = cls;
    l.Day_S = days;
}

// A chart together with the inputs it is priced with. It owns the chart, so it must outlive the
// line references a test keeps.
struct Visit {
    std::unique_ptr<ChartRecord> chart;
    orv::billing::PricingInputs in;
};

// An inpatient chart of kind `kind` on 2026-01-05 in a stay from
// 2026-01-01 to `end`, with 4 earlier days of in-house medication.
Visit inpatient(short kind, const char *end, bool batch = false)
{
    Visit v{visit(kind), {}};
    v.chart->Head.IpWe_I = Class_W_Const::Chart_IpWon;
    v.chart->List.IpWe_I = Class_W_Const::Chart_IpWon;
    // The stay covers the chart date. With `end` equal to that date the visit is priced as a
    // discharge; a later end leaves it an ordinary day of the stay.
    v.in.stayStart = QStringLiteral("20260101");
    v.in.stayEnd = QString::fromLatin1(end);
    v.in.wardBatch = batch;
    // Ignores its arguments and reports 4 days on every call. They show in the inpatient
    // management line of a discharge: 4 + 1 for the day itself picks the 5-day row 126, 4 alone
    // picks row 125.
    v.in.inHouseDays = [](const QString &, const QString &) { return short(4); };
    return v;
}

// The age text is years, a dot and two digits of months, so "7.11" is still under 8.
Visit outpatient(short kind, const char *age = "40.00")
{
    Visit v{visit(kind), {}};
    v.chart->List.Age_T = QString::fromLatin1(age);
    return v;
}

// A stay of kind `Kind` to 2026-01-10, batch-entered unless `Batch` is
// false: a 3-day ward line, then line 2 of class `Cls` at `Won` won a day
// for `Days` days.
template <short Kind, short Cls, int Won, int Days, bool Batch = true>
Visit wardStay()
{
    // The settings are template arguments because AutoCase stores a plain function pointer, which
    // can't carry captured values. The ward line costs 100 x 68.3 x 3 = 20490 won in row 9, and
    // its 3 days also show as the limit in the batch cases: 5 days of class 12 or 17 are billed as
    // 3.
    Visit v = inpatient(Kind, "20260110", Batch);
    addWard(*v.chart, 1, 3);
    // A batch of class 16 is billed at most twice a day within those 3 days: 4 injections give 2 x
    // 2, 5 give 2 x 2 and a second line of 1 x 1, and 8 stop at 2 x 3. Without batch entry, 5
    // injections give one line of 2 x 1.
    addMedicine(*v.chart, 2, Cls, Won, Days);
    return v;
}

// Moves head and list together; changing one alone would leave the two records with different
// dates.
void dated(Visit &v, const char *ymd)
{
    v.chart->Head.Ymd_t = QString::fromLatin1(ymd);
    v.chart->List.Ymd_t = v.chart->Head.Ymd_t;
}

// What one appended line must hold. A code can name two fee rows: in "zx1318" row 13 is the fee
// and row 18 its surcharge.
struct AutoLine {
    const char *name;
    const char *code;
    const char *codeY;
    const char *hang, *mok;
    // `points` include the surcharge and are rounded to two decimals, `unitPrice` is points x 68.3
    // rounded to ten won, and `amount` is unitPrice x dos x day. Row 105, for example: 12.505
    // becomes 12.51, then 854.43, then 850.
    double points, unitPrice, dos, day, amount;
    short row;
};

// The visit's insured total, the patient's share, the amount to collect
// and its day counts (TooYakilSu_I, YouYangilSu_I, TooYakNebok_I,
// TooYakJoosa_I).
struct VisitTotals {
    double total, share, toCollect;
    short dispensingDays, careDays, oralDays, injectionDays;
};

// A subtotal row with its act-fee amount, material amount and count.
struct SubtotalRow {
    short row;
    // Management lines book into `je` of row 4. In the injection rows the technique fee is in
    // `su`, while `je` holds the price of the ordered drugs.
    double su, je, he;
};

// A visit and everything expected of it. Each test calls `build` anew, because pricing writes into
// the chart.
struct AutoCase {
    const char *name;
    Visit (*build)();
    std::vector<AutoLine> lines;
    VisitTotals totals;
    std::vector<SubtotalRow> rows; // every other row stays 0
};

const char *kIm = "피하근육내주사수기료";

// The totals follow from the rows. Kinds 1 and 7 add 10 % to the act-fee column, kinds 12 and 15
// don't. For 5 batch injections that is 20490 + 3600 + 2500 + 2409 = 28999, of which a kind 7
// patient pays 20 %, 5799.8. Kind 1 totals are cut to full ten won, kind 7 totals keep the single
// won.
const AutoCase kVisits[] = {
    {"outpatient_oral_drug_and_im",
     [] {
         // Three days of injections still give one technique fee: 10.55 x 68.3 = 720.565, so 720
         // won. The total is 720 + 72 surcharge + 850 + 450 + 1500 = 3592, cut to 3590.
         Visit v = outpatient(1);
         addDrug(*v.chart, 1, 150, 3);
         addMedicine(*v.chart, 2, 16, 500, 3);
         return v;
     },
     {{kIm, "zx12", "KK010000", "04", "01", 10.55f, 720, 1, 1, 720, 22},
      {"의약품관리료(외래) 3일분", "zx105", "Y105000", "01", "03", 12.51f, 850, 1, 1, 850, 4}},
     {3590, 1500, 1500, 3, 3, 3, 3},
     {{4, 0, 850, 1}, {19, 0, 450, 3}, {22, 720, 1500, 3}}},
    {"child_iv_under_8",
     [] {
         // The under-8 fee is 15.6 x 68.3 = 1065.48, so 1070 won. The sum 1070 + 107 + 680 + 1000
         // = 2857 shows that the total is cut, not rounded: 2850 and not 2860.
         Visit v = outpatient(1, "5.00");
         addMedicine(*v.chart, 1, 17, 500, 2);
         return v;
     },
     {{"정맥내주사수기료-8세미만", "zx1318", "KK020300", "04", "02", 15.6f, 1070, 1, 1, 1070, 23},
      {"의약품관리료(외래) 1일분", "zx103", "Y103000", "01", "03", 10, 680, 1, 1, 680, 4}},
     {2850, 1500, 1500, 0, 1, 0, 2},
     {{4, 0, 680, 1}, {23, 1070, 1000, 2}}},
    {"adult_iv_car_insurance_counts_each",
     [] {
         // In kind 12 the 3 injections a day are billed one by one, 820 x 3 = 2460, but for one
         // day although the order runs for 2. The drug itself costs 500 x 3 x 2 = 3000.
         Visit v = outpatient(12);
         addMedicine(*v.chart, 1, 17, 500, 2, 3);
         return v;
     },
     {{"정맥내주사수기료", "zx13", "KK020000", "04", "02", 12, 820, 3, 1, 2460, 23},
      {"의약품관리료(외래) 1일분", "zx103", "Y103000", "01", "03", 10, 680, 1, 1, 680, 4}},
     {6140, 0, 0, 0, 1, 0, 0},
     {{4, 0, 680, 1}, {23, 2460, 3000, 2}}},
    {"car_insurance_days_setting_one_im",
     [] {
         Visit v = outpatient(12);
         // With this setting on, the 3-day order still gives one technique fee and the 1-day
         // management row 103: 720 + 680 + 1500 = 2900.
         v.in.carInsuranceDays = true;
         addMedicine(*v.chart, 1, 16, 500, 3);
         return v;
     },
     {{kIm, "zx12", "KK010000", "04", "01", 10.55f, 720, 1, 1, 720, 22},
      {"의약품관리료(외래) 1일분", "zx103", "Y103000", "01", "03", 10, 680, 1, 1, 680, 4}},
     {2900, 0, 0, 0, 1, 0, 0},
     {{4, 0, 680, 1}, {22, 720, 1500, 3}}},
    {"child_drips_under_8",
     [] {
         // The last month under 8. Class 18 takes row 14 and class 19 takes row 15, each raised by
         // row 17. The first is billed twice because its drug is given twice a day: 740 x 2 + 900
         // = 2380.
         Visit v = outpatient(1, "7.11");
         addMedicine(*v.chart, 1, 18, 500, 1, 2);
         addMedicine(*v.chart, 2, 19, 500, 1);
         return v;
     },
     {{"정맥내점적주사수기료(100ml미만)-8세미만", "zx1417", "KK031300", "04", "03", 10.8f, 740, 2, 1, 1480, 24},
      {"정맥내점적주사수기료(100~500ml)-8세미만", "zx1517", "KK032300", "04", "03", 13.2f, 900, 1, 1, 900, 24},
      {"의약품관리료(외래) 1일분", "zx103", "Y103000", "01", "03", 10, 680, 1, 1, 680, 4}},
     {4790, 1500, 1500, 0, 1, 0, 1},
     {{4, 0, 680, 1}, {24, 2380, 1500, 3}}},
    {"inpatient_batch_im_odd_count_splits",
     wardStay<7, 16, 500, 5>,
     {{kIm, "zx12", "KK010000", "04", "01", 10.55f, 720, 2, 2, 2880, 22},
      {kIm, "zx12", "KK010000", "04", "01", 10.55f, 720, 1, 1, 720, 22}},
     {28999, 5799.8, 5799.8, 0, 1, 0, 1},
     {{9, 20490, 0, 3}, {22, 3600, 2500, 5}}},
    {"inpatient_batch_im_even_count",
     wardStay<7, 16, 500, 4>,
     {{kIm, "zx12", "KK010000", "04", "01", 10.55f, 720, 2, 2, 2880, 22}},
     {27707, 5541.4, 5541.4, 0, 1, 0, 1},
     {{9, 20490, 0, 3}, {22, 2880, 2000, 4}}},
    {"inpatient_batch_im_twice_the_stay_or_more",
     wardStay<7, 16, 500, 8>,
     {{kIm, "zx12", "KK010000", "04", "01", 10.55f, 720, 2, 3, 4320, 22}},
     {31291, 6258.2, 6258.2, 0, 1, 0, 1},
     {{9, 20490, 0, 3}, {22, 4320, 4000, 8}}},
    {"inpatient_without_batch_im_twice",
     wardStay<7, 16, 500, 5, false>,
     {{kIm, "zx12", "KK010000", "04", "01", 10.55f, 720, 2, 1, 1440, 22}},
     {26623, 5324.6, 5324.6, 0, 1, 0, 1},
     {{9, 20490, 0, 3}, {22, 1440, 2500, 5}}},
    {"inpatient_batch_iv_days_limited_by_stay",
     wardStay<7, 17, 500, 5>,
     {{"정맥내주사수기료", "zx13", "KK020000", "04", "02", 12, 820, 1, 3, 2460, 23}},
     {27745, 5549, 5549, 0, 1, 0, 1},
     {{9, 20490, 0, 3}, {23, 2460, 2500, 5}}},
    {"inpatient_batch_guidance_limited_by_stay",
     wardStay<7, 12, 150, 5>,
     {{"처방조제복약지도료", "zx19", "J1000000", "03", "01", 8, 550, 1, 3, 1650, 19}},
     {25104, 5020.8, 5020.8, 5, 1, 1, 0},
     {{9, 20490, 0, 3}, {19, 1650, 750, 5}}},
    {"discharge_with_days_for_after",
     [] {
         // A discharge, as the stay ends on the chart date. The class 68 line sets 7 days for
         // afterwards, which gives rows 27 and 109, while the discharge day keeps its guidance
         // fee. Inpatient management covers 4 + 1 = 5 days, and the care days are 1 + 7 = 8.
         Visit v = inpatient(7, "20260105");
         addDrug(*v.chart, 1, 150, 3);
         addInfo(*v.chart, 2, 68, 7);
         return v;
     },
     {{"처방조제복약지도료", "zx19", "J1000000", "03", "01", 8, 550, 1, 1, 550, 19},
      {"퇴원후조제료(7일분)", "zx27", "JJ027000", "03", "01", 31.2f, 2130, 1, 1, 2130, 19},
      {"의약품관리료(입원) 5일분", "zx126", "I126000", "01", "03", 24, 1640, 1, 1, 1640, 4},
      {"의약품관리료(외래) 7일분", "zx109", "Y109000", "01", "03", 13, 890, 1, 1, 890, 4}},
     {5928, 1185.6, 1185.6, 3, 8, 8, 1},
     {{4, 0, 2530, 2}, {19, 2680, 450, 3}}},
    {"discharge_without_medication_that_day_under_6",
     [] {
         // With the class 67 line the whole 3-day drug counts as taken after discharge: no
         // guidance line, the 3-day rows 23 and 105, and inpatient management for the 4 earlier
         // days alone. The under-6 surcharge raises the dispensing fee but not the management
         // lines. Care days are 1 + 3 = 4.
         Visit v = inpatient(7, "20260105");
         v.chart->List.Age_T = QStringLiteral("5.00");
         addDrug(*v.chart, 1, 150, 3);
         addInfo(*v.chart, 2, 67, 1);
         return v;
     },
     {{"퇴원후조제료(3일분)-6세미만", "zx2320", "JJ023600", "03", "01", 31.88f, 2180, 1, 1, 2180, 19},
      {"의약품관리료(입원) 4일분", "zx125", "I125000", "01", "03", 23, 1570, 1, 1, 1570, 4},
      {"의약품관리료(외래) 3일분", "zx105", "Y105000", "01", "03", 12.51f, 850, 1, 1, 850, 4}},
     {5268, 1053.6, 1053.6, 3, 4, 3, 1},
     {{4, 0, 2420, 2}, {19, 2180, 450, 3}}},
    {"discharge_with_external_drugs_only",
     [] {
         // Without an oral drug there is no guidance line and no outpatient management line.
         // Inpatient management still counts the discharge day, 4 + 1 = 5.
         Visit v = inpatient(7, "20260105");
         addMedicine(*v.chart, 1, 13, 900, 1);
         return v;
     },
     {{"퇴원후조제료(외용약)", "zx39", "J2001000", "03", "02", 5, 340, 1, 1, 340, 20},
      {"의약품관리료(입원) 5일분", "zx126", "I126000", "01", "03", 24, 1640, 1, 1, 1640, 4}},
     {2914, 582.8, 582.8, 0, 1, 1, 1},
     {{4, 0, 1640, 1}, {20, 340, 900, 1}}},
    {"discharge_oral_and_external_drugs",
     [] {
         // With no class 67 or 68 line, one of the 3 oral days falls on the discharge day and 2
         // come after it, hence the 2-day rows 22 and 104. An external drug beside an oral one
         // takes row 40 instead of row 39.
         Visit v = inpatient(7, "20260105");
         addDrug(*v.chart, 1, 150, 3);
         addMedicine(*v.chart, 2, 13, 900, 1);
         return v;
     },
     {{"처방조제복약지도료", "zx19", "J1000000", "03", "01", 8, 550, 1, 1, 550, 19},
      {"퇴원후조제료(2일분)", "zx22", "JJ022000", "03", "01", 22, 1500, 1, 1, 1500, 19},
      {"퇴원후조제료(내복외용동시)", "zx40", "J2002000", "03", "02", 6, 410, 1, 1, 410, 20},
      {"의약품관리료(입원) 5일분", "zx126", "I126000", "01", "03", 24, 1640, 1, 1, 1640, 4},
      {"의약품관리료(외래) 2일분", "zx104", "Y104000", "01", "03", 11.01f, 750, 1, 1, 750, 4}},
     {6446, 1289.2, 1289.2, 3, 3, 3, 1},
     {{4, 0, 2390, 2}, {19, 2050, 450, 3}, {20, 410, 900, 1}}},
    {"prior_illness_stay_has_no_dispensing_or_management",
     [] {
         Visit v = inpatient(7, "20260105");
         // This flag leaves an otherwise ordinary discharge without automatic lines; the drug's
         // 150 x 3 = 450 won remains, with the usual 20 % share.
         v.in.priorIllness = true;
         addDrug(*v.chart, 1, 150, 3);
         return v;
     },
     {},
     {450, 90, 90, 3, 3, 3, 1},
     {{19, 0, 450, 3}}},
    {"before_2002_outpatient_by_days",
     [] {
         Visit v = outpatient(1);
         // Before 2002 management is charged per day and not by a band of days: 7.335 points
         // become 7.34, 500 won, times 3 days.
         dated(v, "20011215");
         addDrug(*v.chart, 1, 150, 3);
         return v;
     },
     {{"의약품관리료(외래)", "zx041", "J3001000", "01", "03", 7.34f, 500, 1, 3, 1500, 4}},
     {1950, 1500, 1500, 3, 3, 3, 0},
     {{4, 0, 1500, 3}, {19, 0, 450, 3}}},
    {"before_2002_inpatient_discharge",
     [] {
         Visit v = inpatient(7, "20011215");
         dated(v, "20011215");
         // The start has to move too, or it would lie after the stay's end. The 3 drug days split
         // into 1 inpatient day from row 42 and 2 outpatient days from row 41, 610 + 500 x 2 =
         // 1610; the 4 earlier days add nothing here.
         v.in.stayStart = QStringLiteral("20011201");
         addDrug(*v.chart, 1, 150, 3);
         return v;
     },
     {{"처방조제복약지도료", "zx19", "J1000000", "03", "01", 8, 550, 1, 1, 550, 19},
      {"퇴원후조제료(2일분)", "zx22", "JJ022000", "03", "01", 22, 1500, 1, 1, 1500, 19},
      {"의약품관리료(입원)", "zx042", "J3002000", "01", "03", 9, 610, 1, 1, 610, 4},
      {"의약품관리료(외래)", "zx041", "J3001000", "01", "03", 7.34f, 500, 1, 2, 1000, 4}},
     {4315, 863, 863, 3, 3, 3, 1},
     {{4, 0, 1610, 3}, {19, 2050, 450, 3}}},
    {"set_b_kind_16_by_band",
     [] {
         // Five days pick the band row 107, which is billed once: 12 x 68.3 = 819.6, so 820 won.
         Visit v = outpatient(16);
         addDrug(*v.chart, 1, 150, 5);
         return v;
     },
     {{"의약품관리료(외래) 5일분", "zx107", "Y107000", "01", "03", 12, 820, 1, 1, 820, 4}},
     {1570, 0, 0, 5, 1, 1, 0},
     {{4, 0, 820, 1}, {19, 0, 750, 5}}},
    {"kind_15_batch_days_limited_by_stay",
     wardStay<15, 12, 150, 5>,
     {{"처방조제복약지도료", "zx19", "J1000000", "03", "01", 8, 550, 1, 3, 1650, 19},
      {"의약품관리료(입원)", "zx042", "J3002000", "01", "03", 9, 610, 1, 3, 1830, 4}},
     {24720, 0, 0, 5, 5, 5, 0},
     {{4, 0, 1830, 3}, {9, 20490, 0, 3}, {19, 1650, 750, 5}}},
    {"kind_15_discharge_day_and_outpatient_rest",
     [] {
         // The 5 drug days split into the discharge day and 4 days after. Kind 15 pays the
         // inpatient day from the per-day row 42 even in 2026, where kind 7 uses the banded rows
         // 125 and 126; the days after use the band row 106.
         Visit v = inpatient(15, "20260105");
         addMedicine(*v.chart, 1, 12, 150, 5);
         return v;
     },
     {{"처방조제복약지도료", "zx19", "J1000000", "03", "01", 8, 550, 1, 1, 550, 19},
      {"퇴원후조제료(4일분)", "zx24", "JJ024000", "03", "01", 28, 1910, 1, 1, 1910, 19},
      {"의약품관리료(입원)", "zx042", "J3002000", "01", "03", 9, 610, 1, 1, 610, 4},
      {"의약품관리료(외래) 4일분", "zx106", "Y106000", "01", "03", 10.3f, 700, 1, 1, 700, 4}},
     {4520, 0, 0, 5, 5, 5, 0},
     {{4, 0, 1310, 2}, {19, 2460, 750, 5}}},
};

class AutomaticLines : public ::testing::TestWithParam<AutoCase>
{
};

TEST_P(AutomaticLines, LinesInOrderWithTheirFieldsAndSubtotals)
{
    const AutoCase &c = GetParam();
    Visit v = c.build();
    ChartRecord &chart = *v.chart;
    const Class_W_SumPrice e = price(chart, autoFees(), v.in);

    std::vector<const Class_W_Rec_Chart_Slip *> made;
    // SlipCount_I is the last ordered slot and SlipLast_I the last one in use, so the slots
    // between them are the appended lines.
    for (int i = e.SlipCount_I + 1; i <= e.SlipLast_I; ++i)
        made.push_back(&chart.Slip(i));
    // Has to stop the test on a mismatch, because the loop indexes c.lines by position in `made`.
    ASSERT_EQ(made.size(), c.lines.size());
    std::map<short, double> bySubtotal;
    for (std::size_t n = 0; n < made.size(); ++n) {
        const Class_W_Rec_Chart_Slip &l = *made[n];
        const AutoLine &x = c.lines[n];
        SCOPED_TRACE(n);
        EXPECT_EQ(l.Sw_I, Class_W_Const::Slip_AutoSuGa_I);
        EXPECT_EQ(l.BunChongGu_I, 1);
        EXPECT_EQ(l.Nm_T, u(x.name));
        EXPECT_EQ(l.Code_T, u(x.code));
        EXPECT_EQ(l.CodeY_T, u(x.codeY));
        EXPECT_EQ(l.Hang_T, u(x.hang));
        EXPECT_EQ(l.Mok_T, u(x.mok));
        EXPECT_EQ(l.I_II_I, x.row == 4 ? 1 : 2);
        // Points come from float fee values such as 10.55f, so they are compared in float
        // precision.
        EXPECT_FLOAT_EQ(float(l.JumSu_S), float(x.points));
        EXPECT_DOUBLE_EQ(l.DanGa_S, x.unitPrice);
        EXPECT_DOUBLE_EQ(l.Dos_S, x.dos);
        EXPECT_DOUBLE_EQ(l.DosAsk_S, x.dos);
        EXPECT_DOUBLE_EQ(l.Day_S, x.day);
        EXPECT_DOUBLE_EQ(l.Price_S, x.amount);
        EXPECT_EQ(l.SoGeRow_I, x.row);
        bySubtotal[x.row] += x.amount;
    }
    // Compared after the loop because lines can share a row: the two management lines of a
    // discharge add up in row 4, 1640 + 890 = 2530.
    for (const auto &[row, amount] : bySubtotal) {
        if (row == 19 || row == 20)
            continue; // shared with the ordered drugs
        SCOPED_TRACE(row);
        EXPECT_DOUBLE_EQ(row == 4 ? chart.Head.SoGe_Je_S(row) : chart.Head.SoGe_Su_S(row), amount);
    }
}

TEST_P(AutomaticLines, SubtotalsTotalsSharesAndDayCounts)
{
    const AutoCase &c = GetParam();
    Visit v = c.build();
    ChartRecord &chart = *v.chart;
    price(chart, autoFees(), v.in);

    const Class_W_Rec_Chart_Head &h = chart.Head;
    std::map<short, SubtotalRow> expected;
    for (const SubtotalRow &r : c.rows)
        expected[r.row] = r;
    // Walks through all the rows, so an amount booked into a row the case doesn't list fails as
    // well.
    for (short r = 1; r <= Class_W_Rec_Chart_Head::kSoGeRows; ++r) {
        SCOPED_TRACE(r);
        const auto it = expected.find(r);
        const SubtotalRow x = it == expected.end() ? SubtotalRow{r, 0, 0, 0} : it->second;
        EXPECT_DOUBLE_EQ(h.SoGe_Su_S(r), x.su);
        EXPECT_DOUBLE_EQ(h.SoGe_Je_S(r), x.je);
        EXPECT_DOUBLE_EQ(h.SoGe_He_S(r), x.he);
    }
    const Class_W_Rec_List &l = chart.List;
    EXPECT_DOUBLE_EQ(l.Price_B_Tot_S, c.totals.total);
    EXPECT_DOUBLE_EQ(l.Price_B_Bu_S, c.totals.share);
    EXPECT_DOUBLE_EQ(l.Price_B_Cho_S, c.totals.total - c.totals.share);
    EXPECT_DOUBLE_EQ(l.Price_S_Bi_S, 0);
    EXPECT_DOUBLE_EQ(l.Price_S_SuNap_S, c.totals.toCollect);
    EXPECT_EQ(l.TooYakilSu_I, c.totals.dispensingDays);
    EXPECT_EQ(l.YouYangilSu_I, c.totals.careDays);
    EXPECT_EQ(l.TooYakNebok_I, c.totals.oralDays);
    EXPECT_EQ(l.TooYakJoosa_I, c.totals.injectionDays);
}

INSTANTIATE_TEST_SUITE_P(Visits, AutomaticLines, ::testing::ValuesIn(kVisits), orvtest::caseName);

TEST(AutomaticLineRules, DrugWithManagementAmountGetsItsCompanionLine)
{
    Visit v = outpatient(1);
    Class_W_Rec_Chart_Slip &drug = addDrug(*v.chart, 1, 150, 3);
    // Ps_I together with an amount in PriceHeng_S brings the companion line, charged per day: 200
    // x 3 = 600 in row 21. Both drugs carry Ps_I, and a last slot of 3 also means that they bring
    // no ordinary management line.
    drug.Ps_I = 1;
    drug.PriceHeng_S = 200;
    addDrug(*v.chart, 2, 150, 3).Ps_I = 1;
    const Class_W_SumPrice e = price(*v.chart, autoFees(), v.in);

    ASSERT_EQ(e.SlipLast_I, 3) << "one companion, none for the drug without a management amount";
    const Class_W_Rec_Chart_Slip &l = v.chart->Slip(3);
    EXPECT_EQ(l.Sw_I, Class_W_Const::Slip_TeChiYeYakPum_I);
    EXPECT_EQ(l.BunChongGu_I, 3);
    EXPECT_EQ(l.BunILBan_I, 3);
    EXPECT_EQ(l.Nm_T, u("퇴치의약품관리료-약 1"));
    EXPECT_EQ(l.Code_T, drug.Code_T);
    EXPECT_EQ(l.Hang_T, u("03"));
    EXPECT_EQ(l.Mok_T, u("03"));
    EXPECT_EQ(l.I_II_I, 1);
    EXPECT_DOUBLE_EQ(l.JumSu_S, 200);
    EXPECT_DOUBLE_EQ(l.DanGa_S, 200);
    EXPECT_DOUBLE_EQ(l.Day_S, 3);
    EXPECT_DOUBLE_EQ(l.Price_S, 600);
    EXPECT_EQ(l.SoGeRow_I, 21);
    EXPECT_EQ(l.WonNeSaYou_I, 99);
    EXPECT_DOUBLE_EQ(v.chart->Head.SoGe_Je_S(21), 600);
    EXPECT_EQ(v.chart->Slip(2).Code_T, u("D2")) << "the next ordered line stays in its slot";
}

struct MealCase {
    const char *name;
    short kind;
    // The price left on the meal line once the share is taken off: 3390 - 680 = 2710.
    double share, mealUnitPrice;
    // The visit: insured total, patient's share of it, uninsured total
    // (the share line; an insured inpatient's meals), amount to collect.
    double total, patientShare, uninsured, toCollect;
};

// Three meals make 2710 x 3 = 8130 insured, of which the patient pays 813, and 680 x 3 = 2040 in
// shares, together 2853. Kind 7 has no insured part here, so 3390 x 3 = 10170 is collected in
// full.
const MealCase kMeals[] = {
    // 3,390 x 20 / 100 / 10 = 67.8 -> 68 -> 680 won a meal; the patient
    // pays 10 % of the rest (813) and the share lines in full.
    {"medical_aid_pays_its_share_in_full", 8, 680, 2710, 8130, 813, 2040, 2853},
    {"medical_aid_kind_22", 22, 680, 2710, 8130, 813, 2040, 2853},
    {"insured_inpatient_no_share_line", 7, 0, 3390, 0, 0, 10170, 10170},
};

class MealShares : public ::testing::TestWithParam<MealCase>
{
};

TEST_P(MealShares, ShareLineAndTheMealLineKeepsTheRest)
{
    const MealCase &c = GetParam();
    // The blank end matches no chart date, so no discharge lines join the meal.
    Visit v = inpatient(c.kind, " ");
    Class_W_Rec_Chart_Slip &meal = addMedicine(*v.chart, 1, 40, 3390, 1, 3);
    meal.CodeY_T = QStringLiteral("FD1230");
    const Class_W_SumPrice e = price(*v.chart, autoFees(), v.in);

    // `meal` refers to the ordered line in the chart: the engine lowers its price in place and,
    // where there is a share, rewrites its CodeY_T.
    EXPECT_DOUBLE_EQ(meal.DanGa_S, c.mealUnitPrice);
    EXPECT_DOUBLE_EQ(meal.Price_S, c.mealUnitPrice * 3);
    EXPECT_DOUBLE_EQ(v.chart->Head.SoGe_Je_S(17), c.mealUnitPrice * 3);
    EXPECT_DOUBLE_EQ(v.chart->List.Price_B_Tot_S, c.total);
    EXPECT_DOUBLE_EQ(v.chart->List.Price_B_Bu_S, c.patientShare);
    EXPECT_DOUBLE_EQ(v.chart->List.Price_S_Bi_S, c.uninsured);
    EXPECT_DOUBLE_EQ(v.chart->List.Price_S_SuNap_S, c.toCollect);
    // Without a share the meal must stay the only line, and the checks further down need a slot 2.
    if (c.share == 0) {
        EXPECT_EQ(e.SlipLast_I, 1);
        return;
    }
    EXPECT_EQ(meal.CodeY_T, u("FD121"));
    ASSERT_EQ(e.SlipLast_I, 2);
    const Class_W_Rec_Chart_Slip &l = v.chart->Slip(2);
    EXPECT_EQ(l.Nm_T, u("식대본인부담100/100"));
    EXPECT_EQ(l.Code_T, u("zx162"));
    EXPECT_EQ(l.Hang_T, u("XX"));
    EXPECT_EQ(l.Mok_T, u("02"));
    EXPECT_EQ(l.BunILBan_I, 2);
    EXPECT_EQ(l.I_II_I, 1);
    EXPECT_DOUBLE_EQ(l.DanGa_S, c.share);
    EXPECT_DOUBLE_EQ(l.DosAsk_S, 3);
    EXPECT_DOUBLE_EQ(l.Price_S, c.share * 3);
    EXPECT_EQ(l.SoGeRow_I, 52);
    EXPECT_DOUBLE_EQ(v.chart->Head.SoGe_Je_S(52), c.share * 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MealShares, ::testing::ValuesIn(kMeals), orvtest::caseName);

TEST(AutomaticLineRules, NoLinePastSlot200)
{
    // 190 ordered lines are read; their companions fill slots 191-200.
    Visit v = outpatient(1);
    // Each of the 189 drugs asks for a companion, but 10 slots are free, so 179 are counted as
    // unplaced. Slot 200 holding the companion of drug 10 shows that they are placed in the order
    // of the drugs.
    for (int n = 1; n <= 189; ++n) {
        Class_W_Rec_Chart_Slip &l = addDrug(*v.chart, n, 10);
        l.Ps_I = 1;
        l.PriceHeng_S = 200;
    }
    addMedicine(*v.chart, 190, 16, 500, 1);
    const Class_W_SumPrice e = price(*v.chart, autoFees(), v.in);
    EXPECT_EQ(e.SlipCount_I, 190);
    EXPECT_EQ(e.SlipLast_I, 200);
    EXPECT_EQ(v.chart->Slip(200).Nm_T, u("퇴치의약품관리료-약 10"));
    EXPECT_EQ(e.Unplaced_Lines_I, 179 + 2) << "179 companions, the injection and drug-management lines";
}

TEST(AutomaticLineRules, InpatientDrugManagementOnTheAdmissionDatesFees)
{
    Visit v = inpatient(7, "20260105");
    addDrug(*v.chart, 1, 150, 3);
    addInfo(*v.chart, 2, 68, 7);
    QStringList dates;
    // Records the dates asked for and raises row 126 for the admission date alone, so the price of
    // the inpatient line reveals which table it came from.
    v.in.feesOn = [&dates](const QString &ymd) {
        dates << ymd;
        orv::app::ZxTable zx = autoFees();
        if (ymd == QLatin1String("20260101"))
            zx[126].PriceJe_S = 30;
        return zx;
    };
    price(*v.chart, autoFees(), v.in);

    EXPECT_EQ(dates, QStringList({u("20260101"), u("20260105")})) << "admission date, then the chart date again";
    // Slots 1 and 2 are ordered, 3 and 4 hold the guidance and after-discharge dispensing fees, so
    // the management lines are 5 and 6.
    const Class_W_Rec_Chart_Slip &inpatientLine = v.chart->Slip(5);
    EXPECT_EQ(inpatientLine.Code_T, u("zx126"));
    EXPECT_DOUBLE_EQ(inpatientLine.JumSu_S, 30);
    EXPECT_DOUBLE_EQ(inpatientLine.DanGa_S, 2050) << "30 x 68.3 = 2049 -> 2050";
    const Class_W_Rec_Chart_Slip &outpatientLine = v.chart->Slip(6);
    EXPECT_EQ(outpatientLine.Code_T, u("zx109"));
    EXPECT_DOUBLE_EQ(outpatientLine.DanGa_S, 890) << "the chart date's fees";
}

} // namespace
