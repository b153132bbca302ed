#include "treatment/ui/vaccinewindowfixture.h"

#include "chartwin/ui/orders/orderentrywindow.h"
#include "treatment/ui/vaccinationorders.h"

#include <QPushButton>

using namespace orv::app;
using orv::chartwin::ChartWindow;
using orvtest::u;

namespace {

// The order step of "오 더 만" against the doctor's chart opened on patient
// "100" on 2005-06-10, whose order grid already holds a DTaP line (V2):
// the user's duplicate check, a BCG dose stored on another date or not,
// the hand-over (chart number and date) and whether the chart is still
// open; whether a BCG line is ordered and the DTaP line cleared.
struct OrderStepCase {
    const char *name;
    bool duplicateCheck;
    bool storedEarlier; // BCG dose 1 stored on 2005-06-01 and re-dated to the chart date
    const char *chartNo;
    const char *ymd;
    bool chartClosed;
    bool ordered;
    bool cleared;
};

const OrderStepCase kOrderSteps[] = {
    {"ordered_and_cleared", false, false, "100", "2005-06-10", false, true, true},
    {"plain_date_hand_over", false, false, " 100", "20050610", false, true, true},
    {"duplicate_check_on_clears_nothing", true, false, "100", "2005-06-10", false, true, false},
    {"re_dated_dose_not_ordered", false, true, "100", "2005-06-10", false, false, true},
    {"chart_closed", false, false, "100", "2005-06-10", true, false, false},
    {"another_patient", false, false, "200", "2005-06-10", false, false, false},
    {"another_date", false, false, "100", "2005-06-09", false, false, false},
    {"from_reception", false, false, "100", "", false, false, false},
};

using VaccineOrders = orvtest::VaccineWindowTest;

// The rows of the chart's order grid holding `code` (trimmed, any case).
QList<int> linesOf(ChartWindow &w, const QString &code)
{
    QList<int> rows;
    const SpreadModel &slip = w.screen().Sp_W_Slip;
    for (int r = 2; r <= slip.MaxRows(); ++r)
        if (slip.text(r, 1).trimmed().toUpper() == code)
            rows << r;
    return rows;
}

} // namespace

TEST_P(VaccineOrders, OnlyOnTheDoctorsChartOpenOnThePatientAndDate)
{
    for (const OrderStepCase &c : kOrderSteps) {
        SCOPED_TRACE(c.name);
        exec(Sql("DELETE FROM vac_list"));
        if (c.storedEarlier)
            exec(Sql("INSERT INTO vac_list (chartno_t, ymd_t, g_t, n_t, code_t, nm_t, count_i, order_t, color_l, "
                     "kwa_i, drname_t) VALUES ('100', '20050601', '01', '1', 'V1', 'BCG', 1, ?, 192, 1, 'DR')",
                     {u("1차")}));
        Setup_Rec().User.Cho_DuplicateCheck_B = c.duplicateCheck;
        ChartWindow &chart = openChart();
        orv::chart::ChartScreen &s = chart.screen();
        const int free = orv::chart::SlipSpread_NotInRow_I(s.Sp_W_Slip, s.variant, u("V2"), false, QString(), false);
        orv::chartwin::Slip_Code_Enter(chart, free, u("V2"), orv::chartwin::orderArgsOf(1, 1, QString(), 0, QString(), 0));
        ASSERT_EQ(linesOf(chart, u("V2")).size(), 1);
        if (c.chartClosed)
            chart.hide();

        handOver(c.ymd);
        Public_Dim().ChartNo_T = u(c.chartNo);
        frm_W_Vaccine &v = vaccineWindow();
        v.screen().Sp_M_VacList.setText(1, 7, u("2005-06-10 1차"));
        v.findChild<QPushButton *>(QStringLiteral("Ribbon_W_Command_3"))->click();
        QApplication::processEvents();

        const QList<int> bcg = linesOf(chart, u("V1"));
        ASSERT_EQ(bcg.size(), c.ordered ? 1 : 0);
        if (c.ordered) {
            EXPECT_EQ(s.Sp_W_Slip.text(bcg.at(0), 2), u("BCG-1차"));
            EXPECT_EQ(s.Sp_W_Slip.value(bcg.at(0), 3), 1.0) << "dose";
            EXPECT_EQ(s.Sp_W_Slip.value(bcg.at(0), 4), 1.0) << "days";
            EXPECT_EQ(std::pair(s.Sp_W_Slip.activeRow(), s.Sp_W_Slip.activeCol()), std::pair(bcg.at(0) + 1, 5));
        }
        EXPECT_EQ(linesOf(chart, u("V2")).isEmpty(), c.cleared);
        EXPECT_EQ(storedDoseCount(), c.storedEarlier ? 1 : 0) << "the order step saves nothing";
        delete orv::app::DeskRegistry::instance(QStringLiteral("frm_W_Chart_Main"));
        msgs->clear();
    }
}

ORV_DB_TEST_SUITE(VaccineOrders);
