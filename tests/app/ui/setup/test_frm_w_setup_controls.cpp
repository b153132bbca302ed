// Every control of the settings window under its name, with its caption,
// its kind and its list items; and a round trip of every member of a slot
// and of the user holder through the screen.
#include "app/ui/setup/setupwindowsupport.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/combolists.h"
#include "app/settings/setupcatalogue.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <set>

using namespace orv::app;

using setuptest::control;

namespace {

// T text box, P password box, C check box, L list that also takes typed
// text, F fixed list, B button.
struct ControlCase {
    // The exact object name, since findChild looks the control up by it. Numbered controls come
    // out of n(), so base "Text_W_Hos" with index 3 gives "Text_W_Hos_3".
    QString name;
    // Picks the branch in expectControl. T, P, C and B each have a case of their own; F and L
    // share the default branch and differ only in whether the combo must be editable.
    char form;
    QString caption; // empty: no caption of its own; ending in "[ex)": an example follows
    // Left empty for controls without a list. Every F and L entry needs a value, because splitting
    // an empty string yields one empty item, which would then be expected in the combo.
    QString items;   // '|'-joined, or @kwa, @room, @P (printer choices), @julsa, @printers
    // The expected tooltip, compared exactly. The default therefore asserts that the control has
    // no tooltip at all, so a tooltip added to the window has to be added here too.
    QString hint = {};
};

using orvtest::u;

// Hints shared by several controls are kept once. This one is expected on five Check_W_JinRou
// boxes, kHintB on two of them and kHintC on two Check_W_SuNap boxes. The tests compare the text
// only and do not judge whether it fits the box.
const QString kHintA = u("진료과가 여럿이고 청구는 하나로 할경우 초재진을 청구기준으로 하고 싶을떄");
const QString kHintB = u("자보에서 주사수기료 의보처럼 계산하게");
const QString kHintC = u("일반가에 가격이 있으면 우선으로 적용이되고 없으면 위의 일률적%로 적용시킨다. 보험단가를 빼고 "
                         "차액만 비급여 계산한다.");
// Each of these two lists is expected word for word in two combos: kDur in Combo_W_Etc 0 and 1,
// kDefEye in Combo_W_OldSlip 2 and 3.
const QString kDur = u("0. 저장시|1. 처방 입력시|2. 계산 심사시|3. 처방입력 및 계산심사시");
const QString kDefEye = u("0.조건없음|1.기타검사|2.좌우검사|3.가 계 도");

// Builds the name of a numbered control by joining base and index with an underscore, without zero
// padding: ("Check_W_Ask", 5) becomes "Check_W_Ask_5".
QString n(const char *base, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(i); }

// Appends its cases to the caller's vector, as the two functions after it do. The order of entries
// carries no meaning, because each control is found by name; a name may appear only once across
// all three functions.
void departmentPages(std::vector<ControlCase> &t)
{
    t.insert(t.end(), {
        {n("Combo_W_Hos", 0), 'F', u("진료과(처방전기준)"), u("@kwa")},
        {n("Text_W_Hos", 0), 'T', u("진료실수"), {}},
        {n("Combo_W_Hos", 1), 'F', u("병원구분"),
         u("0.의원(보호1차진료기관)|1.의원(보호2차진료기관)|2.병원|3.병원(군,면,읍)|4.종합병원|5.3차진료기관")},
        {n("Text_W_Hos", 1), 'T', u("요양기관기호"), {}}, {n("Text_W_Hos", 3), 'T', u("병원명"), {}},
        {n("Text_W_Hos", 5), 'T', u("대표자명"), {}}, {n("Text_W_Hos", 4), 'T', u("사업자등록번호"), {}},
        {n("Text_W_Hos", 7), 'T', u("전화번호"), {}}, {n("Text_W_Hos", 6), 'T', u("우편번호"), {}},
        {n("Text_W_Hos", 2), 'T', u("팩스번호"), {}}, {n("Text_W_Hos", 8), 'T', u("소 재 지"), {}},
        {n("Text_W_Hos", 9), 'T', {}, {}}, {n("Text_W_Hos", 10), 'T', u("자동차보험지정번호"), {}},
        {n("Text_W_Hos", 11), 'T', u("산업재해지정번호"), {}}, {n("Text_W_Hos", 12), 'T', u("공제지정번호"), {}},
        {n("Text_W_Hos", 13), 'T', u("은행명 계좌번호"), {}}, {n("Text_W_Hos", 14), 'T', u("방사선 전문의번호"), {}},
        {n("Text_W_Hos", 15), 'T', u("방사선전문의주민번호"), {}},
        {n("Text_W_Hos", 16), 'T', u("방사선 전문의성명"), {}},
        {n("Text_W_Hos", 17), 'T', u("방사선전문의면허번호"), {}}, {n("Text_W_Hos", 18), 'T', u("Server Name"), {}},
        {n("Text_W_Hos", 19), 'T', u("Database Name"), {}}, {n("Check_W_Hos", 0), 'C', u("청구SW인증버전"), {}},

        {n("Check_W_JinRou", 0), 'C', u("챠트번호 일련번호 사용"), {}},
        {n("Check_W_JinRou", 1), 'C', u("투약일수로 초재진 산정"), {}},
        {n("Check_W_JinRou", 5), 'C', u("자보 수기료 의보처럼"), {}, kHintB},
        {n("Check_W_JinRou", 9), 'C', u("사회복지법인개설"), {}, kHintA},
        {n("Check_W_JinRou", 2), 'C', u("동일약 조제료 누적 안함"), {}},
        {n("Check_W_JinRou", 3), 'C', u("입원챠트 일괄 입력"), {}},
        {n("Check_W_JinRou", 6), 'C', u("통장식 수납대장 적용"), {}, kHintB},
        {n("Check_W_JinRou", 10), 'C', u("의약분업예외지역"), {}, kHintA},
        {n("Text_W_JinRou", 0), 'T', u("진료 시작(24시간제 09:00)"), {}},
        {n("Text_W_JinRou", 1), 'T', u("진료 끝(24시간제 18:00)"), {}},
        {n("Text_W_JinRou", 2), 'T', u("토요일 심야 적용(24시간제)"), {}},
        {n("Text_W_JinRou", 3), 'T', u("토요일 행위료심야 적용시간"), {}},
        {n("Text_W_JinRou", 17), 'T', u("초재진산정시 타진료과 포함"), {}},
        {n("Text_W_JinRou", 16), 'T', u("평  일 행위료심야 적용시간"), {}},
        {n("Text_W_JinRou", 4), 'T', u("안경처방전 출력 컬럼번호"), {}},
        {n("Text_W_JinRou", 5), 'T', u("UA 4종까지 수가코드번호"), {}},
        {n("Text_W_JinRou", 6), 'T', u("UA 7종까지 수가코드번호"), {}},
        {n("Text_W_JinRou", 7), 'T', u("UA 10종까지 수가코드번호"), {}},
        {n("Combo_W_JinRou", 0), 'L', u("수납액 절사 조건"), u("@julsa")},
        {n("Combo_W_JinRou", 1), 'L', u("보험증 확인메세지 확인시기"),
         u("0.조건없음.|1.내원일이 해당월 처음일때|2.내원일이 30일 이후 일때")},
        {n("Text_W_JinRou", 8), 'T', u("좌우검사 대신 다른 명칭"), {}},
        {n("Text_W_JinRou", 9), 'T', u("기초검사 대신 다른 명칭"), {}},
        {n("Combo_W_JinRou", 2), 'L', u("백신 다음 접종일 적용방법"), u("0.달단위 적용|1.일단위로 적용")},
        {n("Text_W_JinRou", 10), 'T', u("초재진 구분일수"), {}},
        {n("Check_W_JinRou", 4), 'C', u("청구그릅으로 초재진 산정"), {}, kHintA},
        {n("Text_W_JinRou", 15), 'T', u("만성질환코드(입력시 년/월횟수 표시)"), {}},
        {n("Check_W_JinRou", 7), 'C', u("입원후 외래시 재진 산정"), {}, kHintA},
        {n("Check_W_JinRou", 8), 'C', u("입원 영수증 발급 후 수납집계"), {}, kHintA},
    });
    // Covers Text_W_JinRou_11 to _14, whose captions count from 1 to 4. Index 10 and indices 15 to
    // 17 have captions of their own and are listed above.
    for (int i = 1; i <= 4; ++i)
        t.push_back({n("Text_W_JinRou", 10 + i), 'T', u("대기자 콜 컴퓨터 IP주소 %1").arg(i), {}});

    // The position in this array is the number in the control's name, so the two nullptr entries
    // must stay to keep the later ones aligned. They stand for Text_W_Path_6 and _8, which are
    // listed below with their full captions.
    const char *examples[] = {"메세지 전송위치", "대기자 전송위치", "영상자료 저장위치", "PACS 저장위치",
                              "디스켙 청구위치", "EDI 청구위치", nullptr, "EDI수신문서위치", nullptr,
                              "DRG청구화일저장위치"};
    // The appended "[ex)" switches expectControl to a looser check: the caption must begin with
    // this text and end with "']", while the example path between them is left open. Text_W_Path_0
    // thus has to start with "메세지 전송위치[ex)".
    for (int i = 0; i < 10; ++i)
        if (examples[i])
            t.push_back({n("Text_W_Path", i), 'T', u(examples[i]) + u("[ex)"), {}});
    // The captions of paths 6 and 8 contain "[ex)" but do not end in it, so they are compared in
    // full, example path included.
    t.insert(t.end(), {
        {n("Text_W_Path", 6), 'T', u("KT/EDI송신위치[ex)'c:\\ktedi\\tr\\gen_in']"), {}},
        {n("Text_W_Path", 8), 'T', u("심평원DRG프로그램위치[ex)'c:\\drg2002']"), {}},
        {n("Text_W_Path", 10), 'T', u("심평원  DRG프로그램"), {}, u("ex) drg2002.exe")},
        {n("Text_W_Path", 11), 'T', u("분류화일(in)"), {}, u("ex) drg2002.in")},
        {n("Text_W_Path", 12), 'T', u("(out)"), {}, u("ex) drg2002.out")},

        {n("Combo_W_Ask", 5), 'L', u("서식버전"), u("0.040|1.050|2.060")},
        {n("Check_W_Ask", 0), 'C', u("정액병명 분리 사용"), {}},
        {n("Check_W_Ask", 1), 'C', u("청구시 병명 모두 본과적용"), {}},
        {n("Check_W_Ask", 2), 'C', u("감추기 청구 안함"), {}},
        {n("Check_W_Ask", 3), 'C', u("청구병명개시일 챠트입력된 날짜로"), {}},
        {n("Check_W_Ask", 4), 'C', u("진료기간(총투여일) 누적하기"), {}},
        {n("Check_W_Ask", 5), 'C', u("수탁검사 과별 산정"), {}},
        {n("Text_W_Ask", 0), 'T', u("청구 드라이브"), {}}, {n("Text_W_Ask", 1), 'T', u("청구 작성자 성명"), {}},
        {n("Text_W_Ask", 2), 'T', u("청구 작성자주민번호"), {}}, {n("Text_W_Ask", 3), 'T', u("청구 청구인 성명"), {}},
        {n("Text_W_Ask", 4), 'T', u("EDI 거래처 ID"), {}}, {n("Text_W_Ask", 5), 'P', u("EDI 거래처 패스워드"), {}},
        {n("Text_W_Ask", 6), 'T', u("수탁검사 실시 요양기관번호"), {}},
        {n("Combo_W_Ask", 0), 'L', u("청구-수가 유효조건"),
         u("0.검색하지 않음.|1.비급여 일반가처리(+)|2.비급여 감추기처리(-)|3.비급여 보험가처리(/)|"
           "4.비급여 본인부담100%처리(*)|5.무  료 서비스처리(~)")},
        {n("Combo_W_Ask", 1), 'L', u("청구-수가 유효조건 검색시기"), u("0.검색하지 않음.|1.챠트저장시.|2.계산심사시.")},
        {n("Combo_W_Ask", 2), 'L', u("자보 수가산정가 적용기준"), u("0.자보가산율 전부적용.|1.자보가 적용.")},
        {n("Combo_W_Ask", 3), 'L', u("산재 수가산정가 적용기준"), u("0.산재가산율 전부적용.|1.산재가 적용.")},
        {n("Combo_W_Ask", 4), 'L', u("공상 수가산정가 적용기준"), u("0.공상가산율 전부적용.|1.공상가 적용.")},
        {n("Text_W_Ask", 7), 'T', u("청구 안하는 금액(이하)"), {}},
        {n("Text_W_Ask", 9), 'T', u("청구Group 의사 인원수"), {}},
        {n("Text_W_Ask", 8), 'T', u("청구 Group 번호(1~9)"), {}},
        {n("Text_W_Ask", 10), 'T', u("대행청구단체 번호"), {}},
    });
}

void personalAndChartPages(std::vector<ControlCase> &t)
{
    t.insert(t.end(), {
        {n("Combo_W_User", 2), 'F', u("진료과(처방전기준)"), u("@kwa")},
        {n("Combo_W_User", 0), 'F', u("진료과"), u("@kwa")},
        {n("Combo_W_User", 1), 'F', u("진료실"), u("@room")},
        {n("Text_W_User", 0), 'T', u("의사성명"), {}}, {n("Text_W_User", 1), 'T', u("면허번호"), {}},
        {n("Text_W_User", 2), 'T', u("전문의번호"), {}}, {n("Text_W_User", 3), 'T', u("e-mail"), {}},
        {n("Check_W_User", 0), 'C', u("본과 대기자 보기"), {}},

        {n("Combo_W_ChoBang", 7), 'L', u("저장시 소트조건"),
         u("0.적용 않함|1.증상만 위로|2.증상위 분류로|3.증상만 아래로|4.증상아래 분류로")},
        {n("Check_W_ChoBang", 0), 'C', u("한글 수가명 사용"), {}},
        {n("Check_W_ChoBang", 1), 'C', u("처방에서 용법 자동넘김"), {}},
        {n("Check_W_ChoBang", 3), 'C', u("같은 처방 무시(루틴,과거)"), {}},
        {n("Check_W_ChoBang", 4), 'C', u("처방수정시 Dos,Day유지"), {}},
        {n("Check_W_ChoBang", 5), 'C', u("약속처방시 명칭 수가자료에서"), {}},
        {n("Combo_W_ChoBang", 8), 'L', u("챠트저장시 진료과,실"), u("0.적용 않함|1.진료과 진료실 유지|2.접수한 결과 유지")},
        {n("Check_W_ChoBang", 6), 'C', u("Repeat시 전명칭 유지"), {}},
        {n("Check_W_ChoBang", 7), 'C', u("방사선 해드그릅 사용"), {},
         u("방사선 지시화면에서 오른쪽 목록 뎁을 그릅만 표시하고 싶을때")},
        {n("Check_W_ChoBang", 9), 'C', u("입원저장시 일수단위 복사"), {}},
        {n("Check_W_ChoBang", 10), 'C', u("증상 입력 엎어쓰기"), {}},
        {n("Check_W_ChoBang", 11), 'C', u("입원 저장시 접수에서 수납대기"), {}},
        {n("Check_W_ChoBang", 12), 'C', u("타진료과 수정 안함"), {}},
        {n("Check_W_ChoBang", 13), 'C', u("챠트시작시 처방일수정하기"), {}},
        {n("Check_W_ChoBang", 14), 'C', u("저장후 전환자 챠트번호 유지"), {}},
        {n("Check_W_ChoBang", 15), 'C', u("PT Count 계속보기"), {}},
        {n("Check_W_ChoBang", 16), 'C', u("History 날짜 자동입력"), {}},
        {n("Check_W_ChoBang", 17), 'C', u("방사선지시목록 단축(닫혀)하기"), {}},
        {n("Check_W_ChoBang", 18), 'C', u("산부인과EDC,임신주읽기"), {}},
        {n("Check_W_ChoBang", 19), 'C', u("검사지시 대기자로"), {}},
        {n("Check_W_ChoBang", 20), 'C', u("검사결과 자동확인"), {}},
        {n("Text_W_ChoBang", 0), 'T', u("입원료 자동입력 수가코드"), {}},
        {n("Text_W_ChoBang", 1), 'T', u("초진시 약속처방코드"), {}},
        {n("Combo_W_ChoBang", 0), 'L', u("Repeat (처방,증상)조건"), u("0.증상+처방|1.처방만|2.증상만")},
        {n("Combo_W_ChoBang", 1), 'L', u("Repeat (처방)조건"),
         u("0.전부|1.내복약만|2.주사제만|3.내복+외용|4.내복+외용+주사|5.내복+외용+주사+입원")},
        {n("Combo_W_ChoBang", 2), 'L', u("처방칸 자동 크기 조절"), u("0.조절 없음|1.병명칸까지|2.History까지")},
        {n("Combo_W_ChoBang", 3), 'L', u("초진시 기본창"), u("0.Slip|1.Disease|2.Medi|3.PI|4.Routine|5.History")},
        {n("Combo_W_ChoBang", 4), 'L', u("약속처방 (나이,체중)적용"), u("0.적용하지 않음|1.자료 설정에 따름")},
        {n("Combo_W_ChoBang", 5), 'L', u("챠트 처음 시작 위치"), u("0.Slip Code칸|1.Slip PI칸|2.Disease|3.History")},
        {n("Combo_W_ChoBang", 6), 'L', u("챠트 감추기 기능 선택"),
         u("0.감추기 없음|1.'+' 감추기|2.'V' 감추기|3.'+','V' 감추기|4.일반 감추기|5.일반,'V' 감추기")},
        {n("Text_W_ChoBang", 2), 'T', u("모음장 라지타이틀 코드"), {}},
        {n("Text_W_ChoBang", 3), 'T', u("처방용법 기본값"), {}},
        {n("Check_W_ChoBang", 21), 'C', u("검사 지시+슬립시 챠트저장"), {}},
        {n("Check_W_ChoBang", 22), 'C', u("동일처방 확인안함"), {}},
        {n("Check_W_ChoBang", 23), 'C', u("외용약 처방용법 무시"), {}},

        {n("Check_W_Dis", 0), 'C', u("한글 병명 사용"), {}}, {n("Check_W_Dis", 1), 'C', u("월초 병명 지우기"), {}},
        {n("Combo_W_Dis", 0), 'L', u("병명 진료과 처리 방법"), u("0.기본자료 병명진료과 적용|1.본과 적용|2.본실 적용")},
        {n("Combo_W_Dis", 1), 'L', u("병명 입력 방법 선택"),
         u("0.국제분류코드 사용|1.자기코드 사용|2.연결코드 사용|3.Zaz자기코드 사용")},
        {n("Text_W_Dis", 0), 'T', u("병명 소아과 적용 나이"), {}},

        {n("Check_W_OldSlip", 0), 'C', u("다음환자 진료시 모음장 처음 위치로"), {}},
        {n("Check_W_OldSlip", 1), 'C', u("과거력에서 영상자료 읽어오기"), {}},
        {n("Check_W_OldSlip", 2), 'C', u("과거력에서 PACS자료 읽어오기"), {}},
        {n("Check_W_OldSlip", 3), 'C', u("환자사진 먼저 불러오기"), {}},
        {n("Check_W_OldSlip", 4), 'C', u("과거 영상자료 리스트 불러오기"), {}},
        {n("Check_W_OldSlip", 5), 'C', u("과거력에 진료실을 의사명으로"), {}},
        {n("Check_W_OldSlip", 6), 'C', u("과거력에서 청구 메모 보기"), {}},
        {n("Combo_W_OldSlip", 0), 'L', u("과거 챠트 색인 기간"), u("0.1개월|1.2개월|2.6개월|3.1년|4.전부")},
        {n("Combo_W_OldSlip", 1), 'L', u("과거 챠트 색인 조건"),
         u("0.전부|1.병명만|2.증상만|3.처방만|4.병명+증상|5.병명+처방|6.처방+증상|7.화상만")},
        {n("Combo_W_OldSlip", 2), 'L', u("기타 좌우 우선 조건"), kDefEye},
        {n("Combo_W_OldSlip", 3), 'L', u("기타 좌우 Ctrl 키"), kDefEye},
    });
    // The name counts from 0 and the caption from 1, padded to two digits: Text_W_DisBuYee_0 is
    // captioned "병명 부위 명칭 01" and Text_W_DisBuYee_9 ends in "10".
    for (int i = 1; i <= 10; ++i)
        t.push_back({n("Text_W_DisBuYee", i - 1), 'T', u("병명 부위 명칭 %1").arg(i, 2, 10, QLatin1Char('0')), {}});
}

void printerAndOtherPages(std::vector<ControlCase> &t)
{
    // Indexed by control number like the path captions. Entry 9 is nullptr because
    // Combo_W_Printer_9 offers its own two choices instead of the common printer list, and is
    // added separately below.
    const char *choices[] = {"약국프린터 선택",     "주사실프린터 선택", "영수증프린터 선택", "검사실프린터 선택",
                             "방사선실프린터 선택", "물리실프린터 선택", "보관용프린터 선택", "처방전프린터 선택",
                             "IC카드 프린터 선택",  nullptr,             "인터넷처방전 선택", "안경처방전 프린터",
                             "예약증프린터 선택"};
    for (int i = 0; i <= 12; ++i)
        if (choices[i])
            t.push_back({n("Combo_W_Printer", i), 'L', u(choices[i]), u("@P")});
    t.insert(t.end(), {
        {n("Combo_W_Printer", 9), 'L', u("무선처방전 선택"), u("0.사용 않함.|1.KRD RF 무전기")},
        {n("Text_W_Printer", 0), 'T', u("LPT경로 1~4"), {}}, {n("Text_W_Printer", 1), 'T', {}, {}},
        {n("Text_W_Printer", 2), 'T', {}, {}}, {n("Text_W_Printer", 3), 'T', {}, {}},
        {n("Text_W_Printer", 4), 'T', u("LPT경로 5~8"), {}}, {n("Text_W_Printer", 5), 'T', {}, {}},
        {n("Text_W_Printer", 6), 'T', {}, {}}, {n("Text_W_Printer", 7), 'T', {}, {}},
        {n("Combo_W_Printer", 16), 'F', u("사용자정의프린터 사용시 기본프린터"), u("@printers")},
        {n("Combo_W_Printer", 13), 'F', u("사용자정의프린터1~3"), u("@printers")},
        {n("Combo_W_Printer", 14), 'F', {}, u("@printers")}, {n("Combo_W_Printer", 15), 'F', {}, u("@printers")},
        {n("Ribbon_W_Command", 3), 'B', u("모든 사용자 적용"), {}},

        {n("Text_W_Print", 0), 'T', u("원외처방전 시작번호"), {}, u("Ex) '시작번호~끝번호'('1000~1999')")},
        {n("Text_W_Print", 1), 'T', u("원외처방전 사용기간"), {}},
        {n("Text_W_Print", 2), 'T', u("원외처방전 출력매수"), {}},
        {n("Combo_W_Print", 0), 'L', u("원외처방전 용지선택"), u("0.백지 A4|1.폼지 A4|2.폼지 연속용지|3.롤 용지")},
        {n("Text_W_Print", 3), 'T', u("미니프린터 종이넘김"), {}}, {n("Text_W_Print", 4), 'T', u("영수증 출력 매수"), {}},
        {n("Combo_W_Print", 1), 'L', u("영수증 용지선택"), u("0.간이 A4|1.간이 롤|2.정식 A4(가로)|3.정식 롤|4.정식 A4(세로)")},

        {n("Combo_W_SuNap", 0), 'L', u("진료비 수납화면 처리방법"),
         u("0.전부 보이기|1.진료비 전체 안보이기|2.수납액만 보이기|3.전부 보이지 않기")},
        {n("Text_W_SuNap", 7), 'T', u("처방 7일이상 수납금액"), {}},
        {n("Text_W_SuNap", 8), 'T', u("일반외래 일률적 수납(%)"), {}},
        {n("Text_W_SuNap", 9), 'T', u("일반입원 일률적계산(%)"), {}},
        {n("Check_W_SuNap", 7), 'C', u("챠트에서 수납채크하기"), {}, u("가격창에서 수납채크박스로 포커스가 간다.")},
        {n("Check_W_SuNap", 8), 'C', u("일반외래 수가별 일률적 계산"), {}, kHintC},
        {n("Check_W_SuNap", 9), 'C', u("급여는 100% 비급여만 DC 적용되게 (접수분류로 자동DC시-'분류명/할인률')"), {}, kHintC},
        {n("Check_W_SuNap", 10), 'C', u("챠트에서 접수구분(DC) 선택"), {},
         u("접수구분으로 DC산정시 챠트에서 바로 수정 가능하게......")},

        {n("Check_W_Etc", 0), 'C', u("챠트그림 사용"), {}}, {n("Check_W_Etc", 1), 'C', u("챠트 제목 표시"), {}},
        {n("Check_W_Etc", 2), 'C', u("보류시 검사확인 전달"), {}},
        {n("Check_W_Etc", 3), 'C', u("기초검사 2라인 입력(좌우검사처럼)"), {}},
        {n("Check_W_Etc", 4), 'C', u("챠트에서 진료실 지정 할 수 있게(원무과 입력)"), {}},
        {n("Check_W_Etc", 5), 'C', u("입원 약속처방시 원외처방도 원내로"), {}},
        {n("Combo_W_Etc", 0), 'L', u("병용금기성분 확인"), kDur}, {n("Combo_W_Etc", 1), 'L', u("연령금기성분 확인"), kDur},
        {n("Check_W_Etc", 6), 'C', u("챠트저장시 금기성분 확인"), {}},
        {n("Check_W_Etc", 7), 'C', u("내원달력 오늘로 초기화"), {}},
        {n("Check_W_Etc", 8), 'C', u("백신 예정일 토요일 제외"), {}},

        {n("Text_W_AprEtc", 2), 'T', u("가맹점번호"), {}},
        {n("Text_W_AprEtc", 0), 'T', u("승인 실패시 재시도 횟수"), {}},
        {n("Text_W_AprEtc", 1), 'T', u("현금영수증 최소 발행 금액"), {}},
        {u("Check_W_AprEtc"), 'C', u("수납체크시 자동인증"), {}},

        {u("Text_W_AskSu"), 'T', u("처방전 발행 과수"), {}}, {n("Ribbon_W_Command", 0), 'B', u("저    장"), {}},
        {n("Ribbon_W_Command", 1), 'B', u("종료(Esc)"), {}}, {n("Ribbon_W_Command", 2), 'B', u("적  용"), {}},
    });
    // Captions of Check_W_SuNap_0 to _6, in index order. Boxes 7 to 10 carry tooltips and are
    // therefore written out above. The loop bound has to follow the array's length when an entry
    // is added.
    const char *payment[] = {"챠트에서 진료비 계속보기",     "두번 내원시 차액금만 수납",   "입원 저장시 가격창 자동 닫기",
                             "수납영수증 당일분만 계산하기", "일반만 처방시 자동 일반 처리", "백신만 처방시 자동 일반 처리",
                             "보류시 가격창 자동 닫기"};
    for (int i = 0; i < 7; ++i)
        t.push_back({n("Check_W_SuNap", i), 'C', u(payment[i]), {}});
    // Name and caption are one apart: Text_W_SuNap_0 holds the amount captioned for day 1 and
    // Text_W_SuNap_6 the one for day 7. Fields 7 to 9 are listed above.
    for (int i = 0; i < 7; ++i)
        t.push_back({n("Text_W_SuNap", i), 'T', u("처방 %1일 수납금액").arg(i + 1), {}});
    for (int i = 0; i < 10; ++i)
        t.push_back({n("Text_W_Etc", i), 'T', u("챠트그림 화일명%1").arg(i + 1, 2, 10, QLatin1Char('0')), {}});
    // Seventeen captions whose position is the number of the Check_W_Print box. Inserting one in
    // the middle shifts the expected caption of every later box.
    const char *prints[] = {"보관용에 용량,용법,일수로 출력", "보관용에 진료과 출력",      "보관용에 병명명 출력",
                            "보관용에 용법 풀어서 출력",      "보관용에 수납액 출력",      "보관용에 출력시간 출력",
                            "보관용에 증상 출력",             "보관용에 주의사항 출력",    "보관용에 주사제 적색출력",
                            "보관용에 검사 적색출력",         "보관용에 방사선 적색출력",  "보관용에 수술 적색출력",
                            "보관용에 물리치료 적색출력",     "원외처방전 원내주사 출력",  "원외처방전 병명 출력",
                            "원외처방전 바코드 출력",         "원외처방전 대체여부 출력"};
    for (int i = 0; i < 17; ++i)
        t.push_back({n("Check_W_Print", i), 'C', u(prints[i]), {}});
    const char *reception[] = {"예약환자 자동 대기자 등록", "접수시 진료기록 신상 출력", "신상등록 기본값",
                               "접수 (상) 대기수납 (하)", "수납(좌) 대기(우)", "접수시 접수증 출력(발행)",
                               "수납 채크시 장부 불러오지 않게", "재접수시 접수시간 변동 유무 물어보기",
                               "접수 대기자 접수시간으로 소트", "접수 저장만시 진료과/진료실은 적용"};
    for (int i = 0; i < 10; ++i)
        t.push_back({n("Check_W_JubSu", i), 'C', u(reception[i]), {}});
}

std::vector<ControlCase> allControls()
{
    std::vector<ControlCase> t;
    departmentPages(t);
    personalAndChartPages(t);
    printerAndOtherPages(t);
    return t;
}

// Turns the items column into the list a combo must show. Specs starting with "@" stand for lists
// shared by several combos or built at run time; everything else is split at '|'.
QStringList expectedItems(const QString &spec)
{
    // This list and the two after it come from the application's own functions, so the test proves
    // that the combo shows the same list as those functions return, not what the entries say.
    if (spec == QLatin1String("@kwa"))
        return Class_W_SubFunction::Combo_Items(Class_W_SubFunction::ComboList::Kwa);
    if (spec == QLatin1String("@room"))
        return Class_W_SubFunction::Combo_Items_Sil();
    if (spec == QLatin1String("@julsa"))
        return SetupConvert::sunapJulsaItems(0);
    // The printer combos start with an item holding a single blank, ahead of the names the test
    // support supplies, so the first printer sits at index 1.
    if (spec == QLatin1String("@printers"))
        return QStringList{QStringLiteral(" ")} + setuptest::printers();
    // Spelled out here rather than taken from the application, so a change of wording or order in
    // the printer choices makes the test fail. There are fourteen entries, numbered 0 to 13, and
    // each number equals the entry's index.
    if (spec == QLatin1String("@P"))
        return u("0.출력 않함|1.LPT1-도트프린터|2.LPT2-도트프린터|3.LPT3-도트프린터|4.LPT4-도트프린터|"
                 "5.LPT5-도트프린터|6.LPT6-도트프린터|7.LPT7-도트프린터|8.LPT8-도트프린터|9.일반프린터|"
                 "10.사용자정의1|11.사용자정의2|12.사용자정의3|13.SRP770-라벨프린터")
            .split(QLatin1Char('|'));
    return spec.split(QLatin1Char('|'));
}

// The caption of a control: a check box's or button's own text, else the label that names it.
QString captionOf(const QWidget *w, const QWidget *window)
{
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    // Text boxes and combos have no caption of their own; the label whose buddy they are supplies
    // it. findChildren searches all levels below the window, so the label may sit on any page. The
    // first match wins.
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->buddy() == w)
            return label->text();
    // A control without a label yields a null string, which compares equal to the empty caption in
    // the table. Text_W_Hos_9 is such a case.
    return {};
}

