/*
 * Keeps one process-wide slot for the claim-file operations and hands out whatever sits in it. The
 * interface's own methods have empty bodies, so a call made before an installation leaves its
 * grids and its run untouched. Claim_File_Services chooses between slot and built-in object at
 * each call, and hookSlots tells the two apart by their dynamic type.
 */
#include "claims/desk/claimfileservices.h"

#include <typeinfo>

namespace orv::claims::desk {

namespace {
std::unique_ptr<ClaimFileServices> &installedFileServices()
{
    // Built at the first call, so an installation during static start-up finds the slot ready
    // whatever the order of the source files.
    static std::unique_ptr<ClaimFileServices> services;
    return services;
}
} // namespace

void ClaimFileServices::Edi_Askin(orv::app::SpreadModel &, master::MasterRunContext &, const QString &, short, short)
{
}
void ClaimFileServices::Edi_Askin060(orv::app::SpreadModel &, master::MasterRunContext &, const QString &,
                                     const QString &, short, short)
{
}
void ClaimFileServices::Edi_OpenMaster(orv::app::SpreadModel &, orv::app::SpreadModel &, master::MasterRunContext &,
                                       const QString &, short, short, short)
{
}
void ClaimFileServices::Edi_OpenMaster060(orv::app::SpreadModel &, orv::app::SpreadModel &,
                                          master::MasterRunContext &, const QString &, const QString &, short, short,
                                          short)
{
}
void ClaimFileServices::Edi_ChaDung(orv::app::SpreadModel &, const QString &, short, short) {}
void ClaimFileServices::Edi_ChaDung060(orv::app::SpreadModel &, const QString &, const QString &, short, short) {}
void ClaimFileServices::Edi_FileList(bool) {}
void ClaimFileServices::Edi_FileList060(bool) {}
void ClaimFileServices::EdiView_FileList060(bool) {}
void ClaimFileServices::Drg_Setup() {}

ClaimFileServices &Claim_File_Services()
{
    static ClaimFileServices builtIn;
    // The slot is tested anew at each call. Don't keep the reference across an installation,
    // because the object behind it may be destroyed by then.
    return installedFileServices() ? *installedFileServices() : builtIn;
}

void installClaimFileServices(std::unique_ptr<ClaimFileServices> services)
{
    // Takes ownership and destroys the object installed before; a null pointer brings the built-in
    // form back.
    installedFileServices() = std::move(services);
}

} // namespace orv::claims::desk

namespace orv::claims::desk {

orv::app::HookSlots hookSlots(const ClaimFileServices &inUse)
{
    // The built-in form is the interface itself; an owner installs its own class.
    return {{QStringLiteral("ClaimFileServices"), typeid(inUse) != typeid(ClaimFileServices),
             QStringLiteral("the claim files subsystem is not built: the EDI and DRG lists stay empty and the writers "
                            "write nothing")}};
}

} // namespace orv::claims::desk
