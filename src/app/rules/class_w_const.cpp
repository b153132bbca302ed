#include "app/rules/class_w_const.h"

#include "app/base/orvpaths.h"
#include "app/settings/setup_rec.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <iterator>

using namespace orv::app;

namespace {

// The item at `index` of a list whose index is the array position; the
// bound at -1; "" outside the list and where the entry is null.
template <std::size_t N>
QString item(const char *const (&items)[N], short index, const char *bound)
{
    if (index == -1)
        return QString::fromLatin1(bound);
    if (index < 0 || static_cast<std::size_t>(index) >= N || items[index] == nullptr)
        return {};
    return QString::fromUtf8(items[index]);
}

const char *const kKwa[] = {
    "00.모든과.", "01.내과", "02.신경과", "03.정신과", "04.일반외과", "05.정형외과", "06.신경외과", "07.흉부외과",
    "08.성형외과", "09.마취통증의학과", "10.산부인과", "11.소아과", "12.안과", "13.이비인후과", "14.피부과",
    "15.비뇨기과", "16.진단방사선과", "17.치료방사선과", "18.해부병리과", "19.임상병리과", "20.결핵과",
    "21.재활의학과", "22.핵의학과", "23.가정의학과", "24.응급의학과", "25.산업의학과", "26.예방의학과",
    "50.구강외과", "51.치과보철과", "52.치과교정과", "53.소아치과", "54.치주과", "55.치과보존과", "56.구강내과",
    "57.구강악안면방사선과", "58.구강병리과", "59.예방치과",
};

const char *const kPersonBoHumBun[] = {
    "00.일반외래", "01.보험외래", "02.보호1외래", "03.보호2외래", "04.보호2종장애", "05.보호2종장애2차",
    "06.일반입원", "07.보험입원", "08.보호1입원", "09.보호2입원", "10.보호2종장애입원", "11.보호2종장애입원2차",
    "12.자보통원", "13.자보입원", "14.산재통원", "15.산재입원", "16.공상외래", "17.공상입원", "18.협진외래",
    "19.협진입원", "20.일반입원처방전", "21.보험입원처방전", "22.보호1입원처방전", "23.보호2입원처방전",
    "24.보호2종장애입원처방전", "25.보호2종장애입원2차처방전", "26.자보입원처방전", "27.산재입원처방전",
    "28.공상입원처방전", "29.협진입원처방전",
};

// Reception classes 1..20 come from the settings; 0 and 21..25 are fixed.
const char *const kPersonJubSuBun[] = {
    "00.구분없음", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, "21.공무원채용검사", "22.일반[채용시]건강검진", "23.성인병검진", "24.암검사",
    "25.종합검진",
};

const char *const kPersonJinRouBun[] = {
    "0.구분없음", "1.Block", "2.불임수술", "3.행려", "4.성병", "5.투석/희귀질환", "6.카톨릭공제", "7.성인병검진",
    "8.DRG", "9.자연분만/조산아",
};

const char *const kPersonNeWonBun[] = {
    "00.구분없음", "01.분업예외지역", "11.응급환자", "13.정신질환자", "15.전염병환자", "17.국가유공자",
    "19.고도장애인", "21.파킨스,나병", "23.장기이식,AIDS", "25.사회복지시설입소자", "27.가정간호", "29.협진환자",
};

const char *const kPersonDegiBun[] = {
    "0.일반대기", "1.접수대기", "2.보류", "3.예약", "4.검사지시", "5.검사완료", "6.검사확인",
};

const char *const kPersonSuNApBun[] = {
    "0.일반수납", "1.수납대기", "2.보류", "3.예약", "4.검사지시", "5.검사완료", "6.검사확인", "7.수납확인",
};

const char *const kChoJeJinBun[] = {
    "00.구분없음", "01.초진", "02.초진심야", "03.초진공휴", "04.재진", "05.재진심야", "06.재진공휴",
    "07.초진+재진", "08.초진+재심", "09.재진+재진", "10.재진+재심", "11.초심+재심", "12.재심+재심",
    "13.초공+재공", "14.재공+재공", "15.입초+심야", "16.입재+심야", "17.진찰없이물리치료",
    "18.타인에게처방전발행", "19.초심+재진", "20.초진+초진",
};

const char *const kPersonFamilyBun[] = {"0.본인", "1.배우자", "2.자녀", "3.부모", "4.기타"};

const char *const kPersonJoHapBun[] = {"0.미분류", "1.국민건강보험관리공단", "2.의료보호"};

const char *const kMediBoHumBun[] = {
    "00.구분없음", "01.일반적용", "02.응급의료관리료", "03.회송료", "04.진찰료기타", "05.일반입원료",
    "06.내,소,정신과 입원료", "07.집중치료실료", "08.격리병실 입원료", "09.분만관련 관리료", "10.무균치료",
    "11.입원료기타", "12.내복약", "13.외용약", "14.무행위 내복약", "15.무행위 외용약", "16.피하근육내 주사",
    "17.정맥내 주사", "18.수액제 100ml 이하", "19.수액제 101~500ml", "20.수액제 501ml 이상", "21.기타 주사",
    "22.주사 특정재료", "23.마취", "24.이학요법,물리치료", "25.정신요법", "26.처치", "27.수술", "28.수혈",
    "29.캐스트", "30.기능검사", "31.기타검사", "32.방사선촬명,판독 동시", "33.방사선 촬영", "34.방사선 판독",
    "35.방사선 재료", "36.방사선 치료", "37.방사선 특수 촬영", "38.CT", "39.MRI", "40.급여식대", "41.안치료",
    "42.보조기 장착료", "43.마취전문의번호", "44.마취전문의주민번호", "45.마취전문의 성명", "46.지정진료료",
    "47.보열,교정료", "48.확인수수료", "49.이송료", "50.특정기호", "51.퇴원후조제료", "52.자보,산재 기타",
    "53.명세서 메모", "54.캐스트재료(석고)", "55.캐스트재료(합성수지)", "56.주의사항", "57.EDI심사차수",
    "58.EDI묶음번호", "59.EDI접수번호", "60.EDI명세서일련번호", "61.EDI사유코드", "62.용법추가사항",
    "63.조제시주의사항", "64.산재초음파검사", "65.산재보행훈련료", "66.의사싸인또는구분자", "67.퇴원일 복약없음",
    "68.퇴원후 조제일수", "69.초진료", "70.재진료", "71.의약품관리료", "72.요양일수", "73.처방일수", "74.대불금",
    "75.본인부담상한액초과금",
};

const char *const kMediILBanBun[] = {
    "00.구분없음", "01.진찰료", "02.입원료", "03.내복약", "04.외용약", "05.주사제", "06.마취", "07.재활,물리",
    "08.신경요법", "09.처치", "10.수술", "11.수혈", "12.캐스트", "13.기능검사", "14.기타검사", "15.방사선",
    "16.CT", "17.MRI", "18.식대", "19.안치료", "20.보조기장착료", "21.병실차액", "22.지정진료료",
    "23.보철,교정료", "24.전화료", "25.제증명료", "26.확인수수료", "27.초음파", "28.재료대", "29.기타",
};

const char *const kMediCongGuBun[] = {
    "0.구분없음.", "1.수가", "2.준용", "3.국산보험등제약", "4.수입.원료.조(제)제약", "5.", "6.", "7.협약재료대",
    "8.일반재료대",
};

const char *const kMediHakJangBun[] = {
    "00.구분없음", "01.행위료산정않함.", "02.수탁검사(30%,10%)", "03.수탁검사(23%,7%)", "04.수탁검사(15%,5%)",
    "05.수탁검사(10%,3%)", "06.수탁검사기타", "07.수탁검사 재료대", "08.Splint Cast,석고 Splint Roll",
    "09.합성수지 Splint", "10.Cast 절할 사용료", "11.Cast 수리료", "12.Cast 제거료", "13.불임수술",
    "14.야간공휴가산않함.", "15.투약일수포함않함.", "16.행위료만 산정", "17.원외처방주사제",
    "18.야간공휴가산않함(초진제외)", "19.기타주사가산않함",
};

const char *const kMediWonNeWeBun[] = {
    "00.원외 또는 구분없음", "01.전염병예방진단", "02.결핵치료", "03.자체조제", "04.임상시험", "05.마약",
    "06.방사선의약품", "07.장치이용시", "08.희귀의약품", "09.냉장주사제", "10.항암주사", "11.검사수술약제",
    "12.예외와동시투약", "13.입원시만 원내(원외처방시)",
};

const char *const kMediMaYakBun[] = {"0.구분없음", "1.마약", "2.습관성의약품"};

const char *const kDisManSung[] = {
    nullptr,
    "1.만성질환(주상병일 경우 재진처리)",
    "2.만성질환(부상병일 때도 재진처리)",
    "3.90일이상 초진병명(주상병만 처리)",
    "4.90일이상 초진병명(부상병도 처리)",
    "5.재진처리 병명    (주상병만 처리)",
    "6.재진처리 병명    (부상병도 처리)",
};

struct Coded {
    short code;
    const char *text;
};

const Coded kAskMasterBun[] = {
    {0, "00.All"},          {11, "11.보험입원공상"}, {12, "12.보험입원"},     {21, "21.보험외래공상"},
    {22, "22.보험외래투석"}, {23, "23.보험외래"},     {31, "31.보호1입원"},    {32, "32.보호2입원"},
    {41, "41.보호1외래투석"}, {42, "42.보호1외래"},   {43, "43.보호2외래투석"}, {44, "44.보호2외래"},
    {51, "51.자보입원"},     {52, "52.자보통원"},     {61, "61.산재입원"},     {62, "62.산재통원"},
};

constexpr short kJubsuFromSettingsFirst = 1;
constexpr short kJubsuFromSettingsLast = 20;
constexpr short kRoomsLast = 19;

struct ClassColour {
    WinColor colour;
    const char *legend;
};

// Legend order: the first class of a shared colour wins.
const ClassColour kLegends[] = {
    {Class_W_Const::Color_X_We_ilBan, "00.일반외래"},      {Class_W_Const::Color_X_We_BoHum1, "01.보험외래(정율)"},
    {Class_W_Const::Color_X_We_BoHum3, "01.보험외래(정액)"}, {Class_W_Const::Color_X_We_BoHo1, "02.보호1외래"},
    {Class_W_Const::Color_X_We_BoHo2, "03.보호2외래"},     {Class_W_Const::Color_X_Ip_ilBan, "06.일반입원"},
    {Class_W_Const::Color_X_Ip_BoHum, "07.보험입원"},      {Class_W_Const::Color_X_Ip_BoHo1, "08.보호1입원"},
    {Class_W_Const::Color_X_Ip_BoHo2, "09.보호2입원"},     {Class_W_Const::Color_X_We_Ja, "12.자보통원"},
    {Class_W_Const::Color_X_Ip_Ja, "13.자보입원"},         {Class_W_Const::Color_X_We_San, "14.산재통원"},
    {Class_W_Const::Color_X_Ip_San, "15.산재입원"},        {Class_W_Const::Color_X_We_Kong, "16.공상외래"},
    {Class_W_Const::Color_X_Ip_Kong, "17.공상입원"},       {Class_W_Const::Color_X_Ip_HupJin, "19.협진입원"},
};

// Colours of the insurance classes 0..29 (class 1 at the rate-paying colour).
const WinColor kClassColours[] = {
    Class_W_Const::Color_X_We_ilBan,  Class_W_Const::Color_X_We_BoHum1, Class_W_Const::Color_X_We_BoHo1,
    Class_W_Const::Color_X_We_BoHo2,  Class_W_Const::Color_X_We_BoHo2,  Class_W_Const::Color_X_We_BoHo2,
    Class_W_Const::Color_X_Ip_ilBan,  Class_W_Const::Color_X_Ip_BoHum,  Class_W_Const::Color_X_Ip_BoHo1,
    Class_W_Const::Color_X_Ip_BoHo2,  Class_W_Const::Color_X_Ip_BoHo2,  Class_W_Const::Color_X_Ip_BoHo2,
    Class_W_Const::Color_X_We_Ja,     Class_W_Const::Color_X_Ip_Ja,     Class_W_Const::Color_X_We_San,
    Class_W_Const::Color_X_Ip_San,    Class_W_Const::Color_X_We_Kong,   Class_W_Const::Color_X_Ip_Kong,
    Class_W_Const::Color_X_We_HupJin, Class_W_Const::Color_X_Ip_HupJin, Class_W_Const::Color_X_Ip_ilBan,
    Class_W_Const::Color_X_Ip_BoHum,  Class_W_Const::Color_X_Ip_BoHo1,  Class_W_Const::Color_X_Ip_BoHo2,
    Class_W_Const::Color_X_Ip_BoHo2,  Class_W_Const::Color_X_Ip_BoHo2,  Class_W_Const::Color_X_Ip_Ja,
    Class_W_Const::Color_X_Ip_San,    Class_W_Const::Color_X_Ip_Kong,   Class_W_Const::Color_X_Ip_HupJin,
};

constexpr short kBoHumClass = 1;
constexpr short kRatePayingYulYek = 10;

} // namespace

