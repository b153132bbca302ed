/*
 * Moves a reception payment between the entry sheet and its row in list_append. The cells are
 * named once as (column, row) constants, which clearing, reading and recomputing share. A changed
 * cell goes to passbookSheetChanged, which rebalances the dependent amounts and answers whether a
 * save is due; readPassbookSheet then turns the sheet into a PassbookEntry for savePassbookEntry.
 * The save updates a stored row or inserts a new one inside a transaction, and hands the number
 * taken back in the entry. The paid and deleted marks are written separately, by the five-part key
 * that passbookSheetKey reads from the sheet.
 */
#include "payments/desk/passbook.h"

#include "app/base/clockservice.h"
#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/session/class_w_rec_user.h"
#include "app/text/hangultext.h"
#include "chart/payments/class_w_bank.h"
#include "payments/desk/deskamounts.h"
#include "payments/rows/bankstore.h"

#include <cmath>

using namespace orv::app;

namespace orv::payments {

namespace {

// delete_i is not tested, so a deleted row still holds its number and the next proposal goes above
// it.
constexpr auto kPassbookVisitMax = "SELECT MAX(no_i) AS maxno FROM list_append"
                                   " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";
// Appended to statements that end after their SET list, so the five key values must follow the SET
// values in the arguments.
constexpr auto kPassbookRowKey = " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ? AND no_i = ?";
// The key and the delete columns are left out: saving an edited sheet neither renumbers the row
// nor changes its deleted mark.
constexpr auto kPassbookSheetUpdate =
    "UPDATE list_append SET Sw_SuNap_I = ?, Nm_SuNap_T = ?, Nm_Dr_T = ?, nm_t = ?, TimeSuNap_T = ?,"
    " Price_S_SuNapHal_S = ?, Price_S_SuNapHan_S = ?, Price_S_SuNapHan_CH_S = ?, Price_S_SuNapHan_CD_S = ?,"
    " CardNm_SuNapHan_CD_T = ?, Price_S_MiSu_S = ?, Price_S_MiSuIp_S = ?, Price_S_MiSuIp_CH_S = ?,"
    " Price_S_MiSuIp_CD_S = ?, CardNm_MiSuIp_CD_T = ?, Price_S_HanBul_S = ?, Price_S_HanBul_CH_S = ?,"
    " Price_S_HanBul_CD_S = ?, CardNm_HanBul_CD_T = ?, Price_S_DC_SuNap_S = ?, Memo_T = ?";
// Writes nothing; makes the transaction a writer from its start, so on SQLite
// two desks numbering one visit queue for the lock instead of one failing
// when its read lock cannot be upgraded.
constexpr auto kPassbookWriterFirst = "UPDATE list_append SET no_i = no_i"
                                      " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ? AND no_i < 0";
constexpr auto kPassbookPaidRow = "UPDATE list_append SET Sw_SuNap_I = ?, Nm_SuNap_T = ?, TimeSuNap_T = ?";
// The WHERE has no no_i: the payment rows of a visit share one visit row, so confirming or
// clearing any one of them sets the mark for the whole visit.
constexpr auto kPassbookPaidVisit = "UPDATE list SET sw_sunap_i = ?, Nm_SuNap_T = ?, TimeSuNap_T = ?"
                                    " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";
constexpr auto kPassbookDeletedRow =
    "UPDATE list_append SET delete_i = ?, delete_nm_t = ?, delete_time_t = ?, delete_ymd_t = ?";

// (column, row) of the sheet's cells.
struct SheetCell {
    int col, row;
};
// SpreadModel takes the row first, a SheetCell holds the column first. These three helpers make
// the swap, so {5, 3} reads text(3, 5); code that calls the model directly has to swap by hand.
QString sheetText(const SpreadModel &s, SheetCell c) { return s.text(c.row, c.col); }
void sheetPut(SpreadModel &s, SheetCell c, const QString &t) { s.setText(c.row, c.col, t); }
double sheetWon(const SpreadModel &s, SheetCell c) { return gridWon(s, c.row, c.col); }

constexpr SheetCell kDate{0, 0}, kChartNo{3, 2}, kNameLabel{4, 2}, kName{5, 2}, kInOut{6, 2}, kKwa{7, 2};
constexpr SheetCell kSunapHal{3, 3}, kMisu{5, 3}, kPaid{6, 3}, kNo{7, 3}, kBalance{8, 3};
constexpr SheetCell kSunapHan{3, 4}, kMisuIp{5, 4}, kHanbul{7, 4}, kDc{8, 4}, kDoctor{8, 5};
constexpr SheetCell kSunapCard{2, 6}, kSunapCash{3, 6}, kMisuIpCard{4, 6}, kMisuIpCash{5, 6};
constexpr SheetCell kHanbulCard{6, 6}, kHanbulCash{7, 6}, kCollector{8, 6};
constexpr SheetCell kCardSunap{2, 7}, kCardMisuIp{4, 7}, kCardHanbul{6, 7}, kDeleted{8, 7};

struct SheetLabel {
    SheetCell cell;
    const char *text;
};
// The row 5 captions have a second use: passbookSheetField takes those of columns 4 to 7 as names
// for the amount fields just below them, so rewording one renames its field too.
const SheetLabel kSheetLabels[] = {
    {{2, 2}, "챠  트  번  호"}, {{4, 2}, "수  진  자  명"}, {{8, 2}, "현 미 수 금"},
    {{2, 3}, "수 납 할 금 액"}, {{4, 3}, "미    수    금"}, {{2, 4}, "수 납 한 금 액"},
    {{4, 4}, "미  수  입  금"}, {{6, 4}, "환  불  금  액"}, {{2, 5}, "수납금액(카드)"},
    {{3, 5}, "수납금액(현금)"}, {{4, 5}, "미수입금(카드)"}, {{5, 5}, "미수입금(현금)"},
    {{6, 5}, "환불금액(카드)"}, {{7, 5}, "환불금액(현금)"}, {{3, 7}, "<- 수납카드명칭"},
    {{5, 7}, "<- 미수카드명칭"}, {{7, 7}, "<- 환불카드명칭"},
};

// The number after a caption's first `skip` characters.
short sheetCaptionNumber(const QString &caption, int skip) { return short(leadingNumber(caption.mid(skip).trimmed())); }

// The order is that of the placeholders in kPassbookRowKey; the two have to change together.
QVariantList passbookKeyArgs(const PassbookKey &k) { return {k.chartNo, k.ymd, k.kwa, k.ipwe, k.no}; }

// Tests the length of the date, not whether it is a real day.
bool passbookKeyUsable(const PassbookKey &k) { return k.ymd.size() == 8 && !k.chartNo.trimmed().isEmpty(); }

QString passbookCut20(const QString &t) { return Class_W_SubFunction::StringOverCheck(t, 20); }

Class_W_Bank passbookBankRow(const PassbookEntry &e)
{
    Class_W_Bank b;
    b.ChartNo_T = e.chartNo;
    b.Ymd_t = e.ymd;
    b.Kwa_I = e.kwa;
    b.IpWe_I = e.ipwe;
    b.No_I = e.no;
    b.Sw_SuNap_I = e.swSunap;
    b.Nm_SuNap_T = e.collector;
    b.Nm_Dr_T = e.doctor;
    b.Nm_T = e.name;
    // The time is not part of the entry. It is taken here for updates and inserts alike, so saving
    // an old row again stamps it with the current time.
    b.TimeSuNap_T = Clock::nowHms();
    b.Price_S_SuNapHal_S = e.sunapHal;
    b.Price_S_SuNapHan_S = e.sunapHan;
    b.Price_S_SuNapHan_CH_S = e.sunapCash;
    b.Price_S_SuNapHan_CD_S = e.sunapCard;
    b.CardNm_SuNapHan_CD_T = e.cardSunap;
    b.Price_S_MiSu_S = e.misu;
    b.Price_S_MiSuIp_S = e.misuIp;
    b.Price_S_MiSuIp_CH_S = e.misuIpCash;
    b.Price_S_MiSuIp_CD_S = e.misuIpCard;
    b.CardNm_MiSuIp_CD_T = e.cardMisuIp;
    b.Price_S_HanBul_S = e.hanbul;
    b.Price_S_HanBul_CH_S = e.hanbulCash;
    b.Price_S_HanBul_CD_S = e.hanbulCard;
    b.CardNm_HanBul_CD_T = e.cardHanbul;
    b.Price_S_DC_SuNap_S = e.dcSunap;
    b.Memo_T = e.memo;
    return b;
}

// 1 updated, 0 no such row, -1 error.
int passbookUpdateStored(const PassbookEntry &e, AdoConnection &db)
{
    const Class_W_Bank b = passbookBankRow(e);
    // Values are bound by position: 21 in the order of the SET list of kPassbookSheetUpdate, then
    // the five of the key. A column added to the statement needs its value at the same place here.
    QVariantList args{b.Sw_SuNap_I,
                      passbookCut20(b.Nm_SuNap_T),
                      passbookCut20(b.Nm_Dr_T),
                      passbookCut20(b.Nm_T),
                      b.TimeSuNap_T,
                      b.Price_S_SuNapHal_S,
                      b.Price_S_SuNapHan_S,
                      b.Price_S_SuNapHan_CH_S,
                      b.Price_S_SuNapHan_CD_S,
                      passbookCut20(b.CardNm_SuNapHan_CD_T),
                      b.Price_S_MiSu_S,
                      b.Price_S_MiSuIp_S,
                      b.Price_S_MiSuIp_CH_S,
                      b.Price_S_MiSuIp_CD_S,
                      passbookCut20(b.CardNm_MiSuIp_CD_T),
                      b.Price_S_HanBul_S,
                      b.Price_S_HanBul_CH_S,
                      b.Price_S_HanBul_CD_S,
                      passbookCut20(b.CardNm_HanBul_CD_T),
                      b.Price_S_DC_SuNap_S,
                      Class_W_SubFunction::StringOverCheck(b.Memo_T, 60)};
    args << passbookKeyArgs({e.chartNo, e.ymd, e.kwa, e.ipwe, e.no});
    const int n = db.ExecAffected(Sql(QString::fromUtf8(kPassbookSheetUpdate) + QString::fromLatin1(kPassbookRowKey), args));
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

// Runs inside the transaction opened by savePassbookEntry and does not commit. It changes e only
// in the number, and only after a successful insert.
Verdict passbookStoreEntry(PassbookEntry &e, bool stored, AdoConnection &db)
{
    if (stored) {
        const int updated = passbookUpdateStored(e, db);
        if (updated < 0)
            return Verdict::dbError(db.Errors);
        if (updated > 0)
            return Verdict::done();
    }
    // Reached by a new entry, and by a stored one whose update matched no row because it has gone.
    // This statement has to run before the insert, since the number is settled there and the write
    // lock must already be held.
    if (!db.Exec(Sql(kPassbookWriterFirst, {e.chartNo, e.ymd, e.kwa, e.ipwe})))
        return Verdict::dbError(db.Errors);
    Class_W_Bank b = passbookBankRow(e);
    BankStore store;
    // The insert may settle on a higher number than the one proposed, so the number is read back
    // from the row object afterwards.
    const Verdict v = store.insert(b, db);
    if (v.ok)
        e.no = b.No_I;
    return v;
}

} // namespace

// setUpPassbookSheet asks this for each cell, so a cell's limits are decided in one place. The
// sign is allowed where a balance may go below zero; the remaining amounts go through amountField.
std::optional<NumberField> passbookSheetField(int col, int row)
{
    const auto signedAmount = [](const char *name) {
        return NumberField{QString::fromUtf8(name), -kLargestAmount, kLargestAmount, false, false};
    };
    const auto is = [col, row](SheetCell c) { return c.col == col && c.row == row; };
    if (is(kMisu))
        return signedAmount("미    수    금");
    if (is(kSunapCard) || is(kSunapCash))
        return signedAmount(is(kSunapCard) ? "수납금액(카드)" : "수납금액(현금)");
    if (is(kDc))
        return amountField(QStringLiteral("D C"));
    // Finds the caption above a row 6 cell: for (4, 6) it is the one at (4, 5), "미수입금(카드)".
    // Columns 2 and 3 were answered above with a sign, and column 8 has no caption in row 5, so
    // the collector's cell gets no field.
    for (const SheetLabel &l : kSheetLabels)
        if (l.cell.row == 5 && l.cell.col == col && row == 6 && col >= 4)
            return amountField(QString::fromUtf8(l.text));
    return std::nullopt;
}

void setUpPassbookSheet(SpreadModel &sheet)
{
    sheet.setMaxCols(8);
    sheet.setMaxRows(7);
    for (int row = 1; row <= 7; ++row)
        for (int col = 1; col <= 8; ++col)
            if (const std::optional<NumberField> f = passbookSheetField(col, row))
                sheet.setNumberField(row, col, *f);
    for (const SheetLabel &l : kSheetLabels)
        sheetPut(sheet, l.cell, QString::fromUtf8(l.text));
    clearPassbookSheet(sheet);
}

// Labels stay in place; only value cells are reset. The loop over columns 2 to 7 covers the card
// and cash amounts of row 6, while the collector in column 8 is filled in again instead of
// emptied.
void clearPassbookSheet(SpreadModel &sheet)
{
    for (SheetCell c : {kDate, kChartNo, kName, kInOut, kSunapHal, kMisu, kPaid, kSunapHan, kMisuIp, kHanbul, kBalance,
                        kDoctor, kCardSunap, kCardMisuIp, kCardHanbul, kDc, kDeleted})
        sheetPut(sheet, c, QString());
    for (int col = 2; col <= 7; ++col)
        sheetPut(sheet, {col, 6}, QString());
    // These captions carry no number yet. passbookSheetKey reads what follows them by position, so
    // their length and the skip counts there belong together.
    sheetPut(sheet, kKwa, QStringLiteral("진료과 :"));
    sheetPut(sheet, kNo, QStringLiteral("순서 :"));
    sheetPut(sheet, kCollector, UserRec().UserName_T);
}

PassbookEntry readPassbookSheet(const SpreadModel &s, const QString &memo)
{
    PassbookEntry e;
    const PassbookKey k = passbookSheetKey(s);
    e.ymd = k.ymd;
    e.chartNo = k.chartNo;
    e.kwa = k.kwa;
    e.ipwe = k.ipwe;
    e.no = k.no;
    e.name = sheetText(s, kName);
    // The four totals are rounded to whole won, halves away from zero: 1250.5 becomes 1251. The
    // outstanding, the discount and the card and cash parts are taken as gridWon reads them.
    e.sunapHal = std::round(sheetWon(s, kSunapHal));
    e.sunapHan = std::round(sheetWon(s, kSunapHan));
    e.misuIp = std::round(sheetWon(s, kMisuIp));
    e.hanbul = std::round(sheetWon(s, kHanbul));
    e.misu = sheetWon(s, kMisu);
    e.sunapCard = sheetWon(s, kSunapCard);
    e.sunapCash = sheetWon(s, kSunapCash);
    e.misuIpCard = sheetWon(s, kMisuIpCard);
    e.misuIpCash = sheetWon(s, kMisuIpCash);
    e.hanbulCard = sheetWon(s, kHanbulCard);
    e.hanbulCash = sheetWon(s, kHanbulCash);
    e.dcSunap = sheetWon(s, kDc);
    // Only the text "1" counts as paid; an empty cell or any other text is unpaid.
    e.swSunap = sheetText(s, kPaid).trimmed() == QLatin1String("1") ? 1 : 0;
    e.cardSunap = sheetText(s, kCardSunap).trimmed();
    e.cardMisuIp = sheetText(s, kCardMisuIp).trimmed();
    e.cardHanbul = sheetText(s, kCardHanbul).trimmed();
    e.doctor = sheetText(s, kDoctor).trimmed();
    e.collector = sheetText(s, kCollector).trimmed();
    if (e.collector.isEmpty())
        e.collector = UserRec().UserName_T;
    // "[메모]" is the memo box's placeholder and must not be stored as a memo. Other text is kept
    // untrimmed.
    e.memo = memo.trimmed() == QStringLiteral("[메모]") ? QString() : memo;
    return e;
}

PassbookKey passbookSheetKey(const SpreadModel &s)
{
    PassbookKey k;
    k.ymd = sheetText(s, kDate);
    k.chartNo = sheetText(s, kChartNo);
    // The skips pass the caption, its colon and one space: "순서 : 3" after five characters leaves
    // "3", and "진료과 : 01" after six leaves "01".
    k.kwa = sheetCaptionNumber(sheetText(s, kKwa), 6);
    k.no = sheetCaptionNumber(sheetText(s, kNo), 5);
    // Anything but exactly "외래" gives 2, an empty cell included, so a cleared sheet does not read
    // as outpatient.
    k.ipwe = sheetText(s, kInOut) == QStringLiteral("외래") ? 1 : 2;
    return k;
}

SheetChange passbookSheetChanged(SpreadModel &s, int col, int row)
{
    // Comes before the arithmetic so that a refused amount cannot spread into the cells computed
    // from it.
    if (!s.typedNumber(row, col).ok())
        return SheetChange::Refused;
    const double e = std::round(sheetWon(s, kSunapHal)), f = sheetWon(s, kMisu), d = sheetWon(s, kDc);
    // With 50000 to collect, 10000 left outstanding and a 5000 discount, paid is 35000. A card
    // amount of 20000 then leaves 15000 in cash; typing 5000 in cash instead moves the card to
    // 30000.
    const double paid = e - f - d;
    const auto is = [col, row](SheetCell c) { return c.col == col && c.row == row; };
    if (is(kMisu) || is(kDc) || is(kSunapCard)) {
        // A negative outstanding is saved as typed, with the paid cells left alone. A change of
        // the card amount still recomputes, and there a negative outstanding raises paid: 10000
        // with -2000 gives 12000.
        if (!is(kSunapCard) && f < 0)
            return SheetChange::Save;
        sheetPut(s, kSunapHan, wonText(paid));
        s.setValue(kSunapCash.row, kSunapCash.col, paid - sheetWon(s, kSunapCard));
        return SheetChange::Save;
    }
    if (is(kSunapCash)) {
        sheetPut(s, kSunapHan, wonText(paid));
        s.setValue(kSunapCard.row, kSunapCard.col, paid - sheetWon(s, kSunapCash));
        return SheetChange::Save;
    }
    // The total follows its parts here, unlike the collected amount above: 3000 by card and 2000
    // in cash put 5000 into (5, 4). The refund below works the same way.
    if (is(kMisuIpCard) || is(kMisuIpCash)) {
        sheetPut(s, kMisuIp, wonText(sheetWon(s, kMisuIpCard) + sheetWon(s, kMisuIpCash)));
        return SheetChange::Save;
    }
    if (is(kHanbulCard) || is(kHanbulCash)) {
        sheetPut(s, kHanbul, wonText(sheetWon(s, kHanbulCard) + sheetWon(s, kHanbulCash)));
        return SheetChange::Save;
    }
    return SheetChange::Nothing;
}

short nextPassbookNumber(const QString &chartNo, const QString &ymd, short kwa, AdoConnection &db)
{
    AdoRecordset rs;
    // The 1 bound last is ipwe_i: a new row is always numbered among outpatient payments.
    const QueryResult got = Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kPassbookVisitMax, {chartNo, ymd, kwa, 1}));
    if (got == QueryResult::NoRows)
        return 1;
    return got == QueryResult::Rows ? short(rs.Int(QStringLiteral("maxno")) + 1) : short(0);
}

