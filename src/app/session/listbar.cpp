#include "app/session/listbar.h"

#include "app/base/programsettings.h"
#include "app/session/class_w_rec_user.h"

namespace orv::app::ListBar {

namespace {
using P = Class_W_Pass;
QString partnerCaption()
{
    return ProgramSettings::value(QStringLiteral("web/partner_name")).toString();
}

QList<Entry> build()
{
    const QString g1 = QStringLiteral("진료과"), g2 = QStringLiteral("지원과"), g3 = QStringLiteral("원무과"),
                  g4 = QStringLiteral("전산실"), g5 = QStringLiteral("자료실"), g6 = QStringLiteral("기  타");
    auto s = [](const char *t) { return QString::fromUtf8(t); };
    return {
        {g1, s("접수/수납"), Action::OpenDesk, s("frm_W_Person_Main"), &P::Pass_Jubsu_I},
        {g1, s("전자챠트"), Action::OpenDesk, s("frm_W_Chart_Main"), &P::Pass_Chart_I},
        {g1, s("PACS"), Action::Companion, s("orvsql_capture.exe"), nullptr},
        {g1, s("증명서 발급"), Action::Companion, s("orvsql_diag.exe"), &P::Pass_Diag_I},
        {g1, s("환경설정"), Action::OpenDeskModal, s("frm_W_Setup"), &P::Pass_Setup_I},
        {g2, s("병리검사실"), Action::OpenDeskClear2, s("frm_W_Lab"), &P::Pass_Lab_I},
        {g2, s("방 사 선 실"), Action::OpenDeskClear2, s("frm_W_Xray"), &P::Pass_Xray_I},
        {g2, s("물리치료실"), Action::OpenDeskClear2, s("frm_W_Physic"), &P::Pass_Physic_I},
        {g2, s("종합검진"), Action::OpenDesk, s("frm_W_TotLab"), &P::Pass_Lab_I},
        {g2, s("주 사 실"), Action::OpenDesk, s("frm_W_Jusa"), nullptr},
        {g3, s("청구업무"), Action::OpenDesk, s("frm_W_Ask"), &P::Pass_Ask_I},
        {g3, s("통계업무"), Action::Companion, s("orvsql_w_table.exe|orvsql_report.exe"), &P::Pass_Table_I},
        {g3, s("입원관리"), Action::OpenDesk, s("frm_W_Ip_Inf"), &P::Pass_Ipwon_I},
        {g3, s("자동수가관리"), Action::OpenDeskModal, s("frm_W_Setup_Medi"), &P::Pass_Ask_I},
        {g3, s("화면심사"), Action::OpenDesk, s("frm_W_Chart_WonMoo"), &P::Pass_Chart_I},
        {g3, s("재고관리"), Action::OpenDesk, s("frm_W_Stock"), nullptr},
        {g4, s("사용자 등록"), Action::OpenDesk, s("frm_W_User"), &P::Pass_Setup_I},
        {g4, s("데이타베이스관리"), Action::Nothing, QString(), nullptr},
        {g4, s("DB백업"), Action::OpenDesk, s("Frm_J_Backup"), nullptr},
        {g5, s("약품, 수가 등록"), Action::OpenDesk, s("frm_W_Data_Medi"), &P::Pass_Medi_I},
        {g5, s("우편번호 등록"), Action::OpenDesk, s("frm_W_Data_Post"), &P::Pass_Post_I},
        {g5, s("병명자료 등록"), Action::OpenDesk, s("frm_W_Data_Dis"), &P::Pass_Dis_I},
        {g5, s("조합자료 등록"), Action::OpenDesk, s("frm_W_Data_JoHap"), &P::Pass_Johap_I},
        {g5, s("공휴일 등록"), Action::OpenDesk, s("frm_W_Data_Holiday"), &P::Pass_Holiday_I},
        {g5, s("병용금기약품"), Action::OpenDeskModal, s("frm_W_DurList"), nullptr},
        {g6, s("사이버 AS센터"), Action::WebPage, s("web/support_url"), nullptr},
        {g6, partnerCaption(), Action::WebPage, s("web/partner_url"), nullptr},
        {g6, s("화상자료"), Action::OpenDesk, s("frm_W_PicView"), nullptr},
        {g6, s("E x i t"), Action::Exit, QString(), nullptr},
    };
}
} // namespace

const QList<Entry> &entries()
{
    static const QList<Entry> list = build();
    return list;
}

QStringList groups()
{
    QStringList g;
    for (const Entry &e : entries())
        if (!g.contains(e.group))
            g << e.group;
    return g;
}

const Entry *find(const QString &caption)
{
    for (const Entry &e : entries())
        if (e.caption == caption)
            return &e;
    return nullptr;
}

Verdict decide(const QString &caption, const Class_W_Rec_User &user, const Class_W_Pass &pass)
{
    const Entry *e = find(caption);
    if (e && e->action == Action::Exit)
        return Verdict::Act;
    if (!e || !user.UserLogin_B)
        return Verdict::Ignore;
    if (e->flag && pass.*(e->flag) == 0)
        return Verdict::Refuse;
    return Verdict::Act;
}

QString refusalText(const Class_W_Rec_User &user)
{
    return QStringLiteral("로그인한 '") + user.UserId_T
           + QStringLiteral("' 사용자는 권한이 제한되어 있습니다. 사용자등록을 확인하세요");
}

QString refusalTitle() { return QStringLiteral("사용자 권한 제한"); }

QString webAddress(const QString &key)
{
    return ProgramSettings::value(key).toString();
}

} // namespace orv::app::ListBar
