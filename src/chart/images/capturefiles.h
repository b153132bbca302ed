#pragma once
#include "app/db/class_adoengine.h"
#include "app/settings/setup_rec.h"

#include <QString>

// Where the clinical images of table `capture` lie and under which names.
// The table belongs to the clinical-images subsystem; until it exists the
// chart reads it as empty.
namespace orv::chart {

// Whether table `capture` exists; the catalogue is asked once per run.
bool captureTableExists(orv::app::AdoConnection &db = orv::app::programDb());
// Forgets the answer (a new database).
void resetCaptureTableCheck();

// A file name taken from `capture` names or a chart number that stays in
// the folder it is looked up in: not blank, no "/", "\" or "..".
bool isPlainImageName(const QString &name);

// The file name of a `capture` row: `tn3` 8 gives picnm + "." + picno,
// `tn3` 9 code + "." + ymd + picno; otherwise picnm + ".bmp" when picnm
// begins with "B" or "X", else picnm + ".jpg". Texts are taken trimmed.
QString captureFileName(const QString &code, const QString &ymd, int picno, const QString &picnm, int tn3);

// The image folder: the capture folder of the user's claim department,
// mapped to this computer.
QString captureFolder(const orv::app::SetupRecord &setup = Setup_Rec());

// The full path of an image file as Capture_Path_T finds it (the image
// folder, then its lower-numbered siblings); empty when the name is not a
// plain file name or no folder holds it.
QString captureImagePath(const QString &fileName, const orv::app::SetupRecord &setup = Setup_Rec());

// The full path of the picture `picnm` (taken trimmed) of the patient
// `chartNo` as a previous-charts image line names it: a drawing ("B...") as
// picnm + ".BMP", or ".bmp" for the viewer (`viewer`), the other spelling
// tried too; any other picture as chart number + "." + picnm. Looked up in
// the image folder and its lower-numbered siblings (`siblings`, as
// captureImagePath) or in the image folder only. Empty when no folder holds
// it or the name is not a plain file name.
QString slipImagePath(const QString &picnm, const QString &chartNo, bool siblings, bool viewer,
                      const orv::app::SetupRecord &setup = Setup_Rec());

// The first file of `folder` named `name` + "." + any extension (letter
// case aside, by file name order); empty when there is none or `name` is
// not a plain file name.
QString fileWithAnyExtension(const QString &folder, const QString &name);

} // namespace orv::chart
