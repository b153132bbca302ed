#pragma once
#include <QObject>

class QModelIndex;
class QWidget;

namespace orv::app {
class SpreadView;
} // namespace orv::app

namespace orv::chart {
class ChartScreen;
} // namespace orv::chart

namespace orv::chartwin {

class ChartWindow;

// The patient's history notes loaded at the opening; the history note of the
// patient in the chart-number box saved, a failure shown (order entry saves
// it after appending a line to the note).
void HistoryNotes_Load(orv::chart::ChartScreen &screen);
void saveHistoryNote(orv::chart::ChartScreen &screen);
// The doctor's chart: the family list of the chosen family option, and the
// reading-report templates with the preview of the first.
void FamilyList_Load(ChartWindow &window);
void ReportTemplates_Load(ChartWindow &window);
// The doctor's chart's page of the basic measurements Sp_M_DefLab.
QWidget *basicMeasurementsPage(ChartWindow &window, QWidget *parent);

// The notes' controls on one chart window: the history box (its Enter and
// its saving moments), and in the doctor's chart the special-examination
// tabs (DEF, EYE, FMY) with their cell saves, the right click on the basic
// measurements and the splitter rule, and the family list's double click.
class ChartNotesControls : public QObject
{
    Q_OBJECT
public:
    explicit ChartNotesControls(ChartWindow &window);

    // The note saved for the patient in the chart-number box; a failure is shown.
    void historySave();
    // Enter in the history box: the abbreviation on the last line expanded.
    void historyEnter();
    // The splitter moved: the examination tabs hidden at 75 twips or less.
    void splitterMoved();
    // A single right click in the basic measurements.
    void defLabRightClick();
    // A double click on line `row` of the family list.
    void familyOpen(int row);

    static ChartNotesControls *controlsOf(ChartWindow &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildExamTabs();
    void examTabChosen(int tab);
    void connectFamily(orv::app::SpreadView *view);

    ChartWindow &m_window;
    orv::app::SpreadView *m_defLab = nullptr;
    orv::app::SpreadView *m_eyeLab = nullptr;
};

// Hangs the notes' controls on a chart window (called by the window when it is built).
void installNotesControls(ChartWindow &window);

} // namespace orv::chartwin
