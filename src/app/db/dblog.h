#pragma once
#include <QString>

// The program's log of database failures: orvsql.log in the data folder,
// readable by its owner only. Each failure is one entry with its time, the
// database's text and the statement's text. Bound values are never written:
// they hold patients' data.
namespace orv::app::DbLog {

void failure(const QString &text, const QString &statement);
QString path();
// Whether the last entry this thread wrote reached the log (false when the
// log could not be opened or written: a full disk, a file in the way), so
// that a box points at the log only when it holds the failure.
bool written();

} // namespace orv::app::DbLog
