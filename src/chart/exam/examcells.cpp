#include "chart/exam/examcells.h"

#include "app/db/class_adoengine.h"
#include "app/db/storedstamp.h"
#include "app/grid/spreadhelpers.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "app/text/typedtime.h"
#include "chart/records/rowwriter.h"

#include <QSqlQuery>

#include <algorithm>
#include <functional>
#include <optional>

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

// The values stored of one set (and side), to tell whether it is the set a
// row read.
constexpr auto kBasicSetValues = "SELECT col_i, value_t FROM deflab"
                                 " WHERE chartno_t = ? AND ymd_t = ? AND row_i = ? AND etclabno_i = ? ORDER BY col_i";
constexpr auto kSideSetValues = "SELECT col_i, value_t FROM eyelab"
                                " WHERE chartno_t = ? AND ymd_t = ? AND row_i = ? AND lr_t = ? ORDER BY col_i";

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

// ---- What a row knows stored of its set

// A stored value of a set as a row knows it: "item=value".
QString setValue(int item, const QString &value) { return QStringLiteral("%1=%2").arg(item).arg(trimSpaces(value)); }

// The stored values of the set the row stands for (under its held key), in
// item order, as the row last read or wrote them; kept with the rows the
// chart's readers lay out and those told knowStoredSet. Nothing for a row
// never told, whose writes look at nothing first.
std::optional<QStringList> knownSet(const SpreadModel &grid, int row)
{
    const QVariant tag = grid.rowTag(row);
    return tag.typeId() == QMetaType::QStringList ? std::optional<QStringList>(tag.toStringList()) : std::nullopt;
}

void knowSet(SpreadModel &grid, int row, const QStringList &values) { grid.setRowTag(row, QVariant(values)); }

// The values stored now of the set `read` selects; nullopt when the read failed.
std::optional<QStringList> storedSet(AdoConnection &db, const Sql &read)
{
    QSqlQuery *q = db.run(read);
    if (!q)
        return std::nullopt;
    QStringList values;
    while (q->next())
        values << setValue(q->value(0).toInt(), q->value(1).toString());
    db.release(q);
    return values;
}

Sql basicSet(const QString &chart, const QString &date, int setNo, short kind)
{
    return Sql(kBasicSetValues, {chart, date, setNo, kind});
}

Sql sideSet(const QString &chart, const QString &date, int setNo, const QString &side)
{
    return Sql(kSideSetValues, {chart, date, setNo, side});
}

// A row a write reaches: its grid row and the read of the set it stands for.
struct WrittenRow {
    int row;
    Sql set;
};

// The row shown as the set stored now under its held key, `values`, which
// it knows then: the key it was read under (held after the twenty items, in
// the order shown before them), and the items.
void showStoredSet(SpreadModel &grid, int row, int firstItem, const QStringList &values)
{
    for (int c = 1; c < firstItem; ++c)
        grid.setText(row, c, grid.text(row, firstItem + kItems + c - 1));
    grid.clearText(firstItem, row, firstItem + kItems - 1, row);
    for (const QString &v : values) {
        const qsizetype eq = v.indexOf(QLatin1Char('='));
        const int item = v.left(eq).toInt();
        if (item >= 1 && item <= kItems)
            grid.setText(row, firstItem + item - 1, v.mid(eq + 1));
    }
    knowSet(grid, row, values);
}

// Runs `write` in one transaction. While the rows it reaches know their
// sets, the measurement table is locked first and each set must still be
// what its row knows: a set stored, changed or removed elsewhere since is
// not written (linesChangedElsewhere, the rows showing the stored sets);
// after the write the rows know their sets as written.
Verdict guardedWrite(AdoConnection &db, SpreadModel &grid, const QString &table, int firstItem,
                     const QList<WrittenRow> &rows, const std::function<bool(AdoConnection &)> &write)
{
    QList<WrittenRow> known;
    for (const WrittenRow &r : rows)
        if (knownSet(grid, r.row))
            known << r;
    if (known.isEmpty())
        return orv::chart::inOneTransactionVerdict(db, write);
    bool changed = false;
    QList<QStringList> sets;
    const Verdict v = orv::chart::inOneTransactionVerdict(db, [&](AdoConnection &c) {
        if (!c.Exec(Sql(SqlDialect::writeLockSql(c.backend(), table))))
            return false;
        for (const WrittenRow &r : known) {
            const std::optional<QStringList> now = storedSet(c, r.set);
            if (!now)
                return false;
            changed = changed || *now != *knownSet(grid, r.row);
            sets << *now;
        }
        if (changed)
            return true;
        if (!write(c))
            return false;
        sets.clear();
        for (const WrittenRow &r : known) {
            const std::optional<QStringList> now = storedSet(c, r.set);
            if (!now)
                return false;
            sets << *now;
        }
        return true;
    });
    if (!v.ok)
        return v;
    for (int i = 0; i < known.size(); ++i) {
        if (changed)
            showStoredSet(grid, known.at(i).row, firstItem, sets.at(i));
        else
            knowSet(grid, known.at(i).row, sets.at(i));
    }
    return changed ? linesChangedElsewhere(QStringLiteral("측정값이")) : v;
}

