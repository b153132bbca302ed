#include "masterdata/masterdatatest.h"

#include "support/verdict.h"

#include "masterdata/post/class_w_rec_post.h"
#include "masterdata/post/postdesk.h"

using namespace orv::app;
using namespace orv::masterdata;

namespace {

template <typename Base>
class PostFixture : public MasterdataFixture<Base>
{
protected:
    void addPost(const char *code, const char *addr, const char *uaddr, const char *ucode)
    {
        this->exec(Sql::insert(QStringLiteral("post"), {"code_t", "addr_t", "uaddr_t", "ucode_t"},
                               {this->u(code), this->u(addr), this->u(uaddr), this->u(ucode)}));
    }
    void addFixture()
    {
        addPost("135080", "서울 강남구 역삼동", "1번지 ", "YS");
        addPost("135080", "서울 강남구 개포동", "2번지", "GP");
        addPost("612020", "부산 해운대구 우동", "", "135");
        addPost("700010", "대구 중구 동인동", "역삼빌딩", "dg");
    }
    QStringList addresses()
    {
        return this->rows(Sql("SELECT * FROM post ORDER BY code_t, addr_t"), {"code_t", "addr_t", "uaddr_t", "ucode_t"});
    }
};

struct PostFind {
    const char *name;
    const char *item;
    bool codeFindSw;
    const char *found; // "code|addr1|addr2|own code"; nullptr: not found
};

const PostFind kPostFinds[] = {
    {"postal_code_first_address_in_order", " 135080 ", true, "135080|서울 강남구 개포동|2번지|GP"},
    {"own_code_when_no_postal_code_has_it", "dg", true, "700010|대구 중구 동인동|역삼빌딩|dg"},
    {"own_code_without_regard_to_case", "DG", true, "700010|대구 중구 동인동|역삼빌딩|dg"},
    {"exact_postal_code_not_a_prefix", "135", true, "612020|부산 해운대구 우동||135"},
    {"own_code_only_without_the_switch", "135080", false, nullptr},
    {"own_code_with_the_switch_off", "YS", false, "135080|서울 강남구 역삼동|1번지|YS"},
    {"texts_loaded_trimmed", "ys", true, "135080|서울 강남구 역삼동|1번지|YS"},
    {"unknown", "999999", true, nullptr},
    {"blank_names_no_address", "  ", true, nullptr},
};

class PostFinds : public PostFixture<DbCaseTest<PostFind>>
{
};

TEST_P(PostFinds, FindLoadsOneAddress)
{
    addFixture();
    addPost("100100", "서울 중구", "", "");
    Class_W_Rec_Post &rec = PostRec();
    rec.Code_T = QStringLiteral("stale");
    const bool found = rec.Find_B(u(row().item), row().codeFindSw);
    EXPECT_EQ(found, row().found != nullptr);
    EXPECT_EQ(rec.Finded_B, found);
    EXPECT_EQ(QStringList({rec.Code_T, rec.Nm_T, rec.MyNm_T, rec.MyCode_T}).join(QLatin1Char('|')),
              row().found ? u(row().found) : QStringLiteral("|||"));
    EXPECT_TRUE(msgs->texts().isEmpty());
}

ORV_DB_CASE_TEST_SUITE(PostFinds, kPostFinds);

struct PostSearch {
    const char *name;
    int box;
    const char *text;
    const char *expected; // "code/own code" in list order; nullptr: nothing queried
};

const PostSearch kPostSearches[] = {
    {"postal_code_prefix", 0, "135", "135080/GP 135080/YS"},
    {"own_code_prefix_in_own_code_order", 1, "1", "612020/135"},
    {"own_code_without_regard_to_case", 1, "Y", "135080/YS"},
    {"first_address_contains_in_its_order", 2, "강남구", "135080/GP 135080/YS"},
    {"second_address_contains", 3, "역삼", "700010/dg"},
    {"blank_searches_nothing", 2, " ", nullptr},
};

class PostSearches : public PostFixture<DbCaseTest<PostSearch>>
{
};

TEST_P(PostSearches, ListTheAddresses)
{
    addFixture();
    const std::optional<Sql> q = PostSearchQuery(row().box, u(row().text));
    ASSERT_EQ(q.has_value(), row().expected != nullptr);
    if (!q)
        return;
    EXPECT_EQ(this->rows(*q, {"code_t", "ucode_t"}, QLatin1Char('/')).join(QLatin1Char(' ')), u(row().expected));
}

ORV_DB_CASE_TEST_SUITE(PostSearches, kPostSearches);

using PostDesk = PostFixture<DbTest>;

TEST_P(PostDesk, SaveUpdatesTheRowOfCodeAndAddressOrAddsOne)
{
    EXPECT_EQ(PostSave({QStringLiteral(" 135080 "), u(" 서울 강남구 역삼동 "), u(" 1번지 "), QStringLiteral(" ys ")}),
              Verdict::done());
    EXPECT_EQ(PostSave({QStringLiteral("135080"), u("서울 강남구 역삼동"), u("2번지"), QStringLiteral("YS")}),
              Verdict::done());
    EXPECT_EQ(addresses(), QStringList{u("135080|서울 강남구 역삼동|2번지|YS")}) << "same code and address: updated";
    EXPECT_EQ(PostSave({QStringLiteral("135080"), u("서울 강남구 개포동"), QString(), QString()}), Verdict::done());
    EXPECT_EQ(addresses(), (QStringList{u("135080|서울 강남구 개포동||"), u("135080|서울 강남구 역삼동|2번지|YS")}))
        << "a changed first address is a second row under the code";
    EXPECT_EQ(PostSave({QStringLiteral(" "), u("서울"), QString(), QString()}), Verdict::failed());
    EXPECT_EQ(PostSave({QStringLiteral("100100"), QStringLiteral(" "), QString(), QString()}), Verdict::failed());
    EXPECT_EQ(addresses().size(), 2);
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_P(PostDesk, DeleteRemovesOneAddress)
{
    addFixture();
    EXPECT_EQ(PostDelete(QStringLiteral("135080"), u("서울 강남구 역삼동")), Verdict::done());
    EXPECT_EQ(PostDelete(QStringLiteral("135080"), QStringLiteral(" ")), Verdict::failed());
    EXPECT_EQ(PostDelete(QStringLiteral(""), u("서울 강남구 개포동")), Verdict::failed());
    EXPECT_EQ(addresses().size(), 3);
    EXPECT_FALSE(addresses().join(QLatin1Char(' ')).contains(u("역삼동")));
}

ORV_DB_TEST_SUITE(PostDesk);

} // namespace
