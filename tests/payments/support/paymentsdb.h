#pragma once
#include "support/dbtest.h"

#include "app/db/class_adoengine.h"
#include "payments/paymentsschema.h"
#include "payments/paymentssubsystem.h"
#include "reception/receptionschema.h"

namespace orvtest {

// A fresh database with the visit rows (`list`), the payment rows
// (`list_append`), the cash-receipt log (`aprvlog`) and the receipt ledger
// (`ys_head`, `ys_list`), and the payments subsystem's services installed.
template <typename Base>
class PaymentsDb : public Base
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return {orv::reception::tables() + tablesNamed(orv::payments::tables(),
                                                       {QStringLiteral("list_append"), QStringLiteral("aprvlog"),
                                                        QStringLiteral("ys_head"), QStringLiteral("ys_list")})};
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
