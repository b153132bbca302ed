/*
 * Stores one visit and reads it back through Class_W_Rec_List::Find_B, to pin down which text
 * fields lose their padding and what a lookup does to values the record already held. SetUp
 * inserts the row, and the two tests then look it up once with a matching key and once with a key
 * that misses.
 */
#include "reception/receptiontest.h"

#include "app/db/schema.h"
#include "reception/records/class_w_rec_list.h"
#include "reception/receptionschema.h"

using namespace orv::app;

class VisitRow : public ReceptionDbTest
{
protected:
    void SetUp() override
    {
        ReceptionDbTest::SetUp();
        if (!ready())
            return;
        // The padding is deliberate: spaces after the patient's name, before the doctor's and
        // after the insurer's must go, while those after the card and cashier names must survive.
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, nm_dr_t, johapnm_t, timejubsu_t,"
                 " cardname_t, nm_sunap_t, sw_degi_i, price_s_tot_s, price_s_sunsu_cd_s)"
                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {QStringLiteral("100"), QStringLiteral("20260105"), 1, 1, 2, QStringLiteral("홍길동  "),
                  QStringLiteral(" 김의사"), QStringLiteral("공단 "), QStringLiteral("09:01:02"),
                  QStringLiteral("신한카드 "), QStringLiteral("수납원 "), 1, 123456789.0, 5000.0}));
    }
};

TEST_P(VisitRow, FoundRowTrimsNamesAndTimesOnly)
{
    Class_W_Rec_List v;
    v.Age_ilSu_L = 9;

    ASSERT_TRUE(v.Find_B(QStringLiteral("100"), QStringLiteral("20260105"), 1, 1));

    EXPECT_TRUE(v.Finded_B);
    EXPECT_EQ(v.ChartNo_T, QStringLiteral("100"));
    EXPECT_EQ(v.Sil_I, 2);
    EXPECT_EQ(v.Nm_T, QStringLiteral("홍길동"));
    EXPECT_EQ(v.Nm_Dr_T, QStringLiteral("김의사"));
    EXPECT_EQ(v.JohapNm_T, QStringLiteral("공단"));
    EXPECT_EQ(v.TimeJubSu_T, QStringLiteral("09:01:02"));
    EXPECT_EQ(v.CardName_T, QStringLiteral("신한카드 ")) << "as stored";
    EXPECT_EQ(v.Nm_SuNap_T, QStringLiteral("수납원 ")) << "as stored";
    EXPECT_EQ(v.SW_Degi_I, 1);
    // A 32-bit float would turn 123456789 into 123456792, so this equality fails if the amount
    // passes through single precision.
    EXPECT_EQ(v.Price_S_Tot_S, 123456789.0) << "above 16,777,216 won, exact";
    EXPECT_EQ(v.Age_ilSu_L, 0) << "cleared first";
}

TEST_P(VisitRow, MissingRowLeavesTheRecordCleared)
{
    Class_W_Rec_List v;
    v.Nm_T = QStringLiteral("left over");
    v.Price_S_Tot_S = 10;

    // The stored row has 1 in both kwa_i and ipwe_i, so the 2 matches nothing.
    EXPECT_FALSE(v.Find_B(QStringLiteral("100"), QStringLiteral("20260105"), 1, 2));

    EXPECT_FALSE(v.Finded_B);
    EXPECT_EQ(v.ChartNo_T, QString());
    EXPECT_EQ(v.Nm_T, QString());
    EXPECT_EQ(v.Price_S_Tot_S, 0);
}

ORV_DB_TEST_SUITE(VisitRow);
