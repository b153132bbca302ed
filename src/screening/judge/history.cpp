/*
 * Adds the patient's earlier results to the two result grids, one column per date with the newest
 * first, to the right of the current columns. Both grids go through the same loop, steered by a
 * small table of query, grid and column numbers.
 */
#include "screening/catalogue/totlabscreen.h"

#include "app/db/adorecordset.h"
#include "app/text/trimspaces.h"
#include "screening/judge/judgement.h"

using namespace orv::app;

namespace orv::screening {

void TotLabScreen::TotLab_LoadHistory(AdoConnection &db)
{
    const QString c = trimSpaces(Mask_W_In);
    const QString d = DateCombo_W_YMD.toString(QStringLiteral("yyyyMMdd"));
    struct Source {
        const char *sql;
        SpreadModel &grid;
        int widthCol;
        // Raised before use, so history starts in column 5 of the first grid and column 14 of the
        // second.
        int firstCounter;
        bool coloured;
    };
    const Source sources[] = {
        {"SELECT row_i, ymd_t, text_t, ' ' FROM totlab_add WHERE chartno_t = ? AND ymd_t < ? ORDER BY ymd_t DESC",
         Sp_W_LabSetup_Add, 1, 4, false},
        {"SELECT row_i, ymd_t, kulka_t, panjung_t FROM totlab_list WHERE chartno_t = ? AND ymd_t < ? ORDER BY ymd_t DESC",
         Sp_W_LabSetup_List, 11, 13, true},
    };
    for (const Source &src : sources) {
        const int width = src.grid.columnWidth(src.widthCol);
        AdoRecordset rs;
        // A failed read skips this grid only; the other is still filled.
        if (rs.Open(db, Sql(QString::fromUtf8(src.sql), {c, d})) == QueryResult::Error)
            continue;
        int counter = src.firstCounter;
        QString previous;
        for (; !rs.Eof(); rs.MoveNext()) {
            const int row = rs.Fields(0).toInt();
            const QString ymd = trimSpaces(rs.Fields(1).toString());
            if (row > src.grid.MaxRows())
                src.grid.setMaxRows(row);
            // A change of date opens a new column, which works only because the query sorts by
            // date; unsorted rows would give one date several columns.
            if (ymd != previous) {
                previous = ymd;
                ++counter;
                src.grid.setMaxCols(counter);
                src.grid.setText(0, counter, ymd.left(4) + u'-' + ymd.mid(4, 2) + u'-' + ymd.mid(6, 2));
                src.grid.setColumnWidth(counter, width);
            }
            src.grid.setText(row, counter, trimSpaces(rs.Fields(2).toString()));
            if (src.coloured)
                src.grid.setForeColor(row, counter, WinColor_To_QColor(judgementColor(trimSpaces(rs.Fields(3).toString()))));
        }
    }
}

} // namespace orv::screening
