#include "chart/services/class_w_chartmodule.h"

#include "app/db/class_adoengine.h"
#include "app/db/directquery.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/trimspaces.h"
#include "chart/laborders/paperlines.h"
#include "chart/laborders/xrayprojection.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace orv::app;

namespace {

// The laboratory history takes each order's catalogue line from the
// catalogue read once (kLabLines, by group and number).
constexpr auto kLabHistory =
    "SELECT l.ymd_t, l.g_t, l.n_t, l.value_t, l.drname_t, l.min_t, l.max_t, l.listrow_i, l.code_t, l.linekey_l"
    " FROM lab_list l WHERE l.chartno_t = ?"
    " ORDER BY l.ymd_t DESC, l.drname_t ASC, l.g_t ASC, l.n_t ASC, l.listrow_i ASC";
constexpr auto kLabLines = "SELECT g_t, n_t, nm_t, row_i, code_t, min_t, max_t, unit_t FROM lab_setup";
constexpr auto kXrayHistory =
    "SELECT l.ymd_t, l.g_t, l.n_t, l.value_t, l.drname_t, l.min_t, l.max_t,"
    " l.yesno_i, l.dos_s, l.yb_t, l.ybname_t, l.filmcode_t, l.filmname_t, l.filmdos_s,"
    " l.addcode_t, l.addname_t, l.adddos_s, l.listrow_i, s.nm_t, s.row_i, s.code_t, l.code_t, l.linekey_l"
    " FROM xray_list l LEFT JOIN xray_setup s ON l.g_t = s.g_t AND l.n_t = s.n_t"
    " WHERE l.chartno_t = ? ORDER BY l.ymd_t DESC, l.drname_t ASC, l.g_t ASC, l.n_t ASC, l.listrow_i ASC";
constexpr auto kPhysicHistory =
    "SELECT l.ymd_t, l.g_t, l.n_t, l.value_t, l.drname_t, l.min_t, l.max_t, l.sttime_t, l.edtime_t, l.pre_t,"
    " s.nm_t, s.row_i, l.code_t, l.listrow_i, l.linekey_l"
    " FROM physic_list l LEFT JOIN physic_setup s ON l.g_t = s.g_t AND l.n_t = s.n_t"
    " WHERE l.chartno_t = ? ORDER BY l.ymd_t DESC, l.drname_t ASC, l.listrow_i, l.g_t ASC, l.n_t ASC";

// The laboratory and physiotherapy catalogues have at most this many columns.
constexpr int kHistoryCols = 500;
// The result column of the chart date; earlier dates follow it.
constexpr int kTodayCol = 7;
// The x-ray order paper's columns.
constexpr int kXrayPaperCols = 20;

// "YYYY-MM-DD" of "YYYYMMDD" (of a shorter text, what it has).
QString dashed(const QString &ymd)
{
    const QStringView v(ymd);
    QString out;
    out.reserve(10);
    out.append(v.left(4)).append(QLatin1Char('-')).append(v.mid(4, 2)).append(QLatin1Char('-')).append(v.mid(6, 2));
    return out;
}

// The laboratory catalogue's lines by their group and number, as stored.
struct LabLine {
    QString nm, code, min, max, unit;
    int row = 0;
};

// One history row's fields, read once by position.
struct HistoryRow {
    QString ymd, g, n, value, drName, minT, maxT;
    QString nm, code;
    int catalogueRow = 0;
    // the value's leading number, read once
    double valueNumber = 0;
    // laboratory: the catalogue line (its bounds and unit), none when the
    // catalogue has none
    const LabLine *line = nullptr;
    // physiotherapy
    QString stTime, edTime, pre;
    // x-ray
    QString yesNo, dos, yb, ybName, filmCode, filmName, filmDos, addCode, addName, addDos, listRow;
    // an order of the chart date: its stored line's own number and its
    // number on the date's paper
    int storedKey = 0;
    int storedLine = 0;
};

QString at(const DirectQuery &rs, int i) { return trimSpaces(rs.Text(i)); }
// The same through the read's pool: a history repeats its dates, codes,
// names and results row after row.
QString at(const DirectQuery &rs, int i, TextPool &pool)
{
    QString text = rs.Text(i, pool);
    // Most have no blank to trim, and are taken as they are.
    if (!text.isEmpty() && text.at(0) != u' ' && text.at(text.size() - 1) != u' ')
        return text;
    return trimSpaces(text);
}
QString number(const DirectQuery &rs, int i)
{
    if (rs.IsNull(i))
        return {};
    static const QRegularExpression trailingZeros(QStringLiteral("\\.?0+$"));
    return QString::number(rs.Num(i), 'f', 4).remove(trailingZeros);
}

struct GroupNumberHash {
    std::size_t operator()(const std::pair<QString, QString> &k) const noexcept
    {
        const TextHash h;
        return h(k.first) * 31 + h(k.second);
    }
};
using LabCatalogue = std::unordered_map<std::pair<QString, QString>, LabLine, GroupNumberHash>;

// False when the catalogue could not be read (the failure is recorded).
bool readLabCatalogue(AdoConnection &db, LabCatalogue &out)
{
    DirectQuery rs(db);
    const QueryResult read = Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kLabLines));
    if (read == QueryResult::Error)
        return false;
    for (; read == QueryResult::Rows && !rs.Eof(); rs.MoveNext())
        if (!rs.IsNull(0) && !rs.IsNull(1))
            out.emplace(std::pair(rs.Text(0), rs.Text(1)), LabLine{at(rs, 2), at(rs, 4), at(rs, 5), at(rs, 6), at(rs, 7), rs.Int(3)});
    return true;
}

