/*
 * Checks what clicks on the grid of earlier charts do: show and mark thumbnails, hand marked
 * images to the viewer, show a visit's memo, and copy diagnoses or a visit's lines into today's
 * chart. The tests write their own lines into Sp_W_SlipOld and then call the panel's handlers with
 * a row counted from 1. Column 11 carries the kind of a line, and the background colour of column
 * 1 marks an image for the viewer. The first fixture works with picture files in m_folder and
 * reads the viewer's calls from m_calls; the second works on an opened patient. Setup_Rec() is
 * shared, so settings are written before the window opens.
 */
#include "chartwin/ui/capturefolderfixture.h"
#include "chartwin/ui/chartwindowfixture.h"
#include "chartwin/ui/openedpatientfixture.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "app/ui/spreadview.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/ui/previous/previouschartspanel.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>

using orv::app::WinColor_To_QColor;
using orv::chart::ChartVariant;
using orv::chartwin::ChartWindow;
using orv::chartwin::PreviousChartsPanel;

namespace {

// Adds helpers for image lines and their files. picture() writes to whatever m_folder names at
// that moment, so a test can spread files over several folders by changing it between calls.
class PreviousChartsPanelTest : public orvtest::CaptureFolderWindowTest
{
protected:
    PreviousChartsPanel &panel(ChartWindow &w)
    {
        auto *p = w.findChild<PreviousChartsPanel *>();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // A picture file in the capture folder; `broken` writes bytes that are no picture.
    void picture(const QString &file, bool broken = false)
    {
        const QString path = QDir(m_folder).filePath(file);
        // The file exists under the expected name but cannot be decoded, which is a different case
        // from a missing file.
        if (broken) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
            return;
        }
        QImage img(8, 6, QImage::Format_RGB32);
        img.fill(Qt::red);
        // Always written as BMP data, even when the name ends in .jpg, so the tests that load such
        // a file depend on the format being recognised from the content.
        ASSERT_TRUE(img.save(path, "BMP"));
    }
    // An image line of the grid: date, number and picture name.
    static void imageLine(orv::app::SpreadModel &g, int row, const QString &ymd, const QString &no, const QString &picnm)
    {
        g.setText(row, 1, QStringLiteral(" Pic:") + no);
        g.setText(row, 8, ymd);
        // The kind is "4" followed by the number: image 1 gives "41". Visit headers in the other
        // tests start with 2 and order lines with 5.
        g.setText(row, 11, QStringLiteral("4") + no);
        g.setText(row, 13, no);
        g.setText(row, 14, picnm);
    }
};

TEST_P(PreviousChartsPanelTest, ChecksOfEachWindowAsItOpens)
{
    struct Case {
        ChartVariant v;
        bool pacs;
    };
    // The two windows differ only in the fourth check box, and choices() has to report the same
    // state as that box.
    for (const Case c : {Case{ChartVariant::Doctor, true}, Case{ChartVariant::Administration, false}}) {
        ChartWindow &w = open(c.v);
        PreviousChartsPanel &p = panel(w);
        SCOPED_TRACE(int(c.v));
        EXPECT_TRUE(p.Check_W_SlipOld[0]->isChecked());
        EXPECT_TRUE(p.Check_W_SlipOld[1]->isChecked());
        EXPECT_TRUE(p.Check_W_SlipOld[2]->isChecked());
        EXPECT_EQ(p.Check_W_SlipOld[3]->isChecked(), c.pacs);
        EXPECT_FALSE(p.Check_W_SlipOld[4]->isChecked());
        EXPECT_EQ(p.choices().PACS_I, c.pacs);
        // The window's grid map must lead to the very widget the panel owns, as other tests reach
        // grids by name through this map.
        EXPECT_EQ(w.grids.value(QStringLiteral("Sp_W_SlipOld")), p.Sp_W_SlipOld);
    }
}

TEST_P(PreviousChartsPanelTest, ThumbnailTogglesHeightAndMark)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    PreviousChartsPanel &p = panel(w);
    orv::app::SpreadModel &g = w.screen().Sp_W_SlipOld;
    g.setMaxCols(20);
    g.setMaxRows(2);
    imageLine(g, 1, QStringLiteral("20050301"), QStringLiteral("1"), QStringLiteral("20050301_1.jpg"));
    // No file is written for this name, so row 2 is the case of a picture that cannot be found.
    imageLine(g, 2, QStringLiteral("20050301"), QStringLiteral("2"), QStringLiteral("missing.jpg"));
    // On disk the name is the patient's chart number, a dot and the picture name from column 14.
    picture(QStringLiteral("100.20050301_1.jpg"));

