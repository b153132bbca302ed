/*
 * Builds the fixed tables behind the chart windows' menus, tool bar and ribbon, and answers
 * lookups and rights checks on them. allEntries writes the menu out for a window variant,
 * buildEntries drops what that window lacks, and menuEntries and findEntry serve cached results.
 * findEntry gives the entry of a control and checkRight tests it against the user's levels; the
 * action, hand-over and desk in the entry are plain data, and nothing is opened here. Tool buttons
 * refer back to the same controls, while ribbon elements go by number and have their own rights
 * check. The last functions name the companion programs and write the file that hands them a chart
 * number.
 */
#include "chartwin/menus/chartmenus.h"

#include "app/base/orvpaths.h"
#include "app/session/listbar.h"
#include "app/text/cp949.h"
#include "chartwin/shell/chartfiles.h"

#include <QFile>
#include <QMetaEnum>

using namespace orv::app;
using orv::chart::ChartVariant;

namespace orv::chartwin::ChartMenus {

// Takes the enumerator's own spelling from the meta-object data that Q_ENUM_NS(Control) generates,
// so renaming an enumerator also renames the control. valueToKey gives null for a value that is no
// enumerator, and the result is then an empty string.
QString controlName(Control c) { return QString::fromLatin1(QMetaEnum::fromType<Control>().valueToKey(int(c))); }

namespace {

using P = Class_W_Pass;
using H = HandOver;
using A = Action;
using C = Control;

// Decodes as UTF-8 because the captions hold Korean text, which a Latin-1 conversion would garble.
QString s(const char *t) { return QString::fromUtf8(t); }

// The name is derived from the control here, so `id` and `control` of an entry cannot disagree.
// The initialiser is positional and must follow the field order of MenuEntry. Left at their
// defaults, the last three arguments mean no desk and an entry that both windows have.
MenuEntry entry(Control control, const char *group, const char *caption, short P::*right, short level, H h, A a,
                const char *desk = "", bool doctor = true, bool admin = true)
{
    return {control, controlName(control), s(group), s(caption), right, level, h, a, s(desk), doctor, admin};
}

// Holds the entries of both windows in menu order; the two flags at the end of an entry say which
// window keeps it, and buildEntries does the filtering. Where both windows have an entry that acts
// differently, `doctor` picks the version in place, so its position in the menu stays the same.
QList<MenuEntry> allEntries(ChartVariant v)
{
    const bool doctor = v == ChartVariant::Doctor;
    const char *g1 = "챠트관리", *g2 = "보조업무", *g3 = "지원부서", *g4 = "지원업무", *g41 = "자료 관리",
               *g42 = "환경 설정";
    // The administration chart's catalogue set-up entries are guarded by Pass_Select_I.
    short P::*setupRight = doctor ? nullptr : &P::Pass_Select_I;
    // Two entries differ by window: 백신 처방 is a command in the doctor's chart but a modal desk with
    // a hand-over in the administration chart, and P A C S starts the capture companion in the
    // first and does nothing in the second.
    return {
        entry(C::Menu_W_Insert_L, g1, "챠트 저장 (Ins)", nullptr, 1, H::None, A::Command),
        entry(C::Menu_W_Find_L, g1, "환자 색인", nullptr, 1, H::None, A::Command),
        entry(C::Menu_W_Person, g1, "신상 등록", nullptr, 1, H::None, A::Nothing),
        entry(C::Menu_W_SuNap_L, g1, "수납 집계", nullptr, 1, H::None, A::Command),
        doctor ? entry(C::Menu_W_Vaccine_L, g1, "백신 처방", nullptr, 1, H::None, A::Command)
               : entry(C::Menu_W_Vaccine_L, g1, "백신 처방", nullptr, 1, H::Desk, A::Modal, "frm_W_Vaccine"),
        entry(C::Menu_W_Reserve_L, g1, "예약 관리", nullptr, 1, H::Standard, A::Modal, "frm_W_Reserve_II"),
        entry(C::Menu_W_DefForm_L, g1, "기본 화면 (F10)", nullptr, 1, H::None, A::MainWindow),
        entry(C::Menu_W_YeJin_L, g1, "예진 등록", nullptr, 1, H::Standard, A::Modal, "frm_W_Yejin"),
        entry(C::Menu_W_IpInf_L, g1, "입원 관리", nullptr, 1, H::None, A::Command, "", true, false),
        entry(C::Menu_AskMemo, g1, "청구 메모", nullptr, 1, H::StandardIfOpen, A::Modal, "Frm_AskMemo"),
        entry(C::Menu_Ingredient, g1, "성분 처방", nullptr, 1, H::None, A::Command, "", true, false),
        entry(C::Menu_W_DegiDel_L, g1, "대기자 삭제", nullptr, 1, H::None, A::Command, "", true, false),
        entry(C::Menu_W_DegiSilSel_S, g1, "대기자 진료실 전환", nullptr, 1, H::None, A::Command, "", true, false),
        entry(C::Menu_W_RtInsert, g1, "약속처방 저장", nullptr, 1, H::None, A::Command),
        entry(C::Menu_M_Del, g1, "챠트삭제", &P::Pass_Chart_I, 2, H::None, A::DeleteChart),
        entry(C::Menu_W_InsertOnly_L, g1, "챠트 저장만", nullptr, 1, H::None, A::Command, "", true, false),
        entry(C::Menu_W_PrtOnly_L, g1, "챠트저장후 출력만", nullptr, 1, H::None, A::Command, "", true, false),
        entry(C::Menu_W_Exit_L, g1, "종    료 (Esc)", nullptr, 1, H::None, A::Exit),
        entry(C::Menu_W_DefLab_L, g2, "기초 검사", nullptr, 1, H::StandardIfOpen, A::Modal, "frm_W_DefLab"),
        entry(C::Menu_W_EyeLab_L, g2, "좌우 검사", nullptr, 1, H::StandardIfOpen, A::Modal, "frm_W_EyeLab"),
        entry(C::Menu_W_ObLab_L, g2, "산과 기록", nullptr, 1, H::StandardIfOpen, A::Modal, "frm_W_OBLab"),
        entry(C::Menu_W_AddOrder_L, g2, "추가 Order", nullptr, 1, H::StandardIfOpen, A::Modal, "frm_W_AddOrder", true,
              false),
        entry(C::Menu_W_Lab_L, g3, "병리 검사", &P::Pass_Lab_I, 1, H::Desk, A::Modal, "frm_W_Lab"),
        entry(C::Menu_W_Xray_L, g3, "방  사  선", &P::Pass_Xray_I, 1, H::Desk, A::Modal, "frm_W_Xray"),
        entry(C::Menu_W_Physic_L, g3, "물리 치료", &P::Pass_Physic_I, 1, H::Desk, A::Modal, "frm_W_Physic"),
        entry(C::Menu_W_EntLab_L, g3, "청력 검사", nullptr, 1, H::None, A::Nothing),
        doctor ? entry(C::Menu_W_PACS_L, g3, "P A C S", nullptr, 1, H::File, A::Capture)
               : entry(C::Menu_W_PACS_L, g3, "P A C S", nullptr, 1, H::None, A::Nothing),
        entry(C::Menu_W_TotLab_L, g3, "종합 검진", &P::Pass_Lab_I, 1, H::None, A::Modeless, "frm_W_TotLab"),
        entry(C::Menu_W_SungInLab_L, g3, "성인병 검진", nullptr, 1, H::None, A::Nothing),
        entry(C::Menu_M_Post, g41, "우편번호", &P::Pass_Post_I, 1, H::None, A::Modeless, "frm_W_Data_Post"),
        entry(C::Menu_M_Johap, g41, "조합자료", &P::Pass_Johap_I, 1, H::None, A::Modeless, "frm_W_Data_JoHap"),
        entry(C::Menu_M_Holiday, g41, "공휴일", &P::Pass_Holiday_I, 1, H::None, A::Modeless, "frm_W_Data_Holiday"),
        entry(C::Menu_M_Dis, g41, "병명자료", &P::Pass_Dis_I, 1, H::None, A::Modeless, "frm_W_Data_Dis"),
        entry(C::Menu_M_Medi, g41, "약품수가", &P::Pass_Medi_I, 1, H::None, A::Modeless, "frm_W_Data_Medi"),
        entry(C::Menu_W_Ask_L, g4, "청구 작업", &P::Pass_Ask_I, 1, H::None, A::Modeless, "frm_W_Ask"),
        entry(C::Menu_W_Table_L, g4, "통계 관리", &P::Pass_Table_I, 1, H::None, A::Statistics),
        entry(C::Menu_W_Picture_L, g4, "화상 자료", nullptr, 1, H::None, A::Modeless, "frm_W_PicView"),
        entry(C::Menu_W_Diag_L, g4, "진단서 발급", &P::Pass_Diag_I, 1, H::File, A::Certificates),
        entry(C::Menu_W_Setup_LL, g42, "환경 설정", &P::Pass_Setup_I, 1, H::None, A::Modal, "frm_W_Setup"),
        entry(C::Menu_W_Setup_Lab, g42, "병리 검사 설정", setupRight, 1, H::None, A::Command),
        entry(C::Menu_W_Setup_Xray, g42, "방  사  선 설정", setupRight, 1, H::None, A::Command),
        entry(C::Menu_W_Setup_Physic, g42, "물리 치료 설정", setupRight, 1, H::None, A::Command),
        entry(C::Menu_W_Setup_YB, g42, "용법 설정", &P::Pass_Chart_I, 1, H::None, A::Modal, "frm_W_YbSelect"),
        entry(C::Menu_W_DefLabInf, "", "최근검사결과", nullptr, 1, H::StandardIfOpen, A::Modal, "frm_W_DefLab"),
    };
}

// Keeps the order of allEntries. 입원 관리, for example, has its administration flag false, so that
// window's list goes straight from 예진 등록 to 청구 메모.
QList<MenuEntry> buildEntries(ChartVariant v)
{
    QList<MenuEntry> entries;
    for (const MenuEntry &e : allEntries(v))
        if (v == ChartVariant::Doctor ? e.doctor : e.administration)
            entries << e;
    return entries;
}

} // namespace

// Both lists are built on the first call, whichever window asks. The caller gets a QList by value,
// which shares its data until someone writes to it, so changing the result does not alter the
// cached list.
QList<MenuEntry> menuEntries(ChartVariant v)
{
    static const QList<MenuEntry> doctor = buildEntries(ChartVariant::Doctor);
    static const QList<MenuEntry> admin = buildEntries(ChartVariant::Administration);
    return v == ChartVariant::Doctor ? doctor : admin;
}

// Searches static lists of its own, because a pointer into the by-value result of menuEntries
// would dangle once that temporary is gone; the pointer returned here stays usable while the
// program runs. A control the window lacks, such as Menu_W_AddOrder_L in the administration chart,
// gives nullptr, so test the result before handing the entry to checkRight, which takes a
// reference.
const MenuEntry *findEntry(ChartVariant v, Control control)
{
    static const QList<MenuEntry> doctor = menuEntries(ChartVariant::Doctor);
    static const QList<MenuEntry> admin = menuEntries(ChartVariant::Administration);
    for (const MenuEntry &e : v == ChartVariant::Doctor ? doctor : admin)
        if (e.id == control)
            return &e;
    return nullptr;
}

// Shared by the menu and ribbon checks, so both refuse with the same text; the title comes from
// the window's traits.
Verdict refusal(ChartVariant v)
{
    return Verdict::refused(ListBar::refusalText(), orv::chart::traits(v).refusalTitle, Msg::Information);
}

// Reads the level through the entry's pointer to member, so one function serves all the right
// fields. An entry without a right must return first, since using a null member pointer is
// undefined behaviour.
Verdict checkRight(ChartVariant v, const MenuEntry &e, const Class_W_Pass &pass)
{
    if (!e.right)
        return Verdict::done();
    const short level = pass.*(e.right);
    // Level 2 must match exactly, while level 1 accepts whatever is not 0. With Pass_Chart_I at 1,
    // 용법 설정 is allowed and 챠트삭제 is refused.
    const bool allowed = e.level == 2 ? level == 2 : level != 0;
    return allowed ? Verdict::done() : refusal(v);
}

// Buttons hold a control, not an entry, so the action and right behind one have to be looked up.
// Clear, 자료 and 보류 name no control and get the field's default, Menu_W_Insert_L; look at `action`
// before reading `control`, or these three would pass for the save button.
const QList<ToolButton> &toolButtons()
{
    static const QList<ToolButton> buttons{
        {s("저장"), s("챠트저장 [Ins]"), ToolAction::Menu, C::Menu_W_Insert_L},
        {s("색인"), s("환자색인 [F1]"), ToolAction::Menu, C::Menu_W_Find_L},
        {s("Clear"), s("화면 지우기"), ToolAction::Clear},
        {s("수납"), s("수납 현황"), ToolAction::Menu, C::Menu_W_SuNap_L},
        {s("백신"), s("백신 접종"), ToolAction::Menu, C::Menu_W_Vaccine_L},
        {s("예약"), s("예약 관리"), ToolAction::Menu, C::Menu_W_Reserve_L},
        {s("예진"), s("예진 등록"), ToolAction::Menu, C::Menu_W_YeJin_L},
        {s("기초"), s("기초 검사"), ToolAction::Menu, C::Menu_W_DefLab_L},
        {s("좌우"), s("좌우 검사"), ToolAction::Menu, C::Menu_W_EyeLab_L},
        {s("산과"), s("산과 자료"), ToolAction::Menu, C::Menu_W_ObLab_L},
        {s("병리"), s("병리 검사"), ToolAction::Menu, C::Menu_W_Lab_L},
        {s("X선"), s("반사선"), ToolAction::Menu, C::Menu_W_Xray_L},
        {s("물리"), s("물리 치료"), ToolAction::Menu, C::Menu_W_Physic_L},
        {s("청력"), s("청력 검사"), ToolAction::Menu, C::Menu_W_EntLab_L},
        {s("종검"), s("종합 검진"), ToolAction::Menu, C::Menu_W_TotLab_L},
        {s("성검"), s("성인병 검진"), ToolAction::Menu, C::Menu_W_SungInLab_L},
        {s("자료"), s("자료 관리"), ToolAction::DataMenu},
        {s("청구"), s("청구 작성"), ToolAction::Menu, C::Menu_W_Ask_L},
        {s("통계"), s("통계 관리"), ToolAction::Menu, C::Menu_W_Table_L},
        {s("화상"), s("화상 자료"), ToolAction::Menu, C::Menu_W_PACS_L},
        {s("서식"), s("진단서 발급"), ToolAction::Menu, C::Menu_W_Diag_L},
        {s("보류"), s("보류 대기"), ToolAction::Hold},
        {s("저장만"), s("챠트저장만"), ToolAction::Menu, C::Menu_W_InsertOnly_L},
        {s("Order"), QString(), ToolAction::Menu, C::Menu_W_AddOrder_L},
        {s("메모"), QString(), ToolAction::Menu, C::Menu_AskMemo},
        {s("성분"), s("성분처방"), ToolAction::Menu, C::Menu_Ingredient},
    };
    return buttons;
}

namespace {

using R = RibbonAction;

// Element numbers identify the ribbon elements and are not list positions: 5 to 7, 16 and 17 have
// no command here, so findRibbon returns nullptr for them.
QList<RibbonCommand> doctorRibbon()
{
    QList<RibbonCommand> r{{0, s("입원관리"), R::IpInfManage},
                           {1, s("저  장"), R::Element},
                           {2, s("복  사"), R::Element},
                           {3, s("붙여넣기"), R::Element},
                           {4, s("삭  제"), R::Element}};
    for (int e = 8; e <= 15; ++e)
        r << RibbonCommand{e, QString(), R::Element};
    r << RibbonCommand{18, s("샘플저장"), R::MemoTemplate};
    for (int e = 19; e <= 34; ++e)
        r << RibbonCommand{e, QString(), R::Element};
    // Both elements carry the same caption, but 35 runs its command and 36 is listed with no
    // action.
    r << RibbonCommand{35, s("오더출력"), R::Element} << RibbonCommand{36, s("오더출력"), R::None};
    return r;
}

// The same number can mean other work than in the doctor's ribbon: 18 saves the memo template
// there and is 신상 저장 here, so an element has to be read together with its window. This list runs
// from 0 to 38 without a gap.
QList<RibbonCommand> adminRibbon()
{
    QList<RibbonCommand> r{{0, s("병실 설정"), R::RoomSetup},       {1, s("저  장"), R::Admission},
                           {2, s("복  사"), R::Admission},          {3, s("붙여넣기"), R::Admission},
                           {4, s("삭  제"), R::Admission},          {5, s("Pickup"), R::OrderSheetPickup},
                           {6, s("저  장"), R::OrderSheetSave},     {7, s("삭  제"), R::OrderSheetDelete}};
    for (int e = 8; e <= 15; ++e)
        r << RibbonCommand{e, QString(), R::Element};
    r << RibbonCommand{16, s("다시 계산"), R::IpCalc} << RibbonCommand{17, s("영수증출력"), R::IpReceipt}
      << RibbonCommand{18, s("신상 저장"), R::Element} << RibbonCommand{19, s("신상 색인"), R::PatientSearch}
      << RibbonCommand{20, s("신상 화면"), R::FrontDesk} << RibbonCommand{21, s("저 장 만"), R::SaveOnly}
      << RibbonCommand{22, s("저장 출력"), R::SaveAndPrint};
    for (int e = 23; e <= 38; ++e)
        r << RibbonCommand{e, QString(), R::Element};
    return r;
}

} // namespace

QList<RibbonCommand> ribbonCommands(ChartVariant v)
{
    static const QList<RibbonCommand> doctor = doctorRibbon();
    static const QList<RibbonCommand> admin = adminRibbon();
    return v == ChartVariant::Doctor ? doctor : admin;
}

// Keeps static tables of its own so that the returned pointer outlives the call. It compares
// element numbers instead of indexing, because the doctor's list has gaps: element 18 is its 14th
// command.
const RibbonCommand *findRibbon(ChartVariant v, int element)
{
    static const QList<RibbonCommand> doctor = doctorRibbon();
    static const QList<RibbonCommand> admin = adminRibbon();
    for (const RibbonCommand &c : v == ChartVariant::Doctor ? doctor : admin)
        if (c.element == element)
            return &c;
    return nullptr;
}

// The number 21 is the SaveOnly element in adminRibbon and has to be changed together with that
// table. Other elements come back as done, even numbers without a command, so this does not tell
// whether an element exists; findRibbon does.
Verdict checkRibbonRight(ChartVariant v, int element, const Class_W_Pass &pass)
{
    if (v == ChartVariant::Administration && element == 21 && pass.Pass_Chart_I != 2)
        return refusal(v);
    return Verdict::done();
}

// Each companion has a file of its own, so a hand-off to one does not overwrite the number meant
// for the other.
QString diagCallFile() { return OrvPaths::programPath(QStringLiteral("diag_call.ini")); }
QString captureCallFile() { return OrvPaths::programPath(QStringLiteral("capture_call.ini")); }

// False has two causes: the write failed, or the write succeeded and the permissions could not be
// set. In the second case the file already holds the new number.
bool writeHandOffFile(const QString &path, const QString &chartNo)
{
    // CR LF is added after the encoding, so the line is ended even when the chart number is empty.
    if (!ChartFiles::writeFile(path, Cp949::encodeLine(chartNo) + "\r\n"))
        return false;
    // Comes after the write because the file must exist before its permissions can be narrowed to
    // the owner.
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// The order is the order of preference: orvsql_report.exe counts only when orvsql_w_table.exe is
// not present.
QStringList statisticsPrograms() { return {QStringLiteral("orvsql_w_table.exe"), QStringLiteral("orvsql_report.exe")}; }
QStringList certificatePrograms() { return {QStringLiteral("orvsql_diag.exe")}; }
QStringList capturePrograms() { return {QStringLiteral("orvsql_capture.exe")}; }

} // namespace orv::chartwin::ChartMenus
