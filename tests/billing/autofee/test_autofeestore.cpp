/*
 * Checks the fee versions kept in automedi through the store's save, load, list and delete calls,
 * then two things that depend on the same table: Zx_Read, which fills Zx_Dim() for a date and
 * department, and the change stamp. A version is the set of rows of one date and one group, and a
 * row's number is its place. The fixture makes the tables before each test, version() builds rows
 * that can be told apart, and save() requires the store's success answer.
 */
#include "support/dbtest.h"
#include "support/verdict.h"

#include "app/db/adorecordset.h"
#include "app/db/schema.h"
#include "app/rules/zxdim.h"
#include "billing/autofee/autofeestore.h"
#include "billing/billingschema.h"
#include "support/cases.h"

using namespace orv::app;
using namespace orv::billing;

using orvtest::u;

namespace {

// A version of `n` rows whose cells tell row and tag apart.
QList<AutoFeeRow> version(int n, const QString &tag)
{
    QList<AutoFeeRow> rows;
    // For i = 3 and tag b the code is C3b and the prices are 3.25, 30 and 301.5. Quarters and
    // halves are exact in binary, so whole rows can be compared with ==.
    for (int i = 1; i <= n; ++i)
        rows << AutoFeeRow{u("항목 %1 %2").arg(i).arg(tag), QStringLiteral("C%1%2").arg(i).arg(tag), i + 0.25,
                           i * 10.0, i * 100.5};
    return rows;
}

class AutoFees : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip in the base SetUp() leaves only that function, so it is checked here before the
        // tables are made.
        if (IsSkipped())
            return;
        ASSERT_TRUE(createTables({tables()}));
    }
    void save(const QString &ymd, short group, const QList<AutoFeeRow> &rows)
    {
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_EQ(saveAutoFee(ymd, group, rows), Verdict::told(u("저장 완료")));
    }
};

