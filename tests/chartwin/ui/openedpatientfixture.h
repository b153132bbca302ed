#pragma once
#include "chart/support/openingfixture.h"
#include "chartwin/ui/chartwindowfixture.h"

#include "app/db/schema.h"
#include "billing/billingschema.h"
#include "reception/receptionschema.h"
#include "ward/wardschema.h"

namespace orvtest {

// The chart windows' database with the measurement, automatic-fee, stay and
// visit-kind tables a patient's opening reads, and the patient of the
// opening fixture (chart "100", 2005-06-10).
class OpenedPatientWindowTest : public ChartWindowTest
{
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        if (IsSkipped())
            return;
        for (const orv::app::Sql &q : openingFixture())
            exec(q);
    }
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return ChartWindowTest::initialTables()
               << orv::billing::tables() << orv::ward::tables()
               << tablesNamed(orv::reception::tables(), {QStringLiteral("yejin")});
    }
};

} // namespace orvtest
