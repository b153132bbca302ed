#include "class_w_rec_list.h"

#include "app/db/class_adoengine.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"

using namespace orv::app;

namespace {

constexpr auto kVisit = "SELECT * FROM list WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";

struct Reader {
    const AdoRecordset &rs;
    short i(const char *c) const { return short(rs.Int(QLatin1String(c))); }
    double s(const char *c) const { return rs.Num(QLatin1String(c)); }
    QString asStored(const char *c) const { return rs.Text(QLatin1String(c)); }
    QString trimmed(const char *c) const { return trimSpaces(asStored(c)); }
};

void fill(Class_W_Rec_List &v, const Reader &r)
{
    v.BunBoHum_I = r.i("bunbohum_i");
    v.BunJubSu_I = r.i("bunjubsu_i");
    v.BunJinRou_I = r.i("bunjinrou_i");
    v.BunNeWon_I = r.i("bunnewon_i");
    v.Sil_I = r.i("sil_i");
    v.BunChoJeJin_I = r.i("bunchojejin_i");
    v.TooYakilSu_I = r.i("tooyakilsu_i");
    v.YulYek_I = r.i("yulyek_i");
    v.Number_Order_I = r.i("number_order_i");
    v.Number_PS_I = r.i("number_ps_i");
    v.Count_PS_I = r.i("count_ps_i");
    v.Nm_Nurse_T = r.trimmed("nm_nurse_t");
    v.Nm_Dr_T = r.trimmed("nm_dr_t");
    v.Nm_T = r.trimmed("nm_t");
    v.Age_T = r.trimmed("age_t");
    v.JohapNo_T = r.trimmed("johapno_t");
    v.JohapNm_T = r.trimmed("johapnm_t");
    v.JungNo_T = r.trimmed("jungno_t");
    v.JohapBun_I = r.i("johapbun_i");
    v.TimeJubSu_T = r.trimmed("timejubsu_t");
    v.TimeJinRou_T = r.trimmed("timejinrou_t");
    v.New_I = r.i("new_i");
    v.SW_Degi_I = r.i("sw_degi_i");
    v.SW_Lab_I = r.i("sw_lab_i");
    v.SW_Xray_I = r.i("sw_xray_i");
    v.SW_Physic_I = r.i("sw_physic_i");
    v.SW_Etc1_I = r.i("sw_etc1_i");
    v.SW_Etc2_I = r.i("sw_etc2_i");
    v.SW_Etc3_I = r.i("sw_etc3_i");
    v.SW_Etc4_I = r.i("sw_etc4_i");
    v.SW_Etc5_I = r.i("sw_etc5_i");
    v.Sw_SuNap_I = r.i("sw_sunap_i");
    v.Sw_LabTel_I = r.i("sw_labtel_i");
    v.Sw_ilBan_I = r.i("sw_ilban_i");
    v.Price_S_Tot_S = r.s("price_s_tot_s");
    v.Price_S_SuNap_S = r.s("price_s_sunap_s");
    v.Price_S_SuNaped_S = r.s("price_s_sunaped_s");
    v.Price_S_SuNapII_S = r.s("price_s_sunapii_s");
    v.Price_S_SuNapedII_S = r.s("price_s_sunapedii_s");
    v.Price_S_MiSu_S = r.s("price_s_misu_s");
    v.Price_S_MiSuIp_S = r.s("price_s_misuip_s");
    v.Price_S_HanBul_S = r.s("price_s_hanbul_s");
    v.Price_S_BoJung_S = r.s("price_s_bojung_s");
    v.Price_S_DC_S = r.s("price_s_dc_s");
    v.Price_S_Bi_S = r.s("price_s_bi_s");
    v.Price_S_HunMiSu_S = r.s("price_s_hunmisu_s");
    v.Price_B_Tot_S = r.s("price_b_tot_s");
    v.Price_B_Cho_S = r.s("price_b_cho_s");
    v.Price_B_Bu_S = r.s("price_b_bu_s");
    v.Price_B_Jang_S = r.s("price_b_jang_s");
    v.Price_B_De_S = r.s("price_b_de_s");
    v.Price_S_SunSu_S = r.s("price_s_sunsu_s");
    v.Price_S_SunSuBojung_S = r.s("price_s_sunsubojung_s");
    v.Price_S_HunChal_S = r.s("price_s_hunchal_s");
    v.TimeSuNap_T = r.asStored("timesunap_t");
    v.Nm_SuNap_T = r.asStored("nm_sunap_t");
    v.Jangbu_I = r.i("jangbu_i");
    v.YsPrint_I = r.i("ysprint_i");
    v.YouYangilSu_I = r.i("youyangilsu_i");
    v.Price_S_MiSuIpCD_S = r.s("price_s_misuipcd_s");
    v.CardName_T = r.asStored("cardname_t");
    v.TooYakNebok_I = r.i("tooyaknebok_i");
    v.TooYakJoosa_I = r.i("tooyakjoosa_i");
}

} // namespace

void Class_W_Rec_List::Clear() { *this = Class_W_Rec_List(); }

bool Class_W_Rec_List::Find_B(const QString &ChartNo, const QString &Ymd, short Kwa, short IpWe, AdoConnection &db)
{
    Clear();
    AdoRecordset rs;
    const Sql q(kVisit, {ChartNo, Ymd, int(Kwa), int(IpWe)});
    const bool found = Class_W_SubFunction::Open_TempRs_I(db, rs, q) == QueryResult::Rows;
    if (found) {
        Finded_B = true;
        ChartNo_T = ChartNo;
        Ymd_t = Ymd;
        Kwa_I = Kwa;
        IpWe_I = IpWe;
        fill(*this, Reader{rs});
    }
    return found;
}
