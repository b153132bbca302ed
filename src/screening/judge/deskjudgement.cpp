/*
 * Connects the desk screen's boxes and grids to the judging functions, which know nothing of the
 * screen. Values flow from one step to the next through the screen itself: the obesity ratio and
 * the row judgements written here are read back when the findings are composed, so both have to be
 * up to date before that.
 */
#include "screening/catalogue/totlabscreen.h"

#include "app/text/trimspaces.h"
#include "screening/judge/judgement.h"

using namespace orv::app;

namespace orv::screening {

namespace {

// "a ~ b", or a alone when b is blank.
QString rangeText(const QString &a, const QString &b) { return b.isEmpty() ? a : a + QStringLiteral(" ~ ") + b; }

} // namespace

// Any text other than "남", a blank one included, selects the women's values.
bool TotLabScreen::male() const { return trimSpaces(Panel_W_Inf[2]) == QStringLiteral("남"); }

void TotLabScreen::judgeAndMark(int row)
{
    const SpreadModel &g = Sp_W_LabSetup_List;
    const QString judgement = TotLab_JudgeResult(g.text(row, kDeskListResult),
                                                 {g.text(row, kDeskListMin1), g.text(row, kDeskListMax1),
                                                  g.text(row, kDeskListMin2), g.text(row, kDeskListMax2)},
                                                 male());
    Sp_W_LabSetup_List.setText(row, kDeskListJudge, judgement);
    // Set on each call, so a blank judgement also turns the cell back to black.
    Sp_W_LabSetup_List.setForeColor(row, kDeskListJudge, WinColor_To_QColor(judgementColor(judgement)));
}

void TotLabScreen::TotLab_StandardWeight()
{
    const StandardWeight w = orv::screening::TotLab_StandardWeight(Text_W_Def[0], Text_W_Def[1], male());
    // Without a usable height the ratio comes back empty, and box 2 keeps what it held.
    Text_W_Def[40] = w.weight;
    if (!w.ratio.isEmpty())
        Text_W_Def[2] = w.ratio;
}

QString TotLabScreen::TotLab_AutoFindings() const
{
    FindingInputs in;
    in.obesity = Text_W_Def[2];
    in.systolic = Text_W_Def[29];
    in.diastolic = Text_W_Def[30];
    in.pulse = Text_W_Def[31];
    in.ecg = Text_W_Def[32];
    in.lung = Text_W_Def[38];
    for (int r = 1; r <= Sp_W_LabSetup_Add.MaxRows(); ++r)
        in.additional.append({Sp_W_LabSetup_Add.text(r, 0), Sp_W_LabSetup_Add.text(r, kDeskAddResult)});
    for (int r = 1; r <= Sp_W_LabSetup_List.MaxRows(); ++r)
        in.detailed.append({Sp_W_LabSetup_List.text(r, kDeskListName), Sp_W_LabSetup_List.text(r, kDeskListResult),
                            Sp_W_LabSetup_List.text(r, kDeskListJudge), Sp_W_LabSetup_List.text(r, kDeskListDisease)});
    return orv::screening::TotLab_AutoFindings(in);
}

void TotLabScreen::appendAutoFindings() { Text_W_Memo += QStringLiteral("\r\n") + TotLab_AutoFindings(); }

void TotLabScreen::TotLab_SetReferenceRanges()
{
    SpreadModel &g = Sp_W_LabSetup_List;
    const int a = male() ? kDeskListMin1 : kDeskListMin2;
    for (int r = 1; r <= g.MaxRows(); ++r) {
        // Reads the upper bound from the column after the lower one. A blank lower bound falls
        // back to the first range, as TotLab_JudgeResult does: a woman without a second range is
        // shown "3.5 ~ 5.1" from the first.
        const QString lo = trimSpaces(g.text(r, a)), hi = trimSpaces(g.text(r, a + 1));
        g.setText(r, kDeskListReference,
                  lo.isEmpty() ? rangeText(trimSpaces(g.text(r, kDeskListMin1)), trimSpaces(g.text(r, kDeskListMax1)))
                               : rangeText(lo, hi));
    }
}

} // namespace orv::screening
