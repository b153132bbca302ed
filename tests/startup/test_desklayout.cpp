#include "startup/everysubsystem.h"
#include "support/dbtest.h"
#include "support/layoutchecks.h"
#include "support/modalbox.h"
#include "support/testmain.h"
#include "support/whenready.h"

#include "app/db/class_adoengine.h"
#include "app/db/schemaregistry.h"
#include "app/grid/spreadmodel.h"
#include "app/session/class_w_pass.h"
#include "app/ui/deskregistry.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "app/ui/titlebuttons.h"
#include "app/ui/windowlayout.h"
#include "chartwin/ui/chartwindow.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QToolBar>
#include <QWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <iostream>
#include <set>
#include <string>

// Every desk of the desk registry as a user opens it on a 1280x800 and on a
// 1600x1000 screen: whole inside the screen's available area, and every
// grid heading and label it shows, on each page of its tab sets, as wide as
// its text. The program's main gives the offscreen platform both screens.

using namespace orv::app;

namespace {

struct ScreenCase {
    const char *name;
    QSize size;
};
const ScreenCase kScreens[] = {{"1280x800", {1280, 800}}, {"1600x1000", {1600, 1000}}};

// Headings and labels narrower than their text where the window's design
// itself gives them that width: "<desk> <control>: <text>". None at present.
const std::set<std::string> kNarrowByDesign = {};

QScreen *screenOf(const QSize &size)
{
    for (QScreen *s : QGuiApplication::screens())
        if (s->geometry().size() == size)
            return s;
    return nullptr;
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The page of every tab set around `w` comes forward, so that `w` shows.
void bringForward(QWidget *w)
{
    for (QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
        QWidget *stack = p->parentWidget();
        if (auto *tabs = qobject_cast<QTabWidget *>(stack ? stack->parentWidget() : nullptr);
            tabs && qobject_cast<QStackedWidget *>(stack))
            tabs->setCurrentWidget(p);
    }
    settle();
}

class DeskLayout : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        orvtest::registerEverySubsystem();
        ASSERT_TRUE(SchemaRegistry::ensureAll(AdoEngine()).ok);
        Class_W_Pass &p = Pass();
        for (short *level : {&p.Pass_Jubsu_I, &p.Pass_Chart_I, &p.Pass_PACS_I, &p.Pass_Diag_I, &p.Pass_Select_I,
                             &p.Pass_Lab_I, &p.Pass_Physic_I, &p.Pass_Xray_I, &p.Pass_Eye_I, &p.Pass_Ask_I,
                             &p.Pass_Table_I, &p.Pass_Ipwon_I, &p.Pass_Setup_I, &p.Pass_User_I, &p.Pass_Database_I,
                             &p.Pass_Medi_I, &p.Pass_Post_I, &p.Pass_Dis_I, &p.Pass_Johap_I, &p.Pass_Holiday_I,
                             &p.Pass_Sunap_I, &p.Pass_Reserve_I})
            *level = 1;
    }

    // The desk opened from the registry on `screen`, as the list bar opens it.
    QWidget *openOn(const QString &name, QScreen *screen)
    {
        QWidget *w = DeskRegistry::instance(name);
        if (!w)
            return nullptr;
        w->setScreen(screen);
        DeskRegistry::open(name);
        settle();
        return w;
    }
};

