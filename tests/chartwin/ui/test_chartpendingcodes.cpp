// Codes typed into the doctor's chart while the master could not be read
// stay in their rows as typed. The save looks them up again: it writes the
// lines whole, or refuses naming the row and its code and writes nothing.
// After a save that did not write the focus stays in the chart, and opening
// another patient asks before it drops the refused lines.
#include "chart/support/chartdb.h"
#include "chartwin/ui/chartwindowfixture.h"
#include "chartwin/ui/openedpatientfixture.h"
#include "support/celltyping.h"
#include "support/modalbox.h"

#include "app/base/publicstate.h"
#include "app/db/dbfailures.h"
#include "app/rules/class_w_const.h"
#include "app/ui/spreadview.h"

#include <QComboBox>
#include <QLabel>

using namespace orv::app;
using orv::chart::ChartVariant;
using orv::chartwin::ChartWindow;
using orvtest::u;

namespace {

constexpr auto kStoredLines = "SELECT code_t, nm_t, codey_t, danga_s FROM chart_slip WHERE chartno_t = '100' AND "
                        "ymd_t = '20050610' ORDER BY row_i";

class PendingCodes : public orvtest::HeldSaveWindowTest
{
protected:
    // The drug and disease masters out of the look-ups' reach, or back.
    void masterReadable(bool readable)
    {
        for (const char *table : {"medi", "dis"}) {
            const QString name = QString::fromLatin1(table);
            const QString away = name + QStringLiteral("_away");
            exec(Sql(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(readable ? away : name, readable ? name : away)));
        }
    }

    // Opens patient 100 and types `disCode` and `slipCode` (each unless
    // empty) into the first free rows of the diagnosis and order grids while
    // the masters cannot be read: both stay as typed, without a name. The
    // failed reads are taken, as the windows' reporter would show them.
    void typeWhileUnreadable(ChartWindow &w, const QString &disCode, const QString &slipCode)
    {
        enterChartNumber(w);
        ASSERT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));
        disRow = freeRow(w.screen().Sp_W_Dis, 1);
        slipRow = freeRow(w.screen().Sp_W_Slip, 2);
        masterReadable(false);
        if (!disCode.isEmpty())
            orvtest::typeIntoCell(w.grids.value(u("Sp_W_Dis")), disRow, 1, disCode);
        if (!slipCode.isEmpty())
            orvtest::typeIntoCell(w.grids.value(u("Sp_W_Slip")), slipRow, 1, slipCode);
        EXPECT_EQ(w.screen().Sp_W_Dis.text(disRow, 1), disCode) << "kept as typed";
        EXPECT_EQ(w.screen().Sp_W_Dis.text(disRow, 2), QString());
        EXPECT_EQ(w.screen().Sp_W_Slip.text(slipRow, 1), slipCode);
        EXPECT_EQ(w.screen().Sp_W_Slip.text(slipRow, 2), QString());
        DbFailures::take();
        msgs->clear();
    }

    int disRow = 0;
    int slipRow = 0;
};

} // namespace

TEST_P(PendingCodes, CodesNotReadAreLookedUpAgainAndSavedWhole)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    typeWhileUnreadable(w, u("K30"), u("C300"));
    masterReadable(true);

    pressHoldKey(w);

    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(cashDesk->held.size(), 1) << "the save reached the cash desk";
    EXPECT_TRUE(stored(kStoredDiagnoses).contains(u("K30|기능성 소화불량"))) << stored(kStoredDiagnoses).join(u' ').toStdString();
    EXPECT_TRUE(stored(kStoredLines).contains(u("C300|소화제|Y300|300.0000"))) << stored(kStoredLines).join(u' ').toStdString();
    EXPECT_EQ(w.screen().Sp_W_Slip.text(slipRow, 2), u("소화제")) << "the row filled on the screen";
}

namespace {

// A save with a code still without its item: what was typed, whether the
// masters are readable again for the save, and the refusal's grid and code.
struct RefusedCase {
    const char *name;
    const char *disCode;
    const char *slipCode;
    bool readableForTheSave;
    bool inDiagnoses;
    const char *refusedCode;
};

const RefusedCase kRefused[] = {
    {"unknown_order_code", "K30", "C999", true, false, "C999"},
    {"unknown_diagnosis", "K99", "C300", true, true, "K99"},
    {"diagnosis_still_unreadable", "K30", "C300", false, true, "K30"},
    {"order_still_unreadable", "", "C300", false, false, "C300"},
};

} // namespace

