/*
 * Opens the doctor's and the administration chart windows on a test database and checks what each
 * one shows and keeps before a patient is chosen. Setup records and workstation files are put in
 * place first, because the windows read them while loading; the checks then read the widgets
 * directly. Closing a window writes workstation files again, so one test follows the same files
 * from load through close to the other variant's close. The remaining cases cover opening from the
 * main window after a login, stepping the department, and the floating grid.
 */
#include "chartwin/ui/chartwindowfixture.h"

#include "app/grid/spreadmodel.h"
#include "app/text/cp949.h"
#include "app/ui/spreadview.h"
#include "app/ui/frm_w_orvsqlmain.h"
#include "app/ui/windowlayout.h"
#include "chartwin/shell/chartfiles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>

using namespace orv::app;
using namespace orv::chartwin;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

// The assertion returns from this helper alone: a failed write is reported, but the calling test
// goes on.
void writeFileBytes(const QString &path, const QByteArray &bytes) { ASSERT_TRUE(ChartFiles::writeFile(path, bytes)); }

// A window opens taking the screen it opens on, its frame included; its
// natural size is at least its design size (the test screen is smaller than
// the windows' design).
void expectOpeningSize(const ChartWindow &w)
{
    // The design size is kept in twips and has to be converted before it is compared with widget
    // pixels.
    const orv::chart::ChartVariantTraits &t = orv::chart::traits(w.variant);
    const QSize natural = w.naturalSize();
    EXPECT_GE(natural.width(), orv::chart::twipsToPixels(t.widthTwips));
    EXPECT_GE(natural.height(), orv::chart::twipsToPixels(t.heightTwips));
    const QRect area = WindowLayout::availableArea(&w);
    // The whole available area is passed as the wanted size, so the expected result is that area
    // less what the frame needs.
    EXPECT_EQ(w.size(), WindowLayout::openingSize(area.size(), area, WindowLayout::frameReserve(&w)));
    EXPECT_TRUE(area.contains(w.frameGeometry())) << w.objectName().toStdString();
}

using ChartWindows = orvtest::ChartWindowTest;

TEST_P(ChartWindows, BothOpenFromTheListBarAfterALogin)
{
    addUser(u("doc"), u("김의사"), u("pw1"), u("22"));
    auto main = std::make_unique<frm_W_OrvSqlMain>();
    main->Form_Load();
    // Selected after Form_Load and before the login click, which has to find the user added above.
    orvtest::useDatabase(db);
    main->Text_W_LogIn[0]->setText(u("doc"));
    main->Text_W_LogIn[1]->setText(u("pw1"));
    main->findChild<QPushButton *>(u("Ribbon_W_Command_0"))->click();
    ASSERT_TRUE(UserRec().UserLogin_B);

    main->ListBar_Click(u("전자챠트"));
    auto *doctor = qobject_cast<frm_W_Chart_Main *>(DeskRegistry::instance(u("frm_W_Chart_Main")));
    ASSERT_NE(doctor, nullptr);
    EXPECT_TRUE(doctor->isVisible());
    expectOpeningSize(*doctor);
    EXPECT_TRUE(doctor->windowTitle().startsWith(u("OrvSql User : 김의사(")));
    main->ListBar_Click(u("화면심사"));
    auto *admin = qobject_cast<frm_W_Chart_WonMoo *>(DeskRegistry::instance(u("frm_W_Chart_WonMoo")));
    ASSERT_NE(admin, nullptr);
    EXPECT_TRUE(admin->isVisible());
    expectOpeningSize(*admin);
    // A second choice of the same entry must come back to the window already registered, so the
    // pointer itself is compared.
    main->ListBar_Click(u("전자챠트"));
    EXPECT_EQ(DeskRegistry::instance(u("frm_W_Chart_Main")), doctor) << "one instance";
    msgs->clear();
}

