#include "support/cases.h"
#include "support/celltyping.h"
#include "support/dbtest.h"
#include "support/whenready.h"

#include "app/base/clockservice.h"
#include "app/base/programsettings.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_codes.h"
#include "app/session/class_w_pass.h"
#include "app/settings/setup_rec.h"
#include "app/ui/spreadview.h"
#include "billing/billingschema.h"
#include "chart/chartschema.h"
#include "claimfiles/claimfilesschema.h"
#include "claimfiles/drg/drglayout.h"
#include "claimfiles/ui/claimdesk.h"
#include "claimfiles/ui/claimfileswindows.h"
#include "claimfiles/ui/drggrouperrun.h"
#include "claimfiles/ui/drgclaimrun.h"
#include "claimfiles/ui/drgpage.h"
#include "claimfiles/ui/drgtabhooks.h"
#include "claimfiles/ui/frm_s_drgfile.h"
#include "claims/claimsschema.h"
#include "claims/desk/claimfileservices.h"
#include "claims/ui/claimdeskpages.h"
#include "claims/ui/frm_w_ask.h"
#include "masterdata/dis/class_w_rec_dis.h"
#include "masterdata/masterdataschema.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace orv::app;
using namespace orv::claimfiles;
using orvtest::u;

namespace drgpage {

const QColor kLightBlue(192, 192, 255);

// The claims desk with the DRG tab, the DRG claim folder in a folder of the
// test, and recording stand-ins for the load, the grouper and the claim files.
class DrgTab : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::claims::tables(), {QStringLiteral("ask_head")}),
                orvtest::tablesNamed(orv::chart::tables(), {QStringLiteral("chart_slip")}),
                orvtest::tablesNamed(orv::masterdata::tables(), {QStringLiteral("dis"), QStringLiteral("medi")})};
    }
    void SetUp() override
    {
        DbTest::SetUp();
        // The base class may skip the test; its return does not end this function, so the check
        // has to.
        if (IsSkipped())
            return;
        SetupRecord &s = claimdesktest::oneDepartmentClaims();
        // Diagnoses are to appear under their Korean names, which the selection grid test
        // compares.
        s.User.Dis_KorName_B = true;
        s.Kwa(1).Path.DRGAsk_T = folder.path();
        orv::claimfiles::registerWindows();
        DrgTabHooks &h = drgTabHooks();
        // The lambdas hold a pointer to this fixture, so TearDown must clear the hooks before the
        // fixture goes. The stays are read at the time of the load, which lets a test change them
        // between loads.
        h.readFromDb = [this](const orv::claimfiles::drg::DrgTabChoice &c, orv::claims::master::MasterRunContext &) {
            loadedFor << c.ym;
            return stays;
        };
        h.grouperRun = [this](DrgPage &tab) {
            ++grouperRuns;
            // Row 19 of the first pane holds the opened stay's chart number. A chart missing from
            // drgNumbers gets an empty DRG number, and such a row cannot be completed.
            const QString chartNo = tab.SpBody[0]->text(19, 2).trimmed();
            tab.SpBody[1]->setText(1, 2, drgNumbers.value(chartNo));
        };
        // Notes the length of the whole list, completed or not; an empty claimedRows therefore
        // means that the claim step was not reached.
        h.askin = [this](DrgPage &tab) { claimedRows << int(tab.list.rows.size()); };
    }
    void TearDown() override
    {
        // The desk has to go while the hooks and services its pages use are still installed.
        desk.reset();
        orv::claims::desk::installClaimFileServices(nullptr);
        orv::claims::ui::claimDeskPages() = {};
        drgTabHooks() = {};
        Clock::reset();
        DbTest::TearDown();
    }
    void open(const QDate &today = QDate(2005, 9, 10), short ediVer = 0)
    {
        // The layout version and the clock are set before the desk is built, because the tab takes
        // its layout, month and folder from them while opening. The default day, 10 September
        // 2005, makes the tab choose August, hence the "200508" in the file names below.
        Setup_Rec().Kwa(1).Ask.EdiVer_I = ediVer;
        Clock::setFixed(QDateTime(today, QTime(9, 0)));
        desk = std::make_unique<frm_W_Ask>();
        desk->Tab_W_Ask->setCurrentIndex(3);
        // The desk is given a size and shown so that the grids are laid out; clickListRow and the
        // context menu events need real cell rectangles.
        desk->resize(1400, 900);
        desk->show();
        QCoreApplication::processEvents();
        tab = DrgPage::current();
        ASSERT_NE(tab, nullptr);
    }
    static orv::claimfiles::drg::DrgRow stay(const char *name, const char *chartNo, const char *firstDay)
    {
        // Columns 1 and 2 stand before the numbered fields, so field n is also column n + 2: the
        // DRG number is field 61 in the grouper tests and column 63 here.
        orv::claimfiles::drg::DrgRow r;
        r.setColumn(1, u("4공단"));
        r.setColumn(2, u(name));
        r.setField(1, QStringLiteral("12345678"));
        r.setField(4, QStringLiteral("4"));
        r.setField(8, u(name));
        r.setField(14, QStringLiteral("K359"));
        r.setField(54, QString::fromUtf8(firstDay));
        r.setField(63, QString::fromUtf8(chartNo));
        return r;
    }
    void loadStays()
    {
        // Handed over out of order on purpose, so that the sorting by name shows: C3, C1, C2
        // become C1, C2, C3.
        stays = {stay("최환자", "C3", "20050803"), stay("김환자", "C1", "20050801"), stay("박환자", "C2", "20050802")};
        tab->CmdTool[0]->click();
    }
    QStringList names() const
    {
        QStringList out;
        for (int r = 1; r <= tab->SpList->MaxRows(); ++r)
            out << tab->SpList->text(r, 2);
        return out;
    }
    void clickListRow(int row)
    {
        // Rows count from 1 in the grid's own calls and from 0 in the model index. The click goes
        // to the viewport, whose coordinates visualRect uses.
        const QRect cell = tab->SpListView->visualRect(tab->SpList->index(row - 1, 0));
        QTest::mouseClick(tab->SpListView->viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
    }
    // The first cell stands for the row: light blue once it is completed, white while it is open.
    QColor rowColour(int row) const { return tab->SpList->cell(row, 1).back; }

    QTemporaryDir folder;
    std::unique_ptr<frm_W_Ask> desk;
    // Points into the desk and is set anew by open(), so it must not be used between desk.reset()
    // and the next open().
    DrgPage *tab = nullptr;
    QList<orv::claimfiles::drg::DrgRow> stays;
    QStringList loadedFor;
    QMap<QString, QString> drgNumbers;
    int grouperRuns = 0;
    QList<int> claimedRows;
};

