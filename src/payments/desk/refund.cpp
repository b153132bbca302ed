/*
 * Works out what a patient still owes and what is to be paid back when visits billed without
 * insurance are recalculated under an insurance class. The outstanding figures come from the visit
 * rows or the passbook rows through figuresOf, and the refundable visits through candidatesOf.
 * RefundCalc fills the ticked visits with their new share, claim and fund, and saveRefund writes
 * exactly these values, so it has to run after RefundCalc on the same list. Both saves go through
 * onTodaysVisit, which checks the right, opens the transaction and finds the visit row of today
 * that carries the result.
 */
#include "payments/desk/refund.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_codes.h"
#include "billing/desk/paymenthistory.h"
#include "billing/rules/class_w_zxconst.h"
#include "payments/desk/deskamounts.h"

#include <QDate>

#include <algorithm>
#include <cmath>

using namespace orv::app;

namespace orv::payments {

namespace {

constexpr auto kOutstandingToday = "SELECT SUM(price_s_misu_s) AS misu, SUM(price_s_misuip_s) AS cash,"
                                   " SUM(price_s_misuipcd_s) AS card FROM list WHERE chartno_t = ? AND ymd_t = ?";
constexpr auto kOutstandingEver = "SELECT SUM(price_s_misu_s) AS misu, SUM(price_s_misuip_s) AS cash,"
                                  " SUM(price_s_misuipcd_s) AS card FROM list WHERE chartno_t = ?";
// The aliases are the same in the three outstanding queries, because figuresOf reads them by name.
// Deleted payment rows do not count.
constexpr auto kOutstandingPassbook =
    "SELECT SUM(price_s_misu_s) AS misu, SUM(price_s_misuip_ch_s) AS cash, SUM(price_s_misuip_cd_s) AS card"
    " FROM list_append WHERE chartno_t = ? AND delete_i = 0";
// Sorted by department, so with several visits today the lowest department number carries the
// outstanding amount or the refund.
constexpr auto kFirstOutpatientToday =
    "SELECT kwa_i FROM list WHERE chartno_t = ? AND ymd_t = ? AND ipwe_i = 1 ORDER BY kwa_i";
constexpr auto kOutstandingWrite =
    "UPDATE list SET price_s_misu_s = ?, price_s_misuip_s = ?, price_s_misuipcd_s = ?, Nm_Nurse_T = ?,"
    " sw_sunap_i = 1 WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = 1";
// Lists visits with bunbohum_i 0 and money collected. saveRefund gives a visit a class other than
// 0, so a visit already refunded no longer appears here.
constexpr auto kRefundVisits =
    "SELECT ymd_t, kwa_i, price_s_sunap_s AS collected, price_b_tot_s, price_b_bu_s, price_b_cho_s,"
    " price_b_jang_s, price_s_bi_s, number_ps_i, age_t FROM list WHERE chartno_t = ? AND ymd_t >= ?"
    " AND ymd_t <= ? AND bunbohum_i = 0 AND price_s_sunap_s > 0 ORDER BY ymd_t DESC, kwa_i";
// The collected amount is the passbook row's, while costs, age and prescription number come from
// the visit it belongs to. The column names match kRefundVisits so that candidatesOf can read
// either.
constexpr auto kRefundPassbookRows =
    "SELECT l.ymd_t, l.kwa_i, a.price_s_sunaphan_s AS collected, l.price_b_tot_s, l.price_b_bu_s,"
    " l.price_b_cho_s, l.price_b_jang_s, l.price_s_bi_s, l.number_ps_i, l.age_t FROM list_append a"
    " JOIN list l ON l.chartno_t = a.chartno_t AND l.ymd_t = a.ymd_t AND l.kwa_i = a.kwa_i"
    " AND l.ipwe_i = a.ipwe_i WHERE a.chartno_t = ? AND a.delete_i = 0 AND l.ymd_t >= ? AND l.ymd_t <= ?"
    " AND l.bunbohum_i = 0 ORDER BY l.ymd_t DESC, a.no_i";
constexpr auto kRefundNonCovered =
    "SELECT SUM(price_s) AS total FROM chart_slip WHERE chartno_t = ? AND ipwe_i = 1 AND ymd_t = ? AND kwa_i = ?"
    " AND sw_i = 3 AND ps_i = 0 AND hang_t IN ('M.', 'ET', 'XX') AND ilban_i > 0";
constexpr auto kRefundToday = "UPDATE list SET sw_degi_i = 9, price_s_hanbul_s = ?"
                              " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = 1";
constexpr auto kRefundRerate =
    "UPDATE list SET bunbohum_i = ?, price_b_bu_s = ?, price_b_cho_s = ?, price_b_jang_s = ?, yulyek_i = ?"
    " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = 1";
constexpr auto kRefundElderly = "UPDATE list SET SW_Etc3_I = 1 WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ?"
                                " AND ipwe_i = 1";

OutstandingFigures figuresOf(const Sql &q, AdoConnection &db)
{
    AdoRecordset rs;
    OutstandingFigures f;
    // SUM over no rows still returns one row, holding NULL, so the null test is what tells no data
    // from a sum of 0.
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, q) == QueryResult::Rows && !rs.Fields(QStringLiteral("misu")).isNull()) {
        f.found = true;
        f.misu = rs.Num(QStringLiteral("misu"));
        f.cash = rs.Num(QStringLiteral("cash"));
        f.card = rs.Num(QStringLiteral("card"));
        // 30000 outstanding with 20000 cash and 5000 card received leaves 5000. Receipts above the
        // outstanding amount give 0, not a negative balance.
        f.balance = std::max(0.0, f.misu - f.cash - f.card);
    }
    return f;
}

