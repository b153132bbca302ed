#include "support/answers.h"
#include "support/cases.h"
#include "support/celltyping.h"
#include "support/modalbox.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/grid/spreadmodel.h"
#include "app/session/class_w_pass.h"
#include "app/session/listbar.h"
#include "app/ui/deskregistry.h"
#include "app/settings/setup_rec.h"
#include "app/ui/spreadview.h"
#include "claims/desk/claimfileservices.h"
#include "claims/desk/desksetup.h"
#include "claims/desk/worklists.h"
#include "claims/review/class_w_askmodule.h"
#include "claims/ui/claimswindows.h"
#include "claims/ui/frm_w_ask.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace orv::app;
using namespace orv::claims;

namespace asktest {
using orvtest::u;

// Records the claim-file operations the desk starts.
struct RecordingFiles : desk::ClaimFileServices {
    // Not owned: it points at the fixture's list, which has to outlive the installed services.
    // File operations and window commands share that list, so their relative order can be
    // compared.
    QStringList *calls;
    explicit RecordingFiles(QStringList *c) : calls(c) {}
    void Edi_Askin(SpreadModel &, master::MasterRunContext &, const QString &ym, short kind, short group) override
    {
        *calls << QStringLiteral("Edi_Askin %1 %2 %3").arg(ym).arg(kind).arg(group);
    }
    // The two-argument arg() fills %1 and %2 in one pass, and the later calls then fill %3 and %4.
    // Just the first character of the week text is kept, so "1주 : 01~01" is recorded as "1".
    void Edi_Askin060(SpreadModel &, master::MasterRunContext &, const QString &ym, const QString &week, short kind,
                      short group) override
    {
        *calls << QStringLiteral("Edi_Askin060 %1 %2 %3 %4").arg(ym, week.left(1)).arg(kind).arg(group);
    }
    void Edi_OpenMaster(SpreadModel &, SpreadModel &, master::MasterRunContext &, const QString &ym, short kind,
                        short group, short mode) override
    {
        *calls << QStringLiteral("Edi_OpenMaster %1 %2 %3 %4").arg(ym).arg(kind).arg(group).arg(mode);
    }
    void Edi_OpenMaster060(SpreadModel &, SpreadModel &, master::MasterRunContext &, const QString &ym,
                           const QString &week, short kind, short group, short mode) override
    {
        *calls << QStringLiteral("Edi_OpenMaster060 %1 %2 %3 %4 %5").arg(ym, week.left(1)).arg(kind).arg(group).arg(mode);
    }
    void Edi_ChaDung(SpreadModel &, const QString &ym, short kind, short group) override
    {
        *calls << QStringLiteral("Edi_ChaDung %1 %2 %3").arg(ym).arg(kind).arg(group);
    }
    void Edi_ChaDung060(SpreadModel &, const QString &ym, const QString &week, short kind, short group) override
    {
        *calls << QStringLiteral("Edi_ChaDung060 %1 %2 %3 %4").arg(ym, week.left(1)).arg(kind).arg(group);
    }
    // The flag goes through the integer overload of arg(), so false is recorded as 0 and true as
    // 1.
    void Edi_FileList(bool running) override { *calls << QStringLiteral("Edi_FileList %1").arg(running); }
    void Edi_FileList060(bool running) override { *calls << QStringLiteral("Edi_FileList060 %1").arg(running); }
    // The flag is dropped here, so expectations can tell that the listing was asked for but not
    // with which value.
    void EdiView_FileList060(bool) override { *calls << QStringLiteral("EdiView_FileList060"); }
    void Drg_Setup() override { *calls << QStringLiteral("Drg_Setup"); }
};

class AskDesk : public ::testing::Test
{
protected:
    // Borrowed from the installed answer script, which is set up afresh for each test; the fixture
    // does not delete it.
    Msg::Scripted *msgs = nullptr;
    QStringList calls;
    std::unique_ptr<frm_W_Ask> f;

