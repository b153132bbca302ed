/*
 * Drives the real cash desk window over a priced visit, on the test databases. A test first
 * prepares settings, records and rows, because open() prices the visit and builds the window from
 * them; it then acts through keys, clicks or writes to a grid's model. Results are read from the
 * grids, from the global ChartRec() that the closing desk fills, and from the tables. Grid texts
 * are addressed by row and column from 1, while Qt indexes start at 0, so index(4, 1) is cell (5,
 * 2), the amount to collect.
 */
#include "billing/support/deskdb.h"
#include "masterdata/ui/uitestsupport.h"
#include "support/cases.h"
#include "support/celltyping.h"
#include "support/layoutchecks.h"
#include "support/modalbox.h"

#include "app/base/programsettings.h"
#include "app/base/publicstate.h"
#include "app/db/adorecordset.h"
#include "app/ui/spreadview.h"
#include "app/ui/windowlayout.h"
#include "billing/desk/cashdeskhooks.h"
#include "billing/ui/frm_w_price.h"
#include "chart/payments/class_w_bank.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace orv::app;
using namespace orv::billing;
using orvtest::u;

namespace {

// Owns the window under test in w, on top of the desk's database fixture. The window shares the
// global chart, bank and desk records with the test, which is how a test sees what closing stored.
class CashDeskWindow : public orvtest::DeskDb<DbTest>
{
protected:
    void TearDown() override
    {
        // The window has to go before the base class takes its state down; left to the member's
        // own destructor it would outlive that.
        w.reset();
        orvtest::DeskDb<DbTest>::TearDown();
    }
    // The desk over the priced visit, shown and opened.
    frm_W_Price &open(double amount = 5000)
    {
        // The visit is priced before the window is constructed, so the bill is there when the desk
        // opens.
        orvtest::pricedDeskVisit(amount);
        // Assigning builds the new window before the old one is destroyed, so tests that open
        // several desks reset w after each case.
        w = std::make_unique<frm_W_Price>(orv::chart::Cash_Desk());
        uitest::showActive(w.get());
        // Lets queued opening work run. The desk may already have closed itself by the time this
        // returns, but w still owns it and the reference stays valid.
        QApplication::processEvents();
        return *w;
    }
    // Takes row and column counted from 1, as the grid's own text() does, and converts them to
    // Qt's indexes from 0.
    void selectCell(orv::app::SpreadView *v, int row, int col)
    {
        v->setFocus();
        v->setCurrentIndex(v->model()->index(row - 1, col - 1));
    }
    // The point's x is the row and its y the column, both from 1. Without a current cell the index
    // is -1, which gives (0, 0).
    QPoint current(orv::app::SpreadView *v) const
    {
        return {v->currentIndex().row() + 1, v->currentIndex().column() + 1};
    }
    std::unique_ptr<frm_W_Price> w;
};

TEST_P(CashDeskWindow, OpensWithTheBillAndStaysOpen)
{
    // Each string fills the first columns left open by the statement: number, deleted mark, total,
    // cash, card and card name. The total is cash plus card, as in 8000 = 5000 + 3000.
    const char *paid[] = {"1, 0, 8000, 5000, 3000, 'BC'", "2, 1, 4340, 4340, 0, ' '", "3, 0, 4340, 0, 4340, 'KB'"};
    for (const char *p : paid)
        exec(Sql(QStringLiteral("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, delete_i, "
                                "price_s_sunaphan_s, price_s_sunaphan_ch_s, price_s_sunaphan_cd_s, "
                                "cardnm_sunaphan_cd_t, price_s_sunaphal_s, price_s_tot_s, price_b_tot_s) "
                                "VALUES ('100', '20050610', 1, 1, %1, 4340, 12340, 41130)")
                     .arg(QLatin1String(p))));
    AdoEngine().Close_Db();
    Setup_Rec().User.Printer_YoungSu_I = 9;
    Class_W_Rec_List &v = ChartRec().List;
    // The bill is consistent: 28,790 + 12,340 = 41,130, and the 12,340 is the amount opened for
    // collection.
    v.Price_B_Tot_S = 41130;
    v.Price_B_Cho_S = 28790;
    v.Price_B_Bu_S = 12340;
    frm_W_Price &d = open(12340);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), u("진료비"));
    QStringList tabs;
    for (int i = 0; i < d.SSActiveTabs1->count(); ++i)
        tabs << d.SSActiveTabs1->tabText(i);
    EXPECT_EQ(tabs, (QStringList{u("진료비-1"), u("영수-간이"), u("영수-정식<2"), u("처방-폼지"), u("처방-백지"),
                                 u("영수-정식<1"), u("진료비-2")}));
    for (int i = 0; i < 8; ++i) {
        auto *combo = d.findChild<QComboBox *>(QStringLiteral("Combo_W_Printer_%1").arg(i));
        ASSERT_NE(combo, nullptr);
        // Entries 0 to 13 are the printer choices themselves, so the stored setting 9 is also the
        // index selected in box 2.
        EXPECT_EQ(combo->count(), 14);
    }
    EXPECT_EQ(d.Combo_W_Printer[2]->currentIndex(), 9);
    EXPECT_EQ(d.Sp_W_InPrice->grid()->text(5, 1), u("수납금액"));
    EXPECT_EQ(d.Sp_W_InPrice->grid()->text(5, 2), QStringLiteral("12,340"));
    EXPECT_EQ(d.Sp_W_SuNap->grid()->text(5, 3), QStringLiteral("12,340"));
    // The first three rows are heading, and payments follow with the highest number first: number
    // 3 is in row 4 and number 2, stored as deleted, is ticked in row 5.
    EXPECT_EQ(d.Sp_W_Bank->grid()->text(4, 7), QStringLiteral("4340(0/4340)-KB"));
    EXPECT_EQ(d.Sp_W_Bank->grid()->cell(1, 1).type, SpreadModel::CellType::Text);
    EXPECT_EQ(d.Sp_W_Bank->grid()->cell(5, 1).type, SpreadModel::CellType::Check);
    EXPECT_TRUE(d.Sp_W_Bank->grid()->checked(5, 1));
    EXPECT_EQ(d.Sp_W_SuNapList->grid()->MaxRows(), 1);
    EXPECT_EQ(current(d.Sp_W_InPrice), QPoint(5, 2));
    d.openIn(QRect(0, 0, 1280, 800));
    uitest::shot(&d, "cash-desk.png");
    d.SSActiveTabs1->setCurrentIndex(6);
    uitest::shot(&d, "cash-desk-payments.png");
}