QList<RefundVisit> candidatesOf(const Sql &q, AdoConnection &db)
{
    QList<RefundVisit> out;
    AdoRecordset rs;
    // A failed read gives an empty list, the same as no matching visits.
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, q) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext()) {
            RefundVisit v;
            v.ymd = rs.Text(QStringLiteral("ymd_t"));
            v.kwa = short(rs.Int(QStringLiteral("kwa_i")));
            v.collected = rs.Num(QStringLiteral("collected"));
            v.cost = rs.Num(QStringLiteral("price_b_tot_s"));
            v.share = rs.Num(QStringLiteral("price_b_bu_s"));
            v.claim = rs.Num(QStringLiteral("price_b_cho_s"));
            v.fund = rs.Num(QStringLiteral("price_b_jang_s"));
            v.nonCovered = rs.Num(QStringLiteral("price_s_bi_s"));
            v.psNo = rs.Int(QStringLiteral("number_ps_i"));
            v.age = rs.Text(QStringLiteral("age_t")).trimmed();
            out << v;
        }
    }
    return out;
}

// The first outpatient visit row's department of today; -1 none, -2 error.
int todaysVisitKwa(AdoConnection &db, const QString &chartNo, const QString &today)
{
    AdoRecordset rs;
    const QueryResult got = rs.Open(db, Sql(kFirstOutpatientToday, {chartNo, today}));
    // The two negative values keep a missing visit apart from a failed read: onTodaysVisit answers
    // the first with advice to register the patient and the second with the database's error.
    const int kwa = got == QueryResult::Rows ? rs.Int(QStringLiteral("kwa_i")) : (got == QueryResult::NoRows ? -1 : -2);
    rs.Close();
    return kwa;
}

// For 1250 and a step of 100 these three give 1200, 1300 and 1300; for 1240 they give 1200, 1300
// and 1200.
double floorTo(double v, double step) { return std::floor(v / step) * step; }
double ceilTo(double v, double step) { return std::ceil(v / step) * step; }
double halfUpTo(double v, double step) { return M_DefModule::Round_Half_Up(v / step, 0) * step; }

// The share of class `cls`; the fund and the share kind alongside.
double shareOf(const RefundVisit &v, short cls, const ZxTable &zx, double &fund, short &kind)
{
    using Z = Class_W_ZxConst;
    // Picks between two amounts of the same table row, depending on whether the visit has a
    // prescription number above 0.
    const auto byPrescription = [&v, &zx](short row) {
        return double(v.psNo > 0 ? zx[row].PriceHeng_S : zx[row].PriceJe_S);
    };
    fund = 0;
    kind = 30;
    switch (cls) {
    case 1:
        // A cost exactly at the limit still pays the fixed share; only above it does the
        // percentage apply. At a rate of 30, a cost of 30000 gives a share of 9000. Under the
        // default rounding mode nearbyint takes halves to the even won, so 4504.5 becomes 4504.
        if (v.cost > zx[Z::U_Yek_P].PriceJe_S) {
            kind = 10;
            return std::nearbyint(v.cost * zx[Z::B_BH_We_Yul_Y].PriceJe_S / 100);
        }
        // The fixed share has its own table row from age 65 on.
        return zx[ageYears(v.age) >= 65 ? Z::B_BH_We_Yek_65Age_P : Z::B_BH_We_Yek_P].PriceJe_S;
    case 3: return byPrescription(Z::B_Bo_We2_P);
    case 4:
    case 5: fund = zx[Z::B_Bo_We2JangK_P].PriceJe_S; return byPrescription(Z::B_Bo_We2Jang_P);
    // Other classes have no share and no fund, so RefundCalc puts the visit's whole cost into the
    // claim.
    default: return 0;
    }
}

