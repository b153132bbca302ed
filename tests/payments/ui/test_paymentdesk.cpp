#include "payments/support/deskdb.h"
#include "payments/support/deskwindow.h"
#include "support/modalbox.h"

#include "app/appschema.h"
#include "app/base/programsettings.h"
#include "app/base/publicstate.h"
#include "app/db/storedstamp.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "payments/desk/deskhooks.h"
#include "payments/ui/frm_m_mh.h"
#include "payments/ui/ledgerentrypage.h"
#include "payments/ui/passbookpage.h"
#include "payments/ui/paymentdesk.h"
#include "payments/ui/paymentswindows.h"
#include "reception/ui/frontdesk/frm_w_person_main.h"
#include "reception/ui/frontdesk/registrationtab.h"
#include "reception/ui/registrationpanelwidget.h"
#include "support/celltyping.h"
#include "support/verdict.h"

#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QDialog>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>
#include <utility>

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

// The passbook sheet on visit row 1 of the day, unpaid, as loading it
// leaves it; the row of its paid box.
int layPassbookSheet(frm_W_Person_Main &)
{
    PassbookPage *page = PaymentDesk::passbook();
    QScopedValueRollback<bool> filling(page->Sheet_Filling_B, true);
    page->sheet.setText(0, 0, QStringLiteral("20050615"));
    page->sheet.setText(2, 3, QStringLiteral("100"));
    page->sheet.setText(2, 6, u("외래"));
    page->sheet.setText(2, 7, u("진료과 : 1"));
    page->sheet.setText(3, 7, u("순서 : 1"));
    page->sheet.setText(3, 6, QStringLiteral("0"));
    return 3;
}

class PaymentDeskWindow : public orvtest::DeskDb<DbTest>
{
protected:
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
        if (HasFatalFailure())
            return;
        exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES ('100', '홍길동', '8001011234567')"));
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i,"
                 " price_s_sunap_s) VALUES ('100', '20050615', 1, 1, 1, '홍길동', '09:00:00', 9, 12000)"));
        registerWindows();
        ledgerViews().Load_Visit_Bill = [this](const QString &chartNo, const QString &, short, short, const QString &,
                                               short) { billsOpened << chartNo; };
    }
    void TearDown() override
    {
        w.reset();
        DeskRegistry::remove(QStringLiteral("Frm_M_MH"));
        orvtest::DeskDb<DbTest>::TearDown();
    }
    frm_W_Person_Main &open()
    {
        w = std::make_unique<frm_W_Person_Main>();
        w->show();
        QApplication::processEvents();
        return *w;
    }
    int cashDeskRow(const QString &chartNo)
    {
        const SpreadModel &g = w->lists().Sp_W_SuNap;
        for (int r = 1; r <= g.MaxRows(); ++r)
            if (g.text(r, 12).trimmed() == chartNo)
                return r;
        return 0;
    }

    std::unique_ptr<frm_W_Person_Main> w;
    QStringList billsOpened;
};

} // namespace

TEST_P(PaymentDeskWindow, TabsArePaymentsPages)
{
    open();
    ASSERT_EQ(w->Tab_W_Person->count(), 4);
    EXPECT_NE(qobject_cast<LedgerEntryPage *>(w->Tab_W_Person->widget(2)), nullptr);
    auto *passbook = qobject_cast<PassbookPage *>(w->Tab_W_Person->widget(3));
    ASSERT_NE(passbook, nullptr);
    // The sheet's two boxes are check boxes in columns that also hold labels.
    const QModelIndex paidBox = passbook->sheet.index(3 - 1, 6 - 1);
    EXPECT_EQ(passbook->sheet.data(paidBox, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_TRUE(passbook->sheet.flags(paidBox) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(passbook->sheet.data(passbook->sheet.index(4 - 1, 6 - 1), Qt::DisplayRole).toString(),
              u("환  불  금  액"));
    EXPECT_FALSE(passbook->sheet.data(passbook->sheet.index(4 - 1, 6 - 1), Qt::CheckStateRole).isValid());
    EXPECT_NE(w->findChild<QPushButton *>(QStringLiteral("Command1")), nullptr);
    EXPECT_EQ(w->findChild<QPushButton *>(QStringLiteral("Com_W_JangbuJangbu"))->text(), u("장부등록하기"));
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("Panel_W_Jangbu_3"))->toolTip(),
              u("현미수금 [더블클릭하면 미수입금처리]"));
}

// The payment box confirms with the user, warns of an older balance,
// opens the bill, and switches the refresh timer on again.
TEST_P(PaymentDeskWindow, CashDeskBoxConfirms)
{
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, price_s_misu_s) VALUES ('100', '20050601', 1, 1,"
             " 15000)"));
    open();
    const int row = cashDeskRow(QStringLiteral("100"));
    ASSERT_GT(row, 0);
    w->lists().Sp_W_SuNap.setText(row, 2, QStringLiteral("1"));
    EXPECT_EQ(one(Sql("SELECT * FROM list WHERE ymd_t = '20050615'"), "sw_sunap_i"), QStringLiteral("1"));
    EXPECT_EQ(one(Sql("SELECT * FROM list WHERE ymd_t = '20050615'"), "nm_nurse_t"), u("김수납"));
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).text, u("환자 '홍길동'가 미수금이 있습니다.(15,000원)"));
    EXPECT_EQ(billsOpened, QStringList{QStringLiteral("100")});
    EXPECT_TRUE(w->Timer1->isActive());
}

