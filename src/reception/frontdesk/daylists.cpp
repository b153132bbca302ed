#include "reception/frontdesk/daylists.h"

#include "app/base/publicstate.h"
#include "app/db/directquery.h"
#include "app/db/class_adoengine.h"
#include "app/grid/keptactiverow.h"
#include "app/rules/class_w_const.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <unordered_map>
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

Sql appointmentsRead(const ListFilter &f);
Sql visitsRead(const ListFilter &f);
Sql cashDeskRead(const ListFilter &f);
Sql passbookRead(const ListFilter &f);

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

std::vector<int> sortWaiting(SpreadModel &g, const std::vector<std::array<short, 2>> &rowKeys, bool timeSort);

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

// A list's rows written straight into its grid in the order read, the
// rows kept from the last rebuild written over (texts and colours), then
// one change notice for the whole block. A list the last rebuild put in
// another order (`order`, as given to SpreadModel::reorderRows) is first
// put back in the order it was read in: a row read again where it was read
// before finds the texts its cells already hold. A writer is made only once
// every read of its list has opened: a list whose read failed is never
// touched and shows the rows it showed, in their order.
class DayListWriter
{
public:
    explicit DayListWriter(SpreadModel &g, std::vector<int> *order = nullptr) : m_g(g)
    {
        g.beginRewrite();
        if (!order)
            return;
        if (qsizetype(order->size()) == g.MaxRows()) {
            std::vector<int> readOrder(order->size());
            for (std::size_t at = 0; at < order->size(); ++at)
                readOrder[std::size_t((*order)[at])] = int(at);
            g.reorderRows(1, readOrder);
        }
        order->clear();
    }
    DayListWriter(const DayListWriter &) = delete;
    DayListWriter &operator=(const DayListWriter &) = delete;
    ~DayListWriter()
    {
        m_g.endRewrite(m_rows);
        if (m_rows > 0)
            emit m_g.dataChanged(m_g.index(0, 0), m_g.index(m_rows - 1, m_g.MaxCols() - 1));
    }

    // One row: each of its columns 0..MaxCols is written once, by text()
    // or empty(), and its colours by colours().
    class Row
    {
    public:
        explicit Row(std::span<SpreadModel::Cell> cells) : m_cells(cells) {}
        void text(int c, const QString &t)
        {
            QString &cell = m_cells[std::size_t(c)].text;
            // The same text (a pooled one the cell already holds) is left
            // as it is.
            if (!(cell.isSharedWith(t) && cell.constData() == t.constData() && cell.size() == t.size()))
                cell = t;
        }
        void empty(int c) { m_cells[std::size_t(c)].text = QString(); }
        // Columns 1..n in `fore` and `back`, the others without colours.
        void colours(int n, const QColor &fore, const QColor &back)
        {
            for (std::size_t c = 0; c < m_cells.size(); ++c) {
                const bool coloured = c >= 1 && c <= std::size_t(n);
                m_cells[c].fore = coloured ? fore : QColor();
                m_cells[c].back = coloured ? back : QColor();
            }
        }

    private:
        std::span<SpreadModel::Cell> m_cells;
    };

    Row next() { return Row(m_g.rewriteRow(++m_rows)); }
    int rows() const { return m_rows; }
    SpreadModel &grid() { return m_g; }

private:
    SpreadModel &m_g;
    int m_rows = 0;
};

// The waiting list as it is written: its grid's rows and, for each, the
// stored state and reception class it is ordered by beside its texts.
struct DayLists::WaitingRows {
    WaitingRows(SpreadModel &g, std::vector<int> &order) : list(g, &order) {}
    DayListWriter list;
    std::vector<std::array<short, 2>> keys;
};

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

// The texts of a list's cells as read, each column keeping its last value:
// the blanks, zeros, dates and names that repeat down a column share one
// text instead of each making its own. The texts come through the list's
// pool, made from the bytes the database gives, and the pool and the last
// texts outlive one rebuild: the next rebuild of the day finds the same
// texts there, and the grid's cells already hold them.
class DayLists::ColumnTexts
{
public:
    explicit ColumnTexts(int columns) : m_texts(std::size_t(columns)), m_amounts(std::size_t(columns)) {}
    int columns() const { return int(m_texts.size()); }

