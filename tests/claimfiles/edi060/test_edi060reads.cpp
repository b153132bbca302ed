/*
 * Checks what Edi060Reads collects for one claim statement from the claim, chart, visit and memo
 * tables. The fixture's helpers insert rows with few arguments and fixed keys, mostly month
 * 200508, MasterBun_I 10 and AskSw_I 21, and a test then asks statement() for a chosen row. Most
 * tests put one matching row beside rows that differ in a single respect, so a wrong result points
 * to the condition that failed. The rows are inserted before the reader is created, and small
 * helpers turn the lists in the result into strings that compare in order.
 */
#include "claimfiles/edi060/edi060reads.h"
#include "support/cases.h"
#include "support/dbtest.h"

#include "chart/chartschema.h"
#include "reception/receptionschema.h"
#include "claims/claimsschema.h"
#include "claims/master/asktables.h"

using namespace orv::claimfiles::edi060;
using orvtest::u;

namespace edi060reads {

class Edi060Reading : public DbTest
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::claims::tables(), {QStringLiteral("ask_head"), QStringLiteral("ask_slip")}),
                orvtest::tablesNamed(orv::chart::tables(), {QStringLiteral("chart_dis"), QStringLiteral("chart_slip")}),
                orvtest::tablesNamed(orv::claims::tables(), {QStringLiteral("ask_memo")}),
                orvtest::tablesNamed(orv::reception::tables(), {QStringLiteral("list")})};
    }
    // This overload serves the amounts and leaves the care setting and the period at their
    // defaults. The chart number follows from the statement number, so statement 1 belongs to
    // patient C1; chosen() relies on the same rule.
    void head(short week, short masterBun, short askSw, int myuNo, double tot)
    {
        Class_W_Rec_Ask_Head r;
        r.YM_T = QStringLiteral("200508");
        r.AskWeek_I = week;
        r.MasterBun_I = masterBun;
        r.AskSw_I = askSw;
        r.MyuNo_L = myuNo;
        r.ChartNo_T = QStringLiteral("C%1").arg(myuNo);
        r.Price_Tot_S = tot;
        r.Price_Chong_S = tot / 2;
        exec(orv::claims::askHeadTable().insert(r));
    }
    // The key is fixed to AskSw_I 21, so these lines join a head of that type with the same
    // number.
    void line(int myuNo, short row, const char *hang, const char *mok, const char *nm)
    {
        orv::claims::AskSlipRow s;
        s.YM_T = QStringLiteral("200508");
        s.MasterBun_I = 10;
        s.AskSw_I = 21;
        s.MyuNo_L = myuNo;
        s.Row_I = row;
        s.Myu.Hang_T = QLatin1String(hang);
        s.Myu.Mok_T = QLatin1String(mok);
        // The text may be Korean and goes through u(), while the codes are plain Latin.
        s.Myu.Nm_T = u(nm);
        exec(orv::claims::askSlipTable().insert(s));
    }
    // The value for in_i differs from row to row and so tells which row was read; ipin_i and
    // kulga_i are the constants 2 and 3.
    void diagnosis(const char *chartNo, short kwa, short ipWe, short row, short in)
    {
        exec(orv::app::Sql("INSERT INTO chart_dis (chartno_t, ym_t, kwa_i, ipwe_i, row_i, in_i, ipin_i, kulga_i)"
                           " VALUES (?, '200508', ?, ?, ?, ?, 2, 3)",
                           {QLatin1String(chartNo), kwa, ipWe, row, in}));
    }
    // This overload serves the period and the care setting, where the tests use 1 for outpatient
    // and 2 for inpatient. It sets no week and no amounts.
    void head(short askSw, int myuNo, short ipWe, const char *start, const char *end)
    {
        Class_W_Rec_Ask_Head r;
        r.YM_T = QStringLiteral("200508");
        r.MasterBun_I = 10;
        r.AskSw_I = askSw;
        r.MyuNo_L = myuNo;
        r.ChartNo_T = QStringLiteral("C%1").arg(myuNo);
        r.IpWe_I = ipWe;
        r.AskStartYMD_T = QLatin1String(start);
        r.AskEndYMD_T = QLatin1String(end);
        exec(orv::claims::askHeadTable().insert(r));
    }
    // The group goes to sw_etc4_i, which ties a visit to a claim group; psNumber fills number_ps_i
    // and is 0 unless given.
    void visit(const char *chartNo, const char *ymd, short kwa, short ipWe, short group, short psNumber = 0)
    {
        exec(orv::app::Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sw_etc4_i, number_ps_i)"
                           " VALUES (?, ?, ?, ?, ?, ?)",
                           {QLatin1String(chartNo), QLatin1String(ymd), kwa, ipWe, group, psNumber}));
    }
    void dis(const char *chartNo, const char *ym, short kwa, short ipWe, short row, const char *code,
             const char *disYmd, const char *tukjung = "")
    {
        exec(orv::app::Sql("INSERT INTO chart_dis (chartno_t, ym_t, kwa_i, ipwe_i, row_i, code_t, disymd_t, tukjung_t)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                           {QLatin1String(chartNo), QLatin1String(ym), kwa, ipWe, row, QLatin1String(code),
                            QLatin1String(disYmd), QLatin1String(tukjung)}));
    }
    // Department and care setting are both 1, so a slip belongs to a visit inserted with the same
    // two values.
    void slip(const char *chartNo, const char *ymd, short row, const char *hang, const char *mok, short ps,
              const char *code)
    {
        exec(orv::app::Sql("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, hang_t, mok_t, ps_i, code_t)"
                           " VALUES (?, ?, 1, 1, ?, ?, ?, ?, ?)",
                           {QLatin1String(chartNo), QLatin1String(ymd), row, QLatin1String(hang), QLatin1String(mok),
                            ps, QLatin1String(code)}));
    }
    // Days and rows are the comma lists through which a claim line points back to the visits and
    // chart rows it was made from.
    void listedLine(int myuNo, short row, const char *hang, const char *days, const char *rows)
    {
        orv::claims::AskSlipRow s;
        s.YM_T = QStringLiteral("200508");
        s.MasterBun_I = 10;
        s.AskSw_I = 21;
        s.MyuNo_L = myuNo;
        s.Row_I = row;
        s.Myu.Hang_T = QLatin1String(hang);
        s.Myu.Mok_T = QStringLiteral("01");
        s.Myu.SlipDays_T = QLatin1String(days);
        s.Myu.SlipRows_T = QLatin1String(rows);
        exec(orv::claims::askSlipTable().insert(s));
    }
    // A slipRow of 0 is used for memos on the whole claim, another number for the chart row the
    // memo belongs to.
    void memo(const char *chartNo, const char *ymd, short kwa, short ipWe, short row, short slipRow, const char *code,
              const char *memo1)
    {
        exec(orv::app::Sql("INSERT INTO ask_memo (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, sliprow_i, memocode_t, memo1_t)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                           {QLatin1String(chartNo), QLatin1String(ymd), kwa, ipWe, row, slipRow, QLatin1String(code),
                            QLatin1String(memo1)}));
    }
    static QStringList memoCodes(const QList<Edi060Memo> &memos)
    {
        QStringList out;
        for (const Edi060Memo &m : memos)
            out << m.memocode_t + QLatin1Char(' ') + m.memo1_t;
        return out;
    }
    static QStringList codes(const Edi060Statement &s)
    {
        QStringList out;
        for (const Edi060Diagnosis &d : s.diagnoses)
            out << d.code_t;
        return out;
    }
    static QStringList drugs(const Edi060Statement &s)
    {
        QStringList out;
        // The day is what follows the year and month, so a visit on 20050803 shows as "03".
        for (const Edi060PrescriptionRow &p : s.prescriptions)
            out << p.visitYmd.mid(6) + QLatin1Char(' ') + p.Code_T;
        return out;
    }
    // Builds the row a clerk would have chosen for a head made by the helpers. An empty list of
    // days sets no limit within the period.
    static ChosenRow chosen(short askSw, int myuNo, const char *days = "")
    {
        ChosenRow r;
        r.chartNo = QStringLiteral("C%1").arg(myuNo);
        r.days = QLatin1String(days);
        r.askSw = askSw;
        r.myuNo = myuNo;
        return r;
    }
};

