/*
 * Runs the search behind the previous-charts grid against a database and checks what it leaves in
 * that grid and in the month grid. The month arithmetic is tested on its own, without a database.
 * The other tests share a fixture that adds claim memo and image tables to the chart tables and
 * can write a patient's history through small insert helpers. Each of them then calls
 * OldSlip_Search on two grids of its own. One set of cases compares whole rows as joined text,
 * while the layout tests look at colours, further columns, numbering, leftovers of earlier use and
 * a missing image table.
 */
#include "chart/support/chartdb.h"
#include "support/cases.h"

#include "app/appschema.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "chart/images/capturefiles.h"
#include "chart/previous/oldslipsearch.h"
#include "chart/services/class_w_chartmodule.h"
#include "claims/claimsschema.h"

#include <tuple>

using namespace orv::app;
using orv::chart::OldSlipQuery;
using orvtest::u;

namespace {

struct OldSlipPeriodCase {
    const char *name;
    const char *end;
    short joGun;
    const char *start;
};

// The range includes the end month, so two months go back one step, six months five and a year
// eleven: 202603 with choice 3 starts at 202504. Choice 4 and a negative one start at 199001 even
// without an end month, while choice 1 then gives an empty start.
const OldSlipPeriodCase kOldSlipPeriods[] = {
    {"one_month", "202605", 0, "202605"},
    {"two_months_across_new_year", "202601", 1, "202512"},
    {"two_months_inside_a_year", "202607", 1, "202606"},
    {"six_months_from_may", "202605", 2, "202512"},
    {"six_months_from_june", "202606", 2, "202601"},
    {"year_from_december", "202612", 3, "202601"},
    {"year_from_march", "202603", 3, "202504"},
    {"everything", "202603", 4, "199001"},
    {"negative_is_everything", "202603", -1, "199001"},
    {"no_visits_has_no_start", "", 1, ""},
    {"no_visits_everything", "", 4, "199001"},
};

class OldSlipPeriods : public ::testing::TestWithParam<OldSlipPeriodCase>
{
};

TEST_P(OldSlipPeriods, StartMonth)
{
    const OldSlipPeriodCase &c = GetParam();
    EXPECT_EQ(orv::chart::oldSlipStartMonth(QString::fromLatin1(c.end), c.joGun), QString::fromLatin1(c.start));
}

INSTANTIATE_TEST_SUITE_P(Periods, OldSlipPeriods, ::testing::ValuesIn(kOldSlipPeriods), orvtest::caseName);

QList<Schema::Table> captureFixtureTable()
{
    return {{QStringLiteral("capture"),
             QStringLiteral("CREATE TABLE IF NOT EXISTS capture (code varchar(15) NOT NULL DEFAULT ' ',"
                            " ymd varchar(8) NOT NULL DEFAULT ' ', picno integer NOT NULL DEFAULT 0,"
                            " tt1 varchar(50) NOT NULL DEFAULT ' ', tt2 varchar(50) NOT NULL DEFAULT ' ',"
                            " tn3 varchar(10) NOT NULL DEFAULT ' ', picnm varchar(50) NOT NULL DEFAULT ' ')"),
             {}}};
}

// Settings of the fixture: user's department 1; slot 2 is department 2,
// whose room 2 doctor is 이원장.
SetupRecord oldSlipSetup(bool doctorNames, bool claimMemos)
{
    SetupRecord s;
    s.User.User_Kwa_I = 1;
    s.User.AskKwaSu_I = 2;
    s.Kwa(1).Hos.Kwa_I = 1;
    s.Kwa(2).Hos.Kwa_I = 2;
    s.Kwa(2).Hang.setDrName(2, u("이원장"));
    s.User.OldSlip_Drname_B = doctorNames;
    s.User.OldSlip_Askmemo_B = claimMemos;
    return s;
}

// The written columns of each row: 1-6, 8, 9, 11.
QStringList oldSlipShown(const SpreadModel &grid)
{
    QStringList out;
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        QStringList cols;
        // The layout tests read some of the columns left out here, such as 7, 13 to 15 and 20,
        // cell by cell.
        for (int c : {1, 2, 3, 4, 5, 6, 8, 9, 11})
            cols << grid.text(r, c);
        out << cols.join(u'|');
    }
    return out;
}

