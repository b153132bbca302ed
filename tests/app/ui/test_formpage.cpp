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
