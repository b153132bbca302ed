#include "support/cases.h"
#include "support/dbtest.h"

#include "app/base/orvpaths.h"
#include "app/base/programsettings.h"
#include "app/db/class_w_dimpublic.h"
#include "app/rules/helpers.h"
#include "app/text/cp949.h"
#include "app/text/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace orv::app;

namespace {
using orvtest::u;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

struct PathCase { const char *name; const char *windows; const char *mapped; };
const PathCase kPaths[] = {
    {"drive_path", "c:\\OrvSQL2002\\hwndMain.ini", "/home/c/OrvSQL2002/hwndMain.ini"},
    {"upper_drive_keeps_case_of_rest", "C:\\orvsql\\ini\\Printer.ini", "/home/c/orvsql/ini/Printer.ini"},
    {"program_folder", "\\ini\\AskSwVer.ini", "/home/ini/AskSwVer.ini"},
    {"relative", "backup", "/home/backup"},
    {"folder_keeps_trailing_slash", "\\background\\", "/home/background/"},
    {"device_unchanged", "/dev/usb/lp0", "/dev/usb/lp0"},
};

class Paths : public ::testing::TestWithParam<PathCase> {};
TEST_P(Paths, MapUnderTheDataFolder)
{
    OrvPaths::setHome(QStringLiteral("/home"));
    EXPECT_EQ(OrvPaths::map(QString::fromUtf8(GetParam().windows)), QString::fromUtf8(GetParam().mapped));
    OrvPaths::setHome(QString());
}
INSTANTIATE_TEST_SUITE_P(Files, Paths, ::testing::ValuesIn(kPaths), orvtest::caseName);

TEST(Ini, ReadsTrimmedUpperCasedAndCutTo99Bytes)
{
    orvtest::TempHome home;
    EXPECT_EQ(S_Module::Ini_Read_T(QStringLiteral("deflab"), QStringLiteral("s"), QStringLiteral("e"), QStringLiteral("Dflt")),
              QStringLiteral("Dflt")) << "missing file: the default unchanged";
    S_Module::Ini_Write(QStringLiteral("deflab"), QStringLiteral("s"), QStringLiteral("e"), QStringLiteral("Abc"));
    EXPECT_EQ(S_Module::Ini_Read_T(QStringLiteral("deflab"), QStringLiteral("S"), QStringLiteral("E")), QStringLiteral("ABC"));
    EXPECT_EQ(S_Module::Ini_Read_T(QStringLiteral("deflab"), QStringLiteral("s"), QStringLiteral("none"), QStringLiteral("x")),
              QStringLiteral("x"));

    const QString long120 = QString(120, QLatin1Char('a'));
    S_Module::Ini_Write(QStringLiteral("deflab"), QStringLiteral("s"), QStringLiteral("long"), long120);
    EXPECT_EQ(S_Module::Ini_Read_T(QStringLiteral("deflab"), QStringLiteral("s"), QStringLiteral("long")),
              QString(99, QLatin1Char('A')));

    S_Module::Ini_Write(QStringLiteral("deflab"), QStringLiteral("s"), QStringLiteral("k"), u("한글값"));
    EXPECT_EQ(S_Module::Ini_Read_T(QStringLiteral("deflab"), QStringLiteral("s"), QStringLiteral("k")), u("한글값"));
    QFile f(OrvPaths::map(QStringLiteral("\\ini\\deflab.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains(Cp949::encode(u("k=한글값")) + "\r\n")) << "written in CP949 with CR LF";
}

TEST(Ini, BlankValueNeverWritesAndUnknownKeyWordNamesNoFile)
{
    orvtest::TempHome home;
    S_Module::Ini_Write(QStringLiteral("AskSwVer"), QStringLiteral("s"), QStringLiteral("e"), QStringLiteral("1"));
    const QString path = OrvPaths::map(QStringLiteral("\\ini\\AskSwVer.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    S_Module::Ini_Write(QStringLiteral("AskSwVer"), QStringLiteral("s"), QStringLiteral("e"), QStringLiteral("   "));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);

    EXPECT_TRUE(S_Module::Ini_Path_T(QStringLiteral("other")).isEmpty());
    S_Module::Ini_Write(QStringLiteral("other"), QStringLiteral("s"), QStringLiteral("e"), QStringLiteral("v"));
    EXPECT_EQ(S_Module::Ini_Read_T(QStringLiteral("other"), QStringLiteral("s"), QStringLiteral("e"), QStringLiteral("d")),
              QStringLiteral("d"));
}

TEST(Ini, WriteKeepsOtherLinesAndSections)
{
    orvtest::TempHome home;
    const QString path = OrvPaths::map(QStringLiteral("C:\\orvsql\\ini\\Printer.ini"));
    writeFile(path, "; note\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    S_Module::Ini_Write(QStringLiteral("printer"), QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("3"));
    S_Module::Ini_Write(QStringLiteral("printer"), QStringLiteral("B"), QStringLiteral("Y"), QStringLiteral("4"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("; note\r\n[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\nY=4\r\n"));
}

TEST(Printer, DefaultPrinterComesFromTheWinFile)
{
    orvtest::TempHome home;
    EXPECT_TRUE(S_Module::Default_Printer_T().isEmpty());
    writeFile(OrvPaths::map(QStringLiteral("c:\\windows\\win.ini")), "[devices]\r\nLabel Printer=winspool,LPT2:\r\n");
    S_Module::Default_Printer_Set(QStringLiteral("Label Printer"));
    EXPECT_EQ(S_Module::Default_Printer_T(), QStringLiteral("LABEL PRINTER"));
    EXPECT_EQ(IniFile::read(OrvPaths::map(QStringLiteral("c:\\windows\\win.ini")), QStringLiteral("windows"), QStringLiteral("device")),
              QStringLiteral("Label Printer,winspool,LPT2:"));
    S_Module::Default_Printer_Set(QStringLiteral("  "));
    EXPECT_EQ(S_Module::Default_Printer_T(), QStringLiteral("LABEL PRINTER"));
}

TEST(CardPositions, DefaultsFileLinesAndLinesWithoutComma)
{
    orvtest::TempHome home;
    M_DefModule::Card_Pos_Dim = {};
    M_DefModule::Card_Setting_Read();
    EXPECT_FLOAT_EQ(M_DefModule::Card_Pos_Dim[1].y, 5.5f);
    EXPECT_FLOAT_EQ(M_DefModule::Card_Pos_Dim[3].x, 5.0f);

    writeFile(OrvPaths::map(u("\\ini\\진료카드설정.ini")), "1.5,2\r\nnocomma\r\n");
    M_DefModule::Card_Setting_Read();
    EXPECT_FLOAT_EQ(M_DefModule::Card_Pos_Dim[0].x, 1.5f);
    EXPECT_FLOAT_EQ(M_DefModule::Card_Pos_Dim[0].y, 2.0f);
    EXPECT_FLOAT_EQ(M_DefModule::Card_Pos_Dim[1].y, 5.5f) << "a line without a comma leaves its entry";

    M_DefModule::Card_Pos_Dim[2] = {7.25f, 10.0f};
    M_DefModule::Card_Setting_Write();
    QFile f(OrvPaths::map(u("\\ini\\진료카드설정.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("1.5,2\r\n7,5.5\r\n7.25,10\r\n5,9\r\n"));
}

TEST(HanYoung, OnlyTheListedWordsAskForHangul)
{
    for (const char *w : {"한", "한글", "K", "k", "Kor", "KOR", "Korea", "KOREA", "korea"})
        EXPECT_TRUE(Class_W_SubFunction::HanYoung_IsKorean(u(w))) << w;
    for (const char *w : {"KOREAN", "hangul", "", "E", "kor"})
        EXPECT_FALSE(Class_W_SubFunction::HanYoung_IsKorean(u(w))) << w;
}

namespace {
constexpr QFile::Permissions kOwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
constexpr QFile::Permissions kOwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
} // namespace

struct FolderCase {
    const char *name;
    bool exists;                 // the folder is there before the start
    QFile::Permissions before;   // its mode then
    bool subFolderFirst;         // a folder under it was made first (as the start-up files do)
};

const FolderCase kFolders[] = {
    {"new_folder", false, {}, false},
    {"existing_world_readable_folder", true,
     kOwnerOnlyFolder | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther, false},
    {"folder_made_by_a_sub_folder", false, {}, true},
};

class DataFolders : public ::testing::TestWithParam<FolderCase> {};
TEST_P(DataFolders, StartMakesTheFolderTheOwnersOnly)
{
    orvtest::TempHome home;
    const QString folder = home.path() + QStringLiteral("/share/orvsql");
    OrvPaths::setHome(folder);
    if (GetParam().exists) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::setPermissions(folder, GetParam().before));
    }
    if (GetParam().subFolderFirst) {
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/c/tolmere/data")));
    }

    EXPECT_EQ(OrvPaths::ensureHome(), folder);

    EXPECT_EQ(QFile::permissions(folder), kOwnerOnlyFolder);
}
INSTANTIATE_TEST_SUITE_P(Files, DataFolders, ::testing::ValuesIn(kFolders), orvtest::caseName);

TEST(ProgramSettingsFile, FirstStartWritesEveryDefaultOwnerOnlyWithComments)
{
    orvtest::TempHome home;
    const QString file = home.path() + QStringLiteral("/orvsql.conf");
    ProgramSettings::writeDefaults();

    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(QFile::permissions(file), kOwnerOnlyFile);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    for (const ProgramSettings::Setting &s : ProgramSettings::settings()) {
        SCOPED_TRACE(s.key);
        const QString key = QString::fromLatin1(s.key);
        EXPECT_TRUE(text.contains(QStringLiteral("; ") + QString::fromUtf8(s.comment) + QStringLiteral("\n")
                                  + key.section(QLatin1Char('/'), 1) + QLatin1Char('=')));
        EXPECT_EQ(ProgramSettings::value(key).toString(), s.defaultValue.toString()) << "read back as written";
    }
    EXPECT_TRUE(text.contains(QStringLiteral("\npassword=\"$argon2id$"))) << "the maintenance password only as its hash";
    EXPECT_EQ(ProgramSettings::dbLoginId(), QStringLiteral("sa"));
}

TEST(ProgramSettingsFile, WrittenOnceAndAValueChangeKeepsTheComments)
{
    orvtest::TempHome home;
    ProgramSettings::writeDefaults();
    ProgramSettings::setValue(QStringLiteral("database/login_id"), QStringLiteral("clinic"));
    ProgramSettings::setValue(QStringLiteral("web/new_key"), QStringLiteral("a, b"));
    ProgramSettings::writeDefaults();

    EXPECT_EQ(ProgramSettings::dbLoginId(), QStringLiteral("clinic")) << "an existing file is never rewritten";
    EXPECT_EQ(ProgramSettings::value(QStringLiteral("web/new_key")).toString(), QStringLiteral("a, b"));
    QFile f(home.path() + QStringLiteral("/orvsql.conf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("; ") + QString::fromUtf8(ProgramSettings::settings().at(0).comment)));
    EXPECT_EQ(text.count(QStringLiteral("[web]")), 1);
    EXPECT_EQ(QFile::permissions(f.fileName()), kOwnerOnlyFile);
}

// The password of the database server, the first line of "OrvSql.ini", is
// the owner's alone once the program has read it, however the file was made.
TEST(ConnectionFiles, ThePasswordFileBecomesOwnerOnlyWhenRead)
{
    orvtest::TempHome home;
    const QString file = OrvPaths::programPath(QStringLiteral("OrvSql.ini"));
    writeFile(file, "secret\r\n");
    ASSERT_TRUE(QFile::setPermissions(file, kOwnerOnlyFile | QFile::ReadGroup | QFile::ReadOther));

    Class_W_DimPublic settings;
    settings.SqlServer_Ini_Read();

    EXPECT_EQ(settings.Password_T, QStringLiteral("secret"));
    EXPECT_EQ(QFile::permissions(file), kOwnerOnlyFile);
}

// A value rewritten to one of the same length at once (within the file's
// time resolution) is read back as written, not as the process last read it.
TEST(ProgramSettingsFile, ASameLengthValueWrittenAtOnceIsReadBack)
{
    orvtest::TempHome home;
    const QString key = QStringLiteral("maintenance/code");
    for (int i = 0; i < 200; ++i) {
        const QString v = QStringLiteral("K%1").arg(i % 10);
        ProgramSettings::setValue(key, v);
        ASSERT_EQ(ProgramSettings::value(key).toString(), v) << "write " << i;
    }
}

// Values written twice between two reads, the second of the length the
// process last read, at once: the second read gives the second value, not
// the one the process read before (a program setting rewritten for each of a
// table's cases, the approver's program and time-out).
TEST(ProgramSettingsFile, AValueBackToTheLengthLastReadIsReadBack)
{
    orvtest::TempHome home;
    const QString key = QStringLiteral("maintenance/code");
    for (int i = 0; i < 200; ++i) {
        const QString v = QStringLiteral("K%1").arg(i % 10);
        ProgramSettings::setValue(key, v);
        ASSERT_EQ(ProgramSettings::value(key).toString(), v) << "write " << i;
        ProgramSettings::setValue(key, v + QStringLiteral("-longer"));
        ProgramSettings::setValue(key, QStringLiteral("L%1").arg(i % 10));
        ASSERT_EQ(ProgramSettings::value(key).toString(), QStringLiteral("L%1").arg(i % 10)) << "write " << i;
    }
}
