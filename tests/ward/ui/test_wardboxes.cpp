#include "ward/support/warddb.h"
#include "support/modalbox.h"

#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "chart/services/ipcalcrecord.h"
#include "ward/ui/frm_w_ip_inf.h"
#include "ward/ui/receiptlists.h"
#include "ward/ui/wardwindows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

using namespace orv::app;
using orvtest::u;

namespace {

constexpr int kInterimTab = 4;
constexpr int kNurseChartTab = 1;

// The ward window over patient 100, its boxes shown in real modal boxes.
class WardBoxes : public orvtest::WardDb<DbTest>
{
protected:
    void SetUp() override
    {
        orvtest::WardDb<DbTest>::SetUp();
        if (IsSkipped())
            return;
        Clock::setFixed(QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
        Setup_Rec().Kwa(1).Hos.Kwa_I = 1;
        orv::ward::registerWindows();
        Public_Dim().ChartNo_T = QStringLiteral("100");
        Public_Dim().Nm_T = u("홍길동");
        IpCalc_Record().ChartNo_T = QStringLiteral("100");
        IpCalc_Record().Col_I = 2;
        boxes = &orvtest::installModalBox();
        msgs = boxes;
    }
    void TearDown() override
    {
        delete m_window.data();
        DeskRegistry::remove(QStringLiteral("frm_W_Ip_Inf"));
        DeskRegistry::remove(QStringLiteral("frm_W_Room_Setup"));
        Clock::reset();
        orvtest::WardDb<DbTest>::TearDown();
    }
    // The window shown and active on the page `tab`.
    frm_W_Ip_Inf &open(int tab)
    {
        m_window = new frm_W_Ip_Inf;
        m_window->show();
        m_window->SSTab_W_Chart->setCurrentIndex(tab);
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window));
        return *m_window;
    }
    // The editor of the cell (row, col from 1) of `view`, opened with F2
    // and `typed` into it.
    static QLineEdit *typeOpen(SpreadView *view, int row, int col, const QString &typed)
    {
        const QModelIndex at = view->model()->index(row - 1, col - 1);
        view->setFocus();
        view->setCurrentIndex(at);
        QTest::keyClick(view, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(at));
        if (editor)
            QTest::keyClicks(editor, typed);
        return editor;
    }
    // The deposit grid with one dated line, its cash cell's editor open
    // holding `typed`.
    QLineEdit *typeDeposit(frm_W_Ip_Inf &w, const QString &typed)
    {
        SpreadModel &g = w.screen.Sp_W_IpJangbu;
        g.setMaxRows(2);
        g.setText(1, 1, QStringLiteral("2024-03-10"));
        return typeOpen(w.Sp_W_IpJangbu, 1, 2, typed);
    }

    orvtest::ModalBox *boxes = nullptr;
    QPointer<frm_W_Ip_Inf> m_window;
};

} // namespace

