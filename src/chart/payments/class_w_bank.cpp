/*
 * Holds payment records and hands their loading and storing to one replaceable storage object.
 * Find_B and Insert_B go through Payment_Rows(), which gives the built-in form until
 * installPaymentRows puts another in its place. Two program-wide records are shared by their
 * callers: Bank_To_BankL prepares the new one from the paid one, which therefore has to be filled
 * first.
 */
#include "chart/payments/class_w_bank.h"

#include "app/db/class_adoengine.h"
#include "chart/records/rowwriter.h"

#include <typeinfo>

using namespace orv::app;

void Class_W_Bank::Clear()
{
    // A fresh object brings the default of each field, Loaded included, so a cleared record no
    // longer counts as a stored row.
    Class_W_Bank empty;
    empty.Table_Name_T = Table_Name_T;
    *this = empty;
}

bool Class_W_Bank::Find_B(const QString &ChtNo, const QString &Ymd, short Kwa, short IpWe, short vNo_I)
{
    return orv::chart::Payment_Rows().find(*this, ChtNo, Ymd, Kwa, IpWe, vNo_I);
}

Verdict Class_W_Bank::Insert_B(AdoConnection &db)
{
    const Verdict v = orv::chart::Payment_Rows().insert(*this, db);
    // The connection is looked at after the insert: a failure with the connection not open is told
    // by the connection's own error instead of the storage's verdict.
    return v.ok || db.IsOpen() ? v : orv::chart::failureOn(db);
}

namespace orv::chart {

// The row is emptied and given the visit's key even though nothing is found, so no figures of an
// earlier visit stay in it.
bool PaymentRows::find(Class_W_Bank &row, const QString &chartNo, const QString &ymd, short kwa, short ipwe, short)
{
    row.Clear();
    row.ChartNo_T = chartNo;
    row.Ymd_t = ymd;
    row.Kwa_I = kwa;
    row.IpWe_I = ipwe;
    return false;
}

Verdict PaymentRows::insert(Class_W_Bank &, AdoConnection &) { return Verdict::failed(); }

namespace {
std::unique_ptr<PaymentRows> &paymentRowsSlot()
{
    static std::unique_ptr<PaymentRows> s = std::make_unique<PaymentRows>();
    return s;
}
} // namespace

PaymentRows &Payment_Rows() { return *paymentRowsSlot(); }

void installPaymentRows(std::unique_ptr<PaymentRows> rows)
{
    // The slot is never left empty, so Payment_Rows can dereference it unchecked. The form
    // replaced is destroyed here; a reference to it must not be kept across this call.
    paymentRowsSlot() = rows ? std::move(rows) : std::make_unique<PaymentRows>();
}

Class_W_Bank &Bank_Paid()
{
    static Class_W_Bank record;
    return record;
}

Class_W_Bank &Bank_New()
{
    static Class_W_Bank record;
    return record;
}

} // namespace orv::chart

namespace Class_W_SubFunction {

// Clearing first leaves the fields not copied below at their defaults. No_I is copied but
// Loaded.no stays 0, so Insert_B takes the record for a new row.
void Bank_To_BankL()
{
    const Class_W_Bank &p = orv::chart::Bank_Paid();
    Class_W_Bank &n = orv::chart::Bank_New();
    n.Clear();
    n.Finded_B = p.Finded_B;
    n.No_I = p.No_I;
    n.Sil_I = p.Sil_I;
    n.Nm_SuNap_T = p.Nm_SuNap_T;
    n.Nm_Dr_T = p.Nm_Dr_T;
    n.Nm_T = p.Nm_T;
    n.TimeJinRou_T = p.TimeJinRou_T;
    n.TimeSuNap_T = p.TimeSuNap_T;
    n.Delete_I = p.Delete_I;
    n.Delete_Nm_T = p.Delete_Nm_T;
    n.Delete_Time_T = p.Delete_Time_T;
    n.Delete_Ymd_T = p.Delete_Ymd_T;
    n.Price_S_SuNapHal_S = p.Price_S_SuNapHal_S;
    n.Price_S_MiSu_S = p.Price_S_MiSu_S;
    n.Price_S_SuNapHan_S = p.Price_S_SuNapHan_S;
    n.Price_S_SuNapHan_CH_S = p.Price_S_SuNapHan_CH_S;
    n.Price_S_SuNapHan_CD_S = p.Price_S_SuNapHan_CD_S;
    n.CardNm_SuNapHan_CD_T = p.CardNm_SuNapHan_CD_T;
    n.Price_S_MiSuIp_S = p.Price_S_MiSuIp_S;
    n.Price_S_MiSuIp_CH_S = p.Price_S_MiSuIp_CH_S;
    n.Price_S_MiSuIp_CD_S = p.Price_S_MiSuIp_CD_S;
    n.CardNm_MiSuIp_CD_T = p.CardNm_MiSuIp_CD_T;
    n.Price_S_HanBul_S = p.Price_S_HanBul_S;
    n.Price_S_HanBul_CH_S = p.Price_S_HanBul_CH_S;
    n.Price_S_HanBul_CD_S = p.Price_S_HanBul_CD_S;
    n.CardNm_HanBul_CD_T = p.CardNm_HanBul_CD_T;
    n.Price_S_SunSu_S = p.Price_S_SunSu_S;
    n.Price_S_SunSu_CH_S = p.Price_S_SunSu_CH_S;
    n.Price_S_SunSu_CD_S = p.Price_S_SunSu_CD_S;
    n.CardNm_SunSu_CD_T = p.CardNm_SunSu_CD_T;
    n.Price_S_BoJung_S = p.Price_S_BoJung_S;
    n.Memo_T = p.Memo_T;
}

} // namespace Class_W_SubFunction

namespace orv::chart {

orv::app::HookSlots hookSlots(const PaymentRows &inUse)
{
    // The built-in form is the interface itself; an owner installs its own class.
    return {{QStringLiteral("PaymentRows"), typeid(inUse) != typeid(PaymentRows), QString()}};
}

} // namespace orv::chart
