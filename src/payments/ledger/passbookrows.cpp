/*
 * Lists a patient's passbook payments of one day from row 4 down, under three rows of totals: all
 * payments, those not cancelled, and those cancelled. Load_Passbook_Rows reads over a connection
 * of its own and makes one pass, in which every record is written as a row and added to two
 * running TotalsRow sums. The totals are written after the pass, when the sums are complete.
 * Figures that belong to the visit rather than to a payment are summed apart, once per visit, and
 * appear in row 1 only.
 */
#include "payments/ledger/passbookrows.h"

#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "billing/desk/paymenthistory.h"

#include <QSet>

using namespace orv::app;
using orv::billing::paymentMoneyText;

namespace orv::payments {

namespace {

// Descending no_i puts a visit's highest number first, and the visit sums in Load_Passbook_Rows
// depend on that order.
constexpr auto kPassbookDayRows =
    "SELECT * FROM list_append WHERE chartno_t = ? AND ymd_t = ? ORDER BY kwa_i, ipwe_i, no_i DESC";
constexpr int kFirstPaymentRow = 4;

// The amount texts: their total, cash and card columns and card name.
struct AmountText {
    int col;
    const char *total, *cash, *card, *name;
};
// TotalsRow::parts is indexed by the position in this table, so its size follows the table's.
const AmountText kAmountTexts[] = {
    {8, "price_s_sunaphan_s", "price_s_sunaphan_ch_s", "price_s_sunaphan_cd_s", "cardnm_sunaphan_cd_t"},
    {10, "price_s_misuip_s", "price_s_misuip_ch_s", "price_s_misuip_cd_s", "cardnm_misuip_cd_t"},
    {11, "price_s_hanbul_s", "price_s_hanbul_ch_s", "price_s_hanbul_cd_s", "cardnm_hanbul_cd_t"},
    {12, "price_s_sunsu_s", "price_s_sunsu_ch_s", "price_s_sunsu_cd_s", "cardnm_sunsu_cd_t"},
};

struct RowField {
    int col;
    const char *field;
    bool text;
};
// Columns 3, 8, 10 to 12, 22 and 23 are absent because writePaymentRow fills them separately.
const RowField kPassbookFields[] = {
    {1, "sw_sunap_i", true},          {2, "delete_i", true},           {4, "kwa_i", true},
    {5, "no_i", true},                {6, "price_s_tot_s", false},     {7, "price_s_sunaphal_s", false},
    {9, "price_s_misu_s", false},     {13, "price_s_bojung_s", false}, {14, "price_s_dc_sunap_s", false},
    {15, "price_s_bi_s", false},      {16, "price_b_tot_s", false},    {17, "price_b_cho_s", false},
    {18, "price_b_bu_s", false},      {19, "price_b_jang_s", false},   {20, "price_b_de_s", false},
    {21, "memo_t", true},             {24, "nm_t", true},              {25, "nm_dr_t", true},
    {26, "nm_sunap_t", true},         {27, "cardnm_sunaphan_cd_t", true}, {28, "cardnm_misuip_cd_t", true},
    {29, "cardnm_hanbul_cd_t", true}, {30, "price_s_dc_s", false},
};

// Column of each visit sum in row 1.
const RowField kVisitSums[] = {
    {6, "price_s_tot_s", false},  {15, "price_s_bi_s", false},   {16, "price_b_tot_s", false},
    {17, "price_b_cho_s", false}, {18, "price_b_bu_s", false},   {19, "price_b_jang_s", false},
    {20, "price_b_de_s", false},
};

// The sums of one totals row: column 7, the amount texts' three parts,
// columns 9, 13, 14.
struct TotalsRow {
    double toCollect = 0, misu = 0, bojung = 0, dcSunap = 0;
    // First index: the entry of kAmountTexts; second: 0 total, 1 cash, 2 card.
    double parts[std::size(kAmountTexts)][3] = {};

