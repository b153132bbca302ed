// The user pages of the settings window: the logged-in user's own options.
#include "app/ui/setup/setuppage.h"

#include "app/devices/printerchoices.h"

namespace orv::app::SetupPages {
namespace {

using U = Class_W_Setup_User;
using SetupConvert::Kind;

// These rows address rec.User through userRef(), which ignores the slot, so they reach the same
// value whichever department slot is passed.
template <auto M>
constexpr RefFn usr = &userRef<M>;

// The bytes must be UTF-8 when they get here, so the source file and the compiler's execution
// character set both have to be UTF-8. Each call converts anew, but calls occur only while a page
// table is being built, once per table.
QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// An age in years, as the drug master's age bands take it.
constexpr double kLargestAge = 999;

// Kind and item source are chosen separately: the two department rows use Kind::Department with
// the department items and fill different members, while the room row is a plain Kind::List with
// Items::Room. None of the three accepts typed text.
Page personal()
{
    const char *T = "Text_W_User";
    const char *L = "Combo_W_User";
    // then() puts the remark in one box with the control, so the caption column stays free for the
    // caption. From top to bottom the lists are Combo_W_User_2, _0 and _1.
    return {.title = s("개인신상"), .columns = 1, .rows = {
        sourced(s("진료과(처방전기준)"), L, 2, Kind::Department, usr<&U::User_Kwa_Ask_I>, Items::Department, false)
            .then(s("[※ 위의 분리청구과와 같은 것이 존재해야함]")),
        sourced(s("진료과"), L, 0, Kind::Department, usr<&U::User_Kwa_I>, Items::Department, false)
            .then(s("[※ 가, 나, 다 진료군에 해당되는 설정]")),
        sourced(s("진료실"), L, 1, Kind::List, usr<&U::User_JinRouSil_I>, Items::Room, false),
        text(s("의사성명"), T, 0, usr<&U::User_DrName_T>),
        text(s("면허번호"), T, 1, usr<&U::User_DrMunHer_T>),
        text(s("전문의번호"), T, 2, usr<&U::User_DrJunMoonYe_T>),
        text(s("e-mail"), T, 3, usr<&U::User_Email_T>),
        check(s("본과 대기자 보기"), "Check_W_User", 0, usr<&U::User_BonKwaDegi_B>),
    }};
}

Page choBang()
{
    // Check numbers 2 and 8 are not used on this page. The gaps do no harm, while closing them
    // would rename the controls that follow, since the number is part of the object name.
    const char *C = "Check_W_ChoBang";
    const char *T = "Text_W_ChoBang";
    const char *L = "Combo_W_ChoBang";
    // Item texts start with their position counted from 0: "4.증상아래 분류로" is the fifth item of its
    // list. Append new items rather than insert them, or number and position drift apart.
    return {.title = s("처  방"), .rows = {
        list(s("저장시 소트조건"), L, 7, usr<&U::Cho_SlipSortIns_I>,
             {s("0.적용 않함"), s("1.증상만 위로"), s("2.증상위 분류로"), s("3.증상만 아래로"), s("4.증상아래 분류로")}),
        check(s("한글 수가명 사용"), C, 0, usr<&U::Cho_KorMedi_B>),
        check(s("처방에서 용법 자동넘김"), C, 1, usr<&U::Cho_YbSkip_B>),
        check(s("같은 처방 무시(루틴,과거)"), C, 3, usr<&U::Cho_RtSameMediNot_B>),
        check(s("처방수정시 Dos,Day유지"), C, 4, usr<&U::Cho_EditDosDayUse_B>),
        check(s("약속처방시 명칭 수가자료에서"), C, 5, usr<&U::Cho_RtMediNameUse_B>),
        list(s("챠트저장시 진료과,실"), L, 8, usr<&U::Cho_KwaSilYouJi_I>,
             {s("0.적용 않함"), s("1.진료과 진료실 유지"), s("2.접수한 결과 유지")}),
        check(s("Repeat시 전명칭 유지"), C, 6, usr<&U::Cho_RepOldNameUse_B>),
        check(s("방사선 해드그릅 사용"), C, 7, usr<&U::Cho_XrayHeadUse_B>)
            .tip(s("방사선 지시화면에서 오른쪽 목록 뎁을 그릅만 표시하고 싶을때")),
        check(s("입원저장시 일수단위 복사"), C, 9, usr<&U::Cho_IpWonDayCopy_B>),
        check(s("증상 입력 엎어쓰기"), C, 10, usr<&U::Cho_PIOverWrite_B>),
        check(s("입원 저장시 접수에서 수납대기"), C, 11, usr<&U::Cho_IpWonSunapDegi_B>),
        check(s("타진료과 수정 안함"), C, 12, usr<&U::Cho_OtherEditNot_B>),
        check(s("챠트시작시 처방일수정하기"), C, 13, usr<&U::Cho_ChoBangilSuUse_B>),
        check(s("저장후 전환자 챠트번호 유지"), C, 14, usr<&U::Cho_OldChartNoUse_B>),
        check(s("PT Count 계속보기"), C, 15, usr<&U::Cho_PTCount_B>),
        check(s("History 날짜 자동입력"), C, 16, usr<&U::Cho_HistoryDay_B>),
        check(s("방사선지시목록 단축(닫혀)하기"), C, 17, usr<&U::Cho_XrayListHidden_B>),
        check(s("산부인과EDC,임신주읽기"), C, 18, usr<&U::Cho_AutoOBYMD_B>),
        check(s("검사지시 대기자로"), C, 19, usr<&U::Cho_JisiToDegi_B>),
        check(s("검사결과 자동확인"), C, 20, usr<&U::Cho_AutoResult_B>),
        text(s("입원료 자동입력 수가코드"), T, 0, usr<&U::Cho_IpWonCode_T>),
        text(s("초진시 약속처방코드"), T, 1, usr<&U::Cho_ChoJinRtCode_T>),
        list(s("Repeat (처방,증상)조건"), L, 0, usr<&U::Cho_RepSlipPI_I>, {s("0.증상+처방"), s("1.처방만"), s("2.증상만")}),
        list(s("Repeat (처방)조건"), L, 1, usr<&U::Cho_RepPI_I>,
             {s("0.전부"), s("1.내복약만"), s("2.주사제만"), s("3.내복+외용"), s("4.내복+외용+주사"),
              s("5.내복+외용+주사+입원")}),
        list(s("처방칸 자동 크기 조절"), L, 2, usr<&U::Cho_SlipSize_I>,
             {s("0.조절 없음"), s("1.병명칸까지"), s("2.History까지")}),
        list(s("초진시 기본창"), L, 3, usr<&U::Cho_ChoJinStartForm_I>,
             {s("0.Slip"), s("1.Disease"), s("2.Medi"), s("3.PI"), s("4.Routine"), s("5.History")}),
        list(s("약속처방 (나이,체중)적용"), L, 4, usr<&U::Cho_RtAgeWt_I>, {s("0.적용하지 않음"), s("1.자료 설정에 따름")}),
        list(s("챠트 처음 시작 위치"), L, 5, usr<&U::Cho_StartPosition_I>,
             {s("0.Slip Code칸"), s("1.Slip PI칸"), s("2.Disease"), s("3.History")}),
        list(s("챠트 감추기 기능 선택"), L, 6, usr<&U::Cho_HiddenChart_I>,
             {s("0.감추기 없음"), s("1.'+' 감추기"), s("2.'V' 감추기"), s("3.'+','V' 감추기"), s("4.일반 감추기"),
              s("5.일반,'V' 감추기")}),
        text(s("모음장 라지타이틀 코드"), T, 2, usr<&U::Cho_KwaSelect_T>),
        text(s("처방용법 기본값"), T, 3, usr<&U::Cho_DefYB_T>),
        check(s("검사 지시+슬립시 챠트저장"), C, 21, usr<&U::Cho_LabToChartInsert_B>),
        check(s("동일처방 확인안함"), C, 22, usr<&U::Cho_DuplicateCheck_B>),
        check(s("외용약 처방용법 무시"), C, 23, usr<&U::Cho_IgnoreWeyongDevice_B>),
    }};
}

// The members for the part names count from 01 and their controls from 0: Dis_BuYee01_T belongs to
// Text_W_DisBuYee_0 and Dis_BuYee10_T to Text_W_DisBuYee_9. Their own prefix keeps them apart from
// the age field, Text_W_Dis_0.
Page disease()
{
    const char *B = "Text_W_DisBuYee";
    return {.title = s("병  명"), .rows = {
        check(s("한글 병명 사용"), "Check_W_Dis", 0, usr<&U::Dis_KorName_B>),
        check(s("월초 병명 지우기"), "Check_W_Dis", 1, usr<&U::Dis_ClearMonth_B>),
        list(s("병명 진료과 처리 방법"), "Combo_W_Dis", 0, usr<&U::Dis_KwaCalc_I>,
             {s("0.기본자료 병명진료과 적용"), s("1.본과 적용"), s("2.본실 적용")}),
        list(s("병명 입력 방법 선택"), "Combo_W_Dis", 1, usr<&U::Dis_KwaRule_I>,
             {s("0.국제분류코드 사용"), s("1.자기코드 사용"), s("2.연결코드 사용"), s("3.Zaz자기코드 사용")}),
        decimal(s("병명 소아과 적용 나이"), "Text_W_Dis", 0, usr<&U::Dis_SoaAge_S>, {0, kLargestAge}),
        text(s("병명 부위 명칭 01"), B, 0, usr<&U::Dis_BuYee01_T>),
        text(s("병명 부위 명칭 02"), B, 1, usr<&U::Dis_BuYee02_T>),
        text(s("병명 부위 명칭 03"), B, 2, usr<&U::Dis_BuYee03_T>),
        text(s("병명 부위 명칭 04"), B, 3, usr<&U::Dis_BuYee04_T>),
        text(s("병명 부위 명칭 05"), B, 4, usr<&U::Dis_BuYee05_T>),
        text(s("병명 부위 명칭 06"), B, 5, usr<&U::Dis_BuYee06_T>),
        text(s("병명 부위 명칭 07"), B, 6, usr<&U::Dis_BuYee07_T>),
        text(s("병명 부위 명칭 08"), B, 7, usr<&U::Dis_BuYee08_T>),
        text(s("병명 부위 명칭 09"), B, 8, usr<&U::Dis_BuYee09_T>),
        text(s("병명 부위 명칭 10"), B, 9, usr<&U::Dis_BuYee10_T>),
    }};
}

Page oldSlip()
{
    const char *C = "Check_W_OldSlip";
    const char *L = "Combo_W_OldSlip";
    // Two lists below take these items, so an item added here appears in both.
    const QStringList defEye{s("0.조건없음"), s("1.기타검사"), s("2.좌우검사"), s("3.가 계 도")};
    return {.title = s("과거력"), .columns = 1, .rows = {
        check(s("다음환자 진료시 모음장 처음 위치로"), C, 0, usr<&U::OldSlip_SelectStart_B>),
        check(s("과거력에서 영상자료 읽어오기"), C, 1, usr<&U::OldSlip_ReadCapture_B>),
        check(s("과거력에서 PACS자료 읽어오기"), C, 2, usr<&U::OldSlip_ReadPACS_B>),
        check(s("환자사진 먼저 불러오기"), C, 3, usr<&U::OldSlip_ReadPatientPicture_B>),
        check(s("과거 영상자료 리스트 불러오기"), C, 4, usr<&U::OldSlip_ReadCaptureList_B>),
        check(s("과거력에 진료실을 의사명으로"), C, 5, usr<&U::OldSlip_Drname_B>),
        check(s("과거력에서 청구 메모 보기"), C, 6, usr<&U::OldSlip_Askmemo_B>),
        list(s("과거 챠트 색인 기간"), L, 0, usr<&U::OldSlip_SearchKiKan_I>,
             {s("0.1개월"), s("1.2개월"), s("2.6개월"), s("3.1년"), s("4.전부")}),
        list(s("과거 챠트 색인 조건"), L, 1, usr<&U::OldSlip_SearchRule_I>,
             {s("0.전부"), s("1.병명만"), s("2.증상만"), s("3.처방만"), s("4.병명+증상"), s("5.병명+처방"),
              s("6.처방+증상"), s("7.화상만")}),
        list(s("기타 좌우 우선 조건"), L, 2, usr<&U::OldSlip_SelDefEye_I>, defEye),
        list(s("기타 좌우 Ctrl 키"), L, 3, usr<&U::OldSlip_CtrlDefEye_I>, defEye),
    }};
}

// Shares the name prefix with the lists of printer(), which use the numbers 0 to 12, while these
// rows use 13 to 16; a new row of either sort needs a number not yet taken. The list is empty when
// built and is filled at showing, so a value can be selected only after that.
Row printerName(const QString &caption, int index, RefFn ref)
{
    return sourced(caption, "Combo_W_Printer", index, Kind::Printer, ref, Items::PrinterNames, false);
}

// Two sorts of printer row stand here. Twelve lists offer the choices from printerChoices() and
// accept typed text; the printerName() rows offer the installed printers and accept none. The list
// numbered 9 is neither, as it carries two items of its own.
Page printer()
{
    const char *L = "Combo_W_Printer";
    const char *T = "Text_W_Printer";
    // Each row that uses p keeps its own copy of the items from the time the table is built, so a
    // later change in what printerChoices() returns does not reach these rows.
    const QStringList &p = printerChoices();
    // An empty caption continues the one above: "LPT경로 1~4" heads four fields. addCell() leaves
    // their caption column blank and keeps the field column, so the four line up. A captioned row
    // placed between them would break the group.
    return {.title = s("프린터"), .columns = 1, .rows = {
        list(s("약국프린터 선택"), L, 0, usr<&U::Printer_Drug_I>, p),
        list(s("주사실프린터 선택"), L, 1, usr<&U::Printer_Jusa_I>, p),
        list(s("영수증프린터 선택"), L, 2, usr<&U::Printer_YoungSu_I>, p),
        list(s("검사실프린터 선택"), L, 3, usr<&U::Printer_Lab_I>, p),
        list(s("방사선실프린터 선택"), L, 4, usr<&U::Printer_Xray_I>, p),
        list(s("물리실프린터 선택"), L, 5, usr<&U::Printer_Physic_I>, p),
        list(s("보관용프린터 선택"), L, 6, usr<&U::Printer_BoKwan_I>, p),
        list(s("처방전프린터 선택"), L, 7, usr<&U::Printer_PS_I>, p),
        list(s("IC카드 프린터 선택"), L, 8, usr<&U::Printer_IC_I>, p),
        list(s("무선처방전 선택"), L, 9, usr<&U::Printer_RF_I>, {s("0.사용 않함."), s("1.KRD RF 무전기")}),
        list(s("인터넷처방전 선택"), L, 10, usr<&U::Printer_Int_I>, p),
        list(s("안경처방전 프린터"), L, 11, usr<&U::Printer_Eye_I>, p),
        text(s("LPT경로 1~4"), T, 0, usr<&U::Printer_LPT1_T>),
        text(QString(), T, 1, usr<&U::Printer_LPT2_T>),
        text(QString(), T, 2, usr<&U::Printer_LPT3_T>),
        text(QString(), T, 3, usr<&U::Printer_LPT4_T>),
        text(s("LPT경로 5~8"), T, 4, usr<&U::Printer_LPT5_T>),
        text(QString(), T, 5, usr<&U::Printer_LPT6_T>),
        text(QString(), T, 6, usr<&U::Printer_LPT7_T>),
        text(QString(), T, 7, usr<&U::Printer_LPT8_T>),
        printerName(s("사용자정의프린터 사용시 기본프린터"), 16, usr<&U::Printer_UserDef_T>),
        list(s("예약증프린터 선택"), L, 12, usr<&U::Printer_Rev_I>, p),
        printerName(s("사용자정의프린터1~3"), 13, usr<&U::Printer_User1_T>),
        printerName(QString(), 14, usr<&U::Printer_User2_T>),
        printerName(QString(), 15, usr<&U::Printer_User3_T>),
    }};
}

Page printOptions()
{
    const char *C = "Check_W_Print";
    const char *T = "Text_W_Print";
    const char *L = "Combo_W_Print";
    // The four whole-number rows share the general kCount bounds. A tighter limit for one of them
    // needs its own Bounds, since other pages use kCount too.
    return {.title = s("출력조건"), .rows = {
        check(s("보관용에 용량,용법,일수로 출력"), C, 0, usr<&U::Print_BoKwan_DosYbDay_B>),
        check(s("보관용에 진료과 출력"), C, 1, usr<&U::Print_BoKwan_Kwa_B>),
        check(s("보관용에 병명명 출력"), C, 2, usr<&U::Print_BoKwan_DisName_B>),
        check(s("보관용에 용법 풀어서 출력"), C, 3, usr<&U::Print_BoKwan_YbCalc_B>),
        check(s("보관용에 수납액 출력"), C, 4, usr<&U::Print_BoKwan_Price_B>),
        check(s("보관용에 출력시간 출력"), C, 5, usr<&U::Print_BoKwan_Time_B>),
        check(s("보관용에 증상 출력"), C, 6, usr<&U::Print_BoKwan_PI_B>),
        check(s("보관용에 주의사항 출력"), C, 7, usr<&U::Print_BoKwan_JuYee_B>),
        check(s("보관용에 주사제 적색출력"), C, 8, usr<&U::Print_BoKwan_RedJusa_B>),
        check(s("보관용에 검사 적색출력"), C, 9, usr<&U::Print_BoKwan_RedLab_B>),
        check(s("보관용에 방사선 적색출력"), C, 10, usr<&U::Print_BoKwan_RedXray_B>),
        check(s("보관용에 수술 적색출력"), C, 11, usr<&U::Print_BoKwan_RedSuSul_B>),
        check(s("보관용에 물리치료 적색출력"), C, 12, usr<&U::Print_BoKwan_RedPhysic_B>),
        check(s("원외처방전 원내주사 출력"), C, 13, usr<&U::Print_PS_WonNeJuSa_B>),
        check(s("원외처방전 병명 출력"), C, 14, usr<&U::Print_PS_DisName_B>),
        check(s("원외처방전 바코드 출력"), C, 15, usr<&U::Print_PS_BarCode_B>),
        check(s("원외처방전 대체여부 출력"), C, 16, usr<&U::Print_PS_JoHap_B>),
        text(s("원외처방전 시작번호"), T, 0, usr<&U::Print_PS_StartNumber_T>)
            .tip(s("Ex) '시작번호~끝번호'('1000~1999')")),
        whole(s("원외처방전 사용기간"), T, 1, usr<&U::Print_PS_UseDay_I>, SetupConvert::kCount),
        whole(s("원외처방전 출력매수"), T, 2, usr<&U::Print_PS_MeSu_I>, SetupConvert::kCount),
        list(s("원외처방전 용지선택"), L, 0, usr<&U::Print_PS_Paper_I>,
             {s("0.백지 A4"), s("1.폼지 A4"), s("2.폼지 연속용지"), s("3.롤 용지")}),
        whole(s("미니프린터 종이넘김"), T, 3, usr<&U::Print_Pos_LineSkip_I>, SetupConvert::kCount),
        whole(s("영수증 출력 매수"), T, 4, usr<&U::Print_YoungSu_MeSu_I>, SetupConvert::kCount),
        list(s("영수증 용지선택"), L, 1, usr<&U::Print_YoungSu_Paper_I>,
             {s("0.간이 A4"), s("1.간이 롤"), s("2.정식 A4(가로)"), s("3.정식 롤"), s("4.정식 A4(세로)")}),
    }};
}

// The amounts for 1 to 7 days are Text_W_SuNap_0 to _6, and the row captioned 7일이상 is _7. The two
// percentage rows follow as _8 and _9, with kPercentage in place of kAmount.
Page payment()
{
    const char *C = "Check_W_SuNap";
    const char *T = "Text_W_SuNap";
    // The text speaks of the flat percentage "above" (위의), so the percentage rows have to stay
    // higher on the page than the two rows that show this tip.
    const QString hintC = s("일반가에 가격이 있으면 우선으로 적용이되고 없으면 위의 일률적%로 적용시킨다. "
                            "보험단가를 빼고 차액만 비급여 계산한다.");
    return {.title = s("수납계산"), .rows = {
        check(s("챠트에서 진료비 계속보기"), C, 0, usr<&U::SuNap_AutoCalc_B>),
        check(s("두번 내원시 차액금만 수납"), C, 1, usr<&U::SuNap_TwoNeWonChaYek_B>),
        check(s("입원 저장시 가격창 자동 닫기"), C, 2, usr<&U::SuNap_IpWonInsClose_B>),
        check(s("수납영수증 당일분만 계산하기"), C, 3, usr<&U::SuNap_YoungSuOnlyDay_B>),
        check(s("일반만 처방시 자동 일반 처리"), C, 4, usr<&U::SuNap_ilBanOnlyAutoilban_B>),
        check(s("백신만 처방시 자동 일반 처리"), C, 5, usr<&U::SuNap_VaccineAutoilban_B>),
        list(s("진료비 수납화면 처리방법"), "Combo_W_SuNap", 0, usr<&U::SuNap_Display_I>,
             {s("0.전부 보이기"), s("1.진료비 전체 안보이기"), s("2.수납액만 보이기"), s("3.전부 보이지 않기")}),
        decimal(s("처방 1일 수납금액"), T, 0, usr<&U::SuNap_Day1_S>, SetupConvert::kAmount),
        decimal(s("처방 2일 수납금액"), T, 1, usr<&U::SuNap_Day2_S>, SetupConvert::kAmount),
        decimal(s("처방 3일 수납금액"), T, 2, usr<&U::SuNap_Day3_S>, SetupConvert::kAmount),
        decimal(s("처방 4일 수납금액"), T, 3, usr<&U::SuNap_Day4_S>, SetupConvert::kAmount),
        decimal(s("처방 5일 수납금액"), T, 4, usr<&U::SuNap_Day5_S>, SetupConvert::kAmount),
        decimal(s("처방 6일 수납금액"), T, 5, usr<&U::SuNap_Day6_S>, SetupConvert::kAmount),
        decimal(s("처방 7일 수납금액"), T, 6, usr<&U::SuNap_Day7_S>, SetupConvert::kAmount),
        decimal(s("처방 7일이상 수납금액"), T, 7, usr<&U::SuNap_Day7Over_S>, SetupConvert::kAmount),
        decimal(s("일반외래 일률적 수납(%)"), T, 8, usr<&U::SuNap_ilbanPro_S>, SetupConvert::kPercentage),
        decimal(s("일반입원 일률적계산(%)"), T, 9, usr<&U::SuNap_ilbanPro_ip_S>, SetupConvert::kPercentage),
        check(s("보류시 가격창 자동 닫기"), C, 6, usr<&U::SuNap_BoRou_B>),
        check(s("챠트에서 수납채크하기"), C, 7, usr<&U::SuNap_Chart_B>).tip(s("가격창에서 수납채크박스로 포커스가 간다.")),
        check(s("일반외래 수가별 일률적 계산"), C, 8, usr<&U::SuNap_ilbangaCalc_B>).tip(hintC),
        check(s("급여는 100% 비급여만 DC 적용되게 (접수분류로 자동DC시-'분류명/할인률')"), C, 9,
              usr<&U::SuNap_Only_Bi_DC_B>).tip(hintC).at(Place::Line),
        check(s("챠트에서 접수구분(DC) 선택"), C, 10, usr<&U::SuNap_Chart_DC_Sel_B>)
            .tip(s("접수구분으로 DC산정시 챠트에서 바로 수정 가능하게......")).at(Place::Line),
    }};
}

Page etc()
{
    const char *C = "Check_W_Etc";
    const char *T = "Text_W_Etc";
    // Both 금기성분 lists, for combinations and for age, use these items, so a number means the same
    // moment in either.
    const QStringList dur{s("0. 저장시"), s("1. 처방 입력시"), s("2. 계산 심사시"), s("3. 처방입력 및 계산심사시")};
    return {.title = s("기  타"), .rows = {
        check(s("챠트그림 사용"), C, 0, usr<&U::Etc_SmallPicture_B>).at(Place::Line),
        text(s("챠트그림 화일명01"), T, 0, usr<&U::Etc_SmallPicture01_T>),
        text(s("챠트그림 화일명02"), T, 1, usr<&U::Etc_SmallPicture02_T>),
        text(s("챠트그림 화일명03"), T, 2, usr<&U::Etc_SmallPicture03_T>),
        text(s("챠트그림 화일명04"), T, 3, usr<&U::Etc_SmallPicture04_T>),
        text(s("챠트그림 화일명05"), T, 4, usr<&U::Etc_SmallPicture05_T>),
        text(s("챠트그림 화일명06"), T, 5, usr<&U::Etc_SmallPicture06_T>),
        text(s("챠트그림 화일명07"), T, 6, usr<&U::Etc_SmallPicture07_T>),
        text(s("챠트그림 화일명08"), T, 7, usr<&U::Etc_SmallPicture08_T>),
        text(s("챠트그림 화일명09"), T, 8, usr<&U::Etc_SmallPicture09_T>),
        text(s("챠트그림 화일명10"), T, 9, usr<&U::Etc_SmallPicture10_T>),
        check(s("챠트 제목 표시"), C, 1, usr<&U::Etc_DisplayTitle_B>),
        check(s("보류시 검사확인 전달"), C, 2, usr<&U::Etc_BoRouToLabHakIn_B>),
        check(s("기초검사 2라인 입력(좌우검사처럼)"), C, 3, usr<&U::Etc_DefLab_2Line_B>),
        check(s("챠트에서 진료실 지정 할 수 있게(원무과 입력)"), C, 4, usr<&U::Etc_Sil_Change_Use_B>),
        check(s("입원 약속처방시 원외처방도 원내로"), C, 5, usr<&U::Etc_Ip_Rt_WonNe_B>),
        list(s("병용금기성분 확인"), "Combo_W_Etc", 0, usr<&U::Etc_Dur_HakIn_I>, dur),
        list(s("연령금기성분 확인"), "Combo_W_Etc", 1, usr<&U::Etc_Dur_HakInAge_I>, dur),
        check(s("챠트저장시 금기성분 확인"), C, 6, usr<&U::Etc_Dur_HakInInsert_B>),
        check(s("내원달력 오늘로 초기화"), C, 7, usr<&U::Etc_CalendarToday_B>),
        check(s("백신 예정일 토요일 제외"), C, 8, usr<&U::Etc_VaccineExceptSaturday_B>),
    }};
}

// Holds only check boxes, which carry their own captions and span both grid columns. The numbers
// happen to run 0 to 9 downwards; a row that is moved should keep its number, as its object name
// comes from it.
Page reception()
{
    const char *C = "Check_W_JubSu";
    return {.title = s("접수설정"), .columns = 1, .rows = {
        check(s("예약환자 자동 대기자 등록"), C, 0, usr<&U::JubSu_ReserveDegi_B>),
        check(s("접수시 진료기록 신상 출력"), C, 1, usr<&U::JubSu_ChartPrint_B>),
        check(s("신상등록 기본값"), C, 2, usr<&U::JubSu_PersonRegist_B>),
        check(s("접수 (상) 대기수납 (하)"), C, 3, usr<&U::JubSu_Position_B>),
        check(s("수납(좌) 대기(우)"), C, 4, usr<&U::JubSu_SunapDegi_B>),
        check(s("접수시 접수증 출력(발행)"), C, 5, usr<&U::JubSu_JubSuPrint_B>),
        check(s("수납 채크시 장부 불러오지 않게"), C, 6, usr<&U::JubSu_NotJangBoo_B>),
        check(s("재접수시 접수시간 변동 유무 물어보기"), C, 7, usr<&U::JubSu_TimeUseMsg_B>),
        check(s("접수 대기자 접수시간으로 소트"), C, 8, usr<&U::JubSu_TimeSort_B>),
        check(s("접수 저장만시 진료과/진료실은 적용"), C, 9, usr<&U::JubSu_InsOnly_KwaSil_B>),
    }};
}

Page approval()
{
    const char *T = "Text_W_AprEtc";
    // The index of -1 gives the check box the bare name "Check_W_AprEtc". as() swaps in a strict
    // kind and leaves the bounds from whole() and decimal() in place. then() adds 이상, "or more",
    // behind the amount, so the field reads as a lower limit.
    return {.title = s("기타설정"), .heading = s("[현금영수증]"), .columns = 1, .rows = {
        text(s("가맹점번호"), T, 2, usr<&U::AprEtc_UnionNo>),
        whole(s("승인 실패시 재시도 횟수"), T, 0, usr<&U::AprEtc_RetryCnt>, SetupConvert::kCount)
            .as(Kind::StrictWhole),
        decimal(s("현금영수증 최소 발행 금액"), T, 1, usr<&U::AprEtc_ApprovalPrice>, SetupConvert::kAmount)
            .as(Kind::StrictDecimal)
            .then(s("이상")),
        check(s("수납체크시 자동인증"), "Check_W_AprEtc", -1, usr<&U::AprEtc_AutoApproval>),
    }};
}

} // namespace

// Built on the first call and kept until exit; the Row pointers held in Bound rely on the
// reference staying good.
const Page &personalPage()
{
    static const Page page = personal();
    return page;
}

// The first call also runs printerChoices(), so whatever that needs has to be ready by then. The
// order in the braces is the order of the sub-pages.
const std::vector<Page> &chartSubPages()
{
    static const std::vector<Page> pages{choBang(), disease(), oldSlip(), printer(), printOptions(), payment(), etc()};
    return pages;
}

// The table is const and shared by all callers: a user's values belong in the record that a row's
// ref reaches, not in the row.
const Page &receptionPage()
{
    static const Page page = reception();
    return page;
}

// This page comes from approval(); etc(), despite its similar title, makes the last of the chart
// sub-pages.
const Page &otherPage()
{
    static const Page page = approval();
    return page;
}

} // namespace orv::app::SetupPages
