/*
 * Fills a grid with beds and their patients, or with a list of stays, and then works from the grid
 * itself: hiding, sorting and picking read their data back from its cells. The column numbers are
 * therefore a contract between the functions. The board is built in three dependent reads: classes
 * give the tabs, beds give the rows, and stays are placed on those rows. A picked row travels from
 * boardPick to publishPick, which puts it into the shared record.
 */
#include "ward/board/wardboard.h"

#include "app/grid/keptactiverow.h"
#include "app/rules/class_w_const.h"
#include "app/text/trimspaces.h"
#include "chart/records/rowwriter.h"
#include "chart/screen/handover.h"
#include "ward/board/bedorder.h"

#include <QHash>

using namespace orv::app;

namespace orv::ward {

namespace {

// A row of the board or of the list is told apart by its room, bed, chart
// number and stay: their rebuilds keep the row picked active.
const QList<int> kBoardRowKey{3, 4, 11, 17};
constexpr auto kClassesInBoardOrder = "SELECT gb_t, row_i FROM room_gbsetup ORDER BY row_i";
constexpr auto kBedsOfListedClasses = "SELECT g.row_i, s.room_t, s.bed_t FROM room_setup s"
                                      " INNER JOIN room_gbsetup g ON s.gb_t = g.gb_t";
// Used by both the board and the list, so each FROM text must supply the aliases `i` and `p`.
// showStay looks the fields up by these names.
constexpr auto kStayColumns = "SELECT i.room_t, i.bed_t, p.nm_t, i.startymd_t, i.endymd_t, i.drname_t, i.nursename_t,"
                              " i.ipwongb_i, i.chartno_t, i.bohoja_t, i.tel_t, i.dis_t, i.susul_t, i.tukyee_t,"
                              " i.col_i, i.kwa_i, p.jumin_t, p.age_t";
// The LEFT JOIN keeps a stay without a patient row, so its bed still counts as occupied. The order
// matters too: a later stay on the same bed overwrites the earlier one's cells.
constexpr auto kCurrentStays = " FROM ip_inf i LEFT JOIN person p ON p.chartno_t = i.chartno_t"
                               " WHERE i.tewon_yn_i = 0 ORDER BY i.room_t, i.bed_t, i.chartno_t, i.col_i";
constexpr auto kListedStays = " FROM person p INNER JOIN ip_inf i ON p.chartno_t = i.chartno_t";
// Both ends are included, and the "YYYYMMDD" texts compare in date order.
constexpr auto kStartedBetween = " WHERE i.startymd_t BETWEEN ? AND ?";
constexpr auto kEndedBetween = " WHERE i.endymd_t BETWEEN ? AND ?";
constexpr auto kOfDepartment = " AND i.kwa_i = ?";
constexpr auto kByStart = " ORDER BY i.startymd_t, i.chartno_t, i.col_i";
constexpr auto kByEnd = " ORDER BY i.endymd_t, i.chartno_t, i.col_i";

// A stay's dates as the board shows them: "YYYY-MM-DD", empty when unset.
QString boardDate(const QString &ymd) { return trimSpaces(ymd).isEmpty() ? QString() : orv::chart::dashedYmd(ymd); }

QString fieldText(const AdoRecordset &rs, const char *field)
{
    const QVariant v = rs.Fields(QLatin1String(field));
    return v.isNull() ? QString() : v.toString();
}

// Columns 5 to 17 and, for the ward window, 18 of a stay's row.
void showStay(SpreadModel &g, int row, const AdoRecordset &rs, bool resident)
{
    g.setText(row, 5, fieldText(rs, "nm_t"));
    g.setText(row, 6, boardDate(fieldText(rs, "startymd_t")));
    g.setText(row, 7, boardDate(fieldText(rs, "endymd_t")));
    int col = 8;
    // The order sets the columns: "drname_t" lands in 8, "chartno_t" in 11 and "col_i" in 17.
    // Moving a name would shift the chart number that boardPick and the row key take from column
    // 11.
    for (const char *field :
         {"drname_t", "nursename_t", "ipwongb_i", "chartno_t", "bohoja_t", "tel_t", "dis_t", "susul_t", "tukyee_t", "col_i"})
        g.setText(row, col++, fieldText(rs, field));
    if (resident)
        g.setText(row, kBoardResidentCol, residentText(fieldText(rs, "jumin_t"), fieldText(rs, "age_t")));
}

// The control character keeps pairs apart that would otherwise join alike: room "1" bed "12" and
// room "11" bed "2" would both read "112".
QString bedKey(const QString &room, const QString &bed) { return room + QChar(0x1f) + bed; }

} // namespace

QStringList Load_Ward_Board(SpreadModel &grid, BoardHost host, AdoConnection &db)
{
    const bool ward = host == BoardHost::WardWindow;
    QStringList captions{QStringLiteral("총:"), QStringLiteral("빈:")};
    grid.setMaxCols(std::max(grid.MaxCols(), kBoardCols));
    grid.setRowKey(kBoardRowKey);
    // Must be made after the key is set and before the rows are cleared, while the old active row
    // can still be read. It lives to the end of the function, so it covers the early returns as
    // well.
    const KeptActiveRow kept(grid);
    grid.setMaxRows(0);
    {
        AdoRecordset rs;
        const QueryResult r = rs.Open(db, Sql(kClassesInBoardOrder));
        if (r == QueryResult::Error)
            return captions;
        for (; r == QueryResult::Rows && !rs.Eof(); rs.MoveNext())
            captions << trimSpaces(rs.Text(QStringLiteral("gb_t"))) + QLatin1Char(':');
    }
    const int tabs = captions.size();
    // Indexed by tab number: 0 is the whole ward, and classes start at 2.
    QList<int> beds(tabs, 0), occupied(tabs, 0);

    struct BoardBed {
        int classTab;
        QString room, bed;
    };
    QList<BoardBed> listed;
    {
        AdoRecordset rs;
        if (rs.Open(db, Sql(kBedsOfListedClasses)) != QueryResult::Rows)
            return captions;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant pos = rs.Fields(QStringLiteral("row_i"));
            // Tabs 0 and 1 are taken by the totals, so the class numbered 1 gets tab 2. A class
            // without a number gives 0, which no class tab shows.
            listed.append({pos.isNull() ? 0 : pos.toInt() + 1, rs.Text(QStringLiteral("room_t")),
                           rs.Text(QStringLiteral("bed_t"))});
        }
    }
    // Beds of one room must stand together before the rows are written, as the colouring below
    // compares a bed with the one just before it.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const BoardBed &a, const BoardBed &b) { return bedBefore(a.room, a.bed, b.room, b.bed); });

