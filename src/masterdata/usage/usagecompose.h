#pragma once
#include <QString>
#include <QStringList>

#include <array>

// How the usage dialog composes and reads usage codes. The dialog's tabs
// call these; they hold no state and read no tables.
namespace orv::masterdata {

// What the dialog edits, chosen from the classes the caller hands over:
// prescription when the insurance class (`Program_I`) is 12..22 or the
// general class (`Kind_I`) 3..5, x-ray when the insurance class is 32..39
// or the general class 15..17, procedure otherwise.
enum class UsageMode { Prescription, Xray, Procedure };
UsageMode usageModeOf(short Program_I, short Kind_I);

// The tab shown first (1 prescription, 2 procedure, 3 x-ray, 4 additional
// usage): 4 for `Sil_I` 999; else 1 for insurance class 12..22, 3 for
// 32..39, 2 for 23, 26 and 27; else by the general class: 3..5 give 1,
// 6, 9 and 10 give 2, 15 gives 3, anything else 1.
int usageTabOf(short Program_I, short Kind_I, short Sil_I);

// --- Prescription codes (tab 1) ---

// The code character of a table row: "0".."9" for 0..9, "A".."Z" for
// 10..35; empty otherwise.
QString usageRowChar(int row);
// A tick-list item: the row's code character, ". " and the trimmed text.
QString tickListItem(int row, const QString &text);
// The row each of the five positions of a code ticks (its character upper
// case, rows as Class_W_Yb::Text_To_Row_I); -1 where the code has no
// character.
std::array<int, 5> prescriptionRows(const QString &code);
// The code of the five cells of the code row: each cell's first character,
// "0" for an empty cell.
QString codeRowCode(const std::array<QString, 5> &cells);

// --- Procedure codes (tab 2) ---

struct ProcedureChoice {
    // 0 no surcharge ("산정 않함"), 1 night ("심야 산정"), 2 holiday ("공휴 산정").
    int surcharge = 0;
    bool secondSurgery = false; // "제2수술"
    bool reOperation = false;   // "재 수술"
    // "B(양측)", "S(소절개)", "L(복강경)": the DRG keys 95, 96, 97.
    std::array<bool, 3> drg{};
    // Keys of the selected detail entries, in list order.
    QStringList siteKeys;
    // The treatment-area percentage box.
    int area = 0;

    bool operator==(const ProcedureChoice &) const = default;
};

// The procedure code: the surcharge digit; "20" for both surgery ticks, else
// "18" or "19"; "95", "96", "97" for each DRG tick; each site key; for an
// area of 1..99 its tens mark and units digit ("#5" for 35). The first five
// characters, short codes filled with "0": a second site after a surgery
// mark does not fit.
QString buildProcedureCode(const ProcedureChoice &choice);

// The choice a code opens with (a blank code gives the default choice):
// the surcharge of character 1's numeric value when it is 0, 1 or 2; then
// for part 2-3 (when the code is longer than two characters) and part 4-5
// (longer than four), each of exactly two characters: an area mark sets the
// area, "18"/"19"/"20" the surgery ticks, "95".."97" the DRG ticks, a detail
// key selects its entry; anything else ("00") changes nothing.
ProcedureChoice procedurePreselection(const QString &code);

// --- Additional usage phrases (tab 4): "p/q<=name" ---

// The drug's name in a text: the part after its first "<=", or the whole
// trimmed text when it has none.
QString phraseName(const QString &text);
// The ticked phrases (trimmed) joined by "/", "<=" and the name; the name
// alone without phrases.
QString phraseText(const QStringList &phrases, const QString &name);
// The phrases a text carries: the trimmed, non-empty pieces between "/"
// before its "<="; none without "<=".
QStringList phrasesOfText(const QString &text);

// --- X-ray codes (tab 3) ---

// The site option (1 Left .. 5 Back) a code opens with: its first two
// characters' numeric value 1..5, or 7..11 for the same sites under 8
// years; 0 (none chosen) for any other number, "Non" and the "New" mark
// included.
int xraySiteOption(const QString &code);
// The site slot 0..11 of a site number 0..5 and the patient's age in years
// (plus 6 under 8).
int xraySlot(int site, double age);
// The x-ray usage code: the slot as two digits and the method code
// ("07A1" for Left under 8 years).
QString xrayUsageCode(int site, double age, const QString &method);

} // namespace orv::masterdata
