/*
 * Checks the functions behind the `medi` window: the checks before a save, the tips and list
 * entries, and the queries and deletion for versions. The first tests call plain functions and
 * need no database. Those of `MediDesk` plant rows and compare the order in which the queries
 * return them, or what a deletion leaves in the tables.
 */
#include "masterdata/masterdatatest.h"

#include "support/verdict.h"

#include "masterdata/medi/medidesk.h"

using namespace orv::app;
using namespace orv::masterdata;

namespace {

// The verdict expected when no class is chosen. Cases compare against the whole of it, so a
// changed text, title or style fails them too.
const Verdict kNoClass = Verdict::refused(QStringLiteral("약품,수가 분류가 되어 있지 안습니다."),
                                          QStringLiteral("분류 누락"), Msg::Information);

// One position above 0 is enough to save. Both 0, the entry for no class, and -1, a list without a
// choice, count as not chosen.
struct ClassCase {
    const char *name;
    std::array<int, 5> positions; // insurance, extended, application, claim, general
    bool saves;
};

const ClassCase kClasses[] = {
    {"insurance_class", {1, 0, 0, 0, 0}, true},
    {"general_class_alone", {0, 0, 0, 0, 29}, true},
    {"none", {0, 0, 0, 0, 0}, false},
    {"lists_without_a_choice", {-1, -1, -1, -1, -1}, false},
};

class MediSaveChecks : public ::testing::TestWithParam<ClassCase>
{
};

TEST_P(MediSaveChecks, NeedsAClass)
{
    EXPECT_EQ(MediSaveCheck(GetParam().positions), GetParam().saves ? Verdict::done() : kNoClass);
}

INSTANTIATE_TEST_SUITE_P(Medi, MediSaveChecks, ::testing::ValuesIn(kClasses), orvtest::caseName);

// The two refused positions are entries that have a number but no caption. No choice at all, -1,
// passes this check.
struct ClaimCase {
    const char *name;
    int position;
    bool refused;
};

// The claim-class list: "0.구분없음." "1.수가" ... "5." "6." "7.협약재료대" "8.일반재료대".
const ClaimCase kClaims[] = {
    {"no_class", 0, false}, {"fee", 1, false},      {"item_5_has_no_caption", 5, true},
    {"item_6_has_no_caption", 6, true}, {"item_8", 8, false}, {"no_choice", -1, false},
};

class MediClaimClasses : public ::testing::TestWithParam<ClaimCase>
{
};

TEST_P(MediClaimClasses, ItemsWithoutACaptionAreRefused)
{
    EXPECT_EQ(MediClaimClassCheck(GetParam().position),
              GetParam().refused ? Verdict::refused(QStringLiteral("없는 분류입니다!")) : Verdict::done());
}

INSTANTIATE_TEST_SUITE_P(Medi, MediClaimClasses, ::testing::ValuesIn(kClaims), orvtest::caseName);

// `col` is a column of the version list and `text` the cell's content. Class columns turn the
// number into its list entry, so 2 in column 7 gives the entry starting with 02; other columns
// give an empty tip.
struct MediTip {
    const char *name;
    int col;
    const char *text;
    const char *tip;
};

const MediTip kMediTips[] = {
    {"insurance_class", 6, "1", "01.일반적용"},
    {"extended_class", 7, "2", "02.수탁검사(30%,10%)"},
    {"narcotic_class", 11, "0", "0.구분없음"},
    {"blank_cell", 6, " ", ""},
    {"price_column", 12, "1", ""},
    {"name_column", 5, "1", ""},
};

class MediTips : public ::testing::TestWithParam<MediTip>
{
};

TEST_P(MediTips, ClassCellsOnly)
{
    EXPECT_EQ(MediClassTip(GetParam().col, QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().tip));
}

INSTANTIATE_TEST_SUITE_P(Medi, MediTips, ::testing::ValuesIn(kMediTips), orvtest::caseName);

TEST(MediLists, EfficacyNumberUnitsAndDepartments)
{
    // Leading digits are read up to the first other character, so 114 comes out of the full entry;
    // a text that starts without digits gives 0.
    EXPECT_EQ(BunHouNung_I(QStringLiteral("114해열.진통.소염제")), 114);
    EXPECT_EQ(BunHouNung_I(QStringLiteral("12")), 12);
    EXPECT_EQ(BunHouNung_I(QStringLiteral("해열제")), 0);
    EXPECT_EQ(MediAgeLimitUnits(), (QStringList{"0. 조건없음", "1. 주미만", "2. 월미만", "3. 년미만"}));
    const QStringList departments = SuTakKwaItems();
    // Entry 0 for no department and 36 departments. Asserted because the lines below read fixed
    // positions.
    ASSERT_EQ(departments.size(), 37);
    EXPECT_EQ(departments.at(0), QStringLiteral("00.구분없음"));
    EXPECT_EQ(departments.at(1), QStringLiteral("01.내과"));
    EXPECT_TRUE(departments.at(27).startsWith(QStringLiteral("50."))) << "dental departments at 27..36";
    EXPECT_EQ(mediVersionColumns().size(), 22);
    // Pins a caption to its position, so moving a column is noticed as well as adding one.
    EXPECT_EQ(QString::fromUtf8(mediVersionColumns().at(11).caption), QStringLiteral("재료가"));
}

using MediDesk = MasterdataDbTest;

TEST_P(MediDesk, VersionsNewestFirstAndDeleteTakesOnlyTheRow)
{
    addMedi("A100", "20050101");
    addMedi("A100", "20060101");
    addMedi("B200", "20070101");
    exec(Sql("INSERT INTO medisutakkwa (ymd_t, code_t, kwa_i, sutakhosno_t) VALUES (?, ?, ?, ?)",
             {"20060101", "A100", 1, "12345678"}));
    exec(Sql("INSERT INTO mediagewt (code_t, row_i, agewt_s) VALUES (?, ?, ?)", {"A100", 1, 10.0}));
    // Planted oldest first, so the newest-first order must come from the query; B200 must not
    // appear.
    EXPECT_EQ(column(MediVersionsQuery(QStringLiteral(" a100 ")), "ymd_t"), (QStringList{"20060101", "20050101"}));

    EXPECT_EQ(MediDelete(QStringLiteral(" a100 "), QStringLiteral("20060101")), Verdict::done());
    // Code and date are joined into one text per version, which shows that the other A100 version
    // and B200 are untouched.
    EXPECT_EQ(column(Sql("SELECT code_t || ymd_t AS k FROM medi ORDER BY code_t, ymd_t"), "k"),
              (QStringList{"A10020050101", "B20020070101"}));
    EXPECT_EQ(column(Sql("SELECT sutakhosno_t FROM medisutakkwa"), "sutakhosno_t"), QStringList{"12345678"})
        << "the version's consignment numbers stay";
    EXPECT_EQ(column(Sql("SELECT code_t FROM mediagewt"), "code_t"), QStringList{"A100"}) << "the bands stay";
}

TEST_P(MediDesk, ReferenceLists)
{
    // The ids run against the order of insertion and one code occurs twice. The code list must
    // name it once, and its rows must come by id: 500mg with id 1 before 100mg with id 2.
    exec(Sql("INSERT INTO sungbun (id, code, nmunit) VALUES (?, ?, ?), (?, ?, ?), (?, ?, ?)",
             {2, "101301ATB", u("아스피린 100mg"), 1, "101301ATB", u("아스피린 500mg"), 3, "2020", u("비타민")}));
    exec(Sql("INSERT INTO yakjebun (nm) VALUES (?), (?)", {u("222진해거담제"), u("114해열.진통.소염제")}));
    EXPECT_EQ(listTexts(SungBunCodesQuery()), (QStringList{"101301ATB", "2020"}));
    EXPECT_EQ(listTexts(SungBunRowsQuery(QStringLiteral(" 101301atb "))), (QStringList{u("아스피린 500mg"), u("아스피린 100mg")}));
    // Inserted the other way round, so the order by text is the query's doing.
    EXPECT_EQ(listTexts(YakJeBunQuery()), (QStringList{u("114해열.진통.소염제"), u("222진해거담제")}));
}

ORV_DB_TEST_SUITE(MediDesk);

} // namespace
