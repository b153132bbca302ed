#include "payments/support/deskdb.h"
#include "payments/support/deskwindow.h"

#include "app/base/publicstate.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "payments/desk/deskhooks.h"
#include "payments/ui/ledgerentrypage.h"
#include "payments/ui/passbookpage.h"
#include "payments/ui/paymentdesk.h"
#include "payments/ui/paymentswindows.h"
#include "reception/registration/frontdeskservices.h"
#include "reception/ui/frontdesk/frm_w_person_main.h"
#include "reception/ui/frontdesk/registrationtab.h"
#include "reception/ui/registrationpanelwidget.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <memory>

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

// The front desk with a patient's visit of the day, its order lines and a
// day's ledger of two lines.
class LedgerTab : public orvtest::DeskDb<DbTest>
{
protected:
    // The front desk's tables are added to those of the base, because SetUp opens the complete
    // window and not the ledger page alone.
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return orvtest::DeskDb<DbTest>::initialTables() + orvtest::frontDeskWindowTables();
    }
    void SetUp() override
    {
        orvtest::DeskDb<DbTest>::SetUp();
        if (IsSkipped())
            return;
        orvtest::prepareFrontDeskWindow();
        // A fatal assertion inside the helper leaves just the helper, so the failure has to be
        // asked for here before going on.
        if (HasFatalFailure())
            return;
        exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES ('1234567', '홍길동', '8001011234567')"));
        // The share is 15000 and 5000 is booked in price_s_sunapii_s; 15000 - 5000 = 10000, and
        // the bill's row 7 is expected to show these three figures.
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i,"
                 " price_s_hunchal_s, price_b_tot_s, price_b_cho_s, price_s_tot_s, price_s_sunapii_s, bunbohum_i)"
                 " VALUES ('1234567', '20050615', 1, 1, 1, '홍길동', '09:00:00', 9, 15000, 40000, 25000, 40000,"
                 " 5000, 1)"));
        // An earlier visit whose 3000 must turn up in a panel of the tab when the later visit is
        // loaded.
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, price_s_misu_s) VALUES"
                 " ('1234567', '20050601', 1, 1, 3000)"));
        exec(Sql("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, sw_i, code_t, nm_t, ps_i, hang_t,"
                 " mok_t, dos_s, day_s, yb_t) VALUES"
                 " ('1234567', '20050615', 1, 1, 1, 2, 'AA100', '진찰료', 0, '01', '01', 1, 1, ' '),"
                 " ('1234567', '20050615', 1, 1, 2, 3, 'M1', '약하나', 1, '02', '01', 1, 3, '3TID')"));
        exec(Sql("INSERT INTO chart_head (chartno_t, ymd_t, kwa_i, ipwe_i, jinroukwa_i, defday_t) VALUES"
                 " ('1234567', '20050615', 1, 1, 1, ' ')"));
        // Both lines have row_i 1: the numbers run separately for each sw_list_i. The next line
        // with switch 0 therefore becomes 0/2, whatever switch 1 has.
        exec(Sql("INSERT INTO jangbu (sw_list_i, ymd_t, row_i, chartno_t, timesunap_t, hangmok_t, price_ipkum_s,"
                 " price_s_sunapedii_s) VALUES (1, '20050615', 1, ' ', '08:50:00', '우표', 3000, 0),"
                 " (0, '20050615', 1, '200', '09:05:00', '김영희 진료비', 5000, 5000)"));
        // The windows must be registered before the front desk is built, and the page is fetched
        // after it has been shown.
        registerWindows();
        w = std::make_unique<frm_W_Person_Main>();
        w->show();
        QApplication::processEvents();
        page = PaymentDesk::ledger();
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override
    {
        w.reset();
        DeskRegistry::remove(QStringLiteral("frm_W_SuNapList"));
        orvtest::DeskDb<DbTest>::TearDown();
    }
    static QStringList lines(const SpreadModel &list)
    {
        QStringList out;
        for (int r = 1; r <= list.MaxRows(); ++r)
            out << list.text(r, 2) + QLatin1Char('/') + list.text(r, 4);
        return out;
    }

    std::unique_ptr<frm_W_Person_Main> w;
    // Not owned here: the page sits on a tab of the window and is gone once w is reset.
    LedgerEntryPage *page = nullptr;
};

} // namespace

