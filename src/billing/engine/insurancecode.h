#pragma once
#include <QString>

// The insurance code of a line (`CodeY_T`): a base code of five characters
// and three modifier characters (positions 6, 7 and 8) that tell the claim
// which surcharges apply. A rate row's code "d-c" names position d (1..3)
// and the character c to put there.
namespace orv::billing {

struct InsuranceCode {
    QString base; // the first five characters (fewer when the code is shorter)
    QString mods; // always three characters, "0" for each missing one

    // `codeY` trimmed and split.
    static InsuranceCode of(const QString &codeY);
    QString text() const { return base + mods; }
};

// Applies a modifier code "d-c" to the three modifier characters; any other
// code (blank, without "-", position outside 1..3) changes nothing.
void applyModifier(QString &mods, const QString &code);

} // namespace orv::billing
