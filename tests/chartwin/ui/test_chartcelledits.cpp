// A code typed into a diagnosis or order cell of a chart window and still in
// the cell's editor (no Enter) when the user saves (Ins, F9, the save-only
// commands) or gives an order paper's command: the edit ends first, as
// Enter would end it with its look-up, so the save stores the line with its
// item; an unknown code refuses with one box naming the row and nothing is
// written.
#include "chart/support/chartdb.h"
#include "chartwin/ui/chartwindowfixture.h"
#include "chartwin/ui/openedpatientfixture.h"
#include "support/modalbox.h"

#include "app/grid/spreadmodel.h"
#include "app/text/numbertext.h"
#include "app/ui/spreadview.h"
#include "chart/grids/xraypaperline.h"
#include "payments/paymentsschema.h"
#include "payments/rows/bankstore.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QMenu>

#include <functional>
#include <memory>

using namespace orv::app;
using orv::chart::ChartVariant;
using orv::chartwin::ChartWindow;
using orvtest::u;

namespace {

constexpr auto kSavedLines = "SELECT code_t, nm_t FROM chart_slip WHERE chartno_t = '100' AND ymd_t = '20050610' "
                              "ORDER BY row_i";

// How the user saves or commands while the editor is open.
enum class Act { Ins, F9, SaveOnlyMenu, SaveOnlyRibbon, LabOrderAndTransfer, ClickAwayThenIns };

class CellEdits : public orvtest::OpenedPatientWindowTest
{
protected:
    void SetUp() override
    {
        OpenedPatientWindowTest::SetUp();
        if (IsSkipped())
            return;
        exec(Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, bunbohum_i, bunhakjang_i, bunilban_i, priceje_s) "
                 "VALUES ('20000101', 'AMX', 'YAMX', ?, 12, 0, 0, 120)",
                 {u("아목시실린")}));
        exec(Sql("INSERT INTO dis (code_t, nmk_t, mansung_i) VALUES ('K29.7', ?, 0)", {u("상세불명의 위염")}));
        Setup_Rec().User.Dis_KorName_B = true;
        Setup_Rec().User.Cho_KorMedi_B = true;
        Setup_Rec().User.User_DrName_T = u("김의사");
        cashDesk = orvtest::RecordingCashDesk::install();
        // The payments subsystem's rows, for the payment row that Ins writes.
        orv::chart::installPaymentRows(std::make_unique<orv::payments::BankStore>());
    }
    QList<QList<Schema::Table>> initialTables() const override
    {
        return OpenedPatientWindowTest::initialTables() << orv::payments::tables();
    }

    // Patient 100 open in the window, the visit a day visit (the doctor's
    // chart's night check would end Ins before the save).
    ChartWindow &openPatient(ChartVariant v)
    {
        ChartWindow &w = open(v);
        if (v == ChartVariant::Doctor) {
            enterChartNumber(w);
            w.Combo_W_Slip[1]->setCurrentIndex(1);
        } else {
            w.chartNumberFocused();
            w.Mask_W_In[0]->setText(QStringLiteral("100"));
            w.Mask_W_In_KeyDown(0, 13);
            w.Mask_W_In[1]->setText(QStringLiteral("20050610"));
            w.Mask_W_In_KeyDown(1, 13);
        }
        EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));
        msgs->clear();
        return w;
    }

    // Double-clicks the cell of `row` (the code cell unless `col` is given)
    // of the grid and types `text` into the editor that opens, without Enter.
    static void typeWithoutEnter(ChartWindow &w, const char *grid, int row, const QString &text, int col = 1)
    {
        SpreadView *view = w.grids.value(QLatin1String(grid));
        ASSERT_TRUE(view);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        const QModelIndex at = view->model()->index(row - 1, col - 1);
        view->scrollTo(at);
        // The grid taking the focus redraws it: the click gives it the focus first.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
        ASSERT_TRUE(view->editing()) << "the double click opened the cell's editor";
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, text);
        ASSERT_EQ(editor->text(), text);
    }

    static void act(ChartWindow &w, Act how)
    {
        switch (how) {
        case Act::Ins:
        case Act::F9:
            QTest::keyClick(QApplication::focusWidget(), how == Act::Ins ? Qt::Key_Insert : Qt::Key_F9);
            break;
        case Act::SaveOnlyMenu:
            w.menuClicked(u("Menu_W_InsertOnly_L"));
            break;
        case Act::ClickAwayThenIns:
            // The click into the history box ends the edit without Enter.
            QTest::mouseClick(w.Text_W_History->viewport(), Qt::LeftButton);
            EXPECT_FALSE(w.grids.value(u("Sp_W_Slip"))->editing());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
            break;
        case Act::SaveOnlyRibbon:
        case Act::LabOrderAndTransfer:
            // Element 21: the administration chart's "저 장 만", the doctor's chart's lab "지시+슬립".
            w.Ribbon_W_Command[21]->click();
            break;
        }
        QApplication::processEvents();
    }

    orvtest::RecordingCashDesk *cashDesk = nullptr;
};

