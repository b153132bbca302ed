/*
 * Reads, saves and deletes rows of `stock_list` and does the number work of the form's boxes. Box
 * texts go through typedBox, shared by the check, the arithmetic and both display forms, so they
 * agree on what a number is. A save or delete opens a LedgerWriteScope, compares the stored row
 * with the stamp the form holds, changes the row, names the drug codes with touch() and ends with
 * commit(), which recomputes their stock. The returned stamp has to come back with the form's next
 * save or delete, because a change made elsewhere is noticed through it.
 */
#include "treatment/stock/ledgerentries.h"

#include "app/base/clockservice.h"
#include "app/db/directquery.h"
#include "app/text/numbertext.h"
#include "app/session/class_w_rec_user.h"
#include "treatment/stock/ledgerwrite.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace orv::app;

namespace orv::treatment {

namespace {

using namespace Schema;

constexpr auto kChangedElsewhere = "다른 곳에서 수정된 장부입니다. 장부를 다시 불러온 후 저장하세요.";
constexpr auto kByKey = " WHERE stock_ymd_t = ? AND Stock_Ymd_Num_I = ?";

Sql byKey(const QString &head, const QString &ymd, int num)
{
    return Sql(head + QLatin1String(kByKey), {ymd, num});
}

// The stored row of (ymd, num): an empty optional inside when there is none,
// nullopt when the read failed.
std::optional<std::optional<LedgerEntry>> storedEntry(AdoConnection &db, const QString &ymd, int num)
{
    const RowTable<LedgerEntry> &t = ledgerTable();
    DirectQuery q(db);
    const QueryResult r = q.Open(byKey(QStringLiteral("SELECT %1 FROM %2").arg(t.select(), t.name()), ymd, num));
    if (r == QueryResult::Error)
        return std::nullopt;
    if (r == QueryResult::NoRows)
        return std::optional<LedgerEntry>();
    LedgerEntry e;
    t.read(q, e);
    return std::optional<LedgerEntry>(e);
}

// The highest number of the date plus 1 (1 without entries); nullopt when the read failed.
std::optional<int> nextNumber(AdoConnection &db, const QString &ymd)
{
    DirectQuery q(db);
    // An aggregate without GROUP BY gives one row even for a date without entries, so any result
    // but Rows is a failed read. COALESCE turns the missing maximum into 0, which makes the first
    // number 1.
    if (q.Open(Sql("SELECT COALESCE(MAX(Stock_Ymd_Num_I), 0) FROM stock_list WHERE stock_ymd_t = ?", {ymd})) !=
        QueryResult::Rows)
        return std::nullopt;
    return q.Int(0) + 1;
}

// The row was already looked up by date and number, so only the drug code and the date, time and
// user of the write are compared.
bool sameStamp(const LedgerEntry &stored, const LedgerStamp &s)
{
    return stored.mediCode.trimmed().compare(s.mediCode.trimmed(), Qt::CaseInsensitive) == 0 &&
           stored.jobYmd.trimmed() == s.jobYmd.trimmed() && stored.jobTme.trimmed() == s.jobTme.trimmed() &&
           stored.jobId.trimmed() == s.jobId.trimmed();
}

bool deleteRow(AdoConnection &db, const QString &ymd, int num)
{
    return db.ExecAffected(byKey(QStringLiteral("DELETE FROM stock_list"), ymd, num)) >= 0;
}

const char *const kBoxNames[] = {"",         "입고수량", "단가",     "구입금액", "부가가치세", "총구입금액",
                                 "서비스수량", "총입고량", "출고수량", "",         "지불금액"};

// A box's number by the rule of typed numbers, a negative one also written
// in parentheses as the boxes show it ("(1.50)").
TypedNumber typedBox(int box, const QString &text)
{
    // "(1.50)" is rewritten as "-1.50" before the number rule reads it.
    QString t = text.trimmed();
    const bool parenthesised = t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'));
    if (parenthesised)
        t = QLatin1Char('-') + t.mid(1, t.size() - 2).trimmed();
    const QString name = box >= 1 && box <= 10 ? QString::fromUtf8(kBoxNames[box]) : QString();
    TypedNumber n = readTypedNumber(t, {name, -kLargestAmount, kLargestAmount, true, false});
    // The refusal comes from a second reading of the text as typed, not from the rewritten form
    // with its minus sign.
    if (!n.ok())
        n.refusal = readTypedNumber(text, {name, -kLargestAmount, kLargestAmount, true, false}).refusal;
    return n;
}

float parseBox(const QString &text) { return float(typedBox(0, text).value); }

// Box 2 is the unit price; it is listed here because it too shows two decimals and parentheses.
// Boxes 0 and 9 are in neither list, which is how the check and the display pass over them.
constexpr int kQuantityBoxes[] = {1, 2, 7, 8};
constexpr int kAmountBoxes[] = {3, 4, 5, 6, 10};

bool isQuantityBox(int box) { return std::ranges::find(kQuantityBoxes, box) != std::end(kQuantityBoxes); }
bool isAmountBox(int box) { return std::ranges::find(kAmountBoxes, box) != std::end(kAmountBoxes); }

} // namespace

const RowTable<LedgerEntry> &ledgerTable()
{
    // The order of the bindings matters: saveLedgerEntry takes values 5, 6 and 9 of this list as
    // writer name, user id and drug code. The table is built once, at the first call.
    static const RowTable<LedgerEntry> t(
        "stock_list",
        {bind(text("Stock_Ymd_T", 8), &LedgerEntry::ymd), bind(i16("Stock_Ymd_Num_I"), &LedgerEntry::num),
         bind(i16("Stock_Sw_I"), &LedgerEntry::sw), bind(text("Job_Ymd_T", 8), &LedgerEntry::jobYmd),
         bind(text("Job_Tme_T", 10), &LedgerEntry::jobTme), bind(text("Job_Nm_T", 20), &LedgerEntry::jobNm),
         bind(text("Job_ID_T", 20), &LedgerEntry::jobId), bind(text("Office_Code_T", 10), &LedgerEntry::officeCode),
         bind(text("Office_Nm_T", 60), &LedgerEntry::officeNm), bind(text("Medi_Code_T", 10), &LedgerEntry::mediCode),
         bind(text("Medi_Nm_T", 60), &LedgerEntry::mediNm), bind(dbl("In_Dos_S"), &LedgerEntry::inDos),
         bind(dbl("In_DanGa_S"), &LedgerEntry::inDanGa), bind(dbl("In_Price_S"), &LedgerEntry::inPrice),
         bind(dbl("In_VAT_S"), &LedgerEntry::inVat), bind(dbl("In_TotPrice_S"), &LedgerEntry::inTotPrice),
         bind(dbl("In_Service_S"), &LedgerEntry::inService), bind(dbl("In_TotDos_S"), &LedgerEntry::inTotDos),
         bind(dbl("Out_TotDos_S"), &LedgerEntry::outTotDos), bind(dbl("Out_Price_S"), &LedgerEntry::outPrice)},
        {QStringLiteral("Stock_Ymd_T"), QStringLiteral("Stock_Ymd_Num_I")},
        {Schema::index("stock_list_stock_ymd_t", "stock_list", "stock_ymd_t"),
         Schema::index("stock_list_stock_ymd_num_i", "stock_list", "stock_ymd_num_i"),
         Schema::index("stock_list_stock_sw_i", "stock_list", "stock_sw_i"),
         Schema::index("stock_list_office_code_t", "stock_list", "office_code_t"),
         Schema::index("stock_list_medi_code_t", "stock_list", "medi_code_t")});
    return t;
}

LedgerStamp stampOf(const LedgerEntry &e)
{
    return {e.ymd.trimmed(), e.num, e.mediCode.trimmed(), e.jobYmd.trimmed(), e.jobTme.trimmed(), e.jobId.trimmed()};
}

bool isLedgerDate(const QString &ymd)
{
    // Nothing is trimmed here, so a date with blanks around it fails on its length. "20240230" has
    // the right length but is no day of the calendar.
    return ymd.size() == 8 && QDate::fromString(ymd, QStringLiteral("yyyyMMdd")).isValid();
}

double ledgerBoxNumber(const QString &text) { return parseBox(text); }

TypedNumber ledgerBoxTyped(int box, const QString &text) { return typedBox(box, text); }

QString ledgerNumberText(float value) { return orv::app::plainText(value); }

LedgerBoxCheck ledgerBoxesCheck(const LedgerBoxes &boxes)
{
    for (int box = 1; box < int(boxes.size()); ++box) {
        if (!isQuantityBox(box) && !isAmountBox(box))
            continue;
        if (const TypedNumber n = typedBox(box, boxes.at(box)); !n.ok())
            return {box, n.verdict()};
    }
    return {};
}

QString ledgerBoxDisplay(int box, const QString &text)
{
    const bool quantity = isQuantityBox(box);
    const bool amount = isAmountBox(box);
    const TypedNumber typed = typedBox(box, text);
    if (text.trimmed().isEmpty() || (!quantity && !amount) || !typed.ok())
        return text;
    const double v = typed.value;
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions); // with the thousands separator
    if (amount) {
        // A half rounds away from zero, so 1234.5 shows as "1,235". Adding 0.0 turns the -0.0 that
        // -0.4 rounds to into a plain 0, and the sign is written only for a whole number below 0.
        const double whole = std::round(v) + 0.0;
        return (whole < 0 ? QStringLiteral("-") : QString()) + c.toString(std::fabs(whole), 'f', 0);
    }
    const QString digits = c.toString(std::fabs(v), 'f', 2);
    // -1.5 gives "(1.50)", while -0.004 has already rounded to "0.00" and gets no parentheses.
    return v < 0 && digits != QLatin1String("0.00") ? QLatin1Char('(') + digits + QLatin1Char(')') : digits;
}

