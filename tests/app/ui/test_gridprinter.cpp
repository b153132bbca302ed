#include "app/grid/spreadmodel.h"
#include "app/ui/gridprinter.h"

#include <QFile>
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
