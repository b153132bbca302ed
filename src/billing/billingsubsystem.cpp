/*
 * Connects billing to the program at start and returns its shared objects to a fresh state.
 * Registration hands over the tables and installs the fee engine; the reset assigns new values
 * through the accessors, so the objects themselves stay in place.
 */
#include "billing/billingsubsystem.h"

#include "app/db/schemaregistry.h"
#include "billing/billingschema.h"
#include "billing/desk/cashdeskhooks.h"
#include "billing/engine/billingfeeengine.h"
#include "billing/engine/class_w_sumprice.h"
#include "billing/print/formaltextreceipt.h"
#include "billing/print/printerlink.h"
#include "billing/print/receiptledgerhook.h"
#include "billing/receipts/receiptfreetext.h"

using namespace orv::app;

namespace orv::billing {

void registerRules()
{
    SchemaRegistry::add(QStringLiteral("billing"), tables());
    installFeeEngine();
}

void resetState()
{
    W_SumPrice() = Class_W_SumPrice();
    Class_W_SubFunction::YS_TempText_T().fill(QString());
    resetPrinterLink();
    resetReceiptLedger();
    resetFormalTextReceiptWriter();
    resetCashDeskHooks();
}

} // namespace orv::billing
