/*
 * Maps character-cell positions to device pixels and draws text or barcode bars there through the
 * caller's painter, which is held by reference and so must outlive the page.
 */
#include "reception/ui/slips/charpage.h"

#include "reception/frontdesk/code39.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

QString CharPage::fontFamily() { return QStringLiteral("NanumGothicCoding"); }

// On a 600 dpi device a unit is 50 dots across and 100 dots down.
CharPage::CharPage(QPainter &painter)
    : m_p(painter), m_unitX(painter.device()->logicalDpiX() / 12.0), m_unitY(painter.device()->logicalDpiY() / 6.0)
{
}

void CharPage::text(double x, double y, const QString &text, double points, bool bold)
{
    QFont f(fontFamily());
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(points);
    f.setBold(bold);
    m_p.setFont(f);
    const QFontMetricsF m(f, m_p.device());
    // drawText places the baseline, so the font's ascent is added to put the cell's top at y.
    m_p.drawText(QPointF(x * m_unitX, y * m_unitY + m.ascent()), text);
}

void CharPage::code39(double x, double y, const QString &text, double points)
{
    const QString modules = orv::reception::code39Modules(text, 3);
    const double module = 0.0125 * points / 15.0 * m_p.device()->logicalDpiX();
    const double left = x * m_unitX;
    const double top = y * m_unitY;
    // Neighbouring equal modules are drawn as one rectangle: 1101 gives a bar two modules wide at
    // 0 and one module wide at 3.
    for (qsizetype i = 0; i < modules.size();) {
        qsizetype run = 1;
        while (i + run < modules.size() && modules.at(i + run) == modules.at(i))
            ++run;
        if (modules.at(i) == u'1')
            m_p.fillRect(QRectF(left + double(i) * module, top, double(run) * module, m_unitY), Qt::black);
        i += run;
    }
}
