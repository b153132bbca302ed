/*
 * Runs the same statements through DirectQuery and through AdoRecordset or AdoConnection, and
 * requires equal values, NULLs and row counts. The database tests fill a table, open the program's
 * shared engine, put a DirectQuery on its Db and close the engine at the end; the engine must be
 * open before a statement runs, and one check uses a connection that never was. Reads can go
 * through a TextPool, which hands equal texts out with shared characters, and hasOuterSpace
 * decides from bytes whether a text needs trimming. The last two tests exercise those two helpers
 * on plain bytes, without a database.
 */
#include "support/dbtest.h"

#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/db/directquery.h"
#include "app/db/savepointscope.h"
#include "app/db/sqldialect.h"

#include <cmath>

using namespace orv::app;

using Direct = DbTest;

namespace {
// The primary key gives the failure test its conflict when key 1 is inserted twice; the other
// columns all take NULL.
constexpr auto kCreateValues = "CREATE TABLE t_direct (k integer NOT NULL, t varchar(40), s smallint, n integer,"
                               " r double precision, PRIMARY KEY (k))";
constexpr auto kInsertValues = "INSERT INTO t_direct (k, t, s, n, r) VALUES (?, ?, ?, ?, ?)";
constexpr auto kRowValues = "SELECT t, s, n, r FROM t_direct WHERE k = ?";

// The values a row is written with: every type the program binds, NULLs
// among them.
const QList<QVariantList> &valueRows()
{
    // Values stand in the order t, s, n, r, and the caller puts the key in front. The null text of
    // the second row and the empty text of the third are different values to store, and 2147483647
    // is the largest 32-bit int.
    static const QList<QVariantList> rows{
        {QStringLiteral("가나 다"), short(3), 7, 0.1},
        {QString(), QVariant(), 2147483647, 1.5f},
        {QStringLiteral(""), short(-2), qlonglong(-5), 12340.0},
        {QStringLiteral(" 12 "), QVariant(short(0)), uint(9), QVariant()},
    };
    return rows;
}

// Walks `rs` and `dq`, opened on one statement, row by row: every column
// read by `dq` as a text (alone and through a pool), a number, a whole
// number and a NULL mark as `rs` gives it. The number of rows.
int expectTheRecordSetsReads(AdoRecordset &rs, DirectQuery &dq)
{
    // One pool serves the whole walk, so a text that comes back in a later row is also read from a
    // pool that already holds it.
    TextPool pool;
    int rows = 0;
    // The record set drives the loop and both move in step. A direct query that ends early is
    // caught inside the loop, one with rows left over by the Eof check after it.
    for (; !rs.Eof(); rs.MoveNext(), dq.MoveNext(), ++rows) {
        if (dq.Eof()) {
            ADD_FAILURE() << "ends before row " << rows;
            break;
        }
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const QVariant v = rs.Fields(i);
            bool ok = false;
            // ok turns false for a value that is no number, such as "12abc" or a NULL, and the
            // double is then 0.
            const double d = v.toDouble(&ok);
            EXPECT_EQ(dq.Text(i), v.toString()) << "row " << rows << " column " << i;
            EXPECT_EQ(dq.Text(i, pool), v.toString()) << "row " << rows << " column " << i;
            EXPECT_EQ(dq.Num(i), v.toDouble()) << "row " << rows << " column " << i;
            // Whole numbers are rounded, halves away from zero, not cut: 2.5 must read as 3 and
            // -0.5 as -1. What does not convert reads as 0.
            EXPECT_EQ(dq.Int(i), ok ? int(std::lround(d)) : 0) << "row " << rows << " column " << i;
            EXPECT_EQ(dq.IsNull(i), v.isNull()) << "row " << rows << " column " << i;
        }
    }
    EXPECT_TRUE(dq.Eof());
    return rows;
}
} // namespace