// Base is the plain database test or the one with a case table. Because the base class depends on
// it, inherited members have to be reached through this.
template <typename Base>
class OldSlipDb : public orvtest::ChartDb<Base>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        QList<QList<Schema::Table>> sets = orvtest::ChartDb<Base>::initialTables();
        // Needs at least one table set from the base class, as front() on an empty list is
        // undefined.
        sets.front() += orv::app::tables() + orvtest::tablesNamed(orv::claims::tables(), {QStringLiteral("ask_memo")}) +
                        captureFixtureTable();
        return sets;
    }

    // The day text is cut from the date, 20260331 becoming 2026-03-31, which is the form the visit
    // header shows.
    void head(const char *ymd, int kwa, int ipwe, int sil, const char *memo = " ")
    {
        const QString y = QString::fromLatin1(ymd);
        this->exec(Sql("INSERT INTO chart_head (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, defday_t, mymemo_t)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {orvtest::kChartNo, y, kwa, ipwe, sil, y.left(4) + u'-' + y.mid(4, 2) + u'-' + y.mid(6),
                        u(memo)}));
    }
    // Lines are written as outpatient with sub item 01. In the expected rows sw 3 gives the coded
    // lines and sw 2 the free text, while the line with sw 1 is in none of them. A ps of 1 shows
    // as V in column 6.
    void line(const char *ymd, int kwa, int row, int sw, const char *code, const char *nm, double dos, double day,
              int ps, const char *hang)
    {
        this->exec(Sql("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, sw_i, code_t, nm_t, dos_s,"
                       " day_s, ps_i, hang_t, mok_t) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, '01')",
                       {orvtest::kChartNo, QString::fromLatin1(ymd), kwa, row, sw, u(code), u(nm), dos, day, ps,
                        QString::fromLatin1(hang)}));
    }
    // The diagnosis date is the 5th of the month: 202603 is stored as 20260305 and shown as 0305.
    // A susul of 1 shows as V in column 6.
    void diagnosis(const char *ym, int kwa, int row, const char *code, const char *nm, int susul)
    {
        this->exec(Sql("INSERT INTO chart_dis (chartno_t, ym_t, kwa_i, ipwe_i, row_i, code_t, nme_t, disymd_t,"
                       " susul_i) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?)",
                       {orvtest::kChartNo, QString::fromLatin1(ym), kwa, row, QString::fromLatin1(code), u(nm),
                        QString::fromLatin1(ym) + QStringLiteral("05"), susul}));
    }
    // The year's row has to exist before the updates, which would otherwise match nothing. They go
    // by year and department without the chart number, so this suits a fixture where one patient
    // has calendar rows.
    void month(const char *yyyy, int kwa, QList<int> months)
    {
        this->exec(Sql("INSERT INTO chart_month (chartno_t, yyyy_t, kwa_i) VALUES (?, ?, ?)",
                       {orvtest::kChartNo, QString::fromLatin1(yyyy), kwa}));
        for (int m : months)
            this->exec(Sql(QStringLiteral("UPDATE chart_month SET month%1_t = '1' WHERE yyyy_t = ? AND kwa_i = ?").arg(m),
                           {QString::fromLatin1(yyyy), kwa}));
    }
    // The file name comes from the date alone, so two images of one day would share it.
    void image(const char *code, const char *ymd, int picno, const char *tt1)
    {
        this->exec(Sql("INSERT INTO capture (code, ymd, picno, tt1, tt2, tn3, picnm) VALUES (?, ?, ?, ?, ?, '', ?)",
                       {QString::fromLatin1(code), QString::fromLatin1(ymd), picno, u(tt1), u("내시경"),
                        QStringLiteral("A%1.JPG").arg(ymd)}));
    }

    // Patient 100: March 2026 two departments on the 10th and department
    // 1 on the 31st, January and an inpatient stay in December; claim memo
    // and images; patient 200 has images only.
    void writePatient()
    {
        month("2026", 1, {1, 3});
        month("2026", 2, {3});
        month("2025", 1, {12});
        head("20260331", 1, 1, 1);
        head("20260310", 1, 1, 1, "  아침 복용  ");
        head("20260310", 2, 1, 2);
        head("20260105", 1, 1, 1);
        head("20251220", 1, 2, 0);
        diagnosis("202603", 1, 1, "J00", "감기", 0);
        diagnosis("202603", 1, 2, "K21", "역류", 1);
        diagnosis("202603", 2, 1, "M54", "요통", 0);
        line("20260310", 1, 1, 3, "AA154", "진찰료", 1, 1, 0, "01");
        line("20260310", 1, 2, 2, "", "기침", 0, 0, 0, "  ");
        line("20260310", 1, 3, 1, "AUTO", "자동", 1, 1, 0, "01");
        line("20260310", 2, 1, 3, "X1", "주사", 0.5, 3, 1, "XX");
        line("20260105", 1, 1, 3, "B1", "약", 2, 5, 0, "04");
        // The first user has an open end date and gives the doctor's name for department 1, room
        // 1. The second also fits department 2, room 2 on the day of its visit, yet the name
        // expected there is the one from the settings.
        this->exec(Sql("INSERT INTO userlist (userid_t, username_t, kwa_i, sil_i, stymd_t, edymd_t)"
                       " VALUES ('kim', ?, 1, 1, '20260101', ''), ('park', ?, 2, 2, '', '20260310')",
                       {u("김의사"), u("박의사")}));
        this->exec(Sql("INSERT INTO ask_memo (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, memoname_t, memo1_t, memo2_t,"
                       " memo3_t) VALUES (?, '20260310', 1, 1, 1, 'JT001', 'a', 'b', 'c')",
                       {orvtest::kChartNo}));
        image("100", "20260310", 1, "위");
        // Lies after the searched month, so no case lists it.
        image("100", "20260401", 1, "뒤");
        // Has no visit on its day. It still gets a row of its own once the range reaches back that
        // far.
        image("100", "20200101", 1, "옛");
        image("200", "20250101", 2, "손");
    }
};

