/*
 * Tests the picture comparison viewer in two ways: shown as a modal window through the chart's
 * hook, and filled by hand without being shown. Filling by hand follows a fixed order: set
 * PicShow_Count_I to 0, call ClearImage, put pictures into TempLead while raising the count, add
 * list entries with NewImage, then call Iq_Pic_In and Show_Setting. Pictures and list entries are
 * counted apart, and printing and copying depend on the entries. The settings, the clock, the
 * printer factory and PicShow_Count_I are shared by the program, so tests set them up and put some
 * of them back.
 */
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/settings/setup_rec.h"
#include "chart/services/imageviewer.h"
#include "images/ui/frm_imagecopy.h"
#include "images/ui/frm_m_picshow.h"
#include "images/ui/imageswindows.h"
#include "images/viewer/picshowcount.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

using namespace orv::app;
using namespace orv::images;
using orvtest::u;

namespace {

// The colour a stroke leaves. It is opaque because pixel() returns full alpha for an RGB32 image,
// so the values compare exactly.
constexpr QRgb kBlue = 0xff0000ff;

QImage filled(int w, int h, Qt::GlobalColor c)
{
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(c);
    return i;
}

// A file that cannot be opened gives empty bytes, the same as an empty file.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool hasColour(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

// button is the one that changed, held the ones down after the event: a release passes nothing
// held, and a move passes no changed button. sendEvent runs the widget's handler before it
// returns.
void mouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, const QPoint &at)
{
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void press(QWidget *w, Qt::MouseButton b, const QPoint &at) { mouse(w, QEvent::MouseButtonPress, b, b, at); }

// A stroke across the middle of pane `w`, left button held.
void stroke(QWidget *w)
{
    // Runs from a quarter to three quarters of the width at half height, so the stroke stays clear
    // of the edges whatever size the layout gave the pane.
    const QPoint from(w->width() / 4, w->height() / 2), to(3 * w->width() / 4, w->height() / 2);
    press(w, Qt::LeftButton, from);
    mouse(w, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, (from + to) / 2);
    mouse(w, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
    mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
}

// Screenshots for the documentation when ORVSQL_SHOTS_DIR names a folder.
void shot(QWidget *w, const char *file)
{
    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    // Several rounds let queued layout and paint events finish before the window is grabbed.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    w->grab().save(QDir(dir).filePath(QString::fromLatin1(file)));
}

// Image files in a capture folder, the viewer installed as the chart's,
// and a scripted message service.
class Picshow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        msgs = &orvtest::installAnswers();
        Clock::setFixed(QDateTime(QDate(2024, 1, 5), QTime(10, 0)));
        m_folder = m_dir.path() + QStringLiteral("/cap");
        QDir().mkpath(m_folder);
        Setup_Rec().User.UserKwaTabIndex = 1;
        Setup_Rec().Kwa(1).Path.Capture_T = m_folder;
        // Puts the viewer behind Image_Viewer(); the tests that go through the chart's hook depend
        // on it.
        registerWindows();
    }
    // Undoes what a test leaves in shared places. The printer factory matters here because one
    // test installs a lambda that refers to a local variable of its own, which must not be called
    // after that test has ended.
    void TearDown() override
    {
        Clock::reset();
        Frm_M_Picshow::printerFactory() = [] { return std::make_unique<QPrinter>(QPrinter::HighResolution); };
    }

    // A picture as the chart hands it, saved as a file of the capture folder.
    orv::chart::ViewerImage picture(const QString &file, const QImage &image, const QString &no)
    {
        // BMP loses nothing, so colours can be compared exactly after the file is read back. The
        // image returned is the one loaded from the file, not the one passed in.
        const QString path = m_folder + QLatin1Char('/') + file;
        image.save(path, "BMP");
        return {QImage(path), QStringLiteral("20240105"), no, path};
    }

    // Shows `images` through the chart's viewer hook and runs `step` on the
    // viewer while it is shown; the hook returns once the viewer is gone.
    void showing(const QList<orv::chart::ViewerImage> &images, const std::function<void(Frm_M_Picshow &)> &step)
    {
        // The viewer lets window events run while it lays its panes out,
        // before it is shown: wait until it is the modal window.
        bool ran = false;
        // The hook blocks in the viewer's own event loop, so the step has to run from a timer that
        // fires inside that loop.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *v = qobject_cast<Frm_M_Picshow *>(QApplication::activeModalWidget());
            if (ran || !v || !v->isVisible())
                return;
            // Marked and stopped before the step runs, as the step may let events through and
            // another tick would start it a second time.
            ran = true;
            poll.stop();
            step(*v);
            // A step that leaves the viewer open would keep the hook from returning, so it is
            // closed here.
            if (v->isVisible())
                v->reject();
        });
        poll.start();
        orv::chart::Image_Viewer().show(QStringLiteral("77"), u("홍길동"), images);
        EXPECT_TRUE(ran) << "the viewer was shown";
    }

    QTemporaryDir m_dir;
    QString m_folder;
    Msg::Scripted *msgs = nullptr;
};