    // Rights, setup record, file services and clock are shared by the whole process, so the values
    // the tests depend on are written again before each one. The two departments fall into claim
    // groups 1 and 2, which gives the group combos two different entries.
    void SetUp() override
    {
        msgs = &orvtest::installAnswers();
        Pass().Pass_Ask_I = 1;
        SetupRecord &s = Setup_Rec();
        s.User.AskKwaSu_I = 2;
        s.User.UserKwaTabIndex = 1;
        s.Kwa(1).Hos.Kwa_I = 1;
        s.Kwa(1).Ask.AskGroup_I = 1;
        s.Kwa(2).Hos.Kwa_I = 2;
        s.Kwa(2).Ask.AskGroup_I = 2;
        s.Kwa(1).Path.EDI_T = QStringLiteral("/edi");
        desk::installClaimFileServices(std::make_unique<RecordingFiles>(&calls));
    }
    // The window goes first, while the file services and the fixed clock it was built with are
    // still in place. The services go next, because they hold a pointer to this fixture's call
    // list.
    void TearDown() override
    {
        f.reset();
        desk::installClaimFileServices(nullptr);
        Clock::reset();
    }
    // The order counts. The form version and the date must be set before the constructor and
    // show() fill the combos from them. The callbacks can be replaced once the window exists, but
    // must be in place before show(), which already asks about unfinished builds.
    void open(const QDate &today, short ediVer = 0)
    {
        Setup_Rec().Kwa(1).Ask.EdiVer_I = ediVer;
        Clock::setFixed(QDateTime(today, QTime(9, 0)));
        f = std::make_unique<frm_W_Ask>();
        record();
        f->show();
        QCoreApplication::processEvents();
    }
    // Every callee records its arguments.
    void record()
    {
        auto &c = f->commands;
        c.openList = [this] { calls << QStringLiteral("openList"); };
        c.reCalc = [this](bool r) { calls << QStringLiteral("reCalc %1").arg(r); };
        c.runSimsa = [this] { calls << QStringLiteral("runSimsa"); };
        c.saveErr = [this] { calls << QStringLiteral("saveErr"); };
        // The codes are joined with commas at the end of the line, so a build without codes is
        // recorded with a trailing blank, as in "makeMaster 202512 0 1 0 ". The expected strings
        // need that blank.
        c.makeMaster = [this](const master::MasterChoice &m) {
            calls << QStringLiteral("makeMaster %1 %2 %3 %4 %5").arg(m.ym).arg(m.kind).arg(m.group).arg(m.inOut).arg(
                         m.codes.join(QLatin1Char(',')));
        };
        // The codes are left out of this line, so a weekly build that passed some would look the
        // same as one without.
        c.makeMasterWeek = [this](const master::MasterChoice &m, const QString &w) {
            calls << QStringLiteral("makeMasterWeek %1 %2 %3 %4 %5").arg(m.ym, w.left(1)).arg(m.kind).arg(m.group).arg(m.inOut);
        };
        c.selectTargets = [this](const QString &ym, short g, const QString &t, short io, const QStringList &codes) {
            calls << QStringLiteral("selectTargets %1 %2 %3 %4 %5").arg(ym).arg(g).arg(t).arg(io).arg(codes.join(QLatin1Char(',')));
        };
        // The third argument is the whole text of the group entry, such as "1 01.내과", whereas the
        // monthly call receives the group as a number.
        c.selectTargetsWeekly = [this](const QString &ym, const QString &w, const QString &k, const QString &t, short io) {
            calls << QStringLiteral("selectTargetsWeekly %1 %2 %3 %4 %5").arg(ym, w.left(1), k, t).arg(io);
        };
        c.askAppend = [this](const QString &ym) {
            calls << QStringLiteral("askAppend ") + ym;
            return appendCodes;
        };
        c.codeBox = [this](const QString &, const QString &title) {
            calls << QStringLiteral("codeBox ") + title;
            return typedCode;
        };
        // A month without an entry yields an empty text, which the window takes as nothing left
        // unfinished. Each question is noted separately from the calls, so the call lists stay
        // free of it.
        c.unfinishedBuilds = [this](const QString &ym) {
            askedMonths << ym;
            return unfinished.value(ym);
        };
    }
    // click() runs the connected command before it returns, so results can be compared straight
    // after. On a disabled button it does nothing.
    void press(int button) { f->Ribbon_W_Command[std::size_t(button)]->click(); }
    // Finds the combo by object name and gives null if there is none; callers dereference the
    // result unchecked, so renaming a widget in the window makes these tests crash instead of
    // fail.
    QComboBox *combo(const QString &name) const { return f->findChild<QComboBox *>(name); }
    QString shown(const char *name) const { return combo(QString::fromLatin1(name))->currentText(); }

