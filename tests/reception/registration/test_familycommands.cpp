/*
 * Runs the family grid's menu commands against a real database and checks the stored rows, the
 * messages and the calls made to the front desk's lists. SetUp logs a user in, configures two
 * departments and hooks the list callbacks to counters. A test builds grid rows with member(),
 * passes them to run(), which supplies a fresh panel and context, and then reads the tables back
 * with person() or read(). The panel, the member rows and the context hold different values on
 * purpose, so a stored value shows which of them it came from.
 */
#include "reception/receptiontest.h"
#include "reception/registration/firstrow.h"

#include "app/db/schema.h"
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"
#include "app/settings/setup_rec.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"
#include "reception/registration/familycommands.h"
#include "reception/registration/frontdeskservices.h"

using namespace orv::app;
using namespace orv::reception;

namespace {

using orvtest::u;

// The front desk's lists as a test sees them: counts of the timer and
// refresh calls, and whether the cash desk holds an unpaid row.
struct DeskCalls {
    int stops = 0;
    int starts = 0;
    int refreshes = 0;
    bool unpaid = false;
};

class FamilyCommands : public ReceptionDbTest
{
protected:
    QList<QList<Schema::Table>> moreTables() const override { return {orv::masterdata::tables()}; }
    void SetUp() override
    {
        ReceptionDbTest::SetUp();
        if (!ready())
            return;
        // The commands need a reception level of 2. NeedReceptionLevelTwo lowers it to 1 and
        // expects a refusal.
        UserRec().UserLogin_B = true;
        UserRec().UserId_T = u("kim");
        Pass().Pass_Jubsu_I = 2;
        SetupRecord &s = Setup_Rec();
        // With AskKwaSu_I at 2 the department of a member is checked against the configured ones,
        // here 1 and 2. The rows from member() use 2 and pass, while a row with 5 is refused.
        s.User.AskKwaSu_I = 2;
        s.User.UserKwaTabIndex = 1;
        s.Kwa(1).Hos.Kwa_I = 1;
        s.Kwa(2).Hos.Kwa_I = 2;
        // The hooks capture this fixture and write to its counters, so they have to be set again
        // for every new fixture object before a command runs. The counters start at zero with that
        // object.
        FrontDeskLists &l = frontDeskLists();
        l.stopRefreshTimer = [this] { ++calls.stops; };
        l.startRefreshTimer = [this] { ++calls.starts; };
        l.Refresh_Waiting_Lists = [this] { ++calls.refreshes; };
        l.unpaidAtCashDesk = [this](const QString &) { return calls.unpaid; };
        // This is the panel's own patient. Its card number stays unset here, so a test can tell
        // whether a command wrote to it.
        exec(Sql("INSERT INTO person (chartno_t, chartno_s, nm_t, ymdstart_t, ymdlast_t) "
                 "VALUES ('100', 100, '홍길동', '20000101', '20050101')"));
    }

    // The panel of patient 100, loaded, with one card valid at 20050610.
    static RegistrationPanel panel()
    {
        RegistrationPanel p;
        p.mask[0] = u("100");
        p.mask[1] = u("8001011234560");
        p.mask[2] = u("123456");
        p.text[0] = u("홍길동");
        p.text[1] = u("02-111-2222");
        p.text[4] = u("서울시 중구");
        p.text[5] = u("1번지");
        // The members have no address of this kind, and the save test expects their email_t to
        // stay empty, so a value copied from the panel would show up there.
        p.text[8] = u("panel@mail");
        p.combo[0] = 1;
        p.combo[5] = 1;
        p.kwaItem = u("01.내과");
        p.inf = editCaption();
        p.familySw = 0;
        p.workingDate = u("20050610");
        // The number of this first card is what the members' johapno_t is expected to hold after a
        // save. The empty second card must not count, as johapcount_i is expected to be 1.
        p.cards = {{u("20050601"), u("12345678"), u("서울"), u("J2"), u("홍길동"), u("8001011234560"), u("0"), u("1")},
                   {}};
        return p;
    }

