/*
 * Drives the catalogue settings window through its own tabs, grids and buttons, then checks both
 * the grid models behind the views and the rows left in the database. Setup rows that a test needs
 * are inserted before open(), which builds the window, shows it and keeps it in w; press() works
 * on that window. The clock stands at 10 January 2006, so look-ups by date give the same result on
 * every run. Message boxes take their answers from a queue that must be filled before the click
 * that raises them. Calibration prints go through a replaceable printer factory, which TearDown
 * resets after destroying the window.
 */
#include "screening/screeningtest.h"
#include "support/celltyping.h"

#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "masterdata/masterdataschema.h"
#include "screening/ui/calibrationprint.h"
#include "screening/ui/frm_w_setting_totlab.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace orv::app;
using namespace orv::screening;
using orvtest::u;
using screeningtest::rowsOf;

namespace {

// The drug search as a user uses it: it hands back the code chosen.
class SearchStandIn : public QDialog
{
public:
    // The counter belongs to the test and is held by pointer, so the registry entry that builds
    // this dialog has to be removed before the test's local goes away.
    explicit SearchStandIn(int *opened) : m_opened(opened) {}
    int exec() override
    {
        ++*m_opened;
        // The chosen code travels through the shared Public_Dim() and not through the return
        // value, so it has to be set before exec() returns Accepted.
        Public_Dim().Code_T = QStringLiteral("C100");
        return QDialog::Accepted;
    }

private:
    int *m_opened;
};

class CatalogueWindow : public screeningtest::ScreeningDbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        // Both sets of tables are created because the tests insert into medi as well as into the
        // screening's own setup tables.
        return {orv::masterdata::tables(), orv::screening::tables()};
    }
    void SetUp() override
    {
        ScreeningDbTest::SetUp();
        // The date decides which medi row is in force: it lies after the rows of 20040101 and
        // 20050101 and before the one of 20070101.
        Clock::setFixed(QDateTime(QDate(2006, 1, 10), QTime(9, 0)));
    }
    void TearDown() override
    {
        // The window goes first, while the database and the message queue of the base fixture
        // still exist. The printer factory is shared beyond the test, so it is set back to one
        // that yields no printer.
        w.reset();
        calibrationPrinter() = [] { return std::unique_ptr<QPagedPaintDevice>(); };
        ScreeningDbTest::TearDown();
    }
    frm_W_Setting_TotLab &open()
    {
        w = std::make_unique<frm_W_Setting_TotLab>();
        w->show();
        w->activateWindow();
        // Key clicks and focus checks need an active window, so the tests do not go on before the
        // platform has activated it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return *w;
    }
    // Needs open() first, since w is null until then. The number is the button's index in
    // Ribbon_W_Command.
    void press(int button) { QTest::mouseClick(w->Ribbon_W_Command[button], Qt::LeftButton); }
    // Prints go to a PDF file in a folder of the test's own.
    QString printToPdf()
    {
        const QString file = QDir(home->path()).filePath(QStringLiteral("calibration.pdf"));
        // The path is captured by value because the factory is called later, when this function
        // has long returned. The test gets the same path back to read the file.
        calibrationPrinter() = [file] { return std::unique_ptr<QPagedPaintDevice>(std::make_unique<QPdfWriter>(file)); };
        return file;
    }

    std::unique_ptr<frm_W_Setting_TotLab> w;
};

