#pragma once
#include "chart/services/claimservices.h"

namespace orv::claims {

// The claim rules behind the chart's ClaimServices: the review engine, the
// frequency suffix, the memo kind and the claim-target selection.
class ClaimServicesImpl : public orv::chart::ClaimServices
{
public:
    void Ask_Simsa(orv::chart::ClaimRunContext &run, const QString &firstYmd, const QString &lastYmd,
                   const QString &kwaText, const QString &groupText) override;
    QString AskLimit_Suffix_T(const QString &chartNo, const QString &ymd, short kwa, short ipwe, const QString &code,
                              float askGiGan, float askWeek, float askMonth) override;
    short AskMemo_Kind_I() override;
    void SelectClaimTargets(orv::app::SpreadModel &grid, const QString &ym, short claimGroup,
                            orv::chart::ClaimRunContext &run, const QString &typeCode, short inOut,
                            const QStringList &codes) override;
};

} // namespace orv::claims
