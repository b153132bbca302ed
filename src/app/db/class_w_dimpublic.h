#pragma once
#include "app/base/verdict.h"

#include <QString>

// Connection settings and the scratch values shared by all windows.
class Class_W_DimPublic
{
public:
    QString ServerName_T;
    QString Dbname_T;
    QString ID_T;
    QString Password_T;
    // The claim software's 30-digit certification number.
    static inline const QString Ask_SW_Approval_No = QStringLiteral("000000000000000000000020050701");

    bool Temp_B = false;
    short Temp_I = 0;
    QString Temp_T;

    // Reads "OrvSql_Server.ini" (server, database) and "OrvSql.ini" (password)
    // from the program folder. Without the server file the server is
    // "(local)" and the database "orvsql", the embedded database. The
    // password file is made owner-only (0600) when it is read. A file that
    // is there but is no regular file (a FIFO is never waited on) or cannot
    // be read gives empty values, as an unreadable one always did, and a
    // refusal that names it.
    orv::app::Verdict SqlServer_Ini_Read();
    // Writes "OrvSql_Server.ini"; a failure is refused with the system's
    // reason, titled with the file's path.
    orv::app::Verdict SqlServer_Ini_Write();
};

Class_W_DimPublic &DimPublic();

namespace orv::app {
// Reads the connection files and hands the settings to the program-wide
// engine; what SqlServer_Ini_Read tells of the files.
Verdict SqlServer_Settings_Load();
} // namespace orv::app
