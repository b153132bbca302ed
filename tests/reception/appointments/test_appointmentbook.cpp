/*
 * Checks how appointments are stored in the reserve table and laid out as a day grid. The database
 * cases save rows with saveAppointment, then read them back with raw SQL to see what was stored,
 * or with readDay and readPatient to see what a caller gets. The grid cases need no database: they
 * pass hand-made lists to buildTimeGrid and parse cell text back with appointmentOfCell.
 */
#include "reception/appointments/appointmentbook.h"

#include "reception/receptiontest.h"
#include "reception/registration/firstrow.h"

#include "app/db/class_adoengine.h"

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::reception;
using orvtest::u;

namespace {

// Takes the chart number first, while the struct starts with the date, so the two change places in
// the braces. The fixed name lets a test tell the saved name from one looked up in person.
Appointment booked(const char *chartNo, const char *ymd, const char *time, const char *kind, short kwa, short sil)
{
    return {QString::fromLatin1(ymd), QString::fromLatin1(chartNo), u("환자"), QString::fromLatin1(time), u(kind), kwa,
            sil};
}

class AppointmentBook : public ReceptionDbTest
{
protected:
    AdoConnection &db() { return AdoEngine().Db; }
    // Uses EXPECT because ASSERT returns without a value and would not compile in a function that
    // returns a list.
    QList<Appointment> day(const DayFilter &f = {})
    {
        QList<Appointment> rows;
        EXPECT_TRUE(readDay(db(), QStringLiteral("20050610"), f, rows));
        return rows;
    }
    QStringList charts(const QList<Appointment> &rows)
    {
        QStringList out;
        for (const Appointment &a : rows)
            out << a.chartNo;
        return out;
    }
};

TEST_P(AppointmentBook, SaveOverwritesTheDaysAppointmentAndReopensIt)
{
    if (!ready())
        return;
    ASSERT_TRUE(saveAppointment(db(), booked("100", "20050610", "09:30:00", "물리치료", 1, 2)).ok);
    // Set by hand so that the 0 expected below proves that a second save resets sw_i.
    exec(Sql("UPDATE reserve SET sw_i = 1"));
    // The blanks are trimmed, so this overwrites the row of 100 on the 10th instead of adding one.
    // With the save for the 11th that makes 2 rows: one per chart number and date.
    ASSERT_TRUE(saveAppointment(db(), booked(" 100 ", "20050610", " 14:05:00 ", "초진", 2, 3)).ok);
    ASSERT_TRUE(saveAppointment(db(), booked("100", "20050611", "10:00:00", "재진", 1, 0)).ok);
    EXPECT_EQ(orvtest::firstRow(Sql("SELECT COUNT(*) FROM reserve WHERE chartno_t = '100'")), QStringLiteral("2"));
    EXPECT_EQ(orvtest::firstRow(Sql("SELECT time_t, reservenm_t, kwa_i, sil_i, sw_i FROM reserve "
                                    "WHERE chartno_t = '100' AND ymd_t = '20050610'")),
              u("14:05:00|초진|2|3|0"));
}

TEST_P(AppointmentBook, SaveRefusesABadTimeAndIgnoresABlankPatient)
{
    if (!ready())
        return;
    // 24:00:00 and 09:60:00 lie one step past the last valid hour and minute.
    for (const char *time : {"  :  :  ", "::", "09:30", "09:30:", "9:30:0", "99:99:99", "24:00:00", "09:60:00", "ab:cd:ef"}) {
        const Verdict v = saveAppointment(db(), booked("100", "20050610", time, "초진", 1, 1));
        EXPECT_EQ(v, Verdict::refused(u("예약시간을 정확하게 입력하세요"), u("저장 에러"), Msg::Information)) << time;
    }
    // A blank name or chart number answers done() but writes nothing, so ok alone does not prove
    // that a row exists.
    Appointment noName = booked("100", "20050610", "09:00:00", "초진", 1, 1);
    noName.name = QStringLiteral("  ");
    EXPECT_EQ(saveAppointment(db(), noName), Verdict::done());
    EXPECT_EQ(saveAppointment(db(), booked(" ", "20050610", "09:00:00", "초진", 1, 1)), Verdict::done());
    EXPECT_EQ(orvtest::firstRow(Sql("SELECT COUNT(*) FROM reserve")), QStringLiteral("0"));

    const QString longKind = QString(30, QChar(0xAC00)); // 60 CP949 bytes
    EXPECT_TRUE(saveAppointment(db(), booked("200", "20050610", "09:00:00", "", 1, 1)).ok);
    Appointment cut = booked("200", "20050610", "09:00:00", "", 1, 1);
    cut.kind = longKind;
    // Replaces the empty kind saved just before. Of 30 characters 25 are kept, which is 50 bytes
    // in CP949.
    EXPECT_TRUE(saveAppointment(db(), cut).ok);
    EXPECT_EQ(orvtest::firstRow(Sql("SELECT reservenm_t FROM reserve WHERE chartno_t = '200'")), longKind.left(25));
}

TEST_P(AppointmentBook, DeleteTakesOnlyThatPatientsDay)
{
    if (!ready())
        return;
    for (const Appointment &a : {booked("100", "20050610", "09:00:00", "초진", 1, 1),
                                 booked("100", "20050611", "09:00:00", "초진", 1, 1),
                                 booked("200", "20050610", "09:00:00", "초진", 1, 1)})
        ASSERT_TRUE(saveAppointment(db(), a).ok);
    // A blank chart number gives failed() here, whereas a save with one gives done().
    EXPECT_EQ(deleteAppointment(db(), QStringLiteral("  "), QStringLiteral("20050610")), Verdict::failed());
    EXPECT_EQ(deleteAppointment(db(), QStringLiteral(" 100"), QStringLiteral("20050610")), Verdict::done());
    EXPECT_EQ(orvtest::firstRow(Sql("SELECT COUNT(*) FROM reserve")), QStringLiteral("2"));
    EXPECT_EQ(orvtest::firstRow(Sql("SELECT COUNT(*) FROM reserve WHERE chartno_t = '100' AND ymd_t = '20050610'")),
              QStringLiteral("0"));
}

TEST_P(AppointmentBook, FailedDeleteGivesTheDatabasesText)
{
    if (!ready())
        return;
    exec(Sql("DROP TABLE reserve"));

    const Verdict v = deleteAppointment(db(), QStringLiteral("100"), QStringLiteral("20050610"));

    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty()) << "the database's error, for the window to show";
    // Errors must still hold the failure after the call returns, and no transaction may stay open,
    // or later work would run inside it.
    EXPECT_EQ(v, Verdict::dbError(db().Errors));
    EXPECT_FALSE(db().InTransaction());
}

