/*
 * Gathers what a batch of claim statements needs from the database and hands it out statement by
 * statement. start() takes the batch; the first question about a kind of data makes need() read it
 * for all charts at once, and later questions are answered from memory. Order lines rest on
 * visits, so reading lines reads visits first, and the lines read supply the codes whose versions
 * are looked up. Visits and lines pass through a row reader that turns each text into a number, so
 * equal texts are stored, compared and ranked once. Failures are kept per kind and given again on
 * each later question.
 */
#include "claims/master/statementreads.h"

#include "app/db/batchwrites.h"
#include "app/db/directquery.h"
#include "app/db/nativerows.h"
#include "claims/master/masterstatement.h"
#include "claims/master/statementtypes.h"

#include <QSet>

#include <algorithm>
#include <deque>

using orv::app::DirectQuery;
using orv::app::QueryResult;
using orv::app::arrayLiterals;
using orv::app::Sql;
using orv::app::SqlDialect::Backend;

namespace orv::claims::master {

namespace {

constexpr auto kMemos = "SELECT chartno_t, ymd_t, kwa_i, ipwe_i, row_i, sliprow_i, memocode_t FROM ask_memo"
                        " WHERE ymd_t >= ? AND ymd_t <= ?";
// On SQLite the memos come in the order of the table's key, which keeps its
// planner searching the key chart by chart: without it, a table whose
// statistics were taken when it held fewer memos is read whole for every
// batch. The steps take a chart's memos in any order.
constexpr auto kMemoOrder = " ORDER BY chartno_t, ymd_t";

// A chart's cards from before the last claim end of the batch; the
// newest first.
constexpr auto kCards = "SELECT j.chartno_t, j.ymdjohap_t, j.piname_t FROM personjohap j WHERE j.ymdjohap_t <= ?";
// The patients' own resident numbers, also of those without a card.
constexpr auto kResidents = "SELECT chartno_t, jumin_t FROM person WHERE chartno_t IS NOT NULL";
constexpr auto kCardOrder = " ORDER BY j.chartno_t, j.ymdjohap_t DESC";

// Only the select list: readVisits() may append one more column, the EXISTS test on codes, before
// it adds kVisitTables. New columns go before that one, in the same place here and in VisitColumn.
constexpr auto kVisits =
    "SELECT l.chartno_t, c.ymd_t, c.kwa_i, c.ipwe_i, c.xraydrname_t, c.xraydrmunher_t, c.xraydrjunmoonye_t,"
    " c.xraydrjuminno_t, c.machidrname_t, c.machidrmunher_t, c.machidrjunmoonye_t, c.machidrjuminno_t,"
    " l.bunbohum_i, l.bunjinrou_i, l.bunchojejin_i, l.number_ps_i, l.count_ps_i, l.price_b_bu_s, l.youyangilsu_i,"
    " l.tooyaknebok_i, l.tooyakjoosa_i, l.price_s_dc_s, l.price_s_bi_s, l.sw_etc4_i, l.johapno_t, l.jungno_t,"
    " c.defday_t";
constexpr auto kVisitTables =
    " FROM list l INNER JOIN chart_head c ON l.chartno_t = c.chartno_t AND l.kwa_i = c.kwa_i"
    " AND l.ipwe_i = c.ipwe_i AND l.ymd_t = c.ymd_t WHERE l.ymd_t >= ? AND l.ymd_t <= ?";
// Positions in the select list of kVisits, counted from 0, so the two must stay in step. VPicked
// comes last and exists in the result only when codes were given; reading it otherwise would ask
// for a column the query lacks.
enum VisitColumn {
    VChartNo, VYmd, VKwa, VIpWe, VXrayName, VXrayMunHer, VXrayJunMoonYe, VXrayJuMin, VMaChiName, VMaChiMunHer,
    VMaChiJunMoonYe, VMaChiJuMin, VBunBoHum, VBunJinRou, VBunChoJeJin, VNumberPs, VCountPs, VShare, VYouYang,
    VOralDays, VInjectionDays, VDiscount, VNonCovered, VGroup, VJohapNo, VJungNo, VDefDay, VPicked
};

// A null hang_t or mok_t fails the <> '' tests as well, as a comparison with null is not true in
// SQL, so lines without either text are not read.
constexpr auto kLines =
    "SELECT s.chartno_t, s.row_i, s.kwa_i, s.ipwe_i, s.ymd_t, s.sw_i, s.code_t, s.nm_t, s.yb_t, s.dosask_s,"
    " s.day_s, s.hang_t, s.mok_t, s.bunchonggu_i, s.i_ii_i, s.codey_t, s.danga_s, s.jumsu_s, s.sutakhosno_t,"
    " s.hakincode_t, s.wonnesayou_i FROM chart_slip s"
    " WHERE s.hang_t <> '' AND s.mok_t <> '' AND s.hang_t <> 'XX' AND s.sw_i <> 2 AND s.ps_i = 0"
    " AND s.ymd_t >= ? AND s.ymd_t <= ?";
// Positions in the select list of kLines, counted from 0. BTrimmedYmd follows the last real
// column, which gives trimmed dates a place of their own in m_lastTexts instead of pushing out the
// last text of BYmd.
enum LineColumn {
    BChartNo, BRow, BKwa, BIpWe, BYmd, BSw, BCode, BNm, BYb, BDosAsk, BDay, BHang, BMok, BBunChongGu, BI_II, BCodeY,
    BDanGa, BJumSu, BSuTakHosNo, BHakInCode, BWonNeSaYou,
    BTrimmedYmd // not read: where the trimmed date is numbered
};
// The lines of a chart are merged in the order of "ORDER BY hang_t, mok_t,
// codey_t, sutakhosno_t, wonnesayou_i, danga_s, dosask_s, ymd_t, row_i,
// kwa_i, ipwe_i": sorted here, the texts by their places in the database's
// own order of them (a sort of all the lines in the database costs more
// than the rest of their read). Rows that tie on the merge order differ in
// department or in/out only.

constexpr auto kDiagnoses = "SELECT chartno_t, ym_t, kwa_i, ipwe_i, row_i, diskwa_i, tukjung_t FROM chart_dis"
                            " WHERE ym_t >= ? AND ym_t <= ?";

// The versions of some codes, found through the case-blind index of the
// code; the exact code is kept.
constexpr auto kVersions = "SELECT code_t, ymd_t FROM medi WHERE ";

// Texts in the order SQLite sorts them, by their code points; UTF-16
// units of a surrogate pair sort after the units from U+E000 on.
int compareCodePoints(QStringView a, QStringView b)
{
    // The first differing unit decides, so only the length both texts share is walked.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        int x = a[i].unicode();
        int y = b[i].unicode();
        if (x == y)
            continue;
        // Below 0xD800 the units already sort as code points. Above it the two ranges are swapped:
        // a surrogate 0xD83D becomes 0xF83D and the plain unit 0xFFFD becomes 0xF7FD, so the
        // character outside the basic plane sorts last, as its code point demands. When just one
        // unit is that high, it is the greater either way.
        if (x >= 0xD800 && y >= 0xD800) {
            const auto fix = [](int c) { return c >= 0xE000 ? c - 0x800 : c + 0x2000; };
            x = fix(x);
            y = fix(y);
        }
        return x < y ? -1 : 1;
    }
    // One text begins with the other: the shorter sorts first. Null and empty texts count as
    // equal.
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// The cards of each chart newest first: on SQLite sorted here, by code
// points as SQLite sorts, elsewhere by the query.
bool sortsHere(const orv::app::AdoConnection &db) { return db.backend() == Backend::Sqlite; }

// Texts the database sorts: PostgreSQL by the database's collation.
constexpr auto kRanks = "SELECT v FROM unnest(CAST(? AS varchar[])) AS t(v) ORDER BY v";

// Charts bound in one IN list at most (SQLite takes 32,766 values); on
// PostgreSQL, which takes them as one array, all of a build's charts in
// one read, so that the server reads the tables once.
constexpr qsizetype kChartsPerRead = 5000;
constexpr qsizetype kChartsPerArray = 1000000;
// Codes looked up in one read at most (SQLite nests at most 1,000 terms).
constexpr qsizetype kCodesPerRead = 100;

// `charts` in batches of at most `size`.
QList<QStringList> batches(const QStringList &charts, qsizetype size)
{
    // 12,000 charts at 5,000 a batch give 5,000, 5,000 and 2,000. No charts give no batch, so the
    // callers' loops then send no query at all.
    QList<QStringList> out;
    for (qsizetype i = 0; i < charts.size(); i += size)
        out << charts.mid(i, size);
    return out;
}

// " AND `column` IN (the charts)": on PostgreSQL as one array of them,
// which the server plans in a fraction of the time a list of thousands of
// values takes. False when the array cannot be made (db.Errors says why).
bool andCharts(orv::app::AdoConnection &db, Sql &q, QLatin1String column, const QStringList &charts)
{
    if (db.backend() != Backend::Postgres || charts.isEmpty()) {
        q.andIn(column, QVariantList(charts.cbegin(), charts.cend()));
        return true;
    }
    QVariantList array;
    if (!arrayLiterals(db, 1, QVariantList(charts.cbegin(), charts.cend()), &array))
        return false;
    // Marks are bound by position: the array's mark and its value are both added at the end, after
    // whatever the query holds already.
    q.text += QStringLiteral(" AND %1 = ANY(CAST(? AS varchar[]))").arg(column);
    q.args += array;
    return true;
}

// Insurer and card numbers compare without the blanks around them.
bool sameCardNumber(const QString &a, const QString &b)
{
    return QStringView(a).trimmed() == QStringView(b).trimmed();
}

} // namespace

// Whether a statement can have visits at all. It needs its chart and both card numbers, then
// either both ends of the claim period or at least one listed day, depending on its kind. visits()
// and lines() answer an empty list without reading when this is false, and visitingCharts() leaves
// the statement out.
bool readsVisits(const BuildRow &row)
{
    if (row.chartNo.isNull() || row.johapNo.isNull() || row.jungNo.isNull())
        return false;
    if (takesClaimPeriod(row.askSw))
        return !row.claimStart.isNull() && !row.claimEnd.isNull();
    return !row.days.isEmpty();
}

// The exact test of whether a visit belongs to a statement. visits() selects by date span only,
// whereas lines() applies this to the visit of each line.
bool takesVisit(const VisitColumns &v, const BuildRow &row, const StatementType &t)
{
    if (v.group != row.group || !sameCardNumber(v.johapNo, row.johapNo) || !sameCardNumber(v.jungNo, row.jungNo))
        return false;
    // Dates compare as texts, and both ends of the claim period count. Listed days must match
    // exactly.
    if (takesClaimPeriod(row.askSw) ? v.ymd < row.claimStart || v.ymd > row.claimEnd : !row.days.contains(v.ymd))
        return false;
    if (t.classes.isEmpty())
        return true;
    // With dialysis 1 only visits whose bunJinRou is 5 pass, with 2 only the others; a different
    // value tests nothing. This is reached only for types that name classes: without them the
    // card, group and date tests decide alone.
    if ((t.dialysis == 1 && v.bunJinRou != 5) || (t.dialysis == 2 && v.bunJinRou == 5))
        return false;
    return t.classes.contains(v.bunBoHum) && v.ipwe == t.ipWe;
}

// First and last date a statement may read from. For listed days this is wider than the days
// themselves: the 3rd, 10th and 20th give the 3rd to the 20th, with the days between them
// included. takesVisit() narrows it again.
std::pair<QString, QString> visitSpan(const BuildRow &row)
{
    if (takesClaimPeriod(row.askSw))
        return {row.claimStart, row.claimEnd};
    if (row.days.isEmpty())
        return {};
    // The days need not be sorted. minmax_element must not be dereferenced for an empty list,
    // hence the return above.
    const auto [first, last] = std::minmax_element(row.days.cbegin(), row.days.cend());
    return {*first, *last};
}

// Begins a new batch and forgets the rows of the last one. The rows are kept as pointers, so they
// must outlive the reads, and pointers handed out by visits() and lines() end here. m_versions is
// left alone: versions once read serve later batches too.
void StatementReads::start(const QList<const BuildRow *> &rows)
{
    m_rows = rows;
    std::fill(std::begin(m_read), std::end(m_read), false);
    for (QString &e : m_errors)
        e.clear();
    m_memoRows.clear();
    m_memos.clear();
    m_pool.clear();
    m_cards.clear();
    m_residents.clear();
    m_visits.clear();
    m_lines.clear();
    m_allLines.clear();
    // The numbers are positions in m_texts, so everything that remembers numbers is emptied along
    // with it. A number kept from before would point to another text or past the end.
    m_texts.clear();
    m_textNumbers.clear();
    m_lastTexts.clear();
    m_byteNumbers.clear();
    m_diagnoses.clear();
    m_lineCodes.clear();
}

// Sets the statements and dates for memos, apart from those of start(). It comes after start(),
// which empties m_memoRows, and may be called again for other dates without losing the other
// kinds. Until it is called, no charts are asked for and memos() finds none.
void StatementReads::startMemos(const QList<const BuildRow *> &rows, const QString &from, const QString &to)
{
    m_memoRows = rows;
    m_memoFrom = from;
    m_memoTo = to;
    m_memos.clear();
    m_read[Memos] = false;
    m_errors[Memos].clear();
}

// Opens a query and keeps the first database error in m_error. An empty result is a success.
bool StatementReads::open(DirectQuery &rs, const Sql &q)
{
    if (rs.Open(q) != QueryResult::Error)
        return true;
    m_error = m_db.Errors.value(0);
    // need() knows a failure by its text alone, so an error without a text still has to leave one.
    if (m_error.isEmpty())
        m_error = QStringLiteral("?");
    return false;
}

QList<QStringList> StatementReads::chartBatches(const QStringList &charts) const
{
    return batches(charts, m_db.backend() == Backend::Postgres ? kChartsPerArray : kChartsPerRead);
}

bool StatementReads::chartsIn(Sql &q, QLatin1String column, const QStringList &list)
{
    if (andCharts(m_db, q, column, list))
        return true;
    m_error = m_db.Errors.value(0);
    return false;
}

// Reads a kind of data on first use and says whether that read succeeded. The outcome is kept
// until start(), or for memos startMemos(), resets it.
bool StatementReads::need(Kind k)
{
    if (!m_read[k]) {
        // Marked before the read, so a failed read is not tried again for every statement of the
        // batch: the kept error answers instead.
        m_read[k] = true;
        m_error.clear();
        switch (k) {
        case Memos: readMemos(); break;
        case Cards: readCards(); break;
        case Visits: readVisits(); break;
        case Lines: readLines(); break;
        case Diagnoses: readDiagnoses(); break;
        case Versions: readVersions(); break;
        case Kinds: break;
        }
        // A read that needs another kind, as lines need visits, leaves that kind's error in
        // m_error, and it is kept here as its own failure too.
        m_errors[k] = m_error;
    }
    // Another kind may have been read since and changed m_error, so the error of this kind is put
    // back.
    if (!m_errors[k].isEmpty())
        m_error = m_errors[k];
    return m_errors[k].isEmpty();
}

// The chart numbers of the rows, each once and in the order first met. Several statements may
// share a chart, whose rows would otherwise be read twice when its number fell into two batches.
QStringList StatementReads::charts(const QList<const BuildRow *> &rows)
{
    QStringList out;
    std::unordered_set<QString, orv::app::TextHash> seen;
    for (const BuildRow *row : rows)
        if (!row->chartNo.isNull() && seen.insert(row->chartNo).second)
            out << row->chartNo;
    return out;
}

// The charts of the statements that can have visits, and the span that covers them all: one from
// the 5th to the 12th and one from the 10th to the 25th give the 5th to the 25th. With no such
// statement, *first and *last stay as they were, so the callers use them only when charts come
// back.
QStringList StatementReads::visitingCharts(QString *first, QString *last) const
{
    QStringList out;
    std::unordered_set<QString, orv::app::TextHash> seen;
    bool dated = false;
    for (const BuildRow *row : m_rows) {
        if (!readsVisits(*row))
            continue;
        const auto [start, end] = visitSpan(*row);
        if (!dated || start < *first)
            *first = start;
        if (!dated || end > *last)
            *last = end;
        dated = true;
        if (seen.insert(row->chartNo).second)
            out << row->chartNo;
    }
    return out;
}

// Gives each text its place in the database's order, from 0 up, so that later sorts compare
// integers. SQLite's order is worked out here; otherwise the server sorts the texts, as its
// collation cannot be told from here. The texts are a set, so equal texts share one rank.
bool StatementReads::rankTexts(const QSet<QString> &texts, QHash<QString, int> *ranks)
{
    QStringList sorted(texts.cbegin(), texts.cend());
    if (sortsHere(m_db)) {
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString &a, const QString &b) { return compareCodePoints(a, b) < 0; });
    } else if (!sorted.isEmpty()) {
        QVariantList values(sorted.cbegin(), sorted.cend());
        QVariantList array;
        if (!arrayLiterals(m_db, 1, values, &array)) {
            m_error = m_db.Errors.value(0);
            return false;
        }
        // Emptied before the server's answer is taken, or each text would stand in the list twice.
        sorted.clear();
        DirectQuery rs(m_db);
        if (!open(rs, Sql(kRanks, array)))
            return false;
        for (; !rs.Eof(); rs.MoveNext())
            sorted << rs.Text(0);
    }
    ranks->reserve(sorted.size());
    for (qsizetype i = 0; i < sorted.size(); ++i)
        ranks->insert(sorted.at(i), int(i));
    return true;
}

