#pragma once
#include <QString>
#include <QStringList>

class Class_W_Rec_Person;

namespace orv::chart {
class ChartScreen;
} // namespace orv::chart

// The doctor's chart's family list `Sp_W_Family`: the patients related to
// the open one by the chosen option `Option_W_In` (0 the same insured
// person, 1 the same home telephone, 2 the same insurance card), the open
// patient included, highest relation number first.
namespace orv::chartwin::Notes {

inline constexpr int kFamilyColumns = 11;
// Lines prepared before the rows are read; the list grows past them.
inline constexpr int kFamilyLines = 50;

// Column headers 1 to 11.
QStringList familyHeaders();
// The drop-down items: departments Item_Kwa_T(0..n), rooms
// Item_PersonJinRouSilBun_T(0..m, 0), n and m the lists' own counts.
QStringList familyDepartmentItems();
QStringList familyRoomItems();

// Fills the list from the open patient's values of `person` (insured
// person's resident number, home telephone, insurer number and card
// number): 1 relation, 2 chart number, 3 name, 4 resident number, 5 office
// and 6 mobile telephone, 7 chart number, 8 the department item whose code
// is the stored department, 9 the room item at the stored room, 10 and 11
// the memos. Empty without an open patient (name panel or chart number
// blank), without an option, or when the chosen value is blank (for the card
// both numbers); a failed read leaves it empty.
void FamilyList_Load(orv::chart::ChartScreen &s, const Class_W_Rec_Person &person);

// The chart number a double click on line `row` opens: column 2 trimmed,
// when it is not empty and not the open chart number; empty otherwise.
QString familyRowToOpen(const orv::chart::ChartScreen &s, int row);

} // namespace orv::chartwin::Notes
