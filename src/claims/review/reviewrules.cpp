/*
 * Tests one visit or one order line against fixed rules and returns the findings as a list. The
 * data arrives looked up already, so nothing here queries a database. `visitFindings` picks the
 * rule groups by visit class and hands the same list to the card, chart and amount helpers, so the
 * call order is the order of the findings. `lineFindings` takes its numbers from a `LineNumbering`
 * that the caller keeps across lines and must tell the chart number first. `DuplicateCheck` also
 * carries state between calls and compares with the last visit it kept, so equal visits must come
 * one after the other.
 */
#include "claims/review/reviewrules.h"

#include "app/text/trimspaces.h"
#include "claims/review/reviewgroups.h"

#include <initializer_list>

using orv::app::trimSpaces;

namespace orv::claims {

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

bool blank(const QString &s) { return trimSpaces(s).isEmpty(); }

bool oneOf(short v, std::initializer_list<short> set)
{
    for (short s : set)
        if (s == v)
            return true;
    return false;
}

bool between(short v, short from, short to) { return v >= from && v <= to; }

// The numeric value of a text's first character: its digit, 0 for anything else.
int firstCharValue(const QString &s)
{
    // `at(0)` must not be called on an empty text.
    if (s.isEmpty())
        return 0;
    const QChar c = s.at(0);
    // The range test comes first because `digitValue` gives -1 for a character that is no digit
    // and also accepts digits of other scripts; both count as 0 here.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.digitValue() : 0;
}

// Insurer symbols of 5 or 7 characters belong to medical aid (johapbun 2),
// any other to the national insurance (johapbun 1).
bool isAidSymbol(const QString &johapNo)
{
    const qsizetype n = trimSpaces(johapNo).size();
    return n == 5 || n == 7;
}

bool isNightKind(short kind) { return oneOf(kind, {2, 5, 8, 10, 11, 12, 15, 16}); }
bool isHolidayKind(short kind) { return oneOf(kind, {3, 6, 13, 14}); }

// A chart head whose trimmed DefDay_T has no time behind the date.
bool timeMissing(const std::optional<QString> &defDay)
{
    // A missing chart head gives false, so it is not reported as a missing time. A date written
    // "2004-12-01" has exactly 10 characters; anything longer counts as having a time.
    return defDay.has_value() && trimSpaces(*defDay).size() <= 10;
}

// The rules are independent and one card can break several: a 5-character symbol with johapBun 3
// gives both 1006 and 1009. An empty symbol is not a medical-aid symbol, so with johapBun 2 it
// gives 1007.
void cardFindings(const ReviewVisit &v, const ReviewCard &c, QList<ReviewFinding> &out)
{
    const QString cardJohap = trimSpaces(c.johapNo);
    if (cardJohap != trimSpaces(v.johapNo))
        out << ReviewFinding{1002, u("환자신상의 조합기호와 챠트의 조합기호 착오")};
    if (c.johapBun != v.johapBun)
        out << ReviewFinding{1003, u("환자신상의 조합분류와 챠트의 조합분류 착오")};
    if (isAidSymbol(c.johapNo) && c.johapBun != 2)
        out << ReviewFinding{1006, u("신상의 조합분류 착오(의료보호)")};
    if (!isAidSymbol(c.johapNo) && c.johapBun != 1)
        out << ReviewFinding{1007, u("신상의 조합분류 착오(건강공단)")};
    if (blank(c.johapNo) && blank(c.jungNo))
        out << ReviewFinding{1008, u("신상의 조합관련 부분 누락")};
    // An empty symbol is left to 1008. The first character is read from the untrimmed text, so a
    // leading space counts as 0 just like a leading "0".
    if (!cardJohap.isEmpty() && firstCharValue(c.johapNo) == 0)
        out << ReviewFinding{1014, u("조합기호 착오")};
    if (!blank(c.jungNo) && firstCharValue(c.jungNo) == 0)
        out << ReviewFinding{1015, u("보험증번호 착오")};
    if (c.johapBun != 1 && c.johapBun != 2)
        out << ReviewFinding{1009, u("신상의 조합분류 착오")};
    if (blank(c.piName))
        out << ReviewFinding{1010, u("신상의 피보험자성명 누락")};
    if (!c.name || blank(*c.name))
        out << ReviewFinding{1011, u("신상의 환자성명 누락")};
    // A number that is absent gives 1012, while one that is present but empty has length 0 and
    // gives 1013.
    if (!c.jumin) {
        out << ReviewFinding{1012, u("신상의 환자 주민번호 누락")};
    } else {
        const qsizetype n = trimSpaces(*c.jumin).size();
        if (n != 7 && n != 13)
            out << ReviewFinding{1013, u("신상의 주민등록번호 착오")};
    }
}

void chartFindings(const ReviewVisit &v, QList<ReviewFinding> &out)
{
    if (isAidSymbol(v.johapNo) && v.johapBun != 2)
        out << ReviewFinding{1201, u("챠트의 조합분류 착오(의료보호)")};
    if (!isAidSymbol(v.johapNo) && v.johapBun != 1)
        out << ReviewFinding{1202, u("챠트의 조합분류 착오(건강공단)")};
    if (blank(v.johapNo) && blank(v.jungNo))
        out << ReviewFinding{1203, u("챠트의 조합관련 부분 누락")};
    const short c = v.bunBoHum;
    // The two lists of allowed classes differ by johapBun: class 3 gives 1204 with johapBun 1 and
    // passes with 2, class 1 the other way round. Any other johapBun skips both tests and is
    // caught by 1206.
    if (v.johapBun == 1 && !oneOf(c, {0, 1, 6, 7, 16, 17, 21, 28}))
        out << ReviewFinding{1204, u("챠트의 보험분류 착오(조합분류는 공단)")};
    if (v.johapBun == 2 && !(c == 0 || between(c, 2, 6) || between(c, 8, 11) || c == 20 || between(c, 22, 25)))
        out << ReviewFinding{1205, u("챠트의 보험분류 착오(조합분류는 보호)")};
    if (v.johapBun != 1 && v.johapBun != 2)
        out << ReviewFinding{1206, u("챠트의 조합분류 착오")};
}

void amountAndMarkFindings(const ReviewVisit &v, short disKwaCalc, QList<ReviewFinding> &out)
{
    if (v.priceTotal <= 0)
        out << ReviewFinding{1301, u("총진료비가 ") + plainNumber(v.priceTotal) + u(" 입니다.")};
    if (v.priceClaim <= 0)
        out << ReviewFinding{1302, u("청구액이 ") + plainNumber(v.priceClaim) + u(" 입니다.")};
    // The night and holiday lists share no kind, so a visit gets at most one of 1401 and 1402.
    if (isNightKind(v.visitKind)) {
        if (timeMissing(v.defDay))
            out << ReviewFinding{1401, u("심야진료시간 누락")};
    } else if (isHolidayKind(v.visitKind) && timeMissing(v.defDay)) {
        out << ReviewFinding{1402, u("공휴일표시 누락")};
    }
    // Comparing as text works as a date comparison because the dates are fixed-width year, month,
    // day digits.
    if (v.bunJinRou == 2 && v.ymd >= QLatin1String("20041201"))
        out << ReviewFinding{1403, u("진료구분을 확인하세요.(불임수술)")};
    // Tests whether a diagnosis row was found, not its content: an empty code that is present
    // passes.
    if (!v.firstDiagnosis)
        out << ReviewFinding{1501, u("병명이 없습니다.")};
    if (disKwaCalc == 2 && !v.treatingKwaDiagnosis)
        out << ReviewFinding{1502, u("진료과에 해당하는 병명이 없습니다.")};
}

} // namespace

