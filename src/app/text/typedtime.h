#pragma once
#include "app/base/verdict.h"

#include <QDate>
#include <QString>
#include <QTime>

// The one reader of times and dates that a person types into a box or a
// grid cell. Every box that holds a time or a date reads its text here, so
// that only a real time or date is ever stored.
namespace orv::app {

// What a typed time or date reads as, besides its value.
struct TypedReading {
    bool blank = false; // nothing but blanks and separators was typed
    QString refusal;    // empty when read (or blank), else the text of the refusal box
    bool ok() const { return refusal.isEmpty(); }
    // Refused with the refusal's text, title "입력 확인" and a warning icon;
    // done when read.
    Verdict verdict() const;
};

struct TypedTime : TypedReading {
    QTime time; // valid when read
};

// A time of day typed into the field `name` (as the screen labels it; a
// refusal names it). Blanks around the text and the prompt character "_" of
// a masked box are ignored, and full-width characters read as their ASCII
// twins. Accepted, with or without the colons: hours and minutes ("14:45",
// "9:05", "1445", "905"), and hours, minutes and seconds ("14:45:00",
// "144500"); a trailing colon of a box's mask ("14:45:") is ignored.
// Seconds left out read as 0. Hours 0-23, minutes and seconds 0-59. A text
// of only blanks and colons reads blank, for the caller to take as no time;
// any other text is refused.
TypedTime readTypedTime(const QString &text, const QString &name);

struct TypedDate : TypedReading {
    QDate date; // valid when read
};

// A calendar date typed into the field `name`: "2006-01-10", "20060110",
// or year, month and day split by one kind of separator ("-", "/" or "."),
// month and day of one or two digits ("2006-1-5"). Blanks, "_" and
// full-width characters as readTypedTime takes them; a text of only blanks
// and separators reads blank. Any other text, and a day the calendar does
// not have ("2006-02-30"), is refused.
TypedDate readTypedDate(const QString &text, const QString &name);

// A day of the year without its year ("12-25", "1225", "2-29"), as yearly
// dates are kept: month and day, split by "-", "/" or "." or not; a day that
// no year has is refused. The date read lies in the year 2000, which has a
// 29 February.
TypedDate readTypedMonthDay(const QString &text, const QString &name);

} // namespace orv::app