TEST_F(Picshow, FilledAsTheDoctorsChartDoesAndLaidOutOnce)
{
    showing({picture(QStringLiteral("a.bmp"), filled(40, 30, Qt::red), QStringLiteral("1")),
             picture(QStringLiteral("b.bmp"), filled(30, 40, Qt::green), QStringLiteral("2")),
             picture(QStringLiteral("c.bmp"), filled(40, 40, Qt::yellow), QStringLiteral("3"))},
            [&](Frm_M_Picshow &v) {
                EXPECT_EQ(v.windowTitle(), u("화상비교"));
                EXPECT_EQ(PicShow_Count_I, 3);
                EXPECT_EQ(v.ImageCount(), 3);
                EXPECT_EQ(v.PatientChartNo, QStringLiteral("77"));
                EXPECT_EQ(v.PatientName, u("홍길동"));
                // The image lists count from 1 and the panes from 0, so image 2 is the one on
                // Leadshow[1].
                EXPECT_EQ(v.ImageFile(2), m_folder + QStringLiteral("/b.bmp"));
                EXPECT_EQ(v.ImageNo(3), QStringLiteral("3"));
                EXPECT_EQ(v.ImageYMD(1), QStringLiteral("20240105"));
                // An index past the last entry reads as empty text.
                EXPECT_EQ(v.ImageFile(4), QString());
                EXPECT_TRUE(v.layoutReady());
                for (int i = 0; i < 8; ++i)
                    EXPECT_EQ(v.Leadshow[i]->isVisible(), i < 3) << i;
                EXPECT_EQ(v.Leadshow[1]->image().pixel(0, 0), QColor(Qt::green).rgb());
                // The third pane alone across the lower half.
                const QRect third = v.Leadshow[2]->geometry();
                const int areaWidth = v.Leadshow[2]->parentWidget()->width();
                EXPECT_NEAR(third.center().x(), areaWidth / 2, 2);
                EXPECT_GT(third.top(), v.Leadshow[0]->geometry().bottom());
                // A second fill or layout changes nothing.
                const QRect first = v.Leadshow[0]->geometry();
                v.Iq_Pic_In();
                EXPECT_EQ(v.Leadshow[0]->geometry(), first);
                shot(&v, "image-compare.png");
            });
}