TEST_P(Direct, WritesTheRowsThatTheConnectionWrites)
{
    exec(Sql(kCreateValues));
    ASSERT_TRUE(AdoEngine().Open_Db_B());
    Class_AdoEngine &e = AdoEngine();
    int k = 0;
    for (const QVariantList &values : valueRows()) {
        // Keys go in pairs, 1 and 2 for the first list of values, 3 and 4 for the next: the odd
        // row is written by the connection, the even one by the direct query.
        const int viaQt = ++k;
        const int direct = ++k;
        ASSERT_TRUE(e.Db.Exec(Sql(kInsertValues, QVariantList{viaQt} + values)));
        // Exec returns the number of rows changed, so one insert gives 1; a failure gives -1 and
        // leaves its reason in the connection's Errors.
        EXPECT_EQ(DirectQuery(e.Db).Exec(Sql(kInsertValues, QVariantList{direct} + values)), 1)
            << e.Db.Errors.join(QStringLiteral(" | ")).toStdString();
        // A PostgreSQL column has one fixed type. The embedded database can keep values of
        // different types in one column, so typeof is read as well: a value bound as the wrong
        // type shows even where it reads alike.
        const QString rowOf = isPostgres() ? QStringLiteral("SELECT t, s, n, r FROM t_direct WHERE k = ?")
                                           : QStringLiteral("SELECT t, s, n, r, typeof(t), typeof(s), typeof(n),"
                                                            " typeof(r) FROM t_direct WHERE k = ?");
        AdoRecordset a;
        AdoRecordset b;
        ASSERT_EQ(a.Open(e.Db, Sql(rowOf, {viaQt})), orv::app::QueryResult::Rows);
        ASSERT_EQ(b.Open(e.Db, Sql(rowOf, {direct})), orv::app::QueryResult::Rows);
        for (int i = 0; i < a.FieldCount(); ++i) {
            EXPECT_EQ(a.Fields(i), b.Fields(i)) << "row " << viaQt << " column " << i;
            // Compared on its own because a null QString equals an empty one, so the check above
            // could pass with NULL on one side and an empty text on the other.
            EXPECT_EQ(a.Fields(i).isNull(), b.Fields(i).isNull()) << "row " << viaQt << " column " << i;
        }
    }
    e.Close_Db();
}

TEST_P(Direct, ReadsWhatTheRecordSetReads)
{
    exec(Sql(kCreateValues));
    // The texts try the number reads: "12abc" only starts like a number, " 3.5 " is one with
    // blanks around it, and the Korean text is none.
    exec(Sql(kInsertValues, {1, QStringLiteral("12abc"), 4, 9, 2.5}));
    exec(Sql(kInsertValues, {2, QStringLiteral(" 3.5 "), QVariant(), -9, -0.5}));
    exec(Sql(kInsertValues, {3, QStringLiteral("한글"), 0, 0, 1e-7}));
    exec(Sql(kInsertValues, {4, QVariant(), 1, 2147483647, QVariant()}));
    ASSERT_TRUE(AdoEngine().Open_Db_B());
    Class_AdoEngine &e = AdoEngine();
    const Sql all("SELECT k, t, s, n, r FROM t_direct WHERE k > ? ORDER BY k", {0});
    AdoRecordset rs;
    DirectQuery dq(e.Db);
    ASSERT_EQ(rs.Open(e.Db, all), orv::app::QueryResult::Rows);
    ASSERT_EQ(dq.Open(all), orv::app::QueryResult::Rows);
    EXPECT_EQ(expectTheRecordSetsReads(rs, dq), 4);
    rs.Close();
    dq.Close();
    // The same object is opened again after Close. Without rows it stands at its end at once, and
    // a column read there gives an empty text.
    EXPECT_EQ(dq.Open(Sql(kRowValues, {99})), orv::app::QueryResult::NoRows) << "no rows";
    EXPECT_TRUE(dq.Eof());
    EXPECT_EQ(dq.Text(0), QString());
    e.Close_Db();
}

