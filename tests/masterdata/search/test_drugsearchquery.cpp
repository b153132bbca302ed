#include "masterdata/masterdatatest.h"

#include "masterdata/search/drugsearchquery.h"

using namespace orv::app;

using orv::masterdata::BuildDrugSearchQuery;
using orv::masterdata::DrugSearchBoxes;
using orv::masterdata::DrugSearchFrom;
using orv::masterdata::DrugSearchOptions;

namespace {

struct DrugSearchCase {
    const char *name;
    DrugSearchFrom from;
    int index;
    DrugSearchBoxes boxes;
    DrugSearchOptions options;
    // "code/date" of every version listed, sorted; nullptr: no search at all.
    const char *expected;
};

DrugSearchBoxes text(int box, const char *t, bool similar = true)
{
    DrugSearchBoxes b;
    b.text.at(box) = QString::fromUtf8(t);
    b.similar = similar;
    return b;
}

DrugSearchBoxes classAt(int list, int position)
{
    DrugSearchBoxes b;
    b.classPosition.at(list) = position;
    return b;
}

template <typename F> DrugSearchBoxes with(DrugSearchBoxes b, F change)
{
    change(b);
    return b;
}

constexpr auto A100 = "A100/20050101 A100/20990101";

const DrugSearchCase kDrugSearches[] = {
    {"code_prefix_when_similar", DrugSearchFrom::TextBox, 0, text(0, "a1"), {},
     "A100/20050101 A100/20990101 A110/20050101"},
    {"code_equal_when_not_similar", DrugSearchFrom::TextBox, 0, text(0, " a100 ", false), {}, A100},
    {"code_prefix_is_no_match_when_not_similar", DrugSearchFrom::TextBox, 0, text(0, "A1", false), {}, ""},
    {"underscore_first_character_any_of_the_text", DrugSearchFrom::TextBox, 0, text(0, "_x"), {},
     "XB9/20050101 _X1/20050101"},
    {"underscore_is_plain_when_not_similar", DrugSearchFrom::TextBox, 0, text(0, "_X1", false), {}, "_X1/20050101"},
    {"insurance_prefix", DrugSearchFrom::TextBox, 1, text(1, "y1"), {}, "A100/20050101 A100/20990101 A110/20050101"},
    {"insurance_equal", DrugSearchFrom::TextBox, 1, text(1, "y200", false), {}, "B200/20050101"},
    {"korean_name_contains", DrugSearchFrom::TextBox, 2, text(2, "피린"), {},
     "A100/20050101 A100/20990101 A110/20050101"},
    {"korean_name_typed_wildcard", DrugSearchFrom::TextBox, 2, text(2, "아스%", false), {},
     "A100/20050101 A100/20990101 A110/20050101"},
    {"korean_name_without_wildcard_is_the_whole_name", DrugSearchFrom::TextBox, 2, text(2, "아스피린", false), {},
     ""},
    {"english_name_contains_in_any_case", DrugSearchFrom::TextBox, 3, text(3, "ASPIRIN"), {},
     "A100/20050101 A100/20990101 A110/20050101"},
    {"blank_text_box_searches_nothing", DrugSearchFrom::TextBox, 2, text(2, "  "), {}, nullptr},
    {"class_list", DrugSearchFrom::List, 0, classAt(0, 1), {}, "A110/20050101"},
    {"class_list_at_its_first_item_searches_nothing", DrugSearchFrom::List, 0, classAt(0, 0), {}, nullptr},
    {"class_list_without_choice_searches_nothing", DrugSearchFrom::List, 3, classAt(3, -1), {}, nullptr},
    {"maker", DrugSearchFrom::List, 6, with(DrugSearchBoxes{}, [](auto &b) { b.maker = QString::fromUtf8(" 한국제약"); }),
     {}, "A100/20050101 A100/20990101 B200/20050101"},
    {"blank_maker_searches_nothing", DrugSearchFrom::List, 6, DrugSearchBoxes{}, {}, nullptr},
    {"combined_after_a_text_adds_the_class", DrugSearchFrom::TextBox, 2, with(text(2, "아스"), [](auto &b) {
         b.combined = true;
         b.classPosition[0] = 3;
     }),
     {}, A100},
    {"combined_without_similar_blank_code_box_matches_none", DrugSearchFrom::TextBox, 2,
     with(text(2, "아스%", false), [](auto &b) { b.combined = true; }), {}, ""},
    {"combined_after_a_list_adds_the_text_boxes", DrugSearchFrom::List, 0, with(text(0, "b"), [](auto &b) {
         b.combined = true;
         b.classPosition[0] = 3;
     }),
     {}, "B200/20050101"},
    {"combined_after_a_list_adds_the_other_lists", DrugSearchFrom::List, 0, with(classAt(0, 3), [](auto &b) {
         b.similar = true;
         b.combined = true;
         b.maker = QString::fromUtf8("한국제약");
         b.classPosition[1] = 2;
     }),
     {}, "B200/20050101"},
    {"not_combined_ignores_the_other_boxes", DrugSearchFrom::List, 0, with(classAt(0, 3), [](auto &b) {
         b.text[0] = QStringLiteral("B");
         b.classPosition[1] = 2;
     }),
     {}, "A100/20050101 A100/20990101 B200/20050101"},
    {"own_items_only", DrugSearchFrom::TextBox, 0, with(text(0, "a"), [](auto &b) { b.ownOnly = true; }), {},
     "A110/20050101"},
    {"newest_version_even_in_the_future", DrugSearchFrom::TextBox, 0,
     with(text(0, "a100", false), [](auto &b) { b.newestOnly = true; }), {}, "A100/20990101"},
    {"newest_version_of_each_item", DrugSearchFrom::TextBox, 0, with(text(0, "A"), [](auto &b) { b.newestOnly = true; }),
     {}, "A100/20990101 A110/20050101"},
    {"a_quote_is_searched_like_any_character", DrugSearchFrom::TextBox, 2, text(2, "'"), {}, "Q'1/20050101"},
    {"code_with_a_quote", DrugSearchFrom::TextBox, 0, text(0, "q'1", false), {}, "Q'1/20050101"},
    {"ingredient_box", DrugSearchFrom::Ingredient, 0, DrugSearchBoxes{}, {0, QStringLiteral("1013")}, A100},
    {"ingredient_added_to_a_combined_search", DrugSearchFrom::TextBox, 0,
     with(text(0, "A"), [](auto &b) { b.combined = true; }), {0, QStringLiteral("1013")}, A100},
    {"ingredient_ignored_without_combined", DrugSearchFrom::TextBox, 0, text(0, "A"), {0, QStringLiteral("1013")},
     "A100/20050101 A100/20990101 A110/20050101"},
    {"blank_ingredient_lists_every_item", DrugSearchFrom::Ingredient, 0, DrugSearchBoxes{}, {0, QStringLiteral(" ")},
     "A100/20050101 A100/20990101 A110/20050101 B200/20050101 Q'1/20050101 XB9/20050101 _X1/20050101"},
    {"class_lists_with_an_item_on_top", DrugSearchFrom::List, 0, classAt(0, 2), {1, QString()}, "A110/20050101"},
};

template <typename Base>
class DrugSearchFixture : public MasterdataFixture<Base>
{
protected:
    using MasterdataFixture<Base>::addMedi;
    using MasterdataFixture<Base>::u;

