/*
 * Works the screening desk as its staff do, by key, mouse, menu and timer, and checks the focus,
 * the grids, the message boxes and the rows written. The shared fixture opens the desk on a fixed
 * day with patient 200 waiting and a stored screening of patient 100 from 5 January 2006. Answers
 * to message boxes are queued before the action that asks. Where a window opens modally the call
 * blocks, so a WhenReady watcher is set up beforehand to inspect the window and close it. File
 * choosers, printers and the template dialog are replaced through their factories, and settle()
 * follows steps whose effects arrive later.
 */
#include "screening/ui/screeningdesk.h"
#include "support/celltyping.h"
#include "support/whenready.h"

#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/session/class_w_pass.h"
#include "app/session/listbar.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "app/ui/windowlayout.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"
#include "screening/desk/desklists.h"
#include "screening/desk/payments.h"
#include "screening/ui/frm_w_search_personlab.h"
#include "screening/ui/frm_w_setting_totlab.h"
#include "screening/ui/frm_w_totlab.h"
#include "screening/ui/calibrationprint.h"
#include "screening/ui/screeningwindows.h"
#include "screening/catalogue/layout.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

using namespace orv::app;
using namespace orv::screening;
using orvtest::u;
using screeningdesk::kScreeningDesk;
using screeningdesk::kToday;
using screeningdesk::ScreeningDesk;

namespace {

// The template dialog as the user leaves it: what it was handed, and how
// often it opened.
class TemplateStandIn : public QDialog
{
public:
    explicit TemplateStandIn(QStringList *handed) : m_handed(handed) {}
    // Reads both properties at the moment it is opened, so it records what the desk had set by
    // then. The entry has the form "text|true", and the test checks its two ends separately.
    int exec() override
    {
        *m_handed << property("Text_W_ReportMemo").toString() + u'|' + property("TotLab_B").toString();
        return QDialog::Accepted;
    }

private:
    // The list belongs to the test and collects one entry for each opening, so its size tells how
    // often the dialog ran.
    QStringList *m_handed;
};

TEST_P(ScreeningDesk, ListBarOpensAnEmptyDesk)
{
    frm_W_TotLab &d = open();
    EXPECT_EQ(d.windowTitle(), u("종합검진 I"));
    EXPECT_FALSE(d.isModal());
    EXPECT_EQ(d.Mask_W_In->text(), QString());
    EXPECT_EQ(d.DateCombo_W_YMD->date(), kToday);
    EXPECT_EQ(d.DateCombo_W_DegiSt->date(), kToday);
    // One leading entry and twenty packages, so the index of an entry equals its package number: 1
    // is "01.종검1" and 20 is "20.종검20".
    EXPECT_EQ(d.Combo_W_TotLab->count(), 21);
    EXPECT_EQ(d.Combo_W_TotLab->itemText(1), u("01.종검1"));
    EXPECT_EQ(d.Combo_W_TotLab->itemText(20), u("20.종검20"));
    EXPECT_EQ(d.ComBo_W_Degi->currentText(), u("1.대기"));
    ASSERT_EQ(d.Sp_W_Degi_Grid.MaxRows(), 1);
    EXPECT_EQ(d.Sp_W_Degi_Grid.text(1, kDegiChartNo), QStringLiteral("200"));
    EXPECT_EQ(d.Sp_W_Ser_Grid.MaxRows(), 0);
    EXPECT_EQ(d.Menu_Time->text(), u("오후 3:05"));
    EXPECT_TRUE(d.Timer1->isActive());
    EXPECT_EQ(d.Timer1->interval(), 30000);
    EXPECT_FALSE(d.Excel_Sw_B);
    QStringList left, right, menu;
    for (int i = 0; i < d.SSActiveTabs1->count(); ++i)
        left << d.SSActiveTabs1->tabText(i);
    for (int i = 0; i < d.SSActiveTabs2->count(); ++i)
        right << d.SSActiveTabs2->tabText(i);
    // Each entry is its text, a blank and its shortcut. An entry without a shortcut therefore ends
    // in a blank, as "검진 저장 " does, and a separator becomes "-".
    for (QAction *a : d.Menu_Manage->actions())
        menu << (a->isSeparator() ? QStringLiteral("-") : a->text() + u' ' + a->shortcut().toString());
    EXPECT_EQ(left, QStringList({u("기 초 검 사"), u("방사선/추가 검사"), u("이미지(사진)"), u("세부검사 목록"),
                                 u("종합 소견/판정"), u("출 력 양 식"), u("수 납 계 산")}));
    EXPECT_EQ(right, QStringList({u("대 기 자"), u("메 모 장"), u("검진색인"), u("검진추가")}));
    EXPECT_EQ(menu, QStringList({u("검진 저장 "), u("검진 출력 F7"), u("검진 삭제 "), u("검진 설정 F12"), u("환자 색인 F1"),
                                 u("검진 색인 F2"), QStringLiteral("-"), u("검진 종료 ")}));
    EXPECT_EQ(d.Com_W_TotLab[8]->text(), u("Sample  저 장"));
    // The design width, held to the test platform's screen, which is smaller.
    const QSize design(15345 * d.logicalDpiX() / 1440, 11520 * d.logicalDpiY() / 1440);
    EXPECT_EQ(d.width(), WindowLayout::openingSize(design, WindowLayout::availableArea(&d),
                                                   WindowLayout::frameMargins(&d)).width());
    // F12 shows the catalogue window modally.
    QString shown;
    const auto settingsWindow = [] { return qobject_cast<frm_W_Setting_TotLab *>(QApplication::activeModalWidget()); };
    // Set up before F12 is pressed, because the key click does not return while the modal window
    // is open. The second function notes the title and rejects the window, which lets the key
    // click end.
    const orvtest::WhenReady whenShown([&] { return settingsWindow() && settingsWindow()->isVisible(); },
                                       [&] {
                                           if (frm_W_Setting_TotLab *w = settingsWindow()) {
                                               shown = w->windowTitle();
                                               w->reject();
                                           }
                                       });
    QTest::keyClick(&d, Qt::Key_F12);
    EXPECT_FALSE(whenShown.timedOut());
    EXPECT_EQ(shown, u("종합검진 설정"));
    // The modal window took the activation with it, and F2 needs the desk active again.
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // F2 is the index command; a second open of the list bar keeps the one desk.
    QTest::keyClick(&d, Qt::Key_F2);
    // Tab 2 on the right is the index tab, "검진색인".
    EXPECT_EQ(d.SSActiveTabs2->currentIndex(), 2);
    EXPECT_TRUE(DeskRegistry::open(kScreeningDesk));
    EXPECT_EQ(DeskRegistry::instance(kScreeningDesk), &d);
}

// Reception's tool: the patient opens with today's exam date (the stored
// screening of 5 January is not the one shown), on the payment tab.
TEST_P(ScreeningDesk, ReceptionOpensItsPatientOnThePaymentTab)
{
    // Reception hands its patient over in the shared Public_Dim(), so both fields are set before
    // the desk is asked for. The date given is that of the stored screening, yet the desk must
    // open on today.
    Public_Dim().ChartNo_T = QStringLiteral("100");
    Public_Dim().Ymd_T = QStringLiteral("20060105");
    // Values are copied here while the desk is open, because the desk is closed inside the watcher
    // and its widgets cannot be read after open() returns.
    struct Seen {
        bool modal = false;
        QString chartNo, name, company;
        QDate date;
        int tab = -1;
        QString focus;
    } seen;
    const auto desk = [] { return qobject_cast<frm_W_TotLab *>(DeskRegistry::openInstance(kScreeningDesk)); };
    const auto focusName = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    // Until the first activation has loaded the patient and moved to the
    // payment tab.
    const orvtest::WhenReady whenLoaded(
        [&] {
            // The three conditions hold together only at the end of loading. The name alone would
            // appear too early, before the tab has changed and the focus has reached the payment
            // grid.
            const frm_W_TotLab *d = desk();
            return d && d->Panel_W_Inf[0]->text() == u("홍길동") && d->SSActiveTabs1->currentIndex() == 6
                   && focusName() == QLatin1String("Sp_W_JangBu");
        },
        [&] {
            frm_W_TotLab *d = desk();
            if (!d)
                return;
            seen.modal = d->windowModality() == Qt::ApplicationModal;
        seen.chartNo = d->Mask_W_In->text();
        seen.name = d->Panel_W_Inf[0]->text();
        seen.company = d->Text_W_Person[0]->text();
        seen.date = d->DateCombo_W_YMD->date();
            seen.tab = d->SSActiveTabs1->currentIndex();
            seen.focus = focusName();
            // Closing the desk ends the modal open() below; without it the test would hang there.
            d->close();
        });
    EXPECT_TRUE(DeskRegistry::open(kScreeningDesk, true));
    EXPECT_FALSE(whenLoaded.timedOut());
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.chartNo, QStringLiteral("100"));
    EXPECT_EQ(seen.name, u("홍길동"));
    EXPECT_EQ(seen.date, kToday);
    // The company comes from the stored screening, so any other text here shows that the screening
    // of 5 January was not loaded.
    EXPECT_NE(seen.company, u("한국상사"));
    EXPECT_EQ(seen.tab, 6);
    EXPECT_EQ(seen.focus, QStringLiteral("Sp_W_JangBu"));
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(u'|').toStdString();
}

