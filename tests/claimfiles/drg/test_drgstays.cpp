#include "claimfiles/drg/drgstays.h"
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/db/dbfailures.h"
#include "chart/chartschema.h"
#include "chart/services/claimservices.h"
#include "claims/claimsschema.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"

#include <QDate>

using namespace orv::claimfiles::drg;
using orv::app::Sql;
using orvtest::u;

namespace drgstays {

// ---- The rules of one order line and of the diagnosis codes ----

struct CodeCase {
    const char *name;
    const char *stored;
    const char *claimed;
};
const CodeCase kCodes[] = {
    {"plain", " K35.9 ", "K359"},
    {"trailingMinus", "K35.9-", "K359"},
    {"trailingPlus", "A01.0+", "A010"},
    {"starAfterPlus", "A01.0*+", "A010"},
    {"minusTwice", "S72.0--", "S720"},
    {"starAlone", "G63.3*", "G633"},
    {"onlyTheFirstDot", "M1.2.3", "M12.3"},
    {"starBeforeMinusStays", "B0*-1", "B0*-1"},
    {"noDot", "R51", "R51"},
};
class DiagnosisCode : public ::testing::TestWithParam<CodeCase>
{
};
TEST_P(DiagnosisCode, IsCleanedInOrder)
{
    EXPECT_EQ(cleanDiagnosisCode(QLatin1String(GetParam().stored)), QLatin1String(GetParam().claimed));
}
INSTANTIATE_TEST_SUITE_P(Codes, DiagnosisCode, ::testing::ValuesIn(kCodes), orvtest::caseName);

DrgStayLine item(short itemClass, const char *code, const char *usage = "")
{
    DrgStayLine l;
    l.found = true;
    l.itemClass = itemClass;
    l.insuranceCode = QLatin1String(code);
    l.usage = QLatin1String(usage);
    return l;
}

QStringList columns(const DrgRow &row, int first, int last)
{
    QStringList out;
    for (int c = first; c <= last; ++c)
        out << row.column(c);
    return out;
}

TEST(DrgOrderLine, TreatmentCodesEnterOnceAndTheEleventhIsDropped)
{
    DrgRow row;
    int marks = 0;
    addOrderLine(row, item(27, "q2800001"), marks);
    addOrderLine(row, item(26, "Q2800"), marks); // the same five characters
    for (int i = 1; i <= 10; ++i)
        addOrderLine(row, item(26, QStringLiteral("M%1").arg(i, 4, 10, QLatin1Char('0')).toLatin1().constData()),
                     marks);
    EXPECT_EQ(columns(row, 26, 35).join(QLatin1Char(',')),
              QStringLiteral("Q2800,M0001,M0002,M0003,M0004,M0005,M0006,M0007,M0008,M0009"));
    EXPECT_EQ(row.column(36), QString()) << "the eleventh code does not spill into the tests";
}

struct RangeCase {
    const char *name;
    short itemClass;
    const char *code;
    int column; // where the code lands; 0 nowhere
};
const RangeCase kRanges[] = {
    {"testLowEnd", 30, "E7210", 36},     {"testHighEnd", 31, "E7218999", 36}, {"testAboveFirst", 30, "E7219", 0},
    {"testSecond", 31, "E7600", 36},     {"testThird", 30, "C8610", 36},      {"testBelowThird", 30, "C7999", 0},
    {"testAboveThird", 31, "C8611", 0},  {"xrayFirst", 32, "HA611", 41},      {"xraySecond", 33, "HA680", 41},
    {"ctThird", 38, "HD089", 41},        {"mriFourth", 39, "HF306", 41},      {"mriBelow", 39, "HE100", 0},
    {"xrayAbove", 34, "HF307", 0},       {"therapy", 36, "HE200", 41},        {"special", 37, "HA612", 41},
    {"imagingCodeOfTestClass", 30, "HA611", 0}, {"otherClass", 35, "HA611", 0},
};
class DrgCodeRange : public ::testing::TestWithParam<RangeCase>
{
};
TEST_P(DrgCodeRange, OnlyCodesInsideTheListedRangesEnter)
{
    const RangeCase &c = GetParam();
    DrgRow row;
    int marks = 0;
    addOrderLine(row, item(c.itemClass, c.code), marks);
    for (int col = 26; col <= 45; ++col)
        EXPECT_EQ(row.column(col), col == c.column ? QString::fromLatin1(c.code).left(5) : QString()) << col;
}
INSTANTIATE_TEST_SUITE_P(Ranges, DrgCodeRange, ::testing::ValuesIn(kRanges), orvtest::caseName);

TEST(DrgOrderLine, TestsAndImagingKeepFiveCodes)
{
    DrgRow row;
    int marks = 0;
    for (const char *code : {"E7210", "E7211", "E7212", "E7213", "E7214", "E7215", "E7211"})
        addOrderLine(row, item(31, code), marks);
    EXPECT_EQ(columns(row, 36, 40).join(QLatin1Char(',')), QStringLiteral("E7210,E7211,E7212,E7213,E7214"));
    EXPECT_EQ(row.column(41), QString());
}

TEST(DrgOrderLine, SupplementaryClaimTextsAndReceiptSums)
{
    DrgRow row;
    int marks = 0;
    DrgStayLine l = item(59, "");
    l.text = QStringLiteral(" 123456789 ");
    addOrderLine(row, l, marks);
    l = item(60, "");
    l.text = QStringLiteral("98765432");
    addOrderLine(row, l, marks);
    l = item(61, "");
    l.text = QStringLiteral("A1B");
    addOrderLine(row, l, marks);
    for (const auto &[cls, prices] : std::initializer_list<std::pair<int, double>>{{1, 1500.0}, {1, 2500.0}, {0, 700.0}, {9, 9999.0}}) {
        l = item(short(cls), "X");
        l.prices = prices;
        addOrderLine(row, l, marks);
    }
    l = item(1, "X");
    l.found = false; // not in the master: no sum
    l.prices = 100;
    addOrderLine(row, l, marks);
    EXPECT_EQ(columns(row, 12, 15), (QStringList{"1", "1234567", "98765", "A1"}));
    EXPECT_EQ(row.column(101), QStringLiteral("4000"));
    EXPECT_EQ(row.column(150), QStringLiteral("700"));
    EXPECT_EQ(row.column(109), QString());
}

struct MarkCase {
    const char *name;
    std::initializer_list<const char *> usages;
    const char *columns46to50;
};
const MarkCase kMarks[] = {
    {"bilateralAndLaparoscopic", {"X9597"}, "B,L,,,"},
    {"allThreeOverLines", {"X97", "X0096", "Y95"}, "B,S,L,,"},
    {"smallIncisionOnly", {"00096"}, "S,,,,"},
    {"otherNumbers", {"X9498", "A", ""}, ",,,,"},
    {"firstCharacterNotRead", {"95000"}, ",,,,"},
};
class DrgMarks : public ::testing::TestWithParam<MarkCase>
{
};
TEST_P(DrgMarks, UsageCodesSetTheMarksPackedFromColumn46)
{
    DrgRow row;
    int marks = 0;
    for (const char *usage : GetParam().usages) {
        DrgStayLine l;
        l.usage = QLatin1String(usage); // found or not, the marks count
        addOrderLine(row, l, marks);
    }
    setMarks(row, marks);
    EXPECT_EQ(columns(row, 46, 50).join(QLatin1Char(',')), QLatin1String(GetParam().columns46to50));
}
INSTANTIATE_TEST_SUITE_P(Marks, DrgMarks, ::testing::ValuesIn(kMarks), orvtest::caseName);

// ---- The load on a database ----

struct Progress : orv::chart::ClaimRunContext {
    QList<int> percents;
    int yields = 0;
    void setPercent(int p) override { percents << p; }
    void setCaption(const QString &) override {}
    void yield() override { ++yields; }
    void message(const QString &) override {}
    void failure(const orv::app::Verdict &) override {}
};

using namespace orv::app::Schema;
// The stay columns the load reads (the ward's table has many more).
constexpr Column kStayColumns[] = {
    text("chartno_t", 15),    i16("col_i"),          i16("ipwongb_i"), text("endymd_t", 8), i16("kulga_i"),
    text("askstartymd_t", 8), text("askendymd_t", 8), text("askym_t", 8), i16("kwa_i"),
};

class DrgStays : public DbTest
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::masterdata::tables(), {"medi", "medisutakkwa", "mediagewt"}),
                orvtest::tablesNamed(orv::reception::tables(), {"person", "personjohap", "list"}),
                orvtest::tablesNamed(orv::chart::tables(), {"chart_slip", "chart_dis"}),
                orvtest::tablesNamed(orv::claims::tables(), {"ask_memo"}),
                {table("ip_inf", kStayColumns, {QStringLiteral("chartno_t"), QStringLiteral("col_i")})}};
    }
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        setup.Kwa(1).Hos.NumberYouYang_T = QStringLiteral("12345678");
        setup.Kwa(1).Hos.Kwa_I = 1;
        choice.ym = QStringLiteral("200802");
        choice.department = 1;
        choice.slot = 1;
        choice.file.groupItem = u("1 01.내과");
        // Items: treatments, a test, an imaging code, receipt classes, the
        // supplementary-claim texts; a newer version changes a class.
        medi("T1", "20000101", "Q2800", 27, 0, 0);
        medi("T2", "20000101", "M0111", 26, 0, 0);
        medi("E1", "20000101", "E7211", 30, 0, 0);
        medi("E2", "20000101", "E7300", 30, 0, 0); // outside the ranges
        medi("H1", "20000101", "HA611", 32, 0, 0);
        medi("R1", "20000101", "AA100", 1, 1000, 500);
        medi("R0", "20000101", "AA200", 0, 300, 0);
        medi("S9", "20000101", "", 59, 0, 0);
        medi("T3", "20000101", "M0222", 1, 0, 0);
        medi("T3", "20080210", "M0222", 26, 0, 0); // a treatment from 10 February
    }

    void medi(const char *code, const char *ymd, const char *codeY, short cls, double ja, double heng)
    {
        exec(Sql("INSERT INTO medi (code_t, ymd_t, codey_t, bunbohum_i, priceja_s, priceheng_s) VALUES (?, ?, ?, ?, ?, ?)",
                 {code, ymd, codeY, cls, ja, heng}));
    }
    void person(const char *chart, const QString &name, const char *jumin)
    {
        exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES (?, ?, ?)", {chart, name, jumin}));
    }
    void card(const char *chart, const char *ymd, const char *johap, const char *jung, const QString &pi)
    {
        exec(Sql("INSERT INTO personjohap (chartno_t, ymdjohap_t, johapno_t, jungno_t, piname_t) VALUES (?, ?, ?, ?, ?)",
                 {chart, ymd, johap, jung, pi}));
    }
    struct StayRow {
        const char *chart;
        short col;
        short kwa;
        const char *askStart;
        const char *askEnd;
        const char *end;
        short kulga = 0;
        const char *askYm = "200802";
        short kind = 10;
    };
    void stay(const StayRow &s)
    {
        exec(Sql("INSERT INTO ip_inf (chartno_t, col_i, ipwongb_i, endymd_t, kulga_i, askstartymd_t, askendymd_t,"
                 " askym_t, kwa_i) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {s.chart, s.col, s.kind, s.end, s.kulga, s.askStart, s.askEnd, s.askYm, s.kwa}));
    }
    struct SlipRow {
        const char *chart;
        const char *ymd;
        short row;
        const char *code;
        const char *yb = "";
        short kwa = 1;
        const char *nm = "";
        short sw = 3;
        short ilban = 0;
        short ipwe = 2;
    };
    void slip(const SlipRow &s)
    {
        exec(Sql("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, sw_i, code_t, nm_t, yb_t, ilban_i,"
                 " bunchonggu_i, i_ii_i) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 2)",
                 {s.chart, s.ymd, s.kwa, s.ipwe, s.row, s.sw, s.code, s.nm, s.yb, s.ilban}));
    }
    struct DisRow {
        const char *chart;
        const char *ym;
        short row;
        const char *code;
        short disKwa = 0;
        short in = 0;
        short ipIn = 0;
        short kulga = 0;
        const char *sanghe = "";
        short kwa = 1;
    };
    void dis(const DisRow &d)
    {
        exec(Sql("INSERT INTO chart_dis (chartno_t, ym_t, kwa_i, ipwe_i, row_i, code_t, diskwa_i, in_i, ipin_i,"
                 " kulga_i, sanghe_t) VALUES (?, ?, ?, 2, ?, ?, ?, ?, ?, ?, ?)",
                 {d.chart, d.ym, d.kwa, d.row, d.code, d.disKwa, d.in, d.ipIn, d.kulga, d.sanghe}));
    }
    void memo(const char *chart, const char *ymd, short row, const char *code, const char *m1, const char *m2)
    {
        exec(Sql("INSERT INTO ask_memo (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, memocode_t, memo1_t, memo2_t)"
                 " VALUES (?, ?, 1, 2, ?, ?, ?, ?)",
                 {chart, ymd, row, code, m1, m2}));
    }
    void visit(const char *chart, const char *ymd, short days)
    {
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, youyangilsu_i) VALUES (?, ?, 1, 2, ?)",
                 {chart, ymd, days}));
    }

    QList<DrgRow> load(const QString &name = {})
    {
        return Drg_ReadFromDb(choice, name, progress, setup, orv::app::programDb());
    }

    orv::app::SetupRecord setup;
    DrgTabChoice choice;
    Progress progress;
};

