#pragma once
#include "app/base/hookslot.h"
#include "app/base/verdict.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace orv::app {
class SpreadModel;
}

namespace orv::chart {

// What a long claim run (a review, a claim-target selection) tells the
// window that started it: the flood panel's percentage, the window caption,
// a turn of the event loop, and its closing messages. Each calling window
// implements it; the window saves and restores its own caption.
class ClaimRunContext
{
public:
    virtual ~ClaimRunContext() = default;
    virtual void setPercent(int percent) = 0;
    virtual void setCaption(const QString &caption) = 0;
    // Lets the event loop run once (a stop tab may be clicked meanwhile).
    virtual void yield() = 0;
    // A message of the run ("심사 완료"), through the message service.
    virtual void message(const QString &text) = 0;
    // A write of the run that failed (the database's error), for the window
    // to show; the run goes on.
    virtual void failure(const orv::app::Verdict &v) = 0;
};

// The claim rules the chart windows and the chart save need; the claims
// subsystem installs its implementation at start-up. This built-in form
// stands in until then: no memo kind, no frequency suffix, and runs that do
// nothing.
class ClaimServices
{
public:
    virtual ~ClaimServices() = default;

    // Reviews the visits from `firstYmd` to `lastYmd` ("YYYYMMDD") of the
    // department item `kwaText` ("00.All", "01.내과") and the review-group
    // item `groupText`, writing the findings to `ask_err`.
    virtual void Ask_Simsa(ClaimRunContext &run, const QString &firstYmd, const QString &lastYmd,
                           const QString &kwaText, const QString &groupText);
    // The operator character ("+", "-", "/", "*", "~") to append to an
    // order code whose claim-frequency limits (minimum days between claims,
    // claims per week, per month; 0 none) the patient's earlier order lines
    // of the same department and in/out kind reach; "" when none is reached.
    virtual QString AskLimit_Suffix_T(const QString &chartNo, const QString &ymd, short kwa, short ipwe,
                                      const QString &code, float askGiGan, float askWeek, float askMonth);
    // The claim-memo kind that the current chart's first claimed fee line
    // calls for (a position in the claim-memo editor's kind list); 0 none.
    virtual short AskMemo_Kind_I();
    // Fills `grid` with the claim targets of a claim month "YYYYMM" and claim
    // group: statement-type code ("00" all), in/out selector (0 all, 1 out,
    // 2 in) and, for an additional claim, the order codes a visit must hold.
    virtual void SelectClaimTargets(orv::app::SpreadModel &grid, const QString &ym, short claimGroup,
                                    ClaimRunContext &run, const QString &typeCode, short inOut,
                                    const QStringList &codes);
};

// The services in use: the built-in form until an implementation is installed.
ClaimServices &Claim_Services();
// The installed form for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const ClaimServices &inUse);
void installClaimServices(std::unique_ptr<ClaimServices> services);

} // namespace orv::chart
