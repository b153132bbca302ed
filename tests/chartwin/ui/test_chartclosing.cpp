#include "chartwin/ui/openedpatientfixture.h"
#include "support/modalbox.h"

#include "app/base/msgservice.h"
#include "app/session/class_w_pass.h"
#include "app/ui/spreadview.h"
#include "chartwin/ui/picklists/picklistpage.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

using namespace orv::app;
using orv::chart::ChartVariant;
using orv::chartwin::ChartWindow;

namespace {

enum class Close { EscKey, CloseButton, Delete };

// Registered once more with freed memory poisoned (MALLOC_PERTURB_): a
// closing window that reads what it freed then ends the program.
class ChartClosing : public orvtest::OpenedPatientWindowTest
{
protected:
    // Opens patient "100" with a note typed into the focused history box and
    // a cell editor open in the order grid, as a chart left in mid-work.
    void fillAndFocus(ChartWindow &w)
    {
        w.activateWindow();
        enterChartNumber(w);
        if (w.variant == ChartVariant::Administration) {
            w.Mask_W_In[1]->setText(QStringLiteral("20050610"));
            w.Mask_W_In_KeyDown(1, 13);
        }
        SpreadView *slip = w.grids.value(QStringLiteral("Sp_W_Slip"));
        slip->setCurrentIndex(slip->model()->index(2, 1));
        slip->edit(slip->currentIndex());
        w.Text_W_History->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        w.Text_W_History->setPlainText(QStringLiteral("closing note"));
    }
    QStringList storedHistory() { return orvtest::rows(Sql("SELECT ChartNo_T, Value_T FROM history")); }
    // Types `text` into the cell (`row`, `col`, from 1) of `grid` as a user
    // does, its page brought forward in the active window: the editor opened
    // with F2, the text typed, the editor left open. Returns the editor.
    static QWidget *typeWithoutEnter(ChartWindow &w, SpreadView *grid, int row, int col, const QString &text)
    {
        for (QWidget *p = grid; p; p = p->parentWidget())
            if (auto *pages = qobject_cast<QStackedWidget *>(p->parentWidget()))
                pages->setCurrentWidget(p);
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w))
            return nullptr;
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row - 1, col - 1));
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget *editor = grid->indexWidget(grid->currentIndex());
        if (!editor || QApplication::focusWidget() != editor)
            return nullptr;
        QTest::keyClicks(editor, text);
        return editor;
    }
    // Closes the chart as a user does (Esc, OK to the question; the title
    // bar's close button) or as its owner deletes it.
    void closeChart(ChartWindow *w, Close how)
    {
        switch (how) {
        case Close::EscKey:
            msgs->answer(Msg::OK);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            break;
        case Close::CloseButton:
            w->close();
            break;
        case Close::Delete:
            delete w;
            break;
        }
    }
};

