/*
 * Checks the interim bill of a hospital stay: which visits are summed, which deposits and bill
 * numbers go with them, and which sheets are filled. The database tests store visits, deposits and
 * an earlier bill, put the stay into a list grid and call Ip_Mid_Calc_Show, which reads that grid
 * row, fills the IpCalcRecord and the deposit grid and returns an InterimRun. The same cases run
 * for the ward window and for the administration chart, which differ in their deposit columns and
 * in whether a ledger number is reserved. The plain tests need no database: they cover filling the
 * sheets from a finished run, a call with no stay, and the table of visit classes by kind of stay.
 */
#include "ward/support/warddb.h"
#include "support/cases.h"

#include "chart/chartschema.h"
#include "ward/receipts/receiptsheets.h"
#include "ward/receipts/interimbill.h"

using namespace orv::app;
using orv::ward::InterimRun;
using orvtest::u;

namespace {

// One visit of patient 100 in department 13: its class, its chart head's
// insured amount and one subtotal row (row 1, su).
struct Visit {
    const char *ymd;
    // 2 on inpatient visits and 1 on outpatient ones; a stay sums only visits with the value of
    // its kind.
    int ipWe;
    int bunBoHum;
    double so1;
    double su;
};

struct InterimCase {
    const char *name;
    const char *kind;   // the stay list's column 2
    std::initializer_list<Visit> visits;
    InterimRun::Outcome outcome;
    // -1 here and in insured means the run must not write the field, since the tests set both to
    // -1 beforehand. 0 means it was written with an empty sum.
    double su1;         // fee row 1 summed
    double insured;     // Price_So_1_S summed
};

// The car insurance stay takes 700 and leaves out the 300, which has the same class 12 but is an
// inpatient visit. The general stay adds classes 6 and 20, 100 + 200 = 300, and leaves out class
// 7; its blank kind counts as kind 0. The visit of 1 April lies past the end of the period on 31
// March, so the bill is calculated with sums of 0, unlike the DRG stay, which gets no bill.
const InterimCase kInterimCases[] = {
    // The 보험입원처방전 visit (class 21) stays out of a 보험입원 bill.
    {"insured_stay_leaves_its_prescription_visit_out", "1.보험입원",
     {{"20240305", 2, 7, 10000, 1000}, {"20240306", 2, 21, 5000, 500}}, InterimRun::Outcome::Calculated, 1000, 10000},
    {"car_insurance_outpatient_stay_sums_outpatient_visits", "2.자보통원",
     {{"20240305", 1, 12, 7000, 700}, {"20240306", 2, 12, 3000, 300}}, InterimRun::Outcome::Calculated, 700, 7000},
    {"general_stay_sums_both_its_classes", " ",
     {{"20240305", 2, 6, 1000, 100}, {"20240306", 2, 20, 2000, 200}, {"20240307", 2, 7, 4000, 400}},
     InterimRun::Outcome::Calculated, 300, 3000},
    {"visits_outside_the_period_are_left_out", "1.보험입원", {{"20240401", 2, 7, 10000, 1000}},
     InterimRun::Outcome::Calculated, 0, 0},
    {"drg_stay_calculates_nothing", "10.DRG", {{"20240305", 2, 7, 10000, 1000}}, InterimRun::Outcome::NoBill, -1, -1},
};

class InterimBill : public orvtest::WardDb<DbCaseTest<InterimCase>>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        QList<QList<Schema::Table>> t = orvtest::WardDb<DbCaseTest<InterimCase>>::initialTables();
        // The ward tables alone lack these two, and the inserts in SetUp() need them. They join
        // the first table list, which must therefore not be empty.
        t.first() += orvtest::tablesNamed(orv::chart::tables(), {QStringLiteral("chart_head"), QStringLiteral("chart_soge")});
        return t;
    }
    void SetUp() override
    {
        orvtest::WardDb<DbCaseTest<InterimCase>>::SetUp();
        if (IsSkipped())
            return;
        for (const Visit &v : row().visits) {
            // The same four values key the visit in all three tables. The class is stored only in
            // list and the amounts only in the other two, so the run has to match the tables by
            // this key to sum the right visits.
            const QVariantList key = {QStringLiteral("100"), QString::fromLatin1(v.ymd), 13, v.ipWe};
            exec(Sql("INSERT INTO chart_head (chartno_t, ymd_t, kwa_i, ipwe_i, price_so_1_s) VALUES (?, ?, ?, ?, ?)",
                     key + QVariantList{v.so1}));
            exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i) VALUES (?, ?, ?, ?, ?)",
                     key + QVariantList{v.bunBoHum}));
            exec(Sql("INSERT INTO chart_soge (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, su_s, je_s, he_s)"
                     " VALUES (?, ?, ?, ?, 1, ?, 0, 0)",
                     key + QVariantList{v.su}));
        }
        // A deposit of the stay (column 8, stay number 7) and one of another stay.
        exec(Sql("INSERT INTO ip_jangbu (chartno_t, col_i, ymd_t, price_s_sunap_s, price_s_cd_s, price_s_dc_s)"
                 " VALUES ('100', 7, '20240306', 20000, 0, 0), ('100', 2, '20240306', 1, 0, 0)"));
        // The day's highest number is 4, so the next is 5. It belongs to another patient, which
        // shows that numbers are counted by day and not by patient.
        exec(Sql("INSERT INTO ip_yshead (ymd_t, no_i, chartno_t, col_i) VALUES ('20240310', 4, '200', 2)"));
        AdoEngine().Close_Db();
    }
    // The stay list's row of the stay in admission column 8.
    void stayRow(SpreadModel &stays) const
    {
        stays.setMaxRows(1);
        stays.setMaxCols(11);
        // Has to hold exactly the 11 cells the loop reads, as at() does not allow an index past
        // the end. Column 1 is the stay number, column 2 the kind, columns 5 and 6 the room,
        // column 9 the department with its number in front, and column 11 the doctor.
        const QStringList cells{QStringLiteral("7"), u(row().kind), QStringLiteral("2024-03-01"), QString(),
                                QStringLiteral("301"), QStringLiteral("2"), QString(), QString(), u("13.정형외과"),
                                QString(), u("김의사")};
        for (int c = 1; c <= 11; ++c)
            stays.setText(1, c, cells.at(c - 1));
    }
};

