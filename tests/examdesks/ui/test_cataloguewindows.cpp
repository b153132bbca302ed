/*
 * Drives the catalogue window, its renaming dialog and the routine dialog through their grids and
 * buttons, then checks what they show and what reaches the tables. Public_Dim().Program_I selects
 * laboratory, X-ray or physiotherapy for the two that are handed no mode, and is set before either
 * is constructed; the renaming dialog gets its mode as an argument. Message texts are collected in
 * msgs, so a test can compare all those shown so far. One fixture runs the same checks for each
 * mode, the other holds the longer scenarios.
 */
#include "support/celltyping.h"
#include "support/dbtest.h"
#include "examdesks/ui/deskshots.h"

#include "app/base/publicstate.h"
#include "app/db/directquery.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "chart/chartschema.h"
#include "examdesks/examdesksschema.h"
#include "examdesks/ui/frm_m_labmodify.h"
#include "examdesks/ui/frm_w_labrtinsert.h"
#include "examdesks/ui/frm_w_setting_lab.h"
#include "masterdata/masterdataschema.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

namespace {

class CatalogueWindow : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::masterdata::tables(), orv::chart::tables(), orv::examdesks::tables()};
    }
    // The window is deleted before the base fixture takes down what it works on. The QPointer
    // turns null if the window is already gone, and deleting null does nothing, so tests that
    // never call open() pass through here as well.
    void TearDown() override
    {
        delete window.data();
        DbTest::TearDown();
    }
    // The mode has to be in Program_I before the constructor runs, since the window is handed no
    // argument. The wait uses EXPECT because a fatal ASSERT returns without a value and cannot
    // stand in a function that returns a reference.
    frm_W_Setting_Lab &open(int mode)
    {
        Public_Dim().Program_I = short(mode);
        window = new frm_W_Setting_Lab;
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return *window;
    }
    QPointer<frm_W_Setting_Lab> window;
};

// A mode and what its window has to show: the caption, the pop-up entry for the item 혈당 and the
// number of grid columns. The blank after the bracket in `item` matches the indent of the name in
// the grid.
struct ModeCase {
    const char *name;
    int mode;
    const char *caption, *item;
    int columns;
};

const ModeCase kModes[] = {
    {"laboratory", 1, "검사 항목 설정", "검사 항목 수정( 혈당)", 7},
    {"xray", 2, "방사선 항목 설정", "방사선 항목 수정( 혈당)", 6},
    {"physiotherapy", 3, "물리치료 항목 설정", "물리치료 항목 수정( 혈당)", 6},
};

class CatalogueModes : public DbCaseTest<ModeCase>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::masterdata::tables(), orv::chart::tables(), orv::examdesks::tables()};
    }
};

} // namespace

// Each mode loads its own catalogue, with its caption, its columns and its
// pop-up caption on a right click.
TEST_P(CatalogueModes, CaptionColumnsAndPopUpPerMode)
{
    // The same two records go into the table of whichever mode is tested. The table name is put in
    // with arg() because a placeholder can bind a value but not a name. The record with '*' as its
    // number is the group's heading, the other an item of that group.
    const CatalogueMode &mode = catalogueMode(row().mode);
    exec(Sql(QStringLiteral("INSERT INTO %1 (g_t, n_t, code_t, nm_t, min_t, max_t, row_i) VALUES "
                            "('A', '*', ' ', '일반', ' ', ' ', 1), ('A', '1', 'C1', '혈당', '70', '110', 2)")
                 .arg(QLatin1String(mode.setupTable))));
    Public_Dim().Program_I = short(row().mode);
    frm_W_Setting_Lab w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), u(row().caption));
    EXPECT_EQ(w.Sp_W_LabSetup.MaxCols(), row().columns);
    EXPECT_EQ(w.Sp_W_LabSetup.MaxRows(), 3) << "one empty row below the catalogue";
    // The leading blank is not in the stored nm_t; the grid adds it to set an item off from its
    // heading, which is bold instead.
    EXPECT_EQ(w.Sp_W_LabSetup.text(2, 4), u(" 혈당"));
    EXPECT_TRUE(w.Sp_W_LabSetup.cell(1, 4).bold);
    // Row 0 is the header and has no item to rename, so no pop-up is offered there. Row 2 is the
    // item, and its name goes into the menu text.
    EXPECT_FALSE(w.gridRightClick(0, 1));
    EXPECT_TRUE(w.gridRightClick(2, 3));
    EXPECT_EQ(w.ItemModify->text(), u(row().item));
    EXPECT_EQ(w.Ribbon_W_Command[0]->text(), u("저  장 (Ins)"));
    EXPECT_EQ(w.Ribbon_W_Command[1]->text(), u("종  료 (Esc)"));
    if (row().mode == 1)
        orvtest::deskShot(&w, "catalogue-window.png");
}

