#pragma once
#include "support/dbtest.h"

#include "billing/billingschema.h"

namespace orvtest {

// A fresh database with billing's tables and the receipt ledger's head
// (`ys_head`).
template <typename Base>
class BillingDb : public Base
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return {orv::billing::tables() + upgradeTables({QStringLiteral("ys_head")})};
    }
};

} // namespace orvtest
