#include "examdesks/worklist/visitstate.h"

#include "app/db/directquery.h"
#include "app/db/sqldialect.h"

using namespace orv::app;

namespace orv::examdesks {

namespace {

constexpr auto kVisitWhere = " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";

QVariantList keyArgs(const VisitKey &k) { return {k.chartNo, k.ymd, k.kwa, k.ipwe}; }

// The visit row's desk switch and waiting state, read as the writer of
// this transaction.
struct VisitState {
    QueryResult found = QueryResult::Error;
    int deskSwitch = 0;
    int swDegi = 0;
};

VisitState readState(const DeskVariant &desk, const VisitKey &key, AdoConnection &db)
{
    const QString select = QStringLiteral("SELECT %1, sw_degi_i FROM list").arg(QLatin1String(desk.switchCol))
                           + QLatin1String(kVisitWhere);
    DirectQuery q(db);
    VisitState s;
    s.found = q.Open(Sql(SqlDialect::lockingSelect(db.backend(), select), keyArgs(key)));
    if (s.found == QueryResult::Rows) {
        s.deskSwitch = q.Int(0);
        s.swDegi = q.Int(1);
    }
    return s;
}

// Writes the switch, the waiting state and, on the laboratory desk,
// `SW_Etc1_I` (set to the switch), then commits.
StateChange writeState(const DeskVariant &desk, const VisitKey &key, int deskSwitch, int swDegi,
                       TransactionScope &tx, AdoConnection &db)
{
    QString set = QStringLiteral("UPDATE list SET %1 = ?, sw_degi_i = ?").arg(QLatin1String(desk.switchCol));
    QVariantList args{deskSwitch, swDegi};
    if (desk.desk == Desk::Lab) {
        set += QStringLiteral(", SW_Etc1_I = ?");
        args << deskSwitch;
    }
    args << keyArgs(key);
    if (DirectQuery(db).Exec(Sql(set + QLatin1String(kVisitWhere), args)) < 0 || !tx.commit())
        return {Verdict::dbError(db.Errors), false};
    return {Verdict::done(), true};
}

// Runs `decide` on the visit row read inside a transaction of its own; a
// failed read, a missing row (`missing`) and a failed write end it.
template <typename Decide>
StateChange changeState(const DeskVariant &desk, const VisitKey &key, const QString &missing, AdoConnection &db,
                        Decide decide)
{
    TransactionScope tx(db);
    if (!tx.ok())
        return {Verdict::dbError(db.Errors), false};
    const VisitState s = readState(desk, key, db);
    if (s.found == QueryResult::Error)
        return {Verdict::dbError(db.Errors), false};
    if (s.found == QueryResult::NoRows)
        return {Verdict::refused(missing), false};
    return decide(s, tx);
}

} // namespace

StateChange examComplete(const DeskVariant &desk, const VisitKey &key, AdoConnection &db)
{
    return changeState(desk, key, desk.completeMissing, db, [&](const VisitState &s, TransactionScope &tx) {
        if (s.deskSwitch == 3)
            return StateChange{Verdict::done(), false};
        return writeState(desk, key, 3, s.swDegi == 2 ? 1 : s.swDegi, tx, db);
    });
}

StateChange examConfirm(const DeskVariant &desk, const VisitKey &key, AdoConnection &db)
{
    return changeState(desk, key, confirmMissingText(), db, [&](const VisitState &s, TransactionScope &tx) {
        return writeState(desk, key, 9, s.swDegi == 2 ? 9 : s.swDegi, tx, db);
    });
}

StateChange waitingMenuChoose(const DeskVariant &desk, const VisitKey &key, int item, AdoConnection &db)
{
    if (item < 0 || item > 3)
        return {Verdict::failed(), false};
    QString set;
    QVariantList args;
    if (item <= 1) {
        set = QStringLiteral("UPDATE list SET SW_Degi_I = ?, %1 = 0").arg(QLatin1String(desk.switchCol));
        args << (item == 0 ? 1 : 2);
    } else {
        set = QStringLiteral("UPDATE list SET %1 = ?").arg(QLatin1String(desk.switchCol));
        args << (item == 2 ? 3 : 9);
    }
    args << keyArgs(key);
    const int changed = DirectQuery(db).Exec(Sql(set + QLatin1String(kVisitWhere), args));
    // A missing row or a failure ends the menu without a word, as a
    // vanished visit does.
    if (changed <= 0)
        return {Verdict::failed(), false};
    return {Verdict::done(), true};
}

} // namespace orv::examdesks