ORV_DB_CASE_TEST_SUITE(CatalogueModes, kModes);

// Enter moves along a row as the catalogue is typed; "?" opens the fee
// search, which returning nothing leaves code and name empty; Ctrl+Enter
// inserts an empty row; Enter in the last column adds a row.
TEST_P(CatalogueWindow, KeysMoveAlongTheRowAndAskTheFeeSearch)
{
    int searches = 0;
    // This fee search gives up at once. The zero timer fires only when an event loop runs, so the
    // dialog is rejected after it has been opened; without the timer it would wait for a user and
    // hold up the test.
    DeskRegistry::add(QStringLiteral("frm_W_Search_Medi"), [&searches] {
        ++searches;
        auto *d = new QDialog;
        d->setAttribute(Qt::WA_DeleteOnClose);
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });
    frm_W_Setting_Lab &w = open(2);
    ASSERT_EQ(w.Sp_W_LabSetup.MaxRows(), 1);
    SpreadView *view = w.Sp_W_LabSetup_View;
    orvtest::typeIntoCell(view, 1, 1, QStringLiteral("B"));
    EXPECT_EQ(w.Sp_W_LabSetup.activeCol(), 2);
    orvtest::typeIntoCell(view, 1, 2, QStringLiteral("1"));
    EXPECT_EQ(w.Sp_W_LabSetup.activeCol(), 3);
    // The "?" is a request and not a code: after the cancelled search it is gone from the cell,
    // and the cursor still moves on to the name.
    orvtest::typeIntoCell(view, 1, 3, QStringLiteral("?"));
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(w.Sp_W_LabSetup.text(1, 3), QString());
    EXPECT_EQ(w.Sp_W_LabSetup.text(1, 4), QString());
    EXPECT_EQ(w.Sp_W_LabSetup.activeCol(), 4);
    orvtest::typeIntoCell(view, 1, 4, QStringLiteral("x-ray"));
    EXPECT_EQ(w.Sp_W_LabSetup.activeCol(), 5);
    orvtest::typeIntoCell(view, 1, 6, QStringLiteral("9"));
    EXPECT_EQ(w.Sp_W_LabSetup.MaxRows(), 2) << "the last column of mode 2 adds a row";
    EXPECT_EQ(w.Sp_W_LabSetup.activeRow(), 2);
    EXPECT_EQ(w.Sp_W_LabSetup.activeCol(), 1);
    orvtest::typeIntoCell(view, 2, 1, QStringLiteral("A"));
    // The new row goes in above the current one, so the A just typed in row 2 is found in row 3
    // afterwards.
    orvtest::typeIntoCell(view, 2, 2, QStringLiteral("1"), Qt::ControlModifier);
    EXPECT_EQ(w.Sp_W_LabSetup.MaxRows(), 3);
    EXPECT_EQ(w.Sp_W_LabSetup.text(2, 1), QString()) << "Ctrl+Enter inserted an empty row";
    EXPECT_EQ(w.Sp_W_LabSetup.text(3, 1), QStringLiteral("A"));

    w.Ribbon_W_Command[0]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("저장완료")});
    EXPECT_EQ(w.Sp_W_LabSetup.text(1, 1), QString()) << "sorted, the empty row first";
    DirectQuery q(programDb());
    // B was typed first but is stored second, as the save sorts by group: A with number 1 gets
    // row_i 1, and B with number 1 gets row_i 2. The empty row that leads the sorted grid takes up
    // neither number.
    ASSERT_EQ(q.Open(Sql("SELECT g_t, n_t, row_i FROM xray_setup ORDER BY row_i")), QueryResult::Rows);
    EXPECT_EQ(q.Text(0) + q.Text(1) + q.Text(2), QStringLiteral("A11"));
    q.MoveNext();
    EXPECT_EQ(q.Text(0) + q.Text(1) + q.Text(2), QStringLiteral("B12"));
}