Class_W_Const::Class_W_Const() : Login_File_T(OrvPaths::programPath(QStringLiteral("Login.ini"))) {}

Class_W_Const &W_Const()
{
    static Class_W_Const instance;
    return instance;
}

WinColor Class_W_Const::BohumBun_To_Color(short BunBoHum_I, short YulYek_I)
{
    if (BunBoHum_I == kBoHumClass && YulYek_I != kRatePayingYulYek)
        return Color_X_We_BoHum3;
    if (BunBoHum_I < 0 || BunBoHum_I >= static_cast<short>(std::size(kClassColours)))
        return Color_White;
    return kClassColours[BunBoHum_I];
}

QString Class_W_Const::Color_To_BohumBun_T(WinColor Color_V)
{
    const auto it = std::find_if(std::begin(kLegends), std::end(kLegends),
                                 [Color_V](const ClassColour &c) { return c.colour == Color_V; });
    return it == std::end(kLegends) ? QString() : QString::fromUtf8(it->legend);
}

QString Class_W_Const::Item_AskMasterBun_T(short Index)
{
    if (Index == -1)
        return QStringLiteral("62");
    const auto it = std::find_if(std::begin(kAskMasterBun), std::end(kAskMasterBun),
                                 [Index](const Coded &c) { return c.code == Index; });
    return it == std::end(kAskMasterBun) ? QString() : QString::fromUtf8(it->text);
}

