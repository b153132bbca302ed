/*
 * Runs complete chart saves, from a filled screen to the tables, and checks what is stored, shown
 * or left alone. A test opens the chart of 2005-06-10, changes cells and saves through the
 * doctor's single call or the administration's two, pricing and then writing. Doubles stand in for
 * the payment rows and the cash desk, so a test can refuse a payment or set amounts at the moment
 * the desk runs. The chart record, the bank record and the connection are shared, which is why
 * tests reopen the chart and close the connection after preparing data. A failed save is checked
 * by comparing the tables before and after.
 */
#include "chart/support/openingdb.h"
#include "support/cases.h"
#include "support/verdict.h"

#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "chart/laborders/labpapers.h"
#include "chart/laborders/xraypaper.h"
#include "chart/payments/class_w_bank.h"
#include "chart/records/chartrec.h"
#include "chart/save/cashdesk.h"
#include "chart/save/chartsave.h"
#include "chart/save/savecommands.h"
#include "chart/save/screentorecord.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"
#include "chart/screen/recordtoscreen.h"
#include "masterdata/dur/durdim.h"

#include <functional>
#include <memory>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

// Payment rows stored as a bare row of `list_append` on the save's connection.
class BareRows : public orv::chart::PaymentRows
{
public:
    // A text here makes insert fail with it as the database's error; empty lets the row through.
    QString refuse;
    Verdict insert(Class_W_Bank &row, AdoConnection &db) override
    {
        if (!refuse.isEmpty())
            return Verdict::dbError({refuse});
        // The row goes through the connection handed in, so it belongs to the save's transaction
        // and disappears with it. The number is one more than the rows already in the table,
        // counted over all visits.
        return db.Exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i) "
                           "VALUES (?, ?, ?, ?, (SELECT COUNT(*) + 1 FROM list_append))",
                           {row.ChartNo_T, row.Ymd_t, row.Kwa_I, row.IpWe_I}))
                   ? Verdict::done()
                   : Verdict::dbError(db.Errors);
    }
};

// A cash desk that does what a test asks after the built-in desk's work.
class ScriptedDesk : public orv::chart::CashDesk
{
public:
    std::function<void(ScriptedDesk &)> work;
    bool shown = false;
    void frm_W_Price() override
    {
        // Tells a test whether the save got as far as the desk. The built-in work runs first and
        // the test's afterwards, so figures set by a test are the ones the rest of the save sees.
        // An empty function is skipped, since calling it would throw.
        shown = true;
        CashDesk::frm_W_Price();
        if (work)
            work(*this);
    }
};

template <typename Base>
class SaveDbT : public orvtest::OpeningDb<Base>
{
protected:
    void SetUp() override
    {
        orvtest::OpeningDb<Base>::SetUp();
        if (::testing::Test::IsSkipped())
            return;
        setup.User.UserKwaTabIndex = 1;
        setup.User.User_Kwa_I = 1;
        setup.User.User_JinRouSil_I = 4;
        setup.User.AskKwaSu_I = 1;
        // Ownership moves to the installed slot, so a plain pointer is kept beforehand for the
        // test to script the double. It stays valid as long as that double remains installed.
        auto rows = std::make_unique<BareRows>();
        payments = rows.get();
        orv::chart::installPaymentRows(std::move(rows));
        auto d = std::make_unique<ScriptedDesk>();
        desk = d.get();
        orv::chart::installCashDesk(std::move(d));
    }
    void open(ChartScreen &s, short ipWe = 1)
    {
        // The chart number, the date, the department and the caption have to be on the screen
        // before the load below, which gets no key of its own. The caption is looked up for the
        // variant, as the number alone does not appear on the screen.
        s.Mask_W_In.at(0) = QStringLiteral("100");
        s.DateCombo_W_Slip = QStringLiteral("20050610");
        s.Mask_W_In.at(1) = QStringLiteral("20050610");
        s.Panel_W_Kwa = u("01.내과");
        s.Panel_W_IpWe = orv::chart::ipWeState(s.variant, ipWe).caption;
        orv::chart::Chart_Record_To_Screen_B(s, {u("01.내과")}, ChartRec(), setup);
    }
    // The chains as the chart windows run them, showing what they return.
    bool save(ChartScreen &s, short mode)
    {
        const orv::chart::ChartSaveResult r = orv::chart::Chart_Save(s, mode, ChartRec(), setup);
        orvtest::showAll(r.messages);
        return r.saved;
    }
    bool adminSave(ChartScreen &s, short exitSw)
    {
        // Pricing comes first. If its verdict is a refusal or a question answered No, the write is
        // not reached and the tables stay as they were.
        if (!Msg::show(orv::chart::adminChartPrice(s, ChartRec(), setup)))
            return false;
        const orv::chart::ChartSaveResult r = orv::chart::adminChartWrite(s, exitSw, ChartRec(), setup);
        orvtest::showAll(r.messages);
        return r.saved;
    }
    QStringList rows(const char *sql, const QVariantList &args = {}) { return orvtest::rows(Sql(sql, args)); }
    int count(const char *table)
    {
        // A table name cannot be bound as a parameter, so it is put into the text; the callers
        // pass literals. No result counts as 0.
        return orvtest::rows(Sql(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))).value(0).toInt();
    }
    // Every row of the tables a save writes, sorted, table by table.
    QStringList snapshot(const QString &except = {})
    {
        QStringList out;
        for (const char *t : {"chart_head", "chart_soge", "chart_dis", "chart_slip", "physic_list", "list",
                              "chart_month", "person", "list_append"}) {
            // A test that drops a table leaves it out of both snapshots, as selecting from it
            // would fail.
            if (except == QLatin1String(t))
                continue;
            QStringList r = orvtest::rows(Sql(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t))));
            // Without an order in the query the rows may come in another sequence after a write,
            // so they are sorted to make two snapshots comparable. All columns are read, so a
            // change in any of them shows.
            r.sort();
            out << QLatin1String(t) << r;
        }
        return out;
    }
    // Fills an order row the way a physiotherapy order looks. From it a save stores the code in
    // column 35 and the name in column 5 without its leading P, and splits -PA-01 into A and 01
    // for the order paper.
    static void physicLine(ChartScreen &s, int row)
    {
        s.Sp_W_Slip.setText(row, 1, QStringLiteral("-PA-01"));
        s.Sp_W_Slip.setText(row, 2, u("온열치료"));
        s.Sp_W_Slip.setText(row, 5, u("P김치료"));
        s.Sp_W_Slip.setText(row, 35, QStringLiteral("MM010"));
        s.Sp_W_PhysicOrderPaper.setMaxCols(7);
    }

    SetupRecord setup;
    BareRows *payments = nullptr;
    ScriptedDesk *desk = nullptr;
};

