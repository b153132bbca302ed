#pragma once
#include "app/rules/zxdim.h"
#include "billing/engine/class_w_sumprice.h"
#include "billing/engine/pricinginputs.h"
#include "chart/records/chartrec.h"

#include <memory>

// A small automatic-fee table and a chart to price: a point is worth 68.3
// won, the health-insurance act-fee surcharge is 10 %, the consultation
// rows carry codes whose modifiers tell the positions apart, the share rows
// hold round numbers. The drug-management and injection-technique rows are
// empty: the lines the engine adds by itself cost nothing here, so totals
// and shares show the ordered lines alone.
namespace orvtest::engine {

orv::app::ZxTable feeTable();

// An outpatient visit of kind `kind` on 2026-01-05, age 40.00, no
// consultation lines, no order line.
std::unique_ptr<ChartRecord> visit(short kind);

// Order line `n` of `chart`: an in-house oral drug of `won` won a day for
// `days` days (class 12, claim class 3).
Class_W_Rec_Chart_Slip &addDrug(ChartRecord &chart, int n, double won, double days = 1);
// Order line `n`: a laboratory fee line of `points` act-fee points
// (class 30, claim class 1) with code `code`.
Class_W_Rec_Chart_Slip &addFee(ChartRecord &chart, int n, double points, const QString &code);
// Order line `n`: a ward-fee line "W1" of `points` act-fee points for
// `days` days (class 5).
Class_W_Rec_Chart_Slip &addWard(ChartRecord &chart, int n, double days, double points = 100);

// Prices `chart` with `zx` and `in` on a fresh engine and returns it.
Class_W_SumPrice price(ChartRecord &chart, const orv::app::ZxTable &zx = feeTable(),
                       const orv::billing::PricingInputs &in = {});

} // namespace orvtest::engine
