#include "chart/services/class_w_chartmodule.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"
#include "chart/chartschema.h"
#include "chart/grids/xraypaperline.h"
#include "chart/laborders/paperlines.h"
#include "chart/records/rowwriter.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <span>

using namespace orv::app;
using orv::chart::Row;

namespace {

// %1 is the desk's order table.
constexpr auto kDeleteDoctorsOrders =
    "DELETE FROM %1 WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND RTRIM(drname_t) = ?";

struct DeskTable {
    const char *name;
    std::span<const Schema::Column> columns;
    // The columns of an order line that its desk writes (the result, the
    // times, the taken mark, who entered them): a line kept keeps them as
    // stored, a new line where a stored line stood starts without them.
    QStringList deskColumns;
    // What the doctor orders on a paper line beyond its item: a line kept
    // takes these from the paper.
    QStringList orderedColumns;
};

// The order table of a desk kind; name nullptr for any other kind.
DeskTable deskTable(short LabSw_I)
{
    const QStringList desk{"labper_t", "min_t", "max_t", "value_t"};
    switch (LabSw_I) {
    case Class_W_ChartModule::Desk_Lab_I: return {"lab_list", orv::chart::labOrderColumns(), desk, {}};
    case Class_W_ChartModule::Desk_Xray_I:
        return {"xray_list", orv::chart::xrayOrderColumns(), desk + QStringList{"yesno_i"},
                {"dos_s", "ybname_t", "filmname_t", "filmdos_s", "addname_t", "adddos_s", "filmcode_t", "addcode_t"}};
    case Class_W_ChartModule::Desk_Physic_I:
        return {"physic_list", orv::chart::physicOrderColumns(), desk + QStringList{"sttime_t", "edtime_t"}, {"pre_t"}};
    default: return {nullptr, {}, {}, {}};
    }
}

void put(Row &r, const QString &column, const QVariant &value)
{
    const qsizetype at = r.columns.indexOf(column);
    if (at < 0) {
        r.columns << column;
        r.values << value;
    } else {
        r.values[at] = value;
    }
}

QVariant valueOf(const Row &r, const QString &column) { return r.values.value(r.columns.indexOf(column)); }

// A stored line of the date, every column as stored.
struct StoredLine {
    int key = 0;
    Row row;
};

// The stored lines of the date in line order; false when the read failed.
bool readStoredLines(AdoConnection &db, const DeskTable &t, const QString &chartNo, const QString &ymd,
                     QList<StoredLine> &out)
{
    QStringList columns;
    for (const Schema::Column &c : t.columns)
        columns << QLatin1String(c.name);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE chartno_t = ? AND ymd_t = ? ORDER BY listrow_i")
                            .arg(columns.join(QStringLiteral(", ")), QLatin1String(t.name));
    QSqlQuery *q = db.run(Sql(sql, {chartNo, ymd}));
    if (!q)
        return false;
    while (q->next()) {
        StoredLine line;
        for (int i = 0; i < columns.size(); ++i)
            put(line.row, columns.at(i), q->value(i));
        line.key = valueOf(line.row, QLatin1String(orv::chart::kLineKey)).toInt();
        out << line;
    }
    db.release(q);
    return true;
}

// What a send does with each line: the paper rows it stores, in order, and
// for each the stored line it keeps (0: a new line) and whether a new line
// starts without its desk's columns; the paper rows whose stored line went
// elsewhere; the stored lines the paper did not read, kept beside its own.
struct SendPlan {
    QList<int> rows;
    QList<int> keys;
    QList<bool> blank;
    QList<int> gone;
    QList<int> unread;
};

// A paper that read the date: each line by the stored line it keeps.
void planByKeptLines(SendPlan &plan, const orv::chart::PaperRead &read, const QList<std::optional<orv::chart::KeptLine>> &kept,
                     const QStringList &identities, const QList<StoredLine> &stored)
{
    QSet<int> storedKeys, claimed;
    for (const StoredLine &l : stored)
        storedKeys.insert(l.key);
    for (int i = 0; i < plan.rows.size(); ++i) {
        const std::optional<orv::chart::KeptLine> &k = kept.at(i);
        if (!k)
            continue;
        if (claimed.contains(k->key) || identities.at(i) != k->shown) {
            plan.blank[i] = true;
        } else if (storedKeys.contains(k->key)) {
            plan.keys[i] = k->key;
            claimed.insert(k->key);
        } else {
            plan.gone << plan.rows.at(i);
        }
    }
    for (const StoredLine &l : stored)
        if (!claimed.contains(l.key) && !read.keys.contains(l.key))
            plan.unread << l.key;
}

SendPlan planSend(const SpreadModel &paper, const QList<int> &rows, short kind, const QString &chartNo,
                  const QString &ymd, const QList<StoredLine> &stored)
{
    SendPlan plan{rows, QList<int>(rows.size(), 0), QList<bool>(rows.size(), false), {}, {}};
    const std::optional<orv::chart::PaperRead> read = orv::chart::paperRead(paper);
    if (!read)
        return plan;
    QList<std::optional<orv::chart::KeptLine>> kept;
    QStringList identities;
    for (const int row : rows) {
        kept << orv::chart::keptLine(paper, row);
        identities << orv::chart::paperLineIdentity(paper, row, kind);
    }
    if (read->chartNo == chartNo && read->ymd == ymd && read->complete) {
        planByKeptLines(plan, *read, kept, identities, stored);
    } else {
        // Lines read elsewhere or not at all: what the paper holds starts anew
        // beside every line stored.
        for (int i = 0; i < rows.size(); ++i)
            plan.blank[i] = kept.at(i).has_value();
        for (const StoredLine &l : stored)
            plan.unread << l.key;
    }
    for (int i = int(plan.rows.size()) - 1; i >= 0; --i)
        if (plan.gone.contains(plan.rows.at(i))) {
            plan.rows.removeAt(i);
            plan.keys.removeAt(i);
            plan.blank.removeAt(i);
        }
    return plan;
}

// The paper's cell, trimmed; the writer cuts it to its column.
QString cellText(const SpreadModel &paper, int row, int col) { return trimSpaces(paper.text(row, col)); }
double cellNumber(const SpreadModel &paper, int row, int col) { return orv::chart::xrayPaperNumber(paper, row, col); }

// The row of paper line `line` stored as order `n`: the columns every desk
// has, then the desk's own.
Row orderRow(const SpreadModel &p, int line, int n, short LabSw_I, const QString &chartNo, const QString &ymd,
             short kwa, short sil)
{
    const bool xray = LabSw_I == Class_W_ChartModule::Desk_Xray_I;
    Row r;
    r.set("chartno_t", chartNo)
        .set("ymd_t", ymd)
        .set("listrow_i", n)
        .set("kwa_i", int(kwa))
        .set("sil_i", int(sil))
        .set("drname_t", cellText(p, line, 0))
        .set("labper_t", QString())
        .set("g_t", cellText(p, line, xray ? 2 : 1))
        .set("n_t", cellText(p, line, xray ? 3 : 2))
        .set("code_t", cellText(p, line, xray ? 4 : 3));
    if (xray)
        return r.set("min_t", QString())
            .set("max_t", cellText(p, line, 18))
            .set("value_t", cellText(p, line, 16))
            .set("yesno_i", int(cellNumber(p, line, 1)))
            .set("dos_s", cellNumber(p, line, 6))
            .set("ybname_t", cellText(p, line, 7))
            .set("filmname_t", cellText(p, line, 9))
            .set("filmdos_s", cellNumber(p, line, 10))
            .set("addname_t", cellText(p, line, 11))
            .set("adddos_s", cellNumber(p, line, 12))
            .set("yb_t", cellText(p, line, 13))
            .set("filmcode_t", cellText(p, line, 14))
            .set("addcode_t", cellText(p, line, 15));
    r.set("min_t", cellText(p, line, 5)).set("max_t", QString()).set("value_t", cellText(p, line, 7));
    if (LabSw_I == Class_W_ChartModule::Desk_Physic_I)
        r.set("pre_t", cellText(p, line, 4)).set("sttime_t", cellText(p, line, 5)).set("edtime_t", cellText(p, line, 6));
    return r;
}

} // namespace

