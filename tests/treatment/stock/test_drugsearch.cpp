/*
 * Checks the drug search from the controls on a form to the rows it returns. Small builders fill a
 * DrugSearchControls, BuildDrugSearchQuery turns it into an optional Sql, and runDrugSearch runs
 * that against medi rows the test has inserted. The expectations tell two kinds of nothing apart:
 * no statement built at all, and a statement that finds no row. A second fixture loads more rows
 * than kDrugSearchLimit to check the cap and the order of the fields.
 */
#include "stockdb.h"

#include "treatment/stock/drugsearch.h"

using namespace orv::app;
using namespace orv::treatment;
using namespace stocktest;
using orvtest::u;

namespace {

// A search of the fixture master: the controls, what started it, and the
// rows found as "code/version" in code and version order (nullptr: nothing
// is searched).
struct SearchCase {
    const char *name;
    DrugSearchControls controls;
    SearchSource source;
    int index;
    // An empty string differs from nullptr: a statement is built and run, but finds no row.
    const char *found;
};

// The boxes go in by position, which is also the index a Text search names: 0 code, 1 insurance
// code, 2 name, 3 English name.
DrugSearchControls texts(const char *code, const char *codey, const char *nmk, const char *nme, bool similar = false,
                         bool compound = false)
{
    DrugSearchControls c;
    c.texts = {u(code), u(codey), u(nmk), u(nme)};
    c.similar = similar;
    c.compound = compound;
    return c;
}

// Picks one entry of one class list; with code 0, the list's first entry, no statement is
// expected.
DrugSearchControls list(int which, int code, bool compound = false)
{
    DrugSearchControls c;
    c.lists.at(which) = code;
    c.compound = compound;
    return c;
}

// A maker search is started as List with index 6, although the maker is a text and not an entry of
// lists.
DrugSearchControls maker(const char *text, bool latest = false)
{
    DrugSearchControls c;
    c.maker = u(text);
    c.latest = latest;
    return c;
}

// Takes the controls by value, so the change touches a copy. The parameter is a plain function
// pointer, so the lambdas in the table can't capture anything.
DrugSearchControls with(DrugSearchControls c, void (*change)(DrugSearchControls &))
{
    change(c);
    return c;
}

// The rows are found among those the test inserts. Example: compound_with_a_list types 아 with
// similar on, which alone matches both A100 versions and a200; lists[0] = 1 then drops a200, whose
// bunbohum_i is 2. For the typed text _A the expected rows start with an underscore or with A in
// either case, which leaves out B300. The expected strings follow character code order, A before _
// before a, so _X01 stands ahead of a200.
const SearchCase kSearches[] = {
    {"insurance_class", list(0, 1), SearchSource::List, 0, "A100/20230101 A100/20240101"},
    {"first_entry_searches_nothing", list(0, 0), SearchSource::List, 0, nullptr},
    {"extended_class", list(1, 3), SearchSource::List, 1, "B300/20240101"},
    {"general_class", list(4, 5), SearchSource::List, 4, "_X01/20240101"},
    {"maker", maker(" 한국제약 "), SearchSource::List, 6, "A100/20230101 A100/20240101 _X01/20240101"},
    {"maker_empty_searches_nothing", maker(" "), SearchSource::List, 6, nullptr},
    {"maker_latest_version", maker("한국제약", true), SearchSource::List, 6, "A100/20240101 _X01/20240101"},
    {"code_equal_in_another_case", texts(" a100 ", "", "", ""), SearchSource::Text, 0,
     "A100/20230101 A100/20240101"},
    {"code_equal_is_the_whole_code", texts("A", "", "", ""), SearchSource::Text, 0, ""},
    {"code_similar_is_a_prefix", texts("A", "", "", "", true), SearchSource::Text, 0,
     "A100/20230101 A100/20240101 a200/20240101"},
    {"underscore_first_any_character", texts("_A", "", "", "", true), SearchSource::Text, 0,
     "A100/20230101 A100/20240101 _X01/20240101 a200/20240101"},
    {"underscore_alone", texts("_", "", "", "", true), SearchSource::Text, 0, "_X01/20240101"},
    {"empty_box_searches_nothing", texts(" ", "", "", "", true), SearchSource::Text, 0, nullptr},
    {"insurance_code_equal", texts("", "Y1", "", ""), SearchSource::Text, 1, ""},
    {"insurance_code_similar", texts("", "y1", "", "", true), SearchSource::Text, 1, "A100/20230101 A100/20240101"},
    {"name_whole", texts("", "", "아스피린", ""), SearchSource::Text, 2, "A100/20230101 A100/20240101"},
    {"name_part_without_similar", texts("", "", "스피", ""), SearchSource::Text, 2, ""},
    {"name_part_similar", texts("", "", "스피", "", true), SearchSource::Text, 2, "A100/20230101 A100/20240101"},
    {"typed_wildcard_kept", texts("", "", "아%", ""), SearchSource::Text, 2,
     "A100/20230101 A100/20240101 a200/20240101"},
    {"english_name_in_another_case", texts("", "", "", "BANDAGE"), SearchSource::Text, 3, "B300/20240101"},
    {"compound_with_a_list", with(texts("", "", "아", "", true, true), [](DrugSearchControls &c) { c.lists[0] = 1; }),
     SearchSource::Text, 2, "A100/20230101 A100/20240101"},
    {"compound_equality_skips_empty_boxes", texts("A100", "", "", "", false, true), SearchSource::Text, 0,
     "A100/20230101 A100/20240101"},
    {"compound_equality_filled_box_narrows", texts("A100", "", "", "Bandage", false, true), SearchSource::Text, 0,
     ""},
    {"compound_equality_every_box_filled", texts("A100", "Y100", "아스피린", "Aspirin", false, true),
     SearchSource::Text, 0, "A100/20230101 A100/20240101"},
    {"compound_similar_empty_boxes_match", texts("", "", "아", "", true, true), SearchSource::Text, 2,
     "A100/20230101 A100/20240101 a200/20240101"},
    {"compound_from_a_list_adds_the_filled_boxes",
     with(list(0, 1, true), [](DrugSearchControls &c) { c.texts[3] = u("aspirin"); }), SearchSource::List, 0,
     "A100/20230101 A100/20240101"},
    {"compound_from_a_list_similar",
     with(list(0, 1, true), [](DrugSearchControls &c) { c.similar = true; c.maker = u("한국제약"); }),
     SearchSource::List, 0, "A100/20230101 A100/20240101"},
    {"own_items", with(list(0, 1), [](DrugSearchControls &c) { c.own = true; }), SearchSource::List, 0,
     "A100/20240101"},
};

class DrugSearches : public DbCaseTest<SearchCase>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return stockTables(); }
    // bohum, hakjang and ilban fill the columns that lists 0, 1 and 4 are expected to search; mine
    // fills mymedi_i, which decides the own_items case.
    void medi(const char *code, const char *ymd, const char *codey, const char *nmk, const char *nme, int bohum,
              int hakjang, int ilban, const char *maker, int mine)
    {
        exec(Sql("INSERT INTO medi (code_t, ymd_t, codey_t, nmk_t, nme_t, bunbohum_i, bunhakjang_i, bunilban_i, "
                 "nmoffice_t, mymedi_i) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {u(code), u(ymd), u(codey), u(nmk), u(nme), bohum, hakjang, ilban, u(maker), mine}));
    }
};

TEST_P(DrugSearches, OneBoundStatementFindsTheRows)
{
    // The two A100 rows differ in date and mymedi_i alone, so the latest-version and own-items
    // cases can single out the newer one.
    medi("A100", "20230101", "Y100", "아스피린", "Aspirin", 1, 0, 0, "한국제약", 0);
    medi("A100", "20240101", "Y100", "아스피린", "Aspirin", 1, 0, 0, "한국제약", 1);
    // The lower-case code shows that a prefix search for A ignores case.
    medi("a200", "20240101", "Y200", "아세트아미노펜", "Acetaminophen", 2, 0, 0, "대한제약", 0);
    medi("_X01", "20240101", "Y300", "특수재료", "Special", 0, 0, 5, "한국제약", 0);
    medi("B300", "20240101", "Y400", "붕대", "Bandage", 0, 3, 0, "대한제약", 0);
    const SearchCase &c = row();
    const std::optional<Sql> q = BuildDrugSearchQuery(c.controls, c.source, c.index);
    ASSERT_EQ(q.has_value(), c.found != nullptr);
    // found is null here, so the test has to end before it reaches u(c.found).
    if (!q)
        return;
    const std::optional<QList<QStringList>> rows = runDrugSearch(*q);
    ASSERT_TRUE(rows.has_value()) << programDb().Errors.join(u'\n').toStdString();
    QStringList found;
    for (const QStringList &r : *rows) {
        EXPECT_EQ(r.size(), drugSearchFields().size());
        // Column 1 holds the code and column 0 the version date, so the pair is put together in
        // reverse.
        found << r.value(1) + u'/' + r.value(0);
    }
    // Sorting here makes the check independent of the order in which the statement returns its
    // rows.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found.join(u' '), u(c.found));
}

ORV_DB_CASE_TEST_SUITE(DrugSearches, kSearches);

class DrugSearchLimits : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return stockTables(); }
};

