/*
 * Runs the installed billing engine against a real database: fee versions are saved by date, a
 * chart is put into the global ChartRec, and SumPrice on Fee_Engine prices that chart in place.
 * The tests check which version is chosen for the chart date or the admission date, when fee rows
 * held in memory are read again, and that the totals reach the stored visit row. Chart, setup,
 * stay dates and fee table are globals, so each fixture resets what it uses in SetUp, and a test
 * that prices twice must first put the unpriced chart back.
 */
#include "support/dbtest.h"

#include "app/db/adorecordset.h"
#include "app/db/schema.h"
#include "app/rules/zxdim.h"
#include "app/settings/setup_rec.h"
#include "billing/autofee/autofeestore.h"
#include "billing/billingschema.h"
#include "billing/billingsubsystem.h"
#include "billing/engine/enginefixture.h"
#include "billing/rules/class_w_zxconst.h"
#include "chart/chartschema.h"
#include "chart/records/chartrec.h"
#include "chart/save/chartsave.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"
#include "reception/receptionschema.h"
#include "chart/services/feeengine.h"
#include "chart/services/ipcalcrecord.h"
#include "support/cases.h"

using namespace orv::app;
using orvtest::u;

namespace {

// A version of the automatic fees whose first visit is `points` points at
// `unitValue` won a point, the other rows of the fixture table but an
// empty fixed copay.
QList<orv::billing::AutoFeeRow> feeVersion(float points, float unitValue)
{
    // The fixture table is indexed from 1 and this list from 0, so table row r lands at rows[r -
    // 1]. The three changes below therefore touch rows 1, 43 and 44.
    const ZxTable zx = orvtest::engine::feeTable();
    QList<orv::billing::AutoFeeRow> rows;
    for (int r = 1; r <= kZxRows; ++r)
        rows << orv::billing::AutoFeeRow{u("행 %1").arg(r), zx[std::size_t(r)].CodeY_T, zx[std::size_t(r)].PriceJe_S,
                                         zx[std::size_t(r)].PriceHeng_S, 0};
    rows[0].PriceJe_S = points;
    // Row 43 holds the won value of one point. With 100 points in row 1, a value of 60 prices the
    // first visit at 6,000 won and 68.3 prices it at 6,830.
    rows[42].PriceJe_S = unitValue;
    rows[43] = {}; // row 44, the fixed copay, left empty
    return rows;
}

class EnginePricing : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so it has to be tested
        // here before the tables are created.
        if (IsSkipped())
            return;
        ASSERT_TRUE(createTables({orv::billing::tables()}));
        // This has to come before the first SumPrice, because the tests reach the pricing rules
        // through Fee_Engine and not by a direct call.
        orv::billing::registerRules();
        // Index 1 matches the 1 passed to saveAutoFee and the Kwa(1) settings that some tests
        // switch on.
        Setup_Rec().User.UserKwaTabIndex = 1;
        ChartRec() = std::move(*orvtest::engine::visit(1));
        ChartRec().List.BunChoJeJin_I = 1;
        // The stay dates are global as well; a default record keeps an earlier test's admission
        // date out of this one.
        IpCalc_Record() = IpCalcRecord();
    }
};