struct ModeCase {
    const char *name;
    short mode;
    short ipWe;
    bool hold;
    bool deskSkips;
    bool paymentRow;
    int waiting; // the visit row's sw_degi_i afterwards
};

// A payment row is expected for an outpatient in mode 0 or 2, and then only if the save is not
// held and the desk does not skip it. A held save leaves the visit at 2, any other at 9. Mode -1
// gives the same results as mode 1.
const ModeCase kModes[] = {
    {"save_outpatient", 0, 1, false, false, true, 9},
    {"save_only_outpatient", 1, 1, false, false, false, 9},
    {"save_and_print_outpatient", 2, 1, false, false, true, 9},
    {"minus_one_is_save_only", -1, 1, false, false, false, 9},
    {"save_inpatient", 0, 2, false, false, false, 9},
    {"save_held_with_f9", 0, 1, true, false, false, 2},
    {"print_only_held", 2, 1, true, false, false, 2},
    {"cash_desk_skips_the_row", 0, 1, false, true, false, 9},
};

class SaveModes : public SaveDbT<DbCaseTest<ModeCase>>
{
};

struct FailCase {
    const char *name;
    const char *dropped; // the table whose writer fails (chart_month: kMonthWithoutMonths); "" the payment row
    const char *message; // the last message
};

const FailCase kFailures[] = {
    {"head", "chart_head", "챠트(Head)를 저장하지 못하였습니다."},
    {"subtotals", "chart_soge", "챠트(소계)를 저장하지 못하였습니다."},
    {"diagnoses", "chart_dis", "챠트(병명)를 저장하지 못하였습니다."},
    {"order_lines", "chart_slip", "챠트(Slip)를 저장하지 못하였습니다."},
    {"physiotherapy_orders", "physic_list", "챠트를 저장하지 못하였습니다."},
    {"visit_row", "list", "챠트(List)를 저장하지 못하였습니다."},
    {"month", "chart_month", "챠트(Month)를 저장하지 못하였습니다."},
    {"last_visit", "person", "챠트를 저장하지 못하였습니다."},
    {"payment_row", "", "챠트를 저장하지 못하였습니다."},
};

class SaveFailures : public SaveDbT<DbCaseTest<FailCase>>
{
};

class ChartSave : public SaveDbT<DbTest>
{
};

} // namespace

