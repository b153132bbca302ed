#include "chart/services/class_w_chartmodule.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/trimspaces.h"
#include "chart/laborders/xrayprojection.h"

#include <QRegularExpression>

#include <algorithm>

using namespace orv::app;

namespace {

constexpr auto kLabHistory =
    "SELECT l.ymd_t, l.g_t, l.n_t, l.value_t, l.drname_t, l.min_t, l.max_t,"
    " s.nm_t, s.row_i, s.code_t, s.min_t AS s_min_t, s.max_t AS s_max_t, s.unit_t"
    " FROM lab_list l LEFT JOIN lab_setup s ON l.g_t = s.g_t AND l.n_t = s.n_t"
    " WHERE l.chartno_t = ? ORDER BY l.ymd_t DESC, l.drname_t ASC, l.g_t ASC, l.n_t ASC";
constexpr auto kXrayHistory =
    "SELECT l.ymd_t, l.g_t, l.n_t, l.value_t, l.drname_t, l.min_t, l.max_t,"
    " l.yesno_i, l.dos_s, l.yb_t, l.ybname_t, l.filmcode_t, l.filmname_t, l.filmdos_s,"
    " l.addcode_t, l.addname_t, l.adddos_s, l.listrow_i, s.nm_t, s.row_i, s.code_t"
    " FROM xray_list l LEFT JOIN xray_setup s ON l.g_t = s.g_t AND l.n_t = s.n_t"
    " WHERE l.chartno_t = ? ORDER BY l.ymd_t DESC, l.drname_t ASC, l.g_t ASC, l.n_t ASC";
constexpr auto kPhysicHistory =
    "SELECT l.ymd_t, l.g_t, l.n_t, l.value_t, l.drname_t, l.min_t, l.max_t, l.sttime_t, l.edtime_t, l.pre_t,"
    " s.nm_t, s.row_i, l.code_t"
    " FROM physic_list l LEFT JOIN physic_setup s ON l.g_t = s.g_t AND l.n_t = s.n_t"
    " WHERE l.chartno_t = ? ORDER BY l.ymd_t DESC, l.drname_t ASC, l.listrow_i, l.g_t ASC, l.n_t ASC";

// The laboratory and physiotherapy catalogues have at most this many columns.
constexpr int kHistoryCols = 500;
// The result column of the chart date; earlier dates follow it.
constexpr int kTodayCol = 7;
// The x-ray order paper's columns.
constexpr int kXrayPaperCols = 20;

QString dashed(const QString &ymd) { return ymd.left(4) + QLatin1Char('-') + ymd.mid(4, 2) + QLatin1Char('-') + ymd.mid(6, 2); }

// One history row's fields, read once by position.
struct HistoryRow {
    QString ymd, g, n, value, drName, minT, maxT;
    QString nm, code;
    int catalogueRow = 0;
    // laboratory
    QString sMin, sMax, unit;
    // physiotherapy
    QString stTime, edTime, pre;
    // x-ray
    QString yesNo, dos, yb, ybName, filmCode, filmName, filmDos, addCode, addName, addDos, listRow;
};

QString at(const AdoRecordset &rs, int i) { return trimSpaces(rs.Fields(i).toString()); }
QString number(const AdoRecordset &rs, int i)
{
    const QVariant v = rs.Fields(i);
    if (v.isNull())
        return {};
    static const QRegularExpression trailingZeros(QStringLiteral("\\.?0+$"));
    return QString::number(v.toDouble(), 'f', 4).remove(trailingZeros);
}

HistoryRow readRow(const AdoRecordset &rs, short kind)
{
    HistoryRow h;
    h.ymd = at(rs, 0);
    h.g = at(rs, 1);
    h.n = at(rs, 2);
    h.value = at(rs, 3);
    h.drName = at(rs, 4);
    h.minT = at(rs, 5);
    h.maxT = at(rs, 6);
    switch (kind) {
    case Class_W_ChartModule::Desk_Lab_I:
        h.nm = at(rs, 7);
        h.catalogueRow = rs.Fields(8).toInt();
        h.code = at(rs, 9);
        h.sMin = at(rs, 10);
        h.sMax = at(rs, 11);
        h.unit = at(rs, 12);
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
        h.catalogueRow = rs.Fields(19).toInt();
        h.code = at(rs, 20);
        break;
    default:
        h.stTime = at(rs, 7);
        h.edTime = at(rs, 8);
        h.pre = at(rs, 9);
        h.nm = at(rs, 10);
        h.catalogueRow = rs.Fields(11).toInt();
        h.code = at(rs, 12);
        break;
    }
    return h;
}

// The text colour of a laboratory result against the bounds of catalogue
// row `row`: olive below a non-blank minimum, blue above a non-blank
// maximum, none otherwise.
QColor resultColour(const SpreadModel &catalogue, int row, const QString &value)
{
    const QString lo = trimSpaces(catalogue.text(row, 5)), hi = trimSpaces(catalogue.text(row, 6));
    const double v = leadingNumber(value);
    QColor c;
    if (!lo.isEmpty() && v < leadingNumber(lo))
        c = WinColor_To_QColor(Class_W_Const::Color_BlackYellow);
    if (!hi.isEmpty() && v > leadingNumber(hi))
        c = WinColor_To_QColor(Class_W_Const::Color_Blue);
    return c;
}

class HistoryFill
{
public:
    HistoryFill(SpreadModel &list, SpreadModel &paper, const QString &chartYmd, short maxRow, short kind,
                Class_W_ChartModule &module)
        : m_list(list), m_paper(paper), m_chartYmd(chartYmd), m_maxRow(maxRow), m_kind(kind), m_module(module),
          m_row(maxRow + 1)
    {
    }