// The renaming dialog: an overlong number is refused and the dialog stays;
// a valid one renames and the catalogue loads anew.
TEST_P(CatalogueWindow, RenamingFromThePopUp)
{
    exec(Sql("INSERT INTO lab_setup (g_t, n_t, code_t, nm_t, min_t, max_t, row_i, unit_t) VALUES "
             "('A', '1', 'C1', 'Hb', ' ', ' ', 1, ' ')"));
    Frm_M_LabModify d(catalogueMode(1));
    d.setItem(QStringLiteral("C1"), QStringLiteral("Hb"), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(d.windowTitle(), u("검사 항목 수정"));
    EXPECT_EQ(d.Sp_LabModify.text(3, 2), QStringLiteral("Laboratory"));
    EXPECT_TRUE(d.Sp_LabModify.checked(8, 3));
    d.Sp_LabModify.setText(6, 3, QStringLiteral("B"));
    // Rows 6 and 7 hold the new group and number. Eleven digits are eleven bytes, one over the
    // limit, so the button has to leave the dialog unaccepted.
    d.Sp_LabModify.setText(7, 3, QStringLiteral("12345678901"));
    d.Cmd_LabModify[0]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("변경 후 Group, Number는 10 바이트까지 입력하세요.")});
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.Sp_LabModify.setText(7, 3, QStringLiteral("2"));
    // The save is called directly here, which gives its result to check; with the number
    // shortened, A/1 becomes B/2.
    EXPECT_TRUE(d.LabModify_Save());
    DirectQuery q(programDb());
    ASSERT_EQ(q.Open(Sql("SELECT g_t, n_t FROM lab_setup")), QueryResult::Rows);
    EXPECT_EQ(q.Text(0) + q.Text(1), QStringLiteral("B2"));
}

// The routine dialog copies the order paper it is handed and saves it.
TEST_P(CatalogueWindow, RoutineDialogSavesTheHandedOrderPaper)
{
    // A stored routine has "^^" and its code as chart number, eight carets as date and its name in
    // listrow_i 0. The dialog lists the code without the carets, so this one appears as OLD.
    exec(Sql("INSERT INTO physic_list (chartno_t, ymd_t, listrow_i, value_t) VALUES ('^^OLD', '^^^^^^^^', 0, 'old')"));
    SpreadModel paper(3, 4);
    const QStringList rows[] = {{"A", "*", "", u("온열")}, {"A", "1", "F1", u(" 핫팩")}, {"", "", "", ""}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            paper.setText(r + 1, c + 1, rows[r].at(c));
    Public_Dim().Program_I = 3;
    frm_W_LabRtInsert d;
    // The dialog gets only a pointer to the paper, passed as a plain QObject. The paper is
    // declared before the dialog and is therefore destroyed after it, so the pointer stays valid
    // for as long as the dialog lives.
    d.setProperty("orderPaper", QVariant::fromValue<QObject *>(&paper));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.Panel_W_Inf->text(), u("[ 물리치료 루틴 저장 ]"));
    EXPECT_EQ(d.Sp_W_LabRtList.text(0, 4), QStringLiteral("Physic"));
    EXPECT_EQ(d.Combo_W_RtCode->itemText(0), QStringLiteral("OLD"));
    EXPECT_EQ(d.Combo_W_RtNm->itemText(0), QStringLiteral("old"));
    ASSERT_EQ(d.Sp_W_LabRtList.MaxRows(), 3);
    // The row with '*' is the heading, shown in italics.
    EXPECT_TRUE(d.Sp_W_LabRtList.cell(1, 1).italic);
    d.Combo_W_RtCode->setEditText(QStringLiteral("R1"));
    d.Combo_W_RtNm->setEditText(u("기본"));
    d.Ribbon_W_Command[0]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("저장 완료")});
    DirectQuery q(programDb());
    // The new code R1 is stored with the same "^^" in front. The count of three fits the name and
    // the two filled rows of the paper, whose third row is blank.
    ASSERT_EQ(q.Open(Sql("SELECT COUNT(*) FROM physic_list WHERE chartno_t = '^^R1'")), QueryResult::Rows);
    EXPECT_EQ(q.Int(0), 3);
}

ORV_DB_TEST_SUITE(CatalogueWindow);
