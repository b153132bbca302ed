#include "claims/master/asktables.h"

using namespace orv::app;

namespace orv::claims {

namespace {

using namespace Schema;
using Head = Class_W_Rec_Ask_Head;
using Myu = Class_W_Rec_Ask_Myu;

constexpr int kName = 20;     // names and licence numbers
constexpr int kResident = 15; // resident registration numbers
constexpr int kLineText = 60; // texts taken from an order line's name

// A 32-bit amount of a line, stored as a double.
template <typename Row>
RowColumn<Row> real(const char *name, float Row::*member)
{
    return {dbl(name), [member](const Row &r) { return QVariant(double(r.*member)); },
            [member](Row &r, const QVariant &v) { r.*member = float(v.toDouble()); }};
}

// A column of the line held in an ask_slip row.
RowColumn<AskSlipRow> inLine(const RowColumn<Myu> &c)
{
    return {c.column, [get = c.get](const AskSlipRow &r) { return get(r.Myu); },
            [set = c.set](AskSlipRow &r, const QVariant &v) { set(r.Myu, v); }};
}

// Day mark `day` (newon1_i .. newon31_i).
RowColumn<Head> dayMark(int day)
{
    static const QList<QByteArray> names = [] {
        QList<QByteArray> n;
        for (int d = 1; d <= Head::kDays; ++d)
            n << QByteArrayLiteral("newon") + QByteArray::number(d) + QByteArrayLiteral("_i");
        return n;
    }();
    return {i16(names.at(day - 1).constData()), [day](const Head &h) { return QVariant(h.NeWon_I(day)); },
            [day](Head &h, const QVariant &v) { h.setNeWon_I(day, short(v.toInt())); }};
}

QList<RowColumn<Head>> headColumns()
{
    QList<RowColumn<Head>> c{
        bind(text("YM_T", 6), &Head::YM_T),
        bind(i16("MasterBun_I"), &Head::MasterBun_I),
        bind(i16("AskSw_I"), &Head::AskSw_I),
        bind(i32("MyuNo_L"), &Head::MyuNo_L),
        bind(text("ChartNo_T", 15), &Head::ChartNo_T),
        bind(i16("IpWe_I"), &Head::IpWe_I),
        bind(text("JohapNo_T", 15), &Head::JohapNo_T),
        bind(text("JungNo_T", 20), &Head::JungNo_T),
        bind(text("PiName_T", kName), &Head::PiName_T),
        bind(text("Nm_T", kName), &Head::Nm_T),
        bind(text("JuMin_T", kResident), &Head::JuMin_T),
        bind(i16("Jong_I"), &Head::Jong_I),
        bind(text("XrayDrName_T", kName), &Head::XrayDrName_T),
        bind(text("XrayDrMunHer_T", kName), &Head::XrayDrMunHer_T),
        bind(text("XRayDrJunMoonYe_T", kName), &Head::XRayDrJunMoonYe_T),
        bind(text("XRayDrJuMinNo_T", kResident), &Head::XRayDrJuMinNo_T),
        bind(text("MaChiDrName_T", kName), &Head::MaChiDrName_T),
        bind(text("MaChiDrMunHer_T", kName), &Head::MaChiDrMunHer_T),
        bind(text("MaChiDrJunMoonYe_T", kName), &Head::MaChiDrJunMoonYe_T),
        bind(text("MaChiDrJuMinNo_T", kResident), &Head::MaChiDrJuMinNo_T),
        bind(i16("TotNeWon_I"), &Head::TotNeWon_I),
        bind(i16("YouYang_I"), &Head::YouYang_I),
    };
    for (int d = 1; d <= Head::kDays; ++d)
        c << dayMark(d);
    c << QList<RowColumn<Head>>{
        bind(i16("YulYek1_I"), &Head::YulYek1_I),
        bind(i16("YulYek2_I"), &Head::YulYek2_I),
        bind(i16("YulYek3_I"), &Head::YulYek3_I),
        bind(dbl("Price_So_1_S"), &Head::Price_So_1_S),
        bind(dbl("Price_So_2_S"), &Head::Price_So_2_S),
        bind(dbl("Price_CT_1_S"), &Head::Price_CT_1_S),
        bind(dbl("Price_CT_2_S"), &Head::Price_CT_2_S),
        bind(dbl("Price_MRI_1_S"), &Head::Price_MRI_1_S),
        bind(dbl("Price_MRI_2_S"), &Head::Price_MRI_2_S),
        bind(dbl("Price_GaSanYul_S"), &Head::Price_GaSanYul_S),
        bind(dbl("Price_GaSanKum_S"), &Head::Price_GaSanKum_S),
        bind(dbl("Price_Tot_S"), &Head::Price_Tot_S),
        bind(dbl("Price_BuDam_S"), &Head::Price_BuDam_S),
        bind(dbl("Price_Chong_S"), &Head::Price_Chong_S),
        bind(dbl("Price_Jang_S"), &Head::Price_Jang_S),
        bind(dbl("Price_Dae_S"), &Head::Price_Dae_S),
        bind(i16("KongSang_I"), &Head::KongSang_I),
        bind(i16("ChoJin_I"), &Head::ChoJin_I),
        bind(i16("JeJin_I"), &Head::JeJin_I),
        bind(i16("ChoJin_SimKong_I"), &Head::ChoJin_SimKong_I),
        bind(i16("JeJin_SimKong_I"), &Head::JeJin_SimKong_I),
        bind(i16("Ps_Count_I"), &Head::Ps_Count_I),
        bind(text("SaYouCode_T", kLineText), &Head::SaYouCode_T),
        bind(i32("OldMyuNo_L"), &Head::OldMyuNo_L),
        bind(text("OldjubSuNo_T", kLineText), &Head::OldjubSuNo_T),
        bind(text("StartYMD_T", 8), &Head::StartYMD_T),
        bind(text("EndYMD_T", 8), &Head::EndYMD_T),
        bind(text("AskStartYMD_T", 8), &Head::AskStartYMD_T),
        bind(text("AskEndYMD_T", 8), &Head::AskEndYMD_T),
        // added by the schema upgrade
        bind(i16("askweek_i"), &Head::AskWeek_I),
        bind(i16("tooyaknebok_i"), &Head::TooYakNebok_I),
        bind(i16("tooyakjoosa_i"), &Head::TooYakJoosa_I),
        bind(dbl("price_excess_s"), &Head::Price_Excess_S),
        bind(i16("Sepa_Ask_I"), &Head::Sepa_Ask_I),
    };
    return c;
}

QList<RowColumn<AskSlipRow>> slipColumns()
{
    using S = AskSlipRow;
    return {
        bind(text("YM_T", 6), &S::YM_T),
        bind(i16("MasterBun_I"), &S::MasterBun_I),
        bind(i16("AskSw_I"), &S::AskSw_I),
        bind(i32("MyuNo_L"), &S::MyuNo_L),
        bind(i16("Row_I"), &S::Row_I),
        inLine(bind(text("Hang_T", 2), &Myu::Hang_T)),
        inLine(bind(text("Mok_T", 2), &Myu::Mok_T)),
        inLine(bind(i16("BunChongGu_I"), &Myu::BunChongGu_I)),
        inLine(bind(text("CodeY_T", 10), &Myu::CodeY_T)),
        inLine(bind(i16("I_II_I"), &Myu::I_II_I)),
        inLine(bind(text("Nm_T", 100), &Myu::Nm_T)),
        inLine(bind(text("YB_T", 10), &Myu::YB_T)),
        inLine(bind(text("Code_T", 10), &Myu::Code_T)),
        inLine(bind(i16("Sw_I"), &Myu::Sw_I)),
        inLine(real("DanGa_S", &Myu::DanGa_S)),
        inLine(real("JumSu_S", &Myu::JumSu_S)),
        inLine(real("Dos_S", &Myu::Dos_S)),
        inLine(real("DosAsk_S", &Myu::DosAsk_S)),
        inLine(real("Day_S", &Myu::Day_S)),
        inLine(real("Price_S", &Myu::Price_S)),
        inLine(bind(text("ChangeYmd_T", 8), &Myu::ChangeYmd_T)),
        inLine(bind(text("SuTakHosNo_T", 10), &Myu::SuTakHosNo_T)),
        inLine(bind(text("SuTakYmd_T", 8), &Myu::SuTakYmd_T)),
        inLine(bind(text("SuTakGB_T", 10), &Myu::SuTakGB_T)),
        inLine(bind(text("HakInCode_T", 100), &Myu::HakInCode_T)),
        inLine(bind(i16("WonNeSaYou_I"), &Myu::WonNeSaYou_I)),
        // added by the schema upgrade
        bind(i16("askweek_i"), &S::AskWeek_I),
        inLine(bind(text("sliprows_t", 100), &Myu::SlipRows_T)),
        inLine(bind(text("slipdays_t", 1000), &Myu::SlipDays_T)),
    };
}

QStringList statementKey()
{
    return {QStringLiteral("ym_t"), QStringLiteral("askweek_i"), QStringLiteral("masterbun_i"),
            QStringLiteral("asksw_i"), QStringLiteral("myuno_l")};
}

} // namespace

const RowTable<Class_W_Rec_Ask_Head> &askHeadTable()
{
    static const RowTable<Class_W_Rec_Ask_Head> t("ask_head", headColumns(), statementKey());
    return t;
}

const RowTable<AskSlipRow> &askSlipTable()
{
    static const RowTable<AskSlipRow> t("ask_slip", slipColumns(), statementKey() << QStringLiteral("row_i"));
    return t;
}

} // namespace orv::claims
