/*
 * Checks how a registration panel is filled from a chart number, and how the last visit is
 * captioned as first or return. The caption cases call a plain function with a fixed date. The
 * panel tests store rows, set a number and a working date and call loadPatient, which changes the
 * panel in place and returns whether the patient was found. Settings held by the fixture supply
 * the defaults for a number that is not stored.
 */
#include "support/cases.h"
#include "reception/receptiontest.h"

#include "app/db/schema.h"
#include "app/settings/setup_rec.h"
#include "reception/receptionschema.h"
#include "reception/registration/frontdeskservices.h"
#include "reception/registration/patientload.h"

using namespace orv::app;
using namespace orv::reception;

namespace {

using orvtest::u;

struct LastDayCase {
    const char *name;
    const char *ymdLast;
    const char *ymdStart;
    const char *caption;
};

// Today is 2005-06-10.
const LastDayCase kLastDays[] = {
    {"thirty_one_days_ago_first", "20050510", "20000101", "최근내원일:2005-05-10/초"},
    {"thirty_days_ago_return", "20050511", "20000101", "최근내원일:2005-05-11/재"},
    {"last_visit_is_registration", "20050601", "20050601", "최근내원일:2005-06-01/초"},
    {"invalid_date_no_mark", "20051340", "20000101", "최근내원일:2005-13-40"},
    {"never_visited", "", "20000101", "최근내원일:--"},
};

class LastDay : public ::testing::TestWithParam<LastDayCase>
{
};

// Counted from 2005-06-10, 20050510 is 31 days back and is marked first again, while 20050511 is
// 30 days back and still a return. A last visit equal to the registration date is first although
// only 9 days old. The impossible 20051340 is printed without a mark.
TEST_P(LastDay, FirstOrReturnMark)
{
    const LastDayCase &c = GetParam();
    EXPECT_EQ(lastDayCaption(u(c.ymdLast), u(c.ymdStart), QDate(2005, 6, 10)), u(c.caption));
}

INSTANTIATE_TEST_SUITE_P(Registration, LastDay, ::testing::ValuesIn(kLastDays), orvtest::caseName);

class PanelLoad : public ReceptionDbTest
{
protected:
    void SetUp() override
    {
        ReceptionDbTest::SetUp();
        if (!ready())
            return;
        setup.User.AskKwaSu_I = 2;
        setup.User.UserKwaTabIndex = 1;
        setup.User.User_Kwa_Ask_I = 2;
        setup.User.User_JinRouSil_I = 3;
        setup.Kwa(1).Hos.Kwa_I = 1;
        setup.Kwa(2).Hos.Kwa_I = 2;
    }

    SetupRecord setup;
};

TEST_P(PanelLoad, StoredPatientAndCardsUpToTheWorkingDate)
{
    exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t, kwa_i, sil_i, bunbohum_i, bunnewon_i, ymdstart_t, "
             "ymdlast_t, familysw_i) VALUES ('100', '홍길동', '8001011234560', 1, 4, 3, 5, '20000101', '20050601', 2)"));
    exec(Sql("INSERT INTO personjohap (chartno_t, ymdjohap_t, johapno_t, johapbun_i) VALUES ('100', '20050301', 'A', 1)"));
    exec(Sql("INSERT INTO personjohap (chartno_t, ymdjohap_t, johapno_t, johapbun_i) VALUES ('100', '20050601', 'B', 2)"));
    exec(Sql("INSERT INTO personjohap (chartno_t, ymdjohap_t, johapno_t) VALUES ('100', '20050701', 'LATER')"));
    // The stub compares with the bare number, so the 12000 expected below also shows that the
    // blanks of " 100 " were cut before the lookup.
    balances().Misu_Find_S = [](const QString &chartNo, short) { return chartNo == QLatin1String("100") ? 12000.0 : 0.0; };
    RegistrationPanel p;
    p.mask[0] = u(" 100 ");
    p.workingDate = u("20050610");

    EXPECT_TRUE(loadPatient(p, false, setup, QDate(2005, 6, 10)));

    EXPECT_EQ(p.inf, u("수 정"));
    EXPECT_EQ(p.text[0], u("홍길동"));
    // Born on 1980-01-01, the patient is 25 years and 5 months old on 2005-06-10.
    EXPECT_EQ(p.age, u("25.05"));
    EXPECT_EQ(p.sex, u("남"));
    EXPECT_EQ(p.combo[0], 3);
    EXPECT_EQ(p.combo[3], 0) << "the special-patient class is not loaded";
    EXPECT_EQ(p.combo[4], 1);
    EXPECT_EQ(p.combo[5], 4);
    EXPECT_EQ(p.lastDay, u("최근내원일:2005-06-01/재"));
    EXPECT_EQ(p.misu, u("미수금 : 12000"));
    EXPECT_EQ(p.familySw, 2);
    EXPECT_EQ(p.ymdStart, u("20000101"));
    // The card of 20050701 lies after the working date 20050610 and is left out; the other two
    // come newest first, followed by blank spare rows.
    ASSERT_EQ(p.cards.size(), 2 + kJoHapSpareRows);
    EXPECT_EQ(p.cards[0].ymd + p.cards[0].code + p.cards[0].bun, u("20050601B2"));
    EXPECT_EQ(p.cards[1].ymd + p.cards[1].code + p.cards[1].bun, u("20050301A1"));
    EXPECT_EQ(p.cards[2], JoHapCardRow());
}

TEST_P(PanelLoad, UnknownNumberIsNewAndTheRestCleared)
{
    RegistrationPanel p;
    p.mask[0] = u("555");
    // These leftovers of an earlier patient must not survive the lookup, while the number typed
    // must.
    p.text[0] = u("left over");
    p.familySw = 1;
    p.misu = u("미수금 : 10");
    p.workingDate = u("20050610");

    EXPECT_FALSE(loadPatient(p, false, setup, QDate(2005, 6, 10)));

    EXPECT_EQ(p.inf, u("신 규"));
    EXPECT_EQ(p.mask[0], u("555"));
    EXPECT_EQ(p.text[0], QString());
    EXPECT_EQ(p.familySw, -1);
    EXPECT_EQ(p.misu, u("미수금 : "));
    EXPECT_EQ(p.combo[0], 1);
    EXPECT_EQ(p.kwaItem.left(2), u("02")) << "the user's department";
    EXPECT_EQ(p.combo[5], 3);
    EXPECT_EQ(p.cards.size(), kJoHapClearRows);
}

ORV_DB_TEST_SUITE(PanelLoad);

} // namespace
