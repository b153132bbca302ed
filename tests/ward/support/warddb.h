#pragma once
#include "support/dbtest.h"

#include "app/db/class_adoengine.h"
#include "payments/paymentsschema.h"
#include "reception/receptionschema.h"
#include "ward/wardschema.h"

#include <QStringList>

#include <span>

namespace orvtest {

// Fixture rows of the ward board's tables: a class (name, position) and a
// bed (room, bed, class, position).
inline constexpr auto kInsertRoomClass = "INSERT INTO room_gbsetup (gb_t, row_i) VALUES (?, ?)";
inline constexpr auto kInsertBedRow = "INSERT INTO room_setup (room_t, bed_t, gb_t, row_i) VALUES (?, ?, ?, ?)";

// A fresh database with the patients, visits and passbook rows, and the
// ward's tables.
template <typename Base>
class WardDb : public Base
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return {orv::reception::tables() + orv::ward::tables() +
                tablesNamed(orv::payments::tables(), {QStringLiteral("list_append")})};
    }
    void SetUp() override
    {
        Base::SetUp();
        if (::testing::Test::IsSkipped())
            return;
        AdoEngine().Close_Db();
    }
    // Fixture rows written as "a/b/c;..." , one statement per row with its
    // fields bound in order; a field "#n" is the number n.
    void insertEach(const char *statement, const char *rows)
    {
        for (const QString &r : QString::fromUtf8(rows).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            QVariantList args;
            for (const QString &f : r.split(QLatin1Char('/')))
                args << (f.startsWith(QLatin1Char('#')) ? QVariant(f.mid(1).toInt()) : QVariant(f));
            this->exec(orv::app::Sql(QLatin1String(statement), args));
        }
    }
    // Statements of fixed text (UTF-8), the null ones left out.
    static QList<orv::app::Sql> statementsOf(std::span<const char *const> texts)
    {
        QList<orv::app::Sql> out;
        for (const char *t : texts)
            if (t)
                out << orv::app::Sql(QString::fromUtf8(t));
        return out;
    }
    // A query's rows, each row's columns joined with "|".
    QStringList rowsOf(const orv::app::Sql &q)
    {
        QStringList out;
        orv::app::AdoRecordset rs;
        if (rs.Open(orv::app::programDb(), q) == orv::app::QueryResult::Rows)
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList cols;
                for (int i = 0; i < rs.FieldCount(); ++i)
                    cols << rs.Fields(i).toString();
                out << cols.join(QLatin1Char('|'));
            }
        return out;
    }
};

} // namespace orvtest
