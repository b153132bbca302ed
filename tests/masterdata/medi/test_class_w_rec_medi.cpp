/*
 * Checks how a `medi` version is found, loaded and saved together with its rows in two side
 * tables. Bands in `mediagewt` belong to the item code alone and are shared by its versions, while
 * the numbers in `medisutakkwa` belong to a date and a code. The tests plant rows with SQL, go
 * through `Find_B`, `Find_Each` or `Insert_B`, and then compare the record's fields, the stored
 * columns and the messages shown. Case tables cover the choice of version, the question about a
 * changed insurance code, and the choice of name.
 */
#include "masterdata/masterdatatest.h"

#include "support/verdict.h"
#include "support/wireproxy.h"

#include "masterdata/medi/class_w_rec_medi.h"

using namespace orv::app;

namespace {

// With `validAt` the newest version not later than `ymd` is wanted, without it the version of
// exactly that day. A filled `ycode` takes the place of `find`. On 20050630, A100 gives the
// version of 20050101 when valid-at, and nothing when exact.
struct VersionCase {
    const char *name;
    const char *ymd;
    const char *find;
    bool validAt;
    const char *ycode;
    const char *foundYmd; // "" when nothing is found
    const char *foundCode;
    const char *foundName;
};

// A100: versions 20050101 ("가1") and 20050701 ("가2"), insurance code Y100.
// C300: one version 20050101 under insurance code INS1.
const VersionCase kVersions[] = {
    {"valid_the_day_before_the_second", "20050630", "A100", true, "", "20050101", "A100", "가1"},
    {"valid_on_the_second", "20050701", "A100", true, "", "20050701", "A100", "가2"},
    {"exactly_a_day_without_a_version", "20050630", "A100", false, "", "", "", ""},
    {"exactly_the_first", "20050101", "A100", false, "", "20050101", "A100", "가1"},
    {"nines_give_the_newest", "99999999", "A100", true, "", "20050701", "A100", "가2"},
    {"before_the_first_version", "20041231", "A100", true, "", "", "", ""},
    {"item_code_in_another_case", "20050801", "a100", true, "", "20050701", "A100", "가2"},
    {"insurance_code_fallback", "20050301", "INS1", true, "", "20050101", "C300", "다"},
    {"fallback_is_valid_at_whatever_the_switch", "20050301", "ins1", false, "", "20050101", "C300", "다"},
    {"fallback_before_the_version", "20041231", "INS1", true, "", "", "", ""},
    {"ycode_finds_its_item", "20050301", "ANY", false, "ins1", "20050101", "C300", "다"},
    {"ycode_wins_over_the_item_code", "20050301", "A100", true, "INS1", "20050101", "C300", "다"},
    {"ycode_without_match_has_no_fallback", "20050301", "INS1", true, "NOPE", "", "", ""},
};

// The using declarations make the helpers of the dependent base visible by their bare names, so
// the tests can call them without `this->`.
template <typename Base>
class MediFixture : public MasterdataFixture<Base>
{
protected:
    using MasterdataFixture<Base>::addMedi;
    using MasterdataFixture<Base>::u;
    // The two A100 versions differ in name, so a test can tell which one was hit. INS1 is an
    // insurance code without an item of that code, which the fallback needs.
    void addVersions()
    {
        addMedi("A100", "20050101", "Y100", u("가1"));
        addMedi("A100", "20050701", "Y100", u("가2"));
        addMedi("C300", "20050101", "INS1", u("다"));
    }
    // Hides the base's `rows(query, columns)` within these fixtures. It starts at -1, so a count
    // that could not be read never passes for an empty table. The table name is put into the text
    // because a placeholder can stand for a value but not for a table.
    static int rows(const char *table)
    {
        int n = -1;
        if (AdoEngine().Open_Rs_I(Sql(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table)))) == QueryResult::Rows)
            n = AdoEngine().Rs.Int(QStringLiteral("n"));
        AdoEngine().Close_Rs();
        return n;
    }
    // A record ready to be saved as a new version.
    static Class_W_Rec_Medi version(const char *code, const char *ymd, const char *codey)
    {
        // Code and date stay as given, so tests can pass padded or malformed ones. The fixed name
        // differs from the planted ones and shows afterwards whether the save reached the row.
        Class_W_Rec_Medi r;
        r.Code_T = QString::fromUtf8(code);
        r.Ymd_t = QString::fromUtf8(ymd);
        r.CodeY_T = QString::fromUtf8(codey);
        r.NmK_T = u("새이름");
        return r;
    }
};

