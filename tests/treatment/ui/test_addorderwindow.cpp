/*
 * Drives the added-order window with mouse and keyboard as a user would, and compares its grids
 * with what the order and bundle functions read from the database. The visit reaches the window
 * through the shared Public_Dim() values, which SetUp fills before open() creates the window.
 * Lines go from the past-order and bundle grids into the visit's grid, and are stored only when a
 * save button is clicked. Questions and errors go to the recorded messages in msgs, where a test
 * can look them up and set the answer in advance. The drug search is replaced through DeskRegistry
 * by a dialog that answers at once.
 */
#include "support/celltyping.h"
#include "support/dbtest.h"

#include "app/appschema.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "masterdata/masterdataschema.h"
#include "treatment/orders/addedorders.h"
#include "treatment/orders/orderbundles.h"
#include "treatment/treatmentschema.h"
#include "treatment/ui/frm_w_addorder.h"
#include "treatment/ui/treatmentwindows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace orv::app;
using namespace orv::treatment;
using orvtest::u;

namespace {

// The drug search as a user leaves it: the code chosen, or nothing.
class SearchStandIn : public QDialog
{
public:
    // Keeps pointers to the test's own variables, so a test can change the answer between two
    // searches without registering again. Both variables must live as long as the search can be
    // opened.
    SearchStandIn(int *opened, const QString *chosen) : m_opened(opened), m_chosen(chosen) {}
    // Returns at once without showing anything, so the test does not block. The result travels by
    // two ways, as the window expects: the code in Public_Dim() and the dialog's return value. A
    // cancelled search leaves the shared code empty.
    int exec() override
    {
        ++*m_opened;
        Public_Dim().Code_T = *m_chosen;
        return m_chosen->isEmpty() ? QDialog::Rejected : QDialog::Accepted;
    }

private:
    int *m_opened;
    const QString *m_chosen;
};

// Patient "100" handed over by the doctor's chart on 2005-06-10 in
// department 1; the master holds A1 in two versions and B2.
class AddOrderWindow : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::app::tables(), orv::masterdata::tables(), orv::treatment::tables()};
    }
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        registerWindows();
        // The values are shared by the whole process, so whatever an earlier test left is cleared
        // before the visit is filled in.
        Class_W_SubFunction::Public_Dim_Clear();
        Public_Dim().ChartNo_T = u("100");
        Public_Dim().Nm_T = u("홍길동");
        Public_Dim().JuMin_T = u("800101-1234567");
        Public_Dim().Sex_T = u("남");
        Public_Dim().Age_T = u("25");
        Public_Dim().Kwa_I = 1;
        Public_Dim().Ymd_T = u("20050610");
        // On the visit date 2005-06-10 the version of 2005-06-01 applies: the one from 2000 is
        // outdated and the one from 2006 not yet valid. A look-up that simply took the newest or
        // the oldest version would give a wrong name.
        for (const auto &[code, ymd, name] : {std::tuple{"A1", "20000101", "옛 주사"}, std::tuple{"A1", "20050601", "새 주사"},
                                              std::tuple{"A1", "20060101", "다음 주사"}, std::tuple{"B2", "20000101", "수액"}})
            exec(Sql::insert(QStringLiteral("medi"), {"code_t", "ymd_t", "nmk_t"}, {code, ymd, u(name)}));
    }
    void TearDown() override
    {
        // The window goes first, while its database still exists. The search entry is removed
        // next, because it refers to variables of the finished test.
        w.reset();
        DeskRegistry::remove(QStringLiteral("frm_W_Search_Medi"));
        DbTest::TearDown();
    }
    frm_W_AddOrder &open()
    {
        w = std::make_unique<frm_W_AddOrder>();
        // The unique_ptr owns the window; if Qt deleted it on closing as well, it would be freed
        // twice, and tests could not look at it after Esc.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        w->activateWindow();
        // Key presses depend on the focus, so the tests wait until the window is active. It is
        // shown and not executed, which lets the test go on although the window is modal.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return *w;
    }
    // Rows and columns count from 1 as in the grid model's own calls, while Qt's index counts from
    // 0. The rectangle is in viewport coordinates, so the click goes to the viewport.
    static void click(SpreadView *view, int row, int col = 1)
    {
        const QRect r = view->visualRect(view->model()->index(row - 1, col - 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Sends the single click that precedes a user's double click too, so a test notices if the
    // pair copies a line twice.
    static void doubleClick(SpreadView *view, int row)
    {
        const QRect r = view->visualRect(view->model()->index(row - 1, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Rows 1.. of a grid as "code:name:count:description" while any is filled.
    static QStringList rows(const SpreadModel &g)
    {
        QStringList out;
        for (int r = 1; r <= g.MaxRows(); ++r) {
            const OrderLine l = lineAt(g, r);
            if (isSavedLine(l) || l.dos != 0)
                out << QStringLiteral("%1:%2:%3:%4:%5").arg(r).arg(l.code, l.nm, g.text(r, 3), l.ybName);
        }
        return out;
    }
    // Reads the database and not the grid, so unsaved typing does not show. A failed read throws
    // from value() and fails the test.
    static QStringList stored(const QString &ymd = u("20050610"))
    {
        QStringList out;
        const QList<AddedOrderRow> read = readAddedOrderHistory(u("100"), ymd, ymd, 1).value();
        for (const AddedOrderRow &r : read)
            out << QStringLiteral("%1:%2:%3:%4").arg(r.row).arg(r.line.code, r.line.nm, r.line.ybName);
        return out;
    }

    std::unique_ptr<frm_W_AddOrder> w;
};

TEST_P(AddOrderWindow, OpensOnTheHandedOverVisitWithItsLinesAndThePastOrdersFromTheTenthOfJanuary)
{
    // Three visits: the current one, one on the first day of the opening period and one a day
    // before it, which shows that the first day is included.
    ASSERT_TRUE(saveAddedOrders({u("100"), u("20050610"), 1}, {{u("A1"), u("today"), 2, u("d"), u("dr"), u("rn")}}).ok);
    ASSERT_TRUE(saveAddedOrders({u("100"), u("20050109"), 1}, {{u("B2"), u("ninth"), 0, {}, {}, {}}}).ok);
    ASSERT_TRUE(saveAddedOrders({u("100"), u("20050110"), 1}, {{u("B2"), u("tenth"), 1, {}, {}, {}}}).ok);
    ASSERT_TRUE(DeskRegistry::has(QStringLiteral("frm_W_AddOrder")));

    frm_W_AddOrder &d = open();
    EXPECT_EQ(d.windowTitle(), u("추가 Order 정보"));
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(d.Panel_W_Inf[4]->text(), u("100"));
    EXPECT_EQ(d.Panel_W_Inf[0]->text(), u("홍길동"));
    EXPECT_EQ(d.Panel_W_Inf[1]->text(), u("800101-1234567"));
    EXPECT_EQ(d.Panel_W_Kwa->text().left(3), u("01."));
    EXPECT_EQ(d.DateCombo_W_Slip->date(), QDate(2005, 6, 10));
    EXPECT_EQ(d.Date_W_OldSt->date(), QDate(2005, 1, 10));
    EXPECT_EQ(d.Date_W_OldEnd->date(), QDate(2005, 6, 10));
    EXPECT_EQ(d.Combo_W_Kwa->currentText(), u("00.All"));
    QStringList tabs;
    for (int i = 0; i < d.Tab_W_Sel->count(); ++i)
        tabs << d.Tab_W_Sel->tabText(i);
    EXPECT_EQ(tabs, QStringList({u("과거 오더 리스트"), u("묶음 오더 리스트"), u("묶음 오더 저장")}));

    // One stored line followed by the spare rows for new input.
    EXPECT_EQ(d.Sp_W_AddOrder.MaxRows(), 1 + kSpareOrderRows);
    EXPECT_EQ(rows(d.Sp_W_AddOrder), QStringList{u("1:A1:today:2:d")});
    EXPECT_EQ(d.Sp_W_AddOrder.text(1, 5), u("dr"));
    EXPECT_EQ(d.Sp_W_RtList_In.MaxRows(), kSpareOrderRows);
    // The ninth of January is outside the opening period.
    ASSERT_EQ(d.Sp_W_AddOrderOld.MaxRows(), 4);
    EXPECT_EQ(d.Sp_W_AddOrderOld.text(1, 2), u("2005-01-10"));
    EXPECT_EQ(d.Sp_W_AddOrderOld.text(2, 2), u("tenth"));
    EXPECT_EQ(d.Sp_W_AddOrderOld.text(3, 2), u("2005-06-10"));

    // The new date takes effect with the button click.
    d.Date_W_OldSt->setDate(QDate(2005, 1, 1));
    QTest::mouseClick(d.Com_W_Open_Old, Qt::LeftButton);
    EXPECT_EQ(d.Sp_W_AddOrderOld.text(1, 2), u("2005-01-09")) << "a changed period shows the earlier orders";

    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(stored(), QStringList{u("1:A1:today:d")}) << "closing saves nothing";
}

// Esc in a code cell cancels its edit: the line keeps what it held, a count
// typed before its code and a name written by hand alike, and neither the
// look-up nor the drug search runs.
TEST_P(AddOrderWindow, EscInACodeCellKeepsTheLine)
{
    int opened = 0;
    const QString chosen = u("B2");
    DeskRegistry::add(QStringLiteral("frm_W_Search_Medi"), [&] { return new SearchStandIn(&opened, &chosen); });
    frm_W_AddOrder &d = open();
    SpreadModel &g = d.Sp_W_AddOrder;
    // Row 1 holds a count but no code, row 2 a code with a name that is not the master's. Any
    // look-up would change one of them visibly.
    orvtest::typeIntoCell(d.Sp_W_AddOrderView, 1, 3, QStringLiteral("2"));
    g.setText(2, 1, u("A1"));
    g.setText(2, 2, u("손으로 쓴 이름"));
    const QStringList before = rows(g);
    ASSERT_EQ(before, QStringList({u("1:::2:"), u("2:A1:손으로 쓴 이름::")}));
    // "?" would open the search and "B2" would fetch a name, so both ways of finishing a code cell
    // are tried, each on a line with and without a code.
    for (const char *typed : {"?", "B2"}) {
        for (int row : {1, 2}) {
            SCOPED_TRACE(QStringLiteral("%1 in row %2").arg(QLatin1String(typed)).arg(row).toStdString());
            click(d.Sp_W_AddOrderView, row);
            QTest::keyClick(d.Sp_W_AddOrderView, Qt::Key_F2);
            QWidget *editor = d.Sp_W_AddOrderView->indexWidget(g.index(row - 1, 0));
            // Without an open editor the keys would have no target, so the test stops here.
            ASSERT_NE(editor, nullptr);
            QTest::keyClicks(editor, QString::fromLatin1(typed));
            QTest::keyClick(editor, Qt::Key_Escape);
            EXPECT_FALSE(d.Sp_W_AddOrderView->editing());
            EXPECT_EQ(rows(g), before);
            EXPECT_EQ(opened, 0);
        }
    }
}

TEST_P(AddOrderWindow, TypedCodesTakeTheNameAtTheVisitDateAndTheSearchAnswersAQuestionMark)
{
    int opened = 0;
    QString chosen;
    // The variables are captured by reference, so each case below sets its own answer through the
    // same registration.
    DeskRegistry::add(QStringLiteral("frm_W_Search_Medi"), [&] { return new SearchStandIn(&opened, &chosen); });
    frm_W_AddOrder &d = open();
    SpreadModel &g = d.Sp_W_AddOrder;

    struct Case {
        const char *typed;
        const char *chosen;
        const char *code;
        const char *name;
        int searches;
    };
    const Case cases[] = {
        {"A1", "", "A1", "새 주사", 0},    // the version valid on 2005-06-10
        {"ZZ", "", "ZZ", "", 0},           // not in the master: no name
        {"?", "", "?", "", 1},             // search cancelled: "?" stays, no name
        {"?", "B2", "B2", "수액", 1},      // the chosen code replaces "?"
    };
    int row = 1;
    for (const Case &c : cases) {
        opened = 0;
        chosen = QString::fromUtf8(c.chosen);
        // An old name is put in first, so an expected empty name proves that the look-up cleared
        // it.
        g.setText(row, 2, u("old name"));
        orvtest::typeIntoCell(d.Sp_W_AddOrderView, row, 1, QString::fromUtf8(c.typed));
        EXPECT_EQ(g.text(row, 1), QString::fromUtf8(c.code)) << c.typed << " " << c.chosen;
        EXPECT_EQ(g.text(row, 2), QString::fromUtf8(c.name)) << c.typed << " " << c.chosen;
        EXPECT_EQ(opened, c.searches) << c.typed;
        ++row;
    }

    // Gives the row a count and a doctor besides its code and name, so emptying it has something
    // to remove in further columns.
    g.setText(1, 3, u("2"));
    g.setText(1, 5, u("dr"));
    click(d.Sp_W_AddOrderView, 1);
    QTest::keyClick(d.Sp_W_AddOrderView, Qt::Key_F2);
    auto *code = qobject_cast<QLineEdit *>(d.Sp_W_AddOrderView->indexWidget(g.index(0, 0)));
    ASSERT_NE(code, nullptr);
    // Everything is selected so that one Backspace empties the code; Return then completes the
    // edit, unlike Esc.
    code->selectAll();
    QTest::keyClick(code, Qt::Key_Backspace);
    QTest::keyClick(code, Qt::Key_Return);
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(g.text(1, c), QString()) << "a code emptied empties the row, column " << c;

    // The bundle editor takes codes the same way.
    orvtest::typeIntoCell(d.Sp_W_RtList_InView, 1, 1, u("A1"));
    EXPECT_EQ(d.Sp_W_RtList_In.text(1, 2), u("새 주사"));
}

TEST_P(AddOrderWindow, SaveDeleteAndClearByTheirButtons)
{
    frm_W_AddOrder &d = open();
    SpreadModel &g = d.Sp_W_AddOrder;
    putLine(g, 2, {u("A1"), u("one"), 1, u("d"), u("dr"), u("rn")});
    putLine(g, 5, {u("B2"), u("two"), 0, {}, {}, {}});
    // A line with neither code nor name is not saved, even with a count and a doctor.
    putLine(g, 6, {{}, {}, 3, {}, u("only staff"), {}});
    QTest::mouseClick(d.Com_W_Insert, Qt::LeftButton);
    // Rows 2 and 5 of the grid are stored as 1 and 2: the empty rows between them leave no gap in
    // the numbering.
    EXPECT_EQ(stored(), (QStringList{u("1:A1:one:d"), u("2:B2:two:")}));
    EXPECT_EQ(d.Sp_W_AddOrderOld.text(1, 2), u("2005-06-10")) << "the past orders reload after a save";

    // The delete question defaults to No: nothing is deleted.
    QTest::mouseClick(d.Com_W_Del, Qt::LeftButton);
    // One message in all also shows that the save before it succeeded without saying anything.
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).text, u("추가 Order를 삭제합니다."));
    EXPECT_EQ(msgs->shown().at(0).title, u("삭제"));
    // The second button is the default, so Enter pressed by mistake does not delete.
    EXPECT_EQ(msgs->shown().at(0).style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    EXPECT_EQ(stored().size(), 2);
    msgs->answer(Msg::Yes);
    QTest::mouseClick(d.Com_W_Del, Qt::LeftButton);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(d.Sp_W_AddOrderOld.MaxRows(), 0) << "the past orders reload after a delete";
    // Only the stored lines are deleted; the grid is emptied by its own button, so the user can
    // still save the lines again.
    EXPECT_EQ(g.text(2, 1), u("A1")) << "the grid keeps its rows";

    QTest::mouseClick(d.Com_W_Clear, Qt::LeftButton);
    EXPECT_EQ(g.MaxRows(), kSpareOrderRows);
    EXPECT_TRUE(rows(g).isEmpty());

    // A save that fails shows why and keeps what was stored.
    ASSERT_TRUE(saveAddedOrders(d.visit(), {{u("K1"), u("kept"), 0, {}, {}, {}}}).ok);
    // The column is added empty and filled for the stored row, so that PostgreSQL accepts NOT NULL
    // on it afterwards; a new row that does not name the column is then refused. SQLite cannot add
    // NOT NULL to an existing column, so there a trigger refuses the insert.
    exec(Sql("ALTER TABLE AddOrder_Slip ADD COLUMN must_i SMALLINT"));
    exec(Sql("UPDATE AddOrder_Slip SET must_i = 1"));
    exec(Sql(isPostgres() ? "ALTER TABLE AddOrder_Slip ALTER COLUMN must_i SET NOT NULL"
                          : "CREATE TRIGGER refuse_all BEFORE INSERT ON AddOrder_Slip "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    putLine(g, 1, {u("A1"), u("new"), 0, {}, {}, {}});
    // Drops the messages of the delete questions, so the first text below belongs to the failed
    // save.
    msgs->clear();
    QTest::mouseClick(d.Com_W_Insert, Qt::LeftButton);
    ASSERT_FALSE(msgs->texts().isEmpty());
    EXPECT_TRUE(msgs->texts().at(0).startsWith(u("저장하지 못하였습니다."))) << msgs->texts().at(0).toStdString();
    // The line stored before is still there and the new one is not, so a failed save changes
    // nothing.
    EXPECT_EQ(stored(), QStringList{u("1:K1:kept:")});
}

// The counts typed into the visit's lines and into a composed bundle are read
// by the rule of typed numbers: one it refuses is told, naming the column,
// with the cursor on it, and nothing is saved; "１２" is saved as 12.
TEST_P(AddOrderWindow, TypedCountsAreSavedAsSeenOrRefused)
{
    frm_W_AddOrder &d = open();
    // The message repeats the text exactly as typed, so the user sees what was refused.
    const auto told = [](const char *typed) {
        return u("횟수에는 0부터 99,999까지의 숫자를 입력하세요.\n입력한 값: ") + u(typed);
    };
    // An exponent, a sign and a trailing unit are refused as a whole: "3회" is not read as 3.
    for (const char *typed : {"1e5", "-1", "3회"}) {
        putLine(d.Sp_W_AddOrder, 2, {u("A1"), u("one"), 0, {}, {}, {}});
        // Written as text after putLine, which takes the count as a number and could not hold
        // these inputs.
        d.Sp_W_AddOrder.setText(2, 3, u(typed));
        msgs->clear();
        QTest::mouseClick(d.Com_W_Insert, Qt::LeftButton);
        EXPECT_EQ(msgs->texts(), QStringList{told(typed)});
        EXPECT_EQ(d.Sp_W_AddOrder.activeRow(), 2);
        EXPECT_EQ(d.Sp_W_AddOrder.activeCol(), 3);
        EXPECT_TRUE(stored().isEmpty()) << typed;
    }
    // Full-width digits, as an East Asian keyboard can enter them, are accepted. This corrects the
    // cell refused last, and the same line can then be saved.
    d.Sp_W_AddOrder.setText(2, 3, u("１２"));
    QTest::mouseClick(d.Com_W_Insert, Qt::LeftButton);
    const QList<AddedOrderRow> read = readAddedOrderHistory(u("100"), u("20050610"), u("20050610"), 1).value();
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.first().line.dos, 12);

    d.Tab_W_Sel->setCurrentIndex(2);
    d.Text_W_Rt[0]->setText(u("G"));
    d.Text_W_Rt[1]->setText(u("1"));
    d.Text_W_Rt[2]->setText(u("RT9"));
    putLine(d.Sp_W_RtList_In, 1, {u("R1"), u("first"), 0, {}, {}, {}}, false);
    // "nan" is a text that floating-point parsers commonly accept, so it must be refused by the
    // rule and not left to the conversion.
    d.Sp_W_RtList_In.setText(1, 3, u("nan"));
    msgs->clear();
    QTest::mouseClick(d.Com_W_Insert_Rt, Qt::LeftButton);
    EXPECT_EQ(msgs->texts(), QStringList{told("nan")});
    EXPECT_TRUE(readBundleHeads().value().isEmpty()) << "no bundle saved";
}

TEST_P(AddOrderWindow, ClicksCopyPastOrdersAndBundlesIntoTheFirstFreeRow)
{
    ASSERT_TRUE(saveAddedOrders({u("100"), u("20050301"), 1},
                                {{u("P1"), u("march one"), 2, u("m"), u("dr"), {}}, {u("P2"), u("march two"), 0, {}, {}, {}}})
                    .ok);
    ASSERT_TRUE(saveAddedOrders({u("100"), u("20050401"), 1}, {{u("Q1"), u("april"), 1, {}, {}, {}}}).ok);
    ASSERT_TRUE(saveOrderBundle(bundleKey(u("G"), u("1"), u("RT1")), u("bundle"),
                                {{u("R1"), u("first"), 3, u("x"), {}, {}}, {u("R2"), u("second"), 0, {}, {}, {}}})
                    .ok);
    frm_W_AddOrder &d = open();
    SpreadModel &g = d.Sp_W_AddOrder;
    putLine(g, 2, {u("A1"), u("kept"), 0, {}, {}, {}});
    // A doctor's name alone does not make the row taken: the first copied line goes into row 3 and
    // leaves the name there.
    g.setText(3, 5, u("dr stays"));

    click(d.Sp_W_AddOrderOldView, 1); // the March date row: its block
    click(d.Sp_W_AddOrderOldView, 5); // April's line
    // The March date row brings both of its lines, April's line row just itself. Row 1 is empty
    // but stays so, because copying starts after the last filled line and keeps the order of the
    // lines.
    EXPECT_EQ(rows(g), (QStringList{u("2:A1:kept::"), u("3:P1:march one:2:m"), u("4:P2:march two::"),
                                    u("5:Q1:april:1:")}));
    EXPECT_EQ(g.text(3, 5), u("dr stays")) << "doctor and nurse are not copied";

    d.Tab_W_Sel->setCurrentIndex(1);
    ASSERT_EQ(d.Sp_W_RtHead.MaxRows(), 1);
    EXPECT_EQ(d.Sp_W_RtHead.text(1, 4), u("bundle"));
    // The double click both lists the bundle's lines and copies the whole bundle, here into rows 6
    // and 7.
    doubleClick(d.Sp_W_RtHeadView, 1);
    ASSERT_EQ(d.Sp_W_RtList.MaxRows(), 2);
    click(d.Sp_W_RtListView, 2);
    // The first four texts are the lines checked above. R2 stands there twice, because the click
    // on its line adds it again; copying does not look for duplicates.
    EXPECT_EQ(rows(g).mid(4), (QStringList{u("6:R1:first:3:x"), u("7:R2:second::"), u("8:R2:second::")}));

    // A picture is saved only if this variable names a folder; an ordinary run leaves this out.
    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (!dir.isEmpty()) {
        d.Tab_W_Sel->setCurrentIndex(0);
        // Several rounds of event handling let the tab change and its repainting finish before the
        // picture is taken.
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        d.grab().save(QDir(dir).filePath(QStringLiteral("additional-orders.png")));
    }
}

TEST_P(AddOrderWindow, BundlesComposedSavedReplacedAndDeleted)
{
    ASSERT_TRUE(saveOrderBundle(bundleKey(u("G"), u("1"), u("RT1")), u("old"), {{u("R1"), u("first"), 3, {}, {}, {}}}).ok);
    frm_W_AddOrder &d = open();
    d.Tab_W_Sel->setCurrentIndex(2);
    // Picking a bundle fills the key fields, the name and the editable lines, which the following
    // steps change.
    doubleClick(d.Sp_W_Rt2View, 1);
    EXPECT_EQ(d.Text_W_Rt[0]->text(), u("G"));
    EXPECT_EQ(d.Text_W_Rt[2]->text(), u("RT1"));
    EXPECT_EQ(d.Text_W_Rt[3]->text(), u("old"));
    EXPECT_EQ(rows(d.Sp_W_RtList_In), QStringList{u("1:R1:first:3:")});
    EXPECT_EQ(d.Sp_W_RtList_In.MaxRows(), kSpareOrderRows);

    // Same key: the name changes and the lines are replaced, renumbered.
    d.Text_W_Rt[3]->setText(u("renamed"));
    // An empty line clears row 1, so R1 is not saved from its old place.
    putLine(d.Sp_W_RtList_In, 1, {}, false);
    // Placed in row 4 on purpose: the line clicked next lands after it, and the gap above must
    // vanish on saving.
    putLine(d.Sp_W_RtList_In, 4, {u("R4"), u("fourth"), 0, {}, {}, {}}, false);
    click(d.Sp_W_RtList2View, 1); // a line of the picked bundle into the first free row
    QTest::mouseClick(d.Com_W_Insert_Rt, Qt::LeftButton);
    EXPECT_TRUE(msgs->shown().isEmpty());
    // Still one bundle, since group, number and code are unchanged; both bundle lists are loaded
    // again and show the new name.
    ASSERT_EQ(d.Sp_W_Rt2.MaxRows(), 1);
    EXPECT_EQ(d.Sp_W_Rt2.text(1, 4), u("renamed"));
    EXPECT_EQ(d.Sp_W_RtHead.text(1, 4), u("renamed"));
    QStringList lines;
    const QList<OrderLine> read = readBundleLines(bundleKey(u("G"), u("1"), u("RT1"))).value();
    for (const OrderLine &l : read)
        lines << l.code;
    // The stored order is that of the grid, R4 before R1, and nothing of the old lines is left
    // over.
    EXPECT_EQ(lines, (QStringList{u("R4"), u("R1")}));

    // Another group saves another bundle; an empty code saves nothing.
    d.Text_W_Rt[0]->setText(u("H"));
    QTest::mouseClick(d.Com_W_Insert_Rt, Qt::LeftButton);
    EXPECT_EQ(d.Sp_W_Rt2.MaxRows(), 2);
    d.Text_W_Rt[2]->clear();
    QTest::mouseClick(d.Com_W_Insert_Rt, Qt::LeftButton);
    EXPECT_EQ(readBundleHeads().value().size(), 2);
    // Saving with an empty code is passed over silently, without a message.
    EXPECT_TRUE(msgs->shown().isEmpty());

    // Deleting asks first (No by default); the deleted bundle stays listed.
    d.Text_W_Rt[2]->setText(u("RT1"));
    QTest::mouseClick(d.Com_W_Del_Rt, Qt::LeftButton);
    EXPECT_EQ(msgs->texts(), QStringList{u("묶음 Order를 삭제합니다.")});
    EXPECT_EQ(readBundleHeads().value().size(), 2);
    msgs->answer(Msg::Yes);
    QTest::mouseClick(d.Com_W_Del_Rt, Qt::LeftButton);
    EXPECT_EQ(readBundleHeads().value().size(), 1);
    // The list still has two rows while the database has one bundle, so the row count is no
    // measure of what is stored.
    EXPECT_EQ(d.Sp_W_Rt2.MaxRows(), 2) << "listed until the lists load again";

    QTest::mouseClick(d.Com_W_Clear_Rt, Qt::LeftButton);
    for (QLineEdit *t : d.Text_W_Rt)
        EXPECT_TRUE(t->text().isEmpty());
    EXPECT_TRUE(rows(d.Sp_W_RtList_In).isEmpty());
}

ORV_DB_TEST_SUITE(AddOrderWindow);

} // namespace
