#include "chartwin/ui/chartwindowfixture.h"
#include "ward/support/warddb.h"
#include "support/celltyping.h"
#include "support/modalbox.h"

#include "app/base/publicstate.h"
#include "app/session/class_w_rec_user.h"
#include "app/ui/spreadview.h"
#include "chartwin/ui/chartwindow.h"
#include "ward/nursing/nursechart.h"
#include "ward/ui/frm_w_ip_inf.h"
#include "ward/ui/wardwindows.h"
#include "ward/wardschema.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>

using namespace orv::app;
using orvtest::u;
namespace Col = orv::ward::NurseChartCol;

namespace {

constexpr auto kInsertPagesNote = "INSERT INTO nurse_chart (chartno_t, ymd_t, time_t, treatment_t, note_t, nursename_t)"
                                  " VALUES ('100', '20260305', '0900', ?, ?, ?)";

// The notes of patient 100, "ymd|time|treatment|note|signer" joined by " ; ".
QString notesOf100()
{
    QStringList out;
    AdoRecordset rs;
    if (rs.Open(programDb(), Sql("SELECT ymd_t, time_t, treatment_t, note_t, nursename_t FROM nurse_chart"
                                 " WHERE chartno_t = '100' ORDER BY ymd_t, time_t"))
        == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList cols;
            for (int i = 0; i < rs.FieldCount(); ++i)
                cols << rs.Fields(i).toString();
            out << cols.join(QLatin1Char('|'));
        }
    return out.join(u(" ; "));
}

QString gridRow(const SpreadModel &grid, int row)
{
    QStringList cells;
    for (int c = 1; c <= Col::Count; ++c)
        cells << grid.text(row, c);
    return cells.join(QLatin1Char('|'));
}

// The ward window over patient 100 (홍길동), who has one note, for the user
// 간호사.
class WardNursePage : public orvtest::WardDb<DbTest>
{
protected:
    void SetUp() override
    {
        orvtest::WardDb<DbTest>::SetUp();
        if (IsSkipped())
            return;
        orv::ward::registerWindows();
        UserRec().UserName_T = u("간호사");
        exec(Sql(kInsertPagesNote, {u("드레싱"), u("안정"), u("김간호")}));
        AdoEngine().Close_Db();
    }
    void TearDown() override
    {
        delete m_window;
        DeskRegistry::remove(QStringLiteral("frm_W_Ip_Inf"));
        DeskRegistry::remove(QStringLiteral("frm_W_Room_Setup"));
        orvtest::WardDb<DbTest>::TearDown();
    }
    frm_W_Ip_Inf &open(const QString &chartNo, const QString &name)
    {
        Public_Dim().ChartNo_T = chartNo;
        Public_Dim().Nm_T = name;
        m_window = new frm_W_Ip_Inf;
        m_window->show();
        QApplication::processEvents();
        return *m_window;
    }
    static SpreadView *nurseView(QWidget &w) { return w.findChild<SpreadView *>(QStringLiteral("Sp_W_NurseChart")); }
    QPointer<frm_W_Ip_Inf> m_window;
};

} // namespace