QString Class_W_Const::Item_ChoJeJinBun_T(short Index) { return item(kChoJeJinBun, Index, "20"); }
QString Class_W_Const::Item_DisManSung_T(short Index) { return item(kDisManSung, Index, "6"); }
QString Class_W_Const::Item_PersonDegiBun_T(short Index) { return item(kPersonDegiBun, Index, "7"); }
QString Class_W_Const::Item_Kwa_T(short Index) { return item(kKwa, Index, "36"); }
QString Class_W_Const::Item_MediBoHumBun_T(short Index) { return item(kMediBoHumBun, Index, "75"); }
QString Class_W_Const::Item_MediCongGuBun_T(short Index) { return item(kMediCongGuBun, Index, "8"); }
QString Class_W_Const::Item_MediHakJangBun_T(short Index) { return item(kMediHakJangBun, Index, "19"); }
QString Class_W_Const::Item_MediILBanBun_T(short Index) { return item(kMediILBanBun, Index, "29"); }
QString Class_W_Const::Item_MediMaYakBun_T(short Index) { return item(kMediMaYakBun, Index, "2"); }
QString Class_W_Const::Item_MediWonNeWeBun_T(short Index) { return item(kMediWonNeWeBun, Index, "13"); }
QString Class_W_Const::Item_PersonBoHumBun_T(short Index) { return item(kPersonBoHumBun, Index, "29"); }
QString Class_W_Const::Item_PersonFamilyBun_T(short Index) { return item(kPersonFamilyBun, Index, "4"); }
QString Class_W_Const::Item_PersonJinRouBun_T(short Index) { return item(kPersonJinRouBun, Index, "9"); }
QString Class_W_Const::Item_PersonJoHapBun_T(short Index) { return item(kPersonJoHapBun, Index, "2"); }
QString Class_W_Const::Item_PersonNeWonBun_T(short Index) { return item(kPersonNeWonBun, Index, "29"); }
QString Class_W_Const::Item_PersonSuNApBun_T(short Index) { return item(kPersonSuNApBun, Index, "7"); }

