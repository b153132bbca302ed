/*
 * Checks a reader that loads the rows of a batch of claim statements together and then hands each
 * statement its own order lines, visits, card, memos and departments. The fixture writes visits
 * for charts 100 and 200 that differ in setting, dialysis, card, group or month. A test turns
 * cases into BuildRow values, passes pointers to them to start(), and to startMemos() where memos
 * are wanted, and only then asks for one statement at a time. Later tests replace the fixture's
 * order lines with their own to pin the sort order and to compare the two ways of reading, chosen
 * by readNatively() before start().
 */
#include "claims/claimstest.h"

#include "claims/master/masterstatement.h"
#include "claims/master/statementreads.h"

#include <cstring>
#include <tuple>

using namespace orv::claims::master;
using orv::app::Sql;

namespace {

// Statements of chart 100, read together with one of chart 200: each
// takes only the lines its own visit tests take.
struct BatchStatementCase {
    const char *name;
    // Statement type. In the cases below 12 takes the inpatient visits, 22 the dialysis ones and
    // 23 the other outpatient ones; 99 has no visit test of its own.
    short askSw;
    // Has to equal the visit's sw_etc4_i, which the fixture's visit() writes.
    short group;
    // Visit days the statement lists, as yyyymmdd. The inpatient cases leave it empty and go by
    // the period from claimStart to claimEnd.
    QStringList days;
    const char *claimStart; // nullptr: no claim start
    const char *johapNo;
    // Expected codes in the order the lines are returned, not by date: I07 of 20260107 comes
    // before P30 of 20251230.
    QStringList codes;
};

// Each case is worked out from the visits in SetUp(). The first lists four days but keeps only
// A03: the 5th is dialysis (jinRou 5), the 9th is in group 2 and the 11th is under card 99999999.
// A visit added to SetUp() for chart 100 can change several expectations here.
const BatchStatementCase kBatchStatements[] = {
    {"outpatient_days_leave_dialysis_group_and_card_out", 23, 1,
     {"20260103", "20260105", "20260109", "20260111"}, "", "12345678", {"A03"}},
    {"dialysis_only", 22, 1, {"20260103", "20260105"}, "", "12345678", {"D05"}},
    {"inpatient_period_across_the_month_start", 12, 1, {}, "20251230", "12345678", {"I07", "P30"}},
    {"inpatient_period_without_start_takes_nothing", 12, 1, {}, nullptr, "12345678", {}},
    {"second_visit_group", 23, 2, {"20260103", "20260109"}, "", "12345678", {"G09"}},
    {"other_card", 23, 1, {"20260103", "20260111"}, "", "99999999", {"C11"}},
    {"type_outside_the_table_takes_every_visit", 99, 1, {"20260103", "20260105", "20260107"}, "", "12345678",
     {"A03", "D05", "I07"}},
};

class StatementReadsBatch : public ClaimsDbTest
{
protected:
    // Chart 100 gets one visit a day, each departing from the plain outpatient visit of the 3rd in
    // setting, dialysis, group, card or month, so a wrongly taken line shows by its code which
    // test let it through. Chart 200 shares the 3rd with it, so a mix-up between charts would show
    // too.
    void SetUp() override
    {
        ClaimsDbTest::SetUp();
        // A skip in the base SetUp() returns only from that function, so without this check the
        // inserts below would still run.
        if (IsSkipped())
            return;
        visit("100", "20260103", 1, 1, 0, "A03");
        visit("100", "20260105", 1, 1, 5, "D05");
        visit("100", "20260107", 2, 7, 0, "I07");
        visit("100", "20260109", 1, 1, 0, "G09", 2);
        visit("100", "20260111", 1, 1, 0, "C11", 1, "99999999");
        visit("100", "20251230", 2, 7, 0, "P30");
        visit("200", "20260103", 1, 1, 0, "B03");
        // The tests pass AdoEngine().Db to StatementReads, so the connection is opened here and a
        // failure stops the test before any read.
        ASSERT_TRUE(AdoEngine().Open_Db_B());
    }

