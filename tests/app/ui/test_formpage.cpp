#include "support/cases.h"

#include "app/grid/formpage.h"
#include "app/grid/spreadmodel.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace orv::app;

namespace {

// A form of `rows` rows and 14 columns with a text in every fifth cell.
void fillForm(SpreadModel &form, int rows)
{
    form.setMaxRows(rows);
    form.setMaxCols(14);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= 14; c += 5)
            form.setText(r, c, QStringLiteral("R%1C%2").arg(r).arg(c));
    for (int c = 1; c <= 14; ++c)
        form.setColumnWidth(c, 10);
}

struct PdfPages {
    int pages = 0;
    bool landscape = false;
};

// Prints the form to PDF and reads back the page count and the first
// page's orientation from the document.
PdfPages printToPdf(const SpreadModel &form, FormPrintOptions options, int *counted = nullptr)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&out);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        const FormPageRenderer r(form, options);
        if (counted)
            *counted = r.pageCount(pdf);
        r.print(pdf);
    }
    const QString doc = QString::fromLatin1(out.data());
    PdfPages p;
    p.pages = int(doc.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)"))));
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)")).match(doc);
    p.landscape = box.hasMatch() && box.captured(1).toDouble() > box.captured(2).toDouble();
    return p;
}

} // namespace

TEST(FormPage, SmartPrintPutsTheWholeFormOnOnePageInItsOrientation)
{
    SpreadModel form;
    fillForm(form, 120);
    const PdfPages landscape = printToPdf(form, {FormPrintOptions::Smart, QPageLayout::Landscape, false});
    EXPECT_EQ(landscape.pages, 1);
    EXPECT_TRUE(landscape.landscape);
    const PdfPages portrait = printToPdf(form, {FormPrintOptions::Smart, QPageLayout::Portrait, false});
    EXPECT_EQ(portrait.pages, 1);
    EXPECT_FALSE(portrait.landscape);
}

TEST(FormPage, PlainPrintBreaksRowsAndColumnsOntoPages)
{
    SpreadModel form;
    fillForm(form, 120);
    int counted = 0;
    const PdfPages p = printToPdf(form, {FormPrintOptions::Plain, QPageLayout::Portrait, false}, &counted);
    EXPECT_GE(p.pages, 4) << "120 rows and 140 characters do not fit one portrait page";
    EXPECT_EQ(p.pages, counted);
    SpreadModel small;
    fillForm(small, 5);
    small.setMaxCols(3);
    EXPECT_EQ(printToPdf(small, {FormPrintOptions::Plain, QPageLayout::Landscape, false}).pages, 1);
}

