#pragma once
#include "app/db/rowtable.h"

#include <QString>

// The screening catalogue's two tables, each listed once.
namespace orv::screening {

// Kinds of `totlab_setup` rows.
enum SetupKind : short {
    kKindPackage = 0,    // package name (G_T "01".."20", Row_I the package number)
    kKindAdditional = 1, // additional test (findings in words)
    kKindDetailed = 2,   // detailed test (numbers, reference ranges)
    kKindPageName = 10,  // name of a page of the pre-printed report
    kKindPlacement = 11, // a field placed on a page
};

// One row of `totlab_setup` (key `sw_i`, `row_i`). Texts are stored
// trimmed and cut to their widths, a single blank when empty.
struct SetupRow {
    short sw = 0;
    QString g, n, code, nm;
    QString min1, max1, min2, max2, unit, disname;
    short row = 0;
};

// One row of `totlab_setup_list` (key `totlabno_i`, `sw_i`, `row_i`):
// `totlabNo` 0 is the unit-price list, 1-20 a package (its total price on
// every row).
struct ListRow {
    short totlabNo = 0;
    short sw = 0;
    short row = 0;
    double price = 0;
};

const orv::app::RowTable<SetupRow> &setupTable();
const orv::app::RowTable<ListRow> &setupListTable();

} // namespace orv::screening