    // Builds a grid row whose telephones, department and room differ from the panel's. An empty
    // `stored` makes the row a new member; a stored member carries its chart number there as well,
    // and the two must agree for a save to go through.
    static FamilyRow member(const char *family, const char *chartNo, const char *name, const char *stored = "")
    {
        FamilyRow r;
        r.family = u(family);
        r.chartNo = u(chartNo);
        r.name = u(name);
        // Read as a birth date of 1 January 2005, this gives an age of five months on both 10 and
        // 15 June 2005, which is stored as 0.05.
        r.juMin = u("0501014");
        r.telOffice = u("02-333");
        r.telHp = u("010-444");
        r.storedChartNo = u(stored);
        r.kwa = 2;
        r.sil = 3;
        r.memoSend = u("전달");
        r.memo = u("메모");
        return r;
    }

    FamilyContext context(bool registrationMode = false)
    {
        // The date here is five days later than the panel's working date of 20050610. New members
        // get 20050615 as first and last visit in person, while a visit in list is filed under
        // 20050610.
        return {AdoEngine().Db, Setup_Rec(), u("WS1"), u("20050615"), u("간호사"), u("09:10:11"), registrationMode};
    }

    // Runs the command and shows what it returns, as the panel does; the
    // rules' own questions stay in `asked`.
    void run(int item, QList<FamilyRow> &rows, int active = 0, bool registrationMode = false)
    {
        RegistrationPanel p = panel();
        said = runFamilyCommand(item, p, rows, active, context(registrationMode));
        // The copy has to be taken before the loop, because Msg::show adds the returned verdicts
        // to the same list of texts.
        asked = msgs->texts();
        for (const Verdict &v : said)
            Msg::show(v);
        // `active` is a by-value parameter of run(), so the row chosen by the command would be
        // lost to the test without this copy.
        lastActive = active;
    }

    // A row read after the rules, which may have closed the engine's connection.
    static QString read(const Sql &q)
    {
        EXPECT_TRUE(AdoEngine().Db.openForUse());
        return orvtest::firstRow(q);
    }

    static QString person(const char *chartNo, const char *columns)
    {
        // Column names cannot be bound as SQL parameters, so they are put into the statement text,
        // while the chart number is bound.
        return read(
            Sql(QStringLiteral("SELECT %1 FROM person WHERE chartno_t = ?").arg(u(columns)), {u(chartNo)}));
    }

