#include "chartwin/ui/chartwindowfixture.h"
#include "support/celltyping.h"
#include "support/modalbox.h"

#include "app/ui/spreadview.h"
#include "chart/panels/inpatientpanel.h"
#include "chart/services/ipcalcrecord.h"
#include "chartwin/ui/chartwindow.h"
#include "payments/paymentsschema.h"
#include "ward/receipts/deposits.h"
#include "ward/ui/admininterimpage.h"
#include "chart/services/wardhooks.h"
#include "ward/ui/receiptprint.h"
#include "ward/ui/wardwindows.h"
#include "ward/wardschema.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace orv::app;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

// The administration chart with the ward's pages, a patient "100" whose
// second admission column (stay 1, 일반입원, department 13, from
// 2005-06-01, still running) has one inpatient visit and a deposit.
class AdminInterim : public orvtest::ChartWindowTest
{
protected:
    void SetUp() override
    {
        orvtest::ChartWindowTest::SetUp();
        if (IsSkipped())
            return;
        orv::ward::registerWindows();
        exec(Sql("INSERT INTO ip_inf (chartno_t, col_i, startymd_t, ipwongb_i, kwa_i, room_t, bed_t)"
                 " VALUES ('100', 2, '20050601', 0, 13, '301', '2')"));
        const QVariantList visit{QStringLiteral("100"), QStringLiteral("20050603"), 13, 2};
        exec(Sql("INSERT INTO chart_head (chartno_t, ymd_t, kwa_i, ipwe_i, price_so_1_s) VALUES (?, ?, ?, ?, 50000)",
                 visit));
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i, price_b_bu_s, price_s_sunapedii_s)"
                 " VALUES (?, ?, ?, ?, 6, 10000, 80000)",
                 visit));
        // 입원료 (fee row 9) and an uninsured oral drug (row 53).
        exec(Sql("INSERT INTO chart_soge (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, su_s, je_s, he_s)"
                 " VALUES (?, ?, ?, ?, 9, 30000, 20000, 0), (?, ?, ?, ?, 53, 8000, 0, 0)",
                 visit + visit));
        exec(Sql("INSERT INTO ip_jangbu (chartno_t, col_i, ymd_t, price_s_sunap_s, price_s_cd_s, price_s_dc_s)"
                 " VALUES ('100', 1, '20050605', 30000, 0, 1000)"));
        AdoEngine().Close_Db();
    }
    QList<QList<Schema::Table>> initialTables() const override
    {
        return ChartWindowTest::initialTables() << orv::ward::tables()
                                                << orvtest::tablesNamed(orv::payments::tables(), {QStringLiteral("ys_head")});
    }
    QString count(const char *table)
    {
        AdoRecordset rs;
        rs.Open(programDb(), Sql(QStringLiteral("SELECT count(*) AS n FROM ") + QLatin1String(table)));
        return rs.Fields(QStringLiteral("n")).toString();
    }
    static QString panels(const orv::chartwin::ChartWindow &w)
    {
        QStringList texts;
        for (QLabel *p : w.Panel_W_IpCalc)
            texts << p->text();
        return texts.join(u'|');
    }
};

} // namespace

