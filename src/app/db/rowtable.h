#pragma once
#include "app/db/adorecordset.h"
#include "app/db/directquery.h"
#include "app/db/schema.h"
#include "app/text/trimspaces.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <type_traits>

namespace orv::app {

// One column of a table and the member of a row type that it holds: the
// typed column (name, kind, width) and how a row gives and takes its value.
template <typename Row>
struct RowColumn {
    Schema::Column column;
    std::function<QVariant(const Row &)> get;
    std::function<void(Row &, const QVariant &)> set;
};

// `member` of Row in `column`. Texts are read back trimmed of blanks (a
// blank stands for an empty text); numbers convert to the member's type.
template <typename Row, typename T>
RowColumn<Row> bind(Schema::Column column, T Row::*member)
{
    return {column, [member](const Row &r) { return QVariant::fromValue(r.*member); },
            [member](Row &r, const QVariant &v) {
                if constexpr (std::is_same_v<T, QString>)
                    r.*member = trimSpaces(v.toString());
                else if constexpr (std::is_floating_point_v<T>)
                    r.*member = static_cast<T>(v.toDouble());
                else
                    r.*member = static_cast<T>(v.toLongLong());
            }};
}

// A table's columns listed once, bound to its row type: the DDL, the
// column list of a read, the INSERT text with its bound values, and the
// read of a row by position all come from this one list, so they cannot
// fall out of step.
template <typename Row>
class RowTable
{
public:
    // `keyName` names the primary key's constraint when one is given.
    RowTable(const char *name, QList<RowColumn<Row>> columns, QStringList key, QStringList indexSql = {},
             const char *keyName = nullptr)
        : m_name(QLatin1String(name)), m_columns(std::move(columns)), m_key(std::move(key)),
          m_indexSql(std::move(indexSql)), m_keyName(keyName)
    {
        for (const RowColumn<Row> &c : m_columns) {
            m_plain.append(c.column);
            m_names << QLatin1String(c.column.name);
        }
        m_insert = Sql::insert(m_name, m_names, {}).text;
    }

    const QString &name() const { return m_name; }
    qsizetype size() const { return m_columns.size(); }
    const QList<Schema::Column> &columns() const { return m_plain; }
    const QStringList &names() const { return m_names; }

    Schema::Table schema() const
    {
        const QByteArray name = m_name.toLatin1();
        return Schema::table(name.constData(), std::span<const Schema::Column>(m_plain.constData(), m_plain.size()),
                             m_key, m_indexSql, m_keyName.isEmpty() ? nullptr : m_keyName.constData());
    }

    // "c1, c2, ..." in the table's order, each after `alias.` when one is given.
    QString select(const QString &alias = {}) const
    {
        if (alias.isEmpty())
            return m_names.join(QStringLiteral(", "));
        QStringList out;
        for (const QString &n : m_names)
            out << alias + QLatin1Char('.') + n;
        return out.join(QStringLiteral(", "));
    }

    // The row's values in the table's order, as a writer stores them (Schema::stored).
    QVariantList values(const Row &row) const
    {
        QVariantList out;
        out.reserve(m_columns.size());
        for (const RowColumn<Row> &c : m_columns)
            out << Schema::stored(c.column, c.get(row));
        return out;
    }

    Sql insert(const Row &row) const { return Sql(m_insert, values(row)); }

    // UPDATE of the row that `where` finds (each column equal to the row's
    // value): every other column, but those in `leave`, set to the row's
    // value. Names compare without regard to case.
    Sql update(const Row &row, const QStringList &where, const QStringList &leave = {}) const
    {
        const QVariantList all = values(row);
        QStringList sets, found;
        QVariantList args, keyArgs;
        for (qsizetype i = 0; i < m_names.size(); ++i) {
            const QString &n = m_names.at(i);
            if (where.contains(n, Qt::CaseInsensitive)) {
                found << n + QStringLiteral(" = ?");
                keyArgs << all.at(i);
            } else if (!leave.contains(n, Qt::CaseInsensitive)) {
                sets << n + QStringLiteral(" = ?");
                args << all.at(i);
            }
        }
        return Sql(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                       .arg(m_name, sets.join(QStringLiteral(", ")), found.join(QStringLiteral(" AND "))),
                   args + keyArgs);
    }

    // Fills `row` from the read's fields `first` .. `first + size() - 1`,
    // which a SELECT of select() gives in this order.
    void read(const AdoRecordset &rs, Row &row, int first = 0) const
    {
        for (qsizetype i = 0; i < m_columns.size(); ++i)
            m_columns.at(i).set(row, rs.Fields(first + int(i)));
    }
    void read(const DirectQuery &q, Row &row, int first = 0) const { read(q, row, first, nullptr); }
    // The same with texts shared through `pool` (a read of many rows whose
    // texts repeat).
    void read(const DirectQuery &q, Row &row, int first, TextPool &pool) const { read(q, row, first, &pool); }

private:
    void read(const DirectQuery &q, Row &row, int first, TextPool *pool) const
    {
        for (qsizetype i = 0; i < m_columns.size(); ++i) {
            const RowColumn<Row> &c = m_columns.at(i);
            const int at = first + int(i);
            switch (c.column.kind) {
            case Schema::Kind::Text:
            case Schema::Kind::Memo: c.set(row, pool ? q.Text(at, *pool) : q.Text(at)); break;
            case Schema::Kind::Small:
            case Schema::Kind::Long: c.set(row, q.Int(at)); break;
            case Schema::Kind::Real:
            case Schema::Kind::Fixed: c.set(row, q.Num(at)); break;
            }
        }
    }

public:
    // The position of a column (without regard to case); -1 when none.
    int position(const QString &column) const
    {
        for (qsizetype i = 0; i < m_names.size(); ++i)
            if (m_names.at(i).compare(column, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }

private:
    QString m_name;
    QList<RowColumn<Row>> m_columns;
    QList<Schema::Column> m_plain;
    QStringList m_names;
    QStringList m_key;
    QStringList m_indexSql;
    QByteArray m_keyName;
    QString m_insert;
};

} // namespace orv::app
