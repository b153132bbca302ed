/*
 * Works out how wide the waiting list must be and uses that figure twice: naturalSize adds it to
 * the payment list's minimum to size the window, and splitLists gives it to the waiting pane and
 * leaves the payment pane the rest. openIn runs them in that order, because the split depends on
 * the width the window really got. The need is measured from the live widgets, so tabs, captions
 * and column widths must be in place before the window is opened.
 */
#include "reception/ui/frontdesk/frm_w_person_main.h"

#include "app/ui/spreadview.h"
#include "app/ui/windowlayout.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

// The front desk's opening layout: the window's size on the screen and the
// split between the waiting list and the payment list.

using namespace orv::app;

namespace {

// The least width the waiting list and the payment list keep while a small
// screen squeezes them, so that the window fits such a screen at all.
constexpr int kWaitingFloor = 120;
constexpr int kPaymentFloor = 300;

// The caption panel's widest text: three digits of waiting patients.
QString widestDegiCaption() { return QStringLiteral(" [ 대기:999명 ]"); }

} // namespace

int frm_W_Person_Main::waitingNeed() const
{
    // A layout can report a negative spacing when no single value applies; taken as it is, it
    // would shrink the sum.
    const int spacing = std::max(0, SSPanel4->layout()->spacing());
    const int head = Panel_W_Degi->fontMetrics().horizontalAdvance(widestDegiCaption()) + 2 * Panel_W_Degi->frameWidth()
                     + kDeleteButtonFromRight + spacing + ComBo_W_Degi->sizeHint().width();
    int tabs = Tab_W_Degi->tabBar()->sizeHint().width();
    for (const QTabBar *bar : roomTabs)
        tabs = std::max(tabs, bar->sizeHint().width());
    tabs += 2 * Tab_W_Degi->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, Tab_W_Degi) + 2;
    const QHeaderView *rows = Sp_W_Degi->verticalHeader();
    int grid = 2 * Sp_W_Degi->frameWidth() + Sp_W_Degi->verticalScrollBar()->sizeHint().width()
               + (rows->isHidden() ? 0 : std::max(rows->minimumWidth(), rows->sizeHint().width()));
    for (int c = 0; c < kDegiShownColumns; ++c)
        grid += Sp_W_Degi->columnWidth(c);
    return std::max({head, tabs, grid});
}

void frm_W_Person_Main::setPaneLimits()
{
    QHeaderView *rows = Sp_W_Degi->verticalHeader();
    const int margin = rows->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, rows);
    rows->setMinimumWidth(rows->fontMetrics().horizontalAdvance(QStringLiteral("999")) + 4 * margin);
    Panel_W_Degi->setMinimumWidth(Panel_W_Degi->fontMetrics().horizontalAdvance(widestDegiCaption())
                                  + 2 * Panel_W_Degi->frameWidth() + kDeleteButtonFromRight);
    SSPanel4->setMinimumWidth(kWaitingFloor);
    SSPanel5->setMinimumWidth(kPaymentFloor);
}

QSize frm_W_Person_Main::naturalSize() const
{
    const QMargins m = layout()->contentsMargins();
    const int lists = waitingNeed() + Splitter_W_Degi->handleWidth() + SSPanel5->minimumSizeHint().width();
    const int width = m.left() + m.right() + std::max(lists, Tab_W_Person->minimumSizeHint().width());
    return {std::max(kDesignWidth, width), std::max(kDesignHeight, minimumSizeHint().height())};
}

void frm_W_Person_Main::splitLists()
{
    // The splitter's parent must have its new width before it is read below, so the layout is run
    // now and not at the next event.
    layout()->invalidate();
    layout()->activate();
    const int total = Splitter_W_Degi->parentWidget()->width() - Splitter_W_Degi->handleWidth();
    // With a total of 1000 the waiting list gets between 120 and 700. With 350 the upper limit
    // would be 50, so it is raised to 120: std::clamp needs its limits in order.
    const int waiting = std::clamp(waitingNeed(), kWaitingFloor, std::max(kWaitingFloor, total - kPaymentFloor));
    // setSizes goes by position, and the user's options may put either list on the left.
    if (Splitter_W_Degi->indexOf(SSPanel4) == 0)
        Splitter_W_Degi->setSizes({waiting, total - waiting});
    else
        Splitter_W_Degi->setSizes({total - waiting, waiting});
}

void frm_W_Person_Main::openIn(const QRect &available)
{
    WindowLayout::openIn(this, naturalSize(), available);
    splitLists();
}
