/*
 * Builds a patient's image list in a grid and then answers clicks and height questions about it.
 * CaptureList_Load writes one date row per date and the image rows below it. From then on the grid
 * holds the whole state: the check cell of a date row says whether its group is open, and the
 * background of an image row says whether it is marked. PicList_Click changes these two, and
 * picListRowHeight turns them into a height.
 */
#include "chart/images/capturelist.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/trimspaces.h"
#include "chart/images/capturefiles.h"

using namespace orv::app;

namespace orv::chart {

namespace {

// The order by ymd keeps the images of one date together; the grouping in CaptureList_Load relies
// on it, since it compares a record with the one before it only.
constexpr auto kPatientImages = "SELECT code, ymd, picno, picnm, tn3, tt1, tt2, picmm FROM capture"
                                " WHERE code = ? ORDER BY ymd, picno";

constexpr int kCheckCol = 1;
constexpr int kTextCol = 2;
constexpr int kCountCol = 3;
constexpr int kYmdCol = 6;
constexpr int kPicNoCol = 7;
constexpr int kPathCol = 10;

QColor pickedColour() { return WinColor_To_QColor(Class_W_Const::Color_Yellow); }
QColor plainColour() { return WinColor_To_QColor(Class_W_Const::Color_White); }

int addRow(SpreadModel &list)
{
    const int row = list.MaxRows() + 1;
    list.setMaxRows(row);
    return row;
}

void addDateRow(SpreadModel &list, int row, const QString &ymd)
{
    list.cellRef(row, kCheckCol).type = SpreadModel::CellType::Check;
    list.setChecked(row, kCheckCol, true);
    list.setText(row, kTextCol, dashedYmd(ymd));
    list.setText(row, kCountCol, QStringLiteral("0"));
}

// Starts at kTextCol, so the check column keeps its own background; picListMarked reads the colour
// back from kTextCol.
void setRowBack(SpreadModel &list, int row, const QColor &c)
{
    for (int col = kTextCol; col <= list.MaxCols(); ++col)
        list.setBackColor(row, col, c);
}

// The date row of an image row: the nearest date row above it.
int dateRowOf(const SpreadModel &list, int row)
{
    // Ends at 0 when no date row stands above, which the caller has to test.
    while (row >= 1 && !picListDateRow(list, row))
        --row;
    return row;
}

} // namespace

void CaptureList_Load(SpreadModel &list, const QString &chartNo, const QString &patientName,
                      const SetupRecord &setup, AdoConnection &db)
{
    const QString code = trimSpaces(chartNo);
    if (code.isEmpty() || trimSpaces(patientName).isEmpty())
        return;
    // Emptied before the table is looked for, so a missing table does not leave the previous
    // patient's images standing.
    list.setMaxRows(0);
    list.setMaxCols(qMax(list.MaxCols(), kPicListColumns));
    list.setLocked(kCheckCol, true);
    if (!captureTableExists(db))
        return;
    AdoRecordset rs;
    if (rs.Open(db, Sql(kPatientImages, {code})) == QueryResult::Rows) {
        QString lastYmd;
        int dateRow = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString ymd = trimSpaces(rs.Text(QStringLiteral("ymd")));
            // The test for 0 opens a group for the first record even when its ymd is blank and so
            // equals the still empty lastYmd.
            if (dateRow == 0 || ymd != lastYmd) {
                dateRow = addRow(list);
                addDateRow(list, dateRow, ymd);
                lastYmd = ymd;
            }
            // The cell itself is the counter: addDateRow wrote "0", and three images of a date
            // take it to 1, 2 and 3.
            list.setText(dateRow, kCountCol, QString::number(list.value(dateRow, kCountCol) + 1));
            const int row = addRow(list);
            const int picno = rs.Int(QStringLiteral("picno"));
            list.setText(row, kTextCol,
                         trimSpaces(rs.Text(QStringLiteral("tt1"))) + u',' + trimSpaces(rs.Text(QStringLiteral("tt2")))
                             + u'\n' + trimSpaces(rs.Text(QStringLiteral("picmm"))));
            const QString file = captureFileName(rs.Text(QStringLiteral("code")), ymd, picno,
                                                 rs.Text(QStringLiteral("picnm")), rs.Int(QStringLiteral("tn3")));
            list.setText(row, kYmdCol, ymd);
            list.setText(row, kPicNoCol, QString::number(picno));
            list.setText(row, kPathCol, captureImagePath(file, setup));
            setRowBack(list, row, plainColour());
        }
    }
    rs.Close();
    list.setActiveCell(kCheckCol, 1);
}

bool picListDateRow(const SpreadModel &list, int row)
{
    return row >= 1 && row <= list.MaxRows() && list.cell(row, kCheckCol).type == SpreadModel::CellType::Check;
}

bool picListMarked(const SpreadModel &list, int row)
{
    return !picListDateRow(list, row) && list.cell(row, kTextCol).back == pickedColour();
}

void PicList_Click(SpreadModel &list, int row)
{
    if (row < 1 || row > list.MaxRows())
        return;
    if (picListDateRow(list, row))
        list.setChecked(row, kCheckCol, !list.checked(row, kCheckCol));
    else
        setRowBack(list, row, picListMarked(list, row) ? plainColour() : pickedColour());
}

double picListRowHeight(const SpreadModel &list, int row)
{
    if (row < 1 || row > list.MaxRows() || picListDateRow(list, row))
        return -1;
    // Folding goes before the mark: a marked row of a folded group has height 0 but keeps its
    // colour, so it comes back at 55 points when the date is ticked again.
    const int date = dateRowOf(list, row);
    if (date >= 1 && !list.checked(date, kCheckCol))
        return kPicFoldedHeight;
    return picListMarked(list, row) ? kPicMarkedHeight : kPicRowHeight;
}

} // namespace orv::chart
