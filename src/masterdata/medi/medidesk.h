#pragma once
#include "app/base/verdict.h"
#include "masterdata/db/masterlist.h"

#include <QString>
#include <QStringList>

#include <array>

// The rules of the drug and fee master window: its lists, the save checks,
// the delete and the class tips. The record itself is Class_W_Rec_Medi.
namespace orv::masterdata {

// The versions list (`Sp_W_List`): the search list's columns without the
// manufacturer, 22 columns.
const QList<ListColumn> &mediVersionColumns();
// Every version of the trimmed item code, newest first.
app::Sql MediVersionsQuery(const QString &code);

// The tip of a class cell (columns 6 to 11 of either item list: insurance,
// extended, application, claim, general, narcotic class): the list item of
// the cell's code, such as "01.일반적용"; no tip elsewhere or for a blank cell.
QString MediClassTip(int col, const QString &text);

// The reference lists: the efficacy group names (`yakjebun`, in name
// order), the distinct ingredient codes (`sungbun`, in code order) and the
// ingredient rows (`nmunit`) of one trimmed ingredient code, in id order.
app::Sql YakJeBunQuery();
app::Sql SungBunCodesQuery();
app::Sql SungBunRowsQuery(const QString &code);
// The efficacy group number a `yakjebun` name begins with (its first three
// characters); 0 without one.
short BunHouNung_I(const QString &groupName);

// The fields of the boxes that take typed numbers (`Text_W_In` 6
// "적정재고량", 7 to 12 the six prices, 18 to 20 the claim conditions, 21
// "연령금기나이"; any other index gives the stock level's). Each box reads
// a unit word after its number ("60원"), as the window always read it;
// prices take decimals up to app::kLargestAmount, the age limit is a whole
// number up to what its 16-bit column holds.
app::NumberField MediBoxField(int box);
// The fields of the dose grid's columns: 1 "나이, 체중 (까지)", 2 "1일투약",
// 3 "투여일수", 5 the PS flag (0 or 1); column 4, the usage code, has none.
app::NumberField MediBandField(int col);

// The items of the age-limit unit list: positions 0 no condition, 1 weeks,
// 2 months, 3 years.
QStringList MediAgeLimitUnits();

// The department drop-down of the consignment grid: "00.구분없음", then the
// department list items at positions 1 to 36. An item's index in it is the
// department position (0: no department).
QStringList SuTakKwaItems();

// The save needs a class: one of the insurance, extended, application,
// claim and general class lists (positions in that order) above 0; the
// narcotic class does not count. Otherwise refused with "약품,수가 분류가 되어
// 있지 안습니다." ("분류 누락", information icon).
app::Verdict MediSaveCheck(const std::array<int, 5> &classPositions);

// A claim class chosen in the list: the items that carry nothing after
// their point ("5." and "6.") are refused with "없는 분류입니다!"; the list
// then goes back to its first item.
app::Verdict MediClaimClassCheck(int position);

// Deletes the version of the trimmed item code that starts on `ymd`, in a
// statement of its own. Only the `medi` row goes: the version's consignment
// numbers and the item's dose bands stay. A failure carries the database's
// error.
app::Verdict MediDelete(const QString &code, const QString &ymd, app::AdoConnection &db = app::programDb());

} // namespace orv::masterdata
