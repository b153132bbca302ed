#pragma once
#include "app/db/class_adoengine.h"
#include "app/settings/setup_rec.h"
#include "claimfiles/drg/drgtabchoice.h"
#include "claimfiles/drg/drgworklist.h"

#include <QList>
#include <QString>

namespace orv::chart {
class ClaimRunContext;
}

// The DRG stays of a claim month read from the charts into work-list rows.
namespace orv::claimfiles::drg {

// A diagnosis code as the work list holds it: trimmed; a last "-" or "+"
// removed, then a last "*", "-" or "+", then the first "." (the texts
// around it joined).
QString cleanDiagnosisCode(const QString &code);

// The work-list row of one stay, from the start of the claim: what the
// order lines add. Kept apart from the reads so the rules can be tested on
// their own.
struct DrgStayLine {
    bool found = false;  // the item exists in the master
    short itemClass = 0; // the item's class
    QString insuranceCode;
    QString text;        // the line's own text
    QString usage;       // the line's usage code
    double prices = 0;   // the item's patient and insurer prices
};
// Adds one order line to `row`: codes by the item's class into their lists,
// the supplementary-claim texts, the receipt sums of classes 0 and 1; and
// the surgery marks of its usage code into `marks` (bit 0 bilateral, 1 small
// incision, 2 laparoscopic).
void addOrderLine(DrgRow &row, const DrgStayLine &line, int &marks);
// Columns 46 to 50: "B", "S", "L" of the marks set, packed from 46.
void setMarks(DrgRow &row, int marks);

// The stays of kind 10 of the claim month and the tab's department, one row
// each (stays without order lines in their claim period dropped), by chart
// number and later stay first; `name` not blank loads only patients of
// exactly that name. Progress and a yield per stay through `run`. A failed
// read is left for the windows' reporter and ends the load with the rows
// read so far.
QList<DrgRow> Drg_ReadFromDb(const DrgTabChoice &choice, const QString &name, orv::chart::ClaimRunContext &run,
                             const orv::app::SetupRecord &setup = Setup_Rec(),
                             orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::claimfiles::drg
