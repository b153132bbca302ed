/*
 * Runs openMaster against a real ask_head table and checks the two grids it fills: the list of
 * statements and the 5 by 9 block of totals. SetUp inserts the heads, shapes both grids and leaves
 * stale text in them, so a test also shows that an opening replaces what was there. The tests then
 * choose month, group, kind and, for form 060, a week item, and read the cells back as text.
 * Progress stands in for the run window and records the percentages and yields.
 */
#include "claimfiles/edilists/statementlist.h"
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/grid/spreadmodel.h"
#include "chart/services/claimservices.h"
#include "claims/claimsschema.h"
#include "claims/master/asktables.h"

using namespace orv::claimfiles::edilists;
using orv::app::SpreadModel;
using orvtest::u;

namespace statementlist {

// Keeps what the progress checks need and drops captions, messages and failures, so a test must
// look at the returned verdict to see that an opening went wrong.
struct Progress : orv::chart::ClaimRunContext {
    QList<int> percents;
    int yields = 0;
    void setPercent(int p) override { percents << p; }
    void setCaption(const QString &) override {}
    void yield() override { ++yields; }
    void message(const QString &) override {}
    void failure(const orv::app::Verdict &) override {}
};

struct Head {
    const char *ym;
    short week;
    short masterBun;
    short askSw;
    int myuNo;
    double tot, buDam, chong, jang;
    // Days of the month that get a non-zero entry; most heads leave the list empty.
    std::initializer_list<int> days = {};
};

// One master of August 2005 with every class, the types listed but not
// totalled, statements of weeks 9 and 2, two other masters and another
// month.
const Head kHeads[] = {
    {"200508", 0, 10, 12, 2, 100000, 20000, 80000, 0},
    {"200508", 0, 10, 23, 1, 15000, 4500, 10500, 0, {3, 5, 17}},
    {"200508", 0, 10, 23, 3, 12001, 3600, 8401, 100},
    {"200508", 0, 10, 31, 4, 50000, 0, 50000, 0},
    {"200508", 0, 10, 42, 5, 8000, 1000, 7000, 500},
    {"200508", 0, 10, 51, 8, 99999, 9999, 90000, 7},
    {"200508", 0, 10, 62, 9, 99999, 9999, 90000, 7},
    {"200508", 0, 10, 88, 10, 99999, 9999, 90000, 7},
    {"200508", 9, 10, 21, 6, 7000, 2100, 4900, 0},
    {"200508", 2, 10, 44, 7, 6000, 600, 5400, 0},
    {"200508", 0, 12, 23, 1, 1000, 300, 700, 0},
    {"200508", 0, 21, 11, 1, 1500000000, 0, 1500000000, 0},
    {"200508", 0, 21, 11, 2, 1500000000, 0, 1500000000, 0},
    {"200509", 0, 10, 23, 1, 5000, 1500, 3500, 0},
};

class StatementList : public DbTest
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::claims::tables(), {QStringLiteral("ask_head")})};
    }
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip in the base SetUp returns only from that function. Without this check the inserts
        // below would go on without a usable database.
        if (IsSkipped())
            return;
        for (const Head &h : kHeads) {
            Class_W_Rec_Ask_Head r;
            r.YM_T = QLatin1String(h.ym);
            r.AskWeek_I = h.week;
            r.MasterBun_I = h.masterBun;
            r.AskSw_I = h.askSw;
            r.MyuNo_L = h.myuNo;
            r.ChartNo_T = QStringLiteral("C%1").arg(h.myuNo);
            r.Nm_T = u("환자%1").arg(h.myuNo);
            r.YulYek1_I = 1;
            r.JohapNo_T = QStringLiteral("J1");
            r.JungNo_T = QStringLiteral("N%1").arg(h.myuNo);
            r.AskStartYMD_T = QStringLiteral("20050801");
            r.AskEndYMD_T = QStringLiteral("20050831");
            r.Price_Tot_S = h.tot;
            r.Price_BuDam_S = h.buDam;
            r.Price_Chong_S = h.chong;
            r.Price_Jang_S = h.jang;
            // The value 9 itself is not checked; being non-zero is what puts the day in column 10
            // of the list.
            for (int d : h.days)
                r.setNeWon_I(d, 9);
            exec(orv::claims::askHeadTable().insert(r));
        }
        shapeStatementGrid(list);
        shapeTotalsGrid(sums);
        // What an earlier "O P E N" left.
        list.setMaxRows(2);
        list.setText(1, 1, QStringLiteral("old"));
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 9; ++c)
                sums.setText(r, c, QStringLiteral("7"));
    }

    QStringList column(int col) const
    {
        QStringList out;
        for (int r = 1; r <= list.MaxRows(); ++r)
            out << list.text(r, col);
        return out;
    }
    QStringList totals() const
    {
        QStringList out;
        for (int r = 1; r <= 5; ++r) {
            QStringList row;
            for (int c = 1; c <= 9; ++c)
                row << sums.text(r, c);
            out << row.join(QLatin1Char(' '));
        }
        return out;
    }

    SpreadModel list;
    SpreadModel sums;
    // Counts add up over successive openings, as nothing resets them. Tests that check yields or
    // percentages therefore open a master just once.
    Progress run;
};