    // Adds a visit with a single order line whose code identifies it in the expectations. The
    // defaults for group and card are those of the plain statement cases, so a call names them
    // only where it departs from them.
    void visit(const char *chartNo, const char *ymd, short ipwe, short bunBoHum, short jinRou, const char *code,
               short group = 1, const char *johapNo = "12345678")
    {
        claimstest::VisitRows v;
        v.chartNo = QString::fromLatin1(chartNo);
        v.ymd = QString::fromLatin1(ymd);
        v.ipwe = ipwe;
        v.bunBoHum = bunBoHum;
        v.jinRou = jinRou;
        v.johapNo = QString::fromLatin1(johapNo);
        v.diagnosis = false;
        v.lines = {claimstest::LineRows{}};
        // Both columns get the same text, so sorting by codeY also sorts the codes the tests
        // compare.
        v.lines[0].code = v.lines[0].codeY = QString::fromLatin1(code);
        addVisit(v, false);
        // The group is set after the insert and matched by chart and day only. Two visits of one
        // chart on one day would both get the last group written.
        exec(Sql("UPDATE list SET sw_etc4_i = ? WHERE chartno_t = ? AND ymd_t = ?", {group, v.chartNo, v.ymd}));
    }

    // Turns a case into a build row of chart 100. The chart, the jungNo and the period's end are
    // fixed, so cases differ only in the fields of BatchStatementCase.
    static BuildRow statement(const BatchStatementCase &c)
    {
        BuildRow row;
        row.chartNo = QStringLiteral("100");
        row.group = c.group;
        row.askSw = c.askSw;
        row.johapNo = QString::fromLatin1(c.johapNo);
        row.jungNo = QStringLiteral("12345");
        row.days = c.days;
        // A null pointer leaves claimStart a null QString, while "" makes it empty but not null.
        // The case without a start needs the null one.
        if (c.claimStart)
            row.claimStart = QString::fromLatin1(c.claimStart);
        row.claimEnd = QStringLiteral("20260131");
        return row;
    }

    // An outpatient statement of chart 200 with the 3rd as its only day. Other tests use it as a
    // template and overwrite the chart number, type or days; group and claimStart stay at
    // BuildRow's defaults.
    static BuildRow otherChart()
    {
        BuildRow row;
        row.chartNo = QStringLiteral("200");
        row.askSw = 23;
        row.johapNo = QStringLiteral("12345678");
        row.jungNo = QStringLiteral("12345");
        row.days = QStringList{"20260103"};
        row.claimEnd = QStringLiteral("20260131");
        return row;
    }

    // Keeps the order of the lines, so comparing the result with a list checks the sort as well as
    // the selection.
    static QStringList codes(const QList<const OrderLine *> &lines)
    {
        QStringList out;
        for (const OrderLine *l : lines)
            out << l->code;
        return out;
    }

    // The pointers lead into the caller's own list: looping over a const reference neither copies
    // nor detaches it. They hold only while that list lives and is not changed, so pass a named
    // list, not a temporary.
    static QList<const BuildRow *> batch(const QList<BuildRow> &rows)
    {
        QList<const BuildRow *> out;
        for (const BuildRow &row : rows)
            out << &row;
        return out;
    }
};

// A single start() covers the seven cases and chart 200. Most cases share days of chart 100, so
// the lines must be divided among the statements after the read, and one line may belong to
// several: A03 goes to the first case and to the one of type 99.
TEST_P(StatementReadsBatch, OneReadGivesEachStatementItsOwnLines)
{
    QList<BuildRow> rows;
    for (const BatchStatementCase &c : kBatchStatements)
        rows << statement(c);
    rows << otherChart();
    // The empty list at the end means no picked codes, so lines are not filtered by code.
    StatementReads reads(AdoEngine().Db, QStringLiteral("202601"), 0, {});
    reads.start(batch(rows));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Chart 200's row was appended last, so its index is one past the table; the bounds test
        // here and below keeps it from reading beyond kBatchStatements.
        const QString name = i < qsizetype(std::size(kBatchStatements)) ? QString::fromLatin1(kBatchStatements[i].name)
                                                                          : QStringLiteral("other_chart");
        SCOPED_TRACE(name.toStdString());
        QList<const OrderLine *> lines;
        ASSERT_TRUE(reads.lines(rows[i], &lines)) << reads.error().toStdString();
        EXPECT_EQ(codes(lines), i < qsizetype(std::size(kBatchStatements)) ? kBatchStatements[i].codes
                                                                            : QStringList{"B03"});
    }
}

