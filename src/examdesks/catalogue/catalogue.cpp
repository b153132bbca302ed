/*
 * Saves and renames the items of a catalogue, and stores routine sets as placeholder rows in the
 * mode's lines table. The mode record supplies the main table names and says whether a unit column
 * exists, so the same code serves the different catalogues. Each write runs in one transaction
 * scope that is committed only after its last statement; an earlier return leaves it uncommitted.
 * Routines are told apart from other lines by a fixed text in the date column, with row 0 carrying
 * the name and later rows the items.
 */
#include "examdesks/catalogue/catalogue.h"

#include "app/db/directquery.h"
#include "app/db/sqldialect.h"
#include "app/grid/spreadmodel.h"
#include "app/text/hangultext.h"

#include <algorithm>

using namespace orv::app;
using Class_W_SubFunction::StringOverCheck;

namespace orv::examdesks {

namespace {

// Stands in `ymd_t` where no real date can match it. Saving, deleting and listing routines all use
// this constant, so a changed value would no longer find the stored routines.
constexpr auto kRoutineDate = "^^^^^^^^";
constexpr int kRoutineCodeBytes = 13;
// The same width to which group and number are cut on insert, so a renamed key still fits what a
// catalogue save would store.
constexpr int kKeyBytes = 10;

struct CatalogueLine {
    QString g, n, code, nm, min, max, unit;
};

QList<CatalogueLine> catalogueLines(const SpreadModel &grid)
{
    QList<CatalogueLine> out;
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        CatalogueLine l{grid.text(r, 1), grid.text(r, 2), grid.text(r, 3), grid.text(r, 4),
                        grid.text(r, 5), grid.text(r, 6), grid.text(r, 7)};
        // Only the test trims; the line keeps the grid's text as typed, and sorting below compares
        // that text.
        if (!l.g.trimmed().isEmpty() && !l.n.trimmed().isEmpty())
            out << l;
    }
    // The comparison is by text, so number "10" comes before "2". Rows equal in all three keys
    // keep their grid order because the sort is stable.
    std::stable_sort(out.begin(), out.end(), [](const CatalogueLine &a, const CatalogueLine &b) {
        if (a.g != b.g)
            return a.g < b.g;
        if (a.n != b.n)
            return a.n < b.n;
        return a.code < b.code;
    });
    return out;
}

Sql catalogueInsert(const CatalogueMode &mode, const CatalogueLine &l, int row)
{
    QStringList columns{QStringLiteral("g_t"),   QStringLiteral("n_t"),   QStringLiteral("code_t"),
                        QStringLiteral("nm_t"),  QStringLiteral("min_t"), QStringLiteral("max_t"),
                        QStringLiteral("row_i")};
    // Values pair with columns by position, so an addition to one list needs its partner at the
    // same place in the other. `row` is the place after sorting, not the grid row.
    QVariantList values{StringOverCheck(l.g, 10),  StringOverCheck(l.n, 10),   StringOverCheck(l.code, 10),
                        StringOverCheck(l.nm, 60), StringOverCheck(l.min, 20), StringOverCheck(l.max, 20), row};
    if (mode.hasUnit) {
        columns << QStringLiteral("unit_t");
        values << StringOverCheck(l.unit, 20);
    }
    return Sql::insert(QLatin1String(mode.setupTable), columns, values);
}

// The tables a renaming changes, in the order they are changed.
QStringList renamedTables(const CatalogueMode &mode, bool lines)
{
    // For mode 2 with `lines` set the result is xray_setup, xray_ybsetup, xray_yblistsetup,
    // xray_list.
    QStringList out{QLatin1String(mode.setupTable)};
    if (mode.mode == 2)
        out << QStringLiteral("xray_ybsetup") << QStringLiteral("xray_yblistsetup");
    if (lines)
        out << QLatin1String(mode.linesTable);
    return out;
}

Sql routineLine(const CatalogueMode &mode, const QString &chartNo, int listRow, const QString &value,
                const QString &g, const QString &n, const QString &code)
{
    QStringList columns{QStringLiteral("chartno_t"), QStringLiteral("ymd_t"),    QStringLiteral("listrow_i"),
                        QStringLiteral("kwa_i"),     QStringLiteral("sil_i"),    QStringLiteral("drname_t"),
                        QStringLiteral("labper_t"),  QStringLiteral("g_t"),      QStringLiteral("n_t"),
                        QStringLiteral("code_t"),    QStringLiteral("min_t"),    QStringLiteral("max_t"),
                        QStringLiteral("value_t")};
    const QString blank = QStringLiteral(" ");
    // `value_t` carries the routine's name on row 0 and an item's name on the others. Columns with
    // no meaning for a routine get a single space or 0.
    QVariantList values{chartNo, QLatin1String(kRoutineDate), listRow, 0, 0, blank, blank,
                        StringOverCheck(g, 10), StringOverCheck(n, 10), StringOverCheck(code, 10),
                        blank, blank, StringOverCheck(value, 50)};
    if (mode.mode == 3) {
        columns << QStringLiteral("sttime_t") << QStringLiteral("edtime_t") << QStringLiteral("pre_t");
        values << blank << blank << blank;
    }
    return Sql::insert(QLatin1String(mode.linesTable), columns, values);
}

} // namespace

