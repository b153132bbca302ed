/*
 * Drives the X-ray desk's report form, day list, statistics and print preview through a shell
 * window over fixture rows in a database. The fixture fixes the clock, stores two patients with
 * five days of lines and turns printing into numbered PDF files. A test then calls open(), sets
 * dates or text, clicks a ribbon command by its index and reads the grids. The command that shows
 * the modal preview blocks, so onPreview() has to come before it. The last test uses neither
 * window nor database and renders the filled form directly.
 */
#include "support/dbtest.h"
#include "examdesks/ui/deskshots.h"

#include "app/base/clockservice.h"
#include "app/base/orvpaths.h"
#include "app/grid/formpage.h"
#include "app/grid/gridfile.h"
#include "examdesks/xray/xrayreportform.h"
#include "app/settings/setup_rec.h"
#include "app/ui/spreadview.h"
#include "chart/chartschema.h"
#include "examdesks/examdesksschema.h"
#include "examdesks/ui/examdeskshell.h"
#include "examdesks/ui/preview/frmspreadpreview.h"
#include "examdesks/ui/xraydesk.h"
#include "examdesks/ui/xraypaper.h"
#include "examdesks/xray/xraypaperhooks.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

namespace {

// X-ray lines per day of the fixture week, every other one P1's.
constexpr int kPerDay = 40;

// The number of pages of a PDF file (its page objects).
int pdfPages(const QString &path)
{
    QFile f(path);
    // -1 fails both "equals 1" and "at least 1", so a print that left no file cannot pass as a
    // page count.
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 maps each byte to one character, so binary streams do no harm. The [^s] keeps out
    // the page tree: "/Type /Page" followed by a line end counts, "/Type /Pages" does not.
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

class XrayPaperWindow : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::masterdata::tables(), orv::reception::tables(), orv::chart::tables(), orv::examdesks::tables()};
    }
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so it has to be asked
        // for here before the database is used.
        if (IsSkipped())
            return;
        Clock::setFixed(QDateTime(QDate(2026, 12, 1), QTime(9, 5)));
        exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t, age_t) VALUES ('P1', ?, '8001011234567', '46'), "
                 "('P2', ?, '9001012234567', '36')",
                 {u("홍길동"), u("김영희")}));
        // The two visits differ in date and in ipwe_i: P1 has 1 on 1 December, P2 has 2 on 2
        // December. The later days have lines but no visit.
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i, SW_Xray_I) "
                 "VALUES ('P1', '20261201', 1, 1, 1, ?, '0900', 1, 1), ('P2', '20261202', 1, 2, 2, ?, '0930', 1, 1)",
                 {u("홍길동"), u("김영희")}));
        exec(Sql("INSERT INTO xray_setup (g_t, n_t, code_t, nm_t, row_i) VALUES ('A', '1', 'G1001', 'Chest PA', 2)"));
        // Five days of 40 lines make 200. listrow_i runs through both patients, so on each day P1
        // holds the odd numbers and P2 the even ones.
        for (int day = 1; day <= 5; ++day)
            for (int n = 1; n <= kPerDay; ++n)
                exec(Sql("INSERT INTO xray_list (chartno_t, ymd_t, listrow_i, g_t, n_t, dos_s, yb_t, ybname_t, yesno_i, "
                         "max_t, value_t, labper_t, filmcode_t, filmdos_s) VALUES (?, ?, ?, 'A', '1', 1, '02', 'PA', 1, "
                         "'1010', ' ', ' ', 'F1', 1)",
                         {n % 2 ? u("P1") : u("P2"), QStringLiteral("2026120%1").arg(day), n}));
        Setup_Rec().User.UserKwaTabIndex = 1;
        Setup_Rec().Kwa(1).Hos.NameHospital_T = u("오르브 의원");
        Setup_Rec().Kwa(1).Hos.Addr1_T = u("서울시 중구");
        Setup_Rec().Kwa(1).Hos.Addr2_T = u("1층");
        Setup_Rec().Kwa(1).Hos.NumberTel_T = u("02-123-4567");
        installXrayDesk();
        installXrayPaper();
        // The counter goes up before the name is built, so the first print of a test is print1.pdf
        // and m_prints is also the number of prints so far.
        frmSpreadPreview::printerSetup() = [this](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_dir.filePath(QStringLiteral("print%1.pdf").arg(++m_prints)));
        };
    }
    void TearDown() override
    {
        // The hook is shared and its lambda holds this fixture's pointer, so it must be emptied
        // before the fixture goes.
        frmSpreadPreview::printerSetup() = {};
        delete shell.data();
        // A saved form would outlive the shell and give the next test a changed title; when there
        // is none, remove() just returns false.
        QFile::remove(OrvPaths::programPath(QStringLiteral("form/xray_report.ss3")));
        DbTest::TearDown();
    }

    XrayDesk &open()
    {
        // The old shell goes first, so a second open() starts a new desk that has to take its form
        // from disk. References from an earlier open() are dead after this.
        delete shell.data();
        shell = new ExamDeskShell(Desk::Xray);
        shell->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(shell));
        // Several rounds, because handling one event can post further ones, such as layout and
        // paint requests.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        return *XrayDesk::of(shell);
    }
    static XrayPaper &paper(XrayDesk &d) { return *XrayPaper::of(d); }
    void command(XrayDesk &d, int i)
    {
        d.Ribbon_W_Command[i]->setVisible(true);
        // click() does nothing on a disabled button, so a command that is switched off shows up as
        // an unmet expectation later in the test.
        d.Ribbon_W_Command[i]->click();
    }
    // Runs `f` on the modal preview once it shows, then closes it.
    void onPreview(const std::function<void(frmSpreadPreview &)> &f)
    {
        // The zero timer fires in the next event loop to run, which is the modal preview's own.
        // `f` is copied because the timer outlives this call; what it captures by reference must
        // live until the command returns.
        QTimer::singleShot(0, [f] {
            auto *w = qobject_cast<frmSpreadPreview *>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            f(*w);
            // Closing ends the modal loop, and only then does the command that opened the preview
            // return to the test.
            w->close();
        });
    }

    // Becomes null by itself when the shell is destroyed, so deleting its data twice, in open()
    // and TearDown, does no harm.
    QPointer<ExamDeskShell> shell;
    QTemporaryDir m_dir;
    int m_prints = 0;
};

} // namespace

