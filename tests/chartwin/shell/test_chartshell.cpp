/*
 * Checks the rules behind the chart window's shell: when a timer tick reloads the waiting list,
 * which hook text asks for a refresh, how the captions read, and how the page hooks are listed and
 * reset. Most rules run from tables of cases. The tick tests work through PublicState's counter
 * and flag, and the hook test through the table that chartHooks() returns; both are shared state
 * that outlives a single call, so the order of calls matters.
 */
#include "support/cases.h"

#include "app/base/publicstate.h"
#include "chartwin/shell/charthooks.h"
#include "chartwin/shell/chartshell.h"

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::chartwin;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

// A tick script: 'J' reception sets JubSu_Refresh_B before the tick, '.' a
// plain tick; the reloads seen are the ticks that reloaded (1-based).
struct TickCase {
    const char *name;
    ChartVariant variant;
    short counterAtStart;
    const char *script;
    QList<int> reloads;
    short counterAtEnd;
};

class RefreshTicks : public ::testing::TestWithParam<TickCase>
{};

TEST_P(RefreshTicks, ReloadsAtThirtySharedTicksOrOnReceptionsFlag)
{
    const TickCase &c = GetParam();
    // The counter is set before the script because every desk's ticks share it; a case can start
    // it part way, as if others had already counted.
    PublicState::Timer_Count_I = c.counterAtStart;
    QList<int> reloads;
    const QString script = QString::fromLatin1(c.script);
    for (int i = 0; i < script.size(); ++i) {
        // The flag is raised before the tick of the same step, so a "J" in third place can cause a
        // reload at tick 3.
        if (script.at(i) == QLatin1Char('J'))
            PublicState::JubSu_Refresh_B = true;
        if (ChartShell::refreshTick(c.variant))
            reloads << i + 1;
    }
    EXPECT_EQ(reloads, c.reloads);
    EXPECT_EQ(PublicState::Timer_Count_I, c.counterAtEnd);
}

// With the doctor's counter at 10, "..J.." counts 11 and 12, reloads on the flag at tick 3,
// restarts at 0 and ends at 2. The administration chart counts the same script straight through to
// 15. Starting at 45 still reloads on the next tick, so the threshold is "thirty or more", not
// "exactly thirty".
const TickCase kTicks[] = {
    {"doctor_thirty_ticks", ChartVariant::Doctor, 0, "..............................", {30}, 0},
    {"admin_thirty_ticks", ChartVariant::Administration, 0, "..............................", {30}, 0},
    {"counter_reset_after_reload", ChartVariant::Doctor, 0, "................................", {30}, 2},
    {"doctor_reloads_at_once_on_reception", ChartVariant::Doctor, 10, "..J..", {3}, 2},
    {"admin_ignores_reception_flag", ChartVariant::Administration, 10, "..J..", {}, 15},
    {"shared_counter_pushed_by_other_desks", ChartVariant::Doctor, 28, "..", {2}, 0},
    {"counter_already_past_threshold", ChartVariant::Administration, 45, ".", {1}, 0},
};
INSTANTIATE_TEST_SUITE_P(Scripts, RefreshTicks, ::testing::ValuesIn(kTicks), orvtest::caseName);

TEST(RefreshTicks, ReceptionFlagIsConsumedByTheDoctorsChartOnly)
{
    PublicState::JubSu_Refresh_B = true;
    ChartShell::refreshTick(ChartVariant::Administration);
    // The administration tick must leave the flag standing, or the doctor's chart would miss the
    // reception's request.
    EXPECT_TRUE(PublicState::JubSu_Refresh_B);
    ChartShell::refreshTick(ChartVariant::Doctor);
    EXPECT_FALSE(PublicState::JubSu_Refresh_B);
}

struct HookCase {
    const char *name;
    const char *text;
    bool reload;
};

class ChartRefreshHook : public ::testing::TestWithParam<HookCase>
{};

TEST_P(ChartRefreshHook, FirstSixteenCharactersTrimmedAndUpperCased)
{
    EXPECT_EQ(ChartShell::isRefreshRequest(u(GetParam().text)), GetParam().reload);
}

