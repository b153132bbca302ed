#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"

#include <QDate>
#include <QString>

#include <optional>

// The screenee search: patients by one of six boxes, and the screenings of
// the patient chosen under a first line for a new screening today.
namespace orv::screening {

inline constexpr int kScreeneeLimit = 100;

// The patient search of box `box` (0 chart number, 1 name, 2 resident
// number, 3 home telephone, 4 guardian, 5 address) as the front desk runs
// it (the typed text matching itself), at most 100 patients. Nullopt for
// a blank text.
std::optional<orv::app::Sql> screeneeSearchSql(int box, const QString &typed);
// The patient grid: ten columns bound to their fields of `person`, with
// their headers, no rows.
void setupScreeneeList(orv::app::SpreadModel &patients);
// Runs it into `patients` (emptied first). -1 for a blank text (nothing
// done), otherwise the patients found; a failed read returns its error in
// `failure`, the grid empty.
int searchScreenees(orv::app::SpreadModel &patients, int box, const QString &typed, orv::app::Verdict &failure,
                    orv::app::AdoConnection &db = orv::app::programDb());

// The screening list: column 1 the date, column 2 the next date; line 1
// is today with "새로운검진등록".
void setupScreeningList(orv::app::SpreadModel &grid, const QDate &today);
// Cuts the list back to its first line and, for a chart number that is
// not blank, appends that patient's screenings, newest first.
orv::app::Verdict SearchLab_LoadScreenings(orv::app::SpreadModel &grid, const QString &chartNo,
                                           orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::screening