// The page loads the patient's notes when it is shown, with ten blank rows
// after them and the first blank row current. Notes typed into the grid are
// stored as each cell is left: a date alone stores nothing and shows its
// weekday, the time then stores the note signed by the user; a note moved to
// another time or date leaves nothing at the old one; a note moved onto
// another note's time is refused with the database's error and keeps its
// key. The
// screen clear empties the page, which loads again when shown anew.
TEST_P(WardNursePage, TypedNotesAreStoredAsEachCellIsLeft)
{
    frm_W_Ip_Inf &w = open(QStringLiteral("100"), u("홍길동"));
    SpreadModel &grid = w.screen.Sp_W_NurseChart;
    EXPECT_EQ(grid.MaxRows(), 0) << "nothing before the page is shown";
    w.SSTab_W_Chart->setCurrentIndex(1);
    QApplication::processEvents();
    SpreadView *view = nurseView(w);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(grid.MaxRows(), 11);
    EXPECT_EQ(gridRow(grid, 1).toStdString(), "2026-03-05|목요일|0900|드레싱|안정|김간호|20260305|0900");
    EXPECT_EQ(view->currentIndex(), grid.index(1, 0)) << "the first blank row";
    EXPECT_TRUE(view->isColumnHidden(Col::StoredDate - 1));
    EXPECT_TRUE(view->isColumnHidden(Col::StoredTime - 1));

    EXPECT_EQ(orvtest::typeIntoCell(view, 2, Col::Date, u("2026-03-06")), QStringList());
    EXPECT_EQ(grid.text(2, Col::Week), u("금요일"));
    EXPECT_EQ(notesOf100().toStdString(), "20260305|0900|드레싱|안정|김간호") << "a date alone stores nothing";
    orvtest::typeIntoCell(view, 2, Col::Time, QStringLiteral("1030"));
    EXPECT_EQ(grid.text(2, Col::Time), QStringLiteral("1030"));
    EXPECT_EQ(view->model()->data(grid.index(1, Col::Time - 1)).toString(), QStringLiteral("10:30"));
    orvtest::typeIntoCell(view, 2, Col::Note, u("sleep ok"));
    EXPECT_EQ(notesOf100().toStdString(), "20260305|0900|드레싱|안정|김간호 ; 20260306|1030| |sleep ok|간호사");
    EXPECT_EQ(grid.text(2, Col::Signer), QString()) << "the signer shows after the next load";

    orvtest::typeIntoCell(view, 1, Col::Time, QStringLiteral("1100"));
    EXPECT_EQ(notesOf100().toStdString(), "20260305|1100|드레싱|안정|김간호 ; 20260306|1030| |sleep ok|간호사");
    EXPECT_EQ(gridRow(grid, 1).toStdString(), "2026-03-05|목요일|1100|드레싱|안정|김간호|20260305|1100");
    EXPECT_TRUE(msgs->shown().isEmpty());
    orvtest::chartShot(&w, "ward-nurse-chart.png");

    orvtest::typeIntoCell(view, 2, Col::Date, u("2026-03-05"));
    EXPECT_EQ(notesOf100().toStdString(), "20260305|1030| |sleep ok|간호사 ; 20260305|1100|드레싱|안정|김간호")
        << "moved to the new date";
    orvtest::typeIntoCell(view, 2, Col::Time, QStringLiteral("1100"));
    ASSERT_TRUE(orvtest::boxesShown(*msgs));
    ASSERT_EQ(msgs->shown().size(), 1) << "the database's error once: " << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(gridRow(grid, 2).toStdString(), "2026-03-05|목요일|1100||sleep ok||20260305|1030") << "its key kept";
    EXPECT_EQ(notesOf100().toStdString(), "20260305|1030| |sleep ok|간호사 ; 20260305|1100|드레싱|안정|김간호");

    w.Ward_Screen_Clear();
    EXPECT_EQ(grid.MaxRows(), 0);
    w.SSTab_W_Chart->setCurrentIndex(0);
    w.SSTab_W_Chart->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_EQ(grid.MaxRows(), 12);
    EXPECT_EQ(gridRow(grid, 1).toStdString(), "2026-03-05|목요일|1030||sleep ok|간호사|20260305|1030");
}

// The issue of two workstations on one patient's notes: this one shows R
// (0900) and S (1000); the other deletes R and moves S to 0900. A note typed
// into R's row then writes nothing: one box says the notes changed
// elsewhere, and the page reads them again, S at 0900 as stored.
TEST_P(WardNursePage, ANoteTypedIntoARowWhoseNoteWentElsewhereIsRefusedAndTheNotesReadAgain)
{
    exec(Sql("INSERT INTO nurse_chart (chartno_t, ymd_t, time_t, treatment_t, note_t, nursename_t)"
             " VALUES ('100', '20260305', '1000', 'V/S', 'S note', '박간호')"));
    AdoEngine().Close_Db();
    frm_W_Ip_Inf &w = open(QStringLiteral("100"), u("홍길동"));
    SpreadModel &grid = w.screen.Sp_W_NurseChart;
    w.SSTab_W_Chart->setCurrentIndex(1);
    QApplication::processEvents();
    SpreadView *view = nurseView(w);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(grid.MaxRows(), 12);
    orvtest::execElsewhere(db, {Sql("DELETE FROM nurse_chart WHERE chartno_t = '100' AND time_t = '0900'"),
                                Sql("UPDATE nurse_chart SET time_t = '0900' WHERE chartno_t = '100' AND time_t = '1000'")});

    orvtest::typeIntoCell(view, 1, Col::Note, u("Redit"));

    ASSERT_TRUE(orvtest::boxesShown(*msgs));
    EXPECT_EQ(msgs->texts(), QStringList{orv::ward::nurseNotesChangedElsewhere().text});
    EXPECT_EQ(notesOf100().toStdString(), "20260305|0900|V/S|S note|박간호");
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.MaxRows() == 11; })) << "the notes read again";
    EXPECT_EQ(gridRow(grid, 1).toStdString(), "2026-03-05|목요일|0900|V/S|S note|박간호|20260305|0900");
    EXPECT_EQ(msgs->shown().size(), 1);
}

