#pragma once
#include "app/base/verdict.h"
#include "app/rules/zxdim.h"
#include "app/settings/setup_rec.h"
#include "chart/grids/disgrid.h"
#include "chart/records/chartrec.h"

#include <QList>
#include <QString>

#include <functional>

class Class_W_Rec_Medi;

// Order-code entry (`Slip_Code_Enter`) of both chart windows: one code
// typed or handed into a row of the order grid becomes a complete order
// line from the drug and fee master, with its checks, surcharge marks,
// prices and add-on codes.
namespace orv::chart {

class ChartScreen;

// What order entry reaches beyond the screen and the settings.
struct OrderEntryServices {
    // The master's version of `code` valid at `ymd` ("YYYYMMDD"), with its
    // dose bands and department numbers; false when there is none or the
    // database failed.
    std::function<bool(const QString &ymd, const QString &code, Class_W_Rec_Medi &item)> find;
    // Whether any version of the item code exists (multi-code entry).
    std::function<bool(const QString &code)> exists;
    // Whether two ingredient codes form a contraindicated pair, in either
    // order (Dur_Dim).
    std::function<bool(const QString &a, const QString &b)> durPair;
    // The disease master, for codes that go to the diagnosis grid.
    DisServices dis;
    // Opens the night-care time panel over the order grid (the window's).
    std::function<void(ChartScreen &)> nightPanel;
    // Re-prices the visit and shows its total in row 1, column 5.
    std::function<void(ChartScreen &)> reprice;
};
// The program's services: the master tables, Dur_Dim, the disease master
// and Slip_Reprice; no night-care panel (the window adds its own).
OrderEntryServices programOrderServices();

// Re-pricing after an entry: the age panel's caption into ChartRec()'s
// visit row, the screen into ChartRec() and priced (Chart_Screen_To_Record),
// the calculation grid filled (SumSpread_In) and its total cost (row 1,
// column 16) written into row 1, column 5 of the order grid.
void Slip_Reprice(ChartScreen &screen);

// What a caller hands over besides the row and the code: the dose and days
// (0 = let the master decide), usage (blank = the master's), prescription
// flag (0 = decide here), the name to show (blank = the master's), and
// NotAddMediDis (-1 = leave the add-on codes out).
struct OrderArgs {
    float dos = 0;
    float day = 0;
    QString yb;
    short ps = 0;
    QString name;
    short notAddMediDis = 0;
};

// How an entry ended.
enum class OrderEnd {
    Entered,    // the row (and add-ons) written
    Blank,      // blank code: the row cleared
    Refused,    // suspended, not produced or deleted item, or a Cancel
    Diagnosis,  // the code went to the diagnosis grid
    Unknown,    // neither an item nor a diagnosis, or a "-P" code without a setup row
    NotRead,    // the item master could not be read: the code stays in the row as typed
};
struct OrderResult {
    OrderEnd end = OrderEnd::Unknown;
    // The last order row written (0 when none).
    int lastRow = 0;
    // The warnings of the entry, in the order they arose, for the window to
    // show once the entry returns (titled "주의!", information icon): the
    // refusal of an unusable item, and for each line written (the item and
    // its add-on codes) whose material price is 0 "<name>의 재료대가 '0'입니다.
    // 삭제된 약인지 제약회사에 문의하세요." (the line stays).
    QList<orv::app::Verdict> notices;
};

// Slip_Code_Enter: enters `code` (as typed, operators kept in column 1)
// into `row` (2 or more) of the screen's order grid in the window of
// `screen.variant`.
//  - The row is cleared first; a blank code only moves the cursor down.
//  - Operators are stripped for the look-up (trailing first, then a
//    two-character or one-character leading one); a "-P" code looks its fee
//    code up in the physiotherapy catalogue.
//  - Refusals ("급여정지", "미생산", "삭제" in the Korean name; doctor's
//    chart only) come back as a notice; the duplicate, contraindicated pair
//    and age questions are OK/Cancel boxes titled "확인" with Cancel as
//    default, asked during the entry; Cancel leaves the row empty.
//  - Add-on drug codes go into the next free rows below (never over a row
//    holding a code or a name; none past the grid's last row); add-on
//    diagnoses into the diagnosis grid.
//  - When the item master cannot be read, the code stays in the row as
//    typed and the cursor on it (NotRead); it is not tried as a diagnosis.
//  - The active cell of the order grid is where the cursor goes; with
//    SuNap_AutoCalc_B the visit is re-priced (not after a refusal, a Cancel
//    or a code that is no item).
// Times are "HH:MM" settings read as HHMM, against the program's clock. A
// point-priced item takes the unit value of the fee table's row
// U_JumSu_DanGa_P (`zx`, the one in memory by default).
OrderResult Slip_Code_Enter(ChartScreen &screen, int row, const QString &code, const OrderArgs &args,
                            const OrderEntryServices &svc, const orv::app::SetupRecord &setup = Setup_Rec(),
                            const ChartRecord &rec = ChartRec(), const orv::app::ZxTable &zx = Zx_Dim());

// A code typed among the orders tried as a diagnosis: written into the
// diagnosis grid's free row (DisSpread_NotInRow_I) and entered there. The
// diagnosis row when the code turned out a diagnosis (its name filled),
// else 0 (no free row, already listed, or no diagnosis).
int slipCodeToDiagnosis(ChartScreen &screen, const QString &code, const DisServices &dis,
                        const orv::app::SetupRecord &setup = Setup_Rec());

// The night-care time of a visit-kind note: characters 12-13 and 15-16 read
// as one number HHMM; 0 when the note carries no time.
int nightCareTime(const QString &note);
// A "HH:MM" setting as the number HHMM (characters 1-2 and 4-5); 0 when blank.
int hhmm(const QString &time);

} // namespace orv::chart