TEST_P(DrgStays, AStayBecomesOneRowWithItsPatientDiagnosesCodesAndMemos)
{
    person("100", u("홍길동"), "8001011234567");
    card("100", "20070101", "OLD", "1", u("옛날"));
    card("100", "20080215", "J5", "N77", u("홍부모"));
    card("100", "20080301", "LATER", "2", u("나중"));
    stay({"100", 1, 1, "20080205", "20080220", "20080225", 2});
    slip({"100", "20080204", 1, "T2"});                  // before the claim period
    slip({"100", "20080205", 2, "T1", "X95"});
    slip({"100", "20080206", 3, "T2", "X0097"});
    slip({"100", "20080207", 4, "T1"});                  // repeated code
    slip({"100", "20080208", 5, "T3"});                  // class 1 before 10 February
    slip({"100", "20080211", 6, "T3"});                  // class 26 from then on
    slip({"100", "20080212", 7, "E1"});
    slip({"100", "20080212", 8, "E2"});
    slip({"100", "20080213", 9, "H1"});
    slip({"100", "20080214", 10, "R1"});
    slip({"100", "20080214", 11, "R0"});
    slip({"100", "20080215", 12, "NOITEM", "X0096"});   // not in the master: marks only
    slip({"100", "20080215", 13, "T2", "", 1, "", 1});   // another kind of line
    slip({"100", "20080215", 14, "T2", "", 1, "", 3, 1}); // not ilban 0
    slip({"100", "20080215", 15, "T2", "", 1, "", 3, 0, 1}); // outpatient
    slip({"100", "20080220", 16, "T2"});
    slip({"100", "20080221", 17, "H1"});                // after the claim period
    dis({"100", "200802", 1, "K35.9-", 0, 0, 4, 0, "1AB"});
    dis({"100", "200802", 2, " S72.0* "});
    dis({"100", "200801", 3, "OLD"}); // another month
    memo("100", "20080210", 1, "jt005 ", "138", "1");
    memo("100", "20080210", 2, "MS004", "25", "");
    memo("100", "20080301", 3, "MS004", "99", ""); // after the period

    const QList<DrgRow> rows = load();
    ASSERT_EQ(rows.size(), 1);
    const DrgRow &r = rows.first();
    EXPECT_EQ(columns(r, 1, 11), (QStringList{u("4공단"), u("홍길동"), "12345678", "", "02", "4", "J5", "N77",
                                             u("홍부모"), u("홍길동"), "8001011234567"}));
    EXPECT_EQ(columns(r, 16, 18), (QStringList{"K359", "S720", ""}));
    EXPECT_EQ(columns(r, 26, 29), (QStringList{"Q2800", "M0111", "M0222", ""}));
    EXPECT_EQ(columns(r, 36, 37), (QStringList{"E7211", ""}));
    EXPECT_EQ(columns(r, 41, 42), (QStringList{"HA611", ""}));
    EXPECT_EQ(columns(r, 46, 49), (QStringList{"B", "S", "L", ""}));
    EXPECT_EQ(columns(r, 51, 59), (QStringList{"34", "9", "1", "1", "", "20080205", "16", "16", "2"}));
    EXPECT_EQ(r.column(65), QStringLiteral("100"));
    EXPECT_EQ(r.column(67), QStringLiteral("38/01"));
    EXPECT_EQ(r.column(68), QStringLiteral("0025"));
    EXPECT_EQ(r.column(101), QStringLiteral("1500"));
    EXPECT_EQ(r.column(150), QStringLiteral("300"));
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(progress.percents, (QList<int>{0, 100}));
    EXPECT_EQ(progress.yields, 1);
}