    // Returned by askAppend; an empty list stands for a cancelled dialog.
    QStringList appendCodes;
    QString typedCode;
    // The desk's text on unfinished builds by claim month, and the months asked.
    QMap<QString, QString> unfinished;
    QStringList askedMonths;
};

TEST_F(AskDesk, JanuaryOpensOnDecemberOfTheYearBefore)
{
    open(QDate(2026, 1, 20));
    EXPECT_EQ(f->windowTitle(), u("OrvSql 청구관리"));
    EXPECT_EQ(f->size(), QSize(1027, 770));
    QStringList tabs;
    for (int i = 0; i < f->Tab_W_Ask->count(); ++i)
        tabs << f->Tab_W_Ask->tabText(i);
    EXPECT_EQ(tabs, (QStringList{u("계산및심사"), u("마스터화일작성"), u("EDI청구"), u("DRG청구"), u("EDI화면보기"),
                                 u("EDI수신문서"), u("STOP"), u("작업종료")}));
    QStringList months;
    // The claim month is the month before today, so 20 January 2026 gives December 2025 in the
    // first eight combos. The last two, the search month, stay on the current month, 2026 and 01.
    for (const char *c : {"Combo_W_YY_0", "Combo_W_MM_0", "Combo_W_YY_1", "Combo_W_MM_1", "ComboEDI_0", "ComboEDI_1",
                          "CmbEDI_0", "CmbEDI_1", "Combo_Find_0", "Combo_Find_1"})
        months << shown(c);
    EXPECT_EQ(months, (QStringList{u("2025 년"), u("12 월"), u("2025 년"), u("12 월"), "2025", "12", u("2025년"),
                                   u("12월"), u("2026년"), u("01월")}));
    // The two year lists reach back differently: from 2025 the first starts nine years earlier, at
    // 2016, and the viewer's ten years earlier, at 2015.
    EXPECT_EQ(combo("Combo_W_YY_0")->itemText(0), u("2016 년"));
    EXPECT_EQ(combo("CmbEDI_0")->itemText(0), u("2015년"));
    EXPECT_EQ(f->Date_W_St->date(), QDate(2026, 1, 1));
    EXPECT_EQ(f->Date_W_Ed->date(), QDate(2026, 1, 20));
    EXPECT_EQ(f->claimMonth(0), QStringLiteral("202512"));
    EXPECT_EQ(shown("Combo_W_Kwa_0"), u("00.모두"));
    // The entry for all departments plus the two departments from SetUp.
    EXPECT_EQ(combo("Combo_W_Kwa_0")->count(), 3);
    EXPECT_EQ(combo("Combo_W_BoHum_0")->count(), 23);
    EXPECT_EQ(shown("CmbEDI_2"), u("2.국민공단"));
    EXPECT_EQ(shown("CmbEDI_5"), u("2.외래"));
    EXPECT_EQ(shown("Combo_Ver"), QStringLiteral("050"));
    EXPECT_EQ(f->TextEDI[0]->text(), QStringLiteral("/edi"));
    EXPECT_EQ(shown("Combo_W_Kwa_1"), u("1 01.내과"));
    // isHidden() asks whether the combo itself was hidden. isVisible() would be false as well for
    // a combo on a tab page that is not showing, and so would prove nothing.
    EXPECT_TRUE(combo("Combo_WW_0")->isHidden());
    EXPECT_TRUE(combo("Combo_WW_1")->isHidden());
    EXPECT_EQ(combo("Combo_WW_0")->count(), 0);
    EXPECT_EQ(calls, (QStringList{"Drg_Setup", "Edi_FileList 0"}));
    // The stop flag is already set on an idle desk, so a test that wants to see it being set has
    // to clear it first.
    EXPECT_TRUE(f->AskStop_B());
    EXPECT_FALSE(f->Command_W_Calc->isVisible());
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_F(AskDesk, EndOfAMonthAfterAShorterOneAndTheWeeksOfForm060)
{
    // February has no 31st, so going back one month from 31 March must settle on February and not
    // slip back into March. Version 2 selects form 060, which brings in the week combos.
    open(QDate(2026, 3, 31), 2);
    EXPECT_EQ(shown("CmbEDI_1"), u("02월"));
    EXPECT_EQ(shown("Combo_W_MM_0"), u("02 월"));
    EXPECT_FALSE(combo("Combo_WW_0")->isHidden());
    EXPECT_FALSE(combo("ComboEDI_4")->isHidden());
    // Week 1 sits at index 2, after two other entries. 1 February 2026 is a Sunday and weeks end
    // on Sunday, so the first week is that single day.
    EXPECT_EQ(combo("Combo_WW_0")->itemText(2), u("1주 : 01~01"));
    EXPECT_EQ(shown("Combo_Ver"), QStringLiteral("060"));
    EXPECT_EQ(calls, (QStringList{"Drg_Setup", "Edi_FileList060 0"}));
}

TEST_F(AskDesk, CombosFollowEachOther)
{
    open(QDate(2026, 1, 20), 2);
    // One change on the first tab has to reach three other year combos, whose texts are written
    // differently ("2026 년", "2026", "2026년"), so comparing texts alone would not link them.
    combo("Combo_W_YY_0")->setCurrentIndex(combo("Combo_W_YY_0")->findText(u("2026 년")));
    EXPECT_EQ(shown("Combo_W_YY_1"), u("2026 년"));
    EXPECT_EQ(shown("ComboEDI_0"), "2026");
    EXPECT_EQ(shown("CmbEDI_0"), u("2026년")); // the viewer's list is built around 2025
    // Indexes count from zero: 2 is March.
    combo("Combo_W_MM_0")->setCurrentIndex(2);
    EXPECT_EQ(shown("Combo_W_MM_1"), u("03 월"));
    EXPECT_EQ(shown("ComboEDI_1"), "03");
    EXPECT_EQ(shown("CmbEDI_1"), u("03월"));
    EXPECT_EQ(combo("Combo_WW_0")->itemText(2), u("1주 : 01~01")); // March 2026 begins on a Sunday
    // The weekly combos follow by position, so all three must hold the same entries in the same
    // order.
    combo("Combo_WW_0")->setCurrentIndex(3);
    EXPECT_EQ(combo("Combo_WW_1")->currentIndex(), 3);
    EXPECT_EQ(combo("ComboEDI_4")->currentIndex(), 3);
    combo("Combo_W_BoHum_1")->setCurrentIndex(2);
    EXPECT_EQ(shown("Combo_W_BoHum_2"), u("2.추가청구"));
    EXPECT_EQ(shown("ComboEDI_2"), u("2.추가청구"));
    // The viewer numbers this choice 3 where the other lists number it 2, so the code in front of
    // the text cannot be carried over as it is.
    EXPECT_EQ(shown("CmbEDI_3"), u("3.추가청구"));
    combo("Combo_W_Kwa_1")->setCurrentIndex(1);
    EXPECT_EQ(shown("Combo_W_Kwa_2"), u("2 02.신경과"));
    // These two combos exclude each other: choosing an entry in one puts the other back to "all".
    // It is tried in both directions, first 5 in Combo_W_AskBohum, then 2 in Combo_W_IpWe.
    combo("Combo_W_IpWe")->setCurrentIndex(1);
    combo("Combo_W_AskBohum")->setCurrentIndex(5);
    EXPECT_EQ(shown("Combo_W_IpWe"), u("0.모두"));
    combo("Combo_W_IpWe")->setCurrentIndex(2);
    EXPECT_EQ(shown("Combo_W_AskBohum"), u("00.모두"));
    // A change on the EDI tab does not carry back.
    combo("Combo_W_YY_1")->setCurrentIndex(0);
    EXPECT_EQ(shown("Combo_W_YY_0"), u("2026 년"));
}

TEST_F(AskDesk, RibbonCommandsAndTheirArguments)
{
    open(QDate(2026, 1, 20));
    calls.clear();
    // Ribbon buttons are checkable, so clicking one that is already down toggles it up, and a
    // release must not start the command.
    f->Ribbon_W_Command[0]->setChecked(true);
    f->Ribbon_W_Command[0]->click(); // leaves the button released
    EXPECT_TRUE(calls.isEmpty());
    for (int b = 0; b <= 6; ++b)
        press(b);
    // These choices show up in the last expected call: kind 1 from Combo_W_BoHum_1, then group 1,
    // then in/out 1 from Combo_W_IpWe. The build before it carried 0 for both kind and in/out.
    combo("Combo_W_IpWe")->setCurrentIndex(1);
    combo("Combo_W_BoHum_1")->setCurrentIndex(1);
    press(3);
    // There are more calls than presses because some buttons start several steps. Button 2 alone
    // calls runSimsa once, so the first runSimsa belongs to the run of button 1, after its reCalc.
    EXPECT_EQ(calls, (QStringList{"openList", "reCalc 0", "runSimsa", "saveErr", "runSimsa", "makeMaster 202512 0 1 0 ",
                                  "selectTargets 202512 1 00 0 ", "Edi_Askin 202512 0 1", "Edi_FileList 0",
                                  "Edi_OpenMaster 202512 0 1 0", "Edi_ChaDung 202512 0 1",
                                  "makeMaster 202512 1 1 1 "}));
    // After its run the button must be up and enabled again; left down, the next click would
    // merely release it.
    EXPECT_FALSE(f->Ribbon_W_Command[3]->isChecked());
    EXPECT_TRUE(f->Ribbon_W_Command[3]->isEnabled());
}

// A month whose last master build did not finish: the desk says so when it
// opens (a message and the master tab's line), the line follows the chosen
// month and is renewed after a build.
TEST_F(AskDesk, SaysWhenTheMonthsLastBuildDidNotFinish)
{
    unfinished[QStringLiteral("202512")] = u("2025년 12월 청구마스터 작성이 끝나지 않았습니다");
    Setup_Rec().Kwa(1).Ask.EdiVer_I = 0;
    Clock::setFixed(QDateTime(QDate(2026, 1, 20), QTime(9, 0)));
    f = std::make_unique<frm_W_Ask>();
    record();
    f->show();
    // Checked without processing events: the message must already have been given when show()
    // returns.
    EXPECT_EQ(msgs->texts(), QStringList{unfinished.value(QStringLiteral("202512"))});
    EXPECT_EQ(f->Label_W_Unfinished->text(), unfinished.value(QStringLiteral("202512")));
    EXPECT_FALSE(f->Label_W_Unfinished->isHidden());

    combo("Combo_W_MM_0")->setCurrentIndex(10); // November
    EXPECT_TRUE(f->Label_W_Unfinished->isHidden());
    combo("Combo_W_MM_0")->setCurrentIndex(11);
    EXPECT_FALSE(f->Label_W_Unfinished->isHidden());
    unfinished.clear();
    // Cleared after the month changes above, which ask as well, so what is left afterwards is the
    // one question put after the build.
    askedMonths.clear();
    press(3);
    EXPECT_EQ(askedMonths, QStringList{"202512"});
    EXPECT_TRUE(f->Label_W_Unfinished->isHidden());
    EXPECT_EQ(msgs->texts().size(), 1) << "only the opening tells with a message";
}

// The recalculation makes each row's name cell active in turn: the list
// scrolls with the work.
TEST_F(AskDesk, ListScrollsToTheRowARunMadeActive)
{
    open(QDate(2026, 1, 20));
    SpreadModel &list = *f->Sp_W_List[1];
    list.setMaxRows(300);
    // Replaces the recorder with a run that makes column 2, row 280 active and then yields, the
    // point at which the view can follow the model. Grid cells count from 1 and view indexes from
    // 0, hence row 279 and column 1 below.
    f->commands.reCalc = [this, &list](bool) {
        list.setActiveCell(2, 280);
        f->runContext().yield();
    };
    press(1);
    const QModelIndex current = f->Sp_W_ListView[1]->currentIndex();
    EXPECT_EQ(current.row(), 279);
    EXPECT_EQ(current.column(), 1);
    const QRect shownCell = f->Sp_W_ListView[1]->visualRect(current);
    EXPECT_TRUE(f->Sp_W_ListView[1]->viewport()->rect().intersects(shownCell)) << "scrolled into view";
}

TEST_F(AskDesk, RibbonDisabledWhileACommandRuns)
{
    open(QDate(2026, 1, 20));
    QList<bool> enabled;
    // The button states are read from inside the running command. The list has to hold exactly
    // seven values, which also shows that the command ran once.
    f->commands.runSimsa = [&] {
        for (QPushButton *b : f->Ribbon_W_Command)
            enabled << b->isEnabled();
    };
    press(2);
    // All seven are locked, the pressed one included, so a second command cannot be started by a
    // click during the first.
    EXPECT_EQ(enabled, QList<bool>(7, false));
    for (QPushButton *b : f->Ribbon_W_Command)
        EXPECT_TRUE(b->isEnabled());
}

TEST_F(AskDesk, ViewerFieldTablePositions)
{
    open(QDate(2026, 1, 20));
    SpreadModel &fields = *f->SpEdi[2];
    fields.setMaxRows(4);
    // Column 2 holds field widths, from which the start positions are summed: 1, 1+2=3, 3+3=6,
    // 6+5=11. The last width, 4, affects no start.
    const int widths[] = {2, 3, 5, 4};
    for (int r = 1; r <= 4; ++r)
        fields.setValue(r, 2, widths[r - 1]);
    // The marks behind the hidden rows: row 1 carries a 1 in column 3 and row 3 a 1 in column 4.
    // Column 3 also receives the start positions, so what is set here does not survive for the
    // other rows.
    fields.setValue(1, 3, 1);
    fields.setValue(3, 4, 1);
    f->SpEdi[1]->setMaxRows(5);
    // Run a second time on purpose, now that the table has content; it also empties SpEdi[1],
    // which held five rows.
    f->Ask_SetupControls();
    QStringList starts;
    QList<bool> hidden;
    for (int r = 1; r <= 4; ++r) {
        starts << fields.text(r, 3);
        hidden << f->SpEdiView[2]->isRowHidden(r - 1);
    }
    EXPECT_EQ(starts, (QStringList{"1", "3", "6", "11"}));
    EXPECT_EQ(hidden, (QList<bool>{true, false, true, false}));
    EXPECT_EQ(f->SpEdi[1]->MaxRows(), 0);
}

TEST_F(AskDesk, WeeklyCommandsWithForm060)
{
    open(QDate(2026, 3, 5), 2);
    // Index 3 is week 2, because week 1 is at index 2; the 2 after the month in each expected call
    // comes from here.
    combo("Combo_WW_0")->setCurrentIndex(3);
    calls.clear();
    for (int b : {3, 4, 5, 6})
        press(b);
    EXPECT_EQ(calls, (QStringList{"makeMasterWeek 202602 2 0 1 0", u("selectTargetsWeekly 202602 2 1 01.내과 00 0"),
                                  "Edi_Askin060 202602 2 0 1", "Edi_FileList060 0",
                                  "Edi_OpenMaster060 202602 2 0 1 0", "Edi_ChaDung060 202602 2 0 1"}));
}

TEST_F(AskDesk, AdditionalClaimCodes)
{
    open(QDate(2026, 1, 20));
    combo("Combo_W_BoHum_1")->setCurrentIndex(2);
    calls.clear();
    press(4); // the dialog cancelled: nothing runs
    EXPECT_EQ(calls, QStringList{"askAppend 202512"});
    EXPECT_TRUE(f->Ribbon_W_Command[4]->isEnabled());
    appendCodes = QStringList{"AA100", "BB200"};
    press(4);
    // The build does not ask for codes again: it uses those picked by the press of button 4 before
    // it, so askAppend appears once for the two presses.
    press(3);
    EXPECT_EQ(calls.mid(1), (QStringList{"askAppend 202512", "selectTargets 202512 1 00 0 AA100,BB200",
                                         "makeMaster 202512 2 1 0 AA100,BB200"}));
}

TEST_F(AskDesk, NoRightsNoDesk)
{
    // SetUp grants the right, so it is withdrawn before opening. The window object is still
    // created; it stays invisible and one message is given.
    Pass().Pass_Ask_I = 0;
    open(QDate(2026, 1, 20));
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(msgs->texts().size(), 1);
}

TEST_F(AskDesk, ClosingAsksAndWaitsForTheRunningCommand)
{
    open(QDate(2026, 1, 20));
    msgs->answer(Msg::No);
    f->Tab_W_Ask_Click(7);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(msgs->texts(), QStringList{u("청구작업을 종료합니다.")});
    EXPECT_EQ(msgs->titles(), QStringList{u("작업종료")});
    // The second button, No, is the default, so pressing Enter by reflex does not end the work.
    EXPECT_EQ(msgs->shown().at(0).style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);

    bool openDuringJob = false;
    f->commands.openList = [this, &openDuringJob] {
        // Clearing the flag marks the run as going on. Closing with Yes must set it to ask the
        // command to stop, yet keep the window up until the command returns, since the callback is
        // still running inside it.
        f->AskStop_B() = false;
        msgs->answer(Msg::Yes);
        f->Tab_W_Ask_Click(7); // the clerk closes while the list runs
        openDuringJob = f->isVisible();
        EXPECT_TRUE(f->AskStop_B());
    };
    press(0);
    EXPECT_TRUE(openDuringJob);
    EXPECT_FALSE(f->isVisible());
    // One question for the No above and one for the Yes during the run; the delayed close after
    // the command does not ask again.
    EXPECT_EQ(msgs->texts().size(), 2); // asked once
}

// A cell edit open as the desk is closed, by its frame's close box or by the
// tab "작업종료" clicked with the mouse. 아니오: the desk is as it was, on its
// page, the editor open with what was typed and the cell as it held. Yes:
// the desk goes and nothing of the edit went into the cell.
TEST_F(AskDesk, TheClosingQuestionLeavesAnOpenEditToItsAnswer)
{
    for (const bool byTab : {false, true}) {
        SCOPED_TRACE(byTab ? "exit tab" : "close box");
        // The Yes at the end of a round closes the window, so each round builds its own.
        open(QDate(2026, 1, 20));
        f->Tab_W_Ask->setCurrentIndex(4);
        SpreadModel &fields = *f->SpEdi[1];
        fields.setMaxRows(2);
        fields.setText(1, 1, QStringLiteral("A"));
        f->activateWindow();
        // Keyboard focus is given to widgets of the active window, so without this wait the editor
        // and focus checks below could fail for reasons of timing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        // QPointer turns null when the editor is destroyed, so the later check on it tells whether
        // this same editor survived the question.
        const QPointer<QLineEdit> editor =
            orvtest::typeIntoOpenCell(f->SpEdiView[1], fields.index(0, 0), QStringLiteral("B"));
        ASSERT_TRUE(editor);
        QTabBar *tabs = f->Tab_W_Ask->tabBar();
        const auto closeDesk = [&] {
            if (byTab)
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(7).center());
            else
                f->close();
        };
        // Drops the previous round's questions, so the list compared below holds just this one.
        msgs->clear();
        msgs->answer(Msg::No);

        closeDesk();

        EXPECT_EQ(msgs->texts(), QStringList{u("청구작업을 종료합니다.")});
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->Tab_W_Ask->currentIndex(), 4) << "on its page";
        ASSERT_TRUE(editor) << "the editor still open";
        ASSERT_TRUE(orvtest::focusComesTo(editor)) << "the cursor back in the editor";
        EXPECT_TRUE(f->SpEdiView[1]->editing());
        EXPECT_EQ(editor->text(), QStringLiteral("B"));
        EXPECT_EQ(fields.text(1, 1), QStringLiteral("A"));

        msgs->answer(Msg::Yes);
        closeDesk();

        EXPECT_FALSE(f->isVisible());
        // The window is closed but still owned by the fixture, so its views and models can be
        // read. The typed "B" must be discarded, not written as the editor goes.
        EXPECT_FALSE(f->SpEdiView[1]->editing());
        EXPECT_EQ(fields.text(1, 1), QStringLiteral("A"));
    }
}

