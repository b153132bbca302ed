/*
 * Builds one patient's claim statement from the database for a row of the target list, and hands
 * it on to a claim record and a prescription grid. A single builder reads the card, visits, order
 * lines, diagnoses and prescriptions one after another, adding each to the same statement. Order
 * matters: the visits supply the days and the first visit day that later steps use, and the order
 * lines must be merged before they are summed. Failed reads do not stop the build by themselves;
 * they are kept in the statement's failures.
 */
#include "claims/statement/claimstatement.h"

#include "app/db/directquery.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_codes.h"
#include "app/settings/subfunction_kwa.h"
#include "billing/engine/class_w_sumprice.h"
#include "claims/rules/claimitemrules.h"
#include "claims/statement/statementtables.h"
#include "claims/targets/claimtarget.h"
#include "masterdata/dis/class_w_rec_dis.h"

#include <algorithm>
#include <charconv>
#include <iterator>

using orv::app::DirectQuery;
using orv::app::QueryResult;
using orv::app::Sql;

namespace orv::claims::statement {

namespace {

// Limit on the lines held for one run, that is, consecutive order lines with the same hang, mok,
// code and date; open() adds none past it.
constexpr int kRunLines = 200;
// diagnoses() writes a diagnosis department of 26 as 55, unless the settings put the visit's own
// department on the diagnosis.
constexpr short kDentalDiagnosis = 26;
constexpr short kDentistry = 55;

QString cell(const orv::app::SpreadModel &list, int row, int col) { return list.text(row, col).trimmed(); }

// Blank or non-numeric text gives 0, which fromList() relies on when it replaces a group of 0 by
// 1.
short number(const QString &text) { return short(text.trimmed().toInt()); }

bool blank(const QString &text) { return text.trimmed().isEmpty(); }

// A statement's reads: each one to its end before the next; a failure is
// kept and the read counts as finding nothing.
class Reader
{
public:
    // Keeps references only, so the connection and the statement must outlive the reader.
    Reader(orv::app::AdoConnection &db, ClaimStatement &s) : m_db(db), m_s(s) {}

    // Calls `each` for every row of `q`; false when it found none.
    template <typename Each>
    bool rows(const Sql &q, Each each)
    {
        DirectQuery rs(m_db);
        const QueryResult r = rs.Open(q);
        // A failed query returns false just as an empty one does; only the entry in failures tells
        // the two apart.
        if (r == QueryResult::Error) {
            m_s.failures << orv::app::DbFailure{m_db.Errors.value(0), q.text};
            return false;
        }
        bool any = false;
        for (; !rs.Eof(); rs.MoveNext()) {
            any = true;
            each(rs);
        }
        return any;
    }

private:
    orv::app::AdoConnection &m_db;
    ClaimStatement &m_s;
};

// The conditions the visit and order-line queries share: claim group,
// period (claim dates or the listed days), the type's visits and the card.
struct VisitFilter {
    // Starts with AND, so it must follow an existing WHERE; args are in the order of the marks in
    // text.
    QString text;
    QVariantList args;
};

// The text names the alias l, so a query using it must join list under that name. The date column
// is passed in because the visit query filters on the list's date and the order-line query on the
// slip's. The caller's own arguments go before these, since its marks come first.
VisitFilter visitFilter(const StatementRow &row, const QString &claimEnd, const QList<QString> &dates,
                        const QString &dateColumn)
{
    VisitFilter f;
    f.text = QStringLiteral(" AND l.sw_etc4_i = ?");
    f.args << row.group;
    if (takesClaimPeriod(row.type())) {
        f.text += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(dateColumn);
        f.args << row.claimStart << claimEnd;
    } else {
        // The list has at least one date here, because visits() ends the build when no listed day
        // remains.
        f.text += QStringLiteral(" AND %1 IN (%2)").arg(dateColumn, Sql::marks(dates.size()));
        for (const QString &d : dates)
            f.args << d;
    }
    const StatementKind kind = statementKind(row.type());
    // A kind without classes adds no condition on class, dialysis or ipwe_i.
    if (!kind.classes.isEmpty()) {
        f.text += QStringLiteral(" AND l.bunbohum_i IN (%1)").arg(Sql::marks(kind.classes.size()));
        for (short c : kind.classes)
            f.args << c;
        // Dialysis 1 keeps only visits with bunjinrou_i 5 and 2 keeps only the others; with
        // another value no such condition is added.
        if (kind.dialysis == 1)
            f.text += QStringLiteral(" AND l.bunjinrou_i = 5");
        else if (kind.dialysis == 2)
            f.text += QStringLiteral(" AND l.bunjinrou_i <> 5");
        f.text += QStringLiteral(" AND l.ipwe_i = ?");
        f.args << kind.ipWe;
    }
    // A visit without a card keeps the columns' blank; blanks around a
    // number do not count on either side.
    f.text += QStringLiteral(" AND TRIM(l.johapno_t) = ? AND TRIM(l.jungno_t) = ?");
    // Both sides are trimmed, here and in the SQL text, so padded and unpadded card numbers match.
    f.args << row.johapNo.trimmed() << row.jungNo.trimmed();
    return f;
}

// Carries the state of one build. Counts, sums and lines accumulate in m_s, so run() is meant for
// a single call on a fresh builder.
class Builder
{
public:
    Builder(const StatementRow &row, const QString &month, const StatementSettings &settings,
            const orv::app::ZxTable &zx, orv::app::AdoConnection &db)
        : m_row(row), m_month(month), m_settings(settings), m_zx(zx), m_db(db), m_read(db, m_s)
    {
        // Dates are compared as text of year, month and day, so day 31 is a valid upper bound for
        // shorter months too: the text for the 30th sorts below it.
        m_end = row.claimEnd.isEmpty() ? month + QStringLiteral("31") : row.claimEnd;
    }

