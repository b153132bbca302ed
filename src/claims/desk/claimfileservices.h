#pragma once
#include "app/base/hookslot.h"
#include <QString>

#include <memory>

namespace orv::app {
class SpreadModel;
}
namespace orv::claims::master {
class MasterRunContext;
}

namespace orv::claims::desk {

// The EDI and DRG claim-file operations the claims desk starts; the claim
// files subsystem installs its implementation. The built-in form lists
// nothing, writes nothing and returns at once. Arguments: the claim month
// "YYYYMM", the claim-week item of the week combo, the claim kind (0 to 3)
// and the claim group. Writers and lists end early when `run.AskStop_B` is
// set; the file lists return at once while the desk's set-up runs.
class ClaimFileServices
{
public:
    virtual ~ClaimFileServices() = default;

    virtual void Edi_Askin(orv::app::SpreadModel &ediList, orv::claims::master::MasterRunContext &run,
                           const QString &ym, short kind, short group);
    virtual void Edi_Askin060(orv::app::SpreadModel &ediList, orv::claims::master::MasterRunContext &run,
                              const QString &ym, const QString &weekItem, short kind, short group);
    virtual void Edi_OpenMaster(orv::app::SpreadModel &statements, orv::app::SpreadModel &sums,
                                orv::claims::master::MasterRunContext &run, const QString &ym, short kind,
                                short group, short mode);
    virtual void Edi_OpenMaster060(orv::app::SpreadModel &statements, orv::app::SpreadModel &sums,
                                   orv::claims::master::MasterRunContext &run, const QString &ym,
                                   const QString &weekItem, short kind, short group, short mode);
    virtual void Edi_ChaDung(orv::app::SpreadModel &cha, const QString &ym, short kind, short group);
    virtual void Edi_ChaDung060(orv::app::SpreadModel &cha, const QString &ym, const QString &weekItem, short kind,
                                short group);
    virtual void Edi_FileList(bool setupRunning);
    virtual void Edi_FileList060(bool setupRunning);
    virtual void EdiView_FileList060(bool setupRunning);
    virtual void Drg_Setup();
};

// The services in use: the built-in form until one is installed.
ClaimFileServices &Claim_File_Services();
// The installed form for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const ClaimFileServices &inUse);
void installClaimFileServices(std::unique_ptr<ClaimFileServices> services);

} // namespace orv::claims::desk
