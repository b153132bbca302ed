/*
 * Drives the laboratory desk through typed results, keys, clicks, menus and its timer, then checks
 * the grid, the message boxes shown and the rows of lab_list. The fixture seeds one patient with
 * lines on two dates, open() shows the desk with that patient handed over, and stored() reads the
 * lines back for comparison. Cells are addressed in two ways: text(), lineOf() and typeIntoCell()
 * take row 0 as the heading row and count items from 1, while index() counts both from 0, so WBC's
 * result is text(2, 7) and index(1, 6). The last test needs no database and checks the full-size
 * view that shows a grid from a file.
 */
#include "chart/support/anotherchart.h"
#include "support/celltyping.h"
#include "support/dbtest.h"
#include "support/modalbox.h"
#include "examdesks/ui/deskshots.h"

#include "app/base/clockservice.h"
#include "app/base/programsettings.h"
#include "app/base/publicstate.h"
#include "app/db/directquery.h"
#include "app/db/storedstamp.h"
#include "app/grid/gridfile.h"
#include "app/rules/class_w_const.h"
#include "app/session/class_w_rec_user.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "chart/chartschema.h"
#include "chart/services/class_w_chartmodule.h"
#include "examdesks/examdesksschema.h"
#include "examdesks/ui/examdeskshell.h"
#include "examdesks/ui/examdeskswindows.h"
#include "examdesks/ui/frm_w_labfull.h"
#include "examdesks/ui/labpanel.h"
#include "app/ui/gridprinter.h"
#include "examdesks/lab/labprint.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

namespace {

// Each test starts from the same patient P1: WBC with the value 3.5 and Hb still blank on 1
// December, WBC with 12 on 15 November, and CRP in the catalogue but not ordered. Tests that
// change this do so before open(), because the desk reads the lines while it opens.
class LabDesk : public DbTest
{
protected:
    // The seeded rows span several schemas: SetUp() fills person, list, lab_setup and lab_list, so
    // the tables of all four modules are created together.
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::masterdata::tables(), orv::reception::tables(), orv::chart::tables(), orv::examdesks::tables()};
    }
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip raised in the base SetUp() ends that function but not this one, so without this
        // return the inserts below would still run in a skipped test.
        if (IsSkipped())
            return;
        registerWindows();
        // The fixed day equals the newer seeded date, 20261201, so what the desk takes as today
        // does not depend on the day the tests run.
        Clock::setFixed(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
        exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES ('P1', '홍길동', '8001011234567')"));
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, timejinrou_t, sw_degi_i, "
                 "SW_Lab_I) VALUES ('P1', '20261201', 1, 1, 1, '홍길동', '0900', '0910', 1, 1)"));
        // The catalogue gives the grid its rows in the order of row_i: the group heading is row 1,
        // WBC row 2, Hb row 3 and CRP row 4. WBC and Hb have a minimum and a maximum; CRP has
        // blanks.
        exec(Sql("INSERT INTO lab_setup (g_t, n_t, code_t, nm_t, min_t, max_t, row_i, unit_t) VALUES "
                 "('A', '*', 'CA', '혈액', ' ', ' ', 1, ' '), ('A', '1', 'C1', 'WBC', '4', '10', 2, '10^3/uL'), "
                 "('A', '2', 'C2', 'Hb', '12', '16', 3, 'g/dL'), ('A', '3', 'C3', 'CRP', ' ', ' ', 4, ' ')"));
        // The last argument is the mark kept in min_t. "지시" stands on ordered lines; a line the
        // desk adds itself for an item without an order gets "결과".
        line("20261201", 1, "A", "1", "3.5", "지시");
        line("20261201", 2, "A", "2", " ", "지시");
        line("20261115", 1, "A", "1", "12", "지시");
        // The handover record is shared state that outlives a test, so what an earlier test put
        // there is cleared before open() fills it again.
        Class_W_SubFunction::Public_Dim_Clear();
        Setup_Rec().Kwa(1).Hos.Kwa_I = 1;
        UserRec().UserName_T = u("검사자");
    }
    void TearDown() override
    {
        // The desk goes before the base fixture is torn down. The guarded pointer is null when a
        // test never opened the desk or the window already deleted itself, and deleting null does
        // nothing.
        delete desk.data();
        DbTest::TearDown();
    }
    // Inserts one lab_list line for P1. The code is built from the item number, so n = "2" gives
    // "C2" as in the catalogue. The bound values follow the column list, where min_t comes before
    // value_t, the reverse of this function's last two parameters.
    void line(const char *ymd, int row, const char *g, const char *n, const char *value, const char *minT)
    {
        exec(Sql("INSERT INTO lab_list (chartno_t, ymd_t, listrow_i, kwa_i, sil_i, drname_t, labper_t, g_t, n_t, "
                 "code_t, min_t, max_t, value_t) VALUES ('P1', ?, ?, 1, 1, 'Dr.A', ' ', ?, ?, ?, ?, ' ', ?)",
                 {u(ymd), row, u(g), u(n), u("C") + u(n), u(minT), u(value)}));
    }
    // The desk opened with P1 handed over, as the chart opens it.
    LabPanel &open()
    {
        // The handover record is filled before the shell is constructed, so the desk finds the
        // patient and the date there from its first moment.
        PublicDimRecord &dim = Public_Dim();
        dim.ChartNo_T = QStringLiteral("P1");
        dim.Nm_T = u("홍길동");
        dim.Ymd_T = QStringLiteral("20261201");
        desk = new ExamDeskShell(Desk::Lab);
        desk->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(desk));
        // Several rounds of events let work that the shown window queued, and work queued by that
        // work in turn, finish before a test looks at the grid.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        LabPanel *p = LabPanel::of(*desk);
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // P1's lines as "date/line group number value min_t".
    QStringList stored()
    {
        QStringList out;
        DirectQuery q(programDb());
        const QueryResult r = q.Open(Sql("SELECT ymd_t, listrow_i, g_t, n_t, value_t, min_t FROM lab_list "
                                         "WHERE chartno_t = 'P1' ORDER BY ymd_t DESC, listrow_i"));
        for (; r == QueryResult::Rows && !q.Eof(); q.MoveNext())
            out << QStringLiteral("%1/%2 %3%4 %5 %6").arg(q.Text(0)).arg(q.Int(1)).arg(q.Text(2), q.Text(3), q.Text(4), q.Text(5));
        return out;
    }

    // A guarded pointer, since the window can be deleted by its own exit and not just by
    // TearDown().
    QPointer<ExamDeskShell> desk;
};

} // namespace

