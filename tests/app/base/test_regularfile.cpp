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

struct KindCase {
    const char *name;
    RegularFile::State state;
    bool opens; // RegularFile::open with links refused
};

const KindCase kKinds[] = {
    {"regular_file", RegularFile::State::Read, true},
    {"link_to_a_regular_file", RegularFile::State::Read, false},
    {"fifo", RegularFile::State::NotRegular, false},
    {"folder", RegularFile::State::NotRegular, false},
    {"link_to_nothing", RegularFile::State::Missing, false},
    {"nothing", RegularFile::State::Missing, false},
};

class RegularFiles : public ::testing::TestWithParam<KindCase> {};

TEST_P(RegularFiles, ReadAndOpenByWhatStandsThere)
{
    const KindCase &c = GetParam();
    orvtest::TempHome home;
    const QString path = home.path() + QStringLiteral("/file");
    const QString target = home.path() + QStringLiteral("/target");
    const QByteArray text("line\r\n");
    std::optional<orvtest::Fifo> fifo;
    const QString kind = QString::fromLatin1(c.name);
    if (kind == QLatin1String("regular_file")) {
        orvtest::writeFile(path, text);
    } else if (kind == QLatin1String("link_to_a_regular_file")) {
        orvtest::writeFile(target, text);
        ASSERT_TRUE(QFile::link(target, path));
    } else if (kind == QLatin1String("fifo")) {
        fifo.emplace(path, kPatience);
    } else if (kind == QLatin1String("folder")) {
        ASSERT_TRUE(QDir().mkpath(path));
    } else if (kind == QLatin1String("link_to_nothing")) {
        ASSERT_TRUE(QFile::link(target, path));
    }

    const RegularFile::Content read = RegularFile::read(path);
    EXPECT_EQ(read.state, c.state);
    EXPECT_EQ(read.bytes, c.state == RegularFile::State::Read ? text : QByteArray());
    const int fd = RegularFile::open(path, O_RDONLY);
    EXPECT_EQ(fd >= 0, c.opens);
    if (fd >= 0)
        ::close(fd);
}
INSTANTIATE_TEST_SUITE_P(Files, RegularFiles, ::testing::ValuesIn(kKinds), orvtest::caseName);
