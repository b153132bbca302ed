#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "chart/screen/chartscreen.h"

#include <QList>
#include <QString>

#include <functional>

class Class_W_Pass;

namespace orv::app {
class AdoConnection;
class SpreadModel;
} // namespace orv::app

// The five pick lists of prepared entries (`select_item`, lists 0 to 4) of
// both chart windows: history phrases, symptom phrases, diagnoses, orders
// and physiotherapy remarks, each in two group levels. A group grid holds
// the groups (columns 1 large code, 2 small code, 3 title, 4 and 5 the
// stored key); an entry grid every row of the list (1 large code, 2 small
// code, 3 entry code, 4 text, 5 to 7 the stored key). "*" as small code
// marks a large group, "*" as entry code a group row. Codes are stored
// upper case, cut to 5, 5 and 10 bytes of the Korean code page, the text
// to 100; an empty text is stored as one blank.
namespace orv::chartwin::Picks {

inline constexpr int kLists = 5;
inline constexpr int kHeadCols = 5;
inline constexpr int kListCols = 7;
// Empty rows after the rows of a load, for new groups and entries.
inline constexpr int kSpareRows = 38;
// Rows of a group grid in edit mode (at least).
inline constexpr int kHeadEditRows = 500;

// A code or text as the prepared-item tables store it: trimmed, cut to
// `bytes` of the Korean code page without splitting a character, upper
// case for codes; an empty one is one blank.
QString storedText(const QString &text, int bytes, bool upper);

// ---- Loading (SelectItem_Tree_Load)

// The group rows of the list (with `kwaSelect`, Cho_KwaSelect_T, only that
// large group), by key: hidden codes (white text), large groups on light
// grey, then 38 empty rows. Verdict: the database's error when the rows
// could not be read (the grid then holds the empty rows alone).
orv::app::Verdict loadGroupGrid(orv::app::SpreadModel &head, short listNo, const QString &kwaSelect,
                                orv::app::AdoConnection &db = orv::app::programDb());
// Every row of the list, by key: the codes hidden (the doctor's chart
// columns 1 and 2; the administration chart columns 1 to 3 for lists 0, 1
// and 4), large groups on grey, small groups on light grey, then 38 empty
// rows. Verdict as loadGroupGrid's.
orv::app::Verdict loadEntryGrid(orv::app::SpreadModel &list, short listNo, const QString &kwaSelect,
                                orv::chart::ChartVariant v, orv::app::AdoConnection &db = orv::app::programDb());
// The tree of an entry grid, one node per filled row in grid order: key
// "L", "L^S" or "L^S^C", parent "L" for a small group and "L^S" for an
// entry, top level when no earlier node has that key; groups show their
// title (picture 1), entries the code padded to 10 characters and the text
// (picture 3).
QList<orv::chart::ChartScreen::TreeNode> pickTreeNodes(const orv::app::SpreadModel &list);
// Loads list `listNo` (0 to 4; -1 all five) into the screen's group and
// entry grids and, for 0 to 3, its tree; the grids go to select mode.
// Verdict: the first read's failure (the database's error); the other
// lists load all the same.
orv::app::Verdict SelectItem_Tree_Load(orv::chart::ChartScreen &s, int listNo, const QString &kwaSelect,
                                       orv::app::AdoConnection &db = orv::app::programDb());

// ---- Modes (a click on a grid's header row)

// The right to switch a grid: Pass_Select_I 2 in both windows, else the
// window's refusal naming the user id.
orv::app::Verdict modeRight(orv::chart::ChartVariant v, const Class_W_Pass &pass);
// A title header with its mode suffix: the text before the first "[",
// trimmed, then " [Click->Select]" (editing) or " [Click->Edit]"; a header
// without "[" stays.
QString headerWithSuffix(const QString &header, bool editing);
// The header click on the group grid (`groupGrid`) or the entry grid of
// list `listNo`: refused without the right; entering edit mode unlocks the
// grid (a group grid gets at least 500 rows, never fewer than it holds, and
// white cells from row 1, the administration chart's from row 2; an entry
// grid white cells); leaving it reloads the list.
orv::app::Verdict headerClicked(orv::chart::ChartScreen &s, int listNo, bool groupGrid, const Class_W_Pass &pass,
                                const QString &kwaSelect);

// List `listNo` read again (SelectItem_Tree_Load) after a write refused
// because it changed elsewhere; a grid that was in edit mode is put back
// into it. Verdict as SelectItem_Tree_Load's.
orv::app::Verdict readPickListAgain(orv::chart::ChartScreen &s, int listNo, const QString &kwaSelect,
                                    orv::app::AdoConnection &db = orv::app::programDb());

// A group grid into edit mode (as the header click does it).
void enterGroupEdit(orv::app::SpreadModel &head, orv::chart::ChartVariant v);
// An entry grid into edit mode.
void enterListEdit(orv::app::SpreadModel &list);

// ---- Editing in place (edit mode)

// The refusal of a row whose stored row went elsewhere since the grid read
// it: linesChangedElsewhere("선택 항목이").
orv::app::Verdict pickListChangedElsewhere();

// A change in column 3 (title) of group-grid row `row`: the stored key's
// group row is deleted; an empty title ends there (the row's cells emptied,
// the group's entries stay); otherwise the row of the new key (columns 1
// and 2) is written. Delete and write are one transaction: a failure
// changes nothing, keeps the row's stored key and returns the database's
// first error. A row with a stored key whose group row is no longer stored
// (deleted, or given other codes, elsewhere since the read) writes and
// deletes nothing: pickListChangedElsewhere(). Other columns: done, nothing
// written.
orv::app::Verdict Head_Cell_Save(orv::app::AdoConnection &db, short listNo, orv::app::SpreadModel &head, int col,
                                 int row);

// The look-ups an entry edit uses: the name of a disease code (list 2), of
// a drug or fee code today (list 3), and the drug search that "?" opens
// (the code chosen, empty when cancelled).
struct EntryLookups {
    std::function<QString(const QString &code)> disName;
    std::function<QString(const QString &code)> mediName;
    std::function<QString()> searchMedi;
};
// The master look-ups with the user's name and code options; the drug
// search is the window's to fill.
EntryLookups programEntryLookups();

// A change in column `col` of entry-grid row `row`. Column 3 of list 2 and
// 3 fills the text from the master first ("?" in list 3 opens the search).
// The doctor's chart acts on columns 1 to 4: all three codes empty deletes
// the stored row, an empty entry code with a group code does nothing, else
// the row is written; the administration chart acts on columns 3 and 4:
// code and text empty deletes, a code writes, else nothing. A write deletes
// the stored key and writes the new one in one transaction; on failure
// nothing changes and the database's first error is returned. A delete
// that fails changes nothing and says nothing. A row with a stored key
// whose row is no longer stored (deleted, or given other codes, elsewhere
// since the read) writes and deletes nothing: pickListChangedElsewhere().
orv::app::Verdict List_Cell_Save(orv::app::AdoConnection &db, short listNo, orv::app::SpreadModel &list, int col,
                                 int row, orv::chart::ChartVariant v, const EntryLookups &lookups);

// ---- Abbreviations

// SelectItem_Abbrev_Expand_T: each blank-separated word of `text` (at most
// 20; the words past the twentieth are kept as typed) replaced by the text
// of the first row of list 1's entry grid whose code, upper-cased and cut
// to its first 6 characters, equals the word upper-cased; rows count when
// `kwaSelect` is empty or equals their large code. Joined with single
// blanks and trimmed; unchanged when the grid has no rows.
QString SelectItem_Abbrev_Expand_T(const orv::app::SpreadModel &list1, const QString &text,
                                   const QString &kwaSelect);

} // namespace orv::chartwin::Picks