    const QColor firstBed = WinColor_To_QColor(Class_W_Const::Color_Black);
    const QColor furtherBed = WinColor_To_QColor(Class_W_Const::Color_BlackWhite);
    QHash<QString, int> rowOfBed;
    grid.setMaxRows(int(listed.size()));
    for (int row = 1; row <= listed.size(); ++row) {
        const BoardBed &b = listed.at(row - 1);
        grid.setText(row, 1, b.room);
        grid.setText(row, 2, QString::number(b.classTab));
        grid.setText(row, 3, b.room);
        // Row 2 is listed[1], so the bed before it is listed[0]. Testing `row > 1` first keeps the
        // first row from reading index -1.
        grid.setForeColor(row, 3, row > 1 && listed.at(row - 2).room == b.room ? furtherBed : firstBed);
        grid.setText(row, 4, b.bed);
        // The classes and the beds come from two separate reads, and a class number may exceed the
        // count of classes; such a bed keeps its row but enters no class count.
        if (b.classTab <= tabs - 1)
            ++beds[b.classTab];
        rowOfBed.insert(bedKey(b.room, b.bed), row);
    }
    // Set outright, replacing whatever the loop added to entry 0 for beds of classes without a
    // number.
    beds[0] = int(listed.size());
    captions[0] = QStringLiteral("총: ") + QString::number(listed.size());

