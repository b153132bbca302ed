#pragma once
#include "app/base/verdict.h"
#include "app/db/adoconnection.h"
#include "app/text/typedtime.h"

#include <QString>
#include <QTime>

namespace orv::app {
class SpreadModel;
} // namespace orv::app

// The commands of the front desk's waiting list on the visit row of `list`
// that a row of the waiting grid names. Every command needs reception level
// 2; without it nothing is written and the refusal of the list bar comes
// back. Updates are unconditional: they do not look at the visit's state,
// and a row that matches no visit (an appointment) changes nothing.
namespace orv::reception {

// The visit of a waiting-grid row: chart number (column 8), date (10),
// department (number in 6), in/outpatient kind (number in 9). The room
// takes no part.
struct VisitKey {
    QString chartNo;
    QString ymd;
    short kwa = 0;
    short ipWe = 0;
};
VisitKey visitKeyOfRow(const orv::app::SpreadModel &degi, int row);

// Items of the popup menu `Menu_W_Degi_Sel`.
enum DegiMenuItem {
    kMenuHold = 0, kMenuRelease = 1, kMenuPhysicWait = 3, kMenuPhysicCancel = 4, kMenuPhysicDone = 5,
    kMenuDelete = 7, kMenuReceptionTime = 9
};
inline constexpr int kDegiMenuItems = 10;
// The caption of each item; "-" for a separator.
QString degiMenuCaption(int item);

// Menu items 0, 1, 3, 4, 5: the one update of the item on the visit, in its
// own transaction. Other items: done() without a write.
orv::app::Verdict degiMenuUpdate(orv::app::AdoConnection &db, int item, const VisitKey &key);

// The question before a delete: "환자 " name "을(를) 대기자에서 삭제합니다."
// (title "대기자삭제").
QString deleteQuestion(const QString &name);
QString deleteTitle();

// Deletes the visit from the queue (waiting state 3); with `screening` also
// the screening desk's waiting row of the chart number and date (state 3).
// Rows are never removed.
orv::app::Verdict deleteFromQueue(orv::app::AdoConnection &db, const VisitKey &key);
orv::app::Verdict deleteScreeningWaiting(orv::app::AdoConnection &db, const VisitKey &key);

// The reception time typed into the box "접수시간" (`Mask_M_Defday`), read
// by the one reader of typed times: with or without its colons, the
// seconds 00 when left out ("10:15:" and "1015" read 10:15:00). A blank box
// reads blank (nothing to change); a text that is no time is refused,
// naming the box.
orv::app::TypedTime receptionTimeOf(const QString &typed);

// Sets the visit's reception time, stored "HH:MM:SS".
orv::app::Verdict setReceptionTime(orv::app::AdoConnection &db, const VisitKey &key, const QTime &time);

} // namespace orv::reception
