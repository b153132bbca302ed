/*
 * Runs ChartModule().Find_B against a small set of stored charts and checks the record it fills:
 * visit row, head, diagnoses and order lines. A table row gives the key, the load switches, the
 * expected result and a function that inspects the record. The test body inserts the fixture rows,
 * prepares the setup and a record with old contents, then makes one call. A second test checks how
 * an order code becomes the key for the master lookup.
 */
#include "chart/support/chartdb.h"
#include "chart/support/openingfixture.h"
#include "support/cases.h"

#include "app/settings/setup_rec.h"
#include "chart/records/chartrec.h"
#include "chart/services/class_w_chartmodule.h"
#include "masterdata/masterdataschema.h"

#include <functional>

using namespace orv::app;

using orvtest::u;

namespace {

// Inputs and expectations of one load. The switches vary one behaviour at a time against the same
// stored data, so a failing name points to the behaviour concerned.
struct LoadCase {
    const char *name;
    const char *chartNo;
    const char *ymd;
    // True leaves the diagnoses out of the load, so Dis(1) stays empty.
    bool notDis;
    // True restricts the order lines to kinds 2 and 3; the others leave their slots empty.
    bool recalc;
    // With 1, a missing visit row and head get the user's room; with 0 their room stays 0. A
    // stored room is not replaced in either case.
    short kwaSilYouJi;
    // Decides where an outsourced test takes its office from: the department's number (SUTAK1)
    // when true, the master row's office (OFF1) when false.
    bool sutakKwaAsk;
    bool found;
    // Runs after the common checks on the result, and only reads the record.
    std::function<void(const ChartRecord &)> check;
};

const LoadCase kLoads[] = {
    {"diagnoses_by_row_number", "100", "20050610", false, false, 0, false, true,
     [](const ChartRecord &r) {
         EXPECT_EQ(r.Dis(1).Code_T, QStringLiteral("J00"));
         EXPECT_EQ(r.Dis(2).Code_T, QStringLiteral("K29"));
         // The gap must stay: moving M54 up would change the diagnosis number it was stored under.
         EXPECT_TRUE(r.Dis(3).Code_T.isEmpty());
         EXPECT_TRUE(r.Dis(4).Code_T.isEmpty());
         EXPECT_EQ(r.Dis(5).Code_T, QStringLiteral("M54"));
         for (int n = 6; n <= 12; ++n)
             EXPECT_TRUE(r.Dis(n).Code_T.isEmpty()) << n;
         EXPECT_EQ(r.Dis(1).Mansung_I, 1);
         EXPECT_EQ(r.Dis(2).Mansung_I, 0);
         EXPECT_EQ(r.Dis(5).Mansung_I, 0); // no master row
     }},
    {"order_lines_by_row_number_up_to_200", "100", "20050610", false, false, 0, false, true,
     [](const ChartRecord &r) {
         const short kinds[] = {1, 2, 3, 3, 5, 3, 4};
         for (int n = 1; n <= 7; ++n)
             EXPECT_EQ(r.Slip(n).Sw_I, kinds[n - 1]) << n;
         EXPECT_EQ(r.Slip(200).Nm_T, QStringLiteral("last"));
         EXPECT_EQ(r.Slip(200).CodeY_T, QStringLiteral("Y100"));
         EXPECT_EQ(r.Slip(8).Sw_I, 0);
     }},
    {"operators_stripped_master_at_the_date", "100", "20050610", false, false, 0, false, true,
     [](const ChartRecord &r) {
         // Only the lookup uses the bare code A100; the stored code keeps its operators.
         EXPECT_EQ(r.Slip(3).Code_T, QStringLiteral("++A100~"));
         EXPECT_EQ(r.Slip(3).CodeY_T, QStringLiteral("Y100"));
         EXPECT_EQ(r.Slip(3).PriceJe_S, 100);
         EXPECT_EQ(r.Slip(3).WonBon_BunBoHum_I, 12);
         EXPECT_TRUE(r.Slip(7).CodeY_T.isEmpty()); // kind 4 is not refreshed
     }},
    {"physiotherapy_looked_up_by_consignment_number", "100", "20050610", false, false, 0, false, true,
     [](const ChartRecord &r) {
         // The line's code is -PPT1, but the master row is found through its consignment number
         // PT9.
         EXPECT_EQ(r.Slip(4).CodeY_T, QStringLiteral("YPT9"));
         EXPECT_EQ(r.Slip(4).BunBoHum_I, 40);
     }},
    {"code_missing_from_master_keeps_stored_line", "100", "20050610", false, false, 0, false, true,
     [](const ChartRecord &r) {
         // When the lookup finds nothing, the stored values must survive rather than be
         // overwritten with blanks.
         EXPECT_EQ(r.Slip(6).CodeY_T, QStringLiteral("KEEP"));
         EXPECT_EQ(r.Slip(6).BunBoHum_I, 0);
     }},
    {"outsourced_test_by_department_number", "100", "20050610", false, false, 0, true, true,
     [](const ChartRecord &r) {
         EXPECT_EQ(r.Slip(5).BunHakJang_I, 4);
         EXPECT_EQ(r.Slip(5).HakInCode_T, QStringLiteral("/L"));
         EXPECT_EQ(r.Slip(5).SuTakHosNo_T, QStringLiteral("SUTAK1"));
     }},
    {"outsourced_test_by_master_office", "100", "20050610", false, false, 0, false, true,
     [](const ChartRecord &r) {
         EXPECT_EQ(r.Slip(5).BunHakJang_I, 3);
         EXPECT_EQ(r.Slip(5).HakInCode_T, QStringLiteral("/L"));
         EXPECT_EQ(r.Slip(5).SuTakHosNo_T, QStringLiteral("OFF1"));
     }},
    {"recalculation_kinds_2_and_3_without_diagnoses", "100", "20050610", true, true, 0, false, true,
     [](const ChartRecord &r) {
         EXPECT_EQ(r.Slip(1).Sw_I, 0);
         EXPECT_EQ(r.Slip(2).Nm_T, QStringLiteral("symptom"));
         EXPECT_EQ(r.Slip(3).CodeY_T, QStringLiteral("Y100"));
         EXPECT_EQ(r.Slip(5).Sw_I, 0);
         EXPECT_EQ(r.Slip(7).Sw_I, 0);
         EXPECT_TRUE(r.Dis(1).Code_T.isEmpty());
     }},
    {"visit_row_and_head_with_patient_data", "100", "20050610", false, false, 1, false, true,
     [](const ChartRecord &r) {
         EXPECT_TRUE(r.List.Finded_B);
         EXPECT_EQ(r.List.BunBoHum_I, 1);
         EXPECT_EQ(r.List.Nm_Dr_T, QStringLiteral("DR"));
         // The user's room is 7 and the room switch is on, yet the stored room 3 stays.
         EXPECT_EQ(r.List.Sil_I, 3);
         EXPECT_EQ(r.List.JohapBun_I, 5); // the card valid at the date
         EXPECT_EQ(r.List.Age_T, QStringLiteral("25.05"));
         EXPECT_EQ(r.Head.Memo_T, u("환자메모"));
         EXPECT_EQ(r.Head.MemoSend_T, u("전달메모"));
         EXPECT_EQ(r.Head.MyMemo_T, u("개인메모"));
         EXPECT_EQ(r.Head.DefDay_T, QStringLiteral("2005-06-10"));
         EXPECT_EQ(r.Head.Sil_I, 3);
         EXPECT_EQ(r.Head.Addr1_T, u("서울"));
         EXPECT_EQ(r.Month.Finded_B, false);
     }},
    {"missing_visit_row_takes_the_patient", "100", "20050611", false, false, 0, false, false,
     [](const ChartRecord &r) {
         // Finded_B stays false although the row is filled: the values come from the patient and
         // the setup, not from a stored visit.
         EXPECT_FALSE(r.List.Finded_B);
         EXPECT_EQ(r.List.ChartNo_T, QStringLiteral("100"));
         EXPECT_EQ(r.List.Ymd_t, QStringLiteral("20050611"));
         EXPECT_EQ(r.List.Kwa_I, 1);
         EXPECT_EQ(r.List.BunBoHum_I, 3);
         EXPECT_EQ(r.List.BunJinRou_I, 1);
         EXPECT_EQ(r.List.BunNeWon_I, 2);
         EXPECT_EQ(r.List.JohapNo_T, QStringLiteral("J2"));
         EXPECT_EQ(r.List.JungNo_T, QStringLiteral("222"));
         EXPECT_EQ(r.List.JohapBun_I, 5);
         EXPECT_EQ(r.List.Nm_T, u("홍길동"));
         // The doctor's name comes from the user's setup here, whereas a stored visit row brings
         // its own, "DR".
         EXPECT_EQ(r.List.Nm_Dr_T, u("김의사"));
         EXPECT_EQ(r.List.Sil_I, 0);
         EXPECT_EQ(r.Head.Sil_I, 0);
         EXPECT_EQ(r.Head.Memo_T, u("환자메모"));
         // The record held kind 9 in this slot before the call, so 0 shows that the old order line
         // was removed.
         EXPECT_EQ(r.Slip(3).Sw_I, 0);
         EXPECT_EQ(r.Dis(1).Code_T, QStringLiteral("J00")); // the month's diagnoses
     }},
    {"missing_rows_get_the_users_room", "100", "20050611", false, false, 1, false, false,
     [](const ChartRecord &r) {
         EXPECT_EQ(r.List.Sil_I, 7);
         EXPECT_EQ(r.Head.Sil_I, 7);
     }},
    {"missing_patient_leaves_the_record_empty", "999", "20050610", false, false, 1, false, false,
     [](const ChartRecord &r) {
         // Without a patient there is nothing to fill in from, so even with the room switch on the
         // visit row stays blank.
         EXPECT_FALSE(r.Person.Finded_B);
         EXPECT_FALSE(r.Head.Finded_B);
         EXPECT_TRUE(r.List.ChartNo_T.isEmpty());
         EXPECT_TRUE(r.Head.Memo_T.isEmpty());
         EXPECT_EQ(r.Slip(3).Sw_I, 0);
     }},
};

class ChartLoads : public orvtest::ChartDb<DbCaseTest<LoadCase>>
{
protected:
    // Adds the master data tables to the chart's own, because loading order lines and diagnoses
    // also reads the masters.
    QList<QList<Schema::Table>> initialTables() const override
    {
        return orvtest::ChartDb<DbCaseTest<LoadCase>>::initialTables() << orv::masterdata::tables();
    }
};

} // namespace

