#pragma once
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"

#include <QList>
#include <QString>

#include <optional>

// The injection room's lists: the day's outpatient visits with injection
// items (`SW_Etc2_I` of `list` above 0) and a visit's orders of the day.
namespace orv::treatment {

// The waiting list's two check boxes: "대기자만" keeps the visits not yet
// given (`SW_Etc2_I` below 11), "수납완료만" the visits paid at the cash desk.
struct WaitingFilter {
    bool waitingOnly = false;
    bool paidOnly = false;
};

struct WaitingVisit {
    QString chartNo;
    QString jumin;
    QString nm;
    QString age;
    QString timeJinrou;
    QString timeJubsu;
    int mark = 0; // SW_Etc2_I
    int paid = 0; // Sw_SuNap_I
    short kwa = 0;
};

// How many visits of `ymd` ("YYYYMMDD") the list would hold under `filter`
// (visits without a patient row too); nullopt when the read failed.
std::optional<int> countInjectionVisits(const QString &ymd, const WaitingFilter &filter,
                                        orv::app::AdoConnection &db = orv::app::programDb());
// The visits of `ymd` under `filter` that have a patient row; nullopt when
// the read failed.
std::optional<QList<WaitingVisit>> readInjectionWaitingList(const QString &ymd, const WaitingFilter &filter,
                                                            orv::app::AdoConnection &db = orv::app::programDb());

struct WaitingCounts {
    int total = 0;
    int done = 0;
};

// The waiting-list grid: columns 2 running number, 3 paid (check), 4 chart
// number, 5 name, 6 sex, 7 age, 8 given (check), 9 consultation time, 10
// reception time, 12 department; one row per visit from row 3 under the two
// heading rows, sorted waiting before given, paid first and the latest
// consultation first, the running numbers staying in place.
WaitingCounts fillWaitingList(orv::app::SpreadModel &grid, const QList<WaitingVisit> &visits);
// " [ 주사실 대기자 ] - 총 n명, 대기 n명, 완료 n"
QString waitingCaption(const WaitingCounts &counts);
// "남" when the 7th character of the resident number is 1, 3 or 5, else "여".
QString sexOfJumin(const QString &jumin);

// One line of a visit's chart of the day.
struct InjectionOrderLine {
    int sw = 0; // 2 a P/I row, 3 an order row
    QString code;
    QString nm;
    QString hang;
    QString mok;
    int ps = 0;
    double dos = 0;
    QString yb;
    double day = 0;
};

// The outpatient visit's P/I and order rows of `ymd` in department `kwa`
// (only injections when `injectionsOnly`: item "04", or "XX" with class
// "05"), by item and class; nullopt when the read failed.
std::optional<QList<InjectionOrderLine>> readVisitInjectionOrders(const QString &chartNo, const QString &ymd, short kwa,
                                                                  bool injectionsOnly,
                                                                  orv::app::AdoConnection &db = orv::app::programDb());
// The order grid from row 2: code, name, single dose, times a day or dose,
// days, usage, Ps; an order row that is divided (Ps set, or item "03") shows
// the dose per time (SaSa_O_Ip_Sosu2) and the times a day from the first
// digit of its usage (1 for 0 or a letter). Codes with names get the text
// colour of their item.
void fillVisitOrders(orv::app::SpreadModel &grid, const QList<InjectionOrderLine> &lines);
// Row 1 of the order grid: the treating department's list item and the
// chart's default days from `chart_head`, when the visit has a head.
// False when the read failed.
bool fillVisitHead(orv::app::SpreadModel &grid, const QString &chartNo, const QString &ymd, short kwa,
                   orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::treatment