// The set-up's choices by the day the desk opens.
struct SetupCase {
    const char *name;
    QDate today;
    const char *year;
    const char *month;
    const char *firstYear;
    const char *lastYear;
};
// The year list runs ten years either way from the current year, not the chosen one, and is cut at
// 2003. On 15 January 2010 December 2009 is chosen, the list ends at 2020, and its start moves
// from 2000 up to 2003. On 2 June 2020 it runs from 2010 to 2030 uncut.
const SetupCase kSetups[] = {
    {"january_opens_on_december_before", QDate(2010, 1, 15), "2009 년", "12 월", "2003 년", "2020 년"},
    {"june_opens_on_may", QDate(2020, 6, 2), "2020 년", "05 월", "2010 년", "2030 년"},
};

TEST_P(DrgTab, SetUpChoosesThePreviousMonthAndNeverListsYearsBefore2003)
{
    for (const SetupCase &c : kSetups) {
        SCOPED_TRACE(c.name);
        open(c.today);
        EXPECT_EQ(tab->Combo_S_YY->currentText(), u(c.year));
        EXPECT_EQ(tab->Combo_S_MM->currentText(), u(c.month));
        EXPECT_EQ(tab->Combo_S_YY->itemText(0), u(c.firstYear));
        EXPECT_EQ(tab->Combo_S_YY->itemText(tab->Combo_S_YY->count() - 1), u(c.lastYear));
        EXPECT_EQ(tab->Combo_S_MM->count(), 12);
        EXPECT_EQ(tab->Combo_S_BoHum->count(), 2);
        EXPECT_EQ(tab->Combo_S_BoHum->itemText(1), u("1.보완청구"));
        desk.reset();
    }
}

TEST_P(DrgTab, GroupItemsKeepTheOrderOfFirstAppearanceAndTheLayoutFollowsTheUsersSlot)
{
    // Three slots in two claim groups: departments 1 and 3 in group 2, department 2 in group 1.
    // Group 2 appears first and so heads the list, although 1 is the smaller number.
    SetupRecord &s = Setup_Rec();
    s.User.AskKwaSu_I = 3;
    s.Kwa(1).Ask.AskGroup_I = 2;
    s.Kwa(2).Hos.Kwa_I = 2;
    s.Kwa(2).Ask.AskGroup_I = 1;
    s.Kwa(3).Hos.Kwa_I = 3;
    s.Kwa(3).Ask.AskGroup_I = 2;
    open(QDate(2005, 9, 10), 2);
    const auto kwa = [](short code) { return Class_W_Const::Item_Kwa_T(Class_W_Const::Kwa_Position_I(code)); };
    ASSERT_EQ(tab->Combo_S_Kwa->count(), 2);
    EXPECT_EQ(tab->Combo_S_Kwa->itemText(0), u("2 ") + kwa(1) + u(",") + kwa(3));
    EXPECT_EQ(tab->Combo_S_Kwa->itemText(1), u("1 ") + kwa(2));
    EXPECT_EQ(tab->Combo_S_Kwa->currentIndex(), 0);
    // A group of several departments is represented by its first one.
    EXPECT_EQ(tab->choice().department, 1);
    // Opening with version 2 has switched the shared layout; a row of the other layout is 435
    // bytes long, as the save test shows.
    EXPECT_EQ(orv::claimfiles::drg::Drg_Layout().lineLength(2), 442);

    // The slot follows the EDI tab's group, the file name the DRG tab's.
    desk->Combo_W_Kwa[2]->setCurrentIndex(1);
    // The two tabs now disagree: the EDI tab shows group 1, held by slot 2, while the DRG tab
    // still shows group 2, which gives the 2 in "D20".
    EXPECT_EQ(tab->choice().slot, 2);
    EXPECT_EQ(orv::claimfiles::drg::masterFileName(tab->choice().file), QStringLiteral("200508.D20"));
}

