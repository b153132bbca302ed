/*
 * Writes a desk's columns into one stored order line, provided the line is still as the desk last
 * saw it. writeDeskLine opens a transaction, lockDeskLines locks the table and reads the date's
 * lines, lineNow compares them with the desk's copy, and the update must then change exactly one
 * row. A caller that writes again has to put the returned line into its copy with keepWritten, or
 * its own earlier write would look like a change made elsewhere.
 */
#include "examdesks/worklist/desklines.h"

#include "app/db/directquery.h"
#include "app/db/sqldialect.h"
#include "app/db/storedstamp.h"

#include <algorithm>

using namespace orv::app;

namespace orv::examdesks {

namespace {

// itemAddedSince takes g_t and n_t by position, so they must stay second and third.
const QStringList kLineIdentity{QStringLiteral("drname_t"), QStringLiteral("g_t"), QStringLiteral("n_t"),
                                QStringLiteral("code_t")};

// A column of a read as DeskLine holds it.
QString lineValue(const DirectQuery &q, int i, const QString &column)
{
    // The column's suffix picks the reading: yesno_i is read as an integer and kept as digits,
    // other columns as trimmed text.
    return column.endsWith(QLatin1String("_i")) ? QString::number(q.Int(i)) : q.Text(i).trimmed();
}

// The pointer leads into the list, so it holds only while the list is not changed.
const DeskLine *lineOf(const QList<DeskLine> &lines, int listRow)
{
    for (const DeskLine &l : lines)
        if (l.listRow == listRow)
            return &l;
    return nullptr;
}

const DeskLine *withKey(const QList<DeskLine> &lines, int key)
{
    for (const DeskLine &l : lines)
        if (l.key == key)
            return &l;
    return nullptr;
}

} // namespace

const DeskLineTable &labLineTable()
{
    static const DeskLineTable t{"lab_list", kLineIdentity,
                                 {QStringLiteral("labper_t"), QStringLiteral("value_t"), QStringLiteral("min_t")},
                                 "검사 목록이"};
    return t;
}

const DeskLineTable &xrayLineTable()
{
    // writeDeskLine keeps the caller's values by position, so they must come in the order of the
    // desk columns here.
    static const DeskLineTable t{"xray_list", kLineIdentity + QStringList{QStringLiteral("yb_t")},
                                 {QStringLiteral("labper_t"), QStringLiteral("value_t"), QStringLiteral("yesno_i"),
                                  QStringLiteral("max_t")},
                                 "촬영 목록이"};
    return t;
}

const DeskLineTable &physicLineTable()
{
    // A free-text line ("^") is told from another by its text.
    static const DeskLineTable t{"physic_list", kLineIdentity + QStringList{QStringLiteral("pre_t")},
                                 {QStringLiteral("labper_t"), QStringLiteral("value_t"), QStringLiteral("sttime_t"),
                                  QStringLiteral("edtime_t")},
                                 "물리치료 목록이"};
    return t;
}

int lineNow(const QList<DeskLine> &read, int listRow, const QList<DeskLine> &now)
{
    const DeskLine *meant = lineOf(read, listRow);
    if (!meant || meant->key == 0)
        return 0;
    const DeskLine *found = withKey(now, meant->key);
    return found && found->desk == meant->desk ? found->key : 0;
}

bool itemAddedSince(const QList<DeskLine> &read, const QList<DeskLine> &now, const QString &g, const QString &n)
{
    // Compared by key, so a line that only got a new number on the paper does not count as added.
    return std::any_of(now.begin(), now.end(), [&](const DeskLine &l) {
        return l.identity.value(1) == g && l.identity.value(2) == n && !withKey(read, l.key);
    });
}

std::optional<QList<DeskLine>> lockDeskLines(AdoConnection &db, const DeskLineTable &t, const QString &chartNo,
                                             const QString &ymd)
{
    const QString table = QLatin1String(t.name);
    // The lock comes before the read; otherwise a line could change between the comparison and the
    // update.
    if (!db.Exec(Sql(SqlDialect::writeLockSql(db.backend(), table))))
        return std::nullopt;
    const QString read =
        QStringLiteral("SELECT listrow_i, linekey_l, %1, %2 FROM %3 WHERE chartno_t = ? AND ymd_t = ? ORDER BY listrow_i")
            .arg(t.identity.join(QStringLiteral(", ")), t.desk.join(QStringLiteral(", ")), table);
    DirectQuery q(db);
    const QueryResult r = q.Open(Sql(read, {chartNo.trimmed(), ymd}));
    // Only an error gives nullopt. A date without lines gives an empty list, which writeDeskLine
    // then reports as moved.
    if (r == QueryResult::Error)
        return std::nullopt;
    QList<DeskLine> out;
    for (; r == QueryResult::Rows && !q.Eof(); q.MoveNext()) {
        DeskLine l;
        l.listRow = q.Int(0);
        l.key = q.Int(1);
        // Columns 0 and 1 are the two numbers. The rest follow in the order they were joined into
        // the SELECT, identity first, then desk.
        int i = 2;
        for (const QString &c : t.identity)
            l.identity << lineValue(q, i++, c);
        for (const QString &c : t.desk)
            l.desk << lineValue(q, i++, c);
        out << l;
    }
    return out;
}

void keepWritten(QList<DeskLine> &lines, const DeskLine &written)
{
    for (DeskLine &l : lines)
        if (l.key == written.key) {
            l = written;
            return;
        }
    lines << written;
}

std::optional<DeskLine> lineNumbered(const QList<DeskLine> &lines, int listRow)
{
    const DeskLine *l = lineOf(lines, listRow);
    return l ? std::optional<DeskLine>(*l) : std::nullopt;
}

DeskLineWrite writeDeskLine(AdoConnection &db, const DeskLineTable &t, const QString &chartNo, const QString &ymd,
                            const QList<DeskLine> &read, int listRow, const QStringList &desk,
                            const std::function<Sql(int key)> &update)
{
    DeskLineWrite out;
    TransactionScope tx(db);
    const std::optional<QList<DeskLine>> now = tx.ok() ? lockDeskLines(db, t, chartNo, ymd) : std::nullopt;
    if (!now) {
        // The error text is taken here, before tx goes out of scope and rolls back.
        out.verdict = Verdict::dbError(db.Errors);
        return out;
    }
    const int key = lineNow(read, listRow, *now);
    // With key 0 no statement runs and changed stays 0, which leads to the moved answer below. A
    // negative count is a database error.
    const int changed = key > 0 ? DirectQuery(db).Exec(update(key)) : 0;
    if (changed < 0) {
        out.verdict = Verdict::dbError(db.Errors);
        return out;
    }
    // More than one changed row is refused as well, and returning without a commit undoes it.
    if (changed != 1) {
        out.verdict = linesMoved(t);
        out.moved = true;
        return out;
    }
    if (!tx.commit()) {
        out.verdict = Verdict::dbError(db.Errors);
        return out;
    }
    // The line is surely there, since lineNow gives a key above 0 only after finding it in read.
    DeskLine kept = *lineOf(read, listRow);
    kept.desk.clear();
    for (const QString &v : desk)
        kept.desk << v.trimmed();
    out.written = kept;
    return out;
}

Verdict linesMoved(const DeskLineTable &t) { return linesChangedElsewhere(QString::fromUtf8(t.listWord)); }

} // namespace orv::examdesks