// The visible grid headings, labels and masked boxes inside `scope` that are
// narrower than their text, each as "<control>: <what>".
void collectNarrow(const QWidget *scope, std::set<std::string> &faults)
{
    for (const QTableView *v : scope->findChildren<QTableView *>()) {
        const QHeaderView *h = v->horizontalHeader();
        if (!v->isVisible() || !v->model() || h->isHidden())
            continue;
        const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int c = 0; c < v->model()->columnCount(); ++c) {
            if (v->isColumnHidden(c) || v->columnWidth(c) <= 2 * margin)
                continue;
            const QString text = v->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (auto r = orvtest::textFits(h, text, v->columnWidth(c) - 2 * margin, h->highlightSections()); !r)
                faults.insert(orvtest::described(v) + ": " + text.toStdString());
        }
    }
    for (const QLabel *l : scope->findChildren<QLabel *>()) {
        if (!l->isVisible() || l->text().isEmpty() || l->wordWrap() || l->textFormat() == Qt::RichText)
            continue;
        if (!orvtest::ownTextFits(l))
            faults.insert(orvtest::described(l) + ": " + l->text().toStdString());
    }
    for (const QLineEdit *e : scope->findChildren<QLineEdit *>()) {
        const int places = int(e->displayText().size());
        if (e->isVisible() && !e->inputMask().isEmpty() && e->width() < boxWidthFor(e, places))
            faults.insert(orvtest::described(e) + ": " + e->displayText().toStdString());
    }
}

// A control a user works with, not a part of another one (a combo box's
// line edit, a grid's header, a tab bar's scroll buttons).
bool isOwnControl(const QWidget *w)
{
    if (!qobject_cast<const QAbstractButton *>(w) && !qobject_cast<const QLineEdit *>(w)
        && !qobject_cast<const QComboBox *>(w) && !qobject_cast<const QAbstractSpinBox *>(w)
        && !qobject_cast<const QAbstractItemView *>(w) && !qobject_cast<const QTextEdit *>(w)
        && !qobject_cast<const QPlainTextEdit *>(w) && !qobject_cast<const QTabBar *>(w))
        return false;
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
            || qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QTabBar *>(p)
            || qobject_cast<const QTextEdit *>(p) || qobject_cast<const QPlainTextEdit *>(p))
            return false;
    return true;
}

// Tabs of `bar` whose caption does not fit the tab, or that lie past the
// bar's end where it has no scroll buttons to bring them into view.
void collectCutTabs(const QTabBar *bar, std::set<std::string> &faults)
{
    const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int i = 0; i < bar->count(); ++i) {
        const QString text = bar->tabText(i);
        const QRect tab = bar->tabRect(i);
        if (!bar->isTabVisible(i) || text.isEmpty())
            continue;
        if (!bar->usesScrollButtons() && !bar->rect().contains(tab))
            faults.insert(orvtest::described(bar) + " tab " + text.toStdString() + ": past the bar's end");
        if (auto r = orvtest::textFits(bar, text, tab.width() - padding); !r)
            faults.insert(orvtest::described(bar) + " tab " + text.toStdString() + ": " + r.message());
    }
}

// The visible controls inside `scope` that cannot be brought into view,
// grids whose rows or columns run past a side that has no scroll bar, and
// tabs cut as collectCutTabs finds them, each as "<control>: <what>".
void collectUnreachable(const QWidget *scope, std::set<std::string> &faults)
{
    for (const QWidget *c : scope->findChildren<QWidget *>()) {
        if (!c->isVisible() || !isOwnControl(c))
            continue;
        if (auto r = orvtest::reachable(c); !r)
            faults.insert(orvtest::described(c) + ": " + r.message());
        if (const auto *bar = qobject_cast<const QTabBar *>(c))
            collectCutTabs(bar, faults);
        const auto *v = qobject_cast<const QTableView *>(c);
        if (!v || !v->model())
            continue;
        if (v->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
            && v->verticalHeader()->length() > v->viewport()->height())
            faults.insert(orvtest::described(c) + ": rows past its bottom without a scroll bar");
        if (v->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
            && v->horizontalHeader()->length() > v->viewport()->width())
            faults.insert(orvtest::described(c) + ": columns past its side without a scroll bar");
    }
}

