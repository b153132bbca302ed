/*
 * Loads, saves, deletes and lists reading reports. One column table, built on first use, ties each
 * database column to a member of the report; the schema, the single-report SELECT, the reading of
 * a row and the INSERT all come from it, so a new column is added in one place. The list has its
 * own SELECT, joined with the patient and read by column position. Saving replaces by key, as a
 * delete and an insert in one transaction.
 */
#include "examdesks/xray/xrayreports.h"

#include "app/db/directquery.h"
#include "app/db/rowtable.h"
#include "app/grid/spreadmodel.h"

using namespace orv::app;

namespace orv::examdesks {

namespace {

// Binds one element of a six-element array to its own column. The array is a template argument, so
// codes and names share this code. `i` is captured by value, because the functions outlive the
// loop that makes them.
template <std::array<QString, kReportDiagnoses> XrayReport::*Member>
RowColumn<XrayReport> diagnosis(Schema::Column column, int i)
{
    return {column, [i](const XrayReport &r) { return QVariant((r.*Member).at(i)); },
            [i](XrayReport &r, const QVariant &v) { (r.*Member).at(i) = trimSpaces(v.toString()); }};
}

const RowTable<XrayReport> &reports()
{
    // Built at the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const RowTable<XrayReport> table = [] {
        using namespace Schema;
        QList<RowColumn<XrayReport>> cols{
            bind(text("chartno_t", 15), &XrayReport::chartNo), bind(text("ymd_t", 8), &XrayReport::ymd),
            bind(i16("no_i"), &XrayReport::no),                bind(text("reportymd_t", 8), &XrayReport::reportYmd),
            bind(text("xraydrname_t", 20), &XrayReport::xrayDrName), bind(i16("kwa_i"), &XrayReport::kwa),
            bind(i16("sil_i"), &XrayReport::sil),              bind(text("drname_t", 20), &XrayReport::drName),
        };
        static const char *const kCodes[] = {"discode1_t", "discode2_t", "discode3_t",
                                             "discode4_t", "discode5_t", "discode6_t"};
        static const char *const kNames[] = {"disname1_t", "disname2_t", "disname3_t",
                                             "disname4_t", "disname5_t", "disname6_t"};
        for (int i = 0; i < kReportDiagnoses; ++i)
            cols << diagnosis<&XrayReport::disCode>(text(kCodes[i], 10), i);
        for (int i = 0; i < kReportDiagnoses; ++i)
            cols << diagnosis<&XrayReport::disName>(text(kNames[i], 60), i);
        // Bound by hand so that the finding is read back without trimming, which the diagnosis
        // columns do apply.
        cols << RowColumn<XrayReport>{memo("finding_T"), [](const XrayReport &r) { return QVariant(r.finding); },
                                      [](XrayReport &r, const QVariant &v) { r.finding = v.toString(); }};
        // The three columns that identify a report; the DELETE statements below name the same
        // three.
        return RowTable<XrayReport>("xray_report", cols,
                                    {QStringLiteral("chartno_t"), QStringLiteral("ymd_t"), QStringLiteral("no_i")});
    }();
    return table;
}

// The LEFT JOIN keeps reports whose chart number has no patient row; their name, age and sex then
// come out empty. xrayReportList reads these columns by position, so a change of order here must
// be made there too.
constexpr auto kReportList =
    "SELECT r.reportymd_t, r.chartno_t, r.no_i, p.nm_t, p.age_t, p.jumin_t, r.ymd_t, r.xraydrname_t, r.drname_t, "
    "r.disname1_t, r.finding_t FROM xray_report r LEFT JOIN person p ON r.chartno_t = p.chartno_t "
    "WHERE r.reportymd_t >= ? AND r.reportymd_t <= ?";

} // namespace

Schema::Table xrayReportTable() { return reports().schema(); }

XrayReportRead xrayReportLoad(const QString &chartNo, const QString &ymd, int no, AdoConnection &db)
{
    XrayReportRead out;
    QString text = QStringLiteral("SELECT %1 FROM xray_report WHERE chartno_t = ? AND ymd_t = ?").arg(reports().select());
    QVariantList args{chartNo.trimmed(), ymd};
    // Descending order puts the highest number first, and the read below takes the first row. With
    // reports 1, 2 and 3 on that date, 0 gives report 3 and a count of 3.
    if (no == 0) {
        text += QStringLiteral(" ORDER BY no_i DESC");
    } else {
        text += QStringLiteral(" AND no_i = ?");
        args << no;
    }
    DirectQuery q(db);
    const QueryResult r = q.Open(Sql(text, args));
    if (r == QueryResult::Error) {
        out.verdict = Verdict::dbError(db.Errors);
        return out;
    }
    // Runs through all rows although one is read, because the rest still have to be counted.
    for (; r == QueryResult::Rows && !q.Eof(); q.MoveNext()) {
        if (out.count++ == 0) {
            out.found = true;
            reports().read(q, out.report);
        }
    }
    return out;
}