TEST_P(DrugSearchLimits, AtMostFiveHundredRowsWithTheirFields)
{
    // Ten rows beyond the limit, all in class 7, so a statement without the cap would return too
    // many. The code is padded to four digits, as in Z0007, and differs from row to row.
    for (int i = 0; i < kDrugSearchLimit + 10; ++i)
        exec(Sql("INSERT INTO medi (code_t, ymd_t, nmk_t, bunbohum_i, priceje_s) VALUES (?, '20240101', ?, 7, 12.5)",
                 {QStringLiteral("Z%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("품목%1").arg(i)}));
    const std::optional<Sql> q = BuildDrugSearchQuery(list(0, 7), SearchSource::List, 0);
    ASSERT_TRUE(q.has_value());
    const std::optional<QList<QStringList>> rows = runDrugSearch(*q);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), kDrugSearchLimit);
    const QStringList fields = drugSearchFields();
    // Whichever row comes first passes the checks below, because the inserted rows share class and
    // price and their names begin alike.
    const QStringList &first = rows->first();
    // Cells are looked up by field name, so this also checks that drugSearchFields lists the
    // fields in the order of the cells.
    EXPECT_EQ(first.at(int(fields.indexOf(u("bunbohum_i")))), u("7"));
    EXPECT_EQ(first.at(int(fields.indexOf(u("priceje_s")))), u("12.5"));
    EXPECT_TRUE(first.at(int(fields.indexOf(u("nmk_t")))).startsWith(u("품목")));
}

ORV_DB_TEST_SUITE(DrugSearchLimits);

} // namespace
