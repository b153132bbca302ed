#include "chart/previous/oldslipsearch.h"

#include "app/db/class_adoengine.h"
#include "app/db/directquery.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/trimspaces.h"
#include "chart/images/capturefiles.h"
#include "chart/services/class_w_chartmodule.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace orv::app;

namespace {

constexpr int kOldSlipColumns = 20;

constexpr auto kOldSlipDiagnoses =
    "SELECT code_t, codemy_t, nme_t, ym_t, disymd_t, susul_i, kwa_i, row_i, ipwe_i FROM chart_dis"
    " WHERE chartno_t = ? AND ym_t >= ? AND ym_t <= ?";
constexpr auto kOldSlipDiagnosesOrder = " ORDER BY ym_t DESC, ipwe_i ASC, kwa_i ASC, row_i ASC";

// The doctor of a visit: the user assigned to its department and room on
// the visit day (a blank start counts from the period's start, a blank end
// as no end); the first name when two are assigned.
constexpr auto kOldSlipVisits =
    "SELECT h.defday_t, h.kwa_i, h.ipwe_i, h.ymd_t, h.sil_i, h.mymemo_t,"
    " (SELECT MIN(u.username_t) FROM userlist u WHERE u.kwa_i = h.kwa_i AND u.sil_i = h.sil_i"
    "  AND h.ymd_t >= CASE WHEN trim(u.stymd_t) = '' THEN ? ELSE u.stymd_t END"
    "  AND (trim(u.edymd_t) = '' OR h.ymd_t < u.edymd_t)) AS username_t"
    " FROM chart_head h WHERE h.ymd_t >= ? AND h.ymd_t <= ? AND h.chartno_t = ?";
constexpr auto kOldSlipVisitsOrder = " ORDER BY h.ymd_t DESC, h.ipwe_i ASC, h.kwa_i ASC";

// The order lines come in the table's order and are put in theirs (date
// descending, in/out, department, line) by the search itself: a patient's
// whole past is some ten thousand lines, which the server would sort by
// its collation for no gain, their one text key being a date.
constexpr auto kOldSlipLines =
    "SELECT ymd_t, ipwe_i, kwa_i, row_i, code_t, nm_t, dos_s, day_s, yb_t, ps_i, hang_t, mok_t, sw_i FROM chart_slip"
    " WHERE ymd_t >= ? AND ymd_t <= ? AND chartno_t = ? AND (sw_i = ? OR sw_i = ?)";

constexpr auto kOldSlipClaimMemos =
    "SELECT ymd_t, ipwe_i, kwa_i, memoname_t, memo1_t, memo2_t, memo3_t FROM ask_memo"
    " WHERE ymd_t >= ? AND ymd_t <= ? AND chartno_t = ?";
constexpr auto kOldSlipClaimMemosOrder = " ORDER BY ymd_t DESC, ipwe_i ASC, kwa_i ASC";

constexpr auto kOldSlipImages = "SELECT ymd, picno, tt1, tt2, tn3, picnm FROM capture"
                                " WHERE ymd >= ? AND ymd <= ? AND code = ? ORDER BY ymd DESC, picno ASC";

constexpr auto kOnlyInpatient = " AND ipwe_i = 2";
constexpr auto kOnlyInpatientHead = " AND h.ipwe_i = 2";
constexpr auto kOfDepartment = " AND kwa_i = ?";
constexpr auto kOfDepartmentHead = " AND h.kwa_i = ?";

// One row of the grid before the sort; colours span columns `from`..`to`.
// Column 11 (the kind and the sequence) is made when the row is written.
struct OldSlipRow {
    std::array<QString, kOldSlipColumns + 1> c;
    QChar kind;
    int seq = 0;
    QColor back;
    QColor fore;
    int from = 0;
    int to = 0;
};

// The rows of one search. Their storage is kept for the next search of the
// thread: a patient's whole past is some ten thousand rows, and allocating
// them afresh each time costs more than the search.
class OldSlipRows
{
public:
    OldSlipRows() : m_rows(buffer()) { m_rows.clear(); }
    ~OldSlipRows() { m_rows.clear(); }
    OldSlipRows(const OldSlipRows &) = delete;
    OldSlipRows &operator=(const OldSlipRows &) = delete;