TEST_P(ChartWindows, LoadFillsTheListsAndHeaderOfEachWindow)
{
    // The settings go in before open, since the lists are filled at load. The department index is
    // a position, not a code: 2 selects the entry "13.이비인후과".
    Setup_Rec().User.UserKwaTabIndex = 2;
    Setup_Rec().User.User_BonKwaDegi_B = true;
    Setup_Rec().User.OldSlip_SearchKiKan_I = 3;
    ChartWindow &doctor = open(ChartVariant::Doctor);
    EXPECT_EQ(doctor.Panel_W_Kwa->text(), u("13.이비인후과"));
    EXPECT_EQ(doctor.Panel_W_IpWe->text(), u("외래 입력 상태"));
    EXPECT_EQ(doctor.Combo_W_Slip[0]->count(), 3);
    EXPECT_EQ(doctor.ComBo_W_Degi[0]->currentText(), u("13.이비인후과"));
    EXPECT_EQ(doctor.ComBo_W_Degi[1]->currentText(), u("2.제2진료실"));
    EXPECT_EQ(doctor.ComBo_W_SlipOld[1]->currentText(), u("3.1년"));
    EXPECT_EQ(doctor.Combo_W_YY->currentText(), u("2005 년"));
    EXPECT_EQ(doctor.Combo_W_MM->currentText(), u("05 월"));
    EXPECT_EQ(doctor.Combo_W_AskGroup->count(), 3);
    EXPECT_EQ(doctor.Combo_W_Printer[0]->count(), 14);
    EXPECT_EQ(doctor.Mask_W_ABC[0]->text(), u("100"));
    EXPECT_EQ(doctor.Menu_W_Button_L.size(), 26);
    EXPECT_EQ(doctor.toolButtons.size(), 26);

    ChartWindow &admin = open(ChartVariant::Administration);
    EXPECT_EQ(admin.Panel_W_IpWe->text(), u("외래 [F12]"));
    // The period setting is still 3 here, yet this variant starts on entry 1; only the doctor's
    // chart followed the setting.
    EXPECT_EQ(admin.ComBo_W_SlipOld[1]->currentText(), u("1.2개월"));
    EXPECT_EQ(admin.Menu_W_Button_L.size(), 22);
    EXPECT_EQ(admin.Toolbar_W_Command, nullptr);
    EXPECT_EQ(admin.Mask_W_In[1]->text(), u("20050610"));
}