void StatementReads::readMemos()
{
    for (const QStringList &list : chartBatches(charts(m_memoRows))) {
        DirectQuery rs(m_db);
        Sql q(kMemos, {m_memoFrom, m_memoTo});
        if (!chartsIn(q, QLatin1String("chartno_t"), list))
            return;
        if (m_db.backend() == Backend::Sqlite)
            q.text += QLatin1String(kMemoOrder);
        if (!open(rs, q))
            return;
        for (; !rs.Eof(); rs.MoveNext())
            m_memos[rs.Text(0, m_pool)] << MemoRow{rs.Text(1, m_pool),         short(rs.Int(2)), short(rs.Int(3)),
                                           short(rs.Int(4)), short(rs.Int(5)), rs.Text(6, m_pool)};
    }
}

// True with an empty list means the chart has no memos; false means the read failed and m_error
// says why.
bool StatementReads::memos(const QString &chartNo, QList<MemoRow> *out)
{
    out->clear();
    if (!need(Memos))
        return false;
    const auto found = m_memos.find(chartNo);
    if (found != m_memos.end())
        *out = found->second;
    return true;
}

void StatementReads::readCards()
{
    // One bound serves the whole batch: the latest claim end. Some statements end earlier, so
    // card() checks each card against its own statement's end.
    QString last;
    for (const BuildRow *row : m_rows)
        if (row->claimEnd > last)
            last = row->claimEnd;
    for (const QStringList &list : chartBatches(charts(m_rows))) {
        Sql q(kCards, {last});
        if (!chartsIn(q, QLatin1String("j.chartno_t"), list))
            return;
        if (!sortsHere(m_db))
            q.text += QLatin1String(kCardOrder);
        DirectQuery rs(m_db);
        if (!open(rs, q))
            return;
        for (; !rs.Eof(); rs.MoveNext())
            m_cards[rs.Text(0, m_pool)] << Card{rs.Text(1, m_pool), rs.Text(2, m_pool)};
        if (!readResidents(list))
            return;
    }
    // Stable, so cards of one date keep the order in which they were read.
    if (sortsHere(m_db))
        for (auto &[chartNo, cards] : m_cards)
            std::stable_sort(cards.begin(), cards.end(),
                             [](const Card &a, const Card &b) { return compareCodePoints(a.ymd, b.ymd) > 0; });
}

