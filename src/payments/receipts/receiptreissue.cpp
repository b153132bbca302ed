/*
 * Rebuilds a patient's receipt for a period from the stored fee subtotals, on the current form or
 * on the pre-revision one. Both entry points take the same path: find the latest visit, clear the
 * form, read the subtotals, then write totals and header. During the read, a `place` callback adds
 * each amount to a form cell while countVisit sums the visit-level money into VisitTotals. The
 * totals step then reads the form's cells back and sums them, so clearing, reading and totalling
 * must keep this order.
 */
#include "payments/receipts/receiptreissue.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "billing/engine/class_w_sumprice.h"
#include "billing/receipts/receiptnumbers.h"
#include "billing/receipts/receiptsheets.h"
#include "payments/receipts/paidsums.h"
#include "payments/receipts/receiptsheetedit.h"

#include <QColor>

#include <cmath>

using namespace orv::app;
using orv::billing::slashDate;

namespace orv::payments {

namespace {

// The three pieces are joined as base, optional department, order; the bound values must be
// appended in that same sequence.
constexpr auto kLatestVisit =
    "SELECT number_order_i, ymd_t, bunchojejin_i FROM list WHERE chartno_t = ? AND number_order_i > ?"
    " AND ipwe_i = ? AND ymd_t <= ?";
constexpr auto kLatestVisitKwa = " AND kwa_i = ?";
constexpr auto kLatestVisitOrder = " ORDER BY ymd_t DESC";

// Gives one record per fee row, with the visit's money repeated on each of them, which is why
// countVisit must add it once per visit. The left joins keep subtotals whose visit row is absent;
// their `l.` fields are null.
constexpr auto kSubtotals =
    "SELECT s.chartno_t, s.ymd_t, s.kwa_i, s.ipwe_i, s.row_i, s.he_s, s.su_s, s.je_s,"
    " h.price_so_1_s, h.price_so_2_s, h.price_gasankum_s AS gasankum_s,"
    " l.bunbohum_i, l.price_b_tot_s AS tot_s, l.price_b_bu_s AS bu_s, l.price_b_cho_s AS cho_s,"
    " l.price_b_jang_s AS jang_s, l.price_s_sunapedii_s + l.price_s_sunaped_s AS sunap_s,"
    " l.price_s_hanbul_s AS hanbul_s, l.price_s_sunapedii_s - l.price_s_sunapii_s AS hyunkum"
    " FROM chart_soge s"
    " LEFT JOIN list l ON l.chartno_t = s.chartno_t AND l.ymd_t = s.ymd_t AND l.ipwe_i = s.ipwe_i AND l.kwa_i = s.kwa_i"
    " LEFT JOIN chart_head h ON h.chartno_t = s.chartno_t AND h.ymd_t = s.ymd_t AND h.ipwe_i = s.ipwe_i"
    " AND h.kwa_i = s.kwa_i"
    " WHERE s.ymd_t >= ? AND s.ymd_t <= ? AND s.chartno_t = ?";
constexpr auto kSubtotalsKwa = " AND s.kwa_i = ?";
constexpr auto kSubtotalsOneIpwe = " AND s.ipwe_i = ?";
constexpr auto kSubtotalsTwoIpwe = " AND (s.ipwe_i = ? OR s.ipwe_i = ?)";
// Filtering on a column of the left-joined `list` also drops the subtotals without a visit row, as
// null equals no class.
constexpr auto kSubtotalsClass = " AND l.bunbohum_i = ?";
// countVisit depends on this order: it keeps the rows of one visit together and makes the first
// and last dates read the ends of the period.
constexpr auto kSubtotalsOrder = " ORDER BY s.ymd_t, s.kwa_i, s.ipwe_i, s.row_i";

constexpr short kOutpatient = 1;
constexpr short kInpatient = 2;

qint64 subtotalWon(const QVariant &v) { return std::llround(v.toDouble()); }
// Integer division drops the last digit: 12347 becomes 12340.
qint64 cutDownToTens(qint64 amount) { return amount / 10 * 10; }

// Text that doesn't start with a number gives 0, which the queries here treat as no department
// filter.
short departmentCode(const QString &kwaText) { return short(kwaText.left(2).toInt()); }

// Adds to what the cell already holds, so several fee rows can share one cell; the form has to be
// cleared before a new run.
void addTo(SpreadModel &sheet, int row, int col, qint64 amount)
{
    sheet.setValue(row, col, double(qint64(sheet.value(row, col)) + amount));
}

// Both end rows are included, and each cell is rounded to a whole amount before it is added.
qint64 columnSum(const SpreadModel &sheet, int col, int fromRow, int toRow)
{
    qint64 sum = 0;
    for (int r = fromRow; r <= toRow; ++r)
        sum += qint64(std::llround(sheet.value(r, col)));
    return sum;
}

// The latest outpatient visit up to the period end; false when none (or the
// query failed, recorded for the windows' reporter).
struct LatestVisit {
    bool found = false;
    QString ymd;
    int orderNo = 0;
    int bunChoJeJin = -1;
};

// A `kwa` of 0 searches across departments. The query sorts by date descending, so reading just
// the first record gives the latest visit.
LatestVisit latestVisit(const QString &chartNo, short kwa, const QString &toYmd)
{
    QString sql = QString::fromLatin1(kLatestVisit);
    QVariantList values{chartNo, 0, kOutpatient, toYmd};
    if (kwa != 0) {
        sql += QLatin1String(kLatestVisitKwa);
        values << kwa;
    }
    sql += QLatin1String(kLatestVisitOrder);
    Class_AdoEngine engine;
    Class_W_SubFunction::Ado_Set_TempAdo(engine);
    LatestVisit v;
    if (engine.Open_Rs_I(Sql(sql, values)) == QueryResult::Rows) {
        v.found = true;
        v.ymd = engine.Rs.Text(QStringLiteral("ymd_t")).trimmed();
        v.orderNo = engine.Rs.Int(QStringLiteral("number_order_i"));
        v.bunChoJeJin = engine.Rs.Int(QStringLiteral("bunchojejin_i"));
    }
    engine.Close_Rs();
    engine.Close_Db();
    return v;
}

// One subtotal row as read; `cls` is -1 when the visit has no visit row.
struct SubtotalRow {
    QString chartNo, ymd;
    short kwa = 0, ipwe = 0, feeRow = 0;
    short cls = -1;
    qint64 amount = 0;
};

// The visit totals of the rows read.
struct VisitTotals {
    QString firstYmd, lastYmd;
    qint64 coPay = 0, surcharge = 0, collected = 0, refunded = 0, hyunkum = 0;
    // Visits counted so far, which is also the work sheet row that takes the next key once it is
    // raised.
    int keys = 0;
};

SubtotalRow readRow(const AdoRecordset &rs)
{
    SubtotalRow r;
    r.chartNo = rs.Text(QStringLiteral("chartno_t")).trimmed();
    r.ymd = rs.Text(QStringLiteral("ymd_t")).trimmed();
    r.kwa = short(rs.Int(QStringLiteral("kwa_i")));
    r.ipwe = short(rs.Int(QStringLiteral("ipwe_i")));
    r.feeRow = short(rs.Int(QStringLiteral("row_i")));
    // Read only when not null: class 0 is a real class that countVisit tests for, so a missing
    // visit must stay at -1 to be told apart.
    if (!rs.Fields(QStringLiteral("bunbohum_i")).isNull())
        r.cls = short(rs.Int(QStringLiteral("bunbohum_i")));
    const qint64 je = subtotalWon(rs.Fields(QStringLiteral("je_s")));
    // Fee rows below 5 and fee row 21 count `je_s` alone; the others add `su_s`. With je_s 1000
    // and su_s 500, fee row 4 gives 1000 and fee row 5 gives 1500.
    r.amount = (r.feeRow < 5 || r.feeRow == 21) ? je : je + subtotalWon(rs.Fields(QStringLiteral("su_s")));
    return r;
}

// Adds a visit's totals once per visit key and writes the key on the work sheet.
void countVisit(const SubtotalRow &r, const AdoRecordset &rs, QString &prevKey, VisitTotals &t, SpreadModel &work)
{
    // Date, department and in/out code identify a visit. Only the previous key is compared, which
    // is enough because the query returns a visit's rows next to each other.
    const QString key = r.ymd + u'^' + QString::number(r.kwa) + u'^' + QString::number(r.ipwe);
    if (key == prevKey)
        return;
    prevKey = key;
    if (t.firstYmd.isEmpty())
        t.firstYmd = r.ymd;
    t.lastYmd = r.ymd;
    ++t.keys;
    if (work.MaxRows() < t.keys)
        work.setMaxRows(t.keys);
    work.setText(t.keys, 1, key);
    auto add = [&rs](qint64 &sum, const char *field) {
        const QVariant v = rs.Fields(QString::fromLatin1(field));
        if (!v.isNull())
            sum += subtotalWon(v);
    };
    // For classes 0 and 6 the visit's whole total is taken as the patient's share; for the others
    // it is `price_b_bu_s`.
    add(t.coPay, (r.cls == 0 || r.cls == 6) ? "tot_s" : "bu_s");
    add(t.surcharge, "gasankum_s");
    add(t.collected, "sunap_s");
    add(t.refunded, "hanbul_s");
    add(t.hyunkum, "hyunkum");
}

// Reads the subtotal rows of the query, placing each amount through `place`
// (fee row, whether the class counts it insured, amount). False when the
// query failed or found nothing.
template <typename Place>
bool readSubtotals(const Sql &q, SpreadModel &work, VisitTotals &t, ReissuedVisit *loaded, Place place)
{
    Class_AdoEngine engine;
    Class_W_SubFunction::Ado_Set_TempAdo(engine);
    bool any = false;
    if (engine.Open_Rs_I(q) == QueryResult::Rows) {
        QString prevKey;
        for (; !engine.Rs.Eof(); engine.Rs.MoveNext()) {
            any = true;
            const SubtotalRow r = readRow(engine.Rs);
            // A subtotal without a visit row is still placed on the form below, but adds nothing
            // to the visit totals and doesn't name the loaded visit.
            if (r.cls >= 0) {
                if (loaded) {
                    // Overwritten on each such row, so after the loop it names the last visit
                    // read.
                    loaded->chartNo = r.chartNo;
                    loaded->ymd = r.ymd;
                    loaded->kwa = r.kwa;
                    loaded->ipwe = r.ipwe;
                }
                countVisit(r, engine.Rs, prevKey, t, work);
            }
            // Without a visit row the amount is sorted into insured or not as class 0 would be.
            const short cls = r.cls >= 0 ? r.cls : short(0);
            place(r.feeRow, Class_W_SumPrice::TotalPrice_Hap_B(cls, r.feeRow, 0), r.amount);
        }
    }
    engine.Close_Rs();
    engine.Close_Db();
    // True as soon as one record was read, even if none of them had a visit row.
    return any;
}

void clearWork(SpreadModel &work)
{
    // Keys of an earlier, longer period would otherwise remain below the new ones.
    work.clearText(1, 1, 1, -1);
}

// The current form's cell of a fee row: its sheet row and whether the
// column follows the class (column 4 insured, 5 not) or is always 5.
struct FormCell {
    int row;
    bool byClass;
};

// Maps by first match. With an insured class, fee row 7 goes to (10, 4); fee row 51 goes to (10,
// 5) whatever the class, because its `byClass` is false.
FormCell currentFormCell(int r)
{
    auto in = [r](int a, int b) { return r >= a && r <= b; };
    if (r == 2 || r == 3 || in(5, 18)) return {10, true};
    if (r == 4 || in(19, 21)) return {13, true};
    if (in(22, 26)) return {14, true};
    if (r == 27) return {15, true};
    if (r == 28) return {21, true};
    if (r == 29) return {22, true};
    if (r == 30 || r == 31 || r == 33) return {16, true};
    if (r == 32) return {27, true};
    if (in(34, 38)) return {17, true};
    if (r == 39 || r == 40) return {18, true};
    if (r == 41) return {23, true};
    if (r == 42) return {24, true};
    if (r == 44) return {28, true};
    if (r == 45) return {26, true};
    if (r == 49) return {25, true};
    if (r == 51 || r == 52) return {10, false};
    if (r == 53 || r == 54) return {13, false};
    if (r == 55) return {14, false};
    if (r == 56) return {15, false};
    if (r == 57) return {21, false};
    if (r == 58) return {22, false};
    if (r == 59 || r == 60 || r == 62) return {16, false};
    if (r == 61) return {27, false};
    if (r == 63 || r == 64) return {17, false};
    if (r == 65) return {18, false};
    if (r == 66) return {23, false};
    if (r == 67) return {24, false};
    if (r == 68) return {12, false};
    if (r == 72) return {28, false};
    if (r == 73) return {26, false};
    if (r == 77) return {25, false};
    if (r == 78 || r == 79) return {19, false};
    // Fee rows not named above, such as 1, 43 or 50, gather in row 29, whose column 5 also takes
    // the balancing amount of writeCurrentTotals.
    return {29, true};
}

// The pre-revision form's cells of a fee row: the insured row (column 6;
// 0 when the fee row is always uninsured) and the uninsured row (column 10).
struct OldFormCells {
    int insuredRow;
    int uninsuredRow;
};

// An insured amount of fee row 8 goes to row 12 in column 6, an uninsured one to row 16 in column
// 10. Fee row 42 has insured row 0, so it goes to row 14 in column 10 for any class.
OldFormCells preRevisionCells(int r)
{
    auto in = [r](int a, int b) { return r >= a && r <= b; };
    if (in(2, 18)) return {12, 16};
    if (in(19, 21)) return {16, 13};
    if (in(22, 26)) return {17, 13};
    if (r == 27) return {18, 16};
    if (r == 28) return {19, 16};
    if (r == 29) return {20, 16};
    if (in(30, 33)) return {21, 16};
    if (in(34, 38)) return {13, 12};
    if (r == 39 || r == 40) return {14, 12};
    if (r == 41) return {15, 16};
    if (r == 42 || r == 67) return {0, 14};
    if (in(43, 50)) return {22, 16};
    if (in(53, 55)) return {0, 13};
    if (in(63, 66)) return {0, 12};
    if (r == 77) return {0, 15};
    // Collects the fee rows not named above, such as 1, 51 or 78, in the row that
    // writePreRevisionTotals also uses for balancing.
    return {0, 16};
}

QString departmentLine(short kwa, const SetupKwaSlot &slot)
{
    // With no department chosen, the hospital's own department from the settings is shown.
    return Class_W_Const::Item_Kwa_T(Class_W_Const::Kwa_Position_I(kwa != 0 ? kwa : slot.Hos.Kwa_I));
}

qint64 collectedAmount(const ReissueInputs &in, short kwa, const VisitTotals &t, const SetupKwaSlot &slot,
                       const Class_W_Setup_User &user)
{
    // The visits' own figure, used when neither source below applies and as the fallback when the
    // chosen source sums to zero or less. Collected 12000 less refunded 2000 with an empty
    // passbook sum gives 10000.
    const qint64 own = t.collected - t.refunded;
    const QString chartNo = in.chartNo.trimmed();
    qint64 sum = own;
    // The passbook setting wins over the user's ledger setting; the ledger is asked only when
    // passbooks are off and JubSu_NotJangBoo_B is false.
    if (slot.Jin.Bank_List_Use_B)
        sum = std::llround(Class_W_SubFunction::PassbookPaidSum_S(chartNo, kwa, in.fromYmd, in.toYmd));
    else if (!user.JubSu_NotJangBoo_B)
        sum = std::llround(Class_W_SubFunction::LedgerPaidSum_S(chartNo, kwa, in.fromYmd, in.toYmd));
    return sum > 0 ? sum : own;
}

void writeCurrentTotals(SpreadModel &s, qint64 paid, const VisitTotals &t)
{
    // Books the difference into the uninsured column, so that the patient's share plus that column
    // equals the amount paid. With share 3000, uninsured 5000 and paid 8500, row 29 gains 500 and
    // the column comes to 5500. It must run before the column is summed for row 33.
    addTo(s, 29, 5, paid - (t.coPay + columnSum(s, 5, 10, 31)));
    const qint64 uninsured = columnSum(s, 5, 10, 32);
    s.setValue(33, 5, double(uninsured));
    // Written before the insured sum below, whose range includes row 32; later, the surcharge
    // would be left out of the total.
    s.setValue(32, 4, double(t.surcharge));
    const qint64 insured = cutDownToTens(columnSum(s, 4, 10, 32));
    s.setValue(33, 4, double(insured));
    s.setValue(10, 7, double(insured + uninsured));
    s.setValue(34, 4, double(t.coPay));
    // What is left of the insured total after the patient's share. It uses the total already cut
    // to tens, so the two cells add up to the one in row 33.
    s.setValue(35, 4, double(insured - t.coPay));
    s.setValue(12, 7, double(paid));
    s.setValue(15, 7, double(paid));
}

void writeCurrentHeader(SpreadModel &s, const ReissueInputs &in, short kwa, const VisitTotals &t,
                        const QString &yaKong, const QString &receiptNo, double hyunkum, const SetupKwaSlot &slot)
{
    const Class_W_Setup_Public_Hos &hos = slot.Hos;
    s.setText(6, 2, u' ' + in.chartNo.trimmed());
    s.setText(6, 4, in.name.trimmed());
    // Shows the first and last visit dates actually read, which can be narrower than the period
    // asked for.
    s.setText(6, 5, slashDate(t.firstYmd) + QStringLiteral("부터"));
    s.setText(6, 6, slashDate(t.lastYmd) + QStringLiteral("까지"));
    s.setText(6, 7, yaKong);
    s.setText(8, 2, u' ' + departmentLine(kwa, slot));
    s.setText(8, 6, QStringLiteral("외래"));
    s.setText(8, 7, receiptNo);
    s.setText(36, 4, u' ' + hos.NumberOffice_T);
    s.setText(36, 6, u' ' + hos.NameHospital_T);
    s.setText(37, 4, u' ' + hos.Addr1_T + u' ' + hos.Addr2_T);
    s.setText(38, 4, u' ' + hos.NameCEO_T + QStringLiteral(" (인)"));
    s.setText(38, 6, u' ' + slashDate(in.today));
    s.setValue(35, 7, hyunkum);
    // White text keeps the amount in the cell, where it can be read, without it showing on a white
    // sheet.
    s.setForeColor(35, 7, QColor(Qt::white));
}

// Has to run after totals and header, as it copies finished cells. The text colour goes along so
// that the white amount at (35, 7) stays white in the second copy.
void copyToClinicCopy(SpreadModel &s)
{
    for (int r = 6; r <= 38; ++r)
        for (int c = 2; c <= 7; ++c) {
            s.setText(r, c + kClinicCopyOffset, s.text(r, c));
            s.setForeColor(r, c + kClinicCopyOffset, s.cell(r, c).fore);
        }
}

// Each clause appended must bring its values in the same position, since the parameters are
// matched by order. The last clause may filter by in/out code or, from preRevisionQuery, by
// insurance class.
Sql subtotalQuery(const ReissueInputs &in, short kwa, const char *ipweClause, const QVariantList &ipweValues)
{
    QString sql = QString::fromLatin1(kSubtotals);
    QVariantList values{in.fromYmd, in.toYmd, in.chartNo.trimmed()};
    if (kwa != 0) {
        sql += QLatin1String(kSubtotalsKwa);
        values << kwa;
    }
    sql += QLatin1String(ipweClause);
    values += ipweValues;
    sql += QLatin1String(kSubtotalsOrder);
    return Sql(sql, values);
}

} // namespace

// Index 0 or a negative one gives slot 1; from 1 upwards the index is the slot.
int receiptSlotOfIndex(int index) { return index <= 0 ? 1 : index; }

// A period of several days has no single night or holiday mark, so -1 is passed on instead of the
// latest visit's code.
QString nightHolidayText(int bunChoJeJin, bool singleDay)
{
    return orv::billing::nightHolidayBox(singleDay ? short(bunChoJeJin) : short(-1));
}

ReissuedVisit ReceiptReissue(SpreadModel &sheet, SpreadModel &work, bool twoCopies, const ReissueInputs &in,
                             const SetupKwaSlot &slot, const Class_W_Setup_User &user)
{
    ReissuedVisit loaded;
    const QString chartNo = in.chartNo.trimmed();
    // Returns before anything is cleared, so a blank chart number leaves the sheet as it was.
    if (chartNo.isEmpty())
        return loaded;
    const short kwa = departmentCode(in.kwaText);
    const LatestVisit latest = latestVisit(chartNo, kwa, in.toYmd);
    const QString yaKong = nightHolidayText(latest.found ? latest.bunChoJeJin : -1, in.fromYmd == in.toYmd);
    const float serial = Class_W_SubFunction::Ys_Number_Check(chartNo, in.today, kOutpatient);
    // Dated today rather than on the visit day, with the serial padded to five digits: serial 42
    // ends in "-00042".
    const QString receiptNo = in.today + u'-' + QStringLiteral("%1").arg(qint64(serial), 5, 10, QLatin1Char('0'));

    Class_W_SubFunction::ReceiptSheetClear(sheet, 0);
    clearWork(work);
    VisitTotals t;
    const auto place = [&sheet](short feeRow, bool insured, qint64 amount) {
        const FormCell cell = currentFormCell(feeRow);
        // Column 4 needs both a fee row that follows the class and a class that counts it as
        // insured; everything else lands in column 5.
        addTo(sheet, cell.row, cell.byClass && insured ? 4 : 5, amount);
    };
    // With nothing read, the caller gets an empty visit and the form keeps neither totals nor
    // header.
    if (!readSubtotals(subtotalQuery(in, kwa, kSubtotalsOneIpwe, {kOutpatient}), work, t, &loaded, place))
        return {};
    loaded.hyunkum = double(t.hyunkum);
    writeCurrentTotals(sheet, collectedAmount(in, kwa, t, slot, user), t);
    writeCurrentHeader(sheet, in, kwa, t, yaKong, receiptNo, loaded.hyunkum, slot);
    if (twoCopies)
        copyToClinicCopy(sheet);
    return loaded;
}

namespace {

// Distance in columns from the first copy to the second: amount columns 6 and 10 reappear as 17
// and 21.
constexpr int kOldCopyOffset = 11;

void clearPreRevisionForm(SpreadModel &s)
{
    // The amount columns of both copies, rows 12 to 26. Note that clearText takes the column
    // before the row, while setText takes the row first.
    for (int c : {6, 10, 17, 21})
        s.clearText(c, 12, c, 26);
    for (int c : {4, 7, 9, 15, 18, 20})
        s.setText(10, c, QString());
    // Resets the signature cell to the bare seal mark, so an earlier doctor's name is gone even if
    // no subtotals are found and no header is written.
    s.setText(28, 10, QStringLiteral("(인)"));
    s.setText(28, 10 + kOldCopyOffset, QStringLiteral("(인)"));
}

// Writes into the first copy and the same cell of the second.
void bothCopies(SpreadModel &s, int row, int col, const QString &text)
{
    s.setText(row, col, text);
    s.setText(row, col + kOldCopyOffset, text);
}

void bothCopiesValue(SpreadModel &s, int row, int col, qint64 v) { bothCopies(s, row, col, QString::number(v)); }

Sql preRevisionQuery(const ReissueInputs &in, short kwa)
{
    // 30 to 33 are not insurance classes but choices of visit kind: 30 outpatient and inpatient,
    // 31 Chart_TotLab, 32 outpatient and Chart_TotLab, 33 inpatient. Any other index filters by
    // that class, whatever the visit kind.
    switch (in.classIndex) {
    case 30:
        return subtotalQuery(in, kwa, kSubtotalsTwoIpwe, {kOutpatient, kInpatient});
    case 31:
        return subtotalQuery(in, kwa, kSubtotalsOneIpwe, {Class_W_Const::Chart_TotLab});
    case 32:
        return subtotalQuery(in, kwa, kSubtotalsTwoIpwe, {kOutpatient, Class_W_Const::Chart_TotLab});
    case 33:
        return subtotalQuery(in, kwa, kSubtotalsOneIpwe, {kInpatient});
    default:
        return subtotalQuery(in, kwa, kSubtotalsClass, {in.classIndex});
    }
}

void writePreRevisionTotals(SpreadModel &s, const VisitTotals &t)
{
    // Uses the visits' own figures; unlike collectedAmount, it doesn't consult passbook or ledger
    // sums.
    const qint64 paid = t.collected - t.refunded;
    // Same balancing as on the current form, here in row 16: with share 3000, rows 12 to 16 at
    // 5000 and paid 8500, row 16 gains 500. Row 17, summed next, then shows 5500, and share plus
    // row 17 equals the amount paid.
    bothCopiesValue(s, 16, 10, qint64(std::llround(s.value(16, 10))) + paid - (t.coPay + columnSum(s, 10, 12, 16)));
    bothCopiesValue(s, 17, 10, columnSum(s, 10, 12, 16));
    bothCopiesValue(s, 26, 10, columnSum(s, 10, 18, 25));
    // Row 23 lies inside the insured sum that follows, so the surcharge must be in place first.
    bothCopiesValue(s, 23, 6, t.surcharge);
    const qint64 insured = cutDownToTens(columnSum(s, 6, 12, 23));
    bothCopiesValue(s, 24, 6, insured);
    bothCopiesValue(s, 25, 6, t.coPay);
    const qint64 share = insured - t.coPay;
    // Exactly 3000 still counts as small: insured 12340 with a share of 9340 leaves 3000, so (26,
    // 6) stays blank and (28, 7) shows 0. From 3001 the amount appears in both cells.
    if (share > 3000) {
        bothCopiesValue(s, 26, 6, share);
        bothCopiesValue(s, 28, 7, share);
    } else {
        bothCopies(s, 26, 6, QString());
        bothCopiesValue(s, 28, 7, 0);
    }
    bothCopiesValue(s, 28, 4, paid);
    bothCopiesValue(s, 28, 9, paid);
}

void writePreRevisionHeader(SpreadModel &s, const ReissueInputs &in, short kwa, const VisitTotals &t,
                            const QString &receiptNo, const SetupKwaSlot &slot, const Class_W_Setup_User &user)
{
    const Class_W_Setup_Public_Hos &hos = slot.Hos;
    bothCopies(s, 6, 4, receiptNo);
    bothCopies(s, 6, 9, t.firstYmd + u'~' + t.lastYmd);
    bothCopies(s, 7, 4, hos.NumberOffice_T);
    bothCopies(s, 7, 9, hos.NameHospital_T);
    bothCopies(s, 8, 4, hos.Addr1_T);
    bothCopies(s, 8, 9, hos.NameCEO_T);
    bothCopies(s, 10, 3, in.chartNo.trimmed());
    bothCopies(s, 10, 7, in.name.trimmed());
    bothCopies(s, 10, 9, u' ' + departmentLine(kwa, slot));
    bothCopies(s, 28, 10, user.User_DrName_T + QStringLiteral("(인)"));
    bothCopies(s, 31, 9, hos.NameCEO_T);
    // Cuts the date by position into four, two and two characters, so `today` must be in year,
    // month, day order without separators.
    bothCopies(s, 31, 3, in.today.left(4) + QStringLiteral("년 ") + in.today.mid(4, 2) + QStringLiteral("월 ") +
                       in.today.mid(6, 2) + QStringLiteral("일"));
}

} // namespace

void OldReceiptReissue(SpreadModel &sheet, SpreadModel &work, const ReissueInputs &in, const SetupKwaSlot &slot,
                       const Class_W_Setup_User &user)
{
    const QString chartNo = in.chartNo.trimmed();
    if (chartNo.isEmpty())
        return;
    const short kwa = departmentCode(in.kwaText);
    const LatestVisit latest = latestVisit(chartNo, kwa, in.toYmd);
    // The number is the latest visit's date and its order number, or today with "-1" when there is
    // none; no serial is requested as on the current form.
    const QString receiptNo = latest.found ? latest.ymd + u'-' + QString::number(latest.orderNo)
                                           : in.today + QStringLiteral("-1");
    clearPreRevisionForm(sheet);
    clearWork(work);
    VisitTotals t;
    const auto place = [&sheet](short feeRow, bool insured, qint64 amount) {
        const OldFormCells cells = preRevisionCells(feeRow);
        // Insured row 0 marks a fee row without an insured cell, so its amount goes to column 10
        // even when the class counts it as insured.
        const bool toInsured = cells.insuredRow > 0 && insured;
        const int row = toInsured ? cells.insuredRow : cells.uninsuredRow;
        const int col = toInsured ? 6 : 10;
        addTo(sheet, row, col, amount);
        addTo(sheet, row, col + kOldCopyOffset, amount);
    };
    // No loaded visit is asked for, as this form reports none back. If nothing was read, the
    // cleared form stays without totals and header.
    if (!readSubtotals(preRevisionQuery(in, kwa), work, t, nullptr, place))
        return;
    writePreRevisionTotals(sheet, t);
    writePreRevisionHeader(sheet, in, kwa, t, receiptNo, slot, user);
}

} // namespace orv::payments
