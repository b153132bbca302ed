/*
 * Runs the state commands of the three exam desks against a database table and compares what they
 * return with what they leave stored. Each case puts one visit in a starting state beside a second
 * one in department 2, then calls examComplete, examConfirm or waitingMenuChoose with the first
 * visit's key. The returned StateChange gives the verdict and whether to reload the list; the rows
 * are then read back through DirectQuery. A separate test builds its own table, on which the write
 * fails.
 */
#include "examdesks/examdesksfixture.h"
#include "support/verdict.h"

#include "app/db/directquery.h"
#include "examdesks/worklist/visitstate.h"

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

namespace {

// The menu entries must stay together and in this order, because the test gets the menu index by
// subtracting Menu0: Menu2 gives 2.
enum class Command { Complete, Confirm, Menu0, Menu1, Menu2, Menu3 };

struct StateCase {
    const char *name;
    Command command;
    Desk desk;
    bool visitThere;
    // The start switch goes into the column of the case's desk, startDegi into sw_degi_i. When
    // visitThere is false no visit is stored for the key and the end values are not compared.
    int startSwitch, startDegi;
    int endSwitch, endDegi, endEtc1; // start etc1 is 5
    bool reload;
    const char *message;             // "" none
};

// Completing sets the switch to 3 and turns an on-hold sw_degi_i of 2 back to 1, but a switch
// already 3 changes nothing. Confirming sets 9 and turns an on-hold 2 into 9. Menu entries 0 and 1
// set the switch to 0 and sw_degi_i to 1 or 2; entries 2 and 3 set the switch to 3 or 9 and keep
// sw_degi_i. Among these cases SW_Etc1_I changes only when the laboratory completes (3) or
// confirms (9).
const StateCase kStates[] = {
    {"lab_complete_ordered", Command::Complete, Desk::Lab, true, 1, 1, 3, 1, 3, true, ""},
    {"lab_complete_on_hold_back_to_waiting", Command::Complete, Desk::Lab, true, 1, 2, 3, 1, 3, true, ""},
    {"lab_complete_confirmed_back_to_done", Command::Complete, Desk::Lab, true, 9, 9, 3, 9, 3, true, ""},
    {"lab_complete_done_writes_nothing", Command::Complete, Desk::Lab, true, 3, 2, 3, 2, 5, false, ""},
    {"lab_complete_missing", Command::Complete, Desk::Lab, false, 0, 0, 0, 0, 0, false,
     "검사지시한 내용이 없어 검사완료를 하지 못하였습니다."},
    {"xray_complete_keeps_etc1", Command::Complete, Desk::Xray, true, 1, 1, 3, 1, 5, true, ""},
    {"xray_complete_missing", Command::Complete, Desk::Xray, false, 0, 0, 0, 0, 0, false,
     "방사선촬영을 지시한 내용이 없어 방사선촬영 완료 채크를 하지 못하였습니다."},
    {"physic_complete_on_hold", Command::Complete, Desk::Physic, true, 1, 2, 3, 1, 5, true, ""},
    {"physic_complete_missing", Command::Complete, Desk::Physic, false, 0, 0, 0, 0, 0, false,
     "물리치료를 지시한 내용이 없어 물리치료 완료 채크를 하지 못하였습니다."},
    {"lab_confirm_switch_0_sets_9", Command::Confirm, Desk::Lab, true, 0, 1, 9, 1, 9, true, ""},
    {"lab_confirm_on_hold_finishes", Command::Confirm, Desk::Lab, true, 3, 2, 9, 9, 9, true, ""},
    {"xray_confirm_missing", Command::Confirm, Desk::Xray, false, 0, 0, 0, 0, 0, false,
     "검사지시한 내용이 없어 검사확인를 하지 못하였습니다."},
    {"physic_confirm_done", Command::Confirm, Desk::Physic, true, 3, 1, 9, 1, 5, true, ""},
    {"physic_confirm_missing", Command::Confirm, Desk::Physic, false, 0, 0, 0, 0, 0, false,
     "검사지시한 내용이 없어 검사확인를 하지 못하였습니다."},
    {"lab_menu_waiting", Command::Menu0, Desk::Lab, true, 3, 2, 0, 1, 5, true, ""},
    {"xray_menu_on_hold", Command::Menu1, Desk::Xray, true, 1, 1, 0, 2, 5, true, ""},
    {"physic_menu_done", Command::Menu2, Desk::Physic, true, 1, 2, 3, 2, 5, true, ""},
    {"lab_menu_confirmed_keeps_etc1", Command::Menu3, Desk::Lab, true, 1, 1, 9, 1, 5, true, ""},
    {"menu_missing_row_silent", Command::Menu2, Desk::Lab, false, 0, 0, 0, 0, 0, false, ""},
};

class VisitStates : public DbCaseTest<StateCase>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return orvtest::examDeskTables(); }
};

const char *switchColumn(Desk d) { return deskVariant(d).switchCol; }

} // namespace

