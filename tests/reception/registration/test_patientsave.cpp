/*
 * Checks what saving a registration panel writes to the patient row and its cards, when it asks
 * first, and who may save. The tests store rows, build a panel, call writePatient and read both
 * tables back as joined text. The panel's caption, the automatic numbering option and the row
 * already stored under the number together decide between a new patient, an update, another number
 * and a question. Scripted answers must be set before the save that asks. The last cases check the
 * user's right on shared session state.
 */
#include "reception/receptiontest.h"
#include "reception/registration/firstrow.h"
#include "support/verdict.h"

#include "app/db/schema.h"
#include "reception/receptionschema.h"
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"
#include "reception/registration/patientsave.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace orv::app;
using namespace orv::reception;

namespace {

using orvtest::u;

// A panel of patient `chartNo` at working date 20050610 with a card of
// 20050301, one of 20050601 and one dated after the working date.
RegistrationPanel panel(const char *chartNo, const QString &inf)
{
    RegistrationPanel p;
    p.mask[0] = u(chartNo);
    p.mask[1] = u("8001011234560");
    p.text[0] = u("홍길동");
    p.combo[0] = 1;
    p.combo[5] = 2;
    p.kwaItem = u("01.내과");
    p.inf = inf;
    p.workingDate = u("20050610");
    // The cards stand newest first, and the first is dated after the working date, so a save that
    // simply took the first card as the valid one would be caught.
    p.cards = {{u("20050701"), u("LATER"), u("후"), u("J3"), u("홍"), u(""), u("0"), u("1")},
               {u("20050601"), u("VALID"), u("서울"), u("J2"), u("홍길동"), u("8001011234560"), u("0"), u("1")},
               {u("20050301"), u("OLDER"), u("부산"), u("J1"), u("홍길동"), u(""), u("0"), u("1")}};
    return p;
}

SaveOptions options(bool autoNo = false)
{
    // Today, 20050615, differs from the panel's working date 20050610, so a start date read back
    // shows which of the two was used.
    return {autoNo, u("WS1"), u("20050615")};
}

// The person row's values of the columns asked, '|' between.
QString person(const char *chartNo, const char *columns)
{
    // Column names cannot be bound as parameters, so they are pasted into the statement; only the
    // chart number is bound.
    return orvtest::firstRow(
        Sql(QStringLiteral("SELECT %1 FROM person WHERE chartno_t = ?").arg(u(columns)), {u(chartNo)}));
}

// The patient's cards as "date:code", oldest first.
QString cards(const char *chartNo)
{
    // Errors left by an earlier statement would otherwise show up in the failure message below.
    AdoEngine().Db.Errors.clear();
    QSqlQuery *q = AdoEngine().Db.run(
        Sql("SELECT ymdjohap_t, johapno_t FROM personjohap WHERE chartno_t = ? ORDER BY ymdjohap_t", {u(chartNo)}));
    EXPECT_NE(q, nullptr) << AdoEngine().Db.Errors.join(QLatin1Char('|')).toStdString();
    QStringList out;
    // The check above does not stop the function, so a failed query still arrives here as null and
    // must be tested again.
    while (q && q->next())
        out << q->value(0).toString().trimmed() + QLatin1Char(':') + q->value(1).toString().trimmed();
    AdoEngine().Db.release(q);
    return out.join(QLatin1Char(' '));
}

using PatientSaves = ReceptionDbTest;

// All three cards are stored and counted, but the patient row names only the newest one not after
// the working date: 20050701 is later than 20050610, so 20050601 with VALID is taken. The last
// visit stays blank, because saving a registration is not a visit.
TEST_P(PatientSaves, NewPatientWithCardsValidAtTheWorkingDate)
{
    RegistrationPanel p = panel("100", newCaption());

    const PatientSave s = writePatient(AdoEngine().Db, p, options());

    EXPECT_TRUE(s.saved);
    EXPECT_TRUE(s.isNew);
    EXPECT_EQ(s.verdict, Verdict::done());
    EXPECT_EQ(person("100", "nm_t, ymdstart_t, ymdlast_t, johapcount_i, ymdjohap_t, johapno_t, kwa_i, sil_i, chartno_s"),
              u("홍길동|20050615||3|20050601|VALID|1|2|100"));
    EXPECT_EQ(cards("100"), u("20050301:OLDER 20050601:VALID 20050701:LATER"));
}

TEST_P(PatientSaves, PlaceholderIsOverwrittenAsNew)
{
    // A name made of '^' and the workstation marks a number that is reserved but has no patient
    // yet. The save therefore reports a new patient and sets the start date, although a row
    // exists.
    exec(Sql("INSERT INTO person (chartno_t, chartno_s, nm_t) VALUES ('100', 100, '^WS1')"));
    RegistrationPanel p = panel("100", newCaption());

    const PatientSave s = writePatient(AdoEngine().Db, p, options());

    EXPECT_TRUE(s.saved);
    EXPECT_TRUE(s.isNew);
    EXPECT_EQ(person("100", "nm_t, ymdstart_t"), u("홍길동|20050615"));
}

// Stored cards are replaced by the panel's: GONE is missing from the panel and disappears, and
// STALE gives way to LATER of the same date. KEPT, dated 20060101 and so after the working date,
// stays although the panel does not hold it. The card of patient 999 shows that the replacement is
// limited to one chart number. The panel sets no family value, so the stored 2 remains.
TEST_P(PatientSaves, ExistingPatientKeepsStartLastVisitAndLaterCards)
{
    exec(Sql("INSERT INTO person (chartno_t, nm_t, ymdstart_t, ymdlast_t, familysw_i) "
             "VALUES ('100', 'OLD', '20000101', '20050501', 2)"));
    exec(Sql("INSERT INTO personjohap (chartno_t, ymdjohap_t, johapno_t) VALUES ('100', '20040101', 'GONE')"));
    exec(Sql("INSERT INTO personjohap (chartno_t, ymdjohap_t, johapno_t) VALUES ('100', '20060101', 'KEPT')"));
    exec(Sql("INSERT INTO personjohap (chartno_t, ymdjohap_t, johapno_t) VALUES ('100', '20050701', 'STALE')"));
    exec(Sql("INSERT INTO personjohap (chartno_t, ymdjohap_t, johapno_t) VALUES ('999', '20040101', 'OTHER')"));
    RegistrationPanel p = panel("100", editCaption());

    const PatientSave s = writePatient(AdoEngine().Db, p, options());

    EXPECT_TRUE(s.saved);
    EXPECT_FALSE(s.isNew);
    EXPECT_EQ(person("100", "nm_t, ymdstart_t, ymdlast_t, familysw_i"), u("홍길동|20000101|20050501|2"));
    EXPECT_EQ(cards("100"), u("20050301:OLDER 20050601:VALID 20050701:LATER 20060101:KEPT"));
    EXPECT_EQ(cards("999"), u("20040101:OTHER"));
}

TEST_P(PatientSaves, ExistingPatientWithoutStartDateGetsToday)
{
    exec(Sql("INSERT INTO person (chartno_t, nm_t) VALUES ('100', 'OLD')"));
    RegistrationPanel p = panel("100", editCaption());
    // Unlike in the test above, the panel carries a family value, and it is written. With no cards
    // the count becomes 0 and the card number is blank.
    p.familySw = 1;
    p.cards.clear();

    EXPECT_TRUE(writePatient(AdoEngine().Db, p, options()).saved);

    EXPECT_EQ(person("100", "ymdstart_t, johapcount_i, johapno_t, familysw_i"), u("20050615|0||1"));
}

// A panel loaded from patient 100 and saved reads what it wrote: saved
// again it asks nothing; a change stored elsewhere after that is asked
// about, and No writes nothing and asks for the stored patient to be loaded.
TEST_P(PatientSaves, APanelReadsWhatItSavedAndAsksAboutLaterChangesOnly)
{
    exec(Sql("INSERT INTO person (chartno_t, nm_t, ymdstart_t) VALUES ('100', 'OLD', '20000101')"));
    RegistrationPanel p = panel("100", editCaption());
    // The stamp stands for the stored state the panel was read from. It has to be taken after the
    // insert and before the first save, or the comparison would start from the wrong state.
    p.read = {u("100"), patientStamp(AdoEngine().Db, u("100"), p.workingDate), u("09:00:00")};

    ASSERT_TRUE(writePatient(AdoEngine().Db, p, options()).saved);
    // The save renews the panel's stamp. With the old stamp kept, the second save would take the
    // panel's own first write for a change made elsewhere.
    EXPECT_EQ(p.read.stamp, patientStamp(AdoEngine().Db, u("100"), p.workingDate));
    p.text[1] = u("02-123-4567");
    EXPECT_TRUE(writePatient(AdoEngine().Db, p, options()).saved);
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();

    exec(Sql("UPDATE person SET telhp_t = '010-9999-0000' WHERE chartno_t = '100'"));
    p.text[1] = u("02-765-4321");
    msgs->answer(Msg::No);
    const PatientSave s = writePatient(AdoEngine().Db, p, options());

    EXPECT_EQ(msgs->titles(), QStringList{u("다른 곳에서 바뀐 신상")});
    EXPECT_FALSE(s.saved);
    EXPECT_TRUE(s.reopen);
    // The home number is still that of the second save, not 02-765-4321, and the mobile number
    // written in between is intact.
    EXPECT_EQ(person("100", "telhome_t, telhp_t"), u("02-123-4567|010-9999-0000"));
}

TEST_P(PatientSaves, FailedWriteLeavesThePatientAndCardsAsStored)
{
    exec(Sql("INSERT INTO personjohap (chartno_t, ymdjohap_t, johapno_t) VALUES ('100', '20040101', 'STORED')"));
    exec(Sql("DROP TABLE person"));
    // The table is rebuilt with three columns only, so the chart number and name can still be
    // read, but writing the full patient row fails.
    exec(Sql("CREATE TABLE person (chartno_t varchar(15) NOT NULL DEFAULT ' ', nm_t varchar(20) NOT NULL DEFAULT ' ', "
             "ymdstart_t varchar(8) NOT NULL DEFAULT ' ')"));
    RegistrationPanel p = panel("100", newCaption());

    const PatientSave s = writePatient(AdoEngine().Db, p, options());

    EXPECT_FALSE(s.saved);
    EXPECT_FALSE(s.dbError.isEmpty());
    EXPECT_EQ(s.verdict, Verdict::refused(u("저장하지 못하였습니다."), u("저장 에러"), Msg::Information));
    // The stored card is still there and none of the panel's cards was added, so patient and cards
    // are saved together or not at all.
    EXPECT_EQ(cards("100"), u("20040101:STORED"));
    EXPECT_EQ(person("100", "nm_t"), QString());
    EXPECT_EQ(p.text[0], u("홍길동")) << "the panel keeps what was typed";
}

// A new patient under automatic numbering gives way when the number is taken: 100 belongs to
// OTHER, so the save goes to 101. Both the result and the panel must report 101, since a caller
// still holding 100 would carry on with the other patient. The row and card under 100 stay
// untouched.
TEST_P(PatientSaves, TakenNumberUnderAutomaticNumberingMovesOn)
{
    exec(Sql("INSERT INTO person (chartno_t, chartno_s, nm_t) VALUES ('100', 100, 'OTHER')"));
    exec(Sql("INSERT INTO personjohap (chartno_t, ymdjohap_t, johapno_t) VALUES ('100', '20040101', 'THEIRS')"));
    RegistrationPanel p = panel("100", newCaption());

    const PatientSave s = writePatient(AdoEngine().Db, p, options(true));

    EXPECT_TRUE(s.saved);
    EXPECT_EQ(s.chartNo, u("101"));
    EXPECT_EQ(p.chartNo(), u("101"));
    EXPECT_EQ(person("100", "nm_t"), u("OTHER"));
    EXPECT_EQ(cards("100"), u("20040101:THEIRS"));
    EXPECT_EQ(person("101", "nm_t, ymdstart_t"), u("홍길동|20050615"));
}

TEST_P(PatientSaves, TakenNumberWithoutAutomaticNumberingUpdatesThatRow)
{
    exec(Sql("INSERT INTO person (chartno_t, nm_t, ymdstart_t) VALUES ('100', 'OTHER', '20000101')"));
    RegistrationPanel p = panel("100", newCaption());
    msgs->answer(Msg::Yes);

    const PatientSave s = writePatient(AdoEngine().Db, p, options(false));

    EXPECT_EQ(msgs->titles(), QStringList{u("같은 챠트번호 존재")}) << "asked first";
    EXPECT_TRUE(s.saved);
    EXPECT_FALSE(s.isNew);
    // The name is replaced but the start date of the stored row stays, as this is an update and
    // not a new registration.
    EXPECT_EQ(person("100", "nm_t, ymdstart_t"), u("홍길동|20000101"));
}

ORV_DB_TEST_SUITE(PatientSaves);

// A panel not loaded from the patient stored under its number: new, or
// cleared after a save and still holding the saved number.
struct UnloadedCase {
    const char *name;
    const char *inf;
    bool autoNo;
    int answer;
};

// A panel with the new caption under automatic numbering is not in this table: that pair moves on
// to another number, as TakenNumberUnderAutomaticNumberingMovesOn shows. With the other caption
// the question comes even when numbering is automatic.
const UnloadedCase kUnloaded[] = {
    {"cleared_panel_no", "", false, Msg::No},
    {"cleared_panel_automatic_numbers_no", "", true, Msg::No},
    {"new_panel_no", "신 규", false, Msg::No},
    {"cleared_panel_automatic_numbers_yes", "", true, Msg::Yes},
};

class UnloadedPanelSaves : public DbCaseTest<UnloadedCase>
{
protected:
    // The tables must exist before the test body starts, because it inserts a patient and a card
    // before any save.
    QList<QList<Schema::Table>> initialTables() const override { return {orv::reception::tables()}; }
};

// The save names both patients and writes nothing unless the user agrees;
// a Yes saves over the stored patient as over a loaded one.
TEST_P(UnloadedPanelSaves, AsksNamingBothPatientsBeforeWritingOverTheStoredOne)
{
    exec(Sql("INSERT INTO person (chartno_t, chartno_s, nm_t, jumin_t, ymdstart_t) "
             "VALUES ('100', 100, 'OTHER', '7505051123455', '20000101')"));
    exec(Sql("INSERT INTO personjohap (chartno_t, ymdjohap_t, johapno_t) VALUES ('100', '20040101', 'THEIRS')"));
    msgs->answer(row().answer);
    RegistrationPanel p = panel("100", u(row().inf));

    const PatientSave s = writePatient(AdoEngine().Db, p, options(row().autoNo));

    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown()[0].text, u("챠트번호 : 100\r\n\r\n등록된 환자 : OTHER\r\n\r\n저장할 환자 : 홍길동\r\n\r\n"
                                       "위 챠트번호로 등록된 환자가 있습니다.\r\n\r\n"
                                       "등록된 환자의 신상을 저장할 환자로 바꿀까요?"));
    EXPECT_EQ(msgs->shown()[0].title, u("같은 챠트번호 존재"));
    // The second button is the default, so confirming without choosing means No and overwrites
    // nothing.
    EXPECT_EQ(msgs->shown()[0].style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    EXPECT_EQ(person("101", "nm_t"), QString()) << "no patient under another number";
    if (row().answer == Msg::No) {
        EXPECT_FALSE(s.saved);
        EXPECT_EQ(s.verdict, Verdict::failed());
        EXPECT_EQ(person("100", "nm_t, jumin_t, ymdstart_t"), u("OTHER|7505051123455|20000101"));
        EXPECT_EQ(cards("100"), u("20040101:THEIRS"));
    } else {
        EXPECT_TRUE(s.saved);
        EXPECT_FALSE(s.isNew);
        EXPECT_EQ(s.chartNo, u("100"));
        EXPECT_EQ(person("100", "nm_t, jumin_t, ymdstart_t"), u("홍길동|8001011234560|20000101"));
        // After a Yes the old card of 20040101 is gone too, so no card of the former patient is
        // left under the new name.
        EXPECT_EQ(cards("100"), u("20050301:OLDER 20050601:VALID 20050701:LATER"));
    }
}

ORV_DB_CASE_TEST_SUITE(UnloadedPanelSaves, kUnloaded);

struct RightCase {
    const char *name;
    bool loggedIn;
    short level;
    bool allowed;
};

// The third case has the sufficient level 2 but no login, which shows that the level alone does
// not give the right.
const RightCase kRights[] = {
    {"level_two", true, 2, true},
    {"level_one", true, 1, false},
    {"not_logged_in", false, 2, false},
};

class SaveRight : public ::testing::TestWithParam<RightCase>
{
};

TEST_P(SaveRight, NeedsReceptionLevelTwo)
{
    // The session objects are shared by the whole program, so each case sets all the values it
    // depends on and does not rely on the order of the cases.
    UserRec().UserLogin_B = GetParam().loggedIn;
    UserRec().UserId_T = u("kim");
    Pass().Pass_Jubsu_I = GetParam().level;

    const Verdict expected = GetParam().allowed
                                 ? Verdict::done()
                                 : Verdict::refused(u("로그인한 'kim' 사용자는 권한이 제한되어 있습니다. 사용자등록을 확인하세요"),
                                                    u("사용자 권한 제한"), Msg::Information);
    EXPECT_EQ(receptionRight(), expected);
}

INSTANTIATE_TEST_SUITE_P(Registration, SaveRight, ::testing::ValuesIn(kRights), orvtest::caseName);

} // namespace
