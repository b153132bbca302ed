#include "support/dbtest.h"
#include "masterdata/ui/uitestsupport.h"

#include "app/base/clockservice.h"
#include "app/base/orvpaths.h"
#include "app/db/schema.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/spreadview.h"
#include "billing/autofee/autofeeeditor.h"
#include "billing/autofee/autofeestore.h"
#include "billing/billingschema.h"
#include "billing/rules/class_w_zxconst.h"
#include "billing/ui/frm_w_setup_medi.h"
#include "support/cases.h"
#include "support/celltyping.h"
#include "support/modalbox.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QMouseEvent>

#include <memory>

using namespace orv::app;
using namespace orv::billing;

using orvtest::u;

namespace {

class SetupMediWindow : public DbTest
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override { return {tables()}; }
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        Clock::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    }
    frm_W_Setup_Medi &open()
    {
        w = std::make_unique<frm_W_Setup_Medi>();
        return *w;
    }
    QStringList dayTabs() const
    {
        QStringList out;
        for (int i = 0; i < w->Tab_W_Day->count(); ++i)
            out << w->Tab_W_Day->tabText(i);
        return out;
    }
    std::unique_ptr<frm_W_Setup_Medi> w;
};

TEST_P(SetupMediWindow, CaptionsAndEmptyTable)
{
    frm_W_Setup_Medi &d = open();
    EXPECT_EQ(dayTabs(), QStringList{u("New")}) << "only New when nothing is stored";
    EXPECT_EQ(d.Tab_W_GaNaDa->tabText(0), u("1. 가군"));
    EXPECT_EQ(d.Tab_W_GaNaDa->tabText(2), u("3. 다군"));
    const char *captions[] = {"저  장 (Ins)", "삭  제 (F12)", "Clear (F10)", "종  료 (Esc)", "Sample"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(d.findChild<QPushButton *>(QStringLiteral("Ribbon_W_Command_%1").arg(i))->text(), u(captions[i]));
    for (const char *name : {"Ribbon_W_HeadCom_0", "Ribbon_W_HeadCom_2", "Panel_W_Main", "List1", "Sp_W_Zx"})
        EXPECT_NE(d.findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(d.Sp_W_Zx->text(0, 1), u("자동수가 명칭"));
    EXPECT_EQ(d.Sp_W_Zx->text(0, 5), u("일반가"));
    EXPECT_EQ(d.Sp_W_Zx->MaxRows(), 157);
    EXPECT_EQ(d.Sp_W_Zx->text(43, 1), u("점수당 단가"));
    EXPECT_FALSE(d.List1->isVisibleTo(&d));
}

TEST_P(SetupMediWindow, SaveClearReloadAndDelete)
{
    frm_W_Setup_Medi &d = open();
    d.Sp_W_Zx->setMaxRows(164);
    for (int r = 1; r <= 164; ++r) {
        d.Sp_W_Zx->setText(r, 2, QStringLiteral("C%1").arg(r));
        d.Sp_W_Zx->setText(r, 3, QString::number(r + 0.5));
    }
    d.Sp_W_Zx->setText(164, 1, u("사회복지시설 정액"));
    d.DateCombo_W_In->setDate(QDate(2026, 1, 1));
    d.Ribbon_W_Command[0]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("저장 완료")});
    EXPECT_EQ(dayTabs(), QStringList({u("New"), u("2026-01-01")}));

    d.Ribbon_W_Command[2]->click();
    EXPECT_EQ(d.Sp_W_Zx->text(5, 2), QString()) << "Clear empties the codes";
    EXPECT_EQ(d.Sp_W_Zx->text(1, 1), u("초진료 (성인진료)")) << "and keeps the names";

    d.Tab_W_Day->setCurrentIndex(1);
    EXPECT_EQ(d.Sp_W_Zx->MaxRows(), 164);
    EXPECT_EQ(d.Sp_W_Zx->text(5, 2), u("C5"));
    EXPECT_EQ(d.Sp_W_Zx->text(164, 1), u("사회복지시설 정액"));
    EXPECT_EQ(d.Sp_W_Zx->text(7, 3), u("7.5"));
    EXPECT_EQ(d.Sp_W_Zx->text(7, 4), u("0"));

    d.Tab_W_GaNaDa->setCurrentIndex(1);
    EXPECT_EQ(d.Sp_W_Zx->MaxRows(), 0) << "another group shows an empty grid";

    d.Tab_W_GaNaDa->setCurrentIndex(0);
    msgs->clear();
    d.Ribbon_W_Command[1]->click();
    EXPECT_TRUE(msgs->shown().isEmpty()) << "delete asks nothing";
    EXPECT_EQ(dayTabs(), QStringList{u("New")});
    EXPECT_TRUE(loadAutoFee(u("20260101"), 1).isEmpty());
}

