/*
 * Checks the command that marks a visit's injections as given or takes the mark back. Giving adds
 * ten to the stored mark and taking back subtracts ten, each under a condition on the stored
 * value, and the result tells whether a row changed. The table-driven cases cover the values
 * around the limits; the second fixture repeats one command from another connection.
 */
#include "support/dbtest.h"

#include "app/appschema.h"
#include "reception/receptionschema.h"
#include "treatment/injections/injectionmark.h"

using namespace orv::app;
using namespace orv::treatment;
using orvtest::u;

namespace {

// The stored mark, the command, whether it changes the value and the value after.
struct MarkCase {
    const char *name;
    int stored;
    InjectionMark mark;
    bool changed;
    int after;
};

// Given works on the stored values 3 and 10 but not on 0 or 13; TakenBack works on 11 and 13 but
// not on 3. So 10 is still waiting and becomes 20, while 11 is already given and returns to 1.
const MarkCase kMarks[] = {
    {"given_adds_ten", 3, InjectionMark::Given, true, 13},
    {"given_at_ten", 10, InjectionMark::Given, true, 20},
    {"given_twice_changes_nothing", 13, InjectionMark::Given, false, 13},
    {"given_without_injections", 0, InjectionMark::Given, false, 0},
    {"taken_back", 13, InjectionMark::TakenBack, true, 3},
    {"taken_back_when_waiting", 3, InjectionMark::TakenBack, false, 3},
    {"taken_back_at_eleven", 11, InjectionMark::TakenBack, true, 1},
};

class InjectionMarks : public DbCaseTest<MarkCase>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::app::tables(), orvtest::tablesNamed(orv::reception::tables(), {u("list")})};
    }
    void addVisit(int kwa, int ipwe, int mark)
    {
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, SW_Etc2_I) VALUES ('100', '20050610', ?, ?, ?)",
                 {kwa, ipwe, mark}));
    }
    static int markOf(int kwa, int ipwe)
    {
        DirectQuery q(programDb());
        EXPECT_EQ(q.Open(Sql("SELECT SW_Etc2_I FROM list WHERE chartno_t = '100' AND ymd_t = '20050610' "
                             "AND kwa_i = ? AND ipwe_i = ?",
                             {kwa, ipwe})),
                  QueryResult::Rows);
        return q.Int(0);
    }
};

TEST_P(InjectionMarks, OneConditionalUpdateOfTheOutpatientVisit)
{
    const MarkCase &c = row();
    // Three rows differ only in department or inpatient value, so an update with too wide a
    // condition would change a neighbour.
    addVisit(1, 1, c.stored);
    addVisit(2, 1, c.stored);
    addVisit(1, 2, c.stored);
    // The chart number is passed with a leading blank and must still find the row stored as '100'.
    EXPECT_EQ(changeInjectionMark(u(" 100"), u("20050610"), 1, c.mark), std::optional<bool>(c.changed));
    EXPECT_EQ(markOf(1, 1), c.after);
    EXPECT_EQ(markOf(2, 1), c.stored) << "another department";
    EXPECT_EQ(markOf(1, 2), c.stored) << "the inpatient row";
}

ORV_DB_CASE_TEST_SUITE(InjectionMarks, kMarks);

class InjectionMarkRaces : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::app::tables(), orvtest::tablesNamed(orv::reception::tables(), {u("list")})};
    }
};

TEST_P(InjectionMarkRaces, TwoWorkstationsMarkingOneVisitAddTenOnce)
{
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, SW_Etc2_I) VALUES ('100', '20050610', 1, 1, 3)"));
    AdoConnection other;
    ASSERT_TRUE(other.Open(db, 5));
    EXPECT_EQ(changeInjectionMark(u("100"), u("20050610"), 1, InjectionMark::Given), std::optional<bool>(true));
    // The second command repeats the first on its own connection. The mark is already 13, so the
    // condition fails and the result is false, not empty; without the condition the mark would
    // become 23.
    EXPECT_EQ(changeInjectionMark(u("100"), u("20050610"), 1, InjectionMark::Given, other), std::optional<bool>(false))
        << "the second workstation's screen was stale";
    DirectQuery q(other);
    ASSERT_EQ(q.Open(Sql("SELECT SW_Etc2_I FROM list WHERE chartno_t = '100'")), QueryResult::Rows);
    EXPECT_EQ(q.Int(0), 13);
    // The query runs on this connection, so it is closed first.
    q.Close();
    other.Close();
}

ORV_DB_TEST_SUITE(InjectionMarkRaces);

} // namespace
