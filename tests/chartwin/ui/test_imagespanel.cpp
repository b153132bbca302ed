/*
 * Exercises the image list and the small drawing pane of the doctor's chart, using rows of table
 * capture and picture files in a temporary image folder. A test seeds rows, files and settings,
 * opens the window, brings in the patient, and then calls the panes' handlers or sends them mouse
 * events. Results are read from row heights, pixels and captions, and from the file list recorded
 * in m_calls when marked images are handed over for viewing. The pictures are plain single
 * colours, so one pixel tells which picture is shown or whether something was drawn on it.
 */
#include "chart/support/capturetable.h"
#include "chartwin/ui/capturefolderfixture.h"
#include "chartwin/ui/chartwindowfixture.h"

#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "app/ui/spreadview.h"
#include "chart/images/drawings.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/ui/chartwidgets.h"
#include "chartwin/ui/images/drawingpane.h"
#include "chartwin/ui/images/imagespanel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>

using orv::app::Sql;
using orv::app::WinColor_To_QColor;
using orv::chart::ChartVariant;
using orv::chartwin::ChartWindow;
using orv::chartwin::DrawingPane;
using orv::chartwin::ImagesPanel;
using orv::chartwin::ChartWidgets::pointsToPixels;

namespace {

// The doctor's chart with table `capture` and an image folder.
class ImagesPanelTest : public orvtest::CaptureFolderWindowTest
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        QList<QList<orv::app::Schema::Table>> sets = ChartWindowTest::initialTables();
        sets << orvtest::captureTable();
        return sets;
    }
    // Adds an image of chart 100. The list tests give the name without its extension: the file for
    // "A0001" is "A0001.jpg".
    void row(const char *ymd, int picno, const char *picnm)
    {
        exec(Sql("INSERT INTO capture (code, ymd, picno, picnm) VALUES ('100', ?, ?, ?)",
                 {QString::fromLatin1(ymd), picno, QString::fromLatin1(picnm)}));
    }
    // The suffix of the name decides the file format. Tests that compare exact pixels need a
    // lossless one such as PNG, since JPEG may shift the colour.
    QString picture(const QString &file, QRgb colour)
    {
        QImage img(16, 12, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = QDir(m_folder).filePath(file);
        EXPECT_TRUE(img.save(path));
        return path;
    }
    template <typename T> T &child(ChartWindow &w)
    {
        auto *c = w.findChild<T *>();
        EXPECT_NE(c, nullptr);
        return *c;
    }
};

// The list puts a heading row before each date, so three images on two dates make five rows:
// heading 1, images 2 and 3, heading 4, image 5.
TEST_P(ImagesPanelTest, ListShowsThumbnailsFoldsDatesAndMarksImages)
{
    row("20050301", 1, "A0001");
    row("20050301", 2, "A0002");
    row("20050302", 1, "A0003");
    picture(QStringLiteral("A0001.jpg"), qRgb(255, 0, 0));
    ChartWindow &w = open(ChartVariant::Doctor);
    EXPECT_EQ(open(ChartVariant::Administration).findChild<ImagesPanel *>(), nullptr);
    orvtest::showChartPatient(w);
    ImagesPanel &p = child<ImagesPanel>(w);
    const orv::app::SpreadModel &list = w.screen().Sp_M_PicList;
    EXPECT_EQ(list.MaxRows(), 0);
    // Without the option that loads it at the opening, the list loads when
    // its page is chosen.
    ASSERT_FALSE(Setup_Rec().User.OldSlip_ReadCaptureList_B);
    w.SSTab_W_Chart[1]->setCurrentWidget(&p);
    ASSERT_EQ(list.MaxRows(), 5);
    EXPECT_TRUE(p.hasThumbnail(2));
    EXPECT_FALSE(p.hasThumbnail(3)) << "no file";
    // Reads the three image rows and leaves out the headings. The view counts rows from 0, the
    // list from 1.
    auto heights = [&p] {
        QList<int> h;
        for (int r : {2, 3, 5})
            h << p.Sp_M_PicList->rowHeight(r - 1);
        return h;
    };
    const int plain = pointsToPixels(15), tall = pointsToPixels(55);
    EXPECT_EQ(heights(), (QList<int>{plain, plain, plain}));
    // A click on an image marks it, and a marked image with a thumbnail grows from 15 to 55
    // points.
    p.Sp_M_PicList_Click(2);
    EXPECT_EQ(heights(), (QList<int>{tall, plain, plain}));
    // A click on a heading folds its own date to height 0; row 5 belongs to the other date and
    // keeps its height.
    p.Sp_M_PicList_Click(1);
    EXPECT_EQ(heights(), (QList<int>{0, 0, plain}));
    // Unfolding brings row 2 back tall, so the mark survived the fold.
    p.Sp_M_PicList_Click(1);
    EXPECT_EQ(heights(), (QList<int>{tall, plain, plain}));
    p.Sp_M_PicList_Click(2);
    EXPECT_EQ(heights(), (QList<int>{plain, plain, plain}));
}

