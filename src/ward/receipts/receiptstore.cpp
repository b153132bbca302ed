/*
 * Stores, reloads, lists and deletes inpatient receipts in two separate pairs of tables: ip_yshead
 * and ip_yslist for the older sheet, ys_head and ys_list for the ledger, which is only listed and
 * deleted from here. A receipt is one head row with its cell rows, so saving and deleting treat
 * both as a unit. Saving may have to change the number and then writes the new one onto the sheet.
 * The lists carry the receipt's key as cell text, and the delete functions read it back from those
 * columns.
 */
#include "ward/receipts/receiptstore.h"

#include "app/db/sqldialect.h"
#include "app/db/storedstamp.h"
#include "app/db/writebatch.h"
#include "app/grid/keptactiverow.h"
#include "app/grid/spreadmodel.h"
#include "app/text/hangultext.h"
#include "billing/receipts/receiptform.h"
#include "payments/receipts/receiptsheet.h"
#include "ward/receipts/receiptfill.h"

#include <cmath>
#include <functional>

using namespace orv::app;

namespace orv::ward {

namespace {

constexpr auto kOlderHead = "SELECT chartno_t, col_i FROM ip_yshead WHERE ymd_t = ? AND no_i = ?";
constexpr auto kOlderHighest = "SELECT MAX(no_i) AS max_i FROM ip_yshead WHERE ymd_t = ?";
constexpr auto kOlderHeadDelete = "DELETE FROM ip_yshead WHERE ymd_t = ? AND no_i = ?";
constexpr auto kOlderHeadOfStayDelete =
    "DELETE FROM ip_yshead WHERE ymd_t = ? AND no_i = ? AND chartno_t = ? AND col_i = ?";
constexpr auto kOlderCellsDelete = "DELETE FROM ip_yslist WHERE ymd_t = ? AND no_i = ?";
constexpr auto kOlderHeadInsert = "INSERT INTO ip_yshead (ymd_t, no_i, chartno_t, name_t, col_i, price_s_tot_s,"
                                  " price_s_ys_s, price_s_sunap_s) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
constexpr auto kOlderCellInsert =
    "INSERT INTO ip_yslist (ymd_t, no_i, colys_i, rowys_i, nameys_t, price_s) VALUES (?, ?, ?, ?, ?, ?)";
constexpr auto kOlderCells = "SELECT colys_i, rowys_i, nameys_t, price_s FROM ip_yslist WHERE ymd_t = ? AND no_i = ?";
constexpr auto kOlderList = "SELECT ymd_t, no_i, name_t, col_i, price_s_tot_s, price_s_ys_s, chartno_t FROM ip_yshead";
constexpr auto kOlderListOrder = " ORDER BY ymd_t DESC, chartno_t ASC, col_i ASC LIMIT ?";
constexpr int kOlderListRows = 100;

// Heads without a patient name are left out of the list. The date range is compared as YYYYMMDD
// text, which sorts like the dates themselves and includes both ends.
constexpr auto kLedgerList =
    "SELECT ymd_t, ysno_s, nm_t, hecha_i, midcalc_i, print_i, price_b_bu_s, price_b_cho_s, price_tot_s,"
    " price_bu_s, price_ip_s, price_su_s, chartno_t, kwa_i FROM ys_head"
    " WHERE ipwe_i = 2 AND nm_t <> '' AND ymd_t BETWEEN ? AND ?";
constexpr auto kLedgerListOrder = " ORDER BY ymd_t DESC, chartno_t ASC, hecha_i ASC";
constexpr auto kLedgerHeadDelete =
    "DELETE FROM ys_head WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = 2 AND ysno_s = ?";
constexpr auto kLedgerCellsDelete =
    "DELETE FROM ys_list WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = 2 AND ysno_s = ?";
constexpr auto kStayVisitDelete = "DELETE FROM list WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = 3";
constexpr auto kStayPaymentDelete =
    "DELETE FROM list_append WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = 2 AND no_i = 1";
constexpr auto kLedgerSheetHeadDelete = "DELETE FROM ys_head WHERE ymd_t = ? AND ysno_s = ? AND chartno_t = ?";
constexpr auto kLedgerSheetCellsDelete = "DELETE FROM ys_list WHERE ymd_t = ? AND ysno_s = ? AND chartno_t = ?";

// The second copy of the older sheet stands six columns to the right.
constexpr int kOlderCopy = 6;
constexpr int kOlderNumberRow = 5;
constexpr int kOlderNumberCol = 3;

// Runs `work` in one transaction of `db`: done, or the database's error with
// everything undone.
Verdict inTransaction(AdoConnection &db, const std::function<bool()> &work)
{
    // The result outlives the scope on purpose: the transaction is closed, and undone if not
    // committed, before the verdict is formed. The work is not started when the transaction could
    // not be opened.
    bool ok = false;
    {
        TransactionScope tx(db);
        ok = tx.ok() && work() && tx.commit();
    }
    return ok ? Verdict::done() : Verdict::dbError(db.Errors);
}

// Deletes the receipt head `head` finds, then `rest`, in one transaction.
// A head no longer there (deleted, or its number taken by another patient's
// receipt since the list or sheet was read) deletes nothing: the refusal
// that the receipts changed elsewhere.
Verdict deleteReceipt(AdoConnection &db, const Sql &head, const QList<Sql> &rest)
{
    return writeListedRow(db, head, rest, linesChangedElsewhere(QStringLiteral("영수증이")));
}

// Pads to five digits, 12 becoming "00012". The sheet keys are read from the last five characters,
// so the width must stay the same.
QString receiptNumberText(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

struct OlderCell {
    short col;
    short row;
    QString name;
    double price;
};

// The filled cells of the older sheet's first copy, in the order stored.
QList<OlderCell> olderCells(const SpreadModel &s)
{
    // Only the first copy is read, since loading writes each cell to both. Empty cells produce no
    // row; loading clears the sheet first, so they come back empty.
    QList<OlderCell> cells;
    const auto text = [&](int row, int col) {
        if (const QString t = s.text(row, col); !t.trimmed().isEmpty())
            cells << OlderCell{short(col), short(row), Class_W_SubFunction::StringOverCheck(t, 30), 0};
    };
    // Only amounts above 0 are stored. `nameCol` is the column of the item's label, or 0 for a
    // total, which is stored without a name.
    const auto amount = [&](int row, int col, int nameCol) {
        if (const double v = orv::payments::receiptCellNumber(s, row, col); v > 0)
            cells << OlderCell{short(col), short(row), nameCol ? Class_W_SubFunction::StringOverCheck(s.text(row, nameCol), 30) : QString(),
                               v};
    };
    // The head values stand in columns 3 and 5 beside their labels and are stored as names with
    // price 0, which is why loading tells text from amounts by the row.
    for (int row = 5; row <= 10; ++row) {
        text(row, 3);
        text(row, 5);
    }
    for (int row = 14; row <= 31; ++row) {
        amount(row, 3, 2);
        amount(row, 5, 4);
    }
    for (int col = 2; col <= 5; ++col)
        amount(33, col, 0);
    amount(35, 3, 0);
    // This cell holds the stay number, not money. It is stored along with the amounts because a
    // reloaded sheet needs it to be saved again or deleted.
    amount(35, 5, 0);
    return cells;
}

// The number the receipt is stored under: its own, unless another chart
// number or stay holds that date and number, then the day's highest + 1.
// -1 when a read failed.
int olderNumberToStore(AdoConnection &db, const OlderReceiptKey &k, short stay)
{
    AdoRecordset rs;
    const QueryResult held = rs.Open(db, Sql(kOlderHead, {k.ymd, int(k.no)}));
    if (held == QueryResult::Error)
        return -1;
    // The same chart and stay keep their number, so saving a receipt twice replaces it instead of
    // adding a second one.
    if (held == QueryResult::NoRows
        || (rs.Text(QStringLiteral("chartno_t")).trimmed() == k.chartNo && rs.Int(QStringLiteral("col_i")) == stay))
        return k.no;
    AdoRecordset highest;
    if (highest.Open(db, Sql(kOlderHighest, {k.ymd})) != QueryResult::Rows)
        return -1;
    // The maximum cannot be null here, as the head found above belongs to the same day. If number
    // 5 is held by another patient and the day's highest is 12, the receipt gets 13.
    return highest.Int(QStringLiteral("max_i")) + 1;
}

void writeOlderNumber(SpreadModel &s, int no)
{
    for (const int o : {0, kOlderCopy}) {
        // Only the last five characters are replaced, so the date part stays as it was:
        // "2024-03-05-00012" stored under 13 becomes "2024-03-05-00013".
        const QString t = s.text(kOlderNumberRow, kOlderNumberCol + o).trimmed();
        s.setText(kOlderNumberRow, kOlderNumberCol + o, t.left(qMax(0, int(t.size()) - 5)) + receiptNumberText(no));
    }
}

void setHeaders(SpreadModel &list, const QStringList &headers)
{
    list.setMaxCols(int(headers.size()));
    // With no data rows only the heading in row 0 is left, ready for a load to add rows one at a
    // time.
    list.setMaxRows(0);
    for (int c = 1; c <= headers.size(); ++c)
        list.setText(0, c, headers.at(c - 1));
}

// Rounds to the nearest whole number, halves away from zero: 1234.5 is shown as "1235".
QString wholeNumber(double v) { return QString::number(std::llround(v)); }

} // namespace

OlderReceiptKey olderReceiptKey(const SpreadModel &older)
{
    const QString t = older.text(kOlderNumberRow, kOlderNumberCol).trimmed();
    OlderReceiptKey k;
    // The date is cut out by position and the separators are skipped unchecked: "2024-03-05-00012"
    // gives "20240305" and number 12.
    k.ymd = t.mid(0, 4) + t.mid(5, 2) + t.mid(8, 2);
    k.no = short(t.right(5).toInt());
    k.chartNo = older.text(8, 3).trimmed();
    return k;
}

Verdict IpYs_Save(SpreadModel &older, AdoConnection &db)
{
    OlderReceiptKey k = olderReceiptKey(older);
    if (!k.complete())
        return Verdict::failed();
    // One reader collects all three totals, so an entry it refuses ends the save with its message
    // before the database is touched.
    TypedNumbers typed;
    const auto amount = [&](int row, int col) { return typed.read(older.text(row, col), orv::billing::receiptAmountField()); };
    const double total = amount(33, 2), received = amount(35, 3), collected = amount(33, 5);
    if (!typed.ok())
        return typed.verdict();
    const short stay = short(older.value(35, 5));
    int storedAs = k.no;
    const Verdict v = inTransaction(db, [&] {
        // The lock is requested before the number is looked up, so that no other station can take
        // the chosen number between the lookup and the insert.
        if (!db.Exec(Sql(SqlDialect::writeLockSql(db.backend(), QStringLiteral("ip_yshead")))))
            return false;
        // The number on the sheet is only a proposal, as another receipt may have been stored
        // under it since the calculation. Every statement below must use `storedAs`.
        storedAs = olderNumberToStore(db, k, stay);
        if (storedAs < 0)
            return false;
        const QVariantList key{k.ymd, storedAs};
        // Removing the old head and cells first turns a repeated save into a replacement; cells
        // emptied since the last save would otherwise remain. For a newly assigned number there is
        // no head to remove.
        if (!db.Exec(Sql(kOlderHeadDelete, key))
            || !db.Exec(Sql(kOlderHeadInsert, {k.ymd, storedAs, k.chartNo, Class_W_SubFunction::StringOverCheck(older.text(9, 3).trimmed(), 20),
                                               int(stay), total, received, collected}))
            || !db.Exec(Sql(kOlderCellsDelete, key)))
            return false;
        // Totals have a null name, which is turned into an empty text so that it is not bound as a
        // database NULL.
        for (const OlderCell &c : olderCells(older))
            if (!db.Exec(Sql(kOlderCellInsert, {k.ymd, storedAs, int(c.col), int(c.row),
                                                QString(c.name.isNull() ? QStringLiteral("") : c.name), c.price})))
                return false;
        return true;
    });
    // The sheet is renumbered only after the commit, so a failed save leaves it showing the number
    // it had. Both copies are changed.
    if (v.ok && storedAs != k.no)
        writeOlderNumber(older, storedAs);
    return v;
}

Verdict IpYs_Cells_Load(SpreadModel &older, const QString &ymd, short no, AdoConnection &db)
{
    // The sheet is cleared before the read, so it is blank after an error. A receipt without cells
    // also gives a blank sheet, but with a successful verdict.
    IpYs_Spread_Clear(older);
    AdoRecordset rs;
    const QueryResult r = rs.Open(db, Sql(kOlderCells, {ymd, int(no)}));
    if (r == QueryResult::Error)
        return Verdict::dbError(db.Errors);
    for (; r == QueryResult::Rows && !rs.Eof(); rs.MoveNext()) {
        const int col = rs.Int(QStringLiteral("colys_i"));
        const int row = rs.Int(QStringLiteral("rowys_i"));
        const QString name = rs.Text(QStringLiteral("nameys_t"));
        const double price = rs.Num(QStringLiteral("price_s"));
        // Stored columns are those of the first copy: an amount of column 5 goes to columns 5 and
        // 11.
        for (const int o : {0, kOlderCopy}) {
            if (row >= 5 && row <= 10) {
                older.setText(row, col + o, name);
            } else {
                older.setValue(row, col + o, price);
                // Item rows get their stored label back one column left of the amount, so column 5
                // puts it in column 4. Subtotals and totals keep the sheet's own labels.
                if (row >= 14 && row <= 28)
                    older.setText(row, col + o - 1, name);
            }
        }
    }
    return Verdict::done();
}

void setUpOlderReceiptList(SpreadModel &list)
{
    setHeaders(list, {QStringLiteral("발행일자"), QStringLiteral("영수증"), QStringLiteral("환자성명"), QStringLiteral("횟차"),
                      QStringLiteral("본인부담총액"), QStringLiteral("영 수 액"), QStringLiteral("챠트번호")});
    // Date, number, stay and chart number identify a row; the delete matches the head on the same
    // four values.
    list.setRowKey({1, 2, 4, 7});
}

Verdict IpYsList_Load(SpreadModel &list, const QString &chartNo, AdoConnection &db)
{
    // This has to be created while the old rows still exist, because the next line removes them
    // along with the active row.
    const KeptActiveRow kept(list);
    list.setMaxRows(0);
    const QString who = chartNo.trimmed();
    // A blank chart number lists the receipts of all patients. The limit of 100 holds either way
    // and, with the newest day first, drops the oldest receipts.
    const Sql q = who.isEmpty()
                      ? Sql(QLatin1String(kOlderList) + QLatin1String(kOlderListOrder), {kOlderListRows})
                      : Sql(QLatin1String(kOlderList) + QStringLiteral(" WHERE chartno_t = ?") + QLatin1String(kOlderListOrder),
                            {who, kOlderListRows});
    AdoRecordset rs;
    const QueryResult r = rs.Open(db, q);
    if (r == QueryResult::Error)
        return Verdict::dbError(db.Errors);
    for (int row = 1; r == QueryResult::Rows && !rs.Eof(); rs.MoveNext(), ++row) {
        list.setMaxRows(row);
        const QStringList cells{rs.Text(QStringLiteral("ymd_t")).trimmed(),
                                receiptNumberText(rs.Int(QStringLiteral("no_i"))),
                                rs.Text(QStringLiteral("name_t")).trimmed(),
                                QString::number(rs.Int(QStringLiteral("col_i"))),
                                wholeNumber(rs.Num(QStringLiteral("price_s_tot_s"))),
                                wholeNumber(rs.Num(QStringLiteral("price_s_ys_s"))),
                                rs.Text(QStringLiteral("chartno_t")).trimmed()};
        for (int c = 1; c <= cells.size(); ++c)
            list.setText(row, c, cells.at(c - 1));
    }
    return Verdict::done();
}

namespace {

Verdict deleteOlderReceipt(const OlderReceiptKey &k, short stay, AdoConnection &db)
{
    if (!k.complete())
        return Verdict::failed();
    // Cell rows are stored with date and number only, so they cannot show whose they are. The
    // head, matched on chart and stay as well, decides whether the cells may go.
    return deleteReceipt(db, Sql(kOlderHeadOfStayDelete, {k.ymd, int(k.no), k.chartNo, int(stay)}),
                         {Sql(kOlderCellsDelete, {k.ymd, int(k.no)})});
}

} // namespace

Verdict deleteOlderListReceipt(const SpreadModel &list, int row, AdoConnection &db)
{
    if (row < 1 || row > list.MaxRows())
        return Verdict::failed();
    // The key is rebuilt from what the list shows: columns 1, 2 and 7, with the stay in column 4.
    // Moving a column of the list means changing these as well.
    const OlderReceiptKey k{list.text(row, 1).trimmed(), short(list.value(row, 2)), list.text(row, 7).trimmed()};
    return deleteOlderReceipt(k, short(list.value(row, 4)), db);
}

Verdict deleteOlderSheetReceipt(const SpreadModel &older, AdoConnection &db)
{
    return deleteOlderReceipt(olderReceiptKey(older), short(older.value(35, 5)), db);
}

void setUpLedgerReceiptList(SpreadModel &list)
{
    setHeaders(list, {QStringLiteral("발행일자"), QStringLiteral("영수증"), QStringLiteral("환자성명"),
                      QStringLiteral("횟차"), QStringLiteral("중간계산"), QStringLiteral("출력완료"),
                      QStringLiteral("본인부담"), QStringLiteral("보험자부담"), QStringLiteral("진료비총액"),
                      QStringLiteral("환자부담총액"), QStringLiteral("기납부금액"), QStringLiteral("수납금액"),
                      QStringLiteral("챠트번호"), QStringLiteral("진료과")});
    // Date, number, chart number and department, the values the ledger's head delete matches on.
    list.setRowKey({1, 2, 13, 14});
}

Verdict IpYsList_New_Load(SpreadModel &list, const LedgerListFilter &filter, AdoConnection &db)
{
    const KeptActiveRow kept(list);
    list.setMaxRows(0);
    QVariantList args{filter.from.toString(QStringLiteral("yyyyMMdd")), filter.to.toString(QStringLiteral("yyyyMMdd"))};
    QString text = QLatin1String(kLedgerList);
    if (const QString who = filter.chartNo.trimmed(); !who.isEmpty()) {
        text += QStringLiteral(" AND chartno_t = ?");
        args << who;
    }
    AdoRecordset rs;
    const QueryResult r = rs.Open(db, Sql(text + QLatin1String(kLedgerListOrder), args));
    if (r == QueryResult::Error)
        return Verdict::dbError(db.Errors);
    // These nine fields fill columns 4 to 12 in the order of the headings, which places chart
    // number and department in 13 and 14, where the delete reads them.
    static const char *const kAmounts[] = {"hecha_i",     "midcalc_i",  "print_i",    "price_b_bu_s", "price_b_cho_s",
                                           "price_tot_s", "price_bu_s", "price_ip_s", "price_su_s"};
    for (int row = 1; r == QueryResult::Rows && !rs.Eof(); rs.MoveNext(), ++row) {
        list.setMaxRows(row);
        QStringList cells{rs.Text(QStringLiteral("ymd_t")).trimmed(), receiptNumberText(int(rs.Num(QStringLiteral("ysno_s")))),
                          rs.Text(QStringLiteral("nm_t")).trimmed()};
        for (const char *field : kAmounts)
            cells << wholeNumber(rs.Num(QString::fromLatin1(field)));
        cells << rs.Text(QStringLiteral("chartno_t")).trimmed() << QString::number(rs.Int(QStringLiteral("kwa_i")));
        for (int c = 1; c <= cells.size(); ++c)
            list.setText(row, c, cells.at(c - 1));
    }
    return Verdict::done();
}

Verdict deleteLedgerListReceipt(const SpreadModel &list, int row, const LedgerDeleteSettings &settings,
                                AdoConnection &db)
{
    const QString ymd = list.text(row, 1).trimmed();
    const int no = int(list.value(row, 2));
    const QString chartNo = list.text(row, 13).trimmed();
    const int kwa = int(list.value(row, 14));
    // A missing date, chart number or receipt number is refused before any statement is built; 0
    // also stands for a number the ledger could not give.
    if (row < 1 || row > list.MaxRows() || ymd.size() != 8 || chartNo.isEmpty() || no == 0)
        return Verdict::failed();
    const QVariantList receipt{chartNo, ymd, kwa, no};
    const QVariantList day{chartNo, ymd, kwa};
    QList<Sql> rest{Sql(kLedgerCellsDelete, receipt)};
    // The visit and payment rows are matched by chart, day and department, without a receipt
    // number. The payment row goes only when both settings are on, since `bankList` is not looked
    // at otherwise.
    if (settings.afterSunap) {
        rest << Sql(kStayVisitDelete, day);
        if (settings.bankList)
            rest << Sql(kStayPaymentDelete, day);
    }
    return deleteReceipt(db, Sql(kLedgerHeadDelete, receipt), rest);
}

Verdict deleteLedgerSheetReceipt(const SpreadModel &sheet, AdoConnection &db)
{
    const QString number = sheet.text(8, 7).trimmed();
    // Here the date opens the text without separators, unlike on the older sheet: "20240305-00012"
    // gives "20240305" and number 12.
    const QString ymd = number.left(8);
    const int no = number.right(5).toInt();
    if (ymd.size() != 8 || sheet.text(6, 2).trimmed().isEmpty() || no == 0)
        return Verdict::failed();
    // The match is on date, number and chart number; the department, which the list delete also
    // compares, is not read from the sheet.
    const QVariantList key{ymd, no, sheet.text(6, 2).trimmed()};
    return deleteReceipt(db, Sql(kLedgerSheetHeadDelete, key), {Sql(kLedgerSheetCellsDelete, key)});
}

} // namespace orv::ward