namespace {

// The row that stores paper line `i` of `plan` as line `n`.
Row lineRow(const SpreadModel &p, const SendPlan &plan, int i, int n, short kind, const DeskTable &t,
            const QList<StoredLine> &stored, const QString &chartNo, const QString &ymd, short kwa, short sil)
{
    const Row fromPaper = orderRow(p, plan.rows.at(i), n, kind, chartNo, ymd, kwa, sil);
    const int key = plan.keys.at(i);
    if (key == 0) {
        Row r = fromPaper;
        if (plan.blank.at(i))
            for (const QString &c : t.deskColumns)
                put(r, c, c.endsWith(QLatin1String("_i")) ? QVariant(0) : QVariant(QString()));
        return r;
    }
    Row r = std::find_if(stored.begin(), stored.end(), [key](const StoredLine &l) { return l.key == key; })->row;
    put(r, QStringLiteral("listrow_i"), n);
    for (const QString &c : t.orderedColumns)
        put(r, c, valueOf(fromPaper, c));
    return r;
}

// Inserts `lines` by as few statements as their kinds of row allow: the
// new lines, and the stored ones kept with every column, each together in
// their order.
bool insertAlike(AdoConnection &db, const DeskTable &t, const QList<Row> &lines)
{
    QList<QList<Row>> alike;
    for (const Row &r : lines) {
        auto same = std::find_if(alike.begin(), alike.end(), [&](const QList<Row> &a) { return a.first().columns == r.columns; });
        if (same == alike.end())
            alike.append(QList<Row>{r});
        else
            same->append(r);
    }
    return std::all_of(alike.begin(), alike.end(),
                       [&](const QList<Row> &a) { return orv::chart::insertRows(db, t.name, t.columns, a); });
}

// The own numbers of the date's lines by their number.
bool readLineKeys(AdoConnection &db, const DeskTable &t, const QString &chartNo, const QString &ymd,
                  QHash<int, int> &out)
{
    QSqlQuery *q = db.run(Sql(QStringLiteral("SELECT listrow_i, %1 FROM %2 WHERE chartno_t = ? AND ymd_t = ?")
                                  .arg(QLatin1String(orv::chart::kLineKey), QLatin1String(t.name)),
                              {chartNo, ymd}));
    if (!q)
        return false;
    while (q->next())
        out.insert(q->value(0).toInt(), q->value(1).toInt());
    db.release(q);
    return true;
}

// The paper after a send: each stored line keeps its stored line (x-ray
// column 20 its number), a line whose stored line went elsewhere leaves it,
// the lines kept beside it are added, and it knows every line now stored.
void paperAfterSend(const Class_W_ChartModule &m, SpreadModel &paper, const SendPlan &plan, short kind,
                    const QHash<int, int> &keys, const QString &chartNo, const QString &ymd, AdoConnection &db)
{
    const bool xray = kind == Class_W_ChartModule::Desk_Xray_I;
    for (int row = 1; row <= paper.MaxRows(); ++row)
        orv::chart::forgetLine(paper, row);
    QList<int> known;
    for (int i = 0; i < plan.rows.size(); ++i) {
        const int row = plan.rows.at(i), key = keys.value(i + 1);
        orv::chart::keepLine(paper, row, {key, orv::chart::paperLineIdentity(paper, row, kind)});
        known << key;
        if (xray)
            paper.setText(row, 20, QString::number(i + 1));
    }
    for (int row = paper.MaxRows(); row >= 1; --row)
        if (plan.gone.contains(row)) {
            paper.deleteRowAt(row);
            paper.setMaxRows(paper.MaxRows() - 1);
        }
    if (!plan.unread.isEmpty() && m.Lab_Paper_Append(paper, chartNo, ymd, kind, plan.unread, db))
        known += plan.unread;
    orv::chart::setPaperRead(paper, {chartNo, ymd, true, known});
}

} // namespace

