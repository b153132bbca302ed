#pragma once
#include <QString>

namespace orv::app {

// Whether `text` holds a control character (U+0000 to U+001F, U+007F to
// U+009F). Line breaks (CR, LF) do not count when `lineBreaksAllowed`: the
// memo boxes hold lines. Inputs that the rules save refuse such texts.
bool hasControlChars(const QString &text, bool lineBreaksAllowed = false);
// Whether `c` is such a control character.
bool isControlChar(QChar c, bool lineBreaksAllowed = false);

// The refusal of such an input.
QString controlCharsText();

// `text` without its control characters (those hasControlChars counts), so
// that a value written into a line, a field or a printer's bytes never
// breaks them: CR LF, a tab and ESC are left out.
QString withoutControlChars(const QString &text, bool keepLineBreaks = false);

// What a text box keeps of an edit: `text` without control characters
// (line breaks kept when `keepLineBreaks`) and, when `bytes` is above 0, no
// longer than `bytes` bytes of code page 949 (a Korean character takes two,
// one the code page lacks one, as it is written): the characters just before
// `cursor`, the last typed or pasted, are left out first, then those at the
// end. `cursor` moves with the characters before it.
QString boxText(const QString &text, int &cursor, int bytes, bool keepLineBreaks = false);

} // namespace orv::app
