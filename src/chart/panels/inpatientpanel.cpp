/*
 * Carries a patient's stays between the rows of ip_inf and the columns of the admission grid, and
 * serves the ribbon commands and cell changes on that grid. The load fills the columns and leaves
 * the stamps of the stored stays in readStays; save and delete compare them with what is stored
 * while the patient's row is locked. A successful write, a deletion or a reread renews the stamp
 * of its column, so the load has to come first for a change made elsewhere to be noticed. Chart
 * numbers are trimmed before they serve as a key, because readStays is matched by plain equality.
 */
#include "chart/panels/inpatientpanel.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/db/class_adoengine.h"
#include "app/db/storedstamp.h"
#include "app/db/writebatch.h"
#include "chart/records/rowwriter.h"
#include "app/settings/subfunction_kwa.h"
#include "app/text/trimspaces.h"
#include "chart/panels/inpatientgrid.h"
#include "chart/screen/chartscreen.h"

using namespace orv::app;
namespace Grid = orv::chart::InpatientGrid;

namespace orv::chart {

namespace {

// col_i holds the grid column, not the stay number: the first stay is stored under 2, the second
// under 3.
constexpr auto kStaysOfPatient = "SELECT * FROM ip_inf WHERE chartno_t = ? ORDER BY col_i";
constexpr auto kDeleteStay = "DELETE FROM ip_inf WHERE chartno_t = ? AND col_i = ?";
// Selects the same columns as kStaysOfPatient, because a stamp taken over this row is compared
// with one taken over that list.
constexpr auto kStay = "SELECT * FROM ip_inf WHERE chartno_t = ? AND col_i = ?";

int panelRows(const ChartScreen &s) { return s.variant == ChartVariant::Doctor ? Grid::kDoctorRows : Grid::kAdminRows; }

// The rows of a stay in the order the doctor's chart fills them: the
// department before its doctor, the office name last.
QList<int> fillOrder(int rows, bool doctor)
{
    // For the doctor's chart this gives 1 to 8, 10 to 17, 19, 20, 18, 21 to 68 and then 9;
    // otherwise row 9 keeps its place and the list ends at 66. Each row appears once, so the order
    // can drive a complete fill of a column.
    QList<int> order;
    for (int r = 1; r <= rows; ++r) {
        if (r == Grid::kDoctorRow || (doctor && r == Grid::kOfficeRow))
            continue;
        order << r;
        if (r == Grid::kDepartmentRow)
            order << Grid::kDoctorRow;
    }
    if (doctor)
        order << Grid::kOfficeRow;
    return order;
}

void showDepartment(SpreadModel &g, int col, short kwa, const SetupRecord &setup)
{
    // The code is looked up among the cell's own items, so the column must have been laid out
    // before. A code that is not listed empties the cell and leaves the column's doctor list as it
    // was.
    const short index = Class_W_SubFunction::Kwa_To_Listindex_I(g.cell(Grid::kDepartmentRow, col).items, kwa);
    if (index < 0) {
        g.setText(Grid::kDepartmentRow, col, QString());
        return;
    }
    g.setText(Grid::kDepartmentRow, col, g.cell(Grid::kDepartmentRow, col).items.at(index));
    M_DefModule::Spread_Kwa_Dr_Combo_Setting(g, kwa, kwa == 0 ? 0 : col, setup);
}

void showStay(SpreadModel &g, const AdoRecordset &rs, int col, const QList<int> &order, const SetupRecord &setup)
{
    // A field without a valid value leaves its cell untouched instead of blanking it. Whoever
    // refills a used column must therefore clear it first, as reloadStay does, or old texts would
    // stay beside the new ones.
    for (int r : order) {
        const QVariant v = rs.Fields(QString::fromLatin1(Grid::row(r)->column));
        if (r == Grid::kDepartmentRow) {
            if (v.isValid())
                showDepartment(g, col, short(rs.Int(QStringLiteral("Kwa_I"))), setup);
            // The department ends here even without a value: its cell shows an item found by code,
            // which showValue does not do.
            continue;
        }
        if (v.isValid())
            Grid::showValue(g, r, col, v);
    }
}

RowWrite stayWrite(const ChartScreen &s, const QString &chartNo, int col)
{
    // Columns and values are filled in parallel, the two key columns first and then one per grid
    // row, so the doctor's chart writes 70 columns and the others 68. Rows 67 and 68 are not named
    // in the shorter write. The key arguments stand in the order of the placeholders in keyWhere.
    RowWrite w;
    w.table = QStringLiteral("ip_inf");
    w.keyColumns = {QStringLiteral("ChartNo_T"), QStringLiteral("Col_I")};
    w.keyWhere = QStringLiteral("chartno_t = ? AND col_i = ?");
    w.keyArgs = {chartNo, col};
    w.columns = w.keyColumns;
    w.values = {chartNo, col};
    for (int r = 1; r <= panelRows(s); ++r) {
        w.columns << QString::fromLatin1(Grid::row(r)->column);
        w.values << Grid::storedValue(s.Sp_W_IpInf, r, col);
    }
    return w;
}

// The stamps of the patient's stored stays by column; nullopt when the read failed.
std::optional<QMap<int, QByteArray>> stayStamps(const QString &chartNo, AdoConnection &db)
{
    const auto byKey = storedRowStamps(db, Sql(kStaysOfPatient, {chartNo}), QStringLiteral("col_i"));
    if (!byKey)
        return std::nullopt;
    // A map without an entry for a column says that no stay was read there, while nullopt says
    // that nothing is known. readStay and the deletion depend on the difference.
    QMap<int, QByteArray> stamps;
    for (auto it = byKey->cbegin(); it != byKey->cend(); ++it)
        stamps.insert(it.key().toInt(), it.value());
    return stamps;
}

std::optional<QByteArray> stayStamp(const QString &chartNo, int col, AdoConnection &db)
{
    return storedStamp(db, {Sql(kStay, {chartNo, col})});
}

// The stamp the panel read of stay `col`; nullopt when it read none of
// that patient, or could not stamp them.
std::optional<QByteArray> readStay(const ChartScreen &s, const QString &chartNo, int col)
{
    if (s.readStays.chartNo != chartNo || !s.readStays.stamps)
        return std::nullopt;
    // A column without a stamp counts as read empty, so a stay that was added there elsewhere
    // shows up as a change and not as unknown.
    return s.readStays.stamps->value(col, noRowsStamp());
}

// The question before a save over a stay stored elsewhere since the panel
// read it; true for Yes.
bool askOverChangedStay(const QString &chartNo, int col, const QString &readTime)
{
    return askSaveOverChanged({QStringLiteral("입원 정보가"),
                               {QStringLiteral("챠트번호 : ") + chartNo, QStringLiteral("입원횟차 : %1").arg(col - 1),
                                QStringLiteral("이 화면에 불러온 시각 : ") + readTime},
                               QStringLiteral("이 화면의 입원 정보로"), QStringLiteral("이 화면의 입원 정보를"),
                               QStringLiteral("저장된 입원 정보를 다시 불러옵니다"),
                               QStringLiteral("다른 곳에서 바뀐 입원 정보")});
}

// Stay `col` read again into its emptied column, its stamp kept.
void reloadStay(ChartScreen &s, const QString &chartNo, int col, const SetupRecord &setup, AdoConnection &db)
{
    SpreadModel &g = s.Sp_W_IpInf;
    // Stamped before the row is read: a change between the two leaves the older stamp behind, and
    // the next save asks again.
    const std::optional<QByteArray> stamp = stayStamp(chartNo, col, db);
    // Cleared before the query, so that a stay removed elsewhere leaves an empty column and fields
    // without a value keep no old text.
    g.clearText(col, 1, col, -1);
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kStay, {chartNo, col})) == QueryResult::Rows)
        showStay(g, rs, col, fillOrder(panelRows(s), s.variant == ChartVariant::Doctor), setup);
    // If the stamp could not be taken, the former one stays and the next save is still compared
    // with the earlier read.
    if (s.readStays.chartNo == chartNo && s.readStays.stamps && stamp)
        s.readStays.stamps->insert(col, *stamp);
}

