#pragma once
#include "claimfiles/viewer/edifile.h"

#include <QStringList>

#include <functional>
#include <optional>

// What the viewer of the older forms (040 and 050) shows of a claim file:
// the claim numbers of a choice, the statements with their running totals
// and the cover. Texts are the bytes as they stand.
namespace orv::claimfiles::viewer {

// The claim files of a choice in `folder`: names of prefix, year (two
// digits), month, "0", three characters, "." and, for a payer letter, that
// letter, "0" and the in/out digit; without regard to case, by name. Only
// claim numbers 0001 to 0999 can match.
struct FileChoice040 {
    QString prefix;      // "", "RE", "AD", "DR"
    QString yy;          // "05"
    QString mm;          // "08"
    QString payerLetter; // "A", "B", "C"; empty: the pattern ends at the point
    QString inOut;       // "1" inpatient, "2" outpatient
};
struct ClaimFile040 {
    QString number; // the four characters from position (name length - 7)
    QString name;
};
QList<ClaimFile040> claimFiles040(const QString &folder, const FileChoice040 &choice);

struct StatementRow040 {
    QString name;      // bytes 73-84
    QString rate;      // 정액정율구분, byte 931
    QList<int> lines;  // the statement's line numbers, from 1 (line 1 the cover)
};
struct StatementList040 {
    QList<StatementRow040> rows;
    qint64 total = 0;   // bytes 959-968 of each statement's first line
    qint64 share = 0;   // 969-978
    qint64 claimed = 0; // 979-988
    // "건수:3 총진료비:12,000 본인부담:3,600 청구액:8,400".
    QString caption() const;
};
// A new statement wherever bytes 19-23 differ from the line before's.
StatementList040 statementList040(const EdiFile &file);

// A number as "###,###,###" shows it: thousands separated, nothing for 0.
QString groupedNumber(qint64 value);

struct CoverCell040 {
    int row;
    int col;
    QString text;
};
// The cover grid's values from a first line of form 040 (offset 0) or 050
// (offset 3); nothing for any other first line. Rows 10 and 11 both come
// back, the one 진료형태 does not choose empty.
std::optional<QList<CoverCell040>> cover040(const QByteArray &firstLine);

// One row of the statement's line grid (18 columns) and its kind, which
// gives its colour: prescriptions light blue C0C0FF, memos pink FFC0FF,
// subtotals yellow FFFFC0, statement lines none.
struct LineRow040 {
    enum class Kind { Line, Subtotal, Prescription, Memo };
    Kind kind = Kind::Line;
    QStringList cells;
};
// One row of the diagnosis grid (11 columns).
using DiagnosisRow040 = QStringList;

struct Statement040 {
    QString visitDays;                       // the days marked "9", joined by ","
    QList<DiagnosisRow040> diagnoses;        // diagnoses 1 to 6, always six rows
    QList<LineRow040> lines;
};
// The name of an insurance code ("" when none).
using CodeName040 = std::function<QString(const QString &code)>;
// The statement of file lines `lines` (numbers from 1): the general record
// (bytes 24-26 "001"), prescriptions (byte 30 "+"), memos (byte 30 "*") and
// treatment lines (any other). A statement line without a name tries the
// first five, then the first four characters of its code; an eight-character
// code from L to T with a name gets the mark of its seventh character.
Statement040 statement040(const EdiFile &file, const QList<int> &lines, const CodeName040 &codeName = {},
                          const CodeName040 &diseaseName = {});

// The general record's field table: one row per field in file order, the
// thirty diagnoses each as ten rows (352 rows). Blank fields and every
// diagnosis row are hidden; `diagnosis` numbers the diagnosis a row belongs
// to (0: none).
struct GeneralField040 {
    QString caption;
    int width = 0;
    bool hidden = false;
    int diagnosis = 0;
};
const QList<GeneralField040> &generalFields040();
// The general record's fields in the table's order, each the line's bytes
// from its start for its width; "내원일" the days marked "9"; the rows of
// diagnoses 7 to 30 empty.
QStringList generalValues040(const QByteArray &generalLine);

} // namespace orv::claimfiles::viewer
