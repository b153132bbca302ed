// A chart window writes only the chart it read: a save of a visit the
// screen did not open is refused and leaves the visit's and the patient's
// insurance class alone; the class a visit was read with is never written
// into the patient unchosen; and a chart another workstation stored after
// the screen read it is saved over only when the user agrees (No writes
// nothing and reopens the stored chart).
#include "chart/support/chartdb.h"
#include "chart/support/openingfixture.h"
#include "chartwin/ui/chartwindowfixture.h"
#include "chartwin/ui/openedpatientfixture.h"
#include "support/celltyping.h"

#include "app/db/adoconnection.h"
#include "app/ui/spreadview.h"
#include "chart/laborders/labpapers.h"
#include "chart/save/cashdesk.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

using namespace orv::app;
using orv::chart::ChartVariant;
using orv::chartwin::ChartWindow;
using orvtest::u;

namespace {

constexpr auto kLinesOf100 = "SELECT code_t FROM chart_slip WHERE chartno_t = '100' AND ymd_t = '20050610' "
                              "ORDER BY row_i";
constexpr auto kDiagnosesOf100 = "SELECT code_t FROM chart_dis WHERE chartno_t = '100' AND ym_t = '200506' "
                                  "ORDER BY row_i";
constexpr auto kChangedChartTitle = "다른 곳에서 바뀐 챠트";

// A cash desk that counts its openings and runs `work` (once) while open.
class WorkingCashDesk : public orv::chart::CashDesk
{
public:
    int shown = 0;
    std::function<void()> work;
    void frm_W_Price() override
    {
        ++shown;
        if (auto w = std::exchange(work, {}))
            w();
    }
};

class ReadCharts : public orvtest::OpenedPatientWindowTest
{
protected:
    void SetUp() override
    {
        OpenedPatientWindowTest::SetUp();
        if (IsSkipped())
            return;
        addDigestiveCodes();
        auto d = std::make_unique<WorkingCashDesk>();
        desk = d.get();
        orv::chart::installCashDesk(std::move(d));
    }

    // The tables the fixture fills and a save writes, back to the fixture's rows.
    void resetToFixture()
    {
        restoreOpeningFixture();
        desk->shown = 0;
    }

    // The save as the user runs it: F9 in the doctor's order grid (a chart
    // on hold: no payment row); "저 장 만" in the administration chart.
    static void save(ChartWindow &w) { saveAsTheUser(w, Qt::Key_F9); }

    // Another workstation's save of chart 100 of 2005-06-10 on a connection
    // of its own: order line TYL added, the visit saved at 10:15:00.
    void saveElsewhere()
    {
        orvtest::execElsewhere(db, {Sql("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, sw_i, code_t, "
                                        "nm_t) VALUES ('100', '20050610', 1, 1, 8, 3, 'TYL', 'tylenol')"),
                                    Sql("UPDATE list SET timejinrou_t = '10:15:00' WHERE chartno_t = '100' "
                                        "AND ymd_t = '20050610'")});
    }

    // Whether the order grid shows a line of `code`.
    static bool onScreen(ChartWindow &w, const QString &code)
    {
        const SpreadModel &slip = w.screen().Sp_W_Slip;
        for (int r = 2; r <= slip.MaxRows(); ++r)
            if (slip.text(r, 1).trimmed() == code)
                return true;
        return false;
    }

    WorkingCashDesk *desk = nullptr;
};

// Patient 200, registered as 01.보험외래 with today's visit as a first
// visit, before any chart of it was saved.
void registerInsuredPatient(const std::function<void(const Sql &)> &exec)
{
    exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t, bunbohum_i, johapbun_i) VALUES ('200', ?, "
             "'8505151234567', 1, 1)",
             {u("김보험")}));
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i, bunchojejin_i, nm_t, sw_degi_i) "
             "VALUES ('200', '20050610', 1, 1, 1, 1, ?, 1)",
             {u("김보험")}));
}

} // namespace

