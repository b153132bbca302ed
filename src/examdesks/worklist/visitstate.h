#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "examdesks/worklist/deskvariant.h"
#include "examdesks/worklist/waitinglist.h"

namespace orv::examdesks {

// What a state command decided: its verdict for the window, and whether the
// worklist is to be reloaded (only after a committed write).
struct StateChange {
    orv::app::Verdict verdict;
    bool reload = false;
};

// Marks the visit `key` (chart number, date, department, in/outpatient) done
// for the desk (Exam_Complete): its switch becomes 3 (the laboratory's
// `SW_Etc1_I` too) and a visit on hold (`SW_Degi_I` 2) returns to waiting
// (1), in one transaction on the current row. A switch already 3 writes
// nothing and reloads nothing. No visit row: the desk's message. A failed
// read or write: the database's error, everything rolled back.
StateChange examComplete(const DeskVariant &desk, const VisitKey &key,
                         orv::app::AdoConnection &db = orv::app::programDb());

// Marks the visit confirmed (Exam_Confirm): the switch becomes 9 whatever it
// was (the laboratory's `SW_Etc1_I` too) and a visit on hold is finished
// (9). No visit row: "검사지시한 내용이 없어 검사확인를 하지 못하였습니다."
StateChange examConfirm(const DeskVariant &desk, const VisitKey &key,
                        orv::app::AdoConnection &db = orv::app::programDb());

// The waiting-state menu's item `item` (0..3) on the visit of a worklist
// row: 0 waiting and switch 0, 1 on hold and switch 0, 2 switch 3, 3 switch
// 9; nothing else changes. Ends silently (no reload) on a missing row or a
// failure; reload after the write.
StateChange waitingMenuChoose(const DeskVariant &desk, const VisitKey &key, int item,
                              orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::examdesks