Verdict Class_W_ChartModule::Lab_Order_Insert(SpreadModel &SpOrder, const QString &ChtNo_T, const QString &Ymd_T,
                                             const QString &Nm_T, short LabSw_I, short Kwa_I, short Sil_I,
                                             AdoConnection &db) const
{
    const QString chartNo = trimSpaces(ChtNo_T);
    const DeskTable table = deskTable(LabSw_I);
    if (chartNo.isEmpty() || trimSpaces(Nm_T).isEmpty() || !table.name)
        return Verdict::done();
    const bool xray = LabSw_I == Desk_Xray_I;
    if (xray)
        if (const Verdict typed = orv::chart::xrayPaperCheck(SpOrder); !typed.ok)
            return typed;

    // The paper's lines the write stores, in order.
    QList<int> rows;
    for (int row = 1; row <= SpOrder.MaxRows(); ++row)
        if (!xray || !cellText(SpOrder, row, 0).isEmpty())
            rows << row;
    SendPlan plan;
    QHash<int, int> keys;
    const Verdict v = orv::chart::inOneTransactionVerdict(db, [&](AdoConnection &c) {
        // The desk's only writer until the end: a paper sent at the same
        // moment from another workstation, a desk's write, wait for it.
        QList<StoredLine> stored;
        if (!c.Exec(Sql(SqlDialect::writeLockSql(c.backend(), QLatin1String(table.name))))
            || !readStoredLines(c, table, chartNo, Ymd_T, stored)
            || !orv::chart::deleteRows(c, table.name, Row().set("chartno_t", chartNo).set("ymd_t", Ymd_T)))
            return false;
        plan = planSend(SpOrder, rows, LabSw_I, chartNo, Ymd_T, stored);
        QList<Row> lines;
        int n = 0;
        for (int i = 0; i < plan.rows.size(); ++i)
            lines << lineRow(SpOrder, plan, i, ++n, LabSw_I, table, stored, chartNo, Ymd_T, Kwa_I, Sil_I);
        for (const StoredLine &l : stored) {
            if (!plan.unread.contains(l.key))
                continue;
            Row r = l.row;
            put(r, QStringLiteral("listrow_i"), ++n);
            lines << r;
        }
        return insertAlike(c, table, lines) && readLineKeys(c, table, chartNo, Ymd_T, keys);
    });
    if (!v.ok)
        return v;
    paperAfterSend(*this, SpOrder, plan, LabSw_I, keys, chartNo, Ymd_T, db);
    return Verdict::done();
}

Verdict Class_W_ChartModule::Lab_Order_Delete(const QString &ChtNo_T, const QString &Ymd_T, short LabSw_I,
                                              short Kwa_I, const QString &DrName_T, AdoConnection &db) const
{
    const DeskTable table = deskTable(LabSw_I);
    if (!table.name)
        return Verdict::done();
    // Names compare without their trailing blanks, as the clinic's
    // database always compared them.
    QString drName = DrName_T;
    while (drName.endsWith(QLatin1Char(' ')))
        drName.chop(1);
    return orv::chart::writeVerdict(db, Sql(QString::fromLatin1(kDeleteDoctorsOrders).arg(QLatin1String(table.name)),
                                            {trimSpaces(ChtNo_T), Ymd_T, int(Kwa_I), drName}));
}
