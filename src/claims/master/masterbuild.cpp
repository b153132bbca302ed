#include "claims/master/masterbuild.h"

#include "app/base/clockservice.h"
#include "app/db/class_adoengine.h"
#include "app/db/savepointscope.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_codes.h"
#include "app/rules/subfunction_dates.h"
#include "app/rules/zxdim.h"
#include "billing/rules/class_w_zxconst.h"
#include "claims/master/asktables.h"
#include "claims/master/masterstatement.h"
#include "claims/master/statementtotals.h"
#include "claims/master/statementtypes.h"
#include "claims/review/class_w_askmodule.h"
#include "claims/targets/claimweeks.h"

#include <cmath>

using orv::app::Sql;

namespace orv::claims::master {

namespace {

// Statements written between two commits.
constexpr int kStatementsPerCommit = 300;

constexpr auto kInpatientTypes = "(asksw_i = 11 OR asksw_i = 12 OR asksw_i = 31 OR asksw_i = 32 OR asksw_i = 33"
                                 " OR asksw_i = 51 OR asksw_i = 61)";

const char *const kMasterTables[] = {"ask_head", "ask_soge", "ask_slip"};

QString kindCondition(short inOut)
{
    if (inOut == 1)
        return QStringLiteral(" AND NOT ") + QLatin1String(kInpatientTypes);
    if (inOut == 2)
        return QStringLiteral(" AND ") + QLatin1String(kInpatientTypes);
    return {};
}

// Deletes the month's statements of the category (every week), each table
// in a transaction of its own; failures are not reported.
void deleteOldMaster(const QString &ym, short masterBun, short inOut)
{
    const QString kindTest = kindCondition(inOut);
    for (const char *table : kMasterTables)
        AdoEngine().Execute_B(Sql(QStringLiteral("DELETE FROM %1 WHERE ym_t = ? AND masterbun_i = ?")
                                          .arg(QLatin1String(table))
                                      + kindTest,
                                  {ym, masterBun}));
}

int masterSecondsSince(int start)
{
    constexpr int kDay = 24 * 60 * 60;
    const int now = Class_W_SubFunction::TimeToSecond(orv::app::Clock::nowHms());
    return now >= start ? now - start : now - start + kDay;
}

QString leftOutText(const QList<LeftOut> &leftOut)
{
    QString text = QStringLiteral("청구마스터파일 작성 완료");
    for (const LeftOut &l : leftOut)
        text += QStringLiteral("\n%1 %2 : %3").arg(l.chartNo).arg(l.askSw).arg(l.reason.simplified());
    return text;
}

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

// The statements of the build list, after the deletions: S4 to S6.
void writeStatements(const orv::app::SpreadModel &list, MasterRunContext &run, const BuildSettings &s,
                     const QString &firstDay, const QString &lastDay)
{
    const QString &ym = s.choice.ym;
    const int rows = list.MaxRows();
    Class_W_SubFunction::Zx_Read(ym + firstDay, 0);
    const int start = Class_W_SubFunction::TimeToSecond(orv::app::Clock::nowHms());
    run.yield();

    Class_AdoEngine &e = AdoEngine();
    QList<LeftOut> leftOut;
    if (e.Opened_Db_B || e.Open_Db_B()) {
        StatementBuilder builder(e.Db, s);
        const QList<BuildRow> statements = readBuildRows(list, ym, lastDay, s.weekly());
        auto tx = std::make_unique<orv::app::TransactionScope>(e.Db);
        int inTransaction = 0;
        int payerClass = 0;
        int myuNo = 0;
        QString remaining;
        double perStatement = 0;
        for (int r = 1; r <= rows; ++r) {
            const BuildRow &row = statements[r - 1];
            if (row.askSw / 10 != payerClass)
                myuNo = 0;
            payerClass = row.askSw / 10;
            ++myuNo;
            if (takesRow(s.choice.inOut, row.askSw)) {
                orv::app::SavepointScope statement(e.Db, "ask_statement");
                if (const auto reason = builder.build(statements, r - 1, myuNo))
                    leftOut << LeftOut{row.chartNo, row.askSw, *reason};
                else
                    statement.release();
                if (++inTransaction >= kStatementsPerCommit) {
                    tx->commit();
                    tx = std::make_unique<orv::app::TransactionScope>(e.Db);
                    inTransaction = 0;
                }
            }
            run.setPercent(int(double(r) / rows * 100));
            if (r % 10 == 0) {
                perStatement = double(masterSecondsSince(start)) / r;
                remaining = Class_W_AskModule::RemainingTime_T((rows - r) * perStatement);
            }
            run.setCaption(Class_W_AskModule::ProgressCaption_T(rows, r, remaining, perStatement)
                           + QStringLiteral("   챠트번호 : ") + row.chartNo + QStringLiteral(" 환자성명 : ")
                           + row.name);
            run.yield();
            if (run.AskStop_B)
                break;
        }
        tx->commit();
        tx.reset();
        e.Close_Db();
    }
    run.setCaption(QStringLiteral("OrvSql 청구관리"));
    run.AskStop_B = true;
    run.notice(leftOutText(leftOut), QStringLiteral("확인"));
}

} // namespace

void Ask_MakeMaster(const orv::app::SpreadModel &list, MasterRunContext &run, const MasterChoice &choice,
                    const orv::app::SetupRecord &setup)
{
    run.AskStop_B = false;
    if (list.MaxRows() <= 0) {
        run.AskStop_B = true;
        return;
    }
    run.setPercent(0);
    if (!confirmKind(run, choice.inOut)) {
        run.AskStop_B = true;
        return;
    }
    const BuildSettings s = buildSettings(choice, setup, 0);
    deleteOldMaster(choice.ym, s.masterBun, choice.inOut);
    writeStatements(list, run, s, QStringLiteral("01"), QStringLiteral("31"));
}

void Ask_MakeMasterWeek(const orv::app::SpreadModel &list, MasterRunContext &run, const MasterChoice &choice,
                        const QString &weekItem, const orv::app::SetupRecord &setup)
{
    run.AskStop_B = false;
    const auto week = readClaimWeek(weekItem);
    if (list.MaxRows() <= 0 || !week || week->week == 0) {
        run.AskStop_B = true;
        return;
    }
    run.setPercent(0);
    if (!confirmKind(run, choice.inOut)) {
        run.AskStop_B = true;
        return;
    }
    const BuildSettings s = buildSettings(choice, setup, short(week->week));
    for (const char *table : {"ask_head", "ask_slip"})
        AdoEngine().Execute_B(Sql(QStringLiteral("DELETE FROM %1 WHERE ym_t = ? AND askweek_i = ? AND masterbun_i = ?")
                                          .arg(QLatin1String(table))
                                      + kindCondition(choice.inOut),
                                  {choice.ym, s.week, s.masterBun}));
    writeStatements(list, run, s, week->firstDay, week->lastDay);
}

int appendShareOn(orv::app::AdoConnection &db, const AppendShareBasis &b, bool *failed)
{
    using Z = Class_W_ZxConst;
    const auto rate = [](short row) { return double(Zx_Dim()[std::size_t(row)].PriceJe_S) / 100; };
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
        Zx_Dim()[std::size_t(ordinary.YulYek3_I == 1 ? Z::B_BH_We_Yek_65Age_P : Z::B_BH_We_Yek_P)].PriceJe_S;
    return cut(double(b.total / 10 * 10) * rate(Z::B_BH_We_Yul_Y) - n * flat);
}

int Ask_AppendBuDam_L(const QString &chartNo, const QString &ym, short week, short group, short askSw,
                      int shareCode, const QString &days, int total, int tot, bool *failed)
{
    const AppendShareBasis basis{chartNo, ym, week, group, askSw, shareCode, days, total, tot};
    if (!readsOrdinaryStatement(askSw, shareCode))
        return appendShareOn(AdoEngine().Db, basis, failed);
    Class_W_SubFunction::Zx_Read(ym + QStringLiteral("01"), 0);
    Class_AdoEngine &e = AdoEngine();
    const bool opened = !e.Opened_Db_B;
    if (opened && !e.Open_Db_B()) {
        if (failed)
            *failed = true;
        return 0;
    }
    const int share = appendShareOn(e.Db, basis, failed);
    if (opened)
        e.Close_Db();
    return share;
}

} // namespace orv::claims::master
