#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QList>
#include <QString>

// The vocabularies the usage dialog keeps besides the prescription texts:
// each user's favourite prescription codes (`ps_yb_select`) and the
// additional-usage phrases (`ps_yb` rows with Col_I above 100). Every value
// is bound; user ids and codes compare without regard to letter case, as
// `userlist` does. Everything runs on `db` (the program's connection when
// not given); a read that fails gives nothing, its failure left for the
// windows' reporter.
namespace orv::masterdata {

struct Favourite {
    QString code; // trimmed
    QString name; // trimmed
    bool operator==(const Favourite &) const = default;
};

// The user's favourites by code.
QList<Favourite> loadFavourites(const QString &userId, app::AdoConnection &db = app::programDb());
// Adds or replaces the user's favourite `code` with its text (trimmed, cut
// to 100 bytes of the Korean code page), in one transaction. A failure
// carries the database's first error (a connection that could not be
// opened: its failure, taken).
app::Verdict saveFavourite(const QString &userId, const QString &code, const QString &name,
                           app::AdoConnection &db = app::programDb());
// Deletes the user's favourite `code` (trimmed); no question asked. A
// failure carries the database's first error.
app::Verdict deleteFavourite(const QString &userId, const QString &code, app::AdoConnection &db = app::programDb());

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
// 1..kMaxPhraseRows), read in a record set of its own so that a caller's
// open reading stays intact.
QList<Phrase> loadPhrases(app::AdoConnection &db = app::programDb());
// Replaces every stored phrase that has a cell with the non-blank `phrases`
// (texts trimmed and cut to 60 bytes; phrases without a cell are not
// written), in one transaction: a failure keeps the previous phrases and
// carries the database's first error. No phrases delete them all. A stored
// row without a cell, which no grid shows, is kept.
app::Verdict savePhrases(const QList<Phrase> &phrases, app::AdoConnection &db = app::programDb());

} // namespace orv::masterdata
