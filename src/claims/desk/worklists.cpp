/*
 * Fills and maintains the work lists of the claims desk, all kept in spread grids with rows and
 * columns counted from 1. Ask_OpenList reads priced visits from the database; appendRows and
 * deleteRows move rows between lists by their numbers. WorkList_Sort orders a list, while
 * WorkList_Tidy also removes repeated rows and rewrites two mark columns by comparing neighbours.
 * Functions that rebuild or reorder a grid first create a KeptActiveRow, which has to see the grid
 * before it changes.
 */
#include "claims/desk/worklists.h"

#include "app/db/adoconnection.h"
#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/grid/keptactiverow.h"
#include "app/grid/spreadmodel.h"
#include "chart/services/claimservices.h"
#include "claims/targets/claimtarget.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

using namespace orv::app;

namespace orv::claims::desk {

namespace {

// Pairs a combo text with a piece of SQL. A condition that isn't empty starts with " and", so it
// can be put straight behind a where clause; the pieces are fixed texts and take no parameters.
struct InsuranceFilter {
    const char *item;
    const char *condition;
};

// The insurance filters of the first tab with the condition each adds.
const std::array<InsuranceFilter, 23> kInsuranceFilters = {{
    {"00.모두", ""},
    {"01.공단외래", " and l.BunBoHum_I = 1"},
    {"02.공단입원", " and l.BunBoHum_I = 7"},
    {"03.공단모두", " and (l.BunBoHum_I = 1 or l.BunBoHum_I = 7)"},
    {"04.보호외래", " and l.BunBoHum_I >= 2 and l.BunBoHum_I <= 5"},
    {"05.보호입원", " and l.BunBoHum_I >= 8 and l.BunBoHum_I <= 11"},
    {"06.보호모두", " and ((l.BunBoHum_I >= 2 and l.BunBoHum_I <= 5) or (l.BunBoHum_I >= 8 and l.BunBoHum_I <= 11))"},
    {"07.보험외래", " and l.BunBoHum_I >= 1 and l.BunBoHum_I <= 5"},
    {"08.보험입원", " and l.BunBoHum_I >= 7 and l.BunBoHum_I <= 11"},
    {"09.보험모두", " and l.BunBoHum_I >= 1 and l.BunBoHum_I <= 11 and l.BunBoHum_I <> 6"},
    {"11.자보외래", " and l.BunBoHum_I = 12"},
    {"12.자보입원", " and (l.BunBoHum_I = 13 or l.BunBoHum_I = 26)"},
    {"13.자보모두", " and (l.BunBoHum_I = 12 or l.BunBoHum_I = 13 or l.BunBoHum_I = 26)"},
    {"14.산재외래", " and l.BunBoHum_I = 14"},
    {"15.산재입원", " and (l.BunBoHum_I = 15 or l.BunBoHum_I = 27)"},
    {"16.산재모두", " and (l.BunBoHum_I = 14 or l.BunBoHum_I = 15 or l.BunBoHum_I = 27)"},
    {"17.공상외래", " and l.BunBoHum_I = 16"},
    {"18.공상입원", " and (l.BunBoHum_I = 17 or l.BunBoHum_I = 28)"},
    {"19.공상모두", " and (l.BunBoHum_I = 16 or l.BunBoHum_I = 17 or l.BunBoHum_I = 28)"},
    {"20.협진외래", " and l.BunBoHum_I = 18"},
    {"21.협진입원", " and (l.BunBoHum_I = 19 or l.BunBoHum_I = 29)"},
    {"22.협진모두", " and (l.BunBoHum_I = 18 or l.BunBoHum_I = 19 or l.BunBoHum_I = 29)"},
    {"23.일반모두", " and (l.BunBoHum_I = 0 or l.BunBoHum_I = 6 )"},
}};

// Ask_OpenList reads these ten columns by position, so their order is bound to its field numbers.
// The left join keeps visits without a chart head, with a null last column. The text stops before
// any where, because each half of the union adds its own joins and conditions.
const char kVisitColumns[] =
    "select l.chartno_t,l.nm_t,l.ymd_t,l.kwa_i,l.ipwe_i,l.BunChoJeJin_I,l.BunBoHum_I,l.BunJinRou_I,l.BunNeWon_I,"
    "c.JinRouKwa_I"
    " from list L"
    "    left join chart_head C"
    "        on l.chartno_t = c.chartno_t and l.ymd_t = c.ymd_t and l.kwa_i = c.kwa_i and l.ipwe_i = c.ipwe_i";

// The share marks and claim-target keys a tidy-up compares.
struct TidyKeys {
    QString category, chartNo, johapNo, jungNo, mark1, mark2, elderly, extra1, extra2;

