#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The rules of the holiday window over the base's `holiday` table: a fixed
// holiday recurs every year under the key "^^^^" + MMDD, a movable one falls
// on the dated key YYYYMMDD. Reads and writes run on `db` (the program's
// connection when not given).
namespace orv::masterdata {

struct HolidayRow {
    QString date; // MMDD of a fixed holiday, YYYYMMDD of a movable one
    QString name;
    bool operator==(const HolidayRow &) const = default;
};

struct HolidayLists {
    QList<HolidayRow> fixed;
    QList<HolidayRow> movable;
};

// Every holiday in key order, split into the fixed and the movable list. A
// failed read gives two empty lists, its failure left for the windows'
// reporter.
HolidayLists HolidayListsRead(app::AdoConnection &db = app::programDb());

// The key of a fixed holiday from the typed MMDD (trimmed): nothing unless
// it has exactly 4 characters; 4 that are no day of the year ("1345",
// "0230") give nothing and set `refused` to the refusal naming the box
// "공휴 일자" (the one reader of typed dates).
std::optional<QString> HolidayFixedKey(const QString &mmdd, app::Verdict &refused);
// The key of a movable holiday on `date`.
QString HolidayMovableKey(const QDate &date);

// The width of `holiday.nm_t`, in bytes of code page 949.
inline constexpr int kHolidayNameBytes = 50;

// Save and delete need a name: otherwise refused with "공휴명칭을 입력 하세요"
// ("정보 누락", information icon). The delete asks for it too, though the key
// alone chooses the row.
app::Verdict HolidayNameCheck(const QString &name);

// Writes the holiday of `key` with the name cut to 50 bytes, replacing the
// name of an existing row; one row per key. A failed write gives the
// database's first error.
app::Verdict HolidaySave(const QString &key, const QString &name, app::AdoConnection &db = app::programDb());

// Deletes the holiday of `key` in a statement of its own; a failure carries
// the database's error.
app::Verdict HolidayDelete(const QString &key, app::AdoConnection &db = app::programDb());

} // namespace orv::masterdata
