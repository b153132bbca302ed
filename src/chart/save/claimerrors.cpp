/*
 * Reads claim errors from ask_err into a grid, reprices and rewrites the charts that grid lists,
 * and keeps the claim list in a file. ReadClaimErrors joins the date range, department and
 * insuranceFilter conditions into one query and lays its nine columns out in grid columns 1 to 9.
 * errorRowVisit and ResaveErrorCharts read those columns back by number, so the SELECT order and
 * their indexes must change together. The re-save loads each chart into the shared record, prices
 * it there and hands it to runChartWrites. The claim list functions work apart from this, with
 * claimListFile giving the path that the reader and writer take.
 */
#include "chart/save/claimerrors.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/grid/gridfile.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_codes.h"
#include "app/rules/subfunction_dates.h"
#include "app/rules/zxdim.h"
#include "app/session/class_w_rec_user.h"
#include "app/settings/subfunction_kwa.h"
#include "app/text/trimspaces.h"
#include "chart/records/chartrec.h"
#include "chart/save/chartsave.h"
#include "chart/services/claimservices.h"
#include "chart/services/class_w_chartmodule.h"
#include "chart/services/feeengine.h"
#include "chart/services/ipcalcrecord.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>

using namespace orv::app;

namespace {

// The left join keeps an error whose patient has no person row; its name cell then comes out
// empty. The two placeholders take the first and last visit date, and both days are included.
constexpr auto kClaimErrors =
    "SELECT e.chartno_t, p.nm_t, e.err_t, e.err_i, e.ymd_t, e.ipwe_i, e.kwa_i, e.bunbohum_i, e.simsaymd_t "
    "FROM ask_err e LEFT JOIN person p ON e.chartno_t = p.chartno_t WHERE e.ymd_t >= ? AND e.ymd_t <= ?";
constexpr auto kClaimErrorsOrder = " ORDER BY e.chartno_t ASC, e.ymd_t ASC, e.err_i ASC";

constexpr auto kEq = " AND e.bunbohum_i = ?";
constexpr auto kRange = " AND e.bunbohum_i >= ? AND e.bunbohum_i <= ?";
constexpr auto kEither = " AND (e.bunbohum_i = ? OR e.bunbohum_i = ?)";
constexpr auto kAnyOfThree = " AND (e.bunbohum_i = ? OR e.bunbohum_i = ? OR e.bunbohum_i = ?)";

struct FilterRow {
    const char *item;
    const char *sql;
    QList<int> classes;
};

const QList<FilterRow> &filterRows()
{
    // Each row's classes bind to the placeholders of its SQL from left to right, so their number
    // and order must match. "06.보호모두" with {2, 5, 8, 11} becomes 2 to 5 or 8 to 11, and "09.보험모두"
    // with {1, 11, 6} becomes 1 to 11 without 6.
    static const QList<FilterRow> rows = {
        {"00.All", " AND e.bunbohum_i <> ? AND e.bunbohum_i <> ?", {0, 6}},
        {"01.공단외래", kEq, {1}},
        {"02.공단입원", kEq, {7}},
        {"03.공단모두", kEither, {1, 7}},
        {"04.보호외래", kRange, {2, 5}},
        {"05.보호입원", kRange, {8, 11}},
        {"06.보호모두", " AND ((e.bunbohum_i >= ? AND e.bunbohum_i <= ?) OR (e.bunbohum_i >= ? AND e.bunbohum_i <= ?))",
         {2, 5, 8, 11}},
        {"07.보험외래", kRange, {1, 5}},
        {"08.보험입원", kRange, {7, 11}},
        {"09.보험모두", " AND e.bunbohum_i >= ? AND e.bunbohum_i <= ? AND e.bunbohum_i <> ?", {1, 11, 6}},
        {"11.자보외래", kEq, {12}},
        {"12.자보입원", kEither, {13, 26}},
        {"13.자보모두", kAnyOfThree, {12, 13, 26}},
        {"14.산재외래", kEq, {14}},
        {"15.산재입원", kEither, {15, 27}},
        {"16.산재모두", kAnyOfThree, {14, 15, 27}},
        {"17.공상외래", kEq, {16}},
        {"18.공상입원", kEither, {17, 28}},
        {"19.공상모두", kAnyOfThree, {16, 17, 28}},
        {"20.협진외래", kEq, {18}},
        {"21.협진입원", kEither, {19, 29}},
        {"22.협진모두", kAnyOfThree, {18, 19, 29}},
    };
    return rows;
}

QString twoDecimals(double v)
{
    return QString::number(M_DefModule::Round_Half_Up(v, 2));
}

void addFrequencySuffixes(ChartRecord &rec)
{
    const Class_W_Rec_Chart_Head &h = rec.Head;
    // A blank line is passed over and does not end the loop, so lines after a gap are still
    // handled.
    for (int n = 1; n <= ChartRecord::kOrderLines; ++n) {
        Class_W_Rec_Chart_Slip &l = rec.Slip(n);
        if (trimSpaces(l.Code_T).isEmpty() && trimSpaces(l.Nm_T).isEmpty())
            continue;
        if (Class_W_SubFunction::RightCode_Bi_B(l.Code_T))
            continue;
        if (l.AskGiGan_S == 0 && l.AskWeek_S == 0 && l.AskMonth_S == 0)
            continue;
        // The suffix is appended to the code in the record itself, so the pricing and the order
        // line write that follow both work with the longer code.
        l.Code_T += orv::chart::Claim_Services().AskLimit_Suffix_T(h.ChartNo_T, h.Ymd_t, h.Kwa_I, h.IpWe_I, l.Code_T,
                                                                    float(l.AskGiGan_S), float(l.AskWeek_S),
                                                                    float(l.AskMonth_S));
    }
}

} // namespace

