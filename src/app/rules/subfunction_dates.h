#pragma once
#include <QDate>
#include <QString>

// Dates, ages and resident registration numbers.
//
// Dates are texts "YYYYMMDD"; where stated, "YYYY-MM-DD" is accepted too.
// A resident number is 13 digits: birth date YYMMDD, the seventh digit
// (century and sex), five digits and the check digit. Age texts are whole
// years, a point and the months as two digits ("40.03"), or "계산불능" when
// the birth date is not a valid date. None of these functions fails: bad
// input gives the stated text or 0.
namespace Class_W_SubFunction {

// Age at `HDate` (YYYYMMDD or YYYY-MM-DD; empty = today) from the resident
// number. `Sex` receives "남" or "여" by the seventh digit (also when the
// result is "계산불능"). Seventh digit 0/1/3/5/7 male, 2/4/6/8/9 female;
// century 18 for 0 and 9, 19 for 1 and 2, 20 for 3 and 4; for 5 to 8 the
// century is 20 when the number's first six characters, as text, are not
// greater than characters 3 to 8 of the reference date, else 19. A missing
// or non-digit seventh character counts as 0.
QString Nai_Calc_T(const QString &HDate, const QString &JuminNo, QString &Sex);

// Age at `CurDate` (YYYYMMDD, YYYY-MM-DD, else today) from a birth date
// YYYYMMDD (Sex set empty), a resident number of 7 or 9 to 13 characters
// (Sex by the seventh digit, unchanged on "계산불능"), or a birth date YYMMDD
// (Sex set empty). Any other length: "계산불능" and Sex empty. A reference
// date of 8 characters that is no valid date ("00000000") gives "계산불능"
// whatever the birth date.
QString Nai_Calc_T2(const QString &CurDate, const QString &BirYmd, QString &Sex);

// Days from the birth date of the resident number to `HDate` (YYYYMMDD or
// YYYY-MM-DD); 0 for an empty number or an invalid birth date.
int Nai_Calc_ilSu_L(const QString &HDate, const QString &JuminNo);

// 0 for 7 characters (front part only), 1 valid, 9 invalid: wrong length,
// a non-digit, month above 12, day above 31, seventh digit above 4, or a
// wrong check digit ((11 - weighted sum mod 11) mod 10, weights 2..9,2..5).
short JuminCheck(const QString &strJuminNum);

// Older check on the trimmed number: 9 wrong length, 0 for 7 characters or
// a seventh digit 3 or 4 (not checked), 9 for a seventh digit other than 1
// or 2 or an invalid birth date 19YY-MM-DD, else 1 / 9 by the check digit.
short JuMinCheck2(const QString &JM);

// "YYYY-MM-DD" and the weekday name ("일요일" .. "토요일"); the empty text for
// a date that is not valid.
QString YMD_WeekDay_T(const QDate &vdate);

// The date 280 days after `lmpdate` (YYYYMMDD) as YYYYMMDD; empty for an invalid date.
QString LMP_To_EDC(const QString &lmpdate);

// Seconds since midnight of "HH:MM:SS": characters 1-2 hours, 4-5 minutes,
// the last two seconds; a part that is not a number counts 0.
int TimeToSecond(const QString &Tm);
int TimeToSecond_L(const QString &Tm);

} // namespace Class_W_SubFunction

namespace orv::app {
// A date text as YYYYMMDD: the trimmed text without its dashes.
QString ymdText(const QString &date);
// A YYYYMMDD text as YYYY-MM-DD; a text of another length as it is.
QString dashedYmd(const QString &ymd);
// The date of a YYYYMMDD text; invalid when the text is no valid date.
QDate ymdDate(const QString &ymd);
// Pregnancy week text "W주 D일" for a due date `left` days ahead (negative
// once passed); empty when more than 280 days ahead.
QString pregnancyWeekText(qint64 left);
// The birth date YYYYMMDD of a resident number (its dash allowed), the
// century by the seventh digit as the age at `refYmd` reads it; empty when
// that is no valid date.
QString residentBirthYmd(const QString &jumin, const QString &refYmd);
// A resident number as the patient panels show it, made from its digits:
// the trimmed text without its dashes, then its first six characters, "-"
// and the next seven when more than six remain; a shorter text without its
// dashes. A number handed over already shown ("850515-1234567") comes out
// the same as its digits.
QString residentNumberShown(const QString &jumin);
} // namespace orv::app