// The administration chart, the chart number entered and Enter pressed but
// the date box left: the name shows, the visit is not open and the class
// lists stand on 0. Neither save command writes; each says to open the
// visit. Opened by Enter in the date box, the visit shows 01 and saves with
// it; the patient's class stays 1.
TEST_P(ReadCharts, AnUnopenedVisitIsNotSavedAndKeepsItsClass)
{
    registerInsuredPatient([this](const Sql &q) { exec(q); });
    ChartWindow &w = open(ChartVariant::Administration);
    const Sql classes("SELECT l.bunbohum_i, l.bunchojejin_i, p.bunbohum_i FROM list l, person p "
                      "WHERE l.chartno_t = '200' AND p.chartno_t = l.chartno_t");
    enterChartNumber(w, QStringLiteral("200"));
    ASSERT_EQ(w.Panel_W_Inf[0]->text(), u("김보험"));

    const std::pair<const char *, std::function<void()>> commands[] = {
        {"save_only", [&] { w.Ribbon_W_Command[21]->click(); }},
        {"insert_key", [&] { QTest::keyClick(w.grids.value(u("Sp_W_Slip")), Qt::Key_Insert); }},
    };
    for (const auto &[name, command] : commands) {
        SCOPED_TRACE(name);
        msgs->clear();
        command();
        ASSERT_EQ(msgs->texts().size(), 1) << msgs->texts().join(u("|")).toStdString();
        EXPECT_TRUE(msgs->texts().at(0).startsWith(u("진료일 2005-06-10 의 챠트를 열지 않았습니다.")))
            << msgs->texts().at(0).toStdString();
        EXPECT_TRUE(msgs->texts().at(0).contains(u("날짜 칸에서 Enter")));
        EXPECT_EQ(msgs->titles(), QStringList{u("챠트저장 에러")});
        EXPECT_EQ(desk->shown, 0);
        EXPECT_EQ(orvtest::rows(classes), QStringList{u("1|1|1")});
        EXPECT_TRUE(orvtest::rows(Sql("SELECT chartno_t FROM chart_head WHERE chartno_t = '200'")).isEmpty());
    }

    msgs->clear();
    QLineEdit *date = w.Mask_W_In[1];
    date->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(w.Combo_W_Slip[2]->currentIndex(), 1) << "the visit opened with its class";
    w.Ribbon_W_Command[21]->click();
    EXPECT_EQ(desk->shown, 1) << msgs->texts().join(u("|")).toStdString();
    EXPECT_EQ(orvtest::rows(Sql("SELECT l.bunbohum_i, p.bunbohum_i FROM list l, person p WHERE l.chartno_t = '200' "
                                "AND p.chartno_t = l.chartno_t")),
              QStringList{u("1|1")})
        << "the visit kind is the one the opening determined";
    EXPECT_EQ(orvtest::rows(Sql("SELECT chartno_t FROM chart_head WHERE chartno_t = '200'")), QStringList{u("200")});
}

// The administration chart with only the chart number entered: an order
// paper's command that writes to the visit is refused as the save is, and
// adds no visit row with the cleared class lists (patient 200 has no visit
// on the 11th); one that only fills the order grid still runs.
TEST_P(ReadCharts, AnUnopenedVisitGetsNoOrdersFromThePapers)
{
    registerInsuredPatient([this](const Sql &q) { exec(q); });
    ChartWindow &w = open(ChartVariant::Administration);
    enterChartNumber(w, QStringLiteral("200"));
    w.Mask_W_In[1]->setText(QStringLiteral("20050611"));
    using orv::chart::PaperCommand;
    using orv::chart::PaperKind;

    w.Ribbon_W_Command[orv::chart::paperRibbonElement(ChartVariant::Administration, PaperKind::Lab,
                                                      PaperCommand::OrderAndTransfer)]
        ->click();

    EXPECT_EQ(msgs->titles(), QStringList{u("챠트저장 에러")}) << msgs->texts().join(u("|")).toStdString();
    EXPECT_TRUE(msgs->texts().value(0).startsWith(u("진료일 2005-06-11 의 챠트를 열지 않았습니다.")));
    EXPECT_TRUE(orvtest::rows(Sql("SELECT bunbohum_i FROM list WHERE ymd_t = '20050611'")).isEmpty());
    msgs->clear();
    w.Ribbon_W_Command[orv::chart::paperRibbonElement(ChartVariant::Administration, PaperKind::Lab,
                                                      PaperCommand::TransferOnly)]
        ->click();
    EXPECT_TRUE(msgs->shown().isEmpty()) << "a transfer into the order grid writes nothing";
}

