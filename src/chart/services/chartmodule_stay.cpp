/*
 * Totals one patient's charts over a period into an IpCalcRecord and, separately, looks up the
 * stay that covers a date. For the totals, one joined query returns a record per subtotal row, so
 * a chart's head and visit amounts repeat on all its records; the loop adds them at the first
 * record of a date and the subtotals at every record. This relies on the query sorting by date.
 * The cuts to 10 won come after the loop, on the finished sums. The stay lookup fills other fields
 * of the same record and a day count in a chart head; neither path resets what the other stored.
 */
#include "chart/services/class_w_chartmodule.h"

#include "app/db/class_adoengine.h"
#include "app/db/directquery.h"
#include "app/rules/subfunction_dates.h"
#include "chart/records/chartrec.h"

#include <cmath>

using namespace orv::app;

namespace {

// The subtotal rows of a patient's charts in a period with each chart's
// head (when it has one) and visit row; the visit row must fall in the
// first class range, or in the second one when its start (bound twice) is
// not 0.
constexpr auto kPeriodSubtotals =
    "SELECT s.ymd_t, s.row_i, s.he_s, s.su_s, s.je_s,"
    " h.price_so_1_s, h.price_so_2_s, h.price_ct_1_s, h.price_ct_2_s, h.price_gasanyul_s, h.price_gasankum_s,"
    " l.price_b_bu_s, l.price_b_jang_s, l.price_b_de_s, l.price_s_tot_s, l.price_s_bi_s,"
    " l.price_s_sunapedii_s AS sunap_s, l.price_s_sunapii_s AS card_sunap"
    " FROM chart_soge s"
    " INNER JOIN list l ON s.chartno_t = l.chartno_t AND s.ipwe_i = l.ipwe_i"
    " AND s.kwa_i = l.kwa_i AND s.ymd_t = l.ymd_t"
    " LEFT JOIN chart_head h ON s.chartno_t = h.chartno_t AND s.ipwe_i = h.ipwe_i"
    " AND s.kwa_i = h.kwa_i AND s.ymd_t = h.ymd_t"
    " WHERE s.chartno_t = ? AND s.ymd_t >= ? AND s.ymd_t <= ? AND s.kwa_i = ? AND s.ipwe_i = ?"
    " AND ((l.bunbohum_i >= ? AND l.bunbohum_i <= ?)"
    " OR (? <> 0 AND l.bunbohum_i >= ? AND l.bunbohum_i <= ?))"
    " ORDER BY s.ymd_t, s.row_i";

// The newest stay covering a date: started on it or before (a full date),
// and ended on it or after, not ended, or not confirmed discharged.
constexpr auto kCoveringStay =
    "SELECT startymd_t, endymd_t, prev_illness_i, sepa_ask_i FROM ip_inf"
    " WHERE chartno_t = ? AND startymd_t <= ?"
    " AND (endymd_t >= ? OR TRIM(endymd_t) = '' OR tewon_yn_i = 0)"
    " AND LENGTH(startymd_t) = 8"
    " ORDER BY col_i DESC LIMIT 1";

// Truncated toward zero to a multiple of 10 won; exact for whole won.
double cutTo10Won(double won) { return won - std::fmod(won, 10.0); }

// The columns of kPeriodSubtotals by position.
enum PeriodColumn {
    // Must keep the order of the SELECT list, because values are read by position: kYmd is 0 and
    // kCardSunap is 17. A column inserted in the query needs its enumerator at the same place, or
    // all later amounts go to the wrong fields.
    kYmd,
    kRow,
    kHe,
    kSu,
    kJe,
    kSo1,
    kSo2,
    kCt1,
    kCt2,
    kGaSanYul,
    kGaSanKum,
    kBBu,
    kBJang,
    kBDe,
    kSTot,
    kSBi,
    kSunap,
    kCardSunap
};

// Adds the column's value to `sum` unless it is NULL (a chart without a head).
void addField(const DirectQuery &q, int column, double &sum)
{
    if (!q.IsNull(column))
        sum += q.Num(column);
}

// The head's and visit row's amounts of one chart.
void addChartAmounts(const DirectQuery &q, IpCalcRecord &rec)
{
    addField(q, kSo1, rec.Price_So_1_S);
    addField(q, kSo2, rec.Price_So_2_S);
    addField(q, kCt1, rec.Price_CT_1_S);
    addField(q, kCt2, rec.Price_CT_2_S);
    addField(q, kGaSanKum, rec.Price_GaSanKum_S);
    addField(q, kBBu, rec.Price_B_Bu_S);
    addField(q, kBJang, rec.Price_B_Jang_S);
    addField(q, kBDe, rec.Price_B_De_S);
    addField(q, kSTot, rec.Price_S_Tot_S);
    addField(q, kSBi, rec.Price_S_Bi_S);
    addField(q, kSunap, rec.SuNap_S);
    addField(q, kCardSunap, rec.Card_SuNap_S);
    // A rate cannot be summed, so it is replaced: charts with 10 and then 15 leave 15, and a later
    // chart without a head still leaves 15.
    if (!q.IsNull(kGaSanYul))
        rec.Price_GaSanYul_S = q.Num(kGaSanYul);
}

void addSubtotalRow(const DirectQuery &q, IpCalcRecord &rec)
{
    const int row = q.Int(kRow);
    // The row number is used directly as the array index, so a number outside 1..kSoGeRows is
    // skipped rather than written out of range.
    if (row < 1 || row > IpCalcRecord::kSoGeRows)
        return;
    rec.SoGe_Su_S[std::size_t(row)] += q.Num(kSu);
    rec.SoGe_Je_S[std::size_t(row)] += q.Num(kJe);
    rec.SoGe_He_S[std::size_t(row)] += q.Num(kHe);
}

} // namespace

