#pragma once
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "chart/screen/chartvariant.h"

#include <QString>
#include <QStringList>

namespace orv::chart {

class ChartScreen;

// The department panel's next claim-department slot: `slot` + 1, back to 1
// after `askKwaSu`; `slot` unchanged when there are fewer than 2 slots.
short nextKwaSlot(short slot, short askKwaSu);

// A click on the department panel: steps the user's slot (in memory only,
// `rec.User.UserKwaTabIndex`) and captions the panel with the department
// list's item of the new slot (`departments`, position slot - 1). False
// (nothing changed) with fewer than 2 claim departments.
bool Panel_W_Kwa_Click(ChartScreen &screen, const QStringList &departments,
                       orv::app::SetupRecord &rec = Setup_Rec());

// The in/outpatient panel after a click: the outpatient caption and colour
// unless it showed the outpatient caption, else the inpatient ones (a blank
// caption turns to outpatient).
struct IpWePanelState {
    QString caption;
    orv::app::WinColor color = 0;
};
IpWePanelState ipWeToggled(ChartVariant v, const QString &caption);
IpWePanelState ipWeState(ChartVariant v, short ipWe);
void Panel_W_IpWe_Click(ChartScreen &screen);

// The chart's state from the panel's caption: 1 (outpatient) exactly when it
// is the window's outpatient caption, otherwise 2 (inpatient).
short IpWePanel_To_IpWe_I(ChartVariant v, const QString &caption);
short IpWePanel_To_IpWe_I(const ChartScreen &screen);

// The order grid as a clear leaves it: cut to one row, texts of row 1,
// columns 1 to 6 blank, back to 191 rows (order lines blank), row 1 column 5
// on Color_BlackWhite; the active cell row 2, column 1 when
// `cursorOnFirstLine`.
void clearSlipGrid(orv::app::SpreadModel &slip, bool cursorOnFirstLine);

// The administration chart's clearing of the chart part of its screen
// (the date changed for the same patient): the class lists to position 0,
// patient panels 4 to 6 blank, the order grid cleared, ChartRec() cleared,
// no chart read (readChart), the order-sheet history marked unloaded and
// both order-sheet grids emptied.
void Slip_Screen_Clear(ChartScreen &screen);

} // namespace orv::chart
