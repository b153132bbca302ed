#pragma once
#include "support/dbtest.h"

#include "chart/chartschema.h"
#include "examdesks/examdesksschema.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"

namespace orvtest {

// The tables the desks read and write: the visit rows, the desks' order
// lines, the catalogues and the x-ray usage tables.
inline QList<QList<orv::app::Schema::Table>> examDeskTables()
{
    return {tablesNamed(orv::reception::tables(), {QStringLiteral("list")}),
            tablesNamed(orv::chart::tables(), {QStringLiteral("lab_list"), QStringLiteral("xray_list"),
                                               QStringLiteral("physic_list")}),
            tablesNamed(orv::masterdata::tables(), {QStringLiteral("xray_ybsetup"), QStringLiteral("xray_yblistsetup")}),
            orv::examdesks::tables()};
}

} // namespace orvtest
