/*
 * Fills the grids of the payment register, the visit list and the cash-ledger list, each from one
 * query. The three loads share a path: ListRows empties the grid, openListQuery runs the SELECT
 * with the shared conditions, a row writer puts each record into the grid and adds its amounts to
 * a ListSums, and a totals writer fills rows 2 and 3 once ListRows::finish has cut the spare rows.
 * In a ListSums the index is the grid column, so a column moved in the headers must move in the
 * amount tables and the totals too.
 */
#include "payments/lists/paymentlists.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"

#include <QColor>
#include <QSet>

#include <array>
#include <cmath>

using namespace orv::app;

namespace orv::payments {

namespace {

// Row 0 is the header, and rows 1 to 3 hold the flags and totals.
constexpr int kListFirstRow = 4;
constexpr int kRegisterCols = 38;
constexpr int kVisitCols = 28;
constexpr int kLedgerCols = 24;
// A load adds this many rows at a time, not one per record; finish() removes what is left over.
constexpr int kListGrowBy = 500;

const QColor kListPaidColour(255, 192, 192);

// The LEFT JOINs keep a payment that has no visit row or no approval. A payment with two approval
// records comes back twice, which is why the load sums by key.
constexpr auto kRegisterSelect =
    "SELECT b.delete_i, b.sw_sunap_i, b.ymd_t, b.chartno_t, b.nm_t, b.kwa_i, b.sil_i, b.ipwe_i,"
    " b.price_s_sunaphal_s, b.price_s_dc_s, b.price_s_sunaphan_s, b.price_s_sunaphan_ch_s,"
    " b.price_s_sunaphan_cd_s, b.price_s_misu_s, b.price_s_dc_sunap_s, b.price_s_misuip_s,"
    " b.price_s_misuip_ch_s, b.price_s_misuip_cd_s, b.price_s_hanbul_s, b.price_s_hanbul_ch_s,"
    " b.price_s_hanbul_cd_s, b.price_s_bi_s, b.price_b_tot_s, b.price_b_cho_s, b.price_b_bu_s,"
    " b.price_b_jang_s, b.timesunap_t, b.nm_sunap_t, b.nm_dr_t, b.timejinrou_t, b.memo_t, b.no_i,"
    " l.bunbohum_i, l.timejubsu_t, A.approvalno_t, A.sentencekind_t, A.juminno_t, A.tradeprice_i"
    " FROM list_append b"
    " LEFT JOIN list l ON b.chartno_t = l.chartno_t AND b.ymd_t = l.ymd_t AND b.kwa_i = l.kwa_i"
    " AND b.ipwe_i = l.ipwe_i"
    " LEFT JOIN aprvlog A ON b.chartno_t = A.chartno_t AND b.ymd_t = A.ymd_t AND b.kwa_i = A.kwa_i"
    " AND b.ipwe_i = A.ipwe_i";
// The approval kind comes last, so for one payment the record of kind "0200" stands above that of
// kind "0420".
constexpr auto kRegisterOrder =
    " ORDER BY b.ymd_t ASC, b.TimeSuNap_T ASC, b.chartno_t ASC, b.no_i ASC, A.sentencekind_t ASC";

constexpr auto kVisitSelect =
    "SELECT L.bunbohum_i, L.Nm_T, L.price_s_tot_s, L.price_s_sunapedii_s, L.Price_S_SuNapII_S,"
    " L.Price_S_SuNap_S, L.Price_S_MiSu_S, L.Price_S_MiSuIp_S, L.Price_S_SuNaped_S, L.Price_S_MiSuIpCD_S,"
    " L.Price_S_HanBul_S, L.Price_S_BoJung_S, L.Price_S_DC_S, L.Price_S_Bi_S,"
    " L.Kwa_I, L.Sil_I, L.ChartNo_T, L.IpWe_I, L.YMD_T, L.timejubsu_t, L.timejinrou_t, L.number_order_i,"
    " L.number_ps_i, L.Sw_SuNap_I, L.Price_B_Tot_S, L.Price_B_Cho_S, L.Price_B_Bu_S, L.Price_B_Jang_S,"
    " L.Price_B_De_S, L.nm_nurse_t, L.Price_s_sunsu_cd_s, L.Price_s_sunsu_s,"
    " A.approvalno_t, A.sentencekind_t, A.juminno_t, A.tradeprice_i"
    " FROM list L LEFT JOIN aprvlog A ON L.chartno_t = A.chartno_t AND L.ymd_t = A.ymd_t"
    " AND L.kwa_i = A.kwa_i AND L.ipwe_i = A.ipwe_i";
constexpr auto kVisitOrder = " ORDER BY L.ymd_t ASC, L.number_order_i DESC, L.chartno_t ASC, A.sentencekind_t ASC";

constexpr auto kLedgerSelect = "SELECT * FROM jangbu";
constexpr auto kLedgerOrder = " ORDER BY ymd_t ASC, timesunap_t DESC, sw_list_i ASC, row_i ASC";

// Rounds to the nearest whole number, halves away from zero: 1200.5 gives 1201 and -1200.5 gives
// -1201.
qint64 wholeWon(double amount) { return std::llround(amount); }
QString wonCell(qint64 amount) { return QString::number(amount); }
// 10 x the whole part of amount / 10.
qint64 cutToTens(double amount) { return qint64(std::trunc(amount / 10.0)) * 10; }

// The headers are numbered from column 1 in the order given, so their count has to match `cols`.
// Rows already loaded stay, as the row count is only raised here, not cut.
void setListHeaders(SpreadModel &g, int cols, const std::initializer_list<const char *> &headers)
{
    g.setMaxCols(cols);
    if (g.MaxRows() < 3)
        g.setMaxRows(3);
    int c = 1;
    for (const char *h : headers)
        g.setText(0, c++, QString::fromUtf8(h));
    for (c = 1; c <= cols; ++c)
        g.cellRef(1, c).type = SpreadModel::CellType::Check;
    // Rows 1 to 3 (hide flags, totals) carry no running number.
    for (int r = 1; r <= 3; ++r)
        g.setText(r, 0, QStringLiteral(" "));
}

// Rows 4 on, growing as the records come; the rows of the last load go.
class ListRows
{
public:
    // Cutting to three rows drops the old list; only rows 2 and 3 are cleared, so the hide flags
    // in row 1 survive a reload.
    explicit ListRows(SpreadModel &g) : m_g(g)
    {
        m_g.setMaxRows(3);
        m_g.clearText(-1, 2, -1, 3);
    }
    // Returns the grid row for the next record and labels it with its running number: the first
    // record gets row 4 and the label 1, and makes the grid of 3 rows grow to 504.
    int next()
    {
        const int row = kListFirstRow + m_used++;
        if (row > m_g.MaxRows())
            m_g.setMaxRows(row + kListGrowBy);
        m_g.setText(row, 0, QString::number(m_used));
        return row;
    }
    void colour(int row)
    {
        for (int c = 1; c <= m_g.MaxCols(); ++c)
            m_g.setBackColor(row, c, kListPaidColour);
    }
    // Has to follow the last next(); with no records it leaves just the three top rows.
    void finish() { m_g.setMaxRows(3 + m_used); }

private:
    SpreadModel &m_g;
    int m_used = 0;
};

// Runs the list's query into `rs`; false without rows or when it failed
// (recorded for the windows' reporter).
bool openListQuery(AdoConnection &db, AdoRecordset &rs, const QString &select, const PaymentListFilter &f,
                   const ListQueryParams &p, const char *order)
{
    const Sql where = listConditions(f, p, db.database());
    return Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(select + where.text + QString::fromLatin1(order), where.args)) ==
           QueryResult::Rows;
}

QString approvalStateText(const QString &kind)
{
    if (kind == QLatin1String("0200"))
        return QStringLiteral("승인완료");
    if (kind == QLatin1String("0420"))
        return QStringLiteral("승인취소");
    return {};
}

// Columns first..first+3: the approval number, state, identification number and amount.
void writeApprovalCells(SpreadModel &g, int row, int first, const AdoRecordset &rs)
{
    g.setText(row, first, rs.Text(QStringLiteral("approvalno_t")).trimmed());
    g.setText(row, first + 1, approvalStateText(rs.Text(QStringLiteral("sentencekind_t")).trimmed()));
    g.setText(row, first + 2, rs.Text(QStringLiteral("juminno_t")).trimmed());
    // Null means that the join found no approval, or one without an amount; the cell stays empty
    // then, as a 0 would read as an approval of zero.
    const QVariant price = rs.Fields(QStringLiteral("tradeprice_i"));
    g.setText(row, first + 3, price.isNull() ? QString() : wonCell(wholeWon(price.toDouble())));
}

// The list of fields ends with a null pointer. The separator keeps neighbouring values apart:
// without it "12" and "3" would give the same key as "1" and "23".
QString listRowKey(const AdoRecordset &rs, const char *const *fields)
{
    QString key;
    for (; *fields; ++fields)
        key += rs.Text(QString::fromLatin1(*fields)).trimmed() + QLatin1Char('\x1f');
    return key;
}

QString intCell(const AdoRecordset &rs, const char *field)
{
    return QString::number(rs.Int(QString::fromLatin1(field)));
}

using ListSums = std::array<qint64, 41>;

// True the first time `key` is met: a row the approval join repeats adds
// its amounts and its count once.
bool firstOfListKey(QSet<QString> &seen, const QString &key)
{
    if (seen.contains(key))
        return false;
    seen.insert(key);
    return true;
}

} // namespace

