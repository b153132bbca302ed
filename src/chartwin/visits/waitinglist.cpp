/*
 * Builds the day's waiting list from two reads and one grid write. The visits are counted under
 * the tabs and those of the chosen tab kept as rows; the reservations are then listed among them
 * or only counted. Both reads add to the same counts, and a failure of either ends the build
 * before the grid is touched. Finished rows are sorted through pointers and their texts moved into
 * the grid. The window's load fills the query from the screen and turns the counts into tab
 * captions. The functions after the list code serve a single state, visit or patient.
 */
#include "chartwin/visits/waitinglist.h"

#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/db/directquery.h"
#include "app/db/class_adoengine.h"
#include "app/grid/keptactiverow.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/text/trimspaces.h"
#include "chart/screen/chartscreen.h"

#include <algorithm>
#include <deque>
#include <span>
#include <vector>

using namespace orv::app;
using orv::chart::ChartVariant;

namespace orv::chartwin::Waiting {

namespace {

// The columns are read by position: keep the order of each list's reads.
constexpr auto kWaitingVisits = "SELECT nm_t, age_t, timejubsu_t, sw_degi_i, bunjubsu_i, sw_lab_i, sw_xray_i, "
                                "sw_physic_i, sw_etc1_i, kwa_i, sil_i, chartno_t, ipwe_i, ymd_t, new_i "
                                "FROM list WHERE ymd_t = ? AND ipwe_i <> 3";
// Read by position as well: 0 ymd_t to 5 sil_i. The LEFT JOIN keeps a reservation whose chart
// number has no row in person. The WHERE clause stands last because reservationConditions appends
// its filters and the ORDER BY to it.
constexpr auto kWaitingReservations =
    "SELECT reserve.ymd_t AS ymd_t, reserve.chartno_t AS chartno_t, person.nm_t AS nm_t, "
    "reserve.time_t AS time_t, reserve.kwa_i AS kwa_i, reserve.sil_i AS sil_i "
    "FROM reserve LEFT JOIN person ON reserve.chartno_t = person.chartno_t WHERE reserve.ymd_t = ? AND reserve.sw_i = 0";
// Reads one table only, so its filters are appended without the "reserve." prefix.
constexpr auto kWaitingReservationCount = "SELECT COUNT(chartno_t) AS cnt_i FROM reserve WHERE ymd_t = ? AND sw_i = 0";
// State 3 is neither waiting (1) nor on hold (2), so the visit no longer counts under those two
// tabs. The four conditions name the same fields as the grid's row key.
constexpr auto kTakeOffList =
    "UPDATE list SET sw_degi_i = 3 WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";
// The room is the first placeholder, ahead of the four that pick the visit.
constexpr auto kMoveToRoom = "UPDATE list SET sil_i = ? WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";
constexpr auto kPatientMemos = "SELECT memosend_t, memo_t FROM person WHERE chartno_t = ?";

// Indexed by Tab, so the order must follow that enum.
const char *const kTabLabels[kTabs] = {"전", "대", "보", "예", "지", "완"};

// Takes the code from the front of a filter item's text: an item beginning with "05" gives 5.
int filterCode(const QString &itemText) { return int(leadingNumber(itemText.left(2))); }

// The switches of one visit that decide its tabs. listVisits fills it by position, so the order of
// the fields matters.
struct VisitRow {
    short degi = 0, lab = 0, xray = 0, physic = 0, etc1 = 0;
};

// The doctor's chart looks at the lab, x-ray and physiotherapy switches, the administration chart
// at etc1 alone and not while the visit is on hold (2).
bool ordered(ChartVariant v, const VisitRow &r)
{
    if (v == ChartVariant::Doctor)
        return r.lab == 1 || r.xray == 1 || r.physic == 1;
    return r.etc1 == 1 && r.degi != 2;
}

// Built like ordered, with 3 in place of 1. A doctor's visit with lab 1 and x-ray 3 is therefore
// both ordered and done.
bool done(ChartVariant v, const VisitRow &r)
{
    if (v == ChartVariant::Doctor)
        return r.lab == 3 || r.xray == 3 || r.physic == 3;
    return r.etc1 == 3 && r.degi != 2;
}

// Decides whether a visit becomes a row under the chosen tab. The tests overlap, so one visit can
// be listed under several tabs.
bool listedOn(ChartVariant v, int tab, const VisitRow &r)
{
    switch (tab) {
    case All:
        return r.degi == 1 || r.degi == 2 || ordered(v, r) || done(v, r);
    case Waiting:
        return r.degi == 1;
    case OnHold:
        return r.degi == 2;
    case Ordered:
        return ordered(v, r);
    case Done:
        return done(v, r) || (v == ChartVariant::Doctor && r.etc1 == 3 && r.degi != 2);
    // The reservation tab ends here: it takes no visits, and its rows come from listReservations.
    default:
        return false;
    }
}

// Adds one visit to each tab it belongs to, whichever tab is chosen. With degi 1 and an open
// order, Waiting and Ordered both grow by 1; All grows by 1 in the doctor's chart and by 2 in the
// administration chart, where it is the sum of the parts.
void countVisit(ChartVariant v, const VisitRow &r, Counts &n)
{
    const bool parts[4] = {r.degi == 1, r.degi == 2, ordered(v, r), done(v, r)};
    const int tabs[4] = {Waiting, OnHold, Ordered, Done};
    int added = 0;
    for (int i = 0; i < 4; ++i)
        if (parts[i]) {
            ++n[std::size_t(tabs[i])];
            ++added;
        }
    if (v == ChartVariant::Doctor)
        n[All] += added > 0 ? 1 : 0;
    else
        n[All] += added;
}

// Appends the filters and the order to the visit statement. Each condition adds its value to
// `args` in the same step, because the placeholders are filled in order and the date is already
// the first. The doctor's department filter also lets through visits with department 0.
QString visitConditions(ChartVariant v, const WaitingQuery &q, QVariantList &args)
{
    QString where;
    if (q.kwaPosition >= 1) {
        where += v == ChartVariant::Doctor ? QStringLiteral(" AND (kwa_i = ? OR kwa_i = 0)") : QStringLiteral(" AND kwa_i = ?");
        args << filterCode(q.kwaText);
    }
    if (q.roomPosition >= 1) {
        where += QStringLiteral(" AND sil_i = ?");
        // The box position itself is the room number; the item's text is not used here.
        args << q.roomPosition;
    }
    where += v == ChartVariant::Doctor ? QStringLiteral(" ORDER BY bunjubsu_i DESC, sw_degi_i ASC, timejubsu_t ASC")
                                       : QStringLiteral(" ORDER BY bunjubsu_i DESC, timejubsu_t ASC");
    // This order is the final one for a tab that is neither All nor holds listed reservations, as
    // readWaitingList does not sort again then.
    return where;
}

// A listed row: its columns 1 to 11 (at 0 to 10), its sort class as a
// number (column 10) and its text colour. The rows stay where they were
// read (a deque keeps them in place); sorting orders pointers to them.
struct Row {
    std::array<QString, kColumns> cells;
    int sortClass = 0;
    QColor fore;
};
using Rows = std::deque<Row>;
using Order = std::vector<Row *>;

// Grid columns count from 1, the array from 0. Column 0 or 12 makes at() throw.
QString &col(Row &r, int c) { return r.cells.at(std::size_t(c - 1)); }
const QString &col(const Row &r, int c) { return r.cells.at(std::size_t(c - 1)); }

// The reception class texts of column 11, each made once per list.
class ClassTexts
{
public:
    // The reference points into a vector that may move when the next new class is added, so copy
    // the text before calling again.
    const QString &of(short bunJubSu)
    {
        for (const auto &[value, text] : m_texts)
            if (value == bunJubSu)
                return text;
        // A value not met before is turned into text once and kept; later rows share that string.
        return m_texts.emplace_back(bunJubSu, Class_W_Const::Item_PersonJubSuBun_T(bunJubSu)).second;
    }

private:
    std::vector<std::pair<short, QString>> m_texts;
};

// The state column, its sort class as text and the row colour of each
// combination of marks met in one list, each made once.
class StateTexts
{
public:
    struct State {
        std::array<short, 4> key;
        VisitState state;
        QString sortText;
        QColor fore;
    };
    // Looks the four switches up among the combinations already met and builds the state only for
    // a new one. The deque keeps earlier references valid while it grows.
    const State &of(short degi, short lab, short xray, short physic)
    {
        const std::array<short, 4> key{degi, lab, xray, physic};
        for (const State &s : m_states)
            if (s.key == key)
                return s;
        VisitState st = visitState(degi, lab, xray, physic);
        // The colour follows from the finished state text, so visitState has to run first.
        const QColor fore = WinColor_To_QColor(rowColor(st.text));
        const QString sortText = QString::number(st.sortClass);
        return m_states.emplace_back(State{key, std::move(st), sortText, fore});
    }

private:
    std::deque<State> m_states;
};

// The texts of one read's columns, trimmed; a column keeps its last value,
// so the names, ages and dates that repeat down a list share one text.
class ColumnTexts
{
public:
    // `columns` must be greater than the highest column read, since the indexes are not checked
    // against it.
    explicit ColumnTexts(int columns) : m_last(std::size_t(columns)) {}

