/*
 * Runs the chart's row writers against a database and reads the tables back, by raw SQL or by the
 * records' own Find_B. The writers take their key and their data from the shared ChartRec, so the
 * fixture keys it before each test and a test fills the slots it needs. Order lines, subtotals and
 * diagnoses are replaced as a set, while the head, the month and the visit are one row that is
 * inserted or updated. Failures are provoked with unique indexes, to show that the old rows
 * survive and that the error is left for the caller. A writer opens its own transaction unless the
 * caller already has one, which it then joins.
 */
#include "support/cases.h"
#include "support/dbtest.h"
#include "chart/support/chartdb.h"
#include "support/verdict.h"

#include "app/db/adorecordset.h"
#include "app/db/schema.h"
#include "app/settings/setup_rec.h"
#include "chart/records/chartrec.h"
#include "chart/records/rowwriter.h"
#include "chart/chartschema.h"
#include "reception/receptionschema.h"

#include <functional>

using namespace orv::app;
using orvtest::u;
using orvtest::kChartNo;

namespace {

QString repeat(const char *s, int n) { return u(s).repeated(n); }

const QString kChartDate = QStringLiteral("20260131");

// Sets the four key fields the writers read from the head. Calling it again with another date
// redirects the next write without touching the lines or diagnoses already filled in.
void keyChart(ChartRecord &rec, const QString &date = kChartDate)
{
    rec.Head.ChartNo_T = kChartNo;
    rec.Head.Ymd_t = date;
    rec.Head.Kwa_I = 1;
    rec.Head.IpWe_I = 1;
}

using orvtest::rows;

// The casts to double precision give both databases the same number type, so one expected text
// with four decimals serves for either. The order by row number makes gaps in the numbering
// visible.
QStringList slipRows()
{
    return rows(Sql("SELECT row_i, code_t, nm_t, CAST(dos_s AS double precision), CAST(dosask_s AS double precision)"
                    " FROM chart_slip WHERE chartno_t = ? ORDER BY row_i",
                    {kChartNo}));
}

} // namespace

// The patient and chart tables on a fresh database, and ChartRec keyed to
// chart 100 of 2026-01-31, department 1, outpatient.
template <typename Base>
class ChartFixture : public orvtest::ChartDb<Base>
{
protected:
    void SetUp() override
    {
        orvtest::ChartDb<Base>::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so this one has to ask
        // for it and stop before it uses a database that was not set up.
        if (::testing::Test::IsSkipped())
            return;
        keyChart(ChartRec());
    }
};

using ChartWriters = ChartFixture<DbTest>;

