#include "ward/receipts/deposits.h"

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

constexpr auto kStayDeposits = "SELECT ymd_t, price_s_sunap_s, price_s_cd_s, price_s_dc_s FROM ip_jangbu"
                               " WHERE chartno_t = ? AND col_i = ? ORDER BY ymd_t";
constexpr auto kDeleteDeposit = "DELETE FROM ip_jangbu WHERE chartno_t = ? AND ymd_t = ? AND col_i = ?";
constexpr auto kUpdateDeposit = "UPDATE ip_jangbu SET price_s_sunap_s = ?, price_s_cd_s = ?, price_s_dc_s = ?"
                                " WHERE chartno_t = ? AND ymd_t = ? AND col_i = ?";
constexpr auto kInsertDeposit = "INSERT INTO ip_jangbu (chartno_t, col_i, ymd_t, price_s_sunap_s, price_s_cd_s,"
                                " price_s_dc_s) VALUES (?, ?, ?, ?, ?, ?)";

// Where a host keeps a row's cells.
struct DepositColumns {
    int cash, card, dc;          // entered; card 0 when the host has none
    int key, keptCash, keptCard, keptDc; // as stored
    int count;
};

DepositColumns columnsOf(DepositHost host)
{
    if (host == DepositHost::WardWindow)
        return {2, 3, 4, 5, 6, 7, 8, 8};
    return {2, 0, 3, 4, 5, 0, 6, 6};
}

double cellAmount(const SpreadModel &g, int row, int col) { return col > 0 ? g.typedNumber(row, col).value : 0.0; }

QString storedText(double v) { return QString::number(v, 'f', 0); }


void appendRow(SpreadModel &g) { g.setMaxRows(g.MaxRows() + 1); }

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
            grid.setText(r, k.key, ymd);
        }
    }
    grid.setText(grid.MaxRows(), 1, today.toString(QStringLiteral("yyyy-MM-dd")));
}

Verdict IpJangbu_Change(SpreadModel &grid, int row, IpCalcRecord &calc, DepositHost host, AdoConnection &db)
{
    if (calc.ChartNo_T.isEmpty() || row < 1 || row > grid.MaxRows())
        return Verdict::done();
    const DepositColumns k = columnsOf(host);
    const TypedDate typedDay = readTypedDate(grid.text(row, 1), trimSpaces(grid.text(0, 1)));
    if (!typedDay.ok())
        return typedDay.verdict();
    const QString date = typedDay.blank ? QString() : typedDay.date.toString(QStringLiteral("yyyyMMdd"));
    const QString key = trimSpaces(grid.text(row, k.key));
    CellNumbers typed(grid);
    const auto amount = [&](int col) { return col > 0 ? typed.read(row, col) : 0.0; };
    const double cash = amount(k.cash), card = amount(k.card), dc = amount(k.dc);
    if (!typed.ok()) {
        grid.setActiveCell(typed.col(), typed.row());
        return typed.verdict();
    }
    const QString chartNo = calc.ChartNo_T;
    const int stay = calc.Col_I;
    if (date.isEmpty() && !key.isEmpty()) {
        if (const Verdict v = orv::chart::writeVerdict(db, Sql(kDeleteDeposit, {chartNo, key, stay})); !v.ok)
            return v;
        grid.clearText(0, row, -1, row);
        IpJangbu_Total_Show(grid, calc, host);
        return Verdict::done();
    }
    if (date.isEmpty())
        return Verdict::done();
    const Verdict stored = orv::chart::inOneTransactionVerdict(db, [&](AdoConnection &c) {
        if (!key.isEmpty() && key != date && !c.Exec(Sql(kDeleteDeposit, {chartNo, key, stay})))
            return false;
        return orv::chart::updateOrInsert(c, Sql(kUpdateDeposit, {cash, card, dc, chartNo, date, stay}),
                                          Sql(kInsertDeposit, {chartNo, stay, date, cash, card, dc}));
    });
    if (!stored.ok)
        return stored;
    grid.setText(row, k.key, date);
    grid.setText(row, k.keptCash, storedText(cash));
    if (k.keptCard > 0)
        grid.setText(row, k.keptCard, storedText(card));
    grid.setText(row, k.keptDc, storedText(dc));
    appendRow(grid);
    IpJangbu_Total_Show(grid, calc, host);
    return Verdict::done();
}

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
    if (host == DepositHost::WardWindow)
        calc.Card_SuNap_S = card;
    return {panelAmount(calc.SuNap_S), panelAmount(dc + cash + card), panelAmount(calc.SuNap_S - dc - (cash + card))};
}

QString panelAmount(double amount)
{
    return QLocale(QLocale::English).toString(qRound64(amount));
}

} // namespace orv::ward
