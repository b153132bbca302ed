#include "chart/support/chartdb.h"
#include "examdesks/examdesksfixture.h"
#include "support/celltyping.h"
#include "support/dbtest.h"
#include "support/modalbox.h"

#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/settings/setup_rec.h"
#include "app/text/typedtime.h"
#include "app/ui/spreadview.h"
#include "examdesks/ui/examdeskshell.h"
#include "examdesks/ui/examdeskswindows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

namespace {

// How a desk opens P1: the chart number typed and Enter, a double click on
// the worklist's row, or handed over by a chart window.
enum class Opening { Typed, Worklist, HandedOver };

// P1's lines of today at each desk: the laboratory's WBC and Hb ordered
// (catalogue rows 2 and 3 under a heading; CRP on row 4 not ordered), two
// x-ray films and a third, three physiotherapy treatments.
template <class Base>
class DeskLines : public Base
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::masterdata::tables(), orv::reception::tables(), orv::chart::tables(), orv::examdesks::tables()};
    }
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped())
            return;
        registerWindows();
        Clock::setFixed(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
        Class_W_SubFunction::Public_Dim_Clear();
        Setup_Rec().Kwa(1).Hos.Kwa_I = 1;
        this->exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES ('P1', '홍길동', '8001011234567')"));
        this->exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, timejinrou_t, "
                       "sw_degi_i, SW_Lab_I, SW_Xray_I, SW_Physic_I) VALUES "
                       "('P1', '20261201', 1, 1, 1, '홍길동', '0900', '0910', 1, 1, 1, 1)"));
        this->exec(Sql("INSERT INTO lab_setup (g_t, n_t, code_t, nm_t, min_t, max_t, row_i, unit_t) VALUES "
                       "('A', '*', 'CA', 'Blood', ' ', ' ', 1, ' '), ('A', '1', 'C1', 'WBC', ' ', ' ', 2, ' '), "
                       "('A', '2', 'C2', 'Hb', ' ', ' ', 3, ' '), ('A', '3', 'C3', 'CRP', ' ', ' ', 4, ' ')"));
        this->exec(Sql("INSERT INTO lab_list (chartno_t, ymd_t, listrow_i, kwa_i, g_t, n_t, code_t, min_t, value_t) "
                       "VALUES ('P1', '20261201', 1, 1, 'A', '1', 'C1', '지시', ' '), "
                       "('P1', '20261201', 2, 1, 'A', '2', 'C2', '지시', ' ')"));
        this->exec(Sql("INSERT INTO xray_setup (g_t, n_t, code_t, nm_t, row_i) VALUES "
                       "('X', '1', 'G1001', 'Chest PA', 1), ('X', '2', 'G1002', 'Skull AP', 2)"));
        this->exec(Sql("INSERT INTO xray_list (chartno_t, ymd_t, listrow_i, g_t, n_t, dos_s, yb_t, ybname_t, yesno_i, "
                       "max_t, value_t) VALUES ('P1', '20261201', 1, 'X', '1', 1, '00', 'PA', 0, ' ', ' '), "
                       "('P1', '20261201', 2, 'X', '2', 1, '00', 'AP', 0, ' ', ' '), "
                       "('P1', '20261201', 3, 'X', '1', 1, '00', 'PA', 0, ' ', ' ')"));
        this->exec(Sql(orvtest::kCreateSelectItem));
        this->exec(Sql("INSERT INTO physic_setup (g_t, n_t, code_t, nm_t, min_t, max_t, row_i) VALUES "
                       "('P', '1', 'MM010', 'HP', ' ', ' ', 1), ('P', '2', 'MM020', 'ICT', ' ', ' ', 2), "
                       "('P', '3', 'MM030', 'TENS', ' ', ' ', 3)"));
        this->exec(Sql("INSERT INTO physic_list (chartno_t, ymd_t, listrow_i, g_t, n_t, code_t, pre_t, sttime_t, "
                       "edtime_t, value_t) VALUES ('P1', '20261201', 1, 'P', '1', 'MM010', ' ', ' ', ' ', ' '), "
                       "('P1', '20261201', 2, 'P', '2', 'MM020', ' ', ' ', ' ', ' '), "
                       "('P1', '20261201', 3, 'P', '3', 'MM030', ' ', ' ', ' ', ' ')"));
    }
    void TearDown() override
    {
        delete desk.data();
        Base::TearDown();
    }
    // The lines `query` reads (line number, value) as "line:value", values trimmed.
    static QString lines(const char *query)
    {
        QStringList out;
        for (const QString &r : orvtest::rows(Sql(query)))
            out << r.section(u'|', 0, 0) + u':' + r.section(u'|', 1).trimmed();
        return out.join(u' ');
    }
    // The desk's grid of today's lines.
    SpreadView *grid(Desk d) const
    {
        const char *names[] = {"Sp_W_LabSetup", "Sp_W_XraySetup", "Sp_W_PhysicSetup"};
        return desk->findChild<SpreadView *>(QLatin1String(names[int(d)]));
    }
    // Desk `d` shown and P1 opened as `how` says.
    void openP1(Desk d, Opening how)
    {
        if (how == Opening::HandedOver) {
            Public_Dim().ChartNo_T = QStringLiteral("P1");
            Public_Dim().Nm_T = u("홍길동");
            Public_Dim().Ymd_T = QStringLiteral("2026-12-01");
            Public_Dim().Kwa_I = 1;
        }
        desk = new ExamDeskShell(d);
        desk->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
        if (how == Opening::Typed) {
            QTest::mouseClick(desk->Mask_W_In, Qt::LeftButton);
            QTest::keyClicks(desk->Mask_W_In, QStringLiteral("P1"));
            QTest::keyClick(desk->Mask_W_In, Qt::Key_Return);
        } else if (how == Opening::Worklist) {
            ASSERT_EQ(desk->Sp_W_Degi.MaxRows(), 1);
            const QPoint at = desk->Sp_W_Degi_View->visualRect(desk->Sp_W_Degi.index(0, 0)).center();
            QTest::mouseClick(desk->Sp_W_Degi_View->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(desk->Sp_W_Degi_View->viewport(), Qt::LeftButton, {}, at);
        }
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        ASSERT_EQ(desk->Panel_W_Inf[0]->text(), u("홍길동"));
    }
    // Clicks the cell (row, col from 1) of the view, as the user does.
    static void clickCell(SpreadView *view, int row, int col)
    {
        const QModelIndex at = view->model()->index(row - 1, col - 1);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
    }
    // Each value typed at the cursor and Enter.
    static void typeDown(const QStringList &values)
    {
        for (const QString &value : values) {
            orvtest::typeAtFocus(value);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
    }

    QPointer<ExamDeskShell> desk;
};

// A desk opened on P1, and a column of values then typed from a printout,
// each followed by Enter.
struct ColumnTyping {
    const char *name;
    Desk desk;
    Opening opening;
    int openedCol, openedRow; // the cell current once the patient is open
    int col, firstRow;        // the column typed down, from this row
    const char *values[2];
    const char *lines; // the stored lines, "line:value" by line number
    const char *query;
};

constexpr auto kLabResults =
    "SELECT listrow_i, value_t FROM lab_list WHERE chartno_t = 'P1' AND ymd_t = '20261201' ORDER BY listrow_i";
constexpr auto kXrayResults =
    "SELECT listrow_i, value_t FROM xray_list WHERE chartno_t = 'P1' AND ymd_t = '20261201' ORDER BY listrow_i";
constexpr auto kPhysicStarts =
    "SELECT listrow_i, sttime_t FROM physic_list WHERE chartno_t = 'P1' AND ymd_t = '20261201' ORDER BY listrow_i";
constexpr auto kPhysicEnds =
    "SELECT listrow_i, edtime_t FROM physic_list WHERE chartno_t = 'P1' AND ymd_t = '20261201' ORDER BY listrow_i";
constexpr auto kPhysicResults =
    "SELECT listrow_i, value_t FROM physic_list WHERE chartno_t = 'P1' AND ymd_t = '20261201' ORDER BY listrow_i";

const ColumnTyping kColumns[] = {
    {"laboratory_results", Desk::Lab, Opening::Typed, 7, 2, 7, 2, {"7.5", "105"}, "1:7.5 2:105", kLabResults},
    {"laboratory_results_from_the_worklist", Desk::Lab, Opening::Worklist, 7, 2, 7, 2, {"7.5", "105"}, "1:7.5 2:105",
     kLabResults},
    {"laboratory_results_handed_over", Desk::Lab, Opening::HandedOver, 7, 2, 7, 2, {"7.5", "105"}, "1:7.5 2:105",
     kLabResults},
    {"xray_results", Desk::Xray, Opening::Typed, 1, 1, 13, 1, {"normal", "fracture"}, "1:normal 2:fracture 3:",
     kXrayResults},
    {"xray_results_from_the_worklist", Desk::Xray, Opening::Worklist, 1, 1, 13, 1, {"normal", "fracture"},
     "1:normal 2:fracture 3:", kXrayResults},
    {"physiotherapy_start_times", Desk::Physic, Opening::Typed, 7, 1, 5, 1, {"1540", "1600"}, "1:1540 2:1600 3:",
     kPhysicStarts},
    {"physiotherapy_results_from_the_worklist", Desk::Physic, Opening::Worklist, 7, 1, 7, 1, {"good", "fair"},
     "1:good 2:fair 3:", kPhysicResults},
    {"physiotherapy_end_times_handed_over", Desk::Physic, Opening::HandedOver, 7, 1, 6, 1, {"1600", "16:20"},
     "1:1600 2:16:20 3:", kPhysicEnds},
};

class DeskColumnTyping : public DeskLines<DbCaseTest<ColumnTyping>>
{
};

using PhysicTimeCells = DeskLines<DbTest>;

} // namespace