// Opening the page lists the patient's stays; with none chosen the bill is
// all zeros and the older sheet and list emptied. A double click on the
// stay takes its dates and bills it on the older sheet as this chart does:
// 본인부담금① is the insured total and "기타" takes up the rest of what
// the cash desk recorded; the deposit grid has one amount column. A deposit
// typed in is stored without a card part, and command 16 bills again with
// it; no ledger number is reserved.
TEST_P(AdminInterim, StayBilledOnTheOlderSheet)
{
    orv::chartwin::ChartWindow &w = open(ChartVariant::Administration);
    auto *page = w.findChild<orv::ward::AdminInterimPage *>(QStringLiteral("Page_Receipt"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(w.Tab_W_Ip->tabText(w.Tab_W_Ip->indexOf(page)), u("중간계산"));
    ASSERT_EQ(w.Panel_W_IpCalc[0]->parentWidget(), page);
    orv::chart::ChartScreen &s = w.screen();
    orvtest::showChartPatient(w);

    w.Tab_W_Ip->setCurrentWidget(page);
    QApplication::processEvents();
    EXPECT_EQ(s.Sp_W_IpInfYs.MaxRows(), 0) << "no stays loaded yet";
    s.Sp_W_IpYs.setText(8, 3, QStringLiteral("old"));
    s.Sp_W_IpYsList.setMaxRows(2);
    w.Ribbon_W_Command[16]->click();
    EXPECT_EQ(panels(w), QStringLiteral("0|0|0|0"));
    EXPECT_EQ(s.Sp_W_IpYs.text(8, 3), QString());
    EXPECT_EQ(s.Sp_W_IpYsList.MaxRows(), 0);

    orv::chart::IpInf_Load(s, QStringLiteral("100"));
    w.Tab_W_Ip->setCurrentIndex(0);
    w.Tab_W_Ip->setCurrentWidget(page);
    QApplication::processEvents();
    ASSERT_EQ(s.Sp_W_IpInfYs.MaxRows(), 1);
    const QPoint at = page->Sp_W_IpInfYs->visualRect(s.Sp_W_IpInfYs.index(0, 0)).center();
    QTest::mouseClick(page->Sp_W_IpInfYs->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(page->Sp_W_IpInfYs->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(page->Date_W_IpCalc[0]->date(), QDate(2005, 6, 1));
    EXPECT_EQ(page->Date_W_IpCalc[1]->date(), QDate(2005, 6, 10));
    EXPECT_EQ(panels(w), QStringLiteral("80,000|31,000|49,000|1"));

    const SpreadModel &older = s.Sp_W_IpYs;
    for (const int o : {0, 6}) {
        SCOPED_TRACE(o);
        EXPECT_EQ(older.text(5, o + 3), QStringLiteral("2005-06-10-00001"));
        EXPECT_EQ(older.text(8, o + 3), QStringLiteral("100")) << "the chart-number box, trimmed";
        EXPECT_EQ(older.text(9, o + 3), u("홍길동"));
        EXPECT_EQ(older.text(10, o + 3), QStringLiteral("301-2"));
        EXPECT_EQ(older.value(15, o + 3), 50000) << "입원료";
        EXPECT_EQ(older.value(30, o + 3), 50000) << "① is the insured total";
        EXPECT_EQ(older.text(14, o + 4) + u'=' + older.text(14, o + 5), u("내복약=8000"));
        EXPECT_EQ(older.text(15, o + 4) + u'=' + older.text(15, o + 5), u("기타=22000"));
        EXPECT_EQ(older.value(33, o + 2), 80000) << "the cash desk's amount";
        EXPECT_EQ(older.value(33, o + 4), 30000);
        EXPECT_EQ(older.value(33, o + 5), 50000);
        EXPECT_EQ(older.text(35, o + 5), QStringLiteral("1"));
    }
    SpreadModel &deposits = s.Sp_W_IpJangbu;
    ASSERT_EQ(deposits.MaxRows(), 2);
    EXPECT_EQ(deposits.text(0, 2), u("수 납 금 액"));
    EXPECT_EQ(deposits.text(1, 2) + u'/' + deposits.text(1, 3), QStringLiteral("30000/1000"));
    EXPECT_EQ(deposits.text(2, 1), QStringLiteral("2005-06-10"));

    // The offscreen platform's own notice about size hints is not the grid's.
    const QStringList warnings = orvtest::typeIntoCell(page->Sp_W_IpJangbu, 2, 2, QStringLiteral("20000"))
                                     .filter(QRegularExpression(QStringLiteral("^(?!.*propagateSizeHints)")));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u' ').toStdString();
    AdoRecordset rs;
    ASSERT_EQ(rs.Open(programDb(), Sql("SELECT price_s_sunap_s, price_s_cd_s FROM ip_jangbu WHERE ymd_t = '20050610'")),
              QueryResult::Rows);
    EXPECT_EQ(rs.Fields(0).toDouble(), 20000);
    EXPECT_EQ(rs.Fields(1).toDouble(), 0);
    EXPECT_EQ(panels(w), QStringLiteral("80,000|51,000|29,000|1"));

    w.Ribbon_W_Command[16]->click();
    EXPECT_EQ(older.value(33, 4), 50000) << "both deposits";
    EXPECT_EQ(older.value(33, 5), 30000);
    EXPECT_EQ(deposits.MaxRows(), 3);
    EXPECT_EQ(count("ys_head"), QStringLiteral("0")) << "no ledger number reserved";
    EXPECT_EQ(count("ip_yshead"), QStringLiteral("0"));
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();

    // Enter on a deposit left as it was writes nothing over another
    // workstation's change.
    rs.Close();
    orvtest::execElsewhere(db, {Sql("UPDATE ip_jangbu SET price_s_sunap_s = 45000 WHERE ymd_t = '20050610'")});
    orvtest::typeIntoCell(page->Sp_W_IpJangbu, 2, 2, QString());
    ASSERT_EQ(rs.Open(programDb(), Sql("SELECT price_s_sunap_s FROM ip_jangbu WHERE ymd_t = '20050610'")), QueryResult::Rows);
    EXPECT_EQ(rs.Fields(0).toDouble(), 45000);
}

// A deposit the database cannot store: one box says so, whether its cell is
// left with Enter or Tab or the chart is deleted with its editor open (the
// box then comes once the chart has gone), and the program still runs.
TEST_P(AdminInterim, ADepositThatCannotBeStoredIsToldOnce)
{
    const struct {
        const char *name;
        Qt::Key key; // Qt::Key_unknown: the chart is deleted instead
    } cases[] = {{"enter", Qt::Key_Return}, {"tab", Qt::Key_Tab}, {"chart_deleted", Qt::Key_unknown}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<orv::chartwin::ChartWindow> w = &open(ChartVariant::Administration);
        auto *page = w->findChild<orv::ward::AdminInterimPage *>(QStringLiteral("Page_Receipt"));
        ASSERT_NE(page, nullptr);
        orvtest::showChartPatient(*w);
        orv::chart::IpInf_Load(w->screen(), QStringLiteral("100"));
        w->Tab_W_Ip->setCurrentWidget(page);
        page->stayChosen(1);
        ASSERT_EQ(w->screen().Sp_W_IpJangbu.MaxRows(), 2);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        exec(Sql("ALTER TABLE ip_jangbu RENAME TO ip_jangbu_away"));
        SpreadView *view = page->Sp_W_IpJangbu;
        view->setFocus();
        view->setCurrentIndex(w->screen().Sp_W_IpJangbu.index(1, 1));
        QTest::keyClick(view, Qt::Key_F2);
        QWidget *editor = view->indexWidget(view->currentIndex());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QStringLiteral("20000"));
        orvtest::ModalBox &boxes = orvtest::installModalBox();
        bool chartGoneAtTheBox = false;
        boxes.whileOpen = [&] { chartGoneAtTheBox = w.isNull(); };
        if (c.key == Qt::Key_unknown)
            delete w.data();
        else
            QTest::keyClick(editor, c.key);
        ASSERT_TRUE(orvtest::boxesShown(boxes));
        EXPECT_EQ(boxes.shown().size(), 1) << boxes.texts().join(u'|').toStdString();
        EXPECT_TRUE(boxes.texts().at(0).contains(QLatin1String("ip_jangbu"))) << boxes.texts().at(0).toStdString();
        EXPECT_EQ(chartGoneAtTheBox, c.key == Qt::Key_unknown);
        exec(Sql("ALTER TABLE ip_jangbu_away RENAME TO ip_jangbu"));
        delete w.data();
    }
}

// A deposit whose payment another workstation deleted, writing a new payment
// on its date, since this chart listed it: an amount typed into its row
// writes nothing over the new payment; one box, then the deposits are read
// again with their panels.
TEST_P(AdminInterim, AnAmountTypedForAPaymentDeletedElsewhereIsRefusedAndTheDepositsReadAgain)
{
    orv::chartwin::ChartWindow &w = open(ChartVariant::Administration);
    auto *page = w.findChild<orv::ward::AdminInterimPage *>(QStringLiteral("Page_Receipt"));
    ASSERT_NE(page, nullptr);
    orvtest::showChartPatient(w);
    orv::chart::IpInf_Load(w.screen(), QStringLiteral("100"));
    w.Tab_W_Ip->setCurrentWidget(page);
    page->stayChosen(1);
    SpreadModel &deposits = w.screen().Sp_W_IpJangbu;
    ASSERT_EQ(deposits.MaxRows(), 2);
    ASSERT_EQ(panels(w), QStringLiteral("80,000|31,000|49,000|1"));
    orvtest::execElsewhere(db, {Sql("DELETE FROM ip_jangbu WHERE ymd_t = '20050605'"),
                                Sql("INSERT INTO ip_jangbu (chartno_t, col_i, ymd_t, price_s_sunap_s, price_s_cd_s,"
                                    " price_s_dc_s) VALUES ('100', 1, '20050605', 5000, 0, 0)")});

    // The amount typed and Tab, as staff go on to the discount.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(orvtest::typeIntoOpenCell(page->Sp_W_IpJangbu, deposits.index(0, 1), QStringLiteral("20000")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

    ASSERT_TRUE(orvtest::boxesShown(*msgs));
    EXPECT_EQ(msgs->texts(), QStringList{orv::ward::depositsChangedElsewhere().text});
    const auto stored = [] {
        AdoRecordset rs;
        rs.Open(programDb(), Sql("SELECT price_s_sunap_s, price_s_dc_s FROM ip_jangbu"));
        return rs.Eof() ? QString() : rs.Fields(0).toString() + u'/' + rs.Fields(1).toString();
    };
    EXPECT_EQ(stored(), QStringLiteral("5000/0"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return deposits.text(1, 2) == QStringLiteral("5000"); })) << "read again";
    EXPECT_EQ(deposits.text(1, 3), QStringLiteral("0"));
    EXPECT_EQ(panels(w), QStringLiteral("80,000|5,000|75,000|1"));
    EXPECT_EQ(msgs->shown().size(), 1);

    // The cursor stays on the discount cell Tab moved to: the discount typed
    // there is stored on the payment the row now shows.
    EXPECT_EQ(page->Sp_W_IpJangbu->currentIndex(), deposits.index(0, 2));
    orvtest::typeAtFocus(QStringLiteral("300"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored() == QStringLiteral("5000/300"); })) << stored().toStdString();
    EXPECT_EQ(panels(w), QStringLiteral("80,000|5,300|74,700|1"));
    EXPECT_EQ(msgs->shown().size(), 1);
}

