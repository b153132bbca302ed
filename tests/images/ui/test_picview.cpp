/*
 * Drives the picture viewer window through real key presses and mouse clicks on a temporary home
 * folder and checks what its file list, single view, thumbnail table and captions show afterwards.
 * The fixture writes the files, points the capture setting at them and records the message boxes,
 * so a test can also prove that none appeared. Most of the window tests follow one order: write
 * files, build the window, move it to the folder with Enter, choose a tab, then click a file. The
 * tab has to be chosen before the click, because it decides whether the click loads one picture or
 * a run of thumbnails. The last test goes through the desk registry instead, to check how the
 * window is opened, shared and unloaded.
 */
#include "examdesks/ui/deskshots.h"
#include "support/cases.h"
#include "support/dbtest.h"
#include "support/embeddedinuse.h"

#include "app/base/msgservice.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "images/ui/frm_w_picview.h"
#include "images/ui/imageswindows.h"

#include <QComboBox>
#include <QDir>
#include <QPainter>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::images;
using orvtest::u;

namespace {

// Records every caption the window takes.
class CaptionLog : public QObject
{
public:
    QStringList captions;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt sends this event after the new title is stored, so windowTitle() already gives the
        // new caption. The cast holds because the filter is installed on widgets only.
        if (event->type() == QEvent::WindowTitleChange)
            captions << static_cast<QWidget *>(watched)->windowTitle();
        // Returning false lets the window handle the event as usual; the log only listens.
        return false;
    }
};

// An empty data folder with a capture folder "cap" set in slot 1.
class PicViewTest : public ::testing::Test
{
protected:
    // The setting has to be in place before a test builds its window, which reads it on
    // construction. Drive C: stands for the folder "c" below the temporary home, so "c:\cap" and
    // home/c/cap are the same place.
    void SetUp() override
    {
        msgs = &orvtest::installAnswers();
        Setup_Rec().Kwa(1).Path.Capture_T = QStringLiteral("c:\\cap");
        folder = home.path() + QStringLiteral("/c/cap");
        QDir().mkpath(folder);
    }
    // The setup record outlives the fixture, so the path is cleared to keep it from reaching the
    // next test.
    void TearDown() override { Setup_Rec().Kwa(1).Path.Capture_T.clear(); }

    void picture(const QString &name, QRgb colour, const char *format = "PNG")
    {
        QImage img(8, 6, QImage::Format_RGB32);
        img.fill(colour);
        // A failed ASSERT leaves only this helper, not the test that called it; the test is marked
        // failed but runs on.
        ASSERT_TRUE(img.save(QDir(folder).filePath(name), format));
    }
    // Writes plain text under whatever name is given, so a name such as d.jpg yields a file with a
    // picture's suffix that cannot be decoded.
    void other(const QString &name)
    {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no picture");
    }
    // A mouse press on a file of the list, as the user clicks it.
    void clickFile(frm_W_PicView &w, int row)
    {
        QListWidgetItem *item = w.File1->item(row);
        ASSERT_NE(item, nullptr);
        // visualItemRect() is relative to the viewport, so a row further down, such as 99, must be
        // scrolled into view or the click would land outside it.
        w.File1->scrollToItem(item);
        QTest::mouseClick(w.File1->viewport(), Qt::LeftButton, {}, w.File1->visualItemRect(item).center());
    }
    // Goes to the fixture's folder through the path box, as a user would. Tab 0 is the single view
    // and tab 1 the thumbnails.
    void openOn(frm_W_PicView &w, int tab)
    {
        w.show();
        w.Text1->setText(folder);
        QTest::keyClick(w.Text1, Qt::Key_Return);
        w.SSActiveTabs1->setCurrentIndex(tab);
    }

    orvtest::TempHome home;
    // Set by SetUp to the object installAnswers() hands out; the fixture does not delete it.
    Msg::Scripted *msgs = nullptr;
    // Where picture() and other() write and openOn() goes. A test may change it, but only before
    // calling them.
    QString folder;
};