TEST_P(CatalogueWindow, SevenTabsInOrderAndTheLastClosesIt)
{
    frm_W_Setting_TotLab &d = open();
    EXPECT_EQ(d.windowTitle(), u("종합검진 설정"));
    EXPECT_TRUE(d.isModal());
    QStringList tabs;
    for (int i = 0; i < d.Tab_W_Setting->count(); ++i)
        tabs << d.Tab_W_Setting->tabText(i);
    EXPECT_EQ(tabs, QStringList({u("추가검사 설정"), u("세부검사 설정"), u("종합검진종류 설정"), u("검진종류 명칭 설정"),
                                 u("단 가 설 정"), u("인쇄용지용 설정"), u("작 업 종 료")}));
    // Row 0 of a grid model is its heading line; data rows count from 1.
    EXPECT_EQ(d.screen.Sp_W_LabSetup_List.text(0, kListMin2), u("참고치2(~)"));
    EXPECT_EQ(d.screen.Sp_W_SetupList.text(0, kItemPrice), u("단가"));
    // With no package stored the box holds a single entry. One stored package makes it two, as the
    // test of the package buttons shows, so a package's index starts at 1.
    EXPECT_EQ(d.Combo_W_TotLab->count(), 1);
    EXPECT_EQ(d.Ribbon_W_Command[8]->text(), u("Sample 출력"));
    EXPECT_EQ(d.Tree_W_Lab->topLevelItemCount(), 10) << "seven fixed headings, 01, 02 and 99";
    EXPECT_TRUE(d.isVisible());
    d.Tab_W_Setting->setCurrentIndex(5);
    EXPECT_TRUE(d.isVisible());
    // The seventh tab works as a close button. It is clicked with the mouse on the tab bar, at the
    // centre of tab 6, so the window closes by the path a user takes.
    QTest::mouseClick(d.Tab_W_Setting->tabBar(), Qt::LeftButton, {},
                      d.Tab_W_Setting->tabBar()->tabRect(6).center());
    EXPECT_FALSE(d.isVisible());
}

