/*
 * Checks which master tables are reported as empty and what notice is built from that list. The
 * first suite creates tables in a test database and fills them step by step, while the second
 * passes ready-made lists to MasterTables::notice and needs no database.
 */
#include "support/dbtest.h"

#include "app/db/dbfailures.h"
#include "app/records/mastertables.h"

using namespace orv::app;
using orvtest::u;

namespace {

// The master tables as their subsystems make them, each with one column:
// the check only asks whether a row is there.
const char *const kMasterTables[] = {
    "CREATE TABLE medi (code_t varchar(10) NOT NULL DEFAULT ' ')",
    "CREATE TABLE automedi (ymd_t varchar(8) NOT NULL DEFAULT ' ')",
    "CREATE TABLE dis (code_t varchar(10) NOT NULL DEFAULT ' ')",
    "CREATE TABLE johap (code_t varchar(15) NOT NULL DEFAULT ' ')",
    "CREATE TABLE post (code_t varchar(10) NOT NULL DEFAULT ' ')",
};

// Builds the whole expected notice around the joined labels, so the cases below differ only in the
// tables they name.
QString all(const QString &names)
{
    return u("기초자료가 비어 있습니다: ") + names + u(". 불러오는 방법은 README의 \"Master data from outside\"에 있습니다.");
}

} // namespace

using EmptyMasterTables = DbTest;

TEST_P(EmptyMasterTables, AreNamedUntilTheyHoldARow)
{
    for (const char *ddl : kMasterTables)
        exec(Sql(ddl));
    // Before the first insert the two lists are equal, which also fixes the order: empty() keeps
    // the sequence of names() as tables drop out.
    EXPECT_EQ(MasterTables::empty(), MasterTables::names());
    EXPECT_EQ(MasterTables::names(), (QStringList{"medi", "automedi", "dis", "johap", "post"}));

    exec(Sql("INSERT INTO medi (code_t) VALUES ('A1')"));
    exec(Sql("INSERT INTO johap (code_t) VALUES ('J1')"));
    EXPECT_EQ(MasterTables::empty(), (QStringList{"automedi", "dis", "post"}));
    exec(Sql("INSERT INTO automedi (ymd_t) VALUES ('20240101')"));
    EXPECT_EQ(MasterTables::empty(), (QStringList{"dis", "post"}));
    EXPECT_FALSE(DbFailures::pending());
}

TEST_P(EmptyMasterTables, ThatTheDatabaseLacksAreNotNamed)
{
    // Creates automedi alone, the second entry of kMasterTables. The four absent tables must
    // neither appear in the list nor leave a pending database failure.
    exec(Sql(kMasterTables[1]));
    EXPECT_EQ(MasterTables::empty(), QStringList{"automedi"});
    EXPECT_FALSE(DbFailures::pending()) << "a missing table is no failure";
}

ORV_DB_TEST_SUITE(EmptyMasterTables);

struct NoticeCase {
    const char *name;
    QStringList empty;
    QString notice;
};

// Only medi or automedi brings up a notice: dis, johap and post together give an empty text. Once
// one of those two is missing, the other empty tables are named as well, as post is in the last
// case.
const NoticeCase kNotices[] = {
    {"none_empty", {}, {}},
    {"only_diseases_insurers_and_postal_codes", {"dis", "johap", "post"}, {}},
    {"every_one", {"medi", "automedi", "dis", "johap", "post"},
     all(u("약품·수가(medi), 자동수가(automedi), 병명(dis), 조합(johap), 우편번호(post)"))},
    {"drugs_alone", {"medi"}, all(u("약품·수가(medi)"))},
    {"automatic_fees_and_postal_codes", {"automedi", "post"}, all(u("자동수가(automedi), 우편번호(post)"))},
};

class MasterNotice : public ::testing::TestWithParam<NoticeCase>
{
};

TEST_P(MasterNotice, SpeaksWhenDrugsOrAutomaticFeesAreMissing)
{
    EXPECT_EQ(MasterTables::notice(GetParam().empty), GetParam().notice);
}

// caseName builds the test names from the name field, so names must stay unique and consist of
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, MasterNotice, ::testing::ValuesIn(kNotices), orvtest::caseName);
