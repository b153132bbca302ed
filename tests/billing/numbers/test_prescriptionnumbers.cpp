/*
 * Tests how prescription and order numbers are read, printed and drawn. The first half needs no
 * database: case tables feed the range setting, the typed number box and the cells of the two
 * paper layouts. The second half stores numbers already in use in ps_number or order_number, draws
 * new ones in turn, and reads the table back to see that it holds what was handed out. Those
 * helpers share one fixed date, because numbers are counted per date. The last test lets two
 * threads draw at once, each on a connection of its own.
 */
#include "billing/support/billingdb.h"
#include "support/verdict.h"

#include "app/db/adorecordset.h"
#include "app/grid/spreadmodel.h"
#include "billing/numbers/prescriptionnumbers.h"
#include "reception/records/class_w_rec_list.h"

#include <QSet>

#include <algorithm>
#include <thread>
#include <vector>

using namespace orv::app;
using namespace orv::billing;
using orvtest::u;

namespace {

// The stored rows, the visits and the read-back use this one date. Rows marked otherDate go to the
// following day, 20050811, and must not influence a draw.
const QString kNumbersYmd = QStringLiteral("20050810");

// Verdicts are compared whole, so a refused prescription draw or save must carry exactly this
// text. Order draws have a text of their own.
Verdict psRefused() { return Verdict::refused(u("처방전 교부번호를 설정하지 못하였습니다.")); }
Verdict orderRefused() { return Verdict::refused(u("처방전 오더번호를 설정하지 못하였습니다.")); }

// Number_Order_I is left untouched here. The draw tests rely on it being 0 at first, to see
// whether a draw wrote to the visit.
Class_W_Rec_List numbersVisit(short kwa)
{
    Class_W_Rec_List v;
    v.ChartNo_T = QStringLiteral("100");
    v.Ymd_t = kNumbersYmd;
    v.Kwa_I = kwa;
    v.IpWe_I = 1;
    return v;
}

struct RangeCase {
    const char *name;
    const char *setting;
    int start, end;
};

// The text is split at the first tilde and the leading number of each side is read. A missing
// start is 0 and a missing end is 32000. An end from 32000 up to 32767 becomes 32000, but a number
// that does not fit 16 bits counts as 0: "100~32500" gives 100 to 32000, while "100~50000" gives
// 100 to 0.
const RangeCase kPsRanges[] = {
    {"start_and_end", "1000~2000", 1000, 2000},
    {"start_alone_ends_at_32000", "5", 5, 32000},
    {"empty_setting", "", 0, 32000},
    {"not_a_number", "abc", 0, 32000},
    {"end_32000_stays", "100~32000", 100, 32000},
    {"end_above_32000_within_16_bits_taken_as_32000", "100~32500", 100, 32000},
    {"end_32767_taken_as_32000", "100~32767", 100, 32000},
    {"end_beyond_16_bits_counts_as_zero", "100~50000", 100, 0},
    {"start_beyond_16_bits_counts_as_zero", "70000~200", 0, 200},
    {"leading_numbers_of_each_side", " 12 x~40 y", 12, 40},
    {"empty_start", "~300", 0, 300},
    {"first_tilde_splits", "10~20~30", 10, 20},
};

class PsRanges : public ::testing::TestWithParam<RangeCase> {};

// The number and the shown text can disagree. "40000" does not fit 16 bits, so the number is 0,
// yet the text keeps its five digits as typed.
struct BoxCase {
    const char *name;
    const char *box;
    short number; // psBoxNumber
    const char *shown; // psNumberText
};

const BoxCase kPsBoxes[] = {
    {"typed_short", "123", 123, "00123"},
    {"leading_zeros", "00037", 37, "00037"},
    {"emptied", "", 0, "00000"},
    {"zeros", "00000", 0, "00000"},
    {"beyond_16_bits_is_none", "40000", 0, "40000"},
    {"highest", "32767", 32767, "32767"},
};

class PsBoxes : public ::testing::TestWithParam<BoxCase> {};

} // namespace

