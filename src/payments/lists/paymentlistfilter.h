#pragma once
#include "app/db/adoconnection.h"

#include <QString>

class QSqlDatabase;

// The filter of the payment list window's three lists (the payment register,
// the visit list and the cash-ledger list) and the conditions they share.
// Every value is bound; the time windows compare text bytewise, so both
// databases list the same rows.
namespace orv::payments {

// What the filter controls hold when a list is loaded.
struct PaymentListFilter {
    QString d0, d1;           // start and end date, "YYYYMMDD"
    short sunapLevel = 0;     // the user's payment access level (Pass_Sunap_I)
    QString chartNo;          // the chart-number field, untrimmed
    bool timeWindow = false;  // "시간적용"
    QString startHour = QStringLiteral("18"), startMinute = QStringLiteral("00");
    QString endHour = QStringLiteral("07"), endMinute = QStringLiteral("59");
    short kwa = 0;            // the department of the page's tab; 0 for "모든과"
    short sil = 0;            // the room entry; 0 for "모든실"
    QString collector;        // the collector's name; empty for "모두"
    int paidIndex = 0;        // "모두", "수납 유", "수납 무"
    int deletedIndex = 2;     // "모두", "삭제 유", "삭제 무"
    int classIndex = 32;      // "보험구분" list index: 0-29 a class, 30-33 the four groups
    bool general = false;     // switch "일반" on: classes 0 and 6 listed too
    bool nonCovered = false;  // switch "비급여" on (visit list)
    bool ipYsAfterSunap = false; // IpYs_After_Sunap_B of the user's claim-department slot
};

// The dates a filter lists. One-day mode (access level other than 2 and no
// chart number) lists D0 only; with the time window it runs from D0 at the
// start time to the day after D0 at the end time. `from` and `to` bound
// ymd_t; `lower` and `upper` the date and time texts "YYYYMMDDHH:MM:SS"
// when the time window is on.
struct ListPeriod {
    bool oneDay = false;
    QString from, to;
    QString lower, upper;
    // "기간 : YYYY-MM-DD[ HH:MM:00] ~ YYYY-MM-DD[ HH:MM:59]".
    QString text;
};
ListPeriod listPeriod(const PaymentListFilter &f);

// How a list applies the shared rules: its table alias ("" for none), the
// columns of the time window and the collector, and which flags apply.
struct ListQueryParams {
    QString alias;
    QString timeColumn;
    QString collectorColumn;
    bool paidFlag = false;
    bool deletedFlag = false;
    enum class ClassRule { None, Register, Visit } classRule = ClassRule::None;
    // Alias of the visit's class column bunbohum_i.
    QString classAlias;
    bool generalSwitch = false;
    // The list's own condition after the collector's ("" for none).
    QString always;
};
ListQueryParams registerParams();
ListQueryParams visitListParams();
ListQueryParams ledgerParams();

// The conditions of the shared rules, beginning " where ", for `db`'s
// backend: period, time window, chart number, department and room,
// collector, then the flags, class and general switch the list applies.
// The caller appends its own conditions and its order.
orv::app::Sql listConditions(const PaymentListFilter &f, const ListQueryParams &p, const QSqlDatabase &db);

} // namespace orv::payments
