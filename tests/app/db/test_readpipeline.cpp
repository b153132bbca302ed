#include "support/dbtest.h"

#include "app/db/class_adoengine.h"
#include "app/db/directquery.h"
#include "app/db/readpipeline.h"

#include <cfloat>
#include <cstring>

using namespace orv::app;

// Named: the test programs' files share unity batches.
namespace readpipelinetest {

constexpr auto kCreate = "CREATE TABLE t_pipe (k integer NOT NULL, t varchar(40), c char(4), x text, s smallint,"
                         " n integer, b bigint, r double precision, f real, m numeric(12,3), PRIMARY KEY (k))";
constexpr auto kInsert = "INSERT INTO t_pipe (k, t, c, x, s, n, b, r, f, m) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Every kind of value the reads carry: NULLs, empty and blank texts,
// Korean, quotes and a backslash, a character beyond 16 bits, digits in a
// text, each kind of number at its limits, halves that round either way.
const QList<QVariantList> &pipeValueRows()
{
    static const QList<QVariantList> rows{
        {QStringLiteral("가나 다"), QStringLiteral("ab"), QStringLiteral("20260103"), short(3), 7,
         qlonglong(1) << 53, 0.1, 0.25, 12.5},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {QStringLiteral(""), QStringLiteral("  "), QStringLiteral(""), short(-32768), -2147483647 - 1,
         -(qlonglong(1) << 53) - 1, -0.5, -1e-3, -0.125},
        {QStringLiteral(" 12 "), QStringLiteral("가나"), QStringLiteral(" "), short(32767), 2147483647,
         (qlonglong(1) << 53) + 1, 2.5, 3.4e38, 99999.999},
        {QStringLiteral("a'b\"c\\d\td"), QStringLiteral("z"), QStringLiteral("긴 글\n둘째 줄"), short(0), 0,
         qlonglong(-1), 1e300, -0.5, 1.5},
        {QString::fromUtf8("\xF0\x9F\x98\x80 \xEC\xB2\xAD"), QStringLiteral("y"), QStringLiteral("12abc"), short(-1),
         -1, qlonglong(9), double(FLT_MAX), 2.5, -2.5},
        {QStringLiteral("0.5"), QStringLiteral("1"), QStringLiteral("-3"), short(5), 5, qlonglong(5), -1e-7,
         100.0f, 0.0},
    };
    return rows;
}

// One value as DirectQuery reads it.
struct PipeValue {
    QString text;
    bool null = false;
    double number = 0;
    int whole = 0;
    bool hasBytes = false;
    std::string bytes;
};

PipeValue valueOf(const DirectQuery &q, int i)
{
    PipeValue v{q.Text(i), q.IsNull(i), q.Num(i), q.Int(i), false, {}};
    std::string_view bytes;
    v.hasBytes = q.Utf8(i, bytes);
    if (v.hasBytes)
        v.bytes = std::string(bytes);
    return v;
}

// The rows of `q`, `columns` of each.
QList<QList<PipeValue>> rowsOf(DirectQuery &q, int columns)
{
    QList<QList<PipeValue>> rows;
    for (; !q.Eof(); q.MoveNext()) {
        QList<PipeValue> &row = rows.emplace_back();
        for (int i = 0; i < columns; ++i)
            row << valueOf(q, i);
    }
    return rows;
}

void expectSameRows(const QList<QList<PipeValue>> &got, const QList<QList<PipeValue>> &expected)
{
    ASSERT_EQ(got.size(), expected.size());
    for (qsizetype r = 0; r < got.size(); ++r) {
        for (qsizetype i = 0; i < got[r].size(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << i);
            const PipeValue &g = got[r][i], &e = expected[r][i];
            EXPECT_EQ(g.text, e.text);
            EXPECT_EQ(g.text.isNull(), e.text.isNull());
            EXPECT_EQ(g.null, e.null);
            // Bit for bit: NaN too, and the sign of a zero.
            EXPECT_EQ(std::memcmp(&g.number, &e.number, sizeof g.number), 0) << g.number << " " << e.number;
            EXPECT_EQ(g.whole, e.whole);
            EXPECT_EQ(g.hasBytes, e.hasBytes);
            EXPECT_EQ(g.bytes, e.bytes);
        }
    }
}

struct PipeRead {
    Sql sql;
    int columns;
};

// Reads of every column kind read in place, with bound texts (Korean
// among them), whole and real numbers and a NULL, computed columns; one
// that finds no rows.
QList<PipeRead> pipeReads()
{
    return {
        {Sql("SELECT k, t, c, x, s, n, b, r, f FROM t_pipe WHERE k > ? ORDER BY k", {0}), 9},
        {Sql("SELECT t, r, s, k FROM t_pipe WHERE t = ? OR t = ? OR n = ? OR r = ? OR x = ? OR t = ? ORDER BY k",
             {QStringLiteral("가나 다"), QStringLiteral("a'b\"c\\d\td"), qlonglong(2147483647), 1e300,
              QStringLiteral("12abc"), QVariant()}),
         4},
        {Sql("SELECT 'x''?', k, s * 2, r / 2, COALESCE(t, c) FROM t_pipe WHERE k = ? OR s = ? ORDER BY k",
             {3, short(5)}),
         5},
        {Sql("SELECT k FROM t_pipe WHERE k < ?", {0}), 1},
        {Sql("SELECT COUNT(*), MAX(x), SUM(r), MIN(n) FROM t_pipe WHERE k > ?", {0}), 4},
    };
}

// Reads with columns that the driver reads itself (decimals, a truth value).
QList<PipeRead> driverReads()
{
    return {
        {Sql("SELECT m, k, x FROM t_pipe WHERE k >= ? ORDER BY k DESC", {1}), 3},
        {Sql("SELECT SUM(b), AVG(k), k > ? FROM t_pipe GROUP BY k ORDER BY k", {2}), 3},
    };
}

class ReadPipelineTest : public DbTest
{
protected:
    void insertRows()
    {
        exec(Sql(kCreate));
        int k = 0;
        for (const QVariantList &values : pipeValueRows())
            exec(Sql(kInsert, QVariantList{++k} + values));
        if (isPostgres()) {
            // Doubles the server spells out.
            exec(Sql("INSERT INTO t_pipe (k, r, f) VALUES (101, 'NaN', 'Infinity'), (102, '-Infinity', '-0')"));
        }
    }
    // Each read alone, as DirectQuery::Open gives it.
    QList<QList<QList<PipeValue>>> alone(AdoConnection &db, const QList<PipeRead> &list)
    {
        QList<QList<QList<PipeValue>>> out;
        for (const PipeRead &r : list) {
            DirectQuery q(db);
            EXPECT_NE(q.Open(r.sql), QueryResult::Error) << db.Errors.join(QStringLiteral(" | ")).toStdString();
            out << rowsOf(q, r.columns);
        }
        return out;
    }
};

std::vector<Sql> sqlOf(const QList<PipeRead> &list)
{
    std::vector<Sql> out;
    for (const PipeRead &r : list)
        out.push_back(r.sql);
    return out;
}

std::string errorsOf(const AdoConnection &db) { return db.Errors.join(QStringLiteral(" | ")).toStdString(); }

// The connection runs its next statement.
void expectTheConnectionGoesOn(AdoConnection &db)
{
    DirectQuery q(db);
    ASSERT_EQ(q.Open(Sql("SELECT count(*) FROM t_pipe WHERE k > ?", {0})), QueryResult::Rows) << errorsOf(db);
    EXPECT_GE(q.Int(0), pipeValueRows().size());
}

} // namespace readpipelinetest