    AdoRecordset rs;
    if (rs.Open(db, Sql(QLatin1String(kStayColumns) + QLatin1String(kCurrentStays))) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext()) {
            // value() gives 0 for a bed that is not listed, and rows start at 1, so 0 means there
            // is no row for this stay.
            const int row = rowOfBed.value(bedKey(rs.Text(QStringLiteral("room_t")), rs.Text(QStringLiteral("bed_t"))));
            if (row < 1)
                continue;
            const int t = int(grid.value(row, 2));
            // Counts stays, not beds: with 5 beds and two stays on the same one, 3 are shown as
            // free.
            ++occupied[0];
            if (t > 1 && t <= tabs - 1)
                ++occupied[t];
            if (ward)
                grid.setText(row, 0, fieldText(rs, "kwa_i"));
            showStay(grid, row, rs, ward);
        }
    }
    // A class caption already ends in a colon, so "A:" with 4 beds and 3 stays becomes "A: 1". If
    // the stays could not be read, the occupied counts are still 0 and the beds all show as free.
    for (int t = 2; t < tabs; ++t)
        captions[t] += QLatin1Char(' ') + QString::number(beds.at(t) - occupied.at(t));
    captions[1] = QStringLiteral("빈: ") + QString::number(beds.at(0) - occupied.at(0));
    return captions;
}

QList<bool> boardHiddenRows(const SpreadModel &grid, int tab, bool freeOnly)
{
    // One entry more than there are rows, so a grid row number can be used directly as the index;
    // entry 0 stays false.
    QList<bool> hidden(grid.MaxRows() + 1, false);
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        const bool taken = !trimSpaces(grid.text(r, 5)).isEmpty();
        if (tab == 1)
            hidden[r] = taken;
        else if (tab >= 2)
            hidden[r] = int(grid.value(r, 2)) != tab || (freeOnly && taken);
    }
    return hidden;
}

// Pass the returned order back as `before` on the next call to make repeated sorts alternate.
Qt::SortOrder sortBoard(SpreadModel &grid, int col, Qt::SortOrder before, int *firstFilled)
{
    const Qt::SortOrder order = before == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    // The row headers travel in a scratch column past the last.
    const int scratch = grid.MaxCols() + 1;
    // The sort starts at column 1 and would leave the row headers behind, so they are copied into
    // a column that moves with the rows and copied back afterwards.
    grid.setMaxCols(scratch);
    for (int r = 1; r <= grid.MaxRows(); ++r)
        grid.setText(r, scratch, grid.text(r, 0));
    // Sorting by bed first and by room second keeps beds ascending within a room even when rooms
    // run descending. This relies on sortBlock leaving rows with equal rooms in their existing
    // order.
    if (col == 3)
        grid.sortBlock(1, 1, scratch, grid.MaxRows(), 4, Qt::AscendingOrder);
    grid.sortBlock(1, 1, scratch, grid.MaxRows(), col, order);
    for (int r = 1; r <= grid.MaxRows(); ++r)
        grid.setText(r, 0, grid.text(r, scratch));
    grid.setMaxCols(scratch - 1);
    if (firstFilled) {
        *firstFilled = 0;
        // Empty cells may sort to the top, so this finds where the filled ones begin. The search
        // ends at the first hit.
        for (int r = 1; r <= grid.MaxRows() && *firstFilled == 0; ++r)
            if (!grid.text(r, col).isEmpty())
                *firstFilled = r;
    }
    return order;
}

QString residentText(const QString &jumin, const QString &age)
{
    // Index 6 is the seventh character, so the number must come without a hyphen; a hyphen there,
    // or a shorter text, gives an empty result.
    const QChar digit = jumin.size() >= 7 ? jumin.at(6) : QChar();
    if (digit == QLatin1Char('1') || digit == QLatin1Char('3'))
        return jumin + QStringLiteral("/남/") + age;
    if (digit == QLatin1Char('2') || digit == QLatin1Char('4'))
        return jumin + QStringLiteral("/여/") + age;
    return QString();
}

