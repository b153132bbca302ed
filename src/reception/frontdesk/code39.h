#pragma once
#include <QString>

// Code 39 bar patterns, drawn by the program (no barcode font).
namespace orv::reception {

// The nine elements of a character, bar first, '1' for wide: "010010100" for
// '*'. Empty for a character Code 39 cannot hold (lower case included).
QString code39Elements(QChar c);

// The modules of `text` as '1' (bar) and '0' (space): a narrow element is
// one module, a wide one `wide` modules, and one narrow space separates
// the characters. Empty when any character cannot be encoded.
QString code39Modules(const QString &text, int wide = 3);

} // namespace orv::reception
