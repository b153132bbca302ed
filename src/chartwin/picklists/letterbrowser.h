#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QString>
#include <QStringList>

namespace orv::app {
class SpreadModel;
} // namespace orv::app

// The initial-letter browsers ("ABC Type") of pick lists 0 to 3: a strip
// of letter tabs over a grid with the entry grid's seven columns. Tabs: 1
// "All", 2 to 15 "가" to "하", 16 to 41 "A" to "Z", and for lists 2 and 3
// 42 to 51 "0" to "9". Lists 2 and 3 can browse the disease or drug and fee
// master instead ("Master Database"), by name or by code.
namespace orv::chartwin::Picks {

// The browser's options of lists 2 and 3 (lists 0 and 1 have none).
struct BrowseOptions {
    bool master = false;   // Check_W_ABC "Master Database"
    bool byName = true;    // Option_W_ABC "List (Name)"; false: "Code"
    QString rowCount;      // Mask_W_ABC: rows read from the master
};

// Largest row count read from the master at once.
inline constexpr int kMaxBrowseRows = 10000;

// The tab captions of list `listNo`'s browser.
QStringList browserTabCaptions(int listNo);
// The master's row count of the box's text: its leading number, 100 when
// not above 0, at most kMaxBrowseRows.
int browseRowCount(const QString &box);

// Fills the browser grid of list `listNo` on tab `tab` (from 1):
//  - the pick list (lists 0 and 1 always; 2 and 3 without "Master
//    Database"): tab 1 every entry by text (lists 2 and 3: every row,
//    groups too, in key order); by name, tabs 2 to 14 the entries whose
//    text lies from the tab's caption up to and including the next tab's,
//    tab 15 ("하") up to the last Hangul syllable, later tabs the texts
//    beginning with the caption (either case), by text; by code (lists 2
//    and 3) the rows whose code begins with the caption, by code;
//  - the master (`dis` for list 2, one row per code and name of `medi` for
//    list 3), at most the row count: tab 1 by code; by name the Korean
//    name on tabs 2 to 15 (ranges as above), the English name beginning
//    with the caption on later tabs; by code the codes beginning with the
//    caption. Master rows have empty group codes; the name shown is Korean
//    up to tab 15, English after.
// Texts compare by their characters, whatever the database's collation;
// the values are bound, a caption's "%", "_" and "\" escaped. A tab out of
// range empties the grid. Verdicts: done; the database's error when the
// read failed (the grid empty); failed when the connection could not be
// opened (its failure left for the windows' reporter).
orv::app::Verdict letterBrowse(orv::app::SpreadModel &grid, int listNo, int tab, const BrowseOptions &options,
                               orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::chartwin::Picks
