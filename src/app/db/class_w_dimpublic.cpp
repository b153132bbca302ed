/*
 * Loads the connection settings from two ini files in the program folder, saves the server and
 * database names back, and gives the settings to the program-wide engine. DimPublic() makes the
 * one shared object on its first call, and the fields of that object are the only store between
 * file and engine. SqlServer_Settings_Load must read first and copy afterwards, because the engine
 * gets the fields as they stand at that moment.
 */
#include "app/db/class_w_dimpublic.h"

#include "app/base/orvpaths.h"
#include "app/base/programsettings.h"
#include "app/base/regularfile.h"
#include "app/base/savefile.h"
#include "app/db/class_adoengine.h"
#include "app/db/sqldialect.h"
#include "app/text/cp949.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <utility>

using namespace orv::app;

namespace {
QString serverFile() { return OrvPaths::programPath(QStringLiteral("OrvSql_Server.ini")); }
QString passwordFile() { return OrvPaths::programPath(QStringLiteral("OrvSql.ini")); }
// What is wrong with the connection files that are there but were not read,
// from what each read found, each told; done when there is nothing to tell.
Verdict filesRefusal(RegularFile::State server, RegularFile::State password)
{
    QStringList told;
    for (const auto &[file, found] : {std::pair{serverFile(), server}, std::pair{passwordFile(), password}})
        if (const Verdict v = RegularFile::settingsRefusal(file, found); !v.ok)
            told << v.text;
    return told.isEmpty() ? Verdict::done() : Verdict::refused(told.join(QStringLiteral("\n\n")));
}
} // namespace

Class_W_DimPublic &DimPublic()
{
    static Class_W_DimPublic d;
    return d;
}

Verdict Class_W_DimPublic::SqlServer_Ini_Read()
{
    const RegularFile::Content server = RegularFile::read(serverFile());
    // Whether the file exists decides here, not whether the read succeeded: a file that is there
    // but unreadable must leave both names empty instead of quietly choosing the embedded
    // database. A missing second line likewise gives an empty database name.
    if (QFile::exists(serverFile())) {
        const QStringList lines = Cp949::decodeLines(server.bytes);
        ServerName_T = lines.value(0);
        Dbname_T = lines.value(1);
    } else {
        ServerName_T = SqlDialect::localServer();
        Dbname_T = QStringLiteral("orvsql");
    }
    ID_T = ProgramSettings::dbLoginId();
    // The database's password: the owner's alone, however the file was made.
    if (QFile::exists(passwordFile()))
        QFile::setPermissions(passwordFile(), QFile::ReadOwner | QFile::WriteOwner);
    const RegularFile::Content password = RegularFile::read(passwordFile());
    Password_T = Cp949::decodeLines(password.bytes).value(0).trimmed();
    return filesRefusal(server.state, password.state);
}

Verdict Class_W_DimPublic::SqlServer_Ini_Write()
{
    QDir().mkpath(OrvPaths::programFolder());
    QString error;
    if (SaveFile::save(serverFile(), Cp949::encode(ServerName_T) + "\r\n" + Cp949::encode(Dbname_T) + "\r\n",
                       SaveFile::Access::Kept, &error))
        return Verdict::done();
    return Verdict::refused(error, serverFile());
}

namespace orv::app {

Verdict SqlServer_Settings_Load()
{
    const Verdict read = DimPublic().SqlServer_Ini_Read();
    AdoEngine().setServerName_T(DimPublic().ServerName_T);
    AdoEngine().setDbname_T(DimPublic().Dbname_T);
    AdoEngine().setID_T(DimPublic().ID_T);
    AdoEngine().setPassword_T(DimPublic().Password_T);
    // A refused read does not stop the copying above, so the engine may hold empty values when the
    // caller gets the refusal.
    return read;
}

} // namespace orv::app
