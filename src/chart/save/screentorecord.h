#pragma once
#include "app/settings/setup_rec.h"
#include "chart/services/ipcalcrecord.h"

#include <QString>

class ChartRecord;

namespace orv::chart {

class ChartScreen;

// The doctor's room box "NN.name" or "NN.name/licence": set when its trimmed
// text is longer than 3 characters. Name and licence are the text after its
// first 3 characters split at the first "/"; without a "/" (or when not
// set) they are the user's doctor name and licence number.
struct RoomBox {
    bool set = false;
    short room = 0;
    QString drName;
    QString drMunHer;
};
RoomBox parseRoomBox(const QString &text, const Class_W_Setup_User &user);

// Turns the chart on the screen into `rec` and prices it with the fee
// engine (which prices ChartRec(); pass it). Visit row and chart head get
// the key, classes, room and doctor; diagnoses 1 to 12 and order lines 1 to
// 200 are rebuilt from the grids and closed up (grid rows past line 200 are
// not read); the prescription count goes into the visit row; an order code
// whose claim-frequency limit the claim rules find reached gets their suffix
// (written back into the order grid) when the slot's SugaYouhouSigi_I is 1;
// an inpatient chart gets its stay from the inpatient grid. The doctor's
// chart then sets SW_Etc5_I, blanks the x-ray doctor to " " when subtotals
// 39 to 41 are 0, and prepares Bank_New(), numbered Bank_Paid().MaxNo_I + 1.
// The administration chart takes no doctor from the room box or the user,
// keeps the prescription notes and reads no prescription-note lines.
void Chart_Screen_To_Record(ChartScreen &screen, ChartRecord &rec, const orv::app::SetupRecord &setup);
void Chart_Screen_To_Record(ChartScreen &screen);

// The stay of the inpatient grid Sp_W_IpInf covering the chart date: stay
// columns from 2, ended by the first whose row 2 is not a 10-character date;
// with two claim departments or more only the columns whose row 20 holds the
// chart's department. A column covers the date when its first day (row 2)
// is on or before it and its last day (row 3) is blank, on or after it, or
// the stay is not confirmed discharged (row 19 unticked). `lastWins`: the
// doctor's chart (the last covering column wins and its row 67 gives
// Prev_Illness_I); otherwise the first covering column wins. The record is
// cleared first; an outpatient chart stops there. A stay found sets
// StartYmd_T, EndYmd_T and rec.Head.IpWon_Count_I (days from the first day,
// 0 when not positive).
void stayFromPanel(const ChartScreen &screen, ChartRecord &rec, const orv::app::SetupRecord &setup, bool lastWins,
                   IpCalcRecord &stay);
// The doctor's chart's and the administration chart's look-ups, each run by
// Chart_Screen_To_Record of its window before pricing.
void IpWon_Stay_Find(const ChartScreen &screen, ChartRecord &rec, const orv::app::SetupRecord &setup,
                     IpCalcRecord &stay = IpCalc_Record());
void IpWon_Panel_Find(const ChartScreen &screen, ChartRecord &rec, const orv::app::SetupRecord &setup,
                      IpCalcRecord &stay = IpCalc_Record());

// The fee code of a physiotherapy order code ("-P" group "-" number) from
// rows 1 to PhysicSetupMaxRow_I of the catalogue grid Sp_W_PhysicSetup
// (columns 1 group, 2 number, 3 fee code; compared trimmed, upper case);
// "" when the catalogue is empty, the code has no "-" after its group or no
// row matches.
QString PhysicCode_To_SuGa_T(const ChartScreen &screen, const QString &code);

} // namespace orv::chart
