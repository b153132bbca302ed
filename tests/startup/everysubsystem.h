#pragma once
#include "app/appsubsystem.h"
#include "billing/billingsubsystem.h"
#include "chart/chartsubsystem.h"
#include "chartwin/chartwinsubsystem.h"
#include "claimfiles/claimfilessubsystem.h"
#include "claims/claimssubsystem.h"
#include "examdesks/examdeskssubsystem.h"
#include "masterdata/masterdatasubsystem.h"
#include "payments/paymentssubsystem.h"
#include "reception/receptionsubsystem.h"
#include "screening/screeningsubsystem.h"
#include "treatment/treatmentsubsystem.h"
#include "ward/wardsubsystem.h"

namespace orvtest {

// Every subsystem's rules as main registers them, in subsystem order: the
// schema places (registering creates nothing) and the hooks. For programs
// that link the rules alone.
inline void registerEveryRules()
{
    orv::app::registerRules();
    orv::masterdata::registerRules();
    orv::reception::registerRules();
    orv::chart::registerRules();
    orv::chartwin::registerRules();
    orv::billing::registerRules();
    orv::payments::registerRules();
    orv::claims::registerRules();
    orv::claimfiles::registerRules();
    orv::examdesks::registerRules();
    orv::ward::registerRules();
    orv::screening::registerRules();
    orv::treatment::registerRules();
}

// Every built subsystem's entry points in subsystem order, its rules and
// then its windows, as main calls them (generated from the subsystem list).
void registerEverySubsystem();

} // namespace orvtest
