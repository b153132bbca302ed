#pragma once
#include "app/base/hookslot.h"
#include <QStringList>

#include <functional>

class QWidget;

// The payment tabs of the front desk ("수납장부", "통장식수납") and the
// cash-desk list's events, which the payments subsystem handles. Built-in:
// no page (the front desk shows that the desk is not available yet) and
// events that do nothing; the payments subsystem installs its own at
// start-up, and resetState() brings the built-in form back.
namespace orv::reception {

struct PaymentTabs {
    // The page of tab 3 (ledger) or 4 (passbook); nullptr for none.
    std::function<QWidget *(int tab, QWidget *parent)> createPage;
    // The staff names for the passbook entry sheet's drop-down cells (the
    // main window's user list, column 2), at the front desk's first
    // activation; staffListText() makes the cells' list of them.
    std::function<void(const QStringList &names)> setStaff;
    // Events of the cash-desk list: a cell changed (row, column; column 2 is
    // its payment box), a double click on a row, a click and a right click
    // on a heading, the "CD" button. The front desk forwards none of them
    // while its list refresh fills the list.
    std::function<void(int row, int col)> cashDeskCellChanged;
    std::function<void(int row)> cashDeskDoubleClicked;
    std::function<void(int col)> cashDeskHeaderClicked;
    std::function<void(int col)> cashDeskHeaderRightClicked;
    std::function<void()> cdClicked;
    // The same events of the day's payment list (passbook mode; column 3 is
    // its payment box).
    std::function<void(int row, int col)> bankCellChanged;
    std::function<void(int row)> bankDoubleClicked;
    std::function<void(int col)> bankHeaderClicked;
    std::function<void(int col)> bankHeaderRightClicked;
};
PaymentTabs &paymentTabs();
// The hooks for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const PaymentTabs &hooks);
void resetPaymentTabs();

// The passbook sheet's staff list: the names, each padded with blanks and
// cut to 30 characters, each after a TAB, the whole after one blank.
QString staffListText(const QStringList &names);

} // namespace orv::reception
