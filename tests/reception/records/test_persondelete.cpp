/*
 * Checks the deletion of a patient and their insurance cards, from the front desk's question down
 * to the rows. Person_Delete() takes the chart number from Public_Dim(), asks, and returns a
 * verdict, or nothing when no patient is set or the user cancels; showing the verdict is left to
 * the caller. The last test calls deletePatient() directly, without the question, to see a failure
 * halfway.
 */
#include "support/cases.h"
#include "reception/receptiontest.h"

#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/db/schema.h"
#include "reception/receptionschema.h"
#include "reception/records/persondelete.h"

#include <optional>

using namespace orv::app;

namespace {

using orvtest::u;

constexpr int kQuestionStyle = Msg::OKCancel | Msg::Exclamation | Msg::DefaultButton1;

} // namespace

// Patients 100 and 200, each with two insurance cards; 100 has a visit.
class PatientDeletion : public ReceptionDbTest
{
protected:
    void SetUp() override
    {
        ReceptionDbTest::SetUp();
        // Stops as well when the tables could not be made, since the inserts would then only add
        // further errors.
        if (!ready())
            return;
        exec(Sql("INSERT INTO person (chartno_t, nm_t) VALUES ('100', 'A'), ('200', 'B')"));
        exec(Sql("INSERT INTO personjohap (chartno_t, ymdjohap_t) VALUES"
                 " ('100', '20050101'), ('100', '20060101'), ('200', '20050101'), ('200', '20060101')"));
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i) VALUES ('100', '20050810', 1, 1)"));
        AdoEngine().Close_Db();
    }

    // Deletes the front desk's patient and shows the outcome, as the front
    // desk does; true once the user confirmed.
    static bool deleteAsTheFrontDesk()
    {
        const std::optional<Verdict> deleted = M_DefModule::Person_Delete();
        if (deleted)
            Msg::show(*deleted);
        // True means that the user confirmed, not that the deletion worked: a failed verdict is
        // also a value.
        return deleted.has_value();
    }

    QStringList patients() { return rows("SELECT chartno_t FROM person ORDER BY chartno_t"); }
    QStringList cards() { return rows("SELECT chartno_t FROM personjohap ORDER BY chartno_t"); }

    QStringList rows(const char *sql)
    {
        Class_AdoEngine &e = AdoEngine();
        QStringList out;
        // A failed read gives an empty list, just like an empty table, so the tests expect lists
        // with entries.
        if (e.Open_Rs_I(Sql(sql)) == QueryResult::Rows)
            for (; !e.Rs.Eof(); e.Rs.MoveNext())
                out << e.Rs.Fields(0).toString();
        e.Close_Rs();
        return out;
    }
};

TEST_P(PatientDeletion, WithoutAPatientNothingIsAsked)
{
    // A single blank counts as no patient.
    Public_Dim().ChartNo_T = QStringLiteral(" ");

    EXPECT_FALSE(deleteAsTheFrontDesk());

    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(PatientDeletion, CancelChangesNothing)
{
    Public_Dim().ChartNo_T = QStringLiteral("100");
    // The answer is set before the call, because the question is asked and answered inside it.
    msgs->answer(Msg::Cancel);

    EXPECT_FALSE(deleteAsTheFrontDesk());

    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).text, u("먼저 챠트를 삭제 한 후 신상을 삭제 해야 합니다.\n신상을 삭제 하시겠습니까?"));
    EXPECT_EQ(msgs->shown().at(0).title, u("신상삭제"));
    EXPECT_EQ(msgs->shown().at(0).style, kQuestionStyle);
    EXPECT_EQ(patients(), QStringList({"100", "200"}));
}

TEST_P(PatientDeletion, OkDeletesThePatientAndCardsAndLeavesTheVisits)
{
    Public_Dim().ChartNo_T = QStringLiteral("100");

    EXPECT_TRUE(deleteAsTheFrontDesk()) << "OK is the default answer";

    EXPECT_EQ(patients(), QStringList({"200"}));
    // Both cards left belong to patient 200, so the deletion was limited to the one chart number.
    EXPECT_EQ(cards(), QStringList({"200", "200"}));
    EXPECT_EQ(rows("SELECT chartno_t FROM list"), QStringList({"100"})) << "the charts stay, without a patient";
    // The question comes first and the outcome second.
    ASSERT_EQ(msgs->shown().size(), 2);
    EXPECT_EQ(msgs->shown().at(1).text, u("신상삭제완료"));
    EXPECT_EQ(msgs->shown().at(1).title, u("삭제"));
    EXPECT_EQ(msgs->shown().at(1).style, int(Msg::Exclamation));
}

TEST_P(PatientDeletion, AFailureNamesTheStepAndKeepsThePatient)
{
    // Without this table the step that deletes the cards fails, while the one for the patient row
    // could succeed.
    exec(Sql("DROP TABLE personjohap"));
    AdoEngine().Close_Db();

    const Verdict v = orv::reception::deletePatient(QStringLiteral("100"));

    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.title, u("삭제오류"));
    // The text starts with the table whose step failed. Only the fixed parts are compared, because
    // the number and message come from the database and differ between backends.
    EXPECT_TRUE(v.text.startsWith(u("[personjohap]\n오류번호 : "))) << v.text.toStdString();
    EXPECT_TRUE(v.text.contains(u("\n오류내용 : ")));
    // Both deletions have to share one transaction; otherwise patient 100 would be gone although a
    // failure was reported.
    EXPECT_EQ(patients(), QStringList({"100", "200"})) << "the patient row's deletion is rolled back";
}

ORV_DB_TEST_SUITE(PatientDeletion);
