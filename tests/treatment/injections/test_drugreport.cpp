/*
 * Checks the injection room's drug report in two stages: a query that totals doses per drug and
 * class over a period, and a fill that turns those totals into a titled grid. The fixture's
 * helpers write drug versions, visits and order lines straight into the tables, and the report
 * reads them back. A line carries the same chart number, date, department and inpatient value as
 * its visit, which ties its dose to that visit's mark.
 */
#include "support/dbtest.h"

#include "app/appschema.h"
#include "app/rules/class_w_const.h"
#include "chart/chartschema.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"
#include "treatment/injections/drugreport.h"
#include "treatment/treatmentschema.h"

using namespace orv::app;
using namespace orv::treatment;
using orvtest::u;

namespace {

class InjectionReport : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::app::tables(), orv::masterdata::tables(), orv::reception::tables(), orv::chart::tables(),
                orv::treatment::tables()};
    }
    void medi(const char *ymd, const char *code, int bohum, int ilban, int mayak)
    {
        exec(Sql("INSERT INTO medi (ymd_t, code_t, nmk_t, bunbohum_i, bunilban_i, bunmayak_i) VALUES (?, ?, 'm', ?, ?, ?)",
                 {u(ymd), u(code), bohum, ilban, mayak}));
    }
    void visit(const char *chartNo, const char *ymd, int kwa, int ipwe, int mark)
    {
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, SW_Etc2_I) VALUES (?, ?, ?, ?, ?)",
                 {u(chartNo), u(ymd), kwa, ipwe, mark}));
    }
    void line(const char *chartNo, const char *ymd, int kwa, int ipwe, int row, const char *code, double dos)
    {
        // The line's name is its code in lower case, while the drug master's name is 'm', so the
        // grid text "vac (VAC)" shows that the name comes from the order line.
        exec(Sql("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, code_t, nm_t, dos_s) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {u(chartNo), u(ymd), kwa, ipwe, row, u(code), u(code).toLower(), dos}));
    }
};

TEST_P(InjectionReport, DoneVisitsDrugsByClassEachDoseOnce)
{
    medi("20000101", "VAC", 12, 0, 0);
    medi("20050101", "VAC", 16, 0, 1); // the latest version: an injection, also psychotropic
    medi("20000101", "PSY", 17, 0, 2);
    medi("20000101", "FLU", 19, 0, 0);
    medi("20000101", "OTH", 0, 5, 0);
    medi("20000101", "ORAL", 3, 0, 0);
    medi("20000101", "OLD", 16, 0, 0);
    medi("20050101", "OLD", 3, 0, 0); // no longer an injection
    // VAC stands twice in vac_setup. A plain join to this table would count its doses twice and
    // give 4 instead of 2.
    for (const char *n : {"1", "2"})
        exec(Sql("INSERT INTO vac_setup (g_t, n_t, code_t, nm_t, term1_t, term2_t, term3_t, term4_t, term5_t, "
                 "term6_t, term7_t, term8_t, term9_t, term10_t) "
                 "VALUES ('01', ?, 'VAC', 'v', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ')",
                 {u(n)}));
    // Marks 13 and 12 count as done, 3 does not. Mark 11 would count too, but its date lies before
    // the period.
    visit("100", "20050610", 1, 1, 13);
    visit("200", "20050620", 2, 2, 12); // another department, an inpatient
    visit("300", "20050610", 1, 1, 3);  // waiting
    visit("100", "20050501", 1, 1, 11); // before the period
    const char *lines[] = {"VAC", "PSY", "FLU", "OTH", "ORAL", "OLD"};
    for (int i = 0; i < 6; ++i)
        line("100", "20050610", 1, 1, i + 1, lines[i], 1);
    line("200", "20050620", 2, 2, 1, "VAC", 1);
    line("200", "20050620", 2, 2, 2, "FLU", 2);
    line("300", "20050610", 1, 1, 1, "VAC", 5);
    line("100", "20050501", 1, 1, 1, "VAC", 7);

    const std::optional<QList<InjectionDrug>> drugs = BuildInjectionDrugReport(u("20050601"), u("20050630"));
    ASSERT_TRUE(drugs) << programDb().Errors.join(u(" ")).toStdString();
    QStringList got;
    for (const InjectionDrug &d : *drugs)
        got << QStringLiteral("%1:%2:%3").arg(d.drugClass).arg(d.code).arg(d.dos);
    // VAC is 1 + 1 from the two done visits, without the 5 of the waiting visit and the 7 of May;
    // FLU is 1 + 2. VAC is also psychotropic in its latest version, yet it appears once, under
    // class 1.
    EXPECT_EQ(got, (QStringList{u("1:VAC:2"), u("2:PSY:1"), u("3:FLU:3"), u("4:OTH:1")}));

    SpreadModel grid(0, 2);
    fillInjectionReport(grid, injectionReportTitle(u("2005-06-01"), u("2005-06-30")), *drugs);
    EXPECT_EQ(grid.text(1, 1), u("주사실 투약 현황 (2005-06-01~2005-06-30)"));
    // Three rows stand above the data; then four class rows and four drug rows follow in pairs, so
    // class 4 starts at row 10.
    ASSERT_EQ(grid.MaxRows(), 3 + 8);
    EXPECT_EQ(grid.text(4, 1), u("1.예방접종"));
    EXPECT_EQ(grid.cell(4, 2).back, WinColor_To_QColor(15658734));
    EXPECT_EQ(grid.text(5, 1), u("          vac (VAC)"));
    EXPECT_EQ(grid.value(5, 2), 2.0);
    EXPECT_EQ(grid.text(6, 1), u("2.향정신성약품"));
    EXPECT_EQ(grid.text(10, 1), u("4.기타약제"));
    EXPECT_EQ(injectionReportTitle(u("2005-06-10"), u("2005-06-10")), u("주사실 투약 현황 (2005-06-10)"));
}

ORV_DB_TEST_SUITE(InjectionReport);

} // namespace
