#include "claims/claimstest.h"

#include "app/grid/spreadmodel.h"
#include "app/session/class_w_pass.h"
#include "app/settings/setup_rec.h"
#include "billing/billingschema.h"
#include "billing/rules/class_w_zxconst.h"
#include "claimfiles/claimfilesschema.h"
#include "claimfiles/ui/claimdesk.h"
#include "claimfiles/ui/claimfileswindows.h"
#include "claims/desk/claimfileservices.h"
#include "claims/ui/claimdeskpages.h"
#include "claims/ui/frm_w_ask.h"
#include "masterdata/masterdataschema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace orv::app;

namespace claimdeskrun {

using claimstest::u;
using orv::claimfiles::registerWindows;

// The claims desk as the clerk works it for January 2026 (the desk opens on
// 2026-02-10 and chooses the month before), form 060, claim files into a
// folder of the test: patient 100 came on the 5th and the 12th without an
// insurance card, patient 200 on the 7th with card J1/C1.
class ClaimDeskRun : public claimstest::ClaimsFixture<DbTest>
{
protected:
    QList<QList<Schema::Table>> moreTables() const override
    {
        return {orv::masterdata::tables(), orv::billing::tables(), orv::claimfiles::tables()};
    }
    void SetUp() override
    {
        ClaimsFixture::SetUp();
        if (IsSkipped())
            return;
        SetupRecord &s = claimdesktest::oneDepartmentClaims();
        s.Kwa(1).Hos.NumberYouYang_T = QStringLiteral("12345678");
        s.Kwa(1).Ask.EdiVer_I = 2;
        s.Kwa(1).Path.EDI_T = edi.path();
        exec(Sql::insert(QStringLiteral("automedi"), {"ymd_t", "ganada_i", "row_i", "priceje_s"},
                         {QStringLiteral("20200101"), 3, Class_W_ZxConst::B_BH_We_Yul_Y, 30}));
        patient(QStringLiteral("100"), {}, {QStringLiteral("20260105"), QStringLiteral("20260112")}, 12345);
        patient(QStringLiteral("200"), QStringLiteral("C1"), {QStringLiteral("20260107")}, 10000);
        AdoEngine().Close_Db();
        registerWindows();
    }
    void TearDown() override
    {
        desk.reset();
        orv::claims::desk::installClaimFileServices(nullptr);
        orv::claims::ui::claimDeskPages() = {};
        ClaimsFixture::TearDown();
    }

    // A patient's visits, each with one consultation fee of `fee` won; a
    // card when `jungNo` is given (the visit rows keep the columns' blank
    // otherwise).
    void patient(const QString &chartNo, const QString &jungNo, const QStringList &days, double fee)
    {
        exec(Sql::insert(QStringLiteral("person"), {"chartno_t", "nm_t"}, {chartNo, u("환자") + chartNo}));
        for (const QString &ymd : days) {
            QStringList columns{"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "bunbohum_i", "bunchojejin_i",
                                "sw_etc4_i", "price_b_tot_s", "nm_t"};
            QVariantList values{chartNo, ymd, 1, 1, 1, 1, 1, fee, u("환자") + chartNo};
            if (!jungNo.isEmpty()) {
                columns << QStringLiteral("johapno_t") << QStringLiteral("jungno_t");
                values << QStringLiteral("J1") << jungNo;
            }
            exec(Sql::insert(QStringLiteral("list"), columns, values));
            exec(Sql::insert(QStringLiteral("chart_head"), {"chartno_t", "ymd_t", "kwa_i", "ipwe_i"},
                             {chartNo, ymd, 1, 1}));
            exec(Sql::insert(QStringLiteral("chart_slip"),
                             {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "sw_i", "code_t", "dosask_s",
                              "day_s", "hang_t", "mok_t", "bunchonggu_i", "i_ii_i", "codey_t", "danga_s"},
                             {chartNo, ymd, 1, 1, 1, 1, QStringLiteral("FEE1"), 1, 1, QStringLiteral("01"),
                              QStringLiteral("01"), 1, 2, QStringLiteral("AA154"), fee}));
        }
    }

