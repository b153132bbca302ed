#pragma once
#include "app/base/verdict.h"
#include "reception/records/class_w_rec_list.h"
#include "reception/registration/registrationpanel.h"

#include <QStringList>

#include <QDate>

namespace orv::app {
class AdoConnection;
class SetupRecord;
} // namespace orv::app

// Reception of the panel's patient into the day's waiting list.
namespace orv::reception {

// Reception class of a comprehensive health screening; its visit has
// department 0 and kind 25.
inline constexpr short kChartTotLab = 25;

// The visit record from the panel (texts cut to their columns' bytes): key
// of the working date, department from the department item (0 for
// screening), kind 1 for the outpatient insurance classes 0-5, 12, 14, 16,
// 18, else 2, 25 for screening; the card valid at the visit date (sorting
// the card grid first): the first dated row not after it; New_I 1 for a
// "신 규" panel; SW_Degi_I 1; the time `hms`; Price_S_HunMiSu_S the carried
// balance of the balance service.
Class_W_Rec_List fillReceptionRecord(RegistrationPanel &p, const QString &nurseName, const QString &hms);

struct WaitingOptions {
    bool receive = true;       // put the patient in the queue
    bool insOnlyKwaSil = false; // JubSu_InsOnly_KwaSil_B: a save-only writes the room too
    bool timeUseMsg = false;    // JubSu_TimeUseMsg_B: ask before replacing a reception time
    // A family member's reception: no screening row, no re-reception
    // question, no balance column; room, nurse, waiting state and time are
    // always written, and the display is told "InsF" before the write.
    bool family = false;
};

struct WaitingResult {
    bool written = false;          // the visit row was committed
    // Refused "대기자에 등록하지 못하였습니다." when a row could not be read,
    // unless the database's error tells it all (AdoConnection::tellsItAll).
    orv::app::Verdict verdict;
    QStringList dbErrors;          // the database's errors, shown before the verdict
    QString screeningError;        // a failed screening row (the visit row is still written)
};

// Writes the visit row of `rec` (and, for screening, its `totlab_degi`
// row), asking the unpaid question when the cash desk holds an unpaid row
// of the patient and, when `timeUseMsg`, the re-reception question. Nothing
// is written when the chart number or name is blank. `misuCaption` is the
// panel's balance caption: the number after its sixth character becomes
// Price_S_HunMiSu_S unless it reads exactly "미수금 : ". The visit row is
// committed or rolled back as a whole. `rec` keeps the answers' states.
WaitingResult registerWaiting(orv::app::AdoConnection &db, Class_W_Rec_List &rec, const QString &misuCaption,
                              const WaitingOptions &opt);

// The options of a reception by the user's settings.
WaitingOptions waitingOptions(const orv::app::SetupRecord &setup, bool receive);

// Shows what a reception has to say: a failed screening row's error, then,
// when the visit row was not written, each database error and the verdict.
void showWaitingResult(const WaitingResult &r);

// What a reception of a listed patient needs besides the panel.
struct SelectedReception {
    orv::app::AdoConnection &db;
    const orv::app::SetupRecord &setup;
    QString nurseName; // the logged-in user's name
    QString hms;       // the reception time "HH:MM:SS"
    QDate today;       // the computer's date
};

// Receives the patient of `chartNo` (column 1 of the search list's active
// row) with the refresh timer stopped: loads it into the panel, sets the
// department of the selected department tab (else the user's) and the room
// of the selected room tab's position (else the user's), registers the
// visit with the receive switch on and rebuilds the lists. Nothing but the
// timer for a blank chart number. True when the visit row was written.
bool receiveSelectedPatient(RegistrationPanel &p, const QString &chartNo, const SelectedReception &ctx);

} // namespace orv::reception
