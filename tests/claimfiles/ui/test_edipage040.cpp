/*
 * Takes a claim from database rows to a written file for two older claim forms, running the same
 * test body once per form. The test inserts two statements with their treatment lines and a last
 * used claim number, sets the form's version, and only then builds the desk. It opens the month,
 * types two figures, chooses both statements and presses the claim button. The number offered, the
 * reduced amount, the cover's bytes and the refreshed file list are then compared with what the
 * form's row expects.
 */
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/base/clockservice.h"
#include "app/grid/spreadmodel.h"
#include "app/session/class_w_pass.h"
#include "app/settings/setup_rec.h"
#include "chart/chartschema.h"
#include "claimfiles/claimfilesschema.h"
#include "claimfiles/ui/claimdesk.h"
#include "claimfiles/ui/claimfileswindows.h"
#include "claims/claimsschema.h"
#include "claims/desk/claimfileservices.h"
#include "claims/master/asktables.h"
#include "claims/ui/claimdeskpages.h"
#include "claims/ui/frm_w_ask.h"
#include "reception/receptionschema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

using namespace orv::app;
using orvtest::u;

namespace edipage040 {

// The claims desk of a clinic whose settings keep the older claim files:
// "EDI청구" writes forms 040 or 050 into the claim group's EDI folder.
struct FormCase {
    const char *name;
    // Selects the form and must reach the settings before the desk is built.
    short ediVer;
    const char *cover; // the cover's first bytes
    // Length of the cover without its line end; the test adds one for the byte that stays behind
    // when the file is split at newlines.
    int coverBytes;
    int indexAt;       // byte of "차등지수"
};

// Both covers contain 2005080005, which is August 2005 followed by claim number 5, so these rows
// hold only while the test's claim gets number 5. The length and the index position differ between
// the forms, so neither can be shared.
const FormCase kForms[] = {
    {"form_040", 0, "0402005080005H01042", 2018, 153},
    {"form_050", 1, "0500312005080005H01042", 2026, 156},
};

class EdiClaim040 : public DbCaseTest<FormCase>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::claims::tables(), {QStringLiteral("ask_head"), QStringLiteral("ask_slip")}),
                orvtest::tablesNamed(orv::chart::tables(), {QStringLiteral("chart_dis"), QStringLiteral("chart_slip"),
                                                            QStringLiteral("chart_head")}),
                orvtest::tablesNamed(orv::reception::tables(), {QStringLiteral("list")}),
                orvtest::tablesNamed(orv::claimfiles::tables(), {QStringLiteral("ediaskno")})};
    }
    // The version is left out here because it differs from run to run; the test body takes it from
    // row().
    void SetUp() override
    {
        DbCaseTest::SetUp();
        if (IsSkipped())
            return;
        SetupRecord &s = claimdesktest::oneDepartmentClaims();
        s.Kwa(1).Hos.NumberYouYang_T = QStringLiteral("12345678");
        s.Kwa(1).Ask.DeHengID_T = QStringLiteral("AB123");
        s.Kwa(1).Path.EDI_T = edi.path();
        orv::claimfiles::registerWindows();
    }
    void TearDown() override
    {
        // The desk must go before the services, pages and database it works with. The process-wide
        // ones are then emptied so that the next form starts from the same state.
        desk.reset();
        orv::claims::desk::installClaimFileServices(nullptr);
        orv::claims::ui::claimDeskPages() = {};
        Clock::reset();
        DbCaseTest::TearDown();
    }

    QTemporaryDir edi;
    std::unique_ptr<frm_W_Ask> desk;
};