// What collectNarrow finds on the window as it opens and on each page of
// each of its tab sets.
void collectOnEveryPage(QWidget *window, std::set<std::string> &faults)
{
    collectNarrow(window, faults);
    collectUnreachable(window, faults);
    QList<QPointer<QTabWidget>> tabs;
    for (QTabWidget *t : window->findChildren<QTabWidget *>())
        tabs << t;
    for (const QPointer<QTabWidget> &t : tabs) {
        if (t)
            bringForward(t);
        if (!t || !t->isVisible())
            continue;
        for (int i = 0; t && i < t->count(); ++i) {
            if (!t->isTabEnabled(i) || !t->isTabVisible(i))
                continue;
            t->setCurrentIndex(i);
            settle();
            if (t && t->widget(i)) {
                collectNarrow(t->widget(i), faults);
                collectUnreachable(t->widget(i), faults);
            }
        }
    }
}

// Every registered desk, opened on each screen, lies whole in the screen's
// available area (a maximised one is the window system's to fit), and shows
// every heading, label and masked box at least as wide as its text.
TEST_P(DeskLayout, EveryDeskOpensWholeOnTheScreenWithItsHeadingsWhole)
{
    ASSERT_GT(DeskRegistry::names().size(), 40);
    for (const ScreenCase &sc : kScreens) {
        SCOPED_TRACE(sc.name);
        QScreen *screen = screenOf(sc.size);
        ASSERT_TRUE(screen) << "the test program's screens";
        const QRect area = screen->availableGeometry();
        for (const QString &name : DeskRegistry::names()) {
            SCOPED_TRACE(name.toStdString());
            QPointer<QWidget> w = openOn(name, screen);
            ASSERT_TRUE(w && w->isVisible());
            if (!w->isMaximized()) {
                // The offscreen platform frames no window as a window
                // manager does: the client area leaves room for the title
                // bar and the borders one adds after the window shows.
                const QRect frame = w->frameGeometry();
                const QRect framed = w->geometry().marginsAdded(WindowLayout::frameReserve(w));
                EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                                  << frame.height();
                EXPECT_TRUE(area.contains(framed)) << "with a title bar: " << framed.x() << "," << framed.y() << " "
                                                   << framed.width() << "x" << framed.height();
            }
            std::set<std::string> faults;
            collectOnEveryPage(w, faults);
            for (const std::string &f : faults)
                EXPECT_TRUE(kNarrowByDesign.count(name.toStdString() + " " + f)) << f;
            if (w)
                w->close();
            delete w;
        }
    }
}

// What a desk opened modal offers to minimise it while it holds the program.
struct ModalLook {
    bool opened = false;
    Qt::WindowFlags flags;
    bool ownMinimiseShown = false;
    bool back = false; // back on the screen once the window system minimised it
};

ModalLook lookWhileModal(const QString &name)
{
    ModalLook look;
    QPointer<QWidget> w = DeskRegistry::instance(name);
    orvtest::WhenReady ready([&] { return w && QApplication::activeModalWidget() == w; },
                             [&] {
                                 if (!w || QApplication::activeModalWidget() != w)
                                     return;
                                 look.opened = true;
                                 look.flags = w->windowFlags();
                                 for (const QAbstractButton *b : w->findChildren<QAbstractButton *>(minimiseButtonName()))
                                     look.ownMinimiseShown |= b->window() == w && b->isVisible();
                                 w->showMinimized();
                                 look.back = QTest::qWaitFor([&] { return w && w->isVisible() && !w->isMinimized(); }, 5000);
                                 w->close();
                                 if (w && w->isVisible())
                                     w->hide();
                             });
    DeskRegistry::open(name, true);
    return look;
}

