/*
 * Checks how reception finds the next chart number and reserves it with a placeholder row in
 * person, named with a caret and the workstation. nextChartNumber() first drops the workstation's
 * own placeholder, then adds one to the larger of two maxima, one taken from the chart number text
 * and one from chartno_s. reserveChartNumber() moves on from there to a number not on file and
 * writes the placeholder. Tables of cases cover the reading and the arithmetic, single tests the
 * reservation, and the last test runs two workstations at once.
 */
#include "support/cases.h"
#include "support/dbtest.h"
#include "support/verdict.h"

#include "app/db/adorecordset.h"
#include "app/db/schema.h"
#include "reception/records/chartnumbers.h"
#include "reception/receptionschema.h"

#include <QSet>
#include <QSqlQuery>

#include <thread>

using namespace orv::app;
using orv::reception::chartNumberValue;
using orv::reception::nextChartNumber;
using orv::reception::reserveChartNumber;

namespace {

struct PersonRow {
    const char *chartNo;
    double value; // chartno_s
    const char *name;
};

struct NextCase {
    const char *name;
    std::vector<PersonRow> rows;
    const char *expected; // for workstation WS1
    bool serverCollation = false; // PostgreSQL: chart numbers under a collation that is not byte order
};

// 9 and 12 give 13, although "9" sorts last as plain text. With 999 and A100 the text maximum
// falls on A100, which counts 0, and chartno_s supplies 999, so the next is 1000. With 5 and A100
// and no values, both maxima are 0 and the answer is 1, even though 5 is on file. Of a 14-digit
// number the first digit is ignored.
const NextCase kNexts[] = {
    {"empty_table", {}, "1"},
    {"compared_by_value_not_as_text", {{"9", 0, "가"}, {"12", 0, "나"}}, "13"},
    {"value_column_counts_too", {{"12", 0, "가"}, {"7", 40, "나"}}, "41"},
    {"letters_count_zero_by_text", {{"999", 999, "가"}, {"A100", 0, "나"}}, "1000"},
    {"letters_hide_numbers_without_values", {{"5", 0, "가"}, {"A100", 0, "나"}}, "1"},
    {"blanks_around_a_number", {{" 12 ", 0, "가"}}, "13"},
    {"other_workstations_placeholder_counts", {{"40", 40, "^WS2"}, {"39", 39, "가"}}, "41"},
    {"own_placeholder_is_dropped", {{"40", 40, "^WS1"}, {"39", 39, "가"}}, "40"},
    {"thirteen_digits_by_text", {{"8001011234567", 0, "가"}}, "8001011234568"},
    {"thirteen_digits_by_value", {{"8001011234567", 8001011234567.0, "가"}}, "8001011234568"},
    {"only_the_last_13_characters", {{"91234567890123", 0, "가"}}, "1234567890124"},
    {"bytes_order_whatever_the_collation", {{"1~", 0, "가"}, {"12", 0, "나"}}, "2", true},
};

struct ValueCase {
    const char *name;
    const char *text;
    // A double holds whole numbers exactly up to 2^53, so 13-digit chart numbers can be compared
    // for equality; a 32-bit integer could not hold them.
    double value;
};

// Reading stops at the first character that is not a digit, after leading blanks: "1E5" is 1 and
// not 100000, and "12.5" is 12. Text without leading digits gives 0, not an error.
const ValueCase kValues[] = {
    {"digits", "123", 123},        {"leading_blanks", "  42", 42}, {"stops_at_a_letter", "12A3", 12},
    {"letter_first", "A100", 0},   {"empty", "", 0},               {"no_exponent", "1E5", 1},
    {"no_decimals", "12.5", 12},   {"thirteen_digits", "8001011234567", 8001011234567.0},
};

} // namespace