// Without the laboratory right the desk shows the refusal and stays closed,
// whoever asks: the list bar and charts (modeless), reception's tool and the
// payment grid (modal).
TEST_P(ScreeningDesk, RefusedWithoutTheLaboratoryRightOnEveryPath)
{
    Pass().Pass_Lab_I = 0;
    // The modeless round goes without a chart number, as from the list bar, and the modal round
    // with one, as from reception. Both must end in the same single refusal.
    for (const bool modal : {false, true}) {
        msgs->clear();
        Public_Dim().ChartNo_T = modal ? QStringLiteral("100") : QString();
        DeskRegistry::open(kScreeningDesk, modal);
        settle();
        // The registry holds a window although the desk was refused, so the test looks at its
        // visibility and not at whether it exists.
        QWidget *w = DeskRegistry::instance(kScreeningDesk);
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->isVisible()) << "modal " << modal;
        EXPECT_EQ(msgs->texts(), QStringList{ListBar::refusalText()});
        EXPECT_EQ(msgs->titles(), QStringList{ListBar::refusalTitle()});
    }
}

// Reception asks for the desk while it is open beside the other desks: it
// takes the chart number and loads it, without a nested modal show.
TEST_P(ScreeningDesk, RequestWhileOpenLoadsTheHandedChartNumber)
{
    frm_W_TotLab &d = open();
    Public_Dim().ChartNo_T = QStringLiteral("100");
    // This call asks for a modal desk but returns at once, as the desk is already open. That is
    // why no watcher is needed here, unlike in the test where reception opens a closed desk.
    EXPECT_TRUE(DeskRegistry::open(kScreeningDesk, true));
    EXPECT_EQ(DeskRegistry::instance(kScreeningDesk), &d);
    EXPECT_TRUE(d.isVisible());
    // The modal request must not change the window that is already shown beside the others.
    EXPECT_EQ(d.windowModality(), Qt::NonModal);
    EXPECT_EQ(d.Mask_W_In->text(), QStringLiteral("100"));
    EXPECT_EQ(d.Panel_W_Inf[0]->text(), u("홍길동"));
    EXPECT_EQ(d.SSActiveTabs1->currentIndex(), 6);
}

TEST_P(ScreeningDesk, CommandsAskTheirQuestions)
{
    // The order counts: the three questions answered No leave the desk open for the next case, and
    // the one answered Yes closes it and so stands last. The print question alone has no
    // DefaultButton2, so there Yes is the preset button.
    const struct {
        int command;
        int answer;
        const char *text;
        const char *title;
        int style;
        bool staysOpen;
    } cases[] = {
        {6, Msg::No, "작업종료.", "작업종료", Msg::Question | Msg::YesNo | Msg::DefaultButton2, true},
        {2, Msg::No, "검진결과를 삭제합니다.", "검진삭제", Msg::Question | Msg::YesNo | Msg::DefaultButton2, true},
        {0, Msg::No, "출력을 할까요?", "Printing", Msg::Question | Msg::YesNo, true},
        {6, Msg::Yes, "작업종료.", "작업종료", Msg::Question | Msg::YesNo | Msg::DefaultButton2, false},
    };
    frm_W_TotLab &d = open();
    // Patient 200 read in, so that the save writes and asks to print.
    QTest::mouseClick(d.Mask_W_In, Qt::LeftButton);
    settle();
    QTest::keyClicks(d.Mask_W_In, QStringLiteral("200"));
    QTest::keyClick(d.Mask_W_In, Qt::Key_Return);
    // The save is tested on a patient who is really loaded; the name in the panel proves that
    // before the first command.
    ASSERT_EQ(d.Panel_W_Inf[0]->text(), u("김영희"));
    // The desk deletes itself when it closes.
    const QPointer<frm_W_TotLab> desk(&d);
    // The pointer turns null when the desk is deleted, so it can be tested after the closing case,
    // where d itself may no longer be used.
    for (const auto &c : cases) {
        msgs->clear();
        msgs->answer(c.answer);
        // The right side is moved to tab 3 before each command, so that finding tab 0 after the
        // save proves a move and not just the starting state.
        d.SSActiveTabs2->setCurrentIndex(3);
        QTest::mouseClick(d.Com_W_TotLab[c.command], Qt::LeftButton);
        settle();
        ASSERT_FALSE(msgs->shown().isEmpty()) << c.command;
        const auto &asked = msgs->shown().last();
        EXPECT_EQ(asked.text, u(c.text));
        EXPECT_EQ(asked.title, u(c.title));
        EXPECT_EQ(asked.style, c.style);
        // The pointer is tested before isVisible(), since after the last case the desk is gone.
        // The block below touches d only for command 0, where it still exists.
        EXPECT_EQ(desk && desk->isVisible(), c.staysOpen) << c.command;
        if (c.command == 0) {
            EXPECT_EQ(d.SSActiveTabs2->currentIndex(), 0) << "the save ends on the waiting list";
            EXPECT_TRUE(d.Timer1->isActive());
        }
    }
    // Closing the window otherwise asks nothing.
    frm_W_TotLab &again = open();
    msgs->clear();
    again.close();
    EXPECT_TRUE(msgs->texts().isEmpty());
}

// A stored screening deleted after Yes: the rows go, the focus returns to
// the chart-number box, which empties the screen.
TEST_P(ScreeningDesk, DeleteAfterYesEmptiesTheDesk)
{
    frm_W_TotLab &d = open();
    // The date is set before the chart number is entered, since the two together pick the stored
    // screening. With today's date the company would not be loaded.
    d.DateCombo_W_YMD->setDate(QDate(2006, 1, 5));
    d.Mask_W_In->setText(QStringLiteral("100"));
    d.chartNoEnter();
    ASSERT_EQ(d.Text_W_Person[0]->text(), u("한국상사"));
    // The focus is first moved away from the chart-number box, so that its return after the
    // deletion is a real focus change.
    d.Text_W_Person[0]->setFocus();
    settle();
    msgs->answer(Msg::Yes);
    QTest::mouseClick(d.Com_W_TotLab[2], Qt::LeftButton);
    settle();
    EXPECT_TRUE(screeningtest::rowsOf(Sql("SELECT chartno_t FROM totlab_head")).isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), d.Mask_W_In);
    EXPECT_EQ(d.Panel_W_Inf[0]->text(), QString());
    // In an empty desk the company box contains the word "사업체명" as its text, so the test compares
    // with that and not with an empty string.
    EXPECT_EQ(d.Text_W_Person[0]->text(), u("사업체명"));
}

