/*
 * Moves automatic fee rows between a five-column grid, the fee store and sample files. A tab
 * caption is turned into a date, the rows of that date and a group are loaded into the grid, and
 * saving reads the grid back and passes the rows to the store. Samples keep a whole grid as a file
 * in the program's zx folder. The working data lives in the grid the caller passes in.
 */
#include "billing/autofee/autofeeeditor.h"

#include "app/base/orvpaths.h"
#include "app/grid/cellnumbers.h"
#include "app/grid/gridfile.h"
#include "app/grid/spreadmodel.h"
#include "billing/autofee/autofeestore.h"
#include "billing/rules/class_w_zxconst.h"

#include <QDir>
#include <QRegularExpression>

using namespace orv::app;

namespace orv::billing {

namespace {

constexpr int kColumns = 5;
const char *const kHeaders[kColumns] = {"자동수가 명칭", "연합코드", "적용 I", "적용 II", "일반가"};
const QString kSampleSuffix = QStringLiteral(".ss3");

// A name that stays inside the sample folder: no separator, no "..", no
// drive, not absolute, no control character.
bool plainFileName(const QString &name)
{
    static const QRegularExpression kBad(QStringLiteral("[/\\\\:\\x00-\\x1f]"));
    // Two dots are refused anywhere in the name, so "a..b" fails as well as "..".
    return !name.trimmed().isEmpty() && !name.contains(kBad) && !name.contains(QLatin1String(".."))
           && !QDir::isAbsolutePath(name);
}

} // namespace

QString newVersionTab() { return QStringLiteral("New"); }

QStringList autoFeeDateTabs()
{
    QStringList tabs{newVersionTab()};
    for (const QString &d : autoFeeDates())
        tabs << QStringLiteral("%1-%2-%3").arg(d.left(4), d.mid(4, 2), d.mid(6, 2));
    return tabs;
}

QString dateOfTab(const QString &caption)
{
    // "2005-07-01" gives "20050701"; the caption of the new version gives an empty date.
    return caption == newVersionTab() ? QString() : QString(caption).remove(QLatin1Char('-'));
}

void setUpAutoFeeGrid(SpreadModel &grid)
{
    grid.setMaxCols(kColumns);
    grid.setMaxRows(Class_W_ZxConst::kDesignRows);
    for (int c = 1; c <= kColumns; ++c)
        grid.setText(0, c, QString::fromUtf8(kHeaders[c - 1]));
    for (short r = 1; r <= Class_W_ZxConst::kDesignRows; ++r)
        grid.setText(r, 1, Class_W_ZxConst::DesignName(r));
    for (int c = 3; c <= kColumns; ++c)
        grid.setNumberField(-1, c, decimalField(QString::fromUtf8(kHeaders[c - 1]), kLargestAmount));
}

void clearAutoFeeGrid(SpreadModel &grid) { grid.clearText(2, 1, -1, -1); }

void loadAutoFeeGrid(SpreadModel &grid, const QString &ymd, short group)
{
    clearAutoFeeGrid(grid);
    const QList<AutoFeeRow> rows = loadAutoFee(ymd, group);
    // The stored rows set the grid's length, so an empty result leaves no rows and the loop does
    // not run.
    grid.setMaxRows(int(rows.size()));
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        const AutoFeeRow &row = rows.at(r - 1);
        grid.setText(r, 1, row.Nm_T);
        grid.setText(r, 2, row.CodeY_T);
        grid.setValue(r, 3, row.PriceJe_S);
        grid.setValue(r, 4, row.PriceHeng_S);
        grid.setValue(r, 5, row.PriceIL_S);
    }
}

Verdict saveAutoFeeGrid(SpreadModel &grid, const QString &ymd, short group)
{
    QList<AutoFeeRow> rows;
    CellNumbers typed(grid);
    for (int r = 1; r <= grid.MaxRows(); ++r)
        rows << AutoFeeRow{grid.text(r, 1), grid.text(r, 2), typed.read(r, 3), typed.read(r, 4), typed.read(r, 5)};
    // The check comes after all cells were read and before the store is called, so one refused
    // number keeps every row from being saved.
    if (!typed.ok()) {
        // setActiveCell takes the column first, unlike text and setText, which take the row first.
        grid.setActiveCell(typed.col(), typed.row());
        return typed.verdict();
    }
    return saveAutoFee(ymd, group, rows);
}

Verdict deleteAutoFeeGrid(SpreadModel &grid, const QString &ymd, short group)
{
    const Verdict v = deleteAutoFee(ymd, group);
    // A failed delete leaves the grid as it was.
    if (v.ok)
        clearAutoFeeGrid(grid);
    return v;
}

void appendAutoFeeRow(SpreadModel &grid)
{
    grid.setMaxRows(grid.MaxRows() + 1);
    grid.setActiveCell(1, grid.MaxRows());
}

QString autoFeeSampleFolder() { return OrvPaths::programPath(QStringLiteral("zx")); }

QStringList autoFeeSamples()
{
    return QDir(autoFeeSampleFolder())
        .entryList({QStringLiteral("*") + kSampleSuffix}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// The entry carries its suffix, as autoFeeSamples lists it, while saveAutoFeeSample adds the
// suffix itself: saving "a" writes a.ss3, which is loaded as "a.ss3".
bool loadAutoFeeSample(SpreadModel &grid, const QString &entry)
{
    return plainFileName(entry) && GridFile::load(QDir(autoFeeSampleFolder()).filePath(entry), grid);
}

Verdict saveAutoFeeSample(const SpreadModel &grid, const QString &name)
{
    // An empty name counts as done and writes nothing.
    if (name.isEmpty())
        return Verdict::done();
    if (!plainFileName(name))
        return Verdict::refused(QString::fromUtf8("화일 이름에는 경로, 드라이브, \"..\"를 쓸 수 없습니다."),
                                QString::fromUtf8("저장 화일 이름"));
    QDir().mkpath(autoFeeSampleFolder());
    GridFile::save(QDir(autoFeeSampleFolder()).filePath(name + kSampleSuffix), grid);
    return Verdict::done();
}

} // namespace orv::billing