// Column 7 holds the desk's date and column 8 the earlier one. The test follows three kinds of
// typing: into an ordered line, into an item without a line, and into cells that must not save.
TEST_P(LabDesk, HandedOverPatientShowsHistoryAndTypedResultsAreSavedOnTheirLines)
{
    LabPanel &lab = open();
    ASSERT_EQ(lab.catalogueRows(), 5);
    EXPECT_EQ(lab.Sp_W_LabSetup.text(0, 7), QStringLiteral("2026-12-01"));
    EXPECT_EQ(lab.Sp_W_LabSetup.text(0, 8), QStringLiteral("2026-11-15"));
    EXPECT_EQ(lab.Sp_W_LabSetup.text(2, 7), QStringLiteral("3.5"));
    EXPECT_EQ(lab.Sp_W_LabSetup.text(2, 8), QStringLiteral("12"));
    // The highest line number on the desk's date. The next item without a line gets 2 + 1 = 3,
    // which is what CRP is given below.
    EXPECT_EQ(lab.highestLine(), 2);
    ASSERT_EQ(desk->Tree_W_List->topLevelItemCount(), 2);
    EXPECT_EQ(desk->Tree_W_List->topLevelItem(0)->childCount(), 2);
    orvtest::deskShot(desk, "lab-desk.png");

    // An ordered item keeps its mark; a new item takes line H + 1, shown in the row header.
    EXPECT_TRUE(orvtest::typeIntoCell(lab.Sp_W_LabSetup_View, 3, 7, QStringLiteral("13.1")).isEmpty());
    EXPECT_TRUE(orvtest::typeIntoCell(lab.Sp_W_LabSetup_View, 4, 7, QStringLiteral("0.3")).isEmpty());
    EXPECT_EQ(lab.Sp_W_LabSetup.text(4, 0), QStringLiteral("3"));
    EXPECT_EQ(lab.lineOf(4), 3);
    orvtest::typeIntoCell(lab.Sp_W_LabSetup_View, 4, 7, QStringLiteral("0.4"));
    EXPECT_EQ(stored(), QStringList({u("20261201/1 A1 3.5 지시"), u("20261201/2 A2 13.1 지시"),
                                     u("20261201/3 A3 0.4 결과"), u("20261115/1 A1 12 지시")}));

    // Row C, the history section and an earlier date's column save nothing.
    const QStringList before = stored();
    orvtest::typeIntoCell(lab.Sp_W_LabSetup_View, 5, 7, QStringLiteral("9"));
    orvtest::typeIntoCell(lab.Sp_W_LabSetup_View, lab.Sp_W_LabSetup.MaxRows(), 7, QStringLiteral("9"));
    EXPECT_EQ(stored(), before);
    // index(1, 7) is WBC's row in column 8, the earlier date, where typing is locked.
    EXPECT_FALSE(lab.Sp_W_LabSetup.flags(lab.Sp_W_LabSetup.index(1, 7)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// The doctor deletes WBC on the chart and sends the paper again from
// another workstation, which makes Hb line 1. The result typed on Hb's row
// reaches Hb; one typed on WBC's row is refused with one box, lands
// nowhere, and the desk reads the patient's lines again.
TEST_P(LabDesk, ResultsTypedAfterTheChartSentThePaperAgain)
{
    LabPanel &lab = open();
    ASSERT_EQ(lab.lineOf(2), 1);
    ASSERT_EQ(lab.lineOf(3), 2);
    orvtest::sendFromAnotherChart(db, Class_W_ChartModule::Desk_Lab_I, QStringLiteral("P1"), QStringLiteral("20261201"),
                                  [](SpreadModel &p) { orvtest::layOutPaper(p, Class_W_ChartModule::Desk_Lab_I, {"2"}); });

    EXPECT_TRUE(orvtest::typeIntoCell(lab.Sp_W_LabSetup_View, 3, 7, QStringLiteral("13.1")).isEmpty());
    EXPECT_TRUE(msgs->shown().isEmpty());
    const QStringList hbOnly{u("20261201/1 A2 13.1 지시"), u("20261115/1 A1 12 지시")};
    EXPECT_EQ(stored(), hbOnly);

    EXPECT_TRUE(orvtest::typeIntoCell(lab.Sp_W_LabSetup_View, 2, 7, QStringLiteral("5")).isEmpty());
    ASSERT_TRUE(orvtest::boxesShown(*msgs));
    EXPECT_EQ(msgs->texts(), QStringList{linesChangedElsewhere(u("검사 목록이")).text});
    QTRY_COMPARE(lab.lineOf(2), 0);
    EXPECT_EQ(lab.lineOf(3), 1);
    EXPECT_EQ(lab.Sp_W_LabSetup.text(2, 7), QString());
    EXPECT_EQ(lab.Sp_W_LabSetup.text(3, 7), QStringLiteral("13.1"));
    EXPECT_EQ(stored(), hbOnly);
    EXPECT_EQ(msgs->shown().size(), 1);
}

// Another workstation's save holds WBC's line: the result typed on its row
// is refused with the one box saying the record is in use, and nothing is
// written. Once that save committed, the next result typed on the row is
// stored on the line.
TEST_P(LabDesk, AResultRefusedAsInUseIsStoredOnceTheLineIsFree)
{
    // The test needs a row lock held by a second connection through SELECT ... FOR UPDATE.
    if (!isPostgres())
        GTEST_SKIP() << "another workstation's save holds rows on the server";
    ProgramSettings::setValue(QStringLiteral("database/answer_timeout"), 2);
    // The timeout was just set, so the connection in use and the idle ones are closed, and the
    // desk's work connects afresh after the change.
    AdoEngine().Db.Disconnect();
    AdoConnection::closeIdle();
    LabPanel &lab = open();
    ASSERT_EQ(lab.lineOf(2), 1);
    AdoConnection holder;
    // The transaction stays open on purpose: the lock on WBC's line lasts until the CommitTrans()
    // below, and the desk's save runs into it in between.
    ASSERT_TRUE(holder.Open(db) && holder.BeginTrans() &&
                holder.Exec(Sql("SELECT value_t FROM lab_list WHERE chartno_t = 'P1' AND ymd_t = '20261201' "
                                "AND listrow_i = 1 FOR UPDATE")))
        << holder.Errors.join(u'|').toStdString();
    // Reads through the holder's own connection, so the desk's connection plays no part in the
    // check. A missing line gives an empty string.
    const auto storedWbc = [&holder] {
        DirectQuery q(holder);
        q.Open(Sql("SELECT value_t FROM lab_list WHERE chartno_t = 'P1' AND ymd_t = '20261201' AND listrow_i = 1"));
        return q.Eof() ? QString() : q.Text(0).trimmed();
    };

    orvtest::typeIntoCell(lab.Sp_W_LabSetup_View, 2, 7, QStringLiteral("5"));
    ASSERT_TRUE(orvtest::boxesShown(*msgs));
    EXPECT_EQ(msgs->texts(), QStringList{AdoConnection::inUseText()});
    ASSERT_TRUE(holder.CommitTrans()) << holder.Errors.join(u'|').toStdString();
    // The holder merely selected the row, so its commit changes nothing. The old 3.5 therefore
    // shows that the refused 5 was neither written at once nor slipped in after the lock was
    // released.
    EXPECT_EQ(storedWbc(), QStringLiteral("3.5"));
    msgs->clear();
    orvtest::typeIntoCell(lab.Sp_W_LabSetup_View, 2, 7, QStringLiteral("6"));
    QApplication::processEvents();
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(storedWbc(), QStringLiteral("6"));
}

// Sp_W_LabSetup_RightClick() takes the column first and the row second, the reverse of text(). It
// declines column 6 and row 5, and accepts column 7 on WBC's row.
TEST_P(LabDesk, TheResultMenuWritesItsWordAndMovesDown)
{
    LabPanel &lab = open();
    EXPECT_FALSE(lab.Sp_W_LabSetup_RightClick(6, 2));
    EXPECT_FALSE(lab.Sp_W_LabSetup_RightClick(7, 5));
    ASSERT_TRUE(lab.Sp_W_LabSetup_RightClick(7, 2));
    // Entry 0 is the blank word: it clears WBC's 3.5 and moves the active row from 2 to 3. The
    // next trigger writes to the active row, so "Positive" lands on Hb without another right
    // click.
    lab.Menu_Kulga_Item[0]->trigger();
    EXPECT_EQ(lab.Sp_W_LabSetup.text(2, 7), QString());
    EXPECT_EQ(lab.Sp_W_LabSetup.activeRow(), 3);
    lab.Menu_Kulga_Item[2]->trigger();
    EXPECT_EQ(lab.Sp_W_LabSetup.text(3, 7), QStringLiteral("Positive"));
    EXPECT_EQ(stored().mid(0, 2), QStringList({u("20261201/1 A1   지시"), u("20261201/2 A2 Positive 지시")}));
    QStringList captions;
    for (QAction *a : lab.Menu_Kulga->actions())
        captions << a->text();
    EXPECT_EQ(captions, QStringList({" ", "Negative", "Positive", "Weakly_Positive", "Non_Reactive", "Reactive"}));
}

// The box locks the result cells of items without an order on the desk's date: WBC stays open to
// typing, CRP does not, and a second click frees CRP again.
TEST_P(LabDesk, OrderOnlyLetsOnlyOrderedItemsTakeAResult)
{
    LabPanel &lab = open();
    lab.Check_W_Hidden->click();
    const auto editable = [&](int row) {
        // The lambda takes a grid row counted from 1, while index() counts from 0, hence row - 1;
        // column 6 here is the result column 7.
        return lab.Sp_W_LabSetup.flags(lab.Sp_W_LabSetup.index(row - 1, 6)).testFlag(Qt::ItemIsEditable);
    };
    EXPECT_TRUE(editable(2));
    EXPECT_FALSE(editable(4));
    const QStringList before = stored();
    lab.Sp_W_LabSetup_View->setCurrentIndex(lab.Sp_W_LabSetup.index(3, 6));
    // F2 is the key that opens a cell's editor. On CRP's locked cell no editor widget may appear,
    // and nothing may be stored.
    QTest::keyClick(lab.Sp_W_LabSetup_View, Qt::Key_F2);
    EXPECT_EQ(lab.Sp_W_LabSetup_View->indexWidget(lab.Sp_W_LabSetup.index(3, 6)), nullptr);
    EXPECT_EQ(stored(), before);
    // Enter in the chart-number box reloads with the box's state.
    desk->Mask_W_In_Enter();
    EXPECT_FALSE(editable(4));
    lab.Check_W_Hidden->click();
    EXPECT_TRUE(editable(4));
}

// "오더만" ticked with WBC and CRP ordered and Hb between them not: Enter
// after WBC's result passes Hb's locked cell, so the next result typed is
// CRP's, not a search of the grid.
TEST_P(LabDesk, EnterDownTheResultsPassesItemsNotOrdered)
{
    exec(Sql("DELETE FROM lab_list WHERE ymd_t = '20261201' AND listrow_i = 2"));
    line("20261201", 2, "A", "3", " ", "지시");
    LabPanel &lab = open();
    lab.Check_W_Hidden->click();
    ASSERT_FALSE(lab.Sp_W_LabSetup.flags(lab.Sp_W_LabSetup.index(2, 6)).testFlag(Qt::ItemIsEditable));
    desk->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
    SpreadView *view = lab.Sp_W_LabSetup_View;
    view->setFocus();
    ASSERT_EQ(view->currentIndex(), lab.Sp_W_LabSetup.index(1, 6)) << "WBC's result, the first line of the date";
    for (const char *typed : {"7.5", "0.3"}) {
        orvtest::typeAtFocus(QString::fromLatin1(typed));
        // Return goes to whichever widget has the focus, which is the cell's editor once typing
        // has begun. The first round puts 7.5 in row 2 and has to arrive at row 4, where the
        // second puts 0.3.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(stored().mid(0, 2), QStringList({u("20261201/1 A1 7.5 지시"), u("20261201/2 A3 0.3 지시")}));
    EXPECT_EQ(lab.Sp_W_LabSetup.text(3, 7), QString()) << "Hb untouched";
}

TEST_P(LabDesk, ChoosingAnotherDateReloadsThePatientForIt)
{
    LabPanel &lab = open();
    desk->DateCombo_W_Slip->setFocus();
    desk->DateCombo_W_Slip->setDate(QDate(2026, 11, 15));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(desk->Panel_W_Inf[0]->text(), u("홍길동"));
    EXPECT_EQ(lab.Sp_W_LabSetup.text(0, 7), QStringLiteral("2026-11-15"));
    EXPECT_EQ(lab.Sp_W_LabSetup.text(0, 8), QStringLiteral("2026-12-01"));
    EXPECT_EQ(lab.Sp_W_LabSetup.text(2, 7), QStringLiteral("12"));
    EXPECT_EQ(lab.highestLine(), 1);
    // A result now goes to that date.
    orvtest::typeIntoCell(lab.Sp_W_LabSetup_View, 4, 7, QStringLiteral("1"));
    EXPECT_TRUE(stored().contains(u("20261115/2 A3 1 결과")));
}

// Columns 5 and 6, the minimum and maximum, start hidden. The box shows both and makes column 5
// the active one; a second click hides them again.
TEST_P(LabDesk, TheReferenceBoxShowsTheMinAndMaxColumns)
{
    LabPanel &lab = open();
    EXPECT_TRUE(lab.Sp_W_LabSetup.columnHidden(5));
    desk->Chk_M_Chamgo->click();
    EXPECT_FALSE(lab.Sp_W_LabSetup.columnHidden(5));
    EXPECT_FALSE(lab.Sp_W_LabSetup.columnHidden(6));
    EXPECT_EQ(lab.Sp_W_LabSetup.activeCol(), 5);
    desk->Chk_M_Chamgo->click();
    EXPECT_TRUE(lab.Sp_W_LabSetup.columnHidden(6));
}

// The grid falls back to the bare catalogue: the history rows below row 5 and the columns of
// earlier dates go, the heading of column 7 is "Result" again, and no line number is left over
// from the patient.
TEST_P(LabDesk, FocusInTheChartBoxClearsThePatient)
{
    LabPanel &lab = open();
    desk->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
    desk->Mask_W_In->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(lab.Sp_W_LabSetup.MaxRows(), 5);
    EXPECT_EQ(lab.Sp_W_LabSetup.MaxCols(), 7);
    EXPECT_EQ(lab.Sp_W_LabSetup.text(0, 7), QStringLiteral("Result"));
    EXPECT_EQ(lab.Sp_W_LabSetup.text(2, 7), QString());
    EXPECT_EQ(lab.highestLine(), 0);
    EXPECT_EQ(desk->Tree_W_List->topLevelItemCount(), 0);
    // No patient: a typed result is not saved.
    const QStringList before = stored();
    orvtest::typeIntoCell(lab.Sp_W_LabSetup_View, 4, 7, QStringLiteral("5"));
    EXPECT_EQ(stored(), before);
}

// F1 with a result typed and its editor still open ends the edit first, as
// the ribbon's search does: the result is stored before the search window
// opens, over a grid with no editor open.
TEST_P(LabDesk, F1EndsTheOpenResultEditBeforeTheSearch)
{
    LabPanel &lab = open();
    // Starts as true so that the check below fails if the search is never opened, instead of
    // passing on an untouched value.
    bool editingAtSearch = true;
    QStringList storedAtSearch;
    // Stands in for the search window under the name the desk opens it by. The function runs at
    // the moment of opening, so it records whether the edit had ended and the result was stored by
    // then, not afterwards.
    DeskRegistry::add(QStringLiteral("frm_W_Search_Person"), [&] {
        editingAtSearch = lab.Sp_W_LabSetup_View->editing();
        storedAtSearch = stored();
        auto *search = new QDialog;
        search->setAttribute(Qt::WA_DeleteOnClose);
        // The dialog rejects itself on the next turn of the event loop, so a modal search cannot
        // hold up the test.
        QTimer::singleShot(0, search, &QDialog::reject);
        return search;
    });
    desk->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
    SpreadView *view = lab.Sp_W_LabSetup_View;
    view->setFocus();
    view->setCurrentIndex(lab.Sp_W_LabSetup.index(2, 6));
    QTest::keyClick(view, Qt::Key_F2);
    QWidget *editor = view->indexWidget(view->currentIndex());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("13.1"));
    QTest::keyClick(editor, Qt::Key_F1);
    EXPECT_FALSE(editingAtSearch);
    EXPECT_TRUE(storedAtSearch.contains(u("20261201/2 A2 13.1 지시"))) << storedAtSearch.join(u'|').toStdString();
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();
    // The registered function refers to this test's local variables and must not stay in the
    // registry after they are gone.
    DeskRegistry::remove(QStringLiteral("frm_W_Search_Person"));
}

// A result typed without Enter, then the desk's "종료 (Esc)" clicked with the
// mouse: the desk goes and the result is not stored.
TEST_P(LabDesk, TheExitStoresNoResultLeftInItsEditor)
{
    LabPanel &lab = open();
    desk->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
    const QStringList before = stored();
    // The editor is left open with 13.1 in it, so the click on the exit meets an unfinished edit.
    ASSERT_TRUE(orvtest::typeIntoOpenCell(lab.Sp_W_LabSetup_View, lab.Sp_W_LabSetup.index(2, 6), QStringLiteral("13.1")));

    QTest::mouseClick(desk->Ribbon_W_Command[ExamDeskShell::kExitCommand], Qt::LeftButton);

    // The exit may delete the window or just hide it, and either counts as gone. The pointer is
    // tested first because a deleted desk cannot be asked whether it is visible.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !desk || !desk->isVisible(); })) << "the desk went";
    QApplication::processEvents();
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();
}

// The timer reaches its reload while a result is half typed and the
// worklist cannot be read: no box takes the focus from the cell's editor,
// whose half-typed result is neither put into its cell nor stored. The
// result typed to its end and Enter store it.
TEST_P(LabDesk, TheTimerWaitsWhileAResultIsTyped)
{
    LabPanel &lab = open();
    desk->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
    const QStringList before = stored();
    // With the table renamed, reading the worklist would fail and could raise a box. stored()
    // reads lab_list, which keeps its name, so it still works.
    exec(Sql("ALTER TABLE list RENAME TO list_away"));
    SpreadView *view = lab.Sp_W_LabSetup_View;
    view->setFocus();
    view->setCurrentIndex(lab.Sp_W_LabSetup.index(2, 6));
    QTest::keyClick(view, Qt::Key_F2);
    QPointer<QWidget> editor = view->indexWidget(view->currentIndex());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("13"));
    msgs->clear();
    // One short of the reload count, so the single tick below is the one that reaches the reload.
    PublicState::Timer_Count_I = desk->variant().reloadTicks - 1;
    desk->Timer1_Tick();
    // The guarded pointer turns null if the tick deleted the editor, even if another editor had
    // opened in its place.
    ASSERT_TRUE(editor);
    EXPECT_TRUE(view->editing());
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(stored(), before);

    // The table gets its name back before the result is finished. The same editor then takes ".1"
    // after "13", which makes the stored 13.1.
    exec(Sql("ALTER TABLE list_away RENAME TO list"));
    QTest::keyClicks(editor, QStringLiteral(".1"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([this] { return stored().contains(u("20261201/2 A2 13.1 지시")); }));
}

namespace {

// The pages of a PDF file, and whether its first page lies on its side.
std::pair<int, bool> labPdfPages(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {0, false};
    const QByteArray pdf = f.readAll();
    // The text "/Type /Page" is also the start of "/Type /Pages", the page tree's entry, so those
    // are taken off: a file with one tree and one page counts 2 - 1 = 1.
    const int pages = int(pdf.count("/Type /Page")) - int(pdf.count("/Type /Pages"));
    const QRegularExpression box(QStringLiteral("/MediaBox \\[\\s*[\\d.]+\\s+[\\d.]+\\s+([\\d.]+)\\s+([\\d.]+)"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(pdf));
    // The third and fourth numbers of the first MediaBox are its right and top edges. A larger
    // third number means a page lying on its side; without a match the answer is false.
    return {pages, m.hasMatch() && m.captured(1).toDouble() > m.captured(2).toDouble()};
}

// Paints page 1 of a grid into a picture in the directory named by ORVSQL_SHOTS_DIR, and does
// nothing when that is unset. The picture takes the grid's orientation: 1169 by 827 for landscape,
// otherwise 827 by 1169.
void shotOfGrid(const SpreadModel &grid, const char *file)
{
    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    const bool landscape = grid.printSettings().orientation == QPageLayout::Landscape;
    QImage image(landscape ? QSize(1169, 827) : QSize(827, 1169), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    GridPrinter(grid).paintPage(p, image.rect().adjusted(20, 20, -20, -20), 1);
    // Painting must be finished before the image is saved.
    p.end();
    image.save(QDir(dir).filePath(QString::fromLatin1(file)));
}

} // namespace

// "검사출력..." offers the report and the order list; the report prints
// the desk date's lines, the order list of one patient prints landscape.
TEST_P(LabDesk, PrintsTheReportAndTheOneRowOrderList)
{
    // P2 has no line in lab_list, so the order list still covers one patient.
    exec(Sql("INSERT INTO person (chartno_t, nm_t) VALUES ('P2', '김영희')"));
    LabPanel &lab = open();
    ASSERT_NE(lab.Ribbon_Print, nullptr);
    EXPECT_EQ(lab.Ribbon_Print->objectName(), QStringLiteral("Ribbon_W_Command_3"));
    EXPECT_EQ(lab.Ribbon_Print->text(), u("검사출력..."));
    EXPECT_EQ(lab.Menu_Print_Report->text(), u("검사 보고서"));
    EXPECT_EQ(lab.Menu_Print_Order->text(), u("검사 오더"));
    QTemporaryDir dir;
    QString file;
    // The output goes to a PDF file instead of a printer. The file name is captured by reference,
    // so assigning it before each trigger decides where that print goes.
    lab.printerSetup = [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    };

    file = dir.filePath(QStringLiteral("report.pdf"));
    lab.Menu_Print_Report->trigger();
    EXPECT_EQ(msgs->texts(), QStringList({u("검사결과 출력완료")}));
    EXPECT_EQ(labPdfPages(file), std::pair(1, false));
    SpreadModel sheet;
    labReportDesign(sheet);
    const LabReportHeader h{"P1", u("홍길동"), "M", "46", "20261201", u("01 내과"), u("1.제1진료실")};
    // The page is laid out a second time in memory from the desk's grid, so that its text can be
    // checked and pictured, which the PDF does not allow as easily.
    labReportPage(sheet, h, labReportLines(lab.Sp_W_LabSetup, lab.catalogueRows()), 1, 1);
    EXPECT_EQ(sheet.text(9, 2), QStringLiteral("     Hb"));
    shotOfGrid(sheet, "lab-report.png");

    file = dir.filePath(QStringLiteral("orders.pdf"));
    lab.Menu_Print_Order->trigger();
    EXPECT_EQ(labPdfPages(file), std::pair(1, true));
    SpreadModel orders;
    labOrderListFill(orders, QStringLiteral("20261115"), QStringLiteral("20261201"),
                     labOrderLinesRead(QStringLiteral("20261115"), QStringLiteral("20261201")).lines);
    shotOfGrid(orders, "lab-order-list.png");

    // Nothing ordered in the period: nothing printed, nothing said.
    desk->DateCombo_W_Degi[0]->setDate(QDate(2026, 10, 1));
    desk->DateCombo_W_Degi[1]->setDate(QDate(2026, 10, 2));
    file = dir.filePath(QStringLiteral("none.pdf"));
    msgs->clear();
    lab.Menu_Print_Order->trigger();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_TEST_SUITE(LabDesk);

// The chart hands its grid over in a file: shown whole, deleted once the
// view closes; opened again without a file, the view is empty.
TEST(LabFullView, ShowsTheHandedFileAndDeletesItOnClosing)
{
    // This test does not use the fixture, so it registers the windows itself before asking the
    // registry for one.
    registerWindows();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("grid.ss3"));
    SpreadModel grid(3, 8);
    grid.setText(0, 7, QStringLiteral("2026-12-01"));
    grid.setText(2, 4, QStringLiteral(" WBC"));
    grid.setText(2, 7, QStringLiteral("3.5"));
    ASSERT_TRUE(GridFile::save(file, grid));

    // The rounds cover three ways to close the view: Escape, a click on a column heading, and a
    // double click on a cell. Each closing deletes the file, so later rounds save it again first.
    for (const auto how : {0, 1, 2}) {
        if (how > 0) {
            ASSERT_TRUE(GridFile::save(file, grid));
        }
        QPointer<QWidget> w = DeskRegistry::instance(QStringLiteral("frm_W_LabFull"));
        ASSERT_TRUE(w);
        // The file path travels as a property of the window and is set before the window is shown.
        w->setProperty("gridFile", file);
        auto *full = qobject_cast<frm_W_LabFull *>(w.data());
        ASSERT_NE(full, nullptr);
        EXPECT_EQ(full->windowTitle(), QStringLiteral("Labratory"));
        full->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(full));
        EXPECT_EQ(full->Sp_W_LabSetup.text(2, 7), QStringLiteral("3.5"));
        EXPECT_EQ(full->Sp_W_LabSetup.text(0, 7), QStringLiteral("2026-12-01"));
        if (how == 0)
            QTest::keyClick(full, Qt::Key_Escape);
        else if (how == 1)
            emit full->Sp_W_LabSetup_View->horizontalHeader()->sectionClicked(2);
        else
            emit full->Sp_W_LabSetup_View->doubleClicked(full->Sp_W_LabSetup.index(0, 0));
        QApplication::processEvents();
        // Closing may hide the window or delete it, so the pointer is checked before its
        // visibility.
        EXPECT_FALSE(w && w->isVisible()) << how;
        EXPECT_FALSE(QFile::exists(file)) << how;
        delete w.data();
    }

    // No gridFile property is set this time, so the view has nothing to load and shows zero rows,
    // with none left over from the earlier rounds.
    QPointer<QWidget> w = DeskRegistry::instance(QStringLiteral("frm_W_LabFull"));
    auto *full = qobject_cast<frm_W_LabFull *>(w.data());
    full->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(full));
    EXPECT_EQ(full->Sp_W_LabSetup.MaxRows(), 0);
    full->close();
    delete w.data();
}
