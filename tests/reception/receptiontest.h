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
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(orv::app::Schema::ensure(AdoEngine(), orv::reception::tables()));
    }
    bool ready() const { return !IsSkipped() && !HasFatalFailure(); }
};
