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

// The order grid's services of a chart window (each finds the window of the
// screen it is given): the program's master look-ups, the night-care time
// panel (Pnl_M_Defday), the drug search window frm_W_Search_Medi, the
// standing prescription of a code (the "*" + code shortcut,
// RtList_Code_Apply), the doctor's chart's phrase abbreviations
// (SelectItem_Abbrev_Expand_T; the administration chart keeps the text), the
// previous charts' copy of a visit (OldSlip_To_Chart with the grid's active
// cell on the visit's header row, column 1) and the history note's save.
orv::chart::SlipKeyServices slipKeyServices();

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

// The order grid's Enter on its active cell, its notices shown and the
// window's cursor, focus and history box following.
void Sp_W_Slip_Enter(ChartWindow &window);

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

    ChartWindow &m_window;
    orv::app::SpreadView *m_slip = nullptr;
};
void installSlipKeys(ChartWindow &window);

} // namespace orv::chartwin
