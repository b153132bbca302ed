/*
 * Drives the stock window frm_W_Stock through its three tabs: supplier card and drug search,
 * ledger, and the posting of drug usage. The fixture creates and shows the window before the test
 * body runs, so data the window reads while being built needs either a rebuilt window or an
 * explicit reload. Tests put values into boxes, press keys or buttons, then compare the grids, the
 * focused control, the recorded messages and the database. Answers to message boxes are queued in
 * msgs before the action that asks. The postal-code search is replaced by PostPicker, which
 * exchanges values with the window through the global Public_Dim().
 */
#include "support/dbtest.h"
#include "support/celltyping.h"
#include "support/layoutchecks.h"
#include "support/modalbox.h"

#include "../stock/stockdb.h"

#include "app/appschema.h"
#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/organiser/subfunction_holidays.h"
#include "app/rules/class_w_const.h"
#include "app/ui/spreadview.h"
#include "app/ui/deskregistry.h"
#include "treatment/stock/suppliers.h"
#include "treatment/ui/frm_w_stock.h"
#include "treatment/ui/treatmentwindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QDateEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

using namespace orv::app;
using namespace orv::treatment;
using orvtest::u;

namespace {

// Delivers the key press straight to the widget and returns once it is handled, so the focus can
// be checked on the next line. No release is sent. The event may live on the stack because
// sendEvent() does not take ownership.
void press(QWidget *target, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &down);
}

// A screenshot for the documentation when ORVSQL_SHOTS_DIR names a folder.
void shot(QWidget *w, const char *file)
{
    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    // Lets pending layout and paint work run first, so that the picture shows the finished state.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    w->grab().save(QDir(dir).filePath(QString::fromLatin1(file)));
}

// The control with the cursor, once a window is active again after a box.
QString focused()
{
    // There is no focus widget while no window of the program is active, as just after a dialog
    // closes, hence the wait. If none appears, the empty name returned makes the caller's
    // comparison fail instead of dereferencing null.
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }));
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// The postal-code window in pick mode: records what it was asked to search
// and picks what `pick` holds then (nothing when empty). One instance serves
// every opening, as the registry keeps it.
class PostPicker : public QDialog
{
public:
    PostPicker(QStringList *searched, const QString *pick) : m_searched(searched), m_pick(pick) {}
    // Stands in for the modal search without showing anything. Code_T carries the value both ways:
    // the word to search on entry, the chosen code on return. A call without Program_I set to 99
    // is recorded as "?", so a caller that forgot the pick mode is noticed. An empty choice counts
    // as a rejected dialog.
    int exec() override
    {
        *m_searched << (Public_Dim().Program_I == 99 ? Public_Dim().Code_T : QStringLiteral("?"));
        Public_Dim().Code_T = *m_pick;
        return m_pick->isEmpty() ? QDialog::Rejected : QDialog::Accepted;
    }

private:
    // Both pointers are borrowed from the test's local variables and are followed only in exec().
    // That lets a test change the choice after the picker exists, but the variables must live as
    // long as the picker can be opened.
    QStringList *m_searched;
    const QString *m_pick;
};

class StockWindow : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        // Starts from the ledger's own tables and adds just the two others used here: post for the
        // address look-up and holiday for the calendar.
        QList<QList<Schema::Table>> t = stocktest::ledgerTables();
        t << orvtest::tablesNamed(orv::masterdata::tables(), {u("post")})
          << orvtest::tablesNamed(orv::app::tables(), {u("holiday")});
        return t;
    }
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        registerWindows();
        // Asks the registry for its instance instead of constructing the window, so the tests get
        // the same object the program would.
        w = qobject_cast<frm_W_Stock *>(DeskRegistry::instance(u("frm_W_Stock")));
        ASSERT_NE(w.data(), nullptr);
        w->show();
        // Keyboard focus exists only in an active window, and nearly all checks here rest on
        // focus. Activation and first layout are events, so they are processed before the test
        // body starts.
        QApplication::setActiveWindow(w.data());
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        delete w.data();
        DeskRegistry::remove(u("frm_W_Stock"));
        // Only the postal test registers this picker, but it is removed here for any test: its
        // factory refers to that test's local strings, and a later test must not open it.
        DeskRegistry::remove(u("frm_W_Data_Post"));
        DbTest::TearDown();
    }
    QPointer<frm_W_Stock> w;
};

TEST_P(StockWindow, OpensWithItsTabsListsAndSupplierList)
{
    Supplier s;
    s.code = u("S1");
    s.name = u("첫째약품");
    ASSERT_TRUE(saveSupplier(s).ok);
    // The window from SetUp() was built before the supplier was stored. It is deleted, its
    // registry entry dropped and the windows registered again, so that the new instance reads the
    // supplier list with S1 in it.
    delete w.data();
    DeskRegistry::remove(u("frm_W_Stock"));
    registerWindows();
    w = qobject_cast<frm_W_Stock *>(DeskRegistry::instance(u("frm_W_Stock")));
    ASSERT_NE(w.data(), nullptr);
    EXPECT_EQ(w->windowTitle(), u("재고관리"));
    ASSERT_EQ(w->SSTab1->count(), 3);
    EXPECT_EQ(w->SSTab1->tabText(0), u("거래처별 약품/물품 등록"));
    EXPECT_EQ(w->SSTab1->tabText(2), u("사용량 자동 장부 등록"));
    EXPECT_EQ(w->Sp_W_OfficeList.MaxRows(), 1);
    EXPECT_EQ(w->Sp_W_OfficeList.text(1, 2), u("첫째약품"));
    EXPECT_EQ(w->Combo_W_Search[0]->count(), 76);
    EXPECT_EQ(w->Combo_W_Search[5]->count(), 3);
    EXPECT_EQ(w->Combo_W_Search[6]->count(), 0);
    // The drug grid is checked on both sides of show(): it is cleared and bound to its data fields
    // at the first activation, not at construction, so the order of these checks matters.
    EXPECT_EQ(w->Sp_W_MediList.MaxRows(), 1) << "the design row until the first activation";
    w->show();
    EXPECT_EQ(w->Sp_W_MediList.MaxRows(), 0);
    EXPECT_EQ(w->Sp_W_MediList.dataField(2), u("code_t"));
    EXPECT_EQ(w->Sp_W_MediList.dataField(23), u("codedisadd2_t"));
}

// The card's keyboard table: from each box, where Enter, Down and Up go
// (no supplier is loaded and no look-up finds anything).
struct KeyCase {
    // Used only in failure messages, to tell which row of the table went wrong. The from and to
    // fields are object names, so renaming a control in the window breaks the look-up in the
    // tests.
    const char *name;
    const char *from;
    int key;
    const char *to;
};