TEST_P(SaveModes, TablesAndPaymentRow)
{
    const ModeCase &c = row();
    ChartScreen s(ChartVariant::Doctor);
    open(s, c.ipWe);
    // The hold flag is global, so it is put back right after the save. The check on the save does
    // not end the test on failure, which keeps that line reachable.
    PublicState::BoRou_Key_B = c.hold;
    // The flag is set while the desk runs, also to false, so nothing left from an earlier case
    // decides whether the row is written.
    desk->work = [&c](ScriptedDesk &) { PublicState::SuNap_Skip_B = c.deskSkips; };
    EXPECT_TRUE(save(s, c.mode));
    PublicState::BoRou_Key_B = false;

    EXPECT_EQ(rows("SELECT COUNT(*) FROM chart_head WHERE ipwe_i = ?", {c.ipWe}), QStringList{QStringLiteral("1")});
    // The five order lines belong to the stored outpatient chart. Opened as an inpatient the same
    // patient has a chart of its own without lines.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM chart_slip WHERE ipwe_i = ?", {c.ipWe}),
              QStringList{c.ipWe == 1 ? QStringLiteral("5") : QStringLiteral("0")});
    EXPECT_EQ(rows("SELECT sw_degi_i FROM list WHERE ipwe_i = ?", {c.ipWe}), QStringList{QString::number(c.waiting)});
    EXPECT_EQ(rows("SELECT ymdlast_t FROM person"), QStringList{QStringLiteral("20050610")});
    // Position 9 counted from 0 is the 10th, the day of the visit.
    EXPECT_EQ(rows("SELECT month6_t FROM chart_month").value(0).mid(9, 1), QStringLiteral("1"));
    EXPECT_EQ(count("list_append"), c.paymentRow ? 1 : 0);
    // The desk is told to leave at once in any mode but 0, while printing is asked for in mode 2
    // alone.
    EXPECT_EQ(desk->Exit_Sw_B, c.mode != 0);
    EXPECT_EQ(desk->ChartInsert_Only_Sw, c.mode != 0);
    EXPECT_EQ(desk->Print_Only_Sw, c.mode == 2);
}

ORV_DB_CASE_TEST_SUITE(SaveModes, kModes);

TEST_P(SaveFailures, StopsAtTheWriterAndChangesNothing)
{
    const FailCase &c = row();
    ChartScreen s(ChartVariant::Doctor);
    open(s);
    // Without a physiotherapy line nothing would go to physic_list, and that case would save
    // despite the missing table.
    physicLine(s, 8);
    const QString dropped = QString::fromLatin1(c.dropped);
    const QStringList before = snapshot(dropped);
    // With no table named, the tables all stay and the payment double refuses instead, which fails
    // the save at its payment row after other rows have been written. The month has its own
    // statements in place of a drop.
    if (dropped.isEmpty())
        payments->refuse = QStringLiteral("payment refused");
    else if (dropped == QLatin1String("chart_month"))
        for (const Sql &q : orvtest::kMonthWithoutMonths)
            exec(q);
    else
        exec(Sql(QStringLiteral("DROP TABLE %1").arg(dropped)));
    AdoEngine().Close_Db();

    EXPECT_FALSE(save(s, 0));

    ASSERT_FALSE(msgs->shown().isEmpty());
    EXPECT_EQ(msgs->shown().last().text, u(c.message));
    EXPECT_EQ(msgs->shown().last().title, u("챠트저장 에러"));
    if (dropped.isEmpty()) {
        EXPECT_EQ(msgs->texts(), (QStringList{QStringLiteral("payment refused"), u(c.message)}));
    }
    if (dropped == QLatin1String("chart_head")) {
        // Two messages, the database's error and the save's own: the writers that follow the head
        // did not run and add theirs.
        EXPECT_EQ(msgs->texts().size(), 2);
    }
    // The rows of the writers that had already succeeded must be gone too, so the writers have to
    // share one transaction.
    EXPECT_EQ(snapshot(dropped), before);
    // Memory must not claim more than the tables hold. A paper row or a set switch left here would
    // make the lines look forwarded when nothing was stored.
    EXPECT_EQ(s.Sp_W_PhysicOrderPaper.MaxRows(), 0);
    EXPECT_EQ(ChartRec().List.SW_Physic_I, 0);
}

ORV_DB_CASE_TEST_SUITE(SaveFailures, kFailures);

TEST_P(ChartSave, WrongClassMessageNamesBothCaptions)
{
    for (const ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        msgs->clear();
        ChartScreen s(v);
        open(s);
        // Class 7 is an inpatient one, as the message spells out, while the chart was opened as
        // outpatient; the two contradict each other in both windows.
        s.Combo_W_Slip.at(2) = 7;
        const bool saved = v == ChartVariant::Doctor ? save(s, 0) : adminSave(s, 0);
        EXPECT_FALSE(saved);
        EXPECT_EQ(msgs->texts(),
                  QStringList{u("보험구분이 잘못되어 챠트를 저장하지 못하였습니다.\r\n\r\n챠트입력상태는 '") +
                              s.Panel_W_IpWe + u("'인데 \r\n\r\n보험구분은 '07.보험입원'입니다.\r\n\r\n"
                                                  "다시 확인하시고 저장하십시요.")});
        EXPECT_EQ(msgs->titles(), QStringList{u("챠트저장 에러")});
        // The class is checked before the desk runs. The one head row is that of the chart loaded
        // at the start, and the save added none.
        EXPECT_FALSE(desk->shown);
        EXPECT_EQ(count("chart_head"), 1);
        EXPECT_EQ(count("list_append"), 0);
    }
}

