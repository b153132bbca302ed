#pragma once
#include "app/db/class_adoengine.h"

#include <QString>

#include <optional>

// Rows of table `setup` as the settings tests write and read them.
namespace setuptest {

constexpr auto kInsertRow = "INSERT INTO setup (userid_t, row_i, setup_t) VALUES (?, ?, ?)";

// The stored text of one row; nullopt when the row is missing.
inline std::optional<QString> stored(const QString &key, int row)
{
    std::optional<QString> value;
    if (AdoEngine().Open_Rs_I(orv::app::Sql("SELECT setup_t FROM setup WHERE userid_t = ? AND row_i = ?", {key, row})) == orv::app::QueryResult::Rows)
        value = AdoEngine().Rs.Text(QStringLiteral("setup_t"));
    AdoEngine().Close_Rs();
    return value;
}

// The rows of a section, all of them or those from `firstRow` to `lastRow`.
inline int rowCount(const QString &key, int firstRow = -32768, int lastRow = 32767)
{
    AdoEngine().Open_Rs_I(
        orv::app::Sql("SELECT COUNT(*) AS c FROM setup WHERE userid_t = ? AND row_i BETWEEN ? AND ?", {key, firstRow, lastRow}));
    const int c = AdoEngine().Rs.Int(QStringLiteral("c"));
    AdoEngine().Close_Rs();
    return c;
}

} // namespace setuptest
