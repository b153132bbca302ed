#pragma once
#include "claimfiles/viewer/edifile.h"

#include <QStringList>

#include <array>
#include <functional>
#include <span>

// What the form-060 viewer shows of a claim file: the statement list, the
// cover and one statement's records by kind. Texts are the bytes as they
// stand, padding included.
namespace orv::claimfiles::viewer {

// A titled value of the cover or of the general record: the title stands in
// row `row` - 1 above the value, except the cover's 참조란 (row 11), whose
// title stands in column 1 beside it.
struct PlacedField {
    int row;
    int col;
    const char *title; // UTF-8
    int first;
    int last;
};

// One column of a record grid: bytes first..last, or with `fracFirst` the
// whole part, ".", then bytes fracFirst..fracLast; `name` marks the item
// name column (looked up from the record's code field).
struct RecordColumn {
    const char *title; // UTF-8
    int first = 0;
    int last = 0;
    int fracFirst = 0;
    int fracLast = 0;
    bool name = false;
};

// Where the title of `f` stands: (row, col).
std::pair<int, int> titleCell(const PlacedField &f);

// Grid 0 (the cover, line 1) and grid 1 (the general record "A"); grid 1's
// "내원일" (row 8, column 3) has no byte range: visitDays gives it.
std::span<const PlacedField> coverFields060();
std::span<const PlacedField> generalFields060();
// Grids 2 to 5: kinds "B", "C", "D", "E".
std::span<const RecordColumn> recordColumns060(int grid);
// The code field of the records whose grid has a name column.
std::pair<int, int> codeBytes060(int grid);

// The row of the statement list: serial (bytes 11-15), name, resident
// number, first visit day (0: none), 율액 (byte 39).
struct StatementRow060 {
    QString serial;
    QString name;
    QString resident;
    int firstDay = 0;
    QString rate;
};
// A row for every change of the statement number after the first line.
QList<StatementRow060> statementList060(const EdiFile &file);

// The days (1-31) whose character in the day map is one of `marks`, joined
// by ","; the first such day alone by firstDay.
QString visitDays(const QString &dayMap, const QString &marks);
int firstDay(const QString &dayMap, QChar mark);

// The item name of a code ("" when none).
using ItemName = std::function<QString(const QString &code)>;

// One statement: grid 0 and grid 1 as (row, col) → value, grids 2-5 as rows.
struct Statement060 {
    struct Cell {
        int row;
        int col;
        QString text;
    };
    QList<Cell> cover;
    QList<Cell> general;
    std::array<QList<QStringList>, 4> records; // grids 2, 3, 4, 5
};
// The statement of serial text `serial` (as the list shows it, trimmed).
// Each kind is walked from line 1 and ends at the first line that does not
// match after a matching one.
Statement060 statement060(const EdiFile &file, const QString &serial, const ItemName &itemName = {});

// The claim files of a form-060 choice in `folder`: names matching prefix,
// year (two digits), month, week digit, four characters, "." and the
// extension, without regard to case, and exactly 13 characters after the
// prefix; each as the claim number (the 4 characters after the week digit),
// 46 blanks and the name, by name. A folder that cannot be read gives none.
struct FileChoice060 {
    QString prefix;    // "", "RE", "AD", "DR"
    QString yy;        // "05"
    QString mm;        // "08"
    QString week;      // "0".."5"
    QString extension; // "B01", "B00", "C01", "C00"
};
QStringList fileItems060(const QString &folder, const FileChoice060 &choice);
// The file name of a file item (from character 51, trimmed).
QString itemFile060(const QString &item);

// The row after `after` (rows first..last) whose text equals `needle`
// (both trimmed), wrapping no further than the last row; `first` when none.
int nextMatch(const std::function<QString(int row)> &textOf, int first, int last, int after, const QString &needle);

} // namespace orv::claimfiles::viewer
