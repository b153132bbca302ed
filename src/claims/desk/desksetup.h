#pragma once
#include "app/settings/setup_rec.h"

#include <QDate>
#include <QStringList>

// What the claims desk's combos hold when it opens.
namespace orv::claims::desk {

// One item per distinct claim group of the claim departments 1 to
// AskKwaSu_I, in order of first appearance, at most nine: the group digit,
// a blank and the department texts of that group's slots joined by ",".
QStringList claimGroupItems(const orv::app::SetupRecord &setup = Setup_Rec());

// The first day of the calendar month before `today`'s.
QDate previousMonth(const QDate &today);

// Each year from `center` - 10 to `center` + 10 followed by `suffix`.
QStringList yearItems(int center, const QString &suffix);
// The months "01" to "12" followed by `suffix`.
QStringList monthItems(const QString &suffix);

// The statement-type items of the master tab, "00.모두" first.
QStringList statementTypeItems();
// The claim kinds "0.일반청구" to "3.누락청구".
QStringList claimKindItems();

} // namespace orv::claims::desk
