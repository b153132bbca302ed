#pragma once
#include "app/base/verdict.h"
#include "app/settings/setup_rec.h"

#include <QString>

#include <optional>

namespace orv::screening {

class CharSurface;
class TotLabScreen;

// Whether page `page` has placements on the desk's placement grid (a page
// without any is no print job).
bool formPageHasFields(const TotLabScreen &screen, int page);

// `TotLab_PrintFormPage`: every placement of page `page`, in the grid's
// order, as its value at (X, Y) (a value of several CR LF lines on the
// lines below), its caption at X - 20 when asked and its reference, unit
// and diseases at X + 18, + 28 and + 40 when asked. `clinic` is the first
// claim-department slot.
void TotLab_PrintFormPage(CharSurface &page, const TotLabScreen &screen, int pageNo,
                          const Class_W_Setup_Public_Hos &clinic);

// The first page entry "폼용 조건 Page부터 출력" prints from, for the answer
// typed (nullopt: Cancel): its number less one rounded half to even;
// nullopt when the number is 0, above 30 or gives an entry below 0. The
// answer is read by the rule of typed numbers: one it refuses gives nullopt
// with the refusal in `refused`.
std::optional<int> formStartEntry(const std::optional<QString> &answer, orv::app::Verdict *refused = nullptr);

} // namespace orv::screening
