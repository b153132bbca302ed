/*
 * Runs the claims page of the doctor's chart window against a test database: the error list with
 * its review, re-save, print and reception actions, and the monthly claim list with its file.
 * SetUp adds three error rows to the opening fixture's patient, and most tests read them through
 * readJune and then act on a row by its 1-based number. Where a review or a target selection would
 * run, a recording service is installed first, and the test compares the recorded strings.
 * TearDown puts the plain service back, so a recorder with a pointer into a finished test is not
 * left installed.
 */
#include "chart/support/chartdb.h"
#include "chartwin/ui/chartwindowfixture.h"
#include "chartwin/ui/openedpatientfixture.h"

#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/session/class_w_pass.h"
#include "app/ui/spreadview.h"
#include "chart/records/chartrec.h"
#include "chart/services/claimservices.h"
#include "chartwin/ui/claimspanel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using namespace orv::app;
using orv::chart::ChartVariant;
using orv::chartwin::ChartWindow;
using orv::chartwin::ClaimsPanel;

using orvtest::u;

namespace {

// Claim services that record the target selection they were asked for and
// fill one claim-list row.
class RecordingClaimServices : public orv::chart::ClaimServices
{
public:
    // Points to a list owned by the test body. It must be set before the object is handed to
    // installClaimServices, as both overrides write through it without a check.
    QStringList *calls = nullptr;
    void Ask_Simsa(orv::chart::ClaimRunContext &, const QString &firstYmd, const QString &lastYmd, const QString &kwaText,
                   const QString &groupText) override
    {
        *calls << QStringLiteral("review %1-%2 %3 %4").arg(firstYmd, lastYmd, kwaText, groupText);
    }
    // Besides recording the request it leaves one row for chart 100 and reports the run as
    // complete. The grid gets 15 columns, and the claim-list test later looks for the row's colour
    // in the last of them.
    void SelectClaimTargets(SpreadModel &grid, const QString &ym, short claimGroup, orv::chart::ClaimRunContext &run,
                            const QString &typeCode, short inOut, const QStringList &) override
    {
        *calls << QStringLiteral("%1/%2/%3/%4").arg(ym).arg(claimGroup).arg(typeCode).arg(inOut);
        grid.setMaxCols(15);
        grid.setMaxRows(1);
        grid.setText(1, 1, QStringLiteral("100"));
        run.setPercent(100);
    }
};

class ClaimsPanelTest : public orvtest::OpenedPatientWindowTest
{
protected:
    void SetUp() override
    {
        orvtest::OpenedPatientWindowTest::SetUp();
        // A skip in the base SetUp returns from that function only, so it has to be tested here
        // before any SQL is run.
        if (IsSkipped())
            return;
        // Created only when absent, because a second CREATE TABLE would fail.
        if (!Schema::tableExists(AdoEngine(), QStringLiteral("ask_err")))
            exec(Sql("CREATE TABLE ask_err (chartno_t VARCHAR(15), ymd_t VARCHAR(8), kwa_i SMALLINT, ipwe_i SMALLINT, "
                     "err_i INTEGER, err_t VARCHAR(200), simsaymd_t VARCHAR(8), bunbohum_i SMALLINT)"));
        // The chart of the opening fixture, an inpatient visit of department
        // 13 without a chart, and a row whose date cannot be opened.
        const char *rows[][4] = {{"100", "20050610", "1", "1"}, {"100", "20050611", "13", "2"}, {"300", "2005061", "1", "1"}};
        // The short date still belongs to the June list when compared as text: "2005061" sorts
        // after "20050601" and before "20050630". The test can therefore read all three rows and
        // find the bad date only on opening it.
        for (const auto &r : rows)
            exec(Sql("INSERT INTO ask_err (chartno_t, ymd_t, kwa_i, ipwe_i, err_i, err_t, simsaymd_t, bunbohum_i) "
                     "VALUES (?, ?, ?, ?, 7, ?, '20050701', 1)",
                     {QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), QString::fromLatin1(r[2]).toInt(),
                      QString::fromLatin1(r[3]).toInt(), u("상병누락")}));
    }
    void TearDown() override
    {
        // Replaced before the base class tears down its part, while the recorder's target list is
        // already gone.
        orv::chart::installClaimServices(std::make_unique<orv::chart::ClaimServices>());
        orvtest::OpenedPatientWindowTest::TearDown();
    }
    // Returns the first field of the first row, or -1 when the query gives no rows or fails, so
    // that a broken query cannot pass for a count of 0. The field is read before Close_Rs ends the
    // shared engine's result.
    static int countOf(const Sql &q)
    {
        Class_AdoEngine &e = AdoEngine();
        const int n = e.Open_Rs_I(q) == QueryResult::Rows ? e.Rs.Fields(0).toInt() : -1;
        e.Close_Rs();
        return n;
    }
    ClaimsPanel &panel(ChartWindow &w)
    {
        auto *p = w.findChild<ClaimsPanel *>(QStringLiteral("Page_Claims"));
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // The error list of June 2005 read through the Open button.
    ClaimsPanel &readJune(ChartWindow &w)
    {
        // Of the three buttons, 0 reads the list, 1 runs the review and 2 saves the listed charts
        // again. The dates must be set before the click, as they bound what is read.
        ClaimsPanel &p = panel(w);
        p.Date_W_St->setDate(QDate(2005, 6, 1));
        p.Date_W_Ed->setDate(QDate(2005, 6, 30));
        p.Com_W_Err[0]->click();
        return p;
    }
};

} // namespace

