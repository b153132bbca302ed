/*
 * Turns what a chart screen shows into the chart record that a save writes, and has the fees
 * summed over it. Chart_Screen_To_Record runs the steps in a fixed order, because later ones read
 * what earlier ones put into the record: the head takes its key from the visit row, and the order
 * lines add to notes the head has cleared. The doctor's chart and the other variant share the path
 * but differ in which fields they take and in how a stay is chosen. Only the doctor's chart also
 * fills a new payment row. The grid is not just read: claim suffixes are written back into its
 * code cells.
 */
#include "chart/save/screentorecord.h"

#include "app/base/clockservice.h"
#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_codes.h"
#include "app/text/trimspaces.h"
#include "chart/payments/class_w_bank.h"
#include "chart/grids/slipnumbers.h"
#include "chart/records/chartrec.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"
#include "chart/services/claimservices.h"
#include "chart/services/class_w_chartmodule.h"
#include "chart/services/feeengine.h"
#include "chart/services/ipcalcrecord.h"

#include <QDate>

#include <algorithm>
#include <cmath>

using namespace orv::app;

namespace {

using orv::chart::ChartScreen;
using orv::chart::ChartVariant;

// Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3.
short slipCellInt(const SpreadModel &g, int row, int col) { return short(std::lround(g.value(row, col))); }
QString slipCellText(const SpreadModel &g, int row, int col) { return trimSpaces(g.text(row, col)); }

bool isDoctor(const ChartScreen &s) { return s.variant == ChartVariant::Doctor; }

// Key, department, room, classes and doctor of the visit row.
void visitFromScreen(const ChartScreen &s, ChartRecord &rec, const SetupRecord &setup, const orv::chart::RoomBox &room)
{
    Class_W_Rec_List &v = rec.List;
    const Class_W_Setup_User &user = setup.User;
    v.ChartNo_T = trimSpaces(s.Mask_W_In.at(0));
    v.Ymd_t = s.chartYmd();
    v.IpWe_I = orv::chart::IpWePanel_To_IpWe_I(s);
    if (isDoctor(s)) {
        // A department already in the visit row survives the save only when it is not 0 and the
        // user's setting asks for it: setting 1 goes by the chart module's Finded_B, setting 2 by
        // the visit row's own. Otherwise department and Sil_I are replaced together, so they stay
        // a pair.
        const bool keep = v.Kwa_I != 0 && ((user.Cho_KwaSilYouJi_I == 1 && ChartModule().Finded_B) ||
                                           (user.Cho_KwaSilYouJi_I == 2 && v.Finded_B));
        if (!keep) {
            v.Kwa_I = s.kwaCode();
            v.Sil_I = user.User_JinRouSil_I;
        }
        v.BunJubSu_I = short(s.Combo_W_JubSuBun);
    } else {
        v.Kwa_I = s.kwaCode();
        // Outside the doctor's chart a value already there is kept; only 0 is filled from the
        // user's settings.
        if (v.Sil_I == 0)
            v.Sil_I = user.User_JinRouSil_I;
        v.JohapBun_I = rec.Person.JohapBun_I;
        v.JohapNm_T = rec.Person.JohapNm_T;
        v.JohapNo_T = rec.Person.JohapNo_T;
        v.JungNo_T = rec.Person.JungNo_T;
    }
    // The combo indexes do not follow the order of the fields: 2 is the insurance class, 1 the
    // visit type and 3 the treatment kind.
    v.BunBoHum_I = short(s.Combo_W_Slip.at(2));
    v.BunChoJeJin_I = short(s.Combo_W_Slip.at(1));
    v.BunJinRou_I = short(s.Combo_W_Slip.at(3));
    v.BunNeWon_I = short(s.Combo_W_Slip.at(4));
    v.TimeJinRou_T = Clock::nowHms();
    if (!isDoctor(s))
        return;
    // The room box counts only when it names a room and the user's setting allows the change.
    // chartHead and newPaymentRow apply the same test, so visit, head and payment agree on room
    // and doctor.
    if (room.set && user.Etc_Sil_Change_Use_B) {
        v.Sil_I = room.room;
        v.Nm_Dr_T = room.drName;
    } else {
        v.Nm_Dr_T = user.User_DrName_T;
    }
}

// The chart head.
void chartHead(const ChartScreen &s, ChartRecord &rec, const SetupRecord &setup, const orv::chart::RoomBox &room)
{
    Class_W_Rec_Chart_Head &h = rec.Head;
    const Class_W_Setup_User &user = setup.User;
    // Key and department come from the visit row, so visitFromScreen must have run; a department
    // kept there is kept here too.
    h.ChartNo_T = rec.List.ChartNo_T;
    h.Ymd_t = rec.List.Ymd_t;
    h.IpWe_I = rec.List.IpWe_I;
    if (isDoctor(s)) {
        h.Kwa_I = rec.List.Kwa_I;
        h.Sil_I = rec.List.Sil_I;
        h.DrName_T = user.User_DrName_T;
        h.DrMunHer_T = user.User_DrMunHer_T;
        h.DrJunMoonYe_T = user.User_DrJunMoonYe_T;
        // Overrides the user's values set just above; h.DrJunMoonYe_T has no counterpart in the
        // room box and stays the user's.
        if (room.set && user.Etc_Sil_Change_Use_B) {
            h.Sil_I = room.room;
            h.DrName_T = room.drName;
            h.DrMunHer_T = room.drMunHer;
        }
    } else {
        h.Kwa_I = s.kwaCode();
        if (h.Sil_I == 0)
            h.Sil_I = user.User_JinRouSil_I;
    }
    const Class_W_Setup_Public_Hos &hos = setup.Kwa(user.UserKwaTabIndex).Hos;
    // Filled for every chart here; the doctor's chart blanks these four again after the fees when
    // it counts no such items.
    h.XrayDrName_T = hos.XrayDrName_T;
    h.XrayDrMunHer_T = hos.XrayDrMunHer_T;
    h.XRayDrJunMoonYe_T = hos.XrayDrNumber_T;
    h.XRayDrJuMinNo_T = hos.XrayDrJumin_T;
    // Grid row 1 is the head line: column 2 holds the date note with any night or holiday mark,
    // column 1 the department.
    h.DefDay_T = slipCellText(s.Sp_W_Slip, 1, 2);
    h.JinRouKwa_I = slipCellInt(s.Sp_W_Slip, 1, 1);
    if (isDoctor(s)) {
        h.MyMemo_T = trimSpaces(s.Text_W_Memo);
        // orderLines appends to these two notes, so without the clearing each save would repeat
        // the lines of the one before.
        h.Ps_AddYb_T.clear();
        h.Ps_ChamJo_T.clear();
    }
}

// Diagnoses 1 to 12, closed up.
void diagnoses(const ChartScreen &s, ChartRecord &rec)
{
    const SpreadModel &g = s.Sp_W_Dis;
    const QColor red = WinColor_To_QColor(Class_W_Const::Color_Red);
    const QColor pink = WinColor_To_QColor(Class_W_Const::Color_Pinc);
    // All entries are cleared first, so a diagnosis removed from the grid does not linger behind
    // the new ones.
    for (int i = 1; i <= ChartRecord::kDiagnoses; ++i)
        rec.Dis(i).Clear();
    int n = 0;
    for (int row = 1; row <= std::min(g.MaxRows(), ChartRecord::kDiagnoses); ++row) {
        // Only the code decides: a row with a name but no code is dropped.
        if (slipCellText(g, row, 1).isEmpty())
            continue;
        // `n` moves only for filled rows, which closes the gaps: codes in grid rows 1 and 3 become
        // diagnoses 1 and 2.
        Class_W_Rec_Chart_Dis &d = rec.Dis(++n);
        d.Code_T = slipCellText(g, row, 1);
        d.NmE_T = slipCellText(g, row, 2);
        d.DisYmd_T = slipCellText(g, row, 3);
        d.SuSul_I = slipCellInt(g, row, 4);
        d.DisKwa_I = slipCellInt(g, row, 5);
        d.KulGa_I = slipCellInt(g, row, 6);
        d.TukJung_T = slipCellText(g, row, 7);
        d.SangHe_T = slipCellText(g, row, 8);
        d.HakJung_I = slipCellInt(g, row, 9);
        d.In_I = slipCellInt(g, row, 10);
        d.IpIn_I = slipCellInt(g, row, 11);
        d.NmK_T = slipCellText(g, row, 12);
        // The colour of the code cell is data here: red text sets the flag, and any other colour
        // leaves what Clear() left. Recolouring that cell changes what is saved.
        if (g.cell(row, 1).fore == red)
            d.Mansung_I = 1;
        if (isDoctor(s))
            d.YulYek_I = slipCellInt(g, row, 15);
        else
            d.YulYek_I = g.cell(row, 1).back == pink ? 30 : 0;
    }
}

void appendNote(QString &notes, const QString &text)
{
    notes = notes.isEmpty() ? text : notes + QStringLiteral("\r\n") + text;
}

// One order line from grid row `row`.
void lineFromRow(const SpreadModel &g, int row, Class_W_Rec_Chart_Slip &l, bool doctor)
{
    // Each table pairs a grid column with the field it fills, so a moved column needs its number
    // changed here. Columns 8, 18 and 19 are not taken.
    const std::pair<int, QString *> texts[] = {
        {1, &l.Code_T},       {2, &l.Nm_T},           {5, &l.YB_T},     {7, &l.CodeY_T},
        {11, &l.Hang_T},      {12, &l.Mok_T},         {15, &l.HakInCode_T}, {35, &l.SuTakHosNo_T},
        {36, &l.JoGunChongGu_T}, {37, &l.DurSw_T},    {40, &l.BunSungBun_T},
    };
    for (const auto &[col, field] : texts)
        *field = slipCellText(g, row, col);
    const std::pair<int, double *> numbers[] = {
        {3, &l.Dos_S},       {4, &l.Day_S},        {9, &l.DanGa_S},     {10, &l.Price_S},    {16, &l.PS_TuYak_S},
        {17, &l.PS_HeSu_S},  {24, &l.PriceJe_S},   {25, &l.PriceHeng_S}, {26, &l.PriceIL_S}, {27, &l.PriceSan_S},
        {28, &l.PriceJa_S},  {29, &l.PriceGan_S},  {30, &l.DosAsk_S},   {31, &l.AskGiGan_S}, {32, &l.AskWeek_S},
        {33, &l.AskMonth_S},
    };
    for (const auto &[col, field] : numbers)
        *field = orv::chart::slipNumber(g, row, col);
    const std::pair<int, short *> ints[] = {
        {6, &l.Ps_I},          {13, &l.BunChongGu_I}, {14, &l.I_II_I},     {20, &l.BunBoHum_I},
        {21, &l.BunHakJang_I}, {22, &l.BunWonNeWe_I}, {23, &l.BunILBan_I}, {34, &l.ilBan_I},
        {38, &l.DurAge_I},     {39, &l.DurAgeSw_I},
    };
    // Read as a number and rounded before narrowing to short; a plain cast would turn 2.9 into 2.
    for (const auto &[col, field] : ints)
        *field = short(std::lround(orv::chart::slipNumber(g, row, col)));
    if (doctor)
        l.WonBon_BunBoHum_I = l.BunBoHum_I;
    // Goes by the code alone, so a row with only a name still becomes a line, of the kind
    // Slip_PI_I.
    l.Sw_I = l.Code_T.isEmpty() ? Class_W_Const::Slip_PI_I : Class_W_Const::Slip_Medi_I;
}

bool countsAsPrescription(const Class_W_Rec_Chart_Slip &l)
{
    // Ps_I must be set and one of the two categories in range. With Ps_I 1, insurance category 0
    // and general category 5 the line counts; with Ps_I 0 it never does.
    return l.Ps_I != 0 && ((l.BunBoHum_I >= 12 && l.BunBoHum_I <= 22) || (l.BunILBan_I >= 3 && l.BunILBan_I <= 5));
}

// The claim-frequency suffix, written back into the grid.
void frequencySuffix(SpreadModel &g, int row, const ChartRecord &rec, Class_W_Rec_Chart_Slip &l)
{
    if (Class_W_SubFunction::RightCode_Bi_B(l.Code_T))
        return;
    // Limits are cut to whole numbers, so 0.9 counts as none; one limit of at least 1 is enough to
    // go on.
    if (std::trunc(l.AskGiGan_S) == 0 && std::trunc(l.AskWeek_S) == 0 && std::trunc(l.AskMonth_S) == 0)
        return;
    const Class_W_Rec_Chart_Head &h = rec.Head;
    l.Code_T += orv::chart::Claim_Services().AskLimit_Suffix_T(h.ChartNo_T, h.Ymd_t, h.Kwa_I, h.IpWe_I, l.Code_T,
                                                                float(l.AskGiGan_S), float(l.AskWeek_S),
                                                                float(l.AskMonth_S));
    // Written back so that the grid shows the code the record holds. A later read of this row
    // therefore starts from the code with its suffix.
    g.setText(row, 1, l.Code_T);
}

// Order lines 1 to 200 from grid rows 2 to the last, and the visit's
// prescription count.
void orderLines(ChartScreen &s, ChartRecord &rec, const SetupRecord &setup)
{
    SpreadModel &g = s.Sp_W_Slip;
    const bool doctor = isDoctor(s);
    const bool suffixes = setup.Kwa(setup.User.UserKwaTabIndex).Ask.SugaYouhouSigi_I == 1;
    // Lines beyond the new last one must not keep an earlier order.
    for (int n = 1; n <= ChartRecord::kOrderLines; ++n)
        rec.Slip(n).Clear();
    int k = 0;
    short prescriptions = 0;
    for (int row = 2; row <= g.MaxRows() && k < ChartRecord::kOrderLines; ++row) {
        if (slipCellText(g, row, 1).isEmpty() && slipCellText(g, row, 2).isEmpty())
            continue;
        Class_W_Rec_Chart_Slip &l = rec.Slip(++k);
        lineFromRow(g, row, l, doctor);
        if (countsAsPrescription(l))
            ++prescriptions;
        // Needs the key in rec.Head, so chartHead must come before orderLines.
        if (suffixes)
            frequencySuffix(g, row, rec, l);
        if (!doctor || l.Nm_T.isEmpty())
            continue;
        // In the doctor's chart, lines of insurance category 62 or 63 also put their name into a
        // head note, one name per text line.
        if (l.BunBoHum_I == 62)
            appendNote(rec.Head.Ps_AddYb_T, l.Nm_T);
        else if (l.BunBoHum_I == 63)
            appendNote(rec.Head.Ps_ChamJo_T, l.Nm_T);
    }
    rec.List.Count_PS_I = prescriptions;
}

// The payment row of this save.
void newPaymentRow(const ChartScreen &s, const ChartRecord &rec, const SetupRecord &setup,
                   const orv::chart::RoomBox &room)
{
    Class_W_Bank &b = orv::chart::Bank_New();
    // Bank_New() is a shared record; clearing it keeps values of an earlier payment out of this
    // one.
    b.Clear();
    b.ChartNo_T = rec.List.ChartNo_T;
    b.Ymd_t = rec.List.Ymd_t;
    b.IpWe_I = rec.List.IpWe_I;
    // Taken from the screen, so it can differ from rec.List.Kwa_I when the visit row kept its own
    // department.
    b.Kwa_I = s.kwaCode();
    b.Sil_I = setup.User.User_JinRouSil_I;
    b.TimeJinRou_T = Clock::nowHms();
    if (room.set && setup.User.Etc_Sil_Change_Use_B) {
        b.Sil_I = room.room;
        b.Nm_Dr_T = room.drName;
    } else {
        b.Nm_Dr_T = setup.User.User_DrName_T;
    }
    b.Nm_T = s.Panel_W_Inf.at(0);
    b.Age_T = rec.List.Age_T;
    // Continues after the highest number Bank_Paid() holds: 3 gives 4. That record must belong to
    // this visit by now.
    b.No_I = short(orv::chart::Bank_Paid().MaxNo_I + 1);
}

QString dashlessDate(const QString &cell) { return QString(cell).remove(QLatin1Char('-')); }

} // namespace

