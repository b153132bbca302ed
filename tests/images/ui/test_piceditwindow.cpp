/*
 * Works the drawing editor with synthetic mouse and key events while a chart window is open behind
 * it. The editor takes its picture from the chart's canvas, draws on its own copy and keeps one
 * undo step for each finished drawing. Applying sends the result back to the canvas as a decoded
 * JPEG held in memory; leaving in another way must not touch the canvas. The fixture therefore
 * keeps the original picture for comparison and can list JPEG files that turn up in the data
 * folder.
 */
#include "chartwin/ui/chartwindowfixture.h"
#include "examdesks/ui/deskshots.h"
#include "support/answers.h"
#include "support/cases.h"

#include "app/base/msgservice.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/images/drawingpane.h"
#include "images/draw/picedit.h"
#include "images/ui/frm_w_picedit.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using orv::chart::ChartVariant;
using orv::chartwin::ChartWindow;
using orv::chartwin::DrawingCanvas;
using namespace orv::images;

namespace {

// The doctor's chart open with a white 80 × 60 picture in `Pic_M_Small`.
class PicEditWindowTest : public orvtest::ChartWindowTest
{
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        // A skip raised in the base only leaves the base's function, so it has to be checked here
        // before the chart is used.
        if (IsSkipped())
            return;
        orvtest::installAnswers();
        // This state is shared by the whole program; a fresh one keeps what an earlier test left
        // from reaching this one.
        picEditState() = PicEditState{};
        ChartWindow &w = open(ChartVariant::Doctor);
        canvas = w.findChild<DrawingCanvas *>(QStringLiteral("Pic_M_Small"));
        ASSERT_NE(canvas, nullptr);
        original = QImage(80, 60, QImage::Format_RGB32);
        original.fill(Qt::white);
        canvas->setImage(original);
    }
    // Sends the event straight to the widget and returns once it has been handled. held is the
    // button state after the event, so a release passes no button there.
    void mouse(QWidget *view, QEvent::Type t, QPoint at, Qt::MouseButtons held)
    {
        QMouseEvent e(t, at, view->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(view, &e);
    }
    void drag(frm_W_PicEdit &e, QPoint from, QPoint to)
    {
        mouse(e.Lead_W_Sel, QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(e.Lead_W_Sel, QEvent::MouseMove, to, Qt::LeftButton);
        mouse(e.Lead_W_Sel, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    // Files written anywhere under the data folder with a picture's ending.
    QStringList pictures() const
    {
        QStringList out;
        QDirIterator it(qEnvironmentVariable("ORVSQL_HOME"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (f.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive))
                out << f;
        }
        return out;
    }
    DrawingCanvas *canvas = nullptr;
    QImage original;
};

TEST_P(PicEditWindowTest, StrokesShapesAndTextChangeThePictureAndTheAppliedJpegGoesBackInMemory)
{
    frm_W_PicEdit e;
    e.show();
    ASSERT_EQ(e.image(), original) << "takes the chart's picture";

    e.Ribbon_W_Command[1]->click(); // Free
    drag(e, QPoint(5, 5), QPoint(20, 5));
    EXPECT_EQ(e.image().pixel(12, 5), qRgb(0, 0, 0)) << "a freehand stroke";

    e.Ribbon_W_Command[2]->click(); // Line: the band is on the screen only
    const QImage beforeLine = e.image();
    mouse(e.Lead_W_Sel, QEvent::MouseButtonPress, QPoint(10, 30), Qt::LeftButton);
    mouse(e.Lead_W_Sel, QEvent::MouseMove, QPoint(60, 30), Qt::LeftButton);
    EXPECT_EQ(e.image(), beforeLine) << "the rubber band does not reach the picture";
    EXPECT_EQ(e.band().mode, Class_W_Const::Mode_Line_I);
    mouse(e.Lead_W_Sel, QEvent::MouseButtonRelease, QPoint(60, 30), Qt::NoButton);
    EXPECT_EQ(e.image().pixel(35, 30), qRgb(0, 0, 0));
    EXPECT_EQ(e.band().mode, -1);

    // Dragging up and to the left must give the same box as the other way round. Its top edge runs
    // along y 40 from x 50 to 70, so (60, 40) lies on the edge and (60, 47) inside.
    e.Ribbon_W_Command[3]->click(); // Box from the lower right
    drag(e, QPoint(70, 55), QPoint(50, 40));
    EXPECT_EQ(e.image().pixel(60, 40), qRgb(0, 0, 0));
    EXPECT_EQ(e.image().pixel(60, 47), qRgb(255, 255, 255)) << "no fill";

    e.Ribbon_W_Command[5]->click(); // Text: Esc draws nothing, Enter draws
    const QImage beforeText = e.image();
    mouse(e.Lead_W_Sel, QEvent::MouseButtonPress, QPoint(2, 10), Qt::LeftButton);
    ASSERT_TRUE(e.dTextBox->isVisible());
    QTest::keyClicks(e.dTextBox, QStringLiteral("AB"));
    QTest::keyClick(e.dTextBox, Qt::Key_Escape);
    EXPECT_FALSE(e.dTextBox->isVisible());
    EXPECT_TRUE(e.isVisible()) << "Esc in the text box keeps the editor open";
    EXPECT_EQ(e.image(), beforeText);
    mouse(e.Lead_W_Sel, QEvent::MouseButtonPress, QPoint(2, 10), Qt::LeftButton);
    QTest::keyClicks(e.dTextBox, QStringLiteral("XYZ"));
    QTest::keyClick(e.dTextBox, Qt::Key_Return);
    EXPECT_NE(e.image(), beforeText) << "the text is part of the picture";
    // Stroke, line, box and the entered text make four steps; the text given up with Esc adds
    // none.
    EXPECT_EQ(e.undo().depth(), 4);
    e.Reset_Click();
    EXPECT_EQ(e.image(), beforeText) << "one Reset takes the text back";

    // JPEG changes pixels, so the chart's picture is compared with the same round trip of the
    // drawing and not with the drawing itself.
    const QImage drawn = e.image();
    e.Com_W_Tool[0]->click(); // 완료 적용
    EXPECT_EQ(canvas->image(), jpegRoundTrip(drawn)) << "the decoded JPEG, in memory";
    EXPECT_NE(canvas->image(), original);
    EXPECT_TRUE(pictures().isEmpty()) << "no hand-over file";
    EXPECT_TRUE(QFileInfo::exists(picEditSettingsPath())) << "the settings are written on closing";
}

// Every tool on a larger picture leaves its mark where it was drawn and
// nowhere else (saved as drawing-editor.png when ORVSQL_SHOTS_DIR names a folder).
TEST_P(PicEditWindowTest, EachToolMarksOnlyItsPlaceOnALargerPicture)
{
    // Points laid out on 400 × 300 and placed on a 640 × 480 picture.
    const auto at = [](int x, int y) { return QPoint(x * 8 / 5, y * 8 / 5); };
    QImage picture(640, 480, QImage::Format_RGB32);
    {
        // The painter lives in its own block because it must have finished before the image is
        // handed on.
        QPainter p(&picture);
        QRadialGradient g(QPointF(320, 240), 350);
        g.setColorAt(0, QColor(235, 235, 225));
        g.setColorAt(1, QColor(150, 160, 175));
        p.fillRect(picture.rect(), g);
    }
    canvas->setImage(picture);
    frm_W_PicEdit e;
    e.resize(760, 600);
    e.show();
    ASSERT_EQ(e.image(), picture);

    e.Ribbon_W_Command[1]->click(); // Free
    mouse(e.Lead_W_Sel, QEvent::MouseButtonPress, at(40, 240), Qt::LeftButton);
    // Moves ten units apart trace an arc: at x 90 the term is 50 * 60 / 60 = 50, so y is 190, and
    // at x 150 it falls back to 240.
    for (int x = 50; x <= 150; x += 10)
        mouse(e.Lead_W_Sel, QEvent::MouseMove, at(x, 240 - (x - 40) * (150 - x) / 60), Qt::LeftButton);
    mouse(e.Lead_W_Sel, QEvent::MouseButtonRelease, at(150, 240), Qt::NoButton);
    e.Ribbon_W_Command[2]->click(); // Line
    drag(e, at(220, 60), at(360, 120));
    e.Ribbon_W_Command[3]->click(); // Box
    drag(e, at(210, 170), at(370, 270));
    e.Ribbon_W_Command[4]->click(); // Ellipse
    drag(e, at(40, 40), at(170, 140));
    e.Ribbon_W_Command[5]->click(); // Text
    mouse(e.Lead_W_Sel, QEvent::MouseButtonPress, at(225, 200), Qt::LeftButton);
    QTest::keyClicks(e.dTextBox, QStringLiteral("R lower lobe"));
    QTest::keyClick(e.dTextBox, Qt::Key_Return);

    EXPECT_EQ(e.undo().depth(), 5);
    const QImage &drawn = e.image();
    // Each place is compared with the same pixel of the untouched picture, since the gradient
    // gives no single background colour. The ellipse spans 40 to 170 by 40 to 140, which puts its
    // centre at (105, 90).
    const struct {
        QPoint at;
        bool marked;
        const char *what;
    } cases[] = {
        {at(40, 240), true, "the stroke's start"},
        {at(290, 90), true, "the line's middle"},
        {at(210, 220), true, "the box's left side"},
        {at(370, 220), true, "the box's right side"},
        {at(40, 90), true, "the ellipse's left end"},
        {at(105, 90), false, "inside the ellipse"},
        {at(300, 250), false, "inside the box, under the text"},
        {at(390, 20), false, "a corner nothing was drawn on"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(drawn.pixel(c.at) != picture.pixel(c.at), c.marked) << c.what;
    bool textInked = false;
    // Where letters put ink depends on the font, so one changed pixel in the area right of and
    // below the click is enough. In picture points that area is x 360 to 479 and y 320 to 367.
    for (int y = at(0, 200).y(); y < at(0, 230).y() && !textInked; ++y)
        for (int x = at(225, 0).x(); x < at(300, 0).x() && !textInked; ++x)
            textInked = drawn.pixel(x, y) != picture.pixel(x, y);
    EXPECT_TRUE(textInked) << "the text";
    orvtest::deskShot(&e, "drawing-editor.png");
}

TEST_P(PicEditWindowTest, EscTheCaptureButtonAndTheCloseBoxLeaveTheChartsPicture)
{
    for (int way = 0; way < 3; ++way) {
        // Closing deletes the editor, so it is made on the heap, and QPointer turns null once it
        // is gone.
        QPointer<frm_W_PicEdit> e = new frm_W_PicEdit;
        e->show();
        e->Ribbon_W_Command[3]->click();
        drag(*e, QPoint(10, 10), QPoint(40, 40));
        e->Menu_W_Etc_Click(3);
        // The editor's picture has to differ by now, or an unchanged chart would prove nothing.
        ASSERT_NE(e->image(), original);
        if (way == 0)
            QTest::keyClick(e, Qt::Key_Escape);
        else if (way == 1)
            e->cmdCapture->click();
        else
            e->close();
        // A deferred delete waits for an event loop, and none is running here, so it is pushed
        // through by hand.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(e) << "way " << way;
        EXPECT_EQ(canvas->image(), original) << "way " << way;
    }
    EXPECT_TRUE(pictures().isEmpty());
}

} // namespace

ORV_DB_TEST_SUITE(PicEditWindowTest);