// Read batch by batch alongside the cards, for the same charts. If a chart has several rows, the
// last one read stays.
bool StatementReads::readResidents(const QStringList &charts)
{
    Sql q(kResidents);
    if (!chartsIn(q, QLatin1String("chartno_t"), charts))
        return false;
    DirectQuery rs(m_db);
    if (!open(rs, q))
        return false;
    for (; !rs.Eof(); rs.MoveNext())
        m_residents[rs.Text(0, m_pool)] = rs.Text(1, m_pool);
    return true;
}

// Finds the card in force at the end of the claim. Having none is no failure: the result is true
// and *found false. The resident number is filled in even then, and fields with nothing to fill
// them are left as the caller passed them.
bool StatementReads::card(const BuildRow &row, CardRow *out, bool *found)
{
    *found = false;
    if (row.chartNo.isNull() || row.claimEnd.isNull())
        return true;
    if (!need(Cards))
        return false;
    const auto resident = m_residents.find(row.chartNo);
    if (resident != m_residents.end())
        out->jumin = resident->second;
    const auto cards = m_cards.find(row.chartNo);
    if (cards == m_cards.end())
        return true;
    // The cards stand newest first, so the first one not later than the claim end is the latest
    // that applies. With cards of the 5th, 12th and 20th and a claim end on the 15th, the 20th is
    // passed over and the 12th taken.
    for (const Card &c : cards->second)
        if (compareCodePoints(c.ymd, row.claimEnd) <= 0) {
            out->piName = c.piName;
            *found = true;
            return true;
        }
    return true;
}

