/*
 * Builds the report's pages as grids with sizes, formats, borders and fixed texts. Each design
 * first sets the grid's dimensions, then gives every cell a default format, then overrides single
 * cells, so later calls win. designReportPage picks the design by page index and adds the common
 * print settings; designFindingsLines builds the separate findings grid from the same row design.
 * Row and column numbers are fixed in the code, so moving a row means changing its height entry,
 * formats and boxes together.
 */
#include "screening/reports/reportdesign.h"

#include "app/grid/spreadmodel.h"

#include <initializer_list>
#include <utility>

using orv::app::SpreadModel;

namespace orv::screening {

namespace {

const QColor kLabelBack(233, 243, 243);
const QColor kFirstLabelBack(218, 237, 237);
const QColor kNavy(0, 0, 128);
const QColor kTitleBack(64, 0, 64);
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kLeftTop = Qt::AlignLeft | Qt::AlignTop;

// The number of widths is the number of columns. This has to run before any formatting, because
// the format loops go up to MaxRows and MaxCols.
void setSizes(SpreadModel &grid, std::initializer_list<qreal> widths, int rows, qreal defaultHeight,
              std::initializer_list<std::pair<int, qreal>> heights)
{
    grid.setMaxCols(int(widths.size()));
    grid.setMaxRows(rows);
    int c = 1;
    for (qreal w : widths)
        grid.setColumnWidthUnits(c++, w);
    // A default height of 0 leaves unlisted rows at the grid's own height.
    for (int r = 1; r <= rows; ++r)
        if (defaultHeight > 0)
            grid.setRowHeightPoints(r, defaultHeight);
    // Listed heights come last to override the default: on the basic page row 4 ends at 23.73, not
    // 21.44.
    for (const auto &[r, h] : heights)
        grid.setRowHeightPoints(r, h);
}

// Every cell in the body face, 12 pt bold, centred; column 2 left-aligned.
void defaultFormats(SpreadModel &grid)
{
    for (int r = 1; r <= grid.MaxRows(); ++r)
        for (int c = 1; c <= grid.MaxCols(); ++c)
            styleCell(grid, r, c, bodyStyle(c == 2 ? kLeft : Qt::AlignCenter));
}

void boxCells(SpreadModel &grid, int row, int row2, int col, int col2)
{
    // Each cell gets its own frame, where one boxBlock over the range would frame only the block.
    // boxBlock takes the column before the row, the reverse of this function's order.
    for (int r = row; r <= row2; ++r)
        for (int c = col; c <= col2; ++c)
            grid.boxBlock(c, r, c, r);
}

void label(SpreadModel &grid, int row, int col, const QString &text)
{
    // The back colour does more than shade: designBasic later recognises label cells by it.
    CellStyle s = bodyStyle();
    s.back = kLabelBack;
    styleCell(grid, row, col, s);
    grid.setText(row, col, text);
}

void title(SpreadModel &grid, int row, int col, const QString &text)
{
    styleCell(grid, row, col, titleStyle());
    grid.setText(row, col, text);
}

// Rows 5-6 of a result page: the header lines, left-aligned, boxed to
// `lastCol`.
void headerRows(SpreadModel &grid, int lastCol)
{
    for (int r = 5; r <= 6; ++r)
        for (int c = 2; c <= lastCol; ++c)
            styleCell(grid, r, c, bodyStyle(kLeft));
    grid.boxBlock(2, 5, lastCol, 6);
}

// Five examination sections stand one below the other, each with a title row, shaded labels and
// unshaded value cells. The steps build on each other: labels must exist before the value cells
// are reset, and the special formats must follow that reset.
void designBasic(SpreadModel &grid)
{
    setSizes(grid, {9.12, 15.87, 15.87, 15.87, 15.87, 15.87, 0.37}, 34, 21.44,
             {{1, 3.06}, {2, 16.84}, {3, 16.84}, {4, 23.73}, {8, 22.83}, {12, 22.83}, {19, 22.83}, {25, 22.83},
              {31, 22.83}, {13, 29.09}, {16, 32.16}, {34, 4.59}});
    defaultFormats(grid);
    headerRows(grid, 6);
    for (const auto &[r, t] : std::initializer_list<std::pair<int, const char16_t *>>{
             {8, u" 신 체 계 측"}, {12, u" 안 과 검 사"}, {19, u" 청 력 검 사"}, {25, u" 순환기계검사"}, {31, u" 폐기능검사"}})
        title(grid, r, 2, QString::fromUtf16(t));
    const auto labels = [&](int row, std::initializer_list<std::pair<int, const char16_t *>> cells) {
        for (const auto &[c, t] : cells)
            label(grid, row, c, QString::fromUtf16(t));
    };
    // Labels with an empty text still shade their cell, so the label row has no gaps.
    labels(9, {{2, u"신    장"}, {3, u"비 만 도"}, {4, u""}, {5, u"체    중"}, {6, u""}});
    labels(13, {{2, u""}, {3, u"시    력"}, {4, u"교정시력"}, {5, u"안    저"}, {6, u"안    압"}});
    labels(14, {{2, u"좌"}});
    labels(15, {{2, u"우"}});
    labels(16, {{2, u"SCHEIE\r\n세동맥경화"}, {3, u"SCHEIE\r\n고  혈  압"}, {4, u"K - W"}, {5, u"당뇨병성변화"},
                {6, u"색    신"}});
    labels(20, {{2, u"주 파 수"}, {3, u"500 Hz"}, {4, u"1000 Hz"}, {5, u"2000 Hz"}, {6, u"기    타"}});
    labels(21, {{2, u"정 상 치"}});
    labels(22, {{2, u"좌 (dB)"}});
    labels(23, {{2, u"우 (dB)"}});
    labels(26, {{2, u"수축기 혈압"}, {4, u"이완기 혈압"}, {6, u"맥  박  수"}});
    labels(27, {{2, u""}});
    labels(28, {{2, u"심전도 소견"}});
    labels(29, {{2, u""}});
    labels(32, {{2, u"폐 활 량"}, {3, u"% 폐 활 량"}, {4, u"1 초 량"}, {5, u"1 초 율"}, {6, u"판    정"}});
    // Resets value cells to centred, which column 2 needs because defaultFormats left-aligned it.
    // Cells with the label colour are skipped: in row 14 the label in column 2 stays shaded while
    // columns 3 to 6 are restyled.
    for (int r : {10, 14, 15, 17, 21, 22, 23, 26, 33})
        for (int c = 2; c <= 6; ++c)
            if (grid.cell(r, c).back != kLabelBack)
                styleCell(grid, r, c, bodyStyle());
    // These two cells go back to left alignment, so this must follow the loop above.
    for (int r : {10, 33})
        styleCell(grid, r, 2, bodyStyle(kLeft));
    CellStyle small = bodyStyle();
    small.points = 11.25;
    styleCell(grid, 10, 6, small);
    grid.setText(10, 4, QStringLiteral("(비만:120%이상)"));
    // This reference range shares row 25 with the section title, right-aligned at the far end.
    CellStyle normal = bodyStyle(Qt::AlignRight | Qt::AlignVCenter);
    styleCell(grid, 25, 6, normal);
    grid.setText(25, 6, QStringLiteral("(정상:100-140/60-90mmHg)"));
    for (int r = 27; r <= 29; ++r)
        for (int c = 3; c <= 5; ++c)
            styleCell(grid, r, c, bodyStyle(kLeft));
    // Rows 27 to 29 are left out because their cells are not framed one by one; they get an outer
    // frame, one around the label column and one around column 6 of row 27.
    for (const auto &[from, to] : std::initializer_list<std::pair<int, int>>{{9, 10}, {13, 17}, {20, 23}, {26, 26}, {32, 33}})
        boxCells(grid, from, to, 2, 6);
    grid.boxBlock(2, 27, 6, 29);
    grid.boxBlock(2, 27, 2, 29);
    grid.boxBlock(6, 27, 6, 27);
}

// Six sections repeat every three rows: title, text box, spacer. For k = 1 they are rows 8, 9 and
// 10, for k = 6 rows 23, 24 and 25. All 25 heights are listed, so no default is needed.
void designAdditional(SpreadModel &grid)
{
    setSizes(grid, {9.13, 3.87, 76, 0.25}, 25, 0,
             {{1, 3.06}, {2, 16.84}, {3, 16.84}, {4, 23.73}, {5, 21.44}, {6, 21.44}, {7, 11.48}, {8, 26.09},
              {11, 26.09}, {14, 26.09}, {17, 24.5}, {20, 24.5}, {23, 24.5}, {9, 71.97}, {12, 71.97}, {15, 71.97},
              {18, 71.97}, {21, 71.97}, {24, 71.97}, {10, 9.19}, {13, 9.19}, {16, 9.19}, {19, 9.19}, {22, 9.19},
              {25, 4.59}});
    defaultFormats(grid);
    headerRows(grid, 3);
    for (int k = 1; k <= 6; ++k) {
        styleCell(grid, 3 * k + 5, 2, titleStyle());
        styleCell(grid, 3 * k + 6, 3, bodyStyle(kLeftTop));
        // Wrapping is not part of CellStyle, so it is set on the print record separately.
        grid.cellPrintRef(3 * k + 6, 3).wrap = true;
        grid.boxBlock(3, 3 * k + 6, 3, 3 * k + 6);
    }
}

// Two titled picture areas: titles in rows 8 and 12, framed 280-point boxes in rows 10 and 14.
void designImages(SpreadModel &grid)
{
    setSizes(grid, {9.13, 79.75, 0.25}, 15, 0,
             {{1, 3.06}, {13, 3.06}, {15, 3.06}, {2, 16.84}, {3, 16.84}, {4, 23.73}, {5, 21.44}, {6, 21.44},
              {7, 11.48}, {8, 26.09}, {9, 3.83}, {10, 280}, {14, 280}, {11, 16.08}, {12, 20.38}});
    defaultFormats(grid);
    headerRows(grid, 2);
    for (int r : {8, 12})
        styleCell(grid, r, 2, titleStyle());
    for (int r : {10, 14})
        grid.boxBlock(2, r, 2, r);
}

// One title in row 8 and a single framed box, 600 points high, in row 9.
void designChart(SpreadModel &grid)
{
    setSizes(grid, {9.13, 79.62, 0.12}, 10, 0,
             {{1, 3.06}, {2, 16.84}, {3, 16.84}, {4, 23.73}, {5, 21.44}, {6, 21.44}, {7, 11.48}, {8, 26.09},
              {9, 600}, {10, 4.59}});
    defaultFormats(grid);
    headerRows(grid, 2);
    styleCell(grid, 8, 2, titleStyle());
    grid.boxBlock(2, 9, 2, 9);
}

// Shared by both findings designs. The caller must set the sizes first, with at least 8 rows and 3
// columns, since cells up to row 8 are addressed here.
void designFindingsRows(SpreadModel &grid)
{
    defaultFormats(grid);
    headerRows(grid, 3);
    title(grid, 8, 2, QStringLiteral("  종합소견 / 판정"));
}

// The findings go into one wrapped cell, 600 points high, in row 10. The frame also takes in row 9
// and the narrow column 2, so the text is indented inside the box.
void designFindings(SpreadModel &grid)
{
    setSizes(grid, {9.13, 3.87, 76.12, 0.12}, 11, 0,
             {{1, 3.06}, {11, 3.06}, {2, 16.84}, {3, 16.84}, {4, 23.73}, {5, 21.44}, {6, 21.44}, {7, 11.48},
              {8, 26.09}, {10, 600}});
    designFindingsRows(grid);
    styleCell(grid, 10, 3, bodyStyle(kLeftTop));
    grid.cellPrintRef(10, 3).wrap = true;
    grid.boxBlock(2, 9, 3, 10);
}

// A table whose body runs from row 10 to row 49, which gives the 40 lines of kDetailLines.
// Changing one of these constants means changing the others.
void designDetail(SpreadModel &grid)
{
    setSizes(grid, {9.13, 1, 20.5, 6.62, 6.62, 13.25, 6, 25.12, 0.25}, kDetailDesignRows, 14,
             {{1, 3.06}, {2, 16.84}, {3, 16.84}, {4, 23.73}, {5, 21.44}, {6, 21.44}, {7, 4.59}, {8, 17.93}, {9, 2.8}});
    defaultFormats(grid);
    headerRows(grid, 8);
    const char16_t *titles[] = {u"검 사 명", u"결 과", u"판 정", u"임상참고치", u"단 위", u"관 련 질 환"};
    // Seven columns share six titles: column 2 is a one-unit strip with colour but no text, so
    // column c takes titles[c - 3], from 3 to 8.
    for (int c = 2; c <= 8; ++c) {
        CellStyle s = bodyStyle();
        s.fore = Qt::white;
        s.back = kTitleBack;
        styleCell(grid, 8, c, s);
        if (c >= 3)
            grid.setText(8, c, QString::fromUtf16(titles[c - 3]));
        if (c >= 4)
            grid.boxBlock(c, 8, c, 8);
    }
    // Joins the strip and the name column in one frame, which is why the loop boxes only from
    // column 4.
    grid.boxBlock(2, 8, 3, 8);
    // One alignment for each of columns 2 to 8, indexed by c - 2.
    const Qt::Alignment body[] = {kLeft, kLeft, Qt::AlignCenter, Qt::AlignCenter, Qt::AlignCenter, Qt::AlignCenter, kLeft};
    for (int r = kDetailFirstBodyRow; r <= kDetailDesignRows; ++r)
        for (int c = 2; c <= 8; ++c) {
            CellStyle s = bodyStyle(body[c - 2]);
            s.points = 9.75;
            s.bold = false;
            styleCell(grid, r, c, s);
        }
    grid.boxBlock(2, kDetailFirstBodyRow, 8, kDetailDesignRows);
}

// Both variants have the same sizes, so values stand at the same place with or without the form.
// Without it only the sizes and text formats are set; headings, labels, shading and frames are
// left out.
void designFirst(SpreadModel &grid, bool withForm)
{
    setSizes(grid, {11, 13.62, 59.62, 0.75}, 20, 0,
             {{1, 62.78}, {2, 71.2}, {4, 78.09}, {16, 94.94}, {17, 63.55}, {20, 4.59}});
    for (int r = 5; r <= 14; ++r)
        grid.setRowHeightPoints(r, 31.39);
    // defaultFormats is not used because column 2 stays centred on this page.
    for (int r = 1; r <= grid.MaxRows(); ++r)
        for (int c = 1; c <= grid.MaxCols(); ++c)
            styleCell(grid, r, c, bodyStyle());
    CellStyle big = bodyStyle();
    big.points = 18;
    styleCell(grid, 5, 3, big);
    styleCell(grid, 6, 3, big);
    if (!withForm)
        return;
    // The empty braces are the back colour: a default QColor is invalid, which means no fill.
    CellStyle head{titleFace(), 45, true, QColor(0, 0, 160), {}, Qt::AlignCenter};
    styleCell(grid, 2, 3, head);
    grid.setText(2, 3, QStringLiteral("종합건강진단결과표"));
    const char16_t *labels[] = {u"등 록  번 호", u"성        명", u"나        이", u"성        별", u"사 업  체 명",
                                u"부   서   명", u"주민등록번호", u"주        소", u"전 화  번 호", u"검 사  일 자"};
    // Rows 5 to 14 match the ten labels through r - 5; label and value cell are framed separately.
    for (int r = 5; r <= 14; ++r) {
        CellStyle s = bodyStyle();
        s.back = kFirstLabelBack;
        styleCell(grid, r, 2, s);
        grid.setText(r, 2, QString::fromUtf16(labels[r - 5]));
        boxCells(grid, r, r, 2, 3);
    }
    styleCell(grid, 17, 3, CellStyle{titleFace(), 20.25, true, QColor(0, 128, 0), {}, kLeft});
    styleCell(grid, 18, 3, bodyStyle(kLeft));
    styleCell(grid, 19, 3, bodyStyle(kLeft));
}

} // namespace

QString bodyFace() { return QStringLiteral("가는각진제목체"); }
QString titleFace() { return QStringLiteral("HY울릉도E"); }

CellStyle bodyStyle(Qt::Alignment align)
{
    CellStyle s;
    s.face = bodyFace();
    s.align = align;
    return s;
}

CellStyle titleStyle() { return CellStyle{titleFace(), 15.75, true, kNavy, {}, kLeft}; }

// Replaces the whole format, so a second call on a cell keeps nothing of the first one's colours,
// face or alignment. Text, wrapping and borders are not touched.
void styleCell(SpreadModel &grid, int row, int col, const CellStyle &style)
{
    SpreadModel::Cell &cell = grid.cellRef(row, col);
    cell.bold = style.bold;
    cell.fore = style.fore;
    cell.back = style.back;
    cell.align = style.align;
    SpreadModel::CellPrint &print = grid.cellPrintRef(row, col);
    print.face = style.face;
    print.points = style.points;
}

void designReportPage(SpreadModel &grid, int page)
{
    switch (page) {
    case kFirstPage:
        designFirst(grid, true);
        break;
    case kFirstPageContent:
        designFirst(grid, false);
        break;
    case kBasicPage:
        designBasic(grid);
        break;
    case kAdditionalPage:
        designAdditional(grid);
        break;
    case kImagePage:
        designImages(grid);
        break;
    case kChartPage:
        designChart(grid);
        break;
    case kDetailPage:
        designDetail(grid);
        break;
    case kFindingsPage:
        designFindings(grid);
        break;
    default:
        break;
    }
    // Applied to any index, even one without a design. The margin of 432 is 0.3 inch in twentieths
    // of a point: 0.3 x 1440.
    auto &settings = grid.printSettings();
    settings.border = settings.colHeaders = settings.rowHeaders = settings.gridLines = settings.shadows = false;
    settings.colours = true;
    settings.orientation = QPageLayout::Portrait;
    settings.rowFrom = settings.rowTo = 0;
    // A4 takes the pages of about 89 character units inside 0.3-inch margins.
    settings.marginLeft = settings.marginRight = settings.marginTop = settings.marginBottom = 432;
}

// Uses the column widths of designFindings but ends at row 9, an ordinary 16.84-point line instead
// of one tall text box.
void designFindingsLines(SpreadModel &grid)
{
    setSizes(grid, {9.13, 3.87, 76.12, 0.12}, kFindingsDesignRows, 0,
             {{1, 3.06}, {2, 16.84}, {3, 16.84}, {4, 23.73}, {5, 21.44}, {6, 21.44}, {7, 11.48}, {8, 26.09},
              {9, 16.84}});
    designFindingsRows(grid);
}

} // namespace orv::screening