TEST_P(AppointmentBook, DayListByTimeWithTabConditionsAndPatientListNewestFirst)
{
    if (!ready())
        return;
    exec(Sql("INSERT INTO person (chartno_t, nm_t) VALUES ('100', '홍길동')"));
    exec(Sql("INSERT INTO person (chartno_t, nm_t) VALUES ('200', '김영희')"));
    for (const Appointment &a : {booked("100", "20050610", "14:00:00", "초진예약", 1, 2),
                                 booked("200", "20050610", "09:10:00", "초진", 2, 1),
                                 booked("300", "20050610", "00:30:00", "재진", 1, 1),
                                 booked("100", "20050601", "10:00:00", "재진", 1, 1),
                                 booked("100", "20050701", "08:00:00", "재진", 1, 1)})
        ASSERT_TRUE(saveAppointment(db(), a).ok);

    const QList<Appointment> all = day();
    EXPECT_EQ(charts(all), (QStringList{"300", "200", "100"}));
    ASSERT_EQ(all.size(), 3);
    // Names come from person, not from the saved appointment: 100 was booked as 환자 but is listed
    // as 홍길동, and 300 stays in the list without a name.
    EXPECT_EQ(all[0].name, QString()) << "a patient no longer registered";
    EXPECT_EQ(all[2], (Appointment{"20050610", "100", u("홍길동"), "14:00:00", u("초진예약"), 1, 2}));

    EXPECT_EQ(charts(day({u("초진"), 0, 0})), (QStringList{"200", "100"})) << "the tab's caption anywhere in the kind";
    // An empty kind and a 0 set no condition, and the others are combined: kwa 1 finds 300 and
    // 100, and adding sil 2 leaves 100.
    EXPECT_EQ(charts(day({{}, 1, 0})), (QStringList{"300", "100"}));
    EXPECT_EQ(charts(day({{}, 1, 2})), (QStringList{"100"}));
    EXPECT_EQ(charts(day({u("없는것"), 0, 0})), QStringList());

    QList<Appointment> mine;
    ASSERT_TRUE(readPatient(db(), QStringLiteral(" 100 "), mine));
    QStringList dates;
    for (const Appointment &a : mine) {
        dates << a.ymd;
        EXPECT_TRUE(a.chartNo.isEmpty() && a.name.isEmpty());
    }
    EXPECT_EQ(dates, (QStringList{"20050701", "20050610", "20050601"}));
    // The list still holds three rows here and must come back empty, so a read replaces its
    // contents.
    ASSERT_TRUE(readPatient(db(), QStringLiteral("999"), mine));
    EXPECT_TRUE(mine.isEmpty());
}

ORV_DB_TEST_SUITE(AppointmentBook);

