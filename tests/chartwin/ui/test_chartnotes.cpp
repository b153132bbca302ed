/*
 * Checks the chart window's side panels against a real database: history note, exam cells, family
 * list, report templates and the pre-examination desk. A test seeds rows, opens a window in the
 * Doctor or Administration variant, loads chart 100 through the key handlers, and then drives
 * either the widgets or ChartNotesControls directly. Results are read back from three places: the
 * widgets, the window's screen() state and the tables. Options and seed rows go in before the step
 * that reads them, since loading a patient fills the panels from both. Message boxes are captured
 * in msgs, so a test can supply an answer or prove that none appeared.
 */
#include "chart/support/chartdb.h"
#include "chartwin/notes/notesdb.h"
#include "chartwin/ui/openedpatientfixture.h"
#include "support/modalbox.h"

#include "app/db/class_w_dimpublic.h"
#include "app/ui/spreadview.h"
#include "chartwin/ui/notes/chartnotes.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace orv::app;
using orv::chart::ChartVariant;
using orv::chartwin::ChartNotesControls;
using orv::chartwin::ChartWindow;
using orvtest::u;

namespace {

class ChartNotes : public orvtest::OpenedPatientWindowTest
{
protected:
    // The two variants load a patient in opposite order. Doctor takes the date from the screen
    // state and loads on Enter in the number box, whereas Administration needs Enter in the number
    // box and then again in the date box.
    void openPatient(ChartWindow &w, const QString &ymd = QStringLiteral("20050610"))
    {
        if (w.variant == ChartVariant::Doctor) {
            w.chartNumberFocused();
            w.screen().DateCombo_W_Slip = ymd;
            // Pushes the date into the widgets before the number is entered; the Enter below then
            // loads the chart of that day.
            w.showScreen();
            w.Mask_W_In[0]->setText(QStringLiteral("100"));
            w.Mask_W_In_KeyDown(0, 13);
            return;
        }
        w.chartNumberFocused();
        w.Mask_W_In[0]->setText(QStringLiteral("100"));
        w.Mask_W_In_KeyDown(0, 13);
        w.Mask_W_In[1]->setText(ymd);
        w.Mask_W_In_KeyDown(1, 13);
    }
    // Reads the whole table, not just chart 100, so comparing with a one-element list also proves
    // that no second row was written. A row comes back as its columns joined by "|", such as
    // "100|closing note".
    QStringList storedHistory() { return orvtest::rows(Sql("SELECT ChartNo_T, Value_T FROM history")); }
    // Types `text` into a cell of `view` as the grid's editor does.
    void typeInto(SpreadView *view, int row, int col, const QString &text)
    {
        // Rows and columns are counted from 1 in the grid and from 0 in the model.
        const QModelIndex i = view->model()->index(row - 1, col - 1);
        QAbstractItemDelegate *d = view->itemDelegate();
        QWidget *editor = d->createEditor(view->viewport(), QStyleOptionViewItem(), i);
        auto *line = qobject_cast<QLineEdit *>(editor);
        ASSERT_NE(line, nullptr);
        line->setText(text);
        // Committing through the delegate takes the same path as a user's edit, so the saving
        // attached to the cell runs; setting the screen model's text would bypass the editor.
        d->setModelData(editor, view->model(), i);
        delete editor;
    }
};

} // namespace

