/*
 * Checks three lookups of a patient record: by chart number with the insurance card valid at a
 * date, by resident number for a duplicate, and by chart number for the name alone. PersonCases
 * fills person and personjohap from the shared tables before each case, and a small fixture per
 * lookup brings its own case type. The tests compare the return value and the fields left in the
 * object. The last test runs without the tables to see what a failed read leaves behind.
 */
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/db/schema.h"
#include "reception/records/class_w_rec_person.h"
#include "reception/receptionschema.h"

using namespace orv::app;

namespace {

struct PatientCase {
    const char *chartNo;
    const char *name;
    const char *juMin;
    const char *johapNo; // the person row's copy of the card
    int johapCount;      // as stored by the last registration save
};

struct CardRow {
    const char *chartNo;
    const char *ymd;
    const char *johapNo;
};

// Patient 100 has two cards; patient 200 only a card dated later than the
// cases ask about; 300 is another workstation's placeholder; 101 shares
// 100's resident number.
const PatientCase kPatients[] = {
    {"100", "홍길동  ", "8001011234567", "COPY100", 5},
    {"101", "홍길순", "8001011234567", "COPY101", 0},
    {"200", "김철수", "7502022345678", "COPY200", 3},
    {"300", "^WS2", " ", " ", 0},
};

// The dates are YYYYMMDD text, which sorts in the same order as the days.
const CardRow kCards[] = {
    {"100", "20050301", "A1"},
    {"100", "20050601", "B2"},
    {"200", "20060101", "LATE"},
};

struct FindCase {
    const char *name;
    const char *chartNo;
    const char *ymd;
    bool found;
    const char *patientName;
    const char *johapNo;
    int johapCount;
};

// The latest card dated on or before the day wins, and the count covers the cards up to that day:
// for patient 100, 20050531 gives A1 and 1, 20050601 gives B2 and 2. With no card that early, the
// person row's copy and its stored count stay, as COPY100 and 5. Names and card numbers come back
// trimmed, but the chart number asked for is not, so " 100" finds nothing.
const FindCase kFinds[] = {
    {"day_before_second_card", "100", "20050531", true, "홍길동", "A1", 1},
    {"on_second_card", "100", "20050601", true, "홍길동", "B2", 2},
    {"before_any_card_keeps_the_copy", "100", "20050228", true, "홍길동", "COPY100", 5},
    {"only_card_dated_after", "200", "20051231", true, "김철수", "COPY200", 3},
    {"placeholder_is_a_row", "300", "20050601", true, "^WS2", "", 0},
    {"untrimmed_chart_number", " 100", "20050601", false, "", "", 0},
    {"unknown_chart_number", "999", "20050601", false, "", "", 0},
};

struct JuMinCase {
    const char *name;
    const char *juMin;
    const char *ownChartNo;
    bool duplicate;
    const char *otherChartNo;
    const char *otherName;
};

// Patients 100 and 101 share a number. Asked for 100, the test reports 101; asked with an empty
// chart number, as for a new patient, it excludes nobody and reports 100.
const JuMinCase kJuMins[] = {
    {"own_number_alone", "7502022345678", "200", false, "", ""},
    {"held_by_another_patient", "8001011234567", "100", true, "101", "홍길순"},
    {"new_patient_with_taken_number", "8001011234567", "", true, "100", "홍길동"},
    {"unknown_number", "9901011234567", "100", false, "", ""},
};

struct NameCase {
    const char *name;
    const char *chartNo;
    const char *expected;
};

// The chart number has to match exactly, and an empty name is the only sign that no row was found.
const NameCase kNames[] = {
    {"patient", "101", "홍길순"},
    {"placeholder", "300", "^WS2"},
    {"untrimmed_chart_number", "101 ", ""},
    {"missing", "999", ""},
};

} // namespace