// Checks one control against its table entry. The ASSERT macros leave only this function, so after
// a null pointer the calling loop still goes on to the next control. They also require the return
// type to stay void.
void expectControl(const frm_W_Setup &win, const ControlCase &c)
{
    // Adds the control's name to every failure reported below; without it, failures from the long
    // loop could not be told apart.
    SCOPED_TRACE(c.name.toStdString());
    const QWidget *w = win.findChild<QWidget *>(c.name);
    ASSERT_NE(w, nullptr);
    const QString caption = captionOf(w, &win);
    if (c.caption.endsWith(QLatin1String("[ex)")))
        EXPECT_TRUE(caption.startsWith(c.caption) && caption.endsWith(QLatin1String("']"))) << caption.toStdString();
    else
        EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(w->toolTip(), c.hint);
    // Both casts may give null here. Only the branch that needs the pointer asserts it, so a check
    // box passes through with both of them null.
    const auto *combo = qobject_cast<const QComboBox *>(w);
    const auto *edit = qobject_cast<const QLineEdit *>(w);
    switch (c.form) {
    // Password and plain boxes share the check and differ in the echo mode, so a password field
    // that shows its text in clear fails, and so does a plain box that hides it.
    case 'T':
    case 'P':
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->echoMode(), c.form == 'P' ? QLineEdit::Password : QLineEdit::Normal);
        break;
    case 'C':
        EXPECT_NE(qobject_cast<const QCheckBox *>(w), nullptr);
        break;
    case 'B':
        EXPECT_NE(qobject_cast<const QAbstractButton *>(w), nullptr);
        break;
    // F and L arrive here, and so would any unknown letter. Only L expects an editable combo.
    default:
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->isEditable(), c.form == 'L');
        // Declared directly under the last label of the switch. A case added after it would jump
        // over this initialisation and not compile unless the branch gets its own braces.
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        EXPECT_EQ(items, expectedItems(c.items));
    }
}