using MediRecord = MediFixture<DbTest>;

class MediVersions : public MediFixture<DbCaseTest<VersionCase>>
{
};

TEST_P(MediVersions, FindsTheVersionTheRulesName)
{
    addVersions();
    const VersionCase &c = row();
    Class_W_Rec_Medi r;
    // The fourth argument is false, so bands are loaded as well; true leaves them out.
    const bool found = r.Find_B(c.ymd, c.find, c.validAt, false, QString::fromUtf8(c.ycode));
    // An empty `foundYmd` stands for a miss, read from its first character. The comparisons below
    // then also require date, code and name to be empty.
    EXPECT_EQ(found, *c.foundYmd != 0);
    EXPECT_EQ(r.Finded_B, found);
    EXPECT_EQ(r.Ymd_t, QString::fromUtf8(c.foundYmd));
    EXPECT_EQ(r.Code_T, QString::fromUtf8(c.foundCode));
    EXPECT_EQ(r.NmK_T, QString::fromUtf8(c.foundName));
    EXPECT_TRUE(msgs->texts().isEmpty());
}

ORV_DB_CASE_TEST_SUITE(MediVersions, kVersions);

TEST_P(MediRecord, FoundVersionLoadsTrimmedTextsAndUpperCaseInsuranceCode)
{
    // The stored insurance code is lower case with a trailing blank and the name is padded on both
    // sides, so loading has to tidy both.
    addMedi("A100", "20050101", "y100 ", u(" 아스피린 "), "Aspirin", {"priceje_s", "bunbohum_i", "dursw_t"},
            {123.5, 3, "Y"});
    Class_W_Rec_Medi r;
    ASSERT_TRUE(r.Find_B("20050101", " A100 ", true, false));
    EXPECT_EQ(r.CodeY_T, QStringLiteral("Y100"));
    EXPECT_EQ(r.NmK_T, u("아스피린"));
    EXPECT_EQ(r.NmE_T, QStringLiteral("Aspirin"));
    EXPECT_EQ(r.PriceJe_S, 123.5);
    EXPECT_EQ(r.BunBoHum_I, 3);
    EXPECT_EQ(r.DurSw_T, QStringLiteral("Y"));
}

