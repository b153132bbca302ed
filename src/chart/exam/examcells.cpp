#include "chart/exam/examcells.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadhelpers.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "app/text/typedtime.h"
#include "chart/records/rowwriter.h"

#include <algorithm>

using namespace orv::app;
using namespace orv::chart::ExamCells;

namespace {

constexpr int kItems = 20;
constexpr int kValueBytes = 30;

constexpr auto kReadBasic = "SELECT * FROM deflab WHERE chartno_t = ? AND etclabno_i = 0"
                            " ORDER BY ymd_t ASC, row_i ASC, col_i ASC";
constexpr auto kDeleteBasicSet = "DELETE FROM deflab WHERE chartno_t = ? AND ymd_t = ? AND row_i = ? AND etclabno_i = ?";
constexpr auto kDeleteBasicValue =
    "DELETE FROM deflab WHERE chartno_t = ? AND ymd_t = ? AND row_i = ? AND col_i = ? AND etclabno_i = ?";
constexpr auto kUpdateBasicValue = "UPDATE deflab SET row_i = ?, value_t = ?"
                                   " WHERE chartno_t = ? AND ymd_t = ? AND row_i = ? AND col_i = ? AND etclabno_i = ?";
constexpr auto kInsertBasicValue =
    "INSERT INTO deflab (chartno_t, ymd_t, row_i, col_i, etclabno_i, value_t) VALUES (?, ?, ?, ?, ?, ?)";

// "R" before "L" within a set.
constexpr auto kReadSide = "SELECT * FROM eyelab WHERE chartno_t = ?"
                           " ORDER BY ymd_t ASC, row_i ASC, lr_t DESC, col_i ASC";
constexpr auto kDeleteSideSet = "DELETE FROM eyelab WHERE chartno_t = ? AND ymd_t = ? AND row_i = ? AND lr_t = ?";
constexpr auto kDeleteSideValue =
    "DELETE FROM eyelab WHERE chartno_t = ? AND ymd_t = ? AND row_i = ? AND col_i = ? AND lr_t = ?";
constexpr auto kUpdateSideValue = "UPDATE eyelab SET row_i = ?, lr_t = ?, value_t = ?"
                                  " WHERE chartno_t = ? AND ymd_t = ? AND row_i = ? AND col_i = ? AND lr_t = ?";
constexpr auto kInsertSideValue =
    "INSERT INTO eyelab (chartno_t, ymd_t, row_i, col_i, lr_t, value_t) VALUES (?, ?, ?, ?, ?, ?)";

// Basic-exam grid columns.
constexpr int kDate = 1, kSetNo = 2, kFirstBasicItem = 3, kBasicHeldDate = 23;
// Left/right grid columns.
constexpr int kSide = 3, kFirstSideItem = 4, kSideHeldDate = 24, kSideHeldNo = 25, kSideHeldSide = 26;

void prepare(SpreadModel &grid, int columns)
{
    grid.clearText(-1, -1, -1, -1);
    if (grid.MaxCols() < columns)
        grid.setMaxCols(columns);
    grid.setCellType(kDate, SpreadModel::CellType::Date);
}

// A new set row: date and number, shown and held (from `heldDate` on).
void startRow(SpreadModel &grid, int row, const QString &date, int setNo, int heldDate)
{
    ensureRow(grid, row);
    grid.setText(row, kDate, date);
    grid.setText(row, kSetNo, QString::number(setNo));
    grid.setText(row, heldDate, date);
    grid.setText(row, heldDate + 1, QString::number(setNo));
}

void startSideRow(SpreadModel &grid, int row, const QString &date, int setNo, const QString &side)
{
    startRow(grid, row, date, setNo, kSideHeldDate);
    grid.setText(row, kSide, side);
    grid.setText(row, kSideHeldSide, side);
}

QString cell(const SpreadModel &grid, int row, int col) { return trimSpaces(grid.text(row, col)); }
int number(const SpreadModel &grid, int row, int col) { return int(grid.value(row, col)); }
QString measured(const QString &value) { return Class_W_SubFunction::StringOverCheck(value, kValueBytes); }

// One row of the left/right grid as the writer needs it.
struct SideRow {
    QString date;
    int setNo = 0;
    QString side;
    int heldNo = 0;
    QString heldSide;
};

// The date typed into a row's date column (the grid keeps what reads as a
// date as YYYYMMDD): done when it is a day of the calendar, else the
// refusal of the reader of typed dates, naming the column.
Verdict typedDate(const SpreadModel &grid, int row)
{
    const QString date = cell(grid, row, kDate);
    if (ymdDate(date).isValid())
        return Verdict::done();
    const QString heading = trimSpaces(grid.text(0, kDate));
    return readTypedDate(date, heading.isEmpty() ? QStringLiteral("날짜") : heading).verdict();
}

SideRow sideRow(const SpreadModel &grid, int row)
{
    return {cell(grid, row, kDate), number(grid, row, kSetNo), cell(grid, row, kSide), number(grid, row, kSideHeldNo),
            cell(grid, row, kSideHeldSide)};
}

bool writeSideValue(AdoConnection &db, const QString &chartNo, const SideRow &r, int item, const QString &value)
{
    const QString stored = measured(value);
    return orv::chart::updateOrInsert(
        db, Sql(kUpdateSideValue, {r.setNo, r.side, stored, chartNo, r.date, r.heldNo, item, r.heldSide}),
        Sql(kInsertSideValue, {chartNo, r.date, r.setNo, item, r.side, stored}));
}

// The other side's row of the same set and date next to `row`, or 0.
int partnerRow(const SpreadModel &grid, int row, const SideRow &r)
{
    const bool right = r.side == QLatin1String("R");
    const int partner = right ? row + 1 : row - 1;
    if (partner < 1 || partner > grid.MaxRows())
        return 0;
    const SideRow p = sideRow(grid, partner);
    const QString otherSide = right ? QStringLiteral("L") : QStringLiteral("R");
    return p.date == r.date && p.setNo == r.setNo && p.side == otherSide ? partner : 0;
}

struct StoredSets {
    int rows = 0;
    int todaysHighest = 0;
};

// Empties the grid and lays out the patient's stored sets from row 1, one
// row per date and set (and side); a failed read leaves none.
StoredSets readSets(SpreadModel &grid, const QString &chartNo, const QString &today, bool sided, AdoConnection &db)
{
    prepare(grid, sided ? kSideColumns : kBasicColumns);
    const int firstItem = sided ? kFirstSideItem : kFirstBasicItem;
    StoredSets sets;
    QString date, side;
    int setNo = 0;
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(sided ? kReadSide : kReadBasic, {trimSpaces(chartNo)})) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString d = trimSpaces(rs.Text(QStringLiteral("ymd_t")));
            const int n = rs.Int(QStringLiteral("row_i"));
            const QString s = sided ? trimSpaces(rs.Text(QStringLiteral("lr_t"))) : QString();
            if (sets.rows == 0 || d != date || n != setNo || s != side) {
                date = d;
                setNo = n;
                side = s;
                ++sets.rows;
                if (sided)
                    startSideRow(grid, sets.rows, date, setNo, side);
                else
                    startRow(grid, sets.rows, date, setNo, kBasicHeldDate);
            }
            const int item = rs.Int(QStringLiteral("col_i"));
            if (item >= 1 && item <= kItems)
                grid.setText(sets.rows, item + firstItem - 1, trimSpaces(rs.Text(QStringLiteral("value_t"))));
            if (d == today)
                sets.todaysHighest = std::max(sets.todaysHighest, n);
        }
    }
    return sets;
}

} // namespace