// A corrected amount of the cash-desk list is read by the rule of typed
// numbers: one it refuses is told, naming the column, stays as typed and
// stores nothing; "１２,０００" is stored as 12000.
TEST_P(PaymentDeskWindow, CashDeskCorrectionsAreStoredAsSeenOrRefused)
{
    open();
    const int row = cashDeskRow(QStringLiteral("100"));
    ASSERT_GT(row, 0);
    const Sql visit("SELECT * FROM list WHERE ymd_t = '20050615'");
    const double before = one(visit, "price_s_sunapii_s").toDouble();
    for (const char *typed : {"1e308", "-5", "12원", "0x10"}) {
        msgs->clear();
        w->lists().Sp_W_SuNap.setText(row, 5, QString::fromUtf8(typed));
        EXPECT_EQ(msgs->texts(), QStringList{u("카드수납액에는 0부터 999,999,999까지의 정수를 입력하세요.\n입력한 값: ") + u(typed)});
        EXPECT_EQ(w->lists().Sp_W_SuNap.text(row, 5), u(typed)) << "the cell stays as typed";
        EXPECT_EQ(one(visit, "price_s_sunapii_s").toDouble(), before) << typed;
    }
    msgs->clear();
    const int again = cashDeskRow(QStringLiteral("100"));
    w->lists().Sp_W_SuNap.setText(again, 5, u("１２,０００"));
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(one(visit, "price_s_sunapii_s").toDouble(), 12000.0);
}

// The cash-desk list was read; the doctor's chart of 홍길동's visit was then
// deleted on another workstation. The payment box writes nothing, says
// once that the list changed, opens no bill and lists again, without him.
TEST_P(PaymentDeskWindow, CashDeskBoxOnAVisitDeletedElsewhere)
{
    open();
    const int row = cashDeskRow(QStringLiteral("100"));
    ASSERT_GT(row, 0);
    orvtest::execElsewhere(db, {Sql("DELETE FROM list WHERE chartno_t = '100'")});

    w->lists().Sp_W_SuNap.setText(row, 2, QStringLiteral("1"));

    EXPECT_EQ(msgs->texts(), QStringList{linesChangedElsewhere(u("수납 내역이")).text});
    EXPECT_TRUE(billsOpened.isEmpty());
    EXPECT_EQ(cashDeskRow(QStringLiteral("100")), 0) << "listed again";
    EXPECT_TRUE(w->Timer1->isActive());
}

TEST_P(PaymentDeskWindow, RefusedBoxGoesBack)
{
    open();
    Pass().Pass_Jubsu_I = 1;
    const int row = cashDeskRow(QStringLiteral("100"));
    ASSERT_GT(row, 0);
    w->lists().Sp_W_SuNap.setText(row, 2, QStringLiteral("1"));
    EXPECT_EQ(w->lists().Sp_W_SuNap.text(row, 2), QStringLiteral("0"));
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).text, orvtest::deskRefusal().text);
    EXPECT_EQ(one(Sql("SELECT * FROM list WHERE ymd_t = '20050615'"), "sw_sunap_i"), QStringLiteral("0"));
}

