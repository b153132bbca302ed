/*
 * Drives the front desk window with simulated keys in two parameterized database suites.
 * ReceptionTimeTyped seeds one waiting visit, opens the time box from the waiting list's menu,
 * types into it and reads the visit back with SQL. FrontDeskEsc opens a cell editor on the
 * registration tab, asks the window to close and compares the cell with the value read beforehand.
 * Both fixtures keep the window in `w` and destroy it first in TearDown, so it is gone before the
 * base fixture cleans up, also when an ASSERT left the test early.
 */
#include "reception/frontdesk/frontdeskfixture.h"
#include "reception/registration/firstrow.h"
#include "support/cases.h"
#include "support/modalbox.h"

#include "app/base/clockservice.h"
#include "app/settings/setup_rec.h"
#include "app/ui/spreadview.h"
#include "reception/frontdesk/daylists.h"
#include "reception/ui/frontdesk/frm_w_person_main.h"
#include "reception/ui/frontdesk/registrationtab.h"
#include "reception/ui/registrationpanelwidget.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <array>
#include <memory>

using namespace orv::app;
using namespace orv::reception;
using orvtest::u;

namespace {

// A time typed key by key into the box "접수시간" of the waiting list's
// menu, then Enter: what the visit's reception time is afterwards, and the
// box shown meanwhile.
struct TimeTyped {
    const char *name;
    const char *typed;
    const char *stored;
    const char *told; // the box's text begins so; nullptr: no box
};

// Refused rows expect 09:00:00 because that is the time kVisit seeds: the stored value must stay
// untouched. A change of the seed's time has to be made here too. Missing seconds count as zero,
// so 1445 is stored as 14:45:00.
const TimeTyped kTyped[] = {
    {"with_colons", "14:45:00", "14:45:00", nullptr},
    {"digits_only", "144500", "14:45:00", nullptr},
    {"seconds_left_out", "1445", "14:45:00", nullptr},
    {"colons_out_of_place_refused", "14::4:5:", "09:00:00", "접수시간에는 00:00부터 23:59:59까지의 시각을"},
    {"hour_beyond_the_day_refused", "250000", "09:00:00", "접수시간에는 00:00부터 23:59:59까지의 시각을"},
};

// The visit's day, 20050610, is the day SetUp fixes the clock to, and its kwa_i of 1 is the Kwa_I
// set there; keep them in step so that the desk lists the visit.
const std::array<const char *, 2> kVisit = {
    "INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES ('100', 'Hong', '8001011234567')",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i) "
    "VALUES ('100', '20050610', 1, 1, 2, 'Hong', '09:00:00', 1)",
};

class ReceptionTimeTyped : public FrontDeskCaseTest<TimeTyped>
{
protected:
    std::span<const char *const> seed() const override { return kVisit; }
    void SetUp() override
    {
        FrontDeskCaseTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function, so it has
        // to be checked again before anything here is set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        auto boxes = std::make_unique<orvtest::ModalBox>();
        // Taken before the move: Msg::install receives ownership, and `msgs` stays a plain pointer
        // for reading the boxes.
        msgs = boxes.get();
        Msg::install(std::move(boxes));
        orvtest::loginAtLevel(2);
        Clock::setFixed(QDateTime(QDate(2005, 6, 10), QTime(9, 0, 0)));
        Setup_Rec().User.AskKwaSu_I = 1;
        Setup_Rec().User.UserKwaTabIndex = 1;
        Setup_Rec().Kwa(1).Hos.Kwa_I = 1;
        Setup_Rec().Kwa(1).Hos.JinRouSilSu_I = 3;
    }
    void TearDown() override
    {
        w.reset();
        Clock::reset();
        FrontDeskCaseTest::TearDown();
    }
    std::unique_ptr<frm_W_Person_Main> w;
};