TEST_P(EnginePricing, ThroughTheChartsFeeEngineWithTheVersionOfTheChartDate)
{
    // The unit values differ so that the result names the version used: 6,000, 6,830 or 9,900 won.
    // The chart date lies after the second version and before the third, so the newest version not
    // later than the chart must win.
    ASSERT_EQ(orv::billing::saveAutoFee(u("20250101"), 1, feeVersion(100, 60)).ok, true);
    ASSERT_EQ(orv::billing::saveAutoFee(u("20260101"), 1, feeVersion(100, 68.3f)).ok, true);
    ASSERT_EQ(orv::billing::saveAutoFee(u("20260201"), 1, feeVersion(100, 99)).ok, true);

    orv::chart::Fee_Engine().SumPrice();

    const Class_W_Rec_Chart_Slip &consult = ChartRec().Slip(1);
    EXPECT_EQ(consult.Code_T, u("zx01"));
    EXPECT_EQ(consult.CodeY_T, u("AA154000"));
    EXPECT_DOUBLE_EQ(consult.DanGa_S, 6830) << "the version of 2026-01-01";
    EXPECT_DOUBLE_EQ(ChartRec().List.Price_B_Tot_S, 6830);
    EXPECT_DOUBLE_EQ(ChartRec().List.Price_B_Bu_S, 0) << "an empty copay row prices as 0";
    // This is the total less the patient's share; with a share of 0 it equals the whole 6,830.
    EXPECT_DOUBLE_EQ(ChartRec().List.Price_B_Cho_S, 6830);
    EXPECT_EQ(orv::chart::Fee_Engine().ManSung_Use_I(), 0);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(EnginePricing, AnEmptyFeeTablePricesAtZero)
{
    // No version has been saved, yet the consultation line is still added under its own code. It
    // has the code 000 and a price of 0, and the user gets no message.
    orv::chart::Fee_Engine().SumPrice();
    EXPECT_EQ(ChartRec().Slip(1).Code_T, u("zx01"));
    EXPECT_EQ(ChartRec().Slip(1).CodeY_T, u("000"));
    EXPECT_DOUBLE_EQ(ChartRec().Slip(1).Price_S, 0);
    EXPECT_DOUBLE_EQ(ChartRec().List.Price_S_SuNap_S, 0);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// The discharge day of a stay from 2026-01-01: in-house medication on two
// earlier days of the stay (and a laboratory row and today's row, which do
// not count), an oral drug for 3 days today.
TEST_P(EnginePricing, DischargeDayDrugManagementCountsTheStayAndUsesTheAdmissionDatesFees)
{
    ASSERT_TRUE(Schema::ensure(AdoEngine(), orv::chart::tables()));
    const short inpatientRow = Class_W_ZxConst::YK_Day_Ip_P(3);
    const short outpatientRow = Class_W_ZxConst::YK_Day_We_P(2);
    QList<orv::billing::AutoFeeRow> admission = feeVersion(100, 68.3f);
    // The two versions give the inpatient row 30 and 20 points, so the unit price shows which date
    // was read: 30 x 68.3 = 2,049 rounds to 2,050, while 20 points would give about 1,370.
    admission[inpatientRow - 1].PriceJe_S = 30;
    QList<orv::billing::AutoFeeRow> chartDate = feeVersion(100, 68.3f);
    chartDate[inpatientRow - 1].PriceJe_S = 20;
    // The outpatient row is read from the chart date's version: 10 x 68.3 = 683, which rounds to
    // 680.
    chartDate[outpatientRow - 1].PriceJe_S = 10;
    ASSERT_TRUE(orv::billing::saveAutoFee(u("20260101"), 1, admission).ok);
    ASSERT_TRUE(orv::billing::saveAutoFee(u("20260105"), 1, chartDate).ok);
    const QString chartNo = ChartRec().Head.ChartNo_T;
    const struct {
        const char *ymd;
        // The rows 19 and 22 of January 2 and 3 count as medication days. Row 34 is the laboratory
        // entry, and the entry of January 5 falls on the discharge day itself, which is counted
        // from the chart instead.
        int row;
    } earlier[] = {{"20260102", 19}, {"20260103", 22}, {"20260104", 34}, {"20260105", 19}};
    for (const auto &e : earlier)
        exec(Sql("INSERT INTO chart_soge (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, su_s, je_s, he_s)"
                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {chartNo, QString::fromLatin1(e.ymd), 1, 2, e.row, 0, 100.0, 1.0}));

    ChartRecord &c = ChartRec();
    c.List.BunChoJeJin_I = 0;
    c.List.BunBoHum_I = 7;
    // The inpatient state is kept in both the head and the visit record, so the two are set
    // together.
    c.Head.IpWe_I = c.List.IpWe_I = 2;
    // The 3 days of this drug are shared out: one is today's, the third inpatient day, and the
    // other 2 go to the outpatient line.
    orvtest::engine::addDrug(c, 1, 150, 3);
    IpCalc_Record().StartYmd_T = QStringLiteral("20260101");
    IpCalc_Record().EndYmd_T = QStringLiteral("20260105");

    orv::chart::Fee_Engine().SumPrice();

    // The automatic lines are found by code because their slots are not fixed by the test. A
    // missing line gives nullptr, which the fatal checks below catch before it is used.
    auto line = [&](const QString &code) -> const Class_W_Rec_Chart_Slip * {
        for (int i = 1; i <= ChartRecord::kOrderLines; ++i)
            if (c.Slip(i).Code_T == code)
                return &c.Slip(i);
        return nullptr;
    };
    // The expected code is the row number padded with zeros to three digits, so a row 45 would
    // read zx045.
    const Class_W_Rec_Chart_Slip *in = line(QStringLiteral("zx%1").arg(inpatientRow, 3, 10, QLatin1Char('0')));
    ASSERT_NE(in, nullptr) << "two earlier days and today: 3 days";
    EXPECT_EQ(in->Nm_T, u("의약품관리료(입원) 3일분"));
    EXPECT_DOUBLE_EQ(in->DanGa_S, 2050) << "30 points of the admission date's version";
    const Class_W_Rec_Chart_Slip *out = line(QStringLiteral("zx%1").arg(outpatientRow, 3, 10, QLatin1Char('0')));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->Nm_T, u("의약품관리료(외래) 2일분"));
    EXPECT_DOUBLE_EQ(out->DanGa_S, 680) << "the chart date's version";
    // The global table holds one set of rows at a time. Pricing the inpatient line needs the
    // admission date's 30 points, and later code would go on using them if the 20 of the chart
    // date were not put back.
    EXPECT_FLOAT_EQ(Zx_Dim()[std::size_t(inpatientRow)].PriceJe_S, 20) << "the chart date's fees in hand again";
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// A social-welfare clinic's medical-aid visit: the flat fee of the version
// in force at the chart date, in place of the drug's price.
TEST_P(EnginePricing, SocialWelfareClinicChargesTheFlatFeeOfTheChartDate)
{
    QList<orv::billing::AutoFeeRow> earlier = feeVersion(100, 68.3f);
    // Index 163 is row 164. Its 50 points in the older version would halve the fee, so the
    // expected 6,830 proves that the newer version was used.
    earlier[163].PriceJe_S = 50;
    QList<orv::billing::AutoFeeRow> current = feeVersion(100, 68.3f);
    current[162] = {u("사회복지"), QStringLiteral("AA222"), 152.35, 0, 0};
    current[163] = {u("사회복지 의료급여"), QStringLiteral("AA223"), 100, 0, 0};
    ASSERT_TRUE(orv::billing::saveAutoFee(u("20250101"), 1, earlier).ok);
    ASSERT_TRUE(orv::billing::saveAutoFee(u("20260101"), 1, current).ok);
    // Here the switch comes from the clinic's setup record and not from a PricingInputs built by
    // the test, so the path from setting to engine is covered too.
    Setup_Rec().Kwa(1).Jin.SocialWelfare_B = true;
    ChartRecord &c = ChartRec();
    c.List.BunBoHum_I = 3;
    orvtest::engine::addDrug(c, 1, 150, 3);

    orv::chart::Fee_Engine().SumPrice();

    EXPECT_TRUE(c.Slip(1).Hang_T.isEmpty());
    EXPECT_DOUBLE_EQ(c.Slip(1).Price_S, 0);
    const Class_W_Rec_Chart_Slip &flat = c.Slip(2);
    EXPECT_EQ(flat.Code_T, u("zx164"));
    EXPECT_EQ(flat.CodeY_T, u("AA223"));
    EXPECT_DOUBLE_EQ(flat.DanGa_S, 6830) << "100 points of the version of 2026-01-01";
    EXPECT_DOUBLE_EQ(c.Head.SoGe_Je_S(3), 6830);
    EXPECT_DOUBLE_EQ(c.List.Price_B_Tot_S, 6830);
    EXPECT_DOUBLE_EQ(c.List.Price_B_Bu_S, 500) << "the medical-aid copay without an outside prescription";
    EXPECT_EQ(c.List.YouYangilSu_I, 1);
    // The flat line is the last one: no consultation or drug management line follows it, although
    // the chart asks for a first visit and holds a drug.
    EXPECT_TRUE(c.Slip(3).Code_T.isEmpty());
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// Batch entry of the ward fee, set for the claim department, on day 26 of
// the stay: ten days split at day 30 with the band rates of the chart date.
TEST_P(EnginePricing, WardFeeInBatchSplitsAtTheBandLimitWithTheChartDatesRates)
{
    QList<orv::billing::AutoFeeRow> rates = feeVersion(100, 68.3f);
    // Indexes 68 and 69 are rows 69 and 70, the percentages for days 16 to 30 and from day 31.
    rates[68].PriceJe_S = 90;
    rates[69].PriceJe_S = 85;
    ASSERT_TRUE(orv::billing::saveAutoFee(u("20260101"), 1, rates).ok);
    Setup_Rec().Kwa(1).Jin.IpwonBatchIn_B = true;
    ChartRecord &c = ChartRec();
    c.List.BunChoJeJin_I = 0;
    c.List.BunBoHum_I = 7;
    c.Head.IpWe_I = c.List.IpWe_I = 2;
    // The count is 0 on the admission day, so 25 means day 26. Ten days from there cover days 26
    // to 30 and 31 to 35, five in each band.
    c.Head.IpWon_Count_I = 25;
    Class_W_Rec_Chart_Slip &ward = orvtest::engine::addFee(c, 1, 300, QStringLiteral("W1"));
    ward.BunBoHum_I = 5;
    // These points are added to the 300 of addFee. 90 % of 345.67 is 311.10 points, or 21,250 won,
    // and 85 % is 293.82 points, or 20,070 won.
    ward.PriceJe_S = 45.67;
    ward.CodeY_T = QStringLiteral("AB22003");
    ward.Day_S = 10;
    // December 11 plus 25 days is January 5, in step with the day count set above.
    IpCalc_Record().StartYmd_T = QStringLiteral("20251211");

    orv::chart::Fee_Engine().SumPrice();

    // The entered line stays in slot 1 but leaves the subtotals. If it were still counted, row 9
    // would show 20 days instead of the 10 expected below.
    EXPECT_EQ(ward.SoGeRow_I, -1);
    EXPECT_EQ(c.Slip(2).Nm_T, u("입원료 16일~30일"));
    EXPECT_EQ(c.Slip(2).CodeY_T, u("AB220830"));
    EXPECT_DOUBLE_EQ(c.Slip(2).Price_S, 5 * 21250.0);
    EXPECT_EQ(c.Slip(3).Nm_T, u("입원료 30일초과"));
    EXPECT_EQ(c.Slip(3).CodeY_T, u("AB220930"));
    EXPECT_DOUBLE_EQ(c.Slip(3).Price_S, 5 * 20070.0);
    EXPECT_DOUBLE_EQ(c.Head.SoGe_Je_S(9), 5 * 21250.0 + 5 * 20070.0);
    EXPECT_DOUBLE_EQ(c.Head.SoGe_He_S(9), 10);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// The editor's save and delete on this workstation, right after a pricing
// of the same date: the next pricing takes what they left.
TEST_P(EnginePricing, TheEditorsSaveAndDeleteArePricedAtOnce)
{
    ASSERT_TRUE(orv::billing::saveAutoFee(u("20250101"), 1, feeVersion(100, 60)).ok);
    ASSERT_TRUE(orv::billing::saveAutoFee(u("20260101"), 1, feeVersion(100, 68.3f)).ok);
    // SumPrice writes its results and automatic lines into the global chart, so an unpriced copy
    // is kept and put back before each further pricing.
    const ChartRecord chart = ChartRec();
    orv::chart::Fee_Engine().SumPrice();
    ASSERT_DOUBLE_EQ(ChartRec().Slip(1).DanGa_S, 6830);

    ASSERT_TRUE(orv::billing::saveAutoFee(u("20260101"), 1, feeVersion(100, 70)).ok);
    ChartRec() = chart;
    orv::chart::Fee_Engine().SumPrice();
    EXPECT_DOUBLE_EQ(ChartRec().Slip(1).DanGa_S, 7000) << "the version saved again";

    // With the version of 2026 gone, the one of 2025 is the newest left for the chart date, and
    // its unit value of 60 gives 6,000.
    ASSERT_TRUE(orv::billing::deleteAutoFee(u("20260101"), 1).ok);
    ChartRec() = chart;
    orv::chart::Fee_Engine().SumPrice();
    EXPECT_DOUBLE_EQ(ChartRec().Slip(1).DanGa_S, 6000) << "the older version once the newer one is deleted";
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// The fee rows of a pricing stay in memory for the next ones as long as the
// fee table's stamp stands: a change slipped in under the old stamp is not
// seen until the kept rows are dropped.
TEST_P(EnginePricing, FeeRowsAreKeptWhileTheStampStands)
{
    ASSERT_TRUE(orv::billing::saveAutoFee(u("20260101"), 1, feeVersion(100, 68.3f)).ok);
    const ChartRecord chart = ChartRec();
    orv::chart::Fee_Engine().SumPrice();
    ASSERT_DOUBLE_EQ(ChartRec().Slip(1).DanGa_S, 6830);

    // A second connection plays the part of another program, so the change does not pass through
    // saveAutoFee.
    AdoConnection other;
    ASSERT_TRUE(other.Open(db, 15));
    {
        AdoRecordset rs;
        ASSERT_EQ(rs.Open(other, Sql("SELECT stamp_t FROM automedi_stamp WHERE id_i = 1")), QueryResult::Rows);
        // The stamp is read before the change, because the old value is needed to hide that change
        // afterwards.
        const QString stamp = rs.Fields(0).toString();
        rs.Close();
        TransactionScope tx(other);
        ASSERT_TRUE(other.Exec(Sql("UPDATE automedi SET priceje_s = 70 WHERE row_i = 43")));
        // The old stamp is written back after the fee row and in the same transaction, so no other
        // connection can see the new unit value together with a different stamp.
        ASSERT_TRUE(other.Exec(Sql("UPDATE automedi_stamp SET stamp_t = ? WHERE id_i = 1", {stamp})));
        ASSERT_TRUE(tx.commit());
    }
    ChartRec() = chart;
    orv::chart::Fee_Engine().SumPrice();
    EXPECT_DOUBLE_EQ(ChartRec().Slip(1).DanGa_S, 6830) << "the rows kept under the stamp";

    // Dropping the kept rows forces a read even though the stamp still matches; the 70 won written
    // above then give 7,000.
    Class_W_SubFunction::Zx_Forget();
    ChartRec() = chart;
    orv::chart::Fee_Engine().SumPrice();
    EXPECT_DOUBLE_EQ(ChartRec().Slip(1).DanGa_S, 7000) << "read again once dropped";
}

ORV_DB_TEST_SUITE(EnginePricing);

// A write to the fee table from another workstation, between two pricings
// of the same chart on this one, and the first visit's unit price after it
// (100 points of the version of 2026-01-01 at 68.3 won before it).
struct OtherWorkstationsWrite {
    const char *name;
    const char *sql;
    const char *postgresSql; // when the databases differ
    // The price expected is points times unit value after the write, so a change to row 1 or to
    // row 43 shows in it.
    double danGa;
};

// Versions are resolved row by row: a version of 2026-01-03 that holds nothing but row 43 supplies
// the unit value of 80, while the 100 points still come from 2026-01-01, giving 8,000. Replacing
// row 1 by 200 points at 68.3 won gives 13,660, and deleting the version falls back to 6,000.
constexpr OtherWorkstationsWrite kWrites[] = {
    {"UnitValueChanged", "UPDATE automedi SET priceje_s = 70 WHERE ymd_t = '20260101' AND ganada_i = 1 AND row_i = 43",
     nullptr, 7000},
    {"NewerVersionOfOneRow",
     "INSERT INTO automedi (ymd_t, ganada_i, row_i, nm_t, codey_t, priceje_s, priceheng_s, priceil_s)"
     " VALUES ('20260103', 1, 43, 'unit', 'AA43', 80, 0, 0)",
     nullptr, 8000},
    {"VersionDeleted", "DELETE FROM automedi WHERE ymd_t = '20260101'", nullptr, 6000},
    {"RowReplacedByUpsert",
     "INSERT INTO automedi (ymd_t, ganada_i, row_i, nm_t, codey_t, priceje_s, priceheng_s, priceil_s)"
     " VALUES ('20260101', 1, 1, 'first', 'AA1', 200, 0, 0)"
     " ON CONFLICT (ymd_t, ganada_i, row_i) DO UPDATE SET priceje_s = excluded.priceje_s",
     nullptr, 13660},
    {"NewRowInsertedOrIgnored",
     "INSERT OR IGNORE INTO automedi (ymd_t, ganada_i, row_i, nm_t, codey_t, priceje_s, priceheng_s, priceil_s)"
     " VALUES ('20260104', 1, 43, 'unit', 'AA43', 50, 0, 0)",
     "INSERT INTO automedi (ymd_t, ganada_i, row_i, nm_t, codey_t, priceje_s, priceheng_s, priceil_s)"
     " VALUES ('20260104', 1, 43, 'unit', 'AA43', 50, 0, 0) ON CONFLICT DO NOTHING",
     5000},
};

// Prepares the same globals as EnginePricing, but takes its parameters from the table of writes,
// so each write runs as a test of its own.
class FeeTableOfAnotherWorkstation : public DbCaseTest<OtherWorkstationsWrite>
{
protected:
    void SetUp() override
    {
        DbCaseTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(createTables({orv::billing::tables()}));
        orv::billing::registerRules();
        Setup_Rec().User.UserKwaTabIndex = 1;
        ChartRec() = std::move(*orvtest::engine::visit(1));
        ChartRec().List.BunChoJeJin_I = 1;
        IpCalc_Record() = IpCalcRecord();
    }
};

TEST_P(FeeTableOfAnotherWorkstation, TheNextPricingTakesTheNewRows)
{
    ASSERT_TRUE(orv::billing::saveAutoFee(u("20250101"), 1, feeVersion(100, 60)).ok);
    ASSERT_TRUE(orv::billing::saveAutoFee(u("20260101"), 1, feeVersion(100, 68.3f)).ok);
    const ChartRecord chart = ChartRec();
    orv::chart::Fee_Engine().SumPrice();
    ASSERT_DOUBLE_EQ(ChartRec().Slip(1).DanGa_S, 6830);

    AdoConnection other;
    ASSERT_TRUE(other.Open(db, 15));
    // INSERT OR IGNORE is SQLite syntax that PostgreSQL rejects, hence the second text for that
    // case. A null there means that one statement serves both databases.
    const char *sql = isPostgres() && row().postgresSql ? row().postgresSql : row().sql;
    ASSERT_TRUE(other.Exec(Sql(QString::fromLatin1(sql)))) << other.Errors.join(u(" ")).toStdString();
    other.Close();

    // With the unpriced chart back in place, the rows in the fee table are the one thing that
    // differs between the two pricings.
    ChartRec() = chart;
    orv::chart::Fee_Engine().SumPrice();
    EXPECT_NEAR(ChartRec().Slip(1).DanGa_S, row().danGa, 0.01);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_CASE_TEST_SUITE(FeeTableOfAnotherWorkstation, kWrites);

} // namespace

// The doctor's chart saved with the stand-in cash desk: the totals the
// installed engine computes reach the stored visit row.
TEST_P(EnginePricing, ChartSaveStoresTheEnginesTotalsInTheVisitRow)
{
    ASSERT_TRUE(Schema::ensure(AdoEngine(), orv::reception::tables() + orv::chart::tables()));
    ASSERT_TRUE(orv::billing::saveAutoFee(u("20260101"), 1, feeVersion(100, 68.3f)).ok);
    AdoEngine().Close_Db();
    orv::chart::ChartScreen s(orv::chart::ChartVariant::Doctor);
    // This chart number is the key by which the stored visit row is looked up after the save.
    s.Mask_W_In.at(0) = QStringLiteral("00000001");
    s.DateCombo_W_Slip = QStringLiteral("20260105");
    s.Panel_W_Kwa = u("01.내과");
    s.Panel_W_IpWe = orv::chart::ipWeState(s.variant, 1).caption;
    s.Panel_W_Inf.at(0) = u("환자");
    s.Combo_W_Slip.at(1) = 1;
    s.Combo_W_Slip.at(2) = 1;

    EXPECT_TRUE(orv::chart::Chart_Save(s, 1).saved);

    Class_AdoEngine &e = AdoEngine();
    ASSERT_EQ(e.Open_Rs_I(Sql("SELECT price_b_tot_s, price_b_cho_s, sw_degi_i FROM list WHERE chartno_t = ?",
                              {QStringLiteral("00000001")})),
              orv::app::QueryResult::Rows);
    // A total above 0 is required first; otherwise a save that priced nothing would pass the
    // comparisons below with zeros on both sides.
    EXPECT_GT(ChartRec().List.Price_B_Tot_S, 0);
    EXPECT_DOUBLE_EQ(e.Rs.Fields(0).toDouble(), ChartRec().List.Price_B_Tot_S);
    EXPECT_DOUBLE_EQ(e.Rs.Fields(1).toDouble(), ChartRec().List.Price_B_Cho_S);
    EXPECT_EQ(e.Rs.Fields(2).toInt(), 9);
    e.Close_Rs();
}