TEST_P(PaymentDeskWindow, NothingHandledDuringAGuardedFill)
{
    open();
    const int row = cashDeskRow(QStringLiteral("100"));
    ASSERT_GT(row, 0);
    w->lists().SuNap_Loading_B = true;
    w->lists().Sp_W_SuNap.setText(row, 2, QStringLiteral("1"));
    w->lists().SuNap_Loading_B = false;
    EXPECT_EQ(one(Sql("SELECT * FROM list WHERE ymd_t = '20050615'"), "sw_sunap_i"), QStringLiteral("0"));
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// A passbook row loaded from the patient's rows recomputes and saves on
// an amount change.
TEST_P(PaymentDeskWindow, PassbookRowLoadsRecomputesAndSaves)
{
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, price_s_sunaphal_s, price_s_tot_s)"
             " VALUES ('100', '20050615', 1, 1, 1, 12000, 30000)"));
    open();
    auto *page = PaymentDesk::passbook();
    ASSERT_NE(page, nullptr);
    SpreadModel &rows = page->rows;
    rows.setMaxRows(4);
    const QStringList cells = {"0", "0", "1", "1", "1", "30000", "12000", "12000(12000/0)-", "0",
                               "0(0/0)-", "0(0/0)-", "", "", "0", "", "", "", "", "", "", "메모", "20050615",
                               "100", "홍길동", "", "", "", "", "", "0"};
    for (int c = 0; c < cells.size(); ++c)
        rows.setText(4, c + 1, cells.at(c));
    page->loadBankRow(4);
    EXPECT_EQ(page->sheet.text(2, 3), QStringLiteral("100"));
    EXPECT_EQ(page->sheet.text(3, 3), QStringLiteral("12,000"));
    EXPECT_EQ(page->sheet.text(6, 8), u("김수납")) << "the user when the row has no collector";
    EXPECT_EQ(page->Text_W_Bank->text(), u("메모"));
    EXPECT_TRUE(msgs->shown().isEmpty());

    page->sheet.setText(3, 5, QStringLiteral("2000")); // outstanding (5, 3)
    EXPECT_EQ(page->sheet.text(4, 3), QStringLiteral("10,000"));
    const Sql stored("SELECT * FROM list_append WHERE no_i = 1");
    EXPECT_EQ(one(stored, "price_s_misu_s").toDouble(), 2000.0);
    EXPECT_EQ(one(stored, "price_s_sunaphan_s").toDouble(), 10000.0);
    EXPECT_EQ(one(stored, "price_s_tot_s").toDouble(), 30000.0);
    EXPECT_EQ(column(Sql("SELECT no_i FROM list_append"), "no_i").size(), 1);
    w->Tab_W_Person->setCurrentWidget(page);
    orvtest::deskWindowShot(w.get(), "reception-passbook.png");

    // An amount the rule of typed numbers refuses is told and stores nothing.
    for (const char *typed : {"1e999", "nan", "-5"}) {
        SCOPED_TRACE(typed);
        msgs->clear();
        page->sheet.setText(4, 8, QString::fromLatin1(typed)); // discount (8, 4)
        ASSERT_EQ(msgs->texts().size(), 1);
        EXPECT_TRUE(msgs->texts().at(0).startsWith(u("D C에는"))) << msgs->texts().at(0).toStdString();
        EXPECT_EQ(page->sheet.text(4, 3), QStringLiteral("10,000")) << "nothing recomputed";
        EXPECT_EQ(one(stored, "price_s_dc_sunap_s").toDouble(), 0.0) << "nothing stored";
    }
}

TEST_P(PaymentDeskWindow, NewPassbookRowNeedsAPatient)
{
    open();
    PaymentDesk::passbook()->newRow();
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).text, u("신상을 먼저 찾아야 합니다."));
}

