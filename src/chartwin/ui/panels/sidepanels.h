#pragma once
#include <QString>

namespace orv::chartwin {

class ChartWindow;

// Fills the places of both chart windows that the side panels serve: the
// admission panel (page "IpInf", the operation "IpInf_Load", the doctor's
// chart's ribbon 1 to 4 and "Menu_W_IpInf_L"), the day payments list
// (page "SuNap": the doctor's chart's place, the administration chart's
// claim page; "SuNapList_Load", "Menu_W_SuNap_L"), the inpatients by
// room (page "Rooms", "RoomList_Load") and the administration chart's
// insurance panel (page "JoHap", "JoHap_Load", ribbon 18 "신상 저장").
void installSidePanels();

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
