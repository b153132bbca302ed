#include "reception/records/deletion.h"

#include "app/base/msgservice.h"
#include "app/db/class_adoengine.h"

using namespace orv::app;

namespace orv::reception {

Verdict deleteInOneTransaction(const QList<DeletionStep> &steps, const QString &doneText)
{
    Class_AdoEngine &e = AdoEngine();
    if (!e.Open_Db_B())
        return Verdict::failed();
    QString failedStep;
    {
        TransactionScope tx(e.Db);
        for (const DeletionStep &step : steps) {
            if (!tx.ok() || !e.Db.Exec(step.sql)) {
                failedStep = step.label;
                break;
            }
        }
        if (failedStep.isEmpty() && !tx.commit())
            failedStep = steps.isEmpty() ? QString() : steps.last().label;
    }
    const QString number = e.Db.FirstErrorNumber();
    const QString text = e.Db.Errors.value(0);
    e.Close_Db();
    if (failedStep.isEmpty())
        return Verdict::told(doneText, QStringLiteral("삭제"), Msg::Exclamation);
    return Verdict::refused(QStringLiteral("[%1]\n오류번호 : %2\n오류내용 : %3").arg(failedStep, number, text),
                            QStringLiteral("삭제오류"), Msg::Exclamation);
}

} // namespace orv::reception
