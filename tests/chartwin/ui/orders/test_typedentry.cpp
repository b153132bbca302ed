// A code typed into a cell's editor and entered with Enter, as a user types
// it, in every grid of the chart windows whose Enter looks a code up.
#include "chartwin/ui/chartwindowfixture.h"
#include "support/celltyping.h"

#include "app/base/msgservice.h"
#include "app/ui/spreadview.h"
#include "chartwin/ui/picklists/frm_w_rtinsert.h"

using namespace orv::app;
using namespace orv::chartwin;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

// Diagnosis and Orders are grids of a chart window; RoutineLines belongs to frm_W_RtInsert, so
// that case opens no chart and its variant is not read.
enum class Grid { Diagnosis, Orders, RoutineLines };

struct TypedCase {
    const char *name;
    Grid grid;
    ChartVariant variant;
    int row;
    int col;
    const char *typed;
    int filledCol;         // the column the look-up fills
    const char *filled;    // with this text (UTF-8)
    QPoint cursor;         // (column, row) current after the Enter; (0, 0): not checked
};

// Order lines start at row 2. After the look-up a diagnosis moves down to the next code cell, (1,
// 2), while an order or routine line moves along to column 3 of its own row.
const TypedCase kTyped[] = {
    {"doctor_diagnosis", Grid::Diagnosis, ChartVariant::Doctor, 1, 1, "j00", 2, "급성 비인두염", {1, 2}},
    {"administration_diagnosis", Grid::Diagnosis, ChartVariant::Administration, 1, 1, "j00", 2, "급성 비인두염",
     {1, 2}},
    {"doctor_order_line", Grid::Orders, ChartVariant::Doctor, 2, 1, "a100", 2, "아스피린", {3, 2}},
    {"administration_order_line", Grid::Orders, ChartVariant::Administration, 2, 1, "a100", 2, "아스피린", {}},
    {"routine_line", Grid::RoutineLines, ChartVariant::Doctor, 1, 1, "a100", 2, "아스피린", {3, 1}},
};

using TypedEntry = orvtest::ChartWindowTest;

// Turns the 0-based current index into the 1-based (column, row) used by the table's cursor field.
QPoint cursorOf(const SpreadView *view) { return {view->currentIndex().column() + 1, view->currentIndex().row() + 1}; }

TEST_P(TypedEntry, TypedCodeIsInTheCellWhenEnterLooksItUp)
{
    // Both masters are filled once, before the loop, with upper-case codes; the table types them
    // in lower case, so every case also shows that the look-up ignores case.
    exec(Sql("INSERT INTO dis (code_t, codemy_t, nmk_t, nme_t, kwa_i, mansung_i) VALUES (?, ?, ?, ?, ?, ?)",
             {u("J00"), u("J00"), u("급성 비인두염"), u("Acute nasopharyngitis"), 1, 0}));
    exec(Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, nme_t, bunbohum_i, bunilban_i, priceje_s) "
             "VALUES ('20050101', 'A100', 'Y100', ?, 'aspirin', 12, 3, 100)",
             {u("아스피린")}));
    AdoEngine().Close_Db();
    Setup_Rec().User.Dis_KorName_B = true;
    Setup_Rec().User.Cho_KorMedi_B = true;
    for (const TypedCase &c : kTyped) {
        SCOPED_TRACE(c.name);
        msgs->clear();
        // Built anew in every round and destroyed at its end, but shown only for the routine case;
        // view and grid point into it then and must not outlive the round.
        frm_W_RtInsert routine;
        SpreadView *view = nullptr;
        SpreadModel *grid = nullptr;
        if (c.grid == Grid::RoutineLines) {
            // Gives the list rows to type into; the case uses row 1.
            routine.lines.setMaxRows(5);
            routine.show();
            view = routine.Sp_W_RtList;
            grid = &routine.lines;
        } else {
            ChartWindow &w = open(c.variant);
            orvtest::showChartPatient(w);
            const bool dis = c.grid == Grid::Diagnosis;
            view = w.grids.value(dis ? u("Sp_W_Dis") : u("Sp_W_Slip"));
            grid = dis ? &w.screen().Sp_W_Dis : &w.screen().Sp_W_Slip;
        }
        ASSERT_NE(view, nullptr);

        const QStringList warnings = orvtest::typeIntoCell(view, c.row, c.col, QString::fromLatin1(c.typed));

        EXPECT_EQ(grid->text(c.row, c.filledCol).toStdString(), c.filled) << "looked up from the master";
        // Compared without case or padding, so the cell may hold either the text as typed or the
        // master's spelling, j00 or J00.
        EXPECT_EQ(grid->text(c.row, c.col).trimmed().toUpper(), QString::fromLatin1(c.typed).toUpper());
        // Cells count from 1, so the null point (0, 0) can't be a real position and marks a case
        // without a cursor check.
        if (!c.cursor.isNull()) {
            EXPECT_EQ(cursorOf(view), c.cursor);
        }
        // Joined to one string so that a failure prints the messages themselves; an empty list
        // joins to "".
        EXPECT_EQ(warnings.join(u("\n")).toStdString(), "");
        EXPECT_EQ(msgs->texts().join(u("\n")).toStdString(), "");
        EXPECT_FALSE(view->editing());
    }
}

ORV_DB_TEST_SUITE(TypedEntry);

} // namespace