TEST_P(ChartSave, ContraindicationAnsweredNoWritesNothing)
{
    ChartScreen s(ChartVariant::Doctor);
    open(s);
    // Columns 38 and 39 carry the age limit: 50 together with 3 is worded as under 50 years in the
    // message.
    s.Sp_W_Slip.setValue(3, 38, 50);
    s.Sp_W_Slip.setValue(3, 39, 3);
    const QStringList before = snapshot();
    EXPECT_FALSE(save(s, 0));
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).text, u("drug의 나이 금기가 50년미만입니다."));
    // The second button, No, is the default, so confirming without reading does not save a
    // contraindicated drug.
    EXPECT_EQ(msgs->shown().at(0).style, Msg::YesNo | Msg::DefaultButton2);
    EXPECT_FALSE(desk->shown);
    EXPECT_EQ(snapshot(), before);

    // The same screen is saved again with Yes, which shows that the refusal left it usable and
    // that the question is asked on each save.
    msgs->answer(Msg::Yes);
    EXPECT_TRUE(save(s, 0));
    EXPECT_TRUE(desk->shown);
}

TEST_P(ChartSave, CashByDefaultAndInjectionSwitch)
{
    exec(Sql("UPDATE list SET sw_etc2_i = 12"));
    AdoEngine().Close_Db();
    ChartScreen s(ChartVariant::Doctor);
    open(s);
    // The desk sets an amount to collect and no means of payment. The save then takes all 3000 as
    // cash. SuNapHal and SuNapHan differ in one letter: the first is the amount due, the second
    // the cash.
    desk->work = [](ScriptedDesk &d) {
        d.JuSa_Count_I = 2;
        orv::chart::Bank_New().Price_S_SuNapHal_S = 3000;
    };
    EXPECT_TRUE(save(s, 0));
    EXPECT_EQ(orv::chart::Bank_New().Price_S_SuNapHan_S, 3000);
    EXPECT_EQ(orv::chart::Bank_New().Price_S_SuNapHan_CH_S, 3000);
    // With a count of 2 the stored 12 stays; the second save below brings 3, and that is stored.
    EXPECT_EQ(rows("SELECT sw_etc2_i FROM list"), QStringList{QStringLiteral("12")});

    desk->work = [](ScriptedDesk &d) {
        d.JuSa_Count_I = 3;
        orv::chart::Bank_New().Price_S_SuNapHal_S = 3000;
        // The whole amount is left unpaid this time, 3000 - 3000 = 0, so there is no cash to fill
        // in.
        orv::chart::Bank_New().Price_S_MiSu_S = 3000;
    };
    EXPECT_TRUE(save(s, 0));
    EXPECT_EQ(orv::chart::Bank_New().Price_S_SuNapHan_S, 0);
    EXPECT_EQ(rows("SELECT sw_etc2_i FROM list"), QStringList{QStringLiteral("3")});
}