// The flags are filled by position, so a new one in the middle would shift the rest without a
// compile error. The first four switch on free text, diagnoses, coded lines and images, as the
// expected rows show.
struct OldSlipSearchCase {
    const char *name;
    const char *chartNo;
    const char *ymd;
    short kwa;
    short joGun;
    bool pi, dis, slip, pacs, ipwonOnly, doctorNames, claimMemos;
    QStringList rows;
};

// Rows of the fixture, columns 1-6, 8, 9, 11.
const char *const kOldSlipDisHead1 = "(외래)|2026.03||내과|||20260390|101|1001";
// The rows run by column 8, latest first. A month's diagnoses carry day 90 there, so 20260390
// stands above a visit on 20260331. Column 9 joins the in/outpatient code and a two-digit
// department: 101 is outpatient in department 1, 201 inpatient.
const char *const kOldSlipJ00 = "J00|감기|||0305||20260390|101|1002";
const char *const kOldSlipK21 = "K21|역류|||0305|V|20260390|101|1003";
const char *const kOldSlipDisHead2 = "(외래)|2026.03||신경과|||20260390|102|1004";
const char *const kOldSlipM54 = "M54|요통|||0305||20260390|102|1005";

const OldSlipSearchCase kOldSlipSearches[] = {
    {"two_months_everything", "100", "20260315", 0, 1, true, true, true, true, false, true, true,
     {kOldSlipDisHead1, kOldSlipJ00, kOldSlipK21, kOldSlipDisHead2, kOldSlipM54,
      "(외래)|2026-03-31||내과|김의사||20260331|101|2006",
      "[청구메모]|JT001 - a,b,c|||||20260310|101|",
      "(외래)|2026-03-10||내과|김의사||20260310|101|2007",
      " Pic:위 내시경||||20260310||20260310|101|4013",
      "AA154|진찰료|1|1|||20260310|101|5009",
      "|기침|||||20260310|101|5010",
      "(외래)|2026-03-10||신경과|이원장||20260310|102|2008",
      "X1|주사|0.5|3||V|20260310|102|5011"}},
    {"room_numbers_without_memos_or_images", "100", "20260315", 0, 0, false, false, true, false, false, false, false,
     {"(외래)|2026-03-31||내과|제1진료||20260331|101|2001",
      "(외래)|2026-03-10||내과|제1진료||20260310|101|2002",
      "AA154|진찰료|1|1|||20260310|101|5004",
      "(외래)|2026-03-10||신경과|제2진료||20260310|102|2003",
      "X1|주사|0.5|3||V|20260310|102|5005"}},
    {"six_months_headers_only_room_zero", "100", "20260315", 0, 2, false, false, false, false, false, false, true,
     {"(외래)|2026-03-31||내과|제1진료||20260331|101|2001",
      "(외래)|2026-03-10||내과|제1진료||20260310|101|2002",
      "(외래)|2026-03-10||신경과|제2진료||20260310|102|2003",
      "(외래)|2026-01-05||내과|제1진료||20260105|101|2004",
      "(입원)|2025-12-20||내과|제0진료||20251220|201|2005"}},
    {"inpatient_only_everything", "100", "20260315", 0, 4, true, true, true, false, true, false, false,
     {"(입원)|2025-12-20||내과|제0진료||20251220|201|2001"}},
    {"department_filter_free_text_only", "100", "20260315", 2, 0, true, true, false, false, false, true, false,
     {"(외래)|2026.03||신경과|||20260390|102|1001", "M54|요통|||0305||20260390|102|1002", "(외래)|2026-03-10||신경과|이원장||20260310|102|2003"}},
    {"all_images_up_to_the_month", "100", "20260315", 0, 4, false, false, false, true, false, false, false,
     {"(외래)|2026-03-31||내과|제1진료||20260331|101|2001",
      "(외래)|2026-03-10||내과|제1진료||20260310|101|2002",
      " Pic:위 내시경||||20260310||20260310|101|4006",
      "(외래)|2026-03-10||신경과|제2진료||20260310|102|2003",
      "(외래)|2026-01-05||내과|제1진료||20260105|101|2004",
      "(입원)|2025-12-20||내과|제0진료||20251220|201|2005",
      " Pic:옛 내시경||||20200101||20200101|101|4007"}},
    {"patient_without_visits_images_only", "200", "20260315", 0, 1, true, true, true, true, false, true, true,
     {" Pic:손 내시경||||20250101||20250101|101|4001"}},
    {"picked_month", "100", "20260101", 0, 0, true, true, true, false, false, true, false,
     {"(외래)|2026-01-05||내과|김의사||20260105|101|2001", "B1|약|2|5|||20260105|101|5002"}},
};

