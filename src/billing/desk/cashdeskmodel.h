#pragma once
#include "app/base/publicstate.h"
#include "app/base/verdict.h"
#include "app/grid/spreadmodel.h"
#include "app/session/class_w_rec_user.h"
#include "billing/desk/cashdeskrules.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

class ChartRecord;
class Class_W_Bank;
namespace orv::app {
class AdoConnection;
class SetupRecord;
} // namespace orv::app
namespace orv::chart {
class CashDesk;
}

namespace orv::billing {

// What the cash desk reads and sets besides the chart save's objects, each
// defaulting to the program-wide one: the connection of its writes and
// reads (null: the program's connection, opened when the desk first uses
// it), the logged-in user, and the program's switches and usage texts.
struct DeskContext {
    orv::app::AdoConnection *db = nullptr;
    const Class_W_Rec_User *user = &UserRec();
    // The hold key (read) and the order sent to the pharmacy (read).
    const bool *BoRou_Key_B = &orv::app::PublicState::BoRou_Key_B;
    const bool *Order_Sent_B = &orv::app::PublicState::Order_Sent_B;
    // Set when the chart save is to skip the collection.
    bool *SuNap_Skip_B = &orv::app::PublicState::SuNap_Skip_B;
    // The standard usage texts (read at opening, replaced by the save buttons).
    QString *YbAdd_Text_T = &orv::app::PublicState::YbAdd_Text_T;
    QString *ChamJo_Text_T = &orv::app::PublicState::ChamJo_Text_T;
};

// The cash desk frm_W_Price without its widgets: the state the window
// shows, the opening sequence, the amount and collection rules, the
// write-back into the visit row and the new payment row, and every way of
// closing. The window fills its controls from here and hands the user's
// edits back; a rule that asks the user midway (the difference questions)
// goes through the message service, and what an operation has to tell the
// user is left in `notices` for the window to show when it returns.
//
// The desk works on the chart save's objects: the priced chart `rec` (its
// visit row List, its head and its order lines), the visit's earlier
// payment rows `paid` (Bank_Paid) and the row being made `bankNew`
// (Bank_New), the switches and counters of `desk`, and what `context`
// names (DeskContext).
class CashDeskModel
{
public:
    // How the opening ends.
    enum class OpeningEnd {
        Nothing,  // a later activation: nothing was done
        StayOpen, // the user works the desk
        Close,    // close at once: exitClick(), then the unload
        Print,    // run the print command at once
    };
    // Where the window's focus goes after a rule.
    enum class Focus { Unchanged, PrintButton, CollectionGrid, BillGrid };

    CashDeskModel(ChartRecord &rec, Class_W_Bank &paid, Class_W_Bank &bankNew, orv::chart::CashDesk &desk,
                  const orv::app::SetupRecord &setup, const DeskContext &context = {});

    // ---- What the window shows
    // 진료비 bill: column 1 labels, column 2 amounts, rows 1 to 5.
    orv::app::SpreadModel Sp_W_InPrice;
    // Collection grid: headings in rows 2 and 4, values in rows 3 and 5,
    // confirmation box in column 6 (value in row 5).
    orv::app::SpreadModel Sp_W_SuNap;
    // The day's payment rows and the earlier visits.
    orv::app::SpreadModel Sp_W_Bank;
    orv::app::SpreadModel Sp_W_SuNapList;
    // The prescription layouts: 0 pre-printed form, 1 blank paper.
    std::array<orv::app::SpreadModel, 2> Sp_Ps;
    // The receipt sheets: 0 simple, 4 formal with two copies, 5 formal with
    // one copy; 1 to 3 are not used.
    std::array<orv::app::SpreadModel, 6> Sp_W_YoungSu;
    // The order list and the two usage boxes (lines end in CR LF).
    orv::app::SpreadModel Sp_W_Slip;
    QString Text_W_YbAdd;
    QString Text_W_ChamJo;
    QString caption;
    // Combo_W_Printer 0..7: pharmacy, injection room, receipt, laboratory,
    // x-ray, physiotherapy, prescription, archive copy (item index 0..13).
    std::array<short, 8> printerChoice{};
    short psPaper = 0;     // Option_W_PsPaper 0..3
    short ysPaper = 0;     // Option_W_YsPaper 0..4
    bool psDiseaseCode = false; // Check_W_PsDis
    std::array<bool, 4> options{}; // Check_W_Option 0..3
    QString Mask_W_Ps;          // prescription issue number, five digits
    QString Mask_W_YoungSuMesu; // receipt copies
    QString Panel_W_KiKan;      // days of validity
    QString Panel_W_MeSu;       // prescription copies
    Focus focus = Focus::Unchanged;
    // What the operations have to tell the user, in the order it came up:
    // the notice about earlier passbook rows (title "수납리스트 확인"), a
    // prescription or order number not drawn or not recorded, a document not
    // printed (deskprinting.h), a write or read of the desk that failed
    // (the database's text). The window shows each when the operation
    // returns, then empties the list (takeNotices()).
    QList<orv::app::Verdict> notices;
    // Adds `v` to `notices` when it has something to show (Msg::show's rule).
    void notify(const orv::app::Verdict &v);
    // The notices so far; `notices` is then empty.
    QList<orv::app::Verdict> takeNotices();

