/*
 * Stores, loads, deletes and lists receipts, each a head row in drg_yshead and its amount cells in
 * drg_yslist under the same date and number. Drgys_Save gathers the form, finds a free number for
 * a new receipt, and has write() put head and cells into one transaction. Saving and deleting also
 * compare the chart number, so a number that has passed to another patient's receipt is reported
 * and not overwritten. Drgys_Load sets the form's isNew and storedChartNo, on which the next save
 * depends.
 */
#include "claimfiles/drgreceipt/drgreceiptstore.h"

#include "app/db/adorecordset.h"
#include "app/db/dbfailures.h"
#include "app/db/sqldialect.h"
#include "app/db/storedstamp.h"

#include <QRegularExpression>

using namespace orv::app;

namespace orv::claimfiles::drgreceipt {

namespace {

// MAX yields a row even for a date without receipts; its value is then NULL.
constexpr auto kHighestOfDate = "SELECT MAX(no_i) AS maxno_i FROM drg_yshead WHERE ymd_t = ?";
constexpr auto kStored = "SELECT COUNT(*) FROM drg_yshead WHERE ymd_t = ? AND no_i = ?";
constexpr auto kRoomOfStay = "SELECT room_t FROM ip_inf WHERE chartno_t = ? AND startymd_t = ?";
constexpr auto kRemoveCells = "DELETE FROM drg_yslist WHERE ymd_t = ? AND no_i = ?";
constexpr auto kRemoveHeadOf = "DELETE FROM drg_yshead WHERE ymd_t = ? AND no_i = ? AND chartno_t = ?";
// Dates are stored as yyyymmdd text, so comparing the texts compares the dates. Heads with a blank
// hday_t are left out, and within a date the highest number comes first.
constexpr auto kListOfDates = "SELECT ymd_t, no_i, nm_t, hno_t FROM drg_yshead WHERE ymd_t >= ? AND ymd_t <= ?"
                              " AND TRIM(hday_t) <> '' ORDER BY ymd_t, no_i DESC";
// A number found taken at insert means another workstation stored it at
// that moment. A workstation saving receipt after receipt can take the next
// number first many times in a row; every loss is a receipt stored, so the
// date's numbers run out before the tries do.
constexpr int kMostTakenNumbers = kMostReceiptsOfADate + 1;

// For reads that go on with a fallback value: the first database error is recorded, since the
// caller gets no verdict to show.
void leaveFailure(const AdoConnection &db, const char *statement)
{
    DbFailures::record({db.Errors.value(0), QString::fromUtf8(statement)});
}

// The next free number of the date inside the save's transaction: `no`
// itself when it is not stored, else the highest stored + 1; 0 after a
// failed read (Errors set).
int freeNumber(AdoConnection &db, const QString &ymd, int no)
{
    {
        AdoRecordset rs;
        // A count comes back as a row, so any other result is a failed read.
        if (rs.Open(db, Sql(kStored, {ymd, no})) != QueryResult::Rows)
            return 0;
        if (rs.Fields(0).toInt() == 0)
            return no;
    }
    AdoRecordset rs;
    if (rs.Open(db, Sql(kHighestOfDate, {ymd})) != QueryResult::Rows)
        return 0;
    return rs.Fields(0).toInt() + 1;
}

Verdict receiptChangedElsewhere() { return linesChangedElsewhere(QStringLiteral("영수증이")); }

// Sets the key in the head, the printed number and each cell together; cells left under another
// number would not be found with their head.
void renumber(Receipt &r, const ReceiptKey &key)
{
    r.head.ymd = key.ymd;
    r.head.no = key.no;
    r.head.hno = receiptNumberText(key);
    for (ReceiptCell &c : r.cells) {
        c.ymd = key.ymd;
        c.no = key.no;
    }
}

// A chart number as the head stores it, for a condition on it.
QVariant chartNoAsStored(const QString &chartNo)
{
    const RowTable<ReceiptHead> &head = headTable();
    return Schema::stored(head.columns().at(head.position(QStringLiteral("chartno_t"))), chartNo);
}

// Taken is kept apart from Failed because Drgys_Save can try another number after it, while a
// failure ends the save.
enum class Written { Done, Taken, Failed };

// Head and cells of `r` in the caller's transaction; Taken when a new
// head's key is stored already. A form's own receipt (`ownChartNo` set) is
// updated only while its number still holds that patient's receipt; a key
// held by another patient's receipt is Taken.
Written write(const Receipt &r, const std::optional<QString> &ownChartNo, AdoConnection &db)
{
    const RowTable<ReceiptHead> &head = headTable();
    int updated = 0;
    if (ownChartNo) {
        Sql q = head.update(r.head, {QStringLiteral("ymd_t"), QStringLiteral("no_i")});
        // Extends the WHERE clause of the update, so its argument has to be the last one.
        q.text += QStringLiteral(" AND chartno_t = ?");
        q.args << chartNoAsStored(*ownChartNo);
        updated = db.ExecAffected(q);
        if (updated < 0)
            return Written::Failed;
    }
    // Reached by a new receipt and by one whose update matched no row. If the form's receipt was
    // deleted meanwhile, the insert stores it again; if another patient's receipt holds the key,
    // the insert fails on the key conflict.
    if (updated == 0 && !db.Exec(head.insert(r.head)))
        return SqlDialect::isKeyConflict(db.backend(), db.FirstErrorNumber()) ? Written::Taken : Written::Failed;
    // The old cells are all removed first, because gather leaves out zero amounts and an amount
    // set to 0 would otherwise stay stored.
    if (!db.Exec(Sql(kRemoveCells, {r.head.ymd, r.head.no})))
        return Written::Failed;
    for (const ReceiptCell &c : r.cells)
        if (!db.Exec(cellTable().insert(c)))
            return Written::Failed;
    return Written::Done;
}

} // namespace

QString receiptNumberText(const ReceiptKey &key) { return key.ymd + QLatin1Char('-') + QString::number(key.no); }

// " 20240105-012 " gives the date 20240105 and number 12; number 0 is refused. The eight digits
// are not checked to be a real date.
std::optional<ReceiptKey> parseReceiptNumber(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{8})-(\\d{1,3})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int no = m.captured(2).toInt();
    if (no < 1 || no > kMostReceiptsOfADate)
        return std::nullopt;
    return ReceiptKey{m.captured(1), no};
}

