/*
 * Lays out two printouts in SpreadModel sheets. For the report, labReportLines picks the rows to
 * print from the result grid, labReportDesign builds the empty sheet, and labReportPage refills
 * that same sheet for one page at a time, so the design must come first. For the order list,
 * labOrderLinesRead fetches the ordered items by date and chart, and labOrderListFill spreads them
 * over a wide table, starting a new row where the chart number changes.
 */
#include "examdesks/lab/labprint.h"

#include "app/db/directquery.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"

using namespace orv::app;

namespace orv::examdesks {

namespace {

constexpr int kReportFirstLine = 8;
constexpr int kReportRows = kReportFirstLine + kLabReportLinesPerPage - 1;
constexpr int kReportCols = 10;
constexpr int kOrderCols = 13;
// The inner joins drop order lines whose patient or catalogue item has no row.
constexpr auto kOrderLines =
    "SELECT ll.ymd_t, ll.chartno_t, p.nm_t, ls.nm_t FROM lab_list ll "
    "INNER JOIN person p ON ll.chartno_t = p.chartno_t "
    "INNER JOIN lab_setup ls ON ll.g_t = ls.g_t AND ll.n_t = ls.n_t AND ll.code_t = ls.code_t "
    "WHERE ll.ymd_t BETWEEN ? AND ? ORDER BY ll.ymd_t, ll.chartno_t, ll.listrow_i";

QString printDashed(const QString &ymd) { return ymd.left(4) + u'-' + ymd.mid(4, 2) + u'-' + ymd.mid(6, 2); }

} // namespace

QList<LabReportLine> labReportLines(const SpreadModel &grid, int catalogueRows)
{
    const QColor orange = WinColor_To_QColor(Class_W_Const::Color_Pinc);
    QList<LabReportLine> out;
    for (int r = 1; r <= std::min(catalogueRows, grid.MaxRows()); ++r) {
        // A row without a result is still printed when its result cell has the Color_Pinc
        // background; other rows without one are left out.
        if (grid.text(r, 7).trimmed().isEmpty() && grid.cell(r, 7).back != orange)
            continue;
        LabReportLine l;
        l.group = grid.text(r, 2).trimmed() == QStringLiteral("*");
        const QString name = grid.text(r, 4).trimmed();
        l.label = l.group ? QStringLiteral("[----------") + name + QStringLiteral("----------]")
                          : QStringLiteral("     ") + name;
        l.result = grid.text(r, 7).trimmed();
        l.min = grid.text(r, 5).trimmed();
        l.max = grid.text(r, 6).trimmed();
        out << l;
    }
    return out;
}

void labReportDesign(SpreadModel &sheet)
{
    sheet.setMaxRows(0);
    sheet.setMaxCols(kReportCols);
    sheet.setMaxRows(kReportRows);
    static const int kWidths[] = {2, 30, 22, 18, 14, 2, 2, 2, 2, 12};
    for (int c = 1; c <= kReportCols; ++c)
        sheet.setColumnWidth(c, kWidths[c - 1]);
    sheet.setText(2, 3, QStringLiteral("Laboratory Report  "));
    sheet.setBold(2, 3, true);
    const QStringList heads{"Laboratory", "Result", "Min", "Max"};
    for (int i = 0; i < heads.size(); ++i) {
        sheet.setText(7, 2 + i, heads.at(i));
        sheet.setBold(7, 2 + i, true);
    }
    GridPrintSettings &print = sheet.printSettings();
    print = GridPrintSettings();
    print.colours = true;
}

void labReportPage(SpreadModel &sheet, const LabReportHeader &h, const QList<LabReportLine> &lines, int page, int pages)
{
    sheet.setText(2, 10, QStringLiteral("Page %1/%2").arg(page).arg(pages));
    sheet.setText(4, 2, QStringLiteral("챠트번호 : ") + h.chartNo);
    sheet.setText(4, 3, QStringLiteral("환자성명 : ") + h.name);
    sheet.setText(4, 4, QStringLiteral("성  별 : ") + h.sex + u'(' + h.age + QStringLiteral("세)"));
    sheet.setText(5, 2, QStringLiteral("검진일자 : ") + printDashed(h.ymd));
    // The department loses its first three characters and the room its first two: a department
    // "ABCDE" prints as "DE", and one of three characters or fewer prints nothing.
    sheet.setText(5, 3, QStringLiteral("의 뢰 과 : ") + h.department.mid(3));
    sheet.setText(5, 4, QStringLiteral("진료실 : ") + h.room.mid(2));
    // A short last page leaves its lower rows unwritten, so the texts of the page before are
    // cleared first.
    sheet.clearText(1, kReportFirstLine, 5, -1);
    sheet.clearText(7, kReportFirstLine, -1, -1);
    const int first = (page - 1) * kLabReportLinesPerPage;
    for (int i = 0; i < kLabReportLinesPerPage; ++i) {
        const int r = kReportFirstLine + i;
        const LabReportLine *l = first + i < lines.size() ? &lines.at(first + i) : nullptr;
        // The style is set for empty rows too, since a heading's bold and italic from an earlier
        // page would otherwise stay.
        sheet.setBold(r, 2, l && l->group);
        sheet.setItalic(r, 2, l && l->group);
        if (!l)
            continue;
        sheet.setText(r, 2, l->label);
        sheet.setText(r, 3, l->result);
        sheet.setText(r, 4, l->min);
        sheet.setText(r, 5, l->max);
    }
}

LabOrderLines labOrderLinesRead(const QString &from, const QString &to, AdoConnection &db)
{
    LabOrderLines out;
    DirectQuery q(db);
    // BETWEEN includes both days and compares text, which follows the calendar as long as the
    // dates are YYYYMMDD.
    const QueryResult r = q.Open(Sql(kOrderLines, {from, to}));
    if (r == QueryResult::Error) {
        out.verdict = Verdict::dbError(db.Errors);
        return out;
    }
    for (; r == QueryResult::Rows && !q.Eof(); q.MoveNext())
        out.lines << LabOrderLine{q.Text(0).trimmed(), q.Text(1).trimmed(), q.Text(2).trimmed(), q.Text(3).trimmed()};
    return out;
}

void labOrderListFill(SpreadModel &grid, const QString &from, const QString &to, const QList<LabOrderLine> &lines)
{
    grid.setMaxRows(0);
    grid.setMaxCols(kOrderCols);
    grid.setMaxRows(1);
    grid.setText(1, 2, QStringLiteral("병리검사 오더 (") + printDashed(from)
                           + (from == to ? QString() : QStringLiteral(" ~ ") + printDashed(to)) + u')');
    const QColor grey = WinColor_To_QColor(14737632);
    const auto underline = [&](int row) {
        // Row 1 is the title and gets no edge; the call arrives with row 1 before the first chart
        // and for an empty list.
        if (row < 2)
            return;
        for (int c = 2; c <= kOrderCols; ++c)
            grid.cellRef(row, c).bottomEdge = grey;
    };
    QString chartNo;
    int col = 4;
    for (int i = 0; i < lines.size(); ++i) {
        const LabOrderLine &l = lines.at(i);
        // The i == 0 test opens a row even when the first chart number is empty and so equals the
        // starting chartNo.
        if (i == 0 || l.chartNo != chartNo) {
            chartNo = l.chartNo;
            underline(grid.MaxRows());
            const int r = grid.MaxRows() + 1;
            grid.setMaxRows(r);
            grid.setText(r, 2, printDashed(l.ymd));
            grid.setText(r, 3, l.chartNo);
            grid.setText(r, 4, l.name);
            grid.setText(r, 13, QStringLiteral(" "));
            col = 4;
        }
        // Items fill columns 5 to 12, eight to a row: the first moves col from 4 to 5, and the
        // ninth finds col at 12 and continues in column 5 of a new row, where date, chart number
        // and name stay blank.
        if (col == 12) {
            const int r = grid.MaxRows() + 1;
            grid.setMaxRows(r);
            grid.setText(r, 13, QStringLiteral(" "));
            col = 5;
        } else {
            ++col;
        }
        grid.setText(grid.MaxRows(), col, l.item);
    }
    underline(grid.MaxRows());
    GridPrintSettings &print = grid.printSettings();
    print = GridPrintSettings();
    print.orientation = QPageLayout::Landscape;
    print.marginLeft = print.marginTop = print.marginRight = print.marginBottom = 0;
    print.gridLines = true;
    print.colours = true;
}

} // namespace orv::examdesks
