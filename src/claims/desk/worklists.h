#pragma once
#include "app/db/class_adoengine.h"
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace orv::app {
class SpreadModel;
}
namespace orv::chart {
class ClaimRunContext;
}

// The claims desk's work lists: the visits of a date range (list 0), the
// lists the clerk fills by transfers, and the tidy-up and sort of a target
// list. Lists 0 and 1 hold the 12 visit columns, lists 2 to 5 the
// claim-target columns (claims/targets/claimtarget.h).
namespace orv::claims::desk {

// Columns of lists 0 and 1.
namespace VisitCol {
constexpr int ChartNo = 1;
constexpr int Name = 2;
constexpr int Ymd = 3;
constexpr int Kwa = 4;
constexpr int JinRouKwa = 5;
constexpr int IpWe = 6;
constexpr int ChoJe = 7;
constexpr int BoHum = 8;
constexpr int JinRou = 9;
constexpr int NeWon = 10;
constexpr int KeyChartNo = 11;
constexpr int KeyYmd = 12;
constexpr int Count = 12;
} // namespace VisitCol

// The 24 insurance filter items of the first tab, "00.모두" first.
QStringList insuranceFilterItems();
// The condition on `l.BunBoHum_I` an insurance filter item adds to the
// visit query (a fixed text of the program's own; "" for "00.모두" and for
// an unknown item).
QString insuranceCondition(const QString &item);

// Fills `list0` with the visits from `firstYmd` to `lastYmd` ("YYYYMMDD")
// that have a patient total above 0, an insured class (not 0 or 6) and are
// not kind 3, together with the inpatient visits of the admissions whose
// claim period holds them and whose claim month lies within the months of
// the range; of the department of `kwaItem` ("01.내과"; the first item
// "00.모두" takes all) and the insurance filter item `bohumItem`. One row per
// distinct visit, by chart number and date; the examining department is 0
// for a visit without a chart head. Progress after each row; never
// stopped. The query runs on `db`; a failed one is recorded for the
// windows' reporter. "Open 완료" is the run's message when nothing was
// listed. Returns the number of rows.
int Ask_OpenList(orv::app::SpreadModel &list0, orv::chart::ClaimRunContext &run, const QString &firstYmd,
                 const QString &lastYmd, const QString &kwaItem, const QString &bohumItem,
                 orv::app::AdoConnection &db = orv::app::programDb());

// Gives work list `index` (0 to 5) the columns that tell its rows apart: a
// visit's chart number, date, department and kind on lists 0 and 1, a
// claim target's chart number, category, shares, card, period, claim
// period and statement number on lists 2 to 5. The list's reading
// (Ask_OpenList), its deletes (deleteRows), tidy-ups and sorts keep the row
// picked active wherever it then stands (app/grid/keptactiverow.h).
void setWorkListKey(orv::app::SpreadModel &list, int index);

// Appends rows of `source` (all, or those in `selected`) to the end of
// `target`, every column copied as text; rows already in the target are
// added again. `progress` receives the percentage after each source row.
// Returns the number of rows added.
int appendRows(const orv::app::SpreadModel &source, orv::app::SpreadModel &target, const QSet<int> &selected,
               bool all, const std::function<void(int)> &progress = {});
// Deletes the rows of `target` in `selected` (row numbers as they stood).
void deleteRows(orv::app::SpreadModel &target, const QSet<int> &selected);

// The next row of `list` after `activeRow` whose trimmed text in `col`
// equals the trimmed `text`, searching on to the last row and then from
// row 1 up to the active row; 0 when none (or the text is empty).
int searchRow(const orv::app::SpreadModel &list, int col, const QString &text, int activeRow);

// Sorts the whole list ascending by columns 3, 4, 5, 1, 6, 7, 8, 9, 10.
void WorkList_Sort(orv::app::SpreadModel &list);

// Which target list a header click tidies.
enum class TidyList {
    BuildList, // list 3 of monthly claim targets: duplicates need equal claim periods (13, 14) too
    EdiList,   // list 5: duplicates need an equal statement number (15); share marks kept
};
// Sorts by columns 4, 1, 8, 9, 5, 6, 7, then deletes each row equal to the
// one before it and, on the build list, rewrites the share marks of the
// insured outpatients (category "23").
void WorkList_Tidy(orv::app::SpreadModel &list, TidyList kind);

} // namespace orv::claims::desk