    // Column `i`, through the list's pool.
    QString pooled(const DirectQuery &rs, int i) { return trimmed(i, rs.Text(i, m_pool)); }
    // Column `i`, a value of its own on most rows (a chart number, a time).
    QString plain(const DirectQuery &rs, int i) { return trimmed(i, rs.Text(i)); }
    // The text of the whole number `v` of column `i`.
    QString number(int i, int v)
    {
        // The value and the trimmed text of a column share one `set` flag, so a column is read
        // either through number() or through pooled() and plain(), not through both.
        Last &last = m_last[std::size_t(i)];
        if (!last.set || last.value != v) {
            last.text = QString::number(v);
            last.value = v;
            last.set = true;
        }
        return last.text;
    }

private:
    struct Last {
        bool set = false;
        QString raw;
        QString text;
        int value = 0;
    };
    QString trimmed(int i, const QString &raw)
    {
        Last &last = m_last[std::size_t(i)];
        // The shared-data test is the cheap one and comes first; the characters are compared only
        // when the two strings have separate storage.
        if (!last.set || !(raw.isSharedWith(last.raw) || raw == last.raw)) {
            last.raw = raw;
            last.text = trimSpaces(raw);
            last.set = true;
        }
        return last.text;
    }

    TextPool m_pool;
    std::vector<Last> m_last;
};

// False when the read failed.
bool listVisits(Rows &rows, ChartVariant v, const WaitingQuery &q, AdoConnection &db, Counts &n, ClassTexts &classes)
{
    // The date fills the statement's first placeholder; visitConditions adds the rest behind it.
    QVariantList args{q.ymd};
    const QString text = QString::fromLatin1(kWaitingVisits) + visitConditions(v, q, args);
    DirectQuery rs(db);
    const QueryResult read = Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(text, args));
    // A day without visits is a success with no rows; only an error returns false.
    if (read != QueryResult::Rows)
        return read != QueryResult::Error;
    // The statement's columns: 0 nm_t, 1 age_t, 2 timejubsu_t, 3 sw_degi_i, 4 bunjubsu_i, 5 sw_lab_i,
    // 6 sw_xray_i, 7 sw_physic_i, 8 sw_etc1_i, 9 kwa_i, 10 sil_i, 11 chartno_t, 12 ipwe_i, 13 ymd_t, 14 new_i.
    constexpr int kRead = 15;
    ColumnTexts texts(kRead);
    StateTexts states;
    const QString newMark = QStringLiteral("(신");
    auto small = [&rs](int i) { return short(rs.Int(i)); };
    for (; !rs.Eof(); rs.MoveNext()) {
        // In the order of VisitRow's fields: degi, lab, xray, physic, etc1.
        const VisitRow r{small(3), small(5), small(6), small(7), small(8)};
        // Counting comes before the tab test so that the captions of the other tabs are right too.
        countVisit(v, r, n);
        if (!listedOn(v, q.tab, r))
            continue;
        const StateTexts::State &st = states.of(r.degi, r.lab, r.xray, r.physic);
        Row &row = rows.emplace_back();
        // The mark is added to a copy, so the shared name text stays as it is for other rows.
        col(row, 1) = small(14) == 1 ? texts.pooled(rs, 0) + newMark : texts.pooled(rs, 0);
        col(row, 2) = st.state.text;
        col(row, 3) = texts.pooled(rs, 1);
        col(row, 4) = texts.number(9, rs.Int(9));
        col(row, 5) = texts.number(10, rs.Int(10));
        col(row, 6) = texts.plain(rs, 2);
        col(row, 7) = texts.plain(rs, 11);
        col(row, 8) = texts.number(12, rs.Int(12));
        col(row, 9) = texts.pooled(rs, 13);
        col(row, 10) = st.sortText;
        col(row, 11) = classes.of(small(4));
        row.sortClass = st.state.sortClass;
        row.fore = st.fore;
    }
    return true;
}

// Builds the reservation filters for both statements. Listing takes department and room from the
// item texts, and a code of 0 means no filter; counting goes by the box positions and uses the
// room's position as its number. An item starting with "03" at position 2 thus filters room 3 when
// listing and room 2 when counting.
QString reservationConditions(const WaitingQuery &q, bool listing, QVariantList &args)
{
    QString where;
    const int kwa = listing ? filterCode(q.kwaText) : (q.kwaPosition >= 1 ? filterCode(q.kwaText) : 0);
    const int room = listing ? filterCode(q.roomText) : (q.roomPosition >= 1 ? q.roomPosition : 0);
    const QString prefix = listing ? QStringLiteral("reserve.") : QString();
    if (listing ? kwa != 0 : q.kwaPosition >= 1) {
        where += QStringLiteral(" AND ") + prefix + QStringLiteral("kwa_i = ?");
        args << kwa;
    }
    if (listing ? room != 0 : q.roomPosition >= 1) {
        where += QStringLiteral(" AND ") + prefix + QStringLiteral("sil_i = ?");
        args << room;
    }
    if (listing)
        where += QStringLiteral(" ORDER BY reserve.ymd_t ASC, reserve.time_t ASC");
    return where;
}

// Adds the open reservations behind the visit rows already in `rows` and counts each under All and
// Reserved, in the doctor's chart under Waiting as well. The age column stays empty because the
// statement does not read it.
bool listReservations(Rows &rows, ChartVariant v, const WaitingQuery &q, AdoConnection &db, Counts &n,
                      ClassTexts &classes)
{
    QVariantList args{q.ymd};
    const QString text = QString::fromLatin1(kWaitingReservations) + reservationConditions(q, true, args);
    DirectQuery rs(db);
    const QueryResult read = Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(text, args));
    if (read != QueryResult::Rows)
        return read != QueryResult::Error;
    const QString reserved = QStringLiteral("예약");
    const QColor fore = WinColor_To_QColor(rowColor(reserved));
    const QString outpatient = QString::number(Class_W_Const::Chart_WeRe);
    // The doctor's list sorts by this column first, so its reservations carry the text of class 0;
    // in the administration chart it stays empty.
    const QString classText = v == ChartVariant::Doctor ? classes.of(0) : QString();
    const QString sortText = QStringLiteral("1");
    // The statement's columns: 0 ymd_t, 1 chartno_t, 2 nm_t, 3 time_t, 4 kwa_i, 5 sil_i.
    constexpr int kRead = 6;
    ColumnTexts texts(kRead);
    for (; !rs.Eof(); rs.MoveNext()) {
        Row &row = rows.emplace_back();
        col(row, 1) = texts.pooled(rs, 2);
        col(row, 2) = reserved;
        col(row, 4) = texts.number(4, rs.Int(4));
        col(row, 5) = texts.number(5, rs.Int(5));
        col(row, 6) = texts.plain(rs, 3);
        col(row, 7) = texts.plain(rs, 1);
        col(row, 8) = outpatient;
        col(row, 9) = texts.pooled(rs, 0);
        col(row, 10) = sortText;
        col(row, 11) = classText;
        // Sort class 1 is also that of a waiting visit without open or finished orders, so the two
        // sort together.
        row.sortClass = 1;
        row.fore = fore;
        ++n[All];
        ++n[Reserved];
        if (v == ChartVariant::Doctor)
            ++n[Waiting];
    }
    return true;
}