void Class_W_ChartModule::IpCalc_Record_Clear(IpCalcRecord &rec) const
{
    for (int row = 1; row <= IpCalcRecord::kSoGeRows; ++row) {
        rec.SoGe_Su_S[std::size_t(row)] = 0;
        rec.SoGe_Je_S[std::size_t(row)] = 0;
        rec.SoGe_He_S[std::size_t(row)] = 0;
    }
    // The stay's dates and marks are not in this list, so clearing for a new total keeps what
    // IpWon_St_EdYmd_Find stored.
    for (double *amount :
         {&rec.Price_So_1_S, &rec.Price_So_2_S, &rec.Price_CT_1_S, &rec.Price_CT_2_S, &rec.Price_GaSanYul_S,
          &rec.Price_GaSanKum_S, &rec.Price_B_Tot_S, &rec.Price_B_Cho_S, &rec.Price_B_Bu_S, &rec.Price_B_Jang_S,
          &rec.Price_B_De_S, &rec.Price_S_Tot_S, &rec.Price_S_Bi_S, &rec.SuNap_S, &rec.Jangbu_SuNap_S,
          &rec.Jangbu_DC_S, &rec.Card_SuNap_S})
        *amount = 0;
}

void Class_W_ChartModule::Ip_Mid_Calc(const QString &ChartNo, short IpWe, short Kwa, short StBunBoHum,
                                      short EdBunBoHum, const QString &StYmd, const QString &EdYmd,
                                      short StBunBoHum2, short EdBunBoHum2, IpCalcRecord &rec, AdoConnection &db) const
{
    // Done before the query, so a period without charts or a failed read leaves zeros and not the
    // previous calculation's totals.
    IpCalc_Record_Clear(rec);
    DirectQuery rs(db);
    // The values follow the placeholders, which take the department before the in/out kind, the
    // reverse of this method's parameters.
    const Sql q(kPeriodSubtotals, {ChartNo, StYmd, EdYmd, int(Kwa), int(IpWe), int(StBunBoHum), int(EdBunBoHum),
                                   int(StBunBoHum2), int(StBunBoHum2), int(EdBunBoHum2)});
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, q) == QueryResult::Rows) {
        QString lastDate;
        for (; !rs.Eof(); rs.MoveNext()) {
            QString date = rs.Text(kYmd);
            // A date with three subtotal rows gives three records with the same head amounts; a
            // Price_So_1_S of 5,000 must add 5,000, not 15,000. The empty lastDate makes the first
            // date count as new.
            if (date != lastDate)
                addChartAmounts(rs, rec);
            lastDate = std::move(date);
            addSubtotalRow(rs, rec);
        }
        // For example 12,340 + 5,000 + 1,237 = 18,577 becomes 18,570.
        rec.Price_B_Tot_S = cutTo10Won(rec.Price_So_1_S + rec.Price_So_2_S + rec.Price_GaSanKum_S);
        // Cut once on the sum: two payments of 1,005 give 2,010, while cutting each chart's first
        // would give 2,000.
        rec.SuNap_S = cutTo10Won(rec.SuNap_S);
        rec.Price_B_Bu_S = cutTo10Won(rec.Price_B_Bu_S);
        // Taken from the two amounts already cut, so both parts add up to the total exactly: with
        // 3,715 cut to 3,710, 18,570 leaves 14,860. This line must stay after both cuts.
        rec.Price_B_Cho_S = rec.Price_B_Tot_S - rec.Price_B_Bu_S;
    }
}

void Class_W_ChartModule::IpWon_St_EdYmd_Find(const QString &ChartNo, const QString &Ymd_8, short Kwa,
                                              IpCalcRecord &rec) const
{
    // Passes the shared chart record's head, so the day count lands in the chart currently held
    // there.
    IpWon_St_EdYmd_Find(ChartNo, Ymd_8, Kwa, rec, ChartRec().Head);
}

void Class_W_ChartModule::IpWon_St_EdYmd_Find(const QString &ChartNo, const QString &Ymd_8, short /*Kwa*/,
                                              IpCalcRecord &rec, Class_W_Rec_Chart_Head &head, AdoConnection &db) const
{
    // Emptied first, so a caller recognises a missing stay by the blank start date; a failed query
    // looks the same.
    rec.StartYmd_T.clear();
    rec.EndYmd_T.clear();
    rec.Prev_Illness_I = 0;
    rec.Sepa_Ask_I = 0;
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kCoveringStay, {ChartNo, Ymd_8, Ymd_8})) == QueryResult::Rows) {
        rec.StartYmd_T = rs.Text(QStringLiteral("startymd_t"));
        rec.EndYmd_T = rs.Text(QStringLiteral("endymd_t"));
        rec.Prev_Illness_I = short(rs.Int(QStringLiteral("prev_illness_i")));
        rec.Sepa_Ask_I = short(rs.Int(QStringLiteral("sepa_ask_i")));
        // The start day itself counts as 0: a stay from 20240105 seen on 20240110 gives 5.
        const qint64 days = ymdDate(rec.StartYmd_T).daysTo(ymdDate(Ymd_8));
        head.IpWon_Count_I = short(days > 0 ? days : 0);
    }
}
