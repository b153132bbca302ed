/*
 * Brings a ledger receipt back onto the current-form sheets and ties it to the stay it was billed
 * for. The period is read off the landscape sheet, so that sheet must hold the receipt before the
 * stay is looked for. The row found, 0 included, can go straight on to the restoring step, which
 * sets the calculation record to that stay.
 */
#include "ward/receipts/receiptopen.h"

#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/settings/subfunction_kwa.h"
#include "chart/services/ipcalcrecord.h"
#include "payments/receipts/receiptsheet.h"
#include "ward/receipts/receiptfill.h"

using namespace orv::app;

namespace orv::ward {

namespace {

constexpr auto kListedPatient = "SELECT nm_t, jumin_t, chartno_t FROM person WHERE chartno_t = ?";
constexpr auto kLedgerReceiptCells = "SELECT row_i, col_i, price_s, text_t FROM ys_list"
                                     " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = 2 AND ysno_s = ?"
                                     " ORDER BY row_i, col_i";
// The supplier's copy of the landscape sheet stands seven columns right.
constexpr int kLandscapeSupplierCopy = 7;

// A sheet date "YYYY/MM/DD ..." or a list date as YYYYMMDD.
QString ymdOf(const QString &text)
{
    // Ten characters hold a date with its separators and cut off a time behind it: "2024/03/05
    // 14:20" becomes "2024/03/05" and then "20240305".
    QString digits;
    for (const QChar c : text.trimmed().left(10))
        if (c.isDigit())
            digits += c;
    return digits;
}

} // namespace

QString sexOfResidentNumber(const QString &jumin)
{
    if (jumin.size() < 7)
        return {};
    // Index 6 is the seventh character, so the number has to come without a hyphen; with one after
    // the sixth digit the hyphen is tested here and the result is empty.
    switch (jumin.at(6).unicode()) {
    case '1':
    case '3':
    case '5':
    case '7':
    case '0':
        return QStringLiteral("남");
    case '2':
    case '4':
    case '6':
    case '8':
    case '9':
        return QStringLiteral("여");
    default:
        return {};
    }
}

std::optional<ListedPatient> readListedPatient(const QString &chartNo, AdoConnection &db)
{
    AdoRecordset rs;
    if (rs.Open(db, Sql(kListedPatient, {chartNo})) != QueryResult::Rows)
        return std::nullopt;
    return ListedPatient{rs.Text(QStringLiteral("nm_t")), rs.Text(QStringLiteral("jumin_t")),
                         rs.Text(QStringLiteral("chartno_t"))};
}

Verdict loadLedgerReceiptSheets(SpreadModel &landscape, SpreadModel &portrait,
                                const orv::payments::LedgerReceiptKey &key, bool *found, AdoConnection &db)
{
    *found = false;
    // Clearing comes before every exit, so a failed read, too, leaves no amounts of the receipt
    // shown before.
    YoungSu_Spread_Clear(landscape, 0);
    YoungSu_Spread_Clear(landscape, kLandscapeSupplierCopy);
    YoungSu_Spread_Clear(portrait, 0);
    if (!key.complete())
        return Verdict::done();
    AdoRecordset rs;
    const QueryResult r =
        rs.Open(db, Sql(kLedgerReceiptCells, {key.chartNo, key.ymd, int(key.kwa), double(key.ysNo)}));
    if (r == QueryResult::Error)
        return Verdict::dbError(db.Errors);
    if (r == QueryResult::NoRows)
        return Verdict::done();
    QList<orv::payments::ReceiptCell> cells;
    for (; !rs.Eof(); rs.MoveNext())
        cells << orv::payments::ReceiptCell{short(rs.Int(QStringLiteral("row_i"))), short(rs.Int(QStringLiteral("col_i"))),
                                            rs.Num(QStringLiteral("price_s")), rs.Text(QStringLiteral("text_t")).trimmed()};
    orv::payments::writeReceiptCells(landscape, cells, true);
    orv::payments::writeReceiptCells(portrait, cells, false);
    for (SpreadModel *sheet : {&landscape, &portrait}) {
        // The stay number and the printed mark come from the list's key, not from the stored
        // cells.
        sheet->setText(0, 0, QString::number(key.hecha));
        sheet->setText(0, 1, key.printed ? QStringLiteral("출력완료") : QString());
    }
    *found = true;
    return Verdict::done();
}

int stayRowOfReceipt(const SpreadModel &stays, const SpreadModel &landscape)
{
    const QString start = ymdOf(landscape.text(6, 5));
    const QString end = ymdOf(landscape.text(6, 6));
    // Both dates have to agree, which tells apart stays that began on the same day. Comparing
    // digits alone lets the list and the sheet use different separators.
    for (int row = 1; row <= stays.MaxRows(); ++row)
        if (ymdOf(stays.text(row, 3)) == start && ymdOf(stays.text(row, 4)) == end)
            return row;
    return 0;
}

bool restoreStayOfReceipt(IpCalcRecord &calc, const SpreadModel &stays, int stayRow, const SpreadModel &landscape,
                          const QString &chartNo, short kwa, const SetupRecord &setup)
{
    if (stayRow < 1 || stayRow > stays.MaxRows())
        return false;
    const QString doctor = stays.text(stayRow, 11);
    if (doctor.isEmpty())
        return false;
    // The refusals above all come before this first assignment, so a false result means the record
    // still describes the stay it had.
    calc.ChartNo_T = chartNo.trimmed();
    calc.Kwa_I = kwa;
    calc.StartYmd_T = ymdOf(landscape.text(6, 5));
    calc.EndYmd_T = ymdOf(landscape.text(6, 6));
    calc.DrName_T = doctor;
    calc.Sil_I = M_DefModule::DrName_To_Sil_I(kwa, doctor, setup);
    return true;
}

} // namespace orv::ward