// Reads the visits of all batches, then puts those of each chart in order. The sort has to be
// finished before any line is read: lines keep pointers to visits, and sorting moves the visits to
// a new list.
void StatementReads::readVisits()
{
    QString first, last;
    for (const QStringList &list : chartBatches(visitingCharts(&first, &last)))
        if (!readVisits(list, first, last))
            return;
    // By date, department and in/out kind.
    QSet<QString> dates;
    for (const auto &[chartNo, visits] : m_visits)
        for (const VisitRow &v : visits)
            dates.insert(v.columns.ymd);
    QHash<QString, int> ranks;
    if (!rankTexts(dates, &ranks))
        return;
    const auto before = [](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second->kwa != b.second->kwa ? a.second->kwa < b.second->kwa
                                              : a.second->columns.ipwe < b.second->columns.ipwe;
    };
    std::vector<std::pair<int, VisitRow *>> ranked;
    for (auto &[chartNo, visits] : m_visits) {
        ranked.clear();
        for (VisitRow &v : visits)
            ranked.emplace_back(ranks.value(v.columns.ymd), &v);
        // Mostly they come in that order already.
        if (std::is_sorted(ranked.begin(), ranked.end(), before))
            continue;
        // Visits that tie on date, department and in/out kind stay in the order read.
        std::stable_sort(ranked.begin(), ranked.end(), before);
        QList<VisitRow> sorted;
        sorted.reserve(visits.size());
        // The pointers lead into `visits`, so that list is replaced only after the last visit has
        // been moved out.
        for (const auto &[rank, v] : ranked)
            sorted << std::move(*v);
        visits = std::move(sorted);
    }
}