// Collects the rows of all setup pages in a fixed order, which the round trip relies on to pair
// wanted and gathered values. The result points into the pages, so the page functions must hand
// out objects that outlive the vector.
std::vector<const SetupPages::Row *> allRows()
{
    std::vector<const SetupPages::Row *> rows;
    auto add = [&rows](const SetupPages::Page &p) {
        for (const SetupPages::Row &r : p.rows)
            rows.push_back(&r);
    };
    for (const SetupPages::Page &p : SetupPages::kwaPages())
        add(p);
    add(SetupPages::personalPage());
    for (const SetupPages::Page &p : SetupPages::chartSubPages())
        add(p);
    add(SetupPages::receptionPage());
    add(SetupPages::otherPage());
    return rows;
}

QStringList tabTexts(const QTabWidget *tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

} // namespace

// Compares window and table in both directions: each listed control must exist as described, and
// each row of the pages must be listed. A new row therefore needs an entry in one of the three
// functions above.
TEST_F(SetupWindowTest, EveryControlUnderItsNameWithCaptionKindAndItems)
{
    w->ShowSettings(1);
    std::set<QString> names;
    for (const ControlCase &c : allControls()) {
        // insert reports false for a name already in the set, so an entry pasted twice with an
        // unchanged index is caught here.
        EXPECT_TRUE(names.insert(c.name).second) << "listed twice: " << c.name.toStdString();
        expectControl(*w, c);
    }
    // Works in one direction only: table entries that belong to no row are allowed here, since
    // their existence was already checked in the window.
    for (const SetupPages::Row *r : allRows())
        EXPECT_TRUE(names.contains(r->name)) << "not in the list above: " << r->name.toStdString();
}

