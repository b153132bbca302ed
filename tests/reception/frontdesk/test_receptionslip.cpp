/*
 * Checks the reception slip from the panel's values to the bytes sent to the printer. Codes are
 * turned into texts, each of the slip's rows gets a label, a value and a mark, and
 * Print_Reception_Slip writes the marked rows to a buffer that is compared with stored golden
 * output. The marks and the printer's destination come from a settings file that the fixture's
 * tests share, so it is removed around each of them.
 */
#include "reception/frontdesk/receptionslip.h"

#include "reception/golden.h"
#include "reception/registration/registrationpanel.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

using namespace orv::reception;
using orvtest::firstDifference;
using orvtest::golden;

namespace {

// The front desk's values of rows 1 to 25, the coded combos as listed.
QList<SlipItem> items(const QString &relation, const QString &insurer, const QStringList &marks)
{
    // One value per slip row in label order. The list must not be shorter than kSlipItems, because
    // the loop below reads it with at().
    const QStringList values = {
        QStringLiteral("1234"), QStringLiteral("홍길동"), QStringLiteral("800101-1******"),
        QStringLiteral("02-123-4567"), QString(), QStringLiteral("010-1234-5678"), QStringLiteral("123-456"),
        QStringLiteral("서울시 중구"), QStringLiteral("1번지"), codedItemText(QStringLiteral("01.건강보험")),
        codedItemText(QStringLiteral("02.초진")), codedItemText(QString()), codedItemText(QStringLiteral("03.외래")),
        codedItemText(QStringLiteral("01.내과")), codedItemText(QStringLiteral("1.제1진료실")),
        QStringLiteral("  전달 "), QStringLiteral("메모"), QStringLiteral("20050101"), QStringLiteral("11111"),
        QStringLiteral("서울조합"), QStringLiteral("123"), QStringLiteral("홍아버지"),
        QStringLiteral("500101-1******"), relationText(relation), insurerClassText(insurer),
    };
    QList<SlipItem> out;
    // marks.value(i) gives an empty mark when the list is too short, which allows settings without
    // a full set of marks.
    for (int i = 0; i < kSlipItems; ++i)
        out << SlipItem{slipLabels().at(i), values.at(i), marks.value(i)};
    return out;
}

// Prints into memory in place of a device; lineSkip is passed on unchanged.
QByteArray printed(const QList<SlipItem> &rows, int lineSkip)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    Print_Reception_Slip(buf, rows, lineSkip);
    return bytes;
}

class ReceptionSlip : public ::testing::Test
{
protected:
    // Removed before the test as well, so a file left by an interrupted run cannot supply marks or
    // a destination.
    void SetUp() override { QFile::remove(slipSettingsFile()); }
    void TearDown() override { QFile::remove(slipSettingsFile()); }
};

