/*
 * Builds work-list rows for the DRG stays of a claim month from the stay, diagnosis, order,
 * patient and memo data. Drg_ReadFromDb lists the stays, then StayLoad::row fills one row at a
 * time: the order lines decide whether there is a row at all, the diagnoses set the columns of the
 * stay, the first order line brings in patient and hospital data, and each line adds its codes,
 * sums and marks. The queries run through Reads share one failure flag, so after a failure the
 * later ones do nothing and the load ends. Care days come late because they start from the
 * calendar days in column 57.
 */
#include "claimfiles/drg/drgstays.h"

#include "app/grid/spreadmodel.h"
#include "chart/services/claimservices.h"
#include "masterdata/medi/class_w_rec_medi.h"
#include "reception/records/class_w_rec_person.h"

#include <QDate>

#include <optional>

namespace orv::claimfiles::drg {

using orv::app::AdoConnection;
using orv::app::DirectQuery;
using orv::app::QueryResult;
using orv::app::Sql;

namespace {

// The diagnoses take columns 16 to 25, directly before the treatment codes.
constexpr int kFirstDiagnosisColumn = 16;
constexpr int kDiagnosisColumns = 10;
// Position 26 of the diagnosis grid's department list holds only the
// dental department 55.
constexpr int kDentalDiagnosisPosition = 26;
constexpr int kDentalDepartment = 55;

// Both ends belong to the list, so 26 to 35 holds ten codes.
struct CodeList {
    int first;
    int last;
};
constexpr CodeList kTreatments{26, 35};
constexpr CodeList kTests{36, 40};
constexpr CodeList kImaging{41, 45};

// The bounds are compared as text, character by character, and both belong to the range.
struct CodeRange {
    const char *from;
    const char *to;
};
// The "999" endings take in longer codes with the same start: "E7218001" sorts below "E7218999"
// and is inside, while "E7219" sorts above it and is outside.
constexpr CodeRange kTestRanges[] = {{"E7210", "E7218999"}, {"E7500", "E7760999"}, {"C8000", "C8610999"}};
constexpr CodeRange kImagingRanges[] = {
    {"HA610", "HA613999"}, {"HA670", "HA680999"}, {"HD081", "HD089999"}, {"HE101", "HF306999"}};

template <std::size_t N>
bool inRanges(const QString &code, const CodeRange (&ranges)[N])
{
    for (const CodeRange &r : ranges)
        if (code >= QLatin1String(r.from) && code <= QLatin1String(r.to))
            return true;
    return false;
}

// The code into the first empty column of the list, unless a column before
// it holds the code already; dropped when the list is full.
void enter(DrgRow &row, const CodeList &list, const QString &code)
{
    // The list fills from the left without gaps, so the first empty column ends the search for a
    // duplicate. An empty code equals that empty column and changes nothing.
    for (int c = list.first; c <= list.last; ++c) {
        if (row.column(c) == code)
            return;
        if (row.column(c).isEmpty()) {
            row.setColumn(c, code);
            return;
        }
    }
}

// Text and arguments grow together, so the arguments stay in the order of the question marks they
// fill.
void add(Sql &q, const QString &text, const QVariantList &args = {})
{
    q.text += text;
    q.args += args;
}

int number(const QString &text) { return int(orv::app::leadingNumber(text)); }

// Keeps the last two digits: 5 gives "05" and 123 gives "23".
QString twoDigits(int n) { return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0')); }

// A run of reads on one connection: the first failure is left for the
// windows' reporter and ends the run.
class Reads
{
public:
    explicit Reads(AdoConnection &db) : m_db(db) {}
    bool failed() const { return m_failed; }
    // Calls `each` on every row; false when the read failed.
    template <typename Each>
    bool rows(const Sql &q, Each each)
    {
        if (m_failed)
            return false;
        DirectQuery rs(m_db);
        const QueryResult r = Class_W_SubFunction::Open_TempRs_I(m_db, rs, q);
        if (r == QueryResult::Error) {
            m_failed = true;
            return false;
        }
        // A query that succeeds without rows skips the loop and still returns true, so true does
        // not mean that anything was found.
        for (; r == QueryResult::Rows && !rs.Eof(); rs.MoveNext())
            each(rs);
        return true;
    }

private:
    AdoConnection &m_db;
    bool m_failed = false;
};

// askStart and askEnd bound the claim and may be empty, in which case row() puts the month's
// bounds in their place. careDays compares askEnd with end.
struct Stay {
    QString chartNo;
    QString askStart;
    QString askEnd;
    QString end;
    short department = 0;
    short result = 0;
    QString jumin;
};

struct Line {
    QString ymd;
    QString code;
    QString text;
    QString usage;
    QString chartNo;
};

// Goes to the first of the next month and one day back: "200502" gives "20050228". A month that is
// no date gets "31" appended, which still serves as an upper bound in text comparisons.
QString monthEnd(const QString &ym)
{
    const QDate first = QDate::fromString(ym + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    return first.isValid() ? first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyyMMdd")) : ym + QStringLiteral("31");
}

// Both ends count: 20050803 to 20050805 is 3 days. If either date cannot be read the result is 0.
int calendarDays(const QString &start, const QString &end)
{
    const QDate a = QDate::fromString(start, QStringLiteral("yyyyMMdd"));
    const QDate b = QDate::fromString(end, QStringLiteral("yyyyMMdd"));
    return a.isValid() && b.isValid() ? int(a.daysTo(b)) + 1 : 0;
}

// Keeps references to the choice, the settings slot and the connection, so all three must outlive
// it. Its methods share m_reads, so a failure in one stops the queries of the others.
class StayLoad
{
public:
    // A comma in the group item means that it names several departments; departmentCondition then
    // narrows the reads to the department of the stay.
    StayLoad(const DrgTabChoice &choice, const orv::app::SetupRecord &setup, AdoConnection &db)
        : m_choice(choice), m_setup(setup.Kwa(choice.slot)), m_db(db), m_reads(db),
          m_severalDepartments(choice.file.groupItem.contains(QLatin1Char(',')))
    {
    }

    bool failed() const { return m_reads.failed(); }

    QList<Stay> stays(const QString &name)
    {
        // The left join keeps a stay whose patient record is missing, but the name condition below
        // drops it, since its name is null.
        Sql q(QStringLiteral("SELECT ip.chartno_t, ip.askstartymd_t, ip.askendymd_t, ip.endymd_t, ip.kwa_i, ip.kulga_i,"
                             " p.jumin_t FROM ip_inf ip LEFT JOIN person p ON ip.chartno_t = p.chartno_t"
                             " WHERE ip.ipwongb_i = 10 AND rtrim(ip.askym_t) = ? AND ip.kwa_i = ?"),
              {m_choice.ym, int(m_choice.department)});
        if (!name.isEmpty())
            add(q, QStringLiteral(" AND rtrim(p.nm_t) = ?"), {name});
        add(q, QStringLiteral(" ORDER BY ip.chartno_t, ip.col_i DESC"));
        QList<Stay> out;
        m_reads.rows(q, [&](DirectQuery &rs) {
            Stay s;
            s.chartNo = rs.Text(0).trimmed();
            s.askStart = rs.Text(1).trimmed();
            s.askEnd = rs.Text(2).trimmed();
            s.end = rs.Text(3).trimmed();
            s.department = short(rs.Int(4));
            s.result = short(rs.Int(5));
            s.jumin = rs.Text(6).trimmed();
            out << s;
        });
        return out;
    }

    // The row of one stay; nullopt when it has no order line (or a read
    // failed).
    std::optional<DrgRow> row(const Stay &stay)
    {
        const QString start = stay.askStart.isEmpty() ? m_choice.ym + QStringLiteral("01") : stay.askStart;
        const QString end = stay.askEnd.isEmpty() ? monthEnd(m_choice.ym) : stay.askEnd;
        // Read before anything else, so a stay without order lines costs no further queries.
        const QList<Line> lines = orderLines(stay, start, end);
        if (lines.isEmpty() || failed())
            return std::nullopt;
        DrgRow row;
        // Must run before careDays, which reads the calendar days that this puts into column 57.
        diagnoses(row, stay, start, end);
        int marks = 0;
        bool first = true;
        for (const Line &l : lines) {
            if (first && !firstLine(row, stay, l, start, end))
                return std::nullopt;
            first = false;
            DrgStayLine line;
            line.text = l.text;
            line.usage = l.usage;
            Class_W_Rec_Medi medi;
            // The item is looked up for the date of the order line. When it is not found,
            // line.found stays false and addOrderLine takes only the marks of the usage code.
            if (!l.code.isEmpty() && medi.Find_B(l.ymd, l.code, true, true, QString(), m_db)) {
                line.found = true;
                line.itemClass = medi.BunBoHum_I;
                line.insuranceCode = medi.CodeY_T;
                line.prices = medi.PriceJa_S + medi.PriceHeng_S;
            }
            addOrderLine(row, line, marks);
        }
        if (failed())
            return std::nullopt;
        row.setColumn(58, QString::number(careDays(row, stay)));
        // Marks are gathered as bits over all order lines, so a letter appears once however many
        // lines carry it.
        setMarks(row, marks);
        return row;
    }

private:
    // The column name goes into the SQL text itself and must be a fixed name from this code; the
    // department is passed as an argument.
    void departmentCondition(Sql &q, const QString &column, const Stay &stay) const
    {
        if (m_severalDepartments)
            add(q, QStringLiteral(" AND %1 = ?").arg(column), {int(stay.department)});
    }

    QList<Line> orderLines(const Stay &stay, const QString &start, const QString &end)
    {
        Sql q(QStringLiteral("SELECT ymd_t, code_t, nm_t, yb_t, chartno_t FROM chart_slip"
                             " WHERE chartno_t = ? AND ymd_t >= ? AND ymd_t <= ? AND ipwe_i = 2 AND sw_i = 3"
                             " AND ilban_i = 0 AND bunchonggu_i = 1 AND i_ii_i = 2"),
              {stay.chartNo, start, end});
        departmentCondition(q, QStringLiteral("kwa_i"), stay);
        add(q, QStringLiteral(" ORDER BY row_i"));
        QList<Line> out;
        m_reads.rows(q, [&](DirectQuery &rs) {
            // The usage code is the one text not trimmed, because addOrderLine reads it by
            // position and a lost leading blank would shift its digits.
            out << Line{rs.Text(0).trimmed(), rs.Text(1).trimmed(), rs.Text(2).trimmed(), rs.Text(3),
                        rs.Text(4).trimmed()};
        });
        return out;
    }

    void diagnoses(DrgRow &row, const Stay &stay, const QString &start, const QString &end)
    {
        // Diagnoses are held by month, so the bounds are cut to "YYYYMM": a claim from 20050803 to
        // 20050905 reads 200508 and 200509.
        Sql q(QStringLiteral("SELECT sanghe_t, diskwa_i, in_i, ipin_i, kulga_i, code_t FROM chart_dis"
                             " WHERE chartno_t = ? AND ym_t >= ? AND ym_t <= ? AND ipwe_i = 2"),
              {stay.chartNo, start.left(6), end.left(6)});
        departmentCondition(q, QStringLiteral("kwa_i"), stay);
        add(q, QStringLiteral(" ORDER BY row_i"));
        int k = 0;
        short firstResult = 0;
        m_reads.rows(q, [&](DirectQuery &rs) {
            // The columns that describe the whole stay come from the first diagnosis alone; the
            // later ones add only their codes.
            if (k == 0) {
                row.setColumn(54, rs.Text(0).trimmed().left(1));
                row.setColumn(52, QStringLiteral("9"));
                // The department from the settings stands unless the switch is off and the
                // diagnosis names one above 0. Position 26 then gives 55, not 26.
                int department = m_setup.Hos.Kwa_I;
                const int diagnosisDepartment = rs.Int(1) == kDentalDiagnosisPosition ? kDentalDepartment : rs.Int(1);
                if (!m_setup.Ask.DisBonKwaJukyoung_B && diagnosisDepartment > 0)
                    department = diagnosisDepartment;
                row.setColumn(53, QString::number(department));
                // Missing values become 3 and 2, so column 51 holds "32" when neither is given and
                // "31" when only the second is given as 1.
                const int arrival = rs.Int(2) > 0 ? rs.Int(2) : 3;
                const int admission = rs.Int(3) > 0 ? rs.Int(3) : 2;
                row.setColumn(51, QString::number(arrival) + QString::number(admission));
                row.setColumn(56, start);
                row.setColumn(57, QString::number(calendarDays(start, end)));
                firstResult = short(rs.Int(4));
            }
            // Ten diagnosis columns: further diagnoses are not claimed.
            if (k < kDiagnosisColumns)
                row.setColumn(kFirstDiagnosisColumn + k, cleanDiagnosisCode(rs.Text(5)));
            ++k;
        });
        if (k > 0) {
            // The stay's own result goes first, then that of the first diagnosis, then 1. Without
            // a diagnosis column 59 is left alone.
            const short result = stay.result > 0 ? stay.result : firstResult > 0 ? firstResult : short(1);
            row.setColumn(59, QString::number(result));
        }
    }

    bool firstLine(DrgRow &row, const Stay &stay, const Line &line, const QString &start, const QString &end)
    {
        Class_W_Rec_Person person;
        // The patient is looked up as of the end of the claim period.
        person.Find_B(stay.chartNo, end, m_db);
        row.setColumn(1, insuranceKindText());
        row.setColumn(2, person.Nm_T.trimmed());
        row.setColumn(3, m_setup.Hos.NumberYouYang_T);
        row.setColumn(5, QStringLiteral("02"));
        row.setColumn(6, QStringLiteral("4"));
        row.setColumn(7, person.JohapNo_T.trimmed());
        row.setColumn(8, person.JungNo_T.trimmed());
        row.setColumn(9, person.PiName_T.trimmed());
        row.setColumn(10, person.Nm_T.trimmed());
        row.setColumn(11, stay.jumin);
        row.setColumn(65, line.chartNo);
        // Ordered by date and row, so when a memo code occurs more than once the last memo
        // overwrites the earlier ones.
        const Sql q(QStringLiteral("SELECT memocode_t, memo1_t, memo2_t FROM ask_memo"
                                   " WHERE chartno_t = ? AND ymd_t >= ? AND ymd_t <= ? AND kwa_i = ? AND ipwe_i = 2"
                                   " AND upper(rtrim(memocode_t)) IN ('JT005', 'MS004') ORDER BY ymd_t, row_i"),
                    {stay.chartNo, start, end, int(stay.department)});
        return m_reads.rows(q, [&](DirectQuery &rs) {
            const QString code = rs.Text(0).trimmed().toUpper();
            // Memo texts "3" and "12" become "03/12" in column 67; for MS004 a first text of "930"
            // becomes "0930" in column 68.
            if (code == QLatin1String("JT005"))
                row.setColumn(67, twoDigits(number(rs.Text(1))) + QLatin1Char('/') + twoDigits(number(rs.Text(2))));
            else if (code == QLatin1String("MS004"))
                row.setColumn(68, QStringLiteral("%1").arg(number(rs.Text(1)) % 10000, 4, 10, QLatin1Char('0')));
        });
    }

    int careDays(const DrgRow &row, const Stay &stay)
    {
        const int days = number(row.column(57));
        // Only a claim that ends on the stay's own end day can gain the days recorded with that
        // last visit.
        if (stay.askEnd.isEmpty() || stay.askEnd != stay.end)
            return days;
        int visitDays = 0;
        m_reads.rows(Sql(QStringLiteral("SELECT youyangilsu_i FROM list WHERE chartno_t = ? AND ymd_t = ?"
                                        " AND youyangilsu_i > 0 ORDER BY youyangilsu_i DESC LIMIT 1"),
                         {stay.chartNo, stay.askEnd}),
                     [&](DirectQuery &rs) { visitDays = rs.Int(0); });
        // The last day is in both counts, so one is taken off: 5 visit days and 4 calendar days
        // make 5 + 4 - 1 = 8.
        return visitDays > 0 ? visitDays + days - 1 : days;
    }

    const DrgTabChoice &m_choice;
    const orv::app::SetupKwaSlot &m_setup;
    AdoConnection &m_db;
    Reads m_reads;
    bool m_severalDepartments;
};

} // namespace

QString cleanDiagnosisCode(const QString &code)
{
    QString c = code.trimmed();
    // Two steps take off up to two signs: "S72.0*-" loses "-", then "*", and without its dot
    // becomes "S720". A "*" is removed only in the second step, so "S72.0-*" keeps its "-".
    if (c.endsWith(QLatin1Char('-')) || c.endsWith(QLatin1Char('+')))
        c.chop(1);
    if (c.endsWith(QLatin1Char('*')) || c.endsWith(QLatin1Char('-')) || c.endsWith(QLatin1Char('+')))
        c.chop(1);
    if (const qsizetype dot = c.indexOf(QLatin1Char('.')); dot >= 0)
        c.remove(dot, 1);
    return c;
}

void addOrderLine(DrgRow &row, const DrgStayLine &line, int &marks)
{
    if (line.found) {
        // Upper case is needed because the range check and the duplicate check in enter tell upper
        // from lower case.
        const QString code = line.insuranceCode.trimmed().toUpper();
        switch (line.itemClass) {
        case 26:
        case 27:
            enter(row, kTreatments, code.left(5).trimmed());
            break;
        case 30:
        case 31:
            // The range is checked on the full code but only five characters are entered, so
            // "E7210001" and "E7210002" share the one entry "E7210".
            if (inRanges(code, kTestRanges))
                enter(row, kTests, code.left(5).trimmed());
            break;
        case 32:
        case 33:
        case 34:
        case 36:
        case 37:
        case 38:
        case 39:
            if (inRanges(code, kImagingRanges))
                enter(row, kImaging, code.left(5).trimmed());
            break;
        case 59:
            // Classes 59 to 61 overwrite their columns, so the last such order line of the stay
            // decides.
            row.setColumn(12, QStringLiteral("1"));
            row.setColumn(13, line.text.trimmed().left(7));
            break;
        case 60:
            row.setColumn(14, line.text.trimmed().left(5));
            break;
        case 61:
            row.setColumn(15, line.text.trimmed().left(2));
            break;
        case 0:
        case 1: {
            const int column = line.itemClass == 1 ? 101 : 150;
            // The running sum lives in the cell as text and is rounded to a whole number at each
            // line: "1200" plus 350 gives "1550".
            row.setColumn(column, QString::number(orv::app::leadingNumber(row.column(column)) + line.prices, 'f', 0));
            break;
        }
        default:
            break;
        }
    }
    // Two pairs of digits follow the first character: "19597" gives 95 and 97, which set bits 1
    // and 4. This runs for items that were not found as well.
    for (const int at : {1, 3}) {
        switch (number(line.usage.mid(at, 2))) {
        case 95:
            marks |= 1;
            break;
        case 96:
            marks |= 2;
            break;
        case 97:
            marks |= 4;
            break;
        default:
            break;
        }
    }
}

void setMarks(DrgRow &row, int marks)
{
    int column = 46;
    // Cleared first, so letters from an earlier call do not remain behind a shorter set.
    for (int c = 46; c <= 50; ++c)
        row.setColumn(c, QString());
    const char *letters[] = {"B", "S", "L"};
    // The column moves on only when a letter is written: marks 5 puts "B" in 46 and "L" in 47.
    for (int bit = 0; bit < 3; ++bit)
        if (marks & (1 << bit))
            row.setColumn(column++, QLatin1String(letters[bit]));
}

QList<DrgRow> Drg_ReadFromDb(const DrgTabChoice &choice, const QString &name, orv::chart::ClaimRunContext &run,
                             const orv::app::SetupRecord &setup, AdoConnection &db)
{
    StayLoad load(choice, setup, db);
    const QList<Stay> stays = load.stays(name.trimmed());
    QList<DrgRow> rows;
    // Leaves before the first progress call, so an empty month shows none.
    if (stays.isEmpty())
        return rows;
    run.setPercent(0);
    for (qsizetype i = 0; i < stays.size() && !load.failed(); ++i) {
        // A stay without a row still counts towards the progress: the second of four stays reports
        // 50 either way.
        if (std::optional<DrgRow> row = load.row(stays.at(i)))
            rows << *row;
        run.setPercent(int((i + 1) * 100 / stays.size()));
        run.yield();
    }
    return rows;
}

} // namespace orv::claimfiles::drg
