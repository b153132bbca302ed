#pragma once
#include "app/base/verdict.h"

#include <QColor>
#include <QList>
#include <QString>

namespace orv::app {
class AdoConnection;
}

// The appointment book: rows of `reserve` (one per patient and date), the
// day's and a patient's lists, and the day's time grid of 24 hours by six
// 10-minute slots.
namespace orv::reception {

// One appointment as the lists show it.
struct Appointment {
    QString ymd;     // "YYYYMMDD"
    QString chartNo;
    QString name;    // the patient's name; blank when the patient is gone
    QString time;    // "HH:MM:SS" as typed
    QString kind;
    short kwa = 0;   // department code
    short sil = 0;   // room 1..20, 0 none
    bool operator==(const Appointment &) const = default;
};

// The day list's tab conditions: `kind` (trimmed, empty for all) is
// contained anywhere in the appointment's kind; `kwa` and `sil` above 0
// must equal.
struct DayFilter {
    QString kind;
    short kwa = 0;
    short sil = 0;
};

// The appointments of day `ymd` under `f`, by time; false with the
// database's error in db.Errors when the read failed.
bool readDay(orv::app::AdoConnection &db, const QString &ymd, const DayFilter &f, QList<Appointment> &out);
// A patient's appointments (chart number trimmed), the latest date first;
// chart number and name are left blank.
bool readPatient(orv::app::AdoConnection &db, const QString &chartNo, QList<Appointment> &out);

// Saves the appointment of `a.chartNo` on `a.ymd` (a second save for the
// same patient and date overwrites time, kind, department and room) as an
// open one (`sw_i` 0); the kind is cut to 50 CP949 bytes. A blank chart
// number or name saves nothing (done, nothing to say); a time not of 8
// characters after trimming, or one that is no time of day ("25:61:00"), is
// refused with "예약시간을 정확하게 입력하세요" / "저장 에러"; a database
// error is rolled back and returned.
orv::app::Verdict saveAppointment(orv::app::AdoConnection &db, const Appointment &a);
// Deletes the appointment of the chart number (trimmed) on `ymd`: done, or
// the database's error when the statement failed (rolled back). A blank
// chart number deletes nothing (failed(), nothing to show).
orv::app::Verdict deleteAppointment(orv::app::AdoConnection &db, const QString &chartNo, const QString &ymd);

// The time grid's filters: the kind box's whole text (trimmed, case-blind;
// empty for all) and the department and room numbers (0 for all).
struct GridFilter {
    QString kind;
    short kwa = 0;
    short sil = 0;
};

struct TimeGrid {
    static constexpr int Hours = 24;
    static constexpr int Slots = 6;
    QString cell[Hours][Slots];  // [hour - 1][slot - 1]
    int count[Hours] = {};       // appointments placed in each hour
};

// Places the day's appointments that pass `f`: hour = the time's first two
// digits (hour 0 is not placed), slot = minutes / 10 + 1; the cell text is
// "MM분>chart(name)[kwa:sil]<kind", a second one in the same cell joined
// by "  //  ".
TimeGrid buildTimeGrid(const QList<Appointment> &day, const GridFilter &f);
// "오전 01시" .. "오전 12시", "오후 01시" .. "오후 12시"; a count of at least
// one is added as "-n".
QString hourHeader(int hour, int count = 0);
QString slotHeader(int slot); // "00분" .. "50분"
// The cell colour of an appointment in `hour`: navy until 12, dark red from
// 13 to 18, black later.
QColor hourColour(int hour);
// The time of a grid cell: "HH:MM:00".
QString slotTime(int hour, int slot);

// The first appointment of a grid cell's text, when the text holds ">",
// "(", ")" and "<": chart number, name, kind (everything after the first
// "<"), department and room. False for any other text.
bool appointmentOfCell(const QString &text, Appointment &out);

} // namespace orv::reception
