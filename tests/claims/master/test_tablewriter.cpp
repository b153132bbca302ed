/*
 * Writes the same rows along two paths and checks that the database ends up holding the same
 * thing. One path hands over flat lists of bound QVariants, and the other collects typed values in
 * RowValues for a TableWriter; a further test sets updateRows against one UPDATE statement a key.
 * dump() compares values together with their types, and storage() compares SQLite's storage
 * classes, so a number kept as text shows up. The values carry no column names, so their order has
 * to follow the column lists.
 */
#include "claims/claimstest.h"

#include "app/db/adorecordset.h"
#include "app/db/batchwrites.h"
#include "app/db/nativeinsert.h"
#include "claims/master/asktables.h"

#include <cfloat>
#include <climits>

using namespace orv::claims;
using orv::app::insertRows;
using orv::app::TableWriter;
using orv::app::updateRows;
using orv::app::AdoRecordset;
using orv::app::QueryResult;
using orv::app::RowValues;
using orv::app::Sql;
using orv::app::Schema::Column;

namespace {

// The values of a row of every kind a writer binds: texts (null, empty,
// blank, Korean, quoting and escaping characters, line breaks and a tab, a
// character beyond 16 bits), whole numbers at the ends of their columns,
// real numbers large, small, negative and with a fraction, NULLs.
const QList<QVariantList> &valueRows()
{
    // The five values of a row stand in the order t, m, s, n, r, and the tests put k in front of
    // them. A null QString and an empty one are separate rows, because a writer could easily store
    // both alike.
    static const QList<QVariantList> rows{
        {QString(), QString(), QVariant(), QVariant(), QVariant()},
        {QStringLiteral(""), QStringLiteral(""), short(0), 0, 0.0},
        {QStringLiteral("가나 다"), QStringLiteral("한글 메모\n둘째 줄"), short(SHRT_MIN), INT_MIN, -1e300},
        {QStringLiteral("a\"b\\c,{x}"), QStringLiteral("NULL"), short(SHRT_MAX), INT_MAX, 0.1},
        {QStringLiteral(" 12 "), QStringLiteral(" "), short(-3), -7, double(1.1f)},
        {QStringLiteral("É'ü"), QStringLiteral("{}"), short(3), 42, 123456789.125},
        {QStringLiteral("123"), QStringLiteral("0"), short(1), 1, -0.5},
        {QStringLiteral("-"), QStringLiteral("x"), short(2), 2, 1e-7},
        {QStringLiteral("한"), QStringLiteral("y"), short(9), 99999, double(FLT_MAX)},
        {QStringLiteral("tab\there"), QStringLiteral("cr\r\n\\끝\\"), short(4), 4, 12340.0},
        {QStringLiteral("a😀b"), QStringLiteral("\\N"), short(5), 5, -2.5e-300},
    };
    return rows;
}

// The table's columns after the row number `k`.
const QList<Column> &valueColumns()
{
    // The order is a contract with valueRows(): k first, then its five values. The update test
    // also cuts this list by position, with mid(0, 2) as the key and mid(2) as the columns to set.
    static const QList<Column> columns{orv::app::Schema::i32("k"),   orv::app::Schema::text("t", 40),
                                       orv::app::Schema::memo("m"),  orv::app::Schema::i16("s"),
                                       orv::app::Schema::i32("n"),   orv::app::Schema::dbl("r")};
    return columns;
}

// `v` put into `out` as a record's typed column puts it.
void put(const QVariant &v, RowValues &out)
{
    // A null QString still has the type QString, so it reaches text() and the writer itself has to
    // deal with it. An invalid QVariant is what ends in null(). Short and int share whole(), so
    // the width of the number is not passed on.
    switch (v.typeId()) {
    case QMetaType::QString: out.text(v.toString()); break;
    case QMetaType::Short:
    case QMetaType::Int: out.whole(v.toLongLong()); break;
    case QMetaType::Double: out.real(v.toDouble()); break;
    default: out.null(); break;
    }
}

// The fixture adds the two ways of looking at a table. Both return plain string lists, so a
// mismatch prints the differing row in readable form.
class TableWriterCases : public ClaimsDbTest
{
protected:
    // Each row of `q` as "type:value" of each column, the kind each value is
    // stored as (on SQLite its storage class) among them.
    QStringList dump(const Sql &q)
    {
        QStringList out;
        AdoRecordset rs;
        // A query that fails is recorded as a test failure here. Without that, two failing queries
        // would both give an empty list and compare as equal.
        if (rs.Open(AdoEngine().Db, q) != QueryResult::Rows) {
            ADD_FAILURE() << "no rows: " << q.text.toStdString();
            return out;
        }
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList cols;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QVariant v = rs.Fields(i);
                // The word "null" keeps a NULL apart from an empty text, since toString() gives an
                // empty string for both.
                cols << QString::fromLatin1(v.isNull() ? "null" : v.typeName()) + QLatin1Char(':') + v.toString();
            }
            out << cols.join(QLatin1Char('|'));
        }
        return out;
    }

    // The typeof() of every column of `table`'s rows on SQLite; nothing
    // elsewhere, where the column's type fixes it.
    QStringList storage(const QString &table, const QString &columns)
    {
        // The empty list on PostgreSQL makes both sides of a comparison equal, so the storage
        // checks pass there without testing anything.
        if (isPostgres())
            return {};
        QStringList kinds;
        // The names have to be separated by exactly a comma and one blank; each piece is wrapped
        // in its own typeof().
        for (const QString &c : columns.split(QStringLiteral(", ")))
            kinds << QStringLiteral("typeof(%1)").arg(c);
        // Rowid order is the order of insertion here, so two tables compare row by row only when
        // they were filled in the same order.
        return dump(Sql(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(kinds.join(QStringLiteral(", ")), table)));
    }
};

