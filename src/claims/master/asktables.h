#pragma once
#include "app/db/nativeinsert.h"
#include "app/db/rowtable.h"
#include "claims/master/askrec.h"

// The claim master's tables, each listed once and bound to the statement
// records (claims/master/askrec.h): the schema place, the master builds and
// every read of a statement take their DDL, INSERT, values and read
// positions from these lists.
namespace orv::claims {

// One `ask_slip` row: the key of its statement, the line's number and the
// line itself.
struct AskSlipRow {
    QString YM_T;
    short AskWeek_I = 0;
    short MasterBun_I = 0;
    short AskSw_I = 0;
    int MyuNo_L = 0;
    short Row_I = 0;
    Class_W_Rec_Ask_Myu Myu;
};

// `ask_head`, one row per statement, key `ym_t`, `askweek_i`,
// `masterbun_i`, `asksw_i`, `myuno_l`. The columns the schema upgrade adds
// come last, in its order.
const orv::app::RowTable<Class_W_Rec_Ask_Head> &askHeadTable();
// `ask_slip`, one row per statement line: the statement's key and `row_i`.
const orv::app::RowTable<AskSlipRow> &askSlipTable();

// The values of a row as its table's values() gives them (each text as a
// writer stores it), typed, appended to `out`: a build writes thousands.
void askHeadValues(const Class_W_Rec_Ask_Head &head, orv::app::RowValues &out);
void askSlipValues(const AskSlipRow &slip, orv::app::RowValues &out);

} // namespace orv::claims
