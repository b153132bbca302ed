/*
 * Judges laboratory results against reference ranges and turns a whole screening into findings
 * sentences. A result is first matched to the range of the screenee's sex, or to the first range
 * when that one has no lower bound, and then compared as a number, a word or a sign, depending on
 * what the reference holds. The judgement texts link the steps: colours and findings are chosen by
 * comparing with the same constants, so their spelling must stay the same throughout.
 */
#include "screening/judge/judgement.h"

#include "app/rules/subfunction_codes.h"
#include "app/text/numbertext.h"
#include "app/text/trimspaces.h"

#include <QList>

#include <cmath>

using namespace orv::app;

namespace orv::screening {

namespace {

bool isBlankChar(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

bool startsWithWord(const QString &t) { return t.startsWith(u'음') || t.startsWith(u'양'); }
bool startsWithSign(const QString &t) { return t.startsWith(u'-') || t.startsWith(u'+'); }

const QString kHigh = QStringLiteral("높음");
const QString kLow = QStringLiteral("낮음");
const QString kNormal = QStringLiteral("정상");
const QString kAbnormal = QStringLiteral("비정상");
const QString kNegative = QStringLiteral("음성");
const QString kPositive = QStringLiteral("양성");
const QString kRetest = QStringLiteral("재검요망");

// Both bounds count as normal: against 3.5 to 5.1, a result of 5.1 is "정상" and 5.2 "높음". With a
// blank lower bound only a negative result is low.
QString numeric(const QString &r, const QString &lo, const QString &hi)
{
    const std::optional<double> v = resultNumber(r), low = lo.isEmpty() ? 0.0 : resultNumber(lo),
                                high = resultNumber(hi);
    if (!v || !low || !high)
        return QString();
    if (*v < *low)
        return kLow;
    if (*v > *high)
        return kHigh;
    return kNormal;
}

// A measurement box read as the findings read it: 0 when it is no number.
double measured(const QString &box) { return resultNumber(box).value_or(0); }

// Rule A: the range of the screenee's sex.
QString ruleA(const QString &r, const QString &lo, const QString &hi)
{
    QString j;
    if (!hi.isEmpty())
        j = numeric(r, lo, hi);
    else if (startsWithWord(lo)) {
        // The first two characters decide: "양성" against "음성" is abnormal, and "음성" against "음성(-)"
        // is normal. A longer text that merely starts like a negative reference stays unjudged.
        if (r == lo)
            j = kNormal;
        else if (r.left(2) != lo.left(2))
            j = kAbnormal;
        else if (r == kNegative && lo.startsWith(kNegative))
            j = kNormal;
        else if (lo.startsWith(kPositive))
            j = kAbnormal;
    } else if (startsWithSign(lo))
        j = startsWithSign(r) || r == lo ? kNormal : QString();
    else
        j = r == lo ? kNormal : QString();
    // Withdraws a judgement made between unrelated words: "음성" against "양호" came out abnormal
    // above and becomes blank here.
    if ((r == kNegative || r == kPositive) && lo.left(2) != kNegative && lo.left(2) != kPositive)
        return QString();
    return j;
}

// Rule B: the first range, whatever the sex.
QString ruleB(const QString &r, const QString &lo1, const QString &hi1)
{
    QString j;
    if (!hi1.isEmpty())
        j = numeric(r, lo1, hi1);
    else if (startsWithWord(lo1)) {
        // A signed result is translated into the word the reference uses, so "+1" against "음성"
        // gives "양성".
        if (r.startsWith(u'-'))
            j = kNegative;
        else if (r.startsWith(u'+'))
            j = kPositive;
        else if (r == lo1)
            j = kNormal;
    } else if (startsWithSign(lo1))
        j = startsWithSign(r) || r == lo1 ? kNormal : QString();
    else
        j = r == lo1 ? kNormal : QString();
    if (r == kNegative || r == kPositive)
        return QString();
    return j;
}

// Rounds half to the even whole number, as the findings read pressures.
double wholeEven(double v) { return std::nearbyint(v); }

// Two decimals without trailing zeros: "56.32", "71.3", "0".
QString decimalText(float v)
{
    QString t = QString::number(double(v), 'f', 2);
    // Two decimals always leave a point that stops the loop, so "100.00" becomes "100" and not
    // "1".
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t;
}

} // namespace

double Val(const QString &text)
{
    QString digits;
    bool point = false, exponent = false, any = false;
    for (const QChar c : text) {
        if (isBlankChar(c))
            continue;
        // A sign counts only at the very start or right after the exponent letter; elsewhere it
        // ends the number, so "12-5" reads 12.
        if ((c == u'-' || c == u'+') && (digits.isEmpty() || digits.endsWith(u'E'))) {
            digits += c;
        } else if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            any = true;
        } else if (c == u'.' && !point && !exponent) {
            digits += c;
            point = true;
        } else if ((c == u'e' || c == u'E' || c == u'd' || c == u'D') && any && !exponent) {
            digits += u'E';
            exponent = true;
        } else {
            break;
        }
    }
    if (!any)
        return 0;
    while (!digits.isEmpty() && !digits.back().isDigit())
        digits.chop(1);
    bool ok = false;
    const double v = digits.toDouble(&ok);
    return ok ? v : 0;
}

std::optional<double> resultNumber(const QString &text)
{
    // Blank and unreadable text give the same nullopt; numeric() then leaves the row unjudged,
    // while measured() takes 0.
    const std::optional<TypedNumber> n = readTestResult(text);
    if (!n || n->blank)
        return std::nullopt;
    return n->value;
}

QString TotLab_JudgeResult(const QString &result, const Reference &ref, bool male)
{
    const QString r = trimSpaces(result);
    if (r.isEmpty())
        return QString();
    // These words typed as a result are already judgements and pass through whatever the reference
    // says.
    if (r == kHigh || r == kLow || r == kRetest)
        return r;
    const QString lo = trimSpaces(male ? ref.min1 : ref.min2);
    const QString hi = trimSpaces(male ? ref.max1 : ref.max2);
    // Only the lower bound decides: a woman's range with just an upper bound is passed over for
    // the first range.
    if (!lo.isEmpty())
        return ruleA(r, lo, hi);
    return ruleB(r, trimSpaces(ref.min1), trimSpaces(ref.max1));
}

// Compares the text exactly, so callers have to trim it first.
WinColor judgementColor(const QString &judgement)
{
    if (judgement == kHigh)
        return Class_W_Const::Color_Red;
    if (judgement == kLow)
        return Class_W_Const::Color_Blue;
    if (judgement == kAbnormal)
        return Class_W_Const::Color_RedYellow;
    return Class_W_Const::Color_Black;
}

StandardWeight TotLab_StandardWeight(const QString &height, const QString &weight, bool male)
{
    const float h = float(measured(height)) / 100.0f;
    const float w = float(measured(weight));
    // A man of 170 cm: 1.7 * 1.7 * 22 = 63.58. The ratio uses this rounded value, so 70 kg gives
    // 110.1. An unreadable height counts as 0 and skips the division below.
    const float standard = Class_W_SubFunction::SaSa_O_Ip_Sosu2(h * h * (male ? 22.0f : 21.0f));
    StandardWeight out;
    out.weight = decimalText(standard);
    if (standard != 0)
        out.ratio = decimalText(Class_W_SubFunction::SaSa_O_Ip_Sosu2(w / standard * 100.0f));
    return out;
}

QString TotLab_AppendParagraph(const QString &text, const QString &paragraph)
{
    if (trimSpaces(text).isEmpty())
        return paragraph;
    return text + QStringLiteral("\r\n\r\n") + paragraph;
}

QString TotLab_AutoFindings(const FindingInputs &in)
{
    QString out;
    const auto add = [&out](const QString &p) { out = TotLab_AppendParagraph(out, p); };

    // An empty or unreadable box reads 0 and falls below the first range, so it adds no sentence;
    // neither does a ratio from 91 to 110.
    const double x = measured(in.obesity);
    if (x >= 1 && x <= 79)
        add(QStringLiteral("* 신체계측 - 심한 체중부족 소견입니다."));
    else if (x >= 80 && x <= 90)
        add(QStringLiteral("* 신체계측 - 체중부족 소견입니다."));
    else if (x >= 111 && x <= 120)
        add(QStringLiteral("* 신체계측 - 과체중 소견입니다."));
    else if (x >= 121 && x <= 300)
        add(QStringLiteral("* 신체계측 - 비만 소견입니다."));

    // Rounding comes before the limits: 140.5 becomes 140 and is not high, 99.5 becomes 100 and is
    // not low. The sentence still quotes the typed texts.
    const double s = wholeEven(measured(in.systolic)), d = wholeEven(measured(in.diastolic));
    if (s != 0 && d != 0) {
        const QString pressure = QStringLiteral("* 혈압이 ") + trimSpaces(in.systolic) + u'/' + trimSpaces(in.diastolic);
        // Low is tested first, so 150/55 is reported as low pressure.
        if (s < 100 || d < 60)
            add(pressure + QStringLiteral("로 저혈압 소견입니다."));
        else if (s > 140 || d > 90)
            add(pressure + QStringLiteral("로 고혈압 소견입니다."));
    }
    const double p = wholeEven(measured(in.pulse));
    if (p != 0 && p < 60)
        add(QStringLiteral("* 맥박 - 분당") + trimSpaces(in.pulse) + QStringLiteral("으로 느리게 뛰는 서맥 소견입니다."));

    const QString ecg = trimSpaces(in.ecg);
    if (!ecg.isEmpty() && ecg != kNormal)
        add(QStringLiteral("* 심전도 검사 - ") + ecg);
    const QString lung = trimSpaces(in.lung);
    if (!lung.isEmpty() && lung != kNormal)
        add(QStringLiteral("* 폐기능 검사 - ") + lung);
    for (const FindingInputs::Additional &a : in.additional) {
        const QString result = trimSpaces(a.result);
        if (!result.isEmpty() && result != kNormal)
            add(QStringLiteral("* ") + a.name + QStringLiteral(" - ") + result);
    }
    for (const FindingInputs::Detailed &t : in.detailed) {
        const QString judgement = trimSpaces(t.judgement);
        // Only rows with a result and a judgement other than normal or negative are reported, so
        // "양성" and "재검요망" get a sentence just as "높음" does.
        if (trimSpaces(t.result).isEmpty() || judgement.isEmpty() || judgement == kNormal || judgement == kNegative)
            continue;
        add(QStringLiteral("* ") + trimSpaces(t.name) + QStringLiteral("의 검사결과가 ") + t.judgement + QStringLiteral("으로 ") +
            trimSpaces(t.diseases) + QStringLiteral(" 소견입니다."));
    }
    return out;
}

} // namespace orv::screening