using TableWriterWritesAsTheBoundValues = TableWriterCases;

// Inserts 100 rows in one call on the old path and in two calls of one writer on the new path,
// then compares values, storage classes and a search by Korean text.
TEST_P(TableWriterWritesAsTheBoundValues, EveryKindOfValueAcrossStatementsAndFromALaterRow)
{
    for (const char *table : {"w_old", "w_new"})
        exec(Sql(QStringLiteral("CREATE TABLE %1 (k integer NOT NULL, t varchar(40), m text, s smallint, n integer,"
                                " r double precision)")
                     .arg(QLatin1String(table))));
    // 100 rows: statements of 64, 32 and 4 rows on SQLite.
    constexpr int kRows = 100;
    // `first` holds rows 0 to 39 and `all` holds rows 0 to 99. The second insert starts at row 40
    // of `all`, so it adds 60 rows; starting anywhere else would repeat or lose values of k.
    constexpr int kFirst = 40;
    QVariantList plain;
    RowValues first, all;
    for (int k = 0; k < kRows; ++k) {
        // The eleven sample rows repeat: k = 40 takes sample 7, and k = 99 takes sample 0 again.
        // Each sample therefore lands at different places within the statements.
        const QVariantList &row = valueRows().at(k % valueRows().size());
        plain << k;
        all.whole(k);
        if (k < kFirst)
            first.whole(k);
        for (const QVariant &v : row) {
            plain << v;
            put(v, all);
            if (k < kFirst)
                put(v, first);
        }
    }
    orv::app::AdoConnection &db = AdoEngine().Db;
    ASSERT_TRUE(insertRows(db, QStringLiteral("w_old"), valueColumns(), plain)) << db.Errors.join(u'\n').toStdString();
    {
        // One writer serves both calls, which also tests that a second insert of another size
        // works after the first.
        TableWriter writer(db, QStringLiteral("w_new"), valueColumns());
        ASSERT_TRUE(writer.insert(first)) << db.Errors.join(u'\n').toStdString();
        ASSERT_TRUE(writer.insert(all, kFirst)) << db.Errors.join(u'\n').toStdString();
    }
    const QStringList old = dump(Sql("SELECT k, t, m, s, n, r FROM w_old ORDER BY k"));
    // The row count is checked first, because two tables that both lost rows could still compare
    // as equal.
    ASSERT_EQ(old.size(), kRows);
    EXPECT_EQ(dump(Sql("SELECT k, t, m, s, n, r FROM w_new ORDER BY k")), old);
    EXPECT_EQ(storage(QStringLiteral("w_new"), QStringLiteral("k, t, m, s, n, r")),
              storage(QStringLiteral("w_old"), QStringLiteral("k, t, m, s, n, r")));
    // The texts as written, not only as read back.
    EXPECT_EQ(dump(Sql("SELECT k FROM w_new WHERE t = ? AND m = ?", {QStringLiteral("가나 다"),
                                                                     QStringLiteral("한글 메모\n둘째 줄")})),
              dump(Sql("SELECT k FROM w_old WHERE t = ? AND m = ?", {QStringLiteral("가나 다"),
                                                                     QStringLiteral("한글 메모\n둘째 줄")})));
}

