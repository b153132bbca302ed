/*
 * Runs the DRG file dialog over two temporary folders: one holds written claim files, the other is
 * the root under which the inbox TR/GEN_IN lies. The fixture sets up the tab's four combo boxes
 * and settings slot 3, and tests put files in place before open(), since the dialog lists the last
 * claim as it opens. They then change its boxes or click its buttons, and compare the lists, the
 * caption, the inbox and the recorded messages with what the files on disk should give.
 */
#include "support/answers.h"
#include "support/cases.h"

#include "app/base/msgservice.h"
#include "app/settings/setup_rec.h"
#include "app/text/cp949.h"
#include "claimfiles/ui/frm_s_drgfile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace orv::app;
using orv::claimfiles::frm_S_DrgFile;
using orvtest::u;

namespace drgfiledialog {

// The DRG tab's selections the dialog copies, the DRG claim folder and the
// transmission client's root (claim group 2 in settings slot 3).
class DrgFileDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        msgs = &orvtest::installAnswers();
        year.addItems({u("2004 년"), u("2005 년")});
        month.addItems({u("07 월"), u("08 월")});
        group.addItems({u("1 01.내과"), u("2 02.외과")});
        kind.addItems({u("0.일반청구"), u("1.보완청구")});
        // The arguments are indexes, not values: 1, 1, 0, 0 selects 2005, month 08, group 1 and
        // kind 0, so claim files beginning with 200508 match.
        choose(1, 1, 0, 0);
        SetupRecord &s = Setup_Rec();
        s.Kwa(3).Ask.AskGroup_I = 2;
        s.Kwa(3).Ask.EdiID_T = QStringLiteral("orvedi01");
        // The setting is written with backslashes while the folder is made as TR/GEN_IN; the copy
        // tests find files there only if the dialog translates the separators.
        s.Kwa(3).Path.Ask_T = client.path() + QStringLiteral("\\TR\\GEN_IN");
        ASSERT_TRUE(QDir(client.path()).mkpath(QStringLiteral("TR/GEN_IN")));
    }
    void choose(int y, int m, int g, int k)
    {
        year.setCurrentIndex(y);
        month.setCurrentIndex(m);
        group.setCurrentIndex(g);
        kind.setCurrentIndex(k);
    }
    // A failed ASSERT here ends only this helper, not the calling test. The bytes reach the disk
    // when f closes at the end of the function.
    void file(const QString &name, const QByteArray &bytes = "x")
    {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A written claim: its four files (five in the second layout).
    void claim(const QString &stem, bool v2)
    {
        // Each file holds its own full name as content, so a copy that has lost its stem in the
        // inbox can still be traced to the claim it came from.
        for (const char *record : {"H010", "D020.1", "D020.2", "D020.3"})
            file(stem + QLatin1String(record), (stem + QLatin1String(record)).toLatin1());
        if (v2)
            file(stem + QStringLiteral("D020.4"), (stem + QStringLiteral("D020.4")).toLatin1());
    }
    // The slot is chosen between construction and show(). The dialog gets pointers to the
    // fixture's combo boxes and no parent, so the returned pointer is its only owner.
    std::unique_ptr<frm_S_DrgFile> open()
    {
        auto d = std::make_unique<frm_S_DrgFile>(nullptr,
                                                 std::array<const QComboBox *, 4>{&year, &month, &group, &kind},
                                                 folder.path());
        d->SetupIndex = 3;
        d->show();
        return d;
    }
    static QStringList items(const QComboBox *c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    static QStringList entries(const QListWidget *l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    QString inbox() const { return client.filePath(QStringLiteral("TR/GEN_IN")); }

    Msg::Scripted *msgs = nullptr;
    // These outlive the dialog, which each test holds in a local variable.
    QComboBox year, month, group, kind;
    QTemporaryDir folder, client;
};

TEST_F(DrgFileDialog, CopiesTheTabsSelectionsAndListsTheLastClaimNumber)
{
    // A name is year and month, a three-digit claim number, the group digit, the kind digit and
    // the record: 20050800511H010 is 2005-08, number 005, group 1, kind 1. Number 008 has no H010
    // file and must not be listed.
    for (const char *name : {"20050800110H010", "20050800310h010", "20050800210H010", "20050800511H010",
                             "20050800620H010", "20050700710H010", "20050800810D020.1"})
        file(QString::fromUtf8(name));
    const auto d = open();
    EXPECT_EQ(items(d->CmbFile[0]), items(&year));
    EXPECT_EQ(d->CmbFile[1]->currentText(), u("08 월"));
    EXPECT_EQ(d->CmbFile[3]->currentIndex(), 0);
    EXPECT_EQ(items(d->CmbFile[4]), QStringList({"001", "002", "003"})) << "by name, any case, group 1 kind 0";
    EXPECT_EQ(d->CmbFile[4]->currentText(), QStringLiteral("003"));

    struct Choice {
        int y, m, g, k;
        QStringList numbers;
    };
    // Each row finds the one file that the first selection left out: 005 by kind, 006 by group,
    // 007 by month. No file is from 2004, so the last row expects an empty list.
    const Choice choices[] = {
        {1, 1, 0, 1, {"005"}},
        {1, 1, 1, 0, {"006"}},
        {1, 0, 0, 0, {"007"}},
        {0, 1, 0, 0, {}},
    };
    // The boxes change one at a time, so the numbers are compared only after the fourth; no click
    // on CmdOpen is needed to refresh them.
    for (const Choice &c : choices) {
        d->CmbFile[0]->setCurrentIndex(c.y);
        d->CmbFile[1]->setCurrentIndex(c.m);
        d->CmbFile[2]->setCurrentIndex(c.g);
        d->CmbFile[3]->setCurrentIndex(c.k);
        EXPECT_EQ(items(d->CmbFile[4]), c.numbers) << c.y << c.m << c.g << c.k;
    }
}

TEST_F(DrgFileDialog, ListsTheClaimsFilesAndSetsTheCaptionWhenOpened)
{
    claim(QStringLiteral("20050800110"), false);
    claim(QStringLiteral("20050800210"), true);
    // A record name outside the known set, which must not appear although it shares the stem of
    // the listed claim.
    file(QStringLiteral("20050800210D020.5"));
    const auto d = open();
    // An entry is a caption, 50 blanks, then '^' and the file name.
    const QString gap(50, u' ');
    EXPECT_EQ(entries(d->LstFile),
              QStringList({u("국민공단 일반내역") + gap + u("^20050800210D020.1"),
                           u("국민공단 상병내역") + gap + u("^20050800210D020.2"),
                           u("국민공단 진료내역") + gap + u("^20050800210D020.3"),
                           u("국민공단 특정내역") + gap + u("^20050800210D020.4"),
                           u("국민공단 청구내역") + gap + u("^20050800210H010")}))
        << "the last claim's five files, by name";
    // The kind appears without its leading "0.", and the number is the last one, 002.
    EXPECT_EQ(d->windowTitle(), u("파일복사  (2005 년 08 월 일반청구 - 002)"));

    d->CmbFile[4]->setCurrentIndex(0);
    EXPECT_EQ(d->LstFile->count(), 5) << "another number lists nothing until CmdOpen";
    d->CmdOpen->click();
    EXPECT_EQ(d->LstFile->count(), 4) << "the first layout's four files";
    EXPECT_EQ(d->windowTitle(), u("파일복사  (2005 년 08 월 일반청구 - 001)"));
}

TEST_F(DrgFileDialog, CopyEmptiesTheInboxAndFillsItWithTheRecordsAndTheLog)
{
    claim(QStringLiteral("20050800210"), true);
    // Number 001 of kind 1, with two files only; it stays out of the first copy and serves for the
    // second.
    file(QStringLiteral("20050800111H010"));
    file(QStringLiteral("20050800111D020.1"));
    ASSERT_TRUE(QDir(inbox()).mkpath(QStringLiteral("keep")));
    QFile waiting(QDir(inbox()).filePath(QStringLiteral("12345678.B10")));
    ASSERT_TRUE(waiting.open(QIODevice::WriteOnly));
    waiting.close();
    const auto d = open();
    d->CmdFile[0]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("파일복사가 완료되었습니다.")});
    EXPECT_EQ(msgs->titles(), QStringList{u("완료")});
    // The 11 characters of the stem are cut off: 20050800210D020.1 arrives as D020.1. The waiting
    // B10 file is gone, while the folder "keep" survives the emptying.
    EXPECT_EQ(QDir(inbox()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"D020.1", "D020.2", "D020.3", "D020.4", "H010", "keep", "medlog.enc"}));
    QFile general(QDir(inbox()).filePath(QStringLiteral("D020.1")));
    ASSERT_TRUE(general.open(QIODevice::ReadOnly));
    EXPECT_EQ(general.readAll(), QByteArray("20050800210D020.1"));
    QFile log(QDir(inbox()).filePath(QStringLiteral("medlog.enc")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Three lines, each ended by CR LF: the EdiID_T of slot 3, the word NULL, and a title in code
    // page 949 made from the year, month and kind.
    EXPECT_EQ(log.readAll(), "orvedi01\r\nNULL\r\n" + Cp949::encode(u("2005 년 08 월 DRG 일반청구명세서")) + "\r\n");
    // The same QFile is opened again below, which would fail while it is still open.
    log.close();
    EXPECT_TRUE(d->isVisible()) << "the dialog stays open";

    // A second claim replaces the first: a supplementary version-1 claim.
    msgs->clear();
    d->CmbFile[3]->setCurrentIndex(1);
    d->CmdOpen->click();
    ASSERT_EQ(d->LstFile->count(), 2);
    d->CmdFile[0]->click();
    // D020.2 to D020.4 of the first claim must be gone, as this claim has no files to overwrite
    // them.
    EXPECT_EQ(QDir(inbox()).entryList(QDir::Files), QStringList({"D020.1", "H010", "medlog.enc"}));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), "orvedi01\r\nNULL\r\n" + Cp949::encode(u("2005 년 08 월 DRG 보완청구명세서")) + "\r\n")
        << "written anew";
}