TEST_P(VisitStates, MoveTheVisitOfTheDesk)
{
    const StateCase &c = row();
    const DeskVariant &desk = deskVariant(c.desk);
    // The other desks' switches stay 1 whatever the command does.
    if (c.visitThere)
        exec(Sql(QStringLiteral("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sw_degi_i, SW_Lab_I, SW_Xray_I, "
                                "SW_Physic_I, SW_Etc1_I) VALUES ('P1', '20261201', 1, 1, ?, 1, 1, 1, 5)"),
                 {c.startDegi}));
    // Without a WHERE this must run before the department 2 visit is inserted, or that visit's
    // switch would change too. If no first visit was stored, the table is empty and nothing is
    // updated.
    exec(Sql(QStringLiteral("UPDATE list SET %1 = ?").arg(QLatin1String(switchColumn(c.desk))), {c.startSwitch}));
    // A visit of another department of the same day is never touched.
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sw_degi_i, SW_Lab_I, SW_Xray_I, SW_Physic_I, "
             "SW_Etc1_I) VALUES ('P1', '20261201', 2, 1, 2, 1, 1, 1, 5)"));

    const VisitKey key{QStringLiteral("P1"), QStringLiteral("20261201"), 1, 1, 0};
    StateChange done;
    switch (c.command) {
    case Command::Complete:
        done = examComplete(desk, key);
        break;
    case Command::Confirm:
        done = examConfirm(desk, key);
        break;
    default:
        done = waitingMenuChoose(desk, key, int(c.command) - int(Command::Menu0));
        break;
    }
    const QString message = u(c.message);
    if (message.isEmpty()) {
        EXPECT_TRUE(done.verdict.text.isEmpty()) << done.verdict.text.toStdString();
    } else {
        EXPECT_EQ(done.verdict, Verdict::refused(message));
    }
    EXPECT_EQ(done.reload, c.reload);
    // The message travels in the returned verdict; the commands must not show one themselves.
    EXPECT_TRUE(msgs->shown().isEmpty());

    DirectQuery q(programDb());
    ASSERT_EQ(q.Open(Sql("SELECT kwa_i, SW_Lab_I, SW_Xray_I, SW_Physic_I, sw_degi_i, SW_Etc1_I FROM list "
                         "WHERE chartno_t = 'P1' ORDER BY kwa_i")),
              QueryResult::Rows);
    // Ordering by kwa_i puts the changed visit first, so one step reaches the department 2 visit;
    // without a first visit the cursor is already on it.
    if (c.visitThere) {
        const int sw = c.desk == Desk::Lab ? q.Int(1) : c.desk == Desk::Xray ? q.Int(2) : q.Int(3);
        EXPECT_EQ(sw, c.endSwitch);
        EXPECT_EQ(q.Int(4), c.endDegi);
        EXPECT_EQ(q.Int(5), c.endEtc1);
        for (int col = 1; col <= 3; ++col) {
            // Relies on Desk counting laboratory, x-ray and physiotherapy from 0, the order of
            // result columns 1 to 3.
            if (col != int(c.desk) + 1) {
                EXPECT_EQ(q.Int(col), 1) << "switch column " << col;
            }
        }
        q.MoveNext();
    }
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.Int(0), 2);
    EXPECT_EQ(q.Int(4), 2);
    EXPECT_EQ(q.Int(5), 5);
}

ORV_DB_CASE_TEST_SUITE(VisitStates, kStates);

namespace {
using RefusedStateWrite = DbTest;
} // namespace

// A write the database refuses is rolled back, its error given and the list
// not reloaded. A check constraint on the switch stands in for the refusal.
TEST_P(RefusedStateWrite, RollsBackAndDoesNotReload)
{
    // Completing an ordered laboratory visit writes 3, the one value this constraint forbids,
    // while the starting value 1 can still be inserted.
    exec(Sql("CREATE TABLE list (chartno_t varchar(15), ymd_t varchar(8), kwa_i smallint, ipwe_i smallint, "
             "sw_degi_i smallint, SW_Lab_I smallint CHECK (SW_Lab_I <> 3), SW_Xray_I smallint, SW_Physic_I smallint, "
             "SW_Etc1_I smallint)"));
    // The visit starts on hold with SW_Etc1_I 0, so a completion that went through would change
    // all three columns read back below: 1 to 3, 2 to 1 and 0 to 3.
    exec(Sql("INSERT INTO list VALUES ('P1', '20261201', 1, 1, 2, 1, 0, 0, 0)"));
    const StateChange done =
        examComplete(deskVariant(Desk::Lab), VisitKey{QStringLiteral("P1"), QStringLiteral("20261201"), 1, 1, 0});
    EXPECT_FALSE(done.verdict.ok);
    EXPECT_FALSE(done.verdict.text.isEmpty());
    EXPECT_FALSE(done.reload);
    DirectQuery q(programDb());
    ASSERT_EQ(q.Open(Sql("SELECT SW_Lab_I, sw_degi_i, SW_Etc1_I FROM list")), QueryResult::Rows);
    EXPECT_EQ(q.Int(0), 1);
    EXPECT_EQ(q.Int(1), 2);
    EXPECT_EQ(q.Int(2), 0);
}

ORV_DB_TEST_SUITE(RefusedStateWrite);
