#include "chartwin/ui/chartwindowfixture.h"
#include "support/layoutchecks.h"

#include "app/session/class_w_rec_user.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "app/ui/windowlayout.h"

#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>

using namespace orv::app;
using orv::chart::ChartVariant;
using orv::chartwin::ChartWindow;

namespace {

struct ScreenCase {
    const char *name;
    ChartVariant variant;
    QSize screen;
    const char *shot; // the picture of the window enlarged to the screen; nullptr: none
};

const ScreenCase kScreens[] = {
    {"doctor_1024x768", ChartVariant::Doctor, {1024, 768}, nullptr},
    {"doctor_1280x800", ChartVariant::Doctor, {1280, 800}, "chart-main-1280x800.png"},
    {"doctor_1600x1000", ChartVariant::Doctor, {1600, 1000}, "chart-main.png"},
    {"admin_1024x768", ChartVariant::Administration, {1024, 768}, nullptr},
    {"admin_1280x800", ChartVariant::Administration, {1280, 800}, "chart-admin-1280x800.png"},
    {"admin_1600x1000", ChartVariant::Administration, {1600, 1000}, "chart-admin.png"},
};

using ChartLayout = orvtest::ChartWindowTest;

// The columns of a line the user works on, in the order and diagnosis grids,
// shown whole (headers included where the grid shows them).
void expectWorkingColumnsShown(const ChartWindow &w, const char *when)
{
    const SpreadView *slip = w.grids.value(QStringLiteral("Sp_W_Slip"));
    const SpreadView *dis = w.grids.value(QStringLiteral("Sp_W_Dis"));
    for (int c = 0; c < ChartWindow::kSlipShownColumns; ++c)
        EXPECT_TRUE(orvtest::columnShownWhole(slip, c)) << when;
    for (int c = 0; c < ChartWindow::kDisShownColumns; ++c)
        EXPECT_TRUE(orvtest::columnShownWhole(dis, c)) << when;
    EXPECT_TRUE(orvtest::rowShownWhole(slip, 0)) << when << ": the chart's head row";
    EXPECT_TRUE(orvtest::rowShownWhole(dis, 0)) << when << ": the first diagnosis";
}

// The waiting list's and the side panels' panes wide enough to read: the
// waiting list's six tabs whole, and the first tab of each tab set of the
// side panels whole with its caption.
void expectPanesReadable(const ChartWindow &w, const char *when)
{
    EXPECT_TRUE(orvtest::tabsShownWhole(w.Tab_W_DegiList->tabBar())) << when;
    const auto *side = w.findChild<const QSplitter *>(QStringLiteral("Splitter_W_Side"));
    ASSERT_TRUE(side);
    for (const QTabBar *bar : side->findChildren<const QTabBar *>()) {
        if (!bar->isVisibleTo(&w) || bar->count() == 0)
            continue;
        const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(0))) << when << ": " << bar->tabText(0).toStdString();
        EXPECT_TRUE(orvtest::textFits(bar, bar->tabText(0), bar->tabRect(0).width() - padding)) << when;
    }
}

// Each window on each screen: opened there, it fits the screen with its
// frame and shows the order and diagnosis grids' working columns whole; so
// it does once enlarged to the whole screen. The administration chart's
// grids show their short column headers, which fit too.
TEST_P(ChartLayout, OpeningLayoutShowsTheWorkingColumnsWhole)
{
    for (const ScreenCase &c : kScreens) {
        SCOPED_TRACE(c.name);
        ChartWindow &w = open(c.variant);
        w.Chart_Screen_Clear();
        const QRect area(QPoint(0, 0), c.screen);
        w.openIn(area);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(area.contains(w.frameGeometry())) << "no window larger than the screen";
        EXPECT_EQ(w.size(), WindowLayout::openingSize(area.size(), area, WindowLayout::frameMargins(&w)))
            << "the chart takes the screen";
        expectWorkingColumnsShown(w, "as opened");
        if (c.screen.width() >= 1280)
            expectPanesReadable(w, "as opened");

        orvtest::fillScreen(w, c.screen);
        expectWorkingColumnsShown(w, "enlarged to the screen");
        if (c.shot)
            orvtest::chartShot(&w, c.shot);
    }
}

// The doctor's chart as it lays itself out when it is made on a 1280x800
// screen, before it first shows: the grids take the width of their shown
// columns, not more, and leave the waiting list and the side panels room.
TEST_P(ChartLayout, MadeOnA1280ScreenItLeavesItsPanesRoom)
{
    const QString name = orv::chart::traits(ChartVariant::Doctor).windowName;
    auto *w = qobject_cast<ChartWindow *>(DeskRegistry::instance(name));
    ASSERT_TRUE(w && !w->isVisible());
    const QRect area(0, 0, 1280, 800);
    w->openIn(area);
    w->show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    ASSERT_EQ(w->size(), WindowLayout::openingSize(area.size(), area, WindowLayout::frameMargins(w)));
    expectWorkingColumnsShown(*w, "as opened");
    expectPanesReadable(*w, "as opened");
}

