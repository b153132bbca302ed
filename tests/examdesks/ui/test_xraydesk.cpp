#include "chart/support/anotherchart.h"
#include "support/celltyping.h"
#include "chart/support/chartdb.h"
#include "support/dbtest.h"
#include "examdesks/examdesksfixture.h"
#include "support/modalbox.h"
#include "examdesks/ui/deskshots.h"

#include "app/base/clockservice.h"
#include "app/base/programsettings.h"
#include "app/db/connectattempt.h"
#include "app/base/orvpaths.h"
#include "app/base/publicstate.h"
#include "app/db/directquery.h"
#include "app/db/storedstamp.h"
#include "app/rules/class_w_const.h"
#include "app/session/class_w_rec_user.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "chart/chartschema.h"
#include "chart/services/class_w_chartmodule.h"
#include "examdesks/examdesksschema.h"
#include "examdesks/ui/examdeskshell.h"
#include "examdesks/ui/xraydesk.h"
#include "examdesks/xray/xraydiagnoses.h"
#include "examdesks/xray/xrayfilms.h"
#include "examdesks/xray/xraypaperhooks.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

namespace {

const QString kMemoDesk = QStringLiteral("frm_W_MemoInsert");

class XrayWindow : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::masterdata::tables(), orv::reception::tables(), orv::chart::tables(), orv::examdesks::tables()};
    }
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        Clock::setFixed(QDateTime(QDate(2026, 12, 1), QTime(9, 5)));
        exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t, age_t) VALUES ('P1', ?, '8001011234567', '46'), "
                 "('P2', ?, '9001012234567', '36')",
                 {u("홍길동"), u("김영희")}));
        // P1 an outpatient of department 1, room 1; P2 an inpatient of room 2.
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i, SW_Xray_I) "
                 "VALUES ('P1', '20261201', 1, 1, 1, ?, '0900', 1, 1), ('P2', '20261201', 1, 2, 2, ?, '0930', 1, 1)",
                 {u("홍길동"), u("김영희")}));
        exec(Sql("INSERT INTO xray_setup (g_t, n_t, code_t, nm_t, row_i) VALUES ('A', '*', ' ', ?, 1), "
                 "('A', '1', 'G1001', 'Chest PA', 2)",
                 {u("흉부")}));
        exec(Sql("INSERT INTO xray_list (chartno_t, ymd_t, listrow_i, g_t, n_t, dos_s, yb_t, ybname_t, yesno_i, max_t, "
                 "value_t, labper_t) VALUES ('P1', '20261201', 1, 'A', '*', 0, ' ', ' ', 0, ' ', ' ', ' '), "
                 "('P1', '20261201', 2, 'A', '1', 1, '02', 'PA', 0, ' ', ' ', ' '), "
                 "('P1', '20261120', 1, 'A', '1', 2, '01', 'AP', 1, '1010', ?, ' '), "
                 "('P2', '20261201', 1, 'A', '1', 1, '00', 'PA', 0, ' ', ' ', ' ')",
                 {u("정상")}));
        exec(Sql("INSERT INTO dis (code_t, codemy_t, nmk_t, nme_t, kwa_i, mansung_i) VALUES "
                 "('J20.9', 'J209', ?, 'Acute bronchitis', 0, 0), ('K29.7', 'K297', ?, 'Gastritis', 0, 2), "
                 "('M54.5', 'M545', ?, 'Low back pain', 0, 0)",
                 {u("급성 기관지염"), u("위염"), u("요통")}));
        exec(Sql(orvtest::kCreateSelectItem));
        exec(Sql("INSERT INTO select_item (selectno_i, ltitlecode_t, stitlecode_t, code_t, titlenm_t) VALUES "
                 "(2, 'A', '*', '*', ?), (2, 'A', '1', '*', ?), (2, 'A', '1', 'J20.9', ?), (2, 'A', '1', 'M54.5', ?), "
                 "(2, 'B', '*', '*', ?), (2, 'B', '1', '*', 'B1'), (2, 'B', '1', 'K29.7', ?)",
                 {u("호흡기"), u("기관지"), u("급성 기관지염"), u("요통"), u("소화기"), u("위염")}));
        Class_W_SubFunction::Public_Dim_Clear();
        Setup_Rec().Kwa(1).Hos.Kwa_I = 1;
        Setup_Rec().Kwa(1).Hos.NameCEO_T = u("김원장");
        Setup_Rec().Kwa(2).Hos.NameCEO_T = u("김원장");
        Setup_Rec().Kwa(3).Hos.NameCEO_T = u("이원장");
        Setup_Rec().Kwa(1).Hos.XrayDrName_T = u("박판독");
        Setup_Rec().Kwa(2).Hos.XrayDrName_T = u("최판독");
        Setup_Rec().User.UserKwaTabIndex = 2;
        Setup_Rec().User.Dis_KorName_B = true;
        UserRec().UserName_T = u("방사선사");
        installXrayDesk();
    }
    void TearDown() override
    {
        delete shell.data();
        DeskRegistry::remove(kMemoDesk);
        DbTest::TearDown();
    }

    XrayDesk &open()
    {
        shell = new ExamDeskShell(Desk::Xray);
        shell->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(shell));
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        XrayDesk *d = XrayDesk::of(shell);
        EXPECT_NE(d, nullptr);
        return *d;
    }
    // Opens worklist row `row` by a double click.
    void openRow(XrayDesk &d, int row)
    {
        SpreadView *view = shell->Sp_W_Degi_View;
        const QRect cell = view->visualRect(shell->Sp_W_Degi.index(row - 1, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_TRUE(d.shell().patientLoaded());
    }
    static QStringList tabs(QTabWidget *t)
    {
        QStringList out;
        for (int i = 0; i < t->count(); ++i)
            out << t->tabText(i);
        return out;
    }
    static QStringList items(QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    int reports()
    {
        DirectQuery q(programDb());
        EXPECT_EQ(q.Open(Sql("SELECT COUNT(*) FROM xray_report")), QueryResult::Rows);
        return q.Int(0);
    }
    void clickRow(SpreadView *view, int row, bool twice = false)
    {
        const QRect cell = view->visualRect(view->model()->index(row - 1, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        if (twice)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    QPointer<ExamDeskShell> shell;
};

QTreeWidgetItem *nodeOf(QTreeWidget *tree, const QString &key)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    return nullptr;
}

} // namespace

// The window's start: both tab sets, the 16 commands, the selectors of the
// report and of the list tabs, the layout and logo paths, the templates
// (none: their table is not there, and nothing is said) and the phrases.
TEST_P(XrayWindow, OpensWithItsPanelsAndLists)
{
    XrayDesk &d = open();
    EXPECT_EQ(tabs(d.SSTab_W_Chart_0), QStringList({"Report", "Report Form", "Report List", "Xray List", "Xray Table"}));
    EXPECT_EQ(tabs(shell->SSTab_W_Chart), QStringList({"Wait", "Tree", "Report Memo", "Disease", "Chart"}));
    const char *captions[] = {"종료 (Esc)", "색인 (F1)", "검사완료", "저  장",   "삭  제",   "출  력",
                              "샘플저장",   "폼 저 장",  "미리보기", "출  력",   "불러오기", "출  력",
                              "불러오기",   "검사확인",  "출  력",   "불러오기"};
    for (int i = 0; i < XrayDesk::kCommands; ++i) {
        ASSERT_NE(d.Ribbon_W_Command[i], nullptr) << i;
        EXPECT_EQ(d.Ribbon_W_Command[i]->text(), u(captions[i])) << i;
        EXPECT_EQ(d.Ribbon_W_Command[i]->objectName(), QStringLiteral("Ribbon_W_Command_%1").arg(i));
    }
    EXPECT_EQ(items(d.Combo_W_In[2]),
              QStringList({u("모두"), u("일반"), u("보험"), u("보호1"), u("보호2"), u("보호2장애"), u("보호2장애1차"),
                           u("자보"), u("산재"), u("공상"), u("협진"), u("*보험보호"), u("*보호모두"), u("*자보산재")}));
    EXPECT_EQ(items(d.Combo_W_In[3]), QStringList({u("모두"), u("외래"), u("입원")}));
    EXPECT_EQ(items(d.ComBo_M_List), items(d.Combo_W_In[3]));
    for (QComboBox *b : {d.Combo_W_In[2], d.Combo_W_In[3], d.ComBo_M_List})
        EXPECT_EQ(b->currentIndex(), 0);
    for (short code : {0, 1, 9, 26})
        EXPECT_EQ(d.Combo_W_Slip[2]->itemText(code), Class_W_Const::Item_Kwa_T(code)) << "position = code";
    EXPECT_EQ(d.Combo_W_Slip[3]->count(), 10);
    EXPECT_EQ(d.Combo_W_Slip[3]->itemText(2), u("2.제2진료실"));
    EXPECT_EQ(items(d.Combo_W_Slip[4]), QStringList({u("김원장"), u("이원장")}));
    EXPECT_EQ(items(d.Combo_W_Slip[5]), QStringList({u("박판독"), u("최판독")}));
    EXPECT_EQ(d.Combo_W_Slip[5]->currentText(), u("최판독")) << "the user's slot";
    EXPECT_EQ(d.reportLayoutFile, OrvPaths::programPath(QStringLiteral("form/xray_report.ss3")));
    EXPECT_EQ(d.reportLogoFile, OrvPaths::programPath(u("form/병원로고.jpg")));
    EXPECT_EQ(d.Panel_W_ReportNum->text(), QStringLiteral("Today Count"));
    EXPECT_EQ(d.Text_W_ReportNum->text(), QStringLiteral("1"));
    EXPECT_EQ(d.Sp_W_ReportHead.MaxRows(), 0);
    EXPECT_EQ(d.Sp_W_SelectHead_2.text(1, 3), u("호흡기"));
    EXPECT_EQ(d.Tree_W_Select_2->topLevelItemCount(), 2);
    EXPECT_TRUE(msgs->shown().isEmpty());
    // The commands of the other tabs come with them.
    EXPECT_TRUE(d.Ribbon_W_Command[3]->isVisibleTo(shell));
    EXPECT_FALSE(d.Ribbon_W_Command[12]->isVisibleTo(shell));
    d.SSTab_W_Chart_0->setCurrentIndex(2);
    EXPECT_TRUE(d.Ribbon_W_Command[12]->isVisibleTo(shell));
    EXPECT_FALSE(d.Ribbon_W_Command[3]->isVisibleTo(shell));
}

// A double click on the worklist opens the patient's films: the tree of
// both dates, the order grid of the x-ray date, the "Tree" tab; the report
// takes the visit's department and room while it leaves them at 0.
TEST_P(XrayWindow, WorklistOpensTheFilmsAndPresetsTheReport)
{
    XrayDesk &d = open();
    openRow(d, 1);
    EXPECT_EQ(shell->SSTab_W_Chart->currentIndex(), 1);
    ASSERT_EQ(d.Tree_W_List->topLevelItemCount(), 2);
    EXPECT_EQ(d.Tree_W_List->topLevelItem(0)->text(0), QStringLiteral("20261201"));
    EXPECT_EQ(d.Tree_W_List->topLevelItem(1)->child(0)->text(0), u(" 2매-Chest PA(AP)"));
    ASSERT_EQ(d.Sp_W_XraySetup.MaxRows(), 2);
    EXPECT_EQ(d.Sp_W_XraySetup.text(2, 8), QStringLiteral("Rt"));
    EXPECT_TRUE(d.Sp_W_XraySetup_View->isColumnHidden(kXrayTimeCol - 1));
    EXPECT_EQ(d.Combo_W_Slip[2]->currentIndex(), 1);
    EXPECT_EQ(d.Combo_W_Slip[3]->currentIndex(), 1);

    // A report that names its own department and room keeps them.
    exec(Sql("INSERT INTO xray_report (chartno_t, ymd_t, no_i, reportymd_t, kwa_i, sil_i, finding_T) "
             "VALUES ('P2', '20261201', 1, '20261201', 3, 4, 'x')"));
    openRow(d, 2);
    EXPECT_EQ(d.Combo_W_Slip[2]->currentIndex(), 3);
    EXPECT_EQ(d.Combo_W_Slip[3]->currentIndex(), 4);
    EXPECT_EQ(d.Sp_W_XraySetup.MaxRows(), 1);
    EXPECT_EQ(d.Tree_W_List->topLevelItemCount(), 1);
}

// The radiographer ticks a line and types a result: both are stored with
// the time of the tick and the user's name; the grid keeps the time.
TEST_P(XrayWindow, ExposureAndResultTypedIntoTheGrid)
{
    XrayDesk &d = open();
    openRow(d, 1);
    d.Sp_W_XraySetup_View->setFocus();
    d.Sp_W_XraySetup_View->setCurrentIndex(d.Sp_W_XraySetup.index(1, kXrayMarkCol - 1));
    QTest::keyClick(d.Sp_W_XraySetup_View, Qt::Key_Space);
    EXPECT_EQ(d.Sp_W_XraySetup.text(2, kXrayMarkCol), QStringLiteral("1"));
    Clock::setFixed(QDateTime(QDate(2026, 12, 1), QTime(9, 40)));
    EXPECT_EQ(orvtest::typeIntoCell(d.Sp_W_XraySetup_View, 2, kXrayResultCol, QStringLiteral("normal")), QStringList());
    DirectQuery q(programDb());
    ASSERT_EQ(q.Open(Sql("SELECT yesno_i, max_t, value_t, labper_t FROM xray_list WHERE chartno_t = 'P1' AND "
                         "ymd_t = '20261201' AND listrow_i = 2")),
              QueryResult::Rows);
    EXPECT_EQ(q.Int(0), 1);
    EXPECT_EQ(q.Text(1), QStringLiteral("0905")) << "the tick's time, kept by the result";
    EXPECT_EQ(q.Text(2), QStringLiteral("normal"));
    EXPECT_EQ(q.Text(3), u("방사선사"));
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// The radiographer ticks Chest PA's "촬영" while another workstation's save
// holds its line: the click is refused with one "in use" box, nothing is
// stored, and the mark shows the line as stored, unticked, while the box is
// up and after it. Once that save ended, a click on the same cell ticks it
// and stores the tick. The server then goes away: an untick is refused with
// the outage box and the mark shows the tick the line holds; with the
// server back, the next click unticks it and stores that, keeping the
// exposure time.
TEST_P(XrayWindow, AMarkRefusedShowsWhatTheLineHoldsAndTheNextClickStoresIt)
{
    if (!isPostgres())
        GTEST_SKIP() << "another workstation's save holds rows on the server, which can go away";
    ProgramSettings::setValue(QStringLiteral("database/answer_timeout"), 2);
    AdoEngine().Db.Disconnect();
    AdoConnection::closeIdle();
    orvtest::ModalBox &boxes = orvtest::installModalBox();
    msgs = &boxes;
    XrayDesk &d = open();
    openRow(d, 1);
    ASSERT_EQ(d.Sp_W_XraySetup.text(2, 0), QStringLiteral("2"));
    ASSERT_FALSE(d.Sp_W_XraySetup.checked(2, kXrayMarkCol));
    const auto stored = [] {
        return orvtest::rows(Sql("SELECT yesno_i, max_t FROM xray_list WHERE chartno_t = 'P1' AND ymd_t = '20261201' "
                                 "AND listrow_i = 2"));
    };
    bool tickedWhileUp = true;
    const auto markWhileUp = [&] { tickedWhileUp = d.Sp_W_XraySetup.checked(2, kXrayMarkCol); };

    AdoConnection holder;
    ASSERT_TRUE(holder.Open(db) && holder.BeginTrans()
                && holder.Exec(Sql("SELECT yesno_i FROM xray_list WHERE chartno_t = 'P1' AND listrow_i = 2 FOR UPDATE")))
        << holder.Errors.join(u'|').toStdString();
    boxes.whileOpen = markWhileUp;
    orvtest::clickCheckBox(d.Sp_W_XraySetup_View, 2, kXrayMarkCol);
    ASSERT_TRUE(orvtest::boxesShown(boxes));
    EXPECT_EQ(boxes.texts(), QStringList{AdoConnection::inUseText()});
    EXPECT_FALSE(tickedWhileUp) << "ticked while the box said it was not stored";
    EXPECT_FALSE(d.Sp_W_XraySetup.checked(2, kXrayMarkCol));
    ASSERT_TRUE(holder.CommitTrans()) << holder.Errors.join(u'|').toStdString();
    holder.Disconnect();
    EXPECT_EQ(stored(), QStringList{QStringLiteral("0| ")});
    boxes.clear();
    orvtest::clickCheckBox(d.Sp_W_XraySetup_View, 2, kXrayMarkCol);
    EXPECT_TRUE(d.Sp_W_XraySetup.checked(2, kXrayMarkCol));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(), QStringList{QStringLiteral("1|0905")});

    const QString server = AdoEngine().ServerName_T();
    EXPECT_GE(dropProgramConnections(), 1);
    AdoEngine().setServerName_T(orvtest::awayServer());
    boxes.clear();
    tickedWhileUp = false;
    boxes.whileOpen = markWhileUp;
    orvtest::clickCheckBox(d.Sp_W_XraySetup_View, 2, kXrayMarkCol);
    ASSERT_TRUE(orvtest::boxesShown(boxes));
    EXPECT_EQ(boxes.texts(), QStringList{AdoConnection::unreachableText(AdoEngine().settings())});
    EXPECT_TRUE(tickedWhileUp) << "unticked while the box said it was not stored";
    EXPECT_TRUE(d.Sp_W_XraySetup.checked(2, kXrayMarkCol));
    AdoEngine().setServerName_T(server);
    Clock::advance(qint64(ConnectAttempt::kAwayPauseSec) * 1000);
    boxes.clear();
    orvtest::clickCheckBox(d.Sp_W_XraySetup_View, 2, kXrayMarkCol);
    EXPECT_FALSE(d.Sp_W_XraySetup.checked(2, kXrayMarkCol));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(), QStringList{QStringLiteral("0|0905")});
}

// The x-ray room's day: the desk lists Chest PA (taken at 09:30) and Skull
// AP; the doctor deletes Chest PA on the chart and sends the paper again
// from another workstation, which makes Skull AP line 1. "SKULL OK" typed
// on Skull AP's row reaches Skull AP; "CXR RECHECK" typed on Chest PA's row
// is refused with one box, lands nowhere, and the desk lists the lines as
// they are now.
TEST_P(XrayWindow, ResultsTypedAfterTheChartSentThePaperAgain)
{
    exec(Sql("INSERT INTO xray_setup (g_t, n_t, code_t, nm_t, row_i) VALUES ('A', '2', 'G1002', 'Skull AP', 3)"));
    exec(Sql("DELETE FROM xray_list WHERE chartno_t = 'P1' AND ymd_t = '20261201'"));
    exec(Sql("INSERT INTO xray_list (chartno_t, ymd_t, listrow_i, drname_t, g_t, n_t, code_t, dos_s, yb_t, ybname_t, "
             "yesno_i, max_t, value_t, labper_t) VALUES "
             "('P1', '20261201', 1, 'Dr', 'A', '1', 'G1001', 1, '00', 'PA', 1, '0930', ' ', ?), "
             "('P1', '20261201', 2, 'Dr', 'A', '2', 'G1002', 1, '00', 'AP', 0, ' ', ' ', ' ')",
             {u("방사선사")}));
    XrayDesk &d = open();
    openRow(d, 1);
    ASSERT_EQ(d.Sp_W_XraySetup.MaxRows(), 2);

    orvtest::sendFromAnotherChart(db, Class_W_ChartModule::Desk_Xray_I, QStringLiteral("P1"), QStringLiteral("20261201"),
                                  [](SpreadModel &p) { orvtest::layOutPaper(p, Class_W_ChartModule::Desk_Xray_I, {"2"}); });
    const auto lines = [] {
        return orvtest::rows(Sql("SELECT listrow_i, n_t, value_t, yesno_i, max_t FROM xray_list "
                                 "WHERE chartno_t = 'P1' AND ymd_t = '20261201' ORDER BY listrow_i"));
    };

    EXPECT_EQ(orvtest::typeIntoCell(d.Sp_W_XraySetup_View, 2, kXrayResultCol, QStringLiteral("SKULL OK")), QStringList());
    EXPECT_TRUE(msgs->shown().isEmpty());
    const QStringList skullOk{QStringLiteral("1|2|SKULL OK|0| ")};
    EXPECT_EQ(lines(), skullOk);

    EXPECT_EQ(orvtest::typeIntoCell(d.Sp_W_XraySetup_View, 1, kXrayResultCol, QStringLiteral("CXR RECHECK")),
              QStringList());
    ASSERT_TRUE(orvtest::boxesShown(*msgs));
    EXPECT_EQ(msgs->texts(), QStringList{linesChangedElsewhere(u("촬영 목록이")).text});
    QTRY_COMPARE(d.Sp_W_XraySetup.MaxRows(), 1);
    EXPECT_EQ(d.Sp_W_XraySetup.text(1, 0), QStringLiteral("1"));
    EXPECT_EQ(d.Sp_W_XraySetup.text(1, 5), QStringLiteral("Skull AP"));
    EXPECT_EQ(d.Sp_W_XraySetup.text(1, kXrayResultCol), QStringLiteral("SKULL OK"));
    EXPECT_EQ(lines(), skullOk);
    EXPECT_EQ(msgs->shown().size(), 1);
}

// Reports through the window: the first of a date is number 1; up past the
// last gives an empty panel numbered 2, down goes back to 1 and no further;
// a delete asks, says "삭제 완료" and keeps the panel, which a save restores.
TEST_P(XrayWindow, ReportsNumberedSavedAndDeleted)
{
    XrayDesk &d = open();
    openRow(d, 1);
    EXPECT_EQ(d.Panel_W_ReportNum->text(), QStringLiteral("Today Count"));
    d.Text_W_Finding->setPlainText(QStringLiteral("first\nsecond"));
    d.Combo_W_Slip[4]->setCurrentText(u("김원장"));
    d.Ribbon_W_Command[3]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("저장 완료")});
    msgs->clear();
    openRow(d, 1);
    EXPECT_EQ(d.Panel_W_ReportNum->text(), QStringLiteral("1"));
    EXPECT_EQ(d.Text_W_ReportNum->text(), QStringLiteral("1"));
    EXPECT_EQ(d.Text_W_Finding->toPlainText(), QStringLiteral("first\nsecond"));
    EXPECT_EQ(d.Combo_W_Slip[4]->currentText(), u("김원장"));

    d.UpDown_W_Report[0]->click();
    EXPECT_EQ(d.Text_W_ReportNum->text(), QStringLiteral("2"));
    EXPECT_EQ(d.Text_W_Finding->toPlainText(), QString());
    EXPECT_EQ(d.Combo_W_Slip[5]->currentText(), u("최판독")) << "kept when no report is found";
    d.Text_W_Finding->setPlainText(QStringLiteral("two"));
    d.Ribbon_W_Command[3]->click();
    EXPECT_EQ(reports(), 2);
    d.UpDown_W_Report[1]->click();
    EXPECT_EQ(d.Text_W_ReportNum->text(), QStringLiteral("1"));
    EXPECT_EQ(d.Text_W_Finding->toPlainText(), QStringLiteral("first\nsecond"));
    d.UpDown_W_Report[1]->click();
    EXPECT_EQ(d.Text_W_ReportNum->text(), QStringLiteral("1"));

    msgs->clear();
    msgs->answer(Msg::No);
    d.Ribbon_W_Command[4]->click();
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).text, u("Report를 삭제합니다."));
    EXPECT_EQ(msgs->shown().at(0).title, QStringLiteral("Delete"));
    EXPECT_EQ(msgs->shown().at(0).style, Msg::YesNo | Msg::Question);
    EXPECT_EQ(reports(), 2);
    msgs->answer(Msg::Yes);
    d.Ribbon_W_Command[4]->click();
    EXPECT_EQ(msgs->texts().last(), u("삭제 완료"));
    EXPECT_EQ(reports(), 1);
    EXPECT_EQ(d.Text_W_Finding->toPlainText(), QStringLiteral("first\nsecond")) << "the panel is kept";
    d.Ribbon_W_Command[3]->click();
    EXPECT_EQ(reports(), 2);

    // A report number the rule of typed numbers refuses is told, naming the
    // box; nothing is saved, looked up or deleted under it.
    for (const char *typed : {"1e999", "99999999", "-1", "abc"}) {
        SCOPED_TRACE(typed);
        msgs->clear();
        d.Text_W_ReportNum->setText(QString::fromLatin1(typed));
        int clicked = 0;
        for (QAbstractButton *b : {static_cast<QAbstractButton *>(d.Ribbon_W_Command[3]),
                                   static_cast<QAbstractButton *>(d.UpDown_W_Report[0]),
                                   static_cast<QAbstractButton *>(d.Ribbon_W_Command[4])}) {
            b->click();
            ASSERT_TRUE(orvtest::boxesShown(*msgs, ++clicked));
        }
        ASSERT_EQ(msgs->shown().size(), 3) << msgs->texts().join(u'|').toStdString();
        for (const QString &text : msgs->texts())
            EXPECT_TRUE(text.startsWith(u("일련번호에는"))) << text.toStdString();
        EXPECT_EQ(reports(), 2);
        EXPECT_EQ(d.Text_W_ReportNum->text(), QString::fromLatin1(typed));
    }
    d.Text_W_ReportNum->setText(QStringLiteral("２"));
    msgs->clear();
    d.Ribbon_W_Command[3]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("저장 완료")}) << "full-width digits read as number 2";
    EXPECT_EQ(reports(), 2);

    // A failed save shows the database's error and keeps the typed report.
    exec(Sql("DROP TABLE xray_report"));
    msgs->clear();
    d.Text_W_Finding->setPlainText(QStringLiteral("typed"));
    d.Ribbon_W_Command[3]->click();
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_NE(msgs->texts().at(0), u("저장 완료"));
    EXPECT_EQ(d.Text_W_Finding->toPlainText(), QStringLiteral("typed"));
}