void pasteColumn(ChartScreen &s)
{
    // Only the texts move. The target column keeps its own stamp, so a later save is checked
    // against the stay that was read there and not against the copied one. A remembered column
    // below 2 means that nothing was copied yet.
    SpreadModel &g = s.Sp_W_IpInf;
    const int from = s.IpInf_CopyCol_I;
    const int to = g.activeCol();
    if (from < 2 || from == to)
        return;
    for (int r = 1; r <= g.MaxRows(); ++r)
        g.setText(r, to, g.text(r, from));
}

} // namespace

void IpInf_Load(ChartScreen &s, const QString &chartNo, const SetupRecord &setup, AdoConnection &db)
{
    if (s.IpInf_Loaded_B)
        return;
    // Set before the query runs, so a failed load is not repeated until the flag is cleared.
    s.IpInf_Loaded_B = true;
    SpreadModel &g = s.Sp_W_IpInf;
    const QList<int> order = fillOrder(panelRows(s), s.variant == ChartVariant::Doctor);
    // Stamped before they are read: a change in between is asked about at
    // the save rather than lost.
    s.readStays = {trimSpaces(chartNo), stayStamps(trimSpaces(chartNo), db), Clock::nowHms()};
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kStaysOfPatient, {trimSpaces(chartNo)})) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const int col = rs.Int(QStringLiteral("Col_I"));
            if (col < 2 || col > Grid::kLastStayCol)
                continue;
            // The column needs its drop-down items before the stay is shown, because
            // showDepartment searches them for the department's code.
            Grid::ensureColumn(g, col, setup);
            showStay(g, rs, col, order, setup);
        }
    }
}

