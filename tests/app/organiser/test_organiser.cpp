#include "app/session/usertestsupport.h"
#include "support/verdict.h"

#include "app/organiser/schedule.h"
#include "app/organiser/telbook.h"

using namespace orv::app;

using Organiser = UserDbTest;

namespace {
TelBookEntry entry(int row, const char *name, const char *group, bool shared = false)
{
    TelBookEntry e;
    e.Row_L = row;
    e.Name_T = QString::fromUtf8(name);
    e.Tel_T = QStringLiteral("02-1234");
    e.Hp_T = QStringLiteral("010-9");
    e.group_t = QString::fromUtf8(group);
    e.Public_B = shared;
    return e;
}

QStringList nodeTexts(const TelBookTree &t)
{
    QStringList out;
    for (const TelBookNode &n : t.nodes)
        out << (n.parentKey.isEmpty() ? QString() : QStringLiteral("  ")) + n.text;
    return out;
}
} // namespace

TEST_P(Organiser, PhoneBookTreeHoldsOwnAndSharedEntries)
{
    const QString kim = QStringLiteral("kim"), lee = QStringLiteral("lee");
    ASSERT_TRUE(TelBook::TelBook_Entry_Save(kim, entry(2, "나약국", "거래처")).ok);
    ASSERT_TRUE(TelBook::TelBook_Entry_Save(kim, entry(1, "가병원", "거래처")).ok);
    ASSERT_TRUE(TelBook::TelBook_Entry_Save(kim, entry(3, "홍길동", "")).ok);
    ASSERT_TRUE(TelBook::TelBook_Entry_Save(lee, entry(7, "공유처", "공용", true)).ok);
    ASSERT_TRUE(TelBook::TelBook_Entry_Save(lee, entry(8, "비밀처", "공용", false)).ok);

    const TelBookTree tree = TelBook::TelBook_Tree_Fill(kim);
    EXPECT_EQ(nodeTexts(tree), QStringList({"홍길동 [02-1234,010-9]-3", "거래처", "  가병원 [02-1234,010-9]-1",
                                            "  나약국 [02-1234,010-9]-2", "공용", "  공유처 [02-1234,010-9]-7"}));
    EXPECT_EQ(tree.groups, QStringList({"거래처", "공용"}));
    EXPECT_EQ(tree.nodes.at(0).key, QStringLiteral("not1"));
    EXPECT_EQ(tree.nodes.at(2).key, QStringLiteral("거래처2"));
    EXPECT_EQ(TelBook::entryNumberOfNode(tree.nodes.at(5).text), QStringLiteral("7"));
    EXPECT_EQ(TelBook::entryNumberOfNode(QStringLiteral("거래처")), QString());
    EXPECT_FALSE(TelBook::TelBook_Entry_Load(kim, 7).has_value()) << "a shared entry opens empty";
    EXPECT_EQ(nodeTexts(TelBook::TelBook_Tree_Fill(QStringLiteral("KIM"))), nodeTexts(tree)) << "id in any letter case";
    EXPECT_TRUE(TelBook::TelBook_Entry_Load(QStringLiteral("Kim"), 3).has_value());
}

TEST_P(Organiser, PhoneBookSaveOverwritesCutsAndDeletes)
{
    const QString kim = QStringLiteral("kim");
    ASSERT_TRUE(TelBook::TelBook_Entry_Save(kim, entry(1, "가병원", "거래처")).ok);
    TelBookEntry e = entry(1, "가나다라마바사아자차카", "거래처", true);
    e.Memo_T = QStringLiteral("메모");
    ASSERT_TRUE(TelBook::TelBook_Entry_Save(kim, e).ok);
    const auto loaded = TelBook::TelBook_Entry_Load(kim, 1);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Name_T, QStringLiteral("가나다라마바사아자차")) << "cut to 20 bytes";
    EXPECT_EQ(loaded->Memo_T, QStringLiteral("메모"));
    EXPECT_TRUE(loaded->Public_B);
    EXPECT_TRUE(msgs->shown().isEmpty());
    QString emoji;
    for (int i = 0; i < 25; ++i)
        emoji += QStringLiteral("😀");
    ASSERT_TRUE(TelBook::TelBook_Entry_Save(kim, entry(2, emoji.toUtf8().constData(), "")).ok);
    EXPECT_EQ(TelBook::TelBook_Entry_Load(kim, 2)->Name_T, emoji.left(40))
        << "cut to 20 (each counts as the byte it is written as), and kept as typed";
    ASSERT_EQ(TelBook::TelBook_Entry_Delete(kim, 1), Verdict::done());
    EXPECT_FALSE(TelBook::TelBook_Entry_Load(kim, 1).has_value());
}