// A pool gives each column the text read, when it repeats the column's
// last one, goes back to an earlier one, is a part of the last one or
// another column's; two reads through one pool, their columns swapped;
// equal texts share their characters.
TEST_P(Direct, APoolGivesTheTextsRead)
{
    exec(Sql("CREATE TABLE t_pool (k integer NOT NULL, a varchar(10), b varchar(10), PRIMARY KEY (k))"));
    // Rows 0 and 1 repeat both columns; in row 2 "ab" is the start of the column's last text while
    // "abc" moves to the other column; row 3 goes back to "abc" in the first.
    const QList<std::pair<QVariant, QVariant>> rows{
        {QStringLiteral("abc"), QStringLiteral("x")}, {QStringLiteral("abc"), QStringLiteral("x")},
        {QStringLiteral("ab"), QStringLiteral("abc")}, {QStringLiteral("abc"), QStringLiteral("abcd")},
        {QStringLiteral("가"), QStringLiteral("가")},    {QStringLiteral(""), QVariant()},
        {QStringLiteral("x"), QStringLiteral("")},     {QStringLiteral("ab"), QStringLiteral("ab")},
    };
    for (int k = 0; k < rows.size(); ++k)
        exec(Sql("INSERT INTO t_pool (k, a, b) VALUES (?, ?, ?)", {k, rows[k].first, rows[k].second}));
    ASSERT_TRUE(AdoEngine().Open_Db_B());
    Class_AdoEngine &e = AdoEngine();
    TextPool pool;
    // Maps each text to the address of its characters. The key shares those characters and keeps
    // them alive, so an address cannot be freed and reused by another text while the map lasts.
    QHash<QString, const QChar *> shared;
    for (const char *read : {"SELECT a, b FROM t_pool ORDER BY k", "SELECT b, a FROM t_pool ORDER BY k"}) {
        SCOPED_TRACE(read);
        DirectQuery dq(e.Db);
        ASSERT_EQ(dq.Open(Sql(read)), orv::app::QueryResult::Rows);
        int row = 0;
        for (; !dq.Eof(); dq.MoveNext(), ++row) {
            for (int i = 0; i < 2; ++i) {
                const QString text = dq.Text(i, pool);
                EXPECT_EQ(text, dq.Text(i)) << "row " << row << " column " << i;
                if (!text.isEmpty()) {
                    // The first time a text is met, the default is its own address and the check
                    // passes. From then on, "abc" in row 2's second column must have the address
                    // it had in row 0's first. Empty texts are not held to this.
                    EXPECT_EQ(shared.value(text, text.constData()), text.constData()) << "row " << row;
                }
                shared.insert(text, text.constData());
            }
        }
        EXPECT_EQ(row, rows.size());
    }
    e.Close_Db();
}

