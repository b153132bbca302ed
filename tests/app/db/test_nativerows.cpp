#include "support/dbtest.h"

#include "app/db/class_adoengine.h"
#include "app/db/directquery.h"
#include "app/db/nativerows.h"

#include <cfloat>
#include <cmath>
#include <cstring>

using namespace orv::app;

namespace {

constexpr auto kNativeCreate = "CREATE TABLE t_native (k integer NOT NULL, t varchar(40), d varchar(8), s smallint,"
                         " n integer, b bigint, r double precision, PRIMARY KEY (k))";
constexpr auto kNativeInsert = "INSERT INTO t_native (k, t, d, s, n, b, r) VALUES (?, ?, ?, ?, ?, ?, ?)";

// Every kind of value a read carries: NULLs, empty and blank texts, Korean,
// quotes, a backslash, a character beyond 16 bits, dates, digits in a
// text, the limits of each kind of number, halves that round either way.
const QList<QVariantList> &nativeValueRows()
{
    static const QList<QVariantList> rows{
        {QStringLiteral("가나 다"), QStringLiteral("20260103"), short(3), 7, qlonglong(1) << 53, 0.1},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {QStringLiteral(""), QStringLiteral(""), short(-32768), -2147483647 - 1, -(qlonglong(1) << 53) - 1, -0.5},
        {QStringLiteral(" "), QStringLiteral("20261231"), short(32767), 2147483647, (qlonglong(1) << 53) + 1, 2.5},
        {QStringLiteral(" 12 "), QStringLiteral(" 2026"), short(0), 0, qlonglong(0), 1e300},
        {QStringLiteral("a'b\"c\\d\td"), QStringLiteral("x"), short(1), 1, qlonglong(-1), -1e-7},
        {QString::fromUtf8("\xF0\x9F\x98\x80 \xEC\xB2\xAD\xEA\xB5\xAC"), QStringLiteral("1.5"), short(-1), -1,
         qlonglong(9), double(FLT_MAX)},
        {QStringLiteral("12abc"), QStringLiteral("-3"), short(2), 3, qlonglong(4), 12340.0},
        {QStringLiteral("0.5"), QStringLiteral("AA"), short(5), 5, qlonglong(5), 100.0000001},
    };
    return rows;
}


// One value as DirectQuery reads it.
struct DirectValue {
    QString text;
    bool null = false;
    double number = 0;
    int whole = 0;
};

// The rows of `q` as DirectQuery reads them, `columns` of each.
QList<QList<DirectValue>> directRows(AdoConnection &db, const Sql &q, int columns)
{
    QList<QList<DirectValue>> rows;
    DirectQuery dq(db);
    EXPECT_NE(dq.Open(q), QueryResult::Error) << db.Errors.join(QStringLiteral(" | ")).toStdString();
    for (; !dq.Eof(); dq.MoveNext()) {
        QList<DirectValue> &row = rows.emplace_back();
        for (int i = 0; i < columns; ++i)
            row << DirectValue{dq.Text(i), dq.IsNull(i), dq.Num(i), dq.Int(i)};
    }
    return rows;
}

// Walks `native` to its end: every column of every row as DirectQuery read
// it (text, its NULL and empty, number, whole number).
void expectDirectQuerysReads(NativeRows &native, const QList<QList<DirectValue>> &expected)
{
    qsizetype rows = 0;
    for (; native.next(); ++rows) {
        if (rows >= expected.size()) {
            ADD_FAILURE() << "goes past row " << rows;
            break;
        }
        for (int i = 0; i < expected[rows].size(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << rows << " column " << i);
            const DirectValue &e = expected[rows][i];
            std::string_view bytes;
            QString text;
            if (native.textAt(i, &bytes)) {
                text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
                EXPECT_FALSE(native.isNull(i));
            } else if (!native.isNull(i)) {
                text = native.otherText(i);
            }
            EXPECT_EQ(native.isNull(i), e.null);
            // A NULL has no text. (DirectQuery's text of a NULL number is
            // "" on SQLite, "0" on PostgreSQL, as Qt's drivers give it.)
            if (!e.null || e.text.isNull()) {
                EXPECT_EQ(text, e.text);
                EXPECT_EQ(text.isNull(), e.text.isNull());
            }
            const double n = native.number(i);
            EXPECT_EQ(std::memcmp(&n, &e.number, sizeof n), 0) << n << " " << e.number;
            EXPECT_EQ(native.whole(i), e.whole);
        }
    }
    EXPECT_EQ(rows, expected.size());
    EXPECT_FALSE(native.failed());
}

} // namespace

class NativeRead : public DbTest
{
protected:
    void insertRows()
    {
        exec(Sql(kNativeCreate));
        int k = 0;
        for (const QVariantList &values : nativeValueRows())
            exec(Sql(kNativeInsert, QVariantList{++k} + values));
    }
};

