#pragma once
#include "app/grid/spreadmodel.h"
#include "payments/desk/ledgerentry.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orv::app {
class SpreadView;
}

// The front desk's tab "수납장부", the part the receptionist works in: the
// order lines `Sp_W_Slip`, the bill grid `Sp_W_JangBuIn` with its arithmetic,
// the captions `Panel_W_Jangbu` 0-4, the free line (`Text_W_JangBu` 0-2,
// `Combo_W_JangBu` 0-1, `Option_W_JangBu`, "장부등록하기"), "환불 계산하기"
// and the "취소" boxes of the two ledger lists. The bill view and the lists'
// fill belong to the front desk's cash ledger, which fills these models.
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

    // Raised by the list loader while it fills the two lists.
    bool JangBu_Loading_B = false;
    // Raised while the page itself writes into the bill grid.
    bool Bill_Filling_B = false;
    // The bill as loaded: (3,3), (3,6), (3,7), put back when typed over.
    LoadedBill loaded;
    // The thirteen bill amounts the bill view keeps.
    double billAmounts[13] = {};

    void Clear_JangBu_Panel();
    void Com_W_JangbuJangbu_Click();
    void Com_W_Hanbul_Click();
    void Panel_W_Jangbu_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void billEdited(int row, int col);
    void strikeClicked(orv::app::SpreadModel &list, int row);
    void departmentChosen();
};

} // namespace orv::payments
