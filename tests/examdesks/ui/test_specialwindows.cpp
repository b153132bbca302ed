/*
 * Tests the windows for basic measurements, eye examinations and the obstetric record by typing
 * into their grids and reading the tables back. SetUp fills the shared patient and settings
 * records that the windows take their title, items and options from, so a test that needs another
 * value sets it before open() or before the key that depends on it. Rows are seeded by SQL ahead
 * of the window, except where a test plays a second workstation. The windows are expected to
 * delete themselves on closing, so a QPointer that has turned null is the sign that one has
 * closed. Questions are answered by a script, which also records the boxes shown.
 */
#include "support/celltyping.h"
#include "support/dbtest.h"
#include "support/modalbox.h"
#include "examdesks/ui/deskshots.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/base/publicstate.h"
#include "app/db/class_adoengine.h"
#include "app/db/storedstamp.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "billing/desk/cashdeskhooks.h"
#include "examdesks/examdesksschema.h"
#include "examdesks/special/measurecharts.h"
#include "examdesks/ui/examdeskswindows.h"
#include "examdesks/ui/frm_w_deflab.h"
#include "examdesks/ui/frm_w_eyelab.h"
#include "examdesks/ui/frm_w_oblab.h"

#include <QAbstractButton>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

namespace {

// Returns the rows as text with the columns joined by "|". Values are trimmed, so a stored blank
// shows as nothing: the left-eye cell reads "L|1|". A failed query gives the same empty list as a
// query without rows.
QStringList tableRows(const Sql &q)
{
    // The result set belongs to the shared engine, so it is read to the end and closed before the
    // list is returned.
    Class_AdoEngine &e = AdoEngine();
    QStringList out;
    if (e.Open_Rs_I(q) == QueryResult::Rows)
        for (; !e.Rs.Eof(); e.Rs.MoveNext()) {
            QStringList cols;
            for (int i = 0; i < e.Rs.FieldCount(); ++i)
                cols << e.Rs.Fields(i).toString().trimmed();
            out << cols.join(QLatin1Char('|'));
        }
    e.Close_Rs();
    return out;
}

class SpecialWindow : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return {orv::examdesks::tables()}; }
    void SetUp() override
    {
        DbTest::SetUp();
        msgs = &orvtest::installAnswers();
        PublicDimRecord &pd = Public_Dim();
        pd.ChartNo_T = QStringLiteral("C9");
        pd.Nm_T = u("김아기");
        // The first six digits are the birth date, 2025-01-15, from which the growth tab counts
        // ages.
        pd.JuMin_T = QStringLiteral("250115-3000000");
        pd.Ymd_T = Clock::todayYmd();
        pd.Age_T = QStringLiteral("1");
        // The growth test sets 99 here to have the window open on its other tab.
        pd.Program_I = 0;
        SetupRecord &rec = Setup_Rec();
        // Picks department slot 1, the one whose item names and hospital name are filled in below.
        rec.User.UserKwaTabIndex = 1;
        rec.User.OldSlip_CtrlDefEye_I = 0;
        Class_W_Setup_Public_Hang &hang = rec.Kwa(1).Hang;
        const char *items[] = {"체중", "키", "두위", "흉위", "체온"};
        // All 20 slots are written, the blank ones too, because the settings record is shared and
        // could still hold names from another test. Item 1 stands in column 3 of the basic grid
        // and in column 4 of the eye grid.
        for (short i = 1; i <= 20; ++i) {
            hang.setDefLab(i, i <= 5 ? u(items[i - 1]) : QString());
            hang.setEyeLab(i, i <= 6 ? QStringList({"SPH", "CYL", "AX", "PRISM", "ADD", "P.D"}).at(i - 1) : QString());
        }
        rec.Kwa(1).Jin.NameDeflab_T = QString();
        rec.Kwa(1).Hos.NameHospital_T = u("오르브의원");
        rec.User.Printer_Eye_I = 0;
    }
    void TearDown() override
    {
        // Removes dialogs that a test left open, before the base class takes down the database
        // they work on.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w))
                delete w;
        // The eye test installs a print hook that writes into its own temporary folder, which must
        // not reach the next test.
        orv::billing::resetCashDeskHooks();
        DbTest::TearDown();
    }
    // The window is created without a parent and handed back bare. Hold it in a QPointer if it may
    // close during the test, since closing can delete it.
    template <typename W>
    W *open()
    {
        auto *w = new W;
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    // Stores one value of patient C9 directly, past the window: no is the set's number within the
    // date, col the item's number and kind the etclabno_i. A window already open does not learn of
    // it.
    void set(const char *ymd, int no, int col, const char *value, int kind = 0)
    {
        exec(Sql("INSERT INTO deflab (chartno_t, ymd_t, row_i, col_i, etclabno_i, value_t) VALUES ('C9', ?, ?, ?, ?, ?)",
                 {QString::fromLatin1(ymd), no, col, kind, u(value)}));
    }
    // Points to the scripted boxes. An answer has to be queued before the click that raises the
    // question.
    Msg::Scripted *msgs = nullptr;
};

} // namespace