class OldSlipSearches : public OldSlipDb<DbCaseTest<OldSlipSearchCase>>
{
};

// The searched month counts whole: 20260315 also finds the visit of the 31st, but not the image of
// 1 April. Two months reach back to February and so leave out January. Patient 200 has no visits
// and therefore no start month, which is why the image from 2025 appears despite the same choice.
TEST_P(OldSlipSearches, RowsInOrder)
{
    writePatient();
    AdoEngine().Close_Db();
    const OldSlipSearchCase &c = row();
    // The grid begins with three rows and an old text, so the single image row of patient 200 also
    // proves that surplus rows go.
    SpreadModel grid(3, 20);
    grid.setText(3, 1, QStringLiteral("old"));
    SpreadModel months(10, 13);
    const bool picked = QLatin1String(c.name) == QLatin1String("picked_month");
    // A mark left by earlier use. The search has to wipe it unless the month was picked from the
    // month grid.
    months.setForeColor(4, 4, Qt::red);

    ChartModule().OldSlip_Search(grid, months, QString::fromLatin1(c.chartNo), QString::fromLatin1(c.ymd), c.kwa,
                                 c.joGun, c.pi, c.dis, c.slip, c.pacs, false, c.ipwonOnly, picked,
                                 oldSlipSetup(c.doctorNames, c.claimMemos));

    EXPECT_EQ(oldSlipShown(grid), c.rows);
    EXPECT_EQ(months.cell(4, 4).fore == QColor(Qt::red), picked) << "a picked month leaves the month grid";
}

