#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "treatment/vaccination/vaccinationscreen.h"

#include <QList>
#include <QString>

// A patient's doses saved from the vaccine grid, and what the order step
// puts into the doctor's chart.
namespace orv::treatment {

// Who and what a dose save writes with: the patient, the hand-over date
// (either form, or empty from reception), the department and the doctor's
// name (User_DrName_T).
struct DoseSaveContext {
    QString chartNo;
    QString ymd;
    short kwa = 0;
    QString drName;
};

struct DoseSaveOutcome {
    orv::app::Verdict verdict;
    // The code, in capitals, of the last dose removed whose loaded date is
    // the hand-over date; empty when none (or the save failed).
    QString returnedCode;
};

// Writes every dose cell whose text differs from its loaded copy and is
// not a scheduled dose: a dose as an insert or an update of the row keyed
// by patient, vaccine and dose number (date "YYYYMMDD" from the cell, the
// mark, the cell's text colour, the vaccine's code and name from the
// grid), a removed dose as the delete of that row. All in one
// transaction: done, or the database's error with nothing written.
// Without a chart number nothing is written and the save is refused with
// a box that asks for the patient.
DoseSaveOutcome SaveVaccinationList(const VaccinationScreen &s, const DoseSaveContext &ctx,
                                    orv::app::AdoConnection &db = orv::app::programDb());

// The codes the clearing pass looks for in the doctor's chart: the trimmed
// code of each vaccine row that has one, in grid order.
QStringList clearingCodes(const VaccinationScreen &s);

struct DoseOrderLine {
    QString code;
    // The trimmed vaccine name, "-" and the dose's mark.
    QString name;
};
// The doses dated on the hand-over date `ymd` (either form) that were
// not loaded with another date and are not scheduled, in grid order; none
// when `ymd` is empty.
QList<DoseOrderLine> dosesToOrder(const VaccinationScreen &s, const QString &ymd);

} // namespace orv::treatment
