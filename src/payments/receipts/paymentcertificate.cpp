/*
 * Fills two kinds of sheet from a visit list: a payment statement computed from the list's totals
 * row, and a payment certificate built from its ticked rows. For the certificate the head is
 * written and old lines are emptied first, then the visits are read from the database if wanted,
 * and last the ticked rows go to the form and the text lines while being summed. The visit list is
 * the shared state between reading and building, so ticks set by the user take effect when the
 * certificate is rebuilt without reading. Amounts pass through the sheets as text and are turned
 * back into whole numbers before any sum.
 */
#include "payments/receipts/paymentcertificate.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/text/numbertext.h"
#include "billing/receipts/receiptsheets.h"

#include <QColor>
#include <QDate>

#include <cmath>

using namespace orv::app;
using orv::billing::slashDate;

namespace orv::payments {

namespace {

// Classes 0-5 are outpatient; an inpatient class counts on its receipt row (ipwe_i 3).
constexpr auto kPaidVisits =
    "SELECT price_s_tot_s, price_b_tot_s, price_b_cho_s, price_b_bu_s, ymd_t,"
    " COALESCE(price_s_sunapedii_s, 0) + COALESCE(price_s_sunaped_s, 0) AS sunap_s,"
    " price_s_bi_s, price_s_hanbul_s, bunbohum_i FROM list"
    " WHERE chartno_t = ? AND ymd_t >= ? AND ymd_t <= ?"
    " AND ((bunbohum_i >= ? AND bunbohum_i <= ?) OR (bunbohum_i > ? AND ipwe_i = ?))"
    " AND COALESCE(price_s_sunapedii_s, 0) + COALESCE(price_s_sunaped_s, 0) > ?";
// Goes between kPaidVisits and kPaidVisitsOrder, so its value must be the last one bound.
constexpr auto kPaidVisitsKwa = " AND kwa_i = ?";
constexpr auto kPaidVisitsOrder = " ORDER BY ymd_t";

constexpr short kLastOutpatientClass = 5;
constexpr short kReceiptRow = 3;
constexpr int kFormVisits = 40;
constexpr int kFirstFormRow = 8;
// Directly below the last visit row: 8 + 40 = 48.
constexpr int kFormSumsRow = 48;

// Grouping commas are removed before reading, so "12,300" gives 12300. A text that is no number
// counts 0, and fractions are rounded to the nearest whole.
qint64 wholeNumber(const QString &text)
{
    const std::optional<double> v = decimalNumber(QString(text).remove(u','));
    return v ? std::llround(*v) : 0;
}

// The three spellings are tried in turn; when none fits, the returned date is invalid and the
// caller has to check it.
QDate readDate(const QString &text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("yyyy/MM/dd"));
    return d;
}

// Puts the earlier day first whichever way the visit list is sorted. The days are compared as
// dates, but the cells' own trimmed texts are printed, so their spelling is kept.
QString periodLine(const QString &a, const QString &b)
{
    const QDate da = readDate(a), db = readDate(b);
    if (!da.isValid() || !db.isValid())
        return {};
    return da <= db ? a.trimmed() + u'~' + b.trimmed() : b.trimmed() + u'~' + a.trimmed();
}

void statementLine(SpreadModel &s, int row, const QString &text, qint64 amount)
{
    s.setText(row, 2, text);
    s.setText(row, 7, QString::number(amount));
}

} // namespace

