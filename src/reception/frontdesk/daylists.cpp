#include "reception/frontdesk/daylists.h"

#include "app/base/publicstate.h"
#include "app/db/directquery.h"
#include "app/db/class_adoengine.h"
#include "app/rules/class_w_const.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace orv::app;

namespace orv::reception {

namespace {

constexpr auto kAppointments =
    "SELECT reserve.ymd_t ymd_t, reserve.chartno_t chartno_t, person.nm_t nm_t, person.age_t age_t,"
    " reserve.reservenm_t reservenm_t, reserve.time_t time_t, reserve.kwa_i kwa_i, reserve.sil_i sil_i"
    " FROM reserve LEFT JOIN person ON reserve.chartno_t = person.chartno_t"
    " WHERE reserve.ymd_t = ? AND reserve.sw_i = 0";
constexpr auto kAppointmentsOrder = " ORDER BY reserve.time_t ASC";

constexpr auto kVisits =
    "SELECT nm_t, age_t, timejubsu_t, sw_degi_i, bunjubsu_i, sw_lab_i, sw_xray_i, sw_physic_i,"
    " kwa_i, sil_i, chartno_t, ipwe_i, new_i FROM list WHERE ymd_t = ? AND ipwe_i <> 3";
constexpr int kVisitColumns = 13;

// The added condition of each state-filter item, by list index.
constexpr const char *kDegiFilters[] = {
    " AND (sw_degi_i = 1 OR sw_degi_i = 2 OR sw_etc1_i = 1 OR sw_etc1_i = 3) AND bunjubsu_i < 21",
    " AND sw_degi_i = 1",
    " AND sw_degi_i = 2",
    "", // appointments only
    " AND sw_etc1_i = 1",
    " AND sw_etc1_i = 3",
    " AND sw_etc1_i = 9",
    " AND bunjubsu_i >= 21",
};
constexpr int kAppointmentFilter = 3;

constexpr auto kCashDesk =
    "SELECT nm_t, sw_sunap_i, age_t, price_s_dc_s, price_s_sunap_s, price_s_sunapii_s, price_s_sunapedii_s,"
    " price_s_sunaped_s, price_s_misu_s, price_s_misuip_s, price_s_hunmisu_s, kwa_i, sil_i, chartno_t, ipwe_i,"
    " ymd_t, price_s_misuipcd_s, cardname_t FROM list WHERE sw_degi_i = 9";
constexpr int kCashDeskColumns = 18;
constexpr auto kCashDeskDay = " AND ymd_t = ? AND (ipwe_i = 1 OR ipwe_i = 25)";
constexpr auto kCashDeskAllKinds = " AND ymd_t = ?";
constexpr auto kCashDeskIpReceipts =
    " AND (((ipwe_i = 1 OR ipwe_i = 25) AND ymd_t = ?) OR (ipwe_i = 3 AND (ymd_t = ? OR sw_sunap_i = 0)))";
constexpr auto kCashDeskOrder = " ORDER BY sw_sunap_i ASC, timejinrou_t DESC, nm_t";

constexpr auto kPassbookFrom = " FROM list_append WHERE ymd_t = ? AND delete_i = 0";
constexpr int kPassbookStartRows = 500;

constexpr short kScreeningKind = 25;

// The department and room conditions of the selected tabs, for a column
// prefix ("" or "reserve.").
void addTabConditions(Sql &q, const ListFilter &f, const char *prefix)
{
    const QString p = QLatin1String(prefix);
    if (f.kwaTab > 0) {
        q.text += QStringLiteral(" AND %1kwa_i = ?").arg(p);
        q.args << int(f.selectedKwa());
    }
    if (f.roomTab > 0) {
        q.text += QStringLiteral(" AND %1sil_i = ?").arg(p);
        q.args << f.roomTab;
    }
}

// An amount as the grid shows a number: whole amounts without decimals,
// others without trailing zeros.
QString amountText(double v)
{
    if (std::abs(v) < 1e15 && v == std::trunc(v))
        return QString::number(qint64(v));
    QString t = QString::number(v, 'f', 10);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

// Whether a cell's text reads as a plain number (digits with one optional
// point and sign), which the grid's sort compares as numbers.
bool plainNumber(const QString &t, double &v)
{
    const QString s = t.trimmed();
    if (s.isEmpty())
        return false;
    int i = s.at(0) == QLatin1Char('+') || s.at(0) == QLatin1Char('-') ? 1 : 0;
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        if (s.at(i).isDigit() && s.at(i).unicode() < 128)
            digits = true;
        else if (s.at(i) == QLatin1Char('.') && !point)
            point = true;
        else
            return false;
    }
    if (!digits)
        return false;
    v = s.toDouble();
    return true;
}


// The reception class texts of the waiting list, each made once per list.
class ClassTexts
{
public:
    const QString &of(short bunJubSu)
    {
        for (const auto &[value, text] : m_texts)
            if (value == bunJubSu)
                return text;
        return m_texts.emplace_back(bunJubSu, Class_W_Const::Item_PersonJubSuBun_T(bunJubSu)).second;
    }

private:
    std::vector<std::pair<short, QString>> m_texts;
};

QColor waitingColour(const QString &state);

// The waiting list's column 4 and its row colour for each combination of
// the marks met in one list, each made once.
class StateTexts
{
public:
    struct State {
        std::array<short, 5> key;
        QString text;
        QColor colour;
    };
    const State &of(short swDegi, short ipWe, short swLab, short swXray, short swPhysic)
    {
        const std::array<short, 5> key{swDegi, ipWe, swLab, swXray, swPhysic};
        for (const State &s : m_states)
            if (s.key == key)
                return s;
        const QString text = degiStateText(swDegi, ipWe, swLab, swXray, swPhysic);
        return m_states.emplace_back(State{key, text, waitingColour(text)});
    }

private:
    std::vector<State> m_states;
};

void sortWaiting(QList<DayLists::Row> &rows, bool timeSort);

// Fills the grid with the rows in one pass, taking their texts over: the
// rows kept from the last fill are written over (texts and colours), then
// one change notice for the whole block.
void fillList(SpreadModel &g, QList<DayLists::Row> &&rows)
{
    const int n = int(rows.size());
    g.setMaxRows(n);
    const int last = g.MaxCols();
    for (int r = 0; r < n; ++r) {
        DayLists::Row &row = rows[r];
        const int texts = int(row.cells.size());
        const std::span<SpreadModel::Cell> cells = g.rowCells(r + 1);
        for (int c = 0; c <= last; ++c) {
            SpreadModel::Cell &cell = cells[std::size_t(c)];
            if (c < texts)
                cell.text = std::move(row.cells[c]);
            else
                cell.text = QString();
            const bool coloured = c >= 1 && c <= row.colours;
            cell.fore = coloured ? row.fore : QColor();
            cell.back = coloured ? row.back : QColor();
        }
    }
    if (n > 0)
        emit g.dataChanged(g.index(0, 0), g.index(n - 1, last - 1));
}

// The texts of a list's cells as read, each column keeping its last value:
// the blanks, zeros, dates and names that repeat down a column share one
// text instead of each making its own. The texts come through the list's
// pool, made from the bytes the database gives, and the pool outlives one
// rebuild: the next rebuild of the day finds the same texts there, and the
// grid's cells already hold them.
class ColumnTexts
{
public:
    ColumnTexts(TextPool &pool, int columns)
        : m_pool(pool), m_texts(std::size_t(columns)), m_amounts(std::size_t(columns))
    {
    }

