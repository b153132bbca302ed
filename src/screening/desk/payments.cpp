/*
 * Fills the payment grid of one patient from the `list` table and writes a single edited line back
 * to it. Loading puts the date and the amounts into the grid twice, in visible columns and in
 * hidden copies. Saving uses the hidden date to tell a loaded line from a new one, and the hidden
 * total to derive the discount or the actual amount. It reads the typed cells through the number
 * fields that loading attached, so a load has to come before a save.
 */
#include "screening/desk/payments.h"

#include "app/db/adorecordset.h"
#include "app/grid/cellnumbers.h"
#include "app/rules/class_w_const.h"
#include "app/text/hangultext.h"
#include "app/text/numbertext.h"
#include "app/text/trimspaces.h"
#include "screening/catalogue/totlabscreen.h"

using namespace orv::app;

namespace orv::screening {

namespace {

// 12 - 2 = 10: the actual amount in column 5 has its copy in 15 and the total in 6 its copy in 16,
// matching kPayStoredActual and kPayStoredTotal.
constexpr int kCopyOffset = kPayStoredDate - kPayDate;

QString shownDate(const QString &ymd)
{
    const QString t = trimSpaces(ymd);
    return t.size() == 8 ? t.left(4) + u'-' + t.mid(4, 2) + u'-' + t.mid(6, 2) : t;
}

QString amountText(double v) { return QString::number(v, 'f', 0); }

// Payment line `line`'s amount cells take typed numbers by the rule of
// typed numbers: whole won from 0, named by their column's title (row 4).
// The title rows above take none.
void typedAmounts(SpreadModel &g, int line)
{
    // Takes each field's name from row 4, so setupPayGrid must have written the titles before.
    for (const int col : {kPayCash, kPayCard, kPayActual, kPayDiscount})
        g.setNumberField(line, col, amountField(g.text(4, col).simplified()));
}

} // namespace

void setupPayGrid(TotLabScreen &screen)
{
    SpreadModel &g = screen.Sp_W_JangBu;
    g.setMaxCols(kPayCols);
    const char *headers[] = {"일자", "수납한금액(현금)", "수납한금액(카드)", "실수납금액", "총수납금액", "DC 금액", "세트 검진비",
                             "추가 검진비"};
    // Both text arrays hold eight entries for columns 2 to 9; a column added in between needs an
    // entry in each, or the loops read past their end.
    for (int c = kPayDate; c <= kPayExtras; ++c)
        g.setText(0, c, QString::fromUtf8(headers[c - kPayDate]));
    g.setText(0, kPayStoredDate, QStringLiteral("일자"));
    g.setText(0, kPayStoredDate + 1, QStringLiteral("old수납금액"));
    const char *titles[] = {"일    자", "수납한금액(현금)", "수납한금액(카드)", "실수납(검진비)", "총수납(컴퓨터)", "DC 금액",
                            "세트 검진비", "추가 검진비"};
    for (int c = kPayDate; c <= kPayExtras; ++c) {
        g.setText(4, c, QString::fromUtf8(titles[c - kPayDate]));
        g.setText(4, c + kCopyOffset, QString::fromUtf8(titles[c - kPayDate]));
    }
    // Doubles as the mark of a prepared grid: TotLab_LoadPayments runs the setup again while this
    // cell is empty.
    g.setText(3, kPayDate, QStringLiteral("소  계"));
    g.setText(2, 2, QStringLiteral("총미수금액 :"));
    g.setText(2, 5, QStringLiteral("총수납한금액 :"));
    g.setText(2, 8, QStringLiteral("총실수납금액 :"));
    for (int c : {kPayTotal, kPayPackage, kPayExtras})
        g.setLocked(c, true);
    for (int c = kPayStoredDate; c <= kPayCols; ++c)
        g.setColumnHidden(c, true);
}

int TotLab_LoadPayments(TotLabScreen &screen, const QDate &today, AdoConnection &db)
{
    SpreadModel &g = screen.Sp_W_JangBu;
    if (g.MaxCols() < kPayCols || g.text(3, kPayDate).isEmpty())
        setupPayGrid(screen);
    screen.TotLab_ClearPayGrid();
    const QString c = trimSpaces(screen.Mask_W_In);
    if (c.isEmpty())
        return 0;
    const QString todayText = today.toString(QStringLiteral("yyyy-MM-dd"));
    const QString examText = screen.DateCombo_W_YMD.toString(QStringLiteral("yyyy-MM-dd"));
    const QColor blue = WinColor_To_QColor(Class_W_Const::Color_Blue);
    const QColor red = WinColor_To_QColor(Class_W_Const::Color_Red);
    AdoRecordset rs;
    // Field order is column order: field 0 is the date and field n belongs to column n + 2, so
    // price_s_tot_s, field 4, lands in column 6.
    const QueryResult r = rs.Open(
        db, Sql("SELECT ymd_t, price_s_bojung_s, price_s_sunapii_s, price_s_sunap_s, price_s_tot_s, price_s_dc_s, price_b_bu_s, "
                "price_s_bi_s FROM list WHERE ipwe_i = ? AND chartno_t = ? ORDER BY ymd_t ASC",
                {int(Class_W_Const::Chart_TotLab), c}));
    int todayLine = 0;
    double sums[kPayExtras + 1] = {};
    for (; r == QueryResult::Rows && !rs.Eof(); rs.MoveNext()) {
        const QString date = shownDate(rs.Fields(0).toString());
        // A row whose date does not parse gets no line and, as this test precedes the sums, adds
        // nothing to the subtotals.
        if (!QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid())
            continue;
        const int line = g.MaxRows() + 1;
        g.setMaxRows(line);
        g.setText(line, kPayDate, date);
        g.setText(line, kPayStoredDate, date);
        for (int col = kPayCash; col <= kPayExtras; ++col) {
            const double v = rs.Fields(col - kPayDate).toDouble();
            sums[col] += v;
            g.setText(line, col, amountText(v));
            g.setText(line, col + kCopyOffset, amountText(v));
        }
        const bool isToday = date == todayText, isExam = date == examText;
        if (isToday)
            todayLine = line;
        if (isToday || isExam)
            for (int col = 1; col <= kPayCols; ++col)
                g.setBackColor(line, col, isExam ? red : blue);
    }
    const bool found = g.MaxRows() >= kPayFirstLine;
    if (found) {
        for (int col = kPayCash; col <= kPayExtras; ++col)
            g.setText(3, col, amountText(sums[col]));
        // Outstanding: 50000 actual less 20000 cash and 10000 card leaves 20000.
        g.setText(2, 3, amountText(sums[kPayActual] - sums[kPayCash] - sums[kPayCard]));
        g.setText(2, 6, amountText(sums[kPayCash] + sums[kPayCard]));
        g.setText(2, 9, amountText(sums[kPayActual]));
    }
    // With three visits in rows 5 to 7, spare is 8 and the grid ends at 9; the number fields
    // follow so that both new lines get them.
    const int spare = g.MaxRows() + 1;
    g.setMaxRows(spare + 1);
    for (int line = kPayFirstLine; line <= g.MaxRows(); ++line)
        typedAmounts(g, line);
    if (todayLine)
        return todayLine;
    // Only the visible date is filled: the empty stored date makes TotLab_SavePayment treat the
    // line as new.
    g.setText(spare, kPayDate, todayText);
    return spare;
}

Verdict TotLab_SavePayment(TotLabScreen &screen, int row, int col, const QString &userName, const QString &nowHms,
                           bool &saved, AdoConnection &db)
{
    saved = false;
    SpreadModel &g = screen.Sp_W_JangBu;
    if (row < kPayFirstLine || row > g.MaxRows()
        || (col != kPayCash && col != kPayCard && col != kPayActual && col != kPayDiscount))
        return Verdict::done();
    const QString c = trimSpaces(screen.Mask_W_In);
    if (trimSpaces(screen.Panel_W_Inf[0]).isEmpty() || c.isEmpty())
        return Verdict::done();
    const QString date = trimSpaces(g.text(row, kPayDate));
    CellNumbers typed(g);
    const double cash = typed.read(row, kPayCash), card = typed.read(row, kPayCard);
    double actual = typed.read(row, kPayActual), discount = typed.read(row, kPayDiscount);
    if (!typed.ok()) {
        g.setActiveCell(typed.col(), typed.row());
        return typed.verdict();
    }
    const QString stored = trimSpaces(g.text(row, kPayStoredDate));
    const double storedTotal = g.value(row, kPayStoredTotal);
    if (!stored.isEmpty() && stored != QLatin1String("-  -")) {
        // Actual and discount are kept adding up to the stored total: with 80000 stored, a
        // discount of 5000 gives 75000 actual, and 70000 actual gives a discount of 10000.
        if (col == kPayDiscount) {
            actual = storedTotal - discount;
            g.setText(row, kPayActual, amountText(actual));
        } else if (col == kPayActual) {
            discount = storedTotal - actual;
            g.setText(row, kPayDiscount, amountText(discount));
        }
        // Compared with the hidden copy, so an edited date cannot move one visit's amounts to
        // another.
        if (date != stored)
            return Verdict::done();
    } else if (col == kPayActual) {
        // A new line has no stored total to derive a discount from, and the INSERT below carries
        // no actual amount.
        return Verdict::done();
    }
    QDate day = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        day = QDate::fromString(date, QStringLiteral("yyyyMMdd"));
    if (!day.isValid())
        return Verdict::done();
    const QString ymd = day.toString(QStringLiteral("yyyyMMdd"));
    const QString nurse = Class_W_SubFunction::StringOverCheck(userName, 20);
    const QString name = Class_W_SubFunction::StringOverCheck(trimSpaces(screen.Panel_W_Inf[0]), 15);
    const QString age = trimSpaces(screen.Panel_W_Inf[3]);
    // Opened before the SELECT, so the look for an existing row and the write that depends on it
    // share one transaction.
    TransactionScope tx(db);
    if (!tx.ok())
        return Verdict::dbError(db.Errors);
    AdoRecordset rs;
    const QueryResult r = rs.Open(
        db, Sql("SELECT price_s_tot_s FROM list WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = 0 AND ipwe_i = ?",
                {c, ymd, int(Class_W_Const::Chart_TotLab)}));
    if (r == QueryResult::Error)
        return Verdict::dbError(db.Errors);
    const bool exists = r == QueryResult::Rows && !rs.Eof();
    // The actual amount is written only where the visit row already has a total above 0; otherwise
    // price_s_sunap_s keeps its value.
    const bool withActual = exists && rs.Fields(0).toDouble() > 0;
    rs.Close();
    bool ok;
    // Values are bound by position: `actual` follows cash + card exactly when its column is
    // appended, and chart number and date close the list. The literal 25 must stay equal to
    // Chart_TotLab, by which the row was looked up.
    if (exists)
        ok = db.Exec(Sql(QStringLiteral("UPDATE list SET bunjubsu_i = 25, nm_nurse_t = ?, timejinrou_t = ?, nm_t = ?, age_t = ?, "
                                        "price_s_bojung_s = ?, price_s_sunapii_s = ?, price_s_dc_s = ?, price_s_sunapedii_s = ?")
                             + (withActual ? QStringLiteral(", price_s_sunap_s = ?") : QString())
                             + QStringLiteral(" WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = 0 AND ipwe_i = 25"),
                         withActual ? QVariantList{nurse, nowHms, name, age, cash, card, discount, cash + card, actual, c, ymd}
                                    : QVariantList{nurse, nowHms, name, age, cash, card, discount, cash + card, c, ymd}));
    else
        ok = db.Exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunjubsu_i, nm_nurse_t, timejinrou_t, nm_t, age_t, "
                         "price_s_bojung_s, price_s_sunapii_s, price_s_dc_s, price_s_sunapedii_s) "
                         "VALUES (?, ?, 0, 25, 25, ?, ?, ?, ?, ?, ?, ?, ?)",
                         {c, ymd, nurse, nowHms, name, age, cash, card, discount, cash + card}));
    if (!ok || !tx.commit())
        return Verdict::dbError(db.Errors);
    saved = true;
    return Verdict::told(QStringLiteral("장부를 저장하였습니다."));
}

// The tips for actual amount and discount describe the derivation in TotLab_SavePayment and have
// to change with it.
QString payCellTip(int row, int col)
{
    if (row < kPayFirstLine)
        return {};
    switch (col) {
    case kPayDate: return QStringLiteral("해당칸을 더블클릭하면 날짜를 선택 할수 있습니다.");
    case kPayCash: return QStringLiteral("현금 수납 또는 선납일 경우 입력합니다.");
    case kPayCard: return QStringLiteral("카드 수납 또는 선납일 경우 입력합니다.");
    case kPayActual:
        return QStringLiteral("DC를 뺀 실제 수납 해야할 총금액 입니다. 수납액보다 작은 금액을 입력하면 자동으로 DC됩니다.");
    case kPayDiscount: return QStringLiteral("DC를 입력하면 자동으로 실제수납액이 DC만큼 빼집니다.");
    default: return {};
    }
}

} // namespace orv::screening
