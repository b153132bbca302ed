/*
 * Builds the WHERE clause, with its bound values, that the payment lists put behind their own
 * SELECT. A ListQueryParams from registerParams, visitListParams or ledgerParams says which
 * columns and rules a list has, a PaymentListFilter says what the user chose, and listConditions
 * joins the two. listPeriod settles the dates for both the query and the period text. Text and
 * values grow side by side, so an added placeholder needs its value appended at the same point.
 */
#include "payments/lists/paymentlistfilter.h"

#include "app/db/sqldialect.h"
#include "app/rules/class_w_const.h"

#include <QDate>

using namespace orv::app;

namespace orv::payments {

namespace {

// An inpatient's receipt row in `list` (beside the admission row, 2).
constexpr int kInpatientReceipt = 3;

// Text that is not eight characters long is shown as it is.
QString listPeriodDate(const QString &ymd)
{
    return ymd.size() == 8 ? ymd.left(4) + QLatin1Char('-') + ymd.mid(4, 2) + QLatin1Char('-') + ymd.mid(6, 2) : ymd;
}

// The last day of a month leads to the first of the next; text that is no valid date comes back
// unchanged.
QString periodDayAfter(const QString &ymd)
{
    const QDate d = QDate::fromString(ymd, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.addDays(1).toString(QStringLiteral("yyyyMMdd")) : ymd;
}

QString aliased(const ListQueryParams &p, const char *name)
{
    const QString c = QString::fromLatin1(name);
    return p.alias.isEmpty() ? c : p.alias + QLatin1Char('.') + c;
}

QString aliased(const ListQueryParams &p, const QString &name)
{
    return p.alias.isEmpty() ? name : p.alias + QLatin1Char('.') + name;
}

// Date and time as one text; the normal mode pads the time with zeros to
// ten characters first. Compared by bytes on both databases.
QString timeStampExpr(const ListQueryParams &p, bool oneDay, const QSqlDatabase &db)
{
    const QString date = aliased(p, "ymd_t");
    const QString time = aliased(p, p.timeColumn);
    const QString joined = oneDay ? date + QStringLiteral(" || ") + time
                                  : date + QStringLiteral(" || substr(") + time + QStringLiteral(" || '00000000', 1, 10)");
    return SqlDialect::bytewise(db, joined);
}

// Indexes 30 to 33 are groups tested by ipwe_i; any other index is compared with bunbohum_i
// itself. With `receipts`, possible only for the visit list, the inpatient's receipt row counts
// instead of the admission row.
void insuranceClassCondition(const PaymentListFilter &f, const ListQueryParams &p, QString &sql, QVariantList &args)
{
    const QString ipwe = aliased(p, "ipwe_i");
    const QString bunbohum = p.classAlias + QStringLiteral(".bunbohum_i");
    const bool receipts = p.classRule == ListQueryParams::ClassRule::Visit && f.ipYsAfterSunap;
    switch (f.classIndex) {
    case 30:
        if (receipts) {
            // The net effect is to leave out the admission row and keep the receipt row; without
            // `receipts`, group 30 adds no condition at all.
            sql += QStringLiteral(" AND ((%1 <> ? AND %1 <> ?) OR %1 = ?)").arg(ipwe);
            args << int(Class_W_Const::Chart_IpWon) << kInpatientReceipt << kInpatientReceipt;
        }
        break;
    case 31:
        sql += QStringLiteral(" AND %1 = ?").arg(ipwe);
        args << int(Class_W_Const::Chart_TotLab);
        break;
    case 32:
        sql += QStringLiteral(" AND (%1 = ? OR %1 = ?)").arg(ipwe);
        args << int(Class_W_Const::Chart_WeRe) << int(Class_W_Const::Chart_TotLab);
        break;
    case 33:
        sql += QStringLiteral(" AND %1 = ?").arg(ipwe);
        args << (receipts ? kInpatientReceipt : int(Class_W_Const::Chart_IpWon));
        break;
    default:
        sql += QStringLiteral(" AND %1 = ?").arg(bunbohum);
        args << f.classIndex;
        break;
    }
}

} // namespace

ListPeriod listPeriod(const PaymentListFilter &f)
{
    ListPeriod out;
    // A chart number or access level 2 opens the full range d0 to d1; without either, d1 is
    // ignored.
    out.oneDay = f.sunapLevel != 2 && f.chartNo.trimmed().isEmpty();
    out.from = f.d0;
    // With the default window the day runs overnight, from 18:00:00 on d0 to 07:59:59 on the day
    // after, so the bound on ymd_t has to reach into that second day.
    const QString end = out.oneDay ? (f.timeWindow ? periodDayAfter(f.d0) : f.d0) : f.d1;
    out.to = end;
    out.text = QStringLiteral("기간 : ") + listPeriodDate(f.d0);
    if (f.timeWindow) {
        const QString start = f.startHour + QLatin1Char(':') + f.startMinute + QStringLiteral(":00");
        const QString stop = f.endHour + QLatin1Char(':') + f.endMinute + QStringLiteral(":59");
        out.lower = f.d0 + start;
        out.upper = end + stop;
        out.text += QLatin1Char(' ') + start + QStringLiteral(" ~ ") + listPeriodDate(end) + QLatin1Char(' ') + stop;
    } else {
        out.text += QStringLiteral(" ~ ") + listPeriodDate(end);
    }
    return out;
}

ListQueryParams registerParams()
{
    ListQueryParams p;
    p.alias = QStringLiteral("b");
    p.timeColumn = QStringLiteral("TimeSuNap_T");
    p.collectorColumn = QStringLiteral("Nm_SuNap_T");
    p.paidFlag = true;
    p.deletedFlag = true;
    p.classRule = ListQueryParams::ClassRule::Register;
    p.classAlias = QStringLiteral("l");
    p.generalSwitch = true;
    return p;
}

ListQueryParams visitListParams()
{
    ListQueryParams p;
    p.alias = QStringLiteral("L");
    p.timeColumn = QStringLiteral("timejinrou_t");
    p.collectorColumn = QStringLiteral("nm_nurse_t");
    p.paidFlag = true;
    p.classRule = ListQueryParams::ClassRule::Visit;
    p.classAlias = QStringLiteral("L");
    p.generalSwitch = true;
    // Lists a visit only when at least one of these amounts is above 0. The text has no
    // placeholders, so it needs no values in `args`.
    p.always = QStringLiteral(" AND (L.price_s_tot_s > 0 OR L.price_s_misuip_s > 0 OR L.price_s_hanbul_s > 0"
                              " OR L.Price_S_SuNapedII_S > 0 OR L.Price_S_SuNap_S > 0 OR L.price_s_misuipcd_s > 0)");
    return p;
}

// Leaves the alias empty, as the ledger query reads a single table, and the class rule at None.
ListQueryParams ledgerParams()
{
    ListQueryParams p;
    p.timeColumn = QStringLiteral("timesunap_t");
    p.collectorColumn = QStringLiteral("nm_sunap_t");
    p.deletedFlag = true;
    p.always = QStringLiteral(" AND timesunap_t > ' '");
    return p;
}

Sql listConditions(const PaymentListFilter &f, const ListQueryParams &p, const QSqlDatabase &db)
{
    const ListPeriod period = listPeriod(f);
    const QString ymd = aliased(p, "ymd_t");
    QString sql = QStringLiteral(" WHERE %1 >= ? AND %1 <= ?").arg(ymd);
    QVariantList args{period.from, period.to};
    if (f.timeWindow) {
        // Narrows the date bounds above and does not replace them.
        const QString stamp = timeStampExpr(p, period.oneDay, db);
        sql += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(stamp);
        args << period.lower << period.upper;
    }
    if (const QString chartNo = f.chartNo.trimmed(); !chartNo.isEmpty()) {
        sql += QStringLiteral(" AND %1 = ?").arg(aliased(p, "chartno_t"));
        args << chartNo;
    }
    if (f.kwa > 0) {
        sql += QStringLiteral(" AND %1 = ?").arg(aliased(p, "kwa_i"));
        args << int(f.kwa);
    }
    if (f.sil > 0) {
        sql += QStringLiteral(" AND %1 = ?").arg(aliased(p, "sil_i"));
        args << int(f.sil);
    }
    if (!f.collector.isEmpty()) {
        sql += QStringLiteral(" AND %1 = ?").arg(aliased(p, p.collectorColumn));
        args << f.collector;
    }
    sql += p.always;
    if (p.paidFlag && f.paidIndex > 0) {
        sql += QStringLiteral(" AND %1 = ?").arg(aliased(p, "Sw_SuNap_I"));
        // Index 1 asks for 1 and a higher index for 0; index 0 adds no condition.
        args << (f.paidIndex == 1 ? 1 : 0);
    }
    if (p.deletedFlag && f.deletedIndex > 0) {
        sql += QStringLiteral(" AND %1 = ?").arg(aliased(p, "delete_i"));
        args << (f.deletedIndex == 1 ? 1 : 0);
    }
    if (p.classRule != ListQueryParams::ClassRule::None)
        insuranceClassCondition(f, p, sql, args);
    if (p.generalSwitch && !f.general) {
        // A register row without a visit has null here, and a comparison with null is not true, so
        // the row drops out while the switch is off.
        sql += QStringLiteral(" AND %1.bunbohum_i <> ? AND %1.bunbohum_i <> ?").arg(p.classAlias);
        args << 0 << 6;
    }
    return Sql(sql, args);
}

} // namespace orv::payments