    DeskCalls calls;
    int lastActive = -1;
    QList<Verdict> said;
    QStringList asked;
};

TEST_P(FamilyCommands, SaveOnlyWritesANewMemberWithThePanelsHouseholdData)
{
    QList<FamilyRow> rows = {member("2", "200", "홍아들")};

    run(0, rows);

    EXPECT_EQ(msgs->texts(), QStringList{u("저장완료")});
    // Telephone at home, postcode and address come from the panel, and the office and mobile
    // numbers, department, room and both memos from the member's row.
    EXPECT_EQ(person("200", "nm_t, jumin_t, telhome_t, teloffice_t, telhp_t, post_t, addr1_t, addr2_t, kwa_i, sil_i, "
                            "memosend_t, memo_t, email_t, bunbohum_i, ymdstart_t, ymdlast_t, family_i, johapno_t, "
                            "johapcount_i, familysw_i"),
              u("홍아들|0501014|02-111-2222|02-333|010-444|123456|서울시 중구|1번지|2|3|전달|메모||1|20050615|"
                "20050615|2|12345678|1|0"));
    EXPECT_EQ(read(Sql("SELECT family_i, johapno_t FROM personjohap WHERE chartno_t = '200'")),
              u("2|12345678"));
    EXPECT_EQ(rows[0].storedChartNo, u("200")) << "the row now stands for a stored patient";
    EXPECT_EQ(person("200", "age_t"), u("0.05"));
    EXPECT_EQ(calls.stops, 1);
    EXPECT_EQ(calls.starts, 1);
}

TEST_P(FamilyCommands, SavingAStoredMemberKeepsItsStartAndMovesItsLastVisitForwardOnly)
{
    // The two last visits lie on either side of the context's 20050615: 20050101 is earlier and
    // moves up to it, 20051231 is later and stays.
    exec(Sql("INSERT INTO person (chartno_t, nm_t, ymdstart_t, ymdlast_t) VALUES ('200', 'OLD', '19990101', '20050101')"));
    exec(Sql("INSERT INTO person (chartno_t, nm_t, ymdstart_t, ymdlast_t) VALUES ('201', 'OLD', '19990101', '20051231')"));
    QList<FamilyRow> rows = {member("2", "200", "홍아들", "200"), member("3", "201", "홍부", "201")};

    run(0, rows, 0);
    run(0, rows, 1);

    EXPECT_EQ(person("200", "nm_t, ymdstart_t, ymdlast_t"), u("홍아들|19990101|20050615"));
    EXPECT_EQ(person("201", "nm_t, ymdstart_t, ymdlast_t"), u("홍부|19990101|20051231"));
}

// One save that must leave person and list untouched: the menu item, the two row values that cause
// the refusal, and the texts expected in order, with a question before the closing message.
struct RefusedCase {
    const char *name;
    int item;
    const char *juMin;
    const char *stored;
    QStringList texts;
};

TEST_P(FamilyCommands, RefusedSavesWriteNothing)
{
    // The first case has a resident number of 12 characters, which raises a question that is
    // answered with No. In the second the row shows chart number 200 but stands for stored patient
    // 999, so it is refused without a question and the prepared answer is not needed.
    const RefusedCase cases[] = {
        {"resident_number_answered_no", 1, "050101423456", "", {u("주민번호가 정확하지 않습니다.\r\n\r\n그래도 저장 할까요?"),
                                                                 u("저장하지 못하였습니다.")}},
        {"stored_number_differs", 0, "0501014", "999", {u("저장하지 못하였습니다.")}},
    };
    for (const RefusedCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Messages add up over the loop, so those of the previous case must go before the texts
        // are compared.
        msgs->clear();
        QList<FamilyRow> rows = {member("2", "200", "홍아들", c.stored)};
        rows[0].juMin = u(c.juMin);
        msgs->answer(Msg::No);

        run(c.item, rows);

        EXPECT_EQ(msgs->texts(), c.texts);
        EXPECT_EQ(person("200", "nm_t"), QString());
        // The first case asks for save and receive, so an empty list shows that a refused save
        // also stops the reception.
        EXPECT_EQ(read(Sql("SELECT chartno_t FROM list")), QString());
    }
}

TEST_P(FamilyCommands, DepartmentOfAMemberIsChecked)
{
    QList<FamilyRow> rows = {member("2", "200", "홍아들")};
    rows[0].kwa = 5;

    run(0, rows);

    EXPECT_EQ(msgs->texts(), (QStringList{u("진료과를 정확하게 선택하세요"), u("저장하지 못하였습니다.")}));
    EXPECT_TRUE(asked.isEmpty()) << "the refusal comes back with the command";
    // The first verdict is the reason, the second the closing message that nothing was saved.
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said[0].title, u("진료과 선택"));
    EXPECT_EQ(person("200", "nm_t"), QString());
}

// Database errors of the member saves come back member by member, each
// followed by the save's own refusal; a member whose row cannot be read
// ends the command there, without a closing message.
TEST_P(FamilyCommands, DatabaseErrorsOfEachMemberComeBackInOrder)
{
    struct ErrorCase {
        const char *name;
        const char *dropped;
        QStringList titles; // "" for the program's title
        QStringList texts;  // "*" for the database's own text
    };
    const QString notSaved = u("저장하지 못하였습니다.");
    const QString saveError = u("저장 에러");
    // The order of the cases matters, because a dropped table stays dropped for the next one.
    // Without personjohap each of the two members gives a database text and a refusal, and the
    // closing message makes five. Without person the first member's row cannot be read, and that
    // single error is the whole result.
    const ErrorCase cases[] = {
        {"cards_not_written", "DROP TABLE personjohap",
         {QString(), saveError, QString(), saveError, QString()},
         {u("*"), notSaved, u("*"), notSaved, u("저장완료")}},
        {"member_row_unreadable", "DROP TABLE person", {QString()}, {u("*")}},
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.name);
        msgs->clear();
        exec(Sql(c.dropped));
        QList<FamilyRow> rows = {member("2", "200", "홍아들"), member("3", "201", "홍딸")};

        // Item 6 goes on to the second member after the first one fails, which is why the errors
        // come in pairs.
        run(6, rows);

        EXPECT_TRUE(asked.isEmpty());
        ASSERT_EQ(msgs->shown().size(), c.texts.size());
        for (qsizetype i = 0; i < c.texts.size(); ++i) {
            const Msg::Scripted::Shown &m = msgs->shown()[i];
            EXPECT_EQ(m.title, c.titles[i].isEmpty() ? Msg::defaultTitle() : c.titles[i]) << i;
            if (c.texts[i] == QLatin1String("*"))
                EXPECT_FALSE(m.text.isEmpty()) << i;
            else
                EXPECT_EQ(m.text, c.texts[i]) << i;
        }
    }
}