TEST_P(ClaimsPanelTest, ErrorListReadThenOpenedByRow)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    // Kept to show that reading the list leaves the window title as it was.
    const QString caption = w.windowTitle();
    ClaimsPanel &p = readJune(w);
    const SpreadModel &list = w.screen().Sp_W_ErrList;

    ASSERT_EQ(list.MaxRows(), 3);
    EXPECT_EQ(list.text(1, 1), QStringLiteral("100"));
    EXPECT_EQ(list.text(1, 2), u("홍길동"));
    EXPECT_EQ(list.text(2, 5), QStringLiteral("20050611"));
    EXPECT_EQ(list.text(3, 2), QString()) << "no patient row";
    EXPECT_EQ(p.Panel_W_Flood_Err->value(), 100);
    EXPECT_EQ(w.windowTitle(), caption);
    for (QPushButton *b : p.Com_W_Err)
        EXPECT_TRUE(b->isEnabled());
    // Row 0 is the heading and has no tip.
    EXPECT_EQ(orv::chartwin::claimRowTip(list, 0, 9), QString());
    EXPECT_TRUE(orv::chartwin::claimRowTip(list, 1, 9).startsWith(u("챠트번호:100 환자성명:홍길동 내용:상병누락 ERR:7")));

    // The rows are opened from last to first. The bad one comes while no chart number has been
    // entered yet, so an empty field proves that nothing was opened.
    p.errListOpen(3);
    EXPECT_TRUE(w.screen().Mask_W_In.at(0).isEmpty()) << "a date of 7 characters opens nothing";

    // This visit has no chart, but department, inpatient state and both dates must still follow
    // the row.
    p.errListOpen(2);
    EXPECT_EQ(w.screen().Panel_W_Kwa.left(2), QStringLiteral("13")) << "the department panel stepped to the row's";
    EXPECT_EQ(w.IpWePanel_To_IpWe_I(), 2);
    EXPECT_EQ(w.screen().DateCombo_W_Slip, QStringLiteral("20050611"));
    EXPECT_EQ(w.screen().DateCombo_W_Cal, QStringLiteral("20050611"));

    // Going back to row 1 must undo what row 2 set: department 13 becomes 01 and inpatient 2
    // becomes 1. This visit has a stored chart, so its order lines are loaded as well.
    p.errListOpen(1);
    EXPECT_EQ(w.screen().Panel_W_Kwa.left(2), QStringLiteral("01"));
    EXPECT_EQ(w.IpWePanel_To_IpWe_I(), 1);
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));
    EXPECT_EQ(w.screen().Sp_W_Slip.text(3, 1), QStringLiteral("++A100~"));
    EXPECT_TRUE(ChartRec().Head.Finded_B);
}

TEST_P(ClaimsPanelTest, ResaveNeedsTheChartRightThenReviewsAndRereads)
{
    QStringList calls;
    auto services = std::make_unique<RecordingClaimServices>();
    services->calls = &calls;
    orv::chart::installClaimServices(std::move(services));
    ChartWindow &w = open(ChartVariant::Doctor);
    ClaimsPanel &p = readJune(w);
    const QString caption = w.windowTitle();
    // Built from the texts now in the two combo boxes, so the test does not depend on which
    // entries they start with.
    const QString review = QStringLiteral("review 20050601-20050630 ") + w.Combo_W_ErrKwa->currentText() +
                           QLatin1Char(' ') + w.Combo_W_ErrBoHum->currentText();

    p.Com_W_Err[1]->click();
    EXPECT_EQ(calls, QStringList{review});

    // Right 1 is refused with a message and 2 is let through; the two clicks differ in nothing
    // else.
    Pass().Pass_Chart_I = 1;
    p.Com_W_Err[2]->click();
    EXPECT_EQ(msgs->titles().value(0), u("사용자 권한 제한"));
    EXPECT_EQ(calls.size(), 1) << "a refused re-save reviews nothing";

    Pass().Pass_Chart_I = 2;
    p.Com_W_Err[2]->click();
    // The one message is still the refusal, so the permitted run showed none.
    EXPECT_EQ(msgs->shown().size(), 1) << msgs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.windowTitle(), caption);
    EXPECT_EQ(w.screen().Sp_W_ErrList.MaxRows(), 3) << "the list read again";
    EXPECT_EQ(countOf(Sql("SELECT COUNT(*) FROM chart_head WHERE chartno_t = '100'")), 1)
        << "the missing chart of the second row skipped, not created";
    EXPECT_EQ(countOf(Sql("SELECT COUNT(*) FROM list WHERE chartno_t = '100'")), 1);
    // The second entry comes from the permitted re-save, which runs the same review as button 1.
    EXPECT_EQ(calls, (QStringList{review, review}));
}

