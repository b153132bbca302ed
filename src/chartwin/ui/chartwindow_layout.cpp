#include "chartwin/ui/chartwindow.h"

#include "app/grid/spreadmodel.h"
#include "app/session/class_w_rec_user.h"
#include "app/ui/spreadview.h"
#include "app/ui/windowlayout.h"
#include "chart/grids/chartgridlayout.h"
#include "chartwin/ui/laborders/labpaperpanel.h"
#include "chartwin/ui/laborders/xraypaperpanel.h"

#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

// The opening layout of the chart windows: the widths of the order and
// diagnosis grids' columns, the size the window opens at, the split of its
// body, and each user's sizes kept between sessions.

using namespace orv::app;
using orv::chart::ChartVariant;

namespace orv::chartwin {

namespace {

// Widths, in characters of the grid's digits, of the shown columns: an order
// code with its operator, a drug name, a dose, days, a usage code and the
// prescription tick; a disease code, its name, an onset date and the surgery
// flag.
constexpr int kSlipWidths[ChartWindow::kSlipShownColumns] = {10, 30, 5, 4, 7, 3};
constexpr int kDisWidths[ChartWindow::kDisShownColumns] = {8, 30, 9, 4};

// The least width the waiting list, the centre and the side panels keep
// while a small screen squeezes them; below their own needs, so that the
// window fits such a screen at all.
constexpr int kPaneFloor = 120;

// The body's panes from the left.
constexpr int kWaitingPane = 0;
constexpr int kCentrePane = 1;
constexpr int kSidePane = 2;

bool isOrderPage(const QWidget *page)
{
    return qobject_cast<const XrayPaperPanel *>(page) || qobject_cast<const LabPaperPanel *>(page);
}

// Moves up to `want` pixels into the first pane of `panes` (pairs of a
// splitter's pane and the size it keeps at least) from the others in turn.
void takeRoom(QList<int> &sizes, const QList<std::pair<int, int>> &panes, int want)
{
    const int to = panes.first().first;
    for (qsizetype i = 1; i < panes.size() && want > 0; ++i) {
        const auto [from, floor] = panes.at(i);
        const int moved = std::clamp(sizes[from] - floor, 0, want);
        sizes[from] -= moved;
        sizes[to] += moved;
        want -= moved;
    }
}

// The row headers take the width of the largest row number a grid reaches.
void fixRowHeaders(SpreadView *view, int largestRow)
{
    QHeaderView *rows = view->verticalHeader();
    const int margin = rows->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, rows);
    rows->setMinimumWidth(rows->fontMetrics().horizontalAdvance(QString::number(largestRow)) + 4 * margin);
}

// The width a grid takes to show its columns 1..`columns` whole: the frame,
// the row headers, the columns and the vertical scroll bar.
int shownWidth(const SpreadView *view, int columns)
{
    const QHeaderView *rows = view->verticalHeader();
    int width = 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width();
    if (!rows->isHidden())
        width += std::max(rows->minimumWidth(), rows->sizeHint().width());
    for (int c = 0; c < columns; ++c)
        width += view->columnWidth(c);
    return width;
}

} // namespace

void ChartWindow::applyColumnWidths()
{
    for (int c = 0; c < kSlipShownColumns; ++c)
        m_screen.Sp_W_Slip.setColumnWidth(c + 1, kSlipWidths[c]);
    for (int c = 0; c < kDisShownColumns; ++c)
        m_screen.Sp_W_Dis.setColumnWidth(c + 1, kDisWidths[c]);
    SpreadView *slip = grids.value(QStringLiteral("Sp_W_Slip"));
    SpreadView *dis = grids.value(QStringLiteral("Sp_W_Dis"));
    fixRowHeaders(slip, orv::chart::kSlipMaxRows);
    fixRowHeaders(dis, orv::chart::kDisGridRows);
    slip->applyLayout();
    dis->applyLayout();
}

int ChartWindow::centreNeed() const
{
    int need = std::max(shownWidth(grids.value(QStringLiteral("Sp_W_Slip")), kSlipShownColumns),
                        shownWidth(grids.value(QStringLiteral("Sp_W_Dis")), kDisShownColumns));
    return std::max(need, SSSplitter1->minimumSizeHint().width());
}

// The waiting list's (0) or the side panels' (2) own least width, whatever
// less a small screen lets them keep.
int ChartWindow::paneNeed(int pane) const { return bodySplitter()->widget(pane)->minimumSizeHint().width(); }

QSplitter *ChartWindow::bodySplitter() const { return findChild<QSplitter *>(QStringLiteral("Splitter_W_Body")); }

QList<QSplitter *> ChartWindow::userSplitters() const
{
    return {bodySplitter(), SSSplitter1, sideSplitter()};
}

void ChartWindow::setPaneProportions()
{
    QSplitter *body = bodySplitter();
    for (int i = 0; i < body->count(); ++i)
        body->widget(i)->setMinimumWidth(kPaneFloor);
    body->setStretchFactor(0, 0);
    body->setStretchFactor(1, 1);
    body->setStretchFactor(2, 1);
    // The administration chart's centre: a few lines of history, about four
    // diagnoses, the order grid the rest (the doctor's chart sets its own at
    // initialisation).
    if (variant == ChartVariant::Administration)
        SSSplitter1->setSizes({80, 150, 400});
}

