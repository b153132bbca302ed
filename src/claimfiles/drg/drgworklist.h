#pragma once
#include <QList>
#include <QString>

#include <array>

// The DRG tab's work list: one row per DRG statement (one stay).
namespace orv::claimfiles::drg {

// Columns of a row: 0 the statement serial, 1 the insurance-kind text, 2 the
// patient's name, 3 to 68 the work-list fields 1 to 66 (column c holds field
// c - 2), 101 to 150 the receipt sums.
constexpr int kFirstFieldColumn = 3;
constexpr int kFieldCount = 66;
constexpr int kLastFieldColumn = kFirstFieldColumn + kFieldCount - 1;
constexpr int kFirstSumColumn = 101;
constexpr int kLastSumColumn = 150;
// The insurance-kind text of field 4 = 4.
QString insuranceKindText();

struct DrgRow {
    std::array<QString, kLastFieldColumn + 1> columns{};
    std::array<QString, kLastSumColumn - kFirstSumColumn + 1> sums{};
    // Completed rows go into the master file and the claim files.
    bool completed = false;
    // The maximum text length of each field (by field number, index 0
    // unused) once the row was completed; empty before.
    QList<int> maxLength;

    // Column `c` (0 to 68, 101 to 150); "" elsewhere.
    QString column(int c) const;
    void setColumn(int c, const QString &text);
    QString field(int f) const { return column(f + kFirstFieldColumn - 1); }
    void setField(int f, const QString &text) { setColumn(f + kFirstFieldColumn - 1, text); }
    // Fields 1 to `count` in order.
    QStringList fields(int count) const;
};

// The rows and the master file they were last read from ("" when none).
struct DrgWorkList {
    QList<DrgRow> rows;
    QString masterPath;
};

// Sorts the rows by column 1, then column 2 (ascending text order, rows
// keeping their order among equals), then numbers them: a counter starting
// again at 1 whenever column 1 differs from the row before goes into column
// 0, and as five digits with leading zeros into field 2.
void sortAndNumber(QList<DrgRow> &rows);

// The first row after `active` (rows from 1) up to the last whose trimmed
// name (column 2) is the trimmed `name`; when none and `active` is after
// row 1, the first such row from 1 to `active` - 1. 0 when none, or when the
// list is empty or the name blank.
int findName(const QList<DrgRow> &rows, int active, const QString &name);

} // namespace orv::claimfiles::drg