// Without a patient's name the page loads nothing.
TEST_P(WardNursePage, WithoutANameNothingLoads)
{
    frm_W_Ip_Inf &w = open(QStringLiteral("100"), u(" "));
    w.SSTab_W_Chart->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(w.screen.Sp_W_NurseChart.MaxRows(), 0);
    EXPECT_FALSE(w.screen.NurseChart_Loaded_B);
}
ORV_DB_TEST_SUITE(WardNursePage);

namespace {

// The administration chart with the ward's pages, its patient 100 (홍길동)
// with one note; the user is 김의사.
class AdminNursePage : public orvtest::ChartWindowTest
{
protected:
    void SetUp() override
    {
        orvtest::ChartWindowTest::SetUp();
        if (IsSkipped())
            return;
        orv::ward::registerWindows();
        exec(Sql(kInsertPagesNote, {u("드레싱"), u(" "), u("김간호")}));
        AdoEngine().Close_Db();
    }
    QList<QList<Schema::Table>> initialTables() const override
    {
        return ChartWindowTest::initialTables() << orv::ward::tables();
    }
    // The chart's nurse page turned to with patient 100 shown; its grid's
    // view, null when there is none.
    static SpreadView *showNursePage(orv::chartwin::ChartWindow &w)
    {
        QWidget *page = w.Tab_W_Ip->findChild<QWidget *>(QStringLiteral("Page_Ward"));
        if (!page)
            return nullptr;
        orvtest::showChartPatient(w);
        w.Tab_W_Ip->setCurrentWidget(page);
        QApplication::processEvents();
        return page->findChild<SpreadView *>(QStringLiteral("Sp_W_NurseChart"));
    }
};

} // namespace

// The chart's nurse page loads its patient's notes through the ward when
// shown; cells typed into it store the notes through the ward, signed by
// the user, and a note that cannot be stored is told once; the chart's
// screen clear empties it, and shown again without a patient it loads
// nothing.
TEST_P(AdminNursePage, LoadedAndStoredThroughTheWard)
{
    orv::chartwin::ChartWindow &w = open(orv::chart::ChartVariant::Administration);
    orv::chart::ChartScreen &s = w.screen();
    QWidget *page = w.Tab_W_Ip->findChild<QWidget *>(QStringLiteral("Page_Ward"));
    ASSERT_NE(page, nullptr);
    auto *view = page->findChild<SpreadView *>(QStringLiteral("Sp_W_NurseChart"));
    ASSERT_NE(view, nullptr);
    orvtest::showChartPatient(w);

    w.Tab_W_Ip->setCurrentWidget(page);
    QApplication::processEvents();
    ASSERT_EQ(s.Sp_W_NurseChart.MaxRows(), 11);
    EXPECT_EQ(gridRow(s.Sp_W_NurseChart, 1).toStdString(), "2026-03-05|목요일|0900|드레싱||김간호|20260305|0900");
    EXPECT_EQ(view->currentIndex(), s.Sp_W_NurseChart.index(1, 0));

    orvtest::typeIntoCell(view, 2, Col::Date, u("2026-3-6"));
    orvtest::typeIntoCell(view, 2, Col::Time, QStringLiteral("0715"));
    orvtest::typeIntoCell(view, 1, Col::Treatment, u("clean"));
    EXPECT_EQ(notesOf100().toStdString(), "20260305|0900|clean| |김간호 ; 20260306|0715| | |김의사");
    EXPECT_EQ(gridRow(s.Sp_W_NurseChart, 2).toStdString(), "2026-3-6|금요일|0715||||20260306|0715");
    EXPECT_TRUE(msgs->shown().isEmpty());
    orvtest::typeIntoCell(view, 2, Col::Date, u("2026-03-05"));
    orvtest::typeIntoCell(view, 2, Col::Time, QStringLiteral("0900"));
    ASSERT_TRUE(orvtest::boxesShown(*msgs));
    EXPECT_EQ(msgs->shown().size(), 1) << "the database's error once: " << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(notesOf100().toStdString(), "20260305|0715| | |김의사 ; 20260305|0900|clean| |김간호");

    w.Chart_Screen_Clear();
    EXPECT_FALSE(s.NurseChart_Loaded_B);
    EXPECT_EQ(s.Sp_W_NurseChart.MaxRows(), 0);
    w.Tab_W_Ip->setCurrentIndex(0);
    w.Tab_W_Ip->setCurrentWidget(page);
    QApplication::processEvents();
    EXPECT_EQ(s.Sp_W_NurseChart.MaxRows(), 0) << "no patient shown";
}

