#pragma once
#include "chart/laborders/xraypaper.h"

#include <QWidget>

namespace orv::app {
class SpreadView;
} // namespace orv::app

namespace orv::chartwin {

class ChartWindow;

// The x-ray panel of a chart window (page "Xray"): the catalogue
// Sp_W_Xray with its "+-" boxes, projection ticks and the highlight of the
// row under the pointer, the group tabs Tab_W_XrayHead (which the window
// puts above the panel) and the order paper Sp_W_XrayOrderPaper.
class XrayPaperPanel : public QWidget
{
    Q_OBJECT
public:
    XrayPaperPanel(ChartWindow &window, QWidget *parent);

    orv::app::SpreadView *catalogue() const { return m_catalogue; }
    orv::app::SpreadView *paper() const { return m_paper; }

    // A click on a catalogue cell (column 5 turns an item's box over) and a
    // press on a "+-" box (the box already turned); rows and columns from 1.
    void catalogueClicked(int row, int col);
    // Hides the rows the ticked boxes hide and shows the others.
    void applyBoxes();
    // The group tabs rebuilt from the catalogue, tab 0 kept.
    void fillTabs();
    // A group tab chosen: tab 0 shows the end of the catalogue and the
    // patient's earlier orders, another the row its caption names at the top.
    void tabChosen(int tab);
    // The least size of the grids: the catalogue's columns up to "New" and
    // five rows, the paper's up to the item name and two rows (taken again
    // each time the panel shows, with the row headings it has then).
    void fitContent();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void connectTabs();

    ChartWindow &m_window;
    orv::app::SpreadView *m_catalogue = nullptr;
    orv::app::SpreadView *m_paper = nullptr;
    int m_highlighted = 0;
    bool m_tabsConnected = false;
};

// The window's side of the x-ray commands: order entry through the
// window's Slip_Code_Enter and, in the doctor's chart, the print on the
// printer of Combo_W_Printer element 0.
orv::chart::XrayHost xrayHost(ChartWindow &window);

// The x-ray catalogue into Sp_W_Xray, its kept row count, its cells and
// the group tabs (at the window's set-up, after Catalogues_Load's
// laboratory catalogue).
void xrayCatalogueLoad(orv::chart::ChartScreen &screen);

// The patient's earlier x-ray orders into the catalogue (the doctor's chart
// when the x-ray tab first shows, the administration chart's x-ray page).
void XrayList_Load(ChartWindow &window);
// The catalogue's boxes and ticks cleared (the screen clear).
void xrayCatalogueClear(ChartWindow &window);
// "방  사  선 설정": the catalogue set-up desk, then the catalogue read
// again; the doctor's chart refuses it without Pass_Xray_I.
void xraySetup(ChartWindow &window);

} // namespace orv::chartwin