// A diagnosis code still in its cell's editor when "Report 저장" is
// clicked: it is looked up and stored with its name; a code the master
// does not have stops the save with one box naming the row.
TEST_P(XrayWindow, TheReportSaveLooksUpACodeStillInItsCell)
{
    const struct {
        const char *name;
        const char *typed;
        const char *told;
        const char *stored; // "code|name", empty when nothing is stored
    } cases[] = {
        {"known", "K297", "저장 완료", "K29.7|위염"},
        {"unknown", "ZZZ9", "진단 1번째 줄(코드 'ZZZ9')을 입력하지 못하였습니다. 코드를 확인하십시오.", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(Sql("DELETE FROM xray_report"));
        XrayDesk &d = open();
        openRow(d, 1);
        const QModelIndex at = d.Sp_W_Dis.index(0, 0);
        d.Sp_W_Dis_View->setFocus();
        QTest::mouseClick(d.Sp_W_Dis_View->viewport(), Qt::LeftButton, {}, d.Sp_W_Dis_View->visualRect(at).center());
        QTest::mouseDClick(d.Sp_W_Dis_View->viewport(), Qt::LeftButton, {}, d.Sp_W_Dis_View->visualRect(at).center());
        ASSERT_TRUE(d.Sp_W_Dis_View->editing());
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(c.typed));
        msgs->clear();

        QTest::mouseClick(d.Ribbon_W_Command[3], Qt::LeftButton);

        EXPECT_EQ(msgs->texts(), QStringList{u(c.told)});
        const QStringList stored = orvtest::rows(Sql("SELECT discode1_t, disname1_t FROM xray_report"));
        EXPECT_EQ(stored, *c.stored ? QStringList{u(c.stored)} : QStringList());
        EXPECT_EQ(d.Sp_W_Dis.text(1, 1), *c.stored ? QStringLiteral("K29.7") : QLatin1String(c.typed));
        delete shell.data();
    }
}