void setUpRegisterGrid(SpreadModel &g)
{
    setListHeaders(g, kRegisterCols,
               {"삭제",        "수납",        "일  자",     "챠트번호",    "수진자성명", "과",        "실",
                "보험",        "총진료비",    "D C",        "수납할금액",  "수납한금액", "[현금수납", "카드수납]",
                "미 수 금",    "수납DC",      "미수입금",   "[현금미수입", "카드미수입]", "환 불 금", "[현금환불",
                "카드환불]",   "비급여",      "보험총진료비", "청 구 액",  "본인부담",   "장애인기금", "수납시간",
                "수납자",      "의사명",      "진료시간",   "메  모",      "번호",       "접수시간",  "승인번호",
                "승인상태",    "공제대상주민번호", "승인금액"});
}

void setUpVisitListGrid(SpreadModel &g)
{
    setListHeaders(g, kVisitCols,
               {"일  자",    "챠트번호",  "수진자성명", "과",        "실",        "보험",     "총수납금액",
                "카드수납금액", "현금수납금액", "비급여",  "DC",        "미 수 금",  "미수입금액", "미수입금(카드)",
                "환 불 금",  "보정금액",  "총진료비",   "청 구 액",  "본인부담",  "장애인기금", "진료시간",
                "오더번호",  "처방전번호", "수납자",    "승인번호",  "승인상태",  "공제대상주민번호", "승인금액"});
}