// Typed into the new set, a value is stored; Esc closes; the list's choice
// and the trend chart; the growth tab with its patient table.
TEST_P(SpecialWindow, BasicMeasurementsAreTypedChartedAndKept)
{
    set("20250415", 1, 1, "6.1");
    set("20250415", 1, 2, "62");
    set("20250715", 1, 1, "7.8");
    QPointer<frm_W_DefLab> w = open<frm_W_DefLab>();
    EXPECT_EQ(w->windowTitle(), u("기초검사 등록 및 성장그라프 [김아기]"));
    EXPECT_EQ(w->Sp_W_DefLab.text(0, 3) + u'/' + w->Sp_W_DefLab.text(0, 8), u("체중/."));
    EXPECT_EQ(w->List_G->count(), 20);
    // Rows 1 and 2 hold the sets of April and July, both numbered 1, so the new row takes number 2
    // although today has no set yet.
    EXPECT_EQ(w->Sp_W_DefLab.text(3, 2), QStringLiteral("2")) << "the new set after the last record read";
    // Column 3 is item 1, so the value is stored under today's date as set 2, col_i 1.
    EXPECT_TRUE(orvtest::typeIntoCell(w->Sp_W_DefLab_View, 3, 3, QStringLiteral("8.4")).isEmpty());
    EXPECT_EQ(tableRows(Sql("SELECT ymd_t, row_i, col_i, value_t FROM deflab WHERE ymd_t = ?", {Clock::todayYmd()})),
              QStringList({Clock::todayYmd() + QStringLiteral("|2|1|8.4")}));

    w->Check1->click();
    EXPECT_EQ(w->List_G->selectedItems().size(), 5) << "every named item";
    w->Tab_H_Deflab->setCurrentIndex(1);
    // Values exist for weight and height alone, yet all five chosen items get a series.
    EXPECT_EQ(w->ChartFB->chart()->series().size(), 5);
    orvtest::deskShot(w->ChartFB, "trend-chart.png");

    // Gives the standard table three ages with their values, 0, 6 and 12, for the growth chart to
    // draw from.
    w->SpG[0].setText(1, 1, QStringLiteral("0"));
    w->SpG[0].setText(1, 2, QStringLiteral("3.4"));
    w->SpG[0].setText(2, 1, QStringLiteral("6"));
    w->SpG[0].setText(2, 2, QStringLiteral("7.9"));
    w->SpG[0].setText(3, 1, QStringLiteral("12"));
    w->SpG[0].setText(3, 2, QStringLiteral("9.6"));
    w->Tab_W_Deflab->setCurrentIndex(1);
    // Born on 2025-01-15 and measured on 2025-04-15, the child is 3 months old at 6.1.
    EXPECT_EQ(w->SpG[1].text(1, 1) + u'/' + w->SpG[1].text(1, 2), QStringLiteral("3/6.1"));
    w->ChkSelect[0]->click();
    EXPECT_TRUE(w->ChkSelect[0]->isChecked()) << "the last ticked growth item stays ticked";
    EXPECT_EQ(w->ChartG->chart()->series().size(), 2);
    orvtest::deskShot(w->ChartG, "growth-chart.png");
    orvtest::deskShot(w, "deflab.png");

    QTest::keyClick(w->Sp_W_DefLab_View, Qt::Key_Escape);
    // The close completes in the event loop, so events must run before the pointer is checked.
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull()) << "Esc closes the window";

    QPointer<frm_W_DefLab> again = open<frm_W_DefLab>();
    EXPECT_EQ(again->List_G->selectedItems().size(), 5) << "the choice is kept in deflab.ini";
    // The list's choice comes back with a new window but the tab does not, although the last
    // window was closed on the growth tab.
    EXPECT_EQ(again->Tab_W_Deflab->currentIndex(), 0);
    delete again.data();
    Public_Dim().Program_I = 99;
    QPointer<frm_W_DefLab> growth = open<frm_W_DefLab>();
    EXPECT_EQ(growth->Tab_W_Deflab->currentIndex(), 1) << "99 opens on the growth chart";
}