    // Rows of one run belong together when the marks are set; the marks themselves play no part
    // here.
    bool sameRun(const TidyKeys &o) const
    {
        return category == o.category && chartNo == o.chartNo && johapNo == o.johapNo && jungNo == o.jungNo;
    }
    // Adds the marks and the extra columns to the run's keys; a row equal to its predecessor in
    // all of them is a repeat.
    bool sameRow(const TidyKeys &o) const
    {
        return sameRun(o) && mark1 == o.mark1 && mark2 == o.mark2 && elderly == o.elderly && extra1 == o.extra1
               && extra2 == o.extra2;
    }
};

TidyKeys tidyKeys(const SpreadModel &list, int row, TidyList kind)
{
    TidyKeys k;
    // A row number outside the list gives empty keys. The first and last rows can therefore be
    // compared with a neighbour that doesn't exist, and a row with a category counts as the edge
    // of its run.
    if (row < 1 || row > list.MaxRows())
        return k;
    auto t = [&](int col) { return list.text(row, col).trimmed(); };
    k.category = t(4).left(2);
    k.chartNo = t(1);
    k.johapNo = t(8);
    k.jungNo = t(9);
    k.mark1 = t(5);
    k.mark2 = t(6);
    k.elderly = t(7);
    // The two kinds of list keep their extra keys in different columns. The second kind has just
    // one, so extra2 stays empty on both sides and compares equal.
    if (kind == TidyList::BuildList) {
        k.extra1 = t(13);
        k.extra2 = t(14);
    } else {
        k.extra1 = t(15);
    }
    return k;
}

// Removes a row; the row count drops by one.
void removeRow(SpreadModel &list, int row)
{
    list.deleteRowAt(row);
    list.setMaxRows(list.MaxRows() - 1);
}

void sortByKeys(SpreadModel &list, std::initializer_list<int> keys)
{
    // The row picked is looked for once, after the last pass.
    const KeptActiveRow kept(list);
    // The grid's sort is stable: the last key first leaves the rows in the
    // order of all keys.
    const std::vector<int> order(keys);
    // For the keys 4, 1, 8 the passes run 8, 1, 4, which leaves column 4 as the leading order.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        list.sortBlock(1, 1, list.MaxCols(), list.MaxRows(), *it, Qt::AscendingOrder);
}

} // namespace

QStringList insuranceFilterItems()
{
    QStringList items;
    for (const InsuranceFilter &f : kInsuranceFilters)
        items << QString::fromUtf8(f.item);
    return items;
}

QString insuranceCondition(const QString &item)
{
    for (const InsuranceFilter &f : kInsuranceFilters)
        if (item == QString::fromUtf8(f.item))
            return QString::fromUtf8(f.condition);
    // The text must match exactly. An unknown item gives the same empty condition as the first
    // one, so it doesn't narrow the list.
    return {};
}

void setWorkListKey(SpreadModel &list, int index)
{
    using namespace orv::claims::TargetCol;
    // Indexes 0 and 1 are visit lists, where chart, date, department and in/outpatient kind name a
    // row. From 2 on the rows are claim rows and need the longer key.
    if (index < 2)
        list.setRowKey({VisitCol::KeyChartNo, VisitCol::KeyYmd, VisitCol::Kwa, VisitCol::IpWe});
    else
        // Column 15: the statement number of the EDI list.
        list.setRowKey({ChartNo, Category, Scheme, Part, JohapNo, JungNo, Start, End, ClaimStart, ClaimEnd, 15});
}

int Ask_OpenList(SpreadModel &list0, orv::chart::ClaimRunContext &run, const QString &firstYmd,
                 const QString &lastYmd, const QString &kwaItem, const QString &bohumItem, AdoConnection &db)
{
    run.setPercent(0);
    // Created before the rows are cleared and alive until the return, so it spans the whole
    // refill.
    const KeptActiveRow kept(list0);
    list0.setMaxRows(0);
    if (list0.MaxCols() < VisitCol::Count)
        list0.setMaxCols(VisitCol::Count);

    // The department: any item but the first names one by its first two characters.
    const short kwa = short(leadingNumber(kwaItem.left(2)));
    // An item starting with "03" limits the query to department 3. One starting with "00" or
    // without a leading number leaves the department open and adds neither condition nor
    // parameter.
    const bool oneKwa = !kwaItem.startsWith(QStringLiteral("00")) && kwa > 0;
    const QString kwaCondition = oneKwa ? QStringLiteral(" and l.kwa_i = ?") : QString();
    const QString bohum = insuranceCondition(bohumItem);

    // The values must stand in the order of the question marks in the statement. For March 2024
    // and department 3 they are 20240301, 20240331, 3, 202403, 202403, 3.
    QVariantList args{firstYmd, lastYmd};
    if (oneKwa)
        args << kwa;
    args << firstYmd.left(6) << lastYmd.left(6);
    if (oneKwa)
        args << kwa;

    // The first half takes visits dated within the range. The second takes inpatient visits within
    // a stay of ip_inf whose claim month lies in the range, even if the visit's own date does not.
    // Union instead of union all makes a visit found by both halves appear once. The final order
    // is chart number, then date.
    const QString text =
        QString::fromUtf8(kVisitColumns)
        + QStringLiteral(" where l.ymd_t >= ? and l.ymd_t <= ? and Price_S_Tot_S > 0 and l.BunBoHum_I <> 0"
                         " and l.BunBoHum_I <> 6 and l.ipwe_i <> 3")
        + kwaCondition + bohum + QStringLiteral(" union ") + QString::fromUtf8(kVisitColumns)
        + QStringLiteral("    inner join ip_inf i"
                         "        on l.chartno_t = i.chartno_t and l.ipwe_i = 2"
                         "        and l.ymd_t between i.askstartymd_t and i.askendymd_t"
                         " where Price_S_Tot_S > 0 and l.BunBoHum_I <> 0 and l.BunBoHum_I <> 6"
                         "    and i.askym_t >= ? and i.askym_t <= ?")
        + kwaCondition + bohum + QStringLiteral(" order by 1, 3");

    QList<std::array<QString, VisitCol::Count + 1>> rows;
    AdoRecordset rs;
    // Any result other than rows, a failed query included, leaves the list empty and returns 0.
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(text, args)) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext()) {
            std::array<QString, VisitCol::Count + 1> r;
            for (int i = 0; i < 10; ++i) {
                const QVariant v = rs.Fields(i);
                // Shifts the fields 0 to 9 to places 1 to 10, in step with grid columns that count
                // from 1.
                r[std::size_t(i + 1)] = v.isNull() ? QString() : v.toString();
            }
            // Fields: chart, name, date, kwa, ipwe, choje, bohum, jinrou, newon, jinroukwa.
            std::array<QString, VisitCol::Count + 1> out;
            out[VisitCol::ChartNo] = r[1];
            out[VisitCol::Name] = r[2];
            out[VisitCol::Ymd] = r[3];
            out[VisitCol::Kwa] = r[4];
            // Stands in for the null of a visit that has no chart head.
            out[VisitCol::JinRouKwa] = r[10].isEmpty() ? QStringLiteral("0") : r[10];
            out[VisitCol::IpWe] = r[5];
            out[VisitCol::ChoJe] = r[6];
            out[VisitCol::BoHum] = r[7];
            out[VisitCol::JinRou] = r[8];
            out[VisitCol::NeWon] = r[9];
            // Chart number and date are stored a second time in the key columns, which is where
            // Ask_ReCalc and the row key read them.
            out[VisitCol::KeyChartNo] = r[1];
            out[VisitCol::KeyYmd] = r[3];
            rows << out;
        }
    }
    // The rows are copied out and the recordset closed before the grid is filled, so no query is
    // open while run.yield() is called.
    rs.Close();

    list0.setMaxRows(int(rows.size()));
    for (int n = 1; n <= rows.size(); ++n) {
        run.setPercent(int(double(n) / double(rows.size()) * 100));
        run.yield();
        for (int c = 1; c <= VisitCol::Count; ++c)
            list0.setText(n, c, rows.at(n - 1)[std::size_t(c)]);
    }
    if (rows.isEmpty())
        run.message(QStringLiteral("Open 완료"));
    return int(rows.size());
}

