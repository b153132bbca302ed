#include "app/appschema.h"

#include <cstddef>
#include <iterator>

namespace orv::app {

namespace {

using namespace Schema;

constexpr Column kSettings[] = {text("userid_t", 20), i16("row_i"), text("setup_t", 2000)};

// With the department, room and validity columns the schema upgrade adds to
// an older `userlist` (the validity dates default to the empty text).
constexpr Column kUserColumns[] = {
    text("userid_t", 20),    text("username_t", 20), text("userjumin_t", 20), text("userpassword_t", 128),
    text("passpro_t", 40),   text("passjob_t", 40),  i16("kwa_i"),           i16("sil_i"),
    emptyText("stymd_t", 8), emptyText("edymd_t", 8),
};

// The upgrade's version table: one row per applied version.
constexpr Column kUpgradeVersions[] = {text("ymd_t", 8), text("value_t", 100)};

// The English vaccination certificate's settings, which only the schema
// upgrade touches.
constexpr Column kVaccinationReport[] = {
    i16("row_i"),     text("vacname_t", 50), text("time_t", 50), text("g_t", 10),
    text("n_t", 10), text("code_t", 10),    i16("time_i"),
};

constexpr Column kPhoneBook[] = {
    text("userid_t", 20), i32("row_l"), text("name_t", 20),  text("tel_t", 20),   text("hp_t", 20),
    text("fax_t", 20),    text("email_t", 60), text("group_t", 20), text("memo_t", 250), i16("public_i"),
};

constexpr Column kCalendarMemos[] = {
    text("userid_t", 20), text("ymd_t", 8), i16("row_i"), text("mem_t", 250), text("tme_t", 4),
};

constexpr Column kHolidays[] = {text("ymd_t", 8), text("nm_t", 50)};

template <std::size_t N>
QList<Column> listOf(const Column (&columns)[N])
{
    return {std::begin(columns), std::end(columns)};
}

} // namespace

QList<Schema::Column> userColumns() { return listOf(kUserColumns); }

QList<Schema::Column> phoneBookColumns() { return listOf(kPhoneBook); }

QList<Schema::Column> calendarMemoColumns() { return listOf(kCalendarMemos); }

QList<Schema::Table> tables()
{
    return {
        Schema::table("setup", kSettings, {"userid_t", "row_i"}),
        Schema::table("userlist", kUserColumns, {"userid_t"}),
        Schema::table("db_update", kUpgradeVersions, {"ymd_t"}),
        Schema::table("vac_report_Setup", kVaccinationReport, {"row_i"}),
        Schema::table("telbook", kPhoneBook, {"userid_t", "row_l"}),
        Schema::table("schedule", kCalendarMemos, {"userid_t", "ymd_t", "row_i"}),
        Schema::table("holiday", kHolidays, {"ymd_t"}),
    };
}

} // namespace orv::app
