/*
 * Stores a receipt sheet in the receipt ledger and reads stored cells back. Storing first checks
 * the sheet, then writes the head row and the cells in one transaction, refusing a receipt number
 * that another patient already holds. After that, a receipt matching the stay of the interim
 * calculation in memory also updates that stay's visit row and, if payment rows are in use, its
 * payment row in a second transaction. The row builders touch no database: they describe the key,
 * columns and values, and writeRow carries them out.
 */
#include "payments/receipts/receiptledger.h"

#include "app/base/clockservice.h"
#include "app/db/class_adoengine.h"
#include "app/db/writebatch.h"
#include "app/settings/setup_rec.h"
#include "app/text/hangultext.h"
#include "chart/payments/class_w_bank.h"
#include "chart/services/ipcalcrecord.h"
#include "payments/paymentsschema.h"

#include <QSqlQuery>

using namespace orv::app;

namespace orv::payments {

namespace {

constexpr auto kReceiptHead = "SELECT chartno_t, print_i FROM ys_head WHERE ymd_t = ? AND ysno_s = ?";
constexpr auto kReceiptHeadKey = "ymd_t = ? AND ysno_s = ?";
constexpr auto kDeleteReceiptCells = "DELETE FROM ys_list WHERE ymd_t = ? AND ysno_s = ?";
constexpr auto kReceiptCells = "SELECT row_i, col_i, price_s, text_t FROM ys_list"
                               " WHERE ymd_t = ? AND ysno_s = ? ORDER BY row_i, col_i";

constexpr auto kOtherPatient = "영수증번호가 다른 환자의 영수증과 같습니다. 영수증을 저장하지 못하였습니다.";
constexpr auto kLedgerTitle = "영수증대장";

QString cut(const QString &text, int bytes) { return Class_W_SubFunction::StringOverCheck(text, bytes); }

// found tells a number not yet used from one in use; a failed read is reported by readHead's
// return value instead.
struct StoredHead {
    bool found = false;
    QString chartNo;
    short print = 0;
};

bool readHead(AdoConnection &db, const ReceiptSheet &s, StoredHead &head)
{
    QSqlQuery *q = db.run(Sql(kReceiptHead, {s.ymd, s.ysNo}));
    if (!q)
        return false;
    if (q->next()) {
        head.found = true;
        head.chartNo = q->value(0).toString().trimmed();
        head.print = static_cast<short>(q->value(1).toInt());
    }
    // Given back whether or not a row was found, before the writes of the same transaction use the
    // connection.
    db.release(q);
    return true;
}

ReceiptHeadRow headOf(const ReceiptSheet &s, short IpWe_I, short print)
{
    ReceiptHeadRow h;
    h.chartNo = s.chartNo;
    h.ymd = s.ymd;
    h.kwa = s.kwa;
    h.ipwe = IpWe_I;
    h.ysNo = s.ysNo;
    h.hecha = s.hecha;
    // Saving without printing keeps the stored mark: a receipt stored with 1 stays 1, and a new
    // one gets 0 from StoredHead's default.
    h.print = s.printed ? short(1) : print;
    h.name = s.name;
    h.ymdSt = s.ymdSt;
    h.ymdEd = s.ymdEd;
    h.yaKong = s.yaKong;
    h.yaKongText = s.yaKongText;
    h.kwaText = s.kwaText;
    h.room = s.room;
    h.patientCo = s.patientCo;
    h.insurer = s.insurer;
    h.total = s.total;
    h.patientTotal = s.patientTotal;
    h.paidBefore = s.paidBefore;
    h.collected = s.collected;
    h.officeNo = s.officeNo;
    h.hospitalName = s.hospitalName;
    h.address = s.address;
    h.ceoName = s.ceoName;
    h.bunBoHum = s.bunBoHum;
    h.bunBoHumText = s.bunBoHumText;
    return h;
}

RowWrite headRow(const ReceiptSheet &s, short IpWe_I, short print)
{
    const RowTable<ReceiptHeadRow> &t = receiptHeadTable();
    RowWrite w;
    w.table = t.name();
    // The patient is not part of the key. Writing over another patient's receipt is prevented by
    // the chart number check in Ys_Insert, which has to come first.
    w.keyColumns = {QStringLiteral("ymd_t"), QStringLiteral("YsNo_s")};
    w.keyWhere = QString::fromLatin1(kReceiptHeadKey);
    w.keyArgs = {s.ymd, s.ysNo};
    w.columns = t.names();
    w.values = t.values(headOf(s, IpWe_I, print));
    return w;
}

bool storeCells(AdoConnection &db, const ReceiptSheet &s, short IpWe_I)
{
    // The old cells go first, so a cell that is no longer on the sheet does not survive a second
    // save. Any failure returns false and so fails the caller's transaction, which also covers
    // this delete.
    if (!db.Exec(Sql(kDeleteReceiptCells, {s.ymd, s.ysNo})))
        return false;
    for (const ReceiptCell &c : s.cells)
        if (!db.Exec(receiptCellTable().insert({s.chartNo, s.ymd, s.kwa, IpWe_I, s.ysNo, c.row, c.col, c.price, c.text})))
            return false;
    return true;
}

// The receipt is the stay's of the interim calculation in memory.
bool ofTheStay(const ReceiptSheet &s, const IpCalcRecord &ip)
{
    // Chart number, both ends of the period and the department must agree exactly; a receipt for
    // another part of the same stay does not match.
    return s.chartNo == ip.ChartNo_T && s.ymdSt == ip.StartYmd_T && s.ymdEd == ip.EndYmd_T && s.kwa == ip.Kwa_I;
}

// The columns of the stay's receipt rows that the receipt gives.
const QStringList kStayVisitColumns{
    "chartno_t",          "ymd_t",             "kwa_i",           "ipwe_i",          "bunbohum_i",
    "sil_i",              "nm_dr_t",           "nm_t",            "age_t",           "timejinrou_t",
    "sw_degi_i",          "price_s_tot_s",     "price_s_sunap_s", "price_s_sunapedii_s", "price_s_hunchal_s",
    "price_s_sunapii_s",  "price_s_sunsu_s",   "price_s_sunsu_cd_s", "price_s_dc_s", "price_s_bi_s",
    "price_b_tot_s",      "price_b_cho_s",     "price_b_bu_s"};
const QStringList kStayPaymentColumns{
    "chartno_t",          "ymd_t",             "kwa_i",           "ipwe_i",          "No_i",
    "sil_i",              "Nm_Dr_T",           "nm_t",            "Price_S_Tot_S",   "Price_S_SuNapHal_S",
    "Price_S_SuNapHan_S", "Price_S_SuNapHan_CH_S", "Price_S_SuNapHan_CD_S", "Price_S_SunSu_S", "Price_S_SunSu_CH_S",
    "Price_S_SunSu_CD_S", "Price_S_DC_S",      "Price_S_Bi_S",    "Price_B_Tot_S",   "Price_B_Cho_S",
    "Price_B_Bu_S"};

// The stay's receipt visit row (ipwe_i 3) by its key: the receipt's
// columns; its others (the payment mark, ledger flags and amounts the front
// desk sets) stay as stored.
RowWrite stayVisitRow(const ReceiptSheet &s, const ReceiptLedgerInputs &in)
{
    // What the patient owes beyond the insured share. With total 100000, patient total 40000 and
    // patient share 20000, the uninsured part is 20000 and the insured total 80000.
    const double uninsured = s.patientTotal - s.patientCo;
    RowWrite w;
    w.table = QStringLiteral("list");
    // The key is the first four names, so these must stay in front and in the order of keyWhere
    // and keyArgs.
    w.keyColumns = kStayVisitColumns.mid(0, 4);
    w.keyWhere = QStringLiteral("chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?");
    // ipwe_i is fixed at 3 here, while the payment row takes the caller's IpWe_I.
    w.keyArgs = {s.chartNo, s.ymd, s.kwa, 3};
    w.columns = kStayVisitColumns;
    // Matched to kStayVisitColumns by position, 23 of each; a column added or moved there needs
    // the same change here. The texts are cut to their byte limits before they are stored.
    w.values = {s.chartNo, s.ymd, s.kwa, 3, visitClassOfKind(s.bunBoHum), in.ipCalc.Sil_I,
                cut(in.ipCalc.DrName_T, 20), cut(s.name, 20), cut(in.ageT, 8), Clock::nowHms(), 9, s.total, s.collected,
                s.collected, s.collected, s.collected - in.cashPart, s.paidBefore, in.ipCalc.Card_SuNap_S,
                in.ipCalc.Jangbu_DC_S, uninsured, s.total - uninsured, s.insurer, s.patientCo};
    return w;
}

// The stay's payment row (list_append, number 1) by its key: the receipt's
// columns; its others (the paid mark, a strike) stay as stored.
RowWrite stayPaymentRow(const ReceiptSheet &s, short IpWe_I, const ReceiptLedgerInputs &in)
{
    const double uninsured = s.patientTotal - s.patientCo;
    Class_W_Bank b;
    b.ChartNo_T = s.chartNo;
    b.Ymd_t = s.ymd;
    b.Kwa_I = s.kwa;
    b.IpWe_I = IpWe_I;
    b.No_I = 1;
    b.Sil_I = in.ipCalc.Sil_I;
    b.Nm_Dr_T = in.ipCalc.DrName_T;
    b.Nm_T = s.name;
    b.Price_S_Tot_S = s.total;
    b.Price_S_SuNapHal_S = s.collected;
    b.Price_S_SuNapHan_S = s.collected;
    b.Price_S_SuNapHan_CH_S = in.cashPart;
    // For the present payment the cash part is given and the rest counts as card: 50000 collected
    // with 30000 in cash leaves 20000.
    b.Price_S_SuNapHan_CD_S = s.collected - in.cashPart;
    b.Price_S_SunSu_S = s.paidBefore;
    // For earlier payments it is the other way round: the card sum is known and the rest counts as
    // cash.
    b.Price_S_SunSu_CH_S = s.paidBefore - in.ipCalc.Card_SuNap_S;
    b.Price_S_SunSu_CD_S = in.ipCalc.Card_SuNap_S;
    b.Price_S_DC_S = in.ipCalc.Jangbu_DC_S;
    b.Price_S_Bi_S = uninsured;
    b.Price_B_Tot_S = s.total - uninsured;
    b.Price_B_Cho_S = s.insurer;
    b.Price_B_Bu_S = s.patientCo;
    const RowTable<Class_W_Bank> &t = paymentRowTable();
    // The record yields values for the table's whole column list, but the loop below picks out
    // just the named ones. Fields not set above thus never reach the row.
    const QVariantList all = t.values(b);
    RowWrite w;
    w.table = t.name();
    w.keyColumns = kStayPaymentColumns.mid(0, 5);
    w.keyWhere = QStringLiteral("chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ? AND no_i = ?");
    w.columns = kStayPaymentColumns;
    for (const QString &c : kStayPaymentColumns)
        w.values << all.at(t.position(c));
    // Taken from the first five values, so the head of kStayPaymentColumns must keep the order of
    // keyWhere.
    w.keyArgs = w.values.mid(0, 5);
    return w;
}

// The visit rows of an inpatient receipt, all or none.
Verdict storeStayRows(Class_AdoEngine &engine, const ReceiptSheet &s, short IpWe_I, const ReceiptLedgerInputs &in)
{
    // A receipt without the flag, or one of another stay, is no error: it is reported as done and
    // neither row is written.
    if (!in.jin.IpYs_After_Sunap_B || !ofTheStay(s, in.ipCalc))
        return Verdict::done();
    return inOneTransaction(engine, [&](AdoConnection &db) {
        if (!writeRow(db, stayVisitRow(s, in)))
            return false;
        // Without the payment list in use the visit row alone makes the step succeed.
        return !in.jin.Bank_List_Use_B || writeRow(db, stayPaymentRow(s, IpWe_I, in));
    });
}

} // namespace

QList<ReceiptCell> storedReceiptCells(const QString &ymd, double ysNo)
{
    Class_AdoEngine engine;
    Class_W_SubFunction::Ado_Set_TempAdo(engine);
    QList<ReceiptCell> cells;
    // No match and a failed read both leave the list empty. The query sorts by row and then
    // column, and the cells keep that order.
    if (engine.Open_Rs_I(Sql(kReceiptCells, {ymd, ysNo})) == QueryResult::Rows) {
        for (; !engine.Rs.Eof(); engine.Rs.MoveNext())
            cells << ReceiptCell{static_cast<short>(engine.Rs.Int(QStringLiteral("row_i"))),
                                 static_cast<short>(engine.Rs.Int(QStringLiteral("col_i"))),
                                 engine.Rs.Num(QStringLiteral("price_s")), engine.Rs.Text(QStringLiteral("text_t"))};
    }
    engine.Close_Rs();
    return cells;
}

} // namespace orv::payments