Verdict xrayReportSave(const XrayReport &report, AdoConnection &db)
{
    TransactionScope tx(db);
    if (!tx.ok())
        return Verdict::dbError(db.Errors);
    DirectQuery q(db);
    // The chart number is put into its stored form first, so that the DELETE finds the row an
    // earlier save wrote; with the raw text a differing form would miss it, and the INSERT would
    // meet the old key.
    const Sql where(QStringLiteral("DELETE FROM xray_report WHERE chartno_t = ? AND ymd_t = ? AND no_i = ?"),
                    {Schema::stored(Schema::text("chartno_t", 15), report.chartNo), report.ymd, report.no});
    // A negative result is a failure; 0 deleted rows is the normal case of a new report. The chain
    // stops at the first failure, so nothing is committed unless both statements succeeded. The
    // error text is taken before `tx` goes out of scope.
    if (q.Exec(where) < 0 || q.Exec(reports().insert(report)) < 0 || !tx.commit())
        return Verdict::dbError(db.Errors);
    return Verdict::told(QStringLiteral("저장 완료"));
}

Verdict xrayReportDelete(const QString &chartNo, const QString &ymd, int no, AdoConnection &db)
{
    // A report that does not exist also ends in the success message, since deleting 0 rows is no
    // failure.
    TransactionScope tx(db);
    if (!tx.ok() || DirectQuery(db).Exec(Sql("DELETE FROM xray_report WHERE chartno_t = ? AND ymd_t = ? AND no_i = ?",
                                             {chartNo.trimmed(), ymd, no})) < 0 ||
        !tx.commit())
        return Verdict::failed();
    return Verdict::told(QStringLiteral("삭제 완료"));
}

XrayReportList xrayReportList(const QString &from, const QString &to, const QString &chartNo, AdoConnection &db)
{
    XrayReportList out;
    QString text = QString::fromUtf8(kReportList);
    // Both ends are included. The dates are compared as text, which matches date order as long as
    // they are written YYYYMMDD.
    QVariantList args{from, to};
    if (!chartNo.trimmed().isEmpty()) {
        text += QStringLiteral(" AND r.chartno_t = ?");
        args << chartNo.trimmed();
    }
    text += QStringLiteral(" ORDER BY r.reportymd_t DESC, r.chartno_t ASC, r.no_i ASC");
    DirectQuery q(db);
    const QueryResult r = q.Open(Sql(text, args));
    if (r == QueryResult::Error) {
        out.verdict = Verdict::dbError(db.Errors);
        return out;
    }
    for (; r == QueryResult::Rows && !q.Eof(); q.MoveNext()) {
        XrayReportListRow row;
        row.reportYmd = q.Text(0).trimmed();
        row.chartNo = q.Text(1).trimmed();
        row.no = q.Int(2);
        row.name = q.Text(3).trimmed();
        // The number is trimmed first because the sex is read from its seventh character; a
        // leading blank would shift it.
        row.ageSex = xrayAgeSex(q.Text(4), q.Text(5).trimmed());
        row.ymd = q.Text(6).trimmed();
        row.xrayDrName = q.Text(7).trimmed();
        row.drName = q.Text(8).trimmed();
        row.disName1 = q.Text(9).trimmed();
        row.finding = q.Text(10);
        out.rows << row;
    }
    return out;
}

// Age "45" with a seventh character of 2 gives "45/여"; age "0" with the same gives "/여". A number
// written with a dash after six digits has the dash in seventh place, so no sex is added.
QString xrayAgeSex(const QString &age, const QString &jumin)
{
    QString out = leadingNumber(age) > 0 ? age.trimmed() : QString();
    const QChar seventh = jumin.size() > 6 ? jumin.at(6) : QChar();
    if (seventh == u'1' || seventh == u'3')
        out += QStringLiteral("/남");
    else if (seventh == u'2' || seventh == u'4')
        out += QStringLiteral("/여");
    return out;
}

} // namespace orv::examdesks
