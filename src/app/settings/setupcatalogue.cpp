#include "app/settings/setupcatalogue.h"

#include "app/grid/spreadmodel.h"
#include "app/text/numbertext.h"
#include "app/text/trimspaces.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace orv::app::SetupCatalogue {
namespace {

using enum Kind;

template <class H>
struct Desc {
    short row;
    Kind kind;
    FieldRef (*ref)(H &);
};

template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
    using type = T;
};

// A kind fits the member type it converts to; checked when the tables compile.
template <Kind K, class T>
constexpr bool fits()
{
    if constexpr (std::is_same_v<T, QString>)
        return K == Text || K == RawText;
    else if constexpr (std::is_same_v<T, bool>)
        return K == Flag || K == FlagDirect;
    else if constexpr (std::is_same_v<T, short>)
        return K == Integer || K == TwoDigit || K == IntegerDirect;
    else if constexpr (std::is_same_v<T, float>)
        return K == Amount || K == AmountDirect;
    else
        return false;
}

template <auto Holder, auto Member>
FieldRef slotRef(SetupKwaSlot &s)
{
    return &((s.*Holder).*Member);
}

template <auto Holder, Kind K, auto Member>
constexpr Desc<SetupKwaSlot> inSlot(short row)
{
    static_assert(fits<K, typename MemberOf<decltype(Member)>::type>(), "kind does not fit the field");
    return {row, K, &slotRef<Holder, Member>};
}

template <Kind K, auto M>
constexpr Desc<SetupKwaSlot> hos(short row) { return inSlot<&SetupKwaSlot::Hos, K, M>(row); }
template <Kind K, auto M>
constexpr Desc<SetupKwaSlot> jin(short row) { return inSlot<&SetupKwaSlot::Jin, K, M>(row); }
template <Kind K, auto M>
constexpr Desc<SetupKwaSlot> path(short row) { return inSlot<&SetupKwaSlot::Path, K, M>(row); }
template <Kind K, auto M>
constexpr Desc<SetupKwaSlot> ask(short row) { return inSlot<&SetupKwaSlot::Ask, K, M>(row); }

template <auto Member>
FieldRef userRef(Class_W_Setup_User &u)
{
    return &(u.*Member);
}

template <Kind K, auto M>
constexpr Desc<Class_W_Setup_User> usr(short row)
{
    static_assert(fits<K, typename MemberOf<decltype(M)>::type>(), "kind does not fit the field");
    return {row, K, &userRef<M>};
}

using Hos = Class_W_Setup_Public_Hos;
using Jin = Class_W_Setup_Public_Jin;
using Pth = Class_W_Setup_Public_Path;
using Ask = Class_W_Setup_Public_Ask;
using Usr = Class_W_Setup_User;

