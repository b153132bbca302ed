#pragma once
#include "support/dbtest.h"

#include "app/db/schema.h"
#include "reception/receptionschema.h"

// A test on a fresh database holding reception's tables, once per backend.
// A fixture that needs more calls ReceptionDbTest::SetUp() first and stops
// when the test was skipped or the tables could not be made.
class ReceptionDbTest : public DbTest
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return QList<QList<orv::app::Schema::Table>>{orv::reception::tables()} + moreTables();
    }
    // Extra tables of a derived fixture, created with reception's.
    virtual QList<QList<orv::app::Schema::Table>> moreTables() const { return {}; }
    bool ready() const { return !IsSkipped() && !HasFatalFailure(); }
};
