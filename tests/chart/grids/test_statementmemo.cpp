/*
 * Checks against a test database how the memo code for a statement is chosen from the medi table.
 * Each case inserts its rows, asks for the code at a calendar date and compares the answer, with
 * an empty string meaning none was found.
 */
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "chart/grids/statementmemo.h"
#include "masterdata/masterdataschema.h"

#include <gtest/gtest.h>

using namespace orv::app;
using orvtest::u;

namespace {

struct MemoRow {
    const char *code;
    const char *ymd;
    int category;
    const char *nmk;
    const char *nme;
};

struct MemoCase {
    const char *name;
    std::vector<MemoRow> rows;
    const char *calendar;
    const char *expected;
};

class StatementMemoCode : public DbCaseTest<MemoCase>
{
protected:
    // The master data tables are requested here because the test inserts into medi.
    QList<QList<orv::app::Schema::Table>> initialTables() const override { return {orv::masterdata::tables()}; }
};

TEST_P(StatementMemoCode, LatestCategory53RowWithBlankNamesNotAfterTheDate)
{
    for (const MemoRow &r : row().rows)
        exec(Sql("INSERT INTO medi (code_t, ymd_t, bunbohum_i, nmk_t, nme_t) VALUES (?, ?, ?, ?, ?)",
                 {u(r.code), u(r.ymd), r.category, u(r.nmk), u(r.nme)}));
    EXPECT_EQ(orv::chart::statementMemoCode(u(row().calendar)), u(row().expected));
}

// Dates are yyyymmdd texts. In the third case both later rows carry a name, one in nmk and one in
// nme, so the older MEMO1 wins. Names made of a space count as blank.
const MemoCase kMemos[] = {
    {"none", {{"AA100", "20260101", 2, "진찰", ""}}, "20261214", ""},
    {"latest_not_after_the_date",
     {{"MEMO1", "20250101", 53, "", ""}, {"MEMO2", "20260101", 53, "", ""}, {"MEMO3", "20270101", 53, "", ""}},
     "20261214",
     "MEMO2"},
    {"named_rows_are_not_memo_codes",
     {{"MEMO1", "20250101", 53, "", ""}, {"NAMED", "20260101", 53, "메모", ""}, {"ENG", "20260201", 53, " ", "memo"}},
     "20261214",
     "MEMO1"},
    {"only_later_rows", {{"MEMO3", "20270101", 53, "", ""}}, "20261214", ""},
    {"same_day_counts", {{"MEMO4", "20261214", 53, " ", " "}}, "20261214", "MEMO4"},
};
ORV_DB_CASE_TEST_SUITE(StatementMemoCode, kMemos);

} // namespace
