/*
 * Tests Lab_List_Search_B, which lists a patient's orders below the catalogue, writes results
 * beside the catalogue rows and fills the order paper with the chart date's orders. The
 * table-driven suite covers the laboratory; single tests cover blank input, a missing catalogue,
 * physiotherapy and x-ray. Each test stores orders, runs the search and compares the grids as
 * text. The catalogue's row count has to be taken before the search, because the search adds its
 * rows after that row.
 */
#include "chart/laborders/labdb.h"

#include "app/db/dbfailures.h"
#include "app/grid/spreadmodel.h"
#include "chart/services/class_w_chartmodule.h"

using namespace orv::app;
using orvtest::colourName;
using orvtest::kChartNo;
using orvtest::orderLine;
using orvtest::gridRowText;
using orvtest::u;

namespace {

// The day the search treats as today: its orders go to the paper and its results to column 7.
const QString kChartYmd = QStringLiteral("20260131");

// `g` and `n` together point to a catalogue row; `code` and `value` are stored as given.
struct LabOrder {
    const char *ymd;
    const char *dr;
    const char *g;
    const char *n;
    const char *code;
    const char *value;
};

struct HistoryCase {
    const char *name;
    std::vector<LabOrder> orders;
    // Rows below the catalogue (from row 7), columns 0-7.
    std::vector<const char *> rows;
    // Headers of columns 7 and on.
    std::vector<const char *> headers;
    // Catalogue cells "row,col=text/colour".
    std::vector<const char *> results;
    // Order paper rows, columns 0-7.
    std::vector<const char *> paper;
    // First and last grid row of the chart date's orders, or 0 and 0 if there are none. The
    // catalogue takes rows 1 to 6, row 7 is a gap and row 8 the date, so two orders give 9 and 10.
    short todaySt, todayEd;
};

// Values above the maximum turn blue and those below the minimum olive: WBC allows 3 to 10, so 12
// is blue and 5 plain; RBC has only a minimum of 4, so 2 is olive. Dates run from newest to
// oldest, one column each. Column 7 is kept for the chart date and stays "Result" if that day has
// no orders. Two doctors on one day share a date row, which names the first in order, Kim, though
// Lee's order was stored first.
const HistoryCase kHistory[] = {
    {"only_on_chart_date",
     {{"20260131", "Kim", "A", "1", "C1", "12"}, {"20260131", "Kim", "A", "2", "C2", "2"}},
     {"|||||||", "||||2026-01-31 Kim|||", "K/uL|A|1|C1|WBC|3|10|12", "M/uL|A|2|C2|RBC|4||2"},
     {"2026-01-31"},
     {"2,7=12/blue", "3,7=2/olive"},
     {"Kim|A|1|C1|WBC|||12", "Kim|A|2|C2|RBC|||2"},
     9, 10},
    {"several_dates_newest_first",
     {{"20260131", "Kim", "A", "1", "C1", "5"}, {"20260115", "Kim", "A", "1", "C1", "11"},
      {"20251201", "Lee", "B", "1", "UA1", "+"}},
     {"|||||||", "||||2026-01-31 Kim|||", "K/uL|A|1|C1|WBC|3|10|5", "||||2026-01-15 Kim|||",
      "K/uL|A|1|C1|WBC|3|10|11", "||||2025-12-01 Lee|||", "|B|1|UA1|" "\xec\x9a\x94\xeb\x8b\xb9" "|||+"},
     {"2026-01-31", "2026-01-15", "2025-12-01"},
     {"2,7=5/", "2,8=11/blue", "5,9=+/"},
     {"Kim|A|1|C1|WBC|||5"},
     9, 9},
    {"two_doctors_on_one_date",
     {{"20260131", "Lee", "A", "1", "C1", "4"}, {"20260131", "Kim", "A", "2", "C2", "5"}},
     {"|||||||", "||||2026-01-31 Kim|||", "M/uL|A|2|C2|RBC|4||5", "K/uL|A|1|C1|WBC|3|10|4"},
     {"2026-01-31"},
     {"2,7=4/", "3,7=5/"},
     {"Kim|A|2|C2|RBC|||5", "Lee|A|1|C1|WBC|||4"},
     9, 10},
    {"only_earlier_dates",
     {{"20251201", "Kim", "A", "1", "C1", "1"}},
     {"|||||||", "||||2025-12-01 Kim|||", "K/uL|A|1|C1|WBC|3|10|1"},
     {"Result", "2025-12-01"},
     {"2,8=1/olive"},
     {},
     0, 0},
    {"numbers_read_to_their_first_non_digit_and_a_line_outside_the_catalogue",
     {{"20260131", "Kim", "A", "1", "C1", "12.5 H"}, {"20260131", "Kim", "A", "2", "C2", "2.5"},
      {"20260131", "Kim", "Z", "9", "Z9", "7"}},
     {"|||||||", "||||2026-01-31 Kim|||", "K/uL|A|1|C1|WBC|3|10|12.5 H", "M/uL|A|2|C2|RBC|4||2.5", "|Z|9|||||7"},
     {"2026-01-31"},
     {"2,7=12.5 H/blue", "3,7=2.5/olive"},
     {"Kim|A|1|C1|WBC|||12.5 H", "Kim|A|2|C2|RBC|||2.5", "Kim|Z|9|||||7"},
     9, 11},
    {"no_orders", {}, {}, {"Result"}, {}, {}, 0, 0},
};

class LabHistory : public orvtest::LabDb<DbCaseTest<HistoryCase>>
{
};

// The catalogue grid as the window has it after reading and clearing.
short readCatalogue(SpreadModel &cat, short kind)
{
    ChartModule().Lab_Setup_Read(cat, kind, false);
    // Read between the two calls, since clearing needs the catalogue's size to know where to cut.
    const short maxRow = short(cat.MaxRows());
    ChartModule().Lab_Setup_Spread_Clear(cat, maxRow, kind);
    return maxRow;
}

} // namespace

