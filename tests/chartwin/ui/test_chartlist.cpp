#include "chartwin/ui/chartwindowfixture.h"
#include "chartwin/ui/openedpatientfixture.h"

#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "chart/services/wardhooks.h"
#include "chartwin/shell/chartfiles.h"
#include "chartwin/ui/previous/frm_w_chart_list.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace ChartFiles = orv::chartwin::ChartFiles;
using orvtest::u;

namespace {

// The ward window as the viewer sees it: its loaded flag and order sheet.
class ChartListWard : public orv::chart::WardHooks
{
public:
    ChartListWard(bool *loaded, orv::app::SpreadModel *sheet) : m_loaded(loaded), m_sheet(sheet) {}
    bool IpInf_Loaded_B() const override { return *m_loaded; }
    orv::app::SpreadModel *wardOrderSheet() override { return m_sheet; }

private:
    // Both belong to the test and must outlive any call made through the hooks. The flag is read
    // at each call, so a test can flip it without installing new hooks.
    bool *m_loaded;
    orv::app::SpreadModel *m_sheet;
};

class ChartListTest : public orvtest::OpenedPatientWindowTest
{
protected:
    // A fresh viewer, shown (its first activation done).
    frm_W_Chart_List *viewer()
    {
        auto *w = new frm_W_Chart_List;
        w->show();
        QApplication::processEvents();
        return w;
    }
    // One character for each box, box 0 first: "10100" means that only boxes 0 and 2 are ticked.
    // Unlike the number kept in the file, it includes the last box.
    static QString ticks(const frm_W_Chart_List &w)
    {
        QString t;
        for (QCheckBox *box : w.Check_W_SlipOld)
            t += box->isChecked() ? u'1' : u'0';
        return t;
    }
};

TEST_P(ChartListTest, ChecksKeptAsABitMask)
{
    const QString file = ChartFiles::chartListFile();
    QPointer<frm_W_Chart_List> w = viewer();
    EXPECT_EQ(ticks(*w), QStringLiteral("11110")) << "no file: every box but \"Cap\"";
    w->Check_W_SlipOld[1]->setChecked(false);
    w->Check_W_SlipOld[3]->setChecked(false);
    w->Check_W_SlipOld[4]->setChecked(true);
    w->close();
    // A deferred delete is not carried out by a plain processEvents() call here, so it is sent
    // explicitly before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()) << "deleted when it closes";
    // Box i counts as 2^i: boxes 0 and 2 give 1 + 4 = 5. Box 4 is ticked too but adds nothing,
    // which is why the next viewer shows it clear.
    EXPECT_EQ(ChartFiles::readNumberFile(file), 5);

    w = viewer();
    EXPECT_EQ(ticks(*w), QStringLiteral("10100"));
    for (int i = 0; i < 4; ++i)
        w->Check_W_SlipOld[i]->setChecked(true);
    w->close();
    // Read straight after close(), with no deferred delete sent, so the number must be written by
    // the time close() returns. Boxes 0 to 3 give 1 + 2 + 4 + 8 = 15.
    EXPECT_EQ(ChartFiles::readNumberFile(file), 15);
}

TEST_P(ChartListTest, SearchesOnFirstActivationOnlyForAChartNumber)
{
    Public_Dim().ChartNo_T.clear();
    Public_Dim().Ymd_T = QStringLiteral("20050610");
    frm_W_Chart_List *w = viewer();
    EXPECT_EQ(w->slipOld.MaxRows(), 0);
    w->Command_W_OldSlip_Click();
    EXPECT_EQ(w->slipOld.MaxRows(), 0) << "nor on \"Open\"";
    EXPECT_EQ(w->ComBo_W_SlipOld[0]->itemText(0), QStringLiteral("00.All"));
    EXPECT_EQ(w->ComBo_W_SlipOld[1]->currentText(), u("1.2개월"));
    w->close();

    // Marks June 2005 for chart 100, matching the date set above; the new viewer finds it without
    // a click.
    exec(orv::app::Sql("INSERT INTO chart_month (chartno_t, yyyy_t, kwa_i, month6_t) VALUES ('100', '2005', 1, '1')"));
    Public_Dim().ChartNo_T = QStringLiteral("100");
    w = viewer();
    ASSERT_GT(w->slipOld.MaxRows(), 0);
    EXPECT_EQ(w->slipOld.text(1, 8).left(6), QStringLiteral("200506"));
    EXPECT_EQ(w->month.cell(1, 7).fore, orv::app::WinColor_To_QColor(Class_W_Const::Color_Red)) << "June 2005";
    orvtest::chartShot(w, "chart-list.png");
    w->close();
}

TEST_P(ChartListTest, ReceptionOpensItModallyByName)
{
    ASSERT_TRUE(orv::app::DeskRegistry::has(QStringLiteral("frm_W_Chart_List")));
    QString title;
    bool modal = false;
    // Queued before the modal open, which blocks until the window closes; the timer fires inside
    // that wait, reads the window and closes it so that the test can go on.
    QTimer::singleShot(0, [&] {
        QWidget *w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        title = w->windowTitle();
        modal = w->isModal();
        w->close();
    });
    EXPECT_TRUE(orv::app::DeskRegistry::open(QStringLiteral("frm_W_Chart_List"), true));
    EXPECT_EQ(title, QStringLiteral("Chart"));
    EXPECT_TRUE(modal);
}

TEST_P(ChartListTest, VisitHeaderCopiedOnlyWhileTheWardIsLoaded)
{
    bool loaded = false;
    // Row 1 is filled and row 2 blank, so the visit's two lines must land in rows 2 and 3, leaving
    // 3 rows and "KEEP" untouched.
    orv::app::SpreadModel sheet(2, 10);
    sheet.setText(1, 1, QStringLiteral("KEEP"));
    orv::chart::installWardHooks(std::make_unique<ChartListWard>(&loaded, &sheet));
    frm_W_Chart_List *w = viewer();
    orv::app::SpreadModel &g = w->slipOld;
    g.setMaxRows(4);
    g.setMaxCols(20);
    // Rows 1 and 4 are visit headers, rows 2 and 3 the lines of the first visit. A click on row 1
    // copies rows 2 and 3 without the header and stops before the next visit.
    const char *const rows[4][5] = {{"(외래)", "2005-03-10", "", "2001", ""},
                                    {"A100", "drug", "2", "5001", "03"},
                                    {"", "기침", "", "5002", ""},
                                    {"(외래)", "2005-03-03", "", "2002", ""}};
    for (int r = 1; r <= 4; ++r) {
        const int cols[5] = {1, 2, 3, 11, 14};
        for (int i = 0; i < 5; ++i)
            g.setText(r, cols[i], u(rows[r - 1][i]));
    }

    w->Sp_W_SlipOld_Click(1);
    EXPECT_EQ(sheet.text(2, 1), QString()) << "the ward is not loaded";
    loaded = true;
    w->Sp_W_SlipOld_Click(2);
    EXPECT_EQ(sheet.text(2, 1), QString()) << "an order line is no visit header";
    w->Sp_W_SlipOld_Click(1);
    EXPECT_EQ(sheet.MaxRows(), 3);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("KEEP"));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("A100"));
    EXPECT_EQ(sheet.text(2, 3), QStringLiteral("2"));
    EXPECT_EQ(sheet.text(3, 2), u("기침"));
    w->close();
}