// A stored diagnosis whose code is retyped and left by a click into the
// finding: the old name goes with the old code, so the save looks the new
// code up and stores it with its own name, or refuses a code the master
// does not have.
TEST_P(XrayWindow, TheReportSaveLooksUpARetypedCodeLeftByAClick)
{
    const struct {
        const char *name;
        const char *typed;
        const char *told;
        const char *stored; // "code|name"
    } cases[] = {
        {"known", "J209", "저장 완료", "J20.9|급성 기관지염"},
        {"unknown", "ZZZ9", "진단 1번째 줄(코드 'ZZZ9')을 입력하지 못하였습니다. 코드를 확인하십시오.", "K29.7|위염"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(Sql("DELETE FROM xray_report"));
        exec(Sql("INSERT INTO xray_report (chartno_t, ymd_t, no_i, reportymd_t, discode1_t, disname1_t) "
                 "VALUES ('P1', '20261201', 1, '20261201', 'K29.7', ?)",
                 {u("위염")}));
        XrayDesk &d = open();
        openRow(d, 1);
        ASSERT_EQ(d.Sp_W_Dis.text(1, 2), u("위염"));
        const QPoint cell = d.Sp_W_Dis_View->visualRect(d.Sp_W_Dis.index(0, 0)).center();
        QTest::mouseClick(d.Sp_W_Dis_View->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(d.Sp_W_Dis_View->viewport(), Qt::LeftButton, {}, cell);
        ASSERT_TRUE(d.Sp_W_Dis_View->editing());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QLatin1String(c.typed));
        QTest::mouseClick(d.Text_W_Finding->viewport(), Qt::LeftButton);
        ASSERT_FALSE(d.Sp_W_Dis_View->editing());
        msgs->clear();

        QTest::mouseClick(d.Ribbon_W_Command[3], Qt::LeftButton);

        EXPECT_EQ(msgs->texts(), QStringList{u(c.told)});
        EXPECT_EQ(orvtest::rows(Sql("SELECT discode1_t, disname1_t FROM xray_report")), QStringList{u(c.stored)});
        delete shell.data();
    }
}

// Codes typed into the diagnosis grid: the side mark stays after the code
// and its text goes before the name; Enter on row 6 moves to the finding.
// The focus switches the side tab between "Disease" and "Report Memo".
TEST_P(XrayWindow, DiagnosesTypedAndTheSideTabFollowsTheFocus)
{
    XrayDesk &d = open();
    openRow(d, 1);
    d.Sp_W_Dis_View->setFocus();
    EXPECT_EQ(shell->SSTab_W_Chart->currentIndex(), 3);
    d.Text_W_Finding->setFocus();
    EXPECT_EQ(shell->SSTab_W_Chart->currentIndex(), 2);

    EXPECT_EQ(orvtest::typeIntoCell(d.Sp_W_Dis_View, 1, 1, QStringLiteral("j209-")), QStringList());
    EXPECT_EQ(d.Sp_W_Dis.text(1, 1), QStringLiteral("J20.9-"));
    EXPECT_EQ(d.Sp_W_Dis.text(1, 2), u("(좌측)급성 기관지염"));
    EXPECT_EQ(d.Sp_W_Dis_View->currentIndex().row(), 1);
    EXPECT_EQ(shell->SSTab_W_Chart->currentIndex(), 3);
    orvtest::typeIntoCell(d.Sp_W_Dis_View, 2, 1, QStringLiteral("XX9"));
    EXPECT_EQ(d.Sp_W_Dis.text(2, 1), QString());
    EXPECT_EQ(d.Sp_W_Dis_View->currentIndex().row(), 1) << "an unknown code keeps the cursor";
    orvtest::typeIntoCell(d.Sp_W_Dis_View, 6, 1, QStringLiteral("K29.7"));
    EXPECT_EQ(d.Sp_W_Dis.cell(6, 2).fore, WinColor_To_QColor(Class_W_Const::Color_Red));
    EXPECT_EQ(QApplication::focusWidget(), d.Text_W_Finding);

    d.Ribbon_W_Command[3]->click();
    DirectQuery q(programDb());
    ASSERT_EQ(q.Open(Sql("SELECT discode1_t, disname1_t, discode6_t FROM xray_report")), QueryResult::Rows);
    EXPECT_EQ(q.Text(0), QStringLiteral("J20.9-"));
    EXPECT_EQ(q.Text(1), u("(좌측)급성 기관지염"));
    EXPECT_EQ(q.Text(2), QStringLiteral("K29.7"));
}

// Picking from the phrase grid or a leaf of the tree enters the code in the
// first free row and brings the report forward; a heading node, a code
// already there and a full grid enter nothing. A heading row scrolls the
// entry grid to its group.
TEST_P(XrayWindow, PhrasesPickedIntoTheDiagnoses)
{
    XrayDesk &d = open();
    openRow(d, 1);
    d.SSTab_W_Chart_0->setCurrentIndex(2);
    shell->SSTab_W_Chart->setCurrentIndex(3);
    d.SelectHead_To_List(3);
    EXPECT_EQ(d.Sp_W_SelectList_2_View->currentIndex().row(), 4);
    clickRow(d.Sp_W_SelectList_2_View, 3);
    EXPECT_EQ(d.SSTab_W_Chart_0->currentIndex(), 0);
    EXPECT_EQ(d.Sp_W_Dis.text(1, 1), QStringLiteral("J20.9"));
    EXPECT_EQ(d.Sp_W_Dis.text(1, 2), u("급성 기관지염"));
    clickRow(d.Sp_W_SelectList_2_View, 3);
    EXPECT_EQ(d.Sp_W_Dis.text(2, 1), QString()) << "entered once";
    clickRow(d.Sp_W_SelectList_2_View, 1);
    EXPECT_EQ(d.Sp_W_Dis.text(2, 1), QString()) << "a heading row has no code";

    d.SSTab_W_Select_2->setCurrentIndex(1);
    d.Tree_W_Select_Click(nodeOf(d.Tree_W_Select_2, QStringLiteral("B^1")));
    EXPECT_EQ(d.Sp_W_Dis.text(2, 1), QString()) << "a node with children";
    QTreeWidgetItem *leaf = nodeOf(d.Tree_W_Select_2, QStringLiteral("B^1^K29.7"));
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->text(0), u("K29.7     위염"));
    d.Tree_W_Select_2->expandAll();
    const QRect at = d.Tree_W_Select_2->visualItemRect(leaf);
    QTest::mouseClick(d.Tree_W_Select_2->viewport(), Qt::LeftButton, {}, at.center());
    EXPECT_EQ(d.Sp_W_Dis.text(2, 1), QStringLiteral("K29.7"));
    EXPECT_EQ(d.Sp_W_Dis.cell(2, 1).fore, WinColor_To_QColor(Class_W_Const::Color_Red));
    EXPECT_EQ(QApplication::focusWidget(), d.Sp_W_Dis_View);

    for (int r = 3; r <= 6; ++r)
        d.Sp_W_Dis.setText(r, 1, QStringLiteral("X%1").arg(r));
    clickRow(d.Sp_W_SelectList_2_View, 4);
    EXPECT_EQ(xrayDisFreeRow(d.Sp_W_Dis, QStringLiteral("M54.5")), 0);
    for (int r = 1; r <= 6; ++r)
        EXPECT_NE(d.Sp_W_Dis.text(r, 1), QStringLiteral("M54.5")) << "no seventh diagnosis";
}

