#pragma once
#include "billing/support/desknotices.h"
#include "chart/support/openingdb.h"

#include "app/db/adorecordset.h"
#include "app/settings/setup_rec.h"
#include "billing/billingschema.h"
#include "payments/paymentsschema.h"
#include "billing/desk/cashdeskmodel.h"
#include "chart/payments/class_w_bank.h"
#include "chart/records/chartrec.h"
#include "chart/save/cashdesk.h"

#include <functional>
#include <memory>

namespace orvtest {

// The opened patient's database (openingFixture: chart number "100", the
// visit of 2005-06-10 in department 1) with the billing tables and the
// receipt ledger's head, for the cash desk on a real database.
template <typename Base>
class DeskDb : public OpeningDb<Base>
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        QList<QList<orv::app::Schema::Table>> sets = OpeningDb<Base>::initialTables();
        sets << (orv::billing::tables() + tablesNamed(orv::payments::tables(), {QStringLiteral("ys_head")}));
        return sets;
    }
    void SetUp() override
    {
        OpeningDb<Base>::SetUp();
        if (::testing::Test::IsSkipped())
            return;
        Setup_Rec().User.UserKwaTabIndex = 1;
        Setup_Rec().User.AskKwaSu_I = 1;
    }
};

// The opened patient's visit as priced: kind 3, three days of medication,
// one oral drug line, `amount` to collect.
inline void pricedDeskVisit(double amount)
{
    ChartRecord &r = ChartRec();
    r.List.ChartNo_T = r.Head.ChartNo_T = QStringLiteral("100");
    r.List.Ymd_t = r.Head.Ymd_t = QStringLiteral("20050610");
    r.List.Kwa_I = r.Head.Kwa_I = 1;
    r.List.IpWe_I = r.Head.IpWe_I = 1;
    r.List.BunBoHum_I = 3;
    r.List.Price_S_SuNap_S = amount;
    r.Head.Dim_WonNeNeBokCnt = 3;
    r.Slip(1).Code_T = QStringLiteral("A100");
    r.Slip(1).Nm_T = QStringLiteral("drug");
    r.Slip(1).BunBoHum_I = 12;
}

// The cash desk without its window: the opening, then the user's step
// (`user`, for a desk that stays open) and the way it closes, then the
// unload, each step's notices shown as the window shows them. The user's step answers true to print, false to close.
class HeadlessDesk : public orv::chart::CashDesk
{
public:
    std::function<bool(orv::billing::CashDeskModel &)> user;
    orv::billing::CashDeskModel::OpeningEnd end = orv::billing::CashDeskModel::OpeningEnd::Nothing;
    int shows = 0;

    void frm_W_Price() override
    {
        using End = orv::billing::CashDeskModel::OpeningEnd;
        ++shows;
        orv::billing::CashDeskModel m(ChartRec(), orv::chart::Bank_Paid(), orv::chart::Bank_New(), *this, Setup_Rec());
        m.load();
        end = m.activate();
        showDeskNotices(m);
        bool print = end == End::Print;
        if (end == End::StayOpen)
            print = user && user(m);
        if (print)
            m.printCommand();
        else
            m.exitClick();
        showDeskNotices(m);
        m.unload();
        showDeskNotices(m);
    }
};

} // namespace orvtest