// Two workstations on one patient: the window's new set 2 of today is
// stored by another workstation after the window read the sets. The value
// typed into the window's new row is refused with one box, writes nothing
// into the other's set, and the row shows the set stored.
TEST_P(SpecialWindow, BasicSetStoredElsewhereIsNotWrittenOver)
{
    const QString today = Clock::todayYmd();
    set(qPrintable(today), 1, 1, "8.0");
    QPointer<frm_W_DefLab> w = open<frm_W_DefLab>();
    ASSERT_EQ(w->Sp_W_DefLab.text(2, 2), QStringLiteral("2"));
    // Has to come after open(): the window offers set 2 as free, and from here on the table
    // disagrees.
    orvtest::execElsewhere(db, {Sql("INSERT INTO deflab (chartno_t, ymd_t, row_i, col_i, etclabno_i, value_t)"
                                    " VALUES ('C9', ?, 2, 1, 0, '8.2')",
                                    {today})});

    EXPECT_TRUE(orvtest::typeIntoCell(w->Sp_W_DefLab_View, 2, 3, QStringLiteral("8.4")).isEmpty());

    ASSERT_TRUE(orvtest::boxesShown(*msgs));
    EXPECT_EQ(msgs->texts(), QStringList{linesChangedElsewhere(u("측정값이")).text});
    // The reload may follow the box, so the cell is polled rather than read once.
    QTRY_COMPARE(w->Sp_W_DefLab.text(2, 3), QStringLiteral("8.2"));
    EXPECT_EQ(tableRows(Sql("SELECT row_i, col_i, value_t FROM deflab WHERE ymd_t = ? ORDER BY row_i", {today})),
              QStringList({"1|1|8.0", "2|1|8.2"}));
    // Counted again after the reload, to catch a second box raised by it.
    EXPECT_EQ(msgs->shown().size(), 1);
}

// A double click on the data panel asks before the growth standard is written to its file: No
// leaves no file, Yes creates it. A new window then shows the 3.3 entered in the first one.
TEST_P(SpecialWindow, TheStandardTableIsSavedOnlyAfterYes)
{
    QPointer<frm_W_DefLab> w = open<frm_W_DefLab>();
    w->SpG[0].setText(1, 2, QStringLiteral("3.3"));
    const QString file = special::growthStandardPath();
    msgs->answer(Msg::No);
    QTest::mouseDClick(w->Panel_W_Data, Qt::LeftButton);
    // Holds only if no such file was there when the test began.
    EXPECT_FALSE(QFile::exists(file));
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).text, u("성장그라프 데이타를 저장할까요?"));
    EXPECT_EQ(msgs->shown().at(0).title, u("성장그라프 데이타 저장"));
    msgs->answer(Msg::Yes);
    QTest::mouseDClick(w->Panel_W_Data, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(file));
    // With the first window gone, the value in the next one can only have been read from the file.
    delete w.data();
    QPointer<frm_W_DefLab> again = open<frm_W_DefLab>();
    EXPECT_EQ(again->SpG[0].text(1, 2), QStringLiteral("3.3"));
}

