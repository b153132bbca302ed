#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/session/class_w_rec_user.h"
#include "app/settings/setup_rec.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

namespace orv::app {
class SpreadModel;
}

namespace orv::chart {

class ClaimRunContext;

// The condition the insurance filter item `item` ("00.All" .. "22.협진모두",
// compared by its text) adds to a query of `ask_err` aliased e: SQL text
// with placeholders and its bound values. Any other item adds nothing.
struct BoundCondition {
    QString sql;
    QVariantList args;
};
BoundCondition insuranceFilter(const QString &item);
// The 22 items of the filter list, in order.
QStringList insuranceFilterItems();

// Fills the error list (9 columns: chart number, patient name, error text,
// error number, visit date, in/out, department, insurance class, review
// date) with the `ask_err` rows of visit dates `firstYmd` to `lastYmd`, the
// department of `kwaText` (its first two characters; 0 all) and the filter
// item, ordered by chart number, date and error number; the run's
// percentage after each row. Empty without rows or without the table (a
// failed read is left for the windows' reporter).
void ReadClaimErrors(orv::app::SpreadModel &list, const QString &firstYmd, const QString &lastYmd,
                     const QString &kwaText, const QString &filterItem, ClaimRunContext &run,
                     orv::app::AdoConnection &db = orv::app::programDb());

// The visit a double click on row `row` of the error list opens: the chart
// number (column 1) and the visit date "YYYYMMDD" (column 5), both trimmed,
// whether column 6 is inpatient (Chart_IpWon) and the department code of
// column 7. Nothing for a row outside the list, an empty chart number or a
// date that is no valid "YYYYMMDD".
struct ErrorRowVisit {
    QString chartNo;
    QString ymd;
    bool inpatient = false;
    short kwa = 0;
};
std::optional<ErrorRowVisit> errorRowVisit(const orv::app::SpreadModel &list, int row);

// The caption of the re-save run before chart `i` of `total`: elapsed
// seconds so far, recomputed at every tenth chart.
struct ResaveClock {
    int startSecond = 0;
    double perChart = 0;
    QString remaining;
    // Recomputes at i = 10, 20, ... from the second of the day `now`.
    void tick(int i, int total, int now);
};
QString resaveCaption(int total, int i, const ResaveClock &clock, const QString &chartNo, const QString &name,
                      const QString &ymd);

// Re-saves every chart of the error list (rows 1 to the last): loads it
// (without diagnoses, with recalculation), reloads the automatic fees when
// the treatment department changes, finds the stay of an inpatient chart,
// adds the claim-frequency suffixes when the slot's SugaYouhouSigi_I is 2
// (order lines 1 to 200), prices it and writes head, subtotals, order lines,
// visit row and month in one transaction per chart. A chart that no longer
// exists is skipped; the first failure ends the run.
// The re-save's right: refused ("사용자 권한 제한", naming the logged-in
// user `userId`) unless `passChart` is 2.
orv::app::Verdict resaveRight(short passChart, const QString &userId = UserRec().UserId_T);
// What a re-save run came to.
struct ResaveResult {
    int written = 0;     // charts written
    bool failed = false; // a chart's writes failed and ended the run
    // That failure's messages (ChartSaveResult::messages), for the window to show.
    QList<orv::app::Verdict> messages;
};
// Writes nothing without the right above (the caller shows its refusal).
ResaveResult ResaveErrorCharts(orv::app::SpreadModel &list, ClaimRunContext &run, short passChart,
                               orv::app::SetupRecord &setup, orv::app::AdoConnection &db = orv::app::programDb());

// Opening a claim-list row: statement types 11, 12, 31, 32, 51 and 61 open the inpatient chart.
bool claimTypeOpensInpatient(int type);

// The claim-list file of a claim group and month "YYYYMM": the EDI folder of
// the group's settings slot, "청구" + the month + ".ss3", joined with the
// platform's separator. Empty when `ym` is not six digits of a month 01-12
// (the month comes from the window's lists; nothing else reaches the path).
QString claimListFile(const orv::app::SetupRecord &setup, short claimGroup, const QString &ym);
// Reads the grid from the file (empties it when the file is missing) and
// writes it through a whole-file replace, readable by its owner only (an
// empty grid writes nothing). A write that fails comes back refused:
// "청구리스트를 저장하지 못하였습니다.".
void readClaimList(orv::app::SpreadModel &grid, const QString &file);
orv::app::Verdict writeClaimList(const orv::app::SpreadModel &grid, const QString &file);

} // namespace orv::chart