// The path is not the plain numeric order: after Text_W_Stock_6 comes the postal box Mask_W_Stock,
// then Text_W_Stock_7. The two cases ending in "_empty" cover Enter in boxes where text would
// start a look-up; without text, Enter just moves on. The first box has nothing above it, so Up
// stays there.
const KeyCase kKeys[] = {
    {"code_down", "Text_W_Stock_0", Qt::Key_Down, "Text_W_Stock_1"},
    {"code_enter_loads", "Text_W_Stock_0", Qt::Key_Return, "Text_W_Stock_1"},
    {"code_up_stays", "Text_W_Stock_0", Qt::Key_Up, "Text_W_Stock_0"},
    {"name_enter", "Text_W_Stock_1", Qt::Key_Return, "Text_W_Stock_2"},
    {"name_up", "Text_W_Stock_1", Qt::Key_Up, "Text_W_Stock_0"},
    {"mobile_down", "Text_W_Stock_5", Qt::Key_Down, "Text_W_Stock_6"},
    {"fax_enter", "Text_W_Stock_6", Qt::Key_Return, "Mask_W_Stock"},
    {"fax_up", "Text_W_Stock_6", Qt::Key_Up, "Text_W_Stock_5"},
    {"post_down", "Mask_W_Stock", Qt::Key_Down, "Text_W_Stock_7"},
    {"post_up", "Mask_W_Stock", Qt::Key_Up, "Text_W_Stock_6"},
    {"post_enter_empty", "Mask_W_Stock", Qt::Key_Return, "Text_W_Stock_7"},
    {"address_down", "Text_W_Stock_7", Qt::Key_Down, "Text_W_Stock_8"},
    {"address_up", "Text_W_Stock_7", Qt::Key_Up, "Mask_W_Stock"},
    {"address_enter_empty", "Text_W_Stock_7", Qt::Key_Return, "Text_W_Stock_8"},
    {"address2_enter", "Text_W_Stock_8", Qt::Key_Return, "Text_W_Stock_9"},
    {"kind_enter", "Text_W_Stock_10", Qt::Key_Return, "Com_W_Office_Insert"},
    {"kind_down", "Text_W_Stock_10", Qt::Key_Down, "Com_W_Office_Insert"},
    {"kind_up", "Text_W_Stock_10", Qt::Key_Up, "Text_W_Stock_9"},
};


TEST_P(StockWindow, CardKeyboardTable)
{
    for (const KeyCase &c : kKeys) {
        auto *from = w->findChild<QLineEdit *>(u(c.from));
        ASSERT_NE(from, nullptr) << c.name;
        // The focus is set anew for each case, so a case does not depend on where the previous one
        // ended.
        from->setFocus(Qt::OtherFocusReason);
        press(from, c.key);
        EXPECT_EQ(focused(), u(c.to)) << c.name;
    }
    // Enter on an empty supplier code is an ordinary move and must not bring up a message.
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(StockWindow, PostalLookUpAndPickerForOneToSixCharacters)
{
    exec(Sql("INSERT INTO post (code_t, ucode_t, addr_t, uaddr_t) VALUES ('100011', '1', ?, ?)",
             {u("서울 중구 충무로1가"), u("충무로")}));
    QStringList searched;
    QString pick = u("100011");
    // Registered under the name the window asks for, so pressing Enter in the address box opens
    // this picker instead of the real search window.
    DeskRegistry::add(u("frm_W_Data_Post"), [&searched, &pick] { return new PostPicker(&searched, &pick); });

    w->Mask_W_Stock->setText(u("999999"));
    w->Mask_W_Stock->setFocus(Qt::OtherFocusReason);
    press(w->Mask_W_Stock, Qt::Key_Return);
    // A code not found leaves the address empty and puts the cursor there to be typed by hand. The
    // known code below fills the address and skips that box, going on to Text_W_Stock_8.
    EXPECT_EQ(focused(), u("Text_W_Stock_7")) << "not in the master";
    EXPECT_EQ(w->Text_W_Stock[7]->text(), QString());

    w->Mask_W_Stock->setText(u("100011"));
    press(w->Mask_W_Stock, Qt::Key_Return);
    EXPECT_EQ(w->Text_W_Stock[7]->text(), u("서울 중구 충무로1가"));
    EXPECT_EQ(focused(), u("Text_W_Stock_8"));

    struct Word {
        const char *text;
        bool picker;
    };
    // The words sit on the limits of the picker's range: 1 character, 6 characters (충무로1가중) and 7
    // characters (충무로1가중구). The last is taken as a finished address, so no search is opened and
    // the cursor moves on.
    for (const Word &word : {Word{"중", true}, Word{"충무로1가중", true}, Word{"충무로1가중구", false}}) {
        searched.clear();
        // The postal box is emptied before each word, so "100-011" found afterwards comes from
        // this pick and not from the one before.
        w->Mask_W_Stock->clear();
        w->Text_W_Stock[7]->setText(u(word.text));
        w->Text_W_Stock[7]->setFocus(Qt::OtherFocusReason);
        press(w->Text_W_Stock[7], Qt::Key_Return);
        if (word.picker) {
            EXPECT_EQ(searched, QStringList{u(word.text)}) << word.text;
            EXPECT_EQ(w->Mask_W_Stock->text(), u("100-011")) << word.text;
            EXPECT_EQ(w->Text_W_Stock[7]->text(), u("서울 중구 충무로1가")) << word.text;
        } else {
            EXPECT_EQ(searched, QStringList()) << word.text;
        }
        EXPECT_EQ(focused(), u("Text_W_Stock_8")) << word.text;
        // Public_Dim() is shared by the whole program, so the pick mode 99 must be reset after
        // use. This is checked for the word without a picker too.
        EXPECT_EQ(Public_Dim().Program_I, 0);
    }

    // The picker reads this string through its pointer, so the same instance now returns a
    // rejected dialog. The typed word and the focus must stay as they were.
    pick.clear();
    w->Text_W_Stock[7]->setText(u("없는곳"));
    w->Text_W_Stock[7]->setFocus(Qt::OtherFocusReason);
    press(w->Text_W_Stock[7], Qt::Key_Return);
    EXPECT_EQ(searched, QStringList{u("없는곳")});
    EXPECT_EQ(w->Text_W_Stock[7]->text(), u("없는곳")) << "closed without a choice: nothing more happens";
    EXPECT_EQ(focused(), u("Text_W_Stock_7"));
}

TEST_P(StockWindow, ExitAsksWithNoAsTheDefault)
{
    msgs->answer(Msg::No);
    w->Com_W_Office_Exit->click();
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown()[0].text, u("재고관리를 종료할까요?"));
    EXPECT_EQ(msgs->shown()[0].title, u("종료"));
    // The second button, No, is the default, so a stray Enter does not close the window.
    EXPECT_EQ(msgs->shown()[0].style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    EXPECT_TRUE(w->isVisible());
    msgs->answer(Msg::Yes);
    w->Com_W_Office_Exit->click();
    EXPECT_FALSE(w->isVisible());
}

TEST_P(StockWindow, SupplierSavedLoadedAndDeletedFromTheCard)
{
    // A ledger entry for a supplier code that has no supplier record yet. The card still adds up
    // the entries by code: 5000 owed less 1200 paid gives the 3800 checked in row 11.
    exec(stocktest::entrySql({"20240105", 1, "S1", "A100", 10, 5000, 0, 1200}));
    w->Text_W_Stock[0]->setText(u("S1"));
    w->Text_W_Stock[0]->setFocus(Qt::OtherFocusReason);
    press(w->Text_W_Stock[0], Qt::Key_Return);
    EXPECT_EQ(w->Text_W_Stock[1]->text(), QString()) << "an unknown code gives an empty card";
    EXPECT_EQ(w->Sp_W_StockOffice.text(11, 3), u("3800"));
    w->Text_W_Stock[1]->setText(u("첫째약품"));
    w->Mask_W_Stock->setText(u("123456"));
    w->Com_W_Office_Insert->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("거래처를 등록하였습니다.")});
    ASSERT_EQ(w->Sp_W_OfficeList.MaxRows(), 1);
    EXPECT_EQ(w->Sp_W_OfficeList.text(1, 8), u("123456"));

    // The card is emptied first, so the name and figures checked after the double click must have
    // been loaded again and are not left over from typing.
    w->Com_W_Office_Clear->click();
    EXPECT_EQ(w->Text_W_Stock[0]->text(), QString());
    w->Sp_W_OfficeList_DblClick(1);
    EXPECT_EQ(w->Text_W_Stock[1]->text(), u("첫째약품"));
    EXPECT_EQ(w->Sp_W_StockOffice.text(9, 3), u("2024-01-05"));
    EXPECT_EQ(w->Sp_W_StockOffice.text(10, 5), u("5000"));

    // Drops the message about the saved supplier, so the list compared below holds only the
    // question and the confirmation of the delete.
    msgs->clear();
    msgs->answer(Msg::Yes);
    w->Com_W_Office_Delete->click();
    EXPECT_EQ(msgs->texts(), (QStringList{u("거래처 정보를 삭제합니다."), u("거래처를 삭제하였습니다.")}));
    EXPECT_EQ(w->Sp_W_OfficeList.MaxRows(), 0);
    EXPECT_EQ(w->Text_W_Stock[0]->text(), QString());
}