TEST_P(StatementReadsBatch, ANewBatchReadsAgainAndPickedCodesHold)
{
    const QList<BuildRow> first{statement(kBatchStatements[0])};
    const QList<BuildRow> second{otherChart()};
    StatementReads all(AdoEngine().Db, QStringLiteral("202601"), 0, {});
    QList<const OrderLine *> lines;
    all.start(batch(first));
    ASSERT_TRUE(all.lines(first[0], &lines));
    EXPECT_EQ(codes(lines), QStringList{"A03"});
    // A second start() on the same object replaces the first batch. The same list is passed to
    // lines() again, so the expected single B03 also shows that it is refilled and not appended
    // to.
    all.start(batch(second));
    ASSERT_TRUE(all.lines(second[0], &lines));
    EXPECT_EQ(codes(lines), QStringList{"B03"});

    StatementReads picked(AdoEngine().Db, QStringLiteral("202601"), 0, {QStringLiteral("B03")});
    // This list holds copies, so first[0] and second[0] below are equal to the rows given to
    // start() but lie at other addresses. A statement is therefore found by its contents, not by
    // its pointer.
    const QList<BuildRow> both = first + second;
    picked.start(batch(both));
    // Chart 100 has no line with code B03. Having nothing to take is a success with an empty list,
    // not a failed read.
    ASSERT_TRUE(picked.lines(first[0], &lines));
    EXPECT_TRUE(lines.isEmpty());
    ASSERT_TRUE(picked.lines(second[0], &lines));
    EXPECT_EQ(codes(lines), QStringList{"B03"});
    // The visits of an additional claim: those holding a picked code.
    QList<const VisitRow *> visits;
    ASSERT_TRUE(picked.visits(first[0], &visits));
    EXPECT_TRUE(visits.isEmpty());
    ASSERT_TRUE(picked.visits(second[0], &visits));
    ASSERT_EQ(visits.size(), 1);
    EXPECT_EQ(visits[0]->columns.ymd, QStringLiteral("20260103"));
}

// Chart numbers holding the characters a list of values must escape, read
// in one batch with a plain one: each chart gets its own card, visits,
// lines, memos and diagnoses, and no other chart's.
TEST_P(StatementReadsBatch, ChartsWithQuotesBackslashesAndCommasReadTheirOwnRows)
{
    // The third number also ends in a blank, which has to survive: a trimmed key would not find
    // its rows.
    const QStringList charts{QStringLiteral("a\"1"), QStringLiteral("b\\2"), QStringLiteral("{c,3} "),
                             QStringLiteral("300")};
    // Row i belongs to charts[i], and its values carry i: for the second chart, i = 1, they are
    // card name P1, code K1, memo M1 and department 2. A row handed to the wrong chart is thus
    // recognisable.
    QList<BuildRow> rows;
    for (qsizetype i = 0; i < charts.size(); ++i) {
        claimstest::VisitRows v;
        v.chartNo = charts[i];
        v.ymd = QStringLiteral("20260103");
        v.piName = QStringLiteral("P%1").arg(i);
        v.disKwa = short(i + 1);
        v.lines = {claimstest::LineRows{}};
        v.lines[0].code = v.lines[0].codeY = QStringLiteral("K%1").arg(i);
        addVisit(v);
        exec(Sql("UPDATE list SET sw_etc4_i = 1 WHERE chartno_t = ?", {v.chartNo}));
        exec(Sql("INSERT INTO ask_memo (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, memocode_t, memo1_t)"
                 " VALUES (?, '20260103', 1, 1, 1, ?, 'L')",
                 {charts[i], QStringLiteral("M%1").arg(i)}));
        BuildRow row = otherChart();
        row.chartNo = charts[i];
        rows << row;
    }
    StatementReads reads(AdoEngine().Db, QStringLiteral("202601"), 0, {});
    reads.start(batch(rows));
    // Memos are read by a call of their own with a range of days. The memos written above are of
    // 20260103, inside it.
    reads.startMemos(batch(rows), QStringLiteral("20260101"), QStringLiteral("20260131"));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(charts[i].toStdString());
        QList<const OrderLine *> lines;
        ASSERT_TRUE(reads.lines(rows[i], &lines)) << reads.error().toStdString();
        EXPECT_EQ(codes(lines), QStringList{QStringLiteral("K%1").arg(i)});
        QList<const VisitRow *> visits;
        ASSERT_TRUE(reads.visits(rows[i], &visits));
        EXPECT_EQ(visits.size(), 1);
        CardRow card;
        // The return value says whether the read worked, found whether there is a card; both have
        // to be checked before card is used.
        bool found = false;
        ASSERT_TRUE(reads.card(rows[i], &card, &found));
        EXPECT_TRUE(found);
        EXPECT_EQ(card.piName, QStringLiteral("P%1").arg(i));
        QList<MemoRow> memos;
        ASSERT_TRUE(reads.memos(charts[i], &memos));
        ASSERT_EQ(memos.size(), 1);
        EXPECT_EQ(memos[0].code, QStringLiteral("M%1").arg(i));
        QList<int> departments;
        ASSERT_TRUE(reads.departments(charts[i], QStringLiteral("202601"), 1, 1, &departments));
        EXPECT_EQ(departments, QList<int>{int(i + 1)});
    }
}