    void add(const AdoRecordset &rs)
    {
        const auto n = [&rs](const char *f) { return rs.Num(QString::fromLatin1(f)); };
        toCollect += n("price_s_sunaphal_s");
        misu += n("price_s_misu_s");
        bojung += n("price_s_bojung_s");
        dcSunap += n("price_s_dc_sunap_s");
        for (size_t i = 0; i < std::size(kAmountTexts); ++i) {
            parts[i][0] += n(kAmountTexts[i].total);
            parts[i][1] += n(kAmountTexts[i].cash);
            parts[i][2] += n(kAmountTexts[i].card);
        }
    }
    void write(SpreadModel &g, int row, const QString &label) const
    {
        g.setValue(row, 7, toCollect);
        g.setValue(row, 9, misu);
        g.setValue(row, 13, bojung);
        g.setValue(row, 14, dcSunap);
        // The row's label goes where a payment row passes its card name, so the text is built the
        // same way in both.
        for (size_t i = 0; i < std::size(kAmountTexts); ++i)
            g.setText(row, kAmountTexts[i].col, paymentMoneyText(parts[i][0], parts[i][1], parts[i][2], label));
    }
};

// Fifteen digits keep won amounts whole; Qt's default of six would turn 1234567 into
// "1.23457e+06".
QString plainAmount(double v) { return QString::number(v, 'g', 15); }

void writePaymentRow(SpreadModel &g, int r, const AdoRecordset &rs, const QString &chartNo, const QString &ymd)
{
    for (const RowField &f : kPassbookFields) {
        const QString name = QString::fromLatin1(f.field);
        if (f.text)
            g.setText(r, f.col, rs.Text(name).trimmed());
        else
            g.setText(r, f.col, plainAmount(rs.Num(name)));
    }
    // Reduced to two values: any ipwe_i other than 1 is shown as "0".
    g.setText(r, 3, rs.Int(QStringLiteral("ipwe_i")) == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    for (const AmountText &a : kAmountTexts)
        g.setText(r, a.col,
                  paymentMoneyText(rs.Num(QString::fromLatin1(a.total)), rs.Num(QString::fromLatin1(a.cash)),
                                   rs.Num(QString::fromLatin1(a.card)), rs.Text(QString::fromLatin1(a.name)).trimmed()));
    // Date and chart number come from the arguments the query was filtered by, not from the
    // record.
    g.setText(r, 22, ymd);
    g.setText(r, 23, chartNo);
}

} // namespace

int Load_Passbook_Rows(SpreadModel &rows, const QString &chartNo, const QString &ymd)
{
    // Drops the payment rows of an earlier load and blanks the totals, so a failed connection or
    // an empty result leaves three blank rows and returns 3.
    rows.setMaxRows(3);
    rows.clearText(1, 1, rows.MaxCols(), 3);
    Class_AdoEngine temp;
    Class_W_SubFunction::Ado_Set_TempAdo(temp);
    if (!temp.Db.Open(temp.settings()))
        return rows.MaxRows();
    // Declared after `temp`, so it is destroyed before the connection it reads from.
    AdoRecordset rs;
    if (rs.Open(temp.Db, Sql(kPassbookDayRows, {chartNo, ymd})) != QueryResult::Rows)
        return rows.MaxRows();
    TotalsRow all, kept, cancelled;
    double visitSums[std::size(kVisitSums)] = {};
    QSet<QPair<int, int>> visitsSummed;
    // Starts at 3 so that the first record lands in row 4. The grid grows as needed, and the value
    // returned on success is the last payment's row: five payments give 8.
    int last = kFirstPaymentRow - 1;
    for (; !rs.Eof(); rs.MoveNext()) {
        const int r = ++last;
        if (r > rows.MaxRows())
            rows.setMaxRows(r);
        writePaymentRow(rows, r, rs, chartNo, ymd);
        const bool isCancelled = rs.Int(QStringLiteral("delete_i")) != 0;
        // Each record counts in `all` and in exactly one of the other two, so rows 2 and 3
        // together make up row 1's payment amounts.
        all.add(rs);
        (isCancelled ? cancelled : kept).add(rs);
        const QPair<int, int> visit{rs.Int(QStringLiteral("kwa_i")), rs.Int(QStringLiteral("ipwe_i"))};
        // Takes the visit's figures from its first record not cancelled. With numbers 3
        // (cancelled), 2 and 1, only those of number 2 are added. A visit whose payments are all
        // cancelled adds nothing, although its payments still count in `all`.
        if (!isCancelled && !visitsSummed.contains(visit)) {
            visitsSummed.insert(visit);
            for (size_t i = 0; i < std::size(kVisitSums); ++i)
                visitSums[i] += rs.Num(QString::fromLatin1(kVisitSums[i].field));
        }
    }
    rs.Close();
    rows.setMaxRows(last);
    all.write(rows, 1, QStringLiteral("총합"));
    kept.write(rows, 2, QStringLiteral("삭제제외"));
    cancelled.write(rows, 3, QStringLiteral("삭제만"));
    // Rows 2 and 3 stay blank in these columns.
    for (size_t i = 0; i < std::size(kVisitSums); ++i)
        rows.setValue(1, kVisitSums[i].col, visitSums[i]);
    return rows.MaxRows();
}

} // namespace orv::payments