// A text with U+0000 in the middle has to make the insert fail with the connection's own message
// and leave the table empty, rather than store the text cut off at "a".
TEST_P(TableWriterWritesAsTheBoundValues, ATextHoldingNulIsRefusedAsTheConnectionRefusesIt)
{
    exec(Sql("CREATE TABLE w_new (k integer NOT NULL, t varchar(40), m text, s smallint, n integer, r double precision)"));
    RowValues values;
    for (const QVariant &v : QVariantList{1, QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("m"),
                                          short(1), 1, 1.0})
        put(v, values);
    orv::app::AdoConnection &db = AdoEngine().Db;
    TableWriter writer(db, QStringLiteral("w_new"), valueColumns());
    EXPECT_FALSE(writer.insert(values));
    // value(0) gives an empty string when there are no errors, so a missing message fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(db.Errors.value(0), orv::app::AdoConnection::nulText());
    EXPECT_EQ(rows(Sql("SELECT COUNT(*) FROM w_new")), QStringList{QStringLiteral("0")});
}

// The keys 1, 2, 1 break the primary key within a single insert. Both paths must fail and leave
// the same rows behind, and the connection and the writer must stay usable.
TEST_P(TableWriterWritesAsTheBoundValues, AKeyTakenTwiceFailsAsTheBoundValuesFailAndTheConnectionGoesOn)
{
    for (const char *table : {"w_old", "w_new"})
        exec(Sql(QStringLiteral("CREATE TABLE %1 (k integer NOT NULL, t varchar(40), m text, s smallint, n integer,"
                                " r double precision, PRIMARY KEY (k))")
                     .arg(QLatin1String(table))));
    QVariantList plain;
    RowValues values;
    for (int k : {1, 2, 1})
        for (const QVariant &v : QVariantList{k, QStringLiteral("t"), QStringLiteral("m"), short(1), 1, 1.0}) {
            plain << v;
            put(v, values);
        }
    orv::app::AdoConnection &db = AdoEngine().Db;
    EXPECT_FALSE(insertRows(db, QStringLiteral("w_old"), valueColumns(), plain));
    TableWriter writer(db, QStringLiteral("w_new"), valueColumns());
    EXPECT_FALSE(writer.insert(values));
    EXPECT_FALSE(db.Errors.value(0).isEmpty());
    // The test does not say which rows survive a failed insert, only that both paths agree on it.
    EXPECT_EQ(rows(Sql("SELECT k FROM w_new ORDER BY k")), rows(Sql("SELECT k FROM w_old ORDER BY k")));
    // The row with key 3 goes through the writer that has just failed. Its key is new and the
    // highest, so it has to come last in the ordered list.
    RowValues next;
    for (const QVariant &v : QVariantList{3, QStringLiteral("t"), QStringLiteral("m"), short(1), 1, 1.0})
        put(v, next);
    EXPECT_TRUE(writer.insert(next)) << db.Errors.join(u'\n').toStdString();
    EXPECT_TRUE(rows(Sql("SELECT k FROM w_new ORDER BY k")).endsWith(QStringLiteral("3")));
}

// Statement rows whose values reach the ends of what the columns take:
// texts cut to their widths, blank and empty texts, Korean texts, amounts
// large, negative and with fractions.
Class_W_Rec_Ask_Head head(int myuNo)
{
    Class_W_Rec_Ask_Head h;
    h.YM_T = QStringLiteral("202601");
    h.MasterBun_I = 1;
    h.AskSw_I = short(23 + myuNo % 2);
    // The first head gets the largest int as its number, so the three heads carry INT_MAX, 2 and 3
    // and are read back by number as 2, 3, INT_MAX.
    h.MyuNo_L = myuNo == 1 ? INT_MAX : myuNo;
    h.ChartNo_T = QStringLiteral(" 100 ");
    h.PiName_T = QStringLiteral("홍길동이라는아주긴이름을가진사람입니다");
    // A null text and, on the next line, an empty one: the two paths have to treat each of them
    // alike.
    h.Nm_T = QString();
    h.JuMin_T = QStringLiteral("");
    h.XrayDrName_T = QStringLiteral("a\"b\\c,{x}");
    h.XrayDrMunHer_T = QStringLiteral("   ");
    h.MaChiDrName_T = QStringLiteral(" 김의사");
    // Blanks around a text that fits its width of 20 at two bytes a
    // character, and one a character too long.
    h.JungNo_T = QStringLiteral(" ") + QString(10, u'가') + QStringLiteral("  ");
    h.MaChiDrMunHer_T = QStringLiteral("  ") + QString(11, u'나') + QStringLiteral(" ");
    h.Jong_I = SHRT_MIN;
    h.YouYang_I = SHRT_MAX;
    h.setNeWon_I(3, 9);
    h.setNeWon_I(31, 9);
    h.Price_So_1_S = -1234567.5;
    h.Price_Tot_S = 1e15;
    h.Price_BuDam_S = 0.1;
    h.Price_Excess_S = -0.0001;
    h.SaYouCode_T = QStringLiteral("한글 사유 ") + QString(40, u'가');
    h.StartYMD_T = QStringLiteral("20260103");
    h.AskWeek_I = 2;
    return h;
}