    OldSlipRow &add(QChar kind)
    {
        OldSlipRow &r = m_rows.emplace_back();
        r.kind = kind;
        r.seq = int(m_rows.size());
        return r;
    }
    std::vector<OldSlipRow> &rows() { return m_rows; }

private:
    static std::vector<OldSlipRow> &buffer()
    {
        thread_local std::vector<OldSlipRow> rows;
        return rows;
    }
    std::vector<OldSlipRow> &m_rows;
};

QString inOutKwa(int ipwe, int kwa) { return QString::number(ipwe) + QStringLiteral("%1").arg(kwa, 2, 10, QLatin1Char('0')); }

QString inOutCaption(int ipwe)
{
    return ipwe == Class_W_Const::Chart_WeRe ? QStringLiteral("(외래)") : QStringLiteral("(입원)");
}

QString kwaName(int kwa) { return Class_W_Const::Item_Kwa_T(Class_W_Const::Kwa_Position_I(short(kwa))).mid(3); }

QColor groupBack(int ipwe)
{
    return WinColor_To_QColor(ipwe == Class_W_Const::Chart_WeRe ? Class_W_Const::Color_BlackWhiteBlack
                                                                : Class_W_Const::Color_Blue);
}

WinColor hangColor(const QString &hang)
{
    if (hang == QLatin1String("01") || hang == QLatin1String("02"))
        return Class_W_Const::Color_Blue;
    if (hang == QLatin1String("04"))
        return Class_W_Const::Color_BlackYellow;
    if (hang == QLatin1String("08"))
        return Class_W_Const::Color_Green;
    if (hang == QLatin1String("09") || hang == QLatin1String("CT"))
        return Class_W_Const::Color_BlackWhiteBlack;
    if (hang == QLatin1String("XX"))
        return Class_W_Const::Color_Red;
    return Class_W_Const::Color_Black;
}

// The order lines' colour by their item: each colour made once.
QColor hangColour(const QString &hang)
{
    static const QColor blue = WinColor_To_QColor(Class_W_Const::Color_Blue);
    static const QColor yellow = WinColor_To_QColor(Class_W_Const::Color_BlackYellow);
    static const QColor green = WinColor_To_QColor(Class_W_Const::Color_Green);
    static const QColor white = WinColor_To_QColor(Class_W_Const::Color_BlackWhiteBlack);
    static const QColor red = WinColor_To_QColor(Class_W_Const::Color_Red);
    static const QColor black = WinColor_To_QColor(Class_W_Const::Color_Black);
    switch (hangColor(hang)) {
    case Class_W_Const::Color_Blue: return blue;
    case Class_W_Const::Color_BlackYellow: return yellow;
    case Class_W_Const::Color_Green: return green;
    case Class_W_Const::Color_BlackWhiteBlack: return white;
    case Class_W_Const::Color_Red: return red;
    default: return black;
    }
}

// Column 9 of the rows of one read: each in/out and department pair
// formatted once.
class InOutKwa
{
public:
    const QString &of(int ipwe, int kwa)
    {
        for (const auto &[key, text] : m_texts)
            if (key == std::pair(ipwe, kwa))
                return text;
        return m_texts.emplace_back(std::pair(ipwe, kwa), inOutKwa(ipwe, kwa)).second;
    }

private:
    std::vector<std::pair<std::pair<int, int>, QString>> m_texts;
};

// A number as the grid writes numbers: without trailing zeros.
QString numberText(double v)
{
    if (v == std::trunc(v) && std::abs(v) < 1e15)
        return QString::number(qint64(v));
    static const QRegularExpression trailingZeros(QStringLiteral("\\.?0+$"));
    return QString::number(v, 'f', 10).remove(trailingZeros);
}

// Appends the filter fragments and binds their values.
Sql filtered(const char *select, const char *order, QVariantList args, const orv::chart::OldSlipQuery &q, bool head)
{
    QString text = QString::fromUtf8(select);
    if (q.IpWon_Only)
        text += QLatin1String(head ? kOnlyInpatientHead : kOnlyInpatient);
    if (q.Kwa_I != 0) {
        text += QLatin1String(head ? kOfDepartmentHead : kOfDepartment);
        args << int(q.Kwa_I);
    }
    return Sql(text + QLatin1String(order), std::move(args));
}

void readDiagnoses(OldSlipRows &out, const orv::chart::OldSlipQuery &q, const orv::chart::OldSlipPeriod &p,
                   AdoConnection &db)
{
    DirectQuery rs(db);
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, filtered(kOldSlipDiagnoses, kOldSlipDiagnosesOrder, {q.ChtNo, p.start, p.end}, q, false)) == QueryResult::Rows) {
        // The statement's columns: 0 code_t, 1 codemy_t, 2 nme_t, 3 ym_t, 4 disymd_t, 5 susul_i, 6 kwa_i,
        // 7 row_i, 8 ipwe_i.
        QString lastKey;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString ym = rs.Text(3);
            const int kwa = rs.Int(6);
            const int ipwe = rs.Int(8);
            const QString key = ym + u'^' + inOutKwa(ipwe, kwa);
            if (key != lastKey) {
                OldSlipRow &h = out.add(u'1');
                h.c[1] = inOutCaption(ipwe);
                h.c[2] = ym.left(4) + u'.' + ym.mid(4, 2);
                h.c[4] = kwaName(kwa);
                h.c[8] = ym + QStringLiteral("90");
                h.c[9] = inOutKwa(ipwe, kwa);
                h.back = groupBack(ipwe);
                h.fore = WinColor_To_QColor(Class_W_Const::Color_White);
                h.from = 1;
                h.to = 6;
                lastKey = key;
            }
            OldSlipRow &d = out.add(u'1');
            d.c[1] = rs.Text(0);
            d.c[2] = rs.Text(2);
            d.c[5] = trimSpaces(rs.Text(4)).right(4);
            d.c[6] = rs.Int(5) != 0 ? QStringLiteral("V") : QString();
            d.c[7] = ym;
            d.c[8] = ym + QStringLiteral("90");
            d.c[9] = inOutKwa(ipwe, kwa);
            d.fore = WinColor_To_QColor(Class_W_Const::Color_BlackBlue);
            d.from = 1;
            d.to = 6;
        }
    }
}

