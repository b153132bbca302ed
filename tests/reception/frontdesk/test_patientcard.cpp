/*
 * Checks the texts and positions computed for a patient card, with no printer involved: the
 * resident number is masked, and the chart number appears both as text and in two barcodes.
 */
#include "reception/frontdesk/patientcard.h"

#include <gtest/gtest.h>

using namespace orv::reception;

namespace {

// Blanks are trimmed first. From seven characters on, six are kept, then a dash, the seventh and a
// fixed XXXXXX, even if nothing followed the seventh; shorter input comes back unmasked.
TEST(PatientCard, MaskedTexts)
{
    struct Case {
        const char *in;
        const char *out;
    };
    const Case cases[] = {
        {"8001011234567", "800101-1XXXXXX"}, {" 1234567 ", "123456-7XXXXXX"}, {"123456", "123456"},
        {" 12 ", "12"},                       {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(maskedCardText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// The sizes are asserted before at() is used. Both barcodes carry the trimmed number between
// asterisks, the second 1.2 further along y.
TEST(PatientCard, LayoutAtTheStationPositions)
{
    const CardLayout l = cardLayout(QStringLiteral(" 1234 "), QStringLiteral(" 홍길동 "),
                                    QStringLiteral("8001011234567"), orv::app::kCardPosDefaults);
    ASSERT_EQ(l.texts.size(), 3);
    EXPECT_EQ(l.texts.at(0).text, QStringLiteral("1234"));
    EXPECT_FLOAT_EQ(l.texts.at(0).y, 3.7f);
    EXPECT_EQ(l.texts.at(1).text, QStringLiteral("홍길동"));
    EXPECT_EQ(l.texts.at(2).text, QStringLiteral("800101-1XXXXXX"));
    EXPECT_FLOAT_EQ(l.texts.at(2).x, 7.0f);
    ASSERT_EQ(l.barcodes.size(), 2);
    EXPECT_EQ(l.barcodes.at(0).text, QStringLiteral("*1234*"));
    EXPECT_EQ(l.barcodes.at(1).text, QStringLiteral("*1234*"));
    EXPECT_DOUBLE_EQ(l.barcodes.at(1).y - l.barcodes.at(0).y, 1.2);
    EXPECT_DOUBLE_EQ(l.barcodes.at(0).x, 5.0);
    // An empty chart number still prints, as "**".
    EXPECT_EQ(cardLayout({}, {}, {}, orv::app::kCardPosDefaults).barcodes.at(0).text, QStringLiteral("**"));
}

} // namespace
