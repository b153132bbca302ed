#pragma once
#include "app/base/publicstate.h"
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The ward board: one grid row per bed with the patient lying in it, and
// the beds and free beds counted per room class; and the admission and
// discharge list shown in the same grid.
//
// Grid columns: 1 room, 2 class tab number, 3 room (dark on a room's first
// bed, light grey on its further beds), 4 bed, 5 name, 6 start and 7 end
// date "YYYY-MM-DD", 8 doctor, 9 nurse, 10 stay kind, 11 chart number, 12
// guardian, 13 telephone, 14 main diagnosis, 15 operation, 16 memo, 17 stay
// number, 18 (the ward window's only) resident number, "/남/" or "/여/"
// and age; the ward window writes the stay's department into the row header.
// Each rebuild keeps the row picked (by room, bed, chart number and stay)
// active wherever it now stands (app/grid/keptactiverow.h).
namespace orv::ward {

inline constexpr int kBoardCols = 18;
inline constexpr int kBoardResidentCol = 18;

// The ward window's board, or the administration chart's reading copy (no
// department, no column 18).
enum class BoardHost { WardWindow, Administration };

// Rebuilds the board and returns the captions of the class tabs: tab 0
// "총: " and the beds, tab 1 "빈: " and the free beds, then one tab per
// class in its board order, its name, ":", a blank and its free beds. Only
// beds of a listed class have rows. A current stay (not confirmed
// discharged) is placed on the row of its own room and bed and counted as
// occupied there; a stay on no listed bed is neither shown nor counted; of
// two stays on one bed the row shows the later in chart-number, stay order
// and both count. A failed class read leaves "총:" and "빈:", a failed
// bed read the grid empty, a failed stay read the beds free (the failure is
// left for the windows' reporter).
QStringList Load_Ward_Board(orv::app::SpreadModel &grid, BoardHost host,
                            orv::app::AdoConnection &db = orv::app::programDb());

// The rows a class tab hides (index = grid row; row 0 never): tab 0 none,
// tab 1 the occupied beds (a name in column 5), a class tab t the beds of
// other classes (column 2) and, with `freeOnly` ("빈병실만"), the occupied.
QList<bool> boardHiddenRows(const orv::app::SpreadModel &grid, int tab, bool freeOnly);

// Sorts every row by column `col` (row headers move with their rows) in the
// order that follows `before` (descending after ascending, else ascending);
// the room column sorts its beds ascending within a room. Returns the order
// used and, in `firstFilled`, the first row whose sort column is not empty
// (0 when none).
Qt::SortOrder sortBoard(orv::app::SpreadModel &grid, int col, Qt::SortOrder before, int *firstFilled = nullptr);

// Column 18's text: the resident number, "/남/" (7th digit 1 or 3) or
// "/여/" (2 or 4) and the age; empty for any other 7th digit.
QString residentText(const QString &jumin, const QString &age);

// The patient of a board or list row: department (row header), name (5),
// chart number (11), main diagnosis (14), and resident number, sex and age
// split from column 18; none for a row below 1 or without a chart number
// or a name.
struct BoardPick {
    short kwa = 0;
    QString name;
    QString chartNo;
    QString diagnosis;
    QString jumin;
    QString sex;
    QString age;
};
std::optional<BoardPick> boardPick(const orv::app::SpreadModel &grid, int row);

// Hands the picked patient over in `dim` with today "YYYYMMDD" as its
// date; the department and the main diagnosis (Tel_T) only with
// `withDepartment` (the double click), else they keep their values.
void publishPick(const BoardPick &pick, bool withDepartment, const QString &todayYmd,
                 orv::app::PublicDimRecord &dim = Public_Dim());

// The admission and discharge list: stays (of every state) begun or
// ended within the period, optionally of one department (the department
// list's item, "NN." its code; index 0 "00.모든과" all).
struct WardListFilter {
    bool discharged = false;
    QDate from;
    QDate to;
    int kwaIndex = 0;
    QString kwaItem;
};

// Fills the grid (columns 3 to 18; 1, 2 and the row header empty) with one
// row per stay that has a patient row, by start or end date; `count` gets
// "총 N 명". A failed query leaves the grid empty and is the verdict (the
// database's error), `count` empty.
orv::app::Verdict IpTe_List_Load(orv::app::SpreadModel &grid, const WardListFilter &filter, QString *count,
                                 orv::app::AdoConnection &db = orv::app::programDb());

// Print headers: the board's centred title with the print date
// ("YYYY년 m월 d일") and two line feeds; the list's "입원환자 현황 [from ~ to] "
// (or "퇴원...") followed by the count caption.
QString boardPrintHeader(const QDate &printed);
QString listPrintHeader(bool discharged, const QString &from, const QString &to, const QString &countCaption);

} // namespace orv::ward
