/*
 * Paints single pages on a character grid and sends them to a printer. Each print function passes
 * its draw function to printPage, which opens the painter, runs the drawing and closes it; the
 * draw functions wrap that painter in a CharPage and place texts by column and line.
 */
#include "reception/ui/slips/pageprints.h"

#include "reception/ui/slips/charpage.h"

#include <QPainter>
#include <QPrinter>

namespace orv::reception {

namespace {

template <typename Draw>
bool printPage(QPrinter &printer, Draw draw)
{
    QPainter p;
    // A printer that cannot be opened ends here with false, before anything is drawn.
    if (!p.begin(&printer))
        return false;
    draw(p);
    return p.end();
}

} // namespace

std::function<std::unique_ptr<QPrinter>()> &pagePrinter()
{
    // Returned by reference, so assigning to the result changes the printer for later callers too.
    static std::function<std::unique_ptr<QPrinter>()> make = [] { return std::make_unique<QPrinter>(); };
    return make;
}

void drawCoverSheet(QPainter &p, const QList<CoverText> &texts)
{
    CharPage page(p);
    for (const CoverText &t : texts)
        page.text(t.x, t.y, t.text, t.size, t.bold);
}

void drawPositionRuler(QPainter &p)
{
    CharPage page(p);
    QString digits;
    // Column 10 prints "0" and column 11 "1", so the digit is the column's last one.
    for (int i = 1; i <= 70; ++i)
        digits += QChar(u'0' + i % 10);
    page.text(1, 1, digits);
    for (int n = 2; n <= 60; ++n)
        page.text(1, n, QString::number(n));
}

void drawPatientCard(QPainter &p, const CardLayout &card)
{
    CharPage page(p);
    for (const CardLayout::Text &t : card.texts)
        page.text(t.x, t.y, t.text);
    for (const CardLayout::Text &b : card.barcodes)
        page.code39(b.x, b.y, b.text);
}

bool printCoverSheet(QPrinter &printer, const QList<CoverText> &texts)
{
    return printPage(printer, [&](QPainter &p) { drawCoverSheet(p, texts); });
}

bool printPositionRuler(QPrinter &printer)
{
    return printPage(printer, [](QPainter &p) { drawPositionRuler(p); });
}

bool printPatientCard(QPrinter &printer, const CardLayout &card)
{
    return printPage(printer, [&](QPainter &p) { drawPatientCard(p, card); });
}

} // namespace orv::reception