TEST_P(ChartSave, PhysiotherapyLinesGoToTheDeskOnce)
{
    ChartScreen s(ChartVariant::Doctor);
    open(s);
    physicLine(s, 8);
    EXPECT_TRUE(save(s, 1));
    EXPECT_EQ(rows("SELECT drname_t, code_t FROM physic_list"), QStringList{u("김치료|MM010")});
    EXPECT_EQ(rows("SELECT sw_physic_i FROM list"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(s.Sp_W_PhysicOrderPaper.text(1, 1), QStringLiteral("A"));
    EXPECT_EQ(s.Sp_W_PhysicOrderPaper.text(1, 2), QStringLiteral("01"));

    // The line is still on the screen in the second save. It must be recognised as already
    // forwarded, or the physiotherapy desk would get the order twice.
    EXPECT_TRUE(save(s, 1));
    EXPECT_EQ(count("physic_list"), 1);
    EXPECT_EQ(s.Sp_W_PhysicOrderPaper.MaxRows(), 1);
}

TEST_P(ChartSave, LastVisitNeverMovesBack)
{
    // The stored last visit is later than the chart's 2005-06-10. Dates written as yyyymmdd sort
    // as text in calendar order, so the later one can be told by comparing the two texts.
    exec(Sql("UPDATE person SET ymdlast_t = '20050701'"));
    AdoEngine().Close_Db();
    ChartScreen s(ChartVariant::Doctor);
    open(s);
    EXPECT_TRUE(save(s, 1));
    EXPECT_EQ(rows("SELECT ymdlast_t FROM person"), QStringList{QStringLiteral("20050701")});
}

// A later visit saved elsewhere after the chart read the patient stays the
// patient's last.
TEST_P(ChartSave, LastVisitStoredElsewhereSinceTheOpeningStays)
{
    ChartScreen s(ChartVariant::Doctor);
    open(s);
    // The change comes after the chart has read the patient, so the record in memory still holds
    // the older date. The later one survives only if the save compares with what is stored at the
    // time of writing.
    orvtest::execElsewhere(db, {Sql("UPDATE person SET ymdlast_t = '20050701'")});
    EXPECT_TRUE(save(s, 1));
    EXPECT_EQ(rows("SELECT ymdlast_t FROM person"), QStringList{QStringLiteral("20050701")});
}

TEST_P(ChartSave, InpatientSaveClosesTheSameDayOutpatientOnYes)
{
    ChartScreen s(ChartVariant::Doctor);
    open(s, 2);
    // The answer No declines closing the outpatient visit and nothing else: the inpatient save
    // itself still succeeds.
    msgs->answer(Msg::No);
    EXPECT_TRUE(save(s, 0));
    EXPECT_EQ(msgs->texts(), QStringList{u("환자 홍길동가 외래로 접수중입니다. 접수를 취소 할까요?")});
    EXPECT_EQ(msgs->titles(), QStringList{u("접수확인")});
    EXPECT_EQ(rows("SELECT sw_degi_i FROM list WHERE ipwe_i = 1"), QStringList{QStringLiteral("1")});

    // No answer is prepared for this second save, and the stored 9 shows that the question was
    // then taken as Yes.
    EXPECT_TRUE(save(s, 0));
    EXPECT_EQ(rows("SELECT sw_degi_i FROM list WHERE ipwe_i = 1"), QStringList{QStringLiteral("9")});
}

TEST_P(ChartSave, LoadScreenRecordGivesBackTheLoadedChart)
{
    for (const ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        ChartScreen s(v);
        open(s);
        // A copy is needed, because reading the screen back overwrites the shared record it would
        // be compared with.
        const ChartRecord loaded = ChartRec();
        orv::chart::Chart_Screen_To_Record(s, ChartRec(), setup);
        int n = 0;
        for (int i = 1; i <= ChartRecord::kOrderLines; ++i) {
            const Class_W_Rec_Chart_Slip &l = loaded.Slip(i);
            // Lines with switch 2 or 3 appear in both windows, those with 5 in the
            // administration's alone. The others never reach the grid and so cannot come back from
            // it.
            const bool shown = l.Sw_I == 2 || l.Sw_I == 3 || (v == ChartVariant::Administration && l.Sw_I == 5);
            if (!shown || l.Nm_T.isEmpty())
                continue;
            // Read back, the lines are numbered without gaps, so they are counted apart from the
            // loaded slots, which may have some in between.
            const Class_W_Rec_Chart_Slip &r = ChartRec().Slip(++n);
            SCOPED_TRACE(l.Nm_T.toStdString());
            // A line with switch 2 is text: it returns without a code and its amounts are not
            // compared. The others come back as 3, also those loaded as 5.
            EXPECT_EQ(r.Code_T, l.Sw_I == 2 ? QString() : l.Code_T);
            EXPECT_EQ(r.Nm_T, l.Nm_T);
            EXPECT_EQ(r.Sw_I, l.Sw_I == 2 ? 2 : 3);
            if (l.Sw_I == 2)
                continue;
            EXPECT_EQ(r.Dos_S, l.Dos_S);
            EXPECT_EQ(r.Day_S, l.Day_S);
            EXPECT_EQ(r.CodeY_T, l.CodeY_T);
            EXPECT_EQ(r.SuTakHosNo_T, l.SuTakHosNo_T);
            EXPECT_EQ(r.BunBoHum_I, l.BunBoHum_I);
            EXPECT_EQ(r.PriceJe_S, l.PriceJe_S);
        }
        // The counts keep the loop from passing because it compared nothing, and the empty slot
        // after the last shows that no line was added.
        EXPECT_EQ(n, v == ChartVariant::Doctor ? 5 : 6);
        EXPECT_EQ(ChartRec().Slip(n + 1).Nm_T, QString());
        int d = 0;
        for (int i = 1; i <= ChartRecord::kDiagnoses; ++i) {
            if (loaded.Dis(i).Code_T.isEmpty())
                continue;
            ++d;
            EXPECT_EQ(ChartRec().Dis(d).Code_T, loaded.Dis(i).Code_T);
            EXPECT_EQ(ChartRec().Dis(d).NmE_T, loaded.Dis(i).NmE_T);
            EXPECT_EQ(ChartRec().Dis(d).DisKwa_I, loaded.Dis(i).DisKwa_I);
            EXPECT_EQ(ChartRec().Dis(d).Mansung_I, loaded.Dis(i).Mansung_I);
        }
        EXPECT_EQ(d, 3);
    }
}

TEST_P(ChartSave, SaveOnlyOfTheAdministrationChartKeepsThePaidAmounts)
{
    ChartScreen s(ChartVariant::Administration);
    desk->work = [](ScriptedDesk &) {
        ChartRec().List.Price_S_Tot_S = 1;
        ChartRec().List.Price_S_SuNap_S = 2;
        ChartRec().List.Price_S_SuNaped_S = 3;
        ChartRec().List.Price_S_SuNapedII_S = 4;
    };
    // Stored before the opening, so the chart reads 700, 800 and 900 as the visit's amounts. The
    // desk's 2, 3 and 4 are there to reveal whether its figures replace them.
    exec(Sql("UPDATE list SET price_s_sunap_s = 700, price_s_sunaped_s = 800, price_s_sunapedii_s = 900"));
    AdoEngine().Close_Db();
    open(s);
    // Emptying the code removes the second of three diagnoses, and the third moves up to row 2
    // when stored.
    s.Sp_W_Dis.setText(2, 2, QString());
    EXPECT_TRUE(adminSave(s, 1));
    EXPECT_TRUE(desk->Exit_Sw_B);
    // The amount to collect is the pricing's; what was paid stays over the cash desk's figures.
    EXPECT_EQ(rows("SELECT price_s_sunap_s, price_s_sunaped_s, price_s_sunapedii_s FROM list"),
              QStringList{QStringLiteral("0.0000|800.0000|900.0000")});
    EXPECT_EQ(rows("SELECT row_i, code_t FROM chart_dis ORDER BY row_i"),
              (QStringList{QStringLiteral("1|J00"), QStringLiteral("2|M54")}));
    EXPECT_EQ(count("list_append"), 0);

    // A full save, unlike the one before, takes over the desk's amounts: 2 to collect and 3 paid.
    EXPECT_TRUE(adminSave(s, 0));
    EXPECT_EQ(rows("SELECT price_s_sunap_s, price_s_sunaped_s FROM list"),
              QStringList{QStringLiteral("2.0000|3.0000")});
}

TEST_P(ChartSave, AdministrationContraindicationsOnlyInformWithTheOption)
{
    // The pair is entered as AAAA and BBBB, while the lines carry BBBB01 first and AAAA02 second.
    // The match therefore has to ignore the order and what follows the first four characters.
    Dur_Dim().at(1) = orv::masterdata::Dur_Key_T(QStringLiteral("AAAA"), QStringLiteral("BBBB"));
    ChartScreen s(ChartVariant::Administration);
    open(s);
    for (int row : {3, 5}) {
        s.Sp_W_Slip.setText(row, 37, QStringLiteral("Y"));
        s.Sp_W_Slip.setText(row, 40, row == 3 ? QStringLiteral("BBBB01") : QStringLiteral("AAAA02"));
    }
    s.Sp_W_Slip.setValue(6, 38, 50);
    s.Sp_W_Slip.setValue(6, 39, 3);
    EXPECT_TRUE(adminSave(s, 0));
    EXPECT_TRUE(msgs->shown().isEmpty());

    // Without the option the same screen was saved in silence. With it both findings come in one
    // message that has an OK button alone, so there is nothing to refuse and the save goes
    // through.
    setup.User.Etc_Dur_HakInInsert_B = true;
    EXPECT_TRUE(adminSave(s, 0));
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).style, Msg::OKOnly);
    EXPECT_EQ(msgs->shown().at(0).text,
              u("drug의 성분(BBBB01)은lab의 성분(AAAA02)과 병용금기의약품 입니다.\r\n\r\n"
                "unknown의 나이 금기가 50년미만입니다."));
}