    // Column `i` of the read, trimmed.
    QString text(const DirectQuery &rs, int i)
    {
        const QString raw = rs.Text(i, m_pool);
        Last &last = m_texts[std::size_t(i)];
        if (!last.set || !raw.isSharedWith(last.raw)) {
            last.raw = raw;
            last.trimmed = raw.trimmed();
            last.set = true;
        }
        return last.trimmed;
    }
    // The amount text of `v` for column `i`.
    QString amount(int i, double v)
    {
        auto &[set, value, text] = m_amounts[std::size_t(i)];
        if (!set || value != v) {
            text = amountText(v);
            value = v;
            set = true;
        }
        return text;
    }

private:
    struct Last {
        bool set = false;
        QString raw;
        QString trimmed;
    };
    struct Amount {
        bool set = false;
        double value = 0;
        QString text;
    };
    TextPool &m_pool;
    std::vector<Last> m_texts;
    std::vector<Amount> m_amounts;
};

QString deskMark(short state, QChar desk)
{
    switch (state) {
    case 1: return QString(desk) + QLatin1Char('>');
    case 2: return QString(desk) + QLatin1Char('-');
    case 3: return QString(desk) + QLatin1Char('<');
    case 9: return QString(desk) + QLatin1Char('*');
    default: return {};
    }
}

} // namespace

CountMode countModeOf(int kwaTab, int roomTab)
{
    if (roomTab > 0)
        return CountMode::None;
    return kwaTab == 0 ? CountMode::AllDepartments : CountMode::Department;
}

QString baseCaption(const QString &caption)
{
    const qsizetype at = caption.indexOf(QLatin1String("\r\n"));
    return at < 0 ? caption : caption.left(at);
}

QString countedCaption(const QString &caption, int n)
{
    return n >= 1 ? caption + QStringLiteral("\r\n(%1)").arg(n) : caption;
}

QString degiStateText(short swDegi, short ipWe, short swLab, short swXray, short swPhysic)
{
    QString t;
    switch (swDegi) {
    case 1: t = QStringLiteral("1대기"); break;
    case 2: t = QStringLiteral("2보류"); break;
    case 3: t = QStringLiteral("3삭제"); break;
    case 9: t = QStringLiteral("9완료"); break;
    default: break;
    }
    if (ipWe == kScreeningKind)
        t = QStringLiteral("1종검");
    if (swDegi == 1 || swDegi == 9)
        t += deskMark(swLab, QLatin1Char('L')) + deskMark(swXray, QLatin1Char('X'))
             + deskMark(swPhysic, QLatin1Char('P'));
    return t;
}

QColor winColor(qint32 c) { return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); }

