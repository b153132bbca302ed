/*
 * Checks how a patient is put into the day's waiting list. A panel is first turned into a
 * reception record by fillReceptionRecord, which touches no database, and registerWaiting then
 * writes that record to the list table under chart number, date, department and in- or outpatient
 * class. The tests vary the options, the row already stored and the scripted answers, then read
 * the row back as joined text. One test lets another connection write while a question is open,
 * and another makes the write fail.
 */
#include "support/cases.h"
#include "reception/receptiontest.h"
#include "reception/registration/firstrow.h"

#include "app/db/schema.h"
#include "reception/receptionschema.h"
#include "reception/registration/frontdeskservices.h"
#include "reception/registration/waitingregistration.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>
#include <memory>
#include <utility>

using namespace orv::app;
using namespace orv::reception;

namespace {

using orvtest::u;

// The first card is dated after the working date 20050610, so the record has to pass over it and
// use the second, which the cases below re-date.
RegistrationPanel panel()
{
    RegistrationPanel p;
    p.mask[0] = u("100");
    p.mask[1] = u("8001011234560");
    p.text[0] = u("홍길동");
    p.combo[0] = 1;
    p.combo[5] = 2;
    p.kwaItem = u("01.내과");
    p.inf = editCaption();
    p.workingDate = u("20050610");
    p.cards = {{u("20050701"), u("LATER"), u("후"), u("J3"), u(""), u(""), u("0"), u("1")},
               {u("20050601"), u("VALID"), u("서울"), u("J2"), u(""), u(""), u("0"), u("2")}};
    return p;
}

struct FillCase {
    const char *name;
    short bunBoHum;
    short bunJubSu;
    const char *firstCardYmd;
    short kwa;
    short ipWe;
    const char *johapNo;
    short johapBun;
};

// Insurance classes 6 and 17 give inpatient value 2, while 1 and 12 give 1. Reception kind 25
// overrides this: the department becomes 0 and the class 25. A card dated on the visit day still
// counts; one dated 20050611 is a day too late, so no card is left and number and class stay blank
// and 0.
const FillCase kFills[] = {
    {"outpatient_class", 1, 0, "20050601", 1, 1, "VALID", 2},
    {"class_12_outpatient", 12, 0, "20050601", 1, 1, "VALID", 2},
    {"class_6_inpatient", 6, 0, "20050601", 1, 2, "VALID", 2},
    {"class_17_inpatient", 17, 0, "20050601", 1, 2, "VALID", 2},
    {"screening_kind_25_department_0", 1, 25, "20050601", 0, 25, "VALID", 2},
    {"card_on_the_visit_date", 1, 0, "20050610", 1, 1, "VALID", 2},
    {"no_card_up_to_the_visit_date", 1, 0, "20050611", 1, 1, "", 0},
};

class ReceptionRecord : public ::testing::TestWithParam<FillCase>
{
};

TEST_P(ReceptionRecord, FromThePanel)
{
    const FillCase &c = GetParam();
    RegistrationPanel p = panel();
    p.combo[0] = c.bunBoHum;
    p.combo[1] = c.bunJubSu;
    p.cards[1].ymd = u(c.firstCardYmd);
    // Each syllable counts as two bytes, so these 11 make 22 bytes and the limit of 20 leaves 10.
    p.text[0] = u("가나다라마바사아자차카"); // 22 bytes

    const Class_W_Rec_List r = fillReceptionRecord(p, u("간호사"), u("09:10:11"));

    EXPECT_EQ(r.Kwa_I, c.kwa);
    EXPECT_EQ(r.IpWe_I, c.ipWe);
    EXPECT_EQ(r.JohapNo_T, u(c.johapNo));
    EXPECT_EQ(r.JohapBun_I, c.johapBun);
    EXPECT_EQ(r.Nm_T, u("가나다라마바사아자차")) << "cut at 20 bytes without splitting a syllable";
    EXPECT_EQ(r.Ymd_t, u("20050610"));
    EXPECT_EQ(r.SW_Degi_I, 1);
    EXPECT_EQ(r.New_I, 0);
    EXPECT_EQ(r.Age_T, u("25.05"));
    EXPECT_EQ(r.Sil_I, 2);
}

INSTANTIATE_TEST_SUITE_P(Registration, ReceptionRecord, ::testing::ValuesIn(kFills), orvtest::caseName);

class Waiting : public ReceptionDbTest
{
protected:
    static QString visit(const char *columns)
    {
        // The condition names department 1 and class 1, so a row written under another key reads
        // as empty here.
        return orvtest::firstRow(Sql(QStringLiteral("SELECT %1 FROM list WHERE chartno_t = '100' AND "
                                                    "ymd_t = '20050610' AND kwa_i = 1 AND ipwe_i = 1")
                                         .arg(u(columns))));
    }

