/*
 * Prepares a known patient, clock, user right and set of rows for tests that drive the screening
 * desk as a real window. SetUp fills the database and the program-wide state before any window
 * exists; a test then calls open or openPayments and works on the returned desk. TearDown destroys
 * the window and resets shared state, since later tests run in the same process.
 */
#pragma once
#include "screening/screeningtest.h"

#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/session/class_w_pass.h"
#include "app/ui/deskregistry.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"
#include "screening/ui/frm_w_totlab.h"
#include "screening/ui/screeningwindows.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace screeningdesk {

using namespace orv::app;
using namespace orv::screening;
using orvtest::u;

inline const QString kScreeningDesk = QStringLiteral("frm_W_TotLab");
inline const QDate kToday(2006, 1, 10);

// Patient 100 with a screening stored on 5 January and waiting entries of
// today; the user has the laboratory right; the clock stands at 15:05.
class ScreeningDesk : public screeningtest::ScreeningDbTest
{
protected:
    // This replaces the parent's list instead of extending it, so the screening tables are named
    // again.
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::masterdata::tables(), orv::reception::tables(), orv::screening::tables()};
    }
    void SetUp() override
    {
        ScreeningDbTest::SetUp();
        // A skip in the parent's SetUp only returns from that function, so it has to be checked
        // here before any statement runs.
        if (IsSkipped())
            return;
        // Fixed before a window opens, so whatever the desk reads from Clock is the same on each
        // run.
        Clock::setFixed(QDateTime(kToday, QTime(15, 5)));
        Pass().Pass_Lab_I = 1;
        Public_Dim().ChartNo_T.clear();
        Public_Dim().Ymd_T.clear();
        registerWindows();
        exec(Sql::insert(QStringLiteral("person"), {"chartno_t", "nm_t", "jumin_t"}, {"100", u("홍길동"), "8001011234567"}));
        exec(Sql::insert(QStringLiteral("person"), {"chartno_t", "nm_t", "jumin_t"}, {"200", u("김영희"), "8502022234567"}));
        exec(Sql::insert(QStringLiteral("totlab_head"),
                         {"chartno_t", "ymd_t", "name_t", "jumin_t", "office_t", "nextymd_t", "ht_t", "wt_t", "hulap_suchuk_t",
                          "hulap_iwan_t", "mekbak_t"},
                         {"100", "20060105", u("홍길동"), "8001011234567", u("한국상사"), "20070105", "172", "70", "128", "82", "72"}));
        waiting("200", "20060110", u("김영희"), "09:00:00", 1);
        waiting("100", "20060105", u("홍길동"), "10:00:00", 9);
    }
    void TearDown() override
    {
        // GoogleTest also runs TearDown after a skipped SetUp, when there may be no window.
        // Deleting sends no close event, so no closing question can interrupt, and it happens
        // before the parent's TearDown.
        if (QWidget *w = DeskRegistry::instance(kScreeningDesk)) {
            w->hide();
            delete w;
        }
        DeskRegistry::remove(kScreeningDesk);
        DeskRegistry::remove(QStringLiteral("frm_W_MemoInsert"));
        deskFileChooser() = nullptr;
        Pass().Pass_Lab_I = 0;
        Public_Dim().ChartNo_T.clear();
        Clock::reset();
        ScreeningDbTest::TearDown();
    }
    // Age, price and the empty end time are the same for each entry; only patient, date, time and
    // state vary.
    void waiting(const char *chartNo, const char *ymd, const QString &name, const char *time, int state)
    {
        exec(Sql::insert(QStringLiteral("totlab_degi"),
                         {"chartno_t", "ymd_t", "nm_t", "age_s", "time_jub_t", "time_end_t", "price_s", "sw_degi_i", "sw_sunap_i"},
                         {chartNo, ymd, name, 40, time, "", 150000, state, 0}));
    }
    // The desk opened from the list bar (modeless), shown and active.
    frm_W_TotLab &open()
    {
        EXPECT_TRUE(DeskRegistry::open(kScreeningDesk));
        auto *w = qobject_cast<frm_W_TotLab *>(DeskRegistry::instance(kScreeningDesk));
        // Key presses and focus checks depend on an active window, so the test waits for it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        settle();
        return *w;
    }
    // Patient 100's screening of 5 January, paid at reception, opened on
    // the payment tab.
    frm_W_TotLab &openPayments()
    {
        // The visit is stored before the chart number is entered, so it is there when the desk
        // loads the patient.
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunjubsu_i, price_s_tot_s, price_s_sunap_s) "
                 "VALUES ('100', '20060105', 0, 25, 25, 150000, 150000)"));
        frm_W_TotLab &d = open();
        d.DateCombo_W_YMD->setDate(QDate(2006, 1, 5));
        d.Mask_W_In->setText(QStringLiteral("100"));
        // Takes no arguments, so the date and chart number must already be in their fields.
        d.chartNoEnter();
        // Tab indexes start at 0, so 6 is the seventh tab.
        clickTab(d.SSActiveTabs1, 6);
        return d;
    }
    // Handling one event can post another, so a single pass may leave work pending; three passes
    // are a fixed limit, not a wait for a condition.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    static void clickTab(QTabWidget *tabs, int index)
    {
        // A real click sends the mouse and focus events that setCurrentIndex would leave out.
        // tabRect is in tab bar coordinates, so the click goes to the bar, not to the tab widget.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
        settle();
    }
};

} // namespace screeningdesk