TEST_P(FamilyCommands, SaveAndReceiveWritesTheMembersVisit)
{
    QList<FamilyRow> rows = {member("2", "200", "홍아들")};

    run(1, rows);

    EXPECT_EQ(msgs->texts(), QStringList{u("저장완료")});
    // The visit takes its date from the panel, time and nurse from the context, and department 2
    // and room 3 from the member's row.
    EXPECT_EQ(read(Sql("SELECT chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, sw_degi_i, timejubsu_t, nm_nurse_t, "
                                    "nm_t, age_t, johapno_t, new_i FROM list")),
              u("200|20050610|2|1|3|1|09:10:11|간호사|홍아들|0.05|12345678|0"));
    EXPECT_EQ(calls.refreshes, 1);
}

TEST_P(FamilyCommands, ReceptionOfAStoredMemberAsksAboutAnUnpaidVisit)
{
    // Patient 200 already has a visit on the panel's working date in department 2, the one the
    // member's row names, with 700 still open. Receiving the patient again therefore meets this
    // row.
    exec(Sql("INSERT INTO person (chartno_t, nm_t) VALUES ('200', '홍아들')"));
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, timejubsu_t, price_s_hunmisu_s) "
             "VALUES ('200', '20050610', 2, 1, '08:00:00', 700)"));
    // This makes the cash desk hook report an unpaid row, which triggers the question; Yes lets
    // the reception go on.
    calls.unpaid = true;
    msgs->answer(Msg::Yes);
    QList<FamilyRow> rows = {member("2", "200", "홍아들", "200")};

    run(2, rows);

    ASSERT_EQ(msgs->texts().size(), 2);
    EXPECT_EQ(msgs->titles().value(0), u("수납 대기중"));
    EXPECT_EQ(msgs->texts().value(1), u("대기자등록완료"));
    // The reception updates the existing visit: its time moves from 08:00:00 to 09:10:11, and the
    // open 700 is left as it was.
    EXPECT_EQ(read(Sql("SELECT sw_degi_i, sw_sunap_i, timejubsu_t, price_s_hunmisu_s FROM list")),
              u("9|1|09:10:11|700")) << "no re-reception question and no balance column";
}