TEST_P(ChartLoads, Find_B)
{
    for (const Sql &q : orvtest::openingFixture())
        exec(q);
    AdoEngine().Close_Db();
    SetupRecord setup;
    setup.User.UserKwaTabIndex = 1;
    // Room 7 differs from the stored room 3, so the checks can tell the two sources apart.
    setup.User.User_JinRouSil_I = 7;
    setup.User.User_DrName_T = u("김의사");
    setup.User.Cho_KwaSilYouJi_I = row().kwaSilYouJi;
    setup.Kwa(1).Ask.SutakKwaAsk_B = row().sutakKwaAsk;
    // A chart of another patient in memory is replaced whole.
    ChartRecord rec;
    // These leftovers make a partial reset visible: the head flag must follow the result, the
    // order line must fall back to 0 for a missing visit, and OLD must go even when diagnoses are
    // not loaded.
    rec.Head.Finded_B = true;
    rec.Slip(3).Sw_I = 9;
    rec.Dis(1).Code_T = QStringLiteral("OLD");

    const bool found = ChartModule().Find_B(QString::fromLatin1(row().chartNo), QString::fromLatin1(row().ymd), 1, 1,
                                            row().notDis, row().recalc, rec, setup);

    EXPECT_EQ(found, row().found);
    // The module keeps the last result as well as returning it, so the two must agree after a
    // failed load too.
    EXPECT_EQ(ChartModule().Finded_B, row().found);
    EXPECT_EQ(rec.Head.Finded_B, row().found);
    row().check(rec);
    // A missing visit or patient is reported through the result alone, without a message to the
    // user.
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_CASE_TEST_SUITE(ChartLoads, kLoads);

TEST(MasterLookupCode, OperatorsAndPhysiotherapy)
{
    struct Row {
        const char *code;
        const char *suTak;
        const char *lookup;
    };
    // Operators and blanks around the code drop out, so "++A100~" gives A100. The prefix -P, in
    // either case, switches to the trimmed consignment number: "-pPT1" with " PT9 " gives PT9. The
    // prefix -L is only cut off, so "-LB200" gives B200 and its number X is ignored.
    const Row rows[] = {{"++A100~", "", "A100"}, {"-PPT1", "PT9", "PT9"}, {"-pPT1", " PT9 ", "PT9"},
                        {"*A100", "", "A100"},   {" A100+ ", "", "A100"}, {"-LB200", "X", "B200"},
                        {"A100", "", "A100"}};
    for (const Row &r : rows)
        EXPECT_EQ(orv::chart::masterLookupCode(QString::fromLatin1(r.code), QString::fromLatin1(r.suTak)),
                  QString::fromLatin1(r.lookup))
            << r.code;
}