TEST_P(ChartWriters, OrderLinesAreNumberedWithoutGapsAndCut)
{
    ChartRecord &rec = ChartRec();
    rec.Slip(1).Code_T = QStringLiteral("AA100");
    rec.Slip(1).Nm_T = u("진찰료");
    rec.Slip(1).Dos_S = 1.23456;
    rec.Slip(1).DosAsk_S = 0.00005;
    // A line with a name and no code is still a line and gets a blank code. Slot 3 is empty and
    // slot 4 holds spaces alone, so both are passed over, and slots 5 and 200 become rows 3 and 4.
    rec.Slip(2).Nm_T = u("두통 호소");
    rec.Slip(4).Code_T = QStringLiteral("   ");
    rec.Slip(4).Nm_T = QStringLiteral("  ");
    rec.Slip(5).Code_T = QStringLiteral("B1");
    // A Korean character counts as two bytes here, not the three of UTF-8. Under a limit of 60, 1
    // + 29 × 2 = 59 fits and a thirtieth character would end at 61.
    rec.Slip(5).Nm_T = QStringLiteral("A") + repeat("가", 35); // 71 bytes
    rec.Slip(200).Code_T = QStringLiteral("LAST");

    ASSERT_TRUE(rec.Head.Insert_Slip_B());

    EXPECT_EQ(slipRows(), QStringList({u("1|AA100|진찰료|1.2346|0.0001"), u("2| |두통 호소|0.0000|0.0000"),
                                       QStringLiteral("3|B1|A") + repeat("가", 29) + QStringLiteral("|0.0000|0.0000"),
                                       QStringLiteral("4|LAST| |0.0000|0.0000")}))
        << "a name cut at 60 bytes would split a Korean character: 59";
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(ChartWriters, OrderLinesOfTheSameChartAreReplaced)
{
    ChartRecord &rec = ChartRec();
    rec.Slip(1).Code_T = QStringLiteral("X1");
    rec.Slip(2).Code_T = QStringLiteral("X2");
    ASSERT_TRUE(rec.Head.Insert_Slip_B());
    // The second save has one line where the first had two. Row 2 must be gone afterwards, so the
    // writer has to delete the chart's old rows and not just overwrite those it has new data for.
    rec.Slip(2).Clear();
    rec.Slip(1).Code_T = QStringLiteral("Y1");

    ASSERT_TRUE(rec.Head.Insert_Slip_B());

    EXPECT_EQ(slipRows(), QStringList({QStringLiteral("1|Y1| |0.0000|0.0000")}));
}

TEST_P(ChartWriters, SubtotalRowsWithoutAPositiveAmountAreNotStored)
{
    Class_W_Rec_Chart_Head &h = ChartRec().Head;
    h.setSoGe_Su_S(1, 100);
    // Row 3 has -5 and zeros, nothing above zero, and is dropped. Row 51 also has a negative
    // amount, but its 2 in another column is enough to store the row, and the -1 is then stored as
    // it is.
    h.setSoGe_Je_S(3, -5);
    h.setSoGe_He_S(3, 0);
    h.setSoGe_He_S(31, 16777217);
    h.setSoGe_Je_S(51, -1);
    h.setSoGe_He_S(51, 2);
    h.setSoGe_Su_S(90, 123456789);

    ASSERT_TRUE(h.Insert_SoGe_B());

    EXPECT_EQ(rows(Sql("SELECT row_i, CAST(su_s AS double precision), CAST(je_s AS double precision),"
                       " CAST(he_s AS double precision) FROM chart_soge WHERE chartno_t = ? ORDER BY row_i",
                       {kChartNo})),
              QStringList({QStringLiteral("1|100.0000|0.0000|0.0000"), QStringLiteral("31|0.0000|0.0000|16777217.0000"),
                           QStringLiteral("51|0.0000|-1.0000|2.0000"), QStringLiteral("90|123456789.0000|0.0000|0.0000")}));
}

TEST_P(ChartWriters, DiagnosesAreTheMonthsAndNeedAKoreanName)
{
    ChartRecord &rec = ChartRec();
    auto diagnosis = [&rec](int n, const char *code, const char *name, const char *korean) {
        rec.Dis(n).Code_T = QString::fromUtf8(code);
        rec.Dis(n).NmE_T = QString::fromUtf8(name);
        rec.Dis(n).NmK_T = QString::fromUtf8(korean);
    };
    // R51 lacks a Korean name and slot 3 is empty, so I10 moves up from slot 4 to row 2 and takes
    // its department 26 along.
    diagnosis(1, "J00", "Acute nasopharyngitis", "급성 비인두염");
    diagnosis(2, "R51", "Headache", "");
    diagnosis(4, "I10", "Hypertension", "고혈압");
    rec.Dis(4).DisKwa_I = 26;
    ASSERT_TRUE(ChartDis_Insert_B());
    // The diagnoses stay in the record and the date alone changes, so the same two rows are
    // written again under 202602 and those of 202601 must not be touched.
    keyChart(rec, QStringLiteral("20260201"));
    ASSERT_TRUE(ChartDis_Insert_B()) << "another month keeps its own";
    const Sql month("SELECT ym_t, row_i, code_t, diskwa_i FROM chart_dis WHERE chartno_t = ? ORDER BY ym_t, row_i",
                    {kChartNo});
    EXPECT_EQ(rows(month), QStringList({QStringLiteral("202601|1|J00|0"), QStringLiteral("202601|2|I10|26"),
                                        QStringLiteral("202602|1|J00|0"), QStringLiteral("202602|2|I10|26")}));

    // The 15th is another day than the first save's 31st, but diagnoses are keyed by year and
    // month. This save therefore replaces what the chart of the 31st stored, and with slot 4
    // cleared J00 alone is left for January.
    keyChart(rec, QStringLiteral("20260115"));
    rec.Dis(4).Clear();
    ASSERT_TRUE(ChartDis_Insert_B());

    EXPECT_EQ(rows(month), QStringList({QStringLiteral("202601|1|J00|0"), QStringLiteral("202602|1|J00|0"),
                                        QStringLiteral("202602|2|I10|26")}))
        << "a later chart of the month with fewer diagnoses removes the rest for the whole month";
}

TEST_P(ChartWriters, MonthWritesOneColumnAndReadsBackAsStored)
{
    const QString february = QStringLiteral("0100000000000000000000000000000");
    // The row is stored with February alone, so the other months keep the column's default, a
    // single blank.
    exec(Sql("INSERT INTO chart_month (yyyy_t, chartno_t, kwa_i, month2_t) VALUES (?, ?, ?, ?)",
             {QStringLiteral("2026"), kChartNo, 1, february}));
    Class_W_Rec_Chart_Month &m = ChartRec().Month;
    ASSERT_TRUE(m.Find_B(kChartNo, 1, QStringLiteral("2026")));
    EXPECT_EQ(m.Month_T(1), QStringLiteral(" ")) << "a column not yet written, as stored";
    // The blank from the table goes through withDay, which turns it into 30 zeros and a 1.
    // February is then changed in memory too, as bait: the write below names month 1 and must not
    // carry it along.
    m.setMonth_T(1, Class_W_Rec_Chart_Month::withDay(m.Month_T(1), 31));
    m.setMonth_T(2, QString(31, QLatin1Char('1')));

    // Insert_B takes the year before the department and then the month to write; Find_B takes the
    // department before the year.
    ASSERT_TRUE(m.Insert_B(kChartNo, QStringLiteral("2026"), 1, 1));
    ASSERT_TRUE(m.Insert_B(kChartNo, QStringLiteral("2026"), 5, 1)) << "another department, a new row";

    Class_W_Rec_Chart_Month back;
    ASSERT_TRUE(back.Find_B(kChartNo, 1, QStringLiteral("2026")));
    EXPECT_TRUE(back.Finded_B);
    EXPECT_EQ(back.YYYY_T(), QStringLiteral("2026"));
    EXPECT_EQ(back.Month_T(1), QStringLiteral("0000000000000000000000000000001"));
    EXPECT_EQ(back.Month_T(2), february) << "only the month's own column is written";
    ASSERT_TRUE(back.Find_B(kChartNo, 5, QStringLiteral("2026")));
    EXPECT_EQ(back.Month_T(1), QStringLiteral("0000000000000000000000000000001"));
    EXPECT_EQ(back.Month_T(2), QStringLiteral(" "));
    // The record still holds 2026 from the find before. A find without a result must clear it, or
    // the caller would go on with another year's visits.
    EXPECT_FALSE(back.Find_B(kChartNo, 1, QStringLiteral("2025")));
    EXPECT_FALSE(back.Finded_B);
    EXPECT_EQ(back.Month_T(1), QString(31, QLatin1Char('0')));
}

TEST_P(ChartWriters, HeadReadsBackAsWritten)
{
    Class_W_Rec_Chart_Head &h = ChartRec().Head;
    h.Sil_I = 2;
    h.DrName_T = u("김의사");
    h.DrMunHer_T = QStringLiteral("12345");
    h.DrJunMoonYe_T = QStringLiteral("678");
    h.XrayDrName_T = u("이판독");
    h.XRayDrJuMinNo_T = QStringLiteral("7001011234567");
    h.MaChiDrJuMinNo_T = QStringLiteral("6001011234567");
    // One above 2^24, so a column or a conversion in single precision would bring back 16777216.
    h.Price_So_1_S = 16777217;
    h.Price_GaSanYul_S = 15;
    h.DefDay_T = u("2026-01-31(23:10심야진료)");
    h.Ps_AddYb_T = u("식후 30분\r\n취침 전");
    h.Ps_ChamJo_T = u("가루약");
    h.JinRouKwa_I = 1;
    h.MyMemo_T = repeat("메모", 1500); // 6000 bytes: stored whole
    ASSERT_TRUE(h.Insert_B());
    // Same key with one changed field: the second save has to find the row and update it, which
    // the count of 1 at the end confirms.
    h.Sil_I = 3;
    ASSERT_TRUE(h.Insert_B()) << "the second save updates the row";

    // A second record is filled from the table, so each comparison below is against stored values
    // and not against what is still in memory.
    Class_W_Rec_Chart_Head back;
    ASSERT_TRUE(back.Find_B(kChartNo, kChartDate, 1, 1));

    EXPECT_TRUE(back.Finded_B);
    EXPECT_EQ(back.ChartNo_T, kChartNo);
    EXPECT_EQ(back.Sil_I, 3);
    EXPECT_EQ(back.DrName_T, h.DrName_T);
    EXPECT_EQ(back.DrMunHer_T, h.DrMunHer_T);
    EXPECT_EQ(back.DrJunMoonYe_T, h.DrJunMoonYe_T);
    EXPECT_EQ(back.XrayDrName_T, h.XrayDrName_T);
    EXPECT_EQ(back.XRayDrJuMinNo_T, h.XRayDrJuMinNo_T);
    EXPECT_EQ(back.MaChiDrJuMinNo_T, h.MaChiDrJuMinNo_T);
    EXPECT_EQ(back.Price_So_1_S, 16777217.0);
    EXPECT_EQ(back.Price_GaSanYul_S, 15.0);
    EXPECT_EQ(back.DefDay_T, h.DefDay_T);
    EXPECT_EQ(back.Ps_AddYb_T, h.Ps_AddYb_T);
    EXPECT_EQ(back.Ps_ChamJo_T, h.Ps_ChamJo_T);
    EXPECT_EQ(back.JinRouKwa_I, 1);
    EXPECT_EQ(back.MyMemo_T, h.MyMemo_T);
    EXPECT_EQ(rows(Sql("SELECT COUNT(*) FROM chart_head")), QStringList{QStringLiteral("1")});
}

namespace {

struct HeadTextCase {
    const char *name;
    bool memo; // the doctor's memo, else the doctor's name
    QString written;
    QString stored; // the column's raw text
    QString read;
};

// The name column holds 20 bytes at two per Korean character: ten fit exactly, while after a
// leading A only nine do, 1 + 9 × 2 = 19. The memo is trimmed and not cut. A blank one is stored
// as a single space, which reads back as empty text.
const HeadTextCase kHeadTexts[] = {
    {"name_cut_at_20_bytes", false, repeat("김", 11), repeat("김", 10), repeat("김", 10)},
    {"name_cut_without_splitting", false, QStringLiteral("A") + repeat("김", 10), QStringLiteral("A") + repeat("김", 9),
     QStringLiteral("A") + repeat("김", 9)},
    {"blank_memo", true, QStringLiteral("   "), QStringLiteral(" "), QString()},
    {"memo_trimmed", true, QStringLiteral("  memo  "), QStringLiteral("memo"), QStringLiteral("memo")},
};

} // namespace

class HeadTexts : public ChartFixture<DbCaseTest<HeadTextCase>>
{
};

TEST_P(HeadTexts, CutOrKept)
{
    const HeadTextCase &c = row();
    Class_W_Rec_Chart_Head &h = ChartRec().Head;
    (c.memo ? h.MyMemo_T : h.DrName_T) = c.written;

    ASSERT_TRUE(h.Insert_B());

    // The raw column is checked apart from Find_B, because reading turns the stored space into
    // empty text and would hide what was written.
    EXPECT_EQ(rows(Sql(c.memo ? "SELECT mymemo_t FROM chart_head" : "SELECT drname_t FROM chart_head")),
              QStringList{c.stored});
    Class_W_Rec_Chart_Head back;
    ASSERT_TRUE(back.Find_B(kChartNo, kChartDate, 1, 1));
    EXPECT_EQ(c.memo ? back.MyMemo_T : back.DrName_T, c.read);
}

ORV_DB_CASE_TEST_SUITE(HeadTexts, kHeadTexts);

namespace {

// A failed insert rolls the whole replacement back: the chart keeps the rows
// it had. A unique index that the second save's rows break makes an insert
// fail: the first save stores two different values, the second one twice.
struct InsertFailureCase {
    const char *name;
    const char *refusingIndex;
    void (*fill)(ChartRecord &, bool twice);
    bool (*write)();
    const char *readBack;
};

const InsertFailureCase kInsertFailures[] = {
    {"order_lines", "CREATE UNIQUE INDEX refuse ON chart_slip (chartno_t, code_t)",
     [](ChartRecord &r, bool twice) {
         r.Slip(1).Code_T = QStringLiteral("OLD");
         r.Slip(2).Code_T = twice ? QStringLiteral("OLD") : QStringLiteral("KEPT");
     },
     [] { return ChartRec().Head.Insert_Slip_B(); }, "SELECT code_t FROM chart_slip ORDER BY row_i"},
    {"subtotals", "CREATE UNIQUE INDEX refuse ON chart_soge (chartno_t, su_s)",
     [](ChartRecord &r, bool twice) {
         r.Head.setSoGe_Su_S(1, 10);
         r.Head.setSoGe_Su_S(2, twice ? 10 : 20);
     },
     [] { return ChartRec().Head.Insert_SoGe_B(); }, "SELECT row_i FROM chart_soge ORDER BY row_i"},
    {"diagnoses", "CREATE UNIQUE INDEX refuse ON chart_dis (chartno_t, code_t)",
     [](ChartRecord &r, bool twice) {
         // Both diagnoses get names because one without a Korean name is skipped; there would then
         // be no second insert for the index to refuse.
         for (int n : {1, 2}) {
             r.Dis(n).Code_T = n == 1 || twice ? QStringLiteral("OLD") : QStringLiteral("KEPT");
             r.Dis(n).NmE_T = QStringLiteral("name");
             r.Dis(n).NmK_T = QString::fromUtf8("이름");
         }
     },
     [] { return ChartDis_Insert_B(); }, "SELECT code_t FROM chart_dis ORDER BY row_i"},
};

} // namespace

class FailedInsert : public ChartFixture<DbCaseTest<InsertFailureCase>>
{
};

TEST_P(FailedInsert, LeavesThePreviousRows)
{
    const InsertFailureCase &c = row();
    c.fill(ChartRec(), false);
    ASSERT_TRUE(c.write());
    const QStringList before = rows(Sql(c.readBack));
    // Two rows must be there first, otherwise comparing before and after would prove nothing about
    // the rollback.
    ASSERT_EQ(before.size(), 2);
    exec(Sql(c.refusingIndex));
    // With the shared connection closed, the failing write has to open it again and sees the index
    // that was just created.
    AdoEngine().Close_Db();
    c.fill(ChartRec(), true);

    EXPECT_FALSE(c.write());

    EXPECT_FALSE(AdoEngine().Db.Errors.value(0).isEmpty()) << "the database's error, for the caller";
    EXPECT_TRUE(msgs->shown().isEmpty()) << "the writers show nothing";
    EXPECT_EQ(rows(Sql(c.readBack)), before);
}

ORV_DB_CASE_TEST_SUITE(FailedInsert, kInsertFailures);

TEST_P(ChartWriters, RefusedHeadLeavesTheDatabaseErrorForTheCaller)
{
    exec(Sql("CREATE UNIQUE INDEX refuse ON chart_head (drname_t)"));
    AdoEngine().Close_Db();
    Class_W_Rec_Chart_Head &h = ChartRec().Head;
    h.DrName_T = u("김의사");
    ASSERT_TRUE(h.Insert_B());
    // The new date makes this another head row instead of an update. It repeats the doctor's name,
    // so the unique index refuses the insert.
    h.Ymd_t = QStringLiteral("20260201");

    EXPECT_FALSE(h.Insert_B());

    EXPECT_TRUE(msgs->shown().isEmpty()) << "the rule shows nothing";
    EXPECT_FALSE(AdoEngine().Db.Errors.value(0).isEmpty()) << "the database's error, for the caller";
    EXPECT_FALSE(AdoEngine().Db.InTransaction()) << "its own transaction rolled back";
    EXPECT_EQ(rows(Sql("SELECT ymd_t FROM chart_head")), QStringList{kChartDate});
}

TEST_P(ChartWriters, WriterJoinsTheCallersTransaction)
{
    ChartRec().Slip(1).Code_T = QStringLiteral("AA100");
    // The test opens the connection and starts the transaction itself, so neither belongs to the
    // writer. The scope ends without a commit, and its destructor rolls back what the writer
    // inserted.
    ASSERT_TRUE(AdoEngine().Open_Db_B());
    {
        TransactionScope tx(AdoEngine().Db);
        ASSERT_TRUE(ChartRec().Head.Insert_Slip_B());
        EXPECT_TRUE(AdoEngine().Db.InTransaction()) << "neither committed nor closed";
    }
    AdoEngine().Close_Db();

    EXPECT_EQ(slipRows(), QStringList()) << "rolled back with the caller's transaction";
}

// Rows inserted together are the rows inserted one by one: every slip
// column, texts cut to their widths or blank, numbers at the ends of their
// columns and real numbers whose digits a text could round.
TEST_P(ChartWriters, RowsInsertedTogetherEqualRowsInsertedOneByOne)
{
    // 0.1 and 1/3 have no exact binary form, so they come back equal only if enough digits are
    // passed on. The last two are negative zero and the smallest positive double.
    const double reals[] = {0.1, 1.0 / 3, -2.5, 1e-5, 123456.789, 1e15 + 0.5, -0.0, 5e-324};
    // Null, empty and blank texts should end up alike whichever way they are inserted. Quotes,
    // backslashes, braces and the word NULL have a meaning in array and row literals, and must
    // arrive as plain text.
    const QString texts[] = {QString(), QStringLiteral(""), QStringLiteral("  "), u("진찰료"), QStringLiteral("a\"b\\c,{x}"),
                             QStringLiteral("NULL"), QStringLiteral("A") + repeat("가", 35), u("😀끝")};
    const auto lines = [&](const QString &chartNo) {
        QList<orv::chart::Row> out;
        // Both lists have eight entries and are picked with the same remainder, so 150 rows pass
        // through each pair at least 18 times. The switch alternates between the two ends of a
        // 16-bit integer.
        for (int r = 1; r <= 150; ++r) {
            const QString &t = texts[r % std::size(texts)];
            const double d = reals[r % std::size(reals)];
            out << orv::chart::Row()
                       .set("ChartNo_T", chartNo).set("Ymd_t", kChartDate).set("Kwa_I", 1).set("IpWe_I", 1)
                       .set("Row_I", r).set("Sw_I", r % 2 ? 32767 : -32768).set("Code_T", t).set("Nm_T", t)
                       .set("Dos_S", d).set("Day_S", -d).set("YB_T", t).set("Ps_I", r).set("ilBan_I", 0)
                       .set("DosAsk_S", d * 3).set("PS_TuYak_S", d).set("PS_HeSu_S", 0.0).set("Hang_T", t)
                       .set("Mok_T", t).set("BunChongGu_I", 1).set("I_II_I", 2).set("CodeY_T", t)
                       .set("DanGa_S", d / 7).set("JumSu_S", double(r)).set("Price_S", 1e9 + r)
                       .set("SuTakHosNo_T", t).set("HakInCode_T", t).set("WonNeSaYou_I", r % 3);
        }
        return out;
    };
    AdoConnection &db = AdoEngine().Db;
    ASSERT_TRUE(AdoEngine().Open_Db_B());
    ASSERT_TRUE(orv::chart::insertRows(db, "chart_slip", orv::chart::slipColumns(), lines(QStringLiteral("TOGETHER"))))
        << db.Errors.join(u'\n').toStdString();
    // The same values again under another chart number, one insert per row, as the reference for
    // the batch.
    for (const orv::chart::Row &row : lines(QStringLiteral("ALONE")))
        ASSERT_TRUE(orv::chart::insertRow(db, "chart_slip", orv::chart::slipColumns(), row));

    QStringList same;
    for (const Schema::Column &c : orv::chart::slipColumns()) {
        const QString name = QLatin1String(c.name);
        if (name == QLatin1String("ChartNo_T"))
            continue;
        // With a plain equals sign two nulls would compare as null and the pair would drop out of
        // the join; this form counts them as equal.
        same << QStringLiteral("a.%1 IS NOT DISTINCT FROM b.%1").arg(name);
        // The other database can keep a different type in each cell, so equal values are not
        // enough there and the stored types are compared as well.
        if (!isPostgres())
            same << QStringLiteral("typeof(a.%1) = typeof(b.%1)").arg(name);
    }
    // A pair joins only if all its columns agree, so a single difference in one row lowers the
    // count below 150. The total of 300 then rules out extra rows.
    EXPECT_EQ(rows(Sql(QStringLiteral("SELECT COUNT(*) FROM chart_slip a JOIN chart_slip b ON a.row_i = b.row_i"
                                      " AND %1 WHERE a.chartno_t = 'TOGETHER' AND b.chartno_t = 'ALONE'")
                           .arg(same.join(QStringLiteral(" AND "))))),
              QStringList{QStringLiteral("150")});
    EXPECT_EQ(rows(Sql("SELECT COUNT(*) FROM chart_slip")), QStringList{QStringLiteral("300")});
}

class VisitRowWriter : public ChartWriters
{
protected:
    void SetUp() override
    {
        ChartWriters::SetUp();
        if (IsSkipped())
            return;
        Setup_Rec().Kwa(1).Hos.Kwa_I = 1;
        // The department's claim group, 3, is what ends in sw_etc4_i. The visit record gets a 7
        // for the same column further down, so the stored value tells which of the two was used.
        Setup_Rec().Kwa(1).Ask.AskGroup_I = 3;
        ChartRecord &rec = ChartRec();
        rec.List.ChartNo_T = kChartNo;
        rec.List.Ymd_t = kChartDate;
        rec.List.Kwa_I = 1;
        rec.List.IpWe_I = 1;
        rec.List.Sil_I = 2;
        // The visit record and the patient hold different names and insurers on purpose, so the
        // stored row shows which source each column came from.
        rec.List.Nm_T = u("접수때이름");
        rec.List.JohapNm_T = u("접수때조합");
        rec.List.SW_Etc4_I = 7;
        rec.List.SW_Degi_I = 9;
        rec.List.Price_S_Tot_S = 123456789;
        rec.List.Price_B_Cho_S = 16777217;
        rec.List.TimeJinRou_T = QStringLiteral("10:11:12");
        rec.List.CardName_T = QStringLiteral("A") + repeat("카", 22); // 45 bytes
        rec.List.TooYakJoosa_I = 3;
        rec.Person.Nm_T = u("바뀐이름");
        rec.Person.JohapBun_I = 1;
        rec.Person.JohapNm_T = u(" 국민건강보험 ");
        rec.Person.JohapNo_T = QStringLiteral(" 12345 ");
        rec.Person.JungNo_T = QStringLiteral("J-1");
    }
    QStringList stored()
    {
        return rows(Sql("SELECT sil_i, nm_t, johapbun_i, johapnm_t, johapno_t, jungno_t, sw_etc4_i, sw_lab_i,"
                        " CAST(price_s_sunsu_cd_s AS double precision), cardname_t FROM list"));
    }
};

TEST_P(VisitRowWriter, NewRowTakesTheRecordAndThePatient)
{
    ChartRecord &rec = ChartRec();

    ASSERT_TRUE(rec.Head.List_Insert_B());

    EXPECT_EQ(stored(), QStringList{u("2|바뀐이름|1|국민건강보험|12345|J-1|3|0|0.0000|A") + repeat("카", 19)})
        << "the card company's name cut at 39 of 40 bytes";
    // The two sources are treated differently in memory: the insurer is copied into the visit
    // record, while the name goes to the table alone.
    EXPECT_EQ(rec.List.Nm_T, u("접수때이름")) << "the visit record keeps its name";
    EXPECT_EQ(rec.List.JohapNm_T, u("국민건강보험")) << "the patient's insurer, trimmed";
    Class_W_Rec_List back;
    ASSERT_TRUE(back.Find_B(kChartNo, kChartDate, 1, 1));
    EXPECT_EQ(back.SW_Degi_I, 9);
    EXPECT_EQ(back.Price_S_Tot_S, 123456789.0);
    EXPECT_EQ(back.Price_B_Cho_S, 16777217.0);
    EXPECT_EQ(back.TimeJinRou_T, QStringLiteral("10:11:12"));
    EXPECT_EQ(back.TooYakJoosa_I, 3);
}

// A row stored before the chart knew of it: the chart's columns and what it
// set are written; a desk's switch and the card part of the advance stay.
TEST_P(VisitRowWriter, ExistingRowTakesTheChartsColumnsAndKeepsADesksSwitch)
{
    // Room 5, the old name and group 9 are to be overwritten. The laboratory switch 3 and the card
    // amount 5000 were never loaded into the record, so the writer must leave them out instead of
    // storing its own zeros.
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, sw_etc4_i, sw_lab_i, price_s_sunsu_cd_s)"
             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {kChartNo, kChartDate, 1, 1, 5, u("옛이름"), 9, 3, 5000.0}));
    AdoEngine().Close_Db();

    ASSERT_TRUE(ChartRec().Head.List_Insert_B());

    EXPECT_EQ(stored(), QStringList{u("2|바뀐이름|1|국민건강보험|12345|J-1|3|3|5000.0000|A") + repeat("카", 19)})
        << "claim group recomputed, the laboratory desk's switch and the card part of the advance untouched";
    EXPECT_EQ(rows(Sql("SELECT COUNT(*) FROM list")), QStringList{QStringLiteral("1")});
}

ORV_DB_TEST_SUITE(ChartWriters);
ORV_DB_TEST_SUITE(VisitRowWriter);