Verdict refusedNumber()
{
    return Verdict::refused(QStringLiteral("영수증번호가 올바르지 않습니다.\n영수증번호는 날짜 8자리, \"-\", 1에서 999까지의 "
                                           "번호입니다."),
                            QStringLiteral("확인"), Msg::Exclamation);
}

// Proposes the highest stored number + 1, or 1 for a date without receipts. After a failed read it
// also gives 1, with the error recorded; a new receipt's number is checked again when it is saved.
int Drgys_Readysno(const QString &ymd, AdoConnection &db)
{
    AdoRecordset rs;
    const QueryResult r = rs.Open(db, Sql(kHighestOfDate, {ymd}));
    if (r == QueryResult::Error)
        leaveFailure(db, kHighestOfDate);
    if (r != QueryResult::Rows || rs.Fields(0).isNull())
        return 1;
    return rs.Fields(0).toInt() + 1;
}

// Takes the first row found; no row and a failed read both give an empty text, the latter with its
// error recorded.
QString Drgys_FindRoom(const QString &chartNo, const QString &admissionYmd, AdoConnection &db)
{
    AdoRecordset rs;
    const QueryResult r = rs.Open(db, Sql(kRoomOfStay, {chartNo, admissionYmd}));
    if (r == QueryResult::Error)
        leaveFailure(db, kRoomOfStay);
    return r == QueryResult::Rows ? rs.Fields(0).toString().trimmed() : QString();
}

Verdict Drgys_Save(DrgReceiptForm &form, const ReceiptKey &key, const QDate &today, AdoConnection &db)
{
    Receipt r = gather(form, key.ymd, key.no, today.toString(QStringLiteral("yyyyMMdd")));
    // The head's number text was gathered from the form and may differ from `key`; from here on
    // the key decides.
    renumber(r, key);
    for (int attempt = 0; attempt < kMostTakenNumbers; ++attempt) {
        // Each attempt has its own transaction. Going on to the next attempt leaves this scope
        // without a commit.
        TransactionScope tx(db);
        if (!tx.ok())
            return Verdict::dbError(db.Errors);
        if (form.isNew) {
            // If number 5 was proposed but is stored by now and the date's highest is 7, the
            // receipt gets 8. Another workstation can still insert 8 first, which write() reports
            // as Taken.
            const int no = freeNumber(db, key.ymd, r.head.no);
            if (no == 0)
                return Verdict::dbError(db.Errors);
            if (no > kMostReceiptsOfADate)
                return refusedNumber();
            renumber(r, ReceiptKey{key.ymd, no});
        }
        const Written w = write(r, form.isNew ? std::nullopt : std::optional<QString>(form.storedChartNo), db);
        // A receipt that already has a number is not moved to another one; the user is told that
        // it changed.
        if (w == Written::Taken && !form.isNew)
            return receiptChangedElsewhere();
        if (w == Written::Taken)
            continue;
        if (w == Written::Failed || !tx.commit())
            return Verdict::dbError(db.Errors);
        // The form is updated only after the commit, so a failed save of a new receipt leaves it
        // marked as new, with its number text untouched, and it can be saved again.
        form.setHead(2, 1, r.head.hno);
        form.isNew = false;
        // Kept in the form the column stores, because the next save or delete compares it with the
        // stored value.
        form.storedChartNo = chartNoAsStored(r.head.chartno).toString().trimmed();
        return Verdict::done();
    }
    return Verdict::dbError(db.Errors);
}

