#pragma once
#include "app/base/verdict.h"
#include "reception/records/class_w_rec_list.h"
#include "reception/registration/registrationpanel.h"

#include <QStringList>

namespace orv::app {
class AdoConnection;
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
};

struct WaitingResult {
    bool written = false;          // the visit row was committed
    orv::app::Verdict verdict;     // refused "대기자에 등록하지 못하였습니다." when a row could not be read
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

} // namespace orv::reception