// The server ends the save's own session as it commits: the save is told
// once, as one that may or may not have been stored, not as "not saved";
// read afresh, the tables show what the server kept.
TEST_P(ChartSave, ALinkEndedAtTheCommitIsToldOnceAsMaybeStored)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no link to lose";
    ChartScreen s(ChartVariant::Doctor);
    open(s);
    const QStringList before = snapshot();
    exec(Sql("CREATE FUNCTION orvtest_end_session() RETURNS trigger LANGUAGE plpgsql AS"
             " $fn$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NULL; END $fn$"));
    // A deferred constraint trigger runs at the commit and not at the insert. All writers have
    // then succeeded, and the link breaks at the one point where the client cannot know the
    // outcome.
    exec(Sql("CREATE CONSTRAINT TRIGGER orvtest_at_commit AFTER INSERT OR UPDATE ON chart_head"
             " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION orvtest_end_session()"));
    AdoEngine().Close_Db();

    EXPECT_FALSE(save(s, 0));

    // Exactly one message: none of the writers' own failure texts may follow, as they would state
    // that nothing was saved.
    EXPECT_EQ(msgs->texts(), QStringList{AdoConnection::unsureCommitText()});
    EXPECT_EQ(snapshot(), before) << "the server ended the transaction: nothing stored";
    // Left in place, the trigger would end any later session that commits a chart head.
    exec(Sql("DROP TRIGGER orvtest_at_commit ON chart_head; DROP FUNCTION orvtest_end_session()"));
}

ORV_DB_TEST_SUITE(ChartSave);

// Numbers typed into the order lines, as both chains read them: what reads
// is stored as the number seen; inf, nan, a negative dose or days and text
// that is no number refuse the save before anything is priced or written,
// naming the column, with the grid's cursor on the cell.
struct TypedLineCase {
    const char *name;
    ChartVariant variant;
    int col;
    const char *typed;        // UTF-8
    const char *refusedField; // nullptr: stored
    // The defaults let the refused cases end at the field name, since they have no stored value to
    // compare.
    const char *column = "";
    double stored = 0;
};