// The lines are inserted out of order, and the result has to come back by item code with the memo
// lines last, in their stored order.
TEST_P(Edi060Reading, StatementWithItsFirstDiagnosisMemoLinesAndLinesInItemOrder)
{
    head(0, 10, 21, 1, 1000);
    diagnosis("C1", 1, 1, 1, 7);
    diagnosis("C1", 1, 1, 2, 8); // not the first row
    diagnosis("C1", 2, 1, 1, 9); // another department
    line(1, 1, "MO", "", "memo one");
    line(1, 2, "03", "03", "drug");
    // Stored as 08/03, this line comes back as 04/99, so the reader hands on item codes already
    // translated.
    line(1, 3, "08", "03", "delivered");
    line(1, 4, "MO", "", "");
    line(1, 5, "02", "01", "visit");
    line(1, 6, "MO", "", "memo two");
    // The master agrees with the rows the helpers write: month 200508, week 0, MasterBun_I 10,
    // department 1 and claim group 10.
    Edi060Reads reads({QStringLiteral("200508"), 0, 10, 1, 10});
    Edi060Statement s;
    ASSERT_EQ(reads.statement(chosen(21, 1), 2, &s), Edi060Source::Found::Yes);
    EXPECT_EQ(s.head.ChartNo_T, QStringLiteral("C1"));
    EXPECT_DOUBLE_EQ(s.head.Price_Tot_S, 1000);
    EXPECT_TRUE(s.first.found);
    // The 7 belongs to row 1 of department 1; 8 would mean a later row and 9 the other department.
    EXPECT_EQ(s.first.in_i, 7);
    EXPECT_EQ(s.first.kulga_i, 3);
    // The empty MO row gives no memo line but stays among the statement's lines.
    EXPECT_EQ(s.memoLines, QStringList({u("memo one"), u("memo two")}));
    QStringList order;
    for (const Edi060Line &l : s.lines)
        order << l.line.Hang_T + l.line.Mok_T + QLatin1Char(' ') + l.line.Nm_T;
    EXPECT_EQ(order, QStringList({u("0201 visit"), u("0303 drug"), u("0499 delivered"), u("MO memo one"), u("MO "),
                                  u("MO memo two")}));

    // The inpatient file types read the outpatient diagnosis (none here).
    Edi060Statement in;
    // With file type 1 none of the three diagnosis rows counts, since they were stored with care
    // setting 1. The statement is still found, just without a first diagnosis.
    ASSERT_EQ(reads.statement(chosen(21, 1), 1, &in), Edi060Source::Found::Yes);
    EXPECT_FALSE(in.first.found);

    // A statement deleted from the master after "O P E N".
    Edi060Statement gone;
    // A missing head is reported as Gone, which is kept apart from a read that failed.
    EXPECT_EQ(reads.statement(chosen(21, 9), 2, &gone), Edi060Source::Found::Gone);
}

