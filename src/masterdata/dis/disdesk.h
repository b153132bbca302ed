#pragma once
#include "masterdata/db/masterlist.h"
#include "masterdata/db/masterwrite.h"

#include <QString>

#include <array>
#include <optional>

// The rules of the disease window: its searches, the chapter range query,
// the save check, the cost box and the delete.
namespace orv::masterdata {

// At most this many diseases are listed by a search.
constexpr int kDisSearchLimit = 500;

// The list's columns (`Sp_W_DisList`); the department column holds a
// department-list position.
const QList<ListColumn> &disListColumns();
constexpr int kDisListCodeCol = 1;
constexpr int kDisListKwaCol = 5;

// The tip of a list cell: the department text of a department cell's
// position ("01.내과"); no tip elsewhere.
QString DisListTip(int col, const QString &text);

// Search boxes: 0 classification code, 1 own code (both by prefix), 2 English
// name, 3 Korean name (both contained); texts trimmed, without regard to
// letter case.
//
// Enter in box `box`: nothing when its trimmed text is blank; else that box's
// condition, with `combined` also `mansung_i` = `chronicPosition`; ordered
// by the box's column.
std::optional<app::Sql> DisSearchQuery(int box, const std::array<QString, 4> &texts, bool combined, int chronicPosition);
// Enter in the chronic-kind box: `mansung_i` = `chronicPosition`, with
// `combined` also the condition of every box that is not blank; ordered by
// code.
app::Sql DisChronicSearchQuery(int chronicPosition, const std::array<QString, 4> &texts, bool combined);

// The diseases of a chapter-tree block node, from the range its text holds
// ("... <A00-A09>"): every code from A00 up to A09.999, in code order, all
// rows. Nothing for a node without "<" (a chapter).
std::optional<app::Sql> DisRangeQuery(const QString &nodeText);

// The save needs a code and a Korean or English name: otherwise refused with
// "자료가 부족하여 저장을 하지 못하였습니다." ("자료부족", information icon).
app::Verdict DisSaveCheck(const QString &code, const QString &nmE, const QString &nmK);

// The cost box ("평균진료비") as a whole number of won from 0, by the rule of
// typed numbers: decimals rounded, a half going to the even neighbour, a
// unit word after the number read ("7원"); blank 0. A text the rule refuses
// is refused, naming the box.
app::TypedNumber DisCost_L(const QString &costBox);

// Deletes the disease of the trimmed code (as typed, without the point
// rule) in a statement of its own; a failure carries the database's error.
app::Verdict DisDelete(const QString &code, app::AdoConnection &db = app::programDb());

} // namespace orv::masterdata
