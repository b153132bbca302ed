// The same item ordered twice on a visit through an order paper's commands,
// the desk's work stored on both lines from another workstation, then the
// doctor's line delete on the first line and the paper sent again: the
// line left shows the work of its own stored line, not that of the line
// deleted.
#include "chart/support/chartdb.h"
#include "chartwin/ui/chartwindowfixture.h"
#include "chartwin/ui/paperwindow.h"

#include "app/grid/spreadmodel.h"
#include "app/ui/spreadview.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/ui/laborders/xraypaperpanel.h"
#include "support/modalbox.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

using namespace orv::app;
using namespace orv::chartwin;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

// One order paper of one window and the ribbon elements of its commands.
struct PaperLineCase {
    const char *name;
    ChartVariant variant;
    const char *page;
    const char *catalogue;
    const char *paper;
    bool xray;          // the item is a tick ("Non" of its first usage set), not a marked line
    int orderOnly;      // "지 시 만", "촬영지시만"
    int lineDelete;     // "라인삭제", "라인 삭제"
    int savePaper;      // x-ray "오더 저장" after the delete (the other papers send with it)
    const char *table;
    const char *work;   // the desk's write of its work: who, result; then the line
    const char *columns;
};

constexpr ChartVariant D = ChartVariant::Doctor, A = ChartVariant::Administration;
const PaperLineCase kPapers[] = {
    {"laboratory_doctor", D, "Page_Lab", "Sp_W_LabSetup", "Sp_W_LabOrderPaper", false, 22, 19, 0, "lab_list",
     "UPDATE lab_list SET labper_t = ?, value_t = ?", "labper_t, value_t"},
    {"physiotherapy_administration", A, "Page_Physic", "Sp_W_PhysicSetup", "Sp_W_PhysicOrderPaper", false, 34, 31, 0,
     "physic_list", "UPDATE physic_list SET labper_t = ?, sttime_t = ?", "labper_t, sttime_t"},
    {"xray_administration", A, "Page_Xray", "Sp_W_Xray", "Sp_W_XrayOrderPaper", true, 13, 8, 11, "xray_list",
     "UPDATE xray_list SET labper_t = ?, max_t = ?, yesno_i = 1", "labper_t, max_t, yesno_i"},
    {"xray_doctor", D, "Page_Xray", "Sp_W_Xray", "Sp_W_XrayOrderPaper", true, 13, 8, 11, "xray_list",
     "UPDATE xray_list SET labper_t = ?, max_t = ?, yesno_i = 1", "labper_t, max_t, yesno_i"},
};

class PaperLineWindow : public orvtest::ChartWindowTest
{
protected:
    // The window of the case with the patient and the paper's page shown,
    // the paper's table and the boxes emptied.
    ChartWindow &openPaper(const PaperLineCase &c)
    {
        exec(Sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table))));
        msgs->clear();
        ChartWindow &w = open(c.variant);
        orvtest::showChartPatient(w);
        orvtest::showPage(w, c.page);
        return w;
    }
    // The desk's work on stored lines 1 and 2, written from another workstation.
    void storeWorkElsewhere(const PaperLineCase &c)
    {
        orvtest::execElsewhere(db, {Sql(QLatin1String(c.work) + QStringLiteral(" WHERE chartno_t = '100' AND listrow_i = 1"),
                                        {QStringLiteral("tech1"), QStringLiteral("R1")}),
                                    Sql(QLatin1String(c.work) + QStringLiteral(" WHERE chartno_t = '100' AND listrow_i = 2"),
                                        {QStringLiteral("tech2"), QStringLiteral("R2")})});
    }
    // The work the stored lines hold; line 2's alone, as it is left once line 1 went.
    static QStringList storedWork(const PaperLineCase &c)
    {
        return orvtest::rows(Sql(QStringLiteral("SELECT %1 FROM %2 WHERE chartno_t = '100'")
                                     .arg(QLatin1String(c.columns), QLatin1String(c.table))));
    }
    static QStringList workOfLine2(const PaperLineCase &c)
    {
        return {c.xray ? QStringLiteral("tech2|R2|1") : QStringLiteral("tech2|R2")};
    }
};

// The doctor picks the item: a click on its name in the catalogue, or on
// the x-ray catalogue Space on "Non" of its usage set.
void pickItem(ChartWindow &w, const PaperLineCase &c)
{
    if (c.xray)
        orvtest::tickXray(w);
    else
        orvtest::markLine(w, c.catalogue, 2);
}

// A command that puts a new line on a paper and makes it current, on each
// paper of each window: "지 시 만", "촬영지시만" or "지시+슬립" (ribbon
// elements as in kPapers).
struct RuleMoveCase {
    const char *name;
    int rule;
    PaperLineCase paper; // its own command fields left as kPapers has them
};