// The eye window: a right-eye value stores the left cell too; a right click
// previews the row's set; the preview printed on the page printer; a
// reader button closes the window.
TEST_P(SpecialWindow, EyeExaminationsPrescriptionAndReaders)
{
    QPointer<frm_W_EyeLab> w = open<frm_W_EyeLab>();
    EXPECT_EQ(w->windowTitle(), u("좌우검사 등록 및 안경처방전 발행 [김아기]"));
    EXPECT_EQ(w->Sp_W_DefLab.text(0, 4), QStringLiteral("SPH"));
    // One examination takes two rows, right eye first, so typing into row 1 is typing for the
    // right eye.
    ASSERT_EQ(w->Sp_W_DefLab.text(1, 3) + w->Sp_W_DefLab.text(2, 3), QStringLiteral("RL"));
    EXPECT_TRUE(orvtest::typeIntoCell(w->Sp_W_DefLab_View, 1, 4, QStringLiteral("-1.50")).isEmpty());
    // Descending order puts R before L. The left cell is stored blank, which tableRows() shows as
    // empty text.
    EXPECT_EQ(tableRows(Sql("SELECT lr_t, col_i, value_t FROM eyelab ORDER BY lr_t DESC")),
              QStringList({"R|1|-1.50", "L|1|"}));
    // Index (0, 6) is row 1, column 7. The tick is stored in deflab rather than eyelab, as col_i 5
    // with etclabno_i 1, which keeps it apart from basic measurements under 0.
    w->Sp_W_EyeLab_View->model()->setData(w->Sp_W_EyeLab.index(0, 6), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(tableRows(Sql("SELECT col_i, value_t FROM deflab WHERE etclabno_i = 1")), QStringList({"5|1"}));
    EXPECT_EQ(w->Combo_W_Printer->count(), 14);

    // visualRect() gives viewport coordinates, so the click is sent to the viewport and not to the
    // view.
    const QRect cell = w->Sp_W_DefLab_View->visualRect(w->Sp_W_DefLab.index(0, 0));
    QTest::mouseClick(w->Sp_W_DefLab_View->viewport(), Qt::RightButton, {}, cell.center());
    EXPECT_EQ(w->Tab_W_Deflab->currentIndex(), 1);
    EXPECT_EQ(w->Sp_W_EyePs.text(5, 3), QStringLiteral("-1.50"));
    EXPECT_EQ(w->Sp_W_EyePs.text(3, 4), u("김아기 귀하"));
    orvtest::deskShot(w->Sp_W_EyePs_View, "eye-prescription.png");
    orvtest::deskShot(w, "eyelab.png");

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rx.pdf"));
    // Puts a PDF writer where the printer would be, so the printed page can be checked as a file.
    // The path is captured by value because the hook is called later, from the print button.
    orv::billing::cashDeskHooks().pageJob = [pdf](const QString &) {
        return std::unique_ptr<QPagedPaintDevice>(std::make_unique<QPdfWriter>(pdf));
    };
    w->Combo_W_Printer->setCurrentIndex(9);
    w->Ribbon_W_Command[0]->click();
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.readAll().startsWith("%PDF"));
    EXPECT_TRUE(msgs->shown().isEmpty());
    // Entry 11 has no printer behind it: the same button now gives a message in place of a page.
    w->Combo_W_Printer->setCurrentIndex(11);
    w->Ribbon_W_Command[0]->click();
    ASSERT_EQ(msgs->texts(), QStringList({"Printer Check!"})) << "no printer set for the entry";

    w->Ribbon_W_Command[4]->click();
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull()) << "a reader button closes the window, also without the reader";
}

