#pragma once
#include "app/base/verdict.h"
#include "app/settings/setup_rec.h"

#include <QList>
#include <QString>

// Copying a patient's images out of the capture folders into a folder the
// user picks, under names made of the patient's name, the image date and
// number.
namespace orv::images {

// One image as the comparison viewer lists it: its file as the chart
// handed it (a picture name, or the full path of the file), date and number.
struct ImageRef {
    QString file;
    QString ymd;
    QString no;
};

// One image to copy: the name it gets and the file it comes from.
struct CopyEntry {
    QString target;
    QString source;
    bool operator==(const CopyEntry &) const = default;
};

// The source file of `file`: the file itself when `file` is the absolute
// path of an existing file; otherwise a drawing ("B..." or "b...") as
// `file` + ".BMP" (".bmp" tried too) and any other picture as chart number
// + "." + `file`, found in the capture folders. Empty when none is found or
// a name would leave the folder. `drawing` tells which extension the copy
// takes.
QString copySource(const QString &file, const QString &chartNo, bool *drawing,
                   const orv::app::SetupRecord &setup = Setup_Rec());

// name + "_" + ymd + "_" + no + "." + ext, with path separators, NUL and
// control characters made "_"; empty when the result is "." or "..".
QString copyTargetName(const QString &name, const QString &ymd, const QString &no, const QString &ext);

// The entries of the images whose files are found, in their order.
QList<CopyEntry> copyEntries(const QString &chartNo, const QString &name, const QList<ImageRef> &images,
                             const orv::app::SetupRecord &setup = Setup_Rec());

// The list's text of an entry: the target name, 100 blanks, the source path.
QString copyListText(const CopyEntry &e);

// Copies every entry into `folder` in order, replacing files of the same
// name; each copy is written under a temporary name and renamed, so a
// failure never leaves half a file. Stops at the first failure: refused
// with "오류번호 : " + number + line break + "오류설명 : " + its text
// (copies made before it stay).
orv::app::Verdict copyImages(const QList<CopyEntry> &entries, const QString &folder);

// The box of a failure: "오류번호 : " + number + line break + "오류설명 : " + text.
orv::app::Verdict copyError(int number, const QString &text);

// The folder the dialog remembers (ini/imgcopy.ini under the data folder):
// its first line trimmed; empty when there is none.
QString rememberedCopyFolder();
// Writes `folder` as the file's one line (never half a file); false when
// it cannot be written.
bool rememberCopyFolder(const QString &folder);
// The folder the dialog opens on: the remembered one when it exists, else
// the home folder.
QString openingCopyFolder(const QString &remembered);

} // namespace orv::images