TEST_P(CashDeskWindow, ShowsTheNoticeAboutEarlierPassbookRowsAtOpening)
{
    // The setting and both found marks are in place before open(), because the notice belongs to
    // the opening itself.
    Setup_Rec().Kwa(1).Jin.Bank_List_Use_B = true;
    ChartRec().List.Finded_B = true;
    Class_W_Bank &paid = orv::chart::Bank_Paid();
    paid.Finded_B = true;
    paid.AP_Price_S_SuNapHal_S = 6000;
    frm_W_Price &d = open(5000);
    EXPECT_EQ(msgs->titles(), QStringList{u("수납리스트 확인")});
    EXPECT_EQ(msgs->texts(), QStringList{u("전에 수납지시한 항목이 있습니다.\r\n\r\n"
                                           "수납리스트에서 해당 수납리스트를 확인하시고 삭제하십시요")});
    EXPECT_EQ(msgs->shown().at(0).style, Msg::Information);
    EXPECT_TRUE(d.isVisible());
    // The earlier 6,000 is only announced; the amount to collect stays the priced 5,000.
    EXPECT_EQ(d.Sp_W_InPrice->grid()->text(5, 2), QStringLiteral("5,000"));
}

TEST_P(CashDeskWindow, TypedAmountRunsTheBillRuleOnce)
{
    frm_W_Price &d = open(5000);
    QAbstractItemModel *m = d.Sp_W_InPrice->model();
    // Cell (5, 2) of the bill. A small number is read as a percentage: 30 % of 5,000 collects
    // 1,500 and leaves 3,500 as discount.
    m->setData(m->index(4, 1), QStringLiteral("30"), Qt::EditRole);
    EXPECT_EQ(d.Sp_W_InPrice->grid()->text(5, 2), QStringLiteral("1,500"));
    EXPECT_EQ(d.Sp_W_SuNap->grid()->text(5, 2), QStringLiteral("3,500"));
    EXPECT_EQ(d.Sp_W_SuNap->grid()->text(5, 3), QStringLiteral("1,500"));
    EXPECT_EQ(QApplication::focusWidget(), d.Com_W_Prt);
    QAbstractItemModel *c = d.Sp_W_SuNap->model();
    // Cell (5, 5), the card part. Cash takes what is left of the 1,500, so 1,000 by card leaves
    // 500 in cell (5, 4).
    c->setData(c->index(4, 4), QStringLiteral("1000"), Qt::EditRole);
    EXPECT_EQ(d.Sp_W_SuNap->grid()->text(5, 4), QStringLiteral("500"));
}

