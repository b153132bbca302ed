#pragma once
#include "support/dbtest.h"

#include "billing/billingschema.h"
#include "payments/paymentsschema.h"

namespace orvtest {

// A fresh database with billing's tables and the receipt ledger's head
// (`ys_head`, the payments' table whose numbers billing reserves).
template <typename Base>
class BillingDb : public Base
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return {orv::billing::tables() + tablesNamed(orv::payments::tables(), {QStringLiteral("ys_head")})};
    }
};

} // namespace orvtest