// A deposit the database cannot store, however the user leaves its cell:
// one box says so, behind a program that still runs, and the edit has
// ended. Closing the window instead cancels the edit: nothing is stored,
// so nothing is told.
TEST_P(WardBoxes, ADepositThatCannotBeStoredIsToldOnceHoweverItsCellIsLeft)
{
    const struct {
        const char *name;
        std::function<void(frm_W_Ip_Inf &, QWidget *editor)> leave;
    } cases[] = {
        {"enter", [](frm_W_Ip_Inf &, QWidget *editor) { QTest::keyClick(editor, Qt::Key_Return); }},
        {"tab", [](frm_W_Ip_Inf &, QWidget *editor) { QTest::keyClick(editor, Qt::Key_Tab); }},
        {"click_elsewhere",
         [](frm_W_Ip_Inf &w, QWidget *) { QTest::mouseClick(w.Sp_W_IpInfYs->viewport(), Qt::LeftButton); }},
        {"save", [](frm_W_Ip_Inf &w, QWidget *) { w.Ribbon_W_Command[13]->click(); }},
        {"window_closed", [](frm_W_Ip_Inf &w, QWidget *) { w.close(); }},
    };
    exec(Sql("DROP TABLE ip_jangbu"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frm_W_Ip_Inf &w = open(kInterimTab);
        QLineEdit *editor = typeDeposit(w, QStringLiteral("3000"));
        ASSERT_NE(editor, nullptr);
        boxes->clear();
        c.leave(w, editor);
        if (QLatin1String(c.name) == QLatin1String("window_closed")) {
            EXPECT_TRUE(QTest::qWaitFor([this] { return m_window.isNull(); })) << "the window is gone";
            QApplication::processEvents();
            EXPECT_TRUE(boxes->shown().isEmpty()) << boxes->texts().join(u'|').toStdString();
            continue;
        }
        ASSERT_TRUE(orvtest::boxesShown(*boxes));
        if (m_window) {
            EXPECT_TRUE(QTest::qWaitFor([this] { return !m_window->Sp_W_IpJangbu->editing(); }));
        }
        const QString told = boxes->texts().at(0);
        EXPECT_TRUE(told.contains(QLatin1String("ip_jangbu"))) << told.toStdString();
        EXPECT_EQ(boxes->texts().count(told), 1) << boxes->texts().join(u'|').toStdString();
        delete m_window.data();
    }
}

// The window deleted with a note typed and its editor open, the note
// cannot be stored: the failure is told once, after the window has gone.
TEST_P(WardBoxes, ANoteThatCannotBeStoredAsTheWindowGoesIsToldAfterIt)
{
    frm_W_Ip_Inf &w = open(kNurseChartTab);
    auto *view = w.findChild<SpreadView *>(QStringLiteral("Sp_W_NurseChart"));
    ASSERT_NE(view, nullptr);
    SpreadModel &grid = w.screen.Sp_W_NurseChart;
    grid.setText(1, 1, QStringLiteral("2024-03-10"));
    grid.setText(1, 3, QStringLiteral("1030"));
    exec(Sql("DROP TABLE nurse_chart"));
    ASSERT_NE(typeOpen(view, 1, 4, QStringLiteral("note")), nullptr);
    boxes->clear();
    bool windowGoneAtTheBox = false;
    boxes->whileOpen = [&] { windowGoneAtTheBox = m_window.isNull(); };
    delete m_window.data();
    ASSERT_TRUE(orvtest::boxesShown(*boxes));
    EXPECT_EQ(boxes->shown().size(), 1) << boxes->texts().join(u'|').toStdString();
    EXPECT_TRUE(boxes->texts().at(0).contains(QLatin1String("nurse_chart"))) << boxes->texts().at(0).toStdString();
    EXPECT_TRUE(windowGoneAtTheBox);
}

// The re-save (a right press on the search button) with an amount the
// deposit's field refuses still in its editor: the refusal is told, the
// re-save asks nothing and stores nothing, and the typed text stays in
// its editor.
TEST_P(WardBoxes, AReSaveOverARefusedAmountAsksNothing)
{
    frm_W_Ip_Inf &w = open(kInterimTab);
    QPointer<QLineEdit> editor = typeDeposit(w, QStringLiteral("abc"));
    ASSERT_NE(editor, nullptr);
    boxes->clear();
    QPushButton *search = w.receiptLists->Com_W_ipYs_Search_New;
    QTest::mousePress(search, Qt::RightButton, {}, search->rect().center());
    ASSERT_TRUE(orvtest::boxesShown(*boxes));
    EXPECT_EQ(boxes->shown().size(), 1) << boxes->texts().join(u'|').toStdString();
    EXPECT_FALSE(boxes->texts().contains(u("영수증 리스트를 재저장 합니다.")));
    EXPECT_FALSE(w.receiptLists->YsReSave_B);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), QStringLiteral("abc"));
    EXPECT_EQ(w.screen.Sp_W_IpJangbu.text(1, 2), QString());
}

ORV_DB_TEST_SUITE(WardBoxes);
