/*
 * Registers a factory for each of four payment windows under its name and points the approval
 * services' callbacks at two of them. The callbacks find their window by name when they run, so
 * both spellings must match.
 */
#include "payments/ui/paymentswindows.h"

#include "app/ui/deskregistry.h"
#include "payments/approval/approvalservices.h"
#include "payments/ui/frm_j_approval_list.h"
#include "payments/ui/frm_j_approval_save.h"
#include "payments/ui/frm_m_mh.h"
#include "payments/ui/paymentdesk.h"
#include "payments/ui/sunaplist/frm_w_sunaplist.h"

using namespace orv::app;

namespace orv::payments {

void registerWindows()
{
    DeskRegistry::add(QStringLiteral("Frm_J_Approval_Save"), [] { return new Frm_J_Approval_Save; });
    DeskRegistry::add(QStringLiteral("Frm_J_Approval_List"), [] { return new Frm_J_Approval_List; });
    DeskRegistry::add(QStringLiteral("Frm_M_MH"), [] { return new Frm_M_MH; });
    DeskRegistry::add(QStringLiteral("frm_W_SuNapList"), [] { return new frm_W_SuNapList; });
    PaymentDesk::install();
    ApprovalServices &s = approvalServices();
    s.showApprovalSave = [] {
        // The dialog is opened modal, so the switch is read after it closes and carries this
        // dialog's outcome.
        DeskRegistry::open(QStringLiteral("Frm_J_Approval_Save"), true);
        return Aprov_Success_Sw;
    };
    s.showApprovalList = [] { DeskRegistry::open(QStringLiteral("Frm_J_Approval_List"), true); };
}

} // namespace orv::payments
