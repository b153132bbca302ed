/*
 * Classifies order lines by code ending, class, category and price, and builds the texts the
 * papers print for them. The tests and text helpers work on one line at a time and keep no state.
 * Names is the exception: its constructor reads the names of a whole set of lines in batches, and
 * `of` then answers from that table without touching the database.
 */
#include "billing/prescriptions/orderlines.h"

#include "app/db/class_adoengine.h"
#include "app/rules/class_w_const.h"
#include "chart/records/class_w_rec_chart_slip.h"
#include "masterdata/usage/class_w_yb.h"

using namespace orv::app;

namespace orv::billing::OrderLines {

namespace {

// The Korean name of the newest version of one code, with the code's place
// among those asked; joined by UNION ALL for several codes.
constexpr auto kNewestKoreanName = "SELECT CAST(? AS integer) AS n, nmk_t FROM (SELECT nmk_t FROM medi "
                                   "WHERE CI_EQ(code_t, ?) ORDER BY ymd_t DESC LIMIT ?) AS v%1";
// Bound to the LIMIT, which after the descending sort by ymd_t keeps the newest row.
constexpr int kNewestVersion = 1;
// Codes asked in one statement.
constexpr qsizetype kCodesAStatement = 100;
constexpr int kCodeWidth = 10;

bool drugClassIn(short v, short lo, short hi) { return v >= lo && v <= hi; }
// For these two classes the tests below go by the category BunILBan_I instead of the class.
bool generalClass(short b) { return b == 0 || b == 1; }

} // namespace

bool codeEndsWith(const Class_W_Rec_Chart_Slip &line, const char *ops)
{
    const QString code = line.Code_T.trimmed();
    // `ops` is a set of single characters, so "-+" matches either ending. The empty test comes
    // first because an empty string has no last character.
    return !code.isEmpty() && QString::fromLatin1(ops).contains(code.back());
}

bool prescriptionDrug(const Class_W_Rec_Chart_Slip &line)
{
    const short b = line.BunBoHum_I;
    const bool drug = generalClass(b) ? drugClassIn(line.BunILBan_I, 3, 4) : drugClassIn(b, 12, 15);
    // The price is required only of lines that qualify by class or category; operator lines
    // qualify without one.
    return (drug && line.PriceJe_S != 0) || (codeEndsWith(line, "-+") && drugClassIn(line.WonBon_BunBoHum_I, 12, 15))
           || codeEndsWith(line, "#");
}

bool injection(const Class_W_Rec_Chart_Slip &line)
{
    const short b = line.BunBoHum_I;
    return generalClass(b) ? line.BunILBan_I == 5 : drugClassIn(b, 16, 22);
}

bool pricedInjection(const Class_W_Rec_Chart_Slip &line)
{
    return line.Sw_I == Class_W_Const::Slip_Medi_I && line.PriceJe_S > 0 && injection(line);
}

bool listedInjection(const Class_W_Rec_Chart_Slip &line, bool inHouseToo)
{
    // A line with Ps_I 0 passes only with `inHouseToo`.
    if (line.Sw_I == Class_W_Const::Slip_Medi_I && injection(line) && line.PriceJe_S != 0
        && (line.Ps_I != 0 || inHouseToo))
        return true;
    // Neither Sw_I nor the price is tested for these operator lines.
    return inHouseToo && codeEndsWith(line, "-+") && drugClassIn(line.WonBon_BunBoHum_I, 16, 22);
}

QString marks(const Class_W_Rec_Chart_Slip &line)
{
    QString m;
    if (codeEndsWith(line, "*"))
        m += QStringLiteral("부담100%");
    // Both marks can appear: a class 0 line whose code ends in "*" gives "부담100%비급여".
    if (codeEndsWith(line, "-+") || line.BunBoHum_I < 2)
        m += QStringLiteral("비급여");
    return m;
}

QString codePart(const Class_W_Rec_Chart_Slip &line)
{
    // Cutting before padding gives exactly ten characters, so the name that follows starts at the
    // same offset in each row.
    return line.CodeY_T.left(kCodeWidth).leftJustified(kCodeWidth, QLatin1Char(' '));
}

Names::Names(std::span<const Class_W_Rec_Chart_Slip> lines, bool ownNames, AdoConnection *db) : m_own(ownNames)
{
    if (ownNames)
        return;
    QStringList codes;
    // A null code is bound as no value, which finds no row.
    for (const Class_W_Rec_Chart_Slip &line : lines)
        if (!line.Code_T.isNull() && !codes.contains(line.Code_T))
            codes << line.Code_T;
    AdoConnection &conn = db ? *db : programDb();
    for (qsizetype from = 0; from < codes.size(); from += kCodesAStatement) {
        const QStringList part = codes.mid(from, kCodesAStatement);
        QStringList reads;
        QVariantList args;
        for (qsizetype i = 0; i < part.size(); ++i) {
            // The index is used twice: as text it makes the subquery's alias unique (v0, v1), and
            // as a bound value it comes back in column n.
            reads << QString::fromLatin1(kNewestKoreanName).arg(i);
            args << int(i) << part.at(i) << kNewestVersion;
        }
        AdoRecordset rs;
        // A batch that fails or finds nothing is skipped; its lines fall back to their own names
        // and later batches are still read.
        if (Class_W_SubFunction::Open_TempRs_I(conn, rs, Sql(reads.join(QStringLiteral(" UNION ALL ")), args))
            != QueryResult::Rows)
            continue;
        // Column n leads back to the code as the line spells it. The rows of a UNION ALL have no
        // promised order, and the match ignores case, so neither position nor stored code would
        // serve.
        for (; !rs.Eof(); rs.MoveNext())
            m_byCode.insert(part.value(rs.Int(QStringLiteral("n"))), rs.Text(QStringLiteral("nmk_t")).trimmed());
    }
}

QString Names::of(const Class_W_Rec_Chart_Slip &line) const
{
    if (m_own || line.Code_T.isNull())
        return line.Nm_T;
    const auto found = m_byCode.constFind(line.Code_T);
    return found == m_byCode.cend() ? line.Nm_T : *found;
}

QString usageText(const Class_W_Rec_Chart_Slip &line)
{
    return Yb().Yb_To_Text_T(line.YB_T, line.BunBoHum_I, line.BunILBan_I, true);
}

// Twelve significant digits hide binary rounding: 0.1 + 0.2 prints as "0.3", and 3.0 as "3".
QString number(double v) { return QString::number(v, 'g', 12); }

} // namespace orv::billing::OrderLines
