/*
 * Runs a claim build from hand-written build lists and compares the statement heads left in
 * ask_head, and the one closing message, with what each list should give. A case names its rows,
 * and fill() turns them into the grid that the monthly or the weekly build reads. SetUp() has
 * seeded the visits by then, so the expected figures follow from the rows that visit() writes.
 * Changing a seeded fee, share or date therefore changes the numbers of several cases at once.
 */
#include "claims/claimstest.h"

#include "app/grid/spreadmodel.h"
#include "billing/billingschema.h"
#include "billing/rules/class_w_zxconst.h"
#include "claims/master/masterbuild.h"
#include "claims/master/quietrun.h"
#include "claims/targets/claimtarget.h"
#include "masterdata/masterdataschema.h"

using namespace orv::claims;
using namespace orv::claims::master;
using orv::app::Sql;
using claimstest::QuietRun;
using claimstest::u;

// Named: the tests of this folder are compiled together.
namespace buildlist {

// A row of the build list: card J1/C1 and the fixed-amount scheme unless
// given; a claim period only for the types that take one.
struct ListRow {
    const char *chartNo;
    const char *category;
    // Days of the month as the list writes them, such as " 3, 5, 8"; the inpatient rows leave this
    // empty and give a claim period instead.
    const char *days = "";
    const char *claimStart = "";
    const char *claimEnd = "";
    // The weekly cases pass an empty scheme and part, so these two defaults matter to monthly rows
    // alone.
    const char *scheme = "3";
    const char *part = "0";
    const char *johapNo = "J1";
    const char *jungNo = "C1";
};

// A build list and what the build makes of it: the statements written as
// "type serial chart visit-days total share claim prescriptions", and the
// lines the closing message adds to "청구마스터파일 작성 완료".
struct BuildListCase {
    const char *name;
    const char *week; // the weekly build of this week item; nullptr: monthly
    // Order counts, because a row uses up its serial even when nothing is written for it. With
    // chart 100 listed twice and then 300, the second row is skipped and 300 gets serial 3.
    QList<ListRow> rows;
    // For example "23 2 100 3 30000 4500 25500 0": three visits of 10,000 make 30,000, three
    // shares of 1,500 make 4,500, and 25,500 is left to claim. The serial is 2 because the row
    // before it had no visits.
    QStringList statements;
    // Empty when the message is the headline alone. A row named here may still have been written:
    // an overlap is reported and kept, a repeat is reported and dropped.
    QStringList named;
};

// The month's charts (BuildList::SetUp): 100 visits on the 3rd, 5th and
// 8th; 200 has no visit; 300 a visit on the 3rd that issued a prescription
// and is priced 0; 400 visits on the 3rd and 5th without an insurance card
// (its card numbers stored as the columns' blank); 500 is an inpatient seen
// on the 5th and the 20th. Every visit but 300's has one fee line of 10,000
// won and a visit share of 1,500 won.
const BuildListCase kBuildLists[] = {
    {"card_less_visits_monthly", nullptr, {{"400", "23보험외래", " 3, 5", "", "", "3", "0", " ", " "}},
     {"23 1 400 2 20000 3000 17000 0"}, {}},
    {"card_less_visit_weekly", "1주 : 01~04", {{"400", "23보험외래", " 3", "20260103", "20260103", "", "", " ", " "}},
     {"23 1 400 1 10000 1500 8500 0"}, {}},
    {"a_row_without_visits_is_left_out",
     nullptr,
     {{"200", "23보험외래", " 3"}, {"100", "23보험외래", " 3, 5, 8"}},
     {"23 2 100 3 30000 4500 25500 0"},
     {"200 23 : 내원 내역 없음 (작성 안 함)"}},
    {"a_zero_total_visit_with_a_prescription_is_a_statement",
     nullptr,
     {{"300", "23보험외래", " 3"}},
     {"23 1 300 1 0 0 0 1"},
     {}},
    {"a_repeated_row_is_skipped_and_its_number_unused",
     nullptr,
     {{"100", "23보험외래", " 3, 5, 8"}, {"100", "23보험외래", " 3, 5, 8"}, {"300", "23보험외래", " 3"}},
     {"23 1 100 3 30000 4500 25500 0", "23 3 300 1 0 0 0 1"},
     {"100 23 : 1번 줄과 같은 명세서 (작성 안 함)"}},
    {"a_row_repeated_in_a_week_is_skipped",
     "1주 : 01~04",
     {{"100", "23보험외래", " 3", "20260103", "20260103", "", ""},
      {"100", "23보험외래", " 3", "20260103", "20260103", "", ""}},
     {"23 1 100 1 10000 1500 8500 0"},
     {"100 23 : 1번 줄과 같은 명세서 (작성 안 함)"}},
    {"overlapping_visit_days_are_kept_and_named",
     nullptr,
     {{"100", "23보험외래", " 3, 5"}, {"100", "23보험외래", " 5, 8"}},
     {"23 1 100 2 20000 3000 17000 0", "23 2 100 2 20000 3000 17000 0"},
     {"100 23 : 1번 줄과 내원일 겹침 (작성함)"}},
    {"the_parts_of_a_split_statement_are_their_own",
     nullptr,
     {{"100", "23보험외래", " 3", "", "", "2", "1"}, {"100", "23보험외래", " 5, 8", "", "", "2", "2"}},
     {"23 1 100 1 10000 3000 7000 0", "23 2 100 2 20000 3000 17000 0"},
     {}},
    {"an_admission_listed_twice_is_claimed_once",
     nullptr,
     {{"500", "12보험입원", "", "20260101", "20260131", "1"}, {"500", "12보험입원", "", "20260101", "20260131", "1"}},
     {"12 1 500 31 20000 0 20000 0"},
     {"500 12 : 1번 줄과 같은 명세서 (작성 안 함)"}},
    {"overlapping_claim_periods_are_kept_and_named",
     nullptr,
     {{"500", "12보험입원", "", "20260101", "20260110", "1"}, {"500", "12보험입원", "", "20260105", "20260131", "1"}},
     {"12 1 500 10 10000 0 10000 0", "12 2 500 27 20000 0 20000 0"},
     {"500 12 : 1번 줄과 내원일 겹침 (작성함)"}},
};

class BuildList : public ClaimsCaseTest<BuildListCase>
{
protected:
    using Base = ClaimsCaseTest<BuildListCase>;
    QList<QList<orv::app::Schema::Table>> moreTables() const override
    {
        return {orv::masterdata::tables(), orv::billing::tables()};
    }
    void SetUp() override
    {
        Base::SetUp();
        // A skip raised in the base SetUp() ends that function only, so it has to be tested again
        // before anything is inserted.
        if (IsSkipped())
            return;
        // The build refuses to start without a group 3 fee that is valid on its first day, so this
        // row must be there for any case to write a statement.
        exec(Sql::insert(QStringLiteral("automedi"), {"ymd_t", "ganada_i", "row_i", "priceje_s"},
                         {QStringLiteral("20200101"), 3, Class_W_ZxConst::B_BH_We_Yul_Y, 30}));
        for (const char *ymd : {"20260103", "20260105", "20260108"})
            visit("100", ymd);
        visit("300", "20260103", Outside::Prescription);
        for (const char *ymd : {"20260103", "20260105"})
            visit("400", ymd, Outside::NoCard);
        for (const char *ymd : {"20260105", "20260120"})
            visit("500", ymd, Outside::Inpatient);
        AdoEngine().Close_Db();
    }

