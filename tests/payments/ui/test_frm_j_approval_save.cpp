/*
 * Tests the cash receipt dialog, first on its boxes alone and then with requests running against a
 * database. Data travels from the global records Public_Dim and Approval_Dim into the boxes, from
 * there to the approval client and the aprvlog table, and back into Approval_Dim when the dialog
 * closes. The records must therefore be filled before the dialog is made and shown.
 * Aprov_Success_Sw tells the outcome: -1 after a granted request, 0 otherwise. A scripted client
 * stands at the far end, sharing its answers and notes with the fixture.
 */
#include "payments/ui/frm_j_approval_save.h"

#include "payments/approval/approvalclient.h"
#include "payments/support/paymentsdb.h"
#include "support/celltyping.h"
#include "support/modalbox.h"

#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/settings/setup_rec.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

using namespace orv::payments;
using orv::app::Sql;

TEST(ApprovalDialog, InpatientBoxesAndCloseWriteBack)
{
    orv::app::Clock::setFixed(QDateTime(QDate(2005, 6, 15), QTime(9, 0)));
    // The records are global and outlive a test, so they are cleared before the values that matter
    // here are set.
    Class_W_SubFunction::Public_Dim_Clear();
    Public_Dim().IpWe_I = 2;
    Public_Dim().JuMin_T = QStringLiteral("0101011234567");
    Class_W_SubFunction::Approval_dim_clear();
    Approval_Dim().MidHyunKum_S = 30000;
    Approval_Dim().OutHyunKum_S = 12000;

    Frm_J_Approval_Save dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("현금영수증 승인/취소"));
    // This test does not depend on showing the dialog, which happens just for the picture, so the
    // hand-over is loaded by a direct call.
    dlg.loadHandOver();
    auto box = [&](int i) { return dlg.findChild<QLineEdit *>(QStringLiteral("txt_Approval_%1").arg(i)); };
    ASSERT_NE(box(4), nullptr);
    // Box 0 holds the sum of both cash amounts: 30000 + 12000 = 42,000.
    EXPECT_EQ(box(0)->text(), QStringLiteral("42,000"));
    EXPECT_EQ(box(1)->text(), QStringLiteral("0101011234567"));
    EXPECT_EQ(box(5)->text(), QStringLiteral("2005-06-15"));
    EXPECT_TRUE(box(4)->isEnabled());
    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (!dir.isEmpty()) {
        dlg.show();
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        dlg.grab().save(QDir(dir).filePath(QStringLiteral("cash-receipt-dialog.png")));
    }

    box(4)->setText(QStringLiteral("20000"));
    // QLineEdit does not emit editingFinished on setText, so the signal is raised by hand. It
    // makes the dialog add up again: 30000 + 20000 = 50,000.
    emit box(4)->editingFinished();
    EXPECT_EQ(box(0)->text(), QStringLiteral("50,000"));

    // Closing without a request leaves the switch at 0 but still writes the boxes back: the new
    // sum goes to HyunKum_S and box 4 to OutHyunKum_S.
    dlg.findChild<QPushButton *>(QStringLiteral("Command_Tool_2"))->click();
    EXPECT_EQ(Aprov_Success_Sw, 0);
    EXPECT_EQ(Approval_Dim().HyunKum_S, 50000.f);
    EXPECT_EQ(Approval_Dim().OutHyunKum_S, 20000.f);
    EXPECT_EQ(Approval_Dim().OutSuNap_S, 0.f);
    // No fixture restores the clock for this plain test, so it gives the fixed time back itself.
    orv::app::Clock::reset();
}

// With IpWe_I 1 boxes 2 to 4 are off, whereas the value 2 in the test above leaves box 4 open. An
// amount that was never set reads 0 rather than blank.
TEST(ApprovalDialog, OutpatientDisablesTheInpatientBoxes)
{
    Class_W_SubFunction::Public_Dim_Clear();
    Public_Dim().IpWe_I = 1;
    Class_W_SubFunction::Approval_dim_clear();
    Frm_J_Approval_Save dlg;
    dlg.loadHandOver();
    EXPECT_EQ(dlg.txt_Approval[0]->text(), QStringLiteral("0"));
    for (int i : {2, 3, 4})
        EXPECT_FALSE(dlg.txt_Approval[i]->isEnabled()) << i;
}

