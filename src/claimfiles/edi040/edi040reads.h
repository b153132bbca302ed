#pragma once
#include "app/db/class_adoengine.h"
#include "claimfiles/edi040/edi040values.h"
#include "claimfiles/edi060/edi060writer.h"

// The reads of the forms-040/050 writer: one chosen statement's `ask_head`
// row, lines, diagnoses, visit memos and prescribed or full-pay chart lines.
namespace orv::claimfiles::edi040 {

enum class Found { Yes, Gone, Failed };

// The statement of `row` in the master of claim month `ym` and master key
// `masterBun` (group × 10 + kind), read by its key and the row's chart
// number (Gone when they find none); the chart rows of the visits of claim
// group `group`. The row's visit days, when it has any, limit the
// prescriptions to those days. Failed when a read failed (the connection's
// Errors hold why).
Found readStatement(const edi060::ChosenRow &row, const QString &ym, short masterBun, short group,
                    Edi040Statement *out, orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::claimfiles::edi040
