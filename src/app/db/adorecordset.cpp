/*
 * Steps forward through the rows of a query borrowed from the connection: Open takes it from
 * run(), Close hands it back with release(). The connection must therefore outlive an open record
 * set.
 */
#include "app/db/adorecordset.h"

#include <QSqlError>

#include <cmath>

using namespace orv::app;

AdoRecordset::~AdoRecordset() { Close(); }

QueryResult AdoRecordset::Open(AdoConnection &conn, const Sql &q)
{
    // A query still held goes back to its own connection before m_conn and m_query are
    // overwritten.
    Close();
    conn.Errors.clear();
    QSqlQuery *query = conn.run(q);
    if (!query)
        return QueryResult::Error;
    m_conn = &conn;
    m_query = query;
    m_record = query->record();
    m_positions.clear();
    m_onRow = query->next();
    return m_onRow ? QueryResult::Rows : QueryResult::NoRows;
}

void AdoRecordset::Close()
{
    if (m_query && m_conn)
        m_conn->release(m_query);
    m_query = nullptr;
    m_conn = nullptr;
    m_record = QSqlRecord();
    m_positions.clear();
    m_onRow = false;
}

void AdoRecordset::MoveNext()
{
    if (m_query && m_onRow)
        m_onRow = m_query->next();
}

int AdoRecordset::FieldIndex(const QString &name) const
{
    if (m_positions.isEmpty()) {
        // Runs backwards so that the first of equal names wins: with ID, NAME, id, the key "id"
        // ends at 0, not 2.
        for (int i = m_record.count() - 1; i >= 0; --i)
            m_positions.insert(m_record.fieldName(i).toLower(), i);
    }
    return m_positions.value(name.toLower(), -1);
}

QVariant AdoRecordset::Fields(int i) const
{
    if (!m_onRow || i < 0 || i >= m_record.count())
        return {};
    return m_query->value(i);
}

QVariant AdoRecordset::Fields(const QString &name) const
{
    return Fields(m_record.indexOf(name));
}

int AdoRecordset::Int(const QString &name) const
{
    const QVariant v = Fields(name);
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Halves round away from zero (2.5 gives 3, -2.5 gives -3); text that is no number gives 0.
    return ok ? static_cast<int>(std::lround(d)) : 0;
}