TEST_P(EdiClaim040, TheRibbonsClaimWritesTheOlderFormAndTheReducedAmount)
{
    // Each round makes one statement of 10000 with 7000 claimed, so the two together claim 14000
    // before any reduction.
    for (int n = 1; n <= 2; ++n) {
        Class_W_Rec_Ask_Head r;
        r.YM_T = QStringLiteral("200508");
        r.MasterBun_I = 10;
        r.AskSw_I = 21;
        r.MyuNo_L = n;
        r.IpWe_I = 1;
        r.ChartNo_T = QStringLiteral("C%1").arg(n);
        r.Nm_T = u("환자%1").arg(n);
        r.Price_Tot_S = 10000;
        r.Price_Chong_S = 7000;
        r.setNeWon_I(3, 9);
        exec(orv::claims::askHeadTable().insert(r));
        orv::claims::AskSlipRow s;
        // Month, group, code and statement number repeat those of the head row, which is what ties
        // the treatment line to its statement.
        s.YM_T = r.YM_T;
        s.MasterBun_I = 10;
        s.AskSw_I = 21;
        s.MyuNo_L = n;
        s.Row_I = 1;
        s.Myu.Hang_T = QStringLiteral("01");
        s.Myu.Mok_T = QStringLiteral("01");
        s.Myu.I_II_I = 1;
        s.Myu.Price_S = 10000;
        exec(orv::claims::askSlipTable().insert(s));
    }
    // With 4 stored as the month's number, the prompt has to offer 5.
    exec(Sql("INSERT INTO ediaskno (ym_t, no_i) VALUES ('200508', 4)"));
    Setup_Rec().Kwa(1).Ask.EdiVer_I = row().ediVer;
    Clock::setFixed(QDateTime(QDate(2005, 9, 10), QTime(9, 0)));
    desk = std::make_unique<frm_W_Ask>();
    desk->show();
    QCoreApplication::processEvents();

    desk->Ribbon_W_Command[6]->click();
    ASSERT_EQ(desk->Sp_W_List[4]->MaxRows(), 2);
    desk->Sp_M_Cha->setText(5, 1, QStringLiteral("22"));
    // An index of 0.95 takes off 5 percent of the consultation fees: 2 x 10000 x 0.05 = 1000, and
    // 14000 - 1000 = 13000. Row 8 is not typed here, so its value at the end must have been worked
    // out by the program.
    desk->Sp_M_Cha->setText(7, 1, QStringLiteral("0.95"));
    desk->findChild<QPushButton *>(QStringLiteral("Command_W_Cal_13"))->click();
    ASSERT_EQ(desk->Sp_W_List[5]->MaxRows(), 2);
    msgs->clear();
    // No answer is queued, so the claim goes through on the offered text, and the file named with
    // 0005 below proves that 5 was used.
    desk->Ribbon_W_Command[5]->click();

    ASSERT_EQ(msgs->asked().size(), 1);
    EXPECT_EQ(msgs->asked()[0].prompt, u("청구번호를 입력하세요"));
    EXPECT_EQ(msgs->asked()[0].defaultText, QStringLiteral("5"));
    EXPECT_EQ(msgs->texts(), QStringList{u("EDI청구완료")});
    // 14000 less the reduction of two consultations of 10000 at 0.95.
    EXPECT_EQ(desk->Sp_M_Cha->text(8, 1), QStringLiteral("13000"));
    // The older name is 0508 and a four-digit number with no week digit, and outpatients get B02
    // where form 060 uses B01.
    QFile f(QDir(edi.path()).filePath(QStringLiteral("05080005.B02")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> records = f.readAll().split('\n');
    records.removeAll(QByteArray());
    ASSERT_EQ(records.size(), 5) << "the cover, then a general and a treatment-line record per statement";
    const QByteArray &cover = records.at(0);
    EXPECT_EQ(cover.size(), row().coverBytes + 1);
    EXPECT_TRUE(cover.startsWith(row().cover)) << cover.left(30).toStdString();
    // Eight digits hold the index with seven decimals, followed by ten digits with the reduced
    // 13000 and not the 14000 of the statements. The position counts from 1, hence the - 1.
    EXPECT_EQ(cover.mid(row().indexAt - 1, 18), QByteArray("09500000") + "0000013000");
    auto *list = desk->findChild<QListWidget *>(QStringLiteral("ListEDI"));
    // The folder started empty, so a count of one shows that the claim refreshed the list by
    // itself.
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().contains(QStringLiteral("05080005.B02"))) << list->item(0)->text().toStdString();
    EXPECT_TRUE(desk->AskStop_B());
}

// Passing the table makes one run per form, so a further form needs only a further row, provided
// it keeps the same file name and amounts.
ORV_DB_CASE_TEST_SUITE(EdiClaim040, kForms);

} // namespace edipage040