Verdict IpInf_Save(ChartScreen &s, const QString &chartNo, int col, AdoConnection &db, const SetupRecord &setup)
{
    const QString key = trimSpaces(chartNo);
    if (col < 2 || key.isEmpty())
        return Verdict::done();
    // Checked before the database is touched, so a refused cell leaves neither a lock nor a
    // half-written stay.
    if (const Verdict typed = Grid::typedCellsCheck(s.Sp_W_IpInf, col, panelRows(s)); !typed.ok)
        return typed;
    // The values are taken from the grid once, ahead of the transaction. The steps below hold
    // references to this row and to the key, so both must outlive saveOverRead.
    const RowWrite row = stayWrite(s, key, col);
    ReadRecord stay([&key](AdoConnection &c) { return lockPatientRow(c, key); });
    stay.stamp = [&key, col](AdoConnection &c) { return stayStamp(key, col, c); };
    stay.write = [&row](AdoConnection &c) { return writeRow(c, row); };
    stay.ask = [&] { return askOverChangedStay(key, col, s.readStays.time); };
    const ReadRecordSave saved = saveOverRead(db, readStay(s, key, col), stay);
    // After a No the column shows the stored stay again and its stamp is renewed, so the same
    // change is not asked about twice. The verdict carries no text, since the user has just
    // answered.
    if (saved.outcome == ReadRecordSave::Declined) {
        reloadStay(s, key, col, setup, db);
        return Verdict::failed();
    }
    if (saved.outcome == ReadRecordSave::Failed)
        return failureOn(db);
    // The stamp of what was just written replaces the one read; without it the panel's next save
    // would take its own write for a change from elsewhere.
    if (s.readStays.chartNo == key && s.readStays.stamps && saved.written)
        s.readStays.stamps->insert(col, *saved.written);
    return Verdict::told(QStringLiteral("저장 완료"));
}

namespace {

// IpInf_Delete_B with what to show: failed() without a word for a column
// below 2 or a blank chart number, the database's error for a failed
// delete. A stay stored, changed or removed elsewhere since the panel read
// it is not deleted (`changed`): linesChangedElsewhere, and the column read
// again. Once deleted, the panel knows the column stored empty.
struct StayDeletion {
    Verdict verdict;
    // Tells a refusal from other failures, as both end in a verdict that is not ok; IpInf_Delete_B
    // shows a box for this one alone.
    bool changed = false;
};

StayDeletion deleteStay(ChartScreen &s, const QString &chartNo, int col, AdoConnection &db, const SetupRecord &setup)
{
    const QString key = trimSpaces(chartNo);
    if (col < 2 || key.isEmpty())
        return {Verdict::failed()};
    const std::optional<QByteArray> read = readStay(s, key, col);
    StayDeletion out;
    // The patient's row is locked before the stay is stamped, so another save that takes the same
    // lock cannot slip in between the comparison and the delete. Without a stamp from the panel
    // there is nothing to compare, and the delete goes ahead.
    out.verdict = inOneTransactionVerdict(db, [&](AdoConnection &c) {
        if (!lockPatientRow(c, key))
            return false;
        if (read) {
            const std::optional<QByteArray> now = stayStamp(key, col, c);
            if (!now)
                return false;
            out.changed = *now != *read;
        }
        // A changed stay ends the transaction as a success with nothing deleted; the refusal is
        // built afterwards, outside the lock. Returning false here would report a database failure
        // instead.
        return out.changed || c.Exec(Sql(kDeleteStay, {key, col}));
    });
    if (!out.verdict.ok)
        return out;
    if (out.changed) {
        reloadStay(s, key, col, setup, db);
        out.verdict = linesChangedElsewhere(QStringLiteral("입원 정보가"));
        return out;
    }
    // The grid is emptied only once the transaction has succeeded, so a failed delete leaves the
    // texts in place.
    s.Sp_W_IpInf.clearText(col, 1, col, -1);
    if (s.readStays.chartNo == key && s.readStays.stamps)
        s.readStays.stamps->insert(col, noRowsStamp());
    return out;
}

} // namespace

