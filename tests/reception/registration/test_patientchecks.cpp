/*
 * Tests Validate_Patient, which checks a registration panel before it is saved. Doubtful patient
 * or card data leads to yes/no questions that stop at the first No, while a wrong department is
 * refused at once through the returned Verdict. The cases for the questions and for the department
 * come from two tables. A last test covers what a passing check changes: the order and classes of
 * the panel's cards and the insurers on file.
 */
#include "support/cases.h"
#include "support/dbtest.h"
#include "support/verdict.h"

#include "app/db/schema.h"
#include "app/settings/setup_rec.h"
#include "masterdata/johap/class_w_rec_johap.h"
#include "masterdata/masterdataschema.h"
#include "reception/registration/patientsave.h"

using namespace orv::app;
using namespace orv::reception;

namespace {

using orvtest::u;

// The insurer's name is filled in when there is a code, and the insured person's resident number
// always stays empty.
JoHapCardRow card(const char *ymd, const char *code, const char *jungNo, const char *piName, const char *bun = "")
{
    return {u(ymd), u(code), code[0] ? u("지사") : QString(), u(jungNo), u(piName), QString(), u("0"), u(bun)};
}

// One panel with the answers given in advance. `titles` lists the questions that must appear, so a
// case with a No ends its list at that question.
struct CheckCase {
    const char *name;
    const char *juMin;
    short bunBoHum;
    QList<JoHapCardRow> cards;
    QList<int> answers;
    const char *titles; // the questions' titles in order, '|' between
    bool ok;
};

// Defined ahead of kChecks because that table copies it, and objects at namespace scope are
// initialised in the order they are written.
const JoHapCardRow kCard01 = card("20050301", "12345678", "J-1", "홍길동");

// The valid number ends in 0 by the usual check: the first 12 digits times 2 to 9 and then 2 to 5
// add up to 122, the remainder by 11 is 1, and 11 - 1 = 10 leaves the last digit 0. Ending in 1 it
// is questioned, as are 12 characters, but the first seven alone pass. The patient's class is
// compared with the class of the newest card, where a code of 7 characters counts as medical aid
// and one of 8 does not.
const CheckCase kChecks[] = {
    {"front_half_of_seven_passes", "8001011", 0, {}, {}, "", true},
    {"twelve_characters_asked_no_stops", "800101123456", 1, {kCard01}, {Msg::No}, "주민번호 확인", false},
    {"twelve_characters_asked_yes_goes_on", "800101123456", 1, {kCard01}, {Msg::Yes}, "주민번호 확인", true},
    {"thirteen_valid", "8001011234560", 1, {kCard01}, {}, "", true},
    {"thirteen_bad_check_digit", "8001011234561", 1, {kCard01}, {Msg::No}, "주민번호 확인", false},
    {"class01_empty_grid_three_yes", "8001011", 1, {}, {Msg::Yes, Msg::Yes, Msg::Yes},
     "증발행일 확인|보험정보 확인|조헙분류 확인", true},
    {"class01_empty_grid_no_at_second", "8001011", 1, {}, {Msg::Yes, Msg::No}, "증발행일 확인|보험정보 확인", false},
    {"class01_code_of_seven_is_medical_aid", "8001011", 1, {card("20050301", "1234567", "", "홍길동")}, {Msg::No},
     "조헙분류 확인", false},
    {"class01_code_of_eight", "8001011", 1, {card("20050301", "12345678", "", "홍길동")}, {}, "", true},
    {"class01_code_of_four", "8001011", 1, {card("20050301", "1234", "", "홍길동")}, {}, "", true},
    {"class03_code_of_five", "8001011", 3, {card("20050301", "12345", "", "홍길동")}, {}, "", true},
    {"class06_checked_like_medical_aid", "8001011", 6, {card("20050301", "12345678", "", "홍길동")}, {Msg::No},
     "조헙분류 확인", false},
    {"class26_needs_no_card", "8001011", 26, {}, {}, "", true},
    {"class00_needs_no_card", "8001011", 0, {}, {}, "", true},
    {"class01_card_number_only_is_class1", "8001011", 1, {card("20050301", "", "J-9", "홍길동")}, {}, "", true},
    {"class02_unclassified_card_kept_class", "8001011", 2, {card("20050301", "", "", "홍길동", "2")},
     {Msg::Yes}, "보험정보 확인", true},
    {"insured_name_missing", "8001011", 0, {card("20050301", "12345678", "J-1", "")}, {Msg::No}, "주민번호 확인",
     false},
    {"badly_dated_row_is_not_the_newest", "8001011", 1, {card("2005031", "12345678", "J", "홍"), kCard01}, {}, "",
     true},
};

class PatientChecks : public DbCaseTest<CheckCase>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return {orv::masterdata::tables()}; }
};

