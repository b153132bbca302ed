#include "app/appschema.h"

#include "app/upgrade/schemaupgrade.h"

namespace orv::app {

QList<Schema::Table> tables()
{
    return {
        {QStringLiteral("setup"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS setup ("
                        " userid_t varchar(20) NOT NULL DEFAULT ' ',"
                        " row_i smallint NOT NULL DEFAULT 0,"
                        " setup_t varchar(2000) NOT NULL DEFAULT ' ',"
                        " PRIMARY KEY (userid_t, row_i))"),
         {}},
        // With the department, room and validity columns the schema upgrade
        // adds to an older `userlist`.
        {QStringLiteral("userlist"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS userlist ("
                        " userid_t varchar(20) NOT NULL DEFAULT ' ',"
                        " username_t varchar(20) NOT NULL DEFAULT ' ',"
                        " userjumin_t varchar(20) NOT NULL DEFAULT ' ',"
                        " userpassword_t varchar(128) NOT NULL DEFAULT ' ',"
                        " passpro_t varchar(40) NOT NULL DEFAULT ' ',"
                        " passjob_t varchar(40) NOT NULL DEFAULT ' ',"
                        " kwa_i smallint NOT NULL DEFAULT 0,"
                        " sil_i smallint NOT NULL DEFAULT 0,"
                        " stymd_t varchar(8) NOT NULL DEFAULT '',"
                        " edymd_t varchar(8) NOT NULL DEFAULT '',"
                        " PRIMARY KEY (userid_t))"),
         {}},
        SchemaUpgrade::createdTable(QStringLiteral("db_update")),
        SchemaUpgrade::createdTable(QStringLiteral("vac_report_Setup")),
        {QStringLiteral("telbook"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS telbook ("
                        " userid_t varchar(20) NOT NULL DEFAULT ' ',"
                        " row_l integer NOT NULL DEFAULT 0,"
                        " name_t varchar(20) NOT NULL DEFAULT ' ',"
                        " tel_t varchar(20) NOT NULL DEFAULT ' ',"
                        " hp_t varchar(20) NOT NULL DEFAULT ' ',"
                        " fax_t varchar(20) NOT NULL DEFAULT ' ',"
                        " email_t varchar(60) NOT NULL DEFAULT ' ',"
                        " group_t varchar(20) NOT NULL DEFAULT ' ',"
                        " memo_t varchar(250) NOT NULL DEFAULT ' ',"
                        " public_i smallint NOT NULL DEFAULT 0,"
                        " PRIMARY KEY (userid_t, row_l))"),
         {}},
        {QStringLiteral("schedule"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS schedule ("
                        " userid_t varchar(20) NOT NULL DEFAULT ' ',"
                        " ymd_t varchar(8) NOT NULL DEFAULT ' ',"
                        " row_i smallint NOT NULL DEFAULT 0,"
                        " mem_t varchar(250) NOT NULL DEFAULT ' ',"
                        " tme_t varchar(4) NOT NULL DEFAULT ' ',"
                        " PRIMARY KEY (userid_t, ymd_t, row_i))"),
         {}},
        {QStringLiteral("holiday"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS holiday ("
                        " ymd_t varchar(8) NOT NULL DEFAULT ' ',"
                        " nm_t varchar(50) NOT NULL DEFAULT ' ',"
                        " PRIMARY KEY (ymd_t))"),
         {}},
    };
}

} // namespace orv::app