bool StatementReads::readVisits(const QStringList &list, const QString &first, const QString &last)
{
    Sql q(kVisits);
    // Codes only mark a visit here and do not drop it. readLines() also takes MA, ME and MO lines
    // whatever their code, and a line without its visit would be lost.
    if (!m_codes.isEmpty()) {
        q.text += QStringLiteral(", EXISTS (SELECT 1 FROM chart_slip p WHERE p.chartno_t = l.chartno_t"
                                 " AND p.ymd_t = l.ymd_t AND p.kwa_i = l.kwa_i AND p.ipwe_i = l.ipwe_i");
        q.andIn(QLatin1String("p.code_t"), QVariantList(m_codes.cbegin(), m_codes.cend()));
        q.text += QLatin1Char(')');
    }
    q.text += QLatin1String(kVisitTables);
    // The codes' marks stand in the select list, ahead of the dates, so their values must already
    // be in the arguments when the dates are added; the charts follow last.
    q.args << first << last;
    if (!chartsIn(q, QLatin1String("l.chartno_t"), list))
        return false;
    return readRows(q, [this](auto &rows) { takeVisitRows(rows); });
}

// Turns the rows into visits and files them by chart. It is a template so that the same code
// serves DirectRows and HandleRows.
template <typename Rows>
void StatementReads::takeVisitRows(Rows &rs)
{
    const auto text = [this, &rs](int column) -> const QString & { return m_texts[std::size_t(rs.text(column))]; };
    // The visits of the chart of the last row read: the rows of a chart
    // come together.
    int lastChart = -1;
    QList<VisitRow> *chartVisits = nullptr;
    while (rs.next()) {
        VisitRow v;
        v.columns = {text(VYmd),       short(rs.whole(VGroup)), short(rs.whole(VBunBoHum)), short(rs.whole(VBunJinRou)),
                     short(rs.whole(VIpWe)), text(VJohapNo),           text(VJungNo)};
        v.kwa = short(rs.whole(VKwa));
        v.bunChoJeJin = short(rs.whole(VBunChoJeJin));
        v.numberPs = rs.whole(VNumberPs);
        v.countPs = rs.whole(VCountPs);
        v.youYang = rs.whole(VYouYang);
        v.oralDays = rs.whole(VOralDays);
        v.injectionDays = rs.whole(VInjectionDays);
        v.share = rs.number(VShare);
        v.discount = rs.number(VDiscount);
        v.nonCovered = rs.number(VNonCovered);
        v.defDay = text(VDefDay);
        v.xrayName = text(VXrayName);
        v.xrayMunHer = text(VXrayMunHer);
        v.xrayJunMoonYe = text(VXrayJunMoonYe);
        v.xrayJuMin = text(VXrayJuMin);
        v.maChiName = text(VMaChiName);
        v.maChiMunHer = text(VMaChiMunHer);
        v.maChiJunMoonYe = text(VMaChiJunMoonYe);
        v.maChiJuMin = text(VMaChiJuMin);
        // Without codes the query has no such column, and every visit counts as picked.
        v.picked = m_codes.isEmpty() || rs.whole(VPicked) != 0;
        const int chartNo = rs.text(VChartNo);
        // Comparing two numbers spares a lookup by text for each row. Should a chart's rows come
        // apart, its list is merely looked up again and added to.
        if (!chartVisits || chartNo != lastChart) {
            chartVisits = &m_visits[m_texts[std::size_t(chartNo)]];
            lastChart = chartNo;
        }
        *chartVisits << std::move(v);
    }
}

// The visits of the statement's chart within its span, in the order readVisits() gave them. The
// pointers lead into the kept visits and hold until the next start().
bool StatementReads::visits(const BuildRow &row, QList<const VisitRow *> *out)
{
    out->clear();
    if (!readsVisits(row))
        return true;
    if (!need(Visits))
        return false;
    const auto visits = m_visits.find(row.chartNo);
    if (visits == m_visits.end())
        return true;
    const auto [from, to] = visitSpan(row);
    for (const VisitRow &v : visits->second)
        if (v.picked && v.columns.ymd >= from && v.columns.ymd <= to)
            *out << &v;
    return true;
}

namespace {

// Whether order line `a` is merged before `b` within a chart.
template <typename Line>
bool mergesBefore(const Line &a, const Line &b)
{
    // The ranks stand for the texts only after readLines() has replaced the text numbers in them;
    // before that they reflect the order of reading.
    if (a.hangRank != b.hangRank)
        return a.hangRank < b.hangRank;
    if (a.mokRank != b.mokRank)
        return a.mokRank < b.mokRank;
    if (a.codeYRank != b.codeYRank)
        return a.codeYRank < b.codeYRank;
    if (a.suTakHosNoRank != b.suTakHosNoRank)
        return a.suTakHosNoRank < b.suTakHosNoRank;
    if (a.wonNeSaYou != b.wonNeSaYou)
        return a.wonNeSaYou < b.wonNeSaYou;
    if (a.danGa != b.danGa)
        return a.danGa < b.danGa;
    if (a.dosAsk != b.dosAsk)
        return a.dosAsk < b.dosAsk;
    if (a.ymdRank != b.ymdRank)
        return a.ymdRank < b.ymdRank;
    if (a.row != b.row)
        return a.row < b.row;
    return a.kwa != b.kwa ? a.kwa < b.kwa : a.ipwe < b.ipwe;
}

} // namespace

// The number of a text, where m_texts[number] is the text. Null is 0, while an empty text that is
// not null gets a number of its own. The last text of each column is remembered, since
// neighbouring rows often repeat it, and that spares hashing it again.
int StatementReads::textNumber(int column, const QString &t)
{
    if (t.isNull())
        return 0;
    if (std::size_t(column) >= m_lastTexts.size())
        m_lastTexts.resize(std::size_t(column) + 1, {QString(), -1});
    // The kept text holds its characters: the same characters are the
    // same text.
    auto &[last, number] = m_lastTexts[std::size_t(column)];
    // A new slot starts with -1, which keeps it from matching before a text has been put in.
    if (number >= 0 && last.constData() == t.constData() && last.size() == t.size())
        return number;
    last = t;
    number = numberOf(t);
    return number;
}