TEST_P(PatientChecks, AskInOrderAndStopAtNo)
{
    const CheckCase &c = row();
    // Answers are used up in the order of the questions, so they must be queued before the check
    // runs.
    for (int a : c.answers)
        msgs->answer(a);
    RegistrationPanel p;
    p.mask[1] = u(c.juMin);
    p.combo[0] = c.bunBoHum;
    p.cards = c.cards;

    const Verdict v = Validate_Patient(p, -1, SetupRecord());

    EXPECT_EQ(v.ok, c.ok);
    // After a No the verdict fails but carries no text, since the user has already seen the
    // question.
    EXPECT_EQ(v.text, QString());
    EXPECT_EQ(msgs->titles().join(QLatin1Char('|')), u(c.titles));
    for (const Msg::Scripted::Shown &s : msgs->shown()) {
        EXPECT_TRUE(s.text.endsWith(u("\r\n\r\n그래도 저장 할까요?"))) << s.text.toStdString();
        // The second button is the default, so pressing Enter at once means No and does not save.
        EXPECT_EQ(s.style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    }
}

ORV_DB_CASE_TEST_SUITE(PatientChecks, kChecks);

struct KwaCase {
    const char *name;
    short askKwaSu;
    short kwa;          // -1: the panel's box
    short boxIndex;
    const char *boxItem;
    const char *refusal; // "" passes
};

// With the code -1 the panel's box decides: index 0 or -1 counts as no choice, otherwise the
// digits before the dot are the department. "05.정형" gives 5, which is not configured, and "02.소아"
// gives 2, which is. A code of 0 or more is checked directly, and a setting of 1 department turns
// the check off.
const KwaCase kKwas[] = {
    {"box_unselected", 2, -1, 0, "00.모든과.", "진료과를 선택하세요"},
    {"box_none", 2, -1, -1, "", "진료과를 선택하세요"},
    {"box_of_unconfigured_department", 2, -1, 3, "05.정형", "진료과를 정확하게 선택하세요"},
    {"box_of_second_department", 2, -1, 2, "02.소아", ""},
    {"code_zero", 2, 0, 0, "", "진료과를 선택하세요"},
    {"code_unconfigured", 2, 5, 0, "", "진료과를 정확하게 선택하세요"},
    {"code_configured", 2, 1, 0, "", ""},
    {"single_department_unchecked", 1, -1, 0, "", ""},
};

class DepartmentCheck : public ::testing::TestWithParam<KwaCase>
{
};

TEST_P(DepartmentCheck, RefusesWithoutAQuestion)
{
    const KwaCase &c = GetParam();
    // This fixture has no database base class to provide scripted messages, so the test installs
    // its own.
    Msg::Scripted &msgs = Msg::installScripted();
    SetupRecord setup;
    setup.User.AskKwaSu_I = c.askKwaSu;
    setup.Kwa(1).Hos.Kwa_I = 1;
    setup.Kwa(2).Hos.Kwa_I = 2;
    RegistrationPanel p;
    p.mask[1] = u("8001011");
    p.combo[4] = c.boxIndex;
    p.kwaItem = u(c.boxItem);

    const Verdict v = Validate_Patient(p, c.kwa, setup);

    const Verdict expected = *c.refusal ? Verdict::refused(u(c.refusal), u("진료과 선택"), Msg::Information)
                                        : Verdict::done();
    EXPECT_EQ(v, expected);
    EXPECT_TRUE(msgs.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Registration, DepartmentCheck, ::testing::ValuesIn(kKwas), orvtest::caseName);

using PatientCardChecks = DbTest;

TEST_P(PatientCardChecks, SortsWritesClassesAndRegistersInsurers)
{
    ASSERT_TRUE(Schema::ensure(AdoEngine(), orv::masterdata::tables()));
    // The insurer is on file with class 1, but its code has 7 characters, which means class 2, so
    // the check has to update the record.
    exec(Sql("INSERT INTO johap (code_t, nm_t, bun_i) VALUES ('1234567', 'OLD', 1)"));
    RegistrationPanel p;
    p.mask[1] = u("8001011");
    // The first card's date has 6 characters instead of 8. It must not count as the newest, and
    // its insurer must not be put on file.
    p.cards = {card("200503", "99999999", "X", "홍"), card("20040101", "1234567", "", "홍길동"),
               card("20050301", "12345678", "J-1", "홍길동")};

    EXPECT_EQ(Validate_Patient(p, -1, SetupRecord()), Verdict::done());

    ASSERT_EQ(p.cards.size(), 3);
    // Cards end up newest first, so the one of 20050301 moves from last place to the front.
    EXPECT_EQ(p.cards[0].ymd, u("20050301"));
    EXPECT_EQ(p.cards[0].bun, u("1"));
    EXPECT_EQ(p.cards[1].ymd, u("20040101"));
    EXPECT_EQ(p.cards[1].bun, u("2"));
    JoHapCardRow emptied;
    emptied.ymd = u(" ");
    EXPECT_EQ(p.cards[2], emptied) << "a badly dated row is emptied and goes last";
    Class_W_Rec_JoHap j;
    // This insurer was not on file before, so finding it with class 1 shows that the check added
    // it.
    ASSERT_TRUE(j.Find_B(u("12345678")));
    EXPECT_EQ(j.Bun_I, 1);
    ASSERT_TRUE(j.Find_B(u("1234567")));
    EXPECT_EQ(j.Bun_I, 2) << "a class that differs is written again";
    EXPECT_FALSE(j.Find_B(u("99999999")));
}

ORV_DB_TEST_SUITE(PatientCardChecks);

} // namespace
