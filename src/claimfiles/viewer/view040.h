#pragma once
#include "claimfiles/viewer/edifile.h"

#include <QStringList>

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

} // namespace orv::claimfiles::viewer
