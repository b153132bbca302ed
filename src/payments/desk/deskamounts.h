#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/grid/cellnumbers.h"

#include <QList>

#include <QString>

// Small helpers of the reception payment desk: amounts as its grids show
// them, and the right every payment write at reception needs.
namespace orv::payments {

// An amount as "###,###,###": whole won, rounded half away from zero, with
// thousands commas; 0 gives the empty text, as the grids show it.
QString wonText(double amount);
// A cell's amount: digits with or without commas and a sign; anything else
// (an empty cell) is 0.
double cellWon(const QString &text);
// A desk grid's amount at (row, col): a typed cell (one with a number field)
// read by the rule of typed numbers (0 when refused), any other as the desk
// wrote it (cellWon).
double gridWon(const orv::app::SpreadModel &grid, int row, int col);
// Every typed cell of a desk grid read as a save reads them: the first one
// the rule of typed numbers refuses is kept with its cell.
orv::app::CellNumbers typedCells(const orv::app::SpreadModel &grid);

// Reception level 2 with a user logged in; else the refusal "로그인한 '" +
// id + "' 사용자는 권한이 제한되어 있습니다. 사용자등록을 확인하세요"
// (title "사용자 권한 제한").
orv::app::Verdict receptionWriteRight();

// Runs the statements in one transaction on `db`: done() after the commit,
// else the first database error and nothing changed (failureOn).
orv::app::Verdict runInOneTransaction(const QList<orv::app::Sql> &statements,
                                      orv::app::AdoConnection &db = orv::app::programDb());

// The write of one stored row that a desk's list or sheet shows (a visit
// row, a payment row), by the key it read, with `more` statements after it,
// in one transaction on `db`. The row is found by its key or not at all
// (its key is its own, never another's): when `row` changes none (the row
// was deleted elsewhere since it was read) nothing is kept and the verdict
// is orv::billing::paymentRowGone(); else as runInOneTransaction.
orv::app::Verdict runOnListedRow(const orv::app::Sql &row, const QList<orv::app::Sql> &more,
                                 orv::app::AdoConnection &db = orv::app::programDb());

// The verdict of a statement that failed on `db`: the database's first
// error; when `db` is closed because it could not be opened, the failure
// that opening recorded, taken (DbFailures).
orv::app::Verdict failureOn(const orv::app::AdoConnection &db);

// The logged-in user's name cut to 20 bytes (one blank when empty).
QString userName20();

} // namespace orv::payments
