#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orv::app {
class SpreadModel;
} // namespace orv::app

// Pick list 1 (symptom phrases, `select_item` list 1) as the pre-examination
// window hosts it: picks go into the note instead of the chart, the letter
// tabs search the list's entries, and a group row either scrolls the entry
// grid to its group or filters it to the group. The entry grids have the
// pick lists' seven columns: 1 large code, 2 small code, 3 entry code, 4
// text, 5 to 7 the three codes as stored. "*" as small code marks a large
// group, "*" as entry code a group row.
namespace orv::chartwin::Notes {

// The list of `select_item` the window hosts.
inline constexpr short kNoteListNo = 1;
inline constexpr int kPickColumns = 7;

// The texts a click on entry-grid row `row` puts into the note: an entry's
// text; for a small group the texts of the rows after it with its small
// code, up to the first row with another; nothing for a large group, an
// empty entry code or a row outside the grid.
QStringList pickedTexts(const orv::app::SpreadModel &list, int row);

// The text a click on a tree node puts into the note: the node text past its
// first 10 characters, trimmed; nothing for a node with children or whose
// code (the first 10 characters, trimmed) is empty or "*".
std::optional<QString> treePickText(const QString &nodeText, bool hasChildren);

// Captions of the letter tabs 1 to 41: "All", "가" to "하", "A" to "Z".
QStringList letterTabCaptions();
// Fills the letter-search grid with the entries of list 1 on letter tab
// `tab` (1 to 41), by text: all on tab 1; on tabs 2 to 14 the texts from the
// tab's caption up to and including the next tab's; on tab 15 ("하") to the
// end of the Hangul syllables; on tabs 16 to 41 the texts beginning with the
// letter (either case). Texts compare by their characters, whatever the
// database's collation. A failed read leaves the grid empty; its verdict as
// letterBrowse's.
orv::app::Verdict letterSearch(orv::app::SpreadModel &grid, int tab, orv::app::AdoConnection &db = orv::app::programDb());

// Whether the number in the group grid's cell at row 1, column 1 is not 0.
bool Title_First_Cell_B(const orv::app::SpreadModel &head);
// The entry grid scrolled to a group: its last row made the active cell,
// then the first row holding the two codes (row 1 without one). Returns
// that row.
int SelectList_Group_Show(orv::app::SpreadModel &list, const QString &large, const QString &small);
// A click on group-grid row `row` in select mode: with Title_First_Cell_B
// the entry grid scrolls to the group; otherwise it is filled with the
// group's rows alone (a large group's rows, or a small group's), in key
// order, coloured as the pick lists colour them. Nothing for a row outside
// the grid. Verdict: the database's error when the group's rows could not
// be read (the entry grid then empty).
orv::app::Verdict Select_Title_Group(const orv::app::SpreadModel &head, orv::app::SpreadModel &list, int row,
                                     orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::chartwin::Notes
