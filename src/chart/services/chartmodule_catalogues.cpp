/*
 * Reads the laboratory, x-ray and physiotherapy catalogues and their routine sets from the
 * database into spread grids, and derives heading lists and tab titles from a filled grid. The
 * catalogue readers run first, because the heading methods look only at the grid: a "*" in column
 * 2, or for x-ray a title beginning with " [". Reading the routine heads also loads the first
 * set's items, and the item reader serves any other row later. Nothing is kept between calls, so
 * the grids themselves carry the state, and the column numbers are the contract between the
 * methods.
 */
#include "chart/services/class_w_chartmodule.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadhelpers.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/trimspaces.h"

using namespace orv::app;

namespace {

constexpr auto kLabCatalogue =
    "SELECT g_t, n_t, code_t, nm_t, min_t, max_t, unit_t FROM lab_setup ORDER BY g_t ASC, n_t ASC";
constexpr auto kXrayCatalogue = "SELECT g_t, n_t, code_t, nm_t, min_t, max_t FROM xray_setup ORDER BY g_t ASC, n_t ASC";
constexpr auto kPhysicCatalogue =
    "SELECT g_t, n_t, code_t, nm_t, min_t, max_t FROM physic_setup ORDER BY g_t ASC, n_t ASC";
// An x-ray entry comes back once for each of its usages, or once with null usage fields when it
// has none. The sort keeps an entry's rows together, which Xray_Setup_Read needs to write its
// title row only once.
constexpr auto kXrayWithUsages =
    "SELECT s.g_t, s.n_t, s.nm_t, s.code_t, y.ybcode_t, y.ybname_t FROM xray_setup s"
    " LEFT JOIN xray_ybsetup y ON s.g_t = y.g_t AND s.n_t = y.n_t ORDER BY s.g_t ASC, s.n_t ASC";

// Routine sets live in the desks' order tables under the placeholder date.
constexpr auto kLabRoutineHeads =
    "SELECT chartno_t, value_t FROM lab_list WHERE ymd_t = ? AND listrow_i = 0 ORDER BY chartno_t";
constexpr auto kPhysicRoutineHeads =
    "SELECT chartno_t, value_t FROM physic_list WHERE ymd_t = ? AND listrow_i = 0 ORDER BY chartno_t";
// In a set, list row 0 carries the title and the rows above 0 are the items. The left join keeps
// items without a catalogue line; their s.* fields are null and LabRtList_Read drops them.
constexpr auto kLabRoutineItems =
    "SELECT l.g_t, l.n_t, s.nm_t, s.row_i, s.code_t FROM lab_list l LEFT JOIN lab_setup s"
    " ON l.g_t = s.g_t AND l.n_t = s.n_t WHERE l.chartno_t = ? AND l.ymd_t = ? AND l.listrow_i > 0"
    " ORDER BY l.g_t ASC, l.n_t ASC";
constexpr auto kPhysicRoutineItems =
    "SELECT l.g_t, l.n_t, s.nm_t, s.row_i, s.code_t FROM physic_list l LEFT JOIN physic_setup s"
    " ON l.g_t = s.g_t AND l.n_t = s.n_t WHERE l.chartno_t = ? AND l.ymd_t = ? AND l.listrow_i > 0"
    " ORDER BY l.g_t ASC, l.n_t ASC";

const QString kRoutineYmd = QStringLiteral("^^^^^^^^");
// Stored in front of a set's code in chartno_t: LabRtHead_Read cuts it off for display and
// LabRtList_Read puts it back for the query, so both must use the same text.
const QString kRoutineChartPrefix = QStringLiteral("^^");
// Rows a catalogue grid is given while it is read.
constexpr int kCatalogueRoom = 1000;

QString fieldText(const AdoRecordset &rs, int i) { return trimSpaces(rs.Fields(i).toString()); }

void blueBold(SpreadModel &g, int r, int fromCol, int toCol)
{
    for (int c = fromCol; c <= toCol; ++c) {
        g.setForeColor(r, c, WinColor_To_QColor(Class_W_Const::Color_Blue));
        g.setBold(r, c, true);
    }
}

void lockCell(SpreadModel &g, int r, int c) { g.cellRef(r, c).locked = true; }

// A "*" in the number field marks a group heading instead of an item.
bool isHeading(const QString &n) { return n == QLatin1String("*"); }

} // namespace