// Amounts typed into the grids' cell editors as a user types them: Enter
// finds the amount in the cell, runs the bill rule on it and moves on.
TEST_P(CashDeskWindow, TypedAmountIsInTheCellWhenEnterMovesOn)
{
    // The bill case turns 30 into 1,500. In the collection cases cash and card share 5,000, so
    // typing 1,000 into one leaves 4,000 in the other, and the check reads that other cell.
    const struct {
        const char *name;
        bool bill; // the bill grid, else the collection grid
        int row, col;
        const char *typed;
        QPoint cell;       // (row, column) read after the Enter
        const char *shown; // its text
        QPoint to;         // the collection grid's cursor after the Enter; (0, 0): the print button
    } typed[] = {
        {"bill_percent", true, 5, 2, "30", {5, 2}, "1,500", {}},
        {"collection_cash", false, 5, 4, "1000", {5, 5}, "4,000", {5, 5}},
        {"collection_card", false, 5, 5, "1000", {5, 4}, "4,000", {5, 6}},
    };
    for (const auto &c : typed) {
        SCOPED_TRACE(c.name);
        frm_W_Price &d = open(5000);
        SpreadView *view = c.bill ? d.Sp_W_InPrice : d.Sp_W_SuNap;
        const QStringList warnings = orvtest::typeIntoCell(view, c.row, c.col, QString::fromLatin1(c.typed));
        EXPECT_EQ(view->grid()->text(c.cell.x(), c.cell.y()), QString::fromUtf8(c.shown));
        if (c.bill) {
            EXPECT_EQ(d.Sp_W_SuNap->grid()->text(5, 2), QStringLiteral("3,500"));
        }
        // An omitted target is QPoint(0, 0), which no cell can be since rows and columns start at
        // 1; it stands for the print button.
        if (c.to.isNull()) {
            EXPECT_EQ(QApplication::focusWidget(), d.Com_W_Prt);
        } else {
            EXPECT_EQ(current(d.Sp_W_SuNap), c.to);
        }
        EXPECT_EQ(warnings.join(u("\n")).toStdString(), "");
        EXPECT_FALSE(view->editing());
        EXPECT_TRUE(d.isVisible());
        // The next case needs a new desk, not one that has already collected an amount.
        w.reset();
    }
}

// An amount still in its cell's editor when the desk is closed with its
// close button "닫 기" or its frame's close box, or printed (Ins), counts as
// Enter would have put it in the cell: a 30 % share typed into the bill of
// 5,000 collects 1,500. Esc, which also closes the desk, first cancels the
// edit, as Esc in any cell editor does: the bill is collected as priced.
TEST_P(CashDeskWindow, AnAmountStillInItsEditorCountsWhenTheDeskClosesUnlessEscCancelsIt)
{
    const struct {
        const char *name;
        int key; // 0: a click on the close button; -1: the frame's close box
        double collected;
    } closings[] = {{"esc", Qt::Key_Escape, 5000},
                    {"close_button", 0, 1500},
                    {"close_box", -1, 1500},
                    {"ins", Qt::Key_Insert, 1500}};
    for (const auto &c : closings) {
        SCOPED_TRACE(c.name);
        // Each closing on the visit as first priced.
        ChartRec() = ChartRecord();
        // Closing writes the collected amount into these global records, so without a reset one
        // case would start from the previous one's result.
        orv::chart::Bank_New() = Class_W_Bank();
        orv::chart::Bank_Paid() = Class_W_Bank();
        frm_W_Price &d = open(5000);
        const QModelIndex share = d.Sp_W_InPrice->model()->index(4, 1);
        d.Sp_W_InPrice->setFocus();
        d.Sp_W_InPrice->setCurrentIndex(share);
        QTest::keyClick(d.Sp_W_InPrice, Qt::Key_F2);
        ASSERT_TRUE(d.Sp_W_InPrice->editing());
        // The keys go to the focused editor, and no Enter follows: the 30 exists only there when
        // the desk is told to close.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("30"));

        if (c.key > 0)
            uitest::press(QApplication::focusWidget(), c.key);
        else if (c.key == 0)
            QTest::mouseClick(d.Com_W_Exit, Qt::LeftButton);
        else
            d.close();

        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(ChartRec().List.Price_S_SuNap_S, c.collected);
        w.reset();
    }
}

