#include "payments/approval/approvalservices.h"

namespace orv::payments {

namespace {

// Every hook gets a function, because calling an empty std::function throws.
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

// Assigns into the existing object, so references to it stay valid.
void resetApprovalServices() { approvalServices() = builtIn(); }

} // namespace orv::payments

namespace orv::payments {

orv::app::HookSlots hookSlots(const ApprovalServices &h)
{
    // A new hook needs this number and the list below changed together.
    static_assert(orv::app::holdsHooks<ApprovalServices>(3), "every hook of ApprovalServices is listed here");
    return {
        {QStringLiteral("ApprovalServices::showApprovalSave"), bool(h.showApprovalSave), QString()},
        {QStringLiteral("ApprovalServices::showApprovalList"), bool(h.showApprovalList), QString()},
        {QStringLiteral("ApprovalServices::Set_hyunkumYS"), bool(h.Set_hyunkumYS), QString()},
    };
}

} // namespace orv::payments