// The bill view from the cash-desk list's handlers, then the ledger write
// of its button cell.
TEST_P(LedgerTab, BillViewAndLedgerWrite)
{
    // Called through the hook that other windows use, not on the page itself. The name carries an
    // addition in brackets that the panel must not show.
    orv::payments::ledgerViews().Load_Visit_Bill(QStringLiteral("1234567"), QStringLiteral("20050615"), 1, 1,
                                                 u("홍길동(보호자)"), 1);
    EXPECT_EQ(w->Tab_W_Person->currentWidget(), page);
    // A chart number of seven digits is shown with a dash before the last one; the shorter 200 in
    // a later test is shown plain.
    EXPECT_EQ(page->Panel_W_Jangbu[0]->text(), QStringLiteral("123456-7"));
    EXPECT_EQ(page->Panel_W_Jangbu[1]->text(), u("홍길동"));
    EXPECT_EQ(page->Panel_W_Jangbu[2]->text(), QStringLiteral("2005-06-15"));
    EXPECT_EQ(page->Panel_W_Jangbu[3]->text(), QStringLiteral("3000"));
    EXPECT_EQ(page->Panel_W_Jangbu[4]->text(), QStringLiteral("0"));
    EXPECT_EQ(page->DateCombo_W_DayJangBu->date(), QDate(2005, 6, 15));
    EXPECT_EQ(page->Mask_W_Time->text(), QStringLiteral("09:30:00"));
    EXPECT_EQ(w->registration->panel()->Mask_W_In[0]->text(), QStringLiteral("1234567"));
    EXPECT_EQ(w->registration->name(), u("홍길동")) << "the patient loaded";
    EXPECT_EQ(page->Combo_W_JangBu[0]->currentText().left(2), QStringLiteral("01"));
    EXPECT_EQ(page->Combo_W_JangBu[1]->currentIndex(), 1);
    EXPECT_TRUE(page->Option_W_JangBu[0]->isChecked());
    EXPECT_EQ(page->bill.text(3, 3), QStringLiteral("15000"));
    EXPECT_EQ(page->bill.text(7, 3), QStringLiteral("15000"));
    EXPECT_EQ(page->bill.text(7, 4), QStringLiteral("10000"));
    EXPECT_EQ(page->bill.text(7, 5), QStringLiteral("5000"));
    EXPECT_EQ(page->slip.text(2, 1), QStringLiteral("AA100"));
    EXPECT_EQ(page->slip.text(3, 3), QStringLiteral("0.33"));
    EXPECT_EQ(page->slip.text(1, 1), u("01.내과"));
    EXPECT_EQ(lines(page->dayList), QStringList({"0/1", "1/1"}));
    EXPECT_EQ(page->personalList.MaxRows(), 0);
    // The loaded share goes back when typed over.
    page->bill.setText(3, 3, QStringLiteral("1"));
    EXPECT_EQ(page->bill.text(3, 3), QStringLiteral("15000"));
    page->Tab_W_JangBuList->setCurrentIndex(0);
    orvtest::deskWindowShot(w.get(), "front-desk-ledger.png", {1280, 860});

    w->Timer1->stop();
    // These two cells share the column or the row of the writing cell (7,7), so a check of just
    // one coordinate would be caught here.
    page->billCellClicked(6, 7);
    page->billCellClicked(7, 5);
    EXPECT_EQ(column(Sql("SELECT row_i FROM jangbu WHERE sw_list_i = 0"), "row_i"), QStringList{"1"})
        << "other cells write nothing";
    page->billCellClicked(7, 7);
    EXPECT_TRUE(msgs->shown().isEmpty());
    EXPECT_TRUE(page->bill.checked(7, 6));
    // The new line takes the next number of switch 0. The order expected is by row number and then
    // by switch: 0/1, 1/1, 0/2.
    EXPECT_EQ(lines(page->dayList), QStringList({"0/1", "1/1", "0/2"}));
    EXPECT_EQ(lines(page->personalList), QStringList{"0/2"});
    EXPECT_EQ(page->personalList.text(1, 6), u("홍길동 진료비"));
    // The view counts rows from 0, so 2 is the third and last line.
    EXPECT_EQ(page->Sp_W_JangBuDayList->currentIndex().row(), 2) << "the last line current";
    // The date is part of the query because the patient also has the visit of 1 June, which the
    // write must not be confused with.
    const Sql visit("SELECT * FROM list WHERE ymd_t = '20050615'");
    EXPECT_EQ(one(visit, "sw_sunap_i"), QStringLiteral("1"));
    EXPECT_EQ(one(visit, "jangbu_i"), QStringLiteral("1"));
    EXPECT_EQ(one(visit, "price_s_sunapedii_s").toDouble(), 15000.0);
}