TEST_P(ClaimsPanelTest, PrintsTheErrorListToPdf)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    ClaimsPanel &p = readJune(w);
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("errors.pdf")));

    ASSERT_TRUE(p.printErrList(printer));

    QFile f(printer.outputFileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file starts with these four bytes, so an empty or foreign file would fail here.
    EXPECT_TRUE(f.read(4) == "%PDF");
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_P(ClaimsPanelTest, ReceptionOpensOnTheRowsPatient)
{
    // Stands in for the reception window under its registered name and notes how it was opened.
    // The "this->" is needed because the new variable already hides the method of the same name in
    // its own initialiser.
    orvtest::ChartRecordingDesk *desk = this->desk(QStringLiteral("frm_W_Person_Main"));
    ChartWindow &w = open(ChartVariant::Doctor);
    ClaimsPanel &p = readJune(w);

    p.errListRightClick(2);

    EXPECT_EQ(desk->opened, 1);
    EXPECT_TRUE(desk->wasModal);
    EXPECT_EQ(desk->property("SimSaChartNo_T").toString(), QStringLiteral("100"));
    EXPECT_EQ(w.screen().Sp_W_ErrList.activeRow(), 2);
}

TEST_P(ClaimsPanelTest, ClaimListSelectedKeptAndOpened)
{
    QStringList calls;
    auto services = std::make_unique<RecordingClaimServices>();
    services->calls = &calls;
    orv::chart::installClaimServices(std::move(services));
    QTemporaryDir dir;
    // Every department used here gets the temporary folder, so the claim file lands there
    // whichever one the window is on.
    for (int n = 1; n <= 3; ++n)
        Setup_Rec().Kwa(n).Path.EDI_T = dir.path();
    ChartWindow &w = open(ChartVariant::Doctor);
    ClaimsPanel &p = panel(w);
    w.Combo_W_YY->setCurrentIndex(w.Combo_W_YY->findText(u("2005 년")));
    // The months start at January, so index 4 is May and the request begins with 200505.
    w.Combo_W_MM->setCurrentIndex(4);
    SpreadModel &list = w.screen().Sp_W_AskList;

    p.Command_W_AskList->click();
    ASSERT_EQ(calls.size(), 1);
    // The group is passed as a number and the type as text: a group entry starting with "01" is
    // recorded as 1, while the type keeps both of its characters.
    EXPECT_EQ(calls.at(0), QStringLiteral("200505/") + QString::number(w.Combo_W_AskGroup->currentText().left(2).toInt()) +
                               QStringLiteral("/") + w.Combo_W_AskBohum->currentText().left(2) + QStringLiteral("/0"));
    EXPECT_TRUE(p.Command_W_AskList->isEnabled());

    // Statement types: 12 opens the inpatient chart, 33 the outpatient one.
    list.setMaxRows(2);
    const char *types[2] = {"12보험입원", "33보호외래"};
    for (int r = 1; r <= 2; ++r) {
        // The leading blank is deliberate: the chart must be found although the cell holds " 100".
        list.setText(r, 1, QStringLiteral(" 100"));
        list.setText(r, 4, u(types[r - 1]));
        list.setText(r, 13, QStringLiteral("20050610"));
    }
    p.askListOpen(1);
    EXPECT_EQ(w.IpWePanel_To_IpWe_I(), 2);
    // Opening colours the row through to column 15; row 2 has not been opened yet and must stay
    // uncoloured.
    EXPECT_EQ(list.cell(1, 15).back, WinColor_To_QColor(Class_W_Const::Color_Green));
    EXPECT_FALSE(list.cell(2, 1).back.isValid() && list.cell(2, 1).back == WinColor_To_QColor(Class_W_Const::Color_Green));
    p.askListOpen(2);
    EXPECT_EQ(w.IpWePanel_To_IpWe_I(), 1);
    EXPECT_TRUE(ChartRec().Head.Finded_B);
    EXPECT_EQ(w.screen().Sp_W_Slip.text(3, 1), QStringLiteral("++A100~"));

    // Write and read back; an empty list writes nothing, a missing file reads empty.
    const QString file = p.claimListFile();
    EXPECT_TRUE(file.endsWith(u("청구200505.ss3")));
    p.Command_W_AskWrite->click();
    ASSERT_TRUE(QFile::exists(file));
    // Emptied before the second write. Had that write replaced the file, the read below would
    // return no rows instead of the two saved earlier.
    list.setMaxRows(0);
    p.Command_W_AskWrite->click();
    p.Command_W_AskRead->click();
    ASSERT_EQ(list.MaxRows(), 2);
    EXPECT_EQ(list.text(2, 4), u("33보호외래"));
    EXPECT_EQ(list.cell(2, 1).back, WinColor_To_QColor(Class_W_Const::Color_Green)) << "the marks kept in the file";
    QFile::remove(file);
    // The grid still holds the two rows just read, so a count of 0 shows that a missing file
    // clears it.
    p.Command_W_AskRead->click();
    EXPECT_EQ(list.MaxRows(), 0);
}

ORV_DB_TEST_SUITE(ClaimsPanelTest);
