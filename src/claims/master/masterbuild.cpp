#include "claims/master/masterbuild.h"

#include "app/base/clockservice.h"
#include "app/db/class_adoengine.h"
#include "app/db/dbfailures.h"
#include "app/db/savepointscope.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_codes.h"
#include "app/rules/subfunction_dates.h"
#include "app/rules/zxdim.h"
#include "billing/rules/class_w_zxconst.h"
#include "claims/master/asktables.h"
#include "claims/master/buildmarks.h"
#include "claims/master/masterstatement.h"
#include "claims/master/statementtotals.h"
#include "claims/master/statementtypes.h"
#include "claims/review/class_w_askmodule.h"
#include "claims/rules/runfailures.h"
#include "claims/targets/claimfees.h"
#include "claims/targets/claimweeks.h"

#include <chrono>
#include <cmath>
#include <optional>

using orv::app::QueryResult;
using orv::app::Sql;

namespace orv::claims::master {

namespace {

// Statements written between two commits.
constexpr int kStatementsPerCommit = 300;

// The least time between two progress captions: 25 a second, more often
// than a person reads a changing number.
constexpr std::chrono::milliseconds kCaptionEvery(40);

const char *const kMasterTables[] = {"ask_head", "ask_soge", "ask_slip"};

// " AND asksw_i [NOT] IN (the inpatient types)" of an outpatient-only (1)
// or inpatient-only (2) build; nothing for 0.
void addKindCondition(Sql &q, short inOut)
{
    const ClassSet &types = inpatientStatementTypes();
    if (inOut == 1) {
        q.text += QStringLiteral(" AND asksw_i NOT IN (%1)").arg(Sql::marks(types.size()));
        q.args += QVariantList(types.cbegin(), types.cend());
    } else if (inOut == 2) {
        q.andIn(QLatin1String("asksw_i"), QVariantList(types.cbegin(), types.cend()));
    }
}

// Deletes the statements a build replaces, each table in a transaction of
// its own: the monthly build those of the month and category of every
// week, its subtotal rows too; a weekly build those of its week. False at
// the first failure, with db.Errors.
bool deleteOldMaster(orv::app::AdoConnection &db, const BuildSettings &s)
{
    for (const char *table : kMasterTables) {
        if (s.weekly() && QLatin1String(table) == QLatin1String("ask_soge"))
            continue;
        Sql q(QStringLiteral("DELETE FROM %1 WHERE ym_t = ? AND masterbun_i = ?").arg(QLatin1String(table)),
              {s.choice.ym, s.masterBun});
        if (s.weekly()) {
            q.text += QStringLiteral(" AND askweek_i = ?");
            q.args << s.week;
        }
        addKindCondition(q, s.choice.inOut);
        orv::app::TransactionScope tx(db);
        if (!tx.ok() || !db.Exec(q) || !tx.commit())
            return false;
    }
    return true;
}

int masterSecondsSince(int start)
{
    constexpr int kDay = 24 * 60 * 60;
    const int now = Class_W_SubFunction::TimeToSecond(orv::app::Clock::nowHms());
    return now >= start ? now - start : now - start + kDay;
}

// What a build tells the desk when it ends: the build-list rows that
// repeat or overlap an earlier one, the statements left out with their
// reasons, then the database's texts of what else failed.
struct BuildReport {
    QList<LeftOut> listed;
    QList<LeftOut> leftOut;
    RunFailures failures;

