#pragma once
#include "app/db/class_adoengine.h"
#include "payments/desk/ledgerentry.h"

#include <QString>

#include <optional>

namespace orv::app {
class SpreadModel;
}

// The bill view of the ledger tab "수납장부": what one visit brings onto the
// tab from its visit row (`list`), its order lines (`chart_slip`) and its
// chart head (`chart_head`), read on `db`. Every read runs with its errors
// ignored: a failed read leaves its cells as they were and shows nothing.
namespace orv::payments {

struct VisitBillKey {
    QString chartNo, ymd; // ymd "YYYYMMDD"
    short kwa = 0, ipwe = 1;
};

// Panel 1's caption: the name up to its first "(" (the remark left out).
QString ledgerPanelName(const QString &name);
// "YYYYMMDD" as "YYYY-MM-DD".
QString ledgerPanelDate(const QString &ymd);

// The order grid `Sp_W_Slip`: seven columns with their headers, one row.
void setUpLedgerSlip(orv::app::SpreadModel &slip);

// Fills the bill sheet from the visit row: rows 3 and 5 as stored, (7,3) the
// amount received (whole (3,3) + (3,4) + (3,5), less the five deductions,
// whole again; negative stays negative), (7,5) the card part (card received
// and advance by card), (7,4) the rest in cash, the boxes "영수증발급" (6,6)
// and "장부기입" (7,6); and the slip's row 1 columns 3 and 5 (first or
// return visit, insurance class). Returns the values to put back on an edit
// of (3,3), (3,6), (3,7); nothing (the sheet untouched) without a visit row.
std::optional<LoadedBill> fillBillFromVisit(orv::app::SpreadModel &bill, orv::app::SpreadModel &slip,
                                            const VisitBillKey &key,
                                            orv::app::AdoConnection &db = orv::app::programDb());

// Dose per time of a medication line: the usage code's first character as a
// divisor (1 when it is no digit or 0), the dose divided and rounded to two
// decimals (SaSa_O_Ip_Sosu2); `times` gets the divisor.
float slipDosePerTime(float dose, const QString &usage, int *times);

// Appends the visit's prescription and medication lines (kinds 2 and 3) by
// item and sub-item: code, name, dose per time, times, days, usage, the
// outside mark, the row's colour by item when code and name are both set.
void fillSlipLines(orv::app::SpreadModel &slip, const VisitBillKey &key,
                   orv::app::AdoConnection &db = orv::app::programDb());

// The slip's row 1 columns 1 and 2 from the chart head: the department
// item of its department code and `DefDay_T`.
void fillSlipHead(orv::app::SpreadModel &slip, const VisitBillKey &key,
                  orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::payments
