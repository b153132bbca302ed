/*
 * Serves the form-060 claim numbers by month: the next one to offer, the record of a used one, and
 * the reading of a typed answer, where 0 stands for no number.
 */
#include "claimfiles/edi060/askno.h"

#include "app/db/class_adoengine.h"
#include "app/db/directquery.h"
#include "app/text/numbertext.h"

using namespace orv::app;

namespace orv::claimfiles::edi060 {

short nextAskNo(const QString &ym, AdoConnection &db)
{
    DirectQuery q(db);
    if (q.Open(Sql("SELECT MAX(no_i) FROM ediaskno WHERE ym_t = ?", {ym})) == QueryResult::Error)
        return 0;
    // MAX over no rows still returns one row, holding null, so the null test is what makes a new
    // month start at 1.
    if (q.Eof() || q.IsNull(0))
        return 1;
    return short(q.Int(0) + 1);
}

bool recordAskNo(const QString &ym, short no, AdoConnection &db)
{
    const QVariantList key{ym, no};
    TransactionScope t(db);
    // Commit is reached only after both statements succeeded.
    return t.ok() && DirectQuery(db).Exec(Sql("DELETE FROM ediaskno WHERE ym_t = ? AND no_i = ?", key)) >= 0
           && DirectQuery(db).Exec(Sql("INSERT INTO ediaskno (ym_t, no_i) VALUES (?, ?)", key)) >= 0 && t.commit();
}

short askNoFromAnswer(const std::optional<QString> &answer)
{
    if (!answer)
        return 0;
    const TypedNumber n = readTypedNumber(*answer, wholeField(QStringLiteral("청구번호"), 9999));
    return n.ok() && n.value >= 1 ? short(n.value) : short(0);
}

} // namespace orv::claimfiles::edi060
