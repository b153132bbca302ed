#include "claimfiles/edi060/edi060reads.h"
#include "support/cases.h"
#include "support/dbtest.h"

#include "chart/chartschema.h"
#include "claims/claimsschema.h"
#include "claims/master/asktables.h"

using namespace orv::claimfiles::edi060;
using orvtest::u;

namespace edi060reads {

class Edi060Reading : public DbTest
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::claims::tables(), {QStringLiteral("ask_head"), QStringLiteral("ask_slip")}),
                orvtest::tablesNamed(orv::chart::tables(), {QStringLiteral("chart_dis")})};
    }
    void head(short week, short masterBun, short askSw, int myuNo, double tot)
    {
        Class_W_Rec_Ask_Head r;
        r.YM_T = QStringLiteral("200508");
        r.AskWeek_I = week;
        r.MasterBun_I = masterBun;
        r.AskSw_I = askSw;
        r.MyuNo_L = myuNo;
        r.ChartNo_T = QStringLiteral("C%1").arg(myuNo);
        r.Price_Tot_S = tot;
        r.Price_Chong_S = tot / 2;
        exec(orv::claims::askHeadTable().insert(r));
    }
    void line(int myuNo, short row, const char *hang, const char *mok, const char *nm)
    {
        orv::claims::AskSlipRow s;
        s.YM_T = QStringLiteral("200508");
        s.MasterBun_I = 10;
        s.AskSw_I = 21;
        s.MyuNo_L = myuNo;
        s.Row_I = row;
        s.Myu.Hang_T = QLatin1String(hang);
        s.Myu.Mok_T = QLatin1String(mok);
        s.Myu.Nm_T = u(nm);
        exec(orv::claims::askSlipTable().insert(s));
    }
    void diagnosis(const char *chartNo, short kwa, short ipWe, short row, short in)
    {
        exec(orv::app::Sql("INSERT INTO chart_dis (chartno_t, ym_t, kwa_i, ipwe_i, row_i, in_i, ipin_i, kulga_i)"
                           " VALUES (?, '200508', ?, ?, ?, ?, 2, 3)",
                           {QLatin1String(chartNo), kwa, ipWe, row, in}));
    }
    static ChosenRow chosen(short askSw, int myuNo)
    {
        ChosenRow r;
        r.askSw = askSw;
        r.myuNo = myuNo;
        return r;
    }
};

TEST_P(Edi060Reading, HeaderTotalsCountEveryStatementOfTheFileTypeInTheMaster)
{
    head(0, 10, 21, 1, 1000);
    head(0, 10, 23, 2, 3000);
    head(0, 10, 2, 3, 5);     // a one-digit type beginning with 2
    head(0, 10, 12, 4, 7000); // another file type
    head(2, 10, 21, 5, 100);  // another week
    head(0, 11, 21, 6, 100);  // another master
    Edi060Reads reads({QStringLiteral("200508"), 0, 10, 1});
    const std::optional<Edi060Totals> t = reads.totals(2);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->count, 3);
    EXPECT_DOUBLE_EQ(t->Price_Tot_S, 4005);
    EXPECT_DOUBLE_EQ(t->Price_Chong_S, 2002.5);
    const std::optional<Edi060Totals> none = reads.totals(3);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->count, 0);
}

TEST_P(Edi060Reading, StatementWithItsFirstDiagnosisMemoLinesAndLinesInItemOrder)
{
    head(0, 10, 21, 1, 1000);
    diagnosis("C1", 1, 1, 1, 7);
    diagnosis("C1", 1, 1, 2, 8); // not the first row
    diagnosis("C1", 2, 1, 1, 9); // another department
    line(1, 1, "MO", "", "memo one");
    line(1, 2, "03", "03", "drug");
    line(1, 3, "08", "03", "delivered");
    line(1, 4, "MO", "", "");
    line(1, 5, "02", "01", "visit");
    line(1, 6, "MO", "", "memo two");
    Edi060Reads reads({QStringLiteral("200508"), 0, 10, 1});
    Edi060Statement s;
    ASSERT_EQ(reads.statement(chosen(21, 1), 2, &s), Edi060Source::Found::Yes);
    EXPECT_EQ(s.head.ChartNo_T, QStringLiteral("C1"));
    EXPECT_DOUBLE_EQ(s.head.Price_Tot_S, 1000);
    EXPECT_TRUE(s.first.found);
    EXPECT_EQ(s.first.in_i, 7);
    EXPECT_EQ(s.first.kulga_i, 3);
    EXPECT_EQ(s.memoLines, QStringList({u("memo one"), u("memo two")}));
    QStringList order;
    for (const Edi060Line &l : s.lines)
        order << l.line.Hang_T + l.line.Mok_T + QLatin1Char(' ') + l.line.Nm_T;
    EXPECT_EQ(order, QStringList({u("0201 visit"), u("0303 drug"), u("0499 delivered"), u("MO memo one"), u("MO "),
                                  u("MO memo two")}));

    // The inpatient file types read the outpatient diagnosis (none here).
    Edi060Statement in;
    ASSERT_EQ(reads.statement(chosen(21, 1), 1, &in), Edi060Source::Found::Yes);
    EXPECT_FALSE(in.first.found);

    // A statement deleted from the master after "O P E N".
    Edi060Statement gone;
    EXPECT_EQ(reads.statement(chosen(21, 9), 2, &gone), Edi060Source::Found::Gone);
}

ORV_DB_TEST_SUITE(Edi060Reading);

} // namespace edi060reads
