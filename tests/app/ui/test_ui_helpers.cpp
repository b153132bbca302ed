/*
 * Drives the form helpers, the SQL server settings dialog and the grid's cell editors through real
 * Qt widgets, and checks what the widget, grid or settings file holds afterwards. The editor tests
 * go from SpreadModel through SpreadView to the editor and back to the stored text. SpreadModel
 * counts rows and columns from 1 in text() and setText(), Qt's index() from 0, so index(17, 1) is
 * cell (18, 2). The dialog test works on the shared AdoEngine() and closes it at its end.
 */
#include "support/celltyping.h"
#include "support/dbtest.h"

#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/db/class_w_dimpublic.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/formhelpers.h"
#include "app/ui/frm_w_sqldb.h"
#include "app/ui/spreadview.h"

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QList>
#include <QPoint>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QDir>

using namespace orv::app;

using namespace Class_W_SubFunction;

// A width or height of 0 keeps what the window has, each on its own: 0, 0 leaves 300 x 200, and
// 400, 0 changes the width alone.
TEST(FormHelpers, CenterKeepsSizeWhenZero)
{
    QWidget w;
    w.resize(300, 200);
    Form_Center(&w, 0, 0);
    EXPECT_EQ(w.size(), QSize(300, 200));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_NEAR(w.x() + 150, area.center().x(), 1);
    Form_Center(&w, 400, 0);
    EXPECT_EQ(w.size(), QSize(400, 200));
}

// The tag p:save.png/ still finds its file, so neither the lower-case kind nor the slash at the
// end may matter. A blank tag and a missing file both end without an icon.
TEST(FormHelpers, PicturesFromTheTagLowerCaseKindAndBlankTag)
{
    orvtest::TempHome home;
    QDir().mkpath(OrvPaths::map(QStringLiteral("\\background")));
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(OrvPaths::map(QStringLiteral("\\background\\save.png"))));

    QPushButton a, b, c;
    a.setProperty("tag", QStringLiteral("p:save.png/"));
    b.setProperty("tag", QStringLiteral("   "));
    c.setProperty("tag", QStringLiteral("P:missing.png"));
    LoadPictures(&a);
    LoadPictures(&b);
    LoadPictures(&c);
    EXPECT_FALSE(a.icon().isNull());
    EXPECT_TRUE(b.icon().isNull());
    EXPECT_TRUE(c.icon().isNull());
}

// The helper answers true only for a checked button and unchecks it in the same call, so the third
// call finds it released and one press can't act twice.
TEST(FormHelpers, RibbonActsOncePerPress)
{
    QPushButton b;
    b.setCheckable(true);
    EXPECT_FALSE(Ribbon_Click_B(&b));
    b.setChecked(true);
    EXPECT_TRUE(Ribbon_Click_B(&b));
    EXPECT_FALSE(b.isChecked()) << "released at once";
    EXPECT_FALSE(Ribbon_Click_B(&b));
}

TEST(FormHelpers, SpreadClearCanLeaveTheGridHidden)
{
    SpreadModel model(3, 2);
    SpreadView view(&model);
    view.show();
    // With true at the end the view stays hidden after clearing, and a caller that passes it has
    // to show the view later; the second call passes false and brings it back.
    Spread_Clear(&view, -1, -1, -1, -1, 0, 0, 1, 1, true);
    EXPECT_FALSE(view.isVisible());
    Spread_Clear(&view, -1, -1, -1, -1, 0, 2, 1, 1, false);
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(model.MaxRows(), 2);
}