    // Runs the steps in the order their data needs. head() comes first among the users of the
    // head, since subtotals(), diagnoses() and prescriptions() read the type or ipwe_i from it.
    // With no visit or no order line the statement is returned early, holding what was gathered so
    // far and the matching outcome.
    ClaimStatement run()
    {
        insurer();
        head();
        if (!visits()) {
            m_s.outcome = ClaimStatement::Outcome::NoVisit;
            return m_s;
        }
        if (!orderLines()) {
            m_s.outcome = ClaimStatement::Outcome::NoLines;
            return m_s;
        }
        subtotals();
        // The line amounts are already summed in the head at this point, so the totals step
        // receives complete subtotals.
        applyTotals(m_s.head, m_settings.hospitalClass, m_row.careKind, m_zx);
        diagnoses();
        // Memo lines are limited, so the sequence decides what is kept when they run out: notes
        // from the visits, then from diagnoses, then these MO lines, and last the starred
        // prescription lines.
        for (const Class_W_Rec_Ask_Myu &m : m_s.lines)
            if (m.Hang_T == QLatin1String("MO"))
                m_s.addMemo(m.Nm_T.trimmed());
        prescriptions();
        return m_s;
    }

private:
    void insurer()
    {
        Class_W_Rec_Ask_Head &h = m_s.head;
        // Takes the newest card dated no later than the end of the period, so a card issued
        // afterwards does not change an older claim.
        const bool card = m_read.rows(
            Sql("SELECT j.piname_t, p.jumin_t FROM personjohap j LEFT JOIN person p ON j.chartno_t = p.chartno_t"
                " WHERE j.chartno_t = ? AND j.ymdjohap_t <= ? ORDER BY j.ymdjohap_t DESC LIMIT 1",
                {m_row.chartNo, m_end}),
            [&](DirectQuery &rs) {
                h.PiName_T = rs.Text(0);
                h.JuMin_T = rs.Text(1);
            });
        // Without a card the insured's name stays unset and only JuMin_T is filled, from the
        // person table.
        if (!card)
            m_read.rows(Sql("SELECT jumin_t FROM person WHERE chartno_t = ?", {m_row.chartNo}),
                        [&](DirectQuery &rs) { h.JuMin_T = rs.Text(0); });
    }

    void head()
    {
        Class_W_Rec_Ask_Head &h = m_s.head;
        const int type = m_row.type();
        const StatementKind kind = statementKind(type);
        // The same type goes into both fields; subtotals() later reads it back from AskSw_I to
        // decide which rows count.
        h.MasterBun_I = short(type);
        h.AskSw_I = short(type);
        h.ChartNo_T = m_row.chartNo;
        h.YM_T = m_month;
        h.IpWe_I = kind.ipWe;
        h.MyuNo_L = 0;
        h.JohapNo_T = m_row.johapNo;
        h.JungNo_T = m_row.jungNo;
        h.Nm_T = m_row.name;
        h.Jong_I = kind.jong;
        h.YulYek1_I = m_row.yulYek1;
        h.YulYek2_I = m_row.yulYek2;
        h.YulYek3_I = m_row.yulYek3;
        h.KongSang_I = kind.kongSang;
        // A type whose first digit has no surcharge row leaves the rate at its initial value.
        if (const std::optional<short> r = surchargeRow(m_row.firstDigit()))
            h.Price_GaSanYul_S = m_zx[std::size_t(*r)].PriceJe_S;
    }

