// The department pages of the settings window: institution, treatment
// rules, folders and claim options of the shown claim-department slot.
#include "app/ui/setup/setuppage.h"

namespace orv::app::SetupPages {
namespace {

using Hos = Class_W_Setup_Public_Hos;
using Jin = Class_W_Setup_Public_Jin;
using Pth = Class_W_Setup_Public_Path;
using Ask = Class_W_Setup_Public_Ask;
using SetupConvert::Kind;

// Evaluates to a function pointer, not to a field: the row stores it and the slot is supplied at
// call time, so one static table serves all department slots. A pointer to a member of an
// unrelated class does not compile, because kwaRef() applies it to the Hos part of the slot.
template <auto M>
constexpr RefFn hos = &kwaRef<&SetupKwaSlot::Hos, M>;
// Same scheme for the Jin part. The member's type must be one whose address converts to a
// FieldRef, or the row does not compile.
template <auto M>
constexpr RefFn jin = &kwaRef<&SetupKwaSlot::Jin, M>;
template <auto M>
constexpr RefFn pth = &kwaRef<&SetupKwaSlot::Path, M>;
template <auto M>
constexpr RefFn ask = &kwaRef<&SetupKwaSlot::Ask, M>;

// Consulting rooms 1 to 20, each with its doctor in the department's lists.
constexpr double kRooms = 20;
// Claim groups are numbered with one digit.
constexpr double kLastClaimGroup = 9;

// Tooltip shared by five rows of jinPage(), so an edit here shows on all five. It is a
// namespace-scope object set up at program start, so kwaPages() must not be called from another
// file's static initialiser.
const QString kHintA = QStringLiteral("진료과가 여럿이고 청구는 하나로 할경우 초재진을 청구기준으로 하고 싶을떄");
// Tooltip shared by two rows of jinPage().
const QString kHintB = QStringLiteral("자보에서 주사수기료 의보처럼 계산하게");

// Row order sets the place on the page and the index sets the object name, independently: the
// third text field, 병원명, is Text_W_Hos_3. A row can be moved without renaming its control, while a
// changed index gives the control another name.
Page hosPage()
{
    const char *T = "Text_W_Hos";
    // Designated initialisers have to follow the member order of Page. columns stays at its
    // default of 2, so the ten rows before the address fill five lines. The address then opens a
    // line of its own, and its second field, which has no caption and so gets no label, continues
    // on that line. The room count carries bounds of 0 to 20, in step with the rooms that
    // Items::Room offers.
    return {.title = QStringLiteral("병원명세"), .rows = {
        sourced(QStringLiteral("진료과(처방전기준)"), "Combo_W_Hos", 0, Kind::Department, hos<&Hos::Kwa_I>,
                Items::Department, false),
        whole(QStringLiteral("진료실수"), T, 0, hos<&Hos::JinRouSilSu_I>, {0, kRooms}),
        fixedList(QStringLiteral("병원구분"), "Combo_W_Hos", 1, hos<&Hos::HospitalGuBun_I>,
                  {QStringLiteral("0.의원(보호1차진료기관)"), QStringLiteral("1.의원(보호2차진료기관)"),
                   QStringLiteral("2.병원"), QStringLiteral("3.병원(군,면,읍)"), QStringLiteral("4.종합병원"),
                   QStringLiteral("5.3차진료기관")}),
        text(QStringLiteral("요양기관기호"), T, 1, hos<&Hos::NumberYouYang_T>),
        text(QStringLiteral("병원명"), T, 3, hos<&Hos::NameHospital_T>),
        text(QStringLiteral("대표자명"), T, 5, hos<&Hos::NameCEO_T>),
        text(QStringLiteral("사업자등록번호"), T, 4, hos<&Hos::NumberOffice_T>),
        text(QStringLiteral("전화번호"), T, 7, hos<&Hos::NumberTel_T>),
        text(QStringLiteral("우편번호"), T, 6, hos<&Hos::NumberPost_T>),
        text(QStringLiteral("팩스번호"), T, 2, hos<&Hos::NumberFax_T>),
        text(QStringLiteral("소 재 지"), T, 8, hos<&Hos::Addr1_T>).at(Place::Line),
        text(QString(), T, 9, hos<&Hos::Addr2_T>).at(Place::SameLine),
        text(QStringLiteral("자동차보험지정번호"), T, 10, hos<&Hos::NumberJaBo_T>),
        text(QStringLiteral("산업재해지정번호"), T, 11, hos<&Hos::NumberSanJe_T>),
        text(QStringLiteral("공제지정번호"), T, 12, hos<&Hos::NumberKonJe1_T>),
        text(QStringLiteral("은행명 계좌번호"), T, 13, hos<&Hos::NumberKonJe2_T>),
        text(QStringLiteral("방사선 전문의번호"), T, 14, hos<&Hos::XrayDrNumber_T>),
        text(QStringLiteral("방사선전문의주민번호"), T, 15, hos<&Hos::XrayDrJumin_T>),
        text(QStringLiteral("방사선 전문의성명"), T, 16, hos<&Hos::XrayDrName_T>),
        text(QStringLiteral("방사선전문의면허번호"), T, 17, hos<&Hos::XrayDrMunHer_T>),
        text(QStringLiteral("Server Name"), T, 18, hos<&Hos::DbServerName_T>),
        text(QStringLiteral("Database Name"), T, 19, hos<&Hos::Dbname_T>),
        check(QStringLiteral("청구SW인증버전"), "Check_W_Hos", 0, hos<&Hos::AskSwVer_I>),
    }};
}

// All 32 rows are plain cells in two columns and make 16 lines, so a row inserted in the middle
// moves the later ones by one cell and changes which fields stand side by side. Check boxes, text
// fields and lists have separate name prefixes, which is why index 0 can occur three times.
Page jinPage()
{
    const char *C = "Check_W_JinRou";
    const char *T = "Text_W_JinRou";
    const char *L = "Combo_W_JinRou";
    // The rounding list (수납액 절사 조건) has no items in its row: makeList() leaves it empty until
    // loading. In the other two lists the leading number equals the item's position counted from
    // 0, as in "2.내원일이 30일 이후 일때", the third item, so a new item belongs at the end.
    return {.title = QStringLiteral("진료기본"), .rows = {
        check(QStringLiteral("챠트번호 일련번호 사용"), C, 0, jin<&Jin::AutoChtNo_B>),
        check(QStringLiteral("투약일수로 초재진 산정"), C, 1, jin<&Jin::ToYakilSuChoJeJin_B>),
        check(QStringLiteral("자보 수기료 의보처럼"), C, 5, jin<&Jin::JaBo_SuGiRou_Bohum_B>).tip(kHintB),
        check(QStringLiteral("사회복지법인개설"), C, 9, jin<&Jin::SocialWelfare_B>).tip(kHintA),
        check(QStringLiteral("동일약 조제료 누적 안함"), C, 2, jin<&Jin::NotSameDrugJojerouNujuk_B>),
        check(QStringLiteral("입원챠트 일괄 입력"), C, 3, jin<&Jin::IpwonBatchIn_B>),
        check(QStringLiteral("통장식 수납대장 적용"), C, 6, jin<&Jin::Bank_List_Use_B>).tip(kHintB),
        check(QStringLiteral("의약분업예외지역"), C, 10, jin<&Jin::DivisionException_B>).tip(kHintA),
        timeOfDay(QStringLiteral("진료 시작(24시간제 09:00)"), T, 0, jin<&Jin::TimeJinrouStart_T>),
        timeOfDay(QStringLiteral("진료 끝(24시간제 18:00)"), T, 1, jin<&Jin::TimeJinrouEnd_T>),
        timeOfDay(QStringLiteral("토요일 심야 적용(24시간제)"), T, 2, jin<&Jin::TimeSimyaSaturday_T>),
        timeOfDay(QStringLiteral("토요일 행위료심야 적용시간"), T, 3, jin<&Jin::TimeSimyaSaturdayHeng_T>),
        text(QStringLiteral("초재진산정시 타진료과 포함"), T, 17, jin<&Jin::AutoChoje_Kwa>),
        timeOfDay(QStringLiteral("평  일 행위료심야 적용시간"), T, 16, jin<&Jin::TimeSimyaHeng_T>),
        text(QStringLiteral("안경처방전 출력 컬럼번호"), T, 4, jin<&Jin::EyePsColume_T>),
        text(QStringLiteral("UA 4종까지 수가코드번호"), T, 5, jin<&Jin::UA4_T>),
        text(QStringLiteral("UA 7종까지 수가코드번호"), T, 6, jin<&Jin::UA7_T>),
        text(QStringLiteral("UA 10종까지 수가코드번호"), T, 7, jin<&Jin::UA10_T>),
        sourced(QStringLiteral("수납액 절사 조건"), L, 0, Kind::List, jin<&Jin::SunapJulsa_I>, Items::SunapJulsa,
                true),
        list(QStringLiteral("보험증 확인메세지 확인시기"), L, 1, jin<&Jin::BohumHakinMsg_I>,
             {QStringLiteral("0.조건없음."), QStringLiteral("1.내원일이 해당월 처음일때"),
              QStringLiteral("2.내원일이 30일 이후 일때")}),
        text(QStringLiteral("좌우검사 대신 다른 명칭"), T, 8, jin<&Jin::NameEyeLab_T>),
        text(QStringLiteral("기초검사 대신 다른 명칭"), T, 9, jin<&Jin::NameDeflab_T>),
        list(QStringLiteral("백신 다음 접종일 적용방법"), L, 2, jin<&Jin::VaccineJubjong_I>,
             {QStringLiteral("0.달단위 적용"), QStringLiteral("1.일단위로 적용")}),
        text(QStringLiteral("초재진 구분일수"), T, 10, jin<&Jin::DayCountChoJeJin_T>),
        text(QStringLiteral("대기자 콜 컴퓨터 IP주소 1"), T, 11, jin<&Jin::Call_IP_Addr1_T>),
        text(QStringLiteral("대기자 콜 컴퓨터 IP주소 2"), T, 12, jin<&Jin::Call_IP_Addr2_T>),
        text(QStringLiteral("대기자 콜 컴퓨터 IP주소 3"), T, 13, jin<&Jin::Call_IP_Addr3_T>),
        text(QStringLiteral("대기자 콜 컴퓨터 IP주소 4"), T, 14, jin<&Jin::Call_IP_Addr4_T>),
        check(QStringLiteral("청구그릅으로 초재진 산정"), C, 4, jin<&Jin::AskGroupChoJeJin_B>).tip(kHintA),
        text(QStringLiteral("만성질환코드(입력시 년/월횟수 표시)"), T, 15, jin<&Jin::ManSungCode_T>),
        check(QStringLiteral("입원후 외래시 재진 산정"), C, 7, jin<&Jin::ChoJeJin_Ip_PoHam_B>).tip(kHintA),
        check(QStringLiteral("입원 영수증 발급 후 수납집계"), C, 8, jin<&Jin::IpYs_After_Sunap_B>).tip(kHintA),
    }};
}

// One cell per line with captionAfter: the field stands in grid column 0 and its caption, with the
// example path, in column 1.
Page pathPage()
{
    const char *T = "Text_W_Path";
    // captionAfter affects cells only. The last three rows share one line through Line, SameLine,
    // SameLine, and addToLine() puts their captions before the fields. tip() and at() return a
    // reference to the temporary Row, which is copied into the list before the full expression
    // ends. Four backslashes in a caption's source text show as two on the page.
    return {.title = QStringLiteral("자료위치"), .columns = 1, .captionAfter = true, .rows = {
        text(QStringLiteral("메세지 전송위치[ex)'\\\\server\\orvsql\\msg']"), T, 0, pth<&Pth::Msg_T>),
        text(QStringLiteral("대기자 전송위치[ex)'\\\\server\\orvsql\\send']"), T, 1, pth<&Pth::Send_T>),
        text(QStringLiteral("영상자료 저장위치[ex)'\\\\server\\orvsql\\capture']"), T, 2, pth<&Pth::Capture_T>),
        text(QStringLiteral("PACS 저장위치[ex)'\\\\server\\pacs']"), T, 3, pth<&Pth::Pacs_T>),
        text(QStringLiteral("디스켙 청구위치[ex)'\\\\server\\orvsql\\disk']"), T, 4, pth<&Pth::Disk_T>),
        text(QStringLiteral("EDI 청구위치[ex)'\\\\server\\orvsql\\edi']"), T, 5, pth<&Pth::EDI_T>),
        text(QStringLiteral("KT/EDI송신위치[ex)'c:\\ktedi\\tr\\gen_in']"), T, 6, pth<&Pth::Ask_T>),
        text(QStringLiteral("EDI수신문서위치[ex)'\\\\server\\orvsql\\edisusin']"), T, 7, pth<&Pth::EDISusin_T>),
        text(QStringLiteral("심평원DRG프로그램위치[ex)'c:\\drg2002']"), T, 8, pth<&Pth::DRGExeDir_T>),
        text(QStringLiteral("DRG청구화일저장위치[ex)'\\\\server\\orvsql\\drg']"), T, 9, pth<&Pth::DRGAsk_T>),
        text(QStringLiteral("심평원  DRG프로그램"), T, 10, pth<&Pth::DRGExeFile_T>).tip(QStringLiteral("ex) drg2002.exe"))
            .at(Place::Line),
        text(QStringLiteral("분류화일(in)"), T, 11, pth<&Pth::DRGinFile_T>).tip(QStringLiteral("ex) drg2002.in"))
            .at(Place::SameLine),
        text(QStringLiteral("(out)"), T, 12, pth<&Pth::DRGoutFile_T>).tip(QStringLiteral("ex) drg2002.out"))
            .at(Place::SameLine),
    }};
}

// as() runs after whole() and replaces just the kind: the bounds given to whole() stay on the row,
// and makeControl() still produces a line edit. The note goes below the grid, and tells the user
// that the group number is for one institution number with two or more departments, with '1' as
// the usual value.
Page askPage()
{
    const char *C = "Check_W_Ask";
    const char *T = "Text_W_Ask";
    // The list numbered 5 comes first on the page. Its items join position and version: "2.060" is
    // position 2 and version 060. In these lists the leading number equals the position, and an
    // item inserted in the middle would break that pairing.
    const char *L = "Combo_W_Ask";
    return {.title = QStringLiteral("청구관련"), .rows = {
        list(QStringLiteral("서식버전"), L, 5, ask<&Ask::EdiVer_I>,
             {QStringLiteral("0.040"), QStringLiteral("1.050"), QStringLiteral("2.060")}),
        check(QStringLiteral("정액병명 분리 사용"), C, 0, ask<&Ask::DisJungyekUse_B>),
        check(QStringLiteral("청구시 병명 모두 본과적용"), C, 1, ask<&Ask::DisBonKwaJukyoung_B>),
        check(QStringLiteral("감추기 청구 안함"), C, 2, ask<&Ask::HiddenNotAsk_B>),
        check(QStringLiteral("청구병명개시일 챠트입력된 날짜로"), C, 3, ask<&Ask::DisDayChart_B>),
        check(QStringLiteral("진료기간(총투여일) 누적하기"), C, 4, ask<&Ask::JinrouKikanAppend_B>),
        check(QStringLiteral("수탁검사 과별 산정"), C, 5, ask<&Ask::SutakKwaAsk_B>),
        text(QStringLiteral("청구 드라이브"), T, 0, ask<&Ask::DiskDrive_T>),
        text(QStringLiteral("청구 작성자 성명"), T, 1, ask<&Ask::DiskMakerName_T>),
        text(QStringLiteral("청구 작성자주민번호"), T, 2, ask<&Ask::DiskMakerJumin_T>),
        text(QStringLiteral("청구 청구인 성명"), T, 3, ask<&Ask::DiskAskName_T>),
        text(QStringLiteral("EDI 거래처 ID"), T, 4, ask<&Ask::EdiID_T>),
        secret(QStringLiteral("EDI 거래처 패스워드"), T, 5, ask<&Ask::EdiPassword_T>),
        text(QStringLiteral("수탁검사 실시 요양기관번호"), T, 6, ask<&Ask::SutakHospitalNumber_T>),
        list(QStringLiteral("청구-수가 유효조건"), L, 0, ask<&Ask::SugaYouhou_I>,
             {QStringLiteral("0.검색하지 않음."), QStringLiteral("1.비급여 일반가처리(+)"),
              QStringLiteral("2.비급여 감추기처리(-)"), QStringLiteral("3.비급여 보험가처리(/)"),
              QStringLiteral("4.비급여 본인부담100%처리(*)"), QStringLiteral("5.무  료 서비스처리(~)")}),
        list(QStringLiteral("청구-수가 유효조건 검색시기"), L, 1, ask<&Ask::SugaYouhouSigi_I>,
             {QStringLiteral("0.검색하지 않음."), QStringLiteral("1.챠트저장시."), QStringLiteral("2.계산심사시.")}),
        list(QStringLiteral("자보 수가산정가 적용기준"), L, 2, ask<&Ask::SanjungJabo_I>,
             {QStringLiteral("0.자보가산율 전부적용."), QStringLiteral("1.자보가 적용.")}),
        list(QStringLiteral("산재 수가산정가 적용기준"), L, 3, ask<&Ask::SanjungSanje_I>,
             {QStringLiteral("0.산재가산율 전부적용."), QStringLiteral("1.산재가 적용.")}),
        list(QStringLiteral("공상 수가산정가 적용기준"), L, 4, ask<&Ask::SanjungKongsang_I>,
             {QStringLiteral("0.공상가산율 전부적용."), QStringLiteral("1.공상가 적용.")}),
        decimal(QStringLiteral("청구 안하는 금액(이하)"), T, 7, ask<&Ask::NotAskPrice_S>, SetupConvert::kAmount),
        whole(QStringLiteral("청구Group 의사 인원수"), T, 9, ask<&Ask::AskGroupDrCount_I>, SetupConvert::kCount)
            .as(Kind::WholeAtLeastOne),
        whole(QStringLiteral("청구 Group 번호(1~9)"), T, 8, ask<&Ask::AskGroup_I>, {0, kLastClaimGroup})
            .as(Kind::WholeAtLeastOne),
        text(QStringLiteral("대행청구단체 번호"), T, 10, ask<&Ask::DeHengID_T>),
    }, .notes = {QStringLiteral("[※ 요양기관번호는 하나이고 진료과는 2개 이상일 경우 사용. 기본값은 '1'. 진료과별 처방전 발행시]")}};
}

} // namespace

// The table is built on the first call and stays unchanged at the same address until exit, so the
// Row pointers that build() stores in Bound remain valid. Returning a copy would leave them
// dangling once the copy is gone.
const std::vector<Page> &kwaPages()
{
    // The order in the braces is the order of the pages. The four pages are copied into the
    // vector, once.
    static const std::vector<Page> pages{hosPage(), jinPage(), pathPage(), askPage()};
    return pages;
}

QString hangPageTitle() { return QStringLiteral("항목등록"); }

// One header per grid column, left to right. hangNotes() refers to the third and the fifth by
// their captions, so renaming either means changing its note as well.
QStringList hangColumnHeaders()
{
    return {QStringLiteral("기초/초음파 검사"), QStringLiteral("좌우검사"), QStringLiteral("접수분류"),
            QStringLiteral("예약분류"), QStringLiteral("의사성명")};
}

// Both notes describe a slash format that the user types into a cell: doctor's name/licence number
// under 의사성명, and class name/discount rate under 접수분류, where '친척/50' gives the class 친척 a rate of
// 50.
QStringList hangNotes()
{
    return {QStringLiteral("[※ 챠트에서 의사을 선택할 수 있게 할려면 의사성명에 '의사명/면허번호'으로 입력.-처방전 면허번호 출력]"),
            QStringLiteral("[※ 접수분류로 자동 DC를 할려면 접수분류에 '분류명/할인률'으로 입력. - ex)'친척/50' ]")};
}

} // namespace orv::app::SetupPages
