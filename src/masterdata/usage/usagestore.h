#pragma once
#include "app/base/verdict.h"

#include <QList>
#include <QString>

// The vocabularies the usage dialog keeps besides the prescription texts:
// each user's favourite prescription codes (`ps_yb_select`) and the
// additional-usage phrases (`ps_yb` rows with Col_I above 100). Every value
// is bound; user ids and codes compare without regard to letter case, as
// `userlist` does. Reads that fail have been shown by the engine and give
// nothing.
namespace orv::masterdata {

struct Favourite {
    QString code; // trimmed
    QString name; // trimmed
    bool operator==(const Favourite &) const = default;
};

// The user's favourites by code.
QList<Favourite> loadFavourites(const QString &userId);
// Adds or replaces the user's favourite `code` with its text (trimmed, cut
// to 100 bytes of the Korean code page), in one transaction. A failure
// carries the database's first error; a failed connection gives
// Verdict::failed().
app::Verdict saveFavourite(const QString &userId, const QString &code, const QString &name);
// Deletes the user's favourite `code` (trimmed); no question asked.
app::Verdict deleteFavourite(const QString &userId, const QString &code);

// One additional-usage phrase: its cell in the phrase grid (column and row
// from 1; stored as Col_I = 100 + col, Row_I = row).
struct Phrase {
    int col = 0;
    int row = 0;
    QString text;
    bool operator==(const Phrase &) const = default;
};

// The phrase grid's shape: at least kPhraseCols x kPhraseRows, grown to
// hold every phrase (up to kMaxPhraseCols x kMaxPhraseRows).
constexpr int kPhraseCols = 5;
constexpr int kPhraseRows = 20;
constexpr int kMaxPhraseCols = 50;
constexpr int kMaxPhraseRows = 500;
struct PhraseShape {
    int cols = kPhraseCols;
    int rows = kPhraseRows;
};
PhraseShape phraseShape(const QList<Phrase> &phrases);

// Every stored phrase that has a cell (column 1..kMaxPhraseCols, row
// 1..kMaxPhraseRows), read on an engine of its own so that a caller's open
// record set stays intact.
QList<Phrase> loadPhrases();
// Replaces every stored phrase that has a cell with the non-blank `phrases`
// (texts trimmed and cut to 60 bytes; phrases without a cell are not
// written), in one transaction on an engine of its own: a failure keeps the
// previous phrases and carries the database's first error. No phrases
// delete them all. A stored row without a cell, which no grid shows, is
// kept.
app::Verdict savePhrases(const QList<Phrase> &phrases);

} // namespace orv::masterdata