TEST_P(PaymentDeskWindow, LedgerKeysAndRefusedStrikeGoesBack)
{
    open();
    LedgerEntryPage *page = PaymentDesk::ledger();
    ASSERT_NE(page, nullptr);
    w->Tab_W_Person->setCurrentIndex(2);
    page->Text_W_JangBu[0]->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(page->Text_W_JangBu[0], &enter);
    EXPECT_EQ(QApplication::focusWidget(), page->Text_W_JangBu[1]);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(page->Text_W_JangBu[1], &up);
    EXPECT_EQ(QApplication::focusWidget(), page->Text_W_JangBu[0]);

    exec(Sql("INSERT INTO jangbu (sw_list_i, ymd_t, row_i, timesunap_t) VALUES (1, '20050615', 1, '09:00:00')"));
    page->JangBu_Loading_B = true;
    page->dayList.setMaxRows(1);
    page->dayList.setText(1, 1, QStringLiteral("0"));
    page->dayList.setText(1, 2, QStringLiteral("1"));
    page->dayList.setText(1, 3, QStringLiteral("20050615"));
    page->dayList.setText(1, 4, QStringLiteral("1"));
    page->JangBu_Loading_B = false;
    Pass().Pass_Jubsu_I = 1;
    page->dayList.setText(1, 1, QStringLiteral("1"));
    EXPECT_EQ(page->dayList.text(1, 1), QStringLiteral("0"));
    EXPECT_EQ(one(Sql("SELECT delete_i FROM jangbu"), "delete_i"), QStringLiteral("0"));
    Pass().Pass_Jubsu_I = 2;
    page->dayList.setText(1, 1, QStringLiteral("1"));
    EXPECT_EQ(one(Sql("SELECT delete_i FROM jangbu"), "delete_i"), QStringLiteral("1"));
}

// The refund window on the front desk's patient: candidates, the
// computation and the save handed back.
TEST_P(PaymentDeskWindow, RefundWindowComputesSavesAndHandsBack)
{
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i, price_s_sunap_s, price_b_tot_s,"
             " age_t) VALUES ('100', '20050601', 1, 1, 0, 20000, 12000, '40.01')"));
    open();
    w->registration->panel()->Mask_W_In[0]->setText(QStringLiteral("100"));
    w->registration->panel()->Text_W_In[0]->setText(u("홍길동"));
    Frm_M_MH mh;
    EXPECT_EQ(mh.ChartNo, QStringLiteral("100"));
    EXPECT_EQ(mh.PnlHeader[2]->text(), QStringLiteral("2005-06-15"));
    EXPECT_EQ(mh.DateHwanbul[0]->date(), QDate(2005, 5, 15));
    ASSERT_EQ(mh.list.MaxRows(), 2) << "today's visit and the one of June 1st";
    EXPECT_EQ(mh.list.text(2, 2), QStringLiteral("20050601"));
    mh.zxAt = [](const QString &) {
        ZxTable zx{};
        zx[46].PriceJe_S = 30;
        zx[53].PriceJe_S = 15000;
        zx[44].PriceJe_S = 3000;
        return zx;
    };
    mh.hwanbul.setText(1, 1, u("1.보험외래"));
    mh.list.setText(2, 1, QStringLiteral("1"));
    EXPECT_EQ(mh.hwanbul.value(1, 4), 17000.0);
    EXPECT_EQ(mh.list.value(2, 6), 3000.0) << "the fixed share below the threshold";
    orvtest::deskWindowShot(&mh, "refund-window.png");

    // Amounts the rule of typed numbers refuses are told and save nothing.
    msgs->clear();
    mh.misu.setText(1, 1, QStringLiteral("1e999"));
    mh.OutstandingSave();
    ASSERT_TRUE(orvtest::boxesShown(*msgs, 1));
    mh.hwanbul.setText(1, 4, QStringLiteral("nan"));
    mh.RefundSave();
    ASSERT_TRUE(orvtest::boxesShown(*msgs, 2));
    ASSERT_EQ(msgs->texts().size(), 2) << msgs->texts().join(u'|').toStdString();
    EXPECT_TRUE(msgs->texts().at(0).startsWith(u("미수금에는"))) << msgs->texts().at(0).toStdString();
    EXPECT_TRUE(msgs->texts().at(1).startsWith(u("환불금액에는"))) << msgs->texts().at(1).toStdString();
    EXPECT_EQ(one(Sql("SELECT bunbohum_i FROM list WHERE ymd_t = '20050601'"), "bunbohum_i"), QStringLiteral("0"));
    mh.misu.setText(1, 1, QString());
    mh.hwanbul.setValue(1, 4, 17000);
    mh.RefundSave();
    ASSERT_FALSE(msgs->shown().isEmpty());
    EXPECT_EQ(msgs->shown().last().text, u("환불처리 완료"));
    EXPECT_EQ(Public_Dim().JuMin_T, QStringLiteral("17000"));
    EXPECT_EQ(Public_Dim().Program_I, 1);
    EXPECT_EQ(one(Sql("SELECT bunbohum_i FROM list WHERE ymd_t = '20050601'"), "bunbohum_i"), QStringLiteral("1"));
}

