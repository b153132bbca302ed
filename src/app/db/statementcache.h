#pragma once
#include <QSqlQuery>
#include <QString>

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace orv::app {

// The statements kept prepared on one link, by text: a statement used again
// runs at once (on the shared server, one round trip). Up to kKept are kept;
// to keep another, the one least recently used that no record set reads is
// let go. The statements belong to the link: they go with it when it is kept
// idle for the next connection (IdleLinks), and they are dropped once the
// link is closed, so that the driver frees none of them on the server one
// by one.
class StatementCache
{
public:
    // More than the statements a working day keeps using on one link.
    static constexpr std::size_t kKept = 256;

    StatementCache() = default;
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // The kept statement of `text` when no record set reads it, now in use;
    // nullptr otherwise.
    QSqlQuery *take(const QString &text);
    // Keeps `q`, prepared for `text`, in use; false, `q` left to the
    // caller, when `text` is kept already (a record set reads it) or every
    // kept one is in use. Letting one go frees it on the server.
    bool keep(const QString &text, std::unique_ptr<QSqlQuery> &q);
    // Gives back `q`, finished; false when it is not kept here.
    bool giveBack(QSqlQuery *q);
    // Lets the statement of `text` go, unless a record set reads it.
    void drop(const QString &text);
    bool anyInUse() const { return m_inUse > 0; }
    std::size_t size() const { return m_entries.size(); }
    // Every statement, in use or not, taken out of the cache (for a link
    // that is dropped): the ones in use first, with their number.
    std::vector<std::unique_ptr<QSqlQuery>> takeAll(std::size_t *inUse);

private:
    struct Entry {
        QString text;
        std::unique_ptr<QSqlQuery> query;
        bool inUse = false;
    };
    using Place = std::list<Entry>::iterator;
    // Most recently used first.
    std::list<Entry> m_entries;
    std::unordered_map<QString, Place> m_byText;
    std::unordered_map<const QSqlQuery *, Place> m_byQuery;
    std::size_t m_inUse = 0;
};

} // namespace orv::app