TEST_P(MediRecord, BandsAndNumbersBelongOnlyToTheItemAskedFor)
{
    // D400 is found through its insurance code E500; rows stored under the
    // item code E500 (there is no such item) are not D400's.
    addMedi("D400", "20050101", "E500", u("라"));
    // The bounds 10 and 30 tell whose band was loaded.
    exec(Sql("INSERT INTO mediagewt (code_t, row_i, agewt_s, dos_s) VALUES (?, ?, ?, ?)", {"E500", 1, 10.0, 1.0}));
    exec(Sql("INSERT INTO mediagewt (code_t, row_i, agewt_s, dos_s) VALUES (?, ?, ?, ?)", {"D400", 1, 30.0, 3.0}));
    exec(Sql("INSERT INTO medisutakkwa (ymd_t, code_t, kwa_i, sutakhosno_t) VALUES (?, ?, ?, ?)",
             {"20050101", "E500", 1, "11111111"}));
    exec(Sql("INSERT INTO medisutakkwa (ymd_t, code_t, kwa_i, sutakhosno_t) VALUES (?, ?, ?, ?)",
             {"20050101", "D400", 2, "22222222"}));

    Class_W_Rec_Medi r;
    // The version comes from the insurance code, but bands and numbers follow the code that was
    // asked for. Neither E500's rows nor D400's own may appear, so both number positions are
    // empty.
    ASSERT_TRUE(r.Find_B("20050101", "E500", true, false));
    EXPECT_EQ(r.Code_T, QStringLiteral("D400"));
    EXPECT_EQ(r.AgeWt_S(1), 0.0);
    EXPECT_EQ(r.SuTakHosNo_T(1), QString());
    EXPECT_EQ(r.SuTakHosNo_T(2), QString());

    ASSERT_TRUE(r.Find_B("20050101", "d400", true, false));
    EXPECT_EQ(r.AgeWt_S(1), 30.0);
    EXPECT_EQ(r.Dos_S(1), 3.0);
    EXPECT_EQ(r.SuTakHosNo_T(2), QStringLiteral("22222222"));

    // The same record held the band of 30 a moment ago, so this also shows that a new search drops
    // old bands. Numbers are loaded whether bands are wanted or not.
    ASSERT_TRUE(r.Find_B("20050101", "D400", true, true));
    EXPECT_EQ(r.AgeWt_S(1), 0.0) << "bands not asked for";
    EXPECT_EQ(r.SuTakHosNo_T(2), QStringLiteral("22222222"));
}

// A chart's order lines are looked up all at once, each as Find_B finds it
// alone; on the shared server in one round trip, as a typed code's look-up.
TEST_P(MediRecord, ManyCodesAreEachFoundAsAloneInOneRoundTrip)
{
    addVersions();
    // Each number contains its version's date, so a number taken from the wrong version would
    // show.
    for (const char *ymd : {"20050101", "20050701"})
        exec(Sql("INSERT INTO medisutakkwa (ymd_t, code_t, kwa_i, sutakhosno_t) VALUES (?, ?, ?, ?)",
                 {ymd, "A100", 3, QStringLiteral("N%1").arg(QLatin1String(ymd))}));
    // An exact code, another case, an insurance code, a miss, a padded code and an insurance code
    // shared by two versions.
    const QStringList items{"A100", "a100", "INS1", "NONE", " C300 ", "Y100"};
    // The first day falls between the two A100 versions and the second after both, so each of them
    // is picked once.
    for (const char *ymd : {"20050630", "20050801"}) {
        const std::vector<Class_W_Rec_Medi> each = Class_W_Rec_Medi::Find_Each(u(ymd), items, true);
        // One record per item, misses included and in the order asked, since the loop pairs them
        // by index. A shorter result must end the test before `each` is read out of range.
        ASSERT_EQ(each.size(), std::size_t(items.size()));
        for (qsizetype i = 0; i < items.size(); ++i) {
            Class_W_Rec_Medi alone;
            alone.Find_B(u(ymd), items.at(i), true, true);
            const Class_W_Rec_Medi &r = each[std::size_t(i)];
            EXPECT_EQ(r.Finded_B, alone.Finded_B) << ymd << " " << items.at(i).toStdString();
            EXPECT_EQ(r.Code_T + r.Ymd_t + r.NmK_T + r.SuTakHosNo_T(3), alone.Code_T + alone.Ymd_t + alone.NmK_T + alone.SuTakHosNo_T(3))
                << ymd << " " << items.at(i).toStdString();
        }
    }
    // The round trips are counted on PostgreSQL alone; any other backend is finished with the
    // comparison above.
    if (!isPostgres())
        return;
    // A connection of its own runs through the proxy, so the program's usual connection adds
    // nothing to the count.
    orvtest::WireProxy proxy(db.server);
    ConnectionSettings viaProxy = db;
    viaProxy.server = proxy.server();
    AdoConnection c;
    ASSERT_TRUE(c.Open(viaProxy, 5));
    // Taken after `Open`, so the traffic of connecting is left out of the difference.
    long before = proxy.roundTrips();
    EXPECT_EQ(Class_W_Rec_Medi::Find_Each(u("20050801"), items, true, c).front().SuTakHosNo_T(3), u("N20050701"));
    EXPECT_EQ(proxy.roundTrips() - before, 1) << "every line's look-up together";
    before = proxy.roundTrips();
    Class_W_Rec_Medi typed;
    EXPECT_TRUE(typed.Find_B(u("20050801"), u("A100"), true, false, QString(), c));
    EXPECT_EQ(proxy.roundTrips() - before, 1) << "a typed code's version, numbers and bands together";
}

