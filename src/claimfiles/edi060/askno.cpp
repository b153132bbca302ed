#include "claimfiles/edi060/askno.h"

#include "app/db/class_adoengine.h"
#include "app/db/directquery.h"

using namespace orv::app;

namespace orv::claimfiles::edi060 {

short nextAskNo(const QString &ym, AdoConnection &db)
{
    DirectQuery q(db);
    if (q.Open(Sql("SELECT MAX(no_i) FROM ediaskno WHERE ym_t = ?", {ym})) == QueryResult::Error)
        return 0;
    if (q.Eof() || q.IsNull(0))
        return 1;
    return short(q.Int(0) + 1);
}

namespace {

// One statement in a transaction of its own.
bool execAlone(AdoConnection &db, const Sql &q)
{
    TransactionScope t(db);
    return t.ok() && DirectQuery(db).Exec(q) >= 0 && t.commit();
}

} // namespace

bool recordAskNo(const QString &ym, short no, AdoConnection &db)
{
    const QVariantList key{ym, no};
    return execAlone(db, Sql("DELETE FROM ediaskno WHERE ym_t = ? AND no_i = ?", key))
           && execAlone(db, Sql("INSERT INTO ediaskno (ym_t, no_i) VALUES (?, ?)", key));
}

short askNoFromAnswer(const std::optional<QString> &answer)
{
    if (!answer)
        return 0;
    bool ok = false;
    const int n = answer->trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 9999 ? short(n) : short(0);
}

} // namespace orv::claimfiles::edi060