// The drug search as the window opens: each search box stands over the
// result grid's column it searches, and the grid takes the space below the
// boxes down to the bottom of its tab, also when the window is made taller.
TEST_P(StockWindow, SearchBoxesStandOverTheirColumnsAndTheGridFillsTheSpaceBelow)
{
    struct Over {
        QWidget *box;
        const char *heading;
    };
    const Over over[] = {
        {w->Text_W_Search[0], "약품,수가코드"}, {w->Text_W_Search[1], "연합코드"},
        {w->Text_W_Search[2], "한글명칭"},      {w->Text_W_Search[3], "영문명칭"},
        {w->Combo_W_Search[0], "보험"},         {w->Combo_W_Search[1], "확장"},
        {w->Combo_W_Search[2], "적용"},         {w->Combo_W_Search[3], "청구"},
        {w->Combo_W_Search[4], "일반"},         {w->Combo_W_Search[5], "마약"},
        {w->Combo_W_Search[6], "제약회사/수탁검사"},
    };
    // The positions below are real pixels, so the layout has to settle before they are measured.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    const SpreadView *grid = w->Sp_W_MediListView;
    const QHeaderView *header = grid->horizontalHeader();
    // Finds a column by its heading in row 0, so the test survives a reordering of columns. The
    // sheet counts from 1 and the header's sections from 0, hence c - 1; -1 means no such heading.
    auto columnOf = [this](const char *heading) {
        for (int c = 1; c <= w->Sp_W_MediList.MaxCols(); ++c)
            if (w->Sp_W_MediList.text(0, c) == u(heading))
                return c - 1;
        return -1;
    };
    // Positions are mapped to the window here and in the loop, because a box, the header and the
    // grid have different parents and their own coordinates could not be compared.
    const int gridTop = grid->mapTo(w.data(), QPoint()).y();
    for (const Over &o : over) {
        SCOPED_TRACE(o.box->objectName().toStdString());
        const int col = columnOf(o.heading);
        ASSERT_GE(col, 0);
        EXPECT_TRUE(orvtest::shownWhole(o.box));
        // The viewport position takes horizontal scrolling into account, which the column's plain
        // offset would not.
        const int colLeft = header->viewport()->mapTo(w.data(), QPoint(header->sectionViewportPosition(col), 0)).x();
        // A column that runs on past the grid's right edge is searched by a
        // box over the part of it in view.
        const int viewRight = header->viewport()->mapTo(w.data(), QPoint(header->viewport()->width(), 0)).x();
        const int colRight = std::min(colLeft + header->sectionSize(col), viewRight);
        const QRect box(o.box->mapTo(w.data(), QPoint()), o.box->size());
        EXPECT_GE(box.left(), colLeft);
        // Uses left plus width because QRect::right() is one pixel less than the true edge.
        EXPECT_LE(box.left() + box.width(), colRight);
        // Up to 4 pixels of the visible column may remain uncovered. A column of 100 pixels in
        // view thus needs a box at least 96 wide.
        EXPECT_GE(box.width(), colRight - colLeft - 4) << "the box spans its column";
        EXPECT_LE(box.bottom(), gridTop) << "above the grid";
        EXPECT_GE(box.bottom(), gridTop - 12) << "just above the grid";
    }

    const QWidget *page = w->SSTab1->widget(0);
    // The free space under the grid, measured in the tab page's own coordinates. It is a lambda
    // because it is asked again after the window has been resized.
    auto below = [grid, page] { return page->height() - grid->mapTo(page, QPoint(0, grid->height())).y(); };
    // Only the bottom margins of the page's layout and of the grid's parent layout may remain
    // below the grid; a bigger gap means that something else took the space.
    const int margins =
        page->layout()->contentsMargins().bottom() + grid->parentWidget()->layout()->contentsMargins().bottom();
    EXPECT_LE(below(), margins) << "the grid reaches the bottom of its tab";
    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    EXPECT_GE(grid->viewport()->height(), 3 * rowHeight) << "three rows of results shown";

    // Resizes the window, lets the layout run and returns the grid's new height. Without the event
    // loop turns the old height could be read.
    auto heightsAt = [this, grid](int windowHeight) {
        w->resize(w->width(), windowHeight);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        return grid->height();
    };
    const int natural = w->sizeHint().height();
    // Both heights lie above the window's natural one, so no minimum size distorts the result.
    // Going from +50 to +250 adds 200 pixels, and the grid has to receive exactly those 200.
    const int lower = heightsAt(natural + 50);
    EXPECT_EQ(heightsAt(natural + 250), lower + 200) << "a taller window gives its height to the results";
    EXPECT_LE(below(), margins);
}