PublicDimRecord patient()
{
    PublicDimRecord d;
    // The spaces are there to be trimmed: the stored rows and the expected record have "100".
    d.ChartNo_T = QStringLiteral(" 100 ");
    d.Nm_T = u("홍길동");
    return d;
}

} // namespace

TEST_P(InterimBill, KindsSumTheirVisitsAndTheStaysDepositsAndNumbers)
{
    const InterimCase &c = row();
    SetupRecord setup;
    setup.User.AskKwaSu_I = 1;
    setup.Kwa(1).Hos.Kwa_I = 13;
    // The consulting room is found through the doctor's name: it stands in slot 3 of department
    // 13, so Sil_I is expected to be 3.
    setup.Kwa(1).Hang.setDrName(3, u("김의사"));
    // Starts with three rows, so an untouched grid (3) can be told from a reloaded one (2).
    SpreadModel stays, deposits(3, 8);
    stayRow(stays);
    IpCalcRecord calc;
    calc.SoGe_Su_S[1] = -1;
    calc.Price_So_1_S = -1;
    int reserved = 0;
    // Stands in for the ledger and counts its calls, because each call would reserve a number.
    const orv::ward::LedgerNumber ledger = [&reserved](const QString &, const QString &) {
        ++reserved;
        return 5.0f;
    };
    const InterimRun run = orv::ward::Ip_Mid_Calc_Show(stays, 1, deposits, QDate(2024, 3, 1), QDate(2024, 3, 31),
                                                       QDate(2024, 3, 10), calc, patient(), ledger, setup);
    EXPECT_EQ(run.outcome, c.outcome);
    // These fields are expected for the DRG stay as well: the stay's details are filled in before
    // the run decides that there is no bill.
    EXPECT_EQ(run.stayNumber, QStringLiteral("7"));
    EXPECT_EQ(calc.ChartNo_T, QStringLiteral("100"));
    EXPECT_EQ(calc.Nm_T, u("홍길동"));
    EXPECT_EQ(calc.Kwa_I, 13);
    EXPECT_EQ(calc.StartYmd_T + QLatin1Char('-') + calc.EndYmd_T, QStringLiteral("20240301-20240331"));
    EXPECT_EQ(calc.Room1_T + QLatin1Char('/') + calc.Room2_T, QStringLiteral("301/2"));
    EXPECT_EQ(calc.Col_I, 7);
    EXPECT_EQ(calc.DrName_T, u("김의사"));
    EXPECT_EQ(calc.Sil_I, 3);
    EXPECT_EQ(calc.SoGe_Su_S[1], c.su1);
    EXPECT_EQ(calc.Price_So_1_S, c.insured);
    if (c.outcome == InterimRun::Outcome::Calculated) {
        EXPECT_EQ(deposits.MaxRows(), 2) << "the stay's one deposit and the new row";
        EXPECT_EQ(deposits.text(1, 2), QStringLiteral("20000"));
        // The other stay's deposit of 1 would make this 20001.
        EXPECT_EQ(calc.Jangbu_SuNap_S, 20000);
        // Equal to the ledger number only by the choice of data: this one is 4 + 1 from ip_yshead,
        // the other is what the lambda returns.
        EXPECT_EQ(run.olderNumber, 5) << "the day's highest + 1, computed only";
        EXPECT_EQ(run.ledgerNumber, 5);
        EXPECT_EQ(reserved, 1) << "the ledger's number reserved once a run";
    } else {
        EXPECT_EQ(deposits.MaxRows(), 3) << "nothing changed";
        EXPECT_EQ(reserved, 0);
    }
    EXPECT_EQ(rowsOf(Sql("SELECT count(*) FROM ip_yshead")), QStringList{u("1")}) << "the older number writes nothing";
}

