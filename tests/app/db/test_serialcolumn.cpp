/*
 * Creates a small table with Schema::ensure, adds rows with and without a number and reads key_l
 * back to compare. The checks go by order and distinctness, not by fixed values, so gaps in the
 * count are allowed. Calling ensure again stands for a new start of the program.
 */
#include "support/dbtest.h"

#include "app/db/directquery.h"
#include "app/db/schema.h"

#include <QSet>

using namespace orv::app;

// A table's serial column: the database numbers each row added, never gives
// a number twice (also after the row holding the highest was deleted, or
// from another connection), and on a table made before the column was it
// adds the column and numbers the rows already there.
namespace {

constexpr Schema::Column kLines[] = {Schema::text("code_t", 10), Schema::i16("row_i"), Schema::i32("key_l")};

// The primary key is row_i, not key_l, which lets a test store a number a second time on purpose.
Schema::Table lines() { return Schema::withSerial(Schema::table("serial_lines", kLines, {QStringLiteral("row_i")}), "key_l"); }

class SerialColumns : public DbTest
{
protected:
    void ensure()
    {
        QString error;
        ASSERT_TRUE(Schema::ensure(AdoEngine(), {lines()}, &error)) << error.toStdString();
    }
    // The number of the row `row`.
    int keyOf(int row)
    {
        DirectQuery q(programDb());
        EXPECT_EQ(q.Open(Sql("SELECT key_l FROM serial_lines WHERE row_i = ?", {row})), QueryResult::Rows);
        // A missing row gives -1, which is below the numbers the tests accept.
        return q.Eof() ? -1 : q.Int(0);
    }
    // Sorted by row_i, so with rows 1 to 4 the number of row 1 comes first. A failed query gives
    // an empty list.
    QList<int> keys()
    {
        QList<int> out;
        DirectQuery q(programDb());
        const QueryResult r = q.Open(Sql("SELECT key_l FROM serial_lines ORDER BY row_i"));
        for (; r == QueryResult::Rows && !q.Eof(); q.MoveNext())
            out << q.Int(0);
        return out;
    }
    // Leaves key_l out, so the number has to come from the database; it also works on a table that
    // has no such column yet.
    void add(int row) { exec(Sql("INSERT INTO serial_lines (code_t, row_i) VALUES ('C', ?)", {row})); }
};

} // namespace

TEST_P(SerialColumns, EveryRowAddedGetsANumberNoRowHadBefore)
{
    ensure();
    add(1);
    exec(Sql("INSERT INTO serial_lines (code_t, row_i, key_l) VALUES ('C', 2, 0)"));
    add(3);
    const int first = keyOf(1), second = keyOf(2), third = keyOf(3);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first) << "a row added with 0 is numbered too";
    EXPECT_GT(third, second);

    // Row 3 holds the highest number. Had the rows 1, 2 and 3, a count taken from the highest one
    // left would give 3 again; the test wants more than 3.
    exec(Sql("DELETE FROM serial_lines WHERE row_i = 3"));
    add(4);
    EXPECT_GT(keyOf(4), third) << "the highest number, its row deleted, is not given again";

    orvtest::execElsewhere(db, {Sql("INSERT INTO serial_lines (code_t, row_i) VALUES ('C', 5)")});
    add(6);
    EXPECT_GT(keyOf(5), keyOf(4)) << "another connection's row continues the same count";
    EXPECT_GT(keyOf(6), keyOf(5));

    exec(Sql("INSERT INTO serial_lines (code_t, row_i, key_l) VALUES ('C', 7, ?)", {keyOf(1)}));
    EXPECT_EQ(keyOf(7), keyOf(1)) << "a row added with its number keeps it";

    ensure();
    add(8);
    // Compared with row 6, because row 7 carries the low number copied from row 1.
    EXPECT_GT(keyOf(8), keyOf(6)) << "the program started again goes on counting";
}

TEST_P(SerialColumns, AnOlderTableGetsTheColumnAndItsRowsTheirNumbers)
{
    // Made by hand without key_l, with the same primary key as lines(), so that ensure finds a
    // table lacking only the serial column.
    exec(Sql("CREATE TABLE serial_lines (code_t varchar(10) NOT NULL DEFAULT ' ', row_i smallint NOT NULL DEFAULT 0,"
             " PRIMARY KEY (row_i))"));
    for (int row = 1; row <= 4; ++row)
        add(row);

    ensure();

    const QList<int> numbered = keys();
    ASSERT_EQ(numbered.size(), 4);
    EXPECT_EQ(QSet<int>(numbered.begin(), numbered.end()).size(), 4) << "each row its own number";
    for (const int key : numbered)
        EXPECT_GT(key, 0);
    add(5);
    // The count must start above the numbers given to the old rows, or a new row would repeat one
    // of them.
    EXPECT_GT(keyOf(5), *std::max_element(numbered.begin(), numbered.end())) << "new rows count on after them";

    ensure();
    // Row 5 was added after the list was taken, so only the first four are compared.
    EXPECT_EQ(keys().mid(0, 4), numbered) << "the next start leaves the numbers as they are";
}

ORV_DB_TEST_SUITE(SerialColumns);
