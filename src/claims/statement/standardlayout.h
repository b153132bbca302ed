#pragma once
#include "claims/statement/claimstatement.h"

#include <QString>

namespace orv::app {
class SpreadModel;
}

// The standard itemised statement form (GI02/GI03) on the statement page's
// grids: the form's fixed cells, the list of prescriptions, lines by item
// group and memo that runs on from row 18, and the short summary beside it.
namespace orv::claims::statement {

// What the form shows besides the statement: the insurer's name and the
// institution of the claim group's settings slot.
struct StatementInstitution {
    QString insurerName;   // name of the head's insurer code; empty when unknown
    QString number;        // NumberYouYang_T
    QString numberJaBo;    // NumberJaBo_T (motor insurance)
    QString name;          // NameHospital_T
    QString address;       // Addr1_T
    QString ceo;           // NameCEO_T
    short kwa = 0;         // the slot's department code

    // The slot of claim group `group` and the insurer name of `johapNo`.
    static StatementInstitution of(short group, const QString &johapNo,
                                   const orv::app::SetupRecord &setup = Setup_Rec(),
                                   orv::app::AdoConnection &db = orv::app::programDb());
};

// The department text of a department code: the item at its list position.
QString departmentText(short kwa);
// The same for a diagnosis's department, where 26 is the dental one (55).
QString diagnosisDepartmentText(short disKwa);

// Sp_W_Myu: cleared from row 18, then filled from the statement, the claim-
// list row and the institution; (0, 0) the last row written (17 when the
// list is empty). The grid grows to the last row written.
void layoutStandardStatement(const ClaimStatement &s, const StatementRow &row, const StatementInstitution &inst,
                             orv::app::SpreadModel &myu);

// Sp_W_Hot: column 2 of rows 1-22 copied from the filled Sp_W_Myu, row 11
// the rate kind of the head.
void fillStatementSummary(const orv::app::SpreadModel &myu, const Class_W_Rec_Ask_Head &head,
                          orv::app::SpreadModel &hot);

} // namespace orv::claims::statement
