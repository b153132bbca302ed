/*
 * Tests the way of a stored prescription from the tree and the preview grid into the chart, and
 * the way back from the chart into the line grid of a new prescription. Copies go through the
 * ChartEntry callbacks, which RxEntryLog replaces with a recorder, so the tests compare the calls
 * made as well as the rows and cursor left in the chart. The preview test alone uses the database;
 * the others fill the grids by hand.
 */
#include "chartwin/picklists/picksdb.h"
#include "support/cases.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/picklists/standingrx.h"

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
namespace Picks = orv::chartwin::Picks;
using orvtest::u;

namespace {

using StandingRx = orvtest::PicksDb;

// Order entry as the copies call it: the row's code, flag and name recorded.
struct RxEntryLog {
    // The callbacks capture `this`, so the log must outlive each copy that uses them. A log can
    // hand out several entries, and their calls collect in the same list in the order made.
    QStringList calls;
    Picks::ChartEntry entry()
    {
        Picks::ChartEntry e;
        e.disEnter = [this](ChartScreen &s, int row) {
            calls << QStringLiteral("dis %1 %2").arg(row).arg(s.Sp_W_Dis.text(row, 1));
            s.Sp_W_Dis.setText(row, 2, QStringLiteral("dis name"));
        };
        e.slipCodeEnter = [this](ChartScreen &s, int row, const QString &code, double dos, double day,
                                 const QString &yb, short ps, const QString &name, bool notAdd) {
            calls << QStringLiteral("slip %1 %2 %3x%4 %5 ps%6 [%7] %8")
                         .arg(row)
                         .arg(code)
                         .arg(dos)
                         .arg(day)
                         .arg(yb)
                         .arg(ps)
                         .arg(name)
                         .arg(notAdd ? QStringLiteral("alone") : QStringLiteral("linked"));
            // An empty name asks order entry to take the name from the master, shown here as
            // 'master'. The cell has to be filled, because rxSlipNames reads the names back from
            // the grid.
            s.Sp_W_Slip.setText(row, 2, name.isEmpty() ? QStringLiteral("master") : name);
        };
        return e;
    }
};

QStringList rxTreeLines(const QList<ChartScreen::TreeNode> &nodes)
{
    QStringList out;
    for (const auto &n : nodes)
        out << n.key + QLatin1Char('<') + n.parent + QLatin1Char('>') + n.text;
    return out;
}

} // namespace

TEST(StandingRxTree, GroupsPrescriptionsAndOrphans)
{
    const QList<Picks::RtHeadRow> rows = {
        {"A", "*", "*", "Large A"},      {"A", "S1", "*", "Small S1"}, {"A", "S1", "RX1", "Cold set"},
        {"A", "S9", "RX2", "Orphan"},    {"B", "S1", "*", "No large"},
    };
    // Keys keep the '*' parts, and each node hangs under the group its codes name. Where that
    // group has no row, the node goes to the top level: RX2 because A/S9 is missing, B/S1 because
    // B has no large group row.
    EXPECT_EQ(rxTreeLines(Picks::rtTreeNodes(rows)),
              QStringList({"A^*^*<>Large A", "A^S1^*<A^*^*>Small S1", "A^S1^RX1<A^S1^*>RX1       Cold set",
                           "A^S9^RX2<>RX2       Orphan", "B^S1^*<>No large"}));
}

