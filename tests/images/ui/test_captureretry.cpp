#include "support/answers.h"
#include "support/cases.h"

#include "app/base/msgservice.h"
#include "images/records/class_w_capture.h"
#include "images/ui/captureretry.h"

#include <gtest/gtest.h>

using namespace orv::app;
using orvtest::u;

// The window's question after a failed capture write: the record's error in
// the text, "저장에러" as title, Yes/No with the warning icon; Yes tries again.
TEST(CaptureRetry, AsksWithTheErrorAndTakesYesAsTryAgain)
{
    Msg::Scripted &msgs = orvtest::installAnswers();
    Class_W_Capture failed;
    failed.ErrCode = 3;
    failed.ErrText = QStringLiteral("disk full");
    for (int answer : {Msg::Yes, Msg::No}) {
        msgs.clear();
        msgs.answer(answer);
        EXPECT_EQ(orv::images::askCaptureRetry(failed), answer == Msg::Yes);
        ASSERT_EQ(msgs.shown().size(), 1);
        EXPECT_EQ(msgs.shown().at(0).text,
                  u("에러번호: 3 내용: disk full\n 화상자료를 저장하지 못하였습니다. 다시 저장 할까요?"));
        EXPECT_EQ(msgs.shown().at(0).title, u("저장에러"));
        EXPECT_EQ(msgs.shown().at(0).style, Msg::YesNo | Msg::Exclamation);
    }
}
