#pragma once
#include "support/dbtest.h"

#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "chart/chartschema.h"
#include "chart/support/monthtable.h"
#include "examdesks/examdesksschema.h"
#include "payments/paymentsschema.h"
#include "reception/receptionschema.h"
#include "ward/wardschema.h"

#include <QStringList>

namespace orvtest {

// The chart number of the patient the chart tests write for.
inline const QString kChartNo = QStringLiteral("100");

// The rows of a query, each row's columns joined with "|"; numbers with
// four decimals.
inline QStringList rows(const orv::app::Sql &q)
{
    Class_AdoEngine &e = AdoEngine();
    QStringList out;
    if (e.Open_Rs_I(q) == orv::app::QueryResult::Rows)
        for (; !e.Rs.Eof(); e.Rs.MoveNext()) {
            QStringList cols;
            for (int i = 0; i < e.Rs.FieldCount(); ++i) {
                const QVariant v = e.Rs.Fields(i);
                cols << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 4) : v.toString());
            }
            out << cols.join(QLatin1Char('|'));
        }
    e.Close_Rs();
    return out;
}

// A fresh database with the tables the chart services read and write: the
// patient, visit and chart tables, the desks' measurement tables, the
// stays and the payment rows.
template <typename Base>
class ChartDb : public Base
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return {orv::reception::tables() + orv::chart::tables() + orv::examdesks::tables() + orv::ward::tables() +
                tablesNamed(orv::payments::tables(), {QStringLiteral("list_append")})};
    }
    void SetUp() override
    {
        Base::SetUp();
        if (::testing::Test::IsSkipped())
            return;
        AdoEngine().Close_Db();
    }
};

} // namespace orvtest