    // Column `i` of the read, trimmed: a text without blanks at its ends
    // straight from the pool, without a copy.
    const QString &text(const DirectQuery &rs, int i)
    {
        std::string_view bytes;
        if (rs.Utf8(i, bytes) && !hasOuterSpace(bytes))
            return m_pool.textRef(i, bytes);
        QString raw = rs.Text(i, m_pool);
        Last &last = m_texts[std::size_t(i)];
        if (!last.set || !raw.isSharedWith(last.raw)) {
            last.raw = std::move(raw);
            last.trimmed = last.raw.trimmed();
            last.set = true;
        }
        return last.trimmed;
    }
    // The amount text of `v` for column `i`: one text for each value the
    // list met that day, whichever row and column it stands in.
    const QString &amount(int i, double v)
    {
        auto &[set, value, text] = m_amounts[std::size_t(i)];
        if (!set || std::bit_cast<quint64>(value) != std::bit_cast<quint64>(v)) {
            const auto [at, added] = m_amountTexts.try_emplace(std::bit_cast<quint64>(v));
            if (added)
                at->second = amountText(v);
            text = at->second;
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
    TextPool m_pool;
    std::vector<Last> m_texts;
    std::vector<Amount> m_amounts;
    // By the value's bits: 0 and -0 apart, as their texts may be.
    std::unordered_map<quint64, QString> m_amountTexts;
};

DayLists::DayLists()
    : Sp_W_Degi(0, kDegiCols), Sp_W_SuNap(0, kSuNapCols), Sp_W_SuNapBank(0, kBankCols)
{
    Sp_W_Degi.setRowKey({kDegiChartNo, kDegiYmd, kDegiKwa, kDegiIpWe});
    Sp_W_SuNap.setRowKey({kSuNapChartNo, kSuNapYmd, kSuNapKwa, kSuNapIpWe});
    Sp_W_SuNapBank.setRowKey({kBankChartNo, kBankYmd, kBankKwa, kBankNo, kBankIpWe});
}

DayLists::~DayLists()
{
    m_reads.finish();
    m_db.Close();
}

DayLists::ColumnTexts &DayLists::texts(int list, int columns)
{
    std::unique_ptr<ColumnTexts> &t = m_texts[list];
    if (!t || t->columns() != columns)
        t = std::make_unique<ColumnTexts>(columns);
    return *t;
}


// The lists' own connection. Its reads ask for one day's rows, which one
// plan serves for any day, so on PostgreSQL the server may keep that plan
// instead of planning every run for its values as the program's other
// connections do: a rebuild runs its four reads every few seconds.
bool DayLists::open(const ConnectionSettings &server)
{
    m_db.setReconnectTarget(server);
    if (m_db.IsOpen() && !m_db.IsLost())
        return true;
    if (!m_db.Open(server)) {
        errors << m_db.Errors.value(0);
        return false;
    }
    if (m_db.backend() == SqlDialect::Backend::Postgres)
        m_db.Exec(Sql("SET plan_cache_mode = auto"));
    return true;
}

bool DayLists::tick(bool keepReading)
{
    ++Refresh_Tick_I;
    const bool due = Refresh_Tick_I == 10 && keepReading;
    if (Refresh_Tick_I > 10)
        Refresh_Tick_I = 0;
    return due;
}

bool DayLists::Refresh_Waiting_Lists(const ListFilter &f, const ConnectionSettings &server)
{
    if (Degi_Refreshing_B)
        return false;
    Degi_Refreshing_B = true;
    errors.clear();
    PublicState::Timer_Count_I = 0;
    const CountMode mode = countModeOf(f.kwaTab, f.roomTab);
    const TabCounts countsShown = counts;
    const CountMode modeShown = lastMode;
    if (mode != CountMode::None) {
        counts = TabCounts();
        lastMode = mode;
    }
    if (m_poolDay != f.ymd) {
        for (std::unique_ptr<ColumnTexts> &t : m_texts)
            t.reset();
        m_poolDay = f.ymd;
    }
    // The reads this rebuild takes, sent together.
    const WaitingReads waiting = waitingReads(f);
    const std::size_t cashDesk = waiting.count();
    const std::size_t passbook = cashDesk + 1;
    m_readSql.clear();
    if (waiting.appointments)
        m_readSql.push_back(appointmentsRead(f));
    if (waiting.visits)
        m_readSql.push_back(visitsRead(f));
    m_readSql.push_back(cashDeskRead(f));
    if (f.bankListUse)
        m_readSql.push_back(passbookRead(f));
    {
        const KeptActiveRow keptWaiting(Sp_W_Degi), keptCashDesk(Sp_W_SuNap), keptPassbook(Sp_W_SuNapBank);
        if (!open(server) || !readWaiting(f, mode, waiting)) {
            counts = countsShown;
            lastMode = modeShown;
        }
        if (m_db.IsOpen()) {
            readCashDesk(f, cashDesk);
            if (f.bankListUse)
                readPassbook(f, passbook);
        }
        m_reads.finish();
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

bool DayLists::open(std::size_t n, DirectQuery &rs)
{
    // A server found away in this rebuild is not waited for once more.
    if (!m_db.IsOpen() && !errors.isEmpty())
        return false;
    if (m_reads.open(n, rs) != QueryResult::Error)
        return true;
    // The statement is in the log; the clerk gets the database's words.
    if (!errors.contains(m_db.Errors.value(0)))
        errors << m_db.Errors.value(0);
    return false;
}

DayLists::WaitingReads DayLists::waitingReads(const ListFilter &f)
{
    const bool appointmentsOnly = f.degiFilter == kAppointmentFilter;
    return {appointmentsOnly || f.reserveDegi, !appointmentsOnly};
}

bool DayLists::readWaiting(const ListFilter &f, CountMode mode, const WaitingReads &reads)
{
    m_reads.start(m_readSql);
    DirectQuery appointments(m_db), visits(m_db);
    if ((reads.appointments && !open(0, appointments)) || (reads.visits && !open(reads.count() - 1, visits)))
        return false;
    WaitingRows rows(Sp_W_Degi, m_waitingOrder);
    if (reads.appointments)
        readAppointments(f, mode, rows, appointments);
    if (reads.visits) {
        readVisits(f, mode, rows, visits);
        m_waitingOrder = sortWaiting(rows.list.grid(), rows.keys, f.timeSort);
    }
    return true;
}

void DayLists::readAppointments(const ListFilter &f, CountMode mode, WaitingRows &rows, DirectQuery &rs)
{
    const QString jubsu0 = Class_W_Const::Item_PersonJubSuBun_T(0);
    const QString appointment = QStringLiteral("1예약");
    const QString one = QStringLiteral("1");
    const QColor blue = waitingColour(appointment);
    // The statement's columns: ymd_t, chartno_t, nm_t, age_t, reservenm_t, time_t, kwa_i, sil_i.
    auto text = [&rs](int i) { return rs.Text(i).trimmed(); };
    for (; !rs.Eof(); rs.MoveNext()) {
        const short kwa = short(rs.Int(6));
        const short sil = short(rs.Int(7));
        DayListWriter::Row row = rows.list.next();
        row.empty(0);
        row.text(kDegiName, text(2));
        row.text(kDegiAge, text(3));
        row.text(kDegiTime, text(5));
        row.text(kDegiState, appointment);
        row.text(kDegiJubSu, jubsu0);
        row.text(kDegiKwa, QString::number(kwa));
        row.text(kDegiSil, QString::number(sil));
        row.text(kDegiChartNo, text(1));
        row.text(kDegiIpWe, one);
        row.text(kDegiYmd, text(0));
        row.text(kDegiReserveNm, text(4));
        row.colours(kDegiCols, blue, QColor());
        rows.keys.push_back({});
        if (mode == CountMode::AllDepartments)
            count(f, mode, kwa, sil);
    }
}

void DayLists::readVisits(const ListFilter &f, CountMode mode, WaitingRows &rows, DirectQuery &rs)
{
    // The statement's columns: nm_t, age_t, timejubsu_t, sw_degi_i, bunjubsu_i, sw_lab_i, sw_xray_i,
    // sw_physic_i, kwa_i, sil_i, chartno_t, ipwe_i, new_i. The date is the day asked for.
    const QString day = f.ymd.trimmed();
    ColumnTexts &texts = this->texts(kWaitingPool, kVisitColumns);
    auto text = [&](int i) -> const QString & { return texts.text(rs, i); };
    auto small = [&rs](int i) { return short(rs.Int(i)); };
    const QString newMark = QStringLiteral("(신");
    ClassTexts classes;
    StateTexts states;
    for (; !rs.Eof(); rs.MoveNext()) {
        const short kwa = small(8), sil = small(9), ipWe = small(11);
        const short degi = small(3), jubSu = small(4);
        const StateTexts::State &state = states.of(degi, ipWe, small(5), small(6), small(7));
        DayListWriter::Row row = rows.list.next();
        row.empty(0);
        if (small(12) == 1)
            row.text(kDegiName, text(0) + newMark);
        else
            row.text(kDegiName, text(0));
        row.text(kDegiAge, text(1));
        row.text(kDegiTime, text(2));
        row.text(kDegiState, state.text);
        row.text(kDegiJubSu, classes.of(jubSu));
        row.text(kDegiKwa, texts.amount(8, kwa));
        row.text(kDegiSil, texts.amount(9, sil));
        row.text(kDegiChartNo, text(10));
        row.text(kDegiIpWe, texts.amount(11, ipWe));
        row.text(kDegiYmd, day);
        row.empty(kDegiReserveNm);
        row.colours(kDegiCols, state.colour, QColor());
        rows.keys.push_back({degi, jubSu});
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
std::vector<int> sortWaiting(SpreadModel &g, const std::vector<std::array<short, 2>> &rowKeys, bool timeSort)
{
    const int firstCol = timeSort ? kDegiTime : kDegiState;
    const int lastCol = timeSort ? kDegiState : kDegiTime;
    struct Keys {
        SortCell first, jubSu, last;
        const QString *time;
        std::array<short, 2> stored;
        int at;
    };
    const int n = int(rowKeys.size());
    std::vector<Keys> keys;
    keys.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const std::span<SpreadModel::Cell> cells = g.rowCells(i + 1);
        keys.push_back({SortCell(cells[std::size_t(firstCol)].text), SortCell(cells[kDegiJubSu].text),
                        SortCell(cells[std::size_t(lastCol)].text), &cells[kDegiTime].text,
                        rowKeys[std::size_t(i)], i});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Keys &x, const Keys &y) {
        if (const int c = x.first.compare(y.first))
            return c < 0;
        if (const int c = x.jubSu.compare(y.jubSu))
            return c > 0;
        if (const int c = x.last.compare(y.last))
            return c < 0;
        // Rows alike on screen in the order of the day index: state, class
        // descending, time.
        if (x.stored[0] != y.stored[0])
            return x.stored[0] < y.stored[0];
        if (x.stored[1] != y.stored[1])
            return x.stored[1] > y.stored[1];
        return x.time->compare(*y.time) < 0;
    });
    std::vector<int> order;
    order.reserve(keys.size());
    for (const Keys &k : keys)
        order.push_back(k.at);
    g.reorderRows(1, order);
    return order;
}

} // namespace

void DayLists::readCashDesk(const ListFilter &f, std::size_t n)
{
    SuNap_Loading_B = true;
    DirectQuery rs(m_db);
    if (!open(n, rs))
        return;
    DayListWriter list(Sp_W_SuNap);
    const QColor orange = winColor(Class_W_Const::Color_Pinc);
    const QColor red = winColor(Class_W_Const::Color_Red);
    // The statement's columns: 0 nm_t, 1 sw_sunap_i, 2 age_t, 3 price_s_dc_s, 4 price_s_sunap_s,
    // 5 price_s_sunapii_s, 6 price_s_sunapedii_s, 7 price_s_sunaped_s, 8 price_s_misu_s, 9 price_s_misuip_s,
    // 10 price_s_hunmisu_s, 11 kwa_i, 12 sil_i, 13 chartno_t, 14 ipwe_i, 15 ymd_t, 16 price_s_misuipcd_s,
    // 17 cardname_t.
    // Column 6 of the list is made of two fields: its amounts are kept in
    // a slot past the read's columns.
    constexpr int kOwing = kCashDeskColumns;
    ColumnTexts &texts = this->texts(kCashDeskPool, kCashDeskColumns + 1);
    auto text = [&](int i) -> const QString & { return texts.text(rs, i); };
    auto value = [&rs](int i) { return rs.Num(i); };
    auto amount = [&](int i) -> const QString & { return texts.amount(i, rs.Num(i)); };
    auto whole = [&](int i) -> const QString & { return texts.amount(i, rs.Int(i)); };
    const QString screening = QStringLiteral("종검");
    for (; !rs.Eof(); rs.MoveNext()) {
        const short ipWe = short(rs.Int(14));
        const bool awaitingIpReceipt = (ipWe == 3 && f.ipYsAfterSunap) || (ipWe == 2 && !f.ipYsAfterSunap);
        DayListWriter::Row row = list.next();
        if (ipWe == kScreeningKind)
            row.text(0, screening);
        else
            row.empty(0);
        if (const double dc = value(3); dc > 0)
            row.text(1, text(0) + QLatin1Char('(') + amountText(dc) + QLatin1Char(')'));
        else
            row.text(1, text(0));
        row.text(2, whole(1));
        row.text(3, amount(4));
        row.text(4, text(2));
        row.text(5, amount(5));
        row.text(6, texts.amount(kOwing, value(6) - value(5)));
        row.text(7, amount(8));
        row.text(8, amount(9));
        row.text(9, amount(10));
        row.text(10, whole(11));
        row.text(11, whole(12));
        row.text(kSuNapChartNo, text(13));
        row.text(13, texts.amount(14, ipWe));
        row.text(14, text(15));
        row.text(15, amount(16));
        row.text(16, text(17));
        row.colours(14, value(7) > 0 ? red : QColor(), awaitingIpReceipt ? orange : QColor());
    }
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
constexpr int kBankSuNap = 3, kBankHal = 4, kBankDc = 6, kBankTime = 26, kBankDeleted = 39;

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

const BankRead &bankRead()
{
    static const BankRead read;
    return read;
}

// The reads of a rebuild, as the filter asks for them.
Sql appointmentsRead(const ListFilter &f)
{
    Sql q(kAppointments, {f.ymd});
    addTabConditions(q, f, "reserve.");
    q.text += QLatin1String(kAppointmentsOrder);
    return q;
}

Sql visitsRead(const ListFilter &f)
{
    Sql q(kVisits, {f.ymd});
    if (f.degiFilter >= 0 && f.degiFilter < int(std::size(kDegiFilters)))
        q.text += QLatin1String(kDegiFilters[f.degiFilter]);
    addTabConditions(q, f, "");
    return q;
}

Sql cashDeskRead(const ListFilter &f)
{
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
    return q;
}

Sql passbookRead(const ListFilter &f)
{
    Sql q(bankRead().select, {f.ymd});
    if (!f.ipwonInclude)
        q.text += QLatin1String(" AND ipwe_i = 1");
    addTabConditions(q, f, "");
    if (f.suNapOnly)
        q.text += QLatin1String(" AND sw_sunap_i = 0");
    return q;
}

} // namespace

void DayLists::readPassbook(const ListFilter &f, std::size_t n)
{
    const BankRead &read = bankRead();
    DirectQuery rs(m_db);
    if (!open(n, rs))
        return;
    DayListWriter list(Sp_W_SuNapBank, &m_passbookOrder);
    // Column 5 is made of two fields: its amounts are kept in a slot past
    // the read's columns.
    const int paidAndDc = read.fields;
    ColumnTexts &texts = this->texts(kPassbookPool, read.fields + 1);
    const QString day = f.ymd.trimmed();
    const QString one = QStringLiteral("1"), zero = QStringLiteral("0");
    // The paid state of each row as read, which orders the rows.
    std::vector<short> paid;
    paid.reserve(kPassbookStartRows);
    for (; !rs.Eof(); rs.MoveNext()) {
        DayListWriter::Row row = list.next();
        row.empty(0);
        for (int col = 1; col <= kBankCols; ++col) {
            const int at = read.pos[col];
            if (col == kBankHal + 1)
                row.text(col, texts.amount(paidAndDc, rs.Num(read.pos[kBankHal]) + rs.Num(read.pos[kBankDc])));
            else if (col == 7)
                row.text(col, rs.Int(read.pos[kBankIpWe]) == 1 ? one : zero);
            else if (col == kBankYmd)
                row.text(col, day);
            else if (col == kBankDeleted)
                row.text(col, zero);
            else if (read.isText[col])
                row.text(col, texts.text(rs, at));
            else
                row.text(col, texts.amount(at, rs.Num(at)));
        }
        row.colours(0, QColor(), QColor());
        paid.push_back(short(rs.Int(read.pos[kBankSuNap])));
    }
    // Unpaid first, then the latest consultation first: ordered here rather
    // than by the database, whose sort of the times costs more than the read.
    SpreadModel &g = list.grid();
    std::vector<int> order(paid.size());
    std::vector<const QString *> times(paid.size());
    for (std::size_t i = 0; i < paid.size(); ++i) {
        order[i] = int(i);
        times[i] = &g.rowCells(int(i) + 1)[kBankTime].text;
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (paid[std::size_t(a)] != paid[std::size_t(b)])
            return paid[std::size_t(a)] < paid[std::size_t(b)];
        return times[std::size_t(a)]->compare(*times[std::size_t(b)]) > 0;
    });
    g.reorderRows(1, order);
    m_passbookOrder = std::move(order);
}

} // namespace orv::reception
