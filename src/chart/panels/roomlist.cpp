/*
 * Lists the current inpatients by room. The chosen drop-down items become conditions of one
 * parameterised query, whose records are written line by line into the emptied grid. The row key
 * and the active row are settled before the emptying, so that the picked stay can be found again
 * among the new lines. The chart number of a line is read back from the column the load wrote it
 * to.
 */
#include "chart/panels/roomlist.h"

#include "app/db/class_adoengine.h"
#include "app/grid/keptactiverow.h"
#include "app/text/trimspaces.h"
#include "chart/screen/handover.h"

using namespace orv::app;

namespace orv::chart {

namespace {

// The text ends inside its WHERE clause, so that stayQuery can add its conditions with AND before
// the ORDER BY.
constexpr auto kCurrentStays =
    "SELECT i.room_t, i.bed_t, p.nm_t, i.startymd_t, i.endymd_t, i.drname_t, i.nursename_t, i.ipwongb_i,"
    " i.chartno_t, i.bohoja_t, i.tel_t, i.dis_t, i.susul_t, i.tukyee_t, i.col_i"
    " FROM ip_inf i LEFT JOIN person p ON p.chartno_t = i.chartno_t"
    " WHERE i.tewon_yn_i = 0";
constexpr auto kOfDepartment = " AND i.kwa_i = ?";
constexpr auto kOfDoctor = " AND i.drname_t = ?";
constexpr auto kByRoomAndBed = " ORDER BY i.room_t, i.bed_t";

constexpr int kRoomCols = 17;

QString listDate(const QString &ymd) { return trimSpaces(ymd).isEmpty() ? QString() : dashedYmd(ymd); }

Sql stayQuery(const RoomListFilter &f)
{
    Sql q(kCurrentStays);
    if (f.kwaIndex > 0) {
        q.text += QLatin1String(kOfDepartment);
        q.args << int(leadingNumber(f.kwaItem.left(2)));
    }
    if (f.doctorIndex > 0) {
        // Item "03.NAME/X" gives "NAME": the first three characters go, then everything from the
        // first slash on.
        QString name = f.doctorItem.mid(3);
        if (const qsizetype slash = name.indexOf(QLatin1Char('/')); slash >= 0)
            name = name.left(slash);
        q.text += QLatin1String(kOfDoctor);
        q.args << name;
    }
    q.text += QLatin1String(kByRoomAndBed);
    return q;
}

} // namespace

void RoomList_Load(SpreadModel &grid, const RoomListFilter &filter, AdoConnection &db)
{
    grid.setMaxCols(std::max(grid.MaxCols(), kRoomCols));
    // A stay is told apart by its room, bed, chart number and stay number.
    grid.setRowKey({3, 4, 11, 17});
    // Made while the old rows are still there to tell the active one, and alive until the new
    // lines are in.
    const KeptActiveRow kept(grid);
    grid.setMaxRows(0);
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, stayQuery(filter)) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const int line = grid.MaxRows() + 1;
            grid.setMaxRows(line);
            grid.setText(line, 3, rs.Text(QStringLiteral("room_t")));
            grid.setText(line, 4, rs.Text(QStringLiteral("bed_t")));
            grid.setText(line, 5, rs.Fields(QStringLiteral("nm_t")).isNull() ? QString() : rs.Text(QStringLiteral("nm_t")));
            grid.setText(line, 6, listDate(rs.Text(QStringLiteral("startymd_t"))));
            grid.setText(line, 7, listDate(rs.Text(QStringLiteral("endymd_t"))));
            int col = 8;
            // The fields stand in the order of columns 8 to 17; chartno_t and col_i must land in
            // 11 and 17, which belong to the row key.
            for (const char *field : {"drname_t", "nursename_t", "ipwongb_i", "chartno_t", "bohoja_t", "tel_t", "dis_t",
                                      "susul_t", "tukyee_t", "col_i"})
                grid.setText(line, col++, rs.Text(QLatin1String(field)));
        }
    }
}

QString roomListChartNo(const SpreadModel &grid, int row)
{
    return row <= 0 ? QString() : trimSpaces(grid.text(row, 11));
}

} // namespace orv::chart
