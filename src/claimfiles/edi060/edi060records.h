#pragma once
#include "claimfiles/edi060/edi060values.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

namespace orv::claimfiles::format {
class CodePageNotes;
}

// The records of a form-060 claim file, byte for byte: the header (claim
// cover) and per statement its A, B, C, D and E records, each without its
// CR LF.
namespace orv::claimfiles::edi060 {

constexpr int kHeaderBytes = 1986;
constexpr int kARecordBytes = 235;
constexpr int kBRecordBytes = 63;
constexpr int kCRecordBytes = 104;
constexpr int kDRecordBytes = 60;
constexpr int kERecordBytes = 726;

// The header of the run's file.
QByteArray headerRecord(const Edi060Run &run, const Edi060Totals &totals);
// Notes the header's texts (청구인, 작성자, 작성자주민번호, 대행청구단체) that
// hold a character code page 949 lacks, under the file's name.
void noteHeaderTexts(const Edi060Run &run, format::CodePageNotes &notes);

// A statement line whose item pair the code map lacks: it has no C record;
// the writer names it to the clerk.
struct UnmappedLine {
    QString chartNo;
    int myuNo = 0;
    QString hang;
    QString mok;
};

// The statement's records in file order: A, B..., C..., D..., E... .
// `unmapped` (when given) receives its lines outside the item-code map;
// `notes` (when given) its texts that hold a character code page 949 lacks
// (가입자성명, 증번호, 수진자성명, 수진자주민등록번호, 특정내역), under the
// chart number, name and statement number.
QList<QByteArray> statementRecords(const Edi060Run &run, const Edi060Statement &statement,
                                   QList<UnmappedLine> *unmapped = nullptr, format::CodePageNotes *notes = nullptr);

// Writes the header, or one statement's records, each ended by CR LF;
// false when the device took less than every byte.
bool writeHeader(QIODevice &out, const Edi060Run &run, const Edi060Totals &totals);
bool writeStatement(QIODevice &out, const Edi060Run &run, const Edi060Statement &statement,
                    QList<UnmappedLine> *unmapped = nullptr, format::CodePageNotes *notes = nullptr);

} // namespace orv::claimfiles::edi060