QString ledgerBoxTypingText(int box, const QString &text)
{
    const TypedNumber typed = typedBox(box, text);
    if (text.trimmed().isEmpty() || (!isQuantityBox(box) && !isAmountBox(box)) || !typed.ok())
        return text;
    return ledgerNumberText(float(typed.value));
}

// Each step reads the texts the step before has just written, so the order amount, tax, total must
// stay. Quantity 3 at price 333 gives amount 999, tax 99 (99.9 cut) and total 1098; with 1 free
// the received quantity is 4. A tax typed in box 4 is kept, as only the total is worked out from
// it.
LedgerBoxes ledgerArithmetic(int box, LedgerBoxes b)
{
    const auto num = [&b](int i) { return parseBox(b.at(i)); };
    const auto put = [&b](int i, float v) { b.at(i) = ledgerNumberText(v); };
    if (box == 1 || box == 2)
        put(3, num(1) * num(2));
    if (box == 1 || box == 2 || box == 3)
        put(4, std::trunc(num(3) / 10.0f));
    if (box >= 1 && box <= 4)
        put(5, num(3) + num(4));
    if (box == 1 || box == 6)
        put(7, num(1) + num(6));
    return b;
}

std::optional<QList<LedgerEntry>> readLedger(const QString &from, const QString &to,
                                             const std::optional<QString> &officeCode,
                                             const std::optional<QString> &mediCode, AdoConnection &db)
{
    const RowTable<LedgerEntry> &t = ledgerTable();
    // Dates compare as text, which is date order for YYYYMMDD, and both ends are included. A
    // filter that is given but blank counts as not given. Each condition adds its argument along
    // with its placeholder, so the two stay in the same order.
    QString text = QStringLiteral("SELECT %1 FROM %2 WHERE Stock_Ymd_T >= ? AND Stock_Ymd_T <= ?").arg(t.select(), t.name());
    QVariantList args{from, to};
    if (officeCode && !officeCode->trimmed().isEmpty()) {
        text += QStringLiteral(" AND CI_EQ(Office_Code_T, ?)");
        args << officeCode->trimmed();
    }
    if (mediCode && !mediCode->trimmed().isEmpty()) {
        text += QStringLiteral(" AND CI_EQ(Medi_Code_T, ?)");
        args << mediCode->trimmed();
    }
    text += QStringLiteral(" ORDER BY Stock_Ymd_T, Stock_Ymd_Num_I");
    DirectQuery q(db);
    if (q.Open(Sql(text, args)) == QueryResult::Error)
        return std::nullopt;
    QList<LedgerEntry> out;
    for (; !q.Eof(); q.MoveNext()) {
        LedgerEntry e;
        t.read(q, e);
        out << e;
    }
    return out;
}

