#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QList>
#include <QString>

namespace orv::app {
class SpreadModel;
}

// The laboratory's papers: the patient's report of the desk date, made
// from the result grid, and the order list of a period grouped by patient.
namespace orv::examdesks {

constexpr int kLabReportLinesPerPage = 53;

// A line of the report: the item's label (a group's in bold italic), its
// result, minimum and maximum.
struct LabReportLine {
    QString label, result, min, max;
    bool group = false;
    bool operator==(const LabReportLine &) const = default;
};

// The result grid's item rows 1..C whose result is not blank or whose
// result cell is orange (the item has a line of the desk date).
QList<LabReportLine> labReportLines(const orv::app::SpreadModel &grid, int catalogueRows);

// The report's header cells.
struct LabReportHeader {
    QString chartNo, name, sex, age, ymd, department, room;
};

// The report sheet as designed (`Sp_W_Print`): title, header and column
// labels, 53 line rows (8 to 60).
void labReportDesign(orv::app::SpreadModel &sheet);
// The sheet of page `page` of `pages`: its header cells ("Page p/P") and
// the lines of that page from row 8.
void labReportPage(orv::app::SpreadModel &sheet, const LabReportHeader &header, const QList<LabReportLine> &lines,
                   int page, int pages);

// A laboratory line of the order list.
struct LabOrderLine {
    QString ymd, chartNo, name, item;
};
struct LabOrderLines {
    orv::app::Verdict verdict;
    QList<LabOrderLine> lines;
};
// The lines of `from`..`to` (YYYYMMDD) with their patient's name and their
// catalogue item's name (lines without either are left out), by date,
// chart number and line.
LabOrderLines labOrderLinesRead(const QString &from, const QString &to,
                                orv::app::AdoConnection &db = orv::app::programDb());
// The order list (`Sp_Print_Order`): the title in row 1, then per patient a
// row with date, chart number and name and the item names eight a row from
// column 5, a light-grey line under each patient's last row.
void labOrderListFill(orv::app::SpreadModel &grid, const QString &from, const QString &to,
                      const QList<LabOrderLine> &lines);

} // namespace orv::examdesks