TEST_P(DrgTab, TheTransmissionButtonNeedsTheClientsTransferProgram)
{
    QTemporaryDir client;
    // The set-up names a folder below the client's, written with backslashes; the program is
    // looked for under UI/Bin of that same client folder.
    Setup_Rec().Kwa(1).Path.Ask_T = client.path() + QStringLiteral("\\TR\\GEN_IN");
    open();
    EXPECT_FALSE(tab->CmdTool[3]->isEnabled()) << "no folder";
    // The button's state is settled while the desk opens, so each change on disk needs a new desk.
    desk.reset();
    ASSERT_TRUE(QDir(client.path()).mkpath(QStringLiteral("UI/Bin")));
    open();
    EXPECT_FALSE(tab->CmdTool[3]->isEnabled()) << "the folder without the program";
    desk.reset();
    QFile program(client.filePath(QStringLiteral("UI/Bin/TRUI.EXE")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    open();
    EXPECT_TRUE(tab->CmdTool[3]->isEnabled()) << "found without regard to case";
}

TEST_P(DrgTab, LoadSortsNumbersOpensTheActiveRowAndSaysSo)
{
    drgNumbers[QStringLiteral("C1")] = QStringLiteral("G0820");
    open();
    loadStays();
    EXPECT_EQ(loadedFor, QStringList{QStringLiteral("200508")});
    // Sorted by name; the running number in column 4 is given after the sort, so the third row
    // gets "00003".
    EXPECT_EQ(names(), QStringList({u("김환자"), u("박환자"), u("최환자")}));
    EXPECT_EQ(tab->SpList->text(3, 0), QStringLiteral("3"));
    EXPECT_EQ(tab->SpList->text(3, 4), QStringLiteral("00003"));
    EXPECT_EQ(tab->currentRow, 1);
    EXPECT_EQ(grouperRuns, 1) << "the opened row is grouped";
    EXPECT_EQ(tab->SpBody[1]->text(1, 2), QStringLiteral("G0820"));
    EXPECT_EQ(tab->SpBody[0]->text(7, 2), u("김환자"));
    // Grouping alone does not complete a row, even though the pane already shows a DRG number.
    EXPECT_EQ(rowColour(1), QColor(Qt::white));
    ASSERT_EQ(msgs->shown().size(), 1) << "no month's file, no question";
    EXPECT_EQ(msgs->shown().at(0).text, u("Loading 완료"));
    EXPECT_EQ(msgs->shown().at(0).title, u("완료"));
    EXPECT_EQ(msgs->shown().at(0).style, Msg::Information);

    // The second load returns nothing and has to empty the list of the first.
    stays.clear();
    msgs->clear();
    tab->CmdTool[0]->click();
    EXPECT_EQ(tab->SpList->MaxRows(), 0);
    EXPECT_EQ(msgs->texts(), QStringList{u("Loading 완료")}) << "an empty load still says so";
}

TEST_P(DrgTab, CompletedRowsAreSavedToTheMonthsFileAndMergedByTheNextLoad)
{
    drgNumbers[QStringLiteral("C2")] = QStringLiteral("G0821");
    open();
    loadStays();
    clickListRow(2);
    EXPECT_EQ(tab->currentRow, 2);
    tab->CmdComplete->click();
    EXPECT_EQ(rowColour(2), kLightBlue);
    // Completing copies the grouper's number from the pane into the row of the list.
    EXPECT_EQ(tab->list.rows.at(1).column(63), QStringLiteral("G0821"));
    ASSERT_EQ(tab->list.rows.at(1).maxLength.size(), 65) << "the field widths became the row's limits";
    // Field 8 is the patient's name and takes 12 bytes in the file.
    EXPECT_EQ(tab->list.rows.at(1).maxLength.at(8), 12);
    tab->CmdTool[1]->click();
    // The claim step is handed the tab with its whole list of three rows; picking out the
    // completed ones is left to it.
    EXPECT_EQ(claimedRows, QList<int>{3}) << "the claim files follow the save";
    const QString path = folder.filePath(QStringLiteral("200508.D10"));
    ASSERT_TRUE(QFile::exists(path));
    // One row of this layout, since only row 2 was completed and open rows are not written.
    EXPECT_EQ(QFileInfo(path).size(), 435);
    // It was number 00002 after the load; as the first row written it becomes 00001.
    EXPECT_EQ(tab->SpList->text(2, 4), QStringLiteral("00001")) << "renumbered by the save";

    msgs->clear();
    // Queued before the load, because the question about the month's file comes up while the
    // button's click is still running.
    msgs->answer(Msg::OK);
    loadStays();
    ASSERT_EQ(msgs->shown().size(), 2);
    EXPECT_EQ(msgs->shown().at(0).text, u("이미 저장되어 있는 마스터파일이 있습니다.\n마스터파일을 불러 오시겠습니까?"));
    EXPECT_EQ(msgs->shown().at(0).title, u("확인"));
    EXPECT_EQ(msgs->shown().at(0).style, Msg::OKCancel | Msg::Question);
    // The name comes back padded to its field: three Korean characters take 6 bytes, and 6 blanks
    // fill the 12. The blanks also show that the row was read from the file and not from the
    // stays.
    EXPECT_EQ(names(), QStringList({u("김환자"), u("박환자      "), u("최환자")}))
        << "the file's row replaces the loaded one";
    EXPECT_EQ(rowColour(2), kLightBlue);
    EXPECT_EQ(rowColour(1), QColor(Qt::white));
}

TEST_P(DrgTab, AMasterFileThatCannotBeWrittenStopsBeforeTheClaimFiles)
{
    // A subfolder that is not created, so opening the master file for writing fails.
    Setup_Rec().Kwa(1).Path.DRGAsk_T = folder.filePath(QStringLiteral("missing"));
    drgNumbers[QStringLiteral("C1")] = QStringLiteral("G0820");
    open();
    loadStays();
    // Completes the first row, so that there is something to save and the failure can come from
    // the folder alone.
    tab->CmdComplete->click();
    msgs->clear();
    tab->CmdTool[1]->click();
    EXPECT_TRUE(claimedRows.isEmpty());
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_TRUE(msgs->shown().at(0).text.contains(QStringLiteral("200508.D10"))) << msgs->shown().at(0).text.toStdString();

    // Without a DRG claim folder nothing is written into the program's own folder.
    tab->claimFolder.clear();
    msgs->clear();
    tab->CmdTool[1]->click();
    EXPECT_TRUE(claimedRows.isEmpty());
    EXPECT_EQ(msgs->texts(), QStringList{u("DRG청구화일저장위치가 설정되어 있지 않습니다.")});
    // With an empty folder the bare file name would be taken relative to the current directory,
    // which is why that directory is checked.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("200508.D10"))));
}

// The claim button with the claim files: the number asked with the next
// free one offered, Cancel writing nothing and saying nothing; a typed
// number writes the completed rows' files, the totals grid shows the claim
// and "저장완료" follows.
TEST_P(DrgTab, TheClaimButtonWritesTheClaimOfTheTypedNumberAndShowsItsTotals)
{
    // Replaces the recorder of SetUp by the real claim step; this has to happen after SetUp has
    // filled the hooks.
    drgTabHooks().askin = &orv::claimfiles::askDrgClaim;
    drgNumbers[QStringLiteral("C1")] = QStringLiteral("G0820");
    // C2 gets no number, so row 2 stays open and must be missing from the files and the totals.
    drgNumbers[QStringLiteral("C3")] = QStringLiteral("G0822");
    open();
    loadStays();
    tab->CmdComplete->click();
    clickListRow(3);
    tab->CmdComplete->click();
    const char *const sums[][3] = {{"1000000", "200000", "800000"}, {"5000", "1000", "4000"}, {"35000", "7000", "28000"}};
    // Set after completing, because completing writes fields 58 to 60 itself and would overwrite
    // these sums.
    for (int r = 0; r < 3; ++r)
        for (int f = 0; f < 3; ++f)
            tab->list.rows[r].setField(58 + f, QString::fromUtf8(sums[r][f]));
    // The name is made of the month "200508", the claim number "004", the group digit "2", "0" and
    // the form. The desk works with group 1, so this file belongs to another group, yet its number
    // still counts when the next one is offered.
    QFile earlier(folder.filePath(QStringLiteral("20050800420H010")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();

    msgs->clear();
    // No text stands for Cancel in the number question.
    msgs->type(std::nullopt);
    tab->CmdTool[1]->click();
    ASSERT_EQ(msgs->asked().size(), 1);
    EXPECT_EQ(msgs->asked().at(0).prompt, u("청구번호를 입력하세요.\n청구번호는 1~999까지 입력가능합니다. "));
    EXPECT_EQ(msgs->asked().at(0).title, u("청구번호입력"));
    EXPECT_EQ(msgs->asked().at(0).defaultText, QStringLiteral("5")) << "after claim 4 of another group";
    EXPECT_TRUE(msgs->shown().isEmpty());
    // The pattern asks for at least five characters after the month. The master file "200508.D10"
    // has four there and does not match, so this looks at claim files alone.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("200508?????*")}, QDir::Files),
              QStringList{QStringLiteral("20050800420H010")});

    msgs->clear();
    msgs->type(QStringLiteral("07"));
    tab->CmdTool[1]->click();
    // The typed "07" is filled up to "007", then follow group 1 and "0": "20050800710". The claim
    // takes the typed number, not the offered 5.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("20050800710*")}, QDir::Files),
              QStringList({QStringLiteral("20050800710D020.1"), QStringLiteral("20050800710D020.2"),
                           QStringLiteral("20050800710D020.3"), QStringLiteral("20050800710H010")}));
    EXPECT_EQ(QFileInfo(folder.filePath(QStringLiteral("20050800710D020.1"))).size(), 2 * 1977)
        << "the two completed rows";
    EXPECT_EQ(msgs->texts(), QStringList{u("저장완료")});
    EXPECT_EQ(msgs->titles(), QStringList{u("확인")});
    EXPECT_EQ(msgs->shown().at(0).style, Msg::Information);
    EXPECT_EQ(tab->SpHead->text(1, 1), QStringLiteral("2"));
    // Rows 1 and 3 are added and the open row 2 with its 5,000 is left out: 1,000,000 + 35,000 =
    // 1,035,000, then 200,000 + 7,000 = 207,000 and 800,000 + 28,000 = 828,000.
    EXPECT_EQ(tab->SpHead->text(2, 1), QStringLiteral("1035000"));
    EXPECT_EQ(tab->SpHead->text(3, 1), QStringLiteral("207000"));
    EXPECT_EQ(tab->SpHead->text(4, 1), QStringLiteral("828000"));
}

// With form 060 chosen in the user's slot the claim adds D020.4, whose MRI
// line comes from the charts of the stay's claimed period.
TEST_P(DrgTab, TheSecondLayoutsClaimAddsTheSpecificDetailsFromTheCharts)
{
    drgTabHooks().askin = &orv::claimfiles::askDrgClaim;
    drgNumbers[QStringLiteral("C1")] = QStringLiteral("G0820");
    open(QDate(2005, 9, 10), 2);
    loadStays();
    tab->CmdComplete->click();
    // Three days from 1 August end on 3 August, so the chart line inserted below falls on the last
    // claimed day and tests that this day is included.
    tab->list.rows[0].setField(55, QStringLiteral("3"));
    exec(Sql(QStringLiteral("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, code_t, codey_t, hang_t,"
                            " bunchonggu_i, danga_s, dosask_s, day_s, price_s)"
                            " VALUES ('C1', ?, 1, 2, 1, 'MRI1', 'HI101', 'M.', 1, 1000, 1, 1, 1000)"),
             {QStringLiteral("20050803")}));
    msgs->clear();
    msgs->type(QStringLiteral("1"));
    tab->CmdTool[1]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("저장완료")});
    QFile details(folder.filePath(QStringLiteral("20050800110D020.4")));
    ASSERT_TRUE(details.open(QIODevice::ReadOnly));
    const QByteArray line = details.readAll();
    // The file holds a single line, because one row is completed and its chart has one MRI line in
    // the period.
    ASSERT_EQ(line.size(), 727);
    // The line's day, code and price from the charts follow one another, parted by slashes, from
    // byte 20 on.
    EXPECT_EQ(line.mid(20, 41), QByteArray("MT007MRI/20050803/1/HI101/1000/100/1/1000"));
}

