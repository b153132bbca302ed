#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "screening/catalogue/setuptables.h"

#include <QList>

// Reading and replacing the screening catalogue's rows. Each replace is one
// transaction over the delete and the inserts: a failure keeps the rows
// that were there and returns the database's first error.
namespace orv::screening {

// Every `totlab_setup` row by kind, then position.
orv::app::Verdict readSetupRows(QList<SetupRow> &rows, orv::app::AdoConnection &db = orv::app::programDb());
// The tests of kind 1 in group, order, position order (the field tree's
// additional tests), or of kind 2 in position order (its detailed tests).
orv::app::Verdict readTreeRows(short kind, QList<SetupRow> &rows, orv::app::AdoConnection &db = orv::app::programDb());
// The rows of package `totlabNo` (0: the unit-price list) by kind, then
// position.
orv::app::Verdict readListRows(short totlabNo, QList<ListRow> &rows, orv::app::AdoConnection &db = orv::app::programDb());

// Replaces every row of `kind` by `rows`; "저장완료" when done.
orv::app::Verdict replaceKind(short kind, const QList<SetupRow> &rows, orv::app::AdoConnection &db = orv::app::programDb());
// Replaces the rows of package `totlabNo` (0: the unit-price list) by
// `rows`; "저장완료" when done.
orv::app::Verdict replaceList(short totlabNo, const QList<ListRow> &rows, orv::app::AdoConnection &db = orv::app::programDb());
// Deletes the rows of package `totlabNo`; done() when done.
orv::app::Verdict deleteList(short totlabNo, orv::app::AdoConnection &db = orv::app::programDb());

// The text shown after a save.
QString savedText();

} // namespace orv::screening