bool isModifyRequest(const QString &text) { return text.left(16).trimmed().toUpper() == QLatin1String("MODIFY"); }

QString clockCaption(const QTime &t)
{
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return (t.hour() < 12 ? QStringLiteral("오전 ") : QStringLiteral("오후 "))
           + QStringLiteral("%1:%2:%3").arg(h12).arg(t.minute(), 2, 10, QLatin1Char('0')).arg(t.second(), 2, 10,
                                                                                             QLatin1Char('0'));
}

DayLists::DayLists()
    : Sp_W_Degi(0, kDegiCols), Sp_W_SuNap(0, kSuNapCols), Sp_W_SuNapBank(0, kBankCols)
{
}

DayLists::~DayLists() { m_db.Close(); }


bool DayLists::open() { return m_db.IsOpen() || Class_W_SubFunction::Open_TempDb_B(m_db); }

bool DayLists::tick(bool keepReading)
{
    ++Refresh_Tick_I;
    const bool due = Refresh_Tick_I == 10 && keepReading;
    if (Refresh_Tick_I > 10)
        Refresh_Tick_I = 0;
    return due;
}

bool DayLists::Refresh_Waiting_Lists(const ListFilter &f)
{
    if (Degi_Refreshing_B)
        return false;
    Degi_Refreshing_B = true;
    errors.clear();
    PublicState::Timer_Count_I = 0;
    const CountMode mode = countModeOf(f.kwaTab, f.roomTab);
    if (mode != CountMode::None) {
        counts = TabCounts();
        lastMode = mode;
    }
    if (m_poolDay != f.ymd) {
        for (TextPool &pool : m_pools)
            pool.clear();
        m_poolDay = f.ymd;
    }
    QList<Row> waiting;
    Sp_W_SuNap.setMaxRows(0);
    if (open()) {
        const bool appointmentsOnly = f.degiFilter == kAppointmentFilter;
        if (appointmentsOnly || f.reserveDegi)
            readAppointments(f, mode, waiting);
        if (!appointmentsOnly) {
            readVisits(f, mode, waiting);
            sortWaiting(waiting, f.timeSort);
        }
    }
    fillList(Sp_W_Degi, std::move(waiting));
    if (m_db.IsOpen()) {
        readCashDesk(f);
        if (f.bankListUse)
            readPassbook(f);
    }
    degiRows = Sp_W_Degi.MaxRows();
    suNapRows = Sp_W_SuNap.MaxRows();
    SuNap_Loading_B = false;
    Degi_Refreshing_B = false;
    return true;
}

