#pragma once
#include "app/db/class_adoengine.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <gtest/gtest.h>

namespace orvtest {

// The first row of `q` on the program-wide connection, each value trimmed,
// '|' between them; "" when there is no row.
inline QString firstRow(const orv::app::Sql &q)
{
    orv::app::AdoConnection &db = AdoEngine().Db;
    db.Errors.clear();
    QSqlQuery *r = db.run(q);
    EXPECT_NE(r, nullptr) << db.Errors.join(QLatin1Char('|')).toStdString();
    QStringList out;
    if (r && r->next())
        for (int i = 0; i < r->record().count(); ++i)
            out << r->value(i).toString().trimmed();
    db.release(r);
    return out.join(QLatin1Char('|'));
}

} // namespace orvtest