void setUpLedgerGrid(SpreadModel &g)
{
    setListHeaders(g, kLedgerCols,
               {"삭제",       "일  자",     "챠트번호",   "수진자성명", "과",        "실",       "수입",
                "지출",       "총수납금액", "카드수납금액", "현금수납금액", "비 급 여", "선납금",   "DC",
                "미 수 금",   "미수입금액", "환 불 금",   "보정금액",   "총진료비",  "청 구 액", "본인부담",
                "장애인기금", "수납시간",   "수납자"});
}

namespace {

struct ListColumn {
    int col;
    const char *field;
};

// Columns 10 to 22 are totalled; 23 to 27 are shown per row and have no sum. Column 9 is absent
// because writeRegisterRow computes it.
const ListColumn kRegisterAmounts[] = {
    {10, "price_s_dc_s"},          {11, "price_s_sunaphal_s"},    {12, "price_s_sunaphan_s"},
    {13, "price_s_sunaphan_ch_s"}, {14, "price_s_sunaphan_cd_s"}, {15, "price_s_misu_s"},
    {16, "price_s_dc_sunap_s"},    {17, "price_s_misuip_s"},      {18, "price_s_misuip_ch_s"},
    {19, "price_s_misuip_cd_s"},   {20, "price_s_hanbul_s"},      {21, "price_s_hanbul_ch_s"},
    {22, "price_s_hanbul_cd_s"},   {23, "price_s_bi_s"},          {24, "price_b_tot_s"},
    {25, "price_b_cho_s"},         {26, "price_b_bu_s"},          {27, "price_b_jang_s"},
};

const ListColumn kRegisterTexts[] = {
    {3, "ymd_t"},       {4, "chartno_t"},   {5, "nm_t"},   {28, "timesunap_t"}, {29, "nm_sunap_t"},
    {30, "nm_dr_t"},    {31, "timejinrou_t"}, {32, "memo_t"},
};

// Writes every record but adds to the sums only when `counted`, so a payment repeated by the
// approval join shows each approval without doubling the totals.
void writeRegisterRow(SpreadModel &g, int row, const AdoRecordset &rs, ListSums &sums, bool counted)
{
    g.cellRef(row, 1).type = SpreadModel::CellType::Check;
    g.cellRef(row, 2).type = SpreadModel::CellType::Check;
    g.setChecked(row, 1, rs.Int(QStringLiteral("delete_i")) != 0);
    g.setChecked(row, 2, rs.Int(QStringLiteral("sw_sunap_i")) != 0);
    for (const ListColumn &t : kRegisterTexts)
        g.setText(row, t.col, rs.Text(QString::fromLatin1(t.field)).trimmed());
    g.setText(row, 6, intCell(rs, "kwa_i"));
    g.setText(row, 7, intCell(rs, "sil_i"));
    // Without a matching visit the class is null and the cell stays empty; a 0 would look like
    // class 0, which is a real value.
    const QVariant bunbohum = rs.Fields(QStringLiteral("bunbohum_i"));
    g.setText(row, 8, bunbohum.isNull() ? QString() : QString::number(bunbohum.toInt()));
    // Amount due plus discount, 9000 and 1000 giving 10000; the sum is rounded once, not each
    // part.
    const qint64 total = wholeWon(rs.Num(QStringLiteral("price_s_sunaphal_s")) + rs.Num(QStringLiteral("price_s_dc_s")));
    g.setText(row, 9, wonCell(total));
    if (counted)
        sums[9] += total;
    for (const ListColumn &a : kRegisterAmounts) {
        const qint64 v = wholeWon(rs.Num(QString::fromLatin1(a.field)));
        g.setText(row, a.col, wonCell(v));
        if (counted && a.col <= 22)
            sums[a.col] += v;
    }
    g.setText(row, 33, intCell(rs, "no_i"));
    g.setText(row, 34, rs.Text(QStringLiteral("timejubsu_t")).trimmed());
    writeApprovalCells(g, row, 35, rs);
}

// Cash and card are each the money taken plus old debts paid, less refunds. Cash sums of 50000,
// 10000 and 5000 give 55000, card sums of 30000, 0 and 0 give 30000, and the net income is 85000.
void writeRegisterTotals(SpreadModel &g, const ListSums &s, const ListPeriod &period, int count)
{
    const qint64 cash = s[13] + s[18] - s[21];
    const qint64 card = s[14] + s[19] - s[22];
    g.setText(2, 3, QStringLiteral("총 현금수입 :"));
    g.setText(2, 4, wonCell(cash));
    g.setText(2, 5, QStringLiteral("(현금수납 + 현금미수입금 - 현금환불)"));
    g.setText(2, 10, QStringLiteral("총 카드수입 :"));
    g.setText(2, 11, wonCell(card));
    g.setText(2, 12, QStringLiteral("(카드수납 + 카드미수입금 - 카드환불)"));
    g.setText(2, 14, period.text);
    g.setText(2, 17, QStringLiteral("총인원 : ") + QString::number(count));
    g.setText(3, 3, QStringLiteral("총 실수입금 :"));
    g.setText(3, 4, wonCell(cash + card));
    g.setText(3, 5, QStringLiteral("(현금 + 카드)"));
    g.setText(3, 8, QStringLiteral("합계 :"));
    for (int c = 9; c <= 22; ++c)
        g.setText(3, c, wonCell(s[c]));
}

} // namespace

