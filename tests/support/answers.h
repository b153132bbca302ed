#pragma once
#include "app/base/msgservice.h"

#include <functional>
#include <memory>

namespace orvtest {

// How the test program answers boxes and questions: the bare scripted
// stand-in in the rules programs (no widgets), a real modal box in the
// window programs (support/modalbox.h), so that a window under test meets a
// box as it does in the program. Each test starts with a fresh one.

// Installs a fresh service of the program's kind and returns it.
orv::app::Msg::Scripted &installAnswers();

// Makes installAnswers() install what `make` builds; the window test
// programs' main calls it once (answerInModalBoxes()).
void setAnswers(std::function<std::unique_ptr<orv::app::Msg::Scripted>()> make);

} // namespace orvtest