// Rejected does not mean discarded: Esc still finishes the visit, steps SW_Etc1_I from 1 to 3 and
// sets the patient's reservation row from 0 to 1.
TEST_P(CashDeskWindow, EscClosesAsTheCloseButton)
{
    exec(Sql("INSERT INTO reserve (chartno_t, ymd_t, kwa_i, sw_i) VALUES ('100', '20050610', 2, 0)"));
    AdoEngine().Close_Db();
    ChartRec().List.SW_Etc1_I = 1;
    frm_W_Price &d = open();
    uitest::press(d.Sp_W_SuNap, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(ChartRec().List.SW_Degi_I, 9);
    EXPECT_EQ(ChartRec().List.SW_Etc1_I, 3);
    EXPECT_EQ(orvtest::rows(Sql("SELECT sw_i FROM reserve")), QStringList{QStringLiteral("1")});
}

// A write of the desk that fails is shown by the window with the
// database's text, once: the payment row's check box at once, the
// reservations when the desk closes.
TEST_P(CashDeskWindow, ShowsAFailedWrite)
{
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i) VALUES ('100', '20050610', 1, 1, 1)"));
    AdoEngine().Close_Db();
    frm_W_Price &d = open();
    ASSERT_EQ(d.Sp_W_Bank->grid()->MaxRows(), 4);
    ASSERT_TRUE(msgs->shown().isEmpty());

    // Dropped only after the desk has opened, so its reading succeeds and just the later writes
    // fail.
    exec(Sql("DROP TABLE list_append"));
    exec(Sql("DROP TABLE reserve"));
    AdoEngine().Close_Db();
    d.Sp_W_Bank->grid()->setChecked(4, 1, true);
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().at(0).contains(QStringLiteral("list_append"))) << msgs->texts().at(0).toStdString();
    EXPECT_TRUE(d.isVisible());

    uitest::press(d.Sp_W_SuNap, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    ASSERT_EQ(msgs->texts().size(), 2);
    EXPECT_TRUE(msgs->texts().at(1).contains(QStringLiteral("reserve"))) << msgs->texts().at(1).toStdString();
    // The user sees the database's message, which names the table, but not the statement that
    // failed.
    EXPECT_FALSE(msgs->texts().at(1).contains(QStringLiteral("UPDATE"), Qt::CaseInsensitive));
    EXPECT_FALSE(DbFailures::pending()) << "taken by the desk, not left for the reporter";
}