// Templates and earlier reports: a click previews, a double click copies
// into the finding (the text alone on a blank finding, else after a new
// line). "샘플저장" hands the finding to the template dialog and lists the
// template it stored; a blank finding opens nothing.
TEST_P(XrayWindow, TemplatesPreviewedCopiedAndKept)
{
    exec(Sql("CREATE TABLE xray_reportmemo (code_t varchar(10) NOT NULL DEFAULT ' ' PRIMARY KEY, "
             "nm_t varchar(60) NOT NULL DEFAULT ' ', finding_T text NOT NULL DEFAULT ' ')"));
    exec(Sql("INSERT INTO xray_reportmemo (code_t, nm_t, finding_T) VALUES ('N1', 'normal', 'No active lesion.')"));
    exec(Sql("INSERT INTO xray_report (chartno_t, ymd_t, no_i, reportymd_t, finding_T) "
             "VALUES ('P1', '20261120', 2, '20261121', 'Old finding.')"));
    int opened = 0;
    QVariant handed, totLab;
    DeskRegistry::add(kMemoDesk, [&] {
        auto *dlg = new QDialog;
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        QTimer::singleShot(0, dlg, [&, dlg] {
            ++opened;
            handed = dlg->property("Text_W_ReportMemo");
            totLab = dlg->property("TotLab_B");
            exec(Sql("INSERT INTO xray_reportmemo (code_t, nm_t, finding_T) VALUES ('K1', 'kept', ?)",
                     {handed.toString()}));
            dlg->accept();
        });
        return dlg;
    });

    XrayDesk &d = open();
    EXPECT_EQ(d.Text_W_ReportMemo->toPlainText(), QStringLiteral("No active lesion."));
    openRow(d, 1);
    ASSERT_EQ(d.Sp_W_ReportAllList.MaxRows(), 1);
    shell->SSTab_W_Chart->setCurrentIndex(2);
    clickRow(d.Sp_W_ReportAllList_View, 1);
    EXPECT_EQ(d.Text_W_ReportMemo->toPlainText(), QStringLiteral("[2026-11-202]\nOld finding."));
    clickRow(d.Sp_W_ReportHead_View, 1, true);
    EXPECT_EQ(d.Text_W_Finding->toPlainText(), QStringLiteral("No active lesion."));
    clickRow(d.Sp_W_ReportAllList_View, 1, true);
    EXPECT_EQ(d.Text_W_ReportMemo->toPlainText(), QStringLiteral("Old finding."));
    EXPECT_EQ(d.Text_W_Finding->toPlainText(), QStringLiteral("No active lesion.\nOld finding."));

    d.Ribbon_W_Command[6]->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(handed.toString(), QStringLiteral("No active lesion.\r\nOld finding."));
    EXPECT_EQ(totLab, QVariant(false));
    ASSERT_EQ(d.Sp_W_ReportHead.MaxRows(), 2);
    EXPECT_EQ(d.Sp_W_ReportHead.text(1, 1), QStringLiteral("K1"));

    d.Text_W_Finding->setPlainText(QStringLiteral("  "));
    d.Ribbon_W_Command[6]->click();
    EXPECT_EQ(opened, 1) << "a blank finding opens nothing";

    // Without the template dialog: the registry says so and the list reloads.
    DeskRegistry::remove(kMemoDesk);
    exec(Sql("DELETE FROM xray_reportmemo WHERE code_t = 'N1'"));
    d.Text_W_Finding->setPlainText(QStringLiteral("text"));
    msgs->clear();
    d.Ribbon_W_Command[6]->click();
    EXPECT_EQ(msgs->texts(), QStringList{DeskRegistry::notAvailableText()});
    EXPECT_EQ(d.Sp_W_ReportHead.MaxRows(), 1);
}

