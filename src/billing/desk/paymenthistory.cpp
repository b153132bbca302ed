/*
 * Shows a patient's payments of one day in a grid, stores the deletion mark of a clicked row, and
 * lists the patient's earlier outpatient visits. The two layout functions set up columns and
 * headings and have to run before the loads, which only change rows. A load adds each payment row
 * to running totals while writing it, then fills the total rows at the top. Columns 2 to 4 of a
 * written row double as its key: a later click reads them back to find the stored row. The caller
 * owns the loading flag, which keeps boxes ticked by the load from being taken for clicks.
 */
#include "billing/desk/paymenthistory.h"

#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/db/storedstamp.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/hangultext.h"

#include <QSet>

#include <array>

using namespace orv::app;

namespace orv::billing {

namespace {

// The descending number matters beyond display: PaymentHistoryLoad takes the day's bill from the
// first undeleted row it meets of each department and in/outpatient pair, which is the newest only
// in this order.
constexpr auto kDayPaymentRows =
    "SELECT * FROM list_append WHERE chartno_t = ? AND ymd_t = ? ORDER BY kwa_i ASC, ipwe_i ASC, no_i DESC";
// The placeholders are bound by position: four values of deletion state first, then the five key
// values. The number alone does not identify a row; department and in/outpatient value are part of
// the key.
constexpr auto kPaymentRowDeleteState =
    "UPDATE list_append SET delete_i = ?, Delete_Nm_T = ?, Delete_Time_T = ?, Delete_Ymd_T = ?"
    " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ? AND no_i = ?";
constexpr auto kEarlierVisitsNewest =
    "SELECT ymd_t, price_s_sunap_s, kwa_i, sil_i, price_s_tot_s, price_s_dc_s FROM list"
    " WHERE chartno_t = ? AND price_b_tot_s > 0 AND ipwe_i = ? ORDER BY ymd_t DESC LIMIT ?";
constexpr auto kEarlierVisitsAll =
    "SELECT ymd_t, price_s_sunap_s, kwa_i, sil_i, price_s_tot_s, price_s_dc_s FROM list"
    " WHERE chartno_t = ? AND price_b_tot_s > 0 AND ipwe_i = ? ORDER BY ymd_t DESC";
constexpr int kNewestVisits = 10;
// Rows below this one are the total rows, so this value less one is also the row count of an empty
// grid.
constexpr int kFirstHistoryRow = 4;
constexpr int kHistoryCols = 20;

const char *const kHistoryHeadings[kHistoryCols] = {
    "삭제",       "외래",       "과",       "순서",       "총진료비",   "수납할금액", "수납한금액(캐쉬/카드)-카드명",
    "미수금",     "미수입금(캐쉬/카드)-카드명", "환불(캐쉬/카드)-카드명", "선수금(캐쉬/카드)-카드명", "보정금액",
    "DC",         "비급여",     "보험총진료비", "보험청구액", "보험부담금", "보험장애인", "보험대불금", "메모"};

// The columns that show one stored number each.
struct HistoryField {
    int col;
    const char *field;
};
// Columns missing here (1, 2, 7, 9 to 11 and 20) need a conversion or a combined text and are
// written separately by writeHistoryRow. Columns 3 and 4 must keep the plain stored numbers,
// because the click handler uses them as key values.
const HistoryField kHistoryNumbers[] = {
    {3, "kwa_i"},           {4, "no_i"},           {5, "price_s_tot_s"},  {6, "price_s_sunaphal_s"},
    {8, "price_s_misu_s"},  {12, "price_s_bojung_s"}, {13, "price_s_dc_s"}, {14, "price_s_bi_s"},
    {15, "price_b_tot_s"},  {16, "price_b_cho_s"}, {17, "price_b_bu_s"},   {18, "price_b_jang_s"},
    {19, "price_b_de_s"},
};

// The money texts: total, cash, card and card name.
struct HistoryMoney {
    int col;
    const char *total, *cash, *card, *name;
};
// Used for payment rows and for total rows alike, so both keep the same columns. The card name is
// read for payment rows only; a total row puts its own label in that place.
const HistoryMoney kHistoryMoney[] = {
    {7, "price_s_sunaphan_s", "price_s_sunaphan_ch_s", "price_s_sunaphan_cd_s", "cardnm_sunaphan_cd_t"},
    {9, "price_s_misuip_s", "price_s_misuip_ch_s", "price_s_misuip_cd_s", "cardnm_misuip_cd_t"},
    {10, "price_s_hanbul_s", "price_s_hanbul_ch_s", "price_s_hanbul_cd_s", "cardnm_hanbul_cd_t"},
    {11, "price_s_sunsu_s", "price_s_sunsu_ch_s", "price_s_sunsu_cd_s", "cardnm_sunsu_cd_t"},
};

// The day's bill in row 1.
const HistoryField kDayBill[] = {
    {5, "price_s_tot_s"},  {14, "price_s_bi_s"}, {15, "price_b_tot_s"},  {16, "price_b_cho_s"},
    {17, "price_b_bu_s"},  {18, "price_b_jang_s"}, {19, "price_b_de_s"},
};

// Columns 6, 8, 12 and 13 of a total row.
const HistoryField kSummedColumns[] = {
    {6, "price_s_sunaphal_s"}, {8, "price_s_misu_s"}, {12, "price_s_bojung_s"}, {13, "price_s_dc_s"}};

// Fifteen significant digits without padding zeros: 10000 gives "10000" and 12.5 gives "12.5".
// From 1e15 upwards the result would switch to exponent form.
QString plainWon(double v) { return QString::number(v, 'g', 15); }

double field(const AdoRecordset &rs, const char *name) { return rs.Num(QString::fromLatin1(name)); }

// Running sums for one total row. Both arrays are sized from the column tables and share their
// index, so a column added to a table is summed and written without further change.
struct HistoryTotals {
    std::array<double, std::size(kSummedColumns)> sums{};
    std::array<std::array<double, 3>, std::size(kHistoryMoney)> money{};