// Used when the reservations are not listed. Only Reserved and All take the number; Waiting is
// left alone.
bool countReservations(const WaitingQuery &q, AdoConnection &db, Counts &n)
{
    QVariantList args{q.ymd};
    const QString text = QString::fromLatin1(kWaitingReservationCount) + reservationConditions(q, false, args);
    DirectQuery rs(db);
    const QueryResult read = Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(text, args));
    if (read == QueryResult::Rows) {
        n[Reserved] = rs.Int(0);
        n[All] += n[Reserved];
    }
    return read != QueryResult::Error;
}

// Sorts the rows by the keys in order, each ascending or descending; the
// sort class (column 10) compares as a number, the other keys as texts.
// Stable: rows alike on every key keep their order.
void sortRows(Order &order, std::initializer_list<std::pair<int, Qt::SortOrder>> keys)
{
    const std::vector<std::pair<int, Qt::SortOrder>> k(keys);
    std::stable_sort(order.begin(), order.end(), [&k](const Row *a, const Row *b) {
        for (const auto &[c, sortOrder] : k) {
            // The difference cannot overflow, as the sort classes come from short values.
            const int cmp = c == 10 ? a->sortClass - b->sortClass : col(*a, c).compare(col(*b, c));
            if (cmp != 0)
                return sortOrder == Qt::AscendingOrder ? cmp < 0 : cmp > 0;
        }
        // Equal on every key must give false in both directions, or the sort's ordering rule is
        // broken.
        return false;
    });
}

