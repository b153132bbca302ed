/*
 * Keeps named sets of order lines: a head row in `AddRt_Head` and numbered lines in `AddRt_Slip`,
 * tied together by the three-part BundleKey. bundleKey brings typed texts into the form the other
 * functions expect, and keyValues turns that into the arguments of every keyed statement. Saving
 * and deleting touch both tables inside one transaction, so a head and its lines change together.
 * Lines travel as OrderLine, which lets them go to and from the same grids as a visit's additional
 * orders, and failures are worded by refusedWithDbError.
 */
#include "treatment/orders/orderbundles.h"

#include "app/db/writebatch.h"
#include "app/text/hangultext.h"

using namespace orv::app;

namespace orv::treatment {

namespace {

using namespace Schema;

// The three placeholders must stay in the order of keyValues: group, seq, code. The text has no
// WHERE of its own; each user puts one before it.
constexpr auto kBundleKey = "ltitlecode_t = ? AND stitlecode_t = ? AND rtcode_t = ?";

// Makes the three key columns for any row type that holds a BundleKey; `key` says which member
// that is, so heads and lines share one definition. The setter trims, which turns the single blank
// stored for an empty part back into an empty text. Without that, a key read from the table would
// differ from the one bundleKey makes.
template <typename Row>
QList<RowColumn<Row>> keyColumns(BundleKey Row::*key)
{
    auto member = [key](QString BundleKey::*part) {
        return [key, part](const Row &r) { return QVariant((r.*key).*part); };
    };
    auto setter = [key](QString BundleKey::*part) {
        return [key, part](Row &r, const QVariant &v) { (r.*key).*part = trimSpaces(v.toString()); };
    };
    return {{text("ltitlecode_t", 5), member(&BundleKey::group), setter(&BundleKey::group)},
            {text("stitlecode_t", 5), member(&BundleKey::seq), setter(&BundleKey::seq)},
            {text("rtcode_t", 10), member(&BundleKey::code), setter(&BundleKey::code)}};
}

// Routes a column to a member of the nested `line`, with `inner` copied into the lambdas because
// the table outlives this call.
template <typename T>
RowColumn<BundleLineRow> bundleLineColumn(Column c, T OrderLine::*member)
{
    const RowColumn<OrderLine> inner = bind(c, member);
    return {c, [inner](const BundleLineRow &r) { return inner.get(r.line); },
            [inner](BundleLineRow &r, const QVariant &v) { inner.set(r.line, v); }};
}

// The key as the writer stores it (an empty text as one blank).
QVariantList keyValues(const BundleKey &k)
{
    // The types and widths repeat those in keyColumns; if they differed, a WHERE could miss rows
    // the insert had written.
    return {stored(text("ltitlecode_t", 5), k.group), stored(text("stitlecode_t", 5), k.seq),
            stored(text("rtcode_t", 10), k.code)};
}

// Serves both tables: the row type comes from `t`, whose column list builds the SELECT and whose
// read() fills the row from it. `tail` must start with a blank, and an empty list means no rows,
// not a failure.
template <typename Row>
std::optional<QList<Row>> readBundleRows(AdoConnection &db, const RowTable<Row> &t, const Sql &tail)
{
    DirectQuery q(db);
    if (q.Open(Sql(QStringLiteral("SELECT %1 FROM %2").arg(t.select(), t.name()) + tail.text, tail.args)) ==
        QueryResult::Error)
        return std::nullopt;
    QList<Row> out;
    for (; !q.Eof(); q.MoveNext()) {
        Row r;
        t.read(q, r);
        out << r;
    }
    return out;
}

} // namespace

// Trims, cuts to the column widths and trims again, because the cut can leave a blank at the end:
// "ABCD EF" cut to 5 is "ABCD " and ends as "ABCD". Keys built elsewhere should pass through here,
// so that they compare equal to keys read back.
BundleKey bundleKey(const QString &group, const QString &seq, const QString &code)
{
    auto cut = [](const QString &t, int bytes) {
        return trimSpaces(Class_W_SubFunction::StringOverCheck(t.trimmed(), bytes));
    };
    return {cut(group, 5), cut(seq, 5), cut(code, 10)};
}

// The key columns come first and the name last; saveOrderBundle takes names and values from this
// one table, so the two lists stay in step.
const RowTable<BundleHead> &bundleHeadTable()
{
    static const RowTable<BundleHead> t(
        "AddRt_Head", keyColumns<BundleHead>(&BundleHead::key) << bind(text("titlenm_t", 100), &BundleHead::name),
        {QStringLiteral("ltitlecode_t"), QStringLiteral("stitlecode_t"), QStringLiteral("rtcode_t")});
    return t;
}

// `row_i` joins the key because a bundle has many lines. There are no doctor or nurse columns, so
// those two fields are lost on saving and come back empty.
const RowTable<BundleLineRow> &bundleLineTable()
{
    static const RowTable<BundleLineRow> t(
        "AddRt_Slip",
        keyColumns<BundleLineRow>(&BundleLineRow::key)
            << QList<RowColumn<BundleLineRow>>{
                   bind(i16("row_i"), &BundleLineRow::row), bundleLineColumn(text("code_t", 10), &OrderLine::code),
                   bundleLineColumn(text("nm_t", 60), &OrderLine::nm), bundleLineColumn(dbl("dos_s"), &OrderLine::dos),
                   bind(dbl("hec_s"), &BundleLineRow::hec), bind(text("yb_t", 10), &BundleLineRow::yb),
                   bundleLineColumn(text("ybname_t", 50), &OrderLine::ybName),
                   bind(text("addname_t", 50), &BundleLineRow::addName)},
        {QStringLiteral("ltitlecode_t"), QStringLiteral("stitlecode_t"), QStringLiteral("rtcode_t"),
         QStringLiteral("row_i")});
    return t;
}

std::optional<QList<BundleHead>> readBundleHeads(AdoConnection &db)
{
    return readBundleRows(db, bundleHeadTable(), Sql(" ORDER BY ltitlecode_t, stitlecode_t, rtcode_t"));
}

// An unknown key gives an empty list, the same as a bundle without lines; nullopt is kept for a
// failed read.
std::optional<QList<OrderLine>> readBundleLines(const BundleKey &key, AdoConnection &db)
{
    const std::optional<QList<BundleLineRow>> rows = readBundleRows(
        db, bundleLineTable(),
        Sql(QStringLiteral(" WHERE ") + QLatin1String(kBundleKey) + QStringLiteral(" ORDER BY row_i"), keyValues(key)));
    if (!rows)
        return std::nullopt;
    QList<OrderLine> out;
    for (const BundleLineRow &r : *rows)
        out << r.line;
    return out;
}

// Writes the head, removes the old lines and inserts the new ones. The lines must be deleted
// first, since the numbering starts again at 1 and would meet the stored keys. A return before the
// commit leaves the stored bundle as it was.
Verdict saveOrderBundle(const BundleKey &key, const QString &name, const QList<OrderLine> &lines, AdoConnection &db)
{
    // Without a code nothing is written, yet the verdict is done, so a caller that must tell the
    // user about a missing code has to test for it beforehand.
    if (key.code.isEmpty())
        return Verdict::done();
    const RowTable<BundleHead> &heads = bundleHeadTable();
    TransactionScope tx(db);
    if (!tx.ok())
        return refusedWithDbError("저장하지 못하였습니다.", db.Errors);
    const BundleHead head{key, name.trimmed()};
    RowWrite w;
    w.table = heads.name();
    w.keyColumns = {QStringLiteral("ltitlecode_t"), QStringLiteral("stitlecode_t"), QStringLiteral("rtcode_t")};
    w.keyWhere = QString::fromLatin1(kBundleKey);
    w.keyArgs = keyValues(key);
    w.columns = heads.names();
    w.values = heads.values(head);
    // The delete runs only once the head is written. It reports failure by a negative number; 0 is
    // normal for a new bundle.
    if (!writeRow(db, w) ||
        db.ExecAffected(Sql(QStringLiteral("DELETE FROM AddRt_Slip WHERE ") + QLatin1String(kBundleKey),
                            keyValues(key))) < 0)
        return refusedWithDbError("저장하지 못하였습니다.", db.Errors);
    short number = 0;
    for (const OrderLine &l : lines) {
        if (!isSavedLine(l))
            continue;
        // Skipped lines use up no number, so the stored lines run 1, 2, 3 without gaps. The last
        // three values are hec, yb and addName, which an OrderLine does not hold.
        BundleLineRow r{key, ++number, l, 0, {}, {}};
        r.line.code = l.code.trimmed();
        if (!db.Exec(bundleLineTable().insert(r)))
            return refusedWithDbError("저장하지 못하였습니다.", db.Errors);
    }
    if (!tx.commit())
        return refusedWithDbError("저장하지 못하였습니다.", db.Errors);
    return Verdict::done();
}

// An empty code is done without touching the tables, as in saveOrderBundle. A key that matches no
// rows is also done, because only a negative count is a failure.
Verdict deleteOrderBundle(const BundleKey &key, AdoConnection &db)
{
    if (key.code.isEmpty())
        return Verdict::done();
    TransactionScope tx(db);
    // tx.ok() is tested inside the loop, before the first statement runs, so a transaction that
    // did not start ends in the same refusal as a failed delete. If the second delete fails, the
    // first is not committed either.
    for (const char *table : {"AddRt_Head", "AddRt_Slip"})
        if (!tx.ok() || db.ExecAffected(Sql(QStringLiteral("DELETE FROM %1 WHERE ").arg(QLatin1String(table)) +
                                                QLatin1String(kBundleKey),
                                            keyValues(key))) < 0)
            return refusedWithDbError("삭제하지 못하였습니다.", db.Errors);
    if (!tx.commit())
        return refusedWithDbError("삭제하지 못하였습니다.", db.Errors);
    return Verdict::done();
}

} // namespace orv::treatment