// Builds one line of the statement `h`. The key fields are copied from the head, so the line
// belongs to it, and the row number varies the values between lines.
AskSlipRow slip(const Class_W_Rec_Ask_Head &h, short row)
{
    AskSlipRow s{h.YM_T, h.AskWeek_I, h.MasterBun_I, h.AskSw_I, h.MyuNo_L, row, {}};
    Class_W_Rec_Ask_Myu &m = s.Myu;
    m.Hang_T = row % 3 == 0 ? QStringLiteral("01") : QStringLiteral("03");
    m.Mok_T = QStringLiteral("");
    m.BunChongGu_I = short(-row);
    m.CodeY_T = QStringLiteral("AA15400123456");
    m.I_II_I = 1;
    // Odd rows get a name that grows with the row, up to 4 + 29 = 33 characters at row 29; even
    // rows get one with blanks around it.
    m.Nm_T = row % 2 ? QStringLiteral("주사료 ") + QString(row, u'약') : QStringLiteral(" padded ");
    m.YB_T = QString();
    m.Code_T = QStringLiteral("D%1").arg(row);
    m.DanGa_S = row % 4 == 0 ? -12345.5f : 0.1f * float(row);
    m.JumSu_S = FLT_MAX;
    // One third has no exact binary form, so digits lost on the way to the database would change
    // the value read back.
    m.Dos_S = 1.0f / 3.0f;
    m.DosAsk_S = 0.5f;
    m.Day_S = float(row);
    m.Price_S = -0.0f;
    m.HakInCode_T = QStringLiteral("J,K\"L");
    // Width 10: ASCII that fits with blanks around and one too long; one
    // Korean character and ASCII that fit in bytes and one byte too many.
    static const QString kTenWide[] = {QStringLiteral(" ABCDEFGHIJ "), QStringLiteral("ABCDEFGHIJK"),
                                       QStringLiteral("가ABCDEFGH"), QStringLiteral(" 가ABCDEFGHI")};
    // Row 1 takes the eleven ASCII letters, row 2 the text of 2 + 8 = 10 bytes, row 3 the one of 2
    // + 9 = 11 bytes, and row 4 the padded text at index 0.
    m.SuTakHosNo_T = kTenWide[row % 4];
    m.WonNeSaYou_I = SHRT_MAX;
    m.SlipRows_T = QStringLiteral("1,2,3");
    m.SlipDays_T = QString(600, u'9');
    return s;
}