TEST_P(CatalogueWindow, DetailedGridKeys)
{
    // Three versions of one code test the choice by date: on 10 January 2006 the row of 20050101
    // wins, being the latest that is not in the future, so the name must be "간기능".
    exec(Sql::insert(QStringLiteral("medi"), {"code_t", "ymd_t", "nmk_t", "nme_t"}, {"C100", "20040101", u("옛 이름"), "Old"}));
    exec(Sql::insert(QStringLiteral("medi"), {"code_t", "ymd_t", "nmk_t", "nme_t"}, {"C100", "20050101", u("간기능"), "Liver"}));
    exec(Sql::insert(QStringLiteral("medi"), {"code_t", "ymd_t", "nmk_t", "nme_t"}, {"C100", "20070101", u("다음 이름"), "Next"}));
    int opened = 0;
    DeskRegistry::add(QStringLiteral("frm_W_Search_Medi"), [&opened] { return new SearchStandIn(&opened); });
    frm_W_Setting_TotLab &d = open();
    d.Tab_W_Setting->setCurrentIndex(1);
    SpreadView *view = d.Sp_W_LabSetup_List;
    SpreadModel &grid = d.screen.Sp_W_LabSetup_List;

    // "?" opens the search; the name of the chosen code at today's date follows.
    orvtest::typeIntoCell(view, 1, kListCode, QStringLiteral("?"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(grid.text(1, kListCode), QStringLiteral("C100"));
    EXPECT_EQ(grid.text(1, kListName), u("간기능"));
    // Model indexes count from 0 and the kList columns from 1, hence the + 1 here and the - 1
    // wherever an index is built.
    EXPECT_EQ(view->currentIndex().column() + 1, kListName);
    grid.setText(1, kListCode, QString());
    view->setCurrentIndex(grid.index(0, kListCode - 1));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(grid.text(1, kListName), QString()) << "an empty code empties the name";
    // NONE has no row in medi: the name stays empty and the search is not opened a second time.
    orvtest::typeIntoCell(view, 2, kListCode, QStringLiteral("NONE"));
    EXPECT_EQ(grid.text(2, kListName), QString());
    EXPECT_EQ(opened, 1);

    // Group and order: on with one of them, a row without both is cleared.
    orvtest::typeIntoCell(view, 3, kListGroup, QStringLiteral("A"));
    EXPECT_EQ(view->currentIndex().column() + 1, kListOrder);
    // Row 4 has a name but neither group nor order, so Enter in its order cell must clear the
    // whole leftover.
    grid.setText(4, kListName, QStringLiteral("left over"));
    view->setCurrentIndex(grid.index(3, kListOrder - 1));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(grid.text(4, kListName), QString());
    EXPECT_EQ(view->currentIndex().column() + 1, kListOrder) << "the cursor stays";

    // Ctrl+Enter puts an empty row at the active row.
    grid.setText(2, kListGroup, QStringLiteral("B"));
    const int rows = grid.MaxRows();
    // The active row is 2, which carries group B. The empty row takes its place and B moves down
    // to row 3.
    view->setCurrentIndex(grid.index(1, kListUnit - 1));
    QTest::keyClick(view, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(grid.MaxRows(), rows + 1);
    EXPECT_EQ(grid.text(2, kListGroup), QString());
    EXPECT_EQ(grid.text(3, kListGroup), QStringLiteral("B"));
    // The factory holds a reference to the local counter, so the entry must go before the test
    // returns.
    DeskRegistry::remove(QStringLiteral("frm_W_Search_Medi"));
}

TEST_P(CatalogueWindow, PickedFieldsAndTheDeleteQuestion)
{
    insertSetup(kKindDetailed, "A", "000", " ", "[ 간 기 능 ]", 1);
    insertSetup(kKindDetailed, "A", "001", "C1", "GOT", 2);
    frm_W_Setting_TotLab &d = open();
    d.Tab_W_Setting->setCurrentIndex(5);
    // A key of two parts is a heading of the tree. Three parts name a field as kind, group and
    // order: 02_A_001 is the GOT row inserted above, and 00_001_000 fills those three columns with
    // 00, 001 and 000.
    d.Tree_W_Lab_Click(QStringLiteral("00_001"));
    EXPECT_EQ(d.screen.Sp_W_PageXY.MaxRows(), 0) << "a heading adds nothing";
    d.Tree_W_Lab_Click(QStringLiteral("02_A_001"));
    d.Tree_W_Lab_Click(QStringLiteral("00_001_000"));
    ASSERT_EQ(d.screen.Sp_W_PageXY.MaxRows(), 2);
    EXPECT_EQ(d.screen.Sp_W_PageXY.text(1, kPlaceCaption), QStringLiteral("GOT"));
    EXPECT_EQ(d.screen.Sp_W_PageXY.text(2, kPlaceKind), QStringLiteral("00"));
    EXPECT_EQ(d.screen.Sp_W_PageXY.text(2, kPlaceGroup), QStringLiteral("001"));
    EXPECT_EQ(d.screen.Sp_W_PageXY.text(2, kPlaceOrder), QStringLiteral("000"));
    // The cursor waits in the page column of the row added last, ready for the position to be
    // typed.
    EXPECT_EQ(d.Sp_W_PageXY->currentIndex(), d.screen.Sp_W_PageXY.index(1, kPlacePage - 1));

    // Sends the four events that make up a double click straight to the viewport, because
    // visualRect() gives viewport coordinates.
    const auto doubleClick = [&](int row) {
        const QPoint at = d.Sp_W_PageXY->visualRect(d.screen.Sp_W_PageXY.index(row - 1, 0)).center();
        QWidget *vp = d.Sp_W_PageXY->viewport();
        const auto send = [&](QEvent::Type type) {
            QMouseEvent e(type, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(vp, &e);
        };
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease})
            send(type);
    };
    msgs->answer(Msg::No);
    doubleClick(1);
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).text, u("해당줄의 검사를 삭제합니다."));
    EXPECT_EQ(msgs->shown().at(0).title, u("삭제"));
    // DefaultButton2 makes No the preset button, so a stray Enter does not delete.
    EXPECT_EQ(msgs->shown().at(0).style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    EXPECT_EQ(d.screen.Sp_W_PageXY.MaxRows(), 2);
    msgs->answer(Msg::Yes);
    doubleClick(1);
    ASSERT_EQ(d.screen.Sp_W_PageXY.MaxRows(), 1);
    // The second field has moved up to row 1, which shows that the row clicked was the one
    // removed.
    EXPECT_EQ(d.screen.Sp_W_PageXY.text(1, kPlaceOrder), QStringLiteral("000"));
}

TEST_P(CatalogueWindow, PackageButtonsActOnlyForAChosenPackage)
{
    insertSetup(kKindPackage, "01", "00", "0", "기본", 1);
    insertList(0, 0, 1, 5000);
    frm_W_Setting_TotLab &d = open();
    d.Tab_W_Setting->setCurrentIndex(2);
    ASSERT_EQ(d.Combo_W_TotLab->count(), 2);
    EXPECT_EQ(d.Combo_W_TotLab->currentIndex(), 0);
    // A mark is set so that a save would have something to write. Entry 0 is no package, so both
    // buttons must leave the stored row of number 0 alone.
    d.screen.Sp_W_SetupList.setText(3, kItemMark, QStringLiteral("1"));
    press(2);
    press(3);
    EXPECT_TRUE(msgs->shown().isEmpty());
    EXPECT_FALSE(d.Ribbon_W_Command[2]->isChecked()) << "released after its press";
    EXPECT_EQ(rowsOf(Sql("SELECT totlabno_i, sw_i, row_i, price_s FROM totlab_setup_list")), QStringList({"0|0|1|5000"}));

    d.Combo_W_TotLab->setFocus();
    QTest::keyClick(d.Combo_W_TotLab, Qt::Key_Down);
    EXPECT_EQ(d.screen.packageIndex, 1);
    d.screen.Sp_W_SetupList.setText(3, kItemMark, QStringLiteral("1"));
    QTest::keyClicks(d.Text_W_TotLab, QStringLiteral("80000"));
    press(2);
    EXPECT_EQ(msgs->texts(), QStringList({u("저장완료")}));
    // The row reads package 1, list 0, marked row 3 and the price typed in the box.
    EXPECT_EQ(rowsOf(Sql("SELECT totlabno_i, sw_i, row_i, price_s FROM totlab_setup_list WHERE totlabno_i = 1")),
              QStringList({"1|0|3|80000"}));
    msgs->clear();
    msgs->answer(Msg::No);
    press(3);
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).text, u("설정을 삭제합니다."));
    EXPECT_EQ(msgs->shown().at(0).title, u("삭제"));
    EXPECT_EQ(msgs->shown().at(0).style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    EXPECT_EQ(rowsOf(Sql("SELECT count(*) FROM totlab_setup_list WHERE totlabno_i = 1")), QStringList({"1"}));
    msgs->answer(Msg::Yes);
    press(3);
    EXPECT_EQ(rowsOf(Sql("SELECT count(*) FROM totlab_setup_list WHERE totlabno_i = 1")), QStringList({"0"}));
    EXPECT_EQ(d.Combo_W_TotLab->currentIndex(), 0);
    EXPECT_EQ(d.Text_W_TotLab->text(), QString());
}