// Column 5 of a visit header.
QString doctorOf(int kwa, bool noRoom, int room, const QString &userName, const SetupRecord &setup)
{
    if (noRoom)
        return {};
    if (!setup.User.OldSlip_Drname_B)
        return QStringLiteral("제") + QString::number(room) + QStringLiteral("진료");
    if (room <= 0)
        return {};
    if (const QString name = trimSpaces(userName); !name.isEmpty())
        return name;
    for (short slot = 1; slot <= setup.User.AskKwaSu_I; ++slot)
        if (setup.Kwa(slot).Hos.Kwa_I == kwa)
            return setup.Kwa(slot).Hang.DrName(short(room));
    return {};
}

void readVisits(OldSlipRows &out, const orv::chart::OldSlipQuery &q, const orv::chart::OldSlipPeriod &p,
                const SetupRecord &setup, AdoConnection &db)
{
    DirectQuery rs(db);
    const QString from = p.start + QStringLiteral("01");
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, filtered(kOldSlipVisits, kOldSlipVisitsOrder, {from, from, p.end + QStringLiteral("31"), q.ChtNo},
                             q, true)) == QueryResult::Rows) {
        // The statement's columns: 0 defday_t, 1 kwa_i, 2 ipwe_i, 3 ymd_t, 4 sil_i, 5 mymemo_t, 6 username_t.
        for (; !rs.Eof(); rs.MoveNext()) {
            const int kwa = rs.Int(1);
            const int ipwe = rs.Int(2);
            OldSlipRow &h = out.add(u'2');
            h.c[1] = inOutCaption(ipwe);
            h.c[2] = rs.Text(0);
            h.c[4] = kwaName(kwa);
            h.c[5] = doctorOf(kwa, rs.IsNull(4), rs.Int(4), rs.Text(6), setup);
            h.c[8] = rs.Text(3);
            h.c[9] = inOutKwa(ipwe, kwa);
            h.c[20] = trimSpaces(rs.Text(5));
            h.back = groupBack(ipwe);
            h.fore = WinColor_To_QColor(Class_W_Const::Color_White);
            h.from = 2;
            h.to = 6;
        }
    }
}

