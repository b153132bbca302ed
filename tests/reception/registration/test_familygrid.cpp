/*
 * Checks what the family grid does around the save commands: finding a household, cutting the rows
 * when registration ends, enabling menu items and helping while numbers are typed. The household
 * search and the typing aids run against a database, whereas the row cut and the menu rules are
 * plain functions tested from tables of cases. Grid rows and card rows are built by member() and
 * cardOf(), which fill just the fields a rule looks at. Questions are answered in advance through
 * the scripted messages.
 */
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/db/schema.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"
#include "reception/registration/familygrid.h"

using namespace orv::app;
using namespace orv::reception;

namespace {

using orvtest::u;

FamilyRow member(const char *family, const QString &chartNo, const char *name = "", const char *juMin = "")
{
    FamilyRow r;
    r.family = u(family);
    r.chartNo = chartNo;
    r.name = u(name);
    r.juMin = u(juMin);
    return r;
}

JoHapCardRow cardOf(const char *code, const char *jungNo = "")
{
    JoHapCardRow r;
    r.ymd = u("20050101");
    r.code = u(code);
    r.jungNo = u(jungNo);
    return r;
}

// One search. familySw picks the criterion: 0 the insured person's resident number, 1 the home
// telephone, 2 the card, and -1 none, which finds nothing even when a number is filled in.
struct SearchCase {
    const char *name;
    short familySw;
    const char *piJuMin;  // of the panel's newest card
    const char *code;
    const char *jungNo;
    const char *telHome;
    const char *found;    // chart numbers in order, ' ' between
};

// Household: 100 self, 101 spouse, 102 child, 103 parent share the insured
// resident number and the card; 200 shares only the telephone; 300 has a
// card number without an insurer code.
const SearchCase kSearches[] = {
    {"by_insured_number_in_relationship_order", 0, "8001011234560", "", "", "", "103 102 101 100"},
    {"by_insured_number_blank_finds_nothing", 0, "", "", "", "", ""},
    {"by_telephone", 1, "", "", "", "02-123-4567", "200 100"},
    {"by_telephone_blank", 1, "", "", "", " ", ""},
    {"by_card", 2, "", "1234567", "J-1", "", "103 102 101 100"},
    {"by_card_number_without_code", 2, "", "", "J-3", "", "300"},
    {"by_card_both_blank", 2, "", "", "", "", ""},
    {"no_criterion", -1, "8001011234560", "", "", "", ""},
    {"quote_in_value_is_a_value", 1, "", "", "", "02' OR '1'='1", ""},
};

class FamilySearch : public DbCaseTest<SearchCase>
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override { return {orv::reception::tables()}; }
    void SetUp() override
    {
        DbCaseTest::SetUp();
        // The base SetUp may have skipped the test, and a return there does not stop this
        // function, so the inserts need their own check.
        if (IsSkipped())
            return;
        // Columns are chart number, relationship, insured resident number, insurer code, card
        // number and telephone. 102 and 103 have blank telephones, so a search by a blank
        // telephone would return them if blank were treated as a value to match.
        const char *rows[][6] = {
            {"100", "0", "8001011234560", "1234567", "J-1", "02-123-4567"},
            {"101", "1", "8001011234560", "1234567", "J-1", "02-999"},
            {"102", "2", "8001011234560", "1234567", "J-1", " "},
            {"103", "3", "8001011234560", "1234567", "J-1", " "},
            {"200", "4", "7001011234567", "7777777", "J-2", "02-123-4567"},
            {"300", "0", "6001011234567", " ", "J-3", " "},
        };
        for (const auto &r : rows)
            exec(Sql("INSERT INTO person (chartno_t, nm_t, family_i, pijumin_t, johapno_t, jungno_t, telhome_t) "
                     "VALUES (?, 'N', ?, ?, ?, ?, ?)",
                     {u(r[0]), u(r[1]).toInt(), u(r[2]), u(r[3]), u(r[4]), u(r[5])}));
    }
};