namespace {

// An approver that answers its scripted codes in turn and notes, at every
// call, what the dialog shows meanwhile.
class DialogApprover : public ApprovalClient
{
public:
    // The lists and the pointer are taken by reference. The factory makes a new approver when
    // asked, yet the script goes on where it stopped, and a test may replace the dialog without
    // setting the factory again.
    DialogApprover(QStringList &codes, QStringList &seen, Frm_J_Approval_Save *&dlg)
        : m_codes(codes), m_seen(seen), m_dlg(dlg)
    {
    }
    QString Approve(const ApprovalCall &c) override { return answer(QStringLiteral("Approve ") + c.trackData); }
    QString Cancel(const ApprovalCall &c, const QString &, const QString &) override
    {
        return answer(QStringLiteral("Cancel ") + c.trackData);
    }

private:
    // The note is written before the answer is returned, so it holds the state during the call,
    // for example "Approve 0101011234567=0000 [] disabled".
    QString answer(const QString &call)
    {
        m_seen << call + QStringLiteral(" [") + m_dlg->SSPanel2->text() + QStringLiteral("] ") +
                      (m_dlg->Command_Tool[0]->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
        QString text(300, QLatin1Char('.'));
        text.replace(215, 8, QStringLiteral("13572468"));
        // Each call uses up one code. Once the script has run out the answer is 99, so a call too
        // many is not granted by accident.
        text.replace(235, 2, m_codes.isEmpty() ? QStringLiteral("99") : m_codes.takeFirst());
        return text;
    }
    QStringList &m_codes;
    QStringList &m_seen;
    Frm_J_Approval_Save *&m_dlg;
};

class ApprovalDialogRequest : public orvtest::PaymentsDb<DbTest>
{
protected:
    void SetUp() override
    {
        orvtest::PaymentsDb<DbTest>::SetUp();
        if (IsSkipped())
            return;
        exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES (?, ?, ?)",
                 {QStringLiteral("100"), orvtest::u("홍길동"), QStringLiteral("7001011234567")}));
        orv::app::Clock::setFixed(QDateTime(QDate(2005, 6, 15), QTime(9, 0)));
        // Two attempts are allowed, which is why the tests script two codes for a request that
        // fails at first.
        Setup_Rec().User.AprEtc_RetryCnt = 2;
        // The lambda refers to the fixture's members, and dlg is still null here; it is read when
        // a request is answered, by which time the dialog exists.
        setApprovalClientFactory([this] { return std::make_unique<DialogApprover>(codes, seen, dlg); });
        Class_W_SubFunction::Public_Dim_Clear();
        Public_Dim().ChartNo_T = QStringLiteral("100");
        Public_Dim().Ymd_T = QStringLiteral("20050615");
        Public_Dim().Kwa_I = 1;
        Public_Dim().IpWe_I = 1;
        Public_Dim().JuMin_T = QStringLiteral("7001011234567");
        Class_W_SubFunction::Approval_dim_clear();
        Approval_Dim().HyunKum_S = 15000;
        Approval_Dim().YsNo_T = QStringLiteral("20050615-00001");
        // Made last, because the dialog takes its boxes from the records filled above.
        dlg = new Frm_J_Approval_Save;
        dlg->show();
    }
    void TearDown() override
    {
        // After a skipped SetUp the pointer is still null, and deleting null does nothing. The
        // dialog goes before the base takes its own state down.
        delete dlg;
        orvtest::PaymentsDb<DbTest>::TearDown();
    }

    QStringList codes;
    QStringList seen;
    // Owned by the fixture. A test that replaces the dialog deletes the old one first and leaves
    // the new one here for TearDown.
    Frm_J_Approval_Save *dlg = nullptr;
};

} // namespace

