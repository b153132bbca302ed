/*
 * Works out the amounts of a DRG stay: two functions gather the figures from the database, and
 * Drg_Calc turns them into won without reading anything. Points, rates and days are held in whole
 * hundredths, so the main formula runs in integers with a set rounding at each step. The stay's
 * days must be set before readMriFigures, which derives its date range from them.
 */
#include "claimfiles/drg/drgamounts.h"

#include "app/rules/zxdim.h"
#include "billing/rules/class_w_zxconst.h"

#include <QDate>

#include <cmath>

namespace orv::claimfiles::drg {

using orv::app::DirectQuery;
using orv::app::QueryResult;
using orv::app::Sql;

namespace {

// Half up (away from zero) of `numerator` / `denominator` as a whole
// number; the denominator above 0.
qint64 divideHalfUp(qint64 numerator, qint64 denominator)
{
    // Adding the denominator to the doubled value rounds the half up: 5 / 2 becomes (10 + 2) / 4 =
    // 3, and -5 / 2 gives -3.
    const qint64 magnitude = (2 * std::llabs(numerator) + denominator) / (2 * denominator);
    return numerator < 0 ? -magnitude : magnitude;
}

// R(a × b) of two values in hundredths.
Hundredths times(Hundredths a, Hundredths b) { return divideHalfUp(a * b, 100); }
// R(a ÷ b) of two values in hundredths.
Hundredths over(Hundredths a, Hundredths b) { return divideHalfUp(a * 100, b); }
// Won in hundredths cut down to a whole multiple of 10 won.
qint64 cutToTens(Hundredths won) { return won >= 0 ? won / 1000 * 10 : -((-won + 999) / 1000 * 10); }
qint64 cutToTens(double won) { return qint64(std::floor(won / 10)) * 10; }

// Rounds because 1.15 * 100 falls just below 115 in a double.
Hundredths hundredths(double v) { return std::llround(v * 100); }

} // namespace

// No row and a failed read give the same result, a DrgValues as constructed.
DrgValues Drg_Find(const QString &year, const QString &key, short institutionClass, orv::app::AdoConnection &db)
{
    DrgValues v;
    DirectQuery rs(db);
    const Sql q("SELECT code_t, nm_t, avgdays_s, mindays_s, maxdays_s, fixrate_s, jumdang_s, point1_s, point2_s,"
                " point3_s, point4_s FROM drginit WHERE key_t = ?",
                {year + QLatin1Char('^') + key});
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, q) != QueryResult::Rows)
        return v;
    v.number = rs.Text(0).trimmed();
    v.name = rs.Text(1);
    v.averageDays = hundredths(rs.Num(2));
    v.lowerDays = hundredths(rs.Num(3));
    v.upperDays = hundredths(rs.Num(4));
    v.fixedShare = hundredths(rs.Num(5));
    v.wonPerPoint = hundredths(rs.Num(6));
    // Positions in the SELECT: 7 to 10 are point1_s to point4_s, so class 4 reads point2_s.
    const int pointColumn = institutionClass == 2 || institutionClass == 3 ? 9
                            : institutionClass == 4                      ? 8
                            : institutionClass == 5                      ? 7
                                                                         : 10;
    v.points = hundredths(rs.Num(pointColumn));
    return v;
}