// A second call while the bill view runs (here raised by its own tab
// selection, asking for today's outpatient visit) returns at once: the
// earlier inpatient visit of the first call stays on the tab.
TEST_P(LedgerTab, SecondCallDuringTheBillViewReturnsAtOnce)
{
    // Same patient, day and department as the row from SetUp; the visits differ just in ipwe_i, so
    // loading 70000 shows that the in/out value takes part in the lookup.
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, price_s_hunchal_s) VALUES"
             " ('1234567', '20050601', 1, 3, 70000)"));
    // QTabWidget emits currentChanged only on a real change, so another tab has to be in front
    // before the load selects the ledger tab.
    w->Tab_W_Person->setCurrentIndex(0);
    int raised = 0;
    // The slot runs inside the first call, while that call is selecting the tab, which is how the
    // second call gets in between.
    QObject::connect(w->Tab_W_Person, &QTabWidget::currentChanged, page, [this, &raised] {
        ++raised;
        page->Load_Visit_Bill(QStringLiteral("1234567"), QStringLiteral("20050615"), 1, 1, u("홍길동"), 1);
    });
    page->Load_Visit_Bill(QStringLiteral("1234567"), QStringLiteral("20050601"), 1, 3, u("홍길동"), 0);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(w->Tab_W_Person->currentWidget(), page);
    // The flag must be down again after the first call, or later loads would be turned away as
    // well.
    EXPECT_FALSE(page->Bill_Loading_B);
    EXPECT_EQ(page->Panel_W_Jangbu[2]->text(), QStringLiteral("2005-06-01"));
    EXPECT_EQ(page->DateCombo_W_DayJangBu->date(), QDate(2005, 6, 1));
    EXPECT_TRUE(page->Option_W_JangBu[1]->isChecked()) << "in/out 3 shown as inpatient";
    EXPECT_EQ(page->bill.text(3, 3), QStringLiteral("70000"));
    EXPECT_EQ(page->bill.text(7, 3), QStringLiteral("70000"));
}

// Selecting the tab asks for today's visit of the registration panel only
// when its patient is not the one on the tab (a dashed number is the same).
TEST_P(LedgerTab, TabSelectionLoadsAnotherPatientOnly)
{
    page->Load_Visit_Bill(QStringLiteral("1234567"), QStringLiteral("20050615"), 1, 1, u("홍길동"), 1);
    // The typed 2000 serves as a marker: a reload from the database would wipe it out.
    page->bill.setText(3, 4, QStringLiteral("2000"));
    w->Tab_W_Person->setCurrentIndex(0);
    w->Tab_W_Person->setCurrentIndex(2);
    EXPECT_EQ(page->bill.text(3, 4), QStringLiteral("2000")) << "the bill on the tab kept";
    exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES ('200', '김영희', '9001012234567')"));
    // Today's visit in the registration panel's department.
    const short kwa = short(w->registration->panel()->Combo_W_In[4]->currentText().left(2).toShort());
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, price_s_hunchal_s) VALUES"
             " ('200', '20050615', ?, 1, 4000)",
             {kwa}));
    w->Tab_W_Person->setCurrentIndex(0);
    // Just the number in the panel is changed; selecting the tab has to notice that it differs
    // from the patient shown and load the new visit.
    w->registration->panel()->Mask_W_In[0]->setText(QStringLiteral("200"));
    w->Tab_W_Person->setCurrentIndex(2);
    EXPECT_EQ(page->Panel_W_Jangbu[0]->text(), QStringLiteral("200"));
    EXPECT_EQ(page->bill.text(3, 3), QStringLiteral("4000"));
}

// A failed write shows the database's text and still refreshes the lists.
TEST_P(LedgerTab, FailedWriteShowsTheErrorAndRefreshes)
{
    page->Load_Visit_Bill(QStringLiteral("1234567"), QStringLiteral("20050615"), 1, 1, u("홍길동"), 1);
    // PostgreSQL needs a separate function for the trigger, while the other branch raises the
    // error in the trigger body. Both refuse just the update that sets jangbu_i to 1, so the
    // failure strikes at the marking of the visit.
    if (isPostgres()) {
        exec(Sql("CREATE FUNCTION refuse_entered() RETURNS trigger AS $$ BEGIN"
                 " RAISE EXCEPTION 'entered refused'; END; $$ LANGUAGE plpgsql"));
        exec(Sql("CREATE TRIGGER refuse_entered BEFORE UPDATE ON list FOR EACH ROW"
                 " WHEN (NEW.jangbu_i = 1) EXECUTE FUNCTION refuse_entered()"));
    } else {
        exec(Sql("CREATE TRIGGER refuse_entered BEFORE UPDATE ON list"
                 " WHEN NEW.jangbu_i = 1 BEGIN SELECT RAISE(ABORT, 'entered refused'); END"));
    }
    // Written past the page, so its appearance in the list proves the reload. That 0/2 is missing
    // there shows that the refused write left no ledger line behind.
    exec(Sql("INSERT INTO jangbu (sw_list_i, ymd_t, row_i, chartno_t, timesunap_t) VALUES"
             " (1, '20050615', 2, ' ', '09:20:00')"));
    page->billCellClicked(7, 7);
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_TRUE(msgs->shown().at(0).text.contains(QStringLiteral("entered refused")));
    EXPECT_FALSE(page->bill.checked(7, 6));
    EXPECT_EQ(lines(page->dayList), QStringList({"0/1", "1/1", "1/2"})) << "refreshed, the line not listed";
}

