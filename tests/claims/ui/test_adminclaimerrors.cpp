/*
 * Exercises the error list of the claim tab: reading findings, checking the claims again,
 * re-saving the listed visits, opening a visit or reception from a row, and printing. The fixture
 * installs a recording claim service and a counting fee engine, both reporting through pointers
 * into the fixture. A test presses a button of tab->Com_W_Err or calls a row handler, then
 * compares the grid, calls, priced, the message boxes and the host's log. The list has to be read
 * with button 0 before a re-save, which works through the listed rows.
 */
#include "claims/ui/adminclaimtabtest.h"

#include "app/grid/spreadmodel.h"
#include "billing/billingschema.h"
#include "chart/support/monthtable.h"
#include "masterdata/masterdataschema.h"
#include "app/rules/class_w_const.h"
#include "app/session/class_w_pass.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "chart/services/feeengine.h"
#include "reception/frontdesk/frontdesktools.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

using namespace orv::app;
using claimstest::u;

namespace {

// A fee engine that counts the charts it priced.
class CountingFeeEngine : public orv::chart::FeeEngine
{
public:
    int *priced = nullptr;
    void SumPrice() override { ++*priced; }
};

// A review that records its calls and whether the error buttons were
// disabled meanwhile.
class RecordingReview : public orv::chart::ClaimServices
{
public:
    // Both members have to be filled before the first Ask_Simsa: it dereferences calls, and
    // calling an empty std::function throws std::bad_function_call.
    QStringList *calls = nullptr;
    std::function<bool()> buttonsDisabled;
    void Ask_Simsa(orv::chart::ClaimRunContext &run, const QString &first, const QString &last, const QString &kwa,
                   const QString &group) override
    {
        *calls << QStringLiteral("review %1-%2 %3 %4 %5").arg(first, last, kwa, group,
                                                               buttonsDisabled() ? QStringLiteral("disabled")
                                                                                 : QStringLiteral("enabled"));
        // Leaves another caption behind, so a test can see the window title 화면심사 put back after
        // the run.
        run.setCaption(QStringLiteral("reviewing"));
    }
};

// Reception: records how it was shown and the patient handed to it.
class RecordingReception : public QDialog
{
public:
    int shown = 0, closed = 0;
    bool modal = false;
    QString chartNo;

protected:
    // The state is taken at the moment of showing: a SimSaChartNo_T property set after show()
    // would not be recorded.
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        ++shown;
        modal = isModal();
        chartNo = property("SimSaChartNo_T").toString();
    }
    void closeEvent(QCloseEvent *e) override
    {
        ++closed;
        QDialog::closeEvent(e);
    }
};

class AdminClaimErrors : public claimstest::ClaimPagesFixture<DbTest>
{
protected:
    void SetUp() override
    {
        claimstest::ClaimPagesFixture<DbTest>::SetUp();
        // A skip inside the base SetUp leaves only that function, so the rest has to be stopped
        // here as well.
        if (IsSkipped())
            return;
        Setup_Rec().User.AskKwaSu_I = 1;
        Pass().Pass_Chart_I = 2;
        auto review = std::make_unique<RecordingReview>();
        review->calls = &calls;
        // Called from within Ask_Simsa, so it sees the buttons during the run; a single enabled
        // button yields false.
        review->buttonsDisabled = [this] {
            for (QPushButton *b : tab->Com_W_Err)
                if (b->isEnabled())
                    return false;
            return true;
        };
        orv::chart::installClaimServices(std::move(review));
        auto engine = std::make_unique<CountingFeeEngine>();
        engine->priced = &priced;
        orv::chart::installFeeEngine(std::move(engine));
        // One visit with three findings, and a finding of another month.
        addVisit(claimstest::VisitRows{});
        // Findings 3, 5 and 9 belong to one visit and give three rows for the same chart. Finding
        // 4 is dated in February, outside the January range set below, so it must not be listed.
        for (int err : {3, 5, 9})
            addError(QStringLiteral("100"), QStringLiteral("20260115"), 1, 1, err);
        addError(QStringLiteral("100"), QStringLiteral("20260220"), 1, 1, 4);
        tab->Date_W_St->setDate(QDate(2026, 1, 1));
        tab->Date_W_Ed->setDate(QDate(2026, 1, 31));
        top->setWindowTitle(QStringLiteral("화면심사"));
    }
    void TearDown() override
    {
        // The installed objects point into this fixture, which is about to be destroyed, so plain
        // ones replace them first.
        orv::chart::installClaimServices(std::make_unique<orv::chart::ClaimServices>());
        orv::chart::installFeeEngine(std::make_unique<orv::chart::FeeEngine>());
        DeskRegistry::remove(QStringLiteral("frm_W_Person_Main"));
        orv::reception::PersonMain_Loaded_B = false;
        claimstest::ClaimPagesFixture<DbTest>::TearDown();
    }

