#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QList>
#include <QString>

// Deleting a patient's or a chart's rows: every statement in one
// transaction, all or none, the outcome told in the system's words.
namespace orv::reception {

// One statement of a deletion and the name its failure is reported under.
struct DeletionStep {
    QString label;
    orv::app::Sql sql;
};

// Runs `steps` in order on `db` (the program's connection when not given) in
// one transaction. Verdicts: told(`doneText`, title "삭제", warning icon)
// after the commit; refused after the rollback, titled "삭제오류" with a
// warning icon: "[", the first failing step's label, "]", a line break,
// "오류번호 : " and the database's number of the error, a line break,
// "오류내용 : " and its text; a connection that could not be opened gives
// its failure, taken. Nothing is changed unless every step succeeds.
orv::app::Verdict deleteInOneTransaction(const QList<DeletionStep> &steps, const QString &doneText,
                                         orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::reception