// The price cells are read by the rule of typed numbers: what it reads is
// stored as seen; what it refuses is told, naming the column, with the
// cursor on it, and no version is stored.
TEST_P(SetupMediWindow, TypedPricesAreStoredAsSeenOrRefused)
{
    frm_W_Setup_Medi &d = open();
    d.DateCombo_W_In->setDate(QDate(2026, 1, 1));
    const struct {
        int col;
        const char *typed;
        const char *told; // "" when stored
    } kCases[] = {
        {3, "1e999", "적용 I에는 0부터 999,999,999까지의 숫자를 입력하세요.\n입력한 값: 1e999"},
        {4, "-5", "적용 II에는 0부터 999,999,999까지의 숫자를 입력하세요.\n입력한 값: -5"},
        {5, "60원", "일반가에는 0부터 999,999,999까지의 숫자를 입력하세요.\n입력한 값: 60원"},
        {3, "nan", "적용 I에는 0부터 999,999,999까지의 숫자를 입력하세요.\n입력한 값: nan"},
    };
    for (const auto &c : kCases) {
        d.Sp_W_Zx->setText(9, c.col, u(c.typed));
        msgs->clear();
        d.Ribbon_W_Command[0]->click();
        EXPECT_EQ(msgs->texts(), QStringList{u(c.told)}) << c.typed;
        EXPECT_EQ(d.Sp_W_Zx->activeRow(), 9);
        EXPECT_EQ(d.Sp_W_Zx->activeCol(), c.col);
        EXPECT_EQ(d.Sp_W_Zx->text(9, c.col), u(c.typed)) << "the cell stays as typed";
        EXPECT_TRUE(loadAutoFee(u("20260101"), 1).isEmpty()) << c.typed;
        d.Sp_W_Zx->setText(9, c.col, QString());
    }
    d.Sp_W_Zx->setText(9, 3, u("1,234"));
    d.Sp_W_Zx->setText(9, 4, u("１２"));
    d.Sp_W_Zx->setText(9, 5, u(" 7.5 "));
    msgs->clear();
    d.Ribbon_W_Command[0]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("저장 완료")});
    const QList<AutoFeeRow> stored = loadAutoFee(u("20260101"), 1);
    ASSERT_GE(stored.size(), 9);
    EXPECT_EQ(stored.at(8).PriceJe_S, 1234);
    EXPECT_EQ(stored.at(8).PriceHeng_S, 12);
    EXPECT_EQ(stored.at(8).PriceIL_S, 7.5);
}

TEST_P(SetupMediWindow, NewTabKeepsTheGridForANewDate)
{
    saveAutoFee(u("20250101"), 1, {AutoFeeRow{u("가"), u("A"), 1, 0, 0}});
    frm_W_Setup_Medi &d = open();
    d.Tab_W_Day->setCurrentIndex(1);
    ASSERT_EQ(d.Sp_W_Zx->text(1, 2), u("A"));
    d.Tab_W_Day->setCurrentIndex(0);
    EXPECT_EQ(d.Sp_W_Zx->text(1, 2), u("A")) << "New keeps what the grid shows";
    d.DateCombo_W_In->setDate(QDate(2026, 2, 1));
    d.Ribbon_W_Command[0]->click();
    EXPECT_EQ(dayTabs(), QStringList({u("New"), u("2026-02-01"), u("2025-01-01")}));
    EXPECT_EQ(loadAutoFee(u("20260201"), 1).value(0).CodeY_T, u("A"));
}

TEST_P(SetupMediWindow, RibbonActsOncePerPress)
{
    frm_W_Setup_Medi &d = open();
    QAbstractButton *sample = d.Ribbon_W_Command[4];
    sample->setCheckable(true);
    sample->click();
    EXPECT_TRUE(d.List1->isVisibleTo(&d)) << "the list toggled once";
    EXPECT_FALSE(sample->isChecked()) << "released after acting";
    sample->click();
    EXPECT_FALSE(d.List1->isVisibleTo(&d));
}

TEST_P(SetupMediWindow, CloseBoxAsks)
{
    frm_W_Setup_Medi &d = open();
    d.show();
    msgs->answer(Msg::No);
    d.Ribbon_W_HeadCom[2]->click();
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown()[0].text, u("Orv Sql 자동수가 등록를 종료합니다."));
    EXPECT_EQ(msgs->shown()[0].title, u("작업 종료"));
    EXPECT_EQ(msgs->shown()[0].style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    EXPECT_TRUE(d.isVisible());
    msgs->answer(Msg::Yes);
    d.Ribbon_W_HeadCom[2]->click();
    EXPECT_FALSE(d.isVisible());
}