// A text read by its bytes, untrimmed when its ends hold no blank, is the
// text read and trimmed: every kind of blank at either end, Korean, empty,
// NULL and numbers (which give no bytes).
TEST_P(Direct, TextsByTheirBytesAreTheTextsRead)
{
    exec(Sql("CREATE TABLE t_bytes (k integer NOT NULL, t varchar(20), n integer, PRIMARY KEY (k))"));
    // The first text is null and is stored as NULL, the second is empty. U+3000, U+00A0 and U+2003
    // are blanks that trimmed() removes; U+200B is not one, so it stays. U+1D11E takes four bytes
    // in UTF-8 and two QChars. The last text repeats an earlier one.
    const QStringList texts{QString(), QStringLiteral(""), QStringLiteral(" "), QStringLiteral("가나다"),
                            QStringLiteral(" 가 "), QStringLiteral("가\u3000"), QStringLiteral("\u3000가"),
                            QStringLiteral("a\tb"), QStringLiteral("\tx"), QStringLiteral("x\n"),
                            QStringLiteral("\u00a0x"), QStringLiteral("x\u2003"), QStringLiteral("12"),
                            QStringLiteral("\U0001D11E"), QStringLiteral("가\U0001D11E"), QStringLiteral("x\u200b"),
                            QStringLiteral("가나다")};
    for (int k = 0; k < texts.size(); ++k)
        exec(Sql("INSERT INTO t_bytes (k, t, n) VALUES (?, ?, ?)", {k, texts.at(k), k}));
    ASSERT_TRUE(AdoEngine().Open_Db_B());
    TextPool pool;
    // The second pass reads the same rows with the pool already filled by the first, so texts
    // found again are checked as well as texts newly added.
    for (int pass = 0; pass < 2; ++pass) {
        DirectQuery dq(AdoEngine().Db);
        ASSERT_EQ(dq.Open(Sql("SELECT t, n FROM t_bytes ORDER BY k")), orv::app::QueryResult::Rows);
        int k = 0;
        for (; !dq.Eof(); dq.MoveNext(), ++k) {
            SCOPED_TRACE(k);
            const QString read = dq.Text(0);
            std::string_view bytes;
            const bool inBytes = dq.Utf8(0, bytes);
            // Only a NULL gives no bytes here; the empty text does, as a view of length 0.
            EXPECT_EQ(inBytes, !texts.at(k).isNull());
            QString taken;
            if (inBytes) {
                EXPECT_EQ(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())), read);
                EXPECT_EQ(hasOuterSpace(bytes), read.trimmed() != read);
                // Only a text without outer blanks may come straight from its bytes. " 가 " is read
                // through the pool as it stands and trimmed afterwards, while "가나다" is taken by
                // textRef as it is.
                taken = hasOuterSpace(bytes) ? dq.Text(0, pool).trimmed() : pool.textRef(0, bytes);
            } else {
                taken = dq.Text(0, pool).trimmed();
            }
            EXPECT_EQ(taken, read.trimmed());
            EXPECT_EQ(taken, texts.at(k).trimmed());
            EXPECT_FALSE(dq.Utf8(1, bytes)) << "a number";
        }
        EXPECT_EQ(k, texts.size());
    }
    AdoEngine().Close_Db();
}

TEST_P(Direct, FailuresAreTheConnectionsErrorsAndTheStatementRunsAgain)
{
    exec(Sql(kCreateValues));
    // Never opened, so the error must land on this connection, the one the query was built on.
    AdoConnection closed;
    DirectQuery unconnected(closed);
    EXPECT_EQ(unconnected.Open(Sql(kRowValues, {1})), orv::app::QueryResult::Error) << "not connected";
    EXPECT_FALSE(closed.Errors.isEmpty());

    Class_AdoEngine &e = AdoEngine();
    DirectQuery dq(e.Db);
    ASSERT_TRUE(e.Open_Db_B());
    TransactionScope tx(e.Db);
    ASSERT_EQ(dq.Exec(Sql(kInsertValues, {1, QStringLiteral("a"), 1, 1, 1.0})), 1);
    {
        // After an error PostgreSQL refuses every statement of the transaction until it goes back
        // to a savepoint. The expected failure therefore gets a scope of its own, and the insert
        // after it can run in the same transaction.
        SavepointScope step(e.Db, "direct_probe");
        EXPECT_EQ(dq.Exec(Sql(kInsertValues, {1, QStringLiteral("b"), 1, 1, 1.0})), -1);
        ASSERT_FALSE(e.Db.Errors.isEmpty());
        EXPECT_TRUE(SqlDialect::isKeyConflict(e.Db.backend(), e.Db.FirstErrorNumber()))
            << e.Db.FirstErrorNumber().toStdString();
    }
    EXPECT_EQ(dq.Exec(Sql(kInsertValues, {2, QStringLiteral("b"), 1, 1, 1.0})), 1) << "the same statement again";
    // No savepoint stands around this failure, yet the transaction has to go on: the update below
    // still runs in it. The literal keeps its inner NUL, so the bound text is three characters
    // long.
    EXPECT_EQ(dq.Exec(Sql(kInsertValues, {3, QStringLiteral("a\u0000b"), 1, 1, 1.0})), -1);
    EXPECT_EQ(e.Db.Errors.value(0), AdoConnection::nulText());
    {
        SavepointScope step(e.Db, "direct_probe");
        EXPECT_EQ(dq.Open(Sql("SELEC t FROM t_direct WHERE k = ?", {1})), orv::app::QueryResult::Error);
        EXPECT_FALSE(e.Db.Errors.isEmpty());
    }
    // Keys 1 and 2 are stored and key 3 was refused, so two rows match; the parameters set n to 5
    // where k is at least 1.
    EXPECT_EQ(dq.Exec(Sql("UPDATE t_direct SET n = ? WHERE k >= ?", {5, 1})), 2) << "rows changed";
    ASSERT_TRUE(tx.commit());
    e.Close_Db();
}

