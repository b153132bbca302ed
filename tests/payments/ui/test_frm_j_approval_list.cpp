/*
 * Drives the cash receipt approval list window over one fixed day with three visits, two of them
 * carrying an approval in the log. The fixture first fixes the clock, sets up the client that
 * grants each request and fills the tables; a test then opens the window, which lists that day
 * without being asked. Clicks on the window's buttons send the cancellations or reload the grid,
 * and the tests read the outcome from the grid's rows, which start at row 3.
 */
#include "payments/ui/frm_j_approval_list.h"

#include "payments/approval/approvalclient.h"
#include "payments/support/paymentsdb.h"

#include "app/base/clockservice.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPushButton>

using namespace orv::app;

namespace {

// A granting reply of 300 characters. Counted from 0, the approval number takes positions 215 to
// 222 and the result code positions 235 and 236, where 00 means granted. The same text serves as
// the client's answer and as the stored reply in aprvlog, so both must keep these positions.
QString granted()
{
    QString text(300, QLatin1Char('.'));
    text.replace(215, 8, QStringLiteral("12345678"));
    text.replace(235, 2, QStringLiteral("00"));
    return text;
}

class GrantAll : public orv::payments::ApprovalClient
{
public:
    QString Approve(const orv::payments::ApprovalCall &) override { return granted(); }
    QString Cancel(const orv::payments::ApprovalCall &, const QString &, const QString &) override { return granted(); }
};

class ApprovalListWindow : public orvtest::PaymentsDb<DbTest>
{
protected:
    void SetUp() override
    {
        orvtest::PaymentsDb<DbTest>::SetUp();
        if (IsSkipped())
            return;
        Clock::setFixed(QDateTime(QDate(2005, 6, 15), QTime(9, 0)));
        Setup_Rec().User.AprEtc_RetryCnt = 1;
        orv::payments::setApprovalClientFactory([] { return std::make_unique<GrantAll>(); });
        for (const char *chartNo : {"100", "101", "102"}) {
            exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES (?, ?, ?)",
                     {QString::fromLatin1(chartNo), QStringLiteral("환자"), QStringLiteral("8001011234567")}));
            // The 10000 is chosen against the minimum amounts used later: a minimum of 0 lists the
            // visit, one of 10001 just misses it.
            exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, price_s_sunapedii_s, price_s_sunapii_s)"
                     " VALUES (?, ?, ?, ?, ?, ?)",
                     {QString::fromLatin1(chartNo), QStringLiteral("20050615"), 1, 1, 10000.0, 0.0}));
        }
        // Chart 102 gets no log row on purpose. It is the visit without an approval, which the
        // filter must tell apart from 100 and 101 and which a cancellation run must leave out.
        for (const char *chartNo : {"100", "101"})
            exec(Sql("INSERT INTO aprvlog (chartno_t, ymd_t, kwa_i, ipwe_i, tradeno_t, sentencekind_t, resposemsg_t)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {QString::fromLatin1(chartNo), QStringLiteral("20050615"), 1, 1, QString(20, QLatin1Char(' ')),
                      QStringLiteral("0200"), granted()}));
    }
};

} // namespace

TEST_P(ApprovalListWindow, ListsTheDayAndCancelsTheTickedApprovedRows)
{
    Frm_J_Approval_List w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("현금영수증 인증"));
    EXPECT_EQ(w.Cmb_Find->count(), 4);
    EXPECT_EQ(w.Cmb_Find->currentText(), QStringLiteral("0.모두"));
    // Two rows above the data plus three visits make 5.
    ASSERT_EQ(w.Sp_apr->MaxRows(), 5);
    w.findChild<QPushButton *>(QStringLiteral("Command_Tool_2"))->click();
    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    // The picture is taken just when the variable names a folder. The rounds of event processing
    // let the new size be laid out and painted before the grab.
    if (!dir.isEmpty()) {
        w.resize(1300, 360);
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        w.grab().save(QDir(dir).filePath(QStringLiteral("cash-receipt-list.png")));
    }
    w.findChild<QPushButton *>(QStringLiteral("Command_Tool_1"))->click();
    ASSERT_FALSE(msgs->shown().isEmpty());
    EXPECT_EQ(msgs->shown().last().text,
              QStringLiteral("총 승인요청건수 : 2 건, 승인완료건수 : 2 건, 승인실패 : 0 건"));
    EXPECT_EQ(w.SSPanel1->text(), QStringLiteral("2 건 진행중..."));
    // Reloaded: the two rows now read cancelled.
    int cancelled = 0;
    for (int r = 3; r <= w.Sp_apr->MaxRows(); ++r)
        cancelled += w.Sp_apr->text(r, 14) == QStringLiteral("승인취소");
    EXPECT_EQ(cancelled, 2);
    w.close();
}

// The date, the filter and the smallest amount take effect at the next
// reload ("조     회").
TEST_P(ApprovalListWindow, DateFilterAndMinimumActAtTheNextReload)
{
    Frm_J_Approval_List w;
    w.show();
    auto charts = [&w] {
        QStringList out;
        for (int r = 3; r <= w.Sp_apr->MaxRows(); ++r)
            out << w.Sp_apr->text(r, 4);
        out.sort(); // the list keeps the database's order
        return out;
    };
    auto reload = [&w] { w.findChild<QPushButton *>(QStringLiteral("Command_Tool_4"))->click(); };
    ASSERT_EQ(charts(), (QStringList{"100", "101", "102"}));

    // A changed filter alone leaves the grid as it was. After the reload, index 3 leaves the visit
    // without an approval and index 1 the two that have one.
    w.Cmb_Find->setCurrentIndex(3);
    EXPECT_EQ(charts(), (QStringList{"100", "101", "102"}));
    reload();
    EXPECT_EQ(charts(), QStringList{"102"});
    w.Cmb_Find->setCurrentIndex(1);
    reload();
    EXPECT_EQ(charts(), (QStringList{"100", "101"}));

    Setup_Rec().User.AprEtc_ApprovalPrice = 10001;
    reload();
    EXPECT_EQ(charts(), (QStringList{"", "", ""})) << "no rows: three blank rows";

    Setup_Rec().User.AprEtc_ApprovalPrice = 0;
    w.Cmb_Find->setCurrentIndex(0);
    // The 14th has no visits, so the reload gives the same three blank rows as an amount below the
    // minimum.
    w.SSDate->setDate(QDate(2005, 6, 14));
    EXPECT_EQ(charts(), (QStringList{"", "", ""}));
    reload();
    EXPECT_EQ(charts(), (QStringList{"", "", ""}));
    w.SSDate->setDate(QDate(2005, 6, 15));
    reload();
    EXPECT_EQ(charts(), (QStringList{"100", "101", "102"}));
    w.close();
}

ORV_DB_TEST_SUITE(ApprovalListWindow);
