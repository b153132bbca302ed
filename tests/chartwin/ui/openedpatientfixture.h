#pragma once
#include "chart/support/chartdb.h"
#include "chart/support/openingfixture.h"
#include "chartwin/ui/chartwindowfixture.h"

#include "app/db/schema.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/spreadview.h"
#include "billing/billingschema.h"
#include "reception/receptionschema.h"
#include "ward/wardschema.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace orvtest {

// The chart windows' database with the measurement, automatic-fee, stay and
// visit-kind tables a patient's opening reads, and the patient of the
// opening fixture (chart "100", 2005-06-10).
class OpenedPatientWindowTest : public ChartWindowTest
{
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        if (IsSkipped())
            return;
        for (const orv::app::Sql &q : openingFixture())
            exec(q);
    }
    // Opens chart "100" (or `chartNo`) by Enter in the chart-number box.
    static void enterChartNumber(orv::chartwin::ChartWindow &w, const QString &chartNo = QStringLiteral("100"))
    {
        w.Mask_W_In[0]->setFocus(Qt::OtherFocusReason);
        w.chartNumberFocused();
        w.Mask_W_In[0]->setText(chartNo);
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w.Mask_W_In[0], &e);
    }
    // Disease K30 and drug C300 (unit price 300) in the masters, names shown
    // in Korean.
    void addDigestiveCodes()
    {
        exec(orv::app::Sql("INSERT INTO dis (code_t, nmk_t, mansung_i) VALUES ('K30', ?, 0)",
                           {QString::fromUtf8("기능성 소화불량")}));
        exec(orv::app::Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, bunbohum_i, bunhakjang_i, bunilban_i, "
                           "priceje_s) VALUES ('20000101', 'C300', 'Y300', ?, 12, 0, 0, 300)",
                           {QString::fromUtf8("소화제")}));
        Setup_Rec().User.Dis_KorName_B = true;
        Setup_Rec().User.Cho_KorMedi_B = true;
    }
    // The first row of `grid` from `from` on whose columns 1 and 2 are blank.
    static int freeRow(const orv::app::SpreadModel &grid, int from)
    {
        for (int r = from; r <= grid.MaxRows(); ++r)
            if (grid.text(r, 1).trimmed().isEmpty() && grid.text(r, 2).trimmed().isEmpty())
                return r;
        return 0;
    }
    static QStringList stored(const char *sql) { return rows(orv::app::Sql(sql)); }
    // Patient 100's stored diagnoses of June 2005, "code|Korean name" in row order.
    static constexpr const char *kStoredDiagnoses =
        "SELECT code_t, nmk_t FROM chart_dis WHERE chartno_t = '100' AND ym_t = '200506' ORDER BY row_i";
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return ChartWindowTest::initialTables()
               << orv::billing::tables() << orv::ward::tables()
               << tablesNamed(orv::reception::tables(), {QStringLiteral("yejin")});
    }
};

// The opened patient's windows with the digestive codes, a cash desk that
// records its showings, and the save of the hold key.
class HeldSaveWindowTest : public OpenedPatientWindowTest
{
protected:
    void SetUp() override
    {
        OpenedPatientWindowTest::SetUp();
        if (IsSkipped())
            return;
        addDigestiveCodes();
        cashDesk = RecordingCashDesk::install();
    }
    // F9 pressed in the order grid: the doctor saves the chart on hold (no
    // payment row, which the tests' built-in payments cannot store); the
    // fixture's visit, a night one, first chosen as a day visit ("01").
    static void pressHoldKey(orv::chartwin::ChartWindow &w)
    {
        w.Combo_W_Slip[1]->setCurrentIndex(1);
        orv::app::SpreadView *slip = w.grids.value(QStringLiteral("Sp_W_Slip"));
        slip->setFocus();
        QTest::keyClick(slip, Qt::Key_F9);
        QApplication::processEvents();
    }

    RecordingCashDesk *cashDesk = nullptr;
};

} // namespace orvtest