TEST_P(LabHistory, FillsHistoryResultsAndPaper)
{
    const HistoryCase &c = row();
    orvtest::labCatalogue();
    // Runs on across dates and doctors, so no two orders of the patient have the same line number.
    int line = 0;
    for (const LabOrder &o : c.orders)
        orderLine("lab_list", kChartNo, QString::fromLatin1(o.ymd), ++line, QString::fromLatin1(o.dr),
                  QString::fromLatin1(o.g), QString::fromLatin1(o.n), QString::fromLatin1(o.code),
                  QString::fromLatin1(o.value));
    // A routine lives in the same table. It must never show up as an order, which the case without
    // orders would reveal at once.
    orderLine("lab_list", QStringLiteral("^^R1"), QStringLiteral("^^^^^^^^"), 1, QString(), QStringLiteral("A"),
              QStringLiteral("1"), QString(), QString());
    // The paper starts with three rows, so leftovers would show if the search did not reset it.
    SpreadModel cat, paper(3, 7);
    const short maxRow = readCatalogue(cat, orvtest::kLabDesk);
    // Five lines and the empty row. The row numbers expected in kHistory all rest on this 6.
    ASSERT_EQ(maxRow, 6);
    Class_W_ChartModule &m = ChartModule();

    // True also when the patient has no orders; the result only tells that the search was carried
    // out.
    EXPECT_TRUE(m.Lab_List_Search_B(cat, paper, kChartNo, u("홍길동"), kChartYmd, maxRow, orvtest::kLabDesk));

    QStringList below, headers, results, papers;
    for (int r = maxRow + 1; r <= cat.MaxRows(); ++r)
        below << gridRowText(cat, r, 7);
    for (int col = 7; col <= cat.MaxCols(); ++col)
        headers << cat.text(0, col);
    // Stops before maxRow, the empty row. Only filled cells are noted, as in "2,7=12/blue"; a cell
    // with no colour of its own ends in a bare slash.
    for (int r = 1; r < maxRow; ++r)
        for (int col = 7; col <= cat.MaxCols(); ++col)
            if (!cat.text(r, col).isEmpty())
                results << QStringLiteral("%1,%2=%3/%4").arg(r).arg(col).arg(cat.text(r, col),
                                                                            colourName(cat.cell(r, col).fore));
    for (int r = 1; r <= paper.MaxRows(); ++r)
        papers << gridRowText(paper, r, 7);
    auto list = [](const std::vector<const char *> &v) {
        QStringList l;
        for (const char *s : v)
            l << QString::fromUtf8(s);
        return l;
    };
    EXPECT_EQ(below, list(c.rows));
    EXPECT_EQ(headers, list(c.headers)) << "one column per date, the chart date's in 7";
    EXPECT_EQ(results, list(c.results));
    EXPECT_EQ(papers, list(c.paper));
    EXPECT_EQ(m.Lab_ToDay_St_I, c.todaySt);
    EXPECT_EQ(m.Lab_ToDay_Ed_I, c.todayEd);
    // Without orders there is no date row to look at. With them, maxRow + 1 is the gap and maxRow
    // + 2 the first date row.
    if (!c.orders.empty()) {
        EXPECT_EQ(colourName(cat.cell(maxRow + 2, 4).back), QStringLiteral("orange")) << "date rows on orange";
    }
}

