#pragma once
#include "app/base/verdict.h"
#include "reception/registration/familygrid.h"
#include "reception/registration/waitingregistration.h"

#include <QList>
#include <QString>

namespace orv::app {
class AdoConnection;
class SetupRecord;
} // namespace orv::app

// The family menu `Menu_Family_Insert`: saving and receiving the members of
// the panel patient's household from the family grid.
namespace orv::reception {

// What the family commands read besides the panel and the grid.
struct FamilyContext {
    orv::app::AdoConnection &db;
    const orv::app::SetupRecord &setup;
    QString workstation; // placeholder name of fresh chart numbers
    QString today;       // the computer's date "YYYYMMDD"
    QString nurseName;   // the logged-in user's name
    QString hms;         // the reception time "HH:MM:SS"
    bool registrationMode = false;
};

struct MemberSave {
    bool saved = false;
    // The member's row could not be read: the command ends at once, with no
    // closing message.
    bool ended = false;
    // What the save has to say, in order, for the command's caller to show:
    // the panel check's refusal; or the database's error, then
    // "저장하지 못하였습니다." (title "저장 에러"); or, with `ended`, the
    // read's error alone.
    QList<orv::app::Verdict> messages;
};

// Saves the member of `row` as a patient of its own: its name, resident
// number, office and mobile telephones, department, room, message and memo;
// the panel's home telephone, address, classes and cards (every card under
// the member's relationship). Checked first by the panel's checks with the
// member's resident number and department. Not saved when its stored chart
// number differs from the typed one. A new member whose number is taken
// under automatic numbering gets Next_Chart_Number; on a save, columns 2 and
// 7 take the number saved under. Refusals and database errors come back in
// `messages`; questions on the way go through the message service.
MemberSave saveMember(RegistrationPanel &p, FamilyRow &row, const FamilyContext &ctx);

// Receives the (saved) member of `row` into the day's waiting list, with the
// panel's classes and valid card and the member's department, room and age.
// True when the visit row was committed; failures are shown.
bool receiveMember(RegistrationPanel &p, const FamilyRow &row, const FamilyContext &ctx);

// Runs menu item `item` (0, 1, 2, 4 or 6) on the active row `active`
// (index into `rows`; item 6 walks every row), after the reception right
// check. Rows change as saved members take their chart numbers; item 4 may
// move the active row, which it returns through `active`. Questions on the
// way go through the message service. Returned for the caller to show, in
// order: the refusal of the right alone; or every member save's messages
// (MemberSave::messages, member by member), then the closing message
// ("저장완료", "대기자등록완료", "저장하지 못하였습니다."), none after a
// member whose row could not be read. The refresh timer of the front desk
// is stopped for the command and started again on every way out.
QList<orv::app::Verdict> runFamilyCommand(int item, RegistrationPanel &p, QList<FamilyRow> &rows, int &active,
                                          const FamilyContext &ctx);

} // namespace orv::reception