// Fills a laboratory order's catalogue columns from its line (blank when
// the catalogue has none).
void takeLine(HistoryRow &h, const LabCatalogue &catalogue, const std::pair<QString, QString> &groupNumber)
{
    const auto it = catalogue.find(groupNumber);
    if (it == catalogue.end())
        return;
    const LabLine &line = it->second;
    h.nm = line.nm;
    h.catalogueRow = line.row;
    h.code = line.code;
    h.line = &line;
}

// An order row; its own bounds (columns 5 and 6) only go onto the order
// paper, so they are read for the chart date's orders alone.
// A laboratory order takes its catalogue line from `catalogue`.
HistoryRow readRow(const DirectQuery &rs, short kind, const QString &chartYmd, TextPool &pool,
                   const LabCatalogue &catalogue)
{
    HistoryRow h;
    h.ymd = at(rs, 0, pool);
    const std::pair<QString, QString> groupNumber(rs.Text(1, pool), rs.Text(2, pool));
    h.g = trimSpaces(groupNumber.first);
    h.n = trimSpaces(groupNumber.second);
    h.value = at(rs, 3, pool);
    h.drName = at(rs, 4, pool);
    const bool today = h.ymd == chartYmd;
    if (today) {
        h.minT = at(rs, 5);
        h.maxT = at(rs, 6);
    }
    switch (kind) {
    case Class_W_ChartModule::Desk_Lab_I:
        if (!rs.IsNull(1) && !rs.IsNull(2))
            takeLine(h, catalogue, groupNumber);
        if (today) {
            h.storedLine = rs.Int(7);
            h.storedKey = rs.Int(9);
        }
        break;
    case Class_W_ChartModule::Desk_Xray_I:
        h.yesNo = number(rs, 7);
        h.dos = number(rs, 8);
        h.yb = at(rs, 9);
        h.ybName = at(rs, 10);
        h.filmCode = at(rs, 11);
        h.filmName = at(rs, 12);
        h.filmDos = number(rs, 13);
        h.addCode = at(rs, 14);
        h.addName = at(rs, 15);
        h.addDos = number(rs, 16);
        h.listRow = number(rs, 17);
        h.nm = at(rs, 18);
        h.catalogueRow = rs.Int(19);
        h.code = at(rs, 20);
        if (today) {
            h.storedLine = rs.Int(17);
            h.storedKey = rs.Int(22);
        }
        break;
    default:
        h.stTime = at(rs, 7);
        h.edTime = at(rs, 8);
        h.pre = at(rs, 9);
        h.nm = at(rs, 10);
        h.catalogueRow = rs.Int(11);
        h.code = at(rs, 12);
        if (today) {
            h.storedLine = rs.Int(13);
            h.storedKey = rs.Int(14);
        }
        break;
    }
    return h;
}

// The result bounds of a catalogue row (its columns 5 and 6), read once per
// search: the catalogue rows keep their bounds while the history is added.
struct Bounds {
    bool hasLo = false, hasHi = false;
    double lo = 0, hi = 0;
};

std::vector<Bounds> catalogueBounds(const SpreadModel &catalogue, int rows)
{
    std::vector<Bounds> out(std::size_t(std::max(rows, 0) + 1));
    for (int r = 1; r <= rows; ++r) {
        const QString lo = trimSpaces(catalogue.text(r, 5)), hi = trimSpaces(catalogue.text(r, 6));
        Bounds &b = out[std::size_t(r)];
        b.hasLo = !lo.isEmpty();
        b.hasHi = !hi.isEmpty();
        b.lo = b.hasLo ? leadingNumber(lo) : 0;
        b.hi = b.hasHi ? leadingNumber(hi) : 0;
    }
    return out;
}