// A save with a code in an open editor: the window, the grid and the row
// typed into (0: the first free one), the code, how the user saves and the
// stored line or diagnosis ("code|name"; the master writes a disease code
// with its point).
struct SavedCase {
    const char *name;
    ChartVariant window;
    const char *grid;
    int row;
    const char *code;
    Act act;
    const char *stored;
};

const SavedCase kSaved[] = {
    {"ins_order_code", ChartVariant::Doctor, "Sp_W_Slip", 0, "AMX", Act::Ins, "AMX|아목시실린"},
    {"ins_diagnosis", ChartVariant::Doctor, "Sp_W_Dis", 0, "K297", Act::Ins, "K29.7|상세불명의 위염"},
    {"f9_order_code", ChartVariant::Doctor, "Sp_W_Slip", 0, "AMX", Act::F9, "AMX|아목시실린"},
    {"f9_diagnosis", ChartVariant::Doctor, "Sp_W_Dis", 0, "K297", Act::F9, "K29.7|상세불명의 위염"},
    {"save_only_menu", ChartVariant::Doctor, "Sp_W_Slip", 0, "AMX", Act::SaveOnlyMenu, "AMX|아목시실린"},
    // Row 3 holds drug A100: the code typed over it takes its own item.
    {"code_typed_over_a_line", ChartVariant::Doctor, "Sp_W_Slip", 3, "AMX", Act::Ins, "AMX|아목시실린"},
    {"code_typed_over_a_line_left_by_a_click", ChartVariant::Doctor, "Sp_W_Slip", 3, "AMX", Act::ClickAwayThenIns,
     "AMX|아목시실린"},
    {"administration_ins", ChartVariant::Administration, "Sp_W_Slip", 0, "AMX", Act::Ins, "AMX|아목시실린"},
    {"administration_save_only", ChartVariant::Administration, "Sp_W_Dis", 0, "K297", Act::SaveOnlyRibbon,
     "K29.7|상세불명의 위염"},
};

} // namespace

TEST_P(CellEdits, TheSaveStoresTheCodeStillInItsEditorWithItsItem)
{
    for (const SavedCase &c : kSaved) {
        SCOPED_TRACE(c.name);
        const bool orders = QLatin1String(c.grid) == QLatin1String("Sp_W_Slip");
        const char *query = orders ? kSavedLines : kStoredDiagnoses;
        exec(Sql(orders ? "DELETE FROM chart_slip WHERE code_t = 'AMX'" : "DELETE FROM chart_dis WHERE code_t = 'K29.7'"));
        const int deskBefore = int(cashDesk->held.size());
        ChartWindow &w = openPatient(c.window);
        const SpreadModel &grid = orders ? w.screen().Sp_W_Slip : w.screen().Sp_W_Dis;
        const int row = c.row > 0 ? c.row : freeRow(grid, orders ? 2 : 1);

        typeWithoutEnter(w, c.grid, row, u(c.code));
        act(w, c.act);

        EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();
        EXPECT_EQ(cashDesk->held.size(), deskBefore + 1) << "the save reached the cash desk";
        EXPECT_TRUE(stored(query).contains(u(c.stored))) << stored(query).join(u' ').toStdString();
        EXPECT_EQ(grid.text(row, 1) + u'|' + grid.text(row, 2).trimmed(), u(c.stored)) << "the row on the screen";
        delete DeskRegistry::instance(orv::chart::traits(c.window).windowName);
    }
}

