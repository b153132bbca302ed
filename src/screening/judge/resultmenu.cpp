/*
 * Decides which boxes and cells take a standard result word and writes the chosen word there. A
 * word put into one of the first two boxes, or into a detailed row's result, also sets off the
 * calculation that depends on it.
 */
#include "screening/judge/resultmenu.h"

#include "screening/catalogue/totlabscreen.h"

namespace orv::screening {

const QStringList &resultMenuItems()
{
    static const QStringList items = {QStringLiteral("음성"),     QStringLiteral("양성"), QStringLiteral("의양성"),
                                      QStringLiteral("약양성"),   QStringLiteral("정상"), QStringLiteral("재검요망"),
                                      QStringLiteral("높음"),     QStringLiteral("낮음")};
    return items;
}

bool resultMenuOnBox(int index) { return index >= 0 && index <= 37; }
bool resultMenuOnAdditional(int row, int col) { return row >= 1 && col == kDeskAddResult; }
bool resultMenuOnDetailed(int row, int col) { return row >= 1 && (col == kDeskListResult || col == kDeskListJudge); }

void TotLabScreen::resultIntoBox(int index, const QString &text)
{
    if (!resultMenuOnBox(index))
        return;
    // The text is stored first because TotLab_StandardWeight gets no argument and has to find it
    // in the box.
    Text_W_Def[size_t(index)] = text;
    if (index == 0 || index == 1)
        TotLab_StandardWeight();
}

void TotLabScreen::resultIntoAdditional(int row, const QString &text) { Sp_W_LabSetup_Add.setText(row, kDeskAddResult, text); }

void TotLabScreen::resultIntoDetailed(int row, int col, const QString &text)
{
    Sp_W_LabSetup_List.setText(row, col, text);
    // A word chosen for the judgement column does not lead to judgeAndMark, so it stays as picked.
    if (col == kDeskListResult)
        judgeAndMark(row);
}

} // namespace orv::screening
