#pragma once
#include "app/db/class_adoengine.h"

#include <QString>
#include <QStringList>

// The master tables a clinic loads from outside (the README's "Master data
// from outside"): `medi` (drugs and fees), `automedi` (automatic fees),
// `dis` (diseases), `johap` (insurers) and `post` (postal codes). A new
// database has them empty, and until `medi` and `automedi` hold rows the
// cash desk bills 0 without a word; the main window says so at login.
namespace orv::app::MasterTables {

// The tables in the order the notice names them: medi, automedi, dis,
// johap, post.
QStringList names();

// The tables of names() that exist on `db` and hold no row, in that order.
// A table the database lacks (its subsystem is not built) is not named, nor
// is one whose read fails (the failure is left for the windows' reporter).
QStringList empty(AdoConnection &db = programDb());

// The status line's text for the tables `empty` names: nothing unless
// `medi` or `automedi` is among them; else "기초자료가 비어 있습니다: " and
// each empty table as "약품·수가(medi)", ", " between them, then ". 불러오는
// 방법은 README의 \"Master data from outside\"에 있습니다.".
QString notice(const QStringList &empty);

} // namespace orv::app::MasterTables
