/*
 * Saves, lists, deletes and copies report templates against the program's database. Templates live
 * in two tables, and the flag passed first to each MemoInsert call picks the table, so the first
 * test runs its whole sequence once per table. Its steps build on one another: the deletes work on
 * the rows the saves left behind. The second test goes through the desk object, where loading the
 * list, choosing a row and copying its text share that object's state.
 */
#include "screening/screeningtest.h"
#include "support/verdict.h"

#include "screening/catalogue/totlabscreen.h"
#include "screening/records/templates.h"

using namespace orv::app;
using namespace orv::screening;
using orvtest::u;
using screeningtest::rowsOf;

namespace {

using Templates = screeningtest::ScreeningDbTest;

// Both tables: add, overwrite by code, a long code cut before the look-up,
// a blank text stored as one blank, blank code or name doing nothing, the
// delete by code, and the lists in code order as texts.
TEST_P(Templates, SavedOverwrittenAndDeletedByCodeOnBothTables)
{
    for (bool totLab : {true, false}) {
        const QString table = templateTable(totLab);
        const Sql all(QStringLiteral("SELECT code_t, nm_t, finding_t FROM %1 ORDER BY code_t").arg(table));
        EXPECT_EQ(MemoInsert_Save(totLab, QStringLiteral("1"), u("정상"), u("특이소견 없음"), programDb()), Verdict::done());
        // The code is trimmed to "01", which stays a different key from "1" because codes are
        // compared as text.
        EXPECT_EQ(MemoInsert_Save(totLab, QStringLiteral(" 01 "), u("빈칸"), QStringLiteral("   "), programDb()), Verdict::done());
        EXPECT_EQ(MemoInsert_Save(totLab, QStringLiteral("1"), u("정상2"), u("둘째\r\n줄"), programDb()), Verdict::done());
        EXPECT_EQ(MemoInsert_Save(totLab, QStringLiteral("ABCDEFGHIJ"), u("열자"), u("첫"), programDb()), Verdict::done());
        // Cut to ten characters this is ABCDEFGHIJ again, so it overwrites the row just saved
        // instead of adding one.
        EXPECT_EQ(MemoInsert_Save(totLab, QStringLiteral("ABCDEFGHIJKL"), u("열둘"), u("둘"), programDb()), Verdict::done());
        // This call and the next answer done() although nothing is stored; the row list below is
        // what shows it.
        EXPECT_EQ(MemoInsert_Save(totLab, QStringLiteral(" "), u("이름"), u("x"), programDb()), Verdict::done());
        EXPECT_EQ(MemoInsert_Save(totLab, QStringLiteral("X"), QStringLiteral(" "), u("x"), programDb()), Verdict::done());
        EXPECT_EQ(rowsOf(all), QStringList({u("01|빈칸|"), u("1|정상2|둘째\r\n줄"), u("ABCDEFGHIJ|열둘|둘")})) << table.toStdString();
        EXPECT_EQ(rowsOf(Sql(QStringLiteral("SELECT finding_t FROM %1 WHERE code_t = '01'").arg(table))), QStringList({""}));

        QStringList codes, names;
        EXPECT_EQ(MemoInsert_LoadList(totLab, codes, names, programDb()), Verdict::done());
        EXPECT_EQ(codes, QStringList({"01", "1", "ABCDEFGHIJ"}));
        EXPECT_EQ(names, QStringList({u("빈칸"), u("정상2"), u("열둘")}));

        EXPECT_EQ(MemoInsert_Delete(totLab, QStringLiteral("1"), QStringLiteral(" "), programDb()), Verdict::done());
        EXPECT_EQ(rowsOf(all).size(), 3) << "a name must be there";
        // The name only has to be non-blank: this one matches no stored name, and the row with
        // code 1 still goes.
        EXPECT_EQ(MemoInsert_Delete(totLab, QStringLiteral("1"), u("아무"), programDb()), Verdict::done());
        EXPECT_EQ(MemoInsert_Delete(totLab, QStringLiteral("ABCDEFGHIJKL"), u("아무"), programDb()), Verdict::done());
        // A code that is not in the table is no error.
        EXPECT_EQ(MemoInsert_Delete(totLab, QStringLiteral("없는코드"), u("아무"), programDb()), Verdict::done());
        EXPECT_EQ(rowsOf(all), QStringList({u("01|빈칸|")}));
    }
}

// The desk's list, the text of the active row and the copy into the
// overall finding.
TEST_P(Templates, DeskListShowsAndCopiesTheActiveTemplate)
{
    // Saved out of code order, so that finding A in row 1 shows the list is sorted.
    ASSERT_TRUE(MemoInsert_Save(true, QStringLiteral("B"), u("둘"), u("두번째 소견"), programDb()).ok);
    ASSERT_TRUE(MemoInsert_Save(true, QStringLiteral("A"), u("하나"), u("첫 소견"), programDb()).ok);
    ASSERT_TRUE(MemoInsert_Save(true, QStringLiteral("C"), u("빈"), QString(), programDb()).ok);
    ASSERT_TRUE(MemoInsert_Save(false, QStringLiteral("X"), u("엑스레이"), u("다른 표"), programDb()).ok);
    TotLabScreen s;
    EXPECT_EQ(s.TotLab_LoadMemoList(), Verdict::done());
    ASSERT_EQ(s.Sp_W_ReportHead.MaxRows(), 3);
    EXPECT_EQ(s.Sp_W_ReportHead.text(1, 1), QStringLiteral("A"));
    // Loading the list makes row 1 active, so its text is there before a row is chosen.
    EXPECT_EQ(s.Text_W_ReportMemo, u("첫 소견"));
    s.copyTemplate();
    EXPECT_EQ(s.Text_W_Memo, u("첫 소견"));
    s.templateRowChosen(2);
    s.copyTemplate();
    // The second copy is appended after a line break; the first, into an empty box, brought none.
    EXPECT_EQ(s.Text_W_Memo, u("첫 소견\r\n두번째 소견"));
    s.templateRowChosen(3);
    s.copyTemplate();
    EXPECT_EQ(s.Text_W_Memo, u("첫 소견\r\n두번째 소견")) << "a blank template copies nothing";
}

ORV_DB_TEST_SUITE(Templates);

} // namespace