// An unknown code in the open editor: one box naming the grid's row and the
// code, no cash desk, nothing written; the code stays in its row.
TEST_P(CellEdits, AnUnknownCodeInItsEditorRefusesTheSaveNamingItsRow)
{
    const struct {
        const char *name;
        const char *grid;
        const char *gridName;
        Act act;
    } cases[] = {{"order_ins", "Sp_W_Slip", "처방", Act::Ins}, {"diagnosis_f9", "Sp_W_Dis", "병명", Act::F9}};
    ChartWindow &w = openPatient(ChartVariant::Doctor);
    const QStringList linesBefore = stored(kSavedLines);
    const QStringList diagnosesBefore = stored(kStoredDiagnoses);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const bool orders = QLatin1String(c.grid) == QLatin1String("Sp_W_Slip");
        SpreadModel &grid = orders ? w.screen().Sp_W_Slip : w.screen().Sp_W_Dis;
        const int row = freeRow(grid, orders ? 2 : 1);
        msgs->clear();

        typeWithoutEnter(w, c.grid, row, QStringLiteral("ZZZ9"));
        act(w, c.act);

        ASSERT_EQ(msgs->texts().size(), 1) << msgs->texts().join(u'|').toStdString();
        EXPECT_EQ(msgs->texts().at(0), u(c.gridName) + u(" %1번째 줄(코드 'ZZZ9')을 입력하지 못하였습니다. 코드를 "
                                                          "확인하십시오.\r\n\r\n챠트를 저장하지 못하였습니다.")
                                                           .arg(row));
        EXPECT_EQ(cashDesk->held.size(), 0);
        EXPECT_EQ(grid.text(row, 1), QStringLiteral("ZZZ9")) << "the code stays in its row";
        EXPECT_EQ(stored(kSavedLines), linesBefore) << "nothing written";
        EXPECT_EQ(stored(kStoredDiagnoses), diagnosesBefore);
        // The row emptied for the next case.
        grid.setText(row, 1, QString());
    }
}

