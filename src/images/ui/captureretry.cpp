/*
 * Puts the question built from the failed capture in a message box and gives the answer as bool.
 */
#include "images/ui/captureretry.h"

#include "app/base/msgservice.h"
#include "images/records/class_w_capture.h"

using namespace orv::app;

namespace orv::images {

bool askCaptureRetry(const Class_W_Capture &failed)
{
    return MsgBox(captureRetryQuestion(failed), Msg::YesNo | Msg::Exclamation, QStringLiteral("저장에러")) == Msg::Yes;
}

} // namespace orv::images
