#pragma once
#include "app/base/verdict.h"
#include "masterdata/db/masterlist.h"

#include <QString>

#include <optional>

// The rules of the insurer window: its searches, the save check, the class
// box and the delete.
namespace orv::masterdata {

// The list's columns (`Sp_W_JoHapList`).
const QList<ListColumn> &joHapListColumns();

// The class legend as the window shows it.
inline QString joHapClassLegend() { return QStringLiteral(" 0:미분류 1:국민건겅보험공단 2:의료보호"); }

// Enter in search box `box` (texts trimmed, all rows, no limit): 0 the codes
// beginning with the text, in code order; 1 the insurers of the class the
// text names, in code order; 2 the names containing the text, in name order.
// Nothing when the text is blank, or for the class search when it names no
// whole number (the list then stays empty).
std::optional<app::Sql> JoHapSearchQuery(int box, const QString &text);

// The save needs a code, a class and a name: otherwise refused with
// "자료가 부족하여 저장을 하지 못하였습니다." ("자료부족", information icon).
app::Verdict JoHapSaveCheck(const QString &code, const QString &bun, const QString &name);

// The class box ("조합분류") as a whole number from 0 to 32767, by the rule
// of typed numbers: decimals rounded, a half going to the even neighbour, a
// unit word after the number read ("1번"). A text the rule refuses is
// refused, naming the box.
app::TypedNumber JoHapBun_I(const QString &bunBox);

// Deletes the insurer of the trimmed code in a statement of its own; a code
// that no row has deletes nothing and succeeds. A failure carries the
// database's error.
app::Verdict JoHapDelete(const QString &code, app::AdoConnection &db = app::programDb());

} // namespace orv::masterdata
