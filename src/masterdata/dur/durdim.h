#pragma once
#include "app/db/class_adoengine.h"

#include <QString>

#include <array>

// The contraindicated ingredient pairs in memory (`Dur_Dim`), loaded from
// the reference table `dur` at every login.
//
// An ingredient is named by the first 4 characters of a drug's ingredient
// code (`medi.bunsungbun_t`). A pair key is the first ingredient's code cut
// or padded with blanks on the right to exactly 4 characters, followed by the
// second's treated the same way: 8 characters. Entries 1..436 hold the keys
// of the usable `dur` rows in `id_i` order without gaps; the entries after
// the last pair are empty; entry 0 is never used.
//
// Readers (order entry, the chart save, the claims recalculation) never
// touch the table: two drugs form a contraindicated pair when the key of
// their two ingredients, in either order, is one of the entries.
namespace orv::masterdata {

constexpr int kDurEntries = 436;
// The text a `dur` row names instead of an ingredient for an unlisted drug;
// such a row never reaches Dur_Dim.
inline QString durUnlisted() { return QStringLiteral("미등재의약품"); }

using DurTable = std::array<QString, kDurEntries + 1>;

// The pair key of two ingredient codes (each cut or padded to 4 characters).
QString Dur_Key_T(const QString &sungBun1, const QString &sungBun2);

// The age contraindication of a drug named `name` whose age limit is
// `durAge` weeks (`durAgeSw` 1), months (2) or years (any other switch) for
// a patient `ageDays` days old (a week 7 days, a month 30, a year 365):
// "<name>의 나이 금기가 <durAge>주미만입니다." (개월미만, 년미만); "" when the
// drug has no limit (`durAge` or `durAgeSw` 0 or less) or the patient has
// reached it.
QString Dur_AgeText_T(const QString &name, int durAge, int durAgeSw, qint64 ageDays);

} // namespace orv::masterdata

// The process-wide pair list; only Dur_Read writes it.
orv::masterdata::DurTable &Dur_Dim();

namespace Class_W_SubFunction {

// Empties entries 1..436 of `dim`, then fills them from `dur` in `id_i`
// order: a row naming "미등재의약품" (exactly) as either ingredient is skipped
// and the next usable row takes the next entry; rows after entry 436 are
// not kept. Reads on `db` in a record set of its own, so a caller's open
// reading is left alone. A failing read (a missing table) is left for the
// windows' reporter and leaves every entry empty; it never stops the
// caller.
void Dur_Read(orv::masterdata::DurTable &dim = Dur_Dim(), orv::app::AdoConnection &db = orv::app::programDb());

// Whether the ingredients of two drugs (their ingredient codes; the first 4
// characters count) form a pair of Dur_Dim, in either order.
bool Dur_Pair_B(const QString &sungBun1, const QString &sungBun2);

} // namespace Class_W_SubFunction
