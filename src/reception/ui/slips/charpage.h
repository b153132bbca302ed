#pragma once
#include <QString>

class QPainter;

// Drawing on a printed page in character units: one unit is 1/12 inch
// across and 1/6 inch down from the page's printable origin; a text's cell
// top is at its y. The Korean monospace face stands for the printer font.
class CharPage
{
public:
    static QString fontFamily();

    explicit CharPage(QPainter &painter);

    void text(double x, double y, const QString &text, double points = 12, bool bold = false);
    // A Code 39 barcode of `text` drawn as bars, narrow to wide 1:3, one
    // line high; the narrow module scales with `points` (0.0125 inch at 15).
    void code39(double x, double y, const QString &text, double points = 15);

    double unitX() const { return m_unitX; }
    double unitY() const { return m_unitY; }

private:
    QPainter &m_p;
    double m_unitX;
    double m_unitY;
};
