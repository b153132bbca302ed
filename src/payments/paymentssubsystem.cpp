#include "payments/paymentssubsystem.h"

#include "payments/approval/approvalclient.h"
#include "payments/approval/approvaldialogrules.h"
#include "payments/approval/approvalrecord.h"
#include "payments/approval/approvalservices.h"
#include "payments/approval/cashreceiptlines.h"
#include "payments/balances/balances.h"
#include "payments/desk/deskhooks.h"
#include "payments/desk/desksums.h"
#include "payments/rows/bankstore.h"
#include "reception/registration/frontdeskservices.h"

namespace orv::payments {

void registerRules()
{
    orv::chart::installPaymentRows(std::make_unique<BankStore>());
    orv::reception::Balances &b = orv::reception::balances();
    b.Misu_Find_S = Class_W_SubFunction::Misu_Find_S;
    b.Misu_Gein_S = Class_W_SubFunction::Misu_Gein_S;
    b.Bank_Misu_S = Bank_Misu_S;
    approvalServices().Set_hyunkumYS = Class_W_SubFunction::Set_hyunkumYS;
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
