/*
 * Shows stored outpatient receipts with their cash-receipt approvals, and deletes a picked one or
 * puts it back on a sheet. The list and the reload share one join to `aprvlog`, and all queries
 * here are held to ipwe_i 1. A record becomes a LedgerRow, is sorted, and is written to the grid
 * as plain text. ledgerReceiptAt later reads the key back out of those cells, and the delete and
 * the reload work from that key alone, so the column order of ledgerRow and the column numbers in
 * ledgerReceiptAt must change together.
 */
#include "payments/receipts/receiptledgerlist.h"

#include "app/base/msgservice.h"
#include "app/db/class_adoengine.h"
#include "app/db/storedstamp.h"
#include "app/db/writebatch.h"
#include "app/grid/keptactiverow.h"
#include "app/grid/spreadmodel.h"
#include "payments/desk/deskamounts.h"
#include "payments/receipts/receiptsheet.h"
#include "payments/receipts/receiptsheetedit.h"

#include <QColor>

#include <cmath>

#include <algorithm>

using namespace orv::app;

namespace orv::payments {

namespace {

// The receipt's approval is the one whose print mark is its date, "-" and
// its number as five digits.
#define ORV_LEDGER_APPROVAL_JOIN                                                                             \
    " LEFT JOIN aprvlog a ON a.chartno_t = h.chartno_t AND a.kwa_i = h.kwa_i AND a.ipwe_i = h.ipwe_i"       \
    " AND a.ysprint_t = h.ymd_t || '-' || substr(CAST(CAST(h.ysno_s + 100000 AS integer) AS varchar(6)), 2, 5)"

// Ends inside the WHERE clause on purpose, so that the patient variant can append its own AND. The
// left join keeps receipts that have no approval; their `a.` fields come back null.
#define ORV_LEDGER_LIST_SELECT                                                                               \
    "SELECT h.ymd_t, h.ysno_s, h.nm_t, h.hecha_i, h.midcalc_i, h.print_i, h.price_b_bu_s, h.price_b_cho_s,"  \
    " h.price_tot_s, h.price_bu_s, h.price_ip_s, h.price_su_s, h.chartno_t, h.kwa_i, a.sentencekind_t,"     \
    " a.ysprint_t, a.approvalno_t, a.juminno_t FROM ys_head h" ORV_LEDGER_APPROVAL_JOIN " WHERE h.ipwe_i = 1"

// The LIMIT cuts by date alone, so ledgerOrder merely rearranges the rows that made the cut. Where
// the cut falls inside one date, the database decides which of that day's receipts stay.
constexpr auto kLedgerListAll = ORV_LEDGER_LIST_SELECT " ORDER BY h.ymd_t DESC LIMIT ?";
constexpr auto kLedgerListOfPatient = ORV_LEDGER_LIST_SELECT " AND h.chartno_t = ? ORDER BY h.ymd_t DESC LIMIT ?";

// Here `h` stands for `ys_list`, which lets the same approval join serve both tables. The approval
// kind is therefore repeated on each cell row.
constexpr auto kStoredCellsWithApproval =
    "SELECT h.row_i, h.col_i, h.price_s, h.text_t, a.sentencekind_t FROM ys_list h" ORV_LEDGER_APPROVAL_JOIN
    " WHERE h.chartno_t = ? AND h.ymd_t = ? AND h.kwa_i = ? AND h.ipwe_i = 1 AND h.ysno_s = ?"
    " ORDER BY h.row_i, h.col_i";

#undef ORV_LEDGER_LIST_SELECT
#undef ORV_LEDGER_APPROVAL_JOIN

// Takes its parameters in the same order as kDeleteLedgerCells, because deleteLedgerReceipt binds
// one argument list to both.
constexpr auto kDeleteLedgerHead =
    "DELETE FROM ys_head WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = 1 AND ysno_s = ?";
constexpr auto kDeleteLedgerCells =
    "DELETE FROM ys_list WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = 1 AND ysno_s = ?";

constexpr auto kGranted = "0200";
const QColor kGrantedRow(255, 255, 192);
constexpr int kReceiptLedgerCols = 17;

const char *const kReceiptLedgerHeaders[kReceiptLedgerCols] = {
    "발행일자", "영수증",     "환자성명", "횟차",     "중간계산",      "출력완료", "본인부담",  "보험자부담", "진료비총액",
    "환자부담총액", "기납부금액", "수납금액", "챠트번호", "진료과", "승인/승인취소", "승인번호", "주민번호"};

// Fields of ys_head in list columns 1 to 14, after the date and number.
const char *const kLedgerNumbers[] = {"hecha_i",     "midcalc_i",   "print_i",    "price_b_bu_s", "price_b_cho_s",
                                      "price_tot_s", "price_bu_s",  "price_ip_s", "price_su_s"};

struct LedgerRow {
    QStringList cells; // columns 1 .. 17
    bool granted = false;
};

// Appends the cells strictly in column order: date, number and name, nine rounded figures, chart
// number and department, then three approval cells.
LedgerRow ledgerRow(const AdoRecordset &rs)
{
    LedgerRow r;
    const QString ymd = rs.Text(QStringLiteral("ymd_t")).trimmed();
    const int ysNo = int(rs.Num(QStringLiteral("ysno_s")));
    // Number 42 becomes "00042", the same padding the SQL join gets by cutting the first digit off
    // 100042.
    const QString number = QStringLiteral("%1").arg(ysNo, 5, 10, QLatin1Char('0'));
    r.cells << ymd << number << rs.Text(QStringLiteral("nm_t")).trimmed();
    for (const char *field : kLedgerNumbers)
        r.cells << QString::number(std::llround(rs.Num(QString::fromLatin1(field))));
    r.cells << rs.Text(QStringLiteral("chartno_t")).trimmed() << QString::number(rs.Int(QStringLiteral("kwa_i")));
    // Tells a joined approval from none: without one, `ysprint_t` is null and can't equal the
    // mark. The three approval cells are then added blank, since showLedgerRows reads all 17 cells
    // of a row.
    const bool approved = rs.Text(QStringLiteral("ysprint_t")) == ymd + QLatin1Char('-') + number;
    const QString kind = rs.Text(QStringLiteral("sentencekind_t")).trimmed();
    r.granted = approved && kind == QLatin1String(kGranted);
    if (approved)
        r.cells << (r.granted ? QStringLiteral("승인완료") : QStringLiteral("승인취소"))
                << rs.Text(QStringLiteral("approvalno_t")).trimmed() << rs.Text(QStringLiteral("juminno_t")).trimmed();
    else
        r.cells << QString() << QString() << QString();
    return r;
}

// Date descending, chart number ascending, round ascending.
bool ledgerOrder(const LedgerRow &a, const LedgerRow &b)
{
    if (a.cells[0] != b.cells[0])
        return a.cells[0] > b.cells[0];
    if (a.cells[12] != b.cells[12])
        return a.cells[12] < b.cells[12];
    // Compared as a number; as text, round "10" would come before round "9".
    return a.cells[3].toInt() < b.cells[3].toInt();
}

// Sorts its own copy of the rows. The sort is stable, so receipts equal in date, chart number and
// round keep the order in which the query gave them.
void showLedgerRows(SpreadModel &list, QList<LedgerRow> rows)
{
    std::stable_sort(rows.begin(), rows.end(), ledgerOrder);
    list.setMaxRows(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const LedgerRow &r = rows.at(i);
        for (int c = 1; c <= kReceiptLedgerCols; ++c) {
            list.setText(i + 1, c, r.cells.at(c - 1));
            if (r.granted)
                list.setBackColor(i + 1, c, kGrantedRow);
        }
    }
}

} // namespace

void setUpReceiptLedgerList(SpreadModel &list)
{
    list.setMaxCols(kReceiptLedgerCols);
    list.setMaxRows(0);
    for (int c = 1; c <= kReceiptLedgerCols; ++c)
        list.setText(0, c, QString::fromUtf8(kReceiptLedgerHeaders[c - 1]));
}

Verdict ReceiptLedgerListLoad(SpreadModel &list, bool personal, const QString &chartNo)
{
    // The key columns are set and the active row noted while the old rows are still in the list;
    // after the clear there would be nothing to note. `kept` stays in scope until the function
    // returns, past the refill.
    list.setRowKey({1, 2, 13, 14});
    const KeptActiveRow kept(list);
    // Emptied before the database is opened, so both error returns leave no rows of an earlier
    // load that could still be picked.
    list.clear(1, 1, -1, -1);
    list.setMaxRows(0);
    AdoConnection db;
    if (!Class_W_SubFunction::Open_TempDb_B(db))
        return DbFailures::takeVerdict();
    const Sql q = personal ? Sql(kLedgerListOfPatient, {chartNo.trimmed(), kReceiptLedgerRows})
                           : Sql(kLedgerListAll, {kReceiptLedgerRows});
    AdoRecordset rs;
    const QueryResult r = rs.Open(db, q);
    if (r == QueryResult::Error)
        return Verdict::dbError(db.Errors);
    QList<LedgerRow> rows;
    // `r` doesn't change in the loop: a query without rows skips it, and showLedgerRows then sets
    // the list to zero rows.
    for (; r == QueryResult::Rows && !rs.Eof(); rs.MoveNext())
        rows << ledgerRow(rs);
    showLedgerRows(list, rows);
    return Verdict::done();
}

LedgerReceiptKey ledgerReceiptAt(const SpreadModel &list, int row)
{
    LedgerReceiptKey k;
    k.ymd = list.text(row, 1).trimmed();
    k.ysNo = static_cast<short>(list.value(row, 2));
    k.chartNo = list.text(row, 13).trimmed();
    k.kwa = static_cast<short>(list.value(row, 14));
    k.hecha = static_cast<short>(list.value(row, 4));
    k.printed = list.value(row, 6) != 0;
    return k;
}

Verdict deleteLedgerReceipt(const LedgerReceiptKey &key, AdoConnection &db)
{
    // The checks run from cheapest to most intrusive: an incomplete row or a missing right ends
    // the call before the user is asked anything.
    if (!key.complete())
        return Verdict::failed();
    if (const Verdict right = receptionWriteRight(); !right.ok)
        return right;
    if (MsgBox(QStringLiteral("영수증 발급대장을 삭제합니다?"), Msg::YesNo | Msg::DefaultButton2 | Msg::Question,
               QStringLiteral("삭제"))
        != Msg::Yes)
        return Verdict::failed();
    const QVariantList args{key.chartNo, key.ymd, key.kwa, key.ysNo};
    return writeListedRow(db, Sql(kDeleteLedgerHead, args), {Sql(kDeleteLedgerCells, args)},
                          linesChangedElsewhere(QStringLiteral("영수증이")));
}

bool loadLedgerReceipt(SpreadModel &sheet, int sheetIndex, const LedgerReceiptKey &key)
{
    const bool twoCopies = sheetIndex == 5;
    // Clearing comes before the key check, so a false return doesn't leave another receipt's
    // figures on the sheet.
    Class_W_SubFunction::ReceiptSheetClear(sheet, 0);
    if (twoCopies)
        Class_W_SubFunction::ReceiptSheetClear(sheet, kClinicCopyOffset);
    if (!key.complete())
        return false;
    Class_AdoEngine engine;
    Class_W_SubFunction::Ado_Set_TempAdo(engine);
    QList<ReceiptCell> cells;
    QString kind;
    if (engine.Open_Rs_I(Sql(kStoredCellsWithApproval, {key.chartNo, key.ymd, key.kwa, key.ysNo})) == QueryResult::Rows) {
        for (; !engine.Rs.Eof(); engine.Rs.MoveNext()) {
            cells << ReceiptCell{static_cast<short>(engine.Rs.Int(QStringLiteral("row_i"))),
                                 static_cast<short>(engine.Rs.Int(QStringLiteral("col_i"))),
                                 engine.Rs.Num(QStringLiteral("price_s")),
                                 engine.Rs.Text(QStringLiteral("text_t")).trimmed()};
            kind = engine.Rs.Text(QStringLiteral("sentencekind_t")).trimmed();
        }
    }
    engine.Close_Rs();
    engine.Close_Db();
    // Covers a failed read as well as a receipt without cells; the two look the same from here.
    if (cells.isEmpty())
        return false;
    writeReceiptCells(sheet, cells, twoCopies);
    // Must follow writeReceiptCells, which would otherwise put the stored cash-receipt texts back.
    // A receipt without an approval row has an empty kind and is blanked too.
    if (kind != QLatin1String(kGranted))
        for (auto [row, col] : {std::pair{1, 7}, std::pair{34, 6}, std::pair{35, 6}})
            sheet.setText(row, col, QString());
    sheet.setValue(0, 0, key.hecha);
    sheet.setText(0, 1, key.printed ? QStringLiteral("출력완료") : QString());
    return true;
}

} // namespace orv::payments