    QString text(bool written) const
    {
        QString text = written ? QStringLiteral("청구마스터파일 작성 완료")
                               : QStringLiteral("청구마스터파일을 작성하지 못하였습니다.");
        for (const LeftOut &l : listed + leftOut)
            text += QStringLiteral("\n%1 %2 : %3").arg(l.chartNo).arg(l.askSw).arg(l.reason.simplified());
        for (const QString &f : failures.texts())
            text += QLatin1Char('\n') + f;
        return text;
    }
};

} // namespace

bool readsOrdinaryStatement(short askSw, int shareCode)
{
    return (askSw == 22 || askSw == 23) && (shareCode == 10 || shareCode == 21);
}

namespace {

// The questions of an outpatient-only or inpatient-only build; false after
// a No.
bool confirmKind(MasterRunContext &run, short inOut)
{
    if (inOut == 1)
        return run.question(QStringLiteral("외래만 마스터화일을 작성합니다. 주의하세요."), QStringLiteral("외래만 작성"));
    if (inOut == 2)
        return run.question(QStringLiteral("입원만 마스터화일을 작성합니다. 주의하세요."), QStringLiteral("입원만 작성"));
    return true;
}

BuildSettings buildSettings(const MasterChoice &choice, const orv::app::SetupRecord &setup, short week)
{
    BuildSettings s;
    s.choice = choice;
    s.masterBun = short(choice.group * 10 + choice.kind);
    const auto &slot = setup.Kwa(setup.User.UserKwaTabIndex).Hos;
    s.hospitalClass = slot.HospitalGuBun_I;
    s.week = week;
    if (week > 0)
        s.choice.codes.clear();
    else
        s.certification = slot.AskSwVer_I == -1;
    return s;
}

bool takesRow(short inOut, short askSw)
{
    const bool inpatient = isInpatientStatement(askSw);
    return inOut == 0 || (inOut == 1 && !inpatient) || (inOut == 2 && inpatient);
}

QList<BuildRow> readBuildRows(const orv::app::SpreadModel &list, const QString &ym, const QString &lastDay,
                              bool weekly)
{
    QList<BuildRow> rows;
    for (int r = 1; r <= list.MaxRows(); ++r)
        rows << readBuildRow(list, r, ym, lastDay, weekly);
    return rows;
}

// The serial numbers of the build list's rows: 1, 2, ... per payer class
// (the first digit of the type) in list order. Every row counts: a row
// that is not built leaves its number unused.
QList<int> serialNumbers(const QList<BuildRow> &rows)
{
    QList<int> serials;
    int payerClass = 0;
    int myuNo = 0;
    for (const BuildRow &row : rows) {
        if (row.askSw / 10 != payerClass)
            myuNo = 0;
        payerClass = row.askSw / 10;
        serials << ++myuNo;
    }
    return serials;
}

// What the closing message says of a row that repeats or overlaps an
// earlier one; nothing of the others.
std::optional<LeftOut> standingNote(const BuildRow &row, const RowStanding &standing)
{
    if (standing.kind == RowStanding::Repeats)
        return LeftOut{row.chartNo, row.askSw,
                       QStringLiteral("%1번 줄과 같은 명세서 (작성 안 함)").arg(standing.earlier)};
    if (standing.kind == RowStanding::Overlaps)
        return LeftOut{row.chartNo, row.askSw, QStringLiteral("%1번 줄과 내원일 겹침 (작성함)").arg(standing.earlier)};
    return std::nullopt;
}

// The statements of a build, after the deletions, in batches of
// kStatementsPerCommit statements, each batch committed; the last commit
// marks the build finished. A batch reads what its statements read
// together, builds them one by one and writes their rows in a savepoint
// of its own. When a read or a write of the batch fails, the batch is
// rolled back and written again statement by statement, each statement in
// a savepoint of its own, so that only the statements whose reads or
// rows fail are left out. A commit that fails ends the run.
class StatementRun
{
public:
    StatementRun(const orv::app::SpreadModel &list, MasterRunContext &run, const BuildSettings &s,
                 const MasterTarget &target, BuildReport &report)
        : m_list(list), m_run(run), m_s(s), m_db(target.db), m_builder(target.db, s, target.zx, target.rec),
          m_report(report)
    {
    }

