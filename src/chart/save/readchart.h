#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "chart/laborders/labpapers.h"
#include "chart/laborders/xraypaper.h"
#include "chart/records/chartwriters.h"
#include "chart/save/chartsave.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The chart a screen read, against what is stored: a save writes only the
// visit the screen opened, and over a chart that another workstation (or
// the other chart window) stored since the screen read it only when the
// user agrees. What the screen read is ChartScreen::readChart.
namespace orv::chart {

class ChartScreen;

// What is stored now of the chart of `key`: the stamp of its head, order
// lines and the diagnoses of its month (nullopt when a read failed, the
// database's text in db.Errors), and the save times (`timejinrou_t`) of the
// patient's visits of that month, department and in/outpatient state, by
// date.
struct StoredChart {
    std::optional<QByteArray> stamp;
    QMap<QString, QString> saveTimes;
};
StoredChart readStoredChart(const ChartKey &key, orv::app::AdoConnection &db);

// The visit the screen's boxes name: the trimmed chart number, the chart
// date, the department code and the in/outpatient state.
ChartKey screenKey(const ChartScreen &s);

// The opening, before it loads the chart: the screen remembers the visit
// of its boxes and what is stored of it; the classes shown are taken after
// the chart is on the screen (rememberShownClasses).
void rememberReadChart(ChartScreen &s, orv::app::AdoConnection &db = orv::app::programDb());
void rememberShownClasses(ChartScreen &s);

// A save of a screen that shows a patient but not the chart of the visit
// its boxes name (the chart number, date, department and in/outpatient
// state read by the opening): the refusal naming the date and telling how
// to open it (title "챠트저장 에러", information icon); done otherwise, and
// without a patient (the save stops on its own).
orv::app::Verdict openedVisitCheck(const ChartScreen &s);

// Whether an order paper's command writes to the visit (its orders, its
// desk switch or its row, which it adds with the screen's class lists when
// missing), so that it too needs the visit opened: all but the transfers
// into the order grid, the x-ray paper's ticks and the routine sets.
bool writesTheVisit(PaperCommand command);
bool writesTheVisit(XrayCommand command);

// Whether the chart the screen read was stored elsewhere since.
struct ChartChange {
    enum Kind { Unchanged, Changed, ReadFailed } kind = Unchanged;
    StoredChart now;
    QStringList errors; // ReadFailed: the database's text
};
// Unchanged too when the screen read no chart of its visit or could not
// stamp it when it did.
ChartChange storedChartChange(const ChartScreen &s, orv::app::AdoConnection &db = orv::app::programDb());
// The question before a save over a changed chart, naming the visit saved
// meanwhile and when (the visit's own when its save time moved, else the
// latest of the month's that moved) and what Yes and No do (title "다른
// 곳에서 바뀐 챠트", Yes/No, No the default); true for Yes.
bool askSaveOverChangedChart(const ChartScreen &s, const ChartChange &c);
// After a Yes: the screen takes what is stored now as what it read, so that
// the save writes over that and nothing stored later.
void acceptStoredChart(ChartScreen &s, const ChartChange &c);

// The writes every window's chain adds, in its transaction: first, holding
// the lock the head's write takes (lockChartSave), so that no other save
// writes between the look and this save's rows, the refusal of a save whose
// stored chart is no longer the one the screen read (or the user agreed
// to): "챠트를 저장하는 사이에 ..." as the error before "챠트를 저장하지
// 못하였습니다."; it stands aside when the screen read no chart of that key,
// and leaves a chart it cannot read to the writes. Last, the stamp of what
// the chain wrote, into `written` (nullopt when that read failed; it never
// fails the save).
ChartWrite unchangedSinceReadWrite(const ChartScreen &s, const ChartKey &key);
ChartWrite restampWrite(const ChartKey &key, StoredChart &written);
// After the chain committed: the screen's chart is what it stored.
void keepStoredChart(ChartScreen &s, const ChartKey &key, const StoredChart &written);

} // namespace orv::chart