int appendRows(const SpreadModel &source, SpreadModel &target, const QSet<int> &selected, bool all,
               const std::function<void(int)> &progress)
{
    const int rows = source.MaxRows();
    if (rows < 1)
        return 0;
    // The target is widened when needed but never narrowed, so no copied cell falls outside it.
    if (target.MaxCols() < source.MaxCols())
        target.setMaxCols(source.MaxCols());
    int added = 0;
    for (int j = 1; j <= rows; ++j) {
        // Reported for each source row, chosen or not, so the display reaches 100 even with a
        // small selection.
        if (progress)
            progress(int(double(j) / double(rows) * 100));
        if (!all && !selected.contains(j))
            continue;
        // Rows go to the end of the target without a look for repeats; WorkList_Tidy is the
        // function that compares rows.
        const int row = target.MaxRows() + 1;
        target.setMaxRows(row);
        for (int c = 1; c <= source.MaxCols(); ++c)
            target.setText(row, c, source.text(j, c));
        ++added;
    }
    return added;
}

void deleteRows(SpreadModel &target, const QSet<int> &selected)
{
    const KeptActiveRow kept(target);
    QList<int> rows(selected.begin(), selected.end());
    // Removing from the bottom up keeps the remaining numbers valid. For rows 2 and 5, row 5 goes
    // first; the other way round, the old row 5 would have moved to 4 and the wrong row would go.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int r : rows)
        if (r >= 1 && r <= target.MaxRows())
            removeRow(target, r);
}

