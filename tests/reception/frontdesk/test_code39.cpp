#include "reception/frontdesk/code39.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace orv::reception;

namespace {

TEST(Code39, EveryCharacterHasThreeWideElements)
{
    const QString all = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%");
    QStringList seen;
    for (const QChar c : all) {
        const QString e = code39Elements(c);
        ASSERT_EQ(e.size(), 9) << c.toLatin1();
        EXPECT_EQ(e.count(u'1'), 3) << c.toLatin1();
        EXPECT_FALSE(seen.contains(e)) << c.toLatin1() << " repeats a pattern";
        seen << e;
    }
    EXPECT_EQ(code39Elements(u'a'), QString());
    EXPECT_EQ(code39Elements(QChar(0xD64D)), QString());
}

TEST(Code39, ModulesOfAStartedChartNumber)
{
    // '*' n w n n w n w n n, gap, '1' w n n w n n n n w, gap, '*'.
    const QString star = QStringLiteral("100010111011101");
    const QString one = QStringLiteral("111010001010111");
    EXPECT_EQ(code39Modules(QStringLiteral("*1*")), star + u'0' + one + u'0' + star);
    // Each character is 6 narrow + 3 wide elements: 15 modules at 1:3, 16 with its gap.
    EXPECT_EQ(code39Modules(QStringLiteral("*123456*")).size(), 8 * 15 + 7);
    EXPECT_EQ(code39Modules(QStringLiteral("*12a*")), QString());
    EXPECT_EQ(code39Modules(QStringLiteral("*1*"), 2).size(), 3 * 12 + 2);
}

} // namespace
