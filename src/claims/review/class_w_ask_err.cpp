/*
 * Deletes and writes the rows of `ask_err`. A review clears its range with Delete_B and then
 * stores each finding through Insert_B, which replaces by key, so writing the same finding twice
 * leaves one row. askErrTable() binds the fields to the columns, and both the insert and the key
 * of the delete before it take their values from there.
 */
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

// The row's two statements on `db`; false with db.Errors set.
bool writeRow(AdoConnection &db, const Class_W_Ask_Err &r)
{
    // The key is the table's first five columns, as stored.
    const QVariantList row = askErrTable().values(r);
    // The raw fields may differ from what is stored: an untrimmed chart number would miss its old
    // row, and the insert would then meet the same key. The first five columns of askErrTable()
    // must stay in the order of the placeholders in kDeleteRow.
    return db.Exec(Sql(kDeleteRow, row.mid(0, 5))) && db.Exec(askErrTable().insert(r));
}

} // namespace

Verdict Class_W_Ask_Err::Delete_B(const QString &firstYmd, const QString &lastYmd, short kwa, short group,
                                  AdoConnection &db) const
{
    // The dates are compared as text, which gives calendar order only because they are written
    // "YYYYMMDD".
    Sql q(kDeleteRange, {firstYmd, lastYmd});
    if (kwa > 0) {
        q.text += QStringLiteral(" AND kwa_i = ?");
        q.args << kwa;
    }
    if (const auto classes = deletedClasses(group))
        addClassCondition(q, "bunbohum_i", *classes);
    TransactionScope tx(db);
    if (tx.ok() && db.Exec(q) && tx.commit())
        return Verdict::done();
    return Verdict::dbError(db.Errors);
}

Verdict Class_W_Ask_Err::Insert_B(AdoConnection &db) const
{
    if (trimSpaces(ChartNo_T).isEmpty() || trimSpaces(Ymd_t).isEmpty() || IpWe_I == 0)
        return Verdict::failed();
    // The caller's transaction stays open here: releasing the savepoint only keeps the row within
    // it, and the caller's commit decides whether it lasts.
    if (db.InTransaction()) {
        SavepointScope row(db, "ask_err_row");
        if (row.ok() && writeRow(db, *this) && row.release())
            return Verdict::done();
        return Verdict::dbError(db.Errors);
    }
    TransactionScope tx(db);
    if (tx.ok() && writeRow(db, *this) && tx.commit())
        return Verdict::done();
    return Verdict::dbError(db.Errors);
}

const RowTable<Class_W_Ask_Err> &orv::claims::askErrTable()
{
    using R = Class_W_Ask_Err;
    using namespace Schema;
    static const RowTable<R> t("ask_err",
                               {bind(text("chartno_t", 15), &R::ChartNo_T), bind(text("ymd_t", 8), &R::Ymd_t),
                                bind(i16("kwa_i"), &R::Kwa_I), bind(i16("ipwe_i"), &R::IpWe_I),
                                bind(i32("err_i"), &R::Err_I), bind(text("err_t", 100), &R::Err_T),
                                bind(text("simsaymd_t", 8), &R::SimSaYmd_T), bind(i16("bunbohum_i"), &R::BunBoHum_I)},
                               {QStringLiteral("chartno_t"), QStringLiteral("ymd_t"), QStringLiteral("kwa_i"),
                                QStringLiteral("ipwe_i"), QStringLiteral("err_i")});
    return t;
}

Class_W_Ask_Err &Ask_Err()
{
    static Class_W_Ask_Err record;
    return record;
}