    // Collects the listed days, then goes through the visits once to fill the counts, day marks,
    // doctors and notes. It returns false when no usable day is listed or the query finds nothing.
    bool visits()
    {
        if (!takesClaimPeriod(m_row.type())) {
            // A list that cannot be read and a blank list end the same way here: no dates, hence
            // no visit and no query.
            const std::optional<QList<int>> days = visitDays(m_row.days);
            if (days)
                for (int d : *days)
                    m_dates << m_month + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
            if (m_dates.isEmpty())
                return false;
        }
        const VisitFilter f = visitFilter(m_row, m_end, m_dates, QStringLiteral("l.ymd_t"));
        // The left join keeps list rows that have no chart head. Their date is null and they sort
        // first, so the dated rows after them are in date order, which the day count and first
        // visit day below need.
        Sql q(QStringLiteral(
                  "SELECT c.ymd_t, c.ipwe_i, c.defday_t, c.xraydrname_t, c.xraydrmunher_t, c.xraydrjunmoonye_t,"
                  " c.xraydrjuminno_t, c.machidrname_t, c.machidrmunher_t, c.machidrjunmoonye_t, c.machidrjuminno_t,"
                  " l.bunchojejin_i, l.number_ps_i, l.count_ps_i, l.youyangilsu_i"
                  " FROM list l LEFT JOIN chart_head c ON l.chartno_t = c.chartno_t AND l.kwa_i = c.kwa_i"
                  " AND l.ipwe_i = c.ipwe_i AND l.ymd_t = c.ymd_t WHERE l.chartno_t = ?")
                  + f.text
                  + QStringLiteral(" ORDER BY CASE WHEN c.ymd_t IS NULL THEN 0 ELSE 1 END, c.ymd_t, c.kwa_i"),
              QVariantList{m_row.chartNo} + f.args);
        Class_W_Rec_Ask_Head &h = m_s.head;
        QString previous;
        bool first = true;
        const bool found = m_read.rows(q, [&](DirectQuery &rs) {
            const QString ymd = rs.Text(0).trimmed();
            // Counts a date once even when several departments saw the patient: rows for the 3rd,
            // 3rd and 5th give a TotNeWon_I of 2. YouYang_I grows by one for each such date, or by
            // the row's youyangilsu_i when ipwe_i is 2, taken from the first row of that date.
            if (!ymd.isEmpty() && (first || ymd != previous)) {
                ++h.TotNeWon_I;
                h.YouYang_I += rs.Int(1) == 2 ? short(rs.Int(14)) : short(1);
            }
            first = false;
            previous = ymd;
            if (!ymd.isEmpty()) {
                const int day = ymd.right(2).toInt();
                if (day >= 1 && day <= 31)
                    h.setNeWon_I(day, 9);
                // Rows come in date order, so the first dated one gives the earliest visit day;
                // diagnoses() uses it as a lower bound for dates.
                if (m_s.firstVisitDay.isEmpty())
                    m_s.firstVisitDay = ymd.right(2);
            }
            // Consultations are added for each row, outside the date check, so a second department
            // on the same day counts, as does a row without a chart head.
            const Consultations c = consultations(short(rs.Int(11)));
            h.ChoJin_I += c.choJin;
            h.JeJin_I += c.jeJin;
            h.ChoJin_SimKong_I += c.choJinSimKong;
            h.JeJin_SimKong_I += c.jeJinSimKong;
            if (rs.Int(12) > 0 && rs.Int(13) > 0)
                ++h.Ps_Count_I;
            // A later visit overwrites an earlier one, and the four fields change together so that
            // they describe one doctor. A visit with the third field blank leaves the previous
            // doctor in place.
            if (!blank(rs.Text(9))) {
                h.MaChiDrName_T = rs.Text(7);
                h.MaChiDrMunHer_T = rs.Text(8);
                h.MaChiDrJunMoonYe_T = rs.Text(9);
                h.MaChiDrJuMinNo_T = rs.Text(10);
            }
            if (!blank(rs.Text(5))) {
                h.XrayDrName_T = rs.Text(3);
                h.XrayDrMunHer_T = rs.Text(4);
                h.XRayDrJunMoonYe_T = rs.Text(5);
                h.XRayDrJuMinNo_T = rs.Text(6);
            }
            const QString defDay = rs.Text(2);
            // Texts of ten characters or fewer give no memo; the length is measured before
            // trimming.
            if (defDay.size() > 10)
                m_s.addMemo(defDay.trimmed());
        });
        if (!found)
            return false;
        // Written after the loop, so there is at most one such memo, for the doctor kept last, and
        // only when all four fields are filled.
        if (!blank(h.XrayDrName_T) && !blank(h.XrayDrMunHer_T) && !blank(h.XRayDrJunMoonYe_T)
            && !blank(h.XRayDrJuMinNo_T))
            m_s.addMemo(QStringLiteral("방사선전문의(") + h.XRayDrJunMoonYe_T.trimmed() + QLatin1Char('-')
                        + h.XrayDrName_T.trimmed() + QLatin1Char('-') + h.XRayDrJuMinNo_T.trimmed()
                        + QLatin1Char(')'));
        return true;
    }

    // One order line as read.
    struct Order {
        QString ymd;
        short sw = 0;
        QString code;
        QString nm;
        QString yb;
        float dosAsk = 0;
        float day = 0;
        QString hang;
        QString mok;
        short bunChongGu = 0;
        short i_ii = 0;
        QString codeY;
        float danGa = 0;
        float jumSu = 0;
        QString suTakHosNo;
        QString hakInCode;
        short wonNeSaYou = 0;
        short tooYakIlSu = 0;
    };

