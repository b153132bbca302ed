#include "screening/screeningtest.h"

#include "app/ui/deskregistry.h"
#include "screening/catalogue/totlabscreen.h"
#include "screening/ui/frm_w_memoinsert.h"
#include "screening/ui/screeningwindows.h"
#include "screening/ui/templatehandover.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace orv::app;
using namespace orv::screening;
using orvtest::u;
using screeningtest::rowsOf;

namespace {

const QString kDesk = QStringLiteral("frm_W_MemoInsert");

class MemoDialog : public screeningtest::ScreeningDbTest
{
protected:
    void SetUp() override
    {
        ScreeningDbTest::SetUp();
        registerWindows();
    }
    void TearDown() override
    {
        DeskRegistry::remove(kDesk);
        ScreeningDbTest::TearDown();
    }
    // The dialog as a caller gets it from the registry, with the caller's
    // properties set (an invalid `totLab`: left unset).
    frm_W_MemoInsert *instance(const QVariant &totLab, const QString &text)
    {
        auto *d = qobject_cast<frm_W_MemoInsert *>(DeskRegistry::instance(kDesk));
        EXPECT_NE(d, nullptr);
        if (totLab.isValid())
            d->setProperty("TotLab_B", totLab);
        d->setProperty("Text_W_ReportMemo", text);
        return d;
    }
    // Opens the dialog modal by name and runs `act` on it once it shows;
    // `act` must close it. Returns TotLab_B as the dialog finished.
    bool openModal(const std::function<void(frm_W_MemoInsert &)> &act)
    {
        auto *d = qobject_cast<frm_W_MemoInsert *>(DeskRegistry::instance(kDesk));
        bool totLabAtEnd = true;
        QObject::connect(d, &QDialog::finished, d, [d, &totLabAtEnd] { totLabAtEnd = d->totLab(); });
        QTimer::singleShot(0, d, [d, act] { act(*d); });
        DeskRegistry::open(kDesk, true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return totLabAtEnd;
    }
    static void type(frm_W_MemoInsert &d, const QString &code, const QString &name)
    {
        d.Combo_W_Slip[0]->setEditText(code);
        d.Combo_W_Slip[1]->setEditText(name);
    }
};

// Save (new, overwrite, long code, empty text as one blank) and delete
// through the dialog's buttons, on the screening's templates.
TEST_P(MemoDialog, SavesAndDeletesThroughItsButtons)
{
    frm_W_MemoInsert *d = instance(true, u("간기능 저하"));
    d->show();
    EXPECT_EQ(d->findChild<QWidget *>(QStringLiteral("Panel_W_Title"))->property("text").toString(), u("[ Report Memo ]"));
    type(*d, QStringLiteral("01"), u("간"));
    QTest::mouseClick(d->Ribbon_W_Command[1], Qt::LeftButton);
    EXPECT_FALSE(d->Ribbon_W_Command[1]->isChecked());
    d->setProperty("Text_W_ReportMemo", u("새 소견"));
    type(*d, QStringLiteral("01"), u("간2"));
    QTest::mouseClick(d->Ribbon_W_Command[1], Qt::LeftButton);
    d->setProperty("Text_W_ReportMemo", QStringLiteral("  "));
    type(*d, QStringLiteral("0123456789AB"), u("긴 코드"));
    QTest::mouseClick(d->Ribbon_W_Command[1], Qt::LeftButton);
    EXPECT_EQ(rowsOf(Sql("SELECT code_t, nm_t, finding_t FROM totlab_memo ORDER BY code_t")),
              QStringList({u("01|간2|새 소견"), u("0123456789|긴 코드|")}));
    EXPECT_EQ(rowsOf(Sql("SELECT count(*) FROM xray_reportmemo")), QStringList({"0"}));
    EXPECT_TRUE(msgs->shown().isEmpty()) << "no message after a save";

    type(*d, QStringLiteral("01"), u("아무 이름"));
    QTest::mouseClick(d->Ribbon_W_Command[2], Qt::LeftButton);
    EXPECT_EQ(rowsOf(Sql("SELECT code_t FROM totlab_memo")), QStringList({"0123456789"}));
    d->close();
}

// Every way of closing: the close button, Esc, and the title bar's close
// after its question; TotLab_B is false each time and the dialog goes.
TEST_P(MemoDialog, EveryCloseSetsTheFlagBack)
{
    instance(true, u("x"));
    EXPECT_FALSE(openModal([](frm_W_MemoInsert &d) { QTest::mouseClick(d.Ribbon_W_Command[0], Qt::LeftButton); }));
    EXPECT_EQ(DeskRegistry::instance(kDesk)->property("TotLab_B").toBool(), false) << "a new instance after the close";

    instance(true, u("x"));
    EXPECT_FALSE(openModal([](frm_W_MemoInsert &d) { QTest::keyClick(&d, Qt::Key_Escape); }));

    instance(true, u("x"));
    msgs->answer(Msg::No);
    msgs->answer(Msg::Yes);
    EXPECT_FALSE(openModal([](frm_W_MemoInsert &d) {
        QTest::mouseClick(d.Ribbon_W_HeadCom[2], Qt::LeftButton);
        EXPECT_TRUE(d.isVisible()) << "No keeps it open";
        QTest::mouseClick(d.Ribbon_W_HeadCom[2], Qt::LeftButton);
    }));
    ASSERT_EQ(msgs->shown().size(), 2);
    EXPECT_EQ(msgs->shown().at(0).text, u("OrvSql2002 리포트메모를 종료합니다."));
    EXPECT_EQ(msgs->shown().at(0).title, u("작업 종료"));
    EXPECT_TRUE(msgs->shown().at(0).style & Msg::DefaultButton2);
}

// As the chart opens it: both properties on the registry's instance,
// TotLab_B false or unset, the lists of xray_reportmemo read when shown.
TEST_P(MemoDialog, OpenedByNameAsTheChartDoesWorksOnTheXrayTemplates)
{
    exec(Sql("INSERT INTO xray_reportmemo (code_t, nm_t, finding_t) VALUES ('X1', 'CXR', 'clear')"));
    exec(Sql("INSERT INTO totlab_memo (code_t, nm_t, finding_t) VALUES ('T1', 'TOT', 'tot')"));
    instance(true, u("x"));
    openModal([](frm_W_MemoInsert &d) { d.close(); });

    instance(QVariant(), u("흉부 정상"));
    QStringList listed;
    openModal([&listed](frm_W_MemoInsert &d) {
        for (int i = 0; i < d.Combo_W_Slip[0]->count(); ++i)
            listed << d.Combo_W_Slip[0]->itemText(i);
        EXPECT_EQ(d.Text_W_ReportMemo->toPlainText(), u("흉부 정상"));
        type(d, QStringLiteral("X2"), QStringLiteral("Chest"));
        QTest::mouseClick(d.Ribbon_W_Command[1], Qt::LeftButton);
        QTest::mouseClick(d.Ribbon_W_Command[0], Qt::LeftButton);
    });
    EXPECT_EQ(listed, QStringList({"X1"}));
    EXPECT_EQ(rowsOf(Sql("SELECT code_t, finding_t FROM xray_reportmemo ORDER BY code_t")),
              QStringList({"X1|clear", u("X2|흉부 정상")}));
}

// "Sample  저 장" of the desk: nothing for a blank finding; otherwise the
// dialog on the screening's templates with the finding, and the desk's
// list read again.
TEST_P(MemoDialog, DeskKeepsItsFindingAsATemplate)
{
    TotLabScreen s;
    s.Text_W_Memo = QStringLiteral("  ");
    keepFindingAsTemplate(s);
    EXPECT_EQ(DeskRegistry::instance(kDesk)->property("Text_W_ReportMemo").toString(), QString()) << "not opened";

    s.Text_W_Memo = u("종합 소견");
    auto *d = qobject_cast<frm_W_MemoInsert *>(DeskRegistry::instance(kDesk));
    QTimer::singleShot(0, d, [d] {
        EXPECT_TRUE(d->totLab());
        type(*d, QStringLiteral("S1"), u("샘플"));
        QTest::mouseClick(d->Ribbon_W_Command[1], Qt::LeftButton);
        QTest::mouseClick(d->Ribbon_W_Command[0], Qt::LeftButton);
    });
    keepFindingAsTemplate(s);
    ASSERT_EQ(s.Sp_W_ReportHead.MaxRows(), 1);
    EXPECT_EQ(s.Sp_W_ReportHead.text(1, 1), QStringLiteral("S1"));
    EXPECT_EQ(s.Text_W_ReportMemo, u("종합 소견"));
}

ORV_DB_TEST_SUITE(MemoDialog);

} // namespace
