#include "ward/support/warddb.h"
#include "support/cases.h"
#include "support/celltyping.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/db/storedstamp.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "chart/services/ipcalcrecord.h"
#include "payments/paymentsschema.h"
#include "payments/paymentssubsystem.h"
#include "payments/receipts/receiptledger.h"
#include "ward/receipts/receiptsheets.h"
#include "ward/ui/frm_w_ip_inf.h"
#include "ward/ui/receiptlists.h"
#include "ward/ui/wardwindows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTest>

using namespace orv::app;
using orvtest::u;

namespace {

// A stored current-form receipt as the fixture issues it.
struct IssuedReceipt {
    const char *number; // the number cell, YYYYMMDD-NNNNN
    const char *chartNo;
    const char *name;
    const char *start; // the stay dates as the sheet shows them
    const char *end;
    bool printed;
    double amount;
};

// Chart 100's receipts of stay 2 (2024-03-01 to 2024-03-10, doctor 김의사):
// one printed on the 10th with the stay's dates, one of the 11th whose end
// date is no stay's; chart 200's of the 10th.
const IssuedReceipt kIssued[] = {
    {"20240310-00004", "100", "홍길동", "2024/03/01", "2024/03/10", true, 3000},
    {"20240311-00001", "100", "홍길동", "2024/03/01", "2024/03/11", false, 5000},
    {"20240310-00005", "200", "성춘향", "2024/02/01", "2024/02/20", false, 7000},
};

// The ward window over the ledger: patients 100 and 200, chart 100's stay
// and the receipts above stored by the ledger itself.
class ReceiptLists : public orvtest::WardDb<DbTest>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::reception::tables() + orv::ward::tables() +
                orvtest::tablesNamed(orv::payments::tables(), {QStringLiteral("list_append"), QStringLiteral("ys_head"),
                                                               QStringLiteral("ys_list")})};
    }
    void SetUp() override
    {
        orvtest::WardDb<DbTest>::SetUp();
        if (IsSkipped())
            return;
        Clock::setFixed(QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
        Setup_Rec().User.AskKwaSu_I = 1;
        Setup_Rec().User.UserKwaTabIndex = 1;
        Setup_Rec().Kwa(1).Hos.Kwa_I = 1;
        orv::payments::registerRules();
        orv::ward::registerWindows();
        insertEach("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES (?, ?, ?)",
                   "100/홍길동/8001011234567;200/성춘향/8502022345678");
        insertEach("INSERT INTO ip_inf (chartno_t, col_i, startymd_t, endymd_t, kwa_i, drname_t) VALUES (?, ?, ?, ?, ?, ?)",
                   "100/#2/20240301/20240310/#1/김의사");
        AdoEngine().Close_Db();
    }
    void TearDown() override
    {
        if (m_window)
            delete m_window;
        DeskRegistry::remove(QStringLiteral("frm_W_Ip_Inf"));
        Clock::reset();
        orvtest::WardDb<DbTest>::TearDown();
    }
    void issueAll()
    {
        for (const IssuedReceipt &r : kIssued) {
            SpreadModel s;
            orv::ward::setUpCurrentSheet(s, 0);
            s.setText(0, 0, QStringLiteral("2"));
            s.setText(0, 1, r.printed ? u("출력완료") : QString());
            for (const int o : {0, 7}) {
                s.setText(6, o + 2, QLatin1String(r.chartNo));
                s.setText(6, o + 4, u(r.name));
                s.setText(6, o + 5, QLatin1String(r.start));
                s.setText(6, o + 6, QLatin1String(r.end));
                s.setText(8, o + 2, u("01.내과"));
                s.setText(8, o + 6, u("일반입원"));
                s.setText(8, o + 7, QLatin1String(r.number));
                s.setValue(20, o + 4, r.amount);
                s.setValue(34, o + 4, r.amount);
                s.setValue(10, o + 7, r.amount);
            }
            IpCalcRecord none;
            ASSERT_TRUE(Class_W_SubFunction::Ys_Insert(s, 2, {Setup_Rec().Kwa(1).Jin, none, 0, QString()}).ok)
                << r.number;
        }
        AdoEngine().Close_Db();
    }
    frm_W_Ip_Inf &open()
    {
        m_window = new frm_W_Ip_Inf;
        m_window->show();
        QApplication::processEvents();
        m_window->SSTab_W_Chart->setCurrentIndex(4);
        QApplication::processEvents();
        return *m_window;
    }
    // The current list over March, searched.
    static orv::ward::WardReceiptLists &march(frm_W_Ip_Inf &w)
    {
        orv::ward::WardReceiptLists &l = *w.receiptLists;
        l.Date_W_YsList[0]->setDate(QDate(2024, 3, 1));
        l.Date_W_YsList[1]->setDate(QDate(2024, 3, 31));
        l.Com_W_ipYs_Search_New->click();
        return l;
    }
    static QStringList listed(const SpreadModel &list, std::initializer_list<int> cols)
    {
        QStringList rows;
        for (int r = 1; r <= list.MaxRows(); ++r) {
            QStringList cells;
            for (const int c : cols)
                cells << list.text(r, c);
            rows << cells.join(u'|');
        }
        return rows;
    }
    static void doubleClick(SpreadView *view, int row)
    {
        const QPoint at = view->visualRect(view->model()->index(row - 1, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }
    QStringList ledgerHeads()
    {
        return rowsOf(Sql("SELECT ymd_t, ysno_s, chartno_t, nm_t, hecha_i, print_i, price_tot_s FROM ys_head"
                          " ORDER BY ymd_t, ysno_s"));
    }
    QStringList ledgerCells()
    {
        return rowsOf(Sql("SELECT ymd_t, ysno_s, row_i, col_i, price_s, text_t FROM ys_list ORDER BY ymd_t, ysno_s, row_i, col_i"));
    }
    QStringList shown() const
    {
        QStringList out;
        for (const Msg::Scripted::Shown &s : msgs->shown())
            out << s.text + u'|' + s.title + u'|' + QString::number(s.style);
        return out;
    }

    QPointer<frm_W_Ip_Inf> m_window;
};

// Saves a picture as `file` in the folder ORVSQL_SHOTS_DIR names (nothing without it).
void saveReceiptShot(const QImage &picture, const char *file)
{
    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (!dir.isEmpty())
        picture.save(QDir(dir).filePath(QString::fromLatin1(file)));
}

} // namespace

// The interim page lists today's receipts on opening; the dates choose the
// issue days, "개인별" keeps the handed-over patient's; the date shows as
// YYYY-MM-DD and the row keeps it as stored. The older list likewise
// follows its tick box.
TEST_P(ReceiptLists, CurrentListFollowsItsDatesAndTickBox)
{
    issueAll();
    insertEach("INSERT INTO ip_yshead (ymd_t, no_i, chartno_t, name_t, col_i) VALUES (?, ?, ?, ?, ?)",
               "20240309/#1/100/홍길동/#2;20240309/#2/200/성춘향/#1");
    AdoEngine().Close_Db();
    frm_W_Ip_Inf &w = open();
    orv::ward::WardReceiptLists &l = *w.receiptLists;
    const SpreadModel &list = l.IpYsListNew;
    EXPECT_EQ(listed(list, {1, 2, 3, 6, 13}),
              (QStringList{u("20240310|00004|홍길동|1|100"), u("20240310|00005|성춘향|0|200")}));
    EXPECT_EQ(w.screen.Sp_W_IpYsList.MaxRows(), 2) << "the older list loaded with the page";

    march(w);
    EXPECT_EQ(listed(list, {1, 2, 13}), (QStringList{QStringLiteral("20240311|00001|100"), QStringLiteral("20240310|00004|100"),
                                                     QStringLiteral("20240310|00005|200")}));
    auto *dates = qobject_cast<QStyledItemDelegate *>(l.Sp_W_IpYsList_New->itemDelegateForColumn(0));
    ASSERT_NE(dates, nullptr);
    EXPECT_EQ(dates->displayText(list.index(0, 0).data(), QLocale()), QStringLiteral("2024-03-11"));

    Public_Dim().ChartNo_T = QStringLiteral("200");
    l.Check_W_IpYS_New->setChecked(true);
    l.Com_W_ipYs_Search_New->click();
    EXPECT_EQ(listed(list, {2, 13}), (QStringList{QStringLiteral("00005|200")}));
    l.Date_W_YsList[0]->setDate(QDate(2024, 3, 11));
    l.Com_W_ipYs_Search_New->click();
    EXPECT_EQ(list.MaxRows(), 0);

    IpCalc_Record().ChartNo_T = QStringLiteral("100");
    l.Check_W_IpYS->click();
    EXPECT_EQ(listed(w.screen.Sp_W_IpYsList, {2, 7}), (QStringList{QStringLiteral("00001|100")}));
    EXPECT_TRUE(msgs->shown().isEmpty()) << shown().join(u' ').toStdString();
}

// A double click on a listed receipt refills both sheets from its cells,
// makes its patient the window's (resident number, sex by the seventh
// character, age, panels, caption), loads the stays and takes the stay
// whose dates are the receipt's for the bill; a receipt of no listed stay
// leaves the bill's stay as it was. An edit of the landscape sheet works
// the totals out again and the supplier's copy follows; command 13 stores
// the landscape sheet of page 1 in the ledger, and on page 2 marks the
// receipt printed.
TEST_P(ReceiptLists, OpeningAListedReceipt)
{
    issueAll();
    frm_W_Ip_Inf &w = open();
    orv::ward::WardReceiptLists &l = march(w);
    ASSERT_EQ(l.IpYsListNew.MaxRows(), 3);
    IpCalcRecord &calc = IpCalc_Record();
    calc.ChartNo_T = QStringLiteral("999");
    calc.StartYmd_T = QStringLiteral("20000101");

    doubleClick(l.Sp_W_IpYsList_New, 1); // 20240311-00001: its end date is no stay's
    EXPECT_EQ(w.Sp_W_YoungSu[0].text(8, 7), QStringLiteral("20240311-00001"));
    EXPECT_EQ(w.Sp_W_YoungSu[0].value(20, 11), 5000);
    EXPECT_EQ(w.Sp_W_YoungSu[1].value(20, 4), 5000);
    EXPECT_EQ(w.Sp_W_YoungSu[1].text(0, 1), QString());
    EXPECT_EQ(calc.ChartNo_T + u'|' + calc.StartYmd_T, QStringLiteral("999|20000101")) << "no stay of these dates";
    ASSERT_EQ(w.screen.Sp_W_IpInfYs.MaxRows(), 1) << "the patient's stays";

    Public_Dim().Sex_T = QStringLiteral("?");
    doubleClick(l.Sp_W_IpYsList_New, 2); // 20240310-00004, printed
    for (const int o : {0, 7}) {
        EXPECT_EQ(w.Sp_W_YoungSu[0].text(8, o + 7), QStringLiteral("20240310-00004"));
        EXPECT_EQ(w.Sp_W_YoungSu[0].value(20, o + 4), 3000);
    }
    for (const SpreadModel *s : {&w.Sp_W_YoungSu[0], &w.Sp_W_YoungSu[1]})
        EXPECT_EQ(s->text(0, 0) + u'|' + s->text(0, 1), u("2|출력완료"));
    const PublicDimRecord &d = Public_Dim();
    EXPECT_EQ(d.ChartNo_T + u'|' + d.Nm_T + u'|' + d.JuMin_T + u'|' + d.Sex_T + u'|' + d.Ymd_T,
              u("100|홍길동|8001011234567|남|20240310"));
    EXPECT_EQ(d.Kwa_I, 1);
    EXPECT_FALSE(d.Age_T.isEmpty());
    QStringList panels;
    for (QLabel *p : w.Panel_W_Inf)
        panels << p->text();
    EXPECT_EQ(panels, (QStringList{u("홍길동"), QStringLiteral("800101-1234567"), u("남"), d.Age_T, QStringLiteral("100")}));
    EXPECT_EQ(w.windowTitle(), u("입원관리 [ 챠트번호: 100 환자성명: 홍길동 ]"));
    EXPECT_EQ(w.Sp_W_IpInfYs->currentIndex().row(), 0);
    EXPECT_EQ(calc.ChartNo_T + u'|' + calc.StartYmd_T + u'|' + calc.EndYmd_T + u'|' + calc.DrName_T,
              u("100|20240301|20240310|김의사"));
    EXPECT_EQ(calc.Kwa_I, 1);
    EXPECT_EQ(l.IpYsListNew.MaxRows(), 3) << "the list reloaded by its dates";
    EXPECT_EQ(l.Sp_W_IpYsList_New->currentIndex().row(), 1) << "the opened row stays the active one";
    saveReceiptShot(w.grab().toImage(), "ward-receipt-lists.png");

    w.Tab_W_YS->setCurrentIndex(0);
    QApplication::processEvents();
    auto *landscape = w.findChild<SpreadView *>(QStringLiteral("Sp_W_YoungSu_0"));
    ASSERT_NE(landscape, nullptr);
    orvtest::typeIntoCell(landscape, 20, 4, QStringLiteral("7000"));
    EXPECT_EQ(w.Sp_W_YoungSu[0].value(20, 11), 7000) << "the supplier's copy follows";
    EXPECT_EQ(w.Sp_W_YoungSu[0].value(33, 4), 7000);
    EXPECT_EQ(w.Sp_W_YoungSu[0].value(33, 11), 7000);
    w.Ribbon_W_Command[13]->click();
    EXPECT_EQ(rowsOf(Sql("SELECT price_s FROM ys_list WHERE ymd_t = '20240310' AND ysno_s = 4 AND row_i = 20 AND col_i = 4")),
              QStringList{QStringLiteral("7000")});
    EXPECT_EQ(rowsOf(Sql("SELECT print_i FROM ys_head WHERE ymd_t = '20240310' AND ysno_s = 4")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(rowsOf(Sql("SELECT COUNT(*) FROM ip_yshead")), QStringList{QStringLiteral("0")});

    // On the portrait page command 13 marks the receipt printed, the menu's
    // "영수증 저장" stores it as it stands.
    w.Tab_W_YS->setCurrentIndex(1);
    doubleClick(l.Sp_W_IpYsList_New, 1); // 20240311-00001, not printed
    w.Ribbon_W_Command[13]->click();
    doubleClick(l.Sp_W_IpYsList_New, 3); // 20240310-00005, not printed
    w.findChild<QAction *>(QStringLiteral("Menu_W_Ip_Ys_Ins"))->trigger();
    EXPECT_EQ(rowsOf(Sql("SELECT ymd_t, ysno_s, print_i FROM ys_head ORDER BY ymd_t, ysno_s")),
              (QStringList{QStringLiteral("20240310|4|1"), QStringLiteral("20240310|5|0"), QStringLiteral("20240311|1|1")}));
}

// A right press on the search button stores every listed receipt again
// from its own cells through the ledger, whatever receipt page is shown:
// each keeps its cells and its printed mark, the head's amounts come back
// from the cells, and nothing goes to the older store. Cancel stores
// nothing.
TEST_P(ReceiptLists, ReSaveKeepsEachReceiptWhateverPageIsShown)
{
    issueAll();
    const QStringList heads = ledgerHeads();
    const QStringList cells = ledgerCells();
    ASSERT_EQ(heads.size(), 3);
    frm_W_Ip_Inf &w = open();
    orv::ward::WardReceiptLists &l = march(w);
    ASSERT_EQ(l.IpYsListNew.MaxRows(), 3);
    const QPoint centre = l.Com_W_ipYs_Search_New->rect().center();

    exec(Sql("UPDATE ys_head SET price_tot_s = 0"));
    AdoEngine().Close_Db();
    msgs->answer(Msg::Cancel);
    QTest::mousePress(l.Com_W_ipYs_Search_New, Qt::RightButton, {}, centre);
    EXPECT_EQ(rowsOf(Sql("SELECT DISTINCT price_tot_s FROM ys_head")), QStringList{QStringLiteral("0")});

    for (const int page : {1, 2}) {
        SCOPED_TRACE(page);
        exec(Sql("UPDATE ys_head SET price_tot_s = 0"));
        AdoEngine().Close_Db();
        w.Tab_W_YS->setCurrentIndex(page);
        msgs->clear();
        msgs->answer(Msg::OK);
        QTest::mousePress(l.Com_W_ipYs_Search_New, Qt::RightButton, {}, centre);
        EXPECT_EQ(msgs->texts(), (QStringList{u("영수증 리스트를 재저장 합니다."), u("재저장 완료")}));
        EXPECT_EQ(msgs->shown().value(0).style, Msg::OKCancel) << "no icon";
        EXPECT_FALSE(l.YsReSave_B);
        EXPECT_EQ(ledgerHeads(), heads);
        EXPECT_EQ(ledgerCells(), cells);
        EXPECT_EQ(rowsOf(Sql("SELECT COUNT(*) FROM ip_yshead")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(l.IpYsListNew.MaxRows(), 3);
    }
}

// Over an empty list the re-save only says it is done.
TEST_P(ReceiptLists, ReSaveOfAnEmptyList)
{
    frm_W_Ip_Inf &w = open();
    orv::ward::WardReceiptLists &l = march(w);
    ASSERT_EQ(l.IpYsListNew.MaxRows(), 0);
    msgs->clear();
    QTest::mousePress(l.Com_W_ipYs_Search_New, Qt::RightButton, {}, l.Com_W_ipYs_Search_New->rect().center());
    EXPECT_EQ(msgs->texts(), (QStringList{u("영수증 리스트를 재저장 합니다."), u("재저장 완료")}));
    EXPECT_TRUE(ledgerHeads().isEmpty());
}

// The deletes ask first, No the default, and No keeps the receipt: the
// current list's button deletes its active row's receipt, the menu's
// "영수증 삭제" the one the sheet of the page shows (found by its number
// cell), the older list's button its active row's receipt.
TEST_P(ReceiptLists, DeletesAskFirst)
{
    issueAll();
    insertEach("INSERT INTO ip_yshead (ymd_t, no_i, chartno_t, name_t, col_i) VALUES (?, ?, ?, ?, ?)",
               "20240309/#1/100/홍길동/#2");
    insertEach("INSERT INTO ip_yslist (ymd_t, no_i, colys_i, rowys_i, nameys_t, price_s) VALUES (?, ?, ?, ?, ?, ?)",
               "20240309/#1/#3/#8/100/#0");
    AdoEngine().Close_Db();
    frm_W_Ip_Inf &w = open();
    orv::ward::WardReceiptLists &l = march(w);
    const QString listQuestion = u("영수증 발급대장을 삭제합니다?|삭제|%1").arg(Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    const QString sheetQuestion = u("영수증을 삭제 합니다.|영수증 삭제|%1").arg(Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    const auto receiptsOf = [this](const char *table) {
        return rowsOf(Sql(QStringLiteral("SELECT DISTINCT ymd_t FROM %1 ORDER BY ymd_t").arg(QLatin1String(table))));
    };

    l.Sp_W_IpYsList_New->setCurrentIndex(l.IpYsListNew.index(2, 0)); // 20240310-00005 of chart 200
    msgs->clear();
    msgs->answer(Msg::No);
    l.Com_W_ipYs_Delete_New->click();
    EXPECT_EQ(ledgerHeads().size(), 3);
    msgs->answer(Msg::Yes);
    l.Com_W_ipYs_Delete_New->click();
    EXPECT_EQ(shown(), (QStringList{listQuestion, listQuestion}));
    EXPECT_EQ(listed(l.IpYsListNew, {2}), (QStringList{QStringLiteral("00001"), QStringLiteral("00004")}));
    EXPECT_EQ(rowsOf(Sql("SELECT COUNT(*) FROM ys_list WHERE ysno_s = 5")), QStringList{QStringLiteral("0")});

    doubleClick(l.Sp_W_IpYsList_New, 1); // 20240311-00001 onto the sheets
    ASSERT_EQ(w.Sp_W_YoungSu[1].text(8, 7), QStringLiteral("20240311-00001"));
    w.Tab_W_YS->setCurrentIndex(1);
    QAction *remove = w.findChild<QAction *>(QStringLiteral("Menu_W_Ip_Ys_Del"));
    ASSERT_NE(remove, nullptr);
    msgs->clear();
    msgs->answer(Msg::No);
    remove->trigger();
    EXPECT_EQ(receiptsOf("ys_head"), (QStringList{QStringLiteral("20240310"), QStringLiteral("20240311")}));
    msgs->answer(Msg::Yes);
    remove->trigger();
    EXPECT_EQ(shown(), (QStringList{sheetQuestion, sheetQuestion}));
    EXPECT_EQ(receiptsOf("ys_head"), QStringList{QStringLiteral("20240310")});
    EXPECT_EQ(receiptsOf("ys_list"), QStringList{QStringLiteral("20240310")});
    EXPECT_EQ(listed(l.IpYsListNew, {2}), QStringList{QStringLiteral("00004")});

    ASSERT_EQ(w.screen.Sp_W_IpYsList.MaxRows(), 1);
    l.Tab_W_YSList->setCurrentIndex(1);
    l.Sp_W_IpYsList->setCurrentIndex(w.screen.Sp_W_IpYsList.index(0, 0));
    msgs->clear();
    msgs->answer(Msg::No);
    l.Com_W_ipYs_Delete->click();
    EXPECT_EQ(receiptsOf("ip_yshead"), QStringList{QStringLiteral("20240309")});
    msgs->answer(Msg::Yes);
    l.Com_W_ipYs_Delete->click();
    EXPECT_EQ(shown(), (QStringList{listQuestion, listQuestion}));
    EXPECT_TRUE(receiptsOf("ip_yshead").isEmpty());
    EXPECT_TRUE(receiptsOf("ip_yslist").isEmpty());
    EXPECT_EQ(w.screen.Sp_W_IpYsList.MaxRows(), 0);
}

// The clerk clicks 성춘향's receipt on line 3 of the current list; another
// workstation issues a newer receipt, which the list read again puts above
// it. The delete takes 성춘향's receipt, not the one that took line 3; gone,
// it leaves no line current, and the delete then takes nothing.
TEST_P(ReceiptLists, TheListReadAgainDeletesTheReceiptClicked)
{
    issueAll();
    frm_W_Ip_Inf &w = open();
    orv::ward::WardReceiptLists &l = march(w);
    ASSERT_EQ(listed(l.IpYsListNew, {1, 2, 13}),
              (QStringList{QStringLiteral("20240311|00001|100"), QStringLiteral("20240310|00004|100"),
                           QStringLiteral("20240310|00005|200")}));
    SpreadView *list = l.Sp_W_IpYsList_New;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(l.IpYsListNew.index(2, 0)).center());
    orvtest::execElsewhere(db, {Sql("INSERT INTO ys_head (ymd_t, ysno_s, chartno_t, nm_t, ipwe_i, kwa_i) "
                                    "VALUES ('20240312', 2, '100', '홍길동', 2, 1)")});
    QTest::mouseClick(l.Com_W_ipYs_Search_New, Qt::LeftButton);
    ASSERT_EQ(l.IpYsListNew.MaxRows(), 4) << "read again";
    EXPECT_EQ(l.IpYsListNew.activeRow(), 4);
    EXPECT_EQ(list->currentIndex().row(), 3) << "the screen shows the receipt clicked";

    msgs->clear();
    msgs->answer(Msg::Yes);
    QTest::mouseClick(l.Com_W_ipYs_Delete_New, Qt::LeftButton);
    EXPECT_EQ(rowsOf(Sql("SELECT chartno_t, ysno_s FROM ys_head WHERE ymd_t = '20240310' ORDER BY ysno_s")),
              QStringList{QStringLiteral("100|4")})
        << "성춘향's receipt deleted, 홍길동's kept";
    ASSERT_EQ(l.IpYsListNew.MaxRows(), 3);
    EXPECT_EQ(l.IpYsListNew.activeRowInGrid(), 0);
    msgs->clear();
    QTest::mouseClick(l.Com_W_ipYs_Delete_New, Qt::LeftButton);
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(ledgerHeads().size(), 3);
}

// The older list was read with 홍길동's receipt; another workstation then
// deleted it and stored 성춘향's under its date and number. The delete asks,
// then refuses with one box that the receipts changed, keeps 성춘향's
// receipt and lists the receipts again.
TEST_P(ReceiptLists, AnOlderReceiptWhoseNumberWentToAnotherPatientIsNotDeleted)
{
    insertEach("INSERT INTO ip_yshead (ymd_t, no_i, chartno_t, name_t, col_i) VALUES (?, ?, ?, ?, ?)",
               "20240309/#1/100/홍길동/#2");
    AdoEngine().Close_Db();
    frm_W_Ip_Inf &w = open();
    orv::ward::WardReceiptLists &l = march(w);
    l.Tab_W_YSList->setCurrentIndex(1);
    ASSERT_EQ(listed(w.screen.Sp_W_IpYsList, {3, 7}), QStringList{u("홍길동|100")});
    l.Sp_W_IpYsList->setCurrentIndex(w.screen.Sp_W_IpYsList.index(0, 0));
    orvtest::execElsewhere(db, {Sql("DELETE FROM ip_yshead"),
                                Sql("INSERT INTO ip_yshead (ymd_t, no_i, chartno_t, name_t, col_i)"
                                    " VALUES ('20240309', 1, '200', ?, 1)",
                                    {u("성춘향")})});
    msgs->clear();
    msgs->answer(Msg::Yes);

    l.Com_W_ipYs_Delete->click();

    const Verdict changed = linesChangedElsewhere(u("영수증이"));
    EXPECT_EQ(shown(), (QStringList{u("영수증 발급대장을 삭제합니다?|삭제|%1").arg(Msg::YesNo | Msg::Question | Msg::DefaultButton2),
                                    changed.text + u'|' + changed.title + u'|' + QString::number(changed.style)}));
    EXPECT_EQ(rowsOf(Sql("SELECT ymd_t, no_i, chartno_t FROM ip_yshead")), QStringList{u("20240309|1|200")});
    EXPECT_EQ(listed(w.screen.Sp_W_IpYsList, {3, 7}), QStringList{u("성춘향|200")}) << "listed again";
}

// A right click on the older sheet shows the receipt menu, whose
// "영수증 저장" on page 3 stores the older sheet and lists it; the older
// list's double click reopens it.
TEST_P(ReceiptLists, OlderReceiptStoredAndReopened)
{
    frm_W_Ip_Inf &w = open();
    SpreadModel &older = w.screen.Sp_W_IpYs;
    for (const int o : {0, 6})
        older.setText(5, o + 3, QStringLiteral("2024-03-10-00002"));
    older.setText(8, 3, QStringLiteral("100"));
    older.setText(9, 3, u("홍길동"));
    older.setText(14, 2, u("진찰료"));
    older.setValue(14, 3, 12000);
    older.setValue(35, 5, 2);
    w.Tab_W_YS->setCurrentIndex(2);
    QApplication::processEvents();
    auto *sheet = w.findChild<SpreadView *>(QStringLiteral("Sp_W_IpYs"));
    auto *menu = w.findChild<QMenu *>(QStringLiteral("Menu_W_IpYs"));
    ASSERT_TRUE(sheet && menu);
    const QPoint at = sheet->viewport()->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, sheet->viewport()->mapToGlobal(at));
    QApplication::sendEvent(sheet->viewport(), &click);
    EXPECT_TRUE(menu->isVisible()) << "the right click shows the receipt menu";
    menu->hide();
    w.findChild<QAction *>(QStringLiteral("Menu_W_Ip_Ys_Ins"))->trigger();
    const orv::ward::WardReceiptLists &l = *w.receiptLists;
    ASSERT_EQ(listed(w.screen.Sp_W_IpYsList, {1, 2, 3, 7}), QStringList{u("20240310|00002|홍길동|100")});
    EXPECT_TRUE(ledgerHeads().isEmpty());

    older.clearText(2, 5, 11, 35);
    l.Tab_W_YSList->setCurrentIndex(1);
    QApplication::processEvents();
    doubleClick(l.Sp_W_IpYsList, 1);
    for (const int o : {0, 6}) {
        EXPECT_EQ(older.text(5, o + 3), QStringLiteral("2024-03-10-00002"));
        EXPECT_EQ(older.text(14, o + 2) + u'=' + older.text(14, o + 3), u("진찰료=12000"));
    }
    EXPECT_TRUE(msgs->shown().isEmpty()) << shown().join(u' ').toStdString();
}

ORV_DB_TEST_SUITE(ReceiptLists);