namespace orv::chart {

BoundCondition insuranceFilter(const QString &item)
{
    const QString t = trimSpaces(item);
    for (const FilterRow &r : filterRows())
        if (t == QString::fromUtf8(r.item)) {
            BoundCondition c{QString::fromLatin1(r.sql), {}};
            for (int v : r.classes)
                c.args << v;
            return c;
        }
    // An unknown item leaves the query without a class condition, which is wider than "00.All":
    // that item still shuts out classes 0 and 6.
    return {};
}

QStringList insuranceFilterItems()
{
    QStringList out;
    for (const FilterRow &r : filterRows())
        out << QString::fromUtf8(r.item);
    return out;
}

void ReadClaimErrors(SpreadModel &list, const QString &firstYmd, const QString &lastYmd, const QString &kwaText,
                     const QString &filterItem, ClaimRunContext &run, AdoConnection &db)
{
    // Emptied before the table check and the query, so either early return leaves an empty list
    // and no rows of an earlier search.
    list.setMaxRows(0);
    run.setPercent(0);
    if (!Schema::tableExists(db, QStringLiteral("ask_err")))
        return;
    QString sql = QString::fromLatin1(kClaimErrors);
    QVariantList args{firstYmd, lastYmd};
    // Text that does not start with a number converts to 0 and adds no condition, the same as
    // choosing all departments; "05" followed by a name gives 5.
    if (const int kwa = kwaText.left(2).toInt(); kwa > 0) {
        sql += QStringLiteral(" AND e.kwa_i = ?");
        args << kwa;
    }
    const BoundCondition filter = insuranceFilter(filterItem);
    // Values bind by position: the dates, then the department, then the filter's classes. A new
    // condition must add its text and its values at the same place in this order, and the ORDER BY
    // must stay last.
    sql += filter.sql + QString::fromLatin1(kClaimErrorsOrder);
    args += filter.args;
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(sql, args)) != QueryResult::Rows)
        return;
    // The rows are gathered first because both the grid's row count and the percentage need the
    // total, which is known only once the recordset has been walked to its end.
    QList<QStringList> rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList cols;
        for (int c = 0; c < 9; ++c)
            cols << rs.Fields(c).toString();
        rows << cols;
    }
    // Only widens the grid; one that already has more than nine columns keeps them.
    if (list.MaxCols() < 9)
        list.setMaxCols(9);
    list.setMaxRows(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 9; ++c)
            list.setText(r + 1, c + 1, rows.at(r).at(c));
        // With three rows this reports 33, 66 and 100, the fraction being cut off.
        run.setPercent(int(double(r + 1) / double(rows.size()) * 100));
        run.yield();
    }
}

