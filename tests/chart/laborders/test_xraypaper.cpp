/*
 * Exercises the x-ray orders of the chart window: ticks in the catalogue grid become rows of the
 * order paper, paper rows merge into lines of the order grid, and commands save, send, delete or
 * clear them. Helpers fill a ChartScreen with a small catalogue, a patient and ready paper rows;
 * runXrayCommand then works on it through an XrayHost whose callbacks record entries, messages and
 * prints. The grids, the visit record, the stored rows and the static PublicState::Order_Sent_B
 * are compared afterwards. Tables, messages and that flag outlive one pass of a loop, so passes
 * reset what they would otherwise inherit.
 */
#include "chart/support/chartdb.h"
#include "support/cases.h"

#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/db/storedstamp.h"
#include "app/grid/spreadmodel.h"
#include "chart/laborders/xraypaper.h"
#include "chart/laborders/xrayprojection.h"
#include "chart/screen/chartscreen.h"
#include "masterdata/masterdataschema.h"

#include <gtest/gtest.h>

#include <array>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
using orv::chart::XrayCommand;
using orvtest::kChartNo;
using orvtest::rows;
using orvtest::u;

namespace {

// The same date goes into the screen's date fields, the visit row and the queries; if one of them
// differed, visitSwitch and storedXray would find no row.
const QString kXrayYmd = QStringLiteral("20260131");
// The name also forms the usage mark of the doctor's order lines, X plus name, so the XKim written
// out in the expected lines has to change together with it.
const QString kXrayDoctor = QStringLiteral("Kim");
const QString kOtherDoctor = QStringLiteral("Lee");

// ---- Projection codes

struct ProjectionCase {
    const char *name;
    // Column of the tick in the catalogue grid: 6 to 11 are the projections, 12 marks an order as
    // new and 5 holds the caption.
    int column;
    // The border lies between 7.11, still a child, and 8.00, already an adult.
    const char *age;
    bool isNew;
    // The two digits that stand before the usage code on the paper; empty where the column is no
    // projection.
    const char *code;
    const char *site;
};
// The code is the column less 6, plus 6 for a child, plus 50 for a new order. Column 7 thus gives
// 01 for an adult, 07 for a child and 1 + 6 + 50 = 57 for a child's new order. Columns 5 and 12
// lie just outside the projections and give an empty code.
const ProjectionCase kProjections[] = {
    {"non_adult", 6, "8.00", false, "00", "No"},      {"lt_adult", 7, "8.00", false, "01", "Lt"},
    {"rt_adult", 8, "40.03", false, "02", "Rt"},      {"both_adult", 9, "8.00", false, "03", "Bo"},
    {"front_adult", 10, "8.00", false, "04", "Fr"},   {"back_adult", 11, "8.00", false, "05", "Ba"},
    {"non_child", 6, "7.11", false, "06", "No"},      {"lt_child", 7, "7.11", false, "07", "Lt"},
    {"rt_child", 8, "7.11", false, "08", "Rt"},       {"both_child", 9, "7.11", false, "09", "Bo"},
    {"front_child", 10, "0.03", false, "10", "Fr"},   {"back_child", 11, "7.11", false, "11", "Ba"},
    {"non_adult_new", 6, "8.00", true, "50", "No"},   {"back_adult_new", 11, "8.00", true, "55", "Ba"},
    {"lt_child_new", 7, "7.11", true, "57", "Lt"},    {"back_child_new", 11, "7.11", true, "61", "Ba"},
    {"new_column_itself", 12, "8.00", false, "", ""}, {"name_column", 5, "8.00", false, "", ""},
};
class XrayProjection : public ::testing::TestWithParam<ProjectionCase>
{
};

} // namespace

// Checks the way there and back: column, age and new mark give a code, and the code gives the site
// word and the column again. Age and new mark drop out on the way back, so 01, 07 and 57 lead to
// the same Lt and column 7.
TEST_P(XrayProjection, CodeAndSiteWordOfATick)
{
    const ProjectionCase &c = GetParam();
    const QString code = orv::chart::xrayProjectionCode(c.column, orv::chart::xrayChild(QLatin1String(c.age)), c.isNew);
    EXPECT_EQ(code, QLatin1String(c.code));
    // The site word is read from a full usage code such as 01P1, so a usage code is appended here.
    // For the empty cases P1 stands alone and has to give an empty word.
    EXPECT_EQ(orv::chart::xraySiteWord(code + QStringLiteral("P1")), QLatin1String(c.site));
    // Without a projection code there is no column to return to, so the way back is checked for
    // real codes only.
    if (!code.isEmpty()) {
        EXPECT_EQ(orv::chart::xrayTickColumn(code + QStringLiteral("P1")), c.column);
    }
}
INSTANTIATE_TEST_SUITE_P(Xray, XrayProjection, ::testing::ValuesIn(kProjections), orvtest::caseName);

TEST(XrayProjectionCodes, CodesOutsideTheTableHaveNoSiteWord)
{
    // 12 and 49 are the edges of the gap between 00 to 11 and 50 to 61, and 62 is just past the
    // end. The others are too short for two digits, do not start with two digits, or are a number
    // far outside.
    for (const char *code : {"12P1", "49P1", "62P1", "99", "1", "", "A1P1"})
        EXPECT_EQ(orv::chart::xraySiteWord(QLatin1String(code)), QString()) << code;
}

