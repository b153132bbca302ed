/*
 * Stores the x-ray switch of the open visit in the record first, then in its database row, and
 * marks it as stored only when the write is final.
 */
#include "chart/orders/xrayswitch.h"

#include "app/db/class_adoengine.h"
#include "app/text/trimspaces.h"
#include "chart/records/chartwriters.h"
#include "chart/records/rowwriter.h"

using namespace orv::app;

namespace orv::chart {

namespace {

constexpr auto kUpdateXraySwitch =
    "UPDATE list SET sw_xray_i = ? WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ? AND sw_xray_i <> ?";

} // namespace

Verdict List_XraySw_Update(const QString &ChartNo_T, const QString &Ymd_T, short Kwa_I, short IpWe_I, short SW_Xray_I,
                           ChartRecord &rec, AdoConnection &db)
{
    if (!rec.List.Finded_B)
        return Verdict::done();
    rec.List.SW_Xray_I = SW_Xray_I;
    const Verdict v = writeVerdict(db, Sql(kUpdateXraySwitch, {SW_Xray_I, trimSpaces(ChartNo_T), trimSpaces(Ymd_T),
                                                               Kwa_I, IpWe_I, SW_Xray_I}));
    // Inside a transaction the write can still be rolled back, so the record must not yet take the
    // value as stored.
    if (v.ok && !db.InTransaction())
        visitSwitchStored(rec, &Class_W_Rec_List::SW_Xray_I, SW_Xray_I);
    return v;
}

} // namespace orv::chart