TEST_P(AutoFees, FullVersionComesBackCellForCell)
{
    QList<AutoFeeRow> rows = version(164, QStringLiteral("a"));
    rows[4] = {u("  이름 그대로  "), u("  AA157  "), 0, 0, 0};
    rows[5] = {u("코드 없음"), QString(), 1.5, 0, 0};
    // Each of these characters counts two bytes: 60 make 120, and the limit of 100 leaves 50.
    rows[6] = {u("긴 코드"), u("가").repeated(60), 0, 0, 0};
    save(u("20260101"), 1, rows);

    const QList<AutoFeeRow> back = loadAutoFee(u("20260101"), 1);
    ASSERT_EQ(back.size(), 164);
    EXPECT_EQ(back[4].Nm_T, u("  이름 그대로  ")) << "names stored as typed";
    EXPECT_EQ(back[4].CodeY_T, u("AA157")) << "codes trimmed";
    EXPECT_EQ(back[5].CodeY_T, u(" ")) << "a blank code is one blank";
    EXPECT_EQ(back[6].CodeY_T, u("가").repeated(50)) << "cut to 100 bytes, no half character";
    for (int i : {0, 1, 42, 163}) {
        EXPECT_EQ(back[i], rows[i]) << "row " << i + 1;
    }
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// The two groups saved for 20260101 appear as one date in the list.
TEST_P(AutoFees, DatesNewestFirstAndDeleteTakesOnlyItsDateAndGroup)
{
    EXPECT_TRUE(autoFeeDates().isEmpty());
    save(u("20250101"), 1, version(3, QStringLiteral("a")));
    save(u("20260101"), 1, version(3, QStringLiteral("b")));
    save(u("20260101"), 2, version(3, QStringLiteral("c")));
    EXPECT_EQ(autoFeeDates(), QStringList({u("20260101"), u("20250101")}));

    EXPECT_EQ(deleteAutoFee(u("20260101"), 1), Verdict::done());
    EXPECT_TRUE(loadAutoFee(u("20260101"), 1).isEmpty());
    EXPECT_EQ(loadAutoFee(u("20260101"), 2), version(3, QStringLiteral("c")));
    EXPECT_EQ(loadAutoFee(u("20250101"), 1), version(3, QStringLiteral("a")));
    EXPECT_TRUE(loadAutoFee(u("20250101"), 3).isEmpty()) << "another group shows an empty grid";
}

// Rows 6 to 164 of the first version must go too; writing over rows by number alone would leave
// them behind.
TEST_P(AutoFees, SavingAgainReplacesTheVersion)
{
    save(u("20260101"), 1, version(164, QStringLiteral("a")));
    save(u("20260101"), 1, version(5, QStringLiteral("b")));
    EXPECT_EQ(loadAutoFee(u("20260101"), 1), version(5, QStringLiteral("b")));
}

// Rows 4 and 2 are stored in that order. The list is as long as the highest number, row n stands
// at index n - 1, and the missing row 3 is an empty entry.
TEST_P(AutoFees, RowsPlacedByTheirNumber)
{
    exec(Sql("INSERT INTO automedi (ymd_t, ganada_i, row_i, nm_t, codey_t, priceje_s, priceheng_s, priceil_s)"
             " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {u("20260101"), 1, 4, u("넷"), u("D"), 4.0, 0.0, 0.0}));
    exec(Sql("INSERT INTO automedi (ymd_t, ganada_i, row_i, nm_t, codey_t, priceje_s, priceheng_s, priceil_s)"
             " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {u("20260101"), 1, 2, u("둘"), u("B"), 2.0, 0.0, 0.0}));
    const QList<AutoFeeRow> rows = loadAutoFee(u("20260101"), 1);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1].Nm_T, u("둘"));
    EXPECT_EQ(rows[3].Nm_T, u("넷"));
    EXPECT_TRUE(rows[2].Nm_T.isEmpty());
}

TEST_P(AutoFees, FailedInsertKeepsTheOldVersion)
{
    save(u("20260101"), 1, version(3, QStringLiteral("a")));
    // Two rows of one name in a group make the second insert fail.
    exec(Sql("CREATE UNIQUE INDEX automedi_test_name ON automedi (ganada_i, nm_t)"));
    QList<AutoFeeRow> rows = version(3, QStringLiteral("b"));
    // The clash is within the new version, since its names end in b and the old ones in a.
    // Removing the old version and inserting the new rows have to succeed or fail together for the
    // old one to come back whole.
    rows[2].Nm_T = rows[1].Nm_T;

    const Verdict v = saveAutoFee(u("20260101"), 1, rows);
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty()) << "the database's first error";
    EXPECT_EQ(loadAutoFee(u("20260101"), 1), version(3, QStringLiteral("a")));
}

// Zx_Read over versions saved by the editor's store.
TEST_P(AutoFees, EngineTakesEachRowsNewestVersionNotAfterTheDate)
{
    // For 20261231 and group 1, rows 1 to 157 come from the 2026 version and rows 158 to 164 from
    // 2025; the 2027 version is too late.
    save(u("20250101"), 1, version(164, QStringLiteral("a")));
    save(u("20260101"), 1, version(157, QStringLiteral("b")));
    save(u("20260101"), 2, version(164, QStringLiteral("c")));
    save(u("20270101"), 1, version(164, QStringLiteral("d")));

    Class_W_SubFunction::Zx_Read(u("20261231"), 1);
    EXPECT_EQ(Zx_Dim()[1].CodeY_T, u("C1b"));
    EXPECT_EQ(Zx_Dim()[157].CodeY_T, u("C157b"));
    EXPECT_EQ(Zx_Dim()[158].CodeY_T, u("C158a")) << "rows past a short version come from an older one";
    EXPECT_FLOAT_EQ(Zx_Dim()[164].PriceJe_S, 164.25f);

    Class_W_SubFunction::Zx_Read(u("20260101"), 4);
    EXPECT_EQ(Zx_Dim()[43].CodeY_T, u("C43c")) << "department 4 is group 2";

    // No version applies yet on this date, so the values of the read before must be cleared, not
    // left standing.
    Class_W_SubFunction::Zx_Read(u("20241231"), 1);
    EXPECT_EQ(Zx_Dim()[1].CodeY_T, QString()) << "before every version";
    EXPECT_EQ(Zx_Dim()[1].PriceJe_S, 0);

    // Dates read before, and a date of a version read for another date.
    Class_W_SubFunction::Zx_Read(u("20260101"), 1);
    EXPECT_EQ(Zx_Dim()[1].CodeY_T, u("C1b"));
    EXPECT_EQ(Zx_Dim()[158].CodeY_T, u("C158a"));
    Class_W_SubFunction::Zx_Read(u("20270101"), 1);
    EXPECT_EQ(Zx_Dim()[1].CodeY_T, u("C1d"));
    Class_W_SubFunction::Zx_Read(u("20241231"), 1);
    EXPECT_EQ(Zx_Dim()[1].CodeY_T, QString());
    Class_W_SubFunction::Zx_Read(u("20261231"), 1);
    EXPECT_EQ(Zx_Dim()[158].CodeY_T, u("C158a"));
}

// The fee table's change stamp: a new one with each committed write, the
// one it found after a rolled-back write, and kept by a second start.
TEST_P(AutoFees, TheStampMovesWithEveryCommittedWriteOnly)
{
    // EXPECT is used because an ASSERT can't stand in a function that returns a value.
    auto stamp = [] {
        AdoRecordset rs;
        EXPECT_EQ(rs.Open(programDb(), Sql("SELECT stamp_t FROM automedi_stamp WHERE id_i = 1")), QueryResult::Rows);
        return rs.Fields(0).toString();
    };
    ASSERT_TRUE(Schema::ensure(AdoEngine(), tables())) << "a start";
    const QString first = stamp();
    EXPECT_EQ(first.size(), 32);
    ASSERT_TRUE(Schema::ensure(AdoEngine(), tables())) << "the next start";
    EXPECT_EQ(stamp(), first);

    {
        // Nothing commits this scope, so its end rolls the insert back, and the stamp goes back
        // with it.
        TransactionScope tx(programDb());
        ASSERT_TRUE(programDb().Exec(Sql("INSERT INTO automedi (ymd_t, ganada_i, row_i, nm_t, codey_t, priceje_s,"
                                         " priceheng_s, priceil_s) VALUES ('20260101', 1, 1, 'a', 'b', 1, 0, 0)")));
        EXPECT_NE(stamp(), first) << "the writer sees its own stamp";
    }
    EXPECT_EQ(stamp(), first) << "rolled back";

    save(u("20260101"), 1, version(3, QStringLiteral("a")));
    const QString saved = stamp();
    EXPECT_NE(saved, first);
    // Plain SQL outside the store moves the stamp too, so the stamp doesn't depend on
    // saveAutoFee().
    exec(Sql("DELETE FROM automedi WHERE row_i = 2"));
    EXPECT_NE(stamp(), saved);
}

ORV_DB_TEST_SUITE(AutoFees);

} // namespace
