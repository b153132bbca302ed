#pragma once
#include <QString>

class QWidget;

namespace orv::chartwin {

class ChartWindow;

// The side panels of the chart windows, each a page of its window:
// - the admission panel (both windows' "IpInf": the grid Sp_W_IpInf);
// - the day payments list (the doctor's chart's "SuNap", and a page of the
//   administration chart's claim tab): its date, "입원포함", "조 회" and the
//   window's Combo_W_SuNap boxes over Sp_W_SuNap; a double click opens the
//   line's patient;
// - the inpatients by room (the doctor's chart's "Rooms"): Sp_W_RoomS;
// - the administration chart's insurance panel ("JoHap"): Sp_W_JoHap.
QWidget *inpatientPage(ChartWindow &w, QWidget *parent);
QWidget *paymentPage(ChartWindow &w, QWidget *parent);
QWidget *roomPage(ChartWindow &w, QWidget *parent);
QWidget *insurancePage(ChartWindow &w, QWidget *parent);

// The lists loaded with the filters of the page's controls.
void suNapListLoad(ChartWindow &w);
void roomListLoad(ChartWindow &w);
// The administration chart: the patient's insurance cards into Sp_W_JoHap
// and the telephone numbers into Combo_W_Tel; ribbon 18 "신상 저장" saves
// them, its message shown.
void insuranceLoad(ChartWindow &w);
void insuranceSave(ChartWindow &w);
// The menu "입원 관리" of the doctor's chart: the admission desk
// frm_W_Ip_Inf (modal), then the patient it hands back opened as an
// inpatient.
void inpatientManagement(ChartWindow &w);

// Opens a patient from a side list: the chart-number box takes the focus
// (the screen is cleared), the in/out panel is switched when it shows the
// other mode, and the chart number (and, when given, the date "YYYYMMDD")
// is entered as the user would.
void openListedPatient(ChartWindow &w, const QString &chartNo, bool inpatient, const QString &ymd = {});

// The menu "수납 집계": refused while the user's Pass_Sunap_I is 0; else the
// open patient is handed to the payment lists (frm_W_SuNapList, modal; the
// doctor's chart's timer stopped meanwhile), and the patient it hands back,
// when another than the open one, is opened.
void Menu_W_SuNap_L(ChartWindow &w);

} // namespace orv::chartwin