TEST_P(SetupMediWindow, SamplesSaveListAndLoad)
{
    frm_W_Setup_Medi &d = open();
    d.Sp_W_Zx->setText(1, 2, u("AA157"));
    d.inputBox = [](const QString &prompt) {
        EXPECT_EQ(prompt, u("저장 화일 이름?"));
        return u("기본");
    };
    d.SaveSample();
    EXPECT_TRUE(QFile::exists(QDir(autoFeeSampleFolder()).filePath(u("기본.ss3"))));
    d.ListAutoFeeSamples();
    ASSERT_EQ(d.List1->count(), 1);
    EXPECT_EQ(d.List1->item(0)->text(), u("기본.ss3"));

    d.Ribbon_W_Command[2]->click();
    d.List1->show();
    d.LoadSample(u("기본.ss3"));
    EXPECT_EQ(d.Sp_W_Zx->text(1, 2), u("AA157"));
    EXPECT_FALSE(d.List1->isVisibleTo(&d));

    d.LoadSample(u("없음.ss3"));
    EXPECT_EQ(d.Sp_W_Zx->text(1, 2), u("AA157")) << "a missing sample changes nothing";
}

TEST_P(SetupMediWindow, SampleNamesThatLeaveTheFolderAreRefused)
{
    frm_W_Setup_Medi &d = open();
    for (const char *name : {"../x", "a/b", "a\\b", "..", "c:x", "/tmp/x"}) {
        msgs->clear();
        d.inputBox = [name](const QString &) { return u(name); };
        d.SaveSample();
        ASSERT_EQ(msgs->shown().size(), 1) << name;
        EXPECT_FALSE(msgs->shown()[0].text.isEmpty());
    }
    EXPECT_TRUE(autoFeeSamples().isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(OrvPaths::home()).filePath(u("x.ss3"))));
}

TEST_P(SetupMediWindow, RowHeaderRightClickAndCtrlEnterAppendARow)
{
    frm_W_Setup_Medi &d = open();
    d.show();
    QWidget *rowHeaders = d.Sp_W_Zx_View->verticalHeader()->viewport();
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), rowHeaders->mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(rowHeaders, &right);
    EXPECT_EQ(d.Sp_W_Zx->MaxRows(), 158);
    EXPECT_EQ(d.Sp_W_Zx->activeRow(), 158);
    QKeyEvent ctrlEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::sendEvent(d.Sp_W_Zx_View, &ctrlEnter);
    EXPECT_EQ(d.Sp_W_Zx->MaxRows(), 159);
}

TEST_P(SetupMediWindow, ShowsAStoredVersion)
{
    QList<AutoFeeRow> rows;
    for (short r = 1; r <= 157; ++r)
        rows << AutoFeeRow{Class_W_ZxConst::DesignName(r), QStringLiteral("ZX%1").arg(r, 3, 10, QLatin1Char('0')),
                           r == 43 ? 70.0 : r * 10.0, 0, 0};
    saveAutoFee(u("20260101"), 1, rows);
    frm_W_Setup_Medi &d = open();
    uitest::showActive(&d);
    d.Tab_W_Day->setCurrentIndex(1);
    EXPECT_EQ(d.DateCombo_W_In->date(), QDate(2026, 1, 1));
    EXPECT_EQ(d.Sp_W_Zx->text(43, 3), u("70"));
    uitest::shot(&d, "automatic-fee-editor.png");
}

ORV_DB_TEST_SUITE(SetupMediWindow);

struct SampleOverEdit {
    const char *name;
    const char *typed;
    bool refused;
};

const SampleOverEdit kSamplesOverEdits[] = {
    {"readable_amount_goes_into_the_sample", "1234", false},
    {"refused_amount_asks_for_no_name", "nan", true},
};

class SetupMediSampleOverEdit : public DbCaseTest<SampleOverEdit>
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override { return {tables()}; }
};