TEST_F(AskDesk, StopSetsBothFlags)
{
    open(QDate(2026, 1, 20));
    // Both flags are cleared first, as the window's own is already set on an idle desk. One
    // belongs to the window and the other to the shared module, and the stop tab must set both.
    f->AskStop_B() = false;
    AskModule().StopAction_B = false;
    f->Tab_W_Ask_Click(6);
    EXPECT_TRUE(f->AskStop_B());
    EXPECT_TRUE(AskModule().StopAction_B);
    calls.clear();
    // The viewer tab uses the 060 listing even though this desk was opened with form 050.
    f->Tab_W_Ask_Click(4);
    EXPECT_EQ(calls, QStringList{"EdiView_FileList060"});
}

TEST_F(AskDesk, ReDerivationButton)
{
    open(QDate(2026, 1, 20));
    EXPECT_FALSE(f->Command_W_Calc->isVisible());
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    // The button stays hidden until this panel is double-clicked. sendEvent() delivers at once and
    // does not take ownership, so an event on the stack is fine.
    QCoreApplication::sendEvent(f->SSPanel1[6], &dbl);
    EXPECT_TRUE(f->Command_W_Calc->isVisible());
    calls.clear();
    typedCode = QStringLiteral("12345");
    f->Command_W_Calc->click();
    typedCode = QStringLiteral("96374");
    f->Command_W_Calc->click();
    // Both entries are asked for, but just the second is accepted and starts the recalculation. It
    // passes true, where ribbon button 1 passes false. The refused entry gives no message.
    EXPECT_EQ(calls, (QStringList{u("codeBox 다시계산"), u("codeBox 다시계산"), "reCalc 1"}));
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_F(AskDesk, TransfersDoubleClickSpaceAndHeaderClick)
{
    open(QDate(2026, 1, 20));
    SpreadModel &l0 = *f->Sp_W_List[0];
    SpreadModel &l1 = *f->Sp_W_List[1];
    l0.setMaxRows(3);
    for (int r = 1; r <= 3; ++r) {
        // Charts run 3, 2, 1 from the top, so a chart number tells which row was moved, and the
        // sort further down has something to change.
        l0.setText(r, 1, QString::number(4 - r));
        l0.setText(r, 4, QStringLiteral("1"));
    }
    // selectRow() counts from 0, so this is grid row 2, chart 2.
    f->Sp_W_ListView[0]->selectRow(1);
    f->Command_W_Cal[0]->click(); // ▶
    EXPECT_EQ(l1.MaxRows(), 1);
    EXPECT_EQ(l1.text(1, 1), QStringLiteral("2"));
    f->Command_W_Cal[1]->click(); // ▷▶
    // One row plus all three: the transfer copies, leaving the source list full, and chart 2 is
    // added again although it is already there.
    EXPECT_EQ(l1.MaxRows(), 4);
    // Row 3 of list 0 holds chart 1. It is appended as row 5 and becomes the current line, which
    // is why the space bar below removes it and leaves 2, 3, 2, 1.
    f->Sp_W_List_DblClick(0, 3);
    EXPECT_EQ(l1.text(5, 1), QStringLiteral("1"));
    EXPECT_EQ(f->Sp_W_ListView[1]->currentIndex().row(), 4);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(f->Sp_W_ListView[1], &space); // deletes the active row
    EXPECT_EQ(l1.MaxRows(), 4);
    for (int r = 1; r <= l1.MaxRows(); ++r)
        l1.setText(r, 2, u("김"));
    f->Sp_W_List_Click(1, 0); // list 1 is only sorted: equal visits stay
    QStringList charts;
    for (int r = 1; r <= l1.MaxRows(); ++r)
        charts << l1.text(r, 1);
    EXPECT_EQ(charts, (QStringList{"1", "2", "2", "3"}));
    f->Text_W_Name[1]->setText(u("김"));
    QList<int> found;
    for (int i = 0; i < 5; ++i) {
        f->Search_Enter(1, true);
        found << f->Sp_W_ListView[1]->currentIndex().row();
    }
    EXPECT_EQ(found, (QList<int>{0, 1, 2, 3, 0})); // every row holds the name; the search wraps
    f->Command_W_Cal[3]->click(); // ◀◁
    EXPECT_EQ(l1.MaxRows(), 0);
    f->Command_W_Cal[4]->click(); // 이름색인
    EXPECT_EQ(f->Command_W_Cal[0]->text(), u("▶"));
    EXPECT_EQ(f->Command_W_Cal[9]->text(), u("◀"));
    EXPECT_EQ(f->Command_W_Cal[14]->text(), u("이름색인"));
}

// The clerk clicks the visit of chart 300 on line 1 of list 1, then a click
// on the list's heading sorts it: the visit clicked stays current where the
// sort put it, and the space bar takes that visit off the list, not the one
// that took its line. Gone, it leaves no line current: the space bar then
// takes nothing.
TEST_F(AskDesk, TheSpaceBarAfterASortTakesOffTheVisitClicked)
{
    open(QDate(2026, 1, 20));
    SpreadModel &l1 = *f->Sp_W_List[1];
    SpreadView *view = f->Sp_W_ListView[1];
    l1.setMaxRows(3);
    const char *const visits[][2] = {{"300", "20260107"}, {"100", "20260105"}, {"200", "20260106"}};
    for (int r = 1; r <= 3; ++r) {
        for (const int c : {desk::VisitCol::ChartNo, desk::VisitCol::KeyChartNo})
            l1.setText(r, c, QLatin1String(visits[r - 1][0]));
        for (const int c : {desk::VisitCol::Ymd, desk::VisitCol::KeyYmd})
            l1.setText(r, c, QLatin1String(visits[r - 1][1]));
        l1.setText(r, desk::VisitCol::Kwa, QStringLiteral("1"));
        l1.setText(r, desk::VisitCol::IpWe, QStringLiteral("1"));
    }
    // The view has to be laid out first, as the click positions below are computed from its cell
    // and heading rectangles.
    view->applyLayout();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(l1.index(0, 0)).center());
    QHeaderView *heading = view->horizontalHeader();
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                      QPoint(heading->sectionViewportPosition(0) + heading->sectionSize(0) / 2, heading->height() / 2));
    const auto charts = [&l1] {
        QStringList out;
        for (int r = 1; r <= l1.MaxRows(); ++r)
            out << l1.text(r, desk::VisitCol::ChartNo);
        return out;
    };
    ASSERT_EQ(charts(), (QStringList{"100", "200", "300"})) << "sorted by the visit date";
    EXPECT_EQ(l1.activeRow(), 3);
    EXPECT_EQ(view->currentIndex().row(), 2);

    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(charts(), (QStringList{"100", "200"})) << "the visit clicked taken off";
    // Row 0 means that no line is active, so the second space bar has nothing to act on.
    EXPECT_EQ(l1.activeRowInGrid(), 0);
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(charts(), (QStringList{"100", "200"})) << "nothing taken off";
}

