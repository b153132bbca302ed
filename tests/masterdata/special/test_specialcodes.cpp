#include "masterdata/masterdatatest.h"

#include "masterdata/special/specialcodes.h"

#include <QSet>

using namespace orv::masterdata;

namespace {

using orvtest::u;

TEST(SpecialCodes, OneHundredSixteenCodesUnderFifteenHeadings)
{
    ASSERT_EQ(specialCodeRows().size(), 131);
    int codes = 0;
    QSet<QString> seen;
    for (const SpecialCodeRow &r : specialCodeRows()) {
        EXPECT_FALSE(r.description.isEmpty()) << r.code.toStdString();
        if (r.code.isEmpty())
            continue;
        ++codes;
        EXPECT_FALSE(seen.contains(r.code)) << r.code.toStdString() << " twice";
        seen.insert(r.code);
    }
    EXPECT_EQ(codes, 116);
    for (int n = 161; n <= 186; ++n)
        EXPECT_TRUE(seen.contains(QStringLiteral("V%1").arg(n))) << n;
}

struct RowCase {
    const char *name;
    int row;
    const char *code;
    const char *description; // nullptr: ours to word
};

// The rows whose code or wording the list is known by.
const RowCase kRows[] = {
    {"first_heading", 2, "", "만성신부전증환자의 경우"},
    {"dialysis", 3, "V001", " 가. 인공신장투석 실시 당일"},
    {"peritoneal", 4, "V003", " 나. 계속적 복막관류술 실시 또는 복막관류액 수령 당일"},
    {"kidney_graft", 5, "V005", " 다. 신이식술후 조직이식 거부반응 억제제를 투여받은 당일"},
    {"agent_orange", 6, "V006", "고엽제후유의증 질환자"},
    {"home_nursing", 7, "V008", "가정간호시"},
    {"transplant_heading", 9, "", "장기이식 환자의 경우"},
    {"v015", 12, "V015", nullptr},
    {"stem_cell_donor", 15, "V073", "조혈모세포 공여자"},
    {"kidney_donor", 16, "V074", "신장 공여자"},
    {"cord_blood", 21, "V081", "제대혈조혈모세포이식"},
    {"kidney_recipient", 24, "V084", "신장 이식환자"},
    {"disease_heading", 29, "", "아래의 상병을 갖고 있는 환자가 해당 상병으로 진료를 받은 당일"},
    {"tuberculosis", 30, "V101", "가. 장, 복막 및 장간막샘 결핵(A18.3, K93.0)"},
    {"enzyme_heading", 36, "", "사. 효소장애에 의한 빈혈"},
    {"g6pd", 37, "V163", "  - 포도당6인 산탈수소효소[6PD]결핍에 의한 빈혈(D55.0)"},
    {"platelet_heading", 40, "", "자. 혈소판 관련 질환"},
    {"endocrine_heading", 47, "", "하. 내분비샘의 장애"},
    {"metabolic_heading", 55, "", "거. 대사장애"},
    {"polyneuropathy_heading", 68, "", "저. 다발신경병증"},
    {"v176", 84, "V176", nullptr},
    {"connective_heading", 86, "", "초. 전신 결합조직 장애"},
    {"nervous_heading", 98, "", "무. 신경계통의 선천기형"},
    {"spina_bifida_offers_v179", 99, "V179", "  - 척추갈림증(Q05)"},
    {"v143", 101, "V143", nullptr},
    {"circulatory_heading", 102, "", "부. 순환기계통의 선천기형"},
    {"musculoskeletal_heading", 111, "", "우. 근육골격계통의 선천기형 및 변형"},
    {"malformation_heading", 120, "", "추. 선천기형"},
    {"chromosome_heading", 126, "", "쿠. 염색체이상"},
    {"delivery_heading", 130, "", "자연분만, 조산아 등"},
    {"natural_delivery", 131, "F001", "  - 자연분만"},
    {"last", 132, "F002", nullptr},
};

class SpecialCodeRows : public ::testing::TestWithParam<RowCase>
{
};

TEST_P(SpecialCodeRows, CodeAndWording)
{
    const RowCase &c = GetParam();
    const SpecialCodeRow *r = specialCodeRow(c.row);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->code, u(c.code));
    if (c.description) {
        EXPECT_EQ(r->description, u(c.description));
    }
    if (*c.code) {
        EXPECT_EQ(specialCodeRowOf(u(c.code)), c.row);
    }
}

INSTANTIATE_TEST_SUITE_P(Special, SpecialCodeRows, ::testing::ValuesIn(kRows), orvtest::caseName);

TEST(SpecialCodes, LookupsOutsideTheList)
{
    EXPECT_EQ(specialCodeRow(1), nullptr);
    EXPECT_EQ(specialCodeRow(133), nullptr);
    EXPECT_EQ(specialCodeRowOf(QStringLiteral("X999")), 0);
    EXPECT_EQ(specialCodeRowOf(QString()), 0) << "headings have no code to find";
    EXPECT_EQ(specialCodeRowOf(QStringLiteral("v015")), 0) << "the picker upper-cases before it looks";
}

} // namespace