TEST_P(ImagesPanelTest, RightClickShowsThePreviousGridsMarkedImagesThenTheLists)
{
    for (int n = 1; n <= 3; ++n)
        row("20050301", n, qPrintable(QStringLiteral("L%1").arg(n)));
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    ImagesPanel &p = child<ImagesPanel>(w);
    for (int n = 1; n <= 3; ++n)
        picture(QStringLiteral("L%1.jpg").arg(n), qRgb(0, 0, 255));
    orv::chartwin::Images_Load(w);
    // One heading and three images, which puts L1 on row 2, L2 on row 3 and L3 on row 4.
    ASSERT_EQ(w.screen().Sp_M_PicList.MaxRows(), 4);
    EXPECT_FALSE(p.Sp_M_PicList_RightClick()) << "nothing marked";

    orv::app::SpreadModel &old = w.screen().Sp_W_SlipOld;
    old.setMaxCols(20);
    old.setMaxRows(7);
    // Seven marked rows in the previous-visit grid. Yellow in column 1 is the mark; columns 8, 13
    // and 14 give date, number and file name. The file on disk carries the chart number in front,
    // as in "100.p1.jpg".
    for (int r = 1; r <= 7; ++r) {
        const QString picnm = QStringLiteral("p%1.jpg").arg(r);
        picture(QStringLiteral("100.") + picnm, qRgb(0, 255, 0));
        old.setText(r, 8, QStringLiteral("20050201"));
        old.setText(r, 13, QString::number(r));
        old.setText(r, 14, picnm);
        old.setBackColor(r, 1, WinColor_To_QColor(Class_W_Const::Color_Yellow));
    }
    p.Sp_M_PicList_Click(3);
    p.Sp_M_PicList_Click(4);

    ASSERT_TRUE(p.Sp_M_PicList_RightClick());
    ASSERT_EQ(m_calls.size(), 1);
    const QStringList files = m_calls[0].files;
    // Nine images are marked, seven in the grid and two in the list, but eight are passed on: the
    // grid's come first, L2 takes the last place and L3 is dropped.
    EXPECT_EQ(files.size(), 8);
    EXPECT_EQ(files.value(6), QStringLiteral("p7.jpg@20050201/7"));
    EXPECT_EQ(files.value(7), QDir(m_folder).filePath(QStringLiteral("L2.jpg@20050301/2")))
        << "the list's first mark fills the eighth, with its full path";
}

TEST_P(ImagesPanelTest, DrawingsPageAndTheOnlyOneDeletedShowsTheFirstBasePicture)
{
    Setup_Rec().User.Etc_SmallPicture_B = true;
    Setup_Rec().User.Etc_SmallPicture01_T = QStringLiteral("knee");
    picture(QStringLiteral("knee.png"), qRgb(255, 0, 0));
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    DrawingPane &d = child<DrawingPane>(w);
    w.Cbo_M_Small->setCurrentIndex(0);
    // Called directly because choosing index 0 signals no change when it is already the current
    // one.
    d.Cbo_M_Small_Click();
    EXPECT_EQ(d.Pic_M_Small->image().pixel(1, 1), qRgb(255, 0, 0));

    // A line with the left button, a text with the right one.
    auto mouse = [&d](QEvent::Type t, QPoint at, Qt::MouseButton b, Qt::MouseButtons held) {
        // The changed button and the held buttons are separate: a move has no button of its own,
        // and the held left button is what makes it draw.
        QMouseEvent e(t, at, d.Pic_M_Small->mapToGlobal(at), b, held, Qt::NoModifier);
        QApplication::sendEvent(d.Pic_M_Small, &e);
    };
    mouse(QEvent::MouseButtonPress, {2, 5}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, {12, 5}, Qt::NoButton, Qt::LeftButton);
    // Halfway along the line from (2,5) to (12,5), so black here means the stroke was drawn and
    // not just its ends.
    EXPECT_EQ(d.Pic_M_Small->image().pixel(7, 5), qRgb(0, 0, 0));
    mouse(QEvent::MouseButtonPress, {3, 1}, Qt::RightButton, Qt::RightButton);
    EXPECT_FALSE(d.Text_M_Small->isHidden());
    EXPECT_EQ(d.Text_M_Small->pos(), QPoint(3, 1));
    d.Text_M_Small->setText(QStringLiteral("  L  "));
    // Taken after the line was drawn, so a difference from here on can come only from the text.
    const QImage beforeText = d.Pic_M_Small->image();
    emit d.Text_M_Small->returnPressed();
    EXPECT_TRUE(d.Text_M_Small->isHidden());
    EXPECT_NE(d.Pic_M_Small->image(), beforeText) << "the text printed on the picture";

    d.Cmd_M_Small_Click();
    EXPECT_EQ(w.Pnl_M_Small->text(), QStringLiteral("1/1"));
    ASSERT_EQ(d.drawings().count(), 1);
    const QString file = QDir(m_folder).filePath(d.drawings().names.at(0) + QStringLiteral(".BMP"));
    // Read back from disk: the saved file holds the base picture together with the line.
    EXPECT_EQ(QImage(file).pixel(7, 5), qRgb(0, 0, 0));

    // Both answers are queued before the double click, because the boxes come up inside that call:
    // Yes chooses deletion, OK confirms it.
    msgs->answer(orv::app::Msg::Yes);
    msgs->answer(orv::app::Msg::OK);
    d.Pic_M_Small_DblClick();
    ASSERT_EQ(msgs->shown().size(), 2);
    EXPECT_EQ(msgs->shown()[0].title, orvtest::u("선택"));
    EXPECT_EQ(msgs->shown()[0].style,
              orv::app::Msg::YesNoCancel | orv::app::Msg::Question | orv::app::Msg::DefaultButton2);
    EXPECT_TRUE(msgs->shown()[0].text.startsWith(orvtest::u("예(YES) :      그림 삭  제\r\n\r\n아니오(No)")));
    EXPECT_EQ(msgs->shown()[1].text, orvtest::u("삭제합니다."));
    EXPECT_EQ(d.drawings().count(), 0);
    EXPECT_TRUE(w.Pnl_M_Small->text().isEmpty());
    // The black line ran through this pixel; red shows the picture was loaded afresh.
    EXPECT_EQ(d.Pic_M_Small->image().pixel(7, 5), qRgb(255, 0, 0)) << "the first base picture again";
    EXPECT_TRUE(QFile::exists(file)) << "the file stays";
}

