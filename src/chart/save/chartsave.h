#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/settings/setup_rec.h"

#include <QList>
#include <QString>

#include <functional>

namespace orv::app {
class SpreadModel;
} // namespace orv::app
class ChartRecord;

namespace orv::chart {

class ChartScreen;

// Title of every failure of a chart save.
QString chartSaveTitle();

// Whether insurance class `cls` is an inpatient class (6-11, 13, 15, 17, 19-29).
bool isInpatientClass(short cls);
// The refusal when the in/outpatient panel and the insurance class combo
// disagree (text naming both captions, title "챠트저장 에러", information
// icon); done when they agree.
orv::app::Verdict insuranceClassCheck(const ChartScreen &screen);

// The 8-character sort key of order-grid row `row` under option 1 to 4
// (Cho_SlipSortIns_I): blank rows "30000000"; symptom lines (a name, no
// code) "1"/"2" + the row in 7 digits; coded lines under option 1 "2" + the
// row in 7 digits, under 2 "2" and under 3 and 4 "1" + the insurance and
// general categories (columns 20 and 23, two digits each) + the row in 3.
QString slipSortKey(short option, int row, const QString &code, const QString &name, const QString &insurance,
                    const QString &general);
// Writes the keys into column 0 of rows 2 to the last and sorts those rows,
// all columns, by it; option 0 (or below) does nothing.
void sortOrderLines(orv::app::SpreadModel &slip, short option);

// The contraindication sentences of order lines 1 to 200 of kinds 3 and 5:
// the age limits (weeks, months, years) at the head's date and resident
// number, and each ingredient pair of Dur_Dim (either order) between a line
// and a later one, both marked "Y"; joined by two CR LF. "" when none.
QString contraindicationText(const ChartRecord &rec);

// Adds the chart's physiotherapy lines ("-P" group "-" number among order
// lines 1 to 190, up to the first empty line) that the order paper
// Sp_W_PhysicOrderPaper lacks for their doctor (the usage code without its
// first character). With `compareRows` 0 or more only the paper's first
// `compareRows` rows count as present. Returns the number of rows added.
int physicOrdersToPaper(orv::app::SpreadModel &paper, const ChartRecord &rec, int compareRows = -1);
// The doctor's forwarding: the rows above, and when any was added
// SW_Physic_I 1 and the paper sent to the physiotherapy desk
// (Lab_Order_Insert, kind 3, the room of `setup`'s user) for the screen's
// patient, date and department.
orv::app::Verdict Physic_Order_Send(ChartScreen &screen, ChartRecord &rec,
                                    const orv::app::SetupRecord &setup = Setup_Rec(),
                                    orv::app::AdoConnection &db = orv::app::programDb());

// Marks the visit's day in rec.Month's text of its month and returns the
// month (1 to 12).
int markVisitDay(ChartRecord &rec);

// Prices the screen into `rec` (Chart_Screen_To_Record, then the
// calculation grid), with `reloadPatient` the patient read again first.
// First every number of the order lines is read through its column's
// field (slipNumbersCheck): a refused one (inf, nan, a negative dose or
// days, text that is no number) is the verdict, with the grid's active
// cell on it, and nothing is priced.
// When a read of it failed (the server away, a table unreadable) the
// amounts stand for nothing: the first such failure as Verdict::dbError,
// taken from the reporter; else done.
orv::app::Verdict priceChart(ChartScreen &screen, ChartRecord &rec, const orv::app::SetupRecord &setup,
                             bool reloadPatient);

// One write of a save. `failure` is its message; for a writer that names
// none the database's error comes first, then "챠트를 저장하지 못하였습니다.".
// `engineError`: the database's error comes before the message.
struct ChartWrite {
    QString failure;
    bool engineError = false;
    std::function<bool(orv::app::AdoConnection &)> write;
};

// What a save chain or its writes came to.
struct ChartSaveResult {
    bool saved = false; // every write committed
    // The messages for the window to show once the chain returns, in order:
    // a refusal of the chain; after a failed write (every write rolled
    // back) the database's error where the write calls for it, then the
    // write's message (title "챠트저장 에러", information icon).
    QList<orv::app::Verdict> messages;
    // The commit was told as unsure: the chart may have been stored.
    bool unsure = false;
};

// Runs the writes in order in one transaction on `db` (joining one it
// already holds); the first failure rolls every write back and gives its
// messages. Not saved when the database cannot be opened, or its link
// dropped on the way, with the connection's failure as the one message.
ChartSaveResult runChartWrites(const QList<ChartWrite> &writes, orv::app::AdoConnection &db = orv::app::programDb());

// The writes every chain shares: head (database error first), subtotals,
// order lines, visit row and month, with their messages. The head comes
// first: it takes the lock that makes a second save of the patient's
// charts wait for this one (lockChartSave).
ChartWrite headWrite(const ChartRecord &rec);
ChartWrite subtotalsWrite(const ChartRecord &rec);
ChartWrite diagnosesWrite(const ChartRecord &rec);
ChartWrite orderLinesWrite(const ChartRecord &rec);
ChartWrite visitRowWrite(ChartRecord &rec, const orv::app::SetupRecord &setup);
ChartWrite monthWrite(ChartRecord &rec);

// Both windows' chains check first, holding the head's lock, that the stored
// chart is still the one the screen read (or the user agreed to save over,
// chart/save/readchart.h), and keep the stamp of what they wrote on the
// screen.

// The doctor's chart's save chain in `mode` (0 save, 1 save only, 2 save
// and print only; -1 is taken as 1). Prices the screen into `rec`
// (ChartRec()) and refuses with the failure of a pricing whose reads failed
// (priceChart), asks the contraindication question, shows the cash desk,
// then writes head, subtotals, diagnoses, order lines, physiotherapy
// orders, visit row, the same-day outpatient closing the user agreed to,
// month, last visit and (mode 0 or 2, outpatient, not held, not skipped)
// the payment row Bank_New(), all in one transaction. The refusal of the
// insurance class check and the messages of a failed write come back for
// the window; the questions are asked on the way.
ChartSaveResult Chart_Save(ChartScreen &screen, short mode, ChartRecord &rec, orv::app::SetupRecord &setup,
                           orv::app::AdoConnection &db = orv::app::programDb());
ChartSaveResult Chart_Save(ChartScreen &screen, short mode);

// The administration chart's chain, in two steps, the window showing the
// first step's verdict before it runs the second (the contraindications
// are told before the cash desk opens).
// adminChartPrice: the insurance class check (its refusal ends the save),
// the patient reloaded, the screen priced into `rec` (priceChart, whose
// failure ends the save); with
// Etc_Dur_HakInInsert_B the contraindications (contraindicationText) as a
// notice without a title; else done.
orv::app::Verdict adminChartPrice(ChartScreen &screen, ChartRecord &rec, orv::app::SetupRecord &setup);
// adminChartWrite: `exitSw` 0 from the save command, 1 ("저 장 만",
// written -1 by its callers) keeps the visit's four paid amounts over the
// cash desk; writes head, subtotals, diagnoses, order lines, the
// physiotherapy lines the paper lacks (PhysicPaper_From_Slips), visit row
// and month in one transaction.
ChartSaveResult adminChartWrite(ChartScreen &screen, short exitSw, ChartRecord &rec, orv::app::SetupRecord &setup,
                                orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::chart
