#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace orv::app {
class SpreadModel;
}

// The record layouts of the claim files in forms 040 and 050 (statement
// form 031) and the builder that turns a layout and its values into one
// fixed-width line. Widths count bytes of code page 949.
namespace orv::claimfiles::edi040 {

// One field: its caption, type code ("9", "X", "Y", "Z"; two forms
// "X|9" in the treatment-line record) and width ("8", "2.2", "7|5.2").
struct EdiField {
    QString caption;
    QString type;
    QString width;
};

// A record kind: its heading and fields in file order. In a layout with
// two-form fields each line group's "코드구분" chooses the form of the
// fields after it.
struct EdiLayout {
    QString heading;
    QList<EdiField> fields;
    bool twoForms = false;
};

// The record kinds, numbered as the claims window numbers its layouts.
enum class Layout { Cover040 = 0, General = 1, TreatmentLine = 2, Prescription = 3, Memo = 4, Cover050 = 6 };
const EdiLayout &layout(Layout kind);

// Field numbers (from 1) of the records the writer fills by name.
namespace field {
// General record: diagnosis group n (1-12) starts at field 16 + 10(n-1).
constexpr int diagnosisGroup(int n) { return 16 + 10 * (n - 1); }
// Treatment-line record: line group k (1-9) starts at field 17k - 9; its
// "코드구분" is the third field of the group.
constexpr int lineGroup(int k) { return 17 * k - 9; }
constexpr int kLineGroupFields = 17;
constexpr int kLineGroups = 9;
constexpr int kTreatmentClaimNo = 161;
constexpr int kTreatmentNext = 162;
// Memo record: memo line j (1-25) is field 7 + j.
constexpr int memoLine(int j) { return 7 + j; }
constexpr int kMemoLines = 25;
} // namespace field

// One built line and each field's formatted text (the values a clerk may
// inspect), one per field the line took.
struct EdiLine {
    QByteArray bytes;
    QStringList formatted;
    // The captions of the fields whose text holds a character code page 949
    // lacks (written as '?').
    QStringList unwritable;
};

// Builds a line from `layout` and `values` (value i for field i + 1; a
// missing value is empty; control characters left out, format::fieldText). "9" n.m: the integer part zero-filled on the
// left and cut to its last n characters, then the decimals zero-filled on
// the right and cut to m, no point; "X": blank-filled, cut to n + m bytes;
// "Y": zero-filled on the right, cut to n; "Z": n blanks when empty, else
// zero-filled on the left and cut to its last n. Another type code adds
// nothing; an empty one ends the line.
EdiLine ediText(const EdiLayout &layout, const QStringList &values);

// The byte length of a line of `layout` (the sum of its widths in the form
// of a statement line).
int lineBytes(const EdiLayout &layout);

// Clears the texts of a block of a grid: columns `col1` to `col2` and rows
// `row1` to `row2`; a first of 0 stands for the grid's first, a last of 0
// for its last.
void Spread_ClearBlock(orv::app::SpreadModel &grid, int col1, int col2, int row1, int row2);

} // namespace orv::claimfiles::edi040
