/*
 * Checks how insurer rows of the `johap` table are found, saved, searched and deleted, and which
 * typed input may be saved. The database tests plant rows through `JoHapFixture` with plain SQL
 * and read the table back the same way, so a mistake in the record's own code cannot hide itself.
 * Tests that fill the record from `JoHapRec()` clear it first, because it comes by reference and
 * may hold earlier values. The save check and the class number are tested as plain functions,
 * without a database.
 */
#include "masterdata/masterdatatest.h"

#include "support/verdict.h"

#include "masterdata/johap/class_w_rec_johap.h"
#include "masterdata/johap/johapdesk.h"

using namespace orv::app;
using namespace orv::masterdata;

namespace {

// The base is a parameter so that single tests and case tables share these helpers. Inherited
// members need `this->` here, since they depend on `Base`.
template <typename Base>
class JoHapFixture : public MasterdataFixture<Base>
{
protected:
    // Goes round the record's own save, so nothing is trimmed or upper-cased: the tests rely on a
    // lower-case `a40` and on a name ending in a blank.
    void addJoHap(const QString &code, const QString &name, int bun)
    {
        this->exec(Sql::insert(QStringLiteral("johap"), {"code_t", "nm_t", "bun_i"}, {code, name, bun}));
    }
    // The whole table as `code|name|class` in code order, so a single comparison also catches a
    // surplus row.
    QStringList insurers()
    {
        return this->rows(Sql("SELECT code_t, nm_t, bun_i FROM johap ORDER BY code_t"), {"code_t", "nm_t", "bun_i"});
    }
};

using JoHapRecord = JoHapFixture<DbTest>;

TEST_P(JoHapRecord, FindLoadsTheRowAsStoredWithoutRegardToCase)
{
    addJoHap(QStringLiteral("A1234"), QStringLiteral("서울지역 "), 1);
    Class_W_Rec_JoHap &rec = JoHapRec();
    EXPECT_TRUE(rec.Find_B(QStringLiteral(" a1234 ")));
    EXPECT_TRUE(rec.Finded_B);
    EXPECT_EQ(rec.Code_T, QStringLiteral("A1234"));
    EXPECT_EQ(rec.Nm_T, QStringLiteral("서울지역 ")) << "stored texts are not trimmed";
    EXPECT_EQ(rec.Bun_I, 1);
    EXPECT_EQ(rec.JoHapName_T(QStringLiteral("a1234")), QStringLiteral("서울지역 "));

    // The record still holds A1234 at this point, so the miss has to wipe it.
    EXPECT_FALSE(rec.Find_B(QStringLiteral("Z999")));
    EXPECT_FALSE(rec.Finded_B);
    EXPECT_EQ(rec.Code_T, QString());
    EXPECT_EQ(rec.Nm_T, QString());
    EXPECT_EQ(rec.Bun_I, 0) << "a miss leaves every field cleared";
    EXPECT_EQ(rec.JoHapName_T(QStringLiteral("Z999")), QString());
    EXPECT_EQ(rec.JoHapName_T(QStringLiteral("  ")), QString());
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_P(JoHapRecord, InsertUpperCasesAndUpdatesWithoutASecondRow)
{
    Class_W_Rec_JoHap &rec = JoHapRec();
    rec.Clear();
    rec.Code_T = QStringLiteral(" b77 ");
    rec.Nm_T = QStringLiteral("부산");
    rec.Bun_I = 1;
    EXPECT_EQ(rec.Insert_B(), Verdict::done());
    EXPECT_EQ(rec.Code_T, QStringLiteral(" b77 ")) << "the record is left as it was";
    EXPECT_EQ(insurers(), QStringList{u("B77|부산|1")});

    // The same code as before once that was trimmed and upper-cased, so the row is updated in
    // place.
    rec.Code_T = QStringLiteral("B77");
    rec.Nm_T = QStringLiteral("부산광역시");
    rec.Bun_I = 2;
    EXPECT_EQ(rec.Insert_B(), Verdict::done());
    EXPECT_EQ(insurers(), QStringList{u("B77|부산광역시|2")});
}

TEST_P(JoHapRecord, InsertCutsToTheColumnWidthsAndRefusesABlankCode)
{
    Class_W_Rec_JoHap &rec = JoHapRec();
    rec.Clear();
    rec.Code_T = QStringLiteral("  ");
    rec.Nm_T = QStringLiteral("이름");
    EXPECT_EQ(rec.Insert_B(), Verdict::failed());
    EXPECT_TRUE(insurers().isEmpty());

    // 17 letters are cut to 15, ending in O. The name keeps 25 of its 30 syllables: 50 bytes at
    // two bytes each.
    rec.Code_T = QStringLiteral("abcdefghijklmnopq");
    rec.Nm_T = QString(30, QChar(0xAC00)); // 60 bytes
    EXPECT_EQ(rec.Insert_B(), Verdict::done());
    // 19 letters that share their first 15 with the code above, so both end at one key.
    rec.Code_T = QStringLiteral("ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(rec.Insert_B(), Verdict::done()) << "a second long code updates the row it was cut to";
    EXPECT_EQ(insurers(), QStringList{QStringLiteral("ABCDEFGHIJKLMNO|") + QString(25, QChar(0xAC00)) + QStringLiteral("|0")});
}

TEST_P(JoHapRecord, RegistrationAsReceptionDoesIt)
{
    addJoHap(QStringLiteral("C1"), QStringLiteral("옛이름"), 1);
    Class_W_Rec_JoHap &rec = JoHapRec();
    // A card of class 2: the stored class differs, so the card's insurer is written.
    rec.Clear();
    ASSERT_TRUE(rec.Find_B(QStringLiteral("C1")));
    ASSERT_NE(rec.Bun_I, 2);
    rec.Code_T = QStringLiteral("C1");
    rec.Bun_I = 2;
    rec.Nm_T = QStringLiteral("새이름");
    EXPECT_TRUE(Msg::show(rec.Insert_B()));
    // An unknown code is added.
    rec.Clear();
    ASSERT_FALSE(rec.Find_B(QStringLiteral("d2")));
    // The miss has cleared the record, so the code must be set again before the save, which stores
    // it as D2.
    rec.Code_T = QStringLiteral("d2");
    rec.Bun_I = 0;
    rec.Nm_T = QStringLiteral("미분류");
    EXPECT_TRUE(Msg::show(rec.Insert_B()));
    EXPECT_EQ(insurers(), (QStringList{u("C1|새이름|2"), u("D2|미분류|0")}));
    EXPECT_TRUE(msgs->texts().isEmpty());
}

// `box` chooses what is searched: 0 the start of the code, 1 the class, 2 a part of the name.
struct SearchCase {
    const char *name;
    int box;
    const char *text;
    const char *expected; // codes in list order; nullptr: nothing queried
};

// C10 "서울 강남" 1, A20 "부산" 2, B30 "서울 강북" 1, a40 "의료급여 서울" 2.
const SearchCase kSearches[] = {
    {"code_prefix_in_code_order", 0, "a", "A20 a40"},
    {"class_in_code_order", 1, " 1 ", "B30 C10"},
    {"class_written_as_a_decimal", 1, "2.0", "A20 a40"},
    {"class_not_a_number_lists_nothing", 1, "1a", nullptr},
    {"class_with_a_fraction_lists_nothing", 1, "1.5", nullptr},
    {"name_contains_in_name_order", 2, "서울", "C10 B30 a40"},
    {"blank_text_searches_nothing", 2, "  ", nullptr},
};

class JoHapSearches : public JoHapFixture<DbCaseTest<SearchCase>>
{
};

TEST_P(JoHapSearches, ListTheInsurers)
{
    addJoHap(QStringLiteral("C10"), u("서울 강남"), 1);
    addJoHap(QStringLiteral("A20"), u("부산"), 2);
    addJoHap(QStringLiteral("B30"), u("서울 강북"), 1);
    addJoHap(QStringLiteral("a40"), u("의료급여 서울"), 2);
    // An empty optional means there is nothing to ask the database, which is not the same as a
    // query without rows.
    const std::optional<Sql> q = JoHapSearchQuery(row().box, u(row().text));
    ASSERT_EQ(q.has_value(), row().expected != nullptr);
    if (q) {
        EXPECT_EQ(column(*q, QStringLiteral("code_t")).join(QLatin1Char(' ')), QString::fromUtf8(row().expected));
    }
    EXPECT_TRUE(msgs->texts().isEmpty());
}

ORV_DB_CASE_TEST_SUITE(JoHapSearches, kSearches);

TEST_P(JoHapRecord, DeleteOfAnUnknownCodeSucceeds)
{
    addJoHap(QStringLiteral("C10"), u("서울"), 1);
    // Deleting nothing counts as done, so success does not tell that a row existed.
    EXPECT_EQ(JoHapDelete(QStringLiteral("Z1")), Verdict::done());
    EXPECT_EQ(JoHapDelete(QStringLiteral(" c10 ")), Verdict::done());
    EXPECT_TRUE(insurers().isEmpty());
}

ORV_DB_TEST_SUITE(JoHapRecord);

// `bunValue` is compared just for cases that save; the refused ones carry 0 as a filler.
struct BoxCase {
    const char *name;
    const char *code;
    const char *bun;
    const char *nm;
    bool saves;
    short bunValue;
};

const BoxCase kBoxes[] = {
    {"all_filled", "A1", "2", "이름", true, 2},
    {"class_half_to_even", "A1", "2.5", "이름", true, 2},
    {"class_leading_number", "A1", "1번", "이름", true, 1},
    {"blank_code", " ", "1", "이름", false, 0},
    {"blank_class", "A1", " ", "이름", false, 0},
    {"blank_name", "A1", "1", "", false, 0},
};

class JoHapBoxes : public ::testing::TestWithParam<BoxCase>
{
};

// A refusal is a text that starts with the box's label, so the user can tell which entry to
// correct.
TEST(JoHapClass, TextTheRuleRefusesNamesTheBox)
{
    for (const char *bun : {"abc", "-1", "1e9", "nan"}) {
        const orv::app::TypedNumber n = JoHapBun_I(QString::fromLatin1(bun));
        EXPECT_FALSE(n.ok()) << bun;
        EXPECT_TRUE(n.refusal.startsWith(QStringLiteral("조합분류에는"))) << n.refusal.toStdString();
    }
}

TEST_P(JoHapBoxes, SaveCheckAndClass)
{
    const BoxCase &c = GetParam();
    const Verdict v = JoHapSaveCheck(QString::fromUtf8(c.code), QString::fromUtf8(c.bun), QString::fromUtf8(c.nm));
    if (c.saves) {
        EXPECT_EQ(v, Verdict::done());
        EXPECT_EQ(JoHapBun_I(QString::fromUtf8(c.bun)).value, c.bunValue);
    } else {
        // The same verdict whichever box is blank; a single space counts as blank too.
        EXPECT_EQ(v, Verdict::refused(QStringLiteral("자료가 부족하여 저장을 하지 못하였습니다."), QStringLiteral("자료부족"),
                                      Msg::Information));
    }
}

INSTANTIATE_TEST_SUITE_P(JoHap, JoHapBoxes, ::testing::ValuesIn(kBoxes), orvtest::caseName);

} // namespace
