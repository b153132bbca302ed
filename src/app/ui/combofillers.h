#pragma once

class QComboBox;

// The list fillers: each clears the box and adds the items of its
// Class_W_Const list at positions 0 up to the list's bound, "" where the list
// has no entry (see combolists.h). Combo_Item_In_PersonDegiBun then selects
// position 0; the others leave the box without a selection (index -1).
namespace Class_W_SubFunction {

void Combo_Item_In_Kwa(QComboBox *Combo_W);
void Combo_Item_In_PersonBoHumBun(QComboBox *Combo_W);
void Combo_Item_In_PersonJubSuBun(QComboBox *Combo_W);
void Combo_Item_In_PersonJinRouBun(QComboBox *Combo_W);
void Combo_Item_In_PersonNeWonBun(QComboBox *Combo_W);
// Rooms of claim-department slot Kwaindex (0 means slot 1).
void Combo_Item_In_PersonJinRouSilBun(QComboBox *Combo_W, short Kwaindex);
void Combo_Item_In_PersonDegiBun(QComboBox *Combo_W);
void Combo_Item_In_ChoJeJin(QComboBox *Combo_W);
void Combo_Item_In_DisManSung(QComboBox *Combo_W);
void Combo_Item_In_MediBoHumBun(QComboBox *Combo_W);
void Combo_Item_In_MediILBanBun(QComboBox *Combo_W);
void Combo_Item_In_MediChongGuBun(QComboBox *Combo_W);
void Combo_Item_In_MediHakJangBun(QComboBox *Combo_W);
void Combo_Item_In_MediWonNeWeBun(QComboBox *Combo_W);
void Combo_Item_In_MediMaYakBun(QComboBox *Combo_W);
// " " and rooms 1 to 20 without doctor names.
void Combo_Item_In_Sil(QComboBox *Combo_W);

} // namespace Class_W_SubFunction