    // Default options mean a normal reception into the queue that replaces the time without
    // asking. In the three flags, the first puts the patient into the queue, the second writes the
    // room even when only saving, and the third asks before a stored reception time is replaced.
    WaitingResult receive(const QString &caption, WaitingOptions opt = {}, const char *time = "09:10:11")
    {
        RegistrationPanel p = panel();
        Class_W_Rec_List rec = fillReceptionRecord(p, u("간호사"), u(time));
        return registerWaiting(AdoEngine().Db, rec, caption, opt);
    }
};

TEST_P(Waiting, ReceptionWritesTheQueueRow)
{
    // The outstanding amount is taken from the caption text: "미수금 : 1500" is stored as 1500, and
    // the bare caption used in other tests gives 0.
    const WaitingResult r = receive(u("미수금 : 1500"));

    EXPECT_TRUE(r.written);
    EXPECT_EQ(visit("sw_degi_i, timejubsu_t, sil_i, nm_nurse_t, johapno_t, jungno_t, johapbun_i, bunbohum_i, "
                    "price_s_hunmisu_s, sw_sunap_i, new_i"),
              u("1|09:10:11|2|간호사|VALID|J2|2|1|1500|0|0"));
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(Waiting, SaveOnlyOfANewVisitStaysOutOfTheQueue)
{
    const WaitingResult r = receive(misuCaption(), {false, false, false});

    EXPECT_TRUE(r.written);
    // The row is created with the patient's name, but queue state, time, room and nurse keep their
    // blank values because nobody has been received yet.
    EXPECT_EQ(visit("sw_degi_i, timejubsu_t, sil_i, nm_nurse_t, nm_t, price_s_hunmisu_s"), u("0||0||홍길동|0"));
}

TEST_P(Waiting, SaveOnlyWritesTheRoomWhenTheSettingSaysSo)
{
    EXPECT_TRUE(receive(misuCaption(), {false, true, false}).written);

    EXPECT_EQ(visit("sw_degi_i, sil_i"), u("0|2"));
}

TEST_P(Waiting, ClassesOfAnExistingRowStay)
{
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i, price_s_tot_s, sw_lab_i, new_i) "
             "VALUES ('100', '20050610', 1, 1, 3, 9000, 2, 1)"));

    EXPECT_TRUE(receive(misuCaption()).written);

    // The record carries insurance class 1 and new mark 0, yet the stored 3 and 1 remain, as do
    // price and lab state. Only the queue state follows the reception.
    EXPECT_EQ(visit("bunbohum_i, price_s_tot_s, sw_lab_i, new_i, sw_degi_i"), u("3|9000|2|1|1"));
}

TEST_P(Waiting, BlankNameWritesNothing)
{
    RegistrationPanel p = panel();
    // A name of blanks counts as no name; the call gives up without a message and without adding a
    // row.
    p.text[0] = u("  ");
    Class_W_Rec_List rec = fillReceptionRecord(p, u("간호사"), u("09:10:11"));

    EXPECT_FALSE(registerWaiting(AdoEngine().Db, rec, misuCaption(), {}).written);

    EXPECT_EQ(visit("nm_t"), QString());
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(Waiting, ReReceptionAsksWithTheStoredTime)
{
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, timejubsu_t, sw_degi_i) "
             "VALUES ('100', '20050610', 1, 1, '08:00:00', 9)"));
    msgs->answer(Msg::No);

    EXPECT_TRUE(receive(misuCaption(), {true, false, true}).written);

    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown()[0].text, u("08:00:00에 접수한적이 있습니다. 현재 시간으로 다시 접수할까요?"));
    EXPECT_EQ(msgs->shown()[0].title, u("재접수"));
    EXPECT_EQ(msgs->shown()[0].style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    // No refuses only the new time: the patient still returns to the queue, from state 9 to 1, and
    // the call reports a written row.
    EXPECT_EQ(visit("timejubsu_t, sw_degi_i"), u("08:00:00|1"));

    msgs->answer(Msg::Yes);
    EXPECT_TRUE(receive(misuCaption(), {true, false, true}, "10:00:00").written);
    EXPECT_EQ(visit("timejubsu_t"), u("10:00:00"));
}

namespace {
// Answers a question once another workstation has written meanwhile, as the
// doctor's desk marks the visit while the clerk reads the question.
class AnsweredAfterAWriteElsewhere : public Msg::Scripted
{
public:
    int show(const QString &text, int style, const QString &title) override
    {
        // The callback is emptied before it runs, so the other write happens once, at the first
        // question, and before the answer is returned.
        if (auto write = std::exchange(meanwhile, {}))
            write();
        return Msg::Scripted::show(text, style, title);
    }
    std::function<void()> meanwhile;
};
} // namespace

