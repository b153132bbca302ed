#pragma once
#include "app/grid/spreadmodel.h"
#include "app/ui/named.h"

#include <QFrame>
#include <QLabel>
#include <QString>
#include <QStringList>

#include <initializer_list>

// Small builders the chart windows' files share for their controls.
namespace orv::chartwin::ChartWidgets {

// "Name_i", the objectName of element i of a control array.
inline QString indexed(const char *name, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i); }

using orv::app::named;

// A sunken caption panel.
inline QLabel *panelLabel(const QString &name, QWidget *parent, int minWidth = 60)
{
    auto *l = named(new QLabel(parent), name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(minWidth);
    return l;
}

// What an order paper shows whole: five rows of its catalogue (the user
// marks there) and two of the paper.
constexpr int kCatalogueRowsShown = 5;
constexpr int kPaperRowsShown = 2;

// A row height given in points, in pixels of a 96-dpi screen.
inline int pointsToPixels(double pt) { return qRound(pt * 96.0 / 72.0); }

// Column headers 1.. of a grid that has none yet (the grid widens to them);
// a blank header is left as it is.
inline void setHeaders(orv::app::SpreadModel &g, const QStringList &headers)
{
    if (g.MaxCols() < headers.size())
        g.setMaxCols(int(headers.size()));
    for (int c = 0; c < headers.size(); ++c)
        if (g.text(0, c + 1).isEmpty() && !headers.at(c).isEmpty())
            g.setText(0, c + 1, headers.at(c));
}

// A grid column as a chart window designs it: its heading and its width in
// characters of the grid's digits (the view widens it to the heading). A
// width of 0 hides the column: the grid keeps values there for its own use.
struct ColumnDesign {
    const char *heading;
    int chars;
};

// Headings (where the grid has none yet) and widths of columns 1.. of `g`.
inline void designColumns(orv::app::SpreadModel &g, std::initializer_list<ColumnDesign> columns)
{
    QStringList headings;
    for (const ColumnDesign &c : columns)
        headings << QString::fromUtf8(c.heading);
    setHeaders(g, headings);
    int col = 0;
    for (const ColumnDesign &c : columns) {
        ++col;
        g.setColumnHidden(col, c.chars == 0);
        if (c.chars > 0)
            g.setColumnWidth(col, c.chars);
    }
}

// Hides columns `first` to `last` of `g`, which grows to `last` columns.
inline void hideFrom(orv::app::SpreadModel &g, int first, int last)
{
    if (g.MaxCols() < last)
        g.setMaxCols(last);
    for (int c = first; c <= last; ++c)
        g.setColumnHidden(c, true);
}


// An order page asks the chart window for its room when it is chosen
// (ChartWindow::takeOrderRoom), not its tab set: a tab set is as large as
// its largest page and would keep the window's other panes small whatever
// page it shows. The page keeps its layout's least size as its need.
inline void askRoomOfTheWindow(QWidget *page) { page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored); }

} // namespace orv::chartwin::ChartWidgets
