#include "app/rules/zxdim.h"

#include "app/db/class_adoengine.h"
#include "app/rules/subfunction_codes.h"
#include "app/text/trimspaces.h"

using namespace orv::app;

namespace {

// The latest date of each row first (one pass over the group's index),
// then one keyed read per row.
constexpr auto kLatestRowsOfGroup =
    "SELECT a.row_i, a.codey_t, a.priceje_s, a.priceheng_s, a.priceil_s FROM automedi a"
    " JOIN (SELECT row_i, MAX(ymd_t) AS ymd_t FROM automedi"
    " WHERE ganada_i = ? AND row_i >= ? AND row_i <= ? AND ymd_t <= ? GROUP BY row_i) b"
    " ON a.row_i = b.row_i AND a.ymd_t = b.ymd_t WHERE a.ganada_i = ?";

// Fills `zx` from the rows of kLatestRowsOfGroup.
void takeRows(AdoRecordset &rs, ZxTable &zx)
{
    for (; !rs.Eof(); rs.MoveNext()) {
        const int row = rs.Int(QStringLiteral("row_i"));
        if (row < 1 || row > kZxRows)
            continue;
        zx[row] = {trimSpaces(rs.Text(QStringLiteral("codey_t"))), float(rs.Num(QStringLiteral("priceje_s"))),
                   float(rs.Num(QStringLiteral("priceheng_s"))), float(rs.Num(QStringLiteral("priceil_s")))};
    }
}

Sql latestRowsOfGroup(const QString &ymd, short kwaIndex)
{
    const int group = Class_W_SubFunction::Kwa_To_GaNaDa_I(kwaIndex);
    return Sql(kLatestRowsOfGroup, {group, 1, kZxRows, ymd, group});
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
    zx.fill(ZxRow{});
    AdoRecordset rs;
    if (Open_TempRs_I(db, rs, latestRowsOfGroup(Ymd, Kwaindex)) == QueryResult::Rows)
        takeRows(rs, zx);
}

bool Zx_Read(AdoConnection &db, const QString &Ymd, short Kwaindex, ZxTable &zx)
{
    zx.fill(ZxRow{});
    AdoRecordset rs;
    const QueryResult found = rs.Open(db, latestRowsOfGroup(Ymd, Kwaindex));
    if (found == QueryResult::Rows)
        takeRows(rs, zx);
    return found != QueryResult::Error;
}

} // namespace Class_W_SubFunction