using namespace readpipelinetest;

// The reads sent together give, value by value, what each read alone
// gives; the second time with the statements already prepared.
TEST_P(ReadPipelineTest, ReadsWhatEachReadAloneReads)
{
    insertRows();
    ASSERT_TRUE(AdoEngine().Open_Db_B());
    AdoConnection &db = AdoEngine().Db;
    const QList<PipeRead> list = pipeReads();
    const auto expected = alone(db, list);
    EXPECT_EQ(expected[0].size(), pipeValueRows().size() + (isPostgres() ? 2 : 0));
    EXPECT_EQ(expected[3].size(), 0);
    ReadPipeline pipeline(db);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        pipeline.start(sqlOf(list));
        EXPECT_EQ(pipeline.sentTogether(), isPostgres());
        for (qsizetype n = 0; n < list.size(); ++n) {
            SCOPED_TRACE(list[n].sql.text.toStdString());
            DirectQuery q(db);
            const QueryResult result = pipeline.open(std::size_t(n), q);
            EXPECT_EQ(result, expected[n].isEmpty() ? QueryResult::NoRows : QueryResult::Rows) << errorsOf(db);
            expectSameRows(rowsOf(q, list[n].columns), expected[n]);
        }
        pipeline.finish();
        expectTheConnectionGoesOn(db);
    }
    // With reads that the driver reads itself among them: the same values
    // still, those reads no longer sent together after.
    const QList<PipeRead> mixed = list + driverReads();
    const auto expectedMixed = alone(db, mixed);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(testing::Message() << "mixed run " << run);
        pipeline.start(sqlOf(mixed));
        EXPECT_EQ(pipeline.sentTogether(), isPostgres() && run == 0);
        for (qsizetype n = 0; n < mixed.size(); ++n) {
            SCOPED_TRACE(mixed[n].sql.text.toStdString());
            DirectQuery q(db);
            pipeline.open(std::size_t(n), q);
            expectSameRows(rowsOf(q, mixed[n].columns), expectedMixed[n]);
        }
        pipeline.finish();
        expectTheConnectionGoesOn(db);
    }
    AdoEngine().Close_Db();
}