// Another workstation's save holds the visit's payment row: the click that
// marks it deleted is refused with the one box saying the record is in
// use, nothing written, and the box shows the row as stored, unticked,
// while the box is up and after it. Once that save committed, the same
// desk's next ticks store what they show.
TEST_P(CashDeskWindow, APaymentRowMarkRefusedAsInUseIsStoredOnceTheRowIsFree)
{
    if (!isPostgres())
        GTEST_SKIP() << "another workstation's save holds rows on the server";
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i) VALUES ('100', '20050610', 1, 1, 1)"));
    // The short timeout is set before the connections are dropped, so the ones opened afterwards
    // work with it and the blocked write gives up soon instead of holding the test.
    ProgramSettings::setValue(QStringLiteral("database/answer_timeout"), 2);
    AdoEngine().Close_Db();
    AdoEngine().Db.Disconnect();
    AdoConnection::closeIdle();
    frm_W_Price &d = open();
    SpreadModel &bank = *d.Sp_W_Bank->grid();
    ASSERT_EQ(bank.MaxRows(), 4);
    // Plays the other workstation on a connection of its own. FOR UPDATE keeps the payment row
    // locked until the transaction ends, so the desk's update has to wait.
    AdoConnection holder;
    const Sql rowDeleted("SELECT delete_i FROM list_append WHERE chartno_t = '100' AND no_i = 1");
    ASSERT_TRUE(holder.Open(db) && holder.BeginTrans() &&
                holder.Exec(Sql("SELECT delete_i FROM list_append WHERE chartno_t = '100' FOR UPDATE")))
        << holder.Errors.join(u'|').toStdString();
    // Returns -1 when no row can be read, which keeps a failed query apart from a stored 0.
    const auto storedMark = [&] {
        AdoRecordset rs;
        return rs.Open(holder, rowDeleted) == QueryResult::Rows ? rs.Int(QStringLiteral("delete_i")) : -1;
    };
    // The row's box in column 1 made current, then Space, as with the keys.
    const auto tickMark = [&] {
        d.Sp_W_Bank->setFocus();
        d.Sp_W_Bank->setCurrentIndex(bank.index(3, 0));
        QTest::keyClick(d.Sp_W_Bank, Qt::Key_Space);
        QApplication::processEvents();
    };
    // The payment grid must be on the visible tab to take the focus and the Space key.
    d.SSActiveTabs1->setCurrentIndex(6);

    // Starts as true so that the check also fails if no box opened and the callback never ran.
    bool tickedWhileUp = true;
    orvtest::ModalBox &boxes = orvtest::installModalBox();
    // The fixture's msgs has to point at the new box handler, or the checks below would look at
    // the one it replaced.
    msgs = &boxes;
    boxes.whileOpen = [&] { tickedWhileUp = bank.checked(4, 1); };
    tickMark();
    EXPECT_EQ(msgs->texts(), QStringList{AdoConnection::inUseText()});
    EXPECT_FALSE(tickedWhileUp) << "ticked while the box said it was not stored";
    // Ends the lock. From here the desk's own ticks can be stored, and the holder's next reads see
    // them.
    ASSERT_TRUE(holder.CommitTrans()) << holder.Errors.join(u'|').toStdString();
    EXPECT_EQ(storedMark(), 0) << "nothing written";
    EXPECT_FALSE(bank.checked(4, 1)) << "the box shows the row as stored";
    // Drops the refusal's text, so the later check for no messages speaks of the following tick
    // only.
    msgs->clear();
    tickMark();
    EXPECT_TRUE(bank.checked(4, 1));
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(storedMark(), 1) << "marked deleted";
    tickMark();
    EXPECT_FALSE(bank.checked(4, 1));
    EXPECT_EQ(storedMark(), 0);
}

TEST_P(CashDeskWindow, InsPrintsAndCloses)
{
    int printed = 0;
    cashDeskHooks().port = [&printed](const QString &port, const QByteArray &) {
        // The comparison adds 1 or 0, so printed counts just the jobs sent to LPT1, the port
        // chosen by Printer_Drug_I = 1.
        printed += port == QStringLiteral("LPT1");
        return Verdict::done();
    };
    Setup_Rec().User.Printer_Drug_I = 1;
    ChartRec().List.SW_Etc1_I = 3;
    frm_W_Price &d = open();
    uitest::press(d.Sp_W_InPrice, Qt::Key_Insert);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(printed, 1);
    // Printing and closing together take the state from 3 to 9, and the untouched 5,000 is
    // collected.
    EXPECT_EQ(ChartRec().List.SW_Etc1_I, 9);
    EXPECT_EQ(ChartRec().List.Price_S_SuNap_S, 5000);
}

TEST_P(CashDeskWindow, EnterUpAndDownInTheGrids)
{
    frm_W_Price &d = open();
    selectCell(d.Sp_W_InPrice, 5, 2);
    uitest::press(d.Sp_W_InPrice, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.Com_W_Prt);

    // The moves land only in rows 3 and 5. Enter at (3, 5) goes on to (5, 2), Up from (3, 6) has
    // no row above and steps left to (3, 5), and leaving (5, 6) forward ends at the print button.
    const struct {
        int row, col, key;
        QPoint to; // (0, 0): the print button
    } moves[] = {
        {3, 2, Qt::Key_Return, {3, 3}}, {3, 5, Qt::Key_Return, {5, 2}}, {5, 5, Qt::Key_Enter, {5, 6}},
        {3, 4, Qt::Key_Down, {5, 4}},   {5, 3, Qt::Key_Up, {3, 3}},     {3, 6, Qt::Key_Up, {3, 5}},
        {5, 6, Qt::Key_Return, {0, 0}}, {5, 6, Qt::Key_Down, {0, 0}},
    };
    for (const auto &m : moves) {
        selectCell(d.Sp_W_SuNap, m.row, m.col);
        uitest::press(d.Sp_W_SuNap, m.key);
        if (m.to.isNull()) {
            EXPECT_EQ(QApplication::focusWidget(), d.Com_W_Prt) << m.row << "," << m.col;
        } else {
            EXPECT_EQ(current(d.Sp_W_SuNap), m.to) << m.row << "," << m.col;
        }
    }
    EXPECT_TRUE(d.isVisible());
}