ORV_DB_CASE_TEST_SUITE(OldSlipSearches, kOldSlipSearches);

using OldSlipLayout = OldSlipDb<DbTest>;

// The row numbers below follow the first search case: 1 to 5 diagnoses, 6 the header of the 31st,
// 7 the claim memo, 8 the header of the 10th, 9 its image, 10 and 11 its lines, 12 and 13
// department 2. Adding to writePatient() can shift them all.
TEST_P(OldSlipLayout, ColoursKeysAndMonthMarks)
{
    writePatient();
    AdoEngine().Close_Db();
    SpreadModel grid(0, 20);
    SpreadModel months(10, 13);

    ChartModule().OldSlip_Search(grid, months, orvtest::kChartNo, QStringLiteral("20260315"), 0, 1, true, true, true,
                                 true, false, false, false, oldSlipSetup(true, true));

    ASSERT_EQ(grid.MaxRows(), 13);
    const auto c = [](WinColor w) { return WinColor_To_QColor(w); };
    struct Expect {
        int row;
        int col;
        QColor back;
        QColor fore;
    };
    // A default QColor is invalid and stands for a colour never set, so these entries also prove
    // where the search must not paint.
    const Expect expects[] = {
        {1, 1, c(Class_W_Const::Color_BlackWhiteBlack), c(Class_W_Const::Color_White)},
        {1, 6, c(Class_W_Const::Color_BlackWhiteBlack), c(Class_W_Const::Color_White)},
        {2, 3, QColor(), c(Class_W_Const::Color_BlackBlue)},
        {6, 1, QColor(), QColor()},                                          // visit header: from column 2
        {6, 2, c(Class_W_Const::Color_BlackWhiteBlack), c(Class_W_Const::Color_White)},
        {9, 1, QColor(), c(Class_W_Const::Color_Red)},                       // image line
        {9, 2, QColor(), QColor()},
        {10, 6, QColor(), c(Class_W_Const::Color_Blue)},                     // "01"
        {11, 2, QColor(), c(Class_W_Const::Color_Pinc)},                     // free text
        {13, 4, QColor(), c(Class_W_Const::Color_Red)},                      // "XX"
    };
    for (const Expect &e : expects) {
        EXPECT_EQ(grid.cell(e.row, e.col).back, e.back) << e.row << ":" << e.col;
        EXPECT_EQ(grid.cell(e.row, e.col).fore, e.fore) << e.row << ":" << e.col;
    }
    EXPECT_EQ(grid.text(2, 7), QStringLiteral("202603"));
    // The memo was stored with blanks around it and is expected trimmed.
    EXPECT_EQ(grid.text(8, 20), u("아침 복용"));
    // An image row holds picture number, file name and first title in columns 13 to 15, whereas an
    // order line has its item in column 14, as row 10 shows.
    EXPECT_EQ(grid.text(9, 13), QStringLiteral("1"));
    EXPECT_EQ(grid.text(9, 14), QStringLiteral("A20260310.JPG"));
    EXPECT_EQ(grid.text(9, 15), u("위"));
    EXPECT_EQ(grid.text(10, 14), QStringLiteral("01"));
    // Row 1 is 2026, and a month sits one column to the right of its number, so March is column 4.
    EXPECT_EQ(months.cell(1, 4).fore, c(Class_W_Const::Color_Red)) << "March 2026 has visits";
    EXPECT_EQ(months.cell(1, 2).fore, c(Class_W_Const::Color_Red)) << "January 2026 has visits";
}