// Every registered desk opened modal, as another window opens it: the window
// system is offered no minimise button, the desk's own "_" is hidden, and
// minimised all the same (a window manager may draw its own button
// whatever the window asks) it is back on the screen at once. Closed, it
// has its own flags again for a modeless opening.
TEST_P(DeskLayout, NoDeskOpenedModalCanBeMinimised)
{
    QScreen *screen = screenOf({1280, 800});
    ASSERT_TRUE(screen);
    for (const QString &name : DeskRegistry::names()) {
        SCOPED_TRACE(name.toStdString());
        QPointer<QWidget> w = DeskRegistry::instance(name);
        ASSERT_TRUE(w);
        w->setScreen(screen);
        const Qt::WindowFlags own = w->windowFlags();
        const ModalLook look = lookWhileModal(name);
        ASSERT_TRUE(look.opened);
        EXPECT_FALSE(look.flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(look.ownMinimiseShown);
        EXPECT_TRUE(look.back);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        if (w) {
            EXPECT_EQ(w->windowFlags(), own);
        }
        delete w;
    }
}

// The window manager's state of window `id` ("Normal", "Iconic"), as xprop
// reads it.
QString windowManagerState(WId id)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(id), QStringLiteral("WM_STATE")});
    xprop.waitForFinished();
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    return out.contains(QLatin1String("Iconic")) ? QStringLiteral("Iconic")
           : out.contains(QLatin1String("Normal")) ? QStringLiteral("Normal")
                                                   : QString();
}

// The root window's picture as `file` in the folder ORVSQL_SHOTS_DIR names
// (nothing without it): the windows with the window manager's frames.
void screenShot(const QString &file)
{
    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (!dir.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(dir).filePath(file));
}

// On a real X screen with a window manager (scripts/wm-check.sh runs it;
// skipped elsewhere): the patient index and the x-ray desk, opened modal
// from the doctor's chart's tool bar and minimised through the window
// manager, are back on the screen at once, and once they are closed the
// chart takes what the user types.
TEST_P(DeskLayout, ModalDesksMinimisedByTheWindowManagerComeBack)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !qEnvironmentVariableIsSet("ORVSQL_WM_CHECK"))
        GTEST_SKIP() << "needs an X screen with a window manager (scripts/wm-check.sh)";
    auto *chart = qobject_cast<orv::chartwin::ChartWindow *>(
        openOn(QStringLiteral("frm_W_Chart_Main"), QGuiApplication::primaryScreen()));
    ASSERT_TRUE(chart);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart));
    for (const char *caption : {"색인", "X선"}) {
        SCOPED_TRACE(caption);
        QAction *button = nullptr;
        for (QAction *a : chart->Toolbar_W_Command->actions())
            if (a->text() == QString::fromUtf8(caption))
                button = a;
        ASSERT_TRUE(button);
        QString minimised, back;
        bool shownAgain = false;
        orvtest::WhenReady ready(
            [] { return QApplication::activeModalWidget() && QApplication::activeModalWidget()->windowHandle()
                        && QApplication::activeModalWidget()->windowHandle()->isExposed(); },
            [&] {
                QPointer<QWidget> modal = QApplication::activeModalWidget();
                if (!modal)
                    return;
                const WId id = modal->winId();
                QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(id)});
                // The window manager iconifies the window; the program puts it back.
                minimised = QTest::qWaitFor([&] { return windowManagerState(id) == QLatin1String("Iconic"); }, 2000)
                                ? QStringLiteral("Iconic")
                                : windowManagerState(id);
                shownAgain = QTest::qWaitFor(
                    [&] { return modal && modal->isVisible() && !modal->isMinimized() && windowManagerState(id) == QLatin1String("Normal"); },
                    5000);
                back = windowManagerState(id);
                if (modal && QTest::qWaitForWindowExposed(modal->windowHandle())) {
                    modal->repaint();
                    screenShot(QString::fromUtf8(caption) + QStringLiteral("-after-minimise.png"));
                }
                std::cout << caption << ": the window manager's state after the minimise " << minimised.toStdString()
                          << ", then " << back.toStdString() << std::endl;
                if (modal)
                    modal->close();
            });
        QTest::mouseClick(chart->Toolbar_W_Command->widgetForAction(button), Qt::LeftButton);
        EXPECT_TRUE(ready.ran() && !ready.timedOut());
        EXPECT_TRUE(shownAgain) << "the window manager's state after the minimise: " << minimised.toStdString()
                                << ", then " << back.toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    chart->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(chart));
    chart->Mask_W_In[0]->setFocus();
    QTest::keyClicks(chart->Mask_W_In[0], QStringLiteral("123"));
    EXPECT_EQ(chart->Mask_W_In[0]->text().trimmed(), QStringLiteral("123")) << "the chart takes keys";
    chart->close();
}