LedgerWrite saveLedgerEntry(const LedgerEntry &form, const std::optional<LedgerStamp> &shown,
                            const Class_W_Rec_User &user, AdoConnection &db)
{
    const QString ymd = form.ymd.trimmed();
    if (!isLedgerDate(ymd))
        return {Verdict::failed(), {}};
    LedgerEntry e = form;
    e.ymd = ymd;
    e.sw = 0;
    e.jobYmd = Clock::todayYmd();
    e.jobTme = Clock::nowHms();
    e.jobNm = form.jobNm.trimmed().isEmpty() ? user.UserName_T : form.jobNm.trimmed();
    e.jobId = user.UserId_T;
    for (QString *s : {&e.officeCode, &e.officeNm, &e.mediCode, &e.mediNm})
        *s = s->trimmed();
    {
        // The scope takes the ledger's write lock before the stored row and the highest number are
        // read, so what is checked here still holds when the insert runs. The early returns leave
        // without commit().
        LedgerWriteScope scope(db);
        if (!scope.ok())
            return {Verdict::dbError(db.Errors), {}};
        std::optional<int> num;
        if (shown) {
            const std::optional<std::optional<LedgerEntry>> stored = storedEntry(db, shown->ymd, shown->num);
            if (!stored)
                return {Verdict::dbError(db.Errors), {}};
            const bool ours = stored->has_value() && sameStamp(**stored, *shown);
            // Another entry under the number stops the save, unless this form deleted its own row
            // before: then that entry is left alone and the save takes a new number.
            if (stored->has_value() && !ours && !shown->deletedHere)
                return {Verdict::refused(QString::fromUtf8(kChangedElsewhere), QStringLiteral("장부 저장")), {}};
            if (stored->has_value()) {
                // The old row's drug is touched as well as the new one, since an edit that changes
                // the drug alters the stock of both.
                scope.touch((*stored)->mediCode);
                if (ours && !deleteRow(db, shown->ymd, shown->num))
                    return {Verdict::dbError(db.Errors), {}};
            }
            // The same date keeps the number while it is free; a new date, or a
            // number another entry took after our delete, takes the next one.
            if (shown->ymd == ymd && (ours || !stored->has_value()))
                num = shown->num;
        }
        // Editing number 4 on its own date keeps 4; moving it to a date whose highest number is 7
        // stores it as 8.
        if (!num) {
            num = nextNumber(db, ymd);
            if (!num)
                return {Verdict::dbError(db.Errors), {}};
        }
        e.num = *num;
        scope.touch(e.mediCode);
        // The insert has to come before commit(), because commit() sums the ledger rows as they
        // stand then.
        if (!db.Exec(ledgerTable().insert(e)) || !scope.commit())
            return {Verdict::dbError(db.Errors), {}};
    }
    // What was stored, as a later read gives it back (texts cut to their widths).
    LedgerEntry written = e;
    const RowTable<LedgerEntry> &t = ledgerTable();
    // Positions follow the bindings in ledgerTable(). The stamp must hold the cut texts: a user id
    // longer than its column would otherwise differ from the stored row at the next save, and that
    // save would be refused.
    const QVariantList values = t.values(e);
    written.jobNm = values.at(5).toString().trimmed();
    written.jobId = values.at(6).toString().trimmed();
    written.mediCode = values.at(9).toString().trimmed();
    return {Verdict::told(QStringLiteral("거래처 장부를 등록하였습니다.")), stampOf(written)};
}

