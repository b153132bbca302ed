/*
 * Covers what is gathered and stored when a patient is opened: the memos of earlier charts, the
 * patient's own memos, the count of pre-examinations, the captions, and a small file with chart
 * number and name. The database tests create just the tables they need, seed them, close the
 * program-wide engine and then call functions that take no connection. The text tests need no
 * database; the one that writes the file redirects the home directory first.
 */
#include "support/cases.h"
#include "support/verdict.h"
#include "support/dbtest.h"
#include "chart/support/chartdb.h"

#include "app/db/class_adoengine.h"
#include "app/text/cp949.h"
#include "chart/chartschema.h"
#include "chartwin/opening/patientopening.h"
#include "reception/receptionschema.h"
#include "reception/records/class_w_rec_person.h"

#include <QFile>

using namespace orv::app;
namespace Opening = orv::chartwin::Opening;

using orvtest::u;

using OpeningData = DbTest;

TEST_P(OpeningData, OldMemosOfTheHundredNewestCharts)
{
    ASSERT_TRUE(createTables({orv::chart::tables()}));
    // 101 charts: the oldest one's memo is past the 100 newest.
    for (int d = 0; d <= 100; ++d) {
        // Day 0 is 2004-01-01, day 50 is 2004-02-20 and day 100 is 2004-04-10, the two later ones
        // being the headings expected below.
        const QString ymd = QDate(2004, 1, 1).addDays(d).toString(QStringLiteral("yyyyMMdd"));
        // Charts with a blank memo still take up places among the hundred but must not produce a
        // heading.
        QString memo = QStringLiteral(" ");
        if (d == 0)
            memo = QStringLiteral("too old");
        else if (d == 50)
            memo = u("두번째\r\n줄");
        else if (d == 100)
            memo = QStringLiteral("newest ");
        // `kwa_i` alternates between 1 and 2, and the three memos fall on even days, so on 1. If
        // the hundred were counted within one value, only 51 charts would qualify and "too old"
        // would show up.
        exec(Sql("INSERT INTO chart_head (chartno_t, ymd_t, kwa_i, ipwe_i, mymemo_t) VALUES ('100', ?, ?, 1, ?)",
                 {ymd, d % 2 + 1, memo}));
    }
    // Newer than the other charts but of another patient, so its "x" must not appear.
    exec(Sql("INSERT INTO chart_head (chartno_t, ymd_t, kwa_i, ipwe_i, mymemo_t) VALUES ('200', '20050101', 1, 1, 'x')"));
    AdoEngine().Close_Db();

    // Newest first, with CR LF between entries and none after the last. The memo's own line break
    // and the blank after "newest" are kept.
    EXPECT_EQ(Opening::OldMemo_Load(QStringLiteral(" 100 ")),
              QStringLiteral("[ 2004-04-10 ] --------------------\r\nnewest \r\n[ 2004-02-20 ] --------------------\r\n") +
                  u("두번째\r\n줄"));
    EXPECT_EQ(Opening::OldMemo_Load(QStringLiteral(" ")), QString());
}

TEST_P(OpeningData, PatientMemosStoredCutAndBound)
{
    ASSERT_TRUE(createTables({orv::reception::tables()}));
    exec(Sql("INSERT INTO person (chartno_t, memo_t, memosend_t) VALUES ('100', 'a', 'b')"));
    AdoEngine().Close_Db();

    // 1 selects `memo_t` and 0 `memosend_t`. The quote would end a literal if the text were pasted
    // into the statement; as a bound value it is stored like other text, with the outer blanks
    // trimmed.
    EXPECT_EQ(Opening::savePatientMemo(QStringLiteral(" 100 "), 1, QStringLiteral(" it's '; DROP TABLE person; -- ")),
              Verdict::done());
    EXPECT_EQ(Opening::savePatientMemo(QStringLiteral("100"), 0, QString()), Verdict::done());

    EXPECT_EQ(orvtest::rows(Sql("SELECT memo_t FROM person WHERE chartno_t = '100'")).value(0),
              QStringLiteral("it's '; DROP TABLE person; --"));
    // An empty memo is stored as one blank, so the old "b" is replaced and the column does not end
    // up empty.
    EXPECT_EQ(orvtest::rows(Sql("SELECT memosend_t FROM person WHERE chartno_t = '100'")).value(0), QStringLiteral(" "));
    EXPECT_EQ(Opening::savePatientMemo(QStringLiteral(" "), 1, QStringLiteral("x")), Verdict::failed())
        << "no patient: nothing stored, nothing to show";
}