void DayLists::count(const ListFilter &f, CountMode mode, short kwa, short room)
{
    auto add = [&](int r, int k) {
        if (r >= 0 && r < TabCounts::kRooms && k >= 0 && k < TabCounts::kTabs)
            ++counts.n[r][k];
    };
    if (mode == CountMode::AllDepartments) {
        add(0, 0);
        for (int k = 1; k < f.tabKwa.size(); ++k) {
            if (f.tabKwa.at(k) != kwa)
                continue;
            if (k <= 9) {
                add(0, k);
                if (room >= 1 && room <= 20) {
                    add(room, k);
                    add(room, 0);
                }
            }
            break;
        }
    } else if (mode == CountMode::Department) {
        add(0, f.kwaTab);
        if (room >= 1 && room <= 20)
            add(room, f.kwaTab);
    }
}

namespace {

// The text colour of a waiting row from its column 4: held green, an
// appointment blue, else black.
QColor waitingColour(const QString &state)
{
    const QString word = state.trimmed().mid(1, 2);
    if (word == QStringLiteral("보류"))
        return winColor(Class_W_Const::Color_Green);
    if (word == QStringLiteral("예약"))
        return winColor(Class_W_Const::Color_Blue);
    return winColor(0);
}

} // namespace

void DayLists::readAppointments(const ListFilter &f, CountMode mode, QList<Row> &rows)
{
    Sql q(kAppointments, {f.ymd});
    addTabConditions(q, f, "reserve.");
    q.text += QLatin1String(kAppointmentsOrder);
    DirectQuery rs(m_db);
    if (rs.Open(q) == QueryResult::Error) {
        errors << m_db.Errors.value(0) << q.text;
        return;
    }
    const QString jubsu0 = Class_W_Const::Item_PersonJubSuBun_T(0);
    const QColor blue = waitingColour(QStringLiteral("1예약"));
    // The statement's columns: ymd_t, chartno_t, nm_t, age_t, reservenm_t, time_t, kwa_i, sil_i.
    auto text = [&rs](int i) { return rs.Text(i).trimmed(); };
    for (; !rs.Eof(); rs.MoveNext()) {
        const short kwa = short(rs.Int(6));
        const short sil = short(rs.Int(7));
        rows.append({{QString(), text(2), text(3), text(5), QStringLiteral("1예약"), jubsu0, QString::number(kwa),
                      QString::number(sil), text(1), QStringLiteral("1"), text(0), text(4)},
                     blue, {}, kDegiCols});
        if (mode == CountMode::AllDepartments)
            count(f, mode, kwa, sil);
    }
}