int PaymentTransactionListLoad(SpreadModel &g, const PaymentListFilter &f, AdoConnection &db)
{
    // no_i is part of the key, so several payments of one visit count separately and only the
    // approval repeats are merged.
    static const char *const kKey[] = {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "no_i", nullptr};
    ListRows rows(g);
    ListSums sums{};
    int count = 0;
    QSet<QString> seen;
    AdoRecordset rs;
    if (openListQuery(db, rs, QString::fromLatin1(kRegisterSelect), f, registerParams(), kRegisterOrder)) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const int row = rows.next();
            const bool counted = firstOfListKey(seen, listRowKey(rs, kKey));
            count += counted ? 1 : 0;
            writeRegisterRow(g, row, rs, sums, counted);
            if (rs.Int(QStringLiteral("sw_sunap_i")) != 0)
                rows.colour(row);
        }
    }
    // This and the totals run even when the query found nothing or failed, so the grid then shows
    // zero totals and the chosen period.
    rows.finish();
    writeRegisterTotals(g, sums, listPeriod(f), count);
    return count;
}

// Splits what was paid into total, card and cash. With the switch on, `sunaped` 20000, `sunapedII`
// 30000, `card` 10000 and `misu` 5000 give a total of 50000 and cash of 35000. With it off,
// `sunapedII` 30000 less `bi` 8000 gives a total of 22000 and, for the same card amount, cash of
// 12000.
VisitPaymentColumns visitPaymentColumns(double sunaped, double sunapedII, double card, double bi, double misu,
                                        bool nonCoveredSwitch)
{
    VisitPaymentColumns out;
    out.card = wholeWon(card);
    if (nonCoveredSwitch) {
        out.total = wholeWon(sunaped + sunapedII);
        out.cash = out.total - out.card - wholeWon(misu);
        out.nonCovered = wholeWon(bi);
    } else if (wholeWon(sunapedII - bi) < out.card) {
        // The card amount alone exceeds the remainder, so it becomes the total and cash keeps its
        // default. With `card` 25000 in the example above, subtracting would have given cash of
        // -3000.
        out.total = out.card;
    } else {
        out.total = wholeWon(sunapedII - bi);
        out.cash = out.total - out.card;
    }
    return out;
}

