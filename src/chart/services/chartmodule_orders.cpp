#include "chart/services/class_w_chartmodule.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"
#include "chart/chartschema.h"
#include "chart/grids/xraypaperline.h"
#include "chart/records/rowwriter.h"

#include <QHash>
#include <QList>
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
    // Which line an order row is, whatever its number: its doctor, item
    // and code, and on the x-ray desk its usage.
    QStringList identity;
    // The columns of an order line that its desk writes (the result, the
    // times, the taken mark, who entered them): a line sent again keeps
    // what is stored there.
    QStringList deskColumns;
};

// The order table of a desk kind; name nullptr for any other kind.
DeskTable deskTable(short LabSw_I)
{
    const QStringList line{"drname_t", "g_t", "n_t", "code_t"};
    const QStringList desk{"labper_t", "min_t", "max_t", "value_t"};
    switch (LabSw_I) {
    case Class_W_ChartModule::Desk_Lab_I: return {"lab_list", orv::chart::labOrderColumns(), line, desk};
    case Class_W_ChartModule::Desk_Xray_I:
        return {"xray_list", orv::chart::xrayOrderColumns(), line + QStringList{"yb_t"}, desk + QStringList{"yesno_i"}};
    case Class_W_ChartModule::Desk_Physic_I:
        return {"physic_list", orv::chart::physicOrderColumns(), line, desk + QStringList{"sttime_t", "edtime_t"}};
    default: return {nullptr, {}, {}, {}};
    }
}

// `r`'s identity as the table stores it (texts trimmed and cut to their
// columns).
QString lineIdentity(const Row &r, const DeskTable &t)
{
    QStringList parts;
    for (const QString &c : t.identity) {
        const qsizetype i = r.columns.indexOf(c);
        const Schema::Column *column = Schema::find(t.columns, c);
        if (i >= 0 && column)
            parts << trimSpaces(Schema::stored(*column, r.values.at(i)).toString());
    }
    return parts.join(QChar(0x1f));
}

// The desk's columns of the stored lines of the date, in line order, by
// line identity; false when the read failed.
bool readDeskColumns(AdoConnection &db, const DeskTable &t, const QString &chartNo, const QString &ymd,
                     QHash<QString, QList<QVariantList>> &out)
{
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE chartno_t = ? AND ymd_t = ? ORDER BY listrow_i")
                            .arg(t.identity.join(QStringLiteral(", ")), t.deskColumns.join(QStringLiteral(", ")),
                                 QLatin1String(t.name));
    QSqlQuery *q = db.run(Sql(sql, {chartNo, ymd}));
    if (!q)
        return false;
    while (q->next()) {
        Row stored;
        for (int i = 0; i < t.identity.size(); ++i)
            stored.set(t.identity.at(i).toLatin1().constData(), q->value(i));
        QVariantList desk;
        for (int i = 0; i < t.deskColumns.size(); ++i)
            desk << q->value(int(t.identity.size()) + i);
        out[lineIdentity(stored, t)] << desk;
    }
    db.release(q);
    return true;
}

// `r` with the desk's columns of the first unclaimed stored line of its
// identity, when one is left.
void keepDeskColumns(Row &r, const DeskTable &t, QHash<QString, QList<QVariantList>> &stored)
{
    auto it = stored.find(lineIdentity(r, t));
    if (it == stored.end() || it->isEmpty())
        return;
    const QVariantList desk = it->takeFirst();
    for (int i = 0; i < t.deskColumns.size(); ++i)
        r.values[r.columns.indexOf(t.deskColumns.at(i))] = desk.at(i);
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

    // Paper line -> order number, for the x-ray paper's column 20.
    QList<std::pair<int, int>> numbered;
    const Verdict v = orv::chart::inOneTransactionVerdict(db, [&](AdoConnection &c) {
        // The desk's only writer until the end: a paper sent at the same
        // moment from another workstation waits and then replaces this one
        // whole, instead of inserting beside it.
        QHash<QString, QList<QVariantList>> deskWrote;
        if (!c.Exec(Sql(SqlDialect::writeLockSql(c.backend(), QLatin1String(table.name))))
            || !readDeskColumns(c, table, chartNo, Ymd_T, deskWrote)
            || !orv::chart::deleteRows(c, table.name, Row().set("chartno_t", chartNo).set("ymd_t", Ymd_T)))
            return false;
        int n = 0;
        for (int line = 1; line <= SpOrder.MaxRows(); ++line) {
            if (xray && cellText(SpOrder, line, 0).isEmpty())
                continue;
            ++n;
            Row r = orderRow(SpOrder, line, n, LabSw_I, chartNo, Ymd_T, Kwa_I, Sil_I);
            keepDeskColumns(r, table, deskWrote);
            if (!orv::chart::insertRow(c, table.name, table.columns, r))
                return false;
            numbered.append({line, n});
        }
        return true;
    });
    if (!v.ok)
        return v;
    if (xray)
        for (const auto &[line, n] : numbered)
            SpOrder.setText(line, 20, QString::number(n));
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