TEST_F(DrgFileDialog, AnEmptyListCopiesNothing)
{
    QFile waiting(QDir(inbox()).filePath(QStringLiteral("12345678.B10")));
    ASSERT_TRUE(waiting.open(QIODevice::WriteOnly));
    waiting.close();
    const auto d = open();
    // No claim file exists, so the list is empty and the click must end before the inbox is
    // emptied.
    d->CmdFile[0]->click();
    EXPECT_TRUE(msgs->texts().isEmpty());
    EXPECT_TRUE(waiting.exists()) << "the inbox is left alone";
}

// A copy that fails does not stop the others; the end says so and the
// dialog stays open.
TEST_F(DrgFileDialog, ACopyThatFailsSaysSo)
{
    claim(QStringLiteral("20050800210"), false);
    const auto d = open();
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("20050800210D020.2")))) << "gone since it was listed";
    d->CmdFile[0]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("파일을 복사하지 못했습니다.")});
    EXPECT_EQ(msgs->titles(), QStringList{u("오류")});
    EXPECT_EQ(msgs->shown().value(0).style, int(Msg::Exclamation));
    // D020.3 and H010 follow the missing file in the list, so their presence shows that the loop
    // went on; the log is written as well.
    EXPECT_EQ(QDir(inbox()).entryList(QDir::Files), QStringList({"D020.1", "D020.3", "H010", "medlog.enc"}));
    EXPECT_TRUE(d->isVisible());
}