int StatementReads::numberOf(const QString &t)
{
    // The number offered is the place the text is about to take in m_texts. If the text is known
    // already, try_emplace keeps the old number and nothing is added.
    const auto [at, added] = m_textNumbers.try_emplace(t, int(m_texts.size()));
    if (added)
        m_texts.push_back(t);
    return at->second;
}

// The same numbering for UTF-8 bytes. Bytes met before need not be decoded again; new ones go
// through numberOf(), so a text has one number whichever way it was read.
int StatementReads::textNumber(int column, std::string_view bytes)
{
    return m_byteNumbers.find(column, bytes, [this](std::string_view b) {
        return numberOf(QString::fromUtf8(b.data(), qsizetype(b.size())));
    });
}

// The rows of a DirectQuery standing on its first row.
class StatementReads::DirectRows
{
public:
    DirectRows(StatementReads &reads, DirectQuery &rs) : m_reads(reads), m_rs(rs) {}
    bool next()
    {
        // The query stands on its first row once opened, so the first call must not move on, or
        // that row would be skipped.
        if (m_started)
            m_rs.MoveNext();
        m_started = true;
        return !m_rs.Eof();
    }
    int text(int i) { return m_reads.textNumber(i, m_rs.Text(i, m_reads.m_pool)); }
    double number(int i) const { return m_rs.Num(i); }
    int whole(int i) const { return m_rs.Int(i); }

private:
    StatementReads &m_reads;
    DirectQuery &m_rs;
    bool m_started = false;
};

// The rows of a NativeRows, their texts numbered from their bytes.
class StatementReads::HandleRows
{
public:
    HandleRows(StatementReads &reads, orv::app::NativeRows &rs) : m_reads(reads), m_rs(rs) {}
    bool next() { return m_rs.next(); }
    int text(int i)
    {
        std::string_view bytes;
        // Values that cannot be had as bytes go the longer way through otherText(). Null is 0 here
        // as well, matching the other row reader.
        if (m_rs.textAt(i, &bytes))
            return m_reads.textNumber(i, bytes);
        return m_rs.isNull(i) ? 0 : m_reads.textNumber(i, m_rs.otherText(i));
    }
    double number(int i) const { return m_rs.number(i); }
    int whole(int i) const { return m_rs.whole(i); }

private:
    StatementReads &m_reads;
    orv::app::NativeRows &m_rs;
};

// Runs a query and passes its rows to `take`, through the native reader where it is enabled and
// can run the query, otherwise through DirectQuery. Rows taken before a failure stay in the maps,
// but need() then reports the kind as failed, so they are not handed out.
template <typename Take>
bool StatementReads::readRows(const Sql &q, Take take)
{
    // The last texts of each column are those of this read's columns.
    m_lastTexts.clear();
    // Place 0 belongs to the null text. It must be filled before the first real text is numbered,
    // or that text would get 0.
    if (m_texts.empty())
        m_texts.emplace_back();
    if (m_native && orv::app::NativeRows::available(m_db, q)) {
        orv::app::NativeRows rs(m_db);
        HandleRows rows(*this, rs);
        if (rs.open(q))
            take(rows);
        // Asked after the rows are taken, since reading can fail midway as well as on opening.
        if (!rs.failed())
            return true;
        m_error = m_db.Errors.value(0);
        if (m_error.isEmpty())
            m_error = QStringLiteral("?");
        return false;
    }
    DirectQuery rs(m_db);
    if (!open(rs, q))
        return false;
    DirectRows rows(*this, rs);
    take(rows);
    return true;
}

// Reads the lines of all batches, swaps the text numbers in their rank fields for real ranks, then
// sorts each chart's lines by mergesBefore(). If the visits fail, their error stays in m_error and
// becomes that of the lines.
void StatementReads::readLines()
{
    if (!need(Visits))
        return;
    m_error.clear();
    QString first, last;
    for (const QStringList &list : chartBatches(visitingCharts(&first, &last)))
        if (!readLines(list, first, last))
            return;
    // Each text read once, ranked once. The visit's date is the line's
    // date as read, which has a number of its own.
    std::vector<int> rankOf(m_texts.size(), 0);
    // Indexed by text number. A text used by thousands of lines is put into the set once, without
    // hashing it for each line.
    std::vector<char> ranked(m_texts.size(), 0);
    QSet<QString> texts;
    for (const Line &b : m_allLines)
        for (int t : {b.hangRank, b.mokRank, b.codeYRank, b.suTakHosNoRank, b.ymdRank})
            if (!ranked[std::size_t(t)]) {
                ranked[std::size_t(t)] = 1;
                texts << m_texts[std::size_t(t)];
            }
    QHash<QString, int> ranks;
    if (!rankTexts(texts, &ranks))
        return;
    for (std::size_t t = 0; t < m_texts.size(); ++t)
        if (ranked[t])
            rankOf[t] = ranks.value(m_texts[t]);
    // Until here these fields hold text numbers. The swap may run only once per line: a second
    // pass would take the ranks for text numbers.
    for (Line &b : m_allLines)
        for (int *t : {&b.hangRank, &b.mokRank, &b.codeYRank, &b.suTakHosNoRank, &b.ymdRank})
            *t = rankOf[std::size_t(*t)];
    // Only pointers are moved; the lines stay where they are in m_allLines.
    for (auto &[chartNo, lines] : m_lines)
        std::sort(lines.begin(), lines.end(), [](const Line *a, const Line *b) { return mergesBefore(*a, *b); });
}

bool StatementReads::readLines(const QStringList &list, const QString &first, const QString &last)
{
    Sql q(kLines, {first, last});
    if (!chartsIn(q, QLatin1String("s.chartno_t"), list))
        return false;
    // With codes given, only their lines are read, plus the MA, ME and MO lines whatever their
    // code. The values are added after the charts, as the marks are.
    if (!m_codes.isEmpty()) {
        q.text += QStringLiteral(" AND (s.code_t IN (%1) OR s.hang_t IN ('MA', 'ME', 'MO'))").arg(Sql::marks(m_codes.size()));
        q.args += QVariantList(m_codes.cbegin(), m_codes.cend());
    }
    return readRows(q, [this](auto &rows) { takeLineRows(rows); });
}

