/*
 * Drives the image copy dialog over a viewer filled by hand. The dialog turns the viewer's lists
 * into entries for the files it can find, copies them into the chosen folder under names made of
 * patient, date and number, and writes that folder to a small file which the next dialog reads.
 * Message boxes go to scripted answers, and the home folder is a temporary one, so the remembered
 * folder starts out empty in each test.
 */
#include "support/cases.h"
#include "support/dbtest.h"
#include "support/embeddedinuse.h"
#include "support/files.h"
#include "support/folderloads.h"

#include "app/base/msgservice.h"
#include "app/settings/setup_rec.h"
#include "images/ui/frm_imagecopy.h"
#include "images/ui/frm_m_picshow.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::images;
using orvtest::readFile;
using orvtest::u;
using orvtest::writeFile;

namespace {

// A viewer filled from the previous charts (picture names) of patient 77,
// whose files lie in the capture folder, and a target folder.
class ImageCopyDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        msgs = &orvtest::installAnswers();
        const QString cap = m_dir.path() + QStringLiteral("/cap");
        // UserKwaTabIndex picks the entry whose capture folder is used, so the index and the path
        // have to be set together.
        Setup_Rec().User.UserKwaTabIndex = 1;
        Setup_Rec().Kwa(1).Path.Capture_T = cap;
        // These show how a listed name leads to its file: B000000123 gets the ending .BMP, and P1
        // follows the chart number as 77.P1. The contents are plain words, which is enough because
        // the copies are compared byte for byte.
        writeFile(cap + QStringLiteral("/B000000123.BMP"), "drawing");
        writeFile(cap + QStringLiteral("/77.P1"), "captured");
        target = m_dir.path() + QStringLiteral("/usb");
        QDir().mkpath(target);
        viewer.PatientChartNo = QStringLiteral("77");
        viewer.PatientName = u("홍길동");
        viewer.ClearImage();
        const char *files[] = {"B000000123", "missing", "P1"};
        for (int i = 0; i < 3; ++i) {
            // NewImage opens the next entry and the setters then fill it; their index counts from
            // 1.
            viewer.NewImage();
            viewer.setImageFile(i + 1, QString::fromLatin1(files[i]));
            viewer.setImageYMD(i + 1, QStringLiteral("20240105"));
            viewer.setImageNo(i + 1, QString::number(i + 1));
        }
    }

    QString ini() const { return home.path() + QStringLiteral("/ini/imgcopy.ini"); }

    // Comes first among the members so that it is in place before the viewer is built and goes
    // away last.
    orvtest::TempHome home;
    QTemporaryDir m_dir;
    QString target;
    Frm_M_Picshow viewer;
    Msg::Scripted *msgs = nullptr;
};

TEST_F(ImageCopyDialog, ListsTheFoundImagesAndCopiesThemUnderReadableNames)
{
    Frm_ImageCopy d(viewer);
    EXPECT_EQ(d.windowTitle(), u("이미지 복사"));
    EXPECT_EQ(d.folder(), QDir::homePath()) << "nothing remembered yet";
    // The name without a file is dropped, and the other two keep their own numbers, 1 and 3,
    // instead of being counted anew.
    ASSERT_EQ(d.List_ImageCopy->count(), 2);
    // An entry holds the target name, 100 blanks and the source path in one text.
    EXPECT_EQ(d.List_ImageCopy->item(0)->text(), u("홍길동_20240105_1.BMP") + QString(100, QLatin1Char(' '))
                                                      + m_dir.path() + QStringLiteral("/cap/B000000123.BMP"));
    EXPECT_TRUE(d.List_ImageCopy->item(1)->text().startsWith(u("홍길동_20240105_3.JPG ")));
    EXPECT_EQ(d.Command_ImageCopy[0]->text(), u("실행(&E)"));
    EXPECT_EQ(d.Command_ImageCopy[1]->text(), u("취소(&C)"));

    d.show();
    d.setFolder(target);
    QTest::mouseClick(d.Command_ImageCopy[0], Qt::LeftButton);
    EXPECT_EQ(msgs->texts(), QStringList{u("이미지 복사 완료")});
    EXPECT_EQ(msgs->titles(), QStringList{Msg::defaultTitle()});
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(readFile(target + u("/홍길동_20240105_1.BMP")), QByteArray("drawing"));
    EXPECT_EQ(readFile(target + u("/홍길동_20240105_3.JPG")), QByteArray("captured"));
    EXPECT_EQ(readFile(ini()), target.toUtf8() + "\r\n");

    Frm_ImageCopy again(viewer);
    EXPECT_EQ(again.folder(), target) << "the remembered folder";
}

