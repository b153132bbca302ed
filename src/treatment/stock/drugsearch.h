#pragma once
#include "app/db/class_adoengine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The stock window's search of the drug and fee master `medi`.
namespace orv::treatment {

// What the search controls hold.
struct DrugSearchControls {
    // Code, insurance code, Korean name, English name (trimmed when read).
    std::array<QString, 4> texts;
    // The codes chosen in the class lists (insurance, extended,
    // in-house/outside, claim, general, narcotic); 0 is no choice.
    std::array<int, 6> lists{};
    QString maker;         // the maker list's typed text
    bool similar = false;  // "유사": text boxes match by pattern
    bool compound = false; // "복합": the other filled boxes and chosen lists are further conditions
    bool latest = false;   // "마지막 적용일": only the latest version of each code
    bool own = false;      // "자기수가": only the clinic's own items
};

// What started the search: Enter in text box 0-3, or in list 0-6 (6 the maker).
enum class SearchSource { Text, List };

// The most rows a search gives.
constexpr int kDrugSearchLimit = 500;

// The fields of the result grid's columns 1 to 23, in order.
QStringList drugSearchFields();

// The search as one statement with every value bound, the master rows in
// the database's order, at most kDrugSearchLimit:
//  - the first condition from the control that started it: a class list's
//    code (nothing when it holds no choice), the maker (nothing when
//    empty), or a text box (nothing when empty). With "유사" the code and
//    the insurance code match as a prefix pattern, the names anywhere (the
//    typed text keeps its wildcards); a code text beginning with "_" then
//    matches codes whose first character is any character of the text.
//    Without it the codes match by equality and the names as a whole
//    pattern;
//  - with "복합", every other text box that holds a text the same way, then
//    every other list that holds a choice;
//  - "자기수가": `mymedi_i` <> 0; "마지막 적용일": the greatest `ymd_t` of the code.
// Codes, names and the maker compare without regard to case.
// nullopt when nothing is to be searched.
std::optional<orv::app::Sql> BuildDrugSearchQuery(const DrugSearchControls &c, SearchSource source, int index);

// Runs a search: each row as the 23 cell texts of the result grid; nullopt
// when the read failed (db.Errors).
std::optional<QList<QStringList>> runDrugSearch(const orv::app::Sql &search,
                                                orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::treatment
