#pragma once
#include "app/db/rowtable.h"

#include <QList>
#include <QString>

// The stored DRG inpatient receipts: one head row per receipt in
// `drg_yshead` (key `ymd_t`, `no_i`) and one row per non-zero amount cell in
// `drg_yslist` (key `ymd_t`, `no_i`, `colys_i`).
namespace orv::claimfiles::drgreceipt {

struct ReceiptHead {
    QString ymd;     // the date the form was opened, "yyyymmdd"
    int no = 0;      // running number of that date, 1 to 999
    QString hno;     // "yyyymmdd-n"
    QString hbno;    // business registration number
    QString hbnm;    // institution name
    QString hbaddr;  // address
    QString hdnm;    // head of the institution
    QString chartno; // patient's chart number
    QString nm;      // patient's name
    QString hprm;    // room
    QString hpart;   // department
    QString hseday;  // period of care "yyyy-mm-dd~yyyy-mm-dd"
    QString hday;    // date of the last save, "yyyymmdd"
    QString drgno;   // DRG number
    bool operator==(const ReceiptHead &) const = default;
};

struct ReceiptCell {
    QString ymd;
    int no = 0;
    int colys = 0;   // cell number (drgreceiptform.h)
    QString nameys;  // the name stored with the amount, "" when none
    qint64 price = 0;
    bool operator==(const ReceiptCell &) const = default;
};

struct Receipt {
    ReceiptHead head;
    QList<ReceiptCell> cells;
};

const orv::app::RowTable<ReceiptHead> &headTable();
const orv::app::RowTable<ReceiptCell> &cellTable();

} // namespace orv::claimfiles::drgreceipt
