#pragma once
#include <QString>

#include <optional>

namespace orv::app {
// A single-precision value as the program shows it: the shortest decimal
// text that reads back (decimalFloat) as the same 32-bit value, so the
// binary noise of the widened double never shows (0.33f gives "0.33", not
// "0.3300000131"); whole values without a point ("1"), plain digits below
// 1e15 in size and exponent form from there ("1e+15"); zero is "0", never
// "-0".
QString shortestText(float value);
// shortestText() in plain digits, never in exponent form: from 1e15 up its
// digits followed by zeros (1e15f gives "1000000000000000"); it reads back
// as the same value too.
QString plainText(float value);

// A number typed by a person: blanks around it, an optional sign, digits
// with an optional decimal point (".5" and "5." too) and an optional
// exponent ("1e+15"). nullopt for any other text ("nan", "inf", "-inf",
// "infinity", a blank text, thousands separators) and for a value the type
// cannot hold (too large, or too small to be told from 0), so only finite
// numbers come out.
std::optional<double> decimalNumber(const QString &text);
std::optional<float> decimalFloat(const QString &text);
} // namespace orv::app