// Turns the rows into lines, joins each to its visit and files them by chart. The codes met are
// gathered in m_lineCodes for readVersions().
template <typename Rows>
void StatementReads::takeLineRows(Rows &rs)
{
    const VisitRow *visit = nullptr;
    // Of the codes taken, whether each text number is one.
    std::vector<char> codes;
    // The chart and date of the last line read, by number; the lines of
    // that chart: the rows of a chart come together.
    int lastChart = -1;
    std::vector<const Line *> *chartLines = nullptr;
    int visitChart = -1;
    int visitYmd = -1;
    // The number of the last date read and that of its trimmed text.
    int lastYmd = -1;
    int lastTrimmed = 0;
    while (rs.next()) {
        const int chartNo = rs.text(BChartNo);
        const int ymd = rs.text(BYmd);
        const short kwa = short(rs.whole(BKwa));
        const short ipwe = short(rs.whole(BIpWe));
        // The line's visit: the last one found, else looked up.
        if (!visit || visitChart != chartNo || visitYmd != ymd || visit->kwa != kwa || visit->columns.ipwe != ipwe) {
            visit = nullptr;
            const QString &ymdText = m_texts[std::size_t(ymd)];
            const auto visits = m_visits.find(m_texts[std::size_t(chartNo)]);
            if (visits != m_visits.end())
                for (const VisitRow &v : visits->second)
                    if (v.columns.ymd == ymdText && v.kwa == kwa && v.columns.ipwe == ipwe) {
                        visit = &v;
                        visitChart = chartNo;
                        visitYmd = ymd;
                        break;
                    }
            // A line without a visit among those read is dropped before it takes a place in
            // m_allLines, so b.visit is set for every line kept.
            if (!visit)
                continue;
        }
        // m_lines keeps the address of this element, so m_allLines must not move its elements as
        // it grows.
        Line &b = m_allLines.emplace_back();
        b.visit = visit;
        b.row = short(rs.whole(BRow));
        b.kwa = kwa;
        b.ipwe = ipwe;
        // Ranked by the date as read (the visit's), kept trimmed.
        if (ymd != lastYmd) {
            lastYmd = ymd;
            lastTrimmed = textNumber(BTrimmedYmd, m_texts[std::size_t(ymd)].trimmed());
        }
        b.ymdRank = ymd;
        b.ymd = lastTrimmed;
        b.sw = short(rs.whole(BSw));
        b.code = rs.text(BCode);
        b.nm = rs.text(BNm);
        b.yb = rs.text(BYb);
        b.dosAsk = rs.number(BDosAsk);
        b.day = float(rs.number(BDay));
        // The rank fields start as text numbers, which readLines() turns into ranks once all texts
        // are known; `hang` itself keeps the number for fillLine().
        b.hang = b.hangRank = rs.text(BHang);
        b.mok = b.mokRank = rs.text(BMok);
        b.bunChongGu = short(rs.whole(BBunChongGu));
        b.i_ii = short(rs.whole(BI_II));
        b.codeY = b.codeYRank = rs.text(BCodeY);
        b.danGa = rs.number(BDanGa);
        b.jumSu = float(rs.number(BJumSu));
        b.suTakHosNo = b.suTakHosNoRank = rs.text(BSuTakHosNo);
        b.hakInCode = rs.text(BHakInCode);
        b.wonNeSaYou = short(rs.whole(BWonNeSaYou));
        // Grown to cover all texts numbered so far, this code's among them. The marks spare
        // trimming and hashing a code again for each line that repeats it.
        if (std::size_t(b.code) >= codes.size())
            codes.resize(m_texts.size() + 1, 0);
        if (!codes[std::size_t(b.code)]) {
            codes[std::size_t(b.code)] = 1;
            m_lineCodes.insert(m_texts[std::size_t(b.code)].trimmed());
        }
        if (!chartLines || chartNo != lastChart) {
            chartLines = &m_lines[m_texts[std::size_t(chartNo)]];
            lastChart = chartNo;
        }
        chartLines->push_back(&b);
    }
}

// Writes a kept line out in the form the callers use. The target is reused from statement to
// statement, so every field has to be set here: one left out would show the value of an earlier
// line.
void StatementReads::fillLine(OrderLine &l, const Line &b) const
{
    // The line filled before mostly holds the same texts: those it holds
    // already are left as they are.
    const auto set = [](QString &to, const QString &from) {
        if (!to.isSharedWith(from) || to.constData() != from.constData() || to.size() != from.size())
            to = from;
    };
    const auto text = [this](int n) -> const QString & { return m_texts[std::size_t(n)]; };
    set(l.ymd, text(b.ymd));
    l.kwa = b.kwa;
    l.ipwe = b.ipwe;
    l.row = b.row;
    l.sw = b.sw;
    set(l.code, text(b.code));
    set(l.nm, text(b.nm));
    set(l.yb, text(b.yb));
    // Narrowed only now: the merge order compares dosAsk and danGa as they were read.
    l.dosAsk = float(b.dosAsk);
    l.day = b.day;
    set(l.hang, text(b.hang));
    set(l.mok, text(b.mok));
    l.bunChongGu = b.bunChongGu;
    l.i_ii = b.i_ii;
    set(l.codeY, text(b.codeY));
    l.danGa = float(b.danGa);
    l.jumSu = b.jumSu;
    set(l.suTakHosNo, text(b.suTakHosNo));
    set(l.hakInCode, text(b.hakInCode));
    l.wonNeSaYou = b.wonNeSaYou;
    l.bunChoJeJin = b.visit->bunChoJeJin;
    set(l.defDay, b.visit->defDay);
}