TEST_P(StatementList, OlderFormsListTheMonthsMasterWithEveryTotal)
{
    ASSERT_TRUE(openMaster(list, sums, run, {QStringLiteral("200508"), 0, 1, false, QString()}).ok);
    // Column 15 holds the statement number. Rows are ordered by type code and then by number: type
    // 12 has number 2, type 21 number 6, type 23 numbers 1 and 3. Older forms take no notice of
    // the week, so numbers 6 (week 9) and 7 (week 2) are listed too.
    EXPECT_EQ(column(15).join(QLatin1Char(',')), QStringLiteral("2,6,1,3,4,5,7,8,9,10"));
    EXPECT_EQ(column(4), QStringList({u("12 보험입원"), u("21 공상외래"), u("23 보험외래"), u("23 보험외래"),
                                      u("31 보호1입원"), u("42 보호1외래"), u("44 보호2외래"), u("51 자보입원"),
                                      u("62 산재통원"), QString()}));
    const QStringList first = {QStringLiteral("C1"), u("환자1"), QStringLiteral("10"), u("23 보험외래"),
                               QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("J1"),
                               QStringLiteral("N1"), QStringLiteral("3,5,17"), QString(), QString(),
                               QStringLiteral("20050801"), QStringLiteral("20050831"), QStringLiteral("1")};
    // Number 1 is of type 23 and so sorts into row 3, behind types 12 and 21.
    for (int c = 1; c <= 15; ++c)
        EXPECT_EQ(list.text(3, c), first.at(c - 1)) << "column " << c;
    // Rows are count, total, patient share, claimed amount and Price_Jang_S. Columns go in threes
    // (all, inpatient, outpatient), first for both classes together, then insurance, then aid. Ten
    // statements are listed but 51, 62 and 88 stay out of the sums, which leaves 7: insurance 12,
    // 21, 23, 23 and aid 31, 42, 44.
    EXPECT_EQ(totals(), QStringList({
                            QStringLiteral("7 2 5 4 1 3 3 1 2"),
                            QStringLiteral("198001 150000 48001 134001 100000 34001 64000 50000 14000"),
                            QStringLiteral("31800 20000 11800 30200 20000 10200 1600 0 1600"),
                            QStringLiteral("166201 130000 36201 103801 80000 23801 62400 50000 12400"),
                            QStringLiteral("600 0 600 100 0 100 500 0 500"),
                        }));
    // One yield and one percentage for a listed row, so ten rows go up in steps of 10, those kept
    // out of the totals included.
    EXPECT_EQ(run.yields, 10);
    EXPECT_EQ(run.percents.value(0), 10);
    EXPECT_EQ(run.percents.value(9), 100);
}

