/*
 * Checks the commands of the waiting list's menu against a database: changing a visit's state,
 * deleting it from the queue and setting its reception time. A VisitKey picks the visit; kKeyed
 * reads that row back and kOthers counts the neighbours still as seeded. The commands depend on
 * the login level, so the fixture logs in at level 2 and the refusal tests drop to 1. The tests at
 * the end need no database: they read typed times, the menu's texts and a key taken from a grid
 * row.
 */
#include "reception/frontdesk/frontdeskfixture.h"
#include "reception/registration/firstrow.h"
#include "support/verdict.h"

#include "app/grid/spreadmodel.h"
#include "app/session/listbar.h"
#include "reception/frontdesk/waitingcommands.h"

using namespace orv::app;
using namespace orv::reception;
using orvtest::u;
using orvtest::firstRow;

namespace {

// The keyed visit and three neighbours the commands must leave alone: the
// same patient in another department, on another day, as an inpatient.
const char *const kVisits[] = {
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, sw_degi_i, sw_physic_i, timejubsu_t) "
    "VALUES ('100', '20050610', 1, 1, 2, 9, 2, '09:00:00')",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, sw_degi_i, sw_physic_i, timejubsu_t) "
    "VALUES ('100', '20050610', 2, 1, 2, 9, 2, '09:00:00')",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, sw_degi_i, sw_physic_i, timejubsu_t) "
    "VALUES ('100', '20050609', 1, 1, 2, 9, 2, '09:00:00')",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, sw_degi_i, sw_physic_i, timejubsu_t) "
    "VALUES ('100', '20050610', 1, 2, 2, 9, 2, '09:00:00')",
    "INSERT INTO totlab_degi (chartno_t, ymd_t, sw_degi_i) VALUES ('100', '20050610', 1)",
};

// Matches the first row of kVisits; each of the other three list rows differs from it in exactly
// one part of the key.
const VisitKey kKey{u("100"), u("20050610"), 1, 1};

// firstRow() joins the columns with "|", so the untouched visit reads 9|2|09:00:00.
constexpr auto kKeyed = "SELECT sw_degi_i, sw_physic_i, timejubsu_t FROM list "
                        "WHERE chartno_t = '100' AND ymd_t = '20050610' AND kwa_i = 1 AND ipwe_i = 1";
// Counts a neighbour only while it still has its seeded values. The answer 3 means none was
// touched; a command that forgot one part of the key would lower it.
constexpr auto kOthers = "SELECT COUNT(*) FROM list WHERE NOT (ymd_t = '20050610' AND kwa_i = 1 AND ipwe_i = 1) "
                         "AND sw_degi_i = 9 AND sw_physic_i = 2 AND timejubsu_t = '09:00:00'";

struct DegiMenuCase {
    const char *name;
    int item;
    const char *after; // sw_degi_i|sw_physic_i|timejubsu_t of the keyed visit
};

// Each case starts from 9|2|09:00:00. Hold and release change the first value, to 2 and 1, and the
// physiotherapy items change the second, to 1, 0 or 3; none touches the time.
const DegiMenuCase kDegiMenu[] = {
    {"hold", kMenuHold, "2|2|09:00:00"},
    {"release_a_done_visit", kMenuRelease, "1|2|09:00:00"},
    {"physiotherapy_waiting", kMenuPhysicWait, "9|1|09:00:00"},
    {"physiotherapy_cancelled", kMenuPhysicCancel, "9|0|09:00:00"},
    {"physiotherapy_done", kMenuPhysicDone, "9|3|09:00:00"},
    {"separator", 2, "9|2|09:00:00"},
};

class WaitingMenu : public FrontDeskCaseTest<DegiMenuCase>
{
protected:
    std::span<const char *const> seed() const override { return kVisits; }
    void SetUp() override
    {
        // The base set-up comes first because it may skip the test, and then no login is made.
        FrontDeskCaseTest::SetUp();
        if (IsSkipped())
            return;
        orvtest::loginAtLevel(2);
    }
};

