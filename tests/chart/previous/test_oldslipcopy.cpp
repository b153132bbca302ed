/*
 * Copies lines from the grid of previous charts into the order and diagnosis grids of the current
 * chart and checks what arrives. The clicked row decides the extent: a header row copies the lines
 * down to the next header, another row just itself. Orders go through the callbacks of an
 * OldSlipEntry, which EntryLog replaces with a recorder, so both the calls and the resulting grid
 * can be compared. Several tests run for the doctor's and the administration's window, because
 * their rules differ. The last tests cover the month click, the default choices and the line class
 * filter.
 */
#include "support/cases.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "chart/previous/oldslipcopy.h"
#include "chart/screen/chartscreen.h"

#include <gtest/gtest.h>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
using orv::chart::OldSlipCopySettings;
using orvtest::u;

namespace {

// One row of the previous-charts grid: columns 1, 2, 8, 11, 14, 15.
struct OldRow {
    // On an order or diagnosis line c1 is the code and c2 the name; a text line has only c2. The
    // first digit of kind differs between diagnoses (1), visit headers (2), images (4) and order
    // lines (5).
    const char *c1;
    const char *c2;
    const char *ymd;
    const char *kind;
    const char *hang;
    const char *mok;
};

// Two visits of 2026-03-10 and 2026-03-03; inside the first one's stretch
// a claim memo and an image line.
const OldRow kOldVisits[] = {
    {"(외래)", "2026-03-10", "20260310", "2001", "", ""},
    {"[청구메모]", "JT001 - a,b,c", "20260310", "", "", ""},
    {" Pic:위 내시경", "", "20260310", "4012", "", ""},
    {"A", "가", "20260310", "5003", "03", "01"},
    {"B", "나", "20260310", "5004", "03", "02"},
    {"C", "다", "20260310", "5005", "04", "01"},
    {"D", "라", "20260310", "5006", "02", "01"},
    {"", "기침", "20260310", "5007", "", ""},
    {"(외래)", "2026-03-03", "20260303", "2002", "", ""},
    {"E", "마", "20260303", "5008", "03", "01"},
};

void fillOld(SpreadModel &old, std::initializer_list<OldRow> rows)
{
    // Rows are set to the exact number, so no empty row follows the last line.
    old.setMaxRows(int(rows.size()));
    old.setMaxCols(std::max(old.MaxCols(), 20));
    int r = 0;
    for (const OldRow &row : rows) {
        ++r;
        old.setText(r, 1, u(row.c1));
        old.setText(r, 2, u(row.c2));
        // These three values are the same on each row and come back in the recorded calls as dos
        // 1, day 3 and yb TID.
        old.setText(r, 3, QStringLiteral("1"));
        old.setText(r, 4, QStringLiteral("3"));
        old.setText(r, 5, QStringLiteral("TID"));
        old.setText(r, 8, QString::fromLatin1(row.ymd));
        old.setText(r, 11, QString::fromLatin1(row.kind));
        old.setText(r, 14, QString::fromLatin1(row.hang));
        old.setText(r, 15, QString::fromLatin1(row.mok));
    }
}

void fillOldVisits(SpreadModel &old)
{
    fillOld(old, {kOldVisits[0], kOldVisits[1], kOldVisits[2], kOldVisits[3], kOldVisits[4], kOldVisits[5],
                  kOldVisits[6], kOldVisits[7], kOldVisits[8], kOldVisits[9]});
}

// Order entry's stand-in: records each call and writes the code.
struct EntryLog {
    QStringList calls;
    // The callbacks keep references to this log and to the screen, so both must outlive the
    // returned entry.
    orv::chart::OldSlipEntry entry(ChartScreen &s)
    {
        orv::chart::OldSlipEntry e;
        e.order = [this, &s](int row, const QString &code, double dos, double day, const QString &yb, short ps,
                             const QString &name, short flag) {
            // A call reads row:code:dos:day:yb:ps:name:flag. "2:A:1:3:TID:0::-1" is code A entered
            // in row 2 with an empty name.
            calls << QStringLiteral("%1:%2:%3:%4:%5:%6:%7:%8").arg(row).arg(code).arg(dos).arg(day).arg(yb).arg(ps)
                         .arg(name).arg(flag);
            // Only the code is written, so slipLines gives "A/" even where an old name was passed.
            s.Sp_W_Slip.setText(row, 1, code);
        };
        // Writes a name that differs from the old ones, so a test can tell which of the two is
        // left in the grid.
        e.diagnosis = [&s](int row) { s.Sp_W_Dis.setText(row, 2, QStringLiteral("master name")); };
        return e;
    }
};

// The order grid's codes and texts of rows 2.., "code/name" per used row.
QStringList slipLines(const SpreadModel &slip)
{
    QStringList out;
    // A free text has no code and comes out as "/기침", so either column makes a row count as used.
    for (int r = 2; r <= slip.MaxRows(); ++r)
        if (!slip.text(r, 1).isEmpty() || !slip.text(r, 2).isEmpty())
            out << slip.text(r, 1) + u'/' + slip.text(r, 2);
    return out;
}

struct VisitCopyCase {
    const char *name;
    // repPI selects the order lines by class, and repSlipPI 1 leaves out the free text line.
    short repPI;
    short repSlipPI;
    bool oldNames;
    QStringList calls;
    QStringList lines;
};

// The lines A to D have the classes 03/01, 03/02, 04/01 and 02/01. So repPI 1 takes A alone, 3
// takes A and B, and 0 and 5 take all four. E belongs to the next visit and must not appear in any
// case.
const VisitCopyCase kVisitCopies[] = {
    {"every_line_and_text", 0, 0, false,
     {"2:A:1:3:TID:0::-1", "3:B:1:3:TID:0::-1", "4:C:1:3:TID:0::-1", "5:D:1:3:TID:0::-1"},
     {"A/", "B/", "C/", "D/", "/기침"}},
    {"class_03_01_only", 1, 0, false, {"2:A:1:3:TID:0::-1"}, {"A/", "/기침"}},
    {"class_03_without_text", 3, 1, false, {"2:A:1:3:TID:0::-1", "3:B:1:3:TID:0::-1"}, {"A/", "B/"}},
    {"classes_02_to_04_with_old_names", 5, 0, true,
     {"2:A:1:3:TID:0:가:-1", "3:B:1:3:TID:0:나:-1", "4:C:1:3:TID:0:다:-1", "5:D:1:3:TID:0:라:-1"},
     {"A/", "B/", "C/", "D/", "/기침"}},
};

class OldSlipVisitCopy : public ::testing::TestWithParam<VisitCopyCase>
{
};

TEST_P(OldSlipVisitCopy, StopsAtTheNextHeaderAndPassesOverOtherKinds)
{
    const VisitCopyCase &c = GetParam();
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        ChartScreen s(v);
        fillOldVisits(s.Sp_W_SlipOld);
        EntryLog log;
        OldSlipCopySettings set;
        set.Cho_RepPI_I = c.repPI;
        set.Cho_RepSlipPI_I = c.repSlipPI;
        set.Cho_RepOldNameUse_B = c.oldNames;

        // Row 1 is the header of the first visit. The copy passes over the memo and the image in
        // rows 2 and 3 and ends before the header in row 9.
        EXPECT_EQ(orv::chart::OldSlip_To_Chart(s, 1, log.entry(s), set), orv::chart::OldSlipCopy::Orders);

        EXPECT_EQ(log.calls, c.calls) << int(v);
        EXPECT_EQ(slipLines(s.Sp_W_Slip), c.lines) << int(v);
        EXPECT_EQ(s.Sp_W_Slip.activeCol(), 4);
        // The cursor ends on the next free row: five lines fill rows 2 to 6, so it stands on row
        // 7.
        EXPECT_EQ(s.Sp_W_Slip.activeRow(), int(c.lines.size()) + 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Visits, OldSlipVisitCopy, ::testing::ValuesIn(kVisitCopies), orvtest::caseName);

TEST(OldSlipCopy, VisitCopyDoesNotEnterAnOrderTwice)
{
    ChartScreen s(ChartVariant::Administration);
    fillOldVisits(s.Sp_W_SlipOld);
    // B is already ordered, so it is passed over and A, C and D follow from row 3 without a gap.
    s.Sp_W_Slip.setText(2, 1, QStringLiteral("B"));
    EntryLog log;

    orv::chart::OldSlip_To_Chart(s, 1, log.entry(s), OldSlipCopySettings{});

    EXPECT_EQ(log.calls, (QStringList{"3:A:1:3:TID:0::-1", "4:C:1:3:TID:0::-1", "5:D:1:3:TID:0::-1"}));
}

TEST(OldSlipCopy, SingleLineFollowsEachWindowsDuplicateRule)
{
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        ChartScreen s(v);
        fillOldVisits(s.Sp_W_SlipOld);
        s.Sp_W_Slip.setText(2, 1, QStringLiteral("A"));
        EntryLog log;

        // Row 4 is the line of A, which the order grid already holds in row 2.
        orv::chart::OldSlip_To_Chart(s, 4, log.entry(s), OldSlipCopySettings{});

        // The doctor's window enters a single line again, the administration's does not.
        const QStringList expected = v == ChartVariant::Doctor ? QStringList{"3:A:1:3:TID:0::-1"} : QStringList{};
        EXPECT_EQ(log.calls, expected) << int(v);
    }
}

TEST(OldSlipCopy, MemosAndImagesAreNotCopied)
{
    ChartScreen s(ChartVariant::Doctor);
    fillOldVisits(s.Sp_W_SlipOld);
    EntryLog log;

    // Row 2 is the memo and row 3 the image. The image has its own result, so the caller can tell
    // it from a line that gives nothing, though neither changes the order grid.
    EXPECT_EQ(orv::chart::OldSlip_To_Chart(s, 2, log.entry(s), OldSlipCopySettings{}),
              orv::chart::OldSlipCopy::Nothing);
    EXPECT_EQ(orv::chart::OldSlip_To_Chart(s, 3, log.entry(s), OldSlipCopySettings{}),
              orv::chart::OldSlipCopy::Image);
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_TRUE(slipLines(s.Sp_W_Slip).isEmpty());
}

TEST(OldSlipCopy, DiagnosisBlockKeepsOldNamesAndSkipsPresentCodes)
{
    ChartScreen s(ChartVariant::Administration);
    // The header has a diagnosis kind, 1001, so the copy goes to the diagnosis grid. Its lines
    // share the date 20260390, and the second header begins another month.
    fillOld(s.Sp_W_SlipOld, {{"(외래)", "2026.03", "20260390", "1001", "", ""},
                             {"J00", "감기 예전", "20260390", "1002", "", ""},
                             {"K21", "역류", "20260390", "1003", "", ""},
                             {"M54", "요통 예전", "20260390", "1004", "", ""},
                             {"(외래)", "2026.02", "20260290", "1005", "", ""},
                             {"X99", "다른달", "20260290", "1006", "", ""}});
    // K21 is already present, so the copy must leave it out and put M54 directly below J00.
    s.Sp_W_Dis.setText(1, 1, QStringLiteral("K21"));
    EntryLog log;
    OldSlipCopySettings set;
    set.Dis_KwaRule_I = 3;

    EXPECT_EQ(orv::chart::OldSlip_To_Chart(s, 1, log.entry(s), set), orv::chart::OldSlipCopy::Diagnoses);

    // Unlike orders, diagnoses use the grid from row 1, so the first free row is 2.
    EXPECT_EQ(s.Sp_W_Dis.text(2, 1), QStringLiteral("J00"));
    EXPECT_EQ(s.Sp_W_Dis.text(2, 2), u("감기 예전"));
    EXPECT_EQ(s.Sp_W_Dis.text(3, 1), QStringLiteral("M54"));
    EXPECT_EQ(s.Sp_W_Dis.text(3, 2), u("요통 예전"));
    EXPECT_TRUE(s.Sp_W_Dis.text(4, 1).isEmpty()) << "the copy stops at the next month's header";
    // The cursor stays on the last diagnosis written, not on the next free row as with orders.
    EXPECT_EQ(s.Sp_W_Dis.activeRow(), 3);

    // Row 6 is a single diagnosis line, which is added below the earlier ones.
    orv::chart::OldSlip_To_Chart(s, 6, log.entry(s), set);
    EXPECT_EQ(s.Sp_W_Dis.text(4, 1), QStringLiteral("X99"));
}

TEST(OldSlipCopy, MonthClickActsOnlyOnRedMonthsOfAnOpenPatient)
{
    ChartScreen s(ChartVariant::Doctor);
    s.Sp_W_Month.setText(1, 1, QStringLiteral("2026"));
    // Red marks a month with visits; column 4 is the only cell coloured here.
    s.Sp_W_Month.setForeColor(1, 4, WinColor_To_QColor(Class_W_Const::Color_Red));
    const orv::chart::OldSlipChoices c = orv::chart::oldSlipDefaultChoices(ChartVariant::Doctor);

    // Each click lacks one condition. The first two hit the red month without a patient, and
    // blanks count as no chart number; the last two have a patient but hit a cell that is not a
    // red month.
    EXPECT_FALSE(orv::chart::oldSlipMonthClick(s, c, 1, 4)) << "no patient in the chart-number box";
    s.Mask_W_In.at(0) = QStringLiteral("  ");
    EXPECT_FALSE(orv::chart::oldSlipMonthClick(s, c, 1, 4));
    s.Mask_W_In.at(0) = QStringLiteral("100");
    EXPECT_FALSE(orv::chart::oldSlipMonthClick(s, c, 1, 1)) << "the year column";
    EXPECT_FALSE(orv::chart::oldSlipMonthClick(s, c, 1, 5)) << "a month without visits";
}

TEST(OldSlipCopy, DefaultChoicesOfEachWindow)
{
    SetupRecord setup;
    // Differs from the administration's fixed 1, so the checks show which window follows the
    // user's setting.
    setup.User.OldSlip_SearchKiKan_I = 3;
    const orv::chart::OldSlipChoices doctor = orv::chart::oldSlipDefaultChoices(ChartVariant::Doctor, setup);
    const orv::chart::OldSlipChoices admin = orv::chart::oldSlipDefaultChoices(ChartVariant::Administration, setup);
    EXPECT_EQ(doctor.JoGun_I, 3);
    EXPECT_EQ(admin.JoGun_I, 1);
    EXPECT_TRUE(doctor.PI_I && doctor.Dis_I && doctor.Slip_I && doctor.PACS_I);
    EXPECT_TRUE(admin.PI_I && admin.Dis_I && admin.Slip_I);
    // Images are preselected in the doctor's window only.
    EXPECT_FALSE(admin.PACS_I);
    EXPECT_EQ(doctor.Kwa_I, 0);
}

TEST(OldSlipCopy, LineClassFilter)
{
    struct Row {
        short rep;
        const char *hang;
        const char *mok;
        bool taken;
    };
    // The pairs probe the edges of each rep value: 1 needs 03 with 01, 3 takes 03 with another
    // second part, and 5 takes 02 but not 01. With 0 and 9 even an empty or unknown class passes.
    const Row rows[] = {{1, "03", "01", true},  {1, "03", "02", false}, {2, "04", "", true}, {2, "03", "", false},
                        {3, "03", "09", true},  {4, "04", "", true},    {4, "02", "", false}, {5, "02", "", true},
                        {5, "01", "", false},   {9, "XX", "", true},    {0, "", "", true}};
    // The values are added to the message because a failure inside the loop would not show which
    // row it came from.
    for (const Row &r : rows)
        EXPECT_EQ(orv::chart::oldSlipLineTaken(r.rep, QString::fromLatin1(r.hang), QString::fromLatin1(r.mok)),
                  r.taken)
            << r.rep << " " << r.hang << " " << r.mok;
}

} // namespace
