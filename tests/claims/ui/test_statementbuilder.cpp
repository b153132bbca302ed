/*
 * Checks how a claim becomes a laid-out statement and then printed pages, by seeding visits,
 * charges and a diagnosis and opening rows of the claim list through tab->askListOpen(). Control
 * runs from the list cells to the builder hook, on to the shared AskRec() record, and from there
 * to the grids under statement->grids, which the print calls read. Both AskRec() and the grids
 * keep their contents between openings, so the tests open several rows in turn to see what is
 * replaced and what stays. SetUp() has to install the hook before a row is opened.
 */
#include "claims/ui/adminclaimtabtest.h"

#include "app/db/directquery.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/spreadview.h"
#include "claims/claimtab/statementgrids.h"
#include "claims/master/askrec.h"
#include "claims/statement/statementhook.h"
#include "masterdata/masterdataschema.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>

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
        // The base SetUp() may skip the test, and a skip only marks it without leaving this
        // function, so the seeding below must be stopped here.
        if (IsSkipped())
            return;
        orv::claims::claimtab::installStatementBuilder(std::make_unique<orv::claims::statement::StatementBuilderHook>());
        const QString d3 = QStringLiteral("20260103");
        // The visit's number_ps_i of 4 comes back as prescription number 00004, and johapno_t and
        // jungno_t hold the same J1 and C1 as columns 8 and 9 of the list rows below.
        exec(Sql::insert(QStringLiteral("list"),
                         {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "bunbohum_i", "johapno_t", "jungno_t", "sw_etc4_i",
                          "number_ps_i", "count_ps_i", "bunchojejin_i"},
                         {QStringLiteral("100"), d3, 1, 1, 1, QStringLiteral("J1"), QStringLiteral("C1"), 1, 4, 1, 1}));
        exec(Sql::insert(QStringLiteral("chart_head"), {"chartno_t", "ymd_t", "kwa_i", "ipwe_i"},
                         {QStringLiteral("100"), d3, 1, 1}));
        const QStringList slip{"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "sw_i", "code_t", "nm_t", "day_s",
                               "ps_i", "dosask_s", "hang_t", "mok_t", "bunchonggu_i", "i_ii_i", "codey_t", "danga_s"};
        // The first line has ps_i 0 and is charged on the statement itself; the next has ps_i 1
        // and goes to the prescription grid instead.
        exec(Sql::insert(QStringLiteral("chart_slip"), slip,
                         {QStringLiteral("100"), d3, 1, 1, 1, 3, QStringLiteral("AA100"), QStringLiteral("fee"), 1, 0,
                          1, QStringLiteral("09"), QStringLiteral("01"), 1, 2, QStringLiteral("AA100"), 1230}));
        exec(Sql::insert(QStringLiteral("chart_slip"), slip,
                         {QStringLiteral("100"), d3, 1, 1, 2, 3, QStringLiteral("P1"), QStringLiteral("drug"), 3, 1, 1,
                          QStringLiteral("03"), QStringLiteral("03"), 3, 1, QStringLiteral("P1"), 100}));
        // Diagnoses are stored by month, so the key is ym_t 202601 where the visit tables carry
        // the full day.
        exec(Sql::insert(QStringLiteral("chart_dis"), {"chartno_t", "ym_t", "kwa_i", "ipwe_i", "row_i", "code_t", "nmk_t"},
                         {QStringLiteral("100"), QStringLiteral("202601"), 1, 1, 1, QStringLiteral("J00"), u("감기")}));
        // An industrial-accident outpatient, chart 200, on the 5th.
        const QString d5 = QStringLiteral("20260105");
        // This visit has no prescription number and none of its lines has ps_i 1, which leaves the
        // accident forms with a single charge of 2500.
        exec(Sql::insert(QStringLiteral("list"),
                         {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "bunbohum_i", "johapno_t", "jungno_t", "sw_etc4_i",
                          "number_ps_i", "count_ps_i", "bunchojejin_i"},
                         {QStringLiteral("200"), d5, 1, 1, 14, QStringLiteral("S1"), QStringLiteral("C2"), 1, 0, 0, 1}));
        exec(Sql::insert(QStringLiteral("chart_head"), {"chartno_t", "ymd_t", "kwa_i", "ipwe_i"},
                         {QStringLiteral("200"), d5, 1, 1}));
        exec(Sql::insert(QStringLiteral("chart_slip"), slip,
                         {QStringLiteral("200"), d5, 1, 1, 1, 3, QStringLiteral("M0111"), QStringLiteral("dressing"), 1,
                          0, 1, QStringLiteral("08"), QStringLiteral("01"), 1, 2, QStringLiteral("M0111"), 2500}));
        // List row 3 is the accident claim. The digits that open column 4 give the claim type, 62
        // here and 23 below; columns 13 and 14 are the period, and column 21 is the company shown
        // on the head sheet. Column 10 stays empty, and the row is built all the same.
        SpreadModel &list = screen.Sp_W_AskList;
        list.setMaxRows(3);
        list.setText(3, 1, QStringLiteral("200"));
        list.setText(3, 3, QStringLiteral("1"));
        list.setText(3, 4, u("62산재외래"));
        list.setText(3, 8, QStringLiteral("S1"));
        list.setText(3, 9, QStringLiteral("C2"));
        list.setText(3, 13, QStringLiteral("20260101"));
        list.setText(3, 14, QStringLiteral("20260131"));
        list.setText(3, 21, u("대한상사"));
        // Rows 1 and 2 differ in column 10 alone, so whatever differs between opening them comes
        // from that cell.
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
            // A fresh query for each table, with the table name kept beside the number, so that a
            // failed comparison names the table that changed.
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
    // A leftover value is planted first: the zero expected below then proves that the record is
    // reset, not merely that nobody touched it.
    AskRec().Head.setSoGe_Su_S(0, 99);
    tab->askListOpen(1);
    const Class_W_Rec_Ask_Head &h = AskRec().Head;
    EXPECT_EQ(h.ChartNo_T, QStringLiteral("100"));
    EXPECT_EQ(h.AskSw_I, 23);
    EXPECT_EQ(h.YM_T, QStringLiteral("202601"));
    // Column 10 holds "3", yet one visit day is expected: the only seeded visit of chart 100 is on
    // the 3rd.
    EXPECT_EQ(h.TotNeWon_I, 1);
    // Only the AA100 line counts here. The drug line P1, priced at 100 for 3 days, would push the
    // sum above 1230.
    EXPECT_EQ(h.Price_So_2_S, 1230);
    EXPECT_EQ(h.SoGe_Su_S(0), 0);
    EXPECT_EQ(AskRec().Myu[1].CodeY_T, QStringLiteral("AA100"));
    EXPECT_EQ(AskRec().Dis[1].Code_T, QStringLiteral("J00"));
    const SpreadModel &ps = statement->grids.SpPs;
    // The cells of row 1 are read next, so a wrong row count ends the test here.
    ASSERT_EQ(ps.MaxRows(), 1);
    EXPECT_EQ(ps.text(1, 2), QStringLiteral("00004"));
    EXPECT_EQ(ps.text(1, 6), QStringLiteral("P1"));
    EXPECT_EQ(ps.text(1, 11), QStringLiteral("3"));
    const SpreadModel &myu = statement->grids.Sp_W_Myu;
    // The prescription (18-21), then the examination group with its line.
    EXPECT_EQ(myu.text(2, 10), u("보 험 외 래 진 료 비 명 세 서"));
    EXPECT_EQ(myu.text(8, 10), QStringLiteral("J00"));
    // The prescription is identified by the visit date and the number padded to five digits,
    // joined by a hyphen.
    EXPECT_EQ(myu.text(18, 13), QStringLiteral("20260103-00004"));
    EXPECT_EQ(myu.text(22, 12), u("9.  검    사    료"));
    EXPECT_EQ(myu.text(23, 12), QStringLiteral("AA100"));
    EXPECT_EQ(myu.text(24, 20), QStringLiteral("1230"));
    // Cell (0, 0) holds the number of the last line in use: heading on 22, charge on 23, sum on
    // 24. The tests take the length of the form from it.
    EXPECT_EQ(myu.text(0, 0), QStringLiteral("24")) << "laid out";
    EXPECT_EQ(statement->grids.Sp_W_Hot.text(1, 2), myu.text(2, 10));
    EXPECT_EQ(statement->grids.Sp_SanSlip.text(0, 0), QString()) << "the accident grids stay as they were";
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