TEST_P(ScreeningDesk, KeyboardFlowFromEachBox)
{
    frm_W_TotLab &d = open();
    auto def = [&d](int i) { return d.defBox(i); };
    // Each case presses one key in one box and names the box that has the focus afterwards. Where
    // from and to are the same the key must not move it: Up in box 32 stays, while Up in box 33
    // goes to 32.
    const struct {
        QWidget *from;
        Qt::Key key;
        QWidget *to;
    } cases[] = {
        {d.Text_W_Person[0], Qt::Key_Return, d.Text_W_Person[1]},
        {d.Text_W_Person[1], Qt::Key_Down, d.Combo_W_TotLab},
        {d.Text_W_Person[1], Qt::Key_Up, d.Text_W_Person[0]},
        {d.Combo_W_TotLab, Qt::Key_Return, d.Text_W_Person[2]},
        {d.Text_W_Person[2], Qt::Key_Return, def(0)},
        {d.Text_W_Person[2], Qt::Key_Up, d.Combo_W_TotLab},
        {def(0), Qt::Key_Up, d.Text_W_Person[2]},
        {def(0), Qt::Key_Down, def(1)},
        {def(16), Qt::Key_Enter, def(17)},
        {def(31), Qt::Key_Return, def(32)},
        {def(33), Qt::Key_Up, def(32)},
        {def(33), Qt::Key_Return, def(34)},
        {def(37), Qt::Key_Down, def(38)},
        {def(39), Qt::Key_Up, def(38)},
        {def(32), Qt::Key_Up, def(32)},
        {def(38), Qt::Key_Down, def(38)},
        {def(40), Qt::Key_Return, def(40)},
        {d.Text_W_Def[45], Qt::Key_Return, d.Text_W_Def[45]},
        {d.Text_W_Person[0], Qt::Key_Up, d.Mask_W_In},
    };
    for (const auto &c : cases) {
        // A widget on a hidden tab cannot take the focus, so the tab of the starting box is
        // brought up first. Box 45 is on the picture tab; the other boxes here are on the first.
        d.SSActiveTabs1->setCurrentIndex(c.from == d.Text_W_Def[45] ? 2 : 0);
        c.from->setFocus();
        settle();
        QTest::keyClick(c.from, c.key);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), c.to)
            << c.from->objectName().toStdString() << " key " << c.key << " went to "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }
    // From box 39 the additional-findings tab opens.
    d.SSActiveTabs1->setCurrentIndex(0);
    // Kept out of the table because the target is on another tab, and both the tab and the focus
    // have to change.
    d.Text_W_Def[39]->setFocus();
    settle();
    QTest::keyClick(d.Text_W_Def[39], Qt::Key_Return);
    settle();
    EXPECT_EQ(d.SSActiveTabs1->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), d.Sp_W_LabSetup_Add);
}

TEST_P(ScreeningDesk, TabChangesMoveTheFocus)
{
    frm_W_TotLab &d = open();
    // For each tab on the left: the tab expected on the right and the widget that gets the focus.
    // The first tab comes last because the desk opens on it, and a click there would otherwise
    // change nothing.
    const struct {
        int tab;
        int right;
        QWidget *focus;
    } cases[] = {
        {4, 1, d.Text_W_Memo}, {1, 0, d.Sp_W_LabSetup_Add}, {2, 0, d.Text_W_Def[41]},
        {3, 0, d.Sp_W_LabSetup_List}, {0, 0, d.Text_W_Def[0]},
    };
    for (const auto &c : cases) {
        clickTab(d.SSActiveTabs1, c.tab);
        EXPECT_EQ(d.SSActiveTabs2->currentIndex(), c.right) << c.tab;
        EXPECT_EQ(QApplication::focusWidget(), c.focus) << c.tab;
    }
    // The focus is put on a button outside the tabs, so that it can be seen to stay there when the
    // payment tab opens.
    d.Com_W_TotLab[0]->setFocus();
    clickTab(d.SSActiveTabs1, 6);
    EXPECT_EQ(d.SSActiveTabs2->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), d.Com_W_TotLab[0]) << "the payment tab leaves the focus";
    clickTab(d.SSActiveTabs2, 2);
    EXPECT_EQ(QApplication::focusWidget(), d.Text_W_Ser[1]);
    clickTab(d.SSActiveTabs2, 0);
    EXPECT_EQ(QApplication::focusWidget(), d.Com_W_Degi);
}

// A cancelled choice leaves the path and the picture; a chosen file shows;
// "삭제" empties path and picture and keeps the title.
TEST_P(ScreeningDesk, ImageSlotsAndScannedPapers)
{
    const QString picture = QDir(home->path()).filePath(QStringLiteral("chest.png"));
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(picture));
    // An empty optional plays a cancelled choice, a filled one the file chosen.
    std::optional<QString> answer;
    QStringList folders;
    // Both locals are captured by reference, so the test can change the answer between clicks and
    // read back the folder that each call proposed.
    deskFileChooser() = [&answer, &folders](QWidget *, const QString &folder, const QString &) {
        folders << folder;
        return answer;
    };
    frm_W_TotLab &d = open();
    clickTab(d.SSActiveTabs1, 2);
    answer = picture;
    QTest::mouseClick(d.Com_W_Pic[1], Qt::LeftButton);
    // The second slot uses index 1 for its buttons and its picture, box 44 for the path and box 43
    // for the title.
    EXPECT_EQ(d.Text_W_Def[44]->text(), picture);
    EXPECT_FALSE(d.Lead_W_Padient[1]->pixmap().isNull());
    answer.reset();
    QTest::mouseClick(d.Com_W_Pic[1], Qt::LeftButton);
    EXPECT_EQ(d.Text_W_Def[44]->text(), picture) << "a cancelled choice changes nothing";
    EXPECT_FALSE(d.Lead_W_Padient[1]->pixmap().isNull());
    // The title is filled before the deletion to show that only the path and the picture are
    // emptied.
    d.Text_W_Def[43]->setText(u("흉부"));
    QTest::mouseClick(d.Com_W_Del[1], Qt::LeftButton);
    EXPECT_EQ(d.Text_W_Def[44]->text(), QString());
    EXPECT_TRUE(d.Lead_W_Padient[1]->pixmap().isNull());
    EXPECT_EQ(d.Text_W_Def[43]->text(), u("흉부"));

    clickTab(d.SSActiveTabs1, 0);
    // These files do not exist. The two buttons need only put the chosen path into their boxes, 33
    // and 39.
    answer = QStringLiteral("/scans/ecg.bmp");
    QTest::mouseClick(d.Com_W_Sim, Qt::LeftButton);
    answer = QStringLiteral("/scans/lung.bmp");
    QTest::mouseClick(d.Com_W_Pe, Qt::LeftButton);
    EXPECT_EQ(d.Text_W_Def[33]->text(), QStringLiteral("/scans/ecg.bmp"));
    EXPECT_EQ(d.Text_W_Def[39]->text(), QStringLiteral("/scans/lung.bmp"));
    // Four calls: the picture, the cancelled choice and the two scanned papers. The cancelled one
    // counts too, since the chooser was asked.
    ASSERT_EQ(folders.size(), 4);
    EXPECT_EQ(folders[0], QString()) << "no capture folder set";
}

// The timer refreshes the clock and the waiting list only.
TEST_P(ScreeningDesk, TimerRefreshesClockAndWaitingList)
{
    frm_W_TotLab &d = open();
    ASSERT_EQ(d.Sp_W_Degi_Grid.MaxRows(), 1);
    // The entry is added behind the desk's back, after it has read its list, so it can appear only
    // through another reading.
    waiting("300", "20060110", u("박새로"), "15:20:00", 1);
    Clock::setFixed(QDateTime(kToday, QTime(15, 40)));
    // The desk's own timer is kept and merely runs faster than its 30 seconds, so the real timer
    // signal is tested. The 20 seconds below are an upper limit; the wait ends as soon as the
    // second line appears.
    d.Timer1->setInterval(10);
    EXPECT_TRUE(QTest::qWaitFor([&d] { return d.Sp_W_Degi_Grid.MaxRows() == 2; }, 20000));
    EXPECT_EQ(d.Sp_W_Degi_Grid.text(2, kDegiChartNo), QStringLiteral("300"));
    EXPECT_EQ(d.Menu_Time->text(), u("오후 3:40"));
}

