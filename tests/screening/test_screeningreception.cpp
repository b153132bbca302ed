/*
 * Checks that registering a screening patient at reception writes both a visit into list and a
 * waiting entry into totlab_degi, and that the visit survives when the entry cannot be written.
 * Both tests build the same record with screening(), pass it to registerWaiting and read the two
 * tables back.
 */
#include "reception/receptiontest.h"
#include "reception/registration/firstrow.h"

#include "app/db/schema.h"
#include "reception/receptionschema.h"
#include "reception/registration/waitingregistration.h"
#include "screening/screeningschema.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace orv::app;
using namespace orv::reception;

namespace {

using orvtest::u;

class ScreeningReception : public ReceptionDbTest
{
protected:
    QList<QList<Schema::Table>> moreTables() const override { return {orv::screening::tables()}; }
    void SetUp() override
    {
        ReceptionDbTest::SetUp();
        if (!ready())
            return;
    }

    // The panel picks an ordinary department in kwaItem, yet kChartTotLab makes this a screening,
    // so the visit is expected under department 0. The last argument reappears as time_jub_t.
    static Class_W_Rec_List screening()
    {
        RegistrationPanel p;
        p.mask[0] = u("100");
        p.mask[1] = u("8001011234560");
        p.text[0] = u("홍길동");
        p.combo[0] = 1;
        p.combo[1] = kChartTotLab;
        p.kwaItem = u("01.내과");
        p.workingDate = u("20050610");
        return fillReceptionRecord(p, u("간호사"), u("09:10:11"));
    }
};

TEST_P(ScreeningReception, WritesTheVisitUnderDepartmentZeroAndTheWaitingEntry)
{
    // An entry for the same patient and day already exists, with other values in each column read
    // back below, so leftovers of it would show.
    exec(Sql("INSERT INTO totlab_degi (chartno_t, ymd_t, nm_t, sw_degi_i, sw_sunap_i, price_s, time_end_t) "
             "VALUES ('100', '20050610', 'OLD', 9, 1, 5000, '10:00:00')"));
    Class_W_Rec_List rec = screening();

    const WaitingResult r = registerWaiting(AdoEngine().Db, rec, misuCaption(), {});

    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.screeningError, QString());
    EXPECT_EQ(orvtest::firstRow(Sql("SELECT kwa_i, ipwe_i, sw_degi_i, bunjubsu_i FROM list WHERE chartno_t = '100'")), u("0|25|1|25"));
    // Age 25.05 is 25 years and 5 months, from 1 January 1980 to 10 June 2005.
    EXPECT_EQ(orvtest::firstRow(Sql("SELECT nm_t, age_s, price_s, sw_degi_i, sw_sunap_i, time_jub_t, time_end_t FROM totlab_degi "
                      "WHERE chartno_t = '100' AND ymd_t = '20050610'")),
              u("홍길동|25.05|0|1|0|09:10:11|"));
}

TEST_P(ScreeningReception, FailedWaitingEntryStillWritesTheVisit)
{
    // The replacement table lacks columns the entry needs, so writing it fails, while chartno_t
    // remains for the query that checks the table is empty.
    exec(Sql("DROP TABLE totlab_degi"));
    exec(Sql("CREATE TABLE totlab_degi (chartno_t varchar(15), ymd_t varchar(8))"));
    Class_W_Rec_List rec = screening();

    const WaitingResult r = registerWaiting(AdoEngine().Db, rec, misuCaption(), {});

    EXPECT_TRUE(r.written);
    EXPECT_FALSE(r.screeningError.isEmpty());
    EXPECT_EQ(orvtest::firstRow(Sql("SELECT chartno_t FROM totlab_degi")), QString()) << "the entry is rolled back";
    EXPECT_EQ(orvtest::firstRow(Sql("SELECT ipwe_i FROM list WHERE chartno_t = '100'")), u("25"));
}

ORV_DB_TEST_SUITE(ScreeningReception);

} // namespace