// Department rows 1-123 (rows 141-240 are the lists of the slot's Hang).
constexpr Desc<SetupKwaSlot> kKwaRows[] = {
    hos<TwoDigit, &Hos::Kwa_I>(1),
    hos<TwoDigit, &Hos::JinRouSilSu_I>(2),
    hos<TwoDigit, &Hos::HospitalGuBun_I>(3),
    hos<Text, &Hos::NumberYouYang_T>(4),
    hos<Text, &Hos::NumberFax_T>(5),
    hos<Text, &Hos::NameHospital_T>(6),
    hos<Text, &Hos::NumberOffice_T>(7),
    hos<Text, &Hos::NameCEO_T>(8),
    hos<Text, &Hos::NumberPost_T>(9),
    hos<Text, &Hos::NumberTel_T>(10),
    hos<Text, &Hos::Addr1_T>(11),
    hos<Text, &Hos::Addr2_T>(12),
    hos<Text, &Hos::NumberJaBo_T>(13),
    hos<Text, &Hos::NumberSanJe_T>(14),
    hos<Text, &Hos::NumberKonJe1_T>(15),
    hos<Text, &Hos::NumberKonJe2_T>(16),
    hos<Text, &Hos::XrayDrNumber_T>(17),
    hos<Text, &Hos::XrayDrJumin_T>(18),
    hos<Text, &Hos::XrayDrName_T>(19),
    hos<Text, &Hos::XrayDrMunHer_T>(20),
    hos<Text, &Hos::DbServerName_T>(21),
    hos<Text, &Hos::Dbname_T>(22),
    hos<Integer, &Hos::AskSwVer_I>(23),

    jin<Flag, &Jin::AutoChtNo_B>(41),
    jin<Flag, &Jin::ToYakilSuChoJeJin_B>(42),
    jin<Flag, &Jin::NotSameDrugJojerouNujuk_B>(43),
    jin<Flag, &Jin::IpwonBatchIn_B>(44),
    jin<Text, &Jin::TimeJinrouStart_T>(45),
    jin<Text, &Jin::TimeJinrouEnd_T>(46),
    jin<Text, &Jin::TimeSimyaSaturday_T>(47),
    jin<Text, &Jin::TimeSimyaSaturdayHeng_T>(48),
    jin<Text, &Jin::EyePsColume_T>(49),
    jin<Text, &Jin::UA4_T>(50),
    jin<Text, &Jin::UA7_T>(51),
    jin<Text, &Jin::UA10_T>(52),
    jin<TwoDigit, &Jin::SunapJulsa_I>(53),
    jin<TwoDigit, &Jin::BohumHakinMsg_I>(54),
    jin<Text, &Jin::NameEyeLab_T>(55),
    jin<Text, &Jin::NameDeflab_T>(56),
    jin<TwoDigit, &Jin::VaccineJubjong_I>(57),
    jin<Text, &Jin::DayCountChoJeJin_T>(58),
    jin<Text, &Jin::Call_IP_Addr1_T>(59),
    jin<Text, &Jin::Call_IP_Addr2_T>(60),
    jin<Text, &Jin::Call_IP_Addr3_T>(61),
    jin<Text, &Jin::Call_IP_Addr4_T>(62),
    jin<Flag, &Jin::AskGroupChoJeJin_B>(63),
    jin<Text, &Jin::ManSungCode_T>(64),
    jin<Flag, &Jin::JaBo_SuGiRou_Bohum_B>(65),
    jin<Flag, &Jin::Bank_List_Use_B>(66),
    jin<Text, &Jin::TimeSimyaHeng_T>(67),
    jin<Flag, &Jin::ChoJeJin_Ip_PoHam_B>(68),
    jin<Flag, &Jin::IpYs_After_Sunap_B>(69),
    jin<Text, &Jin::AutoChoje_Kwa>(70),
    jin<Flag, &Jin::SocialWelfare_B>(71),
    jin<Flag, &Jin::DivisionException_B>(72),

    path<Text, &Pth::Msg_T>(81),
    path<Text, &Pth::Send_T>(82),
    path<Text, &Pth::Capture_T>(83),
    path<Text, &Pth::Pacs_T>(84),
    path<Text, &Pth::Disk_T>(85),
    path<Text, &Pth::EDI_T>(86),
    path<Text, &Pth::Ask_T>(87),
    path<Text, &Pth::EDISusin_T>(88),
    path<Text, &Pth::DRGExeDir_T>(89),
    path<Text, &Pth::DRGAsk_T>(90),
    path<Text, &Pth::DRGExeFile_T>(91),
    path<Text, &Pth::DRGinFile_T>(92),
    path<Text, &Pth::DRGoutFile_T>(93),

    ask<Flag, &Ask::DisJungyekUse_B>(101),
    ask<Flag, &Ask::DisBonKwaJukyoung_B>(102),
    ask<Flag, &Ask::HiddenNotAsk_B>(103),
    ask<Flag, &Ask::DisDayChart_B>(104),
    ask<Flag, &Ask::JinrouKikanAppend_B>(105),
    ask<Text, &Ask::DiskDrive_T>(106),
    ask<Text, &Ask::DiskMakerName_T>(107),
    ask<Text, &Ask::DiskMakerJumin_T>(108),
    ask<Text, &Ask::DiskAskName_T>(109),
    ask<Text, &Ask::EdiID_T>(110),
    ask<Text, &Ask::EdiPassword_T>(111),
    ask<Text, &Ask::SutakHospitalNumber_T>(112),
    ask<TwoDigit, &Ask::SugaYouhou_I>(113),
    ask<TwoDigit, &Ask::SugaYouhouSigi_I>(114),
    ask<TwoDigit, &Ask::SanjungJabo_I>(115),
    ask<TwoDigit, &Ask::SanjungSanje_I>(116),
    ask<TwoDigit, &Ask::SanjungKongsang_I>(117),
    ask<Amount, &Ask::NotAskPrice_S>(118),
    ask<Flag, &Ask::SutakKwaAsk_B>(119),
    ask<Integer, &Ask::AskGroup_I>(120),
    ask<Integer, &Ask::AskGroupDrCount_I>(121),
    ask<Integer, &Ask::EdiVer_I>(122),
    ask<Text, &Ask::DeHengID_T>(123),
};

