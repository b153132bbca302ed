// Settings files read only as regular files: a FIFO, a folder or a device
// under a settings file's name is never waited on, and the start says what
// stands there. The database log is written only into a regular file.
#include "support/cases.h"
#include "support/dbtest.h"
#include "support/files.h"

#include "app/appsubsystem.h"
#include "app/base/orvpaths.h"
#include "app/base/programsettings.h"
#include "app/base/regularfile.h"
#include "app/db/class_w_dimpublic.h"
#include "app/db/dblog.h"
#include "app/session/class_w_rec_user.h"
#include "app/text/inifile.h"

#include <QElapsedTimer>

#include <chrono>
#include <functional>
#include <optional>

using namespace orv::app;

namespace {

constexpr auto kPatience = std::chrono::seconds(5);

// What a reader gave: the value it read, and what it told.
struct Outcome {
    QString value;
    Verdict told;
};

struct FifoCase {
    const char *name;
    const char *file; // under the data folder
    std::function<Outcome()> read;
    const char *value;
    bool told; // the reader names the file and what stands there
};

const FifoCase kFifos[] = {
    {"installation_settings_at_the_start", "orvsql.conf", [] { return Outcome{{}, prepareDataFolder()}; }, "", true},
    {"installation_setting_read_later", "orvsql.conf",
     [] { return Outcome{ProgramSettings::value(QStringLiteral("database/login_id")).toString(), {}}; }, "sa", false},
    {"server_file_read_as_unreadable", "OrvSql_Server.ini",
     [] {
         Class_W_DimPublic d;
         const Verdict told = d.SqlServer_Ini_Read();
         return Outcome{d.ServerName_T + QLatin1Char('|') + d.Dbname_T, told};
     },
     "|", true},
    {"password_file_read_as_unreadable", "OrvSql.ini",
     [] {
         Class_W_DimPublic d;
         const Verdict told = d.SqlServer_Ini_Read();
         return Outcome{d.ServerName_T + QLatin1Char('|') + d.Password_T, told};
     },
     "(local)|", true},
    {"last_user_file", "Login.ini", [] { return Outcome{LoginFile::lastUserId(), {}}; }, "", false},
    {"profile_file", "ini/deflab.ini",
     [] {
         return Outcome{IniFile::read(OrvPaths::programPath(QStringLiteral("ini/deflab.ini")), QStringLiteral("s"),
                                      QStringLiteral("e"), QStringLiteral("default")),
                        {}};
     },
     "default", false},
    {"database_log_written", "orvsql.log",
     [] {
         DbLog::failure(QStringLiteral("connect failed"), {});
         return Outcome{};
     },
     "", false},
};

class SettingsFifo : public ::testing::TestWithParam<FifoCase> {};

} // namespace

TEST_P(SettingsFifo, IsNotWaitedOnAndIsLeftAsItIs)
{
    const FifoCase &c = GetParam();
    orvtest::TempHome home;
    const QString path = OrvPaths::programPath(QString::fromLatin1(c.file));
    orvtest::Fifo fifo(path, kPatience);

    QElapsedTimer clock;
    clock.start();
    const Outcome r = c.read();

    EXPECT_LT(clock.elapsed(), 1000) << "a FIFO is never opened to wait for a writer";
    EXPECT_EQ(r.value, QString::fromUtf8(c.value));
    if (c.told) {
        EXPECT_FALSE(r.told.ok);
        EXPECT_TRUE(r.told.text.contains(path)) << r.told.text.toStdString();
        EXPECT_TRUE(r.told.text.contains(QStringLiteral("FIFO(이름 있는 파이프)"))) << r.told.text.toStdString();
    } else {
        EXPECT_EQ(r.told, Verdict::done());
    }
    EXPECT_TRUE(fifo.standing()) << "nothing is written over it";
}
INSTANTIATE_TEST_SUITE_P(Files, SettingsFifo, ::testing::ValuesIn(kFifos), orvtest::caseName);

// A settings file that is a folder is told as one; the start's other
// steps do not run (no defaults written into the folder's place), and a
// regular file, also through a link, is read as always.
TEST(SettingsFiles, AFolderIsToldAndARegularFileOrItsLinkIsRead)
{
    orvtest::TempHome home;
    const QString conf = OrvPaths::programPath(QStringLiteral("orvsql.conf"));
    ASSERT_TRUE(QDir().mkpath(conf));
    const Verdict told = prepareDataFolder();
    EXPECT_FALSE(told.ok);
    EXPECT_TRUE(told.text.contains(conf + QStringLiteral("이(가) 일반 파일이 아니어서(폴더)"))) << told.text.toStdString();
    EXPECT_TRUE(QFileInfo(conf).isDir());
    ASSERT_TRUE(QDir(conf).removeRecursively());

    const QString real = home.path() + QStringLiteral("/elsewhere.conf");
    orvtest::writeFile(real, "[database]\nlogin_id=clinic\n");
    ASSERT_TRUE(QFile::link(real, conf));
    EXPECT_EQ(prepareDataFolder(), Verdict::done());
    EXPECT_EQ(ProgramSettings::dbLoginId(), QStringLiteral("clinic"));
}

// The text of the regular files the cases read.
const QByteArray kFileText("line\r\n");

// Where a case puts what stands at `path`: `target` is a free path beside it
// for a link to point at; a FIFO goes into `fifo`, which stands until the
// case ends.
struct KindPlaces {
    QString path;
    QString target;
    std::optional<orvtest::Fifo> &fifo;
};

struct KindCase {
    const char *name;
    std::function<void(KindPlaces &at)> make;
    RegularFile::State state;
    bool opens; // RegularFile::open with links refused
};

const KindCase kKinds[] = {
    {"regular_file", [](KindPlaces &at) { orvtest::writeFile(at.path, kFileText); }, RegularFile::State::Read, true},
    {"link_to_a_regular_file",
     [](KindPlaces &at) {
         orvtest::writeFile(at.target, kFileText);
         ASSERT_TRUE(QFile::link(at.target, at.path));
     },
     RegularFile::State::Read, false},
    {"fifo", [](KindPlaces &at) { at.fifo.emplace(at.path, kPatience); }, RegularFile::State::NotRegular, false},
    {"folder", [](KindPlaces &at) { ASSERT_TRUE(QDir().mkpath(at.path)); }, RegularFile::State::NotRegular, false},
    {"link_to_nothing", [](KindPlaces &at) { ASSERT_TRUE(QFile::link(at.target, at.path)); },
     RegularFile::State::Missing, false},
    {"nothing", [](KindPlaces &) {}, RegularFile::State::Missing, false},
};

class RegularFiles : public ::testing::TestWithParam<KindCase> {};

TEST_P(RegularFiles, ReadAndOpenByWhatStandsThere)
{
    const KindCase &c = GetParam();
    orvtest::TempHome home;
    const QString path = home.path() + QStringLiteral("/file");
    std::optional<orvtest::Fifo> fifo;
    KindPlaces at{path, home.path() + QStringLiteral("/target"), fifo};
    ASSERT_NO_FATAL_FAILURE(c.make(at));

    const RegularFile::Content read = RegularFile::read(path);
    EXPECT_EQ(read.state, c.state);
    EXPECT_EQ(read.bytes, c.state == RegularFile::State::Read ? kFileText : QByteArray());
    const int fd = RegularFile::open(path, O_RDONLY);
    EXPECT_EQ(fd >= 0, c.opens);
    if (fd >= 0)
        ::close(fd);
}
INSTANTIATE_TEST_SUITE_P(Files, RegularFiles, ::testing::ValuesIn(kKinds), orvtest::caseName);
