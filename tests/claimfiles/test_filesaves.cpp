#include "support/cases.h"
#include "support/files.h"

#include "claimfiles/drg/drgclaimfiles.h"
#include "claimfiles/drg/drgfoldersink.h"
#include "claimfiles/drg/drggrouper.h"
#include "claimfiles/drg/drgmasterfile.h"
#include "claimfiles/edi060/edi060askin.h"
#include "claimfiles/format/fixedfield.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace orv::claimfiles;

namespace filesaves {

// Three records of a claim file through a sink, as the writers write them,
// then published.
bool throughSink(edi060::Edi060Sink &sink, const QString &name)
{
    QIODevice *out = sink.open(name);
    bool written = out != nullptr;
    for (const char c : {'A', 'B', 'C'})
        written = written && format::writeRecord(*out, QByteArray(100, c));
    QString failed;
    return sink.commit() && written && sink.publish({name}, &failed);
}

drg::DrgLayout layout2()
{
    drg::DrgLayout layout;
    layout.load(2);
    return layout;
}

// A file of patients' data that a writer saves as `name` in `folder`, more
// than 150 bytes; false when it failed.
struct WriterCase {
    const char *name;
    const char *file;
    bool (*save)(const QString &folder, const QString &name);
    bool oldStays; // after a failure; the grouper must never read an earlier input
    bool claimFile = false; // of the EDI or DRG claim folder
};
const WriterCase kWriters[] = {
    {"edi060Sink", "2005060110.E01",
     [](const QString &folder, const QString &name) {
         edi060::FolderSink sink(folder);
         return throughSink(sink, name);
     },
     true, true},
    {"drgClaimSink", "20050800710H010",
     [](const QString &folder, const QString &name) {
         drg::DrgFolderSink sink(folder);
         return throughSink(sink, name);
     },
     true, true},
    {"drgMasterFile", "200508.D10",
     [](const QString &folder, const QString &name) {
         drg::DrgWorkList list;
         drg::DrgRow row;
         row.completed = true;
         row.setField(8, QStringLiteral("PATIENT"));
         list.rows << row;
         return saveMasterFile(list, QDir(folder).filePath(name), {}, layout2()).ok;
     },
     true},
    {"grouperInput", "drg2002.in",
     [](const QString &folder, const QString &name) {
         QStringList texts(41);
         texts[1] = QStringLiteral("800101");
         return drg::Drg_SndtoDRGtmp(QDir(folder).filePath(name), layout2(), texts);
     },
     false},
};

class ClaimFileSaves : public ::testing::TestWithParam<WriterCase>
{
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QLatin1String(GetParam().file)); }
    bool save() const { return GetParam().save(dir.path(), QLatin1String(GetParam().file)); }
};

TEST_P(ClaimFileSaves, AFullDiskFailsAndLeavesNoShortFile)
{
    const QByteArray old(300, 'o');
    orvtest::writeFile(path(), old);
    bool saved = true;
    {
        const orvtest::FileSizeLimit disk(150);
        saved = save();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(orvtest::readFile(path()), GetParam().oldStays ? old : QByteArray("<missing>"));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() <= 1) << "no partial file beside it";
}

TEST_P(ClaimFileSaves, OwnerOnlyWhenNewAndWhenReplacingAFileReadableByAll)
{
    ASSERT_TRUE(save());
    EXPECT_EQ(orvtest::fileMode(path()), 0600);
    ASSERT_TRUE(orvtest::makeReadableByAll(path()));
    ASSERT_TRUE(save());
    EXPECT_EQ(orvtest::fileMode(path()), 0600);
}
INSTANTIATE_TEST_SUITE_P(Writers, ClaimFileSaves, ::testing::ValuesIn(kWriters), orvtest::caseName);

// A link in the folder under a claim file's name is replaced by the claim
// file; what it points at, outside the folder, is left as it was.
TEST(ClaimFileLinks, AreReplacedAndTheirTargetsLeftAlone)
{
    for (const WriterCase &w : kWriters) {
        if (!w.claimFile)
            continue;
        QTemporaryDir folder, outside;
        const QString path = folder.filePath(QLatin1String(w.file));
        const QString target = outside.filePath(QStringLiteral("target"));
        orvtest::writeFile(target, "kept");
        ASSERT_TRUE(QFile::link(target, path));
        EXPECT_TRUE(w.save(folder.path(), QLatin1String(w.file))) << w.name;
        EXPECT_EQ(orvtest::readFile(target), QByteArray("kept")) << w.name;
        EXPECT_FALSE(QFileInfo(path).isSymLink()) << w.name;
        EXPECT_EQ(orvtest::readFile(path).size(), 306) << w.name << ": the three records";
    }
}

} // namespace filesaves
