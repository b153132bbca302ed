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
    const int group = Kwa_To_GaNaDa_I(Kwaindex);
    const Sql q(kLatestRowsOfGroup, {group, 1, kZxRows, Ymd, group});
    AdoRecordset rs;
    if (Open_TempRs_I(db, rs, q) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const int row = rs.Int(QStringLiteral("row_i"));
            if (row < 1 || row > kZxRows)
                continue;
            zx[row] = {trimSpaces(rs.Text(QStringLiteral("codey_t"))), float(rs.Num(QStringLiteral("priceje_s"))),
                       float(rs.Num(QStringLiteral("priceheng_s"))), float(rs.Num(QStringLiteral("priceil_s")))};
        }
    }
}

} // namespace Class_W_SubFunction
