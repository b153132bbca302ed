/*
 * Checks the x-ray paper panel of the chart window against a database that holds an 18-row
 * catalogue. Each test inserts its rows first, opens the window and then works the panel by click,
 * tab change or key press, reading the outcome from the screen's grids and from the view that
 * shows them. The grids count rows and columns from 1, while index(), isRowHidden() and rowAt()
 * count from 0, so one row goes by two numbers. The last test follows a refused order through the
 * message box, the database and the program's records.
 */
#include "chart/support/chartdb.h"
#include "chartwin/ui/chartwindowfixture.h"

#include "app/base/publicstate.h"
#include "chart/laborders/xraypaper.h"
#include "chart/records/chartrec.h"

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

using XrayPanelWindow = orvtest::ChartWindowTest;

// Six x-ray items of group A, each with two usage sets: catalogue rows
// 3k+1 (head), 3k+2 and 3k+3.
void xrayCatalogueRows(orvtest::DbFixture &, const std::function<void(const Sql &)> &exec)
{
    const QStringList items{QStringLiteral("Chest"), QStringLiteral("Skull"), QStringLiteral("Hand"),
                            QStringLiteral("Knee"),  QStringLiteral("Spine"), QStringLiteral("Foot")};
    for (int i = 0; i < items.size(); ++i) {
        // n ties an item to its usage sets through n_t: "Hand" at i = 2 gets n "3" and code
        // "G003", and both of its sets carry n_t "3" too.
        const QString n = QString::number(i + 1);
        exec(Sql::insert(QStringLiteral("xray_setup"),
                         {QStringLiteral("g_t"), QStringLiteral("n_t"), QStringLiteral("code_t"), QStringLiteral("nm_t"),
                          QStringLiteral("row_i")},
                         {QStringLiteral("A"), n, QStringLiteral("G00") + n, items.at(i), i + 1}));
        for (const char *set : {"P1", "P2"})
            exec(Sql::insert(QStringLiteral("xray_ybsetup"),
                             {QStringLiteral("g_t"), QStringLiteral("n_t"), QStringLiteral("ybcode_t"), QStringLiteral("ybname_t")},
                             {QStringLiteral("A"), n, QLatin1String(set), QLatin1String(set)}));
    }
}

// The codes of the order grid's rows 2 on.
QStringList rowsOf(const SpreadModel &slip)
{
    // A grid with fewer than two rows gives an empty list.
    QStringList out;
    for (int r = 2; r <= slip.MaxRows(); ++r)
        out << slip.text(r, 1);
    return out;
}

} // namespace

TEST_P(XrayPanelWindow, BoxHidesAndShowsTheItemsUsageRows)
{
    xrayCatalogueRows(*this, [this](const Sql &q) { exec(q); });
    ChartWindow &w = open(ChartVariant::Administration);
    orv::chart::ChartScreen &s = w.screen();
    ASSERT_EQ(s.XraySetupMaxRow_I, 18) << "the catalogue is read when the window is set up";
    auto *panel = w.findChild<XrayPaperPanel *>();
    ASSERT_TRUE(panel);
    SpreadView *catalogue = panel->catalogue();
    EXPECT_EQ(w.Ribbon_W_Command[12]->text(), u("지시 + 슬립"));
    EXPECT_EQ(w.Ribbon_W_Command[8]->toolTip(), u("화면에서만 클리어 됩니다."));
    for (const auto &[col, name] : {std::pair{6, "촬영 매수"}, {10, "필름 매수"}, {12, "추가 매수"}}) {
        const orv::app::NumberField *count = s.Sp_W_XrayOrderPaper.numberField(1, col);
        ASSERT_NE(count, nullptr) << "the paper's counts refuse what the rule of typed numbers cannot read";
        EXPECT_EQ(count->name, u(name));
    }
    // The counter-check: a column outside the three has no number field.
    EXPECT_EQ(s.Sp_W_XrayOrderPaper.numberField(1, 5), nullptr);

    // index() counts from 0, so (3, 4) is grid row 4, column 5: the head row of "Skull", 3k+1 with
    // k = 1.
    emit catalogue->clicked(s.Sp_W_Xray.index(3, 4));
    EXPECT_EQ(s.Sp_W_Xray.text(4, 1), QStringLiteral("1")) << "a click on the item's name turns its box";
    // View rows 4 and 5 are grid rows 5 and 6, the two sets of "Skull". View row 3 is its head,
    // and 2 and 6 belong to the items before and after it, which must stay as they were.
    EXPECT_TRUE(catalogue->isRowHidden(4) && catalogue->isRowHidden(5));
    EXPECT_FALSE(catalogue->isRowHidden(3) || catalogue->isRowHidden(2) || catalogue->isRowHidden(6));
    EXPECT_EQ(s.Sp_W_Xray.activeRow(), 4);

    // The box is cleared in the model, without a click, so the rows have to follow the cell's
    // value itself.
    s.Sp_W_Xray.setChecked(4, 1, false);
    EXPECT_FALSE(catalogue->isRowHidden(4) || catalogue->isRowHidden(5)) << "the cleared box shows them";
}

