#include "app/db/storedstamp.h"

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
    const QByteArray text = v.toString().toUtf8();
    hash.addData(QByteArray::number(text.size()) + ':');
    hash.addData(text);
}

} // namespace

std::optional<QByteArray> storedStamp(AdoConnection &db, const QList<Sql> &reads)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const Sql &read : reads) {
        QSqlQuery *q = db.run(read);
        if (!q)
            return std::nullopt;
        while (q->next()) {
            const int columns = q->record().count();
            hash.addData(QByteArrayView("\x02R"));
            for (int c = 0; c < columns; ++c)
                addValue(hash, q->value(c));
        }
        db.release(q);
        hash.addData(QByteArrayView("\x03S"));
    }
    return hash.result();
}

} // namespace orv::app
