#include "startup/everysubsystem.h"

#include "app/base/hookslot.h"
#include "app/db/connectattempt.h"
#include "app/db/dbfailures.h"
#include "app/db/schemawork.h"
#include "app/session/loginsequence.h"
#include "app/ui/frm_w_orvsqlmain.h"
#include "billing/desk/cashdeskhooks.h"
#include "billing/print/formaltextreceipt.h"
#include "billing/print/printerlink.h"
#include "billing/print/receiptledgerhook.h"
#include "chart/payments/class_w_bank.h"
#include "chart/save/cashdesk.h"
#include "chart/save/chartsave.h"
#include "chart/services/claimservices.h"
#include "chart/services/feeengine.h"
#include "chart/services/imageviewer.h"
#include "chart/services/wardhooks.h"
#include "chartwin/shell/charthooks.h"
#include "claims/claimtab/statementgrids.h"
#include "claims/desk/claimfileservices.h"
#include "claims/desk/recalcchartsaver.h"
#include "claims/ui/claimdeskpages.h"
#include "claimfiles/ui/drgtabhooks.h"
#include "examdesks/special/eyeprescription.h"
#include "examdesks/worklist/examdeskhooks.h"
#include "examdesks/xray/xraypaperhooks.h"
#include "masterdata/usage/labsetupread.h"
#include "payments/approval/approvalservices.h"
#include "payments/desk/deskhooks.h"
#include "payments/ui/sunaplist/sunaplisthooks.h"
#include "reception/frontdesk/paymenttabs.h"
#include "reception/registration/frontdeskservices.h"
#include "ward/ui/receiptprint.h"

#include <gtest/gtest.h>

#include <string>

using orv::app::HookSlot;
using orv::app::HookSlots;

namespace {

// Every hook of every subsystem: the hook structs, each listing its own
// members, and the installed forms of the service interfaces. A subsystem
// that declares a hook struct adds its hookSlots() here.
HookSlots everyHook()
{
    HookSlots all;
    all << hookSlots(orv::app::Login_Hooks()) << hookSlots(frm_W_OrvSqlMain::hooks())
        << hookSlots(orv::app::DbFailures::reporter()) << hookSlots(orv::app::ConnectAttempt::hooks())
        << hookSlots(orv::app::SchemaWork::hooks());
    all << orv::masterdata::labSetupReaderSlots();
    all << hookSlots(orv::reception::balances()) << hookSlots(orv::reception::paymentPanels())
        << hookSlots(orv::reception::frontDeskLists()) << hookSlots(orv::reception::paymentTabs());
    all << hookSlots(orv::chart::Fee_Engine()) << hookSlots(orv::chart::Cash_Desk())
        << hookSlots(orv::chart::Payment_Rows()) << hookSlots(orv::chart::Claim_Services())
        << hookSlots(orv::chart::Image_Viewer()) << hookSlots(orv::chart::Ward_Hooks());
    all << hookSlots(orv::chartwin::chartHooks());
    all << hookSlots(orv::billing::cashDeskHooks())
        << hookSlots(orv::billing::formalTextReceiptWriter()) << hookSlots(orv::billing::printerLink())
        << hookSlots(orv::billing::receiptLedger());
    all << hookSlots(orv::payments::ledgerViews()) << hookSlots(orv::payments::suNapListHooks())
        << hookSlots(orv::payments::approvalServices());
    all << hookSlots(orv::claims::desk::Recalc_Chart_Saver()) << hookSlots(orv::claims::desk::Claim_File_Services())
        << hookSlots(orv::claims::claimtab::Statement_Builder()) << hookSlots(orv::claims::ui::claimDeskPages());
    all << hookSlots(orv::claimfiles::drgTabHooks());
    all << hookSlots(orv::examdesks::examDeskHooks());
    all << hookSlots(orv::examdesks::xrayPaperHooks());
    all << hookSlots(orv::examdesks::special::eyePrintHooks());
    all << hookSlots(orv::ward::receiptStores());
    return all;
}

// The names of the hooks that are empty (and, with `withoutDefault`, state
// no default), joined for the failure message.
std::string emptyHooks(const HookSlots &hooks, bool withoutDefault)
{
    QStringList names;
    for (const HookSlot &s : hooks)
        if (!s.filled && (!withoutDefault || s.whenEmpty.isEmpty()))
            names << s.name;
    return names.join(QStringLiteral(", ")).toStdString();
}

} // namespace

// After every subsystem registered, a hook is filled, or its filler is a
// subsystem not built yet and the hook states what it does meanwhile.
TEST(HookWalk, EveryHookIsFilledOrStatesItsDefault)
{
    orvtest::registerEverySubsystem();
    const HookSlots all = everyHook();
    EXPECT_EQ(emptyHooks(all, true), "");
    QStringList names;
    for (const HookSlot &s : all)
        names << s.name;
    EXPECT_EQ(names.removeDuplicates(), 0) << "each hook is listed once";
}

// Every filler is built: no hook stays empty, not even one whose default
// is stated.
TEST(HookWalk, OnlyTheHooksOfWhatIsNotBuiltYetStayEmpty)
{
    orvtest::registerEverySubsystem();
    EXPECT_EQ(emptyHooks(everyHook(), false), "");
}

// The walk finds a hook that a subsystem's registration no longer fills.
TEST(HookWalk, AHookLeftEmptyIsFound)
{
    orvtest::registerEverySubsystem();
    orv::app::Login_Hooks().usageTexts = {};
    orv::chartwin::chartHooks().adminClaimsPage = {};
    EXPECT_EQ(emptyHooks(everyHook(), true), "LoginHooks::usageTexts") << "the claim page states its default";
}