TEST_P(XrayPanelWindow, GroupTabBringsTheItemToTheTop)
{
    xrayCatalogueRows(*this, [this](const Sql &q) { exec(q); });
    Setup_Rec().User.Cho_XrayHeadUse_B = false;
    ChartWindow &w = open(ChartVariant::Doctor);
    orv::chart::ChartScreen &s = w.screen();
    // The page has to be the current one, or the catalogue could not be visible at the end of the
    // test.
    w.SSTab_W_Chart[1]->setCurrentWidget(w.findChild<QWidget *>(QStringLiteral("Page_Xray")));
    auto *panel = w.findChild<XrayPaperPanel *>();
    ASSERT_TRUE(panel);
    SpreadView *catalogue = panel->catalogue();
    // A low view cannot show all 18 rows, so it must scroll to put the item on top. In a view tall
    // enough for the whole list, rowAt(0) would stay 0.
    catalogue->setFixedHeight(120);
    QApplication::processEvents();
    ASSERT_TRUE(w.Tab_W_XrayHead);
    ASSERT_EQ(w.Tab_W_XrayHead->count(), 7) << "the results tab and one per item";
    EXPECT_EQ(w.Tab_W_XrayHead->tabText(3), QStringLiteral("[ Hand ]"));

    w.Tab_W_XrayHead->setCurrentIndex(3);
    QApplication::processEvents();
    // "Hand" is k = 2, so its head is grid row 3 * 2 + 1 = 7, which the view calls row 6.
    EXPECT_EQ(s.Sp_W_Xray.activeRow(), 7);
    EXPECT_EQ(catalogue->rowAt(0), 6) << "the item's head row at the top";
    EXPECT_TRUE(catalogue->isVisible());
}

// Without a doctor's name (의사성명 of the user's settings), "지시+슬립" on
// a ticked "Non" and then "오더 저장": one box says why, the visit's x-ray
// switch stays 0 and nothing reaches the x-ray desk or the order grid.
TEST_P(XrayPanelWindow, WithoutADoctorsNameNothingIsOrderedAndTheUserIsTold)
{
    xrayCatalogueRows(*this, [this](const Sql &q) { exec(q); });
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sw_xray_i) VALUES ('100', '20050610', 1, 1, 0)"));
    Setup_Rec().User.User_DrName_T.clear();
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    orv::chart::ChartScreen &s = w.screen();
    w.SSTab_W_Chart[1]->setCurrentWidget(w.findChild<QWidget *>(QStringLiteral("Page_Xray")));
    SpreadView *catalogue = w.findChild<XrayPaperPanel *>()->catalogue();
    catalogue->setFocus();
    catalogue->setCurrentIndex(s.Sp_W_Xray.index(1, 5));
    QTest::keyClick(catalogue, Qt::Key_Space);
    // Without a tick there would be nothing to order, and the checks below would hold for the
    // wrong reason.
    ASSERT_NE(s.Sp_W_Xray.value(2, 6), 0) << "\"Non\" of the item's first usage set ticked";
    // The flag is static and may carry a value from earlier work, so it is reset before the
    // clicks.
    PublicState::Order_Sent_B = false;
    const QStringList linesBefore = rowsOf(s.Sp_W_Slip);

    // Both commands run before the boxes are read; the list compared below has one text, so the
    // second click must not add another box.
    w.Ribbon_W_Command[12]->click();
    w.Ribbon_W_Command[11]->click();

    EXPECT_EQ(msgs->texts(), QStringList{orv::chart::xrayDoctorNameMissing().text});
    // The switch is checked twice, in the stored visit here and in the chart record held in memory
    // below.
    EXPECT_EQ(orvtest::rows(Sql("SELECT sw_xray_i FROM list WHERE chartno_t = '100'")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(orvtest::rows(Sql("SELECT COUNT(*) FROM xray_list")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(ChartRec().List.SW_Xray_I, 0);
    EXPECT_FALSE(PublicState::Order_Sent_B);
    EXPECT_EQ(s.Sp_W_XrayOrderPaper.MaxRows(), 0);
    EXPECT_EQ(rowsOf(s.Sp_W_Slip), linesBefore);
}

ORV_DB_TEST_SUITE(XrayPanelWindow);
