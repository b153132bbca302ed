#include "claims/ui/adminclaimtabtest.h"

#include "app/db/directquery.h"
#include "app/grid/spreadmodel.h"
#include "claims/claimtab/statementgrids.h"
#include "claims/master/askrec.h"
#include "claims/statement/statementhook.h"
#include "masterdata/masterdataschema.h"

using namespace orv::app;
using claimstest::u;

namespace {

// Opening a claim-list row runs the installed statement builder on the
// chart tables: AskRec() and SpPs are filled and nothing is written.
class StatementBuilderPage : public claimstest::ClaimPagesFixture<DbTest>
{
protected:
    QList<QList<Schema::Table>> moreTables() const override
    {
        return {orv::app::tables(), orv::masterdata::tables()};
    }
    void SetUp() override
    {
        claimstest::ClaimPagesFixture<DbTest>::SetUp();
        if (IsSkipped())
            return;
        orv::claims::claimtab::installStatementBuilder(std::make_unique<orv::claims::statement::StatementBuilderHook>());
        const QString d3 = QStringLiteral("20260103");
        exec(Sql::insert(QStringLiteral("list"),
                         {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "bunbohum_i", "johapno_t", "jungno_t", "sw_etc4_i",
                          "number_ps_i", "count_ps_i", "bunchojejin_i"},
                         {QStringLiteral("100"), d3, 1, 1, 1, QStringLiteral("J1"), QStringLiteral("C1"), 1, 4, 1, 1}));
        exec(Sql::insert(QStringLiteral("chart_head"), {"chartno_t", "ymd_t", "kwa_i", "ipwe_i"},
                         {QStringLiteral("100"), d3, 1, 1}));
        const QStringList slip{"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "sw_i", "code_t", "nm_t", "day_s",
                               "ps_i", "dosask_s", "hang_t", "mok_t", "bunchonggu_i", "i_ii_i", "codey_t", "danga_s"};
        exec(Sql::insert(QStringLiteral("chart_slip"), slip,
                         {QStringLiteral("100"), d3, 1, 1, 1, 3, QStringLiteral("AA100"), QStringLiteral("fee"), 1, 0,
                          1, QStringLiteral("09"), QStringLiteral("01"), 1, 2, QStringLiteral("AA100"), 1230}));
        exec(Sql::insert(QStringLiteral("chart_slip"), slip,
                         {QStringLiteral("100"), d3, 1, 1, 2, 3, QStringLiteral("P1"), QStringLiteral("drug"), 3, 1, 1,
                          QStringLiteral("03"), QStringLiteral("03"), 3, 1, QStringLiteral("P1"), 100}));
        exec(Sql::insert(QStringLiteral("chart_dis"), {"chartno_t", "ym_t", "kwa_i", "ipwe_i", "row_i", "code_t", "nmk_t"},
                         {QStringLiteral("100"), QStringLiteral("202601"), 1, 1, 1, QStringLiteral("J00"), u("감기")}));
        SpreadModel &list = screen.Sp_W_AskList;
        list.setMaxRows(2);
        for (int row : {1, 2}) {
            list.setText(row, 1, QStringLiteral("100"));
            list.setText(row, 3, QStringLiteral("1"));
            list.setText(row, 4, u("23보험외래"));
            list.setText(row, 8, QStringLiteral("J1"));
            list.setText(row, 9, QStringLiteral("C1"));
            list.setText(row, 10, row == 1 ? QStringLiteral("3") : QString());
            list.setText(row, 13, QStringLiteral("20260103"));
            list.setText(row, 14, QStringLiteral("20260128"));
        }
    }

    // Rows of every table the statement reads and the claim master's.
    QStringList counts()
    {
        QStringList out;
        for (const char *table : {"list", "chart_head", "chart_slip", "chart_dis", "person", "personjohap",
                                  "ask_head", "ask_slip", "ask_memo", "ask_err", "dis"}) {
            DirectQuery q(programDb());
            q.Open(Sql(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)));
            out << QString::fromLatin1(table) + QLatin1Char(' ') + q.Text(0);
        }
        return out;
    }
};

TEST_P(StatementBuilderPage, OpeningARowFillsTheStatementRecordAndPrescriptions)
{
    const QStringList before = counts();
    AskRec().Head.setSoGe_Su_S(0, 99);
    tab->askListOpen(1);
    const Class_W_Rec_Ask_Head &h = AskRec().Head;
    EXPECT_EQ(h.ChartNo_T, QStringLiteral("100"));
    EXPECT_EQ(h.AskSw_I, 23);
    EXPECT_EQ(h.YM_T, QStringLiteral("202601"));
    EXPECT_EQ(h.TotNeWon_I, 1);
    EXPECT_EQ(h.Price_So_2_S, 1230);
    EXPECT_EQ(h.SoGe_Su_S(0), 0);
    EXPECT_EQ(AskRec().Myu[1].CodeY_T, QStringLiteral("AA100"));
    EXPECT_EQ(AskRec().Dis[1].Code_T, QStringLiteral("J00"));
    const SpreadModel &ps = statement->grids.SpPs;
    ASSERT_EQ(ps.MaxRows(), 1);
    EXPECT_EQ(ps.text(1, 2), QStringLiteral("00004"));
    EXPECT_EQ(ps.text(1, 6), QStringLiteral("P1"));
    EXPECT_EQ(ps.text(1, 11), QStringLiteral("3"));
    EXPECT_EQ(statement->grids.Sp_W_Myu.text(0, 0), QStringLiteral("17")) << "laid out";
    EXPECT_EQ(counts(), before) << "the build writes nothing";

    // A row without visit days stops early: AskRec() is rebuilt, no grid changes.
    statement->grids.Sp_W_Myu.setText(0, 0, QStringLiteral("kept"));
    tab->askListOpen(2);
    EXPECT_EQ(AskRec().Head.TotNeWon_I, 0);
    EXPECT_EQ(AskRec().Myu[1].CodeY_T, QString());
    EXPECT_EQ(statement->grids.Sp_W_Myu.text(0, 0), QStringLiteral("kept"));
    EXPECT_EQ(statement->grids.SpPs.MaxRows(), 1);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_TEST_SUITE(StatementBuilderPage);

} // namespace
