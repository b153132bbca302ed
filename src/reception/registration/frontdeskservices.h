#pragma once
#include "app/base/hookslot.h"
#include <QString>
#include <QStringList>

#include <functional>

// Services of the front desk that later subsystems provide. Each has a
// built-in form that lets reception run alone; the owner installs its own
// at start-up, and resetState() brings the built-in forms back.
namespace orv::reception {

// Outstanding balances of a patient. Built-in: no balance until the
// payments subsystem registers its own (every answer 0).
struct Balances {
    // Over the visit rows: chart number, department (0 all).
    std::function<double(const QString &chartNo, short kwa)> Misu_Find_S;
    // The balance carried into a visit: chart number, visit date "YYYYMMDD".
    std::function<double(const QString &chartNo, const QString &ymd)> Misu_Gein_S;
    // Over the passbook payment rows: chart number, department (0 all).
    std::function<double(const QString &chartNo, short kwa)> Bank_Misu_S;
};
Balances &balances();
// The hooks for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const Balances &hooks);

// The front desk's payment panels. Built-in: nothing to reset or list.
struct PaymentPanels {
    std::function<void()> Clear_SuNapB;
    std::function<void()> Clear_JangBu_Panel;
    // The day's passbook rows of a patient: chart number, date "YYYYMMDD".
    std::function<void(const QString &chartNo, const QString &ymd)> Load_Passbook_Rows;
};
PaymentPanels &paymentPanels();
// The hooks for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const PaymentPanels &hooks);

// The front desk's day lists, as reception needs them. Built-in: no unpaid
// row, no tab selected, nothing to refresh.
struct FrontDeskLists {
    // Whether the cash-desk list holds a row of the chart number (column 12)
    // still awaiting payment (column 2 state 0).
    std::function<bool(const QString &chartNo)> unpaidAtCashDesk;
    // The selected department tab's code; -1 when the all-departments tab
    // (or none) is selected.
    std::function<short()> selectedKwa;
    // The selected room tab's position; -1 when the all-rooms tab (or none)
    // is selected.
    std::function<short()> selectedRoom;
    std::function<void()> Refresh_Waiting_Lists;
    std::function<void()> stopRefreshTimer;
    std::function<void()> startRefreshTimer;
    // The reception slip's values of rows 1 to 25 from the registration
    // panel. Built-in: none.
    std::function<QStringList()> receptionSlipValues;
    // The cover sheet's values of rows 1 to 28. Built-in: none.
    std::function<QStringList()> coverSheetValues;
};
FrontDeskLists &frontDeskLists();
// The hooks for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const FrontDeskLists &hooks);

// Back to the built-in forms.
void resetFrontDeskServices();

} // namespace orv::reception
