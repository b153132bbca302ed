#pragma once
#include "chart/support/openingfixture.h"
#include "chartwin/ui/chartwindowfixture.h"

#include "app/db/schema.h"
#include "billing/billingschema.h"
#include "examdesks/examdesksschema.h"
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
        ASSERT_TRUE(orv::app::Schema::ensure(AdoEngine(), orv::examdesks::tables()));
        ASSERT_TRUE(orv::app::Schema::ensure(AdoEngine(), orv::billing::tables()));
        ASSERT_TRUE(orv::app::Schema::ensure(AdoEngine(), orv::ward::tables()));
        ASSERT_TRUE(orv::app::Schema::ensure(AdoEngine(), upgradeTables({QStringLiteral("yejin")})));
        for (const orv::app::Sql &q : openingFixture())
            exec(q);
    }
};

} // namespace orvtest
