#pragma once
#include "app/grid/spreadmodel.h"
#include "app/ui/named.h"

#include <QFrame>
#include <QLabel>
#include <QString>
#include <QStringList>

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

} // namespace orv::chartwin::ChartWidgets