TEST_F(AskDesk, OpensFromTheListBarOnce)
{
    Clock::setFixed(QDateTime(QDate(2026, 1, 20), QTime(9, 0)));
    const ListBar::Entry *entry = ListBar::find(u("청구업무"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->action, ListBar::Action::OpenDesk);
    // Makes the window known to the registry, without which the target of the list bar entry could
    // not be opened. This window is created by the registry, not by open(), so its callbacks are
    // not the recorders.
    orv::claims::registerWindows();
    EXPECT_TRUE(DeskRegistry::open(entry->target));
    QWidget *desk = DeskRegistry::instance(entry->target);
    ASSERT_NE(qobject_cast<frm_W_Ask *>(desk), nullptr);
    EXPECT_TRUE(desk->isVisible());
    EXPECT_FALSE(desk->isModal());
    EXPECT_EQ(desk->windowTitle(), u("OrvSql 청구관리"));
    // A second opening must bring back the same window and not build another.
    EXPECT_TRUE(DeskRegistry::open(entry->target));
    EXPECT_EQ(DeskRegistry::instance(entry->target), desk);
    // Taken out of the registry before deletion, so that no dangling pointer stays behind for
    // later tests, and deleted here while the file services are still installed.
    DeskRegistry::remove(entry->target);
    delete desk;
}

struct GroupCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char *name;
    QList<std::pair<short, short>> departments; // department, claim group
    QStringList items;
};

