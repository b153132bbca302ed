/*
 * Shows the deposits of one stay in a grid, stores each changed row at once and adds up the
 * totals. columnsOf tells the other functions where a host keeps its cells, so the same code
 * serves a grid with a card column and one without. Each row carries two marks of what is stored:
 * its tag holds the payment's number, its key cell the stored date. A change compares the typed
 * date with that cell to tell a new amount from a move to another date, and renews both marks only
 * after the write. The totals are summed from the grid, not the table.
 */
#include "ward/receipts/deposits.h"

#include "app/db/storedstamp.h"
#include "app/db/writebatch.h"
#include "app/grid/cellnumbers.h"
#include "app/text/trimspaces.h"
#include "app/text/typedtime.h"
#include "chart/records/rowwriter.h"
#include "chart/screen/handover.h"

#include <QDate>
#include <QLocale>

using namespace orv::app;

namespace orv::ward {

namespace {

constexpr auto kStayDeposits = "SELECT ymd_t, price_s_sunap_s, price_s_cd_s, price_s_dc_s, depositkey_l FROM ip_jangbu"
                               " WHERE chartno_t = ? AND col_i = ? ORDER BY ymd_t";
constexpr auto kDeleteDepositOfKey = "DELETE FROM ip_jangbu WHERE chartno_t = ? AND col_i = ? AND depositkey_l = ?";
constexpr auto kUpdateDepositOfKey = "UPDATE ip_jangbu SET ymd_t = ?, price_s_sunap_s = ?, price_s_cd_s = ?,"
                                     " price_s_dc_s = ? WHERE chartno_t = ? AND col_i = ? AND depositkey_l = ?";
// The payment of a date: added, or the amounts of the one stored there replaced.
constexpr auto kStoreDepositAt =
    "INSERT INTO ip_jangbu (chartno_t, col_i, ymd_t, price_s_sunap_s, price_s_cd_s, price_s_dc_s)"
    " VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (chartno_t, col_i, ymd_t) DO UPDATE SET"
    " price_s_sunap_s = excluded.price_s_sunap_s, price_s_cd_s = excluded.price_s_cd_s,"
    " price_s_dc_s = excluded.price_s_dc_s";
constexpr auto kKeyOfDepositAt = "SELECT depositkey_l FROM ip_jangbu WHERE chartno_t = ? AND col_i = ? AND ymd_t = ?";

// Where a host keeps a row's cells.
struct DepositColumns {
    int cash, card, dc;          // entered; card 0 when the host has none
    int key, keptCash, keptCard, keptDc; // as stored
    int count;
};

// The values follow the field order of DepositColumns; the date is in column 1 for both hosts. The
// ward window has entered amounts in 2 to 4 and stored copies in 5 to 8; the other layout has no
// card, marked by 0, and ends at column 6.
DepositColumns columnsOf(DepositHost host)
{
    if (host == DepositHost::WardWindow)
        return {2, 3, 4, 5, 6, 7, 8, 8};
    return {2, 0, 3, 4, 5, 0, 6, 6};
}

// Column 0 means the host has no card cell; it must count as 0.0 and not be read as a grid column.
double cellAmount(const SpreadModel &g, int row, int col) { return col > 0 ? g.typedNumber(row, col).value : 0.0; }

QString storedText(double v) { return QString::number(v, 'f', 0); }

// A payment as a row of the grid gives it: the stay, the date and amounts
// typed, the number of the payment the row stands for (0: none yet) and
// whether the row's date was changed since it was stored.
struct DepositRow {
    QString chartNo;
    int stay = 0;
    QString date;
    double cash = 0, card = 0, dc = 0;
    int key = 0;
    bool moved = false;
};

// The number of the payment stored under the row's date; 0 when none.
int depositKeyAt(AdoConnection &db, const DepositRow &d)
{
    AdoRecordset rs;
    if (rs.Open(db, Sql(kKeyOfDepositAt, {d.chartNo, d.stay, d.date})) != QueryResult::Rows)
        return 0;
    return rs.Fields(0).toInt();
}

struct DepositWrite {
    Verdict verdict;
    int key = 0; // the payment written
};

// Stores the row's payment in one transaction: the payment the row stands
// for, with its date as typed; a row whose date was changed here takes its
// payment away from the old date first; a new row's, or a moved row's,
// payment is stored under its date, over the one stored there. When the
// row's payment is no longer stored nothing is written.
DepositWrite storeDeposit(AdoConnection &db, DepositRow d)
{
    // Returns before tx.commit() leave the transaction uncommitted, so a moved payment is not
    // removed from its old date unless it is also stored under the new one.
    TransactionScope tx(db);
    if (!tx.ok())
        return {orv::chart::failureOn(db)};
    if (d.key != 0) {
        const int written =
            db.ExecAffected(d.moved ? Sql(kDeleteDepositOfKey, {d.chartNo, d.stay, d.key})
                                    : Sql(kUpdateDepositOfKey, {d.date, d.cash, d.card, d.dc, d.chartNo, d.stay, d.key}));
        // Below 0 the statement failed; 0 means it ran but found no payment with this number.
        if (written < 0)
            return {orv::chart::failureOn(db)};
        if (written == 0)
            return {depositsChangedElsewhere()};
    }
    if (d.key == 0 || d.moved) {
        // For example, a payment of 20260302 is retyped as 20260305: its record is deleted by
        // number above, then its amounts are added under 20260305, or replace those already there.
        if (!db.Exec(Sql(kStoreDepositAt, {d.chartNo, d.stay, d.date, d.cash, d.card, d.dc})))
            return {orv::chart::failureOn(db)};
        // The number must be read again, as the payment now stored under the date may be a new
        // record or one that was there before.
        d.key = depositKeyAt(db, d);
    }
    if (d.key == 0 || !tx.commit())
        return {orv::chart::failureOn(db)};
    return {Verdict::done(), d.key};
}

} // namespace

void setUpDepositGrid(SpreadModel &grid, DepositHost host)
{
    const QStringList headers =
        host == DepositHost::WardWindow
            ? QStringList{QStringLiteral("수 납 일 자"), QStringLiteral("수납금액(현금)"), QStringLiteral("수납금액(카드)"),
                          QStringLiteral("D  C"), QStringLiteral("수납일자"), QStringLiteral("수납금액(현금)"),
                          QStringLiteral("수납금액(카드)"), QStringLiteral("DC")}
            : QStringList{QStringLiteral("수 납 일 자"), QStringLiteral("수 납 금 액"), QStringLiteral("D  C"),
                          QStringLiteral("수납일자"), QStringLiteral("수납금액"), QStringLiteral("DC")};
    grid.setMaxCols(int(headers.size()));
    for (int c = 1; c <= headers.size(); ++c)
        grid.setText(0, c, headers.at(c - 1));
    const DepositColumns k = columnsOf(host);
    for (int c = k.key; c <= k.count; ++c)
        grid.setLocked(c, true);
    for (const int c : {k.cash, k.card, k.dc})
        if (c > 0)
            grid.setNumberField(-1, c, amountField(headers.at(c - 1)));
}

void IpJangbu_Load(SpreadModel &grid, const IpCalcRecord &calc, DepositHost host, const QDate &today, AdoConnection &db)
{
    const DepositColumns k = columnsOf(host);
    grid.setMaxRows(0);
    grid.setMaxRows(1);
    AdoRecordset rs;
    if (rs.Open(db, Sql(kStayDeposits, {calc.ChartNo_T, int(calc.Col_I)})) == QueryResult::Rows) {
        for (int r = 1; !rs.Eof(); rs.MoveNext(), ++r) {
            // One row beyond the payments stays blank for the next entry: three payments make four
            // rows.
            grid.setMaxRows(r + 1);
            const QString ymd = rs.Text(QStringLiteral("ymd_t"));
            grid.setText(r, 1, orv::chart::dashedYmd(ymd));
            if (host == DepositHost::WardWindow) {
                grid.setText(r, k.cash, storedText(rs.Num(QStringLiteral("price_s_sunap_s"))));
                grid.setText(r, k.card, storedText(rs.Num(QStringLiteral("price_s_cd_s"))));
            } else {
                grid.setText(r, k.cash, storedText(rs.Num(QStringLiteral("price_s_sunap_s"))));
            }
            grid.setText(r, k.dc, storedText(rs.Num(QStringLiteral("price_s_dc_s"))));
            // Kept as read from the table, in the eight-digit form the typed date gets in
            // IpJangbu_Change, so the two can be compared as text.
            grid.setText(r, k.key, ymd);
            grid.setRowTag(r, rs.Int(QStringLiteral("depositkey_l")));
        }
    }
    // The blank last row is offered with today's date but gets no tag; nothing is stored by this.
    grid.setText(grid.MaxRows(), 1, today.toString(QStringLiteral("yyyy-MM-dd")));
}

namespace {

// A row whose date was blanked deletes the stored deposit it was read from, and only that one.
Verdict removeDeposit(SpreadModel &grid, int row, const DepositRow &d, IpCalcRecord &calc, DepositHost host,
                      AdoConnection &db)
{
    const Verdict v = writeListedRow(db, Sql(kDeleteDepositOfKey, {d.chartNo, d.stay, d.key}), {},
                                     depositsChangedElsewhere());
    if (!v.ok)
        return v;
    // The stored date goes with the rest and the tag is emptied, so the row counts as new. Only
    // then are the totals taken, since they are summed from the grid.
    grid.clearText(0, row, -1, row);
    grid.setRowTag(row, {});
    IpJangbu_Total_Show(grid, calc, host);
    return Verdict::done();
}

} // namespace

Verdict IpJangbu_Change(SpreadModel &grid, int row, IpCalcRecord &calc, DepositHost host, AdoConnection &db)
{
    if (calc.ChartNo_T.isEmpty() || row < 1 || row > grid.MaxRows())
        return Verdict::done();
    const DepositColumns k = columnsOf(host);
    const TypedDate typedDay = readTypedDate(grid.text(row, 1), trimSpaces(grid.text(0, 1)));
    if (!typedDay.ok())
        return typedDay.verdict();
    const QString date = typedDay.blank ? QString() : typedDay.date.toString(QStringLiteral("yyyyMMdd"));
    // This key is the stored date as text; the payment's number is d.key, from the row's tag. A
    // new row with a date has no stored one and so counts as moved too, but its number 0 keeps
    // storeDeposit from deleting anything.
    const QString key = trimSpaces(grid.text(row, k.key));
    CellNumbers typed(grid);
    const auto amount = [&](int col) { return col > 0 ? typed.read(row, col) : 0.0; };
    const double cash = amount(k.cash), card = amount(k.card), dc = amount(k.dc);
    // Tested before the blank date is handled, so an amount that is refused also holds back a
    // delete.
    if (!typed.ok()) {
        grid.setActiveCell(typed.col(), typed.row());
        return typed.verdict();
    }
    const DepositRow d{calc.ChartNo_T, calc.Col_I, date, cash, card, dc, grid.rowTag(row).toInt(), key != date};
    if (date.isEmpty())
        return d.key != 0 ? removeDeposit(grid, row, d, calc, host, db) : Verdict::done();
    const DepositWrite stored = storeDeposit(db, d);
    if (!stored.verdict.ok)
        return stored.verdict;
    grid.setRowTag(row, stored.key);
    // With the typed date kept as the stored one, the next change of an amount in this row updates
    // the payment instead of moving it.
    grid.setText(row, k.key, date);
    grid.setText(row, k.keptCash, storedText(cash));
    if (k.keptCard > 0)
        grid.setText(row, k.keptCard, storedText(card));
    grid.setText(row, k.keptDc, storedText(dc));
    grid.appendRows();
    IpJangbu_Total_Show(grid, calc, host);
    return Verdict::done();
}

Verdict IpJangbu_TypedCellCheck(const SpreadModel &grid, int row, int col, const QString &text, DepositHost host)
{
    const DepositColumns k = columnsOf(host);
    // Without the test for col > 0, column 0 would match the card of a host that has none.
    const bool amount = col > 0 && (col == k.cash || col == k.card || col == k.dc);
    if (!amount || trimSpaces(text).isEmpty() || !trimSpaces(grid.text(row, 1)).isEmpty())
        return Verdict::done();
    return Verdict::refused(QStringLiteral("%1를 먼저 입력하세요. 날짜가 없는 줄의 금액은 저장되지 않습니다.")
                                .arg(trimSpaces(grid.text(0, 1))),
                            QStringLiteral("입력 확인"), Msg::Exclamation);
}

Verdict depositsChangedElsewhere() { return linesChangedElsewhere(QStringLiteral("중간수납 내역이")); }

DepositPanels IpJangbu_Total_Show(const SpreadModel &grid, IpCalcRecord &calc, DepositHost host)
{
    const DepositColumns k = columnsOf(host);
    double cash = 0, card = 0, dc = 0;
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        cash += cellAmount(grid, r, k.cash);
        card += cellAmount(grid, r, k.card);
        dc += cellAmount(grid, r, k.dc);
    }
    calc.Jangbu_DC_S = dc;
    calc.Jangbu_SuNap_S = cash + card;
    // The other layout has no card cell, so there the record's card amount is left as it was
    // rather than set to 0.
    if (host == DepositHost::WardWindow)
        calc.Card_SuNap_S = card;
    // With SuNap_S at 100000, cash 30000, card 20000 and dc 5000 the panels read 100,000, 55,000
    // and 45,000. The last goes negative when the entries exceed SuNap_S.
    return {panelAmount(calc.SuNap_S), panelAmount(dc + cash + card), panelAmount(calc.SuNap_S - dc - (cash + card))};
}

QString panelAmount(double amount)
{
    // Grouped with commas whatever the machine's locale, and rounded to whole units: 1234567.5
    // gives 1,234,568.
    return QLocale(QLocale::English).toString(qRound64(amount));
}

} // namespace orv::ward