ORV_DB_CASE_TEST_SUITE(LabHistory, kHistory);

using LabHistoryKinds = orvtest::LabDb<DbTest>;

TEST_P(LabHistoryKinds, BlankNameOrChartNumberChangesNothing)
{
    SpreadModel cat(4, 7), paper(2, 7);
    cat.setText(1, 4, QStringLiteral("x"));
    Class_W_ChartModule &m = ChartModule();
    // Set to a value other than 0 to show that even a refused search resets the mark.
    m.Lab_ToDay_St_I = 3;
    EXPECT_FALSE(m.Lab_List_Search_B(cat, paper, kChartNo, QStringLiteral("  "), kChartYmd, 4, orvtest::kLabDesk));
    EXPECT_FALSE(m.Lab_List_Search_B(cat, paper, QStringLiteral(" "), u("홍길동"), kChartYmd, 4, orvtest::kPhysicDesk));
    EXPECT_EQ(cat.MaxRows(), 4);
    EXPECT_EQ(cat.MaxCols(), 7);
    EXPECT_EQ(paper.MaxRows(), 2);
    EXPECT_EQ(m.Lab_ToDay_St_I, 0);
}

// Without the catalogue the history lists nothing; the failure is left for
// the windows' reporter.
TEST_P(LabHistoryKinds, AnUnreadableCatalogueListsNothing)
{
    // An order exists, so the empty lists below come from the missing catalogue and not from a
    // patient without orders.
    orderLine("lab_list", kChartNo, kChartYmd, 1, QStringLiteral("Kim"), QStringLiteral("A"), QStringLiteral("1"),
              QStringLiteral("C1"), QStringLiteral("5"));
    ASSERT_TRUE(AdoEngine().Execute_B(Sql("DROP TABLE lab_setup")));
    SpreadModel cat(6, 7), paper(2, 7);
    // Still true: in these tests only a blank name or chart number gives false.
    EXPECT_TRUE(ChartModule().Lab_List_Search_B(cat, paper, kChartNo, u("홍길동"), kChartYmd, 6, orvtest::kLabDesk));
    EXPECT_EQ(cat.MaxRows(), 6);
    EXPECT_EQ(paper.MaxRows(), 0);
    EXPECT_TRUE(DbFailures::pending());
    // Takes the failure out so that it does not stay pending after the test.
    DbFailures::take();
}

TEST_P(LabHistoryKinds, PhysiotherapyFreeLineShowsItsTextAndTouchesNoCatalogueRow)
{
    orvtest::catalogueLine("physic_setup", {QStringLiteral("P"), QStringLiteral("1"), QStringLiteral("MM010"), u("온열")}, 1);
    // Physiotherapy's own columns: start time, end time and the text of a free line. Every
    // orderLine() call below has to give its values in this order.
    const QStringList extra{QStringLiteral("sttime_t"), QStringLiteral("edtime_t"), QStringLiteral("pre_t")};
    orderLine("physic_list", kChartNo, kChartYmd, 1, QStringLiteral("Kim"), QStringLiteral("P"), QStringLiteral("1"),
              QStringLiteral("MM010"), u("시행"), extra, {QStringLiteral("0910"), QStringLiteral("0930"), QStringLiteral(" ")});
    // A free line has the code "^", blank group and number, and its wording in pre_t.
    orderLine("physic_list", kChartNo, kChartYmd, 2, QStringLiteral("Kim"), QStringLiteral(" "), QStringLiteral(" "),
              QStringLiteral("^"), QString(), extra, {QStringLiteral(" "), QStringLiteral(" "), u("목 스트레칭")});
    SpreadModel cat, paper;
    const short maxRow = readCatalogue(cat, orvtest::kPhysicDesk);

    EXPECT_TRUE(ChartModule().Lab_List_Search_B(cat, paper, kChartNo, u("홍길동"), kChartYmd, maxRow, orvtest::kPhysicDesk));

    // The catalogue is one line and the empty row, so maxRow is 2: row 3 is the gap, 4 the date, 5
    // and 6 the orders. Columns 5 and 6 show the times where the laboratory has its limits.
    EXPECT_EQ(gridRowText(cat, maxRow + 3, 7), u("|P|1|MM010|온열|0910|0930|시행"));
    EXPECT_EQ(gridRowText(cat, maxRow + 4, 7), u("|||^|목 스트레칭|||"));
    // On the paper column 0 holds the doctor. The free text stands in column 4, where other lines
    // show the catalogue name.
    EXPECT_EQ(gridRowText(paper, 2, 7), u("Kim|||^|목 스트레칭|||"));
    EXPECT_EQ(cat.text(1, 7), u("시행"));
    // An ordered item is marked by the background of its catalogue row.
    EXPECT_EQ(colourName(cat.cell(1, 5).back), QStringLiteral("orange"));
    EXPECT_EQ(cat.MaxCols(), 7);
}