// The rank of each of `texts` among their distinct values in the order
// QString compares them (equal texts share a rank): the sorts of a search
// compare whole numbers instead of texts. Texts equal to the one before
// them (as a read's shared texts mostly are) are taken without a look-up.
std::vector<int> textRanks(const std::vector<const QString *> &texts)
{
    std::unordered_map<QString, int, TextHash> ids;
    std::vector<const QString *> distinct;
    std::vector<int> out(texts.size());
    const QChar *lastData = nullptr;
    qsizetype lastSize = -1;
    int lastId = -1;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QString &t = *texts[i];
        if (lastId < 0 || t.constData() != lastData || t.size() != lastSize) {
            const auto [it, added] = ids.try_emplace(t, int(distinct.size()));
            if (added)
                distinct.push_back(&t);
            lastId = it->second;
            lastData = t.constData();
            lastSize = t.size();
        }
        out[i] = lastId;
    }
    std::vector<int> order(distinct.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return *distinct[size_t(a)] < *distinct[size_t(b)]; });
    std::vector<int> rank(distinct.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        rank[size_t(order[k])] = int(k);
    for (int &id : out)
        id = rank[size_t(id)];
    return out;
}

// The texts of the order lines' numbers (doses, days): each value's made
// once.
class NumberTexts
{
public:
    const QString &of(double v)
    {
        for (const auto &[value, text] : m_texts)
            if (value == v)
                return text;
        if (m_texts.size() >= 64)
            return m_other = numberText(v);
        return m_texts.emplace_back(v, numberText(v)).second;
    }

private:
    std::vector<std::pair<double, QString>> m_texts;
    QString m_other;
};

// The order lines' colour by their item, the last item's kept.
class HangColours
{
public:
    const QColor &of(const QString &hang)
    {
        if (m_hang.isNull() || hang != m_hang) {
            m_hang = hang;
            m_colour = hangColour(trimSpaces(hang).toUpper());
        }
        return m_colour;
    }

private:
    QString m_hang;
    QColor m_colour;
};

// Where an order line goes among the others: date descending, then in/out,
// department and line number.
struct LineOrder {
    int ymd = 0; // the date's rank
    int ipwe = 0;
    int kwa = 0;
    int row = 0;
    std::size_t at = 0;
};

bool lineBefore(const LineOrder &a, const LineOrder &b)
{
    if (a.ymd != b.ymd)
        return a.ymd > b.ymd;
    if (a.ipwe != b.ipwe)
        return a.ipwe < b.ipwe;
    if (a.kwa != b.kwa)
        return a.kwa < b.kwa;
    return a.row < b.row;
}