// The reception-time question holds no lock: another workstation writes
// the visit row while the clerk reads it, and both writes are stored.
TEST_P(Waiting, ReReceptionQuestionLeavesTheVisitFreeForOtherDesks)
{
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, timejubsu_t, sw_degi_i) "
             "VALUES ('100', '20050610', 1, 1, '08:00:00', 9)"));
    auto answers = std::make_unique<AnsweredAfterAWriteElsewhere>();
    // The reference is taken before ownership moves to the message service below; the object lives
    // on there and can still be asked for its titles. The fixture's pointer is set to it as well,
    // since this object replaces the one installed before.
    AnsweredAfterAWriteElsewhere &asked = *answers;
    asked.meanwhile = [this] {
        // This write uses a connection of its own. If the question were asked inside an open write
        // transaction, it would have to wait for that transaction, which in turn waits for the
        // answer.
        orvtest::execElsewhere(db, {Sql("UPDATE list SET sw_lab_i = 2 WHERE chartno_t = '100' AND ymd_t = '20050610'")});
    };
    asked.answer(Msg::No);
    msgs = &asked;
    Msg::install(std::move(answers));

    EXPECT_TRUE(receive(misuCaption(), {true, false, true}).written);

    EXPECT_EQ(asked.titles(), QStringList{u("재접수")});
    // Lab state 2 comes from the other connection and survives the clerk's write, so the reception
    // must not put back values it read before asking.
    EXPECT_EQ(visit("timejubsu_t, sw_degi_i, sw_lab_i"), u("08:00:00|1|2"));
}

TEST_P(Waiting, ReReceptionWithoutTheSettingReplacesTheTime)
{
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, timejubsu_t) VALUES ('100', '20050610', 1, 1, '08:00:00')"));

    EXPECT_TRUE(receive(misuCaption()).written);

    EXPECT_TRUE(msgs->shown().isEmpty());
    EXPECT_EQ(visit("timejubsu_t"), u("09:10:11"));
}

TEST_P(Waiting, FailedWriteRollsBackAndReportsEveryError)
{
    exec(Sql("DROP TABLE list"));
    // The key columns and a few others exist, so a row can be added, but columns such as sw_degi_i
    // and nm_t are missing and the rest of the write fails.
    exec(Sql("CREATE TABLE list (chartno_t varchar(15), ymd_t varchar(8), kwa_i smallint, ipwe_i smallint, "
             "timejubsu_t varchar(8), new_i smallint, bunbohum_i smallint, bunjinrou_i smallint, bunnewon_i smallint)"));

    const WaitingResult r = receive(misuCaption());

    EXPECT_FALSE(r.written);
    EXPECT_FALSE(r.dbErrors.isEmpty());
    EXPECT_EQ(visit("chartno_t"), QString()) << "the added row is rolled back";
}

ORV_DB_TEST_SUITE(Waiting);

struct UnpaidCase {
    const char *name;
    int answer;
    const char *degiAndSuNap;
};

// The expected text is queue state and payment state. Yes gives 9 and 1, No gives 1 and 0, and
// Cancel gives 1 and 1: it does not abandon the call but does both, so the row is written for all
// three answers.
const UnpaidCase kUnpaid[] = {
    {"yes_paid_and_done", Msg::Yes, "9|1"},
    {"no_received_again_unpaid", Msg::No, "1|0"},
    {"cancel_paid_and_received_again", Msg::Cancel, "1|1"},
};

class UnpaidQuestion : public DbCaseTest<UnpaidCase>
{
};

TEST_P(UnpaidQuestion, ThreeAnswers)
{
    // This fixture names no initial tables, so the test creates them itself before the list is
    // used.
    ASSERT_TRUE(Schema::ensure(AdoEngine(), orv::reception::tables()));
    // The question depends on this lookup and not on a stored visit: the list is still empty, and
    // 100 is the panel's number.
    frontDeskLists().unpaidAtCashDesk = [](const QString &chartNo) { return chartNo == QLatin1String("100"); };
    msgs->answer(row().answer);
    RegistrationPanel p = panel();
    Class_W_Rec_List rec = fillReceptionRecord(p, u("간호사"), u("09:10:11"));

    EXPECT_TRUE(registerWaiting(AdoEngine().Db, rec, misuCaption(), {}).written);

    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown()[0].title, u("수납 대기중"));
    EXPECT_EQ(msgs->shown()[0].text,
              u("수납대기중입니다.\r\n\r\n예(Yes)      : 수납처리\r\n\r\n아니오(No)   : 접수처리\r\n\r\n취소(Cancel) : "
                "수납처리 및 재접수"));
    EXPECT_EQ(msgs->shown()[0].style, Msg::YesNoCancel | Msg::Question | Msg::DefaultButton2);
    EXPECT_EQ(orvtest::firstRow(Sql("SELECT sw_degi_i, sw_sunap_i FROM list WHERE chartno_t = '100'")),
              u(row().degiAndSuNap));
}

ORV_DB_CASE_TEST_SUITE(UnpaidQuestion, kUnpaid);

} // namespace