// One read serves the whole batch, so its failure must reach each statement in it. A statement
// that got an empty list and success instead would look as if it had no lines.
TEST_P(StatementReadsBatch, AFailedReadFailsEveryStatementOfIt)
{
    // Makes the read of the order lines fail while the table the card comes from stays in place,
    // which the last part of the test relies on.
    exec(Sql("DROP TABLE chart_slip"));
    const QList<BuildRow> rows{statement(kBatchStatements[0]), otherChart()};
    StatementReads reads(AdoEngine().Db, QStringLiteral("202601"), 0, {});
    reads.start(batch(rows));
    QList<const OrderLine *> lines;
    EXPECT_FALSE(reads.lines(rows[0], &lines));
    const QString error = reads.error();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(reads.lines(rows[1], &lines));
    // The second statement reports the same text as the first, so the error belongs to the batch
    // and not to the statement asked for.
    EXPECT_EQ(reads.error(), error);
    // The next batch reads again.
    reads.start(batch(rows));
    CardRow card;
    // Starts as true so that the false expected below must have been written by card().
    bool found = true;
    EXPECT_TRUE(reads.card(rows[1], &card, &found)) << reads.error().toStdString();
    EXPECT_FALSE(found);
}

// The order lines of a chart come in the order the database sorts them:
// texts as the database compares them (here by code points, capitals
// first, a character beyond U+FFFF after U+FF21), then the amounts as
// stored, past what a 32-bit float tells apart.
TEST_P(StatementReadsBatch, LinesComeInTheDatabasesOwnOrder)
{
    // Drops the fixture's lines but keeps its visits, to which the new lines are attached.
    exec(Sql("DELETE FROM chart_slip"));
    struct Order {
        const char *codeY;
        double danGa;
        double dosAsk;
        const char *ymd;
    };
    // Ordered by code point, amount, dose and day, these come out as C10, C9, C8, C7, C6, C5, C12,
    // C11, C2, C1, C3, C4. As 32-bit floats 100.0000001 and 100.0000002 would both be 100, and
    // 1.00000001 would be 1, leaving later keys to decide. Comparing UTF-16 units would put the
    // last text before U+FF21, since its surrogates start at D83D.
    const Order orders[] = {
        {"b", 100, 1, "20260103"},         {"B", 100, 1, "20260103"},           {"\xEF\xBC\xA1", 100, 1, "20260103"},
        {"\xF0\x9F\x98\x80", 100, 1, "20260103"}, {"A", 100.0000002, 1, "20260103"}, {"A", 100.0000001, 1, "20260103"},
        {"A", 100, 2, "20260103"},         {"A", 100, 1.00000001, "20260105"},   {"A", 100, 1, "20260105"},
        {"A", 100, 1, "20260103"},         {"AB", 100, 1, "20260103"},          {"A B", 100, 1, "20260103"},
    };
    claimstest::VisitRows v;
    v.ymd = QStringLiteral("20260105");
    claimstest::VisitRows v3 = v;
    v3.ymd = QStringLiteral("20260103");
    short row = 0;
    for (const Order &o : orders) {
        claimstest::LineRows l;
        l.codeY = claimstest::u(o.codeY);
        // The code is only a label, C1 to C12 in the order of the table, and is not a sort key.
        // The increment here also gives addLine() below its row number.
        l.code = QStringLiteral("C%1").arg(++row);
        l.danGa = o.danGa;
        l.dosAsk = o.dosAsk;
        addLine(QLatin1String(o.ymd) == QLatin1String("20260103") ? v3 : v, row, l);
    }
    BuildRow statement = otherChart();
    statement.chartNo = QStringLiteral("100");
    statement.askSw = 99; // every visit
    statement.days = QStringList{"20260103", "20260105"};
    StatementReads reads(AdoEngine().Db, QStringLiteral("202601"), 0, {});
    reads.start({&statement});
    QList<const OrderLine *> lines;
    ASSERT_TRUE(reads.lines(statement, &lines)) << reads.error().toStdString();
    // The expected order is asked of the database and not written down, so it follows the
    // database's own comparison of texts. The trailing keys settle ties between otherwise equal
    // lines.
    const QStringList sorted = rows(Sql("SELECT code_t FROM chart_slip ORDER BY hang_t, mok_t, codey_t, sutakhosno_t,"
                                        " wonnesayou_i, danga_s, dosask_s, ymd_t, row_i, kwa_i, ipwe_i"));
    ASSERT_EQ(sorted.size(), qsizetype(std::size(orders)));
    EXPECT_EQ(codes(lines), sorted);
}

