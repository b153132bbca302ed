/*
 * Steps the department panel and the in/outpatient panel on a click and blanks the chart part of
 * the screen. The in/outpatient state is read back from the panel's caption, so the toggle and the
 * reading both compare that text with the window's outpatient caption from traits().
 */
#include "chart/screen/chartheader.h"

#include "chart/screen/chartscreen.h"
#include "chart/services/class_w_chartmodule.h"

using namespace orv::app;

namespace orv::chart {

short nextKwaSlot(short slot, short askKwaSu)
{
    if (askKwaSu < 2)
        return slot;
    const short next = short(slot + 1);
    // With 3 slots, 2 steps to 3, and 3 gives 4, which wraps to 1.
    return next > askKwaSu ? short(1) : next;
}

bool Panel_W_Kwa_Click(ChartScreen &screen, const QStringList &departments, SetupRecord &rec)
{
    Class_W_Setup_User &user = rec.User;
    if (user.AskKwaSu_I < 2)
        return false;
    user.UserKwaTabIndex = nextKwaSlot(user.UserKwaTabIndex, user.AskKwaSu_I);
    // Slots count from 1 and list positions from 0; value() gives a blank caption when the list is
    // shorter than the slot.
    screen.Panel_W_Kwa = departments.value(user.UserKwaTabIndex - 1);
    return true;
}

IpWePanelState ipWeState(ChartVariant v, short ipWe)
{
    const ChartVariantTraits &t = traits(v);
    if (ipWe == Class_W_Const::Chart_IpWon)
        return {t.ipWeInCaption, kIpWeInColor};
    return {t.ipWeOutCaption, kIpWeOutColor};
}

IpWePanelState ipWeToggled(ChartVariant v, const QString &caption)
{
    const bool showsOut = caption == traits(v).ipWeOutCaption;
    return ipWeState(v, showsOut ? Class_W_Const::Chart_IpWon : Class_W_Const::Chart_WeRe);
}

void Panel_W_IpWe_Click(ChartScreen &screen)
{
    screen.Panel_W_IpWe = ipWeToggled(screen.variant, screen.Panel_W_IpWe).caption;
}

short IpWePanel_To_IpWe_I(ChartVariant v, const QString &caption)
{
    return caption == traits(v).ipWeOutCaption ? Class_W_Const::Chart_WeRe : Class_W_Const::Chart_IpWon;
}

short IpWePanel_To_IpWe_I(const ChartScreen &screen) { return IpWePanel_To_IpWe_I(screen.variant, screen.Panel_W_IpWe); }

void clearSlipGrid(SpreadModel &slip, bool cursorOnFirstLine)
{
    slip.setMaxRows(1);
    // Only columns 1 to 6 of the head row are blanked; its further columns keep their text.
    slip.clearText(1, 1, 6, 1);
    slip.setMaxRows(ChartScreen::kSlipRows);
    slip.setBackColor(1, 5, WinColor_To_QColor(Class_W_Const::Color_BlackWhite));
    // setActiveCell takes the column first, unlike setBackColor above.
    if (cursorOnFirstLine)
        slip.setActiveCell(1, 2);
}

void Slip_Screen_Clear(ChartScreen &screen)
{
    screen.Combo_W_Slip.fill(0);
    // Panels 0 to 3 stay, so patientOpen() still holds; 4 to 6 show amounts of the chart being
    // cleared.
    for (int i = 4; i <= 6; ++i)
        screen.Panel_W_Inf.at(std::size_t(i)).clear();
    clearSlipGrid(screen.Sp_W_Slip, false);
    ChartModule().Clear();
    screen.readChart = {};
    screen.OrderSheetOld_Loaded_B = false;
    screen.OrderSheet_Loaded_B = false;
    emptyGrid(screen.Sp_W_OrderSheetOld);
    emptyGrid(screen.Sp_W_OrderSheet);
}

} // namespace orv::chart