int searchRow(const SpreadModel &list, int col, const QString &text, int activeRow)
{
    const QString wanted = text.trimmed();
    if (wanted.isEmpty() || list.MaxRows() < 1)
        return 0;
    // The search starts below the active row and then wraps to the top, ending with the active row
    // itself. With row 3 of 5 active the order is 4, 5, 1, 2, 3, so repeated searches step from
    // match to match; 0 means none.
    for (int r = activeRow + 1; r <= list.MaxRows(); ++r)
        if (list.text(r, col).trimmed() == wanted)
            return r;
    // The smaller bound matters when the active row number is higher than the list is long.
    for (int r = 1; r <= std::min(activeRow, list.MaxRows()); ++r)
        if (list.text(r, col).trimmed() == wanted)
            return r;
    return 0;
}

void WorkList_Sort(SpreadModel &list) { sortByKeys(list, {3, 4, 5, 1, 6, 7, 8, 9, 10}); }

void WorkList_Tidy(SpreadModel &list, TidyList kind)
{
    const KeptActiveRow kept(list);
    // The loop compares only direct neighbours, so the rows of one run must lie together before it
    // starts.
    sortByKeys(list, {4, 1, 8, 9, 5, 6, 7});
    int pos = 1;
    while (pos <= list.MaxRows()) {
        const TidyKeys cur = tidyKeys(list, pos, kind);
        const TidyKeys prev = tidyKeys(list, pos - 1, kind);
        if (pos > 1 && cur.sameRow(prev)) {
            removeRow(list, pos);
            // The position stays as it is, because the next row has moved up into the place of the
            // removed one.
            continue;
        }
        // Only category 23 gets new marks, and never in the EDI list; other rows keep theirs and
        // are only sorted and checked for repeats.
        if (cur.category != QLatin1String("23") || kind == TidyList::EdiList) {
            ++pos;
            continue;
        }
        QString m1, m2;
        // Without a "1" in either mark, the row above decides. A run of three such rows, equal in
        // the elderly column but differing in the extra ones, ends up with 3/0, 2/2 and 2/2.
        if (cur.mark1 != QLatin1String("1") && cur.mark2 != QLatin1String("1")) {
            if (!cur.sameRun(prev)) {
                m1 = QStringLiteral("3");
                m2 = QStringLiteral("0");
            } else if (cur.elderly != prev.elderly) {
                // Reads the marks as the previous pass wrote them: if the row above has just
                // become 3/0, this one becomes 3/0 too.
                m1 = list.text(pos - 1, 5);
                m2 = list.text(pos - 1, 6);
            } else {
                m1 = QStringLiteral("2");
                m2 = QStringLiteral("2");
            }
        } else {
            // A row that already carries a "1" is judged by the row below: it gets 1/0 as the last
            // of its run and 2/1 when the run goes on. Below the list's last row the keys are
            // empty, so that row closes its run.
            const TidyKeys next = tidyKeys(list, pos + 1, kind);
            if (!cur.sameRun(next)) {
                m1 = QStringLiteral("1");
                m2 = QStringLiteral("0");
            } else {
                m1 = QStringLiteral("2");
                m2 = QStringLiteral("1");
            }
        }
        list.setText(pos, 5, m1);
        list.setText(pos, 6, m2);
        ++pos;
    }
}

} // namespace orv::claims::desk
