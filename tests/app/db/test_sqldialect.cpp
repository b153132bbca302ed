/*
 * Checks the case-blind markers CI_EQ, CI_LIKE and CI_KEY in two steps. DialectExpand compares the
 * SQL text written for SQLite and for PostgreSQL without a database; DialectMatch runs the markers
 * on a real table and compares the rows found. The first pins the wording, the second shows that
 * two different wordings select alike.
 */
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/db/sqldialect.h"

using namespace orv::app;

namespace {

struct ExpandCase {
    const char *name;
    const char *sql;
    const char *sqlite;
    const char *postgres;
};

// CI_EQ(code_t, ?) becomes a NOCASE comparison on SQLite and UPPER on both sides on PostgreSQL.
// ESCAPE '' turns off PostgreSQL's default backslash escape, which SQLite's LIKE does not have.
// text_pattern_ops lets the index serve prefix patterns whatever the database's collation. A
// lower-case name, a marker inside a longer name and a wrong number of arguments are left as
// written.
const ExpandCase kExpand[] = {
    {"equality", "SELECT * FROM t WHERE CI_EQ(code_t, ?) AND a = ?",
     "SELECT * FROM t WHERE (code_t = ? COLLATE NOCASE) AND a = ?",
     "SELECT * FROM t WHERE (UPPER(code_t) = UPPER(?)) AND a = ?"},
    {"qualified_columns", "WHERE CI_EQ(m2.code_t,m1.code_t)", "WHERE (m2.code_t = m1.code_t COLLATE NOCASE)",
     "WHERE (UPPER(m2.code_t) = UPPER(m1.code_t))"},
    {"pattern", "WHERE CI_LIKE(nmk_t, ?)", "WHERE (nmk_t LIKE ?)", "WHERE (UPPER(nmk_t) LIKE UPPER(?) ESCAPE '')"},
    {"index_key", "CREATE INDEX i ON t (CI_KEY(code_t), ymd_t)", "CREATE INDEX i ON t (code_t COLLATE NOCASE, ymd_t)",
     "CREATE INDEX i ON t (UPPER(code_t) text_pattern_ops, ymd_t)"},
    {"no_marker_unchanged", "SELECT ci_eq FROM t", "SELECT ci_eq FROM t", "SELECT ci_eq FROM t"},
    {"marker_inside_a_name_unchanged", "SELECT XCI_EQ(a, b)", "SELECT XCI_EQ(a, b)", "SELECT XCI_EQ(a, b)"},
    {"wrong_argument_count_unchanged", "CI_EQ(a)", "CI_EQ(a)", "CI_EQ(a)"},
};

class DialectExpand : public ::testing::TestWithParam<ExpandCase>
{
};

TEST_P(DialectExpand, WritesTheMarkersForEachBackend)
{
    const ExpandCase &c = GetParam();
    EXPECT_EQ(SqlDialect::expandCaseBlind(SqlDialect::Backend::Sqlite, QString::fromUtf8(c.sql)),
              QString::fromUtf8(c.sqlite));
    EXPECT_EQ(SqlDialect::expandCaseBlind(SqlDialect::Backend::Postgres, QString::fromUtf8(c.sql)),
              QString::fromUtf8(c.postgres));
}

INSTANTIATE_TEST_SUITE_P(Cases, DialectExpand, ::testing::ValuesIn(kExpand), orvtest::caseName);

struct MatchCase {
    const char *name;
    const char *sql;
    const char *value;
    QStringList codes;
};

// The value C\% finds C\1 only while the backslash is plain text: as an escape it would make the
// percent sign literal and nothing would match. A10 finds nothing because equality takes the whole
// text, while _100 finds both spellings of A100 but not B200.
const MatchCase kMatch[] = {
    {"equality_in_either_case", "CI_EQ(code_t, ?)", "a100", {"A100", "a100"}},
    {"equality_is_whole_text", "CI_EQ(code_t, ?)", "A10", {}},
    {"prefix_in_either_case", "CI_LIKE(code_t, ?)", "b2%", {"B200"}},
    {"underscore_is_one_character", "CI_LIKE(code_t, ?)", "_100", {"A100", "a100"}},
    {"backslash_is_an_ordinary_character", "CI_LIKE(code_t, ?)", "C\\%", {"C\\1"}},
    {"korean_prefix", "CI_LIKE(nmk_t, ?)", "가나%", {"B200"}},
};

class DialectMatch : public DbCaseTest<MatchCase>
{
};

TEST_P(DialectMatch, CaseBlindMarkersSelectTheSameRowsOnBothBackends)
{
    exec(Sql("CREATE TABLE t (code_t varchar(10) NOT NULL DEFAULT ' ', nmk_t varchar(100) NOT NULL DEFAULT ' ')"));
    // Neither database has a function CI_KEY, so the two index statements succeed only after the
    // marker has been expanded.
    exec(Sql("CREATE INDEX t_code ON t (CI_KEY(code_t))"));
    exec(Sql("CREATE INDEX t_nmk ON t (CI_KEY(nmk_t))"));
    // Codes and names pair up by position, so the Korean prefix case finds B200 through the third
    // name.
    const QStringList codes{"A100", "a100", "B200", "C\\1"};
    const QStringList names{"아스피린", "타이레놀", "가나정", "기타"};
    for (int i = 0; i < codes.size(); ++i)
        exec(Sql("INSERT INTO t (code_t, nmk_t) VALUES (?, ?)", {codes.at(i), names.at(i)}));
    const MatchCase &c = row();
    QStringList found;
    // Only the condition is put into the text; the value stays a bound parameter, so its % and
    // backslash reach the database unchanged.
    const Sql q(QStringLiteral("SELECT code_t FROM t WHERE %1 ORDER BY code_t").arg(QLatin1String(c.sql)),
                {QString::fromUtf8(c.value)});
    // Compared with Error and not with Rows, since a case may rightly find nothing.
    ASSERT_NE(AdoEngine().Open_Rs_I(q), orv::app::QueryResult::Error) << msgs->texts().join(QStringLiteral(" | ")).toStdString();
    for (; !AdoEngine().Rs.Eof(); AdoEngine().Rs.MoveNext())
        found << AdoEngine().Rs.Text(QStringLiteral("code_t"));
    AdoEngine().Close_Rs();
    // Sorted again here, as the databases may order A100 and a100 differently under their
    // collations.
    found.sort();
    QStringList expected = c.codes;
    expected.sort();
    EXPECT_EQ(found, expected);
}

ORV_DB_CASE_TEST_SUITE(DialectMatch, kMatch);

} // namespace
