/*
 * Checks that one description of a table, a list of columns tied to the members of a struct,
 * serves to create it, write rows and read them back. Two descriptions are shared by the tests,
 * one mixing the plain column kinds, the other with a fixed-scale number, an empty default and a
 * named key. Each test first runs the description's own createSql, then writes structs with
 * insert() or update(). What comes back is compared as raw recordset fields, as a struct filled by
 * read(), or both, which shows where a value is converted.
 */
#include "support/dbtest.h"

#include "app/db/dbfailures.h"
#include "app/db/rowtable.h"

#include <array>

using namespace orv::app;

namespace {

// One member for each column kind, with three days held in an array. The initialisers matter: a
// test that sets only some members still inserts zeros and empty texts for the rest.
struct Probe {
    QString code;
    short kind = 0;
    int serial = 0;
    double amount = 0;
    QString memo;
    std::array<short, 3> days{};
};

// A member pointer can't name one element of an array, so this column carries its own getter and
// setter instead of using bind(). Both capture `i` by value, since the column outlives this call;
// `i` must stay within 0 to 2.
RowColumn<Probe> day(const char *name, int i)
{
    return {Schema::i16(name), [i](const Probe &p) { return QVariant(p.days[i]); },
            [i](Probe &p, const QVariant &v) { p.days[i] = short(v.toInt()); }};
}

const RowTable<Probe> &probeTable()
{
    // Built on the first call and shared after that. The order of this list sets the positions:
    // code_t is 0, amount_s is 3 and the days are 5 to 7.
    static const RowTable<Probe> t("row_probe",
                                   {bind(Schema::text("code_t", 4), &Probe::code), bind(Schema::i16("kind_i"), &Probe::kind),
                                    bind(Schema::i32("serial_l"), &Probe::serial), bind(Schema::dbl("amount_s"), &Probe::amount),
                                    bind(Schema::memo("memo_t"), &Probe::memo), day("day1_i", 0), day("day2_i", 1),
                                    day("day3_i", 2)},
                                   {QStringLiteral("code_t")});
    return t;
}

// A reference figure and a device's answer: a numeric column, and a text
// kept as it is with the empty text as its default, under a named key.
struct Reading {
    QString key;
    double rate = 0;
    QString answer;
};

const RowTable<Reading> &readingTable()
{
    static const RowTable<Reading> t("reading_probe",
                                     {bind(Schema::text("key_t", 6), &Reading::key),
                                      bind(Schema::fixed("rate_s", 5, 2), &Reading::rate),
                                      bind(Schema::emptyText("answer_t", 12), &Reading::answer)},
                                     {QStringLiteral("key_t")}, {}, "reading_probe_Key");
    return t;
}

} // namespace

using RowTables = DbTest;

// One list gives the table, the insert and the read: a row written comes
// back whole, by name and by position, through either kind of read.
TEST_P(RowTables, WrittenRowReadsBackByNameAndPosition)
{
    const RowTable<Probe> &t = probeTable();
    exec(Sql(t.schema().createSql));
    Probe p;
    // Four characters of two bytes each in code page 949, 8 bytes for a column of 4, so the first
    // two are expected back.
    p.code = QStringLiteral("홍길동전");
    p.kind = -7;
    // Beyond 16 bits, so a column or a read narrowed to a short would show.
    p.serial = 70000;
    // Exact in binary, as are the other fractions used here, so plain equality holds after the
    // round trip.
    p.amount = 1234.5;
    p.memo = QStringLiteral("a\nb");
    // Three different values, so days read into the wrong element would show.
    p.days = {1, 0, 31};
    ASSERT_TRUE(AdoEngine().Execute_B(t.insert(p))) << AdoEngine().Db.Errors.value(0).toStdString();

    const Sql read(QStringLiteral("SELECT %1 FROM row_probe").arg(t.select()));
    Probe back;
    ASSERT_EQ(AdoEngine().Open_Rs_I(read), QueryResult::Rows);
    t.read(AdoEngine().Rs, back);
    EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("code_t")), QStringLiteral("홍길")) << "cut to 4 bytes of code page 949";
    EXPECT_EQ(AdoEngine().Rs.Int(QStringLiteral("serial_l")), 70000);
    EXPECT_EQ(AdoEngine().Rs.Int(QStringLiteral("day3_i")), 31);
    AdoEngine().Close_Rs();
    EXPECT_EQ(back.code, QStringLiteral("홍길"));
    EXPECT_EQ(back.kind, -7);
    EXPECT_EQ(back.serial, 70000);
    EXPECT_EQ(back.amount, 1234.5);
    EXPECT_EQ(back.memo, QStringLiteral("a\nb"));
    EXPECT_EQ(back.days, p.days);

    AdoConnection &db = programDb();
    DirectQuery q(db);
    // The literal 'x' takes position 0, which is why the read below starts at 1; the alias passed
    // to select() must be the one the FROM clause gives.
    ASSERT_EQ(q.Open(Sql(QStringLiteral("SELECT 'x', %1 FROM row_probe r").arg(t.select(QStringLiteral("r"))))),
              QueryResult::Rows);
    Probe direct;
    t.read(q, direct, 1);
    q.Close();
    EXPECT_EQ(direct.code, back.code);
    EXPECT_EQ(direct.days, back.days);
    EXPECT_EQ(direct.amount, back.amount);
    // Names are matched whatever their case and counted from 0: code_t, kind_i, serial_l, amount_s
    // gives 3. An unknown name gives -1.
    EXPECT_EQ(t.position(QStringLiteral("AMOUNT_S")), 3);
    EXPECT_EQ(t.position(QStringLiteral("none")), -1);
}