TEST_P(ImagesPanelTest, OpeningShowsTheNewestDrawingAndPagingStopsAtTheEnds)
{
    Setup_Rec().User.Etc_SmallPicture_B = true;
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    DrawingPane &d = child<DrawingPane>(w);
    const QRgb colours[3] = {qRgb(10, 0, 0), qRgb(20, 0, 0), qRgb(30, 0, 0)};
    // Three drawings dated 1 to 3 June, told apart by the red value: 10, 20 and 30.
    for (int i = 0; i < 3; ++i) {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(colours[i]);
        ASSERT_TRUE(orv::chart::saveDrawing(QStringLiteral("100"),
                                            QStringLiteral("2005060%1").arg(i + 1), img, m_folder)
                        .verdict.ok);
    }
    orv::chartwin::PatientPicture_Load(w);
    // Drawings are numbered from the newest, so 1/3 is 3 June, the last one saved.
    EXPECT_EQ(w.Pnl_M_Small->text(), QStringLiteral("1/3"));
    EXPECT_EQ(w.Lbl_M_Small->text(), QStringLiteral("2005-06-03"));
    EXPECT_EQ(d.Pic_M_Small->image().pixel(0, 0), colours[2]);

    // Stepping down from the first changes nothing. Each step up goes one drawing older, and a
    // further step at 3/3 is ignored as well.
    d.UpDown_M_Small_Step(-1);
    EXPECT_EQ(w.Pnl_M_Small->text(), QStringLiteral("1/3"));
    d.UpDown_M_Small_Step(1);
    d.UpDown_M_Small_Step(1);
    EXPECT_EQ(w.Pnl_M_Small->text(), QStringLiteral("3/3"));
    EXPECT_EQ(w.Lbl_M_Small->text(), QStringLiteral("2005-06-01"));
    EXPECT_EQ(d.Pic_M_Small->image().pixel(0, 0), colours[0]);
    d.UpDown_M_Small_Step(1);
    EXPECT_EQ(w.Pnl_M_Small->text(), QStringLiteral("3/3"));

    // "Draw" opens the editor with the shown drawing's file.
    msgs->answer(orv::app::Msg::No);
    // Registered before the double click, which opens the editor by this name once the question is
    // answered No.
    orvtest::ChartRecordingDesk *editor = desk(QStringLiteral("frm_W_PicEdit"));
    d.Pic_M_Small_DblClick();
    EXPECT_EQ(editor->opened, 1);
    EXPECT_TRUE(editor->wasModal);
    // The names are in display order, so the drawing shown as 3/3 is index 2. Only the file name
    // is compared, without its folder.
    EXPECT_EQ(QFileInfo(editor->seen.Code_T).fileName(), d.drawings().names.at(2) + QStringLiteral(".BMP"));
}

} // namespace

ORV_DB_TEST_SUITE(ImagesPanelTest);
