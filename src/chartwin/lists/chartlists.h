#pragma once
#include "app/settings/setup_rec.h"
#include "chart/screen/chartvariant.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

// The option lists of the chart windows: fixed item lists, the lists built
// from the logged-in user's settings, and the starting item of each box.
// Items are a code, a point and a name ("01.내과"). The window fills its
// boxes from these; the panels that read the boxes take the code (the first
// two characters) or the position, as each says.
namespace orv::chartwin::ChartLists {

// Claim insurance classes (Combo_W_AskBohum), 20 items.
QStringList claimInsuranceClasses();
// Claim-error list insurance classes (Combo_W_ErrBoHum), 22 items; there is no code 10.
QStringList claimErrorClasses();
// Previous-chart periods (ComBo_W_SlipOld element 1).
QStringList previousChartPeriods();
// Its starting position: the doctor's chart the user's OldSlip_SearchKiKan_I, the administration chart 1.
int previousChartPeriodStart(orv::chart::ChartVariant v, const orv::app::SetupRecord &rec = Setup_Rec());
// Room filters of the waiting and payment lists: "0.All", then "n.제n진료실" for n = 1 to 9.
QStringList roomFilters();

// The department text (Item_Kwa_T of the slot's department code) of each
// claim-department slot 1 to AskKwaSu_I, in slot order; slot 1 alone when
// AskKwaSu_I is 0 (or less).
QStringList departments(const orv::app::SetupRecord &rec = Setup_Rec());
// "00.All" followed by the departments.
QStringList departmentFilters(const orv::app::SetupRecord &rec = Setup_Rec());

// Claim groups: walking the slots 1 to AskKwaSu_I, each new AskGroup_I makes
// an item "<group> <department>", a group met again appends "," and the
// slot's department to its item; at most 9 groups (a tenth distinct group
// is left out). Empty when AskKwaSu_I is 0.
QStringList claimGroups(const orv::app::SetupRecord &rec = Setup_Rec());

// Claim years: "<year> 년" for the year of `today` - 5 to + 5.
QStringList claimYears(const QDate &today);
// Claim months: "01 월" to "12 월".
QStringList claimMonths();
// The default claim month, the previous month: positions in claimYears()
// and claimMonths() (January: the previous year and "12 월").
struct ClaimMonthDefault {
    int yearIndex = 0;
    int monthIndex = 0;
};
ClaimMonthDefault claimMonthDefault(const QDate &today);

// Starting positions of the department filters (position 0 "00.All",
// position n the department of slot n) and room filters: with
// User_BonKwaDegi_B the user's slot and room, else 0 and 0.
struct FilterStart {
    int kwa = 0;
    int room = 0;
};
FilterStart filterStart(const orv::app::SetupRecord &rec = Setup_Rec());

// Body-site captions of the diagnosis tool menu elements 4 to 13:
// "(" + Dis_BuYee01_T + ")" .. "(" + Dis_BuYee10_T + ")"; an element whose
// name is blank (its caption "()" or blanks in parentheses) is hidden.
struct MenuCaption {
    QString caption;
    bool visible = true;
};
std::array<MenuCaption, 10> bodySiteCaptions(const orv::app::SetupRecord &rec = Setup_Rec());

// Header texts of the measurement grids: the user's slot's DefLab (EyeLab)
// items 1 to 20, trimmed (Sp_M_DefLab columns 3 to 22, Sp_M_EyeLab 4 to 23).
QStringList defLabHeaders(const orv::app::SetupRecord &rec = Setup_Rec());
QStringList eyeLabHeaders(const orv::app::SetupRecord &rec = Setup_Rec());
// Small-picture names: only with Etc_SmallPicture_B, each non-blank
// Etc_SmallPicture01_T .. 10_T in order.
QStringList smallPictures(const orv::app::SetupRecord &rec = Setup_Rec());

// The room box and the room-transfer menu (SilCombo_Setting): menu element
// n (1 to 20) "NN.제 n진료실"; the box " " then "NN." + the doctor of room n of
// the user's slot, for n = 1 up to the first blank name, each also the
// caption of menu element n.
struct SilSetting {
    QStringList silItems;
    std::array<QString, 20> menuCaptions;
};
SilSetting silComboSetting(const orv::app::SetupRecord &rec = Setup_Rec());

} // namespace orv::chartwin::ChartLists
