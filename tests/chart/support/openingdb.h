#pragma once
#include "chart/support/chartdb.h"
#include "chart/support/openingfixture.h"

#include "masterdata/masterdataschema.h"

namespace orvtest {

// The chart tables and the master data with the opening fixture's patient
// (openingFixture) stored; the engine closed.
template <typename Base>
class OpeningDb : public ChartDb<Base>
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return ChartDb<Base>::initialTables() << orv::masterdata::tables();
    }
    void SetUp() override
    {
        ChartDb<Base>::SetUp();
        if (::testing::Test::IsSkipped())
            return;
        for (const orv::app::Sql &q : openingFixture())
            this->exec(q);
        AdoEngine().Close_Db();
    }
};

} // namespace orvtest