// Both amounts are cut to tens before the subtraction, so claim and share add up to the total:
// 12345 and 3709 give 12340, 3700 and a claim of 8640. Classes 0 and 6 put the whole total on the
// patient and leave the claim at its default.
VisitCostColumns visitCostColumns(int bunbohum, double totalCost, double patientShare)
{
    VisitCostColumns out;
    out.total = cutToTens(totalCost);
    if (bunbohum == 0 || bunbohum == 6) {
        out.share = out.total;
    } else {
        out.share = cutToTens(patientShare);
        out.claim = out.total - out.share;
    }
    return out;
}

namespace {

const ListColumn kVisitAmounts[] = {
    {11, "Price_S_DC_S"},       {12, "Price_S_MiSu_S"},   {13, "Price_S_MiSuIp_S"}, {14, "Price_S_MiSuIpCD_S"},
    {15, "Price_S_HanBul_S"},   {16, "Price_S_BoJung_S"}, {20, "Price_B_Jang_S"},
};

void writeVisitRow(SpreadModel &g, int row, const AdoRecordset &rs, const PaymentListFilter &f, ListSums &sums,
                   bool counted)
{
    const auto num = [&rs](const char *field) { return rs.Num(QString::fromLatin1(field)); };
    const bool screening = rs.Int(QStringLiteral("IpWe_I")) == Class_W_Const::Chart_TotLab;
    const int bunbohum = rs.Int(QStringLiteral("bunbohum_i"));
    g.setText(row, 1, rs.Text(QStringLiteral("YMD_T")).trimmed());
    g.setText(row, 2, rs.Text(QStringLiteral("ChartNo_T")).trimmed());
    g.setText(row, 3, rs.Text(QStringLiteral("Nm_T")).trimmed());
    g.setText(row, 4, screening ? QStringLiteral("종") : intCell(rs, "Kwa_I"));
    g.setText(row, 5, screening ? QStringLiteral("검") : intCell(rs, "Sil_I"));
    g.setText(row, 6, QString::number(bunbohum));
    // The third argument, the card amount, is Price_S_SuNapII_S, one letter pair away from the
    // second, Price_S_SuNapedII_S; swapping them would still compile and give wrong columns.
    const VisitPaymentColumns pay =
        visitPaymentColumns(num("Price_S_SuNaped_S"), num("Price_S_SuNapedII_S"), num("Price_S_SuNapII_S"),
                            num("Price_S_Bi_S"), num("Price_S_MiSu_S"), f.nonCovered);
    const VisitCostColumns cost = visitCostColumns(bunbohum, num("Price_B_Tot_S"), num("Price_B_Bu_S"));
    const std::pair<int, qint64> computed[] = {{7, pay.total},   {8, pay.card},   {9, pay.cash},
                                               {10, pay.nonCovered}, {17, cost.total}, {18, cost.claim},
                                               {19, cost.share}};
    for (const auto &[col, v] : computed) {
        g.setText(row, col, wonCell(v));
        if (counted)
            sums[col] += v;
    }
    for (const ListColumn &a : kVisitAmounts) {
        const qint64 v = wholeWon(num(a.field));
        g.setText(row, a.col, wonCell(v));
        if (counted)
            sums[a.col] += v;
    }
    g.setText(row, 21, rs.Text(QStringLiteral("timejinrou_t")).trimmed());
    // Pads with zeros to five digits, so 42 becomes 00042; a longer number is not cut.
    g.setText(row, 22, QStringLiteral("%1").arg(rs.Int(QStringLiteral("number_order_i")), 5, 10, QLatin1Char('0')));
    g.setText(row, 23, QStringLiteral("%1").arg(rs.Int(QStringLiteral("number_ps_i")), 5, 10, QLatin1Char('0')));
    g.setText(row, 24, rs.Text(QStringLiteral("nm_nurse_t")).trimmed());
    writeApprovalCells(g, row, 25, rs);
}

void writeVisitTotals(SpreadModel &g, const ListSums &s, const ListPeriod &period, int count, bool nonCovered)
{
    // With the switch on, visitPaymentColumns has already taken the outstanding amount (column 12)
    // off each row's cash, so taking it off again would count it twice.
    const qint64 cashIncome = s[9] + s[13] - (nonCovered ? 0 : s[12]) - s[15] - s[16];
    g.setText(2, 1, QStringLiteral("총 현금수입 :"));
    g.setText(2, 2, wonCell(cashIncome));
    g.setText(2, 5, QStringLiteral("총인원 :"));
    g.setText(2, 7, QString::number(count));
    g.setText(2, 9, period.text);
    g.setText(3, 1, QStringLiteral("총 실수입금 :"));
    // Column 7 never has the outstanding amount taken off, so it is deducted here in both modes;
    // old debts paid by card (column 14) are added.
    g.setText(3, 2, wonCell(s[7] + s[13] - s[12] - s[15] - s[16] + s[14]));
    g.setText(3, 5, QStringLiteral("합계 :"));
    for (int c = 7; c <= 20; ++c)
        g.setText(3, c, wonCell(s[c]));
}

} // namespace