    // Reads the order lines in merge order and passes each to take(), which gathers runs that
    // flush() moves into the statement.
    bool orderLines()
    {
        const VisitFilter f = visitFilter(m_row, m_end, m_dates, QStringLiteral("s.ymd_t"));
        // The sort is part of the merging: lines of one hang, mok and code must be adjacent for
        // take() to form runs, and within equal price and dose they come in date order. The group
        // condition on list also drops slip rows without a list row, despite the left join.
        Sql q(QStringLiteral(
                  "SELECT s.ymd_t, s.sw_i, s.code_t, s.nm_t, s.yb_t, s.dosask_s, s.day_s, s.hang_t, s.mok_t,"
                  " s.bunchonggu_i, s.i_ii_i, s.codey_t, s.danga_s, s.jumsu_s, s.sutakhosno_t, s.hakincode_t,"
                  " s.wonnesayou_i, l.tooyakilsu_i"
                  " FROM chart_slip s LEFT JOIN list l ON s.chartno_t = l.chartno_t AND s.kwa_i = l.kwa_i"
                  " AND s.ipwe_i = l.ipwe_i AND s.ymd_t = l.ymd_t"
                  " WHERE s.chartno_t = ? AND s.sw_i <> 2 AND s.ps_i = 0 AND s.hang_t <> 'XX'")
                  + f.text
                  + QStringLiteral(" ORDER BY rtrim(s.hang_t), rtrim(s.mok_t), rtrim(s.codey_t), rtrim(s.sutakhosno_t),"
                                   " s.wonnesayou_i, s.danga_s, s.dosask_s, s.ymd_t, s.row_i"),
              QVariantList{m_row.chartNo} + f.args);
        const bool found = m_read.rows(q, [&](DirectQuery &rs) {
            Order o;
            o.ymd = rs.Text(0);
            o.sw = short(rs.Int(1));
            o.code = rs.Text(2);
            o.nm = rs.Text(3);
            o.yb = rs.Text(4);
            o.dosAsk = float(rs.Num(5));
            o.day = float(rs.Num(6));
            // The text parts of the merge key are trimmed on reading, so padding cannot keep two
            // equal lines apart.
            o.hang = rs.Text(7).trimmed();
            o.mok = rs.Text(8).trimmed();
            o.bunChongGu = short(rs.Int(9));
            o.i_ii = short(rs.Int(10));
            o.codeY = rs.Text(11).trimmed();
            o.danGa = float(rs.Num(12));
            o.jumSu = float(rs.Num(13));
            o.suTakHosNo = rs.Text(14).trimmed();
            o.hakInCode = rs.Text(15);
            o.wonNeSaYou = short(rs.Int(16));
            o.tooYakIlSu = short(rs.Int(17));
            take(o);
        });
        if (!found)
            return false;
        // A run is otherwise moved only when the next one starts, so without this call the last
        // run would be lost.
        flush();
        return true;
    }

    // Adds an order line to the current run, or closes that run and starts another when the date
    // or the hang, mok or code changes.
    void take(const Order &o)
    {
        if (m_row.type() == 61 && o.ymd == m_row.end)
            m_s.dischargeDays = QString::number(o.tooYakIlSu);
        // Clearing the run date makes the next test see a new run even when the date is the same,
        // so different codes never share one.
        if (o.hang != m_lastHang || o.mok != m_lastMok || o.codeY != m_lastCodeY)
            m_runYmd.clear();
        if (o.ymd != m_runYmd) {
            flush();
            m_runYmd = o.ymd;
            open(o);
            return;
        }
        for (Class_W_Rec_Ask_Myu &m : m_run) {
            if (m.Hang_T != o.hang || m.Mok_T != o.mok || m.CodeY_T != o.codeY || m.SuTakHosNo_T != o.suTakHosNo
                || m.WonNeSaYou_I != o.wonNeSaYou || m.DanGa_S != o.danGa)
                continue;
            // With equal days the doses add up; with equal doses the days do. Dose 1 for 3 days
            // plus dose 2 for 3 days becomes dose 3 for 3 days, while dose 1 for 3 days plus dose
            // 1 for 2 days becomes dose 1 for 5 days. If both differ, as with 1 for 3 and 2 for 5,
            // no single line can express the sum and the search goes on.
            if (m.Day_S == o.day)
                m.DosAsk_S += o.dosAsk;
            else if (m.DosAsk_S == o.dosAsk)
                m.Day_S += o.day;
            else
                continue;
            // The price is worked out anew from the merged dose and days, so rounding applies to
            // the whole and not to each part.
            m.Price_S = roundedPrice(m.DosAsk_S, m.Day_S, m.DanGa_S);
            m.Ymd_St_T = std::min(m.Ymd_St_T, o.ymd);
            m.Ymd_Ed_T = std::max(m.Ymd_Ed_T, o.ymd);
            return;
        }
        open(o);
    }

    // Starts a new line in the run and remembers its hang, mok and code for the comparison in
    // take(). It also copies the entries that certain ME lines carry into the head.
    void open(const Order &o)
    {
        m_lastHang = o.hang;
        m_lastMok = o.mok;
        m_lastCodeY = o.codeY;
        Class_W_Rec_Ask_Myu m;
        m.Ymd_St_T = m.Ymd_Ed_T = m.Ymd_Cur_T = o.ymd;
        m.Hang_T = o.hang;
        m.Mok_T = o.mok;
        m.CodeY_T = o.codeY;
        m.SuTakHosNo_T = o.suTakHosNo;
        m.BunChongGu_I = o.bunChongGu;
        m.I_II_I = o.i_ii;
        m.Nm_T = o.nm;
        m.YB_T = o.yb;
        m.Code_T = o.code;
        m.Sw_I = o.sw;
        m.DanGa_S = o.danGa;
        m.JumSu_S = o.jumSu;
        m.DosAsk_S = o.dosAsk;
        m.Day_S = o.day;
        m.HakInCode_T = o.hakInCode;
        m.WonNeSaYou_I = o.wonNeSaYou;
        m.Price_S = roundedPrice(m.DosAsk_S, m.Day_S, m.DanGa_S);
        if (!m.SuTakHosNo_T.isEmpty())
            m.SuTakYmd_T = o.ymd;
        Class_W_Rec_Ask_Head &h = m_s.head;
        if (m.Hang_T == QLatin1String("ME")) {
            if (m.Mok_T == QLatin1String("03"))
                h.OldjubSuNo_T = m.Nm_T;
            else if (m.Mok_T == QLatin1String("04")) {
                bool ok = false;
                const int n = m.Nm_T.trimmed().toInt(&ok);
                if (ok)
                    h.OldMyuNo_L = n;
            } else if (m.Mok_T == QLatin1String("05"))
                h.SaYouCode_T = m.Nm_T;
        } else if (m.Hang_T == QLatin1String("MO"))
            m.SuTakHosNo_T = o.nm;
        if (m_run.size() < kRunLines)
            m_run << m;
    }