QString plainNumber(double v)
{
    // Adding 0.0 turns a negative zero into plain zero, so "-0" does not appear. Fifteen
    // significant digits hide binary rounding: 0.1 + 0.2 prints "0.3".
    return QString::number(v + 0.0, 'g', 15);
}

QList<ReviewFinding> visitFindings(const ReviewVisit &visit, bool admissionFound,
                                   const std::optional<ReviewCard> &card, short disKwaCalc)
{
    QList<ReviewFinding> out;
    // Must stay before the early return: class 20 needs an admission record but is not fully
    // reviewed, so 2001 is the one finding it can get.
    if (isAdmissionRuleClass(visit.bunBoHum) && !admissionFound)
        out << ReviewFinding{2001, u("입원정보 누락")};
    if (!isFullyReviewedClass(visit.bunBoHum))
        return out;
    // Without a card 1001 stands in for all card rules; the chart and amount rules below still
    // run.
    if (card)
        cardFindings(visit, *card, out);
    else
        out << ReviewFinding{1001, u("환자신상이 없거나 조합관련 내용이 신상에서 누락")};
    chartFindings(visit, out);
    amountAndMarkFindings(visit, disKwaCalc, out);
    return out;
}

void LineNumbering::line(const QString &chartNo)
{
    // Compares with the previous line's chart number alone, so a patient whose lines come in two
    // separate runs is numbered from 1 again. Lines must therefore arrive grouped by patient.
    if (chartNo != m_chartNo) {
        m_chartNo = chartNo;
        m_counter = 0;
    }
}

