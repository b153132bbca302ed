#pragma once
#include "app/db/class_adoengine.h"
#include "app/settings/setup_rec.h"

#include <QString>

namespace orv::app {
class SpreadModel;
} // namespace orv::app

// The doctor's chart's image list `Sp_M_PicList`: the patient's images of
// table `capture`, grouped under date rows.
//
// Date row: column 1 a check box cell ("1" shown, "0" folded), column 2 the
// date "YYYY-MM-DD", column 3 the number of images of the date, column 6
// empty. Image row: column 2 tt1 + "," + tt2, a line break and picmm;
// column 3 the thumbnail (drawn by the window from column 10); column 6
// ymd, column 7 picno, column 10 the full path of its file (empty when no
// folder holds it). A marked image row has the background Color_Yellow from
// column 2 to the last column.
namespace orv::chart {

constexpr int kPicListColumns = 10;

// Row heights in points: a shown image row, a marked one, a folded one.
constexpr double kPicRowHeight = 15.0;
constexpr double kPicMarkedHeight = 55.0;
constexpr double kPicFoldedHeight = 0.0;

// Fills `list` with the images of the patient `chartNo` (taken trimmed),
// ordered by date and number, every group shown and no row marked; column 1
// becomes the active cell. A blank chart number or patient name leaves the
// list as it is. The list is emptied first; a failed reading or a missing
// table leaves it empty, without a message.
void CaptureList_Load(orv::app::SpreadModel &list, const QString &chartNo, const QString &patientName,
                      const orv::app::SetupRecord &setup = Setup_Rec(),
                      orv::app::AdoConnection &db = orv::app::programDb());

bool picListDateRow(const orv::app::SpreadModel &list, int row);
bool picListMarked(const orv::app::SpreadModel &list, int row);

// A click on row `row`: a date row folds its group when it was shown and
// shows it again when folded; an image row toggles its mark.
void PicList_Click(orv::app::SpreadModel &list, int row);

// The height of an image row in points: folded while its date row is
// unticked, else marked or plain. A date row keeps the list's height: -1.
double picListRowHeight(const orv::app::SpreadModel &list, int row);

} // namespace orv::chart
