/*
 * Follows the way from the front desk's tool button to the payment list, on a database holding the
 * tables of both windows. The click blocks while the list is open modally, so a timer queued
 * beforehand inspects the list and closes it, and the results are checked after the click returns.
 */
#include "payments/support/deskwindow.h"
#include "payments/ui/sunaplistfixture.h"

#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "payments/ui/paymentswindows.h"
#include "reception/ui/frontdesk/frm_w_person_main.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

class SuNapListFromFrontDesk : public orvtest::SuNapListDb<DbTest>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return orvtest::SuNapListDb<DbTest>::initialTables() + orvtest::frontDeskWindowTables();
    }
    void SetUp() override
    {
        orvtest::SuNapListDb<DbTest>::SetUp();
        // A skip in the base SetUp() returns from that function alone; without this check the
        // preparation would go on for a skipped test.
        if (IsSkipped())
            return;
        orvtest::prepareFrontDeskWindow();
        registerWindows();
    }
    void TearDown() override
    {
        // The registry is not part of the fixture object, so the names would outlast the test if
        // they were not taken out here.
        for (const char *desk : {"frm_W_SuNapList", "Frm_M_MH", "Frm_J_Approval_Save", "Frm_J_Approval_List"})
            DeskRegistry::remove(QString::fromLatin1(desk));
        orvtest::SuNapListDb<DbTest>::TearDown();
    }
};

} // namespace

// "수납집계" of the front desk opens the payment list modally on the day's
// visits; the window closes and the front desk goes on.
TEST_P(SuNapListFromFrontDesk, OpensOnTheDaysVisits)
{
    // Visit 102 is one day earlier, so it would show up if the day's range were wrong.
    visit("100", "20050615", "09:10:00", 1, 1, 1, 1, "kim", 1);
    visit("101", "20050615", "09:20:00", 2, 1, 1, 2);
    visit("102", "20050614", "09:20:00", 2, 1, 1, 2);
    payment("100", "20050615", "09:15:00", 1);
    exec(Sql("UPDATE list SET nm_t = ?, price_s_sunapii_s = 400 WHERE chartno_t = '100'", {u("홍길동")}));
    exec(Sql("UPDATE list SET nm_t = ? WHERE chartno_t = '101'", {u("김영희")}));
    frm_W_Person_Main front;
    front.show();
    QApplication::processEvents();
    QStringList seen;
    bool modal = false;
    // Must be queued before toolClicked(), which does not return until the list closes; the modal
    // window's own event loop then runs it.
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frm_W_SuNapList *>(DeskRegistry::instance(QStringLiteral("frm_W_SuNapList")));
        if (!w)
            return;
        modal = w->isModal() && w->isVisible();
        seen = listed(w->SuNap, 2);
        orvtest::deskWindowShot(w, "payment-list.png", QSize(1400, 700));
        w->close();
    });
    front.toolClicked(u("수납집계"));
    EXPECT_TRUE(modal);
    EXPECT_EQ(seen, (QStringList{"100", "101"}));
}

ORV_DB_TEST_SUITE(SuNapListFromFrontDesk);