const RuleMoveCase kRuleMoves[] = {
    {"laboratory_doctor_order_only", 22, kPapers[0]},
    {"laboratory_administration_order_and_slip", 25,
     {"", A, "Page_Lab", "Sp_W_LabSetup", "Sp_W_LabOrderPaper", false, 26, 23, 0, "lab_list",
      "UPDATE lab_list SET labper_t = ?, value_t = ?", "labper_t, value_t"}},
    {"physiotherapy_doctor_order_and_slip", 29,
     {"", D, "Page_Physic", "Sp_W_PhysicSetup", "Sp_W_PhysicOrderPaper", false, 30, 27, 0, "physic_list",
      "UPDATE physic_list SET labper_t = ?, sttime_t = ?", "labper_t, sttime_t"}},
    {"physiotherapy_administration_order_only", 34, kPapers[1]},
    {"xray_doctor_order_only", 13, kPapers[3]},
    {"xray_administration_order_and_slip", 12, kPapers[2]},
};

// A click on line `row` of the paper, in the column of the screen's current
// cell: on the current cell itself when the line is the current one.
void clickLine(SpreadView *paper, int row)
{
    const int col = std::max(paper->currentIndex().column(), 0);
    QTest::mouseClick(paper->viewport(), Qt::LeftButton, {},
                      paper->visualRect(paper->grid()->index(row - 1, col)).center());
}

} // namespace

TEST_P(PaperLineWindow, ALineDeletedTakesOnlyItsOwnWorkAway)
{
    orvtest::paperCatalogues([this](const Sql &q) { exec(q); });
    Setup_Rec().User.User_DrName_T = u("김의사");
    for (const PaperLineCase &c : kPapers) {
        SCOPED_TRACE(c.name);
        ChartWindow &w = openPaper(c);
        pickItem(w, c);
        w.Ribbon_W_Command[c.orderOnly]->click();
        w.Ribbon_W_Command[c.orderOnly]->click();
        ASSERT_EQ(storedWork(c).size(), 2) << "the item ordered twice";
        storeWorkElsewhere(c);

        orvtest::clickPaperRow(w.grids.value(QLatin1String(c.paper)), 1);
        ASSERT_EQ(w.grids.value(QLatin1String(c.paper))->grid()->activeRow(), 1);
        msgs->answer(Msg::Yes);
        w.Ribbon_W_Command[c.lineDelete]->click();
        if (c.savePaper)
            w.Ribbon_W_Command[c.savePaper]->click();

        EXPECT_EQ(w.grids.value(QLatin1String(c.paper))->grid()->MaxRows(), 1) << "one line left on the paper";
        EXPECT_EQ(storedWork(c), workOfLine2(c))
            << "the line left keeps the work stored on its own line";
        EXPECT_EQ(msgs->shown().size(), 1) << "the line delete's question only: "
                                           << msgs->texts().join(QLatin1Char('/')).toStdString();
    }
}

// A paper command puts a second line on the paper and makes it current:
// the screen shows it current. The doctor clicks the first line, then the
// line the screen shows as current (the first again), and deletes the line
// with 예: the first line goes, with the desk's work stored on it; the
// question is asked with that line current on the screen.
TEST_P(PaperLineWindow, TheLineClickedIsTheLineDeletedAfterACommandMadeANewLineCurrent)
{
    orvtest::paperCatalogues([this](const Sql &q) { exec(q); });
    Setup_Rec().User.User_DrName_T = u("김의사");
    auto *boxes = static_cast<orvtest::ModalBox *>(msgs);
    for (const RuleMoveCase &m : kRuleMoves) {
        const PaperLineCase &c = m.paper;
        SCOPED_TRACE(m.name);
        ChartWindow &w = openPaper(c);
        SpreadView *paper = w.grids.value(QLatin1String(c.paper));
        ASSERT_TRUE(paper);
        pickItem(w, c);
        w.Ribbon_W_Command[m.rule]->click();
        w.Ribbon_W_Command[m.rule]->click();
        ASSERT_EQ(storedWork(c).size(), 2) << "the item ordered twice";
        EXPECT_EQ(paper->grid()->activeRow(), 2) << "the command made its new line current";
        EXPECT_EQ(paper->currentIndex().row() + 1, 2) << "and the screen shows it current";
        storeWorkElsewhere(c);

        clickLine(paper, 1);
        clickLine(paper, 1);
        EXPECT_EQ(paper->grid()->activeRow(), 1);
        int currentWhileAsked = 0;
        boxes->whileOpen = [&] { currentWhileAsked = paper->currentIndex().row() + 1; };
        msgs->clear();
        msgs->answer(Msg::Yes);
        w.Ribbon_W_Command[c.lineDelete]->click();
        if (c.savePaper)
            w.Ribbon_W_Command[c.savePaper]->click();

        EXPECT_EQ(msgs->shown().size(), 1) << msgs->texts().join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(currentWhileAsked, 1) << "the question asked with the line it deletes current";
        EXPECT_EQ(paper->grid()->MaxRows(), 1) << "one line left on the paper";
        EXPECT_EQ(storedWork(c), workOfLine2(c)) << "the line clicked went with its work; the other keeps its own";
        boxes->whileOpen = {};
    }
}

ORV_DB_TEST_SUITE(PaperLineWindow);
