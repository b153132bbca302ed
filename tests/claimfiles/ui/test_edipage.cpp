/*
 * Runs the claims desk with its EDI page against a real database and a temporary folder that
 * stands for the claim group's EDI folder. The fixture puts files and settings in place, a test
 * adds statements, and open() then fixes the clock and builds the desk, so anything the desk reads
 * while it is built must be set before that call. The tests work the widgets as a clerk would and
 * judge the result by the grids, the file list, the recorded messages and the bytes on disk. A
 * derived fixture adds the tables that writing a form-060 claim needs and checks the finished file
 * field by field.
 */
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/base/clockservice.h"
#include "app/db/class_w_dimpublic.h"
#include "app/grid/spreadmodel.h"
#include "app/session/class_w_pass.h"
#include "app/settings/setup_rec.h"
#include "app/ui/spreadview.h"
#include "chart/chartschema.h"
#include "claimfiles/claimfilesschema.h"
#include "claimfiles/ui/claimdesk.h"
#include "claimfiles/ui/claimfileswindows.h"
#include "claimfiles/ui/edipage.h"
#include "claims/claimsschema.h"
#include "claims/desk/claimfileservices.h"
#include "claims/master/asktables.h"
#include "claims/ui/claimdeskpages.h"
#include "claims/ui/frm_w_ask.h"
#include "reception/receptionschema.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace orv::app;
using orvtest::u;