// The Ctrl key of the doctor's chart opens the basic or the left-right
// measurements desk (the user's setting) over a cell edit still open: the
// edit ends first, as for the menu's desks, so the desk comes over the row
// with its item; an edit that cannot end opens no desk and tells why once:
// an unknown code stays in its row as typed, a count the x-ray paper
// refuses stays in its editor.
TEST_P(CellEdits, TheCtrlKeysDeskOpensOnceTheEditHasEnded)
{
    enum class Kept { DeskOpened, InTheRow, InTheEditor };
    struct CtrlCase {
        const char *name;
        short setting; // OldSlip_CtrlDefEye_I
        const char *desk;
        const char *grid;
        int col;
        const char *typed;
        Kept kept;
        const char *shown; // "code|name" of the row as the desk opens
    };
    const CtrlCase cases[] = {
        {"basic_desk_over_a_diagnosis_code", 1, "frm_W_DefLab", "Sp_W_Dis", 1, "K297", Kept::DeskOpened,
         "K29.7|상세불명의 위염"},
        {"left_right_desk_over_an_order_code", 2, "frm_W_EyeLab", "Sp_W_Slip", 1, "AMX", Kept::DeskOpened,
         "AMX|아목시실린"},
        {"unknown_order_code", 1, "frm_W_DefLab", "Sp_W_Slip", 1, "ZZZ9", Kept::InTheRow, ""},
        {"refused_xray_count", 2, "frm_W_EyeLab", "Sp_W_XrayOrderPaper", 6, "abc", Kept::InTheEditor, ""},
    };
    for (const CtrlCase &c : cases) {
        SCOPED_TRACE(c.name);
        Setup_Rec().User.OldSlip_CtrlDefEye_I = c.setting;
        ChartWindow &w = openPatient(ChartVariant::Doctor);
        SpreadView *view = w.grids.value(QLatin1String(c.grid));
        SpreadModel &grid = *view->grid();
        const bool xray = c.col != 1;
        if (xray) {
            w.SSTab_W_Chart[1]->setCurrentWidget(w.findChild<QWidget *>(QStringLiteral("Page_Xray")));
            grid.setMaxRows(1);
        }
        const int row = xray ? 1 : freeRow(grid, view == w.grids.value(u("Sp_W_Slip")) ? 2 : 1);
        QStringList seen; // the row, and whether an edit was open, as the desk showed
        orvtest::ChartRecordingDesk *desk = this->desk(u(c.desk), [&] {
            seen << grid.text(row, 1) + u'|' + grid.text(row, 2).trimmed()
                 << (view->editing() ? u("editing") : u("ended"));
        });
        typeWithoutEnter(w, c.grid, row, u(c.typed), c.col);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Control);

        switch (c.kept) {
        case Kept::DeskOpened:
            EXPECT_EQ(desk->opened, 1);
            EXPECT_EQ(seen, QStringList({u(c.shown), u("ended")}));
            EXPECT_EQ(desk->seen.ChartNo_T, QStringLiteral("100"));
            EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();
            break;
        case Kept::InTheRow:
            EXPECT_EQ(desk->opened, 0);
            EXPECT_EQ(msgs->texts(), QStringList{u("처방 %1번째 줄(코드 'ZZZ9')을 입력하지 못하였습니다. 코드를 "
                                                   "확인하십시오.").arg(row)});
            EXPECT_EQ(grid.text(row, 1), u(c.typed));
            break;
        case Kept::InTheEditor:
            ASSERT_TRUE(orvtest::boxesShown(*msgs));
            EXPECT_EQ(desk->opened, 0);
            EXPECT_EQ(msgs->texts(),
                      QStringList{readTypedNumber(u(c.typed), *orv::chart::xrayPaperField(c.col)).verdict().text});
            EXPECT_TRUE(view->editing());
            EXPECT_EQ(view->openEdit().text, u(c.typed));
            EXPECT_TRUE(grid.text(row, c.col).isEmpty()) << "the cell keeps what it held";
            break;
        }
        delete &w;
    }
}

namespace {

void labCatalogue(const std::function<void(const Sql &)> &exec)
{
    const QStringList cols{QStringLiteral("g_t"), QStringLiteral("n_t"), QStringLiteral("code_t"),
                           QStringLiteral("nm_t"), QStringLiteral("row_i")};
    exec(Sql::insert(QStringLiteral("lab_setup"), cols, {QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("C1"), QStringLiteral("WBC"), 1}));
    exec(Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, bunbohum_i, bunilban_i, priceje_s) "
             "VALUES ('20000101', 'C1', 'YC1', 'WBC', 12, 3, 100)"));
}

} // namespace