    const QColor yellow = WinColor_To_QColor(Class_W_Const::Color_Yellow);
    // The first click loads the picture, raises the row and colours the line.
    p.Sp_W_SlipOld_Click(1);
    ASSERT_TRUE(p.hasThumbnail(1));
    // Views count rows from 0, so rowHeight(0) belongs to grid row 1.
    const int tall = p.Sp_W_SlipOld->rowHeight(0);
    EXPECT_EQ(g.cell(1, 1).back, yellow);
    EXPECT_EQ(g.cell(1, 8).back, yellow);
    p.Sp_W_SlipOld_Click(1);
    EXPECT_LT(p.Sp_W_SlipOld->rowHeight(0), tall);
    // An invalid colour means the cell has no background of its own: the second click removes the
    // mark and does not paint it white.
    EXPECT_FALSE(g.cell(1, 2).back.isValid());
    // The third click must bring back exactly the height of the first, so folding the row loses
    // nothing.
    p.Sp_W_SlipOld_Click(1);
    EXPECT_EQ(p.Sp_W_SlipOld->rowHeight(0), tall);
    EXPECT_EQ(g.cell(1, 2).back, yellow);

    // A missing file leaves its row as it was.
    p.Sp_W_SlipOld_Click(2);
    EXPECT_FALSE(p.hasThumbnail(2));
    EXPECT_FALSE(g.cell(2, 1).back.isValid());
}

TEST_P(PreviousChartsPanelTest, ViewerGetsTheFirstEightMarkedImagesThatLoad)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    PreviousChartsPanel &p = panel(w);
    orv::app::SpreadModel &g = w.screen().Sp_W_SlipOld;
    // With no image marked there is nothing to show, and the handler reports that by returning
    // false.
    EXPECT_FALSE(p.Sp_W_SlipOld_RightClick());

    g.setMaxCols(20);
    g.setMaxRows(11);
    const QColor yellow = WinColor_To_QColor(Class_W_Const::Color_Yellow);
    // Eleven lines are needed to pass the limit of eight: row 2 does not load and row 5 is not
    // marked, which leaves nine candidates (1, 3, 4, 6 to 11), and row 11 is the one cut off.
    for (int row = 1; row <= 11; ++row) {
        const QString no = QString::number(row);
        // Row 3 is a drawing saved with the capital extension, row 2 no picture.
        const QString picnm = row == 3 ? QStringLiteral("B000000003") : QStringLiteral("p") + no + QStringLiteral(".jpg");
        // The day is the row number padded to two digits, so row 3 becomes 20050303.
        imageLine(g, row, QStringLiteral("200503%1").arg(row, 2, 10, QLatin1Char('0')), no, picnm);
        // The drawing's file has no chart number in front and takes the extension .BMP, while its
        // grid line holds the bare name.
        if (row == 3)
            picture(picnm + QStringLiteral(".BMP"));
        else
            picture(QStringLiteral("100.") + picnm, row == 2);
        // Coloured directly instead of by a click, so row 2 is marked although its picture cannot
        // be loaded.
        if (row != 5)
            g.setBackColor(row, 1, yellow);
    }
    ASSERT_TRUE(p.Sp_W_SlipOld_RightClick());
    ASSERT_EQ(m_calls.size(), 1);
    EXPECT_EQ(m_calls[0].chartNo, QStringLiteral("100"));
    EXPECT_EQ(m_calls[0].name, orvtest::u("홍길동"));
    // Each entry reads name@date/number. Row 2 does not use up one of the eight places: the list
    // goes on to p10.jpg.
    EXPECT_EQ(m_calls[0].files, (QStringList{"p1.jpg@20050301/1", "B000000003@20050303/3", "p4.jpg@20050304/4",
                                             "p6.jpg@20050306/6", "p7.jpg@20050307/7", "p8.jpg@20050308/8",
                                             "p9.jpg@20050309/9", "p10.jpg@20050310/10"}));
}