// Enlarging, marking and restoring; the file stays as it was.
TEST_F(Picshow, LeftPressEnlargesStrokeMarksRightPressRestoresThenHides)
{
    const orv::chart::ViewerImage second = picture(QStringLiteral("b.bmp"), filled(80, 60, Qt::white), QStringLiteral("2"));
    const QByteArray fileBefore = bytesOf(second.file);
    // Noted inside the step and checked afterwards, because the viewer is gone by then.
    bool hidden = false;
    showing({picture(QStringLiteral("a.bmp"), filled(80, 60, Qt::white), QStringLiteral("1")), second,
             picture(QStringLiteral("c.bmp"), filled(80, 60, Qt::white), QStringLiteral("3"))},
            [&](Frm_M_Picshow &v) {
                PicPane *pane = v.Leadshow[1];
                const QRect before = pane->geometry();
                // This press just enlarges the pane; drawing starts with the next one.
                press(pane, Qt::LeftButton, QPoint(5, 5));
                EXPECT_TRUE(v.zoomed());
                EXPECT_EQ(v.zoomedPane(), 1);
                EXPECT_FALSE(v.Leadshow[0]->isVisible());
                EXPECT_FALSE(v.Leadshow[2]->isVisible());
                EXPECT_TRUE(pane->isVisible());
                EXPECT_GT(pane->height(), before.height());
                EXPECT_FALSE(hasColour(pane->image(), kBlue)) << "the enlarging press draws nothing";

                stroke(pane);
                EXPECT_TRUE(hasColour(pane->image(), kBlue));
                EXPECT_FALSE(hasColour(v.Leadshow[0]->image(), kBlue));
                EXPECT_EQ(bytesOf(second.file), fileBefore);

                // On an enlarged pane the right button goes back to the layout. The same press on
                // the restored layout, at the end of this step, closes the viewer.
                press(pane, Qt::RightButton, QPoint(5, 5));
                EXPECT_FALSE(v.zoomed());
                EXPECT_EQ(pane->geometry(), before);
                for (int i = 0; i < 3; ++i)
                    EXPECT_TRUE(v.Leadshow[i]->isVisible()) << i;
                EXPECT_TRUE(hasColour(pane->image(), kBlue)) << "the marks stay on the shown image";
                // A move without a press draws nothing on a pane not enlarged.
                const QImage third = v.Leadshow[2]->image();
                mouse(v.Leadshow[2], QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(3, 3));
                EXPECT_EQ(v.Leadshow[2]->image(), third);

                press(pane, Qt::RightButton, QPoint(5, 5));
                hidden = !v.isVisible();
            });
    EXPECT_TRUE(hidden);
    EXPECT_EQ(bytesOf(second.file), fileBefore);
}

TEST_F(Picshow, OneImageDrawsAtOnceAndARightPressCloses)
{
    bool hidden = false;
    showing({picture(QStringLiteral("a.bmp"), filled(80, 60, Qt::white), QStringLiteral("1"))}, [&](Frm_M_Picshow &v) {
        PicPane *pane = v.Leadshow[0];
        const QRect before = pane->geometry();
        // With one picture there is nothing to enlarge it over, so the first press already draws
        // and a single right press closes.
        stroke(pane);
        EXPECT_FALSE(v.zoomed());
        EXPECT_EQ(pane->geometry(), before);
        EXPECT_TRUE(hasColour(pane->image(), kBlue));
        press(pane, Qt::RightButton, QPoint(5, 5));
        hidden = !v.isVisible();
    });
    EXPECT_TRUE(hidden);
}

// From the administration chart the viewer gets the pictures only: it shows
// them, but no lists and no patient, so it prints nothing unless a picture
// is enlarged and its copy dialog lists no file.
TEST_F(Picshow, FilledAsTheAdministrationChartDoes)
{
    // The polling of showing() is written out again because this test enters through
    // showPicturesOnly, which takes no patient.
    bool ran = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *v = qobject_cast<Frm_M_Picshow *>(QApplication::activeModalWidget());
        if (ran || !v || !v->isVisible())
            return;
        ran = true;
        poll.stop();
        // The two counts part here: PicShow_Count_I counts the pictures to show, ImageCount the
        // entries of the lists, which this way of filling leaves empty.
        EXPECT_EQ(PicShow_Count_I, 2);
        EXPECT_EQ(v->ImageCount(), 0);
        EXPECT_EQ(v->PatientChartNo, QString());
        EXPECT_EQ(v->PatientName, QString());
        EXPECT_TRUE(v->Leadshow[0]->isVisible());
        EXPECT_TRUE(v->Leadshow[1]->isVisible());
        EXPECT_TRUE(v->printedImages().isEmpty());
        Frm_ImageCopy copy(*v);
        EXPECT_EQ(copy.List_ImageCopy->count(), 0);
        v->reject();
    });
    poll.start();
    orv::chart::Image_Viewer().showPicturesOnly(
        {picture(QStringLiteral("a.bmp"), filled(40, 30, Qt::red), QStringLiteral("1")),
         picture(QStringLiteral("b.bmp"), filled(30, 40, Qt::green), QStringLiteral("2"))});
    EXPECT_TRUE(ran) << "the viewer was shown";
}