TEST_P(FamilySearch, ByTheSelectedCriterion)
{
    const SearchCase &c = row();
    RegistrationPanel p;
    p.mask[0] = u("100");
    p.text[0] = u("홍길동");
    p.text[1] = u(c.telHome);
    p.familySw = c.familySw;
    p.cards = {{u("20050101"), u(c.code), u(""), u(c.jungNo), u(""), u(c.piJuMin), u("0"), u("1")}};

    QStringList found;
    for (const FamilyRow &r : familySearch(p)) {
        // Rows from the search stand for stored patients, so both number columns must agree, as
        // the save expects.
        EXPECT_EQ(r.chartNo, r.storedChartNo);
        found << r.chartNo;
    }
    // The order is by falling relationship code: 3, 2, 1, 0 gives 103 102 101 100, and codes 4 and
    // 0 give 200 100.
    EXPECT_EQ(found.join(QLatin1Char(' ')), u(c.found));
}

ORV_DB_CASE_TEST_SUITE(FamilySearch, kSearches);

struct ModeCase {
    const char *name;
    const char *chartNos; // column 2 of rows 1.., '.' for an empty cell
    int kept;
};

// The count runs to the last row with a number and includes the gaps before it. In "100 . 102 . ."
// the last number is in the third row, so 3 rows are kept although two are filled; with numbers in
// rows 11 and 12 alone, all 12 stay.
const ModeCase kModes[] = {
    {"three_filled_then_empty", "100 101 102 . . . . . . . . .", 3},
    {"only_rows_eleven_and_twelve", ". . . . . . . . . . 110 111", 12},
    {"gap_inside_the_first_ten", "100 . 102 . .", 3},
    {"empty_grid", "", 0},
};

class FamilyMode : public ::testing::TestWithParam<ModeCase>
{
};