// The lines of a statement, in merge order. They are written into m_taken, which the next call
// fills anew, so the pointers are good only until then.
bool StatementReads::lines(const BuildRow &row, QList<const OrderLine *> *out)
{
    out->clear();
    if (!readsVisits(row))
        return true;
    if (!need(Lines))
        return false;
    const auto chart = m_lines.find(row.chartNo);
    if (chart == m_lines.end())
        return true;
    const StatementType t = statementType(row.askSw, m_hospitalClass);
    std::size_t n = 0;
    for (const Line *b : chart->second)
        if (takesVisit(b->visit->columns, row, t)) {
            // Lines from earlier calls are filled again, and new ones are added only when a
            // statement has more than any before it. The first n belong to this statement; what
            // follows them is left over.
            if (n == m_taken.size())
                m_taken.emplace_back();
            fillLine(m_taken[n++], *b);
        }
    out->reserve(qsizetype(n));
    for (std::size_t i = 0; i < n; ++i)
        *out << &m_taken[i];
    return true;
}

void StatementReads::readDiagnoses()
{
    // The claim month and the months of every date a statement reads.
    QString first, last;
    QString from = m_ym;
    QString to = m_ym;
    if (!visitingCharts(&first, &last).isEmpty()) {
        // The first six characters of a date are its year and month. If the claim month is the 5th
        // month and the visits run from the 3rd to the 4th, the months 3 to 5 are read.
        from = std::min(from, first.left(6));
        to = std::max(to, last.left(6));
    }
    for (const QStringList &list : chartBatches(charts(m_rows))) {
        DirectQuery rs(m_db);
        Sql q(kDiagnoses, {from, to});
        if (!chartsIn(q, QLatin1String("chartno_t"), list) || !open(rs, q))
            return;
        for (; !rs.Eof(); rs.MoveNext())
            m_diagnoses[rs.Text(0, m_pool)] << Diagnosis{rs.Text(1, m_pool),         short(rs.Int(2)), short(rs.Int(3)),
                                                 short(rs.Int(4)), rs.Int(5),        rs.Text(6, m_pool)};
    }
}

// The special code of the diagnosis with the lowest row number for this month, department and
// in/out kind. That row decides even if its code is empty: no later row is looked at. With no such
// diagnosis the result is empty and still true.
bool StatementReads::firstSpecialCode(const QString &chartNo, const QString &ym, short kwa, short ipwe, QString *out)
{
    out->clear();
    if (!need(Diagnoses))
        return false;
    const auto diagnoses = m_diagnoses.find(chartNo);
    if (diagnoses == m_diagnoses.end())
        return true;
    const Diagnosis *first = nullptr;
    for (const Diagnosis &d : diagnoses->second)
        if (d.ym == ym && d.kwa == kwa && d.ipwe == ipwe && (!first || d.row < first->row))
            first = &d;
    if (first)
        *out = first->special;
    return true;
}

// The departments named by the matching diagnoses, each once and in ascending order; 0 is left
// out.
bool StatementReads::departments(const QString &chartNo, const QString &ym, short kwa, short ipwe, QList<int> *out)
{
    out->clear();
    if (!need(Diagnoses))
        return false;
    const auto diagnoses = m_diagnoses.find(chartNo);
    if (diagnoses == m_diagnoses.end())
        return true;
    for (const Diagnosis &d : diagnoses->second)
        if (d.ym == ym && d.kwa == kwa && d.ipwe == ipwe && d.department != 0 && !out->contains(d.department))
            *out << d.department;
    std::sort(out->begin(), out->end());
    return true;
}

// Reads the versions of the codes gathered from the lines, except those m_versions already holds
// from an earlier batch.
void StatementReads::readVersions()
{
    QStringList codes;
    for (const QString &code : std::as_const(m_lineCodes))
        if (!m_versions.contains(code))
            codes << code;
    QHash<QString, QStringList> read;
    // Each code asked for gets an entry, if only an empty one. A code without versions is thereby
    // remembered and not looked up again in later batches.
    for (const QString &code : std::as_const(codes))
        read[code];
    for (const QStringList &batch : batches(codes, kCodesPerRead)) {
        QStringList tests;
        for (qsizetype i = 0; i < batch.size(); ++i)
            tests << QStringLiteral("CI_EQ(code_t, ?)");
        const Sql q(QLatin1String(kVersions) + QLatin1Char('(') + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
                    QVariantList(batch.cbegin(), batch.cend()));
        DirectQuery rs(m_db);
        if (!open(rs, q))
            return;
        for (; !rs.Eof(); rs.MoveNext()) {
            // The query ignores case, so a search for a12 also brings the rows of A12. Those are
            // dropped unless A12 was asked for itself.
            const auto code = read.find(rs.Text(0, m_pool));
            if (code != read.end())
                *code << rs.Text(1, m_pool);
        }
    }
    // Stored only after all reads have succeeded. After a failure m_versions gains nothing, and
    // the next batch asks for these codes again.
    for (auto it = read.begin(); it != read.end(); ++it) {
        std::sort(it->begin(), it->end(), [](const QString &a, const QString &b) { return compareCodePoints(a, b) < 0; });
        m_versions.insert_or_assign(it.key(), *it);
    }
}

// The latest version of a code not later than `ymd`, or empty if there is none. Versions are read
// once per batch for the line codes known at that moment, so the lines must have been read before;
// a code that is not among them gets an empty result.
bool StatementReads::priceVersion(const QString &code, const QString &ymd, QString *out)
{
    out->clear();
    auto versions = m_versions.find(code);
    if (versions == m_versions.end()) {
        if (!need(Versions))
            return false;
        versions = m_versions.find(code);
        if (versions == m_versions.end())
            return true;
    }
    // Sorted from oldest to newest, so each fitting version replaces the one before. With versions
    // of the 1st, 10th and 20th and a date on the 15th, the 10th stays; if all are later, the
    // result remains empty.
    for (const QString &v : versions->second)
        if (compareCodePoints(v, ymd) <= 0)
            *out = v;
        else
            break;
    return true;
}

} // namespace orv::claims::master