// A right press on the column headings while an amount is being typed: the
// edit ends first, as a save's does; a refused amount is told and stays in
// its editor, and no name is asked; a readable one goes into the cell and
// the sample saved holds it.
TEST_P(SetupMediSampleOverEdit, TheEditEndsBeforeTheNameIsAsked)
{
    Clock::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    frm_W_Setup_Medi d;
    d.Sp_W_Zx->setText(1, 3, u("7"));
    uitest::showActive(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    SpreadView *grid = d.Sp_W_Zx_View;
    const QPointer<QLineEdit> editor = orvtest::typeIntoOpenCell(grid, d.Sp_W_Zx->index(0, 2), QString::fromLatin1(row().typed));
    ASSERT_TRUE(editor);
    msgs->type(u("기본"));

    QWidget *headings = grid->horizontalHeader()->viewport();
    QTest::mouseClick(headings, Qt::RightButton, {}, QPoint(5, 5));

    const QString sample = QDir(autoFeeSampleFolder()).filePath(u("기본.ss3"));
    if (row().refused) {
        ASSERT_TRUE(orvtest::boxesShown(*msgs));
        ASSERT_TRUE(orvtest::focusComesTo(editor)) << "the cursor back in the editor";
        EXPECT_EQ(msgs->shown().size(), 1);
        EXPECT_TRUE(msgs->asked().isEmpty()) << "no name asked";
        EXPECT_EQ(editor->text(), u("nan"));
        EXPECT_EQ(d.Sp_W_Zx->text(1, 3), u("7")) << "the cell keeps its amount";
        EXPECT_FALSE(QFile::exists(sample));
        return;
    }
    ASSERT_EQ(msgs->asked().size(), 1);
    EXPECT_EQ(msgs->asked().at(0).prompt, u("저장 화일 이름?"));
    ASSERT_TRUE(QFile::exists(sample));
    d.Sp_W_Zx->setText(1, 3, QString());
    ASSERT_TRUE(loadAutoFeeSample(*d.Sp_W_Zx, u("기본.ss3")));
    EXPECT_EQ(d.Sp_W_Zx->text(1, 3), u("1234"));
}

ORV_DB_CASE_TEST_SUITE(SetupMediSampleOverEdit, kSamplesOverEdits);

// How the editor goes with a price still in its cell's editor, each clicked
// with the mouse as a clerk does: its "종  료 (Esc)", or its own title "X"
// answered Yes.
enum class MediLeave { ExitCommand, TitleCloseYes };

struct PriceLeftInItsEditor {
    const char *name;
    MediLeave leave;
    const char *typed;
};

const PriceLeftInItsEditor kPricesLeft[] = {
    {"exit_with_a_readable_price", MediLeave::ExitCommand, "8"},
    {"exit_with_a_refused_price", MediLeave::ExitCommand, "abc"},
    {"title_close_yes_with_a_readable_price", MediLeave::TitleCloseYes, "8"},
};

class SetupMediLeftWithAnEdit : public DbCaseTest<PriceLeftInItsEditor>
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override { return {tables()}; }
};

} // namespace

// The window goes with nothing of the edit: no refusal, no second question;
// shown again it has no editor open and the cell its stored price, and
// "저  장 (Ins)" stores the version as it was loaded.
TEST_P(SetupMediLeftWithAnEdit, LeavesNothingToTheWindowShownAgain)
{
    Clock::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    const QList<AutoFeeRow> stored{AutoFeeRow{u("초진료 (성인진료)"), u("AA154"), 153.5, 0, 0}};
    ASSERT_TRUE(saveAutoFee(u("20260101"), 1, stored).ok);
    frm_W_Setup_Medi d;
    uitest::showActive(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.Tab_W_Day->setCurrentIndex(1);
    ASSERT_EQ(d.Sp_W_Zx->text(1, 3), u("153.5"));
    SpreadView *grid = d.Sp_W_Zx_View;
    ASSERT_TRUE(orvtest::typeIntoOpenCell(grid, d.Sp_W_Zx->index(0, 2), QString::fromLatin1(row().typed)));
    QStringList asked;
    QAbstractButton *button = d.Ribbon_W_Command[3];
    if (row().leave == MediLeave::TitleCloseYes) {
        msgs->answer(Msg::Yes);
        asked << u("Orv Sql 자동수가 등록를 종료합니다.");
        button = d.Ribbon_W_HeadCom[2];
    }

    QTest::mouseClick(button, Qt::LeftButton);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); })) << "the window went";
    EXPECT_FALSE(grid->editing());
    uitest::showActive(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid->editing()) << "shown again without the edit";
    EXPECT_EQ(d.Sp_W_Zx->text(1, 3), u("153.5"));
    EXPECT_EQ(msgs->texts(), asked);

    QTest::mouseClick(d.Ribbon_W_Command[0], Qt::LeftButton);

    EXPECT_EQ(msgs->texts(), asked + QStringList{u("저장 완료")});
    EXPECT_EQ(loadAutoFee(u("20260101"), 1), stored);
}

ORV_DB_CASE_TEST_SUITE(SetupMediLeftWithAnEdit, kPricesLeft);
