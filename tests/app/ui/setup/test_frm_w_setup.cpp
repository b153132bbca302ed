// The settings window's behaviour without a database: department tabs, slot
// switches, the department relabel, strict fields, the title close question,
// the usage dialog and the rounding set chosen at loading.
#include "app/ui/setup/setupwindowsupport.h"

#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"

#include "support/celltyping.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace orv::app;

using setuptest::control;

namespace {

using orvtest::u;

// Slot k takes the code at index k - 1. The codes don't follow the slot numbers (slot 3 has 53),
// so mixing up a slot and its code shows in the captions.
const short kCodes[] = {1, 5, 53, 10, 11, 12, 13, 14, 15, 23};

// sendEvent delivers the key at once and without a need for focus, so this works on a window that
// was never shown. The event may live on the stack because sendEvent doesn't take ownership.
void pressEnter(QWidget *w)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &key);
}

// Sends a press and a release, since a widget may react to either. The release names the left
// button as its cause but no button as still held, as Qt does for a real click.
void click(QWidget *w)
{
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

// Returns the captions in tab order, so one comparison checks the number of tabs, their order and
// their texts.
QStringList tabCaptions(const QTabBar *tabs)
{
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    return captions;
}

// Captions of the first `count` department tabs of kCodes.
QStringList captionsFor(int count)
{
    QStringList captions;
    for (int k = 0; k < count; ++k)
        captions << SetupConvert::departmentTabCaption(kCodes[k]);
    return captions;
}

} // namespace

// Three departments, each slot with its own department, the tabs built.
class SetupTabs : public SetupWindowTest
{
protected:
    void SetUp() override
    {
        SetupWindowTest::SetUp();
        // The count is 3, but all ten slots get a code below, so that a rebuild to more tabs finds
        // a caption for each.
        Setup_Rec().User.AskKwaSu_I = 3;
        for (int k = 1; k <= 10; ++k)
            Setup_Rec().Kwa(k).Hos.Kwa_I = kCodes[k - 1];
        // The record must be filled before this call, which puts slot 1 into the controls. Enter
        // in the count field then builds the tabs that the tests pick from.
        w->ShowSettings(1);
        pressEnter(w->Text_W_AskSu);
        name = control<QLineEdit>(w.get(), QStringLiteral("Text_W_Hos_3"));
    }

    // The user picks tab k.
    void pick(int k) { w->Tab_W_Kwa->setCurrentIndex(k - 1); }

    // Shows the hospital name of the slot on display. The tests type into it to see which slot an
    // edit ends up in.
    QLineEdit *name = nullptr;
};

struct RebuildCase {
    const char *name;
    int shownBefore;
    const char *typed;
    // The count field is rewritten in some cases only: "12" becomes "10", and "0" and "abc" become
    // "1", while "-3" and "2.5" stay as typed although they give one and two tabs.
    const char *textAfter;
    int tabs;
    int shownAfter;
};

// The number of tabs is kept between 1 and 10, and a fraction is cut off. The shown slot survives
// as long as it still has a tab; with slot 3 shown and "2" typed, slot 2 takes its place.
const RebuildCase kRebuilds[] = {
    {"twelve_gives_ten_tabs", 1, "12", "10", 10, 1},
    {"zero_gives_one_tab", 1, "0", "1", 1, 1},
    {"letters_give_one_tab", 1, "abc", "1", 1, 1},
    {"minus_three_stays_with_one_tab", 1, "-3", "-3", 1, 1},
    {"two_and_a_half_gives_two_tabs", 1, "2.5", "2.5", 2, 1},
    {"more_tabs_keep_the_shown_slot", 2, "5", "5", 5, 2},
    {"fewer_tabs_than_the_shown_slot_show_the_last", 3, "2", "2", 2, 2},
};

class SetupTabRebuild : public SetupTabs, public ::testing::WithParamInterface<RebuildCase>
{
};