// The third button opens the copy dialog modally for the settings slot of
// the EDI tab's claim group, with the DRG tab's choices.
TEST_P(DrgTab, TheCopyButtonOpensTheDialogForTheSlotOfTheClaimGroup)
{
    SetupRecord &s = Setup_Rec();
    s.User.AskKwaSu_I = 2;
    s.Kwa(2).Hos.Kwa_I = 2;
    s.Kwa(2).Ask.AskGroup_I = 2;
    open();
    desk->Combo_W_Kwa[2]->setCurrentIndex(1);
    tab->Combo_S_MM->setCurrentIndex(2);
    short slot = 0;
    QString month;
    // The click below does not return while the modal dialog is open, so the look at the dialog is
    // queued beforehand and runs inside the dialog's own event loop. If no dialog of this type is
    // active, slot stays 0 and the test fails.
    QTimer::singleShot(0, tab, [&] {
        if (auto *d = qobject_cast<orv::claimfiles::frm_S_DrgFile *>(QApplication::activeModalWidget())) {
            slot = d->SetupIndex;
            month = d->CmbFile[1]->currentText();
            // Closes the dialog; otherwise the button's click would never come back.
            d->CmdFile[1]->click();
        }
    });
    tab->CmdTool[2]->click();
    EXPECT_EQ(slot, 2);
    EXPECT_EQ(month, u("03 월"));
}

TEST_P(DrgTab, APickedMasterFileIsReadWithoutGroupingAndCancelEndsTheLoad)
{
    drgNumbers[QStringLiteral("C1")] = QStringLiteral("G0820");
    open();
    loadStays();
    tab->CmdComplete->click();
    tab->CmdTool[1]->click();
    // With the box ticked the load button asks for a master file and does not read the database.
    tab->ChkFind->setChecked(true);
    const QString path = folder.filePath(QStringLiteral("200508.D10"));
    // Takes the place of the file dialog, which would wait for a user.
    tab->pickMasterFile = [path](const QString &) { return std::optional<QString>(path); };
    grouperRuns = 0;
    loadedFor.clear();
    tab->CmdTool[0]->click();
    EXPECT_TRUE(loadedFor.isEmpty());
    EXPECT_EQ(grouperRuns, 0);
    // The file holds the one completed row of the three, and it comes back marked as completed.
    ASSERT_EQ(tab->SpList->MaxRows(), 1);
    EXPECT_EQ(rowColour(1), kLightBlue);
    EXPECT_EQ(tab->list.masterPath, path);

    msgs->clear();
    // An empty optional is what a cancelled dialog returns.
    tab->pickMasterFile = [](const QString &) { return std::optional<QString>(); };
    tab->CmdTool[0]->click();
    EXPECT_EQ(tab->SpList->MaxRows(), 0) << "the list was emptied before the dialog";
    EXPECT_TRUE(msgs->shown().isEmpty()) << "a cancelled load says nothing";
}