// A row whose held key changed (its date or set number typed) stands for
// the set stored under the new key from now on.
void knowSetOfNewKey(SpreadModel &grid, int row, const Sql &set, AdoConnection &db)
{
    if (!knownSet(grid, row))
        return;
    if (const std::optional<QStringList> now = storedSet(db, set))
        knowSet(grid, row, *now);
    else
        grid.setRowTag(row, QVariant());
}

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
    QStringList values;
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
                values.clear();
            }
            const int item = rs.Int(QStringLiteral("col_i"));
            const QString value = trimSpaces(rs.Text(QStringLiteral("value_t")));
            if (item >= 1 && item <= kItems)
                grid.setText(sets.rows, item + firstItem - 1, value);
            values << setValue(item, value);
            knowSet(grid, sets.rows, values);
            if (d == today)
                sets.todaysHighest = std::max(sets.todaysHighest, n);
        }
    }
    return sets;
}

} // namespace

namespace orv::chart::ExamCells {

void knowStoredSet(SpreadModel &grid, int row, QList<StoredValue> values)
{
    std::sort(values.begin(), values.end(), [](const StoredValue &a, const StoredValue &b) { return a.item < b.item; });
    QStringList known;
    for (const StoredValue &v : values)
        known << setValue(v.item, v.value);
    knowSet(grid, row, known);
}

} // namespace orv::chart::ExamCells

