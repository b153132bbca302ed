/*
 * Loads a desk's visits from `list`, shows them in the nine-column grid and turns a grid row back
 * into the key of its visit. The filters become one query with bound values, whose rows go to
 * `fillWorklist`. `worklistKey` later reads the key from the cell texts alone, so the two
 * functions must agree on the columns and on how each value is written. Where the desks differ,
 * the column names, positions and flags come from `DeskVariant`.
 */
#include "examdesks/worklist/waitinglist.h"

#include "app/db/directquery.h"
#include "app/grid/keptactiverow.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"

using namespace orv::app;

namespace orv::examdesks {

namespace {

// Columns read, in this order, on every desk; the desk's time column second to last.
QString worklistSelect(const DeskVariant &desk)
{
    // The column order is the index order in `waitingListLoad`. The time column is put into the
    // text because a column name cannot be bound as a value.
    return QStringLiteral("SELECT nm_t, age_t, %1, sw_degi_i, SW_Lab_I, SW_Xray_I, SW_Physic_I, kwa_i, sil_i, "
                          "chartno_t, ipwe_i, ymd_t, new_i, Sw_SuNap_I FROM list "
                          "WHERE ymd_t >= ? AND ymd_t <= ? AND ipwe_i <> 3")
        .arg(QLatin1String(desk.timeCol));
}

// The condition of the waiting-state filter; empty for index 0 and any index out of the list.
QString stateCondition(const DeskVariant &desk, int index, QVariantList &args)
{
    // Filter indexes 3, 4 and 5 stand for the switch values 1, 3 and 9, so index 4 looks for a
    // switch of 3. Indexes 1 and 2 are themselves the waiting values and are bound as they are.
    static const int kDeskStates[] = {1, 3, 9};
    switch (index) {
    case 1:
    case 2:
        args << index;
        return QStringLiteral(" AND SW_Degi_I = ?");
    case 3:
    case 4:
    case 5:
        args << kDeskStates[index - 3];
        return QStringLiteral(" AND %1 = ?").arg(QLatin1String(desk.switchCol));
    case 6:
        args << 9;
        return QStringLiteral(" AND SW_Degi_I = ?");
    case 7:
        args << 1;
        return QStringLiteral(" AND Sw_SuNap_I = ?");
    default:
        return {};
    }
}

} // namespace

WorklistLoad waitingListLoad(const DeskVariant &desk, const WorklistFilter &filter, AdoConnection &db)
{
    // Values are matched to the placeholders by position, so each condition and its value must be
    // added in the same step. Department 5, no room and filter index 4 bind the two dates, then 5,
    // then 3.
    QVariantList args{filter.from, filter.to};
    QString text = worklistSelect(desk);
    if (filter.kwa > 0) {
        text += QStringLiteral(" AND kwa_i = ?");
        args << filter.kwa;
    }
    if (filter.sil > 0) {
        text += QStringLiteral(" AND sil_i = ?");
        args << filter.sil;
    }
    text += stateCondition(desk, filter.stateIndex, args);
    const bool descending = desk.reversible && filter.reverse;
    text += QStringLiteral(" ORDER BY ymd_t ASC, %1 %2")
                .arg(QLatin1String(desk.timeCol), descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));

    WorklistLoad out;
    DirectQuery rs(db);
    const QueryResult r = rs.Open(Sql(text, args));
    if (r == QueryResult::Error) {
        out.verdict = Verdict::dbError(db.Errors);
        return out;
    }
    // A query without rows skips the loop and gives an empty list, with the verdict left at its
    // default.
    for (; r == QueryResult::Rows && !rs.Eof(); rs.MoveNext()) {
        WorklistRow w;
        w.nm = rs.Text(0);
        w.age = rs.Text(1);
        w.time = rs.Text(2);
        w.swDegi = rs.Int(3);
        w.swLab = rs.Int(4);
        w.swXray = rs.Int(5);
        w.swPhysic = rs.Int(6);
        w.kwa = short(rs.Int(7));
        w.sil = short(rs.Int(8));
        w.chartNo = rs.Text(9);
        w.ipwe = short(rs.Int(10));
        w.ymd = rs.Text(11);
        w.isNew = short(rs.Int(12));
        w.paid = short(rs.Int(13));
        out.rows << w;
    }
    return out;
}

void fillWorklist(const DeskVariant &desk, const QList<WorklistRow> &rows, SpreadModel &grid)
{
    // The key columns are set first, and the active row is noted while the old rows still stand.
    // `kept` lives until the function returns, by which time the new rows are in place, so it must
    // stay a named object declared before the rows are dropped.
    grid.setRowKey({desk.chartCol, 9, 4, desk.ipweCol});
    const KeptActiveRow kept(grid);
    grid.setMaxRows(0);
    grid.setMaxCols(9);
    for (int c = 1; c <= 9; ++c)
        grid.setText(0, c, desk.headers.value(c - 1));
    grid.setMaxRows(int(rows.size()));
    const QColor paidBack = WinColor_To_QColor(Class_W_Const::Color_Blue);
    const QColor paidFore = WinColor_To_QColor(Class_W_Const::Color_Yellow);
    for (int i = 0; i < rows.size(); ++i) {
        const WorklistRow &w = rows.at(i);
        const int r = i + 1;
        grid.setText(r, 1, w.isNew == 1 ? w.nm + QStringLiteral("(신") : w.nm);
        grid.setText(r, 2, statusText(desk, w.deskSwitch(desk.desk), w.swDegi));
        grid.setText(r, 3, w.age);
        grid.setText(r, 4, QString::number(w.kwa));
        grid.setText(r, 5, QString::number(w.sil));
        grid.setText(r, desk.timeColumn, w.time);
        grid.setText(r, desk.chartCol, w.chartNo);
        // As a word, 2 becomes "입" and every other value "외".
        grid.setText(r, desk.ipweCol,
                     desk.ipweAsWord ? (w.ipwe == 2 ? QStringLiteral("입") : QStringLiteral("외")) : QString::number(w.ipwe));
        grid.setText(r, 9, w.ymd);
        if (desk.paintsPaid && w.paid != 0)
            for (int c = 1; c <= 9; ++c) {
                grid.setBackColor(r, c, paidBack);
                grid.setForeColor(r, c, paidFore);
            }
    }
    if (desk.countsInCorner)
        grid.setText(0, 0, QString::number(rows.size()));
}

VisitKey worklistKey(const DeskVariant &desk, const SpreadModel &grid, int row)
{
    VisitKey k;
    k.kwa = short(grid.text(row, 4).trimmed().toInt());
    k.sil = short(grid.text(row, 5).trimmed().toInt());
    k.chartNo = grid.text(row, desk.chartCol).trimmed();
    // Undoes the writing in `fillWorklist`: "입" gives 2 and any other text, a blank included,
    // gives 1. On a desk that shows the number, text that is not a number gives 0.
    k.ipwe = desk.ipweAsWord ? (grid.text(row, desk.ipweCol) == QStringLiteral("입") ? 2 : 1)
                             : short(grid.text(row, desk.ipweCol).trimmed().toInt());
    k.ymd = grid.text(row, 9).trimmed();
    return k;
}

} // namespace orv::examdesks