TEST(FormPage, KeepOrientationLeavesTheDevicesOwn)
{
    SpreadModel form;
    fillForm(form, 3);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&out);
    pdf.setPageOrientation(QPageLayout::Landscape);
    FormPageRenderer(form, {FormPrintOptions::Plain, QPageLayout::Portrait, true}).print(pdf);
    EXPECT_EQ(pdf.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST(FormPage, ColoursAndHiddenColumnsOnThePage)
{
    SpreadModel form(2, 3);
    form.setColumnWidth(1, 4);
    form.setColumnWidth(2, 4);
    form.setColumnWidth(3, 4);
    form.setBackColor(1, 1, Qt::red);
    form.setBackColor(1, 2, Qt::blue);
    form.setColumnHidden(2, true);
    QImage page(400, 200, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    FormPageRenderer(form, {}).paintPage(p, page.rect(), 1);
    p.end();
    EXPECT_EQ(page.pixelColor(2, 2), QColor(Qt::red));
    bool blue = false;
    for (int x = 0; x < page.width(); ++x)
        blue = blue || page.pixelColor(x, 2) == QColor(Qt::blue);
    EXPECT_FALSE(blue) << "a hidden column is not printed";
}

namespace {

// A white page of 72 dots per inch (one dot a point) with the form painted.
QImage paintedAt72(const SpreadModel &form, FormPrintOptions options = {})
{
    QImage page(600, 800, QImage::Format_RGB32);
    page.setDotsPerMeterX(2835);
    page.setDotsPerMeterY(2835);
    page.fill(Qt::white);
    QPainter p(&page);
    options.inchColumns = true;
    FormPageRenderer(form, options).paintPage(p, page.rect(), 1);
    return page;
}

bool dark(const QImage &img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

// The lowest row with ink in columns x0..x1.
int lowestInk(const QImage &img, int x0, int x1)
{
    int low = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = x0; x <= x1; ++x)
            if (dark(img, x, y))
                low = y;
    return low;
}

} // namespace

// Column 1: 12 units (one inch, 72 dots, plus the 2-dot padding each side);
// row 1: 36.5 points.
TEST(FormPageDesign, BoxEdgesSitOnFractionalSizes)
{
    SpreadModel form(2, 2);
    form.setColumnWidthUnits(1, 12);
    form.setColumnWidthUnits(2, 6.5);
    form.setRowHeightPoints(1, 36.5);
    form.setRowHeightPoints(2, 20);
    form.boxBlock(1, 1, 1, 1);
    const QImage page = paintedAt72(form);
    EXPECT_TRUE(dark(page, 0, 18)) << "left edge";
    EXPECT_TRUE(dark(page, 76, 18)) << "right edge";
    EXPECT_TRUE(dark(page, 38, 0)) << "top edge";
    EXPECT_TRUE(dark(page, 38, 36)) << "bottom edge";
    EXPECT_FALSE(dark(page, 38, 18)) << "no line inside";
    EXPECT_FALSE(dark(page, 100, 46)) << "the unboxed cell has none";
    EXPECT_EQ(form.columnWidthUnits(2), 6.5);
    EXPECT_EQ(form.rowHeightPoints(1), 36.5);
    form.setColumnWidth(2, 7);
    EXPECT_EQ(form.columnWidthUnits(2), 7) << "a whole-number width replaces the fraction";
}

TEST(FormPageDesign, WrappedCellsBreakTheirLinesInsideTheCell)
{
    const QString text = QStringLiteral("word ").repeated(30);
    SpreadModel form(1, 2);
    form.setColumnWidthUnits(1, 12);
    form.setColumnWidthUnits(2, 60);
    form.setRowHeightPoints(1, 200);
    form.setText(1, 1, text);
    form.cellRef(1, 1).align = Qt::AlignLeft | Qt::AlignTop;
    form.cellPrintRef(1, 1).points = 10;
    EXPECT_LT(lowestInk(paintedAt72(form), 0, 500), 20) << "unwrapped: one line";
    form.cellPrintRef(1, 1).wrap = true;
    const QImage wrapped = paintedAt72(form);
    EXPECT_GT(lowestInk(wrapped, 0, 75), 60) << "wrapped: several lines";
    EXPECT_EQ(lowestInk(wrapped, 80, 500), -1) << "nothing past the cell";
}

TEST(FormPageDesign, CellFontSizeAndLineBreaks)
{
    SpreadModel form(1, 1);
    form.setColumnWidthUnits(1, 60);
    form.setRowHeightPoints(1, 120);
    form.setText(1, 1, QStringLiteral("Mg"));
    form.cellRef(1, 1).align = Qt::AlignLeft | Qt::AlignTop;
    form.cellPrintRef(1, 1).points = 10;
    const int small = lowestInk(paintedAt72(form), 0, 500);
    form.cellPrintRef(1, 1).points = 30;
    const int big = lowestInk(paintedAt72(form), 0, 500);
    EXPECT_GT(big, small * 2);
    form.cellPrintRef(1, 1).points = 10;
    form.setText(1, 1, QStringLiteral("Mg\r\nMg"));
    EXPECT_GT(lowestInk(paintedAt72(form), 0, 500), small + 8) << "CR LF starts a second line";
}

TEST(FormPageDesign, LastRowLeavesTheRowsBelowOff)
{
    SpreadModel form(3, 1);
    for (int r = 1; r <= 3; ++r) {
        form.setRowHeightPoints(r, 300);
        form.setText(r, 1, QStringLiteral("R%1").arg(r));
    }
    FormPrintOptions options;
    options.inchColumns = true;
    int counted = 0;
    EXPECT_EQ(printToPdf(form, options, &counted).pages, 2);
    options.lastRow = 1;
    EXPECT_EQ(printToPdf(form, options, &counted).pages, 1);
    EXPECT_EQ(counted, 1);
}
