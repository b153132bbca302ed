#pragma once
#include <QColor>
#include <QString>

namespace orv::app {
class SpreadModel;
} // namespace orv::app

// The designed pages of the screening report, built in code: every column
// width (grid character units), row height (points), cell format and fixed
// text. The fills write values into them (totlabreport.h).
namespace orv::screening {

// Indexes of `Sp_W_Print`.
enum ReportPage : int {
    kFirstPage = 0,
    kBasicPage = 1,
    kAdditionalPage = 2,
    kImagePage = 3,
    kChartPage = 4, // ECG or lung function
    kDetailPage = 5,
    kFindingsPage = 6,
    kFirstPageContent = 7,
    kReportPages = 8,
};

inline constexpr int kDetailDesignRows = 49;
inline constexpr int kDetailFirstBodyRow = 10;
inline constexpr int kDetailLines = 40;
inline constexpr int kFindingsDesignRows = 9;

// The design faces (mapped to installed faces in app/grid/designfonts.h).
QString bodyFace();
QString titleFace();

// The design of `Sp_W_Print` index `page` into an empty grid.
void designReportPage(orv::app::SpreadModel &grid, int page);
// The design of `excel_tot`.
void designFindingsLines(orv::app::SpreadModel &grid);

// A cell's format on a designed page: face, size, bold, text colour, back
// colour (invalid: none) and alignment.
struct CellStyle {
    QString face;
    qreal points = 12;
    bool bold = true;
    QColor fore = Qt::black;
    QColor back;
    Qt::Alignment align = Qt::AlignCenter;
};
void styleCell(orv::app::SpreadModel &grid, int row, int col, const CellStyle &style);
CellStyle bodyStyle(Qt::Alignment align = Qt::AlignCenter);
// Section titles: HY울릉도E 15.75 pt bold, navy, left-aligned.
CellStyle titleStyle();

} // namespace orv::screening
