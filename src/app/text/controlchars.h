#pragma once
#include <QString>

namespace orv::app {

// Whether `text` holds a control character (U+0000 to U+001F, U+007F to
// U+009F). Line breaks (CR, LF) do not count when `lineBreaksAllowed`: the
// memo boxes hold lines. Inputs that the rules save refuse such texts.
bool hasControlChars(const QString &text, bool lineBreaksAllowed = false);

// The refusal of such an input.
QString controlCharsText();

} // namespace orv::app