TEST_P(Edi060Reading, DiagnosesOfTheClaimGroupsVisitsInThePeriod)
{
    // The three statements differ in type: 21 and 22 are read as outpatient with file type 2, 12
    // as inpatient with file type 1.
    head(21, 1, 1, "20050803", "20050831");
    head(22, 2, 1, "20050801", "20050831");
    head(12, 3, 2, "20050805", "20050820");
    // A visit opens its department, not its day: J01 is dated the 10th and is taken although the
    // visits of department 1 are on the 3rd alone.
    visit("C1", "20050803", 1, 1, 10);
    visit("C1", "20050803", 2, 1, 10);
    visit("C1", "20050803", 3, 1, 20); // another claim group
    // Inserted in reverse; the expected J00, J01, K02 is the order by department and row.
    dis("C1", "200508", 2, 1, 1, "K02", "20050803");
    dis("C1", "200508", 1, 1, 2, "J01", "20050810");
    dis("C1", "200508", 1, 1, 1, "J00", "20050803");
    dis("C1", "200508", 1, 1, 3, "J09", "20050802"); // before the start
    dis("C1", "200507", 1, 1, 4, "J08", "20050803"); // another month
    dis("C1", "200508", 3, 1, 1, "X01", "20050803"); // no visit of the group
    dis("C1", "200508", 1, 2, 1, "X02", "20050803"); // inpatient
    visit("C2", "20050801", 1, 1, 10);
    // Of these three rows statement 2 keeps N18, with "v001" in lower case, and drops the ones
    // with "V073" and with nothing. Statement 1, of type 21, takes its rows although their
    // tukjung_t is empty.
    dis("C2", "200508", 1, 1, 1, "N18", "20050801", "v001");
    dis("C2", "200508", 1, 1, 2, "N19", "20050801", "V073");
    dis("C2", "200508", 1, 1, 3, "N17", "20050801", "");
    visit("C3", "20050805", 1, 2, 10);
    dis("C3", "200508", 1, 2, 1, "S01", "20050805");
    // Dated one day after the start, this inpatient row is left out although the period runs to
    // the 20th.
    dis("C3", "200508", 1, 2, 2, "S02", "20050806");

    Edi060Master master{QStringLiteral("200508"), 0, 10, 1, 10};
    Edi060Reads reads(master);
    const struct {
        short askSw;
        int myuNo;
        short fileType;
        QStringList codes;
    } cases[] = {
        {21, 1, 2, {QStringLiteral("J00"), QStringLiteral("J01"), QStringLiteral("K02")}},
        {22, 2, 2, {QStringLiteral("N18")}},
        {12, 3, 1, {QStringLiteral("S01")}},
    };
    for (const auto &c : cases) {
        Edi060Statement s;
        ASSERT_EQ(reads.statement(chosen(c.askSw, c.myuNo), c.fileType, &s), Edi060Source::Found::Yes) << c.myuNo;
        EXPECT_EQ(codes(s), c.codes) << c.myuNo;
    }

    // A chart number other than the statement's finds nothing.
    ChosenRow other = chosen(21, 1);
    // Number and chart number have to agree: statement 1 exists but belongs to C1, so asking for
    // it with C2 gives Gone.
    other.chartNo = QStringLiteral("C2");
    Edi060Statement s;
    EXPECT_EQ(reads.statement(other, 2, &s), Edi060Source::Found::Gone);
}

