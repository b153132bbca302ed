#pragma once
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace orv::reception {

// The waiting panel's department and room tabs: the lists append each
// tab's count to its caption on a second line, so a tab is two lines high
// from the start; neither the counts nor the grid below then move or get
// cut when the counts come and go.
class DegiTabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize s = QTabBar::tabSizeHint(index);
        const int lines = std::max(2, int(tabText(index).split(QLatin1Char('\n')).size()));
        const int padding = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, this);
        s.setHeight(std::max(s.height(), lines * fontMetrics().lineSpacing() + padding));
        return s;
    }
};

// `Tab_W_Degi`: department tabs on a two-line tab bar.
class DegiTabWidget : public QTabWidget
{
public:
    explicit DegiTabWidget(QWidget *parent) : QTabWidget(parent) { setTabBar(new DegiTabBar(this)); }
};

} // namespace orv::reception