void DayLists::readVisits(const ListFilter &f, CountMode mode, QList<Row> &rows)
{
    Sql q(kVisits, {f.ymd});
    if (f.degiFilter >= 0 && f.degiFilter < int(std::size(kDegiFilters)))
        q.text += QLatin1String(kDegiFilters[f.degiFilter]);
    addTabConditions(q, f, "");
    DirectQuery rs(m_db);
    if (rs.Open(q) == QueryResult::Error) {
        errors << m_db.Errors.value(0) << q.text;
        return;
    }
    // The statement's columns: nm_t, age_t, timejubsu_t, sw_degi_i, bunjubsu_i, sw_lab_i, sw_xray_i,
    // sw_physic_i, kwa_i, sil_i, chartno_t, ipwe_i, new_i. The date is the day asked for.
    const QString day = f.ymd.trimmed();
    ColumnTexts texts(m_pools[kWaitingPool], kVisitColumns);
    auto text = [&](int i) { return texts.text(rs, i); };
    auto small = [&rs](int i) { return short(rs.Int(i)); };
    ClassTexts classes;
    StateTexts states;
    for (; !rs.Eof(); rs.MoveNext()) {
        const short kwa = small(8), sil = small(9), ipWe = small(11);
        QString name = text(0);
        if (small(12) == 1)
            name += QStringLiteral("(신");
        const StateTexts::State &state = states.of(small(3), ipWe, small(5), small(6), small(7));
        rows.append({{QString(), name, text(1), text(2), state.text, classes.of(small(4)), texts.amount(8, kwa),
                      texts.amount(9, sil), text(10), texts.amount(11, ipWe), day, QString()},
                     state.colour, {}, kDegiCols, {small(3), small(4)}});
        count(f, mode, kwa, sil);
    }
}

namespace {

// A cell's text as the grid's sort compares it, read once: as a number
// when it reads as one.
struct SortCell {
    const QString *text = nullptr;
    bool number = false;
    double value = 0;
    explicit SortCell(const QString &t) : text(&t) { number = plainNumber(t, value); }
    // The grid sort's order of the two texts.
    int compare(const SortCell &o) const
    {
        if (number && o.number)
            return value < o.value ? -1 : (value > o.value ? 1 : 0);
        return text->compare(*o.text);
    }
};

// All rows by three keys: state, reception class descending, time; or with
// the time first: time, reception class descending, state. Stable, as the
// grid's sort is. Each key cell is read once, not at every comparison.
void sortWaiting(QList<DayLists::Row> &rows, bool timeSort)
{
    const int firstCol = timeSort ? kDegiTime : kDegiState;
    const int lastCol = timeSort ? kDegiState : kDegiTime;
    struct Keys {
        SortCell first, jubSu, last;
        qsizetype at;
    };
    std::vector<Keys> keys;
    keys.reserve(std::size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList &cells = rows.at(i).cells;
        keys.push_back({SortCell(cells.at(firstCol)), SortCell(cells.at(kDegiJubSu)), SortCell(cells.at(lastCol)), i});
    }
    std::stable_sort(keys.begin(), keys.end(), [&rows](const Keys &x, const Keys &y) {
        if (const int c = x.first.compare(y.first))
            return c < 0;
        if (const int c = x.jubSu.compare(y.jubSu))
            return c > 0;
        if (const int c = x.last.compare(y.last))
            return c < 0;
        // Rows alike on screen in the order of the day index: state, class
        // descending, time.
        const DayLists::Row &a = rows.at(x.at), &b = rows.at(y.at);
        if (a.keys[0] != b.keys[0])
            return a.keys[0] < b.keys[0];
        if (a.keys[1] != b.keys[1])
            return a.keys[1] > b.keys[1];
        return a.cells.at(kDegiTime).compare(b.cells.at(kDegiTime)) < 0;
    });
    QList<DayLists::Row> sorted;
    sorted.reserve(rows.size());
    for (const Keys &k : keys)
        sorted.append(std::move(rows[k.at]));
    rows = std::move(sorted);
}

} // namespace

