#include "masterdata/masterdatatest.h"

#include "support/verdict.h"

#include "app/appschema.h"
#include "app/organiser/subfunction_holidays.h"
#include "masterdata/holiday/holidaydesk.h"

using namespace orv::app;
using namespace orv::masterdata;

namespace {

// The base's `holiday` table, which the holiday window writes.
class HolidayDesk : public MasterdataDbTest
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return MasterdataDbTest::initialTables() << orv::app::tables();
    }
    QStringList holidays() { return rows(Sql("SELECT ymd_t, nm_t FROM holiday ORDER BY ymd_t"), {"ymd_t", "nm_t"}); }
};

struct KeyCase {
    const char *name;
    const char *typed;
    const char *key; // nullptr: no key
    bool refused = false; // told, naming the box; else nothing happens
};

const KeyCase kKeys[] = {
    {"month_and_day", "0505", "^^^^0505"},
    {"leap_day", "0229", "^^^^0229"},
    {"month_13_refused", "1345", nullptr, true},
    {"no_such_day_refused", "0230", nullptr, true},
    {"blanks_trimmed", " 1225", "^^^^1225"},
    {"three_digits", "050", nullptr},
    {"five_characters", "05055", nullptr},
    {"empty", "", nullptr},
};

class HolidayKeys : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(HolidayKeys, FixedKey)
{
    Verdict refused;
    const std::optional<QString> key = HolidayFixedKey(QString::fromUtf8(GetParam().typed), refused);
    ASSERT_EQ(key.has_value(), GetParam().key != nullptr);
    if (key) {
        EXPECT_EQ(*key, QString::fromUtf8(GetParam().key));
    }
    EXPECT_EQ(refused.ok, !GetParam().refused);
    if (GetParam().refused) {
        EXPECT_TRUE(refused.text.startsWith(QStringLiteral("공휴 일자에는 월일을 "))) << refused.text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Holiday, HolidayKeys, ::testing::ValuesIn(kKeys), orvtest::caseName);

TEST(HolidayRules, MovableKeyAndNameCheck)
{
    EXPECT_EQ(HolidayMovableKey(QDate(2005, 9, 18)), QStringLiteral("20050918"));
    EXPECT_EQ(HolidayNameCheck(QStringLiteral("추석")), Verdict::done());
    EXPECT_EQ(HolidayNameCheck(QStringLiteral("  ")),
              Verdict::refused(QStringLiteral("공휴명칭을 입력 하세요"), QStringLiteral("정보 누락"), Msg::Information));
}

TEST_P(HolidayDesk, SaveReplacesTheNameOfItsKeyAndCutsIt)
{
    EXPECT_EQ(HolidaySave(QStringLiteral("^^^^0505"), u("어린이날")), Verdict::done());
    EXPECT_EQ(HolidaySave(QStringLiteral("20050918"), u("추석")), Verdict::done());
    EXPECT_EQ(HolidaySave(QStringLiteral("^^^^0505"), u(" 어린이 날 ")), Verdict::done());
    EXPECT_EQ(holidays(), (QStringList{u("20050918|추석"), u("^^^^0505|어린이 날")})) << "one row per key";
    EXPECT_EQ(HolidaySave(QStringLiteral("20051003"), QString(26, QChar(0xAC00))), Verdict::done());
    EXPECT_EQ(column(Sql("SELECT nm_t FROM holiday WHERE ymd_t = ?", {"20051003"}), "nm_t"),
              QStringList{QString(25, QChar(0xAC00))}) << "cut to 50 bytes";
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_P(HolidayDesk, ListsSplitFixedFromMovableInKeyOrder)
{
    exec(Sql("INSERT INTO holiday (ymd_t, nm_t) VALUES (?, ?), (?, ?), (?, ?), (?, ?)",
             {"^^^^1225", u("성탄절"), "20050918", u("추석"), "^^^^0101", u("신정"), "20050209", u("설날")}));
    const HolidayLists lists = HolidayListsRead();
    EXPECT_EQ(lists.fixed, (QList<HolidayRow>{{"0101", u("신정")}, {"1225", u("성탄절")}}));
    EXPECT_EQ(lists.movable, (QList<HolidayRow>{{"20050209", u("설날")}, {"20050918", u("추석")}}));
}

TEST_P(HolidayDesk, EmptyTableGivesTwoEmptyLists)
{
    const HolidayLists lists = HolidayListsRead();
    EXPECT_TRUE(lists.fixed.isEmpty());
    EXPECT_TRUE(lists.movable.isEmpty());
}

TEST_P(HolidayDesk, FixedAndMovableOnOneDayAreBothFoundByTheDateLookups)
{
    ASSERT_TRUE(HolidaySave(QStringLiteral("^^^^0505"), u("어린이날")).ok);
    ASSERT_TRUE(HolidaySave(QStringLiteral("20060505"), u("대체휴일")).ok);
    EXPECT_TRUE(Class_W_SubFunction::Holiday_Check_B(QStringLiteral("20060505")));
    EXPECT_EQ(Class_W_SubFunction::Holiday_T(QStringLiteral("20060505")), u("대체휴일"));
    EXPECT_EQ(Class_W_SubFunction::Holiday_T(QStringLiteral("20070505")), u("어린이날"));
    ASSERT_TRUE(HolidayDelete(QStringLiteral("20060505")).ok);
    EXPECT_EQ(Class_W_SubFunction::Holiday_T(QStringLiteral("20060505")), u("어린이날"));
    EXPECT_EQ(HolidayDelete(QStringLiteral("20990101")), Verdict::done()) << "a key without a row";
}

ORV_DB_TEST_SUITE(HolidayDesk);

} // namespace