TEST_P(StatementBuilderPage, AnAccidentRowFillsTheAccidentGridsOnly)
{
    // The standard claim is opened first so that the two remembered cells hold real content; with
    // empty grids the comparisons at the end would prove nothing.
    tab->askListOpen(1);
    const QString standardLast = statement->grids.Sp_W_Myu.text(0, 0);
    const QString summaryTitle = statement->grids.Sp_W_Hot.text(1, 2);
    tab->askListOpen(3);
    ASSERT_EQ(AskRec().Head.AskSw_I, 62);
    const SpreadModel &head = statement->grids.Sp_SanHead;
    EXPECT_EQ(head.text(3, 9), u("대한상사"));
    // Both ends of the period count: the 1st to the 31st makes 31 days.
    EXPECT_EQ(head.text(5, 10), u("31 일간"));
    EXPECT_EQ(head.text(6, 7), QStringLiteral("2"));
    EXPECT_EQ(head.text(20, 9), QStringLiteral("2500"));
    const SpreadModel &slip = statement->grids.Sp_SanSlip;
    EXPECT_EQ(slip.text(4, 3), u("4-9. 처치/수술료") + QString(100, QLatin1Char('-')));
    EXPECT_EQ(slip.text(5, 2), QStringLiteral("M0111"));
    EXPECT_EQ(slip.text(0, 0), QStringLiteral("5"));
    EXPECT_EQ(statement->grids.Sp_W_Myu.text(0, 0), standardLast) << "the standard form stays";
    EXPECT_EQ(statement->grids.Sp_W_Hot.text(1, 2), summaryTitle);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(StatementBuilderPage, PrintsTheBuiltFormsAndTheirContinuationPages)
{
    QTemporaryDir dir;
    // The lambda refers to dir, which is declared before it and outlives the printers. Each
    // printer is a temporary that lives until the print call using it has returned.
    const auto pdf = [&dir](const char *name) {
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(dir.filePath(QString::fromLatin1(name)));
        return p;
    };
    // With ORVSQL_SHOTS_DIR set, the statement page of each form for the
    // documentation.
    const auto shot = [this](int form, const char *file) {
        // Pictures are taken for one backend only, so the runs on other backends do not write the
        // same files again.
        const QString shots = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
        if (shots.isEmpty() || GetParam() != orv::app::SqlDialect::Backend::Sqlite)
            return;
        // Tab 0 is the standard statement and tab 1 the accident one, matching the form argument.
        statement->Tab_W_Myu->setCurrentIndex(form);
        QWidget *top = statement->window();
        top->resize(1600, 1000);
        top->show();
        for (orv::app::SpreadView *v : {statement->Sp_W_Myu, statement->Sp_SanHead, statement->Sp_SanSlip})
            v->scrollToTop();
        // Showing and resizing only queue layout and paint events; several rounds let them, and
        // the events they cause, run before the grab.
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        statement->grab().save(QDir(shots).filePath(QString::fromLatin1(file)));
    };
    tab->askListOpen(1);
    ASSERT_LE(statement->grids.Sp_W_Myu.text(0, 0).toInt(), 63);
    EXPECT_EQ(statement->printItemised(*pdf("short.pdf")), 1);
    shot(0, "claim-statement.png");
    tab->askListOpen(3);
    EXPECT_EQ(statement->printAccident(*pdf("accident.pdf")), 2) << "the head sheet and one detail page";
    shot(1, "claim-statement-san.png");

    // Fifty more examinations run the list past the first page.
    const QStringList slip{"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "sw_i", "code_t", "nm_t", "day_s",
                           "ps_i", "dosask_s", "hang_t", "mok_t", "bunchonggu_i", "i_ii_i", "codey_t", "danga_s"};
    // Line numbers start at 10 to stay clear of the two seeded lines, and the codes run from B000
    // to B049. They share hang_t and mok_t with AA100, so they join its group.
    for (int i = 0; i < 50; ++i) {
        const QString code = QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0'));
        exec(Sql::insert(QStringLiteral("chart_slip"), slip,
                         {QStringLiteral("100"), QStringLiteral("20260103"), 1, 1, 10 + i, 3, code, QStringLiteral("lab"),
                          1, 0, 1, QStringLiteral("09"), QStringLiteral("01"), 1, 2, code, 100}));
    }
    // The grids do not follow the tables by themselves; the row must be opened again to take in
    // the new lines.
    tab->askListOpen(1);
    const SpreadModel &myu = statement->grids.Sp_W_Myu;
    const int last = myu.text(0, 0).toInt();
    // Each charge adds exactly one line, with no further heading or sum: 24 + 50 = 74, which is
    // past 63 and needs two pages.
    EXPECT_EQ(last, 24 + 50);
    // The sum moves down to the last line: 1230 + 50 × 100 = 6230.
    EXPECT_EQ(myu.text(last, 20), QStringLiteral("6230"));
    EXPECT_EQ(statement->printItemised(*pdf("long.pdf")), 2);
}

ORV_DB_TEST_SUITE(StatementBuilderPage);

} // namespace