// A refund typed by hand is handed back to the desk that opened the window
// as it was stored, in plain digits that the opener reads.
TEST_P(PaymentDeskWindow, TypedRefundIsHandedBackAsStored)
{
    open();
    w->registration->panel()->Mask_W_In[0]->setText(QStringLiteral("100"));
    w->registration->panel()->Text_W_In[0]->setText(u("홍길동"));
    const Sql today("SELECT * FROM list WHERE ymd_t = '20050615'");
    for (const char *typed : {"１６,５００", "16,500", "16500"}) {
        SCOPED_TRACE(typed);
        Public_Dim().JuMin_T.clear();
        Frm_M_MH mh;
        mh.show();
        mh.hwanbul.setText(1, 1, u("1.보험외래"));
        orvtest::typeIntoCell(mh.SpHwanbul, 1, 4, u(typed));
        QTest::mouseClick(mh.CmdMH[3], Qt::LeftButton);
        ASSERT_FALSE(msgs->shown().isEmpty());
        EXPECT_EQ(msgs->shown().last().text, u("환불처리 완료"));
        EXPECT_EQ(one(today, "price_s_hanbul_s").toDouble(), 16500.0);
        EXPECT_EQ(Public_Dim().JuMin_T, QStringLiteral("16500"));
    }
}

// A change in the day's payment list stores the computed amounts, shows
// them, and switches the refresh timer on again.
TEST_P(PaymentDeskWindow, DayListChangeStoresAndResumesTheTimer)
{
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, price_s_sunaphal_s) VALUES"
             " ('100', '20050615', 1, 1, 1, 12000)"));
    open();
    SpreadModel &g = w->lists().Sp_W_SuNapBank;
    w->lists().SuNap_Loading_B = true;
    g.setMaxRows(1);
    g.setText(1, 4, QStringLiteral("12000"));
    g.setText(1, 8, QStringLiteral("1"));
    g.setText(1, 9, QStringLiteral("1"));
    g.setText(1, 12, QStringLiteral("2000"));
    g.setText(1, 24, QStringLiteral("100"));
    g.setText(1, 25, QStringLiteral("20050615"));
    g.setText(1, 38, QStringLiteral("1"));
    w->lists().SuNap_Loading_B = false;
    w->Timer1->stop();
    g.setText(1, 11, QStringLiteral("3000"));
    EXPECT_EQ(g.text(1, 10), QStringLiteral("5000")) << "paid 0 becomes the cash and card amounts added";
    const Sql row("SELECT * FROM list_append WHERE no_i = 1");
    EXPECT_EQ(one(row, "price_s_sunaphan_s").toDouble(), 5000.0);
    EXPECT_EQ(one(row, "price_s_sunaphan_cd_s").toDouble(), 3000.0);
    EXPECT_TRUE(w->Timer1->isActive());

    // A card amount the rule of typed numbers refuses is told, stays as
    // typed and stores nothing.
    g.setText(1, 11, QStringLiteral("1e999"));
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().at(0).startsWith(u("카드수납금액에는"))) << msgs->texts().at(0).toStdString();
    EXPECT_EQ(g.text(1, 11), QStringLiteral("1e999"));
    EXPECT_EQ(one(row, "price_s_sunaphan_cd_s").toDouble(), 3000.0);
    g.setText(1, 11, QStringLiteral("１,０００"));
    EXPECT_EQ(one(row, "price_s_sunaphan_cd_s").toDouble(), 1000.0) << "full-width digits read as digits";
}

