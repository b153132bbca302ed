/*
 * Holds the data of one approval request, translates its short codes into the texts the approver
 * expects, and takes the approver's answer apart. The answer is a fixed-position record counted in
 * CP949 bytes, so lengths are measured on the encoded text and not on the QString. ApprovalSteps
 * fills a Class_H_Approval, reads it back through the getters and passes the result code of a
 * refusal to funResponseMsg(). The hand-over record between the windows is a single shared object,
 * reached through Approval_Dim().
 */
#include "payments/approval/approvalrecord.h"

#include "app/base/clockservice.h"
#include "app/settings/setup_rec.h"
#include "app/text/cp949.h"
#include "app/text/hangultext.h"

#include <QHash>

namespace orv::payments {

QString Class_H_Approval::UnionNo() const { return Setup_Rec().User.AprEtc_UnionNo; }

QString Class_H_Approval::tradedate() const { return orv::app::Clock::now().toString(QStringLiteral("yyMMdd")); }

QString Class_H_Approval::tradetime() const { return orv::app::Clock::now().toString(QStringLiteral("HHmmss")); }

void Class_H_Approval::setApprovalData(const QString &response)
{
    // The cut ApprovalNo is what a cancellation later sends to name the approval it withdraws, so
    // this must run before such a request goes out.
    approvalData_ = response;
    const ApprovalResponse cut = cutApprovalResponse(response);
    ApprovalNo = cut.approvalNo;
    ApprovalCode = cut.code;
    ApprovalMsg = cut.message;
}

// "1" becomes "001" and then "01", and an empty value gives "00". A longer value loses its front:
// "123" gives "23".
QString Class_H_Approval::Quota() const { return (QStringLiteral("00") + quota_).right(2); }

QString Class_H_Approval::TrackDataType() const
{
    switch (tradeKind_) {
    case 1: return QStringLiteral("K");
    case 2: return QStringLiteral("S");
    default: return {};
    }
}

QString Class_H_Approval::TrackData() const
{
    // Built from JuminNo at the time of the call, so that field must be set first.
    return tradeKind_ == 1 ? JuminNo + QStringLiteral("=0000") : QString();
}

QString Class_H_Approval::TradeKind() const
{
    switch (tradeKind_) {
    case 1: return QStringLiteral("900");
    case 2: return QStringLiteral("010");
    default: return {};
    }
}

QString Class_H_Approval::SentenceKind() const
{
    // The stored code starts at 0, so a new record reads as a cancellation until setSentenceKind()
    // is called. Other codes, such as the -1 set by fill(), give an empty text, for which send()
    // contacts nobody.
    switch (sentenceKind_) {
    case 1: return QStringLiteral("0200");
    case 0: return QStringLiteral("0420");
    default: return {};
    }
}

ApprovalResponse cutApprovalResponse(const QString &response)
{
    using namespace Class_W_SubFunction;
    // Encoded only to measure it: a Hangul syllable is one QChar but two CP949 bytes. The code
    // needs bytes 236 and 237, hence the limit of 237. With 236 bytes the code stays empty, which
    // counts as not granted.
    const QByteArray bytes = orv::app::Cp949::encode(response);
    ApprovalResponse cut;
    if (bytes.size() >= 216)
        cut.approvalNo = HMid_T(response, 216, 8);
    if (bytes.size() >= 237)
        cut.code = HMid_T(response, 236, 2);
    if (bytes.size() >= 238)
        cut.message = HMid_T(response, 238, 30).trimmed();
    return cut;
}

QString fitApprovalMessage(const QString &message, int maxBytes)
{
    QString fitted;
    int used = 0;
    for (const QChar ch : message) {
        const int width = orv::app::Cp949::encode(QString(ch)).size();
        // With 20 bytes allowed, ten Hangul syllables fit. After 19 ASCII characters a syllable
        // would make 21, so the text ends at 19 bytes.
        if (used + width > maxBytes)
            break;
        fitted += ch;
        used += width;
    }
    return fitted;
}

} // namespace orv::payments

orv::payments::ApprovalDimRecord &Approval_Dim()
{
    static orv::payments::ApprovalDimRecord record;
    return record;
}

