#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "chart/records/chartrec.h"
#include "reception/registration/registrationpanel.h"

#include <QString>
#include <QStringList>

namespace orv::chart {

class ChartScreen;

// The administration chart's insurance panel: the patient's registration
// data and the insurance cards (`personjohap`) up to the chart date in the
// grid Sp_W_JoHap (columns 1 date "YYYYMMDD", 2 insurer code, 3 insurer
// name, 4 card number, 5 insured person, 6 the insured's resident number,
// 7 relation, 8 insurance kind). The chart number is the box Mask_W_In(0)
// (trimmed), the chart date the box Mask_W_In(1).

// The grid's rows as cards, and cards written back into rows 1..n.
QList<orv::reception::JoHapCardRow> insuranceRows(const orv::app::SpreadModel &grid);
void showInsuranceRows(orv::app::SpreadModel &grid, const QList<orv::reception::JoHapCardRow> &rows);

// Shows the patient (name, resident number, sex and age at the chart date
// in Panel_W_Inf 0-3; the class lists Combo_W_Slip 2-4 at the patient's
// BunBoHum_I, BunJinRou_I and BunNeWon_I) and the cards dated up to the
// chart date, newest first, with one empty row after them (the grid keeps
// its rows when it has more). Returns the telephone numbers (home, office,
// mobile) for Combo_W_Tel; nothing is changed without a patient row. The
// screen remembers what it read of the stored cards (readCards).
QStringList LoadPatientInsurance(ChartScreen &screen, orv::app::AdoConnection &db = orv::app::programDb());
// The stored cards alone read again into the emptied grid (20 empty rows
// when there are none), as LoadPatientInsurance reads them.
void LoadInsuranceCards(ChartScreen &screen, orv::app::AdoConnection &db = orv::app::programDb());

// Tidies and sorts the grid: a row whose trimmed date is not 8 characters
// long is emptied (a blank in its date); rows sorted by date, newest first,
// emptied rows last; the last row's column 8 becomes the active cell.
void InsuranceGrid_Sort(orv::app::SpreadModel &grid);

// Sorts the grid, then checks the dated rows (reception's card checks:
// the kind derived and written into column 8, the insured-name question,
// the insurer master kept up to date). False when the user stopped.
bool InsuranceRows_Check_B(orv::app::SpreadModel &grid);

struct InsuranceSave {
    // Told "신상저장 완료"; refused "저장하지 못하였습니다." (title "저장 에러"),
    // or failed() when the database's error tells it all
    // (AdoConnection::tellsItAll).
    orv::app::Verdict verdict;
    QString dbError;           // shown before the refusal
    bool reopen = false;       // No to cards changed elsewhere: the stored ones are to be loaded again
};

// Saves the cards in one transaction: the stored cards dated up to the
// chart date (those the grid was loaded from) and any dated like a grid row
// are replaced by the grid's dated rows, later cards stay; the patient row
// gets JoHapCount_I (the cards written), the card in force at the chart
// date (blank texts and 0 without one) and, when earlier, today as
// YmdLast_T. Nothing without a name or resident number, or when the user
// stops at a check; without a patient row only the cards are written
// (silently). The patient's row is locked first, so that two saves of the
// same patient's cards at once run one after the other. On success the
// chart's patient record `rec.Person` is read again when the chart date is
// a date. On a failure nothing is changed.
// Cards stored elsewhere since the grid read them (screen.readCards, the
// stamps compared while the patient's row is locked) are written over only
// after the user agreed (reception's question over a changed patient); No
// writes nothing and gives `reopen`. A save that wrote leaves the panel
// reading what it wrote.
InsuranceSave Person_JoHap_Save(ChartScreen &screen, const QString &today, ChartRecord &rec = ChartRec(),
                                orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::chart
