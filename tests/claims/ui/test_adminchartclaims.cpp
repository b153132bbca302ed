/*
 * Runs the claims pages inside the real chart window, over the patient the opening fixture
 * provides. The fixture installs the pages during SetUp(), and open() then builds a window that
 * contains them. The tests write claim rows straight into the screen's list instead of selecting
 * them from the database, then open a row and look at the chart, the statement page and the
 * messages. One test follows the smooth path, the other the question asked when unsaved lines are
 * in the way.
 */
#include "chartwin/ui/chartwindowfixture.h"
#include "chartwin/ui/openedpatientfixture.h"

#include "app/db/dbfailures.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/spreadview.h"
#include "app/rules/class_w_const.h"
#include "chart/records/chartrec.h"
#include "chartwin/ui/chartwindow.h"
#include "claims/claimsschema.h"
#include "claims/claimtab/statementgrids.h"
#include "claims/ui/adminclaimtab.h"
#include "claims/ui/statementpage.h"
#include "support/celltyping.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace orv::app;
using orv::chart::ChartVariant;

namespace {

// The administration chart with the claims subsystem's pages, over the
// opening fixture's patient.
class AdminChartClaims : public orvtest::OpenedPatientWindowTest
{
protected:
    void SetUp() override
    {
        orvtest::OpenedPatientWindowTest::SetUp();
        if (IsSkipped())
            return;
        // Has to come before a test calls open(), since the window is expected to have the pages
        // from the start.
        orv::claims::installAdminClaimPages();
    }
    QList<QList<Schema::Table>> initialTables() const override
    {
        // The claims tables join the chart's own, because the window and its claim pages work on
        // the same database.
        return OpenedPatientWindowTest::initialTables() << orv::claims::tables();
    }
};

} // namespace

TEST_P(AdminChartClaims, ClaimTabOpensARowIntoTheChartAndTheStatement)
{
    // Departments 1 to 3 get a temporary directory as their EDI_T path; it is deleted when the
    // test ends.
    QTemporaryDir dir;
    for (int n = 1; n <= 3; ++n)
        Setup_Rec().Kwa(n).Path.EDI_T = dir.path();
    orv::chartwin::ChartWindow &w = open(ChartVariant::Administration);
    auto *tab = w.findChild<orv::claims::AdminClaimTab *>(QStringLiteral("Page_Claims"));
    auto *statement = w.findChild<orv::claims::StatementPage *>(QStringLiteral("Page_Statement"));
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(statement, nullptr);
    EXPECT_EQ(w.Tab_W_Slip->tabText(w.Tab_W_Slip->indexOf(statement)), orvtest::u("명 세 서"));
    EXPECT_EQ(tab->findChildren<QComboBox *>(QStringLiteral("Combo_W_YY")).size(), 1) << "the window's lists, once";
    ASSERT_EQ(tab->Tabs_W_Ask->count(), 4) << "the claim pages, then the chart's day payments";
    EXPECT_EQ(tab->Tabs_W_Ask->widget(3)->objectName(), QStringLiteral("Page_SuNap"));
    tab->Tabs_W_Ask->setCurrentIndex(3);
    EXPECT_EQ(w.screen().Sp_W_SuNap.text(2, 8), QStringLiteral("100")) << "the day's visits, listed on coming to the front";
    tab->Tabs_W_Ask->setCurrentIndex(0);

    SpreadModel &list = w.screen().Sp_W_AskList;
    list.setMaxRows(2);
    // The five texts go to columns 1, 2, 4, 10 and 13. One outpatient and one admission row, with
    // the same total in column 26, let the sum check below tell the categories apart.
    const char *rows[2][5] = {{"100", "홍길동", "23보험외래", "10", "20050610"}, {"200", "김", "12보험입원", "", "20050601"}};
    for (int r = 0; r < 2; ++r) {
        list.setText(r + 1, 1, QString::fromLatin1(rows[r][0]));
        list.setText(r + 1, 2, orvtest::u(rows[r][1]));
        list.setText(r + 1, 4, orvtest::u(rows[r][2]));
        list.setText(r + 1, 10, QString::fromLatin1(rows[r][3]));
        list.setText(r + 1, 13, QString::fromLatin1(rows[r][4]));
        list.setText(r + 1, 14, QStringLiteral("20050630"));
        list.setText(r + 1, 26, QStringLiteral("15000"));
    }
    // A round trip: button 2 stores the list, the rows are wiped, and button 3 has to bring both
    // back.
    tab->Command_W_AskList[2]->click();
    list.setMaxRows(0);
    tab->Command_W_AskList[3]->click();
    ASSERT_EQ(list.MaxRows(), 2);
    // 15000 is the total of one row; 30000 here would mean that the two categories had been added
    // together.
    EXPECT_EQ(tab->sumGrid.text(2, 6), QStringLiteral("15000"));

    tab->Check_W_ViewMyu->setChecked(true);
    tab->askListOpen(1);

    EXPECT_EQ(w.Panel_W_Inf[0]->text(), orvtest::u("홍길동"));
    EXPECT_TRUE(ChartRec().Head.Finded_B);
    // 1 is the outpatient side, matching the category of the opened row.
    EXPECT_EQ(w.IpWePanel_To_IpWe_I(), 1);
    EXPECT_EQ(list.cell(1, 1).back, WinColor_To_QColor(Class_W_Const::Color_Green));
    EXPECT_EQ(w.Tab_W_Slip->currentWidget(), statement);
    EXPECT_EQ(statement->grids.Sp_W_Myu.text(0, 0), QStringLiteral("17"));
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(QLatin1Char('|')).toStdString();
    // The picture is taken last, so bringing the claim page back to the front cannot disturb the
    // checks above.
    w.Tab_W_Slip->setCurrentWidget(tab);
    orvtest::fillScreen(w, QSize(1600, 1000));
    orvtest::chartShot(&w, "chart-admin-claims.png");
}

