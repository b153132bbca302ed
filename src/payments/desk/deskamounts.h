#pragma once
#include "app/base/verdict.h"
#include "app/db/adoconnection.h"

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

// Reception level 2 with a user logged in; else the refusal "로그인한 '" +
// id + "' 사용자는 권한이 제한되어 있습니다. 사용자등록을 확인하세요"
// (title "사용자 권한 제한").
orv::app::Verdict receptionWriteRight();

// Runs the statements in one transaction on the program-wide engine's
// connection: done() after the commit, else the first database error and
// nothing changed (failed() when the connection could not open).
orv::app::Verdict runInOneTransaction(const QList<orv::app::Sql> &statements);

// The logged-in user's name cut to 20 bytes (one blank when empty).
QString userName20();

} // namespace orv::payments
