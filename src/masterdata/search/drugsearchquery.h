#pragma once
#include "app/db/adoconnection.h"

#include <QString>

#include <array>
#include <optional>

// The drug and fee master search: a query over `medi` built from the search
// boxes of a window (the drug search dialog, the drug and fee master window,
// the contraindicated-pairs window and the stock ledger have the same set).
namespace orv::masterdata {

// At most this many versions are listed.
constexpr int kDrugSearchLimit = 500;

// The condition that keeps only each item's newest version (a version
// starting in the future included), on `medi` under the alias medi1.
constexpr auto kNewestVersionOnly =
    "ymd_t = (SELECT MAX(medi2.ymd_t) FROM medi medi2 WHERE CI_EQ(medi2.code_t, medi1.code_t))";

// The values of a window's search boxes, by the controls' indexes.
struct DrugSearchBoxes {
    // Combo_W_Search(0..5): list positions of the insurance, extended,
    // application, claim, general and narcotic class lists; -1 no choice.
    std::array<int, 6> classPosition{-1, -1, -1, -1, -1, -1};
    // Combo_W_Search(6): the manufacturer (or consigned laboratory) text.
    QString maker;
    // Text_W_Search(0..3): item code, insurance code, Korean name, English name.
    std::array<QString, 4> text;
    bool similar = false;    // Check_W_Search(0): prefix / contains instead of equality
    bool combined = false;   // Check_W_Search(1): the other boxes' conditions too
    bool newestOnly = false; // Check_W_Search(2): each item's newest version only
    bool ownOnly = false;    // Check_W_Search(3): the clinic's own items only
};

// Where Enter was pressed.
enum class DrugSearchFrom {
    TextBox,    // Text_W_Search(Index), Index 0..3
    List,       // Combo_W_Search(Index), Index 0..6
    Ingredient, // the pairs window's ingredient box (Index unused)
};

// What differs between the windows that search.
struct DrugSearchOptions {
    // Items the class lists carry above the first class: the class code is
    // the list position minus this (the stock ledger's lists: 1).
    int classListOffset = 0;
    // The pairs window's ingredient box: searched from it by its prefix, and
    // with combined conditions added by prefix to a search from any other box.
    QString ingredient;
};

// The search query, or nothing when the box where Enter was pressed asks
// for no search (a blank text or maker, a class list at its first item or
// without a choice). The ingredient box always searches: blank, it matches
// every item.
//
// Texts are trimmed; codes and texts compare without regard to letter case;
// every value is bound. Conditions, joined with AND, in this order:
//  1. the box where Enter was pressed:
//     - a class list: its column equals the class code; the manufacturer
//       list: `nmoffice_t` equals the text; the ingredient box:
//       `bunsungbun_t` begins with it (any ingredient when it is blank);
//     - a text box with `similar`: item code and insurance code begin with
//       the text, the names contain it; an item code beginning with "_"
//       matches the codes whose first character is any one of the text's
//       characters ("_" included);
//     - without `similar`: item and insurance code equal the text, the names
//       match it as a LIKE pattern (wildcards only where typed);
//  2. with `combined`: every other text box by the same rules, blank or not
//     (blank matches every item with `similar` and none without), then every
//     other list that has a value (a class position above the offset's
//     first class, a non-blank manufacturer); after a search from the
//     ingredient box every text box and list; then the ingredient prefix
//     when the options carry one and the search came from another box;
//  3. `ownOnly`: `mymedi_i` not 0;
//  4. `newestOnly`: only the version with the greatest start date of its
//     item (a version starting in the future included).
// The query selects every column of at most kDrugSearchLimit rows of
// `medi` (alias medi1), in the database's order.
std::optional<app::Sql> BuildDrugSearchQuery(DrugSearchFrom from, int Index, const DrugSearchBoxes &boxes,
                                        const DrugSearchOptions &options = {});

} // namespace orv::masterdata
