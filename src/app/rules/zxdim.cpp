#include "app/rules/zxdim.h"

#include "app/db/class_adoengine.h"
#include "app/db/directquery.h"
#include "app/rules/subfunction_codes.h"
#include "app/text/trimspaces.h"

#include <QHash>

#include <algorithm>
#include <utility>

using namespace orv::app;

namespace {

// The latest date of each row first (one pass over the group's index),
// then one keyed read per row.
constexpr auto kLatestRowsOfGroup =
    "SELECT a.row_i, a.codey_t, a.priceje_s, a.priceheng_s, a.priceil_s, a.ymd_t FROM automedi a"
    " JOIN (SELECT row_i, MAX(ymd_t) AS ymd_t FROM automedi"
    " WHERE ganada_i = ? AND row_i >= ? AND row_i <= ? AND ymd_t <= ? GROUP BY row_i) b"
    " ON a.row_i = b.row_i AND a.ymd_t = b.ymd_t WHERE a.ganada_i = ?";
constexpr auto kStamp = "SELECT stamp_t FROM automedi_stamp WHERE id_i = ?";
constexpr int kStampRow = 1;

// Fills `zx` from the rows of kLatestRowsOfGroup; `version` becomes the
// newest of their dates (empty without rows).
void takeRows(AdoRecordset &rs, ZxTable &zx, QString &version)
{
    for (; !rs.Eof(); rs.MoveNext()) {
        const int row = rs.Int(QStringLiteral("row_i"));
        if (row < 1 || row > kZxRows)
            continue;
        zx[row] = {trimSpaces(rs.Text(QStringLiteral("codey_t"))), float(rs.Num(QStringLiteral("priceje_s"))),
                   float(rs.Num(QStringLiteral("priceheng_s"))), float(rs.Num(QStringLiteral("priceil_s")))};
        version = std::max(version, rs.Text(QStringLiteral("ymd_t")));
    }
}

// Whether a failed read is recorded for the windows' reporter (the
// windows' Zx_Read) or only returned (a batch's).
enum class Failure { Recorded, Returned };

// Refills `zx` with the rows of `group` at `ymd` from the database, and
// gives their version date (the group's newest date not after `ymd`, the
// one whose rows are the same): false when the read failed, the table then
// cleared.
bool readRows(AdoConnection &db, const QString &ymd, short group, ZxTable &zx, QString &version, Failure failure)
{
    zx.fill(ZxRow{});
    version.clear();
    const Sql q(kLatestRowsOfGroup, {int(group), 1, kZxRows, ymd, int(group)});
    AdoRecordset rs;
    const QueryResult found =
        failure == Failure::Recorded ? Class_W_SubFunction::Open_TempRs_I(db, rs, q) : rs.Open(db, q);
    if (found == QueryResult::Rows)
        takeRows(rs, zx, version);
    return found != QueryResult::Error;
}

using GroupDate = std::pair<short, QString>;

// The tables kept under one stamp of the fee table.
struct Kept {
    // The stamp they stand for; empty when the last check read none:
    // nothing is kept then.
    QString stamp;
    // The connection of the last check.
    const AdoConnection *db = nullptr;
    // The version date of each date read (empty: the group has no version
    // up to that date).
    QHash<GroupDate, QString> versionOf;
    // The rows of each version date read: dates of one version share them.
    QHash<GroupDate, ZxTable> tables;
};

// Each thread keeps its own (a batch or test on a thread of its own checks
// and reads on its own connection).
Kept &kept()
{
    thread_local Kept k;
    return k;
}

// Reads the stamp on `db`; the kept tables go when it differs from theirs.
void check(AdoConnection &db)
{
    QString stamp;
    {
        DirectQuery q(db);
        if (q.Open(Sql(kStamp, {kStampRow})) == QueryResult::Rows)
            stamp = q.Text(0);
    }
    Kept &k = kept();
    if (stamp != k.stamp || stamp.isEmpty())
        k = Kept{stamp, &db, {}, {}};
    k.db = &db;
}

// `zx` from the kept tables, read and kept when missing; straight from the
// database when nothing may be kept.
bool readKept(AdoConnection &db, const QString &ymd, short kwaIndex, ZxTable &zx, Failure failure)
{
    Kept &k = kept();
    if (k.db != &db)
        check(db);
    const short group = Class_W_SubFunction::Kwa_To_GaNaDa_I(kwaIndex);
    const GroupDate date{group, ymd};
    if (const auto version = k.versionOf.constFind(date); version != k.versionOf.constEnd()) {
        zx = k.tables.value(GroupDate{group, *version});
        return true;
    }
    QString version;
    if (!readRows(db, ymd, group, zx, version, failure))
        return false;
    if (k.stamp.isEmpty())
        return true;
    k.versionOf.insert(date, version);
    if (const GroupDate key{group, version}; !k.tables.contains(key))
        k.tables.insert(key, zx);
    return true;
}

} // namespace

ZxTable &Zx_Dim()
{
    static ZxTable table;
    return table;
}

namespace Class_W_SubFunction {

void Zx_Read(const QString &Ymd, short Kwaindex, ZxTable &zx, AdoConnection &db)
{
    check(db);
    readKept(db, Ymd, Kwaindex, zx, Failure::Recorded);
}

bool Zx_Read(AdoConnection &db, const QString &Ymd, short Kwaindex, ZxTable &zx)
{
    check(db);
    return readKept(db, Ymd, Kwaindex, zx, Failure::Returned);
}

void Zx_ReadKept(const QString &Ymd, short Kwaindex, ZxTable &zx, AdoConnection &db)
{
    readKept(db, Ymd, Kwaindex, zx, Failure::Recorded);
}

void Zx_Forget() { kept() = Kept{}; }

} // namespace Class_W_SubFunction