Verdict savePassbookEntry(PassbookEntry &entry, bool &stored, AdoConnection &db)
{
    if (Verdict right = receptionWriteRight(); !right.ok)
        return right;
    if (entry.ymd.size() != 8 || entry.chartNo.trimmed().isEmpty())
        return Verdict::failed();
    TransactionScope tx(db);
    if (!tx.ok())
        return failureOn(db);
    // Works on a copy, so that a failed insert or commit leaves the caller's number and stored
    // flag as they were and the same save can be tried again.
    PassbookEntry saved = entry;
    const Verdict v = passbookStoreEntry(saved, stored, db);
    if (!v.ok)
        return v;
    if (!tx.commit())
        return failureOn(db);
    entry = saved;
    stored = true;
    return Verdict::done();
}

Verdict setPassbookPaid(const PassbookKey &key, bool paid, AdoConnection &db)
{
    if (Verdict right = receptionWriteRight(); !right.ok)
        return right;
    if (!passbookKeyUsable(key))
        return Verdict::failed();
    const QString user = userName20(), now = Clock::nowHms();
    QVariantList rowArgs = paid ? QVariantList{1, user, now} : QVariantList{0, QStringLiteral(" "), QStringLiteral(" ")};
    rowArgs << passbookKeyArgs(key);
    // The payment row goes first and the visit row after it. The visit row takes the user and time
    // even when the mark is cleared, while the payment row is blanked.
    return runOnListedRow(Sql(QString::fromUtf8(kPassbookPaidRow) + QString::fromLatin1(kPassbookRowKey), rowArgs),
                          {Sql(kPassbookPaidVisit, {paid ? 1 : 0, user, now, key.chartNo, key.ymd, key.kwa, key.ipwe})}, db);
}