// Fills one desk's catalogue grid, with any desk other than laboratory and x-ray read as
// physiotherapy. Returns 0 when the read failed, 1 when the catalogue is empty (the grid gets a
// single row) and 2 when rows were loaded.
short Class_W_ChartModule::Lab_Setup_Read(SpreadModel &Sp, short LabSw_I, bool SetupSw_B, AdoConnection &db) const
{
    Sp.setMaxRows(0);
    Sp.setMaxRows(kCatalogueRoom);
    const bool lab = LabSw_I == Desk_Lab_I;
    const char *sql = lab ? kLabCatalogue : LabSw_I == Desk_Xray_I ? kXrayCatalogue : kPhysicCatalogue;
    AdoRecordset rs;
    const QueryResult found = Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(sql));
    if (found == QueryResult::Error)
        return 0;
    if (found == QueryResult::NoRows) {
        Sp.setMaxRows(1);
        return 1;
    }
    if (Sp.MaxCols() < 7)
        Sp.setMaxCols(7);
    int i = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++i;
        ensureRow(Sp, i);
        const QString n = fieldText(rs, 1);
        Sp.setText(i, 1, fieldText(rs, 0));
        Sp.setText(i, 2, n);
        Sp.setText(i, 3, fieldText(rs, 2));
        // Headings start at the left edge while item names get one leading blank, so items appear
        // indented under their heading.
        Sp.setText(i, 4, isHeading(n) ? fieldText(rs, 3) : QLatin1Char(' ') + fieldText(rs, 3));
        Sp.setText(i, 5, fieldText(rs, 4));
        Sp.setText(i, 6, fieldText(rs, 5));
        if (isHeading(n))
            blueBold(Sp, i, 1, 4);
        // Only the laboratory query selects a seventh field, the unit, so it must not be read for
        // the other desks. The setup grid shows it in column 7; elsewhere it goes to column 0, as
        // column 7 holds results there.
        if (lab)
            Sp.setText(i, SetupSw_B ? 7 : 0, fieldText(rs, 6));
    }
    // One row more than was read, so 30 catalogue lines give 31 rows.
    Sp.setMaxRows(i + 1);
    return 2;
}

// Lays out each x-ray entry as a blue title row followed by one row per usage. An entry with two
// usages takes three rows; one without usages still takes two, the second with an empty usage
// name.
void Class_W_ChartModule::Xray_Setup_Read(SpreadModel &Sp, AdoConnection &db) const
{
    Sp.setMaxRows(0);
    Sp.setMaxRows(kCatalogueRoom);
    if (Sp.MaxCols() < 25)
        Sp.setMaxCols(25);
    AdoRecordset rs;
    const QueryResult found = Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kXrayWithUsages));
    if (found == QueryResult::Error)
        return;
    if (found == QueryResult::NoRows) {
        Sp.setMaxRows(1);
        return;
    }
    QString pendingTitle, shownTitle, lastG, lastN;
    bool anyItem = false;
    int r = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString g = fieldText(rs, 0), n = fieldText(rs, 1), name = fieldText(rs, 2);
        const QString code = fieldText(rs, 3);
        // A heading gets no row of its own: its title waits for the next entry. If two headings
        // follow each other, only the later one is shown.
        if (isHeading(n)) {
            pendingTitle = QStringLiteral(" [ ") + name + QStringLiteral(" ]");
            continue;
        }
        // A changed group or number starts a new entry. anyItem forces the title row for the first
        // entry, even if its keys equal the initially empty lastG and lastN.
        if (!anyItem || g != lastG || n != lastN) {
            ensureRow(Sp, ++r);
            // The group title goes into column 0 of the first entry after the heading only; later
            // entries of the group leave it out.
            if (pendingTitle != shownTitle) {
                Sp.setText(r, 0, pendingTitle);
                shownTitle = pendingTitle;
            }
            Sp.setText(r, 2, g);
            Sp.setText(r, 3, n);
            Sp.setText(r, 4, code);
            Sp.setText(r, 5, QStringLiteral(" [ ") + name + QStringLiteral(" ]"));
            Sp.setForeColor(r, 5, WinColor_To_QColor(Class_W_Const::Color_Blue));
            // The title row locks columns 6 to 12, whereas a usage row locks column 1 instead.
            for (int c = 6; c <= 12; ++c)
                lockCell(Sp, r, c);
            lastG = g;
            lastN = n;
            anyItem = true;
        }
        ensureRow(Sp, ++r);
        Sp.setText(r, 2, g);
        Sp.setText(r, 3, n);
        Sp.setText(r, 4, code);
        // The five leading blanks also keep this text from matching the " [" test in
        // LabHead_Tab_In, so usages never become tabs.
        Sp.setText(r, 5, QStringLiteral("     ~ ") + fieldText(rs, 5));
        Sp.setForeColor(r, 5, WinColor_To_QColor(Class_W_Const::Color_Black));
        lockCell(Sp, r, 1);
        if (!rs.Fields(4).isNull())
            Sp.setText(r, 13, fieldText(rs, 4));
        if (!rs.Fields(5).isNull())
            Sp.setText(r, 15, fieldText(rs, 5));
        Sp.setText(r, 25, name);
    }
    Sp.setMaxRows(r);
}

// Builds the list of headings for jumping within a catalogue grid. Row 1 carries LabMaxRow_I in
// column 6; each further row has a heading's name in column 4 and its row in Sp in column 6, so
// the list must be rebuilt when rows of Sp move.
void Class_W_ChartModule::LabHead_Spread_In(const SpreadModel &Sp, SpreadModel &Sp_Head, short LabMaxRow_I) const
{
    if (Sp_Head.MaxCols() < 6)
        Sp_Head.setMaxCols(6);
    Sp_Head.setMaxRows(1);
    Sp_Head.setValue(1, 6, LabMaxRow_I);
    for (int r = 1; r <= Sp.MaxRows(); ++r) {
        if (!isHeading(trimSpaces(Sp.text(r, 2))))
            continue;
        const int row = Sp_Head.MaxRows() + 1;
        Sp_Head.setMaxRows(row);
        Sp_Head.setText(row, 4, Sp.text(r, 4));
        Sp_Head.setValue(row, 6, r);
    }
}