TEST_P(Direct, SameStatementNestedAndWritesWhileReading)
{
    exec(Sql(kCreateValues));
    for (int k = 1; k <= 3; ++k)
        exec(Sql(kInsertValues, {k, QStringLiteral("v%1").arg(k), k, 0, 0.0}));
    Class_AdoEngine &e = AdoEngine();
    ASSERT_TRUE(e.Open_Db_B());
    // Both queries use this very text on one connection, so opening the inner one with another
    // floor must not move or end the outer one.
    const char *const byFloor = "SELECT k, t FROM t_direct WHERE k >= ? ORDER BY k";
    DirectQuery outer(e.Db);
    ASSERT_EQ(outer.Open(Sql(byFloor, {1})), orv::app::QueryResult::Rows);
    QStringList seen;
    for (; !outer.Eof(); outer.MoveNext()) {
        DirectQuery inner(e.Db);
        // The floor is the outer row's key, so the inner query's first row is the outer's current
        // row: at key 2 it starts with v2, which gives "v2>v2".
        ASSERT_EQ(inner.Open(Sql(byFloor, {outer.Int(0)})), orv::app::QueryResult::Rows);
        seen << outer.Text(1) + QLatin1Char('>') + inner.Text(1);
        // Changes only n, which the running read neither selects nor sorts by, so the rows still
        // to come stay the same.
        ASSERT_EQ(DirectQuery(e.Db).Exec(Sql("UPDATE t_direct SET n = ? WHERE k = ?", {1, outer.Int(0)})), 1);
    }
    EXPECT_EQ(seen, (QStringList{"v1>v1", "v2>v2", "v3>v3"}));
    outer.Close();
    AdoRecordset rs;
    // Every row started with n at 0, so a count of 3 shows that each update made during the read
    // took effect.
    ASSERT_EQ(rs.Open(e.Db, Sql("SELECT COUNT(*) FROM t_direct WHERE n = ?", {1})), orv::app::QueryResult::Rows);
    EXPECT_EQ(rs.Fields(0).toInt(), 3);
    rs.Close();
    e.Close_Db();
}