// A failed copy shows the error box and keeps the dialog open; cancelling
// copies nothing and still remembers the folder.
TEST_F(ImageCopyDialog, FailureKeepsTheDialogOpenAndCancelRemembersTheFolder)
{
    // A plain file where a folder is expected makes the copy fail.
    writeFile(m_dir.path() + QStringLiteral("/afile"), "x");
    Frm_ImageCopy d(viewer);
    d.show();
    d.setFolder(m_dir.path() + QStringLiteral("/afile"));
    QTest::mouseClick(d.Command_ImageCopy[0], Qt::LeftButton);
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_TRUE(msgs->shown().at(0).text.startsWith(u("오류번호 : ")));
    EXPECT_TRUE(msgs->shown().at(0).text.contains(u("\n오류설명 : ")));
    EXPECT_TRUE(d.isVisible());

    d.setFolder(target);
    QTest::mouseClick(d.Command_ImageCopy[1], Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList());
    EXPECT_EQ(readFile(ini()), target.toUtf8() + "\r\n");
}

// The folder tree shows the data folder while the embedded database is
// open there: what it lists of the folder is not opened, so another process
// reading the database meanwhile leaves the program's later saves stored.
TEST_F(ImageCopyDialog, ShowingTheDataFolderLeavesTheOpenDatabaseAlone)
{
    orvtest::EmbeddedInUse database;
    Frm_ImageCopy d(viewer);
    auto *tree = d.findChild<QFileSystemModel *>();
    ASSERT_NE(tree, nullptr);
    // Attached before the tree is shown, since QFileSystemModel reads folders in the background
    // and an early load would be missed.
    orvtest::FolderLoads loads(*tree);
    d.show();
    d.setFolder(home.path());
    d.Dir_ImageCopy->expand(tree->index(home.path()));
    ASSERT_TRUE(loads.waitFor(home.path())) << "the tree read the data folder";

    database.expectLaterSavesStored();
}

TEST_F(ImageCopyDialog, MissingRememberedFolderOpensOnHome)
{
    writeFile(ini(), (m_dir.path() + QStringLiteral("/gone")).toUtf8() + "\r\n");
    Frm_ImageCopy d(viewer);
    EXPECT_EQ(d.folder(), QDir::homePath());
}

TEST_F(ImageCopyDialog, UnreadableDriveGivesTheErrorBoxAndGoesBack)
{
    Frm_ImageCopy d(viewer);
    // Gives the failed choice of a drive a known folder to go back to.
    d.setFolder(target);
    const QString drive = d.Drive_ImageCopy->currentText();
    EXPECT_TRUE(copyDrives().contains(QStringLiteral("C:")));
    d.chooseDrive(m_dir.path() + QStringLiteral("/no-medium"));
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_TRUE(msgs->shown().at(0).text.startsWith(u("오류번호 : 68\n오류설명 : ")));
    EXPECT_EQ(d.Drive_ImageCopy->currentText(), drive);
    EXPECT_EQ(d.folder(), target);

    // The C: entry leads to the folder c under the temporary home.
    d.chooseDrive(QStringLiteral("C:"));
    EXPECT_EQ(d.folder().toStdString(), (home.path() + QStringLiteral("/c")).toStdString());
}

} // namespace