TEST_P(StockWindow, SearchRegisterInitialStockAndRemoveADrug)
{
    exec(Sql("INSERT INTO medi (code_t, ymd_t, codey_t, nmk_t, bunbohum_i, nmoffice_t, JeGoJukJungSu_S) "
             "VALUES ('A100', '20240101', 'Y100', ?, 1, ?, 30)",
             {u("아스피린"), u("한국제약")}));
    exec(Sql("INSERT INTO medi (code_t, ymd_t, nmk_t) VALUES ('B200', '20240101', ?)", {u("붕대")}));
    // The two figures come back in the supplier's drug list: 12 as the current stock in column 15,
    // 10 as the initial stock in column 14.
    exec(stocktest::levelSql("A100", 12, 10));
    Supplier s;
    s.code = u("S1");
    s.name = u("첫째약품");
    ASSERT_TRUE(saveSupplier(s).ok);
    // saveSupplier() wrote past the window, so its list has to be read again before row 1 can be
    // double-clicked. The double click loads S1 into the card, the supplier the drug is then
    // registered for.
    w->Office_List_Read();
    w->Sp_W_OfficeList_DblClick(1);

    // Turns on the similar search: "스피" stands in the middle of "아스피린" and still finds it, while
    // the second drug is left out.
    w->Check_W_Search[0]->setChecked(true);
    w->Text_W_Search[2]->setText(u("스피"));
    w->Text_W_Search[2]->setFocus(Qt::OtherFocusReason);
    press(w->Text_W_Search[2], Qt::Key_Return);
    ASSERT_EQ(w->Sp_W_MediList.MaxRows(), 1);
    EXPECT_EQ(w->Sp_W_MediList.text(1, 2), u("A100"));
    EXPECT_EQ(focused(), u("Sp_W_MediList"));

    // The button takes its drug from the grid's active row, so the row is set explicitly. The same
    // is done for the supplier's drug list further down.
    w->Sp_W_MediList.setActiveCell(1, 1);
    w->Com_W_Medi_Add->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("거래처별 약품을 등록하였습니다.")});
    ASSERT_EQ(w->Sp_W_StockMediList.MaxRows(), 1);
    EXPECT_EQ(w->Sp_W_StockMediList.text(1, 4), u("아스피린"));
    EXPECT_EQ(w->Sp_W_StockMediList.text(1, 14), u("10"));

    msgs->clear();
    // The answer carries a unit after the number, and 25 is what must be stored.
    msgs->type(u("25개"));
    w->Sp_W_StockMediList.setActiveCell(1, 1);
    w->Com_W_Medi_DefJego->click();
    ASSERT_EQ(msgs->asked().size(), 1);
    EXPECT_EQ(msgs->asked()[0].prompt, u("처음 재고량을 입력하세요."));
    EXPECT_EQ(msgs->asked()[0].title, u("처음 재고량"));
    EXPECT_EQ(msgs->asked()[0].defaultText, u("10"));
    EXPECT_EQ(w->Sp_W_StockMediList.text(1, 14), u("25"));
    EXPECT_EQ(w->Sp_W_StockMediList.text(1, 15), u("12")) << "not recomputed";
    shot(w, "stock-suppliers.png");

    // An answer the rule of typed numbers refuses is told and stores nothing.
    msgs->clear();
    // An exponent this large is beyond the range of a double, so no finite number can be made of
    // it.
    msgs->type(u("1e999"));
    w->Com_W_Medi_DefJego->click();
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().at(0).startsWith(u("처음 재고량에는"))) << msgs->texts().at(0).toStdString();
    EXPECT_EQ(w->Sp_W_StockMediList.text(1, 14), u("25"));
    // A stock counts what is on the shelf: a negative is refused with the
    // box's bounds.
    msgs->clear();
    msgs->type(u("-5"));
    w->Com_W_Medi_DefJego->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("처음 재고량에는 0부터 999,999,999까지의 숫자를 입력하세요.\n입력한 값: -5")});
    EXPECT_EQ(w->Sp_W_StockMediList.text(1, 14), u("25"));

    // The messages are not cleared between the two attempts. The list compared below therefore
    // holds the question answered No, the question answered Yes and then the confirmation.
    msgs->clear();
    msgs->answer(Msg::No);
    w->Com_W_Medi_Del->click();
    EXPECT_EQ(w->Sp_W_StockMediList.MaxRows(), 1) << "No keeps it";
    msgs->answer(Msg::Yes);
    w->Com_W_Medi_Del->click();
    EXPECT_EQ(msgs->texts(), (QStringList{u("거래처별 약품를 삭제합니다."), u("거래처별 약품를 삭제합니다."),
                                          u("거래처별 약품를 삭제하였습니다.")}));
    EXPECT_EQ(msgs->shown()[0].style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    EXPECT_EQ(w->Sp_W_StockMediList.MaxRows(), 0);
}

// "복합" ticked, "유사" not: a code typed into its box and entered finds the
// drug as it does without "복합"; the empty boxes add no condition.
TEST_P(StockWindow, CompoundSearchByCodeFindsTheDrug)
{
    exec(Sql("INSERT INTO medi (code_t, ymd_t, codey_t, nmk_t, bunbohum_i) VALUES ('A100', '20240101', 'Y100', ?, 1)",
             {u("아스피린")}));
    exec(Sql("INSERT INTO medi (code_t, ymd_t, nmk_t) VALUES ('B200', '20240101', ?)", {u("붕대")}));
    QCheckBox *compound = w->Check_W_Search[1];
    // A check box reacts only on its mark and label, not on its whole width. Clicking 8 pixels
    // from the left hits the mark, where the centre of a wide box might hit nothing.
    QTest::mouseClick(compound, Qt::LeftButton, {}, QPoint(8, compound->height() / 2));
    ASSERT_TRUE(compound->isChecked());
    ASSERT_FALSE(w->Check_W_Search[0]->isChecked());
    QTest::mouseClick(w->Text_W_Search[0], Qt::LeftButton);
    // Typed in lower case on purpose: the code stored as A100 has to be found all the same.
    QTest::keyClicks(w->Text_W_Search[0], u("a100"));
    QTest::keyClick(w->Text_W_Search[0], Qt::Key_Return);
    ASSERT_EQ(w->Sp_W_MediList.MaxRows(), 1);
    EXPECT_EQ(w->Sp_W_MediList.text(1, 2), u("A100"));
    EXPECT_EQ(focused(), u("Sp_W_MediList"));
}

// ---- The ledger tab ----------------------------------------------------------

const KeyCase kLedgerKeys[] = {
    {"date_up_stays", "Mask_W_JangBu_0", Qt::Key_Up, "Mask_W_JangBu_0"},
    {"date_enter", "Mask_W_JangBu_0", Qt::Key_Return, "Text_W_JangBu_0"},
    {"supplier_up", "Text_W_JangBu_0", Qt::Key_Up, "Mask_W_JangBu_0"},
    {"supplier_down", "Text_W_JangBu_0", Qt::Key_Down, "Text_W_JangBu_1"},
    {"supplier_name_enter", "Text_W_JangBu_1", Qt::Key_Return, "Mask_W_JangBu_10"},
    {"paid_enter", "Mask_W_JangBu_10", Qt::Key_Return, "Text_W_JangBu_2"},
    {"paid_up", "Mask_W_JangBu_10", Qt::Key_Up, "Text_W_JangBu_1"},
    {"drug_up", "Text_W_JangBu_2", Qt::Key_Up, "Mask_W_JangBu_10"},
    {"drug_name_down", "Text_W_JangBu_3", Qt::Key_Down, "Mask_W_JangBu_1"},
    {"quantity_up", "Mask_W_JangBu_1", Qt::Key_Up, "Text_W_JangBu_3"},
    {"tax_down", "Mask_W_JangBu_4", Qt::Key_Down, "Mask_W_JangBu_5"},
    {"received_up", "Mask_W_JangBu_7", Qt::Key_Up, "Mask_W_JangBu_6"},
    {"issued_enter", "Mask_W_JangBu_8", Qt::Key_Return, "Mask_W_JangBu_9"},
    {"written_up", "Mask_W_JangBu_9", Qt::Key_Up, "Mask_W_JangBu_8"},
    {"written_enter", "Mask_W_JangBu_9", Qt::Key_Return, "Text_W_JangBu_4"},
    {"writer_enter", "Text_W_JangBu_4", Qt::Key_Return, "Com_W_JangBu_Insert"},
    {"writer_up", "Text_W_JangBu_4", Qt::Key_Up, "Mask_W_JangBu_9"},
};