TEST_P(ScreeningDesk, WaitingListOpensAndRemovesEntries)
{
    frm_W_TotLab &d = open();
    // A double click on a line opens that screenee on its date.
    emit d.Sp_W_Degi->doubleClicked(d.Sp_W_Degi_Grid.index(0, 0));
    settle();
    EXPECT_EQ(d.Mask_W_In->text(), QStringLiteral("200"));
    EXPECT_EQ(d.Panel_W_Inf[0]->text(), u("김영희"));

    // "0.전체" over a range shows the screened entry; Enter on it opens it.
    d.ComBo_W_Degi->setCurrentIndex(kDegiAll);
    // The start date moves back to 1 January while the end stays on today, which brings in the
    // finished screening of 5 January beside today's waiting entry.
    d.DateCombo_W_DegiSt->setDate(QDate(2006, 1, 1));
    QTest::mouseClick(d.Com_W_Degi, Qt::LeftButton);
    ASSERT_EQ(d.Sp_W_Degi_Grid.MaxRows(), 2);
    EXPECT_EQ(QApplication::focusWidget(), d.Sp_W_Degi);
    EXPECT_EQ(d.Sp_W_Degi_Grid.text(2, kDegiState), u("완료"));
    d.Sp_W_Degi->setCurrentIndex(d.Sp_W_Degi_Grid.index(1, 0));
    QTest::keyClick(d.Sp_W_Degi, Qt::Key_Return);
    settle();
    EXPECT_EQ(d.Mask_W_In->text(), QStringLiteral("100"));
    // The line's own date goes into the date box. Without it the desk would look for a screening
    // of today and not find the stored company and result.
    EXPECT_EQ(d.DateCombo_W_YMD->date(), QDate(2006, 1, 5));
    EXPECT_EQ(d.Text_W_Person[0]->text(), u("한국상사"));
    EXPECT_EQ(d.Text_W_Def[29]->text(), QStringLiteral("128"));
    if (const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR"); !dir.isEmpty()) {
        d.SSActiveTabs1->setCurrentIndex(0);
        settle();
        d.grab().save(QDir(dir).filePath(QStringLiteral("screening-desk.png")));
    }

    // "대기자삭제" asks; No keeps the entry, Yes marks it 0.
    d.ComBo_W_Degi->setCurrentIndex(kDegiWaiting);
    QTest::mouseClick(d.Com_W_Degi, Qt::LeftButton);
    ASSERT_EQ(d.Sp_W_Degi_Grid.MaxRows(), 1);
    d.Sp_W_Degi->setCurrentIndex(d.Sp_W_Degi_Grid.index(0, 0));
    msgs->clear();
    msgs->answer(Msg::No);
    QTest::mouseClick(d.Com_W_Degi_Del, Qt::LeftButton);
    EXPECT_EQ(d.Sp_W_Degi_Grid.MaxRows(), 1);
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown()[0].text, u("대기자를 삭제합니다."));
    EXPECT_EQ(msgs->shown()[0].title, u("검진삭제"));
    EXPECT_EQ(msgs->shown()[0].style, Msg::Question | Msg::YesNo | Msg::DefaultButton2);
    msgs->answer(Msg::Yes);
    QTest::mouseClick(d.Com_W_Degi_Del, Qt::LeftButton);
    EXPECT_EQ(d.Sp_W_Degi_Grid.MaxRows(), 0);
    // Removing an entry does not delete its row. The row stays in totlab_degi with state 0, which
    // the waiting list no longer shows.
    EXPECT_EQ(screeningtest::rowsOf(Sql("SELECT sw_degi_i FROM totlab_degi WHERE chartno_t = '200'")),
              QStringList{QStringLiteral("0")});
    msgs->clear();
    QTest::mouseClick(d.Com_W_Degi_Del, Qt::LeftButton);
    EXPECT_TRUE(msgs->texts().isEmpty()) << "an empty list asks nothing";
}

// The staff click the entry on line 2; another desk saves the screening of
// the entry on line 1, and the timer reads the list again: "대기자삭제"
// removes the entry clicked, where it now stands. Removed, it leaves no line
// current, and the button then removes nobody.
TEST_P(ScreeningDesk, TheWaitingListReadAgainRemovesTheEntryClicked)
{
    waiting("300", "20060110", u("박새로"), "11:00:00", 1);
    waiting("400", "20060110", u("이민수"), "12:00:00", 1);
    frm_W_TotLab &d = open();
    clickTab(d.SSActiveTabs2, 0);
    ASSERT_EQ(d.Sp_W_Degi_Grid.MaxRows(), 3);
    ASSERT_EQ(d.Sp_W_Degi_Grid.text(2, kDegiChartNo), QStringLiteral("300"));
    QTest::mouseClick(d.Sp_W_Degi->viewport(), Qt::LeftButton, {},
                      d.Sp_W_Degi->visualRect(d.Sp_W_Degi_Grid.index(1, 0)).center());
    // The change comes from outside the desk's own connection to its data, as from another
    // workstation. State 9 takes patient 200 off the waiting list.
    orvtest::execElsewhere(db, {Sql("UPDATE totlab_degi SET sw_degi_i = 9 WHERE chartno_t = '200'")});
    d.Timer1->setInterval(10);
    ASSERT_TRUE(QTest::qWaitFor([&d] { return d.Sp_W_Degi_Grid.MaxRows() == 2; }, 20000)) << "read again";
    EXPECT_EQ(d.Sp_W_Degi_Grid.activeRow(), 1);
    EXPECT_EQ(d.Sp_W_Degi->currentIndex().row(), 0) << "the screen shows the entry clicked";

    msgs->clear();
    msgs->answer(Msg::Yes);
    QTest::mouseClick(d.Com_W_Degi_Del, Qt::LeftButton);
    EXPECT_EQ(msgs->texts(), QStringList{u("대기자를 삭제합니다.")});
    // Reads the stored state of one patient; 1 is waiting and 0 removed, as the checks below use
    // it.
    const auto state = [](const char *chartNo) {
        return screeningtest::rowsOf(Sql("SELECT sw_degi_i FROM totlab_degi WHERE chartno_t = ?", {QLatin1String(chartNo)}));
    };
    EXPECT_EQ(state("300"), QStringList{QStringLiteral("0")}) << "the entry clicked";
    EXPECT_EQ(state("400"), QStringList{QStringLiteral("1")});

    ASSERT_EQ(d.Sp_W_Degi_Grid.MaxRows(), 1);
    // Lines count from 1, so 0 means that none is active. Without this the remaining line could
    // slip under the cursor, and a second press would remove patient 400.
    EXPECT_EQ(d.Sp_W_Degi_Grid.activeRowInGrid(), 0) << "no line current";
    msgs->clear();
    QTest::mouseClick(d.Com_W_Degi_Del, Qt::LeftButton);
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(state("400"), QStringList{QStringLiteral("1")});
}

