/*
 * Saves a chart through Chart_Save with a headless cash desk installed, and compares the visit row
 * and the payment rows written to the database with a table of cases. SetUp installs the desk;
 * each test then hands it a callback that plays the clerk, typing into the cells while the desk is
 * up. The setup, session and bank values are shared with the code under test, so they are set
 * before the save starts.
 */
#include "billing/support/desksave.h"
#include "support/cases.h"

#include "app/base/publicstate.h"
#include "app/session/class_w_rec_user.h"
#include "chart/save/chartsave.h"
#include "chart/screen/chartscreen.h"

#include <memory>

using namespace orv::app;
using namespace orv::billing;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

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

// The visit's bill is 10000. Collecting 8000 of it books the other 2000 as discount, and typing
// -20 into the amount cell takes 20 percent off, which gives the same 8000 and 2000. In these
// cases the payment row carries the amounts only with the passbook on.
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

class DeskSaves : public orvtest::DeskSaveDb<DbCaseTest<DeskSaveCase>>
{
protected:
    void SetUp() override
    {
        orvtest::DeskSaveDb<DbCaseTest<DeskSaveCase>>::SetUp();
        // A skip raised in the base SetUp ends only that function, so it is checked here before
        // the desk is installed.
        if (::testing::Test::IsSkipped())
            return;
        // installCashDesk takes the ownership, so the plain pointer is kept first, to set the
        // callback and count the shows later.
        auto d = std::make_unique<orvtest::HeadlessDesk>();
        desk = d.get();
        orv::chart::installCashDesk(std::move(d));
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
    // An earlier payment of 10000 covers the whole bill, so no payment row is expected.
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
    // An EXPECT lets the test go on after a failed save, so the hold flag is still put back for
    // the next case.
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
