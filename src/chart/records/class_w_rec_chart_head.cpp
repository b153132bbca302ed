/*
 * Loads, clears and stores the head of a chart, and gives the row writers a transaction of their
 * own for callers that save one table at a time. Find_B fills the fields by key, Clear and
 * Clear_Calc reset them for the next chart or the next pricing, and the Insert methods pass the
 * data on to the writers in orv::chart. Insert_Slip_B and List_Insert_B work from the chart record
 * they are given, not from the head they are called on.
 */
#include "class_w_rec_chart_head.h"

#include "chart/records/chartrec.h"
#include "chart/records/chartwriters.h"
#include "chart/records/rowwriter.h"

#include "app/db/class_adoengine.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "app/settings/subfunction_kwa.h"

using namespace orv::app;

namespace {

constexpr auto kHead = "SELECT * FROM chart_head WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";

} // namespace

void Class_W_Rec_Chart_Head::Clear()
{
    // Assigning a fresh object resets every field, including any added later, so a value that must
    // survive has to be saved before it and put back after it, as these two are.
    const bool finded = Finded_B;
    const double lastWt = LastWt_S;
    *this = Class_W_Rec_Chart_Head();
    Finded_B = finded;
    LastWt_S = lastWt;
}

void Class_W_Rec_Chart_Head::Clear_Calc()
{
    // Fields are reset by name here, so a new price or counter must be added to this list;
    // otherwise its total would carry over from one pricing to the next.
    Price_So_1_S = Price_So_2_S = Price_CT_1_S = Price_CT_2_S = Price_GaSanYul_S = Price_GaSanKum_S = 0;
    m_su.fill(0);
    m_je.fill(0);
    m_he.fill(0);
    Dim_AllWonNe = Dim_TooYakilSu = Dim_WonNePiHaJuCnt = Dim_WonYePiHaJuCnt = Dim_WonYeNeBokCnt = 0;
    Dim_WonNeNeBokCnt = Dim_WonNeWeYongCnt = Dim_WonYeWeYongCnt = Dim_WonNeJungMekCnt = Dim_WonYeJungMekCnt = 0;
    Dim_WonNeSuYek100_Cnt = Dim_WonNeSuYek500_Cnt = Dim_WonNeSuYek1000_Cnt = 0;
    Dim_WonYeSuYek100_Cnt = Dim_WonYeSuYek500_Cnt = Dim_WonYeSuYek1000_Cnt = 0;
    Dim_EtcJuSa_Cnt = 0;
    Dim_YouYangilSu = 0;
    Dim_EtcTotPrice_S = 0;
}

bool Class_W_Rec_Chart_Head::Find_B(const QString &ChartNo, const QString &Ymd, short Kwa, short IpWe,
                                    AdoConnection &db)
{
    AdoRecordset rs;
    // No row and a failed read both count as not found. The fields then still describe the chart
    // held before, so check the result before using them.
    Finded_B = Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kHead, {ChartNo, Ymd, int(Kwa), int(IpWe)}))
               == QueryResult::Rows;
    if (Finded_B) {
        auto text = [&rs](const char *c) { return rs.Text(QLatin1String(c)); };
        auto small = [&rs](const char *c) { return short(rs.Int(QLatin1String(c))); };
        auto amount = [&rs](const char *c) { return rs.Num(QLatin1String(c)); };
        ChartNo_T = ChartNo;
        Ymd_t = Ymd;
        Kwa_I = Kwa;
        IpWe_I = IpWe;
        Sil_I = small("sil_i");
        DrName_T = text("drname_t");
        DrMunHer_T = text("drmunher_t");
        DrJunMoonYe_T = text("drjunmoonye_t");
        XrayDrName_T = text("xraydrname_t");
        XrayDrMunHer_T = text("xraydrmunher_t");
        XRayDrJunMoonYe_T = text("xraydrjunmoonye_t");
        XRayDrJuMinNo_T = text("xraydrjuminno_t");
        MaChiDrName_T = text("machidrname_t");
        MaChiDrMunHer_T = text("machidrmunher_t");
        MaChiDrJunMoonYe_T = text("machidrjunmoonye_t");
        MaChiDrJuMinNo_T = text("machidrjuminno_t");
        Price_So_1_S = amount("price_so_1_s");
        Price_So_2_S = amount("price_so_2_s");
        Price_CT_1_S = amount("price_ct_1_s");
        Price_CT_2_S = amount("price_ct_2_s");
        Price_GaSanYul_S = amount("price_gasanyul_s");
        Price_GaSanKum_S = amount("price_gasankum_s");
        DefDay_T = trimSpaces(text("defday_t"));
        Ps_AddYb_T = trimSpaces(text("ps_addyb_t"));
        Ps_ChamJo_T = trimSpaces(text("ps_chamjo_t"));
        JinRouKwa_I = small("jinroukwa_i");
        // A blank memo is stored as one space, and trimming turns it back into an empty text.
        MyMemo_T = trimSpaces(text("mymemo_t"));
    }
    return Finded_B;
}

bool Class_W_Rec_Chart_Head::Insert_B(AdoConnection &db)
{
    // Takes no chart lock itself, since it updates or adds one row and has no delete and insert
    // pair to keep together.
    return orv::chart::inOneTransaction(db, [this](AdoConnection &c) { return orv::chart::writeHead(c, *this); });
}

bool Class_W_Rec_Chart_Head::Insert_SoGe_B(AdoConnection &db)
{
    return orv::chart::inOneTransaction(db, [this](AdoConnection &c) {
        // The lock must come first: a second save then waits before its delete instead of mixing
        // its rows with the first one's.
        return orv::chart::lockChartSave(c, orv::chart::keyOf(*this)) && orv::chart::writeSubtotals(c, *this);
    });
}

bool Class_W_Rec_Chart_Head::Insert_Slip_B(const ChartRecord &rec, AdoConnection &db)
{
    return orv::chart::inOneTransaction(db, [&rec](AdoConnection &c) {
        const orv::chart::ChartKey key = orv::chart::keyOf(rec.Head);
        return orv::chart::lockChartSave(c, key) && orv::chart::writeOrderLines(c, key, rec.Slips());
    });
}

bool Class_W_Rec_Chart_Head::List_Insert_B(ChartRecord &rec, const SetupRecord &setup, AdoConnection &db)
{
    // The group follows the visit's department, not the head's, and is worked out before the
    // transaction begins. The record is not const because writing the visit also copies the
    // patient's insurer data into it.
    const short claimGroup = Class_W_SubFunction::Kwa_To_AskGroup_I(rec.List.Kwa_I, setup);
    return orv::chart::inOneTransaction(db, [&rec, claimGroup](AdoConnection &c) {
        return orv::chart::writeVisitRow(c, rec, claimGroup);
    });
}