    enum class Outside { None, Prescription, NoCard, Inpatient };
    // Writes the three rows that make up a visit here: the visit in list, its chart_head and one
    // chart_slip line. They repeat the same chart, date, department and ipwe_i, so a change to one
    // key has to be made in all three inserts.
    void visit(const char *chartNo, const char *ymd, Outside outside = Outside::None)
    {
        const QString chart = QString::fromLatin1(chartNo);
        const QString date = QString::fromLatin1(ymd);
        const short ipwe = outside == Outside::Inpatient ? 2 : 1;
        const bool prescription = outside == Outside::Prescription;
        // Columns and values are matched by position; whatever is appended to one list below must
        // be appended to the other.
        QStringList columns{"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "bunbohum_i", "sw_etc4_i", "price_b_bu_s",
                            "number_ps_i", "count_ps_i"};
        QVariantList values{chart, date, 1, ipwe, outside == Outside::Inpatient ? 7 : 1, 1,
                            prescription ? 0 : 1500, prescription ? 1 : 0, prescription ? 1 : 0};
        // Without a card the two columns are left out of the insert and keep what the table gives
        // them. The list rows of chart 400 carry a single blank as card numbers to match.
        if (outside != Outside::NoCard) {
            columns << QStringLiteral("johapno_t") << QStringLiteral("jungno_t");
            values << QStringLiteral("J1") << QStringLiteral("C1");
        }
        exec(Sql::insert(QStringLiteral("list"), columns, values));
        exec(Sql::insert(QStringLiteral("chart_head"), {"chartno_t", "ymd_t", "kwa_i", "ipwe_i"},
                         {chart, date, 1, ipwe}));
        // Quantity 1 for 1 day at 10,000 gives 10,000. A line with ps_i set to 1 is not claimed,
        // which is why chart 300 comes out with a total of 0.
        exec(Sql::insert(QStringLiteral("chart_slip"),
                         {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "sw_i", "code_t", "dosask_s", "day_s",
                          "ps_i", "hang_t", "mok_t", "bunchonggu_i", "i_ii_i", "codey_t", "danga_s"},
                         {chart, date, 1, ipwe, 1, 1, QStringLiteral("FEE1"), 1, 1, prescription ? 1 : 0,
                          QStringLiteral("01"), QStringLiteral("01"), 1, 2, QStringLiteral("AA154"), 10000}));
    }