// A screening line's correction opens the screening desk on the patient and
// date instead of storing anything.
TEST_P(PaymentDeskWindow, ScreeningLineOpensTheScreeningDesk)
{
    exec(Sql("UPDATE list SET ipwe_i = 25 WHERE chartno_t = '100'"));
    PublicDimRecord seen;
    int opened = 0;
    DeskRegistry::add(QStringLiteral("frm_W_TotLab"), [&seen, &opened] {
        ++opened;
        seen = Public_Dim();
        auto *d = new QDialog;
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
    open();
    SpreadModel &g = w->lists().Sp_W_SuNap;
    const int row = cashDeskRow(QStringLiteral("100"));
    ASSERT_GT(row, 0);
    ASSERT_EQ(g.text(row, 0), u("종검"));
    g.setText(row, 5, QStringLiteral("7000"));
    DeskRegistry::remove(QStringLiteral("frm_W_TotLab"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(seen.ChartNo_T, QStringLiteral("100"));
    EXPECT_EQ(seen.Ymd_T, QStringLiteral("20050615"));
    EXPECT_EQ(one(Sql("SELECT price_s_sunapii_s FROM list"), "price_s_sunapii_s").toDouble(), 0.0);
}

TEST_P(PaymentDeskWindow, RefusedSheetBoxGoesBack)
{
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i) VALUES ('100', '20050615', 1, 1, 1)"));
    open();
    PassbookPage *page = PaymentDesk::passbook();
    layPassbookSheet(*w);
    Pass().Pass_Jubsu_I = 1;
    page->sheet.setText(3, 6, QStringLiteral("1"));
    EXPECT_EQ(page->sheet.text(3, 6), QStringLiteral("0"));
    EXPECT_EQ(one(Sql("SELECT sw_sunap_i FROM list_append"), "sw_sunap_i"), QStringLiteral("0"));
    ASSERT_EQ(msgs->shown().size(), 1);
    Pass().Pass_Jubsu_I = 2;
    page->sheet.setText(7, 8, QStringLiteral("1"));
    EXPECT_EQ(one(Sql("SELECT delete_i FROM list_append"), "delete_i"), QStringLiteral("1"));
}

TEST_P(PaymentDeskWindow, HeadingsSortAndTheCardButtonMovesTheCursor)
{
    exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES ('200', '김영희', '9001012234567')"));
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i)"
             " VALUES ('200', '20050615', 1, 1, 1, '김영희', '09:10:00', 9)"));
    open();
    SpreadModel &g = w->lists().Sp_W_SuNap;
    ASSERT_EQ(g.MaxRows(), 2);
    PaymentDesk::cashDeskHeaderClicked(12, true);
    EXPECT_EQ(g.text(1, 12).trimmed(), QStringLiteral("200")) << "descending by chart number";
    PaymentDesk::cashDeskHeaderClicked(12, false);
    EXPECT_EQ(g.text(1, 12).trimmed(), QStringLiteral("100"));
    w->Sp_W_SuNap->setCurrentIndex(g.index(0, 0));
    PaymentDesk::cdClicked();
    EXPECT_EQ(w->Sp_W_SuNap->currentIndex().column() + 1, 15) << "to the card columns";
    PaymentDesk::cdClicked();
    EXPECT_EQ(w->Sp_W_SuNap->currentIndex().column() + 1, 1) << "back to the start";
}

// The ledger tab asks for the patient's bill of today; the passbook tab
// loads the patient's first row.
TEST_P(PaymentDeskWindow, TabSwitchesLoadTheBillAndThePassbookRow)
{
    open();
    w->registration->panel()->Mask_W_In[0]->setText(QStringLiteral("100"));
    w->Tab_W_Person->setCurrentIndex(2);
    EXPECT_EQ(billsOpened, QStringList{QStringLiteral("100")});
    PassbookPage *page = PaymentDesk::passbook();
    page->rows.setMaxRows(4);
    page->rows.setText(4, 22, QStringLiteral("20050615"));
    page->rows.setText(4, 23, QStringLiteral("100"));
    page->rows.setText(4, 5, QStringLiteral("2"));
    w->Tab_W_Person->setCurrentIndex(3);
    EXPECT_EQ(page->sheet.text(2, 3), QStringLiteral("100"));
    EXPECT_EQ(page->sheet.text(3, 7), u("순서 : 2"));
    EXPECT_TRUE(page->sheetStored);
}

ORV_DB_TEST_SUITE(PaymentDeskWindow);

