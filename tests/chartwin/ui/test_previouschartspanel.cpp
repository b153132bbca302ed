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
        if (broken) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
            return;
        }
        QImage img(8, 6, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(path, "BMP"));
    }
    // An image line of the grid: date, number and picture name.
    static void imageLine(orv::app::SpreadModel &g, int row, const QString &ymd, const QString &no, const QString &picnm)
    {
        g.setText(row, 1, QStringLiteral(" Pic:") + no);
        g.setText(row, 8, ymd);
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
    imageLine(g, 2, QStringLiteral("20050301"), QStringLiteral("2"), QStringLiteral("missing.jpg"));
    picture(QStringLiteral("100.20050301_1.jpg"));

    const QColor yellow = WinColor_To_QColor(Class_W_Const::Color_Yellow);
    p.Sp_W_SlipOld_Click(1);
    ASSERT_TRUE(p.hasThumbnail(1));
    const int tall = p.Sp_W_SlipOld->rowHeight(0);
    EXPECT_EQ(g.cell(1, 1).back, yellow);
    EXPECT_EQ(g.cell(1, 8).back, yellow);
    p.Sp_W_SlipOld_Click(1);
    EXPECT_LT(p.Sp_W_SlipOld->rowHeight(0), tall);
    EXPECT_FALSE(g.cell(1, 2).back.isValid());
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
    EXPECT_FALSE(p.Sp_W_SlipOld_RightClick());

    g.setMaxCols(20);
    g.setMaxRows(11);
    const QColor yellow = WinColor_To_QColor(Class_W_Const::Color_Yellow);
    for (int row = 1; row <= 11; ++row) {
        const QString no = QString::number(row);
        // Row 3 is a drawing saved with the capital extension, row 2 no picture.
        const QString picnm = row == 3 ? QStringLiteral("B000000003") : QStringLiteral("p") + no + QStringLiteral(".jpg");
        imageLine(g, row, QStringLiteral("200503%1").arg(row, 2, 10, QLatin1Char('0')), no, picnm);
        if (row == 3)
            picture(picnm + QStringLiteral(".BMP"));
        else
            picture(QStringLiteral("100.") + picnm, row == 2);
        if (row != 5)
            g.setBackColor(row, 1, yellow);
    }
    ASSERT_TRUE(p.Sp_W_SlipOld_RightClick());
    ASSERT_EQ(m_calls.size(), 1);
    EXPECT_EQ(m_calls[0].chartNo, QStringLiteral("100"));
    EXPECT_EQ(m_calls[0].name, orvtest::u("홍길동"));
    EXPECT_EQ(m_calls[0].files, (QStringList{"p1.jpg@20050301/1", "B000000003@20050303/3", "p4.jpg@20050304/4",
                                             "p6.jpg@20050306/6", "p7.jpg@20050307/7", "p8.jpg@20050308/8",
                                             "p9.jpg@20050309/9", "p10.jpg@20050310/10"}));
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
        g.setText(2, 20, orvtest::u("다음 주 재진"));
        const bool doctor = v == ChartVariant::Doctor;
        EXPECT_EQ(p.showTip(1), doctor);
        EXPECT_EQ(p.Panel_ToolTip->text(), doctor ? orvtest::u("다음 주 재진") : QString());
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
    const char *const rows[4][3] = {{"(외래)", "2005.05", "1001"}, {"J00", "감기 예전", "1002"},
                                    {"K29", "위염 예전", "1003"}, {"(외래)", "2005.04", "1004"}};
    for (int r = 1; r <= 4; ++r) {
        g.setText(r, 1, orvtest::u(rows[r - 1][0]));
        g.setText(r, 2, orvtest::u(rows[r - 1][1]));
        g.setText(r, 8, QStringLiteral("20050590"));
        g.setText(r, 11, QString::fromLatin1(rows[r - 1][2]));
    }
    s.Sp_W_Dis.setText(1, 1, QStringLiteral("J00"));
    s.Sp_W_Dis.setText(1, 2, orvtest::u("감기"));

    p->Sp_W_SlipOld_Click(1);

    EXPECT_EQ(s.Sp_W_Dis.text(1, 2), orvtest::u("감기"));
    EXPECT_EQ(s.Sp_W_Dis.text(2, 1), QStringLiteral("K29"));
    EXPECT_EQ(s.Sp_W_Dis.text(2, 2), orvtest::u("위염 예전"));
    EXPECT_TRUE(s.Sp_W_Dis.text(3, 1).isEmpty());
}

TEST_P(PreviousChartsPanelCopy, RedMonthClickedOnTheMonthGridSearchesThatMonth)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    orv::chart::ChartScreen &s = w.screen();
    orv::app::SpreadView *month = w.grids.value(QStringLiteral("Sp_W_Month"));
    ASSERT_NE(month, nullptr);
    orv::chart::emptyGrid(s.Sp_W_SlipOld);
    s.Sp_W_Month.setText(1, 1, QStringLiteral("2005"));
    s.Sp_W_Month.setForeColor(1, 7, WinColor_To_QColor(Class_W_Const::Color_Red));

    emit month->clicked(s.Sp_W_Month.index(0, 5)); // May: not red
    EXPECT_EQ(s.Sp_W_SlipOld.MaxRows(), 0);
    emit month->clicked(s.Sp_W_Month.index(0, 6)); // June
    EXPECT_GT(s.Sp_W_SlipOld.MaxRows(), 0);
    EXPECT_EQ(s.Sp_W_Month.text(1, 1), QStringLiteral("2005"));
    EXPECT_EQ(s.Sp_W_Month.cell(1, 7).fore, WinColor_To_QColor(Class_W_Const::Color_Red));
}

} // namespace

ORV_DB_TEST_SUITE(PreviousChartsPanelTest);
ORV_DB_TEST_SUITE(PreviousChartsPanelCopy);