// Every kind of column a statement gives (texts of fixed and free length,
// whole numbers of each size, single and double floats, decimals, counts,
// sums and computed values), NULLs among them: read as the record set reads.
TEST_P(Direct, ReadsEveryKindOfColumnAsTheRecordSetReads)
{
    exec(Sql("CREATE TABLE t_kinds (k integer NOT NULL, c char(4), x text, b bigint, f real, m numeric(12,3),"
             " PRIMARY KEY (k))"));
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; it turns into
    // ...992 when converted, and both readers must agree on that. PostgreSQL pads the char(4)
    // texts with blanks, which does no harm since the expected text comes from the record set.
    const QList<QVariantList> rows{
        {1, QStringLiteral("ab"), QStringLiteral("한글 텍스트"), qlonglong(9007199254740993LL), 0.25, 12.5},
        {2, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {3, QStringLiteral("  "), QStringLiteral(" 42 "), qlonglong(-3), -1e-3, -0.125},
        {4, QStringLiteral("가나"), QStringLiteral(""), qlonglong(0), 3e20, 99999.999},
        {5, QStringLiteral(" "), QStringLiteral("긴 글\n둘째 줄 \"q\" {a,b}"), qlonglong(-9007199254740993LL), 3.4e38, 0.0},
        // whole numbers at the edge of a double's exact ones and past a 32-bit int
        {6, QStringLiteral("z"), QStringLiteral("7"), qlonglong(9007199254740992LL), 2.5, -2.5},
        {7, QStringLiteral("y"), QStringLiteral("-8"), qlonglong(-4294967297LL), -0.5, 1.5},
    };
    for (const QVariantList &r : rows)
        exec(Sql("INSERT INTO t_kinds (k, c, x, b, f, m) VALUES (?, ?, ?, ?, ?, ?)", r));
    ASSERT_TRUE(AdoEngine().Open_Db_B());
    Class_AdoEngine &e = AdoEngine();
    // The third walks the rows backwards with the columns in another order:
    // the empty text and the NULLs stand on other rows and columns.
    for (const char *read : {"SELECT k, c, x, b, f, m, k * 2.5 FROM t_kinds WHERE k > ? ORDER BY k",
                             "SELECT COUNT(*), SUM(b), MAX(x), SUM(f), AVG(k) FROM t_kinds WHERE k > ?",
                             "SELECT x, m, c, b, k, f FROM t_kinds WHERE k > ? ORDER BY k DESC"}) {
        SCOPED_TRACE(read);
        const Sql all(read, {0});
        AdoRecordset rs;
        DirectQuery dq(e.Db);
        ASSERT_EQ(rs.Open(e.Db, all), orv::app::QueryResult::Rows);
        ASSERT_EQ(dq.Open(all), orv::app::QueryResult::Rows);
        // The statement with the sums gives one row and the other two give seven, so only a lower
        // bound fits all three; the helper checks that both readers end together.
        EXPECT_GE(expectTheRecordSetsReads(rs, dq), 1);
    }
    e.Close_Db();
}

ORV_DB_TEST_SUITE(Direct);

namespace {

// Malformed bytes at an end send the text the way that trims it; in the
// middle they change nothing.
TEST(OuterSpace, BlanksAndMalformedEnds)
{
    // The Korean syllable ea b0 80 and the wide blank e3 80 80 end in the same byte, so the last
    // byte alone cannot decide. A stray 80 at the start or a cut-off ea b0 at the end counts as
    // outer space. 0b, the vertical tab, is a blank, and 1f is not.
    const struct {
        std::string_view bytes;
        bool outer;
    } cases[] = {
        {"", false},          {"a", false},         {" a", true},          {"a ", true},
        {"\xea\xb0\x80", false}, {"\xe3\x80\x80x", true}, {"x\xe3\x80\x80", true}, {"\xc2\xa0", true},
        {"\x80x", true},      {"x\xea\xb0", true},  {"x\xff", true},       {"a\xffz", false},
        {"\xf0\x9d\x84\x9e", false}, {"x\x0b", true}, {"x\x1f", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hasOuterSpace(c.bytes), c.outer) << c.bytes;
}

// A pool of thousands of texts, grown many times over, gives every text
// back equal and shared, through columns or not, and starts anew when
// cleared.
TEST(TextPoolTable, ThousandsOfTextsStayEqualAndShared)
{
    TextPool pool;
    std::vector<std::string> bytes;
    for (int i = 0; i < 5000; ++i)
        bytes.push_back(i % 3 == 0 ? std::to_string(i) : (i % 3 == 1 ? "가" + std::to_string(i) : std::string(std::size_t(i % 40), 'x') + std::to_string(i)));
    bytes.push_back(std::string());
    // The second round starts from the cleared pool and must give the right texts again, with
    // nothing left over from the first.
    for (int round = 0; round < 2; ++round) {
        std::vector<const QChar *> first;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Odd texts go in by their bytes alone, even ones through one of seven columns.
            const QString t = i % 2 ? pool.text(bytes[i]) : pool.text(int(i % 7), bytes[i]);
            ASSERT_EQ(t, QString::fromStdString(bytes[i])) << i;
            first.push_back(t.constData());
        }
        // Runs only once every text is in, so an address noted early must have outlived all the
        // growth since. The columns are now counted by five instead of seven, so text 8, added
        // through column 1, is asked for through column 3.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            EXPECT_EQ(pool.text(bytes[i]).constData(), first[i]) << i;
            EXPECT_EQ(pool.textRef(int(i % 5), bytes[i]).constData(), first[i]) << i;
        }
        pool.clear();
    }
}

} // namespace
