#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"
#include "reception/registration/registrationpanel.h"

#include <QString>
#include <QVariantList>

namespace orv::app {
class AdoConnection;
class SetupRecord;
} // namespace orv::app

// The checks and the save of the registration panel.
namespace orv::reception {

// Tidies and sorts the card grid: a row whose trimmed date is not 8
// characters long is emptied (a single blank in its date), then the rows are
// sorted by date, newest first, emptied rows last.
void sortJoHapCards(QList<JoHapCardRow> &cards);

// The insurer class of a card: 2 for a trimmed code of 7 or 5 characters;
// else 1 when code or card number is filled; else the number in column 8.
short cardInsurerClass(const JoHapCardRow &row);

// The checks of the dated cards (date of 8 characters), in grid order:
// each gets its insurer class written back into column 8; a card without
// an insured person's name asks "피보험자 성명이 정확하지 않습니다." /
// "그래도 저장 할까요?" (title "주민번호 확인", Yes/No, No default), a No
// giving false at once; an insurer with code and name that the master
// lacks, or holds under another class, is registered (the master's verdict
// shown).
bool checkJoHapCards(QList<JoHapCardRow> &cards);

// Replaces, in the caller's transaction, the patient's cards dated up to
// `upTo` and any card dated like a dated row of `cards` with the dated rows
// (texts cut to the column widths); later cards stay. False with the
// database's error in db.Errors.
bool replaceJoHapCards(orv::app::AdoConnection &db, const QString &chartNo, const QList<JoHapCardRow> &cards,
                       const QString &upTo);

// The card in force at `ymd`: the first dated card not later than it (the
// cards sorted newest first); nullptr when none.
const JoHapCardRow *cardInForce(const QList<JoHapCardRow> &cards, const QString &ymd);

// The values of the `person` columns that hold the card in force, in the
// order ymdjohap_t, johapno_t, johapnm_t, jungno_t, pijumin_t, piname_t,
// johapbun_i, family_i, cut to their widths; blank texts and 0 without a card.
QVariantList cardInForceValues(const JoHapCardRow *card);

// The insurer class a patient's insurance class needs of the newest card:
// 1 for 1, 7, 16, 17, 21, 28; 2 for 2-11 except 7 and for 22-25; 0 (no card
// needed) for every other class.
short neededInsurerClass(short bunBoHum);

// The checks before a save, in order; the questions (Yes/No, No default,
// "그래도 저장 할까요?" below the message) go through the message service
// and a No gives Verdict::failed(). `kwa` -1 checks the panel's department
// box, any other value is the department code of a family member. Sorts
// the card grid, writes each dated card's insurer class back into column 8
// and registers insurers that the master lacks or holds under another
// class (showing the master's verdict and going on). Refusals: "진료과를
// 선택하세요" / "진료과를 정확하게 선택하세요" (title "진료과 선택").
orv::app::Verdict Validate_Patient(RegistrationPanel &p, short kwa, const orv::app::SetupRecord &setup);

// The refusal of a save whose chart number is empty while automatic chart
// numbers are off (`autoChartNo` false): it tells the user to type a chart
// number or to switch automatic numbers on, naming the settings window's
// page and box. With automatic numbers on, a panel loaded from a patient
// ("수 정") whose box was emptied is told to type the number (the next
// number would copy that patient); any other panel may take the next
// number. done() otherwise.
orv::app::Verdict chartNumberNeeded(const RegistrationPanel &p, bool autoChartNo);

// The refusal of a save whose name box is blank ("성명이 없어 저장하지
// 않았습니다.", title "성명 입력"); done() otherwise.
orv::app::Verdict nameNeeded(const RegistrationPanel &p);

// The refusal of a save by `user` without reception level 2 in `pass` (or
// with no user logged in); done() when allowed.
orv::app::Verdict receptionRight(const Class_W_Rec_User &user = UserRec(), const Class_W_Pass &pass = Pass());

// The stamp (storedStamp) of what a save of the panel writes of patient
// `chartNo`: the person columns it writes, but the age and card count it
// derives, and the cards dated up to `upTo`; nullopt when a read failed.
std::optional<QByteArray> patientStamp(orv::app::AdoConnection &db, const QString &chartNo, const QString &upTo);
// The stamp of the patient's cards dated up to `upTo` alone (what the
// administration chart's card grid replaces).
std::optional<QByteArray> cardsStamp(orv::app::AdoConnection &db, const QString &chartNo, const QString &upTo);
// The question before a save over a patient stored elsewhere since a screen
// read it (at `readTime`, "HH:MM:SS"), naming the patient and that time and
// what Yes and No do (title "다른 곳에서 바뀐 신상", Yes/No, No the
// default); true for Yes.
bool askSaveOverChangedPatient(const QString &chartNo, const QString &name, const QString &readTime);

struct PatientSave {
    // Refused "저장하지 못하였습니다." (title "저장 에러") on a failed write,
    // failed() when the database's error tells it all
    // (AdoConnection::tellsItAll); failed() on a No.
    orv::app::Verdict verdict;
    QString dbError;           // the database's first error, shown before the verdict
    bool saved = false;
    bool isNew = false;        // no row, or a chart-number placeholder, was there
    bool readFailed = false;   // the patient's row could not be read, nor `person` held
    QString chartNo;           // the number saved under (a fresh one after a taken number)
    bool reopen = false;       // No to a patient changed elsewhere: the stored one is to be loaded again
};

struct SaveOptions {
    // Automatic chart numbering: a new panel's number found taken by a
    // patient is replaced by Next_Chart_Number inside the save.
    bool autoChartNo = false;
    QString workstation;
    // "YYYYMMDD" for a new patient's YmdStart_T.
    QString today;
    // A family member's save: EMail_T is not written, YmdStart_T only for a
    // new patient, and YmdLast_T becomes `today` when the patient is new or
    // its stored last visit is earlier.
    bool member = false;
};

// Writes the panel's cards and `person` row in one transaction: the cards
// dated up to the working date, and any dated like a grid row, are
// replaced; later ones stay. A new patient (no row, or a placeholder) gets
// YmdStart_T `today`; an existing one only when its own is not 8
// characters. YmdLast_T is never written (but see `member`). On failure
// nothing is changed and the panel is kept as typed (but for a fresh chart
// number).
// A panel not loaded from a patient (`inf` not "수 정": new, or cleared
// after a save) whose number a patient holds asks, with no transaction
// open, "챠트번호 : " n, "등록된 환자 : " the stored name, "저장할 환자 : "
// the panel's name, "위 챠트번호로 등록된 환자가 있습니다." and "등록된 환자의
// 신상을 저장할 환자로 바꿀까요?" (two line breaks between; title "같은
// 챠트번호 존재", Yes/No, No default). Yes saves over that patient as over
// a loaded one, and over that patient only: when the write runs, a patient
// of another name or resident number under the number (stored meanwhile by
// another workstation) is asked about anew. No writes nothing and gives
// Verdict::failed(). A new panel under automatic numbering (caption
// "신 규", or empty with `numberProposed`) draws the next number instead and
// asks nothing.
// A panel loaded from the patient stored under its number ("수 정", the
// same number read) whose patient was stored elsewhere since the panel read
// it (or since the user agreed, the stamps compared while the save holds
// `person`) asks, with no transaction open, naming the patient and when the
// panel read it (title "다른 곳에서 바뀐 신상", Yes/No, No default). Yes
// saves over what is stored then, and over that only; No writes nothing,
// gives Verdict::failed() and `reopen`. A save that wrote leaves the panel
// reading what it wrote (p.read).
// The transaction holds `person` for writing from its start, so that two
// workstations saving at once never write one number for two patients: the
// later save waits, then finds the number taken (under automatic numbering
// it draws the next one while it still holds the table) or its own
// placeholder, as the case is.
PatientSave writePatient(orv::app::AdoConnection &db, RegistrationPanel &p, const SaveOptions &opt);

} // namespace orv::reception
