/*
 * Gathers the table definitions of the treatment room into one list that the schema registry can
 * take over. Tables that have their own accessor elsewhere, such as the order and ledger tables,
 * contribute their schema through it, while the four plain stock tables are described here by
 * column arrays. A table's key and indexes name columns of its array, so a column renamed in the
 * array has to be renamed there too.
 */
#include "treatment/treatmentschema.h"

#include "treatment/orders/addedorders.h"
#include "treatment/orders/orderbundles.h"
#include "treatment/stock/ledgerentries.h"
#include "treatment/vaccination/vaccinetables.h"

using namespace orv::app;

namespace orv::treatment {

namespace {

using namespace Schema;

constexpr Column kSuppliers[] = {
    text("Office_Code_T", 10), text("Office_Nm_T", 60), text("CEO_Nm_T", 20), text("DamDang_Nm_T", 20),
    text("Tel_T", 20),         text("Hp_T", 20),        text("Fax_T", 20),    text("Post_T", 6),
    text("Addr1_T", 60),       text("Addr2_T", 60),     text("Office_Num_T", 20), text("Office_Job_T", 60),
};

// The date is not part of the key below, so a supplier has one row per item.
constexpr Column kSupplierItems[] = {text("Office_Code_T", 10), text("Medi_Code_T", 10), text("Medi_Ymd_T", 8)};

constexpr Column kStockLevels[] = {text("Medi_Code_T", 10), dbl("Hun_JeGo_S"), dbl("Def_JeGo_S")};

// Day, run date and run time form the key, so one stock day can have several runs.
constexpr Column kClosingRuns[] = {
    text("Stock_Ymd_T", 8), text("Job_Ymd_T", 8), text("Job_Tme_T", 10), text("Job_Nm_T", 20), text("Job_ID_T", 20),
};

} // namespace

QList<Schema::Table> tables()
{
    return vaccinationTables() + QList<Schema::Table>{
        addedOrderTable().schema(),
        bundleHeadTable().schema(),
        bundleLineTable().schema(),
        Schema::table("stock_office", kSuppliers, {"Office_Code_T"},
                      {Schema::index("stock_office_office_code_t", "stock_office", "office_code_t")}),
        Schema::table("stock_medi", kSupplierItems, {"Office_Code_T", "Medi_Code_T"},
                      {Schema::index("stock_medi_Office_Code_T", "stock_medi", "Office_Code_T"),
                       Schema::index("stock_medi_Medi_Code_T", "stock_medi", "Medi_Code_T")}),
        Schema::table("stock_jego", kStockLevels, {"Medi_Code_T"},
                      {Schema::index("stock_jego_Medi_Code_T", "stock_jego", "Medi_Code_T")}),
        Schema::table("stock_jobday", kClosingRuns, {"Stock_Ymd_T", "Job_Ymd_T", "Job_Tme_T"},
                      {Schema::index("stock_jobday_stock_ymd_t", "stock_jobday", "stock_ymd_t")}),
        ledgerTable().schema(),
    };
}

} // namespace orv::treatment
