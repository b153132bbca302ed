// The field order of the drug and fee master window: Enter and Down move
// on, Up moves back, with the exceptions of its field-order table.
#include "frm_w_data_medi.h"

#include "app/ui/spreadview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

using orv::masterdata::isEnterKey;

// Positions in Text_W_In. They must match the indexes given to textBox() when the panels are
// built; a box renumbered there without a change here sends the focus to the wrong field.
enum Box {
    Code = 0,
    KoreanName = 3,
    DispensingRatio = 4,
    ClaimRatio = 5,
    StockLevel = 6,
    MaterialPrice = 7,
    FirstLinkedItem = 13,
    FirstLinkedDisease = 16,
    MonthlyCount = 20,
    AgeLimit = 21,
};

// Positions in Combo_W_In, bound in the same way to the indexes given to comboBox().
enum List { EfficacyGroup = 0, IngredientCode = 1, Maker = 2, DispensingUnit = 4, InsuranceClass = 5, NarcoticClass = 10, AgeLimitUnit = 11 };

// The nearest box from `box` in direction `step` that can take the focus
// (the hidden linked-diagnosis boxes are passed over).
QLineEdit *reachable(QLineEdit *const (&boxes)[frm_W_Data_Medi::kTexts], int box, int step)
{
    // With boxes 16 and 17 hidden, a step forward from 15 tries both and returns 18.
    for (int i = box + step; i >= 0 && i < frm_W_Data_Medi::kTexts; i += step)
        if (!boxes[i]->isHidden())
            return boxes[i];
    // Nothing free in that direction: the starting box is returned, so the caller can set the
    // focus without a null check.
    return boxes[box];
}

} // namespace

// An editable list passes the focus to its inner line edit, so a key may come from either widget.
// The result is -1 for anything that is no list of this window.
int frm_W_Data_Medi::comboOf(QWidget *target) const
{
    for (int i = 0; i < kCombos; ++i)
        if (target == Combo_W_In[i] || (Combo_W_In[i]->lineEdit() && target == Combo_W_In[i]->lineEdit()))
            return i;
    return -1;
}

// True means the key is used up. Ticks 2 and 3 have no place in the order, so their keys are
// passed on.
bool frm_W_Data_Medi::keyInWindow(QWidget *target, QKeyEvent *event)
{
    const int key = event->key();
    if (!isEnterKey(key) && key != Qt::Key_Down && key != Qt::Key_Up)
        return false;
    for (int box = 0; box < kTexts; ++box)
        if (target == Text_W_In[box])
            return moveFromText(box, key);
    for (int tick = 0; tick < 2; ++tick)
        if (target == Check_W_In[tick])
            return moveFromCheck(tick, key);
    const int list = comboOf(target);
    return list >= 0 && moveFromCombo(list, key);
}

bool frm_W_Data_Medi::moveFromText(int box, int key)
{
    // Enter looks the code up instead of moving, and Up is swallowed because no field comes before
    // this one.
    if (box == Code) {
        if (isEnterKey(key))
            Code_Enter();
        else if (key == Qt::Key_Down)
            Text_W_In[1]->setFocus();
        return true;
    }
    if (key == Qt::Key_Up) {
        if (box == DispensingRatio)
            Combo_W_In[DispensingUnit]->setFocus();
        else if (box == MaterialPrice)
            Combo_W_In[NarcoticClass]->setFocus();
        else
            reachable(Text_W_In, box, -1)->setFocus();
        return true;
    }
    // Exceptions where the next field is no text box. The age limit box ends the order, so the
    // focus stays there.
    if (box == KoreanName)
        Combo_W_In[EfficacyGroup]->setFocus();
    else if (box == StockLevel)
        Check_W_In[0]->setFocus();
    else if (box == MonthlyCount)
        view("Sp_W_In")->setFocus();
    else if (box != AgeLimit)
        reachable(Text_W_In, box, 1)->setFocus();
    // Enter also looks up the link, while Down just moves on. Box 14 gives link 1.
    if (isEnterKey(key) && box >= FirstLinkedItem && box < FirstLinkedDisease)
        showLinkedItem(box - FirstLinkedItem);
    if (isEnterKey(key) && box >= FirstLinkedDisease && box < FirstLinkedDisease + 2)
        showLinkedDisease(box - FirstLinkedDisease);
    return true;
}

bool frm_W_Data_Medi::moveFromCombo(int list, int key)
{
    // Up and Down stay with the list, where they change the choice.
    if (!isEnterKey(key))
        return false;
    switch (list) {
    case IngredientCode:
        Combo_W_In[Maker]->setFocus();
        showSungBun();
        break;
    case DispensingUnit: Text_W_In[DispensingRatio]->setFocus(); break;
    case NarcoticClass: Text_W_In[MaterialPrice]->setFocus(); break;
    case AgeLimitUnit: break;
    // Neighbouring lists follow each other, such as 2 to 3. List 11 is excluded above because no
    // list is built after it.
    default: Combo_W_In[list + 1]->setFocus(); break;
    }
    return true;
}

bool frm_W_Data_Medi::moveFromCheck(int tick, int key)
{
    if (key == Qt::Key_Up)
        return false;
    if (tick == 0)
        Check_W_In[1]->setFocus();
    else
        Combo_W_In[InsuranceClass]->setFocus();
    return true;
}