TEST_P(ScreeningDesk, IndexSearchSortAndOpen)
{
    exec(Sql::insert(QStringLiteral("totlab_head"), {"chartno_t", "ymd_t", "name_t", "nextymd_t"},
                     {"200", "20051201", u("김영희"), ""}));
    // The name and the chart number contain a percent sign, which is a wildcard in an SQL LIKE. It
    // lets the test tell a literal search from a pattern search.
    exec(Sql::insert(QStringLiteral("totlab_head"), {"chartno_t", "ymd_t", "name_t", "nextymd_t"},
                     {"2%0", "20051201", u("김%"), ""}));
    frm_W_TotLab &d = open();
    QTest::keyClick(&d, Qt::Key_F2);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), d.Text_W_Ser[1]);
    d.Text_W_Ser[1]->setText(u("김%"));
    QTest::keyClick(d.Text_W_Ser[1], Qt::Key_Return);
    settle();
    // One hit proves that the percent sign is taken as typed. As a wildcard, "김%" would also have
    // found "김영희".
    ASSERT_EQ(d.Sp_W_Ser_Grid.MaxRows(), 1);
    EXPECT_EQ(d.Sp_W_Ser_Grid.text(1, kSerChartNo), QStringLiteral("2%0"));
    EXPECT_EQ(QApplication::focusWidget(), d.Sp_W_Ser);

    QTest::mouseClick(d.Com_W_AllLabList, Qt::LeftButton);
    // The two rows inserted above and the fixture's screening of patient 100.
    ASSERT_EQ(d.Sp_W_Ser_Grid.MaxRows(), 3);
    QHeaderView *head = d.Sp_W_Ser->horizontalHeader();
    // The point lies in the coordinates of the header's viewport, five pixels inside the date
    // column, so the click hits the section and not its edge.
    const QPoint dateHeader(head->sectionViewportPosition(kSerYmd - 1) + 5, head->height() / 2);
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, dateHeader);
    EXPECT_EQ(d.Sp_W_Ser_Grid.text(1, kSerYmd), QStringLiteral("20051201"));
    EXPECT_EQ(d.Sp_W_Ser_Grid.text(3, kSerYmd), QStringLiteral("20060105"));
    // A right click on the heading sorts the other way round: the left click put 20051201 first,
    // this one puts 20060105 there.
    QContextMenuEvent right(QContextMenuEvent::Mouse, dateHeader, head->viewport()->mapToGlobal(dateHeader));
    QCoreApplication::sendEvent(head->viewport(), &right);
    EXPECT_EQ(d.Sp_W_Ser_Grid.text(1, kSerYmd), QStringLiteral("20060105"));
    EXPECT_EQ(d.Sp_W_Ser_Grid.text(1, kSerChartNo), QStringLiteral("100"));

    emit d.Sp_W_Ser->doubleClicked(d.Sp_W_Ser_Grid.index(0, 0));
    settle();
    EXPECT_EQ(d.Mask_W_In->text(), QStringLiteral("100"));
    EXPECT_EQ(d.DateCombo_W_YMD->date(), QDate(2006, 1, 5));
    EXPECT_EQ(d.Text_W_Person[0]->text(), u("한국상사"));
}

TEST_P(ScreeningDesk, FindingsAppendedAndKeptAsTemplate)
{
    QStringList handed;
    frm_W_TotLab &d = open();
    // The replacement is registered after the desk has opened, which is enough because the desk
    // asks the registry for the dialog when the button is pressed.
    DeskRegistry::add(QStringLiteral("frm_W_MemoInsert"), [&handed] { return new TemplateStandIn(&handed); });
    clickTab(d.SSActiveTabs1, 4);
    d.Text_W_Memo->setPlainText(QStringLiteral("   "));
    QTest::mouseClick(d.Com_W_TotLab[8], Qt::LeftButton);
    EXPECT_TRUE(handed.isEmpty()) << "a blank finding keeps no template";

    // A result is entered so that there is a finding to append to the text.
    d.Text_W_Def[2]->setText(QStringLiteral("130"));
    d.Text_W_Memo->setPlainText(u("소견"));
    QTest::mouseClick(d.Com_W_TotLab[7], Qt::LeftButton);
    const QString once = d.Text_W_Memo->toPlainText();
    QTest::mouseClick(d.Com_W_TotLab[7], Qt::LeftButton);
    const QString twice = d.Text_W_Memo->toPlainText();
    // What follows the typed text after the first press is the part that was appended. It must
    // occur twice after the second press: the button adds again and does not replace.
    const QString findings = once.mid(u("소견").size()).trimmed();
    ASSERT_FALSE(findings.isEmpty());
    EXPECT_TRUE(once.startsWith(u("소견")));
    EXPECT_EQ(twice.count(findings), 2) << twice.toStdString();
    EXPECT_EQ(QApplication::focusWidget(), d.Text_W_Memo);

    QTest::mouseClick(d.Com_W_TotLab[8], Qt::LeftButton);
    ASSERT_EQ(handed.size(), 1);
    // The text and the flag are checked apart, because the appended findings stand between them.
    EXPECT_TRUE(handed[0].startsWith(u("소견"))) << handed[0].toStdString();
    EXPECT_TRUE(handed[0].endsWith(QStringLiteral("|true")));
}

// Cash typed into the payment grid reaches the visit row at once; the grid
// reloads with the edited cell active again.
TEST_P(ScreeningDesk, PaymentTypedIsSavedAndReloaded)
{
    frm_W_TotLab &d = openPayments();
    ASSERT_EQ(d.screen.Sp_W_JangBu.text(5, kPayDate), QStringLiteral("2006-01-05"));
    EXPECT_EQ(d.Sp_W_JangBu->currentIndex().row() + 1, 6) << "the spare line dated today";
    const QModelIndex cash = d.screen.Sp_W_JangBu.index(4, kPayCash - 1);
    d.Sp_W_JangBu->setFocus();
    d.Sp_W_JangBu->setCurrentIndex(cash);
    d.Sp_W_JangBu->edit(cash);
    // The editor is the widget the view has placed on the cell. Typing goes to it directly, and
    // Enter commits the edit.
    QWidget *editor = d.Sp_W_JangBu->indexWidget(cash);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("50000"));
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(msgs->texts(), QStringList{u("장부를 저장하였습니다.")});
    // The casts to whole numbers make the amounts read as plain 50000, whatever decimals the
    // column carries.
    EXPECT_EQ(screeningtest::rowsOf(Sql("SELECT CAST(price_s_bojung_s AS INTEGER), CAST(price_s_sunapedii_s AS INTEGER) FROM list")),
              QStringList{QStringLiteral("50000|50000")});
    EXPECT_EQ(d.screen.Sp_W_JangBu.text(5, 13), QStringLiteral("50000")) << "reloaded";
    EXPECT_EQ(d.screen.Sp_W_JangBu.text(2, 3), QStringLiteral("100000"));
    EXPECT_EQ(d.Sp_W_JangBu->currentIndex(), cash);
    EXPECT_TRUE(d.Timer1->isActive());
    if (const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR"); !dir.isEmpty())
        d.grab().save(QDir(dir).filePath(QStringLiteral("screening-payments.png")));
}

// An amount typed into a payment line that the rule of typed numbers
// refuses is refused at Enter: the box names the column, the editor stays
// open with the text as typed, and nothing is written. The title rows above
// the lines take no typed number.
TEST_P(ScreeningDesk, PaymentAmountsTheRuleRefusesStayInTheirEditor)
{
    const struct {
        const char *name;
        int row;
        int col;
        const char *typed;
        const char *told; // the box's text begins so; nullptr: no box, the edit ends
    } cases[] = {
        {"cash_in_letters", 6, kPayCash, "abc", "수납한금액(현금)에는"},
        {"negative_discount", 6, kPayDiscount, "-500", "DC 금액에는"},
        {"title_row", 4, kPayCard, "abc", nullptr},
    };
    const Sql visits("SELECT ymd_t, price_s_bojung_s, price_s_sunapii_s, price_s_dc_s, price_s_sunap_s FROM list");
    frm_W_TotLab &d = openPayments();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        msgs->clear();
        // The stored rows are read before each case, so a case is compared with the state just
        // before it and not with that of the first one.
        const QStringList before = screeningtest::rowsOf(visits);
        const QString was = d.screen.Sp_W_JangBu.text(c.row, c.col);
        const QModelIndex at = d.screen.Sp_W_JangBu.index(c.row - 1, c.col - 1);
        const QPoint centre = d.Sp_W_JangBu->visualRect(at).center();
        // A click first makes the cell current and a double click at the same point then opens its
        // editor, as with a user's mouse.
        QTest::mouseClick(d.Sp_W_JangBu->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(d.Sp_W_JangBu->viewport(), Qt::LeftButton, {}, centre);
        settle();
        auto *typing = qobject_cast<QLineEdit *>(d.Sp_W_JangBu->indexWidget(at));
        ASSERT_NE(typing, nullptr) << "the double click opened the cell's editor";
        // The old content is selected so that the typed text replaces it; otherwise the rule would
        // be tested on a mixture of both.
        typing->selectAll();
        QTest::keyClicks(typing, QString::fromLatin1(c.typed));
        QTest::keyClick(typing, Qt::Key_Return);
        settle();
        EXPECT_EQ(screeningtest::rowsOf(visits), before);
        // An edit in a title row leaves no editor behind, so the remaining checks and the Escape
        // do not apply to it.
        if (!c.told) {
            EXPECT_FALSE(d.Sp_W_JangBu->editing());
            EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();
            continue;
        }
        ASSERT_EQ(msgs->texts().size(), 1);
        EXPECT_TRUE(msgs->texts().at(0).startsWith(u(c.told))) << msgs->texts().at(0).toStdString();
        ASSERT_TRUE(d.Sp_W_JangBu->editing()) << "the editor stays open";
        // The very same editor must still be on the cell. A new one filled with the same text
        // would have lost the cursor and the undo steps.
        EXPECT_EQ(d.Sp_W_JangBu->indexWidget(at), typing);
        EXPECT_EQ(typing->text(), QLatin1String(c.typed));
        EXPECT_EQ(d.screen.Sp_W_JangBu.text(c.row, c.col), was);
        // Escape drops the refused text, so the next case starts without an open editor.
        QTest::keyClick(typing, Qt::Key_Escape);
        settle();
    }
}