TEST_F(ReceptionSlip, GoldenBytes)
{
    // Marks as the settings file keeps them: blank, 0 and text print nothing,
    // "2x" and "-1" print.
    QStringList someMarks(kSlipItems);
    someMarks[0] = QStringLiteral("1");
    someMarks[1] = QStringLiteral("1");
    someMarks[2] = QStringLiteral("0");
    someMarks[4] = QStringLiteral("abc");
    someMarks[9] = QStringLiteral("2x");
    someMarks[14] = QStringLiteral(" 1 ");
    someMarks[23] = QStringLiteral("3");
    someMarks[24] = QStringLiteral("-1");
    ASSERT_TRUE(writeSlipSettings({someMarks, QStringLiteral("  /dev/usb/lp0 ")}));
    bool exists = false;
    // Kept in memory on purpose: the file is deleted below, and these marks are still needed for
    // the second golden case.
    const SlipSettings saved = readSlipSettings(&exists);
    ASSERT_TRUE(exists);
    EXPECT_EQ(saved.destination, QStringLiteral("/dev/usb/lp0"));

    // With the file gone, exists must turn from true to false, and the destination falls back to
    // LPT1.
    QFile::remove(slipSettingsFile());
    const SlipSettings none = readSlipSettings(&exists);
    EXPECT_FALSE(exists);
    EXPECT_EQ(slipDestination(none.destination), QStringLiteral("LPT1."));

    struct Case {
        const char *golden;
        QList<SlipItem> rows;
        int lineSkip;
    };
    // The second case combines relation 7 and insurer 3, codes that have no text, with marks on
    // both rows, so it covers marked rows whose value is empty. It is also the one case with a
    // line skip. The third prints with the marks of a missing file.
    const Case cases[] = {
        {"slip_all_marked", items(QStringLiteral("1"), QStringLiteral("2"), QStringList(kSlipItems, QStringLiteral("1"))), 0},
        {"slip_out_of_range", items(QStringLiteral("7"), QStringLiteral("3"), saved.marks), 3},
        {"slip_no_settings", items(QStringLiteral("-1"), QStringLiteral("x"), none.marks), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(firstDifference(printed(c.rows, c.lineSkip), golden(QString::fromLatin1(c.golden))), "") << c.golden;
}

TEST(ReceptionSlipRules, CodedTextsRelationsAndInsurers)
{
    struct Coded {
        const char *item;
        const char *text;
    };
    // The text starts after the first dot, whatever the length of the code before it: 12.a.b gives
    // a.b, keeping the second dot. An item without a dot, such as AB, gives nothing.
    const Coded coded[] = {
        {"01.건강보험", "건강보험"}, {"1.제1진료실", "제1진료실"}, {"3.김철수 선생님", "김철수 선생님"},
        {"", ""},                    {"12.a.b", "a.b"},           {"AB", ""},
    };
    for (const Coded &c : coded)
        EXPECT_EQ(codedItemText(QString::fromUtf8(c.item)), QString::fromUtf8(c.text)) << c.item;

    // Paired by index with the cells below, so both lists need the same length. Codes 0 to 4 have
    // a text, a leading blank is tolerated, and 5 and -1 give an empty one.
    const QStringList relations = {QStringLiteral("본인"), QStringLiteral("배우자"), QStringLiteral("자녀"),
                                   QStringLiteral("부모"), QStringLiteral("기타"), QString(), QString()};
    const QStringList cells = {QStringLiteral("0"), QStringLiteral(" 1"), QStringLiteral("2"), QStringLiteral("3"),
                               QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("-1")};
    for (int i = 0; i < cells.size(); ++i)
        EXPECT_EQ(relationText(cells.at(i)), relations.at(i)) << i;
    EXPECT_EQ(relationText(QString()), QString());
    EXPECT_EQ(insurerClassText(QStringLiteral("0")), QStringLiteral("일반"));
    EXPECT_EQ(insurerClassText(QStringLiteral("1")), QStringLiteral("보험공단"));
    EXPECT_EQ(insurerClassText(QStringLiteral("2")), QStringLiteral("의료보호"));
    EXPECT_EQ(insurerClassText(QStringLiteral("3")), QString());
    EXPECT_EQ(insurerClassText(QStringLiteral("")), QString());
}

TEST(ReceptionSlipRules, ValuesFromThePanel)
{
    // Each field gets a text naming its own index, so a value in the wrong slip row is recognised
    // at once.
    RegistrationPanel p;
    for (int i = 0; i < 3; ++i)
        p.mask[i] = QStringLiteral("m%1").arg(i);
    for (int i = 0; i < 9; ++i)
        p.text[i] = QStringLiteral("t%1").arg(i);
    // The last two card fields are codes: relation 3 becomes 부모, while insurer class 9 has no text
    // and leaves the last row empty.
    p.cards << JoHapCardRow{QStringLiteral("20050101"), QStringLiteral("11111"), QStringLiteral("서울조합"),
                            QStringLiteral("123"), QStringLiteral("홍아버지"), QStringLiteral("500101"),
                            QStringLiteral("3"), QStringLiteral("9")};
    // Five combos for six coded rows. The missing sixth must give an empty value in row 15 and not
    // push t6 up into its place.
    const QStringList combos = {QStringLiteral("01.건강보험"), QStringLiteral("02.초진"), QString(),
                                QStringLiteral("03.외래"), QStringLiteral("01.내과")};
    const QStringList want = {
        QStringLiteral("m0"),       QStringLiteral("t0"),    QStringLiteral("m1"),       QStringLiteral("t1"),
        QStringLiteral("t2"),       QStringLiteral("t3"),    QStringLiteral("m2"),       QStringLiteral("t4"),
        QStringLiteral("t5"),       QStringLiteral("건강보험"), QStringLiteral("초진"),     QString(),
        QStringLiteral("외래"),     QStringLiteral("내과"),  QString(),                  QStringLiteral("t6"),
        QStringLiteral("t7"),       QStringLiteral("20050101"), QStringLiteral("11111"), QStringLiteral("서울조합"),
        QStringLiteral("123"),      QStringLiteral("홍아버지"), QStringLiteral("500101"), QStringLiteral("부모"),
        QString(),
    };
    // t8 is set on the panel but has no row on the slip, so it is absent from the expected list.
    EXPECT_EQ(slipValues(p, combos), want);
    // No card row: the card values are empty.
    p.cards.clear();
    // Rows 18 to 25, indexes 17 to 24, come from the card. The list must keep its full length
    // without one, or labels and values would no longer line up.
    const QStringList noCard = slipValues(p, combos);
    ASSERT_EQ(noCard.size(), kSlipItems);
    for (int i = 17; i < kSlipItems; ++i)
        EXPECT_EQ(noCard.at(i), QString()) << i;
}

TEST_F(ReceptionSlip, SettingsRoundTripTrimmedAndExtraLinesIgnored)
{
    QStringList marks(kSlipItems);
    marks[0] = QStringLiteral(" 1 ");
    marks[24] = QStringLiteral("1");
    ASSERT_TRUE(writeSlipSettings({marks, QStringLiteral("\\\\server\\printer")}));
    {
        // The inner block closes the file before the settings are read again, so the appended line
        // has left the write buffer.
        QFile f(slipSettingsFile());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("extra\r\n");
    }
    // The appended line comes after everything that was written, and must change neither the
    // number of marks nor the destination.
    const SlipSettings s = readSlipSettings();
    ASSERT_EQ(s.marks.size(), kSlipItems);
    EXPECT_EQ(s.marks.at(0), QStringLiteral("1"));
    // An unset mark between set ones comes back empty, so the mark at index 24 keeps its position.
    EXPECT_EQ(s.marks.at(1), QString());
    EXPECT_EQ(s.marks.at(24), QStringLiteral("1"));
    EXPECT_EQ(s.destination, QStringLiteral("\\\\server\\printer"));
}

} // namespace
