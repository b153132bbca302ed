/*
 * Ties each column of the two receipt tables to the struct field it fills, so that every user of
 * the accessors works from one layout. Both descriptions are built at the first call and the same
 * object is handed out afterwards; a receipt's head and its cells meet through `ymd_t` and `no_i`.
 */
#include "claimfiles/drgreceipt/drgreceipttables.h"

using namespace orv::app;

namespace orv::claimfiles::drgreceipt {

const RowTable<ReceiptHead> &headTable()
{
    // The longest `hno`, such as 20240105-999, takes 12 of its 15 characters. The key starts with
    // the date, so a search by chart number alone needs the extra index.
    static const RowTable<ReceiptHead> t(
        "drg_yshead",
        {bind(Schema::text("ymd_t", 8), &ReceiptHead::ymd), bind(Schema::fixed("no_i", 3), &ReceiptHead::no),
         bind(Schema::text("hno_t", 15), &ReceiptHead::hno), bind(Schema::text("hbno_t", 20), &ReceiptHead::hbno),
         bind(Schema::text("hbnm_t", 50), &ReceiptHead::hbnm),
         bind(Schema::text("hbaddr_t", 100), &ReceiptHead::hbaddr),
         bind(Schema::text("hdnm_t", 20), &ReceiptHead::hdnm),
         bind(Schema::text("chartno_t", 15), &ReceiptHead::chartno), bind(Schema::text("nm_t", 20), &ReceiptHead::nm),
         bind(Schema::text("hprm_t", 10), &ReceiptHead::hprm), bind(Schema::text("hpart_t", 30), &ReceiptHead::hpart),
         bind(Schema::text("hseday_t", 23), &ReceiptHead::hseday),
         bind(Schema::text("hday_t", 8), &ReceiptHead::hday), bind(Schema::text("drgno_t", 6), &ReceiptHead::drgno)},
        {QStringLiteral("ymd_t"), QStringLiteral("no_i")},
        {Schema::index("drg_yshead_chartno_t", "drg_yshead", "chartno_t")});
    return t;
}

const RowTable<ReceiptCell> &cellTable()
{
    // With the cell number in the key, a receipt holds at most one amount per cell.
    static const RowTable<ReceiptCell> t(
        "drg_yslist",
        {bind(Schema::text("ymd_t", 8), &ReceiptCell::ymd), bind(Schema::fixed("no_i", 3), &ReceiptCell::no),
         bind(Schema::fixed("colys_i", 3), &ReceiptCell::colys),
         bind(Schema::text("nameys_t", 30), &ReceiptCell::nameys),
         bind(Schema::fixed("price_s", 10), &ReceiptCell::price)},
        {QStringLiteral("ymd_t"), QStringLiteral("no_i"), QStringLiteral("colys_i")});
    return t;
}

} // namespace orv::claimfiles::drgreceipt