TEST_P(Edi060Reading, OutsidePrescriptionLinesOfTheVisitDays)
{
    head(21, 1, 1, "20050801", "20050831");
    visit("C1", "20050803", 1, 1, 10, 2);
    visit("C1", "20050810", 1, 1, 10, 1);
    visit("C1", "20050901", 1, 1, 10); // after the end
    // Three things bring a slip line in here: a ps_i other than 0, as for DRUG-A; the item "pd" in
    // either case, as for PD-1; and the star of OWN*. IN-HOUSE and VISIT have none of them and
    // stay out.
    slip("C1", "20050803", 2, "03", "03", 1, "DRUG-A");
    slip("C1", "20050803", 1, "pd", "", 0, "PD-1");
    slip("C1", "20050803", 3, "03", "03", 0, "IN-HOUSE");
    slip("C1", "20050803", 4, "01", "01", 0, "OWN*");
    slip("C1", "20050803", 5, "01", "01", 0, "VISIT");
    slip("C1", "20050810", 1, "03", "03", 2, "DRUG-B");
    slip("C1", "20050901", 1, "03", "03", 2, "DRUG-C");
    Edi060Reads reads({QStringLiteral("200508"), 0, 10, 1, 10});
    // The chosen days narrow the period. " 3, 9" takes the 3rd in spite of the blanks and finds no
    // visit on the 9th, while "x" holds no day and acts like an empty list.
    const struct {
        const char *days;
        QStringList drugs;
    } cases[] = {
        {"", {QStringLiteral("03 PD-1"), QStringLiteral("03 DRUG-A"), QStringLiteral("03 OWN*"), QStringLiteral("10 DRUG-B")}},
        {"10", {QStringLiteral("10 DRUG-B")}},
        {" 3, 9", {QStringLiteral("03 PD-1"), QStringLiteral("03 DRUG-A"), QStringLiteral("03 OWN*")}},
        {"x", {QStringLiteral("03 PD-1"), QStringLiteral("03 DRUG-A"), QStringLiteral("03 OWN*"), QStringLiteral("10 DRUG-B")}},
    };
    for (const auto &c : cases) {
        Edi060Statement s;
        ASSERT_EQ(reads.statement(chosen(21, 1, c.days), 2, &s), Edi060Source::Found::Yes) << c.days;
        EXPECT_EQ(drugs(s), c.drugs) << c.days;
    }
}

