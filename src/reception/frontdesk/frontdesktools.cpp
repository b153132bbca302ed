/*
 * Describes the front desk's tools by their captions and prepares what a tool is given. The
 * caption is the key: toolAction looks up its permission and window, and toolRight checks that
 * permission against the user. handOver fills the shared Public_Dim record with the current
 * patient, and the remaining functions build message texts, the window title and the companion's
 * file.
 */
#include "reception/frontdesk/frontdesktools.h"

#include "app/base/orvpaths.h"
#include "app/base/savefile.h"
#include "app/base/publicstate.h"
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"
#include "app/session/listbar.h"
#include "app/text/cp949.h"

#include <QHash>

using namespace orv::app;

namespace orv::reception {

// The ">" belongs to the menu text only: ">약품수가" is listed here while toolAction knows "약품수가", so
// the mark has to be off before a lookup. Captions shared with toolAction must otherwise match it
// letter for letter, or the tool loses its permission check and its window.
QList<ToolMenu> toolMenus()
{
    auto s = [](std::initializer_list<const char *> l) {
        QStringList out;
        for (const char *t : l)
            out << QString::fromUtf8(t);
        return out;
    };
    return {
        {QStringLiteral("접수관리(&F)"),
         s({"환자색인", "신상등록", "-", "수납집계", "환불계산", "영수증발급", "예약관리", "환자챠트", "입원관리",
            "백신접종", "성장그라프", "기본화면", "-", "신상삭제", "-", "진료기록부 설정", "-", "종료(Esc)",
            "저장(Ins)"})},
        {QStringLiteral("보조업무(&Z)"),
         s({"기초검사", "좌우검사", "산과기록", "분만기록", "진료카드접수", "환자사진", "예진등록"})},
        {QStringLiteral("지원부서(&X)"),
         s({"병리검사실", "엑스레이실", "물리치료실", "청력검사실", "PACS실", "종합검진실", "성인병검진실"})},
        {QStringLiteral("지원업무(&C)"),
         s({"자료관리", ">약품수가", ">우편번호", ">병명자료", ">조합자료", ">공휴일", "청구작성", "통계관리",
            "화상자료", "진단서발급", "무선통신"})},
    };
}

QStringList toolButtons()
{
    QStringList out;
    for (const char *t : {"환자색인", "신상등록", "수납집계", "환불계산", "영수증발급", "백신접종", "입원관리",
                          "성장그라프", "예약관리", "예진등록", "기초검사", "좌우검사", "분만기록", "산과기록",
                          "진료카드접수", "환자사진", "환자챠트", "물리치료실", "진단서발급", "무선통신"})
        out << QString::fromUtf8(t);
    return out;
}

ToolAction toolAction(const QString &caption)
{
    using P = Class_W_Pass;
    // Built once, on the first call. Each entry holds a pointer to a Class_W_Pass member and not
    // its value, so toolRight reads the level of whichever permissions it is handed. "신상삭제" alone
    // asks for level 2. Several captions share a window, such as "수납집계" and "영수증발급", so the window
    // name does not tell which tool was picked.
    static const QHash<QString, ToolAction> kActions = {
        {QStringLiteral("수납집계"), {&P::Pass_Sunap_I, false, QStringLiteral("frm_W_SuNapList")}},
        {QStringLiteral("환불계산"), {&P::Pass_Sunap_I, false, QStringLiteral("Frm_M_MH")}},
        {QStringLiteral("영수증발급"), {&P::Pass_Sunap_I, false, QStringLiteral("frm_W_SuNapList")}},
        {QStringLiteral("백신접종"), {nullptr, false, QStringLiteral("frm_W_Vaccine")}},
        {QStringLiteral("입원관리"), {&P::Pass_Ipwon_I, false, QStringLiteral("frm_W_Ip_Inf")}},
        {QStringLiteral("성장그라프"), {nullptr, false, QStringLiteral("frm_W_DefLab")}},
        {QStringLiteral("예약관리"), {&P::Pass_Reserve_I, false, QStringLiteral("frm_W_Reserve_II")}},
        {QStringLiteral("예진등록"), {nullptr, false, QStringLiteral("frm_W_Yejin")}},
        {QStringLiteral("신상삭제"), {&P::Pass_Jubsu_I, true, {}}},
        {QStringLiteral("기초검사"), {nullptr, false, QStringLiteral("frm_W_DefLab")}},
        {QStringLiteral("좌우검사"), {nullptr, false, QStringLiteral("frm_W_EyeLab")}},
        {QStringLiteral("산과기록"), {nullptr, false, QStringLiteral("frm_W_OBLab")}},
        {QStringLiteral("분만기록"), {nullptr, false, QStringLiteral("frm_W_OBLab")}},
        {QStringLiteral("환자챠트"), {nullptr, false, QStringLiteral("frm_W_Chart_List")}},
        {QStringLiteral("병리검사실"), {&P::Pass_Lab_I, false, QStringLiteral("frm_W_Lab")}},
        {QStringLiteral("엑스레이실"), {&P::Pass_Xray_I, false, QStringLiteral("frm_W_Xray")}},
        {QStringLiteral("물리치료실"), {&P::Pass_Physic_I, false, QStringLiteral("frm_W_Physic")}},
        {QStringLiteral("종합검진실"), {&P::Pass_Lab_I, false, QStringLiteral("frm_W_TotLab")}},
        {QStringLiteral("약품수가"), {&P::Pass_Medi_I, false, QStringLiteral("frm_W_Data_Medi")}},
        {QStringLiteral("우편번호"), {&P::Pass_Post_I, false, QStringLiteral("frm_W_Data_Post")}},
        {QStringLiteral("병명자료"), {&P::Pass_Dis_I, false, QStringLiteral("frm_W_Data_Dis")}},
        {QStringLiteral("조합자료"), {&P::Pass_Johap_I, false, QStringLiteral("frm_W_Data_JoHap")}},
        {QStringLiteral("공휴일"), {&P::Pass_Holiday_I, false, QStringLiteral("frm_W_Data_Holiday")}},
        {QStringLiteral("진료기록부 설정"), {nullptr, false, QStringLiteral("frm_W_Chart_Print")}},
        {QStringLiteral("진단서발급"), {&P::Pass_Diag_I, false, {}}},
    };
    // An unlisted caption such as "환자사진" gets a default ToolAction, whose null `right` makes
    // toolRight allow it.
    return kActions.value(caption);
}

// A tool without a permission passes before the login is looked at. The others need a logged-in
// user and a level: with Pass_Jubsu_I at 1 "신상삭제" is refused, at 2 it is allowed, and at 3 it is
// refused again, since the test is for equality. "수납집계" accepts any non-zero Pass_Sunap_I.
Verdict toolRight(const QString &caption, const Class_W_Rec_User &user, const Class_W_Pass &pass)
{
    const ToolAction a = toolAction(caption);
    if (!a.right)
        return Verdict::done();
    const short level = pass.*(a.right);
    if (user.UserLogin_B && (a.level2 ? level == 2 : level != 0))
        return Verdict::done();
    return Verdict::refused(ListBar::refusalText(user), ListBar::refusalTitle(), Msg::Information);
}

// Clearing comes first so that nothing of the previous patient stays behind when a branch fills
// only some fields. On tab 1 a list row supplies no age or sex, so those stay cleared; with no
// active row the record stays cleared altogether, the date included.
void handOver(const HandOverSource &s)
{
    Class_W_SubFunction::Public_Dim_Clear();
    PublicDimRecord &d = Public_Dim();
    if (s.personTab != 1) {
        d.ChartNo_T = s.chartNo.trimmed();
        d.Nm_T = s.name.trimmed();
        d.JuMin_T = s.juMin.trimmed();
        d.Ymd_T = s.today;
        d.Age_T = s.age;
        d.Sex_T = s.sex;
    } else if (s.hasListRow) {
        d.ChartNo_T = s.listChartNo.trimmed();
        d.Nm_T = s.listName.trimmed();
        d.JuMin_T = s.listJuMin.trimmed();
        d.Ymd_T = s.today;
    }
}

QString patientCountText(int persons, int newToday)
{
    return QStringLiteral("총등록환자수 : %1명\r\n\r\n당일  신환수 : %2명").arg(persons).arg(newToday);
}

QString patientCountTitle() { return QStringLiteral("등록 환자 정보"); }

QString closeQuestion() { return QStringLiteral("신상등록을 종료합니다."); }
QString closeTitle() { return QStringLiteral("작업종료"); }

// The bracket opened before the user id is closed by the last piece. The id and name are joined
// with + and not through arg(), so a "%1" inside them would stay as typed.
QString frontDeskCaption(const QString &userId, const QString &userName)
{
    return QStringLiteral("Orv SQL 2002 신상 접수 등록      [사용자 ID : ") + userId
           + QStringLiteral("      사용자 성명 : ") + userName + QStringLiteral("]");
}

// For a blank number it returns before saving, so an earlier diag_call.ini keeps its old number.
// Callers need the result to know whether the file holds this patient.
bool writeDiagCall(const QString &chartNo)
{
    const QString t = chartNo.trimmed();
    if (t.isEmpty())
        return false;
    return SaveFile::save(OrvPaths::programPath(QStringLiteral("diag_call.ini")), Cp949::encodeLine(t) + "\r\n");
}

QStringList diagCompanion() { return {QStringLiteral("orvsql_diag"), QStringLiteral("orvsql_diag.exe")}; }

} // namespace orv::reception
