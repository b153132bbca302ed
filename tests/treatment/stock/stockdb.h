#pragma once
#include "support/dbtest.h"

#include "chart/chartschema.h"
#include "masterdata/masterdataschema.h"
#include "treatment/treatmentschema.h"

// The stock tables and the drug master on a fresh database, with helpers
// that put the rows a case needs.
namespace stocktest {

inline QList<QList<orv::app::Schema::Table>> stockTables()
{
    return {orvtest::tablesNamed(orv::masterdata::tables(), {QStringLiteral("medi")}),
            orvtest::tablesNamed(orv::treatment::tables(),
                                 {QStringLiteral("stock_office"), QStringLiteral("stock_medi"),
                                  QStringLiteral("stock_jego"), QStringLiteral("stock_list")})};
}

// The stock tables with the run records and the charts' order lines, for the
// ledger and the usage posting.
inline QList<QList<orv::app::Schema::Table>> ledgerTables()
{
    QList<QList<orv::app::Schema::Table>> t = stockTables();
    t << orvtest::tablesNamed(orv::treatment::tables(), {QStringLiteral("stock_jobday")})
      << orvtest::tablesNamed(orv::chart::tables(), {QStringLiteral("chart_slip")});
    return t;
}

// A ledger entry of date `ymd` and number `num`: supplier, drug, total
// received quantity and amount, issued quantity, payment.
struct Entry {
    const char *ymd;
    int num;
    const char *office;
    const char *medi;
    double inDos = 0;
    double inPrice = 0;
    double outDos = 0;
    double paid = 0;
};

inline orv::app::Sql entrySql(const Entry &e)
{
    return orv::app::Sql("INSERT INTO stock_list (Stock_Ymd_T, Stock_Ymd_Num_I, Office_Code_T, Medi_Code_T, "
                         "In_TotDos_S, In_TotPrice_S, Out_TotDos_S, Out_Price_S) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                         {QString::fromUtf8(e.ymd), e.num, QString::fromUtf8(e.office), QString::fromUtf8(e.medi),
                          e.inDos, e.inPrice, e.outDos, e.paid});
}

inline orv::app::Sql levelSql(const char *medi, double current, double initial)
{
    return orv::app::Sql("INSERT INTO stock_jego (Medi_Code_T, Hun_JeGo_S, Def_JeGo_S) VALUES (?, ?, ?)",
                         {QString::fromUtf8(medi), current, initial});
}

} // namespace stocktest