constexpr short kFirstListRow = 141;
constexpr short kLastListRow = 240;

constexpr Desc<Class_W_Setup_User> kUserRows[] = {
    usr<TwoDigit, &Usr::User_Kwa_Ask_I>(300),
    usr<TwoDigit, &Usr::User_Kwa_I>(301),
    usr<TwoDigit, &Usr::User_JinRouSil_I>(302),
    usr<Text, &Usr::User_DrName_T>(303),
    usr<Text, &Usr::User_DrMunHer_T>(304),
    usr<Text, &Usr::User_DrJunMoonYe_T>(305),
    usr<Flag, &Usr::User_BonKwaDegi_B>(306),
    usr<Text, &Usr::User_Email_T>(307),

    usr<Flag, &Usr::Cho_KorMedi_B>(311),
    usr<Flag, &Usr::Cho_YbSkip_B>(312),
    usr<TwoDigit, &Usr::Cho_SlipSortIns_I>(313),
    usr<Flag, &Usr::Cho_RtSameMediNot_B>(314),
    usr<Flag, &Usr::Cho_EditDosDayUse_B>(315),
    usr<Flag, &Usr::Cho_RtMediNameUse_B>(316),
    usr<Flag, &Usr::Cho_RepOldNameUse_B>(317),
    usr<Flag, &Usr::Cho_XrayHeadUse_B>(318),
    usr<TwoDigit, &Usr::Cho_KwaSilYouJi_I>(319),
    usr<Flag, &Usr::Cho_IpWonDayCopy_B>(320),
    usr<Flag, &Usr::Cho_PIOverWrite_B>(321),
    usr<Flag, &Usr::Cho_IpWonSunapDegi_B>(322),
    usr<Flag, &Usr::Cho_OtherEditNot_B>(323),
    usr<Flag, &Usr::Cho_ChoBangilSuUse_B>(324),
    usr<Flag, &Usr::Cho_OldChartNoUse_B>(325),
    usr<Flag, &Usr::Cho_PTCount_B>(326),
    usr<Flag, &Usr::Cho_HistoryDay_B>(327),
    usr<Flag, &Usr::Cho_XrayListHidden_B>(328),
    usr<Flag, &Usr::Cho_AutoOBYMD_B>(329),
    usr<Text, &Usr::Cho_IpWonCode_T>(330),
    usr<Text, &Usr::Cho_ChoJinRtCode_T>(331),
    usr<Integer, &Usr::Cho_RepSlipPI_I>(332),
    usr<Integer, &Usr::Cho_RepPI_I>(333),
    usr<Integer, &Usr::Cho_SlipSize_I>(334),
    usr<Integer, &Usr::Cho_ChoJinStartForm_I>(335),
    usr<Integer, &Usr::Cho_RtAgeWt_I>(336),
    usr<Integer, &Usr::Cho_StartPosition_I>(337),
    usr<Integer, &Usr::Cho_HiddenChart_I>(338),
    usr<Text, &Usr::Cho_KwaSelect_T>(339),
    usr<Flag, &Usr::Cho_JisiToDegi_B>(340),
    usr<Flag, &Usr::Cho_AutoResult_B>(341),
    usr<Text, &Usr::Cho_DefYB_T>(342),
    usr<Flag, &Usr::Cho_LabToChartInsert_B>(343),
    usr<Flag, &Usr::Cho_DuplicateCheck_B>(344),
    usr<Flag, &Usr::Cho_IgnoreWeyongDevice_B>(345),

    usr<Flag, &Usr::Dis_KorName_B>(351),
    usr<Flag, &Usr::Dis_ClearMonth_B>(352),
    usr<Integer, &Usr::Dis_KwaCalc_I>(353),
    usr<Integer, &Usr::Dis_KwaRule_I>(354),
    usr<Amount, &Usr::Dis_SoaAge_S>(355),

    usr<Flag, &Usr::OldSlip_SelectStart_B>(361),
    usr<Flag, &Usr::OldSlip_ReadCapture_B>(362),
    usr<Flag, &Usr::OldSlip_ReadPACS_B>(363),
    usr<Integer, &Usr::OldSlip_SearchKiKan_I>(364),
    usr<Integer, &Usr::OldSlip_SearchRule_I>(365),
    usr<Integer, &Usr::OldSlip_SelDefEye_I>(366),
    usr<Integer, &Usr::OldSlip_CtrlDefEye_I>(367),
    usr<Flag, &Usr::OldSlip_ReadPatientPicture_B>(368),
    usr<Flag, &Usr::OldSlip_ReadCaptureList_B>(369),
    usr<Flag, &Usr::OldSlip_Drname_B>(370),
    usr<Text, &Usr::Dis_BuYee01_T>(371),
    usr<Text, &Usr::Dis_BuYee02_T>(372),
    usr<Text, &Usr::Dis_BuYee03_T>(373),
    usr<Text, &Usr::Dis_BuYee04_T>(374),
    usr<Text, &Usr::Dis_BuYee05_T>(375),
    usr<Text, &Usr::Dis_BuYee06_T>(376),
    usr<Text, &Usr::Dis_BuYee07_T>(377),
    usr<Text, &Usr::Dis_BuYee08_T>(378),
    usr<Text, &Usr::Dis_BuYee09_T>(379),
    usr<Text, &Usr::Dis_BuYee10_T>(380),

    usr<Integer, &Usr::Printer_Drug_I>(381),
    usr<Integer, &Usr::Printer_Jusa_I>(382),
    usr<Integer, &Usr::Printer_YoungSu_I>(383),
    usr<Integer, &Usr::Printer_Lab_I>(384),
    usr<Integer, &Usr::Printer_Xray_I>(385),
    usr<Integer, &Usr::Printer_Physic_I>(386),
    usr<Integer, &Usr::Printer_BoKwan_I>(387),
    usr<Integer, &Usr::Printer_PS_I>(388),
    usr<Integer, &Usr::Printer_IC_I>(389),
    usr<Integer, &Usr::Printer_RF_I>(390),
    usr<Integer, &Usr::Printer_Int_I>(391),
    usr<Integer, &Usr::Printer_Eye_I>(392),
    usr<Text, &Usr::Printer_LPT1_T>(393),
    usr<Text, &Usr::Printer_LPT2_T>(394),
    usr<Text, &Usr::Printer_LPT3_T>(395),
    usr<Text, &Usr::Printer_LPT4_T>(396),
    usr<Text, &Usr::Printer_LPT5_T>(397),
    usr<Text, &Usr::Printer_LPT6_T>(398),
    usr<Text, &Usr::Printer_LPT7_T>(399),
    usr<Text, &Usr::Printer_LPT8_T>(400),
    usr<Integer, &Usr::Printer_Rev_I>(401),
    usr<Text, &Usr::Printer_User1_T>(402),
    usr<Text, &Usr::Printer_User2_T>(403),
    usr<Text, &Usr::Printer_User3_T>(404),
    usr<Text, &Usr::Printer_UserDef_T>(405),

    usr<Flag, &Usr::Print_BoKwan_DosYbDay_B>(411),
    usr<Flag, &Usr::Print_BoKwan_Kwa_B>(412),
    usr<Flag, &Usr::Print_BoKwan_DisName_B>(413),
    usr<Flag, &Usr::Print_BoKwan_YbCalc_B>(414),
    usr<Flag, &Usr::Print_BoKwan_Price_B>(415),
    usr<Flag, &Usr::Print_BoKwan_Time_B>(416),
    usr<Flag, &Usr::Print_BoKwan_PI_B>(417),
    usr<Flag, &Usr::Print_BoKwan_JuYee_B>(418),
    usr<Flag, &Usr::Print_BoKwan_RedJusa_B>(419),
    usr<Flag, &Usr::Print_BoKwan_RedLab_B>(420),
    usr<Flag, &Usr::Print_BoKwan_RedXray_B>(421),
    usr<Flag, &Usr::Print_BoKwan_RedSuSul_B>(422),
    usr<Flag, &Usr::Print_BoKwan_RedPhysic_B>(423),
    usr<Flag, &Usr::Print_PS_WonNeJuSa_B>(424),
    usr<Flag, &Usr::Print_PS_DisName_B>(425),
    usr<Flag, &Usr::Print_PS_BarCode_B>(426),
    usr<Flag, &Usr::Print_PS_JoHap_B>(427),
    usr<RawText, &Usr::Print_PS_StartNumber_T>(428),
    usr<Integer, &Usr::Print_PS_UseDay_I>(429),
    usr<Integer, &Usr::Print_PS_MeSu_I>(430),
    usr<Integer, &Usr::Print_PS_Paper_I>(431),
    usr<Integer, &Usr::Print_Pos_LineSkip_I>(432),
    usr<Integer, &Usr::Print_YoungSu_MeSu_I>(433),
    usr<Integer, &Usr::Print_YoungSu_Paper_I>(434),

    usr<Flag, &Usr::SuNap_AutoCalc_B>(441),
    usr<Flag, &Usr::SuNap_TwoNeWonChaYek_B>(442),
    usr<Flag, &Usr::SuNap_IpWonInsClose_B>(443),
    usr<Flag, &Usr::SuNap_YoungSuOnlyDay_B>(444),
    usr<Flag, &Usr::SuNap_ilBanOnlyAutoilban_B>(445),
    usr<Flag, &Usr::SuNap_VaccineAutoilban_B>(446),
    usr<Integer, &Usr::SuNap_Display_I>(447),
    usr<Amount, &Usr::SuNap_Day1_S>(448),
    usr<Amount, &Usr::SuNap_Day2_S>(449),
    usr<Amount, &Usr::SuNap_Day3_S>(450),
    usr<Amount, &Usr::SuNap_Day4_S>(451),
    usr<Amount, &Usr::SuNap_Day5_S>(452),
    usr<Amount, &Usr::SuNap_Day6_S>(453),
    usr<Amount, &Usr::SuNap_Day7_S>(454),
    usr<Amount, &Usr::SuNap_Day7Over_S>(455),
    usr<Amount, &Usr::SuNap_ilbanPro_S>(456),
    usr<Flag, &Usr::SuNap_BoRou_B>(457),
    usr<Amount, &Usr::SuNap_ilbanPro_ip_S>(458),
    usr<Flag, &Usr::SuNap_Chart_B>(459),
    usr<Flag, &Usr::SuNap_ilbangaCalc_B>(460),
    usr<Flag, &Usr::SuNap_Only_Bi_DC_B>(461),
    usr<Flag, &Usr::SuNap_Chart_DC_Sel_B>(462),

    usr<Flag, &Usr::JubSu_InsOnly_KwaSil_B>(470),
    usr<Flag, &Usr::JubSu_ReserveDegi_B>(471),
    usr<Flag, &Usr::JubSu_ChartPrint_B>(472),
    usr<Flag, &Usr::JubSu_PersonRegist_B>(473),
    usr<Flag, &Usr::JubSu_Position_B>(474),
    usr<Flag, &Usr::JubSu_SunapDegi_B>(475),
    usr<Flag, &Usr::JubSu_JubSuPrint_B>(476),
    usr<Flag, &Usr::JubSu_NotJangBoo_B>(477),
    usr<Flag, &Usr::JubSu_TimeUseMsg_B>(478),
    usr<Flag, &Usr::JubSu_TimeSort_B>(479),

    usr<FlagDirect, &Usr::Etc_SmallPicture_B>(480),
    usr<Text, &Usr::Etc_SmallPicture01_T>(481),
    usr<Text, &Usr::Etc_SmallPicture02_T>(482),
    usr<Text, &Usr::Etc_SmallPicture03_T>(483),
    usr<Text, &Usr::Etc_SmallPicture04_T>(484),
    usr<Text, &Usr::Etc_SmallPicture05_T>(485),
    usr<Text, &Usr::Etc_SmallPicture06_T>(486),
    usr<Text, &Usr::Etc_SmallPicture07_T>(487),
    usr<Text, &Usr::Etc_SmallPicture08_T>(488),
    usr<Text, &Usr::Etc_SmallPicture09_T>(489),
    usr<Text, &Usr::Etc_SmallPicture10_T>(490),
    usr<Flag, &Usr::Etc_DisplayTitle_B>(491),
    usr<Flag, &Usr::Etc_BoRouToLabHakIn_B>(492),
    usr<Flag, &Usr::Etc_DefLab_2Line_B>(493),
    usr<Flag, &Usr::Etc_Sil_Change_Use_B>(494),
    usr<Flag, &Usr::Etc_Ip_Rt_WonNe_B>(495),
    usr<Integer, &Usr::Etc_Dur_HakIn_I>(496),
    usr<Integer, &Usr::Etc_Dur_HakInAge_I>(497),
    usr<Flag, &Usr::Etc_Dur_HakInInsert_B>(498),
    usr<Flag, &Usr::Etc_CalendarToday_B>(499),
    usr<Flag, &Usr::Etc_VaccineExceptSaturday_B>(500),

    usr<IntegerDirect, &Usr::AprEtc_RetryCnt>(501),
    usr<AmountDirect, &Usr::AprEtc_ApprovalPrice>(502),
    usr<Integer, &Usr::AprEtc_AutoApproval>(503),
    usr<Text, &Usr::AprEtc_UnionNo>(504),

    usr<Flag, &Usr::OldSlip_Askmemo_B>(510),
    usr<Flag, &Usr::JubSu_SunapSumHide_B>(kSunapSumHideRow),
};

