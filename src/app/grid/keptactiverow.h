#pragma once
#include <QStringList>

namespace orv::app {

class SpreadModel;

// Keeps a list's active row on the row the user picked while the list is
// read again or sorted. The picked row's key (SpreadModel::rowKey), taken
// as the scope begins, is looked for as it ends: the row that bears it
// becomes the active row, wherever it now stands, and every view of the
// list shows it, scrolled into sight. A row whose key rows above it bear
// too (twin lines) is found as the same one of them. While the scope lasts
// no row is active, so that no view shows a row being written over.
//
// A picked row that left the list, or one that bears no key (its key cells
// all blank: a spacer line), leaves no row active (row 0), and a command
// on the active row then finds none. A list without a key, or without an
// active row among its rows (none picked, or no rows yet), keeps its
// active cell as it is.
class KeptActiveRow
{
public:
    explicit KeptActiveRow(SpreadModel &list);
    ~KeptActiveRow();
    KeptActiveRow(const KeptActiveRow &) = delete;
    KeptActiveRow &operator=(const KeptActiveRow &) = delete;

    // Whether the scope keeps a picked row (and sets the active row as it ends).
    bool keeping() const { return m_keeping; }

private:
    SpreadModel &m_list;
    bool m_keeping = false;
    // The picked row's key texts; empty when it bore none.
    QStringList m_key;
    int m_twinsAbove = 0;
};

} // namespace orv::app