TEST_P(FamilyCommands, ChartNumberGoesToTheFirstRowWithoutOneInRegistrationMode)
{
    // The highest number in use becomes 150, so the next one handed out is 151.
    exec(Sql("INSERT INTO person (chartno_t, chartno_s, nm_t) VALUES ('150', 150, 'X')"));
    QList<FamilyRow> rows = {member("0", "100", "홍길동", "100"), member("2", "", ""), member("2", "", "")};

    run(4, rows, 0, false);
    EXPECT_EQ(rows[1].chartNo, QString()) << "list mode";

    // Row 0 has a number already, so row 1 gets 151 and becomes the active row. Row 2 stays empty
    // because one call fills one row.
    run(4, rows, 0, true);
    EXPECT_EQ(rows[1].chartNo, u("151"));
    EXPECT_EQ(rows[2].chartNo, QString());
    EXPECT_EQ(lastActive, 1);
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_P(FamilyCommands, TakenNumberOfANewMemberMovesOnInBothColumns)
{
    // With automatic numbering on, a new member whose number 200 belongs to someone else is given
    // 201 instead of overwriting that patient.
    Setup_Rec().Kwa(1).Jin.AutoChtNo_B = true;
    exec(Sql("INSERT INTO person (chartno_t, chartno_s, nm_t) VALUES ('200', 200, 'OTHER')"));
    QList<FamilyRow> rows = {member("2", "200", "홍아들")};

    run(1, rows);

    EXPECT_EQ(rows[0].chartNo, u("201"));
    // Both columns have to change together, as a row whose two numbers differ is refused at the
    // next save.
    EXPECT_EQ(rows[0].storedChartNo, u("201"));
    EXPECT_EQ(person("200", "nm_t"), u("OTHER"));
    EXPECT_EQ(person("201", "nm_t"), u("홍아들"));
    EXPECT_EQ(read(Sql("SELECT chartno_t FROM list")), u("201")) << "received under the saved number";
}

TEST_P(FamilyCommands, SaveAllSkipsThePanelsPatientAndRowsThatCannotBeSaved)
{
    exec(Sql("INSERT INTO person (chartno_t, nm_t) VALUES ('300', 'OLD')"));
    // In order: the panel's own patient, a new member, a row without a number, a row whose number
    // 301 differs from its stored 300, and a stored member whose numbers agree. The second and the
    // last are written, the others are passed over without a message.
    QList<FamilyRow> rows = {member("0", "100", "홍길동", "100"), member("2", "200", "홍아들"),
                             member("2", "", "이름만"), member("3", "301", "홍부", "300"),
                             member("1", "300", "홍처", "300")};

    // The active row is the one without a number, so the result shows that saving all does not
    // depend on where the cursor is.
    run(6, rows, 2);

    EXPECT_EQ(msgs->texts(), QStringList{u("저장완료")});
    EXPECT_EQ(person("100", "johapno_t"), QString()) << "the panel's own patient is skipped";
    EXPECT_EQ(person("200", "family_i, johapno_t, kwa_i, memo_t"), u("2|12345678|2|메모"));
    EXPECT_EQ(person("301", "nm_t"), QString());
    EXPECT_EQ(person("300", "nm_t, family_i"), u("홍처|1"));
    EXPECT_EQ(read(Sql("SELECT family_i FROM personjohap WHERE chartno_t = '300'")), u("1"));
}

TEST_P(FamilyCommands, NeedReceptionLevelTwo)
{
    Pass().Pass_Jubsu_I = 1;
    QList<FamilyRow> rows = {member("2", "200", "홍아들")};

    run(0, rows);

    EXPECT_EQ(msgs->titles(), QStringList{u("사용자 권한 제한")});
    EXPECT_EQ(person("200", "nm_t"), QString());
    // The refusal comes before the refresh timer is touched, so there is nothing to start again.
    EXPECT_EQ(calls.stops, 0);
}

TEST_P(FamilyCommands, ReceptionOfAListedPatientTakesTheSelectedTabs)
{
    exec(Sql("UPDATE person SET jumin_t = '8001011234560', kwa_i = 1 WHERE chartno_t = '100'"));
    Setup_Rec().User.User_Kwa_Ask_I = 1;
    Setup_Rec().User.User_JinRouSil_I = 4;
    struct TabCase {
        short kwa, room;
        const char *visit;
    };
    // A tab index of -1 means nothing is selected, and the visit then gets department 1 and the
    // room 4 set for the user. With tabs 2 and 3 selected, those win over both.
    const TabCase cases[] = {{-1, -1, "1|4"}, {2, 3, "2|3"}};
    for (const TabCase &c : cases) {
        // A visit left from the previous case would be met again as an existing one, so the list
        // is emptied first.
        exec(Sql("DELETE FROM list"));
        frontDeskLists().selectedKwa = [&c] { return c.kwa; };
        frontDeskLists().selectedRoom = [&c] { return c.room; };
        RegistrationPanel p;
        p.workingDate = u("20050610");

        // The panel holds nothing but the working date, and the chart number is passed with spaces
        // around it. The call has to trim the number and load the patient itself, after which the
        // panel shows the caption of a stored patient.
        EXPECT_TRUE(receiveSelectedPatient(p, u(" 100 "),
                                           {AdoEngine().Db, Setup_Rec(), u("간호사"), u("09:10:11"), QDate(2005, 6, 10)}));

        EXPECT_EQ(read(Sql("SELECT kwa_i, sil_i FROM list WHERE chartno_t = '100'")), u(c.visit));
        EXPECT_EQ(p.inf, editCaption());
    }
    // One refresh is expected for each of the two receptions, and each stop of the timer must be
    // matched by a start.
    EXPECT_EQ(calls.refreshes, 2);
    EXPECT_EQ(calls.stops, calls.starts);
}

ORV_DB_TEST_SUITE(FamilyCommands);

} // namespace