TEST_P(FamilyMode, LeavingRegistrationCutsAfterTheLastNumber)
{
    QList<FamilyRow> rows;
    // Skipping empty parts turns the empty text into a grid of no rows; otherwise split would
    // return one empty part and add a row.
    for (const QString &n : u(GetParam().chartNos).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        rows.append(member("0", n == QLatin1String(".") ? QString() : n));
    EXPECT_EQ(familyRowsAfterRegistration(rows), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Registration, FamilyMode, ::testing::ValuesIn(kModes), orvtest::caseName);

struct MenuCase {
    const char *name;
    const char *chartNo;
    const char *rowName;
    const char *stored;
    bool registration;
    const char *enabled; // items 0..6, '1' enabled
};

// Items 0 and 1 need a chart number and a name, items 2 and 6 a stored patient, and item 4
// registration mode alone. A typed member in registration mode thus gives 1100100. Items 3 and 5
// stay off in these cases.
const MenuCase kMenus[] = {
    {"stored_member_list_mode", "100", "홍", "100", false, "1110001"},
    {"stored_member_registration_mode", "100", "홍", "100", true, "1110101"},
    {"typed_member_registration_mode", "900", "홍", "", true, "1100100"},
    {"typed_member_list_mode", "900", "홍", "", false, "1100000"},
    {"member_without_name", "900", "", "", true, "0000100"},
    {"empty_row_list_mode", "", "", "", false, "0000000"},
};

class FamilyMenuItems : public ::testing::TestWithParam<MenuCase>
{
};

TEST_P(FamilyMenuItems, EnabledByRowAndMode)
{
    const MenuCase &c = GetParam();
    FamilyRow r;
    r.chartNo = u(c.chartNo);
    r.name = u(c.rowName);
    r.storedChartNo = u(c.stored);
    const FamilyMenu m = familyMenuEnabled(r, c.registration);
    QString got;
    for (bool b : m.item)
        got += b ? QLatin1Char('1') : QLatin1Char('0');
    EXPECT_EQ(got, u(c.enabled));
}

INSTANTIATE_TEST_SUITE_P(Registration, FamilyMenuItems, ::testing::ValuesIn(kMenus), orvtest::caseName);

using FamilyEnter = DbTest;

TEST_P(FamilyEnter, UnreadableHouseholdIsLeftForTheReporter)
{
    // This test creates no tables, so the SELECT on person fails. The search must return an empty
    // list and record the failure without showing a message itself.
    const QList<FamilyRow> rows = familySearch(1, QString(), u("02-123"), QString(), QString());

    EXPECT_TRUE(rows.isEmpty());
    EXPECT_TRUE(msgs->shown().isEmpty());
    const QList<DbFailure> failures = DbFailures::take();
    ASSERT_EQ(failures.size(), 1) << "the failed read, left for the windows to show";
    EXPECT_TRUE(failures.first().statement.contains(u("FROM person"))) << failures.first().statement.toStdString();
}

TEST_P(FamilyEnter, ResidentNumberColumn)
{
    ASSERT_TRUE(Schema::ensure(AdoEngine(), orv::reception::tables()));
    exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES ('500', '김철수', '8001011234560')"));

    // The resident number sits in the chart number column and juMin is empty, so it is copied
    // across. Patient 500 has the same number, yet no question may come up at this point.
    FamilyRow copy = member("0", u("8001011234560"));
    EXPECT_TRUE(familyResidentEnter(copy));
    EXPECT_EQ(copy.juMin, u("8001011234560"));
    EXPECT_TRUE(msgs->shown().isEmpty()) << "a copied number asks nothing";

    // The number belongs to stored patient 500 while the row says 900. Yes turns the row into
    // patient 500, No keeps it and returns false, and Cancel empties it and returns true.
    FamilyRow yes = member("2", u("900"), "새이름", "8001011234560");
    msgs->answer(Msg::Yes);
    EXPECT_TRUE(familyResidentEnter(yes));
    // Joined without separators: chart number 500, stored number 500, then the name.
    EXPECT_EQ(yes.chartNo + yes.storedChartNo + yes.name, u("500500김철수"));
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown()[0].title, u("동일인 발견"));
    EXPECT_EQ(msgs->shown()[0].text,
              u("해당 주민번호로 챠트번호 '500' 환자 '김철수'로 존재합니다.\r\n\r\nYes    - 해당환자로 전환\r\n\r\n"
                "No     - 무시하고 그대로 진행\r\n\r\nCancel - 클리어(지우기)"));

    FamilyRow no = member("2", u("900"), "새이름", "8001011234560");
    msgs->answer(Msg::No);
    EXPECT_FALSE(familyResidentEnter(no));
    EXPECT_EQ(no.chartNo, u("900"));

    FamilyRow cancel = member("2", u("900"), "새이름", "8001011234560");
    msgs->answer(Msg::Cancel);
    EXPECT_TRUE(familyResidentEnter(cancel));
    EXPECT_EQ(cancel, FamilyRow());
}

TEST_P(FamilyEnter, CardGridTypingAids)
{
    ASSERT_TRUE(Schema::ensure(AdoEngine(), orv::masterdata::tables()));
    exec(Sql("INSERT INTO johap (code_t, nm_t, bun_i) VALUES ('KNOWN', '서울지사', 2)"));
    RegistrationPanel p;
    p.text[0] = u("홍길동");
    p.mask[1] = u("8001011234560");

    // The code is typed in lower case but stored as KNOWN, so the lookup has to ignore case. Class
    // 2 comes from the insurer's record here, not from the length of the code.
    JoHapCardRow known = cardOf("known");
    cardGridEnter(known, 2, p);
    EXPECT_EQ(known.name + known.bun, u("서울지사2"));

    // For codes not on file the length decides: 4 or 8 characters give class 1, 7 give class 2,
    // and 5 leave the class open.
    const char *codes[][2] = {{"1234", "1"}, {"12345678", "1"}, {"1234567", "2"}, {"12345", ""}};
    for (const auto &c : codes) {
        JoHapCardRow r = cardOf(c[0]);
        cardGridEnter(r, 2, p);
        EXPECT_EQ(r.bun, u(c[1])) << c[0];
    }

    // A card number without an insurer code is put into class 1 when its column is left.
    JoHapCardRow cardOnly = cardOf("", "J-1");
    cardGridEnter(cardOnly, 4, p);
    EXPECT_EQ(cardOnly.bun, u("1"));

    // On an empty row, column 5 fills in the panel's patient as the insured: name, resident number
    // and relationship 0, read here as one joined text.
    JoHapCardRow insured = cardOf("");
    cardGridEnter(insured, 5, p);
    EXPECT_EQ(insured.piName + insured.piJuMin + insured.family, u("홍길동80010112345600"));
}

ORV_DB_TEST_SUITE(FamilyEnter);

} // namespace
