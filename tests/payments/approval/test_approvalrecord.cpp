/*
 * Checks the pieces a cash receipt request is built from: the record with its derived fields, the
 * cutting of the approver's fixed-position response, the texts for response codes, and the fitting
 * of messages to a byte limit. Responses come from one helper that puts the approval number, code
 * and message at the positions the cutting expects. The record's date, time and merchant number
 * come from the shared clock and settings, so tests that set those must put them back.
 */
#include "payments/approval/approvalrecord.h"

#include "app/base/clockservice.h"
#include "app/settings/setup_rec.h"

#include <gtest/gtest.h>

using orv::payments::Class_H_Approval;
using orv::payments::cutApprovalResponse;
using orv::payments::fitApprovalMessage;

namespace {

// A response of `length` ASCII bytes with the three fields in place.
QString response(const QString &approvalNo, const QString &code, const QString &message, int length = 300)
{
    // The number fills positions 215 to 222, the code 235 and 236, the message 237 to 266, counted
    // from 0. A replace that starts past the end changes nothing.
    QString text(length, QLatin1Char('.'));
    text.replace(215, 8, approvalNo.leftJustified(8, QLatin1Char(' ')));
    text.replace(235, 2, code);
    text.replace(237, 30, message.leftJustified(30, QLatin1Char(' ')));
    // Needed because a replace reaching the end lengthens the text: with length 236 the code and
    // message grow it to 267 characters, and this cut leaves just the first digit of the code.
    return text.left(length);
}

struct ResponseCodeCase {
    const char *code;
    const char *text;
};

// The last entries show that a code is matched as it stands: "4" is not padded to "04" and falls
// back, as the empty code does.
const ResponseCodeCase kResponseCodes[] = {
    {"04", "[04]카드유효기간 만료"},
    {"26", "[26]도난/분실, 위/변조 카드"},
    {"35", "[35]센타문의 바람"},
    {"52", "[52]주민(사업자)번호/비밀번호 동시상이"},
    {"53", "[53]53.알수없는 오류"},
    {"69", "[69]Na카드 : 전화요망"},
    {"70", "[70]전화요망 - 비씨"},
    {"71", "[71]전화요망 - 비씨"},
    {"93", "[93]전화요망 - 충7북"},
    {"97", "[97]전화요망 - 데이콤"},
    {"98", "[98]전화요망 - 비자"},
    // Codes without an entry of their own.
    {"00", "[시스템 장애]"},
    {"03", "[시스템 장애]"},
    {"36", "[시스템 장애]"},
    {"50", "[시스템 장애]"},
    {"66", "[시스템 장애]"},
    {"99", "[시스템 장애]"},
    {"", "[시스템 장애]"},
    {"4", "[시스템 장애]"},
};

class ApprovalRecord : public ::testing::Test
{
protected:
    // A clock left fixed would carry over into later tests in the same process.
    void TearDown() override { orv::app::Clock::reset(); }
};

} // namespace

TEST(ApprovalResponseText, EachCodeGivesItsText)
{
    for (const auto &c : kResponseCodes)
        EXPECT_EQ(Class_W_SubFunction::funResponseMsg(QString::fromLatin1(c.code)), QString::fromUtf8(c.text))
            << "code '" << c.code << "'";
}

