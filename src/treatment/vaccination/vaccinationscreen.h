#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "treatment/vaccination/vaccinetables.h"

#include <QDate>
#include <QList>
#include <QString>

// The grids of the vaccination window as plain models: the catalogue's
// two setup grids, the patient's vaccine grid and the list of doses, and
// the tree of doses by vaccine. The rules fill and read them; the window
// shows them.
namespace orv::treatment {

// Columns of the vaccine grid Sp_M_VacList.
namespace VacCol {
constexpr int Group = 1;
constexpr int Number = 2;
constexpr int Code = 3;
constexpr int Vaccine = 4;
constexpr int Next = 5;
constexpr int Order = 6;
constexpr int FirstDose = 7;  // dose k in column 6 + k
constexpr int LastDose = 16;
constexpr int FirstLoaded = 21; // the dose text as loaded, dose k in column 20 + k
constexpr int LastLoaded = 30;
} // namespace VacCol

// Empty rows the setup grids offer after the stored ones.
constexpr int kSpareSetupRows = 50;
// The text colour of a scheduled dose.
constexpr orv::app::WinColor kScheduledGrey = 9539985;
// The colour number a mark without a chosen colour is stored with (the
// system colour of a window's background); such a mark's cell shows no
// colour of its own and its doses keep the grid's text colour.
constexpr orv::app::WinColor kMarkWithoutColour = orv::app::WinColor(0x80000005);

struct DoseTreeNode {
    QString key;
    QString text;
    orv::app::WinColor color = 0;
    QList<DoseTreeNode> doses;
};

struct VaccinationScreen {
    VaccinationScreen();
    // Sp_M_VacSetup(0): group, number, code, name, intervals 1-10 (raw "MMDD").
    orv::app::SpreadModel Sp_M_VacSetup0{0, 14};
    // Sp_M_VacSetup(1): number, mark, colour (the cell's background).
    orv::app::SpreadModel Sp_M_VacSetup1{0, 3};
    orv::app::SpreadModel Sp_M_VacList{0, VacCol::LastLoaded};
    // Sp_M_List: date, vaccine, mark.
    orv::app::SpreadModel Sp_M_List{0, 3};
    QList<DoseTreeNode> Tree_M_List;
};

// The suffix of a scheduled dose cell.
QString scheduledSuffix();
// Whether a dose cell holds a given dose: its trimmed text is longer than
// 10 characters and does not end with "예정".
bool isGivenDose(const QString &cell);
bool isScheduledDose(const QString &cell);
// The dose cell's date (its trimmed first 10 characters) and its mark (the
// trimmed rest from the 11th character).
QString doseDate(const QString &cell);
QString doseMark(const QString &cell);
// A hand-over date "YYYYMMDD" or "YYYY-MM-DD" as "YYYY-MM-DD"; empty for an
// empty text or one that is no date.
QString vaccinationDate(const QString &ymd);
// The chart number as the header shows it: longer than 6 characters, its
// last seven follow a dash and the rest precede it.
QString chartNumberShown(const QString &chartNo);
// An interval typed under the mask "99M99D" as stored: its digits alone
// ("01M00D" gives "0100"); and the stored digits as the mask shows them.
QString termFromMasked(const QString &masked);
QString maskedTerm(const QString &raw);

// Fills both setup grids from the tables (each with kSpareSetupRows empty
// rows after the stored ones) and the vaccine grid with one row per
// catalogue vaccine in the same order, so that row r of both describes one
// vaccine. The database's error when a read failed.
orv::app::Verdict LoadVaccineSetup(VaccinationScreen &s, orv::app::AdoConnection &db = orv::app::programDb());
// The setup grids as rows: texts trimmed, intervals raw; a mark's colour
// the background of its column 3 (kMarkWithoutColour when none was chosen).
QList<CatalogueVaccine> setupVaccines(const VaccinationScreen &s);
QList<DoseMark> setupMarks(const VaccinationScreen &s);
// The name the setup grid's Enter in the code column writes: the Korean
// name (else the English one) of the version of `code` (trimmed) valid on
// `ymd` ("YYYYMMDD"); empty when the master has no such code.
QString vaccineNameAt(const QString &code, const QString &ymd, orv::app::AdoConnection &db = orv::app::programDb());
// Replaces the catalogue and the marks by the setup grids in one
// transaction (replaceCatalogue).
orv::app::Verdict SaveVaccineSetup(const VaccinationScreen &s, orv::app::AdoConnection &db = orv::app::programDb());

// Puts the patient's stored doses into the vaccine grid (dose cells, their
// loaded copies and the next dose number, "1" for a vaccine without
// doses), the list and the tree. A dose whose vaccine is not in the grid,
// or whose number is not 1-10, shows only in the list and the tree. The
// database's error when a read failed.
orv::app::Verdict LoadVaccinationHistory(VaccinationScreen &s, const QString &chartNo,
                                         orv::app::AdoConnection &db = orv::app::programDb());

struct ScheduleRules {
    QDate today;
    // Due dates also move past Saturdays (Etc_VaccineExceptSaturday_B).
    bool exceptSaturday = false;
};
// Writes the scheduled doses of row `row` (every row when row <= 0) from
// the last given dose at or after column `startCol` (7 when <= 0): each
// following dose is due its interval (months x 30 + days, from the setup
// grid's row) after the previous one, moved past Sundays, holidays and,
// with the option, Saturdays; a dose without an interval is passed over.
// A due date in today's month becomes the active cell and marks the
// vaccine's name red on yellow.
void ComputeScheduledDoses(VaccinationScreen &s, int row, int startCol, const ScheduleRules &rules,
                           orv::app::AdoConnection &db = orv::app::programDb());
// Empties the scheduled cells of `row` right of column `col`.
void clearScheduledAfter(VaccinationScreen &s, int row, int col);

} // namespace orv::treatment