// The first part walks the ledger's boxes, whose order is not that of their numbers: date, Text 0
// and 1, Mask 10, Text 2 and 3, then Mask 1 to 9, Text 4 and the save button. The second part adds
// a supplier and a drug, checks that Enter on a code fetches the name, and follows the amounts
// worked out from quantity and price.
TEST_P(StockWindow, LedgerKeyboardTableNamesAndArithmetic)
{
    // A control on a hidden tab cannot take the focus, so the ledger tab is brought to the front
    // before the table is walked.
    w->SSTab1->setCurrentIndex(1);
    for (const KeyCase &c : kLedgerKeys) {
        auto *from = w->findChild<QLineEdit *>(u(c.from));
        ASSERT_NE(from, nullptr) << c.name;
        from->setFocus(Qt::OtherFocusReason);
        press(from, c.key);
        EXPECT_EQ(focused(), u(c.to)) << c.name;
    }
    Supplier s;
    s.code = u("S1");
    s.name = u("첫째약품");
    ASSERT_TRUE(saveSupplier(s).ok);
    exec(Sql("INSERT INTO medi (code_t, ymd_t, nmk_t) VALUES ('A100', '20000101', ?)", {u("아스피린")}));
    // The blanks around the code must not stop the supplier from being found.
    w->Text_W_JangBu[0]->setText(u(" S1 "));
    w->Text_W_JangBu[0]->setFocus(Qt::OtherFocusReason);
    press(w->Text_W_JangBu[0], Qt::Key_Return);
    EXPECT_EQ(w->Text_W_JangBu[1]->text(), u("첫째약품"));
    w->Text_W_JangBu[2]->setText(u("A100"));
    w->Text_W_JangBu[2]->setFocus(Qt::OtherFocusReason);
    press(w->Text_W_JangBu[2], Qt::Key_Return);
    EXPECT_EQ(w->Text_W_JangBu[3]->text(), u("아스피린"));
    EXPECT_EQ(focused(), u("Text_W_JangBu_3"));

    w->Mask_W_JangBu[1]->setText(u("12"));
    w->Mask_W_JangBu[2]->setText(u("1,250"));
    w->Mask_W_JangBu[6]->setText(u("3"));
    w->Mask_W_JangBu[1]->setFocus(Qt::OtherFocusReason);
    // Leaving the quantity box starts the arithmetic: 12 × 1,250 = 15,000, tax of a tenth 1,500,
    // total 16,500. The received quantity is 12 bought plus the 3 in box 6, so 15.00.
    press(w->Mask_W_JangBu[1], Qt::Key_Down);
    EXPECT_EQ(focused(), u("Mask_W_JangBu_2"));
    EXPECT_EQ(w->Mask_W_JangBu[1]->text(), u("12.00")) << "formatted when left";
    EXPECT_EQ(w->Mask_W_JangBu[2]->text(), u("1250")) << "plain while typed in";
    EXPECT_EQ(w->Mask_W_JangBu[3]->text(), u("15,000"));
    EXPECT_EQ(w->Mask_W_JangBu[4]->text(), u("1,500"));
    EXPECT_EQ(w->Mask_W_JangBu[5]->text(), u("16,500"));
    EXPECT_EQ(w->Mask_W_JangBu[7]->text(), u("15.00"));
    w->Mask_W_JangBu[4]->setFocus(Qt::OtherFocusReason);
    // The tax may be overwritten by hand. The total then follows the typed figure and the tax is
    // not worked out again: 15,000 - 1,499 = 13,501. The box is focused first, since entering it
    // turns its text into the plain form.
    w->Mask_W_JangBu[4]->setText(u("-1499"));
    press(w->Mask_W_JangBu[4], Qt::Key_Return);
    EXPECT_EQ(focused(), u("Mask_W_JangBu_5"));
    EXPECT_EQ(w->Mask_W_JangBu[5]->text(), u("13501")) << "the next box, entered: plain";
    EXPECT_EQ(w->Mask_W_JangBu[4]->text(), u("-1,499"));
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(StockWindow, LedgerSaveListLoadAndDelete)
{
    w->SSTab1->setCurrentIndex(1);
    const QDate day(2024, 3, 5);
    // Limits the list to the single day of the entries below, so its row numbers are predictable.
    for (QDateEdit *d : w->Date_W_JangBuSer)
        d->setDate(day);
    // Sets the initial stock to 2. Later stock figures are this 2 plus receipts less issues.
    exec(stocktest::levelSql("A100", 0, 2));
    // An entry as the automatic posting leaves it, with Stock_Sw_I 1 and number 1 of the day. It
    // takes 4 out of stock, appears as row 1 of the list and makes the entry saved by hand number
    // 2.
    exec(Sql("INSERT INTO stock_list (Stock_Ymd_T, Stock_Ymd_Num_I, Stock_Sw_I, Medi_Code_T, Out_TotDos_S) "
             "VALUES ('20240305', 1, 1, 'A100', 4)"));

    // Yes is queued although no question is expected: should one appear it would be recorded in
    // msgs, and the next line would fail.
    msgs->answer(Msg::Yes);
    w->Com_W_JangBu_Delete->click();
    EXPECT_TRUE(msgs->shown().isEmpty()) << "a new entry cannot be deleted";

    w->Mask_W_JangBu[0]->setText(u("20240305"));
    w->Text_W_JangBu[0]->setText(u("S1"));
    w->Text_W_JangBu[1]->setText(u("첫째약품"));
    w->Text_W_JangBu[2]->setText(u("A100"));
    w->Text_W_JangBu[3]->setText(u("아스피린"));
    w->Mask_W_JangBu[1]->setText(u("10"));
    w->Mask_W_JangBu[2]->setText(u("1200"));
    w->Mask_W_JangBu[7]->setText(u("10"));
    w->Com_W_JangBu_Insert->click();
    EXPECT_EQ(msgs->texts(), (QStringList{u("거래처 장부를 등록하였습니다."), u("해당 약품을 재고정리 했습니다.")}));
    // After saving, the form switches from new entry to editing and keeps the number 2 it was
    // given. This is why the second save below changes the row instead of adding one.
    EXPECT_EQ(w->Sp_W_JangBu.text(3, 2), u("수정 입력"));
    EXPECT_EQ(w->Sp_W_JangBu.text(3, 3), u("2"));
    ASSERT_EQ(w->Sp_W_JangBuList.MaxRows(), 2) << "the list of the entry's date again";
    EXPECT_EQ(w->Sp_W_JangBuList.text(2, 13), u("10"));
    EXPECT_EQ(w->Sp_W_JangBuList.text(2, 19), u("2"));

    msgs->clear();
    w->Mask_W_JangBu[7]->setText(u("11"));
    w->Com_W_JangBu_Insert->click();
    ASSERT_EQ(w->Sp_W_JangBuList.MaxRows(), 2) << "saving twice rewrites the entry";
    EXPECT_EQ(w->Sp_W_JangBuList.text(2, 13), u("11"));
    shot(w, "stock-ledger.png");

    msgs->clear();
    w->Com_W_JangBuNew->click();
    EXPECT_EQ(w->Sp_W_JangBu.text(3, 2), u("신규 입력"));
    EXPECT_EQ(w->Mask_W_JangBu[7]->text(), QString());
    EXPECT_EQ(focused(), u("Mask_W_JangBu_0"));
    // Row 1 is the automatic entry. It is refused, and the form stays in the state for a new
    // entry, so nothing of that row can be changed by a later save.
    w->Sp_W_JangBuList_DblClick(1);
    EXPECT_EQ(msgs->texts(), QStringList{u("해당 장부는 자동 재고정리로 인한 장부이므로 수정이 불가능합니다.")});
    EXPECT_EQ(w->Sp_W_JangBu.text(3, 2), u("신규 입력"));

    msgs->clear();
    w->Sp_W_JangBuList_DblClick(2);
    EXPECT_EQ(w->Mask_W_JangBu[0]->text(), u("2024-03-05"));
    // Loading formats the figures for display: the stored 11 and 1200 come back as 11.00 and
    // 1,200.00.
    EXPECT_EQ(w->Mask_W_JangBu[7]->text(), u("11.00"));
    EXPECT_EQ(w->Mask_W_JangBu[2]->text(), u("1,200.00"));
    EXPECT_EQ(w->Text_W_JangBu[2]->text(), u("A100"));
    EXPECT_EQ(w->Sp_W_JangBu.text(3, 3), u("2"));
    EXPECT_EQ(focused(), u("Text_W_JangBu_0"));

    msgs->answer(Msg::Yes);
    w->Com_W_JangBu_Delete->click();
    EXPECT_EQ(msgs->texts(), (QStringList{u("거래처 정보를 삭제합니다."), u("거래처 장부를 삭제하였습니다."),
                                          u("해당 약품을 재고정리 했습니다.")}));
    EXPECT_EQ(msgs->shown()[0].title, u("삭제"));
    EXPECT_EQ(w->Sp_W_JangBuList.MaxRows(), 1);
    EXPECT_EQ(w->Mask_W_JangBu[7]->text(), u("11.00")) << "the form keeps the deleted entry";
    EXPECT_EQ(w->Sp_W_JangBu.text(3, 2), u("수정 입력"));
    DirectQuery q(programDb());
    ASSERT_EQ(q.Open(Sql("SELECT Hun_JeGo_S FROM stock_jego")), QueryResult::Rows);
    // With the entry deleted only the initial 2 and the 4 issued remain, 2 - 4 = -2. A computed
    // stock may fall below zero, unlike an initial stock typed in.
    EXPECT_EQ(q.Num(0), -2);

    msgs->clear();
    // The form still holds the deleted entry, so pressing save stores it again. As number 2 is
    // free once more, the entry gets the same number as before.
    w->Com_W_JangBu_Insert->click();
    ASSERT_EQ(w->Sp_W_JangBuList.MaxRows(), 2) << "saved again after the delete";
    EXPECT_EQ(w->Sp_W_JangBuList.text(2, 19), u("2"));
}

// Words typed into an amount box are no numbers: "nan", "inf", "-inf" and
// an exponent are refused, naming the box, nothing is saved and the drug's
// stock stays; separators, full-width digits and a decimal are saved as
// typed.
TEST_P(StockWindow, LedgerBoxesTakeOnlyFiniteNumbers)
{
    w->SSTab1->setCurrentIndex(1);
    exec(stocktest::levelSql("A100", 0, 2));
    const struct {
        const char *typed; // UTF-8
        // Empty means that the text must be refused; otherwise the number that has to reach the
        // database.
        std::optional<double> received;
        double stock; // after an entry saved
    } cases[] = {{"nan", std::nullopt, 0},   {"inf", std::nullopt, 0},  {"-inf", std::nullopt, 0},
                 {"1e39", std::nullopt, 0},  {"12.5", 12.5, 14.5},      {"１,０００", 1000, 1014.5}};
    // Returns -1 if the query gives no row, so a vanished stock record is not mistaken for a stock
    // of zero.
    const auto stock = [] {
        DirectQuery n(programDb());
        return n.Open(Sql("SELECT Hun_JeGo_S FROM stock_jego")) == QueryResult::Rows ? n.Num(0) : -1.0;
    };
    const auto entryCount = [] {
        DirectQuery n(programDb());
        return n.Open(Sql("SELECT COUNT(*) FROM stock_list")) == QueryResult::Rows ? n.Num(0) : -1.0;
    };
    // The saved cases add up, so their order matters: the initial 2 plus 12.5 gives 14.5, and
    // 1,000 more gives 1,014.5. The refused ones stand first and must leave the stock as it was.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        msgs->clear();
        w->Com_W_JangBuNew->click();
        w->Mask_W_JangBu[0]->setText(u("20240305"));
        w->Text_W_JangBu[2]->setText(u("A100"));
        w->Text_W_JangBu[3]->setText(u("아스피린"));
        w->Mask_W_JangBu[7]->setFocus(Qt::OtherFocusReason);
        orvtest::typeText(w->Mask_W_JangBu[7], QString::fromUtf8(c.typed));
        // Both values are taken just before the save, as a refused entry is judged by nothing
        // having changed.
        const double entries = entryCount(), stockBefore = stock();
        w->Com_W_JangBu_Insert->click();
        EXPECT_EQ(stock(), c.received ? c.stock : stockBefore);
        if (!c.received) {
            ASSERT_TRUE(orvtest::boxesShown(*msgs));
            ASSERT_EQ(msgs->texts().size(), 1);
            EXPECT_TRUE(msgs->texts().at(0).startsWith(u("총입고량에는"))) << msgs->texts().at(0).toStdString();
            EXPECT_EQ(entryCount(), entries) << "nothing saved";
            EXPECT_EQ(w->Mask_W_JangBu[7]->text(), QString::fromUtf8(c.typed)) << "the box stays as typed";
            // The checks that follow apply only to an entry that was saved.
            continue;
        }
        EXPECT_EQ(msgs->texts(), (QStringList{u("거래처 장부를 등록하였습니다."), u("해당 약품을 재고정리 했습니다.")}));
        DirectQuery q(programDb());
        // The highest number of the day is the entry just saved, so the first row is the one to
        // compare.
        ASSERT_EQ(q.Open(Sql("SELECT In_TotDos_S FROM stock_list ORDER BY Stock_Ymd_Num_I DESC")), QueryResult::Rows);
        EXPECT_EQ(q.Num(0), *c.received);
    }
}