// Writes the rows into the grid in `order` in one pass, taking their texts
// over: every cell of a row is made anew (the rows the grid already has keep
// their storage), then one change notice for the whole block.
void writeRows(SpreadModel &grid, const Order &order)
{
    // The texts are moved out of the rows, so `order` and its rows must not be read after this
    // call.
    const int n = int(order.size());
    grid.setMaxRows(n);
    for (int r = 1; r <= n; ++r) {
        Row &row = *order.at(std::size_t(r - 1));
        const std::span<SpreadModel::Cell> cells = grid.rowCells(r);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            SpreadModel::Cell &cell = cells[c];
            cell = SpreadModel::Cell();
            // Cell 0 and any cells past column 11 stay blank. Grid rows count from 1, hence r - 1
            // in `order`.
            if (c >= 1 && c <= std::size_t(kColumns)) {
                cell.text = std::move(row.cells[c - 1]);
                cell.fore = row.fore;
            }
        }
    }
    // Model indexes count from 0. With no rows there is no last index to report, so the notice is
    // left out.
    if (n > 0)
        emit grid.dataChanged(grid.index(0, 0), grid.index(n - 1, grid.MaxCols() - 1));
}

} // namespace

// Joins the state word and the marks: degi 1, lab 1 and x-ray 3 give "대기L>X<". The sort class
// starts as degi, and a mark of 1 or 3 replaces it with 3 or 4. The last such mark in the order L,
// X, P wins, so the example ends with class 4, while lab 3 and x-ray 1 end with 3.
VisitState visitState(short swDegi, short swLab, short swXray, short swPhysic)
{
    VisitState st;
    switch (swDegi) {
    case 1: st.text = QStringLiteral("대기"); break;
    case 2: st.text = QStringLiteral("보류"); break;
    case 3: st.text = QStringLiteral("삭제"); break;
    case 9: st.text = QStringLiteral("완료"); break;
    default: break;
    }
    st.sortClass = swDegi;
    const std::pair<QChar, short> switches[] = {{u'L', swLab}, {u'X', swXray}, {u'P', swPhysic}};
    for (const auto &[letter, value] : switches) {
        switch (value) {
        case 1: st.text += letter + QStringLiteral(">"); st.sortClass = 3; break;
        case 2: st.text += letter + QStringLiteral("-"); break;
        case 3: st.text += letter + QStringLiteral("<"); st.sortClass = 4; break;
        case 9: st.text += letter + QStringLiteral("*"); break;
        default: break;
        }
    }
    return st;
}

