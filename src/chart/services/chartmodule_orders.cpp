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
#include <QMap>
#include <QSet>
#include <QSqlQuery>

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
    // times, the taken mark, who entered them): a line sent again keeps
    // what is stored there.
    QStringList deskColumns;
};

// The order table of a desk kind; name nullptr for any other kind.
DeskTable deskTable(short LabSw_I)
{
    const QStringList desk{"labper_t", "min_t", "max_t", "value_t"};
    switch (LabSw_I) {
    case Class_W_ChartModule::Desk_Lab_I: return {"lab_list", orv::chart::labOrderColumns(), desk};
    case Class_W_ChartModule::Desk_Xray_I:
        return {"xray_list", orv::chart::xrayOrderColumns(), desk + QStringList{"yesno_i"}};
    case Class_W_ChartModule::Desk_Physic_I:
        return {"physic_list", orv::chart::physicOrderColumns(), desk + QStringList{"sttime_t", "edtime_t"}};
    default: return {nullptr, {}, {}};
    }
}

// A stored line of the date: its identity and its desk's columns.
struct StoredLine {
    QString identity;
    QVariantList desk;
};

// The stored lines of the date by number; false when the read failed.
bool readStoredLines(AdoConnection &db, const DeskTable &t, short desk, const QString &chartNo, const QString &ymd,
                     QMap<int, StoredLine> &out)
{
    const QStringList identity = orv::chart::identityColumns(desk);
    const QString sql = QStringLiteral("SELECT listrow_i, %1, %2 FROM %3 WHERE chartno_t = ? AND ymd_t = ?")
                            .arg(identity.join(QStringLiteral(", ")), t.deskColumns.join(QStringLiteral(", ")),
                                 QLatin1String(t.name));
    QSqlQuery *q = db.run(Sql(sql, {chartNo, ymd}));
    if (!q)
        return false;
    while (q->next()) {
        QStringList values;
        for (int i = 0; i < identity.size(); ++i)
            values << q->value(1 + i).toString();
        StoredLine line{orv::chart::lineIdentity(desk, values), {}};
        for (int i = 0; i < t.deskColumns.size(); ++i)
            line.desk << q->value(1 + int(identity.size()) + i);
        out.insert(q->value(0).toInt(), line);
    }
    db.release(q);
    return true;
}

// Which stored line each paper line (by its place among the lines stored)
// takes its desk's columns from; 0 for a line that starts blank. `claimed`
// gathers the stored lines taken (or left blank by a line changed in place).
struct DeskSources {
    QList<int> source;
    QList<bool> placed;
    QSet<int> claimed;
};

// First each line by the stored line it keeps, while that stored line is
// still the one kept; a line changed in place since claims it and starts
// blank. A kept number that holds another line now tells that the date's
// lines were sent again from elsewhere and numbered anew: then no kept
// number is trusted.
void byKeptLines(DeskSources &d, const QList<std::optional<orv::chart::KeptLine>> &kept,
                 const QStringList &identities, const QMap<int, StoredLine> &stored)
{
    for (const std::optional<orv::chart::KeptLine> &k : kept)
        if (k && stored.contains(k->number) && stored.value(k->number).identity != k->stored)
            return;
    for (int i = 0; i < identities.size(); ++i) {
        const std::optional<orv::chart::KeptLine> &k = kept.at(i);
        if (!k || d.claimed.contains(k->number) || !stored.contains(k->number)
            || stored.value(k->number).identity != k->stored)
            continue;
        d.claimed.insert(k->number);
        d.placed[i] = true;
        if (identities.at(i) == k->shown)
            d.source[i] = k->number;
    }
}

// Then a line without one by its identity, when that identity stands once
// on the paper and once among the stored lines, unclaimed.
void byUniqueIdentity(DeskSources &d, const QStringList &identities, const QMap<int, StoredLine> &stored)
{
    QHash<QString, int> onPaper, storedCount, storedNumber;
    for (const QString &id : identities)
        ++onPaper[id];
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        ++storedCount[it->identity];
        storedNumber.insert(it->identity, it.key());
    }
    for (int i = 0; i < identities.size(); ++i) {
        const QString &id = identities.at(i);
        if (d.placed.at(i) || onPaper.value(id) != 1 || storedCount.value(id) != 1)
            continue;
        const int number = storedNumber.value(id);
        if (d.claimed.contains(number))
            continue;
        d.claimed.insert(number);
        d.source[i] = number;
    }
}

QList<int> deskSources(const QList<std::optional<orv::chart::KeptLine>> &kept, const QStringList &identities,
                       const QMap<int, StoredLine> &stored)
{
    DeskSources d{QList<int>(identities.size(), 0), QList<bool>(identities.size(), false), {}};
    byKeptLines(d, kept, identities, stored);
    byUniqueIdentity(d, identities, stored);
    return d.source;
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
    QList<int> lines;
    QList<std::optional<orv::chart::KeptLine>> kept;
    QStringList identities;
    for (int line = 1; line <= SpOrder.MaxRows(); ++line) {
        if (xray && cellText(SpOrder, line, 0).isEmpty())
            continue;
        lines << line;
        kept << orv::chart::keptLine(SpOrder, line);
        identities << orv::chart::paperLineIdentity(SpOrder, line, LabSw_I);
    }
    const Verdict v = orv::chart::inOneTransactionVerdict(db, [&](AdoConnection &c) {
        // The desk's only writer until the end: a paper sent at the same
        // moment from another workstation waits and then replaces this one
        // whole, instead of inserting beside it.
        QMap<int, StoredLine> stored;
        if (!c.Exec(Sql(SqlDialect::writeLockSql(c.backend(), QLatin1String(table.name))))
            || !readStoredLines(c, table, LabSw_I, chartNo, Ymd_T, stored)
            || !orv::chart::deleteRows(c, table.name, Row().set("chartno_t", chartNo).set("ymd_t", Ymd_T)))
            return false;
        const QList<int> source = deskSources(kept, identities, stored);
        for (int i = 0; i < lines.size(); ++i) {
            Row r = orderRow(SpOrder, lines.at(i), i + 1, LabSw_I, chartNo, Ymd_T, Kwa_I, Sil_I);
            if (source.at(i) != 0)
                for (int d = 0; d < table.deskColumns.size(); ++d)
                    r.values[r.columns.indexOf(table.deskColumns.at(d))] = stored.value(source.at(i)).desk.at(d);
            if (!orv::chart::insertRow(c, table.name, table.columns, r))
                return false;
        }
        return true;
    });
    if (!v.ok)
        return v;
    for (int line = 1; line <= SpOrder.MaxRows(); ++line)
        orv::chart::forgetLine(SpOrder, line);
    for (int i = 0; i < lines.size(); ++i) {
        orv::chart::keepLine(SpOrder, lines.at(i), {i + 1, identities.at(i), identities.at(i)});
        if (xray)
            SpOrder.setText(lines.at(i), 20, QString::number(i + 1));
    }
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
