/*
 * Detects that a chart was stored elsewhere between a screen's reading it and its save.
 * ChartScreen::readChart carries the visit, its stamp and the save times: the opening fills them,
 * the check before a save compares the stamp with a fresh one, and the first write of the save
 * chain compares once more under the lock. The chain's last write stamps its own rows, and after
 * the commit that stamp goes back to the screen, so the next save does not take them for a foreign
 * change. Without a stamp from the opening, both comparisons stand aside.
 */
#include "chart/save/readchart.h"

#include "app/base/msgservice.h"
#include "app/db/savepointscope.h"
#include "app/db/storedstamp.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/trimspaces.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"

using namespace orv::app;

namespace orv::chart {

namespace {

constexpr auto kStoredHead =
    "SELECT * FROM chart_head WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";
// SQL promises no row order without ORDER BY, so the stamp is taken over rows in a fixed one.
constexpr auto kStoredLines =
    "SELECT * FROM chart_slip WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ? ORDER BY row_i";
// Diagnoses are keyed by month, not by day: a change made through another visit of the same month
// also changes this visit's stamp.
constexpr auto kStoredDiagnoses =
    "SELECT * FROM chart_dis WHERE chartno_t = ? AND ym_t = ? AND kwa_i = ? AND ipwe_i = ? ORDER BY row_i";
constexpr auto kMonthSaveTimes =
    "SELECT ymd_t, timejinrou_t FROM list WHERE chartno_t = ? AND kwa_i = ? AND ipwe_i = ? AND ymd_t >= ? AND ymd_t <= ?";

bool sameVisit(const ChartScreen::ReadChart &r, const ChartKey &k)
{
    // The blank test keeps a screen that has read nothing from matching boxes that are blank too.
    return !r.chartNo.isEmpty() && r.chartNo == k.chartNo && r.ymd == k.ymd && r.kwa == k.kwa && r.ipWe == k.ipwe;
}

std::optional<QMap<QString, QString>> monthSaveTimes(const ChartKey &key, AdoConnection &db)
{
    QMap<QString, QString> times;
    const QString ym = key.ymd.left(6);
    // Day 31 serves as the upper bound in every month, as in 20240201 to 20240231; the bounds are
    // texts and need not be real dates.
    QSqlQuery *q = db.run(Sql(kMonthSaveTimes, {key.chartNo, key.kwa, key.ipwe, ym + QStringLiteral("01"),
                                                ym + QStringLiteral("31")}));
    // Only a query that fails gives nullopt; a month without visits gives an empty map.
    if (!q)
        return std::nullopt;
    while (q->next())
        times.insert(trimSpaces(q->value(0).toString()), trimSpaces(q->value(1).toString()));
    db.release(q);
    return times;
}

// The visit saved since the screen read it, and when: the screen's own
// visit when its save time moved, else the latest moved of the month; the
// screen's visit at its stored time when none moved (a delete, or two
// saves in one second).
QString savedWhen(const ChartScreen::ReadChart &r, const StoredChart &now)
{
    QString ymd, time;
    for (auto it = now.saveTimes.cbegin(); it != now.saveTimes.cend(); ++it) {
        // value() gives an empty text for a date the screen did not know, so a visit added since
        // counts as moved once it has a time.
        if (r.saveTimes.value(it.key()) == it.value())
            continue;
        // The screen's own visit ends the search, even if another visit of the month was saved
        // later.
        if (it.key() == r.ymd) {
            ymd = it.key();
            time = it.value();
            break;
        }
        // The map runs by ascending date, so with equal times >= leaves the later date. It also
        // lets the first moved visit in while `time` is still empty.
        if (it.value() >= time) {
            ymd = it.key();
            time = it.value();
        }
    }
    if (ymd.isEmpty()) {
        ymd = r.ymd;
        time = now.saveTimes.value(r.ymd);
    }
    const QString visit = QStringLiteral("진료일 %1 의 챠트").arg(dashedYmd(ymd));
    return time.isEmpty() ? visit + QStringLiteral("가 바뀌었습니다.")
                          : visit + QStringLiteral("를 %1 에 저장하였습니다.").arg(time);
}

std::optional<QByteArray> chartStamp(const ChartKey &key, AdoConnection &db)
{
    const QVariantList visit{key.chartNo, key.ymd, key.kwa, key.ipwe};
    // The first six characters of the date are the month: 20240305 looks up the diagnoses of
    // 202403.
    const QVariantList month{key.chartNo, key.ymd.left(6), key.kwa, key.ipwe};
    return storedStamp(db, {Sql(kStoredHead, visit), Sql(kStoredLines, visit), Sql(kStoredDiagnoses, month)});
}

// The stamp read inside a save's transaction, in a savepoint of its own: a
// failed read leaves the transaction as it was (nullopt).
std::optional<QByteArray> chartStampInSave(const ChartKey &key, AdoConnection &db)
{
    SavepointScope look(db, "chart_stamp");
    std::optional<QByteArray> stamp = chartStamp(key, db);
    if (stamp)
        look.release();
    return stamp;
}

} // namespace

StoredChart readStoredChart(const ChartKey &key, AdoConnection &db)
{
    StoredChart out;
    out.stamp = chartStamp(key, db);
    // The times are read only after a good stamp, so db.Errors still holds the stamp's error when
    // that failed. Times that cannot be read become an empty map and leave the stamp valid; the
    // question then names the visit without a time.
    if (out.stamp)
        out.saveTimes = monthSaveTimes(key, db).value_or(QMap<QString, QString>());
    return out;
}

ChartKey screenKey(const ChartScreen &s)
{
    return {trimSpaces(s.Mask_W_In.at(0)), trimSpaces(s.chartYmd()), s.kwaCode(), IpWePanel_To_IpWe_I(s)};
}

void rememberReadChart(ChartScreen &s, AdoConnection &db)
{
    const ChartKey key = screenKey(s);
    // Stamping comes before the chart is loaded: a store landing between the two shows up later as
    // a change instead of going unnoticed.
    const StoredChart stored = readStoredChart(key, db);
    // The two zeros are the shown classes, which stay 0 until rememberShownClasses runs.
    s.readChart = {key.chartNo, key.ymd, key.kwa, key.ipwe, stored.stamp, stored.saveTimes, 0, 0};
}

void rememberShownClasses(ChartScreen &s)
{
    s.readChart.shownClass = s.Combo_W_Slip.at(2);
    s.readChart.shownKind = s.Combo_W_Slip.at(3);
}

Verdict openedVisitCheck(const ChartScreen &s)
{
    const ChartKey key = screenKey(s);
    if (!s.patientOpen() || sameVisit(s.readChart, key))
        return Verdict::done();
    const QString where = s.variant == ChartVariant::Doctor ? QStringLiteral("챠트번호") : QStringLiteral("날짜");
    const QString text = QStringLiteral("진료일 %1 의 챠트를 열지 않았습니다.\r\n\r\n"
                                        "챠트를 저장하지 않았습니다. %2 칸에서 Enter를 눌러 챠트를 연 뒤 "
                                        "입력하고 저장하십시오.")
                             .arg(dashedYmd(key.ymd), where);
    return Verdict::refused(text, chartSaveTitle(), Msg::Information);
}

bool writesTheVisit(PaperCommand command)
{
    // Commands are excluded by name, so one added to the enum counts as writing, and needs the
    // visit opened, until it is listed here.
    return command != PaperCommand::TransferOnly && command != PaperCommand::SaveRoutine &&
           command != PaperCommand::DeleteRoutine;
}

bool writesTheVisit(XrayCommand command)
{
    return command != XrayCommand::TransferOnly && command != XrayCommand::ClearTicks;
}

ChartChange storedChartChange(const ChartScreen &s, AdoConnection &db)
{
    ChartChange c;
    const ChartScreen::ReadChart &r = s.readChart;
    if (!sameVisit(r, screenKey(s)) || !r.stamp)
        return c;
    c.now = readStoredChart(screenKey(s), db);
    if (!c.now.stamp) {
        c.kind = ChartChange::ReadFailed;
        // Copied into the result, because db.Errors belongs to the connection and not to this
        // check.
        c.errors = db.Errors;
    } else if (*c.now.stamp != *r.stamp) {
        c.kind = ChartChange::Changed;
    }
    return c;
}

bool askSaveOverChangedChart(const ChartScreen &s, const ChartChange &c)
{
    return askSaveOverChanged({QStringLiteral("챠트가"),
                               {QStringLiteral("챠트번호 : ") + s.readChart.chartNo, savedWhen(s.readChart, c.now)},
                               QStringLiteral("이 화면의 챠트로"), QStringLiteral("이 화면의 챠트를"),
                               QStringLiteral("저장된 챠트를 다시 엽니다"), QStringLiteral("다른 곳에서 바뀐 챠트")});
}

void acceptStoredChart(ChartScreen &s, const ChartChange &c)
{
    // Must run before the save chain: unchangedSinceReadWrite looks at this stamp when it runs and
    // would refuse the save the user has just agreed to. The shown classes stay untouched.
    s.readChart.stamp = c.now.stamp;
    s.readChart.saveTimes = c.now.saveTimes;
}

ChartWrite unchangedSinceReadWrite(const ChartScreen &s, const ChartKey &key)
{
    // The screen is held by reference and must outlive the chain, while the key is a copy.
    // readChart is therefore read as it stands when the write runs, not when it is built.
    return {{}, false, [&s, key](AdoConnection &db) {
                const ChartScreen::ReadChart &r = s.readChart;
                if (!sameVisit(r, key) || !r.stamp)
                    return true;
                // The lock comes before the stamp; taken after it, another save could still store
                // between the comparison and this chain's rows.
                if (!lockChartSave(db, key))
                    return false;
                // A chart that cannot be read now is left to the writes,
                // which fail on it with their own messages.
                const std::optional<QByteArray> now = chartStampInSave(key, db);
                if (!now || *now == *r.stamp)
                    return true;
                db.Errors = QStringList{QStringLiteral("챠트를 저장하는 사이에 다른 곳에서 이 챠트를 저장하였습니다.\r\n\r\n"
                                                       "다시 저장하면 어느 챠트를 남길지 묻습니다.")};
                return false;
            }};
}

ChartWrite restampWrite(const ChartKey &key, StoredChart &written)
{
    // A read that fails here spoils nothing: the save stands, and the next
    // one asks nothing of a chart it could not stamp.
    return {{}, false, [key, &written](AdoConnection &db) {
                // Stamped inside the transaction, so it covers the chain's own rows before another
                // save can follow. `written` is held by reference and must live until the chain
                // has run.
                written.stamp = chartStampInSave(key, db);
                // A savepoint of its own, so that failing times undo neither the save nor the
                // stamp; written.saveTimes then keeps what it held.
                SavepointScope look(db, "chart_save_times");
                if (const auto times = monthSaveTimes(key, db)) {
                    written.saveTimes = *times;
                    look.release();
                }
                return true;
            }};
}

void keepStoredChart(ChartScreen &s, const ChartKey &key, const StoredChart &written)
{
    // If the screen has read another visit by now, that visit's stamp must not be replaced by this
    // one's.
    if (!sameVisit(s.readChart, key))
        return;
    s.readChart.stamp = written.stamp;
    s.readChart.saveTimes = written.saveTimes;
}

} // namespace orv::chart
