#include "masterdata/holiday/holidaydesk.h"

#include "app/db/class_adoengine.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "app/text/typedtime.h"
#include "masterdata/db/masterwrite.h"

using namespace orv::app;

namespace orv::masterdata {

namespace {
constexpr auto kAll = "SELECT ymd_t, nm_t FROM holiday ORDER BY ymd_t ASC";
constexpr auto kKey = "ymd_t = ?";
constexpr auto kRowOfKey = "SELECT ymd_t FROM holiday WHERE ymd_t = ?";
constexpr auto kDeleteHoliday = "DELETE FROM holiday WHERE ymd_t = ?";
const QString kYearly = QStringLiteral("^^^^");
} // namespace

HolidayLists HolidayListsRead(AdoConnection &db)
{
    HolidayLists lists;
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kAll)) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString key = rs.Text(QStringLiteral("ymd_t"));
            const QString name = rs.Text(QStringLiteral("nm_t"));
            if (key.startsWith(kYearly))
                lists.fixed << HolidayRow{key.mid(kYearly.size()), name};
            else
                lists.movable << HolidayRow{key, name};
        }
    }
    return lists;
}

std::optional<QString> HolidayFixedKey(const QString &mmdd, Verdict &refused)
{
    const QString typed = trimSpaces(mmdd);
    if (typed.size() != 4)
        return std::nullopt;
    if (const TypedDate day = readTypedMonthDay(typed, QStringLiteral("공휴 일자")); !day.ok()) {
        refused = day.verdict();
        return std::nullopt;
    }
    return kYearly + typed;
}

QString HolidayMovableKey(const QDate &date) { return date.toString(QStringLiteral("yyyyMMdd")); }

Verdict HolidayNameCheck(const QString &name)
{
    if (!trimSpaces(name).isEmpty())
        return Verdict::done();
    return Verdict::refused(QStringLiteral("공휴명칭을 입력 하세요"), QStringLiteral("정보 누락"), Msg::Information);
}

Verdict HolidaySave(const QString &key, const QString &name, AdoConnection &db)
{
    const QStringList columns{"ymd_t", "nm_t"};
    const QVariantList values{key, Class_W_SubFunction::StringOverCheck(name, kHolidayNameBytes)};
    return writeInOneTransaction([&](AdoConnection &db) {
        return updateOrInsert(db, Sql(kRowOfKey, {key}),
                              updateRow(QStringLiteral("holiday"), columns, values, QLatin1String(kKey), {key}),
                              Sql::insert(QStringLiteral("holiday"), columns, values));
    }, db);
}

Verdict HolidayDelete(const QString &key, AdoConnection &db) { return executeOne(Sql(kDeleteHoliday, {key}), db); }

} // namespace orv::masterdata
