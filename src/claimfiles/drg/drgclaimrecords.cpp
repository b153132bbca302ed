/*
 * Builds the records of every claim file in memory and reads the order lines that some of them
 * need. buildClaimRecords walks the rows once: each completed one gets a running number, adds to
 * the totals and passes through the general, diagnosis, treatment and, in layout version 2, detail
 * builders, with its typed texts checked against the code page on the way. The builders hand
 * record() a list of texts by position, so their order must follow the layout of that version.
 * readRowSlips fetches one row's order lines, which the detail builder turns into memo texts.
 */
#include "claimfiles/drg/drgclaimfiles.h"

#include "app/db/class_adoengine.h"
#include "app/db/directquery.h"
#include "app/grid/spreadmodel.h"
#include "claimfiles/format/fixedfield.h"

#include <cmath>

using namespace orv::app;

namespace orv::claimfiles::drg {

namespace {

// Work-list fields the claim reads.
constexpr int kFirstTreatmentField = 24;
constexpr int kFirstTestField = 34;
constexpr int kFirstImagingField = 39;
constexpr int kLastTreatmentField = 43;
constexpr int kFirstMarkField = 44;
constexpr int kLastMarkField = 48;
constexpr int kRouteField = 49;
constexpr int kExternalCauseField = 52;
constexpr int kSpecialCaseField = 53;
constexpr int kPeriodStartField = 54;
constexpr int kPeriodDaysField = 55;
constexpr int kTotalCostField = 58;
constexpr int kPatientShareField = 59;
constexpr int kClaimAmountField = 60;
constexpr int kSlipChartField = 63;
constexpr int kPregnancyField = 65;
constexpr int kBirthWeightField = 66;

// The placeholders take chart number, department, first and last day in this order, then the value
// of the appended condition. readSlips picks the columns by position, so a change to the list must
// be made there too.
constexpr auto kSlipColumns = "SELECT ymd_t, bunchonggu_i, codey_t, danga_s, dosask_s, day_s, price_s FROM chart_slip"
                              " WHERE chartno_t = ? AND kwa_i = ? AND ipwe_i = 2 AND ymd_t >= ? AND ymd_t <= ?"
                              " AND bunchonggu_i > 0 AND TRIM(COALESCE(codey_t, '')) <> '' AND dosask_s > 0"
                              " AND day_s > 0";
constexpr auto kMriCondition = " AND hang_t = ?";
constexpr auto kStarCondition = " AND code_t LIKE ?";
constexpr auto kSlipOrder = " ORDER BY ymd_t, row_i";

// Rounds half away from zero, so 1234.5 counts as 1235; each row is rounded before it is summed.
qint64 wholeWon(const QString &text) { return qint64(std::llround(leadingNumber(text))); }

QString marks(const DrgRow &row)
{
    QString out;
    for (int f = kFirstMarkField; f <= kLastMarkField; ++f)
        out += row.field(f).trimmed();
    return out;
}

QString firstChar(const QString &t) { return t.left(1); }
QString lastChar(const QString &t) { return t.right(1); }

// One record of `kind` from its field texts (field 1 first).
QByteArray record(const DrgLayout &layout, int kind, const QStringList &texts)
{
    return Drg_MakeSam(layout.fields(kind), texts).line;
}

QStringList fieldRange(const DrgRow &row, int first, int last)
{
    QStringList out;
    for (int f = first; f <= last; ++f)
        out << row.field(f);
    return out;
}

// Empty texts hold the place of fields the claim leaves blank; dropping one would shift all that
// follow. Version 2 moves fields 10 to 13 ahead of field 7 and ends with field 62, where version 1
// ends with field 64. A route of one character fills both route texts.
QByteArray generalRecord(const DrgLayout &layout, const DrgRow &row, const QString &key, const QString &n,
                         const QString &provider)
{
    const QString route = row.field(kRouteField);
    if (layout.version() == 2)
        return record(layout, kGeneralKind,
                      {key, n, QStringLiteral("D020"), provider, row.field(5), {}, {}, row.field(10), row.field(11),
                       row.field(12), row.field(13), row.field(7), row.field(6), row.field(8), row.field(9),
                       row.field(57), row.field(56), row.field(55), firstChar(route), lastChar(route), row.field(61),
                       marks(row), row.field(kTotalCostField), row.field(kPatientShareField), {},
                       row.field(kClaimAmountField), row.field(62)});
    return record(layout, kGeneralKind,
                  {key, n, QStringLiteral("D020"), provider, row.field(5), {}, {}, row.field(7), row.field(8),
                   row.field(9), row.field(6), {}, row.field(57), row.field(56), row.field(55),
                   row.field(kTotalCostField), row.field(kPatientShareField), row.field(kClaimAmountField), {}, {}, {},
                   firstChar(route), lastChar(route), row.field(61), marks(row), row.field(10), row.field(11),
                   row.field(12), row.field(13), row.field(64)});
}

QByteArray diagnosisRecord(const DrgLayout &layout, const DrgRow &row, const QString &key, const QString &n)
{
    QStringList texts{key, n, row.field(14)};
    // Version 2 leaves out fields 50, 52 and 53 here; 52 and 53 go into D020.4 as MT001 and MT002
    // instead. That makes 3 + 2 + 9 = 14 texts, against 3 + 5 + 9 = 17 in version 1.
    if (layout.version() == 2)
        texts << row.field(kPeriodStartField) << row.field(51);
    else
        texts << row.field(50) << row.field(kPeriodStartField) << row.field(51) << row.field(kExternalCauseField)
              << row.field(kSpecialCaseField);
    return record(layout, kDiagnosisKind, texts + fieldRange(row, 15, 23));
}

// Needs the final totals, so it is called after the last row. Version 1 writes the count and the
// three sums twice and the maker's number as stored; version 2 writes them once and removes the
// hyphens from the number.
QByteArray headerRecord(const DrgLayout &layout, const DrgClaimRequest &r, const DrgClaimTotals &t)
{
    const QString kind = r.choice.supplementary ? QStringLiteral("1") : QString();
    const QString count = QString::number(t.count);
    const QString cost = QString::number(t.totalCost);
    const QString share = QString::number(t.patientShare);
    const QString claim = QString::number(t.claimAmount);
    const QString today = r.today.toString(QStringLiteral("yyyyMMdd"));
    const DrgClaimSettings &s = r.settings;
    const QString one = QStringLiteral("1");
    if (layout.version() == 2) {
        QString jumin = s.makerJumin;
        jumin.remove(QLatin1Char('-'));
        return record(layout, kHeaderKind,
                      {QStringLiteral("060"), QStringLiteral("060"), claimKey(r), QStringLiteral("H010"),
                       s.providerNumber, one, QStringLiteral("4"), kind, {}, one, {}, one, r.ym, count, cost, share,
                       {}, claim, {}, {}, {}, {}, {}, today, s.claimantName, s.makerName, jumin, s.certification,
                       s.agentId});
    }
    return record(layout, kHeaderKind,
                  {QStringLiteral("050"), claimKey(r), QStringLiteral("H010"), QStringLiteral("4"), one, kind,
                   s.providerNumber, one, one, r.ym, count, cost, share, claim, {}, count, cost, share, claim, {}, {},
                   {}, {}, {}, {}, today, s.claimantName, s.makerName, s.makerJumin});
}

// The work-list fields a claim writes as texts a clerk types, by version:
// the field and its caption on the tab.
struct TypedField {
    int field;
    const char *caption;
    // Used as a bit mask against the layout version: 3 & 1 and 3 & 2 are both nonzero, while 2 & 1
    // is 0.
    int versions; // 1, 2, or 3 for both
};
// Has to keep step with the builders: field 64 is written in version 1 alone, 65 and 66 only in
// the details of version 2. A typed field missing here would go out without the code page check.
const TypedField kTypedFields[] = {
    {6, "보험증번호", 3},           {7, "피보험자", 3},  {8, "수진자", 3},
    {9, "주민등록번호", 3},         {kExternalCauseField, "상해외인기호", 3},
    {kSpecialCaseField, "특정기호", 3}, {64, "참조", 1}, {kPregnancyField, "임신주/분만횟수", 2},
    {kBirthWeightField, "신생아 체중", 2},
};

void noteRowTexts(const DrgRow &row, int version, const QString &n, format::CodePageNotes &notes)
{
    const QString who = row.field(kSlipChartField).trimmed() + QLatin1Char(' ') + row.field(8).trimmed()
                        + QStringLiteral(" (") + n + QLatin1Char(')');
    for (const TypedField &f : kTypedFields)
        if (f.versions & version)
            notes.check(who, QString::fromUtf8(f.caption), row.field(f.field));
}

void noteHeaderTexts(const DrgClaimSettings &s, int version, format::CodePageNotes &notes)
{
    const QString who = kHeaderRecord;
    notes.check(who, QStringLiteral("청구인"), s.claimantName);
    notes.check(who, QStringLiteral("작성자"), s.makerName);
    notes.check(who, QStringLiteral("작성자주민번호"), s.makerJumin);
    if (version == 2)
        notes.check(who, QStringLiteral("대행청구단체"), s.agentId);
}

QString treatmentCategory(int field)
{
    // The higher bound is tested first: field 43 gives 10, field 38 gives 09 and field 33 gives
    // 08.
    if (field >= kFirstImagingField)
        return QStringLiteral("10");
    return field >= kFirstTestField ? QStringLiteral("09") : QStringLiteral("08");
}

void addTreatmentRecords(const DrgLayout &layout, const DrgRow &row, const QString &key, const QString &n,
                         QList<QByteArray> &out)
{
    int line = 0;
    for (int f = kFirstTreatmentField; f <= kLastTreatmentField; ++f) {
        const QString code = row.field(f);
        if (code.trimmed().isEmpty())
            continue;
        ++line;
        out << record(layout, kTreatmentKind, {key, n, treatmentCategory(f), QString::number(line), code});
    }
}

void addDetailRecords(const DrgLayout &layout, const DrgRow &row, const QString &key, const QString &n,
                      const DrgRowSlips &slips, QList<QByteArray> &out)
{
    const auto memo = [&](const char *code, const QString &text) {
        out << record(layout, kDetailKind, {key, n, QStringLiteral("1"), {}, QLatin1String(code), text});
    };
    const std::pair<const char *, int> marked[] = {
        {"MT001", kExternalCauseField},
        {"MT002", kSpecialCaseField},
        {"MT006", kPregnancyField},
        {"MS004", kBirthWeightField},
    };
    for (const auto &[code, field] : marked)
        if (!row.field(field).trimmed().isEmpty())
            memo(code, row.field(field));
    for (const DrgSlipLine &l : slips.mri)
        memo("MT007", mriMemo(l));
    for (const DrgSlipLine &l : slips.star)
        memo("MT998", starMemo(l));
}

QString memoCode(const DrgSlipLine &l)
{
    const QString code = l.code.trimmed();
    if (code.size() == 8 && code.endsWith(QLatin1String("000")) && l.claimClass == 1)
        return code.left(5);
    return code;
}

// The narrowing to float matters: a single-precision 0.1 held in a double is about
// 0.100000001490116, and the surplus digits would show up in the text.
QString plain(double v) { return format::decimalText(float(v)); }

QString hundredfoldDose(double dose)
{
    return format::roundedText(format::scaledText(plain(dose), 2), 0);
}

} // namespace

QString mriMemo(const DrgSlipLine &l)
{
    return QStringList{QStringLiteral("MRI"), l.ymd, QString::number(l.claimClass), memoCode(l), plain(l.unitPrice),
                       hundredfoldDose(l.dose), plain(l.days), plain(l.amount)}
        .join(QLatin1Char('/'));
}

QString starMemo(const DrgSlipLine &l)
{
    return QStringList{QString::number(l.claimClass), memoCode(l), hundredfoldDose(l.dose), plain(l.days)}.join(
        QLatin1Char('/'));
}

bool buildClaimRecords(const QList<DrgRow> &rows, const DrgClaimRequest &r, const DrgLayout &layout,
                       const DrgSlipReader &slips, DrgClaimRecords &out)
{
    const QString key = claimKey(r);
    const bool v2 = layout.version() == 2;
    // Taking these references also creates the entries, so each file has its list even when no row
    // is completed. Later insertions leave them valid, as QMap keeps its nodes in place while the
    // map is not shared. Lists and totals are only added to, so out should come in empty.
    QList<QByteArray> &general = out.files[kGeneralRecord];
    QList<QByteArray> &diagnoses = out.files[kDiagnosisRecord];
    QList<QByteArray> &treatments = out.files[kTreatmentRecord];
    QList<QByteArray> *details = v2 ? &out.files[kDetailRecord] : nullptr;
    DrgClaimTotals &t = out.totals;
    for (const DrgRow &row : rows) {
        if (!row.completed)
            continue;
        // Only completed rows are numbered, so a skipped row leaves no gap. The same n, 00001 for
        // the first, ties a row's records together across the files.
        ++t.count;
        const QString n = QStringLiteral("%1").arg(t.count, 5, 10, QLatin1Char('0'));
        t.totalCost += wholeWon(row.field(kTotalCostField));
        t.patientShare += wholeWon(row.field(kPatientShareField));
        t.claimAmount += wholeWon(row.field(kClaimAmountField));
        general << generalRecord(layout, row, key, n, r.settings.providerNumber);
        noteRowTexts(row, layout.version(), n, out.codePage);
        diagnoses << diagnosisRecord(layout, row, key, n);
        addTreatmentRecords(layout, row, key, n, treatments);
        if (details) {
            DrgRowSlips lines;
            // An empty reader is allowed: D020.4 then holds just the memo lines from the row's own
            // fields. After a failed read, out is partly filled, has no header and must not be
            // written.
            if (slips && !slips(row, lines))
                return false;
            addDetailRecords(layout, row, key, n, lines, *details);
        }
    }
    out.files[kHeaderRecord] = {headerRecord(layout, r, t)};
    noteHeaderTexts(r.settings, layout.version(), out.codePage);
    return true;
}

namespace {

bool readSlips(AdoConnection &db, Sql q, QList<DrgSlipLine> &out)
{
    q.text += QLatin1String(kSlipOrder);
    DirectQuery rs(db);
    const QueryResult result = Class_W_SubFunction::Open_TempRs_I(db, rs, q);
    if (result == QueryResult::Error)
        return false;
    for (; result == QueryResult::Rows && !rs.Eof(); rs.MoveNext())
        out << DrgSlipLine{rs.Text(0), short(rs.Int(1)), rs.Text(2), rs.Num(3), rs.Num(4), rs.Num(5), rs.Num(6)};
    return true;
}

} // namespace

bool readRowSlips(const DrgRow &row, short department, DrgRowSlips &out, AdoConnection &db)
{
    const QString firstText = row.field(kPeriodStartField).trimmed();
    const QDate first = QDate::fromString(firstText, QStringLiteral("yyyyMMdd"));
    const int days = int(leadingNumber(row.field(kPeriodDaysField)));
    // The first day counts as day one: 20050803 with 5 days ends on 20050807. With 0 days the last
    // day falls before the first and no line matches. A text that is no valid date serves as both
    // bounds.
    const QString last = first.isValid() ? first.addDays(days - 1).toString(QStringLiteral("yyyyMMdd")) : firstText;
    const QVariantList values{row.field(kSlipChartField).trimmed(), department, firstText, last};
    QVariantList mri = values;
    mri << QStringLiteral("M.");
    QVariantList star = values;
    // The percent sign is the LIKE wildcard and the asterisk a plain character. The test is on
    // code_t, while the memo writes codey_t.
    star << QStringLiteral("%*");
    // The second read is skipped when the first fails. The two conditions do not exclude each
    // other, so a line meeting both lands in both lists.
    return readSlips(db, Sql(QLatin1String(kSlipColumns) + QLatin1String(kMriCondition), mri), out.mri)
           && readSlips(db, Sql(QLatin1String(kSlipColumns) + QLatin1String(kStarCondition), star), out.star);
}

} // namespace orv::claimfiles::drg
