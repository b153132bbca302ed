#pragma once
#include "support/dbtest.h"

#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/upgrade/schemaupgrade.h"
#include "payments/paymentssubsystem.h"
#include "reception/receptionschema.h"

namespace orvtest {

// A fresh database with the visit rows (`list`), the payment rows
// (`list_append`) and the cash-receipt log (`aprvlog`), and the payments subsystem's services installed.
template <typename Base>
class PaymentsDb : public Base
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        using namespace orv::app;
        QList<Schema::Table> tables = orv::reception::tables();
        for (const Schema::Table &t : SchemaUpgrade::createdTables())
            if (t.name == QLatin1String("list_append") || t.name == QLatin1String("aprvlog"))
                tables << t;
        return {tables};
    }
    void SetUp() override
    {
        Base::SetUp();
        if (::testing::Test::IsSkipped())
            return;
        AdoEngine().Close_Db();
        orv::payments::registerRules();
    }
};

} // namespace orvtest
