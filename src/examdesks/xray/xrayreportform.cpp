/*
 * Builds the one-page report grid in two stages: a layout, then the report's values written over
 * it. The layout starts from built-in texts and sizes, which a saved layout file and a logo may
 * replace. The fill writes to fixed cell positions, so a saved layout has to keep those cells
 * where the built-in design has them. Print settings are set apart from both stages.
 */
#include "examdesks/xray/xrayreportform.h"

#include "app/base/regularfile.h"
#include "app/grid/gridfile.h"
#include "app/grid/spreadmodel.h"

#include <QImage>
#include <QStringList>

#include <algorithm>

using namespace orv::app;

namespace orv::examdesks {

namespace {

// Turns 20240305 into 2024-03-05; a value that is not eight characters long after trimming is
// returned trimmed, without dashes.
QString formDashed(const QString &ymd)
{
    const QString t = ymd.trimmed();
    return t.size() == 8 ? t.left(4) + u'-' + t.mid(4, 2) + u'-' + t.mid(6, 2) : t;
}

// Column comes before row here, the reverse of the grid calls, which take row first.
struct FormDesignText {
    int col, row;
    const char *text;
};
// The texts of the layout as first delivered; the clinic changes them in
// the grid and saves its own.
constexpr FormDesignText kFormDesign[] = {
    {4, 2, "판 독 소 견 서"},
    {2, 4, "의 뢰 과"},
    {4, 4, "진 료 실"},
    {6, 4, "Dr."},
    {2, 5, "챠트번호"},
    {4, 5, "환자성명"},
    {6, 5, "주민번호"},
    {2, 6, "의 뢰 일"},
    {4, 6, "판 독 일"},
    {6, 6, "나이/성별"},
    {2, 8, " Clinical Information"},
    {2, 16, " Finding"},
    {3, 48, "OrvSql 의원"},
    {6, 48, "진단방사선과 전문의"},
    {6, 49, "의 학 박 사"},
    {7, 49, "  판독의"},
    {2, 50, "주소 :"},
    {2, 51, "Tel)"},
};

// Widths in the grid's character units (1/12 inch): about 7.3 inches.
constexpr int kFormWidths[kReportFormCols + 1] = {0, 3, 12, 14, 12, 14, 12, 16, 5};

} // namespace

void xrayReportDesign(SpreadModel &grid)
{
    // Shrinking to nothing first drops the cells of the layout shown before, so none of its texts
    // stay behind in the new one.
    grid.setMaxRows(0);
    grid.setMaxCols(0);
    grid.setMaxCols(kReportFormCols);
    grid.setMaxRows(kReportFormRows);
    // Columns count from 1; entry 0 of the width table is a filler that is not read.
    for (int c = 1; c <= kReportFormCols; ++c)
        grid.setColumnWidth(c, kFormWidths[c]);
    for (int r = 1; r <= kReportFormRows; ++r)
        grid.setRowHeight(r, 14);
    // These two heights must follow the loop, which sets every row to 14.
    grid.setRowHeight(kReportTitleRow, 34);
    grid.setRowHeight(kReportLogoRow, 30);
    for (const FormDesignText &d : kFormDesign)
        grid.setText(d.row, d.col, QString::fromUtf8(d.text));
    grid.setBold(kReportTitleRow, kReportTitleCol, true);
    grid.cellRef(kReportTitleRow, kReportTitleCol).align = Qt::AlignCenter;
    for (int r : {8, 16})
        grid.setBold(r, 2, true);
    grid.setBold(kReportLogoRow, 3, true);
}

void xrayReportLayoutLoad(SpreadModel &grid, const QString &layoutFile, const QString &logoFile)
{
    // The design goes in first because the result of the file load is not checked: when the file
    // can't be read, this is what remains.
    xrayReportDesign(grid);
    GridFile::load(layoutFile, grid);
    QImage logo;
    // Placed after the layout load, so a readable logo file takes the cell whatever the layout put
    // there.
    if (!logoFile.isEmpty() && logo.loadFromData(RegularFile::read(logoFile).bytes))
        grid.setPicture(kReportLogoRow, kReportLogoCol, {logo, Qt::AlignCenter, true});
}

void xrayReportFill(const XrayReportFill &r, SpreadModel &grid)
{
    // Clears all 30 lines, since a shorter finding would otherwise leave the tail of the previous
    // report below it.
    for (int row = kReportFindingRow; row < kReportFindingRow + kReportFindingLines; ++row)
        grid.setText(row, kReportFindingCol, {});
    grid.setText(kReportTitleRow, kReportTitleCol, r.title);
    grid.setText(4, 3, r.department);
    grid.setText(4, 5, r.room);
    grid.setText(4, 7, r.doctor);
    grid.setText(5, 3, r.chartNo);
    grid.setText(5, 5, r.name);
    grid.setText(5, 7, r.jumin);
    grid.setText(6, 3, formDashed(r.xrayYmd));
    grid.setText(6, 5, formDashed(r.readYmd));
    grid.setText(6, 7, r.age + QStringLiteral(" / ") + r.sex);
    // Diagnosis n goes to row 8 + n, so 1 to 6 fill rows 9 to 14. Empty ones are written too,
    // which wipes those of the previous report.
    for (int n = 1; n <= int(r.diagnoses.size()); ++n) {
        grid.setText(8 + n, 3, r.diagnoses.at(n - 1).first);
        grid.setText(8 + n, 4, r.diagnoses.at(n - 1).second);
    }
    // Splits at CR LF alone; a single LF stays inside its line. Lines after the 30th are not
    // printed, as the next rows belong to the footer.
    const QStringList lines = r.finding.split(QStringLiteral("\r\n"));
    for (int k = 0; k < std::min(int(lines.size()), kReportFindingLines); ++k)
        grid.setText(kReportFindingRow + k, kReportFindingCol, lines.at(k));
    grid.setText(48, 3, r.hospital);
    grid.setText(48, 6, QStringLiteral("진단방사선과 전문의"));
    grid.setText(49, 6, QStringLiteral("의 학 박 사"));
    grid.setText(49, 7, QStringLiteral("  ") + r.radiologist);
    grid.setText(50, 2, r.addr1 + u' ' + r.addr2);
    // Blanks two footer cells, so a text the layout holds there does not print.
    grid.setText(50, 6, {});
    grid.setText(50, 7, {});
    grid.setText(51, 2, QStringLiteral("Tel)") + r.tel);
}

void xrayReportPrintSettings(SpreadModel &grid)
{
    GridPrintSettings &s = grid.printSettings();
    s.border = false;
    s.colHeaders = false;
    s.rowHeaders = false;
    s.gridLines = false;
    s.shadows = false;
    // Zero for both ends leaves the row range open, undoing a range set earlier on the same grid.
    s.rowFrom = 0;
    s.rowTo = 0;
}

} // namespace orv::examdesks
