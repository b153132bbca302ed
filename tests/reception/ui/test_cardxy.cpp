/*
 * Edits positions in the card grid and follows them into the shared table
 * M_DefModule::Card_Pos_Dim and its settings file. Button 1 leaves the table alone; button 0
 * checks the cells and stores them, so one bad cell keeps the whole edit out.
 */
#include "support/answers.h"
#include "support/modalbox.h"

#include "app/base/msgservice.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/helpers.h"
#include "reception/ui/slips/frm_m_cardxy.h"

#include <gtest/gtest.h>

namespace {

TEST(CardXY, OkStoresAndWritesCancelKeeps)
{
    orv::app::Msg::Scripted &msgs = orvtest::installAnswers();
    M_DefModule::Card_Pos_Dim = orv::app::kCardPosDefaults;
    {
        Frm_M_CardXY w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("진료카드 출력 설정"));
        EXPECT_EQ(w.Sp_CardXY->text(2, 3), QStringLiteral("X 좌표"));
        EXPECT_EQ(w.Sp_CardXY->text(6, 2), QStringLiteral("바코드"));
        EXPECT_EQ(w.Sp_CardXY->text(3, 4), QStringLiteral("3.7"));
        // Grid row r shows entry r - 3, x in column 3 and y in column 4: (3, 3) is
        // Card_Pos_Dim[0].x, (6, 4) is Card_Pos_Dim[3].y.
        w.Sp_CardXY->setText(3, 3, QStringLiteral("8.5"));
        w.Sp_CardXY->setText(6, 4, QStringLiteral("abc"));
        w.Cmd_CardXY_Click(1);
        EXPECT_FLOAT_EQ(M_DefModule::Card_Pos_Dim[0].x, 7.0f) << "cancel changes nothing";
        w.Cmd_CardXY_Click(0);
        ASSERT_TRUE(orvtest::boxesShown(msgs)) << "a position that is no number is refused";
        ASSERT_EQ(msgs.texts().size(), 1);
        EXPECT_TRUE(msgs.texts().at(0).startsWith(QStringLiteral("Y 좌표에는"))) << msgs.texts().at(0).toStdString();
        EXPECT_FLOAT_EQ(M_DefModule::Card_Pos_Dim[0].x, 7.0f) << "nothing stored";
        // A full-width zero counts as the number 0.
        w.Sp_CardXY->setText(6, 4, QStringLiteral("０"));
        w.Cmd_CardXY_Click(0);
    }
    EXPECT_FLOAT_EQ(M_DefModule::Card_Pos_Dim[0].x, 8.5f);
    EXPECT_FLOAT_EQ(M_DefModule::Card_Pos_Dim[3].y, 0.0f);
    // Back to the defaults first, so the 8.5 below must come from the file.
    M_DefModule::Card_Pos_Dim = orv::app::kCardPosDefaults;
    M_DefModule::Card_Setting_Read();
    EXPECT_FLOAT_EQ(M_DefModule::Card_Pos_Dim[0].x, 8.5f) << "written to the file";
    EXPECT_FLOAT_EQ(M_DefModule::Card_Pos_Dim[2].y, 7.3f);
}

} // namespace
