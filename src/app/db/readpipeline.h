#pragma once
#include "app/db/adoconnection.h"
#include "app/db/directquery.h"

#include <QByteArray>
#include <QString>

#include <unordered_map>
#include <unordered_set>
#include <vector>

struct pg_conn;

namespace orv::app {

// Reads of one connection that a window runs together, one after another,
// again and again (a rebuild of its lists). On PostgreSQL they are sent at
// once on the connection's own libpq connection, each as a statement
// prepared once per connection, and each read's rows are taken as they
// arrive: one round trip instead of one a read, and one plan kept for every
// run. Each read runs on its own, as it would alone: one refused leaves
// the others to run. Elsewhere, or when the connection is not idle for a
// statement of its own, each read runs as DirectQuery::Open runs it.
// A read that fails in the batch (refused, or the connection lost) and the
// reads after it run again the ordinary way, which reports and logs the
// failure as a read alone does and lets the connection notice it is gone.
// A read giving values that only the driver reads as it would (decimals,
// dates, truth values) runs the ordinary way too, and the reads are no
// longer sent together.
// A ReadPipeline ends before its connection closes; its connection runs
// nothing else between start() and the last open() or finish().
class ReadPipeline
{
public:
    explicit ReadPipeline(AdoConnection &db) : m_db(db) {}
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
    // Reads whose values only the driver reads as it would.
    std::unordered_set<QString> m_throughDriver;
    int m_preparedPid = 0;
};

} // namespace orv::app
