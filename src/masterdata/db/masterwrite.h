#pragma once
#include "app/base/verdict.h"
#include "app/db/adoconnection.h"

#include <QString>
#include <QStringList>

#include <functional>

class Class_AdoEngine;

// Writing master rows: one transaction per save, and the whole-row statements
// built from a table's column list (names are the program's constants,
// values always bound).
namespace orv::masterdata {

// Runs `work` on the program-wide engine's connection inside one
// transaction and commits when it returns true; anything else rolls back
// every statement of the scope and gives the database's first error. The
// connection is closed afterwards. A connection that cannot be opened gives
// Verdict::failed() (the engine has shown that).
app::Verdict writeInOneTransaction(const std::function<bool(app::AdoConnection &)> &work);
// The same on another engine (a second one with the program-wide settings).
app::Verdict writeInOneTransaction(Class_AdoEngine &engine, const std::function<bool(app::AdoConnection &)> &work);

// Runs one statement in a transaction of its own on the program-wide
// engine; a failure gives the database's first error.
app::Verdict executeOne(const app::Sql &q);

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