// The administration chart's run on the same stays: the same sums, its
// deposit grid with one amount column, the older store's number only (the
// ledger's never asked, so none is reserved), the record's doctor and consulting
// room left as they were.
TEST_P(InterimBill, AdministrationChartRunsItsOwnCopy)
{
    const InterimCase &c = row();
    SpreadModel stays, deposits;
    stayRow(stays);
    // The caller lays out the grid before the run. The layout has no data rows, which is why 0
    // rows below means that nothing was loaded.
    orv::ward::setUpDepositGrid(deposits, orv::ward::DepositHost::Administration);
    IpCalcRecord calc;
    calc.DrName_T = u("앞의사");
    calc.Sil_I = 9;
    calc.SoGe_Su_S[1] = -1;
    int asked = 0;
    const orv::ward::LedgerNumber ledger = [&asked](const QString &, const QString &) {
        ++asked;
        return 5.0f;
    };
    // This overload takes the host and the patient's number and name directly, and no setup
    // record. That fits the doctor and room staying unchanged, since the ward run looks the room
    // up in the setup.
    const InterimRun run = orv::ward::Ip_Mid_Calc_Show(orv::ward::InterimHost::Administration,
                                                       {QStringLiteral(" 100 "), u("홍길동")}, stays, 1, deposits,
                                                       QDate(2024, 3, 1), QDate(2024, 3, 31), QDate(2024, 3, 10), calc,
                                                       ledger);
    EXPECT_EQ(run.outcome, c.outcome);
    EXPECT_EQ(run.host, orv::ward::InterimHost::Administration);
    EXPECT_EQ(calc.ChartNo_T + u'/' + calc.Nm_T, u("100/홍길동"));
    EXPECT_EQ(calc.Col_I, 7);
    EXPECT_EQ(calc.DrName_T, u("앞의사"));
    EXPECT_EQ(calc.Sil_I, 9);
    EXPECT_EQ(calc.SoGe_Su_S[1], c.su1);
    EXPECT_EQ(asked, 0);
    // Stays 0, as the callback that would give 5 is never called.
    EXPECT_EQ(run.ledgerNumber, 0);
    if (c.outcome == InterimRun::Outcome::Calculated) {
        EXPECT_EQ(run.olderNumber, 5);
        ASSERT_EQ(deposits.MaxRows(), 2);
        EXPECT_EQ(deposits.text(1, 1), QStringLiteral("2024-03-06"));
        EXPECT_EQ(deposits.text(1, 2), QStringLiteral("20000")) << "the one amount column";
        EXPECT_EQ(deposits.text(1, 4), QStringLiteral("20240306")) << "the key column";
        EXPECT_EQ(deposits.text(2, 1), QStringLiteral("2024-03-10"));
        EXPECT_EQ(calc.Jangbu_SuNap_S, 20000);
        EXPECT_EQ(run.panels.paidAndDiscounts, QStringLiteral("20,000"));
    } else {
        EXPECT_EQ(deposits.MaxRows(), 0) << "nothing changed";
    }
}

ORV_DB_CASE_TEST_SUITE(InterimBill, kInterimCases);