std::optional<ErrorRowVisit> errorRowVisit(const SpreadModel &list, int row)
{
    if (row < 1 || row > list.MaxRows())
        return std::nullopt;
    ErrorRowVisit v{trimSpaces(list.text(row, 1)), trimSpaces(list.text(row, 5)),
                    short(list.value(row, 6)) == Class_W_Const::Chart_IpWon, short(list.value(row, 7))};
    if (v.chartNo.isEmpty() || !ymdDate(v.ymd).isValid())
        return std::nullopt;
    return v;
}

void ResaveClock::tick(int i, int total, int now)
{
    // Between the tenth charts the old figures stay, so the caption shows no remaining time for
    // charts 1 to 9. Callers count from 1, since 0 would pass this test and reach the division by
    // `i`.
    if (i % 10 != 0)
        return;
    perChart = double(now - startSecond) / i;
    // With 20 seconds gone at chart 10 of 100, perChart is 2 and 90 charts are left: 180 seconds,
    // shown as "3분". With 30 charts in total it would be 40 seconds, shown as "40초".
    const double left = (total - i) * perChart;
    remaining = left < 60 ? QString::number(std::lround(left)) + QStringLiteral("초")
                          : QString::number(std::lround(left / 60)) + QStringLiteral("분");
}

QString resaveCaption(int total, int i, const ResaveClock &clock, const QString &chartNo, const QString &name,
                      const QString &ymd)
{
    // The five texts go into one arg call, which fills %3 to %7 in a single pass, so a percent
    // sign and digit inside a patient's name is not taken for a placeholder.
    return QStringLiteral("재저장 작업 Total : %1 Calc : %2 남은시간 [%3]  건당 처리: %4초   챠트번호 : %5 환자성명 : %6 "
                          "진료일자 : %7")
        .arg(total)
        .arg(i)
        .arg(clock.remaining, twoDecimals(clock.perChart), chartNo, name, ymd);
}

Verdict resaveRight(short passChart, const QString &userId)
{
    if (passChart == 2)
        return Verdict::done();
    return Verdict::refused(QStringLiteral("로그인한 '") + userId +
                                QStringLiteral("' 사용자는 권한이 제한되어 있습니다. 사용자등록을 확인하세요"),
                            QStringLiteral("사용자 권한 제한"), Msg::Information);
}