int VisitPaymentListLoad(SpreadModel &g, const PaymentListFilter &f, AdoConnection &db)
{
    // This key has no running number: repeats of one visit are merged, so `count` is the number of
    // distinct visits.
    static const char *const kKey[] = {"ChartNo_T", "YMD_T", "Kwa_I", "IpWe_I", nullptr};
    ListRows rows(g);
    ListSums sums{};
    int count = 0;
    QSet<QString> seen;
    AdoRecordset rs;
    if (openListQuery(db, rs, QString::fromLatin1(kVisitSelect), f, visitListParams(), kVisitOrder)) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const int row = rows.next();
            const bool counted = firstOfListKey(seen, listRowKey(rs, kKey));
            count += counted ? 1 : 0;
            writeVisitRow(g, row, rs, f, sums, counted);
            if (rs.Int(QStringLiteral("Sw_SuNap_I")) != 0)
                rows.colour(row);
        }
    }
    rows.finish();
    // Gets the same switch that the rows were computed with; the cash formula depends on the two
    // agreeing.
    writeVisitTotals(g, sums, listPeriod(f), count, f.nonCovered);
    return count;
}

namespace {

// price_ipkum_s fills both column 7 and column 9. Column 11 is absent because writeLedgerRow
// computes it.
const ListColumn kLedgerAmounts[] = {
    {7, "price_ipkum_s"},     {8, "price_chulkum_s"},       {9, "price_ipkum_s"},    {10, "price_s_sunapii_s"},
    {12, "price_s_bi_s"},     {13, "price_s_sunsu_s"},      {14, "price_s_dc_s"},    {15, "price_s_misu_s"},
    {16, "price_s_misuip_s"}, {17, "price_s_hanbul_s"},     {18, "Price_S_SunSuBojung_S"},
    {19, "price_b_tot_s"},    {20, "price_b_cho_s"},        {21, "price_b_bu_s"},    {22, "price_b_jang_s"},
};

void writeLedgerRow(SpreadModel &g, int row, const AdoRecordset &rs, ListSums &sums)
{
    g.cellRef(row, 1).type = SpreadModel::CellType::Check;
    g.setChecked(row, 1, rs.Int(QStringLiteral("delete_i")) != 0);
    g.setText(row, 2, rs.Text(QStringLiteral("ymd_t")).trimmed());
    g.setText(row, 3, rs.Text(QStringLiteral("chartno_t")).trimmed());
    // Lines of kind 1 show their content text in the name column; other kinds show the name.
    const bool manual = rs.Int(QStringLiteral("sw_list_i")) == 1;
    g.setText(row, 4, rs.Text(QString::fromLatin1(manual ? "hangmok_t" : "nm_t")).trimmed());
    g.setText(row, 5, intCell(rs, "kwa_i"));
    g.setText(row, 6, intCell(rs, "sil_i"));
    for (const ListColumn &a : kLedgerAmounts) {
        const qint64 v = wholeWon(rs.Num(QString::fromLatin1(a.field)));
        g.setText(row, a.col, wonCell(v));
        sums[a.col] += v;
    }
    // Rounds each part before subtracting, so columns 10 and 11 add up to column 9: 50000 received
    // with 20000 in column 10 leaves 30000.
    const qint64 cash = wholeWon(rs.Num(QStringLiteral("price_ipkum_s"))) - wholeWon(rs.Num(QStringLiteral("price_s_sunapii_s")));
    g.setText(row, 11, wonCell(cash));
    sums[11] += cash;
    g.setText(row, 23, rs.Text(QStringLiteral("timesunap_t")).trimmed());
    g.setText(row, 24, rs.Text(QStringLiteral("nm_sunap_t")).trimmed());
}

void writeLedgerTotals(SpreadModel &g, const ListSums &s, const PaymentListFilter &f, int count)
{
    QString periodText = listPeriod(f).text;
    if (!f.collector.isEmpty())
        periodText += QStringLiteral(" 수납자(") + f.collector + QLatin1Char(')');
    g.setText(2, 2, QStringLiteral("총 현금수입 :"));
    // Expenses are taken wholly from cash: income 100000, expenses 15000 and card 40000 give cash
    // of 45000 here and a net income of 85000 in row 3.
    g.setText(2, 3, wonCell(s[7] - s[8] - s[10]));
    g.setText(2, 5, QStringLiteral("총인원:"));
    g.setText(2, 7, QString::number(count));
    g.setText(2, 9, periodText);
    g.setText(3, 2, QStringLiteral("총 실수입금 :"));
    g.setText(3, 3, wonCell(s[7] - s[8]));
    g.setText(3, 5, QStringLiteral("합계 :"));
    for (int c = 7; c <= 22; ++c)
        g.setText(3, c, wonCell(s[c]));
}

} // namespace

// The ledger query has no join, so each record is one line and is counted and summed without a key
// check. No row is coloured.
int LedgerLoad(SpreadModel &g, const PaymentListFilter &f, AdoConnection &db)
{
    ListRows rows(g);
    ListSums sums{};
    int count = 0;
    AdoRecordset rs;
    if (openListQuery(db, rs, QString::fromLatin1(kLedgerSelect), f, ledgerParams(), kLedgerOrder)) {
        for (; !rs.Eof(); rs.MoveNext()) {
            writeLedgerRow(g, rows.next(), rs, sums);
            ++count;
        }
    }
    rows.finish();
    writeLedgerTotals(g, sums, f, count);
    return count;
}

} // namespace orv::payments