// Typing the height or the weight recomputes the standard weight and the
// obesity ratio in their boxes.
TEST_P(ScreeningDesk, HeightAndWeightTypedGiveTheStandardWeightAndRatio)
{
    frm_W_TotLab &d = open();
    d.Mask_W_In->setText(QStringLiteral("100"));
    d.chartNoEnter();
    // Both boxes are emptied first because the keys are added to what a box holds; the loaded
    // patient stays, as the sex is needed for the formula.
    d.Text_W_Def[0]->clear();
    d.Text_W_Def[1]->clear();
    QTest::keyClicks(d.Text_W_Def[0], QStringLiteral("160"));
    QTest::keyClicks(d.Text_W_Def[1], QStringLiteral("60"));
    // Patient 100 is a man.
    EXPECT_EQ(d.Text_W_Def[40]->text(), QStringLiteral("56.32"));
    // 160 cm gives 1.6 × 1.6 × 22 = 56.32 as the standard weight, and 60 / 56.32 × 100 = 106.53 as
    // the ratio.
    EXPECT_EQ(d.Text_W_Def[2]->text(), QStringLiteral("106.53"));
    // Backspace turns 60 into 6, and 6 / 56.32 × 100 is 10.65. The boxes follow each key, without
    // Enter or a change of focus.
    QTest::keyClick(d.Text_W_Def[1], Qt::Key_Backspace);
    EXPECT_EQ(d.Text_W_Def[40]->text(), QStringLiteral("56.32")) << "the height alone decides it";
    EXPECT_EQ(d.Text_W_Def[2]->text(), QStringLiteral("10.65")) << "the ratio follows the weight";
}

// The date of a new payment line is chosen on a calendar that opens on the
// line's date; a stored line's date is typed text.
TEST_P(ScreeningDesk, NewPaymentLineDateIsChosenOnACalendar)
{
    frm_W_TotLab &d = openPayments();
    ASSERT_EQ(d.screen.Sp_W_JangBu.text(5, kPayDate), QStringLiteral("2006-01-05"));
    const QString spareDate = d.screen.Sp_W_JangBu.text(6, kPayDate);
    ASSERT_FALSE(spareDate.isEmpty()) << "the spare line is dated today";

    const QModelIndex stored = d.screen.Sp_W_JangBu.index(4, kPayDate - 1);
    d.Sp_W_JangBu->setFocus();
    d.Sp_W_JangBu->setCurrentIndex(stored);
    d.Sp_W_JangBu->edit(stored);
    QWidget *typed = d.Sp_W_JangBu->indexWidget(stored);
    ASSERT_TRUE(typed);
    // Only the kind of editor differs between the two lines, so the cast to QDateEdit is what
    // tells them apart.
    EXPECT_FALSE(qobject_cast<QDateEdit *>(typed)) << "a stored line's date is typed";
    QTest::keyClick(typed, Qt::Key_Escape);
    settle();

    const QModelIndex spare = d.screen.Sp_W_JangBu.index(5, kPayDate - 1);
    d.Sp_W_JangBu->setCurrentIndex(spare);
    d.Sp_W_JangBu->edit(spare);
    auto *picker = qobject_cast<QDateEdit *>(d.Sp_W_JangBu->indexWidget(spare));
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->calendarPopup());
    // The date is formatted as the grid writes it, so the comparison shows that the calendar
    // starts on the line's own date.
    EXPECT_EQ(picker->date().toString(QStringLiteral("yyyy-MM-dd")), spareDate);
    picker->setDate(QDate(2006, 1, 7));
    QTest::keyClick(picker, Qt::Key_Return);
    settle();
    EXPECT_EQ(d.screen.Sp_W_JangBu.text(6, kPayDate), QStringLiteral("2006-01-07"));
}

// The desk on patient 100's screening of 5 January, whose detailed items
// are a heading and GOT (0 to 40), on the detailed-results tab.
class ScreeningResults : public screeningdesk::ScreeningDesk
{
protected:
    // The setup rows are inserted before the desk opens. The date comes before the chart number,
    // so that the stored screening is loaded and not a new one for today.
    frm_W_TotLab &openWithGot()
    {
        insertSetup(orv::screening::kKindDetailed, "A", "000", " ", "[ 간 기 능 ]", 1);
        // Written out in SQL because the test needs the limits: 0 to 40 and 0 to 35. A result of
        // 130 is above both, so it is judged "높음" under either pair.
        exec(Sql("INSERT INTO totlab_setup (sw_i, g_t, n_t, code_t, nm_t, min1_t, max1_t, min2_t, max2_t, unit_t, "
                 "disname_t, row_i) VALUES (2, 'A', '001', 'C1', 'GOT', '0', '40', '0', '35', 'IU/L', ?, 2)",
                 {u("간염")}));
        frm_W_TotLab &d = open();
        d.DateCombo_W_YMD->setDate(QDate(2006, 1, 5));
        d.Mask_W_In->setText(QStringLiteral("100"));
        d.chartNoEnter();
        clickTab(d.SSActiveTabs1, 3);
        return d;
    }
    // GOT's result cell (row 2) opened as by a double click and `typed`
    // into it, without Enter: its editor.
    static QWidget *typeGotResult(frm_W_TotLab &d, const QString &typed)
    {
        // Guards the row number: the heading takes row 1 and GOT row 2. The name is trimmed
        // because the list may show it indented.
        EXPECT_EQ(d.screen.Sp_W_LabSetup_List.text(2, kDeskListName).trimmed(), QStringLiteral("GOT"));
        const QModelIndex result = d.screen.Sp_W_LabSetup_List.index(1, kDeskListResult - 1);
        d.Sp_W_LabSetup_List->setCurrentIndex(result);
        d.Sp_W_LabSetup_List->edit(result);
        QWidget *editor = d.Sp_W_LabSetup_List->indexWidget(result);
        if (editor)
            QTest::keyClicks(editor, typed);
        // May be null when the cell did not open, so callers assert it before they go on typing.
        return editor;
    }
};

// A result typed into its cell and still in the editor when the save is
// chosen from the menu: the edit ends as Enter ends it (judged), and the save
// stores it.
TEST_P(ScreeningResults, ASaveFromTheMenuStoresTheResultStillInItsEditor)
{
    frm_W_TotLab &d = openWithGot();
    ASSERT_TRUE(typeGotResult(d, QStringLiteral("130")));
    // Answers the print question, which comes after the save has written.
    msgs->answer(Msg::No);

    // The menu action is triggered without Enter and without moving the focus, so nothing but the
    // save itself can end the open edit.
    d.findChild<QAction *>(QStringLiteral("Menu_Command_0"))->trigger();
    settle();

    EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("출력을 할까요?")}) << "the save wrote";
    // Reads the stored row and not the grid: it must hold the typed 130 and the judgement made
    // from it, which proves that the edit was judged before it was written.
    EXPECT_EQ(screeningtest::rowsOf(Sql("SELECT code_t, kulka_t, panjung_t FROM totlab_list WHERE chartno_t = '100' AND "
                                "ymd_t = '20060105' AND code_t = 'C1'")),
              QStringList{u("C1|130|높음")});
}