    void openDesk()
    {
        desk = std::make_unique<frm_W_Ask>();
        desk->show();
        QCoreApplication::processEvents();
        msgs->clear();
    }
    void chooseTab(const QString &caption)
    {
        QTabBar *bar = desk->Tab_W_Ask->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == caption)
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        ASSERT_EQ(desk->Tab_W_Ask->tabText(desk->Tab_W_Ask->currentIndex()), caption);
    }
    void press(QPushButton *button)
    {
        ASSERT_TRUE(button->isVisible()) << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QPushButton *transfer(int index) const { return desk->Command_W_Cal[std::size_t(index)]; }
    QPushButton *ribbon(int index) const { return desk->Ribbon_W_Command[std::size_t(index)]; }

    // The records of the one claim file the run wrote, CR LF cut off.
    QList<QByteArray> writtenRecords()
    {
        const QStringList files = QDir(edi.path()).entryList({QStringLiteral("*.B01")}, QDir::Files);
        if (files.size() != 1) {
            ADD_FAILURE() << "claim files: " << files.join(QLatin1Char(' ')).toStdString();
            return {};
        }
        QFile f(edi.filePath(files[0]));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> records;
        for (const QByteArray &r : f.readAll().split('\n'))
            if (!r.isEmpty())
                records << (r.endsWith('\r') ? r.chopped(1) : r);
        return records;
    }

    QTemporaryDir edi;
    std::unique_ptr<frm_W_Ask> desk;
};

// The clerk lists the claim targets, moves them to the build list twice,
// builds the master, lists its statements on the EDI tab, chooses them all
// and claims them: each patient is claimed once, the card-less one with
// its lines and its share, and the repeated rows are named.
TEST_P(ClaimDeskRun, ACardLessPatientAndATransferMadeTwiceAreClaimedOnceEach)
{
    openDesk();
    chooseTab(u("마스터화일작성"));
    press(ribbon(4)); // "O P E N": the claim targets
    ASSERT_EQ(desk->Sp_W_List[2]->MaxRows(), 2);
    press(transfer(7)); // "▷▶"
    press(transfer(7));
    ASSERT_EQ(desk->Sp_W_List[3]->MaxRows(), 4);
    press(ribbon(3)); // "마스터작성"
    EXPECT_EQ(msgs->texts(), QStringList{u("청구마스터파일 작성 완료\n"
                                           "100 23 : 1번 줄과 같은 명세서 (작성 안 함)\n"
                                           "200 23 : 3번 줄과 같은 명세서 (작성 안 함)")});

    chooseTab(u("EDI청구"));
    press(ribbon(6)); // "O P E N": the master's statements
    ASSERT_EQ(desk->Sp_W_List[4]->MaxRows(), 2);
    press(transfer(13)); // "▷▶"
    msgs->clear();
    msgs->type(QStringLiteral("1"));
    press(ribbon(5)); // "EDI청구"
    EXPECT_EQ(msgs->texts(), QStringList{u("EDI청구완료")});

    const QList<QByteArray> records = writtenRecords();
    ASSERT_FALSE(records.isEmpty());
    // Header: the statement count and the totals of total cost, share and
    // claim amount. The card-less patient: 2 × 12,345 won, share 30 % cut
    // to tens; patient 200: 10,000 won, share 3,000.
    EXPECT_EQ(records[0].mid(41, 6), QByteArray("000002"));
    EXPECT_EQ(records[0].mid(47, 12), QByteArray("000000034690"));
    EXPECT_EQ(records[0].mid(59, 12), QByteArray("000000010400"));
    EXPECT_EQ(records[0].mid(83, 12), QByteArray("000000024290"));
    // A records by card number (offset 82), with total, share and claim.
    QStringList statements;
    for (const QByteArray &r : records)
        if (r.size() > 215 && r.at(15) == 'A')
            statements << QString::fromLatin1(r.mid(82, 20).trimmed() + ' ' + r.mid(175, 10) + ' ' + r.mid(185, 10)
                                              + ' ' + r.mid(205, 10));
    EXPECT_EQ(statements, (QStringList{" 0000024690 0000007400 0000017290", "C1 0000010000 0000003000 0000007000"}));
}
ORV_DB_TEST_SUITE(ClaimDeskRun);

} // namespace claimdeskrun