TEST_P(DrgTab, CompletingWithoutADrgNumberLeavesTheRowOpenAndUnmarkingActsOnTheActiveRow)
{
    drgNumbers[QStringLiteral("C1")] = QStringLiteral("G0820");
    open();
    loadStays();
    // Makes row 3 the active one without opening it; that the two differ is what the rest of this
    // test relies on.
    tab->SpListView->setCurrentIndex(tab->SpList->index(2, 0));
    QTest::keyClick(tab->SpListView, Qt::Key_Return);
    EXPECT_EQ(tab->currentRow, 3) << "Enter opens the active row";
    tab->CmdComplete->click();
    // C3 has no entry in drgNumbers, so the grouping that completing repeats yields no number and
    // the mark is refused.
    EXPECT_EQ(rowColour(3), QColor(Qt::white)) << "no DRG number";
    clickListRow(1);
    tab->CmdComplete->click();
    EXPECT_EQ(rowColour(1), kLightBlue);
    EXPECT_TRUE(tab->CmdDelete->isEnabled());
    // Row 1 is still the opened row while row 3 becomes active. The delete button looks at the
    // active row, so the mark of row 1 must survive.
    tab->SpListView->setCurrentIndex(tab->SpList->index(2, 0));
    tab->CmdDelete->click();
    EXPECT_EQ(rowColour(1), kLightBlue) << "an open active row: nothing happens";
    tab->SpListView->setCurrentIndex(tab->SpList->index(0, 0));
    tab->CmdDelete->click();
    EXPECT_EQ(rowColour(1), QColor(Qt::white));
    EXPECT_FALSE(tab->CmdDelete->isEnabled());
    // Removing the mark changes the row's state and colour only; its DRG number can be used again.
    EXPECT_EQ(tab->list.rows.at(0).column(63), QStringLiteral("G0820")) << "the data stay";
}

TEST_P(DrgTab, AHeaderClickOpensNothingAndCompletingThenDoesNothing)
{
    open();
    loadStays();
    grouperRuns = 0;
    // The second argument is the row, and 0 stands for the header. It resets currentRow to 0, the
    // value for no opened row, which completing checks before it groups.
    tab->SpList_Click(1, 0);
    EXPECT_EQ(tab->currentRow, 0);
    tab->CmdComplete->click();
    EXPECT_EQ(grouperRuns, 0);
}

TEST_P(DrgTab, MarkBoxesFollowColumns46To50AndGoBackToTheirFixedColumns)
{
    drgNumbers[QStringLiteral("C1")] = QStringLiteral("G0820");
    open();
    stays = {stay("김환자", "C1", "20050801")};
    // Marks may arrive in any of the five columns and in small letters: "b" sits in its own
    // column, "L" in the second one.
    stays[0].setColumn(46, QStringLiteral("b"));
    stays[0].setColumn(47, QStringLiteral("L"));
    tab->CmdTool[0]->click();
    EXPECT_TRUE(tab->SSCheck1->isChecked());
    EXPECT_FALSE(tab->SSCheck2->isChecked());
    EXPECT_TRUE(tab->SSCheck3->isChecked());
    tab->CmdComplete->click();
    const auto &row = tab->list.rows.at(0);
    // Each box writes its capital letter to a column of its own, so L moves from 47 to 48 and 47
    // becomes empty.
    EXPECT_EQ(QStringList({row.column(46), row.column(47), row.column(48), row.column(49), row.column(50)}),
              QStringList({QStringLiteral("B"), QString(), QStringLiteral("L"), QString(), QString()}));
}

TEST_P(DrgTab, TheAutomaticRunGroupsAndCompletesEveryRow)
{
    drgNumbers[QStringLiteral("C1")] = QStringLiteral("G0820");
    drgNumbers[QStringLiteral("C3")] = QStringLiteral("G0822");
    open();
    loadStays();
    grouperRuns = 0;
    msgs->clear();
    tab->CmdAuto->click();
    // Three rows, each grouped once when opened and once more when completed, make 6. The row of
    // C2 is included, although it ends without a number and stays white.
    EXPECT_EQ(grouperRuns, 6) << "opening and completing each row";
    EXPECT_EQ(rowColour(1), kLightBlue);
    EXPECT_EQ(rowColour(2), QColor(Qt::white));
    EXPECT_EQ(rowColour(3), kLightBlue);
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).text, u("자동분류완료   "));
    EXPECT_EQ(msgs->shown().at(0).title, u("완료"));
    EXPECT_EQ(msgs->shown().at(0).style, Msg::Exclamation);
}

TEST_P(DrgTab, SelectionGridsNameTheirCodesMoveOnTabAndRightClickMovesARowToTheTop)
{
    // The diagnosis table keeps codes with a dot, "K35.9", while the stays and the grids have them
    // without, "K359"; the lookup has to bridge the two.
    Class_W_Rec_Dis dis;
    dis.Code_T = QStringLiteral("K35.9");
    dis.NmK_T = u("급성 충수염");
    ASSERT_TRUE(dis.Insert_B().ok);
    dis.Code_T = QStringLiteral("K80.2");
    dis.NmK_T = u("담석증");
    ASSERT_TRUE(dis.Insert_B().ok);
    open();
    loadStays();
    EXPECT_EQ(tab->SpSelect[0]->text(1, 2), u("급성 충수염")) << "named when the row is opened";

    SpreadView *diagnoses = tab->SpSelectView[0];
    orvtest::typeIntoCell(diagnoses, 2, 1, QStringLiteral("K802*"));
    // The star after the code is not part of the lookup: "K802" finds the name and the star adds
    // the bracketed suffix to it.
    EXPECT_EQ(tab->SpSelect[0]->text(2, 2), u("담석증(양측)"));

    const QPoint second = diagnoses->visualRect(tab->SpSelect[0]->index(1, 0)).center();
    // The event is built and sent by hand, as a simulated right click from QTest does not by
    // itself produce a context menu event.
    QContextMenuEvent right(QContextMenuEvent::Mouse, second, diagnoses->viewport()->mapToGlobal(second));
    QCoreApplication::sendEvent(diagnoses->viewport(), &right);
    // Row 2 went to the top with its code and name, and the former first row slid down to row 2.
    EXPECT_EQ(tab->SpSelect[0]->text(1, 1), QStringLiteral("K802*"));
    EXPECT_EQ(tab->SpSelect[0]->text(1, 2), u("담석증(양측)"));
    EXPECT_EQ(tab->SpSelect[0]->text(2, 1), QStringLiteral("K359"));

    const QPoint sixth = diagnoses->visualRect(tab->SpSelect[0]->index(5, 0)).center();
    QContextMenuEvent blank(QContextMenuEvent::Mouse, sixth, diagnoses->viewport()->mapToGlobal(sixth));
    QCoreApplication::sendEvent(diagnoses->viewport(), &blank);
    EXPECT_EQ(tab->SpSelect[0]->text(1, 1), QStringLiteral("K802*")) << "a blank row does not move";

    diagnoses->setFocus();
    // From the first grid the Tab key leads through the other three and back to the first, instead
    // of moving from cell to cell.
    for (int g : {1, 2, 3, 0}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), tab->SpSelectView[std::size_t(g)]) << g;
    }
}

