#pragma once
#include "app/db/rowtable.h"
#include "app/db/schema.h"

#include <QList>
#include <QString>

class Class_W_Bank;

// The schema place of the payments: the payment rows of a visit
// (`list_append`), the daily cash ledger (`jangbu`), the receipt ledger
// (`ys_head`, one row per receipt, and `ys_list`, its cells) and the log of
// cash-receipt approvals (`aprvlog`). Each exists from the first start; an
// older database gets it from the schema upgrade, which creates it from the
// definition here.
namespace orv::payments {

QList<orv::app::Schema::Table> tables();

// One receipt of the receipt ledger (`ys_head`, key `ymd_t`, `YsNo_s`).
// Amounts in whole won.
struct ReceiptHeadRow {
    QString chartNo;
    QString ymd;
    short kwa = 0;
    short ipwe = 0;
    double ysNo = 0;   // the receipt's serial within its date
    short hecha = 0;   // admission round
    short midCalc = 0;
    short print = 0;   // 1 once printed
    QString name;
    QString ymdSt;
    QString ymdEd;
    short yaKong = 0;  // 0 none, 1 night, 2 holiday, 3 both
    QString yaKongText;
    QString kwaText;
    QString drgNo;
    QString room;
    double patientCo = 0;    // price_b_bu_s
    double insurer = 0;      // price_b_cho_s
    double total = 0;        // price_tot_s
    double patientTotal = 0; // price_bu_s
    double paidBefore = 0;   // price_ip_s
    double collected = 0;    // price_su_s
    QString officeNo;
    QString hospitalName;
    QString address;
    QString ceoName;
    short bunBoHum = 0;
    QString bunBoHumText;
};

// One cell of a stored receipt (`ys_list`, key `ymd_t`, `ysno_s`, `row_i`, `col_i`).
struct ReceiptCellRow {
    QString chartNo;
    QString ymd;
    short kwa = 0;
    short ipwe = 0;
    double ysNo = 0;
    short row = 0;
    short col = 0;
    double price = 0;
    QString text;
};

// The approver's answer to a visit's cash-receipt request (`aprvlog`, key
// the visit and `tradeno_t`). Its texts are stored as they are: the
// response is read back by byte position.
struct ApprovalLogRow {
    QString chartNo;
    QString ymd;
    short kwa = 0;
    short ipwe = 0;
    QString tradeNo;
    QString clientIp;
    QString name;
    QString juminNo;
    QString tradeKind;
    QString sentenceKind; // "0200" approval, "0420" cancellation
    QString unionNo;
    QString tradeDate;
    QString tradeTime;
    QString tradeCount;
    QString ysPrint;
    QString quota;
    double tradePrice = 0;
    double servicePrice = 0;
    double tradeTax = 0;
    QString cancelDate;
    QString approvalNo;
    QString approvalCode;
    QString approvalMsg;
    QString response;
};

// The tables' columns, each listed once: DDL, INSERT and reads.
const orv::app::RowTable<Class_W_Bank> &paymentRowTable(); // list_append
const orv::app::RowTable<ReceiptHeadRow> &receiptHeadTable();
const orv::app::RowTable<ReceiptCellRow> &receiptCellTable();
const orv::app::RowTable<ApprovalLogRow> &approvalLogTable();

} // namespace orv::payments