// Waits, letting events run, until the window is gone.
bool gone(const QPointer<ChartWindow> &w)
{
    const QDeadlineTimer limit(20000);
    while (w && !limit.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return w.isNull();
}

// Each chart window closed as a user closes it (Esc and the exit question,
// the title bar's close button) and as its owner deletes it, after a patient
// was opened and with the note box focused: the window goes without reading
// what it freed, and the note typed is saved from the chart still there.
TEST_P(ChartClosing, ChartsCloseAfterWorkEachWay)
{
    struct Case {
        const char *name;
        ChartVariant variant;
        Close how;
    };
    const Case cases[] = {
        {"doctor_esc", ChartVariant::Doctor, Close::EscKey},
        {"doctor_close_button", ChartVariant::Doctor, Close::CloseButton},
        {"doctor_deleted", ChartVariant::Doctor, Close::Delete},
        {"administration_esc", ChartVariant::Administration, Close::EscKey},
        {"administration_close_button", ChartVariant::Administration, Close::CloseButton},
        {"administration_deleted", ChartVariant::Administration, Close::Delete},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(Sql("DELETE FROM history"));
        QPointer<ChartWindow> w = &open(c.variant);
        fillAndFocus(*w);
        msgs->clear();
        closeChart(w, c.how);
        ASSERT_TRUE(gone(w));
        EXPECT_EQ(storedHistory(), QStringList{QStringLiteral("100|closing note")});
        const QStringList expected = c.how == Close::EscKey ? QStringList{QStringLiteral("챠트를 종료합니다.")} : QStringList();
        EXPECT_EQ(msgs->texts(), expected);
    }
}

// Boxes in a real modal box, each noting whether the chart window was
// being destroyed when it opened: from its deletion (its deferred delete
// delivered, or the delete) until the first of its widgets goes, after its
// own destructor.
class BoxesNotingTheDestruction : public orvtest::ModalBox
{
public:
    int show(const QString &text, int style, const QString &title) override
    {
        duringDestruction << destroying;
        return orvtest::ModalBox::show(text, style, title);
    }
    void watch(ChartWindow &w)
    {
        w.installEventFilter(&m_deferredDelete);
        QObject::connect(w.Text_W_History, &QObject::destroyed, [this] { destroying = false; });
    }
    bool destroying = false;
    QList<bool> duringDestruction;

private:
    class DeferredDelete : public QObject
    {
    public:
        explicit DeferredDelete(bool &destroying) : m_destroying(destroying) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            m_destroying = m_destroying || e->type() == QEvent::DeferredDelete;
            return false;
        }

    private:
        bool &m_destroying;
    } m_deferredDelete{destroying};
};

// A note whose save fails as the chart goes (its table gone): the failure
// is told once the window is gone, no box opens while it is destroyed, and
// the window goes whole, closed or deleted.
TEST_P(ChartClosing, AFailedNoteIsToldOnceTheChartIsGone)
{
    const struct {
        const char *name;
        Close how;
    } cases[] = {{"esc", Close::EscKey}, {"close_button", Close::CloseButton}, {"deleted", Close::Delete}};
    exec(Sql("DROP TABLE history"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<ChartWindow> w = &open(ChartVariant::Doctor);
        fillAndFocus(*w);
        auto boxes = std::make_unique<BoxesNotingTheDestruction>();
        BoxesNotingTheDestruction *shown = boxes.get();
        Msg::install(std::move(boxes));
        msgs = shown;
        shown->watch(*w);
        shown->destroying = c.how == Close::Delete;
        closeChart(w, c.how);
        ASSERT_TRUE(gone(w));
        const int told = c.how == Close::EscKey ? 2 : 1;
        ASSERT_TRUE(orvtest::boxesShown(*shown, told));
        EXPECT_EQ(shown->texts().size(), told) << shown->texts().join(u'|').toStdString();
        EXPECT_FALSE(shown->duringDestruction.contains(true)) << "no box while the window is destroyed";
    }
}

// The order pick list in edit mode with "?" (a search for the order) typed
// into a cell left open as the chart goes, closed (the edit is cancelled)
// or deleted (its commit stores what it can): no search desk opens over a
// chart that is going.
TEST_P(ChartClosing, AnOpenPickListSearchOpensNoDeskAsTheChartGoes)
{
    const struct {
        const char *name;
        Close how;
    } cases[] = {{"close_button", Close::CloseButton}, {"deleted", Close::Delete}};
    orvtest::ChartRecordingDesk *search = desk(QStringLiteral("frm_W_Search_Medi"));
    Pass().Pass_Select_I = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<ChartWindow> w = &open(ChartVariant::Doctor);
        auto *page = w->findChild<orv::chartwin::PickListPage *>();
        ASSERT_NE(page, nullptr);
        page->headerClicked(3, false);
        ASSERT_TRUE(w->screen().selectListEdit.at(3));
        ASSERT_NE(typeWithoutEnter(*w, page->Sp_W_SelectList[3], 1, 3, QStringLiteral("?")), nullptr);
        search->opened = 0;
        closeChart(w, c.how);
        ASSERT_TRUE(gone(w));
        EXPECT_EQ(search->opened, 0);
    }
}

