#pragma once
#include "app/base/hookslot.h"
#include <QString>

#include <functional>

namespace orv::app {
class SpreadModel;
}

namespace orv::payments {

// The cash-receipt approval as the payment list, the receipt ledger and the
// ward reach it; the hand-over itself is Approval_Dim (approvalrecord.h).
// Each entry has a built-in form (nothing approved, nothing written); the
// payments subsystem's entry points install the real ones at start-up, and
// resetApprovalServices() brings the built-in forms back.
struct ApprovalServices {
    // Shows "현금영수증 승인/취소" modally for the visit in Public_Dim with the
    // amounts of Approval_Dim; answers Aprov_Success_Sw as the dialog left it
    // (-1 the last request was granted, else 0). Built-in: 0.
    std::function<short()> showApprovalSave;
    // Shows the day list "현금영수증 인증" modally. Built-in: nothing.
    std::function<void()> showApprovalList;
    // The cash-receipt lines of a receipt grid (Class_W_SubFunction::Set_hyunkumYS).
    // Built-in: the grid stays as it is.
    std::function<void(orv::app::SpreadModel &CtlSp, const QString &Pgubun, const QString &s_chartno,
                       const QString &s_ymd, short s_kwa, short s_ipwe, const QString &D_gubun)>
        Set_hyunkumYS;
};
ApprovalServices &approvalServices();
// The hooks for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const ApprovalServices &hooks);
void resetApprovalServices();

} // namespace orv::payments