// The patient opened (the chart number typed and Enter, a worklist row
// double-clicked, handed over by a chart): the grid has the focus on the
// cell the desk names (the laboratory: the result of the first line of the
// date). Each value typed and Enter is stored on its own line, and the
// cursor goes down the column: the next value never replaces the one just
// stored.
TEST_P(DeskColumnTyping, EachValueTypedAndEnteredIsStoredOnItsOwnLine)
{
    ASSERT_NO_FATAL_FAILURE(openP1(row().desk, row().opening));
    SpreadView *view = grid(row().desk);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), view);
    EXPECT_EQ(view->currentIndex(), view->model()->index(row().openedRow - 1, row().openedCol - 1));

    if (row().col != row().openedCol)
        clickCell(view, row().firstRow, row().col);
    typeDown({QString::fromLatin1(row().values[0]), QString::fromLatin1(row().values[1])});

    EXPECT_TRUE(QTest::qWaitFor([&] { return lines(row().query) == QLatin1String(row().lines); }))
        << lines(row().query).toStdString();
    EXPECT_EQ(view->currentIndex(), view->model()->index(row().firstRow + 1, row().col - 1));
    EXPECT_FALSE(view->editing());
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();
}

ORV_DB_CASE_TEST_SUITE(DeskColumnTyping, kColumns);