void readLines(OldSlipRows &out, const orv::chart::OldSlipQuery &q, const orv::chart::OldSlipPeriod &p,
               AdoConnection &db)
{
    const int first = q.Slip_I ? Class_W_Const::Slip_Medi_I : Class_W_Const::Slip_PI_I;
    const int second = q.PI_I ? Class_W_Const::Slip_PI_I : Class_W_Const::Slip_Medi_I;
    DirectQuery rs(db);
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, filtered(kOldSlipLines, "",
                             {p.start + QStringLiteral("01"), p.end + QStringLiteral("31"), q.ChtNo, first, second}, q,
                             false)) != QueryResult::Rows)
        return;
    // The statement's columns: 0 ymd_t, 1 ipwe_i, 2 kwa_i, 3 row_i, 4 code_t, 5 nm_t, 6 dos_s, 7 day_s,
    // 8 yb_t, 9 ps_i, 10 hang_t, 11 mok_t, 12 sw_i.
    InOutKwa groups;
    NumberTexts numbers;
    HangColours colours;
    TextPool pool;
    std::vector<LineOrder> order;
    const QColor pinc = WinColor_To_QColor(Class_W_Const::Color_Pinc);
    const std::size_t firstLine = out.rows().size();
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::size_t at = out.rows().size();
        OldSlipRow &l = out.add(u'5');
        const bool text = rs.Int(12) == Class_W_Const::Slip_PI_I;
        const QString hang = rs.Text(10, pool);
        const int ipwe = rs.Int(1);
        const int kwa = rs.Int(2);
        l.c[2] = rs.Text(5, pool);
        if (!text) {
            l.c[1] = trimSpaces(rs.Text(4, pool));
            l.c[3] = numbers.of(rs.Num(6));
            l.c[4] = numbers.of(rs.Num(7));
            l.c[5] = trimSpaces(rs.Text(8, pool));
            l.c[6] = rs.Int(9) != 0 ? QStringLiteral("V") : QString();
        }
        l.c[8] = rs.Text(0, pool);
        l.c[9] = groups.of(ipwe, kwa);
        l.c[14] = hang;
        l.c[15] = rs.Text(11, pool);
        l.fore = text ? pinc : colours.of(hang);
        l.from = 1;
        l.to = 6;
        order.push_back({0, ipwe, kwa, rs.Int(3), at});
    }
    // The lines are numbered in their order.
    std::vector<const QString *> dates;
    dates.reserve(order.size());
    for (const LineOrder &o : order)
        dates.push_back(&out.rows()[o.at].c[8]);
    const std::vector<int> dateRanks = textRanks(dates);
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i].ymd = dateRanks[i];
    std::sort(order.begin(), order.end(), lineBefore);
    std::vector<OldSlipRow> &rows = out.rows();
    for (std::size_t i = 0; i < order.size(); ++i)
        rows[order[i].at].seq = int(firstLine + i + 1);
}

void readClaimMemos(OldSlipRows &out, const orv::chart::OldSlipQuery &q, const orv::chart::OldSlipPeriod &p,
                    AdoConnection &db)
{
    DirectQuery rs(db);
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, filtered(kOldSlipClaimMemos, kOldSlipClaimMemosOrder,
                             {p.start + QStringLiteral("01"), p.end + QStringLiteral("31"), q.ChtNo}, q, false)) == QueryResult::Rows) {
        // The statement's columns: 0 ymd_t, 1 ipwe_i, 2 kwa_i, 3 memoname_t, 4 memo1_t, 5 memo2_t, 6 memo3_t.
        for (; !rs.Eof(); rs.MoveNext()) {
            OldSlipRow &m = out.add(QChar());
            m.c[1] = QStringLiteral("[청구메모]");
            m.c[2] = trimSpaces(rs.Text(3)) + QStringLiteral(" - ") + trimSpaces(rs.Text(4)) + u',' +
                     trimSpaces(rs.Text(5)) + u',' + trimSpaces(rs.Text(6));
            m.c[8] = rs.Text(0);
            m.c[9] = inOutKwa(rs.Int(1), rs.Int(2));
        }
    }
}