    // The re-save looks its order codes and automatic fees up.
    QList<QList<Schema::Table>> moreTables() const override
    {
        return {orv::app::tables(), orv::masterdata::tables(), orv::billing::tables()};
    }
    SpreadModel &errors() { return screen.Sp_W_ErrList; }

    QStringList calls;
    int priced = 0;
};

} // namespace

TEST_P(AdminClaimErrors, ReadReviewAndTheCaptionKept)
{
    tab->Com_W_Err[0]->click();
    ASSERT_EQ(errors().MaxRows(), 3);
    EXPECT_EQ(errors().text(1, 2), u("홍길동"));
    EXPECT_EQ(errors().text(3, 4), QStringLiteral("9"));
    EXPECT_EQ(tab->Panel_W_Flood_Err->value(), 100);
    EXPECT_TRUE(calls.isEmpty());

    // The run receives the dates as yyyymmdd text and both filter texts as they stand. The
    // trailing word "disabled" shows that the buttons were locked while it ran.
    tab->Com_W_Err[1]->click();
    EXPECT_EQ(calls, QStringList{QStringLiteral("review 20260101-20260131 00.All 00.All disabled")});
    EXPECT_EQ(top->windowTitle(), QStringLiteral("화면심사"));
    for (QPushButton *b : tab->Com_W_Err)
        EXPECT_TRUE(b->isEnabled());

    tab->Com_W_Err[4]->click();
    EXPECT_EQ(calls.size(), 1) << "다 시 계 산 does nothing";

    auto *kwa = top->findChild<QComboBox *>(QStringLiteral("Combo_W_ErrKwa"));
    auto *group = top->findChild<QComboBox *>(QStringLiteral("Combo_W_ErrBoHum"));
    const struct {
        const char *kwa, *group;
        int rows;
    } filters[] = {{"13.xx", "00.All", 0}, {"01.내과", "01.공단외래", 3}, {"00.All", "02.공단입원", 0}};
    // Rewriting the text of item 0 sets the filter without selecting another entry. Department 13
    // matches no finding, 01 with the outpatient group matches all three, and the inpatient group
    // matches none even with 00.All as department.
    for (const auto &f : filters) {
        kwa->setItemText(0, u(f.kwa));
        group->setItemText(0, u(f.group));
        tab->Com_W_Err[0]->click();
        EXPECT_EQ(errors().MaxRows(), f.rows) << f.kwa << " " << f.group;
    }
    kwa->setItemText(0, QStringLiteral("00.All"));
    group->setItemText(0, QStringLiteral("00.All"));

    tab->Date_W_St->setDate(QDate(2026, 3, 1));
    tab->Date_W_Ed->setDate(QDate(2026, 3, 31));
    tab->Com_W_Err[0]->click();
    EXPECT_EQ(errors().MaxRows(), 0) << "a range without errors";
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(AdminClaimErrors, ResaveSavesEachListedRowThenReviews)
{
    tab->Com_W_Err[0]->click();
    ASSERT_EQ(errors().MaxRows(), 3);

    // Listed rows are saved one by one, not merged by visit, so findings 3, 5 and 9 give priced ==
    // 3. The claims are then checked once and the list is read again.
    tab->Com_W_Err[2]->click();

    EXPECT_EQ(priced, 3) << "a visit with three errors is saved three times";
    EXPECT_EQ(msgs->texts(), QStringList{u("재저장 완료")});
    EXPECT_EQ(msgs->titles(), QStringList{u("작업완료")});
    EXPECT_EQ(calls.size(), 1) << "reviewed again";
    EXPECT_EQ(errors().MaxRows(), 3) << "and read again";
    EXPECT_EQ(top->windowTitle(), QStringLiteral("화면심사"));
}

TEST_P(AdminClaimErrors, FailingSaveStepStopsWithoutCompletion)
{
    tab->Com_W_Err[0]->click();
    // These statements run after the list was read, so the read succeeds and saving the month
    // chart is what fails. Row 1 is priced before its save fails and rows 2 and 3 are not reached,
    // hence priced == 1.
    for (const Sql &q : orvtest::kMonthWithoutMonths)
        exec(q);
    AdoEngine().Close_Db();

    tab->Com_W_Err[2]->click();

    EXPECT_EQ(priced, 1) << "the run ends at the first failure";
    EXPECT_TRUE(msgs->texts().contains(u("챠트(Month)를 저장하지 못하였습니다."))) << msgs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(msgs->texts().contains(u("재저장 완료")));
}

TEST_P(AdminClaimErrors, ResaveRefusedBelowTheChartRight)
{
    tab->Com_W_Err[0]->click();
    // Lowered only after reading, so there are rows to save and the refusal comes from the right
    // alone.
    Pass().Pass_Chart_I = 1;
    tab->Com_W_Err[2]->click();
    EXPECT_EQ(priced, 0);
    EXPECT_EQ(msgs->titles(), QStringList{u("사용자 권한 제한")});
    EXPECT_TRUE(calls.isEmpty()) << "the refused run reviews nothing";
}

TEST_P(AdminClaimErrors, OpeningAnErrorsVisit)
{
    errors().setMaxRows(2);
    const char *rows[2][4] = {{"100", "20260115", "2", "13"}, {"200", "2026011", "1", "1"}};
    // Source columns 0 to 3 go to grid columns 1, 5, 6 and 7: chart number, date, inpatient or
    // outpatient, department. For example, c = 2 lands in column 6.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            errors().setText(r + 1, c == 0 ? 1 : c + 4, QString::fromLatin1(rows[r][c]));

    tab->errListOpen(2);
    EXPECT_TRUE(host->log.isEmpty()) << "a date of 7 characters opens nothing";

    tab->errListOpen(1);
    // The log also fixes the order: department 13 and the inpatient side are set before chart
    // number 100 goes into box 0, and the date goes into box 1 only after box 0 was entered.
    EXPECT_EQ(host->log, (QStringList{QStringLiteral("focus 0"), QStringLiteral("kwa ") + Class_W_Const::Item_Kwa_T(13),
                                      QStringLiteral("ipwe"), QStringLiteral("box0 100"),
                                      QStringLiteral("calendar 20260115"), QStringLiteral("enter 0"),
                                      QStringLiteral("box1 20260115"), QStringLiteral("enter 1")}))
        << "an inpatient error switches an outpatient window to inpatient";
    // The window is inpatient by now. "ipwe" is a switch, so pressing it again would turn the
    // window back.
    host->log.clear();
    tab->errListOpen(1);
    EXPECT_FALSE(host->log.contains(QStringLiteral("ipwe")));
}

TEST_P(AdminClaimErrors, ReceptionReopenedModelessOnTheClickedPatient)
{
    auto *reception = new RecordingReception;
    DeskRegistry::add(QStringLiteral("frm_W_Person_Main"), [reception] { return reception; });
    reception->setProperty("SimSaChartNo_T", QStringLiteral("777"));
    reception->show();
    orv::reception::PersonMain_Loaded_B = true;
    tab->Com_W_Err[0]->click();

    // Reception is open on patient 777 while the clicked row belongs to 100, so it is closed,
    // given the new number and shown again. That makes shown 2: once by this test and once by the
    // handler.
    tab->errListRightClick(2);

    EXPECT_EQ(reception->closed, 1) << "reception on another patient closed first";
    EXPECT_EQ(reception->shown, 2);
    EXPECT_FALSE(reception->modal);
    EXPECT_EQ(reception->chartNo, QStringLiteral("100"));
    EXPECT_TRUE(reception->isVisible());
    EXPECT_EQ(errors().activeRow(), 2);
    delete reception;
}

TEST_P(AdminClaimErrors, PrintsTheListToPdf)
{
    tab->Com_W_Err[0]->click();
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("errors.pdf")));
    EXPECT_TRUE(tab->printErrList(printer));
    QFile f(printer.outputFileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(4) == "%PDF");
}

ORV_DB_TEST_SUITE(AdminClaimErrors);