// The doctor's chart also finds a picture in a lower-numbered sibling of its
// capture folder; the administration chart looks only in its slot's folder.
TEST_P(PreviousChartsPanelTest, ThumbnailAndViewerFolderOfEachWindow)
{
    const QString numbered = QDir(m_dir.path()).filePath(QStringLiteral("cap05"));
    // Points the helper at the lower-numbered folder for older.jpg; it is moved to cap05 before
    // own.jpg is written, so each folder holds exactly one picture.
    m_folder = QDir(m_dir.path()).filePath(QStringLiteral("cap04"));
    ASSERT_TRUE(QDir().mkpath(numbered));
    ASSERT_TRUE(QDir().mkpath(m_folder));
    // Only cap05 is configured. cap04 can be found only by searching beside it.
    Setup_Rec().Kwa(1).Path.Capture_T = numbered;
    picture(QStringLiteral("100.older.jpg"));
    m_folder = numbered;
    picture(QStringLiteral("100.own.jpg"));
    // The administration chart hands the viewer its pictures only, without
    // the patient.
    struct Case {
        ChartVariant v;
        bool siblingFound;
        QStringList shown;
        bool picturesOnly;
    };
    const Case cases[] = {{ChartVariant::Doctor, true, {"older.jpg@20050301/1", "own.jpg@20050302/2"}, false},
                          {ChartVariant::Administration, false, {"own.jpg@20050302/2"}, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.v));
        // The calls pile up across windows, and the check below expects exactly one for this
        // window.
        m_calls.clear();
        ChartWindow &w = open(c.v);
        orvtest::showChartPatient(w);
        PreviousChartsPanel &p = panel(w);
        orv::app::SpreadModel &g = w.screen().Sp_W_SlipOld;
        g.setMaxCols(20);
        g.setMaxRows(2);
        imageLine(g, 1, QStringLiteral("20050301"), QStringLiteral("1"), QStringLiteral("older.jpg"));
        imageLine(g, 2, QStringLiteral("20050302"), QStringLiteral("2"), QStringLiteral("own.jpg"));
        p.Sp_W_SlipOld_Click(1);
        p.Sp_W_SlipOld_Click(2);
        EXPECT_EQ(p.hasThumbnail(1), c.siblingFound);
        EXPECT_TRUE(p.hasThumbnail(2));
        // A line without its file is not marked and does not reach the viewer.
        g.setBackColor(1, 1, WinColor_To_QColor(Class_W_Const::Color_Yellow));
        ASSERT_TRUE(p.Sp_W_SlipOld_RightClick());
        ASSERT_EQ(m_calls.size(), 1);
        EXPECT_EQ(m_calls[0].picturesOnly, c.picturesOnly);
        EXPECT_EQ(m_calls[0].chartNo, c.picturesOnly ? QString() : QStringLiteral("100"));
        EXPECT_EQ(m_calls[0].name, c.picturesOnly ? QString() : orvtest::u("홍길동"));
        EXPECT_EQ(m_calls[0].files, c.shown);
    }
}

TEST_P(PreviousChartsPanelTest, VisitMemoTipOnlyOverAVisitHeaderOfTheDoctorsChart)
{
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        ChartWindow &w = open(v);
        PreviousChartsPanel &p = panel(w);
        orv::app::SpreadModel &g = w.screen().Sp_W_SlipOld;
        g.setMaxCols(20);
        g.setMaxRows(2);
        g.setText(1, 1, QStringLiteral("(2005-03-01)"));
        g.setText(1, 11, QStringLiteral("2001"));
        g.setText(1, 20, orvtest::u("다음 주 재진"));
        g.setText(2, 1, QStringLiteral("AA100"));
        g.setText(2, 11, QStringLiteral("5001"));
        // The same memo as in row 1, so a missing tip on this row cannot be put down to an empty
        // memo.
        g.setText(2, 20, orvtest::u("다음 주 재진"));
        const bool doctor = v == ChartVariant::Doctor;
        EXPECT_EQ(p.showTip(1), doctor);
        EXPECT_EQ(p.Panel_ToolTip->text(), doctor ? orvtest::u("다음 주 재진") : QString());
        // In the doctor's chart the tip of row 1 is still up at this point, so this also checks
        // that moving to another kind of line hides and empties it.
        EXPECT_FALSE(p.showTip(2));
        EXPECT_TRUE(p.Panel_ToolTip->isHidden());
        EXPECT_TRUE(p.Panel_ToolTip->text().isEmpty());
    }
}

