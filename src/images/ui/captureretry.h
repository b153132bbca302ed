#pragma once

class Class_W_Capture;

namespace orv::images {

// After a failed capture write: asks "저장에러" (Yes/No, warning) whether to
// try again; true for Yes. Handed to Class_W_Capture::Insert by a window.
bool askCaptureRetry(const Class_W_Capture &failed);

} // namespace orv::images