// The room types start times down their column and then a remark where the
// third line's start time goes: the remark is no time, so it is refused with
// one box and stays in the cell's editor, nothing stored over that line; Esc
// then leaves the line as it was.
TEST_P(PhysicTimeCells, ATimeCellTakesOnlyATime)
{
    ASSERT_NO_FATAL_FAILURE(openP1(Desk::Physic, Opening::Typed));
    SpreadView *view = grid(Desk::Physic);
    clickCell(view, 1, 5);
    typeDown({QStringLiteral("1540"), QStringLiteral("1600")});
    const QModelIndex third = view->model()->index(2, 4);
    ASSERT_EQ(view->currentIndex(), third);
    QTest::keyClick(view, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(third));
    ASSERT_NE(editor, nullptr);
    orvtest::typeText(editor, u("양호"));
    QTest::keyClick(editor, Qt::Key_Return);

    ASSERT_TRUE(orvtest::boxesShown(*msgs));
    EXPECT_EQ(msgs->texts(), QStringList{readTypedTime(u("양호"), QStringLiteral("S_Time")).refusal});
    EXPECT_EQ(view->indexWidget(third), editor) << "kept in its editor";
    EXPECT_EQ(editor->text(), u("양호"));
    EXPECT_EQ(lines(kPhysicStarts), QStringLiteral("1:1540 2:1600 3:"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(view->editing());
    EXPECT_EQ(desk->Sp_W_PhysicSetup.text(3, 5).trimmed(), QString());
    EXPECT_EQ(lines(kPhysicStarts), QStringLiteral("1:1540 2:1600 3:"));
    EXPECT_EQ(msgs->shown().size(), 1);
}

ORV_DB_TEST_SUITE(PhysicTimeCells);

namespace {

// Another workstation, after the desk read P1's lines, deletes the line of
// the row typed on next (the chart sending its paper again) or stores its
// result.
struct SentAgainTyping {
    const char *name;
    Desk desk;
    const char *elsewhere;
    int row, col; // the cell typed on, refused
    int nextRow;  // the cell Enter moved to, in the same column
    const char *refused, *next;
    const char *lines; // the stored lines at the end
    const char *query;
};

const SentAgainTyping kSentAgain[] = {
    // Hb's line deleted; CRP below it has no line yet and takes a new one.
    {"laboratory", Desk::Lab, "DELETE FROM lab_list WHERE listrow_i = 2", 3, 7, 4, "13.1", "0.3", "1: 2:0.3",
     kLabResults},
    {"xray", Desk::Xray, "UPDATE xray_list SET value_t = 'seen' WHERE listrow_i = 2", 2, 13, 3, "normal",
     "fracture", "1: 2:seen 3:fracture", kXrayResults},
    {"physiotherapy", Desk::Physic, "UPDATE physic_list SET value_t = 'seen' WHERE listrow_i = 2", 2, 7, 3, "good",
     "fair", "1: 2:seen 3:fair", kPhysicResults},
};

class LinesSentAgain : public DeskLines<DbCaseTest<SentAgainTyping>>
{
};

} // namespace

// The value typed on that row is refused with one box and the desk reads
// the lines again; the cursor stays on the cell Enter moved to, and the next
// value typed there is stored on that row's line.
TEST_P(LinesSentAgain, TheCursorStaysOnTheCellEnterMovedToWhenTheLinesAreReadAgain)
{
    ASSERT_NO_FATAL_FAILURE(openP1(row().desk, Opening::Typed));
    SpreadView *view = grid(row().desk);
    orvtest::execElsewhere(db, {Sql(row().elsewhere)});
    const QString before = lines(row().query);

    clickCell(view, row().row, row().col);
    typeDown({QString::fromLatin1(row().refused)});
    ASSERT_TRUE(orvtest::boxesShown(*msgs));
    EXPECT_EQ(msgs->shown().size(), 1) << msgs->texts().join(u'|').toStdString();
    // Read again once the box has gone, the grid given the focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget() && QApplication::focusWidget() == view; }));
    const QModelIndex moved = view->model()->index(row().nextRow - 1, row().col - 1);
    EXPECT_EQ(view->currentIndex(), moved)
        << "row " << view->currentIndex().row() + 1 << ", column " << view->currentIndex().column() + 1;
    EXPECT_EQ(lines(row().query), before) << "the refused value stored nowhere";

    typeDown({QString::fromLatin1(row().next)});
    EXPECT_TRUE(QTest::qWaitFor([&] { return lines(row().query) == QLatin1String(row().lines); }))
        << lines(row().query).toStdString();
    EXPECT_EQ(msgs->shown().size(), 1);
}

ORV_DB_CASE_TEST_SUITE(LinesSentAgain, kSentAgain);