TEST_P(ChartListTest, ImageLinesOfTheSlotsCaptureFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Setup_Rec().Kwa(1).Path.Capture_T = dir.path();
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::blue);
    // The file name is the chart number, a dot and the name held in the grid, here "100." before
    // "20050301_1.jpg". The drawing below has no such prefix, and its grid name lacks the
    // extension.
    ASSERT_TRUE(img.save(QDir(dir.path()).filePath(QStringLiteral("100.20050301_1.jpg")), "JPG"));
    ASSERT_TRUE(img.save(QDir(dir.path()).filePath(QStringLiteral("B000000007.BMP")), "BMP"));
    Public_Dim().ChartNo_T = QStringLiteral("100");
    Public_Dim().Ymd_T = QStringLiteral("20050610");
    frm_W_Chart_List *w = viewer();
    orv::app::SpreadModel &g = w->slipOld;
    g.setMaxRows(3);
    g.setMaxCols(20);
    const char *const names[3] = {"20050301_1.jpg", "B000000007", "missing.jpg"};
    for (int r = 1; r <= 3; ++r) {
        g.setText(r, 11, QStringLiteral("400%1").arg(r));
        g.setText(r, 14, QString::fromLatin1(names[r - 1]));
    }
    const QColor yellow = orv::app::WinColor_To_QColor(Class_W_Const::Color_Yellow);
    for (int r = 1; r <= 3; ++r)
        w->Sp_W_SlipOld_Click(r);
    EXPECT_TRUE(w->hasThumbnail(1));
    EXPECT_TRUE(w->hasThumbnail(2)) << "a drawing by the chart windows' name rule";
    EXPECT_FALSE(w->hasThumbnail(3));
    EXPECT_EQ(g.cell(1, 8).back, yellow);
    EXPECT_FALSE(g.cell(3, 1).back.isValid());
    // The view counts rows from 0 and the model from 1, so this is the height of model row 1 while
    // its picture shows. The second click on that row folds it back and clears its colour.
    const int tall = w->Sp_W_SlipOld->rowHeight(0);
    w->Sp_W_SlipOld_Click(1);
    EXPECT_LT(w->Sp_W_SlipOld->rowHeight(0), tall);
    EXPECT_FALSE(g.cell(1, 1).back.isValid());
    w->close();
}

} // namespace

ORV_DB_TEST_SUITE(ChartListTest);