// The order lines come from the table in any order: they are listed and
// numbered by date (latest first), in/out, department and line, whatever
// order they were written in. Without the index that holds them in that
// order, the databases give them in another.
TEST_P(OldSlipLayout, LinesNumberedByDateInOutDepartmentAndLine)
{
    exec(Sql("DROP INDEX chart_slip_history"));
    struct Line {
        const char *ymd;
        int kwa, ipwe, row, sw;
        const char *code, *nm;
    };
    // The insert order breaks each sort key. On 10 March C1 (outpatient, department 2) has to come
    // before D1 (inpatient, department 1), which proves that in/out ranks above the department.
    const Line written[] = {
        {"20260105", 1, 1, 2, 3, "B2", "약2"},   {"20260310", 2, 1, 1, 3, "C1", "주사"},
        {"20260105", 1, 1, 1, 3, "B1", "약1"},   {"20260310", 1, 2, 1, 3, "D1", "입원약"},
        {"20260310", 1, 1, 3, 2, "", "메모"},    {"20260310", 1, 1, 1, 3, "A1", "진찰"},
        {"20251220", 3, 1, 1, 3, "E1", "옛약"},
    };
    for (const Line &l : written)
        exec(Sql("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, sw_i, code_t, nm_t, dos_s, day_s,"
                 " hang_t) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, 1, '01')",
                 {orvtest::kChartNo, QString::fromLatin1(l.ymd), l.kwa, l.ipwe, l.row, l.sw, u(l.code), u(l.nm)}));
    AdoEngine().Close_Db();
    SpreadModel grid(0, 20);
    SpreadModel months(10, 13);

    ChartModule().OldSlip_Search(grid, months, orvtest::kChartNo, QStringLiteral("20260315"), 0, 4, true, false, true,
                                 false, false, false, true, oldSlipSetup(false, false));

    // No visit heads were written, so the lines stand without headers and the numbers begin at
    // 5001 on the latest day.
    EXPECT_EQ(oldSlipShown(grid), (QStringList{
                                      "A1|진찰|1|1|||20260310|101|5001",
                                      "|메모|||||20260310|101|5002",
                                      "C1|주사|1|1|||20260310|102|5003",
                                      "D1|입원약|1|1|||20260310|201|5004",
                                      "B1|약1|1|1|||20260105|101|5005",
                                      "B2|약2|1|1|||20260105|101|5006",
                                      "E1|옛약|1|1|||20251220|103|5007",
                                  }));
}