void DayLists::readCashDesk(const ListFilter &f)
{
    SuNap_Loading_B = true;
    Sql q(kCashDesk);
    addTabConditions(q, f, "");
    if (f.suNapOnly)
        q.text += QLatin1String(" AND sw_sunap_i = 0");
    if (!f.ipwonInclude) {
        q.text += QLatin1String(kCashDeskDay);
        q.args << f.ymd;
    } else if (!f.ipYsAfterSunap) {
        q.text += QLatin1String(kCashDeskAllKinds);
        q.args << f.ymd;
    } else {
        q.text += QLatin1String(kCashDeskIpReceipts);
        q.args << f.ymd << f.ymd;
    }
    q.text += QLatin1String(kCashDeskOrder);
    DirectQuery rs(m_db);
    QList<Row> rows;
    if (rs.Open(q) == QueryResult::Error)
        errors << m_db.Errors.value(0) << q.text;
    const QColor orange = winColor(Class_W_Const::Color_Pinc);
    const QColor red = winColor(Class_W_Const::Color_Red);
    // The statement's columns: 0 nm_t, 1 sw_sunap_i, 2 age_t, 3 price_s_dc_s, 4 price_s_sunap_s,
    // 5 price_s_sunapii_s, 6 price_s_sunapedii_s, 7 price_s_sunaped_s, 8 price_s_misu_s, 9 price_s_misuip_s,
    // 10 price_s_hunmisu_s, 11 kwa_i, 12 sil_i, 13 chartno_t, 14 ipwe_i, 15 ymd_t, 16 price_s_misuipcd_s,
    // 17 cardname_t.
    // Column 6 of the list is made of two fields: its amounts are kept in
    // a slot past the read's columns.
    constexpr int kOwing = kCashDeskColumns;
    ColumnTexts texts(m_pools[kCashDeskPool], kCashDeskColumns + 1);
    auto text = [&](int i) { return texts.text(rs, i); };
    auto value = [&rs](int i) { return rs.Num(i); };
    auto amount = [&](int i) { return texts.amount(i, rs.Num(i)); };
    auto whole = [&](int i) { return texts.amount(i, rs.Int(i)); };
    for (; !rs.Eof(); rs.MoveNext()) {
        const short ipWe = short(rs.Int(14));
        QString name = text(0);
        if (value(3) > 0)
            name += QLatin1Char('(') + amountText(value(3)) + QLatin1Char(')');
        const bool awaitingIpReceipt = (ipWe == 3 && f.ipYsAfterSunap) || (ipWe == 2 && !f.ipYsAfterSunap);
        rows.append({{ipWe == kScreeningKind ? QStringLiteral("종검") : QString(), name, whole(1), amount(4),
                      text(2), amount(5), texts.amount(kOwing, value(6) - value(5)), amount(8), amount(9), amount(10),
                      whole(11), whole(12), text(13), texts.amount(14, ipWe), text(15), amount(16), text(17)},
                     value(7) > 0 ? red : QColor(), awaitingIpReceipt ? orange : QColor(), 14});
    }
    fillList(Sp_W_SuNap, std::move(rows));
}