namespace edipage {

// The claims desk with the claim files subsystem's EDI page, on September
// 2005 (the desk chooses August), claim files in a folder of the test.
class EdiTab : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::claims::tables(), {QStringLiteral("ask_head")})};
    }
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip raised in the base set-up does not end this function by itself, so the return
        // keeps the settings and files from being touched without a database.
        if (IsSkipped())
            return;
        SetupRecord &s = claimdesktest::oneDepartmentClaims();
        s.Kwa(1).Path.EDI_T = edi.path();
        // The names cover what the list tells apart. After 0508 the first three carry a four-digit
        // number, while 050800004 has a week digit before its number and appears only when the
        // desk is opened with version 2. The AD prefix does not keep the third file from being
        // listed.
        for (const char *name : {"05080001.B01", "05080002.B02", "AD05080003.C01", "050800004.B01"}) {
            QFile f(edi.filePath(QLatin1String(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        orv::claimfiles::registerWindows();
    }
    void TearDown() override
    {
        // The desk goes first, while the services, the page registry and the database it was built
        // on still exist. The services, pages and clock are process-wide, so leaving them set
        // would carry this test's state into the next one.
        desk.reset();
        orv::claims::desk::installClaimFileServices(nullptr);
        orv::claims::ui::claimDeskPages() = {};
        Clock::reset();
        DbTest::TearDown();
    }
    void open(short ediVer = 0)
    {
        // Version and clock come before the constructor because the desk picks its month and fills
        // its file list while it loads. With 10 September 2005 as today it chooses August, which
        // is why the files and statements here belong to 0508. Rows for the desk to open may be
        // inserted before this call.
        Setup_Rec().Kwa(1).Ask.EdiVer_I = ediVer;
        Clock::setFixed(QDateTime(QDate(2005, 9, 10), QTime(9, 0)));
        desk = std::make_unique<frm_W_Ask>();
        desk->show();
        QCoreApplication::processEvents();
    }
    template <typename T>
    T *child(const QString &name) const
    {
        return desk->findChild<T *>(name);
    }
    QStringList listed() const
    {
        QStringList out;
        auto *list = child<QListWidget>(QStringLiteral("ListEDI"));
        // simplified() turns each run of blanks into a single one, so the expected texts need not
        // repeat the padding between number and file name.
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text().simplified();
        return out;
    }
    // Inserts one August statement. Chart number and name are derived from myuNo, so a caller must
    // vary it to get distinct patients, and the total is also stored as the claimed amount. Code
    // 12 gets IpWe_I 2 and other codes get 1.
    void statement(short askSw, int myuNo, double tot, short week = 0)
    {
        Class_W_Rec_Ask_Head r;
        r.YM_T = QStringLiteral("200508");
        r.AskWeek_I = week;
        r.MasterBun_I = 10;
        r.AskSw_I = askSw;
        r.MyuNo_L = myuNo;
        r.IpWe_I = askSw == 12 ? 2 : 1;
        r.ChartNo_T = QStringLiteral("C%1").arg(myuNo);
        r.Nm_T = u("환자%1").arg(myuNo);
        r.Price_Tot_S = tot;
        r.Price_Chong_S = tot;
        r.setNeWon_I(3, 9);
        exec(orv::claims::askHeadTable().insert(r));
    }

    // Declared before the desk, so the folder is destroyed after it even if the desk was not reset
    // earlier.
    QTemporaryDir edi;
    std::unique_ptr<frm_W_Ask> desk;
};

TEST_P(EdiTab, ThePageHoldsTheGridsTheFileListAndTheButtons)
{
    open();
    auto *sum = child<SpreadView>(QStringLiteral("Sp_M_Sum_0"));
    ASSERT_NE(sum, nullptr);
    // Comparing pointers proves that the view shows the desk's own model and not a copy, so the
    // later tests can read the model in place of the screen.
    EXPECT_EQ(sum->grid(), desk->Sp_M_Sum);
    EXPECT_EQ(desk->Sp_M_Sum->MaxRows(), 5);
    EXPECT_EQ(desk->Sp_M_Sum->MaxCols(), 9);
    // Row 0 and column 0 hold the headings, and the data cells count from 1.
    EXPECT_EQ(desk->Sp_M_Sum->text(0, 9), u("보호외래"));
    EXPECT_EQ(desk->Sp_M_Sum->text(5, 0), u("장애인의료비"));
    auto *cha = child<SpreadView>(QStringLiteral("Sp_M_Cha_0"));
    ASSERT_NE(cha, nullptr);
    EXPECT_EQ(cha->grid(), desk->Sp_M_Cha);
    EXPECT_EQ(desk->Sp_M_Cha->MaxRows(), 8);
    EXPECT_EQ(desk->Sp_M_Cha->text(1, 0), u("근무일수"));
    EXPECT_EQ(desk->Sp_M_Cha->text(8, 0), u("차등수가청구액"));
    EXPECT_FALSE(desk->Sp_M_Cha->cell(2, 1).locked) << "the clerk types rows 1 and 2";
    EXPECT_TRUE(desk->Sp_M_Cha->cell(3, 1).locked);
    for (const int row : {1, 2}) {
        const orv::app::NumberField *typed = desk->Sp_M_Cha->numberField(row, 1);
        ASSERT_NE(typed, nullptr) << "row " << row << " refuses what the rule of typed numbers cannot read";
        EXPECT_EQ(typed->name, desk->Sp_M_Cha->text(row, 0));
    }
    EXPECT_EQ(desk->Sp_M_Cha->numberField(3, 1), nullptr);
    EXPECT_NE(child<QListWidget>(QStringLiteral("ListEDI")), nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(child<QPushButton>(QStringLiteral("CmdEDI_%1").arg(i)), nullptr) << i;
}

TEST_P(EdiTab, FileListAtLoadOnEveryChoiceAndNotDuringTheSetUp)
{
    open();
    EXPECT_EQ(listed(), QStringList({u("건강보험 입원 : 0001 05080001.B01"), u("건강보험 외래 : 0002 05080002.B02")}));
    // Choosing an entry is enough to list again; no button is pressed. Months count from 0 in
    // ComboEDI_1, so index 7 is August and index 8 is September, for which the folder has no file.
    child<QComboBox>(QStringLiteral("ComboEDI_2"))->setCurrentIndex(2);
    EXPECT_EQ(listed(), QStringList{u("의료보호 입원 : 0003 AD05080003.C01")});
    child<QComboBox>(QStringLiteral("ComboEDI_1"))->setCurrentIndex(8);
    EXPECT_TRUE(listed().isEmpty());
    child<QComboBox>(QStringLiteral("ComboEDI_1"))->setCurrentIndex(7);
    // The list holds one entry before this call. A call that appended would leave two and one that
    // cleared would leave none, so the count of one shows that the list was left alone.
    orv::claims::desk::Claim_File_Services().Edi_FileList(true);
    EXPECT_EQ(listed().size(), 1) << "the set-up's call lists nothing";
}

TEST_P(EdiTab, Form060WeeksFollowTheMonthAndNameTheFiles)
{
    open(2);
    // The name splits into 0508, week 0 and number 0004. The extension B01 stands for outpatients
    // here, whereas the older names use it for inpatients. Choosing week 1 below empties the list
    // because no name starts with 05081.
    EXPECT_EQ(listed(), QStringList{u("건강보험 외래 : 0004 050800004.B01")});
    auto *weeks = child<QComboBox>(QStringLiteral("ComboEDI_4"));
    weeks->setCurrentIndex(1);
    EXPECT_TRUE(listed().isEmpty());
    child<QComboBox>(QStringLiteral("ComboEDI_1"))->setCurrentIndex(1); // February 2005
    EXPECT_EQ(weeks->currentIndex(), 0) << "the weeks are refilled";
    // February 2005 starts on a Tuesday and its 28th is a Monday, so weeks from Monday to Sunday
    // run 1~6, 7~13, 14~20, 21~27 and leave a fifth week of a single day.
    EXPECT_EQ(weeks->itemText(weeks->count() - 1), u("5주 : 28~28"));
}

TEST_P(EdiTab, OpenFillsTheListTheTotalsAndTheFigures)
{
    // Inserted as 23, 12, 52, yet row 1 must show 12, so the list does not follow the order of
    // insertion. In the totals, column 1 counts two statements and 3000 + 10000 = 13000; the 500
    // of code 52 stays out of that column.
    statement(23, 2, 3000);
    statement(12, 1, 10000);
    statement(52, 3, 500);
    open();
    desk->Ribbon_W_Command[6]->click();
    ASSERT_EQ(desk->Sp_W_List[4]->MaxRows(), 3);
    EXPECT_EQ(desk->Sp_W_List[4]->text(1, 4), u("12 보험입원"));
    EXPECT_EQ(desk->Sp_W_List[4]->text(3, 10), QStringLiteral("3"));
    EXPECT_EQ(desk->Sp_M_Sum->text(1, 1), QStringLiteral("2"));
    EXPECT_EQ(desk->Sp_M_Sum->text(2, 1), QStringLiteral("13000"));
    EXPECT_EQ(desk->Panel_W_Flood->value(), 100);
    EXPECT_EQ(desk->Sp_M_Cha->text(5, 1), QStringLiteral("1")) << "the figures follow: one treatment day";
    // Pictures are saved only when the variable names a folder; no check depends on them.
    const QString shots = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (!shots.isEmpty()) {
        desk->Tab_W_Ask->setCurrentIndex(2);
        desk->resize(1400, 900);
        QCoreApplication::processEvents();
        desk->grab().save(QDir(shots).filePath(QStringLiteral("claims-desk-edi.png")));
    }
}

TEST_P(EdiTab, HandOverTheFirstSelectedFileOrSayWhatFailed)
{
    QTemporaryDir client;
    ASSERT_TRUE(QDir(client.path()).mkpath(QStringLiteral("tr/gen_in")));
    // The setting uses backslashes and capitals while the folder on disk is tr/gen_in, so the
    // hand-over has to resolve both separators and letter case to reach it.
    Setup_Rec().Kwa(1).Path.Ask_T = client.path() + QStringLiteral("\\TR\\GEN_IN\\");
    Setup_Rec().Kwa(1).Hos.NumberYouYang_T = QStringLiteral("12345678");
    open();
    auto *list = child<QListWidget>(QStringLiteral("ListEDI"));
    ASSERT_EQ(list->count(), 2);
    // Item 1 is selected before item 0, yet item 0 is the file handed over, as the failure message
    // further down confirms by its name.
    list->item(1)->setSelected(true);
    list->item(0)->setSelected(true);
    child<QPushButton>(QStringLiteral("CmdEDI_0"))->click();
    const QDir inbox(client.filePath(QStringLiteral("tr/gen_in")));
    EXPECT_EQ(inbox.entryList(QDir::Files), QStringList({QStringLiteral("12345678.B00"), QStringLiteral("medlog.enc")}));
    EXPECT_TRUE(msgs->texts().isEmpty()) << "success shows nothing";

    // The list still shows the deleted file, so the copy fails after the inbox has been emptied.
    // The two files of the first hand-over must therefore be gone as well.
    ASSERT_TRUE(QFile::remove(edi.filePath(QStringLiteral("05080001.B01"))));
    child<QPushButton>(QStringLiteral("CmdEDI_0"))->click();
    EXPECT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().value(0).contains(QStringLiteral("05080001.B01")));
    EXPECT_TRUE(inbox.entryList(QDir::Files).isEmpty()) << "emptied, nothing copied, no log";
}

ORV_DB_TEST_SUITE(EdiTab);

// The same desk with the tables the form-060 claim reads and writes.
class EdiClaim : public EdiTab
{
protected:
    // This replaces the base fixture's list and does not extend it, so ask_head has to be named
    // again.
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::claims::tables(), {QStringLiteral("ask_head"), QStringLiteral("ask_slip"),
                                                             QStringLiteral("ask_memo")}),
                orvtest::tablesNamed(orv::chart::tables(), {QStringLiteral("chart_dis"), QStringLiteral("chart_slip")}),
                orvtest::tablesNamed(orv::reception::tables(), {QStringLiteral("list")}),
                orvtest::tablesNamed(orv::claimfiles::tables(), {QStringLiteral("ediaskno")})};
    }
};