// The doctor's chart's date moved after the opening: the screen still shows
// the chart of the 10th, which a save must not write as the 11th's.
TEST_P(ReadCharts, ADateMovedAfterTheOpeningIsNotSaved)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    openVisit(w);
    w.DateCombo_W_Slip->setDate(QDate(2005, 6, 11));

    save(w);

    ASSERT_EQ(msgs->texts().size(), 1) << msgs->texts().join(u("|")).toStdString();
    EXPECT_TRUE(msgs->texts().at(0).startsWith(u("진료일 2005-06-11 의 챠트를 열지 않았습니다.")));
    EXPECT_TRUE(msgs->texts().at(0).contains(u("챠트번호 칸에서 Enter")));
    EXPECT_EQ(desk->shown, 0);
    EXPECT_TRUE(orvtest::rows(Sql("SELECT ymd_t FROM list WHERE ymd_t = '20050611'")).isEmpty());
    EXPECT_TRUE(orvtest::rows(Sql("SELECT ymd_t FROM chart_head WHERE ymd_t = '20050611'")).isEmpty());
}

// A visit stored as 00.일반외래 (as the administration chart once wrote it)
// for a patient of class 3: the doctor's chart shows and saves the visit's
// 0, and writes it into the patient only when the doctor chose a class.
TEST_P(ReadCharts, AVisitsClassReachesThePatientOnlyWhenChosen)
{
    const struct {
        const char *name;
        int chosen; // the class picked in the combo; -1 none
        const char *patient;
    } cases[] = {
        {"shown_as_read", -1, "3"},
        {"chosen_on_the_screen", 1, "1"},
    };
    ChartWindow &w = open(ChartVariant::Doctor);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetToFixture();
        exec(Sql("UPDATE list SET bunbohum_i = 0 WHERE chartno_t = '100'"));
        openVisit(w);
        ASSERT_EQ(w.Combo_W_Slip[2]->currentIndex(), 0);
        if (c.chosen >= 0)
            w.Combo_W_Slip[2]->setCurrentIndex(c.chosen);

        save(w);

        EXPECT_EQ(desk->shown, 1) << msgs->texts().join(u("|")).toStdString();
        EXPECT_EQ(orvtest::rows(Sql("SELECT bunbohum_i FROM person WHERE chartno_t = '100'")),
                  QStringList{u(c.patient)});
    }
}

namespace {

struct ChangedCase {
    const char *name;
    ChartVariant variant;
    int answer;
    bool duringTheCashDesk; // the other save comes while the cash desk is open
};

const ChangedCase kChanged[] = {
    {"doctor_no_reopens_the_stored_chart", ChartVariant::Doctor, Msg::No, false},
    {"doctor_yes_keeps_this_screens_chart", ChartVariant::Doctor, Msg::Yes, false},
    {"administration_no_reopens_the_stored_chart", ChartVariant::Administration, Msg::No, false},
    {"administration_yes_keeps_this_screens_chart", ChartVariant::Administration, Msg::Yes, false},
    {"doctor_saved_elsewhere_while_the_cash_desk_is_open", ChartVariant::Doctor, Msg::Yes, true},
};

} // namespace

// Workstation B has chart 100 open; A adds TYL and saves; B adds a
// diagnosis and saves. B is asked, naming the save at 10:15:00: No writes
// nothing and shows the stored chart, Yes stores B's chart (TYL gone), and
// a second save asks nothing. A save of A that comes while B's cash desk is
// open is found in B's transaction: nothing written, and B's next save asks.
TEST_P(ReadCharts, AChartStoredElsewhereSinceItWasOpenedAsksFirst)
{
    for (const ChangedCase &c : kChanged) {
        SCOPED_TRACE(c.name);
        resetToFixture();
        ChartWindow &w = open(c.variant);
        openVisit(w);
        ASSERT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));
        if (c.duringTheCashDesk)
            desk->work = [this] { saveElsewhere(); };
        else
            saveElsewhere();
        typeDiagnosis(w);
        msgs->clear();
        msgs->answer(c.answer);

        save(w);

        if (c.duringTheCashDesk) {
            EXPECT_EQ(msgs->texts(), (QStringList{u("챠트를 저장하는 사이에 다른 곳에서 이 챠트를 저장하였습니다.\r\n\r\n"
                                                    "다시 저장하면 어느 챠트를 남길지 묻습니다."),
                                                  u("챠트를 저장하지 못하였습니다.")}));
            EXPECT_TRUE(orvtest::rows(Sql(kLinesOf100)).contains(u("TYL")));
            EXPECT_FALSE(orvtest::rows(Sql(kDiagnosesOf100)).contains(u("K30")));
            msgs->clear();
            msgs->answer(Msg::Yes);
            save(w);
        }
        ASSERT_EQ(msgs->titles().count(u(kChangedChartTitle)), 1) << msgs->texts().join(u("|")).toStdString();
        const QString question = msgs->texts().at(msgs->titles().indexOf(u(kChangedChartTitle)));
        EXPECT_TRUE(question.contains(u("진료일 2005-06-10 의 챠트를 10:15:00 에 저장하였습니다."))) << question.toStdString();
        EXPECT_EQ(msgs->shown().at(msgs->titles().indexOf(u(kChangedChartTitle))).style,
                  Msg::YesNo | Msg::Question | Msg::DefaultButton2);
        const bool kept = c.answer == Msg::Yes;
        EXPECT_EQ(orvtest::rows(Sql(kLinesOf100)).contains(u("TYL")), !kept);
        EXPECT_EQ(orvtest::rows(Sql(kDiagnosesOf100)).contains(u("K30")), kept);
        EXPECT_EQ(onScreen(w, u("TYL")), !kept) << "No shows the stored chart";
        if (!kept) {
            EXPECT_EQ(desk->shown, 0) << "No writes nothing";
            continue;
        }
        msgs->clear();
        save(w);
        EXPECT_EQ(msgs->titles().count(u(kChangedChartTitle)), 0) << "its own save is no change elsewhere";
    }
}

