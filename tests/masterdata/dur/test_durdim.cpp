#include "masterdata/masterdatatest.h"

#include "app/session/loginsequence.h"
#include "masterdata/dur/durdim.h"
#include "masterdata/masterdatasubsystem.h"

using namespace orv::app;

using orv::masterdata::kDurEntries;

namespace {

// One `dur` row: first and second ingredient.
struct Pair {
    int id;
    const char *first;
    const char *second;
};

struct ReadCase {
    const char *name;
    QList<Pair> rows;
    QStringList entries; // entries 1.. that must be filled; every later one is empty
};

const QString kUnlisted = QStringLiteral("미등재의약품");

const ReadCase kReads[] = {
    {"one_pair", {{1, "1013", "2020"}}, {"10132020"}},
    {"keys_padded_and_cut", {{1, "12", "345678ATB"}}, {"12  3456"}},
    {"blank_second_ingredient_padded", {{1, "1013", ""}}, {"1013    "}},
    {"read_in_id_order", {{7, "7777", "0007"}, {2, "2222", "0002"}}, {"22220002", "77770007"}},
    {"unlisted_rows_skipped_next_row_takes_the_next_entry",
     {{1, "1111", "0001"}, {2, "미등재의약품", "0002"}, {3, "3333", "미등재의약품"}, {4, "4444", "0004"}},
     {"11110001", "44440004"}},
    {"unlisted_compared_exactly", {{1, "미등재의약품A", "0001"}}, {"미등재의0001"}},
    {"empty_table", {}, {}},
};

template <typename Base>
class DurFixture : public MasterdataFixture<Base>
{
protected:
    void addPair(int id, const QString &first, const QString &second)
    {
        this->exec(Sql::insert(QStringLiteral("dur"), {"id_i", "dursungbun1_t", "dursungbun2_t", "snm1_t", "snm2_t"},
                               {id, first, second, first + QStringLiteral(" 성분"), second + QStringLiteral(" 성분")}));
    }
    // Pairs id 1..n named "P001".."Pnnn" with partner "Q001"...
    void addNumbered(int n)
    {
        this->exec(Sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                       " INSERT INTO dur (id_i, dursungbun1_t, dursungbun2_t)"
                       " SELECT i, ? || substr(CAST(1000 + i AS varchar(10)), 2), ? FROM n",
                       {n, "P", "Q"}));
    }
    // The filled entries, in order; fails when an empty entry is followed by a filled one.
    static QStringList filled()
    {
        QStringList out;
        for (int i = 1; i <= kDurEntries; ++i) {
            if (Dur_Dim()[i].isEmpty())
                break;
            out << Dur_Dim()[i];
        }
        for (int i = static_cast<int>(out.size()) + 1; i <= kDurEntries; ++i)
            EXPECT_TRUE(Dur_Dim()[i].isEmpty()) << "entry " << i;
        EXPECT_TRUE(Dur_Dim()[0].isEmpty()) << "entry 0 is never used";
        return out;
    }
};

class DurReads : public DurFixture<DbCaseTest<ReadCase>>
{
};

TEST_P(DurReads, FillsTheEntriesInOrder)
{
    for (const Pair &p : row().rows)
        addPair(p.id, u(p.first), u(p.second));
    Dur_Dim()[5] = QStringLiteral("stale   ");
    Class_W_SubFunction::Dur_Read();
    EXPECT_EQ(filled(), row().entries);
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(QStringLiteral(" | ")).toStdString();
}

ORV_DB_CASE_TEST_SUITE(DurReads, kReads);

using DurRead = DurFixture<DbTest>;

TEST_P(DurRead, KeepsTheFirst436UsableRows)
{
    addNumbered(440);
    addPair(0, kUnlisted, QStringLiteral("0000"));
    Class_W_SubFunction::Dur_Read();
    const QStringList entries = filled();
    ASSERT_EQ(entries.size(), kDurEntries);
    EXPECT_EQ(entries.first(), QStringLiteral("P001Q   "));
    EXPECT_EQ(entries.last(), QStringLiteral("P436Q   "));
}

TEST_P(DurRead, SecondReadAfterRowsWereRemovedLeavesNothingBehind)
{
    addPair(1, QStringLiteral("1111"), QStringLiteral("0001"));
    addPair(2, QStringLiteral("2222"), QStringLiteral("0002"));
    addPair(3, QStringLiteral("3333"), QStringLiteral("0003"));
    Class_W_SubFunction::Dur_Read();
    ASSERT_EQ(filled().size(), 3);
    exec(Sql("DELETE FROM dur WHERE id_i <= ?", {2}));
    Class_W_SubFunction::Dur_Read();
    EXPECT_EQ(filled(), QStringList{"33330003"});
}