TEST_P(CatalogueWindow, CalibrationPrintsGoToThePrinterOrSayWhyNot)
{
    insertSetup(kKindPageName, "02", "00", "0", "문진표", 2);
    // The placement puts the field on page 2 at 10 and 5; page 1 stays empty, which is why its
    // menu entry is hidden below.
    exec(setupTable().insert(placementRow({QStringLiteral("00"), QStringLiteral("001"), QStringLiteral("000"), u("신장"),
                                           QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("5"), 0, 0, 0},
                                          1)));
    frm_W_Setting_TotLab &d = open();
    d.Tab_W_Setting->setCurrentIndex(5);
    const QString pdf = printToPdf();
    press(7);
    EXPECT_EQ(msgs->texts(), QStringList({u("출력완료")}));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(4) == "%PDF");
    file.close();

    EXPECT_FALSE(d.Menu_Page_Sel[0]->isVisible());
    EXPECT_TRUE(d.Menu_Page_Sel[1]->isVisible());
    EXPECT_EQ(d.Menu_Page_Sel[1]->text(), u("02 Page[문진표]"));
    msgs->clear();
    d.Menu_Page_Sel[1]->trigger();
    EXPECT_EQ(msgs->texts(), QStringList({u("출력완료")}));

    msgs->clear();
    // Here a printer exists but its file cannot be opened, as the folder is not there. The window
    // must tell this and stay open.
    calibrationPrinter() = [] {
        return std::unique_ptr<QPagedPaintDevice>(std::make_unique<QPdfWriter>(QStringLiteral("/nonexistent/folder/x.pdf")));
    };
    press(7);
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().at(0).startsWith(u("출력하지 못했습니다."))) << msgs->texts().at(0).toStdString();
    EXPECT_TRUE(d.isVisible());

    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (!dir.isEmpty()) {
        d.Tree_W_Lab->expandAll();
        QCoreApplication::processEvents();
        d.grab().save(QDir(dir).filePath(QStringLiteral("screening-catalogue.png")));
    }
}

// With no placement at all, the sample print does nothing.
TEST_P(CatalogueWindow, SampleWithoutPlacementsDoesNothing)
{
    frm_W_Setting_TotLab &d = open();
    printToPdf();
    // A working printer is in place, so the silence comes from the empty placement list and not
    // from a printer that cannot be had.
    d.printSample(1);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_TEST_SUITE(CatalogueWindow);

} // namespace
