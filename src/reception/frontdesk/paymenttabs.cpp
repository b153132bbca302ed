/*
 * Holds one process-wide table of callbacks through which the front desk reaches the payment code.
 * paymentTabs() hands the table out by reference, so functions assigned into it are what later
 * callers run, and resetPaymentTabs() overwrites the whole table with the built-in set.
 * hookSlots() reports, for a given table, which callbacks are filled.
 */
#include "reception/frontdesk/paymenttabs.h"

namespace orv::reception {

namespace {

PaymentTabs builtIn()
{
    PaymentTabs t;
    // Each hook gets a callable body because calling an empty std::function throws; callers can
    // invoke a hook without testing it first.
    t.createPage = [](int, QWidget *) -> QWidget * { return nullptr; };
    t.setStaff = [](const QStringList &) {};
    t.cashDeskCellChanged = [](int, int) {};
    t.cashDeskDoubleClicked = [](int) {};
    t.cashDeskHeaderClicked = [](int) {};
    t.cashDeskHeaderRightClicked = [](int) {};
    t.cdClicked = [] {};
    t.bankCellChanged = [](int, int) {};
    t.bankDoubleClicked = [](int) {};
    t.bankHeaderClicked = [](int) {};
    t.bankHeaderRightClicked = [](int) {};
    return t;
}

PaymentTabs g_tabs = builtIn();

} // namespace

PaymentTabs &paymentTabs() { return g_tabs; }
void resetPaymentTabs() { g_tabs = builtIn(); }

QString staffListText(const QStringList &names)
{
    // An empty name list gives just this one blank.
    QString out = QStringLiteral(" ");
    // The last argument of leftJustified() makes it cut as well as pad: a 3-character name gains
    // 27 blanks, a 35-character one loses its last 5.
    for (const QString &n : names)
        out += QLatin1Char('\t') + n.leftJustified(30, QLatin1Char(' '), true);
    return out;
}

} // namespace orv::reception

namespace orv::reception {

orv::app::HookSlots hookSlots(const PaymentTabs &h)
{
    // The assertion checks the count, not the rows below, so a new hook needs both changed.
    static_assert(orv::app::holdsHooks<PaymentTabs>(11), "every hook of PaymentTabs is listed here");
    return {
        {QStringLiteral("PaymentTabs::createPage"), bool(h.createPage), QString()},
        {QStringLiteral("PaymentTabs::setStaff"), bool(h.setStaff), QString()},
        {QStringLiteral("PaymentTabs::cashDeskCellChanged"), bool(h.cashDeskCellChanged), QString()},
        {QStringLiteral("PaymentTabs::cashDeskDoubleClicked"), bool(h.cashDeskDoubleClicked), QString()},
        {QStringLiteral("PaymentTabs::cashDeskHeaderClicked"), bool(h.cashDeskHeaderClicked), QString()},
        {QStringLiteral("PaymentTabs::cashDeskHeaderRightClicked"), bool(h.cashDeskHeaderRightClicked), QString()},
        {QStringLiteral("PaymentTabs::cdClicked"), bool(h.cdClicked), QString()},
        {QStringLiteral("PaymentTabs::bankCellChanged"), bool(h.bankCellChanged), QString()},
        {QStringLiteral("PaymentTabs::bankDoubleClicked"), bool(h.bankDoubleClicked), QString()},
        {QStringLiteral("PaymentTabs::bankHeaderClicked"), bool(h.bankHeaderClicked), QString()},
        {QStringLiteral("PaymentTabs::bankHeaderRightClicked"), bool(h.bankHeaderRightClicked), QString()},
    };
}

} // namespace orv::reception
