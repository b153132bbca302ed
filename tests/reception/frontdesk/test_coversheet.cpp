/*
 * Checks how the cover sheet's settings file is written and read back, and how its rows and a
 * patient's values become the texts to print. Settings travel through writeCoverSettings() and
 * readCoverSettings() as rows of strings; coverTexts() interprets those strings as numbers and
 * joins the rows with the values to print. The file tests share the one path given by
 * coverSettingsFile(), so they rely on its removal around each test.
 */
#include "reception/frontdesk/coversheet.h"
#include "reception/registration/registrationpanel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace orv::reception;

namespace {

// Removes the settings file before as well as after each test, so that a file left by an aborted
// run cannot be taken for the defaults.
class CoverSheet : public ::testing::Test
{
protected:
    void SetUp() override { QFile::remove(coverSettingsFile()); }
    void TearDown() override { QFile::remove(coverSettingsFile()); }
    static void writeRaw(const QByteArray &bytes)
    {
        // The folder may not exist yet in a fresh data folder.
        QDir().mkpath(QFileInfo(coverSettingsFile()).absolutePath());
        QFile f(coverSettingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(CoverSheet, SettingsRoundTripAndDefaults)
{
    // Starts as true so that the false expected below can only come from the call.
    bool exists = true;
    const QList<CoverRow> none = readCoverSettings(&exists);
    EXPECT_FALSE(exists);
    ASSERT_EQ(none.size(), kCoverRows);
    EXPECT_TRUE(coverTexts(none, QStringList(kCoverRows, QStringLiteral("x"))).isEmpty()) << "a blank page";
    EXPECT_EQ(none.at(0).size, QStringLiteral("12"));

    QList<CoverRow> rows(kCoverRows);
    rows[0] = {QStringLiteral(" 3 "), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("1")};
    rows[27] = {QStringLiteral("20"), QStringLiteral("40"), QStringLiteral("9.5"), QString()};
    ASSERT_TRUE(writeCoverSettings(rows));
    QFile f(coverSettingsFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first line shows the blanks of " 3 " trimmed; the second is a row left untouched, whose
    // empty size is written as 12.
    EXPECT_TRUE(f.readAll().startsWith(" 3, 10, 15, 1\r\n , , 12, \r\n"));
    f.close();
    const QList<CoverRow> back = readCoverSettings(&exists);
    EXPECT_TRUE(exists);
    EXPECT_EQ(back.at(0).y, QStringLiteral("3"));
    EXPECT_EQ(back.at(0).x, QStringLiteral("10"));
    EXPECT_EQ(back.at(0).size, QStringLiteral("15"));
    EXPECT_EQ(back.at(0).bold, QStringLiteral("1"));
    EXPECT_EQ(back.at(27).size, QStringLiteral("9.5"));
}

TEST_F(CoverSheet, SizesAndShortLines)
{
    // Size 0, empty size, a line of two parts, a line of one part.
    writeRaw(" 1, 2, 0, 1\r\n 3, 4, , 0\r\n 5, 6\r\n 7\r\n");
    // A missing part reads as an empty string and does not shift the others: the line "5, 6" gives
    // x 6 and an empty bold.
    const QList<CoverRow> rows = readCoverSettings();
    ASSERT_EQ(rows.size(), kCoverRows);
    EXPECT_EQ(rows.at(0).size, QStringLiteral("12"));
    EXPECT_EQ(rows.at(1).size, QStringLiteral("12"));
    EXPECT_EQ(rows.at(2).x, QStringLiteral("6"));
    EXPECT_EQ(rows.at(2).bold, QString());
    EXPECT_EQ(rows.at(3).y, QStringLiteral("7"));
    EXPECT_EQ(rows.at(3).x, QString());
}

TEST(CoverSheetRules, OnlyRowsWithBothPositionsPrint)
{
    struct Case {
        const char *y, *x, *size, *bold;
        bool printed;
        double wantSize;
        bool wantBold;
    };
    // A position must be a number other than 0, so x "0" and y "a" both drop the row. A size of
    // "0" or "x" falls back to 12. Bold is compared as a number: "1.0" counts as 1, while "2" is
    // not bold.
    const Case cases[] = {
        {"3", "10", "15", "1", true, 15, true},  {"3", "0", "12", "", false, 0, false},
        {"", "10", "12", "", false, 0, false},    {"a", "10", "12", "", false, 0, false},
        {"2", "5", "0", "2", true, 12, false},   {"2", "5", "x", "1.0", true, 12, true},
    };
    for (const Case &c : cases) {
        const QList<CoverRow> rows = {{QString::fromLatin1(c.y), QString::fromLatin1(c.x), QString::fromLatin1(c.size),
                                       QString::fromLatin1(c.bold)}};
        const QList<CoverText> t = coverTexts(rows, {QStringLiteral(" 홍길동 ")});
        ASSERT_EQ(t.size(), c.printed ? 1 : 0) << c.y << "," << c.x;
        if (!c.printed)
            continue;
        EXPECT_EQ(t.at(0).text, QStringLiteral("홍길동"));
        EXPECT_EQ(t.at(0).size, c.wantSize);
        EXPECT_EQ(t.at(0).bold, c.wantBold);
    }
}

TEST(CoverSheetRules, FirstVisitDateAgeAndSex)
{
    RegistrationPanel p;
    p.age = QStringLiteral("25.05");
    p.sex = QStringLiteral("남");
    p.ymdStart = QStringLiteral("20040301");
    const QDate today(2005, 6, 10);
    QStringList v = coverValues(p, {}, today);
    ASSERT_EQ(v.size(), kCoverRows);
    EXPECT_EQ(v.at(25), QStringLiteral("25.05"));
    EXPECT_EQ(v.at(26), QStringLiteral("남"));
    EXPECT_EQ(v.at(27), QStringLiteral("2004-03-01"));
    // With no stored start date the date passed in takes its place.
    p.ymdStart.clear();
    EXPECT_EQ(coverValues(p, {}, today).at(27), QStringLiteral("2005-06-10")) << "a new patient: today";
    EXPECT_EQ(coverLabels().size(), kCoverRows);
    EXPECT_EQ(coverLabels().at(27), QStringLiteral("초진일자"));
}

} // namespace