    // Moves the run into the statement's lines. A line with the same key, price and dose is
    // extended instead of repeated: dose 1 for 3 days from the 3rd and dose 1 for 2 days from the
    // 4th give one line of 5 days.
    void flush()
    {
        QList<Class_W_Rec_Ask_Myu> &lines = m_s.lines;
        // Only lines present before this run are candidates. Lines within the run were already
        // kept apart by take() and must not be joined here.
        const qsizetype existing = lines.size();
        for (const Class_W_Rec_Ask_Myu &b : std::as_const(m_run)) {
            bool merged = false;
            for (qsizetype i = 0; i < existing; ++i) {
                Class_W_Rec_Ask_Myu &m = lines[i];
                if (m.Hang_T == b.Hang_T && m.Mok_T == b.Mok_T && m.CodeY_T == b.CodeY_T
                    && m.SuTakHosNo_T == b.SuTakHosNo_T && m.WonNeSaYou_I == b.WonNeSaYou_I && m.DanGa_S == b.DanGa_S
                    && m.DosAsk_S == b.DosAsk_S) {
                    m.Day_S += b.Day_S;
                    m.Price_S = roundedPrice(m.DosAsk_S, m.Day_S, m.DanGa_S);
                    // The start date stays that of the earlier line; the end date is taken from
                    // the run being added.
                    m.Ymd_Ed_T = b.Ymd_Ed_T;
                    merged = true;
                    break;
                }
            }
            // When the statement is full new lines are left out, but merging into existing lines
            // still works.
            if (!merged && lines.size() < AskRecord::kLines)
                lines << b;
        }
        m_run.clear();
    }

    // Adds up the line prices in the head by subtotal row, by I_II_I and, for C. and M. lines, in
    // separate sums.
    void subtotals()
    {
        Class_W_Rec_Ask_Head &h = m_s.head;
        const short type = h.AskSw_I;
        for (Class_W_Rec_Ask_Myu &m : m_s.lines) {
            if (m.Hang_T.isEmpty())
                break;
            // The rounded price is stored back before it is summed, so the head adds up exactly
            // the amounts the lines carry.
            m.Price_S = float(M_DefModule::Round_Half_Up(double(m.Price_S), 0));
            const short row = M_DefModule::HangMok_To_SoGeRow_I(m.Hang_T, m.Mok_T);
            // Lines whose row does not count for this type are skipped entirely: no subtotal, no
            // C. or M. sum and no countLine().
            if (!Class_W_SumPrice::TotalPrice_Hap_B(0, row, type))
                continue;
            const double price = m.Price_S;
            // I_II_I of 1 goes to the first sum of each pair and any other value to the second.
            if (m.I_II_I == 1) {
                h.Price_So_1_S += price;
                h.setSoGe_Je_S(row, h.SoGe_Je_S(row) + price);
            } else {
                h.Price_So_2_S += price;
                h.setSoGe_Su_S(row, h.SoGe_Su_S(row) + price);
            }
            // These amounts are included in the subtotals above as well; the separate sums are
            // extra, not a deduction.
            if (m.Hang_T == QLatin1String("C.")) {
                (m.I_II_I == 1 ? h.Price_CT_1_S : h.Price_CT_2_S) += price;
            } else if (m.Hang_T == QLatin1String("M.")) {
                (m.I_II_I == 1 ? h.Price_MRI_1_S : h.Price_MRI_2_S) += price;
            }
            countLine(h, row, m);
        }
    }

    void diagnoses();
    void prescriptions();