template <class H, std::size_t N>
std::optional<Field> find(const Desc<H> (&table)[N], H &holder, short row)
{
    const auto it = std::find_if(std::begin(table), std::end(table), [row](const Desc<H> &d) { return d.row == row; });
    if (it == std::end(table))
        return std::nullopt;
    return Field{it->row, it->kind, it->ref(holder)};
}

Field listField(SetupKwaSlot &slot, short row)
{
    const short offset = row - kFirstListRow;
    const auto list = static_cast<Class_W_Setup_Public_Hang::List>(offset / Class_W_Setup_Public_Hang::kEntries);
    const auto index = static_cast<short>(offset % Class_W_Setup_Public_Hang::kEntries + 1);
    return {row, ListEntry, ListRef{&slot.Hang, list, index}};
}

// The whole text, without surrounding blanks, read as a number; nullopt when
// it is not one (a blank text included).
std::optional<double> wholeTextNumber(const QString &text) { return decimalNumber(trimSpaces(text)); }

} // namespace

short roundToShort(double v)
{
    if (std::isnan(v))
        return 0;
    double r = std::round(v);
    if (std::fabs(v - std::trunc(v)) == 0.5)
        r = 2.0 * std::round(v / 2.0);
    r = std::clamp(r, double(std::numeric_limits<short>::min()), double(std::numeric_limits<short>::max()));
    return static_cast<short>(r);
}

