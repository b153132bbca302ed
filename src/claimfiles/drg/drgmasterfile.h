#pragma once
#include "app/base/verdict.h"
#include "claimfiles/drg/drglayout.h"
#include "claimfiles/drg/drgworklist.h"

#include <QString>

#include <functional>
#include <optional>

class QIODevice;

// The month's DRG master file: the completed rows of the work list, one
// work-list record (kind 2) a line, CR LF after each, no header or trailer.
namespace orv::claimfiles::drg {

// The tab's choices that name a master file: the items of the year, month,
// claim-group and claim-kind selections, and whether the kind is the
// supplementary one (any kind after the first).
struct DrgFileChoice {
    QString yearItem;
    QString monthItem;
    QString groupItem;
    QString kindItem;
    bool supplementary = false;
};

// "YYYYMM.D" + group digit + kind digit ("200508.D10").
QString masterFileName(const DrgFileChoice &choice);
// The month's master file in `folder`: an existing file of that name found
// without regard to case, else the name as made.
QString monthMasterPath(const QString &folder, const DrgFileChoice &choice);

// Writes the completed rows in list order to `out`: each gets the next
// serial n (column 0 and field 2 as five digits), field 10 the kind digit
// for a supplementary claim and one blank otherwise, and keeps the padded
// texts its line carries. Open rows are skipped. False when `out` took less.
bool writeMaster(QList<DrgRow> &rows, QIODevice &out, const DrgFileChoice &choice, const DrgLayout &layout);

// Saves the work list: nothing when it has no rows; else into its
// remembered master file, or `defaultPath` when none, created anew and
// written whole. A file that cannot be written is refused with a message
// naming it (nothing else changes on disk).
orv::app::Verdict saveMasterFile(DrgWorkList &list, const QString &defaultPath, const DrgFileChoice &choice,
                                 const DrgLayout &layout);

// Whether a picked or default path is read: not blank, an existing file, and
// its third character from the end "D" or "d" (extensions ".D??").
bool masterPathAccepted(const QString &path);

// Reads master-file lines into the list. With N0 rows held before, a line
// goes into the first of rows 1..N0 whose fields 54 and 63 (trimmed) equal
// its own (trimmed), else into a new row at the end (always a new row when
// N0 is 0). The row's fields take the line's fields untrimmed (beyond the
// end of a short line: empty), it is completed, column 0 takes field 2's
// number, column 1 "4공단" when field 4's number is 4 (else it stays) and
// column 2 field 8. `progress` gets the share done, 100 at the end.
void readMaster(DrgWorkList &list, const QByteArray &content, const DrgLayout &layout,
                const std::function<void(int)> &progress = {});

// What Drg_ReadFromText needs besides the list: the DRG claim folder, the
// month's choices, the file picker of mode 0 (the chosen path, nullopt on
// cancel) and the progress.
struct DrgReadRequest {
    short mode = 0;
    QString folder;
    DrgFileChoice choice;
    std::function<std::optional<QString>(const QString &folder)> pick;
    // Mode 1: asked before the month's file is read; false reads nothing.
    std::function<bool()> confirmMonthFile;
    std::function<void(int)> progress;
};
struct DrgReadResult {
    short result = 0;          // -1 the file dialog was cancelled, else 0
    orv::app::Verdict failure; // a file that could not be read
};

// Mode 0 reads a picked master file; mode 1 the month's file, once the
// request's confirmMonthFile agrees (the tab asks the clerk). A declined
// path (masterPathAccepted) or a refusal reads nothing. A path
// read becomes the list's remembered master file; a file that cannot be
// opened is returned as a refusal naming it and reads nothing.
DrgReadResult Drg_ReadFromText(DrgWorkList &list, const DrgReadRequest &request, const DrgLayout &layout);

} // namespace orv::claimfiles::drg
