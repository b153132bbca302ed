#pragma once
#include "app/base/verdict.h"
#include "app/settings/setup_rec.h"
#include "chart/orders/orderentry.h"

#include <QList>
#include <QString>

#include <functional>

// Enter and the navigation keys of the order grid `Sp_W_Slip` in both chart
// windows: codes and their shortcuts, free text, several codes at once,
// bulk edits of the oral-drug lines above an empty row, and the moves of
// the cursor (the grid's active cell).
namespace orv::chart {

class ChartScreen;

// What a standing-prescription code found.
enum class StandingPick { NoTree, NotFound, Applied };

// What the key handling reaches beyond order entry. Every member may be
// empty: the step then does nothing (a search finds nothing, a text is not
// expanded, no standing prescription exists).
struct SlipKeyServices {
    OrderEntryServices entry;
    // The drug search ("?"): the code picked, blank when none.
    std::function<QString()> searchMedi;
    // "*" + code: the standing prescription of that code copied into the chart.
    std::function<StandingPick(ChartScreen &, const QString &code)> standingPrescription;
    // "+" + date: the previous-charts grid's visit header row `row` copied
    // into the chart (as a click on its column 1).
    std::function<void(ChartScreen &, int row)> previousVisit;
    // The doctor's chart's phrase abbreviations (pick list 1).
    std::function<QString(ChartScreen &, const QString &text)> expandPhrases;
    // Saves the history note of the open chart.
    std::function<void(ChartScreen &)> saveHistory;
};

// What the window does after a key: the rule has moved the grid's active
// cell and changed the screen; these are the window's own steps.
struct SlipKeyEffect {
    bool swallowed = false;     // the key is consumed (head-row moves)
    bool focusBounce = false;   // focus to the diagnosis grid and back (ends an edit)
    bool historyNote = false;   // the history note changed: show it with its text selected
    // Warnings for the window to show, in order (the entry stays): the
    // digits warnings of the dose and days cells, the notices of the codes
    // entered (OrderResult::notices).
    QList<orv::app::Verdict> notices;
};

// The keys the handler tells apart.
enum class SlipKey { Enter, CtrlEnter, Up, Down, Left, Right, Other };

// Sp_W_Slip_KeyDown for a key on the active cell of the screen's order
// grid. Row 1, column 1: Down and Enter move to row 2, Right to row 1,
// column 2, Up and Left stay; all four are swallowed. Elsewhere only Enter
// is handled: Ctrl+Enter inserts an empty row at the active row (the grid
// grows by one row up to 200 lines; at that size only when its last row is
// empty), Enter on an order row works by the active column.
SlipKeyEffect Sp_W_Slip_KeyDown(ChartScreen &screen, SlipKey key, const SlipKeyServices &svc,
                                const orv::app::SetupRecord &setup = Setup_Rec());

// Whether text typed into an order row's code cell is one of the cell's
// shortcuts that Enter runs rather than a code: "*" + a standing
// prescription's code, "+" + a previous visit's date, "?" the drug search.
bool slipCodeCellShortcut(const QString &text);

// What Enter in a dose or days cell (columns 3 and 4) of order row `row`
// would refuse of `text` typed into it: a bulk edit on an empty row and a
// number the column's field reads are taken; any other cell takes every
// text. For the grid's editor, which keeps a refused text (SpreadView's
// cell check).
orv::app::Verdict slipTypedNumberCheck(const orv::app::SpreadModel &slip, int row, int col, const QString &text);

// Ctrl+Enter: an empty row inserted above `row`; false when the grid holds
// 200 lines and its last row is in use (nothing changed).
bool slipInsertLine(orv::app::SpreadModel &slip, int row);

// Slip_Text_Enter (doctor's chart), Enter in the name cell of a row without
// a code: "/" + text goes into the history note (saved), an abbreviation is
// expanded, a text with "/" enters several codes, anything else is tried
// as a diagnosis code.
SlipKeyEffect Slip_Text_Enter(ChartScreen &screen, int row, const QString &text, const SlipKeyServices &svc,
                              const orv::app::SetupRecord &setup = Setup_Rec());
// SlipName_Enter (administration chart): as Slip_Text_Enter, but a "/" text
// only clears the row and the abbreviations are SelectText_Expand_T's.
SlipKeyEffect SlipName_Enter(ChartScreen &screen, int row, const QString &text, const SlipKeyServices &svc,
                             const orv::app::SetupRecord &setup = Setup_Rec());

// The history note with `line` appended as a new line (directly to a blank
// note; after a line break unless the note ends with one).
QString historyAppended(const QString &note, const QString &line);

// SelectText_Expand_T: each blank-separated word of `text` replaced by the
// phrase (column 4, trimmed) of the first row of the phrase list
// (Sp_W_SelectList element 1) of department `kwa` (column 1; a blank cell
// takes the department of the row above) whose abbreviation (the first six
// characters of column 3, trimmed, upper case) equals the word in upper
// case; every word is looked at. The words joined by single blanks,
// trimmed; the text unchanged when the list has no rows.
QString SelectText_Expand_T(const orv::app::SpreadModel &phrases, const QString &text, short kwa);

// Several codes typed as one text: the codes separated by blanks, a blank,
// then "/" dose "/" days "/" usage (dose and days 1, usage blank when not
// typed). The codes, upper-cased, are entered from `row` on, one row each
// (the next code goes below the add-on lines of the one before), with the
// prescription flag on, until the grid's last row. Returns the row after
// the last code entered, 0 when nothing was entered (no "/", no code, or,
// in Slip_MultiCode_Enter, a code the master lacks: then nothing is
// entered). Empty codes, "/" and codes with "'" take no row. The dose and
// days are read by the order grid's fields (slipNumberField): one they
// refuse enters nothing, and its refusal comes first among the notices. The
// entries' notices are appended to `notices` when it is given.
int Slip_MultiCode_Enter(ChartScreen &screen, const QString &text, int row, const OrderEntryServices &svc,
                         const orv::app::SetupRecord &setup = Setup_Rec(),
                         QList<orv::app::Verdict> *notices = nullptr);
// The administration chart's: no check against the master first.
int SlipMultiCode_Enter_I(ChartScreen &screen, const QString &text, int row, const OrderEntryServices &svc,
                          const orv::app::SetupRecord &setup = Setup_Rec(),
                          QList<orv::app::Verdict> *notices = nullptr);

} // namespace orv::chart
