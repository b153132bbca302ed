/*
 * Checks the receipt, certificate and statement sheets of the payment list window against one
 * known visit. The fixture stores that visit with its chart subtotals, opens the window and fills
 * in its search fields. The first two tests then run numbered commands, and the last calls a hook
 * on list rows it sets by hand. All of them read the results from the cells of the sheets in
 * YoungSu.
 */
#include "payments/ui/sunaplistfixture.h"

#include "app/grid/spreadmodel.h"
#include "chart/chartschema.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

// The payment list window over visit rows and the charts' subtotal rows.
class ReissueWindow : public orvtest::SuNapListDb<DbTest>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        // The chart tables join the base fixture's because patientWindow() also writes to
        // chart_soge.
        return orvtest::SuNapListDb<DbTest>::initialTables() + QList<QList<Schema::Table>>{orv::chart::tables()};
    }
    // Patient 1234 with one class-1 visit on 2005-08-01: 1,000 won cash of
    // 3,000 collected, a consultation of 5,000 and tests of 2,000.
    frm_W_SuNapList &patientWindow()
    {
        // The amounts agree across both tables: 2100 + 4900 here equals the 5000 + 2000 of the
        // subtotal rows. The 3,000 collected is 2000 + 1000 + 0.
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i, price_b_bu_s, price_b_cho_s,"
                 " price_s_sunaped_s, price_s_sunapedii_s, price_s_sunapii_s, number_order_i)"
                 " VALUES ('1234', '20050801', 1, 1, 1, 2100, 4900, 2000, 1000, 0, 3)"));
        exec(Sql("INSERT INTO chart_soge (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, su_s, je_s, he_s)"
                 " VALUES ('1234', '20050801', 1, 1, 2, 0, 5000, 0), ('1234', '20050801', 1, 1, 36, 0, 2000, 0)"));
        Setup_Rec().User.JubSu_NotJangBoo_B = true;
        frm_W_SuNapList &w = open();
        w.Mask_W_In->setText(QStringLiteral("1234"));
        w.Text_W_In->setText(u("홍길동"));
        // Each date box gets the visit's day, so a range read from them starts and ends on
        // 2005-08-01.
        for (QDateEdit *d : w.DateCombo_W_Slip)
            d->setDate(QDate(2005, 8, 1));
        return w;
    }
};

} // namespace

TEST_P(ReissueWindow, ReceiptCommandsFillTheirSheetsAndTheLoadedVisit)
{
    frm_W_SuNapList &w = patientWindow();
    w.runCommand(8);
    EXPECT_EQ(5000, w.YoungSu[5].value(10, 4));
    EXPECT_EQ(2000, w.YoungSu[5].value(17, 4));
    EXPECT_EQ(5000, w.YoungSu[5].value(10, 11));
    EXPECT_EQ(3000, w.YoungSu[5].value(15, 7));
    EXPECT_EQ(u("1234"), w.YsChartNo_T);
    EXPECT_EQ(u("20050801"), w.YsYmd_T);
    EXPECT_EQ(1, w.YsKwa_I);
    EXPECT_EQ(1, w.YsIpWe_I);
    EXPECT_EQ(1000, w.YsHyunkum_S);

    w.runCommand(10);
    EXPECT_EQ(5000, w.YoungSu[6].value(10, 4));

    w.Combo_W_In->setCurrentIndex(1);
    w.runCommand(5);
    EXPECT_EQ(5000, w.YoungSu[1].value(12, 6));
    // The visit's date joined to its number_order_i, 3.
    EXPECT_EQ(u("20050801-3"), w.YoungSu[1].text(6, 4));

    // A lone space counts as no chart number: the loaded visit's key is cleared, while the sheet
    // keeps the 5000 of the first run.
    w.Mask_W_In->setText(QStringLiteral(" "));
    w.runCommand(8);
    EXPECT_EQ(QString(), w.YsChartNo_T);
    EXPECT_EQ(5000, w.YoungSu[5].value(10, 4)) << "an empty chart number leaves the sheet";
}

TEST_P(ReissueWindow, CertificateOpensAndRebuildsOnATick)
{
    frm_W_SuNapList &w = patientWindow();
    w.runCommand(11);
    ASSERT_EQ(1, w.YoungSu[7].MaxRows());
    EXPECT_FALSE(w.CertLoading_B);
    EXPECT_EQ(u("7900"), w.YoungSu[3].text(8, 4));
    EXPECT_EQ(u("7900"), w.YoungSu[3].text(48, 4));
    // Unticking the only row takes its 7900 out of both cells, but one becomes empty and the other
    // shows "0".
    w.YoungSu[7].setChecked(1, 1, false);
    EXPECT_EQ(QString(), w.YoungSu[3].text(8, 4));
    EXPECT_EQ(u("0"), w.YoungSu[3].text(48, 4));
    EXPECT_EQ(8 + 20, w.YoungSu[4].MaxRows());
}

TEST_P(ReissueWindow, StatementFollowsTheVisitList)
{
    frm_W_SuNapList &w = patientWindow();
    // Amounts stand in row 3 and the date in row 4, with no query run to fill them.
    w.SuNap.setMaxRows(4);
    w.SuNap.setText(3, 2, QStringLiteral("3000"));
    w.SuNap.setText(3, 7, QStringLiteral("3000"));
    w.SuNap.setText(4, 1, QStringLiteral("20050801"));
    suNapListHooks().VisitPaymentBreakdown(w);
    EXPECT_EQ(u("진료비 납부금액"), w.YoungSu[0].text(12, 2));
    EXPECT_EQ(u("20050801~20050801"), w.YoungSu[0].text(13, 2));
    EXPECT_EQ(u("=진료비 납부금액"), w.YoungSu[0].text(16, 2));
}

ORV_DB_TEST_SUITE(ReissueWindow);