// A click through the window copies a month's diagnoses into today's chart
// with the window's own entry: the master look-up runs, the earlier name
// stays, a code already present is not entered twice.
class PreviousChartsPanelCopy : public orvtest::OpenedPatientWindowTest
{
};

TEST_P(PreviousChartsPanelCopy, DiagnosisBlockClickedInTheDoctorsChart)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    auto *p = w.findChild<PreviousChartsPanel *>();
    ASSERT_NE(p, nullptr);
    orv::chart::ChartScreen &s = w.screen();
    orv::app::SpreadModel &g = s.Sp_W_SlipOld;
    g.setMaxCols(20);
    g.setMaxRows(4);
    // Text, month and kind of four lines. The block of 2005.05 is rows 2 and 3; the header of
    // 2005.04 in row 4 ends it.
    const char *const rows[4][3] = {{"(외래)", "2005.05", "1001"}, {"J00", "감기 예전", "1002"},
                                    {"K29", "위염 예전", "1003"}, {"(외래)", "2005.04", "1004"}};
    for (int r = 1; r <= 4; ++r) {
        g.setText(r, 1, orvtest::u(rows[r - 1][0]));
        g.setText(r, 2, orvtest::u(rows[r - 1][1]));
        g.setText(r, 8, QStringLiteral("20050590"));
        g.setText(r, 11, QString::fromLatin1(rows[r - 1][2]));
    }
    // J00 is already in today's chart under a different name than in the old block, which shows
    // whether the copy overwrites it.
    s.Sp_W_Dis.setText(1, 1, QStringLiteral("J00"));
    s.Sp_W_Dis.setText(1, 2, orvtest::u("감기"));

    p->Sp_W_SlipOld_Click(1);

    EXPECT_EQ(s.Sp_W_Dis.text(1, 2), orvtest::u("감기"));
    // K29 takes row 2, directly below the existing entry: the skipped J00 leaves no gap.
    EXPECT_EQ(s.Sp_W_Dis.text(2, 1), QStringLiteral("K29"));
    EXPECT_EQ(s.Sp_W_Dis.text(2, 2), orvtest::u("위염 예전"));
    EXPECT_TRUE(s.Sp_W_Dis.text(3, 1).isEmpty());
}

// A click on a visit header enters the visit's lines through the window's
// own order entry, filtered by the user's copy settings; the image line and
// claim memo inside the visit and the next visit are not copied.
struct PanelVisitCase {
    // Shown in the trace of a failing case, together with the window.
    const char *name;
    // Goes to Cho_RepPI_I and sets how much is copied: 1 takes class 03/01, 3 adds 03/02, and 5
    // adds classes 04 and 02. In these three cases the text line comes along.
    short repPI;
    // Goes to Cho_RepSlipPI_I. With 1, and the other setting at 0, the coded lines of the three
    // classes are copied and the text line is left out.
    short repSlipPI;
    // Expected lines in order; a line without a code is written as a slash and its text.
    QStringList lines;
};

const PanelVisitCase kPanelVisits[] = {
    {"class_03_01", 1, 0, {"A100", "/기침"}},
    {"class_03", 3, 0, {"A100", "B200", "/기침"}},
    {"classes_02_to_04", 5, 0, {"A100", "B200", "PT9", "C300", "/기침"}},
    {"no_text_lines", 0, 1, {"A100", "B200", "PT9", "C300"}},
};