    void add(const AdoRecordset &rs)
    {
        for (std::size_t i = 0; i < std::size(kSummedColumns); ++i)
            sums[i] += field(rs, kSummedColumns[i].field);
        for (std::size_t i = 0; i < std::size(kHistoryMoney); ++i) {
            money[i][0] += field(rs, kHistoryMoney[i].total);
            money[i][1] += field(rs, kHistoryMoney[i].cash);
            money[i][2] += field(rs, kHistoryMoney[i].card);
        }
    }
    void write(SpreadModel &g, int row, const QString &suffix) const
    {
        for (std::size_t i = 0; i < std::size(kSummedColumns); ++i)
            g.setText(row, kSummedColumns[i].col, plainWon(sums[i]));
        for (std::size_t i = 0; i < std::size(kHistoryMoney); ++i)
            g.setText(row, kHistoryMoney[i].col, paymentMoneyText(money[i][0], money[i][1], money[i][2], suffix));
    }
};

// The row must already exist in the grid, and the recordset must stand on the record to show;
// neither is moved here.
void writeHistoryRow(SpreadModel &g, int r, const AdoRecordset &rs)
{
    g.cellRef(r, 1).type = SpreadModel::CellType::Check;
    g.setChecked(r, 1, rs.Int(QStringLiteral("delete_i")) == 1);
    // Every value other than Chart_WeRe becomes "0", which PaymentRowCheckClick turns back into
    // Chart_IpWon for its key.
    g.setText(r, 2, rs.Int(QStringLiteral("ipwe_i")) == Class_W_Const::Chart_WeRe ? QStringLiteral("1")
                                                                                   : QStringLiteral("0"));
    for (const HistoryField &f : kHistoryNumbers)
        g.setText(r, f.col, plainWon(field(rs, f.field)));
    for (const HistoryMoney &m : kHistoryMoney)
        g.setText(r, m.col,
                  paymentMoneyText(field(rs, m.total), field(rs, m.cash), field(rs, m.card),
                                   rs.Text(QString::fromLatin1(m.name)).trimmed()));
    g.setText(r, 20, rs.Text(QStringLiteral("memo_t")).trimmed());
}

} // namespace

void paymentHistoryGrid(SpreadModel &bank)
{
    bank.setMaxCols(kHistoryCols);
    bank.setMaxRows(kFirstHistoryRow - 1);
    for (int c = 1; c <= kHistoryCols; ++c)
        bank.setText(0, c, QString::fromUtf8(kHistoryHeadings[c - 1]));
    for (int c = 2; c <= kHistoryCols; ++c)
        bank.setLocked(c, true);
    // Column 1 is left out of the column locks above so that payment rows can be ticked; the total
    // rows have no stored row behind them, so their cells are locked one by one.
    for (int r = 1; r < kFirstHistoryRow; ++r)
        bank.cellRef(r, 1).locked = true;
    for (int c : {7, 9, 10, 11})
        bank.setColumnWidth(c, 24);
    bank.setColumnWidth(1, 4);
    for (int c : {2, 3, 4})
        bank.setColumnWidth(c, 4);
}

QString paymentMoneyText(double total, double cash, double card, const QString &name)
{
    return plainWon(total) + QLatin1Char('(') + plainWon(cash) + QLatin1Char('/') + plainWon(card) +
           QStringLiteral(")-") + name;
}

// Old rows are dropped before the connection is opened, so an early return cannot leave another
// patient's payments on show. Each return clears `loading` by hand; a new exit must do so too, or
// later clicks would be ignored.
Verdict PaymentHistoryLoad(SpreadModel &bank, const QString &chartNo, const QString &ymd, bool &loading)
{
    loading = true;
    bank.setMaxRows(kFirstHistoryRow - 1);
    bank.clearText(1, 1, bank.MaxCols(), kFirstHistoryRow - 1);
    AdoConnection db;
    AdoRecordset rs;
    if (!Class_W_SubFunction::Open_TempDb_B(db)) {
        loading = false;
        return DbFailures::takeVerdict();
    }
    const QueryResult read = rs.Open(db, Sql(kDayPaymentRows, {chartNo, ymd}));
    // Anything but rows ends here, yet only an error is reported: a day without payments counts as
    // done.
    if (read != QueryResult::Rows) {
        loading = false;
        return read == QueryResult::Error ? Verdict::dbError(db.Errors) : Verdict::done();
    }
    HistoryTotals all, kept, deleted;
    std::array<double, std::size(kDayBill)> dayBill{};
    QSet<QPair<int, int>> billTaken;
    int last = kFirstHistoryRow - 1;
    for (; !rs.Eof(); rs.MoveNext()) {
        bank.setMaxRows(++last);
        writeHistoryRow(bank, last, rs);
        const bool isDeleted = rs.Int(QStringLiteral("delete_i")) != 0;
        // Each record goes into the overall sum and into exactly one of the other two, so total
        // row 1 equals row 2 plus row 3.
        all.add(rs);
        (isDeleted ? deleted : kept).add(rs);
        // The bill is counted once per pair, not once per payment. If a pair has numbers 3
        // (deleted), 2 and 1, number 3 is passed over, number 2 supplies the bill and number 1
        // adds nothing. A pair with only deleted rows contributes no bill.
        const QPair<int, int> pair{rs.Int(QStringLiteral("kwa_i")), rs.Int(QStringLiteral("ipwe_i"))};
        if (isDeleted || billTaken.contains(pair))
            continue;
        billTaken.insert(pair);
        for (std::size_t i = 0; i < std::size(kDayBill); ++i)
            dayBill[i] += field(rs, kDayBill[i].field);
    }
    rs.Close();
    all.write(bank, 1, QStringLiteral("총합"));
    kept.write(bank, 2, QStringLiteral("삭제제외"));
    deleted.write(bank, 3, QStringLiteral("삭제만"));
    // These columns (5 and 14 to 19) do not overlap those written by the totals, so row 1 is
    // filled from both sources.
    for (std::size_t i = 0; i < std::size(kDayBill); ++i)
        bank.setText(1, kDayBill[i].col, plainWon(dayBill[i]));
    loading = false;
    return Verdict::done();
}

Verdict PaymentRowCheckClick(const SpreadModel &bank, int col, int row, bool loading, const QString &chartNo,
                             const QString &ymd, const QString &userName, const QDateTime &now, AdoConnection &db)
{
    if (col != 1 || row < kFirstHistoryRow || row > bank.MaxRows() || loading)
        return Verdict::done();
    // The box is read as it stands after the click, so it gives the state to store, not the one to
    // reverse.
    const bool ticked = bank.checked(row, 1);
    const int mark = int(bank.value(row, 2));
    const int ipwe = mark == 0 ? Class_W_Const::Chart_IpWon : mark;
    const QString blank = QStringLiteral(" ");
    // Both variants hold four values in the order of the statement's SET list; the key values are
    // appended behind them.
    const QVariantList stamp =
        ticked ? QVariantList{1, Class_W_SubFunction::StringOverCheck(userName, 20),
                              now.toString(QStringLiteral("HH:mm:ss")), now.toString(QStringLiteral("yyyyMMdd"))}
               : QVariantList{0, blank, blank, blank};
    const Sql q(kPaymentRowDeleteState,
                stamp + QVariantList{chartNo, ymd, int(bank.value(row, 3)), ipwe, int(bank.value(row, 4))});
    const int written = db.ExecAffected(q);
    // A negative count is a failed statement, while zero means that it ran but matched no stored
    // row.
    if (written < 0)
        return Verdict::dbError(db.Errors);
    return written > 0 ? Verdict::done() : paymentRowGone();
}

Verdict paymentRowGone() { return linesChangedElsewhere(QStringLiteral("수납 내역이")); }

// The bound field names are those both earlier-visit queries select; a renamed column has to
// change in the queries and here.
void earlierVisitsGrid(SpreadModel &list)
{
    const char *const headings[] = {"일  자", "수납액", "과", "실", "총진료비", "DC"};
    const char *const fields[] = {"ymd_t", "price_s_sunap_s", "kwa_i", "sil_i", "price_s_tot_s", "price_s_dc_s"};
    list.setMaxCols(6);
    list.setMaxRows(0);
    for (int c = 1; c <= 6; ++c) {
        list.setText(0, c, QString::fromUtf8(headings[c - 1]));
        list.setDataField(c, QString::fromLatin1(fields[c - 1]));
        list.setLocked(c, true);
    }
}

// The rows are removed before the query runs, so an error shows an empty list rather than old
// visits. The limit is a third bound value, which only the shorter query has a placeholder for.
Verdict EarlierVisitsLoad(SpreadModel &list, const QString &chartNo, bool all, AdoConnection &db)
{
    list.setMaxRows(0);
    const Sql q = all ? Sql(kEarlierVisitsAll, {chartNo, Class_W_Const::Chart_WeRe})
                      : Sql(kEarlierVisitsNewest, {chartNo, Class_W_Const::Chart_WeRe, kNewestVisits});
    AdoRecordset rs;
    const QueryResult read = rs.Open(db, q);
    if (read == QueryResult::Error)
        return Verdict::dbError(db.Errors);
    if (read == QueryResult::Rows)
        list.appendRecords(rs);
    return Verdict::done();
}

} // namespace orv::billing