// The text colour of a laboratory result against its catalogue row's
// bounds: olive below a non-blank minimum, blue above a non-blank maximum,
// none otherwise.
QColor resultColour(const Bounds &b, double v)
{
    static const QColor olive = WinColor_To_QColor(Class_W_Const::Color_BlackYellow);
    static const QColor blue = WinColor_To_QColor(Class_W_Const::Color_Blue);
    if (b.hasHi && v > b.hi)
        return blue;
    if (b.hasLo && v < b.lo)
        return olive;
    return {};
}

// Appends order `h` of the chart date to the order paper, as the history
// lays it: the doctor in column 0, the stored columns in the paper's, a
// group heading's name blue and bold; the row keeps its stored line.
void appendPaperLine(SpreadModel &paper, short kind, const HistoryRow &h)
{
    const bool xray = kind == Class_W_ChartModule::Desk_Xray_I;
    const int p = paper.MaxRows() + 1;
    paper.setMaxRows(p);
    paper.setText(p, 0, h.drName);
    int nameCol = 4;
    if (xray) {
        const QStringList cells{h.yesNo, h.g, h.n, h.code, h.nm, h.dos, h.ybName, orv::chart::xraySiteWord(h.yb), h.filmName,
                                h.filmDos, h.addName, h.addDos, h.yb, h.filmCode, h.addCode, h.value};
        for (int c = 0; c < cells.size(); ++c)
            paper.setText(p, c + 1, cells.at(c));
        paper.setText(p, 18, h.maxT);
        paper.setText(p, 20, h.listRow);
        nameCol = 5;
    } else {
        const bool physic = kind == Class_W_ChartModule::Desk_Physic_I;
        const QStringList cells{h.g,
                                h.n,
                                h.code,
                                physic && h.code == QLatin1String("^") ? h.pre : h.nm,
                                physic ? h.stTime : h.minT,
                                physic ? h.edTime : h.maxT,
                                h.value};
        for (int c = 0; c < cells.size(); ++c)
            paper.setText(p, c + 1, cells.at(c));
    }
    if (h.n == QLatin1String("*")) {
        paper.setForeColor(p, nameCol, WinColor_To_QColor(Class_W_Const::Color_Blue));
        paper.setBold(p, nameCol, true);
    }
    orv::chart::keepLine(paper, p, {h.storedKey, orv::chart::paperLineIdentity(paper, p, kind)});
}

class HistoryFill
{
public:
    HistoryFill(SpreadModel &list, SpreadModel &paper, const QString &chartYmd, short maxRow, short kind,
                Class_W_ChartModule &module)
        : m_list(list), m_paper(paper), m_chartYmd(chartYmd), m_maxRow(maxRow), m_kind(kind), m_module(module),
          m_row(maxRow + 1), m_bounds(kind == Class_W_ChartModule::Desk_Lab_I ? catalogueBounds(list, maxRow)
                                                                               : std::vector<Bounds>())
    {
    }

    void start();
    void add(HistoryRow &h);
    void finish();
    const QList<int> &readKeys() const { return m_readKeys; }

private:
    bool xray() const { return m_kind == Class_W_ChartModule::Desk_Xray_I; }
    bool lab() const { return m_kind == Class_W_ChartModule::Desk_Lab_I; }
    // The grid grows by blocks while the history is read and ends at its
    // last row (finish()).
    int nextRow()
    {
        ++m_row;
        if (m_row > m_list.MaxRows())
            m_list.setMaxRows(std::max(m_row, m_list.MaxRows() + 256));
        return m_row;
    }
    // The catalogue row of an order line; 0 when it has none.
    int catalogueRow(const HistoryRow &h) const
    {
        return h.catalogueRow >= 1 && h.catalogueRow < m_maxRow ? h.catalogueRow : 0;
    }
    // The leading number of a result: a plain number of up to 15 digits
    // (at most one point) computed directly, exactly as a parse gives it
    // (a whole number below 2^53 divided by an exact power of ten); any
    // other text as leadingNumber reads it.
    static double numberOf(const QString &value)
    {
        static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        qint64 whole = 0;
        int digits = 0, decimals = 0;
        bool point = false;
        for (const QChar ch : value) {
            if (ch == QLatin1Char('.') && !point) {
                point = true;
            } else if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9') && digits < 15) {
                whole = whole * 10 + (ch.unicode() - u'0');
                ++digits;
                decimals += point ? 1 : 0;
            } else {
                return leadingNumber(value);
            }
        }
        return digits > 0 ? double(whole) / kTens[decimals] : leadingNumber(value);
    }
    // The history's cells are written without a change notice each: the
    // grid is reset once the history is complete (finish()).
    void put(int r, int c, const QString &text) { m_list.cellRef(r, c).text = text; }
    void back(int r, int c, const QColor &colour) { m_list.cellRef(r, c).back = colour; }
    void fore(int r, int c, const QColor &colour) { m_list.cellRef(r, c).fore = colour; }
    void dateRow(const HistoryRow &h);
    void itemRow(const HistoryRow &h);
    void paperRow(const HistoryRow &h);
    void resultInto(const HistoryRow &h, int col, bool today);

    SpreadModel &m_list;
    SpreadModel &m_paper;
    const QString m_chartYmd;
    const short m_maxRow;
    const short m_kind;
    Class_W_ChartModule &m_module;
    int m_row;
    int m_lastDateCol = kTodayCol;
    // The numbers of the chart date's stored lines read.
    QList<int> m_readKeys;
    int m_todayWidth = 0;
    bool m_first = true;
    bool m_any = false;
    QString m_ymd;
    const std::vector<Bounds> m_bounds;
};