TEST_P(CashDeskWindow, TabsMoveAndSizeTheWindow)
{
    frm_W_Price &d = open();
    const QRect tab1 = d.geometry();
    const QSize billTabs = d.SSActiveTabs1->size();
    EXPECT_EQ(billTabs, d.billTabsSize(WindowLayout::availableArea(&d)));
    // The last tab needs the full-size window at the screen's corner. Tab 3 keeps that size, and
    // going back to tab 0 must restore the first position and size exactly.
    d.SSActiveTabs1->setCurrentIndex(6);
    EXPECT_EQ(d.pos(), QPoint(0, 0));
    EXPECT_EQ(d.size(), QSize(1025, 769));
    EXPECT_EQ(d.SSActiveTabs1->size(), QSize(994, 692));
    d.SSActiveTabs1->setCurrentIndex(3);
    EXPECT_EQ(d.size(), QSize(1025, 769));
    EXPECT_EQ(d.model().Sp_Ps[0].activeCol(), 2);
    d.SSActiveTabs1->setCurrentIndex(0);
    EXPECT_EQ(d.geometry(), tab1);
    EXPECT_EQ(d.SSActiveTabs1->size(), billTabs);
}

// The first tab on a laptop's and a desktop's screen: the window inside the
// screen, the order list beside the bill with its head, its columns and ten
// lines whole, the usage boxes and their buttons whole; on a screen
// narrower than that the tab keeps its design size.
TEST_P(CashDeskWindow, OrderListBesideTheBillAtTheOpeningSize)
{
    frm_W_Price &d = open();
    d.model().Sp_W_Slip.setMaxRows(10);
    d.model().Sp_W_Slip.setText(1, 2, u("부담100% A100       타이레놀정500mg"));
    for (const QSize screen : {QSize(1280, 800), QSize(1600, 1000)}) {
        SCOPED_TRACE(std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
        const QRect area(QPoint(0, 0), screen);
        d.openIn(area);
        // One round of layout can post further resize events, so several rounds run before
        // anything is measured.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(area.contains(d.frameGeometry())) << "no window larger than the screen";
        for (const QWidget *c : std::initializer_list<const QWidget *>{
                 d.Sp_W_InPrice, d.Sp_W_SuNap, d.Sp_W_Slip, d.Text_W_YbAdd, d.Text_W_ChamJo, d.Com_W_Prt, d.Com_W_Exit})
            EXPECT_TRUE(orvtest::shownWhole(c));
        for (const QWidget *b : {d.Com_W_YBAddInsert, d.Com_W_ChamGoInsert}) {
            EXPECT_TRUE(orvtest::shownWhole(b));
            EXPECT_TRUE(orvtest::ownTextFits(b));
        }
        for (int c = 0; c < 6; ++c)
            EXPECT_TRUE(orvtest::columnShownWhole(d.Sp_W_Slip, c));
        for (int r = 0; r < 10; ++r)
            EXPECT_TRUE(orvtest::rowShownWhole(d.Sp_W_Slip, r));
        EXPECT_GE(d.Sp_W_Slip->height(), 2 * d.Text_W_YbAdd->height()) << "the list takes most of its column";
    }
    // An area of 500 x 400 is smaller than the design size, so the tab is not shrunk to fit it.
    EXPECT_EQ(d.billTabsSize(QRect(0, 0, 500, 400)), QSize(534, 492));
}

TEST_P(CashDeskWindow, ClosesAtOnceWhenTheSaveAsksSo)
{
    // Set before open(), so the desk closes during its opening events. The visit is still finished
    // and the whole 7,000 collected.
    orv::chart::Cash_Desk().Exit_Sw_B = true;
    frm_W_Price &d = open(7000);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(ChartRec().List.SW_Degi_I, 9);
    EXPECT_EQ(ChartRec().List.Price_S_SuNap_S, 7000);
}

TEST_P(CashDeskWindow, SaveButtonsKeepThePrescriptionLayouts)
{
    frm_W_Price &d = open();
    d.model().Sp_Ps[1].setMaxRows(3);
    d.model().Sp_Ps[1].setMaxCols(2);
    d.model().Sp_Ps[1].setText(2, 2, QStringLiteral("x"));
    d.Ribbon_W_Command[1]->click();
    EXPECT_TRUE(QFile::exists(frm_W_Price::psLayoutPath(1)));
    EXPECT_FALSE(QFile::exists(frm_W_Price::psLayoutPath(0)));
    // Never shown: the constructor alone has to read the saved layout back. Only button 1 was
    // clicked, so only layout 1 has a file.
    frm_W_Price again(orv::chart::Cash_Desk());
    EXPECT_EQ(again.model().Sp_Ps[1].text(2, 2), QStringLiteral("x"));
}

TEST_P(CashDeskWindow, DoubleClickListsEveryEarlierVisit)
{
    for (int d = 1; d <= 11; ++d)
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, price_b_tot_s) VALUES ('100', ?, 1, 1, 100)",
                 {QStringLiteral("200401%1").arg(d, 2, 10, QLatin1Char('0'))}));
    AdoEngine().Close_Db();
    frm_W_Price &d = open();
    EXPECT_EQ(d.Sp_W_SuNapList->grid()->MaxRows(), 10);
    uitest::doubleClickRow(d.Sp_W_SuNapList, 0);
    // The opening list stops at 10 rows; the double click loads the 11 earlier visits and the
    // present one, 12 in all.
    EXPECT_EQ(d.Sp_W_SuNapList->grid()->MaxRows(), 12);
}

