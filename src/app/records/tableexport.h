#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;
class QVariant;

// Table export: the patient table and three chart tables, restricted to a
// date range, as TAB-separated CP949 text files with CR LF line ends under
// the program folder's "backup". Each line begins with a TAB; line 1 names
// the columns in the table's order, then one line per row, then the table's
// legend.
namespace orv::app::TableExport {

// The exportable tables, as the window lists them.
QStringList tables();

// The select of `table` for the range `from`..`to` ("YYYYMMDD", inclusive);
// none for a table that is not exportable. "Chart_dis" is selected by the
// months of the two dates.
std::optional<Sql> query(const QString &table, const QString &from, const QString &to);

// The legend lines of `table` (its first line is empty).
QStringList legend(const QString &table);

// A column value as exported: numbers in their shortest form, texts as
// stored with their blanks, NULL as the empty text.
QString valueText(const QVariant &value);

// A value as a field of the file: valueText() with each TAB, CR and LF
// written as a space, so that a value never breaks the file's rows and
// columns.
QString fieldText(const QVariant &value);

// Writes the header, every row from the current one to the end, and the
// legend of `table` to `out`; false at the first line `out` did not take
// whole.
bool write(QIODevice &out, AdoRecordset &rs, const QString &table);

// "<program folder>/backup/<table><from>-<to>.txt".
QString filePath(const QString &table, const QString &from, const QString &to);

// Exports one table (Frm_J_Backup.ExportTableAsText), read on `db`.
// Refused (title "DB백업") unless `from` and `to` are valid dates
// "YYYYMMDD" (they name the file) and `table` is exportable. A failed query
// writes nothing and gives the database's error (a connection that could
// not be opened: its failure, taken). No rows write nothing either: done,
// and an earlier file of the same name stays. The file replaces an earlier
// one whole and is readable by its owner only; a file that cannot be saved
// is refused with its path and the system's reason. Done, with nothing to
// say, when written.
orv::app::Verdict ExportTableAsText(const QString &table, const QString &from, const QString &to,
                                    AdoConnection &db = programDb());

// Exports each of `tables` ("실행" of the window): told "DB백업 끝" when every
// export was done (none given too), else refused with the tables that
// failed, each with its reason when it has one; a bad range is refused
// before any table.
orv::app::Verdict Export_Run(const QStringList &tables, const QString &from, const QString &to,
                             AdoConnection &db = programDb());

} // namespace orv::app::TableExport