TEST_P(DrgTab, FindingANameStartsAfterTheActiveRowAndWraps)
{
    open();
    stays = {stay("가", "C1", "20050801"), stay("나", "C2", "20050801"), stay("가", "C3", "20050801")};
    tab->CmdTool[0]->click();
    // Moves the active row only; row 1 remains the opened one, which the last check relies on.
    tab->SpListView->setCurrentIndex(tab->SpList->index(1, 0));
    // Korean is typed through an input method: the box takes the text as composed.
    tab->TxtFindList->setText(u("가"));
    // Sorted: 가, 가, 나; the second row active.
    QTest::keyClick(tab->TxtFindList, Qt::Key_Return);
    // The search begins at row 3, "나", which does not match, and goes on from the top to row 1.
    EXPECT_EQ(tab->SpList->activeRow(), 1) << "wrapped";
    QTest::keyClick(tab->TxtFindList, Qt::Key_Return);
    EXPECT_EQ(tab->SpList->activeRow(), 2) << "the next after the active row";
    // The text is left selected, so that typing another name replaces it.
    EXPECT_EQ(tab->TxtFindList->selectedText(), u("가"));
    EXPECT_EQ(tab->currentRow, 1) << "finding opens nothing";
}

TEST_P(DrgTab, TheCoverIsPrintedAfterTheQuestion)
{
    open();
    // Four different values, 1000 to 4000, so that a swapped line would show on the printed cover.
    for (int r = 1; r <= 4; ++r)
        tab->SpHead->setText(r, 1, QString::number(r * 1000));
    const QString pdf = folder.filePath(QStringLiteral("cover.pdf"));
    int printers = 0;
    // Writes a PDF in the test's folder and counts the calls, so no real printer is needed and
    // Cancel can be shown to create none.
    tab->makePrinter = [&] {
        ++printers;
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    };
    msgs->answer(Msg::Cancel);
    // Stands for a right click on the header of the totals grid, which is what starts the
    // printing.
    emit tab->SpHeadView->horizontalHeader()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(printers, 0);
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).text, u("청구서를 출력하시겠습니까 ?"));
    EXPECT_EQ(msgs->shown().at(0).title, u("확인"));

    msgs->answer(Msg::OK);
    emit tab->SpHeadView->horizontalHeader()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(printers, 1);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(tab->spHeadPrn->text(3, 3), u(" 2005 년 08 월 DRG 청구서"));
    EXPECT_EQ(tab->spHeadPrn->text(4, 3), u("건수"));
    // The four totals go to rows 4 to 7 of the print grid, in the same order, with their captions
    // in column 3.
    EXPECT_EQ(tab->spHeadPrn->text(4, 4), QStringLiteral("1000"));
    EXPECT_EQ(tab->spHeadPrn->text(7, 4), QStringLiteral("4000"));
    EXPECT_EQ(tab->spHeadPrn->text(8, 4), u("출력일 : 2005-09-10"));
}

TEST_P(DrgTab, Screenshot)
{
    const QString shots = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    // Checks nothing and runs only when a folder for the pictures is named. The picture shows two
    // completed rows with the open row 2 selected.
    if (shots.isEmpty())
        GTEST_SKIP() << "ORVSQL_SHOTS_DIR names the folder of the pictures";
    drgNumbers[QStringLiteral("C1")] = QStringLiteral("G0820");
    drgNumbers[QStringLiteral("C3")] = QStringLiteral("G0822");
    open();
    loadStays();
    tab->CmdComplete->click();
    clickListRow(3);
    tab->CmdComplete->click();
    clickListRow(2);
    QCoreApplication::processEvents();
    desk->grab().save(QDir(shots).filePath(QStringLiteral("claims-desk-drg.png")));
}

ORV_DB_TEST_SUITE(DrgTab);

} // namespace drgpage