// A growth-measurement cell whose save fails (its table gone), typed into the
// cell's editor and then entered, or left open as the chart is deleted:
// the failure is told in one box, never while the chart is destroyed, and
// an entered cell leaves the chart running with the grid focused.
TEST_P(ChartClosing, AFailedGrowthCellIsToldInOneBox)
{
    const struct {
        const char *name;
        bool deleteChart;
    } cases[] = {{"entered", false}, {"chart_deleted", true}};
    exec(Sql("DROP TABLE deflab"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<ChartWindow> w = &open(ChartVariant::Doctor);
        enterChartNumber(*w);
        SpreadView *grid = w->grids.value(QStringLiteral("Sp_M_DefLab"));
        ASSERT_NE(grid, nullptr);
        auto boxes = std::make_unique<BoxesNotingTheDestruction>();
        BoxesNotingTheDestruction *shown = boxes.get();
        Msg::install(std::move(boxes));
        msgs = shown;
        shown->watch(*w);
        QWidget *editor = typeWithoutEnter(*w, grid, grid->model()->rowCount(), 3, QStringLiteral("170"));
        ASSERT_NE(editor, nullptr);
        if (c.deleteChart) {
            shown->destroying = true;
            delete w;
        } else {
            QTest::keyClick(editor, Qt::Key_Return);
        }
        ASSERT_TRUE(orvtest::boxesShown(*shown));
        QApplication::processEvents();
        EXPECT_EQ(shown->texts().size(), 1) << shown->texts().join(u'|').toStdString();
        EXPECT_FALSE(shown->duringDestruction.contains(true)) << "no box while the window is destroyed";
        if (!c.deleteChart) {
            ASSERT_FALSE(w.isNull());
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == grid; }));
            delete w;
        }
        ASSERT_TRUE(gone(w));
    }
}

// The exit command "종    료 (Esc)" chosen from the menu bar with a growth
// cell's edit open (its table gone, so a store would be told): nothing is
// stored or told whether the chart goes (OK) or stays (취소). OK takes the
// edit with the chart; 취소 leaves the chart as it was, the editor open with
// what was typed and the cell as it held.
TEST_P(ChartClosing, TheMenusExitLeavesAnOpenEditToItsAnswer)
{
    const struct {
        const char *name;
        int answer;
    } cases[] = {{"ok", Msg::OK}, {"cancel", Msg::Cancel}};
    exec(Sql("DROP TABLE deflab"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<ChartWindow> w = &open(ChartVariant::Doctor);
        enterChartNumber(*w);
        SpreadView *grid = w->grids.value(QStringLiteral("Sp_M_DefLab"));
        ASSERT_NE(grid, nullptr);
        const int row = grid->model()->rowCount();
        const QString before = w->screen().Sp_M_DefLab.text(row, 3);
        const QPointer<QWidget> editor = typeWithoutEnter(*w, grid, row, 3, QStringLiteral("170"));
        ASSERT_NE(editor, nullptr);
        msgs->clear();
        msgs->answer(c.answer);

        w->menuActions.value(QStringLiteral("Menu_W_Exit_L"))->trigger();

        ASSERT_TRUE(orvtest::boxesShown(*msgs));
        if (c.answer == Msg::OK) {
            ASSERT_TRUE(gone(w));
        } else {
            EXPECT_TRUE(w->isVisible());
            ASSERT_TRUE(editor) << "the editor still open";
            ASSERT_TRUE(orvtest::focusComesTo(editor)) << "the cursor back in the editor";
            EXPECT_TRUE(grid->editing());
            EXPECT_EQ(qobject_cast<QLineEdit *>(editor.data())->text(), QStringLiteral("170"));
            EXPECT_EQ(w->screen().Sp_M_DefLab.text(row, 3), before);
        }
        QApplication::processEvents();
        EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("챠트를 종료합니다.")});
        delete w;
    }
}

} // namespace

ORV_DB_TEST_SUITE(ChartClosing);
