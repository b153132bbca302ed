/*
 * Keeps the one ClaimServices object in use and supplies the neutral answers of the built-in form.
 * Claim_Services() hands out a reference into a function-local slot that is filled on first use;
 * installClaimServices() replaces and destroys the object there, so a reference obtained earlier
 * must not be used after an installation.
 */
#include "chart/services/claimservices.h"

#include <typeinfo>

namespace orv::chart {

void ClaimServices::Ask_Simsa(ClaimRunContext &, const QString &, const QString &, const QString &,
                              const QString &)
{
}

QString ClaimServices::AskLimit_Suffix_T(const QString &, const QString &, short, short, const QString &, float,
                                         float, float)
{
    return {};
}

short ClaimServices::AskMemo_Kind_I() { return 0; }

void ClaimServices::SelectClaimTargets(orv::app::SpreadModel &, const QString &, short, ClaimRunContext &,
                                       const QString &, short, const QStringList &)
{
}

namespace {
std::unique_ptr<ClaimServices> &slot()
{
    static std::unique_ptr<ClaimServices> s = std::make_unique<ClaimServices>();
    return s;
}
} // namespace

ClaimServices &Claim_Services() { return *slot(); }

void installClaimServices(std::unique_ptr<ClaimServices> services)
{
    // A null pointer is ignored, so the slot stays filled and Claim_Services() can dereference it
    // without a check.
    if (services)
        slot() = std::move(services);
}

} // namespace orv::chart

namespace orv::chart {

orv::app::HookSlots hookSlots(const ClaimServices &inUse)
{
    // The built-in form is the interface itself; an owner installs its own class.
    return {{QStringLiteral("ClaimServices"), typeid(inUse) != typeid(ClaimServices), QString()}};
}

} // namespace orv::chart