TEST_F(Picshow, NoPictureShowsNothing)
{
    bool shown = false;
    // If a viewer came up, this would run in its event loop and see it. Otherwise it runs in
    // processEvents below, which has to happen while the local variable it writes to still exists.
    QTimer::singleShot(0, [&] { shown = QApplication::activeModalWidget() != nullptr; });
    // The list has one element, but its image is null and does not count as a picture.
    orv::chart::Image_Viewer().show(QStringLiteral("77"), u("홍길동"), {{QImage(), {}, {}, {}}});
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_EQ(PicShow_Count_I, 0);
}

TEST_F(Picshow, NinthPictureNeverReachesTheViewer)
{
    QList<orv::chart::ViewerImage> nine;
    for (int i = 1; i <= 9; ++i)
        nine << orv::chart::ViewerImage{filled(10, 10, Qt::white), QStringLiteral("20240105"), QString::number(i),
                                         QStringLiteral("P%1").arg(i)};
    showing(nine, [](Frm_M_Picshow &v) {
        // The viewer has eight panes, so the ninth picture is dropped and the eighth keeps its
        // place.
        EXPECT_EQ(PicShow_Count_I, 8);
        EXPECT_EQ(v.ImageCount(), 8);
        EXPECT_EQ(v.ImageFile(8), QStringLiteral("P8"));
        for (PicPane *p : v.Leadshow)
            EXPECT_TRUE(p->isVisible());
    });
}

// What is printed: the enlarged image alone with its own file as label, or
// every listed image; a viewer filled without lists prints only an enlarged
// image, with an empty label.
TEST_F(Picshow, PrintedImagesFollowTheEnlargedPaneAndTheLists)
{
    Frm_M_Picshow v;
    // PicShow_Count_I outlives a viewer, so filling one by hand starts by setting it back to 0.
    PicShow_Count_I = 0;
    v.ClearImage();
    for (int i = 0; i < 4; ++i) {
        // TempLead is keyed from 0 by the count before it is raised, while the list entries are
        // numbered from 1. The width 10 + i tells the pictures apart: the third one is 12 wide.
        v.TempLead.insert(PicShow_Count_I, filled(10 + i, 10, Qt::white));
        ++PicShow_Count_I;
        v.NewImage();
        v.setImageFile(v.ImageCount(), QStringLiteral("F%1").arg(v.ImageCount()));
    }
    v.Iq_Pic_In();
    v.Show_Setting();
    QList<PrintedImage> all = v.printedImages();
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all.at(3).label, QStringLiteral("F4"));
    press(v.Leadshow[2], Qt::LeftButton, QPoint(1, 1));
    all = v.printedImages();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.at(0).label, QStringLiteral("F3"));
    EXPECT_EQ(all.at(0).picture.width(), 12);

    Frm_M_Picshow admin;
    PicShow_Count_I = 0;
    admin.ClearImage();
    // NewImage is left out, so there are pictures without list entries, as when the administration
    // chart fills the viewer.
    for (int i = 0; i < 2; ++i)
        admin.TempLead.insert(PicShow_Count_I++, filled(10, 10, Qt::white));
    admin.Iq_Pic_In();
    admin.Show_Setting();
    EXPECT_TRUE(admin.printedImages().isEmpty());
    press(admin.Leadshow[1], Qt::LeftButton, QPoint(1, 1));
    ASSERT_EQ(admin.printedImages().size(), 1);
    EXPECT_EQ(admin.printedImages().at(0).label, QString());
    Frm_ImageCopy copy(admin);
    EXPECT_EQ(copy.List_ImageCopy->count(), 0);
}