// The order lines and visits read straight from the database's handle are
// those read through DirectQuery, field by field, over every kind of value
// they carry: Korean, quotes and a backslash, a character beyond 16 bits,
// empty and blank texts, trailing blanks, amounts small, large, negative
// and past a 32-bit float; a visit's doctors, time and amounts.
TEST_P(StatementReadsBatch, LinesAndVisitsFromTheHandleAreThoseReadThroughDirectQuery)
{
    exec(Sql("DELETE FROM chart_slip"));
    struct Values {
        const char *nm;
        const char *hakInCode;
        const char *suTakHosNo;
        const char *yb;
        double dosAsk;
        double day;
        double danGa;
        double jumSu;
        short wonNeSaYou;
    };
    // The rows set empty text against a single blank and against text with a trailing blank, and
    // include 32767, the largest short, and 3.4e38, close to the largest float.
    const Values values[] = {
        {"한글 이름", "", " ", "T3", 0.5, 3, 120, 0, 0},
        {"a'b\"c\\d", "H1/H2", "12345678", " ", 1e-7, 0.25, 1e9, 12.5, 2},
        {"\xF0\x9F\x98\x80", " ", "", "", 123456.789, -1, -75, -1e-3, -1},
        {"", "X ", "H", "T1 ", 2, 30, 100.0000001, 3.4e38, 32767},
    };
    claimstest::VisitRows v;
    v.ymd = QStringLiteral("20260103");
    short row = 0;
    for (const Values &x : values) {
        claimstest::LineRows l;
        l.code = l.codeY = QStringLiteral("C%1 ").arg(++row);
        l.nm = claimstest::u(x.nm);
        l.dosAsk = x.dosAsk;
        l.day = x.day;
        l.danGa = x.danGa;
        l.wonNeSaYou = x.wonNeSaYou;
        addLine(v, row, l);
        // Matched by row number alone, which is enough only because the table was emptied above
        // and each row number is used once.
        exec(Sql("UPDATE chart_slip SET hakincode_t = ?, sutakhosno_t = ?, yb_t = ?, jumsu_s = ? WHERE row_i = ?",
                 {claimstest::u(x.hakInCode), claimstest::u(x.suTakHosNo), claimstest::u(x.yb), x.jumSu, row}));
    }
    // Only the visit of the 5th gets doctors and a time of its own; those of the 3rd and 7th keep
    // what the fixture wrote, so filled and unfilled columns are both compared.
    exec(Sql("UPDATE chart_head SET xraydrname_t = ?, xraydrmunher_t = '', machidrname_t = ?, defday_t = ?"
             " WHERE ymd_t = '20260105'",
             {claimstest::u("김 의사"), claimstest::u("a'b\\c \xF0\x9F\x98\x80"), QStringLiteral("2026-01-05 09:05:00")}));
    exec(Sql("UPDATE list SET price_b_bu_s = ?, price_s_dc_s = ?, price_s_bi_s = ?, number_ps_i = ?, youyangilsu_i = ?"
             " WHERE ymd_t = '20260105'",
             {1500.5, -0.1, 1e9, 32767, -1}));
    BuildRow statement = otherChart();
    statement.chartNo = QStringLiteral("100");
    statement.askSw = 99; // every visit
    statement.days = QStringList{"20260103", "20260105", "20260107"};
    QList<VisitRow> visits[2];
    // Reads the statement once by the chosen way. Lines and visits are copied by value because
    // reads ends with the call. The checks inside are EXPECT and not ASSERT, as ASSERT returns
    // without a value and cannot stand in a function that returns a list.
    const auto read = [&statement, &visits](bool natively) {
        StatementReads reads(AdoEngine().Db, QStringLiteral("202601"), 0, {});
        reads.readNatively(natively);
        reads.start({&statement});
        QList<const OrderLine *> lines;
        EXPECT_TRUE(reads.lines(statement, &lines)) << reads.error().toStdString();
        QList<OrderLine> out;
        for (const OrderLine *l : lines)
            out << *l;
        QList<const VisitRow *> read;
        EXPECT_TRUE(reads.visits(statement, &read)) << reads.error().toStdString();
        for (const VisitRow *v : read)
            visits[natively ? 0 : 1] << *v;
        return out;
    };
    const QList<OrderLine> native = read(true);
    const QList<OrderLine> direct = read(false);
    // Fixes the count before visits[0][1] is used below. Type 99 accepts the inpatient visit of
    // the 7th too, which makes three.
    ASSERT_EQ(visits[0].size(), 3);
    ASSERT_EQ(visits[1].size(), visits[0].size());
    for (qsizetype i = 0; i < visits[0].size(); ++i) {
        SCOPED_TRACE(i);
        const VisitRow &a = visits[0][i];
        const VisitRow &b = visits[1][i];
        // Only the first element names std::pair: the list's type is deduced from it and the
        // remaining braces convert to it. Pointers spare copying the strings.
        for (const auto &[x, y] :
             {std::pair{&a.columns.ymd, &b.columns.ymd}, {&a.columns.johapNo, &b.columns.johapNo},
              {&a.columns.jungNo, &b.columns.jungNo}, {&a.defDay, &b.defDay}, {&a.xrayName, &b.xrayName},
              {&a.xrayMunHer, &b.xrayMunHer}, {&a.xrayJunMoonYe, &b.xrayJunMoonYe}, {&a.xrayJuMin, &b.xrayJuMin},
              {&a.maChiName, &b.maChiName}, {&a.maChiMunHer, &b.maChiMunHer},
              {&a.maChiJunMoonYe, &b.maChiJunMoonYe}, {&a.maChiJuMin, &b.maChiJuMin}}) {
            EXPECT_EQ(*x, *y);
            // QString's == treats null and empty as equal, so a difference between them would pass
            // the line above.
            EXPECT_EQ(x->isNull(), y->isNull());
        }
        EXPECT_EQ(std::tuple(a.columns.group, a.columns.bunBoHum, a.columns.bunJinRou, a.columns.ipwe, a.kwa,
                             a.bunChoJeJin, a.numberPs, a.countPs, a.youYang, a.oralDays, a.injectionDays, a.share,
                             a.discount, a.nonCovered, a.picked),
                  std::tuple(b.columns.group, b.columns.bunBoHum, b.columns.bunJinRou, b.columns.ipwe, b.kwa,
                             b.bunChoJeJin, b.numberPs, b.countPs, b.youYang, b.oralDays, b.injectionDays, b.share,
                             b.discount, b.nonCovered, b.picked));
    }
    // Comparing the two reads cannot show a fault they share, so some values are also checked
    // against what was written. Index 1 is the visit of the 5th.
    EXPECT_EQ(visits[0][1].xrayName, claimstest::u("김 의사"));
    EXPECT_EQ(visits[0][1].share, 1500.5);
    ASSERT_EQ(native.size(), qsizetype(std::size(values)));
    ASSERT_EQ(direct.size(), native.size());
    // Compares the bits and not the values, so 0 and -0 count as different.
    const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (qsizetype i = 0; i < native.size(); ++i) {
        SCOPED_TRACE(i);
        const OrderLine &a = native[i];
        const OrderLine &b = direct[i];
        for (const auto &[x, y] : {std::pair{&a.ymd, &b.ymd}, {&a.code, &b.code}, {&a.nm, &b.nm}, {&a.yb, &b.yb},
                                   {&a.hang, &b.hang}, {&a.mok, &b.mok}, {&a.codeY, &b.codeY},
                                   {&a.suTakHosNo, &b.suTakHosNo}, {&a.hakInCode, &b.hakInCode},
                                   {&a.defDay, &b.defDay}}) {
            EXPECT_EQ(*x, *y);
            EXPECT_EQ(x->isNull(), y->isNull());
        }
        EXPECT_EQ(std::tuple(a.kwa, a.ipwe, a.row, a.sw, a.bunChongGu, a.i_ii, a.wonNeSaYou, a.bunChoJeJin),
                  std::tuple(b.kwa, b.ipwe, b.row, b.sw, b.bunChongGu, b.i_ii, b.wonNeSaYou, b.bunChoJeJin));
        EXPECT_TRUE(same(a.dosAsk, b.dosAsk) && same(a.day, b.day) && same(a.danGa, b.danGa) && same(a.jumSu, b.jumSu))
            << a.dosAsk << " " << a.day << " " << a.danGa << " " << a.jumSu;
    }
    EXPECT_EQ(native[0].nm, claimstest::u("한글 이름"));
    // The trailing blank must come through unchanged.
    EXPECT_EQ(native[3].hakInCode, QStringLiteral("X "));
}