namespace orv::chart {

RoomBox parseRoomBox(const QString &text, const Class_W_Setup_User &user)
{
    RoomBox box;
    const QString t = trimSpaces(text);
    // Two characters of room number and a separator come first, so only a text longer than 3 names
    // a room. "03 ABC/12345" gives room 3, drName "ABC" and drMunHer "12345".
    box.set = t.size() > 3;
    box.room = short(t.left(2).toInt());
    // The user's own values stand in when the box is not set or has no slash, even if a room
    // number was read.
    box.drName = user.User_DrName_T;
    box.drMunHer = user.User_DrMunHer_T;
    const QString rest = t.mid(3);
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (box.set && slash >= 0) {
        box.drName = rest.left(slash);
        box.drMunHer = rest.mid(slash + 1);
    }
    return box;
}

void Chart_Screen_To_Record(ChartScreen &s, ChartRecord &rec, const SetupRecord &setup)
{
    const bool doctor = isDoctor(s);
    const RoomBox room = doctor ? parseRoomBox(s.Combo_W_Sil, setup.User) : RoomBox{};
    // Clears the calculated part of the head before the steps below fill the record again.
    rec.Head.Clear_Calc();
    visitFromScreen(s, rec, setup, room);
    chartHead(s, rec, setup, room);
    diagnoses(s, rec);
    orderLines(s, rec, setup);
    // The two variants differ when several stays cover the date: the doctor's chart takes the
    // last, the other the first.
    if (doctor)
        IpWon_Stay_Find(s, rec, setup);
    else
        IpWon_Panel_Find(s, rec, setup);
    // Comes after the diagnoses, order lines and stay are in place; the item sums tested below are
    // read only after it.
    Fee_Engine().SumPrice();
    if (doctor)
        rec.List.SW_Etc5_I = Fee_Engine().ManSung_Use_I();
    if (!doctor)
        return;
    Class_W_Rec_Chart_Head &h = rec.Head;
    if (h.SoGe_Su_S(39) + h.SoGe_Su_S(40) + h.SoGe_Su_S(41) == 0) {
        // One space, not an empty text, replaces the x-ray doctor's details when items 39 to 41
        // add up to 0.
        for (QString *f : {&h.XrayDrName_T, &h.XrayDrMunHer_T, &h.XRayDrJunMoonYe_T, &h.XRayDrJuMinNo_T})
            *f = QStringLiteral(" ");
    }
    newPaymentRow(s, rec, setup, room);
}

void Chart_Screen_To_Record(ChartScreen &s) { Chart_Screen_To_Record(s, ChartRec(), Setup_Rec()); }

void stayFromPanel(const ChartScreen &s, ChartRecord &rec, const SetupRecord &setup, bool lastWins,
                   IpCalcRecord &stay)
{
    // Cleared before any return, so a chart without a matching stay does not keep the dates of the
    // one before.
    stay.StartYmd_T.clear();
    stay.EndYmd_T.clear();
    ChartModule().IpCalc_Record_Clear(stay);
    if (rec.Head.IpWe_I == Class_W_Const::Chart_WeRe)
        return;
    const SpreadModel &g = s.Sp_W_IpInf;
    const QString ymd = s.chartYmd();
    const bool byDepartment = setup.User.AskKwaSu_I >= 2;
    int found = 0;
    for (int col = 2; col <= g.MaxCols(); ++col) {
        // Each column from 2 on is one stay. The first without a ten-character start date ends the
        // list, even if filled columns follow.
        if (g.text(2, col).size() != 10)
            break;
        // With AskKwaSu_I of 2 or more, only stays whose row 20 begins with the screen's two-digit
        // department count.
        if (byDepartment && g.text(20, col).left(2).toInt() != s.kwaCode())
            continue;
        const QString first = dashlessDate(g.text(2, col));
        const QString last = g.text(3, col).size() == 10 ? dashlessDate(g.text(3, col)) : QString();
        const bool discharged = g.checked(19, col);
        // A past end date excludes the stay only when row 19 is ticked. For a stay from 20240305
        // to 20240310, the date 20240312 is skipped when ticked and still matches when not.
        if (ymd < first || (!last.isEmpty() && ymd > last && discharged))
            continue;
        found = col;
        stay.StartYmd_T = first;
        stay.EndYmd_T = last;
        if (!lastWins)
            break;
        // Reached only when the last match wins; each further match overwrites the dates and this
        // value.
        stay.Prev_Illness_I = slipCellInt(g, 67, col);
    }
    if (found == 0)
        return;
    const QDate from = QDate::fromString(stay.StartYmd_T, QStringLiteral("yyyyMMdd"));
    const qint64 days = from.daysTo(QDate::fromString(ymd, QStringLiteral("yyyyMMdd")));
    // Days since the start, with the first day as 0: a start of 20240305 and a chart of 20240312
    // give 7. Qt's daysTo gives 0 when either date is invalid.
    rec.Head.IpWon_Count_I = short(days > 0 ? days : 0);
}

void IpWon_Stay_Find(const ChartScreen &s, ChartRecord &rec, const SetupRecord &setup, IpCalcRecord &stay)
{
    stayFromPanel(s, rec, setup, true, stay);
}

void IpWon_Panel_Find(const ChartScreen &s, ChartRecord &rec, const SetupRecord &setup, IpCalcRecord &stay)
{
    stayFromPanel(s, rec, setup, false, stay);
}

QString PhysicCode_To_SuGa_T(const ChartScreen &s, const QString &code)
{
    if (s.PhysicSetupMaxRow_I == 0)
        return {};
    QString rest = code;
    // The prefix goes first, or its dash would be taken for the one between group and number:
    // "-Pab-12" becomes "ab-12", then group "AB" and number "12".
    if (rest.startsWith(QStringLiteral("-P"), Qt::CaseInsensitive))
        rest = rest.mid(2);
    const qsizetype dash = rest.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return {};
    const QString group = rest.left(dash).toUpper();
    const QString number = trimSpaces(rest.mid(dash + 1)).toUpper();
    const SpreadModel &g = s.Sp_W_PhysicSetup;
    // Case and outer spaces do not matter, and the first matching row wins. An empty result covers
    // no setup rows, no dash and no match alike.
    for (int row = 1; row <= s.PhysicSetupMaxRow_I; ++row)
        if (trimSpaces(g.text(row, 1)).toUpper() == group && trimSpaces(g.text(row, 2)).toUpper() == number)
            return trimSpaces(g.text(row, 3));
    return {};
}

} // namespace orv::chart