// The obstetric card: the due date from an LMP, the save, and the delete
// after Yes only; the deliveries' columns.
TEST_P(SpecialWindow, ObstetricCardAndDeliveries)
{
    exec(Sql("INSERT INTO ob_bunman (chartno_t, ymd_t, row_i, value_t) VALUES ('C9', '20240301', 5, '3.1kg')"));
    QPointer<frm_W_OBLab> w = open<frm_W_OBLab>();
    // One delivery is stored, yet the grid keeps all 11 columns.
    EXPECT_EQ(w->Sp_W_BunMan.MaxCols(), 11);
    // Deliveries run across: a column is one delivery, row 1 holds its date, and the value with
    // row_i 5 stands in row 5.
    EXPECT_EQ(w->Sp_W_BunMan.text(1, 1) + u'/' + w->Sp_W_BunMan.text(5, 1), QStringLiteral("2024-03-01/3.1kg"));
    // Column 3 is item 1, so column 8 is item 6, the first one SetUp leaves without a name.
    EXPECT_TRUE(w->Sp_W_DefLab.columnHidden(8)) << "an item without a name is hidden";
    EXPECT_FALSE(w->Sp_W_DefLab.columnHidden(3));
    // Adds a second stored row to the same delivery and leaves its 3.1kg alone.
    EXPECT_TRUE(orvtest::typeIntoCell(w->Sp_W_BunMan_View, 2, 1, QStringLiteral("39w")).isEmpty());
    EXPECT_EQ(tableRows(Sql("SELECT row_i, value_t FROM ob_bunman ORDER BY row_i")), QStringList({"2|39w", "5|3.1kg"}));

    w->Tab_W_OB->setCurrentIndex(2);
    QTest::keyClicks(w->Mask_W_San[1], QStringLiteral("20050101"));
    // 280 days after 2005-01-01 is 2005-10-08.
    EXPECT_EQ(w->Mask_W_San[0]->text(), QStringLiteral("20051008"));
    // Ten characters more than are kept: the stored text is expected to be cut to 50.
    QTest::keyClicks(w->Text_W_San[4], QString(60, u'p'));
    w->ComboOB[0]->setCurrentIndex(1);
    w->Com_W_Insert_San->click();
    EXPECT_EQ(tableRows(Sql("SELECT ymd_edc_t, ymd_lmp_t, pap_t, interval_t FROM ob_san WHERE chartno_t = 'C9'")),
              QStringList({"20051008|20050101|" + QString(50, u'p') + "|regular"}));
    orvtest::deskShot(w, "oblab.png");

    msgs->answer(Msg::No);
    w->Com_W_Delete_San->click();
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).title, u("삭제"));
    // The second button, No, is the default, so a hasty Enter does not delete.
    EXPECT_EQ(msgs->shown().at(0).style, Msg::YesNo | Msg::DefaultButton2 | Msg::Question);
    EXPECT_EQ(tableRows(Sql("SELECT COUNT(*) FROM ob_san")), QStringList({"1"}));
    msgs->answer(Msg::Yes);
    w->Com_W_Delete_San->click();
    EXPECT_EQ(tableRows(Sql("SELECT COUNT(*) FROM ob_san")), QStringList({"0"}));
    // A delete also empties the card's fields and puts the selector back to its first entry.
    EXPECT_TRUE(w->Mask_W_San[0]->text().isEmpty() && w->Text_W_San[4]->text().isEmpty());
    EXPECT_EQ(w->ComboOB[0]->currentIndex(), 0);

    w->Tab_W_OB->setCurrentIndex(6);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull()) << "the last tab closes the window";
}

