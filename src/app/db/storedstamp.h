#pragma once
#include "app/db/adoconnection.h"

#include <QByteArray>
#include <QList>
#include <QMap>

#include <optional>

namespace orv::app {

// A fingerprint of stored rows, to tell whether what a screen read is still
// what is stored: a hash of every value of every row the statements return,
// in their order (statement, row, column; NULL apart from an empty text).
// Two reads of the same rows on one database give the same stamp; any
// changed, added or removed row changes it. The statements order their
// rows. nullopt when a read failed (the database's text in db.Errors).
std::optional<QByteArray> storedStamp(AdoConnection &db, const QList<Sql> &reads);

// The stamp of each row `read` returns, by the trimmed text of its column
// `keyColumn`: each the stamp storedStamp gives for a statement returning
// that row alone. nullopt when the read failed.
std::optional<QMap<QString, QByteArray>> storedRowStamps(AdoConnection &db, const Sql &read, const QString &keyColumn);

// The stamp storedStamp gives for one statement that returns no row.
QByteArray noRowsStamp();

} // namespace orv::app