// The cut to sixteen characters comes before the trimming. "MODIFY" and ten blanks fill the
// sixteen, so the words after them do not count; eleven blanks in front leave only "MODIF", which
// does not match. What remains must equal the whole word, so "MODIFIED" fails.
const HookCase kHookTexts[] = {
    {"modify", "MODIFY", true},
    {"lower_case_with_blanks", "   modify  ", true},
    {"ten_blanks_then_more", "MODIFY          and more", true},
    {"another_word_within_sixteen", "MODIFY now", false},
    {"modified", "MODIFIED", false},
    {"empty", "", false},
    {"blanks_push_it_past_sixteen", "           MODIFY", false},
};
INSTANTIATE_TEST_SUITE_P(Texts, ChartRefreshHook, ::testing::ValuesIn(kHookTexts), orvtest::caseName);

struct ClockCase {
    const char *name;
    ChartVariant variant;
    QDateTime now;
    const char *caption;
};

class ChartClock : public ::testing::TestWithParam<ClockCase>
{};

TEST_P(ChartClock, CaptionPerWindow)
{
    EXPECT_EQ(ChartShell::clockCaption(GetParam().variant, GetParam().now), u(GetParam().caption));
}

// The doctor's caption has no seconds and the administration's has them, behind a leading mark.
// Minutes and seconds are padded to two digits but the hour is not: 9:03:05. Hours run on a
// twelve-hour clock, so 15:05 becomes 3:05 in the afternoon and 0:30 becomes 12:30 in the morning.
const ClockCase kClocks[] = {
    {"doctor_afternoon", ChartVariant::Doctor, QDateTime(QDate(2005, 6, 10), QTime(15, 5, 9)),
     "2005년 6월 10일 금요일 오후 3:05"},
    {"doctor_minutes_padded", ChartVariant::Doctor, QDateTime(QDate(2005, 6, 10), QTime(4, 2)),
     "2005년 6월 10일 금요일 오전 4:02"},
    {"doctor_midnight_hour", ChartVariant::Doctor, QDateTime(QDate(2005, 6, 10), QTime(0, 30)),
     "2005년 6월 10일 금요일 오전 12:30"},
    {"admin_long_time", ChartVariant::Administration, QDateTime(QDate(2005, 6, 10), QTime(9, 3, 5)),
     "▶ 2005년 6월 10일 금요일 오전 9:03:05"},
};
INSTANTIATE_TEST_SUITE_P(Times, ChartClock, ::testing::ValuesIn(kClocks), orvtest::caseName);

TEST(ChartCaption, UserAndDatabase)
{
    EXPECT_EQ(ChartShell::windowCaption(u("김의사"), u("orvsql")), u("OrvSql User : 김의사(orvsql)"));
}

TEST(ChartHooks, ThePagesAreListedWithTheirDefaultsAndTheResetEmptiesThem)
{
    ChartHooks &hooks = chartHooks();
    // Before anything is installed, every slot must be unfilled and still carry a text for that
    // state.
    for (const HookSlot &slot : hookSlots(hooks)) {
        EXPECT_FALSE(slot.filled) << slot.name.toStdString();
        EXPECT_FALSE(slot.whenEmpty.isEmpty()) << slot.name.toStdString();
    }
    // A slot counts as filled once a function is installed; the test never calls this one, so its
    // null result plays no part.
    hooks.adminClaimsPage = [](ChartWindow &, QWidget *) -> QWidget * { return nullptr; };
    const HookSlots listed = hookSlots(hooks);
    // An assertion rather than an expectation, because at() below must not go past the end of a
    // shorter list.
    ASSERT_EQ(listed.size(), 4);
    EXPECT_EQ(listed.at(0).name, u("ChartHooks::adminClaimsPage"));
    EXPECT_TRUE(listed.at(0).filled);
    EXPECT_FALSE(listed.at(1).filled);
    EXPECT_EQ(listed.at(2).name, u("ChartHooks::adminWardBoardPage"));
    EXPECT_FALSE(listed.at(2).filled);
    EXPECT_EQ(listed.at(3).name, u("ChartHooks::adminInterimPage"));
    EXPECT_FALSE(listed.at(3).filled);
    // The table is shared by the whole process, so the reset also keeps this stub page from tests
    // that run later.
    resetChartHooks();
    EXPECT_FALSE(hookSlots(chartHooks()).at(0).filled);
}

} // namespace