// The administration chart's page likewise: this chart shows the note at
// 0900; another workstation deletes it and writes a new note at 0900. An
// edit of the old note's row writes nothing over the new one: one box, and
// the page shows the new note.
TEST_P(AdminNursePage, AnEditOfANoteDeletedElsewhereLeavesTheNewNoteAtItsTime)
{
    orv::chartwin::ChartWindow &w = open(orv::chart::ChartVariant::Administration);
    orv::chart::ChartScreen &s = w.screen();
    SpreadView *view = showNursePage(w);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(s.Sp_W_NurseChart.MaxRows(), 11);
    orvtest::execElsewhere(db, {Sql("DELETE FROM nurse_chart WHERE chartno_t = '100'"),
                                Sql("INSERT INTO nurse_chart (chartno_t, ymd_t, time_t, treatment_t, note_t, nursename_t)"
                                    " VALUES ('100', '20260305', '0900', 'new', 'new note', '최간호')")});

    orvtest::typeIntoCell(view, 1, Col::Treatment, u("old edit"));

    ASSERT_TRUE(orvtest::boxesShown(*msgs));
    EXPECT_EQ(msgs->texts(), QStringList{orv::ward::nurseNotesChangedElsewhere().text});
    EXPECT_EQ(notesOf100().toStdString(), "20260305|0900|new|new note|최간호");
    EXPECT_TRUE(QTest::qWaitFor([&] { return gridRow(s.Sp_W_NurseChart, 1).contains(u("new note")); }))
        << "the notes read again";
    EXPECT_EQ(gridRow(s.Sp_W_NurseChart, 1).toStdString(), "2026-03-05|목요일|0900|new|new note|최간호|20260305|0900");

    orvtest::typeIntoCell(view, 1, Col::Treatment, u("edit"));
    EXPECT_EQ(notesOf100().toStdString(), "20260305|0900|edit|new note|최간호") << "the new note read is written";
    EXPECT_EQ(msgs->shown().size(), 1);
}

// A note typed into the chart's nurse page and still in its editor when the
// chart is deleted: the chart's going commits it, and when it cannot be
// stored the failure is told once, after the chart has gone.
TEST_P(AdminNursePage, ANoteThatCannotBeStoredAsTheChartGoesIsToldAfterIt)
{
    QPointer<orv::chartwin::ChartWindow> w = &open(orv::chart::ChartVariant::Administration);
    QWidget *page = w->Tab_W_Ip->findChild<QWidget *>(QStringLiteral("Page_Ward"));
    ASSERT_NE(page, nullptr);
    auto *view = page->findChild<SpreadView *>(QStringLiteral("Sp_W_NurseChart"));
    ASSERT_NE(view, nullptr);
    orvtest::showChartPatient(*w);
    w->Tab_W_Ip->setCurrentWidget(page);
    QApplication::processEvents();
    exec(Sql("DROP TABLE nurse_chart"));
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, Col::Treatment - 1));
    QTest::keyClick(view, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(view->currentIndex()));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("clean"));
    msgs->clear();
    auto &boxes = static_cast<orvtest::ModalBox &>(*msgs);
    bool chartGoneAtTheBox = false;
    boxes.whileOpen = [&] { chartGoneAtTheBox = w.isNull(); };
    delete w.data();
    ASSERT_TRUE(orvtest::boxesShown(*msgs));
    EXPECT_EQ(msgs->shown().size(), 1) << msgs->texts().join(u'|').toStdString();
    EXPECT_TRUE(msgs->texts().at(0).contains(QLatin1String("nurse_chart"))) << msgs->texts().at(0).toStdString();
    EXPECT_TRUE(chartGoneAtTheBox);
}
ORV_DB_TEST_SUITE(AdminNursePage);