TEST(SqlDbDialog, ShowsTheEngineSettingsAndSavesThemTrimmed)
{
    orvtest::TempHome home;
    Msg::Scripted &msgs = orvtest::installAnswers();
    AdoEngine().setServerName_T(QStringLiteral("(local)"));
    AdoEngine().setDbname_T(QStringLiteral("orvsql"));

    frm_W_SqlDb dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Sql Server 설정"));
    auto *server = dlg.findChild<QLineEdit *>(QStringLiteral("Text_W_Db_0"));
    auto *db = dlg.findChild<QLineEdit *>(QStringLiteral("Text_W_Db_1"));
    ASSERT_TRUE(server && db);
    EXPECT_EQ(server->text(), QStringLiteral("(local)"));
    EXPECT_EQ(db->text(), QStringLiteral("orvsql"));
    EXPECT_EQ(dlg.findChild<QPushButton *>(QStringLiteral("Ribbon_W_Command_1"))->text(), QStringLiteral("취  소 (Esc)"));

    server->setText(QStringLiteral("  (local) "));
    db->setText(QStringLiteral(" clinic "));
    dlg.findChild<QPushButton *>(QStringLiteral("Ribbon_W_Command_0"))->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(msgs.shown().isEmpty()) << "the embedded database connects";
    EXPECT_EQ(AdoEngine().Dbname_T(), QStringLiteral("clinic"));
    QFile f(OrvPaths::programPath(QStringLiteral("OrvSql_Server.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Server first, then database, each trimmed and ended with CR LF.
    EXPECT_EQ(f.readAll(), QByteArray("(local)\r\nclinic\r\n"));
    // The save connected the shared engine, which outlives this test, so it is closed and
    // disconnected while the temporary home still exists.
    AdoEngine().Close_Db();
    AdoEngine().Db.Disconnect();
}

TEST(FormHelpers, TextBlockSelectsTheTrimmedTextOrTheTypedCharacters)
{
    QLineEdit plain;
    plain.setText(QStringLiteral("abc  "));
    Text_Block(&plain);
    EXPECT_EQ(plain.selectionStart(), 0);
    EXPECT_EQ(plain.selectedText(), QStringLiteral("abc"));

    QLineEdit masked;
    masked.setInputMask(QStringLiteral("999999-9999999"));
    masked.setText(QStringLiteral("6503121234567"));
    // The 1 is added to the count of typed characters. 13 + 1 = 14 reaches the end of the masked
    // text, since the mask's hyphen takes a place too.
    Text_Block(&masked, false, 1);
    EXPECT_EQ(masked.selectedText().size(), 14) << "13 typed characters plus one more";
}

namespace {

// The editor F2 opens on the grid's first cell, the view shown.
QLineEdit *openFirstCellEditor(SpreadView &view)
{
    view.show();
    const QModelIndex cell = view.model()->index(0, 0);
    view.setCurrentIndex(cell);
    QTest::keyClick(&view, Qt::Key_F2);
    // indexWidget() gives the editor open on the cell. The result is null when none opened or it
    // is no line edit, so callers check it before use.
    return qobject_cast<QLineEdit *>(view.indexWidget(cell));
}

} // namespace

// A cell the program rewrote while the cursor stood on it (a record loaded):
// the user's change is measured from what the cell held when the edit
// began, so typing the earlier text back is a change and typing what the
// cell holds is none.
TEST(SpreadViewEditors, AUserChangeIsMeasuredFromTheCellTheEditFound)
{
    SpreadModel grid(3, 2);
    SpreadView view(&grid);
    view.show();
    view.setCurrentIndex(grid.index(0, 0));
    QList<QPoint> changed;
    watchUserCellChanges(&view, [&changed](int col, int row) { changed << QPoint(col, row); });
    // An ASSERT leaves only this lambda, not the test, and needs a function that returns void. The
    // old text is selected first so that the typed text replaces it.
    const auto type = [&view](const QString &text) {
        QLineEdit *editor = openFirstCellEditor(view);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_FALSE(view.editing());
    };
    type(QStringLiteral("A"));
    EXPECT_EQ(changed.size(), 1);

    // The cell now holds B, so typing A changes it, although A was also the user's last entry. A
    // comparison with that entry would miss the change.
    grid.setText(1, 1, QStringLiteral("B"));
    type(QStringLiteral("A"));
    EXPECT_EQ(changed.size(), 2) << "the program's text typed over";
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("A"));

    grid.setText(1, 1, QStringLiteral("C"));
    type(QStringLiteral("C"));
    EXPECT_EQ(changed.size(), 2) << "left as the edit found it";
    EXPECT_EQ(changed, QList<QPoint>(2, QPoint(1, 1)));
}

TEST(SpreadViewEditors, DropDownCellEditsWithItsList)
{
    SpreadModel grid(20, 3);
    grid.setComboList(18, 2, {QString(), QStringLiteral("Kim"), QStringLiteral("Lee")}, false);
    grid.setText(18, 2, QStringLiteral("Kim"));
    SpreadView view(&grid);
    const QModelIndex combo = grid.index(17, 1);
    QAbstractItemDelegate *delegate = view.itemDelegate();
    // The viewport is the parent, but the unique_ptr goes before the view does and deletes the
    // editor first, so it is not deleted twice.
    std::unique_ptr<QWidget> editor(delegate->createEditor(view.viewport(), QStyleOptionViewItem(), combo));
    auto *box = qobject_cast<QComboBox *>(editor.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 3);
    EXPECT_FALSE(box->isEditable());
    delegate->setEditorData(box, combo);
    // The blank first entry is index 0, so Kim is 1 and Lee 2.
    EXPECT_EQ(box->currentIndex(), 1);
    box->setCurrentIndex(2);
    delegate->setModelData(box, &grid, combo);
    EXPECT_EQ(grid.text(18, 2), QStringLiteral("Lee"));

    std::unique_ptr<QWidget> plain(delegate->createEditor(view.viewport(), QStyleOptionViewItem(), grid.index(16, 1)));
    EXPECT_EQ(qobject_cast<QComboBox *>(plain.get()), nullptr) << "a cell without a list edits as text";
}

// Masked cells typed into as a person types: each 9 of the grid's mask takes
// a digit, every other character stays as it is, so the digits fill the cell
// and Enter ends the edit. One row per mask the grids carry.
TEST(SpreadViewEditors, MaskedCellsTakeDigitsAroundTheirLiteralCharacters)
{
    struct Typed {
        const char *name;
        const char *mask;
        const char *keys;
        const char *stored;
    };
    // The stored text leaves out the mask's own characters: 0930 typed into 99:99 is stored
    // without the colon. In 99M99D a fifth digit finds no place and is dropped. QLineEdit reads
    // letters such as A, N, X or H as places to fill, so in the last mask they have to be escaped
    // for the two 9s alone to take digits.
    const Typed typed[] = {
        {"nurse_chart_time", "99:99", "0930", "0930"},
        {"nurse_chart_time_in_part", "99:99", "093", "093"},
        {"nurse_chart_time_emptied", "99:99", "", ""},
        {"vaccine_interval", "99M99D", "0100", "0100"},
        {"vaccine_interval_fifth_digit", "99M99D", "01005", "0100"},
        {"letters_the_editor_reads_as_mask_characters", "9AaNnXxDdHhBb#<>!9", "12", "12"},
    };
    for (const Typed &t : typed) {
        SCOPED_TRACE(t.name);
        SpreadModel grid(1, 1);
        grid.setText(1, 1, QStringLiteral("11"));
        grid.setColumnMask(1, QString::fromLatin1(t.mask));
        SpreadView view(&grid);
        QLineEdit *editor = openFirstCellEditor(view);
        ASSERT_NE(editor, nullptr);
        // One Backspace empties the whole cell, not one digit of the 11: the row that types
        // nothing ends with an empty text.
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, QString::fromLatin1(t.keys));
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_FALSE(view.editing()) << "Enter ends the edit";
        EXPECT_EQ(grid.text(1, 1).toStdString(), t.stored);
    }
}

TEST(FormHelpers, PrinterListSelectsTheNamedPrinterOrNothing)
{
    const QStringList printers{QStringLiteral("HP LaserJet"), QStringLiteral("Label")};
    // -1 means no selection, not the blank entry at index 0. Names match trimmed and without
    // regard to case, so " hp laserjet " selects index 1.
    const struct {
        const char *name;
        int selected;
    } cases[] = {{"", -1}, {" ", -1}, {"Gone", -1}, {" hp laserjet ", 1}, {"Label", 2}};
    // One box serves all cases, so each fill has to replace the entries and selection of the one
    // before; the count stays 3, one blank and two printers.
    QComboBox list;
    for (const auto &c : cases) {
        S_Module::Printer_List_Fill(&list, QString::fromUtf8(c.name), printers);
        EXPECT_EQ(list.count(), 3) << c.name;
        EXPECT_EQ(list.itemText(0), QStringLiteral(" ")) << c.name;
        EXPECT_EQ(list.currentIndex(), c.selected) << c.name;
    }
}

