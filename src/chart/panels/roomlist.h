#pragma once
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"

#include <QString>

namespace orv::chart {

// The filters of the inpatients-by-room list: the department drop-down
// ComBo_W_Room(0) (index 0 all; items begin with the department code) and
// the doctor drop-down ComBo_W_Room(1) (index 0 all; items "NN." and the
// room's doctor name, as Kwa_To_Sil_Items makes them).
struct RoomListFilter {
    int kwaIndex = 0;
    QString kwaItem;
    int doctorIndex = 0;
    QString doctorItem;
};

// Fills Sp_W_RoomS with one line per stay not confirmed discharged
// (`ip_inf.tewon_yn_i` 0), ordered by room and bed: columns 3 room, 4 bed,
// 5 the patient's name (empty without a `person` row), 6-7 the stay's
// dates "YYYY-MM-DD", 8 doctor, 9 nurse, 10 stay kind, 11 chart number,
// 12 guardian, 13 telephone, 14 diagnosis, 15 operation, 16 memo, 17 col_i.
// A chosen department keeps its stays; a chosen doctor keeps the stays
// whose doctor is the item's text after "NN." up to its first "/". A
// failed query leaves the list empty (and is left for the windows'
// reporter). The stay picked stays the active row wherever it now stands
// (app/grid/keptactiverow.h).
void RoomList_Load(orv::app::SpreadModel &grid, const RoomListFilter &filter,
                   orv::app::AdoConnection &db = orv::app::programDb());

// The trimmed chart number of a line (column 11); "" for the header row.
QString roomListChartNo(const orv::app::SpreadModel &grid, int row);

} // namespace orv::chart
