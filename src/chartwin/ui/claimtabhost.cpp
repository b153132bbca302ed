/*
 * Lets the claim pages work a chart window through the ClaimTabHost interface without knowing
 * ChartWindow. The adapter holds no state of its own: calls go to the window's boxes, panels,
 * timer and grids, and where a value lives both in the ChartScreen and in a widget, it writes
 * both.
 */
#include "chartwin/ui/claimtabhost.h"

#include "app/rules/class_w_const.h"
#include "chart/records/chartrec.h"
#include "chart/screen/chartheader.h"
#include "app/ui/spreadview.h"
#include "chartwin/ui/chartwindow.h"

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace orv::chartwin {

namespace {

class WindowClaimTabHost : public ClaimTabHost
{
public:
    // Keeps a reference to the window, so the host must not be used after the window is gone.
    explicit WindowClaimTabHost(ChartWindow &w) : m_w(w) {}

    orv::chart::ChartScreen &screen() override { return m_w.screen(); }
    QWidget *window() override { return &m_w; }
    void focusBox(int box) override
    {
        // Setting the focus from code is followed by the window's own focus handler: box 0 runs
        // the one for the chart number, another index the one for the date.
        m_w.Mask_W_In[box]->setFocus(Qt::OtherFocusReason);
        if (box == 0)
            m_w.chartNumberFocused();
        else
            m_w.dateBoxFocused();
    }
    bool mayReplaceChart() override { return m_w.mayDropRefusedLines(); }
    void setBox(int box, const QString &text) override
    {
        // The screen's text and the line edit are separate copies; writing one alone would leave
        // them apart.
        m_w.screen().Mask_W_In.at(std::size_t(box)) = text;
        m_w.Mask_W_In[box]->setText(text);
    }
    void enterBox(int box) override { m_w.Mask_W_In_KeyDown(box, 13); }
    bool chartFound() const override { return ChartRec().Head.Finded_B; }
    bool inpatientShown() const override
    {
        // Compared with the caption for the window's variant, not with a fixed text.
        return m_w.screen().Panel_W_IpWe ==
               orv::chart::ipWeState(m_w.variant, Class_W_Const::Chart_IpWon).caption;
    }
    void Panel_W_IpWe_Click() override { m_w.Panel_W_IpWe_Click(); }
    void Panel_W_Kwa_Click() override { m_w.Panel_W_Kwa_Click(); }
    void setKwaCaption(const QString &caption) override
    {
        m_w.screen().Panel_W_Kwa = caption;
        m_w.Panel_W_Kwa->setText(caption);
    }
    void setCalendarDate(const QString &ymd) override
    {
        m_w.screen().DateCombo_W_Cal = ymd;
        if (m_w.DateCombo_W_Cal)
            m_w.DateCombo_W_Cal->setDate(QDate::fromString(ymd, QStringLiteral("yyyyMMdd")));
        // Called even without a calendar box, since the screen's date has changed either way.
        m_w.calendarDateChanged();
    }
    void Slip_Screen_Clear() override { m_w.Slip_Screen_Clear(); }
    void showSlipPage(SlipPage page) override
    {
        // The order grid stands beside the tab strip; its page is the grid's focus.
        if (page == SlipPage::OrderEntry) {
            if (QWidget *slip = m_w.grids.value(QStringLiteral("Sp_W_Slip")))
                slip->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Without a tab strip or a statement page the strip stays as it is.
        if (QWidget *p = m_w.Tab_W_Slip ? m_w.Tab_W_Slip->findChild<QWidget *>(QStringLiteral("Page_Statement")) : nullptr)
            m_w.Tab_W_Slip->setCurrentWidget(p);
    }
    void setTimerRunning(bool running) override
    {
        if (running)
            m_w.Timer1->start();
        else
            m_w.Timer1->stop();
    }

    QAbstractItemView *gridView(const QString &grid) override { return m_w.grids.value(grid); }

private:
    ChartWindow &m_w;
};

} // namespace

std::unique_ptr<ClaimTabHost> claimTabHost(ChartWindow &window) { return std::make_unique<WindowClaimTabHost>(window); }

} // namespace orv::chartwin
