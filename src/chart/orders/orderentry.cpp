/*
 * Turns a code typed into the slip grid into a finished order line, or into a diagnosis when no
 * item is found for it. Slip_Code_Enter gathers window, settings and clock into a Context,
 * remembers and clears the row, looks the item up and passes it to enterLine, which asks the
 * questions, works out dose and usage and writes the columns. addOns repeats enterLine for the
 * item's add-on codes on free rows below. Lines influence each other through the grid, so the row
 * is cleared before the questions scan it, and each line is written before the next one reads its
 * defaults.
 */
#include "chart/orders/orderentry.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_codes.h"
#include "app/rules/zxdim.h"
#include "app/text/trimspaces.h"
#include "chart/grids/chartgridlayout.h"
#include "chart/grids/slipgrid.h"
#include "chart/grids/slipnumbers.h"
#include "chart/records/chartrec.h"
#include "chart/save/screentorecord.h"
#include "chart/screen/chartscreen.h"
#include "chart/services/feeengine.h"
#include "masterdata/dur/durdim.h"
#include "masterdata/medi/class_w_rec_medi.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cmath>

using namespace orv::app;

namespace orv::chart {

namespace orderentry {

// What an order's entry takes from the window, the settings and the clock.
struct Context {
    ChartVariant variant = ChartVariant::Doctor;
    int nightCare = 0;   // HHMM of the header note, 0 none
    int now = 0;         // HHMM
    int clinicStart = 0; // HHMM
    int nightStart = 0;  // HHMM: procedure-night start of the chart date's weekday
    short kwa = 0;
    QString ymd;
    double age = 0;
    int visitKind = 0;
    int insurance = 0;
    int exception = 0;
    float unitValue = 0; // won per relative-value point
};

// The row's values as they were before the entry cleared it.
struct Remembered {
    float dos = 0;
    float day = 0;
    QString yb;
    short ps = 0;
};

// Dose, days, usage and flag being worked out for one line.
struct Working {
    float dos = 0;
    float day = 0;
    QString yb;
    short ps = 0;
};

bool doctor(const Context &c) { return c.variant == ChartVariant::Doctor; }

// Times become HHMM numbers so that they compare as plain integers: "09:30" is 930 and 18:05 is
// 1805. The header note with the night-care time stands in row 1 of the slip, which is why orders
// start at row 2.
Context context(const ChartScreen &s, const SetupRecord &setup, const ZxTable &zx)
{
    const SetupKwaSlot &slot = setup.Kwa(setup.User.UserKwaTabIndex);
    Context c;
    c.unitValue = zx[kZxUnitValueRow].PriceJe_S;
    c.variant = s.variant;
    c.nightCare = nightCareTime(s.Sp_W_Slip.text(1, 2));
    c.now = Clock::now().time().hour() * 100 + Clock::now().time().minute();
    c.clinicStart = hhmm(slot.Jin.TimeJinrouStart_T);
    c.ymd = s.chartYmd();
    // On weekdays the procedure-night start is its own setting (the
    // administration chart always takes the clinic end); a blank Saturday
    // setting falls back to the weekday rule rather than making every
    // Saturday procedure a night one.
    const QString weekday = s.variant == ChartVariant::Doctor && !trimSpaces(slot.Jin.TimeSimyaHeng_T).isEmpty()
                                ? slot.Jin.TimeSimyaHeng_T
                                : slot.Jin.TimeJinrouEnd_T;
    // An unreadable date gives day 0 and so counts as a weekday. With a Saturday setting of
    // "13:00" a Saturday chart gets 1300; with that setting blank it gets the weekday value.
    const bool saturday = QDate::fromString(c.ymd, QStringLiteral("yyyyMMdd")).dayOfWeek() == 6;
    const QString saturdayStart = slot.Jin.TimeSimyaSaturdayHeng_T;
    c.nightStart = hhmm(saturday && !trimSpaces(saturdayStart).isEmpty() ? saturdayStart : weekday);
    c.kwa = s.kwaCode();
    c.age = leadingNumber(s.Panel_W_Inf.at(3));
    c.visitKind = s.Combo_W_Slip.at(1);
    c.insurance = s.Combo_W_Slip.at(2);
    c.exception = s.Combo_W_Slip.at(4);
    return c;
}

// The grid's value as a 32-bit number, as the cell would give it back (a
// typed text its column refuses as 0).
float cellSingle(const SpreadModel &g, int row, int col) { return float(slipNumber(g, row, col)); }

// Writes a 32-bit value as its shortest decimal (7 significant digits).
void setSingle(SpreadModel &g, int row, int col, float v)
{
    // The detour through decimal text drops the noise of widening a float: 0.1f is
    // 0.100000001490116 as a double, but is stored as 0.1.
    g.setValue(row, col, QString::number(double(v), 'g', 7).toDouble());
}

void cursor(SpreadModel &slip, int col, int row) { slip.setActiveCell(col, row); }

// Cursor to column 1 of the next row, nothing on the grid's last row.
void cursorDown(SpreadModel &slip, int row)
{
    if (row < slip.MaxRows())
        cursor(slip, 1, row + 1);
}

bool isDrugOrInjection(const Class_W_Rec_Medi &m)
{
    return (m.BunBoHum_I >= 12 && m.BunBoHum_I <= 22) || (m.BunILBan_I >= 3 && m.BunILBan_I <= 5);
}

// Each item accepted here also passes isDrugOrInjection, since 16 to 21 lies within 12 to 22 and 5
// within 3 to 5. defaultsBelow relies on that to copy dose, days and usage for injections too.
bool isInjection(const Class_W_Rec_Medi &m)
{
    return (m.BunBoHum_I >= 16 && m.BunBoHum_I <= 21) || m.BunILBan_I == 5;
}

bool isTextItem(short bun)
{
    return (bun >= 43 && bun <= 45) || bun == 50 || bun == 53 || (bun >= 56 && bun <= 63);
}

// A nonzero BunWonNeWe_I rules the item out at once; the insurance and exception of the visit are
// weighed only when it is 0.
bool outsidePrescription(const Class_W_Rec_Medi &m, const Context &c)
{
    return m.BunWonNeWe_I == 0
           && Class_W_SubFunction::MediBun_To_NeWeJuSa_B(m.BunBoHum_I, m.BunILBan_I, short(c.exception),
                                                         short(c.insurance));
}

// The second button, Cancel, is the default, so a careless Enter key does not accept the order.
// Callers compare with Msg::Cancel.
int confirm(const QString &text)
{
    return MsgBox(text, Msg::OKCancel | Msg::Question | Msg::DefaultButton2, QString::fromUtf8("확인"));
}

// The refusal text of an item whose name marks it unusable.
QString refusal(const QString &name)
{
    const std::pair<const char *, const char *> marks[] = {
        {"급여정지", "]은 급여정지된 약품으로 사용하실 수 없습니다"},
        {"미생산", "]은 미생산된 약품으로 사용하실 수 없습니다"},
        {"삭제", "]은 산정불가인 약품으로 사용하실 수 없습니다"},
    };
    // The mark may stand anywhere in the name, and the first one in table order picks the text
    // when a name holds several.
    for (const auto &[mark, text] : marks)
        if (name.contains(QString::fromUtf8(mark)))
            return QLatin1Char('[') + name + QString::fromUtf8(text);
    return {};
}

// False when a question about an earlier row holding the code was cancelled.
bool duplicatesAccepted(const SpreadModel &slip, const QString &code, const Context &c, const Class_W_Setup_User &user)
{
    if (doctor(c) && user.Cho_RtSameMediNot_B)
        return true;
    const QString key = trimSpaces(code).toLower();
    // The whole grid is searched, below the entry as well as above. The row being entered cannot
    // match itself because Slip_Code_Enter and addOns clear it first. Each matching row asks its
    // own question, and the first Cancel ends the search.
    for (int r = 2; r <= slip.MaxRows(); ++r) {
        const double bun = slip.value(r, 20);
        // Classes 43 to 45, those from 53 up and negative ones may be repeated without a question.
        if (!((bun >= 0 && bun <= 42) || (bun >= 46 && bun <= 52)))
            continue;
        if (trimSpaces(slip.text(r, 1)).toLower() != key)
            continue;
        if (doctor(c) && user.Cho_DuplicateCheck_B)
            continue;
        const QString text = QString::fromUtf8("동일한 처방이 있습니다. (") + slip.text(r, 2) + QStringLiteral(")\r\n")
                             + QString::fromUtf8("사용하시겠습니까?");
        if (confirm(text) == Msg::Cancel)
            return false;
    }
    return true;
}

// False when the question about a contraindicated pair was cancelled.
bool pairAccepted(const SpreadModel &slip, const Class_W_Rec_Medi &m, const Class_W_Setup_User &user,
                  const OrderEntryServices &svc)
{
    // Pairs are compared by the first four characters of the ingredient code; a shorter code on
    // either side takes no part in the check.
    const QString ingredient = trimSpaces(m.BunSungBun_T).left(4);
    if ((user.Etc_Dur_HakIn_I != 1 && user.Etc_Dur_HakIn_I != 3) || m.DurSw_T != QLatin1String("Y")
        || ingredient.size() != 4 || !svc.durPair)
        return true;
    for (int r = 2; r <= slip.MaxRows(); ++r) {
        // Columns 37 and 40 are filled by writeLine for the doctor's chart only, so lines written
        // by the other variant do not match here.
        const QString other = trimSpaces(slip.text(r, 40).left(4));
        if (slip.text(r, 37) != QLatin1String("Y") || other.size() != 4)
            continue;
        if (!svc.durPair(ingredient, other))
            continue;
        const QString breaks = QStringLiteral("\r\n\r\n");
        const QString text = m.NmK_T + QString::fromUtf8("의 성분(") + m.BunSungBun_T + QString::fromUtf8(")은") + breaks
                             + slip.text(r, 2) + QString::fromUtf8("의 성분(") + slip.text(r, 40)
                             + QString::fromUtf8(")과 병용금기의약품 입니다.") + breaks
                             + QString::fromUtf8("사용하시겠습니까?");
        return confirm(text) != Msg::Cancel;
    }
    return true;
}

// False when the age question was cancelled.
bool ageAccepted(const Class_W_Rec_Medi &m, const Class_W_Setup_User &user, const ChartRecord &rec)
{
    if (user.Etc_Dur_HakInAge_I != 1 && user.Etc_Dur_HakInAge_I != 3)
        return true;
    // An empty text means that the patient's age in days meets no limit of the item, so there is
    // nothing to ask.
    const QString limit = orv::masterdata::Dur_AgeText_T(m.NmK_T, m.DurAge_I, m.DurAgeSw_I, rec.List.Age_ilSu_L);
    if (limit.isEmpty())
        return true;
    return confirm(limit + QStringLiteral("\r\n\r\n") + QString::fromUtf8("사용하시겠습니까?")) != Msg::Cancel;
}

QString itemName(const Class_W_Rec_Medi &m, const QString &given, const Class_W_Setup_User &user)
{
    if (!trimSpaces(given).isEmpty())
        return given;
    // The preferred language comes first, but a blank name falls back to the other one, so the
    // line is nameless only if the item has neither.
    const QString first = user.Cho_KorMedi_B ? m.NmK_T : m.NmE_T;
    return trimSpaces(first).isEmpty() ? (user.Cho_KorMedi_B ? m.NmE_T : m.NmK_T) : first;
}

// The dose band of the patient's age or weight; true when it gave a dose.
bool bandDose(const Class_W_Rec_Medi &m, const Context &c, const ChartRecord &rec, Working &w)
{
    w.ps = 0;
    // The bands are upper limits, tried in order, and the first one not below the patient's value
    // wins. With limits 3, 7 and 12 an age of 5 takes the second band, while an age of 13 takes
    // none and leaves the dose as it was.
    const double measure = m.AgeWt_I == 1 ? c.age : rec.Head.LastWt_S;
    for (int band = 1; band <= m.AgeWtCount_I && band <= Class_W_Rec_Medi::kBands; ++band)
        if (m.AgeWt_S(band) >= measure) {
            w.dos = float(m.Dos_S(band));
            w.day = float(m.Day_S(band));
            w.yb = trimSpaces(m.YB_T(band));
            w.ps = m.WonNeWe_I(band);
            break;
        }
    return w.dos != 0;
}

// The defaults of a row below row 2: copies from the nearest line above of
// the item's class, then the prescription flag and the dose of 1.
void defaultsBelow(const SpreadModel &slip, int row, const Class_W_Rec_Medi &m, const Context &c, Working &w)
{
    // The search runs upwards, so the nearest line of the same class wins and the dose of a
    // prescription carries on from drug to drug. Without such a line the starting values remain:
    // zeros for a typed order, the preceding line's dose and days for an add-on.
    if (isDrugOrInjection(m))
        for (int r = row - 1; r >= 2; --r)
            if (slip.value(r, 20) == m.BunBoHum_I) {
                w.dos = cellSingle(slip, r, 3);
                w.day = cellSingle(slip, r, 4);
                w.yb = trimSpaces(slip.text(r, 5));
                break;
            }
    // For an injection this sets the flag either way, without asking outsidePrescription; for
    // other items a flag already set is kept.
    if (isInjection(m))
        w.ps = m.BunHakJang_I == 17 ? 1 : 0;
    else if (outsidePrescription(m, c))
        w.ps = 1;
    if (w.dos == 0) {
        w.dos = 1;
        w.day = 1;
    }
}

// Dose, days, usage and flag of the line.
Working doseLadder(const SpreadModel &slip, int row, const Class_W_Rec_Medi &m, const OrderArgs &args,
                   const Remembered &kept, Working w, const Context &c, const Class_W_Setup_User &user,
                   const ChartRecord &rec)
{
    // The sources are tried from strongest to weakest: the caller's dose, the row's former values
    // if the user keeps them, the item's age or weight band, then the lines above. A dose of 0
    // means "not given" throughout, which is why the tests look at the dose alone.
    if (args.dos > 0) {
        w = {args.dos, args.day, args.yb, args.ps};
        if (args.ps == 0)
            w.ps = outsidePrescription(m, c) ? 1 : 0;
        return w;
    }
    if (user.Cho_EditDosDayUse_B && kept.dos != 0)
        return {kept.dos, kept.day, kept.yb, kept.ps};
    if ((m.AgeWt_I == 1 || m.AgeWt_I == 2) && bandDose(m, c, rec, w))
        return w;
    // Row 2 is the first order row and has no line above to copy from, so it starts at dose 1 for
    // 1 day with no usage.
    if (row > 2) {
        defaultsBelow(slip, row, m, c, w);
        return w;
    }
    w.yb.clear();
    w.dos = 1;
    w.day = 1;
    if (outsidePrescription(m, c))
        w.ps = 1;
    return w;
}

// The usage with the night or holiday surcharge of a procedure.
QString surchargeUsage(ChartScreen &s, const Class_W_Rec_Medi &m, const QString &usage, const Context &c,
                       const OrderEntryServices &svc)
{
    const short bun = m.BunBoHum_I;
    const bool procedure = bun == 23 || bun == 26 || bun == 27 || (doctor(c) && bun == 29);
    // Without a procedure price of at least 1 there is nothing to surcharge, and classes 13 and 14
    // of BunHakJang_I are exempt.
    if (!procedure || m.PriceHeng_S < 1 || m.BunHakJang_I == 13 || m.BunHakJang_I == 14)
        return usage;
    // Items that carry the surcharge only at a first visit (doctor's chart).
    const bool firstOnly = doctor(c) && m.BunHakJang_I == 18;
    const int kind = c.visitKind;
    const QString night = QStringLiteral("10000");
    // For these visits the clock decides, and only on the doctor's chart. With a clinic start of
    // 900 and a night start of 1800, an entry at 1830 or 859 becomes "10000", while 1800 and 900
    // themselves keep the usage.
    if (kind == 1 || kind == 4) {
        if (!doctor(c))
            return usage;
        QString yb = usage;
        if ((c.now > c.nightStart || c.now < c.clinicStart) && (!firstOnly || kind == 1))
            yb = night;
        // The panel is opened only while the header note holds no time yet, so later procedures do
        // not ask for it again once one is noted.
        if (yb == night && c.nightCare == 0 && svc.nightPanel)
            svc.nightPanel(s);
        return yb;
    }
    // Here the time noted in the header decides, not the clock. No note reads as 0, which lies
    // before a clinic start later than midnight and so counts as night.
    if (kind == 2 || kind == 5 || kind == 11 || kind == 12 || kind == 15 || kind == 16) {
        if ((c.nightCare < c.clinicStart || c.nightCare > c.nightStart) && (!firstOnly || kind == 2))
            return night;
        return usage;
    }
    if (kind == 3 || kind == 6 || kind == 13 || kind == 14)
        return !firstOnly || kind == 3 ? QStringLiteral("20000") : usage;
    return usage;
}

// The columns of an outsourced test: 15, 35 and 21.
void outsourced(SpreadModel &slip, int row, const Class_W_Rec_Medi &m, const Context &c, const SetupRecord &setup)
{
    const Class_W_Setup_Public_Ask &ask = setup.Kwa(setup.User.UserKwaTabIndex).Ask;
    slip.setValue(row, 21, m.BunHakJang_I);
    if (m.BunBoHum_I != 30 && m.BunBoHum_I != 31)
        return;
    // With this setting on, the laboratory's number depends on the department of the chart, and a
    // blank one means the test is not sent out: column 21 goes back to 0. Otherwise only classes 2
    // to 7 are marked, with the item's own office or, if blank, the general number.
    if (ask.SutakKwaAsk_B) {
        const QString number = m.SuTakHosNo_T(Class_W_Const::Kwa_Position_I(c.kwa));
        if (trimSpaces(number).isEmpty()) {
            slip.setValue(row, 21, 0);
            return;
        }
        slip.setText(row, 15, QStringLiteral("/L"));
        slip.setText(row, 35, number);
        slip.setValue(row, 21, 4);
    } else if (m.BunHakJang_I >= 2 && m.BunHakJang_I <= 7) {
        slip.setText(row, 15, QStringLiteral("/L"));
        slip.setText(row, 35, trimSpaces(m.NmOffice_T).isEmpty() ? ask.SutakHospitalNumber_T : m.NmOffice_T);
    }
}

// Writes the line.
void writeLine(SpreadModel &slip, int row, const Class_W_Rec_Medi &m, const Working &w, const Context &c,
               const SetupRecord &setup)
{
    setSingle(slip, row, 3, w.dos);
    setSingle(slip, row, 4, w.day);
    slip.setText(row, 5, w.yb);
    slip.setValue(row, 6, w.ps != 0 ? 1 : 0);
    slip.setText(row, 7, m.CodeY_T);
    // Prices of this kind are in points and must be multiplied by the unit value: 100 points at 90
    // won give 9000 in column 9. Other items hold won already. In both cases the procedure price
    // is preferred to the material price when it is not 0.
    if (m.BunChongGu_I == 1) {
        const float points = float(m.PriceHeng_S != 0 ? m.PriceHeng_S : m.PriceJe_S);
        setSingle(slip, row, 8, points);
        setSingle(slip, row, 9, points * c.unitValue);
    } else {
        setSingle(slip, row, 9, float(m.PriceHeng_S != 0 ? m.PriceHeng_S : m.PriceJe_S));
    }
    // The factors are read back from the cells, so the total agrees with what the grid really
    // holds: dose 1.5 for 3 days at 200 gives 900. Columns 3, 4 and 9 must therefore be written
    // first.
    setSingle(slip, row, 10, cellSingle(slip, row, 3) * cellSingle(slip, row, 4) * cellSingle(slip, row, 9));
    slip.setValue(row, 13, m.BunChongGu_I);
    outsourced(slip, row, m, c, setup);
    const std::pair<int, double> numbers[] = {
        {18, Class_W_Const::Slip_Medi_I}, {20, m.BunBoHum_I}, {22, m.BunWonNeWe_I}, {23, m.BunILBan_I},
        {24, m.PriceJe_S},  {25, m.PriceHeng_S}, {26, m.PriceIL_S}, {27, m.PriceSan_S},
        {28, m.PriceJa_S},  {29, m.PriceGan_S},  {31, m.AskGiGan_S}, {32, m.AskWeek_S}, {33, m.AskMonth_S},
    };
    for (const auto &[col, v] : numbers)
        slip.setValue(row, col, v);
    slip.setText(row, 36, m.JoGunChongGu_T);
    if (!doctor(c))
        return;
    slip.setText(row, 37, m.DurSw_T);
    slip.setValue(row, 38, m.DurAge_I);
    slip.setValue(row, 39, m.DurAgeSw_I);
    slip.setText(row, 40, m.BunSungBun_T);
}

// The first row below `row` holding neither a code nor a name; 0 when none.
int freeRowBelow(const SpreadModel &slip, int row)
{
    const int last = std::min(slip.MaxRows(), kSlipMaxRows);
    // A name without a code also keeps a row occupied, so free-text lines are not overwritten.
    for (int r = row + 1; r <= last; ++r)
        if (trimSpaces(slip.text(r, 1)).isEmpty() && trimSpaces(slip.text(r, 2)).isEmpty())
            return r;
    return 0;
}

// The warning about a line whose item has a material price of 0.
Verdict zeroPriceNotice(const QString &name)
{
    return Verdict::told(name + QString::fromUtf8("의 재료대가 '0'입니다. 삭제된 약인지 제약회사에 문의하세요."),
                         QString::fromUtf8("주의!"), Msg::Information);
}

// The questions, the dose and the writing of one line; false after a Cancel
// (the row cleared, the cursor on it). The line's warning is appended to `notices`.
bool enterLine(ChartScreen &s, int row, const QString &code, const Class_W_Rec_Medi &m, const OrderArgs &args,
               const Remembered &kept, const Working &start, const Context &c, const SetupRecord &setup,
               const ChartRecord &rec, const OrderEntryServices &svc, QList<Verdict> &notices)
{
    SpreadModel &slip = s.Sp_W_Slip;
    const Class_W_Setup_User &user = setup.User;
    // The questions come before anything is written, and the && chain stops at the first Cancel,
    // so one refusal does not lead to further questions.
    if (!duplicatesAccepted(slip, code, c, user) || !pairAccepted(slip, m, user, svc) || !ageAccepted(m, user, rec)) {
        SlipSpread_Row_Clear(slip, row);
        cursor(slip, 1, row);
        return false;
    }
    slip.setText(row, 1, code);
    slip.setText(row, 2, itemName(m, args.name, user));
    Working w = doseLadder(slip, row, m, args, kept, start, c, user, rec);
    // The warning does not stop the entry. It needs the name in column 2, which is written just
    // above, and leaves out items priced in points.
    if (m.BunBoHum_I >= 12 && m.BunBoHum_I <= 22 && m.PriceJe_S == 0 && m.BunChongGu_I != 1)
        notices << zeroPriceNotice(slip.text(row, 2));
    w.yb = surchargeUsage(s, m, w.yb, c, svc);
    // A usage given by the caller overrides even the surcharge, so it is applied after it. The
    // doctor's default usage comes last and fills in only where the usage is still blank.
    if (!trimSpaces(args.yb).isEmpty())
        w.yb = args.yb;
    if (doctor(c) && (m.BunBoHum_I == 12 || m.BunILBan_I == 3) && trimSpaces(w.yb).isEmpty())
        w.yb = user.Cho_DefYB_T;
    writeLine(slip, row, m, w, c, setup);
    return true;
}

// The add-on orders below `row` and the add-on diagnoses. The last
// order row written; 0 after a Cancel.
int addOns(ChartScreen &s, int row, const Class_W_Rec_Medi &m, const OrderArgs &args, const Remembered &kept,
           const Context &c, const SetupRecord &setup, const ChartRecord &rec, const OrderEntryServices &svc,
           short &lastBun, QList<Verdict> &notices)
{
    SpreadModel &slip = s.Sp_W_Slip;
    OrderArgs addArgs = args;
    // A dose of 0 sends each add-on through its own dose rules, and the empty name makes it take
    // its own. The caller's usage stays in addArgs and applies to the add-ons as well.
    addArgs.dos = 0;
    addArgs.name.clear();
    int last = row;
    for (const QString &add : {m.CodeMediAdd1_T, m.CodeMediAdd2_T, m.CodeMediAdd3_T}) {
        const QString addCode = trimSpaces(add);
        Class_W_Rec_Medi item;
        // A blank or unknown add-on code is skipped without a message. The caller has already
        // checked that svc.find is set.
        if (addCode.isEmpty() || !svc.find(c.ymd, addCode, item))
            continue;
        const int next = freeRowBelow(slip, last);
        if (next == 0)
            break;
        SlipSpread_Row_Clear(slip, next);
        // Each add-on starts from the dose and days of the line written before it, so a chain of
        // add-ons follows the main order.
        const Working start{cellSingle(slip, last, 3), cellSingle(slip, last, 4), {}, 0};
        // Cancelling an add-on clears only its own row; the main order and the add-ons already
        // written stay.
        if (!enterLine(s, next, addCode, item, addArgs, kept, start, c, setup, rec, svc, notices))
            return 0;
        last = next;
        lastBun = item.BunBoHum_I;
    }
    if (doctor(c) && setup.Kwa(setup.User.UserKwaTabIndex).Hos.AskSwVer_I == -1)
        return last;
    for (const QString &add : {m.CodeDisAdd1_T, m.CodeDisAdd2_T})
        if (!trimSpaces(add).isEmpty())
            slipCodeToDiagnosis(s, trimSpaces(add), svc.dis, setup);
    return last;
}

} // namespace orderentry

OrderResult Slip_Code_Enter(ChartScreen &s, int row, const QString &code, const OrderArgs &args,
                            const OrderEntryServices &svc, const SetupRecord &setup, const ChartRecord &rec,
                            const ZxTable &zx)
{
    using namespace orderentry;
    SpreadModel &slip = s.Sp_W_Slip;
    if (row < 2 || row > std::min(slip.MaxRows(), kSlipMaxRows))
        return {};
    const Context c = context(s, setup, zx);
    // These values must be read before the row is cleared below, since doseLadder may put them
    // back into the new line.
    const Remembered kept{cellSingle(slip, row, 3), cellSingle(slip, row, 4), trimSpaces(slip.text(row, 5)),
                          short(std::lround(slip.value(row, 6)))};
    SlipSpread_Row_Clear(slip, row);
    const QString typed = trimSpaces(code);
    if (typed.isEmpty()) {
        cursorDown(slip, row);
        // An emptied row can change the total, so the slip is priced again even though nothing was
        // entered.
        if (setup.User.SuNap_AutoCalc_B && svc.reprice)
            svc.reprice(s);
        return {OrderEnd::Blank, 0, {}};
    }
    const Class_W_SubFunction::MediCodeParts parts = Class_W_SubFunction::Split_MediCode(typed);
    QString lookup = parts.code;
    QString physicFee;
    // A "-P" code is looked up by its fee code, while column 1 keeps what was typed. Without a fee
    // code the row stays empty and the cursor moves on.
    if (parts.left == QLatin1String("-P")) {
        physicFee = PhysicCode_To_SuGa_T(s, parts.left + parts.code);
        if (physicFee.isEmpty()) {
            cursorDown(slip, row);
            return {};
        }
        lookup = physicFee;
    }
    Class_W_Rec_Medi m;
    if (!svc.find || !svc.find(c.ymd, lookup, m)) {
        // A failed read must not be taken for an unknown code, which would go on to the diagnosis
        // grid and then be dropped.
        if (m.ReadFailed_B) {
            // Not looked up (the failure is reported): the line keeps what was typed.
            slip.setText(row, 1, code);
            cursor(slip, 1, row);
            return {OrderEnd::NotRead, 0, {}};
        }
        if (slipCodeToDiagnosis(s, typed, svc.dis, setup) > 0) {
            SlipSpread_Row_Clear(slip, row);
            cursor(slip, 1, row);
            return {OrderEnd::Diagnosis, 0, {}};
        }
        cursorDown(slip, row);
        return {};
    }
    if (doctor(c))
        if (const QString refused = refusal(m.NmK_T); !refused.isEmpty()) {
            cursor(slip, 1, row);
            return {OrderEnd::Refused, 0, {Verdict::refused(refused, QString::fromUtf8("주의!"), Msg::Information)}};
        }
    QList<Verdict> notices;
    if (!enterLine(s, row, typed, m, args, kept, Working{}, c, setup, rec, svc, notices))
        return {OrderEnd::Refused, 0, notices};
    if (!physicFee.isEmpty()) {
        // This has to follow enterLine, because writeLine may put a laboratory number into the
        // same column 35.
        slip.setText(row, 35, physicFee);
        if (trimSpaces(args.yb).isEmpty())
            slip.setText(row, 5, QLatin1Char('P') + setup.User.User_DrName_T);
    }
    short lastBun = m.BunBoHum_I;
    int last = row;
    if (args.notAddMediDis != -1) {
        last = addOns(s, row, m, args, kept, c, setup, rec, svc, lastBun, notices);
        if (last == 0)
            return {OrderEnd::Refused, row, notices};
    }
    // addOns has updated lastBun to the class of the last line written, so column and row of the
    // cursor belong to the same order.
    cursor(slip, doctor(c) && isTextItem(lastBun) ? 2 : 3, last);
    if (setup.User.SuNap_AutoCalc_B && svc.reprice)
        svc.reprice(s);
    return {OrderEnd::Entered, last, notices};
}

int slipCodeToDiagnosis(ChartScreen &s, const QString &code, const DisServices &dis, const SetupRecord &setup)
{
    const Class_W_Setup_User &u = setup.User;
    const DisEntrySettings set{u.Dis_KorName_B, u.Dis_KwaRule_I, u.Dis_KwaCalc_I, u.User_Kwa_Ask_I, u.User_Kwa_I};
    // A result of 0 leaves the diagnosis grid untouched; otherwise it is the row to fill.
    const int d = DisSpread_NotInRow_I(s.Sp_W_Dis, s.variant, code, set.Dis_KwaRule_I);
    if (d == 0 || !dis.find)
        return 0;
    s.Sp_W_Dis.setText(d, 1, code);
    s.Sp_W_Dis.setActiveCell(1, d);
    Sp_W_Dis_Enter(s.Sp_W_Dis, s.variant, d, s.chartYmd(), set, dis);
    // The lookup reports through the grid: a name in column 2 after Sp_W_Dis_Enter means that the
    // code was a diagnosis. Slip_Code_Enter depends on the 0 to tell an unknown code from a
    // diagnosis.
    return trimSpaces(s.Sp_W_Dis.text(d, 2)).isEmpty() ? 0 : d;
}

int nightCareTime(const QString &note)
{
    // The time follows eleven leading characters, and its separator is skipped: eleven characters
    // and then "19:30" give 1930. A note too short for that yields empty text.
    return int(leadingNumber(note.mid(11, 2) + note.mid(14, 2)));
}

int hhmm(const QString &time) { return int(leadingNumber(time.left(2) + time.mid(3, 2))); }

OrderEntryServices programOrderServices()
{
    OrderEntryServices svc;
    svc.find = [](const QString &ymd, const QString &code, Class_W_Rec_Medi &item) {
        return item.Find_B(ymd, code, true, false);
    };
    svc.exists = [](const QString &code) { return Class_W_Rec_Medi().Find_Is_B(code); };
    svc.durPair = [](const QString &a, const QString &b) { return Class_W_SubFunction::Dur_Pair_B(a, b); };
    // The callback supplies an empty string to the diagnosis services. nightPanel is not assigned
    // here; surchargeUsage tests it before the call.
    svc.dis = programDisServices([] { return QString(); });
    svc.reprice = Slip_Reprice;
    return svc;
}

void Slip_Reprice(ChartScreen &s)
{
    // The order matters: the screen, age included, goes into the shared chart record first, then
    // the fees are summed into the price grid, and only then is its column 16 copied to the slip's
    // header row.
    ChartRec().List.Age_T = s.Panel_W_Inf.at(3);
    Chart_Screen_To_Record(s);
    Fee_Engine().SumSpread_In(s.Sp_W_SumPrice);
    s.Sp_W_Slip.setText(1, 5, s.Sp_W_SumPrice.text(1, 16));
}

} // namespace orv::chart