QList<Field> kwaFields(SetupKwaSlot &slot)
{
    QList<Field> out;
    for (const auto &d : kKwaRows)
        out.append({d.row, d.kind, d.ref(slot)});
    for (short row = kFirstListRow; row <= kLastListRow; ++row)
        out.append(listField(slot, row));
    return out;
}

std::optional<Field> kwaField(SetupKwaSlot &slot, short row)
{
    if (row >= kFirstListRow && row <= kLastListRow)
        return listField(slot, row);
    return find(kKwaRows, slot, row);
}

QList<Field> userFields(Class_W_Setup_User &user)
{
    QList<Field> out;
    for (const auto &d : kUserRows)
        out.append({d.row, d.kind, d.ref(user)});
    return out;
}

std::optional<Field> userField(Class_W_Setup_User &user, short row) { return find(kUserRows, user, row); }

QString encode(const Field &f)
{
    struct Encoder {
        QString operator()(QString *t) const { return t->isNull() ? QStringLiteral("") : *t; }
        QString operator()(short *n) const { return QString::number(*n); }
        QString operator()(bool *b) const { return *b ? QStringLiteral("1") : QStringLiteral("0"); }
        QString operator()(float *a) const { return shortestText(*a); }
        QString operator()(const ListRef &l) const
        {
            const QString t = l.hang->Get(l.list, l.index);
            return t.isNull() ? QStringLiteral("") : t;
        }
    };
    return std::visit(Encoder{}, f.ref);
}

