#include "claims/claimstest.h"
#include "reception/registration/firstrow.h"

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
#include "claimfiles/viewer/view060.h"
#include "app/ui/spreadview.h"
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
        exec(Sql("UPDATE person SET jumin_t = ? WHERE chartno_t = ?", {QStringLiteral("8001011234567"), QStringLiteral("100")}));
        exec(Sql("UPDATE person SET jumin_t = ? WHERE chartno_t = ?", {QStringLiteral("7505052123456"), QStringLiteral("200")}));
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
    // The clerk builds the month's master from every claim target and lists
    // its statements on the EDI tab.
    void buildAndListStatements()
    {
        openDesk();
        chooseTab(u("마스터화일작성"));
        press(ribbon(4)); // "O P E N": the claim targets
        press(transfer(7)); // "▷▶"
        press(ribbon(3));   // "마스터작성"
        chooseTab(u("EDI청구"));
        press(ribbon(6)); // "O P E N": the master's statements
        ASSERT_EQ(desk->Sp_W_List[4]->MaxRows(), 2);
        msgs->clear();
    }
    // "EDI청구" with the claim number typed; the answers to the questions
    // that follow are queued before.
    void claim(const char *number)
    {
        msgs->type(QString::fromLatin1(number));
        press(ribbon(5));
    }
    // The chosen list holds only row `row` of the statement list.
    void chooseOnly(int row)
    {
        press(transfer(16)); // "◀◁": the chosen list emptied
        SpreadView *list = desk->Sp_W_ListView[4];
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(desk->Sp_W_List[4]->index(row - 1, 1)).center());
        press(transfer(12)); // "▶"
        ASSERT_EQ(desk->Sp_W_List[5]->MaxRows(), 1);
    }
    // The first row of a query on the program's connection.
    static QString stored(const Sql &q)
    {
        if (!AdoEngine().Opened_Db_B)
            AdoEngine().Open_Db_B();
        return orvtest::firstRow(q);
    }
    // The claim file read back by the viewer's reader.
    orv::claimfiles::viewer::EdiFile claimFile(const char *name)
    {
        orv::claimfiles::viewer::EdiFile file;
        EXPECT_EQ(file.read(edi.filePath(QLatin1String(name))), orv::claimfiles::viewer::EdiFile::Read::Done) << name;
        return file;
    }
    // The cover's fields named, '|' between, as the viewer shows them.
    static QString cover(const orv::claimfiles::viewer::EdiFile &file, const QStringList &titles)
    {
        const orv::claimfiles::viewer::Statement060 s = orv::claimfiles::viewer::statement060(file, QStringLiteral("1"));
        QStringList out;
        for (const QString &title : titles)
            for (const orv::claimfiles::viewer::PlacedField &f : orv::claimfiles::viewer::coverFields060())
                if (QString::fromUtf8(f.title) == title)
                    for (const auto &c : s.cover)
                        if (c.row == f.row && c.col == f.col)
                            out << c.text.trimmed();
        return out.join(QLatin1Char('|'));
    }
    // The statements of a file as the viewer lists them: name and resident
    // number.
    static QStringList statements(const orv::claimfiles::viewer::EdiFile &file)
    {
        QStringList out;
        for (const orv::claimfiles::viewer::StatementRow060 &r : orv::claimfiles::viewer::statementList060(file))
            out << r.name.trimmed() + QLatin1Char(' ') + r.resident.trimmed();
        return out;
    }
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
// A patient without an insurance card is claimed under the resident number
// `person` holds for them: statement field 15 of the claim file, as the
// viewer reads it back, and the statement head of the master.
TEST_P(ClaimDeskRun, ACardLessPatientIsClaimedUnderTheirOwnResidentNumber)
{
    buildAndListStatements();
    press(transfer(13)); // "▷▶"
    claim("1");
    ASSERT_EQ(msgs->texts(), QStringList{u("EDI청구완료")});

    EXPECT_EQ(statements(claimFile("260100001.B01")),
              (QStringList{u("환자100 8001011234567"), u("환자200 7505052123456")}));
    EXPECT_EQ(stored(Sql("SELECT jumin_t FROM ask_head WHERE chartno_t = '100'")), u("8001011234567"));
}

// A re-claim of one statement under the number of an earlier file: the
// run names that file and asks first; No leaves it as it was, Yes writes a
// file whose header counts and totals the one statement it holds.
TEST_P(ClaimDeskRun, AnEarlierClaimFileIsReplacedOnlyAfterAYesAndCountsWhatItHolds)
{
    const QStringList totals = {u("건수"), u("요양급여비용총액"), u("본인일부부담금"), u("청구액")};
    buildAndListStatements();
    press(transfer(13)); // "▷▶"
    claim("1");
    ASSERT_EQ(cover(claimFile("260100001.B01"), totals), u("000002|000000034690|000000010400|000000024290"));
    const QString ediaskno = u("SELECT no_i FROM ediaskno WHERE ym_t = '202601'");
    chooseOnly(2);

    msgs->clear();
    msgs->answer(Msg::No);
    claim("1");
    ASSERT_EQ(msgs->shown().size(), 1) << msgs->texts().join(u("|")).toStdString();
    EXPECT_EQ(msgs->shown()[0].title, u("청구파일 확인"));
    EXPECT_TRUE(msgs->shown()[0].text.contains(u("260100001.B01"))) << msgs->shown()[0].text.toStdString();
    EXPECT_EQ(msgs->asked().value(0).defaultText, u("2")) << "the next number proposed";
    EXPECT_EQ(statements(claimFile("260100001.B01")).size(), 2) << "No writes nothing";
    EXPECT_EQ(QDir(edi.path()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(stored(Sql(ediaskno)), u("1"));

    msgs->clear();
    msgs->answer(Msg::Yes);
    claim("1");
    EXPECT_EQ(msgs->texts().value(1), u("EDI청구완료"));
    const orv::claimfiles::viewer::EdiFile file = claimFile("260100001.B01");
    EXPECT_EQ(statements(file), QStringList{u("환자200 7505052123456")});
    EXPECT_EQ(cover(file, totals), u("000001|000000010000|000000003000|000000007000"));
}

// With the institution number never set the run is refused before the
// claim number is asked, naming the setting; no file, no number.
TEST_P(ClaimDeskRun, ARunWithoutTheInstitutionNumberIsRefusedNamingTheSetting)
{
    Setup_Rec().Kwa(1).Hos.NumberYouYang_T.clear();
    buildAndListStatements();
    press(transfer(13)); // "▷▶"
    claim("1");

    ASSERT_EQ(msgs->shown().size(), 1) << msgs->texts().join(u("|")).toStdString();
    EXPECT_TRUE(msgs->shown()[0].text.contains(u("\"요양기관기호\""))) << msgs->shown()[0].text.toStdString();
    EXPECT_TRUE(msgs->shown()[0].text.contains(u("[병원명세]")));
    EXPECT_TRUE(msgs->asked().isEmpty());
    EXPECT_TRUE(QDir(edi.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(stored(Sql("SELECT COUNT(*) FROM ediaskno")), u("0"));
}

ORV_DB_TEST_SUITE(ClaimDeskRun);

} // namespace claimdeskrun
