#pragma once
#include "app/db/class_adoengine.h"

#include <QString>

#include <optional>

// The claim numbers of the form-060 files: one per file, recorded per
// claim month in `ediaskno` when the file is opened.
namespace orv::claimfiles::edi060 {

// The number the clerk is offered: the month's highest recorded number
// plus 1, 1 for a month with none; 0 when the read failed (the
// connection's Errors hold why).
short nextAskNo(const QString &ym, orv::app::AdoConnection &db = orv::app::programDb());

// Records `no` for the month, replacing a row of the same number: the
// delete and the insert in one transaction. False when either failed, and
// then the month's rows are as they were (the connection's Errors hold why).
bool recordAskNo(const QString &ym, short no, orv::app::AdoConnection &db = orv::app::programDb());

// The claim number an answer to "청구번호를 입력하세요" gives, read by the
// rule of typed numbers: a whole number from 1 to 9999 (blanks around it,
// full-width digits allowed); 0 for anything else, an empty answer and
// Cancel (no answer) included.
short askNoFromAnswer(const std::optional<QString> &answer);

} // namespace orv::claimfiles::edi060