TEST_P(ReceptionTimeTyped, StoresOnlyATimeOfDay)
{
    w = std::make_unique<frm_W_Person_Main>();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->ComBo_W_Degi->setCurrentIndex(0);
    w->Refresh_Waiting_Lists();
    const SpreadModel &degi = w->lists().Sp_W_Degi;
    int line = 0;
    // SpreadModel rows count from 1, which leaves 0 free to mean not found; the loop stops at the
    // first match.
    for (int r = 1; r <= degi.MaxRows() && line == 0; ++r)
        line = degi.text(r, kDegiChartNo) == u("100") ? r : 0;
    ASSERT_GT(line, 0);
    // Model indexes count from 0, so grid row 1 is index row 0.
    w->Sp_W_Degi->setCurrentIndex(degi.index(line - 1, 0));
    w->Menu_W_Degi_Sel(9);
    ASSERT_TRUE(w->Panel_W_JubTime->isVisible());
    QLineEdit *box = w->Mask_M_Defday;
    // Lets events run until the focus has arrived, since it may come only after the menu call
    // returns.
    ASSERT_TRUE(QTest::qWaitFor([box] { return QApplication::focusWidget() == box; }));
    // Typing then replaces the whole content instead of mixing with what the box already holds.
    box->selectAll();

    QTest::keyClicks(box, QString::fromLatin1(row().typed));
    QTest::keyClick(box, Qt::Key_Return);

    EXPECT_EQ(orvtest::firstRow(Sql("SELECT timejubsu_t FROM list WHERE chartno_t = '100'")), u(row().stored));
    if (!row().told) {
        EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();
        EXPECT_FALSE(w->Panel_W_JubTime->isVisible());
        return;
    }
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().at(0).startsWith(u(row().told))) << msgs->texts().at(0).toStdString();
    EXPECT_TRUE(w->Panel_W_JubTime->isVisible()) << "the box stays open to mend the time";
}

ORV_DB_CASE_TEST_SUITE(ReceptionTimeTyped, kTyped);

// The front desk closed with a cell edit still open: by Esc, which it takes
// before the focused box sees it; by the tool bar's "종료(Esc)", whose
// question is answered Yes; by the title bar's close. The edit is
// cancelled, so the desk keeps what the cell held, also when it is shown
// again. The question answered No leaves the desk as it was: the editor
// open with what was typed, the cell as it held.
enum class DeskClose { EscKey, ToolYes, ToolNo, CloseButton };

struct DeskCloseCase {
    const char *name;
    DeskClose how;
};

const DeskCloseCase kDeskCloses[] = {
    {"esc", DeskClose::EscKey},
    {"tool_bar_close_yes", DeskClose::ToolYes},
    {"tool_bar_close_no", DeskClose::ToolNo},
    {"title_bar_close", DeskClose::CloseButton},
};

class FrontDeskEsc : public DbCaseTest<DeskCloseCase>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return {orvtest::frontDeskTables()}; }
    void TearDown() override
    {
        w.reset();
        DbCaseTest::TearDown();
    }
    std::unique_ptr<frm_W_Person_Main> w;
};

TEST_P(FrontDeskEsc, AnOpenCellEditIsCancelledAsTheDeskCloses)
{
    orvtest::ModalBox &boxes = orvtest::installModalBox();
    orvtest::loginAtLevel(2);
    w = std::make_unique<frm_W_Person_Main>();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->Tab_W_Person->setCurrentIndex(1);
    SpreadView *cards = w->registration->panel()->Sp_W_JoHap;
    const QModelIndex code = cards->model()->index(0, 1);
    const QString was = code.data(Qt::EditRole).toString();
    cards->setFocus();
    cards->setCurrentIndex(code);
    QTest::keyClick(cards, Qt::Key_F2);
    // QPointer turns null when the editor is deleted, so the later check can tell an open editor
    // from a destroyed one; a raw pointer would dangle.
    const QPointer<QWidget> editor = cards->indexWidget(code);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("12345678"));
    // Queued before the action, because the question is asked inside the call below and the test
    // gets no turn until it is answered.
    boxes.answer(row().how == DeskClose::ToolNo ? Msg::No : Msg::Yes);

    switch (row().how) {
    case DeskClose::EscKey: QTest::keyClick(editor, Qt::Key_Escape); break;
    case DeskClose::ToolYes:
    case DeskClose::ToolNo: w->toolClicked(u("종료(Esc)")); break;
    case DeskClose::CloseButton: w->close(); break;
    }

    EXPECT_EQ(code.data(Qt::EditRole).toString(), was);
    if (row().how == DeskClose::ToolNo) {
        EXPECT_TRUE(w->isVisible());
        ASSERT_TRUE(editor) << "the editor still open";
        ASSERT_TRUE(orvtest::focusComesTo(editor)) << "the cursor back in the editor";
        EXPECT_TRUE(cards->editing());
        EXPECT_EQ(qobject_cast<QLineEdit *>(editor.data())->text(), QStringLiteral("12345678"));
        return;
    }
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(cards->editing());
    w->show();
    // Gives a postponed reopening of the editor the chance to happen before the check.
    QApplication::processEvents();
    EXPECT_FALSE(cards->editing()) << "shown again without the edit";
    EXPECT_EQ(code.data(Qt::EditRole).toString(), was);
}

ORV_DB_CASE_TEST_SUITE(FrontDeskEsc, kDeskCloses);

} // namespace