    // The row, settings, table and connection are references into the caller's data and must
    // outlive the builder; only the month is copied.
    const StatementRow &m_row;
    const QString m_month;
    const StatementSettings &m_settings;
    const orv::app::ZxTable &m_zx;
    orv::app::AdoConnection &m_db;
    ClaimStatement m_s;
    Reader m_read;
    QString m_end;
    // Filled by visits() for types that use listed days, and left empty for those that take the
    // claim period.
    QList<QString> m_dates;
    // The open run and, below it, the date and the last hang, mok and code by which take()
    // recognises its end.
    QList<Class_W_Rec_Ask_Myu> m_run;
    QString m_runYmd;
    QString m_lastHang;
    QString m_lastMok;
    QString m_lastCodeY;
};

// Turns the chart's diagnoses into the statement's list, in department and row order, without
// repeats and up to the record's limit. Since the first one kept gets special treatment for its
// date, the order of the query matters.
void Builder::diagnoses()
{
    struct Read {
        short kwa = 0;
        QString code;
        QString nmk;
        QString tukJung;
        QString sangHe;
        short suSul = 0;
        short disKwa = 0;
        QString disYmd;
        short kulGa = 0;
    };
    // The rows are collected first because Find_B() below is given the same connection, and a read
    // must reach its end before another begins.
    QList<Read> read;
    const short ipWe = m_s.head.IpWe_I;
    // Diagnoses are selected by whole months, and only from departments where the patient has a
    // list row of this claim group with the same ipwe_i.
    m_read.rows(Sql("SELECT d.kwa_i, d.code_t, d.nmk_t, d.tukjung_t, d.sanghe_t, d.susul_i, d.diskwa_i, d.disymd_t,"
                    " d.kulga_i FROM chart_dis d WHERE d.chartno_t = ? AND EXISTS (SELECT 1 FROM list l"
                    " WHERE d.chartno_t = l.chartno_t AND d.kwa_i = l.kwa_i AND d.ipwe_i = l.ipwe_i"
                    " AND l.sw_etc4_i = ?) AND d.ym_t BETWEEN ? AND ? AND d.ipwe_i = ?"
                    " ORDER BY d.kwa_i, d.row_i, d.disymd_t",
                    {m_row.chartNo, m_row.group, m_row.claimStart.left(6), m_end.left(6), ipWe}),
                [&](DirectQuery &rs) {
                    read << Read{short(rs.Int(0)), rs.Text(1),          rs.Text(2),
                                 rs.Text(3),      rs.Text(4),          short(rs.Int(5)),
                                 short(rs.Int(6)), rs.Text(7),         short(rs.Int(8))};
                });
    const QString firstVisit = m_s.firstVisitDay.isEmpty() ? QString() : m_month + m_s.firstVisitDay;
    Class_W_Rec_Dis dis;
    for (const Read &r : std::as_const(read)) {
        QString code = r.code.trimmed();
        const QString name = r.nmk.trimmed();
        // One trailing mark is cut off and the name goes to the memo, so A01+ is listed as A01. A
        // name that opens with a bracket is also copied to the memo, with its code unchanged.
        if (code.endsWith(QLatin1Char('+')) || code.endsWith(QLatin1Char('-')) || code.endsWith(QLatin1Char('*'))) {
            code.chop(1);
            m_s.addMemo(name);
        } else if (r.nmk.startsWith(QLatin1Char('('))) {
            m_s.addMemo(name);
        }
        // The lookup comes after the mark is removed and before the repeat check, so two codes
        // that resolve to the same one are compared in their final form.
        if (m_settings.disKwaRule == 3 && dis.Find_B(code, true, m_db))
            code = dis.Code_T;
        const bool repeated = std::any_of(m_s.diagnoses.cbegin(), m_s.diagnoses.cend(),
                                          [&](const Class_W_Rec_Chart_Dis &d) {
                                              return d.Code_T == code && d.NmK_T == name;
                                          });
        if (repeated || m_s.diagnoses.size() >= AskRecord::kDiagnoses)
            continue;
        Class_W_Rec_Chart_Dis d;
        d.Code_T = code;
        short disKwa = r.disKwa == kDentalDiagnosis ? kDentistry : r.disKwa;
        // With disBonKwa set the visit's department is used throughout. Otherwise the diagnosis's
        // own department counts if it is above 0: for a visit in department 4, a disKwa of 26
        // gives 55 and a disKwa of 0 gives 4.
        d.DisKwa_I = m_settings.disBonKwa ? r.kwa : (disKwa > 0 ? disKwa : r.kwa);
        d.KulGa_I = r.kulGa > 0 ? r.kulGa : short(5);
        d.NmK_T = r.nmk;
        d.SangHe_T = r.sangHe;
        d.TukJung_T = r.tukJung;
        d.SuSul_I = r.suSul != 0 ? short(9) : short(0);
        const bool firstDiagnosis = m_s.diagnoses.isEmpty();
        const QString own = r.disYmd.trimmed();
        // With ipwe_i 2 the first diagnosis takes the row's start date and the rest keep their
        // own. Otherwise the first takes the first visit date, and later ones are raised to it if
        // they are earlier: with a first visit on the 5th, the 1st becomes the 5th, the 10th stays
        // and a blank date stays blank.
        if (ipWe == 2)
            d.DisYmd_T = firstDiagnosis ? m_row.start : own;
        else if (!firstVisit.isEmpty() && (firstDiagnosis || (!own.isEmpty() && own < firstVisit)))
            d.DisYmd_T = firstVisit;
        else
            d.DisYmd_T = own;
        m_s.diagnoses << d;
    }
}

// Reads the prescribed lines and the starred codes. Starred ones become memo texts only; the
// others become lines numbered within their issue.
void Builder::prescriptions()
{
    Sql q(QStringLiteral("SELECT l.ymd_t, l.number_ps_i, s.bunchonggu_i, s.codey_t, s.ps_tuyak_s, s.ps_hesu_s,"
                         " s.day_s, s.code_t, s.nm_t, s.ps_i, s.dosask_s"
                         " FROM list l JOIN chart_slip s ON l.chartno_t = s.chartno_t AND l.ymd_t = s.ymd_t"
                         " AND l.kwa_i = s.kwa_i AND l.ipwe_i = s.ipwe_i"
                         " WHERE l.chartno_t = ? AND l.ymd_t BETWEEN ? AND ?"),
          {m_row.chartNo, m_row.claimStart, m_end});
    const std::optional<QList<int>> days = visitDays(m_row.days);
    // Here an unreadable or blank day list simply leaves the whole claim period in force, unlike
    // in visits().
    if (days && !days->isEmpty()) {
        QVariantList dates;
        for (int d : *days)
            dates << m_month + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
        q.andIn(QLatin1String("l.ymd_t"), dates);
    }
    // Appended after the day condition, with its arguments added in the same order, so that marks
    // and arguments stay paired.
    q.text += QStringLiteral(" AND l.sw_etc4_i = ? AND l.ipwe_i = ?"
                             " AND ((s.ps_i <> 0 AND s.hang_t = '03' AND s.mok_t = '03') OR rtrim(s.code_t) LIKE '%*')"
                             " ORDER BY l.ymd_t, l.number_ps_i, s.row_i");
    q.args << m_row.group << m_s.head.IpWe_I;
    QString key;
    qsizetype first = 0;
    m_read.rows(q, [&](DirectQuery &rs) {
        const QString ymd = rs.Text(0).trimmed();
        // Padding to five digits, 7 to 00007, gives the issue number a fixed width in the key and
        // the memo.
        const QString issue = QStringLiteral("%1").arg(rs.Int(1), 5, 10, QLatin1Char('0'));
        const QString codeY = rs.Text(3).trimmed();
        const float tuYak = float(rs.Num(4));
        const float heSu = float(rs.Num(5));
        const float day = float(rs.Num(6));
        const QString nm = rs.Text(8).trimmed();
        // With ps_i 0 the memo shows dose, days and date. Otherwise it shows the amount per dose,
        // the times per day, the days, and the date with the issue number.
        if (rs.Text(7).trimmed().endsWith(QLatin1Char('*'))) {
            if (rs.Int(9) == 0)
                m_s.addMemo(QStringLiteral("F, (") + codeY + QStringLiteral(")") + nm + QStringLiteral(", ")
                            + plainNumber(float(rs.Num(10))) + QStringLiteral(", ") + plainNumber(day)
                            + QLatin1Char('(') + ymd + QLatin1Char(')'));
            else
                m_s.addMemo(QStringLiteral("F, (") + codeY + QStringLiteral(")") + nm + QStringLiteral(", ")
                            + plainNumber(tuYak) + QStringLiteral(", ") + plainNumber(heSu) + QStringLiteral(", ")
                            + plainNumber(day) + QLatin1Char('(') + ymd + QLatin1Char('-') + issue + QLatin1Char(')'));
            return;
        }
        QList<PrescriptionLine> &ps = m_s.prescriptions;
        // Rows are sorted by date and issue, so a changed key means a new issue. first is the
        // index of its first line: with 2 lines already stored it becomes 2, and the next lines
        // are numbered 2 - 2 + 1 = 1 and 3 - 2 + 1 = 2.
        if (ymd + issue != key || ps.isEmpty()) {
            key = ymd + issue;
            first = ps.size();
        }
        PrescriptionLine p{ymd, issue, int(ps.size() - first + 1), nm, short(rs.Int(2)), codeY, tuYak, heSu, day, 0};
        ps << p;
        // Each new line may raise the longest duration, so it is written again to the whole issue:
        // lines of 3 and then 7 days both end with psDays 7.
        float most = 0;
        for (qsizetype i = first; i < ps.size(); ++i)
            most = std::max(most, ps[i].day);
        for (qsizetype i = first; i < ps.size(); ++i)
            ps[i].psDays = most;
    });
}

} // namespace

// The type is the number in the first two characters of the category text, 0 if they are not a
// number; for 61 firstDigit() gives 6.
int StatementRow::type() const { return typeText.left(2).toInt(); }

int StatementRow::firstDigit() const { return typeText.left(1).toInt(); }

StatementRow StatementRow::fromList(const orv::app::SpreadModel &list, int row, const QString &claimMonth)
{
    StatementRow r;
    r.chartNo = cell(list, row, TargetCol::ChartNo);
    r.name = cell(list, row, TargetCol::Name);
    r.group = number(cell(list, row, TargetCol::Group));
    if (r.group == 0)
        r.group = 1;
    r.typeText = cell(list, row, TargetCol::Category);
    r.yulYek1 = number(cell(list, row, 5));
    r.yulYek2 = number(cell(list, row, 6));
    r.yulYek3 = number(cell(list, row, 7));
    r.johapNo = cell(list, row, TargetCol::JohapNo);
    r.jungNo = cell(list, row, TargetCol::JungNo);
    r.days = cell(list, row, TargetCol::Days);
    r.start = cell(list, row, TargetCol::Start);
    r.end = cell(list, row, TargetCol::End);
    r.claimStart = cell(list, row, TargetCol::ClaimStart);
    r.claimEnd = cell(list, row, TargetCol::ClaimEnd);
    // Applies the same month-end default as the builder, so users of the row also see a filled end
    // date.
    if (r.claimEnd.isEmpty())
        r.claimEnd = claimMonth + QStringLiteral("31");
    r.course = cell(list, row, 17);
    r.firstTreatment = cell(list, row, 18);
    r.accident = cell(list, row, 20);
    r.office = cell(list, row, 21);
    r.careKind = number(cell(list, row, TargetCol::CareKind));
    return r;
}

// A blank cell gives an empty list and any part that is not a number gives nullopt. Days outside 1
// to 31 and repeats are dropped: 3,5,5,40 gives 3 and 5. An empty part counts as unreadable, so a
// trailing comma gives nullopt.
std::optional<QList<int>> visitDays(const QString &cell)
{
    QList<int> days;
    const QString text = cell.trimmed();
    if (text.isEmpty())
        return days;
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int d = part.trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        if (d >= 1 && d <= 31 && !days.contains(d))
            days << d;
    }
    return days;
}