// The test platform's own screen is smaller than the windows' design size:
// they open inside it.
TEST_P(ChartLayout, BothOpenInsideASmallScreen)
{
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        ChartWindow &w = open(v);
        const QRect area = WindowLayout::availableArea(&w);
        ASSERT_LT(area.width(), w.naturalSize().width()) << "the test screen is the small one";
        EXPECT_TRUE(area.contains(w.frameGeometry())) << w.objectName().toStdString();
        EXPECT_LE(w.minimumSizeHint().width(), area.width());
    }
}

// What a user leaves is what that user finds at the next opening: the
// window's size (held to the screen) and its splitters; another user finds
// the opening layout.
TEST_P(ChartLayout, EachUsersSizeAndSplittersAreKeptBetweenSessions)
{
    const QRect area(0, 0, 1600, 1000);
    ChartWindow *w = &open(ChartVariant::Doctor);
    w->openIn(area);
    const QSize natural = w->size();
    w->resize(1500, 900);
    QApplication::processEvents();
    auto *body = w->findChild<QSplitter *>(QStringLiteral("Splitter_W_Body"));
    auto *side = w->findChild<QSplitter *>(QStringLiteral("Splitter_W_Side"));
    const QList<int> b = body->sizes(), v = w->SSSplitter1->sizes(), sd = side->sizes();
    body->setSizes({b[0] + 40, b[1] + 60, b[2] - 100});
    w->SSSplitter1->setSizes({v[0] - 30, v[1], v[2] + 30, v[3]});
    side->setSizes({sd[0] + 50, sd[1] - 50, sd[2]});
    QApplication::processEvents();
    const QList<int> left = body->sizes(), centre = w->SSSplitter1->sizes(), panels = side->sizes();
    delete w;

    w = &open(ChartVariant::Doctor);
    w->openIn(area);
    QApplication::processEvents();
    EXPECT_EQ(w->size(), QSize(1500, 900));
    EXPECT_EQ(w->findChild<QSplitter *>(QStringLiteral("Splitter_W_Body"))->sizes(), left);
    EXPECT_EQ(w->SSSplitter1->sizes(), centre);
    EXPECT_EQ(w->findChild<QSplitter *>(QStringLiteral("Splitter_W_Side"))->sizes(), panels);

    const QRect small(0, 0, 1280, 800);
    w->openIn(small);
    EXPECT_TRUE(small.contains(w->frameGeometry())) << "the kept size held to a smaller screen";
    delete w;

    UserRec().UserId_T = QStringLiteral("lee");
    w = &open(ChartVariant::Doctor);
    w->openIn(area);
    EXPECT_EQ(w->size(), natural) << "another user's window opens at its natural size";
}

// Catalogues longer than a pane shows: eight laboratory and eight
// physiotherapy items, six x-ray items with two usage sets each.
void orderCatalogues(const std::function<void(const Sql &)> &exec)
{
    const QStringList cols{QStringLiteral("g_t"), QStringLiteral("n_t"), QStringLiteral("code_t"), QStringLiteral("nm_t"),
                           QStringLiteral("row_i")};
    for (const auto &[table, items] : {std::pair{"lab_setup", 8}, {"physic_setup", 8}, {"xray_setup", 6}})
        for (int i = 1; i <= items; ++i)
            exec(Sql::insert(QLatin1String(table), cols,
                             {QStringLiteral("A"), QString::number(i), QStringLiteral("C%1").arg(i),
                              orvtest::u("검사 항목 %1").arg(i), i}));
    for (int i = 1; i <= 6; ++i)
        for (const char *set : {"P1", "P2"})
            exec(Sql::insert(QStringLiteral("xray_ybsetup"),
                             {QStringLiteral("g_t"), QStringLiteral("n_t"), QStringLiteral("ybcode_t"), QStringLiteral("ybname_t")},
                             {QStringLiteral("A"), QString::number(i), QLatin1String(set), QLatin1String(set)}));
}

// An order page, its grids, the catalogue's columns the user clicks (from
// 1) and the paper's item name column.
struct PaperCase {
    const char *page;
    const char *catalogue;
    const char *paper;
    std::vector<int> clicked;
    int paperName;
};
const PaperCase kPapers[] = {
    {"Page_Xray", "Sp_W_Xray", "Sp_W_XrayOrderPaper", {1, 5, 6, 7, 8, 9, 10, 11, 12}, 5},
    {"Page_Lab", "Sp_W_LabSetup", "Sp_W_LabOrderPaper", {4}, 4},
    {"Page_Physic", "Sp_W_PhysicSetup", "Sp_W_PhysicOrderPaper", {4}, 4},
};