ResaveResult ResaveErrorCharts(SpreadModel &list, ClaimRunContext &run, short passChart, SetupRecord &setup,
                               AdoConnection &db)
{
    ResaveResult result;
    // This result equals that of an empty list, so a caller that wants to tell the user why
    // nothing ran has to ask resaveRight itself.
    if (!resaveRight(passChart).ok)
        return result;
    const int total = list.MaxRows();
    if (total < 1)
        return result;
    ResaveClock clock;
    clock.startSecond = Class_W_SubFunction::TimeToSecond(Clock::nowHms());
    ChartRecord &rec = ChartRec();
    // Starts at a value that differs from ordinary department codes, so the first chart loaded
    // triggers Zx_Read.
    short lastKwa = -1;
    for (int i = 1; i <= total; ++i) {
        const QString chartNo = trimSpaces(list.text(i, 1));
        const QString ymd = list.text(i, 5);
        const short ipWe = short(list.value(i, 6));
        const short kwa = short(list.value(i, 7));
        // setActiveCell takes the column first and the row second, the reverse of text() and
        // value().
        list.setActiveCell(1, i);
        clock.tick(i, total, Class_W_SubFunction::TimeToSecond(Clock::nowHms()));
        run.setCaption(resaveCaption(total, i, clock, chartNo, list.text(i, 2), ymd));
        run.yield();
        // One record serves the whole run, so it is cleared before each load to keep the previous
        // chart's data out of this one.
        ChartModule().Clear(rec);
        if (!ChartModule().Find_B(chartNo, ymd, kwa, ipWe, true, true, rec, setup, db))
            continue;
        rec.List.ChartNo_T = rec.Head.ChartNo_T = chartNo;
        rec.List.Ymd_t = rec.Head.Ymd_t = ymd;
        rec.List.Kwa_I = rec.Head.Kwa_I = kwa;
        rec.List.IpWe_I = rec.Head.IpWe_I = ipWe;
        if (rec.Head.JinRouKwa_I != lastKwa) {
            lastKwa = rec.Head.JinRouKwa_I;
            Class_W_SubFunction::Zx_Read(ymd, lastKwa);
        }
        if (ipWe == Class_W_Const::Chart_IpWon) {
            // Cleared first so that the stay looked up here does not mix with that of an inpatient
            // chart handled earlier in the run.
            ChartModule().IpCalc_Record_Clear();
            ChartModule().IpWon_St_EdYmd_Find(chartNo, ymd, kwa, IpCalc_Record(), rec.Head, db);
        }
        if (setup.Kwa(setup.User.UserKwaTabIndex).Ask.SugaYouhouSigi_I == 2)
            addFrequencySuffixes(rec);
        rec.Head.Clear_Calc();
        // Pricing follows the suffixes and the stay look-up, and comes before the writes, because
        // each step works on what the earlier ones left in the shared records.
        Fee_Engine().SumPrice();
        // diagnosesWrite is left out on purpose: the chart was loaded without its diagnoses, so
        // the record has none to store. The head stays first because its write takes the lock.
        const ChartSaveResult saved = runChartWrites(
            {headWrite(rec), subtotalsWrite(rec), orderLinesWrite(rec), visitRowWrite(rec, setup), monthWrite(rec)}, db);
        // Charts written earlier in the run are not undone by this failure. If the third of five
        // fails after two were saved, `written` is 2 and the last two are not tried.
        if (!saved.saved) {
            result.failed = true;
            result.messages = saved.messages;
            break;
        }
        ++result.written;
    }
    list.setActiveCell(1, list.activeRow());
    return result;
}

bool claimTypeOpensInpatient(int type)
{
    return type == 11 || type == 12 || type == 31 || type == 32 || type == 51 || type == 61;
}

QString claimListFile(const SetupRecord &setup, short claimGroup, const QString &ym)
{
    // "202412" passes, while "202400" and "202413" give an empty name. readClaimList answers an
    // empty name with an empty grid and writeClaimList with its refusal.
    static const QRegularExpression month(QStringLiteral("^[0-9]{4}(0[1-9]|1[0-2])$"));
    if (!month.match(ym).hasMatch())
        return QString();
    const short slot = Class_W_SubFunction::AskGroup_To_SetupIndex_I(claimGroup, setup);
    const QString folder = OrvPaths::map(setup.Kwa(slot).Path.EDI_T);
    return QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("청구") + ym + QStringLiteral(".ss3")));
}

void readClaimList(SpreadModel &grid, const QString &file)
{
    // A file that exists but fails to load empties the grid as well, so the caller cannot tell it
    // from a missing one.
    if (!QFile::exists(file) || !GridFile::load(file, grid))
        grid.setMaxRows(0);
}

Verdict writeClaimList(const SpreadModel &grid, const QString &file)
{
    // Returns before the file is touched, so a list stored earlier stays on disk when the grid is
    // empty.
    if (grid.MaxRows() < 1)
        return Verdict::done();
    QString error;
    if (!file.isEmpty() && GridFile::save(file, grid, &error, SaveFile::Access::OwnerOnly))
        return Verdict::done();
    return Verdict::refused(QStringLiteral("청구리스트를 저장하지 못하였습니다."), QStringLiteral("리스트 저장"),
                            Msg::Information);
}

} // namespace orv::chart
