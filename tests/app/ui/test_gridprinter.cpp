#include "app/grid/spreadmodel.h"
#include "app/ui/gridprinter.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::app;

namespace {

int pdfPages(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

void toPdf(QPrinter &printer, const QString &file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
}

} // namespace

// The page count known beforehand is the count printed, with a header and
// the footer carrying it, in either orientation.
TEST(GridPrinter, PageCountBeforePrintingMatchesThePdf)
{
    QTemporaryDir dir;
    SpreadModel grid(150, 6);
    for (int r = 1; r <= 150; ++r)
        for (int c = 1; c <= 6; ++c)
            grid.setText(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
    int n = 0;
    for (auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        GridPrintOptions options;
        options.border = options.colHeaders = options.rowHeaders = true;
        options.header = QStringLiteral("제목 (2005년 06월 15일)/n");
        options.footer = QStringLiteral("/fz\"10\"/fb1/c/p//9");
        options.orientation = orientation;
        QPrinter printer(QPrinter::HighResolution);
        const QString file = dir.filePath(QStringLiteral("grid%1.pdf").arg(++n));
        toPdf(printer, file);
        const int pages = GridPrinter(grid, options).pageCount(printer);
        EXPECT_GT(pages, 1);
        ASSERT_TRUE(GridPrinter(grid, options).print(printer));
        EXPECT_EQ(pdfPages(file), pages) << "orientation " << int(orientation);
    }
}

TEST(GridPrinter, AnEmptyGridIsOnePage)
{
    QTemporaryDir dir;
    SpreadModel grid(0, 3);
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, dir.filePath(QStringLiteral("empty.pdf")));
    EXPECT_EQ(GridPrinter(grid, {}).pageCount(printer), 1);
    EXPECT_TRUE(GridPrinter(grid, {}).print(printer));
    EXPECT_EQ(pdfPages(dir.filePath(QStringLiteral("empty.pdf"))), 1);
}

namespace {

// A grid of `rows` × `cols` filled with texts `chars` wide.
void fillGrid(SpreadModel &grid, int rows, int cols, int chars)
{
    grid.setMaxRows(rows);
    grid.setMaxCols(cols);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            grid.setText(r, c, QString(chars, QLatin1Char('x')));
}

int pagesOf(const SpreadModel &grid)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, dir.filePath(QStringLiteral("p.pdf")));
    const int counted = GridPrinter(grid).pageCount(printer);
    EXPECT_TRUE(GridPrinter(grid).print(printer));
    EXPECT_EQ(pdfPages(dir.filePath(QStringLiteral("p.pdf"))), counted);
    return counted;
}

} // namespace

// The grid carries its print settings; the printer takes them from it: the
// row range, the margins and smart print change the pages as counted and as
// printed.
TEST(GridPrinter, TheGridsOwnSettingsDecideThePages)
{
    SpreadModel grid;
    fillGrid(grid, 200, 4, 6);
    const int all = pagesOf(grid);
    ASSERT_GT(all, 2);

    grid.printSettings().rowFrom = 11;
    grid.printSettings().rowTo = 20;
    EXPECT_EQ(pagesOf(grid), 1);
    grid.printSettings().rowFrom = 0;
    grid.printSettings().rowTo = 0;

    grid.printSettings().marginTop = grid.printSettings().marginBottom = 1440 * 3;
    EXPECT_GT(pagesOf(grid), all);
    grid.printSettings().marginTop = grid.printSettings().marginBottom = -1;

    // Forty wide columns: narrowed to the page they keep the row height;
    // scaled down whole they take fewer pages.
    SpreadModel wide;
    fillGrid(wide, 200, 40, 12);
    const int narrowed = pagesOf(wide);
    wide.printSettings().smartPrint = true;
    EXPECT_LT(pagesOf(wide), narrowed);
}

// Colours print only when asked; shaded header cells are grey.
TEST(GridPrinter, ColoursAndShadowsOnlyWhenAsked)
{
    SpreadModel grid(2, 2);
    grid.setText(0, 1, QStringLiteral("H1"));
    grid.setText(0, 2, QStringLiteral("H2"));
    grid.setText(1, 1, QStringLiteral("a"));
    grid.setBackColor(1, 1, QColor(0, 0, 255));
    grid.setBackColor(1, 2, QColor(0, 0, 255));
    const auto pixelAt = [&](const GridPrintSettings &s, int row) {
        QImage page(800, 600, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter p(&page);
        GridPrinter(grid, s).paintPage(p, page.rect(), 1);
        p.end();
        // A point inside column 2 of the row, away from its text.
        const int rowH = QFontMetrics(QFont(QFont().family(), 9), &page).height() + 6;
        return page.pixelColor(QPoint(QFontMetrics(QFont(QFont().family(), 9), &page).horizontalAdvance(QLatin1Char('0')) * 2 + 20,
                                      rowH * row + rowH / 2 + 1));
    };
    GridPrintSettings plain;
    plain.colHeaders = true;
    EXPECT_EQ(pixelAt(plain, 1), QColor(Qt::white));
    GridPrintSettings coloured = plain;
    coloured.colours = true;
    EXPECT_EQ(pixelAt(coloured, 1), QColor(0, 0, 255));
    EXPECT_EQ(pixelAt(coloured, 0), QColor(Qt::white));
    GridPrintSettings shaded = plain;
    shaded.shadows = true;
    EXPECT_EQ(pixelAt(shaded, 0), QColor(224, 224, 224));
    EXPECT_EQ(pixelAt(shaded, 1), QColor(Qt::white));
}