TEST(AppointmentTimeGrid, CellsJoinsCountsAndFilters)
{
    const QList<Appointment> day = {
        {"20050610", "100", u("홍길동"), "14:00:00", u("초진"), 1, 2},
        {"20050610", "200", QString(), "14:09:00", u("초진예약"), 2, 1},
        {"20050610", "300", u("박"), "09:35:00", u("재진"), 1, 1},
        {"20050610", "400", u("최"), "00:30:00", u("재진"), 1, 1},
        {"20050610", "500", u("정"), "20:50:00", u("재진"), 1, 1},
    };
    // A row goes to hour - 1 and minute / 10: 14:00 and 14:09 share [13][0], and 09:35 lands in
    // [8][3]. 00:30 would give hour index -1, so it gets neither a cell nor a count.
    const TimeGrid g = buildTimeGrid(day, {});
    EXPECT_EQ(g.cell[13][0], u("00분>100(홍길동)[1:2]<초진  //  09분>200()[2:1]<초진예약"));
    EXPECT_EQ(g.count[13], 2);
    EXPECT_EQ(hourHeader(14, g.count[13]), u("오후 02시-2"));
    EXPECT_EQ(g.cell[8][3], u("35분>300(박)[1:1]<재진"));
    EXPECT_EQ(hourHeader(9, g.count[8]), u("오전 09시-1"));
    EXPECT_EQ(g.cell[19][5], u("50분>500(정)[1:1]<재진"));
    int placed = 0;
    for (int h = 0; h < TimeGrid::Hours; ++h)
        placed += g.count[h];
    EXPECT_EQ(placed, 4) << "00:30 is listed but not placed";

    // The kind is trimmed and compared whole, so 초진예약 drops out, although the day list's filter
    // would find it.
    const TimeGrid kind = buildTimeGrid(day, {u(" 초진 "), 0, 0});
    EXPECT_EQ(kind.cell[13][0], u("00분>100(홍길동)[1:2]<초진")) << "the grid's kind needs the whole text";
    const TimeGrid room = buildTimeGrid(day, {{}, 1, 1});
    EXPECT_EQ(room.count[13], 0);
    EXPECT_EQ(room.count[8], 1);
    const TimeGrid dept = buildTimeGrid(day, {{}, 2, 0});
    EXPECT_EQ(dept.cell[13][0], u("09분>200()[2:1]<초진예약"));
}

TEST(AppointmentTimeGrid, HeadersColoursAndSlotTimes)
{
    struct Row {
        int hour;
        const char *header;
        QColor colour;
    };
    // The hours sit at the edges of the colour bands: 1 to 12, 13 to 18 and 19 to 24. Above 12, 12
    // is subtracted, so 24 reads 오후 12시.
    const Row rows[] = {
        {1, "오전 01시", QColor(0, 0, 128)},  {12, "오전 12시", QColor(0, 0, 128)},
        {13, "오후 01시", QColor(192, 0, 0)}, {18, "오후 06시", QColor(192, 0, 0)},
        {19, "오후 07시", QColor(0, 0, 0)},   {24, "오후 12시", QColor(0, 0, 0)},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(hourHeader(r.hour), u(r.header)) << r.hour;
        EXPECT_EQ(hourColour(r.hour), r.colour) << r.hour;
    }
    EXPECT_EQ(slotHeader(1), u("00분"));
    EXPECT_EQ(slotHeader(6), u("50분"));
    // Hour and slot count from 1 here but from 0 in the grid: slot 4 starts at minute (4 - 1) * 10
    // = 30, and its cell is [8][3].
    EXPECT_EQ(slotTime(9, 4), QStringLiteral("09:30:00"));
    EXPECT_EQ(slotTime(14, 1), QStringLiteral("14:00:00"));
}

TEST(AppointmentTimeGrid, FirstAppointmentOfACell)
{
    Appointment a;
    // The other fields come from the first entry, but the kind runs from the first < to the end of
    // the text, so in a shared cell it includes the entries that follow.
    ASSERT_TRUE(appointmentOfCell(u("00분>100(홍길동)[1:2]<초진  //  09분>200()[2:1]<재진"), a));
    EXPECT_EQ(a.chartNo, QStringLiteral("100"));
    EXPECT_EQ(a.name, u("홍길동"));
    EXPECT_EQ(a.kind, u("초진  //  09분>200()[2:1]<재진"));
    EXPECT_EQ(a.kwa, 1);
    EXPECT_EQ(a.sil, 2);
    Appointment gone;
    ASSERT_TRUE(appointmentOfCell(u("35분>300()[1:0]<재진"), gone));
    EXPECT_EQ(gone.name, QString());
    EXPECT_FALSE(appointmentOfCell(QString(), a));
    EXPECT_FALSE(appointmentOfCell(u("메모 (x)"), a));
}

} // namespace