// The laboratory paper's "결과확인" writes the open visit's row with its
// time; another visit of the month is then saved elsewhere at 10:15:00.
// The question before the save names that visit, not the paper's own write.
TEST_P(ReadCharts, APapersOwnWriteOfTheVisitIsNoSaveElsewhere)
{
    resetToFixture();
    ChartWindow &w = open(ChartVariant::Doctor);
    openVisit(w);
    w.Ribbon_W_Command[23]->click();
    ASSERT_EQ(orvtest::rows(Sql("SELECT sw_lab_i, timejinrou_t FROM list WHERE ymd_t = '20050610'")),
              QStringList{u("9|09:03:05")});
    orvtest::execElsewhere(db, {Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, timejinrou_t) "
                                    "VALUES ('100', '20050615', 1, 1, '10:15:00')"),
                                Sql("INSERT INTO chart_dis (chartno_t, ym_t, kwa_i, ipwe_i, row_i, code_t, nme_t, nmk_t) "
                                    "VALUES ('100', '200506', 1, 1, 6, 'K29', 'gastritis', 'gastritis')")});
    typeDiagnosis(w);
    msgs->clear();
    msgs->answer(Msg::No);

    save(w);

    ASSERT_EQ(msgs->titles().count(u(kChangedChartTitle)), 1) << msgs->texts().join(u("|")).toStdString();
    const QString question = msgs->texts().at(msgs->titles().indexOf(u(kChangedChartTitle)));
    EXPECT_TRUE(question.contains(u("진료일 2005-06-15 의 챠트를 10:15:00 에 저장하였습니다."))) << question.toStdString();
}

// The administration chart's insurance panel read patient 100's card of
// 2005-01-01; the front desk then stored a card of 2005-03-01. "신상 저장"
// asks first: No writes nothing and shows the stored cards, Yes stores the
// panel's cards (the front desk's card replaced, as the panel read none).
TEST_P(ReadCharts, CardsStoredElsewhereSinceThePanelReadThemAskFirst)
{
    const struct {
        const char *name;
        int answer;
        const char *stored; // the card dates afterwards
    } cases[] = {
        {"no_shows_the_stored_cards", Msg::No, "20050101 20050301"},
        {"yes_keeps_this_panels_cards", Msg::Yes, "20050101"},
    };
    ChartWindow &w = open(ChartVariant::Administration);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetToFixture();
        enterChartNumber(w);
        ASSERT_EQ(w.screen().Sp_W_JoHap.text(1, 1), u("20050101"));
        orvtest::execElsewhere(db, {Sql("INSERT INTO personjohap (chartno_t, ymdjohap_t, johapno_t, johapnm_t, "
                                        "jungno_t, piname_t, johapbun_i) VALUES ('100', '20050301', 'J3', 'front', "
                                        "'333', ?, 1)",
                                        {u("홍길동")})});
        msgs->answer(c.answer);

        w.Ribbon_W_Command[18]->click();

        EXPECT_EQ(msgs->titles().value(0), u("다른 곳에서 바뀐 신상")) << msgs->texts().join(u("|")).toStdString();
        EXPECT_EQ(orvtest::rows(Sql("SELECT ymdjohap_t FROM personjohap WHERE chartno_t = '100' ORDER BY ymdjohap_t"))
                      .join(u' '),
                  u(c.stored));
        EXPECT_EQ(w.screen().Sp_W_JoHap.text(1, 1), u(c.answer == Msg::No ? "20050301" : "20050101"))
            << "No shows the stored cards";
    }
}