// Updates w_old with one statement a key and w_new with a single updateRows call, then expects
// equal tables.
TEST_P(TableWriterWritesAsTheBoundValues, RowsUpdatedTogetherAsOneKeyAStatementUpdatesThem)
{
    for (const char *table : {"w_old", "w_new"})
        exec(Sql(QStringLiteral("CREATE TABLE %1 (k integer NOT NULL, t varchar(40), m text, s smallint, n integer,"
                                " r double precision)")
                     .arg(QLatin1String(table))));
    orv::app::AdoConnection &db = AdoEngine().Db;
    QVariantList plain;
    // Streaming a list into a list appends its elements, so each pass adds six flat values: k and
    // the five of the sample row.
    for (int k = 0; k < valueRows().size(); ++k)
        plain << k << valueRows().at(k);
    // Both tables are filled along the same path, so a later difference can only come from the
    // updates.
    ASSERT_TRUE(insertRows(db, QStringLiteral("w_old"), valueColumns(), plain));
    ASSERT_TRUE(insertRows(db, QStringLiteral("w_new"), valueColumns(), plain));
    const QStringList before = dump(Sql("SELECT k, t, m, s, n, r FROM w_new ORDER BY k"));

    // Every other row takes the values of the row after it, found by its
    // number and text (a NULL text finds nothing); one key names no row.
    const QList<Column> set = valueColumns().mid(2);
    const QList<Column> key = valueColumns().mid(0, 2);
    QVariantList changes;
    for (int k = 0; k < valueRows().size(); k += 2) {
        const QVariantList &to = valueRows().at((k + 1) % valueRows().size());
        // Each change lists the new m, s, n, r first and then the key k, t, matching `set`
        // followed by `key`. For k = 2 the values come from sample 3 while the text of the key
        // stays that of sample 2. The last pass, k = 10, wraps round to sample 0 and its NULLs.
        changes << to.mid(1) << k << valueRows().at(k).at(0);
        exec(Sql("UPDATE w_old SET m = ?, s = ?, n = ?, r = ? WHERE k = ? AND t = ?",
                 to.mid(1) + QVariantList{k, valueRows().at(k).at(0)}));
    }
    changes << QStringLiteral("없음") << short(1) << 1 << 1.0 << 999 << QStringLiteral("x");
    ASSERT_TRUE(updateRows(db, QStringLiteral("w_new"), set, key, changes)) << db.Errors.join(u'\n').toStdString();

    const QStringList old = dump(Sql("SELECT k, t, m, s, n, r FROM w_old ORDER BY k"));
    // Shows that the single statements changed something; otherwise two untouched tables would
    // pass as equal.
    ASSERT_NE(old, before);
    EXPECT_EQ(dump(Sql("SELECT k, t, m, s, n, r FROM w_new ORDER BY k")), old);
    EXPECT_EQ(storage(QStringLiteral("w_new"), QStringLiteral("k, t, m, s, n, r")),
              storage(QStringLiteral("w_old"), QStringLiteral("k, t, m, s, n, r")));
    // The change for key 999 must neither reach another row nor be inserted as a new one.
    EXPECT_EQ(rows(Sql("SELECT COUNT(*) FROM w_new WHERE m = ?", {QStringLiteral("없음")})),
              QStringList{QStringLiteral("0")});
}

// Repeats the comparison on the real statement tables. Both paths write to the same two tables, so
// the old result is read and kept before the tables are emptied for the writers.
TEST_P(TableWriterWritesAsTheBoundValues, StatementRowsAsTheTablesValuesWriteThem)
{
    QVariantList oldHeads, oldSlips;
    RowValues heads, slips;
    // Three heads of 30 lines each give the 90 slip rows expected below. Both forms are filled
    // from the same records in the same order.
    for (int myuNo = 1; myuNo <= 3; ++myuNo) {
        const Class_W_Rec_Ask_Head h = head(myuNo);
        oldHeads += askHeadTable().values(h);
        askHeadValues(h, heads);
        for (short row = 1; row <= 30; ++row) {
            const AskSlipRow s = slip(h, row);
            oldSlips += askSlipTable().values(s);
            askSlipValues(s, slips);
        }
    }
    orv::app::AdoConnection &db = AdoEngine().Db;
    // Sorting by number, and for slips also by row, gives a fixed order, because no two lines of a
    // head share a row number.
    const Sql headRows(QStringLiteral("SELECT %1 FROM ask_head ORDER BY myuno_l").arg(askHeadTable().select()));
    const Sql slipRows(QStringLiteral("SELECT %1 FROM ask_slip ORDER BY myuno_l, row_i").arg(askSlipTable().select()));
    ASSERT_TRUE(insertRows(db, askHeadTable(), oldHeads) && insertRows(db, askSlipTable(), oldSlips))
        << db.Errors.join(u'\n').toStdString();
    const QStringList oldHeadRows = dump(headRows);
    const QStringList oldSlipRows = dump(slipRows);
    const QStringList oldStorage =
        storage(QStringLiteral("ask_head"), askHeadTable().select()) + storage(QStringLiteral("ask_slip"), askSlipTable().select());
    ASSERT_EQ(oldHeadRows.size(), 3);
    ASSERT_EQ(oldSlipRows.size(), 90);
    // Without emptying the tables the old rows would still be there, and the comparison would not
    // show what the writers stored.
    exec(Sql("DELETE FROM ask_head"));
    exec(Sql("DELETE FROM ask_slip"));

    TableWriter headWriter(db, askHeadTable());
    TableWriter slipWriter(db, askSlipTable());
    ASSERT_TRUE(headWriter.insert(heads) && slipWriter.insert(slips)) << db.Errors.join(u'\n').toStdString();
    EXPECT_EQ(dump(headRows), oldHeadRows);
    EXPECT_EQ(dump(slipRows), oldSlipRows);
    EXPECT_EQ(storage(QStringLiteral("ask_head"), askHeadTable().select())
                  + storage(QStringLiteral("ask_slip"), askSlipTable().select()),
              oldStorage);
}

} // namespace

ORV_DB_TEST_SUITE(TableWriterWritesAsTheBoundValues);
