#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/settings/setup_rec.h"
#include "chart/grids/slipgrid.h"
#include "chart/records/chartrec.h"
#include "chart/screen/chartvariant.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace orv::app {
class SpreadModel;
} // namespace orv::app

// The x-ray order paper of both chart windows. The catalogue `Sp_W_Xray`
// lists each x-ray item (a head row with its "+-" box in column 1) and its
// usage sets (rows with the projection ticks in columns 6-11 and "New" in
// 12); the paper `Sp_W_XrayOrderPaper` holds one row per ordered projection
// (0 doctor, 1 taken flag, 2-4 group, number, code, 5 item name, 6 shots,
// 7 usage name, 8 site word, 9-10 film name and count, 11-12 additional item
// name and quantity, 13 usage code, 14 film code, 15 additional code,
// 16 result, 18 time taken, 20 the row's `listrow_i` in `xray_list`). Every
// command acts on the logged-in doctor's rows (`User_DrName_T`, compared
// exactly); other doctors' rows are neither entered nor deleted.
namespace orv::chart {

class ChartScreen;

enum class XrayCommand {
    LineDelete,     // 8
    ClearAll,       // 9
    TakenConfirmed, // 10
    SavePaper,      // 11
    OrderTransfer,  // 12 (doctor's chart also 35: with the print)
    OrderOnly,      // 13
    ClearTicks,     // 14
    TransferOnly,   // 15
};

// The command of ribbon element `element` in window `v`: 8-15 in both, 35
// in the doctor's chart (the same as 12); nothing for any other (36 too).
std::optional<XrayCommand> xrayElement(ChartVariant v, int element);
// The caption and tool tip of a command's button; element 35 of the
// doctor's chart has its own (`printButton`).
QString xrayCaption(ChartVariant v, XrayCommand command, bool printButton = false);
QString xrayToolTip(ChartVariant v, XrayCommand command, bool printButton = false);

// What the commands reach beyond the screen, the chart record and the
// settings. Members left empty do nothing.
struct XrayHost {
    // Order-code entry on an order-grid row (Slip_Code_Enter), with dose,
    // days, usage, prescription flag, name and NotAddMediDis.
    SlipCodeEnter enter;
    // The doctor's chart's raw print of the paper (XrayPaper_Print).
    std::function<void(ChartScreen &)> print;
    // Shows a failed write's verdict (the paper's save or deletes, the visit
    // row and its x-ray switch), the refusal without a doctor's name and
    // that of a line changed elsewhere.
    std::function<void(const orv::app::Verdict &)> show;
    // Lays out the catalogue and the paper once they were read again.
    std::function<void()> reloaded;
};

// Runs a command of the x-ray paper in the screen's window for the doctor
// `setup.User.User_DrName_T`; `rec` is the open chart (its visit switch
// SW_Xray_I). Questions go through the message service; a failed write's
// verdict goes to `host.show`. Without a doctor's name the commands that
// put the ticks on the paper (order and transfer, order only, transfer
// only) do nothing but show xrayDoctorNameMissing() through `host.show`:
// the x-ray desk never gets a row without its doctor, so nothing is
// switched or counted as ordered. Those commands also do nothing but show
// the refusal (xrayPaperCheck, the paper's active cell put on it) when the
// rule of typed numbers refuses a count of the rows they read: order and
// transfer and order only every row naming a doctor (the rows the save
// writes and refuses alike), transfer only the doctor's rows. `setup` is the
// settings order entry reads: its Cho_RtSameMediNot_B is set while the
// doctor's chart enters its lines.
void runXrayCommand(ChartScreen &screen, XrayCommand command, const XrayHost &host, ChartRecord &rec = ChartRec(),
                    orv::app::SetupRecord &setup = Setup_Rec());

// ---- Steps of the commands (each window's procedures are thin entries
// into these)

// XrayPaper_Build / XraySetup_To_OrderPaper: for catalogue rows 1 to the
// kept row count and each ticked column 6..11 in order, one paper row for
// `doctor`: group, number, code, the item name (column 25), and from the
// usage set of the order's usage code (projection code of the column, the
// patient's age `ageT` and "New", then the set's code) the shots, usage
// name, site word, film, additional item and the codes. An item without
// that set keeps only doctor, group, number, code and name. The last new
// row's column 5 becomes the active cell; the ticks stay. Returns the rows
// added.
int xrayPaperBuild(ChartScreen &screen, const QString &doctor, const QString &ageT);

// One order of the transfer: the item line, its film and additional item.
struct XrayEntry {
    QString code, name, usageName, usageCode;
    double shots = 0;
    QString filmCode, filmName;
    double films = 0;
    QString addCode, addName;
    double adds = 0;
};
// The doctor's paper rows as orders, in paper order. Rows of one fee code
// whose usage codes both start below 50 are merged into the first entry of
// the code:
//  - doctor's chart: shots summed, usage names joined with ","; a film (or
//    additional item) of the same code adds its count, one of another code
//    starts a new entry holding only it (both differing: one new entry); a
//    new entry's code is left empty when its shots are 0;
//  - administration chart: shots, films and additional quantities summed
//    into the first entry, which keeps its codes and names.
QList<XrayEntry> xrayEntries(const orv::app::SpreadModel &paper, const QString &doctor, ChartVariant v);

// Clears (SlipSpread_Row_Clear) every order row from 2 to the last in use
// whose usage, trimmed and in capitals, is "X" + the doctor or "XRYOR".
// Returns the last row in use before the clearing.
int clearXrayLines(orv::app::SpreadModel &slip, const QString &doctor);

// XrayPaper_Transfer (doctor's chart) and XrayOrder_To_Slip (administration
// chart, with `keepPaper` false): unless `keepPaper`, builds the paper;
// clears the doctor's x-ray lines; enters each entry's item, film and
// additional lines (days 1, usage "X" + doctor); unless `slipOnly`, sets
// the visit switch to 1 (and Order_Sent_B in the doctor's chart), writes it
// and saves the paper. Nothing is entered, switched or saved when the
// doctor has no rows. The counts are read as they stand (a refused one as
// 0): runXrayCommand refuses the command before a count the rule of typed
// numbers refuses. False when nothing was entered.
bool xrayTransfer(ChartScreen &screen, bool slipOnly, bool keepPaper, const XrayHost &host,
                  ChartRecord &rec = ChartRec(), orv::app::SetupRecord &setup = Setup_Rec());

// XrayPaper_LineDelete (doctor's chart): the active paper row of the
// doctor, with a code and a name, after "'<name>'을(를) 삭제합니다."
// (title "한라인 삭제", Yes/No): with a patient open the stored line it
// keeps (paperlines.h; the number column 20 shows) is deleted first, while
// that line is still the one the paper kept; a row that keeps none was never
// stored from the paper. A stored line renumbered, changed or removed
// elsewhere since is not touched: the row stays, linesChangedElsewhere goes
// to `host.show`, and the paper and the list of earlier orders are read
// again (the ticks stay; `host.reloaded` after). A failed delete changes
// nothing and its error goes to `host.show`. True when the row went.
bool XrayPaper_LineDelete(ChartScreen &screen, const QString &doctor, const XrayHost &host = {},
                          orv::app::AdoConnection &db = orv::app::programDb());

// XrayPaper_Clear (doctor's chart) and XrayOrder_Delete_Mine
// (administration chart): when the paper holds rows of the doctor, asks
// "방사선 오더를 삭제합니다." (title "방사선 오더 삭제", No default); with a
// chart number deletes the doctor's stored rows of the date (a failure
// stops, its error to `host.show`); removes the doctor's paper rows. The
// doctor's chart also clears the doctor's x-ray order lines and the ticks.
// True when rows were removed.
bool xrayPaperClear(ChartScreen &screen, const QString &chartNo, const QString &ymd, const QString &doctor,
                    const XrayHost &host = {});

// XrayTicks_Clear: columns 6-12 of catalogue rows 1 to the kept count emptied.
void XrayTicks_Clear(ChartScreen &screen);
// XrayTicks_SetAll: every "+-" box of the catalogue ticked.
void XrayTicks_SetAll(ChartScreen &screen);

// The window's switch write with the screen's visit key (chart number,
// date, department, in/outpatient): the doctor's chart's List_XraySw_Update
// after setting `rec.List.SW_Xray_I`, the administration chart's
// List_SwXray_Update (which changes the record only for a visit found at
// loading). Done, or the write's error.
orv::app::Verdict xraySwitchWrite(const ChartScreen &screen, short value, ChartRecord &rec);
// The refusal of the paper's commands without a doctor's name (title
// "방사선 오더", information icon).
orv::app::Verdict xrayDoctorNameMissing();
// Lab_Order_Insert of the paper (kind 2) with the screen's key and name.
// Verdicts: done, or the database's error.
orv::app::Verdict xrayPaperSave(ChartScreen &screen);

// ---- Each window's procedures: thin entries into the steps above, under
// the names each window gives them

// Doctor's chart. XrayPaper_Transfer: `KeepPaper_B` -1 skips the build,
// a non-zero `SlipOnly_B` stops after the order lines.
int XrayPaper_Build(ChartScreen &screen, const ChartRecord &rec = ChartRec(),
                    const orv::app::SetupRecord &setup = Setup_Rec());
bool XrayPaper_Transfer(ChartScreen &screen, short SlipOnly_B, short KeepPaper_B, const XrayHost &host,
                        ChartRecord &rec = ChartRec(), orv::app::SetupRecord &setup = Setup_Rec());
bool XrayPaper_Clear(ChartScreen &screen, const QString &ChartNo_T, const QString &Ymd_T,
                     const orv::app::SetupRecord &setup = Setup_Rec(), const XrayHost &host = {});

// Administration chart. XrayOrder_To_Slip with `NoSave` stops after the
// order lines.
int XraySetup_To_OrderPaper(ChartScreen &screen, const ChartRecord &rec = ChartRec(),
                            const orv::app::SetupRecord &setup = Setup_Rec());
bool XrayOrder_To_Slip(ChartScreen &screen, bool NoSave, const XrayHost &host, ChartRecord &rec = ChartRec(),
                       orv::app::SetupRecord &setup = Setup_Rec());
orv::app::Verdict List_SwXray_Update(const QString &ChartNo_T, const QString &Ymd_T, short Kwa_I, short IpWe_I,
                                     short SW_Xray_I, ChartRecord &rec = ChartRec());
bool XrayOrder_Delete_Mine(ChartScreen &screen, const QString &ChartNo_T, const QString &Ymd_T,
                           const orv::app::SetupRecord &setup = Setup_Rec(), const XrayHost &host = {});

// ---- Loads of the panel

// The x-ray catalogue read into Sp_W_Xray (Xray_Setup_Read), its row count
// kept (XraySetupMaxRow_I) and its cells set (xrayCatalogueCells).
void loadXrayCatalogue(ChartScreen &screen);
// The patient's x-ray orders below the catalogue and the chart date's on
// the paper (Lab_List_Search_B kind 2); XrayList_Loaded_B is its result.
void loadXrayHistory(ChartScreen &screen);
// The catalogue cut back to its rows with its ticks emptied
// (Lab_Setup_Spread_Clear kind 2); in the doctor's chart with
// Cho_XrayListHidden_B every "+-" box ticked again (XrayTicks_SetAll).
void clearXrayCatalogue(ChartScreen &screen, const orv::app::SetupRecord &setup = Setup_Rec());

// ---- Catalogue reactions

// Whether a catalogue row carries a "+-" box (an item's head row).
bool xrayBoxRow(const orv::app::SpreadModel &catalogue, int row);
// Marks the "+-" boxes of an x-ray catalogue as tick boxes and columns
// 6-12 as ticks (after Xray_Setup_Read).
void xrayCatalogueCells(orv::app::SpreadModel &catalogue);
// A press on the "+-" box of `row`: an item's box gives its value to the
// boxes of its usage rows (same group and number).
void xrayBoxPressed(orv::app::SpreadModel &catalogue, int row);
// The rows the ticked "+-" boxes hide: an item's usage rows (same group and
// number), in the doctor's chart also a group heading's rows (same group).
// Element r tells row r (element 0 unused).
QList<bool> xrayHiddenRows(const orv::app::SpreadModel &catalogue, ChartVariant v);
// A click on column 5 of a box row turns its box over; true when it did.
bool xrayNameClick(orv::app::SpreadModel &catalogue, int row);
// The pointer resting on `row`: column 5 of the last highlighted row back
// to normal, this row's bold and italic; `lastRow` remembers it.
void xrayHighlight(orv::app::SpreadModel &catalogue, int row, int &lastRow);
// The catalogue row (1 to `rows`) a group tab's caption names: the first
// whose trimmed row header (`byRowHeader`) or column 5 equals it; 0 none.
int xrayTabRow(const orv::app::SpreadModel &catalogue, int rows, const QString &caption, bool byRowHeader);

} // namespace orv::chart
