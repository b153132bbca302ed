/*
 * Carries out the waiting list's menu commands as updates of single visits. visitKeyOfRow() turns
 * a grid row into the visit's key, and the commands on `list` go through runOnVisit(), which
 * checks the right, appends the key and runs the statement in a transaction. The screening delete
 * repeats those steps on its own table, which it addresses by chart number and date only.
 */
#include "reception/frontdesk/waitingcommands.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "reception/frontdesk/daylists.h"
#include "reception/registration/patientsave.h"

using namespace orv::app;

namespace orv::reception {

namespace {

// The order of these four placeholders must match the order in which runOnVisit() appends the
// key's fields.
constexpr auto kKey = " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";

// The statement of each state item, by menu index.
const char *stateUpdate(int item)
{
    switch (item) {
    case kMenuHold: return "UPDATE list SET sw_degi_i = 2";
    case kMenuRelease: return "UPDATE list SET sw_degi_i = 1";
    case kMenuPhysicWait: return "UPDATE list SET sw_physic_i = 1";
    case kMenuPhysicCancel: return "UPDATE list SET sw_physic_i = 0";
    case kMenuPhysicDone: return "UPDATE list SET sw_physic_i = 3";
    // Separators, and the delete and time items that have their own functions, have no statement
    // here.
    default: return nullptr;
    }
}

constexpr auto kDelete = "UPDATE list SET sw_degi_i = 3";
constexpr auto kScreeningDelete = "UPDATE totlab_degi SET sw_degi_i = 3 WHERE chartno_t = ? AND ymd_t = ?";
constexpr auto kTime = "UPDATE list SET timejubsu_t = ?";

// Success means that the statement ran and was committed; the number of changed rows is not looked
// at, so a key without a visit also gives done().
Verdict runOnVisit(AdoConnection &db, const char *update, QVariantList args, const VisitKey &key)
{
    const Verdict right = receptionRight();
    if (!right.ok)
        return right;
    // Placeholders are filled by position, so the statement's own arguments come first: for kTime
    // the time, then the four key fields.
    args << key.chartNo << key.ymd << int(key.kwa) << int(key.ipWe);
    TransactionScope tx(db);
    // The tests run in order and stop at the first failure, so nothing is executed without a
    // transaction or committed after a failed statement.
    if (!tx.ok() || !db.Exec(Sql(QLatin1String(update) + QLatin1String(kKey), args)) || !tx.commit())
        return Verdict::dbError(db.Errors);
    return Verdict::done();
}

} // namespace

VisitKey visitKeyOfRow(const SpreadModel &degi, int row)
{
    // The texts are trimmed because the key is compared for equality in SQL.
    return {degi.text(row, kDegiChartNo).trimmed(), degi.text(row, kDegiYmd).trimmed(),
            short(leadingNumber(degi.text(row, kDegiKwa))), short(leadingNumber(degi.text(row, kDegiIpWe)))};
}

QString degiMenuCaption(int item)
{
    static const char *const kCaptions[kDegiMenuItems] = {
        "대기에서 보류로 전환", "보류에서 대기로 전환", "-", "물리치료 대기자로 전환", "물리치료 대기자로 취소",
        "물리치료 완료자로 전환", "-", "대기자 삭제", "-", "접수시간 변경"};
    return item >= 0 && item < kDegiMenuItems ? QString::fromUtf8(kCaptions[item]) : QString();
}

Verdict degiMenuUpdate(AdoConnection &db, int item, const VisitKey &key)
{
    const char *update = stateUpdate(item);
    // An item without a statement returns before the right is checked.
    return update ? runOnVisit(db, update, {}, key) : Verdict::done();
}

QString deleteQuestion(const QString &name)
{
    return QStringLiteral("환자 ") + name + QStringLiteral("을(를) 대기자에서 삭제합니다.");
}

QString deleteTitle() { return QStringLiteral("대기자삭제"); }

Verdict deleteFromQueue(AdoConnection &db, const VisitKey &key) { return runOnVisit(db, kDelete, {}, key); }

Verdict deleteScreeningWaiting(AdoConnection &db, const VisitKey &key)
{
    const Verdict right = receptionRight();
    if (!right.ok)
        return right;
    TransactionScope tx(db);
    if (!tx.ok() || !db.Exec(Sql(kScreeningDelete, {key.chartNo, key.ymd})) || !tx.commit())
        return Verdict::dbError(db.Errors);
    return Verdict::done();
}

TypedTime receptionTimeOf(const QString &typed) { return readTypedTime(typed, QStringLiteral("접수시간")); }

Verdict setReceptionTime(AdoConnection &db, const VisitKey &key, const QTime &time)
{
    // The fixed format pads with zeros, as in "09:05:00", so stored times sort correctly as text.
    return runOnVisit(db, kTime, {time.toString(QStringLiteral("HH:mm:ss"))}, key);
}

} // namespace orv::reception