TEST_F(SetupWindowTest, PagesTitlesGridAndNotes)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("OrvSql2002 Setup"));
    EXPECT_EQ(tabTexts(control<QTabWidget>(w.get(), QStringLiteral("Tab_W_KwaPages"))),
              u("병원명세|진료기본|자료위치|청구관련|항목등록").split(QLatin1Char('|')));
    EXPECT_EQ(tabTexts(control<QTabWidget>(w.get(), QStringLiteral("Tab_W_UserPages"))),
              u("개인신상|챠트설정|접수설정|기타설정").split(QLatin1Char('|')));
    EXPECT_EQ(tabTexts(control<QTabWidget>(w.get(), QStringLiteral("Tab_W_ChartPages"))),
              u("처  방|병  명|과거력|프린터|출력조건|수납계산|기  타").split(QLatin1Char('|')));
    // An ASSERT, because the lines below dereference the grid. Its 20 rows and 5 columns match the
    // 20 entries of 5 lists that the round trip fills for a slot.
    ASSERT_NE(w->Sp_W_HangMok, nullptr);
    EXPECT_EQ(w->Sp_W_HangMok->MaxRows(), 20);
    EXPECT_EQ(w->Sp_W_HangMok->MaxCols(), 5);
    QStringList headers;
    // Row 0 is the heading row and columns count from 1, so the five headings are read from cells
    // (0, 1) to (0, 5).
    for (int c = 1; c <= 5; ++c)
        headers << w->Sp_W_HangMok->text(0, c);
    EXPECT_EQ(headers, u("기초/초음파 검사|좌우검사|접수분류|예약분류|의사성명").split(QLatin1Char('|')));
    // The notes are found by text alone, because they are looked up without an object name. Each
    // one must equal a label's whole text; a label that merely contains it does not count.
    QStringList labels;
    for (const QLabel *l : w->findChildren<QLabel *>())
        labels << l->text();
    for (const char *note : {"[※ 요양기관번호는 하나이고 진료과는 2개 이상일 경우 사용. 기본값은 '1'. 진료과별 처방전 발행시]",
                             "[※ 챠트에서 의사을 선택할 수 있게 할려면 의사성명에 '의사명/면허번호'으로 입력.-처방전 면허번호 출력]",
                             "[※ 접수분류로 자동 DC를 할려면 접수분류에 '분류명/할인률'으로 입력. - ex)'친척/50' ]",
                             "[※ 위의 분리청구과와 같은 것이 존재해야함]", "[※ 가, 나, 다 진료군에 해당되는 설정]",
                             "[현금영수증]", "이상"})
        EXPECT_TRUE(labels.contains(u(note))) << note;
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(w->findChild<QAbstractButton *>(n("Ribbon_W_HeadCom", i)), nullptr) << i;
    EXPECT_NE(w->findChild<QTabBar *>(QStringLiteral("Tab_W_Kwa")), nullptr);
    EXPECT_NE(w->findChild<QComboBox *>(QStringLiteral("Combo_UserList")), nullptr);
}

