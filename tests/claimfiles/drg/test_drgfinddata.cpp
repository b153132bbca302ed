/*
 * Fills a test database with disease and item rows and checks the name Drg_FindData returns for a
 * grid number, a code and a language flag. The schema is limited to the tables dis and medi, two
 * helpers insert the rows, and one test body walks the whole case table over that same data. The
 * cases share their rows, so a row added for one case can change the result of another.
 */
#include "support/dbtest.h"

#include "claimfiles/drg/drgfinddata.h"
#include "masterdata/dis/class_w_rec_dis.h"
#include "masterdata/masterdataschema.h"

using namespace orv::app;
using namespace orv::claimfiles::drg;
using orvtest::u;

namespace drgfinddata {

// The names beside the selection grids' codes, from the disease and the
// drug and fee masters.
class DrgFindData : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::masterdata::tables(), {QStringLiteral("dis"), QStringLiteral("medi")})};
    }
    void addDisease(const char *code, const char *korean, const char *english)
    {
        Class_W_Rec_Dis d;
        d.Code_T = QString::fromUtf8(code);
        d.NmK_T = u(korean);
        d.NmE_T = u(english);
        ASSERT_TRUE(d.Insert_B().ok);
    }
    // Items are versioned by ymd: Q2860 is inserted for 2004 and for 2005 under different names,
    // and its case expects the 2005 name.
    void addItem(const char *code, const char *ymd, const char *korean)
    {
        exec(Sql::insert(QStringLiteral("medi"), {"code_t", "ymd_t", "codey_t", "nmk_t", "nme_t"},
                         {QString::fromUtf8(code), QString::fromUtf8(ymd), QStringLiteral(" "), u(korean),
                          QStringLiteral(" ")}));
    }
};

struct NameCase {
    const char *name;
    int grid;
    const char *code;
    bool korean;
    const char *expected;
};
// The codes are written without a dot, so K359 has to find the disease stored as K35.9. In grid 0
// a last *, - or + adds a side to the name, even if the code is unknown and the name itself is
// empty; in grid 1 the * adds nothing. Grid 2 accepts one or two characters in front of the code.
const NameCase kNames[] = {
    {"diagnosis_korean", 0, "K359", true, "급성 충수염"},
    {"diagnosis_english", 0, "K359", false, "Acute appendicitis"},
    {"diagnosis_both_sides", 0, "K359*", true, "급성 충수염(양측)"},
    {"diagnosis_left", 0, "K359-", true, "급성 충수염(좌측)"},
    {"diagnosis_right", 0, "K359+", false, "Acute appendicitis(우측)"},
    {"diagnosis_english_blank_gives_korean", 0, "O800", false, "정상분만"},
    {"diagnosis_padded_from_the_master_file", 0, "K359*", true, "급성 충수염(양측)"},
    {"diagnosis_unknown_keeps_the_mark", 0, "Z999-", true, "(좌측)"},
    {"blank_code", 0, "     ", true, ""},
    {"treatment_latest_version", 1, "Q2860", true, "충수절제술"},
    {"treatment_trailing_operator", 1, "Q2860*", true, "충수절제술"},
    {"test_two_character_prefix", 2, "**C3850", true, "혈액검사"},
    {"test_one_character_prefix", 2, "-C3850", true, "혈액검사"},
    {"imaging_padded", 3, "G2701    ", true, "단순촬영"},
    {"imaging_unknown", 3, "G9999", true, ""},
};

TEST_P(DrgFindData, NamesEachGridsCodes)
{
    addDisease("K35.9", "급성 충수염", "Acute appendicitis");
    addDisease("O80.0", "정상분만", " ");
    addItem("Q2860", "20040101", "옛 충수절제술");
    addItem("Q2860", "20050101", "충수절제술");
    addItem("C3850", "20050101", "혈액검사");
    addItem("G2701", "20050101", "단순촬영");
    for (const NameCase &c : kNames) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Drg_FindData(c.grid, QString::fromUtf8(c.code), c.korean), u(c.expected));
    }
}

ORV_DB_TEST_SUITE(DrgFindData);

} // namespace drgfinddata
