#include "payments/approval/approvalservices.h"

namespace orv::payments {

namespace {

ApprovalServices builtIn()
{
    ApprovalServices s;
    s.showApprovalSave = [] { return short(0); };
    s.showApprovalList = [] {};
    s.Set_hyunkumYS = [](orv::app::SpreadModel &, const QString &, const QString &, const QString &, short, short,
                         const QString &) {};
    return s;
}

} // namespace

ApprovalServices &approvalServices()
{
    static ApprovalServices s = builtIn();
    return s;
}

void resetApprovalServices() { approvalServices() = builtIn(); }

} // namespace orv::payments
