/*
 * Runs the patient search against a seeded person table and checks the rows that reach the grid,
 * then checks the built statement without a database. A search box number picks the column, the
 * match rule and the sort order; the typed text becomes a LIKE pattern in which its own wildcards
 * count as plain characters. The table-driven test compares chart numbers in grid order, so a
 * wrong sort fails as well as a wrong match.
 */
#include "reception/frontdesk/frontdeskfixture.h"

#include "app/grid/spreadmodel.h"
#include "reception/frontdesk/patientsearch.h"

using namespace orv::app;
using namespace orv::reception;
using orvtest::u;

namespace {

// The names come in near pairs that an unescaped pattern would confuse: 50% would also find 50원,
// and a_b would also find aXb and aZb. 강남 stands at the start of one address and inside another.
const char *const kSearchPatients[] = {
    "INSERT INTO person (chartno_t, nm_t, jumin_t, telhome_t, piname_t, addr2_t) VALUES "
    "('100', '홍길동', '8001011234567', '02-555-1234', '홍아버지', '서울시 강남구 역삼동')",
    "INSERT INTO person (chartno_t, nm_t, jumin_t, telhome_t, piname_t, addr2_t) VALUES "
    "('101', 'O''Brien', '8002021234567', '031-222-0000', 'Brien', '부산시 해운대구')",
    "INSERT INTO person (chartno_t, nm_t, jumin_t, piname_t, addr2_t) VALUES "
    "('102', '50%할인', '9001011234567', '가보호자', '강남대로 1')",
    "INSERT INTO person (chartno_t, nm_t, piname_t) VALUES ('103', '50원', '나보호자')",
    "INSERT INTO person (chartno_t, nm_t, piname_t) VALUES ('104', 'a_b', '다보호자')",
    "INSERT INTO person (chartno_t, nm_t) VALUES ('105', 'aXb')",
    "INSERT INTO person (chartno_t, nm_t) VALUES ('106', 'a\\b')",
    "INSERT INTO person (chartno_t, nm_t) VALUES ('107', 'aZb')",
    "INSERT INTO person (chartno_t, nm_t, jumin_t, telhome_t) VALUES ('2001', '홍길순', '8001019999999', '02-555-9')",
    "INSERT INTO person (chartno_t, nm_t) VALUES ('A10', 'abc')",
};

struct PatientSearchCase {
    const char *name;
    int box;
    const char *text;
    const char *charts; // column 1 of the rows, in order
};

// The expected order shows each box's sort: 강남 gives 102 before 100 because 강남대로 sorts ahead of
// 서울시. 길동 finds nothing by name, since that box matches from the start only.
const PatientSearchCase kPatientSearches[] = {
    {"chart_number_prefix", kByChartNo, "10", "100|101|102|103|104|105|106|107"},
    {"chart_number_case_blind", kByChartNo, "a1", "A10"},
    {"name_prefix_by_name", kByName, "홍길", "100|2001"},
    {"name_not_inside", kByName, "길동", ""},
    {"name_with_a_quote", kByName, "o'b", "101"},
    {"percent_matches_itself", kByName, "50%", "102"},
    {"underscore_matches_itself", kByName, "a_b", "104"},
    {"backslash_matches_itself", kByName, "a\\b", "106"},
    {"name_trimmed", kByName, "  abc ", "A10"},
    {"resident_number_prefix", kByJuMin, "800101", "100|2001"},
    {"telephone_prefix", kByTelHome, "02-555", "100|2001"},
    {"insured_name_descending", kByPiName, "", ""},
    {"insured_name_prefix", kByPiName, "b", "101"},
    {"address_anywhere", kByAddress, "강남", "102|100"},
};

class PatientSearch : public FrontDeskCaseTest<PatientSearchCase>
{
protected:
    // The span only borrows the statements, so they live in an array at namespace scope that
    // outlasts the fixture.
    std::span<const char *const> seed() const override { return kSearchPatients; }
};

TEST_P(PatientSearch, BoxRule)
{
    const PatientSearchCase &c = row();
    SpreadModel grid;
    setupPersonList(grid);
    // Three rows placed beforehand make the two outcomes distinguishable: a blank text returns -1
    // and leaves them, while a search without a hit has to bring the count down to 0.
    grid.setMaxRows(3);
    const int n = searchPatients(AdoEngine().Db, c.box, u(c.text), grid);
    if (QString::fromUtf8(c.text).trimmed().isEmpty()) {
        EXPECT_EQ(n, -1);
        EXPECT_EQ(grid.MaxRows(), 3) << "a blank text does nothing";
        return;
    }
    QStringList charts;
    for (int r = 1; r <= grid.MaxRows(); ++r)
        charts << grid.text(r, 1).trimmed();
    EXPECT_EQ(charts.join(QLatin1Char('|')), u(c.charts));
    EXPECT_EQ(n, grid.MaxRows());
}

ORV_DB_CASE_TEST_SUITE(PatientSearch, kPatientSearches);

using PatientSearchRows = PatientSearch;
// One row so that the test below runs once with the same seeded table. Its values are not read;
// the alias gives that test a suite name, and so a case table, of its own.
const PatientSearchCase kSearchFixture[] = {{"fixture", 0, "", ""}};

TEST_P(PatientSearchRows, TenColumnsAndDescendingInsuredNames)
{
    SpreadModel grid;
    setupPersonList(grid);
    // Fills the columns the seed leaves out, so that all ten cells hold a distinct place in the
    // joined text and a swapped column shows.
    exec(Sql("UPDATE person SET ymdlast_t = '20050601', johapno_t = '12345', johapbun_i = 1, jungno_t = 'J1' "
             "WHERE chartno_t = '100'"));
    ASSERT_EQ(searchPatients(AdoEngine().Db, kByChartNo, u("100"), grid), 1);
    QStringList cells;
    for (int c = 1; c <= kPersonListCols; ++c)
        cells << grid.text(1, c).trimmed();
    EXPECT_EQ(cells.join(QLatin1Char('|')),
              u("100|홍길동|8001011234567|02-555-1234|홍아버지|서울시 강남구 역삼동|12345|1|J1|20050601"));
    searchPatients(AdoEngine().Db, kByPiName, u("%"), grid);
    EXPECT_EQ(grid.MaxRows(), 0) << "'%' typed alone matches only itself";
    int chart = 300;
    // Inserted as A, C, B, so neither insertion order nor its reverse can pass for the descending
    // C, B, A. The seeded 가보호자 and its like contain 보호 but do not start with it, and must stay
    // out.
    for (const char *n : {"보호A", "보호C", "보호B"})
        exec(Sql("INSERT INTO person (chartno_t, piname_t) VALUES (?, ?)", {QString::number(chart++), u(n)}));
    searchPatients(AdoEngine().Db, kByPiName, u("보호"), grid);
    QStringList names;
    for (int r = 1; r <= grid.MaxRows(); ++r)
        names << grid.text(r, 5).trimmed();
    EXPECT_EQ(names.join(QLatin1Char('|')), u("보호C|보호B|보호A"));
}

ORV_DB_CASE_TEST_SUITE(PatientSearchRows, kSearchFixture);

TEST(PatientSearchSql, PatternIsBoundAndEscaped)
{
    const auto q = patientSearchSql(kByAddress, u("50%_\\"));
    ASSERT_TRUE(q.has_value());
    EXPECT_FALSE(q->text.contains(u("50")));
    EXPECT_EQ(q->args, (QVariantList{u("%50\\%\\_\\\\%")}));
    EXPECT_FALSE(patientSearchSql(kByName, u("  ")).has_value());
    EXPECT_FALSE(patientSearchSql(6, u("x")).has_value());
}

} // namespace