// A measurement typed without Enter, then the window left by the mouse: by
// its exit tab, or the eye window by a reader's button. The window goes and
// the value is not stored.
TEST_P(SpecialWindow, TheWayOutStoresNoValueLeftInItsEditor)
{
    // A delivery row, so that the reads are seen to run.
    exec(Sql("INSERT INTO ob_bunman (chartno_t, ymd_t, row_i, value_t) VALUES ('C9', '20240301', 5, '3.1kg')"));
    // Takes the three tables together, so a value stored in the wrong one would show as well.
    const auto stored = [] {
        return tableRows(Sql("SELECT ymd_t, row_i, col_i, value_t FROM deflab ORDER BY ymd_t, row_i, col_i"))
               + tableRows(Sql("SELECT ymd_t, lr_t, col_i, value_t FROM eyelab ORDER BY ymd_t, lr_t, col_i"))
               + tableRows(Sql("SELECT ymd_t, row_i, value_t FROM ob_bunman ORDER BY ymd_t, row_i"));
    };
    ASSERT_EQ(stored().size(), 1) << "the reads run";
    // Types into a cell without ending the edit, then leaves by the reader's button if one is
    // given, otherwise by a click on tab exitTab. Rows and columns count from one. A failed ASSERT
    // returns from the lambda only, and the next window is still tried.
    const auto typeThenLeave = [&](QDialog *w, SpreadView *grid, int row, int col, const char *typed,
                                   QAbstractButton *reader, QTabWidget *tabs, int exitTab) {
        const QStringList before = stored();
        // The raw pointer must not be used once the window has been left, since closing may delete
        // it; this one tells whether it still exists.
        const QPointer<QDialog> window(w);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        ASSERT_TRUE(orvtest::typeIntoOpenCell(grid, grid->model()->index(row - 1, col - 1), QString::fromLatin1(typed)));
        if (reader)
            QTest::mouseClick(reader, Qt::LeftButton);
        else
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(exitTab).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window || !window->isVisible(); })) << "the window went";
        // Gives a store that was merely delayed the chance to run before the tables are compared.
        QApplication::processEvents();
        EXPECT_EQ(stored(), before);
    };
    {
        SCOPED_TRACE("basic measurements, exit tab");
        frm_W_DefLab *w = open<frm_W_DefLab>();
        typeThenLeave(w, w->Sp_W_DefLab_View, 1, 3, "8.4", nullptr, w->Tab_W_Deflab, 2);
    }
    {
        SCOPED_TRACE("eye examinations, exit tab");
        frm_W_EyeLab *w = open<frm_W_EyeLab>();
        typeThenLeave(w, w->Sp_W_DefLab_View, 1, 4, "-1.25", nullptr, w->Tab_W_Deflab, 2);
    }
    {
        SCOPED_TRACE("eye examinations, a reader's button");
        frm_W_EyeLab *w = open<frm_W_EyeLab>();
        typeThenLeave(w, w->Sp_W_DefLab_View, 1, 4, "-2.00", w->Ribbon_W_Command[4], nullptr, 0);
    }
    {
        SCOPED_TRACE("obstetric record, exit tab");
        frm_W_OBLab *w = open<frm_W_OBLab>();
        typeThenLeave(w, w->Sp_W_DefLab_View, 1, 3, "9.1", nullptr, w->Tab_W_OB, 6);
    }
    // Leaving is silent too: none of the four ways out may ask or warn about the value it drops.
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();
}

// Esc closes both measurement windows; so does any key with Ctrl held when
// the user opens them with the Ctrl key, and only then.
TEST_P(SpecialWindow, EscAndTheCtrlKeyClose)
{
    QPointer<frm_W_DefLab> basic = open<frm_W_DefLab>();
    // The option is 0 from SetUp, so a key with Ctrl held must leave the window open.
    QTest::keyClick(basic->Sp_W_DefLab_View, Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(basic.isNull()) << "the Ctrl key does not close without the option";
    // Changed while the window is open, so the option has to be read at the key press and not when
    // the window was built.
    Setup_Rec().User.OldSlip_CtrlDefEye_I = 1;
    // Pressing Ctrl alone is enough; no second key is needed.
    QTest::keyClick(basic.data(), Qt::Key_Control, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(basic.isNull());
    QPointer<frm_W_EyeLab> eye = open<frm_W_EyeLab>();
    QTest::keyClick(eye.data(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(eye.isNull());
}

// The chart windows and reception open these windows by these names.
TEST_P(SpecialWindow, RegisteredByName)
{
    // SetUp does not register the windows, and the other tests build them directly, so the names
    // have to be entered here first.
    registerWindows();
    for (const char *name : {"frm_W_DefLab", "frm_W_EyeLab", "frm_W_OBLab"})
        EXPECT_TRUE(DeskRegistry::has(QString::fromLatin1(name))) << name;
}

ORV_DB_TEST_SUITE(SpecialWindow);
