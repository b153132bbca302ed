#pragma once
#include "claims/review/reviewgroups.h"

#include <QString>

#include <optional>

// The tables of the claim-target selection: which admissions and visits a
// statement type selects, and the claim category of an insurance class.
namespace orv::claims {

// The statement types that hold inpatients only: their selection has no
// outpatient section, and it always has the admission section.
bool isInpatientType(const QString &typeCode);

// Admission kinds (`ip_inf.ipwongb_i`) a statement type selects: nullopt for
// "00" (every kind), an empty set for a type that selects none.
std::optional<ClassSet> admissionKinds(const QString &typeCode);

// What the visit rows of an admission kind are: their in/out kind
// (`ipwe_i`) and insurance classes; an empty class set for a kind outside
// 1 to 10.
struct KindVisits {
    short ipwe = 2;
    ClassSet classes;
};
KindVisits kindVisits(short kind);

// Insurance classes of the outpatient parts for a statement type; empty
// when the part lists nothing for it. The dialysis part runs for "00",
// "99", "22", "41" and "43" only.
bool runsDialysisPart(const QString &typeCode);
ClassSet dialysisClasses(const QString &typeCode);
// The other-outpatients part (monthly: class 16 with "00", "99" and "92";
// the weekly selection leaves class 16 out).
ClassSet otherOutpatientClasses(const QString &typeCode, bool withClass16);

// The claim category ("23보험외래") of an insurance class in the admission,
// dialysis or other-outpatient column; "" when the column has none.
enum class TargetSection { Admissions, Dialysis, OtherOutpatients };
QString claimCategory(TargetSection section, short bunBoHum);

} // namespace orv::claims