struct PeriodCase {
    const char *name;
    const char *ym;
    const char *askStart;
    const char *askEnd;
    const char *start;
    int days;
};
const PeriodCase kPeriods[] = {
    {"bothBlankInLeapFebruary", "200802", "", "", "20080201", 29},
    {"blankEndInFebruary", "200702", "20070210", "", "20070210", 19},
    {"blankStartIn30DayMonth", "200804", "", "20080410", "20080401", 10},
    {"bothBlankIn30DayMonth", "200804", "  ", "  ", "20080401", 30},
    {"bothBlankIn31DayMonth", "200805", "", "", "20080501", 31},
};
TEST_P(DrgStays, BlankClaimEndsTakeTheMonthsFirstAndLastDay)
{
    for (const PeriodCase &c : kPeriods) {
        SCOPED_TRACE(c.name);
        exec(Sql("DELETE FROM ip_inf"));
        exec(Sql("DELETE FROM chart_slip"));
        exec(Sql("DELETE FROM chart_dis"));
        const QString ym = QLatin1String(c.ym);
        stay({"200", 1, 1, c.askStart, c.askEnd, "", 0, c.ym});
        slip({"200", c.start, 1, "T1"});
        // The last day of the period still counts; the day after it does not.
        const QString last = QDate::fromString(QLatin1String(c.start), QStringLiteral("yyyyMMdd"))
                                 .addDays(c.days - 1)
                                 .toString(QStringLiteral("yyyyMMdd"));
        const QString after = QDate::fromString(last, QStringLiteral("yyyyMMdd")).addDays(1).toString(QStringLiteral("yyyyMMdd"));
        exec(Sql("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, sw_i, code_t, ilban_i, bunchonggu_i,"
                 " i_ii_i) VALUES ('200', ?, 1, 2, 2, 3, 'T2', 0, 1, 2), ('200', ?, 1, 2, 3, 3, 'E1', 0, 1, 2)",
                 {last, after}));
        dis({"200", c.ym, 1, "A01"});
        choice.ym = ym;
        const QList<DrgRow> rows = load();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].column(56), QLatin1String(c.start));
        EXPECT_EQ(rows[0].column(57), QString::number(c.days));
        EXPECT_EQ(rows[0].column(58), QString::number(c.days));
        EXPECT_EQ(columns(rows[0], 26, 28), (QStringList{"Q2800", "M0111", ""}));
        EXPECT_EQ(rows[0].column(36), QString()) << "the day after the period";
    }
}