class ChartNumberValue : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(ChartNumberValue, LeadingDigitsOnly)
{
    EXPECT_EQ(chartNumberValue(QString::fromUtf8(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, ChartNumberValue, ::testing::ValuesIn(kValues), orvtest::caseName);

TEST(ChartNumberPlaceholder, NameCutToTheColumn)
{
    // The caret counts towards the 20 bytes, so 19 characters of a long workstation name remain.
    EXPECT_EQ(orv::reception::placeholderName(QStringLiteral("WS1")), QStringLiteral("^WS1"));
    EXPECT_EQ(orv::reception::placeholderName(QStringLiteral("reception-desk-number-two")),
              QStringLiteral("^reception-desk-numb"))
        << "20 bytes";
}

namespace {

// `person` on a fresh database, the program-wide connection left open.
void createPerson()
{
    QString error;
    ASSERT_TRUE(Schema::ensure(AdoEngine(), orv::reception::tables(), &error)) << error.toStdString();
    ASSERT_TRUE(AdoEngine().Open_Db_B());
}

Sql insertSql(const PersonRow &r)
{
    return Sql("INSERT INTO person (chartno_t, chartno_s, nm_t) VALUES (?, ?, ?)",
               {QString::fromUtf8(r.chartNo), r.value, QString::fromUtf8(r.name)});
}

// "name/chartno_s" of the `person` rows of a chart number.
QStringList names(const QString &chartNo)
{
    AdoRecordset rs;
    QStringList out;
    if (rs.Open(AdoEngine().Db, Sql("SELECT nm_t, chartno_s FROM person WHERE chartno_t = ?", {chartNo})) == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Text(QStringLiteral("nm_t")) + QLatin1Char('/')
                       + QString::number(rs.Num(QStringLiteral("chartno_s")), 'f', 0);
    return out;
}

} // namespace

class NextNumber : public DbCaseTest<NextCase>
{
};

TEST_P(NextNumber, FromBothMaxima)
{
    createPerson();
    // In byte order "~" comes after "2", so "1~" is the text maximum, counts 1 and leads to 2. A
    // collation that puts signs before digits would pick "12" and lead to 13, so the query must
    // not rely on the column's own order.
    if (row().serverCollation && isPostgres())
        exec(Sql("ALTER TABLE person ALTER COLUMN chartno_t TYPE varchar(15) COLLATE \"und-x-icu\""));
    for (const PersonRow &r : row().rows)
        exec(insertSql(r));

    const orv::reception::NextChartNumber next = nextChartNumber(AdoEngine().Db, QStringLiteral("WS1"));

    EXPECT_EQ(next.chartNo, QString::fromUtf8(row().expected));
    EXPECT_EQ(next.verdict, Verdict::done());
    // Only the cases that seed number 40 can fail here; for the others the list is empty from the
    // start.
    EXPECT_EQ(names(QStringLiteral("40")).filter(QStringLiteral("^WS1")), QStringList()) << "own placeholder gone";
}

ORV_DB_CASE_TEST_SUITE(NextNumber, kNexts);

class ChartNumbers : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skipped test has no database to make the table in.
        if (!IsSkipped())
            createPerson();
    }
    void insert(const PersonRow &r) { exec(insertSql(r)); }
};

TEST_P(ChartNumbers, AskingTwiceWithoutSavingGivesTheSameNumber)
{
    insert({"7", 7, "가"});
    const orv::reception::Reservation first = reserveChartNumber(AdoEngine().Db, QStringLiteral("WS1"));
    // The second call drops the placeholder for 8 before it looks at the maxima, so the highest
    // number is 7 again and 8 is handed out once more. Without that, each abandoned registration
    // would use up a number.
    const orv::reception::Reservation second = reserveChartNumber(AdoEngine().Db, QStringLiteral("WS1"));

    EXPECT_EQ(first.chartNo, QStringLiteral("8"));
    EXPECT_EQ(second.chartNo, QStringLiteral("8"));
    EXPECT_EQ(names(QStringLiteral("8")), QStringList{QStringLiteral("^WS1/8")}) << "one placeholder";
}

TEST_P(ChartNumbers, ReservationSkipsANumberOnFileAndWritesThePlaceholder)
{
    // The letters hide the numeric chart numbers from both maxima, so the
    // computed number 1 is already on file, and so is 2.
    insert({"A100", 0, "가"});
    insert({"1", 0, "나"});
    insert({"2", 0, "다"});

    const orv::reception::Reservation r = reserveChartNumber(AdoEngine().Db, QStringLiteral("WS1"));

    EXPECT_TRUE(r.reserved());
    // The search starts at 1, finds 1 and 2 on file and settles on 3.
    EXPECT_EQ(r.chartNo, QStringLiteral("3"));
    // The placeholder carries its number in chartno_s too, so it counts in the value maximum that
    // other workstations read.
    EXPECT_EQ(names(QStringLiteral("3")), QStringList{QStringLiteral("^WS1/3")});
    EXPECT_EQ(names(QStringLiteral("1")), QStringList{QStringLiteral("나/0")}) << "a patient is never overwritten";
}

TEST_P(ChartNumbers, LongWorkstationNameIsCutAndDroppedAgain)
{
    const QString ws = QStringLiteral("reception-desk-number-two");
    ASSERT_EQ(reserveChartNumber(AdoEngine().Db, ws).chartNo, QStringLiteral("1"));
    EXPECT_EQ(names(QStringLiteral("1")), QStringList{QStringLiteral("^reception-desk-numb/1")});

    // The name has to be cut the same way when the placeholder is looked for as when it was
    // written. A search for the full name would miss the row and the answer would be 2.
    EXPECT_EQ(nextChartNumber(AdoEngine().Db, ws).chartNo, QStringLiteral("1")) << "its own placeholder is found";
    EXPECT_EQ(names(QStringLiteral("1")), QStringList());
}

TEST_P(ChartNumbers, ReservationGivesUpWhenTheDatabaseRefusesEveryNumber)
{
    // Without the table no number can be written, so the reservation has to end with a refusal
    // instead of trying numbers forever.
    exec(Sql("DROP TABLE person"));

    const orv::reception::Reservation r = reserveChartNumber(AdoEngine().Db, QStringLiteral("WS1"));

    EXPECT_FALSE(r.reserved());
    EXPECT_EQ(r.verdict, Verdict::refused(QStringLiteral("챠트번호를 부여하지 못하였습니다."), QStringLiteral("챠트번호")));
    EXPECT_TRUE(msgs->shown().isEmpty()) << "the rule shows nothing";
    const orv::reception::NextChartNumber next = nextChartNumber(AdoEngine().Db, QStringLiteral("WS1"));
    // A number comes back even though the read failed, so a caller must look at the verdict before
    // using chartNo.
    EXPECT_EQ(next.chartNo, QStringLiteral("1"));
    EXPECT_FALSE(next.verdict.ok);
    EXPECT_FALSE(next.verdict.text.isEmpty()) << "the database's error";
}

// Two workstations, one thread and one connection each, reserve a number
// and turn the placeholder into a patient row as the registration save
// does, many times over at the same time. No number may reach both.
TEST_P(ChartNumbers, TwoWorkstationsNeverShareANumber)
{
    constexpr int kPerWorkstation = 150;
    // The placeholder's name is part of the condition: if the row was dropped or belongs to the
    // other workstation, no row changes and the loss is noticed.
    constexpr auto kSavePatient =
        "UPDATE person SET nm_t = ?, ymdstart_t = ? WHERE chartno_t = ? AND nm_t = ?";
    struct Outcome {
        QStringList numbers;
        QStringList failures;
    };
    // One copy, made before the threads start and only read by them; it outlives both because they
    // are joined below.
    const ConnectionSettings settings = db;
    auto workstation = [&settings, kSavePatient](const QString &name, Outcome *out) {
        // Each thread opens its own connection, because Qt allows a database connection to be used
        // only in the thread that created it.
        AdoConnection conn;
        if (!conn.Open(settings, 15)) {
            out->failures << conn.Errors.value(0);
            return;
        }
        for (int i = 0; i < kPerWorkstation; ++i) {
            const orv::reception::Reservation r = reserveChartNumber(conn, name);
            if (!r.reserved()) {
                out->failures << r.verdict.text;
                continue;
            }
            // The saved name has no caret, as in "WS10" for the first patient of WS1, so this
            // workstation's next reservation no longer takes the row for its placeholder and keeps
            // it.
            QSqlQuery *q = conn.run(Sql(kSavePatient, {name + QString::number(i), QStringLiteral("20260101"),
                                                       r.chartNo, orv::reception::placeholderName(name)}));
            // The pointer is null when the statement itself failed, so it is tested before the row
            // count.
            if (!q || q->numRowsAffected() != 1)
                out->failures << QStringLiteral("placeholder of %1 lost").arg(r.chartNo);
            conn.release(q);
            out->numbers << r.chartNo;
        }
        conn.Disconnect();
    };

    // Each thread writes to its own Outcome and the results are read only after both joins, so no
    // lock is needed.
    Outcome a, b;
    std::thread first(workstation, QStringLiteral("WS1"), &a);
    std::thread second(workstation, QStringLiteral("WS2"), &b);
    first.join();
    second.join();

    EXPECT_EQ(a.failures, QStringList());
    EXPECT_EQ(b.failures, QStringList());
    ASSERT_EQ(a.numbers.size() + b.numbers.size(), 2 * kPerWorkstation);
    const QSet<QString> all = QSet<QString>(a.numbers.cbegin(), a.numbers.cend()) + QSet<QString>(b.numbers.cbegin(), b.numbers.cend());
    // A number given out twice would be stored once in the set and leave it below 300.
    EXPECT_EQ(all.size(), 2 * kPerWorkstation) << "a number handed to both workstations";
    AdoRecordset rs;
    // The table has to agree with what the threads noted: 300 rows with 300 different numbers, so
    // no placeholder is left over and no saved patient was lost.
    ASSERT_EQ(rs.Open(AdoEngine().Db, Sql("SELECT COUNT(*) AS n, COUNT(DISTINCT chartno_t) AS d FROM person")), orv::app::QueryResult::Rows);
    EXPECT_EQ(rs.Int(QStringLiteral("n")), 2 * kPerWorkstation);
    EXPECT_EQ(rs.Int(QStringLiteral("d")), 2 * kPerWorkstation);
}

ORV_DB_TEST_SUITE(ChartNumbers);