TEST_P(MediRecord, OnlyTheTwentySmallestBandsLoadInBoundOrder)
{
    // The row's own count of 7 agrees neither with the 22 bands planted nor with the 20 loaded, so
    // the result shows where the count came from.
    addMedi("A100", "20050101", " ", " ", " ", {"agewtcount_i"}, {7});
    // Row numbers run against the bounds: row 1 holds bound 22 and row 22 holds bound 1. Taking
    // the first 20 by row number would give bounds 3 to 22 instead of 1 to 20.
    for (int i = 22; i >= 1; --i)
        exec(Sql("INSERT INTO mediagewt (code_t, row_i, agewt_s, yb_t) VALUES (?, ?, ?, ?)",
                 {"A100", 23 - i, double(i), QStringLiteral(" Y%1 ").arg(i)}));
    Class_W_Rec_Medi r;
    ASSERT_TRUE(r.Find_B("20050101", "A100", true, false));
    EXPECT_EQ(r.AgeWtCount_I, 20);
    for (int band = 1; band <= 20; ++band)
        EXPECT_EQ(r.AgeWt_S(band), double(band)) << band;
    EXPECT_EQ(r.YB_T(3), QStringLiteral("Y3"));
    // A band past the twentieth reads as 0 instead of failing.
    EXPECT_EQ(r.AgeWt_S(21), 0.0);

    exec(Sql("DELETE FROM mediagewt"));
    ASSERT_TRUE(r.Find_B("20050101", "A100", true, false));
    EXPECT_EQ(r.AgeWtCount_I, 7) << "without band rows the row's count stays";
}

TEST_P(MediRecord, SavedBandsCloseUpAndAreSharedByEveryVersion)
{
    addVersions();
    Class_W_Rec_Medi r = version("A100", "20050701", "Y100");
    // The middle band has bound 0 and counts as unused. Bands 1 and 3 are stored as rows 1 and 2,
    // so U3 moves up with its bound of 20.
    const double bounds[] = {10, 0, 20};
    for (int band = 1; band <= 3; ++band) {
        r.setAgeWt_S(band, bounds[band - 1]);
        r.setDos_S(band, band);
        r.setYB_T(band, QStringLiteral("U%1").arg(band));
    }
    ASSERT_EQ(r.Insert_B(true), orv::app::Verdict::done());
    // The save also corrects the count in the record itself, not just in the table.
    EXPECT_EQ(r.AgeWtCount_I, 2);
    EXPECT_EQ(column(Sql("SELECT row_i FROM mediagewt WHERE code_t = ? ORDER BY row_i", {"A100"}), "row_i"),
              (QStringList{"1", "2"}));
    EXPECT_EQ(column(Sql("SELECT yb_t FROM mediagewt WHERE code_t = ? ORDER BY row_i", {"A100"}), "yb_t"),
              (QStringList{"U1", "U3"}));

    // The save was made for the version of 20050701; reading the one of 20050101 shows that the
    // bands are not kept by date.
    Class_W_Rec_Medi first;
    ASSERT_TRUE(first.Find_B("20050101", "A100", false, false));
    EXPECT_EQ(first.AgeWtCount_I, 2) << "the first version sees the new bands";
    EXPECT_EQ(first.AgeWt_S(2), 20.0);
}

