#pragma once
#include <QString>

#include <functional>

namespace orv::chart {
class ChartScreen;
} // namespace orv::chart

namespace orv::chartwin::Picks {

// What a prepared item does to the chart beyond writing cells: the
// diagnosis grid's Enter handling and order-code entry, which the chart
// window runs (its diagnosis grid's Enter; the order grid's entry command
// `Sp_W_Slip_Enter`), and the recolouring or re-pricing after a copy.
struct ChartEntry {
    // Enter on diagnosis-grid row `row`, whose column 1 holds the code.
    std::function<void(orv::chart::ChartScreen &, int row)> disEnter;
    // Order-code entry (Slip_Code_Enter) on order-grid row `row`: the code
    // with dose, days, usage, prescription flag and name (0 and blanks: the
    // master's) and whether the item's linked orders and diagnoses are left
    // out. The window's entry shows the entry's notices itself.
    std::function<void(orv::chart::ChartScreen &, int row, const QString &code, double dos, double day,
                       const QString &yb, short ps, const QString &name, bool notAddMediDis)>
        slipCodeEnter;
    // The running totals of the order grid recalculated.
    std::function<void(orv::chart::ChartScreen &)> totals;
};

// Where the focus goes after a pick or a copy.
enum class PickFocus { None, History, Slip, Dis, Physic };

} // namespace orv::chartwin::Picks