// A click on "저장" takes the focus, and the refusal gives it back to the
// refused box: the box still shows what was typed, and a second click is
// refused again rather than saving 0.
TEST_P(StockWindow, ARefusedBoxKeepsItsTextWhenTheRefusalFocusesIt)
{
    w->SSTab1->setCurrentIndex(1);
    // Three boxes are tried so that the message is seen to name the box at fault and not a fixed
    // one. Box 3 is an amount the form can also work out itself, and box 10 is the payment.
    const struct {
        int box;
        const char *typed;
        const char *told; // the refusal's first word
    } cases[] = {{7, "nan", "총입고량에는"}, {3, "1e39", "구입금액에는"}, {10, "inf", "지불금액에는"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Starts from an empty form, so the text refused in the previous case cannot cause the
        // refusal in this one.
        w->Com_W_JangBuNew->click();
        w->Mask_W_JangBu[0]->setText(u("20240305"));
        w->Text_W_JangBu[2]->setText(u("A100"));
        QLineEdit *box = w->Mask_W_JangBu.at(c.box);
        box->setFocus(Qt::OtherFocusReason);
        orvtest::typeText(box, QString::fromUtf8(c.typed));
        for (int click = 1; click <= 2; ++click) {
            msgs->clear();
            // A real mouse click is needed: it moves the focus to the button, whereas calling
            // click() would leave the focus in the box and never exercise its leaving and
            // re-entering.
            QTest::mouseClick(w->Com_W_JangBu_Insert, Qt::LeftButton);
            ASSERT_TRUE(orvtest::boxesShown(*msgs)) << "click " << click;
            ASSERT_EQ(msgs->texts().size(), 1) << "click " << click;
            EXPECT_TRUE(msgs->texts().at(0).startsWith(u(c.told))) << msgs->texts().at(0).toStdString();
            EXPECT_EQ(focused(), box->objectName()) << "click " << click;
            EXPECT_EQ(box->text(), QString::fromUtf8(c.typed)) << "click " << click;
        }
    }
    DirectQuery q(programDb());
    ASSERT_EQ(q.Open(Sql("SELECT COUNT(*) FROM stock_list")), QueryResult::Rows);
    EXPECT_EQ(q.Num(0), 0) << "nothing saved";
}

// The entry's date is a day of the calendar: one typed that is not is
// refused naming the box, which keeps it and the focus; nothing is saved.
TEST_P(StockWindow, LedgerDateIsADayOfTheCalendar)
{
    w->SSTab1->setCurrentIndex(1);
    w->Com_W_JangBuNew->click();
    w->Text_W_JangBu[2]->setText(u("A100"));
    // Drug and quantity are filled in properly, which leaves the date as the only reason to
    // refuse.
    w->Mask_W_JangBu[7]->setText(u("10"));
    QLineEdit *date = w->Mask_W_JangBu[0];
    date->setFocus(Qt::OtherFocusReason);
    // Typed key by key, so the box adds the hyphens itself: 20241345 becomes 2024-13-45, with a
    // month 13 that no calendar has.
    QTest::keyClicks(date, QStringLiteral("20241345"));
    QTest::mouseClick(w->Com_W_JangBu_Insert, Qt::LeftButton);
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().at(0).startsWith(u("거래일자에는 날짜를 "))) << msgs->texts().at(0).toStdString();
    EXPECT_EQ(focused(), date->objectName());
    EXPECT_EQ(date->text(), u("2024-13-45"));
    DirectQuery q(programDb());
    ASSERT_EQ(q.Open(Sql("SELECT COUNT(*) FROM stock_list")), QueryResult::Rows);
    EXPECT_EQ(q.Num(0), 0) << "nothing saved";
}

