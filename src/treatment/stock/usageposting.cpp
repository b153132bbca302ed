/*
 * Turns the quantities charted over a range of days into automatic stock issues, and lists the
 * runs that did so. postUsage sums the usage first, then opens the write scope, deletes the
 * range's automatic entries, inserts one per used code, records the run for each day and
 * recomputes the stocks before it commits. Deleting first lets the same range be posted again
 * without counting twice. The usage map, the first-row check and the new entries all use codes
 * trimmed and in capitals, so they meet under one key. A failed step returns before the commit,
 * which rolls the whole run back.
 */
#include "treatment/stock/usageposting.h"

#include "app/base/clockservice.h"
#include "app/db/directquery.h"
#include "app/db/schema.h"
#include "app/session/class_w_rec_user.h"
#include "treatment/stock/ledgerentries.h"
#include "treatment/stock/ledgerwrite.h"

#include <QDate>
#include <QSet>

using namespace orv::app;

namespace orv::treatment {

namespace {

using namespace Schema;

// Each line of the range counts for its own code and, when it ends in an
// operator character, for the code before it.
// The lines of the range by code: summed by the server where it groups by
// hashing (PostgreSQL); SQLite would read them in code order through the
// code's index, the whole table's, so there they are summed here.
constexpr auto kUsage = "SELECT code_t, dos_s * day_s FROM chart_slip WHERE Ymd_T >= ? AND Ymd_T <= ? AND ps_i = 0";
// Gives the same two columns as kUsage, so readUsage handles both results with one loop.
constexpr auto kUsageGrouped = "SELECT code_t, SUM(dos_s * day_s) FROM chart_slip "
                               "WHERE Ymd_T >= ? AND Ymd_T <= ? AND ps_i = 0 GROUP BY code_t";
constexpr auto kPostedCodes = "SELECT DISTINCT medi_code_t FROM stock_list "
                              "WHERE Stock_Sw_I = 1 AND Stock_Ymd_T >= ? AND Stock_Ymd_T <= ?";
constexpr auto kDeletePosted = "DELETE FROM stock_list WHERE Stock_Sw_I = 1 AND Stock_Ymd_T >= ? AND Stock_Ymd_T <= ?";
// Takes in typed and automatic entries alike. COALESCE turns the NULL of a day without entries
// into 0, so its first entry gets number 1.
constexpr auto kNextNumber = "SELECT COALESCE(MAX(Stock_Ymd_Num_I), 0) FROM stock_list WHERE stock_ymd_t = ?";
// Takes eight values: five to store, then day, run date and time again for the NOT EXISTS test. An
// existing record makes it insert no row instead of failing.
constexpr auto kAddRun = "INSERT INTO stock_jobday (Stock_Ymd_T, Job_Ymd_T, Job_Tme_T, Job_Nm_T, Job_ID_T) "
                         "SELECT ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM stock_jobday "
                         "WHERE Stock_Ymd_T = ? AND Job_Ymd_T = ? AND Job_Tme_T = ?)";
constexpr auto kPostedDays = "SELECT DISTINCT stock_ymd_t FROM stock_jobday WHERE Stock_Ymd_T >= ? AND "
                             "Stock_Ymd_T <= ? ORDER BY stock_ymd_t DESC";
constexpr auto kRuns = "SELECT stock_ymd_t, job_id_t, job_nm_t, job_ymd_t, job_tme_t FROM stock_jobday "
                       "WHERE Stock_Ymd_T >= ? AND Stock_Ymd_T <= ? "
                       "ORDER BY stock_ymd_t DESC, job_ymd_t ASC, job_tme_t ASC";

bool isOperator(QChar c)
{
    return c == u'+' || c == u'-' || c == u'/' || c == u'*' || c == u'~';
}

// Counts the run's steps and reports their share.
class Steps
{
public:
    // A total of at least 1 keeps step() from dividing by zero.
    Steps(int total, const PostingProgress &report) : m_total(std::max(1, total)), m_report(report)
    {
        if (m_report)
            m_report(0);
    }
    void step()
    {
        ++m_done;
        // Widened to 64 bits before multiplying, so the product cannot overflow an int. The share
        // is rounded down: 3 of 8 steps report 37.
        if (m_report)
            m_report(int(qint64(m_done) * 100 / m_total));
    }

private:
    int m_total;
    int m_done = 0;
    // Held by reference, so the callback must outlive this object; in postUsage it is a parameter
    // and does.
    const PostingProgress &m_report;
};

} // namespace

std::optional<QHash<QString, double>> readUsage(const QString &from, const QString &to, AdoConnection &db)
{
    DirectQuery q(db);
    const bool grouped = db.backend() == SqlDialect::Backend::Postgres;
    if (q.Open(Sql(grouped ? kUsageGrouped : kUsage, {from, to})) == QueryResult::Error)
        return std::nullopt;
    QHash<QString, double> byCode;
    // Adds instead of assigning, because several rows can fall on one key: single lines when not
    // grouped, and spellings such as "ab1" and "AB1" even when grouped.
    for (; !q.Eof(); q.MoveNext())
        byCode[q.Text(0).trimmed().toUpper()] += q.Num(1);
    // A second map, so that amounts passed on to a shorter code are not passed on again. With
    // "A10" at 5 and "A10+" at 3, the result is 8 for "A10" and 3 for "A10+". Just one character
    // is cut: "A10++" counts for "A10+" but not for "A10".
    QHash<QString, double> out;
    for (auto it = byCode.cbegin(); it != byCode.cend(); ++it) {
        const QString &code = it.key();
        if (code.isEmpty())
            continue;
        out[code] += it.value();
        // The size test keeps a lone operator character from counting for an empty code.
        if (code.size() > 1 && isOperator(code.back()))
            out[code.chopped(1)] += it.value();
    }
    return out;
}

PostingOutcome postUsage(const QList<PostingDrug> &drugs, const QString &from, const QString &to,
                         const Class_W_Rec_User &user, const PostingProgress &progress, AdoConnection &db)
{
    PostingOutcome out{Verdict::failed(), {}};
    const QDate first = QDate::fromString(from, QStringLiteral("yyyyMMdd"));
    const QDate last = QDate::fromString(to, QStringLiteral("yyyyMMdd"));
    if (drugs.isEmpty() || !first.isValid() || !last.isValid() || first > last)
        return out;
    const int rows = int(drugs.size());
    const int days = int(first.daysTo(last)) + 1;
    // Each listed row is counted in three passes: finding first rows, inserting entries and
    // recomputing. 31 days and 200 rows make 631 steps. Skipped rows must be counted too, or the
    // share would not reach 100.
    Steps steps(days + 3 * rows, progress);

    // Read before the scope opens, so the ledger's write lock is not held while the chart lines
    // are summed.
    const std::optional<QHash<QString, double>> usage = readUsage(from, to, db);
    if (!usage) {
        out.verdict = Verdict::dbError(db.Errors);
        return out;
    }
    // Each code once, on its first row, however many suppliers deliver it.
    QList<bool> firstRow(drugs.size(), false);
    {
        QSet<QString> seen;
        for (qsizetype i = 0; i < drugs.size(); ++i) {
            const QString code = drugs.at(i).code.trimmed().toUpper();
            if (!code.isEmpty() && !seen.contains(code)) {
                seen.insert(code);
                firstRow[i] = true;
                // A code without chart lines is stored with 0, so the outcome holds every listed
                // code. It is filled before any write and stays filled when a later step fails.
                out.usage.insert(code, usage->value(code));
            }
            steps.step();
        }
    }

    // Taken once, so all entries and run records of this run carry the same date and time.
    const QString today = Clock::todayYmd();
    const QString now = Clock::nowHms();
    {
        LedgerWriteScope scope(db);
        if (!scope.ok()) {
            out.verdict = Verdict::dbError(db.Errors);
            return out;
        }
        // The listed drugs and those whose automatic entries the run deletes.
        QStringList recomputed;
        {
            // Must run before the delete: afterwards nothing in the ledger tells which drugs lost
            // an entry, and a drug no longer listed would keep an outdated current stock.
            DirectQuery posted(db);
            if (posted.Open(Sql(kPostedCodes, {from, to})) == QueryResult::Error) {
                out.verdict = Verdict::dbError(db.Errors);
                return out;
            }
            for (; !posted.Eof(); posted.MoveNext())
                recomputed << posted.Text(0);
        }
        if (db.ExecAffected(Sql(kDeletePosted, {from, to})) < 0) {
            out.verdict = Verdict::dbError(db.Errors);
            return out;
        }
        int num = 0;
        {
            DirectQuery q(db);
            // Read after the delete and under the write lock, so the numbers freed by the delete
            // can be used again and no other workstation takes one meanwhile. MAX returns a row
            // even for an empty day, so any result but Rows is a failure.
            if (q.Open(Sql(kNextNumber, {to})) != QueryResult::Rows) {
                out.verdict = Verdict::dbError(db.Errors);
                return out;
            }
            num = q.Int(0);
        }
        for (qsizetype i = 0; i < drugs.size(); ++i) {
            steps.step();
            if (!firstRow.at(i))
                continue;
            const QString code = drugs.at(i).code.trimmed().toUpper();
            const double used = out.usage.value(code);
            // Skips usage of 0 and below. Such a code gets no new entry, though its old automatic
            // ones are already deleted.
            if (!(used > 0))
                continue;
            LedgerEntry e;
            e.ymd = to;
            e.num = ++num;
            e.sw = 1;
            e.jobYmd = today;
            e.jobTme = now;
            e.jobNm = user.UserName_T;
            e.jobId = user.UserId_T;
            // A blank supplier keeps the entry out of every supplier's account, which is only read
            // for a code that is not blank.
            e.officeCode = QStringLiteral(" ");
            e.officeNm = QStringLiteral(" ");
            e.mediCode = code;
            e.mediNm = drugs.at(i).name;
            e.outTotDos = used;
            if (!db.Exec(ledgerTable().insert(e))) {
                out.verdict = Verdict::dbError(db.Errors);
                return out;
            }
        }
        // The run records commit with the entries: a posted day is never
        // shown as not posted.
        const QVariant name = stored(text("Job_Nm_T", 20), user.UserName_T);
        const QVariant id = stored(text("Job_ID_T", 20), user.UserId_T);
        for (QDate d = first; d <= last; d = d.addDays(1)) {
            const QString day = d.toString(QStringLiteral("yyyyMMdd"));
            // Only a negative count is an error; 0 means that the record was there already.
            if (db.ExecAffected(Sql(kAddRun, {day, today, now, name, id, day, today, now})) < 0) {
                out.verdict = Verdict::dbError(db.Errors);
                return out;
            }
            steps.step();
        }
        for (const PostingDrug &d : drugs)
            recomputed << d.code;
        // Must follow the deletes and inserts, since it sums the ledger as it stands. The codes go
        // here in one list instead of through touch(), so the ledger is summed in one pass.
        if (!RecomputeCurrentStocks(recomputed, db)) {
            out.verdict = Verdict::dbError(db.Errors);
            return out;
        }
        // The recomputation is a single call, so its share is reported in one go afterwards. 100
        // is therefore reached before the commit, and only the verdict tells whether the run
        // succeeded.
        for (qsizetype i = 0; i < drugs.size(); ++i)
            steps.step();
        if (!scope.commit()) {
            out.verdict = Verdict::dbError(db.Errors);
            return out;
        }
    }
    out.verdict = Verdict::done();
    return out;
}

std::optional<QStringList> readPostedDays(const QString &ym, AdoConnection &db)
{
    DirectQuery q(db);
    // The dates are compared as text, so "31" serves as the upper end of shorter months too.
    if (q.Open(Sql(kPostedDays, {ym + QStringLiteral("01"), ym + QStringLiteral("31")})) == QueryResult::Error)
        return std::nullopt;
    QStringList out;
    for (; !q.Eof(); q.MoveNext())
        out << q.Text(0).trimmed();
    return out;
}

std::optional<QList<QStringList>> readPostingRuns(const QString &from, const QString &to, AdoConnection &db)
{
    DirectQuery q(db);
    if (q.Open(Sql(kRuns, {from, to})) == QueryResult::Error)
        return std::nullopt;
    QList<QStringList> out;
    for (; !q.Eof(); q.MoveNext()) {
        QStringList cells;
        // The five columns of kRuns, in the order of its SELECT.
        for (int c = 0; c < 5; ++c)
            cells << q.Text(c).trimmed();
        out << cells;
    }
    return out;
}

} // namespace orv::treatment