TEST_P(StandingRx, PreviewMergesHeadsSharingACode)
{
    // Two prescriptions share the code, written rx1 under A and RX1 under B. The preview searches
    // by code alone, ignoring case, so it shows the lines of both.
    exec(Sql("INSERT INTO rt_slip (ltitlecode_t, stitlecode_t, rtcode_t, row_i, Sw_I, Code_T, Nm_T, Dos_S, Day_S,"
             " YB_T, Ps_I) VALUES ('A', 'S1', 'rx1', 1, 1, 'J00', 'Cold', 0, 0, ' ', 0),"
             " ('A', 'S1', 'rx1', 2, 3, 'M1', 'Drug', 3, 5, 'TID', 1),"
             " ('B', 'S2', 'RX1', 1, 2, ' ', 'rest', 2, 2, ' ', 0)"));
    // A dose and days as their single-precision column holds them.
    exec(Sql("INSERT INTO rt_slip (ltitlecode_t, stitlecode_t, rtcode_t, row_i, Sw_I, Code_T, Nm_T, Dos_S, Day_S,"
             " YB_T, Ps_I) VALUES ('A', 'S1', 'rx1', 3, 3, 'M2', 'Syrup', ?, ?, 'BID', 0)",
             {double(0.33f), double(2.1f)}));
    AdoEngine().Close_Db();
    SpreadModel sp;
    Picks::RtList_Search(sp, QStringLiteral("RX1"));
    QStringList lines = orvtest::pickGridRows(sp, {1, 2, 3, 4, 5, 6, 7});
    lines.sort();
    // Sorted first, as the order between the two heads is not part of the test. Dose and days show
    // for kind 3 alone: 'rest' is stored with 2 and 2 but shows neither. 0.33 and 2.1 must come
    // out without the extra digits of single precision.
    EXPECT_EQ(lines, QStringList({"J00|Cold||||0|1", "M1|Drug|3|5|TID|1|3", "M2|Syrup|0.33|2.1|BID|0|3",
                                  "|rest||||0|2"}));
    for (int r = 1; r <= sp.MaxRows(); ++r)
        EXPECT_EQ(sp.cell(r, 4).back == WinColor_To_QColor(Class_W_Const::Color_BlackWhite), sp.text(r, 7) == "1");
}

ORV_DB_TEST_SUITE(StandingRx);

namespace {

// A preview grid with one line of each kind.
void previewLines(ChartScreen &s)
{
    const char *lines[3][7] = {{"J00", "Cold", "", "", "", "0", "1"},
                               {"", "rest well", "", "", "", "0", "2"},
                               {"M1", "Old name", "3", "5", "TID", "1", "3"}};
    s.Sp_W_RtList.setMaxCols(7);
    s.Sp_W_RtList.setMaxRows(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 7; ++c)
            s.Sp_W_RtList.setText(r + 1, c + 1, u(lines[r][c]));
}

struct CopyCase {
    const char *name;
    ChartVariant variant;
    bool inpatient;
    bool ipWonNe;       // Etc_Ip_Rt_WonNe_B
    bool repOldName;    // Cho_RepOldNameUse_B
    bool rtMediName;    // Cho_RtMediNameUse_B
    QStringList calls;
};

// The name-only line makes no entry call but takes order row 2, which is why M1 is entered in row
// 3. For an inpatient with the option on, its flag goes from 1 to 0; with the option off it stays
// 1. '[]' means the name comes from the master, '[Old name]' that the stored name is kept.
const CopyCase kWholeCopies[] = {
    {"doctor", ChartVariant::Doctor, false, false, false, false,
     {"dis 1 J00", "slip 3 M1 3x5 TID ps1 [Old name] alone"}},
    {"doctor_master_names", ChartVariant::Doctor, false, false, true, true,
     {"dis 1 J00", "slip 3 M1 3x5 TID ps1 [] alone"}},
    {"inpatient_in_house", ChartVariant::Doctor, true, true, false, false,
     {"dis 1 J00", "slip 3 M1 3x5 TID ps0 [Old name] alone"}},
    {"inpatient_option_off", ChartVariant::Doctor, true, false, false, false,
     {"dis 1 J00", "slip 3 M1 3x5 TID ps1 [Old name] alone"}},
    {"admin_names_by_repeat_option", ChartVariant::Administration, false, false, false, true,
     {"dis 1 J00", "slip 3 M1 3x5 TID ps1 [] alone"}},
};

class WholeCopies : public ::testing::TestWithParam<CopyCase>
{
};

SetupRecord copySetup(const CopyCase &c)
{
    SetupRecord setup;
    setup.User.Etc_Ip_Rt_WonNe_B = c.ipWonNe;
    setup.User.Cho_RepOldNameUse_B = c.repOldName;
    setup.User.Cho_RtMediNameUse_B = c.rtMediName;
    return setup;
}

void setInOut(ChartScreen &s, bool inpatient)
{
    const bool doctor = s.variant == ChartVariant::Doctor;
    // The tests set in- or outpatient nowhere else: the chart's state is this caption, worded
    // differently per window for outpatients.
    s.Panel_W_IpWe = inpatient ? u("입원 입력 상태") : (doctor ? u("외래 입력 상태") : u("외래 [F12]"));
}

QStringList rxSlipNames(const ChartScreen &s)
{
    QStringList out;
    // Order lines start in row 2, and the first row without code and name ends the list.
    for (int r = 2; r <= s.Sp_W_Slip.MaxRows() && !(s.Sp_W_Slip.text(r, 1) + s.Sp_W_Slip.text(r, 2)).isEmpty(); ++r)
        out << s.Sp_W_Slip.text(r, 2);
    return out;
}

} // namespace

