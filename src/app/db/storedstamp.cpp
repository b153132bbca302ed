/*
 * Hashes the rows that SQL reads return into SHA-256 stamps and uses the stamps to decide whether
 * a record may be written over. The three stamp functions feed their hashes through the same row
 * and statement helpers, so that their results can be compared with one another. saveOverRead
 * repeats tryOverRead, and each pass locks, stamps, compares, writes, stamps again and commits in
 * a transaction of its own. The question to the user comes between passes, after that transaction
 * has ended. The last two functions word what the user is told about a change made elsewhere.
 */
#include "app/db/storedstamp.h"

#include "app/base/msgservice.h"
#include "app/db/class_adoengine.h"
#include "app/db/readpipeline.h"
#include "app/db/sqldialect.h"

#include <QCryptographicHash>
#include <QSqlRecord>

namespace orv::app {

namespace {

// Adds one value: a mark for NULL, else its length and text, so that no two
// different rows hash alike by running into each other.
void addValue(QCryptographicHash &hash, const QVariant &v)
{
    if (v.isNull()) {
        hash.addData(QByteArrayView("\x01N"));
        return;
    }
    // The length counts UTF-8 bytes, not characters. "ab" then "c" adds 2:ab1:c, while "a" then
    // "bc" adds 1:a2:bc; without lengths both would hash as abc. An empty text adds 0: and so
    // stays apart from NULL.
    const QByteArray text = v.toString().toUtf8();
    hash.addData(QByteArray::number(text.size()) + ':');
    hash.addData(text);
}

void addRow(QCryptographicHash &hash, const QSqlQuery &q)
{
    hash.addData(QByteArrayView("\x02R"));
    const int columns = q.record().count();
    for (int c = 0; c < columns; ++c)
        addValue(hash, q.value(c));
}

// The same for the row a read of a pipeline stands on: its values as the
// driver's would read as texts (DirectQuery::Text).
void addRow(QCryptographicHash &hash, const DirectQuery &q, int columns)
{
    hash.addData(QByteArrayView("\x02R"));
    for (int c = 0; c < columns; ++c)
        addValue(hash, q.IsNull(c) ? QVariant() : QVariant(q.Text(c)));
}

// Hashed even after a read without rows, so a row that moves from one read to the next changes the
// stamp: one row then none gives R..SS, none then one gives SR..S.
void endStatement(QCryptographicHash &hash) { hash.addData(QByteArrayView("\x03S")); }

} // namespace

std::optional<QByteArray> storedStamp(AdoConnection &db, const QList<Sql> &reads)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The reads go to the server together.
    ReadPipeline together(db, ReadPipeline::Statements::OneOff);
    together.start(std::vector<Sql>(reads.begin(), reads.end()));
    for (qsizetype n = 0; n < reads.size(); ++n) {
        DirectQuery q(db);
        // Results are taken in the order of `reads`, since the order is part of the stamp. One
        // failed read discards the hash built so far.
        const QueryResult read = together.open(std::size_t(n), q);
        if (read == QueryResult::Error)
            return std::nullopt;
        for (const int columns = q.FieldCount(); !q.Eof(); q.MoveNext())
            addRow(hash, q, columns);
        endStatement(hash);
    }
    return hash.result();
}

std::optional<QMap<QString, QByteArray>> storedRowStamps(AdoConnection &db, const Sql &read, const QString &keyColumn)
{
    QSqlQuery *q = db.run(read);
    if (!q)
        return std::nullopt;
    QMap<QString, QByteArray> stamps;
    // `keyColumn` must be a column of the read: an unknown name gives -1, whose value is an empty
    // text, and the rows would all share that one key.
    const int key = q->record().indexOf(keyColumn);
    while (q->next()) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        addRow(hash, *q);
        endStatement(hash);
        // insert replaces, so of two rows with the same trimmed key the later one's stamp stays.
        stamps.insert(q->value(key).toString().trimmed(), hash.result());
    }
    db.release(q);
    return stamps;
}

