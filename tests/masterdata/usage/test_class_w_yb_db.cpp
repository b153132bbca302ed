/*
 * Checks how the shared Yb() object and the database exchange prescription texts and x-ray film
 * sets. The text tests fill the rows or the object, run the login hook or the save, and compare
 * the other side; a save must replace the prescription rows as a whole or leave them as they were.
 * The film tests store methods and film rows in two separate tables and load them by group, item
 * and code. Since Yb() keeps its content between calls, several checks look for values left over
 * from before.
 */
#include "masterdata/usage/usagetest.h"

#include "support/verdict.h"

#include "app/session/loginsequence.h"
#include "masterdata/masterdatasubsystem.h"
#include "masterdata/usage/class_w_yb.h"

using namespace orv::app;
using namespace orv::masterdata;

namespace {

using PsTexts = UsageDbTest;

TEST_P(PsTexts, LoginLoadsEachTableAndSkipsWhatHasNoPlace)
{
    // The arguments are column, row and text, the reverse of Ps_Yb_T, which takes the row first.
    addPs(1, 0, u("1회"));
    addPs(3, 5, u("세 번째 열"));
    addPs(4, 11, u("식후"));
    addPs(5, 35, u("취침전"));
    // Rows 36 and -1 and column 0 have no place in the tables, and column 101 belongs to the
    // phrases; loading passes over them without a message.
    addPs(1, 36, u("36행"));
    addPs(1, -1, u("음수행"));
    addPs(0, 2, u("0열"));
    addPs(101, 1, u("추가용법"));
    Yb().setPs_Yb_T(7, 1, u("앞서 읽은 글"));
    // Must come before the call through Login_Hooks(), which relies on the rules being registered.
    orv::masterdata::registerRules();
    Login_Hooks().usageTexts();
    EXPECT_EQ(Yb().Ps_Yb_T(0, 1), u("1회"));
    EXPECT_EQ(Yb().Ps_Yb_T(5, 2), u("세 번째 열")) << "column 3 is table 2";
    EXPECT_EQ(Yb().Ps_Yb_T(11, 4), u("식후"));
    EXPECT_EQ(Yb().Ps_Yb_T(35, 5), u("취침전"));
    EXPECT_EQ(Yb().Ps_Yb_T(7, 1), QString()) << "the tables are emptied first";
    EXPECT_EQ(Yb().Ps_Yb_T(2, 1), QString());
    EXPECT_EQ(Yb().Ps_Yb_T(1, 2), QString()) << "the phrase row is not a prescription text";
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_P(PsTexts, SaveReplacesThePrescriptionRowsAndKeepsThePhrases)
{
    addPs(1, 9, u("지워질 글"));
    addPs(102, 3, u("추가용법"));
    // Two bytes a syllable make 62; the stored text keeps 30 syllables, which is 60 bytes.
    const QString long62 = QString(31, QChar(0xAC00)); // 31 Hangul syllables, 62 bytes
    Yb().setPs_Yb_T(0, 1, u("  1회 "));
    // Set through column 3 but saved as column 2, because the two are one table.
    Yb().setPs_Yb_T(1, 3, long62);
    // Blanks alone leave no row behind.
    Yb().setPs_Yb_T(35, 4, QStringLiteral("   "));
    Yb().setPs_Yb_T(35, 5, u("자기 전"));
    EXPECT_EQ(Yb().Insert_Ps_Yb(), Verdict::done());
    EXPECT_EQ(psRows(), (QStringList{u("1 0 1회"), QStringLiteral("2 1 ") + QString(30, QChar(0xAC00)),
                                     u("5 35 자기 전"), u("102 3 추가용법")}));
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_P(PsTexts, BlankTablesLeaveNoRowsAndNoMessage)
{
    addPs(1, 0, u("1회"));
    addPs(4, 2, u("식전"));
    EXPECT_EQ(Yb().Insert_Ps_Yb(), Verdict::done());
    EXPECT_EQ(psRows(), QStringList());
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_P(PsTexts, AFailingInsertKeepsThePreviousRows)
{
    // Makes one insert of the save fail. The old rows can survive only if their removal and the
    // inserts are undone together.
    failInsertsUnless("ps_yb", "value_t <> 'BOOM'");
    addPs(1, 0, u("1회"));
    addPs(2, 4, u("물과 함께"));
    Yb().setPs_Yb_T(0, 1, u("2회"));
    Yb().setPs_Yb_T(3, 2, QStringLiteral("BOOM"));
    const Verdict v = Yb().Insert_Ps_Yb();
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty()) << "the database's error, for the window to show";
    EXPECT_EQ(psRows(), (QStringList{u("1 0 1회"), u("2 4 물과 함께")}));
    EXPECT_EQ(Yb().Ps_Yb_T(0, 1), u("2회")) << "the workstation keeps its edited texts";
}

ORV_DB_TEST_SUITE(PsTexts);

class XrayWorkingSet : public UsageDbTest
{
protected:
    void SetUp() override
    {
        UsageDbTest::SetUp();
        if (IsSkipped())
            return;
        exec(Sql::insert(QStringLiteral("xray_ybsetup"), {"g_t", "n_t", "ybcode_t", "ybname_t"},
                         {"G1", "01", "A1", u("정면")}));
        addFilm(7, 2, "FILM1", u("필름 14x17"), 1, "ADD1", u("조영제"), 0.5);
        addFilm(0, 1, "FILM0", u("필름 10x12"), 2, " ", " ", 0);
        // Slot 12 lies past the last slot, 11, so this row has no place in the set.
        addFilm(12, 9, "XX", "XX", 9, "XX", "XX", 9);
        // A second method of the item, so that the key decides.
        exec(Sql::insert(QStringLiteral("xray_yblistsetup"), {"g_t", "n_t", "ybcode_t", "buyee_i", "filmcode_t"},
                         {"G1", "01", "A2", 7, "OTHER"}));
    }
    void addFilm(int slot, double dos, const char *filmCode, const QString &filmName, double filmDos,
                 const char *addCode, const QString &addName, double addDos)
    {
        // The values follow the order of the column names, so the two lists must be changed
        // together.
        exec(Sql::insert(QStringLiteral("xray_yblistsetup"),
                         {"g_t", "n_t", "ybcode_t", "buyee_i", "dos_s", "filmcode_t", "filmname_t", "filmdos_s",
                          "addcode_t", "addname_t", "adddos_s"},
                         {"G1", "01", "A1", slot, dos, filmCode, filmName, filmDos, addCode, addName, addDos}));
    }
};

TEST_P(XrayWorkingSet, NewMarkedCodeLoadsTheSetAtItsSlot)
{
    // 57 splits into the new mark 50 and slot 7. Group and method are found without regard to
    // case.
    ASSERT_TRUE(Yb().Xray_Yb_To_DimIn(QStringLiteral("g1"), QStringLiteral("01"), QStringLiteral("57a1")));
    EXPECT_EQ(Yb().Xray_BuYee_I, 7);
    EXPECT_EQ(Yb().Xray_New_I, 50);
    EXPECT_EQ(Yb().Xray_YbName_T, u("정면"));
    // The method code stays as it was handed in, not as the stored A1.
    EXPECT_EQ(Yb().Xray_YbCode_T, QStringLiteral("a1"));
    EXPECT_EQ(Yb().Xray_Dos_S(7), 2.0);
    EXPECT_EQ(Yb().Xray_FilmCode_T(7), QStringLiteral("FILM1"));
    EXPECT_EQ(Yb().Xray_FilmName_T(7), u("필름 14x17"));
    EXPECT_EQ(Yb().Xray_FilmDos_S(7), 1.0);
    EXPECT_EQ(Yb().Xray_AddCode_T(7), QStringLiteral("ADD1"));
    EXPECT_EQ(Yb().Xray_AddName_T(7), u("조영제"));
    EXPECT_EQ(Yb().Xray_AddDos_S(7), 0.5);
    EXPECT_EQ(Yb().Xray_AddCode_T(0), QString()) << "stored blanks read empty";
    EXPECT_EQ(Yb().Xray_FilmCode_T(1), QString()) << "a slot without a row";
}

TEST_P(XrayWorkingSet, PlainCodeAndMissingMethod)
{
    ASSERT_TRUE(Yb().Xray_Yb_To_DimIn(QStringLiteral("G1"), QStringLiteral("01"), QStringLiteral("00A1")));
    EXPECT_EQ(Yb().Xray_BuYee_I, 0);
    EXPECT_EQ(Yb().Xray_New_I, 0);
    EXPECT_EQ(Yb().Xray_FilmCode_T(0), QStringLiteral("FILM0"));

    // The result tells whether the method row exists. The films of A2 are loaded all the same, and
    // the slot still comes from the code: 03 gives 3.
    EXPECT_FALSE(Yb().Xray_Yb_To_DimIn(QStringLiteral("G1"), QStringLiteral("01"), QStringLiteral("03A2")))
        << "film rows without a method row";
    EXPECT_EQ(Yb().Xray_FilmCode_T(7), QStringLiteral("OTHER"));
    EXPECT_EQ(Yb().Xray_YbName_T, QString());
    EXPECT_EQ(Yb().Xray_BuYee_I, 3);

    // The films of A2 are still in Yb() at this point, so the empty reads below show that a failed
    // search clears them.
    EXPECT_FALSE(Yb().Xray_Yb_To_DimIn(QStringLiteral("G2"), QStringLiteral("01"), QStringLiteral("01A1")));
    EXPECT_EQ(Yb().Xray_G_T, QString()) << "nothing found leaves the set empty";
    EXPECT_EQ(Yb().Xray_FilmCode_T(7), QString());
    EXPECT_TRUE(msgs->texts().isEmpty());
}

ORV_DB_TEST_SUITE(XrayWorkingSet);

} // namespace