// The expected order is by day and then by row, so "first" precedes "second" on the 10th although
// it was inserted later.
TEST_P(Edi060Reading, ClaimMemosOfKindMOfThePeriodAndClaimDepartment)
{
    head(21, 1, 1, "20050803", "20050820");
    memo("C1", "20050810", 1, 1, 2, 0, "MS001", "second");
    memo("C1", "20050810", 1, 1, 1, 0, "mt004", "first");
    // Both ends of the period count: the 3rd and the 20th are in, the 2nd and the 21st are out.
    memo("C1", "20050803", 1, 1, 5, 0, "MX999", "start day");
    memo("C1", "20050820", 1, 1, 1, 0, "MS002", "end day");
    memo("C1", "20050802", 1, 1, 1, 0, "MS001", "before the start");
    memo("C1", "20050821", 1, 1, 1, 0, "MS001", "after the end");
    memo("C1", "20050811", 2, 1, 1, 0, "MS001", "another department");
    memo("C1", "20050812", 1, 2, 1, 0, "MS001", "inpatient");
    memo("C1", "20050813", 1, 1, 1, 1, "JS010", "kind J");
    memo("C2", "20050810", 1, 1, 1, 0, "MS001", "another patient");
    Edi060Reads reads({QStringLiteral("200508"), 0, 10, 1, 10});
    Edi060Statement s;
    ASSERT_EQ(reads.statement(chosen(21, 1), 2, &s), Edi060Source::Found::Yes);
    EXPECT_EQ(memoCodes(s.memosM), QStringList({u("MX999 start day"), u("mt004 first"), u("MS001 second"),
                                                u("MS002 end day")}));
}

// A memo belongs to a line when its day is in the line's list of days and its slip row in the list
// of rows. A list that is empty or malformed gives the line no memos but does not fail the
// statement.
TEST_P(Edi060Reading, ClaimMemosOfKindJByTheLinesVisitDaysAndChartRows)
{
    head(21, 1, 1, "20050801", "20050831");
    // Takes the memos of day 3 row 1 and day 10 row 2, and they come back by day although the
    // later one was inserted first.
    listedLine(1, 1, "01", "20050803,20050810", "1,2");
    listedLine(1, 2, "02", "20050810", "3");
    listedLine(1, 3, "03", "", "1");          // no visit days
    listedLine(1, 4, "04", "20050803", "");   // no chart rows
    listedLine(1, 5, "05", "2005O803", "1");  // a letter among the digits
    listedLine(1, 6, "06", "20050803", "1;2"); // no list of numbers
    memo("C1", "20050810", 1, 1, 1, 2, "JS005", "day 10 row 2");
    memo("C1", "20050803", 1, 1, 1, 1, "JS010", "day 3 row 1");
    memo("C1", "20050810", 1, 1, 2, 3, "jt005", "day 10 row 3");
    memo("C1", "20050803", 1, 1, 2, 3, "JT004", "day 3 row 3");   // a day of line 1, a row of line 2
    memo("C1", "20050817", 1, 1, 1, 1, "JS010", "another day");
    memo("C1", "20050803", 2, 1, 3, 1, "JS010", "another department");
    memo("C1", "20050803", 1, 2, 4, 1, "JS010", "inpatient");
    memo("C1", "20050803", 1, 1, 5, 1, "MS001", "kind M");
    memo("C1", "20050703", 1, 1, 1, 1, "JS010", "another month");
    Edi060Reads reads({QStringLiteral("200508"), 0, 10, 1, 10});
    Edi060Statement s;
    ASSERT_EQ(reads.statement(chosen(21, 1), 2, &s), Edi060Source::Found::Yes);
    QStringList byLine;
    for (const Edi060Line &l : s.lines)
        byLine << l.line.Hang_T + QStringLiteral(": ") + memoCodes(l.memosJ).join(QStringLiteral(", "));
    EXPECT_EQ(byLine, QStringList({u("01: JS010 day 3 row 1, JS005 day 10 row 2"), u("02: jt005 day 10 row 3"),
                                   u("03: "), u("04: "), u("05: "), u("06: ")}));
}