TEST_P(ChartNotes, DoctorsNoteLoadsWithItsHeadingAndSavesOnLeavingTheBox)
{
    exec(Sql("INSERT INTO history (ChartNo_T, Value_T) VALUES ('100', 'allergy: penicillin')"));
    // Must be on before the patient is loaded: the dated heading is added to the note during
    // loading, as the text expected below shows.
    Setup_Rec().User.Cho_HistoryDay_B = true;
    ChartWindow &w = open(ChartVariant::Doctor);
    openPatient(w);
    EXPECT_EQ(w.Text_W_History->toPlainText(), QStringLiteral("allergy: penicillin\n\n[2005-06-10]\n"));

    w.Text_W_History->setPlainText(w.Text_W_History->toPlainText() + QStringLiteral("cough\n\n"));
    ChartNotesControls::controlsOf(w)->historySave();
    // The doctor's save turns line breaks into CR LF and drops the trailing ones: "cough\n\n" is
    // stored as "cough".
    EXPECT_EQ(storedHistory(), QStringList{QStringLiteral("100|allergy: penicillin\r\n\r\n[2005-06-10]\r\ncough")});

    // Order entry appends a line to the note and saves it.
    w.screen().Text_W_History += QStringLiteral("BP 120/80");
    // The blank line before "BP 120/80" shows that the earlier save trimmed only the stored value.
    // The screen text still ended in two line breaks when the new line was appended.
    orv::chartwin::saveHistoryNote(w.screen());
    EXPECT_TRUE(storedHistory().value(0).endsWith(QStringLiteral("cough\r\n\r\nBP 120/80")));

    // After the clear no chart number is left to save under, so the text typed next must neither
    // add a row nor overwrite that of chart 100.
    w.Chart_Screen_Clear();
    w.Text_W_History->setPlainText(QStringLiteral("typed without a patient"));
    ChartNotesControls::controlsOf(w)->historySave();
    EXPECT_EQ(storedHistory().size(), 1);
    EXPECT_TRUE(storedHistory().value(0).endsWith(QStringLiteral("BP 120/80")));
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(QLatin1Char('|')).toStdString();
}

// Closing the window while the note box holds the focus: the note is saved
// once, on leaving the box, while the window's chart is still there.
TEST_P(ChartNotes, ClosingTheWindowWithTheNoteFocusedSavesTheNote)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    openPatient(w);
    w.activateWindow();
    w.Text_W_History->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(w.Text_W_History->hasFocus());
    w.Text_W_History->setPlainText(QStringLiteral("closing note"));
    // Destroys the window while the box still has the focus, which is what triggers the save. The
    // reference is dead from here on, so only the database and msgs are checked.
    delete &w;
    EXPECT_EQ(storedHistory(), QStringList{QStringLiteral("100|closing note")});
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(QLatin1Char('|')).toStdString();
}

// Esc in the doctor's note asks to close the chart; the question's box
// takes the focus, which is no leaving of the note: Cancel stores nothing.
TEST_P(ChartNotes, TheEscQuestionStoresNoNote)
{
    auto boxes = std::make_unique<orvtest::ModalBox>();
    // The raw pointer is taken before the move, because install() receives the ownership and
    // leaves boxes null. The box is in place before the window opens.
    msgs = boxes.get();
    Msg::install(std::move(boxes));
    ChartWindow &w = open(ChartVariant::Doctor);
    openPatient(w);
    const QStringList before = storedHistory();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Text_W_History->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(w.Text_W_History, QStringLiteral("typed"));
    // Queued before the key press, so that the answer is ready when the question comes up.
    msgs->answer(Msg::Cancel);

    QTest::keyClick(w.Text_W_History, Qt::Key_Escape);

    // The question need not be up when keyClick returns, hence the wait of up to five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !msgs->shown().isEmpty(); }, 5000));
    EXPECT_EQ(msgs->texts(), QStringList{u("챠트를 종료합니다.")});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(storedHistory(), before);
    // Deleted only after the history check, since destroying a window whose note has the focus
    // stores the note.
    delete &w;
}

TEST_P(ChartNotes, AdministrationSavesEveryChangeButNotTheClear)
{
    ChartWindow &w = open(ChartVariant::Administration);
    openPatient(w);
    EXPECT_TRUE(storedHistory().isEmpty()) << "no note: loading changes nothing";
    // Setting the text is enough here: this variant saves on the change itself, without
    // historySave(), and keeps the trailing line break that the doctor's save drops.
    w.Text_W_History->setPlainText(QStringLiteral("line\n"));
    EXPECT_EQ(storedHistory(), QStringList{QStringLiteral("100|line\r\n")}) << "line breaks kept";
    // Emptying the box is a change of text too, but it must not reach the table, or clearing the
    // screen would wipe the patient's note.
    w.Chart_Screen_Clear();
    EXPECT_EQ(w.Text_W_History->toPlainText(), QString());
    EXPECT_EQ(storedHistory(), QStringList{QStringLiteral("100|line\r\n")});
}