namespace {

// The passbook list's columns 1..40: the field of each (none for the two
// columns made of others, and for the date and the deleted mark, which are
// those the rows are read by). A field whose name ends in "_t" is a text, the
// others are numbers.
constexpr const char *kBankFields[kBankCols] = {
    "nm_t", "age_t", "sw_sunap_i", "price_s_sunaphal_s", nullptr, "price_s_dc_s", nullptr, "kwa_i", "no_i",
    "price_s_sunaphan_s", "price_s_sunaphan_cd_s", "price_s_sunaphan_ch_s", "price_s_misu_s",
    "price_s_misuip_cd_s", "price_s_misuip_ch_s", "price_s_dc_s", "price_s_bi_s", "price_b_tot_s",
    "price_b_cho_s", "price_b_bu_s", "price_b_jang_s", "price_b_de_s", "memo_t", "chartno_t", nullptr,
    "timejinrou_t", "nm_dr_t", "nm_sunap_t", "price_s_hanbul_s", "price_s_hanbul_cd_s",
    "price_s_hanbul_ch_s", "cardnm_sunaphan_cd_t", "cardnm_misuip_cd_t", "cardnm_hanbul_cd_t",
    "price_s_sunaphan_s", "price_s_sunaphan_ch_s", "price_s_sunaphan_cd_s", "ipwe_i", nullptr,
    "price_s_dc_sunap_s"};
constexpr int kBankSuNap = 3, kBankHal = 4, kBankDc = 6, kBankYmd = 25, kBankTime = 26, kBankIpWe = 38, kBankDeleted = 39;

// The passbook read: each field once, and the position of every column's
// field in it.
struct BankRead {
    QString select;
    std::array<int, kBankCols + 1> pos{};
    std::array<bool, kBankCols + 1> isText{};
    int fields = 0;
    BankRead()
    {
        QStringList fields;
        pos.fill(-1);
        for (int col = 1; col <= kBankCols; ++col) {
            const char *name = kBankFields[col - 1];
            if (!name)
                continue;
            const QString field = QLatin1String(name);
            qsizetype at = fields.indexOf(field);
            if (at < 0) {
                at = fields.size();
                fields << field;
            }
            pos[col] = int(at);
            isText[col] = field.endsWith(QLatin1String("_t"));
        }
        this->fields = int(fields.size());
        select = QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) + QLatin1String(kPassbookFrom);
    }
};

} // namespace

void DayLists::readPassbook(const ListFilter &f)
{
    static const BankRead read;
    Sql q(read.select, {f.ymd});
    if (!f.ipwonInclude)
        q.text += QLatin1String(" AND ipwe_i = 1");
    addTabConditions(q, f, "");
    if (f.suNapOnly)
        q.text += QLatin1String(" AND sw_sunap_i = 0");
    DirectQuery rs(m_db);
    QList<Row> rows;
    rows.reserve(kPassbookStartRows);
    if (rs.Open(q) == QueryResult::Error) {
        errors << m_db.Errors.value(0) << q.text;
        fillList(Sp_W_SuNapBank, std::move(rows));
        return;
    }
    // Column 5 is made of two fields: its amounts are kept in a slot past
    // the read's columns.
    const int paidAndDc = read.fields;
    ColumnTexts texts(m_pools[kPassbookPool], read.fields + 1);
    const QString day = f.ymd.trimmed();
    for (; !rs.Eof(); rs.MoveNext()) {
        Row row;
        row.cells.reserve(kBankCols + 1);
        row.cells << QString();
        for (int col = 1; col <= kBankCols; ++col) {
            const int at = read.pos[col];
            if (at < 0)
                row.cells << QString();
            else
                row.cells << (read.isText[col] ? texts.text(rs, at) : texts.amount(at, rs.Num(at)));
        }
        row.cells[5] = texts.amount(paidAndDc, rs.Num(read.pos[kBankHal]) + rs.Num(read.pos[kBankDc]));
        row.cells[7] = rs.Int(read.pos[kBankIpWe]) == 1 ? QStringLiteral("1") : QStringLiteral("0");
        row.cells[kBankYmd] = day;
        row.cells[kBankDeleted] = QStringLiteral("0");
        row.keys[0] = short(rs.Int(read.pos[kBankSuNap]));
        rows.append(std::move(row));
    }
    // Unpaid first, then the latest consultation first: ordered here rather
    // than by the database, whose sort of the times costs more than the read.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        if (a.keys[0] != b.keys[0])
            return a.keys[0] < b.keys[0];
        return a.cells.at(kBankTime).compare(b.cells.at(kBankTime)) > 0;
    });
    fillList(Sp_W_SuNapBank, std::move(rows));
}

} // namespace orv::reception
