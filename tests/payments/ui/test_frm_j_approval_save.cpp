#include "payments/ui/frm_j_approval_save.h"

#include "app/base/clockservice.h"
#include "app/base/publicstate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace orv::payments;

TEST(ApprovalDialog, InpatientBoxesAndCloseWriteBack)
{
    orv::app::Clock::setFixed(QDateTime(QDate(2005, 6, 15), QTime(9, 0)));
    Class_W_SubFunction::Public_Dim_Clear();
    Public_Dim().IpWe_I = 2;
    Public_Dim().JuMin_T = QStringLiteral("0101011234567");
    Class_W_SubFunction::Approval_dim_clear();
    Approval_Dim().MidHyunKum_S = 30000;
    Approval_Dim().OutHyunKum_S = 12000;

    Frm_J_Approval_Save dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("현금영수증 승인/취소"));
    dlg.loadHandOver();
    auto box = [&](int i) { return dlg.findChild<QLineEdit *>(QStringLiteral("txt_Approval_%1").arg(i)); };
    ASSERT_NE(box(4), nullptr);
    EXPECT_EQ(box(0)->text(), QStringLiteral("42,000"));
    EXPECT_EQ(box(1)->text(), QStringLiteral("0101011234567"));
    EXPECT_EQ(box(5)->text(), QStringLiteral("2005-06-15"));
    EXPECT_TRUE(box(4)->isEnabled());

    box(4)->setText(QStringLiteral("20000"));
    emit box(4)->editingFinished();
    EXPECT_EQ(box(0)->text(), QStringLiteral("50,000"));

    dlg.findChild<QPushButton *>(QStringLiteral("Command_Tool_2"))->click();
    EXPECT_EQ(Aprov_Success_Sw, 0);
    EXPECT_EQ(Approval_Dim().HyunKum_S, 50000.f);
    EXPECT_EQ(Approval_Dim().OutHyunKum_S, 20000.f);
    EXPECT_EQ(Approval_Dim().OutSuNap_S, 0.f);
    orv::app::Clock::reset();
}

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
