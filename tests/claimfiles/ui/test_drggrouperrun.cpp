#include "support/cases.h"
#include "support/dbtest.h"

#include "app/base/clockservice.h"
#include "app/base/programsettings.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_codes.h"
#include "app/session/class_w_pass.h"
#include "app/settings/setup_rec.h"
#include "app/ui/spreadview.h"
#include "billing/billingschema.h"
#include "chart/chartschema.h"
#include "claimfiles/claimfilesschema.h"
#include "claimfiles/ui/claimfileswindows.h"
#include "claimfiles/ui/drgpage.h"
#include "claimfiles/ui/drgtabhooks.h"
#include "claims/claimsschema.h"
#include "claims/desk/claimfileservices.h"
#include "claims/ui/claimdeskpages.h"
#include "claims/ui/frm_w_ask.h"
#include "masterdata/masterdataschema.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace orv::app;
using namespace orv::claimfiles;
using orvtest::u;

namespace drggrouperrun {

const QColor kLightBlue(192, 192, 255);

// The claims desk with the DRG tab and its own grouper run, the grouper's
// stand-in in a folder of the test, a stay of chart "C1" (5 February 2008,
// four days, treatments "Q2860" and "Q3017") loaded by a stand-in for the
// load, its MRI lines and the DRG reference rows.
class DrgGrouperTab : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::claims::tables(), {QStringLiteral("ask_head")}),
                orvtest::tablesNamed(orv::masterdata::tables(), {QStringLiteral("dis"), QStringLiteral("medi")}),
                orvtest::tablesNamed(orv::claimfiles::tables(), {QStringLiteral("drginit")}),
                orvtest::tablesNamed(orv::chart::tables(), {QStringLiteral("chart_slip")}),
                orvtest::tablesNamed(orv::billing::tables(),
                                     {QStringLiteral("automedi_stamp"), QStringLiteral("automedi")})};
    }
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip in the base SetUp leaves only that function, so without this check the set-up
        // would go on after the skip.
        if (IsSkipped())
            return;
        Pass().Pass_Ask_I = 1;
        SetupRecord &s = Setup_Rec();
        s.User.AskKwaSu_I = 1;
        s.User.UserKwaTabIndex = 1;
        s.Kwa(1).Hos.Kwa_I = 1;
        s.Kwa(1).Ask.AskGroup_I = 1;
        s.Kwa(1).Path.DRGAsk_T = claimFolder.path();
        s.Kwa(1).Path.DRGExeDir_T = grouperFolder.path();
        s.Kwa(1).Path.DRGExeFile_T = QStringLiteral("drg2002.exe");
        s.Kwa(1).Path.DRGinFile_T = QStringLiteral("drg2002.in");
        s.Kwa(1).Path.DRGoutFile_T = QStringLiteral("drg2002.out");
        ProgramSettings::setValue(QStringLiteral("drg/grouper_timeout_ms"), 5000);
        ASSERT_TRUE(QFile::copy(stubProgram(), program()));
        // Must be in place before the first load, because opening the stay already starts the
        // grouper.
        grouper("normal", "G07100");

        orv::claimfiles::registerWindows();
        drgTabHooks().readFromDb = [](const drg::DrgTabChoice &, orv::claims::master::MasterRunContext &) {
            drg::DrgRow r;
            r.setColumn(1, u("4공단"));
            r.setColumn(2, u("김환자"));
            const std::pair<int, const char *> fields[] = {
                {1, "12345678"}, {4, "4"},   {8, "김환자"}, {9, "8001011234567"}, {14, "K359"}, {24, "Q2860"},
                {25, "Q3017"},   {34, "E7210"}, {39, "HE101"}, {44, "B"}, {54, "20080205"}, {55, "4"},
                {57, "1"},       {62, "0"},   {63, "C1"},
            };
            for (const auto &[field, text] : fields)
                r.setField(field, u(text));
            return QList<drg::DrgRow>{r};
        };

        reference("2008", "G07100", "충수절제술", {4000, 3000, 2000, 1000});
        reference("2008", "G07200", "담낭절제술", {4000, 3000, 2000, 2000});
        reference("2009", "G07100", "다음 해의 충수절제술", {4000, 3000, 2000, 1000});
        // The automedi rows are keyed by ganada_i and not by the department code, so department 1
        // is converted first.
        const short group = Class_W_SubFunction::Kwa_To_GaNaDa_I(1);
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
    void TearDown() override
    {
        // The desk goes first, so that its pages are gone before the services, page table and
        // hooks they work with are cleared.
        desk.reset();
        orv::claims::desk::installClaimFileServices(nullptr);
        orv::claims::ui::claimDeskPages() = {};
        drgTabHooks() = {};
        Clock::reset();
        DbTest::TearDown();
    }
    // The reference row: points of tertiary, general, hospital and clinic;
    // fixed share 0.5, average 5 days, normal 2 to 10 days, 50 won a point.
    void reference(const char *year, const char *key, const char *name, std::array<int, 4> points)
    {
        // For 2008 and "G07100" the key becomes "2008^G07100", while code_t keeps the first five
        // characters, "G0710", the form the result pane shows.
        exec(Sql("INSERT INTO drginit (key_t, ymd_t, code_t, nm_t, point1_s, point2_s, point3_s, point4_s, fixrate_s,"
                 " avgdays_s, mindays_s, maxdays_s, jumdang_s) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0.5, 5, 2, 10, 50)",
                 {QLatin1String(year) + QLatin1Char('^') + QLatin1String(key), QLatin1String(year),
                  QLatin1String(key).left(5), u(name), points[0], points[1], points[2], points[3]}));
    }
    static QString stubProgram()
    {
        // Found through the running test program's own path, so the current directory does not
        // matter.
        return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget())
            .dir()
            .filePath(QStringLiteral("claimfiles_stub_grouper"));
    }
    QString program() const { return grouperFolder.filePath(QStringLiteral("drg2002.exe")); }
    // What the stand-in does next: its mode, the key it gives, its delay.
    void grouper(const char *mode, const char *key, int delayMs = 0)
    {
        QFile file(grouperFolder.filePath(QStringLiteral("stubgrouper.mode")));
        // ASSERT_TRUE needs a function returning void, and a failure leaves just this helper, not
        // the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(mode) + '\n' + key + '\n' + QByteArray::number(delayMs) + '\n');
    }
    int grouperStarts() const
    {
        QFile log(grouperFolder.filePath(QStringLiteral("stubgrouper.log")));
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count('\n')) : 0;
    }
    void open()
    {
        // The clock is fixed before the desk is built, since the tab chooses its month from the
        // current day while it opens.
        Clock::setFixed(QDateTime(QDate(2008, 3, 10), QTime(9, 0)));
        desk = std::make_unique<frm_W_Ask>();
        desk->Tab_W_Ask->setCurrentIndex(3);
        desk->resize(1400, 900);
        desk->show();
        QCoreApplication::processEvents();
        tab = DrgPage::current();
        ASSERT_NE(tab, nullptr);
    }
    // Opens the desk and loads the stay, which opening groups.
    void openAndLoad()
    {
        open();
        tab->CmdTool[0]->click();
        // Drops the load's own message, so that a test sees what its later steps show.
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

    QTemporaryDir claimFolder;
    QTemporaryDir grouperFolder;
    std::unique_ptr<frm_W_Ask> desk;
    DrgPage *tab = nullptr;
};