TEST_P(WholeCopies, EveryLine)
{
    const CopyCase &c = GetParam();
    ChartScreen s(c.variant);
    setInOut(s, c.inpatient);
    previewLines(s);
    RxEntryLog log;
    EXPECT_TRUE(Picks::RtList_To_Chart(s, QStringLiteral("RX1       Cold set"), false, log.entry(), copySetup(c)));
    EXPECT_EQ(log.calls, c.calls);
    EXPECT_EQ(s.Sp_W_Slip.activeRow(), 4);
    EXPECT_EQ(s.Sp_W_Slip.activeCol(), 4);
}

INSTANTIATE_TEST_SUITE_P(Rx, WholeCopies, ::testing::ValuesIn(kWholeCopies), orvtest::caseName);

TEST(StandingRxCopy, NothingForGroupsEmptyCodesOrAnEmptyPreview)
{
    ChartScreen s(ChartVariant::Doctor);
    RxEntryLog log;
    EXPECT_FALSE(Picks::RtList_To_Chart(s, QStringLiteral("RX1       x"), false, log.entry(), SetupRecord()));
    // Filled only after the first check, so that one fails for the empty preview and the next two
    // for what was chosen: a group node, and a text whose code part is just '^'.
    previewLines(s);
    EXPECT_FALSE(Picks::RtList_To_Chart(s, QStringLiteral("Group"), true, log.entry(), SetupRecord()));
    EXPECT_FALSE(Picks::RtList_To_Chart(s, QStringLiteral("^         x"), false, log.entry(), SetupRecord()));
    EXPECT_TRUE(log.calls.isEmpty());
}

TEST(StandingRxCopy, TwiceReusesOrderRowsWhileSingleLinesAddRows)
{
    ChartScreen s(ChartVariant::Doctor);
    setInOut(s, false);
    previewLines(s);
    RxEntryLog log;
    Picks::RtList_To_Chart(s, QStringLiteral("RX1"), false, log.entry(), SetupRecord());
    // The second copy finds J00 listed and M1 in row 3, so neither gets a new row. 'rest well' has
    // no code to be found by and is added again, in row 4.
    Picks::RtList_To_Chart(s, QStringLiteral("RX1"), false, log.entry(), SetupRecord());
    EXPECT_EQ(rxSlipNames(s), QStringList({"rest well", "Old name", "rest well"}))
        << "the order's row is reused; the diagnosis is listed already";
    EXPECT_EQ(log.calls.filter(QStringLiteral("dis")).size(), 1);

    // The 3 is the preview row of M1, not an order row. Rows 2 to 4 are taken, so the new line
    // goes to row 5, linked and with the master's name.
    Picks::RtLine_To_Chart(s, 3, log.entry(), SetupRecord());
    EXPECT_EQ(rxSlipNames(s).size(), 4) << "one line always adds a row in the doctor's chart";
    EXPECT_EQ(log.calls.last(), QStringLiteral("slip 5 M1 3x5 TID ps1 [] linked"));

    ChartScreen admin(ChartVariant::Administration);
    setInOut(admin, false);
    previewLines(admin);
    RxEntryLog adminLog;
    Picks::RtLine_To_Chart(admin, 3, adminLog.entry(), SetupRecord());
    Picks::RtLine_To_Chart(admin, 3, adminLog.entry(), SetupRecord());
    EXPECT_EQ(adminLog.calls, QStringList({"slip 2 M1 3x5 TID ps1 [] alone"})) << "the administration chart skips a code present";
}

