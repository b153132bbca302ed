#pragma once
#include "app/base/verdict.h"
#include "app/db/adoconnection.h"

#include <QByteArray>
#include <QList>
#include <QMap>

#include <functional>
#include <optional>
#include <utility>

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

// The stamp storedStamp gives for `statements` statements that each return
// no row.
QByteArray noRowsStamp(int statements = 1);

// What a screen read of a stored record: the record's key as the screen
// names it (empty: none read), the stamp then (nullopt: that read failed)
// and the time "HH:MM:SS".
struct StoredRead {
    QString key;
    std::optional<QByteArray> stamp;
    QString time;
    // The stamp read of the record of `k`; nullopt when the screen read
    // another one, none, or could not stamp it.
    std::optional<QByteArray> of(const QString &k) const { return !key.isEmpty() && key == k ? stamp : std::nullopt; }
};

// A record a screen read earlier and now writes whole: the lock that makes
// two saves of it run one after the other, to stamp what is stored of it,
// to write it, and the question before writing over a record stored
// elsewhere since it was read (true for Yes). Every such save takes its
// lock first and holds it until it ends: two workstations that looked
// without one could both find the record unchanged and both write (a
// transaction on PostgreSQL sees what others committed before each of its
// statements). The lock conflicts with every write of the record's rows:
// a row lock (SqlDialect::lockingSelect) of a row that exists whenever the
// record does, or the write lock of the record's table (tableWriteLock).
struct ReadRecord {
    using Lock = std::function<bool(AdoConnection &)>;
    explicit ReadRecord(Lock l) : lock(std::move(l)) {}
    Lock lock;
    std::function<std::optional<QByteArray>(AdoConnection &)> stamp;
    std::function<bool(AdoConnection &)> write;
    std::function<bool()> ask;
};
// The ReadRecord lock of a record kept in `table`, whose rows may all be
// missing: the table's write lock (SqlDialect::writeLockSql), which waits
// for every other writer of the table and makes them wait. `table` is the
// program's own constant.
ReadRecord::Lock tableWriteLock(const QString &table);
struct ReadRecordSave {
    // Declined: No to the question, nothing written.
    enum Outcome { Saved, Failed, Declined } outcome = Failed;
    QStringList errors;                // Failed: the database's text
    std::optional<QByteArray> written; // Saved: the stamp of what was written (nullopt: not read)
};
// Saves `r` in one transaction on `db`: its lock, then the stored record's
// stamp against `read` (the stamp taken when the screen read it; nullopt:
// written without a look). When they differ nothing is written, the
// transaction ends, and the question is asked; after a Yes the save tries
// again over what is stored then, and asks again should that change once
// more meanwhile. The stamp of what was written is read before the commit.
ReadRecordSave saveOverRead(AdoConnection &db, const std::optional<QByteArray> &read, const ReadRecord &r);

// The question before a save over a record stored elsewhere since a screen
// read it: "이 화면에 불러온 뒤 다른 곳에서 " `changed` " 바뀌었습니다.", the
// `facts` one a line, `saveAs` " 저장할까요?", then "예 : " `keep` " 저장합니다.
// 다른 곳에서 저장한 내용은 지워집니다." and "아니요 : 저장하지 않고, "
// `reopen` "." (blank lines between; Yes/No, No the default, question icon,
// title `title`); true for Yes.
struct ChangedElsewhere {
    QString changed; // "환자의 신상이"
    QStringList facts;
    QString saveAs;  // "이 화면의 신상으로"
    QString keep;    // "이 화면의 신상을"
    QString reopen;  // "저장된 신상을 다시 불러옵니다"
    QString title;
};
bool askSaveOverChanged(const ChangedElsewhere &q);

// The refusal of a write to a line of a list a window read earlier, when
// that line was renumbered, changed or removed elsewhere since: nothing
// was written, and the window reads its lines again. "이 화면에 불러온 뒤
// 다른 곳에서 " `changed` " 바뀌었습니다." then "입력한 내용은 저장하지
// 않았습니다. 목록을 다시 불러옵니다." (a blank line between; OK, the
// exclamation icon, title "다른 곳에서 바뀐 목록").
Verdict linesChangedElsewhere(const QString &changed);

} // namespace orv::app
