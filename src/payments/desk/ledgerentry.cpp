/*
 * Writes lines of the cash ledger table `jangbu` and does the arithmetic of the bill grid. A free
 * line is stored in two steps: Next_Ledger_Row() reserves a numbered row in its own transaction,
 * then writeFreeLedgerLine() fills it in a second one. In the bill grid, amounts sit under their
 * headings in rows 3, 5 and 7. The functions that take in an amount finish with
 * Recalc_Bill_Totals(), which derives row 7 from the rows above.
 */
#include "payments/desk/ledgerentry.h"

#include "app/base/clockservice.h"
#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/text/hangultext.h"
#include "app/text/numbertext.h"
#include "payments/desk/deskamounts.h"

using namespace orv::app;

namespace orv::payments {

namespace {

constexpr auto kLedgerHighest = "SELECT MAX(row_i) AS maxr FROM jangbu WHERE sw_list_i = ? AND ymd_t = ?";
constexpr auto kLedgerLineExists =
    "SELECT sw_list_i, ymd_t, row_i FROM jangbu WHERE sw_list_i = ? AND ymd_t = ? AND row_i = ?";
// Inserts the key alone; kLedgerFreeLine finds the row by this key and fills in the rest.
constexpr auto kLedgerReserve = "INSERT INTO jangbu (sw_list_i, ymd_t, row_i) VALUES (?, ?, ?)";
constexpr auto kLedgerFreeLine =
    "UPDATE jangbu SET hangmok_t = ?, price_ipkum_s = ?, price_chulkum_s = ?, nm_sunap_t = ?, timesunap_t = ?,"
    " kwa_i = ?, sil_i = ?, ipwe_i = ? WHERE sw_list_i = ? AND ymd_t = ? AND row_i = ?";
constexpr auto kLedgerStrike = "UPDATE jangbu SET delete_i = ?, nmdelete_t = ?, timedelete_t = ?, daydelete_t = ?"
                               " WHERE sw_list_i = ? AND ymd_t = ? AND row_i = ?";
constexpr short kFreeLedgerKind = 1;

struct BillLabel {
    int row, col;
    const char *text;
};
// Headings occupy rows 2, 4 and 6, each with its amount directly below; column 2 holds the
// arithmetic signs between the groups.
const BillLabel kBillLabels[] = {
    {2, 2, "+"},         {2, 3, "총 본인부담"}, {2, 4, "미수입금"}, {2, 5, "당일선납금"}, {2, 6, "(총진료비"},
    {2, 7, "청구액)"},   {2, 9, "본인부담"},    {2, 10, "장애인"},  {2, 11, "대불"},       {2, 12, "총진료비"},
    {2, 13, "비급여"},   {4, 2, "--"},          {4, 3, "DC"},       {4, 4, "미수금"},      {4, 5, "선납공제"},
    {4, 6, "전수납금"},  {4, 7, "환불금"},      {6, 2, "="},        {6, 3, "수납금액"},    {6, 4, "(현금"},
    {6, 5, "카드)"},
};

float billCell(const SpreadModel &b, int row, int col) { return float(gridWon(b, row, col)); }
void setBillCell(SpreadModel &b, int row, int col, double v) { b.setValue(row, col, v); }

} // namespace

// Reserves the next line number of a kind and day and returns it, or 0 when that did not succeed.
// Numbers on an empty day start at 1, which leaves 0 free as the failure value.
short Next_Ledger_Row(short kind, const QString &ymd, AdoConnection &db)
{
    AdoRecordset rs;
    const QueryResult got = rs.Open(db, Sql(kLedgerHighest, {kind, ymd}));
    const QVariant highest = got == QueryResult::Rows ? rs.Fields(QStringLiteral("maxr")) : QVariant();
    rs.Close();
    if (got == QueryResult::Error)
        return 0;
    // MAX over no rows is NULL and gives 1; a highest line of 7 gives 8.
    const int n = highest.isNull() ? 1 : highest.toInt() + 1;
    // The number is returned as a short, whose largest value is 32767.
    if (n > 32767)
        return 0;
    const QueryResult taken = rs.Open(db, Sql(kLedgerLineExists, {kind, ymd, n}));
    rs.Close();
    // Going on needs a clear "no rows": a line already there and a failed check both end here.
    if (taken != QueryResult::NoRows)
        return 0;
    db.Errors.clear();
    TransactionScope tx(db);
    // The evaluation order matters: the insert runs only in an opened transaction, and the commit
    // only after a successful insert.
    if (!tx.ok() || !db.Exec(Sql(kLedgerReserve, {kind, ymd, n})) || !tx.commit())
        return 0;
    return short(n);
}

QString ledgerRetryText() { return QStringLiteral("다시 저장을 하세요. 장부를 작성하지 못하였습니다."); }

// Checks the input and the right before reserving a line, so a refused entry takes up no number.
Verdict writeFreeLedgerLine(const FreeLedgerLine &line, AdoConnection &db)
{
    const QString item = line.item.trimmed();
    TypedNumbers typed;
    const double income = typed.read(line.income, amountField(QStringLiteral("수입")));
    const double expense = typed.read(line.expense, amountField(QStringLiteral("지출")));
    // Both amounts are read before this test, so it covers income and expense together.
    if (!typed.ok())
        return typed.verdict();
    // A line needs an item text and at least one amount other than 0.
    if (item.isEmpty() || (income == 0 && expense == 0))
        return Verdict::failed();
    if (Verdict right = receptionWriteRight(); !right.ok)
        return right;
    const QString ymd = Clock::todayYmd();
    const short n = Next_Ledger_Row(kFreeLedgerKind, ymd, db);
    if (n == 0)
        return Verdict::refused(ledgerRetryText());
    TransactionScope tx(db);
    if (!tx.ok())
        return failureOn(db);
    // The department is the number at the start of the chosen entry, taken from its first two
    // characters; an entry beginning with "12" stores 12.
    const int written = db.ExecAffected(
        Sql(kLedgerFreeLine, {Class_W_SubFunction::StringOverCheck(item, 100), income, expense, userName20(),
                              Clock::nowHms(), short(leadingNumber(line.kwaItem.left(2))), line.roomIndex,
                              line.outpatient ? 1 : 2, kFreeLedgerKind, ymd, n}));
    // A negative count is a database error. Zero means that the reserved line was not found, and
    // the user is asked to save again.
    if (written < 0)
        return failureOn(db);
    if (written == 0)
        return Verdict::refused(ledgerRetryText());
    if (!tx.commit())
        return failureOn(db);
    return Verdict::done();
}

QString ledgerChartNo(const QString &panelCaption)
{
    if (panelCaption.size() < 7)
        return panelCaption;
    // Leaves out the seventh character, where ledgerPanelCaption() puts its hyphen: "123456-78"
    // becomes "12345678".
    return panelCaption.left(6) + panelCaption.mid(7);
}

QString ledgerPanelCaption(const QString &chartNo)
{
    if (chartNo.size() < 7)
        return chartNo;
    // The reverse of ledgerChartNo(): "12345678" becomes "123456-78". Numbers under seven
    // characters get no hyphen and pass both ways unchanged.
    return chartNo.left(6) + QLatin1Char('-') + chartNo.mid(6);
}

Verdict strikeLedgerLine(short kind, const QString &ymd, short row, bool struck, AdoConnection &db)
{
    if (Verdict right = receptionWriteRight(); !right.ok)
        return right;
    // User, time and day are written when a strike is lifted as well, so they tell of the latest
    // change in either direction.
    return runInOneTransaction(
        {Sql(kLedgerStrike, {struck ? 1 : 0, userName20(), Clock::nowHms(), Clock::todayYmd(), kind, ymd, row})}, db);
}

void setUpLedgerBill(SpreadModel &bill)
{
    bill.setMaxRows(7);
    bill.setMaxCols(13);
    // Each field is named by its heading without parentheses, so "(현금" gives "현금". Column 2 gets
    // no field because it holds signs.
    for (const BillLabel &l : kBillLabels) {
        bill.setText(l.row, l.col, QString::fromUtf8(l.text));
        // The amount under each heading, signed: the desk writes differences there.
        if (l.col >= 3)
            bill.setNumberField(l.row + 1, l.col,
                                {QString::fromUtf8(l.text).remove(QLatin1Char('(')).remove(QLatin1Char(')')),
                                 -kLargestAmount, kLargestAmount, true, false});
    }
    clearLedgerBill(bill);
}

void clearLedgerBill(SpreadModel &bill)
{
    // The three loops follow the widths of the groups: row 3 to the last column, row 5 to column 7
    // and row 7 to column 5.
    for (int col = 1; col <= bill.MaxCols(); ++col)
        bill.setText(3, col, QString());
    for (int col = 1; col <= 7; ++col)
        bill.setText(5, col, QString());
    for (int col = 1; col <= 5; ++col)
        bill.setText(7, col, QString());
    bill.setText(6, 6, QStringLiteral("0"));
    bill.setText(7, 6, QStringLiteral("0"));
}

void Recalc_Bill_Totals(SpreadModel &b)
{
    // Row 3 columns 3 to 5 are added and row 5 columns 3 to 7 subtracted: 50000 + 10000 + 0 less
    // 5000 and 20000 leaves 35000.
    const float toCollect = billCell(b, 3, 3) + billCell(b, 3, 4) + billCell(b, 3, 5) - billCell(b, 5, 3) -
                            billCell(b, 5, 4) - billCell(b, 5, 5) - billCell(b, 5, 6) - billCell(b, 5, 7);
    setBillCell(b, 7, 3, toCollect);
    // A negative result stays visible in the total, while cash and card are set to 0.
    if (toCollect < 0) {
        setBillCell(b, 7, 4, 0);
        setBillCell(b, 7, 5, 0);
    } else {
        // The card amount is kept and cash takes up the difference: 35000 with 15000 by card
        // leaves 20000 in cash.
        setBillCell(b, 7, 4, toCollect - billCell(b, 7, 5));
    }
}

void ledgerBillEdited(SpreadModel &b, int row, int col, const LoadedBill &loaded)
{
    // These three cells show loaded figures, so an edit is replaced by the loaded value and
    // nothing is recalculated.
    if (row == 3 && (col == 3 || col == 6 || col == 7)) {
        setBillCell(b, 3, col, col == 3 ? loaded.total : (col == 6 ? loaded.cost : loaded.claim));
        return;
    }
    if (row == 3 && (col == 4 || col == 5)) {
        Recalc_Bill_Totals(b);
    } else if (row == 7 && (col == 3 || col == 5)) {
        setBillCell(b, 7, 4, billCell(b, 7, 3) - billCell(b, 7, 5));
        Recalc_Bill_Totals(b);
    } else if (row == 7 && col == 4) {
        // The card share has to be set first, because the recalculation keeps card and derives
        // cash. With a total of 35000, typing 10000 in cash sets card to 25000, and cash comes out
        // as 10000 again.
        setBillCell(b, 7, 5, billCell(b, 7, 3) - billCell(b, 7, 4));
        Recalc_Bill_Totals(b);
    }
}

void takeLedgerPanel(SpreadModel &b, int index, const QString &caption)
{
    const double value = cellWon(caption);
    // A caption that reads as 0, or another panel, leaves the bill untouched.
    if (value == 0 || (index != 3 && index != 4))
        return;
    if (index == 3)
        setBillCell(b, 3, 4, value);
    else
        setBillCell(b, 5, 5, value);
    Recalc_Bill_Totals(b);
}

void takeRefundIntoBill(SpreadModel &b, const QString &outstanding, const QString &received, const QString &refund)
{
    // An amount that is not above 0 keeps what its cell already holds; the totals are recalculated
    // once, after all three.
    if (cellWon(outstanding) > 0)
        setBillCell(b, 5, 4, cellWon(outstanding));
    if (cellWon(received) > 0)
        setBillCell(b, 3, 4, cellWon(received));
    if (cellWon(refund) > 0)
        setBillCell(b, 5, 7, cellWon(refund));
    Recalc_Bill_Totals(b);
}

} // namespace orv::payments