TEST_P(MediRecord, NumbersStoredOnlyForPositionsOneToThirtySix)
{
    Class_W_Rec_Medi r = version("A100", "20050101", "Y100");
    // Both sides of each limit: the record holds positions up to 60, and the table gets 1 to 36.
    // So N60 can be read back before the save but is not stored, and 61 is dropped at once.
    for (int position : {0, 1, 36, 37, 60, 61})
        r.setSuTakHosNo_T(position, QStringLiteral(" N%1 ").arg(position));
    EXPECT_EQ(r.SuTakHosNo_T(60), QStringLiteral("N60"));
    EXPECT_EQ(r.SuTakHosNo_T(61), QString());
    ASSERT_EQ(r.Insert_B(false), orv::app::Verdict::done());
    EXPECT_EQ(column(Sql("SELECT kwa_i FROM medisutakkwa ORDER BY kwa_i"), "kwa_i"), (QStringList{"1", "36"}));

    // Planted past the save, because loading must keep to 36 as well even though the record has
    // room for position 40.
    exec(Sql("INSERT INTO medisutakkwa (ymd_t, code_t, kwa_i, sutakhosno_t) VALUES (?, ?, ?, ?)",
             {"20050101", "A100", 40, "X"}));
    Class_W_Rec_Medi back;
    ASSERT_TRUE(back.Find_B("20050101", "A100", false, true));
    EXPECT_EQ(back.SuTakHosNo_T(1), QStringLiteral("N1"));
    EXPECT_EQ(back.SuTakHosNo_T(36), QStringLiteral("N36"));
    EXPECT_EQ(back.SuTakHosNo_T(40), QString());
}

TEST_P(MediRecord, SaveReplacesTheNumbersOfTheTrimmedCode)
{
    // Two old numbers under different spellings of the code. The save has to match without regard
    // to case and blanks, or OLD2 would survive beside NEW3.
    exec(Sql("INSERT INTO medisutakkwa (ymd_t, code_t, kwa_i, sutakhosno_t) VALUES (?, ?, ?, ?)",
             {"20050101", "A100", 1, "OLD1"}));
    exec(Sql("INSERT INTO medisutakkwa (ymd_t, code_t, kwa_i, sutakhosno_t) VALUES (?, ?, ?, ?)",
             {"20050101", "a100", 2, "OLD2"}));
    Class_W_Rec_Medi r = version(" A100 ", "20050101", "Y100");
    r.setSuTakHosNo_T(3, QStringLiteral("NEW3"));
    ASSERT_EQ(r.Insert_B(false), orv::app::Verdict::done());
    EXPECT_EQ(column(Sql("SELECT sutakhosno_t FROM medisutakkwa"), "sutakhosno_t"), QStringList{"NEW3"});
    EXPECT_EQ(column(Sql("SELECT code_t FROM medi"), "code_t"), QStringList{"A100"});
}

// `storedName` is the name the version has afterwards: the record's new one if the save went
// through, the planted one if it was cancelled.
struct QuestionCase {
    const char *name;
    const char *newCodeY;
    int answer; // 0: no question expected
    bool saved;
    const char *storedName;
};

const QuestionCase kQuestions[] = {
    {"same_insurance_code_in_another_case_overwrites_silently", "y100", 0, true, "새이름"},
    {"changed_insurance_code_answered_ok", "Y999", Msg::OK, true, "새이름"},
    {"changed_insurance_code_cancelled", "Y999", Msg::Cancel, false, "가2"},
};

class MediQuestions : public MediFixture<DbCaseTest<QuestionCase>>
{
};