void HistoryFill::start()
{
    m_paper.setMaxRows(0);
    if (xray()) {
        if (m_paper.MaxCols() < kXrayPaperCols)
            m_paper.setMaxCols(kXrayPaperCols);
        return;
    }
    if (m_paper.MaxCols() < kTodayCol)
        m_paper.setMaxCols(kTodayCol);
    m_list.setMaxCols(kTodayCol);
    m_list.setMaxCols(kHistoryCols);
    m_todayWidth = m_list.columnWidth(kTodayCol);
}

void HistoryFill::add(HistoryRow &h)
{
    h.valueNumber = numberOf(h.value);
    if (m_first || h.ymd != m_ymd) {
        dateRow(h);
        m_ymd = h.ymd;
    }
    m_first = false;
    m_any = true;
    itemRow(h);
    if (h.ymd == m_chartYmd) {
        if (lab()) {
            if (m_module.Lab_ToDay_St_I == 0)
                m_module.Lab_ToDay_St_I = short(m_row);
            m_module.Lab_ToDay_Ed_I = short(m_row);
        }
        paperRow(h);
        if (!xray() && h.code != QLatin1String("^"))
            resultInto(h, kTodayCol, true);
    } else if (!xray() && m_lastDateCol <= kHistoryCols) {
        m_list.setColumnWidth(m_lastDateCol, m_todayWidth);
        resultInto(h, m_lastDateCol, false);
    }
}

void HistoryFill::dateRow(const HistoryRow &h)
{
    const int r = nextRow();
    const QString label = dashed(h.ymd) + QLatin1Char(' ') + h.drName;
    const QColor orange = WinColor_To_QColor(Class_W_Const::Color_Pinc);
    if (xray()) {
        put(r, 5, label);
        for (int c = 1; c <= m_list.MaxCols(); ++c) {
            back(r, c, orange);
            m_list.cellRef(r, c).locked = true;
        }
        return;
    }
    if (h.ymd == m_chartYmd) {
        m_list.setText(0, kTodayCol, dashed(h.ymd));
    } else {
        ++m_lastDateCol;
        m_list.setText(0, m_lastDateCol, dashed(h.ymd));
    }
    put(r, 4, label);
    back(r, 4, orange);
}

void HistoryFill::itemRow(const HistoryRow &h)
{
    const int r = nextRow();
    if (xray()) {
        put(r, 2, h.g);
        put(r, 3, h.n);
        put(r, 4, h.code);
        put(r, 5, h.nm);
        put(r, 13, h.yb);
        if (orv::chart::xrayTickColumn(h.yb) != 0) {
            if (h.yb.left(2).toInt() >= 50)
                put(r, 12, QStringLiteral("1"));
            put(r, orv::chart::xrayTickColumn(h.yb), QStringLiteral("1"));
        }
    } else {
        put(r, 1, h.g);
        put(r, 2, h.n);
        put(r, 3, h.code);
        put(r, 7, h.value);
        if (lab()) {
            const QString none;
            put(r, 0, h.line ? h.line->unit : none);
            put(r, 4, h.nm);
            put(r, 5, h.line ? h.line->min : none);
            put(r, 6, h.line ? h.line->max : none);
            if (const int cat = catalogueRow(h))
                fore(r, 7, resultColour(m_bounds[std::size_t(cat)], h.valueNumber));
        } else {
            put(r, 4, h.code == QLatin1String("^") ? h.pre : h.nm);
            put(r, 5, h.stTime);
            put(r, 6, h.edTime);
        }
    }
    if (h.n == QLatin1String("*")) {
        fore(r, 4, WinColor_To_QColor(Class_W_Const::Color_Blue));
        m_list.cellRef(r, 4).bold = true;
    }
}