// "출력" prints on the default printer; a printer that fails shows a message
// naming the failure and the viewer stays open. "전자메일전송" does nothing.
TEST_F(Picshow, PrintToolPrintsOrNamesTheFailure)
{
    const QString pdf = m_dir.path() + QStringLiteral("/page.pdf");
    QString target = pdf;
    // The factory holds target by reference and reads it when it is called, so changing the string
    // later sends the next print elsewhere.
    Frm_M_Picshow::printerFactory() = [&target] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(target);
        return p;
    };
    showing({picture(QStringLiteral("a.bmp"), filled(40, 30, Qt::red), QStringLiteral("1")),
             picture(QStringLiteral("b.bmp"), filled(40, 30, Qt::blue), QStringLiteral("2"))},
            [&](Frm_M_Picshow &v) {
                const QList<QAction *> tools = v.ToolBar_M_Picshow->actions();
                ASSERT_EQ(tools.size(), 3);
                EXPECT_EQ(tools.at(0)->objectName(), u("ID_출력"));
                EXPECT_EQ(tools.at(1)->objectName(), u("ID_전자메일전송"));
                EXPECT_EQ(tools.at(2)->objectName(), u("ID_이미지복사"));
                tools.at(0)->trigger();
                EXPECT_TRUE(msgs->shown().isEmpty());
                EXPECT_GT(QFileInfo(pdf).size(), 0);

                // No such folder exists, so the PDF cannot be written and the print fails.
                target = m_dir.path() + QStringLiteral("/no/such/folder/page.pdf");
                tools.at(0)->trigger();
                ASSERT_EQ(msgs->shown().size(), 1);
                EXPECT_TRUE(msgs->shown().at(0).text.startsWith(u("출력하지 못하였습니다.\n")));
                EXPECT_EQ(msgs->shown().at(0).title, u("출력"));
                EXPECT_TRUE(v.isVisible());

                tools.at(1)->trigger();
                // Still the one message of the failed print, so this tool added none.
                EXPECT_EQ(msgs->shown().size(), 1);
                EXPECT_TRUE(v.isVisible());
            });
}

TEST_F(Picshow, SlideShowStepsThroughTheImagesAndWraps)
{
    Frm_M_Picshow v;
    PicShow_Count_I = 0;
    v.ClearImage();
    const Qt::GlobalColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (Qt::GlobalColor c : colours) {
        v.TempLead.insert(PicShow_Count_I, filled(40, 30, c));
        ++PicShow_Count_I;
        v.NewImage();
    }
    v.Iq_Pic_In();
    v.Show_Setting();
    v.Pic_Show();
    EXPECT_TRUE(v.Timer1->isActive());
    EXPECT_EQ(v.Timer1->interval(), 5000);
    EXPECT_FALSE(v.ShowTemp->isHidden());
    EXPECT_EQ(v.ShowTemp->image().pixel(0, 0), QColor(Qt::red).rgb());
    EXPECT_EQ(v.Leadshow[0]->image().pixel(0, 0), QColor(Qt::blue).rgb()) << "the last image as backdrop";
    // With three pictures the index runs 1, 2, 0, 1 while the transition number goes on to 4. The
    // backdrop is the picture shown before, red under green and green under blue, except at the
    // wrap, where index 0 has red under red.
    const struct {
        int index, transition;
        Qt::GlobalColor slide, backdrop;
    } ticks[] = {{1, 1, Qt::green, Qt::red}, {2, 2, Qt::blue, Qt::green}, {0, 3, Qt::red, Qt::red},
                 {1, 4, Qt::green, Qt::red}};
    for (const auto &t : ticks) {
        // Called directly, so the test does not wait for the timer's five seconds.
        v.slideTick();
        EXPECT_EQ(v.slideIndex(), t.index);
        EXPECT_EQ(v.transitionNumber(), t.transition);
        EXPECT_EQ(v.windowTitle(), QString::number(t.index));
        EXPECT_EQ(v.ShowTemp->image().pixel(0, 0), QColor(t.slide).rgb());
        EXPECT_EQ(v.Leadshow[0]->image().pixel(0, 0), QColor(t.backdrop).rgb());
    }
}

} // namespace