// Every page of the tab sets beside a chart's order grid, chosen on a
// 1280x800 screen, shows its commands' captions whole.
TEST_P(DeskLayout, EveryChartSidePageShowsItsCommandsWhole)
{
    QScreen *screen = screenOf({1280, 800});
    ASSERT_TRUE(screen);
    for (const char *desk : {"frm_W_Chart_Main", "frm_W_Chart_WonMoo"}) {
        SCOPED_TRACE(desk);
        QPointer<QWidget> w = openOn(QLatin1String(desk), screen);
        ASSERT_TRUE(w);
        auto *side = w->findChild<QSplitter *>(QStringLiteral("Splitter_W_Side"));
        ASSERT_TRUE(side);
        for (QTabWidget *tabs : side->findChildren<QTabWidget *>(Qt::FindDirectChildrenOnly)) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->tabBar()->setCurrentIndex(i);
                settle();
                SCOPED_TRACE(tabs->tabText(i).toStdString());
                for (const QAbstractButton *b : tabs->widget(i)->findChildren<QAbstractButton *>()) {
                    if (b->isVisible() && !b->text().isEmpty() && !qobject_cast<const QTabBar *>(b->parentWidget())) {
                        EXPECT_TRUE(orvtest::shownWhole(b));
                        EXPECT_TRUE(orvtest::ownTextFits(b));
                    }
                }
            }
            tabs->setCurrentIndex(0);
        }
        w->close();
        delete w;
    }
}

// Captions and headings written into grid cells read whole, also after the
// grid was read again: the injection room's heading row, the claim-file
// viewers' captions and titles, the row captions of the admission grid in
// the ward and both charts.
struct CaptionCase {
    const char *name;
    const char *desk;
    const char *grid;
    int col, row, col2, row2; // from 1; 0 for the last
    const char *reread;       // the button that reads the grid again; nullptr: none
};
const CaptionCase kCaptions[] = {
    {"injection_waiting_list_headings", "frm_W_Jusa", "Sp_W_List", 2, 2, 10, 2, "Com_W_List"},
    {"edi_viewer_cover_captions", "frm_W_Ask", "SpEdi_0", 1, 1, 0, 0, nullptr},
    {"edi_viewer_field_captions", "frm_W_Ask", "SpEdi_2", 1, 1, 1, 0, nullptr},
    {"newer_viewer_list_titles", "frm_W_Ask", "Sp_List", 1, 1, 0, 1, nullptr},
    {"newer_viewer_cover_titles", "frm_W_Ask", "Sp_EDI_0", 1, 1, 0, 0, nullptr},
    {"newer_viewer_statement_titles", "frm_W_Ask", "Sp_EDI_1", 1, 1, 0, 0, nullptr},
    {"newer_viewer_line_titles", "frm_W_Ask", "Sp_EDI_4", 1, 1, 0, 1, nullptr},
    {"ward_admission_row_captions", "frm_W_Ip_Inf", "Sp_W_IpInf", 1, 1, 1, 0, nullptr},
    {"doctors_chart_admission_row_captions", "frm_W_Chart_Main", "Sp_W_IpInf", 1, 1, 1, 0, nullptr},
    {"administration_chart_admission_row_captions", "frm_W_Chart_WonMoo", "Sp_W_IpInf", 1, 1, 1, 0, nullptr},
};