namespace M_DefModule {

void DefLab_Spread_Read(SpreadModel &grid, const QString &chartNo, const QString &today, AdoConnection &db)
{
    const StoredSets sets = readSets(grid, chartNo, today, false, db);
    const int row = sets.rows + 1;
    startRow(grid, row, today, sets.todaysHighest + 1, kBasicHeldDate);
    grid.setMaxRows(row);
    grid.setActiveCell(kFirstBasicItem, row);
}

void EyeLab_Spread_Read(SpreadModel &grid, const QString &chartNo, const QString &today, AdoConnection &db)
{
    const StoredSets sets = readSets(grid, chartNo, today, true, db);
    const int row = sets.rows + 1;
    startSideRow(grid, row, today, sets.todaysHighest + 1, QStringLiteral("R"));
    startSideRow(grid, row + 1, today, sets.todaysHighest + 1, QStringLiteral("L"));
    grid.setMaxRows(row + 1);
    grid.setActiveCell(kFirstSideItem, row);
}

Verdict DefLab_Cell_Save(SpreadModel &grid, const QString &chartNo, int col, int row, AdoConnection &db,
                         const CellRules &rules)
{
    const QString chart = trimSpaces(chartNo);
    const QString date = cell(grid, row, kDate);
    const int setNo = number(grid, row, kSetNo);
    const int heldNo = number(grid, row, kBasicHeldDate + 1);
    const int lastItemCol = kFirstBasicItem + rules.items - 1;
    QString value = cell(grid, row, col);
    if (chart.isEmpty())
        return Verdict::done();
    if (col == kDate && date.isEmpty() && rules.emptiedDateDeletes) {
        const QString heldDate = cell(grid, row, kBasicHeldDate);
        const Verdict deleted =
            orv::chart::writeVerdict(db, Sql(kDeleteBasicSet, {chart, heldDate, heldNo, rules.kind}));
        if (deleted.ok)
            grid.clearText(kDate, row, lastItemCol, row);
        return deleted;
    }
    if (date.isEmpty())
        return Verdict::done();
    if (col == kDate) {
        if (const Verdict typed = typedDate(grid, row); !typed.ok)
            return typed;
        grid.setText(row, kBasicHeldDate, value);
        return Verdict::done();
    }
    if (col == kSetNo) {
        if (setNo != 0) {
            grid.setText(row, kBasicHeldDate + 1, QString::number(setNo));
            return Verdict::done();
        }
        const Verdict deleted = orv::chart::writeVerdict(db, Sql(kDeleteBasicSet, {chart, date, heldNo, rules.kind}));
        if (deleted.ok)
            grid.clearText(kSetNo, row, lastItemCol, row);
        return deleted;
    }
    const int item = col - kFirstBasicItem + 1;
    if (item < 1 || item > rules.items || !ymdDate(date).isValid() || setNo < 1)
        return Verdict::done();
    if (item <= rules.checkItems)
        value = value == QLatin1String("1") ? value : QString();
    if (value.isEmpty())
        return orv::chart::writeVerdict(db, Sql(kDeleteBasicValue, {chart, date, heldNo, item, rules.kind}));
    return orv::chart::inOneTransactionVerdict(db, [&](AdoConnection &c) {
        const QString stored = measured(value);
        return orv::chart::updateOrInsert(c, Sql(kUpdateBasicValue, {setNo, stored, chart, date, heldNo, item, rules.kind}),
                                          Sql(kInsertBasicValue, {chart, date, setNo, item, rules.kind, stored}));
    });
}

Verdict EyeLab_Cell_Save(SpreadModel &grid, const QString &chartNo, int col, int row, AdoConnection &db,
                         const CellRules &rules)
{
    const QString chart = trimSpaces(chartNo);
    const SideRow r = sideRow(grid, row);
    const QString value = cell(grid, row, col);
    const int lastItemCol = kFirstSideItem + rules.items - 1;
    if (chart.isEmpty())
        return Verdict::done();
    if (col == kDate && r.date.isEmpty() && rules.emptiedDateDeletes) {
        const QString heldDate = cell(grid, row, kSideHeldDate);
        const Verdict deleted = orv::chart::writeVerdict(db, Sql(kDeleteSideSet, {chart, heldDate, r.heldNo, r.heldSide}));
        if (deleted.ok)
            grid.clearText(kDate, row, lastItemCol, row);
        return deleted;
    }
    if (r.date.isEmpty())
        return Verdict::done();
    if (col == kDate) {
        if (const Verdict typed = typedDate(grid, row); !typed.ok)
            return typed;
        grid.setText(row, kSideHeldDate, value);
        return Verdict::done();
    }
    if (col == kSetNo || col == kSide) {
        const bool held = rules.typedSideIsHeld ? !value.isEmpty() : int(leadingNumber(value)) != 0;
        if (held) {
            if (col == kSetNo || !rules.typedSideIsHeld)
                grid.setText(row, kSideHeldNo, QString::number(r.setNo));
            else
                grid.setText(row, kSideHeldSide, value);
            return Verdict::done();
        }
        const Verdict deleted = orv::chart::writeVerdict(db, Sql(kDeleteSideSet, {chart, r.date, r.heldNo, r.heldSide}));
        if (deleted.ok)
            grid.clearText(kFirstSideItem, row, lastItemCol, row);
        return deleted;
    }
    const int item = col - kFirstSideItem + 1;
    const bool sided = r.side == QLatin1String("R") || r.side == QLatin1String("L");
    if (item < 1 || item > rules.items || !ymdDate(r.date).isValid() || r.setNo < 1 || !sided)
        return Verdict::done();
    if (value.isEmpty())
        return orv::chart::writeVerdict(db, Sql(kDeleteSideValue, {chart, r.date, r.heldNo, item, r.heldSide}));
    const int partner = partnerRow(grid, row, r);
    return orv::chart::inOneTransactionVerdict(db, [&](AdoConnection &c) {
        if (!writeSideValue(c, chart, r, item, value))
            return false;
        return partner == 0 || writeSideValue(c, chart, sideRow(grid, partner), item, cell(grid, partner, col));
    });
}

} // namespace M_DefModule
