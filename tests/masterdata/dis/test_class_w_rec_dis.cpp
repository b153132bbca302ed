#include "support/cases.h"
#include "masterdata/masterdatatest.h"

#include "support/verdict.h"

#include "masterdata/dis/class_w_rec_dis.h"
#include "masterdata/dis/disdesk.h"

using namespace orv::app;

using namespace orv::masterdata;

namespace {

struct PointCase {
    const char *name;
    const char *code;
    const char *expected;
};

const PointCase kPoints[] = {
    {"four_characters_get_a_point", "J209", "J20.9"}, {"longer_code", "j2091", "j20.91"},
    {"point_kept", "J20.9", "J20.9"},                 {"three_characters_unchanged", "J20", "J20"},
    {"short_unchanged", "J2", "J2"},                  {"empty", "", ""},
};

class DisPoint : public ::testing::TestWithParam<PointCase>
{
};

TEST_P(DisPoint, PointAfterTheThirdCharacter)
{
    EXPECT_EQ(Dis_Point_T(QString::fromUtf8(GetParam().code)).toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisPoint, ::testing::ValuesIn(kPoints), orvtest::caseName);

struct FindCase {
    const char *name;
    const char *find;
    bool ownCodeFirst;
    const char *foundCode; // "" nothing found
};

// J20.9 own code AB1; K29.7 own code K297X; A09 without own code.
const FindCase kFinds[] = {
    {"code_with_the_point_rule", "j209", false, "J20.9"},
    {"code_with_a_point_as_typed", " J20.9 ", false, "J20.9"},
    {"three_character_code", "a09", false, "A09"},
    {"own_code_first", "ab1", true, "J20.9"},
    {"own_code_miss_then_code_with_the_point_rule", "J209", true, "J20.9"},
    {"own_code_miss_then_code_with_its_point", "J20.9", true, "J20.9"},
    {"code_miss_then_own_code", "k297x", false, "K29.7"},
    {"neither_key", "ZZZ", false, ""},
};

template <typename Base>
class DisFixture : public MasterdataFixture<Base>
{
protected:
    using MasterdataFixture<Base>::addDis;

    void addFixture()
    {
        addDis("J20.9", "AB1", "급성 기관지염", "Acute bronchitis", 1, 15000, 1);
        addDis("K29.7", "K297X", "위염", " ");
        addDis("A09", " ", " ", "Gastroenteritis");
    }
};

using DisRecord = DisFixture<DbTest>;

class DisFinds : public DisFixture<DbCaseTest<FindCase>>
{
};

TEST_P(DisFinds, BothKeysInEitherOrder)
{
    addFixture();
    const FindCase &c = row();
    Class_W_Rec_Dis r;
    r.NmK_T = QStringLiteral("stale");
    EXPECT_EQ(r.Find_B(c.find, c.ownCodeFirst), *c.foundCode != 0);
    EXPECT_EQ(r.Finded_B, *c.foundCode != 0);
    EXPECT_EQ(r.Code_T, u(c.foundCode));
    if (!*c.foundCode) {
        EXPECT_EQ(r.NmK_T, QString()) << "cleared";
    }
    EXPECT_TRUE(msgs->texts().isEmpty());
}

ORV_DB_CASE_TEST_SUITE(DisFinds, kFinds);

TEST_P(DisRecord, FoundDiseaseLoadsEveryField)
{
    addFixture();
    Class_W_Rec_Dis r;
    ASSERT_TRUE(r.Find_B("J20.9", false));
    EXPECT_EQ(r.CodeMy_T, QStringLiteral("AB1"));
    EXPECT_EQ(r.NmE_T, QStringLiteral("Acute bronchitis"));
    EXPECT_EQ(r.Kwa_I, 1);
    EXPECT_EQ(r.Price_L, 15000);
    EXPECT_EQ(r.Mansung_I, 1);
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_P(DisRecord, NameOrderAndFallback)
{
    addFixture();
    const Class_W_Rec_Dis r;
    EXPECT_EQ(r.Find_DisName_T("j209", true, false), u("급성 기관지염"));
    EXPECT_EQ(r.Find_DisName_T("J209", false, false), QStringLiteral("Acute bronchitis"));
    EXPECT_EQ(r.Find_DisName_T("K297X", false, true), u("위염")) << "English missing";
    EXPECT_EQ(r.Find_DisName_T("A09", true, false), QStringLiteral("Gastroenteritis")) << "Korean missing";
    EXPECT_EQ(r.Find_DisName_T("ab1", true, false), u("급성 기관지염")) << "own code on the second try";
    EXPECT_EQ(r.Find_DisName_T("  ", true, false), QString());
    EXPECT_EQ(r.Find_DisName_T("ZZZ", true, false), QString());
}

TEST_P(DisRecord, SaveAppliesThePointRuleAndUpdatesWithoutASecondRow)
{
    Class_W_Rec_Dis r;
    r.Code_T = QStringLiteral(" j209 ");
    r.NmK_T = QString(60, QChar(0xAC00));
    r.CodeMy_T = QStringLiteral("OWN");
    r.Price_L = 12;
    ASSERT_EQ(r.Insert_B(), orv::app::Verdict::done());
    EXPECT_EQ(r.Code_T, QStringLiteral("j20.9")) << "the point rule stays in the record";
    EXPECT_EQ(column(Sql("SELECT code_t FROM dis"), "code_t"), QStringList{"J20.9"});
    EXPECT_EQ(column(Sql("SELECT nmk_t FROM dis"), "nmk_t"), QStringList{QString(50, QChar(0xAC00))});

    r.Code_T = QStringLiteral("J20.9");
    r.NmK_T = u("급성 기관지염");
    ASSERT_EQ(r.Insert_B(), orv::app::Verdict::done());
    EXPECT_EQ(column(Sql("SELECT nmk_t FROM dis"), "nmk_t"), QStringList{u("급성 기관지염")});

    r.Code_T = QStringLiteral("  ");
    EXPECT_EQ(r.Insert_B(), orv::app::Verdict::failed()) << "a blank code";
    EXPECT_EQ(column(Sql("SELECT code_t FROM dis"), "code_t").size(), 1);
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_P(DisRecord, DeleteTakesTheCodeAsTyped)
{
    addFixture();
    EXPECT_EQ(DisDelete(QStringLiteral("J209")), orv::app::Verdict::done()) << "no row has that code: nothing to delete";
    EXPECT_EQ(column(Sql("SELECT code_t FROM dis ORDER BY code_t"), "code_t").size(), 3);
    EXPECT_EQ(DisDelete(QStringLiteral(" j20.9 ")), orv::app::Verdict::done());
    EXPECT_EQ(column(Sql("SELECT code_t FROM dis ORDER BY code_t"), "code_t"), (QStringList{"A09", "K29.7"}));
}

struct DisSearchCase {
    const char *name;
    int box; // -1: the chronic-kind box
    std::array<const char *, 4> texts;
    bool combined;
    int chronic;
    const char *expected; // codes in list order
};

const DisSearchCase kDisSearches[] = {
    {"code_prefix", 0, {"j2", "", "", ""}, false, 0, "J20.9 J21.0"},
    {"own_code_prefix_ordered_by_own_code", 1, {"", "b", "", ""}, false, 0, "J21.0 K29.7"},
    {"english_name_contains_in_any_case", 2, {"", "", "BRONCH", ""}, false, 0, "J21.0 J20.9"},
    {"korean_name_contains", 3, {"", "", "", "기관지"}, false, 0, "J20.9 J21.0"},
    {"combined_adds_the_chronic_kind", 3, {"", "", "", "기관지"}, true, 1, "J20.9"},
    {"chronic_kind", -1, {"", "", "", ""}, false, 2, "J21.0 K29.7"},
    {"chronic_kind_combined_with_the_filled_boxes", -1, {"k", "", "", ""}, true, 2, "K29.7"},
    {"chronic_kind_not_combined_ignores_the_boxes", -1, {"k", "", "", ""}, false, 2, "J21.0 K29.7"},
};

class DisSearches : public DisFixture<DbCaseTest<DisSearchCase>>
{
};

TEST_P(DisSearches, ListsInTheBoxsOrder)
{
    addDis("J20.9", "C1", "급성 기관지염", "Acute bronchitis", 0, 0, 1);
    addDis("J21.0", "B2", "급성 세기관지염", "Acute bronchiolitis", 0, 0, 2);
    addDis("K29.7", "B9", "위염", "Gastritis", 0, 0, 2);
    const DisSearchCase &c = row();
    std::array<QString, 4> texts;
    for (int i = 0; i < 4; ++i)
        texts[i] = u(c.texts[i]);
    const Sql q = c.box < 0 ? DisChronicSearchQuery(c.chronic, texts, c.combined)
                            : *DisSearchQuery(c.box, texts, c.combined, c.chronic);
    EXPECT_EQ(column(q, "code_t").join(QLatin1Char(' ')), u(c.expected));
}

ORV_DB_CASE_TEST_SUITE(DisSearches, kDisSearches);

TEST(DisSearch, BlankBoxSearchesNothing)
{
    EXPECT_FALSE(DisSearchQuery(0, {QStringLiteral(" ")}, false, 0));
}

TEST_P(DisRecord, ChapterRangeListsEverySubCode)
{
    for (const char *code : {"A00", "A00.1", "A09", "A09.99", "A10", "B00"})
        addDis(code, " ", " ", " ");
    const std::optional<Sql> q = DisRangeQuery(u("장 감염성 질환[Intestinal infectious diseases] <A00-A09>"));
    ASSERT_TRUE(q);
    EXPECT_EQ(column(*q, "code_t"), (QStringList{"A00", "A00.1", "A09", "A09.99"}));
    EXPECT_FALSE(DisRangeQuery(u("신생물")));
}

ORV_DB_TEST_SUITE(DisRecord);

struct SaveCheckCase {
    const char *name;
    const char *code;
    const char *nme;
    const char *nmk;
    bool refused;
};

const SaveCheckCase kSaveChecks[] = {
    {"code_and_korean_name", "J20.9", "", "기관지염", false},
    {"code_and_english_name", "J20.9", "Bronchitis", " ", false},
    {"no_code", " ", "Bronchitis", "기관지염", true},
    {"no_name", "J20.9", " ", "", true},
};

class DisSaveChecks : public ::testing::TestWithParam<SaveCheckCase>
{
};

TEST_P(DisSaveChecks, CodeAndOneName)
{
    const SaveCheckCase &c = GetParam();
    const orv::app::Verdict expected =
        c.refused ? orv::app::Verdict::refused(QString::fromUtf8("자료가 부족하여 저장을 하지 못하였습니다."),
                                               QString::fromUtf8("자료부족"), Msg::Information)
                  : orv::app::Verdict::done();
    EXPECT_EQ(DisSaveCheck(QString::fromUtf8(c.code), QString::fromUtf8(c.nme), QString::fromUtf8(c.nmk)), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisSaveChecks, ::testing::ValuesIn(kSaveChecks), orvtest::caseName);

struct CostCase {
    const char *name;
    const char *box;
    int cost;
};

// -1: refused by the rule of typed numbers.
const CostCase kCosts[] = {
    {"half_down_to_even", "12.5", 12}, {"half_up_to_even", "13.5", 14}, {"unit_word_after_the_number", " 7원", 7},
    {"empty", "", 0},                  {"no_number_is_refused", "abc", -1}, {"negative_is_refused", "-2.5", -1},
    {"separators", "12,345", 12345},   {"exponent_is_refused", "1e5", -1},
};

class DisCost : public ::testing::TestWithParam<CostCase>
{
};

TEST_P(DisCost, WholeNumberHalvesToEven)
{
    const orv::app::TypedNumber cost = DisCost_L(QString::fromUtf8(GetParam().box));
    EXPECT_EQ(cost.ok() ? int(cost.value) : -1, GetParam().cost) << cost.refusal.toStdString();
}

struct TipCase {
    const char *name;
    int col;
    const char *text;
    const char *tip;
};

const TipCase kTips[] = {
    {"department_cell", kDisListKwaCol, "1", "01.내과"},
    {"dental_position", kDisListKwaCol, "27", "50.구강외과"},
    {"blank_department_cell", kDisListKwaCol, " ", ""},
    {"other_column", kDisListKwaCol + 1, "1", ""},
};

class DisTip : public ::testing::TestWithParam<TipCase>
{
};

TEST_P(DisTip, DepartmentTextOfTheCell)
{
    EXPECT_EQ(DisListTip(GetParam().col, QString::fromUtf8(GetParam().text)).toStdString(), GetParam().tip);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisTip, ::testing::ValuesIn(kTips), orvtest::caseName);

INSTANTIATE_TEST_SUITE_P(Cases, DisCost, ::testing::ValuesIn(kCosts), orvtest::caseName);

} // namespace