// Runs `writes` on today's first outpatient visit row of the patient in one
// transaction; `doneText` told after the commit.
Verdict onTodaysVisit(AdoConnection &db, const QString &chartNo, const QString &today, const char *doneText,
                      const std::function<bool(AdoConnection &, int kwa)> &writes)
{
    if (Verdict right = receptionWriteRight(); !right.ok)
        return right;
    TransactionScope tx(db);
    if (!tx.ok())
        return failureOn(db);
    // Read inside the transaction, so that finding the row and writing to it belong together.
    const int kwa = todaysVisitKwa(db, chartNo, today);
    if (kwa == -2)
        return failureOn(db);
    if (kwa == -1)
        return Verdict::refused(noVisitTodayText());
    // The commit is tried only when the writes succeeded, and the message of success is given only
    // after the commit.
    if (!writes(db, kwa) || !tx.commit())
        return failureOn(db);
    return Verdict::told(QString::fromUtf8(doneText), QStringLiteral("확인"), Msg::Information);
}

} // namespace

OutstandingFigures outstandingFromVisits(const QString &chartNo, const QString &today, AdoConnection &db)
{
    // The three sums are today's, but the balance is replaced by that of all dates. With 10000 new
    // today and 5000 left from earlier visits it shows 15000, so it need not match the sums beside
    // it.
    OutstandingFigures f = figuresOf(Sql(kOutstandingToday, {chartNo, today}), db);
    f.balance = figuresOf(Sql(kOutstandingEver, {chartNo}), db).balance;
    return f;
}

OutstandingFigures outstandingFromPassbook(const QString &chartNo, AdoConnection &db)
{
    return figuresOf(Sql(kOutstandingPassbook, {chartNo}), db);
}

QString noVisitTodayText()
{
    return QStringLiteral("당일 대기/수납 정보가 없습니다.") + QStringLiteral("\r\n") +
           QStringLiteral("접수를 하고 작업하세요.");
}

Verdict saveOutstanding(const QString &chartNo, const QString &today, double misu, double cash, double card,
                        AdoConnection &db)
{
    // The amounts replace those on the visit row instead of adding to them, and the same statement
    // sets sw_sunap_i to 1.
    return onTodaysVisit(db, chartNo, today, "미수처리 완료", [&](AdoConnection &db, int kwa) {
        return db.Exec(Sql(kOutstandingWrite, {misu, cash, card, userName20(), chartNo, today, kwa}));
    });
}

QList<RefundVisit> refundVisitsFromVisits(const QString &chartNo, const QString &from, const QString &to,
                                          AdoConnection &db)
{
    return candidatesOf(Sql(kRefundVisits, {chartNo, from, to}), db);
}

QList<RefundVisit> refundVisitsFromPassbook(const QString &chartNo, const QString &from, const QString &to,
                                            AdoConnection &db)
{
    return candidatesOf(Sql(kRefundPassbookRows, {chartNo, from, to}), db);
}

QDate refundPeriodStart(const QDate &today)
{
    // Counts from the first of last month, so addMonths has no day to shorten. 15 May gives 15
    // April; where last month is too short the days run over, so 31 March in a common year gives 3
    // March.
    return QDate(today.year(), today.month(), 1).addMonths(-1).addDays(today.day() - 1);
}

double refundShareRounded(double share, short rule, bool certificationMode)
{
    // In certification mode the rule only chooses the step, and the result is rounded down: 1234
    // gives 1230 under rule 1 and 1200 under the others. Outside it, rules 2 to 6 give 1300, 1200,
    // 1230, 1240 and 1230, and any other rule 1200.
    if (certificationMode)
        return rule == 1 ? floorTo(share, 10) : floorTo(share, 100);
    switch (rule) {
    case 2: return ceilTo(share, 100);
    case 3: return halfUpTo(share, 100);
    case 4: return floorTo(share, 10);
    case 5: return ceilTo(share, 10);
    case 6: return halfUpTo(share, 10);
    default: return floorTo(share, 100);
    }
}