// The report list over reading dates, of the loaded patient only when
// "해당 환자만" is ticked; a double click opens the listed report.
TEST_P(XrayWindow, ReportListAndOpeningAListedReport)
{
    exec(Sql("INSERT INTO xray_report (chartno_t, ymd_t, no_i, reportymd_t, xraydrname_t, finding_T) VALUES "
             "('P1', '20261120', 1, '20261201', 'R', 'one'), ('P1', '20261120', 2, '20261201', 'R', 'two'), "
             "('P1', '20261120', 3, '20261201', 'R', 'three'), ('P2', '20261201', 1, '20261201', 'R', 'p2')"));
    XrayDesk &d = open();
    d.SSTab_W_Chart_0->setCurrentIndex(2);
    d.Check_W_Only->setChecked(true);
    d.Ribbon_W_Command[12]->click();
    ASSERT_EQ(d.Sp_W_ReportList.MaxRows(), 4) << "no patient loaded: every patient";
    EXPECT_EQ(d.Sp_W_ReportList.text(1, 1), QStringLiteral("2026-12-01"));
    EXPECT_EQ(d.Sp_W_ReportList.text(1, 4), u("홍길동"));
    EXPECT_EQ(d.Sp_W_ReportList.text(1, 5), u("46/남"));
    EXPECT_EQ(d.Sp_W_ReportList.text(1, 6), QStringLiteral("2026-11-20"));
    EXPECT_EQ(d.Sp_W_ReportList.text(4, 2), QStringLiteral("P2"));
    d.Ribbon_W_Command[11]->click();
    EXPECT_EQ(d.Sp_W_ReportList.MaxRows(), 4) << "the list's print does nothing";

    d.Sp_W_ReportList_DblClick(2);
    EXPECT_EQ(shell->Mask_W_In->text(), QStringLiteral("P1"));
    EXPECT_EQ(shell->DateCombo_W_Slip->date(), QDate(2026, 11, 20));
    EXPECT_EQ(d.Text_W_ReportNum->text(), QStringLiteral("2"));
    EXPECT_EQ(d.Text_W_Finding->toPlainText(), QStringLiteral("two"));
    EXPECT_EQ(d.SSTab_W_Chart_0->currentIndex(), 0);

    d.SSTab_W_Chart_0->setCurrentIndex(2);
    d.Ribbon_W_Command[12]->click();
    EXPECT_EQ(d.Sp_W_ReportList.MaxRows(), 3) << "only the loaded patient's";
    d.Check_W_Only->setChecked(false);
    d.Ribbon_W_Command[12]->click();
    EXPECT_EQ(d.Sp_W_ReportList.MaxRows(), 4);
}

