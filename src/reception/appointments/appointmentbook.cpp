/*
 * Reads, saves and deletes appointments in `reserve` and turns a day's list into an hour-by-slot
 * grid of text. The lists come from parameterised queries, and both writes run inside a
 * transaction. The grid keeps no link to the appointments it shows: a cell's text is the only
 * carrier, and it is taken apart again when a cell is picked. The format built for a cell and the
 * marks searched for in it therefore have to change together.
 */
#include "reception/appointments/appointmentbook.h"

#include "app/db/adoconnection.h"
#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/text/hangultext.h"
#include "app/text/typedtime.h"

using namespace orv::app;

namespace orv::reception {

namespace {

// The LEFT JOIN keeps appointments whose chart number has no row in `person`; their name comes out
// blank.
constexpr auto kBookDay =
    "SELECT reserve.ymd_t, reserve.chartno_t, person.nm_t, reserve.reservenm_t, reserve.time_t,"
    " reserve.kwa_i, reserve.sil_i FROM reserve LEFT JOIN person ON reserve.chartno_t = person.chartno_t"
    " WHERE reserve.ymd_t = ?";
constexpr auto kBookDayKind = " AND CI_LIKE(reserve.reservenm_t, ?)";
constexpr auto kBookDayKwa = " AND reserve.kwa_i = ?";
constexpr auto kBookDaySil = " AND reserve.sil_i = ?";
constexpr auto kBookDayOrder = " ORDER BY reserve.ymd_t ASC, reserve.time_t ASC";
constexpr auto kBookPatient = "SELECT ymd_t, reservenm_t, time_t, kwa_i, sil_i FROM reserve WHERE chartno_t = ?"
                          " ORDER BY ymd_t DESC, time_t ASC";
constexpr auto kBookUpdate = "UPDATE reserve SET time_t = ?, reservenm_t = ?, kwa_i = ?, sil_i = ?, sw_i = 0"
                         " WHERE chartno_t = ? AND ymd_t = ?";
constexpr auto kBookInsert = "INSERT INTO reserve (chartno_t, ymd_t, time_t, reservenm_t, kwa_i, sil_i, sw_i)"
                         " VALUES (?, ?, ?, ?, ?, ?, 0)";
constexpr auto kBookDelete = "DELETE FROM reserve WHERE chartno_t = ? AND ymd_t = ?";

constexpr int kBookKindBytes = 50;

short bookTwoDigits(const QString &text, int from)
{
    return short(leadingNumber(text.mid(from, 2)));
}

// Text between the first `open` and the first `close`. Empty when either is absent or `close`
// comes first, since a missing `close` gives -1, which is below any found position.
QString cellBetween(const QString &text, QChar open, QChar close)
{
    const qsizetype a = text.indexOf(open);
    const qsizetype b = text.indexOf(close);
    return a < 0 || b < a ? QString() : text.mid(a + 1, b - a - 1);
}

} // namespace

bool readDay(AdoConnection &db, const QString &ymd, const DayFilter &f, QList<Appointment> &out)
{
    // Emptied before the query, so a failed read leaves no rows of an earlier day behind.
    out.clear();
    Sql q(kBookDay, {ymd});
    if (!f.kind.trimmed().isEmpty()) {
        // Each condition adds its text and its argument in the same step, because the placeholders
        // are matched by position. The ORDER BY can only follow once all conditions are in.
        q.text += QLatin1String(kBookDayKind);
        q.args << QStringLiteral("%") + f.kind.trimmed() + QStringLiteral("%");
    }
    if (f.kwa > 0) {
        q.text += QLatin1String(kBookDayKwa);
        q.args << f.kwa;
    }
    if (f.sil > 0) {
        q.text += QLatin1String(kBookDaySil);
        q.args << f.sil;
    }
    q.text += QLatin1String(kBookDayOrder);
    AdoRecordset rs;
    if (rs.Open(db, q) == QueryResult::Error)
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const auto t = [&rs](int i) { return rs.Fields(i).toString().trimmed(); };
        // Columns 4 and 3 are swapped on purpose: the query delivers the kind before the time,
        // while Appointment holds the time first.
        out.append({t(0), t(1), t(2), t(4), t(3), short(rs.Fields(5).toInt()), short(rs.Fields(6).toInt())});
    }
    return true;
}

bool readPatient(AdoConnection &db, const QString &chartNo, QList<Appointment> &out)
{
    out.clear();
    // A blank chart number counts as a successful read with an empty list, and no query is run.
    if (chartNo.trimmed().isEmpty())
        return true;
    AdoRecordset rs;
    if (rs.Open(db, Sql(kBookPatient, {chartNo.trimmed()})) == QueryResult::Error)
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const auto t = [&rs](int i) { return rs.Fields(i).toString().trimmed(); };
        out.append({t(0), {}, {}, t(2), t(1), short(rs.Fields(3).toInt()), short(rs.Fields(4).toInt())});
    }
    return true;
}