ZxTable zxForRefund(const QString &ymd)
{
    // Zx_Read fills the one table that Zx_Dim refers to, which other code uses as well. It is
    // therefore copied first and put back after the values for the visit's date are taken.
    const ZxTable kept = Zx_Dim();
    Class_W_SubFunction::Zx_Read(ymd, 0);
    const ZxTable out = Zx_Dim();
    Zx_Dim() = kept;
    return out;
}

double NonCoveredSum_S(const QString &chartNo, const QString &ymd, short kwa, AdoConnection &db)
{
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kRefundNonCovered, {chartNo, ymd, kwa})) != QueryResult::Rows)
        return 0;
    return rs.Num(QStringLiteral("total"));
}

Verdict RefundCalc(QList<RefundVisit> &visits, short cls, const RefundSettings &settings, const ZxAtDate &zxAt,
                   RefundTotals &totals, const std::function<double(const RefundVisit &)> &nonCovered)
{
    if (visits.isEmpty())
        return Verdict::failed();
    if (cls == 0)
        return Verdict::refused(QStringLiteral("보험구분을 확인하세요."));
    // Reset only after both checks, so a refused calculation leaves the earlier totals standing.
    totals = {};
    double shares = 0, uncovered = 0;
    for (RefundVisit &v : visits) {
        if (!v.ticked)
            continue;
        double fund = 0;
        short kind = 30;
        const double share = shareOf(v, cls, zxAt(v.ymd), fund, kind);
        v.share = share;
        // The visit keeps the unrounded share, and rounding enters only the totals. Cost 25000,
        // share 7550 and no fund make a claim of 17450. By the default rule 7500 counts; with 2000
        // not covered and 30000 collected, the patient's part is 9500 and the refund 20500.
        v.claim = v.cost - share - fund;
        v.fund = fund;
        v.shareKind = kind;
        totals.collected += v.collected;
        shares += refundShareRounded(share, settings.rule, settings.certificationMode);
        // The slips are summed only when the setting asks for it and a function was passed;
        // otherwise the amount stored on the visit counts.
        uncovered += settings.nonCoveredFromSlips && nonCovered ? nonCovered(v) : v.nonCovered;
    }
    totals.share = shares + uncovered;
    totals.refund = totals.collected - shares - uncovered;
    return Verdict::done();
}

Verdict saveRefund(const QString &chartNo, const QString &today, short cls, double refund,
                   const QList<RefundVisit> &visits, AdoConnection &db)
{
    // Only a refund that rounds to 0 is turned away here; a negative one goes on.
    if (visits.isEmpty() || std::round(refund) == 0)
        return Verdict::failed();
    if (cls == 0)
        return Verdict::refused(QStringLiteral("보험구분을 확인하세요."));
    bool gone = false;
    const Verdict v = onTodaysVisit(db, chartNo, today, "환불처리 완료", [&](AdoConnection &db, int kwa) {
        // The refund is entered on today's visit row, while the loop below changes each ticked
        // visit under its own date and department.
        if (!db.Exec(Sql(kRefundToday, {std::round(refund), chartNo, today, kwa})))
            return false;
        for (const RefundVisit &v : visits) {
            if (!v.ticked)
                continue;
            const int rerated =
                db.ExecAffected(Sql(kRefundRerate, {cls, v.share, v.claim, v.fund, v.shareKind, chartNo, v.ymd, v.kwa}));
            // A listed visit deleted elsewhere since: the refund is not made.
            gone = rerated == 0;
            if (rerated <= 0)
                return false;
            if (cls == 1 && ageYears(v.age) >= 65 && !db.Exec(Sql(kRefundElderly, {chartNo, v.ymd, v.kwa})))
                return false;
        }
        return true;
    });
    // When a visit has gone, no database error lies behind the failure, so the verdict of
    // onTodaysVisit is replaced by one that says the row is missing.
    return gone ? orv::billing::paymentRowGone() : v;
}

// Takes the number at the front of the age text and drops any fraction.
int ageYears(const QString &age) { return int(leadingNumber(age.trimmed())); }

} // namespace orv::payments
