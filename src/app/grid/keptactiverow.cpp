/*
 * Remembers the picked row by its trimmed key texts on construction and searches the list for them
 * on destruction, so rows may move in between.
 */
#include "app/grid/keptactiverow.h"

#include "app/grid/spreadmodel.h"

namespace orv::app {

namespace {

QString keyText(const SpreadModel &list, int row, int col) { return list.text(row, col).trimmed(); }

// `key` must have a text for each key column, so the list's row key must not grow during the
// scope.
bool bearsKey(const SpreadModel &list, int row, const QStringList &key)
{
    const QList<int> &cols = list.rowKey();
    for (qsizetype i = 0; i < cols.size(); ++i)
        if (keyText(list, row, cols.at(i)) != key.at(i))
            return false;
    return true;
}

} // namespace

KeptActiveRow::KeptActiveRow(SpreadModel &list) : m_list(list)
{
    const int row = list.activeRowInGrid();
    if (list.rowKey().isEmpty() || row == 0)
        return;
    m_keeping = true;
    bool blank = true;
    for (const int col : list.rowKey()) {
        m_key << keyText(list, row, col);
        blank = blank && m_key.constLast().isEmpty();
    }
    if (blank)
        m_key.clear();
    for (int r = 1; r < row && !m_key.isEmpty(); ++r)
        if (bearsKey(list, r, m_key))
            ++m_twinsAbove;
    list.setActiveCell(list.activeCol(), 0);
}

KeptActiveRow::~KeptActiveRow()
{
    if (!m_keeping)
        return;
    int found = 0;
    int twins = m_twinsAbove;
    // With 2 twins above, the first two matches count `twins` down to 0 and the third is taken;
    // with fewer matches left, `found` stays 0.
    for (int r = 1; r <= m_list.MaxRows() && !m_key.isEmpty() && found == 0; ++r)
        if (bearsKey(m_list, r, m_key) && twins-- == 0)
            found = r;
    m_list.setActiveCell(m_list.activeCol(), found);
}

} // namespace orv::app
