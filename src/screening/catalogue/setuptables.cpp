/*
 * Ties each column of the catalogue's two tables to the row member that carries it, together with
 * the key columns. Each function builds its description on the first call and returns that same
 * constant object afterwards, so callers may keep the reference.
 */
#include "screening/catalogue/setuptables.h"

using namespace orv::app;

namespace orv::screening {

const RowTable<SetupRow> &setupTable()
{
    // The key is kind plus row number, so row 1 can exist once in each kind.
    static const RowTable<SetupRow> t(
        "totlab_setup",
        {bind(Schema::i16("Sw_I"), &SetupRow::sw), bind(Schema::text("G_T", 10), &SetupRow::g),
         bind(Schema::text("N_T", 10), &SetupRow::n), bind(Schema::text("Code_T", 10), &SetupRow::code),
         bind(Schema::text("Nm_T", 60), &SetupRow::nm), bind(Schema::text("min1_T", 20), &SetupRow::min1),
         bind(Schema::text("max1_T", 20), &SetupRow::max1), bind(Schema::text("min2_T", 20), &SetupRow::min2),
         bind(Schema::text("max2_T", 20), &SetupRow::max2), bind(Schema::text("Unit_T", 20), &SetupRow::unit),
         bind(Schema::text("Disname_T", 100), &SetupRow::disname), bind(Schema::i16("Row_I"), &SetupRow::row)},
        {QStringLiteral("sw_i"), QStringLiteral("row_i")});
    return t;
}

const RowTable<ListRow> &setupListTable()
{
    // The package number leads the key, which lets one test stand in several packages and in list
    // 0 with a different price in each.
    static const RowTable<ListRow> t("totlab_setup_list",
                                     {bind(Schema::i16("totlabno_i"), &ListRow::totlabNo),
                                      bind(Schema::i16("Sw_I"), &ListRow::sw), bind(Schema::i16("Row_I"), &ListRow::row),
                                      bind(Schema::dbl("Price_S"), &ListRow::price)},
                                     {QStringLiteral("totlabno_i"), QStringLiteral("sw_i"), QStringLiteral("row_i")});
    return t;
}

} // namespace orv::screening