// Patient 100's stay in column 2 (room 301) read by the doctor's chart's
// admission panel; the ward then moved the stay to room 401. The panel's
// save of bed B asks first: No writes nothing and shows the stored stay,
// Yes stores the panel's stay, and a second save asks nothing.
TEST_P(ReadCharts, AStayStoredElsewhereSinceThePanelReadItAsksFirst)
{
    const struct {
        const char *name;
        int answer;
        const char *stored; // room and bed afterwards
    } cases[] = {
        {"no_shows_the_stored_stay", Msg::No, "401| "},
        {"yes_keeps_this_panels_stay", Msg::Yes, "301|B"},
    };
    ChartWindow &w = open(ChartVariant::Doctor);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetToFixture();
        exec(Sql("INSERT INTO ip_inf (chartno_t, col_i, room_t, kwa_i, startymd_t) VALUES ('100', 2, '301', 1, "
                 "'20050601')"));
        openVisit(w);
        SpreadModel &g = w.screen().Sp_W_IpInf;
        ASSERT_EQ(g.text(11, 2), u("301"));
        orvtest::execElsewhere(db, {Sql("UPDATE ip_inf SET room_t = '401' WHERE chartno_t = '100' AND col_i = 2")});
        g.setActiveCell(2, 12);
        g.setText(12, 2, u("B"));
        msgs->clear();
        msgs->answer(c.answer);

        w.Ribbon_W_Command[1]->click();

        EXPECT_EQ(msgs->titles().value(0), u("다른 곳에서 바뀐 입원 정보")) << msgs->texts().join(u("|")).toStdString();
        EXPECT_TRUE(msgs->texts().value(0).contains(u("챠트번호 : 100\r\n입원횟차 : 1\r\n")));
        EXPECT_EQ(orvtest::rows(Sql("SELECT room_t, bed_t FROM ip_inf WHERE chartno_t = '100'")),
                  QStringList{u(c.stored)});
        EXPECT_EQ(g.text(11, 2), u(c.answer == Msg::No ? "401" : "301")) << "No shows the stored stay";
        if (c.answer == Msg::No)
            continue;
        msgs->clear();
        w.Ribbon_W_Command[1]->click();
        EXPECT_EQ(msgs->texts(), QStringList{u("저장 완료")}) << "its own save is no change elsewhere";
    }
}

// The admission panel's delete of a stay: a stay the ward changed since
// the panel read it is not deleted, the doctor is told once that it changed
// and the column shows the stored stay; a stay deleted here and typed anew
// is saved again without a question about a change elsewhere.
TEST_P(ReadCharts, AStayDeleteIsRefusedWhenTheStayChangedElsewhere)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    resetToFixture();
    exec(Sql("INSERT INTO ip_inf (chartno_t, col_i, room_t, kwa_i, startymd_t) VALUES ('100', 2, '301', 1, '20050601')"));
    openVisit(w);
    SpreadModel &g = w.screen().Sp_W_IpInf;
    ASSERT_EQ(g.text(11, 2), u("301"));
    orvtest::execElsewhere(db, {Sql("UPDATE ip_inf SET room_t = '401' WHERE chartno_t = '100' AND col_i = 2")});
    g.setActiveCell(2, 11);
    msgs->clear();
    msgs->answer(Msg::Yes);

    w.Ribbon_W_Command[4]->click();

    EXPECT_EQ(msgs->titles(), QStringList({u("입원정보 삭제"), u("다른 곳에서 바뀐 목록")}));
    EXPECT_EQ(orvtest::rows(Sql("SELECT room_t FROM ip_inf WHERE chartno_t = '100' AND col_i = 2")),
              QStringList{u("401")});
    EXPECT_EQ(g.text(11, 2), u("401")) << "the stored stay shown";

    msgs->clear();
    msgs->answer(Msg::Yes);
    w.Ribbon_W_Command[4]->click();
    EXPECT_TRUE(orvtest::rows(Sql("SELECT room_t FROM ip_inf WHERE chartno_t = '100'")).isEmpty());
    g.setText(2, 2, u("2005-06-05"));
    g.setText(11, 2, u("501"));
    msgs->clear();
    w.Ribbon_W_Command[1]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("저장 완료")}) << "its own delete is no change elsewhere";
    EXPECT_EQ(orvtest::rows(Sql("SELECT room_t FROM ip_inf WHERE chartno_t = '100'")), QStringList{u("501")});
}

ORV_DB_TEST_SUITE(ReadCharts);