TEST_P(Organiser, CalendarMemosReplaceTheDay)
{
    const QString kim = QStringLiteral("kim");
    ASSERT_TRUE(Schedule::Schedule_Save(kim, QStringLiteral("20050701"), QStringLiteral(" 회의 "),
                                        {{1, QStringLiteral("첫 진료")}, {96, QStringLiteral("자정")}, {5, QStringLiteral(" ")}}).ok);
    ASSERT_TRUE(Schedule::Schedule_Save(kim, QStringLiteral("20050715"), QStringLiteral("월급"), {}).ok);
    ASSERT_TRUE(Schedule::Schedule_Save(QStringLiteral("lee"), QStringLiteral("20050701"), QStringLiteral("남의 것"), {}).ok);

    const QList<ScheduleRow> day = Schedule::Schedule_Read(kim, QStringLiteral("20050701"), false);
    ASSERT_EQ(day.size(), 3);
    EXPECT_EQ(day.at(0).Row_I, 0);
    EXPECT_EQ(day.at(0).Tme_T, QStringLiteral("0000"));
    EXPECT_EQ(day.at(0).Mem_T, QStringLiteral("회의"));
    EXPECT_EQ(day.at(1).Tme_T, QStringLiteral("0015"));
    EXPECT_EQ(day.at(2).Tme_T, QStringLiteral("2400"));
    EXPECT_EQ(Schedule::timedListText(day.at(2)), QStringLiteral("[24:00] 자정"));
    EXPECT_EQ(Schedule::Schedule_Read(kim, QStringLiteral("20050709"), true).size(), 4);
    EXPECT_EQ(Schedule::Schedule_Read(QStringLiteral("KIM"), QStringLiteral("20050709"), true).size(), 4);

    ASSERT_TRUE(Schedule::Schedule_Save(kim, QStringLiteral("20050701"), QString(), {{1, QString()}}).ok);
    EXPECT_TRUE(Schedule::Schedule_Read(kim, QStringLiteral("20050701"), false).isEmpty());
    EXPECT_EQ(Schedule::Schedule_Read(QStringLiteral("lee"), QStringLiteral("20050701"), false).size(), 1);
}

struct BadDay {
    const char *name;
    const char *ymd;
};

const BadDay kBadDays[] = {
    {"search_wildcard", "%"},          {"wildcard_in_the_day", "2005070%"}, {"one_character_wildcard", "2005070_"},
    {"month_13", "20051301"},          {"thirtieth_of_february", "20050230"}, {"with_dashes", "2005-07-01"},
    {"month_only", "200507"},          {"empty", ""},
};

class CalendarDays : public UserDb<DbCaseTest<BadDay>>
{
};

TEST_P(CalendarDays, DayThatIsNoDateIsRefusedAndNeverSearchedFor)
{
    const QString kim = QStringLiteral("kim"), day = QString::fromUtf8(row().ymd);
    ASSERT_TRUE(Schedule::Schedule_Save(kim, QStringLiteral("20050701"), QStringLiteral("회의"), {}).ok);
    ASSERT_TRUE(Schedule::Schedule_Save(kim, QStringLiteral("20050702"), QStringLiteral("진료"), {}).ok);

    EXPECT_TRUE(Schedule::Schedule_Read(kim, day, true).isEmpty());
    EXPECT_TRUE(Schedule::Schedule_Read(kim, day, false).isEmpty());
    EXPECT_EQ(Schedule::Schedule_Save(kim, day, QStringLiteral("메모"), {{1, QStringLiteral("x")}}),
              Verdict::refused(QStringLiteral("날짜가 올바르지 않습니다: ") + day));
    EXPECT_EQ(Schedule::Schedule_Read(kim, QStringLiteral("20050731"), true).size(), 2) << "nothing else written";
}

ORV_DB_CASE_TEST_SUITE(CalendarDays, kBadDays);

struct OrganiserInput {
    const char *name;
    char box; // 'D' day memo, 'S' time-slot memo, 'N' phone-book name, 'M' phone-book memo
    const char *text;
    bool refused;
};