QByteArray golden(const char *name)
{
    const QFileInfo program(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    QFile file(QDir(program.dir().filePath(QStringLiteral(ORV_GOLDEN_DIR)))
                   .filePath(QStringLiteral("../golden-drg/") + QLatin1String(name)));
    // The fallback text makes a missing file fail the comparison readably, where an empty result
    // could pass against an empty input.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing golden file");
}

TEST_P(DrgGrouperTab, OpeningAStayGroupsItAndCompletingKeepsItsAmounts)
{
    openAndLoad();
    // The load alone has started the grouper, by opening its first row.
    EXPECT_EQ(grouperStarts(), 1);
    QFile input(grouperFolder.filePath(QStringLiteral("drg2002.in")));
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    EXPECT_EQ(input.readAll(), golden("grouper_input.bin")) << "the panes' record, byte for byte";
    // 49,000 / 9,000 of the DRG; MRI 17,000 (10,000 at 120 %, 5,000), the
    // patient 10 % of it; "Q3017" 138,000 / 27,600.
    EXPECT_EQ(resultPane(), QStringList({"G0710", u("충수절제술"), "50", "204000", "38300", "165700"}));
    EXPECT_TRUE(msgs->shown().isEmpty());

    tab->CmdComplete->click();
    EXPECT_EQ(grouperStarts(), 2) << "completing groups once more";
    EXPECT_EQ(tab->SpList->cell(1, 1).back, kLightBlue);
    const drg::DrgRow &row = tab->list.rows.at(0);
    // Completing stores the pane in the row: total, patient's part, the rest and the DRG number.
    // 204,000 less 38,300 leaves 165,700.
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
    // MRI and "Q3017" stay at 17,000 + 138,000 = 155,000, and 1,000 points add 49,000. A clinic's
    // 1,000 points give 204,000, tertiary's 4,000 points 155,000 + 196,000 = 351,000. The 2009 row
    // has the same points and another name, so the name shows which year's row was taken.
    const Case cases[] = {
        {"clinic", 0, "2008 년", "충수절제술", "204000"},        {"clinicClass1", 1, "2008 년", "충수절제술", "204000"},
        {"hospital", 2, "2008 년", "충수절제술", "253000"},      {"hospitalClass3", 3, "2008 년", "충수절제술", "253000"},
        {"general", 4, "2008 년", "충수절제술", "302000"},       {"tertiary", 5, "2008 년", "충수절제술", "351000"},
        {"nextYear", 0, "2009 년", "다음 해의 충수절제술", "204000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Changed while the desk stays open, so the run has to read the institution class anew and
        // not keep the one from opening.
        Setup_Rec().Kwa(1).Hos.HospitalGuBun_I = c.institution;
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
    const char *message;
    QStringList pane; // rows 1 to 6 after the run
};
// Must stand above kRuns, which copies it: objects of one source file are initialised in the order
// of their definitions.
const QStringList kFirst{"G0710", "충수절제술", "50", "204000", "38300", "165700"};
// "G07200" has 2,000 points for a clinic: 98,000 + 17,000 + 138,000 = 253,000, the patient's part
// 18,000 + 1,700 + 27,600 = 47,300. A key without a reference row empties code and name, while an
// unusable key or absent output leaves them and zeroes the amounts. A missing program is reported
// before the pane is touched, so the first result stays whole.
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
};
TEST_P(DrgGrouperTab, EachRunsOutcomeInTheResultPane)
{
    for (const RunCase &c : kRuns) {
        SCOPED_TRACE(c.name);
        // Back to the ordinary answer first, because the load below groups the stay and must give
        // kFirst again.
        grouper("normal", "G07100");
        ASSERT_TRUE(QFile::exists(program()) || QFile::copy(stubProgram(), program()));
        openAndLoad();
        ASSERT_EQ(resultPane(), kFirst);
        grouper(c.mode, c.key, c.delayMs);
        // Shortened after the load, so that the bound applies to the run under test and not to the
        // one that prepares it.
        ProgramSettings::setValue(QStringLiteral("drg/grouper_timeout_ms"), c.boundMs);
        if (c.removeProgram) {
            ASSERT_TRUE(QFile::remove(program()));
        }
        reGroup();
        EXPECT_EQ(resultPane(), c.pane);
        EXPECT_EQ(msgs->texts(), *c.message ? QStringList{u(c.message)} : QStringList());
        if (*c.message) {
            EXPECT_EQ(msgs->shown().at(0).style, Msg::Exclamation);
        }
        desk.reset();
        // The next case's load runs under this setting and must not inherit a bound of 0 or 300
        // ms.
        ProgramSettings::setValue(QStringLiteral("drg/grouper_timeout_ms"), 5000);
    }
}

TEST_P(DrgGrouperTab, WhileTheGrouperRunsTheTabTakesNoOtherCommand)
{
    openAndLoad();
    grouper("normal", "G07200", 800);
    bool enabledMeanwhile = true;
    QTimer::singleShot(200, tab, [&] {
        enabledMeanwhile = tab->isEnabled();
        QTest::mouseClick(tab->CmdComplete, Qt::LeftButton);
        QTest::mouseClick(tab->CmdTool[0], Qt::LeftButton);
        QTest::mouseClick(tab->CmdReDrg, Qt::LeftButton);
        // Direct calls pass by the disabled state that stops the mouse clicks, so the tab itself
        // has to refuse them.
        tab->CmdReDrg_Click(); // a second run asked for by the program itself
        tab->CmdComplete_Click();
    });
    reGroup();
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_TRUE(tab->isEnabled());
    EXPECT_EQ(grouperStarts(), 2) << "the load's run and this one";
    EXPECT_EQ(tab->SpBody[1]->text(1, 2), QStringLiteral("G0720"));
    EXPECT_TRUE(msgs->shown().isEmpty()) << "no load ran meanwhile";
}

ORV_DB_TEST_SUITE(DrgGrouperTab);

} // namespace drggrouperrun