void HistoryFill::paperRow(const HistoryRow &h)
{
    appendPaperLine(m_paper, m_kind, h);
    m_readKeys << h.storedKey;
}

void HistoryFill::resultInto(const HistoryRow &h, int col, bool today)
{
    const int cat = catalogueRow(h);
    if (cat == 0)
        return;
    static const QColor orange = WinColor_To_QColor(Class_W_Const::Color_Pinc);
    SpreadModel::Cell &result = m_list.cellRef(cat, col);
    result.text = h.value;
    result.back = orange;
    if (lab())
        result.fore = resultColour(m_bounds[std::size_t(cat)], h.valueNumber);
    if (today) {
        back(cat, 5, orange);
        back(cat, 6, orange);
    }
}

void HistoryFill::finish()
{
    if (m_any)
        m_list.setMaxRows(m_row);
    if (xray()) {
        if (!m_any)
            return;
        const int gap = m_maxRow + 1;
        for (int c = 0; c <= m_list.MaxCols(); ++c)
            m_list.cellRef(gap, c).locked = true;
        for (int r = gap; r <= m_list.MaxRows(); ++r) {
            m_list.cellRef(r, 1).locked = true;
            m_list.setText(r, 1, QString());
        }
        return;
    }
    m_list.setMaxCols(std::min(m_lastDateCol, kHistoryCols));
}

} // namespace

namespace {

const char *historySql(short kind)
{
    switch (kind) {
    case Class_W_ChartModule::Desk_Lab_I: return kLabHistory;
    case Class_W_ChartModule::Desk_Xray_I: return kXrayHistory;
    default: return kPhysicHistory;
    }
}

// Runs the patient's history of `kind` and hands each order to `take`;
// false when a read failed.
bool readHistory(AdoConnection &db, short kind, const QString &chartNo, const QString &chartYmd,
                 const std::function<void(HistoryRow &)> &take)
{
    LabCatalogue catalogue;
    if (kind == Class_W_ChartModule::Desk_Lab_I && !readLabCatalogue(db, catalogue))
        return false;
    DirectQuery rs(db);
    TextPool pool;
    const QueryResult read = Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(historySql(kind), {chartNo}));
    for (; read == QueryResult::Rows && !rs.Eof(); rs.MoveNext()) {
        HistoryRow h = readRow(rs, kind, chartYmd, pool, catalogue);
        take(h);
    }
    return read != QueryResult::Error;
}

} // namespace

bool Class_W_ChartModule::Lab_List_Search_B(SpreadModel &SpList, SpreadModel &SpOrder, const QString &ChtNo_T,
                                            const QString &Nm_T, const QString &Ymd_T, short MaxRow_I, short LabSw_I,
                                            AdoConnection &db)
{
    if (LabSw_I == Desk_Lab_I) {
        Lab_ToDay_St_I = 0;
        Lab_ToDay_Ed_I = 0;
    }
    const QString chartNo = trimSpaces(ChtNo_T);
    if (chartNo.isEmpty() || trimSpaces(Nm_T).isEmpty())
        return false;
    HistoryFill fill(SpList, SpOrder, Ymd_T, MaxRow_I, LabSw_I, *this);
    fill.start();
    const bool read = readHistory(db, LabSw_I, chartNo, Ymd_T, [&](HistoryRow &h) { fill.add(h); });
    fill.finish();
    // A paper whose read failed knows none of the date's stored lines.
    orv::chart::setPaperRead(SpOrder, {chartNo, Ymd_T, read, read ? fill.readKeys() : QList<int>()});
    return true;
}

bool Class_W_ChartModule::Lab_Paper_Append(SpreadModel &SpOrder, const QString &ChtNo_T, const QString &Ymd_T,
                                           short LabSw_I, const QList<int> &Keys, AdoConnection &db) const
{
    QList<HistoryRow> lines;
    if (!readHistory(db, LabSw_I, trimSpaces(ChtNo_T), Ymd_T, [&](HistoryRow &h) {
            if (h.ymd == Ymd_T && Keys.contains(h.storedKey))
                lines << h;
        }))
        return false;
    std::stable_sort(lines.begin(), lines.end(), [](const HistoryRow &a, const HistoryRow &b) {
        return a.storedLine < b.storedLine;
    });
    for (const HistoryRow &h : lines)
        appendPaperLine(SpOrder, LabSw_I, h);
    return true;
}
