#pragma once
#include "app/db/class_adoengine.h"
#include "payments/lists/paymentlistfilter.h"

namespace orv::app {
class SpreadModel;
}

#include <QtGlobal>

// The three lists of the payment list window, each filled into its grid:
// row 0 the column headers, row 1 the hide flags (kept by every load), rows
// 2 and 3 the totals, rows 4 on one row per record with its running number
// in column 0. Amounts are whole won, summed in 64-bit integers; a row the
// query returns once per cash-receipt approval row of its visit adds its
// amounts and its count once. Each list is one read on `db`: when it fails
// the grid has no data rows and totals of 0, and the failure is recorded
// (DbFailures) for the windows' reporter.
namespace orv::payments {

// Payment columns 7-10 of the visit list (total, card, cash, non-covered),
// from the visit's SuNaped, SuNapedII, card part SuNapII, non-covered Bi
// and outstanding MiSu. Switch "비급여" off: SuNapedII - Bi below the card
// part gives the card part as total and no cash, else total SuNapedII - Bi
// and cash total - card; non-covered 0. On: total SuNaped + SuNapedII, cash
// total - card - MiSu, non-covered Bi.
struct VisitPaymentColumns {
    qint64 total = 0, card = 0, cash = 0, nonCovered = 0;
    bool operator==(const VisitPaymentColumns &) const = default;
};
VisitPaymentColumns visitPaymentColumns(double sunaped, double sunapedII, double card, double bi, double misu,
                                        bool nonCoveredSwitch);

// Cost columns 17-19 of the visit list (total cost, claim, patient share),
// cut down to whole tens; classes 0 and 6 (uninsured) claim nothing and
// the patient bears the whole cost.
struct VisitCostColumns {
    qint64 total = 0, claim = 0, share = 0;
    bool operator==(const VisitCostColumns &) const = default;
};
VisitCostColumns visitCostColumns(int bunbohum, double totalCost, double patientShare);

// Column headers, check-box cells of row 1 and the column count.
void setUpRegisterGrid(orv::app::SpreadModel &Sp_W_Bank);
void setUpVisitListGrid(orv::app::SpreadModel &Sp_W_SuNap);
void setUpLedgerGrid(orv::app::SpreadModel &Sp_W_JangBu);

// The payment register: the payment rows (`list_append`) of the filter
// with their visit's class and approval; 38 columns. Returns the number
// of listed payment rows.
int PaymentTransactionListLoad(orv::app::SpreadModel &Sp_W_Bank, const PaymentListFilter &f,
                               orv::app::AdoConnection &db = orv::app::programDb());

// The visits (`list`) with money on them, with their approval; 28 columns;
// the "비급여" switch of `f` decides the payment columns 7-10. Returns the
// number of listed visits.
int VisitPaymentListLoad(orv::app::SpreadModel &Sp_W_SuNap, const PaymentListFilter &f,
                         orv::app::AdoConnection &db = orv::app::programDb());

// The cash-ledger lines (`jangbu`) that carry a payment time; 24 columns;
// a manual line shows its content as the name. Returns the number of lines.
int LedgerLoad(orv::app::SpreadModel &Sp_W_JangBu, const PaymentListFilter &f,
               orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::payments
