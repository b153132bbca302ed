/*
 * Registers billing's windows, calls the main-window hook this installs, and reads back the free
 * receipt text loaded from a file in a temporary home.
 */
#include "support/dbtest.h"

#include "app/text/cp949.h"
#include "app/ui/frm_w_orvsqlmain.h"
#include "billing/receipts/receiptfreetext.h"
#include "billing/ui/billingwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace orv::app;

// The main window's start-up reads the free receipt text once billing's
// windows are registered.
TEST(BillingWindows, StartUpReadsTheFreeReceiptText)
{
    orvtest::TempHome home;
    const QString path = orv::billing::receiptFreeTextFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes must be CP949, not UTF-8, and the reader has to drop the CR LF for entry 1 to
    // match.
    f.write(Cp949::encode(QString::fromUtf8("주차 2시간 무료")) + "\r\n");
    f.close();

    orv::billing::registerWindows();
    ASSERT_TRUE(frm_W_OrvSqlMain::hooks().receiptFreeText);
    frm_W_OrvSqlMain::hooks().receiptFreeText();

    EXPECT_EQ(Class_W_SubFunction::YS_TempText_T()[1], QString::fromUtf8("주차 2시간 무료"));
    EXPECT_EQ(Class_W_SubFunction::YS_TempText_T()[2], QString());
}
