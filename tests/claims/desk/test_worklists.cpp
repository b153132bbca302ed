/*
 * Checks the desk's work lists: tidying, sorting, moving and searching grid rows, the insurance
 * filter, and the visit list read from the database. The grid tests fill a SpreadModel from column
 * texts, call one function and compare the rows that remain, often through column() and marks().
 * Grid rows and columns count from 1, the string lists behind them from 0. The database tests
 * store visits with visit(); open() then refills one list through Ask_OpenList and returns its
 * rows as text.
 */
#include "claims/claimstest.h"

#include "app/grid/spreadmodel.h"
#include "claims/desk/worklists.h"

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::claims::desk;
namespace worklisttest {
using orvtest::u;

// A list whose rows are given as column texts from column 1.
void fillList(SpreadModel &m, const QList<QStringList> &rows, int cols = 15)
{
    // The 15 columns of the default reach the statement number in column 15. Rows may be shorter;
    // their remaining cells are not written.
    m.setMaxCols(cols);
    m.setMaxRows(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            m.setText(r + 1, c + 1, rows.at(r).at(c));
}

QStringList column(const SpreadModel &m, int col)
{
    QStringList out;
    for (int r = 1; r <= m.MaxRows(); ++r)
        out << m.text(r, col);
    return out;
}

// Shows each row as chart:first mark/second mark, from columns 1, 5 and 6.
QStringList marks(const SpreadModel &m)
{
    QStringList out;
    for (int r = 1; r <= m.MaxRows(); ++r)
        out << m.text(r, 1) + QLatin1Char(':') + m.text(r, 5) + QLatin1Char('/') + m.text(r, 6);
    return out;
}

// A claim-target row: chart, category, marks, elderly flag, insurer, card.
QStringList target(const char *chart, const char *category, const char *m1, const char *m2,
                   const char *elderly = "0", const char *johap = "111", const char *jung = "9")
{
    // Fills columns 1 to 9, so the first text a test appends lands in column 10.
    return {QString::fromUtf8(chart), u("이름"), QStringLiteral("1"), u(category), QString::fromUtf8(m1),
            QString::fromUtf8(m2), QString::fromUtf8(elderly), QString::fromUtf8(johap), QString::fromUtf8(jung)};
}

TEST(WorkListTidy, ThreeEqualRowsBecomeOneAndTheNextRowIsStillRewritten)
{
    SpreadModel list;
    // When two of the equal rows are gone, chart 200 has moved from row 4 to row 2. Its marks
    // turning from 2/2 into 3/0 show that the rewriting still reaches it.
    fillList(list, {target("100", "23보험외래", "3", "0"), target("100", "23보험외래", "3", "0"),
                               target("100", "23보험외래", "3", "0"), target("200", "23보험외래", "2", "2")});
    WorkList_Tidy(list, TidyList::BuildList);
    EXPECT_EQ(marks(list), (QStringList{u("100:3/0"), u("200:3/0")}));
}

TEST(WorkListTidy, ShareMarksOfInsuredOutpatientsAreRewritten)
{
    // One patient's rows in the order the tidy-up sorts them (marks, then
    // the elderly flag); the row of category 12 keeps its marks.
    SpreadModel list;
    fillList(list, {
        target("100", "23보험외래", "0", "3", "1"), // elderly flag changes: the previous row's marks
        target("100", "23보험외래", "1", "5", "0"), // a "1", the run goes on: 2/1
        target("100", "23보험외래", "0", "0", "0"), // starts the run: 3/0
        target("300", "12보험입원", "7", "7"),
        target("100", "23보험외래", "1", "6", "0"), // a "1", ends the run: 1/0
        target("100", "23보험외래", "0", "2", "0"), // same elderly flag: 2/2
    });
    WorkList_Tidy(list, TidyList::BuildList);
    // Sorted, chart 100's rows come as 0/0, 0/2, 0/3, 1/5, 1/6 behind category 12. 0/0 starts the
    // run with 3/0 and 0/2 becomes 2/2. At 0/3 the elderly flag changes, so it takes the 2/2 just
    // written above it, not the 0/2 that stood there. 1/5 becomes 2/1 and the last row 1/0.
    EXPECT_EQ(marks(list),
              (QStringList{u("300:7/7"), u("100:3/0"), u("100:2/2"), u("100:2/2"), u("100:2/1"), u("100:1/0")}));
}

TEST(WorkListTidy, DistinctClaimPeriodsOrStatementsAreKept)
{
    QStringList a = target("100", "12보험입원", "1", "0");
    QStringList b = a;
    // Three blanks fill columns 10 to 12, which puts the claim period into columns 13 and 14.
    a << QString() << QString() << QString() << QStringLiteral("20260101") << QStringLiteral("20260110");
    b << QString() << QString() << QString() << QStringLiteral("20260120") << QStringLiteral("20260131");
    SpreadModel build;
    // Only the second b is a duplicate; a differs from b in nothing but its period and stays.
    fillList(build, {a, b, b});
    WorkList_Tidy(build, TidyList::BuildList);
    EXPECT_EQ(build.MaxRows(), 2);

    QStringList s1 = target("100", "23보험외래", "0", "0");
    s1 << QString() << QString() << QString() << QString() << QString() << QStringLiteral("1");
    QStringList s2 = s1;
    // Index 14 is column 15, the statement number.
    s2[14] = QStringLiteral("2");
    SpreadModel edi;
    fillList(edi, {s1, s1, s2});
    WorkList_Tidy(edi, TidyList::EdiList);
    // On the build list 0/0 of an insured outpatient would have become 3/0.
    EXPECT_EQ(marks(edi), (QStringList{u("100:0/0"), u("100:0/0")})); // marks never rewritten on the EDI list
}

TEST(WorkListSort, KeysInOrder)
{
    // Keys 3, 4, 5, 1: group, category, mark, chart number; numbers compare as numbers.
    SpreadModel list;
    fillList(list, {
        {"9", "", "2", "23", "1"},
        {"10", "", "1", "23", "1"},
        {"2", "", "1", "12", "3"},
        {"1", "", "1", "23", "1"},
        {"3", "", "1", "12", "1"},
    });
    WorkList_Sort(list);
    // Charts 3 and 2 share group 1 and category 12 and are parted by their marks 1 and 3. Charts 1
    // and 10 tie on the first three keys, so the chart number decides. Chart 9 has group 2 and
    // comes last.
    EXPECT_EQ(column(list, 1), (QStringList{"3", "2", "1", "10", "9"}));
}

TEST(WorkListTransfers, AppendSelectedAllAndDelete)
{
    SpreadModel source;
    fillList(source, {{"1", "a"}, {"2", "b"}, {"3", "c"}}, 12);
    SpreadModel target;
    fillList(target, {{"9", "z"}}, 12);
    QList<int> seen;
    // Progress counts the source rows looked at, not those copied, so it reaches 100 even though
    // nothing is added. One of three rows gives 33, rounded down.
    EXPECT_EQ(appendRows(source, target, {}, false, [&](int p) { seen << p; }), 0); // "▶" without a selection
    EXPECT_EQ(seen, (QList<int>{33, 66, 100}));
    EXPECT_EQ(appendRows(source, target, {1, 3}, false), 2);
    // The flag takes all rows, whatever the selection holds.
    EXPECT_EQ(appendRows(source, target, {}, true), 3); // rows already there are added again
    EXPECT_EQ(column(target, 1), (QStringList{"9", "1", "3", "1", "2", "3"}));
    // Row numbers mean positions before the deletion: from 9, 1, 3, 1, 2, 3 the second, third and
    // sixth go, leaving 9, 1, 2.
    deleteRows(target, {2, 3, 6});
    EXPECT_EQ(column(target, 1), (QStringList{"9", "1", "2"}));
    // An empty selection deletes nothing.
    deleteRows(target, {});
    EXPECT_EQ(target.MaxRows(), 3);
    SpreadModel empty;
    EXPECT_EQ(appendRows(empty, target, {}, true), 0);
}

TEST(WorkListSearch, StepsThroughMatchesAndWraps)
{
    SpreadModel list;
    fillList(list, {{"1", u("김")}, {"2", u("이")}, {"3", u("김")}, {"4", u("박")}});
    // The search begins below the active row, so row 1 is passed over although it matches. The
    // blanks around the search text are ignored.
    EXPECT_EQ(searchRow(list, 2, u(" 김 "), 1), 3);
    EXPECT_EQ(searchRow(list, 2, u("김"), 3), 1); // wraps to the top
    EXPECT_EQ(searchRow(list, 2, u("김"), 4), 1);
    EXPECT_EQ(searchRow(list, 1, u("4"), 4), 4); // the active row itself, last
    // 0 means no match, as rows count from 1.
    EXPECT_EQ(searchRow(list, 2, u("최"), 1), 0);
    // A text of blanks finds nothing instead of matching every row.
    EXPECT_EQ(searchRow(list, 2, u("  "), 1), 0);
}

TEST(InsuranceFilter, ItemsAndConditions)
{
    const QStringList items = insuranceFilterItems();
    // 00 to 23 would be 24 numbers, so an item's place in the list is not its number.
    ASSERT_EQ(items.size(), 23);
    EXPECT_EQ(items.first(), u("00.모두"));
    EXPECT_EQ(items.last(), u("23.일반모두"));
    EXPECT_EQ(insuranceCondition(u("00.모두")), QString());
    // The brackets keep both codes under the leading "and"; without them the "or" would let rows
    // past the other conditions.
    EXPECT_EQ(insuranceCondition(u("12.자보입원")), QStringLiteral(" and (l.BunBoHum_I = 13 or l.BunBoHum_I = 26)"));
    // An unknown item filters nothing, just like 00.모두.
    EXPECT_EQ(insuranceCondition(QStringLiteral("99.x")), QString());
}

// ---- The visit list on both databases

class VisitList : public ClaimsDbTest
{
protected:
    SpreadModel list0;
    claimstest::RunRecorder run;

    QStringList open(const char *kwa = "00.모두", const char *bohum = "00.모두", const char *first = "20260101",
                     const char *last = "20260131")
    {
        // The same list is passed on each call, so the result also shows that earlier rows are
        // gone.
        Ask_OpenList(list0, run, QString::fromLatin1(first), QString::fromLatin1(last), u(kwa), u(bohum));
        QStringList out;
        for (int r = 1; r <= list0.MaxRows(); ++r) {
            QStringList cols;
            for (int c = 1; c <= VisitCol::Count; ++c)
                cols << list0.text(r, c);
            out << cols.join(QLatin1Char(' '));
        }
        return out;
    }
    void visit(const char *chart, const char *ymd, short kwa, short ipwe, short bohum, bool head = true,
               double patientTotal = 3000)
    {
        claimstest::VisitRows v;
        v.chartNo = QString::fromLatin1(chart);
        v.ymd = QString::fromLatin1(ymd);
        v.kwa = kwa;
        v.ipwe = ipwe;
        v.bunBoHum = bohum;
        v.head = head;
        v.patientTotal = patientTotal;
        // Shows up as the fifth column of a listed row when the chart has a head.
        v.jinRouKwa = 5;
        v.diagnosis = false;
        // The list needs neither order lines nor a diagnosis to show a visit.
        v.lines.clear();
        addVisit(v, false);
    }
};

TEST_P(VisitList, RangeDepartmentAndInsurance)
{
    visit("100", "20260105", 1, 1, 1);
    visit("100", "20260106", 2, 1, 3, false); // no chart head: examining department 0
    visit("200", "20251231", 1, 1, 1);        // before the range
    visit("200", "20260110", 1, 1, 6);        // uninsured
    visit("200", "20260111", 1, 1, 1, true, 0); // nothing to collect
    visit("200", "20260112", 1, 3, 1);        // kind 3
    visit("300", "20260120", 1, 1, 12);

    // Three of the seven visits remain. The second has no chart head but is still listed, with 0
    // where the others have the examining department 5.
    EXPECT_EQ(open(), (QStringList{u("100 홍길동 20260105 1 5 1 1 1 0 0 100 20260105"),
                                   u("100 홍길동 20260106 2 0 1 1 3 0 0 100 20260106"),
                                   u("300 홍길동 20260120 1 5 1 1 12 0 0 300 20260120")}));
    EXPECT_TRUE(run.messages.isEmpty());
    EXPECT_EQ(run.percents.last(), 100);
    EXPECT_EQ(open("02.소아과").size(), 1);
    EXPECT_EQ(open("00.모두", "04.보호외래").size(), 1);
    EXPECT_EQ(open("00.모두", "13.자보모두").size(), 1);
    EXPECT_TRUE(open("00.모두", "23.일반모두").isEmpty());
    // Only the last call found nothing, and only then does the run give this message; the calls
    // that listed rows stayed silent.
    EXPECT_EQ(run.messages, QStringList{u("Open 완료")});
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_P(VisitList, AdmissionVisitsOutsideTheRangeListedOnce)
{
    // The claim period runs from 2025-12-28 to 2026-01-03 and belongs to the claim month 202601,
    // so it reaches back before the listed range.
    exec(Sql::insert(QStringLiteral("ip_inf"), {"chartno_t", "col_i", "askstartymd_t", "askendymd_t", "askym_t"},
                     {QStringLiteral("500"), 1, QStringLiteral("20251228"), QStringLiteral("20260103"),
                      QStringLiteral("202601")}));
    visit("500", "20251229", 1, 2, 7); // before the range, in the claim period
    visit("500", "20260102", 1, 2, 7); // in both parts
    visit("500", "20251227", 1, 2, 7); // before the claim period
    visit("500", "20251230", 1, 1, 1); // an outpatient visit
    open();
    // The 29th comes in through the claim period alone. 2026-01-02 fits both the range and the
    // period and still appears once. The 27th lies before the period, and the visit on the 30th is
    // inside it but has kind 1.
    EXPECT_EQ(column(list0, 3), (QStringList{"20251229", "20260102"}));
    // Neither the visits nor the claim month fall in February, so the admission adds nothing.
    open("00.모두", "00.모두", "20260201", "20260228");
    EXPECT_EQ(list0.MaxRows(), 0);
}

ORV_DB_TEST_SUITE(VisitList);

} // namespace worklisttest
