#pragma once
#include "support/dbtest.h"

#include "app/db/schema.h"
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"
#include "payments/paymentsschema.h"
#include "reception/receptionschema.h"

#include <span>

// The front desk's tables on a fresh database: reception's, the passbook
// rows and the screening desk's waiting rows; a user at reception level 2.
namespace orvtest {

inline const char *const kScreeningWaiting =
    "CREATE TABLE IF NOT EXISTS totlab_degi (chartno_t varchar(15) NOT NULL DEFAULT ' ', ymd_t varchar(8) NOT NULL "
    "DEFAULT ' ', sw_degi_i smallint NOT NULL DEFAULT 0, PRIMARY KEY (chartno_t, ymd_t))";

inline QList<orv::app::Schema::Table> frontDeskTables()
{
    QList<orv::app::Schema::Table> t = orv::reception::tables();
    t << tablesNamed(orv::payments::tables(), {QStringLiteral("list_append")});
    t << orv::app::Schema::Table{QStringLiteral("totlab_degi"), QString::fromLatin1(kScreeningWaiting), {}};
    return t;
}


inline void loginAtLevel(short jubsu)
{
    UserRec().UserLogin_B = true;
    UserRec().UserId_T = QStringLiteral("desk");
    Pass().Pass_Jubsu_I = jubsu;
}

} // namespace orvtest

// A table of cases on a database with the front desk's tables, seeded with
// the statements of seed(), each on a fresh database.
template <typename Case>
class FrontDeskCaseTest : public DbCaseTest<Case>
{
protected:
    virtual std::span<const char *const> seed() const = 0;
    QList<QList<orv::app::Schema::Table>> initialTables() const override { return {orvtest::frontDeskTables()}; }
    void SetUp() override
    {
        DbCaseTest<Case>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        for (const char *s : seed())
            ASSERT_TRUE(AdoEngine().Db.Exec(orv::app::Sql(s))) << AdoEngine().Db.Errors.value(0).toStdString() << s;
    }
};