// All rules share the one counter, so a number tells the rule by its base and the finding's
// position by the rest. A patient's first line with dos 0 and day 0 gives 16001 and 17002; a
// missing codeY on the next line then gives 19003.
QList<ReviewFinding> lineFindings(const ReviewLine &l, LineNumbering &numbering)
{
    QList<ReviewFinding> out;
    const QString code = u("(") + trimSpaces(l.code);
    if (l.dosAsk == 0 || l.dos <= 0)
        out << ReviewFinding{numbering.next(16000), code + u(")DOS가 ") + plainNumber(l.dos) + u(" 입니다.")};
    if (l.day <= 0)
        out << ReviewFinding{numbering.next(17000), code + u(")DAY가 ") + plainNumber(l.day) + u(" 입니다.")};
    if (l.danGa <= 0)
        out << ReviewFinding{numbering.next(18000), code + u(")단가가 ") + plainNumber(l.danGa) + u(" 입니다.")};
    if (blank(l.codeY))
        out << ReviewFinding{numbering.next(19000), code + u(")연합코드 누락")};
    if (!oneOf(l.bunChongGu, {1, 3, 4, 8}))
        out << ReviewFinding{numbering.next(20000), code + u(")청구구분 착오")};
    // Splits the last two rules so that a line can break at most one of them: hang "03" is tested
    // for 21000, any other for 22000.
    const bool ownPaper = trimSpaces(l.hang) == QLatin1String("03");
    if (l.wonNeSaYou == 0 && ownPaper && l.ps == 0 && l.sw == 3 && l.ipwe == 1)
        out << ReviewFinding{numbering.next(21000), code + u(")원내사유코드 누락")};
    if (!ownPaper && l.ps == 1 && l.sw == 3 && l.ipwe == 1)
        out << ReviewFinding{numbering.next(22000), code + u(")처방전구분 착오")};
    return out;
}

bool DuplicateCheck::isDuplicate(const ReviewVisit &visit)
{
    const QString chartNo = trimSpaces(visit.chartNo);
    const QString ymd = trimSpaces(visit.ymd);
    // `m_seen` keeps the first visit from matching the empty initial fields. On a match the stored
    // key stays as it is, so a third equal visit is reported as well.
    if (m_seen && chartNo == m_chartNo && ymd == m_ymd && visit.kwa == m_kwa)
        return true;
    m_seen = true;
    m_chartNo = chartNo;
    m_ymd = ymd;
    m_kwa = visit.kwa;
    return false;
}

} // namespace orv::claims
