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

// The chart windows' phrase and order-set table, which the x-ray desk reads
// for its disease and phrase lists; made here as the chart windows' schema
// makes it, since the desks' tests do not link the chart windows.
inline constexpr auto kCreateSelectItem =
    "CREATE TABLE select_item (selectno_i smallint NOT NULL DEFAULT 0, ltitlecode_t varchar(5) NOT NULL "
    "DEFAULT ' ', stitlecode_t varchar(5) NOT NULL DEFAULT ' ', code_t varchar(10) NOT NULL DEFAULT ' ', "
    "titlenm_t varchar(100) NOT NULL DEFAULT ' ', PRIMARY KEY (selectno_i, ltitlecode_t, stitlecode_t, code_t))";

} // namespace orvtest
