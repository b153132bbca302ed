#pragma once
#include "benchdb.h"

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <chrono>
#include <thread>

// The longest time the server spent on one statement of the benchmark's
// database while one lives: what the program waited for one answer (a
// statement waiting for a lock included), which database/answer_timeout
// must stay well above. A connection of its own, on a thread of its own,
// looks at the server's list of running statements every millisecond. On
// the embedded database, which has no server to wait for, it stays 0.
class LongestStatement
{
public:
    LongestStatement()
    {
        if (benchOnPostgres())
            m_thread = std::thread([this] { sample(); });
    }
    ~LongestStatement() { stop(); }
    LongestStatement(const LongestStatement &) = delete;
    LongestStatement &operator=(const LongestStatement &) = delete;

    // Stops looking; the longest statement seen, in milliseconds.
    double stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_longestMs;
    }

private:
    void sample()
    {
        const orv::app::ConnectionSettings s = AdoEngine().settings();
        const QByteArray host = s.server.section(QLatin1Char(':'), 0, 0).toUtf8(),
                         port = s.server.section(QLatin1Char(':'), 1).toUtf8(), db = s.dbName.toUtf8(),
                         user = s.id.toUtf8(), password = s.password.toUtf8();
        const char *keys[] = {"host", "port", "dbname", "user", "password", nullptr};
        const char *values[] = {host.constData(), port.constData(), db.constData(), user.constData(),
                                password.constData(), nullptr};
        PGconn *conn = PQconnectdbParams(keys, values, 0);
        while (PQstatus(conn) == CONNECTION_OK && !m_stop) {
            PGresult *r = PQexec(conn, "SELECT COALESCE(MAX(EXTRACT(EPOCH FROM clock_timestamp() - query_start)), 0)"
                                       " * 1000 FROM pg_stat_activity WHERE datname = current_database()"
                                       " AND state = 'active' AND pid <> pg_backend_pid()");
            if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
                m_longestMs = std::max<double>(m_longestMs, std::atof(PQgetvalue(r, 0, 0)));
            PQclear(r);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        PQfinish(conn);
    }

    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<double> m_longestMs{0};
};