namespace {

using SetupCatalogue::FieldRef;
using SetupConvert::Kind;

// A value of the row's kind that its control can show; `salt` makes it
// differ from row to row.
void setShowable(const SetupPages::Row &r, const FieldRef &ref, int salt, const frm_W_Setup &win)
{
    // A visitor with one overload for each type a reference can hold. It writes through the
    // pointer, so the value lands directly in the record that the reference was taken from.
    struct Setter {
        const SetupPages::Row &r;
        int salt;
        int listCount;
        void operator()(QString *t) const
        {
            // Printer names have to come from the known list, which needs at least two entries for
            // salt % 2. A time is padded to a valid clock value: salt 65 gives "17:05". Other
            // texts get a blank at each end and a quote, so trimming or mishandling a quote shows
            // up as a difference.
            if (r.kind == Kind::Printer)
                *t = setuptest::printers().at(salt % 2);
            else if (r.kind == Kind::Time)
                *t = QStringLiteral("%1:%2").arg(salt % 24, 2, 10, QLatin1Char('0')).arg(salt % 60, 2, 10, QLatin1Char('0'));
            else
                *t = QStringLiteral(" 값'%1 ").arg(salt);
        }
        void operator()(short *v) const
        {
            // The value must be one the control can represent, or the round trip would fail for no
            // good reason. A list index stays below the item count, which must not be zero. A
            // department takes salt 7 to 57 and salt 28 to 1. WholeAtLeastOne runs from 2 to 9.
            switch (r.kind) {
            case Kind::List: *v = short(salt % listCount); break;
            case Kind::Department: *v = short(salt % 2 ? 50 + salt % 10 : salt % 27); break;
            case Kind::Check: *v = -1; break;
            case Kind::WholeAtLeastOne: *v = short(2 + salt % 8); break;
            default: {
                // A value the row's setting means.
                const double lowest = std::max(r.bounds.smallest, -32768.0);
                // Clips the row's bounds to the range of a short and counts both ends. With bounds
                // 1 to 9 the span is 9, so salt 3 gives 1 + 111 % 9 = 4. The factor 37 spreads
                // neighbouring rows apart.
                const int span = int(std::min(r.bounds.largest, 32767.0) - lowest) + 1;
                *v = short(lowest + (salt * 37) % span);
                break;
            }
            }
        }
        // Multiples of a quarter are exact in binary, so the value itself brings no rounding into
        // the later comparison: salt 3 gives 4.25.
        void operator()(float *v) const { *v = float(salt) * 1.25f + 0.5f; }
        void operator()(bool *v) const { *v = true; }
        void operator()(const SetupCatalogue::ListRef &) const {}
    };
    // The item count is read from the live combo, before the test calls ShowSettings, so list
    // combos must already be filled by then. Rows without a combo pass 0, which only the List
    // branch would divide by.
    const auto *combo = win.findChild<QComboBox *>(r.name);
    std::visit(Setter{r, salt, combo ? combo->count() : 0}, ref);
}

// Gives a member's address as its identity, so two references can be compared whatever their type.
// List entries have no single address and yield null.
const void *addressOf(const FieldRef &ref)
{
    // The explicit return type is required: std::visit needs the same result type from every
    // alternative, while the pointers differ in type.
    return std::visit([](auto p) -> const void * {
        if constexpr (std::is_same_v<decltype(p), SetupCatalogue::ListRef>)
            return nullptr;
        else
            return p;
    }, ref);
}

// Wraps the bare reference in a Field so that texts, numbers and flags all become comparable
// strings. Wanted and gathered values are encoded with the same row and kind, so only the member's
// value can make them differ.
QString encoded(const FieldRef &ref) { return SetupCatalogue::encode({0, SetupCatalogue::Kind::Text, ref}); }

} // namespace