bool IpInf_Delete_B(ChartScreen &s, const QString &chartNo, int col, AdoConnection &db, const SetupRecord &setup)
{
    const StayDeletion d = deleteStay(s, chartNo, col, db, setup);
    // The refusal is told here: the result carries no text.
    if (d.changed)
        Msg::show(d.verdict);
    return d.verdict.ok;
}

Verdict IpInf_Command(ChartScreen &s, int element, AdoConnection &db)
{
    SpreadModel &g = s.Sp_W_IpInf;
    const QString chartNo = trimSpaces(s.Mask_W_In.at(0));
    switch (element) {
    case 1:
        return s.patientOpen() ? IpInf_Save(s, chartNo, g.activeCol(), db) : Verdict::done();
    case 2:
        s.IpInf_CopyCol_I = std::max(g.activeCol(), 2);
        return Verdict::done();
    case 3:
        pasteColumn(s);
        return Verdict::done();
    case 4:
        // Calls deleteStay and not IpInf_Delete_B: the refusal goes back in the verdict for the
        // caller to show, and would otherwise appear twice. With no patient open, or without a
        // Yes, the command ends as done.
        if (s.patientOpen()
            && MsgBox(QStringLiteral("입원정보를 삭제합니다."), Msg::YesNo | Msg::Question, QStringLiteral("입원정보 삭제"))
                   == Msg::Yes)
            if (const Verdict v = deleteStay(s, chartNo, g.activeCol(), db, Setup_Rec()).verdict; !v.ok)
                return v;
        return Verdict::done();
    default:
        return Verdict::done();
    }
}

void IpInf_ComboChanged(ChartScreen &s, int col, int row, const SetupRecord &setup)
{
    SpreadModel &g = s.Sp_W_IpInf;
    if (col < 2)
        return;
    if (row == Grid::kDepartmentRow) {
        // The old doctor belongs to the former department, so the text goes before the list is
        // refilled.
        g.setText(Grid::kDoctorRow, col, QString());
        // The item's first two characters carry the code: a text starting with "12" gives 12 and
        // refills this column's list, while code 0 passes column 0.
        const short kwa = short(leadingNumber(g.text(Grid::kDepartmentRow, col).left(2)));
        M_DefModule::Spread_Kwa_Dr_Combo_Setting(g, kwa, kwa == 0 ? 0 : col, setup);
    } else if (row == 1 && s.variant == ChartVariant::Doctor) {
        // A diagnosis already entered is kept when the stay kind changes.
        if (g.text(Grid::kDiagnosisRow, col).isEmpty())
            g.setText(Grid::kDiagnosisRow, col, s.Sp_W_Dis.text(1, 12));
    }
}

void IpInf_DepartmentButton(ChartScreen &s, int col, const SetupRecord &setup)
{
    SpreadModel &g = s.Sp_W_IpInf;
    // A department already chosen from the list is not replaced by the button.
    if (col < 2 || Grid::listIndex(g, Grid::kDepartmentRow, col) >= 0)
        return;
    const short kwa = s.kwaCode();
    const short index = Class_W_SubFunction::Kwa_To_Listindex_I(g.cell(Grid::kDepartmentRow, col).items, kwa);
    // A code missing from the items changes nothing. Otherwise the doctor list is refilled, but a
    // doctor's text already in the column stays, unlike after a change in the drop-down.
    if (index < 0)
        return;
    g.setText(Grid::kDepartmentRow, col, g.cell(Grid::kDepartmentRow, col).items.at(index));
    M_DefModule::Spread_Kwa_Dr_Combo_Setting(g, kwa, kwa == 0 ? 0 : col, setup);
}

// Column 2 gives " 입원횟차 : 1".
QString stayCaption(int col) { return QStringLiteral(" 입원횟차 : ") + QString::number(col - 1); }

} // namespace orv::chart
