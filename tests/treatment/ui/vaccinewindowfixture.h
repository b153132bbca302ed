/*
 * Prepares a database with a small vaccine catalogue and two marks, and gives the tests the steps
 * they share: opening a chart, handing a patient over and showing a vaccination window. The
 * patient travels through the global Public_Dim(), so handOver() has to run before
 * vaccineWindow(). The fixture keeps hold of the last window it created and deletes it before the
 * base fixture is torn down.
 */
#pragma once
#include "chartwin/ui/openedpatientfixture.h"

#include "app/base/publicstate.h"
#include "app/db/directquery.h"
#include "chart/screen/chartscreen.h"
#include "chart/grids/slipgrid.h"
#include "chart/screen/handover.h"
#include "treatment/treatmentschema.h"
#include "treatment/ui/frm_w_vaccine.h"
#include "treatment/ui/treatmentwindows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace orvtest {

// The doctor's chart database with the patient of the opening fixture
// (chart "100", 2005-06-10) and the vaccination tables: the catalogue BCG
// (01/1, code V1, intervals 0100, 0100) and DTaP (02/1, code V2, 0015),
// both in the master, and the marks "1차" (red) and "2차" (blue).
class VaccineWindowTest : public OpenedPatientWindowTest
{
protected:
    void SetUp() override
    {
        OpenedPatientWindowTest::SetUp();
        // A skip in the base SetUp() only returns from that function, so it is tested here before
        // the tables are touched.
        if (IsSkipped())
            return;
        orv::treatment::registerWindows();
        using orv::app::Sql;
        // The names in the master differ from those in the catalogue ("비씨지" against "BCG"), so a
        // test can tell which table a name came from.
        exec(Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, bunbohum_i) VALUES ('20000101', 'V1', 'YV1', ?, 16)",
                 {u("비씨지")}));
        exec(Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, bunbohum_i) VALUES ('20000101', 'V2', 'YV2', ?, 16)",
                 {u("디티에이피")}));
        // Unused intervals are stored as one blank. Two intervals of 0100 allow doses 2 and 3 to
        // be scheduled from dose 1.
        exec(Sql("INSERT INTO vac_setup (g_t, n_t, code_t, nm_t, term1_t, term2_t, term3_t, term4_t, term5_t, "
                 "term6_t, term7_t, term8_t, term9_t, term10_t) "
                 "VALUES ('01', '1', 'V1', 'BCG', '0100', '0100', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ')"));
        exec(Sql("INSERT INTO vac_setup (g_t, n_t, code_t, nm_t, term1_t, term2_t, term3_t, term4_t, term5_t, "
                 "term6_t, term7_t, term8_t, term9_t, term10_t) "
                 "VALUES ('02', '1', 'V2', 'DTaP', '0015', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ')"));
        exec(Sql("INSERT INTO vac_order (n_t, order_t, color_l) VALUES ('1', ?, 192)", {u("1차")}));
        // Colours carry red in the lowest byte, so 16711680, which is 0xFF0000, is blue.
        exec(Sql("INSERT INTO vac_order (n_t, order_t, color_l) VALUES ('2', ?, 16711680)", {u("2차")}));
    }
    void TearDown() override
    {
        // data() is null when the window has already deleted itself, and deleting null does
        // nothing.
        delete m_window.data();
        OpenedPatientWindowTest::TearDown();
    }
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return OpenedPatientWindowTest::initialTables() << orv::treatment::tables();
    }

    static int storedDoseCount()
    {
        orv::app::DirectQuery q(orv::app::programDb());
        // A failed query gives -1, so it cannot pass for an empty table.
        return q.Open(orv::app::Sql("SELECT COUNT(*) FROM vac_list")) == orv::app::QueryResult::Rows ? q.Int(0) : -1;
    }
    // The doctor's chart with patient "100" opened on 2005-06-10.
    orv::chartwin::ChartWindow &openChart()
    {
        orv::chartwin::ChartWindow &w = open(orv::chart::ChartVariant::Doctor);
        w.Mask_W_In[0]->setFocus(Qt::OtherFocusReason);
        w.chartNumberFocused();
        w.Mask_W_In[0]->setText(QStringLiteral("100"));
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent() returns after the key has been handled, so the number is entered before the
        // chart is returned.
        QApplication::sendEvent(w.Mask_W_In[0], &e);
        return w;
    }
    // Patient "100" handed over as the chart's "백신 처방" hands it.
    static void handOver(const char *ymd = "2005-06-10")
    {
        Public_Dim().ChartNo_T = QStringLiteral("100");
        Public_Dim().Nm_T = u("홍길동");
        Public_Dim().Sex_T = u("남");
        Public_Dim().Age_T = QStringLiteral("25.05");
        Public_Dim().Kwa_I = 1;
        Public_Dim().Ymd_T = u(ymd);
        // Emptied so that a code found after a save can only have been put there since the
        // hand-over.
        Public_Dim().Code_T.clear();
    }
    // A vaccination window on the patient handed over, shown.
    frm_W_Vaccine &vaccineWindow()
    {
        m_window = new frm_W_Vaccine;
        m_window->show();
        // Several rounds, because handling one event may post another, and the tests expect a
        // settled window.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        return *m_window;
    }

private:
    QPointer<frm_W_Vaccine> m_window;
};

} // namespace orvtest