// 1e300 fits into a double and is refused all the same for being in exponent form, whereas 1e999
// does not fit at all. Separators and full-width digits are readable numbers: they give 1234 and
// 12.
const TypedLineCase kTypedLines[] = {
    {"doctor_dose_in_exponent_form", ChartVariant::Doctor, 3, "1e300", "Dos - 1일 총투약량"},
    {"doctor_days_nan", ChartVariant::Doctor, 4, "nan", "Day - 처방일수"},
    {"doctor_dose_word", ChartVariant::Doctor, 3, "abc", "Dos - 1일 총투약량"},
    {"doctor_days_negative", ChartVariant::Doctor, 4, "-5", "Day - 처방일수"},
    {"administration_dose_beyond_double", ChartVariant::Administration, 3, "1e999", "Dos - 1일 총투약량"},
    {"administration_unit_price_inf", ChartVariant::Administration, 9, "inf", "단가"},
    {"doctor_dose_with_separators", ChartVariant::Doctor, 3, "1,234", nullptr, "dos_s", 1234},
    {"administration_days_in_full_width_digits", ChartVariant::Administration, 4, "１２", nullptr, "day_s", 12},
};

class TypedLines : public SaveDbT<DbCaseTest<TypedLineCase>>
{
};

TEST_P(TypedLines, StoredAsSeenOrRefusedBeforeAnythingIsWritten)
{
    const TypedLineCase &c = row();
    ChartScreen s(c.variant);
    open(s);
    int line = 2;
    // The order line is searched by its code, because the administration window shows one line
    // more and the row can differ between the variants.
    while (line < s.Sp_W_Slip.MaxRows() && s.Sp_W_Slip.text(line, 1) != QLatin1String("NOPE"))
        ++line;
    s.Sp_W_Slip.setText(line, c.col, QString::fromUtf8(c.typed));
    const QStringList before = snapshot();
    const bool saved = c.variant == ChartVariant::Doctor ? save(s, 0) : adminSave(s, 0);
    if (!c.refusedField) {
        EXPECT_TRUE(saved) << msgs->texts().join(QLatin1Char('|')).toStdString();
        // The temporary byte array lives until the whole statement ends, so the pointer into it is
        // still valid while the query runs.
        const QStringList stored = rows(QStringLiteral("SELECT %1 FROM chart_slip WHERE code_t = ?")
                                            .arg(QLatin1String(c.column)).toLatin1().constData(),
                                        {QStringLiteral("NOPE")});
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored.at(0).toDouble(), c.stored);
        return;
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_TRUE(msgs->shown().at(0).text.startsWith(u(c.refusedField) + u("에는"))) << msgs->texts().at(0).toStdString();
    EXPECT_FALSE(desk->shown) << "no cash desk";
    EXPECT_EQ(snapshot(), before) << "nothing written";
    EXPECT_EQ(s.Sp_W_Slip.text(s.Sp_W_Slip.activeRow(), 1), QStringLiteral("NOPE"));
    // The cursor on the typed cell takes the user straight to the value the message is about.
    EXPECT_EQ(s.Sp_W_Slip.activeCol(), c.col);
    EXPECT_EQ(s.Sp_W_Slip.text(s.Sp_W_Slip.activeRow(), c.col), QString::fromUtf8(c.typed)) << "the cell stays as typed";
}

ORV_DB_CASE_TEST_SUITE(TypedLines, kTypedLines);


TEST_P(ChartSave, PatientClassAndMemosWrittenBackCutToSixtyBytes)
{
    ChartScreen s(ChartVariant::Doctor);
    open(s);
    s.Combo_W_Slip.at(2) = 3;
    // With class 3 the chosen 4 is stored as 1. With class 2 further down the same 4 is stored
    // unchanged, so the second value depends on the first.
    s.Combo_W_Slip.at(3) = 4;
    EXPECT_TRUE(orv::chart::Person_BoHumMemo_Update(s, ChartRec()).ok);
    EXPECT_EQ(rows("SELECT bunbohum_i, bunjinrou_i, memo_t FROM person"), QStringList{u("3|1|환자메모")});

    s.Combo_W_Slip.at(2) = 2;
    s.Combo_W_Slip.at(3) = 4;
    // At two bytes each, 35 Korean characters make 70 bytes. The cut at 60 leaves 30 of them, and
    // the characters behind them go too. The other memo is stored as it was loaded.
    s.Text_W_In.at(1) = QString(35, QChar(0xAC00)) + QStringLiteral("'; --");
    EXPECT_TRUE(orv::chart::Person_BoHumMemo_Update(s, ChartRec()).ok);
    EXPECT_EQ(rows("SELECT bunbohum_i, bunjinrou_i, memo_t, memosend_t FROM person"),
              QStringList{QStringLiteral("2|4|") + QString(30, QChar(0xAC00)) + u("|전달메모")});
}