std::optional<Counts> readWaitingList(SpreadModel &grid, ChartVariant v, const WaitingQuery &q, AdoConnection &db)
{
    Counts n{};
    Rows rows;
    ClassTexts classes;
    if (!listVisits(rows, v, q, db, n, classes))
        return std::nullopt;
    // Reservations join the rows on their own tab, and with the user option under All and, for the
    // doctor, Waiting. Every other tab only counts them.
    const bool listReserved = q.tab == Reserved ||
                              (q.reserveInList && (q.tab == All || (v == ChartVariant::Doctor && q.tab == Waiting)));
    if (listReserved ? !listReservations(rows, v, q, db, n, classes) : !countReservations(q, db, n))
        return std::nullopt;
    // Widens a narrow grid but never cuts columns from a wider one.
    grid.setMaxCols(std::max(grid.MaxCols(), kColumns));
    Order order;
    order.reserve(rows.size());
    // The pointers are taken once all rows are in the store.
    for (Row &row : rows)
        order.push_back(&row);
    if (listReserved) {
        if (v == ChartVariant::Doctor)
            sortRows(order, {{11, Qt::DescendingOrder}, {6, Qt::AscendingOrder}});
        else
            sortRows(order, {{10, Qt::DescendingOrder}, {11, Qt::DescendingOrder}, {6, Qt::AscendingOrder}});
    }
    // Runs after the reservation sort and sets the order of All: sort class ascending, then class
    // text descending, then time.
    if (q.tab == All)
        sortRows(order, {{10, Qt::AscendingOrder}, {11, Qt::DescendingOrder}, {6, Qt::AscendingOrder}});
    grid.setRowKey({7, 9, 4, 8});
    // Made after the row key is set and before writeRows replaces the cells, and held until the
    // function ends.
    const KeptActiveRow kept(grid);
    writeRows(grid, order);
    return n;
}