TEST(StandingRxCopy, CodeShortcutFindsThePrescriptionNode)
{
    ChartScreen s(ChartVariant::Doctor);
    RxEntryLog log;
    // The two misses are told apart: NoTree while tree 4 has no nodes, NotFound once it has nodes
    // but none for the code.
    EXPECT_EQ(Picks::RtList_Code_Apply(s, QStringLiteral("rx1"), log.entry(), SetupRecord()), Picks::RtCodeApply::NoTree);
    s.Tree_W_Select.at(4) = Picks::rtTreeNodes({{"A", "S", "*", "Group"}, {"A", "S", "RX2", "Other"}});
    EXPECT_EQ(Picks::RtList_Code_Apply(s, QStringLiteral("rx1"), log.entry(), SetupRecord()), Picks::RtCodeApply::NotFound);
}

TEST(RtInsertFill, LinesFromTheChart)
{
    struct RtFillCase {
        const char *name;
        ChartVariant variant;
        int spare;
    };
    for (const RtFillCase &c : {RtFillCase{"doctor", ChartVariant::Doctor, Picks::kRtSpareRows},
                              RtFillCase{"admin", ChartVariant::Administration, 0}}) {
        ChartScreen s(c.variant);
        s.Sp_W_Dis.setText(1, 1, QStringLiteral("J00"));
        s.Sp_W_Dis.setText(1, 2, QStringLiteral("Cold"));
        // A diagnosis without a name is left out, so J01 must not appear in the lines. An order
        // with a code alone, such as L1 below, is taken.
        s.Sp_W_Dis.setText(2, 1, QStringLiteral("J01"));
        const char *slip[4][7] = {{"M1", "Drug", "3", "5", "TID", "1", "13"},
                                  {"PT1", "Heat", "1", "1", "QD", "0", "24"},
                                  {"", "note", "", "", "", "", "0"},
                                  {"X1", "Film", "1", "1", "QD", "0", "35"}};
        for (int r = 0; r < 4; ++r) {
            for (int col = 0; col < 6; ++col)
                s.Sp_W_Slip.setText(r + 2, col + 1, u(slip[r][col]));
            // The seventh value goes to column 20 and decides about the usage: TID stays for the
            // row with 13, QD is dropped for 24 and 35. L1 has column 23 filled instead and loses
            // its usage too.
            s.Sp_W_Slip.setText(r + 2, 20, u(slip[r][6]));
        }
        s.Sp_W_Slip.setText(7, 1, QStringLiteral("L1"));
        s.Sp_W_Slip.setText(7, 5, QStringLiteral("QD"));
        s.Sp_W_Slip.setText(7, 23, QStringLiteral("16"));
        SpreadModel lines;
        Picks::RtInsert_FromChart(s, lines);
        EXPECT_EQ(orvtest::pickGridRows(lines, {1, 2, 3, 4, 5, 6, 7}),
                  QStringList({"J00|Cold|||||1", "M1|Drug|3|5|TID|1|3", "PT1|Heat|1|1||0|3", "|note|||||2",
                               "X1|Film|1|1||0|3", "L1||||||3"}))
            << c.name;
        EXPECT_EQ(lines.MaxRows(), 6 + c.spare) << c.name;
    }
}
