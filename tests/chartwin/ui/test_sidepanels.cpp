#include "chartwin/ui/openedpatientfixture.h"

#include "chart/support/chartdb.h"

#include "app/db/class_w_dimpublic.h"
#include "app/ui/spreadview.h"
#include "app/session/class_w_pass.h"
#include "chartwin/ui/panels/sidepanels.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace orv::app;
using namespace orv::chartwin;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

using SidePanels = orvtest::OpenedPatientWindowTest;

} // namespace

TEST_P(SidePanels, PaymentListsMenuChecksTheRightAndOpensTheReturnedPatient)
{
    // Set only after open(), because the desk has to be registered first; the callback reads it by
    // reference when the menu runs.
    ChartWindow *current = nullptr;
    // This and the next start with values the checks reject, so the test fails if the callback
    // never runs.
    bool timerRan = true;
    QString boxWhileOpen = QStringLiteral("?");
    orvtest::ChartRecordingDesk *lists = desk(u("frm_W_SuNapList"), [&] {
        timerRan = current->Timer1->isActive();
        boxWhileOpen = current->Mask_W_In[0]->text();
        Public_Dim().ChartNo_T = QStringLiteral("100");
    });
    ChartWindow &w = open(ChartVariant::Doctor);
    current = &w;
    // Without the right, the menu stops at the box and the payment list is not opened at all.
    Pass().Pass_Sunap_I = 0;
    w.menuClicked(u("Menu_W_SuNap_L"));
    EXPECT_EQ(lists->opened, 0);
    EXPECT_EQ(msgs->texts(), QStringList{u("로그인한 'kim' 사용자는 권한이 제한되어 있습니다. 사용자등록을 확인하세요")});
    EXPECT_EQ(msgs->titles(), QStringList{u("사용자 권한 제한")});

    Pass().Pass_Sunap_I = 1;
    // A number typed but never opened as a patient. It must be gone by the time the list opens, or
    // it would look like the current patient.
    w.Mask_W_In[0]->setText(QStringLiteral("77"));
    w.menuClicked(u("Menu_W_SuNap_L"));
    EXPECT_EQ(lists->opened, 1);
    EXPECT_TRUE(lists->wasModal);
    EXPECT_EQ(boxWhileOpen, QString()) << "no patient open: the box is emptied";
    EXPECT_FALSE(timerRan);
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));

    // Now a patient is open, so the list receives chart number 100 instead of an emptied box.
    w.menuClicked(u("Menu_W_SuNap_L"));
    EXPECT_EQ(lists->seen.ChartNo_T, QStringLiteral("100"));
    EXPECT_EQ(lists->opened, 2);
}