void decode(const Field &f, const QString &stored)
{
    switch (f.kind) {
    case Text:
        *std::get<QString *>(f.ref) = trimSpaces(stored);
        break;
    case RawText:
        *std::get<QString *>(f.ref) = stored;
        break;
    case Flag:
        *std::get<bool *>(f.ref) = leadingNumber(stored) != 0;
        break;
    case Integer:
        *std::get<short *>(f.ref) = roundToShort(leadingNumber(stored));
        break;
    case TwoDigit:
        *std::get<short *>(f.ref) = roundToShort(leadingNumber(stored.left(2)));
        break;
    case Amount:
        *std::get<float *>(f.ref) = static_cast<float>(leadingNumber(stored));
        break;
    case FlagDirect:
        if (const auto v = wholeTextNumber(stored))
            *std::get<bool *>(f.ref) = *v != 0;
        break;
    case IntegerDirect:
        if (const auto v = wholeTextNumber(stored))
            *std::get<short *>(f.ref) = roundToShort(*v);
        break;
    case AmountDirect:
        if (const auto v = wholeTextNumber(stored))
            *std::get<float *>(f.ref) = static_cast<float>(*v);
        break;
    case ListEntry: {
        const auto &l = std::get<ListRef>(f.ref);
        l.hang->Set(l.list, l.index, stored);
        break;
    }
    }
}

} // namespace orv::app::SetupCatalogue
