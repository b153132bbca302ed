#include "reception/frontdesk/paymenttabs.h"

namespace orv::reception {

namespace {

PaymentTabs builtIn()
{
    PaymentTabs t;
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
    QString out = QStringLiteral(" ");
    for (const QString &n : names)
        out += QLatin1Char('\t') + n.leftJustified(30, QLatin1Char(' '), true);
    return out;
}

} // namespace orv::reception