    void fill(orv::app::SpreadModel &grid, const QList<ListRow> &rows)
    {
        grid.setMaxCols(TargetCol::Count);
        grid.setMaxRows(int(rows.size()));
        int r = 0;
        for (const ListRow &row : rows) {
            // Grid rows count from 1, so the counter moves before the first cell is set.
            ++r;
            grid.setText(r, TargetCol::ChartNo, QString::fromLatin1(row.chartNo));
            grid.setText(r, TargetCol::Name, u("환자"));
            // Has to agree with the sw_etc4_i of 1 that visit() stores, since a statement takes
            // the visits of its own group.
            grid.setText(r, TargetCol::Group, QStringLiteral("1"));
            grid.setText(r, TargetCol::Category, u(row.category));
            grid.setText(r, TargetCol::Scheme, QString::fromLatin1(row.scheme));
            grid.setText(r, TargetCol::Part, QString::fromLatin1(row.part));
            grid.setText(r, TargetCol::JohapNo, QString::fromLatin1(row.johapNo));
            grid.setText(r, TargetCol::JungNo, QString::fromLatin1(row.jungNo));
            grid.setText(r, TargetCol::Days, QString::fromLatin1(row.days));
            grid.setText(r, TargetCol::ClaimStart, QString::fromLatin1(row.claimStart));
            grid.setText(r, TargetCol::ClaimEnd, QString::fromLatin1(row.claimEnd));
        }
    }
};

TEST_P(BuildList, GivesOneStatementPerStatementItDefines)
{
    const BuildListCase &c = row();
    orv::app::SpreadModel grid;
    fill(grid, c.rows);
    QuietRun run;
    MasterChoice choice;
    choice.ym = QStringLiteral("202601");
    if (c.week)
        Ask_MakeMasterWeek(grid, run, choice, u(c.week));
    else
        Ask_MakeMaster(grid, run, choice);

    // The column order is that of the case strings, and sorting by type and serial gives the order
    // in which the cases list them.
    EXPECT_EQ(rows(Sql("SELECT asksw_i, myuno_l, chartno_t, totnewon_i, price_tot_s, price_budam_s, price_chong_s,"
                       " ps_count_i FROM ask_head ORDER BY asksw_i, myuno_l")),
              c.statements);
    // Exactly one text is expected: skipped and overlapping rows become extra lines of the closing
    // message and get no notice of their own. QuietRun drops the title, so none appears here.
    EXPECT_EQ(run.notices, QStringList{(QStringList{u("청구마스터파일 작성 완료")} + c.named).join(QLatin1Char('\n'))});
}
ORV_DB_CASE_TEST_SUITE(BuildList, kBuildLists);

} // namespace buildlist
