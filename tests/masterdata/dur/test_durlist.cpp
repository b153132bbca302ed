#include "masterdata/masterdatatest.h"

#include "masterdata/dur/durdrugs.h"
#include "masterdata/dur/durlist.h"

using namespace orv::app;
using namespace orv::masterdata;

namespace {

const QString kUnlistedName = QStringLiteral("미등재의약품");

// The pairs in table order; the walk of the partner search stops at row 3.
const QList<DurPairRow> kDurPairs{
    {1, "1013", "2020", {}, {}},
    {2, "5555", "3030", {}, {}},
    {3, kUnlistedName, "9999", {}, {}},
    {4, "1013", "4040", {}, {}},
};

struct QueryCase {
    const char *name;
    std::optional<Sql> (*query)();
    const char *expected; // "code/date" in the list's order; nullptr: nothing is queried
};

const QueryCase kQueries[] = {
    {"ingredient_prefix", [] { return DurIngredientQuery(QStringLiteral(" 1013 "), false, false); },
     "A100/20050101 A100/20990101 A200/20050101"},
    {"ingredient_checked_drugs_only", [] { return DurIngredientQuery(QStringLiteral("1013"), true, false); },
     "A100/20050101 A100/20990101"},
    {"ingredient_newest_versions", [] { return DurIngredientQuery(QStringLiteral("1013"), false, true); },
     "A100/20990101 A200/20050101"},
    {"ingredient_letter_case_ignored", [] { return DurIngredientQuery(QStringLiteral("2020xx"), false, false); },
     "B300/20050101"},
    {"ingredient_blank_queries_nothing", [] { return DurIngredientQuery(QStringLiteral("  "), false, false); },
     nullptr},
    {"age_and_unit", [] { return DurAgeQuery(QStringLiteral("3"), 3, false); },
     "A100/20050101 A100/20990101 C400/20050101"},
    {"age_other_unit", [] { return DurAgeQuery(QStringLiteral(" 12 "), 2, false); }, "B300/20050101"},
    {"age_newest_versions", [] { return DurAgeQuery(QStringLiteral("3"), 3, true); }, "A100/20990101 C400/20050101"},
    {"age_not_a_number_lists_nothing", [] { return DurAgeQuery(QStringLiteral("3살"), 3, false); }, nullptr},
    {"age_blank_queries_nothing", [] { return DurAgeQuery(QString(), 3, false); }, nullptr},
    {"partner_of_the_first_ingredient", [] { return DurPartnerQuery(QStringLiteral("101301ATB"), kDurPairs, false); },
     "B300/20050101"},
    {"partner_newest_version", [] { return DurPartnerQuery(QStringLiteral("5555"), kDurPairs, true); },
     "C400/20050101"},
    {"partner_named_second_is_not_found", [] { return DurPartnerQuery(QStringLiteral("2020"), kDurPairs, false); },
     nullptr},
    {"partner_blank_ingredient_queries_nothing", [] { return DurPartnerQuery(QStringLiteral("   "), kDurPairs, false); },
     nullptr},
    {"partner_after_an_unlisted_row_is_not_seen",
     [] { return DurPartnerQuery(QStringLiteral("1013"), {kDurPairs.at(2), kDurPairs.at(3)}, false); }, nullptr},
};

class DurQueries : public MasterdataCaseTest<QueryCase>
{
protected:
    void SetUp() override
    {
        MasterdataCaseTest<QueryCase>::SetUp();
        if (IsSkipped())
            return;
        this->addDrugs(kDurDrugs);
    }
};

TEST_P(DurQueries, ListTheDrugs)
{
    const std::optional<Sql> q = row().query();
    ASSERT_EQ(q.has_value(), row().expected != nullptr);
    if (!q)
        return;
    EXPECT_EQ(rows(*q, {"code_t", "ymd_t"}, QLatin1Char('/')).join(QLatin1Char(' ')), QString::fromUtf8(row().expected));
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(QStringLiteral(" | ")).toStdString();
}

ORV_DB_CASE_TEST_SUITE(DurQueries, kQueries);

struct FirstsCase {
    const char *name;
    QList<DurPairRow> rows;
    QStringList firsts;
};

const FirstsCase kFirsts[] = {
    {"runs_of_equal_neighbours_once", {{1, "1013", "a", {}, {}}, {2, "1013 ", "b", {}, {}}, {3, "2020", "c", {}, {}}},
     {"1013", "2020"}},
    {"table_order_kept_and_repeats_apart_listed_again",
     {{1, "2020", "a", {}, {}}, {2, "1013", "b", {}, {}}, {3, "2020", "c", {}, {}}},
     {"2020", "1013", "2020"}},
    {"unlisted_rows_listed_too", {{1, kUnlistedName, "a", {}, {}}}, {kUnlistedName}},
    {"no_rows", {}, {}},
};

class DurFirsts : public ::testing::TestWithParam<FirstsCase>
{
};

TEST_P(DurFirsts, IngredientBoxItems) { EXPECT_EQ(DurFirstIngredients(GetParam().rows), GetParam().firsts); }

INSTANTIATE_TEST_SUITE_P(Dur, DurFirsts, ::testing::ValuesIn(kFirsts), orvtest::caseName);

} // namespace
