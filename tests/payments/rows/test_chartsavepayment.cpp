/*
 * Runs Chart_Save on a test database and checks that the chart and its payment row are stored
 * together or not at all. The fixture fills one chart screen and installs a cash desk that leaves
 * 3,000 to collect. One test reads the stored row; the other drops the payment table first and
 * expects empty chart tables and an error message.
 */
#include "payments/support/paymentsdb.h"
#include "support/verdict.h"

#include "app/db/adorecordset.h"
#include "chart/chartschema.h"
#include "chart/payments/class_w_bank.h"
#include "chart/save/cashdesk.h"
#include "chart/save/chartsave.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"

#include <memory>

using namespace orv::app;
using orvtest::u;

namespace {

// The stand-in desk, and an amount to collect of 3,000 won.
class ThreeThousandDue : public orv::chart::CashDesk
{
public:
    void frm_W_Price() override
    {
        // The base runs first, so the 3000 set after it is what stands on return.
        CashDesk::frm_W_Price();
        orv::chart::Bank_New().Price_S_SuNapHal_S = 3000;
    }
};

class ChartSavePayment : public orvtest::PaymentsDb<DbTest>
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return orvtest::PaymentsDb<DbTest>::initialTables() << orv::chart::tables();
    }
    void SetUp() override
    {
        orvtest::PaymentsDb<DbTest>::SetUp();
        // A skip in the base SetUp returns only from that function, so this one must stop by
        // itself.
        if (IsSkipped())
            return;
        AdoEngine().Close_Db();
        orv::chart::installCashDesk(std::make_unique<ThreeThousandDue>());
        s.Mask_W_In.at(0) = QStringLiteral("100");
        s.DateCombo_W_Slip = QStringLiteral("20050810");
        s.Panel_W_Kwa = u("01.내과");
        s.Panel_W_IpWe = orv::chart::ipWeState(s.variant, 1).caption;
        s.Panel_W_Inf.at(0) = u("홍길동");
        s.Combo_W_Slip.at(2) = 1;
    }
    // The first row's columns as numbers joined by "|", such as "1|3000|3000|3000"; empty when the
    // query gives no rows.
    QString one(const char *sql)
    {
        Class_AdoEngine &e = AdoEngine();
        QString out;
        if (e.Open_Rs_I(Sql(sql)) == QueryResult::Rows)
            for (int i = 0; i < e.Rs.FieldCount(); ++i)
                out += (i ? QStringLiteral("|") : QString()) + QString::number(e.Rs.Fields(i).toDouble());
        e.Close_Rs();
        return out;
    }

    orv::chart::ChartScreen s{orv::chart::ChartVariant::Doctor};
};

} // namespace

TEST_P(ChartSavePayment, TheSaveEndsWithThePaymentRowOfItsTransaction)
{
    EXPECT_TRUE(orv::chart::Chart_Save(s, 0).saved);
    // The override sets only Price_S_SuNapHal_S; the same 3000 is expected in the other two
    // amounts once the save is done.
    EXPECT_EQ(one("SELECT no_i, price_s_sunaphal_s, price_s_sunaphan_s, price_s_sunaphan_ch_s FROM list_append"),
              QStringLiteral("1|3000|3000|3000"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM chart_head"), QStringLiteral("1"));
}

TEST_P(ChartSavePayment, AFailedPaymentRowUndoesTheWholeSave)
{
    exec(Sql("DROP TABLE list_append"));
    AdoEngine().Close_Db();
    const orv::chart::ChartSaveResult r = orv::chart::Chart_Save(s, 0);
    EXPECT_FALSE(r.saved);
    orvtest::showAll(r.messages); // as the doctor's chart shows them
    // "0" also shows that the table can still be read, since one() gives an empty string for a
    // failed query.
    EXPECT_EQ(one("SELECT COUNT(*) FROM chart_head"), QStringLiteral("0"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM list"), QStringLiteral("0"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM chart_month"), QStringLiteral("0"));
    // last() needs a non-empty list, so an empty one ends the test here.
    ASSERT_FALSE(msgs->shown().isEmpty());
    EXPECT_EQ(msgs->shown().last().text, u("챠트를 저장하지 못하였습니다."));
    EXPECT_EQ(msgs->shown().last().title, u("챠트저장 에러"));
}

ORV_DB_TEST_SUITE(ChartSavePayment);