// A save refused for a code it could not look up leaves its lines on the
// screen: a claim row double-clicked then asks before it opens its patient
// over them. No keeps the chart; Yes opens the row's patient.
TEST_P(AdminChartClaims, AClaimRowOpensOverARefusedChartOnlyAfterAYes)
{
    exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES ('200', ?, '8001011234567')", {orvtest::u("김영희")}));
    Pass().Pass_Chart_I = 2;
    orv::chartwin::ChartWindow &w = open(ChartVariant::Administration);
    auto *tab = w.findChild<orv::claims::AdminClaimTab *>(QStringLiteral("Page_Claims"));
    ASSERT_NE(tab, nullptr);
    enterChartNumber(w);
    ASSERT_EQ(w.Panel_W_Inf[0]->text(), orvtest::u("홍길동"));
    const int row = freeRow(w.screen().Sp_W_Slip, 2);
    // With the table away, the lookup made while C300 is typed fails, but the code stays in its
    // cell. The table then returns empty, so the code still has no entry when the save runs.
    exec(Sql("ALTER TABLE medi RENAME TO medi_away"));
    orvtest::typeIntoCell(w.grids.value(QStringLiteral("Sp_W_Slip")), row, 1, QStringLiteral("C300"));
    exec(Sql("ALTER TABLE medi_away RENAME TO medi"));
    exec(Sql("DELETE FROM medi"));
    // Drops the failure and the messages caused on purpose while typing, so that the titles
    // checked next come from the save alone.
    DbFailures::take();
    msgs->clear();
    w.Ribbon_W_Command[21]->click();
    ASSERT_EQ(msgs->titles(), QStringList{orvtest::u("챠트저장 에러")}) << "the save refused, naming the row";

    SpreadModel &list = w.screen().Sp_W_AskList;
    list.setMaxRows(1);
    list.setText(1, 1, QStringLiteral("200"));
    list.setText(1, 2, orvtest::u("김영희"));
    list.setText(1, 4, orvtest::u("11보험외래"));
    list.setText(1, 13, QStringLiteral("20050610"));
    list.setText(1, 14, QStringLiteral("20050630"));
    tab->Tabs_W_Ask->setCurrentIndex(0);
    QAbstractItemView *view = tab->Sp_W_AskList;
    const QStringList asked = {orvtest::u("챠트 열기")};

    msgs->clear();
    // The answer is set beforehand because the question is asked and answered inside the emit
    // below.
    msgs->answer(Msg::No);
    // View indexes start at 0 where the grid counts from 1, so (0, 0) is the row filled above as
    // row 1.
    emit view->doubleClicked(view->model()->index(0, 0));
    EXPECT_EQ(msgs->titles(), asked);
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), orvtest::u("홍길동")) << "No keeps the chart";
    // The refused line must survive the No, not just the patient's name.
    EXPECT_EQ(w.screen().Sp_W_Slip.text(row, 1), QStringLiteral("C300"));

    // Cleared again so that the comparison with the single expected title proves that the question
    // comes up a second time; the earlier No is not remembered.
    msgs->clear();
    msgs->answer(Msg::Yes);
    emit view->doubleClicked(view->model()->index(0, 0));
    EXPECT_EQ(msgs->titles(), asked);
    EXPECT_EQ(w.Mask_W_In[0]->text().trimmed(), QStringLiteral("200")) << "Yes opens the row's patient";
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), orvtest::u("김영희"));
}

ORV_DB_TEST_SUITE(AdminChartClaims);
