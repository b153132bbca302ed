/*
 * Connects the payment code to the rest of the program and puts its shared cash-receipt state back
 * to a known start. Registration adds the tables to the schema registry, hands over the
 * payment-row storage, and fills function slots of reception, billing and the approval services,
 * so those areas reach the payment rules without calling them by name. The slots run later,
 * whenever their owners call them. Resetting works on global flags and on the approval services
 * and client factory.
 */
#include "payments/paymentssubsystem.h"

#include "payments/approval/approvalclient.h"
#include "payments/approval/approvaldialogrules.h"
#include "payments/approval/approvalrecord.h"
#include "payments/approval/approvalservices.h"
#include "payments/approval/cashreceiptlines.h"
#include "payments/balances/balances.h"
#include "payments/desk/deskhooks.h"
#include "payments/desk/desksums.h"
#include "payments/paymentsschema.h"
#include "payments/print/receiptpage.h"
#include "payments/receipts/receiptledger.h"
#include "payments/rows/bankstore.h"
#include "reception/registration/frontdeskservices.h"

#include "app/base/publicstate.h"
#include "app/db/schemaregistry.h"
#include "app/settings/setup_rec.h"
#include "billing/print/receiptledgerhook.h"
#include "chart/services/ipcalcrecord.h"

namespace orv::payments {

void registerRules()
{
    orv::app::SchemaRegistry::add(QStringLiteral("payments"), tables());
    // The unique_ptr hands over ownership of the new BankStore, so nothing here keeps or frees it.
    orv::chart::installPaymentRows(std::make_unique<BankStore>());
    orv::reception::Balances &b = orv::reception::balances();
    b.Misu_Find_S = [](const QString &chartNo, short kwa) { return Class_W_SubFunction::Misu_Find_S(chartNo, kwa); };
    b.Misu_Gein_S = [](const QString &chartNo, const QString &ymd) {
        return Class_W_SubFunction::Misu_Gein_S(chartNo, ymd);
    };
    b.Bank_Misu_S = [](const QString &chartNo, short kwa) { return Bank_Misu_S(chartNo, kwa); };
    approvalServices().Set_hyunkumYS = [](orv::app::SpreadModel &sheet, const QString &layout, const QString &chartNo,
                                          const QString &ymd, short kwa, short ipwe, const QString &action) {
        Class_W_SubFunction::Set_hyunkumYS(sheet, layout, chartNo, ymd, kwa, ipwe, action);
    };
    orv::billing::ReceiptLedger &ledger = orv::billing::receiptLedger();
    ledger.Ys_Insert = [](const orv::app::SpreadModel &sheet, short IpWe_I) {
        // The hook receives just the sheet and IpWe_I. Everything else is read from global state
        // when a receipt is stored, not at registration, so the selected department tab, the
        // calculation record and the approval must be current at that moment.
        const orv::app::SetupKwaSlot &slot = Setup_Rec().Kwa(Setup_Rec().User.UserKwaTabIndex);
        return Class_W_SubFunction::Ys_Insert(
            sheet, IpWe_I, {slot.Jin, IpCalc_Record(), Approval_Dim().OutHyunKum_S, Public_Dim().Age_T});
    };
    ledger.PrintReceiptOnReceiptPrinter = S_Module::PrintReceiptOnReceiptPrinter;
}

void resetState()
{
    Class_W_SubFunction::Approval_dim_clear();
    Class_W_SubFunction::All_Approval = 0;
    Class_W_SubFunction::TimerChecking = 0;
    setApprovalClientFactory({});
    resetApprovalServices();
    Aprov_Success_Sw = 0;
    resetLedgerViews();
}

} // namespace orv::payments