Counts WaitingList_Load(SpreadModel &grid, ChartVariant v, const WaitingQuery &q, AdoConnection &db)
{
    return readWaitingList(grid, v, q, db).value_or(Counts{});
}

void WaitingList_Load(orv::chart::ChartScreen &s)
{
    // Restarted before the read, so a failed read also waits a full round.
    PublicState::Timer_Count_I = 0;
    const bool doctor = s.variant == ChartVariant::Doctor;
    WaitingQuery q;
    q.ymd = doctor ? s.DateCombo_W_Slip : Clock::todayYmd();
    q.kwaPosition = s.ComBo_W_Degi.at(0);
    q.kwaText = s.ComBo_W_DegiText.at(0);
    q.roomPosition = s.ComBo_W_Degi.at(1);
    q.roomText = s.ComBo_W_DegiText.at(1);
    q.tab = s.Tab_W_DegiList;
    q.reserveInList = Setup_Rec().User.JubSu_ReserveDegi_B;
    std::optional<Counts> n;
    if (doctor) {
        AdoConnection own;
        if (Class_W_SubFunction::Open_TempDb_B(own))
            n = readWaitingList(s.Sp_W_Degi, s.variant, q, own);
        // Runs whether or not the connection opened; if it did not, `n` stays empty and the
        // captions are kept.
        own.Close();
    } else {
        n = readWaitingList(s.Sp_W_Degi, s.variant, q);
    }
    // A list that could not be read keeps what it showed.
    if (!n)
        return;
    for (int t = 0; t < kTabs; ++t)
        s.degiTabCaptions.at(std::size_t(t)) = tabCaption(t, n->at(std::size_t(t)));
}