// The save refuses with one box naming the grid's row and its code, writes
// nothing, keeps the code in its row and gives that row the focus.
TEST_P(PendingCodes, ACodeStillWithoutItsItemRefusesTheSaveNamingItsRow)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    const QStringList diagnosesBefore = stored(kStoredDiagnoses);
    const QStringList linesBefore = stored(kStoredLines);
    for (const RefusedCase &c : kRefused) {
        SCOPED_TRACE(c.name);
        typeWhileUnreadable(w, u(c.disCode), u(c.slipCode));
        if (c.readableForTheSave)
            masterReadable(true);

        pressHoldKey(w);

        const int row = c.inDiagnoses ? disRow : slipRow;
        const QString named = (c.inDiagnoses ? u("병명") : u("처방")) + u(" %1번째 줄(코드 '%2')을 ").arg(row).arg(u(c.refusedCode));
        const QString why = c.readableForTheSave ? u("입력하지 못하였습니다. 코드를 확인하십시오.") : u("마스터에서 읽지 못하였습니다.");
        ASSERT_EQ(msgs->texts().size(), 1) << msgs->texts().join(u'|').toStdString();
        EXPECT_TRUE(msgs->texts().at(0).endsWith(named + why + u("\r\n\r\n챠트를 저장하지 못하였습니다.")))
            << msgs->texts().at(0).toStdString();
        EXPECT_EQ(msgs->titles(), QStringList{u("챠트저장 에러")});
        EXPECT_FALSE(DbFailures::pending()) << "the failed read is told in the refusal";
        EXPECT_EQ(cashDesk->held.size(), 0);
        const SpreadModel &grid = c.inDiagnoses ? w.screen().Sp_W_Dis : w.screen().Sp_W_Slip;
        EXPECT_EQ(grid.text(row, 1), u(c.refusedCode)) << "the code stays in its row";
        SpreadView *view = w.grids.value(c.inDiagnoses ? u("Sp_W_Dis") : u("Sp_W_Slip"));
        EXPECT_TRUE(view->hasFocus());
        EXPECT_EQ(view->currentIndex().row(), row - 1);
        if (!c.readableForTheSave)
            masterReadable(true);
        EXPECT_EQ(stored(kStoredDiagnoses), diagnosesBefore) << "nothing written";
        EXPECT_EQ(stored(kStoredLines), linesBefore);
    }
}

ORV_DB_TEST_SUITE(PendingCodes);

namespace {

// Patient 100's chart open with a line typed, patient 200 waiting too.
class RefusedSaveFocus : public orvtest::OpenedPatientWindowTest
{
protected:
    void SetUp() override
    {
        OpenedPatientWindowTest::SetUp();
        if (IsSkipped())
            return;
        exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES ('200', ?, '7001011234567')", {u("김철수")}));
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i, sil_i, nm_t, sw_degi_i, timejubsu_t) "
                 "VALUES ('200', '20050610', 1, 1, 1, 3, ?, 1, '09:30')",
                 {u("김철수")}));
        exec(Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, bunbohum_i, bunhakjang_i, bunilban_i, priceje_s) "
                 "VALUES ('20000101', 'C300', 'Y300', ?, 12, 0, 0, 300)",
                 {u("소화제")}));
        Setup_Rec().User.Cho_KorMedi_B = true;
    }
    // Patient 100 opened, order C300 typed into the first free row and the
    // save refused (an inpatient class on an outpatient chart): the line
    // stays on the screen unsaved. Returns its row.
    int refusedLineOnScreen(ChartWindow &w)
    {
        enterChartNumber(w);
        EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));
        SpreadView *slip = w.grids.value(u("Sp_W_Slip"));
        const int row = freeRow(w.screen().Sp_W_Slip, 2);
        orvtest::typeIntoCell(slip, row, 1, u("C300"));
        EXPECT_EQ(w.screen().Sp_W_Slip.text(row, 2), u("소화제"));
        w.Combo_W_Slip[1]->setCurrentIndex(1);
        w.Combo_W_Slip[2]->setCurrentIndex(7);
        msgs->clear();
        slip->setFocus();
        QTest::keyClick(slip, Qt::Key_Insert);
        QApplication::processEvents();
        EXPECT_EQ(msgs->titles(), QStringList{u("챠트저장 에러")}) << "refused: the class is an inpatient one";
        return row;
    }
    // The waiting list's row of chart `chartNo` chosen and given the focus, then Enter.
    static void enterOnWaitingRow(ChartWindow &w, const QString &chartNo)
    {
        SpreadView *degi = w.grids.value(u("Sp_W_Degi"));
        const SpreadModel &g = w.screen().Sp_W_Degi;
        int row = 0;
        for (int r = 1; r <= g.MaxRows() && row == 0; ++r)
            if (g.text(r, 7).trimmed() == chartNo)
                row = r;
        ASSERT_GT(row, 0) << "waiting: " << chartNo.toStdString();
        degi->setFocus();
        degi->setCurrentIndex(degi->model()->index(row - 1, 0));
        QTest::keyClick(degi, Qt::Key_Return);
        QApplication::processEvents();
    }
};

} // namespace