QStringList Class_W_ChartModule::LabHead_Tab_In(const SpreadModel &Sp, short LabSw_I, bool Cho_XrayHeadUse_B) const
{
    QStringList tabs;
    for (int r = 1; r <= Sp.MaxRows(); ++r) {
        if (LabSw_I == Desk_Xray_I) {
            // Column 0 gives the group titles and column 5 the entry titles, both written by
            // Xray_Setup_Read as " [ name ]"; trimming turns that into "[ name ]".
            const QString title = Sp.text(r, Cho_XrayHeadUse_B ? 0 : 5);
            if (title.startsWith(QLatin1String(" [")))
                tabs << trimSpaces(title);
        } else if (isHeading(trimSpaces(Sp.text(r, 2)))) {
            tabs << trimSpaces(Sp.text(r, 4));
        }
    }
    return tabs;
}

void Class_W_ChartModule::LabRtHead_Read(SpreadModel &Sp, short LabSw_I, SpreadModel &SpList, AdoConnection &db) const
{
    const bool lab = LabSw_I == Desk_Lab_I;
    if (Sp.MaxCols() < 2)
        Sp.setMaxCols(2);
    Sp.setMaxRows(0);
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(lab ? kLabRoutineHeads : kPhysicRoutineHeads, {kRoutineYmd})) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext()) {
            // Drops the two prefix characters, so a stored "^^A1" becomes the code "A1".
            const QString code = fieldText(rs, 0).mid(kRoutineChartPrefix.size());
            const QString title = fieldText(rs, 1);
            const int r = Sp.MaxRows() + 1;
            Sp.setMaxRows(r);
            Sp.setText(r, 1, code);
            Sp.setText(r, 2, lab ? code + QLatin1Char('-') + title : title);
        }
    }
    // Emptied even when no set was found, so that items of an earlier set don't stay on show.
    SpList.setMaxRows(0);
    if (Sp.MaxRows() > 0)
        LabRtList_Read(Sp, SpList, LabSw_I, 1, db);
}

// Lists the items of the set in grid row Row, whose code is taken from column 1 as LabRtHead_Read
// wrote it. A blank code leaves the list empty.
void Class_W_ChartModule::LabRtList_Read(const SpreadModel &Sp, SpreadModel &SpList, short LabSw_I, int Row,
                                         AdoConnection &db) const
{
    if (SpList.MaxCols() < 5)
        SpList.setMaxCols(5);
    SpList.setMaxRows(0);
    const QString code = trimSpaces(Sp.text(Row, 1));
    if (code.isEmpty())
        return;
    AdoRecordset rs;
    const char *sql = LabSw_I == Desk_Lab_I ? kLabRoutineItems : kPhysicRoutineItems;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(sql, {kRoutineChartPrefix + code, kRoutineYmd})) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext()) {
            if (rs.Fields(4).isNull())
                continue;
            const int r = SpList.MaxRows() + 1;
            SpList.setMaxRows(r);
            const QString n = fieldText(rs, 1);
            SpList.setText(r, 1, fieldText(rs, 0));
            SpList.setText(r, 2, n);
            SpList.setText(r, 3, fieldText(rs, 4));
            SpList.setText(r, 4, fieldText(rs, 2));
            // The item's row_i from the catalogue table, kept beside the visible columns.
            SpList.setValue(r, 5, rs.Fields(3).toInt());
            if (isHeading(n)) {
                SpList.setForeColor(r, 4, WinColor_To_QColor(Class_W_Const::Color_BlackBlue));
                SpList.setBold(r, 4, true);
                SpList.setItalic(r, 4, true);
            }
        }
    }
}

// Takes a patient's results off a catalogue grid. Cutting it to MaxRow_I rows drops the history
// that Lab_List_Search_B appends below that row.
void Class_W_ChartModule::Lab_Setup_Spread_Clear(SpreadModel &Sp, short MaxRow_I, short LabSw_I) const
{
    Sp.setMaxRows(MaxRow_I);
    if (LabSw_I == Desk_Xray_I) {
        Sp.clearText(6, 1, 12, -1);
        return;
    }
    Sp.clear(7, 1, -1, -1);
    Sp.clear(0, 1, 0, -1);
    for (int c = 7; c <= Sp.MaxCols(); ++c)
        Sp.cellRef(0, c) = SpreadModel::Cell();
    // The history search colours columns 5 and 6 of rows with a result on the chart date; these
    // columns keep their catalogue text, so only the background is reset.
    for (int r = 1; r <= Sp.MaxRows(); ++r)
        for (int c = 1; c <= 6; ++c)
            Sp.setBackColor(r, c, QColor());
    // Stands as the result column's title until a history search puts the chart date there.
    Sp.setText(0, 7, QStringLiteral("Result"));
}