TEST_P(StockWindow, LedgerListFilters)
{
    w->SSTab1->setCurrentIndex(1);
    w->Date_W_JangBuSer[0]->setDate(QDate(2024, 3, 1));
    w->Date_W_JangBuSer[1]->setDate(QDate(2024, 3, 31));
    // Stored out of order on purpose, so that the list's order by date and then by number shows.
    // The entry of 1 April lies one day past the end of the range and must not appear.
    for (const stocktest::Entry &e : {stocktest::Entry{"20240302", 1, "S2", "A100"},
                                      stocktest::Entry{"20240301", 1, "S1", "A100"},
                                      stocktest::Entry{"20240301", 2, "S1", "B200"},
                                      stocktest::Entry{"20240401", 1, "S1", "A100"}})
        exec(stocktest::entrySql(e));
    // Presses the list button on every call, so the filters set just before are applied. An entry
    // is written as date#number, for instance 20240301#2.
    const auto listed = [this] {
        w->Com_W_JangBu_Open->click();
        QStringList out;
        for (int r = 1; r <= w->Sp_W_JangBuList.MaxRows(); ++r)
            out << w->Sp_W_JangBuList.text(r, 1) + u'#' + w->Sp_W_JangBuList.text(r, 19);
        return out.join(u' ');
    };
    EXPECT_EQ(listed(), u("20240301#1 20240301#2 20240302#1"));
    w->Text_W_JangBuSer[0]->setText(u("S1"));
    EXPECT_EQ(listed(), u("20240301#1 20240301#2 20240302#1")) << "not ticked";
    w->Chk_W_JangBuSer[0]->setChecked(true);
    EXPECT_EQ(listed(), u("20240301#1 20240301#2"));
    w->Chk_W_JangBuSer[1]->setChecked(true);
    // Both filters now apply together: of the two entries of S1 only the one for B200 remains. The
    // lower-case code has to match as well.
    w->Text_W_JangBuSer[1]->setText(u("b200"));
    EXPECT_EQ(listed(), u("20240301#2"));
}

// ---- The posting tab -----------------------------------------------------------

TEST_P(StockWindow, PostingRunAsksPostsAndReloads)
{
    w->SSTab1->setCurrentIndex(2);
    exec(Sql("INSERT INTO medi (code_t, ymd_t, nmk_t) VALUES ('A100', '20240101', ?)", {u("아스피린")}));
    // The same drug is registered for two suppliers. This gives two rows in the stock list, yet
    // its usage must be posted only once.
    for (const char *office : {"S1", "S2"})
        exec(Sql("INSERT INTO stock_medi (Office_Code_T, Medi_Code_T, Medi_Ymd_T) VALUES (?, 'A100', '20240101')",
                 {u(office)}));
    // The order's code has a "+" after it and still counts for the drug A100. The usage is the
    // dose times the days, 2 × 3 = 6.
    exec(Sql("INSERT INTO chart_slip (ChartNo_T, Ymd_t, Kwa_I, IpWe_I, Row_I, Code_T, Dos_S, Day_S, Ps_I) "
             "VALUES ('C1', '20240305', 1, 1, 1, 'A100+', 2, 3, 0)"));
    // The range is turned round first. The run must end without asking anything, but the stock
    // list is loaded even so.
    w->Date_W_AutoCalc[0]->setDate(QDate(2024, 3, 6));
    w->Date_W_AutoCalc[1]->setDate(QDate(2024, 3, 5));
    w->Com_W_AutoCalc->click();
    EXPECT_TRUE(msgs->shown().isEmpty()) << "from after to does nothing";
    EXPECT_EQ(w->Sp_W_JeGoList.MaxRows(), 2) << "the list was loaded first";

    w->Date_W_AutoCalc[0]->setDate(QDate(2024, 3, 1));
    w->DateCombo_W_Cal->setDate(QDate(2024, 3, 3)); // inside the range: marked again after the run
    msgs->answer(Msg::No);
    w->Com_W_AutoCalc->click();
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown()[0].text, u("사용량을 정리합니다. 많은 시간이 소요될 수도 있습니다."));
    EXPECT_EQ(msgs->shown()[0].title, u("사용량 정리(재고정리)"));
    EXPECT_EQ(msgs->shown()[0].style, Msg::YesNo | Msg::Information | Msg::DefaultButton2);
    EXPECT_TRUE(w->Com_W_AutoCalc->isEnabled());
    DirectQuery q(programDb());
    ASSERT_EQ(q.Open(Sql("SELECT COUNT(*) FROM stock_list")), QueryResult::Rows);
    // Answering No must leave the ledger empty, and the button usable for the next attempt.
    EXPECT_EQ(q.Int(0), 0);

    msgs->clear();
    msgs->answer(Msg::Yes);
    w->Com_W_AutoCalc->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("사용량을 정리합니다. 많은 시간이 소요될 수도 있습니다.")});
    EXPECT_TRUE(w->Com_W_AutoCalc->isEnabled());
    EXPECT_EQ(w->ProgressBar1->value(), 100);
    ASSERT_EQ(w->Sp_W_JeGoList.MaxRows(), 2);
    // There was no stock before the run, so the 6 used give 0 - 6 = -6.
    EXPECT_EQ(w->Sp_W_JeGoList.text(1, 15), u("-6")) << "the list reloaded with the new stock";
    EXPECT_EQ(w->Sp_W_JeGoList.text(1, 16), QString());
    ASSERT_EQ(q.Open(Sql("SELECT Stock_Ymd_T, Stock_Sw_I, Medi_Nm_T, Out_TotDos_S FROM stock_list")), QueryResult::Rows);
    EXPECT_EQ(q.Text(0), u("20240305"));
    EXPECT_EQ(q.Int(1), 1);
    EXPECT_EQ(q.Text(2).trimmed(), u("아스피린"));
    EXPECT_EQ(q.Num(3), 6);
    q.MoveNext();
    EXPECT_TRUE(q.Eof()) << "one entry for the drug of two suppliers";
    // A posted range is marked day by day, not only where something was used: the 1st is marked
    // although the single order is from the 5th, and the 6th, just past the end, is not.
    for (const int day : {1, 5, 6}) {
        int col = 0, row = 0;
        ASSERT_TRUE(Class_W_SubFunction::Calender_Day_Cell(w->Sp_W_Cal, day, col, row));
        EXPECT_EQ(w->Sp_W_Cal.cell(row, col).back == WinColor_To_QColor(Class_W_Const::Color_BlackWhite), day <= 5)
            << "the calendar marked again, day " << day;
    }
    w->Date_W_AutoCalcList[0]->setDate(QDate(2024, 3, 1));
    w->Date_W_AutoCalcList[1]->setDate(QDate(2024, 3, 31));
    w->Com_W_JobList->click();
    // One line for each of the five posted days, 1 to 5 March.
    EXPECT_EQ(w->Sp_W_JobList.MaxRows(), 5);
    shot(w, "stock-posting.png");
}

