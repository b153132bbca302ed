/*
 * Reads the chart of the key shown on the screen into a ChartRecord and shows it in the boxes,
 * panels and grids. Chart_Record_To_Screen_B drives the work: it takes the key from the screen,
 * lets Find_B fill the record, writes the key back into it and passes the record to the helpers.
 * Row 1 of the order grid is the head row with department and DefDay_T; order lines start at row
 * 2. What is shown differs between the two windows, and between a stored chart and one whose head
 * was not found.
 */
#include "chart/screen/recordtoscreen.h"

#include "app/records/subfunction_patientdays.h"
#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_dates.h"
#include "app/settings/subfunction_kwa.h"
#include "app/text/trimspaces.h"
#include "chart/grids/chartgridlayout.h"
#include "chart/records/chartrec.h"
#include "chart/save/readchart.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"
#include "chart/services/class_w_chartmodule.h"

#include <QDate>

using namespace orv::app;

namespace {

// Zero-padded so that the dot stays the third character of the room box: 7 gives "07".
QString twoDigitRoom(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Puts the user option Cho_KwaSilYouJi_I back when the scope ends.
class RoomOptionOn
{
public:
    // The old value is saved in the initialiser list, before the body overwrites it. Only a
    // reference is held, so the user record must outlive this object.
    explicit RoomOptionOn(Class_W_Setup_User &user) : m_user(user), m_saved(user.Cho_KwaSilYouJi_I)
    {
        m_user.Cho_KwaSilYouJi_I = 1;
    }
    ~RoomOptionOn() { m_user.Cho_KwaSilYouJi_I = m_saved; }
    // A copy would write the saved value back a second time, when its own scope ends.
    RoomOptionOn(const RoomOptionOn &) = delete;
    RoomOptionOn &operator=(const RoomOptionOn &) = delete;

private:
    Class_W_Setup_User &m_user;
    short m_saved;
};

void setRowFore(SpreadModel &grid, int row, WinColor c)
{
    for (int col = 1; col <= grid.MaxCols(); ++col)
        grid.setForeColor(row, col, WinColor_To_QColor(c));
}

void setRowBack(SpreadModel &grid, int row, WinColor c)
{
    for (int col = 1; col <= grid.MaxCols(); ++col)
        grid.setBackColor(row, col, WinColor_To_QColor(c));
}

void diagnosisToGrid(SpreadModel &dis, orv::chart::ChartVariant v, int row, const Class_W_Rec_Chart_Dis &d)
{
    const bool doctor = v == orv::chart::ChartVariant::Doctor;
    dis.setText(row, 1, d.Code_T);
    dis.setText(row, 2, d.NmE_T);
    dis.setText(row, 3, d.DisYmd_T);
    dis.setValue(row, 4, d.SuSul_I);
    const int kwa = orv::chart::disDepartmentPosition(d.DisKwa_I);
    // A negative position means no department and leaves the cell blank; position 0 is a real one
    // and shows as "0".
    dis.setText(row, 5, kwa >= 0 ? QString::number(kwa) : QString());
    dis.setValue(row, 6, d.KulGa_I);
    dis.setText(row, 7, d.TukJung_T);
    dis.setText(row, 8, d.SangHe_T);
    dis.setValue(row, 9, d.HakJung_I);
    dis.setValue(row, 10, d.In_I);
    dis.setValue(row, 11, d.IpIn_I);
    dis.setText(row, 12, d.NmK_T);
    if (doctor) {
        dis.setValue(row, 14, d.Mansung_I);
        dis.setValue(row, 15, d.YulYek_I);
    }
    // Colours are only set here, never reset, so a row keeps an earlier colour unless the grid was
    // cleared. In the doctor's chart the YulYek_I colour is set last and wins over the red.
    if (d.Mansung_I != 0)
        setRowFore(dis, row, Class_W_Const::Color_Red);
    if (doctor && d.YulYek_I == 1)
        setRowFore(dis, row, 16711680);
    if (!doctor && d.YulYek_I == 30)
        setRowBack(dis, row, Class_W_Const::Color_Pinc);
}

void diagnosesToGrid(orv::chart::ChartScreen &s, const ChartRecord &rec)
{
    int row = 0;
    // Diagnoses without a code are skipped and the rest closed up: with only 1 and 3 filled, they
    // land in rows 1 and 2. Rows after the last one are left as they are.
    for (int n = 1; n <= ChartRecord::kDiagnoses; ++n)
        if (!trimSpaces(rec.Dis(n).Code_T).isEmpty())
            diagnosisToGrid(s.Sp_W_Dis, s.variant, ++row, rec.Dis(n));
    if (s.variant == orv::chart::ChartVariant::Administration)
        s.Sp_W_Dis.setActiveCell(1, 1);
}

void orderLinesToGrid(orv::chart::ChartScreen &s, const ChartRecord &rec)
{
    const bool admin = s.variant == orv::chart::ChartVariant::Administration;
    SpreadModel &slip = s.Sp_W_Slip;
    int row = 1;
    for (int n = 1; n <= ChartRecord::kOrderLines; ++n) {
        const Class_W_Rec_Chart_Slip &line = rec.Slip(n);
        // A full line fills all its columns, a Slip_PI_I line only its text. Slip_BuLimETC_I lines
        // appear in the administration chart alone; lines of other kinds are skipped without using
        // up a row.
        const bool full = line.Sw_I == Class_W_Const::Slip_Medi_I || (admin && line.Sw_I == Class_W_Const::Slip_BuLimETC_I);
        if (!full && line.Sw_I != Class_W_Const::Slip_PI_I)
            continue;
        // The row is advanced before use, so the first line goes to row 2, below the head row. The
        // grid grows a row at a time up to kSlipMaxRows; past that the check below ends the loop
        // and the remaining lines are not shown.
        if (++row > slip.MaxRows())
            slip.setMaxRows(std::min(row, orv::chart::kSlipMaxRows));
        if (row > slip.MaxRows())
            break;
        orv::chart::slipLineToGrid(slip, row, line, !full);
    }
}

// The head row's department and the room box.
void departmentAndRoom(orv::chart::ChartScreen &s, const QStringList &departments, const ChartRecord &rec,
                       bool headFound, const SetupRecord &setup)
{
    const bool doctor = s.variant == orv::chart::ChartVariant::Doctor;
    const Class_W_Setup_User &user = setup.User;
    if (headFound) {
        s.Sp_W_Slip.setText(1, 1, QString::number(rec.Head.JinRouKwa_I));
        if (doctor)
            s.Combo_W_Sil = twoDigitRoom(rec.Head.Sil_I) + QLatin1Char('.') + rec.Head.DrName_T + QLatin1Char('/') +
                            rec.Head.DrMunHer_T;
        return;
    }
    if (!doctor) {
        s.Sp_W_Slip.setText(1, 1, QString::number(s.kwaCode()));
        return;
    }
    s.Sp_W_Slip.setText(1, 1, QString::number(user.User_Kwa_I));
    // With no stored head a room is proposed only for an outpatient chart; otherwise the room box
    // keeps its text.
    if (rec.List.IpWe_I != Class_W_Const::Chart_WeRe)
        return;
    const short i = Class_W_SubFunction::Kwa_To_Listindex_I(departments, s.kwaCode());
    if (i < 0)
        return;
    // The room in the visit row comes first, and the user's own room stands in when that is below
    // 1. If neither is at least 1, the box is left alone.
    const short room = rec.List.Sil_I >= 1 ? rec.List.Sil_I : user.User_JinRouSil_I;
    if (room < 1)
        return;
    // The list position counts from 0 and setup.Kwa() from 1, hence i + 1. No licence part is
    // added here, unlike the text built from a stored head.
    s.Combo_W_Sil = twoDigitRoom(room) + QLatin1Char('.') + trimSpaces(setup.Kwa(i + 1).Hang.DrName(room));
}

void patientPanels(orv::chart::ChartScreen &s, ChartRecord &rec, const QString &ymd)
{
    const bool doctor = s.variant == orv::chart::ChartVariant::Doctor;
    s.Panel_W_Inf.at(0) = doctor ? rec.Person.Nm_T : rec.List.Nm_T;
    s.Panel_W_Inf.at(1) = orv::app::residentNumberShown(rec.Head.JuMin_T);
    QString sex;
    // The call also fills `sex`, so it must come before panel 2 is written. Age is reckoned at the
    // chart date, not today.
    const QString age = Class_W_SubFunction::Nai_Calc_T(ymd, rec.Head.JuMin_T, sex);
    s.Panel_W_Inf.at(2) = sex;
    s.Panel_W_Inf.at(3) = age;
    rec.List.Age_ilSu_L = Class_W_SubFunction::Nai_Calc_ilSu_L(ymd, rec.Head.JuMin_T);
}

bool validYmd(const QString &ymd)
{
    // The calendar is checked too: "20240230" has 8 characters but is refused.
    return ymd.size() == 8 && QDate::fromString(ymd, QStringLiteral("yyyyMMdd")).isValid();
}

} // namespace

namespace orv::chart {

// Moves the patient's insurance class p to the matching class of the chart's in/outpatient state.
// Inpatient: 0 to 5 become 6 to 11, and 12, 14, 16, 18 become the odd number above, so 14 gives
// 15. Outpatient reverses this. A result of -1 means no match, and the caller then keeps the class
// it already shows.
int chartInsuranceClass(ChartVariant v, short ipWe, short p)
{
    if (ipWe != Class_W_Const::Chart_WeRe) {
        if (p >= 0 && p <= 5)
            return p + 6;
        if (p == 12 || p == 14 || p == 16 || p == 18)
            return p + 1;
        return -1;
    }
    if (p >= 0 && p <= 5)
        return v == ChartVariant::Doctor ? p : -1;
    if (p >= 6 && p <= 11)
        return p - 6;
    if (p == 13 || p == 15 || p == 17 || p == 19)
        return p - 1;
    if (p >= 20 && p <= 25)
        return p - 20;
    // 26 to 29 spread over the even classes 12, 14, 16 and 18: 28 gives 12 + 2 * 2 = 16.
    if (p >= 26 && p <= 29)
        return 12 + 2 * (p - 26);
    return -1;
}

void slipLineToGrid(SpreadModel &slip, int row, const Class_W_Rec_Chart_Slip &l, bool textOnly)
{
    if (textOnly) {
        slip.setText(row, 2, l.Nm_T);
        return;
    }
    // The pairs hold references to the line's own strings, so the table is valid only while `l`
    // lives. Together with the numbers below it covers columns 1 to 40 once each; a column missing
    // from both would keep the text of an earlier line.
    const std::pair<int, const QString &> texts[] = {
        {1, l.Code_T},       {2, l.Nm_T},          {5, l.YB_T},          {7, l.CodeY_T},
        {11, l.Hang_T},      {12, l.Mok_T},        {15, l.HakInCode_T},  {35, l.SuTakHosNo_T},
        {36, l.JoGunChongGu_T}, {37, l.DurSw_T},   {40, l.BunSungBun_T},
    };
    for (const auto &[col, text] : texts)
        slip.setText(row, col, text);
    const std::pair<int, double> numbers[] = {
        {3, l.Dos_S},         {4, l.Day_S},         {6, l.Ps_I},          {8, l.JumSu_S},       {9, l.DanGa_S},
        {10, l.Price_S},      {13, l.BunChongGu_I}, {14, l.I_II_I},       {16, l.PS_TuYak_S},   {17, l.PS_HeSu_S},
        {18, l.Sw_I},         {19, l.WonNeSaYou_I}, {20, l.BunBoHum_I},   {21, l.BunHakJang_I}, {22, l.BunWonNeWe_I},
        {23, l.BunILBan_I},   {24, l.PriceJe_S},    {25, l.PriceHeng_S},  {26, l.PriceIL_S},    {27, l.PriceSan_S},
        {28, l.PriceJa_S},    {29, l.PriceGan_S},   {30, l.DosAsk_S},     {31, l.AskGiGan_S},   {32, l.AskWeek_S},
        {33, l.AskMonth_S},   {34, l.ilBan_I},      {38, l.DurAge_I},     {39, l.DurAgeSw_I},
    };
    for (const auto &[col, v] : numbers)
        slip.setValue(row, col, v);
}

QString amountText(double won)
{
    const qint64 n = qRound64(won);
    if (n == 0)
        return QString();
    // The sign is left off until the commas are in; otherwise "-123" would become "-,123".
    QString digits = QString::number(n < 0 ? -n : n);
    // Working from the right keeps the positions still to come unshifted: 1234567 becomes 1234,567
    // and then 1,234,567.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

// True only when a stored head was found and its DefDay_T is not blank. False does not mean an
// untouched screen: except for the administration chart's invalid date, the classes, patient
// panels and diagnoses have been written by then.
bool Chart_Record_To_Screen_B(ChartScreen &s, const QStringList &departments, ChartRecord &rec, SetupRecord &setup)
{
    const bool doctor = s.variant == ChartVariant::Doctor;
    const QString chartNo = trimSpaces(s.Mask_W_In.at(0));
    const QString ymd = doctor ? s.chartYmd() : trimSpaces(s.chartYmd());
    if (!doctor && !validYmd(ymd))
        return false;
    const short kwa = s.kwaCode();
    const short ipWe = IpWePanel_To_IpWe_I(s);
    // Done before Find_B reads, so a save landing between the two leaves the remembered stamp
    // older than the data shown, not newer.
    rememberReadChart(s);
    bool headFound = false;
    if (doctor) {
        headFound = ChartModule().Find_B(chartNo, ymd, kwa, ipWe, false, false, rec, setup);
    } else {
        // The inner scope puts the user's option back right after the read, before the helpers
        // below use the same setup.
        RoomOptionOn roomOn(setup.User);
        headFound = ChartModule().Find_B(chartNo, ymd, kwa, ipWe, false, false, rec, setup);
    }
    // The screen's key is written into both parts of the record, so they carry it even when no
    // head was found.
    for (auto *key : {&rec.List.ChartNo_T, &rec.Head.ChartNo_T})
        *key = chartNo;
    rec.List.Ymd_t = rec.Head.Ymd_t = ymd;
    rec.List.Kwa_I = rec.Head.Kwa_I = kwa;
    rec.List.IpWe_I = rec.Head.IpWe_I = ipWe;

    s.Combo_W_Slip.at(1) = rec.List.BunChoJeJin_I;
    s.Combo_W_Slip.at(2) = rec.List.BunBoHum_I;
    if (!headFound) {
        // Without a stored head the class follows from the patient's own: class 2 on an inpatient
        // chart shows position 8.
        const int cls = chartInsuranceClass(s.variant, ipWe, rec.Person.BunBoHum_I);
        if (cls >= 0)
            s.Combo_W_Slip.at(2) = cls;
    }
    s.Combo_W_Slip.at(3) = rec.List.BunJinRou_I;
    // The doctor's chart leaves its visit class list unchanged for values above 29.
    if (!doctor || rec.List.BunNeWon_I <= 29)
        s.Combo_W_Slip.at(4) = rec.List.BunNeWon_I;
    // Must follow the lines that set the class lists, since it remembers what they show.
    rememberShownClasses(s);
    departmentAndRoom(s, departments, rec, headFound, setup);
    patientPanels(s, rec, ymd);
    s.Sp_W_Slip.setText(1, 2, rec.Head.DefDay_T);
    if (doctor) {
        s.Text_W_In.at(0) = rec.Head.MemoSend_T;
        s.Text_W_In.at(1) = rec.Head.Memo_T;
        s.Text_W_Memo = rec.Head.MyMemo_T;
        s.Option_W_In = rec.Person.FamilySw_I;
        s.Combo_W_JubSuBun = rec.List.BunJubSu_I;
    }
    diagnosesToGrid(s, rec);
    if (!headFound) {
        // Cell (2, 2) is the text of the first order line, which is free because no order lines
        // are shown without a head.
        if (doctor && setup.User.Cho_AutoOBYMD_B)
            s.Sp_W_Slip.setText(2, 2, Class_W_SubFunction::OB_Ymd_T(chartNo, ymd));
        return false;
    }
    orderLinesToGrid(s, rec);
    if (!doctor) {
        s.Panel_W_Inf.at(4) = amountText(rec.List.Price_B_Tot_S);
        s.Panel_W_Inf.at(5) = amountText(rec.List.Price_B_Bu_S);
        s.Panel_W_Inf.at(6) = amountText(rec.List.Price_B_Cho_S);
    }
    return !trimSpaces(rec.Head.DefDay_T).isEmpty();
}

bool Chart_Record_To_Screen_B(ChartScreen &s, const QStringList &departments)
{
    return Chart_Record_To_Screen_B(s, departments, ChartRec(), Setup_Rec());
}

} // namespace orv::chart
