/*
 * Runs the order paper commands for laboratory and physiotherapy against a test database and
 * checks the places they touch: the paper grid, the order grid, the switch in the chart record,
 * the order table and the visit row in list. openPatient prepares the screen, mark and paperRow
 * set the starting state, and a PaperHost supplies callbacks that stand for order entry,
 * questions, messages and saving. The table of switch cases covers how a command moves the switch
 * between 0, 1 and 9 and when it writes the visit row. The last tests call the line entry and copy
 * steps directly, without a database.
 */
#include "chart/laborders/labdb.h"

#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "chart/laborders/labpapers.h"
#include "chart/screen/chartscreen.h"
#include "chart/services/class_w_chartmodule.h"

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
using orv::chart::PaperCommand;
using orv::chart::PaperKind;
using orvtest::kChartNo;
using orvtest::rows;
using orvtest::u;

namespace {

const QString kPaperYmd = QStringLiteral("20260131");
const QString kDoctor = QStringLiteral("Kim");

// A chart screen with a patient open and a small laboratory and
// physiotherapy catalogue (lines 1-3, the empty row 4).
void openPatient(ChartScreen &s)
{
    s.Mask_W_In[0] = kChartNo;
    s.Mask_W_In[1] = kPaperYmd;
    s.DateCombo_W_Slip = kPaperYmd;
    s.Panel_W_Kwa = u("01.내과");
    s.Panel_W_IpWe = orv::chart::traits(s.variant).ipWeOutCaption;
    s.Panel_W_Inf[0] = u("홍길동");
    s.Panel_W_Inf[3] = QStringLiteral("40.03");
    // Five different values, so that the visit row shows which combo went into which column. The
    // insurance column receives 3 and the next one 2, so the order of the combos is not the order
    // of the columns.
    s.Combo_W_Slip = {{1, 2, 3, 4, 5}};
    for (SpreadModel *cat : {&s.Sp_W_LabSetup, &s.Sp_W_PhysicSetup}) {
        cat->setMaxCols(7);
        cat->setMaxRows(4);
        // The columns are group, number, code and name. An asterisk as the number makes the line a
        // heading, and a heading has no code.
        const QStringList lines[] = {{QStringLiteral("A"), QStringLiteral("*"), QString(), u("혈액")},
                                     {QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("C1"), QStringLiteral(" WBC")},
                                     {QStringLiteral("B"), QStringLiteral("12"), QStringLiteral("UA1"), u(" 요당")}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                cat->setText(r + 1, c + 1, lines[r].at(c));
    }
    // The kept row count includes the empty row 4.
    s.LabSetupMaxRow_I = 4;
    s.PhysicSetupMaxRow_I = 4;
    s.Sp_W_LabOrderPaper.setMaxCols(7);
    s.Sp_W_PhysicOrderPaper.setMaxCols(7);
}

// Marks a line the way a click in the catalogue does, by the background colour of its name cell.
// The commands find the chosen lines by that colour.
void mark(SpreadModel &cat, int row) { cat.setBackColor(row, 4, WinColor_To_QColor(Class_W_Const::Color_Pinc)); }

// Appends a row without a name: column 0 holds the doctor, 1 to 3 the group, number and code. The
// doctor in column 0 decides whose row it is when a command deletes or clears.
void paperRow(SpreadModel &paper, const QString &doctor, const QString &g, const QString &n, const QString &code)
{
    const int r = paper.MaxRows() + 1;
    paper.setMaxRows(r);
    paper.setText(r, 0, doctor);
    paper.setText(r, 1, g);
    paper.setText(r, 2, n);
    paper.setText(r, 3, code);
}

// The order grid's lines from row 2: code|dose|days|usage.
QStringList slipLines(const SpreadModel &slip)
{
    // The name in column 2 is left out. A cleared line above the last used row still appears, as
    // three bars, so the result also shows that lines are not moved up.
    QStringList out;
    for (int r = 2; r <= orv::chart::SlipSpread_LastRow_I(slip); ++r)
        out << QStringList{slip.text(r, 1), slip.text(r, 3), slip.text(r, 4), slip.text(r, 5)}.join(QLatin1Char('|'));
    return out;
}

// Order entry's stand-in: the code's line with the dose, days and usage handed over.
orv::chart::SlipCodeEnter standInEntry(SpreadModel &slip)
{
    // The grid is captured by reference and must outlive the returned function. The two short
    // arguments and the string between them are ignored.
    return [&slip](int row, const QString &code, double dos, double day, const QString &yb, short, const QString &,
                   short) {
        slip.setText(row, 1, code);
        slip.setText(row, 2, QStringLiteral("name ") + code);
        slip.setValue(row, 3, dos);
        slip.setValue(row, 4, day);
        slip.setText(row, 5, yb);
    };
}

orv::app::SetupRecord doctorSetup()
{
    orv::app::SetupRecord setup;
    // The user's name is what makes a paper row or an order line the doctor's own. It must equal
    // kDoctor for the tests to tell own rows from those of Lee.
    setup.User.User_DrName_T = kDoctor;
    setup.User.UserKwaTabIndex = 1;
    // Fee codes for urinalysis by the number of items: B4 up to 4 items, B7 from 5 to 7, B10 at 8.
    setup.Kwa(1).Jin.UA4_T = QStringLiteral("B4");
    setup.Kwa(1).Jin.UA7_T = QStringLiteral("B7");
    setup.Kwa(1).Jin.UA10_T = QStringLiteral("B10");
    return setup;
}

QStringList visitRow()
{
    // The tests pick fields by position: 0 to 2 are the switches, 3 to 5 name, age and doctor, 6
    // the treatment time, 7 the reception time, 8 to 11 the visit classes. A change in the column
    // order must be followed in every section call.
    return rows(Sql("SELECT sw_lab_i, sw_physic_i, sw_degi_i, nm_t, age_t, nm_dr_t, timejinrou_t, timejubsu_t,"
                    " bunbohum_i, bunchojejin_i, bunjinrou_i, bunnewon_i FROM list WHERE chartno_t = ? AND ymd_t = ?"
                    " AND kwa_i = 1 AND ipwe_i = 1",
                    {kChartNo, kPaperYmd}));
}

// One command run from a given state. The two rows on the paper are set apart because a command
// treats the doctor's own rows and those of others differently, for the switch as well as for the
// visit row.
struct SwitchCase {
    const char *name;
    ChartVariant variant;
    PaperCommand command;
    bool marked;          // catalogue line 2 marked
    bool doctorOnPaper;   // a row of the doctor on the paper before
    bool otherOnPaper;    // a row of another doctor
    short before;
    short after;
    bool written;         // the visit row written
};

constexpr ChartVariant D = ChartVariant::Doctor, A = ChartVariant::Administration;
// With nothing marked and no own row the two windows differ: an order with transfer sets 1 in the
// doctor's window, while administration keeps 9 and turns 1 into 0. Clearing a paper without own
// rows gives 0 for the doctor and leaves 1 in administration. A delete or clear writes the visit
// row when it empties the paper, not while rows of another doctor remain, and a transfer alone
// does not write it.
const SwitchCase kSwitches[] = {
    {"transfer_and_order_marked", D, PaperCommand::OrderAndTransfer, true, false, false, 0, 1, true},
    {"transfer_and_order_nothing_doctor", D, PaperCommand::OrderAndTransfer, false, false, false, 9, 1, true},
    {"transfer_and_order_nothing_admin", A, PaperCommand::OrderAndTransfer, false, false, false, 9, 9, true},
    {"transfer_and_order_nothing_admin_from_1", A, PaperCommand::OrderAndTransfer, false, false, true, 1, 0, true},
    {"order_only_marked_after_confirmed", D, PaperCommand::OrderOnly, true, false, false, 9, 1, true},
    {"order_only_nothing", A, PaperCommand::OrderOnly, false, false, false, 1, 0, true},
    {"transfer_only_nothing", D, PaperCommand::TransferOnly, false, false, false, 1, 0, false},
    {"transfer_only_marked", A, PaperCommand::TransferOnly, true, false, false, 0, 1, false},
    {"transfer_only_own_rows_keep_9_as_1", D, PaperCommand::TransferOnly, false, true, false, 9, 1, false},
    {"result_confirmed_empty_paper", D, PaperCommand::ResultConfirmed, false, false, false, 0, 9, true},
    {"result_confirmed_admin", A, PaperCommand::ResultConfirmed, false, true, false, 1, 9, true},
    {"line_delete_last_own_row", D, PaperCommand::LineDelete, false, true, false, 1, 0, true},
    {"line_delete_own_row_others_remain", A, PaperCommand::LineDelete, false, true, true, 1, 0, false},
    {"clear_all_own_rows", D, PaperCommand::ClearAll, false, true, false, 1, 0, true},
    {"clear_all_others_remain", A, PaperCommand::ClearAll, false, true, true, 1, 0, false},
    {"clear_all_nothing_own_doctor", D, PaperCommand::ClearAll, false, false, true, 1, 0, false},
    {"clear_all_nothing_own_admin", A, PaperCommand::ClearAll, false, false, true, 1, 1, false},
};

class PaperSwitches : public orvtest::LabDb<DbCaseTest<SwitchCase>>
{
};

} // namespace

TEST_P(PaperSwitches, CommandSetsTheSwitchAndWritesTheVisitRow)
{
    const SwitchCase &c = row();
    ChartScreen s(c.variant);
    openPatient(s);
    if (c.marked)
        mark(s.Sp_W_LabSetup, 2);
    if (c.doctorOnPaper)
        paperRow(s.Sp_W_LabOrderPaper, kDoctor, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("C1"));
    if (c.otherOnPaper)
        paperRow(s.Sp_W_LabOrderPaper, QStringLiteral("Lee"), QStringLiteral("A"), QStringLiteral("1"),
                 QStringLiteral("C1"));
    // LineDelete works on the active row. The own row is added first, so row 1 belongs to the
    // doctor in both line delete cases. The arguments are column, then row.
    s.Sp_W_LabOrderPaper.setActiveCell(4, 1);
    ChartRecord rec;
    rec.List.SW_Lab_I = c.before;
    const orv::app::SetupRecord setup = doctorSetup();
    orv::chart::PaperHost host;
    host.enter = standInEntry(s.Sp_W_Slip);
    // Each question is answered with yes, otherwise the delete and clear cases would stop before
    // they change anything.
    host.ask = [](const QString &, const QString &, bool) { return true; };
    QList<Verdict> shown;
    host.show = [&shown](const Verdict &v) { shown << v; };

    orv::chart::runPaperCommand(s, PaperKind::Lab, c.command, host, rec, setup);

    EXPECT_EQ(rec.List.SW_Lab_I, c.after);
    // No visit row exists before the command, so an empty result means that the command did not
    // write one.
    const QStringList visit = visitRow();
    if (c.written) {
        ASSERT_EQ(visit.size(), 1) << "the missing visit row is added";
        EXPECT_EQ(visit.first().section(QLatin1Char('|'), 0, 5), QStringLiteral("%1|0|0|").arg(c.after) + u("홍길동|40.03|Kim"));
        EXPECT_EQ(visit.first().section(QLatin1Char('|'), 6, 6), visit.first().section(QLatin1Char('|'), 7, 7))
            << "reception and treatment time are the command's time";
        EXPECT_EQ(visit.first().section(QLatin1Char('|'), 8), QStringLiteral("3|2|4|5"))
            << "the visit classes of the screen's combos";
    } else {
        EXPECT_TRUE(visit.isEmpty());
    }
    EXPECT_TRUE(shown.isEmpty());
}

ORV_DB_CASE_TEST_SUITE(PaperSwitches, kSwitches);

using PaperCommands = orvtest::LabDb<DbTest>;

TEST_P(PaperCommands, OrderAndTransferTwiceAppendsTwiceAndSendsTheWholePaper)
{
    ChartScreen s(ChartVariant::Doctor);
    openPatient(s);
    mark(s.Sp_W_LabSetup, 2);
    ChartRecord rec;
    const orv::app::SetupRecord setup = doctorSetup();
    orv::chart::PaperHost host;
    host.enter = standInEntry(s.Sp_W_Slip);
    // The flag is static and may still be set by an earlier test, so it is reset before the
    // commands that must set it.
    PublicState::Order_Sent_B = false;

    orv::chart::runPaperCommand(s, PaperKind::Lab, PaperCommand::OrderAndTransfer, host, rec, setup);
    orv::chart::runPaperCommand(s, PaperKind::Lab, PaperCommand::OrderAndTransfer, host, rec, setup);

    EXPECT_EQ(s.Sp_W_LabOrderPaper.MaxRows(), 2);
    EXPECT_EQ(orvtest::gridRowText(s.Sp_W_LabOrderPaper, 2, 7), QStringLiteral("Kim|A|1|C1| WBC|||"));
    // Two lines, not three: the line entered by the first run is replaced when the second run
    // enters both paper rows. The usage is L for laboratory followed by the doctor's name.
    EXPECT_EQ(slipLines(s.Sp_W_Slip), QStringList({QStringLiteral("C1|0|0|LKim"), QStringLiteral("C1|0|0|LKim")}))
        << "the doctor's lines rebuilt from the whole paper";
    // The table is replaced in the same way. Appending the whole paper to the first transfer would
    // leave three rows.
    EXPECT_EQ(rows(Sql("SELECT listrow_i, drname_t, code_t FROM lab_list WHERE chartno_t = ? ORDER BY listrow_i",
                       {kChartNo})),
              QStringList({QStringLiteral("1|Kim|C1"), QStringLiteral("2|Kim|C1")}));
    EXPECT_TRUE(PublicState::Order_Sent_B);
}

TEST_P(PaperCommands, ClearAllOfOneDoctorKeepsTheOtherDoctorsRowsAndDeskRows)
{
    ChartScreen s(ChartVariant::Doctor);
    openPatient(s);
    paperRow(s.Sp_W_LabOrderPaper, kDoctor, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("C1"));
    paperRow(s.Sp_W_LabOrderPaper, QStringLiteral("Lee"), QStringLiteral("B"), QStringLiteral("12"),
             QStringLiteral("UA1"));
    // Both doctors' rows are put into the database first, so the check at the end can tell a
    // delete of one doctor's rows from a delete of the whole paper.
    ASSERT_TRUE(ChartModule().Lab_Order_Insert(s.Sp_W_LabOrderPaper, kChartNo, kPaperYmd, u("홍길동"), 1, 1).ok);
    s.Sp_W_Slip.setText(2, 1, QStringLiteral("C1"));
    // Written in lower case on purpose: the line must still be recognised as belonging to Kim.
    s.Sp_W_Slip.setText(2, 5, QStringLiteral("lkim"));
    s.Sp_W_Slip.setText(3, 1, QStringLiteral("B4"));
    // The urinalysis fee line carries LABOR and no doctor's name, so it cannot be matched by
    // doctor and has to be cleared by this usage.
    s.Sp_W_Slip.setText(3, 5, QStringLiteral("LABOR"));
    s.Sp_W_Slip.setText(4, 1, QStringLiteral("X1"));
    s.Sp_W_Slip.setText(4, 5, QStringLiteral("LLee"));
    ChartRecord rec;
    rec.List.SW_Lab_I = 1;
    orv::chart::PaperHost host;
    QStringList asked;
    host.ask = [&asked](const QString &text, const QString &title, bool) {
        asked << title + QLatin1Char(':') + text;
        return true;
    };

    orv::chart::runPaperCommand(s, PaperKind::Lab, PaperCommand::ClearAll, host, rec, doctorSetup());

    // Two questions in this order: the first concerns the paper, the second warns that the rows
    // already sent to the laboratory are deleted too.
    EXPECT_EQ(asked, QStringList({QStringLiteral("LabOrderPaper Clear:Clear? (Laboratory OrderPaper)"),
                                  u("LabOrderPaper Delete:검사실에 전달된 Database도 삭제합니다.")}));
    ASSERT_EQ(s.Sp_W_LabOrderPaper.MaxRows(), 1);
    EXPECT_EQ(s.Sp_W_LabOrderPaper.text(1, 0), QStringLiteral("Lee"));
    // The cleared lines stay as empty rows 2 and 3, and Lee's line keeps its place in row 4.
    EXPECT_EQ(slipLines(s.Sp_W_Slip), QStringList({QStringLiteral("|||"), QStringLiteral("|||"),
                                                   QStringLiteral("X1|||LLee")}))
        << "the doctor's own lines and the urinalysis line are cleared";
    EXPECT_EQ(rows(Sql("SELECT drname_t FROM lab_list WHERE chartno_t = ?", {kChartNo})), QStringList{QStringLiteral("Lee")});
    EXPECT_EQ(rec.List.SW_Lab_I, 0);
    EXPECT_TRUE(visitRow().isEmpty()) << "not written while another doctor's rows remain";
}

TEST_P(PaperCommands, LineDeleteOnAnotherDoctorsRowDoesNothing)
{
    ChartScreen s(ChartVariant::Administration);
    openPatient(s);
    paperRow(s.Sp_W_LabOrderPaper, QStringLiteral("Lee"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("C1"));
    // The active row belongs to Lee while the user is Kim, so the command must stop before the
    // paper, the order lines, the switch and the database.
    s.Sp_W_LabOrderPaper.setActiveCell(4, 1);
    s.Sp_W_Slip.setText(2, 1, QStringLiteral("C1"));
    s.Sp_W_Slip.setText(2, 5, QStringLiteral("LKim"));
    ChartRecord rec;
    rec.List.SW_Lab_I = 1;
    orv::chart::PaperHost host;
    host.ask = [](const QString &, const QString &, bool) { return true; };

    orv::chart::runPaperCommand(s, PaperKind::Lab, PaperCommand::LineDelete, host, rec, doctorSetup());

    EXPECT_EQ(s.Sp_W_LabOrderPaper.MaxRows(), 1);
    EXPECT_EQ(slipLines(s.Sp_W_Slip), QStringList{QStringLiteral("C1|||LKim")});
    EXPECT_EQ(rec.List.SW_Lab_I, 1);
    // An empty table shows that the remaining paper was not transferred either.
    EXPECT_TRUE(rows(Sql("SELECT code_t FROM lab_list")).isEmpty());
}

TEST_P(PaperCommands, SaveOnOrderNeedsTheSaveAndWritesTheWaitingState)
{
    for (const bool mayChartSave : {true, false}) {
        // Both passes share one database, so the visit row of the first pass must go before the
        // second starts.
        exec(Sql("DELETE FROM list"));
        ChartScreen s(ChartVariant::Doctor);
        openPatient(s);
        mark(s.Sp_W_LabSetup, 2);
        ChartRecord rec;
        // The patient starts as waiting. A successful save ends that state, a refused one must
        // leave it.
        rec.List.SW_Degi_I = 1;
        orv::app::SetupRecord setup = doctorSetup();
        // With this option set, the order also saves the chart through saveChart and, if that
        // succeeds, shows the chart tab.
        setup.User.Cho_LabToChartInsert_B = true;
        orv::chart::PaperHost host;
        int saves = 0, tabs = 0;
        host.saveChart = [&](ChartScreen &) {
            ++saves;
            return mayChartSave;
        };
        host.showChartTab = [&tabs] { ++tabs; };

        orv::chart::runPaperCommand(s, PaperKind::Lab, PaperCommand::OrderAndTransfer, host, rec, setup);

        EXPECT_EQ(saves, 1);
        EXPECT_EQ(tabs, mayChartSave ? 1 : 0);
        EXPECT_EQ(visitRow().value(0).section(QLatin1Char('|'), 0, 2), mayChartSave ? QStringLiteral("1|0|0")
                                                                                      : QStringLiteral("1|0|0"));
        EXPECT_EQ(rec.List.SW_Degi_I, mayChartSave ? 0 : 1) << "without the right the waiting state stays";
        EXPECT_EQ(rows(Sql("SELECT code_t FROM lab_list WHERE chartno_t = ?", {kChartNo})).size(), 1)
            << "the order goes out either way";
        // Otherwise the second pass would no longer start from an empty order table, and its count
        // of one row would prove nothing.
        exec(Sql("DELETE FROM lab_list"));
    }
}

TEST_P(PaperCommands, VisitRowKeepsItsReceptionWhenItExists)
{
    // The reception time, the insurance class 7 and the waiting switch 1 differ from what the
    // screen and the record hold, so an overwrite would show. The physiotherapy switch 9 is the
    // one that must change to 1.
    exec(Sql::insert(QStringLiteral("list"),
                     {QStringLiteral("chartno_t"), QStringLiteral("ymd_t"), QStringLiteral("kwa_i"),
                      QStringLiteral("ipwe_i"), QStringLiteral("timejubsu_t"), QStringLiteral("bunbohum_i"),
                      QStringLiteral("sw_degi_i"), QStringLiteral("sw_physic_i")},
                     {kChartNo, kPaperYmd, 1, 1, QStringLiteral("09:00:00"), 7, 1, 9}));
    ChartScreen s(ChartVariant::Doctor);
    openPatient(s);
    s.Panel_W_Inf[0] = u("가나다라마바사아자차카타파하");
    ChartRecord rec;
    rec.List.SW_Physic_I = 1;
    // A decoy: the paper written is physiotherapy, so this 9 must not reach the laboratory column,
    // which stays 0.
    rec.List.SW_Lab_I = 9;

    EXPECT_EQ(orv::chart::writeVisitRow(s, PaperKind::Physic, rec, false, doctorSetup()), Verdict::done());

    const QString visit = visitRow().value(0);
    // The name has 14 syllables, 28 bytes at two bytes each, and is cut after 10 syllables.
    EXPECT_EQ(visit.section(QLatin1Char('|'), 0, 5), u("0|1|1|가나다라마바사아자차|40.03|Kim"));
    // The comparison starts at field 7 and passes over the treatment time in field 6, which has no
    // fixed value to compare with. The classes stay 7, 0, 0, 0 and do not become the 3, 2, 4, 5 of
    // the combos, which are used when the row is added.
    EXPECT_EQ(visit.section(QLatin1Char('|'), 7), QStringLiteral("09:00:00|7|0|0|0"))
        << "only the physiotherapy switch, the name cut to 20 bytes";
}

TEST_P(PaperCommands, DeleteRoutineRemovesHeadAndItems)
{
    for (int line = 0; line <= 2; ++line)
        orvtest::orderLine("physic_list", QStringLiteral("^^R1"), QStringLiteral("^^^^^^^^"), line, QString(),
                           QStringLiteral("P"), QString::number(line), QString(), line == 0 ? u("허리") : QString());
    // A second routine under the same caret date shows that the delete goes by the routine's key
    // and not by the date.
    orvtest::orderLine("physic_list", QStringLiteral("^^R2"), QStringLiteral("^^^^^^^^"), 0, QString(), QString(),
                       QString(), QString(), u("목"));
    ChartScreen s(ChartVariant::Doctor);
    ChartModule().LabRtHead_Read(s.Sp_W_PhysicRtHead, 3, s.Sp_W_PhysicRtList);
    // The command deletes the routine of the active row, here the first, and puts its name into
    // the question.
    s.Sp_W_PhysicRtHead.setActiveCell(1, 1);
    orv::chart::PaperHost host;
    QString question;
    bool noDefault = false;
    host.ask = [&](const QString &text, const QString &title, bool nd) {
        question = title + QLatin1Char(':') + text;
        noDefault = nd;
        return true;
    };

    orv::chart::runPaperCommand(s, PaperKind::Physic, PaperCommand::DeleteRoutine, host, ChartRec(), doctorSetup());

    EXPECT_EQ(question, u("물리치료루틴 삭제:물리치료 루틴 허리를 삭제합니다"));
    EXPECT_TRUE(noDefault);
    EXPECT_EQ(rows(Sql("SELECT chartno_t FROM physic_list")), QStringList{QStringLiteral("^^R2")});
    EXPECT_EQ(s.Sp_W_PhysicRtHead.MaxRows(), 1) << "the list is read again";
}

// A routine that cannot be deleted stays listed, and the database's error
// goes to the window.
TEST_P(PaperCommands, AFailedRoutineDeleteGoesToTheWindow)
{
    orvtest::orderLine("physic_list", QStringLiteral("^^R1"), QStringLiteral("^^^^^^^^"), 0, QString(), QString(),
                       QString(), QString(), u("허리"));
    ChartScreen s(ChartVariant::Doctor);
    ChartModule().LabRtHead_Read(s.Sp_W_PhysicRtHead, 3, s.Sp_W_PhysicRtList);
    s.Sp_W_PhysicRtHead.setActiveCell(1, 1);
    // The table goes after the list has been read, because the list needs it. The delete that
    // follows then has nothing to work on and must fail.
    exec(Sql("DROP TABLE physic_list"));
    AdoEngine().Close_Db();
    orv::chart::PaperHost host;
    host.ask = [](const QString &, const QString &, bool) { return true; };
    // Errors have to arrive through host.show. The last check makes sure that the same error is
    // not also shown as a message of its own.
    QList<Verdict> toWindow;
    host.show = [&toWindow](const Verdict &v) { toWindow << v; };

    orv::chart::runPaperCommand(s, PaperKind::Physic, PaperCommand::DeleteRoutine, host, ChartRec(), doctorSetup());

    ASSERT_EQ(toWindow.size(), 1);
    EXPECT_FALSE(toWindow.first().ok);
    EXPECT_FALSE(toWindow.first().text.isEmpty());
    EXPECT_EQ(s.Sp_W_PhysicRtHead.MaxRows(), 1) << "the list as it was";
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(PaperCommands, AdministrationSaveForwardsNewPhysiotherapyLines)
{
    ChartScreen s(ChartVariant::Administration);
    openPatient(s);
    paperRow(s.Sp_W_PhysicOrderPaper, kDoctor, QStringLiteral("B"), QStringLiteral("12"), QStringLiteral("MM010"));
    ChartRecord rec;
    const char *const lines[][3] = {{"-PB-12", "PKim", "MM010"}, {"-pa- 3", "PKim", "MM030"}, {"AA100", "", ""},
                                    {"-PA-3", "PKim", "MM030"}, {"-PC", "PKim", "MM040"}};
    for (int i = 0; i < 5; ++i) {
        rec.Slip(i + 1).Code_T = QString::fromLatin1(lines[i][0]);
        rec.Slip(i + 1).YB_T = QString::fromLatin1(lines[i][1]);
        rec.Slip(i + 1).SuTakHosNo_T = QString::fromLatin1(lines[i][2]);
        rec.Slip(i + 1).Nm_T = QStringLiteral("line %1").arg(i + 1);
    }

    EXPECT_TRUE(orv::chart::PhysicPaper_From_Slips(s, rec));

    EXPECT_EQ(s.Sp_W_PhysicOrderPaper.MaxRows(), 3)
        << "a line on the paper before is skipped; new lines are compared with the rows that were there";
    // The doctor comes from the usage PKim without its first letter, the name from the order line.
    EXPECT_EQ(orvtest::gridRowText(s.Sp_W_PhysicOrderPaper, 2, 4), QStringLiteral("Kim|A|3|MM030|line 2"));
    EXPECT_EQ(rec.List.SW_Physic_I, 1);
    EXPECT_EQ(rows(Sql("SELECT listrow_i, g_t, n_t FROM physic_list WHERE chartno_t = ? AND ymd_t = ? ORDER BY listrow_i",
                       {kChartNo, kPaperYmd})),
              QStringList({QStringLiteral("1|B|12"), QStringLiteral("2|A|3"), QStringLiteral("3|A|3")}));

    ChartRecord none;
    none.List.SW_Physic_I = 9;
    EXPECT_TRUE(orv::chart::PhysicPaper_From_Slips(s, none));
    EXPECT_EQ(none.List.SW_Physic_I, 9) << "nothing forwarded, nothing changed";
}

ORV_DB_TEST_SUITE(PaperCommands);

// ---- Entering lines: no database

struct UrinalysisCase {
    const char *name;
    int count;
    const char *feeLine;
};
// The counts sit on both sides of each change of fee: 4 and 5, then 7 and 8.
const UrinalysisCase kUrinalysis[] = {
    {"one", 1, "B4|1|1|LABOR"},   {"four", 4, "B4|1|1|LABOR"},   {"five", 5, "B7|1|1|LABOR"},
    {"seven", 7, "B7|1|1|LABOR"}, {"eight", 8, "B10|1|1|LABOR"},
};
class UrinalysisLine : public ::testing::TestWithParam<UrinalysisCase>
{
};

TEST_P(UrinalysisLine, OneFeeLineByCountAndNoItemLines)
{
    SpreadModel slip(191, 40), paper(0, 7);
    // The items alternate between two doctors, and the count takes in both. With five items Kim
    // has three, which alone would give B4, but the expected fee is B7.
    for (int i = 0; i < GetParam().count; ++i)
        paperRow(paper, i % 2 ? QStringLiteral("Lee") : kDoctor, QStringLiteral("U"), QString::number(i),
                 QStringLiteral("ua%1").arg(i));
    paperRow(paper, kDoctor, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("C1"));

    orv::chart::enterPaperLines(slip, paper, PaperKind::Lab, ChartVariant::Doctor, kDoctor, doctorSetup(),
                                standInEntry(slip));

    // The fee line stands first with dose and days 1. The blood test keeps its own line after it,
    // with the doctor's name in the usage.
    EXPECT_EQ(slipLines(slip), QStringList({QString::fromLatin1(GetParam().feeLine), QStringLiteral("C1|0|0|LKim")}));
}

INSTANTIATE_TEST_SUITE_P(Counts, UrinalysisLine, ::testing::ValuesIn(kUrinalysis), orvtest::caseName);

TEST(PhysicPaperLines, CodesFromGroupAndNumberWithEachWindowsDose)
{
    for (const ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        SpreadModel slip(191, 40), paper(0, 7);
        // A line already in the order grid must stay, and the new ones go below it.
        slip.setText(2, 1, QStringLiteral("AA100"));
        // The blanks around the group and the number must not reach the code: " B " and "12 "
        // become -PB-12. Lee's row gives no line, since entry is for one doctor.
        paperRow(paper, kDoctor, QStringLiteral(" B "), QStringLiteral("12 "), QStringLiteral("MM010"));
        paperRow(paper, QStringLiteral("Lee"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("MM020"));
        paperRow(paper, kDoctor, QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("MM030"));

        orv::chart::enterPaperLines(slip, paper, PaperKind::Physic, v, kDoctor, doctorSetup(), standInEntry(slip));

        // Dose and days are 0 in the doctor's window and 1 in administration, for the same paper.
        const QString dose = v == ChartVariant::Doctor ? QStringLiteral("0") : QStringLiteral("1");
        EXPECT_EQ(slipLines(slip), QStringList({QStringLiteral("AA100|||"),
                                                QStringLiteral("-PB-12|%1|%1|PKim").arg(dose),
                                                QStringLiteral("-PA-3|%1|%1|PKim").arg(dose)}));
    }
}

TEST(PaperSteps, SwitchRuleAndMarkedCopy)
{
    // Rows on the paper always give 1. Without rows 1 falls back to 0, but 9 stays, so a confirmed
    // result is not lost when nothing is ordered.
    EXPECT_EQ(orv::chart::switchAfter(0, true), 1);
    EXPECT_EQ(orv::chart::switchAfter(9, true), 1);
    EXPECT_EQ(orv::chart::switchAfter(1, false), 0);
    EXPECT_EQ(orv::chart::switchAfter(9, false), 9);

    ChartScreen s(ChartVariant::Doctor);
    openPatient(s);
    mark(s.Sp_W_PhysicSetup, 1);
    // Column 7 of the catalogue must be left behind by the copy, while the text in column 5 goes
    // along to the paper.
    s.Sp_W_PhysicSetup.setText(1, 7, QStringLiteral("r"));
    s.Sp_W_PhysicSetup.setText(1, 5, QStringLiteral("0900"));
    const orv::chart::PaperGrids g = orv::chart::paperGrids(s, PaperKind::Physic);
    // The return value is the number of lines copied. The copied heading also becomes the active
    // row of the paper.
    EXPECT_EQ(orv::chart::copyMarkedLines(g, PaperKind::Physic, kDoctor), 1);
    EXPECT_EQ(orvtest::gridRowText(s.Sp_W_PhysicOrderPaper, 1, 7), u("Kim|A|*||혈액|0900||"))
        << "the catalogue's result of the date is no result of the new order";
    EXPECT_TRUE(s.Sp_W_PhysicOrderPaper.cell(1, 4).italic) << "the heading look";
    EXPECT_EQ(s.Sp_W_PhysicOrderPaper.activeRow(), 1);
}