QSize ChartWindow::naturalSize() const
{
    const orv::chart::ChartVariantTraits &t = orv::chart::traits(variant);
    const QSplitter *body = bodySplitter();
    const QMargins m = centralWidget()->layout()->contentsMargins();
    const int width = m.left() + m.right() + paneNeed(0) + centreNeed() + paneNeed(2)
                      + 2 * body->handleWidth();
    return {std::max(orv::chart::twipsToPixels(t.widthTwips), width),
            std::max(orv::chart::twipsToPixels(t.heightTwips), minimumSizeHint().height())};
}

void ChartWindow::layOutNow()
{
    for (QLayout *l : {layout(), centralWidget()->layout()}) {
        l->invalidate();
        l->activate();
    }
}

void ChartWindow::splitBody()
{
    QSplitter *body = bodySplitter();
    const int total = body->width() - 2 * body->handleWidth();
    const int centre = std::min(centreNeed(), total - 2 * kPaneFloor);
    const int waiting = std::max(kPaneFloor, std::min(paneNeed(0), total - centre - kPaneFloor));
    const int rest = total - centre - waiting;
    // Room past the side panels' own need goes half to the grids.
    const int surplus = std::max(0, rest - paneNeed(2));
    body->setSizes({waiting, centre + surplus / 2, rest - surplus / 2});
}

void ChartWindow::openIn(const QRect &available)
{
    applyColumnWidths();
    // The chart is the desk a doctor works at all day: it takes the screen.
    WindowLayout::openIn(this, naturalSize().expandedTo(available.size()), available);
    layOutNow();
    splitBody();
    const QString user = UserRec().UserId_T;
    const QSize kept = WindowLayout::savedSize(user, objectName());
    if (kept.isValid()) {
        WindowLayout::openIn(this, kept, available);
        layOutNow();
        splitBody();
    }
    WindowLayout::restoreSplitters(user, this, userSplitters());
}

QSplitter *ChartWindow::sideSplitter() const { return findChild<QSplitter *>(QStringLiteral("Splitter_W_Side")); }

QTabWidget *ChartWindow::orderTabs() const
{
    return variant == ChartVariant::Doctor ? SSTab_W_Chart[1] : Tab_W_Slip;
}

void ChartWindow::watchOrderPages()
{
    connect(orderTabs(), &QTabWidget::currentChanged, this, [this] { orderTabChosen(); });
    // A splitter the user moves is the user's: the room stays as left.
    for (QSplitter *s : {bodySplitter(), sideSplitter()})
        connect(s, &QSplitter::splitterMoved, this, [this] { m_roomTaken.reset(); });
}

void ChartWindow::orderTabChosen()
{
    QWidget *page = orderTabs()->currentWidget();
    if (!page || !isOrderPage(page)) {
        giveBackOrderRoom();
        return;
    }
    squeezeOtherSideSets(true);
    QSplitter *body = bodySplitter(), *side = sideSplitter();
    QList<int> across = body->sizes(), down = side->sizes();
    if (!m_roomTaken)
        m_roomTaken = RoomTaken{across, down};
    // The page gets what its stack of pages has, and needs its least size.
    const QSize has = page->parentWidget()->size(), need = page->minimumSizeHint();
    takeRoom(across, {{kSidePane, 0}, {kCentrePane, kPaneFloor}, {kWaitingPane, kPaneFloor}}, need.width() - has.width());
    // The height comes from the tab sets below the order pages first.
    QList<std::pair<int, int>> panes{{side->indexOf(orderTabs()), 0}};
    for (int i = side->count() - 1; i >= 0; --i)
        if (side->widget(i) != orderTabs())
            panes.append({i, side->widget(i)->minimumHeight()});
    takeRoom(down, panes, need.height() - has.height());
    body->setSizes(across);
    side->setSizes(down);
}

// While an order page shows, the side's other tab sets may give it all but
// their tabs; then they keep their contents' least height again.
void ChartWindow::squeezeOtherSideSets(bool squeeze)
{
    QSplitter *side = sideSplitter();
    for (int i = 0; i < side->count(); ++i)
        if (auto *tabs = qobject_cast<QTabWidget *>(side->widget(i)); tabs && tabs != orderTabs())
            tabs->setMinimumHeight(squeeze ? tabs->tabBar()->sizeHint().height() : 0);
}

void ChartWindow::giveBackOrderRoom()
{
    squeezeOtherSideSets(false);
    if (!m_roomTaken)
        return;
    bodySplitter()->setSizes(m_roomTaken->body);
    sideSplitter()->setSizes(m_roomTaken->side);
    m_roomTaken.reset();
}

void ChartWindow::saveUserLayout()
{
    giveBackOrderRoom();
    QList<const QSplitter *> splitters;
    for (const QSplitter *s : userSplitters())
        splitters << s;
    WindowLayout::save(UserRec().UserId_T, this, splitters);
}

} // namespace orv::chartwin
