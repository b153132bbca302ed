#include "app/db/readpipeline.h"

#include "app/db/answerwait.h"
#include "app/db/nativeinsert.h"
#include "app/db/sqldialect.h"

#include <libpq-fe.h>

#include <atomic>
#include <string>
#include <unordered_set>

using namespace orv::app;

namespace {

// A bound value as the server reads a value sent as text; false for a kind
// this read does not send (the reads then run the ordinary way).
bool boundText(const QVariant &v, std::string &out, bool &null)
{
    null = v.isNull();
    if (null)
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        out = static_cast<const QString *>(v.constData())->toStdString();
        return out.find('\0') == std::string::npos;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::LongLong:
        out = std::to_string(v.toLongLong());
        return true;
    case QMetaType::Double:
        out = QString::number(v.toDouble(), 'g', 17).toStdString();
        return true;
    default:
        return false;
    }
}

// Names of the statements prepared, unique in the process: two pipelines
// may come to share one connection.
std::atomic<int> g_statements{0};

// Reads whose values only the driver reads as it would: the columns' types
// are the tables', whichever pipeline reads them.
std::unordered_set<QString> &throughDriver()
{
    thread_local std::unordered_set<QString> texts;
    return texts;
}

} // namespace

void ReadPipeline::start(std::vector<Sql> reads)
{
    finish();
    m_reads = std::move(reads);
    m_next = 0;
    m_sent = false;
    PGconn *conn = idlePostgresHandle(m_db);
    if (!conn || PQpipelineStatus(conn) != PQ_PIPELINE_OFF || m_reads.size() < 2)
        return;
    for (const Sql &q : m_reads)
        if (throughDriver().contains(q.text))
            return;
    if (conn != m_preparedOn || PQbackendPID(conn) != m_preparedPid) {
        m_prepared.clear();
        m_preparedOn = conn;
        m_preparedPid = PQbackendPID(conn);
    }
    m_sent = send(conn);
}

bool ReadPipeline::send(PGconn *conn)
{
    // Every value first: a read that cannot be sent so leaves them all to
    // the ordinary way.
    std::vector<std::vector<std::string>> texts(m_reads.size());
    std::vector<std::vector<const char *>> values(m_reads.size());
    for (std::size_t n = 0; n < m_reads.size(); ++n) {
        const QVariantList &args = m_reads[n].args;
        texts[n].resize(std::size_t(args.size()));
        for (qsizetype i = 0; i < args.size(); ++i) {
            bool null = false;
            if (!boundText(args.at(i), texts[n][std::size_t(i)], null))
                return false;
            values[n].push_back(null ? nullptr : texts[n][std::size_t(i)].c_str());
        }
    }
    if (!PQenterPipelineMode(conn))
        return false;
    const AnswerWait sent(m_db, AnswerWait::For::Sending);
    m_conn = conn;
    m_preparing.assign(m_reads.size(), false);
    m_names.assign(m_reads.size(), QByteArray());
    m_syncsLeft = 0;
    bool ok = true;
    for (std::size_t n = 0; n < m_reads.size() && ok; ++n) {
        const Sql &q = m_reads[n];
        if (m_oneOff) {
            const QByteArray text = numberedMarks(SqlDialect::expandCaseBlind(m_db.backend(), q.text)).toUtf8();
            ok = PQsendQueryParams(conn, text.constData(), int(values[n].size()), nullptr, values[n].data(), nullptr,
                                   nullptr, 0)
                 && PQpipelineSync(conn);
            if (ok)
                ++m_syncsLeft;
            continue;
        }
        auto known = m_prepared.find(q.text);
        if (known == m_prepared.end()) {
            const QByteArray name = "orv_read_" + QByteArray::number(++g_statements);
            const QByteArray text = numberedMarks(SqlDialect::expandCaseBlind(m_db.backend(), q.text)).toUtf8();
            ok = PQsendPrepare(conn, name.constData(), text.constData(), int(values[n].size()), nullptr) != 0;
            m_preparing[n] = true;
            m_names[n] = name;
        } else {
            m_names[n] = known->second;
        }
        ok = ok
             && PQsendQueryPrepared(conn, m_names[n].constData(), int(values[n].size()), values[n].data(), nullptr,
                                    nullptr, 0)
             && PQpipelineSync(conn);
        if (ok)
            ++m_syncsLeft;
    }
    if (!ok) {
        drain(true);
        return false;
    }
    return true;
}

bool ReadPipeline::receive(std::size_t n, PGresult **rows)
{
    auto *conn = m_conn;
    const AnswerWait answer(m_db);
    bool ok = true;
    if (m_preparing[n]) {
        PGresult *r = PQgetResult(conn);
        ok = r && PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (r)
            PQclear(PQgetResult(conn)); // the end of the prepare's results
        if (ok)
            m_prepared.emplace(m_reads[n].text, m_names[n]);
    }
    if (ok) {
        PGresult *r = PQgetResult(conn);
        ok = r && PQresultStatus(r) == PGRES_TUPLES_OK;
        if (ok)
            *rows = r;
        else
            PQclear(r);
        if (r)
            PQclear(PQgetResult(conn)); // the end of the read's results
    }
    if (!ok)
        return false;
    PGresult *sync = PQgetResult(conn);
    ok = sync && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
    PQclear(sync);
    if (ok) {
        --m_syncsLeft;
        return true;
    }
    PQclear(*rows);
    *rows = nullptr;
    return false;
}

QueryResult ReadPipeline::open(std::size_t n, DirectQuery &rs)
{
    rs.Close();
    while (m_conn && m_next < n) {
        // A read passed over: its rows are dropped.
        PGresult *rows = nullptr;
        if (!receive(m_next, &rows))
            drain(true);
        PQclear(rows);
        ++m_next;
    }
    if (m_conn && m_next == n) {
        PGresult *rows = nullptr;
        ++m_next;
        const bool received = receive(n, &rows);
        if (received && DirectQuery::readsInPlace(rows)) {
            if (m_syncsLeft == 0)
                finish();
            return rs.OpenRows(rows);
        }
        // The read and those after it, the ordinary way. A read of values
        // that only the driver reads as it would (decimals, dates, truth
        // values) is no longer sent together.
        PQclear(rows);
        if (received)
            throughDriver().insert(m_reads[n].text);
        drain(!received);
    }
    m_next = std::max(m_next, n + 1);
    return n < m_reads.size() ? rs.Open(m_reads[n]) : QueryResult::Error;
}

void ReadPipeline::drain(bool failed)
{
    auto *conn = m_conn;
    if (!conn)
        return;
    // The results still to come, to the last read's end; nothing more once
    // the connection is gone.
    const AnswerWait answer(m_db);
    bool ended = false;
    while (m_syncsLeft > 0 && PQstatus(conn) == CONNECTION_OK) {
        PGresult *r = PQgetResult(conn);
        if (!r) {
            if (ended)
                break;
            ended = true;
            continue;
        }
        ended = false;
        if (PQresultStatus(r) == PGRES_PIPELINE_SYNC)
            --m_syncsLeft;
        PQclear(r);
    }
    PQexitPipelineMode(conn);
    // A read that failed may have failed for a statement the connection
    // no longer holds: each is prepared again next time.
    if (failed)
        m_prepared.clear();
    m_syncsLeft = 0;
    m_conn = nullptr;
}

void ReadPipeline::finish()
{
    if (m_conn && m_syncsLeft == 0) {
        PQexitPipelineMode(m_conn);
        m_conn = nullptr;
    }
    drain(false);
}