// The lab paper's "지시+슬립" while a code is still in an order cell's editor:
// the code is looked up into its row first and the paper's line goes after
// it; an unknown code stops the command with one box naming the row.
TEST_P(CellEdits, AnOrderPaperCommandEndsTheEditFirst)
{
    labCatalogue([this](const Sql &q) { exec(q); });
    ChartWindow &w = openPatient(ChartVariant::Doctor);
    orv::chart::ChartScreen &s = w.screen();
    w.SSTab_W_Chart[1]->setCurrentWidget(w.findChild<QWidget *>(QStringLiteral("Page_Lab")));
    SpreadView *catalogue = w.grids.value(QStringLiteral("Sp_W_LabSetup"));
    emit catalogue->clicked(catalogue->model()->index(0, 3));
    const int row = freeRow(s.Sp_W_Slip, 2);

    typeWithoutEnter(w, "Sp_W_Slip", row, QStringLiteral("ZZZ9"));
    act(w, Act::LabOrderAndTransfer);
    ASSERT_EQ(msgs->texts().size(), 1) << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(msgs->texts().at(0), u("처방 %1번째 줄(코드 'ZZZ9')을 입력하지 못하였습니다. 코드를 확인하십시오.").arg(row));
    EXPECT_EQ(msgs->titles(), QStringList{u("주의!")});
    EXPECT_EQ(s.Sp_W_LabOrderPaper.MaxRows(), 0) << "the command did not run";
    EXPECT_EQ(s.Sp_W_Slip.text(row, 1), QStringLiteral("ZZZ9"));

    msgs->clear();
    s.Sp_W_Slip.setText(row, 1, QString());
    typeWithoutEnter(w, "Sp_W_Slip", row, QStringLiteral("AMX"));
    act(w, Act::LabOrderAndTransfer);
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(s.Sp_W_Slip.text(row, 1) + u'|' + s.Sp_W_Slip.text(row, 2), u("AMX|아목시실린"));
    EXPECT_EQ(s.Sp_W_Slip.text(row + 1, 1) + u'|' + s.Sp_W_Slip.text(row + 1, 5), u("C1|L김의사"))
        << "the paper's line after the typed one";
    EXPECT_EQ(s.Sp_W_LabOrderPaper.MaxRows(), 1);
}

// "?" typed into a code cell and entered opens the grid's search desk once
// the edit has ended (no editor open behind the desk, which takes the
// focus); the code chosen there fills the row.
TEST_P(CellEdits, ASearchEnteredInACodeCellOpensItsDeskOnceTheEditHasEnded)
{
    const struct {
        const char *name;
        const char *grid;
        const char *desk;
        const char *chosen;
        const char *row; // "code|name" of the row afterwards
    } cases[] = {
        {"order", "Sp_W_Slip", "frm_W_Search_Medi", "AMX", "AMX|아목시실린"},
        {"diagnosis", "Sp_W_Dis", "frm_W_Data_Dis", "K29.7", "K29.7|상세불명의 위염"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ChartWindow &w = openPatient(ChartVariant::Doctor);
        SpreadView *view = w.grids.value(u(c.grid));
        SpreadModel &grid = *view->grid();
        const int row = freeRow(grid, view == w.grids.value(u("Sp_W_Slip")) ? 2 : 1);
        QStringList seen; // whether an edit was open as the desk showed
        orvtest::ChartRecordingDesk *desk = this->desk(u(c.desk), [&] {
            seen << (view->editing() ? u("editing") : u("ended"));
            Public_Dim().Code_T = u(c.chosen);
        });

        orvtest::typeIntoCell(view, row, 1, u("?"));

        EXPECT_EQ(desk->opened, 1);
        EXPECT_EQ(seen, QStringList{u("ended")});
        EXPECT_TRUE(desk->wasModal);
        EXPECT_EQ(grid.text(row, 1) + u'|' + grid.text(row, 2).trimmed(), u(c.row));
        EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();
        delete &w;
    }
}

namespace {

// "한라인 삭제" of a grid's right-click tools, and the grid's first line.
struct LineDeleteCase {
    const char *name;
    const char *grid;
    int firstRow;
    const char *code;
    const char *action;
};

const LineDeleteCase kLineDeletes[] = {
    {"order_grid", "Sp_W_Slip", 2, "AMX", "Menu_W_Slip_Tools_L_5"},
    {"diagnosis_grid", "Sp_W_Dis", 1, "K297", "Menu_W_Dis_LineDel"},
};

// Chooses entry `action` of the popup menu that opens next, as the user
// does (the entry made active, Enter), once it is up; `whileUp` runs first.
void chooseInNextMenu(const char *action, std::function<void()> whileUp)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action, whileUp = std::move(whileUp)] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll->stop();
        poll->deleteLater();
        whileUp();
        menu->setActiveAction(menu->findChild<QAction *>(QLatin1String(action)));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll->start(5);
}

} // namespace