void readMriFigures(DrgStayFigures &stay, const QString &ym, const QString &chartNo, short department,
                    const QString &firstDay, orv::app::AdoConnection &db)
{
    orv::app::ZxTable zx;
    Class_W_SubFunction::Zx_Read(ym + QStringLiteral("01"), department, zx, db);
    stay.heng54 = zx[Class_W_ZxConst::G_BH_Heng_Y].PriceJe_S;
    stay.we46 = zx[Class_W_ZxConst::B_BH_We_Yul_Y].PriceJe_S;
    const QDate from = QDate::fromString(firstDay.trimmed(), QStringLiteral("yyyyMMdd"));
    // The two rates are already set here; the MRI sums keep their earlier values.
    if (!from.isValid())
        return;
    const QString fmt = QStringLiteral("yyyyMMdd");
    DirectQuery rs(db);
    const Sql q("SELECT bunchonggu_i, price_s FROM chart_slip WHERE chartno_t = ? AND kwa_i = ? AND ipwe_i = 2"
                " AND ymd_t >= ? AND ymd_t <= ? AND rtrim(hang_t) = ? AND bunchonggu_i > 0 AND rtrim(codey_t) <> ''"
                " AND dosask_s > 0 AND day_s > 0",
                {chartNo.trimmed(), department, from.toString(fmt), from.addDays(stay.days).toString(fmt),
                 QStringLiteral("M.")});
    const QueryResult r = Class_W_SubFunction::Open_TempRs_I(db, rs, q);
    float class1 = 0;
    float others = 0;
    // Without rows the loop is skipped and both sums are stored as 0.
    for (; r == QueryResult::Rows && !rs.Eof(); rs.MoveNext())
        (rs.Num(0) == 1 ? class1 : others) += float(rs.Num(1));
    stay.mriClass1 = class1;
    stay.mriOthers = others;
}

DrgAmounts Drg_Calc(const DrgValues &drg, const DrgStayFigures &stay)
{
    DrgAmounts a;
    const Hundredths P = drg.points;
    const Hundredths F = drg.fixedShare;
    const Hundredths J = drg.wonPerPoint;
    const Hundredths A = drg.averageDays;
    const Hundredths L = drg.lowerDays;
    const Hundredths U = drg.upperDays;
    const Hundredths D = Hundredths(stay.days) * 100;
    // Without an average stay the patient's points have no measure: no
    // amounts, as without a DRG.
    if (P == 0 || D == 0 || A <= 0)
        return a;
    // Example for the steps below: P 1000.00, F 0.40, J 50.00, A 5, L 2 and U 10 days. The part
    // that varies with the days is 600.00 points.
    const Hundredths variable = times(P, 100 - F);
    Hundredths C = 0;
    if (D < L) {
        // One day: 600 × 1 / 2 = 300, so C = (400 + 300) × 0.8 = 560.
        const Hundredths a4 = L > 0 ? over(times(variable, D), L) : 0;
        C = times(times(P, F) + a4, 80);
    } else if (D > U) {
        // Twelve days: 600 × 2 / 5 = 240, of which 90% is added: C = (1000 + 216) × 0.8 = 972.80.
        const Hundredths a4 = over(times(variable, D - U), A);
        C = times(P + times(a4, 90), 80);
    } else {
        C = times(P, 80);
    }
    const Hundredths b1 = times(P, F);
    // The patient's points follow the actual days, without regard to L and U.
    const Hundredths b4 = over(times(variable, D), A);
    const Hundredths S = times(b1 + b4, 20);
    // Five days: C 800 and S 200 give 50,000 won in total, 10,000 of it the patient's.
    a.total = cutToTens((C + S) * J / 100);
    a.patient = cutToTens(times(times(b1 + b4, J), 20));
    // In whole won. A fee-for-service total of 1,150,000 leaves 100,000 above, which adds 90,000
    // to the total and 18,000 to the patient's part.
    const qint64 above = stay.feeForServiceTotal - a.total - 1000000;
    if (above > 0) {
        const Hundredths e = above * 90; // (h − total − 1,000,000) × 0.9
        a.total = cutToTens(a.total * 100 + e);
        a.patient = cutToTens(a.patient * 100 + times(e, 20));
    }
    if (stay.mriClass1 + stay.mriOthers > 0) {
        // Only class 1 gets the heng54 percentage: 100,000 at 15 plus 50,000 of others gives
        // 165,000. Added after the excess step, it does not affect that limit.
        const qint64 m = cutToTens(stay.mriOthers + stay.mriClass1 + stay.mriClass1 * stay.heng54 / 100);
        a.total += m;
        a.patient = cutToTens(double(a.patient) + double(m) * stay.we46 / 100);
    }
    // Taken as the difference of the cut amounts, so claim and patient add up to the total.
    a.claim = a.total - a.patient;
    // The three fixed amounts keep that sum: 27,600 + 110,400 = 138,000.
    if (stay.q3017) {
        a.total += 138000;
        a.patient += 27600;
        a.claim += 110400;
    }
    return a;
}

} // namespace orv::claimfiles::drg
