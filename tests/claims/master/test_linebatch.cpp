/*
 * Checks the reader that fetches the order lines of many statements in one go and then deals them
 * out. The fixture stores visits of two charts that differ in one or two properties, and each test
 * asks a LineBatch for the lines of a row by its index in the list of statements. What comes back
 * is compared by order code alone, so each visit has a code of its own. The tests cover the
 * sorting of lines to statements, a row beyond the first read, picked codes and a failing read.
 */
#include "claims/claimstest.h"

#include "claims/master/linebatch.h"
#include "claims/master/masterstatement.h"

using namespace orv::claims::master;
using orv::app::Sql;

namespace {

// Statements of chart 100, read together with one of chart 200: each
// takes only the lines its own visit tests take.
struct BatchStatementCase {
    const char *name;
    short askSw;
    short group;
    QStringList days;
    // An empty string and nullptr differ: the first gives an empty but non-null QString, the
    // second leaves the row's claim start untouched.
    const char *claimStart; // nullptr: no claim start
    const char *johapNo;
    QStringList codes;
};

// In the first case the days 3, 5, 9 and 11 are listed, yet only A03 remains: D05 is a dialysis
// visit, G09 belongs to group 2 and C11 was made under another card. In the inpatient case I07 is
// expected before P30 although P30's visit is earlier, so the lines do not come in date order.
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

class LineBatchRead : public ClaimsDbTest
{
protected:
    void SetUp() override
    {
        ClaimsDbTest::SetUp();
        if (IsSkipped())
            return;
        visit("100", "20260103", 1, 1, 0, "A03");
        visit("100", "20260105", 1, 1, 5, "D05");
        visit("100", "20260107", 2, 7, 0, "I07");
        visit("100", "20260109", 1, 1, 0, "G09", 2);
        visit("100", "20260111", 1, 1, 0, "C11", 1, "99999999");
        visit("100", "20251230", 2, 7, 0, "P30");
        visit("200", "20260103", 1, 1, 0, "B03");
        // The tests hand AdoEngine().Db straight to LineBatch, so the connection has to be open
        // before they start.
        ASSERT_TRUE(AdoEngine().Open_Db_B());
    }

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
        // The same text goes into both code columns, so a line can be recognised whichever of them
        // is read.
        v.lines[0].code = v.lines[0].codeY = QString::fromLatin1(code);
        addVisit(v, false);
        // The group is set afterwards by chart and date, so two visits of one chart on the same
        // date would both be changed.
        exec(Sql("UPDATE list SET sw_etc4_i = ? WHERE chartno_t = ? AND ymd_t = ?", {group, v.chartNo, v.ymd}));
    }

    static BuildRow statement(const BatchStatementCase &c)
    {
        BuildRow row;
        row.chartNo = QStringLiteral("100");
        row.group = c.group;
        row.askSw = c.askSw;
        row.johapNo = QString::fromLatin1(c.johapNo);
        row.jungNo = QStringLiteral("12345");
        row.days = c.days;
        if (c.claimStart)
            row.claimStart = QString::fromLatin1(c.claimStart);
        row.claimEnd = QStringLiteral("20260131");
        return row;
    }

    // A statement of another chart on a date that chart 100 also has; its B03 must not turn up
    // among the lines of chart 100, nor theirs here.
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

    static QStringList codes(const QList<OrderLine> &lines)
    {
        QStringList out;
        for (const OrderLine &l : lines)
            out << l.code;
        return out;
    }
};

TEST_P(LineBatchRead, OneReadGivesEachStatementItsOwnLines)
{
    QList<BuildRow> rows;
    for (const BatchStatementCase &c : kBatchStatements)
        rows << statement(c);
    rows << otherChart();
    LineBatch batch(AdoEngine().Db, 0, {});
    // The same batch object serves the whole list, with the other chart's row last, past the end
    // of the case table.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString name = i < qsizetype(std::size(kBatchStatements)) ? QString::fromLatin1(kBatchStatements[i].name)
                                                                          : QStringLiteral("other_chart");
        SCOPED_TRACE(name.toStdString());
        QList<OrderLine> lines;
        ASSERT_TRUE(batch.linesOf(rows, i, &lines)) << batch.error().toStdString();
        EXPECT_EQ(codes(lines), i < qsizetype(std::size(kBatchStatements)) ? kBatchStatements[i].codes
                                                                            : QStringList{"B03"});
    }
}

TEST_P(LineBatchRead, ARowPastTheReadIsReadAgainAndPickedCodesHold)
{
    // One row more than kStatements, so the last index falls outside a read that starts at row 0.
    // The rows between stay default-built.
    QList<BuildRow> rows(LineBatch::kStatements + 1);
    rows.first() = statement(kBatchStatements[0]);
    rows.last() = otherChart();
    LineBatch all(AdoEngine().Db, 0, {});
    QList<OrderLine> lines;
    ASSERT_TRUE(all.linesOf(rows, 0, &lines));
    EXPECT_EQ(codes(lines), QStringList{"A03"});
    // The list still holds A03 from the call before; expecting B03 alone also proves that
    // linesOf() replaces the contents and does not append.
    ASSERT_TRUE(all.linesOf(rows, LineBatch::kStatements, &lines));
    EXPECT_EQ(codes(lines), QStringList{"B03"});

    LineBatch picked(AdoEngine().Db, 0, {QStringLiteral("B03")});
    ASSERT_TRUE(picked.linesOf(rows, 0, &lines));
    // A statement without any picked code is a success with no lines, which a caller must keep
    // apart from a failed read.
    EXPECT_TRUE(lines.isEmpty());
    ASSERT_TRUE(picked.linesOf(rows, LineBatch::kStatements, &lines));
    EXPECT_EQ(codes(lines), QStringList{"B03"});
}

TEST_P(LineBatchRead, AFailedReadFailsEveryStatementOfIt)
{
    exec(Sql("DROP TABLE chart_slip"));
    const QList<BuildRow> rows{statement(kBatchStatements[0]), otherChart()};
    LineBatch batch(AdoEngine().Db, 0, {});
    QList<OrderLine> lines;
    EXPECT_FALSE(batch.linesOf(rows, 0, &lines));
    // Copied before the second call, so that the comparison below shows the other statement of the
    // read failing with the same text.
    const QString error = batch.error();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(batch.linesOf(rows, 1, &lines));
    EXPECT_EQ(batch.error(), error);
}

ORV_DB_TEST_SUITE(LineBatchRead);

} // namespace