// The title box shows the title cell and writes into it as it is typed;
// "폼 저 장" keeps it for the next opening.
TEST_P(XrayPaperWindow, TitleTypedSavedAndBackAfterReopening)
{
    XrayDesk &d = open();
    XrayPaper &p = paper(d);
    EXPECT_EQ(p.ReportFormSp.MaxRows(), 51);
    EXPECT_EQ(p.Text_W_Title->text(), u("판 독 소 견 서"));
    d.SSTab_W_Chart_0->setCurrentIndex(1);
    // With the old title selected, the typed text replaces it instead of being added to it.
    p.Text_W_Title->selectAll();
    QTest::keyClicks(p.Text_W_Title, QStringLiteral("CHEST REPORT"));
    EXPECT_EQ(p.ReportFormSp.text(2, 4), QStringLiteral("CHEST REPORT"));
    command(d, 7);
    // Stops here if nothing was saved, since the reopening below would have no stored title to
    // find.
    ASSERT_TRUE(QFile::exists(d.reportLayoutFile));

    XrayDesk &again = open();
    EXPECT_EQ(paper(again).Text_W_Title->text(), QStringLiteral("CHEST REPORT"));
    EXPECT_EQ(paper(again).ReportFormSp.text(2, 4), QStringLiteral("CHEST REPORT"));
    // A cell changed in the grid shows in the box when its tab is chosen.
    paper(again).ReportFormSp.setText(2, 4, u("소견서"));
    // A tab widget signals only a change of index, so the test goes to tab 0 first to make the
    // step to tab 1 a real change.
    again.SSTab_W_Chart_0->setCurrentIndex(0);
    again.SSTab_W_Chart_0->setCurrentIndex(1);
    EXPECT_EQ(paper(again).Text_W_Title->text(), u("소견서"));
}

