/*
 * Turns a code from a selection grid into the name shown beside it: Drg_FindData trims the code,
 * answers "" for a blank one, and hands grid 0 to the disease look-up and other grid numbers to
 * the order item look-up, both on the caller's connection.
 */
#include "claimfiles/drg/drgfinddata.h"

#include "app/rules/subfunction_codes.h"
#include "masterdata/dis/class_w_rec_dis.h"
#include "masterdata/medi/class_w_rec_medi.h"

using namespace orv::app;

namespace orv::claimfiles::drg {

namespace {

QString diagnosisName(QString code, bool korean, AdoConnection &db)
{
    QString mark;
    // back() needs a non-empty code, which Drg_FindData makes sure of before the call.
    const QChar last = code.back();
    if (last == QLatin1Char('*'))
        mark = QStringLiteral("(양측)");
    else if (last == QLatin1Char('-'))
        mark = QStringLiteral("(좌측)");
    else if (last == QLatin1Char('+'))
        mark = QStringLiteral("(우측)");
    if (!mark.isEmpty())
        code.chop(1);
    Class_W_Rec_Dis dis;
    QString name;
    if (dis.Find_B(code, false, db)) {
        name = korean ? dis.NmK_T : dis.NmE_T;
        if (name.trimmed().isEmpty())
            name = korean ? dis.NmE_T : dis.NmK_T;
    }
    // A disease that is not found still shows its mark: such a code ending in "*" gives "(양측)"
    // alone.
    return name + mark;
}

QString itemName(QString code, AdoConnection &db)
{
    if (Class_W_SubFunction::RightMediCode(code).size() == 1)
        code.chop(1);
    // The longer operator is tried first, and at most one leading operator goes.
    if (!Class_W_SubFunction::LeftMediCode(code, 2).isEmpty())
        code.remove(0, 2);
    else if (!Class_W_SubFunction::LeftMediCode(code, 1).isEmpty())
        code.remove(0, 1);
    Class_W_Rec_Medi medi;
    if (!medi.Find_B(QStringLiteral("99999999"), code, true, true, QString(), db))
        return {};
    return medi.NmK_T;
}

} // namespace

QString Drg_FindData(int grid, const QString &code, bool korean, AdoConnection &db)
{
    // Codes come back from the master file padded with blanks.
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return {};
    return grid == 0 ? diagnosisName(trimmed, korean, db) : itemName(trimmed, db);
}

} // namespace orv::claimfiles::drg