QString Class_W_Const::Item_PersonJinRouSilBun_T(short Index, short Kwaindex)
{
    return Item_PersonJinRouSilBun_T(Index, Kwaindex, Setup_Rec());
}

QString Class_W_Const::Item_PersonJinRouSilBun_T(short Index, short Kwaindex, const SetupRecord &rec)
{
    if (Index == -1)
        return QString::number(kRoomsLast);
    if (Index == 0)
        return QStringLiteral("0.구분없음");
    if (Index < 1 || Index > kRoomsLast)
        return {};
    const QString code = QString::number(Index);
    const QString name = rec.Kwa(Kwaindex == 0 ? 1 : Kwaindex).Hang.DrName(Index);
    if (name.isEmpty())
        return code + QStringLiteral(".제") + code + QStringLiteral("진료실");
    return code + QStringLiteral(".") + name + QStringLiteral(" 선생님");
}

QString Class_W_Const::Item_PersonJubSuBun_T(short Index) { return Item_PersonJubSuBun_T(Index, Setup_Rec()); }

QString Class_W_Const::Item_PersonJubSuBun_T(short Index, const SetupRecord &rec)
{
    if (Index < kJubsuFromSettingsFirst || Index > kJubsuFromSettingsLast)
        return item(kPersonJubSuBun, Index, "25");
    const QString name = rec.Kwa(rec.User.UserKwaTabIndex).Hang.Jubsu(Index);
    return QStringLiteral("%1.").arg(Index, 2, 10, QLatin1Char('0')) + name;
}

