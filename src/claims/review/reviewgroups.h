#pragma once
#include "app/db/adoconnection.h"

#include <QList>
#include <QString>

#include <optional>

// The review groups of the claim review and the classes of visits
// (`BunBoHum_I`, 0 to 29) each one selects.
namespace orv::claims {

using ClassSet = QList<short>;

// Classes whose visits must have an admission record (rule 2001): 7 to 15,
// 17, 19 and 20 to 29; 12 and 14 are outpatient classes, 6 is not there.
bool isAdmissionRuleClass(short bunBoHum);
// Classes whose visits go through every other rule: 1 to 5, 7 to 11, 16,
// 17, 21 to 25 and 28.
bool isFullyReviewedClass(short bunBoHum);

// The numeric value of the first two characters of a list item ("01.내과"
// gives 1, "00.All" 0, a text without a leading number 0).
short itemNumber(const QString &item);

// Classes of the visits a review of the group item reads: matched on the
// whole text ("00.All" every class but 0 and 6, "01.공단외래" class 1, ...);
// nullopt (no class condition) for any text outside the table, such as
// "00.모두" or "23.일반모두".
std::optional<ClassSet> reviewedClasses(const QString &groupText);
// Classes whose old findings a review of group number `group` deletes: the
// table's set of that number; nullopt (every class) for 0, 10, 23 and any
// number outside the table.
std::optional<ClassSet> deletedClasses(short group);

// Adds " AND <column> IN (?, ...)" with the classes bound to `q`
// (Sql::andIn: no classes, no row).
void addClassCondition(orv::app::Sql &q, const char *column, const ClassSet &classes);

} // namespace orv::claims