namespace {

// A desk's mark on the visit row stored while the chart is open, and the
// window whose save follows it.
struct DeskMarkCase {
    const char *name;
    ChartVariant variant;
    const char *column; // the desk's switch
    // In those cases the stored 9 comes from the chart itself. If the save took it for an unsaved
    // change of its own, it would write 9 again over the desk's 3.
    bool paperWroteFirst; // the chart's paper wrote the switch itself before (result confirmed: 9)
};

const DeskMarkCase kDeskMarks[] = {
    {"xray_desk_doctor", ChartVariant::Doctor, "sw_xray_i", false},
    {"xray_desk_administration", ChartVariant::Administration, "sw_xray_i", false},
    {"lab_desk_doctor", ChartVariant::Doctor, "sw_lab_i", false},
    {"after_the_xray_papers_own_write", ChartVariant::Doctor, "sw_xray_i", true},
    {"after_the_lab_papers_own_write", ChartVariant::Doctor, "sw_lab_i", true},
};

class DeskMarks : public SaveDbT<DbCaseTest<DeskMarkCase>>
{
};

} // namespace

// The chart opened, a desk marks its work done on the visit row, then the
// chart is saved: the mark stays. Also when the chart's own order paper had
// written that switch itself after the opening (the paper's write is what
// the chart knows stored, not a change its save still has to make).
TEST_P(DeskMarks, ADesksMarkStoredMeanwhileSurvivesTheSave)
{
    const DeskMarkCase &c = row();
    const QString column = QLatin1String(c.column);
    const auto stored = [&column] { return orvtest::rows(Sql(QStringLiteral("SELECT %1 FROM list").arg(column))); };
    // The clock is fixed so that the time written to the visit row can be compared to the second.
    Clock::setFixed(QDateTime(QDate(2005, 6, 10), QTime(11, 20, 0)));
    ChartScreen s(c.variant);
    open(s);
    if (c.paperWroteFirst && column == QLatin1String("sw_xray_i")) {
        orv::chart::runXrayCommand(s, orv::chart::XrayCommand::TakenConfirmed, {}, ChartRec(), setup);
    } else if (c.paperWroteFirst) {
        setup.User.User_DrName_T = QStringLiteral("Kim");
        orv::chart::runPaperCommand(s, orv::chart::PaperKind::Lab, orv::chart::PaperCommand::ResultConfirmed, {},
                                    ChartRec(), setup);
    }
    // Checks the starting point: 9 if the paper has really written its switch, else 0. Otherwise
    // the desk's 3 would not be tested against the value the case is about.
    ASSERT_EQ(stored(), QStringList{c.paperWroteFirst ? QStringLiteral("9") : QStringLiteral("0")});
    // Done on another connection after the opening, so the chart's record does not know of the 3
    // and still holds 0 or 9.
    orvtest::execElsewhere(db, {Sql(QStringLiteral("UPDATE list SET %1 = 3, sw_degi_i = 1").arg(column))});

    EXPECT_TRUE(c.variant == ChartVariant::Doctor ? save(s, 0) : adminSave(s, 1));

    EXPECT_EQ(stored(), QStringList{QStringLiteral("3")});
    // The new time proves that the save did write this row, so the mark was kept by leaving out
    // its column and not by skipping the update.
    EXPECT_EQ(rows("SELECT timejinrou_t FROM list"), QStringList{QStringLiteral("11:20:00")})
        << "the chart's own columns written";
}

ORV_DB_CASE_TEST_SUITE(DeskMarks, kDeskMarks);

// A switch the save's own rule sets is written whatever is stored: new
// physiotherapy lines forwarded by either window's save mark the visit
// ordered (1), also over the desk's "done" (3) stored since the chart read
// the visit as ordered; a save that forwards nothing leaves the mark.
TEST_P(ChartSave, ForwardedPhysiotherapyLinesMarkTheVisitOrderedOverTheDesksMark)
{
    for (const ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        SCOPED_TRACE(v == ChartVariant::Doctor ? "doctor" : "administration");
        // Both windows run on the same database. The order and the chart line from the first round
        // have to go, or the line would count as already forwarded in the second.
        exec(Sql("DELETE FROM physic_list"));
        exec(Sql("DELETE FROM chart_slip WHERE code_t = '-PA-01'"));
        exec(Sql("UPDATE list SET sw_physic_i = 1"));
        AdoEngine().Close_Db();
        ChartScreen s(v);
        open(s);
        // The desk reports done after the chart has read the visit as ordered, so the record says
        // 1 while the table says 3.
        orvtest::execElsewhere(db, {Sql("UPDATE list SET sw_physic_i = 3")});
        EXPECT_TRUE(v == ChartVariant::Doctor ? save(s, 1) : adminSave(s, 1));
        EXPECT_EQ(rows("SELECT sw_physic_i FROM list"), QStringList{QStringLiteral("3")}) << "nothing forwarded";

        // The record already holds 1 and forwarding sets 1 again. Comparing with the loaded value
        // would show no change, so the save has to write this switch because its rule set it.
        physicLine(s, 8);
        EXPECT_TRUE(v == ChartVariant::Doctor ? save(s, 1) : adminSave(s, 1));
        EXPECT_EQ(rows("SELECT code_t FROM physic_list"), QStringList{QStringLiteral("MM010")});
        EXPECT_EQ(rows("SELECT sw_physic_i FROM list"), QStringList{QStringLiteral("1")});
    }
}
