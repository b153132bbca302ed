/*
 * Turns the bill sheet of one visit into two database writes, a line of the cash ledger and the
 * row of the visit itself, that stand or fall together. writeVisitLedger checks the input and the
 * user's right, takes a ledger row number, and only then opens the transaction in which
 * writeReservedLine and writeVisitRow work from the same VisitLine. Both build their UPDATE from a
 * column table that also supplies the values. receiptButtonHandOver stands apart: it fills the
 * shared Public_Dim record and tests the payment right.
 */
#include "payments/ledger/visitledger.h"

#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/grid/cellnumbers.h"
#include "app/grid/spreadmodel.h"
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"
#include "app/session/listbar.h"
#include "app/text/hangultext.h"
#include "payments/desk/deskamounts.h"
#include "payments/desk/ledgerentry.h"

#include <cmath>

using namespace orv::app;

namespace orv::payments {

namespace {

// Goes both to Next_Ledger_Row and into the key of the ledger UPDATE; if the two differed, the
// UPDATE would not find the reserved line.
constexpr short kVisitLedgerKind = 0;
// Inpatient value of ipwe_i in `list`; the ledger line of the same visit stores 2 instead.
constexpr short kInpatientVisitRow = 3;

// The bill cells the line stores, by column.
struct BillColumn {
    int row, col;
    const char *column;
};
// The order here is the order of the placeholders, since billUpdate and billValues walk the same
// range. A column added to or dropped from the table changes both.
const BillColumn kLedgerBillColumns[] = {
    {3, 3, "price_s_hunchal_s"},     {3, 4, "price_s_misuip_s"},  {3, 5, "price_s_sunsu_s"},
    {3, 6, "price_b_tot_s"},         {3, 7, "price_b_cho_s"},     {3, 9, "price_b_bu_s"},
    {3, 10, "price_b_jang_s"},       {3, 11, "price_b_de_s"},     {3, 12, "price_s_tot_s"},
    {3, 13, "price_s_bi_s"},         {5, 3, "price_s_dc_s"},      {5, 4, "price_s_misu_s"},
    {5, 5, "price_s_sunsubojung_s"}, {5, 6, "price_s_sunaped_s"}, {5, 7, "price_s_hanbul_s"},
    {7, 3, "price_s_sunapedii_s"},   {7, 5, "price_s_sunapii_s"},
};
// The bill cells the visit row takes over.
const BillColumn kVisitRowColumns[] = {
    {3, 5, "price_s_sunsu_s"},   {5, 5, "price_s_sunsubojung_s"}, {7, 5, "price_s_sunapii_s"},
    {7, 3, "price_s_sunapedii_s"}, {5, 4, "price_s_misu_s"},      {3, 4, "price_s_misuip_s"},
    {5, 3, "price_s_dc_s"},      {5, 7, "price_s_hanbul_s"},
};

constexpr auto kVisitRowFind =
    "SELECT chartno_t FROM list WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";
constexpr auto kVisitRowAdd = "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i) VALUES (?, ?, ?, ?)";

// "UPDATE <table> SET <bill columns> = ?, <extra> WHERE <key>": the column
// names come from the tables above, never from input.
QString billUpdate(const char *table, const BillColumn *begin, const BillColumn *end, const char *extra,
                   const char *key)
{
    // Placeholders come out in the order bill columns, `extra`, `key`, and callers must append
    // their values in that order.
    QStringList sets;
    for (const BillColumn *c = begin; c != end; ++c)
        sets << QString::fromLatin1(c->column) + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE %1 SET %2, %3 WHERE %4")
        .arg(QString::fromLatin1(table), sets.join(QStringLiteral(", ")), QString::fromLatin1(extra),
             QString::fromLatin1(key));
}

QVariantList billValues(const SpreadModel &bill, const BillColumn *begin, const BillColumn *end)
{
    QVariantList values;
    for (const BillColumn *c = begin; c != end; ++c)
        values << gridWon(bill, c->row, c->col);
    return values;
}

struct VisitLine {
    QString chartNo, ymd, name;
    short kwa = 0, room = 0, ipwe = 1;
};

// Overwrites the line that Next_Ledger_Row reserved and inserts nothing. A negative count from
// ExecAffected is a database error; 0 means that no line has this kind, date and number any more,
// and is refused with the retry text.
Verdict writeReservedLine(AdoConnection &db, const VisitLine &line, short row, const SpreadModel &bill)
{
    const VisitLedgerEntry entry = visitLedgerEntry(line.name, visitLedgerAmounts(bill));
    const QString sql = billUpdate("jangbu", std::begin(kLedgerBillColumns), std::end(kLedgerBillColumns),
                                   "ysprint_i = ?, chartno_t = ?, ipwe_i = ?, kwa_i = ?, sil_i = ?, nm_sunap_t = ?,"
                                   " timesunap_t = ?, nm_t = ?, hangmok_t = ?, price_ipkum_s = ?, price_chulkum_s = ?",
                                   "sw_list_i = ? AND ymd_t = ? AND row_i = ?");
    QVariantList values = billValues(bill, std::begin(kLedgerBillColumns), std::end(kLedgerBillColumns));
    values << short(bill.checked(6, 6) ? 1 : 0) << line.chartNo << line.ipwe << line.kwa << line.room
           << userName20() << Clock::nowHms() << Class_W_SubFunction::StringOverCheck(line.name, 20)
           << Class_W_SubFunction::StringOverCheck(entry.item, 100) << entry.income << entry.expense
           << kVisitLedgerKind << line.ymd << row;
    const int written = db.ExecAffected(Sql(sql, values));
    if (written < 0)
        return Verdict::dbError(db.Errors);
    if (written == 0)
        return Verdict::refused(ledgerRetryText());
    return Verdict::done();
}

Verdict writeVisitRow(AdoConnection &db, const VisitLine &line, const SpreadModel &bill)
{
    // 1 stays 1 and 2 becomes 3, so an inpatient's payment does not land on the admission row.
    const short ipwe = line.ipwe == 1 ? short(1) : kInpatientVisitRow;
    const QVariantList key{line.chartNo, line.ymd, line.kwa, ipwe};
    AdoRecordset rs;
    const QueryResult found = rs.Open(db, Sql(kVisitRowFind, key));
    rs.Close();
    // The INSERT runs only when the lookup succeeded without finding a row; after a failed lookup
    // it could add a second row for the key.
    if (found == QueryResult::Error || (found == QueryResult::NoRows && !db.Exec(Sql(kVisitRowAdd, key))))
        return Verdict::dbError(db.Errors);
    const QString sql = billUpdate("list", std::begin(kVisitRowColumns), std::end(kVisitRowColumns),
                                   "sw_sunap_i = 1, nm_sunap_t = ?, timesunap_t = ?, jangbu_i = 1",
                                   "chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?");
    QVariantList values = billValues(bill, std::begin(kVisitRowColumns), std::end(kVisitRowColumns));
    values << userName20() << Clock::nowHms() << key;
    if (!db.Exec(Sql(sql, values)))
        return Verdict::dbError(db.Errors);
    return Verdict::done();
}

// A write that did not start: nothing to refresh.
VisitLedgerResult refusedWrite(const Verdict &v) { return {v, false, {}, {}}; }

} // namespace

VisitLedgerAmounts visitLedgerAmounts(const SpreadModel &bill)
{
    const auto n = [&bill](int row, int col) { return gridWon(bill, row, col); };
    return {n(3, 3), n(3, 4), n(3, 5), n(5, 5), n(5, 7), n(7, 3)};
}

// With 15000 received, a share of 10000 and an old debt of 5000, the item is the name plus " 진료비
// 미수입금" and the income 15000. With -3000 received and a refund of 3000 it is the name plus "
// 진료비환불" and the expense 3000. Exactly 0 takes the second branch and leaves both amounts 0.
VisitLedgerEntry visitLedgerEntry(const QString &name, const VisitLedgerAmounts &a)
{
    VisitLedgerEntry e{name};
    if (a.received > 0) {
        if (a.share > 0)
            e.item += QStringLiteral(" 진료비");
        if (a.oldDebt > 0)
            e.item += QStringLiteral(" 미수입금");
        if (a.advance > 0)
            e.item += QStringLiteral(" 선납금");
        e.income = a.received;
    } else {
        if (a.advanceUsed > 0)
            e.item += QStringLiteral(" 선납금환불");
        if (a.refund > 0)
            e.item += QStringLiteral(" 진료비환불");
        e.expense = std::fabs(a.received);
    }
    return e;
}

VisitLedgerResult writeVisitLedger(const VisitLedgerTab &tab, SpreadModel &bill, AdoConnection &db)
{
    if (tab.chartCaption.isEmpty() || tab.name.isEmpty())
        return refusedWrite(Verdict::failed());
    if (Verdict right = receptionWriteRight(); !right.ok)
        return refusedWrite(right);
    if (Verdict typed = typedCells(bill).verdict(); !typed.ok)
        return refusedWrite(typed);
    VisitLine line;
    line.chartNo = ledgerChartNo(tab.chartCaption);
    line.name = tab.name;
    line.ymd = QString(tab.dateCaption).remove(QLatin1Char('-'));
    line.kwa = short(leadingNumber(tab.kwaItem.left(2)));
    line.room = short(tab.roomIndex);
    line.ipwe = tab.outpatient ? 1 : 2;
    // Reserved before the transaction opens, so a rollback takes back the line's contents but not
    // its number.
    const short row = Next_Ledger_Row(kVisitLedgerKind, line.ymd, db);
    if (row == 0)
        return refusedWrite(Verdict::refused(ledgerRetryText()));
    // From here every return asks for a refresh, as the ledger may already hold the reserved line.
    VisitLedgerResult result{Verdict::done(), true, line.chartNo, line.ymd};
    TransactionScope tx(db);
    if (!tx.ok()) {
        result.verdict = failureOn(db);
        return result;
    }
    result.verdict = writeReservedLine(db, line, row, bill);
    if (result.verdict.ok)
        result.verdict = writeVisitRow(db, line, bill);
    // commit() is reached only when both writes succeeded; otherwise the scope ends uncommitted
    // and neither is kept.
    if (result.verdict.ok && !tx.commit())
        result.verdict = failureOn(db);
    // Ticked after the commit, so the sheet does not show an entry that was rolled back.
    if (result.verdict.ok)
        bill.setChecked(7, 6, true);
    return result;
}

Verdict receiptButtonHandOver(const RegistrationPatient &p)
{
    Class_W_SubFunction::Public_Dim_Clear();
    PublicDimRecord &d = Public_Dim();
    // Filled before the right is tested, so the patient stays in Public_Dim after a refusal too.
    d.ChartNo_T = p.chartNo.trimmed();
    d.JuMin_T = p.juMin.trimmed();
    d.Nm_T = p.name.trimmed();
    d.Ymd_T = Clock::todayYmd();
    d.Age_T = p.age;
    d.Sex_T = p.sex;
    if (Pass().Pass_Sunap_I != 0)
        return Verdict::done();
    return Verdict::refused(ListBar::refusalText(), ListBar::refusalTitle(), Msg::Information);
}

} // namespace orv::payments
