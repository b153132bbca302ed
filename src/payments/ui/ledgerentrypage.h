#pragma once
#include "app/grid/spreadmodel.h"
#include "payments/desk/ledgerentry.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace orv::app {
class SpreadView;
}

// The front desk's tab "수납장부", the part the receptionist works in: the
// order lines `Sp_W_Slip`, the bill grid `Sp_W_JangBuIn` with its arithmetic,
// the captions `Panel_W_Jangbu` 0-4, the free line (`Text_W_JangBu` 0-2,
// `Combo_W_JangBu` 0-1, `Option_W_JangBu`, "장부등록하기"), "환불 계산하기",
// the "취소" boxes of the two ledger lists on their tabs "금일 장부" and
// "개인별 장부", the visit's date and the time shown; the bill view, the
// lists' fill, the ledger write "장부에 기입하기" and the receipt button
// "영수증 발급하기" (the sheet's button cells (7,7) and (6,7)).
namespace orv::payments {

class LedgerEntryPage : public QWidget
{
    Q_OBJECT
public:
    explicit LedgerEntryPage(QWidget *parent = nullptr);

    orv::app::SpreadModel slip, bill, personalList, dayList;
    orv::app::SpreadView *Sp_W_Slip = nullptr;
    orv::app::SpreadView *Sp_W_JangBuIn = nullptr;
    orv::app::SpreadView *Sp_W_JangBuList = nullptr;
    orv::app::SpreadView *Sp_W_JangBuDayList = nullptr;
    QLabel *Panel_W_Jangbu[5] = {};
    QLineEdit *Text_W_JangBu[3] = {};
    QComboBox *Combo_W_JangBu[2] = {};
    QRadioButton *Option_W_JangBu[2] = {};
    QPushButton *Com_W_JangbuJangbu = nullptr;
    QPushButton *Com_W_Hanbul = nullptr;
    QTabWidget *Tab_W_JangBuList = nullptr;
    QDateEdit *DateCombo_W_DayJangBu = nullptr;
    QLineEdit *Mask_W_Time = nullptr;

    // Raised by the list loader while it fills the two lists.
    bool JangBu_Loading_B = false;
    // Raised while the page itself writes into the bill grid.
    bool Bill_Filling_B = false;
    // Raised while the bill view runs: a second call returns at once.
    bool Bill_Loading_B = false;
    // The bill as loaded: (3,3), (3,6), (3,7), put back when typed over.
    LoadedBill loaded;

    void Clear_JangBu_Panel();
    void Com_W_JangbuJangbu_Click();
    void Com_W_Hanbul_Click();
    void Panel_W_Jangbu_Click(int index);

    // Both ledger lists of date `ymd`, the personal one of `chartNo`; the
    // last line of each current.
    void Load_Day_Ledger(const QString &chartNo, const QString &ymd);
    // Brings a visit onto the tab (in/out 1 outpatient, 2 or 3 inpatient).
    void Load_Visit_Bill(const QString &chartNo, const QString &ymd, short kwa, short ipwe, const QString &name,
                         short room);
    // A click on a cell of the bill sheet: column 7 row 7 writes the ledger
    // line, row 6 opens the payment list's receipt page; others nothing.
    void billCellClicked(int col, int row);
    void writeVisitLine();
    void issueReceipt();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHBoxLayout *buildPanels();
    QHBoxLayout *buildFreeLine();
    // The two ledger lists' tabs; the day's date and time boxes join `panels`.
    QTabWidget *buildLedgerLists(QHBoxLayout *panels);
    void connectControls();
    void billEdited(int row, int col);
    void strikeClicked(orv::app::SpreadModel &list, int row);
    void departmentChosen();
    void selectDepartment(short kwa);
};

} // namespace orv::payments