// Command 17 stores the older sheet in the ward's own tables (never in the
// ledger), then prints it in landscape with the right copy made equal to
// the left one, a user's edit included.
TEST_P(AdminInterim, ReceiptCommandStoresThenPrintsTheOlderSheet)
{
    orv::chartwin::ChartWindow &w = open(ChartVariant::Administration);
    auto *page = w.findChild<orv::ward::AdminInterimPage *>(QStringLiteral("Page_Receipt"));
    ASSERT_NE(page, nullptr);
    QTemporaryDir dir;
    QStringList files;
    QStringList steps;
    page->pagePrinter = [&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        files << dir.filePath(QStringLiteral("r%1.pdf").arg(files.size()));
        p->setOutputFileName(files.last());
        steps << QStringLiteral("print");
        return p;
    };
    orv::ward::receiptStores().IpYs_Save = [&steps](const SpreadModel &older) {
        steps << QStringLiteral("store ") + older.text(20, 4);
        return Verdict::done();
    };
    orv::ward::receiptStores().IpYs_Ledger_Save = [&steps](const SpreadModel &, int) {
        steps << QStringLiteral("ledger");
        return Verdict::done();
    };
    SpreadModel &older = w.screen().Sp_W_IpYs;
    older.setText(8, 3, QStringLiteral("100"));
    older.setText(20, 4, u("고친 이름"));
    older.setText(8, 9, QStringLiteral("stale"));
    w.Ribbon_W_Command[17]->click();
    EXPECT_EQ(steps, (QStringList{u("store 고친 이름"), QStringLiteral("print")}));
    ASSERT_EQ(files.size(), 1);
    QFile pdf(files.at(0));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(pdf.readAll()));
    ASSERT_TRUE(box.hasMatch());
    EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble()) << "landscape";
    EXPECT_EQ(older.text(8, 9), QStringLiteral("100"));
    EXPECT_EQ(older.text(20, 10), u("고친 이름"));
}