// A save the chain refuses (an inpatient class on an outpatient chart)
// leaves the focus in the chart, so the next Enter does not open the
// waiting list's first patient; opening another patient from the waiting
// list asks first: No keeps the chart, Yes opens the other patient.
TEST_P(RefusedSaveFocus, TheChartStaysUntilTheUserAgreesToDropIt)
{
    orvtest::RecordingCashDesk::install();
    ChartWindow &w = open(ChartVariant::Doctor);
    SpreadView *slip = w.grids.value(u("Sp_W_Slip"));
    const int row = refusedLineOnScreen(w);
    ASSERT_FALSE(HasFailure());
    EXPECT_FALSE(w.grids.value(u("Sp_W_Degi"))->hasFocus());
    EXPECT_TRUE(slip->hasFocus()) << "the focus stays where the save began";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));
    EXPECT_EQ(w.screen().Sp_W_Slip.text(row, 1), u("C300")) << "the refused line is still on the screen";

    msgs->clear();
    msgs->answer(Msg::No);
    QTest::mouseClick(w.Mask_W_In[0], Qt::LeftButton);
    EXPECT_EQ(msgs->shown().size(), 1) << "a click into the chart-number box asks too";
    QTRY_VERIFY_WITH_TIMEOUT(slip->hasFocus(), 5000);
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));

    msgs->clear();
    msgs->answer(Msg::No);
    enterOnWaitingRow(w, u("200"));
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->texts().at(0), u("저장하지 못한 챠트가 화면에 있습니다. 다른 챠트를 열면 입력한 내용이 지워집니다."
                                     "\r\n\r\n그래도 여시겠습니까?"));
    EXPECT_EQ(msgs->shown().at(0).style & Msg::YesNo, Msg::YesNo);
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동")) << "No keeps the chart";
    EXPECT_EQ(w.screen().Sp_W_Slip.text(row, 1), u("C300"));

    msgs->clear();
    msgs->answer(Msg::Yes);
    enterOnWaitingRow(w, u("200"));
    EXPECT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("김철수")) << "Yes opens the other patient";

    msgs->clear();
    enterOnWaitingRow(w, u("100"));
    EXPECT_TRUE(msgs->shown().isEmpty()) << "nothing refused on the screen: no question";
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));
}

// The waiting list reloaded while the question is up (the chart's timer
// behind the box; another desk's refresh request does the same): the row the
// user chose opens its patient as an outpatient, as that row listed him, not
// with the visit kind of the inpatient the reload put in its place.
TEST_P(RefusedSaveFocus, TheChosenWaitingRowOpensAsItWasWhenTheListChangesUnderTheQuestion)
{
    orvtest::RecordingCashDesk::install();
    exec(Sql("UPDATE list SET bunjubsu_i = 1 WHERE chartno_t = '200'"));
    ChartWindow &w = open(ChartVariant::Doctor);
    refusedLineOnScreen(w);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(w.screen().Sp_W_Degi.text(2, 7).trimmed(), QStringLiteral("200"));
    orvtest::ModalBox &boxes = orvtest::installModalBox();
    msgs = &boxes;
    boxes.answer(Msg::Yes);
    boxes.whileOpen = [this, &w] {
        exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES ('300', ?, '6001012234567')", {u("박영희")}));
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i, sil_i, nm_t, sw_degi_i, timejubsu_t, "
                 "bunjubsu_i) VALUES ('300', '20050610', 1, 2, 1, 3, ?, 1, '09:10', 1)",
                 {u("박영희")}));
        PublicState::JubSu_Refresh_B = true;
        w.Timer1_Timer();
    };

    enterOnWaitingRow(w, u("200"));

    ASSERT_EQ(boxes.shown().size(), 1) << "the question of the refused chart";
    ASSERT_EQ(w.screen().Sp_W_Degi.text(2, 7).trimmed(), QStringLiteral("300")) << "the list was reloaded meanwhile";
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("김철수"));
    EXPECT_EQ(w.IpWePanel_To_IpWe_I(), Class_W_Const::Chart_WeRe) << "opened as the chosen row listed him";
}

ORV_DB_TEST_SUITE(RefusedSaveFocus);
