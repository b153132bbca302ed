#pragma once
#include <QString>

namespace orv::app {
// A single-precision value as the program shows it: the shortest decimal
// text that reads back as the same 32-bit value, so the binary noise of the
// widened double never shows (0.33f gives "0.33", not "0.3300000131");
// whole values without a point ("1"), plain digits below 1e15 in size and
// exponent form from there ("1e+15"); zero is "0", never "-0".
QString shortestText(float value);
} // namespace orv::app
