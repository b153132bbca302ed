#pragma once
#include "support/dbtest.h"

#include "app/db/schema.h"
#include "chartwin/chartwinschema.h"
#include "reception/receptionschema.h"

namespace orvtest {

// The template table of the reading-report editor, with the columns the
// chart reads.
inline orv::app::Schema::Table reportMemoTable()
{
    using namespace orv::app::Schema;
    static constexpr Column kColumns[] = {text("Code_T", 10), text("Nm_T", 50), memo("finding_T")};
    return orv::app::Schema::table("xray_reportmemo", kColumns, {QStringLiteral("code_t")});
}

// A fresh database with the chart windows' tables, the patients and the
// pre-examination notes.
class NotesDb : public DbTest
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return {orv::chartwin::tables() + orv::reception::tables()};
    }
};

} // namespace orvtest
