#pragma once
#include <QComboBox>

// Department and room lists of the windows, filled by the rules of subfunction_kwa.h.
namespace Class_W_SubFunction {

// Index of the first item whose first two characters, read as a number,
// equal `Kwa_I`; -1 when none.
short Kwa_To_Listindex_I(const QComboBox *ComboB, short Kwa_I);
// Fills the room list of the department ("모두" and rooms 1-20) and selects "모두".
void Kwa_To_Sil_Setting(QComboBox *Combo_Sil, short Kwa_I);

} // namespace Class_W_SubFunction
