#pragma once
#include "app/base/verdict.h"
#include "app/rules/zxdim.h"

#include <QString>

namespace orv::app {
class AdoConnection;
}

// The automatic fees a claim run reads: those of department index 0, whose
// fee group is 3 (다군), whatever departments the clinic has set up.
namespace orv::claims {

// The fee group a claim run reads.
short claimFeeGroup();

// Loads into `zx` the latest version of each automatic-fee row of the claim
// fee group not after `ymd` ("YYYYMMDD"), read on `db`. Refused when the
// group has no row valid on that day: "자동수가 3군(다군) 자료가 없습니다
// (기준일 2005-03-01). 자동수가 등록에서 입력하십시오." (a run built on it
// would mark every day as a rate day and charge no surcharge and no share);
// the database's error when a read failed. Writes nothing.
orv::app::Verdict loadClaimFees(orv::app::AdoConnection &db, const QString &ymd, orv::app::ZxTable &zx);

} // namespace orv::claims
