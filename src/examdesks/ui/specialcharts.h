#pragma once
#include "examdesks/special/measurecharts.h"

#include <QFont>
#include <QImage>

class QChart;
class QChartView;
class QWidget;

// Drawing the special examinations' charts (Qt Charts) from what their rules
// work out.
namespace orv::examdesks {

// A chart view of its own chart, named `name`.
QChartView *newChartView(const QString &name, QWidget *parent);

// The legend's font: "가는각진제목체" 11 points when installed, else an
// installed font that writes Korean, else the application's.
QFont legendFont();

// The picture of a marker in `colour`, `size` pixels wide.
QImage markerImage(special::Marker marker, const QColor &colour, int size = 11);

// Each draw puts a new chart into the view.
// The trend chart: one line per series with its item's marker and colour,
// the sets' dates as the x-axis labels.
void drawTrendChart(QChartView &view, const special::TrendChart &trend);
// The growth chart: the standard lines and the patient's points.
void drawGrowthChart(QChartView &view, const special::GrowthChart &growth);
// The obstetric trend graph: one line per series.
void drawLines(QChartView &view, const QList<special::ChartSeries> &series, const QStringList &labels = {});

} // namespace orv::examdesks