TEST_P(DeskLayout, CaptionCellsReadWhole)
{
    QScreen *screen = screenOf({1600, 1000});
    ASSERT_TRUE(screen);
    for (const CaptionCase &c : kCaptions) {
        SCOPED_TRACE(c.name);
        QWidget *w = openOn(QString::fromLatin1(c.desk), screen);
        ASSERT_TRUE(w);
        auto *view = w->findChild<SpreadView *>(QString::fromLatin1(c.grid));
        ASSERT_TRUE(view);
        bringForward(view);
        if (c.reread) {
            auto *button = w->findChild<QAbstractButton *>(QString::fromLatin1(c.reread));
            ASSERT_TRUE(button);
            QTest::mouseClick(button, Qt::LeftButton);
            settle();
        }
        const SpreadModel &g = *view->grid();
        const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        for (int col = c.col; col <= (c.col2 ? c.col2 : g.MaxCols()); ++col) {
            for (int row = c.row; row <= (c.row2 ? c.row2 : g.MaxRows()); ++row) {
                const QString text = g.text(row, col);
                if (view->isColumnHidden(col - 1) || view->isRowHidden(row - 1) || text.trimmed().isEmpty())
                    continue;
                EXPECT_TRUE(orvtest::textFits(view, text, view->columnWidth(col - 1) - margin))
                    << "row " << row << ", column " << col;
            }
        }
    }
}

// The DRG tab's stay list shows each stay's insurance kind and name whole.
TEST_P(DeskLayout, DrgStayListShowsKindAndNameWhole)
{
    for (const ScreenCase &sc : kScreens) {
        SCOPED_TRACE(sc.name);
        QWidget *w = openOn(QStringLiteral("frm_W_Ask"), screenOf(sc.size));
        ASSERT_TRUE(w);
        auto *list = w->findChild<SpreadView *>(QStringLiteral("SpList"));
        ASSERT_TRUE(list);
        bringForward(list);
        EXPECT_TRUE(orvtest::columnShownWhole(list, 0));
        EXPECT_TRUE(orvtest::columnShownWhole(list, 1));
        w->close();
        delete w;
    }
}

// The screening desk shows its first page without a horizontal scroll bar
// where the screen has room for it, and its obesity and standard-weight
// boxes hold their widest values whole.
TEST_P(DeskLayout, ScreeningDeskShowsItsFirstPageWhole)
{
    for (const ScreenCase &sc : kScreens) {
        SCOPED_TRACE(sc.name);
        QPointer<QWidget> w = openOn(QStringLiteral("frm_W_TotLab"), screenOf(sc.size));
        ASSERT_TRUE(w && w->isVisible());
        auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("SSActiveTabs1"));
        ASSERT_TRUE(tabs);
        auto *first = qobject_cast<QScrollArea *>(tabs->widget(0));
        ASSERT_TRUE(first);
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_FALSE(first->horizontalScrollBar()->isVisible());
        EXPECT_GE(first->viewport()->width(), first->widget()->minimumSizeHint().width());
        for (auto [box, value] : {std::pair{"Text_W_Def_2", "110.1"}, std::pair{"Text_W_Def_40", "63.58"}}) {
            auto *e = w->findChild<QLineEdit *>(QString::fromLatin1(box));
            ASSERT_TRUE(e);
            e->setText(QString::fromLatin1(value));
            EXPECT_GE(e->width(), boxWidthFor(e, int(e->text().size()))) << box;
            EXPECT_GE(e->width(), boxWidthFor(e, 10)) << box << ": its field's ten places";
        }
        w->close();
        delete w;
    }
}

