#pragma once
#include "chart/orders/orderentry.h"
#include "chart/orders/slipkeys.h"

#include <QList>
#include <QObject>

namespace orv::app {
class SpreadView;
} // namespace orv::app

namespace orv::chartwin {

class ChartWindow;

// The order grid's services in the window showing `screen`: the program's
// master look-ups, the night-care time panel ("Pnl_M_Defday"), the drug
// search window frm_W_Search_Medi, and the places later features fill:
// "RtList_Code_Apply" (standing prescription by code) and
// "SelectItem_Abbrev_Expand_T" (phrase abbreviations) as text operations,
// "OldSlip_To_Chart" (run with the previous-charts grid's active cell on
// the visit's header row, column 1) and "History_Save" as commands.
orv::chart::SlipKeyServices slipKeyServices(orv::chart::ChartScreen &screen);

// Shows the notices of an order entry (OrderResult::notices,
// SlipKeyEffect::notices) in their order, as a chart window does right
// after the entry returns.
void showOrderNotices(const QList<orv::app::Verdict> &notices);

// Order entry on `screen` with the services of its window
// (slipKeyServices), the entry's notices shown: the entry of every caller
// that has the screen but not the window's grid.
orv::chart::OrderResult enterOrderCode(orv::chart::ChartScreen &screen, int row, const QString &code,
                                       const orv::chart::OrderArgs &args);

// Slip_Code_Enter of a chart window, for callers outside the order grid
// (the vaccination window's vaccine codes): order entry on the window's
// screen with its notices shown (enterOrderCode), the doctor's chart
// recolouring its rows, the grid's cursor following.
orv::chart::OrderResult Slip_Code_Enter(ChartWindow &window, int row, const QString &code,
                                        const orv::chart::OrderArgs &args);

// The arguments of a SlipCodeEnter call (dose, days, usage, prescription
// flag, name, NotAddMediDis) as order entry takes them.
orv::chart::OrderArgs orderArgsOf(double dos, double day, const QString &yb, short ps, const QString &name,
                                  short notAddMediDis);

// XrayPaper_SlipOnly: the x-ray paper's transfer into the order grid only
// (the command "XrayPaper_SlipOnly", which the x-ray orders fill).
void XrayPaper_SlipOnly(orv::chart::ChartScreen &screen);

// Fills both windows' "Sp_W_Slip_Enter" (the order grid's Enter on its
// active cell) and "VisitKind_Set" (the visit kind of a chart without its
// note).
void installOrderEntryHooks();

// The order grid's keys in a chart window: Enter on a cell (and the Enter
// that ends an edit), Ctrl+Enter, and the moves out of the head row's
// department cell.
class SlipKeyFilter : public QObject
{
    Q_OBJECT
public:
    explicit SlipKeyFilter(ChartWindow &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enter();
    void syncActiveCell();
    void showActiveCell();

    ChartWindow &m_window;
    orv::app::SpreadView *m_slip = nullptr;
};
void installSlipKeys(ChartWindow &window);

} // namespace orv::chartwin