short Class_W_Const::Item_PersonNeWonBun_I(short Index)
{
    return static_cast<short>(Item_PersonNeWonBun_T(Index).left(2).toInt());
}

namespace orv::app {

namespace {

// The palette role of a system colour index, as the system numbers them.
struct SystemColor {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};
constexpr SystemColor kSystemColors[] = {
    {4, QPalette::Active, QPalette::Window},           {5, QPalette::Active, QPalette::Base},
    {7, QPalette::Active, QPalette::WindowText},       {8, QPalette::Active, QPalette::Text},
    {12, QPalette::Active, QPalette::Mid},             {13, QPalette::Active, QPalette::Highlight},
    {14, QPalette::Active, QPalette::HighlightedText}, {15, QPalette::Active, QPalette::Button},
    {16, QPalette::Active, QPalette::Dark},            {17, QPalette::Disabled, QPalette::Text},
    {18, QPalette::Active, QPalette::ButtonText},      {20, QPalette::Active, QPalette::Light},
    {21, QPalette::Active, QPalette::Shadow},          {22, QPalette::Active, QPalette::Midlight},
    {23, QPalette::Active, QPalette::ToolTipText},     {24, QPalette::Active, QPalette::ToolTipBase},
};

QColor systemColor(int index)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QColor(Qt::black);
    for (const SystemColor &s : kSystemColors)
        if (s.index == index)
            return QGuiApplication::palette().color(s.group, s.role);
    return QColor(Qt::black);
}

} // namespace

QColor WinColor_To_QColor(WinColor c)
{
    if (c < 0)
        return systemColor(c & 0xFF);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

WinColor QColor_To_WinColor(const QColor &c, WinColor unset)
{
    if (!c.isValid())
        return unset;
    const QColor rgb = c.toRgb();
    return WinColor(rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16));
}

} // namespace orv::app
