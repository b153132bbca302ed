#pragma once
#include "app/db/schema.h"

#include <QList>

#include <array>

// The tables of a screening (key `chartno_t`, `ymd_t`; the detail tables
// add `row_i`) and the finding-text templates (key `code_t`).
namespace orv::screening {

// The head's column for each basic-test box `Text_W_Def`(0) to (40), with
// its width in bytes.
struct DefColumn {
    const char *name;
    int width;
};
inline constexpr int kHeadDefBoxes = 41;
extern const std::array<DefColumn, kHeadDefBoxes> kDefColumns;

// The columns of each table, in their order.
const QList<orv::app::Schema::Column> &headColumns();
const QList<orv::app::Schema::Column> &addColumns();
const QList<orv::app::Schema::Column> &listColumns();
const QList<orv::app::Schema::Column> &picColumns();
const QList<orv::app::Schema::Column> &memoColumns();

QList<orv::app::Schema::Table> recordTables();

} // namespace orv::screening
