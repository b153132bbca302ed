#pragma once
#include "support/dbtest.h"

#include "app/db/class_adoengine.h"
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
        return {orv::reception::tables() + upgradeTables({QStringLiteral("list_append"), QStringLiteral("aprvlog")})};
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