std::optional<BoardPick> boardPick(const SpreadModel &grid, int row)
{
    if (row < 1 || row > grid.MaxRows())
        return std::nullopt;
    BoardPick p;
    p.kwa = short(leadingNumber(grid.text(row, 0)));
    p.name = trimSpaces(grid.text(row, 5));
    p.chartNo = trimSpaces(grid.text(row, 11));
    p.diagnosis = trimSpaces(grid.text(row, 14));
    if (p.chartNo.isEmpty() || p.name.isEmpty())
        return std::nullopt;
    // Column 18 is empty on the administration board and for numbers residentText did not accept;
    // number, sex and age then stay empty.
    if (const QString resident = trimSpaces(grid.text(row, kBoardResidentCol)); !resident.isEmpty()) {
        // Reverses residentText: number, sex and age are the three parts between the slashes.
        // value() gives an empty text for a missing part.
        const QStringList parts = resident.split(QLatin1Char('/'));
        p.jumin = parts.value(0);
        p.sex = parts.value(1);
        p.age = parts.value(2);
    }
    return p;
}

void publishPick(const BoardPick &pick, bool withDepartment, const QString &todayYmd, PublicDimRecord &dim)
{
    dim.ChartNo_T = pick.chartNo;
    dim.Nm_T = pick.name;
    dim.Ymd_T = todayYmd;
    if (withDepartment) {
        dim.Kwa_I = pick.kwa;
        dim.Tel_T = pick.diagnosis;
    }
    // Written even when empty, so the details of a patient picked earlier do not stay behind
    // beside the new name.
    dim.JuMin_T = pick.jumin;
    dim.Sex_T = pick.sex;
    dim.Age_T = pick.age;
}

Verdict IpTe_List_Load(SpreadModel &grid, const WardListFilter &f, QString *count, AdoConnection &db)
{
    grid.setMaxCols(std::max(grid.MaxCols(), kBoardCols));
    grid.setRowKey(kBoardRowKey);
    const KeptActiveRow kept(grid);
    // Rows and count are cleared before the query runs, so a failure cannot leave the previous
    // list on show.
    grid.setMaxRows(0);
    if (count)
        count->clear();
    Sql q(QLatin1String(kStayColumns) + QLatin1String(kListedStays) +
              QLatin1String(f.discharged ? kEndedBetween : kStartedBetween),
          {f.from.toString(QStringLiteral("yyyyMMdd")), f.to.toString(QStringLiteral("yyyyMMdd"))});
    if (f.kwaIndex > 0) {
        q.text += QLatin1String(kOfDepartment);
        // An item starting "03." gives 3. The value joins the arguments after the two dates
        // because its place marker comes last in the text.
        q.args << int(leadingNumber(f.kwaItem.left(2)));
    }
    // Added last, since the department condition has to stand before ORDER BY.
    q.text += QLatin1String(f.discharged ? kByEnd : kByStart);
    AdoRecordset rs;
    const QueryResult r = rs.Open(db, q);
    if (r == QueryResult::Error)
        return orv::chart::failureOn(db);
    for (; r == QueryResult::Rows && !rs.Eof(); rs.MoveNext()) {
        const int row = grid.MaxRows() + 1;
        grid.setMaxRows(row);
        grid.setText(row, 3, fieldText(rs, "room_t"));
        grid.setText(row, 4, fieldText(rs, "bed_t"));
        // Asks for column 18 in every case, unlike the board, where it depends on the host.
        showStay(grid, row, rs, true);
    }
    if (count)
        *count = QStringLiteral("총 ") + QString::number(grid.MaxRows()) + QStringLiteral(" 명");
    return Verdict::done();
}

QString boardPrintHeader(const QDate &printed)
{
    // Month and day carry no leading zero: 5 March prints as "3월 5일".
    return QStringLiteral("/c입원실 현황판(출력일자:") + printed.toString(QStringLiteral("yyyy년 M월 d일")) +
           QStringLiteral(")/n/n");
}

QString listPrintHeader(bool discharged, const QString &from, const QString &to, const QString &countCaption)
{
    // The two titles differ in their first syllable alone; the rest is shared. The period's dates
    // are printed as the caller formatted them.
    return (discharged ? QStringLiteral("퇴") : QStringLiteral("입")) + QStringLiteral("원환자 현황 [") + from +
           QStringLiteral(" ~ ") + to + QStringLiteral("] ") + countCaption;
}

} // namespace orv::ward