// A grid that showed something else (marks, lists, locks, a wider row)
// keeps nothing of it: each cell is as a fresh one with the search's text
// and colours.
TEST_P(OldSlipLayout, EarlierCellMarksAreCleared)
{
    writePatient();
    AdoEngine().Close_Db();
    SpreadModel grid(30, 22);
    // Each mark on a cell of its own (column 12, which the search leaves
    // blank), so that every one must be cleared.
    using Mark = void (*)(SpreadModel::Cell &);
    // Each entry changes one field of a cell. A field added to Cell needs an entry here and a
    // place in the tuples below, or its clearing goes unchecked.
    const Mark marks[] = {
        [](SpreadModel::Cell &m) { m.text = QStringLiteral("old"); },
        [](SpreadModel::Cell &m) { m.back = Qt::red; },
        [](SpreadModel::Cell &m) { m.fore = Qt::red; },
        [](SpreadModel::Cell &m) { m.bold = true; },
        [](SpreadModel::Cell &m) { m.italic = true; },
        [](SpreadModel::Cell &m) { m.locked = true; },
        [](SpreadModel::Cell &m) { m.align = Qt::AlignRight; },
        [](SpreadModel::Cell &m) { m.type = SpreadModel::CellType::Check; },
        [](SpreadModel::Cell &m) { m.items = QStringList{QStringLiteral("a")}; },
        [](SpreadModel::Cell &m) { m.itemsEditable = true; },
        [](SpreadModel::Cell &m) { m.bottomEdge = Qt::red; },
    };
    // The marks fall in rows 1 to 11, inside the 13 rows of the result, so none can vanish just
    // because the grid gets shorter.
    for (int k = 0; k < int(std::size(marks)); ++k)
        marks[k](grid.cellRef(k + 1, 12));
    grid.cellRef(1, 3).bold = true;
    grid.cellRef(5, 10).fore = Qt::red;
    // Column 21 is past the 20 columns the other tests give the grid, so clearing has to cover the
    // grid's real width.
    grid.cellRef(2, 21).text = QStringLiteral("wide");
    grid.cellRef(2, 21).back = Qt::red;
    SpreadModel months(10, 13);

    ChartModule().OldSlip_Search(grid, months, orvtest::kChartNo, QStringLiteral("20260315"), 0, 1, true, true, true,
                                 true, false, false, false, oldSlipSetup(true, true));

    ASSERT_EQ(grid.MaxRows(), 13);
    const SpreadModel::Cell fresh;
    for (int r = 1; r <= grid.MaxRows(); ++r)
        for (int c = 1; c <= grid.MaxCols(); ++c) {
            const SpreadModel::Cell &cell = grid.cell(r, c);
            EXPECT_EQ(std::tuple(cell.bold, cell.italic, cell.locked, cell.align, cell.type, cell.items,
                                 cell.itemsEditable, cell.bottomEdge),
                      std::tuple(fresh.bold, fresh.italic, fresh.locked, fresh.align, fresh.type, fresh.items,
                                 fresh.itemsEditable, fresh.bottomEdge))
                << r << ":" << c;
            // Text and colours can be compared with a fresh cell only in a column the search
            // leaves blank; elsewhere it may write its own.
            if (c == 12) {
                EXPECT_EQ(std::tuple(cell.text, cell.back, cell.fore), std::tuple(fresh.text, fresh.back, fresh.fore))
                    << r << ":" << c;
            }
        }
    const auto c = [](WinColor w) { return WinColor_To_QColor(w); };
    EXPECT_EQ(grid.text(1, 3), QString());
    EXPECT_EQ(grid.cell(1, 3).back, c(Class_W_Const::Color_BlackWhiteBlack)) << "the group heading's colours";
    EXPECT_EQ(grid.cell(5, 10).fore, QColor());
    EXPECT_EQ(grid.text(2, 21), QString());
    EXPECT_EQ(grid.cell(2, 21).back, QColor());
}

TEST_P(OldSlipLayout, MissingImageTableReadsAsEmpty)
{
    writePatient();
    exec(Sql("DROP TABLE capture"));
    AdoEngine().Close_Db();
    orv::chart::resetCaptureTableCheck();
    SpreadModel grid(0, 20);
    SpreadModel months(10, 13);

    // Patient 200 has nothing but images, so without the table no row is left, and the search must
    // get past it without showing a message.
    ChartModule().OldSlip_Search(grid, months, QStringLiteral("200"), QStringLiteral("20260315"), 0, 4, true, true,
                                 true, true, false, false, false, oldSlipSetup(false, false));

    EXPECT_EQ(grid.MaxRows(), 0);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_TEST_SUITE(OldSlipLayout);

} // namespace