// Texts past the limit are dropped silently, so earlier callers take precedence.
void ClaimStatement::addMemo(const QString &text)
{
    if (memo.size() < kMemoLines)
        memo << text;
}

// The hospital class comes from the department selected for the user, whereas disBonKwa comes from
// the setup that belongs to the claim group.
StatementSettings StatementSettings::of(short group, const orv::app::SetupRecord &setup)
{
    StatementSettings s;
    s.hospitalClass = setup.Kwa(setup.User.UserKwaTabIndex).Hos.HospitalGuBun_I;
    s.disKwaRule = setup.User.Dis_KwaRule_I;
    s.disBonKwa = setup.Kwa(Class_W_SubFunction::AskGroup_To_SetupIndex_I(group, setup)).Ask.DisBonKwaJukyoung_B;
    return s;
}

// A failed visit or order-line read also ends as NoVisit or NoLines, so check failures before
// taking the outcome at its word.
ClaimStatement buildClaimStatement(const StatementRow &row, const QString &claimMonth,
                                   const StatementSettings &settings, const orv::app::ZxTable &zx,
                                   orv::app::AdoConnection &db)
{
    return Builder(row, claimMonth, settings, zx, db).run();
}

void setAskRec(const ClaimStatement &s, AskRecord &rec)
{
    rec.Clear();
    // Copied after Clear(), so the three fields restored below hold what the cleared record has,
    // not the statement's values.
    const Class_W_Rec_Ask_Head kept = rec.Head;
    rec.Head = s.head;
    rec.Head.AskWeek_I = kept.AskWeek_I;
    rec.Head.StartYMD_T = kept.StartYMD_T;
    rec.Head.EndYMD_T = kept.EndYMD_T;
    // The record's diagnoses and lines are filled from index 1, while the statement's lists start
    // at 0; entry 0 is not written here.
    for (qsizetype i = 0; i < s.diagnoses.size() && i < AskRecord::kDiagnoses; ++i)
        rec.Dis[std::size_t(i + 1)] = s.diagnoses[i];
    for (qsizetype i = 0; i < s.lines.size() && i < AskRecord::kLines; ++i)
        rec.Myu[std::size_t(i + 1)] = s.lines[i];
}