// An empty text is stored as one blank and read back empty.
TEST_P(RowTables, EmptyTextsRoundTrip)
{
    const RowTable<Probe> &t = probeTable();
    exec(Sql(t.schema().createSql));
    Probe p;
    p.code = QStringLiteral("K1");
    ASSERT_TRUE(AdoEngine().Execute_B(t.insert(p)));
    Probe back;
    // Filled beforehand so that the read has to overwrite the member; an untouched one would
    // otherwise pass as empty.
    back.memo = QStringLiteral("stale");
    ASSERT_EQ(AdoEngine().Open_Rs_I(Sql(QStringLiteral("SELECT %1 FROM row_probe").arg(t.select()))), QueryResult::Rows);
    // The raw field still shows the stored blank; it is read() into the struct that turns it into
    // the empty text.
    EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("memo_t")), QStringLiteral(" "));
    t.read(AdoEngine().Rs, back);
    AdoEngine().Close_Rs();
    EXPECT_EQ(back.memo, QString());
}

// An update finds its row by the `where` columns and leaves the `leave`
// columns and every other row as they were.
TEST_P(RowTables, UpdateWritesEveryColumnButTheLeftOnes)
{
    const RowTable<Probe> &t = probeTable();
    exec(Sql(t.schema().createSql));
    Probe p;
    p.code = QStringLiteral("K1");
    p.kind = 1;
    p.memo = QStringLiteral("kept");
    // Same values under another key, so an update reaching too many rows would change its kind
    // from 1 to 9.
    Probe other = p;
    other.code = QStringLiteral("K2");
    ASSERT_TRUE(AdoEngine().Execute_B(t.insert(p)));
    ASSERT_TRUE(AdoEngine().Execute_B(t.insert(other)));

    p.kind = 9;
    p.amount = 12.5;
    p.memo = QStringLiteral("changed");
    p.days = {4, 5, 6};
    // The key column is named in capitals here too. The memo changed in `p` just above is
    // deliberately left out of the write, and a count of 1 shows that K2 was not touched.
    EXPECT_EQ(programDb().ExecAffected(t.update(p, {QStringLiteral("CODE_T")}, {QStringLiteral("memo_t")})), 1);

    // The order puts K1 first, which the two reads below rely on.
    ASSERT_EQ(AdoEngine().Open_Rs_I(Sql(QStringLiteral("SELECT %1 FROM row_probe ORDER BY code_t").arg(t.select()))),
              QueryResult::Rows);
    Probe back, untouched;
    t.read(AdoEngine().Rs, back);
    AdoEngine().Rs.MoveNext();
    t.read(AdoEngine().Rs, untouched);
    AdoEngine().Close_Rs();
    EXPECT_EQ(back.kind, 9);
    EXPECT_EQ(back.amount, 12.5);
    EXPECT_EQ(back.days, p.days);
    EXPECT_EQ(back.memo, QStringLiteral("kept")) << "a column left alone";
    EXPECT_EQ(untouched.kind, 1) << "another row";
}

// A row naming only its key takes the defaults: 0 and the empty text. A
// written answer keeps its blanks (it is read back by byte position).
TEST_P(RowTables, FixedAndEmptyDefaultColumnsKeepTheirForm)
{
    const RowTable<Reading> &t = readingTable();
    exec(Sql(t.schema().createSql));
    // Written by hand rather than with insert(), so that rate_s and answer_t are filled by the
    // table's own defaults.
    exec(Sql("INSERT INTO reading_probe (key_t) VALUES (?)", {QStringLiteral("A")}));
    Reading r;
    r.key = QStringLiteral("B");
    r.rate = 12.5;
    // Blanks at both ends and inside, so trimming on either the write or the read would show.
    r.answer = QStringLiteral(" 00 OK ");
    ASSERT_TRUE(AdoEngine().Execute_B(t.insert(r))) << AdoEngine().Db.Errors.value(0).toStdString();

    ASSERT_EQ(AdoEngine().Open_Rs_I(Sql("SELECT key_t, rate_s, answer_t FROM reading_probe ORDER BY key_t")),
              QueryResult::Rows);
    EXPECT_EQ(AdoEngine().Rs.Num(QStringLiteral("rate_s")), 0.0);
    EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("answer_t")), QString());
    AdoEngine().Rs.MoveNext();
    EXPECT_EQ(AdoEngine().Rs.Num(QStringLiteral("rate_s")), 12.5);
    EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("answer_t")), QStringLiteral(" 00 OK "));
    AdoEngine().Close_Rs();

    // The same struct again, so its key B is already there and the insert must be refused.
    EXPECT_FALSE(AdoEngine().Execute_B(t.insert(r))) << "the key holds";
    DbFailures::take();
    if (isPostgres()) {
        ASSERT_EQ(AdoEngine().Open_Rs_I(Sql("SELECT conname FROM pg_constraint WHERE contype = 'p'"
                                            " AND conrelid = 'reading_probe'::regclass")),
                  QueryResult::Rows);
        // PostgreSQL folds an unquoted name to lower case, so the key given as reading_probe_Key
        // is listed this way.
        EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("conname")), QStringLiteral("reading_probe_key"));
        AdoEngine().Close_Rs();
    }
}

ORV_DB_TEST_SUITE(RowTables);