// What a run fills, by host: the administration chart's only the older
// sheet, billing kind 0 at the insured total (①) with "기타" taking the
// rest of what the cash desk recorded; the ward window's all three sheets.
TEST(InterimBillSheets, EachHostFillsItsOwnSheets)
{
    struct Case {
        const char *name;
        orv::ward::InterimHost host;
        double patientShare; // ① on the older sheet
        const char *other;   // the uninsured list's first entry
        double otherAmount;
        bool currentForms;
    };
    const Case cases[] = {
        {"ward_window", orv::ward::InterimHost::WardWindow, 10000, "", 0, true},
        {"administration_chart", orv::ward::InterimHost::Administration, 50000, "기타", 30000, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IpCalcRecord calc;
        calc.ChartNo_T = QStringLiteral("100");
        calc.BoHumBun_I = 0;
        calc.Col_I = 7;
        // The total is made up of 10,000 and 40,000. The ward window's sheet shows the 10,000 as
        // ①; the administration chart's shows the full 50,000 and enters 80,000 - 50,000 = 30,000
        // as the other amount.
        calc.Price_B_Tot_S = 50000;
        calc.Price_B_Bu_S = 10000;
        calc.Price_B_Cho_S = 40000;
        calc.SuNap_S = 80000;
        InterimRun run;
        run.outcome = InterimRun::Outcome::Calculated;
        run.host = c.host;
        // Differs from ledgerNumber, so the check of the printed number shows which of the two the
        // older sheet uses. It is padded to five digits: 3 becomes 00003.
        run.olderNumber = 3;
        run.ledgerNumber = 4;
        SpreadModel older, landscape, portrait;
        // All three sheets are laid out for both hosts, so a cell that is empty later was left out
        // by the fill and not by the layout.
        orv::ward::setUpOlderSheet(older);
        orv::ward::setUpCurrentSheet(landscape, 0);
        orv::ward::setUpCurrentSheet(portrait, 1);
        orv::ward::fillInterimSheets(run, calc, {&older, &landscape, &portrait}, QDate(2024, 3, 10));
        // The older sheet carries the bill twice, side by side; the second copy starts 6 columns
        // to the right, so column 3 is repeated in column 9.
        for (const int o : {0, 6}) {
            EXPECT_EQ(older.text(5, o + 3), QStringLiteral("2024-03-10-00003"));
            EXPECT_EQ(older.value(30, o + 3), c.patientShare);
            EXPECT_EQ(older.text(14, o + 4), u(c.other));
            EXPECT_EQ(older.value(14, o + 5), c.otherAmount);
        }
        // One cell speaks for the whole sheet here: it is empty after the layout and gets text
        // only when the sheet is filled.
        EXPECT_EQ(landscape.text(8, 7).isEmpty(), !c.currentForms);
        EXPECT_EQ(portrait.text(8, 7).isEmpty(), !c.currentForms);
    }
}

// No stay chosen: the deposits emptied and every total 0.
TEST(InterimBillWithoutStay, DepositsEmptiedAndZeros)
{
    SpreadModel stays, deposits(3, 8);
    IpCalcRecord calc;
    AdoConnection none;
    // The list has no rows, so row 1 names no stay. With no ledger callback and a connection that
    // was never opened, the result has to come without asking either of them.
    const InterimRun run = orv::ward::Ip_Mid_Calc_Show(stays, 1, deposits, QDate(2024, 3, 1), QDate(2024, 3, 31),
                                                       QDate(2024, 3, 10), calc, patient(), {}, SetupRecord(), none);
    EXPECT_EQ(run.outcome, InterimRun::Outcome::NoStay);
    EXPECT_EQ(deposits.MaxRows(), 0);
    EXPECT_EQ(run.panels, (orv::ward::DepositPanels{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    // "0" and not an empty text, so code that shows the number has to expect it.
    EXPECT_EQ(run.stayNumber, QStringLiteral("0"));
}

TEST(InterimBillKinds, EveryKindSumsItsClasses)
{
    using S = orv::ward::StayKindSums;
    // The first value is the visit's inpatient or outpatient mark, followed by two class ranges,
    // each as first and last. Here they are 6 to 6 and 20 to 20, the two classes the general stay
    // sums above.
    EXPECT_EQ(orv::ward::stayKindSums(0), (S{2, 6, 6, 20, 20}));
    // 0, 0 means there is no second range. This is what keeps the prescription visit of class 21
    // out of an insured stay's bill.
    EXPECT_EQ(orv::ward::stayKindSums(1), (S{2, 7, 7, 0, 0}));
    EXPECT_EQ(orv::ward::stayKindSums(2), (S{1, 12, 12, 0, 0}));
    EXPECT_EQ(orv::ward::stayKindSums(3), (S{2, 13, 13, 26, 26}));
    EXPECT_EQ(orv::ward::stayKindSums(4), (S{1, 14, 14, 0, 0}));
    EXPECT_EQ(orv::ward::stayKindSums(5), (S{2, 15, 15, 27, 27}));
    EXPECT_EQ(orv::ward::stayKindSums(6), (S{1, 16, 16, 0, 0}));
    EXPECT_EQ(orv::ward::stayKindSums(7), (S{2, 17, 17, 28, 28}));
    EXPECT_EQ(orv::ward::stayKindSums(8), (S{2, 8, 8, 22, 22}));
    // The one kind whose ranges span several classes: 9 to 11 and 23 to 25.
    EXPECT_EQ(orv::ward::stayKindSums(9), (S{2, 9, 11, 23, 25}));
    // Kind 10 is the DRG stay; having no sums here matches the NoBill outcome of its case. A
    // number below the table gives no value either, so callers must check before using the result.
    EXPECT_FALSE(orv::ward::stayKindSums(10).has_value());
    EXPECT_FALSE(orv::ward::stayKindSums(-1).has_value());
}
