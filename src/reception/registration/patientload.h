#pragma once
#include "app/db/class_adoengine.h"
#include "reception/registration/registrationpanel.h"

#include <QDate>
#include <QStringList>

namespace orv::app {
class SetupRecord;
} // namespace orv::app

// Clearing the registration panel and loading a patient into it.
namespace orv::reception {

// The department list of the panel: "00.모든과." then the department item of
// each configured claim department.
QStringList departmentItems(const orv::app::SetupRecord &setup);

// Selects the department item of code `kwa` (none, -1, when no item has it).
void selectDepartment(RegistrationPanel &p, short kwa, const orv::app::SetupRecord &setup);

// Empties the panel but for the chart number: lists at 0, the insurance
// class at 1, the user's department and room, 20 empty card rows, captions
// empty and the balance caption bare, no stored patient read. Unless
// `keepFamily`, no family criterion is selected. The working date stays.
void clearPanel(RegistrationPanel &p, bool keepFamily, const orv::app::SetupRecord &setup);

// "최근내원일:" and the last visit as "YYYY-MM-DD"; for a valid date "/초"
// when more than 30 days lie between it and `today` or it equals the first
// registration, else "/재".
QString lastDayCaption(const QString &ymdLast, const QString &ymdStart, const QDate &today);

// Clears the panel, then loads the patient of its chart number: "신 규" when
// there is none (false), else "수 정", the stored boxes and lists (the
// special-patient class stays 0), age and sex at the working date, the
// last-visit caption, the cards dated up to the working date newest first
// with 5 spare rows, the remembered family criterion (unless `keepFamily`)
// and the balance of the balance service when above 0; the panel remembers
// what it read of the stored patient (p.read). The patient and its
// cards are read on `db` (the program's connection when not given); a
// failed read is left for the windows' reporter.
bool loadPatient(RegistrationPanel &p, bool keepFamily, const orv::app::SetupRecord &setup, const QDate &today,
                 orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::reception
