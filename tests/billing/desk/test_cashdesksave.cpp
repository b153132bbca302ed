#include "billing/support/deskdb.h"
#include "support/cases.h"

#include "app/base/publicstate.h"
#include "app/session/class_w_rec_user.h"
#include "chart/save/chartsave.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"
#include "chart/screen/recordtoscreen.h"
#include "chart/services/feeengine.h"

#include <memory>

using namespace orv::app;
using namespace orv::billing;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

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
    orv::app::Verdict insert(Class_W_Bank &row, AdoConnection &db) override
    {
        return db.Exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, price_s_sunaphal_s, "
                           "price_s_dc_s, price_s_tot_s) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                           {row.ChartNo_T, row.Ymd_t, row.Kwa_I, row.IpWe_I, row.No_I, row.Price_S_SuNapHal_S,
                            row.Price_S_DC_S, row.Price_S_Tot_S}))
                   ? orv::app::Verdict::done()
                   : orv::app::Verdict::dbError(db.Errors);
    }
};

struct DeskSaveCase {
    const char *name;
    short mode;
    bool hold, passbook, coveredBefore;
    const char *billEntry;  // typed into the amount cell ("" none)
    const char *totalEntry; // typed into the collection total ("" none)
    bool confirm;
    const char *visit;      // price_s_sunap_s|price_s_dc_s|price_s_sunapedii_s|sw_sunap_i|sw_degi_i
    const char *payments;   // the payment rows: price_s_sunaphal_s|price_s_dc_s
};

const DeskSaveCase kDeskSaves[] = {
    {"normal_save", 0, false, false, false, "", "8000", true, "8000.0000|2000.0000|8000.0000|1|9",
     "0.0000|0.0000"},
    {"normal_save_passbook", 0, false, true, false, "-20", "", true, "8000.0000|2000.0000|8000.0000|1|9",
     "8000.0000|2000.0000"},
    {"held_save_closes_at_once", 0, true, false, false, "", "", false, "10000.0000|0.0000|10000.0000|0|2", ""},
    {"save_only", 1, false, false, false, "", "", false, "10000.0000|0.0000|0.0000|0|9", ""},
    {"save_and_print", 2, false, false, false, "", "", false, "10000.0000|0.0000|0.0000|0|1", "0.0000|0.0000"},
    {"passbook_rows_covering_the_amount_add_no_row", 0, false, true, true, "", "", false,
     "10000.0000|0.0000|10000.0000|0|9", ""},
};

class DeskSaves : public orvtest::DeskDb<DbCaseTest<DeskSaveCase>>
{
protected:
    void SetUp() override
    {
        orvtest::DeskDb<DbCaseTest<DeskSaveCase>>::SetUp();
        if (::testing::Test::IsSkipped())
            return;
        Setup_Rec().User.User_Kwa_I = 1;
        Setup_Rec().User.User_JinRouSil_I = 4;
        Setup_Rec().User.SuNap_BoRou_B = true;
        orv::chart::installFeeEngine(std::make_unique<FlatPrice>());
        orv::chart::installPaymentRows(std::make_unique<DeskRows>());
        auto d = std::make_unique<orvtest::HeadlessDesk>();
        desk = d.get();
        orv::chart::installCashDesk(std::move(d));
    }
    void TearDown() override
    {
        orv::chart::installFeeEngine(nullptr);
        orvtest::DeskDb<DbCaseTest<DeskSaveCase>>::TearDown();
    }
    void open(ChartScreen &s)
    {
        s.Mask_W_In.at(0) = QStringLiteral("100");
        s.DateCombo_W_Slip = QStringLiteral("20050610");
        s.Mask_W_In.at(1) = QStringLiteral("20050610");
        s.Panel_W_Kwa = u("01.내과");
        s.Panel_W_IpWe = orv::chart::ipWeState(s.variant, 1).caption;
        orv::chart::Chart_Record_To_Screen_B(s, {u("01.내과")}, ChartRec(), Setup_Rec());
    }

    orvtest::HeadlessDesk *desk = nullptr;
};

TEST_P(DeskSaves, DesksValuesReachTheVisitRowAndThePaymentRow)
{
    const DeskSaveCase &c = row();
    Setup_Rec().Kwa(1).Jin.Bank_List_Use_B = c.passbook;
    UserRec().UserName_T = QStringLiteral("desk");
    ChartScreen s(ChartVariant::Doctor);
    open(s);
    if (c.coveredBefore) {
        orv::chart::Bank_Paid().Finded_B = 1;
        orv::chart::Bank_Paid().AP_Price_S_SuNapHal_S = 10000;
    }
    desk->user = [&c](CashDeskModel &m) {
        if (*c.billEntry) {
            m.Sp_W_InPrice.setText(5, 2, QString::fromLatin1(c.billEntry));
            m.billChanged(5);
        }
        if (*c.totalEntry) {
            m.Sp_W_SuNap.setText(5, 3, QString::fromLatin1(c.totalEntry));
            m.collectionChanged(5, 3);
        }
        m.Sp_W_SuNap.setChecked(5, 6, c.confirm);
        return false;
    };
    PublicState::BoRou_Key_B = c.hold;
    EXPECT_TRUE(orv::chart::Chart_Save(s, c.mode, ChartRec(), Setup_Rec()).saved);
    PublicState::BoRou_Key_B = false;

    EXPECT_EQ(desk->shows, 1);
    EXPECT_EQ(orvtest::rows(Sql("SELECT price_s_sunap_s, price_s_dc_s, price_s_sunapedii_s, sw_sunap_i, sw_degi_i "
                                "FROM list WHERE chartno_t = '100' AND ymd_t = '20050610' AND ipwe_i = 1")),
              QStringList{QString::fromLatin1(c.visit)});
    const QString payments = QString::fromLatin1(c.payments);
    EXPECT_EQ(orvtest::rows(Sql("SELECT price_s_sunaphal_s, price_s_dc_s FROM list_append")),
              payments.isEmpty() ? QStringList{} : QStringList{payments});
    EXPECT_EQ(orvtest::rows(Sql("SELECT nm_nurse_t FROM list WHERE ipwe_i = 1")),
              QStringList{c.confirm ? QStringLiteral("desk") : QStringLiteral(" ")});
}

ORV_DB_CASE_TEST_SUITE(DeskSaves, kDeskSaves);

} // namespace