LedgerWrite deleteLedgerEntry(const LedgerStamp &shown, const QString &formMediCode, AdoConnection &db)
{
    if (!isLedgerDate(shown.ymd) || shown.num == 0)
        return {Verdict::failed(), {}};
    {
        LedgerWriteScope scope(db);
        if (!scope.ok())
            return {Verdict::failed(), {}};
        const std::optional<std::optional<LedgerEntry>> stored = storedEntry(db, shown.ymd, shown.num);
        if (!stored)
            return {Verdict::failed(), {}};
        // Only the row the form shows goes: not one changed, or written
        // under its number, elsewhere since it was read or deleted here.
        const bool ours = stored->has_value() && sameStamp(**stored, shown);
        // Two cases pass: the shown row is still stored and gets deleted, or no row is stored and
        // this form deleted it before, so that only the recompute is left to do.
        if (!ours && (stored->has_value() || !shown.deletedHere))
            return {Verdict::refused(QString::fromUtf8(kChangedElsewhere), QStringLiteral("장부 저장")), {}};
        if (ours)
            scope.touch((*stored)->mediCode);
        // The form's code may be blank or equal to the stored one: touch() drops a repeat and the
        // recompute skips a blank.
        scope.touch(formMediCode);
        if ((ours && !deleteRow(db, shown.ymd, shown.num)) || !scope.commit())
            return {Verdict::failed(), {}};
    }
    LedgerStamp kept = shown;
    kept.deletedHere = true;
    return {Verdict::told(QStringLiteral("거래처 장부를 삭제하였습니다.")), kept};
}

Verdict ledgerLoadVerdict(int sw)
{
    if (sw == 1)
        return Verdict::refused(QStringLiteral("해당 장부는 자동 재고정리로 인한 장부이므로 수정이 불가능합니다."));
    return Verdict::done();
}

} // namespace orv::treatment
