#pragma once
#include "app/db/adoconnection.h"

#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace orv::app {

// A forward-reading record set over one query (the engine's `Rs`): fields by
// name (without regard to case) or position, EOF and MoveNext.
class AdoRecordset
{
public:
    AdoRecordset() = default;
    ~AdoRecordset();
    AdoRecordset(const AdoRecordset &) = delete;
    AdoRecordset &operator=(const AdoRecordset &) = delete;

    // Runs `q` on `conn`; the record set stays open on its first row unless
    // the read failed (conn.Errors holds why).
    QueryResult Open(AdoConnection &conn, const Sql &q);
    void Close();
    bool IsOpen() const { return m_query != nullptr; }

    bool Eof() const { return !m_onRow; }
    void MoveNext();

    int FieldCount() const { return m_record.count(); }
    QString FieldName(int i) const { return m_record.fieldName(i); }
    // Position of a field (without regard to case); -1 when there is none.
    int FieldIndex(const QString &name) const;
    QVariant Fields(int i) const;
    QVariant Fields(const QString &name) const;

    // Conveniences: the value as text (NULL gives ""), as a whole number, as a number.
    QString Text(const QString &name) const { return Fields(name).toString(); }
    int Int(const QString &name) const;
    double Num(const QString &name) const { return Fields(name).toDouble(); }

private:
    AdoConnection *m_conn = nullptr;
    QSqlQuery *m_query = nullptr;
    QSqlRecord m_record;
    // Lower-case field names to positions, built on the first FieldIndex.
    mutable QHash<QString, int> m_positions;
    bool m_onRow = false;
};

} // namespace orv::app
