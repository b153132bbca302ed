#pragma once
#include <QString>
#include <QStringList>

// The EDI tab's list of the claim files written to a claim group's EDI
// folder, one item per file: its description, 38 blanks and its name.
namespace orv::claimfiles::edilists {

// The file list's choices: the year ("2005") and month ("08") texts, the
// claim kind's list position (0 to 3), the form-060 claim-week item and
// the generation.
struct FileListChoice {
    QString year;
    QString month;
    int kindPosition = 0;
    QString weekItem;
    bool form060 = false;
};

// The claim-kind prefix of the file names: "", "RE", "AD" or "DR".
QString kindPrefix(int kindPosition);
// "건강보험 입원 : 0001" for a file name; the in/out word by generation.
QString fileDescription(const QString &fileName, int prefixLength, bool form060);
// The items for the claim files in `folder` (a local folder) that match
// the choice, names compared without regard to case, in name order. A
// folder that cannot be read gives none.
QStringList claimFileItems(const QString &folder, const FileListChoice &choice);
// The file name of an item: its text from the 40th character on, trimmed.
QString itemFileName(const QString &item);

} // namespace orv::claimfiles::edilists
