/*
 * Works out the differential-fee figures for a chosen claim and puts them in column 1 of a grid,
 * rows 3 to 8. The doctors' average and the days with visits give the consultations per doctor and
 * day, which decide the index; for form 060 the index then gives the reduced claim amount. chaDung
 * runs these steps in that order, since each figure rests on the one before. When the basis for
 * the figures is missing, the rows are blanked so that no earlier result stays in view.
 */
#include "claimfiles/edilists/chadung.h"

#include "app/db/directquery.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_codes.h"
#include "app/settings/subfunction_kwa.h"

#include <QDate>

#include <array>
#include <charconv>
#include <cmath>

using namespace orv::app;

namespace orv::claimfiles::edilists {

namespace {

void blankFigures(SpreadModel &cha)
{
    // Rows 1 and 2 hold what the clerk typed and are left alone.
    for (int r = 3; r <= 8; ++r)
        cha.setText(r, 1, QString());
}

int daysOfMonth(const QString &ym)
{
    const QDate first(ym.left(4).toInt(), ym.mid(4, 2).toInt(), 1);
    // A text that is no valid month counts as 31 days; "200502" gives 28.
    return first.isValid() ? first.daysInMonth() : 31;
}

} // namespace

NumberField typedFigureField(int row)
{
    return decimalField(row == 1 ? QStringLiteral("근무일수") : QStringLiteral("개원일수"), kLargestDays);
}

int periodDays(const MasterChoice &choice)
{
    const QString item = choice.weekItem;
    if (!choice.form060 || item.startsWith(QLatin1Char('0')) || item.startsWith(QLatin1Char('9')))
        return daysOfMonth(choice.ym);
    // The item's text holds two-digit days at offsets 5 and 8, and both ends count: 08 to 14 gives
    // 7.
    return item.mid(8, 2).toInt() - item.mid(5, 2).toInt() + 1;
}

float averageDoctors(short doctors, double w, double d, int period)
{
    float a = float(doctors);
    // Typed days matter only with more than one doctor. For 2 doctors, 45 working days and no
    // opening days in a period of 30, the average is 45 / 30 = 1.5.
    if (a > 1 && w > 0) {
        if (d == 0)
            d = period;
        if (d != 0)
            a = float(M_DefModule::Round_Half_Up(w / d, 2));
    }
    // The result becomes a divisor in chaDung, so a count of 0 is taken as 1.
    return a == 0 ? 1.0f : a;
}

float differentialIndex(int f)
{
    // The first 75 consultations count in full, the next 25 at 0.9, the next 50 at 0.75 and the
    // rest at 0.5; 97.5 and 135 are the sums of the full bands below. For 120 this is (97.5 + 15)
    // / 120 = 0.9375. Up to 75 the index stays 1, so 0 is never divided by.
    double g = 1;
    if (f > 150)
        g = (135 + (f - 150) * 0.5) / f;
    else if (f > 100)
        g = (97.5 + (f - 100) * 0.75) / f;
    else if (f > 75)
        g = (75 + (f - 75) * 0.9) / f;
    // The value is narrowed to float before rounding; rounding the double directly could differ in
    // the last place.
    const float stored = float(g);
    return float(M_DefModule::Round_Half_Up(stored, 7));
}

QString floatText(float value)
{
    char buf[32];
    // Gives the shortest text that reads back as the same float. No terminator is written, hence
    // the explicit length.
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return QString::fromLatin1(buf, int(end - buf));
}

Verdict chaDung(SpreadModel &cha, const MasterChoice &choice, AdoConnection &db, const SetupRecord &rec)
{
    const short slot = Class_W_SubFunction::AskGroup_To_SetupIndex_I(choice.group, rec);
    const short doctors = rec.Kwa(slot).Ask.AskGroupDrCount_I;
    // The class is read from the user's own tab, but the doctor count from the claim group's slot;
    // the two can differ.
    if (rec.Kwa(rec.User.UserKwaTabIndex).Hos.HospitalGuBun_I > 1) {
        blankFigures(cha);
        return Verdict::done();
    }
    // The typed rows to the nearest whole number (halves to the even one).
    TypedNumbers typed;
    const double w = std::nearbyint(typed.read(cha.text(1, 1), typedFigureField(1)));
    const double d = std::nearbyint(typed.read(cha.text(2, 1), typedFigureField(2)));
    if (!typed.ok()) {
        blankFigures(cha);
        return typed.verdict();
    }
    const float a = averageDoctors(doctors, w, d, periodDays(choice));

    // The general claim's statements by type.
    QString text = QStringLiteral("SELECT asksw_i");
    // The order of the columns fixes the indexes read below: 0 is the type, 1 to 31 the days, 32
    // and 33 the two consultation counts.
    for (int d = 1; d <= 31; ++d)
        text += QStringLiteral(", SUM(newon%1_i)").arg(d);
    text += QStringLiteral(", SUM(chojin_i), SUM(jejin_i) FROM ask_head WHERE ym_t = ?");
    // Arguments are bound by position, so each condition must add its value in the same order as
    // its question mark.
    QVariantList args{choice.ym};
    if (choice.form060) {
        text += QStringLiteral(" AND askweek_i = ?");
        args << weekDigit(choice.weekItem);
    }
    text += QStringLiteral(" AND masterbun_i = ?");
    args << masterBun(choice.group, 0);
    if (!choice.form060)
        text += QStringLiteral(" AND ipwe_i = 1");
    text += QStringLiteral(" GROUP BY asksw_i");

    qint64 consultations = 0;
    std::array<qint64, 31> visits{};
    {
        DirectQuery q(db);
        if (q.Open(Sql(text, args)) == QueryResult::Error) {
            blankFigures(cha);
            return Verdict::done();
        }
        for (; !q.Eof(); q.MoveNext()) {
            const QString type = q.Text(0);
            // Types starting with 2 count for consultations and visit days, those starting with 4
            // for visit days only.
            const bool insured = type.startsWith(QLatin1Char('2'));
            if (insured)
                consultations += qint64(q.Num(33)) + qint64(q.Num(32));
            if (insured || type.startsWith(QLatin1Char('4')))
                for (int d = 0; d < 31; ++d)
                    visits[std::size_t(d)] += qint64(std::nearbyint(q.Num(1 + d) / 9));
        }
    }
    int t = 0;
    for (qint64 v : visits)
        if (v > 0)
            ++t;
    // Without a visit day the division below would be by zero.
    if (t == 0) {
        blankFigures(cha);
        return Verdict::done();
    }
    const float perDay = a * float(t);
    // With an average of 1.5 and 20 days, 3600 consultations give 3600 / 30 = 120; fractions are
    // cut off.
    const qint64 f = qint64(std::floor(double(consultations) / double(perDay)));
    // The cap keeps the narrowing to int within range.
    const float g = differentialIndex(int(std::min<qint64>(f, 1 << 30)));
    cha.setText(3, 1, floatText(a));
    cha.setText(4, 1, QString::number(consultations));
    cha.setText(5, 1, QString::number(t));
    cha.setText(6, 1, QString::number(f));
    cha.setText(7, 1, floatText(g));
    if (!choice.form060)
        return Verdict::done();

    // The reduced claim of the chosen master's insurance outpatient
    // statements: each claim less its consultation fees times (1 - G), that
    // product to whole won (halves away from zero). G is taken as the text
    // the grid shows.
    const double index = floatText(g).toDouble();
    DirectQuery q(db);
    const Sql total(QStringLiteral(
                        "SELECT h.price_chong_s, (SELECT SUM(s.price_s) FROM ask_slip s WHERE s.ym_t = h.ym_t "
                        "AND s.askweek_i = h.askweek_i AND s.masterbun_i = h.masterbun_i AND s.asksw_i = h.asksw_i "
                        "AND s.myuno_l = h.myuno_l AND s.hang_t = '01' AND (s.mok_t = '01' OR s.mok_t = '02')) "
                        "FROM ask_head h WHERE h.ym_t = ? AND h.askweek_i = ? AND h.masterbun_i = ? "
                        "AND h.asksw_i >= 20 AND h.asksw_i <= 29"),
                    {choice.ym, weekDigit(choice.weekItem), masterBun(choice.group, choice.kind)});
    // A claim of 50000 with 12000 in consultation fees and an index of 0.9375 adds 50000 - 750 =
    // 49250. Rounding is done per claim, so rounding once at the end could give another total.
    double sum = 0;
    if (q.Open(total) == QueryResult::Rows)
        for (; !q.Eof(); q.MoveNext())
            sum += q.Num(0) - std::round(q.Num(1) * (1 - index));
    cha.setText(8, 1, QString::number(std::llrint(sum)));
    return Verdict::done();
}

} // namespace orv::claimfiles::edilists