// Fills the record, shows it, blanks the record and gathers it back from the screen. Whatever then
// equals the original must have passed through a control or the grid.
TEST_F(SetupWindowTest, EveryMemberOfASlotAndOfTheUserRoundTripsThroughTheScreen)
{
    constexpr short slot = 3;
    SetupRecord &rec = Setup_Rec();
    // Set by hand rather than by the row loop, and expected back as 7 after the gather.
    rec.User.AskKwaSu_I = 7;
    const std::vector<const SetupPages::Row *> rows = allRows();
    int salt = 1;
    for (const SetupPages::Row *r : rows)
        setShowable(*r, r->ref(rec, slot), salt++, *w);
    // Fills the 100 grid entries of the slot with distinct texts, such as " 항목 3-2" for entry 3 of
    // list 2. setShowable leaves list references alone, so this is the only place they get a
    // value. The leading blank must survive too.
    for (short i = 1; i <= 20; ++i)
        for (int list = 0; list < 5; ++list)
            rec.Kwa(slot).Hang.Set(Class_W_Setup_Public_Hang::List(list), i, QStringLiteral(" 항목 %1-%2").arg(i).arg(list));
    // The copy and the encoded strings have to be taken before the record is blanked, because the
    // references point into rec itself and would afterwards read the new contents.
    const SetupRecord shown = rec;
    QStringList want;
    for (const SetupPages::Row *r : rows)
        want << encoded(r->ref(rec, slot));

    w->ShowSettings(slot);
    // Without this reset the comparison would pass even if GatherSettings wrote nothing. The
    // assignment happens in place, so rec still refers to the record the window works on.
    rec = SetupRecord();
    w->GatherSettings(slot);

    EXPECT_EQ(rec.User.AskKwaSu_I, 7);
    // want was built in the order of rows, so equal indices belong to the same member. The
    // references are taken afresh from the gathered record.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(encoded(rows[i]->ref(rec, slot)), want.at(qsizetype(i))) << rows[i]->name.toStdString();
    for (short i = 1; i <= 20; ++i)
        for (int list = 0; list < 5; ++list) {
            const auto l = Class_W_Setup_Public_Hang::List(list);
            EXPECT_EQ(rec.Kwa(slot).Hang.Get(l, i), shown.Kwa(slot).Hang.Get(l, i)) << i << "/" << list;
        }
    EXPECT_EQ(rec.Kwa(slot).Hos.NameHospital_T, shown.Kwa(slot).Hos.NameHospital_T) << "texts keep their blanks";
    // The record was blank before the gather, so any text in slot 2 could only come from
    // GatherSettings writing outside the slot it was given.
    EXPECT_EQ(rec.Kwa(2).Hos.NameHospital_T, QString()) << "other slots untouched";
    // A message here would mean that the window objected to one of the values, although
    // setShowable picks only values the controls can show.
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// Matches controls and stored members by address. Both sides must use the same record and the same
// slot, here 4, or no address would agree.
TEST_F(SetupWindowTest, TheControlsCarryEveryCatalogueMemberOnce)
{
    SetupRecord &rec = Setup_Rec();
    // A multiset keeps duplicates, so a member bound to two controls makes the comparison fail
    // just as a member without a control does. A plain set would hide the first case.
    std::multiset<const void *> carried;
    for (const SetupPages::Row *r : allRows())
        carried.insert(addressOf(r->ref(rec, 4)));
    std::multiset<const void *> catalogue;
    // List entries are left out because the grid holds them rather than a control of their own;
    // the round trip covers them separately.
    for (const SetupCatalogue::Field &f : SetupCatalogue::kwaFields(rec.Kwa(4)))
        if (f.kind != SetupCatalogue::Kind::ListEntry)
            catalogue.insert(addressOf(f.ref));
    for (const SetupCatalogue::Field &f : SetupCatalogue::userFields(rec.User))
        if (f.row != SetupCatalogue::kSunapSumHideRow)
            catalogue.insert(addressOf(f.ref));
    EXPECT_EQ(carried, catalogue) << "the lists of rows 141-240 are the grid; row 580 has no control";
}
