/*
 * Decides whether an opened visit is a first or a return one, and whether it falls by day, by
 * night or on a holiday, then puts the result in the visit-kind list and the order grid's header
 * note. VisitType_Surcharge_Set fills a Scan from the department's settings and lets timeMark
 * judge date and hour. It calls chronicReturn before earlierReturn because the diagnoses may
 * change the limit that the day list is measured against. kindOf joins both answers into one
 * number. The day list must run from newest to oldest, since the first row that counts settles the
 * matter.
 */
#include "chart/orders/visitkind.h"

#include "app/base/clockservice.h"
#include "app/grid/spreadmodel.h"
#include "app/organiser/subfunction_holidays.h"
#include "app/rules/class_w_const.h"
#include "app/text/trimspaces.h"
#include "chart/orders/orderentry.h"
#include "chart/save/chartsave.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"

#include <QDate>
#include <QStringList>

using namespace orv::app;

namespace orv::chart {

namespace visitkind {

// Earlier visits of these insurance classes never decide the kind.
bool passedOverClass(int c, bool general, bool inpatientsCount)
{
    if (general)
        return isInpatientClass(short(c));
    if (inpatientsCount)
        return c == 0 || c == 6 || c == 13 || c == 15 || c == 17 || (c >= 19 && c <= 29);
    return c == 0 || isInpatientClass(short(c));
}

enum class Time { Day, Holiday, Night };

// A return visit is the first-visit number plus 3: night is 2 for a first visit and 5 for a
// return.
int kindOf(bool returnVisit, Time t)
{
    if (returnVisit)
        return t == Time::Holiday ? 6 : t == Time::Night ? 5 : 4;
    return t == Time::Holiday ? 3 : t == Time::Night ? 2 : 1;
}

// A default Mark means plain daytime with nothing added to the date, which is what timeMark's
// empty returns give.
struct Mark {
    Time time = Time::Day;
    QString text;
};

// Holiday, or night by the clinic hours and the reception time.
Mark timeMark(const QDate &day, const Class_W_Rec_List &visit, const HolidayCheck &holiday,
              const Class_W_Setup_Public_Jin &jin)
{
    // An empty HolidayCheck is allowed; then only Sundays count as holidays.
    if (day.dayOfWeek() == 7 || (holiday && holiday(day.toString(QStringLiteral("yyyyMMdd")))))
        return {Time::Holiday, QString::fromUtf8("(공휴)")};
    // A blank Saturday night start falls back to the clinic end.
    const QString saturday = trimSpaces(jin.TimeSimyaSaturday_T);
    const int end = hhmm(day.dayOfWeek() == 6 && !saturday.isEmpty() ? saturday : jin.TimeJinrouEnd_T);
    const int start = hhmm(jin.TimeJinrouStart_T);
    const QTime now = Clock::now().time();
    // Hours times 100 plus minutes, so 18:30 is 1830 and compares directly with the hhmm values.
    const int current = now.hour() * 100 + now.minute();
    const QString reception = trimSpaces(visit.TimeJubSu_T);
    if (current >= start && current <= end)
        return {};
    // Outside the hours but not past the end means before opening: that is night whatever the
    // reception time. Past the end, a blank reception time cannot excuse the visit either.
    if (current <= end || reception.isEmpty())
        return {Time::Night, QLatin1Char('(') + now.toString(QStringLiteral("HH:mm")) + QString::fromUtf8("심야진료)")};
    // With an end of 18:00 and the clock at 18:30, a patient received at 17:50 stays a day visit,
    // while one received at 18:05 is a night visit marked with the reception time.
    if (hhmm(reception) > end)
        return {Time::Night, QLatin1Char('(') + visit.TimeJubSu_T + QString::fromUtf8("심야진료-접수)")};
    return {};
}

// A return visit by the diagnoses' chronic classes; otherwise the limit may
// grow to 90 days.
bool chronicReturn(const SpreadModel &dis, int &limit)
{
    // Row 1 is the main diagnosis and is judged by more classes than the rows below: 1 and 5 make
    // a return visit only here, and 3 lengthens the limit only here.
    const int main = int(dis.value(1, 14));
    bool longLimit = main == 3 || main == 4;
    if (main == 1 || main == 2 || main == 5 || main == 6)
        return true;
    for (int r = 2; r <= dis.MaxRows(); ++r) {
        const int c = int(dis.value(r, 14));
        if (c == 2 || c == 6)
            return true;
        longLimit = longLimit || c == 4;
    }
    // Reached only when no row made it a return visit. The 90 replaces the limit taken from the
    // settings.
    if (longLimit)
        limit = 90;
    return false;
}

struct Scan {
    QDate day;
    int limit = 30;
    int own = 0;            // department, or claim group
    bool byGroup = false;
    QStringList others;     // AutoChoje_Kwa
    bool general = true;    // every earlier outpatient class counts alike
    bool inpatientsCount = false;
    bool fromMedicationEnd = false;
};

// Whether the newest earlier visit that counts lies within the limit; false
// when none counts.
bool earlierReturn(const SpreadModel &days, const Scan &in)
{
    for (int r = 1; r <= days.MaxRows(); ++r) {
        const QDate date = QDate::fromString(trimSpaces(days.text(r, 1)), QStringLiteral("yyyyMMdd"));
        if (!date.isValid() || passedOverClass(int(days.value(r, 5)), in.general, in.inpatientsCount))
            continue;
        const int kwa = int(days.value(r, 8));
        const int unit = in.byGroup ? int(days.value(r, 11)) : kwa;
        // The extra departments are matched by department code even when the own unit is a claim
        // group.
        if (unit != in.own && !in.others.contains(QString::number(kwa)))
            continue;
        const qint64 t = date.daysTo(in.day);
        // Visits later than the chart's date never count. One on the same day is passed over only
        // when neither flag is set.
        if (t < 0 || (!in.general && !in.inpatientsCount && t == 0))
            continue;
        const int medication = int(days.value(r, 2));
        // Counts from the last day of medication: a visit 40 days ago with 15 days of medication
        // gives 40 - 15 + 1 = 26, within a limit of 30, although 40 is not.
        const qint64 interval = in.fromMedicationEnd && medication > 0 ? t - medication + 1 : t;
        return interval <= in.limit;
    }
    return false;
}

// Each entry is rewritten as a plain number, so "03" becomes "3" and matches the text
// earlierReturn builds from the grid.
QStringList departments(const QString &list)
{
    QStringList out;
    for (const QString &part : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!trimSpaces(part).isEmpty())
            out << QString::number(int(leadingNumber(part)));
    return out;
}

} // namespace visitkind

HolidayCheck programHolidayCheck() { return [](const QString &ymd) { return Class_W_SubFunction::Holiday_Check_B(ymd); }; }

void VisitType_Surcharge_Set(ChartScreen &s, const Class_W_Rec_List &visit, const HolidayCheck &holiday,
                             const SetupRecord &setup)
{
    using namespace visitkind;
    const bool doctor = s.variant == ChartVariant::Doctor;
    const int lastException = int(leadingNumber(Class_W_Const::Item_PersonNeWonBun_T(-1)));
    if (doctor && IpWePanel_To_IpWe_I(s) == 1 && visit.BunNeWon_I > lastException) {
        if (visit.BunNeWon_I == 30 || visit.BunNeWon_I == 31)
            s.Combo_W_Slip.at(1) = visit.BunNeWon_I == 30 ? 17 : 18;
        // Codes above the last exception other than 30 and 31 leave both the list and the note as
        // they were.
        return;
    }
    const SetupKwaSlot &slot = setup.Kwa(setup.User.UserKwaTabIndex);
    Scan in;
    // A visit row not found at loading leaves its date blank: the chart's date stands in.
    const QString ymd = trimSpaces(visit.Ymd_t).isEmpty() ? s.chartYmd() : trimSpaces(visit.Ymd_t);
    in.day = QDate::fromString(ymd, QStringLiteral("yyyyMMdd"));
    in.byGroup = slot.Jin.AskGroupChoJeJin_B;
    in.own = in.byGroup ? slot.Ask.AskGroup_I : s.kwaCode();
    const int days = int(leadingNumber(slot.Jin.DayCountChoJeJin_T));
    in.limit = days > 0 ? days : 30;
    in.others = departments(slot.Jin.AutoChoje_Kwa);
    in.fromMedicationEnd = slot.Jin.ToYakilSuChoJeJin_B;
    const Mark mark = timeMark(in.day, visit, holiday, slot.Jin);
    const bool returnByDiagnosis = chronicReturn(s.Sp_W_Dis, in.limit);
    const int insurance = doctor ? s.Combo_W_Slip.at(2) : visit.BunBoHum_I;
    const QString date = in.day.toString(QStringLiteral("yyyy-MM-dd"));
    if (isInpatientClass(short(insurance))) {
        s.Sp_W_Slip.setText(1, 2, date);
        s.Combo_W_Slip.at(1) = 0;
        return;
    }
    s.Sp_W_Slip.setText(1, 2, date + mark.text);
    // In the doctor's chart a visit of any class but 0 is compared more strictly: unless inpatient
    // visits count, class 0 rows and same-day rows are passed over.
    in.general = !doctor || insurance == 0;
    in.inpatientsCount = slot.Jin.ChoJeJin_Ip_PoHam_B;
    const bool returnVisit = returnByDiagnosis || earlierReturn(s.Sp_W_DayList, in);
    s.Combo_W_Slip.at(1) = kindOf(returnVisit, mark.time);
}

// Cutting to the date drops a mark already there, so a second call replaces the time and does not
// append another.
QString adminNightNote(const QString &note, const QString &timeBox)
{
    if (timeBox == QLatin1String("__:__"))
        return note.left(10);
    return note.left(10) + QLatin1Char('(') + timeBox + QString::fromUtf8("심야진료)");
}

} // namespace orv::chart
