/*
 * Turns one chart's key into a list of labelled, parameterised statements and hands the list to
 * `deleteInOneTransaction`. `Chart_Delete_B` asks its questions first and takes the key from the
 * record's head; `deleteChart` asks nothing, so a direct caller must have confirmed already.
 */
#include "chart/records/chartdelete.h"

#include "app/base/msgservice.h"
#include "app/text/trimspaces.h"
#include "chart/records/chartrec.h"
#include "reception/records/deletion.h"

using namespace orv::app;
using orv::reception::DeletionStep;

namespace {

// The placeholders stand in the order in which `keyed` binds its values; change both together.
constexpr auto kKey = " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";
constexpr auto kDeleteHead = "DELETE FROM chart_head";
constexpr auto kDeleteSlips = "DELETE FROM chart_slip";
constexpr auto kDeleteVisit = "DELETE FROM list";
constexpr auto kDeleteSubtotals = "DELETE FROM chart_soge";
constexpr auto kDeletePayments = "UPDATE list_append SET delete_i = 1";
constexpr auto kDeleteDiagnoses =
    "DELETE FROM chart_dis WHERE chartno_t = ? AND ym_t = ? AND kwa_i = ? AND ipwe_i = ?";
// %1 is the month's column. The text is first made 31 characters, a blank
// or short text filled with "0"; then the day's character becomes "0".
constexpr auto kClearDay = "UPDATE chart_month SET %1 = SUBSTR(SUBSTR(RTRIM(%1) || ?, 1, 31), 1, ?) || '0'"
                           " || SUBSTR(SUBSTR(RTRIM(%1) || ?, 1, 31), ?)"
                           " WHERE chartno_t = ? AND yyyy_t = ? AND kwa_i = ?";
const QString kNoVisits(31, QLatin1Char('0'));

DeletionStep keyed(const char *label, const char *statement, const orv::chart::ChartKey &k)
{
    return {QLatin1String(label), Sql(QLatin1String(statement) + QLatin1String(kKey),
                                      {k.chartNo, k.ymd, int(k.kwa), int(k.ipwe)})};
}

// The column name cannot be a bound value, so it is put into the text, and `month` must already be
// 1 to 12. Day 5 keeps characters 1 to 4, writes "0" and goes on from character 6, so the text
// stays 31 long.
DeletionStep clearDay(const orv::chart::ChartKey &k, int month, int day)
{
    const QString column = QStringLiteral("month%1_t").arg(month);
    return {QStringLiteral("chart_month"),
            Sql(QString::fromLatin1(kClearDay).arg(column),
                {kNoVisits, day - 1, kNoVisits, day + 1, k.chartNo, k.ymd.left(4), int(k.kwa)})};
}

} // namespace

namespace orv::chart {

Verdict deleteChart(const ChartKey &key, bool withDiagnoses)
{
    QList<DeletionStep> steps = {keyed("chart_head", kDeleteHead, key), keyed("chart_slip", kDeleteSlips, key),
                                 keyed("chart_list", kDeleteVisit, key),
                                 keyed("chart_soge", kDeleteSubtotals, key)};
    // "20240305" gives month 3 and day 5. Text that is no number gives 0, and the calendar step is
    // then left out while the others still run.
    const int month = key.ymd.mid(4, 2).toInt();
    const int day = key.ymd.mid(6, 2).toInt();
    if (month >= 1 && month <= 12 && day >= 1 && day <= 31)
        steps << clearDay(key, month, day);
    // Diagnoses are kept by month, so this also removes those shared with the patient's other
    // visits of that month, department and in/out code.
    if (withDiagnoses)
        steps << DeletionStep{QStringLiteral("chart_dis"),
                              Sql(kDeleteDiagnoses, {key.chartNo, key.ymd.left(6), int(key.kwa), int(key.ipwe)})};
    DeletionStep payments = keyed("", kDeletePayments, key);
    // Read before the payments step is appended, while `last()` is still the step before it.
    payments.label = steps.last().label;
    steps << payments;
    return orv::reception::deleteInOneTransaction(steps, QStringLiteral("챠트삭제완료"));
}

} // namespace orv::chart

namespace M_DefModule {

std::optional<Verdict> Chart_Delete_B(const ChartRecord &rec)
{
    if (trimSpaces(rec.Head.ChartNo_T).isEmpty())
        return std::nullopt;
    if (MsgBox(QStringLiteral("챠트를 삭제합니다."), Msg::OKCancel | Msg::Exclamation | Msg::DefaultButton2,
               QStringLiteral("챠트삭제")) != Msg::OK)
        return std::nullopt;
    // Cancel here only keeps the diagnoses; the chart is still deleted.
    const bool withDiagnoses = MsgBox(QStringLiteral("병명도 삭제합니다."),
                                      Msg::OKCancel | Msg::Exclamation | Msg::DefaultButton1,
                                      QStringLiteral("병명삭제")) == Msg::OK;
    return orv::chart::deleteChart(orv::chart::keyOf(rec.Head), withDiagnoses);
}

std::optional<Verdict> Chart_Delete_B() { return Chart_Delete_B(ChartRec()); }

} // namespace M_DefModule
