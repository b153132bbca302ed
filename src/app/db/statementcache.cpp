/*
 * Holds prepared statements in a list ordered by last use, with two maps of iterators into it, by
 * text and by query pointer. take and keep hand out a statement marked in use, giveBack clears the
 * mark, and drop erases idle entries only. Both maps and the in-use count must change together
 * with the list.
 */
#include "app/db/statementcache.h"

#include <algorithm>

namespace orv::app {

QSqlQuery *StatementCache::take(const QString &text)
{
    const auto it = m_byText.find(text);
    if (it == m_byText.end() || it->second->inUse)
        return nullptr;
    // splice moves the entry to the front without invalidating iterators, so both maps stay right.
    m_entries.splice(m_entries.begin(), m_entries, it->second);
    it->second->inUse = true;
    ++m_inUse;
    return it->second->query.get();
}

bool StatementCache::keep(const QString &text, std::unique_ptr<QSqlQuery> &q)
{
    if (m_byText.contains(text))
        return false;
    if (m_entries.size() >= kKept) {
        // The least recently used one that nothing reads.
        const auto idle = std::find_if(m_entries.rbegin(), m_entries.rend(), [](const Entry &e) { return !e.inUse; });
        if (idle == m_entries.rend())
            return false;
        // A reverse iterator's base lies one element further on, hence std::prev.
        drop(std::prev(idle.base())->text);
    }
    m_entries.push_front({text, std::move(q), true});
    m_byText[text] = m_entries.begin();
    m_byQuery[m_entries.front().query.get()] = m_entries.begin();
    ++m_inUse;
    return true;
}

bool StatementCache::giveBack(QSqlQuery *q)
{
    const auto it = m_byQuery.find(q);
    if (it == m_byQuery.end())
        return false;
    q->finish();
    if (it->second->inUse) {
        it->second->inUse = false;
        --m_inUse;
    }
    return true;
}

void StatementCache::drop(const QString &text)
{
    const auto it = m_byText.find(text);
    if (it == m_byText.end() || it->second->inUse)
        return;
    const Place gone = it->second;
    // `text` may be the entry's own string, so it is not read after the entry is erased.
    m_byQuery.erase(gone->query.get());
    m_byText.erase(it);
    m_entries.erase(gone);
}

std::vector<std::unique_ptr<QSqlQuery>> StatementCache::takeAll(std::size_t *inUse)
{
    std::stable_partition(m_entries.begin(), m_entries.end(), [](const Entry &e) { return e.inUse; });
    std::vector<std::unique_ptr<QSqlQuery>> all;
    all.reserve(m_entries.size());
    for (Entry &e : m_entries)
        all.push_back(std::move(e.query));
    *inUse = m_inUse;
    m_entries.clear();
    m_byText.clear();
    m_byQuery.clear();
    m_inUse = 0;
    return all;
}

} // namespace orv::app