// Approve with a changed number and amount: the status line shows the failed
// attempt while the next one runs, the buttons are off meanwhile; granted,
// the dialog closes with the switch on and the boxes written back.
TEST_P(ApprovalDialogRequest, AGrantedApprovalClosesTheDialogWithTheSwitchOn)
{
    // The first attempt fails with 14 and the second is granted with 00, which uses exactly the
    // two attempts allowed.
    codes << QStringLiteral("14") << QStringLiteral("00");
    dlg->txt_Approval[1]->setText(QStringLiteral("0101011234567"));
    dlg->txt_Approval[0]->setText(QStringLiteral("12,000"));
    dlg->Command_Tool[0]->click();

    // The status is empty during the first call, as nothing has failed yet, and names attempt 1
    // during the second. The number sent is the one typed into box 1, not the one handed over.
    EXPECT_EQ(seen, (QStringList{orvtest::u("Approve 0101011234567=0000 [] disabled"),
                                 orvtest::u("Approve 0101011234567=0000 [1 번째 인증시도중...] disabled")}));
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().last().text, orvtest::u("현금영수증 승인요청이 완료하였습니다."));
    EXPECT_EQ(msgs->shown().last().title, orvtest::u("확인"));
    EXPECT_EQ(Aprov_Success_Sw, -1);
    EXPECT_EQ(Approval_Dim().Gubun_T, QStringLiteral("0200"));
    EXPECT_EQ(Approval_Dim().HyunKum_S, 12000.f);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->SSPanel2->text(), QString());

    Class_AdoEngine &e = AdoEngine();
    ASSERT_EQ(e.Open_Rs_I(Sql("SELECT juminno_t, tradeprice_i, ysprint_t, approvalno_t FROM aprvlog", {})), orv::app::QueryResult::Rows);
    // The logged row must show the values of the boxes, 12000 instead of the 15000 handed over.
    // The approval number is cut from the reply at position 215.
    EXPECT_EQ(e.Rs.Text(QStringLiteral("juminno_t")), QStringLiteral("0101011234567"));
    EXPECT_EQ(e.Rs.Num(QStringLiteral("tradeprice_i")), 12000.0);
    EXPECT_EQ(e.Rs.Text(QStringLiteral("ysprint_t")), QStringLiteral("20050615-00001"));
    EXPECT_EQ(e.Rs.Text(QStringLiteral("approvalno_t")), QStringLiteral("13572468"));
    e.Close_Rs();
}

// A refused cancellation (no approval yet) and a failed approval keep the
// dialog open with the switch off and the buttons back on.
TEST_P(ApprovalDialogRequest, ARequestNotGrantedKeepsTheDialogOpen)
{
    // With no approval in the log the cancellation is refused before the client is called, so
    // nothing is noted. Gubun_T is set all the same: 0420 for a cancellation, 0200 for an
    // approval.
    dlg->Command_Tool[1]->click();
    EXPECT_TRUE(seen.isEmpty());
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().last().text,
              orvtest::u("이 환자는 현재 날짜로 현금영수증 발행 내역이 없습니다.") + QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(Approval_Dim().Gubun_T, QStringLiteral("0420"));

    // Both attempts fail, and the message gives the code of the last one, 51, not the 14 before
    // it.
    codes << QStringLiteral("14") << QStringLiteral("51");
    dlg->Command_Tool[0]->click();
    EXPECT_EQ(seen.size(), 2);
    ASSERT_EQ(msgs->shown().size(), 2);
    EXPECT_EQ(msgs->shown().last().text, orvtest::u("현금영수증 승인요청이 실패하였습니다. ") +
                                             QStringLiteral("\r\n\r\n") + orvtest::u("[51]주민(사업자)번호 상이"));
    EXPECT_EQ(Aprov_Success_Sw, 0);
    EXPECT_EQ(Approval_Dim().Gubun_T, QStringLiteral("0200"));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->SSPanel2->text(), QString());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(dlg->Command_Tool[i]->isEnabled()) << i;
}