// The receipt button: refused without the payment right (Timer1 on again);
// otherwise the payment list on its receipt page, the box ticked when a
// receipt was printed there.
TEST_P(LedgerTab, ReceiptButton)
{
    // A value no tab can have, so -1 means the payment list was not opened.
    int shownPage = -1;
    PublicDimRecord seen;
    // Handed back in Program_I: a value other than 0, here 9, stands for a printed receipt and
    // ticks the box, 0 leaves it alone.
    short printed = 9;
    // A stand-in payment list, made afresh for each opening: it notes its
    // page and the hand-over, answers Program_I and closes.
    const auto standIn = [&] {
        DeskRegistry::remove(QStringLiteral("frm_W_SuNapList"));
        DeskRegistry::add(QStringLiteral("frm_W_SuNapList"), [&] {
            auto *d = new QDialog(w.get());
            auto *pages = new QTabWidget(d);
            pages->setObjectName(QStringLiteral("Tab_M_Sunap"));
            for (const char *t : {"집계", "영수증", "장부", "통장"})
                pages->addTab(new QWidget, QString::fromUtf8(t));
            // The zero timer fires when the dialog's events are being run, after the caller has
            // chosen the page and filled Public_Dim. Noting them earlier would miss both, and
            // accept() then lets the waiting caller go on.
            QTimer::singleShot(0, d, [&, d, pages] {
                shownPage = pages->currentIndex();
                seen = Public_Dim();
                Public_Dim().Program_I = printed;
                d->accept();
            });
            return d;
        });
    };
    w->registration->panel()->Mask_W_In[0]->setText(QStringLiteral("1234567"));
    // The blanks around the name are deliberate: the hand-over must carry it trimmed.
    w->registration->panel()->Text_W_In[0]->setText(u(" 홍길동 "));
    standIn();
    Pass().Pass_Sunap_I = 0;
    // Stopped beforehand, so that an active timer after the refusal can come just from the click.
    w->Timer1->stop();
    page->billCellClicked(7, 6);
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).text, orvtest::deskRefusal().text);
    EXPECT_EQ(msgs->shown().at(0).title, u("사용자 권한 제한"));
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(shownPage, -1);

    Pass().Pass_Sunap_I = 2;
    page->billCellClicked(7, 6);
    EXPECT_EQ(shownPage, 1) << "the receipt page";
    EXPECT_EQ(seen.ChartNo_T, QStringLiteral("1234567"));
    EXPECT_EQ(seen.Nm_T, u("홍길동"));
    EXPECT_EQ(seen.Ymd_T, QStringLiteral("20050615"));
    EXPECT_TRUE(page->bill.checked(6, 6));

    // The tick from the first opening is taken away, otherwise the last check could not tell
    // whether the second opening had set it.
    page->bill.setChecked(6, 6, false);
    printed = 0;
    shownPage = -1;
    standIn();
    page->billCellClicked(7, 6);
    EXPECT_EQ(shownPage, 1);
    EXPECT_FALSE(page->bill.checked(6, 6)) << "no receipt printed";
    // Still the one message of the refusal; neither opening of the list added another.
    EXPECT_EQ(msgs->shown().size(), 1);
}

// The passbook rows through the front desk's payment panels.
TEST_P(LedgerTab, PassbookRowsThroughThePanels)
{
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, price_s_sunaphal_s,"
             " price_s_sunaphan_s, price_s_sunaphan_ch_s) VALUES ('1234567', '20050615', 1, 1, 1, 15000, 15000,"
             " 15000)"));
    // Loaded through the hook the front desk uses, which checks that the panels are connected to
    // the passbook page.
    orv::reception::paymentPanels().Load_Passbook_Rows(QStringLiteral("1234567"), QStringLiteral("20050615"));
    PassbookPage *passbook = PaymentDesk::passbook();
    // A single list_append record fills four grid rows: the total stands in the first and the
    // chart number in the fourth.
    ASSERT_EQ(passbook->rows.MaxRows(), 4);
    EXPECT_EQ(passbook->rows.text(1, 8), u("15000(15000/0)-총합"));
    EXPECT_EQ(passbook->rows.text(4, 23), QStringLiteral("1234567"));
    // The height is 13.5 points turned into pixels, with 72 points to the inch: at 96 dpi that is
    // 13.5 * 96 / 72 = 18. Index 3 is the fourth row, as the view counts from 0.
    EXPECT_EQ(passbook->Sp_W_Bank->rowHeight(3), qRound(13.5 * passbook->Sp_W_Bank->logicalDpiY() / 72.0));
}

ORV_DB_TEST_SUITE(LedgerTab);