TEST_P(MediQuestions, ExistingVersionUnderAnotherInsuranceCodeAsksFirst)
{
    const QuestionCase &c = row();
    addVersions();
    // The answer has to be waiting before the save, because the question is asked inside
    // `Insert_B`.
    if (c.answer)
        msgs->answer(c.answer);
    // The lower-case code must meet the stored A100. If it were taken for another item, no
    // question would come and a fourth row would appear.
    Class_W_Rec_Medi r = version("a100", "20050701", c.newCodeY);
    EXPECT_EQ(r.Insert_B(false).ok, c.saved);
    if (c.answer) {
        // Asserted, since the lines below read the first message.
        ASSERT_EQ(msgs->shown().size(), 1);
        EXPECT_EQ(msgs->shown().at(0).text,
                  u("수가코드 A100에 가2 자료가 있습니다.") + QLatin1Char('\n') + u("저장하시겠습니까?"));
        EXPECT_EQ(msgs->shown().at(0).title, u("확인"));
        EXPECT_EQ(msgs->shown().at(0).style, Msg::OKCancel);
    } else {
        EXPECT_TRUE(msgs->texts().isEmpty());
    }
    EXPECT_EQ(column(Sql("SELECT nmk_t FROM medi WHERE ymd_t = ?", {"20050701"}), "nmk_t"),
              QStringList{QString::fromUtf8(c.storedName)})
        << "one row for the version, whatever the letter case";
    // The three rows of `addVersions`: an overwrite adds none and a cancelled save removes none.
    EXPECT_EQ(rows("medi"), 3);
}

ORV_DB_CASE_TEST_SUITE(MediQuestions, kQuestions);

TEST_P(MediRecord, SaveCutsAndUpperCasesAndKeepsTheBasisUnlessAsked)
{
    // The stored basis is 2 and the record will carry 1, so the read-back tells whether the save
    // touched it.
    addMedi("A100", "20050101", "Y100", u("가"), " ", {"agewt_i"}, {2});
    Class_W_Rec_Medi r = version("A100", "20050101", "y100");
    // Cut to 50 syllables, which at two bytes each are 100 bytes.
    r.NmK_T = QString(60, QChar(0xAC00)); // 60 syllables, 120 bytes
    r.CodeDisAdd1_T = QStringLiteral("j20.9");
    r.AgeWt_I = 1;
    ASSERT_EQ(r.Insert_B(false), orv::app::Verdict::done());
    Class_W_Rec_Medi back;
    ASSERT_TRUE(back.Find_B("20050101", "A100", false, true));
    EXPECT_EQ(back.NmK_T, QString(50, QChar(0xAC00)));
    EXPECT_EQ(back.CodeY_T, QStringLiteral("Y100"));
    EXPECT_EQ(back.CodeDisAdd1_T, QStringLiteral("J20.9"));
    EXPECT_EQ(back.AgeWt_I, 2) << "the stored basis stays";
    EXPECT_EQ(back.NmE_T, QString()) << "an empty text is stored as a blank";

    // With true the save takes over the basis too, so the 2 becomes 1.
    ASSERT_EQ(r.Insert_B(true), orv::app::Verdict::done());
    ASSERT_TRUE(back.Find_B("20050101", "A100", false, true));
    EXPECT_EQ(back.AgeWt_I, 1);

    // The record's 2 is not used for a new row either when the argument is false.
    Class_W_Rec_Medi fresh = version("B200", "20050101", "Z1");
    fresh.AgeWt_I = 2;
    ASSERT_EQ(fresh.Insert_B(false), orv::app::Verdict::done());
    ASSERT_TRUE(back.Find_B("20050101", "B200", false, true));
    EXPECT_EQ(back.AgeWt_I, 0) << "a new row keeps the default";
}

TEST_P(MediRecord, RefusedSavesWriteNothingAndSayNothing)
{
    // A date of seven digits and a code of blanks: each alone is enough to refuse the save.
    for (const auto &[ymd, code] : {std::pair{"2005010", "A100"}, std::pair{"20050101", "  "}}) {
        Class_W_Rec_Medi r = version(code, ymd, "Y1");
        EXPECT_EQ(r.Insert_B(true), orv::app::Verdict::failed());
    }
    EXPECT_EQ(rows("medi"), 0);
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_P(MediRecord, FailedSaveLeavesEveryTableAsItWas)
{
    exec(Sql("INSERT INTO medisutakkwa (ymd_t, code_t, kwa_i, sutakhosno_t) VALUES (?, ?, ?, ?)",
             {"20050101", "A100", 1, "OLD1"}));
    // Without the table the band cannot be written. Whatever the save has done by then must be
    // undone, so there is no `medi` row and OLD1 is still in place.
    exec(Sql("DROP TABLE mediagewt"));
    Class_W_Rec_Medi r = version("A100", "20050101", "Y100");
    r.setSuTakHosNo_T(2, QStringLiteral("NEW2"));
    r.setAgeWt_S(1, 10);
    const orv::app::Verdict result = r.Insert_B(true);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.text.isEmpty()) << "the database's error";
    EXPECT_EQ(rows("medi"), 0);
    EXPECT_EQ(column(Sql("SELECT sutakhosno_t FROM medisutakkwa"), "sutakhosno_t"), QStringList{"OLD1"});
}