// A result typed into column 9 is judged when the edit is committed; the
// result menu writes its word into a box, a detailed cell or clears it.
TEST_P(ScreeningResults, ResultsJudgedAndChosenFromTheMenu)
{
    frm_W_TotLab &d = openWithGot();
    ASSERT_GE(d.screen.Sp_W_LabSetup_List.MaxRows(), 2);
    // F2 is the menu's "검진 색인" here: the cell opens as by a double click.
    QWidget *editor = typeGotResult(d, QStringLiteral("130"));
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(d.screen.Sp_W_LabSetup_List.text(2, kDeskListResult), QStringLiteral("130"));
    EXPECT_EQ(d.screen.Sp_W_LabSetup_List.text(2, kDeskListJudge), u("높음"));

    // Finds the entry by its text and triggers it. A text that is not in the menu fails the test
    // here and does not pass silently.
    auto choose = [&d](const QString &item) {
        for (QAction *a : d.Menu_Result->actions())
            if (a->text() == item) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no item " << item.toStdString();
    };
    const QPoint cell = d.Sp_W_LabSetup_List->visualRect(d.screen.Sp_W_LabSetup_List.index(1, kDeskListResult - 1)).center();
    // The event carries the point twice, in viewport and in screen coordinates: the first finds
    // the cell, the second places the menu.
    QContextMenuEvent onCell(QContextMenuEvent::Mouse, cell, d.Sp_W_LabSetup_List->viewport()->mapToGlobal(cell));
    QCoreApplication::sendEvent(d.Sp_W_LabSetup_List->viewport(), &onCell);
    // sendEvent() delivers at once, so the menu must be open as soon as it returns.
    EXPECT_TRUE(d.Menu_Result->isVisible());
    choose(u("정상"));
    EXPECT_EQ(d.screen.Sp_W_LabSetup_List.text(2, kDeskListResult), u("정상"));
    // The action was triggered without a click on the menu, so the popup is still open and is
    // hidden by hand before the next step.
    d.Menu_Result->hide();

    clickTab(d.SSActiveTabs1, 0);
    // Box 20 holds a typed value as a witness: choosing a word for box 16 must not write to it or
    // reload the boxes.
    d.Text_W_Def[20]->setText(QStringLiteral("15"));
    QContextMenuEvent onBox(QContextMenuEvent::Mouse, QPoint(2, 2), d.Text_W_Def[16]->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(d.Text_W_Def[16], &onBox);
    choose(u("양성"));
    d.Menu_Result->hide();
    EXPECT_EQ(d.Text_W_Def[16]->text(), u("양성"));
    EXPECT_EQ(d.Text_W_Def[20]->text(), QStringLiteral("15")) << "the other boxes keep what was typed";
    // The menu writes to the cell or box it was last opened on, so it is opened on box 16 again
    // before Clear is chosen.
    QCoreApplication::sendEvent(d.Text_W_Def[16], &onBox);
    choose(QStringLiteral("Clear"));
    d.Menu_Result->hide();
    EXPECT_EQ(d.Text_W_Def[16]->text(), QString());
}

// The staff type a column of results from the printouts, each followed by
// Enter: every result lands on its own test (the detailed results judged),
// the cursor going down the column; none replaces the one typed before.
TEST_P(ScreeningResults, ResultsTypedDownTheirColumnEachLandOnTheirOwnTest)
{
    // With the heading and GOT from openWithGot() the detailed list reads heading, GOT, GPT. The
    // typed 130 must land in row 2 and 45 in row 3.
    insertSetup(orv::screening::kKindDetailed, "A", "002", "C2", "GPT", 3);
    insertSetup(orv::screening::kKindAdditional, "X", "001", "X1", "Chest PA", 1);
    insertSetup(orv::screening::kKindAdditional, "X", "002", "X2", "EKG", 2);
    frm_W_TotLab &d = openWithGot();
    // The first result row differs: the detailed list has its heading in row 1, while the
    // additional list begins with a test.
    const struct {
        const char *name;
        int tab;
        SpreadView *view;
        int col, firstRow;
    } grids[] = {{"detailed", 3, d.Sp_W_LabSetup_List, kDeskListResult, 2},
                 {"additional", 1, d.Sp_W_LabSetup_Add, 1, 1}};
    for (const auto &g : grids) {
        SCOPED_TRACE(g.name);
        clickTab(d.SSActiveTabs1, g.tab);
        SpreadModel &m = *g.view->grid();
        const QModelIndex first = m.index(g.firstRow - 1, g.col - 1);
        // Only the first cell is clicked. After that the test picks no cell itself, so the grid
        // has to move the cursor down.
        QTest::mouseClick(g.view->viewport(), Qt::LeftButton, {}, g.view->visualRect(first).center());
        for (const char *typed : {"130", "45"}) {
            orvtest::typeAtFocus(QString::fromLatin1(typed));
            // The focus widget is asked for anew each time, since typing opens an editor that
            // takes the focus and Enter ends it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        settle();
        EXPECT_EQ(m.text(g.firstRow, g.col), QStringLiteral("130"));
        EXPECT_EQ(m.text(g.firstRow + 1, g.col), QStringLiteral("45"));
    }
    EXPECT_EQ(d.screen.Sp_W_LabSetup_List.text(2, kDeskListJudge), u("높음")) << "GOT judged as typed";
}

// F1 opens the search; a patient with screenings chosen on the patient grid
// opens today, a line of the screening grid opens its date, Esc nothing.
TEST_P(ScreeningDesk, PatientSearchHandsTheChoiceToTheDesk)
{
    enum class Way { PatientEnter, ScreeningLine, NewLine, Escape, PatientWithoutScreenings };
    // Each case gives the way of choosing, the name searched for and what the desk shows
    // afterwards. The company tells the screenings apart: "한국상사" comes from the stored one, "사업체명"
    // stands in an empty desk.
    const struct {
        Way way;
        const char *typed;
        const char *chartNo;
        QDate date;
        const char *company;
    } cases[] = {
        {Way::PatientEnter, "홍", "100", kToday, "사업체명"},
        {Way::ScreeningLine, "홍", "100", QDate(2006, 1, 5), "한국상사"},
        {Way::NewLine, "김", "200", kToday, "사업체명"},
        {Way::PatientWithoutScreenings, "김", "", kToday, "사업체명"},
        {Way::Escape, "홍", "", kToday, "사업체명"},
    };
    frm_W_TotLab &d = open();
    for (const auto &c : cases) {
        d.Mask_W_In->clear();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        bool seen = false;
        const auto search = [] { return qobject_cast<frm_W_Search_PersonLab *>(QApplication::activeModalWidget()); };
        // Set up before F1 is pressed, since the search is modal and the key click returns only
        // when it has closed.
        const orvtest::WhenReady whenShown([&] { return search() && search()->isVisible(); }, [&c, &seen, &search] {
            frm_W_Search_PersonLab *s = search();
            if (!s)
                return;
            // Stays false if the search did not open, so the check after the key press fails in
            // that case too.
            seen = s->windowTitle() == u("검진 이름색인");
            s->Text_W_Search[1]->setFocus();
            s->Text_W_Search[1]->setText(u(c.typed));
            QTest::keyClick(s->Text_W_Search[1], Qt::Key_Return);
            switch (c.way) {
            case Way::PatientEnter: QTest::keyClick(s->Sp_W_PersonList, Qt::Key_Return); break;
            // Row index 1 is the stored screening. Row index 0 is the line for a new one, which
            // the next case opens with today's date.
            case Way::ScreeningLine: emit s->Sp_W_TotLabList->doubleClicked(s->screenings.index(1, 0)); break;
            case Way::NewLine:
                s->Sp_W_TotLabList->setFocus();
                s->Sp_W_TotLabList->setCurrentIndex(s->screenings.index(0, 0));
                QTest::keyClick(s->Sp_W_TotLabList, Qt::Key_Return);
                break;
            case Way::PatientWithoutScreenings:
                emit s->Sp_W_PersonList->doubleClicked(s->persons.index(0, 0));
                // A patient without screenings is not taken by the double click, so the search may
                // still be open. The button then closes it and the desk keeps its empty chart
                // number.
                if (s->isVisible())
                    QTest::mouseClick(s->Ribbon_W_Command[0], Qt::LeftButton);
                break;
            case Way::Escape: QTest::keyClick(s, Qt::Key_Escape); break;
            }
        });
        QTest::keyClick(&d, Qt::Key_F1);
        settle();
        EXPECT_TRUE(seen);
        EXPECT_EQ(d.Mask_W_In->text(), QString::fromUtf8(c.chartNo)) << int(c.way);
        EXPECT_EQ(d.DateCombo_W_YMD->date(), c.date) << int(c.way);
        EXPECT_EQ(d.Text_W_Person[0]->text(), u(c.company)) << int(c.way);
        // The stored screening leaves the date on 5 January, which would spoil the next case, so
        // it goes back to today.
        d.DateCombo_W_YMD->setDate(kToday);
    }
}

// The print menu: its entries in order, a page printed per job on the
// report printer, "프린트 완료" after each entry, the export written through
// the save dialog's choice without a print job, the form pages, and a
// printer's failure shown before the entry's end.
TEST_P(ScreeningDesk, PrintMenuPrintsExportsAndTellsEachTime)
{
    QTemporaryDir dir;
    // The three factories are shared beyond this test and get functions that capture its locals.
    // The former ones are kept here and put back at the end.
    const auto keptReport = reportPrintDevice();
    const auto keptForms = calibrationPrinter();
    const auto keptChooser = exportFileChooser();
    int jobs = 0;
    // Each call stands for one print job and gets a file of its own, so the counter tells how many
    // jobs an entry started.
    reportPrintDevice() = [&] {
        return std::unique_ptr<QPagedPaintDevice>(
            std::make_unique<QPdfWriter>(dir.filePath(QStringLiteral("job%1.pdf").arg(++jobs))));
    };
    int formJobs = 0;
    // Form pages are printed through another factory and counted apart, so a job sent to the wrong
    // printer shows up in the numbers.
    calibrationPrinter() = [&] {
        return std::unique_ptr<QPagedPaintDevice>(
            std::make_unique<QPdfWriter>(dir.filePath(QStringLiteral("form%1.pdf").arg(++formJobs))));
    };
    QString proposed;
    const QString chosen = dir.filePath(QStringLiteral("out.xlsx"));
    exportFileChooser() = [&](QWidget *, const QString &p) {
        proposed = p;
        return std::optional<QString>(chosen);
    };
    frm_W_TotLab &d = open();
    d.openScreenee(QStringLiteral("100"), QStringLiteral("20060105"));
    settle();
    QStringList entries;
    // The page entries are left out, as they depend on the placements; their names begin with
    // Menu_Page_Sel.
    for (QAction *a : d.Menu_Print->actions())
        if (a->isSeparator())
            entries << QStringLiteral("-");
        else if (!a->objectName().startsWith(QLatin1String("Menu_Page_Sel")))
            entries << a->objectName() + u' ' + a->text();
    EXPECT_EQ(d.Menu_Print->title(), QStringLiteral("Print"));
    EXPECT_EQ(d.Menu_Print->objectName(), QStringLiteral("Menu_Print_Lab"));
    EXPECT_EQ(entries, QStringList({u("Menu_Print_Not_1P 첫장 빼고 출력"), QStringLiteral("-"),
                                    u("Menu_Print_1P_NotForm 첫장 내용만 출력"), u("Menu_Print_1P_Form 첫장 양식까지 출력"),
                                    QStringLiteral("-"), u("Menu_Print_Not_1P_All 첫장 양식 포함 모두 출력"),
                                    u("Menu_Print_All 첫장은 내용만 나머지 모두 출력"), QStringLiteral("-"),
                                    u("Menu_Print_1Page_0 기초검사 출력"), u("Menu_Print_1Page_1 심전도결과 출력"),
                                    u("Menu_Print_1Page_2 폐기능결과 출력"), u("Menu_Print_1Page_3 방사선/추가검사 출력"),
                                    u("Menu_Print_1Page_4 이미지(사진) 출력"), u("Menu_Print_1Page_5 세부검사 출력"),
                                    u("Menu_Print_1Page_6 종합소견/판정 출력"), u("Menu_Print_1Page_7 엑셀 파일로 출력"),
                                    QStringLiteral("-"), u("Menu_PageAll 폼용 전부 출력"),
                                    u("Menu_PageJoGun 폼용 조건 Page부터 출력"), QStringLiteral("-")}));

    msgs->clear();
    d.Menu_Print_1Page[0]->trigger();
    EXPECT_EQ(jobs, 1);
    EXPECT_EQ(d.report->Sp_W_Print[kBasicPage].text(10, 2), u("172 Cm"));
    d.Menu_Print_1P_Form->trigger();
    EXPECT_EQ(jobs, 2);
    EXPECT_EQ(d.report->Sp_W_Print[kFirstPage].text(5, 3), u("100   "));
    EXPECT_EQ(msgs->texts(), QStringList({u("프린트 완료"), u("프린트 완료")}));

    msgs->clear();
    d.Menu_Print_1Page[7]->trigger();
    EXPECT_EQ(jobs, 2) << "the export prints nothing";
    EXPECT_FALSE(d.Excel_Sw_B);
    // The proposed name joins chart number and date, here 100 and 20060105. The file must still
    // appear at the path that the chooser returned.
    EXPECT_EQ(QFileInfo(proposed).fileName(), QStringLiteral("100_20060105.xlsx"));
    EXPECT_EQ(QFileInfo(proposed).dir().dirName(), QStringLiteral("export"));
    EXPECT_TRUE(QFileInfo::exists(chosen));
    EXPECT_EQ(msgs->texts(), QStringList({u("프린트 완료")}));

    // Form pages: page 2 has a placement and is named; page 1 is empty.
    appendPlacement(d.screen.Sp_W_PageXY, Placement{QStringLiteral("00"), QStringLiteral("000"), QStringLiteral("010"),
                                                    {}, QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("5")});
    // Both page entries are marked visible although only page 2 has a placement, so the empty page
    // 1 is offered to the print as well.
    d.screen.Menu_Page_Sel[0].visible = true;
    d.screen.Menu_Page_Sel[1].visible = true;
    msgs->clear();
    d.Menu_PageAll->trigger();
    EXPECT_EQ(formJobs, 1);
    // The page number is queued before the entry asks for it. 31 lies beyond the limit of 30, so
    // the entry ends with a message and the job count stays at 1.
    msgs->type(QStringLiteral("31"));
    d.Menu_PageJoGun->trigger();
    EXPECT_EQ(formJobs, 1);
    msgs->type(QStringLiteral("2"));
    d.Menu_PageJoGun->trigger();
    EXPECT_EQ(formJobs, 2);
    EXPECT_EQ(msgs->texts(), QStringList({u("출력완료"), u("시작페이지에는 0부터 30까지의 숫자를 입력하세요.\n입력한 값: 31"),
                                          u("출력완료")}))
        << "a page beyond the form's 30 is told, naming the box";
    // Two prompts, one for each use of the entry: a refused number does not ask again by itself.
    ASSERT_EQ(msgs->asked().size(), 2);
    EXPECT_EQ(msgs->asked()[0].prompt, u("폼지용 시작 Page를 입력하세요"));
    EXPECT_EQ(msgs->asked()[0].title, u("시작페이지"));
    EXPECT_EQ(msgs->asked()[0].defaultText, QStringLiteral("2"));

    // A printer that cannot be had: its failure is shown, then the entry ends as
    // every entry does.
    reportPrintDevice() = [] { return std::unique_ptr<QPagedPaintDevice>(); };
    msgs->clear();
    d.Menu_Print_1Page[0]->trigger();
    // The order counts: the printer's failure is told first, and the closing message of the entry
    // still follows.
    EXPECT_EQ(msgs->texts(), QStringList({u("프린터가 없습니다."), u("프린트 완료")}));
    // Put back before the locals captured by the replacements go out of scope.
    reportPrintDevice() = keptReport;
    calibrationPrinter() = keptForms;
    exportFileChooser() = keptChooser;
}

} // namespace

ORV_DB_TEST_SUITE(ScreeningDesk);
// ScreeningResults is a fixture of its own derived from ScreeningDesk, so its tests need a line of
// their own here.
ORV_DB_TEST_SUITE(ScreeningResults);
