/*
 * Draws line charts with Qt Charts from series worked out elsewhere. The three draw functions
 * share one path: freshChart swaps in an empty chart, the series are added in the colours itemLook
 * gives, showLegend sets the legend, and fitAxes comes last because it reads the points back from
 * the chart to choose the ranges. fitAxes casts what it finds to QXYSeries, so a chart passed to
 * it must hold line or scatter series.
 */
#include "examdesks/ui/specialcharts.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontDatabase>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QScatterSeries>
#include <QValueAxis>

#include <cmath>

using namespace orv::examdesks::special;

namespace orv::examdesks {

namespace {

// Fits both axes to the points, as the chart control recomputed its scale.
void fitAxes(QChart &chart, const QStringList &labels)
{
    // These ranges stand when no series has a point; the y axis then runs from -1 to 2 after
    // padding.
    double xmin = 0, xmax = 1, ymin = 0, ymax = 1;
    bool any = false;
    for (QAbstractSeries *s : chart.series())
        for (const QPointF &p : static_cast<QXYSeries *>(s)->points()) {
            // The first point replaces the placeholder range, so data far from zero is not
            // stretched down to it.
            if (!any) {
                xmin = xmax = p.x();
                ymin = ymax = p.y();
                any = true;
            }
            xmin = std::min(xmin, p.x());
            xmax = std::max(xmax, p.x());
            ymin = std::min(ymin, p.y());
            ymax = std::max(ymax, p.y());
        }
    // A tenth of the spread, but at least 1: values 50 to 90 give 46 to 94, and a flat line at 7
    // still gets 6 to 8.
    const double ypad = std::max(1.0, (ymax - ymin) * 0.1);
    QAbstractAxis *x = nullptr;
    if (!labels.isEmpty()) {
        auto *cat = new QCategoryAxis;
        cat->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // Category labels must be unique, so label i gets i zero-width spaces: two sets of the
        // same date look alike yet both keep their place. Label i sits at x = i + 1.
        for (int i = 0; i < labels.size(); ++i)
            cat->append(labels.at(i) + QString(i, QChar(0x200B)), i + 1);
        cat->setRange(0.5, labels.size() + 0.5);
        x = cat;
    } else {
        auto *v = new QValueAxis;
        // A single x value would give an axis of no width, so it is widened by 1 on both sides: 5
        // becomes 4 to 6.
        v->setRange(xmin - (xmax == xmin ? 1 : 0), xmax + (xmax == xmin ? 1 : 0));
        x = v;
    }
    auto *y = new QValueAxis;
    y->setRange(std::floor(ymin - ypad), std::ceil(ymax + ypad));
    // The axes must belong to the chart before a series can be attached to them.
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries *s : chart.series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

// A new, empty chart in the view in place of the one it showed.
QChart &freshChart(QChartView &view)
{
    // setChart hands the previous chart back to the caller, so it is deleted here, after the view
    // has let go of it.
    QChart *old = view.chart();
    auto *chart = new QChart;
    view.setChart(chart);
    delete old;
    return *chart;
}

void showLegend(QChart &chart)
{
    chart.legend()->setFont(legendFont());
    chart.legend()->setVisible(true);
    chart.legend()->setAlignment(Qt::AlignRight);
}

} // namespace

QChartView *newChartView(const QString &name, QWidget *parent)
{
    auto *view = new QChartView(new QChart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

QFont legendFont()
{
    const QStringList families = QFontDatabase::families();
    const QString own = QStringLiteral("가는각진제목체");
    if (families.contains(own))
        return QFont(own, 11);
    // Without the first choice, either spelling of Nanum Gothic is preferred to whichever Korean
    // family happens to be listed first.
    const QStringList korean = QFontDatabase::families(QFontDatabase::Korean);
    for (const QString &preferred : {QStringLiteral("NanumGothic"), QStringLiteral("Nanum Gothic")})
        if (korean.contains(preferred))
            return QFont(preferred, 11);
    if (!korean.isEmpty())
        return QFont(korean.first(), 11);
    QFont f;
    f.setPointSize(11);
    return f;
}

QImage markerImage(Marker marker, const QColor &colour, int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A white marker gets a grey outline, since a white one would vanish on a white background.
    const QColor edge = colour == QColor(255, 255, 255) ? QColor(96, 96, 96) : colour;
    p.setPen(QPen(edge, 1.5));
    p.setBrush(marker.filled ? QBrush(colour) : Qt::NoBrush);
    // The margin keeps the 1.5 wide pen inside the picture: size 11 gives m = 1.5, s = 8 and c =
    // 5.5.
    const double m = 1.5, s = size - 2 * m, c = size / 2.0;
    switch (marker.shape) {
    case MarkerShape::Plus:
        p.drawLine(QPointF(c, m), QPointF(c, size - m));
        p.drawLine(QPointF(m, c), QPointF(size - m, c));
        break;
    case MarkerShape::Cross:
        p.drawLine(QPointF(m, m), QPointF(size - m, size - m));
        p.drawLine(QPointF(m, size - m), QPointF(size - m, m));
        break;
    case MarkerShape::Star:
        p.drawLine(QPointF(c, m), QPointF(c, size - m));
        p.drawLine(QPointF(m, c), QPointF(size - m, c));
        p.drawLine(QPointF(m + 1, m + 1), QPointF(size - m - 1, size - m - 1));
        p.drawLine(QPointF(m + 1, size - m - 1), QPointF(size - m - 1, m + 1));
        break;
    case MarkerShape::Circle: p.drawEllipse(QRectF(m, m, s, s)); break;
    case MarkerShape::Square: p.drawRect(QRectF(m, m, s, s)); break;
    case MarkerShape::Diamond:
        p.drawPolygon(QPolygonF({QPointF(c, m), QPointF(size - m, c), QPointF(c, size - m), QPointF(m, c)}));
        break;
    case MarkerShape::UpTriangle:
        p.drawPolygon(QPolygonF({QPointF(c, m), QPointF(size - m, size - m), QPointF(m, size - m)}));
        break;
    case MarkerShape::DownTriangle:
        p.drawPolygon(QPolygonF({QPointF(m, m), QPointF(size - m, m), QPointF(c, size - m)}));
        break;
    }
    return img;
}

void drawTrendChart(QChartView &view, const TrendChart &trend)
{
    QChart &chart = freshChart(view);
    for (const ChartSeries &s : trend.series) {
        const ItemLook look = itemLook(s.item);
        auto *line = new QLineSeries;
        line->setName(s.name);
        line->setColor(look.colour);
        line->append(s.points);
        line->setMarkerSize(11);
        // The marker picture is made at its default 11 pixels, matching the marker size set above.
        line->setLightMarker(markerImage(markerOfCode(look.markerCode), look.colour));
        line->setPointsVisible(true);
        chart.addSeries(line);
    }
    showLegend(chart);
    fitAxes(chart, trend.labels);
}

void drawGrowthChart(QChartView &view, const GrowthChart &growth)
{
    QChart &chart = freshChart(view);
    // The two lists are read in step, so growth.patient needs at least as many entries as
    // growth.standard.
    for (int i = 0; i < growth.standard.size(); ++i) {
        const QColor colour = itemLook(growth.standard.at(i).item).colour;
        auto *line = new QLineSeries;
        line->setName(growth.standard.at(i).name);
        line->setColor(colour);
        line->append(growth.standard.at(i).points);
        chart.addSeries(line);
        auto *dots = new QScatterSeries;
        dots->setName(growth.patient.at(i).name);
        // The patient's dots take a darker shade of the line's colour, which pairs them while
        // keeping them visible on it.
        dots->setColor(colour.darker(140));
        dots->setMarkerSize(9);
        dots->append(growth.patient.at(i).points);
        chart.addSeries(dots);
    }
    showLegend(chart);
    // No labels are passed, so x becomes a plain number axis fitted to the points.
    fitAxes(chart, {});
}

void drawLines(QChartView &view, const QList<ChartSeries> &series, const QStringList &labels)
{
    QChart &chart = freshChart(view);
    for (const ChartSeries &s : series) {
        auto *line = new QLineSeries;
        line->setName(s.name);
        line->setColor(itemLook(s.item).colour);
        line->append(s.points);
        line->setPointsVisible(true);
        chart.addSeries(line);
    }
    showLegend(chart);
    fitAxes(chart, labels);
}

} // namespace orv::examdesks