TEST_P(SidePanels, AdmissionPanelLoadsOnOpeningAndSavesFromTheRibbon)
{
    // The number in col_i is also the grid column: this stay is shown in column 2, with the room
    // in row 11 and the start date in row 2.
    exec(Sql("INSERT INTO ip_inf (chartno_t, col_i, room_t, kwa_i, startymd_t) VALUES ('100', 2, '301', 1, '20050601')"));
    AdoEngine().Close_Db();
    orvtest::ChartRecordingDesk *ward = desk(u("frm_W_Ip_Inf"), [] { Public_Dim().ChartNo_T = QStringLiteral("100"); });
    ChartWindow &w = open(ChartVariant::Doctor);
    EXPECT_EQ(w.screen().Sp_W_IpInf.text(11, 1), u("입원실 구분1"));
    w.menuClicked(u("Menu_W_IpInf_L"));
    EXPECT_TRUE(ward->wasModal);
    EXPECT_EQ(w.Panel_W_IpWe->text(), u("입원 입력 상태"));
    orv::app::SpreadModel &g = w.screen().Sp_W_IpInf;
    EXPECT_EQ(g.text(11, 2), QStringLiteral("301"));
    EXPECT_EQ(g.text(2, 2), QStringLiteral("2005-06-01"));
    // Column 2, row 12. The save takes the column from the active cell, as the third column saved
    // further down shows.
    g.setActiveCell(2, 12);
    g.setText(12, 2, QStringLiteral("B"));
    w.Ribbon_W_Command[1]->click();
    EXPECT_EQ(msgs->texts().value(0), u("저장 완료"));
    EXPECT_EQ(orvtest::rows(Sql("SELECT room_t, bed_t FROM ip_inf")), QStringList{QStringLiteral("301|B")});

    // The room list: a right click on a line opens its patient and shows the admission panel.
    w.chartNumberFocused();
    w.SSTab_W_Chart[1]->setCurrentIndex(0);
    w.chartTabChosen(3, w.SSTab_W_Chart[3]->indexOf(w.findChild<QWidget *>(QStringLiteral("Page_Rooms"))));
    ASSERT_EQ(w.screen().Sp_W_RoomS.MaxRows(), 1);
    EXPECT_EQ(w.screen().Sp_W_RoomS.text(1, 5), u("홍길동"));
    SpreadView *rooms = w.grids.value(QStringLiteral("Sp_W_RoomS"));
    // The signal carries a position and not a row, so the point is taken from the middle of a cell
    // in the first line.
    emit rooms->customContextMenuRequested(rooms->visualRect(w.screen().Sp_W_RoomS.index(0, 10)).center());
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));
    EXPECT_EQ(w.SSTab_W_Chart[1]->currentWidget()->objectName(), QStringLiteral("Page_IpInf"));

    ChartWindow &admin = open(ChartVariant::Administration);
    EXPECT_EQ(admin.screen().Sp_W_IpInf.MaxRows(), 66);
    // Puts the patient straight into the screen state instead of opening the chart; the save needs
    // only the name and number held there.
    admin.screen().Panel_W_Inf.at(0) = u("홍길동");
    admin.screen().Mask_W_In.at(0) = QStringLiteral("100");
    admin.screen().Sp_W_IpInf.setActiveCell(3, 11);
    admin.screen().Sp_W_IpInf.setText(11, 3, QStringLiteral("302"));
    admin.Ribbon_W_Command[1]->click();
    // Saving from column 3 adds a second stay and leaves the one in column 2 with its room.
    EXPECT_EQ(orvtest::rows(Sql("SELECT col_i, room_t FROM ip_inf ORDER BY col_i")),
              (QStringList{QStringLiteral("2|301"), QStringLiteral("3|302")}));
}

TEST_P(SidePanels, InsurancePanelFillsOnTheChartNumberAndPaymentLinesOpenTheirDay)
{
    ChartWindow &admin = open(ChartVariant::Administration);
    admin.Mask_W_In[0]->setText(QStringLiteral("100"));
    // The number is set both in the input box and in the screen state before the key handler runs.
    admin.screen().Mask_W_In.at(0) = QStringLiteral("100");
    admin.Mask_W_In_KeyDown(0, 13);
    EXPECT_EQ(admin.Panel_W_Inf[0]->text(), u("홍길동"));
    EXPECT_EQ(admin.Combo_W_Tel->itemText(0), QStringLiteral("02-123"));
    EXPECT_EQ(admin.screen().Sp_W_JoHap.text(1, 2), QStringLiteral("J2"));

    ChartWindow &doctor = open(ChartVariant::Doctor);
    // Looks the page up by its object name, so the test does not depend on the order of the tabs.
    doctor.chartTabChosen(3, doctor.SSTab_W_Chart[3]->indexOf(doctor.findChild<QWidget *>(QStringLiteral("Page_SuNap"))));
    orv::app::SpreadModel &list = doctor.screen().Sp_W_SuNap;
    // Row 1 is the total and row 2 the single payment.
    ASSERT_EQ(list.MaxRows(), 2);
    EXPECT_EQ(list.text(1, 1), u(" -합  계-"));
    EXPECT_EQ(list.text(2, 8), QStringLiteral("100"));
    SpreadView *view = doctor.grids.value(QStringLiteral("Sp_W_SuNap"));
    ASSERT_NE(view, nullptr);
    // Index (1, 0) is row 2, the payment. The double click opens its patient and also moves the
    // chart to the payment's day.
    emit view->doubleClicked(list.index(1, 0));
    EXPECT_EQ(doctor.Panel_W_Inf[0]->text(), u("홍길동"));
    EXPECT_EQ(doctor.screen().DateCombo_W_Slip, QStringLiteral("20050610"));
}

ORV_DB_TEST_SUITE(SidePanels);