TEST_P(ChartNotes, EnterExpandsTheAbbreviationOfListZero)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    SpreadModel &list0 = w.screen().Sp_W_SelectList.at(0);
    // Makes sure columns 3 and 4 exist without narrowing a grid that is already wider.
    list0.setMaxCols(std::max(list0.MaxCols(), 7));
    list0.setMaxRows(1);
    // Column 3 holds the abbreviation and column 4 its expansion. The note has "htn" in lower
    // case, so the match has to ignore case.
    list0.setText(1, 3, QStringLiteral("HTN"));
    list0.setText(1, 4, QStringLiteral("hypertension"));
    w.Text_W_History->setPlainText(QStringLiteral("htn"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key straight to the box and returns once it is handled, so neither
    // focus nor an active window is needed.
    QApplication::sendEvent(w.Text_W_History, &enter);
    EXPECT_TRUE(w.Text_W_History->toPlainText().startsWith(QStringLiteral("hypertension\n")))
        << w.Text_W_History->toPlainText().toStdString();
}

TEST_P(ChartNotes, ExamCellsSaveAndTheRightClickOpensTheGrowthChart)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::ChartRecordingDesk *defLab = desk(u("frm_W_DefLab"));
    ChartNotesControls *c = ChartNotesControls::controlsOf(w);
    c->defLabRightClick();
    EXPECT_EQ(defLab->opened, 0) << "nothing without an open patient";
    EXPECT_EQ(Public_Dim().Program_I, 0);

    openPatient(w);
    SpreadView *grid = w.grids.value(QStringLiteral("Sp_M_DefLab"));
    ASSERT_NE(grid, nullptr);
    // The last row is the one that takes the day's values, and column 3 is the exam cell edited
    // here.
    const int today = w.screen().Sp_M_DefLab.MaxRows();
    typeInto(grid, today, 3, QStringLiteral("170"));
    EXPECT_EQ(orvtest::rows(Sql("SELECT value_t FROM deflab WHERE chartno_t = '100'")), QStringList{QStringLiteral("170")});
    typeInto(grid, today, 3, QString());
    EXPECT_TRUE(orvtest::rows(Sql("SELECT value_t FROM deflab WHERE chartno_t = '100'")).isEmpty())
        << "an emptied cell removes its row";

    c->defLabRightClick();
    EXPECT_EQ(defLab->opened, 1);
    // Program_I is 99 only while the desk is being opened: the desk records what it saw, and the
    // shared value is back at 0 afterwards.
    EXPECT_EQ(defLab->seen.Program_I, 99);
    EXPECT_EQ(defLab->seen.ChartNo_T, QStringLiteral("100"));
    EXPECT_EQ(Public_Dim().Program_I, 0);
    EXPECT_EQ(w.Tab_M_History->tabText(2), QStringLiteral("EYE"));
    EXPECT_EQ(w.Tab_M_History->tabText(3), QStringLiteral("FMY"));
}

TEST_P(ChartNotes, SplitterHidesTheExamTabsAtSeventyFiveTwips)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    w.resize(1024, 768);
    QList<int> sizes = w.SSSplitter1->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // Dragged below the tab set's smallest height, the splitter collapses it.
    sizes[0] = 0;
    sizes[1] = total;
    w.SSSplitter1->setSizes(sizes);
    // Called by hand because QSplitter::setSizes does not emit splitterMoved; only a drag of the
    // handle does.
    ChartNotesControls::controlsOf(w)->splitterMoved();
    // Restricting the search to direct children finds the tab widget's own page stack and not one
    // nested inside a page.
    auto *pages = w.Tab_M_History->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // isVisibleTo asks whether the bar itself was hidden relative to the tab widget, so the result
    // does not depend on the window being on the screen.
    EXPECT_FALSE(w.Tab_M_History->tabBar()->isVisibleTo(w.Tab_M_History));
    EXPECT_FALSE(pages->isVisibleTo(w.Tab_M_History));
    sizes[0] = 150;
    sizes[1] = total - 150;
    w.SSSplitter1->setSizes(sizes);
    ChartNotesControls::controlsOf(w)->splitterMoved();
    EXPECT_TRUE(w.Tab_M_History->tabBar()->isVisibleTo(w.Tab_M_History));
    EXPECT_TRUE(pages->isVisibleTo(w.Tab_M_History));
}