namespace M_DefModule {

void DefLab_Spread_Read(SpreadModel &grid, const QString &chartNo, const QString &today, AdoConnection &db)
{
    const StoredSets sets = readSets(grid, chartNo, today, false, db);
    const int row = sets.rows + 1;
    startRow(grid, row, today, sets.todaysHighest + 1, kBasicHeldDate);
    knowSet(grid, row, {});
    grid.setMaxRows(row);
    grid.setActiveCell(kFirstBasicItem, row);
}

void EyeLab_Spread_Read(SpreadModel &grid, const QString &chartNo, const QString &today, AdoConnection &db)
{
    const StoredSets sets = readSets(grid, chartNo, today, true, db);
    const int row = sets.rows + 1;
    startSideRow(grid, row, today, sets.todaysHighest + 1, QStringLiteral("R"));
    startSideRow(grid, row + 1, today, sets.todaysHighest + 1, QStringLiteral("L"));
    knowSet(grid, row, {});
    knowSet(grid, row + 1, {});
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
    const auto guarded = [&](const QString &setDate, const std::function<bool(AdoConnection &)> &write) {
        return guardedWrite(db, grid, QStringLiteral("deflab"), kFirstBasicItem,
                            {{row, basicSet(chart, setDate, heldNo, rules.kind)}}, write);
    };
    const auto exec = [](const Sql &q) { return [q](AdoConnection &c) { return c.Exec(q); }; };
    if (col == kDate && date.isEmpty() && rules.emptiedDateDeletes) {
        const QString heldDate = cell(grid, row, kBasicHeldDate);
        const Verdict deleted = guarded(heldDate, exec(Sql(kDeleteBasicSet, {chart, heldDate, heldNo, rules.kind})));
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
        knowSetOfNewKey(grid, row, basicSet(chart, date, heldNo, rules.kind), db);
        return Verdict::done();
    }
    if (col == kSetNo) {
        if (setNo != 0) {
            grid.setText(row, kBasicHeldDate + 1, QString::number(setNo));
            knowSetOfNewKey(grid, row, basicSet(chart, date, setNo, rules.kind), db);
            return Verdict::done();
        }
        const Verdict deleted = guarded(date, exec(Sql(kDeleteBasicSet, {chart, date, heldNo, rules.kind})));
        if (deleted.ok)
            grid.clearText(kSetNo, row, lastItemCol, row);
        return deleted;
    }
    const int item = col - kFirstBasicItem + 1;
    if (item < 1 || item > rules.items || !ymdDate(date).isValid() || setNo < 1)
        return Verdict::done();
    const bool box = item <= rules.checkItems;
    if (box)
        value = value == QLatin1String("1") ? value : QString();
    const Verdict v =
        value.isEmpty() ? guarded(date, exec(Sql(kDeleteBasicValue, {chart, date, heldNo, item, rules.kind})))
                        : guarded(date, [&](AdoConnection &c) {
                              const QString stored = measured(value);
                              return orv::chart::updateOrInsert(
                                  c, Sql(kUpdateBasicValue, {setNo, stored, chart, date, heldNo, item, rules.kind}),
                                  Sql(kInsertBasicValue, {chart, date, setNo, item, rules.kind, stored}));
                          });
    // A box whose state was not stored shows the state before the click
    // again (a set changed elsewhere already shows what is stored).
    if (box && !v.ok && v != linesChangedElsewhere(QStringLiteral("측정값이")))
        grid.setChecked(row, col, value.isEmpty());
    return v;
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
    const auto guarded = [&](const QList<WrittenRow> &rows, const std::function<bool(AdoConnection &)> &write) {
        return guardedWrite(db, grid, QStringLiteral("eyelab"), kFirstSideItem, rows, write);
    };
    const auto exec = [](const Sql &q) { return [q](AdoConnection &c) { return c.Exec(q); }; };
    if (col == kDate && r.date.isEmpty() && rules.emptiedDateDeletes) {
        const QString heldDate = cell(grid, row, kSideHeldDate);
        const Verdict deleted = guarded({{row, sideSet(chart, heldDate, r.heldNo, r.heldSide)}},
                                        exec(Sql(kDeleteSideSet, {chart, heldDate, r.heldNo, r.heldSide})));
        if (deleted.ok)
            grid.clearText(kDate, row, lastItemCol, row);
        return deleted;
    }
    if (r.date.isEmpty())
        return Verdict::done();
    const WrittenRow thisRow{row, sideSet(chart, r.date, r.heldNo, r.heldSide)};
    if (col == kDate) {
        if (const Verdict typed = typedDate(grid, row); !typed.ok)
            return typed;
        grid.setText(row, kSideHeldDate, value);
        knowSetOfNewKey(grid, row, thisRow.set, db);
        return Verdict::done();
    }
    if (col == kSetNo || col == kSide) {
        const bool held = rules.typedSideIsHeld ? !value.isEmpty() : int(leadingNumber(value)) != 0;
        if (held) {
            if (col == kSetNo || !rules.typedSideIsHeld)
                grid.setText(row, kSideHeldNo, QString::number(r.setNo));
            else
                grid.setText(row, kSideHeldSide, value);
            const SideRow now = sideRow(grid, row);
            knowSetOfNewKey(grid, row, sideSet(chart, now.date, now.heldNo, now.heldSide), db);
            return Verdict::done();
        }
        const Verdict deleted = guarded({thisRow}, exec(Sql(kDeleteSideSet, {chart, r.date, r.heldNo, r.heldSide})));
        if (deleted.ok)
            grid.clearText(kFirstSideItem, row, lastItemCol, row);
        return deleted;
    }
    const int item = col - kFirstSideItem + 1;
    const bool sided = r.side == QLatin1String("R") || r.side == QLatin1String("L");
    if (item < 1 || item > rules.items || !ymdDate(r.date).isValid() || r.setNo < 1 || !sided)
        return Verdict::done();
    if (value.isEmpty())
        return guarded({thisRow}, exec(Sql(kDeleteSideValue, {chart, r.date, r.heldNo, item, r.heldSide})));
    const int partner = partnerRow(grid, row, r);
    QList<WrittenRow> rows{thisRow};
    if (partner != 0) {
        const SideRow p = sideRow(grid, partner);
        rows << WrittenRow{partner, sideSet(chart, p.date, p.heldNo, p.heldSide)};
    }
    return guarded(rows, [&](AdoConnection &c) {
        if (!writeSideValue(c, chart, r, item, value))
            return false;
        return partner == 0 || writeSideValue(c, chart, sideRow(grid, partner), item, cell(grid, partner, col));
    });
}

} // namespace M_DefModule
