#pragma once
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "chart/screen/chartvariant.h"

#include <QString>
#include <QStringList>

#include <functional>

// The row procedures of the order grid `Sp_W_Slip` that every order-entry
// path uses, and the rules of its tools menu, days menu, drops and hand-offs.
// Row 1 is the head row; order lines from row 2. A row is in use when its
// code (column 1) or name (column 2) is not blank.
namespace orv::chart {

// The last order row in use, scanning from the grid's last row up to row 2;
// 1 when no row is in use.
int SlipSpread_LastRow_I(const orv::app::SpreadModel &slip);

// The row where a new order goes. With `SamSamCheck` (and, in the doctor's
// chart, `Cho_DuplicateCheck_B` off) a row already holding the code (or,
// for an empty code, the name), compared trimmed and upper-cased, is
// returned by the doctor's chart and answered with 0 by the administration
// chart. Otherwise the row after the last row in use (2 for an empty grid);
// the grid grows by one row when that row is past its end, never beyond
// kSlipMaxRows rows: then 0 (no room).
int SlipSpread_NotInRow_I(orv::app::SpreadModel &slip, ChartVariant v, const QString &MediCode, bool SamSamCheck,
                          const QString &MediName, bool Cho_DuplicateCheck_B);

// Clears every column of one row, values and colours.
void SlipSpread_Row_Clear(orv::app::SpreadModel &slip, int Row);

// Text colour of an order line by its insurance category (column 20).
orv::app::WinColor slipCategoryColor(int category);
// Recolours every row from 2 whose code and name are both not blank.
void SlipSpread_Color_Set(orv::app::SpreadModel &slip);

// Head-row colours by the insurance class position of Combo_W_Slip(2):
// inpatient classes blue with white text, all others light grey with black.
struct SlipHeadColors {
    orv::app::WinColor back;
    orv::app::WinColor fore;
};
SlipHeadColors slipHeadColors(int insuranceClass);
void SlipHead_Color_Set(orv::app::SpreadModel &slip, int insuranceClass);

// The chart's doctor from the room list's text: past its first three
// characters "name/licence" when the trimmed text is longer than three
// characters and holds a "/", the name alone without one; otherwise the
// user's doctor name and licence.
struct DoctorName {
    QString name;
    QString licence;
};
DoctorName DrName_From_Sil_T(const QString &silText, const QString &userDrName, const QString &userDrMunHer);

// ---- Tools popup Menu_W_Slip_Tools_L

// Captions of the tools popup, entries 0 to 8.
const QStringList &slipToolCaptions();
// The operator of entries 0 to 4 ("+", "-", "/", "*", "~"); empty otherwise.
QString slipToolOperator(int index);
// Entries 0 to 4: the chosen operator replaces any operator at the end of
// the row's code; nothing for a blank code or one already ending in it.
void slipApplyOperator(orv::app::SpreadModel &slip, int row, const QString &op);
// "급여 처리": the code loses its trailing operator.
void slipRemoveOperator(orv::app::SpreadModel &slip, int row);
// "한라인 삭제": the row is removed and the rows below move up.
void slipDeleteLine(orv::app::SpreadModel &slip, int row);
// "한라인 아래로 내리기": an empty row goes in above `row`, columns 1 to 7
// of the moved line turn white. At kSlipMaxRows rows the line moves only
// when the last row is empty (that row is dropped); false when nothing moved.
bool slipMoveLineDown(orv::app::SpreadModel &slip, int row);
// The grid's Enter handling on a cell, as a typed Enter would run it.
using SlipEnter = std::function<void(int row, int col)>;
// "같은 분류 모두 삭제": every row from 2 to the row after the last row in
// use whose insurance (column 20) and general (column 23) categories equal
// those of `row` gets its code emptied and Enter run on it; rows keep their
// positions. Nothing for a row without a code.
void slipClearSameClass(orv::app::SpreadModel &slip, int row, const SlipEnter &enter);

// ---- Days popup Menu_W_Slip_Days_L (25 entries)
const QStringList &slipDaysCaptions();
// The value a days caption writes: its first two characters trimmed.
QString slipDaysValue(const QString &caption);

// ---- Ingredient prescription
// Writes code + "#", the name, dose 1, days 1 and the prescription tick on
// the row for the code (no master look-up); the row used, 0 without room.
int slipIngredientLine(orv::app::SpreadModel &slip, ChartVariant v, const QString &code, const QString &name);

// ---- Order-code entry hand-offs
// Order-code entry on a row (Slip_Code_Enter: row, code, dose, days, usage,
// prescription kind, name, flag); an empty code clears the row.
using SlipCodeEnter = std::function<void(int row, const QString &code, double dos, double day, const QString &yb,
                                         short ps, const QString &name, short flag)>;
// A laboratory catalogue item dropped on the grid: the statement-memo code
// goes into the row after the last row in use (even past an earlier empty
// row) and is entered under the item's label; the rows are recoloured. The
// row used; 0 (nothing done) without a memo code or room.
int slipDropCatalogueItem(orv::app::SpreadModel &slip, ChartVariant v, const QString &memoCode,
                          const QString &label, const SlipCodeEnter &enter);
// The code the vaccination window returns (a vaccination it deleted): the
// first row whose code, trimmed and upper-cased, equals it is cleared through
// order-code entry; the rows are recoloured. The row cleared, 0 for none.
int slipClearReturnedCode(orv::app::SpreadModel &slip, const QString &code, const SlipCodeEnter &enter);

// ---- Right click
// What a right click on `col` of an order row opens.
enum class SlipPopup { None, Tools, Days, Usage };
SlipPopup slipRightClickPopup(ChartVariant v, int col);
// Columns 1 to 7 of a row on a background colour (green while a popup is open).
void slipMarkRow(orv::app::SpreadModel &slip, int row, orv::app::WinColor back);

// ---- Administration chart's order sheet pick-up
struct OrderSheetSource {
    QString chartDrName;  // the chart head's doctor
    QString nameCEO;      // the user's settings slot's head of the clinic
    QString userDrName;   // the user's doctor name
};
// Usage text and administrations per day of a usage code (Class_W_Yb).
struct UsageLookup {
    std::function<QString(const QString &yb, short bunBoHum, short bunIlBan)> text;
    std::function<double(const QString &yb)> timesPerDay;
};
UsageLookup programUsageLookup();
// The order-sheet source of the logged-in user: the chart's doctor, the head
// of the clinic of the user's settings slot and the user's doctor name.
OrderSheetSource programOrderSheetSource(const QString &chartDrName,
                                         const orv::app::SetupRecord &setup = Setup_Rec());

// One order as the order sheet takes it: code, name, the daily dose as shown
// and its value, usage code, insurance and general class.
struct OrderSheetLine {
    QString code;
    QString name;
    QString doseText;
    double dose = 0;
    QString yb;
    short bunBoHum = 0;
    short bunIlBan = 0;
};
// Appends orders to an order sheet after its last row with column 1 or 2
// filled, growing the sheet when no row is left (nothing is overwritten):
// 1 code, 2 name, 3 daily dose (blank for 0), 5 usage; drugs and injections
// (insurance 12-22 or general 3-5) get 6 the usage text and, with times and
// dose above 0, 3 the single dose (dose / times, SaSa_O_Ip_Sosu2) and 4 the
// times; 8 the chart's doctor (else the head of the clinic), 9 the user's
// doctor.
class OrderSheetAppender
{
public:
    OrderSheetAppender(orv::app::SpreadModel &sheet, const OrderSheetSource &src, const UsageLookup &usage);
    void append(const OrderSheetLine &line);

private:
    orv::app::SpreadModel &m_sheet;
    const UsageLookup &m_usage;
    QString m_doctor;
    QString m_user;
    int m_last = 0;
};

// Appends the order lines of rows 2 to the last row in use of the order
// grid to the order sheet (OrderSheetAppender).
void Slip_To_OrderSheet(const orv::app::SpreadModel &slip, orv::app::SpreadModel &sheet,
                        const OrderSheetSource &src, const UsageLookup &usage);

} // namespace orv::chart