namespace Class_W_SubFunction {

// Assigning a fresh record applies the member defaults, so references to the shared record stay
// valid.
void Approval_dim_clear() { Approval_Dim() = orv::payments::ApprovalDimRecord{}; }

namespace {

QHash<QString, QString> responseTexts()
{
    QHash<QString, QString> texts;
    const char *const listed[][2] = {
        {"04", "카드유효기간 만료"},
        {"05", "할부개월 오류"},
        {"06", "할부금액 오류"},
        {"07", "거래제한 가맹점"},
        {"08", "미등록 가맹점"},
        {"09", "KEY-IN불가 가맹점"},
        {"10", "거래 TIMEOUT"},
        {"11", "법인카드 할부불가"},
        {"12", "비할부 가맹점"},
        {"13", "금액 오류"},
        {"14", "카드번호 오류"},
        {"15", "카드사용횟수 초과"},
        {"16", "1회 사용금액 초과"},
        {"17", "전문 FORMAT 오류"},
        {"18", "단말기 ID 오류"},
        {"19", "비밀번호 상이"},
        {"20", "거래날짜 상이"},
        {"21", "비밀번호 오류횟수초과"},
        {"22", "거래취소 불가"},
        {"23", "유효기관 오류"},
        {"24", "원거래 없음"},
        {"25", "기취소 거래"},
        {"26", "도난/분실, 위/변조 카드"},
        {"27", "해당카드 이용불가"},
        {"28", "거래구분 오류"},
        {"29", "가맹점 한도초과"},
        {"30", "가맹점 오류"},
        {"31", "자기매출 오류"},
        {"32", "연체 카드"},
        {"33", "발급은행 코드 오류"},
        {"34", "암호화 오류"},
        {"35", "센타문의 바람"},
        {"51", "주민(사업자)번호 상이"},
        {"52", "주민(사업자)번호/비밀번호 동시상이"},
        {"53", "53.알수없는 오류"},
        {"54", "54.알수없는 오류"},
        {"55", "55.알수없는 오류"},
        {"56", "56.알수없는 오류"},
        {"57", "월1회 횟수한도 초과"},
        {"58", "년6회 횟수한도 초과"},
        {"59", "포인트 미달"},
        {"60", "포인트처리불가"},
        {"61", "프리텔미등록가맹점"},
        {"62", "상품코드오류"},
        {"63", "카드 사용일자 오류"},
        {"64", "취소 가능시간 초과"},
        {"65", "Na 카드 아님"},
        {"69", "Na카드 : 전화요망"},
    };
    for (const auto &entry : listed)
        texts.insert(QString::fromLatin1(entry[0]),
                     QStringLiteral("[%1]%2").arg(QString::fromLatin1(entry[0]), QString::fromUtf8(entry[1])));

    // Codes 70 to 98 ask to call the card issuer. No telephone numbers are
    // kept, so the text names the issuer alone.
    const char *const issuers[] = {"비씨",   "비씨", "국민", "국민", "외환", "장은", "삼성", "엘지",
                                   "다이너스", "신한", "한미", "동화", "동남", "대동", "보람", "하나",
                                   "평화",   "수협", "축협", "광주", "제주", "전북", "강원", "충7북",
                                   "동양",   "씨티", "데이콤", "데이콤", "비자"};
    // The code comes from the position: index 0 is 70 and index 28 is 98. The repeated names must
    // stay, since removing one would shift the codes after it.
    for (int i = 0; i < int(std::size(issuers)); ++i) {
        const QString code = QString::number(70 + i);
        texts.insert(code, QStringLiteral("[%1]전화요망 - %2").arg(code, QString::fromUtf8(issuers[i])));
    }
    return texts;
}

} // namespace

QString funResponseMsg(const QString &code)
{
    // The table is built once, on the first call. An empty code, as a short or missing response
    // gives, also gets the fallback text.
    static const QHash<QString, QString> texts = responseTexts();
    return texts.value(code, QStringLiteral("[시스템 장애]"));
}

} // namespace Class_W_SubFunction