TEST_P(DrgStays, CareDaysOfAStayDischargedWithinTheClaim)
{
    struct Case {
        const char *name;
        const char *askEnd;
        const char *end;
        short visitDays; // of the visit on the claim's end; -1 none
        int careDays;
    };
    const Case cases[] = {
        {"dischargedWithVisitDays", "20080210", "20080210", 5, 14},
        {"dischargedVisitDaysZero", "20080210", "20080210", 0, 10},
        {"dischargedWithoutVisit", "20080210", "20080210", -1, 10},
        {"stillInTheWard", "20080210", "", 5, 10},
        {"dischargedLater", "20080210", "20080315", 5, 10},
    };
    dis({"300", "200802", 1, "A01"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(Sql("DELETE FROM ip_inf"));
        exec(Sql("DELETE FROM list"));
        exec(Sql("DELETE FROM chart_slip"));
        stay({"300", 1, 1, "20080201", c.askEnd, c.end});
        if (c.visitDays >= 0)
            visit("300", c.askEnd, c.visitDays);
        visit("300", "20080209", 40); // another day's visit
        slip({"300", "20080201", 1, "T1"});
        const QList<DrgRow> rows = load();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].column(57), QStringLiteral("10"));
        EXPECT_EQ(rows[0].column(58), QString::number(c.careDays));
    }
}

