#include "screening/desk/screeneesearch.h"

#include "app/db/adorecordset.h"
#include "app/text/trimspaces.h"
#include "reception/frontdesk/patientsearch.h"

using namespace orv::app;

namespace orv::screening {

std::optional<Sql> screeneeSearchSql(int box, const QString &typed)
{
    std::optional<Sql> q = orv::reception::patientSearchSql(box, typed);
    // Appended to the end of the finished text, so the front desk's query must not end in a LIMIT
    // of its own.
    if (q)
        q->text += QStringLiteral(" LIMIT %1").arg(kScreeneeLimit);
    return q;
}

void setupScreeneeList(SpreadModel &patients)
{
    orv::reception::setupPersonList(patients);
    const char *headers[] = {"챠트번호", "수진자성명", "주민번호", "전화번호", "보호자성명",
                             "주  소",   "조합기호",   "분류",     "증번호",   "최근내원일"};
    // The ten headers replace those of setupPersonList, so kPersonListCols must not exceed ten.
    for (int c = 1; c <= orv::reception::kPersonListCols; ++c) {
        patients.setText(0, c, QString::fromUtf8(headers[c - 1]));
        patients.setLocked(c, true);
    }
}

int searchScreenees(SpreadModel &patients, int box, const QString &typed, Verdict &failure, AdoConnection &db)
{
    const std::optional<Sql> q = screeneeSearchSql(box, typed);
    // Leaves before the grid is emptied, so a blank text keeps the previous list.
    if (!q)
        return -1;
    patients.setMaxRows(0);
    AdoRecordset rs;
    const QueryResult r = rs.Open(db, *q);
    if (r == QueryResult::Error) {
        failure = Verdict::dbError(db.Errors);
        return 0;
    }
    if (r == QueryResult::Rows)
        patients.appendRecords(rs);
    return patients.MaxRows();
}

void setupScreeningList(SpreadModel &grid, const QDate &today)
{
    grid.setMaxCols(2);
    grid.setMaxRows(1);
    grid.setText(0, 1, QStringLiteral("검 진 일 자"));
    grid.setText(0, 2, QStringLiteral("다음검진일"));
    grid.setCellType(1, SpreadModel::CellType::Date);
    grid.setLocked(1, true);
    grid.setLocked(2, true);
    grid.setText(1, 1, today.toString(QStringLiteral("yyyyMMdd")));
    grid.setText(1, 2, QStringLiteral("새로운검진등록"));
}

Verdict SearchLab_LoadScreenings(SpreadModel &grid, const QString &chartNo, AdoConnection &db)
{
    grid.setMaxRows(1);
    const QString c = trimSpaces(chartNo);
    if (c.isEmpty())
        return Verdict::done();
    AdoRecordset rs;
    if (rs.Open(db, Sql("SELECT ymd_t, nextymd_t FROM totlab_head WHERE chartno_t = ? ORDER BY ymd_t DESC", {c}))
        == QueryResult::Error)
        return Verdict::dbError(db.Errors);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int row = grid.MaxRows() + 1;
        grid.setMaxRows(row);
        grid.setText(row, 1, trimSpaces(rs.Fields(0).toString()));
        const QString next = trimSpaces(rs.Fields(1).toString());
        // "20250310" is shown as "2025-03-10"; a text of another length stays as it is, while
        // column 1 keeps the stored digits.
        grid.setText(row, 2, next.size() == 8 ? next.left(4) + u'-' + next.mid(4, 2) + u'-' + next.mid(6, 2) : next);
    }
    return Verdict::done();
}

} // namespace orv::screening