    // False when the build could not write what it built.
    bool write(const QString &lastDay);

private:
    // The rows `first` to `end` - 1 of the list, of which `taken` are
    // built; `*stopped` when the desk's stop flag ended the run there.
    void writeBatch(qsizetype first, qsizetype end, const QList<qsizetype> &taken, bool *stopped);
    // Statement `i` on its own, in a savepoint.
    void writeOne(qsizetype i);
    // Whether row `i` is built: of the run's kind and not a repeat.
    bool builds(qsizetype i) const;
    bool commit(bool last);
    void progress(int r, const BuildRow &row);

    const orv::app::SpreadModel &m_list;
    MasterRunContext &m_run;
    const BuildSettings &m_s;
    orv::app::AdoConnection &m_db;
    StatementBuilder m_builder;
    BuildReport &m_report;
    QList<BuildRow> m_statements;
    QList<RowStanding> m_standings;
    QList<int> m_serials;
    std::unique_ptr<orv::app::TransactionScope> m_tx;
    int m_start = Class_W_SubFunction::TimeToSecond(orv::app::Clock::nowHms());
    QString m_remaining;
    double m_perStatement = 0;
    // When the last progress caption was written.
    std::optional<std::chrono::steady_clock::time_point> m_captioned;
};

bool StatementRun::write(const QString &lastDay)
{
    m_statements = readBuildRows(m_list, m_s.choice.ym, lastDay, m_s.weekly());
    m_standings = rowStandings(m_statements);
    m_serials = serialNumbers(m_statements);
    const qsizetype rows = m_statements.size();
    QList<const BuildRow *> taken;
    for (qsizetype i = 0; i < rows; ++i) {
        const BuildRow &row = m_statements.at(i);
        if (!takesRow(m_s.choice.inOut, row.askSw))
            continue;
        if (const auto note = standingNote(row, m_standings.at(i)))
            m_report.listed << *note;
        if (builds(i))
            taken << &row;
    }
    m_builder.startReads(taken);
    m_tx = std::make_unique<orv::app::TransactionScope>(m_db);
    if (!m_tx->ok())
        return false;
    for (qsizetype first = 0; first < rows;) {
        QList<qsizetype> taken;
        qsizetype end = first;
        for (; end < rows && taken.size() < kStatementsPerCommit; ++end)
            if (builds(end))
                taken << end;
        bool stopped = false;
        writeBatch(first, end, taken, &stopped);
        if (stopped)
            break;
        if (taken.size() >= kStatementsPerCommit && !commit(false))
            return false;
        first = end;
    }
    return commit(true);
}

void StatementRun::writeBatch(qsizetype first, qsizetype end, const QList<qsizetype> &taken, bool *stopped)
{
    QList<const BuildRow *> rows;
    for (qsizetype i : taken)
        rows << &m_statements.at(i);
    const QString memoMark = m_builder.memoMark();
    auto batch = std::make_optional<orv::app::SavepointScope>(m_db, "ask_batch");
    m_builder.startBatch(rows);
    QList<LeftOut> leftOut;
    qsizetype shown = first; // rows whose progress the desk was shown
    bool failed = !batch->ok();
    for (qsizetype i = first; i < end && !failed; ++i) {
        const BuildRow &row = m_statements.at(i);
        if (builds(i)) {
            if (const auto reason = m_builder.build(row, m_serials[i])) {
                failed = m_builder.failedInDatabase();
                if (failed)
                    break;
                leftOut << LeftOut{row.chartNo, row.askSw, *reason};
            }
        }
        progress(int(i + 1), row);
        shown = i + 1;
        if (m_run.AskStop_B) {
            *stopped = true;
            break;
        }
    }
    if (!failed && m_builder.flush() && batch->release()) {
        m_report.leftOut += leftOut;
        return;
    }
    batch.reset();
    m_builder.setMemoMark(memoMark);
    const qsizetype last = *stopped ? shown : end;
    for (qsizetype i = first; i < last; ++i) {
        const BuildRow &row = m_statements.at(i);
        if (builds(i))
            writeOne(i);
        if (i < shown)
            continue;
        progress(int(i + 1), row);
        if (m_run.AskStop_B) {
            *stopped = true;
            return;
        }
    }
}

void StatementRun::writeOne(qsizetype i)
{
    const BuildRow &row = m_statements.at(i);
    orv::app::SavepointScope statement(m_db, "ask_statement");
    m_builder.startAlone(row);
    if (const auto reason = m_builder.build(row, m_serials[i]))
        m_report.leftOut << LeftOut{row.chartNo, row.askSw, *reason};
    else
        statement.release();
}

bool StatementRun::builds(qsizetype i) const
{
    return takesRow(m_s.choice.inOut, m_statements.at(i).askSw) && m_standings.at(i).kind != RowStanding::Repeats;
}

bool StatementRun::commit(bool last)
{
    const BuildMark mark{m_s.choice.ym, m_s.week, m_s.masterBun, {}, {}};
    if ((!last || markBuildFinished(m_db, mark)) && m_tx->commit()) {
        m_tx = last ? nullptr : std::make_unique<orv::app::TransactionScope>(m_db);
        return last || m_tx->ok();
    }
    m_tx.reset();
    return false;
}

void StatementRun::progress(int r, const BuildRow &row)
{
    const int rows = m_list.MaxRows();
    m_run.setPercent(int(double(r) / rows * 100));
    if (r % 10 == 0) {
        m_perStatement = double(masterSecondsSince(m_start)) / r;
        m_remaining = Class_W_AskModule::RemainingTime_T((rows - r) * m_perStatement);
    }
    // The first and last rows' captions, and between them one every
    // kCaptionEvery: a caption changed faster is not seen.
    const auto now = std::chrono::steady_clock::now();
    if (!m_captioned || r >= rows || now - *m_captioned >= kCaptionEvery) {
        m_captioned = now;
        m_run.setCaption(Class_W_AskModule::ProgressCaption_T(rows, r, m_remaining, m_perStatement)
                         + QStringLiteral("   챠트번호 : ") + row.chartNo + QStringLiteral(" 환자성명 : ") + row.name);
    }
    m_run.yield();
}

// A build from its start: the automatic fees of `firstDay` (none: refused
// before anything is written), the question of a one-kind build, the
// build's mark, the deletions and the statements; one closing message.
void runBuild(const orv::app::SpreadModel &list, MasterRunContext &run, const BuildSettings &s,
              const QString &firstDay, const QString &lastDay, const MasterTarget &target)
{
    const orv::app::Verdict fees = loadClaimFees(target.db, s.choice.ym + firstDay, target.zx);
    if (!fees.ok) {
        run.message(fees.text);
        run.AskStop_B = true;
        return;
    }
    run.setPercent(0);
    if (!confirmKind(run, s.choice.inOut)) {
        run.AskStop_B = true;
        return;
    }
    orv::app::DbFailureBatch failures;
    BuildReport report;
    const BuildMark mark{s.choice.ym, s.week, s.masterBun, {}, {}};
    bool written = markBuildStarted(target.db, mark) && deleteOldMaster(target.db, s);
    if (written) {
        run.yield();
        StatementRun statements(list, run, s, target, report);
        written = statements.write(lastDay);
    }
    if (!written)
        report.failures.add(target.db.Errors.value(0));
    report.failures.take(failures);
    run.setCaption(QStringLiteral("OrvSql 청구관리"));
    run.AskStop_B = true;
    run.notice(report.text(written), QStringLiteral("확인"));
}

} // namespace

void Ask_MakeMaster(const orv::app::SpreadModel &list, MasterRunContext &run, const MasterChoice &choice,
                    const orv::app::SetupRecord &setup, const MasterTarget &target)
{
    run.AskStop_B = false;
    if (list.MaxRows() <= 0) {
        run.AskStop_B = true;
        return;
    }
    runBuild(list, run, buildSettings(choice, setup, 0), QStringLiteral("01"), QStringLiteral("31"), target);
}

void Ask_MakeMasterWeek(const orv::app::SpreadModel &list, MasterRunContext &run, const MasterChoice &choice,
                        const QString &weekItem, const orv::app::SetupRecord &setup, const MasterTarget &target)
{
    run.AskStop_B = false;
    const auto week = readClaimWeek(weekItem);
    if (list.MaxRows() <= 0 || !week || week->week == 0) {
        run.AskStop_B = true;
        return;
    }
    runBuild(list, run, buildSettings(choice, setup, short(week->week)), week->firstDay, week->lastDay, target);
}

int appendShareOn(orv::app::AdoConnection &db, const AppendShareBasis &b, const orv::app::ZxTable &zx, bool *failed)
{
    using Z = Class_W_ZxConst;
    const auto rate = [&zx](short row) { return double(zx[std::size_t(row)].PriceJe_S) / 100; };
    const auto cut = [](double v) { return int(cutToTensWon(v)); };
    if (b.askSw == 12)
        return cut(std::round(b.tot * rate(Z::B_BH_Ip_Y)));
    if (b.askSw == 32)
        return cut(std::round(b.tot * rate(Z::B_Bo_Ip2_Y)));
    if (!readsOrdinaryStatement(b.askSw, b.shareCode))
        return 0;
    QList<int> dayNumbers;
    for (const QString &d : listedDates(b.ym, b.days))
        dayNumbers << d.right(2).toInt();
    Sql q(QStringLiteral("SELECT %1 FROM ask_head WHERE ym_t = ? AND askweek_i = ? AND masterbun_i = ? AND asksw_i = ?"
                         " AND chartno_t = ? AND ((yulyek1_i = 2 AND yulyek2_i = 2) OR (yulyek1_i = 3 AND yulyek2_i = 0))")
              .arg(askHeadTable().select()),
          {b.ym, b.week, b.group * 10, b.askSw, b.chartNo});
    QStringList dayTests;
    for (int d : dayNumbers)
        dayTests << QStringLiteral("newon%1_i = 9").arg(d);
    if (dayTests.isEmpty())
        return cut(b.tot * rate(Z::B_BH_We_Yul_Y));
    q.text += QStringLiteral(" AND (") + dayTests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    orv::app::AdoRecordset rs;
    const QueryResult found = rs.Open(db, q);
    if (found == QueryResult::Error) {
        if (failed)
            *failed = true;
        return 0;
    }
    if (found == QueryResult::NoRows)
        return cut(b.tot * rate(Z::B_BH_We_Yul_Y));
    Class_W_Rec_Ask_Head ordinary;
    askHeadTable().read(rs, ordinary);
    int n = 0;
    for (int d : dayNumbers)
        if (ordinary.NeWon_I(d) == 9)
            ++n;
    const double flat =
        zx[std::size_t(ordinary.YulYek3_I == 1 ? Z::B_BH_We_Yek_65Age_P : Z::B_BH_We_Yek_P)].PriceJe_S;
    return cut(double(b.total / 10 * 10) * rate(Z::B_BH_We_Yul_Y) - n * flat);
}

int Ask_AppendBuDam_L(const QString &chartNo, const QString &ym, short week, short group, short askSw,
                      int shareCode, const QString &days, int total, int tot, bool *failed, const MasterTarget &target)
{
    const AppendShareBasis basis{chartNo, ym, week, group, askSw, shareCode, days, total, tot};
    if (readsOrdinaryStatement(askSw, shareCode)
        && !Class_W_SubFunction::Zx_Read(target.db, ym + QStringLiteral("01"), 0, target.zx)) {
        if (failed)
            *failed = true;
        return 0;
    }
    return appendShareOn(target.db, basis, target.zx, failed);
}

} // namespace orv::claims::master