TEST_P(DrgStays, StaysOfTheMonthKindAndDepartmentByChartLaterStayFirst)
{
    person("A1", u("김철수"), "1");
    person("B2", u("이영희"), "2");
    person("C3", u("김철수 주니어"), "3");
    stay({"B2", 1, 1, "20080201", "20080205", ""});
    stay({"A1", 1, 1, "20080201", "20080205", "20080205"});
    stay({"A1", 2, 1, "20080210", "20080215", ""});
    stay({"C3", 1, 1, "20080201", "20080205", ""});
    stay({"D4", 1, 2, "20080201", "20080205", ""});                    // another department
    stay({"E5", 1, 1, "20080201", "20080205", "", 0, "200801"});      // another month
    stay({"F6", 1, 1, "20080201", "20080205", "", 0, "200802", 0});   // not a DRG stay
    stay({"G7", 1, 1, "20080201", "20080205", ""});                    // no order line: dropped
    for (const char *chart : {"A1", "B2", "C3", "D4", "E5", "F6"})
        slip({chart, "20080203", 1, "T1"});
    slip({"A1", "20080212", 2, "T2"});
    slip({"G7", "20080203", 1, "T1", "", 1, "", 1}); // not a claimed line
    const auto charts = [](const QList<DrgRow> &rows) {
        QStringList out;
        for (const DrgRow &r : rows)
            out << r.column(65) + QLatin1Char('/') + r.column(26) + QLatin1Char('/') + r.column(27);
        return out;
    };
    EXPECT_EQ(charts(load()), (QStringList{"A1/M0111/", "A1/Q2800/", "B2/Q2800/", "C3/Q2800/"}));
    EXPECT_EQ(progress.percents.last(), 100);
    EXPECT_EQ(progress.yields, 5) << "a yield per stay, the dropped one too";
    EXPECT_EQ(charts(load(u(" 김철수 "))), (QStringList{"A1/M0111/", "A1/Q2800/"})) << "exact name only";
    EXPECT_EQ(charts(load(u("김"))), QStringList());
}