// The form is emptied before anything is read, so a failed read does not leave the previous
// receipt on screen. A number that is not stored is no error: the verdict is done and the form
// stays empty.
Verdict Drgys_Load(DrgReceiptForm &form, const ReceiptKey &key, AdoConnection &db)
{
    Drgys_Clear(form);
    form.isNew = false;
    form.storedChartNo.clear();
    Receipt r;
    {
        AdoRecordset rs;
        const QueryResult got = rs.Open(
            db, Sql(QStringLiteral("SELECT %1 FROM drg_yshead WHERE ymd_t = ? AND no_i = ?").arg(headTable().select()),
                    {key.ymd, key.no}));
        if (got == QueryResult::Error)
            return Verdict::dbError(db.Errors);
        if (got == QueryResult::NoRows)
            return Verdict::done();
        headTable().read(rs, r.head);
    }
    form.storedChartNo = r.head.chartno;
    AdoRecordset rs;
    const QueryResult got = rs.Open(
        db, Sql(QStringLiteral("SELECT %1 FROM drg_yslist WHERE ymd_t = ? AND no_i = ? ORDER BY colys_i")
                    .arg(cellTable().select()),
                {key.ymd, key.no}));
    if (got == QueryResult::Error)
        return Verdict::dbError(db.Errors);
    // A head without cells skips the loop and is shown with its amounts empty.
    for (; got == QueryResult::Rows && !rs.Eof(); rs.MoveNext()) {
        ReceiptCell c;
        cellTable().read(rs, c);
        r.cells << c;
    }
    show(form, r);
    return Verdict::done();
}

QString deleteQuestion(const ReceiptKey &key)
{
    return QStringLiteral("삭제하시겠습니까?\n\n영수증번호 : ") + receiptNumberText(key);
}

// Returns done both after a deletion and when the user declines, so the verdict does not tell the
// two apart.
Verdict Drgys_Delete(const ReceiptKey &key, const QString &chartNo,
                     const std::function<bool(const QString &)> &confirm, AdoConnection &db)
{
    // Asked before the transaction begins, so that none stays open while the user decides.
    if (!confirm(deleteQuestion(key)))
        return Verdict::done();
    TransactionScope tx(db);
    if (!tx.ok())
        return Verdict::dbError(db.Errors);
    // The head goes first because its condition holds the chart number; the cells are deleted by
    // date and number alone, which is right only once the head is known to be that patient's.
    const int removed = db.ExecAffected(Sql(kRemoveHeadOf, {key.ymd, key.no, chartNoAsStored(chartNo)}));
    if (removed < 0)
        return Verdict::dbError(db.Errors);
    if (removed == 0) {
        // Nothing of that patient's to delete; a receipt under the number
        // is another patient's, stored since the form was filled.
        AdoRecordset rs;
        const QueryResult held = rs.Open(db, Sql(kStored, {key.ymd, key.no}));
        if (held != QueryResult::Rows)
            return Verdict::dbError(db.Errors);
        return rs.Fields(0).toInt() > 0 ? receiptChangedElsewhere() : Verdict::done();
    }
    if (!db.Exec(Sql(kRemoveCells, {key.ymd, key.no})) || !tx.commit())
        return Verdict::dbError(db.Errors);
    return Verdict::done();
}

// Both days are included. After a failed read the rows are empty and the verdict carries the
// error.
ReceiptList Drgys_List(const QDate &from, const QDate &to, AdoConnection &db)
{
    ReceiptList out;
    AdoRecordset rs;
    const QueryResult got = rs.Open(db, Sql(kListOfDates, {from.toString(QStringLiteral("yyyyMMdd")),
                                                           to.toString(QStringLiteral("yyyyMMdd"))}));
    if (got == QueryResult::Error) {
        out.verdict = Verdict::dbError(db.Errors);
        return out;
    }
    for (; got == QueryResult::Rows && !rs.Eof(); rs.MoveNext())
        out.rows << ListedReceipt{{rs.Fields(0).toString().trimmed(), rs.Fields(1).toInt()},
                                  rs.Fields(3).toString().trimmed(), rs.Fields(2).toString().trimmed()};
    return out;
}

} // namespace orv::claimfiles::drgreceipt