TEST_F(PicViewTest, OpensOnDriveCWithTheCaptureFolderOfferedAndEnterMovesThere)
{
    picture(QStringLiteral("a.png"), qRgb(1, 2, 3));
    frm_W_PicView w;
    EXPECT_EQ(w.windowTitle(), u("화상 보기"));
    EXPECT_EQ(w.Drive1->currentText(), QStringLiteral("C:"));
    EXPECT_EQ(w.folder(), home.path() + QStringLiteral("/c"));
    // The drive's folder holds nothing but the subfolder "cap", so this also shows that folders
    // are not listed as files.
    EXPECT_EQ(w.File1->count(), 0);
    EXPECT_EQ(w.Text1->text(), folder);
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(w.Timer1->interval(), 3000);
    EXPECT_EQ(w.SSActiveTabs1->tabText(0), QStringLiteral("1 Frame"));
    EXPECT_EQ(w.SSActiveTabs1->tabText(1), QStringLiteral("100 Frames"));

    w.show();
    QTest::keyClick(w.Text1, Qt::Key_Return);
    EXPECT_EQ(w.folder(), folder);
    EXPECT_EQ(w.File1->count(), 1);

    // A path that is no folder sends the lists back to the drive's folder;
    // a blank box does nothing.
    w.Text1->setText(u("  ") + folder + QStringLiteral("/a.png  "));
    // The blanks around the path are there on purpose. The path names an existing file, which
    // still does not count as a folder.
    QTest::keyClick(w.Text1, Qt::Key_Return);
    EXPECT_EQ(w.folder(), home.path() + QStringLiteral("/c"));
    QTest::keyClick(w.Text1, Qt::Key_Return);
    // Moves away from the drive's folder first; otherwise a blank box that wrongly went back there
    // would look the same as one that did nothing.
    w.setFolder(folder);
    w.Text1->setText(QStringLiteral("   "));
    QTest::keyClick(w.Text1, Qt::Key_Return);
    EXPECT_EQ(w.folder(), folder);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_F(PicViewTest, AnEmptyCaptureSettingLeavesTheBoxBlank)
{
    // Blanks only, so the test covers a setting that is not strictly empty but holds no path.
    Setup_Rec().Kwa(1).Path.Capture_T = QStringLiteral("  ");
    frm_W_PicView w;
    EXPECT_TRUE(w.Text1->text().isEmpty());
}

TEST_F(PicViewTest, ThumbnailsPassOverOtherFilesAndSelectTheLastFile)
{
    picture(QStringLiteral("a.png"), qRgb(255, 0, 0));
    other(QStringLiteral("b.txt"));
    picture(QStringLiteral("c.bmp"), qRgb(0, 255, 0), "BMP");
    // The suffix promises a picture but the content is text, so the file must be judged by
    // decoding it, not by its name.
    other(QStringLiteral("d.jpg"));
    picture(QStringLiteral("e.jpg"), qRgb(0, 0, 255), "JPEG");
    frm_W_PicView w;
    openOn(w, 1);
    ASSERT_EQ(w.File1->count(), 5) << "every file is listed";
    CaptionLog log;
    // Installed after the window is open, so the log holds only the captions of the load that the
    // click starts.
    w.installEventFilter(&log);
    clickFile(w, 0);

    ASSERT_EQ(w.Sp_W_Picture->rowCount(), 3);
    const char *names[3] = {"a.png", "c.bmp", "e.jpg"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(w.Sp_W_Picture->item(r, 0)->text(), QString::fromLatin1(names[r]));
        // Column 0 holds the file name; column 1 carries the image itself under Qt::UserRole.
        EXPECT_FALSE(w.Sp_W_Picture->item(r, 1)->data(Qt::UserRole).value<QImage>().isNull());
        EXPECT_EQ(w.Sp_W_Picture->item(r, 1)->toolTip(), QString::fromLatin1(names[r]));
        EXPECT_EQ(w.Sp_W_Picture->rowHeight(r), w.pointsToPixels(46));
    }
    // Progress counts the files gone through, not the pictures found: five files give steps of
    // 20%, and b.txt and d.jpg take theirs too. The plain title must come back at the end.
    EXPECT_EQ(log.captions, (QStringList{u("화상 보기 [20% Loding]"), u("화상 보기 [40% Loding]"),
                                         u("화상 보기 [60% Loding]"), u("화상 보기 [80% Loding]"),
                                         u("화상 보기 [100% Loding]"), u("화상 보기")}));
    EXPECT_EQ(w.File1->currentRow(), 4) << "the folder's last file";
    EXPECT_FALSE(w.busy());
    EXPECT_TRUE(msgs->shown().isEmpty()) << "other files pass without a message";

    // The current row is enlarged and names its file; leaving it shrinks it.
    w.Sp_W_Picture->setCurrentCell(1, 0);
    EXPECT_EQ(w.Sp_W_Picture->rowHeight(1), w.pointsToPixels(446));
    EXPECT_EQ(w.Sp_W_Picture->toolTip(), QStringLiteral("c.bmp"));
    // The second column is used this time, to show that the row matters and not the cell.
    w.Sp_W_Picture->setCurrentCell(2, 1);
    EXPECT_EQ(w.Sp_W_Picture->rowHeight(1), w.pointsToPixels(46));
    EXPECT_EQ(w.Sp_W_Picture->rowHeight(2), w.pointsToPixels(446));
    EXPECT_EQ(w.Sp_W_Picture->toolTip(), QStringLiteral("e.jpg"));

    // "C l e a r" on this tab empties the list, not the single view.
    w.Lead1->setImage(QImage(2, 2, QImage::Format_RGB32));
    // Lead1 was given an image just before, so there is something to lose if the button cleared
    // the wrong view.
    w.Ribbon_W_Command[0]->click();
    EXPECT_EQ(w.Sp_W_Picture->rowCount(), 0);
    EXPECT_FALSE(w.Lead1->image().isNull());
    w.SSActiveTabs1->setCurrentIndex(0);
    w.Ribbon_W_Command[0]->click();
    EXPECT_TRUE(w.Lead1->image().isNull());
}

// The viewer on the data folder while the embedded database is open there:
// the database's files are not listed, and neither the folder tree, the
// single view nor the thumbnails open them, so another process reading the
// database meanwhile leaves the program's later saves stored.
TEST_F(PicViewTest, TheOpenDatabasesFilesAreNeitherListedNorOpened)
{
    // Declared before the window, so it is destroyed after it and the database stays in use for
    // the window's whole life.
    orvtest::EmbeddedInUse database;
    folder = home.path();
    picture(QStringLiteral("a.png"), qRgb(255, 0, 0));
    frm_W_PicView w;
    openOn(w, 1);
    QStringList listed;
    for (int i = 0; i < w.File1->count(); ++i)
        listed << w.File1->item(i)->text();
    // filter() matches part of a name, so files whose names merely begin with the database's name
    // are caught as well. The check for a.png that follows keeps an empty list from passing.
    EXPECT_EQ(listed.filter(QStringLiteral("orvsql.db")), QStringList()) << listed.join(u' ').toStdString();
    ASSERT_TRUE(listed.contains(QStringLiteral("a.png")));
    // The folder holds other files too, so the row is looked up rather than assumed.
    clickFile(w, int(listed.indexOf(QStringLiteral("a.png"))));

    // Comes last, after the folder was entered and the thumbnails were loaded, since either step
    // could have touched the files.
    database.expectLaterSavesStored();
}

// A folder of drawn pictures on the thumbnail tab with the second enlarged
// (saved as image-viewer.png when ORVSQL_SHOTS_DIR names a folder).
TEST_F(PicViewTest, ThumbnailsOfDrawnPicturesShowTheirFilesPixels)
{
    const QColor tints[4] = {QColor(40, 70, 120), QColor(120, 60, 40), QColor(40, 110, 60), QColor(90, 50, 110)};
    for (int i = 0; i < 4; ++i) {
        QImage img(320, 240, QImage::Format_RGB32);
        QPainter p(&img);
        QLinearGradient g(0, 0, 320, 240);
        g.setColorAt(0, tints[i].lighter(170));
        g.setColorAt(1, tints[i]);
        p.fillRect(img.rect(), g);
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(tints[i].darker(150));
        p.drawEllipse(QPoint(160, 120), 60 + 15 * i, 70);
        p.drawText(QRect(0, 200, 320, 30), Qt::AlignCenter, QStringLiteral("IMG %1").arg(i + 1));
        // The painter must let go of the image before it is saved.
        p.end();
        ASSERT_TRUE(img.save(QDir(folder).filePath(QStringLiteral("img%1.png").arg(i + 1))));
    }
    other(QStringLiteral("notes.txt"));
    frm_W_PicView w;
    w.resize(900, 640);
    openOn(w, 1);
    clickFile(w, 0);

    ASSERT_EQ(w.Sp_W_Picture->rowCount(), 4) << "the text file is passed over";
    w.Sp_W_Picture->setCurrentCell(1, 1);
    for (int r = 0; r < 4; ++r) {
        const QImage thumb = w.Sp_W_Picture->item(r, 1)->data(Qt::UserRole).value<QImage>();
        ASSERT_FALSE(thumb.isNull()) << r;
        // The ellipse is centred on the picture and filled with one colour, so the middle pixel
        // has that colour at whatever size the thumbnail is. The caption starts at y 200, below
        // the ellipse's lower edge at 190, and PNG loses nothing, so an exact comparison works.
        EXPECT_EQ(thumb.pixel(thumb.width() / 2, thumb.height() / 2), tints[r].darker(150).rgb()) << r;
    }
    EXPECT_EQ(w.Sp_W_Picture->rowHeight(1), w.pointsToPixels(446));
    orvtest::deskShot(&w, "image-viewer.png");
}

TEST_F(PicViewTest, AHundredAtAClickAndTheNextClickGoesOnFromTheSelectedFile)
{
    // Names are padded to three digits so that name order equals number order; without that p10
    // would sort before p2.
    for (int i = 0; i < 150; ++i)
        picture(QStringLiteral("p%1.png").arg(i, 3, 10, QLatin1Char('0')), qRgb(i, 0, 0));
    frm_W_PicView w;
    openOn(w, 1);
    CaptionLog log;
    w.installEventFilter(&log);
    clickFile(w, 0);
    ASSERT_EQ(w.Sp_W_Picture->rowCount(), 100);
    EXPECT_EQ(w.Sp_W_Picture->item(99, 0)->text(), QStringLiteral("p099.png"));
    // Selecting this row from code must not start another load, or the table would already hold
    // the 51 rows of the next step.
    EXPECT_EQ(w.File1->currentRow(), 99) << "the file that filled the list";
    ASSERT_GE(log.captions.size(), 2);
    // 100 * 100 / 150 is 66.67, cut to 66. The last caption is the plain title, so the progress
    // text is the one before it.
    EXPECT_EQ(log.captions.at(log.captions.size() - 2), u("화상 보기 [66% Loding]")) << "100 of 150";
    EXPECT_EQ(log.captions.last(), u("화상 보기"));

    // Row 99 is already current, so the load has to follow the click itself and not a change of
    // row. It starts at the clicked file, so p099 appears again and 150 - 99 = 51 rows replace the
    // earlier hundred.
    clickFile(w, 99);
    ASSERT_EQ(w.Sp_W_Picture->rowCount(), 51);
    EXPECT_EQ(w.Sp_W_Picture->item(0, 0)->text(), QStringLiteral("p099.png"));
    EXPECT_EQ(w.Sp_W_Picture->item(50, 0)->text(), QStringLiteral("p149.png"));
    EXPECT_EQ(w.File1->currentRow(), 149);
}

TEST_F(PicViewTest, TheSingleViewAndTheSlideShowGoOnToTheNextFileAndWrap)
{
    const QRgb colours[3] = {qRgb(10, 0, 0), qRgb(20, 0, 0), qRgb(30, 0, 0)};
    // BMP keeps colours exactly, so one pixel tells which file is shown.
    for (int i = 0; i < 3; ++i)
        picture(QStringLiteral("s%1.bmp").arg(i), colours[i], "BMP");
    other(QStringLiteral("s3.txt"));
    frm_W_PicView w;
    openOn(w, 0);
    clickFile(w, 1);
    EXPECT_EQ(w.Lead1->image().pixel(0, 0), colours[1]);

    QTest::mouseDClick(w.Lead1, Qt::LeftButton);
    EXPECT_TRUE(w.Timer1->isActive()) << "a double click starts the show";
    // Calls the tick directly, so the test need not wait the three seconds of the interval.
    w.Timer1_Timer();
    EXPECT_EQ(w.File1->currentRow(), 2);
    EXPECT_EQ(w.Lead1->image().pixel(0, 0), colours[2]);
    w.Timer1_Timer();
    // The row moves on even though nothing could be shown; if it stayed, the show would be stuck
    // on this file.
    EXPECT_EQ(w.File1->currentRow(), 3);
    EXPECT_EQ(w.Lead1->image().pixel(0, 0), colours[2]) << "a file that is no picture leaves the view";
    w.Timer1_Timer();
    EXPECT_EQ(w.File1->currentRow(), 0) << "after the last, the first";
    EXPECT_EQ(w.Lead1->image().pixel(0, 0), colours[0]);

    // On the thumbnail tab the show idles.
    w.SSActiveTabs1->setCurrentIndex(1);
    // The timer is still running here, but its tick neither moves the selection nor loads
    // thumbnails.
    w.Timer1_Timer();
    EXPECT_EQ(w.File1->currentRow(), 0);
    EXPECT_EQ(w.Sp_W_Picture->rowCount(), 0);
    QTest::mouseDClick(w.Lead1, Qt::LeftButton);
    EXPECT_FALSE(w.Timer1->isActive()) << "a second double click stops it";
}

TEST_F(PicViewTest, AnUnreadableDriveGivesTheErrorBoxAndGoesBack)
{
    frm_W_PicView w;
    // A folder other than the drive's own, so the last check can tell going back to where the user
    // was from starting again at the top of the drive.
    w.setFolder(folder);
    const QString drive = w.Drive1->currentText();
    w.Drive1_Change(home.path() + QStringLiteral("/no-medium"));
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_TRUE(msgs->shown().at(0).text.startsWith(u("오류번호 : 68\n오류설명 : ")));
    EXPECT_EQ(w.Drive1->currentText(), drive);
    EXPECT_EQ(w.folder(), folder);
}

TEST_F(PicViewTest, RegisteredByNameOneModelessInstanceThatEscCloses)
{
    registerWindows();
    ASSERT_TRUE(DeskRegistry::open(QStringLiteral("frm_W_PicView")));
    QPointer<QWidget> first = DeskRegistry::openInstance(QStringLiteral("frm_W_PicView"));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isModal());
    DeskRegistry::open(QStringLiteral("frm_W_PicView"));
    EXPECT_EQ(DeskRegistry::openInstance(QStringLiteral("frm_W_PicView")), first.data()) << "the same window";

    auto *view = qobject_cast<frm_W_PicView *>(first.data());
    ASSERT_NE(view, nullptr);
    view->activateWindow();
    QApplication::setActiveWindow(view);
    view->Text1->setFocus();
    QTest::keyClick(view->Text1, Qt::Key_Escape);
    // A closed window is deleted through a deferred event, which a test without a running event
    // loop must deliver itself. Only then does the QPointer turn null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first) << "Esc in the path box closes and unloads it";
    EXPECT_EQ(DeskRegistry::openInstance(QStringLiteral("frm_W_PicView")), nullptr);

    DeskRegistry::open(QStringLiteral("frm_W_PicView"));
    view = qobject_cast<frm_W_PicView *>(DeskRegistry::openInstance(QStringLiteral("frm_W_PicView")));
    ASSERT_NE(view, nullptr);
    // The first instance is gone, so this open built a new window, and the button can be tested as
    // a second way to unload it.
    QPointer<QWidget> second = view;
    view->Ribbon_W_Command[1]->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(second) << "종  료 (Esc)";
    // The registry is shared by the whole program, so the names are taken out again to leave it
    // clean for later tests.
    DeskRegistry::remove(QStringLiteral("frm_W_PicView"));
    DeskRegistry::remove(QStringLiteral("frm_W_PicEdit"));
}

} // namespace
