/*
 * Loads a patient's stored measurements into the window's grids and passes edited cells on to the
 * save routines. DefLabGrid_Load lays out the stored sets one per row, then adds rows dated today
 * for new ones; EyeLabGrid_Load leaves the reading to EyeLab_Spread_Read and dates the last two
 * rows. A set row carries its date and number twice, shown and held, and knowStoredSet is given
 * the values stored for it. Item names and captions come from the settings slot of the user's
 * department.
 */
#include "examdesks/special/measuregrids.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadhelpers.h"
#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"
#include "chart/exam/examcells.h"

using namespace orv::app;
using orv::chart::ExamCells::kWindowBasicRules;
using orv::chart::ExamCells::kWindowOptionRules;
using orv::chart::ExamCells::kWindowSideRules;
using orv::chart::ExamCells::knowStoredSet;
using orv::chart::ExamCells::StoredValue;

namespace orv::examdesks::special {

namespace {

constexpr int kItemCount = 20;
// layOutStoredSets sees a new set by a change of date or number between neighbouring records, so
// the order must keep a set's records together.
constexpr auto kReadDefLab = "SELECT * FROM deflab WHERE chartno_t = ? AND etclabno_i = ?"
                             " ORDER BY ymd_t ASC, row_i ASC, col_i ASC";

const SetupKwaSlot &deptSlot(const SetupRecord &rec) { return rec.Kwa(rec.User.UserKwaTabIndex); }

QStringList slotItemNames(const SetupRecord &rec, bool eye)
{
    const Class_W_Setup_Public_Hang &hang = deptSlot(rec).Hang;
    QStringList names;
    for (short i = 1; i <= kItemCount; ++i) {
        const QString name = trimSpaces(eye ? hang.EyeLab(i) : hang.DefLab(i));
        // The "." keeps an unnamed item's place, so the name at position i still belongs to item i
        // + 1.
        names << (name.isEmpty() ? QStringLiteral(".") : name);
    }
    return names;
}

QString ownCaption(const QString &own, const QString &designed, const QString &tail, const QString &patient)
{
    const QString name = trimSpaces(own);
    // The tail goes only with the department's own name, since the designed caption already
    // carries that wording.
    return (name.isEmpty() ? designed : name + tail) + QLatin1Char('[') + patient + QLatin1Char(']');
}

// A set row: date and number shown and held.
void startSetRow(SpreadModel &grid, int row, const QString &date, int setNo)
{
    ensureRow(grid, row);
    grid.setText(row, 1, date);
    grid.setText(row, 2, QString::number(setNo));
    grid.setText(row, kBasicHeldDate, date);
    grid.setText(row, kBasicHeldNo, QString::number(setNo));
}

bool patientOf(const PublicDimRecord &pd)
{
    return !trimSpaces(pd.ChartNo_T).isEmpty() && !trimSpaces(pd.Ymd_T).isEmpty();
}

struct StoredSets {
    int rows = 0;
    int lastSetNo = 0;
};

// Lays out the patient's stored sets of `kind` from row 1 (its first
// `items` items shown), each row knowing the values stored of its set.
StoredSets layOutStoredSets(SpreadModel &grid, const QString &chartNo, short kind, int items, AdoConnection &db)
{
    StoredSets sets;
    QString date;
    QList<StoredValue> values;
    AdoRecordset rs;
    // Any result but rows counts as no stored sets; DefLabGrid_Load then starts at row 1 with set
    // number 1.
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kReadDefLab, {trimSpaces(chartNo), kind})) != QueryResult::Rows)
        return sets;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString d = trimSpaces(rs.Text(QStringLiteral("ymd_t")));
        const int n = rs.Int(QStringLiteral("row_i"));
        // Numbers 1, 1, 2 on one date make two rows, and the same number on another date starts
        // its own. The test for no rows yet lets the first record open a row whatever it holds.
        if (sets.rows == 0 || d != date || n != sets.lastSetNo) {
            date = d;
            sets.lastSetNo = n;
            startSetRow(grid, ++sets.rows, date, n);
            values.clear();
        }
        const int item = rs.Int(QStringLiteral("col_i"));
        const QString value = trimSpaces(rs.Text(QStringLiteral("value_t")));
        if (item >= 1 && item <= items)
            grid.setText(sets.rows, item + 2, value);
        // An item outside the shown range gets no cell but still joins the values known of the
        // set. The list is handed over again after each record, so the last call has it complete.
        values.append({item, value});
        knowStoredSet(grid, sets.rows, values);
    }
    return sets;
}

} // namespace