// Hundreds of different texts, some of them again in another column or
// differing in a trailing blank only, are numbered from the handle as
// through DirectQuery: each line keeps its own.
TEST_P(StatementReadsBatch, ManyTextsFromTheHandleAreThoseReadThroughDirectQuery)
{
    exec(Sql("DELETE FROM chart_slip"));
    claimstest::VisitRows v;
    v.ymd = QStringLiteral("20260103");
    // Groups the 300 inserts into one transaction, which has to be committed before the reads
    // start.
    orv::app::TransactionScope tx(AdoEngine().Db);
    for (short row = 1; row <= 300; ++row) {
        claimstest::LineRows l;
        l.code = QStringLiteral("C%1").arg(row);
        // Repeats texts across columns: row 3 gets codeY C1, which is also row 1's code, and row
        // 14 gets C14, its own code.
        l.codeY = QStringLiteral("C%1").arg(row % 7 == 0 ? row : row / 2);
        // Each third row takes the name of an earlier number plus a blank: row 3 has "이름 1 "
        // beside row 1's "이름 1". Treating the two as one text would give a line the wrong name.
        l.nm = row % 3 == 0 ? QStringLiteral("이름 %1 ").arg(row / 3) : QStringLiteral("이름 %1").arg(row);
        addLine(v, row, l);
    }
    ASSERT_TRUE(tx.commit());
    BuildRow statement = otherChart();
    statement.chartNo = QStringLiteral("100");
    statement.askSw = 99; // every visit
    statement.days = QStringList{"20260103"};
    const auto read = [&statement](bool natively) {
        StatementReads reads(AdoEngine().Db, QStringLiteral("202601"), 0, {});
        reads.readNatively(natively);
        reads.start({&statement});
        QList<const OrderLine *> lines;
        EXPECT_TRUE(reads.lines(statement, &lines)) << reads.error().toStdString();
        QStringList out;
        // Joins the row number with its texts, so a text given to the wrong line changes the
        // result even if the set of texts is right.
        for (const OrderLine *l : lines)
            out << QStringList{QString::number(l->row), l->code, l->codeY, l->nm}.join(u'|');
        return out;
    };
    const QStringList native = read(true);
    ASSERT_EQ(native.size(), 300);
    EXPECT_EQ(native, read(false));
    // Rows 3 and 1 have names that differ only in the trailing blank. Row 1's codeY is C0, as 1 /
    // 2 is 0 in whole numbers.
    EXPECT_TRUE(native.contains(QStringLiteral("3|C3|C1|이름 1 ")));
    EXPECT_TRUE(native.contains(QStringLiteral("1|C1|C0|이름 1")));
}

ORV_DB_TEST_SUITE(StatementReadsBatch);

} // namespace
