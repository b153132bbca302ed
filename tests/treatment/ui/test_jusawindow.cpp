/*
 * Drives the injection-room window frm_W_Jusa through real clicks and keys against a test
 * database, and checks both what it shows and what it writes back. A test first inserts its visits
 * and orders, then calls open(), because the window reads its list as it opens; rows added later
 * show only after a reload. The waiting list is read back through listed(), the stored state of a
 * visit through mark(), and message boxes through the recorder msgs. Clock and window registry are
 * shared beyond a single test, so the fixture sets them up before a test and deletes the window
 * afterwards.
 */
#include "support/dbtest.h"

#include "app/appschema.h"
#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/rules/class_w_const.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "chart/chartschema.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"
#include "treatment/treatmentschema.h"
#include "treatment/ui/frm_w_jusa.h"
#include "treatment/ui/treatmentwindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace orv::app;
using namespace orv::treatment;
using orvtest::u;

namespace {

// Today is 2005-06-10; visits of department 1 with their patients.
class JusaWindow : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::app::tables(), orv::masterdata::tables(), orv::reception::tables(), orv::chart::tables(),
                orv::treatment::tables()};
    }
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip raised in the base SetUp() does not leave this function by itself, so without the
        // return the window would be registered for a test that is not going to run.
        if (IsSkipped())
            return;
        // Must stand before the window is opened: visit() stores 20050610 by default, and the
        // report's date box is expected to start on this same day.
        Clock::setFixed(QDateTime(QDate(2005, 6, 10), QTime(9, 0)));
        registerWindows();
    }
    void TearDown() override
    {
        // The window goes before the base class ends the test, so it does not outlive what DbTest
        // set up. Deleting is harmless if the window has already destroyed itself, as the QPointer
        // is null then.
        delete w.data();
        DbTest::TearDown();
    }
    // Adds one visit to department 1 with the fixed age 30. The value of mark goes to SW_Etc2_I,
    // which the window changes between waiting and given: in these tests 2 and 3 are listed as
    // waiting (0), 12 and 13 as given (1).
    void visit(const char *chartNo, int mark, int paid, const char *jinrou, const char *ymd = "20050610")
    {
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, age_t, timejinrou_t, timejubsu_t, SW_Etc2_I, "
                 "Sw_SuNap_I) VALUES (?, ?, 1, 1, ?, '30', ?, '08:00', ?, ?)",
                 {u(chartNo), u(ymd), u("name ") + u(chartNo), u(jinrou), mark, paid}));
    }
    void person(const char *chartNo, const char *jumin)
    {
        exec(Sql("INSERT INTO person (chartno_t, jumin_t) VALUES (?, ?)", {u(chartNo), u(jumin)}));
    }
    // Reads the stored mark of today's visit only, so an older visit of the same chart cannot be
    // taken for it. Returns -1 when there is no row, a value no test stores.
    int mark(const char *chartNo)
    {
        DirectQuery q(programDb());
        return q.Open(Sql("SELECT SW_Etc2_I FROM list WHERE chartno_t = ? AND ymd_t = '20050610'", {u(chartNo)})) ==
                       QueryResult::Rows
                   ? q.Int(0)
                   : -1;
    }
    // Opens the window through the registry, as the program does, and keeps it in w so that
    // TearDown() deletes it. The wait for activation matters because the tests send keys and
    // depend on the keyboard focus.
    frm_W_Jusa &open()
    {
        EXPECT_TRUE(DeskRegistry::open(QStringLiteral("frm_W_Jusa")));
        w = qobject_cast<frm_W_Jusa *>(DeskRegistry::instance(QStringLiteral("frm_W_Jusa")));
        EXPECT_TRUE(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.data()));
        return *w;
    }
    // Gives one "chart number:given" entry per visit, for instance "A:0" for a waiting one. Rows 1
    // and 2 are headings, so the visits start at row 3 and an empty list gives an empty result.
    static QStringList listed(const SpreadModel &g)
    {
        QStringList out;
        for (int r = 3; r <= g.MaxRows(); ++r)
            out << g.text(r, 4) + u':' + g.text(r, 8);
        return out;
    }
    // Takes the sheet's own 1-based row and column and turns them into the model's 0-based index.
    // The cell is scrolled into view first, since the rectangle of a cell out of view lies outside
    // the viewport and the click would miss it.
    static void click(SpreadView *view, int row, int col)
    {
        view->scrollTo(view->model()->index(row - 1, col - 1));
        const QRect r = view->visualRect(view->model()->index(row - 1, col - 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }

    QPointer<frm_W_Jusa> w;
};

TEST_P(JusaWindow, OpensWithItsListAndReloadsOnTheSixthTickOnlyWhenTheCountChanged)
{
    visit("A", 3, 1, "09:00");
    person("A", "8001011234567");
    frm_W_Jusa &d = open();
    EXPECT_EQ(d.windowTitle(), u("주사실관리"));
    EXPECT_FALSE(d.isModal());
    EXPECT_EQ(d.Tab_Injection->tabText(0), u("주사실 관리"));
    EXPECT_EQ(d.Tab_Injection->tabText(1), u("주사실 통계"));
    EXPECT_EQ(d.ComBo_W_SlipOld[0]->itemText(0), u("00.All"));
    EXPECT_EQ(d.ComBo_W_SlipOld[1]->currentText(), u("1.2개월"));
    EXPECT_FALSE(d.Check_W_List->isChecked());
    EXPECT_FALSE(d.Check_W_SuNap->isChecked());
    EXPECT_FALSE(d.Check_W_Slip->isChecked());
    // The first four boxes start ticked and the fifth does not.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(d.Check_W_SlipOld[i]->isChecked(), i < 4) << i;
    // With 5000 ms a tick, a reload on the sixth tick means the list is looked at about every 30
    // seconds.
    EXPECT_EQ(d.Timer1->interval(), 5000);
    EXPECT_TRUE(d.Sp_W_List.columnHidden(12));
    EXPECT_EQ(d.Sp_W_List.text(2, 4), u("챠트번호"));
    EXPECT_EQ(listed(d.Sp_W_List), QStringList{u("A:0")});
    EXPECT_EQ(d.Panel_W_List->text(), u(" [ 주사실 대기자 ] - 총 1명, 대기 1명, 완료 0"));

    // Another workstation marks A given: the count is unchanged, the list stays.
    exec(Sql("UPDATE list SET SW_Etc2_I = 13 WHERE chartno_t = 'A'"));
    visit("B", 2, 0, "10:00");
    person("B", "8001012234567");
    // The slot is called directly, so the test does not wait for the real timer.
    for (int i = 0; i < 5; ++i)
        d.Timer1_Timer();
    EXPECT_EQ(listed(d.Sp_W_List), QStringList{u("A:0")}) << "five ticks load nothing";
    d.Timer1_Timer();
    // The count went from 1 to 2, so everything is read again: B appears, and A's mark of 13,
    // stored before, shows as given only now. Waiting visits stand above given ones, although B
    // came later.
    EXPECT_EQ(listed(d.Sp_W_List), (QStringList{u("B:0"), u("A:1")})) << "the sixth tick loads";
    exec(Sql("UPDATE list SET SW_Etc2_I = 12 WHERE chartno_t = 'B'"));
    for (int i = 0; i < 6; ++i)
        d.Timer1_Timer();
    EXPECT_EQ(listed(d.Sp_W_List), (QStringList{u("B:0"), u("A:1")})) << "an unchanged count leaves the list";
    QTest::keyClick(&d, Qt::Key_F3);
    // With both visits given, the earlier time comes first again: A at 09:00, B at 10:00.
    EXPECT_EQ(listed(d.Sp_W_List), (QStringList{u("A:1"), u("B:1")})) << "F3 reloads";
    EXPECT_EQ(d.Panel_W_List->text(), u(" [ 주사실 대기자 ] - 총 2명, 대기 0명, 완료 2"));

    QTest::keyClick(&d, Qt::Key_Escape);
    QApplication::processEvents();
    // Closing may destroy the window or only hide it; the null check comes first so that a
    // destroyed window is not touched.
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_P(JusaWindow, ASelectedVisitIsMarkedGivenByInsAndTakenBack)
{
    visit("A", 3, 1, "09:00");
    person("A", "8001012234567");
    exec(Sql("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, Sw_I, Code_T, Nm_T, Hang_T, Mok_T, Ps_I, "
             "Dos_S, YB_T, Day_S) VALUES ('A', '20050610', 1, 1, 1, 3, 'INJ', 'inj', '04', '01', 0, 2, 'IM', 1)"));
    frm_W_Jusa &d = open();

    QTest::keyClick(&d, Qt::Key_Insert);
    EXPECT_EQ(mark("A"), 3) << "nothing selected";
    click(d.Sp_W_ListView, 2, 4);
    EXPECT_EQ(d.Panel_W_Slip->text(), u(" [ 처방전 ]")) << "the heading rows select nothing";

    click(d.Sp_W_ListView, 3, 4);
    // The age is the stored 30, not one worked out from the birth date: 1980 to 2005 would give
    // 25.
    EXPECT_EQ(d.Panel_W_Slip->text(), u(" [ 처방전 ] name A(A) 여 30세"));
    EXPECT_EQ(d.Panel_W_Chart->text(), u(" [ 챠트 ] name A(A) 여 30세"));
    ASSERT_EQ(d.Sp_W_Slip.MaxRows(), 2);
    EXPECT_EQ(d.Sp_W_Slip.text(2, 1), u("INJ"));

    struct Step {
        QPushButton *button;
        bool insKey;
        int stored;
        const char *listed;
    };
    const Step steps[] = {
        {nullptr, true, 13, "A:1"},        // Ins
        {nullptr, true, 13, "A:1"},        // Ins again changes nothing
        {d.Com_W_Cancel, false, 3, "A:0"}, // 취소
        {d.Com_W_Cancel, false, 3, "A:0"}, // 취소 again changes nothing
        {d.Com_W_Ok, false, 13, "A:1"},
    };
    // The steps build on one another, so their order counts: the stored mark runs 3, 13, 13, 3, 3,
    // 13. Repeating Ins or the cancel button must not shift it a second time.
    for (const Step &s : steps) {
        if (s.insKey)
            QTest::keyClick(&d, Qt::Key_Insert);
        else
            QTest::mouseClick(s.button, Qt::LeftButton);
        EXPECT_EQ(mark("A"), s.stored);
        EXPECT_EQ(listed(d.Sp_W_List), QStringList{u(s.listed)});
    }
    EXPECT_EQ(d.Sp_W_Slip.text(2, 1), u("INJ")) << "the order grid keeps the visit";
    EXPECT_TRUE(msgs->shown().isEmpty());

    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (!dir.isEmpty()) {
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        d.grab().save(QDir(dir).filePath(QStringLiteral("injection-room.png")));
    }
}

// A visit selected and marked given moves below the waiting ones as the
// list is read again: the screen's current row stays on it, the visit the
// captions name and Ins acts on, not on the visit that took its row.
TEST_P(JusaWindow, TheListReadAgainShowsTheVisitSelectedAsCurrent)
{
    visit("A", 3, 1, "09:00");
    person("A", "8001012234567");
    visit("B", 2, 0, "10:00");
    person("B", "8001011234567");
    frm_W_Jusa &d = open();
    ASSERT_EQ(listed(d.Sp_W_List), (QStringList{u("A:0"), u("B:0")}));
    click(d.Sp_W_ListView, 3, 4);
    ASSERT_EQ(d.Panel_W_Slip->text(), u(" [ 처방전 ] name A(A) 여 30세"));

    QTest::keyClick(&d, Qt::Key_Insert);

    ASSERT_EQ(listed(d.Sp_W_List), (QStringList{u("B:0"), u("A:1")}));
    // The sheet counts rows from 1 and the view from 0, so 4 and 3 name the same row. Both are
    // checked because the sheet's active row and the view's current index could differ.
    EXPECT_EQ(d.Sp_W_List.activeRow(), 4);
    EXPECT_EQ(d.Sp_W_ListView->currentIndex().row(), 3) << "the screen shows A's row";
    EXPECT_EQ(d.Panel_W_Slip->text(), u(" [ 처방전 ] name A(A) 여 30세"));
    // B now stands in row 3, where A was clicked. Cancelling must still take A from 13 back to 3
    // and leave B at 2.
    QTest::mouseClick(d.Com_W_Cancel, Qt::LeftButton);
    EXPECT_EQ(mark("A"), 3);
    EXPECT_EQ(mark("B"), 2) << "B untouched";
}

TEST_P(JusaWindow, MonthGridClicksOnlyOnRedMonths)
{
    visit("A", 3, 1, "09:00");
    visit("A", 0, 1, "09:00", "20050310");
    person("A", "8001011234567");
    // The flag in month3_t is what marks March 2005 as a month with a visit; the head and slip
    // rows below supply the chart that a click on it loads.
    exec(Sql("INSERT INTO chart_month (chartno_t, yyyy_t, kwa_i, month3_t) VALUES ('A', '2005', 1, '1')"));
    exec(Sql("INSERT INTO chart_head (chartno_t, ymd_t, kwa_i, ipwe_i, JinRouKwa_I) VALUES ('A', '20050310', 1, 1, 1)"));
    exec(Sql("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, Sw_I, Code_T, Nm_T) "
             "VALUES ('A', '20050310', 1, 1, 1, 3, 'OLD', 'march line')"));
    frm_W_Jusa &d = open();
    click(d.Sp_W_ListView, 3, 4);
    ASSERT_GT(d.Sp_W_Month.MaxRows(), 0);
    // Stays 0 if no row carries the year, which the assertion after the loop catches before the
    // row is used.
    int yearRow = 0;
    for (int r = 1; r <= d.Sp_W_Month.MaxRows(); ++r)
        if (d.Sp_W_Month.text(r, 1).trimmed() == u("2005"))
            yearRow = r;
    ASSERT_GT(yearRow, 0);
    const QColor red = WinColor_To_QColor(Class_W_Const::Color_Red);
    // Column 1 holds the year, so a month stands in column month + 1: March in 4, February in 3.
    ASSERT_EQ(d.Sp_W_Month.cell(yearRow, 4).fore, red) << "March has a visit";
    ASSERT_NE(d.Sp_W_Month.cell(yearRow, 3).fore, red);

    // The previous charts are reloaded only by a click on a red month.
    for (const int col : {1, 3, 4}) {
        // Emptied before each click, so rows found afterwards can only come from that click. Of
        // the year (1), February (3) and March (4), only March may fill the grid.
        d.Sp_W_SlipOld.setMaxRows(0);
        click(d.Sp_W_MonthView, yearRow, col);
        EXPECT_EQ(d.Sp_W_SlipOld.MaxRows() > 0, col == 4) << "column " << col;
    }
}

TEST_P(JusaWindow, TheReportBuiltAndPrintedAndAFailedPrintNamed)
{
    exec(Sql("INSERT INTO medi (ymd_t, code_t, nmk_t, bunbohum_i) VALUES ('20000101', 'INJ', 'inj', 16)"));
    visit("A", 13, 1, "09:00");
    exec(Sql("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, Sw_I, code_t, nm_t, dos_s) "
             "VALUES ('A', '20050610', 1, 1, 1, 3, 'INJ', 'inj', 2)"));
    frm_W_Jusa &d = open();
    d.Tab_Injection->setCurrentIndex(1);
    EXPECT_EQ(d.Date_InjReport[0]->date(), QDate(2005, 6, 10));
    QTest::mouseClick(d.Cmd_InjReport[0], Qt::LeftButton);
    EXPECT_EQ(d.Sp_InjReport.text(1, 1), u("주사실 투약 현황 (2005-06-10)"));
    EXPECT_EQ(d.Sp_InjReport.text(2, 1), u("명  칭"));
    // Title, headings and the group line in row 4 come before the one drug in row 5, which is
    // indented by ten spaces.
    ASSERT_EQ(d.Sp_InjReport.MaxRows(), 5);
    EXPECT_EQ(d.Sp_InjReport.text(4, 1), u("4.기타약제"));
    EXPECT_EQ(d.Sp_InjReport.text(5, 1), QString(10, u' ') + u("inj (INJ)"));
    // With both dates on the 10th the title showed a single day; a different start date turns it
    // into a range.
    d.Date_InjReport[0]->setDate(QDate(2005, 6, 1));
    QTest::mouseClick(d.Cmd_InjReport[0], Qt::LeftButton);
    EXPECT_EQ(d.Sp_InjReport.text(1, 1), u("주사실 투약 현황 (2005-06-01~2005-06-10)"));

    const GridPrintSettings &p = d.Sp_InjReport.printSettings();
    EXPECT_EQ(p.marginLeft, 1440);
    EXPECT_EQ(p.marginTop, 720);
    EXPECT_TRUE(p.colours);
    EXPECT_FALSE(p.border || p.gridLines || p.colHeaders || p.rowHeaders || p.shadows);

    QString file = QDir(home->path()).filePath(QStringLiteral("report.pdf"));
    // The lambda holds file by reference, so giving file a new path below redirects the next print
    // without replacing the factory.
    d.reportPrinter = [&file] {
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        return printer;
    };
    QTest::mouseClick(d.Cmd_InjReport[1], Qt::LeftButton);
    EXPECT_TRUE(msgs->shown().isEmpty());
    EXPECT_GT(QFileInfo(file).size(), 0);

    // The folder does not exist, so the PDF cannot be created. The one message expected must
    // contain the path, so that the user learns which output failed.
    file = QDir(home->path()).filePath(QStringLiteral("no such folder/report.pdf"));
    QTest::mouseClick(d.Cmd_InjReport[1], Qt::LeftButton);
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_TRUE(msgs->shown().at(0).text.startsWith(u("인쇄하지 못하였습니다"))) << msgs->shown().at(0).text.toStdString();
    EXPECT_TRUE(msgs->shown().at(0).text.contains(file));
}

ORV_DB_TEST_SUITE(JusaWindow);

} // namespace
