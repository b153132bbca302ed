#pragma once
#include "app/base/verdict.h"
#include "claimfiles/drg/drgmasterfile.h"

#include <QString>
#include <QStringList>

// Copying one DRG claim from the DRG claim folder into the transmission
// client's inbox, with its send log.
namespace orv::claimfiles::drg {

// The description of a record name ("H010" "국민공단 청구내역" ...); "" for
// a name that is none of the five.
QString recordDescription(const QString &record);

// The claim numbers (characters 7 to 9) of the H010 regular files (no link,
// FIFO or device) in `folder` of the year, month, group and kind of
// `choice`, found without regard to case, in the order of their names; empty
// for a missing folder.
QStringList drgClaimNumbers(const QString &folder, const DrgFileChoice &choice);

// The regular files of claim `number` of `choice` in `folder` (any of the
// five record names), found without regard to case, in the order of their
// names.
QStringList drgClaimFiles(const QString &folder, const DrgFileChoice &choice, const QString &number);

// A list entry: the record's description, 50 blanks, "^" and the file name
// (the record name from character 12 on); "" for an unknown record.
QString drgListEntry(const QString &fileName);
// The file name of a list entry: the text after the first "^", trimmed.
QString fileOfEntry(const QString &entry);

// "2005 년 08 월 DRG 일반청구명세서": the year and month items and the kind's
// name (its item from the third character on).
QString drgLogDescription(const DrgFileChoice &choice);
// "파일복사  (2005 년 08 월 일반청구 - 007)".
QString drgCopyCaption(const DrgFileChoice &choice, const QString &number);

// What a copy takes: the client root and the DRG claim folder (local
// folders), the listed file names in list order, the EDI account id and the
// third log line.
struct DrgCopy {
    QString clientRoot;
    QString claimFolder;
    QStringList fileNames;
    QString ediId;
    QString description;
};

// Empties the inbox of its files, copies each file (only a regular one) under
// its record name and writes "medlog.enc" anew (id, "NULL", description;
// CP949, CR LF, without control characters). A copy that fails does not
// stop the next; then "파일을 복사하지 못했습니다." is returned, else
// "파일복사가 완료되었습니다.". An inbox that is not a folder under the
// client root is refused, and an inbox entry that could not be deleted, or
// a sub-folder left under a name the copy writes, is refused naming it, as
// the EDI hand-over does (title "오류"): nothing is copied or written then.
orv::app::Verdict copyDrgClaim(const DrgCopy &copy);

} // namespace orv::claimfiles::drg