// A read refused when it is prepared, or failing as it runs, is the
// connection's error for that read alone, as when it runs alone: the reads
// before and after it give their rows, one passed over is dropped, one
// left at the end is dropped by finish(), and the connection goes on, the
// next reads sent together again.
TEST_P(ReadPipelineTest, AFailedReadFailsAloneAndTheConnectionGoesOn)
{
    insertRows();
    ASSERT_TRUE(AdoEngine().Open_Db_B());
    exec(Sql("INSERT INTO t_pipe (k, b) VALUES (50, -9223372036854775807 - 1)"));
    AdoConnection &db = AdoEngine().Db;
    const PipeRead good = pipeReads().at(0);
    const PipeRead other = pipeReads().at(1);
    const auto expected = alone(db, {good, other});
    const Sql failures[] = {
        Sql("SELECT nothing FROM t_pipe WHERE k > ?", {0}),
        // A number out of range at the row of k = 50, the last.
        Sql("SELECT k, abs(b) FROM t_pipe WHERE k > ? ORDER BY k", {0}),
    };
    ReadPipeline pipeline(db);
    for (const Sql &failing : failures) {
        SCOPED_TRACE(failing.text.toStdString());
        for (int run = 0; run < 2; ++run) {
            pipeline.start({good.sql, failing, other.sql, good.sql, other.sql, good.sql});
            DirectQuery q(db);
            ASSERT_EQ(pipeline.open(0, q), QueryResult::Rows) << errorsOf(db);
            expectSameRows(rowsOf(q, good.columns), expected[0]);
            // SQLite fails at the row, not at the open.
            const QueryResult result = pipeline.open(1, q);
            if (result != QueryResult::Error) {
                while (!q.Eof())
                    q.MoveNext();
            }
            EXPECT_FALSE(db.Errors.isEmpty());
            ASSERT_EQ(pipeline.open(2, q), QueryResult::Rows) << errorsOf(db);
            expectSameRows(rowsOf(q, other.columns), expected[1]);
            // PipeRead 3 passed over.
            ASSERT_EQ(pipeline.open(4, q), QueryResult::Rows) << errorsOf(db);
            expectSameRows(rowsOf(q, other.columns), expected[1]);
            q.Close();
            // PipeRead 5 left unread.
            pipeline.finish();
            expectTheConnectionGoesOn(db);
        }
        pipeline.start({good.sql, other.sql});
        EXPECT_EQ(pipeline.sentTogether(), isPostgres());
        DirectQuery q(db);
        ASSERT_EQ(pipeline.open(1, q), QueryResult::Rows) << errorsOf(db);
        expectSameRows(rowsOf(q, other.columns), expected[1]);
        pipeline.finish();
        expectTheConnectionGoesOn(db);
    }
    AdoEngine().Close_Db();
}

// The server ends the connection: the reads sent together find it gone,
// nothing waits, and the connection connects afresh and reads each of them
// as before; the next time they are sent together again.
TEST_P(ReadPipelineTest, ALostConnectionIsConnectedAfreshAndReadsAsBefore)
{
    if (!isPostgres())
        GTEST_SKIP() << "an embedded database has no server to lose";
    insertRows();
    AdoConnection db;
    ASSERT_TRUE(db.Open(AdoEngine().settings(), 15)) << errorsOf(db);
    const QList<PipeRead> list{pipeReads().at(0), pipeReads().at(1)};
    const auto expected = alone(db, list);
    ReadPipeline pipeline(db);
    pipeline.start(sqlOf(list));
    pipeline.finish();
    EXPECT_GE(dropProgramConnections(), 1);
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        pipeline.start(sqlOf(list));
        if (n == 1) {
            EXPECT_TRUE(pipeline.sentTogether());
        }
        for (qsizetype r = 0; r < list.size(); ++r) {
            DirectQuery q(db);
            ASSERT_EQ(pipeline.open(std::size_t(r), q), QueryResult::Rows) << errorsOf(db);
            expectSameRows(rowsOf(q, list[r].columns), expected[r]);
        }
        pipeline.finish();
    }
    db.Close();
}

ORV_DB_TEST_SUITE(ReadPipelineTest);