// Departments sharing a group are joined in one item: 1 and 3 in group 1 give "1 01.내과,03.정신과",
// placed before group 2. In the last case the tenth department has group 0 and yields no item.
const QList<GroupCase> kGroupCases = {
    {"OneGroup", {{1, 1}}, {"1 01.내과"}},
    {"RepeatedGroup", {{1, 1}, {2, 2}, {3, 1}}, {"1 01.내과,03.정신과", "2 02.신경과"}},
    {"NineGroupsAtMost",
     {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 0}},
     {"1 01.내과", "2 02.신경과", "3 03.정신과", "4 04.일반외과", "5 05.정형외과", "6 06.신경외과", "7 07.흉부외과",
      "8 08.성형외과", "9 09.마취통증의학과"}},
};

class ClaimGroups : public ::testing::TestWithParam<GroupCase>
{
};

TEST_P(ClaimGroups, Items)
{
    SetupRecord setup;
    // The count says how many slots are in use, so it has to match the number filled below.
    setup.User.AskKwaSu_I = short(GetParam().departments.size());
    short slot = 0;
    for (const auto &[kwa, group] : GetParam().departments) {
        // Slots count from 1, so the increment comes before the first use; the next line relies on
        // it having happened and writes to the same slot.
        setup.Kwa(++slot).Hos.Kwa_I = kwa;
        setup.Kwa(slot).Ask.AskGroup_I = group;
    }
    EXPECT_EQ(desk::claimGroupItems(setup), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Slots, ClaimGroups, ::testing::ValuesIn(kGroupCases), orvtest::caseName);

} // namespace asktest
