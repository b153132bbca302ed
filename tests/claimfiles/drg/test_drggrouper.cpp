#include "claimfiles/drg/drggrouper.h"
#include "support/cases.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::claimfiles::drg;

namespace drggrouper {

TEST(DrgGrouperInput, OneRecordOf214BytesAndCrLfInBothVersions)
{
    for (const int version : {1, 2}) {
        SCOPED_TRACE(version);
        DrgLayout layout;
        layout.load(version);
        QStringList texts(41);
        texts[0] = QStringLiteral("12345678");
        texts[1] = QStringLiteral("800101");
        texts[3] = QStringLiteral("20080205");
        texts[4] = QStringLiteral("16");
        texts[6] = QStringLiteral("K359");
        texts[36] = QStringLiteral("B");
        texts[38] = QStringLiteral("L");
        QStringList longer = texts;
        longer << QStringLiteral("RESULT") << QStringLiteral("KEY123"); // fields 42, 43 stay blank
        const QByteArray input = grouperInput(layout, longer);
        ASSERT_EQ(input.size(), 216);
        EXPECT_TRUE(input.endsWith("\r\n"));
        EXPECT_EQ(input.count('\n'), 1);
        const QStringList fields = cutFields(layout.fields(3), input.left(214));
        ASSERT_EQ(fields.size(), 45);
        EXPECT_EQ(fields[0].trimmed(), QStringLiteral("12345678"));
        EXPECT_EQ(fields[6].trimmed(), QStringLiteral("K359"));
        EXPECT_EQ(fields[36], QStringLiteral("B"));
        EXPECT_EQ(fields[37].trimmed(), QString());
        EXPECT_EQ(fields[38], QStringLiteral("L"));
        EXPECT_EQ(input.mid(188, 26), QByteArray(26, ' ')) << "the result fields are left blank";

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("drg2002.in"));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(500, 'x')); // a longer file from an earlier run
        old.close();
        ASSERT_TRUE(Drg_SndtoDRGtmp(path, layout, texts));
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), grouperInput(layout, texts)) << "the file's only line";
        EXPECT_FALSE(Drg_SndtoDRGtmp(dir.filePath(QStringLiteral("missing/drg2002.in")), layout, texts));
    }
}

struct KeyCase {
    const char *name;
    QByteArray content;
    const char *key;
};
QByteArray output(const QByteArray &key, const QByteArray &after = "\r\n")
{
    return QByteArray(190, '0') + key + QByteArray(18, ' ') + after;
}
const KeyCase kKeys[] = {
    {"found", output("G07100"), "G07100"},
    {"blanksKept", output("G071  "), "G071  "},
    {"blank", output("      "), ""},
    {"controlCharacter", output("G07\t00"), ""},
    {"doubleByte", output("G0\xc7\xd1" "00"), ""},
    {"shortLine", QByteArray(195, '0') + "\r\n" + output("G07100"), ""},
    {"onlyTheFirstLine", output("A00100") + output("B00200"), "A00100"},
    {"withoutLineEnd", QByteArray(190, '0') + "X12345", "X12345"},
    {"empty", QByteArray(), ""},
};
class DrgGrouperKey : public ::testing::TestWithParam<KeyCase>
{
};
TEST_P(DrgGrouperKey, IsSixPrintableBytesAt191OfTheFirstLine)
{
    EXPECT_EQ(grouperKey(GetParam().content), QLatin1String(GetParam().key));
}
INSTANTIATE_TEST_SUITE_P(Keys, DrgGrouperKey, ::testing::ValuesIn(kKeys), orvtest::caseName);

TEST(DrgGrouperOutput, IsCompleteOnlyBeyond215Bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drg2002.out"));
    EXPECT_FALSE(grouperOutputComplete(path));
    for (const auto &[size, complete] : std::initializer_list<std::pair<int, bool>>{{215, false}, {216, true}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(size, 'x'));
        f.close();
        EXPECT_EQ(grouperOutputComplete(path), complete) << size;
    }
    EXPECT_FALSE(grouperOutputComplete(dir.path())) << "a folder is no output";
}

} // namespace drggrouper
