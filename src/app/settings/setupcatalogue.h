#pragma once
#include "app/settings/setup_rec.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

// The row catalogue of table `setup`: which row of a claim-department
// section ("^^orv01".."^^orv10") or of a user section (the user id) holds
// which field of `Setup_Rec`, and how its value is written as text and read
// back. The load and the save walk these catalogues; rows they do not list
// carry nothing.
namespace orv::app::SetupCatalogue {

// How a value is stored in `setup_t`.
//   Text          written unchanged, read with surrounding blanks removed
//   RawText       written and read unchanged
//   Flag          "1"/"0"; read true when the leading number is not 0
//   Integer       decimal digits; read as the leading number rounded half to even
//   TwoDigit      as Integer, read from the first two characters only
//   Amount        shortest decimal text of the single-precision number
//                 (exponent form for very large values); read as the leading number
//   FlagDirect, IntegerDirect, AmountDirect
//                 written as Flag, Integer, Amount; read by converting the whole
//                 trimmed text, and a text that is not a number leaves the field as it was
//   ListEntry     a `Class_W_Setup_Public_Hang` entry: written as its get, read through its set
enum class Kind { Text, RawText, Flag, Integer, TwoDigit, Amount, FlagDirect, IntegerDirect, AmountDirect, ListEntry };

struct ListRef {
    Class_W_Setup_Public_Hang *hang;
    Class_W_Setup_Public_Hang::List list;
    short index;
};

using FieldRef = std::variant<QString *, short *, bool *, float *, ListRef>;

struct Field {
    short row;
    Kind kind;
    FieldRef ref;
};

// Row of the general section "^^orv00" that holds the number of claim departments.
constexpr short kAskKwaSuRow = 0;
// User row read by the load but never taken from the record by the save.
constexpr short kSunapSumHideRow = 580;

// Rows 1-23, 41-72, 81-93, 101-123 and 141-240 of a department slot, in row order.
QList<Field> kwaFields(SetupKwaSlot &slot);
std::optional<Field> kwaField(SetupKwaSlot &slot, short row);

// Rows 300-510 and 580 of the user holder, in row order.
QList<Field> userFields(Class_W_Setup_User &user);
std::optional<Field> userField(Class_W_Setup_User &user, short row);

// The text the save writes for a field (never a null string).
QString encode(const Field &f);
// Sets the field from a stored text as its kind says.
void decode(const Field &f, const QString &stored);

// A number rounded to the nearest whole number, halves to even, held to 16 bits.
short roundToShort(double v);

} // namespace orv::app::SetupCatalogue