TEST_P(LabHistoryKinds, XrayRowsTickProjectionsAndNameTheSite)
{
    // A usage code and what it should lead to: the projection column to tick, the tick in column
    // 12 and the site named on the paper.
    struct Tick {
        const char *yb;
        int projectionCol;  // 0: none
        bool isNew;
        const char *site;
    };
    // "53" ticks columns 9 and 12 and names "Bo"; "07" ticks only column 7 and names "Lt". "12"
    // ticks nothing and leaves the site empty.
    const Tick ticks[] = {{"53", 9, true, "Bo"}, {"07", 7, false, "Lt"}, {"61", 11, true, "Ba"}, {"12", 0, false, ""}};
    const QStringList extra{QStringLiteral("yb_t"), QStringLiteral("ybname_t"), QStringLiteral("dos_s"),
                            QStringLiteral("yesno_i")};
    int line = 0;
    for (const Tick &t : ticks) {
        ++line;
        orderLine("xray_list", kChartNo, kChartYmd, line, QStringLiteral("Kim"), QStringLiteral("X"),
                  QString::number(line), QStringLiteral("HA101"), QString(), extra,
                  {QString::fromLatin1(t.yb), QStringLiteral("AP"), 2.0, 1});
    }
    // The grid is made by hand with three catalogue rows, and the x-ray catalogue table has no
    // lines. That puts the gap in row 4, the date in row 5 and the orders from row 6.
    SpreadModel cat(3, 25), paper;
    Class_W_ChartModule &m = ChartModule();

    EXPECT_TRUE(m.Lab_List_Search_B(cat, paper, kChartNo, u("홍길동"), kChartYmd, 3, orvtest::kXrayDesk));

    // X-ray keeps the date text in column 5, not in column 4 as the laboratory does.
    EXPECT_EQ(cat.text(5, 5), QStringLiteral("2026-01-31 Kim"));
    EXPECT_TRUE(cat.cell(5, 9).locked);
    for (int i = 0; i < 4; ++i) {
        const int r = 6 + i;
        // Goes through all six projection columns, so a tick in a wrong one fails as well as a
        // missing one.
        for (int col = 6; col <= 11; ++col)
            EXPECT_EQ(cat.text(r, col), col == ticks[i].projectionCol ? QStringLiteral("1") : QString())
                << ticks[i].yb << " column " << col;
        EXPECT_EQ(cat.text(r, 12), ticks[i].isNew ? QStringLiteral("1") : QString()) << ticks[i].yb;
        EXPECT_EQ(cat.text(r, 13), QString::fromLatin1(ticks[i].yb));
        EXPECT_EQ(paper.text(i + 1, 8), QString::fromLatin1(ticks[i].site));
        EXPECT_EQ(paper.text(i + 1, 20), QString::number(i + 1)) << "the order's line number";
    }
    // The dose is stored as 2.0 and shown without decimals.
    EXPECT_EQ(paper.text(1, 6), QStringLiteral("2"));
    EXPECT_EQ(paper.text(1, 7), QStringLiteral("AP"));
    EXPECT_EQ(paper.text(1, 1), QStringLiteral("1"));
    EXPECT_TRUE(cat.cell(4, 3).locked) << "the gap row is static";
    EXPECT_EQ(m.Lab_ToDay_St_I, 0) << "only the laboratory marks today's rows";
}

ORV_DB_TEST_SUITE(LabHistoryKinds);