Verdict saveAppointment(AdoConnection &db, const Appointment &a)
{
    if (a.chartNo.trimmed().isEmpty() || a.name.trimmed().isEmpty())
        return Verdict::done();
    const QString time = a.time.trimmed();
    // The length is checked besides the time itself because the grid cuts hour and minute out by
    // fixed position: "09:35:00" has them at 0 and 3.
    if (time.size() != 8 || !readTypedTime(time, QStringLiteral("예약시간")).time.isValid())
        return Verdict::refused(QStringLiteral("예약시간을 정확하게 입력하세요"), QStringLiteral("저장 에러"),
                                Msg::Information);
    const QString chartNo = a.chartNo.trimmed();
    const QString kind = Class_W_SubFunction::StringOverCheck(a.kind, kBookKindBytes);
    // A return before commit() leaves the transaction uncommitted, and the scope rolls it back.
    TransactionScope tx(db);
    if (!tx.ok())
        return Verdict::dbError(db.Errors);
    // The update goes first so that a patient keeps one row per date. A negative count is an
    // error, and 0 means there was no row to change, which leads to the insert.
    const int updated = db.ExecAffected(Sql(kBookUpdate, {time, kind, a.kwa, a.sil, chartNo, a.ymd}));
    if (updated < 0)
        return Verdict::dbError(db.Errors);
    if (updated == 0 && !db.Exec(Sql(kBookInsert, {chartNo, a.ymd, time, kind, a.kwa, a.sil})))
        return Verdict::dbError(db.Errors);
    if (!tx.commit())
        return Verdict::dbError(db.Errors);
    return Verdict::done();
}

Verdict deleteAppointment(AdoConnection &db, const QString &chartNo, const QString &ymd)
{
    if (chartNo.trimmed().isEmpty())
        return Verdict::failed();
    TransactionScope tx(db);
    // The chain stops at the first failure, so the commit is reached only after the delete has
    // run.
    if (!(tx.ok() && db.Exec(Sql(kBookDelete, {chartNo.trimmed(), ymd})) && tx.commit()))
        return Verdict::dbError(db.Errors);
    return Verdict::done();
}

TimeGrid buildTimeGrid(const QList<Appointment> &day, const GridFilter &f)
{
    TimeGrid g;
    const QString kind = f.kind.trimmed().toUpper();
    for (const Appointment &a : day) {
        if (!kind.isEmpty() && a.kind.trimmed().toUpper() != kind)
            continue;
        if ((f.kwa > 0 && a.kwa != f.kwa) || (f.sil > 0 && a.sil != f.sil))
            continue;
        const int hour = bookTwoDigits(a.time, 0);
        // "09:35:00" gives hour 9 and slot 35 / 10 + 1 = 4, which is stored in cell[8][3].
        const int slot = bookTwoDigits(a.time, 3) / 10 + 1;
        // Protects the array indexes below: hour 0 would give index -1, and minutes from 60 on
        // would give slot 7 or more.
        if (hour < 1 || hour > TimeGrid::Hours || slot < 1 || slot > TimeGrid::Slots)
            continue;
        // appointmentOfCell() finds the fields by these marks, so their order matters. For example
        // "35분>1001(name)[3:2]<kind" yields chart 1001, department 3 and room 2.
        const QString text = a.time.mid(3, 2) + QStringLiteral("분>") + a.chartNo + u'(' + a.name + QStringLiteral(")[")
                             + QString::number(a.kwa) + u':' + QString::number(a.sil) + u']' + u'<' + a.kind;
        QString &cell = g.cell[hour - 1][slot - 1];
        cell = cell.trimmed().isEmpty() ? text : cell + QStringLiteral("  //  ") + text;
        // Counts appointments, not filled cells: two in the same slot add 2 to the hour.
        ++g.count[hour - 1];
    }
    return g;
}

QString hourHeader(int hour, int count)
{
    const QString half = hour <= 12 ? QStringLiteral("오전 ") : QStringLiteral("오후 ");
    const int h = hour <= 12 ? hour : hour - 12;
    // Hour 15 with a count of 2 gives "오후 03시-2".
    QString s = half + QStringLiteral("%1시").arg(h, 2, 10, QLatin1Char('0'));
    if (count >= 1)
        s += u'-' + QString::number(count);
    return s;
}

QString slotHeader(int slot) { return QStringLiteral("%1분").arg((slot - 1) * 10, 2, 10, QLatin1Char('0')); }

QColor hourColour(int hour)
{
    if (hour <= 12)
        return QColor(0, 0, 128);
    if (hour <= 18)
        return QColor(192, 0, 0);
    return QColor(Qt::black);
}

QString slotTime(int hour, int slot)
{
    // Hour 9 and slot 4 give "09:30:00", the eight-character form that saveAppointment() asks for.
    return QStringLiteral("%1:%2:00").arg(hour, 2, 10, QLatin1Char('0')).arg((slot - 1) * 10, 2, 10, QLatin1Char('0'));
}

bool appointmentOfCell(const QString &text, Appointment &out)
{
    // Tells an appointment from an empty cell or other text before `out` is touched. The date and
    // time in `out` are not set here.
    for (QChar c : {u'>', u'(', u')', u'<'})
        if (!text.contains(c))
            return false;
    out.chartNo = cellBetween(text, u'>', u'(');
    out.name = cellBetween(text, u'(', u')');
    out.kind = text.mid(text.indexOf(u'<') + 1);
    out.kwa = short(leadingNumber(cellBetween(text, u'[', u':')));
    out.sil = short(leadingNumber(cellBetween(text, u':', u']')));
    return true;
}

} // namespace orv::reception
