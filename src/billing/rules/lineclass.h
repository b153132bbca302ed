#pragma once
#include "chart/records/class_w_rec_chart_slip.h"

#include <QString>

#include <functional>
#include <span>

class Class_W_Yb;

// Classification of one order line into receipt item (`Hang_T`), sub-item
// (`Mok_T`) and subtotal row (`SoGeRow_I`), with its price column, claimed
// quantity, column mark and prescription dose; the line scan that opens a
// calculation; the insured-row test; the uninsured row of an insured line.
// Pure functions: the fee engine's class Class_W_SumPrice calls them on the
// chart in memory with the department's settings.
namespace orv::billing {

// What classifying a line reads besides the line.
struct LineContext {
    // The line's number in the chart (1..200); its last two digits are the
    // sub-item of memo, note and day lines.
    short lineNo = 0;
    // The department's consignment institution number, given to a blank
    // consignment test.
    QString sutakHospitalNumber;
    // Usage text of list `col`, row `row` (Class_W_Yb::Ps_Yb_T).
    std::function<QString(int row, int col)> psYb;
};

// Classifies `line` in place:
//  - `ilBan_I` 1 for classes 0 and 1, else 0; a trailing "+", "-", "/" or
//    "~" in `Code_T` sets it to 1, 2, 3 or 4 and the class to 1;
//  - item, sub-item and row by class; information lines get row -1 and
//    stop there, keeping their quantity and prices;
//  - `DosAsk_S` by ClaimedQuantity, `I_II_I` (2 the act-fee column, 1 the
//    material column), `PS_HeSu_S` and `PS_TuYak_S` (two decimals, half up
//    at the third after a first half up at the fourth).
// A class the table does not know keeps its item, sub-item and row.
void classifyLine(Class_W_Rec_Chart_Slip &line, const LineContext &ctx);

// The claimed quantity of `dos` under the master's conditional claim rule:
//  ">n"  whole started units of n times n, at least one unit;
//  ">=n" the number of started units of n, at least 1;
//  "=n"  dos / n to two decimals, a half going to the even hundredth
//        (decided on the decimal value: 0.125 gives 0.12, 0.375 0.38);
//  otherwise, or when n is not above 0, `dos`.
double claimedQuantity(double dos, const QString &rule);

// The uninsured row (51-67) of an insured line's class; -1 for classes 0,
// 1 and every class without one.
short uninsuredRow(short bunBoHum);

// Whether subtotal row `row` counts as insured for insurance kind `kind`.
// A claim statement type `askBun` above 0 replaces the kind first; a kind
// outside the table insures no row.
bool insuredRow(short kind, short row, short askBun);

// The unit price of a general inpatient: for visit kinds 6 and 20 with a
// percentage above 0, price × percentage / 100 to the nearest 100 won, a
// half going to the even hundred; otherwise `price` unchanged.
double generalInpatientPrice(double price, short visitKind, double percent);

// The line scan that opens a calculation.
struct LineScan {
    short count = 0;           // number of the last line read (SlipCount_I, SlipLast_I)
    short chronic = 0;         // 1 when a line's code is on the chronic list (ManSung_Use_I)
    bool sterilisation = false;
};
// Reads lines 1..190 up to the first one whose code and name are both
// blank. `careKind` 2 and a line of class 27 with detail class 13 mark a
// sterilisation visit. `chronicCodes` is the department's setting: trimmed,
// upper-cased, split at "," (pieces are not trimmed), empty = no list; a
// line matches when its trimmed, upper-cased code equals a piece.
LineScan scanLines(std::span<const Class_W_Rec_Chart_Slip> lines, short careKind, const QString &chronicCodes);

// Lines the scan reads at most.
constexpr short kScannedLines = 190;

// Half to even at `decimals` places, decided on the decimal text of
// `value` (nine decimals), not on its binary value.
double roundHalfEvenDecimal(double value, int decimals);

} // namespace orv::billing
