#pragma once
#include <QString>

#include <memory>

class QAbstractItemView;
class QWidget;

namespace orv::chart {
class ChartScreen;
}

namespace orv::chartwin {

class ChartWindow;

// What the administration chart's claim pages (the claim list, the review
// errors and the statement page, which the claims subsystem builds) may do
// with the window that hosts them: open a patient and a visit through the
// chart-number and date boxes (asking first when a refused chart is on the
// screen), turn the in/out and department panels, clear
// the chart part, choose a page of the chart part's tab strip, hold the
// refresh timer, and reach the visit-day grid Sp_W_Day and the calendar
// Sp_W_Cal on the screen.
class ClaimTabHost
{
public:
    virtual ~ClaimTabHost() = default;

    // The pages of the chart part's tab strip Tab_W_Slip a claim page chooses.
    enum class SlipPage { OrderEntry, Statement };

    virtual orv::chart::ChartScreen &screen() = 0;
    // The window (its caption, the parent of the pages' boxes).
    virtual QWidget *window() = 0;
    // Box 0 (chart number) or 1 (date "YYYYMMDD") of Mask_W_In: focused as by
    // the user, given a text, or sent the Enter key.
    virtual void focusBox(int box) = 0;
    // Whether the chart on the screen may give way to another patient or
    // visit: it holds no lines a save refused, or the user agreed to drop
    // them when asked.
    virtual bool mayReplaceChart() = 0;
    virtual void setBox(int box, const QString &text) = 0;
    virtual void enterBox(int box) = 0;
    // Whether the last opening found a chart head (Finded_B).
    virtual bool chartFound() const = 0;
    // The in/out panel Panel_W_IpWe reads "입원 [F12]"; a click toggles it.
    virtual bool inpatientShown() const = 0;
    virtual void Panel_W_IpWe_Click() = 0;
    // The department panel: stepped to the next claim department, or given a caption.
    virtual void Panel_W_Kwa_Click() = 0;
    virtual void setKwaCaption(const QString &caption) = 0;
    // DateCombo_W_Cal set to `ymd` and the calendar Sp_W_Cal moved to it.
    virtual void setCalendarDate(const QString &ymd) = 0;
    virtual void Slip_Screen_Clear() = 0;
    virtual void showSlipPage(SlipPage page) = 0;
    virtual void setTimerRunning(bool running) = 0;
    // The window's view of a grid of the screen ("Sp_W_Day"); nullptr when it shows none.
    virtual QAbstractItemView *gridView(const QString &grid) = 0;
};

// The host over a chart window.
std::unique_ptr<ClaimTabHost> claimTabHost(ChartWindow &window);

} // namespace orv::chartwin