// "출  력" fills the layout from the report panel and the header and prints
// one page.
TEST_P(XrayPaperWindow, ReportPrintFillsAndPrintsOnePage)
{
    XrayDesk &d = open();
    // The header is typed in by hand and no patient is loaded, so the values expected below can
    // come only from these panels and boxes.
    shell->Mask_W_In->setText(QStringLiteral("P1"));
    shell->Panel_W_Inf[0]->setText(u("홍길동"));
    shell->Panel_W_Inf[2]->setText(u("남"));
    shell->Panel_W_Inf[3]->setText(u("46"));
    d.Text_W_Finding->setPlainText(QStringLiteral("Both lung fields are clear.\nNo active lesion."));
    d.Sp_W_Dis.setText(1, 1, QStringLiteral("J20.9"));
    d.Sp_W_Dis.setText(1, 2, u("급성 기관지염"));
    command(d, 5);
    // A reference to the form's own grid, which keeps the filled values after the print.
    const SpreadModel &g = paper(d).ReportFormSp;
    EXPECT_EQ(g.text(5, 3), QStringLiteral("P1"));
    // Age and sex come from two panels, 3 and 2, and are joined in one cell.
    EXPECT_EQ(g.text(6, 7), u("46 / 남"));
    // Each line of the finding gets its own row from 17 on; the two lines end at 18 and row 19
    // stays empty.
    EXPECT_EQ(g.text(17, 3), QStringLiteral("Both lung fields are clear."));
    EXPECT_EQ(g.text(18, 3), QStringLiteral("No active lesion."));
    EXPECT_EQ(g.text(19, 3), QString());
    EXPECT_EQ(g.text(9, 3), QStringLiteral("J20.9"));
    EXPECT_EQ(g.text(48, 3), u("오르브 의원"));
    EXPECT_EQ(g.text(51, 2), u("Tel)02-123-4567"));
    EXPECT_FALSE(g.printSettings().gridLines);
    ASSERT_EQ(m_prints, 1);
    EXPECT_EQ(pdfPages(m_dir.filePath(QStringLiteral("print1.pdf"))), 1);
    // Pictures are written only when the environment variable names a folder; a normal run skips
    // this block.
    const QString shots = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (!shots.isEmpty()) {
        PreviewPageView pages;
        pages.bind(&paper(d).ReportFormSp, true);
        pages.pageImage(1).save(QDir(shots).filePath(QStringLiteral("xray-report-print.png")));
        d.SSTab_W_Chart_0->setCurrentIndex(1);
        orvtest::deskShot(shell, "xray-report-form.png");
    }
}