namespace Class_W_SubFunction {

Verdict Ys_Insert(const SpreadModel &Sheet, short IpWe_I, const orv::payments::ReceiptLedgerInputs &in)
{
    using namespace orv::payments;
    const ReceiptSheet s = readReceiptSheet(Sheet, IpWe_I);
    // Both sheet checks come before the database is opened, so a rejected sheet changes nothing.
    if (!s.storable())
        return Verdict::failed();
    if (const Verdict typed = receiptSheetCheck(Sheet); !typed.ok)
        return typed;
    Class_AdoEngine engine;
    Ado_Set_TempAdo(engine);
    // The transaction's function can answer just true or false. This flag carries out the reason,
    // so that a refusal can be told from a database failure.
    bool otherPatient = false;
    const Verdict stored = inOneTransaction(engine, [&](AdoConnection &db) {
        StoredHead head;
        if (!readHead(db, s, head))
            return false;
        // A stored head with an empty chart number belongs to nobody and may be taken over. The
        // same patient's own receipt is written again under its number.
        if (head.found && !head.chartNo.isEmpty() && head.chartNo != s.chartNo) {
            otherPatient = true;
            return false;
        }
        // The print mark read above is passed on, since headOf needs the stored value when this
        // save is not a printing.
        return writeRow(db, headRow(s, IpWe_I, head.print)) && storeCells(db, s, IpWe_I);
    });
    // Asked before stored.ok, because a refusal makes the transaction fail too and would otherwise
    // be returned without its message.
    if (otherPatient)
        return Verdict::refused(QString::fromUtf8(kOtherPatient), QString::fromUtf8(kLedgerTitle));
    if (!stored.ok)
        return stored;
    // Runs in its own transaction after the receipt's, so a failure reported from here does not
    // take back the stored head and cells.
    return storeStayRows(engine, s, IpWe_I, in);
}

} // namespace Class_W_SubFunction