namespace {

struct PassbookAmountEnd {
    const char *name;
    Qt::Key key;
    int column; // where the cursor is left
};

const PassbookAmountEnd kPassbookAmountEnds[] = {
    {"enter", Qt::Key_Return, 4},
    {"tab", Qt::Key_Tab, 5},
};

// The front desk's window on the payment tables, for a table of cases.
template <typename Case>
class FrontDeskCases : public orvtest::DeskDb<DbCaseTest<Case>>
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return orvtest::DeskDb<DbCaseTest<Case>>::initialTables() + orvtest::frontDeskWindowTables();
    }
    void TearDown() override
    {
        w.reset();
        orvtest::DeskDb<DbCaseTest<Case>>::TearDown();
    }
    std::unique_ptr<frm_W_Person_Main> w;
};

using PassbookAmountRefused = FrontDeskCases<PassbookAmountEnd>;

} // namespace

// An amount typed into the passbook sheet saves the sheet from the cell's
// commit; a save the user's right refuses is told in one real box while
// the commit runs: the edit ends once, the cursor moves as the key asks,
// nothing is stored and Qt finds no editor out of place.
TEST_P(PassbookAmountRefused, OneBoxTheEditEndsOnceNothingStored)
{
    orvtest::prepareFrontDeskWindow();
    ASSERT_FALSE(HasFatalFailure());
    orvtest::ModalBox &boxes = orvtest::installModalBox();
    msgs = &boxes;
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i) VALUES ('100', '20050615', 1, 1, 1)"));
    registerWindows();
    w = std::make_unique<frm_W_Person_Main>();
    w->show();
    w->Tab_W_Person->setCurrentIndex(3);
    PassbookPage *page = PaymentDesk::passbook();
    {
        QScopedValueRollback<bool> filling(page->Sheet_Filling_B, true);
        page->sheet.setText(0, 0, QStringLiteral("20050615"));
        page->sheet.setText(2, 3, QStringLiteral("100"));
        page->sheet.setText(3, 7, u("순서 : 1"));
        page->sheet.setText(3, 3, QStringLiteral("12000"));
        page->sheetStored = true;
    }
    Pass().Pass_Jubsu_I = 1;
    SpreadView *view = page->Sp_W_SuNapB;
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    view->setFocus();
    view->setCurrentIndex(page->sheet.index(2, 4));
    QTest::keyClick(view, Qt::Key_F2);
    const QPointer<QWidget> editor = view->indexWidget(view->currentIndex());
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("1000"));
    orvtest::QtWarnings warnings;

    QTest::keyClick(editor, row().key);

    ASSERT_TRUE(orvtest::boxesShown(boxes));
    EXPECT_EQ(boxes.shown().size(), 1) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !editor; })) << "the editor is gone";
    EXPECT_FALSE(view->editing());
    EXPECT_EQ(view->currentIndex(), page->sheet.index(2, row().column));
    EXPECT_EQ(QApplication::focusWidget(), view);
    EXPECT_TRUE(warnings.seen().isEmpty()) << warnings.seen().join(u'|').toStdString();
    EXPECT_EQ(one(Sql("SELECT price_s_misu_s FROM list_append"), "price_s_misu_s").toDouble(), 0.0);
}

ORV_DB_CASE_TEST_SUITE(PassbookAmountRefused, kPassbookAmountEnds);