// The day list loads by the tab's dates and choice; a double click opens
// the patient at that date.
TEST_P(XrayPaperWindow, DayListLoadsAndOpensThePatient)
{
    XrayDesk &d = open();
    XrayPaper &p = paper(d);
    p.DateCombo_W_XrayList[0]->setDate(QDate(2026, 12, 1));
    p.DateCombo_W_XrayList[1]->setDate(QDate(2026, 12, 2));
    command(d, 10);
    EXPECT_EQ(p.Sp_W_XrayListDay.MaxRows(), 2 * kPerDay);
    EXPECT_EQ(p.Sp_W_XrayListDay.text(kPerDay, 2), QString::number(kPerDay));
    // Row 41 is the first line of 2 December: the count restarts with the date and does not run on
    // to 41.
    EXPECT_EQ(p.Sp_W_XrayListDay.text(kPerDay + 1, 2), QStringLiteral("1")) << "numbered again on the second date";
    d.ComBo_M_List->setCurrentIndex(2);
    command(d, 10);
    // Only P2's visit of 2 December has ipwe_i 2, and P2 holds the even lines of that day: 40 / 2
    // = 20. P2's lines of 1 December have no visit on their date.
    EXPECT_EQ(p.Sp_W_XrayListDay.MaxRows(), kPerDay / 2) << "the inpatient visit's lines";
    d.SSTab_W_Chart_0->setCurrentIndex(3);
    // The view must be laid out on the tab now shown before visualRect() can give a usable cell
    // position.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QRect cell = p.Sp_W_XrayListDay_View->visualRect(p.Sp_W_XrayListDay.index(0, 3));
    // The item view reports a double click only on the cell it last saw pressed, so a single click
    // goes first.
    QTest::mouseClick(p.Sp_W_XrayListDay_View->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(p.Sp_W_XrayListDay_View->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(shell->Mask_W_In->text().trimmed(), QStringLiteral("P2"));
    EXPECT_EQ(shell->DateCombo_W_Slip->date(), QDate(2026, 12, 2));
    EXPECT_EQ(shell->Panel_W_Inf[0]->text(), u("김영희"));
}

// The statistics load with the statement in Text1 and print through the
// preview under their header.
TEST_P(XrayPaperWindow, StatisticsLoadAndPreview)
{
    XrayDesk &d = open();
    XrayPaper &p = paper(d);
    p.DateCombo_W_XrayList[2]->setDate(QDate(2026, 12, 1));
    p.DateCombo_W_XrayList[3]->setDate(QDate(2026, 12, 3));
    command(d, 15);
    ASSERT_EQ(p.Sp_W_Table.MaxRows(), 2);
    // The one item in the set-up collects all lines of three days: 3 * 40 = 120. The second row is
    // the total.
    EXPECT_EQ(p.Sp_W_Table.text(1, 3), QString::number(3 * kPerDay));
    EXPECT_EQ(p.Sp_W_Table.text(2, 1), u("-----합    계-----"));
    EXPECT_TRUE(p.Text1->text().contains(QStringLiteral("xray_list")));
    bool shown = false;
    onPreview([&](frmSpreadPreview &w) {
        // Also proves that the callback ran: `shown` stays false if no preview came up.
        shown = w.SourceSpread == &p.Sp_W_Table;
        EXPECT_EQ(w.fpSpread1.text(1, frmSpreadPreview::kPageCol), QStringLiteral("Page 1 of 1"));
    });
    command(d, 14);
    EXPECT_TRUE(shown);
    // The header is built from the statistics tab's own two dates, pickers 2 and 3, not from those
    // of the day list.
    EXPECT_EQ(p.Sp_W_Table.printSettings().header, u("/c Xray Table  ( 2026-12-01 ~ 2026-12-03 )/n"));
}

// One page: both paging buttons off with their disabled pictures.
// Several: "Next" pages to the end. Reopening starts at 75 %, which the
// set-up offers; OK writes margins and orientation, Cancel nothing; "Print"
// prints and closes.
TEST_P(XrayPaperWindow, PreviewPagesZoomsSetsUpAndPrints)
{
    XrayDesk &d = open();
    XrayPaper &p = paper(d);
    p.DateCombo_W_XrayList[0]->setDate(QDate(2026, 12, 1));
    p.DateCombo_W_XrayList[1]->setDate(QDate(2026, 12, 1));
    command(d, 10);
    {
        // Opened with show(), not modally, so the test can go on without a timer. SourceSpread is
        // set before showing.
        frmSpreadPreview w(shell);
        w.SourceSpread = &p.Sp_W_XrayListDay;
        w.show();
        EXPECT_EQ(w.windowTitle(), u("Sample Picture 미리보기 출력"));
        EXPECT_EQ(w.paging.count, 1);
        for (int col : {frmSpreadPreview::kNextCol, frmSpreadPreview::kPreviousCol})
            EXPECT_TRUE(w.fpSpread1.cell(1, col).locked) << col;
        EXPECT_TRUE(w.buttonPicture[frmSpreadPreview::kNextCol].endsWith(QStringLiteral("background/RIGHTDIS.BMP")));
        EXPECT_TRUE(w.buttonPicture[frmSpreadPreview::kPreviousCol].endsWith(QStringLiteral("background/LEFTDIS.BMP")));
        EXPECT_TRUE(w.buttonPicture[frmSpreadPreview::kPrintCol].endsWith(QStringLiteral("background/PRINT.BMP")));
        EXPECT_EQ(w.fpSpread1.text(1, frmSpreadPreview::kPageCol), QStringLiteral("Page 1 of 1"));
    }

    p.DateCombo_W_XrayList[1]->setDate(QDate(2026, 12, 5));
    command(d, 10);
    SpreadModel &list = p.Sp_W_XrayListDay;
    // The 200 lines have to take more than one page for the paging below, which the ASSERT on the
    // count makes sure of.
    list.printSettings().smartPrint = false;
    // The zoom index is shared by all previews. It is set to 12 here so that finding 3 after
    // show() proves the reset.
    PreviewZoom_I() = 12;
    frmSpreadPreview w(shell);
    w.SourceSpread = &list;
    w.show();
    EXPECT_EQ(PreviewZoom_I(), 3);
    EXPECT_EQ(w.fpSpreadPreview1->view(), *zoomView(3));
    const int pages = w.paging.count;
    ASSERT_GT(pages, 1);
    EXPECT_FALSE(w.fpSpread1.cell(1, frmSpreadPreview::kNextCol).locked);
    // The preview opens on page 1, so the loop clicks one time less than there are pages and ends
    // on the last one.
    for (int n = 2; n <= pages; ++n) {
        w.toolClick(frmSpreadPreview::kNextCol);
        EXPECT_EQ(w.fpSpread1.text(1, frmSpreadPreview::kPageCol), QStringLiteral("Page %1 of %2").arg(n).arg(pages));
    }
    EXPECT_TRUE(w.fpSpread1.cell(1, frmSpreadPreview::kNextCol).locked);
    EXPECT_FALSE(w.fpSpread1.cell(1, frmSpreadPreview::kPreviousCol).locked);
    EXPECT_EQ(w.fpSpreadPreview1->currentPage(), pages);
    orvtest::deskShot(&w, "print-preview.png");

    // A copy, not a reference, or the comparison after Cancel would compare the settings with
    // themselves.
    const GridPrintSettings before = list.printSettings();
    {
        pagesetup setup(list, &w);
        EXPECT_EQ(setup.Combo1->currentText(), QStringLiteral("75%"));
        EXPECT_EQ(setup.Combo1->count(), 14);
        // Margin and orientation are changed before Cancel, so a dialog that wrote them anyway
        // would be noticed.
        setup.pagemargin[0]->setText(QStringLiteral("0.50"));
        setup.porientation[1]->setChecked(true);
        setup.Command2[1]->click();
        EXPECT_EQ(list.printSettings(), before) << "Cancel writes nothing";
    }
    {
        pagesetup setup(list, &w);
        setup.pagemargin[0]->setText(QStringLiteral("0.50"));
        setup.pagemargin[1]->setText(QStringLiteral("0.25"));
        setup.pagemargin[2]->setText(QStringLiteral("1.00"));
        setup.pagemargin[3]->setText(QStringLiteral("0.75"));
        setup.porientation[1]->setChecked(true);
        setup.Combo1->setCurrentIndex(12);
        setup.Command2[0]->click();
    }
    const GridPrintSettings &s = list.printSettings();
    // Inches are stored as 1/1440 inch: 0.50 gives 720, 0.25 gives 360, 1.00 gives 1440 and 0.75
    // gives 1080.
    EXPECT_EQ(std::tuple(s.marginLeft, s.marginRight, s.marginTop, s.marginBottom), std::tuple(720, 360, 1440, 1080));
    EXPECT_EQ(s.orientation, QPageLayout::Landscape);
    EXPECT_EQ(PreviewZoom_I(), 12);
    EXPECT_EQ(w.fpSpreadPreview1->view(), *zoomView(12));
    {
        // A new dialog shows the stored values turned back into inches: 720 / 1440 is "0.50"
        // again.
        pagesetup setup(list, &w);
        EXPECT_EQ(setup.Combo1->currentText(), QStringLiteral("Four Pages"));
        EXPECT_EQ(setup.pagemargin[0]->text(), QStringLiteral("0.50"));
        EXPECT_TRUE(setup.porientation[1]->isChecked());
    }

    frmSpreadPreview again(shell);
    again.SourceSpread = &list;
    again.show();
    EXPECT_EQ(PreviewZoom_I(), 3) << "every opening starts at 75 %";
    {
        pagesetup setup(list, &again);
        EXPECT_EQ(setup.Combo1->currentText(), QStringLiteral("75%"));
    }
    again.toolClick(frmSpreadPreview::kPrintCol);
    EXPECT_FALSE(again.isVisible());
    // Still one print in the whole test: neither paging nor the set-up dialog printed anything.
    ASSERT_EQ(m_prints, 1);
    EXPECT_GE(pdfPages(m_dir.filePath(QStringLiteral("print1.pdf"))), 1);
    Preview_Zoom_Set(99);
    EXPECT_EQ(again.fpSpreadPreview1->view(), *zoomView(3)) << "an index outside 0-13 does nothing";
}

// The filled report prints on one page without the grid's lines, border,
// headers or shadows.
TEST(XrayReportForm, PrintsOnOnePage)
{
    SpreadModel g;
    xrayReportDesign(g);
    GridPrintSettings &all = g.printSettings();
    // Everything is switched on and the row range limited first, so the checks below prove that
    // the print settings reset them.
    all.border = all.colHeaders = all.rowHeaders = all.gridLines = all.shadows = true;
    g.printSettings().rowTo = 3;
    XrayReportFill r;
    r.title = u("판 독 소 견 서");
    r.hospital = u("오르브 의원");
    // Thirty-five lines counted from row 17 would reach row 51, the form's last row, so this is a
    // long finding for a single page.
    for (int i = 1; i <= 35; ++i)
        r.finding += QStringLiteral("line %1\r\n").arg(i);
    xrayReportFill(r, g);
    xrayReportPrintSettings(g);
    const GridPrintSettings &s = g.printSettings();
    EXPECT_FALSE(s.border || s.colHeaders || s.rowHeaders || s.gridLines || s.shadows);
    EXPECT_EQ(s.rowTo, 0) << "all pages";

    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("report.pdf")));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    FormPrintOptions o;
    o.scale = FormPrintOptions::Smart;
    o.inchColumns = true;
    EXPECT_EQ(FormPageRenderer(g, o).print(pdf), 1);
    EXPECT_GT(QFile(dir.filePath(QStringLiteral("report.pdf"))).size(), 0);
}

ORV_DB_TEST_SUITE(XrayPaperWindow);