// A code typed into the grid's first free line and entered: the entry moves
// the cursor on (the line's next cell, or the next line), and the screen
// shows it there. A right click on
// the first line opens the line tools with that line current on the screen,
// and "한라인 삭제" deletes it: the lines below move up.
TEST_P(CellEdits, ALineDeleteActsOnTheLineRightClickedAfterTheEntryMovedTheCursor)
{
    for (const LineDeleteCase &c : kLineDeletes) {
        SCOPED_TRACE(c.name);
        ChartWindow &w = openPatient(ChartVariant::Doctor);
        SpreadView *view = w.grids.value(QLatin1String(c.grid));
        ASSERT_TRUE(view);
        SpreadModel &grid = *view->grid();
        const int typed = freeRow(grid, c.firstRow);
        orvtest::typeIntoCell(view, typed, 1, QLatin1String(c.code));
        ASSERT_NE(QPoint(grid.activeCol(), grid.activeRow()), QPoint(1, typed)) << "the entry moved the cursor on";
        EXPECT_EQ(view->currentIndex(), grid.index(grid.activeRow() - 1, grid.activeCol() - 1))
            << "the screen shows the entry's cell current";
        QStringList codes;
        for (int r = c.firstRow; r <= typed; ++r)
            codes << grid.text(r, 1);

        int currentWhileUp = 0;
        chooseInNextMenu(c.action, [&] { currentWhileUp = view->currentIndex().row() + 1; });
        // A right click: the button, then the context menu it asks for.
        const QPoint at = view->visualRect(grid.index(c.firstRow - 1, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &menu);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !QApplication::activePopupWidget(); }));

        EXPECT_EQ(currentWhileUp, c.firstRow) << "the tools act on the line the screen shows current";
        QStringList left;
        for (int r = c.firstRow; r < typed; ++r)
            left << grid.text(r, 1);
        EXPECT_EQ(left, codes.mid(1)) << "the first line went, the lines below moved up";
        delete DeskRegistry::instance(orv::chart::traits(ChartVariant::Doctor).windowName);
    }
}

// The doctor types a line and saves with Ins (the cash desk closing at
// once, as Esc closes it), then gives the order grid the focus with the
// keyboard and types the next code: it lands on the line after the last
// one, whatever cell Ins was pressed on, and leaves no blank line.
TEST_P(CellEdits, AfterAnInsSaveTheNextCodeGoesOnTheFirstFreeLine)
{
    const struct {
        const char *name;
        int enters; // Enter pressed after the code: dose, days, usage go on to the next line
    } cases[] = {{"ins_on_the_dose_of_the_line_typed", 0}, {"ins_on_the_first_free_line", 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(Sql("DELETE FROM chart_slip"));
        exec(Sql("DELETE FROM chart_head"));
        const int deskBefore = int(cashDesk->held.size());
        ChartWindow &w = openPatient(ChartVariant::Doctor);
        SpreadView *view = w.grids.value(u("Sp_W_Slip"));
        const SpreadModel &slip = w.screen().Sp_W_Slip;
        ASSERT_EQ(freeRow(slip, 2), 2);
        orvtest::typeIntoCell(view, 2, 1, QStringLiteral("AMX"));
        for (int i = 0; i < c.enters; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(slip.text(2, 1), QStringLiteral("AMX"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
        QApplication::processEvents();
        EXPECT_EQ(cashDesk->held.size(), deskBefore + 1);
        EXPECT_EQ(stored(kSavedLines), QStringList{u("AMX|아목시실린")});
        EXPECT_EQ(view->currentIndex(), slip.index(2, 0)) << "the first free line, its code";
        view->setFocus(Qt::TabFocusReason);
        orvtest::typeAtFocus(QStringLiteral("A100"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(slip.text(3, 1), QStringLiteral("A100")) << "no blank line";
        msgs->clear();
        delete DeskRegistry::instance(orv::chart::traits(ChartVariant::Doctor).windowName);
    }
}

ORV_DB_TEST_SUITE(CellEdits);