// The commands of the printed pages run their hooks with the timer
// stopped; the tabs' hooks build into their pages.
TEST_P(XrayWindow, PaperCommandsRunTheirHooks)
{
    QStringList ran;
    bool timerStopped = true;
    XrayPaperHooks &h = xrayPaperHooks();
    const auto record = [&](const char *name) {
        return [&, name](XrayDesk &d) {
            ran << QLatin1String(name);
            timerStopped = timerStopped && !d.shell().Timer1->isActive();
        };
    };
    h.XrayReport_Print = record("5");
    h.ReportForm_Save = record("7");
    h.ReportForm_Preview = record("8");
    h.XrayList_Print = record("9");
    h.XrayList_Load = record("10");
    h.XrayFilm_Table_Print = record("14");
    h.XrayFilm_Table_Load = record("15");
    h.reportFormTab = [](XrayDesk &d) { d.reportFormPage->layout()->addWidget(new QLabel(QStringLiteral("form"))); };
    XrayDesk &d = open();
    EXPECT_EQ(d.reportFormPage->findChildren<QLabel *>().size(), 1);
    for (int i : {5, 7, 8, 9, 10, 14, 15}) {
        d.Ribbon_W_Command[i]->setVisible(true);
        d.Ribbon_W_Command[i]->click();
    }
    EXPECT_EQ(ran, QStringList({"5", "7", "8", "9", "10", "14", "15"}));
    EXPECT_TRUE(timerStopped);
    EXPECT_TRUE(shell->Timer1->isActive());
}

// The window as the radiology room sees it, with a patient, a report and
// the history.
TEST_P(XrayWindow, Screenshot)
{
    exec(Sql("INSERT INTO xray_report (chartno_t, ymd_t, no_i, reportymd_t, xraydrname_t, drname_t, kwa_i, sil_i, "
             "discode1_t, disname1_t, finding_T) VALUES ('P1', '20261201', 1, '20261201', ?, ?, 1, 1, 'J20.9-', ?, ?)",
             {u("박판독"), u("김원장"), u("(좌측)급성 기관지염"),
              QStringLiteral("Both lung fields are clear.\r\nNo active lesion.")}));
    XrayDesk &d = open();
    openRow(d, 1);
    EXPECT_EQ(d.Panel_W_ReportNum->text(), QStringLiteral("1"));
    d.Tree_W_List->expandAll();
    orvtest::deskShot(shell, "xray-desk.png");
}

ORV_DB_TEST_SUITE(XrayWindow);
