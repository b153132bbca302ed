/*
 * Answers three separate questions about order items: which sum column a receipt item belongs to,
 * whether a frequency limit adds an operator character, and which memo kind a chart needs. The
 * first and last work on fixed tables and code ranges. The limit check alone queries the database,
 * through `countLines`, once for each limit it still has to test. A failed count is carried as -1
 * and treated as a limit not reached.
 */
#include "claims/rules/claimitemrules.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/trimspaces.h"

#include <QDate>

#include <cmath>
#include <initializer_list>

using namespace orv::app;

namespace {

// A sub-item's column is `first` plus its position in `mok`, so inserting a sub-item shifts those
// behind it. An item may have several entries, as "01" and "02" do for their "99", and "ET" and
// "MT" share columns 43 to 50.
struct SubItems {
    const char *hang;
    std::initializer_list<const char *> mok; // in column order from `first`
    short first;
};

// Items whose sub-items number consecutive sum columns.
const SubItems kItems[] = {
    {"01", {"01", "02", "03", "04", "05", "06"}, 2},
    {"01", {"99"}, 8},
    {"02", {"01", "02", "03", "04", "05", "06", "07", "08", "09"}, 9},
    {"02", {"99"}, 18},
    {"03", {"01", "02", "03"}, 19},
    {"04", {"01", "02", "03", "04", "05"}, 22},
    {"05", {"01"}, 27},
    {"06", {"01"}, 28},
    {"07", {"01"}, 29},
    {"08", {"01", "02", "03", "04"}, 30},
    {"09", {"01", "02", "03", "04", "05"}, 34},
    {"10", {"01", "02"}, 39},
    {"C.", {"01"}, 41},
    {"M.", {"01"}, 42},
    {"ET", {"01", "02", "03", "04", "05", "06", "07", "08"}, 43},
    {"MT", {"01", "02", "03", "04", "05", "06", "07", "08"}, 43},
};

// Both ends of the date window are included.
constexpr auto kCount = "SELECT COUNT(*) AS askcount FROM chart_slip WHERE chartno_t = ? AND ymd_t >= ?"
                        " AND ymd_t <= ? AND kwa_i = ? AND ipwe_i = ? AND code_t = ?";

// Order lines of the code in the window; -1 when the count failed.
int countLines(AdoConnection &db, const QString &chartNo, const QDate &from, const QDate &to, short kwa, short ipwe,
               const QString &code)
{
    const QString fmt = QStringLiteral("yyyyMMdd");
    AdoRecordset rs;
    const QueryResult r = Class_W_SubFunction::Open_TempRs_I(
        db, rs, Sql(kCount, {chartNo, from.toString(fmt), to.toString(fmt), kwa, ipwe, code}));
    // Kept apart from 0 so that callers can tell a failed count from no lines.
    if (r == QueryResult::Error)
        return -1;
    return r == QueryResult::Rows ? rs.Int(QStringLiteral("askcount")) : 0;
}

// The same day number one month earlier, an overflowing day carried on.
QDate monthEarlier(const QDate &d)
{
    // Counting on from the first of the month avoids building a date that does not exist, such as
    // 31 April: 31 May becomes 1 April plus 30 days, which is 1 May. January goes to December of
    // the year before.
    const int month = d.month() == 1 ? 12 : d.month() - 1;
    const int year = d.month() == 1 ? d.year() - 1 : d.year();
    return QDate(year, month, 1).addDays(d.day() - 1);
}

QString operatorOf(short sugaYouhou)
{
    static const char *const ops[] = {"", "+", "-", "/", "*", "~"};
    // The range test guards the array index; a setting outside 0 to 5 gives an empty text.
    return sugaYouhou >= 0 && sugaYouhou <= 5 ? QString::fromLatin1(ops[sugaYouhou]) : QString();
}

bool inRange(const QString &code, const char *from, const char *to)
{
    // Compares as text, not as numbers: "AF1A0" lies between "AF100" and "AF400" too, because "1"
    // sorts before "4".
    return code >= QLatin1String(from) && code <= QLatin1String(to);
}

bool oneOf(const QString &code, std::initializer_list<const char *> codes)
{
    for (const char *c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

// The kind of one insurance code; 0 none.
short memoKind(const QString &codeY)
{
    const QString c = codeY.left(5);
    if (inRange(c, "AF100", "AF400"))
        return 1;
    if (inRange(c, "L1211", "L1215") || inRange(c, "L1221", "L1225") || c == QLatin1String("L7990"))
        return 5;
    if (inRange(c, "AB100", "AB400")) {
        // A code of just five characters has no sixth, and the null character then leads to kind
        // 0.
        const QChar sixth = codeY.size() > 5 ? codeY.at(5) : QChar();
        return sixth == QLatin1Char('1') ? 6 : sixth == QLatin1Char('2') ? 7 : 0;
    }
    if (oneOf(c, {"AJ100", "AJ200", "AJ300"}))
        return 11;
    if (oneOf(c, {"AJ101", "AJ201", "AJ301"}))
        return 12;
    if (oneOf(c, {"R4351", "R4353", "R4356", "R4358", "R3131", "R3133", "R3136", "R3138", "R3141", "R3143",
                  "R3146", "R3148", "R4361", "R4362", "R4380", "R4514"})
        || inRange(c, "R4507", "R4510") || inRange(c, "R4516", "R4520"))
        return 13;
    return 0;
}

} // namespace

namespace M_DefModule {

short HangMok_To_SoGeRow_I(const QString &Hang_T, const QString &Mok_T)
{
    if (Hang_T == QLatin1String("XX"))
        return short(60 + int(leadingNumber(Mok_T)));
    if (oneOf(Hang_T, {"MO", "MA", "ME", "ZZ"}))
        return 1;
    // For "02" and "03" the column starts at 9 and moves on twice, giving 11. When an entry lacks
    // the sub-item the search goes on, so "01" with "99" misses the first entry and finds 8 in the
    // second.
    for (const SubItems &item : kItems) {
        if (Hang_T != QLatin1String(item.hang))
            continue;
        short column = item.first;
        for (const char *mok : item.mok) {
            if (Mok_T == QLatin1String(mok))
                return column;
            ++column;
        }
    }
    return 0;
}

QString AskLimit_Suffix_T(const QString &chartNo, const QString &ymd, short kwa, short ipwe, const QString &code,
                          float askGiGan, float askWeek, float askMonth, short sugaYouhou, AdoConnection &db)
{
    const QDate d = ymdDate(ymd);
    // A date that cannot be read gives no suffix and runs no query.
    if (!d.isValid())
        return {};
    const QDate dayBefore = d.addDays(-1);
    bool reached = false;
    if (askGiGan > 0) {
        // For 10 March and a limit of 3 the window is 7 to 9 March. A limit below 0.5 rounds to 0
        // days, which puts the start after the end and counts nothing.
        const int n = countLines(db, chartNo, d.addDays(-std::lround(askGiGan)), dayBefore, kwa, ipwe, code);
        reached = n > 0;
    }
    // The later limits are queried only while none is reached, since one is enough for the suffix.
    // A fractional limit such as 2.5 needs three lines.
    if (!reached && askWeek > 0) {
        const int n = countLines(db, chartNo, d.addDays(-6), dayBefore, kwa, ipwe, code);
        reached = n >= 0 && n >= askWeek;
    }
    if (!reached && askMonth > 0) {
        const int n = countLines(db, chartNo, monthEarlier(d), dayBefore, kwa, ipwe, code);
        reached = n >= 0 && n >= askMonth;
    }
    return reached ? operatorOf(sugaYouhou) : QString();
}

short AskMemo_Kind_I(const ChartRecord &chart)
{
    for (const Class_W_Rec_Chart_Slip &line : chart.Slips()) {
        // Ends the search instead of skipping the line, so lines behind a blank one have no
        // effect.
        if (trimSpaces(line.Code_T).isEmpty() && trimSpaces(line.Nm_T).isEmpty())
            break;
        if (line.BunChongGu_I != 1)
            continue;
        // A fee line whose code names no kind gives 0 and the search moves on to the next line.
        if (const short kind = memoKind(line.CodeY_T))
            return kind;
    }
    return 0;
}

} // namespace M_DefModule
