/*
 * Checks the work list's row type and two functions over a list of rows: sorting with numbering,
 * and finding the next row by name. The row() helper fills the kind and name columns both kinds of
 * test start from. Every expectation is on plain values, so no database is involved.
 */
#include "claimfiles/drg/drgworklist.h"
#include "support/cases.h"

#include <gtest/gtest.h>

using namespace orv::claimfiles::drg;
using orvtest::u;

namespace drgworklist {

DrgRow row(const char *kind, const char *name)
{
    DrgRow r;
    r.setColumn(1, u(kind));
    r.setColumn(2, u(name));
    return r;
}

TEST(WorkListSort, SortsByKindThenNameAndNumbersEachKindFromOne)
{
    // The rows come in mixed order, so the numbers can only be right if sorting precedes
    // numbering. The count restarts at 1 when the kind changes, and field 2 holds the same number
    // padded to five digits.
    QList<DrgRow> rows{row("4공단", "최"), row("1보호", "나"), row("4공단", "가"), row("1보호", "가"), row("4공단", "나")};
    sortAndNumber(rows);
    QStringList got;
    for (const DrgRow &r : rows)
        got << r.column(1) + u("/") + r.column(2) + u("/") + r.column(0) + u("/") + r.field(2);
    EXPECT_EQ(got, QStringList({u("1보호/가/1/00001"), u("1보호/나/2/00002"), u("4공단/가/1/00001"),
                                u("4공단/나/2/00002"), u("4공단/최/3/00003")}));
}

TEST(WorkListColumns, FieldsSitTwoColumnsOnAndTheReceiptSumsFrom101)
{
    DrgRow r;
    r.setField(1, QStringLiteral("A"));
    r.setField(66, QStringLiteral("B"));
    r.setColumn(101, QStringLiteral("S1"));
    r.setColumn(150, QStringLiteral("S50"));
    // Field 66 ends at column 68 and the sums begin at 101, so a write to 80 is dropped and reads
    // back empty.
    r.setColumn(80, QStringLiteral("lost"));
    EXPECT_EQ(r.column(3), QStringLiteral("A"));
    EXPECT_EQ(r.column(68), QStringLiteral("B"));
    EXPECT_EQ(r.column(101), QStringLiteral("S1"));
    EXPECT_EQ(r.column(150), QStringLiteral("S50"));
    EXPECT_EQ(r.column(80), QString()) << "no column between the fields and the sums";
}

// Finding a name from the row after the active one, wrapping once.
struct FindCase {
    const char *name;
    // Rows count from 1; 0 as the active row means none yet, and 0 as the result means not found.
    int active;
    const char *text;
    int found;
};
const FindCase kFinds[] = {
    {"after_the_active_row_names_trimmed", 1, "나", 2},
    {"wraps_to_before_the_active_row", 5, "나", 2},
    {"trimmed_text_from_before_the_first_row", 0, " 다 ", 4},
    {"the_active_row_alone_is_not_found", 4, "다", 0},
    {"blank_text_finds_nothing", 1, "  ", 0},
    {"unknown_name", 2, "라", 0},
};

class WorkListFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(WorkListFind, FindsTheNextName)
{
    const FindCase &c = GetParam();
    const QList<DrgRow> rows{row("", "가"), row("", "나 "), row("", "나"), row("", "다"), row("", "가")};
    EXPECT_EQ(findName(rows, c.active, u(c.text)), c.found);
}

INSTANTIATE_TEST_SUITE_P(Drg, WorkListFind, ::testing::ValuesIn(kFinds), orvtest::caseName);

} // namespace drgworklist
