#pragma once
#include "app/rules/zxdim.h"

#include <QString>

// Order-code operators, rounding of fee amounts and points, and fee groups.
namespace Class_W_SubFunction {

// The leading operator of an order code: its first DataLen characters,
// upper-cased, when they are (DataLen 1) one of "+", "-", "*", "/" or (any
// other DataLen) one of "**", "++", "//", "--", "-L", "-P", "-X" ("-l"
// gives "-L"); else empty.
QString LeftMediCode(const QString &vdata, int DataLen);
// The trailing operator "+", "-", "/", "*" or "~", else empty.
QString RightMediCode(const QString &vdata);
// True when the code ends in an operator character.
bool RightCode_Bi_B(const QString &Text_T);

// An order code taken apart: trailing operator first, then a two-character
// leading operator, else a one-character one; the rest is the master code.
struct MediCodeParts {
    QString left;
    QString code;
    QString right;
};
MediCodeParts Split_MediCode(const QString &vdata);

// Whole won, half up at the first decimal of the value's shortest decimal
// text (7 significant digits), so 2.5 gives 3 and 2.49 gives 2.
int SaSa_O_Ip(float KumYek);
// Half up at the third decimal, then half up at the second: 1.125 gives
// 1.13, 0.4375 gives 0.44 (0.438 after the first step). SuGaBun is ignored.
float SaSa_O_Ip_Sosu2(float JumSu, short SuGaBun = 0);
// Points to won for fee kinds 1 and 2: the 32-bit product of JumSu and the
// unit value of one point in won, cut to whole won, then half up to 10 won.
// Any other fee kind returns JumSu unchanged. The unit value is, unless
// given, the one of the fee table in memory (Zx_Dim row 43 PriceJe_S).
float JumSu_To_DanGa(float JumSu, short SuGaBun, float UnitValue = Zx_Dim()[orv::app::kZxUnitValueRow].PriceJe_S);

// True when a medicine goes on the outside prescription: no in-house reason
// (BunNeWon 0), an oral or external medicine (BunBoHumMedi 12 to 15 or
// BuniLBanBun 3 or 4) and a visit class that is not inpatient (6-11, 13,
// 15, 17, 19).
bool MediBun_To_NeWeJuSa_B(short BunBoHumMedi, short BuniLBanBun, short BunNeWon, short ChartBohumBun);

// Fee group (`ganada_i`) of a department code: 1 for 1, 2, 11, 20, 23; 2 for
// 4 to 10, 12 to 15 and 21; 3 for every other code.
short Kwa_To_GaNaDa_I(short Kwaindex);

} // namespace Class_W_SubFunction

namespace M_DefModule {
// Half up at n decimals, in 64-bit floating point: the whole part of
// v * 10^n, plus 1 when the last whole digit of v * 10^(n + 1) is 5 or
// more, divided by 10^n. (2.5, 0) gives 3; (1.25, 1) gives 1.3. A negative
// value rounds as its magnitude does, halves away from zero: (-1.235, 2)
// gives -1.24.
double Round_Half_Up(double value, int n);
} // namespace M_DefModule