    void addFixture()
    {
        const QStringList more{"bunbohum_i", "bunhakjang_i", "nmoffice_t", "mymedi_i", "bunsungbun_t"};
        addMedi("A100", "20050101", "Y100", u("아스피린정"), "Aspirin", more, {3, 1, u("한국제약"), 0, "101301"});
        addMedi("A100", "20990101", "Y100", u("아스피린정"), "Aspirin", more, {3, 1, u("한국제약"), 0, "101301"});
        addMedi("A110", "20050101", "Y110", u("아스피린주"), "Aspirin inj", more, {1, 1, u("대한"), 1, "301302"});
        addMedi("B200", "20050101", "Y200", u("타이레놀"), "Tylenol", more, {3, 2, u("한국제약"), 0, "2020"});
        addMedi("_X1", "20050101", "Z1", u("특수"));
        addMedi("XB9", "20050101", "Z2", u("엑스"));
        addMedi("Q'1", "20050101", "Z3", u("퀴'즈"), "O'Neil");
    }

    QString listed(const Sql &q)
    {
        QStringList out = this->rows(q, {"code_t", "ymd_t"}, QLatin1Char('/'));
        out.sort();
        return out.join(QLatin1Char(' '));
    }
};

using DrugSearch = DrugSearchFixture<DbTest>;

class DrugSearches : public DrugSearchFixture<DbCaseTest<DrugSearchCase>>
{
};

TEST_P(DrugSearches, ConditionsOfTheBoxes)
{
    addFixture();
    const DrugSearchCase &c = row();
    const std::optional<Sql> q = BuildDrugSearchQuery(c.from, c.index, c.boxes, c.options);
    ASSERT_EQ(q.has_value(), c.expected != nullptr);
    if (q) {
        EXPECT_EQ(listed(*q), QString::fromUtf8(c.expected));
    }
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(QStringLiteral(" | ")).toStdString();
}

ORV_DB_CASE_TEST_SUITE(DrugSearches, kDrugSearches);

TEST_P(DrugSearch, AtMostFiveHundredVersions)
{
    exec(Sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
             " INSERT INTO medi (code_t, ymd_t) SELECT ? || CAST(i AS varchar(10)), ? FROM n",
             {620, "M", "20050101"}));
    const std::optional<Sql> q = BuildDrugSearchQuery(DrugSearchFrom::TextBox, 0, text(0, "m"));
    ASSERT_TRUE(q);
    EXPECT_EQ(listed(*q).split(QLatin1Char(' ')).size(), orv::masterdata::kDrugSearchLimit);
}

ORV_DB_TEST_SUITE(DrugSearch);

} // namespace