// "EDI청구" asks for the claim number and writes the chosen statements into
// the group's EDI folder, then lists the file; Cancel writes nothing and
// shows nothing.
TEST_P(EdiClaim, TheRibbonsClaimWritesTheChosenStatementsAndListsTheFile)
{
    statement(21, 1, 3000);
    statement(23, 2, 5000);
    SetupKwaSlot &slot = Setup_Rec().Kwa(1);
    slot.Hos.NumberYouYang_T = QStringLiteral("12345678");
    slot.Ask.DiskMakerJumin_T = QStringLiteral("800101-1234567");
    slot.Ask.DeHengID_T = QStringLiteral("AB123");
    open(2);
    desk->Ribbon_W_Command[6]->click();
    ASSERT_EQ(desk->Sp_W_List[4]->MaxRows(), 2);
    // The figures the header carries: rows 5, 7 and 8 of the panel.
    const std::pair<int, const char *> figures[] = {{5, "12"}, {6, "99"}, {7, "0.95"}, {8, "34000"}};
    for (const auto &[row, text] : figures)
        desk->Sp_M_Cha->setText(row, 1, QLatin1String(text));
    child<QPushButton>(QStringLiteral("Command_W_Cal_13"))->click();
    ASSERT_EQ(desk->Sp_W_List[5]->MaxRows(), 2) << "both statements chosen";
    msgs->clear();

    const QString written = QStringLiteral("050800005.B01");
    const QString earlier = u("건강보험 외래 : 0004 050800004.B01");
    struct Case {
        const char *name;
        std::optional<QString> answer;
        bool writes;
    };
    // Cancel runs first, while the file does not exist yet. The second round must offer 1 again,
    // which shows that a cancelled claim uses up no number. The offer is 1 although file 0004 lies
    // in the folder, so it is not taken from the file names.
    const Case cases[] = {{"cancel", std::nullopt, false}, {"five", QStringLiteral("5"), true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        msgs->clear();
        // The answer is queued before the click because the question is asked and answered inside
        // the click; an empty optional stands for Cancel.
        msgs->type(c.answer);
        desk->Ribbon_W_Command[5]->click();
        ASSERT_EQ(msgs->asked().size(), 1);
        EXPECT_EQ(msgs->asked()[0].prompt, u("청구번호를 입력하세요"));
        EXPECT_EQ(msgs->asked()[0].title, u("청구번호"));
        EXPECT_EQ(msgs->asked()[0].defaultText, QStringLiteral("1"));
        EXPECT_EQ(QFile::exists(edi.filePath(written)), c.writes);
        EXPECT_EQ(msgs->texts(), c.writes ? QStringList{u("EDI청구완료")} : QStringList{});
        EXPECT_EQ(listed(), c.writes ? QStringList({earlier, u("건강보험 외래 : 0005 ") + written}) : QStringList{earlier});
        EXPECT_TRUE(desk->AskStop_B());
    }
    QFile f(edi.filePath(written));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> records = f.readAll().split('\n');
    records.removeAll(QByteArray());
    ASSERT_EQ(records.size(), 3) << "the header and one statement record each";
    // Positions count bytes from 1, as the check's message does, hence the pos - 1 for mid().
    struct Field {
        int pos;
        int width;
        const char *bytes;
    };
    // Figures are written without a decimal point: 12 becomes 1200 with two decimals, 0.95 becomes
    // 09500000 with seven, and 34000 is filled with zeros to twelve digits. The claim number is
    // 200508 followed by 0005, the date comes from the fixed clock, and the resident number loses
    // its hyphen.
    const Field header[] = {{7, 10, "2005080005"},      {21, 8, "12345678"},  {108, 4, "1200"},
                            {116, 8, "09500000"},       {124, 12, "000000034000"}, {136, 8, "20050910"},
                            {184, 13, "8001011234567"}, {232, 5, "AB123"}};
    for (const Field &field : header)
        EXPECT_EQ(records[0].mid(field.pos - 1, field.width), QByteArray(field.bytes)) << "byte " << field.pos;
    EXPECT_EQ(records[0].mid(196, 35), Class_W_DimPublic::Ask_SW_Approval_No.toLatin1().leftJustified(35, ' '))
        << "a clinic's header carries the certification number";
    // The ten bytes are claim number 0005, statement number 00001 and the letter A, so each record
    // is tied to the header's number.
    EXPECT_EQ(records[1].mid(6, 10), QByteArray("000500001A"));
    EXPECT_EQ(records[2].mid(6, 10), QByteArray("000500002A"));
    EXPECT_EQ(desk->windowTitle(), u("OrvSql 청구관리"));
}

// A TEST_P body belongs to the fixture it names, so the derived fixture needs its own suite line
// and does not run the base fixture's tests again.
ORV_DB_TEST_SUITE(EdiClaim);

} // namespace edipage
