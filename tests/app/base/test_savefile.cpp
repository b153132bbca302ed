#include "support/cases.h"
#include "support/files.h"

#include "app/base/savefile.h"
#include "app/grid/gridfile.h"
#include "app/grid/spreadmodel.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>

using namespace orv::app;

namespace {

// A save of 400 bytes or more to `path`; false when it failed.
struct FullDiskCase {
    const char *name;
    bool (*save)(const QString &path);
};
const FullDiskCase kFullDisk[] = {
    // Held in the device's buffer until the file is closed.
    {"oneSmallWrite", [](const QString &path) { return SaveFile::save(path, QByteArray(400, 'n')); }},
    {"manyLines",
     [](const QString &path) {
         QSaveFile f(path);
         bool written = SaveFile::open(f);
         for (int i = 0; i < 40; ++i)
             written = written && SaveFile::write(f, "line " + QByteArray::number(i) + "\r\n");
         return SaveFile::finish(f, written);
     }},
    // Past the buffer: the disk takes part of it and reports no error.
    {"oneWriteBeyondTheBuffer", [](const QString &path) { return SaveFile::save(path, QByteArray(64 * 1024, 'n')); }},
    {"gridFile",
     [](const QString &path) {
         SpreadModel grid(20, 5);
         for (int r = 1; r <= 20; ++r)
             grid.setText(r, 1, QStringLiteral("row %1").arg(r));
         QString error;
         const bool saved = GridFile::save(path, grid, &error);
         EXPECT_EQ(saved, error.isEmpty()) << "a failure says why";
         return saved;
     }},
};

class SaveFileOnAFullDisk : public ::testing::TestWithParam<FullDiskCase>
{
};

} // namespace

TEST_P(SaveFileOnAFullDisk, FailsAndLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.txt"));
    const QByteArray old(300, 'o');
    orvtest::writeFile(path, old);
    bool saved = true;
    {
        const orvtest::FileSizeLimit disk(150);
        saved = GetParam().save(path);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(orvtest::readFile(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("saved.txt")})
        << "no partial file left beside it";
    EXPECT_TRUE(GetParam().save(path)) << "the same save with room on the disk";
}
INSTANTIATE_TEST_SUITE_P(Saves, SaveFileOnAFullDisk, ::testing::ValuesIn(kFullDisk), orvtest::caseName);

TEST(SaveFileAccess, OwnerOnlyForANewFileAndOneReadableByAllBefore)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("patients.txt"));
    ASSERT_TRUE(SaveFile::save(path, "new", SaveFile::Access::OwnerOnly));
    EXPECT_EQ(orvtest::fileMode(path), 0600);

    ASSERT_TRUE(orvtest::makeReadableByAll(path));
    ASSERT_TRUE(SaveFile::save(path, "replaced", SaveFile::Access::OwnerOnly));
    EXPECT_EQ(orvtest::fileMode(path), 0600);
    EXPECT_EQ(orvtest::readFile(path), QByteArray("replaced"));
}
