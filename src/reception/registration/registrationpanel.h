#pragma once
#include "app/db/storedstamp.h"

#include <QList>
#include <QString>

// The registration panel of the front desk as plain values: what the
// window shows and what the rules read and write. The window copies its
// controls into this record and back; the rules never see a control.
namespace orv::reception {

// One row of the insurance-card grid `Sp_W_JoHap` (columns 1 to 8), as the
// cells' texts: the date cell's value "YYYYMMDD", the two codes as digits.
struct JoHapCardRow {
    QString ymd;     // 1 "자격취득일"
    QString code;    // 2 "조합기호"
    QString name;    // 3 "조합명칭"
    QString jungNo;  // 4 "증 번호"
    QString piName;  // 5 "피보험자"
    QString piJuMin; // 6 "피보험자주민번호"
    QString family;  // 7 "관계"
    QString bun;     // 8 "보험"

    bool operator==(const JoHapCardRow &) const = default;
};

// Rows of the card grid after a clear, and spare rows after a load.
inline constexpr int kJoHapClearRows = 20;
inline constexpr int kJoHapSpareRows = 5;

// Captions of `Panel_W_Inf`.
inline QString newCaption() { return QStringLiteral("신 규"); }
inline QString editCaption() { return QStringLiteral("수 정"); }
// `Panel_W_Misu` without a balance.
inline QString misuCaption() { return QStringLiteral("미수금 : "); }

struct RegistrationPanel {
    // Mask_W_In 0 chart number, 1 resident number, 2 postal code.
    QString mask[3];
    // Text_W_In 0 name, 1-3 telephones, 4-5 address, 6 message, 7 memo, 8 e-mail.
    QString text[9];
    // The widths of their columns, in bytes of code page 949.
    static constexpr int kTextBytes[9] = {20, 20, 20, 20, 60, 60, 60, 60, 60};
    // Combo_W_In 0 insurance, 1 reception, 2 treatment, 3 special-patient,
    // 4 department, 5 room: the selected positions (-1 none).
    short combo[6] = {0, 0, 0, 0, 0, 0};
    // Text of the selected department item ("01.내과"); its first two
    // characters are the department code.
    QString kwaItem;
    // Option_W_In: 0, 1, 2 for the selected family criterion, -1 none.
    short familySw = -1;
    QString inf;     // Panel_W_Inf
    // The chart number is the one automatic numbering gave the panel (the
    // box's focus-in, the chart-number button, a save of an empty box), not
    // one the user typed: with an empty caption the panel is still new.
    bool numberProposed = false;
    QString sex;     // Panel_W_Sex
    QString age;     // Panel_W_Age
    QString lastDay; // Panel_W_LastDay
    QString misu = misuCaption(); // Panel_W_Misu
    QList<JoHapCardRow> cards;    // Sp_W_JoHap rows 1..n
    // The loaded patient's YmdStart_T; "" after a clear.
    QString ymdStart;
    // The front desk's working date "YYYYMMDD", set by the host.
    QString workingDate;
    // The stored patient the panel shows, as the load (or the panel's last
    // save) read it: keyed by the chart number, with the stamp of what a
    // save writes (patientStamp). A save over a patient changed since asks
    // first.
    orv::app::StoredRead read;

    QString chartNo() const { return mask[0].trimmed(); }
    QString name() const { return text[0].trimmed(); }
};

// The department code of a department item: the number formed by its first
// two characters (0 when they are not a number).
short kwaOfItem(const QString &item);

} // namespace orv::reception
