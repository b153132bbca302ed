#pragma once
#include "app/text/numbertext.h"

#include <QString>

#include <span>

class Class_W_Rec_Chart_Slip;
class Class_W_Setup_User;

// The cash desk's arithmetic, apart from its window state: counting the
// order lines, the fixed amounts, the percentage entries, the category
// discount and the collection grid's split. Amounts are whole won.
namespace orv::billing {

// The desk's item counters (what the print command prints) and the number
// of order lines counted.
struct ItemCounts {
    short Ps_Count_I = 0;
    short NeBok_Count_I = 0;
    short JuSa_Count_I = 0;
    short Lab_Count_I = 0;
    short XRay_Count_I = 0;
    short PhySic_Count_I = 0;
    short Slip_Count_I = 0;
    bool operator==(const ItemCounts &) const = default;
};

// Counts order lines 1 to 100 of `lines` (line 1 first) up to the first line
// whose code and name are both empty. A drug line (class 0 or 1 with
// category 3, 4 or 5, or class 12 to 22) on the outside prescription (Ps_I
// not 0) counts as a prescription line. Kinds by class (12-15 oral, 16-22
// injection, 24 physiotherapy, 30-31 laboratory, 32-39 x-ray), for classes
// 0 and 1 by category (3, 5, 7, 13-14, 15-17).
ItemCounts PrescriptionItemCount(std::span<const Class_W_Rec_Chart_Slip> lines);

// The fixed amount to collect for a visit of insurance kind `kind` with
// `days` days of medication (the larger of in-house and prescribed), given
// the engine's amount `amount`: inpatient kinds keep the amount; other
// kinds but 0 take the day setting (1-7: SuNap_Day1_S..SuNap_Day7_S,
// 8-100: SuNap_Day7Over_S) when it is above 0; kind 0 (general) takes
// round(amount x SuNap_ilbanPro_S / 10000) x 100, halves to even, when that
// percentage is above 0 and SuNap_ilbangaCalc_B is off.
double fixedAmountToCollect(short kind, int days, double amount, const Class_W_Setup_User &user);

// The field of the amount to collect (bill row 5, "수납금액") and of the
// collection total ("총수납금액"): a percentage from 0 to 100, after "-" a
// percentage taken off, or an amount from 101 to app::kLargestAmount;
// decimals allowed. A negative amount, text that is no number, inf or nan
// is refused (app/text/numbertext.h).
orv::app::NumberField percentOrAmountField(const QString &name);

// A reception category's discount text (DiscountRateFromCategory) read as
// the desk reads it: whether it begins with "-", and the leading number of
// the text without that one "-" (0 when it has none).
struct PercentEntry {
    bool minus = false;
    double p = 0;
};
PercentEntry percentEntry(const QString &entry);

// p per cent of `base` cut to whole hundreds, computed as
// trunc(base / 100 x p / 100) x 100 in that order.
double percentOfBase(double base, double p);

// The amount a typed entry read through percentOrAmountField stands for
// against `base`: up to 100, percentOfBase, or base less it after "-";
// above 100 the entry's own number. `percent` tells which of the two it
// was. A refused entry stands for nothing: its caller tells the refusal.
double entryAmount(const orv::app::TypedNumber &entry, double base, bool *percent = nullptr);

// The rounding of an amount the desk derives from a percentage: the
// amount-to-collect table (roundAmountToCollect) on the single-precision
// value.
double deskRounding(double amount, short askSwVer, short sunapJulsa);

// The discount text of a reception category's list text: the number that
// follows the first ",", else the first "/", else the first "^" (leading
// blanks skipped, 0 when no number follows), as decimal text; empty when
// the text holds none of them.
QString DiscountRateFromCategory(const QString &categoryText);

// The caption of a category discount: "DC=" + t + "% (접수분류가 '" + the
// list text from its third character + "')".
QString discountCaption(const QString &t, const QString &categoryText);

// A cell the desk wrote (amountCell) read back as an amount: thousands
// separators ignored, the leading number (0 when none). Only for reading
// back what amountCell wrote: a cell the user may type into is read by the
// rule of typed numbers (app/text/numbertext.h), which also takes
// full-width digits.
double cellAmount(const QString &text);
// An amount as the grids show it: "###,###,###" in whole won, halves away
// from 0; 0 as "0", also what rounds to 0 from below.
QString amountCell(double amount);

// The collection grid's split after a change: today's outstanding O, the
// total T, cash C and card K, each rounded to a whole number with halves to
// even. After a change of the outstanding or the total the cash becomes
// T - O - K, after a change of the cash the card becomes T - O - C, after a
// change of the card the cash becomes T - O - K; never below 0.
enum class SplitChange { Outstanding, Total, Cash, Card };
struct Split {
    double outstanding = 0, total = 0, cash = 0, card = 0;
    bool operator==(const Split &) const = default;
};
Split recomputeSplit(Split s, SplitChange changed);

// Where a key moves in the collection grid (rows 3 and 5, columns 1 to 6):
// to a cell, to the print button, or nowhere.
struct KeyMove {
    enum Kind { None, Cell, PrintButton } kind = None;
    int row = 0, col = 0;
    bool operator==(const KeyMove &) const = default;
};
KeyMove collectionKey(int key, int row, int col);

} // namespace orv::billing
