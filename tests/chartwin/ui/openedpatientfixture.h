#pragma once
#include "chart/support/chartdb.h"
#include "chart/support/openingfixture.h"
#include "chartwin/ui/chartwindowfixture.h"
#include "support/celltyping.h"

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
#include <QPushButton>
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
    // Patient `chartNo` opened as the user opens it: Enter in the chart-number
    // box; in the administration chart then Enter in the date box on 2005-06-10.
    static void openVisit(orv::chartwin::ChartWindow &w, const QString &chartNo = QStringLiteral("100"))
    {
        enterChartNumber(w, chartNo);
        if (w.variant == orv::chart::ChartVariant::Doctor)
            return;
        QLineEdit *date = w.Mask_W_In[1];
        date->setFocus(Qt::OtherFocusReason);
        w.dateBoxFocused();
        date->clear();
        QTest::keyClicks(date, QStringLiteral("20050610"));
        QTest::keyClick(date, Qt::Key_Return);
    }
    // Diagnosis K30 typed into the first free row of the diagnosis grid.
    static void typeDiagnosis(orv::chartwin::ChartWindow &w)
    {
        typeIntoCell(w.grids.value(QStringLiteral("Sp_W_Dis")), freeRow(w.screen().Sp_W_Dis, 1), 1,
                     QStringLiteral("K30"));
    }
    // The save as the user runs it: `doctorsKey` in the doctor's order grid
    // (Ins; F9 saves a chart on hold, without a payment row) after choosing
    // a day visit (the fixture's is a night one, which the night check would
    // stop); "저 장 만" in the administration chart.
    static void saveAsTheUser(orv::chartwin::ChartWindow &w, Qt::Key doctorsKey)
    {
        if (w.variant == orv::chart::ChartVariant::Administration) {
            w.Ribbon_W_Command[21]->click();
            return;
        }
        w.Combo_W_Slip[1]->setCurrentIndex(1);
        orv::app::SpreadView *slip = w.grids.value(QStringLiteral("Sp_W_Slip"));
        slip->setFocus();
        QTest::keyClick(slip, doctorsKey);
        QApplication::processEvents();
    }
    // The tables the opening fixture fills and a save writes back to the
    // fixture's rows, with the digestive codes; the boxes forgotten.
    void restoreOpeningFixture()
    {
        for (const char *t : {"chart_head", "chart_soge", "chart_dis", "chart_slip", "chart_month", "list", "person",
                              "personjohap", "dis", "medi", "medisutakkwa", "ip_inf"})
            exec(orv::app::Sql(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        for (const orv::app::Sql &q : openingFixture())
            exec(q);
        addDigestiveCodes();
        msgs->clear();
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
