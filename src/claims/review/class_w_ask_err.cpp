#include "claims/review/class_w_ask_err.h"

#include "app/db/class_adoengine.h"
#include "app/db/savepointscope.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "claims/review/reviewgroups.h"

using namespace orv::app;
using namespace orv::claims;

namespace {

constexpr auto kDeleteRange = "DELETE FROM ask_err WHERE ymd_t >= ? AND ymd_t <= ?";
constexpr auto kDeleteRow =
    "DELETE FROM ask_err WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ? AND err_i = ?";
constexpr auto kInsertRow = "INSERT INTO ask_err (chartno_t, ymd_t, kwa_i, ipwe_i, err_i, err_t, simsaymd_t, "
                            "bunbohum_i) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";

// The row's two statements on `db`; false with db.Errors set.
bool writeRow(AdoConnection &db, const Class_W_Ask_Err &r)
{
    using Class_W_SubFunction::StringOverCheck;
    const QString chartNo = StringOverCheck(r.ChartNo_T, 15);
    const QString ymd = StringOverCheck(r.Ymd_t, 8);
    return db.Exec(Sql(kDeleteRow, {chartNo, ymd, r.Kwa_I, r.IpWe_I, r.Err_I}))
           && db.Exec(Sql(kInsertRow, {chartNo, ymd, r.Kwa_I, r.IpWe_I, r.Err_I, StringOverCheck(r.Err_T, 100),
                                       StringOverCheck(r.SimSaYmd_T, 8), r.BunBoHum_I}));
}

} // namespace

Verdict Class_W_Ask_Err::Delete_B(const QString &firstYmd, const QString &lastYmd, short kwa, short group) const
{
    Sql q(kDeleteRange, {firstYmd, lastYmd});
    if (kwa > 0) {
        q.text += QStringLiteral(" AND kwa_i = ?");
        q.args << kwa;
    }
    if (const auto classes = deletedClasses(group))
        addClassCondition(q, "bunbohum_i", *classes);
    Class_AdoEngine &e = AdoEngine();
    if (e.Execute_B(q))
        return Verdict::done();
    return e.Db.Errors.isEmpty() ? Verdict::failed() : Verdict::dbError(e.Db.Errors);
}

Verdict Class_W_Ask_Err::Insert_B() const
{
    if (trimSpaces(ChartNo_T).isEmpty() || trimSpaces(Ymd_t).isEmpty() || IpWe_I == 0)
        return Verdict::failed();
    Class_AdoEngine &e = AdoEngine();
    if (e.Db.InTransaction()) {
        SavepointScope row(e.Db, "ask_err_row");
        if (row.ok() && writeRow(e.Db, *this) && row.release())
            return Verdict::done();
        return Verdict::dbError(e.Db.Errors);
    }
    if (!e.Opened_Db_B && !e.Open_Db_B())
        return Verdict::failed();
    bool ok = false;
    {
        TransactionScope tx(e.Db);
        ok = tx.ok() && writeRow(e.Db, *this) && tx.commit();
    }
    const QStringList errors = e.Db.Errors;
    e.Close_Db();
    return ok ? Verdict::done() : Verdict::dbError(errors);
}

Class_W_Ask_Err &Ask_Err()
{
    static Class_W_Ask_Err record;
    return record;
}
