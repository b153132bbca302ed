/*
 * Checks the browser that lists entries by initial letter, from the stored pick lists or from the
 * master tables. One seeded database serves the table of cases: a case names a list, a tab and the
 * options, and expects the codes in grid order with the first text. A separate test covers the tab
 * captions and the reading of the row count.
 */
#include "chartwin/picklists/picksdb.h"
#include "support/cases.h"

#include "app/grid/spreadmodel.h"
#include "chartwin/picklists/letterbrowser.h"

using namespace orv::app;
namespace Picks = orv::chartwin::Picks;
using orvtest::u;

namespace {

struct BrowseCase {
    const char *name;
    int listNo;
    // Tabs count from 1: 1 shows everything, 2 to 15 are 가 to 하, 16 to 41 are A to Z, and the
    // digits start at 42. So 16 + 2 is C, 16 + 9 is J and 43 is the digit 1.
    int tab;
    // False reads the seeded `select_item` rows; true reads the master tables, `dis` for list 2
    // and `medi` for list 3.
    bool master;
    // Decides whether the tab's letter is matched against the name or the code: "Cold" is found
    // under C by name, J00 under J by code.
    bool byName;
    const char *rowCount;
    QStringList codes; // column 3 of the grid's rows
    const char *firstText;
};

const BrowseCase kBrowses[] = {
    {"phrases_all_by_text", 1, 1, false, true, "", {"E2", "E1", "K1", "K2", "K3", "K4"}, "Banana"},
    {"phrases_ga_up_to_na", 1, 2, false, true, "", {"K1"}, "가방"},
    {"phrases_ha_to_end_of_hangul", 1, 15, false, true, "", {"K3", "K4"}, "하늘"},
    {"phrases_letter_either_case", 1, 16, false, true, "", {"E1"}, "apple"},
    {"diseases_all_rows_with_groups", 2, 1, false, true, "", {"*", "1AB", "J00", "K10"}, "Dis group"},
    {"diseases_english_title", 2, 16 + 2, false, true, "", {"K10"}, "Cold"},
    {"diseases_by_code", 2, 16 + 9, false, false, "", {"J00"}, "감기"},
    {"diseases_digit_tab", 2, 43, false, false, "", {"1AB"}, "숫자"},
    {"master_all_row_count", 2, 1, true, true, "2", {"100", "A00"}, "숫자병"},
    {"master_zero_reads_100", 2, 1, true, true, "0", {"100", "A00", "J00", "J01"}, "숫자병"},
    {"master_negative_reads_100", 2, 1, true, true, "-1", {"100", "A00", "J00", "J01"}, "숫자병"},
    {"master_blank_reads_100", 2, 1, true, true, " ", {"100", "A00", "J00", "J01"}, "숫자병"},
    {"master_korean_name", 2, 2, true, true, "", {"J00", "J01"}, "감기"},
    {"master_english_name", 2, 16 + 2, true, true, "", {"A00", "J00"}, "Cholera"},
    {"master_by_code", 2, 16 + 9, true, false, "", {"J00", "J01"}, "Cold"},
    {"master_digit_code", 2, 43, true, false, "", {"100"}, "Digit"},
    {"drugs_one_row_per_code", 3, 1, true, true, "", {"M1", "M2"}, "약"},
};

} // namespace

class LetterBrowse : public DbCaseTest<BrowseCase>
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return {orv::chartwin::tables() + orv::masterdata::tables()};
    }
};

TEST_P(LetterBrowse, Tabs)
{
    // Columns are list, large group, small group, code and title. 힣 is the last Hangul syllable,
    // so the 하 tab loses K4 if its upper end is exclusive. The "*" rows are expected for list 2
    // and left out for list 1.
    const char *picks[][5] = {
        {"1", "A", "*", "*", "Large"},  {"1", "A", "S", "*", "group title"}, {"1", "A", "S", "K1", "가방"},
        {"1", "A", "S", "K2", "나무"},   {"1", "A", "S", "K3", "하늘"},        {"1", "A", "S", "K4", "힣"},
        {"1", "A", "S", "E1", "apple"}, {"1", "A", "S", "E2", "Banana"},
        {"2", "A", "*", "*", "Dis group"},    {"2", "A", "S", "J00", "감기"},
        {"2", "A", "S", "1AB", "숫자"},  {"2", "A", "S", "K10", "Cold"},
    };
    for (const auto &p : picks)
        exec(Sql("INSERT INTO select_item (selectno_i, ltitlecode_t, stitlecode_t, code_t, titlenm_t) VALUES (?, ?, ?, ?, ?)",
                 {QString::fromUtf8(p[0]).toInt(), u(p[1]), u(p[2]), u(p[3]), u(p[4])}));
    // Code, Korean name, English name. The initials differ between the three on purpose: J00 is
    // found under J, 가 or C, depending on the option and the tab.
    const char *dis[][3] = {{"J00", "감기", "Cold"}, {"J01", "기관지염", "Bronchitis"}, {"A00", "콜레라", "Cholera"},
                            {"100", "숫자병", "Digit"}};
    for (const auto &d : dis)
        exec(Sql("INSERT INTO dis (code_t, nmk_t, nme_t) VALUES (?, ?, ?)", {u(d[0]), u(d[1]), u(d[2])}));
    // Two dated rows for the one code M1, which the grid must show once.
    for (const char *ymd : {"20200101", "20210101"})
        exec(Sql("INSERT INTO medi (ymd_t, code_t, nmk_t, nme_t) VALUES (?, 'M1', ?, 'Drug')", {u(ymd), u("약")}));
    exec(Sql("INSERT INTO medi (ymd_t, code_t, nmk_t, nme_t) VALUES ('20200101', 'M2', ?, 'Patch')", {u("파스")}));
    AdoEngine().Close_Db();

    const BrowseCase &c = row();
    SpreadModel grid;
    Picks::letterBrowse(grid, c.listNo, c.tab, {c.master, c.byName, u(c.rowCount)});
    QStringList codes;
    // Reads up to the last grid row, so a surplus row fails the comparison even if it is blank.
    for (int r = 1; r <= grid.MaxRows(); ++r)
        codes << grid.text(r, 3);
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(grid.text(1, 4), u(c.firstText));
    EXPECT_EQ(grid.text(1, 7), grid.text(1, 3)) << "the stored key beside the row";
}

ORV_DB_CASE_TEST_SUITE(LetterBrowse, kBrowses);

TEST(LetterBrowseTabs, CaptionsAndRowCounts)
{
    EXPECT_EQ(Picks::browserTabCaptions(1).size(), 41);
    // The 41 tabs of list 1 and ten digits make 51; index 41 is therefore "0".
    EXPECT_EQ(Picks::browserTabCaptions(3).size(), 51);
    EXPECT_EQ(Picks::browserTabCaptions(2).at(41), QStringLiteral("0"));
    EXPECT_EQ(Picks::browseRowCount(QStringLiteral("25")), 25);
    // A larger number is cut to the maximum and not refused.
    EXPECT_EQ(Picks::browseRowCount(QStringLiteral("99999999")), Picks::kMaxBrowseRows);
}