void VisitPaymentBreakdown(SpreadModel &receipt, const SpreadModel &visits, const QString &chartNo,
                           const QString &name, const Class_W_Setup_Public_Hos &hos, const QString &today)
{
    // Row 3 holds the totals and visits start at row 4, so fewer than 4 rows means that no visit
    // is listed.
    if (chartNo.trimmed().isEmpty() || name.trimmed().isEmpty() || visits.MaxRows() < 4)
        return;
    const qint64 a = wholeNumber(visits.text(3, 2));
    const qint64 b = wholeNumber(visits.text(3, 7));
    const qint64 m = wholeNumber(visits.text(3, 12));
    const qint64 r = wholeNumber(visits.text(3, 13)) + wholeNumber(visits.text(3, 14));
    const qint64 f = wholeNumber(visits.text(3, 15));
    const qint64 k = wholeNumber(visits.text(3, 16));

    // clearText takes column before row, unlike setText: this empties columns 2 to 7 of rows 12 to
    // 24. The number of statement lines varies, so a longer earlier statement would otherwise
    // leave lines behind.
    receipt.clearText(2, 12, 7, 24);
    receipt.setText(3, 6, name);
    receipt.setText(4, 4, hos.NumberOffice_T);
    receipt.setText(5, 4, hos.NameHospital_T);
    receipt.setText(5, 7, hos.NameCEO_T);
    receipt.setText(6, 4, hos.Addr1_T + hos.Addr2_T);
    receipt.setText(9, 2, QStringLiteral("   ") + today.left(4) + u'-' + today.mid(4, 2) + u'-' + today.mid(6, 2));
    receipt.setText(9, 5, QString::number(a));

    statementLine(receipt, 12, QStringLiteral("진료비 납부금액"), a);
    receipt.setText(25, 7, QString::number(a));
    receipt.setText(13, 2, periodLine(visits.text(4, 1), visits.text(visits.MaxRows(), 1)));
    receipt.setText(14, 2, QStringLiteral("----- 내  용 -----"));
    statementLine(receipt, 15, QStringLiteral("총본인부담금"), b);
    // The row moves on just for lines that are written, so the closing line follows without a gap.
    // With b = 30000, r = 5000, m = 10000 and f + k = 0, rows 16 and 17 take r and m, and row 18
    // shows 25000.
    int row = 16;
    if (r > 0)
        statementLine(receipt, row++, QStringLiteral("+미수입금"), r);
    if (m > 0)
        statementLine(receipt, row++, QStringLiteral("-미수금"), m);
    if (f + k > 0)
        statementLine(receipt, row++, QStringLiteral("-환불및보정금"), f + k);
    // Computed from the parts, while rows 12 and 25 show the list's own total a.
    statementLine(receipt, row, QStringLiteral("=진료비 납부금액"), b + r - m - f - k);
}

QString certificateAmountLine(qint64 t, qint64 i, qint64 p, qint64 q)
{
    // 10 + 9 + 9 + 9 and three blanks make 40. The widths are minimums: a longer number is not cut
    // but lengthens the line.
    return QStringLiteral("%1 %2 %3 %4").arg(t, 10).arg(i, 9).arg(p, 9).arg(q, 9);
}

