#pragma once
#include "chart/laborders/labpapers.h"

#include <QWidget>

class QTabWidget;

namespace orv::app {
class SpreadView;
} // namespace orv::app

namespace orv::chartwin {

class ChartWindow;

// The laboratory or physiotherapy panel of a chart window (pages "Lab" and
// "Physic"): the catalogue with its group index and routine sets on the
// tab sets Tab_W_Lab, and the order paper. Clicks mark catalogue lines;
// the index scrolls the catalogue (doctor's chart); a routine's double
// click marks its lines; the doctor's laboratory catalogue opens the
// full-screen view from its header row or a right click and drags results
// into the order grid; the administration chart deletes a physiotherapy
// paper line on a double click.
class LabPaperPanel : public QWidget
{
    Q_OBJECT
public:
    LabPaperPanel(ChartWindow &window, orv::chart::PaperKind kind, QWidget *parent);

    orv::app::SpreadView *catalogue() const { return m_catalogue; }
    // The least size of the grids: the item names of the catalogue with five
    // rows, the index's group names, the paper's item names with two rows
    // (taken again each time the panel shows, with the row headings it has
    // then).
    void fitContent();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void catalogueClicked(int row, int col);
    void indexMoved(int row);
    void routineMoved(int row);
    void routineDoubleClicked();
    void paperDoubleClicked(int row);
    void fullView();
    QTabWidget *tabSet(int element, const QStringList &captions);

    ChartWindow &m_window;
    const orv::chart::PaperKind m_kind;
    orv::app::SpreadView *m_catalogue = nullptr;
    orv::app::SpreadView *m_index = nullptr;
    orv::app::SpreadView *m_routines = nullptr;
    orv::app::SpreadView *m_routineItems = nullptr;
    orv::app::SpreadView *m_paper = nullptr;
    QTabWidget *m_tabs[2] = {};
};

// The doctor's chart's results-only list Sp_W_LabListOnly (page
// "LabResults"); a press on a result row drags it into the order grid.
class LabResultsPage : public QWidget
{
    Q_OBJECT
public:
    LabResultsPage(ChartWindow &window, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ChartWindow &m_window;
    orv::app::SpreadView *m_list = nullptr;
};

// The window's side of the paper commands: order entry through the order
// grid's Enter (Sp_W_Slip_Enter), the questions, the save, the routine dialog.
orv::chart::PaperHost paperHost(ChartWindow &window, orv::chart::PaperKind kind);

// The window's set-up: the laboratory, x-ray and physiotherapy catalogues
// (the reference-value box then shows or hides the laboratory's reference
// columns).
void Catalogues_Load(ChartWindow &window);
// The patient's earlier laboratory and physiotherapy orders into the
// catalogues (the opening).
void LabHistory_Load(ChartWindow &window);
// "병리 검사 설정" / "물리 치료 설정": the catalogue set-up desk, then the
// catalogue read again; the doctor's chart refuses it without the desk's
// right (Pass_Lab_I, Pass_Physic_I).
void catalogueSetup(ChartWindow &window, orv::chart::PaperKind kind);

} // namespace orv::chartwin