QStringList defLabItemNames(const SetupRecord &rec) { return slotItemNames(rec, false); }
QStringList eyeLabItemNames(const SetupRecord &rec) { return slotItemNames(rec, true); }

QString defLabCaption(const QString &patient, const SetupRecord &rec)
{
    return ownCaption(deptSlot(rec).Jin.NameDeflab_T, QStringLiteral("기초검사 등록 및 성장그라프 "),
                   QStringLiteral(" 등록 및 성장그라프 "), patient);
}

QString eyeLabCaption(const QString &patient, const SetupRecord &rec)
{
    return ownCaption(deptSlot(rec).Jin.NameEyeLab_T, QStringLiteral("좌우검사 등록 및 안경처방전 발행 "),
                   QStringLiteral(" 등록 및 안경처방전 발행 "), patient);
}

int DefLabGrid_Load(SpreadModel &grid, const QString &chartNo, short kind, int newRows, const QString &today,
                    AdoConnection &db)
{
    grid.clearText(-1, -1, -1, -1);
    grid.setMaxRows(0);
    if (grid.MaxCols() < kBasicColumns)
        grid.setMaxCols(kBasicColumns);
    grid.setCellType(1, SpreadModel::CellType::Date);
    // Other kinds show columns 3 to kLastOption, and item n sits in column n + 2, hence the 2
    // taken off.
    const int items = kind == 0 ? kItemCount : kLastOption - 2;
    const StoredSets sets = layOutStoredSets(grid, chartNo, kind, items, db);
    const int first = sets.rows + 1;
    // At least one new row is made, even for newRows 0. Numbers go on from the last set laid out:
    // after set 4 come 5 and 6.
    for (int k = 0; k < std::max(1, newRows); ++k) {
        startSetRow(grid, first + k, today, sets.lastSetNo + 1 + k);
        knowStoredSet(grid, first + k, {});
    }
    // With 3 stored sets and 2 new ones, `first` is 4 and the last new row 5; the spare rows
    // follow below it.
    grid.setMaxRows(first + std::max(1, newRows) - 1 + kSpareRows);
    grid.setActiveCell(3, first);
    return first;
}

int EyeLabGrid_Load(SpreadModel &grid, const QString &chartNo, const QString &chartDate, const QString &today,
                    AdoConnection &db)
{
    M_DefModule::EyeLab_Spread_Read(grid, chartNo, trimSpaces(chartDate), db);
    // The last two rows after the read are taken as the new pair: with 6 rows, `right` is 5 and
    // row 6 gets the same date.
    const int right = grid.MaxRows() - 1;
    for (int row = right; row <= right + 1; ++row) {
        grid.setText(row, 1, today);
        grid.setText(row, kEyeColumns - 2, today);
    }
    grid.setMaxRows(right + 1 + kSpareRows);
    grid.setActiveCell(4, right);
    return right;
}

Verdict saveBasicCell(SpreadModel &grid, int col, int row, const PublicDimRecord &pd, AdoConnection &db)
{
    // Without a chart number and a date nothing is written, and the verdict is still done.
    if (!patientOf(pd))
        return Verdict::done();
    return M_DefModule::DefLab_Cell_Save(grid, pd.ChartNo_T, col, row, db, kWindowBasicRules);
}

Verdict saveOptionCell(SpreadModel &grid, int col, int row, const PublicDimRecord &pd, AdoConnection &db)
{
    if (!patientOf(pd))
        return Verdict::done();
    return M_DefModule::DefLab_Cell_Save(grid, pd.ChartNo_T, col, row, db, kWindowOptionRules);
}

Verdict saveEyeCell(SpreadModel &grid, int col, int row, const PublicDimRecord &pd, AdoConnection &db)
{
    if (!patientOf(pd))
        return Verdict::done();
    // The eye grid has its own save routine; the two functions above share DefLab_Cell_Save and
    // differ only in the rules they pass.
    return M_DefModule::EyeLab_Cell_Save(grid, pd.ChartNo_T, col, row, db, kWindowSideRules);
}

} // namespace orv::examdesks::special
