#pragma once
#include "app/db/adoconnection.h"
#include "app/db/directquery.h"

#include <QByteArray>
#include <QString>

#include <unordered_map>
#include <vector>

struct pg_conn;

namespace orv::app {

// Reads of one connection that a window or a rule runs together, one after
// another: a rebuild of a window's lists again and again, or an action's
// reads of its lines. On PostgreSQL they are sent at once on the
// connection's own libpq connection and each read's rows are taken as they
// arrive: one round trip instead of one a read. Kept statements are each
// prepared once per connection, so that one plan serves every run; one-off
// ones are sent unprepared, leaving nothing on the server. Each read runs
// on its own, as it would alone: one refused leaves the others to run. Elsewhere, or when the connection is not idle for a
// statement of its own, each read runs as DirectQuery::Open runs it.
// A read that fails in the batch (refused, or the connection lost) and the
// reads after it run again the ordinary way, which reports and logs the
// failure as a read alone does and lets the connection notice it is gone.
// A read giving values that only the driver reads as it would (decimals,
// dates, truth values) runs the ordinary way too, and the reads are no
// longer sent together (by any pipeline of the thread).
// A ReadPipeline ends before its connection closes; its connection runs
// nothing else between start() and the last open() or finish().
class ReadPipeline
{
public:
    enum class Statements { Kept, OneOff };
    explicit ReadPipeline(AdoConnection &db, Statements statements = Statements::Kept)
        : m_db(db), m_oneOff(statements == Statements::OneOff)
    {
    }
    ~ReadPipeline() { finish(); }
    ReadPipeline(const ReadPipeline &) = delete;
    ReadPipeline &operator=(const ReadPipeline &) = delete;

    // Queues the reads and sends them when the connection takes them so.
    void start(std::vector<Sql> reads);
    // Read `n` of those started, in `rs`, as DirectQuery::Open gives it.
    // Reads are opened in the order started; one passed over is dropped.
    QueryResult open(std::size_t n, DirectQuery &rs);
    // Drops what was not opened and gives the connection back.
    void finish();

    // Whether the last start() sent its reads together (for tests).
    bool sentTogether() const { return m_sent; }

private:
    bool send(pg_conn *conn);
    // Takes the results of read `n` as they come; false when it failed.
    bool receive(std::size_t n, pg_result **rows);
    // Takes every result still to come and leaves pipeline mode.
    void drain(bool failed);

    AdoConnection &m_db;
    bool m_oneOff = false;
    std::vector<Sql> m_reads;
    std::vector<bool> m_preparing;
    std::vector<QByteArray> m_names;
    std::size_t m_next = 0;
    std::size_t m_syncsLeft = 0;
    bool m_sent = false;
    pg_conn *m_conn = nullptr;
    // The statements prepared on the connection, by text, and the
    // connection they were prepared on (its server process).
    std::unordered_map<QString, QByteArray> m_prepared;
    pg_conn *m_preparedOn = nullptr;
    int m_preparedPid = 0;
};

} // namespace orv::app