// An inbox entry the copy cannot remove (here a folder under a record's
// name, which emptying leaves and no copy can replace) stops the copy before
// it starts, named: no record and no send log beside it, as the EDI
// hand-over stops.
TEST_F(DrgFileDialog, AnInboxEntryItCannotRemoveStopsTheCopyNamingIt)
{
    claim(QStringLiteral("20050800210"), false);
    // Unlike the folder "keep" above, this one bears the name of a record about to be copied.
    ASSERT_TRUE(QDir(inbox()).mkdir(QStringLiteral("D020.2")));
    QFile waiting(QDir(inbox()).filePath(QStringLiteral("12345678.B10")));
    ASSERT_TRUE(waiting.open(QIODevice::WriteOnly));
    waiting.close();
    const auto d = open();
    d->CmdFile[0]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("전송 폴더의 파일을 지우지 못했습니다: D020.2")});
    EXPECT_EQ(msgs->titles(), QStringList{u("오류")});
    EXPECT_EQ(msgs->shown().value(0).style, int(Msg::Exclamation));
    EXPECT_EQ(QDir(inbox()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"D020.2"})
        << "the waiting file went; nothing was copied or logged";
    EXPECT_TRUE(d->isVisible());
}

TEST_F(DrgFileDialog, AReadOnlyInboxSaysItCouldNotCopy)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into a read-only folder";
    claim(QStringLiteral("20050800210"), false);
    // Without write permission no file can be created. The inbox is empty, so there is nothing to
    // remove and the failure comes from copying, with the copy message.
    ASSERT_TRUE(QFile::setPermissions(inbox(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const auto d = open();
    d->CmdFile[0]->click();
    QFile::setPermissions(inbox(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(msgs->texts(), QStringList{u("파일을 복사하지 못했습니다.")});
}

TEST_F(DrgFileDialog, CloseUnloadsTheDialog)
{
    const auto d = open();
    // The dialog is hidden but not deleted, since d still owns it and is asked afterwards.
    d->CmdFile[1]->click();
    EXPECT_FALSE(d->isVisible());
}

} // namespace drgfiledialog