namespace {

// A box of the front desk's payment tabs that stores its state at its
// click: the row it stands for, stored before the window opens; the list's
// row as the desk read it (laid out by hand where the window reads it only
// on a command), its number; the box's column; another workstation's save
// holding the row; the state stored.
struct HeldBoxCase {
    const char *name;
    const char *stored;
    SpreadModel &(*grid)(frm_W_Person_Main &w);
    int (*lay)(frm_W_Person_Main &w);
    int col;
    const char *lock;
    const char *state;
};

int cashDeskListRow(frm_W_Person_Main &w)
{
    const SpreadModel &g = w.lists().Sp_W_SuNap;
    for (int r = 1; r <= g.MaxRows(); ++r)
        if (g.text(r, 12).trimmed() == QLatin1String("100"))
            return r;
    return 0;
}

int layDayListRow(frm_W_Person_Main &w)
{
    QScopedValueRollback<bool> loading(w.lists().SuNap_Loading_B, true);
    SpreadModel &g = w.lists().Sp_W_SuNapBank;
    g.setMaxRows(1);
    for (const auto &[col, text] : {std::pair{3, "0"}, {8, "1"}, {9, "1"}, {24, "100"}, {25, "20050615"}, {38, "1"}})
        g.setText(1, col, QString::fromLatin1(text));
    return 1;
}

constexpr auto kDayRow = "INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i) VALUES ('100', '20050615', 1, 1, 1)";
constexpr auto kHoldDayRow = "SELECT no_i FROM list_append WHERE chartno_t = '100' FOR UPDATE";

const HeldBoxCase kHeldBoxes[] = {
    {"cash_desk_list_paid", nullptr, [](frm_W_Person_Main &w) -> SpreadModel & { return w.lists().Sp_W_SuNap; },
     cashDeskListRow, 2, "SELECT sw_sunap_i FROM list WHERE chartno_t = '100' FOR UPDATE",
     "SELECT sw_sunap_i FROM list WHERE chartno_t = '100'"},
    {"day_list_paid", kDayRow, [](frm_W_Person_Main &w) -> SpreadModel & { return w.lists().Sp_W_SuNapBank; },
     layDayListRow, 3, kHoldDayRow, "SELECT sw_sunap_i FROM list_append"},
    {"passbook_paid", kDayRow, [](frm_W_Person_Main &) -> SpreadModel & { return PaymentDesk::passbook()->sheet; },
     layPassbookSheet, 6, kHoldDayRow, "SELECT sw_sunap_i FROM list_append"},
};

using FrontDeskBoxHeld = FrontDeskCases<HeldBoxCase>;

} // namespace

// Another workstation's save holds the row a box of the payment tabs
// stands for while the clerk ticks it: one box says the record is in use,
// nothing is stored, and the box shows the row as stored, unticked, while
// the box is up and after it. Once that save committed, the next tick
// stores what it shows.
TEST_P(FrontDeskBoxHeld, ShowsWhatIsStoredAndTheNextTickStoresIt)
{
    if (!isPostgres())
        GTEST_SKIP() << "another workstation's save holds rows on the server";
    orvtest::prepareFrontDeskWindow();
    ASSERT_FALSE(HasFatalFailure());
    exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES ('100', '홍길동', '8001011234567')"));
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i,"
             " price_s_sunap_s) VALUES ('100', '20050615', 1, 1, 1, '홍길동', '09:00:00', 9, 12000)"));
    if (row().stored)
        exec(Sql(row().stored));
    ProgramSettings::setValue(QStringLiteral("database/answer_timeout"), 2);
    AdoEngine().Db.Disconnect();
    AdoConnection::closeIdle();
    orvtest::ModalBox &boxes = orvtest::installModalBox();
    msgs = &boxes;
    registerWindows();
    w = std::make_unique<frm_W_Person_Main>();
    w->show();
    QApplication::processEvents();
    const int r = row().lay(*w);
    ASSERT_GT(r, 0);
    SpreadModel &g = row().grid(*w);
    const int col = row().col;
    ASSERT_FALSE(g.checked(r, col));
    const auto stored = [this] { return one(Sql(row().state), "sw_sunap_i"); };
    AdoConnection holder;
    ASSERT_TRUE(holder.Open(db) && holder.BeginTrans() && holder.Exec(Sql(row().lock)))
        << holder.Errors.join(u'|').toStdString();
    bool tickedWhileUp = true;
    boxes.whileOpen = [&] { tickedWhileUp = g.checked(r, col); };

    g.setChecked(r, col, true);

    ASSERT_TRUE(orvtest::boxesShown(boxes));
    EXPECT_EQ(boxes.texts(), QStringList{AdoConnection::inUseText()});
    EXPECT_FALSE(tickedWhileUp) << "ticked while the box said it was not stored";
    EXPECT_FALSE(g.checked(r, col));
    ASSERT_TRUE(holder.CommitTrans()) << holder.Errors.join(u'|').toStdString();
    EXPECT_EQ(stored(), QStringLiteral("0"));
    boxes.clear();
    g.setChecked(r, col, true);
    EXPECT_TRUE(g.checked(r, col));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(), QStringLiteral("1"));
}

ORV_DB_CASE_TEST_SUITE(FrontDeskBoxHeld, kHeldBoxes);