TEST_P(SetupTabRebuild, EnterInTheCountField)
{
    const RebuildCase &c = GetParam();
    pick(c.shownBefore);
    ASSERT_EQ(w->ShownSlot_I, c.shownBefore);
    // An edit that isn't in the record yet. Where it ends up tells whether the rebuild gathered
    // the slot, reloaded it or left it alone.
    name->setText(QStringLiteral("편집"));
    w->Text_W_AskSu->setText(QString::fromUtf8(c.typed));
    pressEnter(w->Text_W_AskSu);

    EXPECT_EQ(w->Text_W_AskSu->text(), QString::fromUtf8(c.textAfter));
    EXPECT_EQ(tabCaptions(w->Tab_W_Kwa), captionsFor(c.tabs));
    EXPECT_EQ(w->ShownSlot_I, c.shownAfter);
    EXPECT_EQ(w->Tab_W_Kwa->currentIndex(), c.shownAfter - 1) << "the selected tab is the shown slot";
    // True only for the last case, 3 > 2: the edit goes into slot 3 of the record, the stored
    // count drops to 2 and the field shows the empty name of slot 2. In the other cases the edit
    // stays in the field, and the stored count remains 3 even when five or ten tabs are shown.
    const bool slotLost = c.shownBefore > c.tabs;
    EXPECT_EQ(Setup_Rec().Kwa(c.shownBefore).Hos.NameHospital_T, slotLost ? QStringLiteral("편집") : QString())
        << "only a slot that loses its tab is gathered";
    EXPECT_EQ(Setup_Rec().User.AskKwaSu_I, slotLost ? c.tabs : 3);
    EXPECT_EQ(name->text(), slotLost ? QString() : QStringLiteral("편집"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupTabRebuild, ::testing::ValuesIn(kRebuilds),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SetupTabs, SlotSwitchKeepsTheEditsOfEachSlotInTheRecord)
{
    EXPECT_EQ(tabCaptions(w->Tab_W_Kwa), (QStringList{u("01.내과"), u("05.정형"), u("53.소아")}));
    // Changing the tab first gathers the controls into the slot being left and then loads the new
    // one. The order matters: loading first would overwrite the edit.
    pick(2);
    name->setText(QStringLiteral("둘째"));
    pick(3);
    EXPECT_EQ(Setup_Rec().Kwa(2).Hos.NameHospital_T, QStringLiteral("둘째"));
    EXPECT_EQ(name->text(), QString());
    name->setText(QStringLiteral("셋째"));
    pick(2);
    EXPECT_EQ(name->text(), QStringLiteral("둘째"));
    EXPECT_EQ(Setup_Rec().Kwa(3).Hos.NameHospital_T, QStringLiteral("셋째"));

    name->setText(QStringLiteral("다시"));
    // Selecting the slot already shown must neither gather nor reload: the record keeps the older
    // name and the field keeps the newer one.
    w->Kwa_Tab_Select(2);
    EXPECT_EQ(Setup_Rec().Kwa(2).Hos.NameHospital_T, QStringLiteral("둘째")) << "the shown tab copies nothing";
    EXPECT_EQ(name->text(), QStringLiteral("다시"));
}

// A person types into a list cell and, without Enter, clicks another
// department's tab (the tab bar takes no focus, so the editor stays open):
// the typed text stays with the department it was typed in.
TEST_F(SetupTabs, ListCellTypedWithoutEnterStaysWithItsDepartmentAcrossATabClick)
{
    using List = Class_W_Setup_Public_Hang;
    // Gives the second department a list entry of its own, so that text landing in the wrong list,
    // or a list that isn't reloaded, can be seen.
    Setup_Rec().Kwa(2).Hang.Set(List::DefLabList, 1, QStringLiteral("X-ray"));
    w->show();
    // The cell editor needs real keyboard focus, so the test stops here if the window doesn't
    // become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    auto *pages = control<QTabWidget>(w.get(), QStringLiteral("Tab_W_KwaPages"));
    const int listPage = pages->count() - 1;
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(listPage).center());
    auto *view = control<SpreadView>(w.get(), QStringLiteral("Sp_W_HangMok"));
    // The model index counts from 0, while text() counts rows and columns from 1: index(0, 0) and
    // text(1, 1) are the same cell.
    const QPoint cell = view->visualRect(w->Sp_W_HangMok->index(0, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
    // Without an open editor the typing would go elsewhere and the test would prove nothing about
    // an unfinished edit.
    ASSERT_TRUE(view->editing());
    orvtest::typeText(QApplication::focusWidget(), u("소화기내시경"));

    // Uses a real mouse click where pick() sets the index, because the case depends on what a
    // click on the tab bar does to an editor that is still open.
    auto clickTab = [this](int k) {
        QTest::mouseClick(w->Tab_W_Kwa, Qt::LeftButton, {}, w->Tab_W_Kwa->tabRect(k - 1).center());
    };
    clickTab(2);
    EXPECT_EQ(w->ShownSlot_I, 2);
    // The open editor has to hand over its text before the slot changes. If it did so afterwards,
    // the text would land in the second department's list, which the checks below rule out.
    EXPECT_EQ(Setup_Rec().Kwa(1).Hang.Get(List::DefLabList, 1), u("소화기내시경"));
    EXPECT_EQ(w->Sp_W_HangMok->text(1, 1), QStringLiteral("X-ray")) << "the second department's list is shown";
    clickTab(1);
    EXPECT_EQ(Setup_Rec().Kwa(2).Hang.Get(List::DefLabList, 1), QStringLiteral("X-ray"))
        << "nothing typed reaches the other department";
    EXPECT_EQ(w->Sp_W_HangMok->text(1, 1), u("소화기내시경"));
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_F(SetupTabs, PickingADepartmentRelabelsTheSelectedTabAtOnce)
{
    pick(2);
    auto *department = control<QComboBox>(w.get(), QStringLiteral("Combo_W_Hos_0"));
    EXPECT_EQ(department->currentText(), u("05.정형외과"));
    // 30 is a position in the list, not a department code; the item there is stored as 53. The
    // caption follows the list at once, and two tabs may carry the same one.
    department->setCurrentIndex(30);
    EXPECT_EQ(tabCaptions(w->Tab_W_Kwa), (QStringList{u("01.내과"), u("53.소아"), u("53.소아")}));
    EXPECT_EQ(Setup_Rec().Kwa(2).Hos.Kwa_I, 5) << "nothing gathered yet";
    pick(1);
    EXPECT_EQ(Setup_Rec().Kwa(2).Hos.Kwa_I, 53) << "the dental department is stored by its code";
}

TEST_F(SetupTabs, UnknownDepartmentCodeShowsNoItemAndStays)
{
    // As a code, 30 belongs to no item of the list, and neither does 7 in the other box, so both
    // boxes show no selection.
    Setup_Rec().Kwa(2).Hos.Kwa_I = 30;
    Setup_Rec().Kwa(2).Jin.BohumHakinMsg_I = 7;
    pick(2);
    EXPECT_EQ(control<QComboBox>(w.get(), QStringLiteral("Combo_W_Hos_0"))->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>(w.get(), QStringLiteral("Combo_W_JinRou_1"))->currentIndex(), -1);
    pick(1);
    // Gathering a box without a selection leaves the member as it was. Writing the index -1 or a
    // default would destroy a stored code merely because the slot was looked at.
    EXPECT_EQ(Setup_Rec().Kwa(2).Hos.Kwa_I, 30);
    EXPECT_EQ(Setup_Rec().Kwa(2).Jin.BohumHakinMsg_I, 7);
}

struct StrictCase {
    const char *name;
    const char *control;
    const char *typed;
    // The value the member holds after gathering, which for refused text is the one set before the
    // window was filled.
    const char *memberAfter;
    const char *named; // the field the message names; nullptr: no message
};

// Blanks around a number are ignored, but an empty field isn't read as 0: the count stays 3. A
// unit word isn't stripped here, so "1000원" leaves 5000 in place.
const StrictCase kStricts[] = {
    {"retry_count_number", "Text_W_AprEtc_0", " 4 ", "4", nullptr},
    {"retry_count_letters", "Text_W_AprEtc_0", "abc", "3", "승인 실패시 재시도 횟수"},
    {"retry_count_blank", "Text_W_AprEtc_0", "", "3", "승인 실패시 재시도 횟수"},
    {"minimum_amount_number", "Text_W_AprEtc_1", "1000.5", "1000.5", nullptr},
    {"minimum_amount_with_unit", "Text_W_AprEtc_1", "1000원", "5000", "현금영수증 최소 발행 금액"},
};

class SetupStrictField : public SetupWindowTest, public ::testing::WithParamInterface<StrictCase>
{
};

TEST_P(SetupStrictField, NotANumberKeepsTheMemberAndNamesTheField)
{
    const StrictCase &c = GetParam();
    // The starting values differ from the accepted ones in the table, so a kept member and a
    // stored one can't be confused. They are set before ShowSettings because that call fills the
    // fields from the record.
    Setup_Rec().User.AprEtc_RetryCnt = 3;
    Setup_Rec().User.AprEtc_ApprovalPrice = 5000;
    w->ShowSettings(1);
    auto *field = control<QLineEdit>(w.get(), QString::fromUtf8(c.control));
    field->setText(QString::fromUtf8(c.typed));
    w->GatherSettings(1);

    // The two fields feed different members, so the control's name decides which one is read back.
    const bool retry = QByteArray(c.control) == "Text_W_AprEtc_0";
    const QString member = retry ? QString::number(Setup_Rec().User.AprEtc_RetryCnt)
                                 : QString::number(double(Setup_Rec().User.AprEtc_ApprovalPrice));
    EXPECT_EQ(member, QString::fromUtf8(c.memberAfter));
    if (!c.named) {
        EXPECT_TRUE(msgs->shown().isEmpty());
        return;
    }
    // Only one field is wrong, so exactly one message is expected; the other fields pass without
    // complaint.
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_TRUE(msgs->texts().at(0).contains(QString::fromUtf8(c.named))) << msgs->texts().at(0).toStdString();
    EXPECT_EQ(field->text(), QString::fromUtf8(c.memberAfter)) << "the field shows the value kept";
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupStrictField, ::testing::ValuesIn(kStricts),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SetupWindowTest, TitleCloseAsksAndNoKeepsTheEdits)
{
    w->show();
    auto *field = control<QLineEdit>(w.get(), QStringLiteral("Text_W_User_0"));
    field->setText(QStringLiteral("김의사"));
    // No answer has been scripted yet, so the message service falls back to the default button,
    // which the style below sets to the second one, No.
    w->Ribbon_W_HeadCom[2]->click();
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->texts().at(0), u("OrvSql2002 설정을 종료합니다."));
    EXPECT_EQ(msgs->titles().at(0), u("작업 종료"));
    EXPECT_EQ(msgs->shown().at(0).style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    EXPECT_TRUE(w->isVisible()) << "No is the default answer";
    EXPECT_EQ(field->text(), QStringLiteral("김의사"));

    // Answers the next question with Yes, so the same button now closes the window.
    msgs->answer(Msg::Yes);
    w->Ribbon_W_HeadCom[2]->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Setup_Rec().User.User_DrName_T, QString()) << "closing gathers nothing";
}

// Unlike the close button in the title, this one hides the window directly; the empty message list
// proves that no question was asked.
TEST_F(SetupWindowTest, EscButtonClosesWithoutAQuestion)
{
    w->show();
    w->Ribbon_W_Command[1]->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(msgs->shown().isEmpty());
}

namespace {

// Stands in for the usage dialog: remembers what it was handed and leaves
// its answer in Public_Dim.
struct UsageDialogLog {
    // The code, program and kind are copied at the moment the dialog is opened, since the shared
    // state may change afterwards.
    QString code;
    short program = 0;
    short kind = 0;
    int opened = 0;
    // Null stands for a cancelled dialog and leaves the code as it was handed over. An empty but
    // non-null string would count as an answer and be written.
    QString answer;
};

class UsageDialogStandIn : public QDialog
{
public:
    explicit UsageDialogStandIn(UsageDialogLog *log) : m_log(log) {}
    // Replaces the modal loop of QDialog, so the test doesn't wait for a user. It returns Accepted
    // for a cancel as well; the difference lies only in whether Code_T was changed.
    int exec() override
    {
        ++m_log->opened;
        m_log->code = Public_Dim().Code_T;
        m_log->program = Public_Dim().Program_I;
        m_log->kind = Public_Dim().Kind_I;
        if (!m_log->answer.isNull())
            Public_Dim().Code_T = m_log->answer;
        return QDialog::Accepted;
    }

private:
    // Not owned: the log belongs to the fixture and has to outlive the dialog, which TearDown
    // deletes while the fixture still exists.
    UsageDialogLog *m_log;
};

} // namespace

class SetupUsageDialog : public SetupWindowTest
{
protected:
    void SetUp() override
    {
        SetupWindowTest::SetUp();
        DeskRegistry::add(QStringLiteral("frm_W_YbSelect"), [this] { return new UsageDialogStandIn(&log); });
        field = control<QLineEdit>(w.get(), QStringLiteral("Text_W_ChoBang_3"));
        // A leftover from other work, put there to show that opening the dialog clears the shared
        // state first.
        Public_Dim().ChartNo_T = QStringLiteral("12345");
    }
    void TearDown() override
    {
        // The instance goes before its registration. Both steps run a second time after the test
        // that removes the dialog itself, so they have to cope with a name that is no longer
        // registered.
        delete DeskRegistry::instance(QStringLiteral("frm_W_YbSelect"));
        DeskRegistry::remove(QStringLiteral("frm_W_YbSelect"));
        SetupWindowTest::TearDown();
    }

    UsageDialogLog log;
    QLineEdit *field = nullptr;
};

TEST_F(SetupUsageDialog, ClickHandsTheTrimmedCodeOverAndTakesTheAnswer)
{
    // Blanks stand on both sides of the code, so the value seen by the dialog proves that trimming
    // takes place before the hand-over.
    field->setText(QStringLiteral("  TID ").append(QChar(' ')));
    log.answer = QStringLiteral("TID3");
    click(field);
    EXPECT_EQ(log.opened, 1);
    EXPECT_EQ(log.code, QStringLiteral("TID"));
    EXPECT_EQ(log.program, 12);
    EXPECT_EQ(log.kind, 3);
    EXPECT_EQ(field->text(), QStringLiteral("TID3"));
    EXPECT_EQ(Public_Dim().ChartNo_T, QString()) << "Public_Dim is cleared first";
    EXPECT_EQ(Setup_Rec().User.Cho_DefYB_T, QString()) << "the record takes it only when gathered";
}

TEST_F(SetupUsageDialog, CancelLeavesTheTrimmedCodeAndOtherFieldsOpenNothing)
{
    field->setText(QStringLiteral(" BID "));
    click(field);
    // The log has no answer, so the code handed over comes back unchanged: " BID " has lost its
    // blanks although nothing was chosen.
    EXPECT_EQ(field->text(), QStringLiteral("BID"));
    click(control<QLineEdit>(w.get(), QStringLiteral("Text_W_ChoBang_2")));
    // Still 1 after the click on the neighbouring field, so the dialog is tied to the usage field.
    EXPECT_EQ(log.opened, 1);
}

TEST_F(SetupUsageDialog, WithoutTheDialogTheFieldStays)
{
    // Removes both the instance and the factory, as either would let the window open a dialog.
    delete DeskRegistry::instance(QStringLiteral("frm_W_YbSelect"));
    DeskRegistry::remove(QStringLiteral("frm_W_YbSelect"));
    field->setText(QStringLiteral(" BID "));
    click(field);
    // The blanks are still there, unlike after a cancel: the field is written back only once a
    // dialog has been opened.
    EXPECT_EQ(field->text(), QStringLiteral(" BID "));
    EXPECT_EQ(msgs->texts(), QStringList{DeskRegistry::notAvailableText()});
}

TEST_F(SetupWindowTest, RoundingSetIsChosenWhenTheWindowIsLoaded)
{
    // The number of entries is enough to tell the two rounding sets apart, 7 in one and 3 in the
    // other.
    auto items = [](const frm_W_Setup &win) {
        return control<QComboBox>(&win, QStringLiteral("Combo_W_JinRou_0"))->count();
    };
    EXPECT_EQ(items(*w), 7);
    // The department slot named here decides the set: with -1 in its AskSwVer_I a new window
    // offers 3 entries, with 0 it offers 7. Both values have to be in the record before the window
    // is made.
    Setup_Rec().User.UserKwaTabIndex = 2;
    Setup_Rec().Kwa(2).Hos.AskSwVer_I = -1;
    auto certified = setuptest::makeWindow();
    EXPECT_EQ(items(*certified), 3);

    certified->ShowSettings(2);
    // Clearing the box and gathering stores 0, yet the open window keeps its 3 entries. Only the
    // window made in the last line reads the new value and offers 7 again.
    control<QCheckBox>(certified.get(), QStringLiteral("Check_W_Hos_0"))->setChecked(false);
    certified->GatherSettings(2);
    EXPECT_EQ(Setup_Rec().Kwa(2).Hos.AskSwVer_I, 0);
    EXPECT_EQ(items(*certified), 3) << "the set changes only at the next opening";
    EXPECT_EQ(items(*setuptest::makeWindow()), 7);
}
