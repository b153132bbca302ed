#pragma once
#include "app/base/verdict.h"
#include "app/settings/setupcatalogue.h"
#include "app/text/numbertext.h"

#include <QString>
#include <QStringList>

#include <optional>

// How the settings window carries a member of `Setup_Rec` on a control and
// back: the conversions of every kind of control, without the controls. The
// window moves a `ControlState` to and from its widgets; everything that
// decides lives here.
namespace orv::app::SetupConvert {

enum class Kind {
    Text,           // the text as typed, untrimmed (QString)
    Time,           // a time of day (QString): "HH:MM" as the one reader of typed times reads it; blank ""
    Secret,         // as Text, on a box that never shows the characters
    Whole,          // 16-bit integer: the typed number rounded, halves to even; blank 0
    WholeAtLeastOne,// as Whole; 0 (also a blank text) becomes 1
    Decimal,        // single precision: the typed number; blank 0
    List,           // item number from 0; -1 for no item
    Department,     // department code (dental 50-59) shown at its list position
    Check,          // flag, or a 16-bit member that holds exactly -1 or 0
    StrictWhole,    // the whole text must be a number; halves to even, held to 16 bits
    StrictDecimal,  // the whole text must be a number
    Printer,        // printer name chosen from " " and the installed printers
    ListEntry,      // a cell of the department's five lists, trimmed by the list itself
};

// What a control shows: a text box its text, a list its selected item
// (-1 for none), a check box its tick.
struct ControlState {
    QString text;
    int index = -1;
    bool checked = false;
    bool operator==(const ControlState &) const = default;
};

// The state that shows `member`. `items` are the list's items for List,
// Department and Printer. A list value outside its list, and a department
// code that is no department, show no item; a printer name shows the first
// item equal to it without regard to case and surrounding blanks, and no
// item when it is blank or names no item.
ControlState show(Kind kind, const SetupCatalogue::FieldRef &member, const QStringList &items = {});

// The smallest and largest value a numeric setting means: 0 and up for a
// count (copies, days, attempts), an amount or a percentage; below 0 only
// where a negative value means something.
struct Bounds {
    double smallest = 0;
    double largest = 0;
};
// A number of things (copies, days, lines, attempts, people): 0 and up.
inline constexpr Bounds kCount{0, kLargestShort};
// An amount of won: 0 and up.
inline constexpr Bounds kAmount{0, kLargestAmount};
// A percentage of an amount: 0 and up; above 100 it is a surcharge.
inline constexpr Bounds kPercentage{0, kLargestAmount};

// The field through which the rule of typed numbers (app/text/numbertext.h)
// reads a numeric kind's text, named `caption`: within `bounds`, held to what
// 16 bits hold for whole kinds and to app::kLargestAmount for decimal ones;
// decimals allowed (whole kinds round them); a sign only where the bounds
// go below 0; a unit word after the number ("15%") only for the kinds that
// are not strict.
NumberField numberField(Kind kind, const QString &caption, Bounds bounds);

// Writes the state back into `member`. A list without a selected item writes
// -1, except that a stored value its list cannot show stays as stored (the
// user picked nothing). A printer list writes the selected item's text (" "
// for the blank entry), "" without a selection. Returns the refusal (title
// "입력 확인", a warning icon), leaving the member unchanged, when a numeric
// kind's text is one the rule of typed numbers refuses (numberField, named
// `caption`, within `bounds`), and for a strict kind a blank text too
// ("'caption'에는 숫자를 입력하십시오."), and when a time's text is no time of
// day (app/text/typedtime.h, naming `caption`); done otherwise, and always
// for the other kinds. `bounds` matter to numeric kinds only.
Verdict gather(Kind kind, const ControlState &state, const SetupCatalogue::FieldRef &member,
               const QStringList &items, const QString &caption, Bounds bounds);

// The position of a department code in the department list (codes 00-26 at
// 0-26, dental 50-59 at 27-36); -1 for any other number.
int departmentIndex(short code);
// The code at a position of the department list; -1 outside 0..36.
short departmentCode(int index);
// Caption of a department tab: the first five characters of the code's
// department item; "" for a number that is no department.
QString departmentTabCaption(short code);

// The count field's text is read whole by the rule of typed numbers, a sign,
// decimals and a unit word allowed ("3개", "１０"); a blank text or one the
// rule refuses reads as 0.
// The number of claim departments typed in the count field, held to 1..10.
short countValue(const QString &text);
// Enter in the count field: "10" when the text's number is above 10, "1"
// when it is 0; otherwise the text stays (nullopt).
std::optional<QString> countCorrection(const QString &text);
// Department tabs for a (corrected) count text: its number rounded, halves
// to even; at least 1.
int tabCount(const QString &text);

// Items of "수납액 절사 조건": the certification set of three when the
// department is in claim-software certification mode (`askSwVer` not 0),
// else the normal set of seven.
QStringList sunapJulsaItems(short askSwVer);

} // namespace orv::app::SetupConvert