TEST_P(PreviousChartsPanelCopy, VisitHeaderClickedInEachWindow)
{
    // Gives the fee code C300 a row in the medi table before a window opens, since lines are
    // entered through the window's own order entry.
    exec(orv::app::Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, bunbohum_i) "
                       "VALUES ('20000101', 'C300', 'YC300', 'fee', 2)"));
    for (const PanelVisitCase &c : kPanelVisits)
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        SCOPED_TRACE(std::string(c.name) + (v == ChartVariant::Doctor ? " doctor" : " administration"));
        Setup_Rec().User.Cho_RepPI_I = c.repPI;
        Setup_Rec().User.Cho_RepSlipPI_I = c.repSlipPI;
        ChartWindow &w = open(v);
        orvtest::showChartPatient(w);
        auto *p = w.findChild<PreviousChartsPanel *>();
        ASSERT_NE(p, nullptr);
        orv::chart::ChartScreen &s = w.screen();
        // Empties the order grid from row 2 down, because any line already there would be
        // collected below as if it had been copied.
        for (int row = 2; row <= s.Sp_W_Slip.MaxRows(); ++row)
            for (int col = 1; col <= s.Sp_W_Slip.MaxCols(); ++col)
                s.Sp_W_Slip.setText(row, col, QString());
        orv::app::SpreadModel &g = s.Sp_W_SlipOld;
        // Columns 1, 2, 3 (dose), 4 (days), 11 (kind), 14 and 15 (class).
        const char *const rows[][7] = {
            {"(외래)", "2005-03-10", "", "", "2001", "", ""},   {"[청구메모]", "JT001 - a,b,c", "", "", "", "", ""},
            {" Pic:1", "", "", "", "4001", "", ""},             {"A100", "drug", "1", "3", "5001", "03", "01"},
            {"B200", "lab", "1", "1", "5002", "03", "02"},      {"PT9", "pt", "1", "1", "5003", "04", "01"},
            {"C300", "fee", "1", "1", "5004", "02", "01"},      {"", "기침", "", "", "5005", "", ""},
            {"(외래)", "2005-03-03", "", "", "2002", "", ""},   {"A100", "drug", "1", "3", "5006", "03", "01"},
        };
        g.setMaxCols(20);
        g.setMaxRows(int(std::size(rows)));
        int r = 0;
        for (const auto &row : rows) {
            ++r;
            // Maps the seven values of a row to their grid columns: the sixth value, the class,
            // goes to column 14.
            const int cols[7] = {1, 2, 3, 4, 11, 14, 15};
            for (int i = 0; i < 7; ++i)
                g.setText(r, cols[i], orvtest::u(row[i]));
        }

        // Row 1 is the first visit's header. Its lines run to row 8; the next header in row 9
        // stops the copy, so the A100 of row 10 must not appear as a second one.
        p->Sp_W_SlipOld_Click(1);

        QStringList lines;
        // Reduces the grid to the notation of the cases: the code if there is one, else a slash
        // and the name; blank rows are skipped.
        for (int row = 2; row <= s.Sp_W_Slip.MaxRows(); ++row) {
            const QString code = s.Sp_W_Slip.text(row, 1).trimmed(), name = s.Sp_W_Slip.text(row, 2).trimmed();
            if (!code.isEmpty())
                lines << code;
            else if (!name.isEmpty())
                lines << QLatin1Char('/') + name;
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(s.Sp_W_Slip.text(2, 2), QStringLiteral("drug")) << "the master's name";
    }
}

TEST_P(PreviousChartsPanelCopy, RedMonthClickedOnTheMonthGridSearchesThatMonth)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    orv::chart::ChartScreen &s = w.screen();
    orv::app::SpreadView *month = w.grids.value(QStringLiteral("Sp_W_Month"));
    ASSERT_NE(month, nullptr);
    // Starts from an empty grid, so that its row count tells whether a search ran.
    orv::chart::emptyGrid(s.Sp_W_SlipOld);
    s.Sp_W_Month.setText(1, 1, QStringLiteral("2005"));
    // Column 1 holds the year, so a month stands one column further right: June is column 7, which
    // is index 6 in the model.
    s.Sp_W_Month.setForeColor(1, 7, WinColor_To_QColor(Class_W_Const::Color_Red));

    emit month->clicked(s.Sp_W_Month.index(0, 5)); // May: not red
    EXPECT_EQ(s.Sp_W_SlipOld.MaxRows(), 0);
    emit month->clicked(s.Sp_W_Month.index(0, 6)); // June
    // The red month fills the grid, while the click on May before it left the grid empty.
    EXPECT_GT(s.Sp_W_SlipOld.MaxRows(), 0);
    EXPECT_EQ(s.Sp_W_Month.text(1, 1), QStringLiteral("2005"));
    // The search must leave the month grid as it was, with June still red and the year in place.
    EXPECT_EQ(s.Sp_W_Month.cell(1, 7).fore, WinColor_To_QColor(Class_W_Const::Color_Red));
}

} // namespace

ORV_DB_TEST_SUITE(PreviousChartsPanelTest);
ORV_DB_TEST_SUITE(PreviousChartsPanelCopy);