TEST_P(OpeningData, PreExaminationCount)
{
    // Creating `yejin` alone also shows that the count needs no other table.
    ASSERT_TRUE(createTables({orvtest::tablesNamed(orv::reception::tables(), {QStringLiteral("yejin")})}));
    exec(Sql("INSERT INTO yejin (chartno_t, ymd_t) VALUES ('100', '20050610')"));
    exec(Sql("INSERT INTO yejin (chartno_t, ymd_t) VALUES ('200', '20050612')"));
    AdoEngine().Close_Db();
    EXPECT_EQ(Opening::preExaminationCount(QStringLiteral("100"), QStringLiteral("20050610")), 1);
    EXPECT_EQ(Opening::preExaminationCount(QStringLiteral("100"), QStringLiteral("20050611")), 0) << "another date";
    EXPECT_EQ(Opening::preExaminationCount(QStringLiteral("100"), QStringLiteral("20050612")), 0) << "another patient";
}

ORV_DB_TEST_SUITE(OpeningData);

TEST(OpeningTexts, CaptionAndHandOffFile)
{
    // Has to exist before the first write, so that the file lands in the temporary home and not in
    // the user's own.
    orvtest::TempHome home;
    Class_W_Rec_Person p;
    p.PiName_T = u("홍아버지");
    p.JohapNo_T = QStringLiteral("J2");
    p.JohapNm_T = u("조합");
    p.JungNo_T = QStringLiteral("222");
    p.TelHome_T = QStringLiteral("02-123");
    p.Post_T = QStringLiteral("12345");
    p.Addr1_T = u("서울");
    p.Addr2_T = u("1번지");
    EXPECT_EQ(Opening::patientCaption(u("김의사"), p),
              u("OrvSql User : 김의사 | [홍아버지] 기호(J2조합) 증번호(222) Tel(02-123) Addr(12345)서울 1번지"));

    const QByteArray expected = QByteArray("100\r\n") + Cp949::encode(u("홍길동")) + "\r\n";
    EXPECT_EQ(Opening::captureBytes(QStringLiteral(" 100 "), u(" 홍길동 ")), expected);
    EXPECT_EQ(Opening::captureBytes(QStringLiteral("100"), u("홍\r\n길\t동")), expected)
        << "a name stored with CR LF and a tab stays the second line";
    // "100" and CR LF are 5 bytes, three syllables in CP949 are 6, and the last CR LF adds 2.
    EXPECT_EQ(expected.size(), 13);
    ASSERT_TRUE(Opening::writeCaptureFile(QStringLiteral("100"), u("홍길동")));
    // The second write must replace the file; appending would leave 26 bytes.
    ASSERT_TRUE(Opening::writeCaptureFile(QStringLiteral("100"), u("홍길동")));
    QFile f(Opening::captureFile());
    EXPECT_TRUE(Opening::captureFile().startsWith(home.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), expected);
    // The file holds a patient's name, so the read and write bits of group and others must be off.
    EXPECT_EQ(f.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

TEST(OpeningTexts, MemosCountsAndCaptions)
{
    // 29 Hangul syllables and "ab" are 60 bytes; one more syllable would split.
    const QString fits = QString(29, QChar(0xAC00)) + QStringLiteral("ab");
    EXPECT_EQ(Opening::patientMemoText(fits + QChar(0xAC00)), fits);
    // 58 bytes and "a" make 59. One byte is left, but a syllable needs two, so the text stays at
    // 59.
    EXPECT_EQ(Opening::patientMemoText(QString(29, QChar(0xAC00)) + QStringLiteral("a") + QChar(0xAC00)),
              QString(29, QChar(0xAC00)) + QStringLiteral("a"));
    EXPECT_EQ(Opening::patientMemoText(QStringLiteral("   ")), QStringLiteral(" "));

    struct CountRow {
        short year, month;
        const char *text;
    };
    // The text is empty only when both counts are 0; a single 0 is written out, as in "1/0".
    const CountRow counts[] = {{0, 0, ""}, {1, 0, "1/0"}, {0, 2, "0/2"}, {12, 3, "12/3"}};
    for (const CountRow &c : counts)
        EXPECT_EQ(Opening::chronicCountText(c.year, c.month), QString::fromLatin1(c.text));
    // A balance of 0 shows a fixed label in place of the number.
    EXPECT_EQ(Opening::balanceCaption(0), u("외래입원"));
    EXPECT_EQ(Opening::balanceCaption(15000), QStringLiteral("15000"));
    EXPECT_EQ(Opening::physiotherapyCountText(7), QStringLiteral("PT:7"));
}
