/*
 * Sets up and fills the desk's waiting list and its index of stored screenings. The setup
 * functions fix columns and headers and come before the first fill. Each fill empties its grid,
 * runs one query and copies the fields by position, so the column order in the SELECT has to
 * follow the grid's columns. For the index, indexSearchSql or indexAllSql builds the query and
 * fillIndex runs it.
 */
#include "screening/desk/desklists.h"

#include "app/db/adorecordset.h"
#include "app/grid/keptactiverow.h"
#include "app/text/trimspaces.h"
#include "reception/frontdesk/patientsearch.h"

using namespace orv::app;

namespace orv::screening {

// The order must follow DegiFilter, as the position chosen is what TotLab_LoadWaitingList
// receives.
QStringList waitingFilterItems()
{
    return {QStringLiteral("0.전체"), QStringLiteral("1.대기"), QStringLiteral("2.완료")};
}

void setupWaitingGrid(SpreadModel &grid)
{
    grid.setMaxCols(kDegiCols);
    grid.setMaxRows(0);
    // Titles are read by column number minus one, so the array needs exactly one entry per DegiCol
    // column, in that order; a shorter one would be read past its end.
    const char *headers[] = {"환자성명", "나이", "접수시간", "상태", "수납", "금액", "챠트번호", "검진일자"};
    for (int c = 1; c <= kDegiCols; ++c)
        grid.setText(0, c, QString::fromUtf8(headers[c - 1]));
    grid.setCellType(kDegiYmd, SpreadModel::CellType::Date);
    for (int c = 1; c <= kDegiCols; ++c)
        grid.setLocked(c, true);
    grid.setRowKey({kDegiChartNo, kDegiYmd});
}

void setupIndexGrid(SpreadModel &grid)
{
    grid.setMaxCols(kSerCols);
    grid.setMaxRows(0);
    const char *headers[] = {"챠트번호", "환자성명", "검진일자", "다음검진일"};
    for (int c = 1; c <= kSerCols; ++c) {
        grid.setText(0, c, QString::fromUtf8(headers[c - 1]));
        grid.setLocked(c, true);
    }
    grid.setCellType(kSerYmd, SpreadModel::CellType::Date);
}

Verdict TotLab_LoadWaitingList(SpreadModel &grid, int filter, const QDate &from, const QDate &to, AdoConnection &db)
{
    // Has to be created before the rows are dropped, while the active entry can still be noted. As
    // a local object it ends its work on every return path.
    const KeptActiveRow kept(grid);
    grid.setMaxRows(0);
    QString where;
    switch (filter) {
    case kDegiAll: break;
    case kDegiWaiting: where = QStringLiteral(" AND sw_degi_i = 1"); break;
    case kDegiDone: where = QStringLiteral(" AND sw_degi_i = 9"); break;
    default: return Verdict::done();
    }
    // Dates are compared as texts. Year, month and day at fixed width sort like dates,
    // \"20240131\" before \"20240201\", and both ends of the span are included.
    const QString fmt = QStringLiteral("yyyyMMdd");
    AdoRecordset rs;
    const Sql q(QStringLiteral("SELECT nm_t, age_s, time_jub_t, sw_degi_i, sw_sunap_i, price_s, chartno_t, ymd_t "
                               "FROM totlab_degi WHERE ymd_t >= ? AND ymd_t <= ?")
                    + where + QStringLiteral(" ORDER BY ymd_t DESC, time_jub_t ASC"),
                {from.toString(fmt), to.toString(fmt)});
    if (rs.Open(db, q) == QueryResult::Error)
        return Verdict::dbError(db.Errors);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int row = grid.MaxRows() + 1;
        grid.setMaxRows(row);
        grid.setText(row, kDegiName, trimSpaces(rs.Fields(0).toString()));
        grid.setText(row, kDegiAge, rs.Fields(1).toString());
        grid.setText(row, kDegiTime, trimSpaces(rs.Fields(2).toString()));
        grid.setText(row, kDegiState, rs.Fields(3).toInt() == 1 ? QStringLiteral("대기") : QStringLiteral("완료"));
        grid.setText(row, kDegiPaid, rs.Fields(4).toString());
        grid.setText(row, kDegiPrice, rs.Fields(5).toString());
        grid.setText(row, kDegiChartNo, trimSpaces(rs.Fields(6).toString()));
        grid.setText(row, kDegiYmd, trimSpaces(rs.Fields(7).toString()));
    }
    return Verdict::done();
}

// The row is kept and only its state changes. State 0 matches neither the waiting filter (1) nor
// the done filter (9).
bool removeWaitingEntry(const QString &chartNo, const QString &ymd, AdoConnection &db)
{
    return db.Exec(Sql(QStringLiteral("UPDATE totlab_degi SET sw_degi_i = 0 WHERE chartno_t = ? AND ymd_t = ?"),
                       {chartNo, ymd}));
}

namespace {
// Shared by the search and the full list, so both return the columns in SerCol order and sort
// alike. The leading blank of the ORDER BY text separates it from whatever it is joined to.
const char kIndexSelect[] = "SELECT chartno_t, name_t, ymd_t, nextymd_t FROM totlab_head";
const char kIndexOrder[] = " ORDER BY chartno_t ASC, ymd_t DESC";
} // namespace

// The column name comes from two fixed choices, while the typed text travels as a parameter. The
// '%' is added after likeLiteral has run, so it alone acts as a wildcard: \"a_1\" finds entries
// that begin with exactly those characters.
std::optional<Sql> indexSearchSql(int box, const QString &typed)
{
    const QString t = trimSpaces(typed);
    if (t.isEmpty() || box < 0 || box > 1)
        return std::nullopt;
    const QString column = box == 0 ? QStringLiteral("chartno_t") : QStringLiteral("name_t");
    return Sql(QLatin1String(kIndexSelect) + QStringLiteral(" WHERE CI_LIKE_ESC(%1, ?)").arg(column)
                   + QLatin1String(kIndexOrder),
               {orv::reception::likeLiteral(t) + QLatin1Char('%')});
}

Sql indexAllSql() { return Sql(QLatin1String(kIndexSelect) + QLatin1String(kIndexOrder)); }

// Dates are stored in the cells as read, without separators; setupIndexGrid's column type takes
// care of how they are shown.
Verdict fillIndex(SpreadModel &grid, const Sql &q, AdoConnection &db)
{
    grid.setMaxRows(0);
    AdoRecordset rs;
    if (rs.Open(db, q) == QueryResult::Error)
        return Verdict::dbError(db.Errors);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int row = grid.MaxRows() + 1;
        grid.setMaxRows(row);
        for (int c = 1; c <= kSerCols; ++c)
            grid.setText(row, c, trimSpaces(rs.Fields(c - 1).toString()));
    }
    return Verdict::done();
}

// Hours 0 and 12 both leave remainder 0 and are shown as 12: 0:05 becomes \"오전 12:05\" and 12:30
// becomes \"오후 12:30\". Minutes are padded to two digits, hours are not.
QString deskClockText(const QTime &t)
{
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return (t.hour() < 12 ? QStringLiteral("오전 ") : QStringLiteral("오후 "))
           + QStringLiteral("%1:%2").arg(h12).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

} // namespace orv::screening
