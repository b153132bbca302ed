/*
 * Connects the administration chart's order sheet to the shared order sheet functions. Each
 * function takes the chart number, the day and the grids from the screen, and load, save and
 * delete are all given the same screen.readOrderSheet. Messages come from the verdicts these calls
 * return.
 */
#include "ward/ui/adminordersheet.h"

#include "app/base/msgservice.h"
#include "chart/screen/chartscreen.h"
#include "ward/ordersheet/ordersheet.h"

using namespace orv::app;

namespace orv::ward {

namespace {

const QString &chartNo(const orv::chart::ChartScreen &screen) { return screen.Mask_W_In.at(0); }
const QString &chartYmd(const orv::chart::ChartScreen &screen) { return screen.Mask_W_In.at(1); }

} // namespace

bool askOrderSheetDelete()
{
    return MsgBox(orderSheetDeleteQuestion(), Msg::YesNo | Msg::Question, orderSheetDeleteTitle()) == Msg::Yes;
}

void adminOrderSheetShown(orv::chart::ChartScreen &screen)
{
    // The grids are laid out even when no patient is open; only the load is skipped then.
    adminOrderSheetGrids(screen);
    if (screen.Panel_W_Inf.at(0).trimmed().isEmpty())
        return;
    Msg::show(OrderSheet_Load(screen.Sp_W_OrderSheet, screen.Sp_W_OrderSheetOld, screen.OrderSheet_Loaded_B,
                              chartNo(screen), chartYmd(screen), programDb(), &screen.readOrderSheet));
}

void adminOrderSheetChanged(orv::chart::ChartScreen &screen, int col, int row)
{
    orderSheetCellChanged(screen.Sp_W_OrderSheet, col, row, chartYmd(screen));
}

void adminOrderSheetGrids(orv::chart::ChartScreen &screen)
{
    // The column count tells whether a grid is laid out already, so calling this again leaves a
    // filled sheet alone.
    if (screen.Sp_W_OrderSheet.MaxCols() != kOrderSheetCols)
        setUpOrderSheetGrid(screen.Sp_W_OrderSheet);
    if (screen.Sp_W_OrderSheetOld.MaxCols() != kOrderSheetCols)
        setUpOrderSheetGrid(screen.Sp_W_OrderSheetOld, true);
}

void adminOrderSheetSave(orv::chart::ChartScreen &screen)
{
    const SheetSave saved = OrderSheet_Save_Read(screen.Sp_W_OrderSheet, chartNo(screen), chartYmd(screen),
                                                 screen.readOrderSheet);
    Msg::show(saved.verdict);
    if (saved.reopen) {
        // The flag is handed to OrderSheet_Load, so it is cleared before the sheet is shown again.
        screen.OrderSheet_Loaded_B = false;
        adminOrderSheetShown(screen);
    }
}

void adminOrderSheetDelete(orv::chart::ChartScreen &screen)
{
    // The question is passed as a function, leaving it to OrderSheet_Delete when to ask.
    Msg::show(OrderSheet_Delete(screen.Sp_W_OrderSheet, chartNo(screen), chartYmd(screen), askOrderSheetDelete,
                                &screen.readOrderSheet));
}

} // namespace orv::ward