// 99 on the first tab gives "전99", 100 gives "100". `tab` must lie between 0 and 5.
QString tabCaption(int tab, int count)
{
    if (count > 99)
        return QString::number(count);
    return QString::fromUtf8(kTabLabels[tab]) + QString::number(count);
}

// Only one leading mark is dropped: "L>보류" matches, while "보류L>" does not and stays black. The
// numbers hold blue in the high byte and red in the low one, so 16711680 (0xFF0000) is blue.
WinColor rowColor(const QString &stateColumn)
{
    QString t = trimSpaces(stateColumn);
    if (t.startsWith(QLatin1Char('L')) || t.startsWith(QLatin1Char('P')) || t.startsWith(QLatin1Char('X')))
        t = t.mid(2);
    if (t == QStringLiteral("보류"))
        return 32768;
    if (t == QStringLiteral("예약"))
        return 16711680;
    return 0;
}

QString deleteQuestion(const QString &name) { return QStringLiteral("환자 ") + name + QStringLiteral("을(를) 대기자에서 삭제합니다."); }
QString deleteTitle() { return QStringLiteral("대기자삭제"); }

// The verdict rests on whether the statement ran; the number of rows changed is not looked at.
Verdict takeOffList(const QString &chartNo, const QString &ymd, short kwa, short ipWe, AdoConnection &db)
{
    if (!db.Exec(Sql(kTakeOffList, {trimSpaces(chartNo), trimSpaces(ymd), int(kwa), int(ipWe)})))
        return Verdict::dbError(db.Errors);
    return Verdict::done();
}

Verdict moveToRoom(const QString &chartNo, const QString &ymd, short kwa, short ipWe, int room, AdoConnection &db)
{
    if (!db.Exec(Sql(kMoveToRoom, {room, trimSpaces(chartNo), ymd, int(kwa), int(ipWe)})))
        return Verdict::dbError(db.Errors);
    return Verdict::done();
}

// A blank chart number returns before a connection is set up. When only one memo is filled the
// separator stays, as in " / memo".
QString memoTip(const QString &chartNo)
{
    const QString key = trimSpaces(chartNo);
    if (key.isEmpty())
        return QString();
    Class_AdoEngine temp;
    Class_W_SubFunction::Ado_Set_TempAdo(temp);
    QString tip;
    if (temp.Open_Rs_I(Sql(kPatientMemos, {key})) == QueryResult::Rows) {
        const QString send = trimSpaces(temp.Rs.Text(QStringLiteral("memosend_t")));
        const QString memo = trimSpaces(temp.Rs.Text(QStringLiteral("memo_t")));
        if (!send.isEmpty() || !memo.isEmpty())
            tip = send + QStringLiteral(" / ") + memo;
    }
    temp.Close_Rs();
    temp.Close_Db();
    return tip;
}

} // namespace orv::chartwin::Waiting
