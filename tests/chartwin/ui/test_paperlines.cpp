// The same item ordered twice on a visit through an order paper's commands,
// the desk's work stored on both lines from another workstation, then the
// doctor's line delete on the first line and the paper sent again: the
// line left shows the work of its own stored line, not that of the line
// deleted.
#include "chart/support/chartdb.h"
#include "chartwin/ui/chartwindowfixture.h"

#include "app/grid/spreadmodel.h"
#include "app/ui/spreadview.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/ui/laborders/xraypaperpanel.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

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

using PaperLineWindow = orvtest::ChartWindowTest;

// Item A/1 "WBC" (code C1) in the laboratory and physiotherapy catalogues,
// x-ray item A/1 "Chest" (G001) with one usage set, and the fee codes.
void catalogues(const std::function<void(const Sql &)> &exec)
{
    const QStringList cols{QStringLiteral("g_t"), QStringLiteral("n_t"), QStringLiteral("code_t"),
                           QStringLiteral("nm_t"), QStringLiteral("row_i")};
    for (const char *t : {"lab_setup", "physic_setup"}) {
        exec(Sql::insert(QLatin1String(t), cols, {QStringLiteral("A"), QStringLiteral("*"), QStringLiteral(" "), u("혈액"), 1}));
        exec(Sql::insert(QLatin1String(t), cols, {QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("C1"), QStringLiteral("WBC"), 2}));
    }
    exec(Sql::insert(QStringLiteral("xray_setup"), cols,
                     {QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("G001"), QStringLiteral("Chest"), 1}));
    exec(Sql::insert(QStringLiteral("xray_ybsetup"),
                     {QStringLiteral("g_t"), QStringLiteral("n_t"), QStringLiteral("ybcode_t"), QStringLiteral("ybname_t")},
                     {QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("P1"), QStringLiteral("PA")}));
    exec(Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, nme_t, bunbohum_i, bunilban_i, priceje_s) "
             "VALUES ('20050101', 'C1', 'C1', 'WBC', 'WBC', 12, 3, 100)"));
}

void showPage(ChartWindow &w, const char *page)
{
    QWidget *p = w.findChild<QWidget *>(QLatin1String(page));
    if (w.variant == ChartVariant::Doctor)
        w.SSTab_W_Chart[1]->setCurrentWidget(p);
    else
        w.Tab_W_Slip->setCurrentWidget(p);
    QApplication::processEvents();
}

// The doctor picks the item: a click on its name in the catalogue, or on
// the x-ray catalogue Space on "Non" of its usage set.
void pickItem(ChartWindow &w, const PaperLineCase &c)
{
    SpreadView *catalogue = w.grids.value(QLatin1String(c.catalogue));
    ASSERT_TRUE(catalogue);
    if (!c.xray) {
        emit catalogue->clicked(catalogue->grid()->index(1, 3));
        return;
    }
    catalogue->setFocus();
    catalogue->setCurrentIndex(catalogue->grid()->index(1, 5));
    QTest::keyClick(catalogue, Qt::Key_Space);
}

// A click on the group cell of paper line `row`.
void clickRow(SpreadView *view, int row)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->grid()->index(row - 1, 1)).center());
}

} // namespace

TEST_P(PaperLineWindow, ALineDeletedTakesOnlyItsOwnWorkAway)
{
    catalogues([this](const Sql &q) { exec(q); });
    Setup_Rec().User.User_DrName_T = u("김의사");
    for (const PaperLineCase &c : kPapers) {
        SCOPED_TRACE(c.name);
        exec(Sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table))));
        msgs->clear();
        ChartWindow &w = open(c.variant);
        orvtest::showChartPatient(w);
        showPage(w, c.page);
        pickItem(w, c);
        w.Ribbon_W_Command[c.orderOnly]->click();
        w.Ribbon_W_Command[c.orderOnly]->click();
        const QString lines = QStringLiteral("SELECT listrow_i, %1 FROM %2 WHERE chartno_t = '100' ORDER BY listrow_i")
                                  .arg(QLatin1String(c.columns), QLatin1String(c.table));
        ASSERT_EQ(orvtest::rows(Sql(lines)).size(), 2) << "the item ordered twice";
        orvtest::execElsewhere(db, {Sql(QLatin1String(c.work) + QStringLiteral(" WHERE chartno_t = '100' AND listrow_i = 1"),
                                        {QStringLiteral("tech1"), QStringLiteral("R1")}),
                                    Sql(QLatin1String(c.work) + QStringLiteral(" WHERE chartno_t = '100' AND listrow_i = 2"),
                                        {QStringLiteral("tech2"), QStringLiteral("R2")})});

        clickRow(w.grids.value(QLatin1String(c.paper)), 1);
        ASSERT_EQ(w.grids.value(QLatin1String(c.paper))->grid()->activeRow(), 1);
        msgs->answer(Msg::Yes);
        w.Ribbon_W_Command[c.lineDelete]->click();
        if (c.savePaper)
            w.Ribbon_W_Command[c.savePaper]->click();

        EXPECT_EQ(w.grids.value(QLatin1String(c.paper))->grid()->MaxRows(), 1) << "one line left on the paper";
        EXPECT_EQ(orvtest::rows(Sql(QStringLiteral("SELECT %1 FROM %2 WHERE chartno_t = '100'")
                                        .arg(QLatin1String(c.columns), QLatin1String(c.table)))),
                  QStringList{c.xray ? QStringLiteral("tech2|R2|1") : QStringLiteral("tech2|R2")})
            << "the line left keeps the work stored on its own line";
        EXPECT_EQ(msgs->shown().size(), 1) << "the line delete's question only: "
                                           << msgs->texts().join(QLatin1Char('/')).toStdString();
    }
}

ORV_DB_TEST_SUITE(PaperLineWindow);