namespace {

void headCertificate(const CertificateSheets &s, const CertificateInputs &in, const Class_W_Setup_Public_Hos &hos)
{
    const QString name = in.name.trimmed();
    // Cuts the text back to its eight head rows. appendLine writes below the last row, so new
    // lines start at row 9 and those of an earlier build are gone.
    s.text.setMaxRows(8);
    s.text.setText(4, 1, QStringLiteral("[성명:") + name + QStringLiteral("][주민번호:") + in.juMin + u']');
    // Empties the visit rows 8 to 47, and the next call the sums row 48; with fewer ticks than
    // last time old visits would otherwise remain on the form.
    s.form.clearText(1, kFirstFormRow, -1, kFirstFormRow + kFormVisits - 1);
    s.form.clearText(3, kFormSumsRow, -1, kFormSumsRow);
    s.form.setText(5, 3, u' ' + name);
    s.form.setText(5, 6, u' ' + in.juMin);
    s.form.setText(49, 3, u' ' + hos.NumberOffice_T);
    s.form.setText(49, 6, u' ' + hos.NameHospital_T);
    s.form.setText(50, 3, u' ' + hos.Addr1_T + u' ' + hos.Addr2_T);
    s.form.setText(51, 3, u' ' + hos.NameCEO_T);
    s.form.setText(51, 6, u' ' + slashDate(in.today));
}

void addVisitRow(SpreadModel &g, const AdoRecordset &rs)
{
    const int row = g.MaxRows() + 1;
    g.setMaxRows(row);
    const short cls = short(rs.Int(QStringLiteral("bunbohum_i")));
    const qint64 paid = std::llround(rs.Num(QStringLiteral("sunap_s")));
    const qint64 insurer = std::llround(rs.Num(QStringLiteral("price_b_cho_s")));
    // For classes 0 and 6 the insurer's share is left out: paid 10000 gives total 10000, insurer
    // 0, patient 10000. For other classes the total is insurer plus paid, so 7000 and 3000 give
    // 10000, 7000, 3000. Column 7 starts out equal to the paid amount in both cases.
    const bool general = cls == 0 || cls == 6;
    g.setChecked(row, 1, true);
    g.setText(row, 2, slashDate(rs.Text(QStringLiteral("ymd_t")).trimmed()));
    g.setText(row, 3, cls <= kLastOutpatientClass ? QStringLiteral("외래") : QStringLiteral("입원"));
    g.setText(row, 4, QString::number(general ? paid : insurer + paid));
    g.setText(row, 5, QString::number(general ? 0 : insurer));
    g.setText(row, 6, QString::number(paid));
    g.setText(row, 7, QString::number(paid));
    if (general)
        for (int c = 1; c <= 7; ++c)
            g.setForeColor(row, c, QColor(Qt::red));
}

// Reads the paid visits into the visit list; false when none was found.
bool readPaidVisits(SpreadModel &g, const CertificateInputs &in)
{
    QString sql = QString::fromLatin1(kPaidVisits);
    // Bound by position: classes 0 to 5, or a class above 5 with ipwe_i 3, and a collected sum
    // above 0. Visits on which nothing was paid are therefore not listed.
    QVariantList values{in.chartNo.trimmed(), in.fromYmd, in.toYmd, 0, kLastOutpatientClass, kLastOutpatientClass,
                        kReceiptRow, 0};
    if (in.kwaIndex > 0) {
        sql += QLatin1String(kPaidVisitsKwa);
        // The department number is read from the first two characters of the combo text, so its
        // entries must begin with it.
        values << in.kwaText.left(2).toInt();
    }
    sql += QLatin1String(kPaidVisitsOrder);
    Class_AdoEngine engine;
    Class_W_SubFunction::Ado_Set_TempAdo(engine);
    if (engine.Open_Rs_I(Sql(sql, values)) == QueryResult::Rows)
        for (; !engine.Rs.Eof(); engine.Rs.MoveNext())
            addVisitRow(g, engine.Rs);
    engine.Close_Rs();
    engine.Close_Db();
    // Tells whether this read found visits just because the caller emptied the list before; a
    // failed read gives false as well.
    return g.MaxRows() > 0;
}

void appendLine(SpreadModel &text, const QString &line)
{
    const int row = text.MaxRows() + 1;
    text.setMaxRows(row);
    text.setText(row, 1, line);
}

void closeCertificateText(SpreadModel &text, qint64 st, qint64 si, qint64 sp, qint64 sq,
                          const Class_W_Setup_Public_Hos &hos, const QString &today)
{
    const QString dashes(40, u'-');
    const QString equals(40, u'=');
    // The order here is the printed order. The address takes two lines, its bracket opening on the
    // first and closing on the second.
    const QString lines[] = {
        dashes,
        QStringLiteral("소계 [총액] [보험자][환자부담][소득공제]"),
        dashes,
        certificateAmountLine(st, si, sp, sq),
        equals,
        QStringLiteral("[사업자등록번호 : ") + hos.NumberOffice_T + u']',
        QStringLiteral("[사 업 자 상 호 : ") + hos.NameHospital_T + u']',
        QStringLiteral("[소재지 : ") + hos.Addr1_T,
        u' ' + hos.Addr2_T + u']',
        QStringLiteral("[대표자명 : ") + hos.NameCEO_T + QStringLiteral(" (인)]"),
        QStringLiteral("[발행일자 : ") + slashDate(today) + u']',
        equals,
        QStringLiteral("※이 납압확인서는 소득세법상 의료비 공제"),
        QStringLiteral("신청에 사용할 수 있습니다."),
        dashes,
        QStringLiteral("주:소득세법시행령 제110조제2항에 따라 환"),
        QStringLiteral("자부담액중 미용.성형수술을 위한 비용 및"),
        QStringLiteral("건강증진을 위한 의약품 구입비용은 소득공"),
        QStringLiteral("제 대상액에 포함되지 않습니다."),
        equals,
    };
    for (const QString &line : lines)
        appendLine(text, line);
}

void buildFromTicked(const CertificateSheets &s, const Class_W_Setup_Public_Hos &hos, const QString &today)
{
    qint64 st = 0, si = 0, sp = 0, sq = 0;
    int n = 0;
    for (int r = 1; r <= s.visits.MaxRows(); ++r) {
        if (!s.visits.checked(r, 1))
            continue;
        const QString d = s.visits.text(r, 2), g = s.visits.text(r, 3);
        const qint64 t = wholeNumber(s.visits.text(r, 4)), i = wholeNumber(s.visits.text(r, 5)),
                     p = wholeNumber(s.visits.text(r, 6)), q = wholeNumber(s.visits.text(r, 7));
        // n counts ticked rows, not list rows, so the form has no gaps: the first goes to row 8,
        // the fortieth to row 47. With 45 ticked the last five are missing from the form's rows
        // but are still in the text lines and in the sums.
        if (++n <= kFormVisits) {
            const int row = kFirstFormRow - 1 + n;
            s.form.setText(row, 2, d);
            s.form.setText(row, 3, g);
            s.form.setText(row, 4, QString::number(t));
            s.form.setText(row, 5, QString::number(i));
            s.form.setText(row, 6, QString::number(p));
            // Copied as it stands in the list, while the other amounts are rewritten as plain
            // digits; the sum uses its whole-number reading.
            s.form.setText(row, 7, s.visits.text(r, 7));
        }
        // Padded or cut to exactly 23 characters, so the visit kind starts in the same column on
        // each line.
        appendLine(s.text, (u'[' + d + u']').leftJustified(23, u' ', true) + QStringLiteral(" [") + g + u']');
        appendLine(s.text, certificateAmountLine(t, i, p, q));
        st += t;
        si += i;
        sp += p;
        sq += q;
    }
    s.form.setText(kFormSumsRow, 4, QString::number(st));
    s.form.setText(kFormSumsRow, 5, QString::number(si));
    s.form.setText(kFormSumsRow, 6, QString::number(sp));
    s.form.setText(kFormSumsRow, 7, QString::number(sq));
    closeCertificateText(s.text, st, si, sp, sq, hos, today);
}

} // namespace

void PaymentCertificate(const CertificateSheets &sheets, bool requery, const CertificateInputs &in,
                        const Class_W_Setup_Public_Hos &hos, bool &loading)
{
    if (in.chartNo.trimmed().isEmpty() || in.name.trimmed().isEmpty())
        return;
    // Must run before the building step, which appends to the text sheet and relies on the old
    // lines being gone.
    headCertificate(sheets, in, hos);
    // With requery true the list is taken as it stands, with its present ticks and amounts.
    if (!requery) {
        sheets.visits.setMaxRows(0);
        loading = true;
        // On this return the sheets already carry the new head and emptied visit rows, but no sums
        // and no closing lines.
        if (!readPaidVisits(sheets.visits, in))
            return;
        loading = false;
    }
    buildFromTicked(sheets, hos, in.today);
}

} // namespace orv::payments