    // The 14 printer choices of every Combo_W_Printer (the program's printer
    // choices, "0.출력 않함" .. "13.SRP770-라벨프린터").
    static QStringList printerItems();
    static QStringList psPaperItems();
    static QStringList ysPaperItems();
    static QStringList optionCaptions();

    // ---- Window state
    bool FirstActivate_Sw_B = true;
    short Slip_Count_I = 0;
    short Old_SuNap_I = 0;
    bool ChaYek_Sw_B = false;
    float YsNumber_S = 0;
    bool BankLoad_Sw_B = false;

    bool passbookMode() const;

    // ---- Operations
    // The load: counters 0, FirstActivate_Sw_B set; the switches stay.
    void load();
    // The first activation's opening sequence; later ones return Nothing.
    OpeningEnd activate();
    // Counts the chart's order lines into the desk's counters.
    void PrescriptionItemCount();

    // The user changed bill row `row` (only row 5 reacts): the bill rule.
    // The amount cell is read through percentOrAmountField: a text it
    // refuses is told (notices) and changes nothing else.
    void billChanged(int row);
    // The user changed collection cell (row, col): the collection rule. The
    // typed amounts are read through their cells' fields: a text one refuses
    // is told and changes nothing else.
    void collectionChanged(int row, int col);
    // The typed amounts of both grids read as the write-back reads them:
    // the first one refused, with its grid's active cell on it and `focus`
    // on that grid; done when every one reads. Closing and printing ask it
    // first and stay open on a refusal, so the write-back never turns text
    // it cannot read into an amount or a discount.
    orv::app::Verdict typedAmountsCheck();
    // The category discount's two ways.
    void DiscountApply(const QString &t);

    // Writes the desk's values back into the visit row and Bank_New; the
    // same result however often it runs.
    void PaymentSum();
    // The close button (and Esc, and closing at once): visit states. The
    // window then unloads.
    void exitClick();
    // The print command as far as the desk itself goes: recount, write back,
    // the documents (PrintDeskDocuments), the prescription
    // number, the order-paper state. The window then unloads.
    void printCommand();
    // Every unload: write back, `yield` once to pending events, record the
    // prescription number, mark the patient's reservations of the visit
    // date done (a failed write is a notice).
    void unload(const std::function<void()> &yield = {});

    // The prescription box changed: the number cells of both layouts.
    void Mask_W_Ps_Change();
    // The diagnosis-code option clicked (psDiseaseCode holds its new
    // state): unticked, the diagnosis-code cells of both layouts are blanked.
    void Check_W_PsDis_Click();

    // A click on the check box of Sp_W_Bank (col, row): the payment row's
    // deleted state stored (a failed write is a notice).
    void bankCheckClicked(int col, int row);
    // The earlier visits: the 10 newest, or all of them (double click); a
    // failed read is a notice.
    void listEarlierVisits(bool all);

    // The receipt number of the session: asked once (at opening, or by the
    // first sheet that needs it), then reused.
    float receiptNumber();

    ChartRecord &chart() { return m_rec; }
    Class_W_Bank &paid() { return m_paid; }
    Class_W_Bank &bankNew() { return m_new; }
    orv::chart::CashDesk &desk() { return m_desk; }
    const orv::app::SetupRecord &setup() const { return m_setup; }
    const DeskContext &context() const { return m_ctx; }

private:
    void fixedAmounts();
    void printerPresets();
    void prescriptionSettings();
    void drawNumbers();
    void receiptSettings();
    void openForPayment();
    OpeningEnd openingEnd();
    void passbookWriteBack();
    void visitWriteBack();
    void fillBill();
    void fillCollection();
    void passbookBranch();
    void categoryDiscount();
    void secondVisitDifference(double amountBefore);
    void setBillAmount(double a);
    void setCollection(int row, int col, double v);
    double collection(int row, int col) const;
    double billAmount() const;
    short roundingRule() const;
    short certificationMode() const;
    void stampConfirmingUser();
    void orderPaperState();
    void recordPrescriptionNumber();
    orv::app::Verdict ReservationDone();
    orv::app::AdoConnection &db() const;

    ChartRecord &m_rec;
    Class_W_Bank &m_paid;
    Class_W_Bank &m_new;
    orv::chart::CashDesk &m_desk;
    const orv::app::SetupRecord &m_setup;
    DeskContext m_ctx;
    bool m_receiptAsked = false;
};

} // namespace orv::billing