TEST_P(WaitingMenu, UpdatesTheKeyedVisitOnly)
{
    // The separator also answers done, though it leaves the row as it was.
    EXPECT_EQ(degiMenuUpdate(AdoEngine().Db, row().item, kKey), Verdict::done());
    EXPECT_EQ(firstRow(Sql(kKeyed)), u(row().after));
    EXPECT_EQ(firstRow(Sql(kOthers)), u("3"));
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_P(WaitingMenu, RefusedBelowLevelTwo)
{
    orvtest::loginAtLevel(1);
    // Item 2 is the separator: it has nothing to refuse, so it succeeds at level 1 too. For the
    // rest ok must be false, and in both cases the row stays as seeded.
    EXPECT_EQ(degiMenuUpdate(AdoEngine().Db, row().item, kKey).ok, row().item == 2);
    EXPECT_EQ(firstRow(Sql(kKeyed)), u("9|2|09:00:00"));
}

ORV_DB_CASE_TEST_SUITE(WaitingMenu, kDegiMenu);

using WaitingDelete = WaitingMenu;
// The tests below share the fixture but never read row(), so one dummy row keeps them from running
// again for each menu item.
const DegiMenuCase kDeleteFixture[] = {{"fixture", 0, ""}};

TEST_P(WaitingDelete, StateThreeOnTheVisitAndTheScreeningRow)
{
    EXPECT_EQ(deleteFromQueue(AdoEngine().Db, kKey), Verdict::done());
    EXPECT_EQ(firstRow(Sql(kKeyed)), u("3|2|09:00:00"));
    EXPECT_EQ(firstRow(Sql(kOthers)), u("3"));
    // The two deletions are separate commands: the first moves the visit from 9 to 3 and leaves
    // the screening row at 1, and only the second sets that row to 3.
    EXPECT_EQ(firstRow(Sql("SELECT sw_degi_i FROM totlab_degi")), u("1")) << "the visit alone";
    EXPECT_EQ(deleteScreeningWaiting(AdoEngine().Db, kKey), Verdict::done());
    EXPECT_EQ(firstRow(Sql("SELECT sw_degi_i FROM totlab_degi")), u("3"));
    EXPECT_EQ(firstRow(Sql("SELECT COUNT(*) FROM list")), u("4")) << "rows are never removed";
}

TEST_P(WaitingDelete, RefusalWritesNothing)
{
    orvtest::loginAtLevel(1);
    const Verdict v = deleteFromQueue(AdoEngine().Db, kKey);
    EXPECT_EQ(v, Verdict::refused(ListBar::refusalText(), ListBar::refusalTitle(), Msg::Information));
    // The level is tested by each command on its own, so all three are called and both tables are
    // read afterwards.
    EXPECT_FALSE(deleteScreeningWaiting(AdoEngine().Db, kKey).ok);
    EXPECT_FALSE(setReceptionTime(AdoEngine().Db, kKey, QTime(10, 0)).ok);
    EXPECT_EQ(firstRow(Sql(kKeyed)), u("9|2|09:00:00"));
    EXPECT_EQ(firstRow(Sql("SELECT sw_degi_i FROM totlab_degi")), u("1"));
}

TEST_P(WaitingDelete, ReceptionTime)
{
    // The typed "10:15:" becomes 10:15:00 and is stored with its seconds; the two state columns
    // keep 9 and 2.
    EXPECT_EQ(setReceptionTime(AdoEngine().Db, kKey, receptionTimeOf(u("10:15:")).time), Verdict::done());
    EXPECT_EQ(firstRow(Sql(kKeyed)), u("9|2|10:15:00"));
    EXPECT_EQ(firstRow(Sql(kOthers)), u("3"));
}

ORV_DB_CASE_TEST_SUITE(WaitingDelete, kDeleteFixture);

// What the reception-time box takes: a time of day, with or without its
// colons, the seconds 00 when left out; a blank box changes nothing; any
// other text is refused, naming the box.
struct TimeCase {
    const char *name;
    const char *typed;
    const char *time; // as stored; "" for a blank box, nullptr: refused
};
// Blanks around the text are dropped before it is read. "1015" and "10:15:" both give 10:15:00,
// but "10:15:3" is refused because a single digit is not completed to a full second.
const TimeCase kTimes[] = {
    {"eight_characters", "10:15:30", "10:15:30"},   {"six_get_seconds", "10:15:", "10:15:00"},
    {"trimmed_first", "  10:15:30 ", "10:15:30"},   {"digits_only", "101530", "10:15:30"},
    {"four_digits", "1015", "10:15:00"},            {"blank_changes_nothing", "   ", ""},
    {"letters_refused", "ab:cd:", nullptr},         {"seven_refused", "10:15:3", nullptr},
    {"hour_beyond_the_day_refused", "25:00:00", nullptr},
};
class ReceptionTimeBox : public ::testing::TestWithParam<TimeCase>
{
};
TEST_P(ReceptionTimeBox, ReadsATimeOfDay)
{
    const orv::app::TypedTime t = receptionTimeOf(u(GetParam().typed));
    // A refused text has no time to compare, so the case ends once the start of the message is
    // checked.
    if (!GetParam().time) {
        EXPECT_TRUE(t.verdict().text.startsWith(u("접수시간에는 "))) << t.refusal.toStdString();
        return;
    }
    EXPECT_TRUE(t.ok());
    // A blank box is ok() as well, so blank is looked at before the time. The null QString equals
    // the empty expected text.
    EXPECT_EQ(t.blank ? QString() : t.time.toString(u("HH:mm:ss")), u(GetParam().time));
}
INSTANTIATE_TEST_SUITE_P(Texts, ReceptionTimeBox, ::testing::ValuesIn(kTimes), orvtest::caseName);

TEST(WaitingMenuTexts, CaptionsAndQuestion)
{
    EXPECT_EQ(degiMenuCaption(0), u("대기에서 보류로 전환"));
    EXPECT_EQ(degiMenuCaption(5), u("물리치료 완료자로 전환"));
    EXPECT_EQ(degiMenuCaption(7), u("대기자 삭제"));
    EXPECT_EQ(degiMenuCaption(9), u("접수시간 변경"));
    EXPECT_EQ(degiMenuCaption(8), u("-"));
    EXPECT_EQ(deleteQuestion(u("홍길동")), u("환자 홍길동을(를) 대기자에서 삭제합니다."));
    // Grid rows and columns count from 1 but the list from 0, hence at(c - 1). The chart number
    // comes from column 8 with its blanks trimmed, the day from column 10 and kwa from column 6.
    SpreadModel g(1, 11);
    for (int c = 1; c <= 11; ++c)
        g.setText(1, c, QStringList{u("홍"), u(""), u("09:00:00"), u("1대기"), u(""), u("2"), u("3"), u(" 100 "),
                                    u("1"), u("20050610"), u("")}
                            .at(c - 1));
    const VisitKey k = visitKeyOfRow(g, 1);
    EXPECT_EQ(k.chartNo, u("100"));
    EXPECT_EQ(k.ymd, u("20050610"));
    EXPECT_EQ(k.kwa, 2);
    EXPECT_EQ(k.ipWe, 1);
}

} // namespace
