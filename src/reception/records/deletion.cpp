/*
 * Runs a list of statements as one unit, stops at the first failure and turns the outcome into a
 * verdict for the caller to show.
 */
#include "reception/records/deletion.h"

#include "app/base/msgservice.h"
#include "app/db/class_adoengine.h"

using namespace orv::app;

namespace orv::reception {

Verdict deleteInOneTransaction(const QList<DeletionStep> &steps, const QString &doneText, AdoConnection &db)
{
    if (!db.IsOpen())
        return DbFailures::takeVerdict();
    // Doubles as the failure flag, empty meaning success, so each step needs a label that is not
    // empty.
    QString failedStep;
    {
        TransactionScope tx(db);
        for (const DeletionStep &step : steps) {
            // A transaction that did not start is reported under the first step's label.
            if (!tx.ok() || !db.Exec(step.sql)) {
                failedStep = step.label;
                break;
            }
        }
        // A failed commit belongs to no single step and is reported under the last one's label.
        if (failedStep.isEmpty() && !tx.commit())
            failedStep = steps.isEmpty() ? QString() : steps.last().label;
    }
    if (failedStep.isEmpty())
        return Verdict::told(doneText, QStringLiteral("삭제"), Msg::Exclamation);
    return Verdict::refused(QStringLiteral("[%1]\n오류번호 : %2\n오류내용 : %3")
                                .arg(failedStep, db.FirstErrorNumber(), db.Errors.value(0)),
                            QStringLiteral("삭제오류"), Msg::Exclamation);
}

} // namespace orv::reception
