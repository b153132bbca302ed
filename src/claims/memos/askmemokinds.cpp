/*
 * Converts between the forms in which a memo kind travels: its position in a fixed table, the text
 * of a list item and the code inside that text. AskMemo_KindItem_T builds the item from the table;
 * the other item functions cut it apart again or find it by rebuilding the items in turn. Builder
 * and readers share one padding width, so they must change together. Nothing here touches the
 * database or keeps state.
 */
#include "claims/memos/askmemokinds.h"

#include "app/text/trimspaces.h"

namespace orv::claims {

namespace {

// A row's index is the position stored with a memo, so moving a row or inserting one in the middle
// would change the kind of memos already saved; a new kind belongs at the end. The labels also
// steer values: askmemo.h describes rules that look for "gram" and "YYYYMMDD" in them.
const AskMemoKind kKinds[] = {
    {"MS004", "신생아 체중", {"체중(gram)", "", ""},
     "출생(또는 입원) 당시의 신생아(생후 4주미만) 체중을 그램(gram)단위로 기재"},
    {"MS005", "낮병동 재원시간", {"입원일자시간\n(YYYYMMDDHHMM)", "퇴원일자시간\n(YYYYMMDDHHMM)", ""},
     "낮병동 입원시 해당 입원일자와 재원시간을 기재(년월일시간/년월일시간)"},
    {"MT003", "개방병원 진료시 의뢰기관기호", {"의뢰요양기관기호", "진료형태(입원:1, 외래:2)", ""},
     "개방병원에서 진료를 행하고 소요비용을 개방병원에서 청구할 경우 진료를 의뢰한 요양기관(개원의원)기호 및 의뢰 "
     "당시 환자의 개원의원에서의 진료형태(입원:1, 외래:2)를 기재"},
    {"MT004", "소명자료 구분", {"첨부시 'Y'", "", ""},
     "전산청구시 우편 또는 전송망 등으로 명세서와 관견된 소명자료를 첨부하는 경우 'Y'로 기재"},
    {"MT005", "주민등록번호 상이건", {"주민번호('-'생략)", "", ""},
     "건강보험증(의료급여증)과 주민등록증상의 주민등록번호가 항이한 경우에는 주민등록증에 기재되어 있는 "
     "주민등록번호를 기재('-' 생략)"},
    {"JS001", "마취과 전문의", {"주민번호('-'생략)", "자격번호", "성명"},
     "마취의사를 초빙하여 마취를 실시한 경우 마취의사의 내역기재"},
    {"JS003", "입원시각", {"입원시각\n(YYYYMMDDHHMM)", "", ""}, "0-6시 사이에 입원한 경우 기재"},
    {"JS004", "퇴원시각", {"퇴원시각\n(YYYYMMDDHHMM)", "", ""}, "18-24시 사이에 퇴원한 경우 기재"},
    {"JS006", "시설 등의 공동이용 진료", {"실시요양기관기호", "의뢰일(YYYYMMDD)", "줄번호"},
     "의료자원을 공동 이용하는 계약에 의하여 요양기관의 시설, 인력, 장비 등을 공동이용하는 경우 실시기관의 "
     "요양기관기호와 진료의뢰일을 기재"},
    {"JS007", "개방병원 의뢰진료", {"개방병원요양기관기호", "의뢰일(YYYYMMDD)", "줄번호"},
     "개원기관이 개방병원으로 검체검사 외 검사 등을 의뢰한 경우 개방병원의 요양기관기호와 의뢰일을 기재"},
    {"JS008", "위탁진료", {"실시요양기관기호", "의뢰일(YYYYMMDD)", "줄번호"},
     "시설 공동 이용하는 경우가 아닌 요양기관에 진료를 의뢰한 경우 실시한 요양기관기호와 의뢰일을 기재"},
    {"JT003", "집중치료실", {"시작일자(YYYYMMDD)", "끝일자(YYYYMMDD)", ""},
     "집중치료실에 입원한 경우 집중치료실 입원기간 기재(신생아 집중치료실 포함)"},
    {"JT004", "신생아집중치료시", {"재태기간(주수)\n(1주미만 단수 절사)", "출생시체중(gram)", ""},
     "신생아집중치료실에 입원한 경우 재티기간, 출생시 체중(gram단위)을 기재 (재태기간은 주수를 만으로 기재하고 "
     "1주미만의 단수는 절사함)"},
    {"JT005", "분만", {"임신주수\n(1주미만 단수 절사)", "분만횟수", ""},
     "모든 분만의 경우 임신주수를 기재하고 '둔위분만, 제왕절개술 및 자궁적출술, 제왕절개만출술인' 경우에는 "
     "분만횟수를 기재"},
    {"MX999", "기타내역", {"기타내역", "(3줄 모두 입력 가능)", ""}, "기타내역 기재"},
    {"JS009", "준용명", {"준용명", "", "줄번호"},
     "상대가치점수표에 분류되지 않은 항목을 상대가치점수표 상의 비슷한 진료행위로 준용하여 'JJJJJ'코드로 청구시 "
     "실제 진료한 행위명과 산출식을 기재"},
    {"MS001", "원내투약일수(경구)", {"투약일수", "", ""}, "경구 또는 외용약제를 원내에서 투약시 실 투약일수 기재"},
    {"MS002", "원내투약일수(주사)", {"투약일수", "", ""}, "주사제를 원내에서 투약시 실 투약일수 기재"},
    {"JS010", "야간가산", {"실시시간(HHMM)", "실시일자(YYYYMMDD)", "줄번호"}, "야간가산시 그 실시시간을 기재"},
};

constexpr int kNameWidth = 100;

} // namespace

std::span<const AskMemoKind> AskMemo_Kinds() { return kKinds; }

QString AskMemo_KindItem_T(int position)
{
    if (position < 0 || position >= int(std::size(kKinds)))
        return {};
    const AskMemoKind &k = kKinds[position];
    return QString::fromUtf8(k.name) + QString(kNameWidth, QLatin1Char(' ')) + QString::fromLatin1(k.code);
}

// Holds while names stay under 100 characters: a name of 6 characters puts the code at index 106,
// so the cut from index 99 leaves seven blanks and the code, and the trim removes the blanks.
QString AskMemo_ItemCode_T(const QString &item) { return orv::app::trimSpaces(item.mid(kNameWidth - 1)); }

QString AskMemo_ItemName_T(const QString &item) { return orv::app::trimSpaces(item.left(kNameWidth)); }

int AskMemo_ItemPosition_I(const QString &item)
{
    // The whole text is compared, padding included, so a bare name or a bare code matches no kind.
    for (int i = 0; i < int(std::size(kKinds)); ++i)
        if (item == AskMemo_KindItem_T(i))
            return i;
    return -1;
}

bool AskMemo_HasLineNumber_B(const QString &code)
{
    for (const char *c : {"JS006", "JS007", "JS008", "JS009", "JS010"})
        if (code == QLatin1String(c))
            return true;
    return false;
}

} // namespace orv::claims