const OrganiserInput kInputs[] = {
    {"day_memo_with_line_breaks", 'D', "첫째 줄\n둘째 줄", false},
    {"day_memo_with_a_tab", 'D', "회의\t3시", true},
    {"slot_memo_with_an_escape", 'S', "a\x1b[2J", true},
    {"phone_name_with_a_tab", 'N', "홍\t길동", true},
    {"phone_name_with_a_line_break", 'N', "홍\n길동", true},
    {"phone_memo_with_line_breaks", 'M', "줄 하나\r\n줄 둘", false},
    {"phone_memo_with_delete", 'M', "a\x7f", true},
};

class OrganiserInputs : public UserDb<DbCaseTest<OrganiserInput>>
{
};

TEST_P(OrganiserInputs, ControlCharactersAreRefused)
{
    const OrganiserInput &c = row();
    const QString kim = QStringLiteral("kim"), text = QString::fromUtf8(c.text);
    Verdict v;
    QString stored;
    if (c.box == 'D' || c.box == 'S') {
        v = c.box == 'D' ? Schedule::Schedule_Save(kim, QStringLiteral("20050701"), text, {})
                         : Schedule::Schedule_Save(kim, QStringLiteral("20050701"), QString(), {{1, text}});
        const QList<ScheduleRow> rows = Schedule::Schedule_Read(kim, QStringLiteral("20050701"), false);
        stored = rows.isEmpty() ? QString() : rows.at(0).Mem_T;
    } else {
        TelBookEntry e = entry(1, "홍길동", "");
        (c.box == 'N' ? e.Name_T : e.Memo_T) = text;
        v = TelBook::TelBook_Entry_Save(kim, e);
        const auto loaded = TelBook::TelBook_Entry_Load(kim, 1);
        stored = !loaded ? QString() : c.box == 'N' ? loaded->Name_T : loaded->Memo_T;
    }
    if (c.refused) {
        EXPECT_EQ(v, Verdict::refused(QStringLiteral("입력한 내용에 쓸 수 없는 문자(제어 문자)가 있습니다.")));
        EXPECT_EQ(stored, QString()) << "nothing written";
    } else {
        EXPECT_EQ(v, Verdict::done());
        EXPECT_EQ(stored, text);
    }
}

ORV_DB_CASE_TEST_SUITE(OrganiserInputs, kInputs);

// A write the database refuses comes back as the database's own text for
// the panel to show; nothing is left pending and nothing is shown by the rule.
struct FailedWrite {
    const char *name;
    const char *table; // dropped, so that the write fails
    Verdict (*write)();
};

const FailedWrite kFailedWrites[] = {
    {"phone_book_save", "telbook", [] { return TelBook::TelBook_Entry_Save(QStringLiteral("kim"), entry(1, "가병원", "")); }},
    {"phone_book_delete", "telbook", [] { return TelBook::TelBook_Entry_Delete(QStringLiteral("kim"), 1); }},
    {"calendar_save", "schedule",
     [] { return Schedule::Schedule_Save(QStringLiteral("kim"), QStringLiteral("20050701"), QStringLiteral("회의"), {}); }},
};

class OrganiserFailedWrites : public UserDb<DbCaseTest<FailedWrite>>
{
};

TEST_P(OrganiserFailedWrites, TheDatabasesTextIsTheVerdict)
{
    exec(Sql(QStringLiteral("DROP TABLE %1").arg(QLatin1String(row().table))));

    const Verdict v = row().write();

    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty()) << "the database's error, for the panel to show";
    EXPECT_EQ(v, Verdict::dbError(programDb().Errors));
    EXPECT_FALSE(programDb().InTransaction());
    EXPECT_FALSE(DbFailures::pending());
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_CASE_TEST_SUITE(OrganiserFailedWrites, kFailedWrites);

TEST(ScheduleSlots, QuarterHoursFromRowOneToNinetySix)
{
    EXPECT_EQ(Schedule::slotHour(1) + Schedule::slotMinute(1), QStringLiteral("0015"));
    EXPECT_EQ(Schedule::slotHour(4) + Schedule::slotMinute(4), QStringLiteral("0100"));
    EXPECT_EQ(Schedule::slotHour(95) + Schedule::slotMinute(95), QStringLiteral("2345"));
    EXPECT_EQ(Schedule::slotHour(96) + Schedule::slotMinute(96), QStringLiteral("2400"));
}

ORV_DB_TEST_SUITE(Organiser);