Verdict setPassbookDeleted(const PassbookKey &key, bool deleted, AdoConnection &db)
{
    if (Verdict right = receptionWriteRight(); !right.ok)
        return right;
    if (!passbookKeyUsable(key))
        return Verdict::failed();
    const QString blank = QStringLiteral(" ");
    QVariantList args = deleted ? QVariantList{1, userName20(), Clock::nowHms(), Clock::todayYmd()}
                                : QVariantList{0, blank, blank, blank};
    args << passbookKeyArgs(key);
    // The empty list means no further statement follows, so the visit row keeps its state.
    return runOnListedRow(Sql(QString::fromUtf8(kPassbookDeletedRow) + QString::fromLatin1(kPassbookRowKey), args), {},
                          db);
}

void takeRefundIntoSheet(SpreadModel &sheet, const QString &refund)
{
    // A refund that is zero, negative or reads as nothing leaves the sheet alone. Otherwise the
    // whole amount is entered as cash and the card part set to 0, so that the total still equals
    // card plus cash.
    const double amount = cellWon(refund);
    if (amount <= 0)
        return;
    sheetPut(sheet, kHanbul, wonText(amount));
    sheetPut(sheet, kHanbulCard, QStringLiteral("0"));
    sheetPut(sheet, kHanbulCash, wonText(amount));
}

} // namespace orv::payments
