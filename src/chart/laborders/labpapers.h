#pragma once
#include "app/db/class_adoengine.h"
#include "app/base/verdict.h"
#include "app/settings/setup_rec.h"
#include "chart/grids/slipgrid.h"
#include "chart/records/chartrec.h"
#include "chart/screen/chartvariant.h"

#include <QString>

#include <functional>
#include <optional>

// The laboratory and physiotherapy order papers of both chart windows: the
// eight commands of each paper on the command ribbon, which put the marked
// catalogue lines on the paper, send it to the desk's order table, turn it
// into order lines of the order grid, set the visit's desk switch and keep
// the routine sets. Every command acts on the rows of the logged-in doctor
// (`User_DrName_T`, compared exactly).
namespace orv::chart {

class ChartScreen;

enum class PaperKind { Lab, Physic };
enum class PaperCommand {
    LineDelete,
    ClearAll,
    OrderAndTransfer,
    OrderOnly,
    ResultConfirmed,
    TransferOnly,
    SaveRoutine,
    DeleteRoutine,
};

struct PaperElement {
    PaperKind kind;
    PaperCommand command;
};
// The command of ribbon element `element` in the window `v` (doctor's chart
// 19-26 laboratory, 27-34 physiotherapy; administration chart 23-30 and
// 31-38); nothing for any other element.
std::optional<PaperElement> paperElement(ChartVariant v, int element);
// The ribbon element of a command.
int paperRibbonElement(ChartVariant v, PaperKind kind, PaperCommand command);
// The caption and tool tip of a command's button.
QString paperCaption(ChartVariant v, PaperKind kind, PaperCommand command);
QString paperToolTip(PaperCommand command);

// What the commands reach beyond the screen, the chart record and the
// settings. Members left empty do nothing.
struct PaperHost {
    // Order-code entry on an order-grid row (Slip_Code_Enter).
    SlipCodeEnter enter;
    // A question; true for Yes. `noDefault`: No is the default button.
    std::function<bool(const QString &text, const QString &title, bool noDefault)> ask;
    // The doctor's chart's save in the save-only mode (Chart_Save 1); true
    // only when it wrote the chart (false when the user may not save charts,
    // the save was refused or failed, or its commit was told as unsure).
    std::function<bool(ChartScreen &)> saveChart;
    // The chart tab set SSTab_W_Chart(1) shows its first tab.
    std::function<void()> showChartTab;
    // The routine dialog frm_W_LabRtInsert over the paper, modal.
    std::function<void(PaperKind kind)> routineDialog;
    // Shows a verdict (the failure of the visit-row write, of
    // Lab_Order_Insert or Lab_Order_Delete, of a routine's delete).
    std::function<void(const orv::app::Verdict &)> show;
};

// The paper's grids and names of one kind in a screen.
struct PaperGrids {
    orv::app::SpreadModel &catalogue;
    orv::app::SpreadModel &paper;
    orv::app::SpreadModel &routineHead;
    orv::app::SpreadModel &routineList;
    short catalogueRows;
};
PaperGrids paperGrids(ChartScreen &screen, PaperKind kind);
// The desk number of a paper (Class_W_ChartModule::Desk_Lab_I, Desk_Physic_I).
short paperDesk(PaperKind kind);

// The catalogue of the paper of `kind` read into the screen
// (Lab_Setup_Read), its row count kept (LabSetupMaxRow_I,
// PhysicSetupMaxRow_I), its group index filled (row 1, column 4 "검사 결과
// 리스트" while blank) and, with `withRoutines`, its routine sets read.
void loadPaperCatalogue(ChartScreen &screen, PaperKind kind, bool withRoutines);
// The order history of both papers for the screen's patient and date
// (Lab_List_Search_B), and in the doctor's chart the results-only list.
void loadPaperHistories(ChartScreen &screen);
// The catalogue of the paper cleared for its rows (Lab_Setup_Spread_Clear);
// the laboratory's also empties the results-only list.
void clearPaperCatalogue(ChartScreen &screen, PaperKind kind);

// Runs a command of the paper of `kind` in the screen's window, for the
// doctor `setup.User.User_DrName_T`, with `rec` the open chart (its visit
// switches SW_Lab_I / SW_Physic_I and SW_Degi_I) and `rights` the user's.
void runPaperCommand(ChartScreen &screen, PaperKind kind, PaperCommand command, const PaperHost &host,
                     ChartRecord &rec = ChartRec(), const orv::app::SetupRecord &setup = Setup_Rec());

// ---- Steps of the commands, for the commands and their tests

// Appends each marked catalogue line (rows 1 to the catalogue count, name
// cell on orange) to the paper with the doctor in column 0: laboratory
// columns 1-4, physiotherapy 1-6 (never the result of column 7, which is
// the chart date's result of an earlier order); a heading ("*") navy, bold and
// italic. The last new row's column 4 becomes the active cell. Returns the
// rows added.
int copyMarkedLines(const PaperGrids &g, PaperKind kind, const QString &doctor);
// Clears (SlipSpread_Row_Clear) every order row from 2 to the last in use
// whose usage code, trimmed and in capitals, is "L"/"P" + the doctor or
// "LABOR"/"PHYOR".
void clearDoctorLines(orv::app::SpreadModel &slip, PaperKind kind, const QString &doctor);
// The urinalysis fee code for `count` urinalysis rows ("UA..." codes of
// every doctor): 1-4 UA4_T, 5-7 UA7_T, 8 or more UA10_T; "" for none.
QString urinalysisCode(int count, const orv::app::SetupRecord &setup, short slot);
// Enters the lines of the doctor's paper rows after the last order row in
// use (see the paper commands); nothing for an empty paper.
void enterPaperLines(orv::app::SpreadModel &slip, const orv::app::SpreadModel &paper, PaperKind kind,
                     ChartVariant v, const QString &doctor, const orv::app::SetupRecord &setup,
                     const SlipCodeEnter &enter);
// The order row for a paper's line at `from`: the grid grows to it when
// needed, up to its largest size; 0 without room.
int slipRowFrom(orv::app::SpreadModel &slip, int from);
// The switch after entering: 1 when the doctor has rows on the paper,
// else a 1 becomes 0 and other values stay.
short switchAfter(short current, bool doctorHasRows);

// The visit row of the command's group (chart number, date, department,
// in/outpatient of the screen) gets the switch of `kind` from `rec.List`
// (and SW_Degi_I with `withDegi`), the patient's name and age, the doctor
// (20 bytes) and the time; a missing row is added with the reception time
// and the visit classes of the screen's combos. Nothing without a patient
// name or chart number. Once committed, `rec` knows each column stored as
// written: the switch (and the waiting state) in rec.List and
// rec.ListStored (orv::chart::visitSwitchStored), the name, age, doctor and
// time in rec.ListStored, so that the next save writes the chart's own
// doctor back; the screen knows its visit's new save time.
// Verdicts: done, or the database's error.
orv::app::Verdict writeVisitRow(ChartScreen &screen, PaperKind kind, ChartRecord &rec, bool withDegi,
                                const orv::app::SetupRecord &setup = Setup_Rec(),
                                orv::app::AdoConnection &db = orv::app::programDb());
// The same write with the x-ray switch (SW_Xray_I of `rec.List`).
orv::app::Verdict writeXrayVisitRow(ChartScreen &screen, ChartRecord &rec,
                                    const orv::app::SetupRecord &setup = Setup_Rec(),
                                    orv::app::AdoConnection &db = orv::app::programDb());

// The administration chart's forwarding of its saved physiotherapy lines
// to the desk (the rule of Physic_Order_Send, comparing only the rows the
// paper had before, the room of `setup`'s user): inside the save's
// transaction on `db`; false stops the save, with the failure's text in
// db.Errors.
bool PhysicPaper_From_Slips(ChartScreen &screen, ChartRecord &rec, const orv::app::SetupRecord &setup = Setup_Rec(),
                            orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::chart
