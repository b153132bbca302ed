#include "ward/support/warddb.h"
#include "support/cases.h"
#include "support/verdict.h"

#include "ward/board/roomsetup.h"

using namespace orv::app;
using orvtest::u;

namespace {

using RoomSetup = orvtest::WardDb<DbTest>;


QString bedList(const QList<orv::ward::Bed> &beds)
{
    QStringList out;
    for (const orv::ward::Bed &b : beds)
        out << b.room + QLatin1Char('/') + b.bed + QLatin1Char('/') + b.roomClass;
    return out.join(QLatin1Char(' '));
}

} // namespace

// Beds are numbered 1 to n in room, bed order as texts (room 10 before
// room 9) after a save and after a delete; a saved existing bed changes
// only its class.
TEST_P(RoomSetup, BedsRenumberedAfterSaveAndDelete)
{
    insertEach(orvtest::kInsertBedRow, "9/1/A/#1;10/2/A/#5");
    EXPECT_EQ(orv::ward::Room_Save(QStringLiteral(" 10 "), QStringLiteral("1"), u(" 특실 ")),
              Verdict::told(u("저장완료")));
    const QString numbered = rowsOf(Sql("SELECT room_t, bed_t, gb_t, row_i FROM room_setup ORDER BY row_i")).join(u(" "));
    EXPECT_EQ(numbered, u("10|1|특실|1 10|2|A|2 9|1|A|3"));

    EXPECT_EQ(orv::ward::Room_Save(QStringLiteral("9"), QStringLiteral("1"), u("다인실")), Verdict::told(u("저장완료")));
    EXPECT_EQ(rowsOf(Sql("SELECT room_t, bed_t, gb_t, row_i FROM room_setup WHERE room_t = '9'")), QStringList{u("9|1|다인실|3")});

    EXPECT_EQ(orv::ward::Room_Delete(QStringLiteral("10"), QStringLiteral(" 1 ")), Verdict::done());
    EXPECT_EQ(rowsOf(Sql("SELECT room_t, bed_t, row_i FROM room_setup ORDER BY row_i")).join(u(" ")), u("10|2|1 9|1|2"));

    QList<orv::ward::Bed> beds;
    EXPECT_EQ(orv::ward::RoomList_Load(beds), Verdict::done());
    EXPECT_EQ(bedList(beds), u("10/2/A 9/1/다인실"));
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// Saving or deleting without a room or a bed does nothing and says nothing;
// texts are cut to the column's bytes without splitting a Korean character.
TEST_P(RoomSetup, BlankRoomOrBedDoesNothingAndLongTextsAreCut)
{
    EXPECT_EQ(orv::ward::Room_Save(QStringLiteral(" "), QStringLiteral("1"), u("A")), Verdict::done());
    EXPECT_EQ(orv::ward::Room_Save(QStringLiteral("1"), QString(), u("A")), Verdict::done());
    EXPECT_EQ(orv::ward::Room_Delete(QString(), QStringLiteral("1")), Verdict::done());
    EXPECT_TRUE(rowsOf(Sql("SELECT room_t FROM room_setup")).isEmpty());
    EXPECT_EQ(orv::ward::Room_Save(u("특실특실특실"), QStringLiteral("12345678901"), u("A")), Verdict::told(u("저장완료")));
    EXPECT_EQ(rowsOf(Sql("SELECT room_t, bed_t FROM room_setup")), QStringList{u("특실특실특|1234567890")});
}

// Classes are replaced as a whole, numbered in grid order without gaps.
TEST_P(RoomSetup, ClassesFromNonAdjacentRowsNumberedWithoutGaps)
{
    insertEach(orvtest::kInsertRoomClass, "old/#1");
    EXPECT_EQ(orv::ward::GbList_Save({u(" 특실 "), QString(), u("1인실"), QStringLiteral("  "), u("다인실")}), Verdict::done());
    EXPECT_EQ(rowsOf(Sql("SELECT gb_t, row_i FROM room_gbsetup ORDER BY row_i")).join(u(" ")), u("특실|1 1인실|2 다인실|3"));
    EXPECT_EQ(orv::ward::GbList_Load(), (QStringList{u("1인실"), u("다인실"), u("특실")}));
    EXPECT_EQ(orv::ward::GbCombo_Items({u(" 특실 "), QString(), u("1인실")}), (QStringList{u("특실"), u("1인실")}));
}

// A class typed twice is refused before anything is written; a failing
// insert rolls the delete back: either way the old classes stay.
TEST_P(RoomSetup, FailedClassSaveKeepsTheOldClasses)
{
    insertEach(orvtest::kInsertRoomClass, "A/#1;B/#2");
    EXPECT_EQ(orv::ward::GbList_Save({u("C"), u(" C ")}), Verdict::refused(orv::ward::duplicateClassText(u("C"))));
    const QStringList old{u("A|1"), u("B|2")};
    EXPECT_EQ(rowsOf(Sql("SELECT gb_t, row_i FROM room_gbsetup ORDER BY row_i")), old);

    if (isPostgres()) {
        exec(Sql("CREATE FUNCTION refuse_bad() RETURNS trigger AS $$ BEGIN IF NEW.gb_t = 'BAD' THEN"
                 " RAISE EXCEPTION 'bad class'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        exec(Sql("CREATE TRIGGER refuse_bad BEFORE INSERT ON room_gbsetup FOR EACH ROW EXECUTE FUNCTION refuse_bad()"));
    } else {
        exec(Sql("CREATE TRIGGER refuse_bad BEFORE INSERT ON room_gbsetup WHEN NEW.gb_t = 'BAD'"
                 " BEGIN SELECT RAISE(ABORT, 'bad class'); END"));
    }
    AdoEngine().Close_Db();
    const Verdict v = orv::ward::GbList_Save({u("C"), u("BAD")});
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(v.text.contains(QStringLiteral("bad class"))) << v.text.toStdString();
    EXPECT_EQ(rowsOf(Sql("SELECT gb_t, row_i FROM room_gbsetup ORDER BY row_i")), old);
}

// A failing renumbering keeps the old numbers and is the database's error.
TEST_P(RoomSetup, FailedRenumberingKeepsTheOldNumbers)
{
    insertEach(orvtest::kInsertBedRow, "2/1/A/#1;1/1/A/#2");
    if (isPostgres()) {
        exec(Sql("CREATE FUNCTION refuse_renumber() RETURNS trigger AS $$ BEGIN IF NEW.row_i = 2 THEN"
                 " RAISE EXCEPTION 'no renumbering'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        exec(Sql("CREATE TRIGGER refuse_renumber BEFORE UPDATE ON room_setup FOR EACH ROW EXECUTE FUNCTION refuse_renumber()"));
    } else {
        exec(Sql("CREATE TRIGGER refuse_renumber BEFORE UPDATE ON room_setup WHEN NEW.row_i = 2"
                 " BEGIN SELECT RAISE(ABORT, 'no renumbering'); END"));
    }
    AdoEngine().Close_Db();
    QList<orv::ward::Bed> beds;
    const Verdict v = orv::ward::RoomList_Load(beds);
    EXPECT_TRUE(v.text.contains(QStringLiteral("no renumbering"))) << v.text.toStdString();
    EXPECT_EQ(bedList(beds), u("1/1/A 2/1/A"));
    EXPECT_EQ(rowsOf(Sql("SELECT room_t, row_i FROM room_setup ORDER BY room_t")).join(u(" ")), u("1|2 2|1"));
}

ORV_DB_TEST_SUITE(RoomSetup);
