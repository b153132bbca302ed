#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QString>
#include <QStringList>

#include <functional>

// Writing master rows: one transaction per save, and the whole-row statements
// built from a table's column list (names are the program's constants,
// values always bound).
namespace orv::masterdata {

// Runs `work` on `db` inside one transaction and commits when it returns
// true; anything else rolls back every statement of the scope and gives the
// database's first error. A connection that could not be opened gives its
// failure, taken.
app::Verdict writeInOneTransaction(const std::function<bool(app::AdoConnection &)> &work,
                                   app::AdoConnection &db = app::programDb());

// Runs one statement on `db` by itself; a failure gives the database's
// first error (a connection that could not be opened: its failure, taken).
app::Verdict executeOne(const app::Sql &q, app::AdoConnection &db = app::programDb());

// The refusal of a save that lacks a box: "자료가 부족하여 저장을 하지
// 못하였습니다." ("자료부족", information icon).
app::Verdict shortOfData();

// Inside a transaction: when `probe` (a SELECT on the row's key) finds a row,
// runs `update`, else `insert`. False at the first failing statement.
bool updateOrInsert(app::AdoConnection &db, const app::Sql &probe, const app::Sql &update, const app::Sql &insert);

// "UPDATE table SET c1 = ?, c2 = ? ... WHERE <where>"; the values are the
// column values followed by the key values of `where`.
app::Sql updateRow(const QString &table, const QStringList &columns, QVariantList values, const QString &where,
              const QVariantList &keyValues);

} // namespace orv::masterdata