QByteArray noRowsStamp(int statements)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Two statements hash two end marks and nothing else, as storedStamp does for two empty
    // results.
    for (int i = 0; i < statements; ++i)
        endStatement(hash);
    return hash.result();
}

namespace {

// One try of saveOverRead; `seen` gets the stored stamp when it is not
// `expected` (nothing written then).
ReadRecordSave tryOverRead(AdoConnection &db, const std::optional<QByteArray> &expected, const ReadRecord &r,
                           std::optional<QByteArray> &seen)
{
    // The outcome starts as Failed, so a begin, lock, stamp, write or commit that fails needs no
    // assignment of its own.
    ReadRecordSave out;
    TransactionScope tx(db);
    bool ok = tx.ok() && r.lock(db);
    if (ok && expected) {
        const std::optional<QByteArray> now = r.stamp(db);
        // A stamp that could not be read counts as a failure, not as a change, and so leads to no
        // question.
        ok = now.has_value();
        if (ok && *now != *expected) {
            // Returning without a commit ends the transaction together with `tx`, so the lock is
            // not held while the user considers the question.
            seen = now;
            out.outcome = ReadRecordSave::Declined;
            return out;
        }
    }
    ok = ok && r.write(db);
    // Read while the lock is still held, so the stamp describes this write and not a later one by
    // another workstation.
    if (ok)
        out.written = r.stamp(db);
    if (ok && tx.commit()) {
        out.outcome = ReadRecordSave::Saved;
        return out;
    }
    out.errors = db.Errors;
    return out;
}

} // namespace

ReadRecord::Lock tableWriteLock(const QString &table)
{
    // `table` is captured by value because the lock runs later, when the caller's string may be
    // gone.
    return [table](AdoConnection &db) { return db.Exec(Sql(SqlDialect::writeLockSql(db.backend(), table))); };
}

ReadRecordSave saveOverRead(AdoConnection &db, const std::optional<QByteArray> &read, const ReadRecord &r)
{
    std::optional<QByteArray> expected = read;
    for (;;) {
        // Fresh on each pass: it stays empty after a save or a failure, and a value in it means
        // the stored record differed.
        std::optional<QByteArray> seen;
        const ReadRecordSave out = tryOverRead(db, expected, r, seen);
        if (!seen)
            return out;
        // A record without an `ask` function is treated as answered No.
        if (!r.ask || !r.ask())
            return out;
        // The check stays on after a Yes. If the screen read A and B was found, the next pass
        // writes over B, but finding C asks again.
        expected = seen;
    }
}

bool askSaveOverChanged(const ChangedElsewhere &q)
{
    const QString breaks = QStringLiteral("\r\n\r\n");
    // arg is applied to each literal before the parts are joined, so a %1 inside the facts is left
    // as it is.
    const QString text = QStringLiteral("이 화면에 불러온 뒤 다른 곳에서 %1 바뀌었습니다.").arg(q.changed) + breaks +
                         q.facts.join(QStringLiteral("\r\n")) + breaks + q.saveAs + QStringLiteral(" 저장할까요?") + breaks +
                         QStringLiteral("예 : %1 저장합니다. 다른 곳에서 저장한 내용은 지워집니다.\r\n").arg(q.keep) +
                         QStringLiteral("아니요 : 저장하지 않고, %1.").arg(q.reopen);
    return Msg::service().show(text, Msg::YesNo | Msg::Question | Msg::DefaultButton2, q.title) == Msg::Yes;
}

Verdict linesChangedElsewhere(const QString &changed)
{
    return Verdict::refused(QStringLiteral("이 화면에 불러온 뒤 다른 곳에서 %1 바뀌었습니다.").arg(changed) +
                                QStringLiteral("\r\n\r\n입력한 내용은 저장하지 않았습니다. 목록을 다시 불러옵니다."),
                            QStringLiteral("다른 곳에서 바뀐 목록"), Msg::OKOnly | Msg::Exclamation);
}

} // namespace orv::app