// Guards against taking a patient's rows by chart number and month alone, which would mix the two
// statements.
TEST_P(Edi060Reading, TwoStatementsOfOnePatientEachTakeTheirOwnPeriod)
{
    // Statements 1 (3rd to 15th) and 2 (16th to 31st) of patient C1.
    const struct {
        int myuNo;
        const char *start;
        const char *end;
    } periods[] = {{1, "20050803", "20050815"}, {2, "20050816", "20050831"}};
    for (const auto &p : periods) {
        // Written out because head() derives the chart number from the statement number and would
        // give the second statement to C2.
        Class_W_Rec_Ask_Head r;
        r.YM_T = QStringLiteral("200508");
        r.MasterBun_I = 10;
        r.AskSw_I = 21;
        r.MyuNo_L = p.myuNo;
        r.ChartNo_T = QStringLiteral("C1");
        r.IpWe_I = 1;
        r.AskStartYMD_T = QLatin1String(p.start);
        r.AskEndYMD_T = QLatin1String(p.end);
        exec(orv::claims::askHeadTable().insert(r));
    }
    visit("C1", "20050803", 1, 1, 10, 1);
    visit("C1", "20050820", 1, 1, 10, 1);
    dis("C1", "200508", 1, 1, 1, "J00", "20050803");
    dis("C1", "200508", 1, 1, 2, "J01", "20050820");
    slip("C1", "20050803", 1, "03", "03", 1, "DRUG-A");
    slip("C1", "20050820", 1, "03", "03", 1, "DRUG-B");
    memo("C1", "20050803", 1, 1, 1, 0, "MS001", "first");
    memo("C1", "20050820", 1, 1, 1, 0, "MS001", "second");
    Edi060Reads reads({QStringLiteral("200508"), 0, 10, 1, 10});
    const struct {
        int myuNo;
        QStringList codes;
        QStringList drugs;
        // The later statement is asked for first, on the same reader, so the result must not
        // depend on the order. Diagnoses are limited by the start but not by the end: statement 1
        // also gets J01 of the 20th, five days after it ends, while its drugs and memos stop with
        // the period.
        QStringList memos;
    } cases[] = {
        {2, {QStringLiteral("J01")}, {QStringLiteral("20 DRUG-B")}, {QStringLiteral("MS001 second")}},
        {1, {QStringLiteral("J00"), QStringLiteral("J01")}, {QStringLiteral("03 DRUG-A")}, {QStringLiteral("MS001 first")}},
    };
    for (const auto &c : cases) {
        ChosenRow row = chosen(21, c.myuNo);
        // chosen() would name C2 for statement 2, which the reader would report as Gone.
        row.chartNo = QStringLiteral("C1");
        Edi060Statement s;
        ASSERT_EQ(reads.statement(row, 2, &s), Edi060Source::Found::Yes) << c.myuNo;
        EXPECT_EQ(s.head.MyuNo_L, c.myuNo);
        EXPECT_EQ(codes(s), c.codes) << c.myuNo;
        EXPECT_EQ(drugs(s), c.drugs) << c.myuNo;
        EXPECT_EQ(memoCodes(s.memosM), c.memos) << c.myuNo;
    }
}

// The head is present, so the missing memo table is the cause of the failure. The second call has
// to fail as well, so that a caller cannot go on with a statement that merely seems to have no
// memos.
TEST_P(Edi060Reading, AReadThatFailsFailsEveryStatement)
{
    head(21, 1, 1, "20050801", "20050831");
    exec(orv::app::Sql("DROP TABLE ask_memo"));
    Edi060Reads reads({QStringLiteral("200508"), 0, 10, 1, 10});
    Edi060Statement s;
    EXPECT_EQ(reads.statement(chosen(21, 1), 2, &s), Edi060Source::Found::Failed);
    EXPECT_EQ(reads.statement(chosen(21, 1), 2, &s), Edi060Source::Found::Failed);
}

ORV_DB_TEST_SUITE(Edi060Reading);

} // namespace edi060reads