void readImages(OldSlipRows &out, const orv::chart::OldSlipQuery &q, const QString &start, const SetupRecord &setup,
                AdoConnection &db)
{
    if (!orv::chart::captureTableExists(db))
        return;
    DirectQuery rs(db);
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kOldSlipImages, {start + QStringLiteral("01"), q.Ymd.left(6) + QStringLiteral("31"), q.ChtNo})) ==
        QueryResult::Rows) {
        // The statement's columns: 0 ymd, 1 picno, 2 tt1, 3 tt2, 4 tn3, 5 picnm.
        const QString key = inOutKwa(Class_W_Const::Chart_WeRe, setup.User.User_Kwa_I);
        for (; !rs.Eof(); rs.MoveNext()) {
            OldSlipRow &i = out.add(u'4');
            const QString tt1 = rs.Text(2);
            i.c[1] = QStringLiteral(" Pic:") + tt1 + u' ' + rs.Text(3);
            i.c[5] = rs.Text(0);
            i.c[8] = i.c[5];
            i.c[9] = key;
            i.c[13] = rs.Text(1);
            i.c[14] = rs.Text(5);
            i.c[15] = tt1;
            i.fore = WinColor_To_QColor(Class_W_Const::Color_Red);
            i.from = 1;
            i.to = 1;
        }
    }
}

// A row's place in the grid: column 8 descending, column 9, then column 11:
// the kind (none first) and the sequence as a number, so that more than 999
// rows keep their order. The texts are compared by their ranks; the
// sequences are unique, so the order is total.
struct GridOrder {
    int c8 = 0;
    int c9 = 0;
    char16_t kind = 0;
    int seq = 0;
    OldSlipRow *row = nullptr;
};

bool gridBefore(const GridOrder &a, const GridOrder &b)
{
    if (a.c8 != b.c8)
        return a.c8 > b.c8;
    if (a.c9 != b.c9)
        return a.c9 < b.c9;
    if (a.kind != b.kind)
        return a.kind < b.kind;
    return a.seq < b.seq;
}

// Column 11 of a row: its kind and its sequence, at least three digits.
QString kindAndSequence(QChar kind, int seq)
{
    char16_t digits[12];
    int n = 0;
    for (unsigned v = unsigned(seq); v != 0 || n < 3; v /= 10)
        digits[n++] = char16_t(u'0' + v % 10);
    QString out(n + 1, Qt::Uninitialized);
    QChar *d = out.data();
    *d++ = kind;
    while (n > 0)
        *d++ = QChar(digits[--n]);
    return out;
}

// Gives a cell `text` and nothing else, as a fresh cell: most cells of the
// grid hold a text alone, and are only given the new one.
void renew(SpreadModel::Cell &cell, QString &&text)
{
    static const SpreadModel::Cell fresh;
    cell.text = std::move(text);
    if (cell.back.isValid() || cell.fore.isValid() || cell.bold || cell.italic || cell.locked ||
        cell.align != fresh.align || cell.type != fresh.type || !cell.items.isEmpty() || cell.itemsEditable ||
        cell.bottomEdge.isValid()) {
        QString kept = std::move(cell.text);
        cell = fresh;
        cell.text = std::move(kept);
    }
}

