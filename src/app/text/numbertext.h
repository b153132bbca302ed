#pragma once
#include "app/base/verdict.h"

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

// A decimal number written as text by the program or kept in a setting
// (typed text goes through readTypedNumber below): blanks around it, an
// optional sign, digits with an optional decimal point (".5" and "5." too)
// and an optional exponent ("1e+15"). nullopt for any other text ("nan", "inf", "-inf",
// "infinity", a blank text, thousands separators) and for a value the type
// cannot hold (too large, or too small to be told from 0), so only finite
// numbers come out.
std::optional<double> decimalNumber(const QString &text);
std::optional<float> decimalFloat(const QString &text);

// A typed text with its full-width forms (U+FF01..U+FF5E, as a Korean
// input method types "１２") as their ASCII twins and the ideographic space
// as a blank.
QString halfWidthText(const QString &text);

// What a field takes when a person types a number into it: its name as the
// screen labels it (a refusal names it), the smallest and largest value it
// holds or that makes sense for it (a smallest below 0 lets a sign be
// typed), and whether it takes decimals. `unitWord` lets a unit word
// (Korean or Latin letters, "%", "/", "°", "µ"; no digit) follow the number
// ("60원", "12정", "3T", "12.5 mg/dL"), as clerks type it into the boxes
// that always read it so.
struct NumberField {
    QString name;
    double smallest = 0;
    double largest = 0;
    bool decimals = false;
    bool unitWord = false;
};

// The largest amount of money a box takes, in won: far beyond any bill.
inline constexpr double kLargestAmount = 999'999'999;
// The largest value of a 16-bit column.
inline constexpr double kLargestShort = 32'767;
// The largest daily dose and number of days of an order line.
inline constexpr double kLargestDose = 99'999;
inline constexpr double kLargestDays = 9'999;

// A whole amount of won from 0 to kLargestAmount.
NumberField amountField(const QString &name);
// A whole number from 0 to `largest`.
NumberField wholeField(const QString &name, double largest);
// A number with decimals from 0 to `largest`.
NumberField decimalField(const QString &name, double largest);

// A daily dose (decimals, 0 to kLargestDose) and a number of days
// (decimals, 0 to kLargestDays) of an order line.
NumberField doseField(const QString &name);
NumberField daysField(const QString &name);

// A result or measurement typed as text (a lab or screening result, a
// weight): a sign and decimals allowed within app::kLargestAmount, a unit
// word after the number read ("12.5 mg/dL"). Such a text is kept as typed;
// only what is read from it as a number goes through this field.
NumberField measurementField(const QString &name);

// What a typed text reads as in a field.
struct TypedNumber {
    double value = 0;   // the number read; 0 for a blank or refused text
    bool blank = false; // nothing but blanks was typed
    bool minus = false; // read with a minus sign ("-0" too)
    QString refusal;    // empty when read, else the text of the refusal box
    bool ok() const { return refusal.isEmpty(); }
    // Refused with the refusal's text, title "입력 확인" and a warning icon;
    // done when read.
    Verdict verdict() const;
};

// The one reader of typed numbers. Blanks around the text are ignored, and
// full-width characters (as a Korean input method types them: "１２") read
// as their ASCII twins. Then: digits, with thousands separators between
// groups of three ("1,234"); a sign only where the field's smallest is
// below 0; a decimal point only where the field takes decimals; nothing
// else (no exponent, hexadecimal, "nan" or "inf"). A blank text reads as 0
// with `blank` set: its meaning is the caller's. A text of any other form,
// and a value outside the field's range, is refused, naming the field and
// what it holds. "-0" reads as 0.
TypedNumber readTypedNumber(const QString &text, const NumberField &field);

// A test result, or a reference bound beside it, typed as text and read as
// results are compared: in measurementField("검사결과"). nullopt when the
// rule refuses it (a word result such as "양성", "<0.5"); a blank text reads
// 0 with `blank` set, for the caller to take as 0 or as no number.
std::optional<TypedNumber> readTestResult(const QString &text);

// The numbers typed into several fields, read one after another: each read
// gives its value (0 when refused), and the first refusal is kept.
class TypedNumbers
{
public:
    double read(const QString &text, const NumberField &field);
    // Keeps `n` when it is the first refusal; returns whether it was kept,
    // for a reader that also keeps where that number was typed.
    bool keep(const TypedNumber &n);
    bool ok() const { return m_first.ok(); }
    // The first refusal, or done.
    Verdict verdict() const { return m_first.verdict(); }

private:
    TypedNumber m_first;
};
} // namespace orv::app