TEST_P(DrgStays, AGroupOfSeveralDepartmentsFiltersLinesAndDiagnosesByTheStaysDepartment)
{
    stay({"100", 1, 1, "20080201", "20080210", ""});
    stay({"200", 1, 2, "20080201", "20080210", ""});
    slip({"100", "20080203", 1, "T1", "", 1});
    slip({"100", "20080203", 2, "T2", "", 2});
    slip({"200", "20080203", 1, "T1", "", 2});
    dis({"100", "200802", 1, "A01", 0, 0, 0, 0, "", 2});
    dis({"100", "200802", 2, "B02", 0, 0, 0, 0, "", 1});
    struct Case {
        const char *name;
        const char *group;
        QStringList rows; // chart/treatments/first diagnosis
    };
    const Case cases[] = {
        {"oneDepartment", "1 01.내과", {"100/Q2800,M0111/A01"}},
        {"severalDepartments", "1 01.내과,02.외과", {"100/Q2800,/B02"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        choice.file.groupItem = u(c.group);
        QStringList got;
        for (const DrgRow &r : load())
            got << r.column(65) + QLatin1Char('/') + r.column(26) + QLatin1Char(',') + r.column(27) + QLatin1Char('/')
                       + r.column(16);
        EXPECT_EQ(got, c.rows);
    }
}

TEST_P(DrgStays, FirstDiagnosisDepartmentResultAndTheTenDiagnosisColumns)
{
    struct Case {
        const char *name;
        short disKwa;
        bool ownDepartment;
        short stayResult;
        short diagnosisResult;
        const char *department;
        const char *result;
    };
    const Case cases[] = {
        {"diagnosisDepartment", 5, false, 0, 0, "5", "1"},
        {"dentalPosition", 26, false, 0, 3, "55", "3"},
        {"noDiagnosisDepartment", 0, false, 2, 3, "1", "2"},
        {"ownDepartmentRule", 5, true, 0, 0, "1", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(Sql("DELETE FROM ip_inf"));
        exec(Sql("DELETE FROM chart_dis"));
        setup.Kwa(1).Ask.DisBonKwaJukyoung_B = c.ownDepartment;
        stay({"100", 1, 1, "20080201", "20080210", "", c.stayResult});
        slip({"100", "20080203", 1, "T1"});
        for (short k = 0; k < 12; ++k)
            dis({"100", "200802", short(k + 1), QStringLiteral("D%1").arg(k + 1).toLatin1().constData(), c.disKwa, 1,
                 1, c.diagnosisResult});
        const QList<DrgRow> rows = load();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].column(53), QLatin1String(c.department));
        EXPECT_EQ(rows[0].column(59), QLatin1String(c.result));
        EXPECT_EQ(rows[0].column(51), QStringLiteral("11"));
        EXPECT_EQ(rows[0].column(25), QStringLiteral("D10"));
        EXPECT_EQ(rows[0].column(26), QStringLiteral("Q2800")) << "the eleventh diagnosis is not a treatment";
        EXPECT_EQ(rows[0].column(27), QString());
        exec(Sql("DELETE FROM chart_slip"));
    }
}

TEST_P(DrgStays, AFailedReadEndsTheLoadWithTheRowsReadSoFar)
{
    stay({"100", 1, 1, "20080201", "20080210", ""});
    stay({"200", 1, 1, "20080201", "20080210", ""});
    slip({"100", "20080203", 1, "T1"});
    slip({"200", "20080203", 1, "T1"});
    orv::app::DbFailures::reset();
    // The memos of the first stay are read; then their table is gone.
    QList<DrgRow> rows = load();
    ASSERT_EQ(rows.size(), 2);
    exec(Sql("DROP TABLE ask_memo"));
    rows = load();
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_TRUE(orv::app::DbFailures::pending()) << "the failure is left for the windows' reporter";
    EXPECT_EQ(progress.yields, 3) << "the load stopped at the first stay";
    orv::app::DbFailures::reset();
}

ORV_DB_TEST_SUITE(DrgStays);

} // namespace drgstays
