#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/db/rowtable.h"
#include "app/grid/spreadmodel.h"
#include "app/text/numbertext.h"

#include <QList>
#include <QString>

#include <optional>

// A visit's additional orders `AddOrder_Slip`: free order lines kept beside
// the chart's own, one set per visit (chart number, date, department).
namespace orv::treatment {

struct VisitKey {
    QString chartNo;
    QString ymd; // "YYYYMMDD"
    short kwa = 0;
};

// One line as the grids show it: code, name, count (0 shown blank),
// description, doctor and nurse.
struct OrderLine {
    QString code;
    QString nm;
    double dos = 0;
    QString ybName;
    QString drName;
    QString nurseName;
};

// A stored line with its visit and number.
struct AddedOrderRow {
    QString chartNo;
    QString ymd;
    short kwa = 0;
    short row = 0;
    OrderLine line;
    double hec = 0;
    QString yb;
    QString addName;
    short checkYn = 0;
};

const orv::app::RowTable<AddedOrderRow> &addedOrderTable();

// Rows of the additional-order grids beyond the lines they hold.
constexpr int kSpareOrderRows = 50;

// Refused with `text` (UTF-8) and, on the next line, the database's first
// error; the database's error alone when it tells it all
// (AdoConnection::tellsItAll).
orv::app::Verdict refusedWithDbError(const char *text, const QStringList &errors);

// Whether a line holds anything that is saved: a code, a name or a description.
bool isSavedLine(const OrderLine &line);

// The visit's lines by number; nullopt when the read failed.
std::optional<QList<OrderLine>> readAddedOrders(const VisitKey &visit,
                                                orv::app::AdoConnection &db = orv::app::programDb());
// Replaces the visit's lines by `lines` in one transaction: lines without a
// code, a name and a description are left out, the others numbered 1, 2, 3
// ... in their order, texts cut to their widths. Done, or refused with
// "저장하지 못하였습니다." and the database's error, the stored lines kept.
orv::app::Verdict saveAddedOrders(const VisitKey &visit, const QList<OrderLine> &lines,
                                  orv::app::AdoConnection &db = orv::app::programDb());
// Deletes the visit's lines: done, or refused with "삭제하지 못하였습니다."
// and the database's error.
orv::app::Verdict deleteAddedOrders(const VisitKey &visit, orv::app::AdoConnection &db = orv::app::programDb());
// The patient's lines from `from` to `to` ("YYYYMMDD", both included), of
// department `kwa` (every department when 0), by date and number.
std::optional<QList<AddedOrderRow>> readAddedOrderHistory(const QString &chartNo, const QString &from,
                                                          const QString &to, short kwa,
                                                          orv::app::AdoConnection &db = orv::app::programDb());

// The grids of the window: columns 1 code, 2 name, 3 count (blank when 0),
// 4 description, 5 doctor, 6 nurse.
void putLine(orv::app::SpreadModel &grid, int row, const OrderLine &line, bool withStaff = true);
// The line of a row, its count read by the rule of typed numbers (0 when
// blank or refused).
OrderLine lineAt(const orv::app::SpreadModel &grid, int row);
// The count as typed into column 3 ("횟수": decimals, from 0).
orv::app::NumberField orderCountField();
// The counts of the lines a save keeps (isSavedLine), read through the
// grid's count cells (setNumberField with orderCountField on column 3): the
// first refused, with the grid's active cell put on it; done when all read.
orv::app::Verdict orderCountsCheck(orv::app::SpreadModel &grid);
// `lines` in rows 1.. of an emptied grid with kSpareOrderRows more rows.
void fillOrderGrid(orv::app::SpreadModel &grid, const QList<OrderLine> &lines);
// The grid's lines in row order, empty ones too.
QList<OrderLine> gridLines(const orv::app::SpreadModel &grid);
// The first free row: the row after the last one holding a code, a name or
// a description; 1 when none does.
int firstFreeRow(const orv::app::SpreadModel &grid);
// Copies code, name, count and description of `lines` into `grid` from its
// first free row on (the grid grows as needed); doctor and nurse stay.
void copyIntoFreeRows(orv::app::SpreadModel &grid, const QList<OrderLine> &lines);

// The past-orders grid: per date a date row (row header and column 2 the
// date "YYYY-MM-DD", column 4 the department's list item, every column
// white on blue), then its lines with the date as row header.
void fillHistoryGrid(orv::app::SpreadModel &grid, const QList<AddedOrderRow> &rows);
// What a click on row `row` of the past-orders grid copies: on a date row
// every line of that date, on a line that line, else nothing.
QList<OrderLine> historyLinesAt(const orv::app::SpreadModel &grid, int row);

} // namespace orv::treatment