// The typed values read from the database's handle are the values that
// DirectQuery reads, value by value, with values of each kind bound too.
TEST_P(NativeRead, ReadsWhatDirectQueryReads)
{
    insertRows();
    ASSERT_TRUE(AdoEngine().Open_Db_B());
    Class_AdoEngine &e = AdoEngine();
    const QList<Sql> reads{
        Sql("SELECT k, t, d, s, n, b, r FROM t_native WHERE k > ? ORDER BY k", {0}),
        // Bound texts (Korean among them), whole and real numbers, a NULL.
        Sql("SELECT t, r, s FROM t_native WHERE t = ? OR t = ? OR n = ? OR r = ? OR d = ? OR t = ? ORDER BY k",
            {QStringLiteral("가나 다"), QStringLiteral("a'b\"c\\d\td"), qlonglong(2147483647), 1e300,
             QStringLiteral("20261231"), QVariant()}),
        Sql("SELECT 'x''?', k FROM t_native WHERE k = ?", {3}),
        // A truth value (PostgreSQL's boolean).
        Sql("SELECT k > ?, k FROM t_native ORDER BY k", {4}),
    };
    const int columns[] = {7, 3, 2, 2};
    const qsizetype expectedRows[] = {nativeValueRows().size(), 4, 1, nativeValueRows().size()};
    for (qsizetype r = 0; r < reads.size(); ++r) {
        SCOPED_TRACE(reads[r].text.toStdString());
        // First DirectQuery's rows: a connection carries one read at a time.
        const QList<QList<DirectValue>> expected = directRows(e.Db, reads[r], columns[r]);
        EXPECT_EQ(expected.size(), expectedRows[r]);
        ASSERT_TRUE(NativeRows::available(e.Db, reads[r]));
        NativeRows native(e.Db);
        ASSERT_TRUE(native.open(reads[r])) << e.Db.Errors.join(QStringLiteral(" | ")).toStdString();
        expectDirectQuerysReads(native, expected);
        EXPECT_FALSE(native.next()) << "stays at the end";
    }
    NativeRows none(e.Db);
    ASSERT_TRUE(none.open(Sql("SELECT k FROM t_native WHERE k < ?", {0})));
    EXPECT_FALSE(none.next());
    EXPECT_FALSE(none.failed());
    e.Close_Db();
}

// A failure when the statement is sent, or on the way through its rows
// (a number out of range at the third row written), is the database's text in the
// connection's Errors; a read left before its end drops its rows; the
// connection then runs its next statements.
TEST_P(NativeRead, FailuresAreTheConnectionsErrorsAndTheConnectionGoesOn)
{
    insertRows();
    exec(Sql("UPDATE t_native SET b = -9223372036854775807 - 1 WHERE k = 3"));
    ASSERT_TRUE(AdoEngine().Open_Db_B());
    Class_AdoEngine &e = AdoEngine();
    const auto connectionGoesOn = [&e] {
        DirectQuery dq(e.Db);
        ASSERT_EQ(dq.Open(Sql("SELECT count(*) FROM t_native WHERE k > ?", {0})), QueryResult::Rows)
            << e.Db.Errors.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(dq.Int(0), nativeValueRows().size());
    };
    {
        // Refused when sent, or at the first row where the server answers
        // later.
        NativeRows native(e.Db);
        EXPECT_FALSE(native.open(Sql("SELECT nothing FROM t_native WHERE k > ?", {0})) && native.next());
        EXPECT_TRUE(native.failed());
        EXPECT_FALSE(e.Db.Errors.isEmpty());
        EXPECT_FALSE(native.next());
    }
    connectionGoesOn();
    {
        NativeRows native(e.Db);
        ASSERT_TRUE(native.open(Sql("SELECT k, abs(b) FROM t_native WHERE k > ?", {0})));
        int rows = 0;
        while (native.next())
            ++rows;
        // The rows before the failing one (which comes last on PostgreSQL,
        // where an updated row moves), none after it.
        EXPECT_GE(rows, 2);
        EXPECT_LT(rows, nativeValueRows().size());
        EXPECT_TRUE(native.failed());
        EXPECT_FALSE(e.Db.Errors.isEmpty());
    }
    connectionGoesOn();
    {
        NativeRows native(e.Db);
        ASSERT_TRUE(native.open(Sql("SELECT k FROM t_native WHERE k > ? ORDER BY k", {0})));
        ASSERT_TRUE(native.next());
        EXPECT_EQ(native.whole(0), 1);
    }
    connectionGoesOn();
    e.Close_Db();
}

ORV_DB_TEST_SUITE(NativeRead);
