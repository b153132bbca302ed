#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/db/storedstamp.h"
#include "app/grid/spreadmodel.h"
#include "app/text/numbertext.h"

#include <QString>

#include <functional>

// The ward's order sheet (work sheet): a patient's order lines of one date,
// typed or picked up from charts, kept in `order_sheet` (key chart number,
// date, line). The sheet grid Sp_W_OrderSheet and the history grid
// Sp_W_OrderSheetOld have ten columns: 1 code, 2 order text, 3 dose,
// 4 times, 5 usage code, 6 usage text, 7 additional instruction,
// 8 doctor's and 9 nurse's signature, 10 confirmed (a check box).
namespace orv::ward {

inline constexpr int kOrderSheetCols = 10;
// Blank rows that always follow the lines of the sheet grid.
inline constexpr int kOrderSheetBlankRows = 50;
// Lines the history shows at most, newest date first.
inline constexpr int kOrderSheetHistoryLines = 500;

// The table's definition for the ward's schema place.
orv::app::Schema::Table orderSheetSchema();

// The ten columns with their headers; column 10 a check box. The history
// is `viewOnly`: none of its cells can be edited or ticked.
void setUpOrderSheetGrid(orv::app::SpreadModel &grid, bool viewOnly = false);

// Loads the sheet of `chartNo` (trimmed) and `ymd` (YYYYMMDD) into `sheet`
// followed by 50 blank rows, and the patient's newest 500 lines of every
// date into `history`, each date introduced by a light grey row with the
// date as YYYY-MM-DD in column 2. Does nothing while `loaded` is set, and
// sets it. A failed read is the database's error; the grids keep what was
// written so far.
// `read`, when given, remembers what was read of the sheet.
orv::app::Verdict OrderSheet_Load(orv::app::SpreadModel &sheet, orv::app::SpreadModel &history, bool &loaded,
                                  const QString &chartNo, const QString &ymd,
                                  orv::app::AdoConnection &db = orv::app::programDb(),
                                  orv::app::StoredRead *read = nullptr);

// A cell of the sheet changed by the user. Only the code (column 1) acts:
// a code fetches column 2, the item's name in the drug and fee master
// (Korean, else English) of its newest version dated on or before
// `lookupYmd` (YYYYMMDD or YYYY-MM-DD), empty when not found; an emptied
// code clears the whole row.
void orderSheetCellChanged(orv::app::SpreadModel &sheet, int col, int row, const QString &lookupYmd,
                           orv::app::AdoConnection &db = orv::app::programDb());

// The field of the dose (column 3, "Dos") and times (column 4, "횟수")
// cells, read by the rule of typed numbers with a unit word after the
// number, as nurses write them ("2정", "3회"); "1/2" and "반알" are refused.
orv::app::NumberField orderSheetField(int col);

// Replaces the stored lines of `chartNo` and `ymd` by the sheet's rows that
// have a code or a text, numbered 1, 2, 3 ... in grid order (blank rows
// dropped): the delete and the inserts are one transaction, so a failure
// keeps the stored sheet whole and is the database's error. "저장 완료"
// after the commit. Nothing without a chart number. A dose or times cell
// its field refuses (orderSheetField) refuses the save, naming the column,
// and nothing is written.
orv::app::Verdict OrderSheet_Save(const orv::app::SpreadModel &sheet, const QString &chartNo, const QString &ymd,
                                  orv::app::AdoConnection &db = orv::app::programDb());
// OrderSheet_Save over the sheet a screen read (`read`, then what the save
// wrote): a sheet stored elsewhere since is written over only after the
// user agreed to the question naming the patient, the date and when it was
// read (title "다른 곳에서 바뀐 오더지", Yes/No, No the default); No writes
// nothing and gives `reopen`.
struct SheetSave {
    orv::app::Verdict verdict;
    bool reopen = false;
};
SheetSave OrderSheet_Save_Read(const orv::app::SpreadModel &sheet, const QString &chartNo, const QString &ymd,
                               orv::app::StoredRead &read, orv::app::AdoConnection &db = orv::app::programDb());

// The question before a delete and its title.
QString orderSheetDeleteQuestion();
QString orderSheetDeleteTitle();

// Deletes the stored lines of `chartNo` and `ymd` when `confirm` (the
// window's question) answers yes, then empties the sheet grid to 50 blank
// rows; the history is left as it is. Nothing, and no question, without a
// chart number. A failed delete changes nothing and is the database's
// error. `read`, when it holds what the screen read of this sheet, then
// holds the sheet as the delete left it (no lines), so that the screen's
// next save over it asks nothing.
orv::app::Verdict OrderSheet_Delete(orv::app::SpreadModel &sheet, const QString &chartNo, const QString &ymd,
                                    const std::function<bool()> &confirm, orv::app::StoredRead *read = nullptr,
                                    orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::ward