TEST_P(DurRead, MissingTableLeavesEveryEntryEmptyAndTheLoginGoesOn)
{
    addPair(1, QStringLiteral("1111"), QStringLiteral("0001"));
    Class_W_SubFunction::Dur_Read();
    exec(Sql("DROP TABLE dur"));
    orv::masterdata::registerRules();
    const LoginOutcome out = LogIn_Run(QStringLiteral("orv"), QStringLiteral("96374"));
    EXPECT_TRUE(out.loggedIn);
    EXPECT_TRUE(filled().isEmpty());
    ASSERT_GE(msgs->texts().size(), 1) << "granted";
    const QList<DbFailure> failures = DbFailures::take();
    ASSERT_EQ(failures.size(), 1) << "the database's error, left for the windows to show";
    EXPECT_FALSE(failures.first().text.isEmpty());
    EXPECT_TRUE(failures.first().statement.contains(QStringLiteral("dur"))) << failures.first().statement.toStdString();
    for (const QString &shown : msgs->texts())
        EXPECT_FALSE(shown.contains(QStringLiteral("SELECT"))) << "no statement on screen";
}

TEST_P(DurRead, LoginFillsThePairs)
{
    addPair(1, QStringLiteral("1013"), QStringLiteral("2020"));
    orv::masterdata::registerRules();
    ASSERT_TRUE(LogIn_Run(QStringLiteral("orv"), QStringLiteral("96374")).loggedIn);
    EXPECT_EQ(filled(), QStringList{"10132020"});
}

TEST_P(DurRead, ReadLeavesTheSharedRecordSetAlone)
{
    addPair(1, QStringLiteral("1013"), QStringLiteral("2020"));
    addMedi(QStringLiteral("A1"), QStringLiteral("20050101"));
    addMedi(QStringLiteral("A2"), QStringLiteral("20050101"));
    ASSERT_EQ(AdoEngine().Open_Rs_I(Sql("SELECT code_t FROM medi ORDER BY code_t")), orv::app::QueryResult::Rows);
    Class_W_SubFunction::Dur_Read();
    ASSERT_FALSE(AdoEngine().Rs.Eof());
    EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("code_t")), QStringLiteral("A1"));
    AdoEngine().Rs.MoveNext();
    EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("code_t")), QStringLiteral("A2"));
    AdoEngine().Close_Rs();
    EXPECT_EQ(filled(), QStringList{"10132020"});
}

ORV_DB_TEST_SUITE(DurRead);

struct PairCase {
    const char *name;
    const char *drug1;
    const char *drug2;
    bool pair;
};

// Dur_Dim holds "10132020" and "ab  3030".
const PairCase kPairs[] = {
    {"stored_order", "101301ATB", "202001TAB", true},
    {"opposite_order", "2020", "1013", true},
    {"short_code_padded", "ab", "303099", true},
    {"letter_case_ignored", "AB", "3030", true},
    {"one_ingredient_in_no_pair", "1013", "3030", false},
    {"blank_codes_match_no_empty_entry", "", "", false},
};

class DurPairs : public ::testing::TestWithParam<PairCase>
{
};

TEST_P(DurPairs, EitherOrder)
{
    Dur_Dim()[1] = QStringLiteral("10132020");
    Dur_Dim()[2] = QStringLiteral("ab  3030");
    const PairCase &c = GetParam();
    EXPECT_EQ(Class_W_SubFunction::Dur_Pair_B(QString::fromUtf8(c.drug1), QString::fromUtf8(c.drug2)), c.pair);
}

INSTANTIATE_TEST_SUITE_P(Dur, DurPairs, ::testing::ValuesIn(kPairs), orvtest::caseName);

struct AgeLimitCase {
    const char *name;
    int durAge;
    int durAgeSw;
    qint64 ageDays;
    const char *text;
};

const AgeLimitCase kAgeLimits[] = {
    {"weeks_not_reached", 4, 1, 27, "약의 나이 금기가 4주미만입니다."},
    {"weeks_reached_on_the_day", 4, 1, 28, ""},
    {"months_of_thirty_days", 3, 2, 89, "약의 나이 금기가 3개월미만입니다."},
    {"years_of_365_days", 12, 3, 12 * 365 - 1, "약의 나이 금기가 12년미만입니다."},
    {"any_other_switch_counts_years", 1, 7, 364, "약의 나이 금기가 1년미만입니다."},
    {"no_age_no_limit", 0, 3, 0, ""},
    {"no_switch_no_limit", 5, 0, 0, ""},
};

class DurAgeLimits : public ::testing::TestWithParam<AgeLimitCase>
{
};

TEST_P(DurAgeLimits, SentenceUntilTheAgeIsReached)
{
    const AgeLimitCase &c = GetParam();
    EXPECT_EQ(orv::masterdata::Dur_AgeText_T(QString::fromUtf8("약"), c.durAge, c.durAgeSw, c.ageDays),
              QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(Dur, DurAgeLimits, ::testing::ValuesIn(kAgeLimits), orvtest::caseName);

} // namespace
