/*
 * Finds the next free chart number and can hold it by inserting a placeholder row into `person`.
 * The number is one above the larger of the text and numeric maxima on file. The placeholder
 * carries a name made from the workstation, and the next request from that workstation deletes it
 * before counting again. Reserving repeats the insert with higher numbers until a row is written,
 * the server is reported away or too many attempts have failed.
 */
#include "chartnumbers.h"

#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "app/base/programsettings.h"
#include "app/db/sqldialect.h"

#include <QHostInfo>

using namespace orv::app;

namespace orv::reception {

namespace {

constexpr int kNameWidth = 20;
constexpr int kPaddedDigits = 13;
constexpr int kMostFailures = 100;

constexpr auto kDropPlaceholder = "DELETE FROM person WHERE nm_t = ?";
// An existing number makes this insert zero rows instead of breaking the key, which lets
// writePlaceholder() tell a taken number from a failure. The casts give the parameters a type, as
// a SELECT list has no target column to supply one.
constexpr auto kReserve =
    "INSERT INTO person (chartno_t, chartno_s, nm_t)"
    " SELECT CAST(? AS varchar(15)), CAST(? AS double precision), CAST(? AS varchar(20))"
    " WHERE NOT EXISTS (SELECT 1 FROM person WHERE chartno_t = ?)";

// Both maxima in one reading; the padded text is compared by bytes.
QString maximaSql(const QSqlDatabase &db)
{
    // Padding makes text order agree with number order: "9" would rank above "10", but
    // "0000000000009" ranks below "0000000000010".
    const QString padded =
        SqlDialect::rightChars(db, QStringLiteral("'0000000000000' || trim(chartno_t)"), kPaddedDigits);
    return QStringLiteral("SELECT MAX(%1) AS maxchartno, MAX(chartno_s) AS maxchartnos FROM person")
        .arg(SqlDialect::bytewise(db, padded));
}

Reservation refused()
{
    return {{}, Verdict::refused(QStringLiteral("챠트번호를 부여하지 못하였습니다."), QStringLiteral("챠트번호"))};
}

// Fixed notation without decimals, as the default format would turn 1234567 into "1.23457e+06".
QString wholeNumber(double value) { return QString::number(value, 'f', 0); }

enum class Placeholder { Written, Taken, Failed };

Placeholder writePlaceholder(AdoConnection &db, const QString &chartNo, const QString &name)
{
    // Cleared so that the caller finds this statement's error first in the list.
    db.Errors.clear();
    QSqlQuery *q = db.run(Sql(kReserve, {chartNo, chartNumberValue(chartNo), name, chartNo}));
    const Placeholder out = !q ? Placeholder::Failed
                            : q->numRowsAffected() == 1 ? Placeholder::Written
                                                        : Placeholder::Taken;
    db.release(q);
    return out;
}

// The larger of the two maxima, plus 1.
NextChartNumber computeNext(AdoConnection &db)
{
    NextChartNumber out;
    double byText = 0;
    double byValue = 0;
    AdoRecordset rs;
    if (rs.Open(db, Sql(maximaSql(db.database()))) == QueryResult::Rows) {
        byText = chartNumberValue(rs.Text(QStringLiteral("maxchartno")));
        byValue = rs.Num(QStringLiteral("maxchartnos"));
    } else {
        out.verdict = Verdict::dbError(db.Errors);
    }
    rs.Close();
    // Maxima of 1041 and 1050 give "1051". After a failed reading both are still 0, so the number
    // is "1" and the verdict carries the error.
    out.chartNo = wholeNumber(std::max(byText, byValue) + 1);
    return out;
}

} // namespace

QString workstationName()
{
    const QString set = trimSpaces(ProgramSettings::value(QStringLiteral("workstation/name")).toString());
    return set.isEmpty() ? QHostInfo::localHostName() : set;
}

QString placeholderName(const QString &workstation)
{
    return Class_W_SubFunction::StringOverCheck(QStringLiteral("^") + workstation, kNameWidth);
}

double chartNumberValue(const QString &chartNo)
{
    // Skips leading blanks and reads digits up to the first other character: "  120-3" gives 120,
    // "A12" gives 0.
    qsizetype i = 0;
    while (i < chartNo.size() && chartNo.at(i) == QLatin1Char(' '))
        ++i;
    double value = 0;
    for (; i < chartNo.size() && chartNo.at(i) >= QLatin1Char('0') && chartNo.at(i) <= QLatin1Char('9'); ++i)
        value = value * 10 + (chartNo.at(i).unicode() - '0');
    return value;
}

NextChartNumber nextChartNumber(AdoConnection &db, const QString &workstation)
{
    // Dropping this workstation's placeholder before the maxima are read keeps an unused
    // reservation from pushing the number up. It also means that merely asking for the next number
    // gives up a number reserved earlier.
    db.Exec(Sql(kDropPlaceholder, {placeholderName(workstation)}));
    return computeNext(db);
}

Reservation reserveChartNumber(AdoConnection &db, const QString &workstation)
{
    const QString name = placeholderName(workstation);
    QString chartNo = nextChartNumber(db, workstation).chartNo;
    int failures = 0;
    while (failures < kMostFailures) {
        // The lower bound for the next attempt, so the loop cannot return to a number it has
        // tried.
        const double following = chartNumberValue(chartNo) + 1;
        switch (writePlaceholder(db, chartNo, name)) {
        case Placeholder::Written: return {chartNo, Verdict::done()};
        // If 1051 is taken and the file has reached 1060, the next attempt is 1061; if the new
        // reading fails and gives "1", 1052 is used. A taken number does not count as a failure.
        case Placeholder::Taken:
            // Another workstation may have gone on meanwhile: start again
            // above everything on file, never below the next number.
            chartNo = wholeNumber(std::max(following, chartNumberValue(computeNext(db).chartNo)));
            break;
        case Placeholder::Failed:
            // The server away is told as such, and not tried again.
            if (AdoConnection::tellsItAll(db.Errors.value(0)))
                return {{}, Verdict::dbError(db.Errors)};
            // Only failures count towards kMostFailures, and each moves on by one number.
            ++failures;
            chartNo = wholeNumber(following);
            break;
        }
    }
    return refused();
}

NextChartNumber Next_Chart_Number(AdoConnection &db)
{
    // Without a connection the caller still gets "1" to show, together with the failure; the
    // reserving form returns an empty number instead.
    if (!db.IsOpen())
        return {QStringLiteral("1"), DbFailures::takeVerdict()};
    return nextChartNumber(db, workstationName());
}

Reservation Reserve_Chart_Number(AdoConnection &db)
{
    if (!db.IsOpen())
        return {{}, DbFailures::takeVerdict()};
    return reserveChartNumber(db, workstationName());
}

} // namespace orv::reception