// The grouper run of the tab itself.
namespace drgpage {

// The DRG tab with its own grouper run: the grouper's stand-in in a folder
// of the test, a stay of chart "C1" (5 February 2008, four days, treatments
// "Q2860" and "Q3017") loaded by the load's stand-in, its MRI lines and the
// DRG reference rows.
class DrgGrouperTab : public DrgTab
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        // Adds to the tables of the base fixture, since the desk itself needs those too.
        return DrgTab::initialTables()
               << orvtest::tablesNamed(orv::claimfiles::tables(), {QStringLiteral("drginit")})
               << orvtest::tablesNamed(orv::billing::tables(),
                                       {QStringLiteral("automedi_stamp"), QStringLiteral("automedi")});
    }
    void SetUp() override
    {
        DrgTab::SetUp();
        if (IsSkipped())
            return;
        SetupRecord &s = Setup_Rec();
        s.Kwa(1).Path.DRGExeDir_T = grouperFolder.path();
        s.Kwa(1).Path.DRGExeFile_T = QStringLiteral("drg2002.exe");
        s.Kwa(1).Path.DRGinFile_T = QStringLiteral("drg2002.in");
        s.Kwa(1).Path.DRGoutFile_T = QStringLiteral("drg2002.out");
        ProgramSettings::setValue(QStringLiteral("drg/grouper_timeout_ms"), 5000);
        ASSERT_TRUE(QFile::copy(stubProgram(), program()));
        grouper("normal", "G07100");
        drgTabHooks().grouperRun = Drg_GrouperRun;

        drg::DrgRow r;
        r.setColumn(1, u("4공단"));
        r.setColumn(2, u("김환자"));
        const std::pair<int, const char *> fields[] = {
            {1, "12345678"}, {4, "4"},      {8, "김환자"},  {9, "8001011234567"}, {14, "K359"},
            {24, "Q2860"},   {25, "Q3017"}, {34, "E7210"}, {39, "HE101"},        {44, "B"},
            {54, "20080205"}, {55, "4"},    {57, "1"},     {62, "0"},            {63, "C1"},
        };
        for (const auto &[field, text] : fields)
            r.setField(field, u(text));
        // The load hook of the base fixture hands this list out at each load, so no hook of its
        // own is needed.
        stays = {r};

        reference("2008", "G07100", "충수절제술", {4000, 3000, 2000, 1000});
        reference("2008", "G07200", "담낭절제술", {4000, 3000, 2000, 2000});
        reference("2009", "G07100", "다음 해의 충수절제술", {4000, 3000, 2000, 1000});
        const short group = Class_W_SubFunction::Kwa_To_GaNaDa_I(1);
        // The 20 raises the class 1 MRI line from 10,000 to 12,000; the 10 is the patient's
        // percentage of the MRI sum of 17,000, that is 1,700.
        for (const auto &[row, percent] : {std::pair{54, 20}, std::pair{46, 10}})
            exec(Sql("INSERT INTO automedi (ymd_t, ganada_i, row_i, codey_t, priceje_s, priceheng_s, priceil_s)"
                     " VALUES ('20080101', ?, ?, ' ', ?, 0, 0)",
                     {group, row, percent}));
        // MRI lines of class 1 and of another class.
        for (const auto &[row, bun, price] : {std::tuple{1, 1, 10000}, std::tuple{2, 2, 5000}})
            exec(Sql("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, hang_t, bunchonggu_i, codey_t,"
                     " dosask_s, day_s, price_s) VALUES ('C1', '20080206', 1, 2, ?, 'M.', ?, 'HE101', 1, 1, ?)",
                     {row, bun, price}));
    }
    // The reference row: points of tertiary, general, hospital and clinic;
    // fixed share 0.5, average 5 days, normal 2 to 10 days, 50 won a point.
    void reference(const char *year, const char *key, const char *name, std::array<int, 4> points)
    {
        // The year is part of the key, as in "2009^G07100", which lets one DRG have a row for each
        // year. The first five characters of the key are the code shown in the pane.
        exec(Sql("INSERT INTO drginit (key_t, ymd_t, code_t, nm_t, point1_s, point2_s, point3_s, point4_s, fixrate_s,"
                 " avgdays_s, mindays_s, maxdays_s, jumdang_s) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0.5, 5, 2, 10, 50)",
                 {QLatin1String(year) + QLatin1Char('^') + QLatin1String(key), QLatin1String(year),
                  QLatin1String(key).left(5), u(name), points[0], points[1], points[2], points[3]}));
    }
    static QString stubProgram()
    {
        return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget())
            .dir()
            .filePath(QStringLiteral("claimfiles_stub_grouper"));
    }
    QString program() const { return grouperFolder.filePath(QStringLiteral("drg2002.exe")); }
    // What the stand-in does next: its mode, the key it gives, its delay.
    void grouper(const char *mode, const char *key, int delayMs = 0)
    {
        QFile file(grouperFolder.filePath(QStringLiteral("stubgrouper.mode")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Three lines: mode, key, delay. The file is rewritten whole, so nothing of an earlier
        // setting remains.
        file.write(QByteArray(mode) + '\n' + key + '\n' + QByteArray::number(delayMs) + '\n');
    }
    int grouperStarts() const
    {
        QFile log(grouperFolder.filePath(QStringLiteral("stubgrouper.log")));
        // One line end is one start, counted over the whole test. No log yet gives 0, which the
        // waiting in the last test can also meet.
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count('\n')) : 0;
    }
    // Opens the desk and loads the stay, which opening groups.
    void openAndLoad()
    {
        // In March 2008 the tab chooses February 2008, so the reference rows of 2008 apply to the
        // stay.
        open(QDate(2008, 3, 10));
        tab->CmdTool[0]->click();
        msgs->clear();
    }
    QStringList resultPane() const
    {
        QStringList out;
        for (int r = 1; r <= 6; ++r)
            out << tab->SpBody[1]->text(r, 2);
        return out;
    }
    void reGroup()
    {
        QTest::mouseClick(tab->CmdReDrg, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    QTemporaryDir grouperFolder;
};

QByteArray golden(const char *name)
{
    const QFileInfo program(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    QFile file(QDir(program.dir().filePath(QStringLiteral(ORV_GOLDEN_DIR)))
                   .filePath(QStringLiteral("../golden-drg/") + QLatin1String(name)));
    // Returns a text that cannot equal a grouper record, so a missing file shows up as a plain
    // failure.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing golden file");
}

TEST_P(DrgGrouperTab, OpeningAStayGroupsItAndCompletingKeepsItsAmounts)
{
    openAndLoad();
    EXPECT_EQ(grouperStarts(), 1);
    QFile input(grouperFolder.filePath(QStringLiteral("drg2002.in")));
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    EXPECT_EQ(input.readAll(), golden("grouper_input.bin")) << "the panes' record, byte for byte";
    // 49,000 / 9,000 of the DRG; MRI 17,000 (10,000 at 120 %, 5,000), the
    // patient 10 % of it; "Q3017" 138,000 / 27,600.
    EXPECT_EQ(resultPane(), QStringList({"G0710", u("충수절제술"), "50", "204000", "38300", "165700"}));
    EXPECT_TRUE(msgs->shown().isEmpty());

    tab->CmdComplete->click();
    // Completing does not trust the pane as it stands but runs the grouper again before it stores
    // the amounts.
    EXPECT_EQ(grouperStarts(), 2) << "completing groups once more";
    EXPECT_EQ(tab->SpList->cell(1, 1).back, kLightBlue);
    const drg::DrgRow &row = tab->list.rows.at(0);
    EXPECT_EQ(QStringList({row.field(58), row.field(59), row.field(60), row.field(61)}),
              QStringList({"204000", "38300", "165700", "G0710"}));
}

TEST_P(DrgGrouperTab, PointsFollowTheInstitutionClassAndTheYearItsRow)
{
    openAndLoad();
    struct Case {
        const char *name;
        short institution;
        const char *year;
        const char *drgName;
        const char *total;
    };
    // The points are stored from tertiary down to clinic, so class 5 takes the first figure and
    // classes 0 and 1 the last. At 49 won a point for this stay, plus 155,000 for MRI and "Q3017",
    // a hospital's 2,000 points make 253,000.
    const Case cases[] = {
        {"clinic", 0, "2008 년", "충수절제술", "204000"},        {"clinicClass1", 1, "2008 년", "충수절제술", "204000"},
        {"hospital", 2, "2008 년", "충수절제술", "253000"},      {"hospitalClass3", 3, "2008 년", "충수절제술", "253000"},
        {"general", 4, "2008 년", "충수절제술", "302000"},       {"tertiary", 5, "2008 년", "충수절제술", "351000"},
        {"nextYear", 0, "2009 년", "다음 해의 충수절제술", "204000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Setup_Rec().Kwa(1).Hos.HospitalGuBun_I = c.institution;
        // The year for the reference row comes from this box, not from the stay's first day, which
        // remains in 2008.
        tab->Combo_S_YY->setCurrentText(u(c.year));
        reGroup();
        EXPECT_EQ(tab->SpBody[1]->text(2, 2), u(c.drgName));
        EXPECT_EQ(tab->SpBody[1]->text(4, 2), QLatin1String(c.total));
    }
}

// Each run after a first one that found "G0710" for 2008.
struct RunCase {
    const char *name;
    const char *mode;
    const char *key;
    int delayMs;
    int boundMs;
    bool removeProgram;
    const char *message; // "<input>": the input file's path
    QStringList pane;    // rows 1 to 6 after the run
    bool inputBlocked = false; // a folder where the input file goes
};
const QStringList kFirst{"G0710", "충수절제술", "50", "204000", "38300", "165700"};
// Three outcomes differ in what they leave. Failures before the start, no program or no input
// file, keep the earlier pane. Failures after it, a late, short or missing output or an unusable
// key, keep code and name but set the amounts to 0. A well-formed key without a row for the year
// empties code and name too. A bound of 0 must not mean "do not wait": the run of 300 ms still
// succeeds under it.
const RunCase kRuns[] = {
    {"anotherKey", "normal", "G07200", 0, 5000, false, "", {"G0720", "담낭절제술", "50", "253000", "47300", "205700"}},
    {"slowWithinTheBound", "normal", "G07200", 400, 5000, false, "",
     {"G0720", "담낭절제술", "50", "253000", "47300", "205700"}},
    {"boundOfZeroTakesTheDefault", "normal", "G07200", 300, 0, false, "",
     {"G0720", "담낭절제술", "50", "253000", "47300", "205700"}},
    {"keyWithoutARowForTheYear", "normal", "G09900", 0, 5000, false, "", {"", "", "50", "0", "0", "0"}},
    {"blankKey", "normal", "      ", 0, 5000, false, "", {"G0710", "충수절제술", "50", "0", "0", "0"}},
    {"malformedKey", "normal", "G0\t710", 0, 5000, false, "", {"G0710", "충수절제술", "50", "0", "0", "0"}},
    {"noOutput", "silent", "", 0, 300, false, "DRG분류파일이 없거나 경로가 잘못되었습니다.",
     {"G0710", "충수절제술", "50", "0", "0", "0"}},
    {"shortOutput", "short", "G07200", 0, 300, false, "DRG분류파일이 없거나 경로가 잘못되었습니다.",
     {"G0710", "충수절제술", "50", "0", "0", "0"}},
    {"slowBeyondTheBound", "normal", "G07200", 1500, 300, false, "DRG분류파일이 없거나 경로가 잘못되었습니다.",
     {"G0710", "충수절제술", "50", "0", "0", "0"}},
    {"noProgram", "normal", "G07200", 0, 5000, true, "DRG분류프로그램이 없거나 경로가 잘못되었습니다.", kFirst},
    {"inputNotWritten", "normal", "G07200", 0, 5000, false, "DRG분류입력파일을 저장하지 못했습니다: <input>", kFirst,
     true},
};
TEST_P(DrgGrouperTab, EachRunsOutcomeInTheResultPane)
{
    for (const RunCase &c : kRuns) {
        SCOPED_TRACE(c.name);
        grouper("normal", "G07100");
        // Puts the program back after the case that removed it; where it is still there, copying
        // would fail, as QFile::copy does not overwrite.
        ASSERT_TRUE(QFile::exists(program()) || QFile::copy(stubProgram(), program()));
        openAndLoad();
        ASSERT_EQ(resultPane(), kFirst);
        grouper(c.mode, c.key, c.delayMs);
        // Changed only once the first run is over, so that kFirst is reached under the long bound.
        ProgramSettings::setValue(QStringLiteral("drg/grouper_timeout_ms"), c.boundMs);
        if (c.removeProgram) {
            ASSERT_TRUE(QFile::remove(program()));
        }
        const QString input = grouperFolder.filePath(QStringLiteral("drg2002.in"));
        if (c.inputBlocked) {
            // The load's run has left an input file, which must go before a folder can take its
            // name. A folder there makes opening the file for writing fail whatever the user's
            // rights are.
            ASSERT_TRUE(QFile::remove(input) && QDir().mkdir(input));
        }
        reGroup();
        EXPECT_EQ(resultPane(), c.pane);
        // The path lies in a temporary folder and is unknown when the table is set up, so the
        // placeholder is filled in here, in the platform's notation.
        const QString message = u(c.message).replace(QStringLiteral("<input>"), QDir::toNativeSeparators(input));
        EXPECT_EQ(msgs->texts(), *c.message ? QStringList{message} : QStringList());
        if (*c.message) {
            EXPECT_EQ(msgs->shown().at(0).style, Msg::Exclamation);
        }
        if (c.inputBlocked) {
            ASSERT_TRUE(QDir().rmdir(input));
        }
        desk.reset();
        // The following case loads under the long bound again.
        ProgramSettings::setValue(QStringLiteral("drg/grouper_timeout_ms"), 5000);
    }
}

TEST_P(DrgGrouperTab, WhileTheGrouperRunsTheTabTakesNoOtherCommand)
{
    openAndLoad();
    grouper("normal", "G07200", 800);
    bool enabledMeanwhile = true;
    // Once this run's stand-in has started, while it waits out its delay.
    const orvtest::WhenReady whenRunning([this] { return grouperStarts() == 2; }, [&] {
        enabledMeanwhile = tab->isEnabled();
        QTest::mouseClick(tab->CmdComplete, Qt::LeftButton);
        QTest::mouseClick(tab->CmdTool[0], Qt::LeftButton);
        QTest::mouseClick(tab->CmdReDrg, Qt::LeftButton);
        // The mouse clicks fail on the disabled tab already; these two calls reach the functions
        // directly and test that a run in progress refuses them itself.
        tab->CmdReDrg_Click(); // a second run asked for by the program itself
        tab->CmdComplete_Click();
    });
    reGroup();
    // Without this check the test could not tell refused commands from commands that were not
    // tried.
    EXPECT_TRUE(whenRunning.ran() && !whenRunning.timedOut()) << "the commands were tried while the grouper ran";
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_TRUE(tab->isEnabled());
    EXPECT_EQ(grouperStarts(), 2) << "the load's run and this one";
    EXPECT_EQ(tab->SpBody[1]->text(1, 2), QStringLiteral("G0720"));
    // A load would have ended with its "Loading 완료" message.
    EXPECT_TRUE(msgs->shown().isEmpty()) << "no load ran meanwhile";
}

ORV_DB_TEST_SUITE(DrgGrouperTab);

} // namespace drgpage