void writeRows(SpreadModel &Sp, std::vector<OldSlipRow> &rows)
{
    std::vector<const QString *> c8, c9;
    c8.reserve(rows.size());
    c9.reserve(rows.size());
    for (const OldSlipRow &r : rows) {
        c8.push_back(&r.c[8]);
        c9.push_back(&r.c[9]);
    }
    const std::vector<int> c8Ranks = textRanks(c8), c9Ranks = textRanks(c9);
    std::vector<GridOrder> order(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        order[i] = {c8Ranks[i], c9Ranks[i], rows[i].kind.unicode(), rows[i].seq, &rows[i]};
    std::sort(order.begin(), order.end(), gridBefore);
    // Every cell of the grid's rows is emptied and takes its row's text in
    // one pass; one notice for the whole grid.
    Sp.setMaxRows(int(order.size()));
    for (int i = 0; i < int(order.size()); ++i) {
        OldSlipRow &r = *order[size_t(i)].row;
        if (!r.kind.isNull())
            r.c[11] = kindAndSequence(r.kind, r.seq);
        const std::span<SpreadModel::Cell> cells = Sp.rowCells(i + 1);
        for (std::size_t col = 1; col < cells.size(); ++col)
            renew(cells[col], col <= std::size_t(kOldSlipColumns) ? std::move(r.c[col]) : QString());
        for (int col = r.from; col >= 1 && col <= r.to && std::size_t(col) < cells.size(); ++col) {
            SpreadModel::Cell &cell = cells[std::size_t(col)];
            if (r.back.isValid())
                cell.back = r.back;
            cell.fore = r.fore;
        }
    }
    if (Sp.MaxRows() > 0 && Sp.MaxCols() > 0)
        emit Sp.dataChanged(Sp.index(0, 0), Sp.index(Sp.MaxRows() - 1, Sp.MaxCols() - 1));
}

} // namespace

namespace orv::chart {

QString oldSlipStartMonth(const QString &endMonth, short JoGun_I)
{
    if (JoGun_I < 0 || JoGun_I > 3)
        return QStringLiteral("199001");
    if (endMonth.size() != 6)
        return {};
    int y = endMonth.left(4).toInt();
    int m = endMonth.mid(4, 2).toInt();
    switch (JoGun_I) {
    case 1:
        if (--m < 1) {
            m = 12;
            --y;
        }
        break;
    case 2:
        if ((m -= 5) < 1) {
            m += 12;
            --y;
        }
        break;
    case 3:
        if (m == 12) {
            m = 1;
        } else {
            ++m;
            --y;
        }
        break;
    default:
        break;
    }
    return QString::number(y) + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
}

void oldSlipSearch(SpreadModel &Sp, SpreadModel &MonthSp, const OldSlipQuery &query, const SetupRecord &setup,
                   AdoConnection &db)
{
    Sp.setMaxCols(std::max(Sp.MaxCols(), kOldSlipColumns));
    const QString end = query.MonthSpClick ? query.Ymd.left(6)
                                           : ChartModule().Chart_Month_Search(MonthSp, query.Ymd, query.Kwa_I,
                                                                              query.ChtNo, db);
    const OldSlipPeriod period{oldSlipStartMonth(end, query.JoGun_I), end};
    OldSlipRows rows;
    if (end.size() == 6) {
        if (query.Dis_I)
            readDiagnoses(rows, query, period, db);
        readVisits(rows, query, period, setup, db);
        if (query.PI_I || query.Slip_I) {
            readLines(rows, query, period, db);
            if (setup.User.OldSlip_Askmemo_B)
                readClaimMemos(rows, query, period, db);
        }
    }
    if (query.PACS_I)
        readImages(rows, query, period.start, setup, db);
    writeRows(Sp, rows.rows());
}

} // namespace orv::chart

void Class_W_ChartModule::OldSlip_Search(SpreadModel &Sp, SpreadModel &MonthSp, const QString &ChtNo,
                                         const QString &Ymd, short Kwa_I, short JoGun_I, bool PI_I, bool Dis_I,
                                         bool Slip_I, bool PACS_I, bool /*Cap_I*/, bool IpWon_Only,
                                         bool MonthSpClick, const SetupRecord &setup, AdoConnection &db) const
{
    orv::chart::OldSlipQuery q;
    q.ChtNo = ChtNo;
    q.Ymd = Ymd;
    q.Kwa_I = Kwa_I;
    q.JoGun_I = JoGun_I;
    q.PI_I = PI_I;
    q.Dis_I = Dis_I;
    q.Slip_I = Slip_I;
    q.PACS_I = PACS_I;
    q.IpWon_Only = IpWon_Only;
    q.MonthSpClick = MonthSpClick;
    orv::chart::oldSlipSearch(Sp, MonthSp, q, setup, db);
}
