/*
 * Turns values listed row after row into SQL that writes many rows, by one of two ways picked from
 * the connection's backend. On PostgreSQL the values are regrouped into one array literal per
 * column and unnest makes rows of them again, so one statement serves the whole call. Otherwise
 * inserts go out in blocks of rows, while deletes and updates repeat one statement per key. The
 * row writer prefers the native insert and falls back to the insert here. No transaction is begun
 * here: what was written before a failure is the caller's to roll back.
 */
#include "app/db/batchwrites.h"

#include "app/db/directquery.h"

#include <functional>

namespace orv::app {

using Schema::Column;
using Schema::Kind;

namespace {

// Rows of one statement on SQLite at most: more save little and cost a
// long text to prepare.
constexpr qsizetype kRowsPerStatement = 64;

// Every backend other than PostgreSQL takes the SQLite way in the functions below.
bool onPostgres(const AdoConnection &db)
{
    return db.backend() == SqlDialect::Backend::Postgres;
}

QString names(const QList<Column> &columns, const QString &prefix = {})
{
    QStringList out;
    for (const Column &c : columns)
        out << prefix + QLatin1String(c.name);
    return out.join(QStringLiteral(", "));
}

// "(?, ?, ...)" of one row.
QString rowMarks(qsizetype columns) { return QLatin1Char('(') + Sql::marks(columns) + QLatin1Char(')'); }

// Value `v` of a column of `kind` as bound: whole numbers as whole numbers
// (a smallint member would bind as text, which the column turns into the
// same number).
QVariant bound(const QVariant &v, Kind kind)
{
    if ((kind == Kind::Small || kind == Kind::Long) && v.typeId() == QMetaType::Short)
        return QVariant(int(*static_cast<const short *>(v.constData())));
    return v;
}

// Rows of `columns` by statements of many rows: `statement(n)` is the text
// for n rows.
bool inStatements(AdoConnection &db, const QList<Column> &columns, const QVariantList &values,
                  const std::function<QString(qsizetype)> &statement)
{
    // The column list must not be empty, since its size is the divisor; insertRows returns early
    // for that case. Values left over after the last full row are not written.
    const qsizetype perRow = columns.size();
    const qsizetype rows = values.size() / perRow;
    for (qsizetype done = 0; done < rows;) {
        qsizetype n = kRowsPerStatement;
        // Halving from 64 keeps the row counts to powers of two, so at most seven texts exist per
        // table: 100 rows go out as 64, 32 and 4.
        while (n > rows - done)
            n /= 2;
        QVariantList args;
        args.reserve(n * perRow);
        // The index runs over the whole list, so its remainder by the row width is the column:
        // with 3 columns, value 7 belongs to column 1 of row 2.
        for (qsizetype i = done * perRow; i < (done + n) * perRow; ++i)
            args << bound(values.at(i), columns.at(i % perRow).kind);
        if (DirectQuery(db).Exec(Sql(statement(n), std::move(args))) < 0)
            return false;
        done += n;
    }
    return true;
}

// The PostgreSQL type of an array of the column's values.
QLatin1String arrayType(Kind kind)
{
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added kind; the return below only serves a value outside the cases.
    switch (kind) {
    case Kind::Text: return QLatin1String("varchar[]");
    case Kind::Memo: return QLatin1String("text[]");
    case Kind::Small: return QLatin1String("smallint[]");
    case Kind::Long: return QLatin1String("integer[]");
    case Kind::Real: return QLatin1String("double precision[]");
    case Kind::Fixed: return QLatin1String("numeric[]");
    }
    return QLatin1String("text[]");
}

// Writes `n` to `out`, returning the end.
QChar *putNumber(QChar *out, long long n)
{
    char digits[24];
    int k = 0;
    const bool negative = n < 0;
    // Negating in unsigned arithmetic also works for the smallest long long, whose positive
    // counterpart does not fit the signed type.
    unsigned long long u = negative ? 0ULL - (unsigned long long)n : (unsigned long long)n;
    // Digits come out lowest first and are copied back in reverse: -305 is gathered as 5, 0, 3 and
    // written as -305. The do loop makes zero give one digit.
    do {
        digits[k++] = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (negative)
        *out++ = QLatin1Char('-');
    while (k)
        *out++ = QLatin1Char(digits[--k]);
    return out;
}

} // namespace

// Goes column by column through a list stored row by row: for 2 columns the values 1, a, 2, b
// become {1,2} and {"a","b"}. The literals are appended to `out` in column order, which is the
// order unnested() writes its placeholders in. On failure `out` may already hold some columns, so
// it must not be used then.
bool arrayLiterals(AdoConnection &db, qsizetype columns, const QVariantList &values, QVariantList *out)
{
    const qsizetype rows = values.size() / columns;
    for (qsizetype c = 0; c < columns; ++c) {
        // Room for every value: a text quoted with each character escaped,
        // a number in 24 characters, "NULL", and the commas.
        qsizetype room = 2;
        for (qsizetype r = 0; r < rows; ++r) {
            const QVariant &v = values.at(r * columns + c);
            room += 1 + (v.typeId() == QMetaType::QString ? 2 + 2 * static_cast<const QString *>(v.constData())->size()
                                                          : 24);
        }
        QString a(room, Qt::Uninitialized);
        QChar *p = a.data();
        *p++ = QLatin1Char('{');
        for (qsizetype r = 0; r < rows; ++r) {
            if (r > 0)
                *p++ = QLatin1Char(',');
            const QVariant &v = values.at(r * columns + c);
            const int type = v.typeId();
            QString other;
            if (type == QMetaType::QString) {
                const QString &s = *static_cast<const QString *>(v.constData());
                // A null string becomes the bare word NULL and an empty one a pair of quotes, so
                // the two stay different in the table. A text that reads NULL is quoted and
                // remains a text.
                if (s.isNull()) {
                    for (const char ch : {'N', 'U', 'L', 'L'})
                        *p++ = QLatin1Char(ch);
                    continue;
                }
                *p++ = QLatin1Char('"');
                for (const QChar ch : s) {
                    if (ch.unicode() == 0) {
                        db.Errors = QStringList{AdoConnection::nulText()};
                        return false;
                    }
                    // Inside a quoted array element only the quote and the backslash need
                    // escaping; commas and braces are plain characters there.
                    if (ch == QLatin1Char('"') || ch == QLatin1Char('\\'))
                        *p++ = QLatin1Char('\\');
                    *p++ = ch;
                }
                *p++ = QLatin1Char('"');
                continue;
            }
            // Asked before the number types, because a QVariant can carry a type and still be
            // null.
            if (v.isNull())
                other = QStringLiteral("NULL");
            else if (type == QMetaType::Short)
                p = putNumber(p, *static_cast<const short *>(v.constData()));
            else if (type == QMetaType::Int)
                p = putNumber(p, *static_cast<const int *>(v.constData()));
            else
                other = v.toString();
            // Written without quotes or escaping, so this suits numbers; a value whose text holds
            // a comma, brace or quote would break the literal.
            for (const QChar ch : std::as_const(other))
                *p++ = ch;
        }
        *p++ = QLatin1Char('}');
        a.truncate(p - a.constData());
        *out << a;
    }
    return true;
}

namespace {

// "unnest(CAST(? AS varchar[]), ...)" of the columns.
QString unnested(const QList<Column> &columns)
{
    // The casts tell the server each array's element type, which it could not work out from a bare
    // parameter of unnest.
    QStringList casts;
    for (const Column &c : columns)
        casts << QStringLiteral("CAST(? AS %1)").arg(arrayType(c.kind));
    return QStringLiteral("unnest(") + casts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

bool insertRows(AdoConnection &db, const QString &table, const QList<Column> &columns,
                const QVariantList &values)
{
    if (values.isEmpty() || columns.isEmpty())
        return true;
    const QString head = QStringLiteral("INSERT INTO %1 (%2) ").arg(table, names(columns));
    // The text depends on the table and columns but not on the number of rows. SELECT * hands the
    // columns over by position, so the arrays must stand in the order of the names in the head.
    if (onPostgres(db)) {
        QVariantList args;
        return arrayLiterals(db, columns.size(), values, &args)
               && DirectQuery(db).Exec(Sql(head + QStringLiteral("SELECT * FROM ") + unnested(columns), args))
                      >= 0;
    }
    const QString one = rowMarks(columns.size());
    return inStatements(db, columns, values, [&](qsizetype n) {
        QString text = head + QStringLiteral("VALUES ") + one;
        for (qsizetype i = 1; i < n; ++i)
            text += QStringLiteral(", ") + one;
        return text;
    });
}

TableWriter::TableWriter(AdoConnection &db, const QString &table, const QList<Column> &columns)
    : m_db(db), m_table(table), m_columns(columns)
{
}

TableWriter::~TableWriter() = default;

// `fromRow` counts rows, not values: with 3 columns and `fromRow` 2 the first value taken is
// number 6. A start at or past the end is a success that writes nothing.
bool TableWriter::insert(const RowValues &values, qsizetype fromRow)
{
    const qsizetype perRow = m_columns.size();
    if (perRow == 0 || values.size() <= fromRow * perRow)
        return true;
    if (NativeInsert::available(m_db)) {
        // Made at the first insert that has rows and kept, so later calls reuse it.
        if (!m_native) {
            QStringList columns;
            for (const Column &c : m_columns)
                columns << QLatin1String(c.name);
            m_native = std::make_unique<NativeInsert>(m_db, m_table, columns);
        }
        return m_native->insert(values, fromRow);
    }
    // Without the database's handle: the same values through Qt.
    QVariantList plain;
    plain.reserve(values.size() - fromRow * perRow);
    // A null becomes an invalid QVariant, which arrayLiterals writes as NULL.
    for (qsizetype i = fromRow * perRow; i < values.size(); ++i) {
        const RowValues::Value &v = values.at(i);
        switch (v.type) {
        case RowValues::Type::Null: plain << QVariant(); break;
        case RowValues::Type::Whole: plain << QVariant(v.whole); break;
        case RowValues::Type::Real: plain << QVariant(v.real); break;
        case RowValues::Type::Text: plain << QVariant(v.text); break;
        }
    }
    return insertRows(m_db, m_table, m_columns, plain);
}

namespace {

// "t.a = k.a AND ..." of the columns.
QString sameAs(const QList<Column> &columns)
{
    // A plain equals sign is never true for NULL, so a key holding a null matches no row.
    QStringList same;
    for (const Column &c : columns)
        same << QStringLiteral("t.%1 = k.%1").arg(QLatin1String(c.name));
    return same.join(QStringLiteral(" AND "));
}

// Runs `text`, prepared once, for each run of `columns.size()` values of
// `values`; on SQLite, which looks a list of row values up by scanning the
// table.
bool eachRow(AdoConnection &db, const QString &text, const QList<Column> &columns,
             const QVariantList &values)
{
    const qsizetype per = columns.size();
    // One query object serves all the runs, which is what lets the prepared statement be reused; a
    // new one per row would lose that.
    DirectQuery q(db);
    QVariantList args;
    // An incomplete run at the end is ignored. The loop stops at the first failure and leaves the
    // earlier rows changed.
    for (qsizetype i = 0; i + per <= values.size(); i += per) {
        args.clear();
        for (qsizetype c = 0; c < per; ++c)
            args << bound(values.at(i + c), columns.at(c).kind);
        if (q.Exec(Sql(text, args)) < 0)
            return false;
    }
    return true;
}

} // namespace

bool deleteRows(AdoConnection &db, const QString &table, const QList<Column> &key, const QVariantList &keys)
{
    if (keys.isEmpty() || key.isEmpty())
        return true;
    if (onPostgres(db)) {
        QVariantList args;
        // For key columns a and b this gives DELETE FROM T t USING unnest(...) AS k (a, b) WHERE
        // t.a = k.a AND t.b = k.b. The alias list names the unnested columns so that the
        // comparison can refer to them. A key given twice does no harm.
        const QString text = QStringLiteral("DELETE FROM %1 t USING %2 AS k (%3) WHERE %4")
                                 .arg(table, unnested(key), names(key), sameAs(key));
        return arrayLiterals(db, key.size(), keys, &args) && DirectQuery(db).Exec(Sql(text, args)) >= 0;
    }
    QStringList same;
    for (const Column &c : key)
        same << QLatin1String(c.name) + QStringLiteral(" = ?");
    return eachRow(db, QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, same.join(QStringLiteral(" AND "))), key,
                   keys);
}

bool updateRows(AdoConnection &db, const QString &table, const QList<Column> &set, const QList<Column> &key,
                const QVariantList &rows)
{
    if (rows.isEmpty() || set.isEmpty() || key.isEmpty())
        return true;
    // New values first, then the key: this is the order of each row in `rows` and also of the
    // question marks in the SQLite text, SET before WHERE. Changing it in one place would bind
    // values to the wrong columns.
    const QList<Column> columns = set + key;
    const bool postgres = onPostgres(db);
    QStringList sets;
    // The column left of the equals sign stays without the alias t, which PostgreSQL does not
    // accept there. A column must not be in both `set` and `key`, or its name in k would be
    // ambiguous.
    for (const Column &c : set)
        sets << QLatin1String(c.name) + (postgres ? QStringLiteral(" = k.") + QLatin1String(c.name) : QStringLiteral(" = ?"));
    if (postgres) {
        QVariantList args;
        const QString text = QStringLiteral("UPDATE %1 t SET %2 FROM %3 AS k (%4) WHERE %5")
                                 .arg(table, sets.join(QStringLiteral(", ")), unnested(columns), names(columns),
                                      sameAs(key));
        return arrayLiterals(db, columns.size(), rows, &args) && DirectQuery(db).Exec(Sql(text, args)) >= 0;
    }
    QStringList same;
    for (const Column &c : key)
        same << QLatin1String(c.name) + QStringLiteral(" = ?");
    return eachRow(db,
                   QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                       .arg(table, sets.join(QStringLiteral(", ")), same.join(QStringLiteral(" AND "))),
                   columns, rows);
}

} // namespace orv::app