void fillPrescriptionGrid(const QList<PrescriptionLine> &lines, orv::app::SpreadModel &grid)
{
    static const char *const headers[] = {"교부일자", "교부번호", "줄번호", "명칭", "구분", "코드",
                                          "1회투약량", "1일투여횟수", "총투여일수", "수가코드", "투약일수"};
    grid.setMaxCols(11);
    grid.setMaxRows(0);
    for (int c = 0; c < 11; ++c)
        grid.setText(0, c + 1, QString::fromUtf8(headers[c]));
    grid.setMaxRows(int(lines.size()));
    int r = 0;
    for (const PrescriptionLine &p : lines) {
        // Grid row 0 holds the headers, so the row number is raised before the first line is
        // written.
        ++r;
        grid.setText(r, 1, p.ymd);
        grid.setText(r, 2, p.issueNo);
        grid.setText(r, 3, QString::number(p.line));
        grid.setText(r, 4, p.nm);
        grid.setText(r, 5, QString::number(p.bunChongGu));
        grid.setText(r, 6, p.codeY);
        grid.setText(r, 7, plainNumber(p.tuYak));
        grid.setText(r, 8, plainNumber(p.heSu));
        grid.setText(r, 9, plainNumber(p.day));
        grid.setText(r, 11, plainNumber(p.psDays));
    }
}

// Reduces the lines to one entry per issue and computes the check number. Each entry points at the
// issue's first line inside the given list, so that list must outlive the result and stay
// unmodified.
PrescriptionIssues prescriptionIssues(const QList<PrescriptionLine> &lines)
{
    PrescriptionIssues out;
    long long check = 0;
    for (const PrescriptionLine &p : lines) {
        const QString key = p.ymd + QLatin1Char('-') + p.issueNo;
        // Only the previous key is compared, which is enough because prescriptions() delivers the
        // lines of an issue together.
        if (!out.issues.isEmpty() && out.issues.last().key == key)
            continue;
        out.issues.append({key, &p});
        check += p.issueNo.trimmed().toLongLong();
    }
    // The last five digits of the sum of issue numbers, each issue counted once: 00007 and 00012
    // give 00019, and a sum of 100003 gives 00003.
    out.checkNumber = QStringLiteral("%1").arg(check % 100000, 5, 10, QLatin1Char('0'));
    return out;
}

// Used for grid cells and memo texts alike; whole values carry no decimal point, so 3 gives 3 and
// 0.5 gives 0.5.
QString plainNumber(float value)
{
    // The shortest fixed-point text that reads back as the same float.
    char text[64];
    // The shortest fixed form of any finite float fits in 64 characters, even the smallest ones
    // with their long row of zeros.
    const std::to_chars_result r = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed);
    const QString t = QString::fromLatin1(text, r.ptr - text);
    // Negative zero would otherwise be shown with its sign.
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

} // namespace orv::claims::statement