TEST_P(StatementList, Form060ListsTheChosenWeekWithTwoCharacterDays)
{
    // The digit that opens the item picks the week stored in the head. Item 0 takes the heads of
    // week 0 only and does not gather the other weeks; week 3 has no heads and still opens with
    // ok.
    const std::pair<const char *, const char *> weeks[] = {
        {"0 : 월단위통합", "2,1,3,4,5,8,9,10"}, {"9 : 주단위월통합", "6"}, {"2주 : 08~14", "7"}, {"3주 : 15~21", ""}};
    for (const auto &[item, numbers] : weeks) {
        ASSERT_TRUE(openMaster(list, sums, run, {QStringLiteral("200508"), 0, 1, true, u(item)}).ok);
        EXPECT_EQ(column(15).join(QLatin1Char(',')), QLatin1String(numbers)) << item;
    }
    ASSERT_TRUE(openMaster(list, sums, run, {QStringLiteral("200508"), 0, 1, true, u("0 : 월단위통합")}).ok);
    // Without number 6 of week 9, number 1 moves up to row 2. Form 060 pads a day to two
    // characters, where the older list has "3,5,17".
    EXPECT_EQ(list.text(2, 10), QStringLiteral(" 3, 5,17"));
    EXPECT_EQ(totals().value(0), QStringLiteral("5 2 3 3 1 2 2 1 1"));
}

TEST_P(StatementList, GroupAndKindPickTheMasterAndSumsPass32Bits)
{
    // The master class is kind times ten plus group: group 2 with kind 1 is 12, group 1 with kind
    // 2 is 21.
    ASSERT_TRUE(openMaster(list, sums, run, {QStringLiteral("200508"), 2, 1, false, QString()}).ok);
    EXPECT_EQ(column(3), QStringList{QStringLiteral("12")});
    ASSERT_TRUE(openMaster(list, sums, run, {QStringLiteral("200508"), 1, 2, false, QString()}).ok);
    EXPECT_EQ(column(3), QStringList({QStringLiteral("21"), QStringLiteral("21")}));
    // Twice 1500000000 is above 2147483647, the largest signed 32-bit value, and the sum must also
    // appear in plain digits without an exponent.
    EXPECT_EQ(totals().value(1), QStringLiteral("3000000000 3000000000 0 3000000000 3000000000 0 0 0 0"));
}

TEST_P(StatementList, AnEmptyMasterLeavesTheListEmptyAndTheTotalsBlank)
{
    // Group 3 with kind 1 gives class 13, which has no head in the table. That is a successful
    // opening, not a failure.
    ASSERT_TRUE(openMaster(list, sums, run, {QStringLiteral("200508"), 3, 1, false, QString()}).ok);
    EXPECT_EQ(list.MaxRows(), 0);
    EXPECT_EQ(totals().join(QString()).trimmed(), QString());
    EXPECT_EQ(run.yields, 0);
    // Row 0 and column 0 hold the headers, so clearing the data cells must leave them alone.
    EXPECT_EQ(list.text(0, 1), u("챠트번호")) << "the headers stay";
    EXPECT_EQ(sums.text(1, 0), u("건수"));
}

ORV_DB_TEST_SUITE(StatementList);

TEST(StatementTypes, NamesAndClasses)
{
    EXPECT_EQ(typeText(45), u("45 보호2외래장애투석"));
    EXPECT_EQ(typeText(88), QString());
    EXPECT_EQ(typeText(0), QString());
    EXPECT_EQ(masterBun(1, 0), 10);
    EXPECT_EQ(masterBun(2, 1), 21);
    EXPECT_EQ(weekDigit(u("9 : 주단위월통합")), 9);
    // An empty item, as the older forms pass it, reads as week 0.
    EXPECT_EQ(weekDigit(QString()), 0);
}

} // namespace statementlist