TEST(ApprovalResponseText, SeventySevenCodesHaveTextsOfTheirOwn)
{
    int listed = 0;
    // Codes are padded to two digits, 4 becoming "04", since the lookup needs both. With 77
    // listed, 23 of the 100 fall back to the general text.
    for (int code = 0; code <= 99; ++code)
        if (Class_W_SubFunction::funResponseMsg(QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0'))) !=
            QStringLiteral("[시스템 장애]"))
            ++listed;
    EXPECT_EQ(listed, 77);
}

TEST_F(ApprovalRecord, AFreshRecordCancelsWithoutTradeKind)
{
    Class_H_Approval rec;
    EXPECT_EQ(rec.SentenceKind(), QStringLiteral("0420"));
    EXPECT_EQ(rec.TradeKind(), QString());
    EXPECT_EQ(rec.TrackDataType(), QString());
    EXPECT_EQ(rec.TrackData(), QString());
    EXPECT_EQ(rec.Quota(), QStringLiteral("00"));
    EXPECT_FALSE(rec.Approved);
    EXPECT_EQ(rec.TradeNo(), QString(20, QLatin1Char(' ')));
    EXPECT_EQ(rec.TradeCount(), 1);
    EXPECT_EQ(rec.serviceprice(), 0);
    EXPECT_EQ(rec.tradetax(), 0);
}

TEST_F(ApprovalRecord, KindCodesGiveTheirTexts)
{
    struct KindCase {
        short code;
        const char *tradeKind, *trackType, *sentenceKind;
    };
    // setTradeKind decides the track type too. Code 2 has a trade kind but no sentence kind, so
    // setSentenceKind must replace the initial "0420" with an empty text.
    const KindCase cases[] = {
        {0, "", "", "0420"}, {1, "900", "K", "0200"}, {2, "010", "S", ""}, {3, "", "", ""}, {-1, "", "", ""}};
    for (const auto &c : cases) {
        Class_H_Approval rec;
        rec.setTradeKind(c.code);
        rec.setSentenceKind(c.code);
        EXPECT_EQ(rec.TradeKind(), QString::fromLatin1(c.tradeKind)) << c.code;
        EXPECT_EQ(rec.TrackDataType(), QString::fromLatin1(c.trackType)) << c.code;
        EXPECT_EQ(rec.SentenceKind(), QString::fromLatin1(c.sentenceKind)) << c.code;
    }
}

TEST_F(ApprovalRecord, TrackDataIsTheNumberForCashOnly)
{
    Class_H_Approval rec;
    rec.JuminNo = QStringLiteral("0101011234567");
    rec.setTradeKind(1);
    EXPECT_EQ(rec.TrackData(), QStringLiteral("0101011234567=0000"));
    // JuminNo is still set here; the trade kind alone makes the track data empty.
    rec.setTradeKind(2);
    EXPECT_EQ(rec.TrackData(), QString());
}

TEST_F(ApprovalRecord, QuotaIsPaddedToTwoCharacters)
{
    // Short values get zeros in front and long ones keep their last two characters, so "123" gives
    // "23".
    const char *const cases[][2] = {{"", "00"}, {"1", "01"}, {"01", "01"}, {"12", "12"}, {"123", "23"}};
    for (const auto &c : cases) {
        Class_H_Approval rec;
        rec.setQuota(QString::fromLatin1(c[0]));
        EXPECT_EQ(rec.Quota(), QString::fromLatin1(c[1])) << c[0];
    }
}

TEST_F(ApprovalRecord, DateTimeAndMerchantComeFromClockAndSettingsOnEveryGet)
{
    Setup_Rec().User.AprEtc_UnionNo = QStringLiteral("1234567890");
    orv::app::Clock::setFixed(QDateTime(QDate(2005, 6, 15), QTime(9, 10, 11)));
    Class_H_Approval rec;
    // These three values must not come back: the getters ignore what was set.
    rec.settradedate(QStringLiteral("990101"));
    rec.settradetime(QStringLiteral("000000"));
    rec.setUnionNo(QStringLiteral("other"));
    EXPECT_EQ(rec.tradedate(), QStringLiteral("050615"));
    EXPECT_EQ(rec.tradetime(), QStringLiteral("091011"));
    EXPECT_EQ(rec.UnionNo(), QStringLiteral("1234567890"));
    orv::app::Clock::setFixed(QDateTime(QDate(2005, 6, 16), QTime(0, 0, 1)));
    EXPECT_EQ(rec.tradedate(), QStringLiteral("050616"));
    EXPECT_EQ(rec.tradetime(), QStringLiteral("000001"));
    // The settings are shared and TearDown resets just the clock, so the merchant number is
    // cleared here.
    Setup_Rec().User.AprEtc_UnionNo.clear();
}

TEST_F(ApprovalRecord, ApprovalDataCutsTheThreeFields)
{
    Class_H_Approval rec;
    rec.setApprovalData(response(QStringLiteral("12345678"), QStringLiteral("00"), QStringLiteral("  정상승인  ")));
    EXPECT_EQ(rec.ApprovalNo, QStringLiteral("12345678"));
    EXPECT_EQ(rec.ApprovalCode, QStringLiteral("00"));
    EXPECT_EQ(rec.ApprovalMsg, QStringLiteral("정상승인"));
}

TEST(ApprovalResponseCut, ShortResponsesHaveNoCode)
{
    struct CutCase {
        int length;
        const char *no, *code;
    };
    // 215 ends right before the approval number. 236 holds half of the code, which must read as no
    // code at all rather than as "0"; 237 is the shortest length with a whole code.
    const CutCase cases[] = {{0, "", ""}, {215, "", ""}, {236, "12345678", ""}, {237, "12345678", "00"}};
    for (const auto &c : cases) {
        const auto cut = cutApprovalResponse(response(QStringLiteral("12345678"), QStringLiteral("00"), {}, c.length));
        EXPECT_EQ(cut.approvalNo, QString::fromLatin1(c.no)) << c.length;
        EXPECT_EQ(cut.code, QString::fromLatin1(c.code)) << c.length;
    }
}

TEST(ApprovalResponseCut, PositionsCountKoreanBytes)
{
    // A Korean syllable before the fields takes two bytes: the fields move one character left.
    QString text = response(QStringLiteral("87654321"), QStringLiteral("51"), QStringLiteral("번호 상이"));
    // Two dots give way to one syllable, leaving 299 characters but still 300 bytes. The approval
    // number now starts at character 214 and byte 215.
    text.replace(0, 2, QStringLiteral("가"));
    const auto cut = cutApprovalResponse(text);
    EXPECT_EQ(cut.approvalNo, QStringLiteral("87654321"));
    EXPECT_EQ(cut.code, QStringLiteral("51"));
    EXPECT_EQ(cut.message, QStringLiteral("번호 상이"));
}

TEST(ApprovalMessageFit, CutsWithoutSplittingKoreanCharacters)
{
    // The limit is 20 bytes, with two for a Korean syllable. One digit and ten syllables make 21,
    // so the whole last syllable goes and 19 bytes remain.
    const char *const cases[][2] = {
        {"", ""},
        {"정상승인", "정상승인"},
        {"12345678901234567890", "12345678901234567890"},
        {"123456789012345678901", "12345678901234567890"},
        {"1가나다라마바사아자차", "1가나다라마바사아자"}, // 21 bytes: the last syllable would split
        {"가나다라마바사아자차카", "가나다라마바사아자차"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fitApprovalMessage(QString::fromUtf8(c[0])), QString::fromUtf8(c[1])) << c[0];
}

TEST(ApprovalDim, ClearEmptiesTextsAndAmounts)
{
    // Every field gets a value other than its cleared one, so a field that the clearing skips
    // would show.
    Approval_Dim() = {QStringLiteral("0200"), 1000, QStringLiteral("20050615-00001"), 1, 2, 3};
    Class_W_SubFunction::Approval_dim_clear();
    EXPECT_EQ(Approval_Dim().Gubun_T, QString());
    EXPECT_EQ(Approval_Dim().YsNo_T, QString());
    EXPECT_EQ(Approval_Dim().HyunKum_S, 0.f);
    EXPECT_EQ(Approval_Dim().MidHyunKum_S, 0.f);
    EXPECT_EQ(Approval_Dim().OutHyunKum_S, 0.f);
    EXPECT_EQ(Approval_Dim().OutSuNap_S, 0.f);
}
