/*
 * Puts a prepared entry into the chart, taken from a grid row by pickListRow or from a tree node
 * by pickTreeNode; for lists 0 to 3 both hand it to the same helpers. The helpers for the order
 * and diagnosis grids ask the free-row search for a row, take 0 as "nothing to pick", write the
 * text or code, and for codes then run the ChartEntry callback if one is set. The returned
 * PickFocus names the place the focus goes to, None meaning that nothing was picked.
 */
#include "chartwin/picklists/pickrules.h"

#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"
#include "chart/grids/disgrid.h"
#include "chart/grids/slipgrid.h"
#include "chart/screen/chartscreen.h"

#include <QStringList>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;

namespace orv::chartwin::Picks {
namespace {

QString pickCell(const SpreadModel &g, int row, int col) { return trimSpaces(g.text(row, col)); }

bool isPickGroupCode(const QString &code) { return code == QLatin1String("*"); }

// An entry code that lists 2 to 4 put into the chart.
bool placeableCode(const QString &code)
{
    return !code.isEmpty() && code != QLatin1String("^") && !isPickGroupCode(code);
}

void appendToHistory(ChartScreen &s, const QStringList &texts)
{
    // The note is read again for each text, so a second text follows the first after CR LF; a note
    // of blanks alone is replaced.
    for (const QString &t : texts)
        s.Text_W_History = trimSpaces(s.Text_W_History).isEmpty() ? t : s.Text_W_History + QStringLiteral("\r\n") + t;
}

// The texts of the rows below `row` whose small code is `small`.
QStringList groupTexts(const SpreadModel &grid, int row, const QString &small)
{
    QStringList texts;
    // Reading stops at the first row with another small code, so a group's rows must stand
    // together right under its heading. The heading's own text is left out.
    for (int r = row + 1; r <= grid.MaxRows() && pickCell(grid, r, 2) == small; ++r)
        texts << pickCell(grid, r, 4);
    return texts;
}

bool duplicateCheckOn(const orv::app::SetupRecord &setup) { return setup.User.Cho_DuplicateCheck_B; }

// The texts into column 2 of the order grid: the first into the row the
// free-row search gives for `code`, each further one into the next free row.
PickFocus phrasesIntoSlip(ChartScreen &s, const QString &code, const QStringList &texts,
                          const orv::app::SetupRecord &setup)
{
    SpreadModel &slip = s.Sp_W_Slip;
    int row = orv::chart::SlipSpread_NotInRow_I(slip, s.variant, code, true, QString(), duplicateCheckOn(setup));
    if (row == 0)
        return PickFocus::None;
    // Further texts have no code, so their search gets an empty one and no duplicate check. When
    // the grid fills up halfway, the texts already placed stay, the rest are dropped and the focus
    // still goes to the order grid.
    for (qsizetype i = 0; i < texts.size() && row != 0; ++i) {
        if (i > 0)
            row = orv::chart::SlipSpread_NotInRow_I(slip, s.variant, QString(), false, QString(), false);
        if (row == 0)
            break;
        slip.setText(row, 2, texts.at(i));
        slip.setActiveCell(2, row);
    }
    return PickFocus::Slip;
}

PickFocus diagnosisPick(ChartScreen &s, const QString &code, const ChartEntry &entry, const orv::app::SetupRecord &setup)
{
    const int row = orv::chart::DisSpread_NotInRow_I(s.Sp_W_Dis, s.variant, code, setup.User.Dis_KwaRule_I);
    if (row == 0)
        return PickFocus::None;
    // The code must be in column 1 before the callback runs, as disEnter expects it there.
    s.Sp_W_Dis.setText(row, 1, code);
    s.Sp_W_Dis.setActiveCell(1, row);
    if (entry.disEnter)
        entry.disEnter(s, row);
    return PickFocus::Dis;
}

PickFocus orderPick(ChartScreen &s, const QString &code, bool duplicateCheck, const ChartEntry &entry,
                    const orv::app::SetupRecord &setup)
{
    // `duplicateCheck` is the caller's choice for this pick; the user's own setting goes to the
    // search beside it.
    const int row = orv::chart::SlipSpread_NotInRow_I(s.Sp_W_Slip, s.variant, code, duplicateCheck, QString(),
                                                      duplicateCheckOn(setup));
    if (row == 0)
        return PickFocus::None;
    s.Sp_W_Slip.setText(row, 1, code);
    s.Sp_W_Slip.setActiveCell(1, row);
    // 0 and blanks ask for the master's dose, days, usage and name; the closing false brings the
    // linked orders and diagnoses along.
    if (entry.slipCodeEnter)
        entry.slipCodeEnter(s, row, code, 0, 0, QString(), 0, QString(), false);
    return PickFocus::Slip;
}

} // namespace

void physicRemarkAppend(SpreadModel &paper, const QString &drName, const QString &text)
{
    // The new row repeats group and number of the row above and so stays with that order: below a
    // last row with group 2 and number 1 it reads "2", "1", "^", " -> " and the text.
    const int last = paper.MaxRows();
    const QString group = last > 0 ? paper.text(last, 1) : QString();
    const QString number = last > 0 ? paper.text(last, 2) : QString();
    paper.setMaxCols(std::max(paper.MaxCols(), 4));
    paper.setMaxRows(last + 1);
    const int r = last + 1;
    paper.setText(r, 0, drName);
    paper.setText(r, 1, group);
    paper.setText(r, 2, number);
    paper.setText(r, 3, QStringLiteral("^"));
    paper.setText(r, 4, QStringLiteral(" -> ") + text);
}

PickFocus pickListRow(ChartScreen &s, int listNo, const SpreadModel &grid, int row, const ChartEntry &entry,
                      const orv::app::SetupRecord &setup)
{
    if (row < 1 || row > grid.MaxRows())
        return PickFocus::None;
    const QString small = pickCell(grid, row, 2);
    const QString code = pickCell(grid, row, 3);
    const QString text = pickCell(grid, row, 4);
    const bool doctor = s.variant == ChartVariant::Doctor;
    // A large heading has "*" in both codes, a small heading in the entry code alone.
    const bool largeGroup = isPickGroupCode(small) && isPickGroupCode(code);
    switch (listNo) {
    case 0:
    case 1: {
        if (code.isEmpty() || largeGroup || (listNo == 0 && !doctor))
            return PickFocus::None;
        const QStringList texts = isPickGroupCode(code) ? groupTexts(grid, row, small) : QStringList{text};
        if (listNo == 1)
            return phrasesIntoSlip(s, code, texts, setup);
        appendToHistory(s, texts);
        return PickFocus::History;
    }
    case 2:
        return placeableCode(code) ? diagnosisPick(s, code, entry, setup) : PickFocus::None;
    case 3: {
        if (!placeableCode(code))
            return PickFocus::None;
        const PickFocus f = orderPick(s, code, !doctor, entry, setup);
        // Comes after the code was entered, so that colours or totals take the new row in; a
        // refused pick skips both.
        if (f != PickFocus::None) {
            if (doctor)
                orv::chart::SlipSpread_Color_Set(s.Sp_W_Slip);
            else if (entry.totals)
                entry.totals(s);
        }
        return f;
    }
    case 4:
        if (!placeableCode(code))
            return PickFocus::None;
        physicRemarkAppend(s.Sp_W_PhysicOrderPaper, setup.User.User_DrName_T, text);
        return PickFocus::Physic;
    default:
        return PickFocus::None;
    }
}

PickFocus pickTreeNode(ChartScreen &s, int listNo, const QString &nodeText, bool hasChildren, const ChartEntry &entry,
                       const orv::app::SetupRecord &setup)
{
    if (hasChildren)
        return PickFocus::None;
    // The node text has a fixed-width code: "A010" padded to ten characters and followed by
    // "Fever" gives code "A010" and text "Fever". A node of ten characters or fewer has an empty
    // text.
    const QString code = trimSpaces(nodeText.left(10));
    const QString text = trimSpaces(nodeText.mid(10));
    if (code.isEmpty() || isPickGroupCode(code))
        return PickFocus::None;
    switch (listNo) {
    case 0:
        if (s.variant != ChartVariant::Doctor)
            return PickFocus::None;
        appendToHistory(s, {text});
        return PickFocus::History;
    case 1:
        return phrasesIntoSlip(s, code, {text}, setup);
    case 2:
        // Trees 2 and 3 turn "^" away because they place the code itself; trees 0 and 1 place just
        // the text and accept it.
        return code == QLatin1String("^") ? PickFocus::None : diagnosisPick(s, code, entry, setup);
    case 3:
        return code == QLatin1String("^") ? PickFocus::None : orderPick(s, code, true, entry, setup);
    default:
        return PickFocus::None;
    }
}

} // namespace orv::chartwin::Picks