// The stored version is read before the save (to ask about a changed
// insurance code): when that read fails, its text is the save's verdict,
// for the window to show, and nothing waits for the reporter.
TEST_P(MediRecord, UnreadableVersionGivesTheDatabasesTextAsTheVerdict)
{
    exec(Sql("DROP TABLE medi"));
    Class_W_Rec_Medi r = version("A100", "20050101", "Y100");

    const orv::app::Verdict result = r.Insert_B(false);

    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.text.isEmpty()) << "the database's error";
    EXPECT_EQ(result, orv::app::Verdict::dbError(programDb().Errors));
    EXPECT_FALSE(DbFailures::pending()) << "taken into the verdict";
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// `nmkFirst` sets which name is preferred, with the other one as the fallback. `byInsurance` makes
// `find` an insurance code and leaves item codes unmatched.
struct NameCase {
    const char *name;
    const char *find;
    bool nmkFirst;
    bool validAt;
    bool byInsurance;
    const char *expected;
};

// A100 (20050101): Korean "가", English "Ka"; B200: English only; C300: no names.
const NameCase kNames[] = {
    {"korean_first", "A100", true, true, false, "가"},
    {"english_first", "a100", false, true, false, "Ka"},
    {"korean_missing_gives_english", "B200", true, true, false, "Bee"},
    {"english_missing_gives_korean", "D400", false, true, false, "라"},
    {"no_names", "C300", true, true, false, ""},
    {"exactly_at_a_day_without_a_version", "A100", true, false, false, ""},
    {"by_insurance_code", "ya1", true, true, true, "가"},
    {"item_code_is_not_an_insurance_code", "A100", true, true, true, ""},
    {"blank", "  ", true, true, false, ""},
};

class MediNames : public MediFixture<DbCaseTest<NameCase>>
{
};

TEST_P(MediNames, NameOrderAndFallback)
{
    addMedi("A100", "20050101", "YA1", u("가"), "Ka");
    addMedi("B200", "20050101", "YB2", " ", "Bee");
    addMedi("C300", "20050101", "YC3", " ", " ");
    // The counterpart of B200: a Korean name alone, so asking for English first has to fall back.
    addMedi("D400", "20050101", "YD4", u("라"), " ");
    const NameCase &c = row();
    // Const, because the look-up returns the name and does not load the version into the record.
    const Class_W_Rec_Medi r;
    // The versions date from 20050101. Valid-at on 20050301 reaches them, while an exact search on
    // 20050302 meets no version.
    EXPECT_EQ(r.Find_MediName_T(c.validAt ? "20050301" : "20050302", c.find, c.nmkFirst, c.validAt, c.byInsurance),
              QString::fromUtf8(c.expected));
}

ORV_DB_CASE_TEST_SUITE(MediNames, kNames);

// No date is given, so one version of whatever day is enough. Blanks around the code and its case
// do not matter, and a blank code is never found.
TEST_P(MediRecord, AnyVersionOfTheCode)
{
    addVersions();
    const Class_W_Rec_Medi r;
    EXPECT_TRUE(r.Find_Is_B(" a100"));
    EXPECT_FALSE(r.Find_Is_B("INS1")) << "an insurance code is no item code";
    EXPECT_FALSE(r.Find_Is_B(" "));
}

ORV_DB_TEST_SUITE(MediRecord);

} // namespace