// The patients and cards above on a fresh database, for each row of a table
// of cases.
template <typename Case>
class PersonCases : public DbCaseTest<Case>
{
protected:
    // The base set-up creates these tables, so they exist when the inserts below run.
    QList<QList<orv::app::Schema::Table>> initialTables() const override { return {orv::reception::tables()}; }
    void SetUp() override
    {
        DbCaseTest<Case>::SetUp();
        // The base class depends on the template parameter, so its members are not found by their
        // bare names; hence the full name here and this-> before exec.
        if (::testing::Test::IsSkipped())
            return;
        for (const PatientCase &p : kPatients)
            this->exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t, johapno_t, johapcount_i) VALUES (?, ?, ?, ?, ?)",
                           {QString::fromUtf8(p.chartNo), QString::fromUtf8(p.name), QString::fromUtf8(p.juMin),
                            QString::fromUtf8(p.johapNo), p.johapCount}));
        for (const CardRow &c : kCards)
            this->exec(Sql("INSERT INTO personjohap (chartno_t, ymdjohap_t, johapno_t) VALUES (?, ?, ?)",
                           {QString::fromUtf8(c.chartNo), QString::fromUtf8(c.ymd), QString::fromUtf8(c.johapNo)}));
    }
};

class PersonFind : public PersonCases<FindCase>
{
};

TEST_P(PersonFind, TakesTheCardValidAtTheDate)
{
    const FindCase &c = row();
    Class_W_Rec_Person p;
    // Both fields are filled beforehand: Nm_T must be replaced, or emptied when nothing is found,
    // while the duplicate test's field must come through unchanged.
    p.Nm_T = QStringLiteral("left over");
    p.JuMin_ChartNo_T = QStringLiteral("kept");

    EXPECT_EQ(p.Find_B(QString::fromUtf8(c.chartNo), QString::fromUtf8(c.ymd)), c.found);

    EXPECT_EQ(p.Finded_B, c.found);
    EXPECT_EQ(p.Nm_T, QString::fromUtf8(c.patientName));
    EXPECT_EQ(p.JohapNo_T, QString::fromUtf8(c.johapNo));
    EXPECT_EQ(p.JoHapCount_I, c.johapCount);
    EXPECT_EQ(p.JuMin_ChartNo_T, QStringLiteral("kept")) << "the duplicate test's result is not cleared";
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_CASE_TEST_SUITE(PersonFind, kFinds);

class ResidentNumber : public PersonCases<JuMinCase>
{
};

TEST_P(ResidentNumber, DuplicateHeldByAnotherPatient)
{
    const JuMinCase &c = row();
    Class_W_Rec_Person p;
    p.Nm_T = QStringLiteral("untouched");

    EXPECT_EQ(p.Find_JuMin_B(QString::fromUtf8(c.juMin), QString::fromUtf8(c.ownChartNo)), c.duplicate);

    // Both fields are empty when there is no duplicate, so the result of an earlier search cannot
    // linger.
    EXPECT_EQ(p.JuMin_ChartNo_T, QString::fromUtf8(c.otherChartNo));
    EXPECT_EQ(p.JuMin_Name_T, QString::fromUtf8(c.otherName));
    // The duplicate search can run on a record that is already loaded, because it leaves the
    // patient's own name alone.
    EXPECT_EQ(p.Nm_T, QStringLiteral("untouched"));
}

ORV_DB_CASE_TEST_SUITE(ResidentNumber, kJuMins);

class PersonName : public PersonCases<NameCase>
{
};

TEST_P(PersonName, ByChartNumber)
{
    EXPECT_EQ(Class_W_Rec_Person().Find_PersonName_T(QString::fromUtf8(row().chartNo)), QString::fromUtf8(row().expected));
}

ORV_DB_CASE_TEST_SUITE(PersonName, kNames);

using PersonRecords = DbTest;

TEST_P(PersonRecords, FailedReadLeavesTheEngineErrorAndClears)
{
    Class_W_Rec_Person p;
    p.Nm_T = QStringLiteral("left over");

    // This fixture asks for no tables, so the read of person fails.
    EXPECT_FALSE(p.Find_B(QStringLiteral("100"), QStringLiteral("20050601")));

    EXPECT_FALSE(p.Finded_B);
    EXPECT_EQ(p.Nm_T, QString());
    EXPECT_TRUE(msgs->shown().isEmpty());
    const QList<DbFailure> failures = DbFailures::take();
    // The card table is missing too, so a second failure would be listed if the lookup went on to
    // the cards after the first one.
    ASSERT_EQ(failures.size(), 1) << "the database's error, left for the windows to show";
    EXPECT_FALSE(failures.first().text.isEmpty());
    // The statement is kept with its question mark, without the chart number that was bound to it.
    EXPECT_EQ(failures.first().statement, QStringLiteral("SELECT * FROM person WHERE chartno_t = ?"));
}

ORV_DB_TEST_SUITE(PersonRecords);
