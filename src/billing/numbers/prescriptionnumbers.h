#pragma once
#include "app/base/verdict.h"

#include <QString>

class Class_W_Rec_List;
namespace orv::app {
class AdoConnection;
class SpreadModel;
} // namespace orv::app

// Prescription issue numbers (교부번호) and order numbers (오더번호) of a
// visit date, reserved in `ps_number` and `order_number`, which every
// workstation shares. The date and department are the visit row's `Ymd_t`
// and `Kwa_I`. Numbers are 16-bit and never released.
//
// The draws work on an open connection of the caller's that holds no
// transaction: each attempt is a transaction of its own. They retry only
// when the table's key refuses a number (another workstation took it);
// any other error stops the draw with the verdict, the database's error
// being in db.Errors.
namespace orv::billing {

// The range of the user's setting `Print_PS_StartNumber_T`: "start~end", or
// "start" alone with end 32000. Each side is the text's leading number (0
// when it has none); a side that does not fit a signed 16-bit number counts
// as 0, and an end of 32001 to 32767 is taken as 32000. The range is open:
// a date's first number is start + 1, and the end bounds only the search
// for the date's highest number.
struct PsNumberRange {
    int start = 0;
    int end = 32000;
    bool operator==(const PsNumberRange &) const = default;
};
PsNumberRange psNumberRange(const QString &setting);

// A number as the box and the forms show it: "00000" + text, its last five
// characters ("37" gives "00037", "" gives "00000").
QString psNumberText(const QString &text);

// The number a box text stands for: its leading number, 0 when it has none
// or when it lies outside 1..32767 (a 16-bit visit column cannot hold it).
short psBoxNumber(const QString &boxText);

struct PsNumberDraw {
    QString number;            // five digits; empty when the draw failed
    orv::app::Verdict verdict; // refused "처방전 교부번호를 설정하지 못하였습니다."
};

// Draws the visit's prescription issue number: the highest number of the
// date inside the range over every department, plus 1 (start + 1 when there
// is none), stepping past every number of the date already in use in any
// department, up to 32767. Draws of all workstations take turns (a write
// lock on `ps_number` for the attempt), so one date never hands a number out
// twice, also across departments. On success the row (date, department,
// number) is stored and the visit's Number_Order_I becomes the number too.
PsNumberDraw NextPrescriptionNumber(orv::app::AdoConnection &db, Class_W_Rec_List &visit,
                                    const QString &rangeSetting);

struct OrderNumberDraw {
    short number = 0;          // 0 when the draw failed
    orv::app::Verdict verdict; // refused "처방전 오더번호를 설정하지 못하였습니다."
};

// Draws the visit's order number: the lowest number of the department and
// date above 0, plus 1 (1 when there is none), stepping past the numbers in
// use, so the lowest gap above the lowest number is filled; up to 32767.
OrderNumberDraw NextOrderNumber(orv::app::AdoConnection &db, const Class_W_Rec_List &visit);

// Records the number of the box (psBoxNumber) for the visit's date and
// department unless it is 0 or recorded already, so that a hand-typed
// number counts as used. Only a failed look-up is refused ("처방전
// 교부번호를 설정하지 못하였습니다."); a refused insert changes nothing.
orv::app::Verdict PrescriptionNumberSave(orv::app::AdoConnection &db, const Class_W_Rec_List &visit,
                                         const QString &boxText);

// The number cells of the two prescription layouts after the box changed,
// with N = psNumberText(boxText) and D the date "YYYY/MM/DD": the blank
// paper's (4, 6) " D-N"; the pre-printed form's (4, 6) " D" and (5, 7)
// " N 호". Cells are (row, column).
void PrescriptionNumberCells(orv::app::SpreadModel &form, orv::app::SpreadModel &blank, const QString &boxText,
                             const QString &ymd);

// The diagnosis-code option after a click: unticked, the cells of rows 8
// and 9, columns 3 to 7, of both layouts become empty; ticked changes
// nothing (the next fill of the layouts writes them).
void PrescriptionDiseaseOption(orv::app::SpreadModel &form, orv::app::SpreadModel &blank, bool ticked);

} // namespace orv::billing
