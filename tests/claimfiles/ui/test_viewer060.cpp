/*
 * Drives the two viewers of written claim files inside the claims desk: the panel for form 060 and
 * the older page behind it. Tests write golden or empty files into a temporary EDI folder, build
 * the desk on a fixed date, pick a file through the combos and read it, then compare the grids
 * with the known contents. The settings' version decides which viewer is in front, so it has to be
 * set before the desk is built. Clicks, keys and focus changes go through the real widgets because
 * selection, searching and highlighting depend on those events.
 */
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/base/clockservice.h"
#include "app/grid/spreadmodel.h"
#include "app/session/class_w_pass.h"
#include "app/settings/setup_rec.h"
#include "app/ui/spreadview.h"
#include "claimfiles/ui/claimdesk.h"
#include "claimfiles/ui/claimfileswindows.h"
#include "claimfiles/ui/viewer040page.h"
#include "claimfiles/ui/viewer060panel.h"
#include "claims/claimsschema.h"
#include "claims/desk/claimfileservices.h"
#include "claims/ui/claimdeskpages.h"
#include "claims/ui/frm_w_ask.h"
#include "masterdata/masterdataschema.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace orv::app;
using orv::claimfiles::Viewer060Panel;
using orvtest::u;

namespace viewer060 {

// The path is resolved from the running program's own folder, found through Linux's /proc, so the
// working directory does not matter. EXPECT is used because ASSERT cannot return from a function
// that yields a value; after a failure the caller goes on with empty bytes.
QByteArray goldenFile(const QString &relative)
{
    const QFileInfo program(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    QFile f(QDir(program.dir().filePath(relative)).absolutePath());
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative.toStdString();
    return f.readAll();
}

// Takes a folder and a file name together, because the older viewer is given files under their
// original names.
QByteArray golden040(const char *path) { return goldenFile(QStringLiteral(ORV_GOLDEN040_DIR "/") + QLatin1String(path)); }

// Here the name is that of a case folder, and the bytes come from its expected.bin.
QByteArray golden(const char *name)
{
    const QFileInfo program(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    QFile f(QDir(program.dir().filePath(QStringLiteral(ORV_GOLDEN_DIR))).filePath(QLatin1String(name) + QStringLiteral("/expected.bin")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// Background of a highlighted row; lit() compares against exactly this colour.
const QColor kLit(0xBF, 0xDE, 0xFF);

// The claims desk on September 2005 with its EDI folder in a folder of the
// test; the viewer looks at August.
class Viewer060 : public DbTest
{
protected:
    // The medi table supplies the names shown beside the treatment codes of a statement.
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::claims::tables(), {QStringLiteral("ask_head")}),
                orvtest::tablesNamed(orv::masterdata::tables(), {QStringLiteral("medi")})};
    }
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        SetupRecord &s = claimdesktest::oneDepartmentClaims();
        // Version 2 brings the form-060 panel to the front; the older viewer's fixture overrides
        // it before opening.
        s.Kwa(1).Ask.EdiVer_I = 2;
        s.Kwa(1).Path.EDI_T = edi.path();
        orv::claimfiles::registerWindows();
    }
    void TearDown() override
    {
        desk.reset();
        orv::claims::desk::installClaimFileServices(nullptr);
        orv::claims::ui::claimDeskPages() = {};
        Clock::reset();
        DbTest::TearDown();
    }
    // The bytes may be left out, since the combos go by file names alone and a test of the choices
    // needs no contents.
    void write(const char *name, const QByteArray &bytes = {})
    {
        QFile f(edi.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Opens the desk, chooses the viewer's tab and August.
    void open()
    {
        Clock::setFixed(QDateTime(QDate(2005, 9, 10), QTime(9, 0)));
        desk = std::make_unique<frm_W_Ask>();
        desk->resize(1400, 900);
        desk->show();
        QCoreApplication::processEvents();
        const int tab = 4;
        desk->Tab_W_Ask->setCurrentIndex(tab);
        // The tab's click handler is called by hand after the index is set, so the viewer is in
        // place before current() is asked for it. A failed ASSERT leaves only this function, and
        // the test body would carry on with a null panel.
        desk->Tab_W_Ask_Click(tab);
        panel = Viewer060Panel::current();
        ASSERT_NE(panel, nullptr);
        // Months count from 0, so 7 is August, the month the test files are named for.
        panel->Combo_Find[1]->setCurrentIndex(7);
        QCoreApplication::processEvents();
    }
    QStringList files() const
    {
        QStringList out;
        for (int i = 0; i < panel->Combo_Find[6]->count(); ++i)
            out << panel->Combo_Find[6]->itemText(i);
        return out;
    }
    void read(const char *name)
    {
        // Items consist of the number, a wide gap and the file name, hence the match on the end. A
        // name that is not offered gives -1, which the next line reports before anything is read.
        panel->Combo_Find[6]->setCurrentIndex(panel->Combo_Find[6]->findText(QLatin1String(name), Qt::MatchEndsWith));
        ASSERT_GE(panel->Combo_Find[6]->currentIndex(), 0) << name;
        QTest::mouseClick(panel->Command_EDI[0], Qt::LeftButton);
    }
    // A click into a cell, as the clerk does.
    static void clickCell(SpreadView *view, int row, int col)
    {
        // Grid rows and columns count from 1 and the Qt model's from 0. The view scrolls first
        // because a cell outside the viewport could not be hit at its centre.
        const QModelIndex at = view->model()->index(row - 1, col - 1);
        view->scrollTo(at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
    }
    static bool lit(const SpreadModel *grid, int row)
    {
        // A row counts as lit only if each of its columns has the colour, so a partly coloured row
        // fails.
        for (int c = 1; c <= grid->MaxCols(); ++c)
            if (grid->cell(row, c).back != kLit)
                return false;
        return true;
    }

    QTemporaryDir edi;
    std::unique_ptr<frm_W_Ask> desk;
    // Borrowed, not owned: the panel sits on the desk's tab page and goes with the desk, so it
    // must be fetched again after a new desk is built.
    Viewer060Panel *panel = nullptr;
};

TEST_P(Viewer060, FileCombosOfEveryChoice)
{
    // Each name differs from the first in one respect: the case of the extension, the RE prefix,
    // week 1, an inpatient extension, one digit too many, medical aid, and the next month. The
    // ten-digit 0508000006 is expected under none of the choices.
    for (const char *name : {"050800001.B01", "050800002.b01", "RE050800003.B01", "050810004.B01", "050800005.B00",
                             "0508000006.B01", "050800007.C01", "050900008.B01"})
        write(name);
    open();
    // Four digits and 46 blanks put the file name at position 50, which is where mid(50) below
    // cuts it out.
    const QString gap(46, u' ');
    EXPECT_EQ(files(), QStringList({"0001" + gap + "050800001.B01", "0002" + gap + "050800002.b01"}));
    EXPECT_EQ(panel->Combo_Find[6]->currentIndex(), 1) << "the last one chosen";
    struct Case {
        int combo;
        int index;
        QStringList names;
    } const cases[] = {
        {4, 1, {"RE050800003.B01"}},             // 보완청구
        {4, 0, {"050800001.B01", "050800002.b01"}},
        {5, 1, {"050800005.B00"}},                // 보험입원
        {5, 2, {"050800007.C01"}},                // 보호외래
        {5, 0, {"050800001.B01", "050800002.b01"}},
        {2, 2, {"050810004.B01"}},                // week 1
        {2, 0, {"050800001.B01", "050800002.b01"}},
        {1, 8, {"050900008.B01"}},                // September
    };
    // The cases build on one another. Each choice is followed by a step back to index 0, so the
    // next starts from the two plain August files again; the month comes last because it is not
    // set back.
    for (const Case &c : cases) {
        panel->Combo_Find[std::size_t(c.combo)]->setCurrentIndex(c.index);
        QStringList names;
        for (const QString &item : files())
            names << item.mid(50);
        EXPECT_EQ(names, c.names) << c.combo << "," << c.index;
    }
    EXPECT_EQ(panel->Combo_Find[2]->itemText(2).left(1), QStringLiteral("1")) << "the weeks of the chosen month";
}

TEST_P(Viewer060, ReadShowsTheListAndEachStatementGrowingAndClearingTheGrids)
{
    write("050800001.B01", golden("header_type1_monthly_general") + golden("e_specific_details"));
    // Two versions of the same code differ in their starting date. The claim is for August 2005,
    // so the version of 1 January must supply the name and the one of 1 September must not.
    exec(Sql::insert(QStringLiteral("medi"), {"code_t", "ymd_t", "codey_t", "nmk_t", "nme_t"},
                     {QStringLiteral("M100"), QStringLiteral("20050101"), QStringLiteral("AA100"), u("진찰료"),
                      QStringLiteral("Visit")}));
    exec(Sql::insert(QStringLiteral("medi"), {"code_t", "ymd_t", "codey_t", "nmk_t", "nme_t"},
                     {QStringLiteral("M100"), QStringLiteral("20050901"), QStringLiteral("AA100"), u("새이름"),
                      QStringLiteral("New")}));
    open();
    read("050800001.B01");
    // Row 1 holds the titles, so five rows mean four statements, and statement n is found in row n
    // + 1.
    ASSERT_EQ(panel->Sp_List->MaxRows(), 5);
    EXPECT_EQ(panel->Sp_List->text(1, 1), u("일련번호"));
    EXPECT_EQ(panel->Sp_List->text(5, 1), QStringLiteral("00004"));
    EXPECT_EQ(desk->Panel_W_Flood->value(), 100);
    EXPECT_EQ(panel->Sp_EDI[0]->text(2, 3), QString()) << "nothing shown before a statement is chosen";

    clickCell(panel->Sp_ListView, 2, 2);
    EXPECT_EQ(panel->Sp_EDI[0]->text(2, 3), QStringLiteral("2005080012"));
    EXPECT_EQ(panel->Sp_EDI[1]->text(2, 1), QStringLiteral("H021"));
    EXPECT_EQ(panel->Sp_EDI[2]->text(3, 1), QStringLiteral("K21  "));
    EXPECT_EQ(panel->Sp_EDI[3]->text(4, 5), QStringLiteral("AA100    "));
    EXPECT_EQ(panel->Sp_EDI[3]->text(4, 6), u("진찰료")) << "the version of the month's first day";
    EXPECT_EQ(panel->Sp_EDI[5]->text(26, 3), QStringLiteral("JS002"));

    // The fourth statement comes before a shorter one on purpose: its 100 details stretch the grid
    // to 101 rows, and the next click has to blank the rows that the shorter statement does not
    // fill.
    clickCell(panel->Sp_ListView, 5, 1);
    EXPECT_EQ(panel->Sp_EDI[5]->MaxRows(), 101) << "a statement of 100 details shows them all";
    EXPECT_EQ(panel->Sp_EDI[5]->text(101, 4).trimmed(), QStringLiteral("memo 099"));
    EXPECT_EQ(panel->Sp_EDI[3]->text(2, 1), QString());

    clickCell(panel->Sp_ListView, 3, 1);
    EXPECT_EQ(panel->Sp_EDI[3]->text(3, 5), QStringLiteral("L1211    "));
    EXPECT_EQ(panel->Sp_EDI[5]->text(2, 1), QString());
    EXPECT_EQ(panel->Sp_EDI[5]->text(101, 4), QString()) << "clearing covers every row shown";
    EXPECT_EQ(panel->Sp_EDI[2]->text(2, 1), QString());
    EXPECT_EQ(panel->Sp_EDI[2]->text(1, 1), u("상병분류기호")) << "titles stay";

    // A file gone by the time it is read: the grids stay cleared, no message.
    ASSERT_TRUE(QFile::remove(edi.filePath(QStringLiteral("050800001.B01"))));
    // The button is pressed directly, as the combo still holds the name of the deleted file.
    QTest::mouseClick(panel->Command_EDI[0], Qt::LeftButton);
    EXPECT_EQ(panel->Sp_List->MaxRows(), 1);
    EXPECT_EQ(panel->Sp_EDI[3]->text(3, 5), QString());
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_P(Viewer060, AnUnreadableFileIsNamedOnce)
{
    // There, but an error on reading whatever the rights.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), edi.filePath(QStringLiteral("050800001.B01"))));
    open();
    read("050800001.B01");
    // Unlike a file that has gone, which is passed over in silence, a failed read is reported, and
    // exactly once. In both cases only the title row stays in the list.
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().value(0).contains(QStringLiteral("050800001.B01")));
    EXPECT_EQ(panel->Sp_List->MaxRows(), 1);
}

TEST_P(Viewer060, FindByNameMovesOnAndWrapsThenByResidentNumber)
{
    const QByteArray body = golden("a_monthly_outpatient_separate_and_plain");
    // Copies the first record with its line end and gives it serial 00003, so the same patient
    // stands first and third. Without this second hit the search could not be seen to move on.
    QByteArray again = body.left(body.indexOf("\r\n") + 2);
    again.replace(10, 5, "00003");
    write("050800001.B01", golden("header_type1_monthly_general") + body + again);
    open();
    read("050800001.B01");
    ASSERT_EQ(panel->Sp_List->MaxRows(), 4);
    QLineEdit *name = desk->Text_Find[0];
    QLineEdit *resident = desk->Text_Find[1];
    name->setFocus();
    name->setText(u("가나다라마바사아자차")); // typed through the input method
    QList<int> rows;
    QStringList serials;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(name, Qt::Key_Return);
        rows << panel->Sp_List->activeRow();
        serials << panel->Sp_EDI[1]->text(4, 3);
    }
    // The first Return finds row 2, the second goes on from there to row 4, and the third passes
    // the end and starts again at row 2.
    EXPECT_EQ(rows, QList<int>({2, 4, 2}));
    EXPECT_EQ(serials, QStringList({"00042", "00042", "00042"}));
    EXPECT_EQ(panel->Sp_ListView->currentIndex().row(), 1);

    resident->setFocus();
    // The other box is emptied by the focus change, so the events have to be handled before its
    // text is checked. This search is started with the button, the one before with Return.
    QCoreApplication::processEvents();
    EXPECT_TRUE(name->text().isEmpty()) << "the other box is emptied";
    QTest::keyClicks(resident, QStringLiteral("5001011234567"));
    QTest::mouseClick(panel->Command_Find, Qt::LeftButton);
    EXPECT_EQ(panel->Sp_List->activeRow(), 3);
    EXPECT_EQ(panel->Sp_EDI[1]->text(6, 3), u("이순신              "));
}

TEST_P(Viewer060, TreatmentLinesAndDetailsLightEachOther)
{
    write("050800001.B01", golden("header_type1_monthly_general") + golden("e_specific_details"));
    open();
    read("050800001.B01");
    clickCell(panel->Sp_ListView, 4, 1); // lines 1-3, one detail of line 2
    SpreadModel *lines = panel->Sp_EDI[3];
    SpreadModel *details = panel->Sp_EDI[5];
    // The padded line number links the two grids: the second treatment line is in row 3, and the
    // detail in row 2 names the same number. Both are confirmed first, since the colour checks
    // mean nothing without that match.
    ASSERT_EQ(lines->text(3, 3), QStringLiteral("   2"));
    ASSERT_EQ(details->text(2, 2), QStringLiteral("   2"));

    clickCell(panel->Sp_EDIView[3], 3, 5);
    EXPECT_TRUE(lit(details, 2));
    clickCell(panel->Sp_EDIView[3], 2, 5);
    EXPECT_FALSE(lit(details, 2));
    EXPECT_EQ(details->cell(2, 1).back, QColor(Qt::white));

    clickCell(panel->Sp_EDIView[5], 2, 3);
    EXPECT_TRUE(lit(lines, 3));
    EXPECT_FALSE(lit(lines, 2));
    // The view counts from 0 and the model from 1, so 2 and 3 are the same row.
    EXPECT_EQ(panel->Sp_EDIView[3]->currentIndex().row(), 2) << "the matched line becomes active";
    EXPECT_EQ(lines->activeRow(), 3);
    panel->Sp_EDIView[3]->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(lit(lines, 3)) << "its own highlight goes when the grid gets the focus";
}

TEST_P(Viewer060, TheGenerationComboShowsThePanelAndTheExitButtonClosesTheDesk)
{
    open();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->pos(), QPoint(0, 0));
    EXPECT_EQ(panel->parentWidget(), desk->Tab_W_Ask->widget(4));
    EXPECT_EQ(panel->size(), desk->Tab_W_Ask->widget(4)->size());
    EXPECT_EQ(desk->Combo_Find[0]->parentWidget(), panel) << "the viewer owns the choices";
    // Index 0 is the older generation and only hides this panel; index 1 brings the same one back.
    desk->Combo_Ver->setCurrentIndex(0);
    EXPECT_FALSE(panel->isVisible());
    desk->Combo_Ver->setCurrentIndex(1);
    EXPECT_TRUE(panel->isVisible());

    // Queued before the click because the exit button asks inside its own handler.
    msgs->answer(Msg::Yes);
    QTest::mouseClick(panel->Command_EDI[1], Qt::LeftButton);
    EXPECT_FALSE(desk->isVisible());
    EXPECT_EQ(msgs->titles(), QStringList{u("작업종료")});

    const QString shots = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (!shots.isEmpty()) {
        write("050800001.B01", golden("header_type1_monthly_general") + golden("e_specific_details"));
        // The desk was closed above, so the picture needs a new one. The new desk is built before
        // the old one is destroyed, and open() fetches the new panel.
        open();
        read("050800001.B01");
        clickCell(panel->Sp_ListView, 2, 1);
        clickCell(panel->Sp_EDIView[3], 3, 5);
        QCoreApplication::processEvents();
        desk->grab().save(QDir(shots).filePath(QStringLiteral("claims-desk-viewer.png")));
    }
}

ORV_DB_TEST_SUITE(Viewer060);

// The older viewer behind the form-060 panel.
class Viewer040 : public Viewer060
{
protected:
    void openOlder()
    {
        // Replaces the 2 from the set-up before the desk is built. The form-060 panel still exists
        // then, so open() can set its month, but it stays hidden.
        Setup_Rec().Kwa(1).Ask.EdiVer_I = 0;
        open();
        older = orv::claimfiles::Viewer040Page::current();
        ASSERT_NE(older, nullptr);
        EXPECT_FALSE(panel->isVisible());
    }
    QStringList numbers() const
    {
        QStringList out;
        for (int i = 0; i < desk->CmbEDI[4]->count(); ++i)
            out << desk->CmbEDI[4]->itemText(i);
        return out;
    }
    orv::claimfiles::Viewer040Page *older = nullptr;
};

TEST_P(Viewer040, ClaimNumbersReadingTotalsAndFinding)
{
    // These files are empty because only their names are tested. RE marks the supplementary
    // claims, DR further down the omitted ones, and B01 and B02 separate inpatients from
    // outpatients.
    for (const char *name : {"RE05080003.B02", "RE05081000.B02", "RE050800004.B02", "RE05080005.B01"})
        write(name);
    write("DR05080001.B02", golden040("c_omitted_claim_stopped_in_the_second/DR05080001.B02"));
    openOlder();
    desk->CmbEDI[3]->setCurrentIndex(1); // 2.보완청구
    EXPECT_EQ(numbers(), QStringList{"0003"}) << "1000 and more, and longer names, never offered";
    desk->CmbEDI[5]->setCurrentIndex(0); // 1.입원
    EXPECT_EQ(numbers(), QStringList{"0005"});
    desk->CmbEDI[5]->setCurrentIndex(1);
    desk->CmbEDI[3]->setCurrentIndex(3); // 4.누락청구
    EXPECT_EQ(numbers(), QStringList{"0001"});

    QTest::mouseClick(older->CmdEDIView, Qt::LeftButton);
    // This grid has no title row, so three rows are three statements and row 2 is the second.
    SpreadModel *statements = desk->SpEdi[1];
    ASSERT_EQ(statements->MaxRows(), 3);
    EXPECT_EQ(statements->text(2, 1), QStringLiteral("P2          "));
    EXPECT_EQ(statements->text(2, 3), QStringLiteral("4,5"));
    // The total is the sum of the three statements, 1000 + 2000 + 3000 = 6000, and it splits into
    // 1800 paid by the patients and 4200 claimed.
    EXPECT_EQ(older->PnlSum->text(), u("건수:3 총진료비:6,000 본인부담:1,800 청구액:4,200"));
    EXPECT_EQ(older->SpEdi[0]->text(3, 2), QStringLiteral("2005080001"));
    EXPECT_EQ(older->SpEdi[4]->text(2, 10), QStringLiteral("1000")) << "the first statement shown";
    EXPECT_EQ(desk->Panel_W_Flood->value(), 100);

    // The order matters, as a search without a hit must leave the last statement in place. After 3
    // has shown 3000, the numbers 0 and 4 lie outside the three statements and change nothing; P9
    // likewise leaves the 1000 that P1 brought up.
    struct Find {
        int box;
        const char *text;
        const char *amount;
    } const finds[] = {
        {1, "3", "3000"}, {1, "0", "3000"}, {1, "4", "3000"}, {1, "2", "2000"}, {2, "P1", "1000"}, {2, "P9", "1000"},
    };
    for (const Find &f : finds) {
        QLineEdit *box = older->TextEDI[std::size_t(f.box)];
        box->setFocus();
        box->setText(QLatin1String(f.text));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(older->SpEdi[4]->text(2, 10), QLatin1String(f.amount)) << f.box << f.text;
    }
    clickCell(desk->SpEdiView[1], 3, 1);
    EXPECT_EQ(older->SpEdi[4]->text(2, 10), QStringLiteral("3000")) << "a click on a statement shows it";
}

TEST_P(Viewer040, AStatementsRowsCarryTheirColoursAndTheGeneralFields)
{
    write("05080001.B02", golden040("a_insurance_then_aid_outpatients/05080001.B02"));
    openOlder();
    EXPECT_TRUE(numbers().isEmpty()) << "the numbers come with a choice";
    // A combo box signals only a change of index. Going through 0 makes the step to 1 a change
    // whatever was chosen before, and that signal fills the numbers.
    desk->CmbEDI[5]->setCurrentIndex(0);
    desk->CmbEDI[5]->setCurrentIndex(1);
    EXPECT_EQ(numbers(), QStringList{"0001"});
    QTest::mouseClick(older->CmdEDIView, Qt::LeftButton);
    SpreadModel &lines = *older->SpEdi[4];
    ASSERT_EQ(lines.MaxRows(), 10);
    struct Row {
        int row;
        QColor back;
        const char *first;
    } const rows[] = {
        {1, QColor(0xFF, 0xFF, 0xC0), ""},  {2, QColor(), "1"},  {5, QColor(0xC0, 0xC0, 0xFF), "3"},
        {8, QColor(0xFF, 0xC0, 0xFF), "6"},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(lines.cell(r.row, 5).back, r.back) << r.row;
        EXPECT_EQ(lines.text(r.row, 1), QLatin1String(r.first)) << r.row;
    }
    EXPECT_EQ(older->SpEdi[3]->text(1, 1), QStringLiteral("J209 "));
    SpreadModel *fields = desk->SpEdi[2];
    ASSERT_EQ(fields->MaxRows(), 352);
    // The row is searched by its label, so the check does not depend on where the field stands.
    // Zero is no valid grid row and means not found.
    int name = 0;
    for (int r = 1; r <= fields->MaxRows(); ++r)
        if (fields->text(r, 1) == u("수진자성명"))
            name = r;
    ASSERT_GT(name, 0);
    EXPECT_EQ(fields->text(name, 5), u("환자일      "));
    EXPECT_EQ(fields->value(name, 3), 73) << "the desk's set-up numbered the start bytes";
    // The view counts rows from 0, hence name - 1. The first field's row is hidden while the
    // patient's name is shown.
    EXPECT_FALSE(desk->SpEdiView[2]->isRowHidden(name - 1));
    EXPECT_TRUE(desk->SpEdiView[2]->isRowHidden(0));
}

// The inherited tests are not repeated for this fixture; this line covers just the two bodies that
// name it.
ORV_DB_TEST_SUITE(Viewer040);

} // namespace viewer060