// The amount typed into box 0, then "승  인": what reads as a number is
// requested and logged as the number seen; inf, a number beyond any bill
// or in exponent form is told, naming the box, no request is sent and the
// dialog stays open on the box as typed.
TEST_P(ApprovalDialogRequest, TypedAmountsAreRequestedAsSeenOrRefused)
{
    // The second amount is in full-width digits and counts as 12. The refused ones cover different
    // sizes: 1e20 fits a float, 1e39 is beyond the largest float of about 3.4e38, and 1e308 fits
    // just a double.
    const struct {
        const char *typed; // UTF-8
        double logged;     // -1: refused
    } cases[] = {{"1,234", 1234}, {"１２", 12}, {"1e39", -1}, {"1e20", -1}, {"1e308", -1}, {"inf", -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        exec(Sql("DELETE FROM aprvlog"));
        seen.clear();
        msgs->clear();
        // A refused case leaves its code unused in the list. That does not disturb the next case,
        // since the codes are all 00.
        codes << QStringLiteral("00");
        // A granted case has written its own amount back, so 15000 is set again; the last check of
        // a refused case compares with it.
        Approval_Dim().HyunKum_S = 15000;
        delete dlg;
        dlg = new Frm_J_Approval_Save;
        dlg->show();
        dlg->activateWindow();
        // Keyboard focus needs an active window, and the focus checks below would mean nothing
        // without it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
        dlg->txt_Approval[0]->setFocus();
        dlg->txt_Approval[0]->selectAll();
        orvtest::typeText(dlg->txt_Approval[0], QString::fromUtf8(c.typed));
        dlg->Command_Tool[0]->click();
        QStringList logged;
        Class_AdoEngine &e = AdoEngine();
        // When no row comes back the loop is passed over and the list stays empty, which is what a
        // refused case expects.
        if (e.Open_Rs_I(Sql("SELECT tradeprice_i FROM aprvlog", {})) == orv::app::QueryResult::Rows)
            for (; !e.Rs.Eof(); e.Rs.MoveNext())
                logged << e.Rs.Text(QStringLiteral("tradeprice_i"));
        e.Close_Rs();
        if (c.logged >= 0) {
            ASSERT_EQ(logged.size(), 1);
            EXPECT_EQ(logged.at(0).toDouble(), c.logged);
            EXPECT_EQ(Approval_Dim().HyunKum_S, float(c.logged));
            continue;
        }
        EXPECT_TRUE(seen.isEmpty()) << "no request sent";
        EXPECT_TRUE(logged.isEmpty());
        ASSERT_TRUE(orvtest::boxesShown(*msgs));
        ASSERT_EQ(msgs->shown().size(), 1);
        EXPECT_TRUE(msgs->shown().at(0).text.startsWith(orvtest::u("인증금액에는"))) << msgs->texts().at(0).toStdString();
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->txt_Approval[0]->text(), QString::fromUtf8(c.typed));
        EXPECT_TRUE(orvtest::focusComesTo(dlg->txt_Approval[0]));
        // The close button reads the boxes as well, so the bad amount keeps the dialog open and
        // Approval_Dim untouched.
        dlg->Command_Tool[2]->click();
        EXPECT_TRUE(dlg->isVisible()) << "closing reads the boxes too";
        EXPECT_EQ(Approval_Dim().HyunKum_S, 15000.f) << "nothing written back";
    }
}

// A discharge cash amount the box refuses, left by Enter or by Tab: its
// refusal is told once, in a real box whose taking the focus ends the
// editing again, and the cursor comes back to the amount as typed.
TEST_P(ApprovalDialogRequest, ARefusedDischargeAmountIsToldOnce)
{
    const struct {
        const char *name;
        Qt::Key key;
    } cases[] = {{"enter", Qt::Key_Return}, {"tab", Qt::Key_Tab}};
    // A box that really opens and takes the focus replaces the recording one, because the second
    // end of editing comes from that loss of focus.
    orvtest::ModalBox &boxes = orvtest::installModalBox();
    msgs = &boxes;
    // Must be set before the dialog is made again below: the one from SetUp was opened for an
    // outpatient, with box 4 disabled.
    Public_Dim().IpWe_I = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        delete dlg;
        dlg = new Frm_J_Approval_Save;
        dlg->show();
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
        QLineEdit *amount = dlg->txt_Approval[4];
        ASSERT_TRUE(amount->isEnabled());
        amount->setFocus();
        amount->selectAll();
        orvtest::typeText(amount, QStringLiteral("inf"));

        // Return ends the editing while the field still has the focus, so the box that opens ends
        // it a second time. Tab ends it by moving the focus away. Either way one refusal may be
        // shown.
        QTest::keyClick(amount, c.key);

        ASSERT_TRUE(orvtest::boxesShown(boxes));
        EXPECT_TRUE(orvtest::focusComesTo(amount));
        EXPECT_EQ(boxes.shown().size(), 1) << boxes.texts().join(u'|').toStdString();
        EXPECT_EQ(amount->text(), QStringLiteral("inf"));
        EXPECT_TRUE(dlg->isVisible());
    }
}

ORV_DB_TEST_SUITE(ApprovalDialogRequest);