// A window the user resized keeps that size at its next opening, and it is
// held inside a smaller screen it opens on.
TEST_P(DeskLayout, AWindowKeepsItsSizeHeldToTheScreen)
{
    QScreen *large = screenOf({1600, 1000}), *small = screenOf({1280, 800});
    ASSERT_TRUE(large && small);
    const QString name = QStringLiteral("frm_W_Data_Dis");
    QWidget *w = openOn(name, large);
    ASSERT_TRUE(w);
    w->resize(1100, 760);
    const QPoint at = w->pos();
    w->close();
    DeskRegistry::open(name);
    settle();
    EXPECT_EQ(w->size(), QSize(1100, 760));
    EXPECT_EQ(w->pos(), at);

    w->resize(1500, 950);
    w->close();
    w->setScreen(small);
    w->move(small->availableGeometry().topLeft() + QPoint(300, 200));
    DeskRegistry::open(name);
    settle();
    EXPECT_TRUE(small->availableGeometry().contains(w->frameGeometry()));
    EXPECT_LE(w->width(), 1280);
}



// Columns the design leaves without a heading show none, not their number:
// the stock list's usage column, the refund list's columns 9 to 11.
struct UnheadedCase {
    const char *desk;
    const char *grid;
    int col; // from 1
};
const UnheadedCase kUnheaded[] = {
    {"frm_W_Stock", "Sp_W_JeGoList", 16}, {"Frm_M_MH", "SpList", 9}, {"Frm_M_MH", "SpList", 10}, {"Frm_M_MH", "SpList", 11}};

TEST_P(DeskLayout, ColumnsWithoutAHeadingShowNone)
{
    for (const UnheadedCase &c : kUnheaded) {
        SCOPED_TRACE(std::string(c.grid) + " " + std::to_string(c.col));
        QPointer<QWidget> w = openOn(QString::fromLatin1(c.desk), screenOf({1600, 1000}));
        ASSERT_TRUE(w);
        auto *view = w->findChild<QTableView *>(QString::fromLatin1(c.grid));
        ASSERT_TRUE(view);
        EXPECT_EQ(view->model()->headerData(c.col - 1, Qt::Horizontal).toString().trimmed(), QString());
        w->close();
        delete w;
    }
}

// A grid that is the point of its page or window gets the height below the
// other controls: at least five of its rows show as the page is brought
// forward on either screen; a list still empty on a new database has the
// room for five.
struct PointCase {
    const char *desk;
    const char *grid;
    bool filled; // has rows as it opens
};
const PointCase kPointGrids[] = {{"frm_W_Ip_Inf", "Sp_W_YoungSu_0", true}, {"frm_W_Data_Medi", "Sp_W_MediList", false}};

TEST_P(DeskLayout, AGridThatIsThePointOfItsPageShowsItsRows)
{
    for (const ScreenCase &sc : kScreens) {
        SCOPED_TRACE(sc.name);
        for (const PointCase &c : kPointGrids) {
            SCOPED_TRACE(c.grid);
            QPointer<QWidget> w = openOn(QString::fromLatin1(c.desk), screenOf(sc.size));
            ASSERT_TRUE(w);
            auto *view = w->findChild<QTableView *>(QString::fromLatin1(c.grid));
            ASSERT_TRUE(view);
            bringForward(view);
            if (c.filled) {
                ASSERT_GE(view->model()->rowCount(), 5);
                EXPECT_TRUE(orvtest::rowShownWhole(view, 4));
            } else {
                EXPECT_GE(view->viewport()->height(), 5 * view->verticalHeader()->defaultSectionSize())
                    << "a viewport " << view->viewport()->height() << " px high";
            }
            w->close();
            delete w;
        }
    }
}

ORV_DB_TEST_SUITE(DeskLayout);

} // namespace

// The offscreen platform with two screens, the larger one first (where a
// window that places itself on the primary screen lands): a configuration
// file read when the application starts.
int main(int argc, char **argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile f(config);
    if (f.open(QIODevice::WriteOnly))
        f.write(R"({"screens": [
 {"name": "large", "x": 0, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
 {"name": "small", "x": 1600, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
]})");
    f.close();
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    orvtest::answerInModalBoxes();
    return orvtest::runAllTests(argc, argv);
}