TEST_P(StockWindow, CalendarMarksPostedDaysMovesByMonthAndSetsTheRange)
{
    delete w.data();
    DeskRegistry::remove(u("frm_W_Stock"));
    // The clock is set between deleting the old window and building the new one, since the
    // calendar takes its month from the current date when it is built.
    Clock::setFixed(QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
    int run = 0;
    // The 5th is posted twice, to show that the calendar marks it once while the job list keeps
    // both runs. The counter gives the runs different times, 09:00:01 to 09:00:04.
    for (const char *day : {"20240305", "20240305", "20240320", "20240401"})
        exec(Sql("INSERT INTO stock_jobday (Stock_Ymd_T, Job_Ymd_T, Job_Tme_T) VALUES (?, '20240402', ?)",
                 {u(day), QStringLiteral("09:00:0%1").arg(++run)}));
    registerWindows();
    w = qobject_cast<frm_W_Stock *>(DeskRegistry::instance(u("frm_W_Stock")));
    ASSERT_NE(w.data(), nullptr);
    w->show();
    w->SSTab1->setCurrentIndex(2);
    const QColor marked = WinColor_To_QColor(Class_W_Const::Color_BlackWhite);
    // Looks up the cell of a day in the month now shown. The answer changes with the month: the
    // 5th is marked in March and not in April.
    const auto isMarked = [this, &marked](int day) {
        int col = 0, row = 0;
        EXPECT_TRUE(Class_W_SubFunction::Calender_Day_Cell(w->Sp_W_Cal, day, col, row)) << day;
        return w->Sp_W_Cal.cell(row, col).back == marked;
    };
    EXPECT_EQ(w->Sp_W_Cal.text(1, 1), u("日"));
    EXPECT_TRUE(isMarked(5));
    EXPECT_TRUE(isMarked(20));
    EXPECT_FALSE(isMarked(1));
    EXPECT_FALSE(isMarked(31));

    // The 5th of the shown month by a real double click.
    int col = 0, row = 0;
    // The helper returns the sheet's 1-based column and row; the view's index needs both less one.
    ASSERT_TRUE(Class_W_SubFunction::Calender_Day_Cell(w->Sp_W_Cal, 5, col, row));
    QWidget *port = w->Sp_W_CalView->viewport();
    const QPoint at = w->Sp_W_CalView->visualRect(w->Sp_W_Cal.index(row - 1, col - 1)).center();
    // A single click goes first, as in a real double click, so the calendar's reaction to it is
    // covered too.
    QTest::mouseClick(port, Qt::LeftButton, {}, at);
    QTest::mouseDClick(port, Qt::LeftButton, {}, at);
    EXPECT_EQ(w->Date_W_AutoCalc[0]->date(), QDate(2024, 3, 5));
    EXPECT_EQ(w->Date_W_AutoCalc[1]->date(), QDate(2024, 3, 5));
    EXPECT_EQ(w->DateCombo_W_Cal->date(), QDate(2024, 3, 20)) << "the calendar's own date stays";
    // Row 1 holds the weekday names, so a double click there has no day to take over and the range
    // must stay on the 5th.
    w->Sp_W_Cal_DblClick(3, 1);
    EXPECT_EQ(w->Date_W_AutoCalc[0]->date(), QDate(2024, 3, 5)) << "the weekday headings do nothing";

    struct Move {
        QDate from;
        int button;
        QDate to;
    };
    // Button 0 goes to the month before and 2 to the month after, both to its first day; 1 goes to
    // today, the fixed 20 March. The cases cross the turn of the year in both directions, and
    // start from 31 May, as April has no 31st.
    for (const Move &m : {Move{QDate(2024, 1, 15), 0, QDate(2023, 12, 1)}, Move{QDate(2023, 12, 20), 2, QDate(2024, 1, 1)},
                          Move{QDate(2024, 5, 31), 0, QDate(2024, 4, 1)}, Move{QDate(2024, 4, 9), 1, QDate(2024, 3, 20)}}) {
        w->DateCombo_W_Cal->setDate(m.from);
        w->Command_W_Cal[m.button]->click();
        EXPECT_EQ(w->DateCombo_W_Cal->date(), m.to) << m.button;
        // The corner cell holds the date the calendar was drawn for, which shows that the grid was
        // redrawn and not only the date box changed.
        EXPECT_EQ(w->Sp_W_Cal.text(0, 0), m.to.toString(u("yyyyMMdd")));
    }
    // The last move ended on 20 March, so one step forward shows April, where only the 1st was
    // posted.
    w->Command_W_Cal[2]->click();
    EXPECT_TRUE(isMarked(1)) << "April's posted day";
    EXPECT_FALSE(isMarked(5));
    w->Command_W_Cal[1]->click();
    EXPECT_TRUE(isMarked(5)) << "drawn again with its marks";

    w->Date_W_AutoCalcList[0]->setDate(QDate(2024, 3, 1));
    w->Date_W_AutoCalcList[1]->setDate(QDate(2024, 4, 30));
    w->Com_W_JobList->click();
    QStringList days;
    for (int r = 1; r <= w->Sp_W_JobList.MaxRows(); ++r)
        days << w->Sp_W_JobList.text(r, 1);
    // The newest posted day comes first, and the 5th appears twice because it was run twice.
    EXPECT_EQ(days, (QStringList{u("20240401"), u("20240320"), u("20240305"), u("20240305")}));
    EXPECT_TRUE(msgs->shown().isEmpty());
}

} // namespace

ORV_DB_TEST_SUITE(StockWindow);