TEST_P(CashDeskWindow, PrescriptionBoxAndOptionReachBothLayouts)
{
    frm_W_Price &d = open();
    // The layouts get enough rows and columns for the cells checked below, and a text in (8, 3)
    // that the option has to clear.
    for (SpreadModel &layout : d.model().Sp_Ps) {
        layout.setMaxRows(9);
        layout.setMaxCols(7);
        layout.setText(8, 3, QStringLiteral("J00"));
    }
    d.Mask_W_Ps->setFocus();
    QApplication::processEvents();
    d.Mask_W_Ps->setCursorPosition(0);
    for (const QChar ch : QStringLiteral("00042")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (ch.unicode() - '0'), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(d.Mask_W_Ps, &press);
    }
    ASSERT_EQ(d.Mask_W_Ps->text(), QStringLiteral("00042"));
    // One number, two forms: layout 1 puts the visit's date before it, layout 0 shows it alone
    // with 호 after it.
    EXPECT_EQ(d.model().Sp_Ps[1].text(4, 6), QStringLiteral(" 2005/06/10-00042"));
    EXPECT_EQ(d.model().Sp_Ps[0].text(5, 7), u(" 00042 호"));
    // setChecked() ticks the box without a clicked signal. The click that follows unticks it as a
    // user would, and both layouts lose the text in (8, 3).
    d.Check_W_PsDis->setChecked(true);
    d.Check_W_PsDis->click();
    EXPECT_EQ(d.model().Sp_Ps[0].text(8, 3), QString());
    EXPECT_EQ(d.model().Sp_Ps[1].text(8, 3), QString());
}

TEST_P(CashDeskWindow, CopiesStepWithinTheirRange)
{
    frm_W_Price &d = open();
    ASSERT_EQ(d.Panel_W_MeSu->text(), QStringLiteral("1"));
    QList<QToolButton *> arrows = d.Panel_W_MeSu->parentWidget()->findChildren<QToolButton *>();
    ASSERT_EQ(arrows.size(), 2);
    // The second arrow counts down and stops at 1; the first counts up.
    arrows.at(1)->click();
    EXPECT_EQ(d.Panel_W_MeSu->text(), QStringLiteral("1"));
    arrows.at(0)->click();
    EXPECT_EQ(d.Panel_W_MeSu->text(), QStringLiteral("2"));
    // Closing hands the copy count from the panel to the model, where it is read afterwards.
    uitest::press(d.Sp_W_InPrice, Qt::Key_Escape);
    EXPECT_EQ(d.model().Panel_W_MeSu, QStringLiteral("2"));
}

// Instantiates the TEST_P cases above, which have no parameter to run with otherwise.
ORV_DB_TEST_SUITE(CashDeskWindow);

} // namespace
