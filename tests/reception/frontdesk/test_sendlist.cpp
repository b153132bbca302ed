/*
 * Checks how a front desk station names, writes and removes its files in a shared send folder.
 * Each SendListTest case gets a fresh temporary folder, and station() sets the folder, user and
 * job on an object. FileName_Setting() has to run before the paths are used: it fills them in and
 * writes the inf_ file, after which the delete calls are checked on disk. The last two tests do
 * without the fixture: one runs the name filter on plain strings, the other leaves the folder
 * unset.
 */
#include "app/text/cp949.h"
#include "reception/frontdesk/sendlist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using orv::reception::stationNamePart;

namespace {

// A file that cannot be opened reads as empty, so callers compare the result with text that is not
// empty.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SendListTest : public ::testing::Test
{
protected:
    QTemporaryDir root;
    // The folder sits one level below the root, so a user name that climbed out with ".." would
    // leave its file where a test can look for it.
    QString folder() const { return root.filePath(QStringLiteral("send")); }
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(folder())); }
    Class_W_SendList station(const QString &user) const
    {
        Class_W_SendList s;
        s.SendFolder_T = folder();
        s.UserName_T = user;
        s.JobName_T = QStringLiteral("접수");
        return s;
    }
};

TEST_F(SendListTest, PresenceFileHoldsTheUserNameUntilRemoved)
{
    Class_W_SendList s = station(QStringLiteral("김간호"));
    s.FileName_Setting();
    EXPECT_EQ(s.My_FileName_T, QDir(folder()).filePath(QStringLiteral("김간호.접수")));
    EXPECT_EQ(s.Inf_FileName_T, QDir(folder()).filePath(QStringLiteral("inf_김간호.접수")));
    // The file holds CP949 bytes ending in CR LF, so the expected text is encoded before it is
    // compared.
    EXPECT_EQ(contents(s.Inf_FileName_T), orv::app::Cp949::encode(QStringLiteral("김간호")) + "\r\n");

    // Written anew, not appended.
    s.FileName_Setting();
    EXPECT_EQ(contents(s.Inf_FileName_T), orv::app::Cp949::encode(QStringLiteral("김간호")) + "\r\n");

    s.InfFile_Delete();
    EXPECT_FALSE(QFile::exists(s.Inf_FileName_T));
    s.InfFile_Delete(); // already gone: nothing happens
}

TEST_F(SendListTest, OwnMessageFileIsDeletedOthersKept)
{
    Class_W_SendList s = station(QStringLiteral("kim"));
    s.FileName_Setting();
    const QString other = QDir(folder()).filePath(QStringLiteral("lee.접수"));
    // FileName_Setting() writes the inf_ file but not the message file, so the test makes both
    // message files itself. Each is closed at the end of its pass, before the deletion.
    for (const QString &p : {s.My_FileName_T, other}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("10 1\r\n");
    }
    s.MyFile_Delete();
    EXPECT_FALSE(QFile::exists(s.My_FileName_T));
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_TRUE(QFile::exists(s.Inf_FileName_T));
}

TEST_F(SendListTest, SameUserNameSharesOnePresenceFile)
{
    Class_W_SendList a = station(QStringLiteral("kim"));
    Class_W_SendList b = station(QStringLiteral("kim"));
    a.FileName_Setting();
    b.FileName_Setting();
    EXPECT_EQ(a.Inf_FileName_T, b.Inf_FileName_T);
    // With user and job equal, both stations hold the same path, so the first to leave removes the
    // file for the other too.
    a.InfFile_Delete();
    EXPECT_FALSE(QFile::exists(b.Inf_FileName_T));
}

TEST_F(SendListTest, UnsafeUserNameStaysInsideTheFolder)
{
    Class_W_SendList s = station(QStringLiteral("../../x\\y/z\t"));
    s.FileName_Setting();
    EXPECT_EQ(QFileInfo(s.Inf_FileName_T).absolutePath(), QFileInfo(folder()).absoluteFilePath());
    EXPECT_EQ(QFileInfo(s.My_FileName_T).absolutePath(), QFileInfo(folder()).absoluteFilePath());
    EXPECT_TRUE(QFile::exists(s.Inf_FileName_T));
    // Lists files only, so the send folder itself does not count.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files), QStringList());
}

TEST(StationNamePart, KeepsOnlyFileNameCharacters)
{
    struct Case {
        const char *in;
        const char *out;
    };
    // Separators, control characters and wildcards are dropped, and a run of dots shrinks to one:
    // ".." becomes ".", which no longer means the parent folder.
    const Case cases[] = {
        {"김간호", "김간호"},      {"a/b\\c", "abc"},         {"..", "."},
        {"a...b", "a.b"},          {"x:y*z?\"<>|", "xyz"},    {"tab\there\n", "tabhere"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(stationNamePart(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(SendListNoFolder, NothingIsWritten)
{
    QTemporaryDir cwd;
    const QString before = QDir::currentPath();
    // A path built from the empty folder would be relative, so the test works from an empty
    // directory where such a file would show.
    QDir::setCurrent(cwd.path());
    Class_W_SendList s;
    s.UserName_T = QStringLiteral("kim");
    s.JobName_T = QStringLiteral("접수");
    s.FileName_Setting();
    EXPECT_TRUE(s.Inf_FileName_T.isEmpty());
    EXPECT_TRUE(s.My_FileName_T.isEmpty());
    s.MyFile_Delete();
    s.InfFile_Delete();
    EXPECT_EQ(QDir(cwd.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    // Put back before cwd is destroyed with its directory, since the setting holds for the whole
    // process.
    QDir::setCurrent(before);
}

} // namespace
