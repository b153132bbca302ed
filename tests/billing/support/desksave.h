#pragma once
#include "billing/support/deskdb.h"

#include "chart/save/chartsave.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"
#include "chart/screen/recordtoscreen.h"
#include "chart/services/feeengine.h"

#include <memory>

namespace orvtest {

// Every visit is priced at 10,000 to collect: 6,000 insured share and
// 4,000 uninsured.
class FlatPrice : public orv::chart::FeeEngine
{
public:
    void SumPrice() override
    {
        Class_W_Rec_List &v = ChartRec().List;
        v.Price_B_Tot_S = 20000;
        v.Price_B_Cho_S = 14000;
        v.Price_B_Bu_S = 6000;
        v.Price_S_Bi_S = 4000;
        v.Price_S_Tot_S = 10000;
        v.Price_S_SuNap_S = 10000;
    }
};

// Payment rows stored with what the desk writes into them.
class DeskRows : public orv::chart::PaymentRows
{
public:
    orv::app::Verdict insert(Class_W_Bank &row, orv::app::AdoConnection &db) override
    {
        return db.Exec(orv::app::Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, "
                                     "price_s_sunaphal_s, price_s_dc_s, price_s_tot_s) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                     {row.ChartNo_T, row.Ymd_t, row.Kwa_I, row.IpWe_I, row.No_I, row.Price_S_SuNapHal_S,
                                      row.Price_S_DC_S, row.Price_S_Tot_S}))
                   ? orv::app::Verdict::done()
                   : orv::app::Verdict::dbError(db.Errors);
    }
};

// The doctor's chart save of the opened patient's visit through the cash
// desk: every visit priced at 10,000 to collect (FlatPrice), the payment
// rows stored (DeskRows), the desk installed by the test.
template <typename Base>
class DeskSaveDb : public DeskDb<Base>
{
protected:
    void SetUp() override
    {
        DeskDb<Base>::SetUp();
        if (::testing::Test::IsSkipped())
            return;
        Setup_Rec().User.User_Kwa_I = 1;
        Setup_Rec().User.User_JinRouSil_I = 4;
        Setup_Rec().User.SuNap_BoRou_B = true;
        orv::chart::installFeeEngine(std::make_unique<FlatPrice>());
        orv::chart::installPaymentRows(std::make_unique<DeskRows>());
    }
    void TearDown() override
    {
        orv::chart::installFeeEngine(nullptr);
        DeskDb<Base>::TearDown();
    }
    void open(orv::chart::ChartScreen &s)
    {
        s.Mask_W_In.at(0) = QStringLiteral("100");
        s.DateCombo_W_Slip = QStringLiteral("20050610");
        s.Mask_W_In.at(1) = QStringLiteral("20050610");
        s.Panel_W_Kwa = u("01.내과");
        s.Panel_W_IpWe = orv::chart::ipWeState(s.variant, 1).caption;
        orv::chart::Chart_Record_To_Screen_B(s, {u("01.내과")}, ChartRec(), Setup_Rec());
    }
};

} // namespace orvtest
