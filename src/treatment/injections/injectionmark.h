#pragma once
#include "app/db/class_adoengine.h"

#include <QString>

#include <optional>

// The injection room's done mark on the visit row: `SW_Etc2_I` of `list`
// holds the number of injection items waiting (1 to 10) and that number
// plus 10 once they are given.
namespace orv::treatment {

enum class InjectionMark {
    Given,     // "주사완료-Ins": adds 10 to a value of 1 to 10
    TakenBack, // "취소": subtracts 10 from a value above 10
};

// Changes the mark of the outpatient visit (`ipwe_i` 1) of `chartNo` on
// `ymd` ("YYYYMMDD") in department `kwa` by one conditional update, so two
// workstations marking at once never add or subtract 10 twice. Whether
// the value changed (a value out of range stays as it is); nullopt when
// the update failed (the database's text in db.Errors).
std::optional<bool> changeInjectionMark(const QString &chartNo, const QString &ymd, short kwa, InjectionMark mark,
                                        orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::treatment
