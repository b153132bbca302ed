#pragma once

// Rounding of the amount to collect by the department's settings.
namespace orv::billing {

// The amount to collect `amount` rounded by the settings of its claim
// department: in certification mode (`askSwVer` -1) rule 1 truncates to 10
// and every other rule to 100; otherwise rule 2 adds 100 when the last two
// characters of the amount written as text are not worth 0 and truncates
// to 100, rule 3 rounds to 100 with halves to even, rule 4 truncates to 10,
// rule 5 adds 10 when the last character is not worth 0 and truncates to
// 10, rule 6 rounds to 10 with halves to even; 0, 1 and any other rule
// truncate to 100. Truncation goes toward zero.
double roundAmountToCollect(double amount, short askSwVer, short sunapJulsa);

// An amount cut toward zero to a multiple of 10 won.
double cutTo10(double amount);

} // namespace orv::billing