namespace {

// ---- A screen with the fixture catalogue

// Rows 1 and 4 are item heads; 2, 3 the usage sets P1 "PA" and P3 "LAT" of
// Chest (A/1, G001); 5 the set S1 of Skull (B/1, G002), which has no usage
// rows in the master.
void xrayCatalogue(ChartScreen &s)
{
    // A reference, not a copy: the commands under test read the grid inside the screen.
    SpreadModel &cat = s.Sp_W_Xray;
    cat.setMaxCols(25);
    const QStringList lines[] = {
        {QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("G001"), QStringLiteral(" [ Chest ]"), QString(), QString()},
        {QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("G001"), QStringLiteral("     ~ PA"), QStringLiteral("P1"), QStringLiteral("Chest")},
        {QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("G001"), QStringLiteral("     ~ LAT"), QStringLiteral("P3"), QStringLiteral("Chest")},
        {QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("G002"), QStringLiteral(" [ Skull ]"), QString(), QString()},
        {QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("G002"), QStringLiteral("     ~ AP"), QStringLiteral("S1"), QStringLiteral("Skull")},
    };
    cat.setMaxRows(5);
    for (int r = 0; r < 5; ++r) {
        // The first four texts go to columns 2 to 5: group, number, order code and caption. Grid
        // rows and columns count from 1, the list from 0, hence r + 1 and c + 2.
        for (int c = 0; c < 4; ++c)
            cat.setText(r + 1, c + 2, lines[r].at(c));
        // Column 13 holds the usage code and stays empty on the item heads.
        cat.setText(r + 1, 13, lines[r].at(4));
        // Column 25 holds the plain item name without the brackets of the caption, which is the
        // form the paper shows, as in Chest.
        cat.setText(r + 1, 25, lines[r].at(5));
    }
    // The screen keeps the number of catalogue rows apart from the grid, so it has to match the
    // rows filled above.
    s.XraySetupMaxRow_I = 5;
    // Runs after the texts are in place, since it prepares the cells of the filled rows; a test
    // that inserts a row later calls it again.
    orv::chart::xrayCatalogueCells(cat);
}

// Gives screen and record the same patient, date and age and then fills the catalogue. The paper
// and the order grid stay empty, so a test adds its own lines afterwards.
void openXrayPatient(ChartScreen &s, ChartRecord &rec, const QString &age = QStringLiteral("40.03"))
{
    s.Mask_W_In[0] = kChartNo;
    s.Mask_W_In[1] = kXrayYmd;
    s.DateCombo_W_Slip = kXrayYmd;
    s.Panel_W_Kwa = u("01.내과");
    // The caption for outpatients is taken from the window's traits because it depends on the
    // variant.
    s.Panel_W_IpWe = orv::chart::traits(s.variant).ipWeOutCaption;
    s.Panel_W_Inf[0] = u("홍길동");
    // The age is kept twice, on the panel and in the record below; both get the same value so that
    // the choice between child and adult codes does not depend on which one is read.
    s.Panel_W_Inf[3] = age;
    rec.List.Age_T = age;
    // Without this mark TakenConfirmed leaves the visit row alone, as its own test shows.
    rec.List.Finded_B = true;
    xrayCatalogue(s);
}

// A tick is the text 1 in the cell, and an empty text is no tick.
void tickXray(ChartScreen &s, int row, int col) { s.Sp_W_Xray.setText(row, col, QStringLiteral("1")); }

// A paper row: doctor, code, name, shots, usage name and code, film code
// and count, additional code and count.
struct PaperLine {
    // Plain literals, which keeps the cases constant tables; the text is converted when a line is
    // put on the paper.
    const char *doctor, *code, *name;
    double shots;
    const char *usageName, *usageCode, *film;
    double films;
    const char *add;
    double adds;
};

// Appends one row at the end of the paper. Group, number and site word (columns 2, 3 and 8) stay
// empty, so these rows suit tests of merging and storing, while XrayBuild checks complete rows
// made from ticks.
void paperLine(SpreadModel &paper, const PaperLine &l)
{
    // Column 20 takes the stored line number after a save, so the grid must be at least that wide.
    // A wider grid is left as it is.
    if (paper.MaxCols() < 20)
        paper.setMaxCols(20);
    const int r = paper.MaxRows() + 1;
    paper.setMaxRows(r);
    // Names go through u() because they may be Korean; codes are plain Latin text.
    paper.setText(r, 0, u(l.doctor));
    paper.setText(r, 4, QLatin1String(l.code));
    paper.setText(r, 5, u(l.name));
    paper.setValue(r, 6, l.shots);
    paper.setText(r, 7, u(l.usageName));
    paper.setText(r, 13, QLatin1String(l.usageCode));
    paper.setText(r, 14, QLatin1String(l.film));
    // The film name is made up from its code, F1 giving "film F1", and stays empty without a code.
    // The first character is tested, so an empty literal counts as no film.
    paper.setText(r, 9, QLatin1String(*l.film ? "film " : "") + QLatin1String(l.film));
    paper.setValue(r, 10, l.films);
    paper.setText(r, 15, QLatin1String(l.add));
    paper.setText(r, 11, QLatin1String(*l.add ? "add " : "") + QLatin1String(l.add));
    paper.setValue(r, 12, l.adds);
}

// Paper columns 0 and 2 to 15 of every row.
QStringList paperRows(const SpreadModel &paper)
{
    // Joins each row into one string so that a failed comparison shows whole rows. Columns 1 and
    // 16 to 20 are left out; the stored number in column 20 is compared through column20.
    QStringList out;
    for (int r = 1; r <= paper.MaxRows(); ++r) {
        QStringList cells{paper.text(r, 0)};
        for (int c = 2; c <= 15; ++c)
            cells << paper.text(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The order rows in use: "row:code|dose|days|usage|name".
QStringList xraySlipLines(const SpreadModel &slip)
{
    // Order lines begin at row 2. Rows with an empty code are skipped but keep their number in the
    // output, so a gap left by removed lines shows up as a jump, for example from 2 to 5.
    QStringList out;
    for (int r = 2; r <= orv::chart::SlipSpread_LastRow_I(slip); ++r)
        if (!slip.text(r, 1).isEmpty())
            out << QStringLiteral("%1:").arg(r)
                       + QStringList{slip.text(r, 1), slip.text(r, 3), slip.text(r, 4), slip.text(r, 5), slip.text(r, 2)}
                             .join(QLatin1Char('|'));
    return out;
}

// An order grid with a drug line, the doctor's old x-ray line, a common
// x-ray line and another doctor's x-ray line.
void slipWithOldLines(SpreadModel &slip)
{
    // Code and usage mark of rows 2 to 5. The marks decide what a transfer by Kim replaces: XKim
    // and XRYOR go, while the drug line and XLee stay.
    const char *const lines[][2] = {{"D1", "1"}, {"G009", "XKim"}, {"G008", "XRYOR"}, {"G007", "XLee"}};
    for (int i = 0; i < 4; ++i) {
        // Dose and days are not set, which is why the surviving lines read "2:D1|||1|old" with two
        // empty fields.
        slip.setText(i + 2, 1, QLatin1String(lines[i][0]));
        slip.setText(i + 2, 2, QStringLiteral("old"));
        slip.setText(i + 2, 5, QLatin1String(lines[i][1]));
    }
}

// Order entry's stand-in: writes what it is handed; `duplicateSkipped`
// records the setting at each entry.
struct EntryRecorder {
    // One value for each line entered, so its length also tells how many lines were entered.
    QList<bool> duplicateSkipped;
    // The callback keeps references to this recorder, the grid and the setup, so all three must
    // outlive the host. Only enter is set here; tests that expect messages or prints add show and
    // print themselves.
    orv::chart::XrayHost host(SpreadModel &slip, const orv::app::SetupRecord &setup)
    {
        orv::chart::XrayHost h;
        h.enter = [this, &slip, &setup](int row, const QString &code, double dos, double day, const QString &yb, short,
                                        const QString &name, short) {
            // Read through the reference at the moment of entry: the command changes the setting
            // just for the time it enters lines, so a value copied earlier would miss it.
            duplicateSkipped << setup.User.Cho_RtSameMediNot_B;
            slip.setText(row, 1, code);
            slip.setText(row, 2, name);
            slip.setValue(row, 3, dos);
            slip.setValue(row, 4, day);
            slip.setText(row, 5, yb);
        };
        return h;
    }
};

// The command knows the doctor by the name in the setup, and paper rows under another name count
// as another doctor's.
orv::app::SetupRecord xraySetup()
{
    orv::app::SetupRecord setup;
    setup.User.User_DrName_T = kXrayDoctor;
    return setup;
}

// ---- Merging into order lines

constexpr ChartVariant XD = ChartVariant::Doctor, XA = ChartVariant::Administration;
// Base row of the merge cases: one shot on one film F1, projection 01, no additional item.
const PaperLine kPa = {"Kim", "G001", "Chest", 1, "PA", "01P1", "F1", 1, "", 0};
// The order code is in lower case on purpose: it still merges with G001, and the merged line keeps
// the spelling of the first row.
const PaperLine kLatSameFilm = {"Kim", "g001", "Chest", 2, "LAT", "02P3", "F1", 1, "", 0};
// Differs from the first row in the film, F2 with a count of 2, so the two windows part: the
// doctor's gives F2 its own line, the other adds the 2 to F1.
const PaperLine kLatOtherFilm = {"Kim", "G001", "Chest", 2, "LAT", "02P3", "F2", 2, "", 0};
// Brings an additional item A9, which gets its own line in the doctor's chart and is dropped in
// the administration window.
const PaperLine kLatAdded = {"Kim", "G001", "Chest", 2, "LAT", "02P3", "F1", 1, "A9", 1};
// 51 is projection 01 plus 50, a new order; the 50 alone keeps this row from merging with an
// otherwise equal one.
const PaperLine kPaNew = {"Kim", "G001", "Chest", 1, "PA", "51P1", "F1", 1, "", 0};
// A row as an item without usage set leaves it: no shots, no usage, no film.
const PaperLine kNoSet = {"Kim", "G002", "Skull", 0, "", "", "", 0, "", 0};
// Equal to the first row but for the doctor, so a merge that ignored the doctor would show at once
// in doubled counts.
const PaperLine kOthers = {"Lee", "G001", "Chest", 1, "PA", "01P1", "F1", 1, "", 0};

// Paper rows in, order lines out. The expected lines use the form of xraySlipLines,
// "row:code|dose|days|usage|name".
struct MergeCase {
    const char *name;
    ChartVariant variant;
    QList<PaperLine> paper;
    QList<const char *> lines; // order rows 6 and on
};
// For the first case shots add up to 1 + 2 = 3 and the F1 films to 1 + 1 = 2, under one order line
// and one film line. The doctor's chart lists both usage names, "Chest>PA,LAT", the administration
// window just the first. An item without usage set gives no line for the doctor and a line with
// dose 0 for the administration.
const MergeCase kMerges[] = {
    {"same_film_doctor", XD, {kPa, kLatSameFilm}, {"6:G001|3|1|XKim|Chest>PA,LAT", "7:F1|2|1|XKim|"}},
    {"same_film_admin", XA, {kPa, kLatSameFilm}, {"6:G001|3|1|XKim|Chest>PA", "7:F1|2|1|XKim|"}},
    {"other_film_doctor", XD, {kPa, kLatOtherFilm},
     {"6:G001|3|1|XKim|Chest>PA,LAT", "7:F1|1|1|XKim|", "8:F2|2|1|XKim|"}},
    {"other_film_admin", XA, {kPa, kLatOtherFilm}, {"6:G001|3|1|XKim|Chest>PA", "7:F1|3|1|XKim|"}},
    {"added_item_doctor", XD, {kPa, kLatAdded}, {"6:G001|3|1|XKim|Chest>PA,LAT", "7:F1|2|1|XKim|", "8:A9|1|1|XKim|"}},
    {"added_item_admin", XA, {kPa, kLatAdded}, {"6:G001|3|1|XKim|Chest>PA", "7:F1|2|1|XKim|"}},
    {"new_row_apart_doctor", XD, {kPa, kPaNew},
     {"6:G001|1|1|XKim|Chest>PA", "7:F1|1|1|XKim|", "8:G001|1|1|XKim|Chest>PA", "9:F1|1|1|XKim|"}},
    {"new_row_apart_admin", XA, {kPaNew, kPa},
     {"6:G001|1|1|XKim|Chest>PA", "7:F1|1|1|XKim|", "8:G001|1|1|XKim|Chest>PA", "9:F1|1|1|XKim|"}},
    {"no_usage_set_doctor", XD, {kNoSet}, {}},
    {"no_usage_set_admin", XA, {kNoSet}, {"6:G002|0|1|XKim|Skull>"}},
    {"other_doctor_left_out", XD, {kOthers, kPa, kOthers}, {"6:G001|1|1|XKim|Chest>PA", "7:F1|1|1|XKim|"}},
    {"other_doctor_only", XA, {kOthers}, {}},
};
class XrayMerge : public ::testing::TestWithParam<MergeCase>
{
};

} // namespace

// Puts the case's rows straight on the paper, without ticks, so that merging is tested apart from
// building. Nothing here prepares the tables, as this command only works on the grids.
TEST_P(XrayMerge, TransferOnlyEntersTheMergedOrdersAfterTheOldLines)
{
    const MergeCase &c = GetParam();
    ChartScreen s(c.variant);
    ChartRecord rec;
    openXrayPatient(s, rec);
    for (const PaperLine &l : c.paper)
        paperLine(s.Sp_W_XrayOrderPaper, l);
    // The old lines end at row 5, so new ones are expected from row 6 on although rows 3 and 4 are
    // emptied: the gap is not filled.
    slipWithOldLines(s.Sp_W_Slip);
    orv::app::SetupRecord setup = xraySetup();
    EntryRecorder recorder;
    // A value other than 0 and 1, so that a switch written by mistake would be noticed.
    rec.List.SW_Xray_I = 9;

    orv::chart::runXrayCommand(s, XrayCommand::TransferOnly, recorder.host(s.Sp_W_Slip, setup), rec, setup);

    // The two lines that survive keep their rows 2 and 5; the case's own lines follow them.
    QStringList want{QStringLiteral("2:D1|||1|old"), QStringLiteral("5:G007|||XLee|old")};
    for (const char *l : c.lines)
        want << QLatin1String(l);
    EXPECT_EQ(xraySlipLines(s.Sp_W_Slip), want) << "the doctor's and the common x-ray lines are replaced";
    // One entry for each expected line, all true for the doctor's chart and all false otherwise.
    // For a case without lines both lists are empty.
    EXPECT_EQ(recorder.duplicateSkipped, QList<bool>(c.lines.size(), c.variant == XD))
        << "the doctor's chart enters without the duplicate question";
    EXPECT_FALSE(setup.User.Cho_RtSameMediNot_B) << "the setting is restored";
    EXPECT_EQ(rec.List.SW_Xray_I, 9) << "transfer only leaves the switch";
}
INSTANTIATE_TEST_SUITE_P(Xray, XrayMerge, ::testing::ValuesIn(kMerges), orvtest::caseName);

namespace {

// ---- Commands on the database

template <typename Base>
class XrayDb : public orvtest::ChartDb<Base>
{
protected:
    // Adds the two tables of usage sets to the first set of the base fixture, taken from the
    // master data schema so that the columns match the real ones.
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        QList<QList<orv::app::Schema::Table>> sets = orvtest::ChartDb<Base>::initialTables();
        for (const orv::app::Schema::Table &t : orv::masterdata::tables())
            if (t.name == QLatin1String("xray_ybsetup") || t.name == QLatin1String("xray_yblistsetup"))
                sets.first() << t;
        return sets;
    }

    // Gives Chest (A/1) the usage sets P1 and P3 with their films for some projections. Skull gets
    // none, which is the case of an item without usage set. The this-> in front of exec is needed
    // because the base class depends on the template parameter.
    void usageSets()
    {
        const QStringList setCols{QStringLiteral("g_t"), QStringLiteral("n_t"), QStringLiteral("ybcode_t"),
                                  QStringLiteral("ybname_t")};
        this->exec(Sql::insert(QStringLiteral("xray_ybsetup"), setCols, {QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("P1"), QStringLiteral("PA")}));
        this->exec(Sql::insert(QStringLiteral("xray_ybsetup"), setCols, {QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("P3"), QStringLiteral("LAT")}));
        const QStringList siteCols{QStringLiteral("g_t"),      QStringLiteral("n_t"),       QStringLiteral("ybcode_t"),
                                   QStringLiteral("buyee_i"),  QStringLiteral("dos_s"),     QStringLiteral("filmcode_t"),
                                   QStringLiteral("filmname_t"), QStringLiteral("filmdos_s"), QStringLiteral("addcode_t"),
                                   QStringLiteral("addname_t"), QStringLiteral("adddos_s")};
        // buyee is the projection number without the 50 for new orders: a child's new left view
        // has code 57 and takes the row with 7.
        auto site = [&](const char *code, int buyee, double dos, const char *film, const char *filmName, double films,
                        const char *add, const char *addName, double adds) {
            this->exec(Sql::insert(QStringLiteral("xray_yblistsetup"), siteCols,
                                   {QStringLiteral("A"), QStringLiteral("1"), QLatin1String(code), buyee, dos,
                                    QLatin1String(film), u(filmName), films, QLatin1String(add), u(addName), adds}));
        };
        // Left and right view share film F1, so two ticks can be told apart on the paper by their
        // projection alone. The additional item is stored as a blank and appears empty on the
        // paper.
        site("P1", 1, 1, "F1", "14x17", 1, " ", " ", 0);
        site("P1", 2, 1, "F1", "14x17", 1, " ", " ", 0);
        // The child's left view has a film of its own, F3, which shows that the age chooses the
        // row and not just the code.
        site("P1", 7, 1, "F3", "8x10", 1, " ", " ", 0);
        // The one set with two shots, two films and an additional item, so each of the three
        // counts can be seen separately in the results.
        site("P3", 3, 2, "F2", "반절", 2, "A9", "조영제", 1);
    }

    // Stores the visit that the switch writes look for: same chart number and date as the screen,
    // and department 1 to go with the 01 of the panel. The switch starts at the given value.
    void visitRow(short sw)
    {
        this->exec(Sql::insert(QStringLiteral("list"),
                               {QStringLiteral("chartno_t"), QStringLiteral("ymd_t"), QStringLiteral("kwa_i"),
                                QStringLiteral("ipwe_i"), QStringLiteral("sw_xray_i")},
                               {kChartNo, kXrayYmd, 1, 1, sw}));
    }
};

// Ticks are pairs of grid row and column; the expected paper rows use the form of paperRows.
struct BuildCase {
    const char *name;
    QList<std::pair<int, int>> ticks;
    const char *age;
    QList<const char *> paper;
};
// Tracing the second case: row 2 is P1, column 7 at age 7.11 gives 07, the tick in column 12 adds
// 50, so the paper has 57P1 with film F3 of projection 7. The tick in column 12 makes no row
// itself. In the last case row 3 was ticked first, yet row 2 comes first, because the order comes
// from the grid and not from the ticking.
const BuildCase kBuilds[] = {
    {"lt_and_rt_of_an_adult", {{2, 7}, {2, 8}}, "40.03",
     {"Kim|A|1|G001|Chest|1|PA|Lt|14x17|1||0|01P1|F1|", "Kim|A|1|G001|Chest|1|PA|Rt|14x17|1||0|02P1|F1|"}},
    {"lt_new_of_a_child", {{2, 7}, {2, 12}}, "7.11", {"Kim|A|1|G001|Chest|1|PA|Lt|8x10|1||0|57P1|F3|"}},
    {"additional_item", {{3, 9}}, "8.00", {"Kim|A|1|G001|Chest|2|LAT|Bo|반절|2|조영제|1|03P3|F2|A9"}},
    {"item_without_usage_set", {{5, 6}}, "8.00", {"Kim|B|1|G002|Skull||||||||||"}},
    {"columns_in_order_across_rows", {{3, 9}, {2, 8}}, "8.00",
     {"Kim|A|1|G001|Chest|1|PA|Rt|14x17|1||0|02P1|F1|", "Kim|A|1|G001|Chest|2|LAT|Bo|반절|2|조영제|1|03P3|F2|A9"}},
};
class XrayBuild : public XrayDb<DbCaseTest<BuildCase>>
{
};

} // namespace

// Calls xrayPaperBuild directly, so no command stands between ticks and paper, and expects the
// same rows in both windows.
TEST_P(XrayBuild, TicksBecomePaperRowsFromTheUsageSets)
{
    const BuildCase &c = row();
    usageSets();
    for (const ChartVariant v : {XD, XA}) {
        ChartScreen s(v);
        ChartRecord rec;
        openXrayPatient(s, rec, QLatin1String(c.age));
        for (const auto &[r, col] : c.ticks)
            tickXray(s, r, col);
        // The result is the number of rows built, which here equals the paper's length because the
        // paper started empty.
        EXPECT_EQ(orv::chart::xrayPaperBuild(s, kXrayDoctor, rec.List.Age_T), c.paper.size());
        QStringList want;
        for (const char *p : c.paper)
            want << u(p);
        EXPECT_EQ(paperRows(s.Sp_W_XrayOrderPaper), want);
        // The active row moves to the last row built, so the newest order is the selected one.
        EXPECT_EQ(s.Sp_W_XrayOrderPaper.activeRow(), s.Sp_W_XrayOrderPaper.MaxRows());
        EXPECT_EQ(s.Sp_W_Xray.text(c.ticks.first().first, c.ticks.first().second), QStringLiteral("1"))
            << "the ticks stay";
    }
}
ORV_DB_CASE_TEST_SUITE(XrayBuild, kBuilds);

namespace {

using XrayCommands = XrayDb<DbTest>;

// One string for each stored line, ordered by line number, so positions in the list can be
// compared. The dose comes back with four decimals, hence 1.0000.
QStringList storedXray()
{
    return rows(Sql("SELECT listrow_i, drname_t, code_t, yb_t, dos_s, filmcode_t FROM xray_list"
                    " WHERE chartno_t = ? AND ymd_t = ? ORDER BY listrow_i",
                    {kChartNo, kXrayYmd}));
}

// Reads the stored switch and not the copy in the record; the two can differ, so tests check both
// where it matters.
QStringList visitSwitch()
{
    return rows(Sql("SELECT sw_xray_i FROM list WHERE chartno_t = ? AND ymd_t = ?", {kChartNo, kXrayYmd}));
}

// Column 20 ties a paper row to its stored line; a save fills it in and a line delete depends on
// it.
QStringList column20(const SpreadModel &paper)
{
    QStringList out;
    for (int r = 1; r <= paper.MaxRows(); ++r)
        out << paper.text(r, 20);
    return out;
}

} // namespace

TEST_P(XrayCommands, OrderTransferAndPrintSendsThePaperAndSetsTheSwitch)
{
    usageSets();
    visitRow(0);
    ChartScreen s(XD);
    ChartRecord rec;
    openXrayPatient(s, rec);
    paperLine(s.Sp_W_XrayOrderPaper, kOthers);
    tickXray(s, 2, 7);
    tickXray(s, 3, 9);
    orv::app::SetupRecord setup = xraySetup();
    EntryRecorder recorder;
    orv::chart::XrayHost host = recorder.host(s.Sp_W_Slip, setup);
    int printed = 0;
    host.print = [&printed](ChartScreen &) { ++printed; };
    // Static, so a value left by an earlier test would make the later check meaningless.
    PublicState::Order_Sent_B = false;

    orv::chart::runXrayCommand(s, XrayCommand::OrderTransfer, host, rec, setup);

    EXPECT_EQ(storedXray(), QStringList({QStringLiteral("1|Lee|G001|01P1|1.0000|F1"),
                                         QStringLiteral("2|Kim|G001|01P1|1.0000|F1"),
                                         QStringLiteral("3|Kim|G001|03P3|2.0000|F2")}));
    EXPECT_EQ(column20(s.Sp_W_XrayOrderPaper), QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(visitSwitch(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(rec.List.SW_Xray_I, 1);
    EXPECT_TRUE(PublicState::Order_Sent_B);
    EXPECT_EQ(printed, 1);
    // G001 has 1 shot from P1 and 2 from P3, together 3; films F1 and F2 and the item A9 keep
    // their own counts. The order grid was empty, so the lines start at row 2.
    EXPECT_EQ(xraySlipLines(s.Sp_W_Slip), QStringList({QStringLiteral("2:G001|3|1|XKim|Chest>PA,LAT"),
                                                   QStringLiteral("3:F1|1|1|XKim|"), QStringLiteral("4:F2|2|1|XKim|"),
                                                   QStringLiteral("5:A9|1|1|XKim|")}));
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(QLatin1Char('/')).toStdString();
}

// The ticks stay after the first command, so the second puts them on the paper again: one row
// becomes two, and the merge counts 2 shots and 2 films.
TEST_P(XrayCommands, OrderOnlyThenOrderTransferPutsTheTicksTwiceAndMergesThem)
{
    usageSets();
    visitRow(0);
    for (const ChartVariant v : {XD, XA}) {
        // The second pass has to start without the lines stored by the first, or the count of
        // stored rows below would be wrong.
        exec(Sql("DELETE FROM xray_list"));
        ChartScreen s(v);
        ChartRecord rec;
        openXrayPatient(s, rec);
        tickXray(s, 2, 7);
        orv::app::SetupRecord setup = xraySetup();
        EntryRecorder recorder;
        PublicState::Order_Sent_B = false;

        orv::chart::runXrayCommand(s, XrayCommand::OrderOnly, recorder.host(s.Sp_W_Slip, setup), rec, setup);
        EXPECT_EQ(s.Sp_W_XrayOrderPaper.MaxRows(), 1);
        EXPECT_TRUE(xraySlipLines(s.Sp_W_Slip).isEmpty()) << "order only leaves the order grid";
        EXPECT_EQ(visitSwitch(), QStringList{QStringLiteral("1")});
        // Order only counts as sent in the doctor's chart alone.
        EXPECT_EQ(PublicState::Order_Sent_B, v == XD);
        // Set back so that the check after the second command proves a new write and not the old
        // value.
        exec(Sql("UPDATE list SET sw_xray_i = 0"));

        orv::chart::runXrayCommand(s, XrayCommand::OrderTransfer, recorder.host(s.Sp_W_Slip, setup), rec, setup);
        EXPECT_EQ(s.Sp_W_XrayOrderPaper.MaxRows(), 2);
        EXPECT_EQ(storedXray().size(), 2);
        // The doctor's chart names the usage for both rows even when they are equal, "PA,PA"; the
        // administration window names it once.
        EXPECT_EQ(xraySlipLines(s.Sp_W_Slip),
                  QStringList({v == XD ? QStringLiteral("2:G001|2|1|XKim|Chest>PA,PA") : QStringLiteral("2:G001|2|1|XKim|Chest>PA"),
                               QStringLiteral("3:F1|2|1|XKim|")}));
        EXPECT_EQ(visitSwitch(), QStringList{QStringLiteral("1")});
    }
}

// The switch goes to 9 in the row and in the record, but only if a visit was found when the record
// was loaded. The visit row exists in both halves, so the first one proves that the mark decides.
TEST_P(XrayCommands, TakenConfirmedWritesNineForAFoundVisitOnly)
{
    visitRow(1);
    for (const ChartVariant v : {XD, XA}) {
        ChartScreen s(v);
        ChartRecord rec;
        openXrayPatient(s, rec);
        orv::app::SetupRecord setup = xraySetup();
        rec.List.Finded_B = false;
        // An empty host is enough here: this command enters and prints nothing, and no message is
        // expected.
        orv::chart::runXrayCommand(s, XrayCommand::TakenConfirmed, {}, rec, setup);
        EXPECT_EQ(visitSwitch(), QStringList{QStringLiteral("1")}) << "no visit found at loading";
        rec.List.Finded_B = true;
        orv::chart::runXrayCommand(s, XrayCommand::TakenConfirmed, {}, rec, setup);
        EXPECT_EQ(visitSwitch(), QStringList{QStringLiteral("9")});
        EXPECT_EQ(rec.List.SW_Xray_I, 9);
        // Back to 1 for the other window, whose first check expects the value unchanged.
        exec(Sql("UPDATE list SET sw_xray_i = 1"));
    }
}

TEST_P(XrayCommands, AFailedPaperSaveGoesToTheWindowInsteadOfABoxOfItsOwn)
{
    ChartScreen s(XD);
    ChartRecord rec;
    openXrayPatient(s, rec);
    paperLine(s.Sp_W_XrayOrderPaper, kPa);
    orv::app::SetupRecord setup = xraySetup();
    // Removing the table is the simplest way to make the save fail for certain; the schema is only
    // changed inside this test.
    exec(Sql("DROP TABLE xray_list"));
    QList<orv::app::Verdict> toWindow;
    orv::chart::XrayHost host;
    host.show = [&toWindow](const orv::app::Verdict &v) { toWindow << v; };

    orv::chart::runXrayCommand(s, XrayCommand::SavePaper, host, rec, setup);

    ASSERT_EQ(toWindow.size(), 1);
    EXPECT_FALSE(toWindow.first().ok);
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(QLatin1Char('/')).toStdString();
}

// A count the doctor edited into something the rule of typed numbers refuses
// stops the transfer before the paper, the order grid or the store change:
// the refusal goes to the window, naming the column.
TEST_P(XrayCommands, ACountTheRuleRefusesStopsTheTransfer)
{
    usageSets();
    visitRow(0);
    ChartScreen s(XA);
    ChartRecord rec;
    openXrayPatient(s, rec);
    slipWithOldLines(s.Sp_W_Slip);
    paperLine(s.Sp_W_XrayOrderPaper, kOthers);
    paperLine(s.Sp_W_XrayOrderPaper, kPa);
    // Row 2 is the doctor's own and column 10 the film count. The text reads as a number but lies
    // far above 99,999, so it is the range that refuses it.
    s.Sp_W_XrayOrderPaper.setText(2, 10, QStringLiteral("1e300"));
    tickXray(s, 2, 7);
    orv::app::SetupRecord setup = xraySetup();
    EntryRecorder recorder;
    QList<orv::app::Verdict> toWindow;
    orv::chart::XrayHost host = recorder.host(s.Sp_W_Slip, setup);
    host.show = [&toWindow](const orv::app::Verdict &v) { toWindow << v; };
    const QStringList linesBefore = xraySlipLines(s.Sp_W_Slip);

    orv::chart::runXrayCommand(s, XrayCommand::OrderTransfer, host, rec, setup);

    ASSERT_EQ(toWindow.size(), 1);
    EXPECT_EQ(toWindow.first().text, u("필름 매수에는 0부터 99,999까지의 숫자를 입력하세요.\n입력한 값: 1e300"));
    // Still the two rows put there by the test: the check comes before the ticks are built, so
    // mending the cell and repeating the command does not double them.
    EXPECT_EQ(s.Sp_W_XrayOrderPaper.MaxRows(), 2) << "no rows added from the ticks";
    // The refused cell becomes the active one, so the doctor sees what to mend.
    EXPECT_EQ(s.Sp_W_XrayOrderPaper.activeRow(), 2);
    EXPECT_EQ(s.Sp_W_XrayOrderPaper.activeCol(), 10);
    EXPECT_EQ(xraySlipLines(s.Sp_W_Slip), linesBefore) << "the old x-ray lines stay";
    EXPECT_TRUE(storedXray().isEmpty());
    EXPECT_EQ(visitSwitch(), QStringList{QStringLiteral("0")});
}

namespace {

// A refused count on row `row` of a paper holding another doctor's row (1)
// and the doctor's own (2).
struct RefusedCountCase {
    // The cases take a count that is no number, one below 0 and one far above the range, in the
    // shot, additional and film columns 6, 12 and 10. Each refusal names the column it belongs to.
    const char *name;
    XrayCommand command;
    int row, col;
    const char *typed;
    const char *refusal;
};
const RefusedCountCase kRefusedCounts[] = {
    {"order_only_own_row", XrayCommand::OrderOnly, 2, 6, "abc",
     "촬영 매수에는 0부터 99,999까지의 숫자를 입력하세요.\n입력한 값: abc"},
    {"order_only_other_doctors_row", XrayCommand::OrderOnly, 1, 12, "-1",
     "추가 매수에는 0부터 99,999까지의 숫자를 입력하세요.\n입력한 값: -1"},
    {"order_transfer_other_doctors_row", XrayCommand::OrderTransfer, 1, 10, "1e300",
     "필름 매수에는 0부터 99,999까지의 숫자를 입력하세요.\n입력한 값: 1e300"},
};
class XrayRefusedCount : public XrayDb<DbCaseTest<RefusedCountCase>>
{
};

} // namespace

// The save refuses a count of any row naming a doctor, so the commands that
// save refuse it first: nothing is built, entered, switched, counted as
// sent, stored or printed, and the window is told which cell to mend.
TEST_P(XrayRefusedCount, StopsTheOrderBeforeAnythingChanges)
{
    const RefusedCountCase &c = row();
    usageSets();
    visitRow(0);
    for (const ChartVariant v : {XD, XA}) {
        SCOPED_TRACE(QStringLiteral("window %1").arg(int(v)).toStdString());
        ChartScreen s(v);
        ChartRecord rec;
        openXrayPatient(s, rec);
        slipWithOldLines(s.Sp_W_Slip);
        paperLine(s.Sp_W_XrayOrderPaper, kOthers);
        paperLine(s.Sp_W_XrayOrderPaper, kPa);
        s.Sp_W_XrayOrderPaper.setText(c.row, c.col, QLatin1String(c.typed));
        tickXray(s, 2, 7);
        orv::app::SetupRecord setup = xraySetup();
        EntryRecorder recorder;
        orv::chart::XrayHost host = recorder.host(s.Sp_W_Slip, setup);
        QList<Verdict> told;
        host.show = [&told](const Verdict &verdict) { told << verdict; };
        int printed = 0;
        host.print = [&printed](ChartScreen &) { ++printed; };
        const QStringList linesBefore = xraySlipLines(s.Sp_W_Slip);
        // Reset in each pass, as the flag is static and shared by both windows.
        PublicState::Order_Sent_B = false;

        orv::chart::runXrayCommand(s, c.command, host, rec, setup);

        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told.first().text, u(c.refusal));
        EXPECT_EQ(s.Sp_W_XrayOrderPaper.MaxRows(), 2) << "no rows added from the ticks";
        EXPECT_EQ(s.Sp_W_XrayOrderPaper.activeRow(), c.row);
        EXPECT_EQ(s.Sp_W_XrayOrderPaper.activeCol(), c.col);
        EXPECT_EQ(xraySlipLines(s.Sp_W_Slip), linesBefore);
        EXPECT_EQ(rec.List.SW_Xray_I, 0);
        EXPECT_EQ(visitSwitch(), QStringList{QStringLiteral("0")});
        EXPECT_FALSE(PublicState::Order_Sent_B);
        EXPECT_TRUE(storedXray().isEmpty());
        EXPECT_EQ(printed, 0);
    }
}
ORV_DB_CASE_TEST_SUITE(XrayRefusedCount, kRefusedCounts);

// The deletes of the stored orders and the visit's switch write give their
// failures to the window too; a failed delete leaves the paper as it was.
TEST_P(XrayCommands, FailedDeletesAndSwitchWritesGoToTheWindow)
{
    visitRow(1);
    ChartScreen s(XD);
    ChartRecord rec;
    openXrayPatient(s, rec);
    paperLine(s.Sp_W_XrayOrderPaper, kPa);
    paperLine(s.Sp_W_XrayOrderPaper, kLatOtherFilm);
    orv::app::SetupRecord setup = xraySetup();
    QList<orv::app::Verdict> toWindow;
    orv::chart::XrayHost host;
    host.show = [&toWindow](const orv::app::Verdict &v) { toWindow << v; };
    // The save has to succeed while the table exists: it gives the paper rows their stored
    // numbers, without which the deletes would have nothing to fail on.
    orv::chart::runXrayCommand(s, XrayCommand::SavePaper, host, rec, setup);
    ASSERT_EQ(storedXray().size(), 2) << "lines stored, whose deletes then fail";
    exec(Sql("DROP TABLE xray_list"));

    // setActiveCell takes the column first and then the row, the reverse of text and setText; this
    // is column 5 of row 1.
    s.Sp_W_XrayOrderPaper.setActiveCell(5, 1);
    msgs->answer(Msg::Yes);
    orv::chart::runXrayCommand(s, XrayCommand::LineDelete, host, rec, setup);
    msgs->answer(Msg::Yes);
    orv::chart::runXrayCommand(s, XrayCommand::ClearAll, host, rec, setup);
    EXPECT_EQ(s.Sp_W_XrayOrderPaper.MaxRows(), 2) << "the stored rows stayed, so do the paper's";
    // One failure from the line delete and one from the clear, before the switch write adds a
    // third.
    ASSERT_EQ(toWindow.size(), 2);

    // Dropped only now, so that the two deletes before it fail for the stored orders alone.
    exec(Sql("DROP TABLE list"));
    rec.List.Finded_B = true;
    orv::chart::runXrayCommand(s, XrayCommand::TakenConfirmed, host, rec, setup);

    ASSERT_EQ(toWindow.size(), 3);
    for (const orv::app::Verdict &v : toWindow) {
        EXPECT_FALSE(v.ok);
        EXPECT_FALSE(v.text.isEmpty()) << "the database's error";
    }
    EXPECT_EQ(msgs->shown().size(), 2) << "only the two questions: " << msgs->texts().join(QLatin1Char('/')).toStdString();
}

// Saves three rows, the middle one another doctor's, and then tries to delete that one, refuses
// once and agrees once. In the administration window the delete is for the screen only, so its
// three stored lines remain.
TEST_P(XrayCommands, LineDeleteRemovesTheStoredRowOnlyInTheDoctorsChart)
{
    for (const ChartVariant v : {XD, XA}) {
        ChartScreen s(v);
        ChartRecord rec;
        openXrayPatient(s, rec);
        paperLine(s.Sp_W_XrayOrderPaper, kPa);
        paperLine(s.Sp_W_XrayOrderPaper, kOthers);
        paperLine(s.Sp_W_XrayOrderPaper, kLatOtherFilm);
        orv::app::SetupRecord setup = xraySetup();
        orv::chart::runXrayCommand(s, XrayCommand::SavePaper, {}, rec, setup);
        ASSERT_EQ(storedXray().size(), 3);

        // Row 2 belongs to Lee: it is left without even a question, as the empty list of messages
        // shows.
        s.Sp_W_XrayOrderPaper.setActiveCell(5, 2);
        orv::chart::runXrayCommand(s, XrayCommand::LineDelete, {}, rec, setup);
        EXPECT_EQ(s.Sp_W_XrayOrderPaper.MaxRows(), 3) << "another doctor's line stays";
        EXPECT_TRUE(msgs->shown().isEmpty());

        s.Sp_W_XrayOrderPaper.setActiveCell(5, 3);
        msgs->answer(Msg::No);
        orv::chart::runXrayCommand(s, XrayCommand::LineDelete, {}, rec, setup);
        EXPECT_EQ(s.Sp_W_XrayOrderPaper.MaxRows(), 3) << "answered No";
        // No answer is queued for this run and the row still goes, so the message recorder agrees
        // by default.
        orv::chart::runXrayCommand(s, XrayCommand::LineDelete, {}, rec, setup);
        EXPECT_EQ(msgs->texts().last(), QStringLiteral("'Chest'을(를) 삭제합니다."));
        EXPECT_EQ(msgs->titles().last(), QStringLiteral("한라인 삭제"));
        EXPECT_EQ(s.Sp_W_XrayOrderPaper.MaxRows(), 2);
        EXPECT_EQ(storedXray().size(), v == XD ? 2 : 3);
        if (v == XD) {
            EXPECT_EQ(storedXray().last(), QStringLiteral("2|Lee|G001|01P1|1.0000|F1"));
        }
        exec(Sql("DELETE FROM xray_list"));
        msgs->clear();
    }
}

namespace {

// What became of the doctor's stored x-ray lines elsewhere after the paper
// sent them (line 1 Chest G001, line 2 Skull G002): a paper sent from
// another workstation without Chest, a line removed, a line's code changed
// where it is stored (the same line still).
struct ChangedLineCase {
    const char *name;
    QList<const char *> elsewhere;
    int deleted;                // the paper row the doctor deletes then
    QList<const char *> stored; // listrow|code of the stored lines after it
    bool refused = true;        // the doctor is told the lines changed
};

const ChangedLineCase kChangedLines[] = {
    {"renumbered_without_the_first",
     {"DELETE FROM xray_list WHERE listrow_i = 1", "UPDATE xray_list SET listrow_i = 1 WHERE listrow_i = 2"},
     1,
     {"1|G002"}},
    {"removed", {"DELETE FROM xray_list WHERE listrow_i = 2"}, 2, {"1|G001"}},
    {"changed_in_place", {"UPDATE xray_list SET code_t = 'G003' WHERE listrow_i = 2"}, 2, {"1|G001"}, false},
};

class XrayChangedLines : public XrayDb<DbCaseTest<ChangedLineCase>>
{
};

} // namespace

// The doctor's line delete over stored lines changed elsewhere since the
// paper sent them: a line that went is not deleted, never another one; the
// doctor is told once that the lines changed, and the paper shows the
// stored lines again. A line still stored is deleted, whatever its number
// or its code now.
TEST_P(XrayChangedLines, ALineDeleteIsRefusedAndThePaperReadAgain)
{
    const ChangedLineCase &c = row();
    ChartScreen s(XD);
    ChartRecord rec;
    openXrayPatient(s, rec);
    paperLine(s.Sp_W_XrayOrderPaper, kPa);
    paperLine(s.Sp_W_XrayOrderPaper, kNoSet);
    orv::app::SetupRecord setup = xraySetup();
    QList<orv::app::Verdict> told;
    orv::chart::XrayHost host;
    host.show = [&told](const orv::app::Verdict &v) { told << v; };
    // Both rows must be stored first: the save ties them to their lines, and the changes made
    // elsewhere come after it.
    orv::chart::runXrayCommand(s, XrayCommand::SavePaper, host, rec, setup);
    ASSERT_EQ(storedXray().size(), 2);
    QList<Sql> changes;
    for (const char *q : c.elsewhere)
        changes << Sql(QLatin1String(q));
    orvtest::execElsewhere(db, changes);

    s.Sp_W_XrayOrderPaper.setActiveCell(5, c.deleted);
    msgs->answer(Msg::Yes);
    orv::chart::runXrayCommand(s, XrayCommand::LineDelete, host, rec, setup);

    QStringList want;
    for (const char *line : c.stored)
        want << QLatin1String(line);
    EXPECT_EQ(rows(Sql("SELECT listrow_i, code_t FROM xray_list ORDER BY listrow_i")), want);
    // The accepted delete needs no reading again: the remaining row keeps its number 1 and nothing
    // is told.
    if (!c.refused) {
        EXPECT_TRUE(told.isEmpty());
        EXPECT_EQ(column20(s.Sp_W_XrayOrderPaper), QStringList{QStringLiteral("1")}) << "the row the doctor deleted left";
        return;
    }
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().text, orv::app::linesChangedElsewhere(u("방사선 오더가")).text);
    EXPECT_EQ(told.first().title, u("다른 곳에서 바뀐 목록"));
    QStringList numbers;
    // Takes the first character of "1|G002" as the line number, which works for numbers of one
    // digit.
    for (const char *line : c.stored)
        numbers << QLatin1String(line).left(1);
    EXPECT_EQ(column20(s.Sp_W_XrayOrderPaper), numbers) << "the paper read again";
}
ORV_DB_CASE_TEST_SUITE(XrayChangedLines, kChangedLines);

// Runs four passes, No and Yes in both windows. Yes removes the doctor's rows from paper and store
// in either window, but only the doctor's chart also clears its order lines, ticks, switch and
// sent mark.
TEST_P(XrayCommands, ClearAllAsksAndRemovesOnlyTheDoctorsOrders)
{
    visitRow(1);
    for (const int answer : {int(Msg::No), int(Msg::Yes)})
        for (const ChartVariant v : {XD, XA}) {
            ChartScreen s(v);
            ChartRecord rec;
            openXrayPatient(s, rec);
            // The doctor's rows alternate with Lee's, so removing them while counting on must not
            // skip a row. Lee's keep their stored numbers 2 and 4.
            for (const PaperLine &l : {kPa, kOthers, kLatAdded, kOthers, kPaNew})
                paperLine(s.Sp_W_XrayOrderPaper, l);
            slipWithOldLines(s.Sp_W_Slip);
            orv::app::SetupRecord setup = xraySetup();
            orv::chart::runXrayCommand(s, XrayCommand::SavePaper, {}, rec, setup);
            rec.List.SW_Xray_I = 1;
            PublicState::Order_Sent_B = true;
            tickXray(s, 2, 7);
            msgs->answer(answer);

            orv::chart::runXrayCommand(s, XrayCommand::ClearAll, {}, rec, setup);

            ASSERT_EQ(msgs->shown().size(), 1);
            EXPECT_EQ(msgs->shown().first().text, QStringLiteral("방사선 오더를 삭제합니다."));
            EXPECT_EQ(msgs->shown().first().title, QStringLiteral("방사선 오더 삭제"));
            // The second button, No, is the default, so pressing Enter by habit deletes nothing.
            EXPECT_EQ(msgs->shown().first().style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
            const bool removed = answer == Msg::Yes, doctor = v == XD;
            if (!removed) {
                EXPECT_EQ(storedXray().size(), 5) << "answered No";
            } else {
                EXPECT_EQ(storedXray(), QStringList({QStringLiteral("2|Lee|G001|01P1|1.0000|F1"),
                                                     QStringLiteral("4|Lee|G001|01P1|1.0000|F1")}));
            }
            EXPECT_EQ(s.Sp_W_XrayOrderPaper.MaxRows(), removed ? 2 : 5);
            EXPECT_EQ(rec.List.SW_Xray_I, removed && doctor ? 0 : 1) << "a No leaves the orders at the desk";
            EXPECT_EQ(PublicState::Order_Sent_B, !(removed && doctor));
            // Of the four old lines the XKim and XRYOR lines go, leaving the drug line and Lee's.
            EXPECT_EQ(xraySlipLines(s.Sp_W_Slip).size(), removed && doctor ? 2 : 4)
                << "the doctor's chart clears its x-ray lines";
            EXPECT_EQ(s.Sp_W_Xray.text(2, 7), removed && doctor ? QString() : QStringLiteral("1"));
            EXPECT_EQ(visitSwitch(), QStringList{QStringLiteral("1")}) << "the paper is not empty: no visit-row write";
            exec(Sql("DELETE FROM xray_list"));
            msgs->clear();
        }
}

// The counterpart to the test before: with no other doctor's row the paper ends empty, and then
// the visit row is written. It gets switch 0 and also the patient's name from the panel and the
// doctor's name from the setup.
TEST_P(XrayCommands, ClearAllThatEmptiesThePaperWritesTheVisitRow)
{
    visitRow(1);
    ChartScreen s(XD);
    ChartRecord rec;
    openXrayPatient(s, rec);
    paperLine(s.Sp_W_XrayOrderPaper, kPa);
    orv::app::SetupRecord setup = xraySetup();
    orv::chart::runXrayCommand(s, XrayCommand::SavePaper, {}, rec, setup);
    rec.List.SW_Xray_I = 1;
    msgs->answer(Msg::Yes);

    orv::chart::runXrayCommand(s, XrayCommand::ClearAll, {}, rec, setup);

    EXPECT_EQ(s.Sp_W_XrayOrderPaper.MaxRows(), 0);
    EXPECT_TRUE(storedXray().isEmpty());
    EXPECT_EQ(rows(Sql("SELECT sw_xray_i, nm_t, nm_dr_t FROM list WHERE chartno_t = ?", {kChartNo})),
              QStringList{u("0|홍길동|Kim")});
}

// A transfer without ticks and without a row of the doctor still takes his old x-ray lines out of
// the order grid, but saves nothing and leaves the switch alone.
TEST_P(XrayCommands, OrderTransferWithNothingOfTheDoctorOnlyRemovesHisOldLines)
{
    visitRow(1);
    for (const ChartVariant v : {XD, XA}) {
        ChartScreen s(v);
        ChartRecord rec;
        openXrayPatient(s, rec);
        paperLine(s.Sp_W_XrayOrderPaper, kOthers);
        orv::app::SetupRecord setup = xraySetup();
        orv::chart::runXrayCommand(s, XrayCommand::SavePaper, {}, rec, setup);
        // A mark in the store: the paper still says 1, so a save would bring 1.0000 back, and
        // 7.0000 proves that none took place.
        exec(Sql("UPDATE xray_list SET dos_s = 7"));
        slipWithOldLines(s.Sp_W_Slip);
        // Differs from the 1 in the visit row, so a write in either direction would show.
        rec.List.SW_Xray_I = 9;
        EntryRecorder recorder;

        orv::chart::runXrayCommand(s, XrayCommand::OrderTransfer, recorder.host(s.Sp_W_Slip, setup), rec, setup);

        EXPECT_EQ(xraySlipLines(s.Sp_W_Slip), QStringList({QStringLiteral("2:D1|||1|old"), QStringLiteral("5:G007|||XLee|old")}));
        EXPECT_EQ(storedXray(), QStringList{QStringLiteral("1|Lee|G001|01P1|7.0000|F1")}) << "the paper is not saved";
        EXPECT_EQ(visitSwitch(), QStringList{QStringLiteral("1")});
        EXPECT_EQ(rec.List.SW_Xray_I, 9);
        exec(Sql("DELETE FROM xray_list"));
    }
}

// Without the doctor's name the desk would take none of the paper's rows:
// the commands that put the ticks on the paper build, enter, switch, send
// and print nothing, in both windows, and tell why through the window.
TEST_P(XrayCommands, WithoutADoctorsNameTheTicksGoNowhereAndTheWindowIsTold)
{
    usageSets();
    visitRow(0);
    for (const XrayCommand command : {XrayCommand::OrderTransfer, XrayCommand::OrderOnly, XrayCommand::TransferOnly})
        for (const ChartVariant v : {XD, XA}) {
            SCOPED_TRACE(QStringLiteral("command %1, window %2").arg(int(command)).arg(int(v)).toStdString());
            ChartScreen s(v);
            ChartRecord rec;
            openXrayPatient(s, rec);
            tickXray(s, 2, 6);
            orv::app::SetupRecord setup = xraySetup();
            // Blanks count as no name, not just an empty text.
            setup.User.User_DrName_T = QStringLiteral("  ");
            EntryRecorder recorder;
            orv::chart::XrayHost host = recorder.host(s.Sp_W_Slip, setup);
            QList<Verdict> told;
            host.show = [&told](const Verdict &v) { told << v; };
            int printed = 0;
            host.print = [&printed](ChartScreen &) { ++printed; };
            PublicState::Order_Sent_B = false;

            orv::chart::runXrayCommand(s, command, host, rec, setup);

            ASSERT_EQ(told.size(), 1);
            EXPECT_EQ(told.at(0).text, orv::chart::xrayDoctorNameMissing().text);
            EXPECT_TRUE(told.at(0).text.contains(u("의사성명")));
            EXPECT_EQ(s.Sp_W_XrayOrderPaper.MaxRows(), 0) << "no row without its doctor on the paper";
            // The recorder notes each entry, so an empty list means that enter was never called.
            EXPECT_TRUE(recorder.duplicateSkipped.isEmpty()) << "no order line entered";
            EXPECT_EQ(rec.List.SW_Xray_I, 0);
            EXPECT_FALSE(PublicState::Order_Sent_B);
            EXPECT_EQ(printed, 0);
            EXPECT_EQ(visitSwitch(), QStringList{QStringLiteral("0")});
            EXPECT_TRUE(storedXray().isEmpty());
        }
}

// Loads the catalogue from the tables instead of the fixture and expects the same five rows, with
// Skull keeping one row although it has no usage set.
TEST_P(XrayCommands, CatalogueLoadGivesItemsBoxesAndAClearTicksThemAgainWhenListsAreHidden)
{
    usageSets();
    const std::array<std::array<const char *, 3>, 2> items{{{"A", "G001", "Chest"}, {"B", "G002", "Skull"}}};
    for (const std::array<const char *, 3> &item : items)
        exec(Sql::insert(QStringLiteral("xray_setup"),
                         {QStringLiteral("g_t"), QStringLiteral("n_t"), QStringLiteral("code_t"), QStringLiteral("nm_t")},
                         {QLatin1String(item[0]), QStringLiteral("1"), QLatin1String(item[1]), QLatin1String(item[2])}));
    for (const ChartVariant v : {XD, XA}) {
        ChartScreen s(v);
        orv::chart::loadXrayCatalogue(s);
        ASSERT_EQ(s.XraySetupMaxRow_I, 5) << "two heads, two usage sets of Chest, one row for Skull";
        QString boxes;
        for (int r = 1; r <= 5; ++r)
            boxes += orv::chart::xrayBoxRow(s.Sp_W_Xray, r) ? QLatin1Char('B') : QLatin1Char('-');
        EXPECT_EQ(boxes, QStringLiteral("B--B-"));
        tickXray(s, 2, 7);
        orv::app::SetupRecord setup = xraySetup();
        // With this setting a clear ticks the boxes of the item heads again, which hides their
        // usage rows.
        setup.User.Cho_XrayListHidden_B = true;

        orv::chart::clearXrayCatalogue(s, setup);

        EXPECT_EQ(s.Sp_W_Xray.text(2, 7), QString());
        // The list is indexed by row and its first element is unused, so five rows give six
        // values. Rows 2, 3 and 5 are hidden in the doctor's chart; the administration window
        // hides none.
        EXPECT_EQ(orv::chart::xrayHiddenRows(s.Sp_W_Xray, v),
                  v == XD ? QList<bool>({false, false, true, true, false, true}) : QList<bool>(6, false));
    }
}

ORV_DB_TEST_SUITE(XrayCommands);

// Uses the grid alone, without a database. A click on a head's name turns its box over: the first
// hides the usage rows 2 and 3, the second shows them again. Rows of Skull are not touched.
TEST(XrayCatalogue, BoxesHideTheirItemsUsageRowsAndTabsFindTheirRow)
{
    ChartScreen s(XD);
    xrayCatalogue(s);
    SpreadModel &cat = s.Sp_W_Xray;
    EXPECT_TRUE(orv::chart::xrayBoxRow(cat, 1));
    EXPECT_FALSE(orv::chart::xrayBoxRow(cat, 2));
    EXPECT_TRUE(orv::chart::xrayNameClick(cat, 1));
    EXPECT_FALSE(orv::chart::xrayNameClick(cat, 2)) << "a usage row has no box";
    QList<bool> hidden = orv::chart::xrayHiddenRows(cat, XD);
    EXPECT_EQ(hidden, QList<bool>({false, false, true, true, false, false}));
    EXPECT_TRUE(orv::chart::xrayNameClick(cat, 1));
    EXPECT_EQ(orv::chart::xrayHiddenRows(cat, XD), QList<bool>(6, false));

    // The tab text is compared without the blank in front of the caption. The second argument is
    // the last row searched, so with 3 the caption in row 4 is not found and the result is 0.
    EXPECT_EQ(orv::chart::xrayTabRow(cat, 5, QStringLiteral("[ Skull ]"), false), 4);
    EXPECT_EQ(orv::chart::xrayTabRow(cat, 3, QStringLiteral("[ Skull ]"), false), 0) << "only catalogue rows";
    // Column 5 of the row still says Skull, so finding Head shows that the last argument moves the
    // search to column 0.
    cat.setText(4, 0, QStringLiteral(" [ Head ]"));
    EXPECT_EQ(orv::chart::xrayTabRow(cat, 5, QStringLiteral("[ Head ]"), true), 4);

    // The caller keeps the highlighted row between calls: the second call uses it to take the
    // style off row 2 before marking row 3. The start value 0 means no row yet.
    int last = 0;
    orv::chart::xrayHighlight(cat, 2, last);
    orv::chart::xrayHighlight(cat, 3, last);
    EXPECT_FALSE(cat.cell(2, 5).bold || cat.cell(2, 5).italic);
    EXPECT_TRUE(cat.cell(3, 5).bold && cat.cell(3, 5).italic);
    EXPECT_EQ(last, 3);

    cat.setText(2, 7, QStringLiteral("1"));
    cat.setText(5, 12, QStringLiteral("1"));
    orv::chart::XrayTicks_Clear(s);
    EXPECT_EQ(cat.text(2, 7) + cat.text(5, 12), QString());
    // Sets the boxes in column 1 of the item heads, not the projection ticks; a usage row stays
    // empty.
    orv::chart::XrayTicks_SetAll(s);
    EXPECT_EQ(cat.text(1, 1) + cat.text(4, 1), QStringLiteral("11"));
    EXPECT_EQ(cat.text(2, 1), QString());
}

TEST(XrayCatalogue, GroupHeadingBoxHidesItsGroupInTheDoctorsChartOnly)
{
    ChartScreen s(XD);
    xrayCatalogue(s);
    SpreadModel &cat = s.Sp_W_Xray;
    // Pushes the fixture down by one: the heading is row 1, Chest 2 with its usage rows 3 and 4,
    // Skull 5 with row 6. The star in column 3 in place of a number makes it a group heading.
    cat.insertRowAt(1);
    cat.setText(1, 2, QStringLiteral("A"));
    cat.setText(1, 3, QStringLiteral("*"));
    cat.setText(1, 5, QStringLiteral(" [ Chest group ]"));
    orv::chart::xrayCatalogueCells(cat);
    cat.setChecked(1, 1, true);
    // The heading hides the rest of group A, rows 2 to 4 with the item head included; group B
    // stays visible.
    EXPECT_EQ(orv::chart::xrayHiddenRows(cat, XD), QList<bool>({false, false, true, true, true, false, false}));
    EXPECT_EQ(orv::chart::xrayHiddenRows(cat, XA), QList<bool>(7, false));
    cat.setChecked(2, 1, true);
    orv::chart::xrayBoxPressed(cat, 2);
    EXPECT_EQ(cat.text(3, 1), QString()) << "usage rows have no box of their own";
}

// The two windows word the same command differently, down to the blanks around the plus sign, so
// captions have to be asked for by variant.
TEST(XrayButtons, CaptionsAndTipsOfEachWindow)
{
    EXPECT_EQ(orv::chart::xrayCaption(XD, XrayCommand::OrderTransfer), u("지시+슬립"));
    EXPECT_EQ(orv::chart::xrayCaption(XA, XrayCommand::OrderTransfer), u("지시 + 슬립"));
    EXPECT_EQ(orv::chart::xrayToolTip(XA, XrayCommand::LineDelete), u("화면에서만 클리어 됩니다."));
    EXPECT_EQ(orv::chart::xrayToolTip(XA, XrayCommand::OrderOnly), u("오더페이지에 넘기지 않고 촬영지시만 합니다."));
    EXPECT_EQ(orv::chart::xrayToolTip(XD, XrayCommand::OrderOnly), u("슬립에 넘기지 않고 촬영지시만 합니다."));
    // The last argument chooses another caption for the same command.
    EXPECT_EQ(orv::chart::xrayCaption(XD, XrayCommand::OrderTransfer, true), u("오더출력"));
    // The number of a window element leads to its command, and the mapping belongs to the variant:
    // 35 is a command in the doctor's chart and nothing in the other. A number without a command
    // gives an empty optional, so callers have to test it first.
    EXPECT_TRUE(orv::chart::xrayElement(XD, 35) == XrayCommand::OrderTransfer);
    EXPECT_FALSE(orv::chart::xrayElement(XA, 35).has_value());
    EXPECT_FALSE(orv::chart::xrayElement(XD, 36).has_value());
    EXPECT_TRUE(orv::chart::xrayElement(XA, 15) == XrayCommand::TransferOnly);
}