Verdict labSetupSave(const CatalogueMode &mode, const SpreadModel &grid, AdoConnection &db)
{
    // The grid is read and sorted before the transaction opens, which keeps the transaction to
    // database work.
    const QList<CatalogueLine> lines = catalogueLines(grid);
    TransactionScope tx(db);
    if (!tx.ok())
        return Verdict::dbError(db.Errors);
    DirectQuery q(db);
    if (q.Exec(Sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(mode.setupTable)))) < 0)
        return Verdict::dbError(db.Errors);
    // With no usable grid row this loop does nothing, and the commit leaves the catalogue empty.
    for (int i = 0; i < lines.size(); ++i)
        if (q.Exec(catalogueInsert(mode, lines.at(i), i + 1)) < 0)
            return Verdict::dbError(db.Errors);
    if (!tx.commit())
        return Verdict::dbError(db.Errors);
    return Verdict::told(QStringLiteral("저장완료"));
}

Verdict labModifySave(const CatalogueMode &mode, const ItemRename &rename, AdoConnection &db)
{
    if (rename.newG.isEmpty() || rename.newN.isEmpty())
        return Verdict::failed();
    // The limit counts bytes, not characters. An overlong key is refused rather than cut, since a
    // cut could turn it into another item's key.
    if (Class_W_SubFunction::HLen_I(rename.newG) > kKeyBytes || Class_W_SubFunction::HLen_I(rename.newN) > kKeyBytes)
        return Verdict::refused(QStringLiteral("변경 후 Group, Number는 10 바이트까지 입력하세요."));
    TransactionScope tx(db);
    if (!tx.ok())
        return Verdict::dbError(db.Errors);
    DirectQuery q(db);
    for (const QString &table : renamedTables(mode, rename.lines)) {
        const Sql update(QStringLiteral("UPDATE %1 SET g_t = ?, n_t = ? WHERE g_t = ? AND n_t = ?").arg(table),
                         {rename.newG, rename.newN, rename.oldG, rename.oldN});
        // Only a negative result is a failure, so a table without a matching row doesn't stop the
        // renaming.
        if (q.Exec(update) < 0) {
            // A key conflict in whichever table is reached ends the renaming, and the tables
            // already updated go back with the uncommitted transaction.
            if (SqlDialect::isKeyConflict(db.backend(), db.FirstErrorNumber()))
                return Verdict::refused(QStringLiteral("변경하려고 하는 Group, Number가 이미 있습니다."));
            return Verdict::dbError(db.Errors);
        }
    }
    if (!tx.commit())
        return Verdict::dbError(db.Errors);
    return Verdict::done();
}

QList<RoutineHead> routineHeads(const CatalogueMode &mode, AdoConnection &db)
{
    QList<RoutineHead> out;
    DirectQuery q(db);
    const QueryResult r = q.Open(
        Sql(QStringLiteral("SELECT chartno_t, value_t FROM %1 WHERE ymd_t = ? AND listrow_i = 0").arg(QLatin1String(mode.linesTable)),
            {QLatin1String(kRoutineDate)}));
    // The result is tested before the cursor, so a failed query gives an empty list, just as no
    // routines do. `mid(2)` drops the "^^" prefix: "^^AB" becomes "AB".
    for (; r == QueryResult::Rows && !q.Eof(); q.MoveNext())
        out << RoutineHead{q.Text(0).trimmed().mid(2), q.Text(1).trimmed()};
    return out;
}

QString routineChartNo(const QString &code)
{
    // With the prefix the result is at most 15 bytes. Codes alike in their first 13 bytes name the
    // same routine.
    return QStringLiteral("^^") + StringOverCheck(code, kRoutineCodeBytes);
}

Verdict labRtSave(const CatalogueMode &mode, const QString &code, const QString &name, const SpreadModel &paper,
                  AdoConnection &db)
{
    if (code.trimmed().isEmpty() || name.trimmed().isEmpty() || paper.MaxRows() < 1)
        return Verdict::failed();
    const QString chartNo = routineChartNo(code);
    TransactionScope tx(db);
    if (!tx.ok())
        return Verdict::dbError(db.Errors);
    DirectQuery q(db);
    const Sql remove(QStringLiteral("DELETE FROM %1 WHERE chartno_t = ? AND ymd_t = ?").arg(QLatin1String(mode.linesTable)),
                     {chartNo, QLatin1String(kRoutineDate)});
    // The `||` stops at the first failure, so the heading row 0 is written only once the former
    // lines are deleted.
    if (q.Exec(remove) < 0 || q.Exec(routineLine(mode, chartNo, 0, name, {}, {}, {})) < 0)
        return Verdict::dbError(db.Errors);
    int line = 0;
    for (int r = 1; r <= paper.MaxRows(); ++r) {
        if (paper.text(r, 1).trimmed().isEmpty() || paper.text(r, 2).trimmed().isEmpty())
            continue;
        // `line` rises only for rows that are kept: if paper row 2 of 3 has no group, rows 1 and 3
        // are stored as 1 and 2.
        if (q.Exec(routineLine(mode, chartNo, ++line, paper.text(r, 4), paper.text(r, 1), paper.text(r, 2),
                               paper.text(r, 3))) < 0)
            return Verdict::dbError(db.Errors);
    }
    if (!tx.commit())
        return Verdict::dbError(db.Errors);
    return Verdict::told(QStringLiteral("저장 완료"));
}

} // namespace orv::examdesks