    void start();
    void add(const HistoryRow &h);
    void finish();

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
    int m_todayWidth = 0;
    bool m_first = true;
    bool m_any = false;
    QString m_ymd;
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

void HistoryFill::add(const HistoryRow &h)
{
    if (m_first || h.ymd != m_ymd)
        dateRow(h);
    m_first = false;
    m_any = true;
    m_ymd = h.ymd;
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
        m_list.setText(r, 5, label);
        for (int c = 1; c <= m_list.MaxCols(); ++c) {
            m_list.setBackColor(r, c, orange);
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
    m_list.setText(r, 4, label);
    m_list.setBackColor(r, 4, orange);
}

void HistoryFill::itemRow(const HistoryRow &h)
{
    const int r = nextRow();
    if (xray()) {
        m_list.setText(r, 2, h.g);
        m_list.setText(r, 3, h.n);
        m_list.setText(r, 4, h.code);
        m_list.setText(r, 5, h.nm);
        m_list.setText(r, 13, h.yb);
        if (orv::chart::xrayTickColumn(h.yb) != 0) {
            if (h.yb.left(2).toInt() >= 50)
                m_list.setText(r, 12, QStringLiteral("1"));
            m_list.setText(r, orv::chart::xrayTickColumn(h.yb), QStringLiteral("1"));
        }
    } else {
        m_list.setText(r, 1, h.g);
        m_list.setText(r, 2, h.n);
        m_list.setText(r, 3, h.code);
        m_list.setText(r, 7, h.value);
        if (lab()) {
            m_list.setText(r, 0, h.unit);
            m_list.setText(r, 4, h.nm);
            m_list.setText(r, 5, h.sMin);
            m_list.setText(r, 6, h.sMax);
            if (const int cat = catalogueRow(h))
                m_list.setForeColor(r, 7, resultColour(m_list, cat, h.value));
        } else {
            m_list.setText(r, 4, h.code == QLatin1String("^") ? h.pre : h.nm);
            m_list.setText(r, 5, h.stTime);
            m_list.setText(r, 6, h.edTime);
        }
    }
    if (h.n == QLatin1String("*")) {
        m_list.setForeColor(r, 4, WinColor_To_QColor(Class_W_Const::Color_Blue));
        m_list.setBold(r, 4, true);
    }
}

void HistoryFill::paperRow(const HistoryRow &h)
{
    const int p = m_paper.MaxRows() + 1;
    m_paper.setMaxRows(p);
    m_paper.setText(p, 0, h.drName);
    int nameCol = 4;
    if (xray()) {
        const QStringList cells{h.yesNo, h.g, h.n, h.code, h.nm, h.dos, h.ybName, orv::chart::xraySiteWord(h.yb), h.filmName,
                                h.filmDos, h.addName, h.addDos, h.yb, h.filmCode, h.addCode, h.value};
        for (int c = 0; c < cells.size(); ++c)
            m_paper.setText(p, c + 1, cells.at(c));
        m_paper.setText(p, 18, h.maxT);
        m_paper.setText(p, 20, h.listRow);
        nameCol = 5;
    } else {
        const bool physic = !lab();
        const QStringList cells{h.g,
                                h.n,
                                h.code,
                                physic && h.code == QLatin1String("^") ? h.pre : h.nm,
                                physic ? h.stTime : h.minT,
                                physic ? h.edTime : h.maxT,
                                h.value};
        for (int c = 0; c < cells.size(); ++c)
            m_paper.setText(p, c + 1, cells.at(c));
    }
    if (h.n == QLatin1String("*")) {
        m_paper.setForeColor(p, nameCol, WinColor_To_QColor(Class_W_Const::Color_Blue));
        m_paper.setBold(p, nameCol, true);
    }
}

void HistoryFill::resultInto(const HistoryRow &h, int col, bool today)
{
    const int cat = catalogueRow(h);
    if (cat == 0)
        return;
    const QColor orange = WinColor_To_QColor(Class_W_Const::Color_Pinc);
    m_list.setText(cat, col, h.value);
    m_list.setBackColor(cat, col, orange);
    if (today) {
        m_list.setBackColor(cat, 5, orange);
        m_list.setBackColor(cat, 6, orange);
    }
    if (lab())
        m_list.setForeColor(cat, col, resultColour(m_list, cat, h.value));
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
    const char *sql = LabSw_I == Desk_Lab_I ? kLabHistory : LabSw_I == Desk_Xray_I ? kXrayHistory : kPhysicHistory;
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(sql, {chartNo})) == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext())
            fill.add(readRow(rs, LabSw_I));
    fill.finish();
    return true;
}