TEST_P(ChartWindows, WorkstationFilesAtLoadAndClose)
{
    // Writes flags for 22 entries, all off, although the doctor's menu has 26.
    writeFileBytes(ChartFiles::buttonFile(), ChartFiles::formatButtons(QList<bool>(22, false)).toLatin1());
    // The first two lines become the positions of printers 0 and 1, here 9 and 13.
    writeFileBytes(ChartFiles::xrayPrintFile(), "9\r\n13\r\n4\r\n");
    // The text is expected from the third line, hence the two blank ones, and is stored in code
    // page 949.
    writeFileBytes(ChartFiles::ybAddFile(), "\r\n\r\n" + Cp949::encode(u("식후")) + "\r\n");
    writeFileBytes(ChartFiles::labStdFile(), "1\r\n");
    ChartWindow &doctor = open(ChartVariant::Doctor);
    EXPECT_FALSE(doctor.Menu_W_Button_L.at(0)->isChecked());
    EXPECT_FALSE(doctor.toolButtons.at(0)->isVisible());
    EXPECT_TRUE(doctor.Menu_W_Button_L.at(22)->isChecked()) << "entries 22 to 25 keep their design state";
    EXPECT_TRUE(doctor.Menu_W_Button_L.at(25)->isChecked());
    EXPECT_EQ(doctor.Combo_W_Printer[0]->currentIndex(), 9);
    EXPECT_EQ(doctor.Combo_W_Printer[1]->currentIndex(), 13);
    EXPECT_EQ(PublicState::YbAdd_Text_T, u("식후"));
    EXPECT_TRUE(doctor.Chk_M_Chamgo->isChecked());

    // Entry 3 was off in the file, so one trigger turns it on and its tool button appears with it.
    // Entry 4 stays off for comparison in the saved file.
    doctor.Menu_W_Button_L.at(3)->trigger();
    EXPECT_TRUE(doctor.Menu_W_Button_L.at(3)->isChecked());
    EXPECT_TRUE(doctor.toolButtons.at(3)->isVisible());
    doctor.Combo_W_Printer[0]->setCurrentIndex(2);
    doctor.close();
    // Lets events queued by the close run before the files are read back.
    QApplication::processEvents();
    EXPECT_EQ(ChartFiles::readPrinterPositions(2), (QList<int>{2, 13}));
    // An entry the file does not hold comes back as nullopt, which keeps "not written" apart from
    // "off".
    const QList<std::optional<bool>> buttons = ChartFiles::readButtons(26);
    EXPECT_EQ(buttons.at(3), true);
    EXPECT_EQ(buttons.at(4), false);
    EXPECT_EQ(buttons.at(25), true) << "the doctor's chart writes all 26 entries";
    EXPECT_TRUE(QFile::exists(ChartFiles::degiGridFile()));
    EXPECT_TRUE(QFile::exists(ChartFiles::splitterFile()));

    ChartWindow &admin = open(ChartVariant::Administration);
    EXPECT_TRUE(admin.Menu_W_Button_L.at(4)->isChecked()) << "the administration chart never reads the file";
    admin.close();
    QApplication::processEvents();
    EXPECT_EQ(ChartFiles::readButtons(26).at(22), std::nullopt) << "its 22 entries replace the doctor's";
}

TEST_P(ChartWindows, DepartmentPanelStepsAndRebuildsTheRooms)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    EXPECT_EQ(w.Combo_W_Sil->count(), 3);
    // Set before the click, because the room list and the room menu are rebuilt from the setup
    // record when the department steps.
    Setup_Rec().Kwa(2).Hang.setDrName(1, u("최의사"));
    w.Panel_W_Kwa->click();
    EXPECT_EQ(w.Panel_W_Kwa->text(), u("13.이비인후과"));
    EXPECT_EQ(Setup_Rec().User.UserKwaTabIndex, 2);
    EXPECT_EQ(w.Combo_W_Sil->count(), 2);
    EXPECT_EQ(w.Menu_W_DegiSilSel_S.at(0)->text(), u("01.최의사"));
    // The first click went from department 1 to 2; two more end on 1 again, so the panel wraps
    // around after the third department.
    w.Panel_W_Kwa->click();
    w.Panel_W_Kwa->click();
    EXPECT_EQ(w.Panel_W_Kwa->text(), u("01.내과"));

    w.Combo_W_Sil->setCurrentIndex(1);
    w.Combo_W_Sil->setEditText(u("typed over"));
    EXPECT_EQ(w.Combo_W_Sil->currentText(), u("01.김의사")) << "the room cannot be typed over";

    w.Panel_W_IpWe->click();
    EXPECT_EQ(w.Panel_W_IpWe->text(), u("입원 입력 상태"));
    // The panel's text is the state itself: the inpatient caption converts to 2, the outpatient
    // one to 1.
    EXPECT_EQ(w.IpWePanel_To_IpWe_I(), 2);
}

TEST_P(ChartWindows, FloatingResultGridHidesUnderThePointer)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    SpreadView *tip = w.grids.value(u("Sp_W_ToolTip"));
    ASSERT_NE(tip, nullptr);
    tip->show();
    // A plain hover, with no button pressed or held. It is sent to the viewport, which is where a
    // scrolling view gets its mouse events.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tip->viewport(), &move);
    EXPECT_FALSE(tip->isVisible());
}

ORV_DB_TEST_SUITE(ChartWindows);

} // namespace