TEST_P(PsRanges, ReadsTheSetting)
{
    const PsNumberRange r = psNumberRange(u(GetParam().setting));
    EXPECT_EQ(r.start, GetParam().start);
    EXPECT_EQ(r.end, GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(Settings, PsRanges, ::testing::ValuesIn(kPsRanges), orvtest::caseName);

TEST_P(PsBoxes, NumberAndFiveDigits)
{
    EXPECT_EQ(psBoxNumber(u(GetParam().box)), GetParam().number);
    EXPECT_EQ(psNumberText(u(GetParam().box)), u(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Boxes, PsBoxes, ::testing::ValuesIn(kPsBoxes), orvtest::caseName);

TEST(PsLayouts, NumberCellsOfBothLayouts)
{
    SpreadModel form(12, 9), blank(12, 9);
    PrescriptionNumberCells(form, blank, QStringLiteral("37"), kNumbersYmd);
    // The blank paper joins date and number in one cell. The form keeps the date there and takes
    // the number in cell (5, 7), also padded to five digits.
    EXPECT_EQ(blank.text(4, 6), u(" 2005/08/10-00037"));
    EXPECT_EQ(form.text(4, 6), u(" 2005/08/10"));
    EXPECT_EQ(form.text(5, 7), u(" 00037 호"));
    EXPECT_EQ(blank.text(5, 7), QString()) << "the blank paper has no separate number cell";
}

TEST(PsLayouts, UntickedDiseaseOptionBlanksTheDiagnosisCodes)
{
    SpreadModel form(12, 9), blank(12, 9);
    // Fills one cell more on each side than the code area of rows 8 to 9 and columns 3 to 7, so
    // that clearing too much shows up in the border checks below.
    for (SpreadModel *g : {&form, &blank})
        for (int row = 7; row <= 10; ++row)
            for (int col = 2; col <= 8; ++col)
                g->setText(row, col, QStringLiteral("J00"));

    PrescriptionDiseaseOption(form, blank, true);
    EXPECT_EQ(form.text(8, 3), u("J00")) << "ticking changes nothing";

    PrescriptionDiseaseOption(form, blank, false);
    for (const SpreadModel *g : {&form, &blank}) {
        for (int row = 8; row <= 9; ++row)
            for (int col = 3; col <= 7; ++col)
                EXPECT_EQ(g->text(row, col), QString()) << row << "," << col;
        EXPECT_EQ(g->text(7, 3), u("J00"));
        EXPECT_EQ(g->text(10, 3), u("J00"));
        EXPECT_EQ(g->text(8, 2), u("J00"));
        EXPECT_EQ(g->text(9, 8), u("J00"));
    }
}

namespace {

// A number in use: department, number, and whether it is of another date.
struct UsedNumber {
    short kwa;
    short number;
    // False by default, so a case can list just {department, number}.
    bool otherDate = false;
};

// Table and column names go into the SQL text, since placeholders can stand for values only. A
// failed insert marks the test as failed and ends this helper, but the calling test runs on.
void storeUsed(const char *table, const char *column, const std::vector<UsedNumber> &used)
{
    for (const UsedNumber &n : used)
        ASSERT_TRUE(AdoEngine().Execute_B(Sql(QStringLiteral("INSERT INTO %1 (ymd_t, kwa_i, %2) VALUES (?, ?, ?)")
                                                  .arg(QLatin1String(table), QLatin1String(column)),
                                              {n.otherDate ? QStringLiteral("20050811") : kNumbersYmd, n.kwa, n.number})))
            << AdoEngine().Db.Errors.value(0).toStdString();
}

// The program-wide engine's connection, open.
AdoConnection &numbersConn()
{
    if (!AdoEngine().Opened_Db_B)
        AdoEngine().Open_Db_B();
    return AdoEngine().Db;
}

// The numbers of the date in a table, of one department or (0) all, in order.
QList<int> numbersOfDate(const char *table, const char *column, short kwa = 0)
{
    // The argument list has to grow together with the SQL: the second placeholder exists only when
    // a department is given.
    QVariantList args{kNumbersYmd};
    if (kwa > 0)
        args << kwa;
    const QString sql = QStringLiteral("SELECT %2 FROM %1 WHERE ymd_t = ?%3 ORDER BY %2")
                            .arg(QLatin1String(table), QLatin1String(column),
                                 kwa > 0 ? QStringLiteral(" AND kwa_i = ?") : QString());
    AdoRecordset rs;
    QList<int> out;
    // Eof is asked before the first read, so a date without rows gives an empty list.
    for (rs.Open(numbersConn(), Sql(sql, args)); !rs.Eof(); rs.MoveNext())
        out << rs.Fields(0).toInt();
    return out;
}

// The used rows are stored first. Each draw then gets a fresh visit, so a later draw can know of
// an earlier one only through the table.
struct PsDrawCase {
    const char *name;
    const char *setting;
    std::vector<UsedNumber> used;
    std::vector<int> draws; // in turn, for department 1; 0 a refused draw
};

// The expected numbers follow one rule: take the highest number in use below the range's end, or
// the start if there is none, add one, and step past numbers in use in any department. With "1~10"
// and 9, 10 and 11 in use, 9 is the highest below 10, then 10 and 11 are taken, so 12 is drawn.
// Stepping may pass the end but not 32767, where the draw is refused.
const PsDrawCase kPsDraws[] = {
    {"first_of_the_date_is_start_plus_one", "1000~2000", {}, {1001, 1002}},
    {"empty_setting_starts_at_one", "", {}, {1, 2}},
    {"start_alone", "5", {}, {6, 7}},
    {"search_stops_below_32000", "5", {{1, 100}, {1, 32000}}, {101}},
    {"end_above_32000_taken_as_32000", "100~32500", {{1, 200}, {1, 32100}}, {201}},
    {"end_beyond_16_bits_finds_nothing_and_steps_past_used", "100~50000", {{1, 101}, {1, 102}, {1, 104}},
     {103, 105}},
    {"full_range_hands_out_the_end_and_above", "1~100",
     [] {
         // Uses up 2 to 99. The highest below the end is then 99, so the first draw gives 100. The
         // second starts from 99 again, finds 100 taken and gives 101, beyond the end.
         std::vector<UsedNumber> used;
         for (short n = 2; n <= 99; ++n)
             used.push_back({1, n});
         return used;
     }(),
     {100, 101}},
    {"highest_over_every_department", "", {{2, 1}, {3, 7}}, {8}},
    {"numbers_of_other_departments_stepped_past", "1~10", {{1, 9}, {2, 10}, {3, 11}}, {12}},
    {"other_dates_do_not_count", "", {{1, 40, true}}, {1}},
    {"no_number_left", "32765", {{1, 32766}, {2, 32767}}, {0}},
};

class PsDraws : public orvtest::BillingDb<DbCaseTest<PsDrawCase>> {};

} // namespace

TEST_P(PsDraws, NumbersInTurnAlsoBecomeTheOrderNumber)
{
    storeUsed("ps_number", "number_ps_i", row().used);
    // Collects what department 1 should have in the table afterwards. Used numbers of other
    // departments or dates stay out, because the read-back below asks for department 1 on the
    // fixed date.
    QList<int> expectedRows;
    for (const UsedNumber &n : row().used)
        if (n.kwa == 1 && !n.otherDate)
            expectedRows << n.number;
    for (const int expected : row().draws) {
        Class_W_Rec_List visit = numbersVisit(1);
        const PsNumberDraw d = NextPrescriptionNumber(numbersConn(), visit, u(row().setting));
        // A refused draw must leave no trace: no number, no change to the visit, and no row, as
        // nothing is added to the expected rows here.
        if (expected == 0) {
            EXPECT_EQ(d.verdict, psRefused());
            EXPECT_EQ(d.number, QString());
            EXPECT_EQ(visit.Number_Order_I, 0);
            continue;
        }
        EXPECT_EQ(d.verdict, Verdict::done());
        EXPECT_EQ(d.number, QStringLiteral("%1").arg(expected, 5, 10, QLatin1Char('0')));
        EXPECT_EQ(visit.Number_Order_I, expected) << "a new prescription number is the order number too";
        expectedRows << expected;
    }
    // The read-back is in ascending order, while draws were appended after the used numbers. With
    // 101, 102 and 104 in use, the draws 103 and 105 have to be sorted in.
    std::sort(expectedRows.begin(), expectedRows.end());
    EXPECT_EQ(numbersOfDate("ps_number", "number_ps_i", 1), expectedRows);
    EXPECT_EQ(numbersOfDate("order_number", "number_order_i"), QList<int>()) << "no order number drawn";
}

ORV_DB_CASE_TEST_SUITE(PsDraws, kPsDraws);

namespace {

struct OrderDrawCase {
    const char *name;
    std::vector<UsedNumber> used;
    std::vector<int> draws; // in turn, for department 1; 0 a refused draw
};

// Order numbers fill the first gap above the lowest number in use: with 1, 2 and 5 taken, the
// draws are 3, 4 and 6. Numbers below the lowest are not handed out, so 3 and 4 lead to 5 and not
// to 1. Unlike prescription numbers, other departments do not count. With 32767 alone in use
// nothing higher fits, and the draw is refused.
const OrderDrawCase kOrderDraws[] = {
    {"first_of_the_date", {}, {1, 2}},
    {"lowest_gap_filled", {{1, 1}, {1, 2}, {1, 5}}, {3, 4, 6}},
    {"gaps_below_the_lowest_stay", {{1, 3}, {1, 4}}, {5}},
    {"departments_apart", {{2, 1}, {2, 2}}, {1}},
    {"other_dates_do_not_count", {{1, 1, true}}, {1}},
    {"no_number_left", {{1, 32767}}, {0}},
};

class OrderDraws : public orvtest::BillingDb<DbCaseTest<OrderDrawCase>> {};

} // namespace

TEST_P(OrderDraws, LowestFreeNumberAboveTheLowest)
{
    storeUsed("order_number", "number_order_i", row().used);
    for (const int expected : row().draws) {
        const OrderNumberDraw d = NextOrderNumber(numbersConn(), numbersVisit(1));
        EXPECT_EQ(d.number, expected);
        EXPECT_EQ(d.verdict, expected == 0 ? orderRefused() : Verdict::done());
    }
}

ORV_DB_CASE_TEST_SUITE(OrderDraws, kOrderDraws);

namespace {

class PsNumbers : public orvtest::BillingDb<DbTest> {};

} // namespace

// "123" and "00123" are the same number and leave one row. The empty box, the zeros and "40000"
// read as 0, which is accepted but records nothing.
TEST_P(PsNumbers, HandTypedNumberIsRecordedOnceAndDrawsContinueAfterIt)
{
    const Class_W_Rec_List visit = numbersVisit(1);
    for (const char *box : {"123", "00123", "", "00000", "40000"})
        EXPECT_EQ(PrescriptionNumberSave(numbersConn(), visit, u(box)), Verdict::done()) << box;
    EXPECT_EQ(numbersOfDate("ps_number", "number_ps_i"), QList<int>{123});

    // Another department draws here, and still continues after the typed 123, since prescription
    // numbers are shared across departments.
    Class_W_Rec_List next = numbersVisit(2);
    EXPECT_EQ(NextPrescriptionNumber(numbersConn(), next, QStringLiteral("100~200")).number, QStringLiteral("00124"));
}

TEST_P(PsNumbers, DatabaseErrorStopsTheDrawAtOnce)
{
    // Without the tables the statements of the draws and of the save fail. The refusal reads the
    // same as for a used-up range, so only the connection's Errors tells the two apart.
    exec(Sql("DROP TABLE ps_number"));
    exec(Sql("DROP TABLE order_number"));
    Class_W_Rec_List visit = numbersVisit(1);

    const PsNumberDraw ps = NextPrescriptionNumber(numbersConn(), visit, QString());
    EXPECT_EQ(ps.verdict, psRefused());
    EXPECT_EQ(ps.number, QString());
    EXPECT_FALSE(numbersConn().Errors.isEmpty()) << "the database's error stays for the caller";
    const OrderNumberDraw order = NextOrderNumber(numbersConn(), visit);
    EXPECT_EQ(order.verdict, orderRefused());
    EXPECT_EQ(order.number, 0);
    EXPECT_EQ(PrescriptionNumberSave(numbersConn(), visit, QStringLiteral("5")), psRefused());
    EXPECT_EQ(visit.Number_Order_I, 0);
    EXPECT_TRUE(msgs->shown().isEmpty()) << "rules show nothing";
}

ORV_DB_TEST_SUITE(PsNumbers);

namespace {

struct DrawRace {
    const char *name;
    bool prescription;
    short kwaA, kwaB;
};

// Order numbers are counted per department, so two departments may both rightly draw 1. The check
// for distinct numbers therefore fits order draws only within one department.
const DrawRace kDrawRaces[] = {
    {"prescriptions_of_one_department", true, 1, 1},
    {"prescriptions_of_two_departments", true, 1, 2},
    {"orders_of_one_department", false, 1, 1},
};

class DrawRaces : public orvtest::BillingDb<DbCaseTest<DrawRace>> {};

} // namespace

// Two workstations, one thread and one connection each, draw numbers of one
// date at the same time: none is handed out twice, also across departments.
TEST_P(DrawRaces, NoNumberHandedOutTwice)
{
    constexpr int kRounds = 40;
    const ConnectionSettings settings = db;
    const bool prescription = row().prescription;
    // Each thread writes to lists of its own, so no lock is needed. The settings are captured by
    // reference and must outlive both threads, which the joins below ensure. Failures are gathered
    // as text and checked on the main thread.
    auto workstation = [&settings, prescription](short kwa, QStringList *failures, QList<int> *numbers) {
        AdoConnection c;
        if (!c.Open(settings, 15)) {
            *failures << c.Errors.value(0);
            return;
        }
        for (int i = 0; i < kRounds; ++i) {
            Class_W_Rec_List visit = numbersVisit(kwa);
            // A refused prescription draw has an empty number, which toInt turns into 0, so both
            // kinds of draw report failure the same way.
            const int number = prescription ? NextPrescriptionNumber(c, visit, QString()).number.toInt()
                                            : NextOrderNumber(c, visit).number;
            if (number > 0)
                *numbers << number;
            else
                *failures << c.Errors.value(0);
        }
        c.Disconnect();
    };
    QStringList failuresA, failuresB;
    QList<int> numbersA, numbersB;
    std::thread first(workstation, row().kwaA, &failuresA, &numbersA);
    std::thread second(workstation, row().kwaB, &failuresB, &numbersB);
    // The lists may be read only after both threads have ended.
    first.join();
    second.join();

    EXPECT_EQ((failuresA + failuresB).join(QStringLiteral(" | ")).toStdString(), "");
    // The union drops duplicates: 40 draws on each side give 80 distinct numbers, and one number
    // handed out twice would leave 79.
    const QSet<int> handed = QSet<int>(numbersA.cbegin(), numbersA.cend()) + QSet<int>(numbersB.cbegin(), numbersB.cend());
    EXPECT_EQ(handed.size(), 2 * kRounds) << "a number handed to both workstations";
    const QList<int> stored = prescription ? numbersOfDate("ps_number", "number_ps_i")
                                           : numbersOfDate("order_number", "number_order_i");
    EXPECT_EQ(stored.size(), 2 * kRounds);
    EXPECT_EQ(QSet<int>(stored.cbegin(), stored.cend()), handed) << "the table holds what was handed out";
}

ORV_DB_CASE_TEST_SUITE(DrawRaces, kDrawRaces);