void choose(QTabWidget *tabs, QWidget *page)
{
    tabs->tabBar()->setCurrentIndex(tabs->indexOf(page));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// What an order page shows once chosen: five catalogue rows, the columns
// the user clicks and the paper's item names whole, every command's
// caption whole.
void expectOrderPageUsable(const ChartWindow &w, const PaperCase &p, QWidget *page)
{
    const SpreadView *catalogue = w.grids.value(QLatin1String(p.catalogue));
    const SpreadView *paper = w.grids.value(QLatin1String(p.paper));
    ASSERT_TRUE(catalogue && paper);
    EXPECT_TRUE(orvtest::rowShownWhole(catalogue, 4)) << "five catalogue rows";
    for (int col : p.clicked) {
        EXPECT_TRUE(orvtest::columnShownWhole(catalogue, col - 1));
    }
    EXPECT_TRUE(orvtest::columnShownWhole(paper, p.paperName - 1));
    int buttons = 0;
    for (const QPushButton *b : page->findChildren<QPushButton *>()) {
        if (!b->isVisible() || b->text().isEmpty())
            continue;
        ++buttons;
        EXPECT_TRUE(orvtest::shownWhole(b));
        EXPECT_TRUE(orvtest::ownTextFits(b));
    }
    EXPECT_GE(buttons, 8) << "the page's commands";
}

// Each order page of both charts, chosen on a 1280x800 and a 1600x1000
// screen, is usable as it shows: the window makes it the room; choosing
// another page gives the room back.
TEST_P(ChartLayout, EachOrderPageShowsItsCatalogueAndCommandsWhole)
{
    orderCatalogues([this](const Sql &q) { exec(q); });
    for (const ScreenCase &c : kScreens) {
        if (c.screen.width() < 1280)
            continue;
        SCOPED_TRACE(c.name);
        ChartWindow &w = open(c.variant);
        w.openIn(QRect(QPoint(0, 0), c.screen));
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        auto *body = w.findChild<QSplitter *>(QStringLiteral("Splitter_W_Body"));
        auto *side = w.findChild<QSplitter *>(QStringLiteral("Splitter_W_Side"));
        for (const PaperCase &p : kPapers) {
            SCOPED_TRACE(p.page);
            auto *page = w.findChild<QWidget *>(QLatin1String(p.page));
            ASSERT_TRUE(page);
            auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
            ASSERT_TRUE(tabs);
            const QList<int> across = body->sizes(), down = side->sizes();
            choose(tabs, page);
            expectOrderPageUsable(w, p, page);
            choose(tabs, tabs->widget(0));
            EXPECT_EQ(body->sizes(), across) << "the room given back";
            EXPECT_EQ(side->sizes(), down);
            if (c.shot) {
                choose(tabs, page);
                orvtest::chartShot(&w, (std::string(c.name) + "-" + p.page + ".png").c_str());
                choose(tabs, tabs->widget(0));
            }
        }
    }
}

// The headings a chart window shows on a new data folder, where no layout
// file of the waiting list was kept: the waiting list's first columns and
// the blank eleventh, and the examination grids' fixed columns.
struct HeadingCase {
    const char *name;
    ChartVariant variant;
    const char *grid;
    std::vector<const char *> headings; // columns 1..
};
const HeadingCase kHeadings[] = {
    {"doctor_waiting_list", ChartVariant::Doctor, "Sp_W_Degi",
     {"수진자", "st", "ag", "과", "실", "접수시간", "챠트번호", "입외", "일자", "접수구분", " "}},
    {"admin_waiting_list", ChartVariant::Administration, "Sp_W_Degi",
     {"수진자", "st", "나이", "과", "실", "접수시간", "챠트번호", "입외", "일자", "접수구분", " "}},
    {"basic_measurements", ChartVariant::Doctor, "Sp_M_DefLab", {"DATE", "NO"}},
    {"eye_tests", ChartVariant::Doctor, "Sp_M_EyeLab", {"DATE", "NO", "R/L"}},
};

TEST_P(ChartLayout, DesignHeadingsOnANewDataFolder)
{
    for (const HeadingCase &c : kHeadings) {
        SCOPED_TRACE(c.name);
        ChartWindow &w = open(c.variant);
        const SpreadView *view = w.grids.value(QLatin1String(c.grid));
        ASSERT_TRUE(view);
        for (std::size_t i = 0; i < c.headings.size(); ++i)
            EXPECT_EQ(view->model()->headerData(int(i), Qt::Horizontal).toString(), orvtest::u(c.headings[i]));
    }
    ChartWindow &w = open(ChartVariant::Doctor);
    w.openIn(QRect(0, 0, 1280, 800));
    QApplication::processEvents();
    for (int col = 0; col < 3; ++col)
        EXPECT_TRUE(orvtest::columnShownWhole(w.grids.value(QStringLiteral("Sp_W_Degi")), col));
}

ORV_DB_TEST_SUITE(ChartLayout);

} // namespace