// The older receipt on the administration chart's page: an edit of the
// first copy works the totals out again and copies the block right; the
// pop-up menu stores it and lists it; the list reopens it by a double click
// and, ticked, shows only the bill's patient; the menu's delete asks
// first (No keeps it); the chart's screen clear empties the sheet and list.
TEST_P(AdminInterim, OlderReceiptStoredReopenedDeletedAndCleared)
{
    orv::chartwin::ChartWindow &w = open(ChartVariant::Administration);
    auto *page = w.findChild<orv::ward::AdminInterimPage *>(QStringLiteral("Page_Receipt"));
    ASSERT_NE(page, nullptr);
    orv::chart::ChartScreen &s = w.screen();
    orvtest::showChartPatient(w);
    orv::chart::IpInf_Load(s, QStringLiteral("100"));
    w.Tab_W_Ip->setCurrentWidget(page);
    QApplication::processEvents();
    page->stayChosen(1);
    SpreadModel &older = s.Sp_W_IpYs;
    ASSERT_EQ(older.text(5, 3), QStringLiteral("2005-06-10-00001"));
    ASSERT_EQ(older.value(15, 3), 50000);

    msgs->clear();
    orvtest::typeIntoCell(page->Sp_W_IpYs, 15, 3, QStringLiteral("6e4"));
    EXPECT_EQ(msgs->texts(), QStringList{u("영수증 금액에는 -999,999,999부터 999,999,999까지의 숫자를 입력하세요.\n입력한 값: 6e4")})
        << "an amount the rule cannot read is refused where typed";
    EXPECT_EQ(older.value(15, 3), 50000);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    orvtest::typeIntoCell(page->Sp_W_IpYs, 15, 3, QStringLiteral("60000"));
    EXPECT_EQ(older.value(29, 3), 60000) << "the sum of the insured lines";
    EXPECT_EQ(older.value(29, 9), 60000) << "the second copy follows";
    EXPECT_EQ(older.value(15, 9), 60000);

    QAction *save = page->Menu_W_Ip_Ys->findChild<QAction *>(QStringLiteral("Menu_W_Ip_Ys_Ins"));
    QAction *remove = page->Menu_W_Ip_Ys->findChild<QAction *>(QStringLiteral("Menu_W_Ip_Ys_Del"));
    ASSERT_TRUE(save && remove);
    save->trigger();
    EXPECT_EQ(count("ip_yshead"), QStringLiteral("1"));
    const SpreadModel &list = s.Sp_W_IpYsList;
    ASSERT_EQ(list.MaxRows(), 1);
    EXPECT_EQ(list.text(1, 1) + u'|' + list.text(1, 2) + u'|' + list.text(1, 7), QStringLiteral("20050610|00001|100"));

    orv::chart::Ward_Hooks().IpYs_Spread_Clear(s);
    ASSERT_EQ(older.text(5, 3), QString());
    const QPoint at = page->Sp_W_IpYsList->visualRect(list.index(0, 0)).center();
    QTest::mouseClick(page->Sp_W_IpYsList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(page->Sp_W_IpYsList->viewport(), Qt::LeftButton, {}, at);
    for (const int o : {0, 6}) {
        EXPECT_EQ(older.text(5, o + 3), QStringLiteral("2005-06-10-00001"));
        EXPECT_EQ(older.value(15, o + 3), 60000);
    }

    IpCalc_Record().ChartNo_T = QStringLiteral("200");
    page->Check_W_IpYS->click();
    EXPECT_EQ(list.MaxRows(), 0) << "only patient 200's receipts";
    page->Check_W_IpYS->click();
    EXPECT_EQ(list.MaxRows(), 1);

    msgs->clear();
    msgs->answer(Msg::No);
    remove->trigger();
    EXPECT_EQ(count("ip_yshead"), QStringLiteral("1"));
    msgs->answer(Msg::Yes);
    remove->trigger();
    EXPECT_EQ(count("ip_yshead"), QStringLiteral("0"));
    EXPECT_EQ(count("ip_yslist"), QStringLiteral("0"));
    EXPECT_EQ(list.MaxRows(), 0);
    ASSERT_EQ(msgs->shown().size(), 2);
    for (const auto &q : msgs->shown()) {
        EXPECT_EQ(q.text + u'|' + q.title, u("영수증을 삭제 합니다.|영수증 삭제"));
        EXPECT_EQ(q.style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    }

    save->trigger();
    ASSERT_EQ(list.MaxRows(), 1);
    w.Chart_Screen_Clear();
    EXPECT_EQ(list.MaxRows(), 0);
    EXPECT_EQ(older.text(5, 3), QString());
    EXPECT_EQ(older.text(15, 9), QString());
}

ORV_DB_TEST_SUITE(AdminInterim);
