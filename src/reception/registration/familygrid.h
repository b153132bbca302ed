#pragma once
#include "app/db/class_adoengine.h"
#include "reception/registration/registrationpanel.h"

#include <QList>
#include <QString>

// The family grid `Sp_W_Family` and the typing aids of the card grid.
namespace orv::reception {

// One row of the family grid, columns 1 to 11.
struct FamilyRow {
    QString family;        // 1 relationship code
    QString chartNo;       // 2 the chart number the row stands for
    QString name;          // 3
    QString juMin;         // 4
    QString telOffice;     // 5
    QString telHp;         // 6
    QString storedChartNo; // 7 empty for a member not yet saved
    short kwa = 0;         // 8 department code
    short sil = 0;         // 9 room
    QString memoSend;      // 10
    QString memo;          // 11

    bool operator==(const FamilyRow &) const = default;
};

// The household of the panel's patient by its selected criterion, in order
// of relationship, highest code first: 0 by the newest card's insured
// resident number, 1 by the home telephone, 2 by the newest card's insurer
// code and card number (a blank one compares as a single space). Nothing
// when the name or chart number is blank, no criterion is selected or the
// criterion's value is blank; a failed read gives nothing too (its failure
// left for the windows' reporter). Read on `db`, the program's connection
// when not given.
QList<FamilyRow> familySearch(const RegistrationPanel &p, orv::app::AdoConnection &db = orv::app::programDb());

// The same search on given values: `familySw` 0 by the insured person's
// resident number, 1 by the home telephone, 2 by the insurer code and card
// number (nothing when both are blank). Every value is bound.
QList<FamilyRow> familySearch(short familySw, const QString &piJuMin, const QString &telHome, const QString &johapNo,
                              const QString &jungNo, orv::app::AdoConnection &db = orv::app::programDb());

// Empty rows added on entering registration mode.
inline constexpr int kFamilyRegistrationRows = 10;

// Rows kept on leaving registration mode: the grid is cut after the last of
// rows 1-10 that holds a chart number in column 2; `rows.size()` when none.
int familyRowsAfterRegistration(const QList<FamilyRow> &rows);

// Enabled items of the family menu `Menu_Family_Insert` (0, 1, 2, 4, 6;
// 3 and 5 are separators) for a right click on `row`: a stored member
// enables all but item 4 in list mode; a member not yet saved enables item 4
// in registration mode and items 0 and 1 once it has a chart number and a
// name; item 2 (reception) only for a stored member.
struct FamilyMenu {
    bool item[7] = {false, false, false, false, false, false, false};
};
FamilyMenu familyMenuEnabled(const FamilyRow &row, bool registrationMode);

// Enter in the resident-number column of a family row. The question (title
// "동일인 발견") goes through the message service. Returns true when it
// changed the row.
bool familyResidentEnter(FamilyRow &row);

// Enter in the card grid at `column` (2 insurer code, 4 card number,
// 5 insured person) of `row`; the panel gives the name and resident number
// of the patient. Looks the insurer up in the master.
void cardGridEnter(JoHapCardRow &row, int column, const RegistrationPanel &p);

} // namespace orv::reception