TEST_P(ChartNotes, FamilyOptionListsRelativesAndDoubleClickOpensOne)
{
    // The relative is given family_i 3. Choosing the family option then lists chart 101 in row 1
    // and the open chart 100 in row 2.
    exec(Sql("INSERT INTO person (chartno_t, nm_t, telhome_t, family_i, kwa_i) VALUES ('101', ?, '02-123', 3, 1)",
             {u("홍아들")}));
    ChartWindow &w = open(ChartVariant::Doctor);
    openPatient(w);
    w.Option_W_In[1]->click();
    ASSERT_EQ(w.screen().Sp_W_Family.MaxRows(), 2);
    EXPECT_EQ(w.screen().Sp_W_Family.text(1, 2), QStringLiteral("101"));
    EXPECT_EQ(w.screen().Sp_W_Family.text(2, 2), QStringLiteral("100"));

    ChartNotesControls::controlsOf(w)->familyOpen(2);
    EXPECT_EQ(w.Mask_W_In[0]->text(), QStringLiteral("100")) << "his own line does nothing";
    // Opening a relative clears the old patient first, which is why the list is empty at the end
    // although 101 has relatives of its own.
    ChartNotesControls::controlsOf(w)->familyOpen(1);
    EXPECT_EQ(w.Mask_W_In[0]->text(), QStringLiteral("101"));
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("홍아들"));
    EXPECT_EQ(w.screen().Sp_W_Family.MaxRows(), 0) << "the clear emptied the list";
}

TEST_P(ChartNotes, TemplatesPreviewAndGoIntoTheMemo)
{
    ASSERT_TRUE(Schema::ensure(AdoEngine(), {orvtest::reportMemoTable()}));
    // Inserted before the window opens, because the template list is filled then and the preview
    // shows the first finding without a click.
    exec(Sql("INSERT INTO xray_reportmemo (code_t, nm_t, finding_t) VALUES ('A', 'knee', 'no fracture')"));
    ChartWindow &w = open(ChartVariant::Doctor);
    auto *preview = w.findChild<QPlainTextEdit *>(QStringLiteral("Text_W_ReportMemo"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->toPlainText(), QStringLiteral("no fracture"));
    SpreadView *templates = w.grids.value(QStringLiteral("Sp_W_ReportHead"));
    ASSERT_NE(templates, nullptr);
    emit templates->doubleClicked(templates->model()->index(0, 0));
    EXPECT_EQ(w.Text_W_Memo->toPlainText(), QStringLiteral("no fracture"));
    // The first template goes into an empty memo as it is; a second one is joined to the existing
    // text by a line break.
    emit templates->doubleClicked(templates->model()->index(0, 0));
    EXPECT_EQ(w.screen().Text_W_Memo, QStringLiteral("no fracture\nno fracture"));
}

TEST_P(ChartNotes, NewChartWithNotesOpensThePreExaminationWindow)
{
    // The note belongs to June 11, a day without a visit. Loading June 10 therefore opens no desk,
    // while loading June 11 starts a new chart and opens it once.
    exec(Sql("INSERT INTO yejin (chartno_t, ymd_t, row_i, yejin_t) VALUES ('100', '20050611', 1, 'fever')"));
    orvtest::ChartRecordingDesk *yejin = desk(u("frm_W_Yejin"));
    ChartWindow &w = open(ChartVariant::Doctor);
    openPatient(w);
    EXPECT_EQ(yejin->opened, 0) << "the chart of the day exists";
    openPatient(w, QStringLiteral("20050611"));
    EXPECT_EQ(yejin->opened, 1);
    EXPECT_EQ(yejin->seen.Program_I, Class_W_Const::Program_Chart_I);
    EXPECT_EQ(yejin->seen.ChartNo_T, QStringLiteral("100"));
}

ORV_DB_TEST_SUITE(ChartNotes);
