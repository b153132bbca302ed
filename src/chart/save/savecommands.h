#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/settings/setup_rec.h"

#include <QString>

class ChartRecord;

namespace orv::chart {

class ChartScreen;

// The rules the save commands of both chart windows run around the save
// chains (the windows run them in order and show what they return).

// A night visit type (2, 5, 15, 16 of Combo_W_Slip(1)) whose head-row note
// (order grid row 1, column 2) has no "심야" mark: the refusal "심야가산
// 시간을 확인해 주십시오" (information icon, no title); otherwise done.
orv::app::Verdict nightVisitCheck(const ChartScreen &screen);

// The automatic general class: with SuNap_VaccineAutoilban_B, when the
// order grid has a coded line and every coded line has an insurance
// category (column 20) of at most 1 and, in the doctor's chart, a general
// category (column 23) of 5; in the doctor's chart also with
// SuNap_ilBanOnlyAutoilban_B when every coded line has an insurance
// category of at most 1. Sets the visit type and insurance class combos to
// 0 and returns true when it switched.
bool autoGeneralClass(ChartScreen &screen, const Class_W_Setup_User &user);

// The special code of the first diagnosis for treatment kinds 5 and 9: puts
// it (diagnosis row 1, column 7, trimmed, upper case) into
// Public_Dim().Code_T and returns the picker's start row when the code is
// shorter than 4 characters (1 for kind 5, 101 for kind 9), else 0 (no
// picker). Kind other than 5 and 9: 0 and nothing set.
int specialCodeStartRow(const ChartScreen &screen);
// After the picker: Public_Dim().Code_T into diagnosis row 1, column 7, which becomes the active cell.
void specialCodeChosen(ChartScreen &screen);

// Writes the two memo boxes (Text_W_In 1 the patient memo, 0 the memo to
// send; trimmed and cut to 60 bytes) to the patient row when they differ
// from the loaded patient (rec.Person), and with them, or when the
// insurance class differs from the patient's, the insurance class and
// treatment kind, but only when these were changed on the screen since the
// opening showed them (screen.readChart): the classes a visit was read with
// are the visit's, never written into the patient unchosen. One
// transaction; the database's error on a failure (nothing changed); done
// when nothing is to be written, the chart number is blank or written.
orv::app::Verdict Person_BoHumMemo_Update(const ChartScreen &screen, const ChartRecord &rec,
                                          orv::app::AdoConnection &db = orv::app::programDb());

// The night-care panel's buttons on the head-row note `cell` ("YYYY-MM-DD"
// and an optional mark): 0 applies `time` ("HH:MM"; blank or "__:__"
// removes the mark; with `checkEnd` a time before `endTime` is refused),
// 2 marks a holiday, 3 removes the mark. `message` is "심야진료
// 가산시간을 확인하세요!!" when the time was refused (the cell stays).
struct NightMark {
    QString cell;
    QString message;
};
NightMark nightMark(const QString &cell, int button, const QString &time, const QString &endTime, bool checkEnd);

} // namespace orv::chart
